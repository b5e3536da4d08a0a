/*
 * Runs the save and the restore directly, without the drive dialog, against the fixture's
 * temporary drive. A typical test takes a snapshot, saves, changes the data, restores and
 * compares, so the change in between proves that the restore really wrote something. Where a
 * restore has to be refused, the snapshot is taken after the change and must still hold
 * afterwards. MsgScript answers the message boxes and records their texts, while the period and
 * company question is a real dialog clicked by a handler that must be set up before the call. Two
 * tests and the small-drive fixture at the end need special file systems named by environment
 * variables and are skipped without them.
 */
#include "archiver/tests/HozonFixture.h"

#include "archiver/gHozonMsg.h"
#include "platform/lha/archive.h"
#include "platform/core/safefile.h"
#include "platform/testsupport/core/OutsideTarget.h"
#include "platform/testsupport/core/PlantedFifo.h"

#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRandomGenerator>
#include <QPushButton>
#include <QStorageInfo>
#include <QSysInfo>

namespace wd::archiver::test {

namespace {

// The first box of a save to a fixed disk, shown once the archive is packed and before it is
// copied. A failure in the copy is therefore the second box, a failure in packing the first.
const QString kFixedPrompt = QStringLiteral("圧縮が終了しました。これより固定ディスクに保存します。");

// Alters one table and one plain file, so a restore that brought back just one kind would be
// noticed. It takes a resolved path, unlike snapshot(), which resolves the product path itself.
void changeData(const QString& dir)
{
    {
        db::Database d(dir);
        d.execSQL(QStringLiteral("DELETE FROM mBumon WHERE SearchKey = 2"));
    }
    // Closed once the block has ended the handle, so that the next user of the folder opens it
    // anew.
    db::closeFolder(dir);
    QFile f(dir + QStringLiteral("/memo.txt"));
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write("changed");
}

}  // namespace

TEST_F(HozonTest, SaveThenRestoreBringsBackTheFolderWithItsHistory)
{
    const QString before = snapshot(kData);
    {
        MsgScript script;
        ASSERT_TRUE(save());
        EXPECT_EQ(texts(script), (QStringList{kFixedPrompt, QStringLiteral("保存が終了しました。")}));
    }
    const QString onDisk = drive.path() + QStringLiteral("/DB_COMP/ORVELANDB.LZH");
    ASSERT_TRUE(QFile::exists(onDisk));
    // The archive holds the tables file whole and nothing of a connection.
    QStringList names;
    for (const lha::Entry& e : lha::listArchive(onDisk))
        names << e.path;
    names.sort();
    // The folder Backup01 is an entry of its own beside the file in it.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Backup01"), QStringLiteral("Backup01/Bak01"),
                                  QStringLiteral("memo.txt"), QStringLiteral("tables.sqlite3")}));
    // The save marks only its copy; the work folders are emptied.
    EXPECT_TRUE(history(kData).isEmpty());
    EXPECT_TRUE(QDir(host(QStringLiteral("DB_ComW"))).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(host(QStringLiteral("DB_COMP"))).entryList(QDir::Files).isEmpty());

    changeData(native(kData));
    // Makes sure the change took effect; without it the equality after the restore would prove
    // nothing.
    ASSERT_NE(snapshot(kData), before);
    {
        MsgScript script;
        // The folder to compare with is the one being replaced, so the company and period match
        // and no question comes up.
        THozon h = state(QStringLiteral("1"), QLatin1Char('C'), kData, kData);
        ASSERT_TRUE(procFukugenShori(h));
        procWorkFoldersClear(h);
        EXPECT_EQ(texts(script), QStringList{QStringLiteral("復元が終了しました。")});
        EXPECT_EQ(h.ResultMode, QStringLiteral("1"));
    }
    EXPECT_EQ(snapshot(kData), before);
    using Row = QPair<int, QString>;
    EXPECT_EQ(history(kData), (QList<Row>{{1003, QStringLiteral("データ保存")}, {1006, QStringLiteral("データ復元(DLL)")}}));
    {
        db::Database d(native(kData));
        db::Query q(d, QStringLiteral("SELECT OPHST FROM mReCount"));
        q.open();
        // The archived counter was 10; the save's entry in its copy makes it 11 and the restore's
        // entry 12.
        EXPECT_EQ(q.field(0).asInteger(), 12);
        db::Query inf(d, QStringLiteral("SELECT COUNT(*) FROM mOpInf"));
        inf.open();
        // The archive was made with one operator logged on, and the restored folder must not show
        // him as still there.
        EXPECT_EQ(inf.field(0).asInteger(), 0);
    }
    db::closeFolder(native(kData));
    db::Database list(native(QStringLiteral("\\Holdra\\Kelton\\DB")));
    db::Query q(list, QStringLiteral("SELECT Content, GengoKubun, SyoriNen, SyoriTuki, SyoriKai FROM mDataList"));
    q.open();
    // The list row for this folder held 旧名 and 2020 until now, so the restore must have refreshed
    // it from the restored company.
    EXPECT_EQ(q.field(0).asString(), QStringLiteral("甲商事"));
    EXPECT_EQ(q.field(1).asInteger(), 5);
    EXPECT_EQ(q.field(2).asInteger(), 2024);
    EXPECT_EQ(q.field(3).asInteger(), 6);
    for (const char* w : {"DB_EXP1", "DB_EXP2", "DB_EXP3"})
        EXPECT_TRUE(QDir(host(QString::fromLatin1(w))).entryList(QDir::Files).isEmpty()) << w;
}

// A link to a folder outside planted in the place of each work folder of
// the save and of the restore: it goes as a link, the run works in a folder
// of its own, and nothing outside changes.
TEST_F(HozonTest, ALinkInThePlaceOfAWorkFolderIsRemovedAsALink)
{
    const QString before = snapshot(kData);
    const wd::test::OutsideTarget outside;
    // Each round ends with the data restored, so the one snapshot taken before the loop serves all
    // five folders.
    for (const char* w : {"DB_ComW", "DB_COMP", "DB_EXP1", "DB_EXP2", "DB_EXP3"}) {
        SCOPED_TRACE(w);
        const QString work = host(QString::fromLatin1(w));
        // Matches DB_ComW and DB_COMP, the folders of the save, whose link has to be there before
        // save() runs. The DB_EXP folders belong to the restore, so their link is planted after
        // the save.
        const bool ofTheSave = work.contains(QLatin1String("DB_Com"), Qt::CaseInsensitive);
        if (ofTheSave)
            ASSERT_TRUE(outside.linkFolderAt(work));
        {
            MsgScript script;
            ASSERT_TRUE(save());
        }
        changeData(native(kData));
        if (!ofTheSave)
            ASSERT_TRUE(outside.linkFolderAt(work));
        {
            MsgScript script;
            THozon h = state(QStringLiteral("1"), QLatin1Char('C'), kData, kData);
            ASSERT_TRUE(procFukugenShori(h));
            procWorkFoldersClear(h);
        }
        EXPECT_EQ(snapshot(kData), before);
        EXPECT_FALSE(QFileInfo(work).isSymLink());
        EXPECT_TRUE(outside.untouched()) << outside.difference().toStdString();
    }
}

// A company folder that is itself a link: the restore would put a folder
// of its own in the link's place and leave where it leads with the old
// data. It is refused, naming both, and nothing changes on either side.
TEST_F(HozonTest, ARestoreIntoACompanyFolderThatIsALinkIsRefused)
{
    {
        MsgScript script;
        ASSERT_TRUE(save());
    }
    const QString place = native(kData);
    const QString away = drive.path() + QStringLiteral("/away");
    // The folder is about to be moved, so no connection may stay open on its old path.
    db::closeFolder(place);
    ASSERT_TRUE(QDir().rename(place, away));
    ASSERT_TRUE(QFile::link(away, place));
    // Writes through the link, so the data now differs from the archive and a restore that went
    // ahead would change the snapshot.
    changeData(place);
    const QString before = snapshot(kData);
    MsgScript script;
    THozon h = state(QStringLiteral("1"), QLatin1Char('C'), kData, kData);
    EXPECT_FALSE(procFukugenShori(h));
    procWorkFoldersClear(h);
    EXPECT_EQ(texts(script),
              QStringList{QStringLiteral("復元先のデータのフォルダがリンクのため、復元できません。\n<%1>\nリンク先：<%2>\n"
                                         "リンク先のフォルダをデータとして登録してから復元して下さい。")
                              .arg(place, QFileInfo(away).canonicalFilePath())});
    // The link itself must survive too; a restored folder in its place could not pass this check.
    EXPECT_TRUE(QFileInfo(place).isSymLink());
    EXPECT_EQ(snapshot(kData), before);
}

// What a save killed in the middle left: its partial archive on the
// backup disk goes with the next save to that disk, its work copies with
// the next start of the command.
TEST_F(HozonTest, WhatAKilledSaveLeftGoesWithTheNextOne)
{
    // A process that has really run and ended supplies a process number whose owner is gone. With
    // the number of a running process, the leftovers would look as if they were still in use.
    QProcess gone;
    gone.start(QStringLiteral("true"), {});
    ASSERT_TRUE(gone.waitForStarted());
    // Read while the process is still held by QProcess, as processId() gives 0 once it has
    // finished. The name has the form number-0000abcd@host.
    const QString dead = QStringLiteral("%1-0000abcd@%2").arg(gone.processId()).arg(QSysInfo::machineHostName());
    ASSERT_TRUE(gone.waitForFinished());
    const QString partial = drive.path() + QStringLiteral("/DB_COMP/.ORVELANDB.LZH.new-") + dead;
    writeFile(partial, "half an archive");
    writeFile(host(QStringLiteral("DB_ComW/tables.sqlite3")), "a copy of the company");
    // The claim file that ties the work folder to the dead process; the sweep goes by it.
    writeFile(host(QStringLiteral(".DB_ComW.work-")) + dead, QByteArray());
    // Called directly, because save() enters below the command whose start does the sweeping. The
    // partial archive on the backup disk is left for the save itself.
    safefile::sweepAbandonedWork(host(QString()));
    EXPECT_EQ(QDir(host(QStringLiteral("DB_ComW"))).entryList(QDir::Files), QStringList());
    {
        MsgScript script;
        ASSERT_TRUE(save());
    }
    EXPECT_FALSE(QFileInfo::exists(partial));
    EXPECT_TRUE(QFileInfo::exists(drive.path() + QStringLiteral("/DB_COMP/ORVELANDB.LZH")));
    // Names with a leading dot are hidden, so without the Hidden filter this list would be empty
    // even if claim files remained.
    EXPECT_EQ(QDir(host(QString())).entryList({QStringLiteral(".DB_*")}, QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(HozonTest, ADamagedOrMissingArchiveFailsAndLeavesTheFolderAsItWas)
{
    {
        MsgScript script;
        ASSERT_TRUE(save());
    }
    const QString onDisk = drive.path() + QStringLiteral("/DB_COMP/ORVELANDB.LZH");
    QFile f(onDisk);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    // Flips the top bit of the middle byte, for instance 0x41 to 0xC1, so the file keeps its
    // length and the damage shows only in its content.
    bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x80);
    // Reading moved the position to the end, so without this step the bytes would be appended
    // instead of replaced.
    f.seek(0);
    f.write(bytes);
    f.close();

    changeData(native(kData));
    const QString before = snapshot(kData);
    {
        MsgScript script;
        THozon h = state(QStringLiteral("1"), QLatin1Char('C'), kData, kData);
        EXPECT_FALSE(procFukugenShori(h));
        procWorkFoldersClear(h);
        EXPECT_EQ(texts(script), QStringList{QStringLiteral("解凍出来ません。")});
    }
    EXPECT_EQ(snapshot(kData), before);
    // The history entry of a restore must not appear either, as the snapshot leaves that table
    // out.
    EXPECT_TRUE(history(kData).isEmpty());

    // The second half repeats the restore with no archive at all, which has its own message.
    ASSERT_TRUE(QFile::remove(onDisk));
    MsgScript script;
    THozon h = state(QStringLiteral("1"), QLatin1Char('C'), kData, kData);
    EXPECT_FALSE(procFukugenShori(h));
    EXPECT_EQ(texts(script), QStringList{QStringLiteral("保存データがありません")});
    EXPECT_EQ(snapshot(kData), before);
}

TEST_F(HozonTest, TheOlderArchiveNameIsRestoredToo)
{
    {
        MsgScript script;
        ASSERT_TRUE(save());
    }
    ASSERT_TRUE(QFile::rename(drive.path() + QStringLiteral("/DB_COMP/ORVELANDB.LZH"),
                              drive.path() + QStringLiteral("/DB_COMP/KELTONDB.LZH")));
    const QString before = snapshot(kData);
    changeData(native(kData));
    MsgScript script;
    // No folder to compare with is passed here, so the company check has nothing to differ from.
    THozon h = state(QStringLiteral("1"), QLatin1Char('C'), kData);
    ASSERT_TRUE(procFukugenShori(h));
    // The state records which of the two names was found, so later steps work with the file that
    // is really there.
    EXPECT_EQ(h.ArchiveName, QStringLiteral("KELTONDB.LZH"));
    EXPECT_EQ(snapshot(kData), before);
}

TEST_F(HozonTest, DataOfANewerProgramIsRefused)
{
    {
        MsgScript script;
        ASSERT_TRUE(save());
    }
    // Lowered after the save, so the archive holds 700005 while the program now stands at 6, 00,
    // 002, which is below it.
    writeFile(QStringLiteral("Holdra/Kelton/InitDat/Version.ini"), "[VERSION]\r\nMAJOR=6\r\nMINOR=00\r\nREVISION=002\r\n");
    changeData(native(kData));
    const QString before = snapshot(kData);
    MsgScript script;
    THozon h = state(QStringLiteral("1"), QLatin1Char('C'), kData);
    EXPECT_FALSE(procFukugenShori(h));
    EXPECT_EQ(texts(script), QStringList{QStringLiteral("この保存データは現在のプログラムバージョンではご利用出来ません。"
                                                        "プログラムをアップデート（更新）して下さい。")});
    EXPECT_EQ(snapshot(kData), before);
}

// Restores into Temp while comparing with another folder, as mode "2" does. The box must show the
// name from that other folder as the current one and the archive's name as the new one.
TEST_F(HozonTest, AnotherCompanyIsToldAndTheOperatorChooses)
{
    {
        MsgScript script;
        ASSERT_TRUE(save());
    }
    const QString other = QStringLiteral("\\Holdra\\Kelton\\DB\\DAT002");
    Company c;
    c.name = QStringLiteral("乙工業");
    makeCompany(other, c);
    const QString temp = QStringLiteral("\\Holdra\\Kelton\\Db\\Temp");

    // The order of the cases matters: the stopped run comes first, while Temp is still empty. The
    // other way round, the memo.txt left by the successful run would be there when the stopped run
    // expects none.
    struct Case { bool stop; bool result; QStringList boxes; };
    const Case cases[] = {
        {true, false, {QStringLiteral("復元処理を中止しました。")}},
        {false, true, {}},
    };
    for (const Case& k : cases) {
        MsgScript script;
        THozon h = state(QStringLiteral("2"), QLatin1Char('C'), temp, other);
        QStringList shown;
        wd::test::whenModalNamed(QStringLiteral("fmMsg"), [&](QWidget* w) {
            auto* dlg = static_cast<TfmMsg*>(w);
            // はい is bbtnOk and stops; いいえ is bbtnCancel and lets the restore overwrite.
            shown << dlg->lblLabel1->text() << dlg->edtEdit1->text() << dlg->edtEdit2->text();
            (k.stop ? dlg->bbtnOk : dlg->bbtnCancel)->click();
        });
        EXPECT_EQ(procFukugenShori(h), k.result);
        procWorkFoldersClear(h);
        EXPECT_EQ(shown, (QStringList{QStringLiteral("会社名が違います。処理を中止しますか？"), QStringLiteral("乙工業"),
                                      QStringLiteral("甲商事")}));
        // The answer "another company" stands whichever way the operator chose;
        // mode 2 shows no completion box.
        EXPECT_EQ(h.ResultMode, QStringLiteral("3"));
        EXPECT_EQ(texts(script), k.boxes);
        EXPECT_EQ(QFile::exists(native(temp) + QStringLiteral("/memo.txt")), k.result) << k.stop;
    }
}

// The same company at another year, month or round: asked before anything
// is overwritten, with the current value and the archive's.
TEST_F(HozonTest, AnotherPeriodIsAskedBeforeTheFolderIsOverwritten)
{
    {
        MsgScript script;
        ASSERT_TRUE(save());
    }
    const QString other = QStringLiteral("\\Holdra\\Kelton\\DB\\DAT002");
    const QString temp = QStringLiteral("\\Holdra\\Kelton\\Db\\Temp");
    struct Case {
        Company now;
        const char* question;
        const char* current;
    };
    Company year, month, round;
    year.year = 2025;
    month.month = 7;
    round.round = 2;
    const Case cases[] = {
        {year, "処理年が違います。処理を中止しますか？", "2025"},
        {month, "処理月が違います。処理を中止しますか？", "7"},
        {round, "賞与回が違います。処理を中止しますか？", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        for (const bool stop : {true, false}) {
            // Both folders are renewed in every round. makeCompany appends its rows, so an old
            // folder would mix two sets, and a memo.txt left in Temp by a round that went on would
            // spoil the next one that stops.
            QDir(native(other)).removeRecursively();
            makeCompany(other, c.now);
            db::closeFolder(native(temp));
            // Removes Temp itself and not just its contents, so the restore also has to cope with
            // a target folder that does not exist.
            QDir(native(temp)).removeRecursively();
            MsgScript script;
            THozon h = state(QStringLiteral("2"), QLatin1Char('C'), temp, other);
            QStringList shown;
            wd::test::whenModalNamed(QStringLiteral("fmMsg"), [&](QWidget* w) {
                auto* dlg = static_cast<TfmMsg*>(w);
                shown << dlg->lblLabel1->text() << dlg->edtEdit1->text();
                (stop ? dlg->bbtnOk : dlg->bbtnCancel)->click();
            });
            EXPECT_EQ(procFukugenShori(h), !stop);
            procWorkFoldersClear(h);
            EXPECT_EQ(shown, (QStringList{QString::fromUtf8(c.question), QString::fromUtf8(c.current)}));
            EXPECT_EQ(texts(script), stop ? QStringList{QStringLiteral("復元処理を中止しました。")} : QStringList());
            // Stopped, nothing is restored.
            EXPECT_EQ(QFile::exists(native(temp) + QStringLiteral("/memo.txt")), !stop) << stop;
            db::closeFolder(native(other));
        }
    }
}

TEST_F(HozonTest, AFloppySeriesIsCutSavedAndJoinedAgain)
{
    // A table of random bytes does not compress, so the archive needs
    // several volumes of 4 KiB.
    QByteArray noise(10000, Qt::Uninitialized);
    // A fixed formula, so the volumes are the same on each run. For i = 8 it gives (63352 +
    // 104729) >> 3 = 21010, whose low byte is 18.
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919u + (i >> 3) * 104729u) >> 3);
    writeFile(native(kData) + QStringLiteral("/noise.bin"), noise);
    const QString before = snapshot(kData);
    int volumes = 0;
    {
        MsgScript script;
        ASSERT_TRUE(save(QLatin1Char('A'), 4096));
        const QStringList shown = texts(script);
        // At least two volumes are needed, or the box read at index 1 would not be the request for
        // the second disk. Three volumes, for example, give four boxes: the first prompt, disks 2
        // and 3, and the completion.
        ASSERT_GE(shown.size(), 3);
        volumes = shown.size() - 1;  // the series prompt and one per further volume, then the completion
        EXPECT_EQ(shown.first(), QStringLiteral("圧縮が終了しました全部で %1枚のフロッピーが必要です。これより１枚目のコピーを"
                                                "開始します。ＯＫを押すとフロッピーの中身は現在のデータで上書きされます。")
                                     .arg(volumes));
        EXPECT_EQ(shown.at(1), QStringLiteral("2 枚めのフロッピーを挿入して下さい。"));
        EXPECT_EQ(shown.last(), QStringLiteral("保存が終了しました。"));
    }
    // Each volume went to the emptied floppy; the last one is still on it, and
    // the volumes stay in the host folder.
    const QString floppy = drive.path() + QStringLiteral("/floppy");
    EXPECT_EQ(QDir(floppy).entryList(QDir::Files), QStringList{QStringLiteral("DBDK%1").arg(volumes)});
    // Every disk of the series put into one folder, as the operator would
    // set them one after another.
    for (int n = 1; n <= volumes; ++n) {
        const QString name = QStringLiteral("DBDK%1").arg(n);
        // QFile::copy does not overwrite, and the last volume is still on the floppy, so the old
        // file has to go first.
        QFile::remove(floppy + QLatin1Char('/') + name);
        ASSERT_TRUE(QFile::copy(host(name), floppy + QLatin1Char('/') + name));
    }
    changeData(native(kData));
    MsgScript script;
    THozon h = state(QStringLiteral("1"), QLatin1Char('A'), kData);
    ASSERT_TRUE(procFukugenShori(h));
    // Disk 1 needs no prompt, so n volumes give n - 1 prompts and one completion box.
    EXPECT_EQ(texts(script).size(), volumes);  // one prompt per further disk, then the completion
    EXPECT_EQ(snapshot(kData), before);
}

TEST_F(HozonTest, AFloppyOfAnotherSaveIsAskedForAgain)
{
    QByteArray noise(6000, Qt::Uninitialized);
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919u + (i >> 3) * 104729u) >> 3);
    writeFile(native(kData) + QStringLiteral("/noise.bin"), noise);
    {
        MsgScript script;
        ASSERT_TRUE(save(QLatin1Char('A'), 4096));
    }
    const QString floppy = drive.path() + QStringLiteral("/floppy");
    // Two disks are enough, because the restore is meant to get no further than the second.
    for (const QString& name : {QStringLiteral("DBDK1"), QStringLiteral("DBDK2")}) {
        QFile::remove(floppy + QLatin1Char('/') + name);
        ASSERT_TRUE(QFile::copy(host(name), floppy + QLatin1Char('/') + name));
    }
    // The second disk carries another save's time stamp.
    QFile second(floppy + QStringLiteral("/DBDK2"));
    ASSERT_TRUE(second.open(QIODevice::ReadWrite));
    QByteArray bytes = second.readAll();
    ASSERT_GT(bytes.size(), 27);
    // The header states its length as four digits at offset 6, so h2 - 1 is the index of its last
    // byte. Swapping that digit for another keeps the length and the form of the header, and just
    // the comparison with disk 1 can tell the difference.
    const int h2 = bytes.mid(6, 4).toInt();
    bytes[h2 - 1] = bytes[h2 - 1] == '0' ? '1' : '0';
    second.seek(0);
    second.write(bytes);
    second.close();

    const QString before = snapshot(kData);
    // OK answers the first request for disk 2. The wrong disk is still in the drive, so the same
    // request comes again, and Cancel ends what would otherwise go on repeating.
    MsgScript script{MsgScript::Ok, MsgScript::Cancel};
    THozon h = state(QStringLiteral("1"), QLatin1Char('A'), kData);
    EXPECT_FALSE(procFukugenShori(h));
    EXPECT_EQ(texts(script), (QStringList{QStringLiteral("2枚目のフロッピーをセットして下さい。"),
                                          QStringLiteral("2枚目のフロッピーをセットして下さい。")}));
    EXPECT_EQ(snapshot(kData), before);
}

TEST_F(HozonTest, CancelOfTheLastQuestionLeavesTheDiskAsItWas)
{
    // An archive from an earlier save is already there, so the test can see that it is not touched
    // before the operator agrees.
    writeFile(QStringLiteral("DB_COMP/ORVELANDB.LZH"), "older archive");
    // The one answer goes to the prompt shown between packing and copying, the last point at which
    // a save can be called off.
    MsgScript script{MsgScript::Cancel};
    EXPECT_FALSE(save());
    QFile f(drive.path() + QStringLiteral("/DB_COMP/ORVELANDB.LZH"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("older archive"));
}

TEST_F(HozonTest, ANameTheArchiveCannotCarryRefusesTheSave)
{
    writeFile(native(kData) + QStringLiteral("/Müller.txt"), "a");
    const QString before = snapshot(kData);
    MsgScript script;
    EXPECT_FALSE(save());
    // A single box that names the file: the save stops while packing, so the prompt for the disk
    // is not reached.
    EXPECT_EQ(texts(script), QStringList{QStringLiteral("圧縮ができません。\n保存できない文字を含む名前があります。<Müller.txt>")});
    EXPECT_FALSE(QFile::exists(drive.path() + QStringLiteral("/DB_COMP/ORVELANDB.LZH")));
    EXPECT_EQ(snapshot(kData), before);
}

TEST_F(HozonTest, ARestoreExtractsIntoAnEmptyWorkFolder)
{
    {
        MsgScript script;
        ASSERT_TRUE(save());
    }
    // What a killed restore left: a folder of another company's data.
    writeFile(host(QStringLiteral("DB_EXP3/Backup02/Bak02")), "earlier");
    writeFile(host(QStringLiteral("DB_EXP3/old.txt")), "earlier");
    changeData(native(kData));
    MsgScript script;
    THozon h = state(QStringLiteral("1"), QLatin1Char('C'), kData);
    ASSERT_TRUE(procFukugenShori(h));
    procWorkFoldersClear(h);
    EXPECT_FALSE(QFileInfo::exists(native(kData) + QStringLiteral("/Backup02")));
    EXPECT_FALSE(QFileInfo::exists(native(kData) + QStringLiteral("/old.txt")));
    // The archive's own folder has to arrive, so the work folder was emptied before unpacking and
    // not after it.
    EXPECT_TRUE(QFileInfo::exists(native(kData) + QStringLiteral("/Backup01")));
}

TEST_F(HozonTest, AnArchiveWithoutCompanyTablesGetsTheOneWarning)
{
    const QString src = drive.path() + QStringLiteral("/notdata");
    writeFile(src + QStringLiteral("/memo.txt"), "not a company");
    {
        // A readable database that merely has no company tables, so the failure comes from its
        // content and not from a missing or broken file.
        db::Database d(src);
        d.execSQL(QStringLiteral("CREATE TABLE other (x INTEGER)"));
    }
    db::closeFolder(src);
    QDir().mkpath(drive.path() + QStringLiteral("/DB_COMP"));
    // Packed directly, since the save expects a company folder and would not produce such an
    // archive.
    lha::createArchive(drive.path() + QStringLiteral("/DB_COMP/ORVELANDB.LZH"), src);
    const QString before = snapshot(kData);
    MsgScript script;
    THozon h = state(QStringLiteral("1"), QLatin1Char('C'), kData, kData);
    EXPECT_FALSE(procFukugenShori(h));
    procWorkFoldersClear(h);
    EXPECT_EQ(texts(script), QStringList{QStringLiteral("保存データが読み込めません。")});
    EXPECT_EQ(snapshot(kData), before);
}

// A failed copy says what stopped it, in words, and names the file or
// folder, as the operator can mend it: a file where the archive's folder
// should be (the system says ENOTDIR), a FIFO where the archive to restore
// should be (which must be refused, never waited on for good).
TEST_F(HozonTest, AFailedCopyNamesTheFileAndTheCause)
{
    const QString archives = drive.path() + QStringLiteral("/DB_COMP");
    // Written as a plain file under the name the save needs for its folder.
    writeFile(QStringLiteral("DB_COMP"), "in the way");
    {
        MsgScript script;
        EXPECT_FALSE(save());
        // Packing succeeds, because it works in the product folder, so the prompt comes first and
        // the error after it.
        EXPECT_EQ(texts(script),
                  (QStringList{kFixedPrompt, QStringLiteral("コピーに失敗しました。\nフォルダの代わりにファイルが置かれています。<%1>")
                                                 .arg(QDir::toNativeSeparators(archives))}));
    }
    // The blocking file has to go, as the FIFO is planted below the same name, now used as a
    // folder.
    QFile::remove(archives);

    const QString before = snapshot(kData);
    const QString archive = archives + QStringLiteral("/ORVELANDB.LZH");
    const wd::test::PlantedFifo fifo(archive);
    ASSERT_TRUE(fifo.isValid());
    {
        MsgScript script;
        THozon h = state(QStringLiteral("1"), QLatin1Char('C'), kData, kData);
        EXPECT_FALSE(procFukugenShori(h));
        procWorkFoldersClear(h);
        EXPECT_EQ(texts(script), QStringList{QStringLiteral("コピーに失敗しました。\n") + safefile::notRegularRefusal(archive)});
    }
    // Opening a FIFO for reading normally blocks until a writer appears, so the restore has to
    // look at the type of the file before it opens it.
    EXPECT_FALSE(fifo.waitedOn());
    EXPECT_EQ(snapshot(kData), before);
}

// Run on a small file system by the test of the same name that
// foundation/core/tests/on-small-disk starts; skipped when met elsewhere.
TEST_F(HozonTest, ASaveOntoAFullDiskSaysSoAndLeavesNothingThere)
{
    const QString small = qEnvironmentVariable("WD_SMALL_DISK");
    if (small.isEmpty())
        GTEST_SKIP() << "needs a small file system (foundation/core/tests/on-small-disk)";
    // More than the disk holds, and no smaller packed.
    QRandomGenerator bytes(92);
    QByteArray noise(512 * 1024, Qt::Uninitialized);
    for (qsizetype i = 0; i < noise.size(); ++i)
        noise[i] = char(bytes.generate());
    writeFile(native(kData) + QStringLiteral("/noise.bin"), noise);
    paths::setDriveDirectory(QLatin1Char('D'), small);
    MsgScript script;
    EXPECT_FALSE(save(QLatin1Char('D')));
    // TearDown takes back the mapping of A and no other, so D is unmapped here, ahead of the
    // checks.
    paths::setDriveDirectory(QLatin1Char('D'), QString());
    // Index 1, after the prompt at index 0. value() gives an empty text when there are fewer
    // boxes, so the check fails with a message instead of reading past the list.
    EXPECT_EQ(texts(script).value(1), QStringLiteral("コピーに失敗しました。\nディスクの空き容量が足りません。<%1>")
                                          .arg(QDir::toNativeSeparators(small + QStringLiteral("/DB_COMP/ORVELANDB.LZH"))));
    // Hidden entries are listed too, because a partial archive has a name starting with a dot,
    // such as ".ORVELANDB.LZH.new-…".
    EXPECT_EQ(QDir(small + QStringLiteral("/DB_COMP")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());
}

// Run on a read-only file system by the test of the same name that
// tests/on-read-only-disk starts; skipped when met elsewhere.
TEST_F(HozonTest, ASaveOntoAWriteProtectedDiskSaysSo)
{
    const QString disk = qEnvironmentVariable("WD_READONLY_DISK");
    if (disk.isEmpty())
        GTEST_SKIP() << "needs a read-only file system (tests/on-read-only-disk)";
    paths::setDriveDirectory(QLatin1Char('D'), disk);
    MsgScript script;
    EXPECT_FALSE(save(QLatin1Char('D')));
    paths::setDriveDirectory(QLatin1Char('D'), QString());
    // The message names the folder DB_COMP and not the archive, as creating the folder is the
    // first thing the disk refuses.
    EXPECT_EQ(texts(script).value(1), QStringLiteral("コピーに失敗しました。\n書き込みのできないディスクです。<%1>")
                                          .arg(QDir::toNativeSeparators(disk + QStringLiteral("/DB_COMP"))));
}

// The drive itself on a small file system (tests/on-small-drive): the work
// copy, or the archive, fills its disk before the archive reaches the disk
// the operator chose. Each says so, naming where and why.
class HozonOnSmallDrive : public HozonTest {
protected:
    HozonOnSmallDrive() : HozonTest(driveTemplate()) {}

    // Static, because its result is needed to construct the base class, before this object can be
    // used. Without the variable it falls back to the temporary folder, so the fixture can still
    // be built for a test that is then skipped. QTemporaryDir replaces the XXXXXX with letters of
    // its own.
    static QString driveTemplate()
    {
        const QString small = qEnvironmentVariable("WD_SMALL_DRIVE");
        return (small.isEmpty() ? QDir::tempPath() : small) + QStringLiteral("/drive-XXXXXX");
    }

    void SetUp() override
    {
        // The skip stands in SetUp, ahead of the base class, so no product folder is built and the
        // test body does not run.
        if (qEnvironmentVariable("WD_SMALL_DRIVE").isEmpty())
            GTEST_SKIP() << "needs a small file system (tests/on-small-drive)";
        HozonTest::SetUp();
    }

    // Incompressible bytes in the data folder: share of what the disk has free.
    void fillData(double share)
    {
        // Measured after SetUp has built the product folder, so the share refers to the space that
        // is really left.
        const qint64 free = QStorageInfo(drive.path()).bytesAvailable();
        QRandomGenerator bytes(7);
        QByteArray noise(qsizetype(double(free) * share), Qt::Uninitialized);
        for (qsizetype i = 0; i < noise.size(); ++i)
            noise[i] = char(bytes.generate());
        writeFile(native(kData) + QStringLiteral("/noise.bin"), noise);
    }
};

TEST_F(HozonOnSmallDrive, AWorkCopyThatFillsTheDiskSaysWhereAndWhy)
{
    // The data takes 60 percent of the free space and leaves 40, so the copy into DB_ComW, which
    // needs another 60, runs out of room.
    fillData(0.6);
    MsgScript script;
    EXPECT_FALSE(save());
    const QString shown = texts(script).value(0);
    // Just the beginning is compared, as the path goes on below DB_ComW with whatever was being
    // copied.
    EXPECT_TRUE(shown.startsWith(QStringLiteral("作業フォルダにコピー出来ません。\nディスクの空き容量が足りません。<")
                                 + QDir::toNativeSeparators(host(QStringLiteral("DB_ComW")))))
        << shown.toStdString();
}

TEST_F(HozonOnSmallDrive, AnArchiveThatFillsTheDiskSaysWhereAndWhy)
{
    // Data and work copy take 40 percent each and leave about 20. The copy therefore fits, but the
    // archive of bytes that do not compress, again about 40, does not.
    fillData(0.4);
    MsgScript script;
    EXPECT_FALSE(save());
    const QString shown = texts(script).value(0);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("圧縮ができません。\n"))) << shown.toStdString();
    // The path is the archive in the work folder DB_COMP of the product folder, not the one on the
    // chosen disk, which the save has not reached yet.
    EXPECT_TRUE(shown.contains(QStringLiteral("ディスクの空き容量が足りません。<")
                               + QDir::toNativeSeparators(host(QStringLiteral("DB_COMP/ORVELANDB.LZH")))))
        << shown.toStdString();
}

}  // namespace wd::archiver::test
