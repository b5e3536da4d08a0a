// The month lists: the payslip input check list (明細入力確認表), the pay and
// deduction list (支給控除一覧表) and the attendance list (勤怠一覧表). Each
// shows the payslips of chosen months (bonus: rounds) of chosen employees,
// one column per employee and one row per item, with department subtotal
// columns and a grand total, or report-group totals; printed seven columns
// a page, or written as delimited text lines.
//
// One skeleton serves the three; TMonthListShape holds what differs. The
// run is: gather (TMonthListData::gather), then walk the employees in the
// chosen order into a sequence of columns with their values
// (funcMonthListColumns), then either cut that sequence into page sets
// (funcMonthListPageSets, what the printed report draws) or make the text
// lines of it (funcMonthListText).
//
// Each employee's payslips are read as he is placed, and the lists that
// recalculate have the engine recalculate and store his payslip of the
// current payment first, while it is not finalised (TMonthListPayslips).
#pragma once

#include "foundation/core/TextLines.h"
#include "foundation/core/uGfunc.h"
#include "payreports/PayslipSlots.h"
#include "platform/core/datetime.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace wd::db {
class Dataset;
}

namespace wd::payreports {

enum class MonthListKind { Kakunin, SikyuKoujyo, Kintai };

// What differs between the lists.
struct TMonthListShape {
    MonthListKind list = MonthListKind::Kakunin;
    int kind = 0;            // 0 salary, 1 bonus
    QString caption;         // messages, error reports, the engine's calls
    QString routine;         // the routine named in error reports
    QString title;           // the printed title (the pay list's is the user's)
    int rowsPerPage = 36;
    double rowPitch = 0;     // mm from one printed row to the next
    double gridPitch = 0;    // mm between the row lines of the grid
    double frameBottom = 0;  // mm from the paper's top
    bool recalc = false;     // recalculate the current payment as employees are placed
    bool paidLeaveJoin = false;  // only employees with a paid-leave register row
};
TMonthListShape funcMonthListShape(MonthListKind list, int kind);

// What the print dialog chose.
struct TMonthListChoice {
    QList<int> months;        // months (bonus: rounds), ascending
    QList<int> employees;     // the chosen employees' keys
    int sortKind = 0;         // 0 employee code, 1 departments, 2 report groups
    // The pay and deduction list's item groups: 支給 (1), 控除 (2), 合計 (3).
    bool sikyu = true, koujo = true, goukei = true;
    bool printDate = false;
    TDateTime makeDay = 0;
};

// The months of a period panel's range, ascending.
QList<int> funcMonthRange(int stno, int edno);

struct TMLEmployee {
    int SyainKey = 0;
    QString SyainCD, SyainNM;
    int Bumon = 0;
    int Group = 0;  // the payslip layout of the list's kind (its report group)
    int SortKey = 0;
    int BumonLevel = 0;
    std::array<QString, 4> BumonCD{}, BumonNM{};
    Currency YukyuZan, ZanTime;  // the paid-leave register
    QString ownBumonName() const { return BumonNM[std::size_t(std::clamp(BumonLevel, 0, 3))]; }
};

// The employee columns the lists select from mSyain (alias S) joined to the
// department order table (alias T), with the payslip layout of groupField
// as GroupKey; and reading a row of them.
QString funcEmployeeColumns(const QString& groupField);
TMLEmployee funcEmployeeRead(db::Dataset& row);

enum class MLSpecial { None, Balance, Santei };

struct TMLItem {
    int key = 0;
    int ItemGroup = 0;  // 0 attendance, 1 payment, 2 deduction, 3 total
    QString ItemMei;
    int PrnKubun = 0;
    bool hoursMinutes = false;  // a time (ItemTani 2) added by hours and minutes
    MLSpecial special = MLSpecial::None;
    bool shaded = false;
};

// A report group: its name and the items its layout holds in the slots the
// list shows.
struct TMLLayout {
    QString GroupNM;
    QSet<int> keys;
};

// One payslip as the lists read it.
using TMLPayslip = TPayslipSlots;

class TMonthListData {
public:
    TMonthListData(TMonthListShape blueprint, TMonthListChoice choice);

    TMonthListShape blueprint;
    TMonthListChoice choice;
    QList<TMLEmployee> employees;  // in the chosen order
    QList<TMLItem> items;
    QHash<int, TMLLayout> layouts;
    std::array<bool, 13> finalised{};  // months (rounds) 1-12 finalised
    int current = 0;                    // the month (round) in process
    bool timeByMinutes = false;         // TimeTani of the company

    // Builds the department order table (the caller's TSortBumonRun removes
    // it) and reads the employees, items, layouts and processing state.
    // Raises db::DbError.
    void gather();

    // Whether the payments the list recalculates are among the chosen ones.
    bool recalculates() const;
    // Whether the balance rows stay blank in every column.
    bool balanceBlank() const { return choice.months.size() > 1; }
    bool byDepartment() const { return choice.sortKind == 1; }
    bool byGroup() const { return choice.sortKind == 2; }
};

// Gives an employee's payslips of the chosen months when he is placed.
using TMLPayslipSource = std::function<QList<TMLPayslip>(const TMLEmployee&)>;

// The payslips of the company: before reading, the lists that recalculate
// have the engine recalculate the employee's payslip of the current
// payment (each employee in a transaction of his own); a failed
// recalculation, reported by the engine, leaves what is stored to be read.
// The engine's tables must be open for those. Without a recalculation the
// payslips of all the list's employees are read at the first asked, in one
// query. Raises db::DbError.
class TMonthListPayslips {
public:
    explicit TMonthListPayslips(const TMonthListData& data) : data_(data) {}
    QList<TMLPayslip> operator()(const TMLEmployee& e) const;

private:
    struct Read {
        QSet<int> keys;
        QHash<int, QList<TMLPayslip>> payslips;
    };
    const TMonthListData& data_;
    // Shared by the copies a payslip source makes.
    mutable std::shared_ptr<const Read> read_;
};

// One column (one text line) with its values.
struct TMLColumn {
    enum Kind { Employee, Subtotal, Total, GroupTotal };
    Kind kind = Employee;
    int employee = -1;     // index into employees (Employee)
    int level = 0;         // department level (Subtotal)
    int group = 0;         // report group (GroupTotal)
    QString name;          // department or group name
    int count = 0;         // employees covered
    QList<std::optional<Currency>> values;  // by item index; nullopt blank
};

// Walks the employees in order, placing each (reading his payslips from
// the source) and closing department levels and groups. Report-group order
// ends with a group total column per group; forText then adds the grand
// total, which the printed list does not have.
QList<TMLColumn> funcMonthListColumns(const TMonthListData& data, const TMLPayslipSource& source, bool forText);

// One set of at most seven columns with the item rows it prints, which run
// on to further pages when more than a page.
struct TMLPageSet {
    QList<TMLColumn> columns;
    QList<int> rows;    // item indexes
    QString groupName;  // report-group order: the group's name
    bool groupAlone = false;  // a pending group total printed on its own
};
QList<TMLPageSet> funcMonthListPageSets(const TMonthListData& data, const QList<TMLColumn>& columns);

// The two header texts of a printed column.
struct TMLHeader {
    QString upper, lower;
};
TMLHeader funcMonthListHeader(const TMonthListData& data, const TMLPageSet& set, int column);

// A printed value: "#,##0.00" on attendance rows, "#,##0" on the others.
QString funcMonthListValueText(const TMLItem& item, Currency value);
// A value of the text lines: the plain decimal number, without grouping or
// trailing zeros ("16.15", "3", "0.5").
QString funcPlainNumber(Currency value);

// The header, employee, subtotal, group and total lines.
TTextLines funcMonthListText(const TMonthListData& data, const QList<TMLColumn>& columns);

// Adds v to a: plainly, or, for hours.minutes, the hours and the minutes
// apart with .60 carried into an hour (7.45 + 1.30 = 9.15).
Currency funcTimeAdd(Currency a, Currency v, bool hoursMinutes);

// The period of the page header: salary months by what month's work they
// pay (KyuyoTaisyoMM), bonus rounds by their names; a range joins the
// first and last with "～".
QString funcMonthListPeriod(int kind, const QList<int>& months);
// The salary of month m as "<n>月分給与" by KyuyoTaisyoMM; empty for a code
// other than 0-2.
QString funcKyuyoMonthText(int month);

// The pay and deduction list's saved title of the kind (Set19 salary,
// Set20 bonus of tTaihiKbn), "支給控除一覧表" when it is blank; and keeping
// one. Raise db::DbError.
QString funcSikyuKoujyoTitleRead(int kind);
void procSikyuKoujyoTitleWrite(int kind, const QString& title);

}  // namespace wd::payreports
