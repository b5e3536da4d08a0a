// A test's own folder made the current drive, for a company that a set-up
// routine lays on it itself (the new-company routine, a benchmark's
// company), the installed tables of installedTables named by KeltonKubun
// when given. When it goes, every folder below it is closed and the drive
// variable and the aliases of a company's folders (Kelton, KeltonHolder,
// KeltonKubun) are put back as they were, whatever the test and the
// routines it ran set them to meanwhile. CompanyDrive lays a company's
// folders on one.
//
//     QTemporaryDir dir;
//     const CurrentDrive drive(dir.path(), installed);
//     const QString folder = bench::makeBenchCompany(dir.path(), caption, false);
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

namespace wd::test {

class CurrentDrive {
public:
    explicit CurrentDrive(const QString& root, const QString& installedTables = QString());
    ~CurrentDrive();
    CurrentDrive(const CurrentDrive&) = delete;
    CurrentDrive& operator=(const CurrentDrive&) = delete;

private:
    QString root_;
    QByteArray oldDrive_;
    QMap<QString, QString> oldAliases_;
};

}  // namespace wd::test
