// The employees' attendance settings (mSGSyain: the calendar an employee
// works by and the number of his time card) as the settings window keeps
// them: its employee list, the calendars offered to an employee, the
// status texts, the save with the re-tally a new calendar asks for, and
// the rows of the settings list.
#pragma once

#include "attendance/uSGRec.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace wd::db {
class Database;
}

namespace wd::attendance {

// The calendar of "--- 使用しない ---".
constexpr int kNoCalender = -1;

// One employee of the settings window's list.
struct TSGSyainEntry {
    int key = 0;
    QString code;
    QString name;
    int kyuyoMeisai = 0;
    int syugyoKbn = 0;
    TDateTime taisyokuDay = 0;
};
// Every employee with a department row, retired ones too, narrowed to the
// department SGBumonKey with every department below it unless −1, in
// order 0-7 (funcSyainSQLOrder; another value orders by code).
std::vector<TSGSyainEntry> funcSGSyainList(const db::Database& company, int order);
// The order remembered for the window (tSGSySor.Syain); 0 for a value
// outside 0-7.
int funcSGSyainSortRead(const db::Database& company);
void procSGSyainSortWrite(const db::Database& company, int order);

// Entry 0 "--- 使用しない ---" (−1), then the calendars of the payslip
// layout group in their order.
std::vector<TComb> funcSGCalenderChoices(const db::Database& company, int kyuyoMeisai);
// The name of a payslip layout group of the salary layouts; empty for none.
QString funcSGMDesignName(const db::Database& company, int kyuyoMeisai);

// The stored setting of an employee.
struct TSGSyainSetting {
    bool exists = false;
    int calender = kNoCalender;
    QString timeCardNo;
};
TSGSyainSetting funcSGSyainRead(const db::Database& company, int syain);

// The status texts of the top panel: "退職者" with the leaving date (or
// "退職日: 設定なし") for work states 1, 2 and 5, "休職者" for 3, 4 and 6;
// empty texts are not shown.
struct TSGSyainStatus {
    QString keijyo;
    QString taisyokuDay;
};
TSGSyainStatus funcSGSyainStatus(int syugyoKbn, TDateTime taisyokuDay);
// The most digits a time-card number holds.
constexpr int kTimeCardNoLength = 10;

// A save of the shown employee.
struct TSGSyainSave {
    int syain = 0;
    // The chosen calendar; none when the box shows no choice (the stored
    // calendar is not offered), which keeps the stored one.
    std::optional<int> calender;
    QString timeCardNo;
    // The calendar the setting had when the employee was shown (−1 without
    // a setting): a different one re-tallies his months.
    int shownCalender = kNoCalender;
};
// In one transaction: the setting written (made for an employee without
// one); when the calendar changed, each month of the employee from the
// current attendance month on that is not approved tallied again with the
// new calendar, progress told with "<y>年 <m>月度の打刻データ更新中です。
// しばらくお待ちください。" after each; with "--- 使用しない ---" his stamps
// and values from the current period on deleted. The current period is
// the month open for input again afterwards, also after an error. Returns
// the calendar stored and the tally's messages; database errors are raised
// and nothing is kept.
struct TSGSyainSaveResult {
    int calender = kNoCalender;
    QStringList messages;
};
TSGSyainSaveResult funcSGSyainSave(const db::Database& company, const TSGSyainSave& save,
                                   const std::function<void(int done, int total, const QString& text)>& progress = {});

// ---------------------------------------------------------------------------
// The settings list

// One line: code, name, payslip layout group, calendar and time-card
// number; empty texts for a missing setting, layout or calendar.
struct TSGSyainListRow {
    int key = 0;
    QString code;
    QString name;
    QString design;
    QString calender;
    QString timeCardNo;
};
// The chosen employees with a department row, in the order sortKind (0, 5
// or 7 of funcSyainSQLOrder).
std::vector<TSGSyainListRow> funcSGSyainListRows(const db::Database& company, const QList<int>& keys, int sortKind);

}  // namespace wd::attendance
