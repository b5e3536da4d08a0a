// A drive of its own for each test with a complete new company: the
// product folder with the era table and the cipher key, the code-table and
// work folders, and DAT001 made by the new-company routines from the
// installation's initial data (made once per test program and copied).
// The data module points the aliases at them, corelib is bound and the
// company record read, as a running program has them.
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
#include "platform/testsupport/core/FakeClock.h"
#include "platform/testsupport/core/TableRows.h"
#include "schema/tests/CompanyTemplate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QVariantMap>
#include <gtest/gtest.h>

#include <memory>

namespace wd::masters::test {

inline constexpr char kDataPas[] = "\\Holdra\\Kelton\\Db\\DAT001";

class MastersFixture : public ::testing::Test {
protected:
    static QString templateFile()
    {
        static QTemporaryDir dir;
        static const QString file = [] {
            // Made on a fixed day, so that its premium rates do not follow
            // the day the tests run.
            wd::test::FakeClock clock(encodeDate(2026, 12, 18));
            return schema::test::makeCompanyTemplate(
                dir.path(), {QStringLiteral("0"), QStringLiteral("2024"), QStringLiteral("1"), QStringLiteral("株式会社ホルドラ商事"),
                             QStringLiteral("ｶﾌﾞｼｷｶﾞｲｼｬﾎﾙﾄﾞﾗｼｮｳｼﾞ"), QStringLiteral("1"), QStringLiteral("20"), QStringLiteral("25"),
                             QStringLiteral(" 1"), QStringLiteral("0"), QStringLiteral("R06")});
        }();
        return file;
    }

    void SetUp() override
    {
        const QString tmpl = templateFile();
        ASSERT_FALSE(tmpl.isEmpty());
        ASSERT_TRUE(drive.isValid());
        qputenv("WAGEDESK_DRIVE", drive.path().toLocal8Bit());
        wd::test::layProductFolder(drive.path());
        folder = drive.path() + QStringLiteral("/Holdra/Kelton/Db/DAT001");
        ASSERT_TRUE(QFile::copy(tmpl, folder + QStringLiteral("/tables.sqlite3")));
        dm = std::make_unique<TdmDataModule1>();
        createGengoTable(dm->dbDatabase3);
        DynLib seal{QString::fromLatin1(numseal::kLibraryName)};
        const auto createKey = seal.function<numseal_create_key_fn>(numseal::kCreateKeySymbol);
        ASSERT_TRUE(createKey && createKey());
        dm->procKeltonConnect(QString::fromLatin1(kDataPas));
        company = dm->dbDatabase1;
        ASSERT_TRUE(funcDllLoad(1));
        refreshCompanyRecord();
        clearRecord(SysDef);
        setRecordText(SysDef.DataPas, QString::fromLatin1(kDataPas));
        setRecordText(SysDef.OPCode, QStringLiteral("0001"));
        setRecordText(SysDef.OPName, QStringLiteral("山田"));
        setRecordText(SysDef.PCName, QStringLiteral("PC01"));
    }

    void TearDown() override
    {
        company = db::Database();
        dm.reset();
        for (const char* f : {"/Holdra/Kelton/Db/DAT001", "/Holdra/Kelton/Db/Temp", "/Holdra/Kelton/Db/Kubun",
                              "/Holdra/Kelton/Db", "/Holdra/Kelton"})
            db::closeFolder(drive.path() + QString::fromLatin1(f));
        clearRecord(SysDef);
    }

    void refreshCompanyRecord()
    {
        setRecordText(KaisyaDef.DataPas, QString::fromLatin1(kDataPas));
        ASSERT_TRUE(funcDllGlobalRead(KaisyaDef, QString::fromLatin1(kDataPas)));
    }

    // Sets fields of the first row of a table.
    void setFirst(const QString& table, const QVariantMap& values) { wd::test::setFirstRow(company, table, values); }

    void addRow(const QString& table, const QVariantMap& values) { wd::test::appendRow(company, table, values); }

    QVariant value(const QString& table, const QString& field, const QString& where = QString())
    {
        return wd::test::firstValue(company, QStringLiteral("SELECT \"%1\" FROM \"%2\"%3")
                                                 .arg(field, table, where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where));
    }

    int count(const QString& table, const QString& where = QString()) { return wd::test::rowCount(company, table, where); }

    QTemporaryDir drive;
    std::unique_ptr<TdmDataModule1> dm;
    QString folder;
    db::Database company;
};

}  // namespace wd::masters::test
