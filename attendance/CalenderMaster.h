// The company calendars as the calendar window keeps them: the list in
// its order, one calendar with its days of the attendance year and its
// monthly item rules held in memory while it is edited, its save, delete
// and move, the use check before a delete, the month the window opens on,
// the editing rules of the rounding dialog, and the pages of the calendar
// list. Saves, deletes and moves are one transaction of the company
// database each; database errors are raised for the window to report.
#pragma once

#include "attendance/TimeCardMonth.h"
#include "attendance/uCalender.h"
#include "attendance/uSGRec.h"

#include <QList>
#include <QString>

#include <map>
#include <vector>

namespace wd::db {
class Database;
}

namespace wd::attendance {

// One monthly item rule of a calendar (tCalTod); times in hours.minutes,
// 0 for none.
struct TCalTodT {
    int Calender = 0;
    int Komoku = 0;
    int UseKbn = 0;
    Currency MaximumTime;
    Currency MinimumTime;
    int HasuuTani = 0;  // minutes, 0-60
    int HasuuKbn = 0;   // 0 none, 1 up, 2 half up, 3 down
};

// The calendar being edited: CalenderRec and CalDayList (uCalender.h),
// its rules, the salary payslip designs and the work patterns of its
// design.
extern std::vector<TCalTodT> CalTodList;
extern std::vector<TComb> MDesignList;
extern std::vector<TComb> KinmuList;

// The salary payslip designs (SikyuKbn 0) in table order.
void procMDesignListSet(const db::Database& company);
// The name of a design of MDesignList; empty when the key is not there.
QString funcMDesignName(int key);
// The work patterns of a design in their order (SortKey).
std::vector<TComb> funcKinmuListOf(const db::Database& company, int mDesign);
// KinmuList := the patterns of the design.
void procKinmuListSet(const db::Database& company, int mDesign);
// Position of a key in a list; −1 when it is not there.
int funcCombIndex(const std::vector<TComb>& list, int key);

// The calendars (key, name) in list order.
std::vector<TComb> funcCalenderList(const db::Database& company);

// The stored days of the calendar in attendance year `year` (month keys
// year × 100 + 1 to 12), in key order; none when it has no day of month 1.
std::vector<TCalDayT> funcCalDayListLoad(const db::Database& company, int calender, int year);
// Writes the days of attendance year `year` of the calendar by date: a
// stored day of that year takes the day in memory of the same date, a
// missing one is added, one without a day in memory goes. Rows of other
// calendars and of other years are never touched. Every row written
// carries the calendar's key.
void procCalDayListWrite(const db::Database& company, int calender, int year, const std::vector<TCalDayT>& days);

// The items a calendar of design mDesign carries rules for: the
// scheduled-hours item (links.Syotei, when linked) first, then the
// design's attendance time items in slot order, without empty slots, the
// late and early-leave items (7, 9, 67), the scheduled-hours and the
// going-out time item, and without repeating an item.
QList<int> funcCalTodItems(const db::Database& company, int mDesign, const TSGKLink& links);
// CalTodList for CalenderRec: its items, each with the stored rule of the
// calendar (CalenderRec.Searchkey) when there is one; with carry, the rule
// an item has there comes first (a calendar set up again keeps the rules
// edited before).
void procCalTodListMake(const db::Database& company, const TSGKLink& links, const std::vector<TCalTodT>* carry = nullptr);

// Loads a stored calendar into the calendar state: CalenderRec from its
// row, KinmuList for its design (unchanged when the design is not among
// MDesignList), its days of the attendance year and its rules. False when
// no row has the key.
bool procCalenderLoad(const db::Database& company, int calender, int year, const TSGKLink& links);

// Stores the calendar state under name, in one transaction: a stored
// calendar (isNew false) keeps key listKey and its place and has its rules
// rewritten; a new one takes the next key of the counter "CALENDER" and
// the last place. Days are written by procCalDayListWrite for the
// attendance year. Returns the key. A stored calendar whose row is gone,
// or a counter that gives no key, raises db::DbError and writes nothing.
int funcCalenderSave(const db::Database& company, bool isNew, int listKey, const QString& name, int year);

// Empty when no employee's setting names the calendar; otherwise the
// refusal: the first five employees as "CODE:NAME" and "  他(<n>名)". A
// database error is reported (caption, "funcDataUseCheck") and gives the
// search-error text "データファイルの検索エラー", which refuses as well.
QString funcCalenderUseCheck(const db::Database& company, int calender, const QString& caption);
// Whether an employee's setting names the calendar.
bool funcCalenderInUse(const db::Database& company, int calender);
// Deletes the calendar with its days of every year and its rules, and
// numbers the others 1..n again, in one transaction.
void procCalenderDelete(const db::Database& company, int calender);
// Moves the calendar at list position from to position to (0-based, see
// procSortKeyMove) in one transaction; false when nothing moved.
bool procCalenderSortMove(const db::Database& company, int from, int to);

// The month buttons of the calendar window: the attendance year shown
// against the payroll year and salary month, as the time card has them,
// but month 12 is never red.
TMonthButtons funcCalMonthButtons(int syoriYY, int syoriNen, int kyuyoSyoriMM, bool finalised, int kyuyoKaisiMM);

// ---------------------------------------------------------------------------
// The rounding dialog

// One row of its grid; limits as display texts ("8:15", empty for 0).
struct TKmkHasuuRow {
    int Komoku = 0;
    QString name;
    QString lower;
    QString upper;
    int tani = 0;
    int kbn = 0;
};
// A row for each rule whose item is an attendance time item, in list order.
std::vector<TKmkHasuuRow> funcKmkHasuuRows(const db::Database& company, const std::vector<TCalTodT>& rules);
// A limit as the grid shows it (any positive time as h:mm, minutes of 60
// or more carried) and as it is typed (hours.minutes).
QString funcLimitShow(const QString& text);
QString funcLimitEdit(const QString& shown);
// A rounding unit kept within 0-60 minutes.
int funcHasuuTaniClamp(int minutes);
// OK of the dialog: each row into the rule of its item, and the late,
// early-leave and going-out rounding into the calendar.
void procKmkHasuuApply(const std::vector<TKmkHasuuRow>& rows, int tiSouTani, int tiSouKbn, std::vector<TCalTodT>& rules,
                       TCalender& calender);

// ---------------------------------------------------------------------------
// The calendar list

// One printed page: its texts by place name ("NM", "Design", "W<week>_<day>"
// for the day kinds, "R<row>_<col>" for the rules, see mPrnCalender).
using TCalenderListPage = std::map<QString, QString>;
// The pages of the chosen calendars in key order.
std::vector<TCalenderListPage> funcCalenderListPages(const db::Database& company, const QList<int>& keys, int syotei);
// A day kind as the list prints it: "勤務", "所休", "法休", else empty.
QString funcKyuujituText(int kind);

}  // namespace wd::attendance
