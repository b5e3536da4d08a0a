// The attendance set-up masters as their windows save them: the company
// holidays, the reasons with their day-count links and the work patterns
// with their item rules; the copies taken when such a window opens and
// the comparison at closing that decides whether the open month must be
// tallied again. Each save is one transaction of the company database;
// database errors are raised for the window to report.
#pragma once

#include "attendance/KinmuRules.h"
#include "attendance/uSGRec.h"
#include "platform/db/Database.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <map>
#include <vector>

namespace wd::attendance {

// ---------------------------------------------------------------------------
// Company holidays (mKyuuji)

// One row of a holiday grid; 0 stands for an empty cell. selectKbn 0 a
// date (day), 1 a weekday (week and youbi).
struct THolidayRow {
    int key = 0;  // 0: not saved yet
    bool use = true;
    QString name;
    int kinmuKbn = 1;  // 1 scheduled, 2 legal holiday
    int month = 1;
    int selectKbn = 0;
    int day = 1;
    int week = 0;
    int youbi = 0;
};
// The holidays of one kind (0 built-in, 1 the company's), in key order.
std::vector<THolidayRow> funcKyuujituLoad(const db::Database& company, int systemKbn);
// The cells that apply after the select kind was set or changed: a weekday
// holiday has no day (an empty week becomes 1, an empty weekday Sunday), a
// date holiday no week and weekday (an empty day becomes 1).
void procKyuujituSelectApply(THolidayRow& row);
// A day too large for the month, lowered on leaving the cell: February at
// most 29, April, June, September and November at most 30.
int funcKyuujituDayClamp(int month, int day);
// Stores the grids: rows whose key is in neither grid are deleted; a user
// row without key takes one from the counter "KYUUJITU" (a failed counter
// skips that row).
void procKyuujituSave(const db::Database& company, const std::vector<THolidayRow>& system,
                      const std::vector<THolidayRow>& user);

// ---------------------------------------------------------------------------
// Reasons (mJiyuu, tJiyuSum)

struct TJiyuuRow {
    int key = 0;  // 0: not saved yet
    int sortKey = 0;
    bool use = true;
    QString name;
    QString shortName;
    std::map<int, int> summary;  // day-count item → SummaryKbn; a missing item is 0 ("×")
};
// The reasons of one kind (0 system, 1 the company's), in key order.
std::vector<TJiyuuRow> funcJiyuuLoad(const db::Database& company, int systemKbn);
// The choices of an item column: paid-leave days (item 4), the linked
// substitute days item, or "×,○".
QStringList funcJiyuuChoices(int item, const TSGKLink& links);
// The first two item columns are never both "○": choosing position 1 in
// one sets the other to 0. column is the index into items.
void procJiyuuFirstColumns(TJiyuuRow& row, const QList<int>& items, int column);
// Empty, or the refusal when a stamp day uses the reason; key 0 never is.
QString funcJiyuuUsed(const db::Database& company, int key);
// Stores the grids: a reason in neither grid loses its rows; every kept
// reason's summary rows are written whole for the given items; a user row
// without key takes one from "JIYUU".
void procJiyuuSave(const db::Database& company, const std::vector<TJiyuuRow>& system, const std::vector<TJiyuuRow>& user,
                   const QList<int>& items);

// ---------------------------------------------------------------------------
// Work patterns (mKinmu, tKinTod)

// Saves the pattern and its rule rows (rewritten whole). Adding: the key
// from "KINMU" and the last sort position; otherwise the pattern's own
// key and sort key. An hours-kind pattern keeps only its break length and
// no late/early settings. Returns the key; 0 when the counter failed.
int funcKinmuSave(const db::Database& company, TKinmu kinmu, const std::vector<TKinTodRow>& rows, bool adding);
// Deletes the pattern and its rules and numbers the others 1..n again.
void procKinmuDelete(const db::Database& company, int key);
// Moves the pattern at list position from (0-based, sort order) to
// position to: it takes to ± 0.1 and the list is numbered 1..n again from
// the side that keeps the keys apart.
void procKinmuSortMove(const db::Database& company, int from, int to);
// SortKey 1..n in sort order.
void procKinmuSortRenumber(const db::Database& company);
// The same for any list kept in order by SortKey with the key Searchkey
// (work patterns, calendars), inside the caller's transaction.
void procSortKeyRenumber(const db::Database& company, const QString& table);
// The row at list position from (0-based, sort order) to position to: it
// takes to ± 0.1, towards the side it came from, and the list is numbered
// 1..n again; in the caller's transaction. False (nothing written) when
// the positions are equal or outside the list.
bool procSortKeyMove(const db::Database& company, const QString& table, int from, int to);
// The salary payslip designs (key, name) in table order.
std::vector<TComb> funcSalaryDesigns(const db::Database& company);

// ---------------------------------------------------------------------------
// Copies at opening, comparison at closing

// A master's tables copied into the work folder (KeltonTemp) under their
// own names when the window opens; compare() tells whether a field that
// the tally reads changed; the copies go with the object.
class TSGMasterSnapshot {
public:
    enum Kind { Jiyuu, Kinmu };
    TSGMasterSnapshot(const db::Database& company, Kind kind);
    ~TSGMasterSnapshot();
    TSGMasterSnapshot(const TSGMasterSnapshot&) = delete;
    TSGMasterSnapshot& operator=(const TSGMasterSnapshot&) = delete;
    // True when a compared field, or the number of rows, differs; also
    // when the copies could not be made or read.
    bool changed() const;

private:
    db::Database company_;
    Kind kind_;
    bool ok_ = false;
};

// Every employee's open attendance month tallied again, each in its own
// transaction (funcKintaiSyukeiEach); the messages it collected.
QStringList funcSGRetallyAll(const QString& caption, const std::function<void(int done, int total)>& progress = {});

}  // namespace wd::attendance
