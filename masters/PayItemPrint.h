// What the pay item list "明細項目マスター一覧表" prints: the rows in order
// and, for each item, the texts of its cells.
#pragma once

#include "masters/PayItems.h"
#include "masters/RowValues.h"

#include <QHash>
#include <QStringList>

#include <vector>

namespace wd::db {
class Database;
}

namespace wd::masters {

// The flag columns of the list, left to right.
inline constexpr int kPrintFlagColumns = 11;  // 課税 報酬 月変 雇保 賞与 日割 休支 休控 印刷 役員 遡及

struct PayItemPrintCells {
    QString name, shortName, system;
    std::array<QString, 4> taikei;  // 月給 日月 日給 時給
    QString unit, attribute, printRule, baseDays, tally, insurance, lag;
    QString priceKind, itemKind, rounding;
    std::array<QString, kPrintFlagColumns> flags;
};

// Every item, by pay kind, group and place; companies 1 and 3 leave out
// the rows at the hidden places 81-84 and 121-124. Raises db::DbError.
std::vector<RowValues> payItemPrintRows(const db::Database& company, int companyKey);

// The cells of one item; names gives the item names by key (for the item
// kind of a personal-unit-price item).
PayItemPrintCells payItemPrintCells(const RowValues& item, const ItemLink& link, const QHash<int, QString>& names);

// The page header's lines for the item a page starts with.
QString printPayKindLine(int payKind);  // "支給区分：給与"
QString printGroupLine(int group);      // "項目グループ：勤怠"
// "残業区分" over the insurance column on salary attendance pages, else "社保労保".
QString printInsuranceHeading(int payKind, int group);

}  // namespace wd::masters
