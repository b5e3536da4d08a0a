// What a batch run read through the table layer, and the check that each
// further employee costs it a bounded amount of work of each table it
// touches, whatever the size of the company: counted work (rows,
// statements and SQLite's own steps inside them), not time, so the check
// is the same on any machine.
//
//     const auto [small, large] = atBothSizes([&](int n) { return SizedReads{n, readsOf([&] { runAt(n); })}; });
//     expectReadsBounded(small, large, {{"mSyain", {.rows = 1, .statements = 1}}});
#pragma once

#include "platform/db/Dataset.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <string>
#include <utility>

namespace wd::test {

using TableReads = QHash<QString, db::RowReads>;

// What the table layer read while body ran, by table (db::rowReads());
// tables it touched nothing of are left out.
TableReads readsOf(const std::function<void()>& body);

struct SizedReads {
    int employees = 0;
    TableReads reads;
};

// What runAt(employees) gives at the two company sizes every check of a
// run's reads compares, the smaller first: whatever a run reports, one
// SizedReads or several.
template <class RunAt>
auto atBothSizes(RunAt&& runAt)
{
    auto small = runAt(40);
    auto large = runAt(120);
    return std::pair{std::move(small), std::move(large)};
}

// What each further employee may cost a run of one table.
struct PerEmployee {
    double rows = 0;           // rows handed back: walked, fetched, of query results
    double statements = 0;     // statements that read it: walks, fetches, searches, queries
    double fullScanSteps = 0;  // rows SQLite stepped through reading it (or an index of it) whole
};

// Failures of the test unless, of one batch run at two company sizes:
//  - no measure of any table (rows, statements, SQLite's steps of every
//    kind) grows faster than the company, within a tenth and a few of the
//    run's own: a run that reads rows again for each row it reads, or
//    searches for each employee a table that grows with the company,
//    grows faster;
//  - rows read again whole for a field a walk's read fields left out are
//    as many at both sizes;
//  - each further employee costs at most the bounds of perEmployee of each
//    table listed, and nothing of a table not listed: no row, statement
//    (a walk or a key search among them) or full-scan step.
// Each failure names the table and what grew.
void expectReadsBounded(const SizedReads& small, const SizedReads& large,
                        const std::map<QString, PerEmployee>& perEmployee);

// The counts, a table a line, for a failure's message.
std::string describeReads(const TableReads& reads);

// Whether EXPLAIN QUERY PLAN's steps (db::QueryPlans) find the rows of
// table, by its name or alias in the query, through an index and never by
// reading it whole.
bool searchedThroughIndex(const QStringList& steps, const QString& table);

}  // namespace wd::test
