/*
 * Measures the work of a run, table by table, as the difference of the table layer's counters, and
 * checks two such measurements taken at two company sizes against each other. readsOf supplies the
 * counts; expectReadsBounded puts every table through every entry of kMeasures and collects all
 * faults into one failure, which ends with describeReads of both sizes. searchedThroughIndex
 * stands apart and judges the text of a query plan.
 */
#include "platform/testsupport/core/RunReads.h"

#include <QSet>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace wd::test {

namespace {

// The work of a run's own that does not scale with the company (its
// masters, the walk's first rows, a field's row read again): in rows or
// statements, and in SQLite's steps.
constexpr double kRunsOwn = 8;
// Added to both limits of a measure counted in steps, where kRunsOwn serves rows and statements.
constexpr double kRunsOwnSteps = 64;

// One line of the check: of picks the count, and bound points at the member of PerEmployee that
// limits it, so a new measure needs a row in kMeasures and no new code.
struct Measure {
    const char* name;
    quint64 (*of)(const db::RowReads&);
    double PerEmployee::*bound;  // nullptr: none of its own (walks and searches are statements)
    bool perEmployee;            // bounded per further employee: by bound, or to nothing for a table not listed
    bool steps;                  // SQLite's steps inside the statements
};

// A statement's steps other than its full scans are its work on each row
// it reaches, through an index or not: they are held to the company's
// growth, which finds a search that passes more rows as the company grows.
const Measure kMeasures[] = {
    {"rows", [](const db::RowReads& r) { return r.rows(); }, &PerEmployee::rows, true, false},
    {"statements", [](const db::RowReads& r) { return r.statements; }, &PerEmployee::statements, true, false},
    {"walks", [](const db::RowReads& r) { return r.walks; }, nullptr, true, false},
    {"key searches", [](const db::RowReads& r) { return r.searches; }, nullptr, true, false},
    {"full-scan steps", [](const db::RowReads& r) { return r.fullScanSteps; }, &PerEmployee::fullScanSteps, true, true},
    {"sort steps", [](const db::RowReads& r) { return r.sortSteps; }, nullptr, false, true},
    {"auto-index steps", [](const db::RowReads& r) { return r.autoIndexSteps; }, nullptr, false, true},
    {"steps", [](const db::RowReads& r) { return r.steps; }, nullptr, false, true},
};

// Whole numbers below 1e15 print without decimals, others with four significant digits: 80 gives
// 80, 2.0 / 3 gives 0.6667.
std::string figure(double v)
{
    if (v == std::floor(v) && std::fabs(v) < 1e15)
        return std::to_string(qint64(v));
    return QString::number(v, 'g', 4).toStdString();
}

}  // namespace

TableReads readsOf(const std::function<void()>& body)
{
    const TableReads before = db::rowReads();
    body();
    TableReads out;
    // The counters run on across calls, so a table first touched by body has no entry in before
    // and counts from a default RowReads.
    const TableReads after = db::rowReads();
    for (auto it = after.constBegin(); it != after.constEnd(); ++it) {
        const db::RowReads d = it.value() - before.value(it.key());
        if (!(d == db::RowReads()))
            out.insert(it.key(), d);
    }
    return out;
}

void expectReadsBounded(const SizedReads& small, const SizedReads& large,
                        const std::map<QString, PerEmployee>& perEmployee)
{
    ASSERT_GT(small.employees, 0);
    ASSERT_GT(large.employees, small.employees);
    QSet<QString> tables;
    // The tables of both runs are joined, so one read at the larger size alone is still checked,
    // with zeros for the smaller.
    for (const TableReads* r : {&small.reads, &large.reads})
        for (auto it = r->constBegin(); it != r->constEnd(); ++it)
            tables.insert(it.key());
    QStringList names = tables.values();
    names.sort();
    const double scale = double(large.employees) / small.employees;
    const double further = large.employees - small.employees;
    const std::string sizes = " at " + std::to_string(small.employees) + " employees, ";
    const std::string atLargeSize = " at " + std::to_string(large.employees);
    std::string faults;
    for (const QString& t : names) {
        const std::string table = t.toStdString();
        const db::RowReads s = small.reads.value(t), l = large.reads.value(t);
        const auto listed = perEmployee.find(t);
        for (const Measure& m : kMeasures) {
            const double own = m.steps ? kRunsOwnSteps : kRunsOwn, at = double(m.of(s)), atLarge = double(m.of(l));
            // With 40 and 120 employees scale is 3: 40 rows at the small size allow about 40 * 3 *
            // 1.1 + 8 = 140 at the large one.
            if (atLarge > at * scale * 1.1 + own)
                faults += table + ": " + m.name + " grow faster than the company: " + figure(at) + sizes
                          + figure(atLarge) + atLargeSize + "\n";
            // A listed table is not held to a bound for walks and key searches, which have none; a
            // table not listed goes on with bound 0.
            if (!m.perEmployee || (listed != perEmployee.end() && !m.bound))
                continue;
            const double bound = listed == perEmployee.end() ? 0 : listed->second.*m.bound;
            // From 40 to 120 employees further is 80, so a bound of 1 row allows 80 + 8 = 88 more
            // rows.
            if (atLarge - at > bound * further + own)
                faults += table + ": " + m.name + " per further employee " + figure((atLarge - at) / further)
                          + " > bound " + figure(bound) + (listed == perEmployee.end() ? " (not listed)" : "") + "\n";
        }
        if (l.widened != s.widened)
            faults += table + ": rows read again whole for a field the read fields left out: "
                      + std::to_string(s.widened) + sizes + std::to_string(l.widened) + atLargeSize + "\n";
    }
    if (!faults.empty())
        ADD_FAILURE() << faults << "at " << small.employees << " employees:\n"
                      << describeReads(small.reads) << "at " << large.employees << " employees:\n"
                      << describeReads(large.reads);
}

std::string describeReads(const TableReads& reads)
{
    // A QHash has no fixed order; sorted names let two reports be compared line by line.
    QStringList names = reads.keys();
    names.sort();
    std::string out;
    for (const QString& n : names) {
        const db::RowReads& r = reads[n];
        out += QStringLiteral("  %1: %2 walked, %3 fetched (%4 read again whole), %5 of query results; "
                              "%6 statements (%7 walks, %8 key searches); steps %9 (full scan %10, sort %11, "
                              "auto-index %12)\n")
                   .arg(n)
                   .arg(r.walked)
                   .arg(r.fetched)
                   .arg(r.widened)
                   .arg(r.returned)
                   .arg(r.statements)
                   .arg(r.walks)
                   .arg(r.searches)
                   .arg(r.steps)
                   .arg(r.fullScanSteps)
                   .arg(r.sortSteps)
                   .arg(r.autoIndexSteps)
                   .toStdString();
    }
    return out;
}

bool searchedThroughIndex(const QStringList& steps, const QString& table)
{
    bool searched = false;
    for (const QString& step : steps) {
        // The name must end the step or be followed by a space, so that a step on emp does not
        // count for an alias e. One such scan decides, even when another step searches the table.
        if (step.startsWith(QStringLiteral("SCAN ") + table + QLatin1Char(' ')) || step == QStringLiteral("SCAN ") + table)
            return false;
        // A search by rowid reads USING INTEGER PRIMARY KEY, has no INDEX in it and does not
        // count.
        searched = searched
                   || (step.startsWith(QStringLiteral("SEARCH ") + table + QStringLiteral(" USING "))
                       && step.contains(QStringLiteral("INDEX")));
    }
    return searched;
}

}  // namespace wd::test
