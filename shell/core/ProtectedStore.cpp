/*
 * Keeps named secrets in one file per user, a line each of name, tab and sealed value. A read
 * parses the file and unseals only the value asked for. A write loads the entries, changes those
 * given and replaces the file, carrying the other values over still sealed.
 */
#include "shell/core/ProtectedStore.h"

#include "foundation/core/Seal.h"
#include "platform/core/safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>

namespace wd {

namespace {

// The entries as stored: name -> sealed value. A missing file is empty.
QMap<QString, QString> readSealed()
{
    QMap<QString, QString> entries;
    QFile f(protectedStoreFile());
    if (!safefile::openForReading(f))
        return entries;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const int tab = line.indexOf('\t');
        // A line without a tab, such as the empty piece after the last newline, or with an empty
        // name is skipped.
        if (tab > 0)
            entries.insert(QString::fromUtf8(line.left(tab)), QString::fromLatin1(line.mid(tab + 1)));
    }
    return entries;
}

}  // namespace

QString protectedStoreFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/wagedesk/protected-store");
}

std::optional<QString> funcProtectedGet(const QString& name)
{
    const QMap<QString, QString> entries = readSealed();
    const auto it = entries.constFind(name);
    if (it == entries.cend())
        return QString();
    return funcUnseal(*it);
}

bool funcProtectedPut(const QMap<QString, QString>& values)
{
    QMap<QString, QString> entries = readSealed();
    try {
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            if (it.value().isEmpty())
                entries.remove(it.key());
            else
                entries.insert(it.key(), funcSeal(it.value()));
        }
    } catch (const ReportedError&) {
        // Only the map in memory has changed so far, so the file stays as it was.
        return false;
    }
    QByteArray bytes;
    // A name must hold no tab or newline, as these separate the parts of the file.
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        bytes += it.key().toUtf8() + '\t' + it.value().toLatin1() + '\n';

    const QString file = protectedStoreFile();
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        return false;
    QFile::setPermissions(QFileInfo(file).absolutePath(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    try {
        safefile::SideFile out(file);
        // Set before the content is written, so the values do not land in a file with wider
        // permissions.
        out.setPermissions(S_IRUSR | S_IWUSR);
        if (out.file().write(bytes) != bytes.size())
            return false;
        out.commit();
    } catch (const safefile::Error&) {
        return false;
    }
    return true;
}

}  // namespace wd
