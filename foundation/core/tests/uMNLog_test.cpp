/*
 * Exercises the check-digit routines for individual and corporate numbers, and the log kept of
 * their use, against real tables in a temporary folder. The check-digit tests run through lists of
 * texts with their expected answers. The log tests share a fixture that points the alias Kelton at
 * a fresh folder, creates the two tables there and clears the global KaisyaDef, which decides
 * whose department is logged. They write through TMNLogClass and read back through a separate
 * Table, so they see what was really stored.
 */
#include "foundation/core/uMNLog.h"

#include "foundation/core/MsgScript.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "schema/CompanySchema.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

using namespace wd;
using namespace wd::db;

// GoogleTest finds this overload by argument-dependent lookup, so a failed comparison shows the
// QString as quoted text.
static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

TEST(MyNumberCheckDigits, IndividualNumbers)
{
    // Worked by hand: for 12345678901?, the digits from the right of the
    // first eleven are 1,0,9,8,7,6,5,4,3,2,1 with weights 2,3,4,5,6,7,2,3,4,5,6:
    // 2+0+36+40+42+42+10+12+12+10+6 = 212, 212 mod 11 = 3, check 11-3 = 8.
    // 11111111111?: 27+20 = 47, mod 11 = 3, check 8.
    // 00000000006?: 6x2 = 12, mod 11 = 1, check 0.
    // 00000000014?: 4x2 + 1x3 = 11, mod 11 = 0, check 0.
    // 00000000001?: 1x2 = 2, check 9.
    struct Case {
        const char* text;
        bool valid;
    };
    // An empty text is valid here, whereas the corporate cases further down expect it to be
    // refused.
    const Case cases[] = {
        {"", true},
        {"123456789018", true},   {"123456789017", false}, {"123456789019", false},
        {"111111111118", true},   {"111111111111", false},
        {"000000000060", true},   {"000000000061", false},  // remainder 1 gives 0, never 10
        {"000000000140", true},   {"000000000141", false},  // remainder 0 gives 0, never 11
        {"000000000019", true},   {"000000000010", false},
        {"000000000000", true},
        {"12345678901", false},   {"1234567890180", false},  // eleven and thirteen digits
        {"12345678901a", false},  {"a23456789018", false},
        {"ABCDEFGHIJK0", false},  // letters must not pass as zeros
        {"1234-5678-9018", false}, {" 23456789018", false},
        {"１２３４５６７８９０１８", false},  // full-width digits
    };
    // The texts go through fromUtf8 because one holds full-width digits. EXPECT lets the loop go
    // on after a failure, so c.text is streamed to name the failing case.
    for (const Case& c : cases)
        EXPECT_EQ(funcKojinNoCheck(QString::fromUtf8(c.text)), c.valid) << c.text;
}

TEST(MyNumberCheckDigits, CorporateNumbers)
{
    // Worked by hand: for ?000012050002 the last twelve digits from the right
    // are 2,0,0,0,5,0,2,1,0,0,0,0 with weights 1,2,1,2,...: 2+5+2+2 = 11,
    // 11 mod 9 = 2, first digit 9-2 = 7.
    // ?234567890123: 3+4+1+0+9+16+7+12+5+8+3+4 = 72, mod 9 = 0, first digit 9.
    // ?000000000001: 1, first digit 8. ?000000000000: 0, first digit 9.
    struct Case {
        const char* text;
        bool valid;
    };
    // The check digit leads the thirteen digits and lies between 1 and 9, since 9 minus a
    // remainder of 0 to 8 never gives 0. That is why a leading 0 fails even when all digits are
    // zero.
    const Case cases[] = {
        {"7000012050002", true},  {"6000012050002", false}, {"8000012050002", false},
        {"9234567890123", true},  {"0234567890123", false},  // S mod 9 = 0 needs 9, not 0
        {"8000000000001", true},  {"9000000000000", true},   {"0000000000000", false},
        {"", false},              {"700001205000", false},   {"70000120500021", false},
        {"7000012O50002", false},  // a letter O
        {"X000000000000", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(funcHoujinNoCheck(QString::fromUtf8(c.text)), c.valid) << c.text;
}

namespace {

// GoogleTest builds a new fixture object for each TEST_F, so rows never carry over between tests.
// KaisyaDef and the alias outlive that object and need the explicit cleanup in TearDown.
class UMNLog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so nothing is written when
        // there is no temporary folder.
        ASSERT_TRUE(drive.isValid());
        // The variable is set first because the alias below is a path without a drive and has to
        // lead to the folder made here.
        qputenv("WAGEDESK_DRIVE", drive.path().toLocal8Bit());
        folder = drive.path() + QStringLiteral("/Holdra/Kelton/DB/DAT001");
        QDir().mkpath(folder);
        setAlias(QStringLiteral("Kelton"), QStringLiteral("\\Holdra\\Kelton\\DB\\DAT001"));
        Database db(QStringLiteral("Kelton"));
        db.createTable(schema::tableDef(QStringLiteral("tMNLog.DB")));
        db.createTable(schema::tableDef(QStringLiteral("mSyain.DB")));
        clearRecord(KaisyaDef);
    }

    void TearDown() override
    {
        clearRecord(KaisyaDef);
        // The tables are closed here, before the fixture's destruction lets QTemporaryDir remove
        // the files.
        closeFolder(folder);
        removeAlias(QStringLiteral("Kelton"));
    }

    // Keys run from 1 in list order: {7, 3} gives employee 1 department 7 and employee 2
    // department 3. A second call in the same test would start again at 1.
    void addEmployees(std::initializer_list<int> departments)
    {
        Table t(Database(QStringLiteral("Kelton")), QStringLiteral("mSyain.DB"));
        int key = 0;
        for (int bumon : departments) {
            t.append();
            t.field(QStringLiteral("SearchKey")).setAsInteger(++key);
            t.field(QStringLiteral("Bumon")).setAsInteger(bumon);
            t.post();
        }
    }

    static TMNLogRow printRow()
    {
        TMNLogRow r;
        r.DatabaseName = QStringLiteral("Kelton");
        r.ProcessName = QStringLiteral("扶養控除申告書印刷");
        r.ProcessSub = QStringLiteral("社員[0001:山田 太郎] の個人番号が印刷されました。");
        r.OpCode = QStringLiteral("5903");
        r.OpName = QStringLiteral("管理者");
        r.PcName = QStringLiteral("PC01");
        r.SyainCode = QStringLiteral("0001");
        r.SyainName = QStringLiteral("山田 太郎");
        // No test adds an employee in department 12, so a logged 12 can only come from the caller.
        r.BumonKey = 12;
        r.SyainKey = 1;
        return r;
    }

    // Flattens each stored row to its fields in column order, joined by "|", so that a test can
    // compare whole rows. ProcessDate is masked because it follows the clock.
    QStringList rows() const
    {
        QStringList out;
        Table t(Database(QStringLiteral("Kelton")), QStringLiteral("tMNLog.DB"));
        for (t.first(); !t.eof(); t.next()) {
            QStringList f;
            for (int i = 0; i < t.fieldCount(); ++i)
                f.append(t.field(i).name() == QLatin1String("ProcessDate") ? QStringLiteral("<date>") : t.field(i).asString());
            out.append(f.join(QLatin1Char('|')));
        }
        return out;
    }

    QTemporaryDir drive;
    QString folder;
};

}  // namespace

// With KaisyaDef cleared the row keeps the caller's 12, although the lowest department among the
// employees is 3. The third column is 1 here and 2 in the branch test.
TEST_F(UMNLog, AHeadOfficeLogsTheCallersDepartment)
{
    addEmployees({7, 3});
    TMNLogClass log;
    const TDateTime before = now();
    ASSERT_TRUE(log.InsertRecord(printRow()));
    // This overload is given the folder path instead of the alias; its row must land in the same
    // table with the next number.
    ASSERT_TRUE(log.InsertRecord(folder, QStringLiteral("データ送信"), QStringLiteral("送信されました。"),
                                 QStringLiteral("0002"), QStringLiteral("佐藤"), QStringLiteral("PC02"), QString(),
                                 QString(), QString(), 0, -1, -1));
    EXPECT_EQ(rows(), (QStringList{
                          "1||1|扶養控除申告書印刷|<date>|社員[0001:山田 太郎] の個人番号が印刷されました。|5903|管理者|PC01|12|1|-1|0001|山田 太郎|",
                          "2||1|データ送信|<date>|送信されました。|0002|佐藤|PC02|0|-1|-1|||"}));
    Table t(Database(QStringLiteral("Kelton")), QStringLiteral("tMNLog.DB"));
    t.first();
    // TDateTime counts in days, so 2.0 / 86400 allows two seconds between taking the time and
    // writing the row.
    EXPECT_NEAR(t.field(QStringLiteral("ProcessDate")).asDateTime(), before, 2.0 / 86400);
}

TEST_F(UMNLog, ABranchLogsItsOwnLowestDepartment)
{
    // With this at 1 the caller's 12 is ignored and the lowest Bumon is logged: 0 without
    // employees, 3 from {7, 3, 7, 5}.
    KaisyaDef.HonsitenKbn = 1;
    TMNLogClass log;
    EXPECT_EQ(log.GetBumonKey(QStringLiteral("Kelton")), 0);
    ASSERT_TRUE(log.InsertRecord(printRow()));  // no employees: 0
    // The same log object is used before and after this step, so the department has to be looked
    // up at each call, not kept from the first.
    addEmployees({7, 3, 7, 5});
    EXPECT_EQ(log.GetBumonKey(QStringLiteral("Kelton")), 3);
    ASSERT_TRUE(log.InsertRecord(printRow()));
    const QStringList r = rows();
    ASSERT_EQ(r.size(), 2);
    EXPECT_TRUE(r[0].startsWith(QStringLiteral("1||2|"))) << r[0].toStdString();
    EXPECT_TRUE(r[0].contains(QStringLiteral("|PC01|0|1|-1|"))) << r[0].toStdString();
    EXPECT_TRUE(r[1].contains(QStringLiteral("|PC01|3|1|-1|"))) << r[1].toStdString();
}

TEST_F(UMNLog, LongTextsAreCutToTheirFields)
{
    TMNLogRow row = printRow();
    row.ProcessName = QString(30, QChar(u'あ'));  // 60 bytes into 40
    row.OpCode = QStringLiteral("590312");
    TMNLogClass log;
    ASSERT_TRUE(log.InsertRecord(row));
    Table t(Database(QStringLiteral("Kelton")), QStringLiteral("tMNLog.DB"));
    t.first();
    // The cut counts CP932 bytes: each character here takes two, so 40 bytes keep 20 of the 30.
    EXPECT_EQ(t.field(QStringLiteral("ProcessName")).asString(), QString(20, QChar(u'あ')));
    EXPECT_EQ(t.field(QStringLiteral("OpCode")).asString(), QStringLiteral("5903"));
}

TEST_F(UMNLog, ANumberIsRevealedOnlyAfterItsRowIsWritten)
{
    TMNLogClass log;
    int revealed = 0;
    // Starts at -1 to tell a callback that never ran from one that ran while the table was empty.
    int rowsWhenRevealed = -1;
    EXPECT_TRUE(log.LogThenReveal(printRow(), [&] {
        ++revealed;
        // Counted inside the callback, so a 1 proves the row was readable before the number was
        // shown.
        rowsWhenRevealed = int(rows().size());
    }));
    EXPECT_EQ(revealed, 1);
    EXPECT_EQ(rowsWhenRevealed, 1);

    // Without the log the number stays hidden, and the failure is reported.
    Database(QStringLiteral("Kelton")).deleteTable(QStringLiteral("tMNLog.DB"));
    // Made before the failing call, so that the error message can be read back from it.
    MsgScript script;
    EXPECT_FALSE(log.LogThenReveal(printRow(), [&] { ++revealed; }));
    EXPECT_EQ(revealed, 1);
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).kind, MsgKind::Error);
    EXPECT_EQ(script.shown().at(0).lines().at(0), QStringLiteral("uMNLog(TMNLogClass.InsertRecord)"));
}

TEST_F(UMNLog, ARolledBackTransactionTakesItsRowWithIt)
{
    Database db(QStringLiteral("Kelton"));
    TMNLogClass log;
    {
        Transaction tx(db);
        // The log reaches the table through the alias and not through db, yet its insert must
        // belong to the transaction open on db.
        ASSERT_TRUE(log.InsertRecord(printRow()));
        tx.rollback();
    }
    EXPECT_EQ(rows().size(), 0);
    {
        // The committed half shows that the row was missing above because of the rollback, not
        // because inserts inside a transaction get lost.
        Transaction tx(db);
        ASSERT_TRUE(log.InsertRecord(printRow()));
        tx.commit();
    }
    EXPECT_EQ(rows().size(), 1);
}
