/*
 * Lays a company's folders in a temporary directory and points the platform's aliases at them. The
 * constructor makes the data folder, fills InitDat from the install folder beside the test
 * program, then sets the aliases; CurrentDrive, built before that, has saved their old values and
 * puts them back. The snapshot functions read a folder's state for comparison.
 */
#include "platform/testsupport/core/CompanyDrive.h"

#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace wd::test {

// dir_ is declared before current_, so the folder exists when the drive is set and is removed only
// after current_ has closed its connections.
CompanyDrive::CompanyDrive(const QString& dataFolderName) : current_(dir_.path()), dataName_(dataFolderName)
{
    QDir().mkpath(dataFolder());
    copyInitialData(initDat());
    db::setAlias(QStringLiteral("KeltonHolder"), QStringLiteral("\\Holdra\\Kelton"));
    db::setAlias(QStringLiteral("Kelton"), systemDataFolder());
}

void copyInstallFolder(const QString& name, const QString& to)
{
    QDir().mkpath(to);
    const QDir source(QCoreApplication::applicationDirPath() + QStringLiteral("/install/") + name);
    // Only top-level files are copied, and QFile::copy does not overwrite: a file already in the
    // target stays.
    for (const QString& f : source.entryList(QDir::Files))
        QFile::copy(source.filePath(f), to + QLatin1Char('/') + f);
}

void copyInitialData(const QString& initDat)
{
    copyInstallFolder(QStringLiteral("InitDat"), initDat);
}

void layProductFolder(const QString& root)
{
    QDir d(root);
    for (const char* p : {"Holdra/Kelton/Db/DAT001", "Holdra/Kelton/Db/Temp", "Holdra/Kelton/Db/Kubun"})
        d.mkpath(QString::fromLatin1(p));
    copyInitialData(root + QStringLiteral("/Holdra/Kelton/InitDat"));
}

QString CompanyDrive::dataFolder(const QString& name) const
{
    return dbFolder() + QLatin1Char('/') + (name.isEmpty() ? dataName_ : name);
}

QString CompanyDrive::systemDataFolder(const QString& name) const
{
    return QStringLiteral("\\Holdra\\Kelton\\DB\\") + (name.isEmpty() ? dataName_ : name);
}

QString CompanyDrive::makeDataFolder(const QString& name) const
{
    QDir().mkpath(dataFolder(name));
    return dataFolder(name);
}

QMap<QString, QByteArray> folderSnapshot(const QString& folder)
{
    QMap<QString, QByteArray> out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    const QDir base(folder);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        // Keys are relative to the folder, so snapshots of two folders with the same contents
        // compare equal.
        out.insert(base.relativeFilePath(path), f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>"));
    }
    return out;
}

QStringList folderEntries(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

}  // namespace wd::test
