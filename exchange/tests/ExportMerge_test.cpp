// Writing the set from a company and merging a received set into it, on a
// company made by the new-company set-up (the processing tests' fixture).
#include "engine/PayslipBatch.h"
#include "exchange/uDMeisai.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGlobal.h"
#include "platform/core/paths.h"
#include "platform/db/Query.h"
#include "platform/paradox/paradox.h"
#include "platform/testsupport/core/OutsideTarget.h"
#include "processing/tests/ProcessingFixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <unistd.h>
extern "C" {
#include <paradox.h>
}

using namespace wd;
using namespace wd::db;
using namespace wd::exchange;

namespace {

// Titles handed to the export and import calls. The first line of a failure message is the title
// followed by the function name in brackets, so the failure tests build their expected text from
// these two.
const QString kExport = QStringLiteral("勤怠データ書き出し");
const QString kMerge = QStringLiteral("当月データ取り込み");

// The expected starts fit one rule: take the day after the closing, then go back one month,
// clamped to the length of that month. Closing 20 May gives 21 May and then 21 April. Closing 30
// March gives 31 March, which February 2024 clamps to the 29th. Closing 31 March gives 1 April and
// then 1 March. Closing 20 January crosses into the previous year. Month 0 yields three zeros
// although its closing date is valid.
TEST(PayPeriod, TheSameKeysOnBothSides)
{
    struct Case {
        int year, month;
        TDateTime closing;
        PayPeriod want;
    };
    const Case cases[] = {
        {2024, 5, encodeDate(2024, 5, 20), {202405, 20240421, 20240520}},
        {2024, 3, encodeDate(2024, 3, 30), {202403, 20240229, 20240330}},
        {2024, 3, encodeDate(2024, 3, 31), {202403, 20240301, 20240331}},
        {2025, 1, encodeDate(2025, 1, 20), {202501, 20241221, 20250120}},
        {2024, 0, encodeDate(2024, 5, 20), {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const PayPeriod p = payPeriodKeys(c.year, c.month, c.closing);
        EXPECT_EQ(p.month, c.want.month);
        EXPECT_EQ(p.start, c.want.start) << c.want.month;
        EXPECT_EQ(p.end, c.want.end);
    }
}

// A company with employees 1 to 3, salary month 5 in process and no bonus round. The helpers put
// rows straight into the company's tables, or files into its folder, so that a test controls what
// the export and the import find there.
class Exchange : public processing::test::ProcessingCompany {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the lines below ask for the data folder and
        // write to the company.
        ProcessingCompany::SetUp();
        folder = dataFolder();
        addEmployee({.key = 1});
        addEmployee({.key = 2});
        addEmployee({.key = 3});
        salaryMonthsDone(4, 5);
        // These two columns decide what counts as the current month: salary month 5, with bonus
        // round 0 meaning that no bonus is in process. The export test later raises the round to 1
        // and gets the bonus payslip instead.
        sql(QStringLiteral("UPDATE \"mSimeSikyu.DB\" SET KyuyoSyoriMM = 5, SyoyoSyoriKai = 0"));
    }
    void TearDown() override
    {
        // A test may install a handler that captures its own local variables by reference.
        // Clearing it here keeps a later export from calling into a list that no longer exists.
        setDeclarationRefresh({});
        ProcessingCompany::TearDown();
    }

    // Runs a statement that returns no rows. The map keys are the parameter names as they appear
    // in the text, without the colon.
    void sql(const QString& text, const QVariantMap& params = {})
    {
        Query q(company(), text);
        for (auto it = params.begin(); it != params.end(); ++it)
            q.bind(it.key(), it.value());
        q.execSQL();
    }

    // Adds one row to the payslip table. With kubun 0 the row is a salary payslip and kai is its
    // month; with kubun 1 it is a bonus payslip and kai is the round. The extra fields are set
    // last, so one that names a key column would override the argument.
    void payslip(int searchKey, int syain, int kubun, int kai, const QVariantMap& fields = {})
    {
        Table t(company(), QStringLiteral("tMeisai.DB"));
        t.append();
        t[QStringLiteral("SearchKey")].setAsInteger(searchKey);
        t[QStringLiteral("SyainKey")].setAsInteger(syain);
        t[QStringLiteral("ShikyuKubun")].setAsInteger(kubun);
        t[QStringLiteral("ShikyuKai")].setAsInteger(kai);
        for (auto it = fields.begin(); it != fields.end(); ++it)
            t[it.key()].setValue(it.value());
        t.post();
    }

    // Adds one time-card stamp. The day is a plain integer in year, month, day order, so 20240421
    // is 21 April 2024, the same form as the start and end of a pay period.
    void stamp(int syain, int day)
    {
        Table t(company(), QStringLiteral("tTCStamp.DB"));
        t.append();
        t[QStringLiteral("Syain")].setAsInteger(syain);
        t[QStringLiteral("Hizuke")].setAsInteger(day);
        t.post();
    }

    // A row of the exchange layout from field values (the rest null).
    static paradox::Row setRow(const TableDef& layout, const QVariantMap& fields)
    {
        // One cell for each field of the layout, so that a cell's position is its field's
        // position. The index is used unchecked, so the names in the map must be fields of this
        // layout.
        paradox::Row row(layout.fields.size());
        for (auto it = fields.begin(); it != fields.end(); ++it)
            row[size_t(layout.fieldIndex(it.key()))] = it.value();
        return row;
    }

    // Writes the file that tells the import which kind of set it is about to merge. The file is
    // closed when f goes out of scope, so its bytes are on disk before the import reads them. A
    // failed assertion here ends this helper but not the calling test.
    void sikyuKbn(const QByteArray& bytes)
    {
        QFile f(folder + QStringLiteral("/SikyuKbn.dat"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    // Counts how many of the known exchange file names exist in the folder. A complete set gives
    // 17 and a cleaned-up folder 0; leftover staging entries have other names and need a check of
    // their own.
    int exchangeFiles() const
    {
        int n = 0;
        for (const QString& name : exchangeFileNames())
            n += paradox::findFile(folder, name).isEmpty() ? 0 : 1;
        return n;
    }

    // The company's data folder, where the export puts its set and the import looks for one.
    QString folder;
};

// Payslips 50 and 51 belong to salary month 5 and must be in the set; 40 is of month 4 and 60 of a
// bonus round, so both must stay out. The second half moves the company to bonus round 1 and
// expects the reverse, with 60 alone.
TEST_F(Exchange, TheSetHoldsTheCurrentMonthFieldForField)
{
    payslip(40, 1, 0, 4, {{"SikyuKin1", 1.0}});
    // The day counts are chosen to tell rounding rules apart. Halves go to the even neighbour: 2.5
    // becomes 2, -2.5 becomes -2 and 3.5 becomes 4, while 20.4 simply becomes 20.
    payslip(50, 1, 0, 5,
            {{"KinmuSuu", 2.5}, {"KekkinSuu", -2.5}, {"SikyuKey1", 1}, {"SikyuKin1", 123456.7891},
             {"KintaiJikan1", 7.25}, {"MemoKojin", QStringLiteral("個人メモ")}});
    payslip(51, 2, 0, 5, {{"KinmuSuu", 3.5}, {"KekkinSuu", 20.4}});
    payslip(60, 2, 1, 1, {{"SikyuKin1", 9.0}});
    // One stamp on either side of both ends of the pay period, so a bound that is off by a day
    // changes the result.
    for (int day : {20240420, 20240421, 20240520, 20240521})
        stamp(1, day);
    QList<int> refreshed;
    // Records the employee keys in the order the export asks for them. Returning true lets the
    // export go on.
    setDeclarationRefresh([&](int key) {
        refreshed.append(key);
        return true;
    });

    ASSERT_TRUE(funcMeisaiExport(folder, kExport));
    EXPECT_EQ(refreshed, QList<int>({1, 2, 3}));  // also the employee without a payslip
    EXPECT_EQ(exchangeFiles(), 17);

    // pxlib sees the two payslips of month 5, in key order.
    pxdoc_t* px = PX_new();
    // Read with pxlib rather than the project's own reader, so that a mistake shared by the
    // project's writer and reader cannot hide itself.
    ASSERT_EQ(PX_open_file(px, QFile::encodeName(paradox::findFile(folder, "tDMeisai.DB")).constData()), 0);
    ASSERT_EQ(PX_get_num_records(px), 2);
    QByteArray rec(PX_get_recordsize(px), '\0');
    for (int r = 0; r < 2; ++r) {
        ASSERT_NE(PX_get_record(px, r, rec.data()), nullptr);
        long key = 0;
        // The key is the first field, so it is decoded as a 4-byte integer from the start of the
        // record buffer.
        PX_get_data_long(px, rec.data(), 4, &key);
        EXPECT_EQ(key, 50 + r);
    }
    PX_close(px);
    PX_delete(px);

    // Field for field against the company's rows.
    const paradox::TableData set = paradox::readTable(paradox::findFile(folder, "tDMeisai.DB"));
    // Same selection and order as the set, which lets the loop below walk both side by side, one
    // q.next() for each row of the set.
    Query q(company(), QStringLiteral("SELECT * FROM \"tMeisai.DB\" WHERE ShikyuKubun = 0 AND ShikyuKai = 5 "
                                      "ORDER BY SearchKey"));
    q.open();
    for (const paradox::Row& row : set.rows) {
        for (size_t f = 0; f < set.def.fields.size(); ++f) {
            const QString name = set.def.fields[f].name;
            // These two are rounded on export and so differ from the company's rows on purpose;
            // they are checked by value after the loop.
            if (name == QLatin1String("KinmuSuu") || name == QLatin1String("KekkinSuu"))
                continue;
            const Field src = q[name];
            // Nulls are compared separately because a null and an empty text both turn into an
            // empty string and would pass as equal.
            if (src.isNull())
                EXPECT_TRUE(row[f].isNull()) << name.toStdString();
            else
                EXPECT_EQ(row[f].toString(), src.value().toString()) << name.toStdString();
        }
        q.next();
    }
    // Looks up a cell of the set by row and field name. Within this test it hides the fixture's
    // value(), which runs a query on the company.
    auto value = [&](int r, const char* f) { return set.rows[size_t(r)][size_t(set.def.fieldIndex(f))]; };
    EXPECT_EQ(value(0, "KinmuSuu").toDouble(), 2.0);
    EXPECT_EQ(value(0, "KekkinSuu").toDouble(), -2.0);
    EXPECT_EQ(value(1, "KinmuSuu").toDouble(), 4.0);
    EXPECT_EQ(value(1, "KekkinSuu").toDouble(), 20.0);
    // Amounts and hours keep their fractions; the rounding applies to the day counts above.
    EXPECT_EQ(value(0, "SikyuKin1").toDouble(), 123456.7891);
    EXPECT_EQ(value(0, "KintaiJikan1").toDouble(), 7.25);

    // The pay period's stamps, 21 April to 20 May.
    const paradox::TableData stamps = paradox::readTable(paradox::findFile(folder, "tDTCStamp.DB"));
    QList<int> days;
    for (const paradox::Row& r : stamps.rows)
        days.append(r[1].toInt());
    EXPECT_EQ(days, QList<int>({20240421, 20240520}));

    // With the bonus round later: its rows and empty time-card tables.
    setBonusRounds({encodeDate(2024, 7, 10)});
    sql(QStringLiteral("UPDATE \"mSimeSikyu.DB\" SET SyoyoSyoriKai = 1, SyoyoKaisuu = 1, SyoyoSikyu01 = '2024-07-10', "
                       "KyuyoSikyu05 = '2024-05-25', KyuyoSikyu06 = '2024-06-25', KyuyoSikyu07 = '2024-07-25'"));
    // The company settings held in memory are brought to the same round as the table just updated,
    // so that the export finds both in agreement.
    KaisyaDef.SyoyoSyoriKai = 1;
    ASSERT_TRUE(funcMeisaiExport(folder, kExport));
    const paradox::TableData bonusSet = paradox::readTable(paradox::findFile(folder, "tDMeisai.DB"));
    ASSERT_EQ(bonusSet.rows.size(), 1u);
    EXPECT_EQ(bonusSet.rows[0][0].toInt(), 60);
    // The company still has its four stamps, so the empty table comes from the bonus round and not
    // from a lack of data.
    EXPECT_TRUE(paradox::readTable(paradox::findFile(folder, "tDTCStamp.DB")).rows.empty());
}

// The set the export writes, taken back as the host would return it
// untouched, leaves the month's payslips and their year-end rows as the
// engine made them.
TEST_F(Exchange, TheSetItWritesIsTakenBackAsItWas)
{
    setFields(QStringLiteral("tSKoteiT.DB"), QStringLiteral("Syain"), 1,
              {{"RowID", 14}, {"SikyuKbn", 0}, {"KomokuKbn", 0}, {"Komoku", 14}, {"Tanka", 280000}});
    // The payslips are added between opening and closing the tables, and the close comes before
    // anything reads the results back.
    ASSERT_TRUE(funcTableOpen(kExport));
    for (int key : {1, 2})
        ASSERT_TRUE(funcMeisaiDataAdd(key, 3, kExport)) << notice_.errors.join(QLatin1Char('\n')).toStdString();
    funcTableClose(kExport);
    // Turns a table into one text line per row, with cells joined by a bar. Sorting by the first
    // four columns makes two readings comparable even if the import has deleted and reinserted the
    // rows.
    const auto contents = [&](const char* table) {
        QStringList rows;
        Query q(company(), QStringLiteral("SELECT * FROM \"%1\" ORDER BY 1, 2, 3, 4").arg(QLatin1String(table)));
        for (q.open(); !q.eof(); q.next()) {
            QStringList cells;
            for (int c = 0; c < q.fieldCount(); ++c)
                cells << q.field(c).asString();
            rows << cells.join(u'|');
        }
        return rows;
    };
    const QStringList payslips = contents("tMeisai.DB"), yearEnd = contents("tNenchoMeisai.DB");
    // Without these size checks two empty tables would compare equal and the test would prove
    // nothing.
    ASSERT_EQ(payslips.size(), 2);
    ASSERT_EQ(yearEnd.size(), 2);
    ASSERT_TRUE(funcMeisaiExport(folder, kExport));
    sikyuKbn(QByteArray::fromHex("00000000"));  // the host's mark of a salary set
    ASSERT_TRUE(funcMeisaiInport(folder, kMerge)) << notice_.errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(contents("tMeisai.DB"), payslips);
    EXPECT_EQ(contents("tNenchoMeisai.DB"), yearEnd);
}

// The first export succeeds and leaves 17 files. The zero after the second one therefore shows
// that a failure also removes the earlier set, so nobody can pick up old files as if they were
// new.
TEST_F(Exchange, AFailedExportLeavesNoExchangeFile)
{
    payslip(50, 1, 0, 5);
    ASSERT_TRUE(funcMeisaiExport(folder, kExport));
    ASSERT_EQ(exchangeFiles(), 17);
    // The payslips cannot be read: a database error while they are copied.
    company().renameTable(QStringLiteral("tMeisai.DB"), QStringLiteral("tMeisaiGone.DB"));
    // Has to exist before the failing call, since it collects the messages shown from here on.
    MsgScript script;
    EXPECT_FALSE(funcMeisaiExport(folder, kExport));
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).lines().at(0), kExport + QStringLiteral("(funcMeisaiExport)"));
    EXPECT_EQ(exchangeFiles(), 0);
    // The staging entries begin with a dot, so the listing must ask for hidden ones or it would be
    // empty in any case.
    EXPECT_TRUE(QDir(folder).entryList({QStringLiteral(".exchange*")}, QDir::AllEntries | QDir::Hidden).isEmpty());
}

// Links planted where the export stages its set and where a file of the
// set goes, to a folder and a file outside: the set is made and placed in
// the company's folder all the same, and nothing outside changes.
TEST_F(Exchange, TheSetIsStagedAndPlacedWithoutFollowingALink)
{
    payslip(50, 1, 0, 5);
    const wd::test::OutsideTarget outside;
    // The name of the staging folder ends in the process id, so the link sits exactly where this
    // process is going to stage its set.
    ASSERT_TRUE(outside.linkFolderAt(folder + QStringLiteral("/.exchange.new-") + QString::number(::getpid())));
    ASSERT_TRUE(outside.linkFileAt(folder + QStringLiteral("/tDMeisai.DB")));
    ASSERT_TRUE(funcMeisaiExport(folder, kExport));
    EXPECT_TRUE(outside.untouched()) << outside.difference().toStdString();
    EXPECT_EQ(exchangeFiles(), 17);
    // The link itself has been replaced by a regular file, rather than written through.
    EXPECT_FALSE(QFileInfo(folder + QStringLiteral("/tDMeisai.DB")).isSymLink());
    // The System filter is added so that a link left behind without a target would be listed as
    // well.
    EXPECT_TRUE(QDir(folder).entryList({QStringLiteral(".exchange*")}, QDir::AllEntries | QDir::Hidden | QDir::System).isEmpty());
}

// ---------------------------------------------------------------- merging

class Merge : public Exchange {
protected:
    void SetUp() override
    {
        Exchange::SetUp();
        // Month 5 finalised: the recalculation after the merge leaves the
        // merged rows as they came.
        setKakutei({{"KyuyoKakutei5", true}});
        // In these rows the amount is ten times the key, while the received ones carry other
        // amounts, so a value read back tells which side it came from. Payslips 50 and 52 are of
        // the month being merged; 40 and 60 lie outside it.
        payslip(40, 1, 0, 4, {{"SikyuKin1", 400.0}});
        payslip(50, 1, 0, 5, {{"SikyuKin1", 500.0}});
        payslip(52, 3, 0, 5, {{"SikyuKin1", 520.0}});
        payslip(60, 1, 1, 1, {{"SikyuKin1", 600.0}});
        // The first day lies just before the pay period of 21 April to 20 May and the second is
        // its first day, so a merge may replace only the second.
        for (int day : {20240420, 20240421})
            stamp(1, day);
        sikyuKbn(QByteArray::fromHex("00000000"));
    }

    // Writes a received set into the company's folder. Without cards the time-card tables are left
    // out altogether, which is different from writing them empty: an absent header table tells the
    // import to leave the company's cards alone.
    void writeSet(const std::vector<paradox::Row>& payslips, bool cards = true)
    {
        paradox::writeTable(folder, tDMeisaiLayout(), payslips);
        if (cards) {
            // The header row carries the month as 202405, while the stamp below carries a full
            // day, although both fields are called Hizuke.
            paradox::writeTable(folder, tDTCHeadLayout(), {setRow(tDTCHeadLayout(), {{"Hizuke", 202405}, {"Syain", 1}})});
            paradox::writeTable(folder, tDTCStampLayout(),
                                {setRow(tDTCStampLayout(), {{"Syain", 1}, {"Hizuke", 20240421}, {"In", 9.0}})});
            paradox::writeTable(folder, tDTCValDDLayout(), {});
            paradox::writeTable(folder, tDTCValMMLayout(), {});
        }
    }

    // Builds a payslip of salary month 5 as it would arrive. The entries in more are inserted last
    // and replace a default of the same name. Both day counts are non-zero, so a zero read back
    // later must come from the merge.
    paradox::Row received(int key, int syain, double amount, const QVariantMap& more = {})
    {
        QVariantMap f = {{"SearchKey", key}, {"SyainKey", syain}, {"ShikyuKubun", 0}, {"ShikyuKai", 5},
                         {"SikyuKin1", amount}, {"SyukkinNissu", 20.0}, {"SyuugyoNissu", 19.0}};
        for (auto it = more.begin(); it != more.end(); ++it)
            f.insert(it.key(), it.value());
        return setRow(tDMeisaiLayout(), f);
    }
};

// Payslip 50 exists and is replaced, 53 is new, and 52 is missing from the set and must go. The
// month before and the bonus keep their rows. Day counts are rounded on the way in too, halves to
// even: 20.5 becomes 20 and 21.5 becomes 22.
TEST_F(Merge, TheSalarySetReplacesTheMonthAndItsPayPeriod)
{
    writeSet({received(50, 1, 5000.0, {{"KinmuSuu", 20.5}}), received(53, 2, 5300.0, {{"KinmuSuu", 21.5}})});
    ASSERT_TRUE(funcMeisaiInport(folder, kMerge));
    EXPECT_EQ(value(QStringLiteral("SELECT group_concat(SearchKey) FROM (SELECT SearchKey FROM \"tMeisai.DB\" "
                                   "ORDER BY SearchKey)")).toString(),
              QStringLiteral("40,50,53,60"));  // 52, absent from the set, is gone
    EXPECT_EQ(value(QStringLiteral("SELECT SikyuKin1 FROM \"tMeisai.DB\" WHERE SearchKey = 50")).toDouble(), 5000.0);
    EXPECT_EQ(value(QStringLiteral("SELECT SikyuKin1 FROM \"tMeisai.DB\" WHERE SearchKey = 40")).toDouble(), 400.0);
    EXPECT_EQ(value(QStringLiteral("SELECT KinmuSuu FROM \"tMeisai.DB\" WHERE SearchKey = 50")).toDouble(), 20.0);
    EXPECT_EQ(value(QStringLiteral("SELECT KinmuSuu FROM \"tMeisai.DB\" WHERE SearchKey = 53")).toDouble(), 22.0);
    EXPECT_EQ(value(QStringLiteral("SELECT SyuugyoNissu FROM \"tMeisai.DB\" WHERE SearchKey = 53")).toDouble(), 19.0);
    EXPECT_EQ(value(QStringLiteral("SELECT group_concat(Hizuke) FROM (SELECT Hizuke FROM \"tTCStamp.DB\" "
                                   "ORDER BY Hizuke)")).toString(),
              QStringLiteral("20240420,20240421"));
    // The received stamp for this day has replaced the company's, which had no time in it. The
    // column name is quoted because IN is an SQL keyword.
    EXPECT_EQ(value(QStringLiteral("SELECT \"In\" FROM \"tTCStamp.DB\" WHERE Hizuke = 20240421")).toDouble(), 9.0);
    EXPECT_EQ(count(QStringLiteral("tTCHead.DB"), QStringLiteral("Hizuke = 202405")), 1);
}

TEST_F(Merge, WithoutTimeCardsOrKindFileOrInTheOlderLayout)
{
    // No tDTCHead.DB: no time card is touched.
    writeSet({received(50, 1, 5000.0)}, false);
    ASSERT_TRUE(funcMeisaiInport(folder, kMerge));
    // Both original stamps remain, including the one inside the pay period that a set with time
    // cards would have replaced.
    EXPECT_EQ(count(QStringLiteral("tTCStamp.DB")), 2);

    // No SikyuKbn.dat: False, nothing changed, no message.
    QFile::remove(folder + QStringLiteral("/SikyuKbn.dat"));
    // A snapshot of the company's tables, compared after the call to show that the refusal wrote
    // nothing.
    const QStringList before = tableContents();
    MsgScript script;
    EXPECT_FALSE(funcMeisaiInport(folder, kMerge));
    EXPECT_EQ(script.count(), 0);
    EXPECT_EQ(tableContents(), before);

    // The older layout: both day counts 0.
    sikyuKbn(QByteArray::fromHex("00000000"));
    TableDef older = tDMeisaiLayout();
    // The same position is removed from the layout and from the row; otherwise the cells after it
    // would slide under the wrong fields.
    const int at = older.fieldIndex(QStringLiteral("SyuugyoNissu"));
    older.fields.erase(older.fields.begin() + at);
    paradox::Row row = received(50, 1, 5000.0);
    row.erase(row.begin() + at);
    paradox::writeTable(folder, older, {row});
    ASSERT_TRUE(funcMeisaiInport(folder, kMerge));
    // The row still carried 20.0 in this field. The missing SyuugyoNissu makes the import set both
    // counts to 0, not just the absent one.
    EXPECT_EQ(value(QStringLiteral("SELECT SyukkinNissu FROM \"tMeisai.DB\" WHERE SearchKey = 50")).toDouble(), 0.0);
    EXPECT_EQ(value(QStringLiteral("SELECT SyuugyoNissu FROM \"tMeisai.DB\" WHERE SearchKey = 50")).toDouble(), 0.0);
}

// In an open month the year-end rows follow the merged payslips: the row
// of a payslip the set no longer holds goes, the others are rewritten.
TEST_F(Merge, AnOpenMonthsYearEndRowsFollowTheSet)
{
    // Undoes the finalised mark from SetUp, so that the recalculation after the merge may change
    // the month's rows.
    setKakutei({{"KyuyoKakutei5", false}});
    // Creates the year-end rows from the payslips as they are now. The check on employee 3 makes
    // sure that the row whose removal is tested was there to begin with.
    ASSERT_TRUE(funcAllReCalc(1, kMerge)) << notice_.errors.join(QLatin1Char('\n')).toStdString();
    const QString month = QStringLiteral("SikyuKbn = 0 AND SikyuKai = 5 AND InputKbn = 0 AND Syain = :S");
    ASSERT_EQ(count(QStringLiteral("tNenchoMeisai.DB"), month, {{"S", 3}}), 1);
    writeSet({received(50, 1, 5000.0)});
    ASSERT_TRUE(funcMeisaiInport(folder, kMerge));
    EXPECT_EQ(count(QStringLiteral("tNenchoMeisai.DB"), month, {{"S", 3}}), 0);
    EXPECT_EQ(count(QStringLiteral("tNenchoMeisai.DB"), month, {{"S", 1}}), 1);
    EXPECT_EQ(count(QStringLiteral("tNenchoMeisai.DB")), 1);
}

// Key 40 already belongs to employee 1's payslip of month 4, which a merge of month 5 does not
// replace, so the second row collides. The first row is valid and comes before it, so an unchanged
// company shows that work already done was undone.
TEST_F(Merge, AKeyOfAnotherPayslipFailsAndLeavesTheCompanyAsItWas)
{
    writeSet({received(50, 1, 5000.0), received(40, 2, 1.0)});
    const QStringList before = tableContents();
    MsgScript script;
    EXPECT_FALSE(funcMeisaiInport(folder, kMerge));
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).lines().at(0), kMerge + QStringLiteral("(funcMeisaiInport)"));
    EXPECT_EQ(tableContents(), before);
}

// A received table whose header counts more rows than its blocks hold, or
// whose chain ends short, is refused naming it, and nothing is merged.
TEST_F(Merge, ADamagedReceivedTableIsRefusedAndTheCompanyStaysAsItWas)
{
    const QStringList before = tableContents();
    const char* damages[] = {"count", "chain"};
    for (const char* damage : damages) {
        SCOPED_TRACE(damage);
        std::vector<paradox::Row> rows;
        for (int i = 0; i < 3; ++i)
            rows.push_back(received(70 + i, 1 + i, 1000.0 * i));
        // A sound set is written afresh in each round, so the two kinds of damage are tested
        // separately and do not add up.
        writeSet(rows);
        const QString file = paradox::findFile(folder, QStringLiteral("tDMeisai.DB"));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray b = f.readAll();
        // The numbers in the header are little-endian: the bytes e7 03 00 00 read as 0x3E7, which
        // is 999. Both replacements keep the length, so everything behind them stays in place.
        if (qstrcmp(damage, "count") == 0)
            b.replace(0x06, 4, QByteArray::fromHex("e7030000"));  // 999 rows over 3
        else
            b.replace(0x10, 2, QByteArray::fromHex("0200"));      // a last block the chain never reaches
        // Reading left the position at the end of the file; without going back the changed bytes
        // would be appended and the damaged header never written.
        ASSERT_TRUE(f.seek(0));
        f.write(b);
        // Closing flushes the change to disk before the import opens the file.
        f.close();
        MsgScript script;
        EXPECT_FALSE(funcMeisaiInport(folder, kMerge));
        ASSERT_EQ(script.count(), 1);
        EXPECT_EQ(script.shown().at(0).lines().at(0), kMerge + QStringLiteral("(funcMeisaiInport)"));
        EXPECT_TRUE(script.shown().at(0).text.contains(QStringLiteral("tDMeisai.DB"))) << script.shown().at(0).text.toStdString();
        EXPECT_EQ(tableContents(), before);
    }
}

TEST_F(Merge, TheFollowUpStepsBringTheRestInLine)
{
    sql(QStringLiteral("UPDATE \"mSyain.DB\" SET NenchoSyori = 6 WHERE SearchKey = 2"));
    // Keys 1 and 2 are employees of the fixture, 15 and 27 are not. The merge is expected to drop
    // the rows of the latter two here and in the year-end tables.
    for (int key : {1, 2, 15, 27}) {
        setFields(QStringLiteral("tNenHkn.DB"), QStringLiteral("SearchKey"), key,
                  {{"ISeimeiHoken", 1000.0 * key}, {"Tekiyo1", QStringLiteral("摘要")}});
    }
    // Employee 2 is left out on purpose, so that the merge has to create that year-end row, while
    // employee 1 already has one with a recognisable 77.
    for (int key : {1, 15, 27})
        setFields(QStringLiteral("tNenchoData.DB"), QStringLiteral("Syain"), key, {{"Nenzei", 77.0}, {"InputFlg", true}});
    setFields(QStringLiteral("tNenchoMeisai.DB"), QStringLiteral("Syain"), 15, {{"SikyuKbn", 0}});
    setFields(QStringLiteral("tWMSyain.DB"), QStringLiteral("SyainKey"), 1, {{"WebMeisaiUse", true}});
    // A single row for employee 1, fewer than the 16 that an employee without rows receives. It
    // shows that the merge does not top up an incomplete group.
    setFields(QStringLiteral("tZRSyain.DB"), QStringLiteral("SyainKey"), 1, {{"SikyuKbn", 0}, {"SyoriKai", 1}});
    writeSet({received(50, 1, 5000.0)});
    ASSERT_TRUE(funcMeisaiInport(folder, kMerge));

    EXPECT_EQ(count(QStringLiteral("tNenHkn.DB")), 2);
    EXPECT_EQ(count(QStringLiteral("tNenchoData.DB"), QStringLiteral("Syain IN (15, 27)")), 0);
    EXPECT_EQ(count(QStringLiteral("tNenchoMeisai.DB"), QStringLiteral("Syain = 15")), 0);
    // An existing year-end row keeps its results; a new one starts at zero.
    EXPECT_EQ(value(QStringLiteral("SELECT Nenzei FROM \"tNenchoData.DB\" WHERE Syain = 1")).toDouble(), 77.0);
    // The amount was entered in tNenHkn, so finding 1000 here shows that it is carried into the
    // existing year-end row, next to the kept result of 77.
    EXPECT_EQ(value(QStringLiteral("SELECT ISeimeiHoken FROM \"tNenchoData.DB\" WHERE Syain = 1")).toDouble(), 1000.0);
    EXPECT_EQ(value(QStringLiteral("SELECT CalcFlg FROM \"tNenchoData.DB\" WHERE Syain = 1")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT CalcFlg FROM \"tNenchoData.DB\" WHERE Syain = 2")).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT InputFlg FROM \"tNenchoData.DB\" WHERE Syain = 2")).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT Kanpu + Nenzei + KazeiKyuyo FROM \"tNenchoData.DB\" WHERE Syain = 2"))
                  .toDouble(),
              0.0);
    EXPECT_EQ(value(QStringLiteral("SELECT Tekiyo1 FROM \"tNenchoData.DB\" WHERE Syain = 2")).toString(),
              QStringLiteral("摘要"));
    // Default web-payslip and accounting-split rows only where none exist.
    EXPECT_EQ(value(QStringLiteral("SELECT WebMeisaiUse FROM \"tWMSyain.DB\" WHERE SyainKey = 1")).toInt(), 1);
    // Joining with || gives null as soon as one part is null, so the comparison also proves that
    // all three defaults are filled in. 30 December 1899 is day zero of TDateTime.
    EXPECT_EQ(value(QStringLiteral("SELECT WebMeisaiSosinFlg || '/' || WebMeisaiUse || '/' || WebMeisaiGDate "
                                   "FROM \"tWMSyain.DB\" WHERE SyainKey = 3"))
                  .toString(),
              QStringLiteral("00000000000000000/0/1899-12-30 00:00:00"));
    EXPECT_EQ(count(QStringLiteral("tZRSyain.DB"), QStringLiteral("SyainKey = 1")), 1);
    EXPECT_EQ(count(QStringLiteral("tZRSyain.DB"), QStringLiteral("SyainKey = 3")), 16);
}

// Three entries go in: 1 May in both logs and 2 May in the company's alone. Two must come out,
// since the entry found on both sides is kept once.
TEST_F(Merge, TheSavedLogAndTheReceivedLogAreJoined)
{
    // The receive road keeps the workstation's log in the work database.
    const QString work = paths::resolve(QStringLiteral("\\Holdra\\Kelton\\Db\\Temp"));
    QDir().mkpath(work);
    Database saved(work);
    // The saved table takes its columns from the company's own log and differs in name only, so
    // rows can pass between the two.
    TableDef def = company().tableDef(QStringLiteral("tMNLog.DB"));
    def.name = QString::fromLatin1(kSavedMNLogTable);
    saved.createTable(def, true);
    auto addLog = [](const Database& d, const QString& table, const QString& date) {
        Table t(d, table);
        t.append();
        t[QStringLiteral("ProcessName")].setAsString(QStringLiteral("印刷"));
        t[QStringLiteral("ProcessDate")].setAsString(date);
        t.post();
    };
    addLog(saved, QString::fromLatin1(kSavedMNLogTable), QStringLiteral("2024/05/01 10:00:00"));
    addLog(company(), QStringLiteral("tMNLog.DB"), QStringLiteral("2024/05/01 10:00:00"));
    addLog(company(), QStringLiteral("tMNLog.DB"), QStringLiteral("2024/05/02 10:00:00"));
    writeSet({received(50, 1, 5000.0)});
    ASSERT_TRUE(funcMeisaiInport(folder, kMerge));
    EXPECT_EQ(count(QStringLiteral("tMNLog.DB")), 2);
    // Dropped so that a later merge does not find this log in the work database and join it again.
    saved.deleteTable(QString::fromLatin1(kSavedMNLogTable));
}

TEST_F(Merge, SavedPayslipDataGoIntoEveryMatchingSlot)
{
    // Item 12 stands in pay slot 3 and in deduction slot 5. A key field and the amount field with
    // the same number belong together, so the saved 1000 has to replace the 1.0 in both SikyuKin3
    // and KoujoKin5.
    payslip(500, 2, 0, 6, {{"SikyuKey3", 12}, {"KoujoKey5", 12}, {"SikyuKin3", 1.0}, {"KoujoKin5", 1.0}});
    // Month 6 is finalised as month 5 is in SetUp, where that keeps a recalculation from altering
    // the rows.
    setKakutei({{"KyuyoKakutei6", true}});
    // An amount for item 12, a memo under item 2001, which ends up in MemoKojin, and a row for
    // payslip 999, which does not exist and must not make the import fail.
    for (const auto& [key, item, fields] :
         std::vector<std::tuple<int, int, QVariantMap>>{{500, 12, {{"Kingaku2", 1000.0}}},
                                                       {500, 2001, {{"Memo2", QStringLiteral("X")}}},
                                                       {999, 12, {{"Kingaku2", 5.0}}}}) {
        QVariantMap f = fields;
        f.insert(QStringLiteral("Koumoku"), item);
        Table t(company(), QStringLiteral("tMeisaiB.DB"));
        t.append();
        t[QStringLiteral("MeisaiKey")].setAsInteger(key);
        for (auto it = f.begin(); it != f.end(); ++it)
            t[it.key()].setValue(it.value());
        t.post();
    }
    ASSERT_TRUE(funcMeisaiBInport(folder, QStringLiteral("明細書退避データ取り込み")));
    EXPECT_EQ(value(QStringLiteral("SELECT SikyuKin3 FROM \"tMeisai.DB\" WHERE SearchKey = 500")).toDouble(), 1000.0);
    EXPECT_EQ(value(QStringLiteral("SELECT KoujoKin5 FROM \"tMeisai.DB\" WHERE SearchKey = 500")).toDouble(), 1000.0);
    EXPECT_EQ(value(QStringLiteral("SELECT MemoKojin FROM \"tMeisai.DB\" WHERE SearchKey = 500")).toString(),
              QStringLiteral("X"));
}

}  // namespace
