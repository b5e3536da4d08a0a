// The refund transfer list ("還付金振込一覧表"): the bank transfers that pay
// out the refunds of the employees adjusted on their own (method 5), one
// line a transfer chosen in the source-account dialog, grouped by source
// account in orders 0-2, with the list's total; printed from the work
// table tKanpuFuri (KeltonTemp), or written as text lines for a file or the
// clipboard (the lines of the payroll transfer list: eight fields a line,
// the sums under "振込金額").
#pragma once

#include "engine/uNencho.h"
#include "payreports/FurikomiListData.h"
#include "platform/db/TableDef.h"

#include <QList>
#include <QPair>
#include <QStringList>

#include <vector>

namespace wd::yearend {

class TNenchoRun;

inline constexpr char kKanpuFuriCaption[] = "還付金振込一覧表";

struct TKanpuFuriChoice {
    QList<int> Accounts;           // the chosen source accounts
    QList<QPair<int, int>> Lines;  // the chosen transfer lines (employee, RowID)
    int SortKind = 0;              // 0-5
    int Range = 0;                 // 0 all, 1 without leavers, 2 leavers only
    TDateTime LastClosing = 0;     // the previous year's last closing date
};

// The dialog's parallel comma lists of employees and transfer rows as
// pairs; a field that is no number ends neither list early, it is passed
// over with its partner.
QList<QPair<int, int>> funcKanpuFuriPairs(const QString& syainKeys, const QString& rowIDs);

// The work tables of a run: tPrintSyain (the chosen lines) and tKanpuFuri
// (the transfers), for a TWorkTables of the run.
std::vector<db::TableDef> funcKanpuFuriTables();

// The transfers of the chosen lines whose employee takes part, in the
// chosen order, each employee given his result row where missing,
// recalculated once and listed when his refund then is above 0;
// tPrintSyain and tKanpuFuri written. Whom the selection left out, and one
// whose stored refund the recalculation took away, are added to leftOut.
// False when the recalculation failed (reported). Raises db::DbError.
bool procKanpuFuriDataMake(TNenchoRun& run, const TKanpuFuriChoice& choice, QList<payreports::TFuriKomiRow>& rows,
                           QStringList& leftOut);

}  // namespace wd::yearend
