// The reason tables: mJiyuu (why a stamp day is what it is: attendance,
// paid leave, absence ...) and tJiyuSum (how each reason counts into the
// attendance day-count items).
#pragma once

#include "foundation/core/uGfunc.h"

#include <QList>

namespace wd::db {
class Database;
class Table;
}  // namespace wd::db

namespace wd::attendance {

// The attendance day-count items among the pay items (mKoumoku).
extern const char kJiyuDayItemFilter[];

// SummaryKbn of tJiyuSum: how a reason counts into a day-count item.
namespace JiyuSummary {
constexpr int None = 0;       // "×"
constexpr int Whole = 1;      // one day
constexpr int FirstHalf = 2;  // "前": half a day
constexpr int SecondHalf = 3; // "後": half a day
}  // namespace JiyuSummary

// The day-count items in key order. Raises db::DbError.
QList<int> funcJiyuDayItems(const db::Database& company);

// SummaryKbn of (jiyuu, kintai) in tJiyuSum (its table, on any row); 0
// when there is no row. Raises db::DbError.
int funcJiyuSummaryKbn(db::Table& jiyuSum, int jiyuu, int kintai);

// The days a summary counts: 1 for a whole day, 0.5 for a half, else 0.
Currency funcJiyuDays(int summaryKbn);

}  // namespace wd::attendance
