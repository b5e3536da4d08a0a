/*
 * Runs the operation history against real tables in a temporary company folder and reads the rows
 * back as text. Opening a job takes the next key from the counter in mReCount, adds a row to
 * mOpHist and notes the job on the operator's row in mOpInf; closing marks the history row closed
 * and resets that note. The calls find the folder and the operator through the global SysDef
 * record, so the fixture fills it before each test and clears it afterwards. Most checks compare
 * whole rows, such as "1 70112 社員設定 open same".
 */
#include "foundation/core/uHistory.h"
#include "foundation/forms/FormSize.h"

#include "foundation/core/MsgScript.h"
#include "foundation/core/uFunction.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/testsupport/core/FakeClock.h"
#include "schema/CompanySchema.h"

#include <QDialog>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace wd;
using namespace wd::db;

// The test library finds PrintTo through the namespace of the argument's type, so this must stay
// in the global namespace beside QString. In the unnamed namespace below it would not be found,
// and failed comparisons would lose their readable text.
static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// A company folder with the history, in-use, counter and company tables,
// its company record read through corelib (whose counters then draw from
// it) and an operator working in it.
class UHistory : public ::testing::Test {
protected:
    // The order matters: the drive variable first, then the tables with their rows, then the
    // company record read from them, and last the operator in SysDef.
    void SetUp() override
    {
        ASSERT_TRUE(drive.isValid());
        // The records hold paths without a drive, such as \Holdra\Kelton\DB\DAT001. This variable
        // places them under the temporary directory.
        qputenv("WAGEDESK_DRIVE", drive.path().toLocal8Bit());
        folder = drive.path() + QStringLiteral("/Holdra/Kelton/DB/DAT001");
        QDir().mkpath(folder);
        {
            Database db(folder);
            for (const char* t : {"mKaisya.db", "mSimeSikyu.db", "mReCount.db", "mOpHist.db", "mOpInf.db"})
                db.createTable(schema::tableDef(QString::fromLatin1(t)));
            Table kaisya(db, QStringLiteral("mKaisya.db"));
            kaisya.append();
            kaisya.field(QStringLiteral("SearchKey")).setAsInteger(1);
            kaisya.field(QStringLiteral("Version")).setAsInteger(700005);
            kaisya.post();
            Table counters(db, QStringLiteral("mReCount.db"));
            counters.append();
            counters.field(QStringLiteral("SearchKey")).setAsInteger(1);
            // The counter holds the last key given out, so starting at 0 makes the first history
            // row key 1.
            counters.field(QStringLiteral("OPHST")).setAsInteger(0);
            counters.post();
            Table inf(db, QStringLiteral("mOpInf.db"));
            inf.append();
            inf.field(QStringLiteral("Searchkey")).setAsInteger(1);
            inf.field(QStringLiteral("OpCode")).setAsString(QStringLiteral("0001"));
            inf.field(QStringLiteral("OpName")).setAsString(QStringLiteral("山田"));
            inf.field(QStringLiteral("LogonTime")).setAsDateTime(logon);
            inf.post();
        }
        // The block above has ended, so its Database and Table objects are gone before the folder
        // is closed and then read through corelib.
        closeFolder(folder);
        MsgScript script;  // a failure here is a message, never a box that waits
        ASSERT_TRUE(funcDllLoad(1));
        setRecordText(KaisyaDef.DataPas, QStringLiteral("\\Holdra\\Kelton\\DB\\DAT001"));
        ASSERT_TRUE(funcDllGlobalRead(KaisyaDef, QStringLiteral("\\Holdra\\Kelton\\DB\\DAT001")));
        ASSERT_EQ(script.count(), 0) << script.shown().value(0).text.toStdString();
        // SysDef is global and outlives a test, so it is cleared before being filled. OPCode has
        // to equal the code in the mOpInf row, or no history is written.
        clearRecord(SysDef);
        setRecordText(SysDef.DataPas, QStringLiteral("\\Holdra\\Kelton\\DB\\DAT001"));
        setRecordText(SysDef.OPCode, QStringLiteral("0001"));
        setRecordText(SysDef.OPName, QStringLiteral("山田"));
        setRecordText(SysDef.PCName, QStringLiteral("PC01"));
    }

    void TearDown() override
    {
        // This runs before the fixture's members are destroyed, so the folder is closed by the
        // time QTemporaryDir removes its files.
        clearRecord(SysDef);
        closeFolder(folder);
    }

    // The history rows: key, job, text, open flag, and whether the row was
    // closed after it was opened (left out when the test cannot know
    // whether a second boundary passed between the two).
    QStringList history(bool withTimes = true) const
    {
        // The two numbers are filled in one at a time, but the three texts go in with a single
        // call, so a percent sign in a row's text is not taken for a placeholder.
        QStringList out;
        Table t(Database(folder), QStringLiteral("mOpHist.db"));
        for (t.first(); !t.eof(); t.next())
            out.append(QStringLiteral("%1 %2 %3 %4 %5")
                           .arg(t.field(QStringLiteral("Searchkey")).asInteger())
                           .arg(t.field(QStringLiteral("JobNo")).asInteger())
                           .arg(t.field(QStringLiteral("Text")).asString(),
                                t.field(QStringLiteral("DataFlg")).asBoolean() ? QStringLiteral("open") : QStringLiteral("closed"),
                                !withTimes ? QStringLiteral("-")
                                : t.field(QStringLiteral("CloseTime")).asDateTime() > t.field(QStringLiteral("OpenTime")).asDateTime()
                                    ? QStringLiteral("later")
                                    : QStringLiteral("same")));
        return out;
    }

    // Gives the job number and text on the operator's row, such as "70112 社員設定". With no job it is
    // "0 ", where the trailing space remains because the text is empty.
    QString operatorJob() const
    {
        Table t(Database(folder), QStringLiteral("mOpInf.db"));
        t.first();
        return QString::number(t.field(QStringLiteral("JobNo")).asInteger()) + QLatin1Char(' ')
               + t.field(QStringLiteral("Text")).asString();
    }

    QTemporaryDir drive;
    QString folder;
    // A date-time counts days, so the time of day is added to the date as a fraction.
    const TDateTime logon = encodeDate(2024, 4, 1) + encodeTime(8, 30, 0);
};

}  // namespace

TEST_F(UHistory, AWorkWindowOpensAndClosesItsRow)
{
    QWidget window;
    window.setObjectName(QStringLiteral("fmSyain"));
    window.setWindowTitle(QStringLiteral("社員設定"));
    MsgScript script;
    // With the clock under the test's control, the open and close times differ only when the test
    // advances it, which makes "same" and "later" predictable.
    wd::test::FakeClock clock(encodeDate(2024, 4, 1) + encodeTime(9, 0, 0));
    const TDateTime before = now();
    // The mode 1 opens a row and 2 closes it. For this window the row carries job 70112 and a text
    // equal to the window title.
    procHistoryJob(1, &window);
    EXPECT_EQ(history(), QStringList{"1 70112 社員設定 open same"});
    EXPECT_EQ(operatorJob(), QStringLiteral("70112 社員設定"));
    {
        Table t(Database(folder), QStringLiteral("mOpHist.db"));
        t.first();
        EXPECT_EQ(t.field(QStringLiteral("OpCode")).asString(), QStringLiteral("0001"));
        EXPECT_EQ(t.field(QStringLiteral("OpName")).asString(), QStringLiteral("山田"));
        EXPECT_EQ(t.field(QStringLiteral("LogonTime")).asDateTime(), logon);
        // One day is 86400 seconds, so the tolerance is two seconds.
        EXPECT_NEAR(t.field(QStringLiteral("OpenTime")).asDateTime(), before, 2.0 / 86400);
        EXPECT_EQ(t.field(QStringLiteral("DataPas")).asString(), QStringLiteral("\\Holdra\\Kelton\\DB\\DAT001"));
        EXPECT_EQ(t.field(QStringLiteral("PcName")).asString(), QStringLiteral("PC01"));
    }

    // Close a second later, so that the close time is seen to move.
    clock.advanceSeconds(1);
    procHistoryJob(2, &window);
    EXPECT_EQ(history(), QStringList{"1 70112 社員設定 closed later"});
    EXPECT_EQ(operatorJob(), QStringLiteral("0 "));

    // A second close finds no open row and changes nothing.
    EXPECT_TRUE(funcHistoryUpdata(70112, QStringLiteral("社員設定"), 2, QStringLiteral("社員設定")));
    EXPECT_EQ(history(), QStringList{"1 70112 社員設定 closed later"});

    // A window without a job number writes nothing.
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("mdlPrint"));
    procHistoryJob(1, &dialog);
    EXPECT_EQ(history().size(), 1);
    EXPECT_EQ(script.count(), 0);
}

TEST_F(UHistory, KeysComeFromTheCounterAndTheFirstOpenRowCloses)
{
    ASSERT_TRUE(funcHistoryUpdata(101, QStringLiteral("データ保存"), 1, QStringLiteral("メイン")));
    ASSERT_TRUE(funcHistoryUpdata(101, QStringLiteral("データ保存"), 1, QStringLiteral("メイン")));
    // Each of these characters counts as two bytes, so 20 bytes keep 10 of the 30.
    ASSERT_TRUE(funcHistoryUpdata(5010, QString(30, QChar(u'勤')), 1, QStringLiteral("メイン")));  // cut to 20 bytes
    // The empty text shows that closing goes by the job number and not by the text. Two rows are
    // open for job 101, and the one with the lower key is closed.
    ASSERT_TRUE(funcHistoryUpdata(101, QString(), 2, QStringLiteral("メイン")));
    EXPECT_EQ(history(false), (QStringList{"1 101 データ保存 closed -", "2 101 データ保存 open -",
                                           "3 5010 " + QString(10, QChar(u'勤')) + " open -"}));
    Table counters(Database(folder), QStringLiteral("mReCount.db"));
    // Three opens and one close leave the counter at 3, so a close takes no key.
    EXPECT_EQ(counters.field(QStringLiteral("OPHST")).asInteger(), 3);
}

TEST_F(UHistory, NothingIsWrittenWithoutTheTablesOrTheOperator)
{
    MsgScript script;
    // An operator without a row in mOpInf is not an error: the call returns true and writes
    // nothing. The missing tables and folders below return false, and none of these cases shows a
    // message.
    setRecordText(SysDef.OPCode, QStringLiteral("0002"));
    EXPECT_TRUE(funcHistoryUpdata(101, QStringLiteral("x"), 1, QStringLiteral("メイン")));
    EXPECT_EQ(history(), QStringList());

    setRecordText(SysDef.OPCode, QStringLiteral("0001"));
    Database(folder).deleteTable(QStringLiteral("mOpInf.db"));
    EXPECT_FALSE(funcHistoryUpdata(101, QStringLiteral("x"), 1, QStringLiteral("メイン")));
    setRecordText(SysDef.DataPas, QStringLiteral("\\Holdra\\Kelton\\DB\\DAT009"));
    EXPECT_FALSE(funcHistoryUpdata(101, QStringLiteral("x"), 1, QStringLiteral("メイン")));
    // Looking for a history in a folder that does not exist must not create that folder.
    EXPECT_FALSE(QFileInfo::exists(drive.path() + QStringLiteral("/Holdra/Kelton/DB/DAT009")));
    setRecordText(SysDef.DataPas, QString());
    EXPECT_FALSE(funcHistoryUpdata(101, QStringLiteral("x"), 1, QStringLiteral("メイン")));
    EXPECT_EQ(script.count(), 0);
}

// The counter stands at 0, so the next open asks for key 1 and collides with the row added here.
// The failure is reported once, under the caller's caption and the function name.
TEST_F(UHistory, AFailedWriteIsReportedAndLeavesBothTablesAsTheyWere)
{
    {
        // A row already holds the key the counter will hand out next.
        Table t(Database(folder), QStringLiteral("mOpHist.db"));
        t.append();
        t.field(QStringLiteral("Searchkey")).setAsInteger(1);
        t.field(QStringLiteral("JobNo")).setAsInteger(999);
        t.post();
    }
    MsgScript script;
    EXPECT_FALSE(funcHistoryUpdata(101, QStringLiteral("データ保存"), 1, QStringLiteral("メイン")));
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).lines().at(0), QStringLiteral("メイン(funcHistoryUpdata)"));
    // Only the row added by hand is left. Its text was not set, hence the two spaces, and its
    // unset flag and times read as "closed" and "same".
    EXPECT_EQ(history(), QStringList{"1 999  closed same"});
    // The operator's row shows no job either, so the history row and the operator's note are
    // written together or not at all.
    EXPECT_EQ(operatorJob(), QStringLiteral("0 "));
}
