// The wage trend tables (合計賃金推移表 / 部門別賃金推移表): for every item, the
// chosen salary months and bonus rounds of the year side by side with a
// total, for all chosen employees or per department (each department with
// its whole branch, after its sub-departments). The rows go into the work
// table tGoukei (alias KeltonTemp) and are read back in its print order;
// the printed table, the text file and the clipboard take them from there.
#pragma once

#include "analysis/AnalysisData.h"
#include "foundation/core/TextLines.h"

#include <array>

namespace wd::analysis {

struct TSuiiChoice {
    int kind = 0;             // 0 totals, 1 per department
    QList<int> employees;
    bool kyuyo = false, syoyo = false;  // salary months / bonus rounds reported
    int kyuyoSt = 1, kyuyoEd = 12;
    int syoyoSt = 1, syoyoEd = 4;
    bool recalc = true;
    QString caption;
};

// One row of tGoukei.
struct TGoukeiRow {
    int BumonKey = 0;   // the department's SortKey; 0 for the totals
    int PageKbn = 0;    // 0 salary money items, 1 attendance and bonus
    int ShikyuKbn = 0;
    int ItemGroup = 0;  // 0 payment, 1 deduction, 2 total, 3 attendance
    int Sort = 0;
    int Color = 0;
    int ItemNo = 0;     // 0 for heading rows
    int Ninzu = 0;
    QString ItemMei;
    std::array<QString, 13> Data{};
    QString path;       // the department's path (not stored)
};

// The rows, in print order; empty when no employee or no item is found.
// Builds and removes the department order table itself; the engine's
// tables must be open when recalc is set. Raises db::DbError.
QList<TGoukeiRow> funcChinginSuiiRows(const TSuiiChoice& choice);

// tGoukei made anew with the rows and read back in the order "BumonKey,
// PageKbn, ShikyuKbn, ItemGroup, Sort, SearchKey"; and removing it. Raise
// db::DbError.
QList<TGoukeiRow> procGoukeiTableWrite(const QList<TGoukeiRow>& rows);
void procGoukeiTableDelete();

// The text lines (header, department lines, month and round lines).
TTextLines funcChinginSuiiText(const TSuiiChoice& choice, const QList<TGoukeiRow>& rows);

// The items a choice lists (salary, bonus, both or all), Kintai14's item
// left out through a bound value. Raises db::DbError.
QList<TAnItem> funcSuiiItems(bool kyuyo, bool syoyo);

}  // namespace wd::analysis
