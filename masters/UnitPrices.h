// Calculation unit prices (mKeisanT) and the pay items each is built from
// (tKeiTObj): the list, the base items offered, the save with its name
// check and rename carry-over, the check that no formula uses a price
// before it is deleted, and what the list print shows.
#pragma once

#include "foundation/core/FieldRules.h"

#include "masters/RowValues.h"

#include <QList>
#include <QString>

#include <vector>

namespace wd::db {
class Database;
}

namespace wd::masters {

// The key of the base salary, always offered first as "基本給".
constexpr int kBaseSalaryKey = 14;

struct UnitPriceListed {
    int key = 0;
    QString name;
};

// The unit prices the window lists and makes (ItemAttr 1), in key order.
// Raises db::DbError.
std::vector<UnitPriceListed> unitPriceList(const db::Database& company);

// A unit price row as stored; raises db::DbError (also for a missing key).
RowValues readUnitPrice(const db::Database& company, int key);
// The row a new unit price starts with.
RowValues newUnitPrice();

struct BaseItem {
    int key = 0;
    QString name;
    bool included = false;
};

// The items a unit price may be built from: "基本給" (item 14), then the
// salary payment items with attribute 0, 1, 2, 3 or 6 in place order but
// 14, 15 and 16; ticked as the unit price's rows say (unticked where it
// has none). A new unit price (key 0) has only the base salary ticked.
// Raises db::DbError.
std::vector<BaseItem> baseItems(const db::Database& company, int priceKey);

// An empty name: "項目名が未入力です。" and false.
// The rules of the unit price window's name and multiplier ("倍率", a
// whole percent); the save stores nothing they refuse.
FieldRule funcUnitPriceNameRule();
FieldRule funcMultiplierRule();
bool funcItemMeiCheck(const QString& name);

struct UnitPriceEdit {
    RowValues price;             // as edited; SearchKey 0 for a new one
    QString shownName;           // the name when the row was last shown
    QString multiplierText;      // the "倍率" edit, read leniently
    std::vector<BaseItem> items; // the grid's rows and ticks
};

struct UnitPriceSaveResult {
    // Refused: a value its field's rule refuses, told; column names it.
    enum Status { Saved, NameInUse, NoKey, Refused, Failed } status = Failed;
    int key = 0;
    QString column;
};

// Saves the unit price in one transaction: its name must be free among all
// rows, a new one draws its key ("KEITAN") and sign, and every grid row
// updates or adds its base item row (a new base row draws "KEIOBJ"; one
// whose number cannot be drawn is left out). A changed name is carried into
// the display forms of the formulas. Database errors are reported with
// caption and "funcUpdateRecord".
UnitPriceSaveResult saveUnitPrice(const db::Database& company, UnitPriceEdit& edit, const QString& caption);

// True when no coded formula of a calculated item (but 15 and 16) uses the
// sign; false also after a reported database error.
bool funcDeleteCheck(const db::Database& company, const QString& sign, const QString& caption);

// The delete of the window: refused with its warning while a formula uses
// the price, asked for, then the price and its base rows in one
// transaction.
enum class DeleteOutcome { Deleted, Refused, Cancelled, Failed };
DeleteOutcome deleteUnitPrice(const db::Database& company, int key, const QString& caption);

// ---------------------------------------------------------------------------
// The list print

struct UnitPricePrintEntry {
    QString name;
    bool included = false;
};

// The base items of one unit price as the list prints them, in place
// order: its stored rows (items not unused) and every offered item, an
// offered item without a row counting as not included. Nothing is written.
// Raises db::DbError.
std::vector<UnitPricePrintEntry> unitPricePrintEntries(const db::Database& company, int priceKey);

// The captions of the list print ("1時間", "切上げ" ...).
QString printUnitCaption(int itemTani);
QString printKindCaption(int keisanKubun);
QString printRoundingUnitCaption(int hasuuTani);
QString printRoundingCaption(int hasuuKubun);

}  // namespace wd::masters
