/*
 * Drives a Selection through a whole visit to the company picker, with no window and with
 * MsgScript answering and recording the messages. okLogic or cancelLogic settles on a row,
 * closeRules then checks the folder's version, and finish hands the folder on to the caller's
 * record and to the mSysdef row. The second constructor argument is the leave to write: without it
 * finish changes neither, and linking is refused. Renewing, renaming, linking and the period text
 * are tested on the same list, whose slots 1 and 2 hold companies from SetUp.
 */
#include "dataselect/Selection.h"
#include "dataselect/tests/PickerFixture.h"
#include "dataselect/versionup/ChainTable.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "platform/core/safefile.h"
#include "platform/testsupport/core/CompanyDrive.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace wd::dataselect::test {

using namespace db;

class SelectionTest : public PickerTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, since everything below writes into the folders it prepares.
        PickerTest::SetUp();
        setSelectionAliases();
        createGengoTable(Database(native(QStringLiteral("\\Holdra\\Kelton"))));
        // The shell's operator table: an administrator and an operator.
        TableDef op;
        op.name = QStringLiteral("mOperator.db");
        op.fields = {fAutoInc(QStringLiteral("SearchKey")), fString(QStringLiteral("OpCode"), 4),
                     fString(QStringLiteral("OpName"), 16), fInteger(QStringLiteral("JobLevel"))};
        op.indexes = {{QStringLiteral("PrimaryIndex"), {QStringLiteral("SearchKey")}, IndexKind::Primary}};
        Database db = dbFolderDatabase();
        db.createTable(op);
        // The codes match those the tests pass to settings(): "0001" is the default and "5903" the
        // administrator, who also owns the company in slot 2.
        Query(db, QStringLiteral("INSERT INTO mOperator (OpCode, OpName, JobLevel) VALUES ('5903', '管理者', 4), ('0001', '山田', 1)"))
            .execSQL();
        // The workstation's settings row.
        TableDef sys;
        sys.name = QStringLiteral("mSysdef.db");
        sys.fields = {fString(QStringLiteral("UserNam"), 40), fString(QStringLiteral("ServerDrv"), 1),
                      fString(QStringLiteral("DataPas"), 32)};
        Database product(native(QStringLiteral("\\Holdra\\Kelton")));
        product.createTable(sys);
        // DataPas starts as "old" and ServerDrv stays NULL, so a test can tell from the row
        // whether finish has written to it.
        Query(product, QStringLiteral("INSERT INTO mSysdef (UserNam, DataPas) VALUES ('x', 'old')")).execSQL();

        Company a;
        a.code = QStringLiteral("0100");
        a.name = QStringLiteral("甲商事");
        makeCompany(localSlotFolder(1), a);
        Company owned;
        owned.code = QStringLiteral("0900");
        owned.name = QStringLiteral("管理者のデータ");
        owned.opCode = QStringLiteral("5903");
        makeCompany(localSlotFolder(2), owned);
        // Comes after both companies are made, so that the list shows them in slots 1 and 2. Tests
        // that add a company later do not repeat this.
        rebuildDataList();
        closeFolder(native(QStringLiteral("\\Holdra\\Kelton")));
    }

    // Hides the fixture's longer form and fills in an ordinary operator, so a test names just the
    // folder chosen at entry unless it needs the administrator.
    static TSystemDef settings(const QString& dataPas, int level = 1, const char* opCode = "0001")
    {
        return PickerTest::settings(dataPas, QStringLiteral("山田"), level, opCode);
    }

    // Moves the list's cursor as a side effect, so a later list.current() refers to this slot. The
    // check is an EXPECT because ASSERT cannot be used in a function that returns a value.
    DataListRow row(Selection& s, int slot)
    {
        EXPECT_TRUE(s.list.gotoKey(slot));
        return s.list.current();
    }

    // Reads the stored row, not the Selection, so it shows what really reached the database.
    // DataPas comes first, then ServerDrv.
    QStringList sysdefRow()
    {
        Query q(Database(native(QStringLiteral("\\Holdra\\Kelton"))), QStringLiteral("SELECT DataPas, ServerDrv FROM mSysdef"));
        q.open();
        return {q.field(0).asString(), q.field(1).asString()};
    }
};

TEST_F(SelectionTest, OkAcceptsACompanyRow)
{
    TSystemDef rec = settings(QString());
    Selection s(rec, true);
    ASSERT_TRUE(s.openList());
    MsgScript script;
    EXPECT_TRUE(s.okLogic(row(s, 1)));
    EXPECT_TRUE(s.accepted);
    EXPECT_EQ(s.currentFolder, localSlotFolder(1));
    EXPECT_TRUE(s.closeRules(row(s, 1)));
    EXPECT_EQ(script.count(), 0);
    // Set before finish, which stores the drive letter together with the folder.
    s.serverDrive = QLatin1Char('X');
    // The result goes to two places, the caller's record and the mSysdef row, and both must agree.
    EXPECT_TRUE(s.finish(rec));
    EXPECT_EQ(recordText(rec.DataPas), localSlotFolder(1));
    EXPECT_EQ(rec.ServerDrv, 'X');
    EXPECT_EQ(sysdefRow(), (QStringList {localSlotFolder(1), QStringLiteral("X")}));
}

// A company folder copied by linking its files (cp -al, as backup tools
// make snapshots): written in place, the snapshot would change with it.
// The selection refuses it with the message that says how to give the
// files names of their own, and the snapshot holds what it held.
TEST_F(SelectionTest, ACompanyWhoseFilesAreASnapshotsTooIsRefusedSayingWhatToDo)
{
    const QString folder = native(localSlotFolder(1));
    // Closed before the copy, so that the links are made to files this process no longer has open.
    closeFolder(folder);
    // The directory lies on the test drive's own path because hard links cannot cross file
    // systems.
    const QTemporaryDir elsewhere(drive.path() + QStringLiteral("/snapshots-XXXXXX"));
    const QString snapshot = elsewhere.path() + QStringLiteral("/DAT001");
    ASSERT_EQ(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-al"), folder, snapshot}), 0);
    // Taken before okLogic, so the comparison at the end would show a single write that went
    // through the shared files.
    const auto before = wd::test::folderSnapshot(snapshot);
    TSystemDef rec = settings(QString());
    Selection s(rec, true);
    ASSERT_TRUE(s.openList());
    MsgScript script;
    EXPECT_FALSE(s.okLogic(row(s, 1)));
    EXPECT_FALSE(s.accepted);
    ASSERT_EQ(script.count(), 1);
    // The refusal is fetched from safefile with its commas turned into line breaks. The test thus
    // fixes the function name, the number and the file concerned, but not the wording of the
    // advice.
    EXPECT_EQ(script.shown().at(0).text,
              QStringLiteral("データ選択(funcDataLockCheck)\n8449 :")
                  + safefile::hardLinkRefusal(folder + QStringLiteral("/tables.sqlite3")).replace(QLatin1Char(','), QLatin1Char('\n')));
    EXPECT_EQ(wd::test::folderSnapshot(snapshot), before);
}

TEST_F(SelectionTest, WithoutLeaveToWriteNothingIsWritten)
{
    TSystemDef rec = settings(localSlotFolder(1));
    const TSystemDef before = rec;
    Selection s(rec, false);
    ASSERT_TRUE(s.openList());
    EXPECT_TRUE(s.okLogic(row(s, 1)));
    // finish still returns true, since a folder was accepted. The missing leave to write shows in
    // the record, compared byte for byte, and in the row, which still reads "old" with no drive.
    EXPECT_TRUE(s.finish(rec));
    EXPECT_EQ(std::memcmp(&rec, &before, sizeof rec), 0);
    EXPECT_EQ(sysdefRow(), (QStringList {QStringLiteral("old"), QString()}));
}

TEST_F(SelectionTest, AdministratorsDataIsRefusedToOthers)
{
    {
        // The inner block ends this Selection and its script before the administrator's turn, so
        // each script counts its own messages.
        TSystemDef rec = settings(QString());
        Selection s(rec, true);
        ASSERT_TRUE(s.openList());
        MsgScript script;
        EXPECT_FALSE(s.okLogic(row(s, 2)));
        EXPECT_FALSE(s.accepted);
        ASSERT_EQ(script.count(), 1);
        EXPECT_EQ(script.shown().at(0).text, QStringLiteral("このデータはシステム管理者以外は使用出来ません。"));
    }
    TSystemDef rec = settings(QString(), kAdministratorLevel, "5903");
    Selection s(rec, true);
    ASSERT_TRUE(s.openList());
    MsgScript script;
    EXPECT_TRUE(s.okLogic(row(s, 2)));
    EXPECT_TRUE(s.closeRules(row(s, 2)));
    EXPECT_TRUE(s.userAllowed);
    EXPECT_EQ(script.count(), 0);
}

TEST_F(SelectionTest, OkOnAFreeRowOffersANewCompany)
{
    TSystemDef rec = settings(QString());
    Selection s(rec, true);
    ASSERT_TRUE(s.openList());
    MsgScript script {MsgScript::Cancel};
    // Slot 3 has no company, so the question is asked. The scripted Cancel declines it, and
    // nothing may be accepted.
    EXPECT_FALSE(s.okLogic(row(s, 3)));
    EXPECT_FALSE(s.accepted);
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).text, QStringLiteral("データが有りません。初期化しますか。"));
}

TEST_F(SelectionTest, EscWithoutDataStays)
{
    TSystemDef rec = settings(QString());
    Selection s(rec, true);
    ASSERT_TRUE(s.openList());
    MsgScript script;
    // The settings name no folder from entry, so there is nothing for Esc to go back to and the
    // picker has to stay open.
    EXPECT_FALSE(s.cancelLogic());
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).kind, MsgKind::Error);
    EXPECT_EQ(script.shown().at(0).text, QStringLiteral("このフォルダにはデータが存在しません。"));

    // Esc disarms a copy first.
    ASSERT_TRUE(s.commands.copy(row(s, 1)));
    EXPECT_FALSE(s.cancelLogic());
    EXPECT_FALSE(s.commands.isArmed());
    // Still the one message from the first Esc: disarming a copy ends that key press, and the
    // check for a folder is not reached.
    EXPECT_EQ(script.count(), 1);
}

TEST_F(SelectionTest, EscAcceptsTheFolderChosenAtEntryAgain)
{
    TSystemDef rec = settings(QStringLiteral("\\Holdra\\Kelton\\DB\\DAT001"));
    Selection s(rec, true);
    ASSERT_TRUE(s.openList());
    // Moves the cursor off the entry folder. Without this the check for searchKey 1 below could
    // pass even if cancelLogic did not move back.
    s.list.gotoKey(5);
    MsgScript script;
    ASSERT_TRUE(s.cancelLogic());
    EXPECT_EQ(s.list.current().searchKey, 1);
    EXPECT_TRUE(s.closeRules(s.list.current()));
    EXPECT_TRUE(s.accepted);
    EXPECT_EQ(script.count(), 0);
}

TEST_F(SelectionTest, AFolderOfANewerProgramIsNotHandedOn)
{
    Company company;
    // One above 700005, the version the upgrade test below ends at.
    company.version = 700006;
    makeCompany(localSlotFolder(4), company);
    TSystemDef rec = settings(QString());
    Selection s(rec, true);
    ASSERT_TRUE(s.openList());
    MsgScript script;
    // okLogic lets the folder through. The version is judged in closeRules, so acceptance alone is
    // not enough to close on.
    ASSERT_TRUE(s.okLogic(row(s, 4)));
    EXPECT_FALSE(s.closeRules(row(s, 4)));
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).kind, MsgKind::Warning);
    EXPECT_EQ(script.shown().at(0).text,
              QStringLiteral("このデータは現在のプログラムバージョンではご利用出来ません。プログラムをアップデート（更新）して下さい。"));
    // Another folder may still be chosen.
    ASSERT_TRUE(s.okLogic(row(s, 1)));
    EXPECT_TRUE(s.closeRules(row(s, 1)));
}

TEST_F(SelectionTest, AnOlderFolderIsUpgradedOnceTheOperatorAgrees)
{
    // Steps that only write their version, so that the rule is seen alone.
    QStringList ran;
    // The runner is set for the whole process and holds a reference to the local list, so the
    // guard below must take it out again even if an ASSERT leaves the test early. The guard is
    // declared after the list and therefore runs before the list is destroyed.
    versionup::setStepRunner([&](const versionup::ChainRow& r, const QString& path, const QString&) {
        ran << QLatin1String(r.routine);
        // A step whose writes value is 0 is recorded but leaves the version as it is.
        if (r.writes)
            db::Database(path).execSQL(QStringLiteral("UPDATE mKaisya SET Version = %1").arg(r.writes));
        return true;
    });
    const auto done = qScopeGuard([] { versionup::setStepRunner({}); });
    Company company;
    company.version = 600002;
    makeCompany(localSlotFolder(4), company);
    TSystemDef rec = settings(QString());
    Selection s(rec, true);
    ASSERT_TRUE(s.openList());
    const QString question = QStringLiteral("Ver 7.0.5用にデータを更新します。\n\nよろしいですか？");
    {
        // Cancel keeps the window open, and every later close asks again.
        MsgScript script{MsgScript::Cancel, MsgScript::Cancel};
        ASSERT_TRUE(s.okLogic(row(s, 4)));
        EXPECT_FALSE(s.closeRules(row(s, 4)));
        EXPECT_FALSE(s.closeRules(row(s, 4)));
        ASSERT_EQ(script.count(), 2);
        EXPECT_EQ(script.shown().at(1).kind, MsgKind::Confirmation);
        EXPECT_EQ(script.shown().at(1).text, question);
        EXPECT_TRUE(ran.isEmpty());
    }
    MsgScript script{MsgScript::Ok};
    // okLogic is not called again: the row accepted above is still good, and the agreement alone
    // lets it close.
    EXPECT_TRUE(s.closeRules(row(s, 4)));
    // Starting from 600002, the three steps run once each in rising order, and the last leaves
    // 700005 in mKaisya.
    EXPECT_EQ(ran, (QStringList{"funcTo070000cnv", "funcTo070001cnv", "funcTo070005cnv"}));
    db::Table k(db::Database(native(localSlotFolder(4))), QStringLiteral("mKaisya"));
    k.first();
    EXPECT_EQ(k[QStringLiteral("Version")].asInteger(), 700005);
}

TEST_F(SelectionTest, ListRenewalDropsLinksAndEmptySlotFolders)
{
    QDir().mkpath(native(localSlotFolder(150)));
    QDir().mkpath(native(localSlotFolder(151)));
    // One file is enough to keep slot 151, while the empty slot 150 goes.
    writeFile(native(localSlotFolder(151)) + QStringLiteral("/x.txt"), "x");
    TSystemDef rec = settings(QStringLiteral("X:\\RADARAR\\DAT0001"));
    Selection s(rec, false);
    ASSERT_TRUE(s.openList());
    DataListRow linked = row(s, 7);
    linked.holder = QStringLiteral("X:\\RADARAR\\DAT0001");
    // The link is written straight into the list, because this Selection has no leave to write and
    // link() would refuse.
    s.list.writeLink(7, linked);

    // Slot 7 pointed at the server folder, which is also the folder chosen at entry. Renewal turns
    // it back into the slot's own local folder and returns that.
    const QString folder = s.renewList(row(s, 7));
    EXPECT_EQ(folder, localSlotFolder(7));
    EXPECT_EQ(s.currentFolder, localSlotFolder(7));
    EXPECT_TRUE(s.listRenewed);
    EXPECT_EQ(row(s, 7).holder, localSlotFolder(7));
    EXPECT_FALSE(QFileInfo::exists(native(localSlotFolder(150))));
    EXPECT_TRUE(QFileInfo::exists(native(localSlotFolder(151))));
    EXPECT_TRUE(QFileInfo::exists(native(localSlotFolder(1))));
    // Nothing is written for the caller unless a folder is accepted.
    EXPECT_FALSE(s.finish(rec));
    EXPECT_EQ(recordText(rec.DataPas), QStringLiteral("X:\\RADARAR\\DAT0001"));
    EXPECT_EQ(sysdefRow().at(0), QStringLiteral("old"));
}

TEST_F(SelectionTest, RenamingTheDataName)
{
    TSystemDef rec = settings(QString());
    Selection s(rec, true);
    ASSERT_TRUE(s.openList());
    MsgScript script;
    EXPECT_TRUE(s.rename(row(s, 1), QStringLiteral("甲商事（本社）")));
    EXPECT_EQ(row(s, 1).content, QStringLiteral("甲商事（本社）"));
    // The name is kept twice, in the list row and in the company's own mKaisya table, and a rename
    // has to reach both.
    Query q(Database(native(localSlotFolder(1))), QStringLiteral("SELECT Content FROM mKaisya"));
    q.open();
    EXPECT_EQ(q.field(0).asString(), QStringLiteral("甲商事（本社）"));
    // 21 full-width characters do not fit the 40 bytes of the field.
    EXPECT_FALSE(s.rename(row(s, 1), QString(21, QChar(0x3042))));
    // The one message belongs to the refused long name, 21 times 2 being 42 bytes. The valid
    // rename before it showed none, and the old name must survive the refusal.
    EXPECT_EQ(script.count(), 1);
    EXPECT_EQ(row(s, 1).content, QStringLiteral("甲商事（本社）"));
    // Slot 3 holds no company, so there is no data to name.
    EXPECT_FALSE(s.rename(row(s, 3), QStringLiteral("空き")));
}

TEST_F(SelectionTest, LinkAndUnlinkServerFolders)
{
    DataListRow chosen;
    clearCompany(chosen);
    chosen.kaisyaCode = QStringLiteral("0500");
    chosen.content = QStringLiteral("本社");
    chosen.holder = QStringLiteral("X:\\RADARAR\\DAT0001");
    {
        TSystemDef rec = settings(QString());
        Selection s(rec, false);
        ASSERT_TRUE(s.openList());
        // Without leave to write the link is refused and the row stays exactly a free one.
        EXPECT_FALSE(s.link(row(s, 9), chosen));
        EXPECT_EQ(row(s, 9), freeRow(9));
    }
    TSystemDef rec = settings(QStringLiteral("X:\\RADARAR\\DAT0001"));
    Selection s(rec, true);
    ASSERT_TRUE(s.openList());
    EXPECT_TRUE(s.link(row(s, 9), chosen));
    EXPECT_EQ(row(s, 9).holder, chosen.holder);
    EXPECT_EQ(row(s, 9).kaisyaCode, QStringLiteral("0500"));
    // The holder number is that of the slot, while the folder and company code come from the
    // chosen row.
    EXPECT_EQ(row(s, 9).holderNo, 9);
    ASSERT_TRUE(s.link(row(s, 10), [&] {
        DataListRow other = chosen;
        other.holder = QStringLiteral("X:\\RADARAR\\DAT0002");
        return other;
    }()));

    MsgScript script;
    // Slot 9 points at the folder the settings named at entry, which is in use, so it may not be
    // unlinked. Slot 10 points at another folder and becomes a free row, after which a second
    // unlink finds nothing to remove.
    EXPECT_FALSE(s.unlink(row(s, 9)));
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).text, QStringLiteral("現在選択中のデータです。"));
    EXPECT_TRUE(s.unlink(row(s, 10)));
    EXPECT_EQ(row(s, 10), freeRow(10));
    EXPECT_FALSE(s.unlink(row(s, 10)));
}

TEST_F(SelectionTest, PeriodTexts)
{
    struct Case {
        int gengo, year, month, round;
        const char* expected;  // nullptr: the cell is not written
    };
    // With gengo 1 the year is printed as it is, and with 0 it is turned into an era year, so 2024
    // becomes 令和 6 and 2019 becomes 平成 31. Month and round must both be 0 for the unprocessed
    // text: month 0 with round 2 still prints a period. In era form the unprocessed text keeps the
    // era name.
    const Case cases[] = {
        {1, 2024, 4, 0, " 2024年  4月／ 0回 "},
        {1, 2024, 0, 2, " 2024年  0月／ 2回 "},
        {1, 2024, 0, 0, "未  処  理     "},
        {1, 0, 4, 0, nullptr},
        {0, 2024, 4, 0, "令和  6年  4月／ 0回 "},
        {0, 2024, 12, 1, "令和  6年 12月／ 1回 "},
        {0, 2019, 4, 0, "平成 31年  4月／ 0回 "},  // the earlier era holds the year of the change
        {0, 1990, 0, 0, "平成 未  処  理     "},
        {0, 1850, 4, 0, nullptr},  // no era of the table holds it
    };
    for (const Case& c : cases) {
        DataListRow r;
        r.gengoKubun = c.gengo;
        r.syoriNen = c.year;
        r.syoriTuki = c.month;
        r.syoriKai = c.round;
        const QString text = periodText(r);
        // isNull is stricter than isEmpty: an empty but non-null text would fail the cases that
        // expect no cell.
        if (c.expected)
            EXPECT_EQ(text, QString::fromUtf8(c.expected)) << c.gengo << " " << c.year;
        else
            EXPECT_TRUE(text.isNull()) << c.gengo << " " << c.year << " " << text.toStdString();
    }
}

}  // namespace wd::dataselect::test
