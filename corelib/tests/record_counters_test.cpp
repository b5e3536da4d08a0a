/*
 * Tests the drawing of record keys: each counter is a column in the single row of mReCount, and a
 * draw adds one, stores the result and hands it out. Most tests follow the same path: create a
 * company folder, prepare or damage its table, read the company, draw, then compare the key, the
 * stored value and the messages shown. The company must be read before drawing, because a draw
 * names only the counter and uses the folder read last. A refused draw must leave the caller's
 * number as it was, which is why key often starts with an odd value.
 */
#include "corelib/tests/CorelibFixture.h"

#include "corelib/CompanyRecord.h"
#include "corelib/RecordCounters.h"

#include <QProcess>
#include <QSet>

#include <limits>

using namespace wd;
using namespace wd::corelib::test;

namespace {

class RecordCounters : public CorelibTest {
protected:
    // Writes a counter behind the library's back. It edits the existing row, so the table must
    // already have one, and the connection lasts only for this call.
    void setCounter(const char* folder, const QString& name, qint64 value)
    {
        db::Database d(native(folder));
        db::Table t(d, QStringLiteral("mReCount"));
        t.first();
        t.edit();
        t.field(name).setAsInteger(value);
        t.post();
    }
};

TEST_F(RecordCounters, EachCounterCountsOnFromItsStoredValue)
{
    makeCompany(kDat001);
    ASSERT_TRUE(readCompany(kDat001));
    // The stored value is the last key handed out, not the next one: from 0 the draws give 1, 2,
    // 3, and 3 is what remains in the table.
    for (int expected : {1, 2, 3}) {
        std::int32_t key = 0;
        ASSERT_TRUE(corelib.reCount("SYAIN", &key));
        EXPECT_EQ(key, expected);
    }
    std::int32_t key = 0;
    ASSERT_TRUE(corelib.reCount("OPHST", &key));
    EXPECT_EQ(key, 1) << "counters are independent";
    ASSERT_TRUE(corelib.reCount("KOMOKU", &key));
    EXPECT_EQ(key, 1) << "an empty counter counts as 0";
    EXPECT_EQ(counterValue(kDat001, QStringLiteral("SYAIN")), 3);
    EXPECT_EQ(counterValue(kDat001, QStringLiteral("OPHST")), 1);
    EXPECT_EQ(script.count(), 0);
}

TEST_F(RecordCounters, AnEmptyTableGetsItsRowFromTheFirstDraw)
{
    makeCompany(kDat001);
    {
        // The inner block ends this connection before the library reads the folder.
        db::Database d(native(kDat001));
        d.emptyTable(QStringLiteral("mReCount"));
    }
    ASSERT_TRUE(readCompany(kDat001));
    std::int32_t key = 0;
    ASSERT_TRUE(corelib.reCount("MEISAI", &key));
    EXPECT_EQ(key, 1);
    // The second draw has to find the row the first one added; adding another would give 1 again
    // and fail the row count below.
    ASSERT_TRUE(corelib.reCount("MEISAI", &key));
    EXPECT_EQ(key, 2);
    db::Database d(native(kDat001));
    db::Table t(d, QStringLiteral("mReCount"));
    EXPECT_EQ(t.recordCount(), 1);
}

TEST_F(RecordCounters, UnknownNamesAreRefused)
{
    makeCompany(kDat001);
    ASSERT_TRUE(readCompany(kDat001));
    // Names must match exactly: lower case and a trailing blank are refused just like an unknown
    // name.
    for (const char* name : {"syain", "", "SYAIN ", "SearchKey", "NOSUCH"}) {
        SCOPED_TRACE(name);
        const int before = script.count();
        std::int32_t key = 55;
        EXPECT_FALSE(corelib.reCount(name, &key));
        EXPECT_EQ(key, 55);
        // Compared with the count before the call, because the messages of earlier names stay in
        // the script.
        ASSERT_EQ(script.count(), before + 1);
        EXPECT_EQ(script.shown().last().kind, 1);
        EXPECT_EQ(script.shown().last().lines(),
                  (QStringList{QStringLiteral("指定の項目が見つからない。"), QStringLiteral("このエラーはデバック用です。")}));
    }
}

TEST_F(RecordCounters, ACounterHoldingMinusOneNeverAdvances)
{
    makeCompany(kDat001);
    // Counting on from -1 would give 0; the draw is refused instead and the column keeps its -1.
    setCounter(kDat001, QStringLiteral("POST"), -1);
    ASSERT_TRUE(readCompany(kDat001));
    std::int32_t key = 9;
    EXPECT_FALSE(corelib.reCount("POST", &key));
    EXPECT_EQ(key, 9);
    EXPECT_EQ(counterValue(kDat001, QStringLiteral("POST")), -1);
}

TEST_F(RecordCounters, TheLastCounterValueIsRefusedRatherThanWrapped)
{
    makeCompany(kDat001);
    // 2147483647 is the largest 32-bit number, so the next key would not fit. The message names
    // the write step, which shows that reading the value had succeeded.
    setCounter(kDat001, QStringLiteral("POST"), std::numeric_limits<std::int32_t>::max());
    ASSERT_TRUE(readCompany(kDat001));
    std::int32_t key = 9;
    EXPECT_FALSE(corelib.reCount("POST", &key));
    EXPECT_EQ(key, 9);
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown()[0].lines().at(0), QStringLiteral("レコードカウントＤＬＬ(funcWriteRecCount)"));
}

TEST_F(RecordCounters, NumbersComeFromTheFolderReadLast)
{
    makeCompany(kDat001);
    makeCompany(kDat002);
    setCounter(kDat002, QStringLiteral("SYAIN"), 500);
    ASSERT_TRUE(readCompany(kDat001));
    // The second read replaces the first, so the draw gives 500 + 1 and the first folder's counter
    // stays at 0.
    ASSERT_TRUE(readCompany(kDat002));
    std::int32_t key = 0;
    ASSERT_TRUE(corelib.reCount("SYAIN", &key));
    EXPECT_EQ(key, 501);
    EXPECT_EQ(counterValue(kDat001, QStringLiteral("SYAIN")), 0);
}

TEST_F(RecordCounters, AFailedWriteLeavesTheCallersNumberAndTheTable)
{
    makeCompany(kDat001);
    setCounter(kDat001, QStringLiteral("BUMON"), 41);
    {
        db::Database d(native(kDat001));
        // The trigger lets reads through and aborts each UPDATE, so the draw gets as far as
        // knowing 42 and then fails to store it. The caller must not see that 42.
        d.execSQL(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON mReCount BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }
    ASSERT_TRUE(readCompany(kDat001));
    std::int32_t key = 7;
    EXPECT_FALSE(corelib.reCount("BUMON", &key));
    EXPECT_EQ(key, 7);
    EXPECT_EQ(counterValue(kDat001, QStringLiteral("BUMON")), 41);
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown()[0].lines().at(0), QStringLiteral("レコードカウントＤＬＬ(funcWriteRecCount)"));
}

TEST_F(RecordCounters, AnUnreadableTableIsReportedAsARead)
{
    makeCompany(kDat001);
    {
        db::Database d(native(kDat001));
        db::TableDef def = schema::tableDef(QStringLiteral("mReCount"));
        // Lays the table again without one known counter, so the name passes as valid and the
        // failure comes from reading the column.
        def.fields.erase(def.fields.begin() + def.fieldIndex(QStringLiteral("SYAHO")));
        d.createTable(def, true);
    }
    ASSERT_TRUE(readCompany(kDat001));
    std::int32_t key = 3;
    EXPECT_FALSE(corelib.reCount("SYAHO", &key)) << "a counter the table lacks";
    {
        db::Database d(native(kDat001));
        d.deleteTable(QStringLiteral("mReCount"));
    }
    EXPECT_FALSE(corelib.reCount("SYAIN", &key)) << "no table";
    EXPECT_EQ(key, 3);
    ASSERT_EQ(script.count(), 2);
    for (const MsgScript::Shown& box : script.shown())
        EXPECT_EQ(box.lines().at(0), QStringLiteral("レコードカウントＤＬＬ(funcReadRecCount)"));
}

TEST_F(RecordCounters, NothingIsDrawnBeforeACompanyIsRead)
{
    makeCompany(kDat001);
    corelib::forgetCompanyRecord();
    std::int32_t key = 12;
    // Calls the C++ function directly, with key by reference; corelib with a dot, as in the other
    // tests, is the object that goes through its own wrappers.
    EXPECT_FALSE(corelib::funcReCount("SYAIN", key));
    EXPECT_EQ(key, 12);
    EXPECT_EQ(script.count(), 0);
    EXPECT_EQ(counterValue(kDat001, QStringLiteral("SYAIN")), 0);
}

TEST_F(RecordCounters, ADrawInsideTheCallersTransactionIsPartOfIt)
{
    makeCompany(kDat001);
    static TKaisyaDef rec{};
    setRecordText(rec.DataPas, QString::fromLatin1(kDat001));
    ASSERT_TRUE(corelib::funcGlobalRead(rec, QByteArray(kDat001)));
    db::Database d(native(kDat001));
    {
        // Never committed, so the end of the block rolls it back. The draws are not handed d, yet
        // they must join its transaction: the second one sees the uncommitted 1 and gives 2.
        db::Transaction tx(d);
        std::int32_t key = 0;
        ASSERT_TRUE(corelib::funcReCount("FAMILY", key));
        EXPECT_EQ(key, 1);
        ASSERT_TRUE(corelib::funcReCount("FAMILY", key));
        EXPECT_EQ(key, 2);
        EXPECT_TRUE(d.inTransaction()) << "the caller's transaction is still the caller's";
        // Rolled back here: the numbers go back with the rows that used them.
    }
    EXPECT_EQ(counterValue(kDat001, QStringLiteral("FAMILY")), 0);
    std::int32_t key = 0;
    ASSERT_TRUE(corelib::funcReCount("FAMILY", key));
    EXPECT_EQ(key, 1);
    EXPECT_EQ(counterValue(kDat001, QStringLiteral("FAMILY")), 1) << "a draw of its own is committed";
    // Leaves no company behind for the tests that follow.
    corelib::forgetCompanyRecord();
}

TEST_F(RecordCounters, TwoProgramsDrawingAtOnceNeverShareAKey)
{
    makeCompany(kDat001);
    constexpr int kEach = 1000;
    const QString helper = libraryFolder() + QStringLiteral("/corelib_counter_draw");
    QProcess a, b;
    // Both helpers are started before either is waited for; otherwise they would run one after the
    // other and never compete.
    for (QProcess* p : {&a, &b})
        p->start(helper, {QString::fromLatin1(kDat001), QStringLiteral("MEISAI"), QString::number(kEach)});
    QSet<int> keys;
    int drawn = 0;
    for (QProcess* p : {&a, &b}) {
        ASSERT_TRUE(p->waitForFinished(240000)) << "the helper did not finish";
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        // The helper's status tells where it stopped: 3 for a missing export, 4 for a company it
        // could not read, 5 for a failed draw.
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        for (const QByteArray& line : p->readAllStandardOutput().split('\n')) {
            // The output ends with a newline, so the split leaves an empty last piece that would
            // otherwise count as key 0.
            if (line.isEmpty())
                continue;
            keys.insert(line.toInt());
            ++drawn;
        }
    }
    EXPECT_EQ(drawn, 2 * kEach);
    // The set swallows duplicates while drawn counts each line, so a key given to both programs
    // makes the set smaller than 2000.
    EXPECT_EQ(keys.size(), 2 * kEach) << "a key was handed out twice";
    EXPECT_TRUE(keys.contains(1) && keys.contains(2 * kEach));
    EXPECT_EQ(counterValue(kDat001, QStringLiteral("MEISAI")), 2 * kEach);
}

}  // namespace
