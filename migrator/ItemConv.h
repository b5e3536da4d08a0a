// The older product's items and calculation settings into the target's pay
// items, calculation unit prices and their base items; then the
// employees' fixed amounts. Attendance items, unit prices and calculated
// items are matched to the initial data's by name; plain payment and
// deduction items are always added. Each step writes in one transaction and
// raises OlderDbError or db::DbError.
#pragma once

#include "migrator/ConvertContext.h"

#include <QString>

namespace wd::db {
class Database;
}

namespace wd::migrator {

class TOlderDatabase;

// An item's short name: its name without blanks, cut to whole characters
// within 8 bytes.
QString funcItemRyaku(const QString& name);

// Unit-price names from the salary items of codes 15 to 24.
bool funcKeisanTSet(const TOlderDatabase& kyuyo, TConvertContext& ctx);
// Attendance items from the captions of `給与項目名テーブル` (code 3).
bool funcKomokuKintaiConv(const TOlderDatabase& kyuyo, const db::Database& target, TConvertContext& ctx);
// Calculation unit prices of slots 0-9 with the control master's rates; a
// rate with a fraction is rounded to the nearest whole number and noted.
bool funcKeisanTankaConv(const TOlderDatabase& kyuyo, const db::Database& target, TConvertContext& ctx);
// The ten calculated payment items with their coded and display formulas.
bool funcKomokuKeisanConv(const TOlderDatabase& kyuyo, const db::Database& target, TConvertContext& ctx);
// Salary and bonus payment and deduction items by position; an item sign
// already taken becomes the sign of the item's own key, noted.
bool funcKomokuConv(const TOlderDatabase& kyuyo, const db::Database& target, TConvertContext& ctx);
// The employees' fixed amounts of the items of their pay system.
bool funcKoteiTanka(const TOlderDatabase& kyuyo, const db::Database& target, const TConvertContext& ctx);
// Every unit price's base items: the fixed salary payments that have an
// older item of the same name.
bool funcKeisanTankaObjConv(const TOlderDatabase& kyuyo, const db::Database& target);

}  // namespace wd::migrator

namespace wd::migrator {

// Every payslip layout's calculation order rebuilt now that the items are
// complete; false (after the engine's report) when there is no layout or
// the last one fails.
bool funcMeisaiKmkPointUp(const db::Database& target, const QString& caption);

}  // namespace wd::migrator
