// The routines behind the pay item window: its lists, the new row, the
// input check, where an item is used, the save with what it carries over,
// moving an item within its list, deleting, bringing unused items back,
// and the choices of the window's drop-downs.
//
// Every routine works on the company's database (alias Kelton) and runs
// its writes in one transaction of its own; database errors are reported
// with the caption and the routine's name and give the failure result.
#pragma once

#include "foundation/core/FieldRules.h"

#include "masters/CarryOver.h"
#include "masters/PayItems.h"
#include "masters/RowValues.h"

#include <QList>
#include <QString>

#include <vector>

namespace wd::db {
class Database;
}

namespace wd::masters {

// ---------------------------------------------------------------------------
// Lists

struct ListedItem {
    int key = 0;
    int sortKey = 0;
    QString name;
    bool system = false;
    int attr = 0;
};

// The items in use of a pay kind and group, in place order: unused items
// and the hidden system rows are left out. Raises db::DbError.
std::vector<ListedItem> payItemList(const db::Database& company, int payKind, int group);

// An item row with every field as it is read; throws db::DbError, also
// when there is no such item.
RowValues readPayItem(const db::Database& company, int key);

// A new item of a list that holds listCount items: the defaults of a row
// the window appends (no key and no sign until its first save).
RowValues newPayItem(int payKind, int group, int listCount);

// ---------------------------------------------------------------------------
// Input check

enum InputError : int { kInputOk = 0, kNameMissing = 1, kPaymentLag = 2, kDeductionLag = 3 };

// The rules of the item's fields: its name (10 bytes for an attendance
// item, the stored 12 for the others), its short name and its raise lag
// (0 to 12 months, refused with the Part's message).
FieldRule funcItemNameRule(int group);
FieldRule funcItemRyakuRule();
FieldRule funcSyoukyuLagRule();

// An empty name or one its rule refuses, or a pay-raise lag that is no
// whole number from 0 to 12 while "遡及対象" is ticked (payment and
// deduction items), gives its warning and its error code.
int funcInputCheck(const RowValues& item, const QString& lagText);

// ---------------------------------------------------------------------------
// Where an item is used

// The state of funcUseCheck: 1-8 by where it is found (stored payslips with
// a value, payslip layouts, formulas), plus 8 when a past payslip amount
// setting names it; 0 for an item without a key, 8 when it is used nowhere.
int useState(bool payslips, bool layouts, bool formulas, bool pastAmounts);
bool stateIsFree(int state);

// The use check of an item; -1 after a reported database error (the
// operation that asked is then not carried out).
int funcUseCheck(const db::Database& company, int key, const QString& sign, const QString& caption);

// True when no past payslip amount setting names the item; false also after
// a reported database error.
bool funcBMFreeUseCheck(const db::Database& company, int key, const QString& caption);

// What an operation refused by the use state says: "項目：" + name + the
// reason; empty when the state lets it go on.
enum class UseAction { MakeUnused, NotPrinted, Delete };
QString useRefusal(int state, const QString& name, UseAction action);

// The payslips of the months and rounds in process that name the item,
// whatever their value, lose the key in the slots of its group (amounts
// stay). Raises db::DbError; runs in the caller's transaction.
void clearPayslipSlots(const db::Database& company, int key, int group);

// The layouts that hold the item in any slot. Raises db::DbError.
QList<int> layoutsHolding(const db::Database& company, int key);

// ---------------------------------------------------------------------------
// Saving

// Overtime class of a salary attendance item (KazeiKubun, HousyuGetugaku).
enum OvertimeClass : int { kOrdinaryOvertime = 0, kLateNightOvertime = 1, kNoOvertime = 2 };
int overtimeClassOf(const RowValues& item);

struct PayItemEdit {
    RowValues item;          // as edited; SearchKey 0 for a new item
    QString shownName;       // the name when the item was last shown
    ItemAttrsAtEdit old;     // the attributes when editing began
    int payRaiseLag = 0;     // the lag edit of salary payment and deduction items
    int overtimeClass = kNoOvertime;
    // The use check found the item used nowhere: when it is made unused,
    // the payslips in process that name it without a value lose its key.
    bool unusedFound = false;
};

struct PayItemSaveResult {
    enum Status { Saved, NameInUse, NoKey, Failed } status = Failed;
    int key = 0;
    bool madeUnused = false;
};

// Saves the item in one transaction: the name must be free within its pay
// kind, a new item draws its key ("KOMOKU") and sign, the lag and overtime
// class are taken in, and the change is carried into formulas, the
// calculation order of the layouts that hold the item and the employees'
// fixed amounts. An item made unused (attribute 5) leaves its list for a
// place from 1001 up, the items after it closing the gap, in the same
// transaction. Item on success holds the row as stored.
PayItemSaveResult funcUpdateRecord(const db::Database& company, PayItemEdit& edit, const QString& caption);

// ---------------------------------------------------------------------------
// Order of a list

// Mode 1 moves the item at place `from` in front of the item at place
// `to`; mode 2 closes the gap a deletion left at place `from`. One
// transaction; false after a reported error.
bool funcKmkListUpdate(const db::Database& company, int payKind, int group, int mode, int from, int to,
                       const QString& caption);

// Deletes the item, its unit-price base rows and its key from the payslips
// in process (when unusedFound), and closes the gap in its list, in one
// transaction. False after a reported error.
bool deletePayItem(const db::Database& company, int key, bool unusedFound, const QString& caption);

// ---------------------------------------------------------------------------
// Unused items

struct UnusedItem {
    int key = 0;
    int payKind = 0;
    int group = 0;
    QString text;  // "　－　" + name padded to 10 or 12 bytes + "（給与）"
};

// The unused items of a group, salary first, then bonus, in table order
// (hidden system rows left out). Raises db::DbError.
std::vector<UnusedItem> unusedItems(const db::Database& company, int group);

// Brings the items back in the order given, each at the end of its list:
// a system item with its natural attribute (none, or unused by nature:
// it stays as it is), any other item as variable (attendance) or fixed.
// One transaction; false after a reported error, nothing restored then.
bool restoreItems(const db::Database& company, const QList<int>& keys, const QString& caption);

// ---------------------------------------------------------------------------
// Choices

struct ItemKindChoice {
    int itemKind = 0;  // the attendance item's key
    QString name;      // cut to 10 bytes
};

// The attendance items of the pay kind that a personal-unit-price item may
// be bound to (hidden rows left out), in table order. Raises db::DbError.
std::vector<ItemKindChoice> itemKindList(const db::Database& company, int payKind);

// The attributes the window offers a payment or deduction system item: its
// natural one and 5, or every one when it has none.
QList<int> funcItemAttrFilter(int key, const ItemLink& link, int companyKey);

}  // namespace wd::masters
