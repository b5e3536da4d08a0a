#include "dataselect/CompanyCommands.h"
#include "dataselect/FolderSafety.h"
#include "dataselect/tests/PickerFixture.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGfunc.h"
#include "platform/testsupport/core/HelperProcess.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>


namespace wd::dataselect::test {

using namespace db;

class CompanyCommandsTest : public ListTest {
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        caller.opCode = QStringLiteral("0001");
        caller.level = 1;
        Company a;
        a.code = QStringLiteral("0100");
        a.name = QStringLiteral("甲商事");
        a.year = 2024;
        a.month = 5;
        makeCompany(localSlotFolder(1), a);
        writeFile(native(localSlotFolder(1)) + QStringLiteral("/Backup01/Bak01"), "");
        writeFile(native(localSlotFolder(1)) + QStringLiteral("/memo.txt"), "甲");
        openList();
    }

    // Every file of a folder with its bytes; the tables file by the rows of
    // its company and calendar tables.
    QMap<QString, QByteArray> snapshot(const QString& folder)
    {
        QMap<QString, QByteArray> out;
        const QString dir = native(folder);
        QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString name = QDir(dir).relativeFilePath(path);
            if (isEngineFile(it.fileName()))
                continue;
            out.insert(name, readFile(path));
        }
        if (hasCompany(folder)) {
            Query q(Database(dir), QStringLiteral("SELECT KaisyaCode, Content, SyoriNen FROM mKaisya"));
            q.open();
            out.insert(QStringLiteral("mKaisya"),
                       (q.field(0).asString() + q.field(1).asString() + q.field(2).asString()).toUtf8());
        }
        return out;
    }
};

TEST_F(CompanyCommandsTest, PasteOntoAFreeSlotCopiesTheFolder)
{
    CompanyCommands cmd(list, caller);
    MsgScript script;
    ASSERT_TRUE(cmd.copy(row(1)));
    EXPECT_TRUE(cmd.isArmed());
    EXPECT_TRUE(cmd.paste(row(3)));
    EXPECT_FALSE(cmd.isArmed());
    EXPECT_EQ(script.count(), 0);

    EXPECT_EQ(snapshot(localSlotFolder(3)), snapshot(localSlotFolder(1)));
    const DataListRow target = row(3);
    EXPECT_EQ(target.kaisyaCode, QStringLiteral("0100"));
    EXPECT_EQ(target.content, QStringLiteral("甲商事"));
    EXPECT_EQ(target.syoriTuki, 5);
    EXPECT_EQ(target.searchKey, 3);
    EXPECT_EQ(target.holderNo, 3);
    EXPECT_EQ(target.holder, localSlotFolder(3));
    // No hidden work folders stay behind.
    EXPECT_EQ(QDir(native(kDbFolder)).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList {QStringLiteral("DAT001"), QStringLiteral("DAT003"), QStringLiteral("Temp")}));
}

// A slot whose folder is itself a link: the copy would take the link's
// place and leave what it leads to as it was. Refused before any question,
// naming both, and nothing changes.
TEST_F(CompanyCommandsTest, PasteOntoASlotThatIsALinkIsRefusedNamingWhereItLeads)
{
    const QString place = native(localSlotFolder(3));
    const QString away = QFileInfo(place).absolutePath() + QStringLiteral("/away");
    writeFile(away + QStringLiteral("/old.txt"), "old");
    ASSERT_TRUE(QFile::link(away, place));
    CompanyCommands cmd(list, caller);
    MsgScript script;
    ASSERT_TRUE(cmd.copy(row(1)));
    EXPECT_FALSE(cmd.paste(row(3)));
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).kind, MsgKind::Error);
    EXPECT_EQ(script.shown().at(0).text,
              linkedFolderRefusal(QStringLiteral("複写"), place, away));
    EXPECT_TRUE(QFileInfo(place).isSymLink());
    EXPECT_EQ(QDir(away).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("old.txt")});
}

TEST_F(CompanyCommandsTest, SameDataRule)
{
    DataListRow source = row(1);
    struct Case {
        int year, month, round;
        bool same;
    };
    const Case cases[] = {
        {2023, 12, 3, true},   // an earlier year, whatever its month
        {2024, 5, 0, true},    // the same state
        {2024, 4, 0, true},
        {2024, 6, 0, false},   // ahead of the source
        {2024, 5, 1, false},
        {2025, 1, 0, false},
    };
    for (const Case& c : cases) {
        DataListRow t = source;
        t.syoriNen = c.year;
        t.syoriTuki = c.month;
        t.syoriKai = c.round;
        EXPECT_EQ(isSameData(t, source), c.same) << c.year << "/" << c.month << "/" << c.round;
    }
    DataListRow other = source;
    other.syoriNen = 2020;
    other.password1 = QStringLiteral("x");
    EXPECT_FALSE(isSameData(other, source));
    other = source;
    other.opCode = QStringLiteral(" ") + source.opCode;
    other.syoriNen = 2020;
    EXPECT_TRUE(isSameData(other, source));
}

TEST_F(CompanyCommandsTest, PasteOverACopyOfTheSameCompany)
{
    Company older;
    older.code = QStringLiteral("0100");
    older.name = QStringLiteral("甲商事");
    older.year = 2024;
    older.month = 2;
    makeCompany(localSlotFolder(2), older);
    Company newer = older;
    newer.month = 9;
    makeCompany(localSlotFolder(4), newer);
    list.close();
    openList();

    CompanyCommands cmd(list, caller);
    {
        MsgScript script {MsgScript::Cancel};
        ASSERT_TRUE(cmd.copy(row(1)));
        EXPECT_FALSE(cmd.paste(row(2)));
        ASSERT_EQ(script.count(), 1);
        EXPECT_EQ(script.shown().at(0).text, QStringLiteral("同一のデータが有ります。上書きしますか。"));
        EXPECT_EQ(row(2).syoriTuki, 2);
    }
    {
        MsgScript script {MsgScript::Ok};
        ASSERT_TRUE(cmd.copy(row(1)));
        EXPECT_TRUE(cmd.paste(row(2)));
        EXPECT_EQ(row(2).syoriTuki, 5);
        EXPECT_EQ(snapshot(localSlotFolder(2)), snapshot(localSlotFolder(1)));
    }
    {
        MsgScript script;
        ASSERT_TRUE(cmd.copy(row(1)));
        EXPECT_FALSE(cmd.paste(row(4)));
        ASSERT_EQ(script.count(), 1);
        EXPECT_EQ(script.shown().at(0).text, QStringLiteral("データが有ります。複写できません。"));
        EXPECT_EQ(row(4).syoriTuki, 9);
    }
}

TEST_F(CompanyCommandsTest, PasteOntoItselfCopiesNothing)
{
    CompanyCommands cmd(list, caller);
    MsgScript script {MsgScript::Ok};
    const auto before = snapshot(localSlotFolder(1));
    ASSERT_TRUE(cmd.copy(row(1)));
    EXPECT_FALSE(cmd.paste(row(1)));
    EXPECT_FALSE(cmd.isArmed());
    EXPECT_EQ(snapshot(localSlotFolder(1)), before);
}

TEST_F(CompanyCommandsTest, CopyStrokeNeedsACompany)
{
    CompanyCommands cmd(list, caller);
    MsgScript script;
    EXPECT_FALSE(cmd.copy(row(2)));
    EXPECT_FALSE(cmd.isArmed());
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).text, QStringLiteral("データが有りません。"));
}

TEST_F(CompanyCommandsTest, ACopyThatFailsHalfWayLeavesTheTargetAsItWas)
{
    Company other;
    other.code = QStringLiteral("0200");
    other.name = QStringLiteral("乙工業");
    other.year = 2020;
    makeCompany(localSlotFolder(5), other);
    writeFile(native(localSlotFolder(5)) + QStringLiteral("/keep.txt"), "乙");
    list.close();
    openList();
    const auto before = snapshot(localSlotFolder(5));
    const DataListRow rowBefore = row(5);

    // The source's last entry fails to reach the disk.
    const auto unhook = lastEntryFailsToSync(native(localSlotFolder(1)));
    CompanyCommands cmd(list, caller);
    MsgScript script {MsgScript::Ok};
    ASSERT_TRUE(cmd.copy(row(1)));
    // Make the target an older copy of the source, so that paste goes ahead.
    DataListRow target = rowBefore;
    target.kaisyaCode = QStringLiteral("0100");
    target.content = QStringLiteral("甲商事");
    target.syoriNen = 2000;
    target.opCode = target.password1 = QString();
    target.gengoKubun = 1;
    target.datKbn = 0;
    EXPECT_FALSE(cmd.paste(target));
    ASSERT_GE(script.count(), 2);
    EXPECT_EQ(script.shown().last().text, QStringLiteral("複写に失敗しました。"));
    EXPECT_EQ(snapshot(localSlotFolder(5)), before);
    EXPECT_EQ(row(5), rowBefore);
    QStringList hidden = QDir(native(kDbFolder)).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    hidden = hidden.filter(QRegularExpression(QStringLiteral("^\\.")));
    EXPECT_TRUE(hidden.isEmpty()) << hidden.join(QLatin1Char(' ')).toStdString();
}

TEST_F(CompanyCommandsTest, AFolderWithoutACompanyIsNotEmptiedUnasked)
{
    writeFile(native(localSlotFolder(6)) + QStringLiteral("/給与,明細.csv"), "a");
    writeFile(native(localSlotFolder(6)) + QStringLiteral("/sub/readme.txt"), "b");
    CompanyCommands cmd(list, caller);
    {
        MsgScript script {MsgScript::Cancel};
        ASSERT_TRUE(cmd.copy(row(1)));
        EXPECT_FALSE(cmd.paste(row(6)));
        ASSERT_EQ(script.count(), 1);
        EXPECT_EQ(script.shown().at(0).kind, MsgKind::Confirmation);
        const QStringList lines = script.shown().at(0).lines();
        EXPECT_TRUE(lines.contains(QStringLiteral("  sub/readme.txt")));
        EXPECT_TRUE(lines.contains(QStringLiteral("  給与，明細.csv")));
        EXPECT_EQ(readFile(native(localSlotFolder(6)) + QStringLiteral("/sub/readme.txt")), "b");
    }
    MsgScript script {MsgScript::Ok};
    ASSERT_TRUE(cmd.copy(row(1)));
    EXPECT_TRUE(cmd.paste(row(6)));
    EXPECT_EQ(snapshot(localSlotFolder(6)), snapshot(localSlotFolder(1)));
}

TEST_F(CompanyCommandsTest, DeleteFreesTheRowButNeverTheCurrentFolder)
{
    CompanyCommands cmd(list, caller);
    cmd.currentFolder = QStringLiteral("\\holdra\\kelton\\db\\dat001");
    {
        MsgScript script {MsgScript::Ok};
        EXPECT_FALSE(cmd.remove(row(1), QStringLiteral(" 2024年  5月／ 0回 ")));
        ASSERT_EQ(script.count(), 1);
        EXPECT_EQ(script.shown().at(0).lines().at(0), QStringLiteral("このデータは前回処理していたデータです。"));
        EXPECT_TRUE(hasCompany(localSlotFolder(1)));
    }
    cmd.currentFolder = localSlotFolder(9);
    {
        MsgScript script {MsgScript::Cancel};
        EXPECT_FALSE(cmd.remove(row(1), QStringLiteral(" 2024年  5月／ 0回 ")));
        ASSERT_EQ(script.count(), 1);
        EXPECT_EQ(script.shown().at(0).lines(),
                  (QStringList {QStringLiteral("【データ削除】"), QString(), QStringLiteral("  会社コード　　　： 0100"),
                                QStringLiteral("  データ名　　　　： 甲商事"),
                                QStringLiteral("  給与年月／賞与回：  2024年  5月／ 0回 "),
                                QStringLiteral("  フォルダ名　　　： \\Holdra\\Kelton\\DB\\DAT001"), QString(),
                                QStringLiteral("　の削除を実行しますか？")}));
        EXPECT_TRUE(hasCompany(localSlotFolder(1)));
    }
    MsgScript script {MsgScript::Ok};
    EXPECT_TRUE(cmd.remove(row(1), QString()));
    EXPECT_FALSE(hasCompany(localSlotFolder(1)));
    EXPECT_TRUE(QFileInfo(native(localSlotFolder(1))).isDir());
    EXPECT_TRUE(folderFiles(localSlotFolder(1)).isEmpty());
    EXPECT_EQ(row(1), freeRow(1));

    // Nothing to delete any more.
    EXPECT_FALSE(cmd.remove(row(1), QString()));
    EXPECT_EQ(script.shown().last().text, QStringLiteral("データが有りません。"));
}

TEST_F(CompanyCommandsTest, LinkedServerDataIsNotDeleted)
{
    QTemporaryDir server;
    paths::setDriveDirectory(QLatin1Char('X'), server.path());
    makeCompany(QStringLiteral("X:\\RADARAR\\DAT0001"));
    DataListRow linked = row(7);
    linked.holder = QStringLiteral("X:\\RADARAR\\DAT0001");
    list.writeLink(7, linked);
    CompanyCommands cmd(list, caller);
    MsgScript script {MsgScript::Ok};
    EXPECT_FALSE(cmd.remove(row(7), QString()));
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).kind, MsgKind::Warning);
    EXPECT_EQ(script.shown().at(0).text, QStringLiteral("共有データは削除できません。"));
    EXPECT_TRUE(hasCompany(QStringLiteral("X:\\RADARAR\\DAT0001")));
    closeFolder(native(QStringLiteral("X:\\RADARAR\\DAT0001")));
    paths::setDriveDirectory(QLatin1Char('X'), QString());
}

TEST_F(CompanyCommandsTest, AFolderTheProgramHasOpenIsNotReplaced)
{
    Company other;
    other.code = QStringLiteral("0300");
    makeCompany(localSlotFolder(2), other);
    list.close();
    openList();
    // Another table layer of this process (the shell's) holds the folder.
    ForeignHolder shell(native(localSlotFolder(2)), QSysInfo::machineHostName(), ::getpid());
    CompanyCommands cmd(list, caller);
    cmd.currentFolder = localSlotFolder(1);
    MsgScript script {MsgScript::Ok};
    EXPECT_FALSE(cmd.remove(row(2), QString()));
    EXPECT_EQ(script.shown().last().text, QStringLiteral("このデータはプログラムで使用中のため、変更できません。"));
    EXPECT_TRUE(hasCompany(localSlotFolder(2)));
}

// Another workstation's program opening a company, as the shell does: the
// folder args[0] held open and its in-use row written, until killed.
WD_TEST_HELPER(OpenCompany)
{
    Database db(args.at(0));
    Table t(db, QStringLiteral("mOpInf"));
    t.append();
    t[QStringLiteral("Searchkey")].setAsInteger(7);
    t[QStringLiteral("OpCode")].setAsString(QStringLiteral("0002"));
    t[QStringLiteral("OpName")].setAsString(QStringLiteral("佐藤"));
    t[QStringLiteral("PcName")].setAsString(QStringLiteral("KEIRI-PC2"));
    t.post();
    wd::test::helperReady();
    ::pause();
    return 0;
}

TEST_F(CompanyCommandsTest, ACompanyOpenedElsewhereWhileTheQuestionIsUpIsNotDeleted)
{
    CompanyCommands cmd(list, caller);
    cmd.currentFolder = localSlotFolder(9);
    const QString folder = native(localSlotFolder(1));
    closeFolder(folder);
    std::unique_ptr<wd::test::HelperProcess> other;
    MsgScript script {MsgScript::Ok};
    script.whileShown(0, [&](const MsgScript::Shown& box) {
        EXPECT_TRUE(box.text.startsWith(QStringLiteral("【データ削除】")));
        other = std::make_unique<wd::test::HelperProcess>(QStringLiteral("OpenCompany"), QStringList{folder});
        ASSERT_TRUE(other->waitUntilReady()) << other->output().toStdString();
    });
    EXPECT_FALSE(cmd.remove(row(1), QString()));
    ASSERT_TRUE(other) << "the question was not asked";
    other->kill();
    ASSERT_EQ(script.count(), 2);
    EXPECT_EQ(script.shown().at(1).kind, MsgKind::Error);
    EXPECT_EQ(script.shown().at(1).lines(),
              (QStringList {QStringLiteral("現在使用中のデータです。"), QString(), QStringLiteral("[KEIRI-PC2]-[0002:佐藤]")}));
    EXPECT_TRUE(hasCompany(localSlotFolder(1)));
    EXPECT_EQ(readFile(folder + QStringLiteral("/memo.txt")), QByteArray("甲"));
    EXPECT_EQ(row(1).kaisyaCode, QStringLiteral("0100")) << "the list row stays";
}

// The question of the paste is up while another program opens the target.
TEST_F(CompanyCommandsTest, APasteOntoACompanyOpenedMeanwhileIsRefused)
{
    Company copy;
    copy.code = QStringLiteral("0100");
    copy.name = QStringLiteral("甲商事");
    copy.year = 2024;
    copy.month = 4;
    makeCompany(localSlotFolder(3), copy);
    list.close();
    openList();
    CompanyCommands cmd(list, caller);
    MsgScript script {MsgScript::Ok, MsgScript::Ok};
    ASSERT_TRUE(cmd.copy(row(1)));
    std::unique_ptr<ForeignHolder> other;
    script.whileShown(0, [&](const MsgScript::Shown&) {
        other = std::make_unique<ForeignHolder>(native(localSlotFolder(3)), QStringLiteral("KEIRI-PC2"));
    });
    EXPECT_FALSE(cmd.paste(row(3)));
    ASSERT_EQ(script.count(), 2);
    EXPECT_EQ(script.shown().at(0).text, QStringLiteral("同一のデータが有ります。上書きしますか。"));
    EXPECT_EQ(script.shown().at(1).lines().at(0), QStringLiteral("このデータは他のユーザーによって処理されているか、又は"));
    other.reset();
    EXPECT_EQ(snapshot(localSlotFolder(3)).value(QStringLiteral("mKaisya")), QByteArray("0100甲商事2024"));
    EXPECT_FALSE(QFileInfo::exists(native(localSlotFolder(3)) + QStringLiteral("/memo.txt")));
}

}  // namespace wd::dataselect::test
