// What the daily and the monthly report screens share: the attendance items
// of the item master as the grids' item columns, the item columns' cells of
// an employee's row, and the tally of one employee run in a transaction of
// its own, as the screens start it while they show or recompute a month.
#pragma once

#include "attendance/TimeCardCommands.h"

#include <functional>

#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <vector>

namespace wd::db {
class Database;
}

namespace wd::attendance {

// One attendance item of the item master (ShikyuKubun 0, ItemGroup 0,
// ItemAttr 1), in its display order (SortKey).
struct TReportItem {
    int key = 0;
    int unit = 0;  // ItemTani: 0 days, 1 count, 2 time
    QString name;  // ItemRyaku
    bool link = false;  // one of the four overtime links: never typed into
};
// As many columns as the master holds attendance items.
std::vector<TReportItem> funcReportItems(const db::Database& company, const TSGKLink& links);

// The slot (0-19) of each item column on a header's keys, −1 for an item
// the header does not carry (its cell shows "-").
std::vector<int> funcReportColSlots(const std::vector<TReportItem>& items, const std::array<int, 20>& keys);

// The text of a value in an item cell: a time as hh:mm (mode of
// funcTimeDispEx), a day or count as its number, nothing for 0.
QString funcReportValueText(int unit, Currency value, int timeMode);

// Where Enter goes on a report grid: "→" along the rows, each searched up
// to its own last column; "↓" down the columns up to lastColAll. A row is
// searched when usable, a cell taken when the screen calls it a target.
// Enter on the departure column goes on at the arrival column of the
// following rows. Not found: TCellPos{}; the wrap starts from (0, −1) "→"
// or (−1, 0) "↓".
struct TReportEnter {
    bool down = false;
    int departureCol = -1;
    int arrivalCol = 0;
    std::function<int(int row)> lastCol;
    int lastColAll = 0;
    std::function<bool(int row)> usable;
    std::function<bool(int row, int col)> target;
};
TCellPos funcReportNextCell(int rows, const TReportEnter& rules, int row, int col);

// " AND Syain = :S" for one employee, nothing for all (0): a query of one
// employee's rows names him, so that his index serves it.
QString funcOneSyainAnd(int syain);
// The month headers of the period getudo by employee: one employee's, or
// every employee's (0).
std::map<int, TTCHead> funcReportHeads(int getudo, int syain = 0);

// funcKintaiSyukei of one employee in a transaction of its own: a month the
// tally cannot finish stays as it was. A database error is reported
// (caption, "funcKintaiSyukei") and added to messages; false then and when
// the tally failed.
bool funcKintaiSyukeiOne(int syain, bool reportOnly, bool keepHeader, QStringList& messages, const QString& caption);

// The tally's messages after a run, as one warning; nothing when empty.
void procTallyMessagesShow(const QStringList& messages);

}  // namespace wd::attendance
