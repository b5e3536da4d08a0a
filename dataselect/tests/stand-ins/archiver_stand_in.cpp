// A stand-in for the backup library in tests of the restore: "unpacks" the
// folder named by WD_TEST_ARCHIVE into the folder it is given, answers the
// mode WD_TEST_ARCHIVE_MODE, and notes each call in WD_TEST_ARCHIVE_LOG.
// Without WD_TEST_ARCHIVE it acts as a user who stopped.
#include "platform/core/cp932.h"
#include "platform/core/paths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cstring>

extern "C" __attribute__((visibility("default"))) bool funcDllA_Hozon(const char* dataPath, const char* otherPath,
                                                                      char* mode)
{
    const QString data = wd::cp932::decode(QByteArray(dataPath));
    const QString other = wd::cp932::decode(QByteArray(otherPath));
    const QString log = qEnvironmentVariable("WD_TEST_ARCHIVE_LOG");
    if (!log.isEmpty()) {
        QFile f(log);
        if (f.open(QIODevice::Append))
            f.write((data + QLatin1Char('|') + other + QLatin1Char('|') + QString::fromLatin1(mode) + QLatin1Char('\n')).toUtf8());
    }
    const QString archive = qEnvironmentVariable("WD_TEST_ARCHIVE");
    if (archive.isEmpty())
        return false;
    const QString dest = wd::paths::resolve(data);
    QDir().mkpath(dest);
    QDirIterator it(archive, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString to = dest + QLatin1Char('/') + QDir(archive).relativeFilePath(from);
        QDir().mkpath(QFileInfo(to).absolutePath());
        QFile::remove(to);
        if (!QFile::copy(from, to))
            return false;
    }
    const QByteArray answer = qgetenv("WD_TEST_ARCHIVE_MODE");
    if (!answer.isEmpty())
        std::strncpy(mode, answer.constData(), 1);
    return true;
}
