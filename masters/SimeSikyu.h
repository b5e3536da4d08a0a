// The payroll calendar of the processing year: the one row of mSimeSikyu.DB
// with the closing and pay day, the twelve payroll months (pay date, closing
// date, social-insurance month), up to four bonus rounds, the year-end
// method and the carry-over of the year-end tax. The rules here derive the
// dates and months; the window edits the row (gSimeSikyu), the record check
// and the save build on them (SimeSikyuCheck, SimeSikyuSave).
#pragma once

#include "engine/SimeSikyuRow.h"
#include "foundation/core/SysRecords.h"
#include "platform/core/datetime.h"

#include <QString>

#include <array>
#include <vector>

namespace wd::db {
class Database;
class Table;
}  // namespace wd::db

namespace wd::masters {

// A closing or pay day of the month: 1 to 27, or this for the month's end.
constexpr int kMonthEnd = 99;
bool funcDayValid(int day);

// The pay date of payroll month `month` when the pay day is `payDay`: that
// day of the month of the processing year, or its last day for 99.
TDateTime funcPayDateOf(int year, int month, int payDay);

// The closing date of a payroll month from its pay date and the closing
// day: the closing day of the pay month when it lies before the pay day;
// otherwise (and always for 99) of the month before, the month before
// January being December of the year before. 0 for no pay date. The day of
// a month-end pay date is the month's own last day.
TDateTime funcSimebiOf(TDateTime payDate, int closingDay);

// The pay date a new bonus round starts with, the round before it paid on
// `previous` (0 for the first round): 1 January of the processing year for
// the first; else the first of the month after the previous round's, in
// the processing year, and 31 December after a December round, so that
// the new round falls within the year and not before the one it follows.
TDateTime funcNewBonusDate(int year, TDateTime previous);

// The social-insurance month that payroll month n (1-12) deducts, for the
// start choice SyahoKaisiMM: 0 December, 1 January, 2 February.
int funcSyahoMMOf(int syahoKaisiMM, int month);

// SyahoNen, year and month (YYYY * 100 + MM) of the social-insurance month
// of the salary start month.
int funcSyahoNenOf(int year, int kyuyoKaisiMM, int syahoKaisiMM);

// "m月分給与": the month the payslip of payroll month n names, by
// KyuyoTaisyoMM (0 the month before the pay month, 1 the same, 2 after).
QString funcInsatuKyuyoName(int month, int kyuyoTaisyoMM);

// The year-end choices of the window and their stored codes.
enum class NenchoKind { Salary, Bonus, Standalone, None };
// The stored NenchoSyori: 0 salary, the last round for a bonus, 5, 6.
int funcNenchoCode(NenchoKind kind, int bonusRounds);
NenchoKind funcNenchoKindOf(int nenchoSyori);
// The choices as the list shows them, with the rounds or without.
std::vector<NenchoKind> funcNenchoChoices(bool withBonusRounds);
QString funcNenchoCaption(NenchoKind kind);

// The last payroll month a leaver is paid in: -1 when they left on or
// before the previous year's December closing (set3), else the first month
// whose closing date is on or after the leaving day, or 12.
int funcLastKyuyoOf(TDateTime set3, TDateTime leavingDay, const std::array<TDateTime, 12>& closingDates);
// The last bonus round: -1 when round 1 has no date or is paid after the
// leaving day; else the round before the first one paid after it, or 4. A
// round without a date never stops the scan.
int funcLastSyoyoOf(TDateTime leavingDay, const std::array<TDateTime, 4>& bonusDates);

// The stored row, its read and its copy into the company record are the
// engine's, which the yearly rollover below the masters reads too.
using engine::TSimeSikyuRow;
using engine::funcSimeSikyuRowRead;
using engine::procSimeSikyuGlobalSet;

// The started and finalised flags of tKakutei.DB, months 1-12 and rounds
// 1-4 at index n - 1.
struct TKakuteiFlags {
    std::array<bool, 12> KyuyoStart{};
    std::array<bool, 12> KyuyoKakutei{};
    std::array<bool, 4> SyoyoStart{};
    std::array<bool, 4> SyoyoKakutei{};
};
// All false when the table has no row. Raises the table layer's error.
TKakuteiFlags funcKakuteiRead(const db::Database& company);

// A salary or bonus row of the window: whether its year, month and day are
// all filled in, and the date they make (0 when they make none).
struct TCalendarRow {
    bool complete = false;
    TDateTime date = 0;
    QString name;  // bonus rows: the name printed on the bonus payslip
};

// The calendar as the window holds it.
struct TSimeSikyuInput {
    int Simebi = 0;
    int Sikyubi = 0;
    int SyoukyuMM = 0;
    int KyuyoKaisiMM = 1;
    int SyoyoKaisiKai = 1;
    int KyuyoTaisyoMM = 0;
    int SyahoKaisiMM = 0;
    std::array<TCalendarRow, 12> kyuyo{};
    std::vector<TCalendarRow> syoyo;  // the bonus rows shown, 0 to 4
    NenchoKind nencho = NenchoKind::Salary;
    TDateTime NenchoSikyubi = 0;  // the year-end pay date typed; 0 when none
    int KabusokuOverKbn = 0;
    bool KabusokuAllClear = false;
    int KabusokuSikyuKbn = 0;  // 0 salary month, 1 bonus round
    int ClearMonth = 1;
    TDateTime lastYearSimebi = 0;  // the previous year's December closing date typed
};

// The window's values of a stored row (the year-end choice by its kind).
TSimeSikyuInput funcSimeSikyuInputOf(const TSimeSikyuRow& row, TDateTime lastYearSimebi);

// Characters that a bonus payslip name may not hold: it becomes part of
// the names of the files the payslips are delivered in.
bool funcSyoyoMeiValid(const QString& name);
QString syoyoMeiRefusedMessage();

}  // namespace wd::masters
