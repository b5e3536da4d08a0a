// The set-up masters as their windows store them: holidays, reasons with
// their day-count links, work patterns with their rules, sort order, the
// copies at opening and the comparison at closing.
#include "attendance/JiyuuTables.h"
#include "attendance/SGMasters.h"
#include "attendance/tests/SGFixture.h"
#include "attendance/uSGfunc.h"

namespace wd::attendance::test {
namespace {

// Adds the two helpers the pattern tests share: one reads the stored order back, the other builds
// a pattern that has not been saved yet.
class SGMasters : public SGFixture {
protected:
    // Returns the pattern keys in stored order and checks on the way that SortKey runs 1, 2, 3
    // without gaps, since the size after each append is the row's position. Moves and deletions
    // must keep that numbering.
    QList<int> patternOrder()
    {
        QList<int> out;
        db::Query q(company, QStringLiteral("SELECT Searchkey, SortKey FROM mKinmu ORDER BY SortKey"));
        for (q.open(); !q.eof(); q.next()) {
            out << q.field(0).asInteger();
            EXPECT_DOUBLE_EQ(q.field(1).asFloat(), double(out.size()));
        }
        return out;
    }
    // A time-band pattern from 9:00 to 18:00 with breaks at 12:00-13:00 and 15:00-15:15 and
    // late/early rounding set. Those extra settings are there so that the later switch to hours
    // has something to clear. Searchkey and Sortkey are left for the save or the test to fill.
    static TKinmu pattern(const QString& name)
    {
        TKinmu k;
        k.KinmuNM = name;
        k.MDesign = 1;
        k.Higawari = hm(5);
        k.Tyokkou = hm(9);
        k.Tyokki = hm(18);
        k.TiSouKbn = 1;
        k.TiSouHasuuTani = 15;
        k.KyukeiStart = {hm(12), hm(15), {}, {}};
        k.KyukeiEnd = {hm(13), hm(15.15), {}, {}};
        return k;
    }
};

TEST_F(SGMasters, Holidays)
{
    // The second argument selects by SystemKbn: 0 loads the built-in holidays, 1 the user's own.
    std::vector<THolidayRow> system = funcKyuujituLoad(company, 0);
    std::vector<THolidayRow> user = funcKyuujituLoad(company, 1);
    ASSERT_FALSE(system.empty());
    const int systemRows = int(system.size());
    system[0].use = false;
    // A new holiday by weekday: the day cell goes, week and weekday come.
    THolidayRow added;
    added.name = QStringLiteral("創立記念日");
    added.month = 6;
    added.selectKbn = 1;
    // Switching the kind resets the fields of both kinds, so the week and weekday wanted are set
    // after this call; set before it, they would not be shown to survive.
    procKyuujituSelectApply(added);
    EXPECT_EQ(added.day, 0);
    EXPECT_EQ(added.week, 1);
    EXPECT_EQ(added.youbi, 1);
    added.week = 2;
    added.youbi = 4;
    user.push_back(added);
    // The counter is read before the save because a new row takes the next number, and that number
    // is how the row is found afterwards.
    const int counter = funcReadRecCount(company, QStringLiteral("KYUUJITU"));
    procKyuujituSave(company, system, user);
    EXPECT_EQ(intValue("mKyuuji", QStringLiteral("Searchkey = %1").arg(system[0].key), "UseKbn"), 0);
    const int key = counter + 1;
    EXPECT_EQ(intValue("mKyuuji", QStringLiteral("Searchkey = %1").arg(key), "SystemKbn"), 1);
    EXPECT_EQ(intValue("mKyuuji", QStringLiteral("Searchkey = %1").arg(key), "Week"), 2);
    EXPECT_EQ(intValue("mKyuuji", QStringLiteral("Searchkey = %1").arg(key), "Day"), 0);
    // Back to a date: week and weekday are stored 0.
    user = funcKyuujituLoad(company, 1);
    // The list is loaded again because the row in memory has no stored key; with the key the next
    // save updates the holiday instead of adding a second one.
    ASSERT_EQ(user.size(), 1u);
    user[0].selectKbn = 0;
    procKyuujituSelectApply(user[0]);
    // The clamp knows the month but no year, so February allows 29 days: 31 becomes 29.
    user[0].day = funcKyuujituDayClamp(2, 31);
    procKyuujituSave(company, system, user);
    EXPECT_EQ(intValue("mKyuuji", QStringLiteral("Searchkey = %1").arg(key), "Week"), 0);
    EXPECT_EQ(intValue("mKyuuji", QStringLiteral("Searchkey = %1").arg(key), "Day"), 29);
    EXPECT_EQ(funcKyuujituDayClamp(4, 31), 30);
    EXPECT_EQ(funcKyuujituDayClamp(3, 31), 31);
    // Removing every user holiday deletes them; built-in rows stay.
    procKyuujituSave(company, system, {});
    // The user list passed to the save is the complete set: a stored user row that is missing from
    // it is deleted.
    EXPECT_EQ(count("mKyuuji", "SystemKbn = 1"), 0);
    EXPECT_EQ(count("mKyuuji", "SystemKbn = 0"), systemRows);
    // A database error leaves everything as it was.
    company.execSQL(QStringLiteral("CREATE TRIGGER f BEFORE INSERT ON mKyuuji BEGIN SELECT RAISE(ABORT, 'injected'); END"));
    // This change to a built-in row shares the save with an insert that the trigger aborts. UseKbn
    // still reading 0 afterwards shows that both belong to one transaction.
    system[0].use = true;
    user = {added};
    EXPECT_THROW(procKyuujituSave(company, system, user), db::DbError);
    EXPECT_EQ(intValue("mKyuuji", QStringLiteral("Searchkey = %1").arg(system[0].key), "UseKbn"), 0);
}

TEST_F(SGMasters, Reasons)
{
    const QList<int> items = funcJiyuDayItems(company);
    // The test uses the first two day items as the columns that exclude each other, so it can't
    // run with fewer.
    ASSERT_GE(items.size(), 2);
    std::vector<TJiyuuRow> system = funcJiyuuLoad(company, 0);
    ASSERT_FALSE(system.empty());
    // A reason that lost its summary rows loads as "×" everywhere and has
    // them all written at the next save.
    exec(QStringLiteral("DELETE FROM tJiyuSum WHERE Jiyuu = 3"));
    // The rows loaded earlier still hold reason 3's links in memory; only a fresh load shows it
    // without them.
    system = funcJiyuuLoad(company, 0);
    for (const TJiyuuRow& r : system)
        if (r.key == 3)
            EXPECT_TRUE(r.summary.empty());
    TJiyuuRow mine;
    mine.name = QStringLiteral("研修");
    mine.shortName = QStringLiteral("研修");
    mine.summary[items[1]] = 1;
    mine.summary[items[0]] = 1;
    // The last argument is the column just changed. Both columns are set to 1, and column 0 wins,
    // so items[1] falls back to 0.
    procJiyuuFirstColumns(mine, items, 0);
    EXPECT_EQ(mine.summary[items[1]], 0) << "the first two columns exclude each other";
    procJiyuuSave(company, system, {mine}, items);
    // The save writes a row for each day item, also for those that have no entry in the summary
    // map.
    EXPECT_EQ(count("tJiyuSum", "Jiyuu = 3"), items.size());
    const int key = intValue("mJiyuu", "JiyuuNM = '研修'", "Searchkey");
    // User reasons are numbered above 16, so they can't collide with the built-in keys.
    EXPECT_GT(key, 16);
    EXPECT_EQ(intValue("tJiyuSum", QStringLiteral("Jiyuu = %1 AND Kintai = %2").arg(key).arg(items[0]), "SummaryKbn"), 1);
    // Used by a stamp: refused.
    EXPECT_TRUE(funcJiyuuUsed(company, key).isEmpty());
    exec(QStringLiteral("INSERT INTO tTCStamp (Syain, Hizuke, Jiyuu) VALUES (1, 20240105, :J)"), {{"J", key}});
    EXPECT_EQ(funcJiyuuUsed(company, key), QStringLiteral("選択した事由は打刻データで使用されていますので削除できません。"));
    EXPECT_TRUE(funcJiyuuUsed(company, 0).isEmpty());
    // The user row removed: the reason and its rows go.
    procJiyuuSave(company, system, {}, items);
    // The stamp still names the reason at this point, so the refusal comes from funcJiyuuUsed and
    // not from the save. Call it first.
    EXPECT_EQ(count("mJiyuu", QStringLiteral("Searchkey = %1").arg(key)), 0);
    EXPECT_EQ(count("tJiyuSum", QStringLiteral("Jiyuu = %1").arg(key)), 0);
    TSGKLink links;
    // The choices depend on which item a link names: 119 offers 代替 only because DaitaiDay points
    // to it here. Item 3 has just the two basic choices.
    links.DaitaiDay = 119;
    EXPECT_EQ(funcJiyuuChoices(4, links).at(2), QStringLiteral("前有休"));
    EXPECT_EQ(funcJiyuuChoices(119, links).at(1), QStringLiteral("代替"));
    EXPECT_EQ(funcJiyuuChoices(3, links).size(), 2);
}

TEST_F(SGMasters, ReasonChangesThatAffectTheTally)
{
    const QList<int> items = funcJiyuDayItems(company);
    std::vector<TJiyuuRow> system = funcJiyuuLoad(company, 0);
    {
        // The snapshot copies the tables when it is built and changed() compares them with what is
        // stored now. The block ends its life, so the check after it can see that the copies in
        // the temporary database are gone.
        TSGMasterSnapshot snap(company, TSGMasterSnapshot::Jiyuu);
        system[0].name = QStringLiteral("出社");
        system[0].shortName = QStringLiteral("出社");
        procJiyuuSave(company, system, {}, items);
        EXPECT_FALSE(snap.changed()) << "names only";
        system[1].use = false;
        procJiyuuSave(company, system, {}, items);
        EXPECT_TRUE(snap.changed());
    }
    EXPECT_FALSE(db::Database(QStringLiteral("KeltonTemp")).tableExists(QStringLiteral("mJiyuu"))) << "the copies go";
    // A new snapshot starts from the state already saved, so the switched-off reason no longer
    // counts and only the link can make the difference.
    TSGMasterSnapshot snap(company, TSGMasterSnapshot::Jiyuu);
    system[2].summary[items[0]] = 2;
    procJiyuuSave(company, system, {}, items);
    EXPECT_TRUE(snap.changed()) << "a link";
}

TEST_F(SGMasters, PatternsAddCopyMoveDelete)
{
    TKinmu k = pattern(QStringLiteral("日勤"));
    TKinTodRow rule;
    rule.Komoku = 10;
    rule.StartTime = hm(18);
    rule.EndTime = hm(22);
    rule.HasuuTani = 15;
    // With true the save adds a pattern and returns its new key; with false it rewrites the
    // pattern that Searchkey names.
    const int first = funcKinmuSave(company, k, {rule}, true);
    EXPECT_EQ(first, 1);
    // A copy: the same name and rules under a new key, last in order.
    const int copy = funcKinmuSave(company, k, {rule}, true);
    EXPECT_EQ(copy, 2);
    EXPECT_EQ(count("tKinTod", "Kinmu = 2 AND Komoku = 10 AND HasuuTani = 15"), 1);
    for (const char* n : {"夜勤", "早番", "遅番"})
        funcKinmuSave(company, pattern(QString::fromUtf8(n)), {}, true);
    EXPECT_EQ(patternOrder(), (QList<int>{1, 2, 3, 4, 5}));
    // Positions are zero-based, from and to. Index 3 is pattern 4, which goes to index 1.
    procKinmuSortMove(company, 3, 1);
    EXPECT_EQ(patternOrder(), (QList<int>{1, 4, 2, 3, 5}));
    // The target is counted after the row is taken out: without pattern 1 the order is 4, 2, 3, 5,
    // and index 2 puts it between 2 and 3.
    procKinmuSortMove(company, 0, 2);
    EXPECT_EQ(patternOrder(), (QList<int>{4, 2, 1, 3, 5}));
    // This 2 is the pattern's key, not a position; index 2 holds pattern 1, which stays.
    procKinmuDelete(company, 2);
    EXPECT_EQ(patternOrder(), (QList<int>{4, 1, 3, 5}));
    EXPECT_EQ(count("tKinTod", "Kinmu = 2"), 0);

    // A saved time-band pattern switched to hours loses its breaks and
    // late/early settings; its rules are rewritten whole.
    TKinmu hours = k;
    // Key 1 now stands second, so Sortkey must be 2 as well; the save stores the row as given, and
    // another value would disturb the order checked below.
    hours.Searchkey = 1;
    hours.Sortkey = 2;
    hours.Syubetsu = 1;
    hours.KyukeiStart[0] = hm(1);
    TKinTodRow other;
    other.Komoku = 11;
    funcKinmuSave(company, hours, {other}, false);
    EXPECT_EQ(intValue("mKinmu", "Searchkey = 1", "TiSouKbn"), 0);
    EXPECT_EQ(intValue("mKinmu", "Searchkey = 1", "TiSouHasuuTani"), 0);
    // Only the first break start survives the switch, with its new 1:00; the 15:00 of the second
    // is stored as 0.
    EXPECT_DOUBLE_EQ(value("mKinmu", "Searchkey = 1", "KyukeiStart1").toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(value("mKinmu", "Searchkey = 1", "KyukeiStart2").toDouble(), 0.0);
    EXPECT_EQ(count("tKinTod", "Kinmu = 1"), 1);
    EXPECT_EQ(count("tKinTod", "Kinmu = 1 AND Komoku = 11"), 1);
    EXPECT_EQ(patternOrder(), (QList<int>{4, 1, 3, 5}));
    EXPECT_FALSE(funcSalaryDesigns(company).empty());
}

TEST_F(SGMasters, PatternChangesThatAffectTheTally)
{
    TKinmu k = pattern(QStringLiteral("日勤"));
    // Key and order are carried into k so that the later saves update this row. The snapshot is
    // taken after the insert, otherwise the insert itself would count as a change.
    k.Searchkey = funcKinmuSave(company, k, {}, true);
    k.Sortkey = 1;
    TSGMasterSnapshot snap(company, TSGMasterSnapshot::Kinmu);
    k.KinmuNM = QStringLiteral("日勤２");
    funcKinmuSave(company, k, {}, false);
    EXPECT_FALSE(snap.changed()) << "a name only";
    TKinTodRow rule;
    rule.Komoku = 10;
    rule.MinimumTime = hm(0.30);
    funcKinmuSave(company, k, {rule}, false);
    // The snapshot covers the rules as well as the pattern row, so adding one rule is enough.
    EXPECT_TRUE(snap.changed());
}

}  // namespace
}  // namespace wd::attendance::test
