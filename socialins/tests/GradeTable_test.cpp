/*
 * Checks the look-up that turns a monthly amount into health and pension grades, and the choice of
 * the table edition by period, by working month and by the company's processing year. Expected
 * grades come from separate official lists, so the look-up is not compared with itself. The
 * working period and KaisyaDef are globals that steer the result, so a test sets those it depends
 * on before the call. Faulty editions, the insured flags and the bonus cap are covered as well.
 */
#include "socialins/tests/SyahoFixture.h"

#include "foundation/core/uGlobal.h"
#include "platform/db/DbError.h"

using namespace wd;
using namespace wd::socialins;
using namespace wd::socialins::test;

namespace {

class GradeLookUp : public SyahoTest {};

TEST_F(GradeLookUp, BandEdgesGiveTheOfficialGradesOfEachEdition)
{
    requireOfficialTables();
    const auto health = officialHealth2016();
    struct Edition {
        int period;
        std::vector<OfficialGrade> pension;
    };
    // Both periods share one health list and differ in the pension list, so the health expectation
    // is the same in both passes.
    for (const Edition& ed : {Edition{201610, officialPension2016()}, Edition{202009, officialPension2020()}}) {
        std::vector<qint64> amounts{0, 1, 5'000'000};
        // Each limit adds the last yen below it and the first yen inside, so 63,000 gives 62,999
        // and 63,000 and shows a comparison that is off by one. A band with limit 0 has nothing
        // beneath it.
        for (const OfficialGrade& g : health)
            if (g.lowerLimit > 0)
                amounts.insert(amounts.end(), {g.lowerLimit - 1, g.lowerLimit});
        for (const OfficialGrade& g : ed.pension)
            if (g.lowerLimit > 0)
                amounts.insert(amounts.end(), {g.lowerLimit - 1, g.lowerLimit});
        for (qint64 amount : amounts) {
            TRyogakuLevel r;
            procGetRyogakuLevelAt(grades, ed.period, r, 0, yen(amount));
            const OfficialGrade& h = officialBand(health, amount);
            const OfficialGrade& p = officialBand(ed.pension, amount);
            EXPECT_EQ(r.KenkoLevel, h.grade) << ed.period << ' ' << amount;
            EXPECT_EQ(r.KenkoHyojun, yen(h.amount)) << ed.period << ' ' << amount;
            EXPECT_EQ(r.KonenLevel, p.grade) << ed.period << ' ' << amount;
            EXPECT_EQ(r.KonenHyojun, yen(p.amount)) << ed.period << ' ' << amount;
        }
    }
}

TEST_F(GradeLookUp, ExtendedGradesReachPastBothEndsOfTheTable)
{
    requireOfficialTables();
    const auto health = officialHealth2016();
    const auto pension = officialPension2020();
    const OfficialGrade& h1 = health.front();
    const OfficialGrade& hTop = health.back();
    const OfficialGrade& p1 = pension.front();
    const OfficialGrade& pTop = pension.back();
    // The reach of an end band: as far beyond its standard amount as the
    // band's inner edge lies on the other side.
    const qint64 h1Reach = 2 * h1.amount - health[1].lowerLimit;
    // At the top the inner edge is the band's own lower limit; at the bottom it is that of the
    // second grade. A first grade of 58,000 with a second band from 63,000 reaches down to 2 *
    // 58,000 - 63,000 = 53,000.
    const qint64 hTopReach = 2 * hTop.amount - hTop.lowerLimit;
    const qint64 p1Reach = 2 * p1.amount - pension[1].lowerLimit;
    const qint64 pTopReach = 2 * pTop.amount - pTop.lowerLimit;
    struct Case {
        qint64 amount;
        int kenkoEx, konenEx;
    };
    const int ht = hTop.grade, pt = pTop.grade;
    // Amounts one yen apart around each reach. At the bottom the reach itself is still grade 1 and
    // one yen less gives 0; at the top the reach itself is already the top grade plus 1. Around
    // the pension ends the health value is the ordinary grade.
    const Case cases[] = {
        {h1Reach - 1, 0, 0},          {h1Reach, 1, 0},
        {p1Reach - 1, officialBand(health, p1Reach - 1).grade, 0},
        {p1Reach, officialBand(health, p1Reach).grade, 1},
        {pTopReach - 1, officialBand(health, pTopReach - 1).grade, pt},
        {pTopReach, officialBand(health, pTopReach).grade, pt + 1},
        {hTopReach - 1, ht, pt + 1},  {hTopReach, ht + 1, pt + 1},
    };
    for (const Case& c : cases) {
        TRyogakuLevel r;
        procGetRyogakuLevelAt(grades, 202009, r, 0, yen(c.amount));
        EXPECT_EQ(r.KenkoLevelEx, c.kenkoEx) << c.amount;
        EXPECT_EQ(r.KonenLevelEx, c.konenEx) << c.amount;
    }
}

TEST_F(GradeLookUp, ZeroByModeAndTheWorkingPeriodChoosesTheEdition)
{
    // procGetRyogakuLevel takes no period, unlike procGetRyogakuLevelAt, and goes by these two
    // globals.
    SyahoWorkYY = 2020;
    SyahoWorkMM = 9;
    TRyogakuLevel r;
    r.HealthInsured = true;
    // The mode decides what a zero amount means: 1 gives grade 0 and no standard amount, 0 gives
    // the lowest grade.
    procGetRyogakuLevel(grades, r, 1, Currency());
    EXPECT_EQ(r.KenkoLevel, 0);
    EXPECT_EQ(r.KonenHyojun, Currency());
    EXPECT_TRUE(r.HealthInsured) << "the look-up leaves the insured flags alone";
    procGetRyogakuLevel(grades, r, 0, Currency());
    EXPECT_EQ(r.KenkoLevel, 1);
    EXPECT_EQ(r.KonenLevel, 1);

    procGetRyogakuLevel(grades, r, 0, yen(700000));
    EXPECT_EQ(r.KonenLevel, 32) << "September 2020 has the 650,000 yen grade";
    SyahoWorkMM = 8;
    procGetRyogakuLevel(grades, r, 0, yen(700000));
    EXPECT_EQ(r.KonenLevel, 31);

    struct Case {
        int period;
        const char* edition;
    };
    // A period is year * 100 + month. The pairs take the last month of one edition and the first
    // of the next, such as 202008 and 202009; 203001 shows the newest edition staying in use.
    for (const Case& c : {Case{200703, "tRyogakuHyo2006.DB"}, Case{200704, "tRyogakuHyo2007.DB"},
                          Case{201603, "tRyogakuHyo2007.DB"}, Case{201604, "tRyogakuHyo2016.DB"},
                          Case{201609, "tRyogakuHyo2016.DB"}, Case{201610, "tRyogakuHyo2016B.DB"},
                          Case{202008, "tRyogakuHyo2016B.DB"}, Case{202009, "tRyogakuHyo2020B.DB"},
                          Case{203001, "tRyogakuHyo2020B.DB"}})
        EXPECT_EQ(funcRyogakuHyoName(c.period), QLatin1String(c.edition)) << c.period;
}

TEST_F(GradeLookUp, InsuredFlagsFollowTheCompanyAndTheAcquisitionDates)
{
    SyahoWorkYY = 2024;
    SyahoWorkMM = 6;
    // Insurance acquired on the last day of the working month counts for June 2024; acquired one
    // day later it does not.
    TSyahoSyain e = addEmployee(1, {{QStringLiteral("KenkoGetDay"), QDate(2024, 6, 30)},
                                    {QStringLiteral("KonenGetDay"), QDate(2024, 7, 1)}});
    TRyogakuLevel r;
    procGetRyogakuLevelEx(e, grades, r, 0, yen(300000));
    EXPECT_TRUE(r.HealthInsured);
    EXPECT_FALSE(r.PensionInsured);
    // r still holds true from the call before, so the flag must be cleared actively.
    KaisyaDef.KenpoJoin = false;
    procGetRyogakuLevelEx(e, grades, r, 0, yen(300000));
    EXPECT_FALSE(r.HealthInsured);
}

TEST_F(GradeLookUp, AMissingOrFaultyEditionIsAnErrorNotAGrade)
{
    // Hides the fixture's grades with a table on kubun, where no edition has been laid yet.
    GradeTable grades(kubun);
    TRyogakuLevel r;
    try {
        procGetRyogakuLevelAt(grades, 202009, r, 0, yen(300000));
        ADD_FAILURE() << "no edition installed";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.code(), db::ErrorCode::TableNotFound);
    }
    layGradeEdition(kubun, QStringLiteral("tRyogakuHyo2020B.DB"), {}, {});
    EXPECT_THROW(procGetRyogakuLevelAt(grades, 202009, r, 0, yen(300000)), db::DbError) << "empty";
    // Health grades without pension grades must raise an error, not return half a result; period
    // 201610 leads to this edition.
    layGradeEdition(kubun, QStringLiteral("tRyogakuHyo2016B.DB"), {{1, 58000, 0}, {2, 68000, 63000}}, {});
    EXPECT_THROW(procGetRyogakuLevelAt(grades, 201610, r, 0, yen(300000)), db::DbError) << "no pension grade";
}

TEST_F(GradeLookUp, EditionOfTheProcessingYearForTheEmployeeMaster)
{
    struct Case {
        int year;
        int collection;
        int closedMonth;  // 0: none
        const char* expected;
    };
    // In these rows an April edition appears once March is finalised under collection 0, April
    // under 1 and May under 2. In 2020 the September edition needs August: with July finalised the
    // older one stays.
    const Case cases[] = {
        {2005, 0, 0, "unchanged"},
        {2007, 0, 0, "tRyogakuHyo2006.DB"},
        {2007, 1, 4, "tRyogakuHyo2007.DB"},
        {2012, 0, 0, "tRyogakuHyo2007.DB"},
        {2016, 0, 0, "tRyogakuHyo2007.DB"},
        {2016, 0, 3, "tRyogakuHyo2016.DB"},
        {2016, 0, 9, "tRyogakuHyo2016B.DB"},  // March passes too; September wins
        {2016, 2, 5, "tRyogakuHyo2016.DB"},
        {2019, 0, 0, "tRyogakuHyo2016B.DB"},
        {2020, 0, 7, "tRyogakuHyo2016B.DB"},
        {2020, 0, 8, "tRyogakuHyo2020B.DB"},
        {2024, 0, 0, "tRyogakuHyo2020B.DB"},
    };
    for (const Case& c : cases) {
        KaisyaDef.SyoriNen = c.year;
        KaisyaDef.CyousyuTaisyo = c.collection;
        // The finalised month of the case before would carry over, so all months are opened first.
        for (int m = 1; m <= 12; ++m)
            setClosed(m, false);
        if (c.closedMonth)
            setClosed(c.closedMonth);
        // The name is seeded because the function may succeed without setting it, as for 2005.
        QString name = QStringLiteral("unchanged");
        ASSERT_TRUE(funcGetRyogakuhyoTblName(company, QStringLiteral("社員情報設定"), name));
        EXPECT_EQ(name, QLatin1String(c.expected)) << c.year << ' ' << c.closedMonth;
    }
    // The last case left all months open and collection 0, as in the 2016 row that expects the
    // 2007 edition; the first processing month alone changes the answer.
    KaisyaDef.SyoriNen = 2016;
    KaisyaDef.KyuyoKaisiMM = 4;
    QString name;
    ASSERT_TRUE(funcGetRyogakuhyoTblName(company, QString(), name));
    EXPECT_EQ(name, QLatin1String("tRyogakuHyo2016.DB")) << "March lies before the first processing month";
}

TEST_F(GradeLookUp, BonusCapByThePayDateOfTheRound)
{
    // The dates are the two sides of 1 April 2016. The argument counts rounds from 0, so 0 reads
    // SyoyoSikyu01 and 1 reads SyoyoSikyu02.
    KaisyaDef.SyoyoSikyu01 = encodeDate(2016, 3, 31);
    KaisyaDef.SyoyoSikyu02 = encodeDate(2016, 4, 1);
    procKenpoSyoyoMaxSet(0);
    EXPECT_EQ(KenpoSyoyoMax, yen(5400000));
    procKenpoSyoyoMaxSet(1);
    EXPECT_EQ(KenpoSyoyoMax, yen(5730000));
}

}  // namespace
