// The reports over the revision rows of a month: which rows each selects
// and in what order, the recomputation that comes first, what a ledger line
// and its text file show, and the premiums before and after a revision.
#include "platform/core/cp932.h"
#include "platform/db/Query.h"
#include "platform/testsupport/core/Nkf.h"
#include "socialins/GradeTable.h"
#include "socialins/tests/SocialCompany.h"
#include "socialins/uSyaho.h"
#include "socialins/uSyahoDaicho.h"
#include "socialins/uSyahoKaitei.h"

#include <QFile>
#include <QTemporaryDir>

namespace wd::socialins {
namespace {

// Follows revision rows from the tSyaho table to the printed and exported reports. The selection
// tests store rows with row(), set the working month in the globals SyahoWorkYY and SyahoWorkMM,
// and let funcKaiteiRowsSelect recompute, filter and sort them. LedgerLines and Premiums skip the
// database rows and build a TKaiteiRow by hand, which funcDaichoLine turns into ledger text and
// funcKaiteiKeisan into premiums for the list cells. Because the working month is global state, it
// has to be set before these calls. Two text exports are also compared byte for byte with stored
// fixtures.
class KaiteiReports : public test::SocialCompany {
protected:
    void SetUp() override
    {
        SocialCompany::SetUp();
        salaryMonthsDone(6, 7);
        SyahoWorkYY = 2024;
        SyahoWorkMM = 9;
    }

    // A row the recomputation leaves as it was set (edited by hand).
    void row(int key, int year, int month, const QVariantMap& more = {})
    {
        // Three months at 300,000 yen stand against a standard amount of 280,000, so a recomputed
        // row would change. SyuseiFlg prevents that; a test that wants the recomputation to write
        // must pass it as false.
        QVariantMap f{{"SiharaiKiso3MM", 4},       {"SiharaiKiso2MM", 5},       {"SiharaiKiso1MM", 6},
                      {"SiharaiKiso3DD", 30},      {"SiharaiKiso2DD", 31},      {"SiharaiKiso1DD", 30},
                      {"HousyuKinsen3", 300000.0}, {"HousyuKinsen2", 300000.0}, {"HousyuKinsen1", 300000.0},
                      {"JyuzenKenpo", 280000.0},   {"JyuzenKounen", 280000.0},  {"SyuseiFlg", true}};
        // Entries in more replace defaults of the same name, and further names are added.
        for (auto it = more.begin(); it != more.end(); ++it)
            f[it.key()] = it.value();
        db::Table t(company(), QStringLiteral("tSyaho.db"));
        t.append();
        // The key joins employee, two-digit year and month: employee 1 in July 2024 gets 12407. A
        // second row for the same employee and month would get the same key.
        t[QStringLiteral("SearchKey")].setAsInteger(key * 10000 + year % 100 * 100 + month);
        t[QStringLiteral("SyainKey")].setAsInteger(key);
        t[QStringLiteral("KaiteiYY")].setAsInteger(year);
        t[QStringLiteral("KaiteiMM")].setAsInteger(month);
        for (auto it = f.begin(); it != f.end(); ++it)
            t.field(it.key()).setValue(it.value());
        t.post();
    }
    // Keeps the order of the rows, so that one comparison checks both the selection and the
    // sorting.
    QList<int> keys(const std::vector<TKaiteiRow>& rows)
    {
        QList<int> k;
        for (const TKaiteiRow& r : rows)
            k << r.SyainKey;
        return k;
    }

    GradeTable grades;
};

// Employee 5 has the lowest health number and would head the ledger if the recomputation did not
// drop the row. The numbers then give 3 (10), 4 and 2 (both 20, codes B and C) and 1 (30). The
// August row of employee 1 must not add a second line.
TEST_F(KaiteiReports, EachReportSelectsItsRowsInItsOrder)
{
    // Health numbers against codes: 3 before 1 by number, 2 and 4 share a
    // number and go by code.
    insured(1, {{"KenkoNO", 30}, {"SyainCD", "A"}});
    insured(2, {{"KenkoNO", 20}, {"SyainCD", "C"}});
    insured(3, {{"KenkoNO", 10}, {"SyainCD", "D"}});
    insured(4, {{"KenkoNO", 20}, {"SyainCD", "B"}});
    insured(5, {{"KenkoNO", 5}, {"SyainCD", "E"}});
    row(1, 2024, 7, {{"SanKisoRepMakeKbn", 1}, {"TeijiFlg", true}});
    row(2, 2024, 7, {{"SanKisoRepMakeKbn", 1}, {"TeijiFlg", true}});
    row(3, 2024, 7, {{"SanKisoRepMakeKbn", 1}, {"TeijiFlg", true}});
    row(4, 2024, 7, {{"SanKisoRepMakeKbn", 1}, {"TeijiFlg", true}});
    row(5, 2024, 7, {{"SanKisoRepMakeKbn", 1}});  // no determination: the recomputation drops it
    row(1, 2024, 8, {{"SanKisoRepMakeKbn", 1}, {"TeijiFlg", true}});  // another month
    setFields(QStringLiteral("mBumon.DB"), QStringLiteral("SearchKey"), 1, {{"BumonCD1", "01"}});
    for (int k : {1, 2, 3, 4})
        setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), k, {{"Bumon", k == 4 ? 99 : 1}});

    // SetUp left the working month at September, but the rows to be found are those of July. This
    // call moves the working month to that of the annual determination and so has to precede the
    // selection.
    procSetTeijiYM(company());
    ASSERT_EQ(SyahoWorkYY, 2024);
    TKaiteiChoice c;
    c.report = KaiteiReport::SanteiDaicho;
    c.teiji = true;
    const auto ledger = funcKaiteiRowsSelect(company(), grades, c);
    EXPECT_EQ(keys(ledger), (QList<int>{3, 4, 2, 1}));

    // The revision list takes those of the determination that are insured
    // and have a department (4 has none), in code order.
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 2, {{"KenkoFlg", false}, {"KonenFlg", false}});
    c.report = KaiteiReport::KaiteiItiran;
    // Employee 2 is no longer insured and 4 has no valid department, which leaves codes A and D.
    // The ledger's order by health number would have put 3 first.
    EXPECT_EQ(keys(funcKaiteiRowsSelect(company(), grades, c)), (QList<int>{1, 3}));
}

TEST_F(KaiteiReports, MonthlyReportsAndTheMonthBeforeAcrossTheYearEnd)
{
    // The codes run against the keys, from D for employee 1 down to A for employee 4. The ledger
    // order 1, 2, 4 expected below can therefore not come from sorting by code.
    for (int k = 1; k <= 4; ++k)
        insured(k, {{"SyainCD", QString(QChar(u'E' - k))}});
    row(1, 2025, 1, {{"GetuHenRepMakeKbn", 1}, {"ZuijiFlg", true}});
    row(2, 2025, 1, {{"GetuHenRepMakeKbn", 1}});
    row(3, 2025, 1, {{"GetuHenRepMakeKbn", 1}, {"ZuijiFlg", true}});
    // Not insured by the end of the month: off the monthly reports.
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 3, {{"KenkoFlg", false}, {"KonenFlg", false}});
    row(4, 2025, 1, {{"GetuHenRepMakeKbn", 1}});
    row(2, 2024, 12, {});  // December before a January revision
    row(4, 2024, 11, {});

    SyahoWorkYY = 2025;
    SyahoWorkMM = 1;
    TKaiteiChoice c;
    c.report = KaiteiReport::GetuHenDaicho;
    c.teiji = false;
    // The ledger takes rows with GetuHenRepMakeKbn set even if ZuijiFlg is not, hence 2 and 4. For
    // January 2025 the month before is December 2024, so the look-up must step back a year as
    // well; a plain month less one would miss the row of employee 2.
    const auto ledger = funcKaiteiRowsSelect(company(), grades, c);
    ASSERT_EQ(keys(ledger), (QList<int>{1, 2, 4}));
    EXPECT_FALSE(ledger[0].PrevMonthRow);
    EXPECT_TRUE(ledger[1].PrevMonthRow);
    EXPECT_FALSE(ledger[2].PrevMonthRow) << "November is not the month before";

    c.report = KaiteiReport::GetuHenList;
    // The list, unlike the ledger, also requires ZuijiFlg. Employee 3 has it but is not insured,
    // so 1 remains.
    EXPECT_EQ(keys(funcKaiteiRowsSelect(company(), grades, c)), (QList<int>{1}));
}

TEST_F(KaiteiReports, AFailedRecomputationLeavesEveryRowAsItWas)
{
    insured(1);
    insured(2);
    // With SyuseiFlg false the recomputation may write these rows. The 1.0 is a marker no real
    // decision would give, so it shows whether a new value was stored.
    row(1, 2024, 7, {{"SanKisoRepMakeKbn", 1}, {"TeijiFlg", true}, {"SyuseiFlg", false}, {"KetteiKenpo", 1.0}});
    row(2, 2024, 7, {{"SanKisoRepMakeKbn", 1}, {"TeijiFlg", true}, {"SyuseiFlg", false}, {"KetteiKenpo", 1.0}});
    company().execSQL(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON tSyaho WHEN NEW.SyainKey = 2 "
                                     "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    procSetTeijiYM(company());
    TKaiteiChoice c;
    // The error has to reach the caller. If it were swallowed, the report would be built from rows
    // of which some are recomputed and some are not.
    EXPECT_THROW(funcKaiteiRowsSelect(company(), grades, c), db::DbError);
    EXPECT_EQ(value(QStringLiteral("SELECT KetteiKenpo FROM tSyaho WHERE SyainKey = 1")).toDouble(), 1.0)
        << "the first row's recomputation was undone";

    // The same selection must work once the obstacle is gone, which also shows that the failed run
    // left no open transaction in its way. The three months at 300,000 average 300,000, and that
    // replaces the marker.
    company().execSQL(QStringLiteral("DROP TRIGGER refuse"));
    const auto rows = funcKaiteiRowsSelect(company(), grades, c);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].KetteiKenpo, Currency::fromYen(300000)) << "the decision is made before the rows are read";
}

// ----------------------------------------------------------------- ledger lines

class LedgerLines : public KaiteiReports {
protected:
    // The amounts before, decided and revised are 280,000, 300,000 and 500,000. They differ so
    // that the grade on a line tells which of them was used. In the month arrays index 0 is unused
    // and 1 to 3 run from June back to April.
    TKaiteiRow person()
    {
        TKaiteiRow r;
        r.SyainKey = 1;
        r.SyainCD = QStringLiteral("0001");
        r.SyainNM = QStringLiteral("山田 太郎");
        r.KenkoNONull = false;
        r.KenkoNO = 15;
        r.BirthDay = encodeDate(1970, 3, 12);
        r.KisoMM = {0, 6, 5, 4};
        r.KisoDD = {0, 30, 31, 30};
        r.Kinsen = {Currency(), Currency::fromYen(300000), Currency::fromYen(310000), Currency::fromYen(290000)};
        r.Genbutu = {Currency(), Currency::fromYen(1000), Currency(), Currency()};
        r.JyuzenKenpo = r.JyuzenKounen = Currency::fromYen(280000);
        r.KetteiKenpo = r.KetteiKounen = Currency::fromYen(300000);
        r.KaiteiKenpo = r.KaiteiKounen = Currency::fromYen(500000);
        return r;
    }
};

// ZuijiFlg brings the revised 500,000, health grade 30 and pension grade 27. Without it, a
// fixed-wage change or a row for the month before brings the old 280,000, grades 21 and 18. With
// none of the three a dash is printed, not a zero. The circle goes with ZuijiFlg alone.
TEST_F(LedgerLines, TheRevisedGradesOfTheMonthlyLedger)
{
    SyahoWorkYY = 2024;
    SyahoWorkMM = 10;
    const struct {
        bool zuiji;
        int kotei;
        bool prev;
        const char *kenpo, *kounen;  // revised grades
        const char* mark;
    } cases[] = {
        {true, 0, false, "30", "27", "○"},  // a monthly change: the revised amounts
        {false, 1, false, "21", "18", ""},   // a fixed-wage change: the amounts before
        {false, 0, true, "21", "18", ""},    // a row the month before: the amounts before
        {false, 0, false, "－", "－", ""},   // nothing known
    };
    for (const auto& t : cases) {
        TKaiteiRow r = person();
        r.ZuijiFlg = t.zuiji;
        r.KoteiChgKbn = t.kotei;
        r.PrevMonthRow = t.prev;
        const TDaichoLine l = funcDaichoLine(r, true, grades, eras);
        EXPECT_EQ(l.NewKenpo, QString::fromUtf8(t.kenpo)) << t.zuiji << t.kotei << t.prev;
        EXPECT_EQ(l.NewKounen, QString::fromUtf8(t.kounen)) << t.zuiji << t.kotei << t.prev;
        EXPECT_EQ(l.Mark, QString::fromUtf8(t.mark));
        EXPECT_EQ(l.JyuzenKenpo, QStringLiteral("21"));
        EXPECT_EQ(l.JyuzenKounen, QStringLiteral("18"));
    }
}

TEST_F(LedgerLines, TheAnnualLedgerMarksOnlyDeterminedChanges)
{
    SyahoWorkYY = 2024;
    SyahoWorkMM = 7;
    TKaiteiRow r = person();
    TDaichoLine l = funcDaichoLine(r, false, grades, eras);
    // The annual ledger reads the decided amount, not the revised 500,000 that is also in the row.
    EXPECT_EQ(l.NewKenpo, QStringLiteral("22")) << "300,000 is grade 22";
    EXPECT_EQ(l.Mark, QString()) << "no mark without TeijiFlg";
    r.TeijiFlg = true;
    EXPECT_EQ(funcDaichoLine(r, false, grades, eras).Mark, QStringLiteral("○"));
    // Now the decided amounts equal those before, 280,000, so the mark goes although TeijiFlg is
    // still set.
    r.KetteiKenpo = r.KetteiKounen = r.JyuzenKenpo;
    EXPECT_EQ(funcDaichoLine(r, false, grades, eras).Mark, QString());

    r.JyuzenKenpo = Currency();
    l = funcDaichoLine(r, false, grades, eras);
    EXPECT_EQ(l.JyuzenKenpo, QStringLiteral("0")) << "no amount, grade 0";
    EXPECT_EQ(l.Sex, QStringLiteral("男"));
    EXPECT_EQ(l.EraCode, QStringLiteral("5"));
    // The year is counted within the era: 1970 is Showa 45. June 2019 further down falls in the
    // first year of Reiwa, hence 01.
    EXPECT_EQ(l.Birth, QStringLiteral("45/03/12"));
    // The line runs from the oldest month to the newest, the reverse of the arrays: Pay[0] is
    // Kinsen[3]. Pay[2] adds cash and payment in kind, 300,000 and 1,000.
    EXPECT_EQ(l.Pay[0], QStringLiteral("290,000"));
    EXPECT_EQ(l.Pay[2], QStringLiteral("301,000"));
    EXPECT_EQ(l.Days[1], QStringLiteral("( 31)"));

    // An era without a code prints its date alone; no birth date, nothing.
    r.BirthDay = encodeDate(2019, 6, 1);
    l = funcDaichoLine(r, false, grades, eras);
    EXPECT_EQ(l.EraCode, QString());
    EXPECT_EQ(l.Birth, QStringLiteral("01/06/01"));
    // Zero stands for no birth date. It must not be printed as the day that a TDateTime of 0 would
    // denote.
    r.BirthDay = 0;
    l = funcDaichoLine(r, false, grades, eras);
    EXPECT_EQ(l.Birth + l.EraCode + l.BirthWestern, QString());
}

TEST_F(LedgerLines, TheTextFileEqualsItsFixture)
{
    SyahoWorkYY = 2024;
    SyahoWorkMM = 10;
    TKaiteiRow a = person();
    a.ZuijiFlg = true;
    TKaiteiRow b = person();
    b.SyainKey = 2;
    b.SyainCD = QStringLiteral("0002");
    // The comma in the name is the file's own separator. HoldsSeparator has to report it below,
    // and the fixture pins how such a field is written.
    b.SyainNM = QStringLiteral("佐藤,花子");
    b.Sex = 1;
    b.KenkoNONull = true;
    b.BirthDay = 0;
    const TTextLines lines = funcDaichoText({a, b}, true, grades, eras);
    EXPECT_TRUE(lines.HoldsSeparator(QLatin1Char(',')));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("daicho.txt"));
    TTextFileWriter w(path, QLatin1Char(','));
    w.WriteLines(lines);
    ASSERT_TRUE(w.Commit());
    QFile got(path), want(QStringLiteral(WD_SOURCE_DIR "/socialins/tests/data/GetuHenDaicho.txt"));
    ASSERT_TRUE(got.open(QIODevice::ReadOnly));
    ASSERT_TRUE(want.open(QIODevice::ReadOnly));
    // Raw bytes are compared, so encoding, separators and line ends are pinned along with the
    // text.
    const QByteArray bytes = got.readAll();
    EXPECT_EQ(bytes, want.readAll());
    // An independent reader takes the bytes for the same text.
    EXPECT_EQ(testsupport::nkfDecode(bytes), cp932::decode(bytes));
}

// ----------------------------------------------------------------- premiums

class Premiums : public KaiteiReports {
protected:
    // Health 49.85 and care 8.25 per mille for each share, before and
    // after; the amounts are standard amounts of the table.
    TKaiteiRow person(qint64 before, qint64 after)
    {
        TKaiteiRow r;
        r.KenkoFlg = r.KaigoFlg = true;
        r.JyuzenKenpo = Currency::fromYen(before);
        r.KaiteiKenpo = r.KetteiKenpo = Currency::fromYen(after);
        for (int t = 0; t < 2; ++t)
            for (int s = 0; s < 2; ++s)
                for (int w = 0; w < 2; ++w) {
                    // The second index is the insurance: 0 health, 1 care, 2 pension. The rates
                    // are the same for the other indices, so differences in the results come from
                    // the amounts, the burden and the rounding.
                    r.Ritu[t][0][s][w] = 49.85;
                    r.Ritu[t][1][s][w] = 8.25;
                    r.Ritu[t][2][s][w] = 91.5;
                }
        return r;
    }
};

// Code 0 rounds up, 2 rounds down, and 1 rounds up from the threshold in hundredths of a yen:
// 7,477.5 becomes 7,478 at 50 but 7,477 at 51. Care is the rounded sum less the rounded health,
// 8,715 less 7,478 being 1,237; rounded on its own it is 1,238. The employer bears the rest of the
// total, 14,955 less 7,478 being 7,477. The total itself does not depend on the code.
TEST_F(Premiums, HealthAndCareByBurdenAndRoundingCode)
{
    // 150,000 yen: health 7,477.5, care 1,237.5, both 8,715.0 for a share.
    const struct {
        int burden, code;
        double threshold;
        double health, care, careOwn;
    } cases[] = {
        {BurdenInsured, 1, 50, 7478, 1237, 1238},   {BurdenInsured, 1, 51, 7477, 1238, 1237},
        {BurdenInsured, 0, 0, 7478, 1237, 1238},    {BurdenInsured, 2, 0, 7477, 1238, 1237},
        {BurdenEmployer, 1, 50, 7477, 1238, 1237},  {BurdenEmployer, 1, 51, 7478, 1237, 1238},
        {BurdenEmployer, 0, 0, 7477, 1238, 1237},   {BurdenEmployer, 2, 0, 7478, 1237, 1238},
        {BurdenTotal, 1, 50, 14955, 2475, 2475},    {BurdenTotal, 2, 0, 14955, 2475, 2475},
    };
    SyahoWorkYY = 2024;
    SyahoWorkMM = 9;
    for (const auto& t : cases) {
        TKaiteiCodes codes;
        codes.hasuu[0] = t.code;
        codes.threshold[0] = t.threshold;
        const TKaiteiRow r = person(150000, 150000);
        const TKaiteiFigures f = funcKaiteiKeisan(r, t.burden, false, false, grades, codes);
        // The fourth argument switches to care rounded on its own. Health must stay the same in
        // both modes.
        const TKaiteiFigures own = funcKaiteiKeisan(r, t.burden, false, true, grades, codes);
        const QString what = QStringLiteral("burden %1 code %2 threshold %3").arg(t.burden).arg(t.code).arg(t.threshold);
        EXPECT_EQ(f.H[0], Currency::fromDouble(t.health)) << what.toStdString();
        EXPECT_EQ(f.C[0], Currency::fromDouble(t.care)) << what.toStdString();
        EXPECT_EQ(own.C[0], Currency::fromDouble(t.careOwn)) << what.toStdString();
        EXPECT_EQ(own.H[0], f.H[0]) << what.toStdString();
        EXPECT_EQ(f.total[0], f.H[0] + f.C[0]);
    }
}

TEST_F(Premiums, DifferencesAreUnsignedAndTheCellsFollowTheInsurances)
{
    SyahoWorkYY = 2024;
    SyahoWorkMM = 9;
    TKaiteiCodes codes;
    codes.hasuu[0] = 0;  // 98,000: health 4,885.3 up to 4,886, with care 5,693.8 up to 5,694
    TKaiteiRow r = person(98000, 150000);
    r.KonenFlg = true;
    r.JyuzenKounen = Currency::fromYen(300000);
    r.KaiteiKounen = Currency::fromYen(280000);
    TKaiteiFigures f = funcKaiteiKeisan(r, BurdenInsured, false, false, grades, codes);
    EXPECT_EQ(f.H[0], Currency::fromYen(4886));
    EXPECT_EQ(f.C[0], Currency::fromYen(808));
    EXPECT_EQ(funcKaiteiKeisan(r, BurdenInsured, false, true, grades, codes).C[0], Currency::fromYen(809));
    // Index 0 holds the figures before the revision and 2 the difference.
    EXPECT_EQ(f.H[2], Currency::fromYen(7478 - 4886));
    // Pension 91.5 per mille, rounded down: 27,450 before, 25,620 after.
    EXPECT_EQ(f.P[2], Currency::fromYen(27450 - 25620));
    // The parts are 2,592 for health, 429 for care and 1,830 for pension, together 4,851. Pension
    // falls while the others rise, so the totals 33,144 and 34,335 differ by just 1,191.
    EXPECT_EQ(f.total[2], f.H[2] + f.C[2] + f.P[2]) << "the sum of the differences, not of the totals";

    TKaiteiCells c = funcKaiteiListCells(f, BurdenInsured);
    EXPECT_EQ(c[0][0], QStringLiteral("5"));
    EXPECT_EQ(c[2][0], QStringLiteral("7")) << "grades 5 and 12";
    EXPECT_EQ(c[2][1], QStringLiteral("52,000"));
    EXPECT_EQ(c[2][7], QString()) << "no fund";

    // Employer share with the threshold 51: 9,770.6 less 4,885.
    codes.hasuu[0] = 1;
    codes.threshold[0] = 51;
    r.KaigoFlg = false;
    f = funcKaiteiKeisan(r, BurdenEmployer, false, false, grades, codes);
    c = funcKaiteiListCells(f, BurdenEmployer);
    // The insured share is rounded, 4,885.3 to 4,885, and the employer's remainder keeps its
    // fraction. List cells group the thousands, text cells do not.
    EXPECT_EQ(c[0][2], QStringLiteral("4,885.60"));
    EXPECT_EQ(c[0][3], QString()) << "no care";
    EXPECT_EQ(funcKaiteiTextCells(f, BurdenEmployer)[0][2], QStringLiteral("4885.60"));

    // Equal amounts leave the grade and amount differences blank; the
    // premium difference shows 0.
    r.KaiteiKenpo = r.JyuzenKenpo;
    c = funcKaiteiTextCells(funcKaiteiKeisan(r, BurdenInsured, false, false, grades, codes), BurdenInsured);
    EXPECT_EQ(c[2][0], QString());
    EXPECT_EQ(c[2][1], QString());
    EXPECT_EQ(c[2][2], QStringLiteral("0"));

    // Without health insurance its four cells stay blank on every line.
    r.KenkoFlg = false;
    c = funcKaiteiListCells(funcKaiteiKeisan(r, BurdenInsured, false, false, grades, codes), BurdenInsured);
    for (int i = 0; i < 3; ++i)
        for (int col = 0; col < 4; ++col)
            EXPECT_EQ(c[size_t(i)][size_t(col)], QString());
    // The pension is still there, so blanking must stop at the health cells.
    EXPECT_FALSE(c[0][8].isEmpty());
}

TEST_F(Premiums, TheListTextHasThirtyFieldsALine)
{
    SyahoWorkYY = 2024;
    SyahoWorkMM = 9;
    TKaiteiRow r = person(98000, 150000);
    r.SyainCD = QStringLiteral("12");
    r.SyainNM = QStringLiteral("山田");
    r.KenkoNONull = true;
    // SkipEmptyParts drops the empty piece after a closing separator, which leaves a heading and
    // one line of data.
    const QString text =
        funcKaiteiItiranText({r}, BurdenInsured, false, grades, TKaiteiCodes{}).Joined(QLatin1Char('\t'), "\r");
    const QStringList lines = text.split(QLatin1Char('\r'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    for (const QString& l : lines)
        EXPECT_EQ(l.split(QLatin1Char('\t')).size(), 30);
    // The first three fields belong to the employee and the cells follow, so f[4] is the amount
    // before and f[7] the first pension cell. The code is padded on the left to ten characters.
    const QStringList f = lines[1].split(QLatin1Char('\t'));
    EXPECT_EQ(f[0], QStringLiteral("0"));
    EXPECT_EQ(f[1], QStringLiteral("        12"));
    EXPECT_EQ(f[4], QStringLiteral("98000"));
    EXPECT_EQ(f[7], QString()) << "no pension";
}

TEST_F(Premiums, TheListTextFileEqualsItsFixture)
{
    // Rounded down: health 4,885.3 and 7,477.5, care on its own 808.5 and 1,237.5.
    SyahoWorkYY = 2024;
    SyahoWorkMM = 9;
    TKaiteiRow r = person(98000, 150000);
    r.SyainCD = QStringLiteral("12");
    r.SyainNM = QStringLiteral("山田");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("itiran.txt"));
    TTextFileWriter w(path, QLatin1Char('\t'));
    // Care rounded on its own is 1,237 after the revision. Taken as the remainder it would be
    // 8,715 less 7,477, that is 1,238, so the fixture tells the two ways apart.
    w.WriteLines(funcKaiteiItiranText({r}, BurdenInsured, false, grades, TKaiteiCodes{}));
    ASSERT_TRUE(w.Commit());
    QFile got(path), want(QStringLiteral(WD_SOURCE_DIR "/socialins/tests/data/KaiteiItiran.txt"));
    ASSERT_TRUE(got.open(QIODevice::ReadOnly));
    ASSERT_TRUE(want.open(QIODevice::ReadOnly));
    const QByteArray bytes = got.readAll();
    EXPECT_EQ(bytes, want.readAll());
    // An independent reader takes the bytes for the same text.
    EXPECT_EQ(testsupport::nkfDecode(bytes), cp932::decode(bytes));
}

// A sum beyond 12 carries into the next year: November and a lag of 2 give 13, which is January
// 2017. October and 2 give exactly 12 and must stay December, where a bare remainder by 12 would
// give 0.
TEST(KaiteiMonth, ThePayMonthMovesOnByTheCollectionLag)
{
    const struct {
        int y, m, lag, py, pm;
    } cases[] = {{2017, 10, 2, 2017, 12}, {2016, 11, 2, 2017, 1}, {2016, 9, 1, 2016, 10}, {2016, 12, 1, 2017, 1},
                 {2016, 11, 0, 2016, 11}};
    for (const auto& c : cases) {
        int y = 0, m = 0;
        procKaiteiPayMonth(c.y, c.m, c.lag, y, m);
        EXPECT_EQ(y * 100 + m, c.py * 100 + c.pm) << c.y << "/" << c.m << " lag " << c.lag;
    }
    EXPECT_EQ(funcKaiteiYearText(2017, 12, true, QString()), QStringLiteral("2017"));
}

}  // namespace
}  // namespace wd::socialins
