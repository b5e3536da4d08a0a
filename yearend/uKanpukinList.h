// The refund denomination table ("還付金金種表"): the notes and coins the
// payroll office needs to hand out in cash the refunds of the employees
// whose year-end adjustment is settled on its own (method 5), with
// department subtotals in department order and the grand total. The rows
// go into the work table tKinsyu (KeltonTemp) that the printed table runs
// over, the layout the cash denomination table of the payslips shares.
#pragma once

#include "engine/uNencho.h"
#include "payreports/KinsyuData.h"

#include <QList>
#include <QStringList>

namespace wd::db {
class Database;
}

namespace wd::yearend {

class TNenchoRun;

inline constexpr char kKanpukinCaption[] = "還付金金種表";

struct TKanpukinChoice {
    QList<int> Keys;   // the chosen employees
    int SortKind = 0;  // 0 employee order, 1 department order
    bool Use2000 = false;
};

// The chosen employees with a year-end result row who take part (method
// 5 as their adjustment takes them, funcNenchoHouhou; settled now; hired by
// the year-end pay date when there is one) and
// have a department in the order table, in the chosen order; whom it left
// out and why are added to leftOut. Builds and removes the department
// order table. Raises db::DbError.
QList<payreports::TMLEmployee> funcKanpukinCandidates(const db::Database& company, const TKanpukinChoice& choice,
                                                      const TNenchoDateRec& dates, QStringList& leftOut);

// The refunds in whole yen the refund reports pay the employees, from their
// stored year-end rows (read after the run's recalculation): the refund of
// one adjusted on his own, what his finalised settlement still leaves to
// refund of another (funcNenchoAloneRefund). Raises db::DbError.
QHash<int, std::int64_t> funcKanpuRead(const db::Database& company, const QList<int>& keys);

// The whole gathering of a run: the chosen employees' result rows made
// where missing, the candidates, their one recalculation, and the rows of
// those whose refund then is above 0; one whose stored refund came to 0 or
// less is left out and named. False when the recalculation failed
// (reported). Raises db::DbError.
bool procKanpukinDataMake(TNenchoRun& run, const TKanpukinChoice& choice, QList<payreports::TKinsyuRow>& rows,
                          QStringList& leftOut);

}  // namespace wd::yearend
