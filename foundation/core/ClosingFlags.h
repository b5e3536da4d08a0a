// The closing flags of a company (tKakutei, one row): once the salary of a
// month or the bonus of a round is closed, its data takes no more entry.
#pragma once

#include <optional>

namespace wd::db {
class Database;
}

namespace wd {

enum class ClosingKind { Salary, Bonus };

// Whether tKakutei of the company marks salary month (or bonus round) number
// as closed; nullopt when the table has no row yet. A number of 0 or less
// stands for none in process and is never closed, though the table is still
// opened. Raises db::DbError, also for a number the table has no flag for.
std::optional<bool> closingFlag(const db::Database& company, ClosingKind kind, int number);

}  // namespace wd
