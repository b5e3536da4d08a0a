// The totals materials and the list of slips to file: the filing classes at
// each threshold, the slip's tax, the payment table with its entered rows,
// leavers and the adjustment's payment, the cells of the form, and a run
// that classifies by the recalculated figures.
#include "engine/uMeisai.h"
#include "foundation/core/MsgScript.h"
#include "platform/core/cp932.h"
#include "platform/db/Query.h"
#include "yearend/NenchoPrintKit.h"
#include "yearend/tests/ReportFixture.h"
#include "yearend/uGoukeiHyoShiryo.h"

using namespace wd;
using namespace wd::yearend;
using namespace wd::yearend::test;

namespace {

TGokeiSyain slip(Yen pay, int jyugyoin, bool calc, int gensen = 0, int syugyo = 0, bool saigai = false)
{
    TGokeiSyain s;
    s.KazeiKyuyo = pay - 100;
    s.KazeiGenbutsu = 100;  // every part of the pay counts
    s.JyugyoinKbn = jyugyoin;
    s.CalcFlg = calc;
    s.GensenKbn = gensen;
    s.SyugyoKbn = syugyo;
    s.SaigaiKbn = saigai;
    return s;
}

TEST(TeisyutuKbn, EveryClassAtItsThresholdAndOneYenAbove)
{
    struct Case {
        const char* who;
        int jyugyoin;
        bool calc;
        int gensen, syugyo;
        bool saigai;
        Yen limit;
        int atLimit, above;
    } cases[] = {
        {"officer, adjusted", 0, true, 0, 0, false, 1'500'000, 1, 7},
        {"officer worker, adjusted", 1, true, 0, 0, false, 1'500'000, 1, 7},
        {"employee, adjusted", 2, true, 0, 0, false, 5'000'000, 2, 8},
        {"temporary, adjusted", 3, true, 0, 0, false, 5'000'000, 2, 8},
        // A leaver whose adjustment is done is judged as any adjusted one.
        {"adjusted leaver officer", 0, true, 0, 2, false, 1'500'000, 1, 7},
        {"adjusted leaver employee", 2, true, 0, 1, false, 5'000'000, 2, 8},
        {"secondary column, officer", 0, false, 1, 0, false, 500'000, 3, 9},
        {"secondary column, employee", 2, false, 1, 0, false, 500'000, 3, 9},
        {"not adjusted", 2, false, 0, 0, false, 20'000'000, 13, 10},
        {"leaver officer", 1, false, 0, 1, false, 500'000, 4, 11},
        {"death leaver officer", 0, false, 0, 5, false, 500'000, 4, 11},
        {"disaster officer", 0, false, 0, 0, true, 500'000, 4, 11},
        {"leaver employee", 2, false, 0, 2, false, 2'500'000, 5, 12},
        {"disaster employee", 3, false, 0, 0, true, 2'500'000, 5, 12},
        {"leaver far above", 2, false, 0, 2, false, 20'000'000, 12, 10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(funcTeisyutuKbn(slip(c.limit, c.jyugyoin, c.calc, c.gensen, c.syugyo, c.saigai)), c.atLimit) << c.who;
        EXPECT_EQ(funcTeisyutuKbn(slip(c.limit + 1, c.jyugyoin, c.calc, c.gensen, c.syugyo, c.saigai)), c.above)
            << c.who;
        // Nothing paid is class 6 whoever it is.
        EXPECT_EQ(funcTeisyutuKbn(slip(0, c.jyugyoin, c.calc, c.gensen, c.syugyo, c.saigai)), 6) << c.who;
        EXPECT_EQ(funcTeisyutuKbn(slip(-1, c.jyugyoin, c.calc, c.gensen, c.syugyo, c.saigai)), 6) << c.who;
    }
    for (int k = 1; k <= 13; ++k)
        EXPECT_EQ(funcTeisyutu(k), k >= 7 && k <= 12) << k;
}

TEST(TeisyutuKbn, MarksAndReasonLinesAsPrinted)
{
    const QString zen5 = QString(5, QChar(0x3000));
    const QString zen3 = QString(3, QChar(0x3000));
    const QString otsuIgai = QStringLiteral("・乙欄以外") + zen5 + u' ' + QStringLiteral("・退職者又は災害者");
    struct Case {
        int kbn;
        const char16_t* mark;
        QString lines[3];
    } cases[] = {
        {1, u"×", {QStringLiteral("・年調する"), QStringLiteral("・役員又は役員(労働者)"), QStringLiteral("・支払金額が150万円以下")}},
        {4, u"×", {QStringLiteral("・年調しない"), otsuIgai, QStringLiteral("・役員又は役員労働者 ・支払金額が50万円以下")}},
        {5, u"×", {QStringLiteral("・年調しない"), otsuIgai,
                    QStringLiteral("・常用又は臨時") + zen3 + u' ' + QStringLiteral("・支払金額が250万円以下")}},
        {6, u"×", {QString(), QStringLiteral("・支払金額が0円"), QString()}},
        {9, u"○", {QStringLiteral("・年調しない"), QStringLiteral("・乙欄"), QStringLiteral("・支払金額が50万円超")}},
        {10, u"○", {QStringLiteral("・年調しない"), QStringLiteral("・乙欄以外"), QStringLiteral("・支払金額が2000万円超")}},
        {12, u"○", {QStringLiteral("・年調しない"), otsuIgai,
                     QStringLiteral("・常用又は臨時") + zen3 + u' ' + QStringLiteral("・支払金額が250万円超")}},
        {13, u"×", {QStringLiteral("・年調しない"), QStringLiteral("・乙欄以外"), QStringLiteral("・支払金額が2000万円以下")}},
    };
    for (const Case& c : cases) {
        const TTeisyutuReason r = funcTeisyutuReason(c.kbn);
        EXPECT_EQ(r.Mark, QString::fromUtf16(c.mark)) << c.kbn;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(cp932::encode(r.Lines[size_t(i)]), cp932::encode(c.lines[i])) << c.kbn << " line " << i;
    }
    // The first item of a shared line is padded to 21 bytes.
    EXPECT_EQ(cp932::byteLength(QStringLiteral("・乙欄以外") + zen5 + u' '), 21);
    EXPECT_EQ(cp932::byteLength(QStringLiteral("・常用又は臨時") + zen3 + u' '), 21);
    for (int k = 1; k <= 13; ++k)
        EXPECT_FALSE(funcTeisyutuReason(k).Mark.isEmpty()) << k;
}

TEST(SlipAmounts, PayAndTaxOfTheSlip)
{
    const TDateTime lastDay = encodeDate(2025, 12, 20);
    TGokeiSyain s;
    s.KazeiKyuyo = 3'000'000;
    s.KazeiSyoyo = 500'000;
    s.KazeiGenbutsu = 10'000;
    s.KazeiZensyoku = 200'000;
    s.GensenKyuyo = 60'000;
    s.GensenSyoyo = 20'000;
    s.GensenZensyoku = 5'000;
    s.KakuteiNenzei = 70'000;
    s.CalcFlg = true;
    EXPECT_EQ(funcSlipPay(s), 3'710'000);
    EXPECT_EQ(funcGensenTotal(s), 85'000);
    struct Case {
        const char* who;
        int method;
        bool calc;
        int syugyo;
        TDateTime left;
        Yen tax;
    } cases[] = {
        {"adjusted", 0, true, 0, 0, 70'000},
        {"no adjustment by method", 6, true, 0, 0, 85'000},
        {"adjustment not done", 0, false, 0, 0, 85'000},
        {"leaver without adjustment, gone before", 0, true, 1, encodeDate(2025, 7, 31), 85'000},
        {"leaver without adjustment, on the last day", 0, true, 1, lastDay, 85'000},
        {"leaver without adjustment, empty date", 0, true, 1, 0, 85'000},
        {"leaver without adjustment, after the last day", 0, true, 1, lastDay + 1, 70'000},
        {"leaver adjusted", 0, true, 2, encodeDate(2025, 7, 31), 70'000},
    };
    for (const Case& c : cases) {
        s.NenchoSyori = c.method;
        s.CalcFlg = c.calc;
        s.SyugyoKbn = c.syugyo;
        s.TaisyokuDay = c.left;
        EXPECT_EQ(funcSlipTax(s, lastDay), c.tax) << c.who;
    }
}

TEST(PaymentTable, RowsOfTheYearAndTheirTotals)
{
    const TDateTime lastDay = encodeDate(2025, 12, 20);
    std::vector<TGokeiSyain> rows(4);
    // A refund settled with the December salary.
    rows[0].SearchKey = 1;
    rows[0].CalcFlg = true;
    rows[0].KabusokuKin = -5'000;
    // A July leaver adjusted on leaving, with a previous employer.
    rows[1].SearchKey = 2;
    rows[1].CalcFlg = true;
    rows[1].SyugyoKbn = 2;
    rows[1].TaisyokuDay = encodeDate(2025, 7, 31);
    rows[1].LastKyuyo = 7;
    rows[1].NenchoSyori = 5;
    rows[1].KabusokuKin = 1'200;
    rows[1].ZensyokuFlg = true;
    rows[1].ZenSyunyu = 800'000;
    rows[1].ZenSyotoku = 9'000;
    // Adjusted with bonus round 1, while the company has no bonus rounds.
    rows[2].SearchKey = 3;
    rows[2].CalcFlg = true;
    rows[2].NenchoSyori = 1;
    rows[2].KabusokuKin = 700;
    // No adjustment: his over/under is not entered.
    rows[3].SearchKey = 4;
    rows[3].NenchoSyori = 6;
    rows[3].KabusokuKin = -9'999;

    std::vector<TNenchoMeisaiLine> meisai;
    for (int key : {1, 2})
        for (int m = 1; m <= 12; ++m)
            meisai.push_back({key, 0, m, 0, 300'000, 6'000});
    // The entered row of March (read first) stands for the payment.
    meisai.insert(meisai.begin() + 2, {1, 0, 3, 1, 310'000, 6'500});
    // December's payslip settled employee 1's adjustment in place of its
    // tax.
    for (TNenchoMeisaiLine& m : meisai)
        if (m.Syain == 1 && m.SikyuKbn == 0 && m.SikyuKai == 12)
            m.CalcZeigaku = -5'000;
    // A payment with no taxable pay adds nothing.
    meisai.push_back({3, 0, 5, 0, 0, 1'000});
    meisai.push_back({3, 1, 1, 0, 500'000, 700});
    // Someone outside the selection.
    meisai.push_back({99, 0, 1, 0, 300'000, 6'000});

    TPaymentTable t = funcPaymentTable(rows, meisai, 0, lastDay);
    // January: both.
    EXPECT_EQ(t[0][pcPersons], 2);
    EXPECT_EQ(t[0][pcPay], 600'000);
    EXPECT_EQ(t[0][pcTax], 12'000);
    // March: the entered row of employee 1.
    EXPECT_EQ(t[2][pcPay], 610'000);
    EXPECT_EQ(t[2][pcTax], 12'500);
    EXPECT_EQ(t[4][pcPersons], 2);  // May: the zero payment is no person
    // The leaver counts through July only.
    EXPECT_EQ(t[6][pcPersons], 2);
    EXPECT_EQ(t[7][pcPersons], 1);
    // December carries employee 1's adjustment: his tax of it stays out, the
    // excess is entered; method 5 enters its shortfall there too.
    EXPECT_EQ(t[11][pcPersons], 1);
    EXPECT_EQ(t[11][pcTax], 0);
    EXPECT_EQ(t[11][pcExcess], 5'000);
    EXPECT_EQ(t[11][pcShortfall], 1'200);
    EXPECT_EQ(t[11][pcNet], 1'200 - 5'000);
    // No bonus rounds: the bonus row is not counted, the adjustment is.
    EXPECT_EQ(t[12][pcPersons], 0);
    EXPECT_EQ(t[12][pcPay], 0);
    EXPECT_EQ(t[12][pcShortfall], 700);
    EXPECT_EQ(t[12][pcNet], 700);
    // Totals: 12 + 7 payments of 300,000, March's 10,000 more.
    EXPECT_EQ(t[16][pcPersons], 0);
    EXPECT_EQ(t[16][pcPay], 19 * 300'000 + 10'000);
    EXPECT_EQ(t[16][pcTax], 18 * 6'000 + 500);
    EXPECT_EQ(t[16][pcShortfall], 1'900);
    EXPECT_EQ(t[16][pcExcess], 5'000);
    EXPECT_EQ(t[16][pcNet], t[16][pcTax] + 1'900 - 5'000);
    EXPECT_EQ(t[17][pcPay], 800'000);
    EXPECT_EQ(t[17][pcTax], 9'000);
    EXPECT_EQ(t[18][pcPay], t[16][pcPay] + 800'000);
    EXPECT_EQ(t[18][pcTax], t[16][pcTax] + 9'000);
    EXPECT_EQ(t[18][pcNet], t[16][pcNet]);

    // With bonus rounds the round's row counts, and its tax stays out as
    // the round that carries employee 3's adjustment.
    t = funcPaymentTable(rows, meisai, 2, lastDay);
    EXPECT_EQ(t[12][pcPersons], 1);
    EXPECT_EQ(t[12][pcPay], 500'000);
    EXPECT_EQ(t[12][pcTax], 0);
    EXPECT_EQ(t[12][pcShortfall], 700);

    // What a payslip settled stands, though the adjustment came to another
    // amount: December refunded 4,000 where the host's payslip said so.
    for (TNenchoMeisaiLine& m : meisai)
        if (m.Syain == 1 && m.SikyuKbn == 0 && m.SikyuKai == 12)
            m.CalcZeigaku = -4'000;
    EXPECT_EQ(funcPaymentTable(rows, meisai, 0, lastDay)[11][pcExcess], 4'000);
    for (TNenchoMeisaiLine& m : meisai)
        if (m.Syain == 1 && m.SikyuKbn == 0 && m.SikyuKai == 12)
            m.CalcZeigaku = -5'000;

    // The cells: a row with an amount shows it all; a row with only an
    // adjustment keeps its persons empty and its zeros blank.
    TTeisyutuSum sum;
    sum.Paid = 3;
    sum.Pay = 1'234'567;
    const auto cells = funcGokeiCells(sum, funcPaymentTable(rows, meisai, 0, lastDay));
    EXPECT_EQ(cells[5], QStringLiteral("3"));
    EXPECT_EQ(cells[7], QStringLiteral("1,234,567"));
    EXPECT_EQ(cells[9], QStringLiteral("0"));
    const auto cell = [&](int d, int c) { return cells[size_t(12 + 6 * d + c)]; };
    EXPECT_EQ(cell(0, pcPersons), QStringLiteral("2"));
    EXPECT_EQ(cell(0, pcShortfall), QStringLiteral("0"));
    EXPECT_EQ(cell(12, pcPersons), QString());
    EXPECT_EQ(cell(12, pcPay), QString());
    EXPECT_EQ(cell(12, pcShortfall), QStringLiteral("700"));
    EXPECT_EQ(cell(15, pcNet), QString());
    EXPECT_EQ(cell(16, pcPersons), QString());
    EXPECT_EQ(cell(16, pcShortfall), QStringLiteral("1,900"));
    EXPECT_EQ(cell(17, pcPay), QStringLiteral("800,000"));
    EXPECT_EQ(cell(17, pcShortfall), QString());
    EXPECT_EQ(cell(18, pcExcess), QStringLiteral("5,000"));
}

TEST(TeisyutuSum, FiguresOfTheSlips)
{
    const TDateTime lastDay = encodeDate(2025, 12, 20);
    std::vector<TGokeiSyain> rows;
    TGokeiSyain a = slip(6'000'000, 2, true);
    a.SearchKey = 1;
    a.KazeiZensyoku = 1'000'000;
    a.KazeiKyuyo -= 1'000'000;
    a.GensenZensyoku = 10'000;
    a.KakuteiNenzei = 150'000;
    rows.push_back(a);
    TGokeiSyain b = slip(1'000'000, 2, true);  // adjusted to no tax
    b.SearchKey = 2;
    rows.push_back(b);
    TGokeiSyain c = slip(900'000, 2, false, 0, 1);  // gone last year, no bonus
    c.SearchKey = 3;
    c.TaisyokuDay = encodeDate(2024, 12, 20);
    rows.push_back(c);
    TGokeiSyain d = slip(0, 2, true);
    d.SearchKey = 4;
    rows.push_back(d);
    const TTeisyutuSum s = procTeisyutuSum(rows, {}, encodeDate(2024, 12, 20), lastDay);
    EXPECT_EQ(s.Paid, 2);
    EXPECT_EQ(s.NoTax, 1);
    EXPECT_EQ(s.Pay, 5'000'000 + 1'000'000);
    EXPECT_EQ(s.Tax, 150'000 - 10'000);
    EXPECT_EQ(s.FileCount, 1);
    EXPECT_EQ(s.FilePay, 6'000'000);
    EXPECT_EQ(s.FileTax, 150'000);
    // With a bonus payslip the leaver of last year counts.
    EXPECT_EQ(procTeisyutuSum(rows, {3}, encodeDate(2024, 12, 20), lastDay).Paid, 3);
}

class GoukeiRun : public YearEndReportCompany {
protected:
    void TearDown() override
    {
        procNenchoKeisanInstall({});
        YearEndReportCompany::TearDown();
    }
};

TEST_F(GoukeiRun, TheListClassifiesByTheRecalculatedFigures)
{
    // Stored: 4,000,000 (not to file); recalculated: 6,000,000 (to file).
    addReportEmployee({.key = 1, .code = QStringLiteral("0001")},
                      {{"KazeiKyuyo", 4'000'000}, {"GensenKyuyo", 90'000}, {"KakuteiNenzei", 80'000}});
    // Stored: 6,000,000; recalculated 3,000,000.
    addReportEmployee({.key = 2, .code = QStringLiteral("0002")},
                      {{"KazeiKyuyo", 6'000'000}, {"GensenKyuyo", 200'000}, {"KakuteiNenzei", 190'000}});
    // Method 5 without a year-end pay date: in neither report.
    addReportEmployee({.key = 3, .code = QStringLiteral("0003"), .nenchoSyori = 5}, {{"KazeiKyuyo", 9'000'000}});
    procNenchoKeisanInstall([this] {
        const int key = CurMeisai.SyainKey;
        const double pay = key == 1 ? 6'000'000 : key == 2 ? 3'000'000 : 0;
        company().execSQL(QStringLiteral("UPDATE tNenchoData SET KazeiKyuyo = %1 WHERE Syain = %2").arg(pay).arg(key));
        return true;
    });
    MsgScript script;
    std::vector<TTeisyutuLine> lines;
    {
        TNenchoRun run(QString::fromUtf8(kTeisyutuListCaption));
        ASSERT_TRUE(procTeisyutuListData(run, false, lines));
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].SyainCD, QStringLiteral("0001"));
    EXPECT_EQ(lines[0].Pay, 6'000'000);
    EXPECT_EQ(lines[0].Tax, 80'000);
    EXPECT_EQ(lines[0].Kbn, 8);
    {
        TNenchoRun run(QString::fromUtf8(kTeisyutuListCaption));
        ASSERT_TRUE(procTeisyutuListData(run, true, lines));
    }
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].Pay, 3'000'000);
    EXPECT_EQ(lines[1].Kbn, 2);
    EXPECT_EQ(script.count(), 0);

    // The totals materials read the same recalculated rows.
    TGokeiHyoData data;
    {
        TNenchoRun run(QString::fromUtf8(kGokeiHyoCaption));
        ASSERT_TRUE(procGokeiHyoData(run, data));
    }
    EXPECT_EQ(data.Sum.Paid, 2);
    EXPECT_EQ(data.Sum.Pay, 9'000'000);
    EXPECT_EQ(data.Sum.FileCount, 1);
    EXPECT_EQ(data.Cells[2], QStringLiteral("株式会社年調"));
}

}  // namespace
