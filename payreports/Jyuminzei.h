// The resident-tax reports of the salary print menu: the resident-tax list
// (住民税一覧表: one salary month's resident tax by municipality) and the
// change notification materials (住民税給与所得者異動届資料: the leavers of a
// month with their annual, collected and uncollected tax and the year's pay
// and social insurance). The figures are worked out here; the pages are
// the ui's.
#pragma once

#include "foundation/core/uGfunc.h"
#include "platform/core/datetime.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace wd::payreports {

// The closing date of salary month m of the processing year: day Simebi,
// or the month's last day for 99.
TDateTime funcJyuminSimebi(int month);

// "退職" or "休職" for a leaving date inside (from, to], by the work status;
// empty otherwise.
QString funcJyuminStatus(int syugyoKbn, TDateTime taisyokuDay, TDateTime from, TDateTime to);

// ---------------------------------------------------------------- the list

struct TJyuminRow {
    int Syain = 0;
    QString SyainCD, SyainNM, KojinNo;
    std::optional<Currency> tax;  // the deduction of item 42; none without its slot
    QString status;
};
struct TJyuminGroup {
    QString SichousonCode, SichousonMei;
    QList<TJyuminRow> rows;
    Currency tax;
};
struct TJyuminList {
    QList<TJyuminGroup> groups;  // by municipality code
    int count = 0;
    Currency tax;
};

// The employees of the chosen municipalities with a salary payslip of the
// month, grouped by municipality code; the month's payslips are
// recalculated first while it is the month in process and not finalised
// (each employee in a transaction of his own, the engine's tables open).
// Raises db::DbError.
TJyuminList funcJyuminzeiListMake(const QList<int>& towns, int month, const QString& caption);

// ---------------------------------------------------------------- the change materials

// The salary period of month m in which a leaving date counts: the day
// after the previous month's closing (for January, after the previous
// year's last closing date; from the beginning when none is stored) to
// the month's closing date.
std::pair<TDateTime, TDateTime> funcTodokeWindow(int month, const QString& caption);

struct TTodokeAssessment {
    bool JyuminTaxFlg = false;
    std::array<Currency, 13> JyuminTax{};  // months 1-12
};
// The annual tax under the current assessment.
Currency funcTodokeAssessment(const TTodokeAssessment& a);

// One leaver's history of the resident tax: deducted (Jyuminzei) and due
// (JyuminzeiM) by year and month.
struct TTodokeHistory {
    int year = 0, month = 0;
    Currency Jyuminzei, JyuminzeiM;
};
struct TTodokeFigures {
    Currency A, C, U, P, S;
};
// A, C and U of a leaver of month m in processing year y; mayFinalised:
// May of the year is finalised.
TTodokeFigures funcTodokeTax(int month, int year, bool mayFinalised, const TTodokeAssessment& a,
                             const QList<TTodokeHistory>& history);

struct TTodokeRow {
    QString SichousonMei, SyainCD, SyainNM, KojinNo;
    TDateTime TaisyokuDay = 0;
    TTodokeFigures figures;
};
struct TTodokeList {
    TDateTime payDate = 0;  // of the month, from the history; 0 when none
    QList<TTodokeRow> rows;
};
// The leavers of month m in the chosen municipalities with their figures.
// Raises db::DbError.
TTodokeList funcJyuminzeiTodokeMake(const QList<int>& towns, int month, const QString& caption);

}  // namespace wd::payreports
