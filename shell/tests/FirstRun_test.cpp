#include "foundation/core/MsgScript.h"
#include "foundation/core/uDicClass.h"
#include "schema/CompanySchema.h"
#include "shell/tests/ProgramFixture.h"

using namespace wd;

namespace {

// A data module over the installation, as the start makes it.
struct Module {
    TdmDataModule1 dm;
};

}  // namespace

TEST(FirstRun, AnOlderOperatorTableGainsMyNumberAdministrationSwitchedOff)
{
    test::Installation inst;
    db::Database keltonDb = inst.keltonDb();
    db::TableDef older = operatorTableDef();
    older.fields.pop_back();
    older.fields.pop_back();
    keltonDb.createTable(older, true);
    for (const char* code : {"5903", "0001"}) {
        db::Table t(keltonDb, QStringLiteral("mOperator.db"));
        t.append();
        t[QStringLiteral("OpCode")].setAsString(QString::fromLatin1(code));
        t[QStringLiteral("JobLevel")].setAsInteger(1);
        t.post();
    }
    Module m;
    procOperatorSchemaRepair();
    db::Table t(keltonDb, QStringLiteral("mOperator.db"));
    ASSERT_TRUE(t.findField(QStringLiteral("MNAdmin")).isValid());
    int rows = 0;
    for (t.first(); !t.eof(); t.next(), ++rows) {
        EXPECT_FALSE(t[QStringLiteral("MNAdmin")].isNull());
        EXPECT_FALSE(t[QStringLiteral("MNAdmin")].asBoolean());
    }
    EXPECT_EQ(rows, 2);
    procOperatorSchemaRepair();  // a second start changes nothing
    EXPECT_EQ(db::Table(keltonDb, QStringLiteral("mOperator.db")).recordCount(), 2);
}

TEST(FirstRun, AnOlderTownTableGetsItsCityNumbersFromTheTownCodes)
{
    test::Installation inst;
    db::Database kubun(inst.drive.path(QStringLiteral("DB/Kubun")));
    db::TableDef older = tTownTableDef();
    for (const char* f : {"CityId1", "CityId2", "CityId3", "TownCode2", "Address"}) {
        const int i = older.fieldIndex(QString::fromLatin1(f));
        ASSERT_GE(i, 0) << f;
        older.fields.erase(older.fields.begin() + i);
    }
    // Indexes over the dropped fields go with them.
    std::erase_if(older.indexes, [&](const db::IndexDef& ix) {
        for (const QString& f : ix.fields)
            if (!older.field(f))
                return true;
        return false;
    });
    kubun.createTable(older, true);
    struct Row {
        const char* code;
        int id1, id2, id3;
    };
    const Row rows[] = {{"01101", 1, 1, 1}, {"01101", 1, 1, 2}, {"01102", 1, 2, 1}, {"02201", 2, 1, 1}};
    {
        db::Table t(kubun, QStringLiteral("tTown.DB"));
        int key = 0;
        for (const Row& r : rows) {
            t.append();
            if (t.findField(QStringLiteral("SearchKey")).isValid())
                t[QStringLiteral("SearchKey")].setAsInteger(++key);
            t[QStringLiteral("TownCode")].setAsString(QString::fromLatin1(r.code));
            t[QStringLiteral("Address1")].setAsString(QStringLiteral("北海道"));
            t[QStringLiteral("Address2")].setAsString(QStringLiteral("札幌市"));
            t[QStringLiteral("Address3")].setAsString(QString::number(key));
            t.post();
        }
    }
    Module m;
    procTownUpgrade();
    db::Table t(kubun, QStringLiteral("tTown.DB"));
    int i = 0;
    for (t.first(); !t.eof(); t.next(), ++i) {
        ASSERT_LT(i, 4);
        EXPECT_EQ(t[QStringLiteral("CityId1")].asInteger(), rows[i].id1) << i;
        EXPECT_EQ(t[QStringLiteral("CityId2")].asInteger(), rows[i].id2) << i;
        EXPECT_EQ(t[QStringLiteral("CityId3")].asInteger(), rows[i].id3) << i;
        EXPECT_EQ(t[QStringLiteral("TownCode2")].asString(), QString::fromLatin1(rows[i].code).left(2));
        EXPECT_EQ(t[QStringLiteral("Address")].asString(), QStringLiteral("北海道札幌市") + QString::number(i + 1));
    }
    EXPECT_EQ(i, 4);
    EXPECT_TRUE(QFileInfo(citydicFilePath()).isFile());
}

TEST(FirstRun, TheInUseRecordIsWrittenOnceAndRemovedOnLeaving)
{
    test::Installation inst;
    const QString company = inst.makeCompany();
    Module m;
    setRecordText(SysDef.DataPas, QStringLiteral("\\Holdra\\Kelton\\DB\\DAT001"));
    setRecordText(SysDef.OPCode, QStringLiteral("0001"));
    setRecordText(SysDef.OPName, QStringLiteral("給与担当"));
    setRecordText(SysDef.PCName, QStringLiteral("pc-1"));
    LogonOpCode = QStringLiteral("0001");
    ASSERT_TRUE(funcLogon());
    ASSERT_TRUE(funcLogon());
    EXPECT_TRUE(LogonFlag);
    {
        db::Table t(db::Database(company), QStringLiteral("mOpInf.db"));
        ASSERT_EQ(t.recordCount(), 1);
        t.first();
        EXPECT_EQ(t[QStringLiteral("Searchkey")].asInteger(), 1);
        EXPECT_EQ(t[QStringLiteral("OpName")].asString(), QStringLiteral("給与担当"));
        EXPECT_EQ(t[QStringLiteral("PcName")].asString(), QStringLiteral("pc-1"));
        EXPECT_EQ(t[QStringLiteral("JobNo")].asInteger(), 0);
        EXPECT_GT(t[QStringLiteral("LogonTime")].asDateTime(), 0);
    }
    ASSERT_TRUE(funcLogout());
    EXPECT_FALSE(LogonFlag);
    EXPECT_EQ(db::Table(db::Database(company), QStringLiteral("mOpInf.db")).recordCount(), 0);

    // Another operator's row holds the one key: the logon is refused.
    {
        db::Table t(db::Database(company), QStringLiteral("mOpInf.db"));
        t.append();
        t[QStringLiteral("Searchkey")].setAsInteger(1);
        t[QStringLiteral("OpCode")].setAsString(QStringLiteral("0002"));
        t.post();
    }
    MsgScript script;
    EXPECT_FALSE(funcLogon());
    EXPECT_FALSE(LogonFlag);
    ASSERT_EQ(script.count(), 1);
    EXPECT_TRUE(script.shown()[0].text.startsWith(QStringLiteral("メイン(funcLogon)")));
}
