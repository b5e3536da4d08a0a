// The comparison lists (部門比較 / 帳票グループ比較 of pay, bonus and
// attendance): the items as rows and the compared units as columns —
// departments with a subtotal column for every parent after its
// sub-departments, or report groups — ending with the company total
// "総合計"; seven columns a block, a block running over as many pages as its
// item rows need. The text file and the clipboard lay the same out one line
// per unit.
#pragma once

#include "analysis/AnalysisData.h"
#include "foundation/core/TextLines.h"

namespace wd::analysis {

struct THikakuChoice {
    int kind = 0;             // 0 salary, 1 bonus
    int mode = 0;             // 0 departments, 1 report groups
    bool attendance = false;  // the attendance items of the salary payslips
    QList<int> employees;
    QList<int> kais;          // chosen months or rounds
    bool sikyu = true, koujo = true, goukei = true;  // item groups (pay and bonus)
    bool recalc = true;
    QString caption;
};

struct THikakuColumn {
    QString name;   // whole; print cuts it to 14 bytes
    int count = 0;
    bool total = false;  // "総合計"
    QList<TAnCell> cells;  // by item row
};

struct THikakuData {
    QList<TAnItem> items;
    QList<THikakuColumn> columns;
    bool empty() const { return items.isEmpty() || columns.size() <= 1; }
};

// Gathers the units and their sums; builds and removes the department
// order table itself; the engine's tables must be open when recalc is set.
// Raises db::DbError.
THikakuData funcHikakuGather(const THikakuChoice& choice);

// The columns of each block: seven at most, the pending ones opening the
// next.
QList<QList<int>> funcHikakuBlocks(int columns);
inline constexpr int kHikakuColumnsPerBlock = 7;

// A column's heading in print: the name cut to 14 bytes on a character
// boundary; and a cell's printed value ("#,##0", "#,##0.00" on attendance).
QString funcHikakuPrintName(const QString& name);
QString funcHikakuCellText(const TAnCell& cell, bool attendance);

// Whether an item row is printed on a shaded background.
bool funcHikakuShaded(int itemKey);

// The heading line ("部門名" or "明細書名", "人数", the items), a line per unit
// and the company line; values in the plain decimal form.
TTextLines funcHikakuText(const THikakuData& data, int mode);

}  // namespace wd::analysis
