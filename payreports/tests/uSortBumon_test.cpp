// The department order table: the post-order of the tree, the work table
// built from the company's departments and joined by the reports, and the
// build mark that makes its removal safe to call on every way out.
#include "payreports/tests/ReportFixture.h"
#include "payreports/uSortBumon.h"

namespace wd::payreports::test {
namespace {

TSortBumonRow dept(int key, const QStringList& codes, bool kaiFlg)
{
    TSortBumonRow r;
    r.SearchKey = key;
    r.BumonLevel = int(codes.size()) - 1;
    for (int l = 0; l < codes.size(); ++l) {
        r.BumonCD[std::size_t(l)] = codes[l];
        r.BumonNM[std::size_t(l)] = QStringLiteral("部門") + codes[l];
    }
    r.KaiFlg = kaiFlg;
    return r;
}

// Key and SortKey of each row, in order.
std::vector<std::pair<int, int>> order(const QList<TSortBumonRow>& rows)
{
    std::vector<std::pair<int, int>> out;
    for (const TSortBumonRow& r : rows)
        out.emplace_back(r.SearchKey, r.SortKey);
    return out;
}

TEST(SortBumonOrder, SubDepartmentsComeBeforeTheirParentSiblingsByCode)
{
    // 01 with 10 (which has 99) and 20; 02; the master in no useful order.
    const QList<TSortBumonRow> master = {
        dept(5, {"02"}, false),           dept(4, {"01", "20"}, false), dept(1, {"01"}, true),
        dept(3, {"01", "10", "99"}, false), dept(2, {"01", "10"}, true),
    };
    EXPECT_EQ(order(funcSortBumonOrder(master)),
              (std::vector<std::pair<int, int>>{{3, 1}, {2, 2}, {4, 3}, {1, 4}, {5, 5}}));
}

TEST(SortBumonOrder, ASubtreeUnderADepartmentWithoutKaiFlgIsLeftOut)
{
    const QList<TSortBumonRow> master = {
        dept(1, {"01"}, true),
        dept(2, {"01", "10"}, false),        // KaiFlg clear ...
        dept(3, {"01", "10", "99"}, false),  // ... so this one is never visited
        dept(4, {"01", "20"}, true),         // KaiFlg set without children
        dept(5, {"02", "10"}, false),        // its parent 02 does not exist
    };
    EXPECT_EQ(order(funcSortBumonOrder(master)), (std::vector<std::pair<int, int>>{{2, 1}, {4, 2}, {1, 3}}));
}

TEST(SortBumonOrder, OneLevelAndFourLevels)
{
    EXPECT_EQ(order(funcSortBumonOrder({dept(3, {"30"}, false), dept(1, {"10"}, false), dept(2, {"20"}, false)})),
              (std::vector<std::pair<int, int>>{{1, 1}, {2, 2}, {3, 3}}));
    const QList<TSortBumonRow> deep = {
        dept(1, {"A"}, true), dept(2, {"A", "B"}, true), dept(3, {"A", "B", "C"}, true),
        dept(4, {"A", "B", "C", "D"}, false), dept(5, {"A", "B", "C", "E"}, false),
        // Children must repeat every code of the path: a level-3 row under
        // another level-2 code belongs elsewhere.
        dept(6, {"A", "B", "X", "D"}, false),
    };
    EXPECT_EQ(order(funcSortBumonOrder(deep)),
              (std::vector<std::pair<int, int>>{{4, 1}, {5, 2}, {3, 3}, {2, 4}, {1, 5}}));
    EXPECT_TRUE(funcSortBumonOrder({}).isEmpty());
}

TEST(SortBumonOrder, BreakLevel)
{
    using P = std::array<QString, 4>;
    struct Case {
        P prev;
        int prevLevel;
        P next;
        int expected;
    } cases[] = {
        {{"01", "10", "99"}, 2, {"01", "10"}, 2},   // up to the parent: the child closes
        {{"01", "10"}, 1, {"01", "20"}, 1},         // a sibling
        {{"01", "10", "99"}, 2, {"01", "20"}, 1},   // two levels close
        {{"01"}, 0, {"02", "10"}, 0},               // another top department
        {{"01"}, 0, {"01", "10"}, 1},               // below the current one: nothing closes
    };
    for (const Case& c : cases)
        EXPECT_EQ(funcSortBumonBreakLevel(c.prev, c.prevLevel, c.next), c.expected) << c.prev[0].toStdString();
}

class SortBumonTable : public ReportCompany {
protected:
    // SearchKey and SortKey of the work table's rows, as the reports join it.
    std::vector<std::pair<int, int>> table()
    {
        std::vector<std::pair<int, int>> out;
        db::Query q(company(), QStringLiteral("SELECT T.SearchKey, T.SortKey FROM ") + QLatin1String(kSortBumonTable)
                                   + QStringLiteral(" T ORDER BY T.SortKey"));
        for (q.open(); !q.eof(); q.next())
            out.emplace_back(q.field(0).asInteger(), q.field(1).asInteger());
        return out;
    }
};

TEST_F(SortBumonTable, BuiltFromTheMasterJoinedByTheReportsAndRemoved)
{
    company().execSQL(QStringLiteral("DELETE FROM \"mBumon.DB\""));
    bumon(1, {"01"}, {"本社"}, true);
    bumon(2, {"01", "10"}, {"本社", "営業部"}, true);
    bumon(3, {"01", "10", "99"}, {"本社", "営業部", "第一課"});
    bumon(4, {"01", "20"}, {"本社", "総務部"});
    bumon(5, {"02"}, {"工場"});
    bumon(6, {"02", "10"}, {"工場", "製造部"});  // under 02, whose KaiFlg is clear
    employee(1, "0001", "甲", 3);
    employee(2, "0002", "乙", 6);
    employee(3, "0003", "丙", 1);

    {
        TSortBumonRun run;
        procSortBumonCreate();
        EXPECT_TRUE(funcSortBumonBuilt());
        EXPECT_EQ(table(), (std::vector<std::pair<int, int>>{{3, 1}, {2, 2}, {4, 3}, {1, 4}, {5, 5}}));
        db::Query q(company(), QStringLiteral("SELECT T.BumonLevel, T.BumonCD1, T.BumonCD2, T.BumonCD3,"
                                              " T.BumonNM3, T.KaiFlg FROM ")
                                   + QLatin1String(kSortBumonTable) + QStringLiteral(" T WHERE T.SearchKey = 3"));
        q.open();
        EXPECT_EQ(q.field(0).asInteger(), 2);
        EXPECT_EQ(q.field(1).asString() + q.field(2).asString() + q.field(3).asString(), QStringLiteral("011099"));
        EXPECT_EQ(q.field(4).asString(), QStringLiteral("第一課"));
        EXPECT_FALSE(q.field(5).asBoolean());

        // The employee of the department left out is not joined.
        db::Query e(company(), QStringLiteral("SELECT S.SyainCD FROM \"mSyain.DB\" S INNER JOIN ")
                                   + QLatin1String(kSortBumonTable)
                                   + QStringLiteral(" T ON S.Bumon = T.SearchKey ORDER BY T.SortKey, S.SyainCD"));
        QStringList codes;
        for (e.open(); !e.eof(); e.next())
            codes << e.field(0).asString();
        EXPECT_EQ(codes, QStringList({"0001", "0003"}));
    }
    EXPECT_FALSE(funcSortBumonBuilt());
    EXPECT_FALSE(tempTableExists(QStringLiteral("tSortBumon")));

    // A second run numbers from 1 again, and deleting twice does nothing.
    bumon(5, {"00"}, {"工場"});
    procSortBumonCreate();
    EXPECT_EQ(table().front(), (std::pair<int, int>{5, 1}));
    procSortBumonDelete();
    procSortBumonDelete();
    EXPECT_FALSE(tempTableExists(QStringLiteral("tSortBumon")));
}

TEST_F(SortBumonTable, ARunThatNeverBuiltDeletesNothing)
{
    // A table another run of this process left is not this run's.
    procSortBumonCreate();
    {
        TSortBumonRun run;
    }
    EXPECT_TRUE(tempTableExists(QStringLiteral("tSortBumon")));
    procSortBumonCreate();
    procSortBumonDelete();

    company().execSQL(QStringLiteral("DELETE FROM \"mBumon.DB\""));
    TSortBumonRun run;
    procSortBumonCreate();
    EXPECT_TRUE(table().empty());
}

}  // namespace
}  // namespace wd::payreports::test
