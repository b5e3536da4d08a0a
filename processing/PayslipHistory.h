// The payslip history written when a salary month or a bonus round is
// finalised: one summary row per employee and payment in tBeforeMeisai
// (wages for labour insurance, social-insurance total, resident tax, the
// employee's classes as they stood) and one row per chosen item in tBMFree
// (the amount or attendance value paid, and the unit-price cell a fixed
// amount came from). Both draw their keys from the counter "BMEISAI".
//
// Called by the finalising run for every employee of the master, inside
// its transaction, with the engine standing on the employee and, when he
// has a payslip of the payment, that payslip just calculated and written.
// An existing row of the payment is rewritten in place; nothing is deleted.
#pragma once

#include "foundation/core/uGfunc.h"
#include "processing/HistoryTables.h"

#include <QString>

namespace wd::processing {

// Salary (t.kind 0, month KyuyoSyoriMM) or bonus (1, round SyoyoSyoriKai).
// False after a reported database error (caption, "funcBeforeMeisaiCreate")
// or a failed counter.
bool funcBeforeMeisaiCreate(THistoryTables& t, const QString& caption);

// The engine's employee's monthly commuting amount: each of his commuting
// rows by its interval (monthly, a third, a sixth, per day times the days
// of attendance item 1 of the engine's payslip), each to the yen, summed.
Currency funcTukinGetugakuGet(const db::Database& company);

// The engine's employee's stored payslip of kind and round: on the engine's
// payslip cursor when it stands there, else found on its second cursor.
// False when there is none. Raises DbError.
bool storedPayslip(int kind, int round, TMeisai& out);
// The same, read once for both writers of the run's employee while
// tMeisai stays as it was: the payslip kept in t, null when there is none.
const TMeisai* storedPayslip(THistoryTables& t, int kind, int round);

}  // namespace wd::processing
