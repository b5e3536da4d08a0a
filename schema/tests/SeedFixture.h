// A current drive of its own for each test: the product folder with the
// installation's initial-data files, and room for data folders.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/testsupport/core/CompanyDrive.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace wd::schema::fixture {

// The eleven set-up texts of a company with the minimum settings.
inline QStringList setupParams(const QString& year = QStringLiteral("2024"), const QString& month = QStringLiteral("4"),
                               const QString& closingDay = QStringLiteral("20"),
                               const QString& payDay = QStringLiteral("99"),
                               const QString& syahoStart = QStringLiteral(" 1"))
{
    return {QStringLiteral("0"), year, month, QStringLiteral("株式会社ホルドラ商事"),
            QStringLiteral("ｶﾌﾞｼｷｶﾞｲｼｬﾎﾙﾄﾞﾗｼｮｳｼﾞ"), QStringLiteral("0"), closingDay, payDay, syahoStart,
            QStringLiteral("0"), QStringLiteral("R06")};
}

class TestDrive {
public:
    TestDrive() : oldDrive_(qgetenv("WAGEDESK_DRIVE"))
    {
        qputenv("WAGEDESK_DRIVE", dir_.path().toLocal8Bit());
        wd::test::copyInitialData(initDat());
        QDir().mkpath(dir_.path() + QStringLiteral("/Holdra/Kelton/DB"));
    }
    ~TestDrive()
    {
        if (oldDrive_.isNull())
            qunsetenv("WAGEDESK_DRIVE");
        else
            qputenv("WAGEDESK_DRIVE", oldDrive_);
    }
    TestDrive(const TestDrive&) = delete;
    TestDrive& operator=(const TestDrive&) = delete;

    QString root() const { return dir_.path(); }
    QString initDat() const { return dir_.path() + QStringLiteral("/Holdra/Kelton/InitDat"); }
    QString dataFolder(const QString& name = QStringLiteral("DAT001")) const
    {
        return dir_.path() + QStringLiteral("/Holdra/Kelton/DB/") + name;
    }
    QString parentOfData() const { return dir_.path() + QStringLiteral("/Holdra/Kelton/DB"); }

    // Replaces an initial-data file by the given text, written as CP932
    // with CR LF line ends.
    void writeInitFile(const QString& name, const QString& text) const;
    void removeInitFile(const QString& name) const { QFile::remove(initDat() + QLatin1Char('/') + name); }
    // A data folder with an empty table file, ready for the table routines.
    QString makeFolder(const QString& name = QStringLiteral("DAT001")) const
    {
        QDir().mkpath(dataFolder(name));
        return dataFolder(name);
    }

private:
    QTemporaryDir dir_;
    QByteArray oldDrive_;
};

// Every file below a folder with its bytes, for "nothing changed" checks.
QMap<QString, QByteArray> folderSnapshot(const QString& folder);

// The value of a field of the first row of a table matching a condition.
QVariant valueOf(const db::Database& db, const QString& table, const QString& where, const QString& field);
int rowCount(const db::Database& db, const QString& table, const QString& where = QString());

}  // namespace wd::schema::fixture
