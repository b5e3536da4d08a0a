// The pay items of a company (mKoumoku) and the fixed roles bound to them
// (tKmkLink): the codes, the limits per group, the hidden system rows, the
// operand signs of new items and the natural attribute of a system item.
#pragma once

#include <QString>

#include <array>

namespace wd::db {
class Database;
}

namespace wd::masters {

// ItemGroup.
enum ItemGroup : int { kAttendance = 0, kPayment = 1, kDeduction = 2, kTotals = 3 };
// ShikyuKubun.
enum PayKind : int { kSalary = 0, kBonus = 1 };

// ItemAttr codes.
namespace Attr {
constexpr int Fixed = 0;
constexpr int Variable = 1;
constexpr int FixedInKind = 2;
constexpr int VariableInKind = 3;
constexpr int Formula = 4;
constexpr int Unused = 5;
constexpr int SpecialCalc = 6;
constexpr int SpecialTally = 7;
}  // namespace Attr

// An unused item leaves the places of its list for one of these, held by
// no other row of the table.
constexpr int kUnusedSortFirst = 1001;
constexpr int kUnusedSortLast = 2000;

// Items in use a group may hold, for either pay kind: 80, 120, 80, 20.
int groupLimit(int group);

// Salary attendance rows at places 81-84 and salary payment rows at 121-124
// are the hidden system rows: left out of the window's lists, the restore
// dialog, the item-kind list and the name check.
bool isHiddenRow(int payKind, int group, int sortKey);
// The hidden places of a group whatever the pay kind (the name check and the
// formula names leave them out for both kinds).
bool isReservedPlace(int group, int sortKey);

// The operand sign of an item made in the window: "KINTAI0130",
// "SHIKYU12345" ... (at least four digits).
QString itemSignFor(int group, int key);

// Captions of the codes, as the list print and the window show them.
QString payKindCaption(int payKind);  // "給与", "賞与"
QString groupCaption(int group);      // "勤怠", "支給", "控除", "合計"
QString attrCaption(int attr);        // "固定" ... "特別集計"; "" for others

// The one row of tKmkLink: the item that plays each fixed role, 0 for none.
struct ItemLink {
    std::array<int, 21> kintai{};  // [1..20]
    std::array<int, 21> sikyu{};
    std::array<int, 21> koujo{};

    // Link positions 1-60 run Kintai1-20, Sikyu1-20, Koujo1-20; the first
    // position naming the key, 0 when none does (0 never names an item).
    int position(int key) const;
    int at(int position) const;
    bool isKintai(int key, std::initializer_list<int> roles) const;
    bool isSikyu(int key, std::initializer_list<int> roles) const;
    bool isKoujo(int key, std::initializer_list<int> roles) const;
};

// Reads tKmkLink; a company without its row has no roles. Raises db::DbError.
ItemLink readItemLink(const db::Database& company);
// SearchKey of the company's mKaisya row (0 when there is none). Raises
// db::DbError.
int readCompanyKey(const db::Database& company);

// The attribute a system item has by its nature, or -1 when it has none: by
// the role the link row gives it, else by its own key (companies 1 and 3
// hold items 26 and 74 unused, the others calculated).
int naturalAttribute(int key, const ItemLink& link, int companyKey);

}  // namespace wd::masters
