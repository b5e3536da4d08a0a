// The year-end reference date and the method the year-end adjustment takes
// an employee by. The adjustment works with that method, and so does every
// report that asks which payment carries an employee's adjustment or
// whether he is refunded on his own: a leaver's method on his master is
// not the one he is adjusted by.
#pragma once

#include "foundation/core/SysRecords.h"
#include "platform/db/Database.h"
#include "platform/db/Dataset.h"

#include <array>
#include <map>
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

// Whether the payment that settles the adjustment of each method 0-4 is
// finalised: the December salary for 0, bonus rounds 1-4. Raises
// db::DbError.
using TNenchoSettling = std::array<bool, 5>;
TNenchoSettling funcNenchoSettlingFinalised(const db::Database& company);

// What the year of each adjusted employee still leaves to settle once the
// payment that settles his adjustment (the December salary for method 0,
// that bonus round for 1-4) is finalised: his annual tax less what was
// withheld and less what that payment settled, which his result row keeps
// as KabusokuKin then. Positive is tax still to collect, negative tax to
// refund; both are settled on their own, as an adjustment made on its own
// is. The method is the one the adjustment takes by the reference date
// kijunbi. Only employees with such a difference are in the map; keys
// limits the look to those employees (all when empty). Raises db::DbError.
std::map<int, qint64> funcNenchoOutstanding(const db::Database& company, TDateTime kijunbi,
                                            const std::vector<int>& keys = {});
// The same with the settling payments' state read already.
std::map<int, qint64> funcNenchoOutstanding(const db::Database& company, TDateTime kijunbi,
                                            const std::vector<int>& keys, const TNenchoSettling& finalised);

// What the map of funcNenchoOutstanding holds for employee key; 0 when none.
qint64 funcNenchoOutstandingOf(const std::map<int, qint64>& outstanding, int key);

// Whether the refund reports settle an employee on his own: one adjusted on
// his own (method 5 by funcNenchoHouhou), or one whose finalised settlement
// leaves a refund outstanding (funcNenchoOutstanding below 0).
bool funcNenchoRefundAlone(int method, qint64 outstanding);
// The refund they pay him: the stored refund (Kanpu) of one adjusted on his
// own, what is outstanding of another.
qint64 funcNenchoAloneRefund(int method, qint64 kanpu, qint64 outstanding);

// The employees of the company the refund reports are for
// (funcNenchoRefundAlone), in key order. Raises db::DbError.
std::vector<int> funcNenchoAloneKeys(const db::Database& company, const TKaisyaDef& kaisya);

}  // namespace wd
