// The paid-leave register behind its window, the grant check and the list:
// who is listed, which rows may be edited while a salary month is open,
// the length of service, the pay period being assessed and who is due a
// grant in it, and the two writes (the register's save and the grant of
// the due employees), each one transaction.
//
// tYukyu.DB is not held open between operations: each read and write is a
// short statement or transaction under the table layer's folder lock, so
// a second workstation on the same folder sees the last committed rows and
// a save never leaves a row half written.
#pragma once

#include "attendance/YukyuRules.h"
#include "platform/core/datetime.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <map>
#include <vector>

namespace wd::db {
class Database;
class Query;
}  // namespace wd::db

namespace wd::attendance {

// An employee with his balance row, as the register and the grant check list
// him.
struct TYukyuEmployee {
    int key = 0;
    QString code;
    QString name;
    TDateTime hireDate = 0;
    double workTimeDay = 0;
    int syugyoKbn = 0;
    TDateTime retireDate = 0;
    TYukyuRow row;
};

// Work statuses 1, 2 and 5 are leavers.
bool funcIsLeaver(int syugyoKbn);

// An extra condition on the employee table (alias "S") with its parameters,
// as the employee search gives them.
struct TYukyuCondition {
    QString text;                                // empty: none
    std::function<void(db::Query&)> bind;        // binds the condition's parameters
};

// The register's rows: employees with a department row, not leavers or
// leavers whose retirement date is after simebi (the previous last closing
// date), by employee code. Raises the table layer's error.
std::vector<TYukyuEmployee> funcYukyuRegisterRead(const db::Database& company, TDateTime simebi,
                                                  const TYukyuCondition& condition = {});

// The grant check's selection: every employee with a balance row (all), or
// the listed keys, by employee code; no department join. Raises.
std::vector<TYukyuEmployee> funcFuyoSelection(const db::Database& company, bool all, const QList<int>& keys);

// The salary month in process and its state.
struct TFuyoMonth {
    int N = 0;  // KyuyoSyoriMM
    bool started = false;
    bool finalised = false;
};
// From the company record and tKakutei.DB. Raises.
TFuyoMonth funcFuyoMonth();
// The grant and hourly-days buttons are refused while month N is started
// and not finalised.
bool funcFuyoMonthBusy(const TFuyoMonth& m);

// The closing date of salary month 1-12 of the company record; other
// numbers give 0.
TDateTime funcSimebi(int month);

// While the month in process is open and not finalised, a row is locked
// when the employee has no salary payslip in it or the payslip records paid
// leave (item 4, or the hourly item named by Kintai13 of the item links,
// with a value above 0). Raises.
bool funcYukyuRowLocked(const db::Database& company, const TFuyoMonth& m, int syainKey);

// Length of service to the closing date of month N (the next month's when
// N < 1 or month N is finalised).
void procYukyuKinzoku(const TFuyoMonth& m, TDateTime hireDate, int& years, int& months);
// The register's and the list's service text: "%2d年%2dヶ月", "%2d年  　　",
// "  　%2dヶ月", or empty.
QString funcKinzokuText(int years, int months);

// Leavers with a retirement date on or before this day are left out of the
// grant check.
TDateTime funcFuyoCutOff(const TFuyoMonth& m, TDateTime beforeLastSimebi);
// The pay period of the month assessed: from the day after the previous
// closing date to the closing date.
struct TFuyoPeriod {
    TDateTime from = 0;
    TDateTime to = 0;
};
TFuyoPeriod funcFuyoPeriod(const TFuyoMonth& m);
// Page 1 (six months), 2 (one year six months, two years six months), 3
// (three years six months or more) or 0 for none.
int funcFuyoPage(int years, int months);

// The employees of the selection due on each page, with their service.
struct TFuyoDue {
    TYukyuEmployee employee;
    int years = 0;
    int months = 0;
};
using TFuyoPages = std::array<std::vector<TFuyoDue>, 3>;
// progress (may be empty) is called once per employee and page.
TFuyoPages funcFuyoPages(const std::vector<TYukyuEmployee>& selection, const TFuyoMonth& m, TDateTime cutOff,
                         const std::function<void()>& progress = {});

// Grants addDays to each listed employee's stored row in one transaction;
// the new rows by key (a key without a balance row or employee row is passed
// over). progress (may be empty) is called after each row. Any error rolls
// every row back and is raised again.
std::map<int, TYukyuRow> funcFuyoExecRows(const db::Database& company, const QList<int>& keys, int addDays,
                                          const TYukyuSettings& settings, const std::function<void()>& progress = {});

// Stores the given rows over their tYukyu.DB rows in one transaction; an
// error rolls every row back and is raised again.
void procUpdateRecord(const db::Database& company, const std::vector<std::pair<int, TYukyuRow>>& rows);

// Recalculates and rewrites the employee's salary payslip of month N when
// it exists and the month is not both started and finalised. The engine's
// tables must be open. False after a reported engine failure.
bool funcYukyuMeisaiRecalc(const TFuyoMonth& m, int syainKey, const QString& caption);

// Stores the rounding of leftover hours (0-3) in Set15 of tTaihiKbn.DB
// (its row is made when missing). Raises.
void procSet15Write(const db::Database& company, int index);

// A row of the list "有給休暇マスター一覧表".
struct TYukyuListRow {
    QString code;
    QString name;
    TDateTime hireDate = 0;
    TYukyuRow row;
};
// The chosen employees that have a department row, in report order
// (0 code, 1 department codes then code, 2 payslip layouts then code).
// Raises.
std::vector<TYukyuListRow> funcYukyuListRows(const db::Database& company, const QList<int>& keys, int sortKind);

}  // namespace wd::attendance
