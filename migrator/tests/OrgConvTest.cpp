// The organisation masters converted into a target folder of the older
// data version, keys from its record counters.
#include "dataselect/versionup/fixtures/OlderFolder.h"
#include "migrator/OlderDb.h"
#include "migrator/OrgConv.h"
#include "migrator/tests/OlderFixture.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/testsupport/core/CompanyDrive.h"

#include <gtest/gtest.h>

namespace wd::migrator::test {
namespace {

// Each test gets its own drive, scratch folder and target database, so keys drawn and rows written
// by one test can't reach another. The older database is held privately and handed out by
// reference through older().
class OrgConv : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The target tables are built at data version 11526 first; the database object is made
        // afterwards, over a folder that is already complete.
        versionup::fixtures::buildFolderAt(drive.dataFolder(), 11526);
        target = db::Database(QStringLiteral("Kelton"));
    }
    // TearDown runs before the members are destroyed, so assigning an empty Database lets go of
    // the target while the drive and its folder still exist.
    void TearDown() override { target = db::Database(); }

    // Writes the given tables to a file in the scratch folder and opens it the way the converter
    // does. The reference belongs to db_ and ends with the next call, which replaces the object; a
    // test therefore calls this once and keeps the result.
    TOlderDatabase& older(const std::vector<JetTable>& tables)
    {
        const QString path = scratch.filePath(QStringLiteral("kyuyo.ovd"));
        writeCheckedJet3(path, tables);
        db_ = std::make_unique<TOlderDatabase>(path);
        return *db_;
    }
    // Flattens a query result to one string per row, cells joined by a bar, so a whole table can
    // be compared with a string list. A row of 101 and 本店 becomes "101|本店". Row order is that of
    // the query, hence the ORDER BY in the callers.
    QStringList column(const QString& sql)
    {
        QStringList out;
        db::Query q(target, sql);
        for (q.open(); !q.eof(); q.next()) {
            QStringList cells;
            for (int i = 0; i < q.fieldCount(); ++i)
                cells << q.field(i).asString();
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }

    wd::test::CompanyDrive drive;
    QTemporaryDir scratch;
    db::Database target;

private:
    std::unique_ptr<TOlderDatabase> db_;
};

TEST_F(OrgConv, BanksBranchesTownsDepartmentsAndTitles)
{
    const std::vector<JetColumn> bankCols = {{QStringLiteral("銀行コード"), JetType::Text, 4},
                                             {QStringLiteral("銀行名漢字"), JetType::Text, 30},
                                             {QStringLiteral("銀行名カナ"), JetType::Text, 30}};
    // The rows carry the edge cases checked below: two banks with code 0001, a branch of the bank
    // code 9999 that no bank has, a town code of twelve digits, department codes 01 and 1, and a
    // title held by two employees.
    TOlderDatabase& kyuyo = older(
        {jetTable(QStringLiteral("銀行テーブル"), bankCols,
                  {{jetText(QStringLiteral("0001")), jetText(QStringLiteral("第一銀行")), jetText(QStringLiteral("ﾀﾞｲｲﾁ"))},
                   {jetText(QStringLiteral("0001")), jetText(QStringLiteral("同じ番号の銀行")), jetText(QString())},
                   {jetText(QStringLiteral("0005")), jetText(QStringLiteral("第五銀行")), jetText(QStringLiteral("ﾀﾞｲｺﾞ"))}}),
         jetTable(QStringLiteral("銀行支店テーブル"),
                  {{QStringLiteral("銀行コード"), JetType::Text, 4}, {QStringLiteral("支店コード"), JetType::Text, 3},
                   {QStringLiteral("支店名漢字"), JetType::Text, 30}, {QStringLiteral("支店名カナ"), JetType::Text, 30}},
                  {{jetText(QStringLiteral("0001")), jetText(QStringLiteral("101")), jetText(QStringLiteral("本店")), jetText(QStringLiteral("ﾎﾝﾃﾝ"))},
                   {jetText(QStringLiteral("9999")), jetText(QStringLiteral("001")), jetText(QStringLiteral("不明")), {}}}),
         jetTable(QStringLiteral("市町村テーブル"),
                  {{QStringLiteral("市町村コード"), JetType::Text, 20}, {QStringLiteral("市町村名漢字"), JetType::Text, 30},
                   {QStringLiteral("市町村名カナ"), JetType::Text, 30}},
                  {{jetText(QStringLiteral("131")), jetText(QStringLiteral("千代田区")), jetText(QStringLiteral("ﾁﾖﾀﾞｸ"))},
                   {jetText(QStringLiteral("123456789012")), jetText(QStringLiteral("長い番号")), {}}}),
         jetTable(QStringLiteral("部門テーブル"),
                  {{QStringLiteral("部門コード"), JetType::Text, 4}, {QStringLiteral("部門名"), JetType::Text, 20}},
                  {{jetText(QStringLiteral("01")), jetText(QStringLiteral("総務部"))},
                   {jetText(QStringLiteral("1")), jetText(QStringLiteral("営業部"))}}),
         jetTable(QStringLiteral("社員マスターテーブル"), {{QStringLiteral("役職名"), JetType::Text, 20}},
                  {{jetText(QStringLiteral("部長"))}, {jetText(QStringLiteral("課長"))}, {jetText(QStringLiteral("部長"))},
                   {jetText(QStringLiteral("主任"))}})});
    // A failed conversion stops the test here, since the queries below would only repeat that
    // failure in a less clear form.
    ASSERT_TRUE(funcBankConv(kyuyo, target));
    ASSERT_TRUE(funcTownConv(kyuyo, target));
    ASSERT_TRUE(funcBumonConv(kyuyo, target));
    ASSERT_TRUE(funcPostConv(kyuyo, target));

    const QStringList banks = column(QStringLiteral("SELECT SearchKey, KinyuuCode, KinyuuMei, KinyuuRyaku FROM \"mKinyuuKikan.DB\" ORDER BY SearchKey"));
    // Both banks with code 0001 are kept, so three source rows give three target rows. The check
    // is an ASSERT because banks[0] is read next.
    ASSERT_EQ(banks.size(), 3);
    // The key comes from a record counter, so the test reads it back instead of fixing a number,
    // and uses it for the branch below.
    const QString firstKey = banks[0].section(QLatin1Char('|'), 0, 0);
    // Section 1 onward drops the key. The short name is expected to repeat the kanji name, not the
    // kana one.
    EXPECT_EQ(banks[0].section(QLatin1Char('|'), 1), QStringLiteral("0001|第一銀行|第一銀行"));
    // A branch goes under the first bank of its code; an unknown code under 0.
    EXPECT_EQ(column(QStringLiteral("SELECT KinyuuKey, SitenCode, SitenMei FROM \"mKinyuuSiten.DB\" ORDER BY SearchKey")),
              QStringList({firstKey + QStringLiteral("|101|本店"), QStringLiteral("0|001|不明")}));
    // Codes are right-aligned to twelve characters: 131 gets nine leading spaces, while the
    // twelve-digit code fills the width and stays uncut.
    EXPECT_EQ(column(QStringLiteral("SELECT SichousonCode, SichousonMei FROM \"mSichou.DB\" WHERE SearchKey > 0 ORDER BY SearchKey")),
              QStringList({QStringLiteral("         131|千代田区"), QStringLiteral("123456789012|長い番号")}));
    // Padding is to four characters with spaces, and the leading zero is kept. So 01 and 1 remain
    // two departments and are not merged as the same number.
    EXPECT_EQ(column(QStringLiteral("SELECT BumonCD1, BumonNM1, BumonLevel FROM \"mBumon.DB\" WHERE SearchKey > 0 ORDER BY SearchKey")),
              QStringList({QStringLiteral("  01|総務部|0"), QStringLiteral("   1|営業部|0")}));
    // Titles have no code in the source, so they are numbered by first appearance: 部長 1, 課長 2, the
    // second 部長 adds nothing, 主任 3.
    EXPECT_EQ(column(QStringLiteral("SELECT PostCD, PostNM FROM \"mPost.DB\" WHERE SearchKey > 0 ORDER BY SearchKey")),
              QStringList({QStringLiteral("   1|部長"), QStringLiteral("   2|課長"), QStringLiteral("   3|主任")}));
}

// The table is there but lacks its name column. The error has to name table and column joined by a
// dot, so that a user can tell which part of the source is short.
TEST_F(OrgConv, AMissingSourceTableNamesItself)
{
    TOlderDatabase& kyuyo = older({jetTable(QStringLiteral("部門テーブル"), {{QStringLiteral("部門コード"), JetType::Text, 4}})});
    try {
        funcBumonConv(kyuyo, target);
        // Reached only when no exception came; without it the test would pass on a silent
        // conversion.
        ADD_FAILURE() << "converted without a column";
    } catch (const OlderDbError& e) {
        EXPECT_EQ(e.name(), QStringLiteral("部門テーブル.部門名"));
    }
}

}  // namespace
}  // namespace wd::migrator::test
