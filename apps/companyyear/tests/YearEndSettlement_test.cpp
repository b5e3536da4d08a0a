// The year-end adjustment settled on the payment that carries it, checked
// as a payroll office checks it: a whole year of one client through the
// runs the menu commands call, the figures worked out by hand from the
// official tables of 2026 (the monthly withholding table of 2026, the
// employment-insurance rates of fiscal 2025 and 2026 by the closing date)
// and the year-end law of 2026; never from the program's output.
#include "apps/companyyear/tests/CompanyYear.h"
#include "engine/PayslipBatch.h"
#include "engine/ReceivedSlots.h"
#include "yearend/NenchoMeisaisyo.h"
#include "yearend/uKanpukinList.h"
#include "yearend/uNenchoList.h"

namespace wd::companyyear {
namespace {

using YearEndSettlement = CompanyYear;

// A year of 300,000 a month adjusted in December (refundedInDecember):
// December's payslip refunds 15,520, and the year's prints agree with it.
TEST_F(YearEndSettlement, TheDecemberSalaryRefundsWhatTheYearOverWithheld)
{
    int a = 0;
    ASSERT_NO_FATAL_FAILURE(refundedInDecember(a));
    EXPECT_EQ(result(a, "GensenKyuyo"), 86020);
    EXPECT_EQ(result(a, "KakuteiNenzei"), 70500);
    EXPECT_EQ(result(a, "KabusokuKin"), -15520);

    // The year-end recalculation with December open: the same.
    recalculate({a});
    checkMonth(0, 12, {{a, 300000, 0, 1500, -15520, 314020}});
    EXPECT_EQ(result(a, "KabusokuKin"), -15520);
    EXPECT_EQ(result(a, "Kanpu"), 15520);
    {
        // The entry list holds it.
        processing::TEntryList list(0, QStringLiteral("給与明細入力（一覧）"));
        ASSERT_TRUE(list.open());
        ASSERT_EQ(list.employeeCount(), 1);
        const TMeisai& p = list.payslip(0);
        int shown = 0;
        for (int s = 1; s <= kKoujoSlots; ++s)
            if (p.KoujoKey[s] == ItemKey::SalaryTax) {
                EXPECT_EQ(p.KoujoKin[s], Currency::fromYen(-15520));
                ++shown;
            }
        for (int s = 1; s <= kGokeiSlots; ++s)
            if (p.GokeiKey[s] == 58) {
                EXPECT_EQ(p.GokeiKin[s], Currency::fromYen(314020));
                ++shown;
            }
        EXPECT_EQ(shown, 2);
    }

    run(false);  // December finalised
    checkMonth(0, 12, {{a, 300000, 0, 1500, -15520, 314020}});
    fbWrite(payreports::FBSalary, 12, 12, 25);
    EXPECT_EQ(fbRecords(), QStringList({QStringLiteral("0005-135 1111111 0000314020"), QStringLiteral("000001 000000314020")}));

    // Recalculated after the finalise, nothing of what was paid moves.
    const QVariantMap k{{"K", a}};
    const QString payslip = stored(QStringLiteral("tMeisai"), QStringLiteral("SyainKey = :K"), k);
    const QString payments = stored(QStringLiteral("tNenchoMeisai"), QStringLiteral("Syain = :K"), k);
    const QString year = stored(QStringLiteral("tNenchoData"), QStringLiteral("Syain = :K"), k);
    recalculate({a});
    EXPECT_EQ(stored(QStringLiteral("tMeisai"), QStringLiteral("SyainKey = :K"), k), payslip);
    EXPECT_EQ(stored(QStringLiteral("tNenchoMeisai"), QStringLiteral("Syain = :K"), k), payments);
    EXPECT_EQ(stored(QStringLiteral("tNenchoData"), QStringLiteral("Syain = :K"), k), year);

    // Over the year he bears exactly the annual tax.
    EXPECT_EQ(taxOfTheYear(a), 70500);

    // The withholding slip: his pay, income, deductions, insurance and tax.
    {
        const yearend::TFormPage page = slipPage(a);
        EXPECT_EQ(slipAmount(page, "Pay"), QStringLiteral("3,600,000"));
        EXPECT_EQ(slipAmount(page, "Kyuyo"), QStringLiteral("2,440,000"));
        EXPECT_EQ(slipAmount(page, "Koujo"), QStringLiteral("1,058,450"));
        EXPECT_EQ(slipAmount(page, "Syaho"), QStringLiteral("18,450"));
        EXPECT_EQ(slipAmount(page, "Gensen"), QStringLiteral("70,500"));
    }
    // The withholding ledger: "－" for December's tax, the refund in its
    // over/under and net columns; the year's withheld 86,020.
    ledgerShows(a, {{"P3_11", "300,000"}, {"P4_11", "1,500"}, {"P5_11", "298,500"}, {"P7_11", "7,820"},
                    {"P9_11", "7,820"},   {"P3_12", "300,000"}, {"P7_12", "－"},    {"P8_12", "△15,520"},
                    {"P9_12", "△15,520"}, {"T3_1", "3,600,000"}, {"T4_1", "18,450"}, {"T7_1", "86,020"},
                    {"A3", "3,600,000"},  {"A4", "2,440,000"}, {"A5", "18,450"},   {"A12", "1,058,450"},
                    {"A13", "1,381,000"}, {"X3", "86,020"},    {"X6", "70,500"},   {"X7", "△15,520"},
                    {"X10", "15,520"},    {"X11", "15,520"}});
    // The over/under list: 86,020 withheld, 15,520 over-withheld.
    {
        const std::vector<yearend::TKabusokuLine> lines = yearend::funcKabusokuLines(company_, {a});
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].Amounts, (yearend::TKabusokuAmounts{86020, 15520, 0}));
    }
    // The payslip's year's sums: the tax of the year is the annual tax.
    const payreports::TRuikei sums = yearSums(a, 0, 12);
    EXPECT_EQ(sums.Kazei, Currency::fromYen(3600000));
    EXPECT_EQ(sums.Syaho, Currency::fromYen(18450));
    EXPECT_EQ(sums.Zei, Currency::fromYen(70500));
    // The withholding-tax materials of December: the salary's tax without
    // the refund, which offsets nothing of the month and is carried over.
    EXPECT_EQ(taxMaterials(12), (QStringList{QStringLiteral("給与 1 300,000 0"), QStringLiteral("年末調整(不足税額)  - 0"),
                                             QStringLiteral("年末調整(超過税額)  - 0"), QStringLiteral("差引税額（本税）  - 0"),
                                             QStringLiteral("繰越超過税額  - 15,520")}));
    // The totals materials of the slips: December's tax without the refund,
    // the refund as its excess.
    {
        const yearend::TGokeiHyoData data = slipTotals();
        using yearend::pcExcess, yearend::pcPay, yearend::pcShortfall, yearend::pcTax;
        EXPECT_EQ(data.Table[10][pcTax], 7820);
        EXPECT_EQ(data.Table[11][pcPay], 300000);
        EXPECT_EQ(data.Table[11][pcTax], 0);
        EXPECT_EQ(data.Table[11][pcShortfall], 0);
        EXPECT_EQ(data.Table[11][pcExcess], 15520);
    }
    EXPECT_TRUE(notice_.errors.isEmpty()) << notice_.errors.join(u'\n').toStdString();
}

// A client that adjusts with the winter bonus, paid this year on 10
// December, before the December salary of the 25th. The bonus is then not
// the year's last payment: the adjustment would leave out the December
// salary. The bonus run moves the employees adjusted with the bonus to the
// December salary (after asking), which settles the year, the bonus
// withholding its own tax.
// B, 200,000 a month, grade 200,000: health 9,850, pension 18,300,
// employment 1,000: 29,150; tax on 170,850 (row 169,000) 3,270; net
// 167,580. The bonus, one month: 200,000, the same 29,150 of insurance;
// 170,850 at the rate of November's 170,850 without dependants (94,000 to
// 260,000: 4.084 %) = 6,977.51: 6,977; net 163,873. The year with the
// previous payroll's 1,595,000, 242,550 and 9,000: 2,195,000 of pay
// (salary income 1,453,000) and 330,000 of insurance, deductions 1,370,000,
// taxable 83,000, 4,150 and 4,237 with the surtax: 4,200. Withheld before
// December 9,000 + 3,270 + 6,977 = 19,247: December refunds 15,047 and pays
// 200,000 - 29,150 + 15,047 = 185,897.
TEST_F(YearEndSettlement, ABonusBeforeTheDecemberSalaryLeavesTheAdjustmentToTheSalary)
{
    wd::test::FakeClock clock(encodeDate(2026, 11, 2) + encodeTime(9, 0, 0, 0));
    ASSERT_NO_FATAL_FAILURE(newClient([](masters::TSimeSikyuInput& in) {
        in.syoyo = {{true, encodeDate(2026, 12, 10), QStringLiteral("冬季賞与")}};
        in.nencho = masters::NenchoKind::Bonus;
    }));
    EXPECT_EQ(KaisyaDef.NenchoSyori, 1);
    const int b = hireOne({.code = QStringLiteral("0002"), .name = QStringLiteral("馬場 次郎"),
                           .kana = QStringLiteral("ﾊﾞﾊﾞ ｼﾞﾛｳ"), .birthDay = encodeDate(1991, 7, 1), .price = 200000,
                           .housyu = 200000, .zenSyunyu = 1595000, .zenSyaho = 242550, .zenSyotoku = 9000,
                           .accountNo = QStringLiteral("2222222"), .accountKana = QStringLiteral("ﾊﾞﾊﾞ ｼﾞﾛｳ")});
    ASSERT_FALSE(HasFailure());
    const auto method = [&] {
        return value(QStringLiteral("SELECT NenchoSyori FROM mSyain WHERE SearchKey = :K"), {{"K", b}}).toInt();
    };
    EXPECT_EQ(method(), 1);

    run(false);
    run(false);
    checkMonth(0, 11, {{b, 200000, 0, 29150, 3270, 167580}});

    // 賞与処理 started: the question, answered OK; B is adjusted with the
    // December salary from now on.
    notice_.messages.clear();
    run(true);
    EXPECT_EQ(method(), 0);
    EXPECT_TRUE(notice_.messages.join(u'\n').contains(QStringLiteral("給与年調に自動変更されますが")))
        << notice_.messages.join(u'\n').toStdString();
    {
        processing::TEntryList list(1, QStringLiteral("賞与明細入力（一覧）"));
        ASSERT_TRUE(list.open());
        ASSERT_EQ(list.employeeCount(), 1);
        ASSERT_EQ(list.cellCheck(0, 0, 1.0), processing::CellCheck::Accepted);
        ASSERT_TRUE(list.writeBack());
    }
    run(true);  // finalised
    checkMonth(1, 1, {{b, 200000, 0, 29150, 6977, 163873}});

    run(false);
    checkMonth(0, 12, {{b, 200000, 0, 29150, -15047, 185897}});
    run(false);
    checkMonth(0, 12, {{b, 200000, 0, 29150, -15047, 185897}});
    fbWrite(payreports::FBSalary, 12, 12, 25);
    EXPECT_EQ(fbRecords(), QStringList({QStringLiteral("0005-135 2222222 0000185897"), QStringLiteral("000001 000000185897")}));

    recalculate({b});
    EXPECT_EQ(result(b, "KakuteiNenzei"), 4200);
    EXPECT_EQ(result(b, "GensenSyoyo"), 6977);
    EXPECT_EQ(result(b, "KabusokuKin"), -15047);
    EXPECT_EQ(9000 + taxOfTheYear(b), 4200);

    ledgerShows(b, {{"P7_11", "3,270"}, {"P7_12", "－"}, {"P8_12", "△15,047"}, {"P9_12", "△15,047"},
                    {"P3_13", "200,000"}, {"P7_13", "6,977"}, {"P9_13", "6,977"}, {"T7_1", "3,270"},
                    {"T7_2", "6,977"}, {"X6", "4,200"}});
    EXPECT_TRUE(notice_.errors.isEmpty()) << notice_.errors.join(u'\n').toStdString();
}

// A tax the host brings on the December salary that settles the adjustment
// is kept as every typed amount is: through the year-end data entry, the
// reports' recalculation and the finalise. Once finalised, the year-end row
// keeps it as what the payment settled, and the rest of the adjustment is
// left to refund on its own. The prints then say what was withheld, beside
// what the adjustment comes to.
// B as above, adjusted with the December salary and paid no bonus: the
// year 1,995,000 of pay (salary income 1,255,000) and 300,850 of
// insurance; the basic deduction leaves nothing taxed: the 9,000 + 3,270
// withheld, 12,270, is over-withheld, and December would pay 200,000 -
// 29,150 + 12,270 = 183,120. The host's payslip refunds 10,000:
// December pays 200,000 - 29,150 + 10,000 = 180,850, and 2,270 stays to be
// refunded.
TEST_F(YearEndSettlement, AHostsTaxOnTheSettlingSalaryIsWhatThePrintsShow)
{
    ASSERT_NO_FATAL_FAILURE(salaryClient());
    const int b = hireOne({.code = QStringLiteral("0002"), .name = QStringLiteral("馬場 次郎"),
                           .kana = QStringLiteral("ﾊﾞﾊﾞ ｼﾞﾛｳ"), .birthDay = encodeDate(1991, 7, 1), .price = 200000,
                           .housyu = 200000, .bonus = false, .zenSyunyu = 1595000, .zenSyaho = 242550,
                           .zenSyotoku = 9000, .accountNo = QStringLiteral("2222222"),
                           .accountKana = QStringLiteral("ﾊﾞﾊﾞ ｼﾞﾛｳ")});
    ASSERT_FALSE(HasFailure());
    run(false);
    run(false);
    run(false);
    checkMonth(0, 12, {{b, 200000, 0, 29150, -12270, 183120}});

    // The host's December payslip received, with its refund of 10,000 (the
    // merge marks what it brings as typed), and every current payslip
    // recalculated after it.
    {
        db::Table t(company_, QStringLiteral("tMeisai.DB"));
        ASSERT_TRUE(t.locate(QStringLiteral("SyainKey;ShikyuKubun;ShikyuKai"), {b, 0, 12}));
        int slot = 0;
        for (int s = 1; s <= kKoujoSlots && !slot; ++s)
            if (t.field(QStringLiteral("KoujoKey%1").arg(s)).asInteger() == ItemKey::SalaryTax)
                slot = s;
        ASSERT_GT(slot, 0);
        t.edit();
        t.field(QStringLiteral("KoujoKin%1").arg(slot)).setAsCurrency(-10000);
        t.post();
        ASSERT_TRUE(engine::markReceivedSlots(company_, t.field(QStringLiteral("SearchKey")).asInteger()));
    }
    ASSERT_TRUE(funcAllReCalc(0, QStringLiteral("受信データ取込"))) << notice_.messages.join(u'\n').toStdString();
    checkMonth(0, 12, {{b, 200000, 0, 29150, -10000, 180850}});
    // 年調データ入力 saved: still the typed refund.
    {
        yearend::TNenHknTables t(company_);
        yearend::TNenHknLoaded l = yearend::procNenHknDisp(t, KaisyaDef, b);
        l.Values.ISeimeiHoken = 10000;
        ASSERT_TRUE(yearend::funcUpdateRecord(t, b, l.Values, yearend::funcNenHknCalc(l.Base, l.Values).Koujo))
            << notice_.messages.join(u'\n').toStdString();
    }
    checkMonth(0, 12, {{b, 200000, 0, 29150, -10000, 180850}});
    recalculate({b});
    checkMonth(0, 12, {{b, 200000, 0, 29150, -10000, 180850}});
    run(false);
    checkMonth(0, 12, {{b, 200000, 0, 29150, -10000, 180850}});
    fbWrite(payreports::FBSalary, 12, 12, 25);
    EXPECT_EQ(fbRecords(), QStringList({QStringLiteral("0005-135 2222222 0000180850"), QStringLiteral("000001 000000180850")}));
    recalculate({b});
    EXPECT_EQ(result(b, "KakuteiNenzei"), 0);
    EXPECT_EQ(result(b, "KabusokuKin"), -10000);
    EXPECT_EQ(funcNenchoOutstanding(company_, funcNenchoKijunbi(KaisyaDef)), (std::map<int, qint64>{{b, -2270}}));
    EXPECT_EQ(value(QStringLiteral("SELECT CalcZeigaku FROM tNenchoMeisai WHERE Syain = :K AND SikyuKbn = 0"
                                   " AND SikyuKai = 12"),
                    {{"K", b}})
                  .toDouble(),
              -10000);

    // The ledger: December's row says what it refunded; the adjustment its
    // over-withheld 12,270, all of it refunded this year.
    ledgerShows(b, {{"P7_11", "3,270"}, {"P7_12", "－"}, {"P8_12", "△10,000"}, {"P9_12", "△10,000"},
                    {"T7_1", "3,270"}, {"X3", "12,270"}, {"X7", "△12,270"}, {"X11", "12,270"}});
    // The payslip's year's sums: what he bore, 9,000 + 3,270 - 10,000.
    EXPECT_EQ(yearSums(b, 0, 12).Zei, Currency::fromYen(2270));
    // The withholding-tax materials of December: 10,000 refunded.
    EXPECT_EQ(taxMaterials(12), (QStringList{QStringLiteral("給与 1 200,000 0"), QStringLiteral("年末調整(不足税額)  - 0"),
                                             QStringLiteral("年末調整(超過税額)  - 0"), QStringLiteral("差引税額（本税）  - 0"),
                                             QStringLiteral("繰越超過税額  - 10,000")}));
    EXPECT_EQ(slipTotals().Table[11][yearend::pcTax], 0);
    EXPECT_EQ(slipTotals().Table[11][yearend::pcExcess], 10000);
    EXPECT_TRUE(notice_.errors.isEmpty()) << notice_.errors.join(u'\n').toStdString();
}

// Employees whom the December salary does not adjust, though their method
// says so: it withholds its own tax, which the year counts as withheld.
// None has insurance; the 2026 monthly table:
// L leaves on 15 December with his adjustment (退職年調あり), paid the
//    December salary (it closes on the 20th): adjusted on his own. 200,000,
//    row 199,000-201,000: 4,340. The year with the previous payroll's
//    1,600,000 and 10,000: 2,000,000, salary income 1,260,000, basic
//    1,040,000, taxable 220,000: 11,000, 11,231 with the surtax, 11,200;
//    withheld 10,000 + 4,340 x 2 = 18,680: 7,480 to refund.
// O on the 乙 column: 200,000, 19,700 each month; not adjusted, 39,400
//    withheld.
// H at 600,000 (row 599,000-602,000: 45,390) after 19,000,000 and
//    2,000,000 of the previous payroll: 20,200,000, above what the
//    adjustment takes; 2,090,780 withheld.
TEST_F(YearEndSettlement, TheDecemberSalaryOfOneNotAdjustedWithItWithholdsItsOwnTax)
{
    ASSERT_NO_FATAL_FAILURE(salaryClient());
    const int l = hireOne(kLeaver);
    const int o = hireOne({.code = QStringLiteral("0002"), .name = QStringLiteral("馬場 次郎"),
                           .kana = QStringLiteral("ﾊﾞﾊﾞ ｼﾞﾛｳ"), .birthDay = encodeDate(1991, 7, 1), .price = 200000,
                           .social = false, .bonus = false, .accountNo = QStringLiteral("2222222"),
                           .accountKana = QStringLiteral("ﾊﾞﾊﾞ ｼﾞﾛｳ"), .koyo = false, .gensenKbn = 1});
    const int h = hireOne({.code = QStringLiteral("0003"), .name = QStringLiteral("千葉 三郎"),
                           .kana = QStringLiteral("ﾁﾊﾞ ｻﾌﾞﾛｳ"), .birthDay = encodeDate(1970, 9, 1), .price = 600000,
                           .social = false, .bonus = false, .zenSyunyu = 19000000, .zenSyotoku = 2000000,
                           .accountNo = QStringLiteral("3333333"), .accountKana = QStringLiteral("ﾁﾊﾞ ｻﾌﾞﾛｳ"),
                           .koyo = false});
    ASSERT_FALSE(HasFailure());
    run(false);
    run(false);

    // 社員情報設定: L leaves on 15 December, with his adjustment.
    ASSERT_NO_FATAL_FAILURE(leave(l, 2, encodeDate(2026, 12, 15)));
    EXPECT_EQ(value(QStringLiteral("SELECT NenchoSyori FROM mSyain WHERE SearchKey = :K"), {{"K", l}}).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT LastKyuyo FROM mSyain WHERE SearchKey = :K"), {{"K", l}}).toInt(), 12);

    run(false);
    const std::vector<Pay> december{{l, 200000, 0, 0, 4340, 195660}, {o, 200000, 0, 0, 19700, 180300},
                                    {h, 600000, 0, 0, 45390, 554610}};
    checkMonth(0, 12, december);
    const struct {
        int key;
        double withheld, kabusoku, kanpu;
        bool calcFlg;
        const char* slipTax;
    } years[] = {
        {l, 8680, -7480, 7480, true, "11,200"},
        {o, 39400, 0, 0, false, "39,400"},
        {h, 90780, 0, 0, false, "2,090,780"},
    };
    // Each recalculation (December open, then finalised) gives the same.
    for (const bool finalised : {false, true}) {
        SCOPED_TRACE(finalised ? "finalised" : "open");
        if (finalised)
            run(false);
        recalculate({l, o, h});
        checkMonth(0, 12, december);
        for (const auto& y : years) {
            SCOPED_TRACE(y.key);
            EXPECT_EQ(result(y.key, "GensenKyuyo"), y.withheld);
            EXPECT_EQ(result(y.key, "KabusokuKin"), y.kabusoku);
            EXPECT_EQ(result(y.key, "Kanpu"), y.kanpu);
            EXPECT_EQ(result(y.key, "CalcFlg") != 0, y.calcFlg);
            const yearend::TFormPage page = slipPage(y.key);
            EXPECT_EQ(slipAmount(page, "Gensen"), QLatin1String(y.slipTax));
        }
    }
    EXPECT_EQ(10000 + taxOfTheYear(l) - 7480, 11200);
    EXPECT_TRUE(notice_.errors.isEmpty()) << notice_.errors.join(u'\n').toStdString();
}

// A leaver with his adjustment (退職年調あり) whose master still says the
// December salary is adjusted on his own, as his payslips were worked out
// (decemberLeaver): the December salary withholds its own 4,340 and the
// adjustment refunds 7,480 on the year-end pay date. Every report takes him
// so: the ledger prints December's tax and the refund beside it (4,340 -
// 7,480 = △3,140 net), the tax materials and the slips' totals count
// December's 4,340 as withheld and the 7,480 as an excess, the payslip's
// year's sums what his payslips withheld, and the refund reports and the
// refund file pay him 7,480. December's materials: 4,340 of tax against the
// excess of 7,480, nothing to pay and 3,140 carried over.
TEST_F(YearEndSettlement, ADecemberLeaverAdjustedOnHisOwnIsRefundedByTheRefundReports)
{
    int l = 0;
    ASSERT_NO_FATAL_FAILURE(decemberLeaver(l));
    // The refund menu finds someone adjusted on his own.
    EXPECT_EQ(funcNenchoAloneKeys(company_, KaisyaDef), std::vector<int>{l});

    ledgerShows(l, {{"P7_11", "4,340"}, {"P7_12", "4,340"}, {"P8_12", "△7,480"}, {"P9_12", "△3,140"},
                    {"T7_1", "8,680"}, {"X3", "18,680"}, {"X6", "11,200"}, {"X7", "△7,480"}, {"X10", "7,480"},
                    {"X11", "7,480"}, {"X13", ""}});
    // The year-end list and statement: withheld 18,680, 7,480 refunded.
    {
        const std::vector<yearend::TNenchoListEmployee> list = yearend::funcNenchoListRead(company_, {l});
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].Amount[14], 18680);
        EXPECT_EQ(list[0].Amount[47], -7480);
        const yearend::TMeisaisyoSlots statement = yearend::funcMeisaisyoSlots(
            yearend::funcMeisaisyoRead(company_, {l}).value(l), 2026, true, QString(), TEraTable());
        EXPECT_EQ(statement.Slot[4], QStringLiteral("18,680"));
        EXPECT_EQ(statement.Slot[24], QStringLiteral("7,480"));
        EXPECT_EQ(statement.RefundCaption, QStringLiteral("還付額"));
    }
    const payreports::TRuikei sums = yearSums(l, 0, 12);
    EXPECT_EQ(sums.Kazei, Currency::fromYen(400000));
    EXPECT_EQ(sums.Zei, Currency::fromYen(8680));
    EXPECT_EQ(taxMaterials(12), (QStringList{QStringLiteral("給与 1 200,000 4,340"), QStringLiteral("年末調整(不足税額)  - 0"),
                                             QStringLiteral("年末調整(超過税額)  - 4,340"), QStringLiteral("差引税額（本税）  - 0"),
                                             QStringLiteral("繰越超過税額  - 3,140")}));
    {
        const yearend::TGokeiHyoData data = slipTotals();
        using yearend::pcExcess, yearend::pcPay, yearend::pcShortfall, yearend::pcTax;
        EXPECT_EQ(data.Table[10][pcTax], 4340);
        EXPECT_EQ(data.Table[11][pcPay], 200000);
        EXPECT_EQ(data.Table[11][pcTax], 4340);
        EXPECT_EQ(data.Table[11][pcShortfall], 0);
        EXPECT_EQ(data.Table[11][pcExcess], 7480);
    }

    // 還付金金種表: 7,480 in notes and coins.
    {
        yearend::TNenchoRun run(QString::fromUtf8(yearend::kKanpukinCaption));
        ASSERT_TRUE(run.Ready());
        QList<payreports::TKinsyuRow> rows;
        QStringList leftOut;
        ASSERT_TRUE(yearend::procKanpukinDataMake(run, {.Keys = {l}}, rows, leftOut));
        EXPECT_TRUE(leftOut.isEmpty()) << leftOut.join(u'\n').toStdString();
        ASSERT_EQ(rows.size(), 2);
        EXPECT_EQ(rows[0].SearchKey, l);
        EXPECT_EQ(rows[0].Genkin, Currency::fromYen(7480));
        EXPECT_EQ(rows[0].counts, (payreports::TKinsyuCounts{0, 1, 0, 2, 0, 4, 1, 3, 0, 0}));
        EXPECT_EQ(rows[1].Genkin, Currency::fromYen(7480));
    }
    // 還付金振込一覧表: the transfer lines its dialog offers, and 7,480 to
    // his account.
    {
        const yearend::TKanpuFuriChoice c = refundTransfers();
        ASSERT_EQ(c.Lines.size(), 1);
        EXPECT_EQ(c.Lines[0].first, l);
        yearend::TNenchoRun run(QString::fromUtf8(yearend::kKanpuFuriCaption));
        ASSERT_TRUE(run.Ready());
        const yearend::TWorkTables tables(yearend::funcKanpuFuriTables());
        QList<payreports::TFuriKomiRow> rows;
        QStringList leftOut;
        ASSERT_TRUE(yearend::procKanpuFuriDataMake(run, c, rows, leftOut));
        EXPECT_TRUE(leftOut.isEmpty()) << leftOut.join(u'\n').toStdString();
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].KouzaNO, QStringLiteral("1111111"));
        EXPECT_EQ(rows[0].FuriKomi, 7480);
    }
    // 還付金のＦＢデータ.
    fbWrite(payreports::FBRefund, 0, 12, 28);
    EXPECT_EQ(fbRecords(), QStringList({QStringLiteral("0005-135 1111111 0000007480"), QStringLiteral("000001 000000007480")}));
    // He bears his annual tax: the previous payroll's, his payslips', less
    // the refund.
    EXPECT_EQ(10000 + taxOfTheYear(l) - 7480, 11200);
    EXPECT_TRUE(notice_.errors.isEmpty()) << notice_.errors.join(u'\n').toStdString();
}

}  // namespace
}  // namespace wd::companyyear
