// What a batch run read through the table layer, and the check that it
// reads each employee's rows a bounded number of times whatever the size
// of the company: counted work, not time, so the check is the same on any
// machine.
//
//     const auto [small, large] = atBothSizes([&](int n) { return SizedReads{n, readsOf([&] { runAt(n); })}; });
//     expectReadsBounded(small, large, {{"mSyain", 1}});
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

// What the table layer read while body ran, by table (db::rowReads(), the
// queries' rows under ""); tables it read nothing of are left out.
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

// Failures of the test unless, of one batch run at two company sizes:
//  - no table is read more rows per employee at the larger size than at
//    the smaller (within a tenth, and a few rows of the run's own): a run
//    that reads rows again for each row it reads grows faster;
//  - rows read again whole for a field a walk's read fields left out are
//    as many at both sizes;
//  - each further employee costs at most that many rows of each table of
//    perEmployee (queries under ""), whatever the run reads once.
void expectReadsBounded(const SizedReads& small, const SizedReads& large,
                        const std::map<QString, double>& perEmployee);

// The counts, a table a line, for a failure's message.
std::string describeReads(const TableReads& reads);

// Whether EXPLAIN QUERY PLAN's steps (db::QueryPlans) find the rows of
// table, by its name or alias in the query, through an index and never by
// reading it whole.
bool searchedThroughIndex(const QStringList& steps, const QString& table);

}  // namespace wd::test
