/*
 * Tests how the settings record TSystemDef travels to and from the single row of mSysdef in the
 * product folder. Tests write with sysdefWrite, read with sysdefRead, or change the table directly
 * through a database connection to create states the library would not write itself. Failures must
 * return false and show a message that names the function. The font is held in the record as a
 * handle, which fontKindHandle makes from a text and fontKindText turns back. The last test needs
 * lock waits to be watched from before the first connection, which is why that is set up while the
 * program's globals are initialised.
 */
#include "corelib/tests/CorelibFixture.h"

#include "platform/core/cp932.h"
#include "platform/testsupport/core/LockWait.h"

#include <sqlite3.h>

#include <future>
#include <thread>

using namespace wd;
using namespace wd::corelib::test;

namespace {

// Before the first connection of the process, so that all are watched.
const bool lockWaitsWatched = wd::test::watchLockWaits();

class SettingsRecord : public CorelibTest {
protected:
    // A record with a different value in every field, texts as long as
    // their fields allow.
    TSystemDef filled()
    {
        // Zeroed first, so that bytes no line below sets are the same in each record made here;
        // one test compares whole records byte by byte.
        TSystemDef s{};
        setRecordText(s.UserNam, QStringLiteral("株式会社テスト給与計算センター東京本社"));
        setRecordText(s.UBIN, QStringLiteral("100-0001"));
        setRecordText(s.ADD1, QStringLiteral("東京都千代田区千代田１－１"));
        setRecordText(s.ADD2, QStringLiteral("ビル５階"));
        setRecordText(s.TEL, QStringLiteral("03-1234-5678"));
        setRecordText(s.OPCode, QStringLiteral("5903"));
        setRecordText(s.OPName, QStringLiteral("システム管理者"));
        // Later tests rely on this 4 and on the operator code 5903 to tell an untouched row from a
        // changed one.
        s.Level = 4;
        setRecordText(s.PCName, QStringLiteral("PAYROLL-PC01"));
        s.IP1 = 192;
        s.IP2 = 168;
        s.IP3 = 10;
        s.IP4 = 254;
        s.ServerDrv = 'Z';
        setRecordText(s.ServerNam, QStringLiteral("FILESERVER"));
        s.Ibase = 1;
        setRecordText(s.DataPas, QStringLiteral("\\Holdra\\Kelton\\DB\\DAT001"));
        s.PrnScale = 100;
        s.XHosei = -15;
        s.YHosei = 25;
        s.FontSize = 9;
        // The face goes in as CP932 bytes and the record keeps only the handle.
        s.FontKind = corelib.fontKindHandle(cp932::encode(QStringLiteral("ＭＳ ゴシック")).constData());
        s.MenuCol = 1;
        s.GResizeFG = 1;
        // Palette and spare integers are numbered from 1. Each gets its own value, so two swapped
        // columns would show: entry 2 is 0x020202, and spare integer 20 is 1020.
        for (int i = 1; i <= 16; ++i)
            setSysPalette(s, i, 0x010101 * i);
        for (int i = 1; i <= 20; ++i)
            setSysYobi(s, i, 1000 + i);
        return s;
    }

    // Runs one statement on a connection of its own that ends with the call, before the library is
    // used again.
    void execOnProduct(const QString& sql)
    {
        db::Database d(paths::productFolder());
        d.execSQL(sql);
    }
};

TEST_F(SettingsRecord, AnEmptyTableReadsAsEmptyTextsAndZeros)
{
    TSystemDef s;
    // Fills the record with a pattern, so that a field the read forgets shows up as 0x5A instead
    // of passing for an empty one.
    std::memset(&s, 0x5A, sizeof s);
    // A real handle with a text behind it, so that the read has something to reset to 0.
    s.FontKind = corelib.fontKindHandle("Old face");
    ASSERT_TRUE(corelib.sysdefRead(&s));
    for (QString text : {recordText(s.UserNam), recordText(s.UBIN), recordText(s.ADD1), recordText(s.ADD2),
                         recordText(s.TEL), recordText(s.OPCode), recordText(s.OPName), recordText(s.PCName),
                         recordText(s.ServerNam), recordText(s.DataPas)})
        EXPECT_EQ(text, QString());
    EXPECT_EQ(s.DataPas[32], '\0') << "the whole text field is cleared";
    EXPECT_EQ(s.Level, 0);
    EXPECT_EQ(s.IP4, 0);
    EXPECT_EQ(s.ServerDrv, '\0');
    EXPECT_EQ(s.FontKind, 0u);
    EXPECT_STREQ(corelib.fontKindText(s.FontKind), "");
    for (int i = 1; i <= 16; ++i)
        EXPECT_EQ(sysPalette(s, i), 0) << i;
    for (int i = 1; i <= 20; ++i)
        EXPECT_EQ(sysYobi(s, i), 0) << i;
    EXPECT_EQ(s.Reserved[0], 0x5A) << "the reserved bytes are never touched";
    EXPECT_EQ(script.count(), 0);
}

TEST_F(SettingsRecord, WhatIsWrittenReadsBackFieldForField)
{
    TSystemDef written = filled();
    ASSERT_TRUE(corelib.sysdefWrite(&written));
    TSystemDef read{};
    ASSERT_TRUE(corelib.sysdefRead(&read));
    // Compares the reserved bytes too. The read leaves those alone, so this holds only because
    // both records started zeroed. The font handles agree because equal texts share one handle.
    EXPECT_EQ(std::memcmp(&read, &written, sizeof read), 0) << "the records differ";
    EXPECT_EQ(QString::fromUtf8(QByteArray(corelib.fontKindText(read.FontKind))),
              QString::fromUtf8(QByteArray(corelib.fontKindText(written.FontKind))));

    // One row, whatever the number of writes.
    written.Level = 2;
    // The second write must update the row; adding one would raise the count to 2.
    ASSERT_TRUE(corelib.sysdefWrite(&written));
    db::Database d(paths::productFolder());
    db::Table t(d, QStringLiteral("mSysdef"));
    EXPECT_EQ(t.recordCount(), 1);
    t.first();
    EXPECT_EQ(t[QStringLiteral("Level")].asInteger(), 2);
    EXPECT_EQ(t[QStringLiteral("UserNam")].asString(), QStringLiteral("株式会社テスト給与計算センター東京本社"));
    EXPECT_EQ(t[QStringLiteral("FontKind")].asString(), QStringLiteral("ＭＳ ゴシック"));
    EXPECT_EQ(t[QStringLiteral("ServerDrv")].asString(), QStringLiteral("Z"));
    EXPECT_EQ(t[QStringLiteral("YOBI20")].asInteger(), 1020) << "spare integers in YOBI1-YOBI20";
}

TEST_F(SettingsRecord, WritingIntoAnEmptyTableAddsTheRow)
{
    // With no row to update, the write has to append one.
    execOnProduct(QStringLiteral("DELETE FROM mSysdef"));
    TSystemDef s = filled();
    ASSERT_TRUE(corelib.sysdefWrite(&s));
    db::Database d(paths::productFolder());
    db::Table t(d, QStringLiteral("mSysdef"));
    EXPECT_EQ(t.recordCount(), 1);
}

TEST_F(SettingsRecord, AMissingTableIsReportedAndFails)
{
    {
        db::Database d(paths::productFolder());
        d.deleteTable(QStringLiteral("mSysdef"));
    }
    TSystemDef s = filled();
    EXPECT_FALSE(corelib.sysdefRead(&s));
    EXPECT_FALSE(corelib.sysdefWrite(&s));
    // One message for each call, in the order of the calls, since read and write each report under
    // their own name.
    ASSERT_EQ(script.count(), 2);
    EXPECT_EQ(script.shown()[0].kind, 1);
    EXPECT_EQ(script.shown()[0].lines().at(0), QStringLiteral("corelib.dll(funcSysdefRead)"));
    EXPECT_EQ(script.shown()[1].lines().at(0), QStringLiteral("corelib.dll(funcSysdefWrite)"));
}

TEST_F(SettingsRecord, AMissingProductFolderFails)
{
    QDir(product()).removeRecursively();
    TSystemDef s{};
    EXPECT_FALSE(corelib.sysdefRead(&s));
    EXPECT_EQ(script.count(), 1);
}

TEST_F(SettingsRecord, AFailedPostGivesFalseAndLeavesTheRowAsItWas)
{
    TSystemDef before = filled();
    ASSERT_TRUE(corelib.sysdefWrite(&before));
    // Refuses each UPDATE of the table while reads still work, so the row can be read back
    // afterwards to show that neither changed field got through.
    execOnProduct(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON mSysdef BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    TSystemDef changed = before;
    changed.Level = 1;
    setRecordText(changed.OPCode, QStringLiteral("0001"));
    EXPECT_FALSE(corelib.sysdefWrite(&changed));
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown()[0].lines().at(0), QStringLiteral("corelib.dll(funcSysdefWrite)"));
    TSystemDef read{};
    ASSERT_TRUE(corelib.sysdefRead(&read));
    EXPECT_EQ(read.Level, 4);
    EXPECT_EQ(recordText(read.OPCode), QStringLiteral("5903"));
}

TEST_F(SettingsRecord, ServerDriveIsTheFirstCharacterOrZero)
{
    struct Case {
        // Text put straight into the column, which can be longer than the single character the
        // record holds.
        const char* column;  // nullptr: NULL
        char drive;
    };
    const Case cases[] = {{"Z", 'Z'}, {"XYZ", 'X'}, {nullptr, '\0'}};
    for (const Case& c : cases) {
        {
            // The scope closes this connection before the library reads the row.
            db::Database d(paths::productFolder());
            db::Table t(d, QStringLiteral("mSysdef"));
            t.first();
            t.edit();
            if (c.column)
                t[QStringLiteral("ServerDrv")].setAsString(QString::fromLatin1(c.column));
            else
                t[QStringLiteral("ServerDrv")].clear();
            t.post();
        }
        TSystemDef s{};
        ASSERT_TRUE(corelib.sysdefRead(&s));
        EXPECT_EQ(s.ServerDrv, c.drive) << (c.column ? c.column : "NULL");
        // 0 goes back as an empty text and reads as 0 again.
        ASSERT_TRUE(corelib.sysdefWrite(&s));
        // Writing back stores only what the record kept: XYZ was read as X and reads as X again.
        TSystemDef again{};
        ASSERT_TRUE(corelib.sysdefRead(&again));
        EXPECT_EQ(again.ServerDrv, c.drive);
    }
}

TEST_F(SettingsRecord, TextsLongerThanTheirFieldsAreCutAndStayTerminated)
{
    // A table laid with wider columns than the record holds.
    {
        db::Database d(paths::productFolder());
        db::TableDef def = corelib::sysdefTableDef();
        for (db::FieldDef& f : def.fields)
            if (f.type == db::FieldType::String)
                f.size = 100;
        // The new table starts empty, so the row is appended here instead of edited.
        d.createTable(def, true);
        db::Table t(d, QStringLiteral("mSysdef"));
        t.append();
        t[QStringLiteral("OPCode")].setAsString(QStringLiteral("123456789"));
        t[QStringLiteral("OPName")].setAsString(QStringLiteral("あいうえおかきくけこ"));  // 20 bytes into 16
        t[QStringLiteral("DataPas")].setAsString(QStringLiteral("\\Holdra\\Kelton\\DB\\DAT001\\and-more-and-more"));
        t.post();
    }
    TSystemDef s;
    std::memset(&s, 0x5A, sizeof s);
    ASSERT_TRUE(corelib.sysdefRead(&s));
    // The code field holds four characters and a terminator, so 123456789 is cut to 1234.
    EXPECT_EQ(recordText(s.OPCode), QStringLiteral("1234"));
    // Each kana takes two bytes in CP932, so 16 bytes hold eight of the ten characters and the cut
    // falls between two of them.
    EXPECT_EQ(recordText(s.OPName), QStringLiteral("あいうえおかきく"));
    // The path keeps its first 32 bytes: 24 up to the end of DAT001 and 8 more for the backslash
    // and and-mor.
    EXPECT_EQ(recordText(s.DataPas), QStringLiteral("\\Holdra\\Kelton\\DB\\DAT001\\and-mor"));
    // The three terminators are checked by position because the record was filled with 0x5A, so a
    // zero here must have been written by the read.
    EXPECT_EQ(s.OPCode[4], '\0');
    EXPECT_EQ(s.OPName[16], '\0');
    EXPECT_EQ(s.DataPas[32], '\0');
}

TEST_F(SettingsRecord, FontKindFollowsTheLastReadAndCopiesStayValid)
{
    // Changes the face in the table directly, through a connection that ends with each call; it
    // needs the row to exist.
    auto setFace = [&](const QString& face) {
        db::Database d(paths::productFolder());
        db::Table t(d, QStringLiteral("mSysdef"));
        t.first();
        t.edit();
        t[QStringLiteral("FontKind")].setAsString(face);
        t.post();
    };
    TSystemDef s{};
    setFace(QStringLiteral("ＭＳ 明朝"));
    ASSERT_TRUE(corelib.sysdefRead(&s));
    // Copies the handle, not the text. The old handle must keep its text when the next read brings
    // another face.
    const TSystemDef copy = s;
    setFace(QStringLiteral("ＭＳ ゴシック"));
    ASSERT_TRUE(corelib.sysdefRead(&s));
    EXPECT_EQ(cp932::decode(corelib.fontKindText(s.FontKind)), QStringLiteral("ＭＳ ゴシック"));
    EXPECT_EQ(cp932::decode(corelib.fontKindText(copy.FontKind)), QStringLiteral("ＭＳ 明朝"))
        << "a copy made before the second read still names its face";
    EXPECT_EQ(corelib.fontKindHandle(cp932::encode(QStringLiteral("ＭＳ ゴシック")).constData()), s.FontKind)
        << "one handle per text";
    EXPECT_STREQ(corelib.fontKindText(987654), "") << "an unknown handle is the empty face";
}

TEST_F(SettingsRecord, SpareIntegersAddressTheSameColumnsInAnyCase)
{
    // A table whose columns are spelled in capitals, as an older
    // installation may have laid it.
    {
        db::Database d(paths::productFolder());
        db::TableDef def = corelib::sysdefTableDef();
        // Only the spelling of the spare columns changes, so the library has to find Yobi15 under
        // YOBI15 when it reads and YOBI16 when it writes.
        for (db::FieldDef& f : def.fields)
            if (f.name.startsWith(QLatin1String("Yobi")))
                f.name = f.name.toUpper();
        d.createTable(def, true);
        db::Table t(d, QStringLiteral("mSysdef"));
        t.append();
        t[QStringLiteral("YOBI15")].setAsInteger(120);
        t.post();
    }
    TSystemDef s{};
    ASSERT_TRUE(corelib.sysdefRead(&s));
    EXPECT_EQ(s.Yobi15, 120);
    s.Yobi16 = 1;
    ASSERT_TRUE(corelib.sysdefWrite(&s));
    db::Database d(paths::productFolder());
    db::Table t(d, QStringLiteral("mSysdef"));
    t.first();
    EXPECT_EQ(t[QStringLiteral("yobi16")].asInteger(), 1);
    // A write that missed the capitals and added a column of its own would raise this count.
    EXPECT_EQ(t.fieldCount(), int(corelib::sysdefTableDef().fields.size())) << "no column was added";
}

TEST_F(SettingsRecord, CreatingLeavesAnExistingTableAlone)
{
    TSystemDef s = filled();
    ASSERT_TRUE(corelib.sysdefWrite(&s));
    // Must succeed on a table that already exists and keep its row; laying it anew would lose the
    // Level read below.
    ASSERT_TRUE(corelib.sysdefCreate());
    TSystemDef read{};
    ASSERT_TRUE(corelib.sysdefRead(&read));
    EXPECT_EQ(read.Level, 4);
    db::Database d(paths::productFolder());
    db::Table t(d, QStringLiteral("mSysdef"));
    EXPECT_EQ(t.recordCount(), 1);
}

TEST_F(SettingsRecord, AWriteWaitsForAnotherWritersMomentaryLock)
{
    // Without the watch the wait could not be noticed, and the test would prove nothing.
    ASSERT_TRUE(lockWaitsWatched);
    TSystemDef s = filled();
    ASSERT_TRUE(corelib.sysdefWrite(&s));
    TSystemDef read{};
    ASSERT_TRUE(corelib.sysdefRead(&read));  // as the start-up does, before the neighbour writes

    // Another program's writer: a connection of its own that holds the
    // write lock for a moment.
    const QByteArray file = QFile::encodeName(paths::productFolder() + QLatin1Char('/') +
                                              QLatin1String(db::kTablesFileName));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.constData(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, and the open transaction keeps it until
    // the COMMIT in the thread below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; UPDATE mSysdef SET Yobi7 = 7", nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The neighbour commits once our writer has found the lock and begun
    // to wait for it.
    std::promise<void> waiting;
    // Commits only after the signal, so the lock is certain to be held when the library starts to
    // write. The main thread leaves this connection alone until after the join.
    std::thread neighbour([other, begun = waiting.get_future()] {
        begun.wait();
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    bool written = false;
    bool waited = false;
    {
        // Signals the neighbour from inside the library's wait, so no sleep or timing guess is
        // needed to make the two writers meet.
        wd::test::LockWaitWatch watch([&] { waiting.set_value(); });
        s.Level = 2;
        written = corelib.sysdefWrite(&s);
        waited = watch.seen();
    }
    // If no wait took place the callback never ran, and the neighbour would block the join for
    // good. The condition matters as well: setting a promise a second time throws.
    if (!waited)
        waiting.set_value();
    // Joined before any result is checked, because leaving the test with the thread still joinable
    // would end the program, and the connection may be closed only once the thread is done with
    // it.
    neighbour.join();
    sqlite3_close(other);
    EXPECT_TRUE(waited) << "the write never met the neighbour's lock";
    EXPECT_TRUE(written);
    EXPECT_EQ(script.count(), 0) << (script.count() ? script.shown()[0].text.toStdString() : std::string());
    ASSERT_TRUE(corelib.sysdefRead(&read));
    EXPECT_EQ(read.Level, 2);
}

}  // namespace
