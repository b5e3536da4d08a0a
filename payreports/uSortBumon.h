// The department order table every report listed by department shares:
// tSortBumon in the work folder (alias KeltonTemp), one row per department
// with a running SortKey that puts every department after all of its
// sub-departments (post-order), siblings in code order. A report joins it
// to the employees on Bumon = SearchKey and orders by SortKey, SyainCD;
// each department's subtree is then one contiguous run that ends with the
// department itself, so a subtotal closes a sub-department before its
// parent's subtotal covers the whole subtree.
//
// Sub-departments of a department whose KaiFlg is clear are not visited:
// they, and the employees in them, are absent from the table and so from
// every report joined to it.
//
// One report run at a time builds it:
//
//     TSortBumonRun run;        // clears the build mark
//     procSortBumonCreate();    // at the start of the gathering
//     ... SQL joining kSortBumonTable ...
//                               // run's end deletes the table, also after an error
#pragma once

#include <QList>
#include <QString>

#include <array>

namespace wd::payreports {

// The table as queries of the company database name it (the work folder is
// attached under its alias).
inline constexpr char kSortBumonTable[] = "\"KeltonTemp\".tSortBumon";

// One department: the mBumon.DB columns the reports read, and its place.
struct TSortBumonRow {
    int SearchKey = 0;
    int SortKey = 0;                   // 1, 2, 3 ... in post-order
    std::array<QString, 4> BumonCD{};  // codes of levels 0-3 along the path
    int BumonLevel = 0;                // 0 (top) to 3
    std::array<QString, 4> BumonNM{};  // names along the path; own name at BumonLevel
    bool KaiFlg = false;               // has sub-departments
};

// The departments of the master in post-order, SortKey numbered from 1.
// Siblings are compared by their code texts; a child belongs to the
// parent whose codes it repeats exactly.
QList<TSortBumonRow> funcSortBumonOrder(const QList<TSortBumonRow>& master);

// Builds tSortBumon from mBumon.DB of the company (an existing one is
// replaced) and sets the build mark. Raises db::DbError; the caller's
// clean-up deletes what was built.
void procSortBumonCreate();
// Deletes tSortBumon and clears the mark when it is set; nothing otherwise
// (never built, or deleted already).
void procSortBumonDelete();
// Whether the mark is set.
bool funcSortBumonBuilt();

// The department level at which a report moving from the department path
// prev (level prevLevel) to next must close its subtotals: the first level
// 0..prevLevel whose codes differ; prevLevel + 1 when none does (next lies
// below prev, so nothing closes). Subtotals close from prevLevel down to
// the level given, deepest first.
int funcSortBumonBreakLevel(const std::array<QString, 4>& prev, int prevLevel, const std::array<QString, 4>& next);

// The span of one report run: clears the build mark at its start (a run
// that never builds deletes nothing) and deletes the table at its end.
class TSortBumonRun {
public:
    TSortBumonRun();
    ~TSortBumonRun();
    TSortBumonRun(const TSortBumonRun&) = delete;
    TSortBumonRun& operator=(const TSortBumonRun&) = delete;
};

}  // namespace wd::payreports
