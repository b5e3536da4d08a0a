// Era dates. Payroll papers show a date in the Japanese era calendar (era
// name and the year counted from the era's start) or, when the company
// chooses, in the Western calendar: GengoKubun of the company record, 0 era,
// 1 Western. The eras come from mGengo.db of the product folder (alias
// KeltonHolder), one row per era in key order.
//
// Era dates are typed "YY/MM/DD" with the era chosen separately (by its key);
// Western dates "YYYY/MM/DD". Every era routine takes the caller's caption
// for its database-error report and reports under its own name; then it
// gives 0 or an empty text, as it does for a GengoKubun other than 0 or 1.
#pragma once

#include "platform/core/datetime.h"

#include <QString>

#include <vector>

namespace wd::db {
class Database;
struct TableDef;
}

namespace wd {

// One era of mGengo.db.
struct TEra {
    int key = 0;
    QString sign;  // "R"
    QString name;  // "令和"
    int hosei = 0;  // Western year minus era year
    TDateTime start = 0, end = 0;  // end 0: the open era
    int startNen = 0, endNen = 0;
};

// The eras read once, for a run that converts many dates and must read the
// table (and meet its errors) once rather than per date. Empty, every date
// lies in no era.
class TEraTable {
public:
    TEraTable() = default;
    // Raises the table layer's error.
    explicit TEraTable(const db::Database& holder);
    const std::vector<TEra>& eras() const { return eras_; }
    // The first era, in key order, holding the day of the date; nullptr for
    // none and for the date 0 ("no date").
    const TEra* ofDate(TDateTime date) const;
    const TEra* byKey(int key) const;

private:
    std::vector<TEra> eras_;
};

// The date of text in the era eraKey (era mode: year YY + the era's year
// offset), or of a Western text; 0 when the era is unknown or the text is
// no date, also when the era year is below 1 or the day lies outside the
// era.
TDateTime funcGenStoDt(const QString& text, int eraKey, const QString& caption);
// "YY/MM/DD" of the date in the era that holds it (empty when none holds
// it), or "YYYY/MM/DD". The date 0 stands for "no date" and gives an empty
// text in both modes, as in every era routine here.
QString funcGenDtToS(TDateTime date, const QString& caption);
// The Western year of an era year text (the era's offset + the number), or
// the number itself; 0 when the era is unknown.
int funcGenStoInt(const QString& text, int eraKey, const QString& caption);
// The era year of a Western year as decimal text (empty when no era holds
// the year), or the year itself.
QString funcGenIntToS(int year, const QString& caption);
// The key of the first era holding the date, or the Western year (where two
// eras share a year the earlier wins); 0 when none. Either mode.
int funcGenRecDt(const QString& caption, TDateTime date);
int funcGenRecDt(TDateTime date, const QString& caption);
int funcGenRecInt(int year, const QString& caption);
// The era text of a date by style: 0 name and year ("令和6"), 1 name, a blank
// and year ("令和 6"), 2 name and the year as " %2d" ("令和  6"), 3 the name,
// 4 the year; any other style empty. Empty when no era holds the date. In
// Western mode the Western year whatever the style.
QString funcGenDtToGengo(const QString& caption, int style, TDateTime date);
// The creation date of a printed form: "%4d 年 %2d 月 %2d 日", or in era mode
// the era's name and year (style 1) and " 年 %2d 月 %2d 日"; empty for no
// date (0 or less).
QString funcMakeDayText(TDateTime date, const QString& caption);

// The last day of the month: the first of 31, 30, 29, 28, 27 that makes a
// date; 0 when none does.
int funcLastDay(int year, int month);
// The same day of the next month, or that month's last day when the day
// does not exist in it.
TDateTime funcNextMonth(TDateTime date);
// Whole years from birthDate - daysBack to refDate.
int funcNenrei(int daysBack, TDateTime birthDate, TDateTime refDate);
// The length of service from hireDate in whole months up to the closing date
// of the salary month in process (the next month's with nextPay), split into
// years and months; both 0 when hireDate is 0 or less.
void procKinzokuKikan(bool nextPay, int& years, int& months, TDateTime hireDate);
// The previous last closing date, kept as "YYYY/MM/DD" in Set3 of the
// company's tTaihiKbn.DB (alias Kelton); 0 when empty, not a date, or after
// a reported database error.
TDateTime funcBeforeLastSimebi(const QString& caption);

// The era table as installed: 明治 M, 大正 T, 昭和 S, 平成 H, 令和 R, keys 1-5,
// 令和 open-ended from 2019-05-01.
db::TableDef mGengoTableDef();
// Creates mGengo.db with its five rows in the database (the product folder);
// raises the table layer's error.
void createGengoTable(const db::Database& holder);

}  // namespace wd
