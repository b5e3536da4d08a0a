#include "dataselect/CompanyList.h"
#include "dataselect/DataList.h"
#include "dataselect/tests/PickerFixture.h"
#include "foundation/core/MsgScript.h"

namespace wd::dataselect::test {

using namespace db;

class DataListTest : public PickerTest {};

TEST_F(DataListTest, RebuildWithoutCompaniesGivesTwoHundredFreeRows)
{
    rebuildDataList();
    Table list(dbFolderDatabase(), kDataListTable);
    int n = 0;
    for (list.first(); !list.eof(); list.next()) {
        ++n;
        SCOPED_TRACE(n);
        EXPECT_EQ(list[QStringLiteral("SearchKey")].asInteger(), n);
        EXPECT_EQ(list[QStringLiteral("HolderNo")].asInteger(), n);
        EXPECT_EQ(list[QStringLiteral("Holder")].asString(), QString::asprintf("\\Holdra\\Kelton\\DB\\DAT%.3d", n));
        EXPECT_EQ(list[QStringLiteral("Content")].asString(), kFreeContent);
        EXPECT_TRUE(list[QStringLiteral("KaisyaCode")].isNull());
        EXPECT_EQ(list[QStringLiteral("DatKbn")].asInteger(), -1);
        EXPECT_EQ(list[QStringLiteral("SyoriNen")].asInteger(), 0);
    }
    EXPECT_EQ(n, kSlotCount);
    EXPECT_EQ(localSlotFolder(7), QStringLiteral("\\Holdra\\Kelton\\DB\\DAT007"));
}

TEST_F(DataListTest, RebuildReadsTheCompaniesOfTheSlots)
{
    Company branch;
    branch.code = QStringLiteral("0102");
    branch.name = QStringLiteral("北支店");
    branch.opCode = QStringLiteral("0007");
    branch.password = QStringLiteral("pw");
    branch.gengoKubun = 0;
    branch.year = 2023;
    branch.month = 12;
    branch.round = 2;
    branch.honsitenKbn = 1;
    makeCompany(localSlotFolder(2), branch);
    // Three branches exchanging by mail: one sends, two receive, none sends
    // year-end data; one head office with both flags.
    addDepartments(localSlotFolder(2), {{true, false, false, false, false, true, true},
                                        {false, true, true, false, false},
                                        {false, true, false, true, false},
                                        {false, true, false, true, false},
                                        {false, false, true, true, true}});
    Company old;
    old.code = QStringLiteral("0200");
    old.name = QStringLiteral("旧データ");
    old.honsitenKbn = -1;
    makeCompany(localSlotFolder(200), old);

    rebuildDataList();
    CompanyList list;
    list.open();
    ASSERT_TRUE(list.gotoFolder(QStringLiteral("\\holdra\\kelton\\db\\dat002")));
    DataListRow r = list.current();
    EXPECT_EQ(r.kaisyaCode, QStringLiteral("0102"));
    EXPECT_EQ(r.content, QStringLiteral("北支店"));
    EXPECT_EQ(r.opCode, QStringLiteral("0007"));
    EXPECT_EQ(r.password1, QStringLiteral("pw"));
    EXPECT_EQ(r.gengoKubun, 0);
    EXPECT_EQ(r.syoriNen, 2023);
    EXPECT_EQ(r.syoriTuki, 12);
    EXPECT_EQ(r.syoriKai, 2);
    EXPECT_EQ(r.datKbn, 1);
    EXPECT_TRUE(r.mailKbn);
    EXPECT_TRUE(r.syoninKbn);
    EXPECT_EQ(r.soujyu, (std::array<int, 4> {2, 1, 0, 0}));
    EXPECT_EQ(r.searchKey, 2);

    ASSERT_TRUE(list.gotoFolder(localSlotFolder(200)));
    r = list.current();
    EXPECT_EQ(r.kaisyaCode, QStringLiteral("0200"));
    EXPECT_EQ(r.datKbn, -1);
    EXPECT_EQ(r.soujyu, (std::array<int, 4> {0, 0, 0, 0}));
    EXPECT_FALSE(r.mailKbn);
}

TEST_F(DataListTest, BranchExchangeState)
{
    struct Case {
        int all, sending, receiving, yearEnd;
        std::array<int, 4> expected;
    };
    const Case cases[] = {
        {0, 0, 0, 0, {0, 0, 0, 0}},
        {0, 2, 2, 2, {0, 0, 0, 0}},  // nothing counts without mail branches
        {3, 1, 2, 0, {2, 1, 0, 0}},  // sending and receiving cover all
        {3, 0, 0, 0, {0, 0, 0, 0}},
        {3, 1, 0, 0, {1, 0, 0, 0}},
        {3, 3, 0, 0, {2, 0, 0, 0}},
        {3, 0, 3, 0, {2, 2, 0, 0}},
        {3, 0, 1, 0, {1, 1, 0, 0}},
        {3, 0, 0, 1, {0, 0, 1, 0}},  // one year-end sender: partial
        {3, 0, 0, 3, {2, 2, 2, 0}},  // all send year-end data
        {4, 1, 1, 0, {1, 1, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(branchState(c.all, c.sending, c.receiving, c.yearEnd), c.expected)
            << c.all << " " << c.sending << " " << c.receiving << " " << c.yearEnd;
}

TEST_F(DataListTest, FreeMarkerSurvivesTheTableAndSortsLast)
{
    Company named;
    named.name = QStringLiteral(" 未使用 ");
    makeCompany(localSlotFolder(3), named);
    Company b;
    b.name = QStringLiteral("ｂ社");
    makeCompany(localSlotFolder(9), b);
    Company a;
    a.name = QStringLiteral("Ａ社");
    makeCompany(localSlotFolder(150), a);
    rebuildDataList();

    // A company whose data name is the free word is stored like a free slot.
    Query raw(dbFolderDatabase(), QStringLiteral("SELECT Content FROM mDataList WHERE SearchKey = 3"));
    raw.open();
    EXPECT_EQ(raw.field(0).asString(), kFreeContent);
    EXPECT_EQ(storedContent(QStringLiteral("未使用")), kFreeContent);
    EXPECT_EQ(shownContent(kFreeContent), QStringLiteral("未使用"));
    EXPECT_EQ(storedContent(QStringLiteral("給与")), QStringLiteral("給与"));

    CompanyList list;
    list.open();
    list.setSortByName(true);
    const std::vector<DataListRow> rows = list.rows();
    ASSERT_EQ(rows.size(), size_t(kSlotCount));
    EXPECT_EQ(rows[0].content, QStringLiteral("Ａ社"));
    EXPECT_EQ(rows[1].content, QStringLiteral("ｂ社"));
    for (size_t i = 2; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].content, QStringLiteral("未使用")) << i;
    // Free rows among themselves keep slot order.
    EXPECT_EQ(rows[2].searchKey, 1);
    EXPECT_EQ(rows[3].searchKey, 2);

    list.setSortByName(false);
    EXPECT_EQ(list.rows().front().holder, localSlotFolder(1));
}

TEST_F(DataListTest, AnOlderListIsRebuiltWhenOpened)
{
    Database db = dbFolderDatabase();
    TableDef older = dataListDef();
    older.fields.erase(older.fields.begin() + older.fieldIndex(QStringLiteral("SyoriKai")));
    db.createTable(older);
    makeCompany(localSlotFolder(4));

    EXPECT_FALSE(dataListIsCurrent());
    CompanyList list;
    list.open();
    EXPECT_TRUE(dataListIsCurrent());
    EXPECT_EQ(list.count(), kSlotCount);
    ASSERT_TRUE(list.gotoKey(4));
    EXPECT_EQ(list.current().kaisyaCode, QStringLiteral("0001"));
}

TEST_F(DataListTest, CreatorLeavesAnExistingListAlone)
{
    EXPECT_TRUE(createDataList());
    EXPECT_TRUE(dataListIsCurrent());
    {
        CompanyList list;
        list.open();
        DataListRow linked = freeRow(5);
        linked.holder = QStringLiteral("Z:\\RADARAR\\DAT0001");
        linked.content = QStringLiteral("リンク");
        list.writeLink(5, linked);
    }
    makeCompany(localSlotFolder(1));
    EXPECT_TRUE(createDataList());
    CompanyList list;
    list.open();
    ASSERT_TRUE(list.gotoKey(5));
    EXPECT_EQ(list.current().holder, QStringLiteral("Z:\\RADARAR\\DAT0001"));
    ASSERT_TRUE(list.gotoKey(1));
    EXPECT_EQ(list.current().content, QStringLiteral("未使用"));
}

TEST_F(DataListTest, AFailedRebuildLeavesTheListAsItWas)
{
    rebuildDataList();
    {
        CompanyList list;
        list.open();
        DataListRow linked = freeRow(8);
        linked.holder = QStringLiteral("Z:\\RADARAR\\KEEP");
        list.writeLink(8, linked);
    }
    // A company table without its calendar table cannot be read.
    makeCompany(localSlotFolder(30));
    Database(native(localSlotFolder(30))).deleteTable(QStringLiteral("mSimeSikyu"));

    EXPECT_THROW(rebuildDataList(), DbError);
    CompanyList list;
    list.open();
    EXPECT_EQ(list.count(), kSlotCount);
    ASSERT_TRUE(list.gotoKey(8));
    EXPECT_EQ(list.current().holder, QStringLiteral("Z:\\RADARAR\\KEEP"));
}

TEST_F(DataListTest, RowRefreshReadsTheFolderAgain)
{
    rebuildDataList();
    Company c;
    c.year = 2025;
    c.month = 1;
    makeCompany(localSlotFolder(12), c);
    CompanyList list;
    list.open();
    ASSERT_TRUE(list.refresh(12));
    ASSERT_TRUE(list.gotoKey(12));
    EXPECT_EQ(list.current().syoriNen, 2025);
    EXPECT_EQ(list.current().holderNo, 12);
    // A folder without a company leaves its row alone.
    EXPECT_FALSE(list.refresh(13));
    ASSERT_TRUE(list.gotoKey(13));
    EXPECT_EQ(list.current(), freeRow(13));
}

TEST_F(DataListTest, FolderTexts)
{
    EXPECT_TRUE(sameFolder(QStringLiteral(" \\Holdra\\Kelton\\DB\\DAT001 "), QStringLiteral("\\holdra\\kelton\\db\\dat001\\")));
    EXPECT_TRUE(sameFolder(QStringLiteral("Z:/RADARAR/A"), QStringLiteral("z:\\radarar\\a")));
    EXPECT_FALSE(sameFolder(QStringLiteral("\\Holdra\\Kelton\\DB\\DAT001"), QStringLiteral("\\Holdra\\Kelton\\DB\\DAT0010")));
    EXPECT_TRUE(isServerFolder(QStringLiteral("X:\\RADARAR\\DAT0001")));
    EXPECT_FALSE(isServerFolder(localSlotFolder(1)));
    // An empty folder is not given a tables file by asking about it.
    EXPECT_FALSE(hasCompany(localSlotFolder(1)));
    QDir().mkpath(native(localSlotFolder(1)));
    EXPECT_FALSE(hasCompany(localSlotFolder(1)));
    EXPECT_TRUE(QDir(native(localSlotFolder(1))).isEmpty());
}

}  // namespace wd::dataselect::test
