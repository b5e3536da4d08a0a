// What the table layer counts of each statement, against which tables, and
// how the check of a run's counts at two company sizes names what grew.
#include "platform/db/tests/DbFixture.h"

#include "platform/testsupport/core/RunReads.h"

#include <gtest/gtest-spi.h>

#include <functional>
#include <map>

using namespace wd;
using namespace wd::db;
using namespace wd::db::test;

namespace {

// Before the test body runs, the set-up leaves two tables: the employees and three departments.
// That work must not show up in the counts, because the check fails on a table a case does not
// expect, and the case that reads no table expects none.
class ReadCounts : public DbFixture {
protected:
    void SetUp() override
    {
        // The override replaces the base's set-up, which would not run at all without this call.
        DbFixture::SetUp();
        // This handle ends with SetUp. The test opens its own by the same name and finds the
        // tables filled.
        Database db(QStringLiteral("Kelton"));
        db.createTable(employees());
        // The cases rest on these rows: a full walk expects five, and the searches expect no key
        // 99 and nobody named "nobody".
        fillEmployees(db);
        TableDef d;
        d.name = QStringLiteral("tBumon.DB");
        d.fields = {fInteger(QStringLiteral("Code")), fString(QStringLiteral("Name"), 20)};
        d.indexes = {{QStringLiteral("PrimaryIndex"), {QStringLiteral("Code")}, IndexKind::Primary}};
        db.createTable(d);
        Table t(db, QStringLiteral("tBumon.DB"));
        // Names follow the codes as D1, D2 and D3, so the lookup of code 2 expects D2.
        for (int code : {1, 2, 3}) {
            t.append();
            t.field(QStringLiteral("Code")).setAsInteger(code);
            t.field(QStringLiteral("Name")).setAsString(QStringLiteral("D%1").arg(code));
            t.post();
        }
    }
};

// The counts expected of one table. What a case leaves out is expected to be zero, not ignored. Of
// the full-scan steps only their presence is compared, so a case does not depend on their exact
// number.
struct Counted {
    quint64 statements = 0, rows = 0, searches = 0;
    bool scanned = false;  // full-scan steps
};

// Each statement of a cursor or a query counts against the tables it
// reads, whatever it finds: its rows, its key searches, and its full-scan
// steps against the tables it reads whole only. A table it does not read
// counts nothing.
TEST_F(ReadCounts, EachStatementCountsAgainstTheTablesItReads)
{
    Database db(QStringLiteral("Kelton"));
    const QString employees = QStringLiteral("mSyain"), departments = QStringLiteral("tBumon");
    // Opens the query and lets it go without moving through its rows. The join still expects five
    // rows counted for each table, so the counting must not wait for the caller to step.
    const auto query = [&](const char* sql) {
        Query q(db, QString::fromUtf8(sql));
        q.open();
    };
    const struct Case {
        const char* what;
        std::function<void()> body;
        // Keyed by the bare table name: a cursor opened on "mSyain.DB" is expected under "mSyain",
        // the same key as a query that names the table in its SQL.
        std::map<QString, Counted> counted;
    } cases[] = {
        {"a walk of every row",
         [&] {
             Table t(db, QStringLiteral("mSyain.DB"));
             for (t.first(); !t.eof(); t.next()) {
             }
         },
         {{employees, {.statements = 1, .rows = 5, .scanned = true}}}},
        {"a key search that finds nothing",
         [&] { EXPECT_FALSE(Table(db, QStringLiteral("mSyain.DB")).findKey({99})); },
         {{employees, {.statements = 1, .searches = 1}}}},
        {"a locate by a field no index has, finding nothing",
         [&] { EXPECT_FALSE(Table(db, QStringLiteral("mSyain.DB")).locate(QStringLiteral("Name"), {QStringLiteral("nobody")})); },
         {{employees, {.statements = 1, .searches = 1, .scanned = true}}}},
        {"a lookup by the key of another table",
         [&] {
             EXPECT_EQ(Table(db, QStringLiteral("tBumon.DB")).lookup(QStringLiteral("Code"), {2}, QStringLiteral("Name")),
                       QVariant(QStringLiteral("D2")));
         },
         {{departments, {.statements = 1, .rows = 1, .searches = 1}}}},
        {"a query joining both, the employees read whole",
         [&] { query("SELECT S.Name, B.Name FROM mSyain S JOIN tBumon B ON B.Code = S.Bumon"); },
         {{employees, {.statements = 1, .rows = 5, .scanned = true}}, {departments, {.statements = 1, .rows = 5}}}},
        {"a query that finds nothing, reading a table whole",
         [&] { query("SELECT SearchKey FROM mSyain WHERE Name = 'nobody'"); },
         {{employees, {.statements = 1, .scanned = true}}}},
        {"an update searching by a field no index has, run twice",
         [&] {
             // A new Query is made on each pass, so two statements are expected under the one
             // table, with no rows since none match.
             for (int k = 0; k < 2; ++k) {
                 Query u(db, QStringLiteral("UPDATE mSyain SET Bumon = 4 WHERE Name = :N"));
                 u.bind(QStringLiteral("N"), QStringLiteral("nobody"));
                 u.execSQL();
             }
         },
         {{employees, {.statements = 2, .scanned = true}}}},
        {"the statements of one text, each",
         [&] { db.execSQL(QStringLiteral("UPDATE tBumon SET Name = 'x' WHERE Code = 1; DELETE FROM mSyain WHERE Kihonkyu < 0")); },
         {{departments, {.statements = 1}}, {employees, {.statements = 1, .scanned = true}}}},
        {"a query that reads no table", [&] { query("SELECT 1"); }, {}},
        {"a walk still standing on its second row",
         [&] {
             // Static, so the cursor outlives the lambda and its statement is still open when the
             // counts are compared. Only the rows reached so far are expected, 2 of the 5.
             static std::unique_ptr<Table> left;
             left = std::make_unique<Table>(db, QStringLiteral("mSyain.DB"));
             left->first();
             left->next();
         },
         {{employees, {.statements = 1, .rows = 2, .scanned = true}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const wd::test::TableReads got = wd::test::readsOf(c.body);
        // This direction catches a table that was counted but not expected; the loop after it
        // catches one that was expected but never counted.
        for (auto it = got.constBegin(); it != got.constEnd(); ++it) {
            const RowReads& r = it.value();
            const auto want = c.counted.find(it.key());
            // Must be an ASSERT: it leaves the test when the table is missing from the case, since
            // the lines below dereference the iterator.
            ASSERT_NE(want, c.counted.end()) << it.key().toStdString() << " counted:\n" << wd::test::describeReads(got);
            EXPECT_EQ(r.statements, want->second.statements) << it.key().toStdString();
            EXPECT_EQ(r.rows(), want->second.rows) << it.key().toStdString();
            EXPECT_EQ(r.searches, want->second.searches) << it.key().toStdString();
            EXPECT_EQ(r.fullScanSteps > 0, want->second.scanned) << it.key().toStdString();
            // Holds even where nothing was found: a search that misses still takes steps.
            EXPECT_GT(r.steps, 0u) << it.key().toStdString();
        }
        for (const auto& [table, want] : c.counted)
            EXPECT_TRUE(got.contains(table)) << table.toStdString() << " not counted";
    }
}

// The check of a run at two sizes, on counts made by hand: each failure a
// line naming the table and what grew, and none of a run within its bounds.
TEST(ReadsBounded, EachFailureNamesTheTableAndWhatGrew)
{
    // Builds one run's counts from a headcount and a plain map, copying entry by entry because the
    // checked type keeps its reads in another container.
    const auto at = [](int employees, std::map<QString, RowReads> reads) {
        wd::test::SizedReads out{employees, {}};
        for (const auto& [t, r] : reads)
            out.reads.insert(t, r);
        return out;
    };
    const QString employees = QStringLiteral("mSyain"), rates = QStringLiteral("tHoken"), payslips = QStringLiteral("tMeisai");
    // The walk of every employee, and his payslip searched by its key.
    const std::map<QString, RowReads> sound40{{employees, {.walked = 40, .statements = 1, .fullScanSteps = 39, .steps = 400}},
                                              {payslips, {.walked = 40, .searches = 40, .statements = 40, .steps = 800}}};
    // Three times the employees of the smaller run. Growth is taken per further employee, so fixed
    // costs cancel out: rows give (120 - 40) / 80 = 1 and full-scan steps (119 - 39) / 80 = 1,
    // both just at the bound.
    const std::map<QString, RowReads> sound120{{employees, {.walked = 120, .statements = 1, .fullScanSteps = 119, .steps = 1200}},
                                               {payslips, {.walked = 120, .searches = 120, .statements = 120, .steps = 2400}}};
    // The most each count may grow per further employee. tHoken is left out on purpose: a table
    // not listed is held to a bound of 0.
    const std::map<QString, wd::test::PerEmployee> bounds{{employees, {.rows = 1, .fullScanSteps = 1}},
                                                      {payslips, {.rows = 1, .statements = 1}}};
    // Takes the map by value, so the sound runs stay as they are for the next case. The table's
    // whole entry is replaced, or added if new, and the others stay within bounds, so only the
    // changed table can fail.
    const auto with = [](std::map<QString, RowReads> reads, const QString& table, RowReads r) {
        reads[table] = r;
        return reads;
    };
    const struct Case {
        const char* what;
        std::map<QString, RowReads> small, large;
        // The complete set of lines expected, in any order. The figures follow from the two runs:
        // full-scan steps of 360 and 1080 give 720 / 80 = 9 per further employee, while payslip
        // steps of 8000 and 72000 grow ninefold for a company three times as large.
        QStringList failures;
    } cases[] = {
        {"a run within its bounds", sound40, sound120, {}},
        {"a table not listed searched by its key for each employee, finding nothing",
         with(sound40, rates, {.searches = 40, .statements = 40, .steps = 400}),
         with(sound120, rates, {.searches = 120, .statements = 120, .steps = 1200}),
         {"tHoken: statements per further employee 1 > bound 0 (not listed)",
          "tHoken: key searches per further employee 1 > bound 0 (not listed)"}},
        {"a table of 10 rows read whole for each employee by a statement the run has anyway",
         with(sound40, rates, {.statements = 1, .fullScanSteps = 360, .steps = 900}),
         with(sound120, rates, {.statements = 1, .fullScanSteps = 1080, .steps = 2700}),
         {"tHoken: full-scan steps per further employee 9 > bound 0 (not listed)"}},
        {"a search of each payslip passing every payslip before it",
         with(sound40, payslips, {.walked = 40, .searches = 40, .statements = 40, .steps = 40 * 40 * 5}),
         with(sound120, payslips, {.walked = 120, .searches = 120, .statements = 120, .steps = 120 * 120 * 5}),
         {"tMeisai: steps grow faster than the company: 8000 at 40 employees, 72000 at 120"}},
        {"a payslip read twice",
         with(sound40, payslips, {.walked = 80, .searches = 40, .statements = 40, .steps = 800}),
         with(sound120, payslips, {.walked = 240, .searches = 120, .statements = 120, .steps = 2400}),
         {"tMeisai: rows per further employee 2 > bound 1"}},
        {"a field the walk's read fields leave out, read again whole for each employee",
         with(sound40, employees, {.walked = 40, .fetched = 1, .widened = 1, .statements = 2, .fullScanSteps = 39, .steps = 410}),
         with(sound120, employees, {.walked = 120, .fetched = 3, .widened = 3, .statements = 2, .fullScanSteps = 119, .steps = 1230}),
         {"mSyain: rows read again whole for a field the read fields left out: 1 at 40 employees, 3 at 120"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ::testing::TestPartResultArray results;
        {
            // Failures raised while this object lives go into results instead of failing the test.
            // The inner block ends it before the comparison below, whose own failure must be
            // reported for real.
            const ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
            wd::test::expectReadsBounded(at(40, c.small), at(120, c.large), bounds);
        }
        QStringList lines;
        for (int i = 0; i < results.size(); ++i) {
            // One failure may carry several lines, so each message is stripped of its "Failed"
            // heading, 7 characters with the line break, and then split.
            QString message = QString::fromStdString(results.GetTestPartResult(i).message());
            if (message.startsWith(QStringLiteral("Failed\n")))
                message.remove(0, 7);
            // Cuts the listing of counts that follows the failure lines, and with it the scoped
            // trace at the end. Without that marker indexOf() gives -1, and left(-1) keeps the
            // whole message.
            lines << message.left(message.indexOf(QStringLiteral("\nat 40 employees:"))).split(QLatin1Char('\n'));
        }
        // A copy, since the case is const and sorting works in place. Both lists are sorted so
        // that the order of reporting does not matter.
        QStringList want = c.failures;
        lines.sort();
        want.sort();
        // Compared as whole texts, so a missing, extra or reworded line fails. For the run within
        // its bounds both sides are empty.
        EXPECT_EQ(lines.join(QLatin1Char('\n')).toStdString(), want.join(QLatin1Char('\n')).toStdString());
    }
}

}  // namespace
