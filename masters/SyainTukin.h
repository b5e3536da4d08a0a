// The commuting allowances of an employee (at most five rows) with the
// taxable and tax-free monthly amounts under the limit of his commuting
// kind, and the split of his net pay over at most three transfer rows per
// pay kind: one row pays everything ("全て"); with two or three the last
// pays the remainder ("残") and the others a fixed part ("一定"), by amount
// or by rate.
#pragma once

#include "masters/SyainRecord.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace wd::db {
class Database;
}

namespace wd::masters {

inline constexpr int kTukinRows = 5;
inline constexpr int kFuriRows = 3;

// A kind of the installed commuting table of the processing year.
struct TKotsuRow {
    int id = 0;
    QString name;
    qint64 hikazei = 0;  // tax-free limit a month
};
// The pay date the window's limits go by, as the payslip's do: that of the
// salary month in process (the first month before any is processed), else
// the first day of that month of the processing year.
QDate funcTukinPayDate(const TKaisyaDef& kaisya);
// The rows of the commuting table in force on a pay date (the edition the
// payslip calculation takes, engine/PayRules), in ID order. Raises
// engine::PayRuleError when that edition is not installed.
std::vector<TKotsuRow> funcKotsuRows(const db::Database& kubun, const QDate& payDate);

// One row's amount a month by its own interval: every month and per day
// as it is, every 3 or 6 months divided and rounded up to the yen.
qint64 funcTukinMonthly(qint64 amount, int kankaku);
struct TTukinTotals {
    qint64 kazei = 0;    // taxable
    qint64 hikazei = 0;  // tax-free
};
// The rows a month, each by its own interval, split at the limit.
TTukinTotals funcTukinTotals(const std::vector<TTukinRow>& rows, qint64 limit);
// A new commuting row: "金銭", "1ヶ月", January, 0 yen.
TTukinRow funcTukinNewRow();
// The start month is chosen only for the 3- and 6-month intervals.
bool funcTukinStartMonthEnabled(int kankaku);

// What a new transfer row takes: the first destination and source account
// of their lists (0 when a list is empty), the employee's name and kana.
struct TFuriDefaults {
    int firstDest = 0;
    int firstSource = 0;
    QString name;
    QString kana;
};
// "振込" chosen for a row: the defaults; "現金": no destination.
void procFuriTransfer(TSFuriRow& row, const TFuriDefaults& d);
void procFuriCash(TSFuriRow& row);
// The amount (rate) of the "全て" and "残" rows is not typed.
bool funcFuriAmountLocked(const TSFuriRow& row);
// The payment-method cells can be changed with one row, or with fewer
// than three and none paid in cash (procSikyuHouhouEnable).
bool funcFuriMethodEnabled(const std::vector<TSFuriRow>& rows);
// One row "全て"; else the last "残" and the others "一定".
void procFuriRelabel(std::vector<TSFuriRow>& rows);
// Adds a row below three: in cash when two rows already pay by transfer,
// else by transfer with the defaults. False at three rows.
bool procFuriRowAdd(std::vector<TSFuriRow>& rows, const TFuriDefaults& d);
// Removes the rows of the given indexes and relabels the rest.
void procFuriRowsDelete(std::vector<TSFuriRow>& rows, std::vector<int> indexes);
// A rate typed into row i under "定率": refused, with the row's rate back
// to 0 and "振込率合計が100％を超えています。" (error), when the rates of
// all rows would pass 100.
bool procFuriRateSet(std::vector<TSFuriRow>& rows, int i, int rate);
// The texts of the lists of the transfer grid.
QString funcSanteiText(int santeihouhou);  // "全て", "一定", "残"

}  // namespace wd::masters
