// The text-export settings: the destination check, which never creates or
// empties a file, and the dialog that stays open until the name is usable.
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/printing/mText.h"
#include "foundation/printing/TextExport.h"
#include "platform/core/paths.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace wd;

namespace {

// A file that cannot be opened reads as a marker text, so that a missing file and an empty one
// compare differently.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Replaces the file's whole content. A failed ASSERT returns from this helper only, so the calling
// test records the failure but runs on.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Each test gets a fresh temporary folder holding one known file, old.txt. The tests judge the
// check by two things: the bytes of that file, and the folder's listing, where a file made merely
// to try the name would appear.
class TextDestination : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        existing = dir.filePath(QStringLiteral("old.txt"));
        writeAll(existing, kOld);
    }
    // The folder's files, so that a check that leaves a file behind shows.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

    // The line ends are part of the comparison: the file is written and read as raw bytes, without
    // text conversion.
    static inline const QByteArray kOld = QByteArray("old\r\ncontent\r\n");
    QTemporaryDir dir;
    QString existing;
};

TEST_F(TextDestination, RefusedNames)
{
    struct Case {
        const char* what;
        QString name;
        QString message;
    };
    // Empty and blank names share one message. The rest fail for different reasons, a parent
    // folder that does not exist, a name that is itself a folder, and a trailing slash with no
    // file name after it, but get the same second message.
    const Case cases[] = {
        {"empty", QString(), QStringLiteral("ファイル名を入力して下さい。")},
        {"blank", QStringLiteral("   "), QStringLiteral("ファイル名を入力して下さい。")},
        {"missing folder", dir.filePath(QStringLiteral("no/such/a.txt")), QStringLiteral("ファイル名が正しくありません。")},
        {"a folder", dir.path(), QStringLiteral("ファイル名が正しくありません。")},
        {"ends in a slash", dir.path() + QStringLiteral("/sub/"), QStringLiteral("ファイル名が正しくありません。")},
    };
    for (const Case& c : cases) {
        MsgScript script;
        QString name = c.name;
        EXPECT_FALSE(funcTextFileNameCheck(name)) << c.what;
        // The check takes the name by reference and may rewrite it, as the drive and relative
        // names further down show. A refused name has to come back exactly as typed.
        EXPECT_EQ(name, c.name) << c.what;
        ASSERT_EQ(script.count(), 1) << c.what;
        EXPECT_EQ(script.shown().at(0).kind, MsgKind::Information);
        EXPECT_EQ(script.shown().at(0).text, c.message) << c.what;
    }
    EXPECT_EQ(files(), QStringList{QStringLiteral("old.txt")});
}

TEST_F(TextDestination, ANewFileIsNotCreatedByTheCheck)
{
    MsgScript script;
    QString name = dir.filePath(QStringLiteral("new.txt"));
    EXPECT_TRUE(funcTextFileNameCheck(name));
    // A full path that is already in the system's own form passes through unchanged.
    EXPECT_EQ(name, dir.filePath(QStringLiteral("new.txt")));
    EXPECT_EQ(script.count(), 0);
    EXPECT_FALSE(QFile::exists(name));
    EXPECT_EQ(files(), QStringList{QStringLiteral("old.txt")});
}

TEST_F(TextDestination, AnExistingFileIsReplacedOnlyWithConsent)
{
    {
        // The script answers the overwrite question with Cancel. The check must then return false,
        // which leaves a caller no consent to go on.
        MsgScript script{MsgScript::Cancel};
        QString name = existing;
        EXPECT_FALSE(funcTextFileNameCheck(name));
        ASSERT_EQ(script.count(), 1);
        EXPECT_EQ(script.shown().at(0).kind, MsgKind::Confirmation);
        EXPECT_EQ(script.shown().at(0).lines(),
                  (QStringList{QStringLiteral("指定したファイルは既に存在します。"), QStringLiteral("上書きしてもよろしいですか？")}));
    }
    EXPECT_EQ(readAll(existing), kOld);
    {
        // With Ok the same name is accepted, but consent alone must not touch the file; replacing
        // it is left to the export.
        MsgScript script{MsgScript::Ok};
        QString name = existing;
        EXPECT_TRUE(funcTextFileNameCheck(name));
    }
    EXPECT_EQ(readAll(existing), kOld) << "the check leaves the file as it was";
    EXPECT_EQ(files(), QStringList{QStringLiteral("old.txt")});
}

TEST_F(TextDestination, AnExportThatDoesNotCompleteLeavesTheFileUnchanged)
{
    // The Ok is for the overwrite question that the check asks about old.txt.
    MsgScript script{MsgScript::Ok};
    QString name = existing;
    ASSERT_TRUE(funcTextFileNameCheck(name));
    {
        // Abandoned half-way: written lines never reach the target.
        TTextFileWriter writer(name, u'\t');
        // The writer has to be open, or the unchanged file below would prove nothing. It is then
        // destroyed at the end of the block with a line written but the export not completed; the
        // listing afterwards also shows that no working file stays behind.
        ASSERT_TRUE(writer.IsOpen());
        TTextLines lines;
        lines.AddLine({QStringLiteral("新"), QStringLiteral("内容")});
        writer.WriteLines(lines);
    }
    EXPECT_EQ(readAll(existing), kOld);
    EXPECT_EQ(files(), QStringList{QStringLiteral("old.txt")});

    // Completed, it replaces the file whole.
    TTextLines lines;
    lines.AddLine({QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_TRUE(funcTextFileExport(lines, name, u','));
    // Two fields joined by the separator passed in, and one CR LF at the end of the line: five
    // bytes, with nothing left of the longer old content.
    EXPECT_EQ(readAll(existing), QByteArray("a,b\r\n"));
}

TEST_F(TextDestination, SystemAndRelativeNamesBecomeTheFileTheyStandFor)
{
    MsgScript script;
    // Drive X stands for the test's folder, so X:\new.txt must become new.txt inside it. The
    // comparison uses absolute paths because the rewritten name may be spelt differently and still
    // mean the same file.
    paths::setDriveDirectory(u'X', dir.path());
    QString name = QStringLiteral("X:\\new.txt");
    EXPECT_TRUE(funcTextFileNameCheck(name));
    EXPECT_EQ(QFileInfo(name).absoluteFilePath(), QFileInfo(dir.filePath(QStringLiteral("new.txt"))).absoluteFilePath());
    paths::setDriveDirectory(u'X', QString());

    // A relative name lies in the documents folder whatever its separator
    // and whatever the current folder is.
    const QByteArray savedHome = qgetenv("HOME"), savedConfig = qgetenv("XDG_CONFIG_HOME");
    // Both variables are redirected. On a desktop with XDG folders a user-dirs file under the
    // configuration folder can move the documents folder, so changing HOME alone could still lead
    // to the real user's documents.
    qputenv("HOME", dir.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Documents/sub")));
    const QString docs = dir.filePath(QStringLiteral("Documents"));
    // The backslash is an ordinary character in a Unix file name, so without conversion the first
    // form would name a single file called "sub\y.txt" instead of y.txt in sub.
    for (const QString& relative : {QStringLiteral("sub\\y.txt"), QStringLiteral("sub/y.txt")}) {
        name = relative;
        EXPECT_TRUE(funcTextFileNameCheck(name)) << relative.toStdString();
        EXPECT_EQ(name, docs + QStringLiteral("/sub/y.txt"));
    }
    qputenv("HOME", savedHome);
    // qgetenv gives a null array for a variable that was not set, so unset and set-but-empty are
    // restored differently.
    savedConfig.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", savedConfig);
}

// The program's own files: the product folder on any drive and every folder
// whose tables are open. A text written there would replace the company's
// tables or settings; the check refuses before anything is written.
TEST_F(TextDestination, TheProgramsOwnFoldersAreRefused)
{
    const QByteArray savedDrive = qgetenv("WAGEDESK_DRIVE");
    qputenv("WAGEDESK_DRIVE", dir.path().toLocal8Bit());
    // The drive root is the test's folder for this test, which places the product folder at
    // Holdra/Kelton below it.
    const QString product = dir.filePath(QStringLiteral("Holdra/Kelton"));
    const QString data = product + QStringLiteral("/DB/DAT001");
    ASSERT_TRUE(QDir().mkpath(data));
    QTemporaryDir server;  // a data folder outside the product folder, held open
    QString tablesFile;
    {
        // Both databases stay in scope for the whole loop. The server folder lies outside the
        // product folder, and what makes it forbidden here is that its tables are open.
        db::Database company(data);
        db::Database other(server.path());
        tablesFile = company.filePath();
        const QByteArray before = readAll(tablesFile);
        // The forms a name can take: the table file and the -wal file SQLite keeps beside it, a
        // settings file, drive-less backslash paths, one of them in other letter case, and a path
        // with "..", where DAT001/../DAT001/y.txt is simply y.txt in the data folder.
        const QString cases[] = {
            tablesFile,
            tablesFile + QStringLiteral("-wal"),
            product + QStringLiteral("/wagedesk.ini"),
            QStringLiteral("\\Holdra\\Kelton\\DB\\DAT001\\tables.sqlite3"),
            QStringLiteral("\\holdra\\KELTON\\new.txt"),
            other.filePath(),
            server.filePath(QStringLiteral("x.txt")),
            data + QStringLiteral("/../DAT001/y.txt"),
        };
        for (const QString& c : cases) {
            // Ok is scripted on purpose. Were the name treated as an ordinary existing file, the
            // overwrite question would be accepted and the check would return true, so a false
            // result can only come from the refusal.
            MsgScript script{MsgScript::Ok};
            QString name = c;
            EXPECT_FALSE(funcTextFileNameCheck(name)) << c.toStdString();
            ASSERT_EQ(script.count(), 1) << c.toStdString();
            EXPECT_EQ(script.shown().at(0).lines().value(0), QStringLiteral("プログラムのフォルダには出力できません。"));
            EXPECT_FALSE(script.shown().at(0).lines().value(1).isEmpty()) << "names the folder";
        }
        EXPECT_EQ(readAll(tablesFile), before);
    }
    // The folders are closed after the block has ended both Database objects. Opening the
    // company's folder again then shows that its table file still works as a database.
    db::closeFolder(data);
    db::closeFolder(server.path());
    db::Database reopened(data);
    EXPECT_TRUE(reopened.isOpen());
    db::closeFolder(data);
    savedDrive.isNull() ? qunsetenv("WAGEDESK_DRIVE") : qputenv("WAGEDESK_DRIVE", savedDrive);
}

// The company's data folder (on a server drive, outside every product
// folder), its backup slots and the save archives of every drive, reached
// whichever way: the check and the writer itself refuse each, naming the
// file, and nothing there changes. A path too long for the system is
// refused; a long one it takes is used whole.
TEST_F(TextDestination, TheCompanysDataBackupsAndSaveArchivesAreRefusedWhateverTheRoute)
{
    const QByteArray savedDrive = qgetenv("WAGEDESK_DRIVE");
    const QString drive = dir.filePath(QStringLiteral("drive"));
    qputenv("WAGEDESK_DRIVE", QFile::encodeName(drive));
    QTemporaryDir server;
    // S plays the server drive and A the floppy. Both lead to folders outside the one that
    // WAGEDESK_DRIVE names.
    paths::setDriveDirectory(u'S', server.path());
    paths::setDriveDirectory(u'A', dir.filePath(QStringLiteral("floppy")));
    const QString data = server.filePath(QStringLiteral("Payroll/Co1"));
    ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("/Backup01")));
    writeAll(data + QStringLiteral("/tables.sqlite3"), "company tables");
    writeAll(data + QStringLiteral("/Backup01/Bak01"), "slot");
    // The setting holds the data folder in drive form, while most names below are given in native
    // form. They match only if both are brought to the same real path: S:\Payroll\Co1 is
    // Payroll/Co1 under the server folder.
    setRecordText(SysDef.DataPas, QStringLiteral("S:\\Payroll\\Co1"));
    ASSERT_TRUE(QDir().mkpath(drive + QStringLiteral("/DB_COMP")));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("floppy"))));
    const QString archive = drive + QStringLiteral("/DB_COMP/ORVELANDB.LZH");
    writeAll(archive, "archive");
    writeAll(dir.filePath(QStringLiteral("floppy/ORVELANDB.LZH")), "floppy archive");
    // Two routes by symbolic link. "exports" is a link to the data folder itself; "dangling.txt"
    // points to a journal file there that does not exist yet, so writing through it would create
    // that file among the company's tables.
    ASSERT_TRUE(QFile::link(data, dir.filePath(QStringLiteral("exports"))));
    ASSERT_TRUE(QFile::link(data + QStringLiteral("/tables.sqlite3-journal"), dir.filePath(QStringLiteral("dangling.txt"))));
    // A snapshot of the protected places: the contents of four files, then the listings of the
    // data folder and the archive folder. The contents show a replaced file and the listings one
    // that was added.
    const auto before = [&] {
        QStringList out;
        for (const QString& f : {data + QStringLiteral("/tables.sqlite3"), data + QStringLiteral("/Backup01/Bak01"), archive,
                                 dir.filePath(QStringLiteral("floppy/ORVELANDB.LZH"))})
            out << QString::fromUtf8(readAll(f));
        out << QDir(data).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
            << QDir(drive + QStringLiteral("/DB_COMP")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        return out;
    };
    const QStringList start = before();

    const QString kData = QStringLiteral("会社のデータのフォルダには出力できません。");
    const QString kArchive = QStringLiteral("保存データのフォルダには出力できません。");
    const QString kLong = QStringLiteral("ファイル名が長すぎます。");
    struct Case {
        QString name;
        QString native;  // what the writer is given; empty: the name itself
        QString refusal;
    };
    // Drive names carry a native form for the writer. S:\DB_COMP is refused although no such
    // folder was made on S, and A:\dbdk3 although no such file exists. The last name has 304
    // characters, more than the 255 bytes common Unix file systems allow for one file name.
    const Case cases[] = {
        {data + QStringLiteral("/list.txt"), {}, kData},
        {data + QStringLiteral("/tables.sqlite3"), {}, kData},
        {data + QStringLiteral("/Backup01/Bak01"), {}, kData},
        {data + QStringLiteral("/Backup01/../new.txt"), {}, kData},
        {QStringLiteral("S:\\Payroll\\Co1\\Backup01\\x.txt"), data + QStringLiteral("/Backup01/x.txt"), kData},
        {dir.filePath(QStringLiteral("exports/new.txt")), {}, kData},
        {dir.filePath(QStringLiteral("dangling.txt")), {}, kData},
        {archive, {}, kArchive},
        {QStringLiteral("C:\\DB_COMP\\ORVELANDB.LZH"), archive, kArchive},
        {QStringLiteral("c:\\db_comp\\new.txt"), drive + QStringLiteral("/DB_COMP/new.txt"), kArchive},
        {QStringLiteral("S:\\DB_COMP\\a.txt"), server.filePath(QStringLiteral("DB_COMP/a.txt")), kArchive},
        {QStringLiteral("A:\\ORVELANDB.LZH"), dir.filePath(QStringLiteral("floppy/ORVELANDB.LZH")), kArchive},
        {QStringLiteral("A:\\dbdk3"), dir.filePath(QStringLiteral("floppy/dbdk3")), kArchive},
        {dir.filePath(QString(300, u'a') + QStringLiteral(".txt")), {}, kLong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        {
            // This script ends with its block, so that the writer's message below is counted by a
            // script of its own.
            MsgScript script{MsgScript::Ok};
            QString name = c.name;
            EXPECT_FALSE(funcTextFileNameCheck(name));
            ASSERT_EQ(script.count(), 1);
            EXPECT_EQ(script.shown().at(0).lines().value(0), c.refusal);
            // QFileInfo does not split at backslashes on Unix, so the part after the last one is
            // taken as well: "A:\dbdk3" gives "dbdk3".
            EXPECT_TRUE(script.shown().at(0).lines().value(1).endsWith(QFileInfo(c.name).fileName().section(u'\\', -1)))
                << "names the file: " << script.shown().at(0).text.toStdString();
        }
        // The export is called directly, without the check before it, so the writer has to refuse
        // the name by itself.
        MsgScript script{MsgScript::Ok};
        TTextLines lines;
        lines.AddLine({QStringLiteral("a")});
        EXPECT_FALSE(funcTextFileExport(lines, c.native.isEmpty() ? c.name : c.native, u','));
        ASSERT_EQ(script.count(), 1);
        // The refusal is looked for anywhere in the text, because the export may put its own words
        // around it.
        EXPECT_TRUE(script.shown().at(0).text.contains(c.refusal)) << script.shown().at(0).text.toStdString();
    }
    EXPECT_EQ(before(), start);

    // Elsewhere on the same drives, and a path of hundreds of characters.
    const QString deep = dir.filePath(QString(200, u'b') + QLatin1Char('/') + QString(200, u'c'));
    // Each folder name has 200 characters and fits the limit for one name; the whole path exceeds
    // 400 and must not be cut.
    ASSERT_TRUE(QDir().mkpath(deep));
    // On A just certain names are refused, so other.txt passes. The export then receives the name
    // as the check rewrote it, and the file is read back under that name.
    for (const QString& allowed : {QStringLiteral("A:\\other.txt"), deep + QStringLiteral("/list.txt")}) {
        MsgScript script{MsgScript::Ok};
        QString name = allowed;
        EXPECT_TRUE(funcTextFileNameCheck(name)) << allowed.toStdString();
        TTextLines lines;
        lines.AddLine({QStringLiteral("a")});
        EXPECT_TRUE(funcTextFileExport(lines, name, u','));
        EXPECT_EQ(readAll(name), QByteArray("a\r\n")) << name.toStdString();
    }

    // The setting and the drive folders are not members of the fixture, so they are reset by hand
    // before the temporary folders go.
    setRecordText(SysDef.DataPas, QString());
    paths::setDriveDirectory(u'S', QString());
    paths::setDriveDirectory(u'A', QString());
    savedDrive.isNull() ? qunsetenv("WAGEDESK_DRIVE") : qputenv("WAGEDESK_DRIVE", savedDrive);
}

TEST_F(TextDestination, ControlCharactersAreRefusedNotCut)
{
    // A NUL ends a C string, so the first name, passed on as one, would quietly mean a file called
    // "a". Tab, line feed and DEL are refused in the same way.
    for (const QString& c : {dir.filePath(QStringLiteral("a")) + QChar(u'\0') + QStringLiteral("b.txt"),
                             dir.filePath(QStringLiteral("a\tb.txt")), dir.filePath(QStringLiteral("a\nb.txt")),
                             dir.filePath(QStringLiteral("a")) + QChar(0x7f) + QStringLiteral(".txt")}) {
        MsgScript script;
        QString name = c;
        EXPECT_FALSE(funcTextFileNameCheck(name));
        ASSERT_EQ(script.count(), 1);
        EXPECT_EQ(script.shown().at(0).text, QStringLiteral("ファイル名が正しくありません。"));
    }
    EXPECT_EQ(files(), QStringList{QStringLiteral("old.txt")});
}

TEST_F(TextDestination, DialogStaysOpenUntilTheNameIsUsable)
{
    // No answer is scripted. The one message expected is the notice about the empty name; the
    // second name is new and raises no question.
    MsgScript script;
    TmdlText dialog;
    dialog.FormCreate();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("出力設定"));
    EXPECT_EQ(dialog.kcboxCut->count(), 3);
    EXPECT_EQ(dialog.kcboxCut->itemText(2), QStringLiteral("セミコロン"));
    EXPECT_TRUE(dialog.dcboxDriveComboBox1->isHidden());
    dialog.kcboxCut->setCurrentIndex(1);
    bool stayedOpen = false;
    // Both clicks run inside the loop of exec(). Visibility is read between them, because the
    // first click must be refused without closing the dialog, while the second closes it with
    // mrOk.
    QTimer::singleShot(0, &dialog, [&] {
        dialog.btnOk->click();  // empty name
        stayedOpen = dialog.isVisible();
        dialog.kedtFileName->setText(dir.filePath(QStringLiteral("out.txt")));
        dialog.btnOk->click();
    });
    EXPECT_EQ(dialog.exec(), mrOk);
    EXPECT_TRUE(stayedOpen);
    // The dialog object outlives exec(), so a caller can read the file name and the separator from
    // its controls afterwards.
    EXPECT_EQ(dialog.kedtFileName->text(), dir.filePath(QStringLiteral("out.txt")));
    EXPECT_EQ(dialog.kcboxCut->currentIndex(), 1);
    EXPECT_EQ(script.count(), 1);
}

}  // namespace
