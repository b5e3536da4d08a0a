// What the remuneration notices, the bonus payment notice and its summary
// show: the texts of a person and of the office, who is a recipient of a
// round, the summary's figures, and the recalculation of the chosen round.
#include "engine/uMeisai.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "socialins/tests/SocialCompany.h"
#include "socialins/SyoyoNotice.h"
#include "socialins/uPrnSyoSiha.h"
#include "socialins/uPrnSyoSoka.h"
#include "socialins/uSanteikisoList.h"
#include "socialins/uSyaho.h"

#include <QTemporaryDir>

namespace wd::socialins {
namespace {

// Fixture for the notice texts. person() rebuilds one employee and one revision row on each call,
// while bonus() keeps adding employees and payslips, so the figures a bonus test expects depend on
// every bonus() call made before them.
class Notices : public test::SocialCompany {
protected:
    void SetUp() override
    {
        // The base class must run first: it fills KenpoBSign1, KenpoBSign2 and Tel with sample
        // texts, and the lines below blank them again. Called afterwards, it would bring those
        // texts back.
        SocialCompany::SetUp();
        setRecordText(KaisyaDef.KenpoBSign1, QString());
        setRecordText(KaisyaDef.KenpoBSign2, QString());
        setRecordText(KaisyaDef.Tel, QString());
        // Round 1 is paid on 10 July 2024 and round 2 on 10 December. The tests place leaving and
        // joining dates one day either side of the July date, so moving it means moving them too.
        setBonusRounds({encodeDate(2024, 7, 10), encodeDate(2024, 12, 10)});
        KaisyaDef.SyoyoSyoriKai = 1;
    }

    // A revision row joined to its employee, as the notices read it.
    TSanteiPerson person(bool zuiji, const QVariantMap& row, const QVariantMap& employee = {}, bool decided = false)
    {
        // Both tables are emptied because the row and the employee get key 1 on each call. This
        // lets a test call person() several times, and it keeps the join below at exactly one row.
        db::Query(company(), QStringLiteral("DELETE FROM tSyaho")).execSQL();
        db::Query(company(), QStringLiteral("DELETE FROM mSyain")).execSQL();
        addEmployee({.key = 1});
        // Defaults go in first and the caller's values overwrite them by name, so a test names
        // just the fields it is about.
        QVariantMap e{{"SyainNM", "山田 太郎"}, {"BirthDay", QDate(1970, 3, 12)}, {"KenkoNO", 15}};
        for (auto it = employee.begin(); it != employee.end(); ++it)
            e[it.key()] = it.value();
        setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 1, e);
        db::Table t(company(), QStringLiteral("tSyaho.db"));
        t.append();
        t[QStringLiteral("SearchKey")].setAsInteger(1);
        t[QStringLiteral("SyainKey")].setAsInteger(1);
        t[QStringLiteral("KaiteiYY")].setAsInteger(2024);
        // A monthly change is stored under February and an annual determination under July. The
        // year is 2024 for both, which is what the era years expected in DatesOfAPerson rest on.
        t[QStringLiteral("KaiteiMM")].setAsInteger(zuiji ? 2 : 7);
        for (auto it = row.begin(); it != row.end(); ++it)
            t.field(it.key()).setValue(it.value());
        t.post();
        // JyuzenY and JyuzenM of the employee are renamed with a leading S so that they stay apart
        // from the columns of the revision row. The notice falls back on them when the row has no
        // previous revision of its own.
        db::Query q(company(), QStringLiteral("SELECT Y.*, S.SyainCD, S.SyainNM, S.BirthDay, S.Sex, S.KenkoNO, "
                                              "S.KikinFlg, S.PartFlg, S.JyuzenY AS SJyuzenY, S.JyuzenM AS SJyuzenM "
                                              "FROM tSyaho Y JOIN mSyain S ON Y.SyainKey = S.SearchKey"));
        q.open();
        return funcSanteiPerson(q, eras, zuiji, decided);
    }

    void bonus(int key, int round, qint64 kinsen, qint64 genbutu, const QVariantMap& employee = {})
    {
        // The employee is created on the first call for a key; a later call adds just another
        // payslip and ignores the employee map. Values that matter must therefore be passed with
        // the first bonus() of that key.
        if (count(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey = :K"), {{"K", key}}) == 0) {
            QVariantMap e{{"SyainNM", QStringLiteral("社員%1").arg(key)}};
            for (auto it = employee.begin(); it != employee.end(); ++it)
                e[it.key()] = it.value();
            insured(key, e);
        }
        bonusPayslip(key, round, kinsen, genbutu);
    }
    // Gives the employee codes in the order the recipients come back, so a comparison with a list
    // checks the order as well as the choice.
    QStringList recipients(int round)
    {
        QStringList codes;
        for (const TSyoSihaPerson& p : funcSyoSihaRecipients(company(), round))
            codes << p.SyainCD;
        return codes;
    }
};

TEST_F(Notices, AMonthCountsOnTheAnnualNoticeByItsBaseDays)
{
    // The arguments follow the slots 3, 2, 1, oldest month first, the order in which Total and
    // KisoDD are printed. SoukeiTeiji and HeikinTeiji are fixed values of the row, whatever the
    // days are.
    auto days = [](int d3, int d2, int d1) {
        return QVariantMap{{"SiharaiKiso3DD", d3}, {"SiharaiKiso2DD", d2}, {"SiharaiKiso1DD", d1},
                           {"HousyuKinsen3", 300000.0}, {"HousyuKinsen2", 200000.0}, {"HousyuKinsen1", 310000.0},
                           {"SoukeiTeiji", 610000.0}, {"HeikinTeiji", 305000.0}};
    };
    // A regular employee needs 17 base days. With 20, 16 and 18 the middle month gets the
    // not-counted mark, and the stored sum fits the rest: 300,000 + 310,000 = 610,000, average
    // 305,000.
    TSanteiPerson p = person(false, days(20, 16, 18));
    EXPECT_EQ(p.Total, (std::array<QString, 3>{"300,000", kNotCounted, "310,000"}));
    EXPECT_EQ(p.Soukei, QStringLiteral("610,000"));
    EXPECT_EQ(p.Heikin, QStringLiteral("305,000"));
    // The row sets days but no month numbers, and months without a number print as blanks.
    EXPECT_EQ(p.KisoMM, (std::array<QString, 3>{}));
    EXPECT_EQ(p.KisoDD, (std::array<QString, 3>{"20", "16", "18"}));

    p = person(false, days(16, 16, 16));
    // With 16 days in all three months none counts. The sum and average then stay blank although
    // the row still holds 610,000 and 305,000.
    EXPECT_EQ(p.Total, (std::array<QString, 3>{kNotCounted, kNotCounted, kNotCounted}));
    EXPECT_EQ(p.Soukei + p.Heikin, QString());

    // For a part-timer the limit drops to 15 days when no month reaches 17: the month of 15
    // counts, the two of 14 do not.
    p = person(false, days(15, 14, 14), {{"PartFlg", true}});
    EXPECT_EQ(p.Total, (std::array<QString, 3>{"300,000", kNotCounted, kNotCounted}));
}

TEST_F(Notices, StandardAmountsPrintAsSpacedDigits)
{
    struct Case {
        qint64 amount;
        const char* digits;
    };
    // The amount is printed in thousands, filled with a zero to at least three digits and spaced
    // for the boxes of the form: 98,000 gives 98 and then "0 9 8", while 1,500,000 needs four
    // digits.
    for (const Case c : {Case{98000, "0 9 8"}, Case{280000, "2 8 0"}, Case{1500000, "1 5 0 0"}})
        EXPECT_EQ(funcHyojunDigits(Currency::fromYen(c.amount)), QLatin1String(c.digits)) << c.amount;

    // The last argument of person() is left false here, so the decided amounts stay blank even
    // though the row holds them.
    TSanteiPerson p = person(false, {{"KetteiKenpo", 280000.0}, {"KetteiKounen", 98000.0}});
    EXPECT_EQ(p.KetteiKenpo + p.KetteiKounen, QString()) << "decided amounts only when asked";
    p = person(false, {{"KetteiKenpo", 280000.0}, {"KetteiKounen", 98000.0}}, {}, true);
    EXPECT_EQ(p.KetteiKenpo, QStringLiteral("2 8 0"));
    EXPECT_EQ(p.KetteiKounen, QStringLiteral("0 9 8"));
}

// Width is counted in bytes of a double-byte encoding, where a kana or kanji takes two and a digit
// one. A line may therefore end at 19 bytes when the next character would straddle the limit.
TEST_F(Notices, RemarksSplitAtTwentyBytesOnACharacterBoundary)
{
    struct Case {
        QString bikou, line1, line2;
    };
    const Case cases[] = {
        {QStringLiteral("12345678901234567890"), QStringLiteral("12345678901234567890"), QString()},
        {QStringLiteral("123456789012345678901"), QStringLiteral("12345678901234567890"), QStringLiteral("1")},
        // The two-byte character at bytes 20 and 21 moves whole to line 2.
        {QStringLiteral("1234567890123456789昇給あ"), QStringLiteral("1234567890123456789"),
         QStringLiteral("昇給あ")},
        {QStringLiteral("あいうえおかきくけこさしすせそたちつてとなにぬ"), QStringLiteral("あいうえおかきくけこ"),
         QStringLiteral("さしすせそたちつてと")},
    };
    // In the last case 23 kana make 46 bytes. Ten characters fill each line and the remaining
    // three are dropped, since there is no third line.
    for (const Case& c : cases) {
        const TSanteiPerson p = person(false, {{"Bikou", c.bikou}});
        EXPECT_EQ(p.Bikou1, c.line1) << c.bikou.toStdString();
        EXPECT_EQ(p.Bikou2, c.line2) << c.bikou.toStdString();
    }
}

TEST_F(Notices, DatesOfAPerson)
{
    // 12 March of Showa 45, and a birth date of the later era with its code.
    EXPECT_EQ(person(false, {}).Birth, QStringLiteral("5-450312"));
    // 1 June 2019 lies in the first year of Reiwa, which began on 1 May 2019, hence year 01 and
    // the era code 9 in place of 5.
    EXPECT_EQ(person(false, {}, {{"BirthDay", QDate(2019, 6, 1)}}).Birth, QStringLiteral("9-010601"));
    // A monthly change of February with a raise in November: the raise
    // month of the year before.
    SyahoWorkYY = 2024;
    // The work period is set to the same February 2024 that person() writes into the row. A raise
    // month of 11 is later than 2, so it belongs to 2023, Reiwa 5, while the change itself applies
    // from Reiwa 6, month 02.
    SyahoWorkMM = 2;
    TSanteiPerson p = person(true, {{"SyoukyuMM", 11}, {"SyoukyuSa", 12000.0}, {"SiharaiKiso3MM", 11}});
    EXPECT_EQ(p.SyoukyuYY, QStringLiteral("05"));
    EXPECT_EQ(p.SyoukyuMM, QStringLiteral("11"));
    EXPECT_EQ(p.Syoukyu, QStringLiteral("12,000"));
    EXPECT_EQ(p.TekiyoYY + p.TekiyoMM, QStringLiteral("0602"));
    EXPECT_EQ(p.KisoMM[0], QStringLiteral("11"));
    // Previous revision from the row, else from the employee master.
    p = person(false, {{"JyuzenYear", 2023}, {"JyuzenMonth", 9}});
    // September 2023 is Reiwa 5, month 09. The row's own JyuzenYear and JyuzenMonth are the source
    // here.
    EXPECT_EQ(p.JyuzenYY + p.JyuzenMM, QStringLiteral("0509"));
    p = person(false, {}, {{"JyuzenY", 2018}, {"JyuzenM", 9}});
    // The row is empty this time, so the employee's values are used: 2018 is Heisei 30, giving
    // 3009. The era itself does not show in these two texts.
    EXPECT_EQ(p.JyuzenYY + p.JyuzenMM, QStringLiteral("3009"));
    p = person(false, {});
    EXPECT_EQ(p.JyuzenYY + p.JyuzenMM, QString());
    // The applicable year of the annual notice is that of 30 September.
    EXPECT_EQ(p.TekiyoYY, QStringLiteral("06"));
    EXPECT_EQ(p.TekiyoMM, QString());
}

// A recipient needs at least 1,000 yen in the round, cash and kind together, and must be insured
// on the pay date. Eight employees each test one side of these limits.
TEST_F(Notices, RecipientsOfARound)
{
    const TDateTime paid = encodeDate(2024, 7, 10);
    bonus(1, 1, 999, 0);
    // 600 in cash and 400 in kind reach 1,000 only as a sum, so employee 2 is in while employee 1
    // with 999 is out.
    bonus(2, 1, 600, 400);
    bonus(3, 1, 1234567, 0);
    // Leaving on the day before payment excludes a person; leaving on the pay date itself, as
    // employee 5 does, does not, because insurance still covers the day of leaving.
    bonus(4, 1, 500000, 0, {{"SyugyoKbn", 2}, {"TaisyokuDay", toQDate(paid - 1)}});
    bonus(5, 1, 500000, 0, {{"SyugyoKbn", 2}, {"TaisyokuDay", toQDate(paid)}});
    // Health insurance starts one day after payment and pension is switched off, so no insurance
    // is in force on the pay date and the person is left out.
    bonus(6, 1, 500000, 0, {{"KenkoGetDay", toQDate(paid + 1)}, {"KonenFlg", false}});
    bonus(7, 1, 12000000, 0);
    bonus(8, 2, 500000, 0);
    EXPECT_EQ(recipients(1), (QStringList{"0002", "0003", "0005", "0007"}));

    // The amount is cut to thousands and set right-aligned in four boxes. 12,000 thousand would
    // need five digits and is held at 9999; 999 yen is zero thousands and leaves the boxes empty.
    EXPECT_EQ(funcThousandsToCells(Currency::fromYen(1000)), (std::array<QString, 4>{"", "", "", "1"}));
    EXPECT_EQ(funcThousandsToCells(Currency::fromYen(1234567)), (std::array<QString, 4>{"1", "2", "3", "4"}));
    EXPECT_EQ(funcThousandsToCells(Currency::fromYen(12000000)), (std::array<QString, 4>{"9", "9", "9", "9"}));
    EXPECT_EQ(funcThousandsToCells(Currency::fromYen(999)), (std::array<QString, 4>{"", "", "", ""}));

    // Twelve on page 1 would be ten and two; the page's texts.
    setRecordText(KaisyaDef.KenpoBSign1, QStringLiteral("01"));
    setRecordText(KaisyaDef.KenpoBSign2, QStringLiteral("ABC"));
    setRecordText(KaisyaDef.Tel, QStringLiteral("03-1234-5678"));
    TSyoSihaChoice c{.Kai = 1, .YoteiDate = encodeDate(2024, 7, 10), .TodokePrint = true,
                     .TodokeDate = encodeDate(2024, 7, 15)};
    const std::vector<TSyoSihaPerson> people = funcSyoSihaRecipients(company(), 1);
    // Page 0 is the first. A person takes 17 consecutive texts starting at 11, so ten persons
    // would fill 11 to 180 and the texts below them begin at 181.
    const TSyoSihaPage page = funcSyoSihaPage(c, eras, people, 0);
    // 9 is the era code for 2024. The six texts from 1 on join to the pay date, Reiwa 6, July 10.
    EXPECT_EQ(page[10], QStringLiteral("9"));
    EXPECT_EQ(page[1] + page[2] + page[3] + page[4] + page[5] + page[6], QStringLiteral("060710"));
    EXPECT_EQ(page[7], QStringLiteral("01-ABC"));
    EXPECT_EQ(page[9], QStringLiteral("   06   07"));
    EXPECT_EQ(page[11], QStringLiteral("2")) << "the health number of the first";
    // The default birth date of insured(), 1 January 1980, is Showa 55 with era code 5.
    EXPECT_EQ(page[12], QStringLiteral("5 55 01 01"));
    EXPECT_EQ(page[20] + page[21] + page[22], QStringLiteral("1")) << "1,000 yen in the last box";
    EXPECT_EQ(page[24], QStringLiteral("600"));
    EXPECT_EQ(page[25], QStringLiteral("400"));
    EXPECT_EQ(page[26], QStringLiteral("1"));
    // Index 3 is the fourth recipient, employee 7, and offset 13 is the same text as page[24] of
    // the first. The cash amount is printed in full here, although the thousands boxes stop at
    // 9999.
    EXPECT_EQ(page[11 + 17 * 3 + 13], QStringLiteral("12,000,000"));
    EXPECT_EQ(page[181] + page[182] + page[183], QStringLiteral("060715"));
    EXPECT_EQ(page[191] + page[192] + page[193], QStringLiteral("0312345678"));
    EXPECT_EQ(page[11 + 17 * 4], QString()) << "no fifth person";
    EXPECT_EQ(funcSyoSihaPageCount(12), 2);
    // A number without hyphens goes whole into the first part. With more than three parts the
    // surplus is dropped.
    EXPECT_EQ(funcTelToParts(QStringLiteral("0312345678")), (std::array<QString, 3>{"0312345678", "", ""}));
    EXPECT_EQ(funcTelToParts(QStringLiteral("03-1234-5678-9")), (std::array<QString, 3>{"03", "1234", "5678"}));
}

// Cash and kind are added per person, cut to thousands, and only then summed. Cutting the grand
// total instead would give a higher figure, because the remainders of several persons would add
// up.
TEST_F(Notices, TheSummaryCountsEachPersonsBonusCutToThousands)
{
    const TDateTime paid = encodeDate(2024, 7, 10);
    bonus(1, 1, 999, 0);
    bonus(2, 1, 1999, 0);
    // 1,500 + 1,600 = 3,100 is cut to 3,000. Cutting the two parts separately would give 2,000.
    bonus(3, 1, 1500, 1600);
    bonus(4, 1, 500000, 0, {{"SyugyoKbn", 2}, {"TaisyokuDay", toQDate(paid - 1)}});
    bonus(5, 1, 500000, 0, {{"SyugyoKbn", 2}, {"TaisyokuDay", toQDate(paid)}});
    // Here both insurances start a day after payment. A later health date alone would not do,
    // since insured() gives a pension date of 2015.
    bonus(6, 1, 500000, 0, {{"KenkoGetDay", toQDate(paid + 1)}, {"KonenGetDay", toQDate(paid + 1)}});
    const TSyoSokaFigures f = funcSyoSokaFigures(company(), 1);
    // Employees 2, 3 and 5 are counted as paid. Employee 1 drops out with 999 yen cut to nothing
    // but still belongs to the insured below.
    EXPECT_EQ(f.Paid, 3);
    EXPECT_EQ(f.Total, 1000 + 3000 + 500000);
    EXPECT_EQ(f.Insured, 4) << "1, 2, 3 and 5; the leaver of the day before and the late one not";

    TSyoSokaChoice c;
    c.Kai = 1;
    c.YoteiDate = encodeDate(2024, 7, 10);
    c.RoumusiCode = 123;
    c.Tuban = 7;
    // Zero stands for no planned month and prints nothing, so the texts 43 to 47 join to just
    // 0712.
    c.AtoYoteiMM = {7, 12, 0, 0};
    c.MaeYoteiMM = {6, 0, 0, 0};
    c.TodokeDate = encodeDate(2024, 7, 20);
    TSyoSokaTexts t = funcSyoSokaTexts(c, f, eras);
    EXPECT_EQ(t[3], QStringLiteral(" 123"));
    EXPECT_EQ(t[4], QStringLiteral("007"));
    // The circle in text 11 marks a summary with bonuses paid and the one in text 12 a summary
    // with none. The second half of the test reaches the other case with zero figures.
    EXPECT_EQ(t[11], QStringLiteral("○"));
    EXPECT_EQ(t[12], QString());
    EXPECT_EQ(t[18], QStringLiteral("3"));
    QString total;
    // The total is spread over thirteen boxes, one digit in each. Joining them hides their
    // position, so the check of t[31] below also pins the units digit to the last box.
    for (int i = 19; i <= 31; ++i)
        total += t[size_t(i)];
    EXPECT_EQ(total, QStringLiteral("504000"));
    EXPECT_EQ(t[31], QStringLiteral("0"));
    EXPECT_EQ(t[38], QStringLiteral("夏季賞与"));
    EXPECT_EQ(t[39], QStringLiteral("06"));
    EXPECT_EQ(t[43] + t[44] + t[45] + t[46] + t[47], QStringLiteral("0712"));
    EXPECT_EQ(t[7] + t[8] + t[9] + t[10], QStringLiteral("0607"));

    // Nobody paid, no total, but four insured. The zeros print as blanks while the number of
    // insured still appears.
    TSyoSokaFigures none{0, 0, 4};
    c.RoumusiCode = 0;
    setSyoyoMei(KaisyaDef, 1, QString());
    t = funcSyoSokaTexts(c, none, eras);
    EXPECT_EQ(t[11], QString());
    EXPECT_EQ(t[12], QStringLiteral("○"));
    EXPECT_EQ(t[18] + t[31], QString());
    EXPECT_EQ(t[37], QStringLiteral("4"));
    EXPECT_EQ(t[3], QString());
    EXPECT_EQ(t[38], QString()) << "a round without a name prints none";
    // The list of round names falls back on a numbered name when the round has none, unlike the
    // printed text, which stays empty.
    EXPECT_EQ(funcSyoyoRoundNames(), QStringList{"1回賞与"});
}

TEST_F(Notices, TheChosenRoundIsRecalculatedNotTheCurrentOne)
{
    addEmployee({.key = 1});
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 1,
              {{"KenkoFlg", true}, {"KenkoGetDay", QDate(2015, 4, 1)}});
    setKakutei({{"SyoyoStart1", true}, {"SyoyoStart2", true}});
    ASSERT_TRUE(funcTableOpen(QStringLiteral("test")));
    // Runs the engine as for normal work: load the employee, read the payslip, calculate, write.
    // The round must be set in both globals first. The loop leaves round 2 as the current one,
    // which the later check of round 1 depends on.
    for (int round : {1, 2}) {
        KaisyaDef.SyoyoSyoriKai = round;
        CurShikyuKai = round;
        CurDesignKey = 0;
        ASSERT_TRUE(funcSyainChange(1, 1, false, QStringLiteral("test")));
        procMeisaiDataRead(0);
        ASSERT_TRUE(funcMeisaiDataKeisan(0, 1, QStringLiteral("test")));
        ASSERT_TRUE(funcMeisaiDataWrite(0, 1, QStringLiteral("test")));
    }
    funcTableClose(QStringLiteral("test"));
    // Amounts no calculation gives, in both rounds, written as every
    // program writes the payslips: through the table.
    auto spoil = [this] {
        // 4321 goes into the rows of both rounds. The employee has no payment in kind, so a
        // recalculated row returns to 0 and an untouched one keeps 4321.
        db::Table t(company(), QStringLiteral("tMeisai.DB"));
        for (t.first(); !t.eof(); t.next()) {
            t.edit();
            t[QStringLiteral("HousyuGenbutu")].setAsCurrency(4321);
            t.post();
        }
    };
    spoil();
    auto genbutu = [this](int round) {
        return value(QStringLiteral("SELECT HousyuGenbutu FROM tMeisai WHERE ShikyuKubun = 1 AND ShikyuKai = :R"),
                     {{"R", round}})
            .toDouble();
    };
    ASSERT_EQ(KaisyaDef.SyoyoSyoriKai, 2);
    // Round 1 is asked for while round 2 is current. Its amount goes back to 0, round 2 keeps its
    // spoiled value, and the engine's globals must not stay on round 1.
    ASSERT_TRUE(funcSyoyoRoundReCalc(company(), 1, QStringLiteral("test")));
    EXPECT_EQ(genbutu(1), 0.0) << notice_.errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(genbutu(2), 4321.0);
    EXPECT_EQ(CurShikyuKai, 2) << "the engine's round as it was";

    // A finalised round is what was paid: read, not rewritten.
    spoil();
    // Round 1 holds 4321 again after the second spoil(). Once it is finalised the call still
    // succeeds, but the amount stays as it is.
    setKakutei({{"SyoyoKakutei1", true}});
    ASSERT_TRUE(funcSyoyoRoundReCalc(company(), 1, QStringLiteral("test")));
    EXPECT_EQ(genbutu(1), 4321.0);
}

}  // namespace
}  // namespace wd::socialins
