// The payslips of one salary month or bonus round as the two entry lists
// show them: pay items as rows, employees as columns, one payslip per
// column held in memory and swapped into the payroll engine to be
// calculated, and written back to the tables in one transaction when the
// list is left, reloaded or printed.
//
// The list belongs to the window that shows it, but it is all here, so
// that every rule is tested without a window: which items become rows,
// which cells may be edited, the check of a typed value (with the booking
// of paid leave taken, which reaches the paid-leave register at once), the
// hand-input switch, the write-back, the undo of one employee's changes,
// the reset and the daily proration of a salary payslip, and the bonus
// rate and bases of a bonus payslip.
//
// Messages and questions go through the engine notice.
#pragma once

#include "engine/uMeisai.h"
#include "foundation/core/FieldRules.h"
#include "platform/core/datetime.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariantMap>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace wd::db {
class Query;
}

namespace wd::processing {

// One employee column.
struct TEntryEmployee {
    int key = 0;
    QString code, name;  // the code trimmed
    int designKey = 0;  // his payslip layout of the kind
    int syugyoKbn = 0;
    double workDaysMonth = 0;
    TDateTime taisyokuDay = 0;
    QString meisaiMemo;  // the master's payslip memo
    QString memoKojin;   // his payslip's own memo, as stored
};

// One item row. The bonus list's first row is the rate row (group -1).
struct TEntryRow {
    int key = 0;
    int group = 0;  // 0 attendance, 1 payment, 2 deduction, -1 the rate
    QString name;
    int attr = 0;   // ItemAttr
    int syaho = 0;  // SyahoKubun
    bool blue = false;
    bool used = false;  // some employee's layout has a slot for it
};

// What a cell shows.
struct TEntryCell {
    double value = 0;
    bool dash = false;     // the employee's layout has no slot for the item: "-"
    bool enabled = false;  // may be typed in
    bool parenthesised = false;
    int decimals = 0;      // 0 amounts, 2 attendance values, 3 the bonus rate
};

enum class CellCheck { Unchanged, Accepted, Refused };

class TEntryList {
public:
    static constexpr int kMaxEmployees = 1000;

    // kind 0 salary, 1 bonus; caption names the window in reports.
    TEntryList(int kind, QString caption);
    ~TEntryList();
    TEntryList(const TEntryList&) = delete;
    TEntryList& operator=(const TEntryList&) = delete;

    // Opens the engine's tables and loads the round in process with the
    // order kept in tSyainSort. False when the engine could not open.
    bool open();
    // Writes back, keeps the order and closes the engine's tables.
    void close();

    int kind() const { return kind_; }
    const QString& caption() const { return caption_; }

    // ----- the month or round shown
    int shown() const { return shown_; }
    // The round in process of the company record (KyuyoSyoriMM or SyoyoSyoriKai).
    int current() const;
    bool finalised(int n) const;
    // Only the round in process, not finalised and with employees, is edited.
    bool editable() const;
    // A month or round button: 0 never started (disabled, grey), 1 open
    // (normal), 2 finalised (red).
    int roundState(int n) const;
    int rounds() const { return kind_ == 0 ? 12 : 4; }
    // Shows another month or round: writes back, then reloads. The
    // employee standing current stays current when he is listed.
    void showRound(int n);

    // ----- orders and search
    int order() const { return order_; }
    static QStringList orderNames(int kind);
    void setOrder(int order);
    // A condition on the employee query ("Msyain." fields) with its binder;
    // an empty condition removes it. False, and no condition, when it finds
    // no employee of the round.
    bool setSearch(const QString& condition, std::function<void(db::Query&)> bind);
    bool searching() const { return !search_.isEmpty(); }

    // ----- the list
    const std::vector<TEntryEmployee>& employees() const { return employees_; }
    const std::vector<TEntryRow>& rows() const { return rows_; }
    int employeeCount() const { return int(employees_.size()); }
    // The column payslip of an employee, and whether it was calculated here
    // (and is written back).
    const TMeisai& payslip(int emp) const { return buf_[std::size_t(emp)]; }
    bool calculated(int emp) const { return keisan_[std::size_t(emp)] != 0; }
    TEntryCell cell(int row, int emp) const;
    // The employee's layout slot of a row's item; 0 when it has none.
    int slotOf(int row, int emp) const;
    int rowOf(int itemKey) const;
    // Stored bases of a bonus payslip of a read-only round (calculation base,
    // previous month's taxable amount).
    Currency storedCalcuObj(int emp) const { return storedCalcu_[std::size_t(emp)]; }
    Currency storedKazeiObj(int emp) const { return storedKazei_[std::size_t(emp)]; }
    // A bonus employee who left before the shown round's pay date.
    bool leaver(int emp) const;
    // Rows and employees as they were loaded; reloads the current one.
    void reload();
    // Loads one column again from its stored payslip.
    void reloadColumn(int emp);

    // ----- calculation
    // Calculates a column of the editable round (once: a calculated column
    // is not calculated again until the next load, unless forced).
    bool calculate(int emp, bool force = false);
    // The memo line: the column payslip's own memo.
    void setMemoKojin(int emp, const QString& memo);

    // ----- editing
    // The rule a cell's value is read by: by the row's item and the
    // employee's layout, days and times to two decimals (times as hours and
    // minutes where the company keeps them so), counts whole, amounts
    // whole yen, the bonus rate to three decimals; with the ranges and
    // messages of the check below. None for a cell that is not typed in.
    std::optional<FieldRule> cellRule(int row, int emp) const;
    // The check of a typed value; a refusal has told the operator why.
    CellCheck cellCheck(int row, int emp, double value);
    // The hand-input switch: stored at once in every payslip's input row,
    // and the cells of fixed and calculated items follow it.
    bool handInput() const { return handInput_; }
    bool setHandInput(bool on);
    // Whether a cell the switch governs may be typed in.
    bool cellEnabled(int row, int emp) const;
    // Writes the calculated columns back in one transaction (only: that
    // column alone); False (nothing written) when the round is not
    // editable or a write failed (reported). A round another workstation
    // finalised meanwhile is said so and shown again as it was finalised.
    bool writeBack(int only = -1);
    // Returns the column to its stored payslip after asking, giving back to
    // the paid-leave register what its edits took. False when declined.
    bool undo(int emp);
    // "再計算" / "再読込": the column calculated and stored at once; the
    // amounts typed by hand (and the proration) go back to the automatic
    // ones first, after asking. False when declined or not stored.
    bool resetHandInput(int emp);
    // "日割り": stores the attendance and working days when the first does
    // not exceed the second, and calculates. False when the round is not
    // editable.
    bool prorate(int emp, double attendance, double working);
    // Bonus bases: an amount typed by hand (flag set, kept by the engine)
    // or back to the automatic amount. which 0 the calculation base, 1 the
    // previous month's taxable amount.
    bool setBase(int emp, int which, Currency amount);
    bool autoBase(int emp, int which);

private:
    struct Layout {
        std::array<QHash<int, int>, 4> slot;  // attendance, payment, deduction, total: key -> slot
        TMKoumoku items;
    };

    void loadEmployees();
    void buildRows();
    void fillColumn(int emp);
    void fillReadOnly(int emp);
    // Stores one column's payslip, inside the caller's transaction.
    bool writeColumn(int emp);
    bool swapIn(int emp);
    void swapOut(int emp);
    CellCheck refuse(const QString& text);
    QString negativeLeaveText(int itemKey, double limit) const;
    // The employee's stored payslip of the shown round, the engine standing
    // on it; false when he has none.
    bool loadStored(int key, TMeisai& p);
    CellCheck paidLeaveDays(int emp, int slot, double oldValue, double newValue);
    CellCheck paidLeaveHours(int emp, int slot, double oldValue, double newValue);
    const Layout* layoutOf(int emp) const;
    int linkOf(const QString& name) const;
    void applyHandInput();
    bool leaveLocked(int row, int emp) const { return locked_.contains(qint64(emp) << 32 | quint32(row)); }

    int kind_;
    QString caption_;
    int shown_ = 0;
    int order_ = 0;
    bool open_ = false;
    bool handInput_ = false;
    QString search_;
    std::function<void(db::Query&)> bindSearch_;
    std::vector<TEntryEmployee> employees_;
    std::vector<TEntryRow> rows_;
    std::vector<TMeisai> buf_;
    std::vector<int> keisan_;
    std::vector<Currency> storedCalcu_, storedKazei_;
    std::vector<std::vector<TEntryCell>> readOnly_;  // finalised round or empty list: [emp][row]
    QHash<int, Layout> layouts_;
    QHash<int, int> rowByItem_;
    QHash<QString, int> links_;
    QSet<qint64> locked_;  // cells of premiums an employee on childcare leave is not charged
    std::array<bool, 13> started_{}, finalised_{};
};

}  // namespace wd::processing
