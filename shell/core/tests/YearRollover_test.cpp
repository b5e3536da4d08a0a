/*
 * Checks the arithmetic of the refund carry-over and the run that closes the year 2015 of a
 * company and opens 2016. The tests at the top fill a TCarryYear or plain dates by hand and touch
 * no tables. The ones that run the rollover first call seedYear, which fills the fixture company
 * and refreshes the global KaisyaDef, then call funcNenjiUpRun and read back the tables, the
 * backup slots and that record. Notice plays the user: its queue of answers decides the
 * confirmations, and its lists keep what was said. Tests of a failed or cancelled run compare
 * contents() taken before and after.
 */
#include "engine/EngineNotice.h"
#include "foundation/core/YearEndMethod.h"
#include "shell/core/RefundCarry.h"
#include "shell/core/YearRollover.h"
#include "shell/core/tests/AdminFixture.h"

#include <QStringList>

#include <algorithm>
#include <deque>

using namespace wd;
using namespace wd::admintest;

namespace {

// ---------------------------------------------------------------- the carry-over value

// A year of twelve salary months paid on the 25th of 2015 and no bonus.
TCarryYear plainYear()
{
    TCarryYear y;
    // Payments are numbered 1 to 12 for the salary months and from 13 on for the bonus rounds, and
    // order lists those numbers by pay date. Without a bonus the order is simply the months, so a
    // test that adds a round has to rewrite order as well as bonusPay and the tax.
    for (int m = 1; m <= 12; ++m) {
        y.salaryPay[m] = encodeDate(2015, m, 25);
        y.order[m] = m;
    }
    return y;
}

// Each case isolates one rule of carryOverValue. Refunds are negative amounts and collections
// positive ones, while the carried value is positive when there is still something to refund.
TEST(RefundCarry, ValueFollowsTheCarryPeriodAndTheCutOffMonth)
{
    struct Case {
        const char* name;
        // What is still to be refunded from the year before; the tax of the following payments
        // uses it up one after another.
        double carriedIn;
        // way picks the carry period, 0 for December alone and 1 for the second half of the year.
        // cutOff is the month from which the old carry no longer absorbs tax, 0 meaning no such
        // month.
        int way, cutOff;
        double monthTax;    // withheld at every salary month
        double decemberTax; // at month 12 (in place of monthTax)
        std::vector<TOverUnder> overUnder;
        double expected;
    };
    // Traced for the carry still there in December: 100,000 less eleven months of 1,000 leaves
    // 89,000, and December's 1,000 brings it to 88,000. For the second half: a refund of 10,000
    // less six months of 1,000 gives 4,000. For the carry used up early: month 1 takes 30,000 of
    // the 50,000, month 2 the rest, so only the refund of 30,000 less December's 20,000 is left.
    const std::vector<Case> cases = {
        // Nothing carried in: the refunds beyond December's tax are the carry.
        {"nothing carried in", 0, 0, 0, 10000, 10000, {{0, -50000}, {0, 5000}}, 35000},
        // Used up by month 2: S is taken at December as 0.
        {"used up before December", 50000, 0, 0, 30000, 20000, {{0, -30000}}, 10000},
        // Months 1 and 2 absorb, month 3 cuts it off.
        {"cut off from month 3", 100000, 0, 3, 20000, 20000, {{0, -80000}}, 60000},
        // Still there in December: what stood then, less December's tax.
        {"still there in December", 100000, 0, 0, 1000, 1000, {}, 88000},
        // The second half is the carry period: its six months' tax.
        {"second half", 0, 1, 0, 1000, 1000, {{0, -10000}}, 4000},
        // Collections raise the tax to absorb; method 6 and 1-4 without a
        // bonus round in the year do not count, method 5 does.
        {"collections and methods", 0, 0, 0, 0, 0, {{0, -9000}, {5, 2000}, {6, -70000}, {2, -70000}}, 7000},
    };
    for (const Case& c : cases) {
        // A fresh year for each case, so that no tax or refund of the case before leaks into this
        // one.
        TCarryYear y = plainYear();
        y.carriedIn = c.carriedIn;
        y.way = c.way;
        y.cutOffMonth = c.cutOff;
        for (int m = 1; m <= 11; ++m)
            y.tax[m] = c.monthTax;
        // December is set apart from the other months because with way 0 its tax is what the new
        // refunds are set against, while the earlier months only use up the old carry.
        y.tax[12] = c.decemberTax;
        y.overUnder = c.overUnder;
        EXPECT_DOUBLE_EQ(carryOverValue(y), c.expected) << c.name;
    }
}

// Bonus rounds enter the calculation by the date they are paid and not by their number, and a
// round paid outside the closing year contributes neither tax nor refunds.
TEST(RefundCarry, BonusRoundsCountByTheirPayDate)
{
    TCarryYear y = plainYear();
    y.bonusRounds = 2;
    y.bonusPay[1] = encodeDate(2015, 12, 10);  // in December: carry period
    y.bonusPay[2] = encodeDate(2016, 1, 20);   // outside the year: skipped
    // Round 1 is payment 13 and is paid on 10 December, so it stands before the December salary of
    // the 25th; round 2 is payment 14 and comes last. Position 0 is unused, and the zeros at the
    // end are places without a payment.
    y.order = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 12, 14, 0, 0};
    y.tax[13] = 4000;
    // A conspicuous amount: if the round of January 2016 were counted, the result would be far
    // from the expected 6,000.
    y.tax[14] = 99999;
    y.overUnder = {{0, -10000}, {2, -1000}};  // method 2: the last round is outside the year
    // The refund of 10,000 less the 4,000 of the December bonus. December's own tax is 0 here, and
    // the 1,000 of method 2 is left out; counting it would give 7,000.
    EXPECT_DOUBLE_EQ(carryOverValue(y), 10000 - 4000);
    EXPECT_FALSE(overUnderCounts(y, 2));
    // With one round the last bonus is the one of 10 December 2015, which lies in the year, so the
    // same method 2 now counts.
    y.bonusRounds = 1;
    EXPECT_TRUE(overUnderCounts(y, 2));

    // With a cut-off month, a bonus paid in a calendar month before it absorbs.
    TCarryYear z = plainYear();
    z.carriedIn = 10000;
    z.cutOffMonth = 12;
    z.bonusRounds = 1;
    z.bonusPay[1] = encodeDate(2015, 7, 10);
    // The bonus of 10 July stands between the salaries of 25 June and 25 July, so payment 13
    // follows month 6. It has to absorb before the cut-off in December is reached.
    z.order = {0, 1, 2, 3, 4, 5, 6, 13, 7, 8, 9, 10, 11, 12, 0, 0, 0};
    z.tax[13] = 3000;
    // 7,000 left after the bonus; December (month 12) cuts it, so C stays 0
    // and the value is December's tax negated.
    z.tax[12] = 500;
    // The value may go below zero: there is no refund to set December's 500 against, and the 7,000
    // left of the old carry is not used once the cut-off month has come.
    EXPECT_DOUBLE_EQ(carryOverValue(z), -500);
}

// nextYearDate keeps the day of the month unless it is told that the date stands for a month's
// last day; then it goes to the last day of the same month a year later.
TEST(YearRolloverDates, MoveOneYearOn)
{
    struct Case {
        TDateTime from;
        bool lastDay;
        TDateTime to;
    };
    // The flag matters when the next year is a leap year: 28 February 2015 becomes 29 February
    // 2016 as a last day but 28 February 2016 as a plain date. From 29 February the result is the
    // 28th either way, as 2017 has no 29th. Zero means no date and has to stay zero instead of
    // becoming a day one year on.
    const Case cases[] = {
        {encodeDate(2015, 2, 28), true, encodeDate(2016, 2, 29)},
        {encodeDate(2016, 2, 29), true, encodeDate(2017, 2, 28)},
        {encodeDate(2016, 2, 29), false, encodeDate(2017, 2, 28)},
        {encodeDate(2015, 2, 28), false, encodeDate(2016, 2, 28)},
        {encodeDate(2015, 4, 30), true, encodeDate(2016, 4, 30)},
        {encodeDate(2015, 1, 25), false, encodeDate(2016, 1, 25)},
        {0, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(toIsoDate(nextYearDate(c.from, c.lastDay)), toIsoDate(c.to)) << toIsoDate(c.from).toStdString();
}

// ---------------------------------------------------------------- the run

class Notice : public EngineNotice {
public:
    // Keeps each message as "kind:text", so that a test can check both in one comparison. The
    // return value is the user's answer: confirmations take the next one from the queue, and once
    // the queue is empty they are agreed to, so a test without answers runs straight through.
    bool message(const QString& text, int kind) override
    {
        messages << QStringLiteral("%1:%2").arg(kind).arg(text);
        if (kind != MsgKind::Confirmation || answers.empty())
            return true;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    // The routine is kept along with the caption because the tests check under which name a failed
    // step is reported.
    void databaseError(const db::DbError& e, const QString& caption, const QString& routine) override
    {
        errors << QStringLiteral("%1(%2) %3").arg(caption, routine, e.message());
    }
    void progressStep(const QString& text) override { steps << text; }

    // Answers to the confirmations, first one first. Other kinds of message do not use one up, so
    // a test only lists answers for real questions.
    std::deque<bool> answers;
    QStringList messages, errors, steps;
};

const QString kCaption = QStringLiteral("翌年度更新処理");

// The company fixture with a Notice in place of the user and a seeded closing year. Tests change
// single rows after seedYear to bring out one rule at a time.
class YearRolloverTest : public CompanyFixture {
protected:
    // The base has to set up first; the notice is installed after it and receives whatever the
    // test itself causes.
    void SetUp() override
    {
        CompanyFixture::SetUp();
        scope_ = std::make_unique<EngineNoticeScope>(notice);
    }
    void TearDown() override
    {
        // Taken down in the reverse order: the notice is uninstalled before the base closes the
        // company.
        scope_.reset();
        CompanyFixture::TearDown();
    }

    static TDateTime d(int y, int m, int day) { return encodeDate(y, m, day); }

    // The map is taken by value, so the key can be added without changing the caller's copy.
    void employee(int key, QVariantMap values)
    {
        values.insert(QStringLiteral("SearchKey"), key);
        addRow(QStringLiteral("mSyain"), values);
    }

    // The closing year 2015 of the fixture company, with something for
    // every step to do.
    void seedYear()
    {
        // Has to come first: the December payslip below refers to the two item keys found here.
        SetUpItems();
        // 100,000 is still to be refunded, cut off from month 3, with the way that carries on
        // December alone. Months 1 and 2 therefore absorb some of it, and the rest lapses in
        // March.
        setFirst(QStringLiteral("mKaisya"), {{QStringLiteral("KurikosiCyouka"), 100000},
                                             {QStringLiteral("KurikosiKanpuMM"), 3},
                                             {QStringLiteral("KurikosiWay"), 0}});
        // The dates cover the edge cases of moving a year on: an ordinary day for the first bonus,
        // an unset date for the second, and 29 February for the adjustment payment, which has no
        // counterpart in 2017. The month and round counters are at their end so that their reset
        // shows.
        setFirst(QStringLiteral("mSimeSikyu"), {{QStringLiteral("SyoyoKaisuu"), 1},
                                                {QStringLiteral("SyoyoSikyu01"), d(2015, 7, 10)},
                                                {QStringLiteral("SyoyoSikyu02"), 0},
                                                {QStringLiteral("NenchoSikyubi"), d(2016, 2, 29)},
                                                {QStringLiteral("KyuyoSyoriMM"), 12},
                                                {QStringLiteral("SyoyoSyoriKai"), 1}});
        // Thirteen payments: the twelve salaries and the one bonus round seeded here.
        QVariantMap flags{{QStringLiteral("JyuniCount"), 13}};
        for (int m = 1; m <= 12; ++m) {
            flags.insert(QStringLiteral("KyuyoStart%1").arg(m), true);
            flags.insert(QStringLiteral("KyuyoKakutei%1").arg(m), true);
        }
        flags.insert(QStringLiteral("SyoyoStart1"), true);
        flags.insert(QStringLiteral("SyoyoKakutei1"), true);
        setFirst(QStringLiteral("tKakutei"), flags);
        // The previous closing date. Leavers up to and including this day are removed by the
        // rollover, which then replaces it with the closing date of month 12.
        setFirst(QStringLiteral("tTaihiKbn"), {{QStringLiteral("Set3"), QStringLiteral("2014/12/31")}});

        // 1 works on; 2 was adjusted with a refund; 3 left before the
        // previous year ended; 4 left in the closing year; 5 left long ago
        // but in a state whose leavers stay; 6 came from another employer.
        employee(1, {{QStringLiteral("NenchoSyori"), 0}, {QStringLiteral("BirthDay"), d(1997, 1, 2)},
                     {QStringLiteral("KyuyoSo3"), true}, {QStringLiteral("SyoyoSo1"), true}});
        employee(2, {{QStringLiteral("NenchoSyori"), 0}, {QStringLiteral("KabusokuOverKbn"), 1},
                     {QStringLiteral("BirthDay"), d(1997, 1, 3)}});
        employee(3, {{QStringLiteral("SyugyoKbn"), 1}, {QStringLiteral("TaisyokuDay"), d(2014, 11, 30)}});
        employee(4, {{QStringLiteral("SyugyoKbn"), 2}, {QStringLiteral("TaisyokuDay"), d(2015, 3, 31)}});
        employee(5, {{QStringLiteral("SyugyoKbn"), 3}, {QStringLiteral("TaisyokuDay"), d(2014, 6, 30)}});
        employee(6, {{QStringLiteral("ZensyokuFlg"), true}, {QStringLiteral("ZenKaisyaNM"), QStringLiteral("前社")},
                     {QStringLiteral("ZenSyunyu"), 500000}, {QStringLiteral("NenchoSyori"), 6},
                     {QStringLiteral("KabusokuOverKbn"), 3}});
        // Both start as not under age, and the birthdays of the two employees are one day apart,
        // on either side of the limit for the new year. After the run the flag has to be 0 for 2
        // January 1997 and 1 for 3 January.
        for (int key : {1, 2})
            addRow(QStringLiteral("tFuyouSet"), {{QStringLiteral("Syain"), key}, {QStringLiteral("MiseinenKbn"), false}});

        // The year's tax: 20,000 at every salary month for employee 1 (month
        // 5 entered by hand over a computed 7,000); employee 2's own
        // adjustment payment is left out; employee 6 (method 6) adds 3,000
        // in January, and his collection of 99,999 is not counted.
        for (int m = 1; m <= 12; ++m)
            addRow(QStringLiteral("tNenchoMeisai"), {{QStringLiteral("Syain"), 1}, {QStringLiteral("SikyuKbn"), 0},
                                                     {QStringLiteral("SikyuKai"), m}, {QStringLiteral("InputKbn"), 0},
                                                     {QStringLiteral("CalcZeigaku"), m == 5 ? 7000 : 20000}});
        addRow(QStringLiteral("tNenchoMeisai"), {{QStringLiteral("Syain"), 1}, {QStringLiteral("SikyuKbn"), 0},
                                                 {QStringLiteral("SikyuKai"), 5}, {QStringLiteral("InputKbn"), 1},
                                                 {QStringLiteral("CalcZeigaku"), 20000}});
        addRow(QStringLiteral("tNenchoMeisai"), {{QStringLiteral("Syain"), 2}, {QStringLiteral("SikyuKbn"), 0},
                                                 {QStringLiteral("SikyuKai"), 12}, {QStringLiteral("InputKbn"), 0},
                                                 {QStringLiteral("CalcZeigaku"), 5000}});
        addRow(QStringLiteral("tNenchoMeisai"), {{QStringLiteral("Syain"), 6}, {QStringLiteral("SikyuKbn"), 0},
                                                 {QStringLiteral("SikyuKai"), 1}, {QStringLiteral("InputKbn"), 0},
                                                 {QStringLiteral("CalcZeigaku"), 3000}});
        addRow(QStringLiteral("tNenchoData"), {{QStringLiteral("Syain"), 2}, {QStringLiteral("CalcFlg"), true},
                                               {QStringLiteral("InputFlg"), true},
                                               {QStringLiteral("KabusokuKin"), -80000}, {QStringLiteral("Nenzei"), 1234},
                                               {QStringLiteral("Tekiyo1"), QStringLiteral("摘要")}});
        // Method 6 is left out of the carry, but the amount still has to reach the employee's own
        // record, which is why it is so easy to recognise.
        addRow(QStringLiteral("tNenchoData"), {{QStringLiteral("Syain"), 6}, {QStringLiteral("CalcFlg"), true},
                                               {QStringLiteral("KabusokuKin"), 99999}});
        addRow(QStringLiteral("tNenchoData"), {{QStringLiteral("Syain"), 3}});
        addRow(QStringLiteral("tNenHkn"), {{QStringLiteral("SearchKey"), 2}, {QStringLiteral("ISeimeiHoken"), 80000},
                                           {QStringLiteral("TukinSeisan"), QStringLiteral("精算")}});

        // December's payslip of employee 1: a rounding of 37 yen, an item
        // that counts for the bonus base and one that does not, the tax base.
        addRow(QStringLiteral("tMeisai"), {{QStringLiteral("SearchKey"), 1}, {QStringLiteral("SyainKey"), 1},
                                           {QStringLiteral("ShikyuKubun"), 0}, {QStringLiteral("ShikyuKai"), 12},
                                           {QStringLiteral("GokeiKey2"), 52}, {QStringLiteral("GokeiKin2"), 37},
                                           {QStringLiteral("SikyuKey1"), bonusItem}, {QStringLiteral("SikyuKin1"), 250000},
                                           {QStringLiteral("SikyuKey2"), otherItem}, {QStringLiteral("SikyuKin2"), 9000},
                                           {QStringLiteral("KoujoKey3"), 40}, {QStringLiteral("KoujoKin3"), 230000}});
        // An older slip with a different rounding: the amount taken over must be December's 37 and
        // not these 11 yen.
        addRow(QStringLiteral("tMeisai"), {{QStringLiteral("SearchKey"), 2}, {QStringLiteral("SyainKey"), 1},
                                           {QStringLiteral("ShikyuKubun"), 0}, {QStringLiteral("ShikyuKai"), 11},
                                           {QStringLiteral("GokeiKey1"), 52}, {QStringLiteral("GokeiKin1"), 11}});

        // Commuting allowances every 3 (kind 1) and 6 months (kind 2).
        const int tukin[][3] = {{1, 4, 1}, {1, 5, 2}, {1, 6, 0}, {1, 2, 2}, {2, 6, 0}, {2, 7, 1}, {2, 11, 5}};
        int row = 0;
        for (const auto& t : tukin)
            addRow(QStringLiteral("tSTukin"), {{QStringLiteral("Syain"), 1}, {QStringLiteral("RowID"), ++row},
                                               {QStringLiteral("SikyuKankaku"), t[0]}, {QStringLiteral("StartMonth"), t[1]}});

        // Two years of history, keys interleaved; employee 3's rows go with him.
        int key = 10;
        // The two tables share one counter: 2014 takes the keys 10 to 13 and 2015 takes 14 to 17.
        // Once 2014 is deleted the remaining keys neither start at 1 nor follow on within a table,
        // so the renumbering has real work to do.
        for (int year : {2014, 2015})
            for (int kai : {1, 2}) {
                addRow(QStringLiteral("tBeforeMeisai"), {{QStringLiteral("SearchKey"), key++}, {QStringLiteral("SyainKey"), 1},
                                                         {QStringLiteral("ShikyuKubun"), 0}, {QStringLiteral("SyoriNen"), year},
                                                         {QStringLiteral("ShikyuKai"), kai}});
                addRow(QStringLiteral("tBMFree"), {{QStringLiteral("SearchKey"), key++}, {QStringLiteral("SyainKey"), 1},
                                                   {QStringLiteral("ShikyuKubun"), 0}, {QStringLiteral("SyoriNen"), year},
                                                   {QStringLiteral("ShikyuKai"), kai}, {QStringLiteral("FreeItemKey"), 1}});
                addRow(QStringLiteral("tBeforeHoken"), {{QStringLiteral("SyainKey"), 1}, {QStringLiteral("ShikyuKubun"), 0},
                                                        {QStringLiteral("SyoriNen"), year}, {QStringLiteral("ShikyuKai"), kai}});
            }
        addRow(QStringLiteral("tBeforeMeisai"), {{QStringLiteral("SearchKey"), key++}, {QStringLiteral("SyainKey"), 3},
                                                 {QStringLiteral("ShikyuKubun"), 0}, {QStringLiteral("SyoriNen"), 2015},
                                                 {QStringLiteral("ShikyuKai"), 1}});
        addRow(QStringLiteral("tYukyu"), {{QStringLiteral("Syain"), 3}});
        addRow(QStringLiteral("tYukyu"), {{QStringLiteral("Syain"), 4}});
        // One row of 2014, which goes, and two of 2015 with the keys 7 and 9, which stay and
        // become 1 and 2.
        addRow(QStringLiteral("tSyaho"), {{QStringLiteral("SearchKey"), 5}, {QStringLiteral("SyainKey"), 1},
                                          {QStringLiteral("KaiteiYY"), 2014}, {QStringLiteral("KaiteiMM"), 9}});
        addRow(QStringLiteral("tSyaho"), {{QStringLiteral("SearchKey"), 7}, {QStringLiteral("SyainKey"), 1},
                                          {QStringLiteral("KaiteiYY"), 2015}, {QStringLiteral("KaiteiMM"), 9}});
        addRow(QStringLiteral("tSyaho"), {{QStringLiteral("SearchKey"), 9}, {QStringLiteral("SyainKey"), 4},
                                          {QStringLiteral("KaiteiYY"), 2015}, {QStringLiteral("KaiteiMM"), 4}});

        // Operations: 00:00 on 31 December 2013 goes, 10:00 that day stays.
        addRow(QStringLiteral("mOpHist"), {{QStringLiteral("Searchkey"), 40}, {QStringLiteral("OpCode"), QStringLiteral("0001")},
                                           {QStringLiteral("LogonTime"), d(2013, 12, 31)}});
        // A time of day is a fraction of a day, so 10.0 / 24 is ten o'clock. The pair shows that
        // the limit is the very start of 31 December 2013 and not the end of that day.
        addRow(QStringLiteral("mOpHist"), {{QStringLiteral("Searchkey"), 41}, {QStringLiteral("OpCode"), QStringLiteral("0002")},
                                           {QStringLiteral("LogonTime"), d(2013, 12, 31) + 10.0 / 24}});
        addRow(QStringLiteral("mOpHist"), {{QStringLiteral("Searchkey"), 50}, {QStringLiteral("OpCode"), QStringLiteral("0003")},
                                           {QStringLiteral("LogonTime"), d(2015, 5, 1)}});

        // The leaver of the closing year goes, the one who leaves in January 2016 belongs to the
        // new year and stays, and the row without a leaving date goes too.
        addRow(QStringLiteral("tChoTai"), {{QStringLiteral("SearchKey"), 1}, {QStringLiteral("Syain"), 4},
                                           {QStringLiteral("TaisyokuDay"), d(2015, 3, 31)}});
        addRow(QStringLiteral("tChoTai"), {{QStringLiteral("SearchKey"), 2}, {QStringLiteral("Syain"), 7},
                                           {QStringLiteral("TaisyokuDay"), d(2016, 1, 15)}});
        addRow(QStringLiteral("tChoTai"), {{QStringLiteral("SearchKey"), 3}, {QStringLiteral("Syain"), 8}});
        // The table is emptied first, so that the row count after the run depends only on the two
        // rows added here.
        company.execSQL(QStringLiteral("DELETE FROM tHouCho"));
        addRow(QStringLiteral("tHouCho"), {{QStringLiteral("Kaisya"), 1}, {QStringLiteral("1_A_Jinin"), 5},
                                           {QStringLiteral("2_A_Jinin"), 3}});
        addRow(QStringLiteral("tHouCho"), {{QStringLiteral("Kaisya"), 2}, {QStringLiteral("1_A_Jinin"), 1}});
        addRow(QStringLiteral("tWMSyain"), {{QStringLiteral("SyainKey"), 1},
                                            {QStringLiteral("WebMeisaiSosinFlg"), QStringLiteral("11111111111100001")},
                                            {QStringLiteral("WebMeisaiKDate3"), d(2015, 3, 25)}});
        addRow(QStringLiteral("tSyoSoka"), {{QStringLiteral("KAI"), 1}, {QStringLiteral("YOTEIYMD"), d(2015, 7, 10)},
                                            {QStringLiteral("TODOKEYMD"), d(2015, 7, 12)}});
        // Flags 1 and 4 have to be cleared and flag 3 has to survive, which shows that the step
        // resets chosen columns and not the whole group.
        company.execSQL(QStringLiteral("UPDATE mBumon SET BSousinFlg1 = 1, BJusinFlg4 = 1, BSousinFlg3 = 1"));
        // The rows above were written past the global record, and the run reads KaisyaDef. Without
        // this it would work with the values from before the seeding.
        refreshCompanyRecord();
    }

    void SetUpItems()
    {
        // The items are looked up in the fixture's own master instead of fixed keys: one that
        // counts for the bonus base and one that does not. Zero would mean that there is no such
        // item, and the payslip would then test nothing.
        bonusItem = value(QStringLiteral("SELECT MIN(SearchKey) FROM mKoumoku WHERE SyouyoKeisan = 1")).toInt();
        otherItem = value(QStringLiteral("SELECT MIN(SearchKey) FROM mKoumoku WHERE SyouyoKeisan = 0 OR SyouyoKeisan IS NULL")).toInt();
        ASSERT_NE(bonusItem, 0);
        ASSERT_NE(otherItem, 0);
    }

    // Every row of every table, as text, in a fixed order.
    QStringList contents()
    {
        // Tables are sorted by name and rows by their text, so two snapshots compare equal
        // whatever order the database returns the rows in. The table name goes before its rows,
        // which ties a difference to its table.
        QStringList all;
        QStringList tables = company.tableNames();
        tables.sort();
        for (const QString& t : tables) {
            db::Query q(company, QStringLiteral("SELECT * FROM \"%1\"").arg(t));
            QStringList rows;
            for (q.open(); !q.eof(); q.next()) {
                QStringList cells;
                for (int i = 0; i < q.fieldCount(); ++i)
                    cells << q.field(i).asString();
                rows << cells.join(QLatin1Char('|'));
            }
            rows.sort();
            all << t << rows;
        }
        return all;
    }

    // Which slots hold a copy (a rotation leaves empty slot folders behind).
    QStringList slotState()
    {
        QStringList s;
        // Only files directly in the slot count: a missing folder and an empty one both give 0,
        // and a slot with a copy gives 1.
        for (const char* n : {"Backup01", "Backup02", "Backup03"})
            s << QStringLiteral("%1:%2").arg(QLatin1String(n)).arg(
                     !QDir(folder + QLatin1Char('/') + QLatin1String(n)).entryList(QDir::Files).isEmpty());
        return s;
    }

    // Declared before scope_, so it is destroyed after it and the installed notice is alive for as
    // long as the scope.
    Notice notice;
    int bonusItem = 0, otherItem = 0;

private:
    std::unique_ptr<EngineNoticeScope> scope_;
};

TEST_F(YearRolloverTest, CarryYearReadsTheTaxOfEachPaymentFromTheTables)
{
    seedYear();
    // The order of the payments is worked out from the seeded calendar and has to exist before
    // carryYearOf, which takes it as an argument.
    TSikyuOrder order{};
    ASSERT_TRUE(procSikyuJyuni(order));
    const TCarryYear y = carryYearOf(company, KaisyaDef, order);
    // 20,000 of employee 1 and 3,000 of employee 6. Method 6 keeps his year-end amount out of the
    // carry but not his monthly tax.
    EXPECT_DOUBLE_EQ(y.tax[1], 23000);   // employee 6's tax counts
    EXPECT_DOUBLE_EQ(y.tax[5], 20000);   // the hand-entered row
    EXPECT_DOUBLE_EQ(y.tax[12], 20000);  // not employee 2's own adjustment payment
    // The refund of employee 2 and the collection of employee 6. Both are listed; whether an entry
    // counts is decided later, in carryOverValue.
    ASSERT_EQ(y.overUnder.size(), 2u);
    EXPECT_DOUBLE_EQ(y.carriedIn, 100000);
    // 100,000 less 23,000 and 20,000, cut off in March; the refund of
    // 80,000 less December's 20,000 is carried.
    EXPECT_DOUBLE_EQ(carryOverValue(y), 60000);
}

// A leaver with his adjustment (退職年調あり) who left before the December
// salary closed, his master still saying the December salary, is adjusted
// on his own: December's 4,340 is tax of the year and his refund of 7,480
// counts as one made on its own. The refunds 80,000 and 7,480 less
// December's 24,340: 63,140.
TEST_F(YearRolloverTest, CarryYearTakesALeaverAdjustedOnHisOwnByHisLeaving)
{
    seedYear();
    employee(7, {{QStringLiteral("NenchoSyori"), 0}, {QStringLiteral("SyugyoKbn"), 2},
                 {QStringLiteral("TaisyokuDay"), d(2015, 11, 20)}});
    addRow(QStringLiteral("tNenchoMeisai"), {{QStringLiteral("Syain"), 7}, {QStringLiteral("SikyuKbn"), 0},
                                             {QStringLiteral("SikyuKai"), 12}, {QStringLiteral("InputKbn"), 0},
                                             {QStringLiteral("CalcZeigaku"), 4340}});
    addRow(QStringLiteral("tNenchoData"), {{QStringLiteral("Syain"), 7}, {QStringLiteral("CalcFlg"), true},
                                           {QStringLiteral("KabusokuKin"), -7480}});
    // Guards the premise of this test: the reference date must not lie before his leaving, or a
    // wrong result below could come from the calendar of the fixture instead of the rule.
    ASSERT_GE(funcNenchoKijunbi(KaisyaDef), d(2015, 11, 20));  // the December salary closes on 30 November
    TSikyuOrder order{};
    ASSERT_TRUE(procSikyuJyuni(order));
    const TCarryYear y = carryYearOf(company, KaisyaDef, order);
    EXPECT_DOUBLE_EQ(y.tax[12], 24340);
    // The entry is found by its amount, which no other seeded employee has, so the test does not
    // depend on the order of the list.
    const auto his = std::find_if(y.overUnder.begin(), y.overUnder.end(),
                                  [](const TOverUnder& o) { return o.amount == -7480; });
    ASSERT_NE(his, y.overUnder.end());
    // The master says 0, but the entry has to carry 5, the method that counts without a bonus
    // round in the year.
    EXPECT_EQ(his->nenchoSyori, 5);
    EXPECT_DOUBLE_EQ(carryOverValue(y), 63140);
}

TEST_F(YearRolloverTest, MovesTheYearOn)
{
    seedYear();
    // Month 3 closes at the end of February.
    ASSERT_EQ(toIsoDate(KaisyaDef.KyuyoSimebi03), QStringLiteral("2015-02-28"));
    ASSERT_EQ(KaisyaDef.SyoriNen, 2015);
    bool out = false, back = false;
    // The second hook copies what the first one set, so back becomes true only if the first hook
    // ran before it. A single check thus covers both calls and their order.
    TRolloverHooks hooks{[&] { out = true; }, [&] { back = out; }};
    ASSERT_EQ(funcNenjiUpRun(company, kCaption, hooks), RolloverResult::Done) << notice.errors.join('\n').toStdString();
    EXPECT_TRUE(back);
    EXPECT_EQ(notice.messages.first(), QStringLiteral("3:2015年度 年度更新を開始します。,よろしいですか？"));
    EXPECT_EQ(notice.messages.last(), QStringLiteral("2:2015年度 年度更新は正常に終了しました。"));
    // One copy was made, into the first slot; the older slots had nothing to pass on.
    EXPECT_EQ(slotState(), (QStringList{"Backup01:1", "Backup02:0", "Backup03:0"}));

    // The company and its record.
    EXPECT_EQ(value(QStringLiteral("SELECT SyoriNen FROM mKaisya")).toInt(), 2016);
    // Months 1 and 2 took 43,000 of the old carry and March cut off the rest, so the new value is
    // employee 2's refund of 80,000 less December's 20,000. The cut-off month belonged to the old
    // carry and is cleared with it.
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT KurikosiCyouka FROM mKaisya")).toDouble(), 60000);
    EXPECT_EQ(value(QStringLiteral("SELECT KurikosiKanpuMM FROM mKaisya")).toInt(), 0);
    // The test does not refresh the record here, so these values show that the run itself brings
    // KaisyaDef up to date along with the tables.
    EXPECT_EQ(KaisyaDef.SyoriNen, 2016);
    EXPECT_EQ(toIsoDate(KaisyaDef.KyuyoSimebi03), QStringLiteral("2016-02-29"));
    EXPECT_DOUBLE_EQ(currencyToDouble(KaisyaDef.KurikosiCyouka), 60000);
    EXPECT_EQ(KaisyaDef.KyuyoSyoriMM, 0);

    // The calendar.
    db::Table cal(company, QStringLiteral("mSimeSikyu"));
    cal.first();
    const auto iso = [&cal](const char* f) { return toIsoDate(cal.field(QLatin1String(f)).asDateTime()); };
    // Closing dates count as last days of a month, so February moves from the 28th to the 29th.
    EXPECT_EQ(iso("KyuyoSimebi03"), QStringLiteral("2016-02-29"));
    EXPECT_EQ(iso("KyuyoSimebi05"), QStringLiteral("2016-04-30"));
    EXPECT_EQ(iso("SyoyoSikyu01"), QStringLiteral("2016-07-10"));
    EXPECT_EQ(cal.field(QStringLiteral("SyoyoSikyu02")).asDateTime(), 0);
    EXPECT_EQ(iso("NenchoSikyubi"), QStringLiteral("2017-02-28"));
    EXPECT_EQ(cal.field(QStringLiteral("KyuyoSyoriMM")).asInteger(), 0);
    EXPECT_EQ(cal.field(QStringLiteral("SyoyoSyoriKai")).asInteger(), 0);
    EXPECT_EQ(cal.field(QStringLiteral("KyuyoKaisiMM")).asInteger(), 1);
    // Taken from the closing year's calendar, before its dates move on: it is 30 November 2015,
    // not 2016. The next rollover decides by it which leavers go.
    EXPECT_EQ(value(QStringLiteral("SELECT Set3 FROM tTaihiKbn")).toString(), QStringLiteral("2015/11/30"));  // the closing of month 12

    // Processing flags.
    QStringList flags;
    for (int m = 1; m <= 12; ++m)
        flags << QStringLiteral("KyuyoStart%1 + KyuyoKakutei%1").arg(m);
    for (int r = 1; r <= 4; ++r)
        flags << QStringLiteral("SyoyoStart%1 + SyoyoKakutei%1").arg(r);
    // The flags and the payment count are added up in one query; since none of them goes below
    // zero, a single one left set would make the sum positive.
    EXPECT_EQ(value(QStringLiteral("SELECT %1 + JyuniCount FROM tKakutei").arg(flags.join(" + "))).toInt(), 0);

    // Employees: the leaver before the previous year's end goes with his rows.
    EXPECT_EQ(count(QStringLiteral("mSyain")), 5);
    EXPECT_EQ(count(QStringLiteral("mSyain"), QStringLiteral("SearchKey = 3")), 0);
    EXPECT_EQ(count(QStringLiteral("tYukyu")), 1);
    EXPECT_EQ(count(QStringLiteral("tNenchoData"), QStringLiteral("Syain = 3")), 0);
    EXPECT_EQ(count(QStringLiteral("tBeforeMeisai"), QStringLiteral("SyainKey = 3")), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT ZenkaiHasuu FROM mSyain WHERE SearchKey = 1")).toDouble(), 37);
    EXPECT_EQ(value(QStringLiteral("SELECT KyuyoSo3 + SyoyoSo1 FROM mSyain WHERE SearchKey = 1")).toInt(), 0);
    // The year-end amount moves into the employee's own record. It has to be read before the
    // year-end table is cleared, which the check on KabusokuKin further down shows has happened by
    // the end.
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT KabusokuOverKin FROM mSyain WHERE SearchKey = 2")).toDouble(), -80000);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT KabusokuOverKinPrn FROM mSyain WHERE SearchKey = 2")).toDouble(), -80000);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT KabusokuOverKin FROM mSyain WHERE SearchKey = 6")).toDouble(), 99999);
    EXPECT_EQ(value(QStringLiteral("SELECT COALESCE(ZensyokuFlg, 0) FROM mSyain WHERE SearchKey = 6")).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT ZenKaisyaNM FROM mSyain WHERE SearchKey = 6")).toString(), QString());
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT ZenSyunyu FROM mSyain WHERE SearchKey = 6")).toDouble(), 0);
    QStringList months;
    db::Query tukin(company, QStringLiteral("SELECT StartMonth FROM tSTukin ORDER BY RowID"));
    for (tukin.open(); !tukin.eof(); tukin.next())
        months << tukin.field(0).asString();
    EXPECT_EQ(months.join(','), QStringLiteral("1,2,0,2,0,1,5"));
    EXPECT_EQ(value(QStringLiteral("SELECT MiseinenKbn FROM tFuyouSet WHERE Syain = 1")).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT MiseinenKbn FROM tFuyouSet WHERE Syain = 2")).toInt(), 1);

    // The year's data.
    for (const char* t : {"tMeisai", "tMeisaiInput", "tMeisaiB", "tNenchoMeisai"})
        EXPECT_EQ(count(QLatin1String(t)), 0) << t;
    EXPECT_EQ(count(QStringLiteral("tSyoyoCalcu")), 1);
    // Only the item that counts for the bonus base is taken: with the other one it would be
    // 259,000. The 230,000 below is the tax base from the same December slip.
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT SyoyoCalcuObj FROM tSyoyoCalcu WHERE SyainKey = 1")).toDouble(), 250000);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT SyoyoKazeiObj FROM tSyoyoCalcu WHERE SyainKey = 1")).toDouble(), 230000);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT KabusokuKin + Nenzei FROM tNenchoData WHERE Syain = 2")).toDouble(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT Tekiyo1 FROM tNenchoData WHERE Syain = 2")).toString(), QString());
    // Both flags were set and both stay set: the step clears the amounts and the texts of the year
    // but not these two.
    EXPECT_EQ(value(QStringLiteral("SELECT InputFlg + CalcFlg FROM tNenchoData WHERE Syain = 2")).toInt(), 2);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT ISeimeiHoken FROM tNenHkn")).toDouble(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT TukinSeisan FROM tNenHkn")).toString(), QString());
    EXPECT_EQ(value(QStringLiteral("SELECT group_concat(SearchKey) FROM tChoTai")).toString(), QStringLiteral("2"));
    EXPECT_EQ(count(QStringLiteral("tHouCho")), 1);
    // Of the 5 and the 3 seeded for the first company only 3 may remain. The row of the second
    // company is gone, as the count above shows.
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT \"1_A_Jinin\" + \"2_A_Jinin\" FROM tHouCho")).toDouble(), 3);
    EXPECT_EQ(value(QStringLiteral("SELECT WebMeisaiSosinFlg FROM tWMSyain")).toString(), QStringLiteral("00000000000000000"));
    EXPECT_TRUE(value(QStringLiteral("SELECT WebMeisaiKDate3 FROM tWMSyain")).isNull());
    EXPECT_TRUE(value(QStringLiteral("SELECT YOTEIYMD FROM tSyoSoka")).isNull());
    EXPECT_EQ(value(QStringLiteral("SELECT SUM(BSousinFlg1 + BJusinFlg4) FROM mBumon")).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT MIN(BSousinFlg3) FROM mBumon")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT MEISAI FROM mReCount")).toInt(), 0);

    // History of 2014 gone, the rest renumbered in one series.
    const auto keys = [this](const QString& sql) {
        QStringList k;
        db::Query q(company, sql);
        for (q.open(); !q.eof(); q.next())
            k << q.field(0).asString() + QLatin1Char('/') + q.field(1).asString();
        return k.join(' ');
    };
    // The keys run on across both tables: the two slips get 1 and 2, the free items 3 and 4. Each
    // keeps its payment number, so the renumbering has not changed the order.
    EXPECT_EQ(keys(QStringLiteral("SELECT SearchKey, ShikyuKai FROM tBeforeMeisai ORDER BY SearchKey")),
              QStringLiteral("1/1 2/2"));
    EXPECT_EQ(keys(QStringLiteral("SELECT SearchKey, ShikyuKai FROM tBMFree ORDER BY SearchKey")),
              QStringLiteral("3/1 4/2"));
    EXPECT_EQ(count(QStringLiteral("tBeforeHoken")), 2);
    EXPECT_EQ(count(QStringLiteral("tBeforeHoken"), QStringLiteral("SyoriNen = 2014")), 0);
    EXPECT_EQ(keys(QStringLiteral("SELECT SearchKey, SyainKey FROM tSyaho ORDER BY SearchKey")),
              QStringLiteral("1/1 2/4"));
    EXPECT_EQ(keys(QStringLiteral("SELECT Searchkey, OpCode FROM mOpHist ORDER BY Searchkey")),
              QStringLiteral("1/0002 2/0003"));
    // The counters have to match the last keys given out, 4 for the two history tables together
    // and 2 for tSyaho; otherwise the next new row could get a key already in use.
    EXPECT_EQ(keys(QStringLiteral("SELECT BMEISAI, SYAHO FROM mReCount")), QStringLiteral("4/2"));
    EXPECT_EQ(value(QStringLiteral("SELECT OPHST FROM mReCount")).toInt(), 2);
}

// The trigger makes one statement in the middle of the run fail. By then earlier steps have
// changed their tables, so equality afterwards means that the whole run was rolled back and not
// just the failed statement.
TEST_F(YearRolloverTest, AFailedStepLeavesEverythingAsItWas)
{
    seedYear();
    // The year-end step fails half-way through its tables.
    company.execSQL(QStringLiteral("CREATE TRIGGER fail_nenhkn BEFORE UPDATE ON tNenHkn "
                                   "BEGIN SELECT RAISE(ABORT, 'injected'); END"));
    // Taken after the trigger is created, so that both snapshots are of the same prepared
    // database.
    const QStringList before = contents();
    const QStringList slotsBefore = slotState();
    // A copy, not a reference: the run may change the global record, and the comparison below
    // needs the values from before.
    const TKaisyaDef record = KaisyaDef;

    EXPECT_EQ(funcNenjiUpRun(company, kCaption), RolloverResult::Failed);
    ASSERT_EQ(notice.errors.size(), 1);
    EXPECT_TRUE(notice.errors.first().startsWith(QStringLiteral("翌年度更新処理(bbtnKousinClick)")));
    EXPECT_EQ(notice.messages.last(),
              QStringLiteral("2:2015年度 年度更新に失敗しました。,再度、年度更新処理を行って下さい。"));
    // The steps announced show where the run stopped: it reached the year-end data and did not go
    // on to the statutory reports.
    EXPECT_TRUE(notice.steps.contains(QStringLiteral("年末調整データを更新中です。しばらくお待ち下さい。")));
    EXPECT_FALSE(notice.steps.contains(QStringLiteral("法定調書合計表データを更新中です。しばらくお待ち下さい。")));

    const QStringList after = contents();
    EXPECT_EQ(after.size(), before.size());
    // Only the first difference is reported, since one missing row would shift all the following
    // ones and bury the cause. The bound is the shorter list, as the size check above does not end
    // the test.
    for (int i = 0; i < std::min(before.size(), after.size()); ++i) {
        if (before[i] != after[i]) {
            ADD_FAILURE() << "first difference: " << before[i].toStdString() << " / " << after[i].toStdString();
            break;
        }
    }
    // The backup is made before the tables change, so a failed run must take its new copy back as
    // well; otherwise each retry would push an older generation out.
    EXPECT_EQ(slotState(), slotsBefore);
    EXPECT_EQ(KaisyaDef.SyoriNen, record.SyoriNen);
    EXPECT_EQ(KaisyaDef.KyuyoSimebi03, record.KyuyoSimebi03);
    EXPECT_FALSE(company.inTransaction());
}

// Most of the run reports errors under the name of the button's routine; the step for tSyoSoka has
// to give its own name. The rollback is the same in both cases.
TEST_F(YearRolloverTest, AStepOfItsOwnNameIsReportedUnderIt)
{
    seedYear();
    company.execSQL(QStringLiteral("CREATE TRIGGER fail_soka BEFORE UPDATE ON tSyoSoka "
                                   "BEGIN SELECT RAISE(ABORT, 'injected'); END"));
    const QStringList before = contents();
    EXPECT_EQ(funcNenjiUpRun(company, kCaption), RolloverResult::Failed);
    ASSERT_EQ(notice.errors.size(), 1);
    EXPECT_TRUE(notice.errors.first().startsWith(QStringLiteral("翌年度更新処理(procSyoSokaUpdate)")));
    EXPECT_EQ(contents(), before);
}

TEST_F(YearRolloverTest, CancelOrAFailedBackupChangesNothing)
{
    seedYear();
    const QStringList before = contents();
    // The one answer is for the question at the start. The slots are still empty afterwards, so
    // the question comes before the backup.
    notice.answers = {false};
    EXPECT_EQ(funcNenjiUpRun(company, kCaption), RolloverResult::Cancelled);
    EXPECT_EQ(slotState(), (QStringList{"Backup01:0", "Backup02:0", "Backup03:0"}));

    // A file where a slot's folder belongs stops the rotation.
    writeFile(folder + QStringLiteral("/Backup02"), "x");
    bool back = false;
    // The answer above is used up, so this run is confirmed by default and gets as far as the
    // backup. The first hook is left empty, which the run has to accept.
    EXPECT_EQ(funcNenjiUpRun(company, kCaption, {{}, [&] { back = true; }}), RolloverResult::BackupFailed);
    EXPECT_TRUE(back) << "the in-use row comes back whatever the backup did";
    EXPECT_EQ(notice.messages.last(),
              QStringLiteral("1:データのバックアップに失敗しました。,フォルダの代わりにファイルが置かれています。<%1>")
                  .arg(QDir::toNativeSeparators(folder + QStringLiteral("/Backup02"))));
    EXPECT_EQ(contents(), before);
    EXPECT_EQ(KaisyaDef.SyoriNen, 2015);
}

// A year whose payslips never settled a year-end adjustment asks again
// before the rollover empties them.
TEST_F(YearRolloverTest, AYearWithoutItsAdjustmentAsksBeforeItsPayslipsGo)
{
    seedYear();
    // The seeded year counts as adjusted. Checking this first shows that the deletion below is
    // what makes the difference.
    EXPECT_FALSE(funcYearEndMissing(company));
    {
        db::Transaction tx(company);
        db::Query(company, QStringLiteral("DELETE FROM tNenchoMeisai")).execSQL();
        tx.commit();
    }
    EXPECT_TRUE(funcYearEndMissing(company));
    const QStringList before = contents();
    // Yes to the start, no to the second question about the missing adjustment. Both come before
    // the backup, so refusing the second leaves the slots as untouched as refusing the first.
    notice.answers = {true, false};
    EXPECT_EQ(funcNenjiUpRun(company, kCaption), RolloverResult::Cancelled);
    ASSERT_EQ(notice.messages.size(), 2);
    EXPECT_TRUE(notice.messages[1].contains(QStringLiteral("年末調整が行われていません。"))) << notice.messages[1].toStdString();
    EXPECT_EQ(contents(), before);
    EXPECT_EQ(slotState(), (QStringList{"Backup01:0", "Backup02:0", "Backup03:0"}));
}

TEST_F(YearRolloverTest, NobodyLeavesWithoutAPreviousClosingDate)
{
    seedYear();
    // Without a previous closing date there is nothing to compare a leaving date with, so employee
    // 3, who goes in the ordinary run, has to stay.
    setFirst(QStringLiteral("tTaihiKbn"), {{QStringLiteral("Set3"), QString()}});
    ASSERT_EQ(funcNenjiUpRun(company, kCaption), RolloverResult::Done);
    EXPECT_EQ(count(QStringLiteral("mSyain"), QStringLiteral("SearchKey = 3")), 1);
}

// The employees who left on or before the previous closing date go; one
// who left exactly on it too, one who left the day after stays.
TEST_F(YearRolloverTest, ALeaverOfThePreviousClosingDateItselfGoes)
{
    seedYear();  // the previous closing date: 31 December 2014
    employee(11, {{QStringLiteral("SyugyoKbn"), 2}, {QStringLiteral("TaisyokuDay"), d(2014, 12, 31)}});
    // A different kind of leaving that goes as well, unlike kind 3, whose leavers stay however
    // long ago they left.
    employee(12, {{QStringLiteral("SyugyoKbn"), 5}, {QStringLiteral("TaisyokuDay"), d(2014, 12, 31)}});
    employee(13, {{QStringLiteral("SyugyoKbn"), 2}, {QStringLiteral("TaisyokuDay"), d(2015, 1, 1)}});
    ASSERT_EQ(funcNenjiUpRun(company, kCaption), RolloverResult::Done) << notice.errors.join('\n').toStdString();
    EXPECT_EQ(count(QStringLiteral("mSyain"), QStringLiteral("SearchKey IN (11, 12)")), 0);
    EXPECT_EQ(count(QStringLiteral("mSyain"), QStringLiteral("SearchKey = 13")), 1);
}

TEST_F(YearRolloverTest, YearLabelOfEraCompanies)
{
    // A reference to the global record, so the settings below change KaisyaDef itself. No year is
    // seeded, as the label depends on the record alone.
    TKaisyaDef& k = KaisyaDef;
    k.GengoKubun = 1;
    k.SyoriNen = 2016;
    EXPECT_EQ(nenjiUpYearLabel(k, kCaption), QStringLiteral("2016年度"));
    k.GengoKubun = 0;
    // The era of 31 December: 2019 began in 平成 and ended in 令和.
    k.SyoriNen = 2019;
    // Only the era and the ending are checked. 令和 began on 1 May 2019, so a label taken from the
    // first day of the year would start with 平成.
    EXPECT_TRUE(nenjiUpYearLabel(k, kCaption).startsWith(QStringLiteral("令和"))) << nenjiUpYearLabel(k, kCaption).toStdString();
    EXPECT_TRUE(nenjiUpYearLabel(k, kCaption).endsWith(QStringLiteral("年度")));
}

}  // namespace
