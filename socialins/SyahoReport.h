// What every report on the revision rows does first: the rows of the
// working period recomputed with the grade table of the period, so that
// the totals, averages and decided grades read are current.
#pragma once

#include <QString>

namespace wd::db {
class Database;
}

namespace wd::socialins {

class GradeTable;

// Recomputes and writes the revision rows of the working period
// (SyahoWorkYY, SyahoWorkMM) for the report kind SyahoRepKind (1 the annual
// determination, 2 the monthly change). Runs inside the caller's
// transaction on company; raises the table layer's error.
void procSyahoPeriodReKeisan(const db::Database& company, GradeTable& grades);

// The same in a transaction of its own, committed before the caller reads
// the rows: a failure leaves every row as it was and is raised.
void procSyahoPeriodReKeisanCommit(const db::Database& company, GradeTable& grades);

// The year and month of the date after the first "*" of a revision-month
// entry (procSetKaiteiList); false when it holds none.
bool funcKaiteiEntryPeriod(const QString& entry, int& year, int& month);

}  // namespace wd::socialins
