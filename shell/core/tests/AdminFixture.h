// A drive of its own for each test: the product folder with the cipher key
// and the work folder, the user's protected store in a folder of its own,
// and (for CompanyFixture) a complete new company DAT001 made by the
// new-company routines from the installation's initial data (made once per
// test program and copied), the data module pointing the aliases at it,
// corelib bound and the company record read, as a running program has it.
#pragma once

#include "foundation/core/gDataModule1.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/uFunction.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "outside/numseal/numseal.h"
#include "platform/core/dynlib.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/testsupport/core/CompanyDrive.h"
#include "platform/testsupport/core/TableRows.h"
#include "schema/tests/CompanyTemplate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QVariantMap>
#include <gtest/gtest.h>

#include <memory>

namespace wd::admintest {

inline constexpr char kDataPas[] = "\\Holdra\\Kelton\\Db\\DAT001";

// The drive, the key and the store; no company.
class DriveFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(drive.isValid());
        oldDrive_ = qgetenv("WAGEDESK_DRIVE");
        oldData_ = qgetenv("XDG_DATA_HOME");
        qputenv("WAGEDESK_DRIVE", drive.path().toLocal8Bit());
        qputenv("XDG_DATA_HOME", (drive.path() + QStringLiteral("/home")).toLocal8Bit());
        wd::test::layProductFolder(drive.path());
        product = drive.path() + QStringLiteral("/Holdra/Kelton");
        DynLib seal{QString::fromLatin1(numseal::kLibraryName)};
        const auto createKey = seal.function<numseal_create_key_fn>(numseal::kCreateKeySymbol);
        ASSERT_TRUE(createKey && createKey());
    }

    void TearDown() override
    {
        restore("WAGEDESK_DRIVE", oldDrive_);
        restore("XDG_DATA_HOME", oldData_);
    }

    static void restore(const char* name, const QByteArray& value)
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

    static QByteArray readFile(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QTemporaryDir drive;
    QString product;

private:
    QByteArray oldDrive_;
    QByteArray oldData_;
};

// A complete company in DAT001.
class CompanyFixture : public DriveFixture {
protected:
    static QString templateFile()
    {
        static QTemporaryDir dir;
        // A Western-year company of 2015 that closes at each month's end.
        static const QString file = schema::test::makeCompanyTemplate(
            dir.path(), {QStringLiteral("0"), QStringLiteral("2015"), QStringLiteral("1"), QStringLiteral("株式会社ホルドラ商事"),
                         QStringLiteral("ｶﾌﾞｼｷｶﾞｲｼｬﾎﾙﾄﾞﾗｼｮｳｼﾞ"), QStringLiteral("1"), QStringLiteral("99"), QStringLiteral("25"),
                         QStringLiteral(" 1"), QStringLiteral("0"), QStringLiteral("H27")});
        return file;
    }

    void SetUp() override
    {
        DriveFixture::SetUp();
        const QString tmpl = templateFile();
        ASSERT_FALSE(tmpl.isEmpty());
        folder = product + QStringLiteral("/Db/DAT001");
        ASSERT_TRUE(QFile::copy(tmpl, folder + QStringLiteral("/tables.sqlite3")));
        QFile::setPermissions(folder + QStringLiteral("/tables.sqlite3"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        dm = std::make_unique<TdmDataModule1>();
        createGengoTable(dm->dbDatabase3);
        dm->procKeltonConnect(QString::fromLatin1(kDataPas));
        company = dm->dbDatabase1;
        ASSERT_TRUE(funcDllLoad(1));
        clearRecord(SysDef);
        setRecordText(SysDef.DataPas, QString::fromLatin1(kDataPas));
        setRecordText(SysDef.OPCode, QStringLiteral("0001"));
        setRecordText(SysDef.OPName, QStringLiteral("山田"));
        setRecordText(SysDef.PCName, QStringLiteral("PC01"));
        refreshCompanyRecord();
    }

    void TearDown() override
    {
        company = db::Database();
        dm.reset();
        for (const char* f : {"/Holdra/Kelton/Db/DAT001", "/Holdra/Kelton/Db/Temp", "/Holdra/Kelton/Db/Kubun",
                              "/Holdra/Kelton/Db", "/Holdra/Kelton"})
            db::closeFolder(drive.path() + QString::fromLatin1(f));
        clearRecord(SysDef);
        DriveFixture::TearDown();
    }

    void refreshCompanyRecord()
    {
        setRecordText(KaisyaDef.DataPas, QString::fromLatin1(kDataPas));
        ASSERT_TRUE(funcDllGlobalRead(KaisyaDef, QString::fromLatin1(kDataPas)));
    }

    // Sets fields of the first row of a table (appended when it has none).
    void setFirst(const QString& table, const QVariantMap& values) { wd::test::setFirstRow(company, table, values); }

    void addRow(const QString& table, const QVariantMap& values) { wd::test::appendRow(company, table, values); }

    QVariant value(const QString& sql, const QVariantMap& params = {}) { return wd::test::firstValue(company, sql, params); }

    int count(const QString& table, const QString& where = QString(), const QVariantMap& params = {})
    {
        return wd::test::rowCount(company, table, where, params);
    }

    std::unique_ptr<TdmDataModule1> dm;
    QString folder;
    db::Database company;
};

}  // namespace wd::admintest
