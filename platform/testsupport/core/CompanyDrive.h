// A current drive of its own for a test: the product folder "\Holdra\Kelton"
// with the installation's initial-data files (from install/ beside the test
// program), its "Db" folder and a data folder, the aliases Kelton (the data
// folder) and KeltonHolder (the product folder) pointed at them. Everything
// is put back when it goes, as CurrentDrive puts it back: the drive
// variable, the aliases, and the folders' connections closed.
//
//     CompanyDrive drive;                 // data folder DAT001, empty
//     db::Database company(QStringLiteral("Kelton"));
//     company.createTable(schema::tableDef(QStringLiteral("mKaisya.db")));
#pragma once

#include "platform/testsupport/core/CurrentDrive.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace wd::test {

class CompanyDrive {
public:
    explicit CompanyDrive(const QString& dataFolderName = QStringLiteral("DAT001"));
    CompanyDrive(const CompanyDrive&) = delete;
    CompanyDrive& operator=(const CompanyDrive&) = delete;

    bool isValid() const { return dir_.isValid(); }
    // Native paths.
    QString root() const { return dir_.path(); }
    QString productFolder() const { return root() + QStringLiteral("/Holdra/Kelton"); }
    QString initDat() const { return productFolder() + QStringLiteral("/InitDat"); }
    QString dbFolder() const { return productFolder() + QStringLiteral("/DB"); }
    QString dataFolder(const QString& name = QString()) const;
    // The data folder in the system's form ("\Holdra\Kelton\DB\DAT001").
    QString systemDataFolder(const QString& name = QString()) const;
    // Makes another data folder (empty) and gives its native path.
    QString makeDataFolder(const QString& name) const;

private:
    QTemporaryDir dir_;
    CurrentDrive current_;
    QString dataName_;
};

// The files of the installation's folder name (install/InitDat,
// install/PrintDat beside the test program) copied into to, which is made
// when missing.
void copyInstallFolder(const QString& name, const QString& to);
// The initial-data files copied into initDat.
void copyInitialData(const QString& initDat);

// The product folder below root as the set-up lays it: its data folder
// DAT001, the work and installed-table folders, and the initial data.
void layProductFolder(const QString& root);

// Every file below a folder with its bytes, for "nothing changed" checks.
QMap<QString, QByteArray> folderSnapshot(const QString& folder);
// The names in a folder, hidden ones included, sorted.
QStringList folderEntries(const QString& folder);

}  // namespace wd::test
