// The cash denomination table (給与金種表 / 賞与金種表): for every chosen
// employee paid an amount in cash in the current payment, how many notes
// and coins of each value make it up, with department subtotals (in
// department order) and a grand total. The rows are gathered here into the
// work table tKinsyu (alias KeltonTemp) that the printed table runs over.
#pragma once

#include "foundation/core/uGfunc.h"
#include "payreports/MonthList.h"

#include <QHash>

#include <QList>
#include <QString>

#include <array>

namespace wd::payreports {

// The values, largest first.
inline constexpr std::array<int, 10> kKinsyuValues = {10000, 5000, 2000, 1000, 500, 100, 50, 10, 5, 1};
using TKinsyuCounts = std::array<std::int64_t, 10>;

// The greedy split of an amount of yen; the 2000-yen note only when used.
TKinsyuCounts funcKinsyuSplit(std::int64_t yen, bool use2000);

// The cash item of the kind: 56 salary, 63 bonus.
int funcKinsyuItem(int kind);

struct TKinsyuRow {
    int SearchKey = 0;
    int Color = 0;        // 0 an employee, 1 a subtotal or the total
    QString SyainCD;      // a subtotal or total: the count and "名"
    QString SyainNM;      // a subtotal: the department; the total: "総 合 計"
    TKinsyuCounts counts{};
    Currency Genkin;
};

struct TKinsyuChoice {
    int kind = 0;               // 0 salary, 1 bonus
    int kai = 0;                // the month or round
    QList<int> employees;       // chosen keys
    int sortKind = 0;           // 0 employee code, 1 departments
    bool use2000 = false;
};

// Gathers the rows: the chosen employees with a payslip of the payment
// (and a department in the order table), each recalculated through the
// engine while the payment is not finalised (each in a transaction of his
// own, the engine's tables open), those with a cash amount above 0 split,
// subtotals closed as the departments change. Builds and removes the
// department order table itself. Raises db::DbError.
QList<TKinsyuRow> procKinsyuDataMake(const TKinsyuChoice& choice, const QString& caption);

// The rows of the people in their order, each with his amount: his notes
// and coins, in department order (sortKind 1) a subtotal row for each
// department level the next person leaves (children before their parent,
// a parent covering its whole subtree), and the total "総 合 計". Nothing
// when there is no one.
QList<TKinsyuRow> funcKinsyuRows(const QList<TMLEmployee>& people, const QHash<int, std::int64_t>& amounts,
                                 int sortKind, bool use2000);

// tKinsyu.db in the work folder, made anew with the rows; and removing it
// (nothing when it is not there). Raise db::DbError.
void procKinsyuTableWrite(const QList<TKinsyuRow>& rows);
void procKinsyuTableDelete();
inline constexpr char kKinsyuTable[] = "tKinsyu.DB";

// The names of tKinsyu's count columns, in value order ("10000" ... "1").
QString funcKinsyuField(int index);

}  // namespace wd::payreports
