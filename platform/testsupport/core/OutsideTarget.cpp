/*
 * Builds a small tree of files in a temporary folder, plants symbolic or hard links to it at paths
 * a test chooses, and tells whether the tree changed. The constructor records a snapshot once the
 * files are written; untouched and difference take a new one and compare it with that.
 */
#include "platform/testsupport/core/OutsideTarget.h"

#include "platform/testsupport/core/CompanyDrive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace wd::test {

namespace {

void put(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

bool plantLink(const QString& target, const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // isDir follows links, so a link to a folder needs the second test: it is removed as a link,
    // and the folder it leads to keeps its contents.
    if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()) == 0;
}

}  // namespace

OutsideTarget::OutsideTarget()
{
    put(folder() + QStringLiteral("/a.txt"), "a");
    put(folder() + QStringLiteral("/tables.sqlite3"), "not ours");
    put(folder() + QStringLiteral("/.hidden"), "hidden");
    put(folder() + QStringLiteral("/sub/b.txt"), "b");
    put(file(), "outside file");
    start_ = folderSnapshot(dir_.path());
}

bool OutsideTarget::linkFolderAt(const QString& path) const
{
    return plantLink(folder(), path);
}

bool OutsideTarget::linkFileAt(const QString& path) const
{
    return plantLink(file(), path);
}

bool OutsideTarget::hardLinkFileAt(const QString& path) const
{
    QFile::remove(path);
    return ::link(QFile::encodeName(file()).constData(), QFile::encodeName(path).constData()) == 0;
}

bool OutsideTarget::untouched() const
{
    return folderSnapshot(dir_.path()) == start_;
}

QString OutsideTarget::difference() const
{
    const QMap<QString, QByteArray> now = folderSnapshot(dir_.path());
    QStringList out;
    // A file missing now reads as <gone>, so a removal shows as a change.
    for (auto it = start_.begin(); it != start_.end(); ++it)
        if (now.value(it.key(), "<gone>") != it.value())
            out << it.key() + QStringLiteral(": ") + QString::fromUtf8(now.value(it.key(), "<gone>"));
    // Files added since the start are in now alone, which the loop above cannot see.
    for (auto it = now.begin(); it != now.end(); ++it)
        if (!start_.contains(it.key()))
            out << it.key() + QStringLiteral(": new");
    return out.join(QStringLiteral("; "));
}

}  // namespace wd::test
