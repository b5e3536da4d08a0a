// The bank-transfer list (給与振込一覧表 / 賞与振込一覧表): one line per chosen
// transfer row with the amount the transfer file pays it, grouped by
// source account in orders 0-2, with counts and totals. The rows go into
// the work table tFuriKomi (alias KeltonTemp) that the printed list runs
// over; the text file and the clipboard take the same rows.
#pragma once

#include "foundation/core/TextLines.h"

#include <QList>
#include <QPair>
#include <QString>

#include <cstdint>

namespace wd::payreports {

struct TFuriKomiRow {
    int FuriMotoCD1 = 0;
    QString FuriMoto;   // source bank and branch names
    QString Kubun;      // "電信扱い" / "文書扱い"
    QString FuriSaki;   // destination bank and branch names
    int Kuchisuu = 1;
    QString KouzaNO, KouzaKN, KouzaNM;
    std::int64_t FuriKomi = 0;
    QString YokinKind;     // the source account's "普通" / "当座"
    QString KouzaSyumoku;  // the destination's
};

struct TFuriKomiChoice {
    int kind = 0;  // 0 salary, 1 bonus
    int kai = 0;   // the month or round
    QList<QPair<int, int>> rows;  // chosen (employee, RowID)
    int sortKind = 0;             // 0-5
    QString caption;
};

// Gathers the rows: the chosen pairs into tPrintSyain (the work folder),
// the payment's employees recalculated first while it is the one in
// process and not finalised (each alone; the engine's tables open), then
// each chosen transfer row with an amount, in the chosen order. Removes
// tPrintSyain again. Raises db::DbError.
QList<TFuriKomiRow> procFurikomiDataMake(const TFuriKomiChoice& choice);

// tFuriKomi in the work folder, made anew with the rows; removing it and
// tPrintSyain (nothing when absent). Raise db::DbError.
void procFurikomiTableWrite(const QList<TFuriKomiRow>& rows);
void procFurikomiTablesDelete();

// Per source account (orders 0-2): its count and sum.
struct TFuriKomiTotal {
    int count = 0;
    std::int64_t amount = 0;
};
QHash<int, TFuriKomiTotal> funcFurikomiAccountTotals(const QList<TFuriKomiRow>& rows);

// The header, the account lines (orders 0-2), the rows and "合  計".
TTextLines funcFurikomiText(const QList<TFuriKomiRow>& rows, int sortKind);

}  // namespace wd::payreports
