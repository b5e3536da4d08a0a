// The pay item trend table (明細項目推移表): for up to twelve consecutive
// months, the stored amounts of the items kept with the payslip history
// (tBMFreeItem, their amounts in tBMFree), one row per item and a total,
// with the payment, deduction and net lines; summed over the chosen
// employees or one table per employee. A bonus counts in the month of the
// employee's own pay date of it (tBeforeMeisai). The summary by job title
// reads the same sources by the same rules.
#pragma once

#include "analysis/mPrintKikanSelect.h"
#include "foundation/core/TextLines.h"
#include "foundation/core/uGfunc.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace wd::analysis {

// The work copies of tBMFreeItem and mKoumoku in the run's own work
// database (alias KeltonTemp), with the dummy rows closing each list
// (key 0, group 4; with the portrait's first dummy key -1 among the
// attendance items); removed when the run ends, however it ends. Raises
// db::DbError.
class TFreeWorkCopies {
public:
    explicit TFreeWorkCopies(bool firstDummy = false);
    ~TFreeWorkCopies();
    TFreeWorkCopies(const TFreeWorkCopies&) = delete;
    TFreeWorkCopies& operator=(const TFreeWorkCopies&) = delete;
};

struct TFreeItem {
    int key = 0;
    int kind = 0;   // 0 salary, 1 bonus
    int group = 0;  // 0 attendance, 1 payment, 2 deduction, 3 total; 4 the closing dummy
    int sortKey = 0;
    QString name;
    int prnKubun = 0;
    bool hoursMinutes = false;  // a salary time item of a company keeping hours and minutes
    bool attendance() const { return group == 0; }
    // Salary attendance items add by hours and minutes (when they are
    // times); everything else plainly.
    Currency add(Currency a, Currency b) const;
    // A value is left blank when the item prints no zeros.
    bool shown(Currency v) const { return prnKubun == 0 || v.raw() != 0; }
};
// The listed items of the groups (dummy rows among them when the groups
// ask for group 4 or the copy has key -1), read from the work copies, in
// group and sort order. Raises db::DbError.
QList<TFreeItem> funcFreeItemsRead(const QList<int>& groups);

// One stored amount with the payment it belongs to.
struct TFreeAmount {
    int syain = 0, kind = 0, year = 0, kai = 0, item = 0;
    Currency value;
    bool history = false;  // the payment has its tBeforeMeisai row
    TDateTime sikyubi = 0;
    int post = 0;
};
// Every stored amount of the employees. Raises db::DbError.
QList<TFreeAmount> funcFreeAmountsRead(const QList<int>& employees);
// The cell (0-11) of the chosen cells stno..edno an amount counts in: a
// salary amount in its month, a bonus amount in the month of its own pay
// date (none without one); -1 when it counts in none.
int funcFreeCellOf(const TFreeAmount& a, const std::array<TKikanMonth, 12>& cells, int stno, int edno);

// Formats: "#0.00" for attendance values, money "#,##0" or "#0".
QString funcFreeMoney(Currency v, bool grouped);
QString funcFreeHours(Currency v);

// The place of the total lines after the item rows: "支給計" at the end of
// the payment group, "控除計" at the end of the deduction group, "差引計"
// right after the place of "控除計" once the payment group has ended.
enum class TFreeRowKind { Item, SikyuKei, KoujoKei, Sagaku };
struct TFreeRow {
    TFreeRowKind kind = TFreeRowKind::Item;
    int item = -1;  // index into the items
};
struct TFreeTotals {
    bool sikyuKei = true, koujoKei = true, sammary = true;
};
QList<TFreeRow> funcFreeRows(const QList<TFreeItem>& items, const TFreeTotals& totals);
QString funcFreeRowName(TFreeRowKind kind);

struct TKsChoice {
    QList<int> employees;
    QList<int> groups;   // 0-3
    TFreeTotals totals;
    bool zentai = true;  // whole company; else per person
    int entry = 3, stMonth = 4, stno = 1, edno = 12;
};

struct TKsLine {
    TFreeRowKind kind = TFreeRowKind::Item;
    QString name;
    bool attendance = false;
    std::array<std::optional<Currency>, 12> cells;  // blank or not chosen: none
    std::optional<Currency> total;
};
struct TKsTable {
    int syainKey = 0;  // per person
    QString code, name;
    QList<TKsLine> lines;
};
struct TKsData {
    std::array<TKikanMonth, 12> cells{};
    int stno = 1, edno = 12;
    QList<TKsTable> tables;  // one for the whole company
    bool noData = false;     // no listed item or no stored amount at all
};
// Makes and removes the work copies itself. Raises db::DbError.
TKsData funcKoumokuSuiiGather(const TKsChoice& choice);

// A line's shown value: attendance items "#0.00", money "#,##0" in print
// and "#0" in the text outputs.
QString funcKsValueText(const TKsLine& line, const std::optional<Currency>& v, bool print);
// "%d月" of each chosen cell, empty for the others.
std::array<QString, 12> funcKsCaptions(const TKsData& data);

// The text lines: per person each table's employee line ("SyainCD",
// "SyainNM"), the heading ("", the chosen months, "計"), the item and total
// lines.
TTextLines funcKoumokuSuiiText(const TKsData& data, bool perPerson);

}  // namespace wd::analysis
