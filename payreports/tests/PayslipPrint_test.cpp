// What the payslip print decides and fills, on a company made by the
// set-up: the payments offered, the rows of the chosen employees, the
// print rule of every slot, the memo lines, the year's sums, and which
// payslips the print recalculates and writes back.
#include "payreports/tests/PayslipFixture.h"

#include "engine/dmMeisai.h"
#include "platform/db/Query.h"

#include <map>

namespace wd::payreports::test {
namespace {

// Base of the print tests and of the two fixtures further down, which add rows of their own. Tests
// that look at nothing but texts go through print(); those that need KakkoFlg, funcRuikeiGet or
// several employees of one print keep a TPayslipPrintData themselves.
class PayslipData : public PayslipCompany {
protected:
    // The texts of one employee's payslip of a print.
    TPayslipTexts texts(TPayslipPrintData& data, int syain)
    {
        // funcBandTexts fills the texts from the row qryMeisaisyo stands on, so the cursor has to
        // be moved first. EXPECT is used because gtest's ASSERT macros cannot stand in a function
        // that returns a value.
        EXPECT_TRUE(data.qryMeisaisyo.locate(QStringLiteral("SearchKey1"), {syain}));
        return data.funcBandTexts();
    }

    TPayslipTexts print(const TPrnState& s, int syain)
    {
        // The print object lives for this call only, so each call opens the tables' present state
        // anew. For the open month that opening also writes to the payslip, which the OpenMonth
        // tests rely on.
        TPayslipPrintData data(s);
        data.open(QString::number(syain), 0);
        return texts(data, syain);
    }
};

// Salary entries run from KyuyoKaisiMM to KyuyoSyoriMM, bonus entries from 1 to SyoyoSyoriKai, and
// the last one is preselected. With months 4 to 7 there are four entries and index 3 is chosen.
TEST_F(PayslipData, PaymentsOfTheDialog)
{
    KaisyaDef.KyuyoKaisiMM = 4;
    KaisyaDef.KyuyoSyoriMM = 7;
    KaisyaDef.SyoyoSyoriKai = 2;
    TPaymentList salary = funcPaymentList(0);
    EXPECT_EQ(salary.caption, QStringLiteral("月選択"));
    EXPECT_EQ(salary.entries, QStringList({" 4月", " 5月", " 6月", " 7月"}));
    EXPECT_EQ(salary.selected, 3);
    EXPECT_EQ(salary.kakuteiField, QStringLiteral("KyuyoKakutei"));
    // The entry's text, not its index, carries the payment: index 3 reads " 7月" and gives 7. The
    // leading blank must not disturb the conversion.
    EXPECT_EQ(funcPaymentOfEntry(salary.entries.at(3)), 7);

    const TPaymentList bonus = funcPaymentList(1);
    EXPECT_EQ(bonus.caption, QStringLiteral("回数"));
    EXPECT_EQ(bonus.entries, QStringList({" 1回", " 2回"}));
    EXPECT_EQ(bonus.selected, 1);
    EXPECT_EQ(bonus.syoriKai, 2);
    EXPECT_EQ(funcPaymentOfEntry(bonus.entries.at(0)), 1);

    // A first month after the month in process (10 against 7) leaves no entry, and the selection
    // has to be -1 rather than an index into an empty list.
    KaisyaDef.KyuyoKaisiMM = 10;
    salary = funcPaymentList(0);
    EXPECT_TRUE(salary.entries.isEmpty());
    EXPECT_EQ(salary.selected, -1);
}

// KyuyoTaisyoMM moves the month named in the title against the month of payment: 0 names the month
// before, 1 the same, 2 the next. It wraps at the year's ends, so payment 1 gives 12月 and payment
// 12 gives 1月. The pay date stays with the payment, and a bonus shows its round's name instead of
// a month.
TEST_F(PayslipData, HeaderTexts)
{
    // Round 1 needs a date of its own because the calendar's 25th applies to salaries; the last
    // case expects this 10 July.
    setBonusRounds({encodeDate(2024, 7, 10)});
    struct Case {
        int taisyo, kind, kai;
        const char* period;
        bool shifted;
        const char* payDate;
    } cases[] = {
        {0, 0, 1, "12月分給与", false, "2024年 1月 25日 支給"},
        {0, 0, 6, "5月分給与", true, "2024年 6月 25日 支給"},
        {1, 0, 6, "6月分給与", false, "2024年 6月 25日 支給"},
        {2, 0, 12, "1月分給与", false, "2024年 12月 25日 支給"},
        {1, 1, 1, "夏季賞与", false, "2024年 7月 10日 支給"},
    };
    for (const Case& c : cases) {
        // The header reads the setting when it is called, so it has to be set before each call.
        // The shift flag is expected in the June case with setting 0 only, not in the two cases
        // that cross the year's end.
        KaisyaDef.KyuyoTaisyoMM = c.taisyo;
        const TPayslipHeader h = funcPayslipHeader(c.kind, c.kai, QStringLiteral("test"));
        EXPECT_EQ(h.title, c.kind == 0 ? QStringLiteral("給与明細書") : QStringLiteral("賞与明細書"));
        EXPECT_EQ(h.period, QString::fromUtf8(c.period)) << c.kai;
        EXPECT_EQ(h.periodShifted, c.shifted) << c.kai;
        EXPECT_EQ(h.payDate, QString::fromUtf8(c.payDate)) << c.kai;
        EXPECT_EQ(h.company, QStringLiteral("株式会社テスト"));
    }
}

// Employees 1 and 3 qualify. Employee 4 has a payslip but no existing department, and employee 2
// has a department but no salary payslip for June, so both must drop out even when chosen.
TEST_F(PayslipData, OnlyChosenEmployeesWithAPayslipAndADepartmentInTheChosenOrder)
{
    addEmployee({.key = 3, .kyuyoMeisai = 2, .code = QStringLiteral("0003")});
    addEmployee({.key = 4, .code = QStringLiteral("0004")});
    // Department code "00" sorts before the fixture's "01", and employee 3's KyuyoMeisai of 2
    // before the 3 given to employee 1 below. Both therefore put employee 3 first in sorts 1 and
    // 2, while sort 0 keeps 1 before 3.
    setFields(QStringLiteral("mBumon.DB"), QStringLiteral("SearchKey"), 2, {{"BumonCD1", "00"}});
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 3, {{"Bumon", 2}});
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 4, {{"Bumon", 9}});  // no such department
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 1, {{"KyuyoMeisai", 3}});
    for (int key : {1, 3, 4})
        payslip(key, 0, 6, {});
    payslip(2, 0, 5, {});  // another month only
    payslip(2, 1, 1, {});  // a bonus only

    // Collects the keys in the order the print would go through them, so that one comparison
    // checks both the selection and the sorting.
    const auto keysOf = [this](int sort, const QString& chosen) {
        TPayslipPrintData data(state(0, 6));
        data.open(chosen, sort);
        QList<int> keys;
        for (; !data.qryMeisaisyo.eof(); data.qryMeisaisyo.next())
            keys << data.qryMeisaisyo.field(QStringLiteral("SearchKey1")).asInteger();
        return keys;
    };
    EXPECT_EQ(keysOf(0, QStringLiteral("1,2,3,4")), QList<int>({1, 3}));
    EXPECT_EQ(keysOf(1, QStringLiteral("1,2,3,4")), QList<int>({3, 1}));
    EXPECT_EQ(keysOf(2, QStringLiteral("1,2,3,4")), QList<int>({3, 1}));
    EXPECT_EQ(keysOf(0, QStringLiteral("2")), QList<int>());
    // A key list is bound, never taken as SQL.
    EXPECT_EQ(keysOf(0, QStringLiteral("1,3) OR (1=1")), QList<int>({1}));
}

// The print rule of an item for a value of 0 and another value.
TEST_F(PayslipData, EachSlotFollowsItsItemsPrintRule)
{
    // Expected output by rule: 0 prints name and value even at 0; 1 keeps the name but blanks a
    // value of 0; 2 blanks both at 0; 3 prints nothing whatever the value; 5 is tried at 0 only
    // and prints like 0. Amounts are grouped by thousands, days have two decimals.
    struct Case {
        int prnKubun;
        bool nonZero;
        bool name;
        const char* amount;
        const char* days;
    } cases[] = {
        {0, false, true, "0", "0.00"},  {0, true, true, "1,234,567", "21.50"}, {1, false, true, "", ""},
        {1, true, true, "1,234,567", "21.50"}, {2, false, false, "", ""}, {2, true, true, "1,234,567", "21.50"},
        {3, false, false, "", ""},      {3, true, false, "", ""},               {5, false, true, "0", "0.00"},
    };
    // Attendance items 1, 3, 4, 6, 5 and payment items 14, 17, 18, 19, 20
    // take the print rules 0, 1, 2, 3 and 5; a tenth slot holds a key no
    // item has.
    const std::map<int, std::pair<int, int>> items = {{0, {1, 14}}, {1, {3, 17}}, {2, {4, 18}}, {3, {6, 19}},
                                                      {5, {5, 20}}};
    // One attendance and one payment item share each rule, so a single table of cases can check
    // both bands.
    for (const auto& [rule, keys] : items) {
        setItem(keys.first, rule);
        setItem(keys.second, rule);
    }
    QVariantMap row;
    int n = 0;
    for (const Case& c : cases) {
        ++n;
        // Case n fills slot n of both bands. Cases with the same rule repeat the same item in two
        // slots, so the second case prints item 14 again, this time with 1,234,567: the value is
        // judged by slot, not by item.
        row.insert(QStringLiteral("KintaiKey%1").arg(n), items.at(c.prnKubun).first);
        row.insert(QStringLiteral("KintaiJikan%1").arg(n), c.nonZero ? 21.5 : 0.0);
        row.insert(QStringLiteral("SikyuKey%1").arg(n), items.at(c.prnKubun).second);
        row.insert(QStringLiteral("SikyuKin%1").arg(n), c.nonZero ? 1234567 : 0);
    }
    row.insert(QStringLiteral("KintaiKey10"), 999);
    row.insert(QStringLiteral("KintaiJikan10"), 5);
    row.insert(QStringLiteral("SikyuKey10"), 999);
    row.insert(QStringLiteral("SikyuKin10"), 5);
    // May lies before the month in process, so the print reads these hand-made slots as stored.
    // June would be calculated again.
    payslip(1, 0, 5, row);

    const TPayslipTexts t = print(state(0, 5), 1);
    n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rule " << c.prnKubun << (c.nonZero ? " not 0" : " 0"));
        // Column names count slots from 1, the text arrays from 0: KintaiKey3 is checked at index
        // 2.
        const std::size_t i = std::size_t(n++);
        EXPECT_EQ(!t.SikyuMei[i].isEmpty(), c.name);
        EXPECT_EQ(t.SikyuKin[i], QString::fromUtf8(c.amount));
        EXPECT_EQ(!t.KintaiMei[i].isEmpty(), c.name);
        EXPECT_EQ(t.KintaiJikan[i], QString::fromUtf8(c.days));
    }
    EXPECT_EQ(t.SikyuMei[0], QStringLiteral("基本給"));
    EXPECT_EQ(t.KintaiMei[2], QStringLiteral("欠勤日数"));
    // Index 9 is the slot with key 999. Its value of 5 must not appear, since there is no item to
    // give it a name or a rule.
    EXPECT_EQ(t.KintaiMei[9], QString());
    EXPECT_EQ(t.KintaiJikan[9], QString());
    EXPECT_EQ(t.SikyuKin[9], QString());
    EXPECT_EQ(t.SikyuMei[10], QString());  // key 0
}

TEST_F(PayslipData, LinkedDeductionsInParenthesesWhenTheHealthInsuranceItemIsOnThePayslip)
{
    // The company's set-up gives print rule 0 to the items it lists, and the linked deduction is
    // not among them.
    setItem(kOwnShare, 0);
    payslip(1, 0, 6,
            {{"KoujoKey1", kHealth}, {"KoujoKin1", 10000}, {"KoujoKey2", kOwnShare}, {"KoujoKin2", 12345},
             {"KoujoKey3", kTax}, {"KoujoKin3", 5000}, {"GokeiKey1", kNet}, {"GokeiKin1", 0}, {"GokeiKey2", 999}});
    payslip(2, 0, 6, {{"KoujoKey1", kPension}, {"KoujoKin1", 10000}, {"KoujoKey2", kOwnShare}, {"KoujoKin2", 12345}});
    // June is the month in process; unless finalised it would be calculated again and these
    // amounts would not be the ones printed.
    setKakutei({{"KyuyoKakutei6", true}});  // read as stored

    TPayslipPrintData data(state(0, 6));
    data.open(QStringLiteral("1,2"), 0);
    TPayslipTexts t = texts(data, 1);
    EXPECT_TRUE(data.KakkoFlg);
    EXPECT_EQ(t.KoujoKin[0], QStringLiteral("10,000"));
    // The parentheses go to the linked deduction alone; health insurance and tax on the same
    // payslip stay plain.
    EXPECT_EQ(t.KoujoKin[1], QStringLiteral("(12,345)"));
    EXPECT_EQ(t.KoujoMei[1], QStringLiteral("基本保険料"));
    EXPECT_EQ(t.KoujoKin[2], QStringLiteral("5,000"));
    // Totals ignore the print rule: shown also at 0; a key without item not.
    EXPECT_EQ(t.GokeiMei[0], QStringLiteral("差引計"));
    EXPECT_EQ(t.GokeiKin[0], QStringLiteral("0"));
    EXPECT_EQ(t.GokeiMei[1], QString());
    EXPECT_EQ(t.GokeiKin[1], QString());

    // Both employees come from the same open print, so the flag has to be worked out per payslip:
    // left over from employee 1, it would put 12,345 in parentheses here too.
    t = texts(data, 2);
    EXPECT_FALSE(data.KakkoFlg);
    EXPECT_EQ(t.KoujoKin[1], QStringLiteral("12,345"));
}

TEST_F(PayslipData, HeaderAndMemoLines)
{
    const QVariantMap rangai = {{"KoujoKey1", kHealth}, {"RangaiMei1", "介護保険"}, {"RangaiKin1", 1234},
                                {"RangaiMei2", "健康保険"}, {"RangaiKin2", 23456}, {"RangaiMei3", "厚生年金"},
                                {"RangaiKin3", 34567}, {"Memo", "個人メモ上"}, {"MemoKojin", "個人メモ下"}};
    payslip(1, 0, 5, rangai);
    // The line's order is not the slots' order: care insurance, stored in slot 1, comes last. A
    // full-width blank follows each of the first two parts, which is why the line without care
    // insurance below ends in one.
    const QString full = QStringLiteral("健康保険：23,456　厚生年金：34,567　介護保険：1,234");

    TPayslipTexts t = print(state(0, 5, GedanMemo, QStringLiteral("全員へ")), 1);
    EXPECT_EQ(t.SyainCD, QStringLiteral("0001"));
    EXPECT_EQ(t.SyainNM, QStringLiteral("社員1  様"));
    EXPECT_EQ(t.Atena, QStringLiteral("0001 社員1  様"));
    EXPECT_EQ(t.BumonNM, (std::array<QString, 4>{"本社", "営業部", "第一課", "東京係"}));
    EXPECT_EQ(t.Memo, QStringLiteral("全員へ"));
    EXPECT_EQ(t.MemoKojin, QStringLiteral("個人メモ下"));
    // A blank upper memo leaves each payslip's own.
    EXPECT_EQ(print(state(0, 5, GedanMemo, QStringLiteral("　 ")), 1).Memo, QStringLiteral("個人メモ上"));

    // For an employee on leave (SyugyoKbn 3) the health item's KyuKoujoObj decides whether the
    // line appears; for 0 it is not needed, and for 6 the line stays empty even with it set.
    struct Case {
        int syugyoKbn;
        bool kyuKoujoObj, kaigo, health;
        QString line;
    } cases[] = {
        {0, false, true, true, full},
        {0, false, false, true, QStringLiteral("健康保険：23,456　厚生年金：34,567　")},
        {0, false, true, false, QString()},          // not in health insurance
        {3, false, true, true, QString()},           // on leave, premiums not charged in leave
        {3, true, true, true, full},                 // on leave, charged
        {6, true, true, true, QString()},
    };
    for (const Case& c : cases) {
        setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 1,
                  {{"SyugyoKbn", c.syugyoKbn}, {"KaigoFlg", c.kaigo}, {"KenkoFlg", c.health}});
        setItem(kHealth, 0, c.kyuKoujoObj);
        EXPECT_EQ(print(state(0, 5, GedanHoken), 1).MemoKojin, c.line) << c.syugyoKbn << c.kaigo << c.health;
    }
    // Without the health insurance item among the deductions, nothing.
    payslip(1, 0, 5, {{"KoujoKey1", kPension}});
    EXPECT_EQ(print(state(0, 5, GedanHoken), 1).MemoKojin, QString());
}

// The year's sums of an employee adjusted with the last salary, by the
// year's pay-date order: bonus round 1 is paid on 10 March, round 2 on 10
// July.
class Ruikei : public PayslipData {
protected:
    // The sums come from the year-end rows, but an employee is printed only if he has a payslip
    // for the payment. Hence the empty payslips for months 3 and 12; a test of another payment has
    // to add its own.
    void SetUp() override
    {
        PayslipData::SetUp();
        setBonusRounds({encodeDate(2024, 3, 10), encodeDate(2024, 7, 10)});
        setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 1, {{"NenchoSyori", 0}});
        // Salary month m: taxable m * 100,000, insurance m * 10,000, tax
        // m * 1,000; the bonuses 300,000 / 30,000 / 9,000 each.
        for (int m = 1; m <= 12; ++m)
            yearEndRow(0, m, 0, m * 100000, m * 10000, m * 1000);
        for (int r = 1; r <= 2; ++r)
            yearEndRow(1, r, 0, 300000, 30000, 9000);
        for (int m : {3, 12})
            payslip(1, 0, m, {});
    }
    // Adds one year-end row for employee 1. kbn is 0 for a salary and 1 for a bonus; input 1 marks
    // a hand entry, which may stand beside the calculated row of the same payment.
    void yearEndRow(int kbn, int kai, int input, int kazei, int syaho, int zei)
    {
        db::Table t(company(), QStringLiteral("tNenchoMeisai.DB"));
        t.append();
        for (const auto& [f, v] : std::initializer_list<std::pair<const char*, int>>{
                 {"Syain", 1}, {"SikyuKbn", kbn}, {"SikyuKai", kai}, {"InputKbn", input},
                 {"KazeiSikyu", kazei}, {"SyahoKoujyo", syaho}, {"CalcZeigaku", zei}})
            t.field(QLatin1String(f)).setValue(v);
        t.post();
    }
};

TEST_F(Ruikei, MarchCountsJanuaryToMarchAndTheBonusPaidBeforeAHandEntryReplacingItsRow)
{
    // Month 2 now has two rows. Counting both would give 1,150,000 taxable instead of 950,000.
    // Insurance is 10,000 + 25,000 + 30,000 + 30,000 = 95,000, and tax is 1,000 + 2,500 + 3,000 +
    // 9,000 = 15,500; round 2, paid in July, is not yet in.
    yearEndRow(0, 2, 1, 250000, 25000, 2500);
    const TPayslipTexts t = print(state(0, 3, GedanRuikei), 1);
    // 100,000 + 250,000 (by hand) + 300,000 + round 1's 300,000.
    EXPECT_EQ(t.MemoKojin, QStringLiteral("課税支給累計：950,000　社会保険料累計：95,000　源泉税額累計：15,500"));
}

TEST_F(Ruikei, DecemberAddsThePreviousEmployerOnceAndTakesTheYearEndDifferenceForItsTax)
{
    // ZenSyunyu goes into the taxable sum, ZenSyaho into insurance and ZenSyotoku into tax, each
    // once for the whole year.
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 1,
              {{"ZensyokuFlg", true}, {"ZenSyunyu", 500000}, {"ZenSyaho", 70000}, {"ZenSyotoku", 20000}});
    setFields(QStringLiteral("tNenchoData.DB"), QStringLiteral("Syain"), 1,
              {{"KabusokuKin", -15000}, {"CalcFlg", true}});
    // December's payslip settled the difference in place of its tax.
    company().execSQL(QStringLiteral("UPDATE tNenchoMeisai SET CalcZeigaku = -15000 WHERE SikyuKbn = 0 AND SikyuKai = 12"));
    TPayslipPrintData data(state(0, 12, GedanRuikei));
    data.open(QStringLiteral("1"), 0);
    const TRuikei sum = data.funcRuikeiGet();
    // Months 1-12 sum to 7,800,000 / 780,000 / 78,000; December's 12,000
    // of tax gives way to the difference.
    EXPECT_EQ(sum.Kazei, Currency::fromYen(7800000 + 600000 + 500000));
    EXPECT_EQ(sum.Syaho, Currency::fromYen(780000 + 60000 + 70000));
    // 78,000 less December's own 12,000 makes 66,000; with the bonuses' 18,000, the previous
    // employer's 20,000 and the difference of -15,000 the sum is 89,000.
    EXPECT_EQ(sum.Zei, Currency::fromYen(78000 - 12000 + 18000 + 20000 - 15000));

    // The host's December payslip refunded 10,000 only: what was withheld
    // counts, not what the adjustment came to.
    company().execSQL(QStringLiteral("UPDATE tNenchoMeisai SET CalcZeigaku = -10000 WHERE SikyuKbn = 0 AND SikyuKai = 12"));
    TPayslipPrintData host(state(0, 12, GedanRuikei));
    host.open(QStringLiteral("1"), 0);
    // KabusokuKin still says -15,000 while the row says -10,000. The expected 94,000 comes out
    // only if the row is used.
    EXPECT_EQ(host.funcRuikeiGet().Zei, Currency::fromYen(78000 - 12000 + 18000 + 20000 - 10000));

    // Not adjusted: December withheld its own tax, which counts.
    company().execSQL(QStringLiteral("UPDATE tNenchoMeisai SET CalcZeigaku = 12000 WHERE SikyuKbn = 0 AND SikyuKai = 12"));
    setFields(QStringLiteral("tNenchoData.DB"), QStringLiteral("Syain"), 1, {{"KabusokuKin", 0}, {"CalcFlg", false}});
    TPayslipPrintData notAdjusted(state(0, 12, GedanRuikei));
    notAdjusted.open(QStringLiteral("1"), 0);
    EXPECT_EQ(notAdjusted.funcRuikeiGet().Zei, Currency::fromYen(78000 + 18000 + 20000));

    // Adjusted separately: December is a payment like any other.
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 1, {{"NenchoSyori", 5}});
    TPayslipPrintData alone(state(0, 12, GedanRuikei));
    alone.open(QStringLiteral("1"), 0);
    // With NenchoSyori 5 the previous employer's 20,000 is left out too, although ZensyokuFlg is
    // still set: 96,000 instead of 116,000.
    EXPECT_EQ(alone.funcRuikeiGet().Zei, Currency::fromYen(78000 + 18000));
}

TEST_F(Ruikei, AdjustedWithABonusTheLastRoundCarriesThePreviousEmployerAndTheDifference)
{
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 1,
              {{"NenchoSyori", 1}, {"ZensyokuFlg", true}, {"ZenSyunyu", 500000}, {"ZenSyaho", 70000},
               {"ZenSyotoku", 20000}});
    setFields(QStringLiteral("tNenchoData.DB"), QStringLiteral("Syain"), 1,
              {{"KabusokuKin", -15000}, {"CalcFlg", true}});
    // Round 2's payslip settled the difference in place of its tax.
    company().execSQL(QStringLiteral("UPDATE tNenchoMeisai SET CalcZeigaku = -15000 WHERE SikyuKbn = 1 AND SikyuKai = 2"));
    // The bonus print needs a bonus payslip of round 2; the fixture lays down salary payslips
    // only.
    payslip(1, 1, 2, {});
    TPayslipPrintData data(state(1, 2, GedanRuikei));
    data.open(QStringLiteral("1"), 0);
    const TRuikei sum = data.funcRuikeiGet();
    // Round 2 (10 July, the company's last) comes after June's salary:
    // months 1-6 and both rounds, round 2's tax given way to the difference.
    EXPECT_EQ(sum.Kazei, Currency::fromYen(2100000 + 600000 + 500000));
    EXPECT_EQ(sum.Syaho, Currency::fromYen(210000 + 60000 + 70000));
    // Months 1 to 6 give 21,000 and round 1 gives 9,000; with -15,000 for round 2 and 20,000 from
    // the previous employer the tax is 35,000. July's salary is paid on the 25th, after the round,
    // and stays out.
    EXPECT_EQ(sum.Zei, Currency::fromYen(21000 + 9000 - 15000 + 20000));
}

// The choice is kept as text in Set14. Only "1" and "2" select another lower memo; an unknown or
// empty value must fall back to the plain memo.
TEST_F(PayslipData, LowerMemoChoiceIsKept)
{
    EXPECT_EQ(funcMemoGedanRead(), GedanMemo);  // the set-up's "0"
    for (const auto& [stored, read] : std::initializer_list<std::pair<const char*, int>>{
             {"1", GedanRuikei}, {"2", GedanHoken}, {"3", GedanMemo}, {"", GedanMemo}, {"x", GedanMemo}}) {
        setFields(QStringLiteral("tTaihiKbn.DB"), QStringLiteral("SearchKey"), 1, {{"Set14", stored}});
        EXPECT_EQ(funcMemoGedanRead(), read) << stored;
    }
    procMemoGedanWrite(GedanHoken);
    // Reads the column itself, so that the writer is held to the same digits the reader was tested
    // with above.
    EXPECT_EQ(value(QStringLiteral("SELECT Set14 FROM tTaihiKbn")).toString(), QStringLiteral("2"));
}

// The open month: every printed payslip is calculated again and written
// back with the memo typed for the print. The calculation shows it by the
// remaining paid-leave days it takes from the leave balance.
class OpenMonth : public PayslipData {
protected:
    // The order matters: June is calculated while the leave balance is still without the 12.5
    // days, and the balance is raised afterwards. The stored payslip thus holds 0, and 12.5 can
    // only come from a new calculation.
    void SetUp() override
    {
        PayslipData::SetUp();
        // A failed ASSERT inside calculateJune leaves only that function; the wrapper stops the
        // set-up as well.
        ASSERT_NO_FATAL_FAILURE(calculateJune());
        // The slot of the leave item depends on the layout, so it is looked up in the payslip just
        // written. 0 stands for not found, since slots count from 1.
        for (int s = 1; s <= kKintaiSlots && !leaveSlot; ++s)
            if (stored(QStringLiteral("KintaiKey%1").arg(s)).toInt() == kLeaveLeft)
                leaveSlot = s;
        ASSERT_GT(leaveSlot, 0);
        setFields(QStringLiteral("tMeisai.DB"), QStringLiteral("SearchKey"), stored(QStringLiteral("SearchKey")),
                  {{"Memo", "五月の連絡"}});
        setFields(QStringLiteral("tYukyu.DB"), QStringLiteral("Syain"), 1, {{"YukyuZan", 12.5}});
    }
    // Reads a column of employee 1's June payslip straight from the table, so a test can tell what
    // was stored from what was merely printed.
    QVariant stored(const QString& field)
    {
        return value(QStringLiteral("SELECT %1 FROM tMeisai WHERE SyainKey = 1 AND ShikyuKai = 6").arg(field));
    }
    static constexpr int kLeaveLeft = 5;  // 有休残日
    int leaveSlot = 0;
};

TEST_F(OpenMonth, EachPrintRecalculatesAndStoresItsMemo)
{
    const QString leave = QStringLiteral("KintaiJikan%1").arg(leaveSlot);
    // Checks the starting point: if 12.5 were already stored, the test would prove nothing about
    // the recalculation.
    ASSERT_EQ(stored(leave).toDouble(), 0);
    const QStringList before = tableContents();
    TPayslipTexts t = print(state(0, 6, GedanMemo, QStringLiteral("六月の連絡")), 1);
    // Only the printed payslip and its input row were written.
    const QString key = stored(QStringLiteral("SearchKey")).toString();
    const QStringList after = tableContents();
    for (const QStringList& side : {before, after}) {
        for (const QString& line : side) {
            // Lines found in both snapshots are unchanged rows. A changed row shows up twice, with
            // its old text in before and its new text in after, so going through both sides also
            // catches rows added or removed.
            if (before.contains(line) && after.contains(line))
                continue;
            // The bar after the key keeps key 10 from passing as key 1.
            EXPECT_TRUE(line.startsWith(QStringLiteral("tMeisai|%1|").arg(key))
                        || line.startsWith(QStringLiteral("tMeisaiInput|%1|").arg(key)))
                << line.toStdString();
        }
    }
    EXPECT_EQ(t.KintaiJikan[std::size_t(leaveSlot - 1)], QStringLiteral("12.50"));
    EXPECT_EQ(stored(leave).toDouble(), 12.5);
    EXPECT_EQ(t.Memo, QStringLiteral("六月の連絡"));
    EXPECT_EQ(stored(QStringLiteral("Memo")).toString(), QStringLiteral("六月の連絡"));

    t = print(state(0, 6, GedanMemo, QStringLiteral("七月もよろしく")), 1);
    EXPECT_EQ(t.Memo, QStringLiteral("七月もよろしく"));
    EXPECT_EQ(stored(QStringLiteral("Memo")).toString(), QStringLiteral("七月もよろしく"));
    // An empty upper memo clears the stored one.
    t = print(state(0, 6), 1);
    // Here the open month differs from a past one, where a blank upper memo leaves the payslip's
    // own text in print.
    EXPECT_EQ(t.Memo, QString());
    EXPECT_EQ(stored(QStringLiteral("Memo")).toString(), QString());
    EXPECT_TRUE(notice_.errors.isEmpty()) << notice_.errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(OpenMonth, PastAndFinalisedPaymentsAreOnlyRead)
{
    payslip(1, 0, 5, {{"Memo", "五月"}});
    const QStringList before = tableContents();
    // A past month.
    EXPECT_EQ(print(state(0, 5, GedanMemo, QStringLiteral("新しいメモ")), 1).Memo, QStringLiteral("新しいメモ"));
    // The month in process once finalised.
    setKakutei({{"KyuyoKakutei6", true}});
    // Finalising itself changes a table, so the June print needs a snapshot taken after it.
    const QStringList finalised = tableContents();
    const TPayslipTexts t = print(state(0, 6, GedanMemo, QStringLiteral("新しいメモ")), 1);
    // The leave balance is 12.5 by now; 0.00 shows that the stored value was printed without a
    // calculation.
    EXPECT_EQ(t.KintaiJikan[std::size_t(leaveSlot - 1)], QStringLiteral("0.00"));
    EXPECT_EQ(tableContents(), finalised);
    setKakutei({{"KyuyoKakutei6", false}});
    // With the flag taken back, everything must equal the first snapshot. This also covers the May
    // print, whose typed memo appeared on paper but must not have reached the table.
    EXPECT_EQ(tableContents(), before);
}

}  // namespace
}  // namespace wd::payreports::test
