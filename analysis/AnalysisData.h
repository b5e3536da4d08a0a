// What the management reports share: the chosen employees with their
// departments, the items, each employee's payslips (recalculated first
// while the payment in process is among the chosen and open), the walk of
// the employees into departments (a department closes after its
// sub-departments and covers its whole branch) or report groups, and the
// sums of an item with their shown mark.
#pragma once

#include "foundation/core/uGfunc.h"
#include "payreports/MonthList.h"
#include "payreports/PayslipSlots.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <vector>

namespace wd::analysis {

using payreports::TMLEmployee;
using payreports::TPayslipSlots;

enum class TAnOrder { Code, Department, Group };

// The chosen employees (keys bound, never spliced) in the department order
// table, with a payslip of the kind in one of the payments (kind -1: any
// payslip at all), in the order asked. groupField names the report group
// ("KyuyoMeisai", "SyoyoMeisai"). The department order table must be
// built. Raises db::DbError.
QList<TMLEmployee> funcAnEmployees(const QList<int>& keys, int kind, const QList<int>& kais, TAnOrder order,
                                   const QString& groupField = QStringLiteral("KyuyoMeisai"));

struct TAnItem {
    int key = 0;
    int kind = 0;   // ShikyuKubun
    int group = 0;  // ItemGroup of mKoumoku: 0 attendance, 1 payment, 2 deduction, 3 total
    QString name;
    int prnKubun = 0;
    int sortKey = 0;
    bool hoursMinutes = false;  // a time item (ItemTani 2) of a company keeping hours and minutes
};
// Reads the items of a query over mKoumoku (SearchKey, ShikyuKubun,
// ItemGroup, ItemMei, PrnKubun, SortKey and, when present, ItemTani).
QList<TAnItem> funcAnItemsRead(db::Dataset& q);

// A sum with its mark: shown once any payslip holds the item and either
// PrnKubun is 0 or the amount is not 0.
struct TAnCell {
    Currency value;
    bool shown = false;
    void add(const TAnItem& item, Currency v)
    {
        shown = shown || item.prnKubun == 0 || v.raw() != 0;
        value = payreports::funcTimeAdd(value, v, item.hoursMinutes);
    }
    // The sums of two sets of payslips together.
    void merge(const TAnItem& item, const TAnCell& other)
    {
        shown = shown || other.shown;
        value = payreports::funcTimeAdd(value, other.value, item.hoursMinutes);
    }
};

// The cells of one employee or unit: for item i and column k, cell
// i * width + k.
using TAnCells = std::vector<TAnCell>;
// The column of a payment (kind, month or round), or -1 when it counts in
// none.
using TAnColumnOf = std::function<int(int kind, int kai)>;
// Adds the employees' payslips of a kind in the payments (empty: all) to
// their cells (cells[i] those of employees[i], each items × width): each
// item of that kind its value on the first slot of its group holding it,
// in the payslip's column. Each employee's payslip of the payment in
// process is recalculated first (in a transaction of its own) when it is
// among them, recalc is set and it is not finalised; the engine's tables
// must be open then. Raises db::DbError.
void procAnPayslipCells(std::vector<TAnCells>& cells, const QList<TMLEmployee>& employees, int kind,
                        const QList<int>& kais, bool recalc, const QString& caption, const QList<TAnItem>& items,
                        int width, const TAnColumnOf& columnOf);
// A unit's cells: its members' cells (indexes into cells) together.
TAnCells funcAnUnitCells(const QList<TAnItem>& items, int width, const std::vector<TAnCells>& cells,
                         const QList<int>& members);

// A compared unit: a department level closed by the walk, or a report
// group; members are indexes into the employees.
struct TAnUnit {
    int level = 0;       // department level; 0 for a group
    int key = 0;         // department key whose employees the unit closes first; group key
    int sortKey = 0;     // the department's place in the order table
    QString name;        // own department name, or the group's name
    QString path;        // department names from the top, joined by "-"
    QList<int> members;
};
// Departments in the order they close: each after its sub-departments,
// with its whole branch.
QList<TAnUnit> funcAnDepartmentUnits(const QList<TMLEmployee>& employees);
// Report groups in employee order, named from tMeisaiDesign (blank when it
// has no row). Raises db::DbError.
QList<TAnUnit> funcAnGroupUnits(const QList<TMLEmployee>& employees);

// A pay date as "4月25日" (no leading zeros); empty for no date.
QString funcAnDayText(TDateTime date);

// The month lists' money and plain forms.
QString funcAnMoney(Currency value);          // "#,##0"
QString funcAnHours(Currency value);          // "#,##0.00"

}  // namespace wd::analysis
