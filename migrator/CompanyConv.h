// The company and its pay calendar: the older control master into the
// target's company row and paying accounts, the salary and bonus tables
// into the calendar and the processing state, and the check that the pay
// dates run forward. The target's single rows (from the initial data) are
// edited in place; columns not named keep their initial values.
#pragma once

#include "migrator/ConvertContext.h"

#include <QString>

namespace wd::db {
class Database;
}

namespace wd::migrator {

class TOlderDatabase;

// A year and a month joined as digits: 2004 and 4 give 200404.
int funcYearMonth(int year, int month);

// mKaisya and tFuriGinkou ("FURIBK") from `コントロールマスター`; sets the
// context's company values. Raises OlderDbError or db::DbError.
bool funcKaisyaConv(const TOlderDatabase& kyuyo, const db::Database& target, TConvertContext& ctx);
// mSimeSikyu and tKakutei from the salary and bonus tables and the year-end
// settings of nencho. Raises OlderDbError or db::DbError.
bool funcSimeConv(const TOlderDatabase& kyuyo, const TOlderDatabase& nencho, const db::Database& target,
                  TConvertContext& ctx);
// False, after the message naming the later month or round, when a pay date
// precedes an earlier one. Raises db::DbError.
bool funcSikyubiCheck(const db::Database& target);

}  // namespace wd::migrator
