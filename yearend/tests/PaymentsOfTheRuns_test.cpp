// The year-end adjustment fed by the processing runs, not by rows written
// for it: three salary months and a bonus round of 2026 started, entered
// and finalised, then the withholding slip's recalculation. Every amount
// below is worked out by hand from the official tables of 2026.
#include "processing/tests/ProcessingFixture.h"

#include "engine/dmMeisai.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Query.h"
#include "processing/EntryList.h"
#include "processing/ProcessingRun.h"
#include "yearend/FuyouData.h"
#include "yearend/NenHkn.h"
#include "yearend/NenchoPrintKit.h"
#include "yearend/uGensenHyo2016.h"

#include <tuple>

namespace wd::yearend::test {
namespace {

using processing::RunResult;
using processing::test::ProcessingCompany;

const QString kSalaryRun = QStringLiteral("給与処理設定");
const QString kBonusRun = QStringLiteral("賞与処理設定");

// The fixture's company in processing year 2026: months paid on the 25th
// and closed on the 20th, the first bonus round paid on 27 March, the tax
// by the monthly table, employment insurance by the rate table of the
// closing date, the care rate of fiscal 2026 (8.1 per mille each share)
// and the pension's 91.5, as the company window saves them.
class PaymentsOfTheRuns : public ProcessingCompany {
protected:
    void SetUp() override
    {
        ProcessingCompany::SetUp();
        TKaisyaDef& k = KaisyaDef;
        k.SyoriNen = 2026;
        setRecordText(k.NendoNo, QStringLiteral("R08"));
        for (int m = 1; m <= 12; ++m) {
            setKyuyoSikyu(k, m, encodeDate(2026, m, 25));
            setKyuyoSimebi(k, m, encodeDate(2026, m, 20));
        }
        setBonusRounds({encodeDate(2026, 3, 27)});
        k.SyotokuWay = 1;
        k.KenpoJoin = k.KounenJoin = k.KoyouJoin = k.IppanUse = true;
        k.IppanWay = 0;
        k.KaigoSRitu = k.KaigoSSRitu = 8.1;
        k.KounenSKRitu = k.KounenSSRitu = 91.5;
        // The legal rounding of an employee's share: 50 sen or less dropped.
        k.KenpoHasuu = k.KonenHasuu = k.KoyouHasuu = 1;
        k.KenpoHasuuR = k.KonenHasuuR = k.KoyouHasuuR = 50.1;
        setFields(QStringLiteral("mKaisya.DB"), QStringLiteral("Searchkey"), 1,
                  {{"SyoriNen", 2026}, {"NendoNo", "R08"}, {"SyotokuWay", 1}, {"IppanWay", 0}});
    }

    // A master row the employee window would write.
    void addRowTo(const QString& table, const QVariantMap& fields)
    {
        db::Table t(company(), table);
        t.append();
        for (auto it = fields.begin(); it != fields.end(); ++it)
            t.field(it.key()).setValue(it.value());
        t.post();
    }
};

// The 45-year-old with a wife and a son of 17: 300,000 a month, 10,000 for
// 12 km by car, insured on a standard monthly remuneration of 300,000.
TEST_F(PaymentsOfTheRuns, TheWithholdingSlipsRecalculationFindsEveryPayment)
{
    setFields(QStringLiteral("mBumon.DB"), QStringLiteral("SearchKey"), 1, {{"BumonCD1", "01"}});
    addEmployee({.key = 1});
    // Premiums of grade 300,000 in Tokyo (health 9.85 %, of it the specific premium 3.67 %,
    // care 1.62 %, pension 18.3 %, employee's half): health with care
    // 300,000 x 57.35 / 1000 = 17,205, of it specific 300,000 x 18.35 / 1000
    // = 5,505 and basic 14,775 - 5,505 = 9,270, care 17,205 - 14,775 = 2,430;
    // pension 300,000 x 91.5 / 1000 = 27,450.
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 1,
              {{"BirthDay", QDate(1981, 5, 10)}, {"Sex", 0}, {"GensenKbn", 0}, {"NenchoSyori", 0},
               {"KenkoFlg", true}, {"KaigoFlg", true}, {"KonenFlg", true}, {"KoyoFlg", true}, {"KoyoCompKbn", 0},
               {"KenkoGetDay", QDate(2015, 4, 1)}, {"KonenGetDay", QDate(2015, 4, 1)},
               {"KenkoHoken", 9270}, {"KenkoHoken_Org", 9270}, {"KenkoHokenT", 5505}, {"KenkoHokenT_Org", 5505},
               {"KaigoHoken", 2430}, {"KaigoHoken_Org", 2430}, {"KonenHoken", 27450}, {"KonenHoken_Org", 27450},
               {"KotsuKikan", 3}});
    addRowTo(QStringLiteral("tSKoteiT.DB"), {{"Syain", 1}, {"RowID", 14}, {"SikyuKbn", 0}, {"KomokuKbn", 0},
                                             {"Komoku", 14}, {"Tanka", 300000}});
    addRowTo(QStringLiteral("tSTukin.DB"), {{"Syain", 1}, {"RowID", 1}, {"KikanNM", "自家用車"}, {"SikyuHouhou", 0},
                                            {"SikyuKankaku", 0}, {"StartMonth", 0}, {"TukinHi", 10000}});
    // The family window: the wife (no income) and the son born 1 June 2009,
    // a general dependant; two dependants for the tax tables.
    setFields(QStringLiteral("tFuyouSet.DB"), QStringLiteral("Syain"), 1, {});
    const TFuyouLaw law = funcFuyouLaw(KaisyaDef, encodeDate(2026, 1, 5));
    TFuyouRecord family = procFamilyLoad(company(), law, 1);
    family.Marks.HaiguKbn = family.Marks.KojoHaiguKbn = true;
    family.Spouse.Name = QStringLiteral("妻");
    family.Spouse.BirthDay = encodeDate(1983, 2, 1);
    family.Spouse.Dokyo = family.Spouse.Taisyo = true;
    TFuyouMember son = funcNewMember();
    son.Name = QStringLiteral("長男");
    son.Zokugara = QStringLiteral("長男");
    son.BirthDay = encodeDate(2009, 6, 1);
    son.FuyoKbn = funcFuyouAutoClass(law, son.BirthDay, true, kIppan);
    family.Members = {son};
    ASSERT_EQ(procUpdateRecord(company(), law, family).SumNinzu, 2);

    for (int m = 1; m <= 3; ++m) {
        SCOPED_TRACE(m);
        ASSERT_EQ(processing::funcKyuyoSyoriRun(kSalaryRun).result, RunResult::Committed)
            << notice_.errors.join(u'\n').toStdString() << notice_.messages.join(u'\n').toStdString();
        ASSERT_EQ(processing::funcKyuyoSyoriRun(kSalaryRun).result, RunResult::Committed)
            << notice_.errors.join(u'\n').toStdString() << notice_.messages.join(u'\n').toStdString();
    }
    // The bonus: one month, typed in the bonus list, of the base pay of
    // February, the salary paid in the month before it.
    ASSERT_EQ(processing::funcSyoyoSyoriRun(kBonusRun).result, RunResult::Committed);
    {
        processing::TEntryList list(1, QStringLiteral("賞与明細入力（一覧）"));
        ASSERT_TRUE(list.open());
        ASSERT_EQ(list.employeeCount(), 1);
        EXPECT_EQ(list.payslip(0).SyoyoCalcuObj, Currency::fromYen(300000));
        ASSERT_EQ(list.cellCheck(0, 0, 1), processing::CellCheck::Accepted);
        ASSERT_TRUE(list.writeBack());
    }
    ASSERT_EQ(processing::funcSyoyoSyoriRun(kBonusRun).result, RunResult::Committed)
        << notice_.errors.join(u'\n').toStdString();

    // Each salary: taxable 300,000 + 2,700 (10,000 over the 7,300 limit of
    // 10-15 km) = 302,700; insurance 17,205 + 27,450 + 1,705 (310,000 x 5.5
    // per mille, fiscal 2025 by the closing date) = 46,360; tax on 256,340
    // with two dependants (row 254,000) 3,090.
    // The bonus: 300,000; insurance 17,205 + 27,450 + 1,650 (5.5 per mille)
    // = 46,305; tax 253,695 x 2.042 % (February's 256,340, two dependants)
    // = 5,180.45, 5,180.
    // The year: pay 908,100 + 300,000 = 1,208,100; insurance 139,080 +
    // 46,305 = 185,385; tax withheld 9,270 + 5,180 = 14,450. Salary income
    // 1,208,100 - 740,000 = 468,100; deductions 185,385 + basic 1,040,000 +
    // spouse 380,000 + dependant 380,000 = 1,985,385; no tax: all refunded.
    {
        TNenchoRun run{QString::fromUtf8(kGensenCaption)};
        ASSERT_TRUE(run.Recalc({1}));
    }
    const auto data = funcGensenDataRead(company(), {1});
    ASSERT_TRUE(data.contains(1));
    const TGensenData d = data.value(1);
    const TFormPage p = funcGensenPage(&d, ctZeimusyo, funcGensenRunOf(TGensenChoice()), TEraTable());
    const auto amount = [&p](const char* cell) {
        const QString c = QString::fromLatin1(cell);
        QStringList parts;
        for (const char* box : {".L", ".T", ".R", ".Y"})
            if (const QString t = p.text(c + QLatin1String(box)).trimmed(); !t.isEmpty())
                parts << t;
        return parts.join(u',');
    };
    EXPECT_EQ(amount("Pay"), QStringLiteral("1,208,100"));
    EXPECT_EQ(amount("Kyuyo"), QStringLiteral("468,100"));
    EXPECT_EQ(amount("Koujo"), QStringLiteral("1,985,385"));
    EXPECT_EQ(amount("Syaho"), QStringLiteral("185,385"));
    EXPECT_EQ(amount("Gensen"), QStringLiteral("0"));
    const auto stored = [&](const char* field) {
        return value(QStringLiteral("SELECT %1 FROM tNenchoData WHERE Syain = 1").arg(QLatin1String(field))).toDouble();
    };
    EXPECT_EQ(stored("GensenKyuyo"), 9270);
    EXPECT_EQ(stored("GensenSyoyo"), 5180);
    EXPECT_EQ(stored("Kanpu"), 14450);
    EXPECT_EQ(count(QStringLiteral("tNenchoMeisai"), QStringLiteral("Syain = 1 AND InputKbn = 0")), 4);
}

// The December salary that settles the adjustment follows a save of the
// year-end data entry while the month is open, and no longer once it is
// finalised. The employee came in December from another employer, who paid
// him 1,895,000, deducted 330,000 of insurance and withheld 11,000; here
// 300,000 without insurance: 2,195,000 and 330,000, whose annual tax of
// 2026 is 4,200 (a worked case of the year-end rules), so December refunds
// 6,800. 20,000 of life insurance declared (new scheme, all deducted)
// takes the taxable income from 83,000 to 63,000: 3,150, 3,216 with the
// surtax, 3,200; December then refunds 7,800.
TEST_F(PaymentsOfTheRuns, TheYearEndDataSaveReachesTheOpenDecemberSalary)
{
    salaryMonthsDone(11);
    addEmployee({.key = 1});
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 1,
              {{"GensenKbn", 0}, {"NenchoSyori", 0}, {"KenkoFlg", false}, {"KonenFlg", false}, {"KoyoFlg", false},
               {"ZensyokuFlg", true}, {"ZenSyunyu", 1895000}, {"ZenSyaho", 330000}, {"ZenSyotoku", 11000}});
    addRowTo(QStringLiteral("tSKoteiT.DB"), {{"Syain", 1}, {"RowID", 14}, {"SikyuKbn", 0}, {"KomokuKbn", 0},
                                             {"Komoku", 14}, {"Tanka", 300000}});
    ASSERT_EQ(processing::funcKyuyoSyoriRun(kSalaryRun).result, RunResult::Committed)
        << notice_.errors.join(u'\n').toStdString() << notice_.messages.join(u'\n').toStdString();
    // The amount of an item of the December payslip (deductions and totals).
    const auto slip = [&](int item) {
        db::Query q(company(), QStringLiteral("SELECT * FROM tMeisai WHERE SyainKey = 1 AND ShikyuKubun = 0"
                                              " AND ShikyuKai = 12"));
        q.open();
        for (const auto& [keys, amounts, last] : {std::tuple{"KoujoKey", "KoujoKin", 28}, std::tuple{"GokeiKey", "GokeiKin", 7}})
            for (int n = 1; n <= last; ++n)
                if (q.field(QStringLiteral("%1%2").arg(QLatin1String(keys)).arg(n)).asInteger() == item)
                    return q.field(QStringLiteral("%1%2").arg(QLatin1String(amounts)).arg(n)).asFloat();
        return -1.0;
    };
    const auto net = [&] { return slip(58); };
    EXPECT_EQ(slip(41), -6800);
    EXPECT_EQ(net(), 306800);

    const auto declare = [&](Yen premium) {
        TNenHknTables t(company());
        TNenHknLoaded l = procNenHknDisp(t, KaisyaDef, 1);
        l.Values.ISeimeiHoken = premium;
        return funcUpdateRecord(t, 1, l.Values, funcNenHknCalc(l.Base, l.Values).Koujo);
    };
    ASSERT_TRUE(declare(20000)) << notice_.messages.join(u'\n').toStdString();
    EXPECT_EQ(slip(41), -7800);
    EXPECT_EQ(net(), 307800);
    EXPECT_EQ(value(QStringLiteral("SELECT KabusokuKin FROM tNenchoData WHERE Syain = 1")).toDouble(), -7800);

    // Finalised, the payslip keeps what it paid, and so does the year-end
    // row. Without the 20,000 deducted the year is that of refdata's worked
    // case (2,195,000 and 330,000): 4,200. He bore 11,000 - 7,800 = 3,200:
    // 1,000 is still to be collected, and the save says so.
    ASSERT_EQ(processing::funcKyuyoSyoriRun(kSalaryRun).result, RunResult::Committed);
    {
        MsgScript boxes;
        ASSERT_TRUE(declare(0));
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].lines().mid(1),
                  (QStringList{QStringLiteral("年税額は 4，200円 です。"),
                               QStringLiteral("不足税額 1，000円 を別途徴収して下さい。")}));
    }
    EXPECT_EQ(slip(41), -7800);
    EXPECT_EQ(value(QStringLiteral("SELECT KakuteiNenzei FROM tNenchoData WHERE Syain = 1")).toDouble(), 4200);
    EXPECT_EQ(value(QStringLiteral("SELECT KabusokuKin FROM tNenchoData WHERE Syain = 1")).toDouble(), -7800);
    EXPECT_TRUE(notice_.errors.isEmpty()) << notice_.errors.join(u'\n').toStdString();
}

}  // namespace
}  // namespace wd::yearend::test
