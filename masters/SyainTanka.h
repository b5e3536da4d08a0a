// The personal unit prices of an employee (tSKoteiT.DB): for every pay item
// that takes a fixed amount, what this employee gets or pays, typed by hand
// or taken from a cell of the fixed unit-price tables (tKoteiT.DB), which
// the amount then follows. Four lists: salary payments, salary deductions,
// bonus payments, bonus deductions.
#pragma once

#include "masters/SyainRecord.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace wd::db {
class Database;
}

namespace wd::masters {

using TTankaLists = std::array<std::vector<TSKoteiRow>, kTankaLists>;

// The list of a pay item by its pay kind (0 salary, 1 bonus) and group (1
// payment, 2 deduction); -1 for the other groups.
int funcTankaListOf(int shikyuKubun, int itemGroup);

// The items that take a personal price under a pay system (0 月給制 ... 3
// 時間給制), each with the employee's stored amount, hand mark and
// reference (procKojinTankaSetPGrid); key 0 gives the items alone. Raises
// the table layer's error.
TTankaLists funcKojinTankaRead(const db::Database& company, int syainKey, int sikyuKbn);

// A column number as the lists show it: "１" ... "１０".
QString funcZenkakuNumber(int n);
// The text of a referenced cell: group, "：", row name, "：", column.
QString funcKoteiRefText(const QString& group, const QString& row, int col);

// One cell of the fixed unit-price tables.
struct TKoteiCell {
    QString groupNM;
    QString bunruiNM;
    qint64 tanka = 0;
};
// The cell a row refers to; nullopt without a reference or when its row is
// gone. Raises the table layer's error.
std::optional<TKoteiCell> funcKoteiCell(const db::Database& company, int rec, int col);

// The hand mark after the amount was left: with a reference to an existing
// cell, set exactly when the amount differs from the cell; without one,
// exactly when it is not 0. A reference to a missing row changes nothing.
void procTankaAmountLeft(TSKoteiRow& row, bool hasReference, const std::optional<TKoteiCell>& cell);
// The hand mark clicked (its new state already in the row): checked again
// is taken back when the amount equals the cell (or is 0 without a
// reference); unchecked puts the cell's amount (or 0) back.
void procTankaCheckClick(TSKoteiRow& row, bool hasReference, const std::optional<TKoteiCell>& cell);
// A cell picked in the picker.
void procTankaPick(TSKoteiRow& row, int rec, int col, const TKoteiCell& cell);
// "選択行の設定解除": a row with a reference loses it and its amount; false
// (nothing done) for a row without one.
bool procTankaRowClear(TSKoteiRow& row);

// The reference-change list of a salary list: one unmarked entry per row.
std::vector<TTankaChg> funcTankaChgInit(const std::vector<TSKoteiRow>& rows);
// After a pick in a salary list: whether past payslips of the raise period
// could carry the new reference (the raise month R differs from the pay
// month P of the salary month in process, or equals it while that month is
// finalised); then, for an item the employee has stored, the entry is
// cleared when the stored reference is picked again, else asked once
// ("項目［…］の単価種類が変更されました。…") and marked on OK. Raises the
// table layer's error.
void procTankaChgAfterPick(const db::Database& company, int syainKey, int raiseMonth, bool currentFinalised,
                           const TSKoteiRow& row, TTankaChg& entry);
// The month of the pay date of the salary month in process (or of the
// first salary month when none is).
int funcTankaPayMonth(const TKaisyaDef& kaisya);

// The lists filled again after the fixed unit-price window: an amount typed
// by hand that differs from its cell, and an amount without a reference,
// come back as remembered; an amount that follows an existing cell takes
// the cell's value; a reference whose row is gone leaves the row as read.
// Raises the table layer's error.
void procTankaAfterKotei(const db::Database& company, TTankaLists& fresh, const TTankaLists& remembered);
// The lists filled again after the pay-item window: every row of an item
// still listed gets its remembered values back.
void procTankaAfterKoumoku(TTankaLists& fresh, const TTankaLists& remembered);

}  // namespace wd::masters
