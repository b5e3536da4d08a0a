#include "foundation/core/uFunction.h"

#include "foundation/core/MsgScript.h"
#include "foundation/core/Presenter.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "platform/core/cp932.h"
#include "platform/core/dynlib.h"
#include "platform/core/paths.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "schema/CompanySchema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace wd;

namespace {

const QString kLoadFailure = QStringLiteral("ＤＬＬがロードできません。(funcDllLoad[1])");

// A drive of its own, and a library folder holding only the libraries a
// case asks for (links to the real ones beside the test program).
class Binding : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(drive.isValid());
        qputenv("WAGEDESK_DRIVE", drive.path().toLocal8Bit());
        ASSERT_TRUE(QDir(drive.path()).mkpath(QStringLiteral("Holdra/Kelton/DB/DAT001")));
        // The message boxes of this program go through the real noticelib
        // from here on, whatever folder the libraries are then taken from.
        funcMsgDlg(QStringLiteral("start"), MsgKind::Information);
        shownBefore = script.count();
    }

    void TearDown() override
    {
        funcDllFree(1);
        qunsetenv("WAGEDESK_LIBDIR");
        db::closeFolder(paths::productFolder());
        db::closeFolder(drive.path() + QStringLiteral("/Holdra/Kelton/DB/DAT001"));
    }

    // Libraries are taken from folder from here on.
    static void offer(const QTemporaryDir& folder, std::initializer_list<const char*> names)
    {
        qunsetenv("WAGEDESK_LIBDIR");
        for (const char* name : names)
            ASSERT_TRUE(QFile::link(libraryFolder() + QLatin1Char('/') + QLatin1String(name),
                                    folder.path() + QLatin1Char('/') + QLatin1String(name)));
        qputenv("WAGEDESK_LIBDIR", folder.path().toLocal8Bit());
    }

    QStringList shownSinceStart() const
    {
        QStringList texts;
        const auto shown = script.shown();
        for (int i = shownBefore; i < shown.size(); ++i)
            texts << shown[i].text;
        return texts;
    }

    QTemporaryDir drive;
    MsgScript script;
    int shownBefore = 0;
};

TEST_F(Binding, MissingLibrariesAreReportedOnceEach)
{
    struct Case {
        const char* what;
        std::initializer_list<const char*> present;
        bool result;
        int messages;
        bool corelibBound;
    };
    const Case cases[] = {
        {"both present", {"corelib.so", "noticelib.so"}, true, 0, true},
        {"noticelib missing: corelib stays bound", {"corelib.so"}, false, 1, true},
        {"corelib missing", {"noticelib.so"}, false, 1, false},
        {"both missing", {}, false, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir libs;
        offer(libs, c.present);
        const int before = script.count();
        EXPECT_EQ(funcDllLoad(1), c.result);
        ASSERT_EQ(script.count() - before, c.messages) << script.shown().last().text.toStdString();
        for (int i = before; i < script.count(); ++i) {
            EXPECT_EQ(script.shown()[i].kind, MsgKind::Error);
            EXPECT_EQ(script.shown()[i].text, kLoadFailure);
        }
        EXPECT_EQ(isCorelibBound(), c.corelibBound);
        EXPECT_EQ(funcDllIsleap(2024), c.corelibBound);
        EXPECT_TRUE(funcDllFree(1));
        EXPECT_FALSE(isCorelibBound()) << "freed";
        EXPECT_FALSE(funcDllIsleap(2024)) << "no entry point after the free";
    }
}

TEST_F(Binding, OtherModesTouchNothing)
{
    QTemporaryDir empty;
    offer(empty, {});
    EXPECT_TRUE(funcDllLoad(0));
    EXPECT_TRUE(funcDllLoad(2));
    EXPECT_FALSE(isCorelibBound());
    EXPECT_TRUE(shownSinceStart().isEmpty());
    qunsetenv("WAGEDESK_LIBDIR");
    ASSERT_TRUE(funcDllLoad(1));
    EXPECT_TRUE(funcDllFree(0));
    EXPECT_TRUE(isCorelibBound()) << "mode 0 frees nothing";
}

TEST_F(Binding, CallsReachCorelibWithTheirRecordsAndTexts)
{
    ASSERT_TRUE(funcDllLoad(1));
    {
        DynLib corelib{QStringLiteral("corelib")};
        const auto create = corelib.function<bool (*)()>("funcDllSysdefCreate");
        ASSERT_TRUE(create && create());
    }

    TSystemDef written{};
    setRecordText(written.OPName, QStringLiteral("山田太郎"));
    written.Yobi15 = 100;
    ASSERT_TRUE(procFontKindSet(written, QStringLiteral("ＭＳ Ｐ明朝")));
    ASSERT_TRUE(funcDllSysdefWrite(written));
    TSystemDef read{};
    ASSERT_TRUE(funcDllSysdefRead(read));
    EXPECT_EQ(recordText(read.OPName), QStringLiteral("山田太郎"));
    EXPECT_EQ(read.Yobi15, 100);
    EXPECT_EQ(funcFontKindText(read), QStringLiteral("ＭＳ Ｐ明朝"));

    // A new company read behind the marker, then its counters.
    const QString folder = QStringLiteral("\\Holdra\\Kelton\\DB\\DAT001");
    {
        db::Database d(paths::resolve(folder));
        for (const char* t : {"mKaisya", "mSimeSikyu", "mReCount"})
            d.createTable(schema::tableDef(QString::fromLatin1(t)));
        db::Table k(d, QStringLiteral("mKaisya"));
        k.append();
        k[QStringLiteral("Version")].setAsInteger(10501);  // old: only the marker lets it be read
        k[QStringLiteral("KaisyaMei")].setAsString(QStringLiteral("新会社"));
        k.post();
    }
    static TKaisyaDef company{};
    setRecordText(company.DataPas, folder);
    ASSERT_TRUE(funcDllGlobalRead(company, QStringLiteral("データ初期化") + folder));
    EXPECT_EQ(recordText(company.KaisyaMei), QStringLiteral("新会社"));
    EXPECT_EQ(funcDllReCountFolder(), folder) << "the counters draw from the folder read last";
    int key = 0;
    ASSERT_TRUE(funcDllReCount(QStringLiteral("KOMOKU"), key));
    EXPECT_EQ(key, 1);
    ASSERT_TRUE(funcDllReCount(QStringLiteral("KOMOKU"), key));
    EXPECT_EQ(key, 2);
    EXPECT_TRUE(shownSinceStart().isEmpty()) << shownSinceStart().join(QLatin1Char('|')).toStdString();
}

TEST_F(Binding, ADrawInsideTheProgramsTransactionBelongsToIt)
{
    ASSERT_TRUE(funcDllLoad(1));
    const QString folder = QStringLiteral("\\Holdra\\Kelton\\DB\\DAT001");
    const QString native = paths::resolve(folder);
    {
        db::Database d(native);
        for (const char* t : {"mKaisya", "mSimeSikyu", "mReCount"})
            d.createTable(schema::tableDef(QString::fromLatin1(t)));
    }
    static TKaisyaDef company{};
    setRecordText(company.DataPas, folder);
    ASSERT_TRUE(funcDllGlobalRead(company, QStringLiteral("データ初期化") + folder));
    auto stored = [&] {
        db::Database d(native);
        db::Table t(d, QStringLiteral("mReCount"));
        t.first();
        return t.field(QStringLiteral("SYAIN")).asInteger();
    };

    db::Database d(native);
    {
        // corelib's own connection would wait for this transaction and fail.
        db::Transaction tx(d);
        int key = 0;
        ASSERT_TRUE(funcDllReCount(QStringLiteral("SYAIN"), key));
        EXPECT_EQ(key, 1);
        ASSERT_TRUE(funcDllReCount(QStringLiteral("SYAIN"), key));
        EXPECT_EQ(key, 2);
        EXPECT_EQ(stored(), 2) << "seen inside the transaction";
        int unchanged = 8;
        EXPECT_FALSE(funcDllReCount(QStringLiteral("syain"), unchanged));
        EXPECT_EQ(unchanged, 8);
    }
    EXPECT_EQ(stored(), 0) << "rolled back with the transaction";
    int key = 0;
    ASSERT_TRUE(funcDllReCount(QStringLiteral("SYAIN"), key));
    EXPECT_EQ(key, 1);
    EXPECT_EQ(stored(), 1);
    ASSERT_EQ(shownSinceStart().size(), 1);
    EXPECT_TRUE(shownSinceStart()[0].startsWith(QStringLiteral("指定の項目が見つからない。")));
}

TEST_F(Binding, WithoutCorelibEveryCallFails)
{
    TSystemDef s{};
    TKaisyaDef k{};
    int key = 5;
    EXPECT_FALSE(funcDllSysdefRead(s));
    EXPECT_FALSE(funcDllSysdefWrite(s));
    EXPECT_FALSE(funcDllGlobalRead(k, QStringLiteral("\\Holdra\\Kelton\\DB\\DAT001")));
    EXPECT_FALSE(funcDllReCount(QStringLiteral("SYAIN"), key));
    EXPECT_EQ(key, 5);
    EXPECT_EQ(funcDllReCountFolder(), QString());
    EXPECT_FALSE(funcDllIsleap(2024));
    EXPECT_FALSE(procFontKindSet(s, QStringLiteral("x")));
    EXPECT_EQ(funcFontKindText(s), QString());
}

// ---------------------------------------------------------------------------
// Help

class Help : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("WAGEDESK_DRIVE", drive.path().toLocal8Bit());
        const QString book = drive.path() + QStringLiteral("/Holdra/Kelton/Quilloc/html");
        ASSERT_TRUE(QDir().mkpath(book));
        QFile page(book + QStringLiteral("/topic6-3.htm"));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write("<html><body><h1>Topic 6-3</h1></body></html>");
        QFile outside(drive.path() + QStringLiteral("/Holdra/Kelton/secret.htm"));
        ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
        outside.write("<html></html>");
    }

    void TearDown() override { funcHtmlHelp(QString(), HH_CLOSE_ALL); }

    QTemporaryDir drive;
    MsgScript script;
};

TEST_F(Help, TopicsAreFoundInTheirBookOnly)
{
    struct Case {
        const char* file;
        const char* topic;
        bool found;
    };
    const Case cases[] = {
        {"Quilloc.chm", "html\\topic6-3.htm", true},
        {"quilloc.CHM", "HTML\\TOPIC6-3.HTM", true},  // names match without regard to case
        {"Quilloc.chm", "html/topic6-3.htm", true},
        {"Quilloc.chm", "html\\topic9-9.htm", false},
        {"Quilloc.chm", "..\\secret.htm", false},
        {"Quilloc.chm", "html\\..\\..\\secret.htm", false},
        {"Quilloc.chm", "\\Holdra\\Kelton\\secret.htm", false},
        {"Quilloc.chm", "", false},
        {"Other.chm", "html\\topic6-3.htm", false},
        {"", "html\\topic6-3.htm", false},
    };
    for (const Case& c : cases) {
        const QString path = funcHelpTopicPath(QString::fromLatin1(c.file), QString::fromLatin1(c.topic));
        EXPECT_EQ(!path.isEmpty(), c.found) << c.file << " " << c.topic;
        if (c.found)
            EXPECT_TRUE(path.endsWith(QStringLiteral("/Quilloc/html/topic6-3.htm"))) << path.toStdString();
    }
}

TEST_F(Help, F1ShowsTheTopicThroughThePresenter)
{
    static QStringList shown;
    static int closed = 0;
    const TPresenter saved = presenter();
    HelpFileName = QStringLiteral("Quilloc.chm");
    EXPECT_FALSE(funcHtmlHelp(HelpFileName, HH_DISPLAY_TOPIC, QStringLiteral("html\\topic6-3.htm")))
        << "nothing shows a page without a presenter";
    presenter().helpShow = [](const QString& page) {
        shown << page;
        return true;
    };
    presenter().helpClose = [] { ++closed; };
    EXPECT_TRUE(funcHtmlHelp(HelpFileName, HH_INITIALIZE));
    procHelpTopic(QStringLiteral("html\\topic6-3.htm"));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].endsWith(QStringLiteral("/Quilloc/html/topic6-3.htm"))) << shown[0].toStdString();
    EXPECT_EQ(script.count(), 0);

    procHelpTopic(QStringLiteral("html\\nothere.htm"));
    EXPECT_EQ(shown.size(), 1);
    EXPECT_EQ(script.count(), 1) << "a missing page is reported";

    EXPECT_TRUE(funcHtmlHelp(HelpFileName, HH_CLOSE_ALL));
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(funcHtmlHelp(HelpFileName, HH_UNINITIALIZE));
    EXPECT_FALSE(funcHtmlHelp(HelpFileName, 5)) << "an unknown command";
    HelpFileName.clear();
    presenter() = saved;
}

TEST_F(Help, AMissingTopicGivesAMessageAndNothingElse)
{
    static int shown = 0;
    const TPresenter saved = presenter();
    presenter().helpShow = [](const QString&) { return ++shown > 0; };
    EXPECT_FALSE(funcHtmlHelp(QStringLiteral("Quilloc.chm"), HH_DISPLAY_TOPIC, QStringLiteral("html\\none.htm")));
    presenter() = saved;
    EXPECT_EQ(shown, 0);
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown()[0].lines().at(0), QStringLiteral("ヘルプファイルが見つかりません。"));
}

// ---------------------------------------------------------------------------
// Version.ini

TEST(ProgramVersion, TheDataVersionOfVersionIni)
{
    struct Case {
        const char* what;
        const char* content;  // nullptr: no file
        int dataVersion;
        const char* major;
    };
    const Case cases[] = {
        {"the installed file", "[VERSION]\r\nMAJOR=7\r\nMINOR=0\r\nREVISION=5\r\n", 700005, "7"},
        {"padded digits", "[VERSION]\nMAJOR=7\nMINOR=00\nREVISION=005\n", 700005, "7"},
        {"minor and revision", "[VERSION]\nMAJOR=7\nMINOR=1\nREVISION=12\n", 701012, "7"},
        {"any case and blanks", "[version]\n major = 6 \nminor=2\nRevision=30\n", 602030, "6"},
        {"other sections are not read", "[OTHER]\nMAJOR=9\n[VERSION]\nMAJOR=7\nMINOR=0\nREVISION=5\n[X]\nMAJOR=1\n",
         700005, "7"},
        {"a missing key", "[VERSION]\nMAJOR=7\nMINOR=0\n", 0, "7"},
        {"not a number", "[VERSION]\nMAJOR=7\nMINOR=x\nREVISION=5\n", 0, "7"},
        {"a negative number", "[VERSION]\nMAJOR=7\nMINOR=-1\nREVISION=5\n", 0, "7"},
        {"no section", "MAJOR=7\nMINOR=0\nREVISION=5\n", 0, ""},
        {"no file", nullptr, 0, ""},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const QString path = dir.path() + QStringLiteral("/Version.ini");
        QFile::remove(path);
        if (c.content) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
        const TProgramVersion v = funcProgramVersionFile(path);
        EXPECT_EQ(v.dataVersion, c.dataVersion) << c.what;
        EXPECT_EQ(v.major, QString::fromLatin1(c.major)) << c.what;
    }
}

TEST(ProgramVersion, IsReadFromTheProductFolder)
{
    QTemporaryDir drive;
    qputenv("WAGEDESK_DRIVE", drive.path().toLocal8Bit());
    ASSERT_TRUE(QDir(drive.path()).mkpath(QStringLiteral("Holdra/Kelton/InitDat")));
    EXPECT_EQ(funcProgramVersion().dataVersion, 0);
    // The installation's own file, as the set-up lays it.
    const QString installed = QCoreApplication::applicationDirPath() + QStringLiteral("/install/InitDat/Version.ini");
    ASSERT_TRUE(QFile::copy(installed, drive.path() + QStringLiteral("/Holdra/Kelton/InitDat/Version.ini")));
    const TProgramVersion v = funcProgramVersion();
    EXPECT_EQ(v.dataVersion, 700005);
    EXPECT_EQ(v.major + v.minor + v.revision, QStringLiteral("705"));
}

}  // namespace

namespace wd {
namespace {

// The record counter table with one counter set.
void layCounter(db::Database& d, const QString& field, int value)
{
    d.createTable(schema::tableDef(QStringLiteral("mReCount")));
    db::Table t(d, QStringLiteral("mReCount"));
    t.append();
    t.field(field).setAsInteger(value);
    t.post();
}

TEST(RecordCounters, ABlockHandsOutTheNumbersOfSingleDraws)
{
    QTemporaryDir dir;
    {
        db::Database d(dir.path());
        layCounter(d, QStringLiteral("BMEISAI"), 10);
        std::int32_t first = 0, single = 0;
        ASSERT_TRUE(funcReCountDrawBlock(d, QStringLiteral("BMEISAI"), 3, first));
        EXPECT_EQ(first, 11);
        ASSERT_TRUE(funcReCountDraw(d, QStringLiteral("BMEISAI"), single));
        EXPECT_EQ(single, 14);
        // Nothing is drawn for no rows.
        ASSERT_TRUE(funcReCountDrawBlock(d, QStringLiteral("BMEISAI"), 0, first));
        EXPECT_EQ(first, 11);
        ASSERT_TRUE(funcReCountDraw(d, QStringLiteral("BMEISAI"), single));
        EXPECT_EQ(single, 15);
    }
    db::closeFolder(dir.path());
}

// A run's kept cursor hands out what fresh draws would, and sees the
// counter row changed by anyone else between its draws.
TEST(RecordCounters, AKeptCursorDrawsAsFreshDrawsDo)
{
    QTemporaryDir dir;
    {
        db::Database d(dir.path());
        layCounter(d, QStringLiteral("SYAHO"), 5);
        db::Table kept(d, QStringLiteral("mReCount"));
        std::int32_t n = 0;
        // Outside a transaction: each draw its own, as without the cursor.
        ASSERT_TRUE(funcReCountDrawBlock(d, kept, QStringLiteral("SYAHO"), 1, n));
        EXPECT_EQ(n, 6);
        db::Transaction tr(d);
        ASSERT_TRUE(funcReCountDrawBlock(d, kept, QStringLiteral("SYAHO"), 2, n));
        EXPECT_EQ(n, 7);
        ASSERT_TRUE(funcReCountDrawBlock(d, kept, QStringLiteral("SYAHO"), 1, n));
        EXPECT_EQ(n, 9);
        ASSERT_TRUE(funcReCountDraw(d, QStringLiteral("SYAHO"), n));
        EXPECT_EQ(n, 10);
        ASSERT_TRUE(funcReCountDrawBlock(d, kept, QStringLiteral("SYAHO"), 1, n));
        EXPECT_EQ(n, 11);
        d.execSQL(QStringLiteral("UPDATE mReCount SET SYAHO = 20"));
        ASSERT_TRUE(funcReCountDrawBlock(d, kept, QStringLiteral("SYAHO"), 1, n));
        EXPECT_EQ(n, 21);
        tr.commit();
        db::Table t(d, QStringLiteral("mReCount"));
        t.first();
        EXPECT_EQ(t.field(QStringLiteral("SYAHO")).asInteger(), 21);
    }
    db::closeFolder(dir.path());
}

// A cursor kept on another folder's counters is not drawn from: the draw
// is the database's own.
TEST(RecordCounters, ACursorOfAnotherFolderLeavesItsCounterAlone)
{
    QTemporaryDir dir, other;
    {
        db::Database d(dir.path());
        db::Database elsewhere(other.path());
        layCounter(d, QStringLiteral("SYAHO"), 5);
        layCounter(elsewhere, QStringLiteral("SYAHO"), 100);
        db::Table kept(elsewhere, QStringLiteral("mReCount"));
        db::Transaction tr(d);
        std::int32_t n = 0;
        ASSERT_TRUE(funcReCountDrawBlock(d, kept, QStringLiteral("SYAHO"), 2, n));
        EXPECT_EQ(n, 6);
        tr.commit();
        kept.first();
        EXPECT_EQ(kept.field(QStringLiteral("SYAHO")).asInteger(), 100);
    }
    db::closeFolder(dir.path());
    db::closeFolder(other.path());
}

}  // namespace
}  // namespace wd
