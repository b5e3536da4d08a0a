// The company row, its paying account, the pay calendar and the processing
// state converted into a target folder of the older data version.
#include "dataselect/versionup/fixtures/OlderFolder.h"
#include "foundation/core/MsgScript.h"
#include "migrator/CompanyConv.h"
#include "migrator/OlderDb.h"
#include "migrator/OrgConv.h"
#include "migrator/tests/OlderFixture.h"
#include "platform/core/datetime.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/testsupport/core/CompanyDrive.h"

#include <gtest/gtest.h>

namespace wd::migrator::test {
namespace {

// Each test writes a pair of small older databases, converts them into a newly built target folder
// and reads the result back with SQL. open() creates and opens the older side, the conversion
// functions write to target, and value() and date() fetch single fields from it. A TConvertContext
// takes settings into the conversion and brings findings out, so the company and calendar steps of
// one conversion share one. The bank step goes first where the paying account is looked at, and
// the company step goes before the calendar.
class CompanyConv : public ::testing::Test {
protected:
    void SetUp() override
    {
        versionup::fixtures::buildFolderAt(drive.dataFolder(), 11526);
        target = db::Database(QStringLiteral("Kelton"));
    }
    // Lets go of the older databases and the target while the folders still exist, so none of them
    // is held when scratch deletes its directory.
    void TearDown() override
    {
        kyuyo.reset();
        nencho.reset();
        target = db::Database();
    }

    // The fields of the older control row that tests vary. Designated initializers must keep this
    // order, and a field left out keeps its default: {.payDay = 10} still means year 2004 and
    // salary run 4.
    struct Control {
        QString yobi = QStringLiteral("1");
        int hasuu = 4;
        bool sixty = true;
        bool wareki = true;
        int year = 2004;
        int current = 4;
        int payDay = 25;
    };
    // Without rounds the bonus table has its columns but no row. The two file names are fixed, so
    // a test that calls this in a loop resets kyuyo and nencho at the end of each pass, before the
    // same paths are written again.
    void open(const Control& c, const std::vector<std::vector<JetValue>>& months,
              const std::vector<std::vector<JetValue>>& rounds = {})
    {
        // Columns and values are matched by position, 31 of each, so a column added in the middle
        // needs its value at the same place. Bank 0001 and branch 101 must also stay in the two
        // bank tables below, where the paying account's names and branch come from.
        const JetTable control = jetTable(
            QStringLiteral("コントロールマスター"),
            {{QStringLiteral("会社コード"), JetType::Long},     {QStringLiteral("会社名"), JetType::Text, 40},
             {QStringLiteral("会社名カナ"), JetType::Text, 40}, {QStringLiteral("〒"), JetType::Text, 8},
             {QStringLiteral("住所１"), JetType::Text, 40},     {QStringLiteral("住所２"), JetType::Text, 40},
             {QStringLiteral("電話番号"), JetType::Text, 15},   {QStringLiteral("事業主名"), JetType::Text, 30},
             {QStringLiteral("明細メモ"), JetType::Text, 60},   {QStringLiteral("財務フォルダ"), JetType::Text, 60},
             {QStringLiteral("和暦入出力"), JetType::Boolean},  {QStringLiteral("時間単位６０進"), JetType::Boolean},
             {QStringLiteral("厚生年金基金加入"), JetType::Boolean}, {QStringLiteral("個人別振込"), JetType::Boolean},
             {QStringLiteral("給与銀行振込"), JetType::Boolean}, {QStringLiteral("賞与銀行振込"), JetType::Boolean},
             {QStringLiteral("処理年"), JetType::Int},          {QStringLiteral("給与処理回"), JetType::Int},
             {QStringLiteral("賞与処理回"), JetType::Int},      {QStringLiteral("給与支給日"), JetType::Int},
             {QStringLiteral("端数調整単位"), JetType::Int},    {QStringLiteral("予備"), JetType::Text, 20},
             {QStringLiteral("就業日数１ヶ月"), JetType::Money}, {QStringLiteral("就業時間１日"), JetType::Money},
             {QStringLiteral("就業時間１ヶ月"), JetType::Money}, {QStringLiteral("口座名義漢字"), JetType::Text, 40},
             {QStringLiteral("口座名義カナ"), JetType::Text, 40}, {QStringLiteral("銀行コード"), JetType::Text, 4},
             {QStringLiteral("支店コード"), JetType::Text, 3},  {QStringLiteral("口座番号"), JetType::Text, 8},
             {QStringLiteral("口座種別普通"), JetType::Boolean}},
            {{jetInt(7), jetText(QStringLiteral("株式会社ホルドラ")), jetText(QStringLiteral("ﾎﾙﾄﾞﾗ")),
              jetText(QStringLiteral("100-0001")), jetText(QStringLiteral("東京都")), {}, {}, {}, {}, {},
              jetBool(c.wareki), jetBool(c.sixty), jetBool(true), jetBool(true), jetBool(true), jetBool(false),
              jetInt(c.year), jetInt(c.current), jetInt(1), jetInt(c.payDay), jetInt(c.hasuu), jetText(c.yobi),
              jetMoney(QStringLiteral("21")), jetMoney(QStringLiteral("8")), jetMoney(QStringLiteral("168")),
              jetText(QStringLiteral("カ）ホルドラ")), {}, jetText(QStringLiteral("0001")), jetText(QStringLiteral("101")),
              jetText(QStringLiteral("1234567")), jetBool(false)}});
        // Rows from months() have 0 as payslip year and month, so a pay date has to be made from
        // the processing month and the control row: month 1, year 2004 and pay day 10 give 10
        // January 2004.
        JetTable salary = jetTable(QStringLiteral("給与支給テーブル"),
                                   {{QStringLiteral("給与処理月"), JetType::Int}, {QStringLiteral("明細用支給年"), JetType::Int},
                                    {QStringLiteral("明細用支給月"), JetType::Int}, {QStringLiteral("明細確定"), JetType::Boolean}},
                                   months);
        JetTable bonus = jetTable(QStringLiteral("賞与支給テーブル"),
                                  {{QStringLiteral("賞与処理月"), JetType::Int}, {QStringLiteral("明細用支給月"), JetType::Int},
                                   {QStringLiteral("明細用支給日"), JetType::Int}, {QStringLiteral("明細用賞与名"), JetType::Text, 10},
                                   {QStringLiteral("明細確定"), JetType::Boolean}},
                                  rounds);
        JetTable banks = jetTable(QStringLiteral("銀行テーブル"),
                                  {{QStringLiteral("銀行コード"), JetType::Text, 4}, {QStringLiteral("銀行名漢字"), JetType::Text, 30},
                                   {QStringLiteral("銀行名カナ"), JetType::Text, 30}},
                                  {{jetText(QStringLiteral("0001")), jetText(QStringLiteral("第一銀行")), {}}});
        JetTable branches = jetTable(QStringLiteral("銀行支店テーブル"),
                                     {{QStringLiteral("銀行コード"), JetType::Text, 4}, {QStringLiteral("支店コード"), JetType::Text, 3},
                                      {QStringLiteral("支店名漢字"), JetType::Text, 30}, {QStringLiteral("支店名カナ"), JetType::Text, 30}},
                                     {{jetText(QStringLiteral("0001")), jetText(QStringLiteral("101")), jetText(QStringLiteral("本店")), {}}});
        const QString k = scratch.filePath(QStringLiteral("kyuyo.ovd")), n = scratch.filePath(QStringLiteral("nencho.ovd"));
        writeCheckedJet3(k, {control, salary, bonus, banks, branches});
        writeCheckedJet3(n, {jetTable(QStringLiteral("年末調整情報テーブル"), {{QStringLiteral("年調計上期"), JetType::Int}},
                                                  {{jetInt(12)}})});
        kyuyo = std::make_unique<TOlderDatabase>(k);
        nencho = std::make_unique<TOlderDatabase>(n);
    }
    // Reads the first row in no stated order, so it suits tables with a single row. The names are
    // quoted because the table names contain a dot. With no row the result is an invalid QVariant,
    // which toInt() turns into 0 and toBool() into false.
    QVariant value(const QString& table, const QString& field)
    {
        db::Query q(target, QStringLiteral("SELECT \"%1\" FROM \"%2\"").arg(field, table));
        q.open();
        return q.eof() ? QVariant() : q.field(0).value();
    }
    // Needs a row in mSimeSikyu.db: the empty result that value() checks for is left to the
    // caller, so use it after funcSimeConv.
    TDateTime date(const QString& field)
    {
        db::Query q(target, QStringLiteral("SELECT \"%1\" FROM \"mSimeSikyu.db\"").arg(field));
        q.open();
        return q.field(0).asDateTime();
    }
    // Twelve rows that run on from first and wrap after December. With first = 4, n = 0 gives 4, n
    // = 8 gives 12 and n = 9 gives (4 - 1 + 9) % 12 + 1 = 1.
    static std::vector<std::vector<JetValue>> months(int first, bool confirmed = true)
    {
        std::vector<std::vector<JetValue>> out;
        for (int n = 0; n < 12; ++n)
            out.push_back({jetInt((first - 1 + n) % 12 + 1), jetInt(0), jetInt(0), jetBool(confirmed)});
        return out;
    }

    // Members are destroyed from the last to the first, so the drive and the scratch folder
    // outlive the databases opened in them. Keep the databases below.
    wd::test::CompanyDrive drive;
    QTemporaryDir scratch;
    db::Database target;
    std::unique_ptr<TOlderDatabase> kyuyo, nencho;
};

TEST_F(CompanyConv, CompanyValuesByTheTable)
{
    struct Case {
        const char* yobi;
        int hasuu;
        bool sixty, wareki;
        int kihonKyuHasuu, hasuuWay, hasuuTani, timeTani, gengoKubun;
    };
    // Each row sets four inputs and lists the five fields expected from them. Unit 4 goes with
    // HasuuWay 1 and HasuuTani 2, while unit 1 leaves both at 0. The third row has a letter after
    // the digit in yobi, which the conversion has to accept.
    const Case cases[] = {
        {"1", 4, true, true, 2, 1, 2, 1, 0},
        {"2", 1, false, false, 0, 0, 0, 0, 1},
        {"3x", 3, true, false, 1, 1, 1, 1, 1},
    };
    // All passes convert into the same target, so a later pass must replace the company values of
    // the one before. The context is new each time, so hasuuAdjust cannot be left over from an
    // earlier case.
    for (const Case& c : cases) {
        TConvertContext ctx;
        ctx.industry = 2;
        open({.yobi = QString::fromLatin1(c.yobi), .hasuu = c.hasuu, .sixty = c.sixty, .wareki = c.wareki}, months(1));
        // The branches have to be there first, because the paying account refers to one of them by
        // its converted key.
        ASSERT_TRUE(funcBankConv(*kyuyo, target));
        ASSERT_TRUE(funcKaisyaConv(*kyuyo, target, ctx));
        EXPECT_EQ(value(QStringLiteral("mKaisya.DB"), QStringLiteral("KihonKyuHasuu")).toInt(), c.kihonKyuHasuu) << c.yobi;
        EXPECT_EQ(value(QStringLiteral("mKaisya.DB"), QStringLiteral("HasuuWay")).toInt(), c.hasuuWay) << c.yobi;
        EXPECT_EQ(value(QStringLiteral("mKaisya.DB"), QStringLiteral("HasuuTani")).toInt(), c.hasuuTani) << c.yobi;
        EXPECT_EQ(value(QStringLiteral("mKaisya.DB"), QStringLiteral("TimeTani")).toInt(), c.timeTani) << c.yobi;
        EXPECT_EQ(value(QStringLiteral("mKaisya.DB"), QStringLiteral("GengoKubun")).toInt(), c.gengoKubun) << c.yobi;
        // Units 4 and 3 ask for an adjustment; unit 1 is the case that does not.
        EXPECT_EQ(ctx.hasuuAdjust, c.hasuu != 1);
        kyuyo.reset();
        nencho.reset();
    }
    // Year and salary run joined into one number, 2004 * 100 + 4. The cases leave both at their
    // defaults, so one look after the last pass is enough.
    EXPECT_EQ(value(QStringLiteral("mKaisya.DB"), QStringLiteral("DonyuNen")).toInt(), 200404);
    EXPECT_EQ(value(QStringLiteral("mKaisya.DB"), QStringLiteral("KaisyaMei")).toString(), QStringLiteral("株式会社ホルドラ"));
    EXPECT_TRUE(value(QStringLiteral("mKaisya.DB"), QStringLiteral("KensetuUse")).toBool());
    EXPECT_FALSE(value(QStringLiteral("mKaisya.DB"), QStringLiteral("IppanUse")).toBool());
    EXPECT_EQ(funcYearMonth(2004, 4), 200404);
}

TEST_F(CompanyConv, PayingAccountUnderItsBranch)
{
    TConvertContext ctx;
    open({}, months(1));
    ASSERT_TRUE(funcBankConv(*kyuyo, target));
    ASSERT_TRUE(funcKaisyaConv(*kyuyo, target, ctx));
    EXPECT_TRUE(ctx.payingBank);
    EXPECT_TRUE(ctx.kojinFurikomi);
    EXPECT_EQ(ctx.companyName, QStringLiteral("株式会社ホルドラ"));
    // The join gives a row only when KikanNo holds the SearchKey of a converted branch. An account
    // tied to no branch gives an empty result and stops at the ASSERT, before a field is read.
    db::Query q(target, QStringLiteral("SELECT F.KouzaCode, F.YokinKind, S.SitenCode FROM \"tFuriGinkou.DB\" F "
                                       "JOIN \"mKinyuuSiten.DB\" S ON S.SearchKey = F.KikanNo"));
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field(0).asString(), QStringLiteral("1234567"));
    EXPECT_EQ(q.field(1).asInteger(), 1);
    EXPECT_EQ(q.field(2).asString(), QStringLiteral("101"));
}

TEST_F(CompanyConv, CalendarClosingDatesAndProcessingState)
{
    struct Case {
        int simebi, payDay;
        TDateTime firstPay, firstClosing;
    };
    // In these rows a closing day above the pay day falls in the month before (25 over 10, 99 over
    // 25), and one below it stays in the pay month (20 under 31).
    const Case cases[] = {
        // Closing the 25th, pay the 10th: the closing date lies in the month
        // before, December of the year before for January.
        {25, 10, encodeDate(2004, 1, 10), encodeDate(2003, 12, 25)},
        // Month-end closing, pay the 25th: the previous month's last day.
        {99, 25, encodeDate(2004, 1, 25), encodeDate(2003, 12, 31)},
        // Closing the 20th, paid at month end: the same month.
        {20, 31, encodeDate(2004, 1, 31), encodeDate(2004, 1, 20)},
    };
    for (const Case& c : cases) {
        TConvertContext ctx;
        // The closing day reaches the conversion through the context; the older control row
        // written by open() has only the pay day.
        ctx.simebi = c.simebi;
        // The first round has processing month 7, payslip month 0 and day 10, so its date must
        // take the month from the processing month: 10 July. The second round has month 0 and must
        // not be counted, which leaves SyoyoKaisuu at 1.
        open({.payDay = c.payDay}, months(1), {{jetInt(7), jetInt(0), jetInt(10), jetText(QStringLiteral("夏季")), jetBool(true)},
                                               {jetInt(0), {}, {}, {}, jetBool(false)}});
        ASSERT_TRUE(funcKaisyaConv(*kyuyo, target, ctx));
        ASSERT_TRUE(funcSimeConv(*kyuyo, *nencho, target, ctx));
        EXPECT_EQ(date(QStringLiteral("KyuyoSikyu01")), c.firstPay) << c.simebi;
        EXPECT_EQ(date(QStringLiteral("KyuyoSimebi01")), c.firstClosing) << c.simebi;
        EXPECT_EQ(value(QStringLiteral("mSimeSikyu.db"), QStringLiteral("KyuyoKaisiMM")).toInt(), 4);
        EXPECT_EQ(value(QStringLiteral("mSimeSikyu.db"), QStringLiteral("SyoyoKaisuu")).toInt(), 1);
        EXPECT_EQ(date(QStringLiteral("SyoyoSikyu01")), encodeDate(2004, 7, 10));
        EXPECT_EQ(value(QStringLiteral("mSimeSikyu.db"), QStringLiteral("NenchoSyori")).toInt(), 12);
        EXPECT_TRUE(value(QStringLiteral("tKakutei.db"), QStringLiteral("KyuyoKakutei1")).toBool());
        EXPECT_FALSE(value(QStringLiteral("tKakutei.db"), QStringLiteral("KyuyoStart1")).toBool());
        EXPECT_EQ(ctx.kyuyoSyoriMM, 0);
        EXPECT_TRUE(funcSikyubiCheck(target));
        kyuyo.reset();
        nencho.reset();
    }
}

// With yearStart the context's syoriNen 2005 takes the place of the control row's 2004 and the
// salary run starts at 1 instead of 4, hence 200501. The older months are confirmed, yet the first
// month must not be confirmed in the target.
TEST_F(CompanyConv, YearStartAndPayDatesRunningBackwards)
{
    TConvertContext ctx;
    ctx.yearStart = true;
    ctx.syoriNen = 2005;
    auto m = months(1);
    // The pay months now run 1, 2, 3, 4, 5, 2, 7, so the sixth is paid before the fifth.
    // funcSimeConv still succeeds with this; it is funcSikyubiCheck that refuses it and names
    // month 6.
    m[5] = {jetInt(2), jetInt(0), jetInt(0), jetBool(true)};  // the sixth month pays in February
    open({}, m);
    ASSERT_TRUE(funcKaisyaConv(*kyuyo, target, ctx));
    ASSERT_TRUE(funcSimeConv(*kyuyo, *nencho, target, ctx));
    EXPECT_EQ(value(QStringLiteral("mKaisya.DB"), QStringLiteral("DonyuNen")).toInt(), 200501);
    EXPECT_FALSE(value(QStringLiteral("tKakutei.db"), QStringLiteral("KyuyoKakutei1")).toBool());
    EXPECT_EQ(value(QStringLiteral("mSimeSikyu.db"), QStringLiteral("KyuyoKaisiMM")).toInt(), 1);
    // Has to exist before the check runs, so that the message is recorded and can be compared.
    MsgScript script;
    EXPECT_FALSE(funcSikyubiCheck(target));
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].lines(),
              QStringList({QStringLiteral("6月度の給与支給日の設定が正当ではありません。"),
                           QStringLiteral("『Tarnavel』 で修正後、データ変換を行って下さい。")}));
}

}  // namespace
}  // namespace wd::migrator::test
