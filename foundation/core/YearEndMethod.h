// The year-end reference date and the method the year-end adjustment takes
// an employee by. The adjustment works with that method, and so does every
// report that asks which payment carries an employee's adjustment or
// whether he is refunded on his own: a leaver's method on his master is
// not the one he is adjusted by.
#pragma once

#include "foundation/core/SysRecords.h"
#include "platform/db/Database.h"
#include "platform/db/Dataset.h"

#include <vector>

namespace wd {

// The year-end reference date: the December closing date, or the pay date
// of the last bonus round when that is later.
TDateTime funcNenchoKijunbi(const TKaisyaDef& kaisya);

// Whether an employee of employment state syugyoKbn left by the reference
// date kijunbi: a leaving state (1, 2, 5) whose leaving date is on or
// before it, an empty date (0) counting as on or before every date.
bool funcNenchoTaisyoku(int syugyoKbn, TDateTime taisyokuDay, TDateTime kijunbi);

// The year-end method the adjustment takes the employee by (0 with the
// December salary, 1-4 with that bonus round, 5 on its own, 6 none): his
// stored method nenchoSyori, save that one who left by the reference date
// is adjusted on his own (SyugyoKbn 2 and 5) or not at all (1).
int funcNenchoHouhou(int nenchoSyori, int syugyoKbn, TDateTime taisyokuDay, TDateTime kijunbi);
// The same of the employee the dataset stands on, by its columns
// NenchoSyori, SyugyoKbn and TaisyokuDay. Raises db::DbError when one is
// missing.
int funcNenchoHouhou(db::Dataset& employee, TDateTime kijunbi);

// The employees of the company adjusted on their own (method 5 by
// funcNenchoHouhou), in key order: those the refund reports are for.
// Raises db::DbError.
std::vector<int> funcNenchoAloneKeys(const db::Database& company, const TKaisyaDef& kaisya);

}  // namespace wd
