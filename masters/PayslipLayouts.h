// Payslip layout groups (tMeisaiDesign): which pay item stands in each of
// the 20 attendance, 35 payment, 28 deduction and 7 total slots of the
// payslips of the employees who use the group. The rules of placing an
// item, the name check, the save with what it carries into the payslips,
// paid-leave balances and attendance values of the open month, the delete
// with its usage checks, and the copy.
#pragma once

#include "masters/PayItems.h"

#include <QList>
#include <QString>

#include <array>
#include <vector>

namespace wd::db {
class Database;
}

namespace wd::masters {

// The slot areas in the order of ItemGroup: attendance, payment,
// deduction, totals.
constexpr std::array<int, 4> kAreaSlots = {20, 35, 28, 7};
// The columns a row of slots holds on screen and on paper.
constexpr std::array<int, 4> kAreaColumns = {10, 7, 7, 1};
QString slotField(int area, int slot);  // slot from 1: "Kintai1", "Sikyu1", "koujo1", "Gokei1"
QString flagField(int area, int slot);  // "KintaiFlg1" ...

struct LayoutSlot {
    int key = 0;  // 0: empty
    QString name;
    bool fixed = false;
};

struct LayoutView {
    int key = 0;   // 0 until the first save
    int kind = 0;  // Sikyukbn
    QString name;
    std::array<std::vector<LayoutSlot>, 4> areas;

    LayoutSlot& at(int area, int slot) { return areas[size_t(area)][size_t(slot)]; }  // slot from 0
    const LayoutSlot& at(int area, int slot) const { return areas[size_t(area)][size_t(slot)]; }
    bool holds(int itemKey) const;  // funcItemSetCheck
};

struct LayoutListed {
    int key = 0;
    QString name;
};

// The groups of a pay kind in key order. Raises db::DbError.
std::vector<LayoutListed> layoutList(const db::Database& company, int kind);

// A group as the designer shows it: every slot with its item's name; a
// slot whose item no longer exists shows empty (and is stored as 0 at the
// next save). Raises db::DbError.
LayoutView readLayoutView(const db::Database& company, int key);
LayoutView newLayoutView(int kind);

// A copy of the group, not yet stored: named "ｺﾋﾟｰ " + its name within 20
// bytes, with every slot and fixed mark.
LayoutView copyLayoutView(const LayoutView& from);

// The items the designer offers for a pay kind (not unused, printed), by
// group in place order. Raises db::DbError.
struct OfferedItem {
    int key = 0;
    int group = 0;
    QString name;
};
std::vector<OfferedItem> offeredLayoutItems(const db::Database& company, int kind);

// Placing an item onto slot (from 0) of an area by the designer's rules,
// with their messages: an item of another area and a fixed slot are
// refused; an item already placed is refused, but placed onto its own slot
// it empties it; otherwise it replaces what the slot held. A health
// insurance breakdown item (link Koujo3-8) placed among the deductions
// brings its notice.
enum class Placement { WrongArea, FixedSlot, AlreadySet, Emptied, Placed };
Placement placeItem(LayoutView& view, int area, int slot, const OfferedItem& item, const ItemLink& link);
// The right-button drop: the slot is emptied, fixed or not; its mark stays.
void clearSlot(LayoutView& view, int area, int slot);

// An empty name (blanks and control characters aside; a full-width blank
// is text): "グループ名称が未入力です。" and false.
bool funcKeyCheck(const QString& name);

// ---------------------------------------------------------------------------
// Saving and what it carries over

// Where the first employee of a salary layout has his paid-leave days and
// hours in his payslip of the open month, and whether the layout held them
// there when the snapshot was taken.
struct LeaveSnapshot {
    int daysSlot = 0;   // 1-20, 0 none
    int hoursSlot = 0;
    bool daysWereThere = true;
    bool hoursWereThere = true;
};
LeaveSnapshot leaveSnapshot(const db::Database& company, const LayoutView& view, const ItemLink& link);

// Whether the current salary month is open and not finalised (taken once
// when the designer opens). Raises db::DbError.
bool salaryMonthOpen(const db::Database& company);

struct LayoutEdit {
    LayoutView view;     // as edited
    LayoutView shown;    // as the slot areas were built (the last save's, or the copy's)
    LeaveSnapshot leave; // taken with `shown`
    bool salaryOpen = false;
};

struct LayoutSaveResult {
    enum Status { Saved, NoKey, Failed } status = Failed;
    int key = 0;
};

// Saves the group in one transaction: its key ("MEIDESIGN") when new, its
// slots (attendance marks as shown, the others cleared), the paid-leave
// day and hour corrections of the open salary month (each change once, in
// both directions), the reset of hand-edited overtime values when the
// layout newly holds a linked overtime item, and its calculation order.
// Afterwards the payslips of the open round of its kind are recalculated
// when a slot changed, in one transaction of their own. `edit` then shows
// the group as stored, with a fresh snapshot.
LayoutSaveResult saveLayout(const db::Database& company, LayoutEdit& edit, const QString& caption);

// funcMDMeisaiUpdate: the payslips of the open, unfinalised round of the
// layout's kind (a bonus round before a salary month), of every employee
// who uses it, recalculated in one transaction when a slot differs from
// `shown`; nothing is kept when one fails. False after a reported failure.
bool funcMDMeisaiUpdate(const db::Database& company, const LayoutView& saved, const LayoutView& shown,
                        const QString& caption);

// The delete of the designer: refused while an employee, a work pattern or
// a calendar uses the group, asked for, then the row in one transaction.
enum class LayoutDelete { Deleted, Refused, Cancelled, Failed };
LayoutDelete deleteLayout(const db::Database& company, int key, const QString& name, const QString& caption);

// ---------------------------------------------------------------------------
// The list print

struct LayoutPrintPage {
    int key = 0;
    int kind = 0;
    QString name;
    std::array<std::vector<QString>, 4> names;  // per slot; "" empty or unknown
};
// Every group, salary first, in key order. Raises db::DbError.
std::vector<LayoutPrintPage> layoutPrintPages(const db::Database& company);

}  // namespace wd::masters
