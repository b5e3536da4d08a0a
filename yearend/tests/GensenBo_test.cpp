// The withholding ledger's page of one employee: the over/under of each
// payment, the carry-over settled in pay-date order, the adjustment row, the
// settlement's routing, the totals, the layout of the year and the marks.
#include "yearend/uGensenBo.h"

#include <gtest/gtest.h>

using namespace wd;
using namespace wd::yearend;

namespace {

// One employee's ledger built in memory. The year is 2016 and every pay date is filled, but there
// are no payments and no carry-over, so a test adds only what it checks. NenchoSyori 6 leaves the
// year-end adjustment off; tests of the adjustment row or the settlement set another method.
struct Ledger {
    TGensenboInput in;
    TGensenboRun run;
    TEraTable eras;

    Ledger()
    {
        in.Syain.set(QStringLiteral("NenchoSyori"), 6).set(QStringLiteral("GensenKbn"), 0).set(QStringLiteral("Sex"), 0);
        in.Nencho.set(QStringLiteral("CalcFlg"), true);
        run.SyoriNen = 2016;
        run.NendoNo = QStringLiteral("16");
        run.Western = true;
        // Month m sits in slot m - 1, so the May date is KyuyoSikyu[4]; the bonus dates count from
        // 0 in the same way.
        for (int m = 1; m <= 12; ++m)
            run.KyuyoSikyu[size_t(m - 1)] = encodeDate(2016, m, 25);
        run.SyoyoSikyu[0] = encodeDate(2016, 7, 10);
        run.SyoyoSikyu[1] = encodeDate(2016, 12, 10);
        // Salary 1-6, bonus 1, salary 7-11, bonus 2, salary 12.
        const int order[] = {1, 2, 3, 4, 5, 6, 13, 7, 8, 9, 10, 11, 14, 12};
        // Order is filled from index 1 to 14 and holds row numbers, 1 to 12 for the salaries and
        // 13 and 14 for the bonuses. The bonus of 10 July thus comes before the salary of 25 July,
        // although its row is 13.
        for (int i = 0; i < 14; ++i)
            run.Order[size_t(i + 1)] = order[i];
    }
    // kind 0 is a salary and 1 a bonus, kai its number within that kind, so kind 1, kai 1 prints
    // in row 13. input 1 marks an entered amount, which replaces the calculated one of the same
    // payment.
    void pay(int kind, int kai, Yen zeigaku, int input = 0, Yen kazei = 300000)
    {
        in.Payments.push_back({kind, kai, input, 2, kazei, 40000, zeigaku});
    }
    // Builds the page afresh from the current fields, so a test may change the ledger and call it
    // again; a page taken earlier keeps its texts.
    TFormPage page() const { return funcGensenboPage(in, run, eras); }
};

// Column c, row r of the payment table: 1 and 2 are month and day, 7 the calculated tax, 8 the
// over/under settled, 9 the tax withheld. In an ordinary payment row, column 9 is column 7 less
// column 8.
QString cell(const TFormPage& p, int c, int r) { return p.text(QStringLiteral("P%1_%2").arg(c).arg(r)); }

TEST(GensenboPage, ACarryOverSettledInPayDateOrderWithoutPayslips)
{
    Ledger l;
    // A negative carry-over is owed to the employee and is used up against the tax of successive
    // payments. The first takes 3,000 and leaves 4,000; the second takes those 4,000 and still
    // withholds 1,000; the third finds nothing left and withholds its full 4,000.
    l.in.Syain.set(QStringLiteral("KabusokuOverKinPrn"), -7000);
    l.pay(0, 1, 3000);
    l.pay(0, 2, 5000);
    l.pay(0, 3, 4000);
    const TFormPage p = l.page();
    EXPECT_EQ(cell(p, 8, 1), QStringLiteral("3,000"));
    EXPECT_EQ(cell(p, 9, 1), QStringLiteral("0"));
    EXPECT_EQ(cell(p, 8, 2), QStringLiteral("4,000"));
    EXPECT_EQ(cell(p, 9, 2), QStringLiteral("1,000"));
    EXPECT_EQ(cell(p, 8, 3), QStringLiteral("0"));
    EXPECT_EQ(cell(p, 9, 3), QStringLiteral("4,000"));
    // Totals from the numbers: the columns 8 and 9 too, 6 none.
    EXPECT_EQ(p.text(QStringLiteral("T7_1")), QStringLiteral("12,000"));
    EXPECT_EQ(p.text(QStringLiteral("T8_1")), QStringLiteral("7,000"));
    EXPECT_EQ(p.text(QStringLiteral("T9_1")), QStringLiteral("5,000"));
    EXPECT_EQ(p.text(QStringLiteral("T6_1")), QString());
    EXPECT_EQ(p.text(QStringLiteral("T3_2")), QString());
    EXPECT_EQ(p.text(QStringLiteral("Carry")), QStringLiteral("△7,000"));
}

TEST(GensenboPage, CarryOverAtOnceOrCollected)
{
    {
        Ledger l;
        // Settled in one go at a chosen payment instead of from the first one on. These settings
        // lead to bonus 1, so salary 1 is passed over with 0 and the bonus withholds 9,000 - 7,000
        // = 2,000.
        l.in.Syain.set(QStringLiteral("KabusokuOverKinPrn"), -7000)
            .set(QStringLiteral("KabusokuAllClear"), true)
            .set(QStringLiteral("KabusokuSikyuKbn"), 1)
            .set(QStringLiteral("ClearMonth"), 1);
        l.pay(0, 1, 3000);
        l.pay(1, 1, 9000);
        const TFormPage p = l.page();
        EXPECT_EQ(cell(p, 8, 1), QStringLiteral("0"));
        EXPECT_EQ(cell(p, 8, 13), QStringLiteral("7,000"));
        EXPECT_EQ(cell(p, 9, 13), QStringLiteral("2,000"));
    }
    {
        Ledger l;
        // A positive carry-over is still owed by the employee and is collected whole with the
        // first payment: 3,000 + 2,500 = 5,500. Column 8 shows it with △ because it runs against a
        // refund.
        l.in.Syain.set(QStringLiteral("KabusokuOverKinPrn"), 2500);
        l.pay(0, 1, 3000);
        l.pay(0, 2, 3000);
        const TFormPage p = l.page();
        EXPECT_EQ(cell(p, 8, 1), QStringLiteral("△2,500"));
        EXPECT_EQ(cell(p, 9, 1), QStringLiteral("5,500"));
        EXPECT_EQ(cell(p, 8, 2), QStringLiteral("0"));
    }
}

TEST(GensenboPage, PayslipsEnteredRowsAndTheAdjustmentRow)
{
    Ledger l;
    l.in.Syain.set(QStringLiteral("NenchoSyori"), 0);
    l.in.Nencho.set(QStringLiteral("KabusokuKin"), -4200);
    // An entry here gives the tax really withheld, and column 8 becomes the difference: 3,000 -
    // 2,500 = 500. An entry of 0 differs from no entry: salary 2 withheld nothing and shows its
    // whole 3,000 in column 8, while salary 3 has no entry and its tax counts as withheld in full.
    l.in.PayslipTax.insert(1, 2500);   // salary 1 withheld 2,500
    l.in.PayslipTax.insert(2, 0);      // salary 2 without an income-tax slot
    l.pay(0, 1, 3000);
    l.pay(0, 2, 3000);
    l.pay(0, 3, 3100);
    // The entered row must replace the 3,100, not add to it: the salary total below is 3,000 +
    // 3,000 + 2,800 = 8,800.
    l.pay(0, 3, 2800, 1);              // entered over calculated
    l.pay(0, 12, -4200);               // the settlement December's payslip made
    const TFormPage p = l.page();
    EXPECT_EQ(cell(p, 8, 1), QStringLiteral("500"));
    EXPECT_EQ(cell(p, 9, 1), QStringLiteral("2,500"));
    EXPECT_EQ(cell(p, 8, 2), QStringLiteral("3,000"));
    EXPECT_EQ(cell(p, 9, 2), QStringLiteral("0"));
    EXPECT_EQ(cell(p, 7, 3), QStringLiteral("2,800"));
    EXPECT_EQ(cell(p, 8, 3), QStringLiteral("0"));
    // The adjustment with the last salary: row 12.
    EXPECT_EQ(cell(p, 7, 12), QStringLiteral("－"));
    EXPECT_EQ(cell(p, 8, 12), QStringLiteral("△4,200"));
    EXPECT_EQ(cell(p, 9, 12), QStringLiteral("△4,200"));
    // The salary total of the calculated tax leaves that row out.
    EXPECT_EQ(p.text(QStringLiteral("T7_1")), QStringLiteral("8,800"));
    EXPECT_EQ(cell(p, 1, 12) + QLatin1Char('/') + cell(p, 2, 12), QStringLiteral("12/25"));
    // A bonus row without a payment stays empty, date included.
    EXPECT_EQ(cell(p, 1, 13), QString());

    // A December payslip that deducted another amount (the host's 3,000)
    // says so beside the adjustment.
    l.in.Payments.back().CalcZeigaku = 3000;
    // The changed payment is December's because it was pushed last. Column 8 still comes from
    // KabusokuKin, while column 9 follows the payment.
    const TFormPage host = l.page();
    EXPECT_EQ(cell(host, 7, 12), QStringLiteral("－"));
    EXPECT_EQ(cell(host, 8, 12), QStringLiteral("△4,200"));
    EXPECT_EQ(cell(host, 9, 12), QStringLiteral("3,000"));
}

TEST(GensenboPage, TheSettlementsRouting)
{
    struct Case {
        Yen kabusoku;
        int over, method;
        std::vector<int> filled;  // of the taxes 10-14
    } cases[] = {
        {-5000, 0, 0, {10, 11}}, {-5000, 2, 0, {10, 12}}, {-5000, 1, 5, {10, 12}}, {-5000, 3, 0, {10, 11}},
        {3000, 3, 0, {14}},      {3000, 1, 2, {14}},      {3000, 0, 0, {13}},      {3000, 0, 4, {13}},
        {3000, 0, 5, {}},        {3000, 2, 5, {}},
    };
    // A refund fills X10 together with X11 or X12; a shortage fills X13, X14 or nothing.
    // KabusokuOverKbn alone does not decide: value 1 is tested with methods 5 and 2, and a
    // shortage under method 5 fills no box for the values 0 and 2, though value 0 fills X13 under
    // methods 0 and 4.
    for (const Case& c : cases) {
        Ledger l;
        l.in.Syain.set(QStringLiteral("NenchoSyori"), c.method).set(QStringLiteral("KabusokuOverKbn"), c.over);
        l.in.Nencho.set(QStringLiteral("KabusokuKin"), c.kabusoku);
        const TFormPage p = l.page();
        EXPECT_EQ(p.text(QStringLiteral("X7")), c.kabusoku < 0 ? QStringLiteral("△5,000") : QStringLiteral("3,000"));
        // The range starts at 8, so X8 and X9, which no case lists, must stay blank throughout.
        // Only filled or blank is compared, not the amount.
        for (int x = 8; x <= 14; ++x) {
            const bool want = std::find(c.filled.begin(), c.filled.end(), x) != c.filled.end();
            EXPECT_EQ(!p.text(QStringLiteral("X%1").arg(x)).isEmpty(), want)
                << c.kabusoku << " " << c.over << " " << c.method << " X" << x;
        }
    }
}

TEST(GensenboPage, TheLayoutOfTheYear)
{
    // Both the processing year and NendoNo must have reached 13; either one alone keeps the older
    // layout.
    EXPECT_FALSE(funcGensenbo2013(2013, QStringLiteral("12")));
    EXPECT_TRUE(funcGensenbo2013(2013, QStringLiteral("13")));
    EXPECT_FALSE(funcGensenbo2013(2012, QStringLiteral("16")));
    EXPECT_TRUE(funcGensenbo2013(2025, QStringLiteral("16")));
    Ledger old;
    old.run.SyoriNen = 2012;
    old.run.NendoNo = QStringLiteral("12");
    // The older layout adds the two pension amounts into one text, 60,000 + 20,000 = 80,000.
    old.in.Nencho.set(QStringLiteral("NenkinHoken"), 60000).set(QStringLiteral("NenkinHoken2"), 20000);
    old.in.Nencho.set(QStringLiteral("Nenzei"), 50000).set(QStringLiteral("TukinSeisanKin"), 1000);
    const TFormPage a = old.page();
    EXPECT_EQ(a.text(QStringLiteral("M1")), QStringLiteral("80,000 円)"));
    EXPECT_EQ(a.text(QStringLiteral("X15")), QString());
    EXPECT_EQ(a.text(QStringLiteral("Tukin1")), QString());
    Ledger now;
    // X15 is the tax less the housing credit, 50,000 - 20,000 = 30,000. The older ledger also had
    // Nenzei set and left this box blank.
    now.in.Nencho.set(QStringLiteral("Nenzei"), 50000).set(QStringLiteral("JyutakuKoujyo"), 20000);
    now.in.Nencho.set(QStringLiteral("TukinSeisanKin"), 1234).set(QStringLiteral("TukinSeisan"), QStringLiteral("精算"));
    const TFormPage b = now.page();
    EXPECT_EQ(b.text(QStringLiteral("M1")), QString());
    EXPECT_EQ(b.text(QStringLiteral("X15")), QStringLiteral("30,000"));
    EXPECT_EQ(b.text(QStringLiteral("Tukin1")), QStringLiteral("「非課税となる通勤手当　　"));
    EXPECT_EQ(b.text(QStringLiteral("Tukin2")), QStringLiteral(" 1,234円（精算）」"));
}

TEST(GensenboPage, AnUnsetPayDatePrintsNoMonthOrDay)
{
    Ledger l;
    l.run.KyuyoSikyu[4] = 0;
    const TFormPage p = l.page();
    EXPECT_EQ(cell(p, 1, 5), QString());
    EXPECT_EQ(cell(p, 2, 5), QString());
    // A salary row prints its date even without a payment, unlike a bonus row, so April shows that
    // only the unset May date is left out.
    EXPECT_EQ(cell(p, 1, 4), QStringLiteral("4"));
}

TEST(GensenboPage, DeclarationMarks)
{
    // A widower with a disabled spouse counted among the household's.
    Ledger l;
    l.in.Syain.set(QStringLiteral("NenchoSyori"), 0);
    l.in.FuyouSet.set(QStringLiteral("KojoHaiguKbn"), true).set(QStringLiteral("HaiguKbn"), true)
        .set(QStringLiteral("IppanSyogai"), 1).set(QStringLiteral("Ippan"), 1).set(QStringLiteral("KafuKbn"), true);
    l.in.Nencho.set(QStringLiteral("HaiguKoujyo"), 380000).set(QStringLiteral("KoujyoGoKingaku"), 3000000);
    l.in.Family = TGensenboFamily{0, 0, 0, 0};
    TFormPage p = l.page();
    EXPECT_EQ(p.text(QStringLiteral("D1")), QStringLiteral("○"));
    EXPECT_EQ(p.text(QStringLiteral("D3")), QStringLiteral("○"));
    EXPECT_EQ(p.text(QStringLiteral("D5")), QStringLiteral("○"));
    EXPECT_EQ(p.text(QStringLiteral("S2")), QStringLiteral("○"));
    EXPECT_EQ(p.text(QStringLiteral("S3")), QString());
    EXPECT_EQ(p.text(QStringLiteral("S11")), QStringLiteral("○"));
    EXPECT_EQ(p.text(QStringLiteral("Cap.Kafu")), QStringLiteral("寡夫"));
    // From 2020 a single parent in the widower's place, never a special widow.
    l.run.SyoriNen = 2020;
    // The ledger is reused, so KafuKbn and the other marks set above still apply.
    l.in.Syain.set(QStringLiteral("Sex"), 1);
    l.in.FuyouSet.set(QStringLiteral("Kafu"), 1).set(QStringLiteral("HitorioyaKbn"), true);
    p = l.page();
    EXPECT_EQ(p.text(QStringLiteral("Cap.Kafu")), QStringLiteral("ひとり親"));
    EXPECT_EQ(p.text(QStringLiteral("S11")), QStringLiteral("○"));
    EXPECT_EQ(p.text(QStringLiteral("S10")), QString());
    EXPECT_EQ(p.text(QStringLiteral("S9")), QString());
    // The secondary column: no declaration block at all.
    l.in.Syain.set(QStringLiteral("GensenKbn"), 1);
    // The declaration fields remain set; GensenKbn 1 alone must blank the whole block.
    p = l.page();
    EXPECT_EQ(p.text(QStringLiteral("Otsu")), QStringLiteral("○"));
    for (const char* c : {"D1", "D3", "D5", "S2", "S11", "F1"})
        EXPECT_EQ(p.text(QString::fromLatin1(c)), QString()) << c;
}

TEST(GensenboPage, MoneyTexts)
{
    EXPECT_EQ(funcStrToKingaku(QStringLiteral("△12,345")), -12345);
    EXPECT_EQ(funcStrToKingaku(QStringLiteral("-500")), -500);
    EXPECT_EQ(funcStrToKingaku(QStringLiteral("1,000")), 1000);
    EXPECT_EQ(funcStrToKingaku(QString()), 0);
    // The full-width dash is the ledger's mark for a row without a calculated tax, so it reads as
    // zero and not as a minus sign.
    EXPECT_EQ(funcStrToKingaku(QStringLiteral("－")), 0);
}

}  // namespace
