// wagedesk-setup: lays the product folder of the current drive
// ($WAGEDESK_DRIVE) from the installation data beside the programs. What
// exists already is kept; run it before the first start, and again at will.
//
//     wagedesk-setup --export-key FILE   writes the office key, sealed under a
//                                        passphrase read from standard input
//     wagedesk-setup --import-key FILE   makes the key of such a file this
//                                        installation's key
//     wagedesk-setup --attendance        also enables the attendance option
//                                        (its menus); --no-attendance
//                                        disables it; without either the
//                                        option stays as it is
//
// The office key seals the My Numbers and passwords of every data folder:
// a second workstation on the same data, or a reinstallation that restores
// a backup, imports the key the first installation made.
#include "outside/numseal/client/KeyMark.h"
#include "shell/ProductFolder.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

// One line from standard input, not echoed when it is a terminal.
QByteArray readPassphrase(const char* prompt)
{
    const bool terminal = ::isatty(STDIN_FILENO);
    termios saved {};
    if (terminal) {
        std::fputs(prompt, stderr);
        ::tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    std::string line;
    for (int c; (c = std::getchar()) != EOF && c != '\n';)
        line.push_back(char(c));
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        std::fputs("\n", stderr);
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QByteArray::fromStdString(line);
}

}  // namespace

int main(int argc, char** argv)
{
    // Product and data folders for the owner and the group only.
    ::umask(007);
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = app.arguments().mid(1);
    wd::AttendanceOption attendance = wd::AttendanceOption::Keep;
    if (args.contains(QLatin1String("--attendance")) && args.contains(QLatin1String("--no-attendance"))) {
        err << "wagedesk-setup: --attendance and --no-attendance exclude each other\n";
        return 2;
    }
    if (args.removeAll(QStringLiteral("--attendance")) > 0)
        attendance = wd::AttendanceOption::Enable;
    if (args.removeAll(QStringLiteral("--no-attendance")) > 0)
        attendance = wd::AttendanceOption::Disable;
    if (args.size() == 2 && (args[0] == QLatin1String("--export-key") || args[0] == QLatin1String("--import-key"))) {
        const wd::SetupResult r = wd::setUpProductFolder(QString(), attendance);
        for (const QString& e : r.errors)
            err << e << '\n';
        err.flush();
        const bool exporting = args[0] == QLatin1String("--export-key");
        const QByteArray passphrase = readPassphrase("passphrase: ");
        if (passphrase.isEmpty()) {
            err << "wagedesk-setup: a passphrase is needed\n";
            return 2;
        }
        const bool ok = exporting ? wd::keymark::exportKey(args[1], passphrase) : wd::keymark::importKey(args[1], passphrase);
        if (!ok) {
            err << (exporting ? "wagedesk-setup: the key could not be written to " : "wagedesk-setup: the key could not be read from ")
                << args[1] << (exporting ? " (it must not exist yet)\n" : " (wrong passphrase, or not a key file)\n");
            return 1;
        }
        out << (exporting ? "key written to " : "key imported from ") << args[1] << " (" << wd::keymark::installationFingerprint()
            << ")\n";
        return 0;
    }
    if (!args.isEmpty()) {
        err << "usage: wagedesk-setup [--attendance | --no-attendance] [--export-key FILE | --import-key FILE]\n";
        return 2;
    }
    const wd::SetupResult r = wd::setUpProductFolder(QString(), attendance);
    for (const QString& path : r.created)
        out << "created " << path << '\n';
    for (const QString& e : r.errors)
        err << e << '\n';
    return r.ok ? 0 : 1;
}
