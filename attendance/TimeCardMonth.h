// The month of the time card and of the attendance screens that share its
// skeleton: which months of the shown year are closed (red month
// buttons), the employee list, the remembered order and department, and
// the month of one employee read into a TTCMonth and written back.
#pragma once

#include "attendance/DayRowRules.h"

#include <QString>

#include <array>
#include <vector>

namespace wd::db {
class Database;
class Query;
}

namespace wd::attendance {

// The month buttons of a shown year: red (closed) months and the month
// selected at opening. A month before the open attendance month is
// closed; every month of a year before the payroll year is. Before any
// salary month is started the year's first salary month is selected, none
// red.
struct TMonthButtons {
    std::array<bool, 12> red{};
    int openMonth = 1;
    bool allClosed = false;
    bool closed(int month) const { return month >= 1 && month <= 12 && red[size_t(month - 1)]; }
};
TMonthButtons funcMonthButtons(int shownYear, int syoriNen, int kyuyoSyoriMM, bool finalised, int kyuyoKaisiMM);
// "%d年度", or the era name and year of 31 December with "年度" in era mode.
QString funcTCYearLabel(int year, const QString& caption);

// A field of a one-row table of the attendance screens' choices (none when
// the table has no row or the field is empty), and its write, which makes
// the row when there is none.
int funcSGOneRowRead(const db::Database& company, const char* table, const char* field, int none);
void procSGOneRowWrite(const db::Database& company, const char* table, const char* field, int value);
// The remembered order (tSGSySor.TimeStamp, 0-7) and department
// (tSGBuSel.Bumon, −1 all) of the attendance screens.
int funcSGSortRead(const db::Database& company);
void procSGSortWrite(const db::Database& company, int order);
int funcSGBumonRead(const db::Database& company);
void procSGBumonWrite(const db::Database& company, int bumon);

// One employee of the attendance list.
struct TTCEmployee {
    int key = 0;
    QString code;
    QString name;
    QString bumon;  // the department's names joined by spaces
    int bumonKey = 0;
    // Employment: hire and leaving dates (YYYYMMDD, 0 when not set), the
    // end of a leave of absence, and the kind of leaving (SyugyoKbn).
    int nyusya = 0, taisyoku = 0, kyusyokuEnd = 0;
    int syugyoKbn = 0;
};
// The employees of the current period (procSyainSQLMake with SGBumonKey)
// in order `order`: at work, on leave in the period, and leavers after
// the closing date before the month.
std::vector<TTCEmployee> funcTCEmployees(const db::Database& company, int order);

// Reads the month of the employee (the current period) into month: the
// header's items, one row per calendar day with its stamps, the computed
// values (the stored ones of an approved or closed month) and the hand
// marks, the month's totals and, for an open month with overtime links,
// the split. False when the employee has no setting, calendar, days or
// header: month then holds no rows. failedDays receives the dates the
// tally could not compute.
bool procTimeCardLoad(TTCMonth& month, int syain, bool closed, const TJiyuuList& reasons, const TSGKLink& links,
                      QList<int>* failedDays = nullptr);
// Why the employee's time card of the current period holds no day, and
// where that is set: his attendance setting or its calendar, the
// calendar's days of the month, or the work patterns of those days. Empty
// when none of these is missing. Raises db::DbError.
QString funcTimeCardMissing(const db::Database& company, int syain);

// Writes the month back, inside the caller's transaction: the stamp rows,
// the daily values (a shown value equal to the computed one is no hand
// value), the month's totals rewritten and the month's approval. A closed
// month writes nothing. Raises db::DbError.
void procTimeCardSave(const TTCMonth& month, const TJiyuuList& reasons);

// The stamp row of a day written back: the statement, prepared once per
// save, and the row bound into it and run (the reason as edited, the
// stamp check and the approval). Raises db::DbError.
db::Query funcStampRowQuery(const db::Database& company);
void procStampRowWrite(db::Query& stamp, int syain, int calender, const TTCDayRow& row, const TJiyuuList& reasons);

// The patterns the work-kind dialog offers: those of the calendar's
// payslip layout, in key order, with their day change, start and end.
struct TKinmuChoice {
    int key = 0;
    QString name;
    Currency higawari, tyokkou, tyokki;
};
std::vector<TKinmuChoice> funcKinmuChgList(const db::Database& company, int mDesign);
// The day line of the dialog: "<day> - 勤務日" (所定休日, 法定休日) and the
// holiday name in parentheses when it is not blank.
QString funcKinmuChgDayText(const QString& dayText, const QString& holidayName, int kinmuKbn);
// "勤務", "所休", "法休" of a work kind.
QString funcKinmuKbnText(int kinmuKbn);
// The row label "%2d/%2d " and "(日)" ... "(土)".
QString funcTCDayLabel(int ymd, int youbi);

}  // namespace wd::attendance
