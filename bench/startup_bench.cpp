// startup_bench: the time from the start of the client to its first shown
// main window, on a product folder with an existing company, under the
// offscreen platform. The logon dialog is answered as soon as it shows and
// the company is chosen by a stand-in of the data-selection library, so
// the figure is the program's own work: locks, tables, settings, logon,
// company record and windows. Beside it, the operator password check alone
// (the stored Argon2id hash verified, as the logon does): what the start
// takes over it is the program's own. A start and a check are taken by
// turns, by the clock and by the main thread's processor time.
#include "foundation/controls/KeyEdit.h"
#include "foundation/core/uGlobal.h"
#include "platform/core/paths.h"
#include "platform/db/Table.h"
#include "schema/NewCompany.h"
#include "shell/gMain.h"
#include "shell/gOperator.h"
#include "shell/OperatorPassword.h"
#include "shell/OperatorTable.h"
#include "shell/ProductFolder.h"
#include "shell/Startup.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

// The main thread's processor time, in milliseconds: what the machine's
// other work changes far less than the clock.
double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void answerLogon()
{
    QTimer::singleShot(0, [] {
        if (auto* d = qobject_cast<wd::TfmOperator*>(QApplication::activeModalWidget())) {
            d->kedtOpCode->setText(QStringLiteral("0001"));
            d->kedtPassword->setText(QStringLiteral("bench1"));
            d->btnOkClick();
            return;
        }
        answerLogon();
    });
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform's notes about the offscreen windows are not the figure.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type != QtDebugMsg && type != QtWarningMsg && type != QtInfoMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    QTemporaryDir work;
    QDir(work.path()).mkpath(QStringLiteral("run"));
    QFile::setPermissions(work.path() + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(work.path() + QStringLiteral("/run")));
    QApplication app(argc, argv);
    const QString bin = QCoreApplication::applicationDirPath();
    QDir(work.path()).mkpath(QStringLiteral("lib"));
    const QString lib = work.path() + QStringLiteral("/lib");
    for (const char* name : {"corelib.so", "noticelib.so", "numseal.so"})
        QFile::link(bin + QLatin1Char('/') + QLatin1String(name), lib + QLatin1Char('/') + QLatin1String(name));
    QFile::link(bin + QStringLiteral("/shell_test_dbpicker.so"), lib + QStringLiteral("/dbpicker.so"));
    QFile::link(bin + QStringLiteral("/install"), lib + QStringLiteral("/install"));
    qputenv("WAGEDESK_DRIVE", QFile::encodeName(work.path() + QStringLiteral("/drive")));
    qputenv("WAGEDESK_LIBDIR", QFile::encodeName(lib));

    const wd::SetupResult setup = wd::setUpProductFolder(bin + QStringLiteral("/install"));
    if (!setup.ok) {
        std::fprintf(stderr, "set-up failed: %s\n", qPrintable(setup.errors.join(QLatin1Char('\n'))));
        return 1;
    }
    const QString company = QStringLiteral("\\Holdra\\Kelton\\DB\\DAT001");
    const QStringList params = {QStringLiteral("0"),  QStringLiteral("2024"), QStringLiteral("4"),
                                QStringLiteral("ベンチ株式会社"), QStringLiteral("ﾍﾞﾝﾁ"), QStringLiteral("1"),
                                QStringLiteral("99"), QStringLiteral("25"), QStringLiteral("12"),
                                QStringLiteral("0"),  QString()};
    if (!wd::schema::funcNewCompanyMake(company, params, QStringLiteral("startup_bench")))
        return 1;
    qputenv("WD_FAKE_DBPICKER_FOLDER", company.toLocal8Bit());
    {
        wd::db::Database keltonDb(wd::paths::resolve(QString::fromLatin1(wd::kOperatorFolder)));
        wd::storeOperatorPassword(keltonDb, QStringLiteral("5903"), QStringLiteral("admin1"));
        wd::db::Table t(keltonDb, QStringLiteral("mOperator.db"));
        t.append();
        t[QStringLiteral("OpCode")].setAsString(QStringLiteral("0001"));
        t[QStringLiteral("OpName")].setAsString(QStringLiteral("ベンチ"));
        t[QStringLiteral("JobLevel")].setAsInteger(3);
        t[QStringLiteral("Password")].setAsString(wd::protectPassword(QStringLiteral("bench1")));
        t.post();
    }

    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const QString stored = wd::protectPassword(QStringLiteral("bench1"));
    // By turns, so that what the machine does besides weighs on both alike.
    std::vector<double> ms, check, startCpu, checkCpu, over, overCpu;
    for (int i = 0; i < runs; ++i) {
        wd::clearRecord(wd::SysDef);
        wd::clearRecord(wd::KaisyaDef);
        answerLogon();
        QElapsedTimer timer;
        double cpu = threadCpuMs();
        timer.start();
        if (wd::funcStartup(QStringLiteral("bench-") + QString::number(i), {}) != wd::StartState::Ready) {
            std::fprintf(stderr, "the start failed\n");
            return 1;
        }
        wd::fmMain->show();
        QApplication::processEvents();
        ms.push_back(timer.nsecsElapsed() / 1e6);
        startCpu.push_back(threadCpuMs() - cpu);
        wd::procShutdown();
        QApplication::processEvents();

        cpu = threadCpuMs();
        timer.start();
        if (wd::checkPassword(QStringLiteral("bench1"), stored) == wd::PasswordCheck::Mismatch)
            return 1;
        check.push_back(timer.nsecsElapsed() / 1e6);
        checkCpu.push_back(threadCpuMs() - cpu);
        over.push_back(ms.back() - check.back());
        overCpu.push_back(startCpu.back() - checkCpu.back());
    }
    const double start = median(ms), alone = median(check);
    std::sort(ms.begin(), ms.end());
    std::printf("start to first shown main window, %d runs: min %.1f ms, median %.1f ms, max %.1f ms\n", runs,
                ms.front(), start, ms.back());
    std::printf("operator password check alone: median %.1f ms; the start over it: %.1f ms\n", alone, start - alone);
    std::printf("each start over the check beside it: median %.1f ms\n", median(over));
    std::printf("main thread's processor time: start %.1f ms, check %.1f ms, each start over its check %.1f ms\n",
                median(startCpu), median(checkCpu), median(overCpu));
    return 0;
}
