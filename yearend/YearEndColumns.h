// The columns later law added to the year-end tables (incomes, single
// parent, the reason a non-resident counts, the family row a declaration
// line came from). A data folder made before them lacks them: they are
// added at the end of its tables, empty, which reads as the common case
// (no income, not a single parent, no reason), when a year-end window or
// the declaration classes first open the folder.
#pragma once

namespace wd::db {
class Database;
}

namespace wd::yearend {

// Adds every field of the program's layout that the folder's year-end
// tables lack. Nothing for a table the folder does not have. Raises the
// table layer's error.
void procYearEndColumnsAdd(const db::Database& company);

}  // namespace wd::yearend
