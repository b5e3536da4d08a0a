// The withholding slip: the sheets and halves of a run, what one half says
// for the copies, the employees who are not adjusted, the marks and
// dependants, and the law of the later years through the engine's own
// recalculation.
#include "foundation/core/MsgScript.h"
#include "yearend/NenchoPrintKit.h"
#include "yearend/tests/ReportFixture.h"
#include "yearend/uGensenHyo2016.h"

using namespace wd;
using namespace wd::yearend;
using namespace wd::yearend::test;

namespace {

// With the flag set each employee gets two whole sheets, so three employees make six, and the copy
// passed in does not narrow them. Without it the copy argument applies to both halves. Each half
// is a pair of employee index and copy, where index -1 means a form with no employee.
TEST(GensenSheets, TheCopiesOfEachSheet)
{
    using S = TGensenSheet;
    // One employee on two sheets: tax office | recipient, then municipality twice.
    EXPECT_EQ(funcGensenSheets(3, true, ctJyukyusya),
              (std::vector<S>{{{{0, ctZeimusyo}, {0, ctJyukyusya}}}, {{{0, ctSichoson}, {0, ctSichoson}}},
                              {{{1, ctZeimusyo}, {1, ctJyukyusya}}}, {{{1, ctSichoson}, {1, ctSichoson}}},
                              {{{2, ctZeimusyo}, {2, ctJyukyusya}}}, {{{2, ctSichoson}, {2, ctSichoson}}}}));
    // Two employees a sheet of one copy; the odd last half an empty form.
    EXPECT_EQ(funcGensenSheets(3, false, ctSichoson),
              (std::vector<S>{{{{0, ctSichoson}, {1, ctSichoson}}}, {{{2, ctSichoson}, {-1, ctSichoson}}}}));
    // An even count fills its last sheet, so no extra one with an empty half may follow.
    EXPECT_EQ(funcGensenSheets(2, false, ctZeimusyo).size(), 1u);
    EXPECT_TRUE(funcGensenSheets(0, true, 0).empty());
}

// One employee's slip data in memory.
struct Slip {
    TGensenData d;
    TGensenRun run;
    // Empty by default; tests that check era names or years load it from the database first.
    TEraTable eras;

    // The defaults describe an adjusted employee: SyugyoKbn 0, NenchoSyori 0 and CalcFlg true.
    // Changing any one of the three in the way the remarks test does turns the slip into a not
    // adjusted one. NendoNo stays 16 whatever year is passed.
    explicit Slip(int year = 2016)
    {
        d.Key = 1;
        d.Syain.set(QStringLiteral("SyainNM"), QStringLiteral("山田 太郎"))
            .set(QStringLiteral("Sex"), 0)
            .set(QStringLiteral("NenchoSyori"), 0)
            .set(QStringLiteral("SyugyoKbn"), 0)
            .set(QStringLiteral("MNum"), QStringLiteral("S:123456789012"));
        d.Nencho.set(QStringLiteral("CalcFlg"), true);
        run.SyoriNen = year;
        run.NendoNo = QStringLiteral("16");
        run.KaisyaMNum = QStringLiteral("1234567890123");
        // Both ticks are on, so a number missing from a page is held back by the copy or the
        // person's age and not by the choice.
        run.Choice.PersonalNumbers = true;
        run.Choice.PayerNumber = true;
        // The tests' sealed form is the plain number behind "S:".
        run.Unseal = [](const QString& s) { return s.startsWith(QStringLiteral("S:")) ? s.mid(2) : QString(); };
    }
    void nencho(const char* field, const QVariant& v) { d.Nencho.set(QString::fromLatin1(field), v); }
    void fuyou(const char* field, const QVariant& v) { d.FuyouSet.set(QString::fromLatin1(field), v); }
    void syain(const char* field, const QVariant& v) { d.Syain.set(QString::fromLatin1(field), v); }
    // Group 0 is the spouse and group 1 the dependants. The row decides the personal number, so
    // rows must differ wherever a test tells people apart by number.
    void member(int group, int row, const QString& name, TDateTime birth, int fuyoKbn = 0, int kyoju = 1)
    {
        TGensenFamily f;
        f.GroupKbn = group;
        f.RowID = row;
        f.Name = name;
        f.Kana = name + QStringLiteral("ｶﾅ");
        f.BirthDay = birth;
        f.FuyoKbn = fuyoKbn;
        f.KyojuKbn = kyoju;
        // Ten fixed digits plus the row padded to two give twelve: row 6 becomes 900000000006. For
        // rows 1 to 9 the box Num12 therefore shows the row itself.
        f.SealedMNum = QStringLiteral("S:9000000000%1").arg(row, 2, 10, QLatin1Char('0'));
        d.Family.push_back(f);
    }
    // Reads the current d and run at each call, so one Slip can give several copies, or the same
    // copy before and after a change.
    TFormPage page(int copy = ctZeimusyo) const { return funcGensenPage(&d, copy, run, eras); }
};

// Boxes L, T and Y split an amount into millions, thousands and the last three digits; two-part
// amounts use R and Y. Groups above the first digit stay blank, and a short last group is padded
// with spaces to three places, so 5 becomes "  5".
TEST(GensenPage, AmountsInTheirBoxes)
{
    Slip s;
    s.nencho("KazeiKyuyo", 1234567);
    s.nencho("KoujyoGoKingaku", 5);
    s.nencho("SyotokuKoujyo", 0);
    // Ten digits: the millions box takes everything above the thousands and keeps its own comma,
    // 1,234.
    s.nencho("KakuteiNenzei", 1234567890);
    s.nencho("SyahoKyuyo", 123456);
    const TFormPage p = s.page();
    struct Case {
        const char* cell;
        const char* text;
    } cases[] = {
        {"Pay.L", "1"}, {"Pay.T", "234"}, {"Pay.Y", "567"},
        // A zero unpaid amount prints nothing; a zero deduction total prints 0.
        {"PayUchi.L", ""}, {"PayUchi.T", ""}, {"PayUchi.Y", ""},
        {"Kyuyo.L", ""}, {"Kyuyo.T", ""}, {"Kyuyo.Y", "  5"},
        {"Koujo.Y", "  0"},
        {"Gensen.L", "1,234"}, {"Gensen.T", "567"}, {"Gensen.Y", "890"},
        {"Syaho.R", "123"}, {"Syaho.Y", "456"},
        {"Seimei.R", ""}, {"Seimei.Y", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(p.text(QString::fromLatin1(c.cell)), QString::fromUtf8(c.text)) << c.cell;
}

// Supplies the test company whose database the era table is read from.
class GensenEra : public YearEndCompany {};

TEST_F(GensenEra, NumbersNeverOnTheRecipientsCopy)
{
    Slip s;
    s.eras = TEraTable(db::Database(QStringLiteral("KeltonHolder")));
    // Turns 21 in 2016 and goes to the F rows; the next one turns 6 and goes to the N rows for
    // those under 16.
    s.member(1, 1, QStringLiteral("子一"), encodeDate(1995, 5, 1));
    s.member(1, 2, QStringLiteral("子二"), encodeDate(2010, 5, 1));
    const TFormPage tax = s.page(ctZeimusyo), recipient = s.page(ctJyukyusya), town = s.page(ctSichoson);
    EXPECT_EQ(tax.text(QStringLiteral("MNum1")), QStringLiteral("1"));
    EXPECT_EQ(tax.text(QStringLiteral("MNum12")), QStringLiteral("2"));
    // The payer's 13 digits right-aligned; the first box of a 12-digit one stays empty.
    EXPECT_EQ(tax.text(QStringLiteral("PNum1")), QStringLiteral("1"));
    EXPECT_EQ(tax.text(QStringLiteral("PNum13")), QStringLiteral("3"));
    // The last digit of dependant row 1's number, 900000000001.
    EXPECT_EQ(tax.text(QStringLiteral("F1.Num12")), QStringLiteral("1"));
    // Under 16: only the municipality's copy.
    EXPECT_EQ(tax.text(QStringLiteral("N1.Name")), QStringLiteral("子二"));
    EXPECT_EQ(tax.text(QStringLiteral("N1.Num12")), QString());
    EXPECT_EQ(town.text(QStringLiteral("N1.Num12")), QStringLiteral("2"));
    EXPECT_EQ(tax.text(QStringLiteral("Zeimu")), QStringLiteral("署番号 : "));
    EXPECT_EQ(town.text(QStringLiteral("Zeimu")), QString());
    // Walks through every cell of the recipient's page instead of a fixed list, so a number box
    // added later is covered as long as its name follows the same pattern.
    for (auto it = recipient.cells.begin(); it != recipient.cells.end(); ++it) {
        const QString& k = it.key();
        // Number boxes are recognised by name: either "Num" occurs in it, or it is X or Y followed
        // by a digit, the lists that hold the fifth and later dependants.
        const bool numberCell = k.contains(QStringLiteral("Num")) ||
                                ((k.startsWith(u'X') || k.startsWith(u'Y')) && k.size() <= 3 && k.at(1).isDigit());
        if (numberCell)
            EXPECT_EQ(it.value(), QString()) << k.toStdString();
        // Texts are searched in all cells too, since a dependant's number could also end up inside
        // a remark. The prefix is common to every number that member() makes.
        EXPECT_FALSE(it.value().contains(QStringLiteral("9000000000"))) << k.toStdString();
        EXPECT_FALSE(it.value().contains(QStringLiteral("個人番号"))) << k.toStdString();
    }
    // Without the tick nothing, on any copy.
    s.run.Choice.PersonalNumbers = s.run.Choice.PayerNumber = false;
    // The pages are built again here. tax, town and recipient were taken while the ticks were on
    // and are still used for the captions below.
    EXPECT_EQ(s.page(ctZeimusyo).text(QStringLiteral("MNum12")), QString());
    EXPECT_EQ(s.page(ctSichoson).text(QStringLiteral("PNum13")), QString());
    // The copies' captions.
    EXPECT_EQ(tax.text(QStringLiteral("Cap.Title")), QStringLiteral("平成 28 年分　給与所得の源泉徴収票"));
    EXPECT_EQ(town.text(QStringLiteral("Cap.Title")), QString());
    // The municipality's copy carries the year after the pay year: 2016 is Heisei 28, so it shows
    // 29.
    EXPECT_EQ(town.text(QStringLiteral("Cap.Year")), QStringLiteral("29"));
    EXPECT_EQ(recipient.text(QStringLiteral("Cap.Copy")), QStringLiteral("受給者交付用"));
}

// The remarks option steers two things separately. Types 0 and 2 print the mark for a missing
// adjustment, types 0 and 1 print the dependants and the remark line. Every type is run with every
// reason, because each reason alone must give the same slip.
TEST(GensenPage, NotAdjustedByTheRemarksOption)
{
    struct Case {
        int type;
        bool dependants;
        const char* mark;
    } cases[] = {{0, true, "年調未済"}, {1, true, ""}, {2, false, "年調未済"}, {3, false, ""}};
    // Not adjusted: gone in the year, not calculated, or the method "年調しない".
    const struct {
        const char* field;
        QVariant value;
    } reasons[] = {{"SyugyoKbn", 1}, {"CalcFlg", false}, {"NenchoSyori", 6}};
    for (const auto& r : reasons)
        for (const Case& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(r.field)).arg(c.type).toStdString());
            Slip s;
            // CalcFlg belongs to the adjustment record, the other two fields to the employee
            // record.
            if (QLatin1String(r.field) == QLatin1String("CalcFlg"))
                s.nencho(r.field, r.value);
            else
                s.syain(r.field, r.value);
            // Without an adjustment the slip shows the tax really withheld, 50,000 + 20,000 =
            // 70,000, and not the 10,000 of KakuteiNenzei set below.
            s.nencho("GensenKyuyo", 50000);
            s.nencho("GensenSyoyo", 20000);
            s.nencho("KakuteiNenzei", 10000);
            // Only the social insurance taken from pay counts here. Adding the declared 30,000
            // would make the box read 130 instead of 100; the life insurance deduction is dropped
            // as well.
            s.nencho("SyahoKyuyo", 100000);
            s.nencho("SyahoSinkoku", 30000);
            s.nencho("SeimeiKoujyo", 40000);
            s.nencho("Tekiyo1", QStringLiteral("前職分"));
            s.fuyou("Ippan", 2);
            // Five of each list: four rows by name, the fifth by number.
            for (int i = 1; i <= 5; ++i) {
                // Rows 1 to 5 are old enough for the F list, rows 11 to 15 are under 16. The fifth
                // of each no longer fits by name and shows up as a number in X2 or Y2.
                s.member(1, i, QStringLiteral("子%1").arg(i), encodeDate(1995, 5, i));
                s.member(1, 10 + i, QStringLiteral("年少%1").arg(i), encodeDate(2012, 5, i));
            }
            s.run.Choice.TekiyoPrnType = c.type;
            // The municipality's copy is needed because the under-16 numbers checked below print
            // on no other copy.
            const TFormPage p = s.page(ctSichoson);
            EXPECT_EQ(p.text(QStringLiteral("Gensen.T")), QStringLiteral("70"));
            EXPECT_EQ(p.text(QStringLiteral("Syaho.R")), QStringLiteral("100"));
            EXPECT_EQ(p.text(QStringLiteral("Seimei.R")), QString());
            EXPECT_EQ(p.text(QStringLiteral("Mizumi")), QString::fromUtf8(c.mark));
            EXPECT_EQ(p.text(QStringLiteral("Cnt4")).isEmpty(), !c.dependants);
            EXPECT_EQ(p.text(QStringLiteral("Tekiyo1")).isEmpty(), !c.dependants);
            for (const char* cell : {"F1.Name", "F4.Name", "F4.Kana", "F4.Num12", "N1.Name", "N4.Name", "N4.Num12", "X2",
                                     "Y2"})
                EXPECT_EQ(p.text(QLatin1String(cell)).isEmpty(), !c.dependants) << cell;
            EXPECT_EQ(p.text(QStringLiteral("Tekiyo5")), QString());
        }
}

// The limit of 5,000,000 is inclusive. Up to it a woman gets M8 with or without a dependant, or M9
// with a dependant and Kafu 1. One yen above, a dependant still gives her M8, even with Kafu 1,
// and without one she gets nothing. A man needs both a dependant and an income within the limit
// for M10.
TEST(GensenPage, WidowAndWidowerUpTo2019)
{
    struct Case {
        Yen income;
        int dependants, sex, kafu;
        const char* cell;
    } cases[] = {
        {5'000'000, 0, 1, 0, "M8"}, {5'000'000, 1, 1, 0, "M8"}, {5'000'000, 1, 1, 1, "M9"},
        {5'000'000, 1, 0, 0, "M10"}, {5'000'001, 1, 1, 1, "M8"}, {5'000'001, 1, 0, 0, nullptr},
        {5'000'001, 0, 1, 0, nullptr},
    };
    for (const Case& c : cases) {
        Slip s(2019);
        s.nencho("KoujyoGoKingaku", c.income);
        s.syain("Sex", c.sex);
        s.fuyou("KafuKbn", true);
        s.fuyou("Kafu", c.kafu);
        s.fuyou("Ippan", c.dependants);
        const TFormPage p = s.page();
        // All three boxes are checked in each case, so the marks must exclude one another; a null
        // cell expects all of them blank.
        for (const char* m : {"M8", "M9", "M10"})
            EXPECT_EQ(p.text(QString::fromLatin1(m)), c.cell && !qstrcmp(c.cell, m) ? QStringLiteral("○") : QString())
                << c.income << " " << c.dependants << " " << c.sex << " " << m;
        EXPECT_EQ(p.text(QStringLiteral("Cap.Kafu")), QStringLiteral("寡夫"));
    }
}

TEST(GensenPage, UnderSixteenAndTheFifthAndLaterNumbers)
{
    // Born on 2 January of the year less 15 is under 16; on 1 January not.
    {
        Slip s(2016);
        // In Japanese law an age is reached on the day before the birthday. Someone born on 1
        // January 2001 is therefore 16 on 31 December 2016, and someone born a day later is not
        // until 1 January 2017.
        s.member(1, 1, QStringLiteral("一日"), encodeDate(2001, 1, 1));
        s.member(1, 2, QStringLiteral("二日"), encodeDate(2001, 1, 2));
        // No birth date, and entered with FuyoKbn 1: this member joins the under-16 list, after
        // the dated one.
        s.member(1, 3, QStringLiteral("無日"), 0, 1);
        const TFormPage p = s.page();
        EXPECT_EQ(p.text(QStringLiteral("F1.Name")), QStringLiteral("一日"));
        EXPECT_EQ(p.text(QStringLiteral("N1.Name")), QStringLiteral("二日"));
        EXPECT_EQ(p.text(QStringLiteral("N2.Name")), QStringLiteral("無日"));
    }
    // Six deductible dependants after a spouse with a special deduction:
    // four by name, the fifth and sixth numbered 2 and 3 (1 and 2 without).
    for (const Yen toku : {Yen(30000), Yen(0)}) {
        Slip s(2016);
        s.nencho("HaiguTokuKoujyo", toku);
        // The spouse takes row 1, so the dependants sit in rows 2 to 7. The fifth of them is row
        // 6, which is why X2 expects a number ending in 06.
        s.member(0, 1, QStringLiteral("妻"), encodeDate(1970, 1, 1));
        for (int i = 1; i <= 6; ++i)
            s.member(1, 1 + i, QStringLiteral("扶%1").arg(i), encodeDate(1990, 1, 1));
        const TFormPage p = s.page();
        EXPECT_EQ(p.text(QStringLiteral("F4.Name")), QStringLiteral("扶4"));
        EXPECT_EQ(p.text(QStringLiteral("X1")), toku ? QStringLiteral("(2)") : QStringLiteral("(1)"));
        EXPECT_EQ(p.text(QStringLiteral("X2")), QStringLiteral("900000000006"));
        EXPECT_EQ(p.text(QStringLiteral("X3")), toku ? QStringLiteral("(3)") : QStringLiteral("(2)"));
        EXPECT_EQ(p.text(QStringLiteral("X4")), QStringLiteral("900000000007"));
        // The X boxes go in pairs, the bracketed label in the odd one and the number in the even
        // one. Six dependants use two pairs, and the third stays blank.
        EXPECT_EQ(p.text(QStringLiteral("X5")), QString());
        EXPECT_EQ(p.text(QStringLiteral("HToku.T")), toku ? QStringLiteral("30") : QString());
    }
    // Seven under 16: the municipality's copy names four and numbers three
    // more; the tax office's shows no under-16 number at all.
    Slip s(2016);
    for (int i = 1; i <= 7; ++i)
        s.member(1, i, QStringLiteral("年少%1").arg(i), encodeDate(2010, 3, 1));
    const TFormPage town = s.page(ctSichoson), tax = s.page(ctZeimusyo);
    EXPECT_EQ(town.text(QStringLiteral("N4.Name")), QStringLiteral("年少4"));
    EXPECT_EQ(town.text(QStringLiteral("Y1")), QStringLiteral("(1)"));
    // Y6 is the number of the third pair and belongs to the seventh child; the labels start at 1
    // here.
    EXPECT_EQ(town.text(QStringLiteral("Y6")), QStringLiteral("900000000007"));
    EXPECT_EQ(tax.text(QStringLiteral("N1.Num12")), QString());
    EXPECT_EQ(tax.text(QStringLiteral("Y2")), QString());
}

// A disabled employee is included in the stored counts, but the slip's boxes count only the
// others, so one is taken off: 2 gives 1. A stored 0 would give -1 and must print blank. Syogai
// picks the count that is reduced, 0 for IppanSyogai and 1 for TokuSyogai, while M6 marks the
// employee.
TEST(GensenPage, DisabledCountsNeverBelowNone)
{
    Slip s;
    s.fuyou("SyogaiKbn", true);
    s.fuyou("Syogai", 0);
    s.fuyou("IppanSyogai", 2);
    EXPECT_EQ(s.page().text(QStringLiteral("Cnt8")), QStringLiteral("1"));
    s.fuyou("IppanSyogai", 0);
    EXPECT_EQ(s.page().text(QStringLiteral("Cnt8")), QString());
    s.fuyou("Syogai", 1);
    s.fuyou("TokuSyogai", 0);
    EXPECT_EQ(s.page().text(QStringLiteral("Cnt7")), QString());
    EXPECT_EQ(s.page().text(QStringLiteral("M6")), QStringLiteral("○"));
}

TEST_F(GensenEra, JoinedAndLeftTheSameYear)
{
    Slip s;
    s.eras = TEraTable(db::Database(QStringLiteral("KeltonHolder")));
    s.syain("ZensyokuFlg", true);
    s.syain("SyugyoKbn", 2);
    // Joining and leaving share the year box JY, Heisei 28. Month and day go to separate boxes,
    // joined here for the comparison: 4 and 1 give "41", 9 and 30 give "930".
    s.syain("NyusyaDay", QDate(2016, 4, 1));
    s.syain("TaisyokuDay", QDate(2016, 9, 30));
    // 1980 is Showa 55, so this checks a second era besides the Heisei of the employment dates.
    s.syain("BirthDay", QDate(1980, 7, 7));
    const TFormPage p = s.page();
    EXPECT_EQ(p.text(QStringLiteral("Syu")), QStringLiteral("○"));
    EXPECT_EQ(p.text(QStringLiteral("Tai")), QStringLiteral("○"));
    EXPECT_EQ(p.text(QStringLiteral("JY")), QStringLiteral("28"));
    EXPECT_EQ(p.text(QStringLiteral("JMU")) + p.text(QStringLiteral("JDU")), QStringLiteral("41"));
    EXPECT_EQ(p.text(QStringLiteral("JML")) + p.text(QStringLiteral("JDL")), QStringLiteral("930"));
    EXPECT_EQ(p.text(QStringLiteral("E3")), QStringLiteral("○"));
    EXPECT_EQ(p.text(QStringLiteral("BY")), QStringLiteral("55"));
}

// ------------------------------------------------------------ the law of the year, through the engine

class GensenLaw : public YearEndReportCompany {
protected:
    // The slip of employee 1 after the run's recalculation.
    TFormPage slip(int year)
    {
        // The year reaches the recalculation and the print run only through KaisyaDef, so it must
        // be set, together with the closing date, before either is created.
        KaisyaDef.SyoriNen = year;
        setKyuyoSimebi(KaisyaDef, 12, encodeDate(year, 12, 20));
        TNenchoRun run(QString::fromUtf8(kGensenCaption));
        EXPECT_TRUE(run.Recalc({1}));
        // Read only after Recalc, so that the slip shows what the engine stored for the year and
        // not the state before it.
        const auto data = funcGensenDataRead(company(), {1});
        TGensenChoice choice;
        TGensenRun r = funcGensenRunOf(choice);
        // Kept in a local variable because funcGensenPage takes a pointer, which must stay valid
        // during the call.
        const TGensenData d = data.value(1);
        return funcGensenPage(&d, ctZeimusyo, r, TEraTable(db::Database(QStringLiteral("KeltonHolder"))));
    }
    // The whole year's pay in a single payment, so the income that picks the tax bracket follows
    // from this one figure.
    void salary(double amount) { addPayment(1, 0, 1, amount, 0, 0); }
};

// For 2018 a salary of 11,400,000 less the maximum salary deduction of 2,200,000 leaves 9,200,000.
// That is above 9,000,000 and up to 9,500,000, where the spouse deduction falls from 380,000 to
// 260,000. The amount passes through the real engine, so the test covers both the rule and its
// place on the slip.
TEST_F(GensenLaw, From2018TheSpouseDeductionOfTheEmployeesColumn)
{
    addReportEmployee({.key = 1});
    // Salary income 9,200,000: column b.
    salary(11'400'000);
    setFields(QStringLiteral("tFuyouSet.DB"), QStringLiteral("Syain"), 1, {{"HaiguKbn", true}, {"KojoHaiguKbn", true}});
    addRow(QStringLiteral("tFamily.DB"), {{"Syain", 1}, {"GroupKbn", 0}, {"RowID", 1}, {"Name", "花子"},
                                         {"Gensen", 0}, {"FuyoKbn", 0}, {"KyojuKbn", 1}, {"SyogaiKbn", 2}});
    const TFormPage p = slip(2018);
    EXPECT_EQ(p.text(QStringLiteral("HToku.T")) + QLatin1Char(',') + p.text(QStringLiteral("HToku.Y")),
              QStringLiteral("260,000"));
    EXPECT_EQ(p.text(QStringLiteral("Umu")), QStringLiteral("○"));
    EXPECT_EQ(p.text(QStringLiteral("HName")), QStringLiteral("花子"));
    EXPECT_EQ(p.text(QStringLiteral("Cap.Haigu1")), QStringLiteral("(源泉・特別)控除対象配偶者"));
    EXPECT_EQ(p.text(QStringLiteral("Cap.Haigu2")) + p.text(QStringLiteral("Cap.Haigu2b")),
              QStringLiteral("配偶者(特別)控除の額"));
    // Up to 2017 no fifth line.
    EXPECT_EQ(p.text(QStringLiteral("Tekiyo5")), QString());
}

TEST_F(GensenLaw, From2020ASingleFather)
{
    addReportEmployee({.key = 1, .sex = 0});
    salary(3'000'000);
    // Kafu 1 is set on purpose: from 2020 HitorioyaKbn decides, so the mark goes to M10 and
    // neither of the widow boxes M8 and M9 may be filled.
    setFields(QStringLiteral("tFuyouSet.DB"), QStringLiteral("Syain"), 1,
              {{"KafuKbn", true}, {"Kafu", 1}, {"HitorioyaKbn", true}, {"Ippan", 1}});
    const TFormPage p = slip(2020);
    EXPECT_EQ(p.text(QStringLiteral("Cap.Kafu")), QStringLiteral("ひとり親"));
    EXPECT_EQ(p.text(QStringLiteral("M10")), QStringLiteral("○"));
    EXPECT_EQ(p.text(QStringLiteral("M8")), QString());
    EXPECT_EQ(p.text(QStringLiteral("M9")), QString());
    // Compares only the start, so that a further deduction on the same line does not matter here.
    EXPECT_TRUE(p.text(QStringLiteral("Tekiyo5")).startsWith(QStringLiteral("基礎控除の額 480,000円")));
}

// Pay above 8,500,000 earns a tenth of the excess when there is a young dependant: (9,000,000 -
// 8,500,000) x 10% = 50,000. The one dependant in Nensyo meets that condition. The full line is
// compared, which also fixes the order of the two amounts and the full-width space between them.
TEST_F(GensenLaw, From2020TheIncomeAdjustment)
{
    addReportEmployee({.key = 1});
    salary(9'000'000);
    setFields(QStringLiteral("tFuyouSet.DB"), QStringLiteral("Syain"), 1, {{"Nensyo", 1}});
    EXPECT_EQ(slip(2020).text(QStringLiteral("Tekiyo5")),
              QStringLiteral("基礎控除の額 480,000円　所得金額調整控除額 50,000円"));
}

TEST_F(GensenLaw, From2025TheSpecificRelative)
{
    addReportEmployee({.key = 1});
    salary(6'000'000);
    // Aged 20 at the end of 2025, so within the 19 to 22 that the deduction covers. An income of
    // 950,000 is too high for an ordinary dependant and is the upper end of the step that gives
    // 510,000; one yen more would fall into the next, lower step.
    addRow(QStringLiteral("tFamily.DB"), {{"Syain", 1}, {"GroupKbn", 1}, {"RowID", 1}, {"Name", "次郎"},
                                         {"BirthDay", QDate(2005, 6, 1)}, {"Gensen", 1}, {"FuyoKbn", 0},
                                         {"KyojuKbn", 1}, {"SyogaiKbn", 2}, {"Syotoku", 950000}});
    const QString line = slip(2025).text(QStringLiteral("Tekiyo5"));
    EXPECT_TRUE(line.contains(QStringLiteral("特定親族特別控除の額 510,000円"))) << line.toStdString();
}

TEST_F(GensenLaw, AYearWithoutRulesIsRefused)
{
    addReportEmployee({.key = 1});
    TGensenChoice choice;
    TGensenRun r = funcGensenRunOf(choice);
    // Counted from the newest year the engine knows, so the test stays valid when rules for
    // another year are added.
    r.SyoriNen = engine::kNewestYearEndYear + 1;
    // Left empty, as the refusal must come from the year alone. The page has to throw instead of
    // printing a slip under another year's law.
    TGensenData d;
    EXPECT_THROW(funcGensenPage(&d, ctZeimusyo, r, TEraTable()), engine::YearEndRuleError);
}

}  // namespace
