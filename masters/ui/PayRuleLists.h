// The printed lists of the pay-rule masters, each built in code into
// MyReport: the pay item list, the formula list, the unit price list and
// the payslip layout list. The caller applies the print dialog's choices
// and prints or previews; an empty master builds nothing and says so.
#pragma once

#include "platform/core/datetime.h"

#include <QString>

#include <functional>

class QWidget;

namespace wd::db {
class Database;
}

namespace wd::masters {

// The creation date of a list: printed only when asked for and above 0.
struct PrintDate {
    bool print = false;
    TDateTime day = 0;
};

// "%4d 年 %2d 月 %2d 日" with Western years, else the era name, a blank and
// the era year in the first place; empty for no date.
QString creationDateText(TDateTime day);

// "明細項目マスター一覧表": every item, a page per pay kind and group.
// False (after "明細項目データが１件も登録されていません。") when there is none.
// Raises db::DbError.
bool procKoumokuPrnCreate(const db::Database& company, const PrintDate& date);

// "計算式設定マスター一覧表": the items calculated by formula with their
// three display forms, a page per pay kind and group. False (after its
// message) when there is none. Raises db::DbError.
bool procKeisanSikiReport(const db::Database& company, const PrintDate& date);

// "計算単価マスター一覧表": a page per unit price with its settings and base
// items. False (after its message) when there is none. Raises db::DbError.
bool procKeisanTankaReport(const db::Database& company, const PrintDate& date);

// "明細書設計テーブル一覧表": a page per layout group with its four slot
// areas. False (after its message) when there is none. Raises db::DbError.
bool procMeisaiDesignReport(const db::Database& company, const PrintDate& date);

// The print run of a list window: the print dialog, then the list built,
// then printed (OK) or previewed (プレビュー); text and clipboard give
// nothing for these lists. The report and its window are freed after.
void procListPrintRun(QWidget* parent, const QString& caption, const std::function<bool(const PrintDate&)>& build);

}  // namespace wd::masters
