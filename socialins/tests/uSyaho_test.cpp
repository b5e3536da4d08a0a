/*
 * Tests how insurance months are derived from payroll months, which revision rows age out, which
 * revision months are offered, and which fields a working copy writes back. The tests fill the
 * global KaisyaDef and the closing flags, call a routine, then read globals such as SyahoWorkYY
 * and SyahoParm, a string list or tSyaho.db. Where a test loops over cases, these globals carry
 * over from one case to the next, so each case sets what it depends on.
 */
#include "socialins/tests/SyahoFixture.h"

#include "foundation/core/uGengo.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

using namespace wd;
using namespace wd::socialins;
using namespace wd::socialins::test;

namespace {

class RevisionRows : public SyahoTest {
protected:
    // Social-insurance months by start: 0 December (processing month n
    // pays month n - 1), 1 January, 2 February (month n + 1).
    void setStart(int start)
    {
        KaisyaDef.SyahoKaisiMM = start;
        std::int32_t* months[12] = {&KaisyaDef.SyahoMM01, &KaisyaDef.SyahoMM02, &KaisyaDef.SyahoMM03,
                                    &KaisyaDef.SyahoMM04, &KaisyaDef.SyahoMM05, &KaisyaDef.SyahoMM06,
                                    &KaisyaDef.SyahoMM07, &KaisyaDef.SyahoMM08, &KaisyaDef.SyahoMM09,
                                    &KaisyaDef.SyahoMM10, &KaisyaDef.SyahoMM11, &KaisyaDef.SyahoMM12};
        // The shift is taken modulo 12 and made 1-based again: start 0 with m = 1 gives (0 + 11) %
        // 12 + 1 = 12, start 2 with m = 12 gives (11 + 1) % 12 + 1 = 1.
        for (int m = 1; m <= 12; ++m)
            *months[m - 1] = (m - 1 + (start == 0 ? 11 : start == 1 ? 0 : 1)) % 12 + 1;
    }

    void addRow(int key, int year, int month)
    {
        db::Table t(company, QStringLiteral("tSyaho.db"));
        t.append();
        t[QStringLiteral("SearchKey")].setAsInteger(key);
        t[QStringLiteral("SyainKey")].setAsInteger(1);
        t[QStringLiteral("KaiteiYY")].setAsInteger(year);
        t[QStringLiteral("KaiteiMM")].setAsInteger(month);
        t.post();
    }

    // Months are printed without padding, so expected lists must say "2023/7". Sorting is by the
    // columns, which puts 2023/9 before 2023/11.
    QStringList remaining()
    {
        QStringList rows;
        db::Query q(company, QStringLiteral("SELECT KaiteiYY, KaiteiMM FROM tSyaho ORDER BY KaiteiYY, KaiteiMM"));
        for (q.open(); !q.eof(); q.next())
            rows << QStringLiteral("%1/%2").arg(q.field(0).asInteger()).arg(q.field(1).asInteger());
        return rows;
    }
};

// The year follows when the mapped month crosses a year end: start 0 turns January 2024 into
// 2023/12, start 2 turns December 2024 into 2025/1. The neighbouring cases check that the year
// otherwise stays at 2024.
TEST_F(RevisionRows, WorkingPeriodOfThePayrollStep)
{
    struct Case {
        int start, month;
        int yy, mm;
    };
    for (const Case& c : {Case{0, 1, 2023, 12}, Case{0, 12, 2024, 11}, Case{1, 1, 2024, 1}, Case{2, 11, 2024, 12},
                          Case{2, 12, 2025, 1}}) {
        setStart(c.start);
        KaisyaDef.KyuyoSyoriMM = c.month;
        procSyahoYMSet();
        EXPECT_EQ(SyahoWorkYY, c.yy) << c.start << ' ' << c.month;
        EXPECT_EQ(SyahoWorkMM, c.mm) << c.start << ' ' << c.month;
    }
}

// The year expected is that of the last July at or before the insurance month. With start 2 and
// month 11 finalised, the month moves on to January 2025, so July 2024 is the latest.
TEST_F(RevisionRows, JulyOfTheLatestDeterminationYear)
{
    struct Case {
        int start, month;
        bool finalised;
        int yy;
    };
    const Case cases[] = {
        {1, 0, false, 2023},   // before the first month: January of the year
        {1, 6, false, 2023},   // June: July of last year
        {1, 6, true, 2024},    // June finalised: July is next
        {1, 12, true, 2024},   // December never looks beyond the year
        {0, 1, false, 2023},   // December of last year
        {0, 8, false, 2024},   // July
        {2, 11, true, 2024},   // January of next year
        {2, 1, false, 2023},   // February
    };
    for (const Case& c : cases) {
        setStart(c.start);
        KaisyaDef.KyuyoSyoriMM = c.month;
        for (int m = 1; m <= 12; ++m)
            setClosed(m, false);
        if (c.month >= 1)
            setClosed(c.month, c.finalised);
        // Cleared so that a year left by the previous case cannot satisfy the check.
        SyahoWorkYY = 0;
        procSetTeijiYM(company);
        EXPECT_EQ(SyahoWorkYY, c.yy) << c.start << ' ' << c.month << ' ' << c.finalised;
        EXPECT_EQ(SyahoWorkMM, 7);
    }
}

TEST_F(RevisionRows, TheWorkingCopyWritesBackOnlyItsOwnFields)
{
    addRow(1, 2024, 10);
    setRowValue(1, 2024, 10, QStringLiteral("SyuHeikinTeijiW"), 111);
    setRowValue(1, 2024, 10, QStringLiteral("NenkanHeikin"), 222);
    setRowValue(1, 2024, 10, QStringLiteral("KekkinDD"), 3);
    setRowValue(1, 2024, 10, QStringLiteral("KonenRituBAT"), 91.5);
    db::Table t(company, QStringLiteral("tSyaho.db"));
    t.first();
    procSyahoParmRead(t);
    EXPECT_EQ(SyahoParm.SyuHeikinTeijiW, yen(111));
    EXPECT_DOUBLE_EQ(SyahoParm.RituT[RateBA][Konen], 91.5);

    // Changed in memory only: the row must still hold 111 after both writes, so a routine that
    // stored this field would show up as 999.
    SyahoParm.SyuHeikinTeijiW = yen(999);
    SyahoParm.Kinsen[2] = yen(310000);
    SyahoParm.HousyuKinsen[2] = yen(320000);
    SyahoParm.Ritu[RateSA][Kenko] = 49.9;
    SyahoParm.ZuijiFlg = true;
    SyahoParm.Bikou = QStringLiteral("パート");
    // The write routine fills fields of the current record, so it has to stand between edit() and
    // post().
    t.edit();
    procSyahoKetteiWrite(t);
    t.post();
    EXPECT_EQ(rowValue(1, 2024, 10, QStringLiteral("HousyuKinsen2")).toInt(), 320000);
    EXPECT_TRUE(rowValue(1, 2024, 10, QStringLiteral("ZuijiFlg")).toBool());
    EXPECT_EQ(rowValue(1, 2024, 10, QStringLiteral("Kinsen2")).toInt(), 0) << "a month field";
    EXPECT_EQ(rowValue(1, 2024, 10, QStringLiteral("KenkoRituSA")).toDouble(), 0);

    t.edit();
    procSyahoParmWrite(t);
    t.post();
    EXPECT_EQ(rowValue(1, 2024, 10, QStringLiteral("Kinsen2")).toInt(), 310000);
    EXPECT_DOUBLE_EQ(rowValue(1, 2024, 10, QStringLiteral("KenkoRituSA")).toDouble(), 49.9);
    EXPECT_EQ(rowValue(1, 2024, 10, QStringLiteral("Bikou")).toString(), QStringLiteral("パート"));
    EXPECT_EQ(rowValue(1, 2024, 10, QStringLiteral("SyuHeikinTeijiW")).toInt(), 111);
    EXPECT_EQ(rowValue(1, 2024, 10, QStringLiteral("NenkanHeikin")).toInt(), 222);
    EXPECT_EQ(rowValue(1, 2024, 10, QStringLiteral("KekkinDD")).toInt(), 3);
}

// Rows of particular months go, not everything older: 2023/7 survives every case. With start 1,
// month 9 removes both 2023/8 and 2023/9, while month 12 removes just 2023/12.
TEST_F(RevisionRows, AgedRowsGoTwelveMonthsAfterTheirMonth)
{
    struct Case {
        int start, month;
        QStringList left;
    };
    const QStringList all{"2023/7", "2023/8", "2023/9", "2023/11", "2023/12", "2024/8", "2024/9"};
    const Case cases[] = {
        {1, 8, all},                                                            // August: nothing
        {1, 9, {"2023/7", "2023/11", "2023/12", "2024/8", "2024/9"}},           // September takes August
        {1, 0, {"2023/7", "2023/8", "2023/9", "2023/11", "2024/8", "2024/9"}},  // before January: last December
        {0, 0, {"2023/7", "2023/8", "2023/9", "2023/12", "2024/8", "2024/9"}},  // last November
        {1, 12, {"2023/7", "2023/8", "2023/9", "2023/11", "2024/8", "2024/9"}},
    };
    for (const Case& c : cases) {
        company.emptyTable(QStringLiteral("tSyaho"));
        int key = 0;
        for (const QString& r : all)
            addRow(++key, r.section(QLatin1Char('/'), 0, 0).toInt(), r.section(QLatin1Char('/'), 1).toInt());
        setStart(c.start);
        // Month 0 of 2025 still works on December 2024, so with start 1 it leaves the same rows as
        // month 12 of 2024.
        KaisyaDef.SyoriNen = c.month == 0 ? 2025 : 2024;
        KaisyaDef.KyuyoSyoriMM = c.month;
        procSyahoDataDelete(company);
        EXPECT_EQ(remaining(), c.left) << c.start << ' ' << c.month;
    }
}

// A revision month needs three finalised pay months before it, counted from SyahoNen (yyyymm).
// From 202406 with August finalised, June to August lead to 2024/09/01; with August open nothing
// is offered. The list runs newest first and stops at twelve.
TEST_F(RevisionRows, RevisionMonthsOfferedForTheReports)
{
    KaisyaDef.GengoKubun = 1;
    struct Case {
        int start;     // SyahoNen
        int month;     // processing month
        bool finalised;
        QStringList dates;
    };
    const Case cases[] = {
        {202408, 8, true, {}},
        {202407, 8, false, {}},
        {202406, 8, false, {}},
        {202406, 8, true, {"2024/09/01"}},
        {202401, 6, false, {"2024/06/01", "2024/05/01", "2024/04/01"}},
        {202001, 12, true,
         {"2025/01/01", "2024/12/01", "2024/11/01", "2024/10/01", "2024/09/01", "2024/08/01", "2024/07/01",
          "2024/06/01", "2024/05/01", "2024/04/01", "2024/03/01", "2024/02/01"}},
    };
    for (const Case& c : cases) {
        KaisyaDef.SyahoNen = c.start;
        KaisyaDef.KyuyoSyoriMM = c.month;
        for (int m = 1; m <= 12; ++m)
            setClosed(m, false);
        setClosed(c.month, c.finalised);
        QStringList box;
        procSetKaiteiList(company, box, QStringLiteral("改定"), 0);
        QStringList dates;
        for (const QString& entry : box)
            dates << entry.section(QLatin1Char('*'), 1);
        EXPECT_EQ(dates, c.dates) << c.start << ' ' << c.month;
    }
    QStringList box;
    // Runs on what the last case left, 202001 with December finalised, so the same twelve months
    // are expected besides the annual entry.
    procSetKaiteiListTeiji(company, box, QStringLiteral("改定"));
    ASSERT_EQ(box.size(), 13) << "the annual determination comes in addition";
    // The annual entry comes just before the September one and has the same date; the extra space
    // in front of the date tells them apart.
    EXPECT_EQ(box.at(4), QStringLiteral("2024年 定時決定") + kKaiteiSeparator + QStringLiteral(" 2024/09/01"));
    EXPECT_EQ(box.at(5), QStringLiteral("2024年  9月改定") + kKaiteiSeparator + QStringLiteral("2024/09/01"));

    // Era years: the era of the month's last day, and of 31 July for the
    // annual determination.
    QTemporaryDir holder;
    // The alias must exist before the era table can be created through it; at the end the folder
    // is closed before the alias is removed.
    db::setAlias(QStringLiteral("KeltonHolder"), holder.path());
    createGengoTable(db::Database(QStringLiteral("KeltonHolder")));
    // December is still finalised from the loop above, so the months run from April 2019 to
    // January 2020: ten, and the annual entry makes 11.
    KaisyaDef.GengoKubun = 0;
    KaisyaDef.SyahoNen = 201901;
    KaisyaDef.SyoriNen = 2019;
    QStringList era;
    procSetKaiteiListTeiji(company, era, QStringLiteral("改定"));
    db::closeFolder(holder.path());
    db::removeAlias(QStringLiteral("KeltonHolder"));
    ASSERT_EQ(era.size(), 11) << "April 2019 is the first with three pay months from January";
    EXPECT_EQ(era.at(0), QStringLiteral("令和  2年  1月改定") + kKaiteiSeparator + QStringLiteral("2020/01/01"));
    EXPECT_EQ(era.at(4), QStringLiteral("令和  1年 定時決定") + kKaiteiSeparator + QStringLiteral(" 2019/09/01"));
    // Reiwa began on 1 May 2019, so the last day of April is still Heisei 31, while 31 July falls
    // in Reiwa 1.
    EXPECT_EQ(era.at(10), QStringLiteral("平成 31年  4月改定") + kKaiteiSeparator + QStringLiteral("2019/04/01"));
}

}  // namespace
