// The wage ledger (賃金台帳): what each employee was paid in the processing
// year. On paper, A3 sheets per employee: the salary sheets (pay,
// deduction and total items by chosen month) and the attendance-and-bonus
// sheets (attendance items by month, bonus items by round), 73 item rows a
// sheet below a row of pay dates. As text, one block of lines per
// employee in which the items are columns and the months and rounds lines.
//
// The number of sheets of an employee is found by laying his items out as
// the sheets are filled (a section header that falls on a sheet's last row
// prints there and opens the next sheet again), so that no item of the
// ledger is left unprinted.
#pragma once

#include "foundation/core/TextLines.h"
#include "foundation/core/uGfunc.h"
#include "payreports/PayslipSlots.h"
#include "platform/core/datetime.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace wd::payreports {

inline constexpr int kLedgerRows = 74;      // row 0 the pay dates, rows 1-73 the items
inline constexpr int kLedgerColumns = 14;   // column 0 captions, 1-12 months or rounds, 13 totals
inline constexpr int kLedgerBonusTotal = 5; // the column of a bonus row's total

struct TLedgerItem {
    int key = 0;
    int ShikyuKubun = 0;  // 0 salary item, 1 bonus item
    int ItemGroup = 0;    // 0 attendance, 1 payment, 2 deduction, 3 total
    QString ItemMei;
    int ItemTani = 0;
    int PrnKubun = 0;
};

// The two kinds of sheet (GroupNo of the page table).
enum LedgerPart : int { LedgerSalary = 1, LedgerAttendanceBonus = 2 };

// The items of a part, in the ledger's order.
QList<TLedgerItem> funcLedgerPartItems(const QList<TLedgerItem>& items, int part);

// What one row of a sheet holds, before any value is looked up.
struct TLedgerSlot {
    enum Kind { Header, BonusOpening, BonusDates, Item };
    Kind kind = Item;
    int item = -1;       // index into the part's items (Item)
    QString caption;     // Header
};
// The rows 1-73 of each sheet of a part; at least one sheet.
QList<QList<TLedgerSlot>> funcLedgerPlan(const QList<TLedgerItem>& partItems, int part);

// One printed row.
struct TLedgerRow {
    QString caption;
    bool captionCentred = false;
    std::array<QString, kLedgerColumns> cells{};          // 1-13
    std::array<bool, kLedgerColumns> centred{};           // pay dates, round captions
    int highlight = 0;                                    // 1-4: the shade rectangle on this row
};
using TLedgerSheet = std::array<TLedgerRow, kLedgerRows>;

struct TLedgerChoice {
    QList<int> months;   // salary months, ascending
    QList<int> rounds;   // bonus rounds, ascending (none without a bonus round in process)
    QList<int> employees;
    int sortKind = 0;    // 0 code, 1 department codes, 2 salary report group
};

struct TLedgerEmployee {
    int SyainKey = 0;
    QString SyainCD, SyainNM;
    int Bumon = 0, KyuyoMeisai = 0, SyoyoMeisai = 0;
    int BumonLevel = 0;
    std::array<QString, 4> BumonNM{};
    // The department path "本社-営業部" and the department's own name.
    QString bumonPath() const;
    QString ownBumon() const;
};

// The ledger's rules over one employee's items and payslips.
class TLedgerFill {
public:
    TLedgerFill(const TLedgerChoice& choice, int kintai14, bool timeByMinutes);

    // The sheets of a part, filled.
    QList<TLedgerSheet> sheets(const QList<TLedgerItem>& items, const QList<TPayslipSlots>& payslips, int part) const;
    // The employee's block of text lines (only the lines that hold
    // something), appended to out; names and codes are watched for the
    // separator.
    void textBlock(const TLedgerEmployee& e, const QList<TLedgerItem>& items, const QList<TPayslipSlots>& payslips,
                   TTextLines& out) const;

private:
    struct RowValues {
        std::array<std::optional<QString>, 13> cells{};  // by month (round) position; nullopt: no payslip
        QString total;
        bool anyShown = false;
    };
    RowValues values(const TLedgerItem& item, const QList<TPayslipSlots>& payslips, bool plain) const;
    void payDates(TLedgerRow& row, bool bonus) const;

    TLedgerChoice choice_;
    int kintai14_ = 0;
    bool timeByMinutes_ = false;
};

// "１月" ... "１２月": the month captions of the grid's header row.
QString funcLedgerMonthCaption(int month);
// "4月25日": a pay date without leading zeros; empty for none.
QString funcLedgerDateText(TDateTime date);
// The title by the company's date form.
QString funcLedgerTitle(const QList<int>& months, const QString& caption);

// The chosen employees with a department, in the chosen order. Raises
// db::DbError.
QList<TLedgerEmployee> funcLedgerEmployees(const TLedgerChoice& choice);
// The items that stand in any of an employee's payslips (or of the
// payslips given), each once, by kind, group and sort key. Raises
// db::DbError.
QList<TLedgerItem> funcLedgerItems(int syainKey);
QList<TLedgerItem> funcLedgerItems(const QList<TPayslipSlots>& payslips);
// Every item of the master, by kind, group and sort key; and those of
// them that stand in any of the payslips, in that order. Raises
// db::DbError.
QList<TLedgerItem> funcLedgerItemMaster();
QList<TLedgerItem> funcLedgerItemsIn(const QList<TLedgerItem>& master, const QList<TPayslipSlots>& payslips);

// The page table mSyain in the work folder: one row per sheet, numbered
// over the run; and the sheets in the chosen order, with the department
// of each employee joined from the company. Raise db::DbError.
struct TLedgerSheetCount {
    TLedgerEmployee employee;
    int salary = 1, attendanceBonus = 1;
};
struct TLedgerPage {
    int SearchKey = 0;
    int Syain = 0;
    QString SyainCD, SyainNM;
    int GroupNo = 0, PageNo = 0;
    int BumonLevel = 0;
    std::array<QString, 4> BumonNM{};
};
void procLedgerPageTableWrite(const QList<TLedgerSheetCount>& counts);
QList<TLedgerPage> funcLedgerPages(int sortKind);
void procLedgerPageTableDelete();

// The run's gathering for the printed ledger: each chosen employee's
// current payslips recalculated (in a transaction of his own, the engine's
// tables open), his sheets counted, the page table written; its sheets in
// the chosen order. Raises db::DbError.
QList<TLedgerPage> procLedgerGather(const TLedgerChoice& choice, const QString& caption);
// The filled sheets of one employee: his salary sheets, then his
// attendance-and-bonus sheets. Raises db::DbError.
struct TLedgerSheets {
    QList<TLedgerSheet> salary, attendanceBonus;
};
TLedgerSheets funcLedgerSheetsOf(const TLedgerFill& fill, int syainKey);
// The filled sheets of employees asked for in the order given (the page
// order): their payslips read a batch of the coming employees at a time,
// the items master once. An employee asked for out of that order is read
// alone. Raises db::DbError.
class TLedgerSheetSource {
public:
    TLedgerSheetSource(const TLedgerFill& fill, const QList<int>& order);
    TLedgerSheets sheetsOf(int syainKey);

private:
    const TLedgerFill& fill_;
    QList<int> order_;  // each run of one employee once
    qsizetype next_ = 0;
    QList<TLedgerItem> master_;
    QHash<int, QList<TPayslipSlots>> batch_;
};
// The text lines of the ledger: each employee recalculated, then his
// block; progress is the caller's (step per employee). Raises db::DbError.
TTextLines funcLedgerText(const TLedgerChoice& choice, const TLedgerFill& fill, const QString& caption,
                          const std::function<void()>& step);

}  // namespace wd::payreports
