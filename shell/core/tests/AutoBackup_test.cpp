#include "shell/core/AutoBackup.h"

#include "platform/core/safefile.h"
#include "shell/core/DataFolderSwap.h"
#include "platform/testsupport/core/OutsideTarget.h"
#include "shell/core/tests/AdminFixture.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QTemporaryDir>

#include <unistd.h>

namespace wd::admintest {
namespace {

using namespace admin;

// The boxes shown, each as the text it was given (lines joined by commas).
QStringList boxes(const MsgScript& script)
{
    QStringList out;
    for (const MsgScript::Shown& b : script.shown())
        out << b.lines().join(QLatin1Char(','));
    return out;
}

TEST(AutoBackupStates, TextsOfTheList)
{
    struct Case {
        int number;
        int rounds;
        bool finalised;
        const char* salary;
        const char* bonus;
    };
    const Case cases[] = {
        {0, 2, false, "未処理", "未処理"},
        {0, 2, true, "未処理", "未処理"},
        {5, 2, false, "5月処理中", "5回目処理中"},
        {5, 5, true, "5月確定済", "処理済み"},
        {1, 2, true, "1月確定済", "1回目確定済"},
        {2, 2, true, "2月確定済", "処理済み"},
        {12, 4, true, "処理済み", "12回目確定済"},
        {12, 4, false, "12月処理中", "12回目処理中"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(salaryStateText(c.number, c.finalised), QString::fromUtf8(c.salary)) << c.number;
        EXPECT_EQ(bonusStateText(c.number, c.rounds, c.finalised), QString::fromUtf8(c.bonus)) << c.number;
    }
    EXPECT_EQ(yearText(1, 2015), QStringLiteral("2015年"));
}

class AutoBackupTest : public CompanyFixture {
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        setFirst(QStringLiteral("mKaisya"), {{QStringLiteral("GengoKubun"), 1}});
    }

    // Copies the data folder's files into slot n, as the rotation does.
    void makeSlot(int n)
    {
        const QString slot = backupSlotFolder(folder, n);
        QDir().mkpath(slot);
        ASSERT_TRUE(copyFolderFiles(folder, slot));
    }

    void setState(int month, bool salaryFinal, int round, int rounds, bool bonusFinal)
    {
        setFirst(QStringLiteral("mSimeSikyu"), {{QStringLiteral("KyuyoSyoriMM"), month},
                                                {QStringLiteral("SyoyoSyoriKai"), round},
                                                {QStringLiteral("SyoyoKaisuu"), rounds}});
        QVariantMap flags;
        if (month)
            flags.insert(QStringLiteral("KyuyoKakutei%1").arg(month), salaryFinal);
        if (round)
            flags.insert(QStringLiteral("SyoyoKakutei%1").arg(round), bonusFinal);
        if (!flags.isEmpty())
            setFirst(QStringLiteral("tKakutei"), flags);
    }

    void useMyNumbers(bool use) { setFirst(QStringLiteral("mKaisya"), {{QStringLiteral("MNUse"), use}}); }

    void addLog(const QString& sub)
    {
        db::Query q(company, QStringLiteral("INSERT INTO tMNLog (AppKbn, ProcessName, ProcessDate, ProcessSub, OpCode,"
                                            " OpName, BumonKey, SyainKey, FRowID) VALUES (1, 'テスト',"
                                            " '2016-01-05 10:00:00', :Sub, '0001', '山田', 0, -1, -1)"));
        q.bind(QStringLiteral("Sub"), sub);
        q.execSQL();
    }

    // The log rows of a folder in key order.
    QStringList logOf(const QString& f)
    {
        QStringList rows;
        db::Query q(db::Database(f), QStringLiteral("SELECT ProcessSub FROM tMNLog ORDER BY SearchKey"));
        for (q.open(); !q.eof(); q.next())
            rows << q.field(0).asString();
        return rows;
    }

    // Every file below the data folder with a digest of its content; the
    // tables file by its rows, which is what the data is.
    QMap<QString, QByteArray> snapshot()
    {
        company = db::Database();
        db::closeFolder(folder);
        QMap<QString, QByteArray> files;
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (QFileInfo(path).fileName() == QLatin1String(db::kLockFileName))
                continue;
            files.insert(QDir(folder).relativeFilePath(path),
                         QCryptographicHash::hash(readFile(path), QCryptographicHash::Sha256));
        }
        return files;
    }

    void reconnect()
    {
        dm->procKeltonConnect(QString::fromLatin1(kDataPas));
        company = dm->dbDatabase1;
    }

    const Operator op{QStringLiteral("0001"), QStringLiteral("山田"), QStringLiteral("PC01")};
};

TEST_F(AutoBackupTest, TheSlotsAreListedWithTheStateEachHolds)
{
    setState(5, true, 1, 2, true);
    makeSlot(1);
    setState(5, false, 2, 2, true);
    makeSlot(2);
    MsgScript script;
    const std::vector<BackupState> list = funcPGridDataSet(folder);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].slot, 1);
    EXPECT_EQ(list[0].year, QStringLiteral("2015年"));
    EXPECT_EQ(list[0].salary, QStringLiteral("5月確定済"));
    EXPECT_EQ(list[0].bonus, QStringLiteral("1回目確定済"));
    EXPECT_EQ(list[1].salary, QStringLiteral("5月処理中"));
    EXPECT_EQ(list[1].bonus, QStringLiteral("処理済み"));
    EXPECT_EQ(restoreQuestion(list[0]),
              QStringLiteral("現在処理中のデータに以下の内容の保存データを上書きします。,,処理年　　：2015年,"
                             "給与処理月：5月確定済,賞与処理回：1回目確定済,,よろしいですか？"));
    // An empty slot folder is no backup.
    QDir().mkpath(backupSlotFolder(folder, 3));
    EXPECT_EQ(funcPGridDataSet(folder).size(), 2u);
}

TEST_F(AutoBackupTest, ASlotWithoutMyNumbersNeverReplacesDataWithThem)
{
    makeSlot(1);
    useMyNumbers(true);
    const auto before = snapshot();
    reconnect();
    MsgScript script;
    EXPECT_EQ(restoreBackupSlot(folder, 1, op), RestoreOutcome::Refused);
    EXPECT_EQ(boxes(script), QStringList{QStringLiteral("復元先データにはマイナンバー情報が含まれている為、復元できません。")});
    EXPECT_EQ(snapshot(), before);
}

TEST_F(AutoBackupTest, TheRestoreKeepsTheLogOfTheReplacedDataAndAddsTheSlotsRows)
{
    useMyNumbers(true);
    addLog(QStringLiteral("共通"));
    setState(5, true, 0, 0, false);
    makeSlot(1);
    addLog(QStringLiteral("現在のみ"));
    setState(6, false, 0, 0, false);
    {
        db::Database slot(backupSlotFolder(folder, 1));
        db::Query q(slot, QStringLiteral("INSERT INTO tMNLog (AppKbn, ProcessName, ProcessDate, ProcessSub, BumonKey,"
                                         " SyainKey, FRowID) VALUES (1, 'テスト', '2016-01-06 09:00:00', '保存のみ', 0, -1, -1)"));
        q.execSQL();
        slot.execSQL(QStringLiteral("INSERT INTO mOpInf (OpCode, OpName) VALUES ('0002', '佐藤')"));
    }
    db::closeFolder(backupSlotFolder(folder, 1));
    writeFile(backupSlotFolder(folder, 2) + QStringLiteral("/keep.txt"), "slot two");
    const QByteArray slotBytes = readFile(backupSlotFolder(folder, 1) + QStringLiteral("/tables.sqlite3"));

    company = db::Database();
    MsgScript script;
    EXPECT_EQ(restoreBackupSlot(folder, 1, op), RestoreOutcome::Restored);
    EXPECT_TRUE(boxes(script).isEmpty()) << boxes(script).join(QLatin1Char('\n')).toStdString();
    reconnect();

    EXPECT_EQ(logOf(folder), (QStringList{QStringLiteral("共通"), QStringLiteral("現在のみ"), QStringLiteral("保存のみ"),
                                           QStringLiteral("マイナンバー情報が含まれているデータが復元されました。")}));
    EXPECT_EQ(value(QStringLiteral("SELECT KyuyoSyoriMM FROM mSimeSikyu")).toInt(), 5);
    EXPECT_EQ(count(QStringLiteral("mOpInf"), QStringLiteral("OpCode = '0002'")), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT OpName FROM tMNLog ORDER BY SearchKey DESC")).toString(), QStringLiteral("山田"));
    // The slots stay, the restored one unchanged; no marker is left.
    EXPECT_EQ(readFile(backupSlotFolder(folder, 1) + QStringLiteral("/tables.sqlite3")), slotBytes);
    EXPECT_EQ(readFile(backupSlotFolder(folder, 2) + QStringLiteral("/keep.txt")), QByteArray("slot two"));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/AutoBackup")));
}

// A link in the place of slot 1 to a company copy outside, and one in the
// place of the marker to a file outside: the slot behind the link is
// neither listed nor restored (the refusal names it), the data stays as it
// was, the marker's link goes as a link, and nothing outside changes.
TEST_F(AutoBackupTest, ALinkInThePlaceOfASlotOrOfTheMarkerIsNeverFollowed)
{
    setState(5, true, 0, 0, false);
    makeSlot(2);
    QTemporaryDir elsewhere;
    ASSERT_TRUE(copyFolderFiles(folder, elsewhere.path()));
    const QByteArray elsewhereTables = readFile(elsewhere.filePath(QStringLiteral("tables.sqlite3")));
    setState(6, false, 0, 0, false);
    const QString slot1 = backupSlotFolder(folder, 1);
    ASSERT_EQ(::symlink(QFile::encodeName(elsewhere.path()).constData(), QFile::encodeName(slot1).constData()), 0);
    const wd::test::OutsideTarget outside;
    ASSERT_TRUE(outside.linkFileAt(folder + QStringLiteral("/AutoBackup")));
    const auto before = snapshot();

    MsgScript script;
    const std::vector<BackupState> listed = funcPGridDataSet(folder);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].slot, 2);
    EXPECT_EQ(restoreBackupSlot(folder, 1, op), RestoreOutcome::Failed);
    EXPECT_EQ(boxes(script), QStringList{safefile::linkRefusal(slot1)});
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(restoreBackupSlot(folder, 2, op), RestoreOutcome::Restored);
    EXPECT_EQ(boxes(script).size(), 1);
    EXPECT_FALSE(QFileInfo(folder + QStringLiteral("/AutoBackup")).isSymLink());
    EXPECT_TRUE(outside.untouched()) << outside.difference().toStdString();
    EXPECT_EQ(readFile(elsewhere.filePath(QStringLiteral("tables.sqlite3"))), elsewhereTables);
}

// A data folder replaced by a source that brings a link, to a folder
// outside, in the place of a slot the folder keeps: the folder's own slot
// takes the place, and what the link leads to stays.
TEST_F(AutoBackupTest, ASwapKeepsTheFoldersOwnSlotOverALinkTheSourceBrings)
{
    makeSlot(1);
    writeFile(backupSlotFolder(folder, 1) + QStringLiteral("/keep.txt"), "slot one");
    QTemporaryDir source;
    ASSERT_TRUE(copyFolderFiles(folder, source.path()));
    const wd::test::OutsideTarget outside;
    ASSERT_TRUE(outside.linkFolderAt(source.filePath(QStringLiteral("Backup01"))));
    company = db::Database();
    db::closeFolder(folder);
    EXPECT_EQ(replaceDataFolder(folder, source.path(), SubFolders::Keep), SwapResult::Replaced);
    EXPECT_FALSE(QFileInfo(backupSlotFolder(folder, 1)).isSymLink());
    EXPECT_EQ(readFile(backupSlotFolder(folder, 1) + QStringLiteral("/keep.txt")), QByteArray("slot one"));
    EXPECT_TRUE(outside.untouched()) << outside.difference().toStdString();
    reconnect();
}

TEST_F(AutoBackupTest, AFailedExchangeLeavesTheDataAsItWas)
{
    setState(5, true, 0, 0, false);
    makeSlot(1);
    setState(6, false, 0, 0, false);
    const auto before = snapshot();
    safefile::setFaultHook([](safefile::Step step, const QString&) { return step == safefile::Step::Exchange; });
    MsgScript script;
    const RestoreOutcome outcome = restoreBackupSlot(folder, 1, op);
    safefile::setFaultHook({});
    EXPECT_EQ(outcome, RestoreOutcome::Failed);
    // That it failed, that the data is as it was, and why, naming where.
    ASSERT_EQ(boxes(script).size(), 1);
    const QString box = boxes(script).at(0);
    EXPECT_TRUE(box.startsWith(QStringLiteral("復元に失敗しました。,復元先のデータは元のままです。,"))) << box.toStdString();
    EXPECT_TRUE(box.contains(QLatin1Char('<') + QFileInfo(folder).absolutePath())) << box.toStdString();
    EXPECT_EQ(snapshot(), before);
}

}  // namespace
}  // namespace wd::admintest
