// The year-end row brought in line with a change of an employee's year-end
// data, whichever road made it (the entry, the declaration's transfer, the
// family window, the employee master, the reports' recalculation), and
// what that moved of what his adjustment leaves to settle apart once the
// payment that settled it was finalised (funcNenchoOutstanding), in the
// words the office is told.
//
// Every road goes through funcNenchoFollow, so one change gives one row and
// one message whichever road it took.
#pragma once

#include "engine/uNencho.h"

#include <QString>

#include <functional>
#include <vector>

namespace wd::db {
class Database;
}

namespace wd {


// An employee whose outstanding difference a recalculation moved, with his
// annual tax and what is left to settle apart after it.
struct TOutstandingChange {
    int Key = 0;
    QString Who;  // "<code> <name>"
    engine::Yen Annual = 0;
    engine::Yen Outstanding = 0;  // above 0 to collect, below 0 to refund
    bool operator==(const TOutstandingChange&) const = default;
};

struct TNenchoFollow {
    bool Ok = false;  // false: the recalculation failed and has said why
    std::vector<TOutstandingChange> Changed;  // in the order of the keys
};

// The recalculation a change of employee key's year-end data takes: while
// the payment that settles his adjustment is open, that payslip calculated
// again (its write brings his year-end row); once it is finalised, his
// adjustment calculated again, the payslip staying as paid; otherwise
// nothing, the settling payslip calculating it when it is made. t.syain is
// moved to him. False after a reported failure.
bool funcNenchoDataReCalc(TNenchoTables& t, int key, const QString& caption);

// Runs recalc, inside the caller's transaction, and gives the employees of
// keys whose outstanding difference it moved. The caller commits only when
// Ok, and then tells the office. Raises db::DbError.
TNenchoFollow funcNenchoFollow(const db::Database& company, const std::vector<int>& keys,
                               const std::function<bool()>& recalc);
// funcNenchoFollow of employee key with funcNenchoDataReCalc.
TNenchoFollow funcNenchoFollow(TNenchoTables& t, int key, const QString& caption);

// The message of the employee on screen whose outstanding difference
// changed: the annual tax, and the tax to collect (outstanding above 0) or
// to refund (below 0) apart from the settling payment.
QString funcOutstandingMessage(engine::Yen annual, engine::Yen outstanding);
// The same naming each employee, one line each (a long list is cut,
// naming how many more there were); empty when none changed.
QString funcOutstandingMessage(const std::vector<TOutstandingChange>& changed);

}  // namespace wd
