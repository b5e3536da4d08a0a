// Transfers and dependants converted for employees already in the target.
#include "dataselect/versionup/fixtures/OlderFolder.h"
#include "foundation/core/MsgScript.h"
#include "migrator/EmployeeConv.h"
#include "migrator/OlderDb.h"
#include "migrator/tests/OlderFixture.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/testsupport/core/CompanyDrive.h"

#include <gtest/gtest.h>

namespace wd::migrator::test {
namespace {

// Source tables and columns have Japanese names, so the literals have to be read as UTF-8.
QString u(const char* s)
{
    return QString::fromUtf8(s);
}

// The target starts with three employees, because the conversions under test attach their rows to
// employees and don't create them. The older database is a plain member here, so a test can drop
// it and open another.
class SideTables : public ::testing::Test {
protected:
    void SetUp() override
    {
        versionup::fixtures::buildFolderAt(drive.dataFolder(), 11526);
        target = db::Database(QStringLiteral("Kelton"));
        // Both %1 marks take the same number, so key 1 has the code 01001 with five leading
        // spaces, ten characters in all. That is department 01 followed by employee 001, the pair
        // person(1) carries, and it is how a source row finds its key.
        for (int k = 1; k <= 3; ++k)
            target.execSQL(QStringLiteral("INSERT INTO mSyain (SearchKey, SyainCD) VALUES (%1, '     0100%1')").arg(k));
    }
    void TearDown() override
    {
        // The older database is let go before the target, and both before the members holding
        // their folders are destroyed.
        older.reset();
        target = db::Database();
    }
    // The file name is the same on each call. A test that needs a second source resets older
    // first, so the file isn't rewritten under an open database; references from the earlier call
    // are dead from then on.
    TOlderDatabase& open(const std::vector<JetTable>& tables)
    {
        const QString path = scratch.filePath(u("older.ovd"));
        writeCheckedJet3(path, tables);
        older = std::make_unique<TOlderDatabase>(path);
        return *older;
    }
    // Gives one bar-joined string per row, in query order. An empty cell leaves two bars side by
    // side or a bar at the end, as in the cash row of the first test.
    QStringList rows(const QString& sql)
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
    std::unique_ptr<TOlderDatabase> older;
};

// Builds the employee master with 27 columns: three texts, six flags, six amounts, ten account
// texts and two account types. Cells are matched by position, so a change of order here needs the
// same change in person().
JetTable transfers(const std::vector<std::vector<JetValue>>& rows)
{
    std::vector<JetColumn> cols = {{u("部門コード"), JetType::Text, 4}, {u("社員コード"), JetType::Text, 6}, {u("社員名漢字"), JetType::Text, 20}};
    for (const char* c : {"個人給与振込区分１", "個人給与振込区分２", "個人給与現金支給区分", "個人賞与振込区分１", "個人賞与振込区分２",
                          "個人賞与現金支給区分"})
        cols.push_back({u(c), JetType::Boolean});
    for (const char* c : {"個人給与振込額１", "個人給与振込額２", "個人給与現金支給額", "個人賞与振込額１", "個人賞与振込額２", "個人賞与現金支給額"})
        cols.push_back({u(c), JetType::Money});
    for (const char* c : {"銀行コード１", "支店コード１", "口座番号１", "口座名義１漢字", "口座名義１カナ", "銀行コード２", "支店コード２",
                          "口座番号２", "口座名義２漢字", "口座名義２カナ"})
        cols.push_back({u(c), JetType::Text, 20});
    cols.push_back({u("口座種別普通１"), JetType::Boolean});
    cols.push_back({u("口座種別普通２"), JetType::Boolean});
    return jetTable(u("社員マスターテーブル"), cols, rows);
}

// One master row. The flags and amounts given are those of the salary: first account, second
// account, cash. The bonus ones are always off and zero. Account 1 is marked as ordinary and
// account 2 is not, which lets a test tell the two apart by KouzaSyumoku.
std::vector<JetValue> person(int n, bool a1, bool a2, bool cash, const char* m1, const char* m2, const char* mc)
{
    return {jetText(u("01")), jetText(QStringLiteral("00%1").arg(n)), jetText(QStringLiteral("社員%1").arg(n)),
            jetBool(a1), jetBool(a2), jetBool(cash), jetBool(false), jetBool(false), jetBool(false),
            jetMoney(u(m1)), jetMoney(u(m2)), jetMoney(u(mc)), jetMoney(u("0")), jetMoney(u("0")), jetMoney(u("0")),
            jetText(u("0001")), jetText(u("101")), jetText(u("1111111")), jetText(u("名義１")), {},
            jetText(u("0002")), jetText(u("202")), jetText(u("2222222")), jetText(u("名義２")), {}, jetBool(true), jetBool(false)};
}

TEST_F(SideTables, PerPersonTransfersByAmountAndTheRemainder)
{
    TConvertContext ctx;
    ctx.kojinFurikomi = true;
    ctx.payingBank = true;
    // Person 1 has a fixed sum and a remainder, person 2 has cash and a remainder, and person 3
    // has no way of payment switched on.
    TOlderDatabase& db = open({transfers({person(1, true, true, false, "50000", "0", "0"),
                                          person(2, true, false, true, "0", "0", "30000"),
                                          person(3, false, false, false, "0", "0", "0")})});
    ASSERT_TRUE(funcFurikomiConv(db, target, ctx));
    // Person 1 gets 50000 on the first account as method 1, and the second account, switched on
    // with amount 0, takes the remainder as method 2. Person 2 gets 30000 in cash first, with no
    // account number, type -1 and no paying bank, then the remainder on account 1. Person 3 gets
    // no row, and with the bonus flags off nobody gets a bonus row.
    EXPECT_EQ(rows(u("SELECT Syain, RowID, SikyuKbn, Santeihouhou, SikyuHouhou, FuriKin, KouzaSyumoku, KouzaNO, FuriMotoCD "
                     "FROM \"tSFuri.DB\" ORDER BY Syain, SikyuKbn, RowID")),
              QStringList({u("1|1|0|1|0|50000|0|1111111|1"), u("1|2|0|2|0|0|1|2222222|1"), u("2|1|0|1|1|30000|-1||1"),
                           u("2|2|0|2|0|0|0|1111111|1")}));
}

// Both accounts are switched on with amount 0, so each would take the remainder and the pay can't
// be split. The run has to stop and not pick one of them.
TEST_F(SideTables, TwoRemaindersStopTheRunNamingTheEmployee)
{
    TConvertContext ctx;
    ctx.kojinFurikomi = true;
    TOlderDatabase& db = open({transfers({person(1, true, true, false, "0", "0", "0")})});
    // Set up before the call, so that the message the conversion shows is recorded in it.
    MsgScript script;
    EXPECT_FALSE(funcFurikomiConv(db, target, ctx));
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_TRUE(script.shown()[0].text.startsWith(u("社員1 の給与の振込先は二つが残額になっています。")));
    // No row may stay behind for the employee, not even one for the first account.
    EXPECT_TRUE(rows(u("SELECT Syain FROM \"tSFuri.DB\"")).isEmpty());
}

TEST_F(SideTables, CompanyLevelTransfersAndDependants)
{
    TConvertContext ctx;
    // Only the salary is set to go by bank for the company as a whole. The personal flags are all
    // off in the row, so the result can come only from the context.
    ctx.kyuyoBank = true;
    TOlderDatabase& db = open({transfers({person(1, false, false, false, "0", "0", "0")})});
    ASSERT_TRUE(funcFurikomiConv(db, target, ctx));
    // Each kind of pay gets a single row with method 0, neither amount nor remainder: the salary
    // to the account of type 0, the bonus in cash with type -1.
    EXPECT_EQ(rows(u("SELECT RowID, SikyuKbn, Santeihouhou, SikyuHouhou, KouzaSyumoku FROM \"tSFuri.DB\" ORDER BY SikyuKbn")),
              QStringList({u("1|0|0|0|0"), u("1|1|0|1|-1")}));
    // Ends the reference db, and frees the file name for the second source below.
    older.reset();

    std::vector<JetColumn> cols = {{u("部門コード"), JetType::Text, 4}, {u("社員コード"), JetType::Text, 6}, {u("配偶者区分"), JetType::Int}};
    for (const char* c : {"夫あり", "未成年者", "乙欄", "その他障害者", "特別障害者", "老年者", "寡婦一般", "寡婦特別", "寡夫", "勤労学生",
                          "災害者", "外国人"})
        cols.push_back({u(c), JetType::Boolean});
    for (const char* c : {"一般扶養数", "特定扶養数", "老人扶養数", "老人同居親扶養数", "一般障害者数", "特別障害者数", "同居特別障害者数"})
        cols.push_back({u(c), JetType::Int});
    std::vector<JetValue> r = {jetText(u("01")), jetText(u("002")), jetInt(1)};
    // One value for each of the twelve flag columns; the counts that follow would land in the
    // wrong columns otherwise.
    for (int i = 0; i < 12; ++i)
        r.push_back(jetBool(false));
    // In column order: 3 general, 1 specific, 1 elderly, 1 elderly parent living together, 0
    // general disabled, 2 special disabled, 1 of them living together.
    for (int v : {3, 1, 1, 1, 0, 2, 1})
        r.push_back(jetInt(v));
    // The same row for employee 999, who isn't in the target. It must be passed over without
    // failing the run, so one row is expected below.
    std::vector<JetValue> unknown = r;
    unknown[1] = jetText(u("999"));
    TOlderDatabase& nencho = open({jetTable(u("年末調整個人テーブル"), cols, {r, unknown})});
    ASSERT_TRUE(funcFuyouConv(nencho, target));
    // The source count of general dependants includes the specific and the elderly ones, so 3 - 1
    // - 1 leaves 1. SumNinzu is the sum of the six columns before it: 1 + 1 + 1 + 1 + 2 + 1 = 7.
    EXPECT_EQ(rows(u("SELECT Syain, Ippan, Tokutei, Rojin, DokyoRosin, TokuSyogai, DoTokuSyogai, SumNinzu FROM \"tFuyouSet.DB\"")),
              QStringList({u("2|1|1|1|1|2|1|7")}));
    // Spouse first, then general, specific and elderly; the first row gets
    // the cohabiting special disability, the second the other special one.
    EXPECT_EQ(rows(u("SELECT GroupKbn, RowID, FuyoKbn, DokyoKbn, SyogaiKbn FROM \"tFamily.DB\" ORDER BY GroupKbn, RowID")),
              QStringList({u("0|1|0|0|1"), u("1|1|0|1|1"), u("1|2|2|0|2"), u("1|3|4|0|2")}));
}

}  // namespace
}  // namespace wd::migrator::test

namespace wd::migrator::test {
namespace {

TEST_F(SideTables, YearEndDetailsOfPaymentsWithPay)
{
    std::vector<JetColumn> cols = {{u("部門コード"), JetType::Text, 4}, {u("社員コード"), JetType::Text, 6}};
    // The sixteen payments lie side by side in one row, with suffixes 01 to 16. Each has four
    // columns, and the loop filling the row must push its values in the same order.
    for (int n = 1; n <= 16; ++n) {
        const QString nn = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        cols.push_back({u("総支給額") + nn, JetType::Money});
        cols.push_back({u("社保控除額") + nn, JetType::Money});
        cols.push_back({u("算出税額") + nn, JetType::Money});
        cols.push_back({u("扶養人数") + nn, JetType::Int});
    }
    std::vector<JetValue> r = {jetText(u("01")), jetText(u("001"))};
    for (int n = 1; n <= 16; ++n) {
        // Month 5 has tax but no pay; bonus round 1 (payment 13) is paid.
        const bool paid = n == 1 || n == 13;
        r.push_back(jetMoney(paid ? u("300000") : u("0")));
        // The insurance amount is there for all sixteen payments, so it can't be what decides
        // whether a row is written.
        r.push_back(jetMoney(u("45000")));
        // The condition groups as (n == 5 or paid), so payments 1, 5 and 13 have tax.
        r.push_back(jetMoney(n == 5 || paid ? u("7000") : u("0")));
        r.push_back(jetInt(2));
    }
    TOlderDatabase& db = open({jetTable(u("年末調整明細テーブル"), cols, {r})});
    ASSERT_TRUE(funcNenchoMeisaiConv(db, target));
    // Only pay makes a row: payment 5 is left out in spite of its tax. Payment 1 becomes kind 0,
    // round 1, and payment 13 becomes kind 1, round 1, as the twelve months come first.
    EXPECT_EQ(rows(u("SELECT Syain, SikyuKbn, SikyuKai, InputKbn, KazeiSikyu, SyahoKoujyo, FuyouSu, CalcZeigaku "
                     "FROM \"tNenchoMeisai.DB\" ORDER BY SikyuKbn, SikyuKai")),
              QStringList({u("1|0|1|1|300000|45000|2|7000"), u("1|1|1|1|300000|45000|2|7000")}));
}

}  // namespace
}  // namespace wd::migrator::test
