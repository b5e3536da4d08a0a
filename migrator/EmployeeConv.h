// The employees and their side tables: the employee master with its
// department, title and municipality found by their converted codes and its
// insurance grades from the older premium table; then paid leave and
// commuting. Each later step finds its employee by the converted employee
// code, so an employee skipped for want of a key never moves another
// employee's rows onto the wrong person. Each step writes in one
// transaction and raises OlderDbError or db::DbError.
#pragma once

#include "foundation/core/uGfunc.h"
#include "migrator/ConvertContext.h"

#include <QString>

namespace wd::db {
class Database;
}

namespace wd::migrator {

class TOlderDatabase;

// The converted employee code: the older department code followed by the
// employee code, right-aligned in 10.
QString funcSyainCode(const QString& bumonCode, const QString& syainCode);

// Remaining leave days from their whole and fractional parts: a fraction
// below 10 counts tenths, from 10 on hundredths (5 → 0.5, 25 → 0.25).
double funcYukyuDays(qint64 whole, qint64 fraction);

// The commuting class of a tax-free amount.
int funcKotsuKikan(qint64 taxFree);

bool funcSyainConv(const TOlderDatabase& kyuyo, const TOlderDatabase& nencho, const db::Database& target,
                   const TConvertContext& ctx);
bool funcYuukyuConv(const TOlderDatabase& kyuyo, const db::Database& target);
bool funcTsuukinConv(const TOlderDatabase& kyuyo, const db::Database& target);

}  // namespace wd::migrator

namespace wd::migrator {

// Transfers of each employee into tSFuri: per-person accounts and cash in
// the order account 1, account 2, cash (a fixed amount, the remainder, or
// the whole pay), or the company-level entry. Two entries of one pay kind
// that would both take the remainder stop the run with a message naming the
// employee and the kind (false).
bool funcFurikomiConv(const TOlderDatabase& kyuyo, const db::Database& target, const TConvertContext& ctx);
// The dependants' summary (tFuyouSet) and placeholder family rows (tFamily)
// from the year-end data.
bool funcFuyouConv(const TOlderDatabase& nencho, const db::Database& target);

}  // namespace wd::migrator

namespace wd::migrator {

// The year's payment totals of the year-end data into tNenchoMeisai: for
// each of the 16 payments (12 salary months, 4 bonus rounds) whose total pay
// is not 0, one hand-entered row.
bool funcNenchoMeisaiConv(const TOlderDatabase& nencho, const db::Database& target);

}  // namespace wd::migrator
