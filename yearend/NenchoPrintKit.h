// What every year-end report shares, from choosing its employees to the
// texts of its forms:
//
//     TNenchoRun run(caption);                  // dates, engine tables, open month/round
//     TNenchoPick pick = run.Pick(chosenKeys, joins, order);  // result rows made, then chosen
//     if (!run.Recalc(pick.Keys)) return;       // once per run, one transaction, committed
//     ... read the stored figures, build, print or preview (as often as asked) ...
//     procNenchoLeftOutShow(pick.LeftOut);      // who was chosen but not printed, and why
//
// The recalculation runs before the report is built, never while it is
// laid out: a preview shown twice, or printed from the preview, reads the
// same stored figures and recalculates nothing more.
//
// The formatters, the splitting of amounts into the boxes of a form, the
// year headers and the work tables of a report run live here too.
#pragma once

#include "engine/uNencho.h"
#include "engine/YearEndTax.h"
#include "foundation/core/uGengo.h"
#include "platform/db/TableDef.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace wd::db {
class Database;
}
namespace wd::masters {
class RowValues;
}

namespace wd::yearend {

using engine::Yen;

// ------------------------------------------------------------ selection

// Whether an employee of year-end method nenchoSyori, hired on nyusyaDay (0:
// no date), takes part in the year's reports: method 0 hired on or before
// the December closing date, 1-4 on or before that bonus round's pay date,
// 5 on or before the separate year-end pay date (never while it is 0), 6
// always. A method 0-5 without a hire date does not take part.
bool funcNenchoTaisyo(int nenchoSyori, TDateTime nyusyaDay, const TNenchoDateRec& dates);

// The refund reports' variant: a separate year-end payment (method 5) whose
// over/under is settled now (KabusokuOverKbn 0 or 3), hired on or before
// the year-end pay date when one is set (any hire date when none is); or an
// employee of another method taking part in the year whose finalised
// settlement leaves a refund (outstanding below 0, funcNenchoOutstanding).
bool funcKanpuTaisyo(int nenchoSyori, int kabusokuOverKbn, TDateTime nyusyaDay, const TNenchoDateRec& dates,
                     qint64 outstanding = 0);

// The rows a report needs of an employee besides mSyain; one missing leaves
// him out.
enum TNenchoJoin : unsigned {
    jnFuyouSet = 1,     // tFuyouSet.DB (Syain)
    jnSichou = 2,       // mSichou.db (Town)
    jnBumon = 4,        // mBumon.DB (Bumon)
    jnPost = 8,         // mPost.DB (Post)
    jnNenchoData = 16,  // tNenchoData.DB (Syain)
    jnSyubetu = 32,     // rSyubetu.DB of the installed tables (tNenchoData.PrSyubetsuKbn)
};

// Orders of the reports' lists.
enum TNenchoOrder : int {
    orCode = 0,      // SyainCD
    orBumon = 1,     // BumonCD1-4, SyainCD
    orSichou = 2,    // SichousonCode, SyainCD
};

struct TNenchoPick {
    std::vector<int> Keys;  // in the report's order
    QStringList LeftOut;    // "<code> <name>：<why>", in the report's order
};

// The chosen employees a report prints, in its order, and those it leaves
// out with the reason: a row of joins missing, the timing rule (or, with
// refund, its refund variant on the method his adjustment takes,
// funcNenchoHouhou), or the employee gone. The stored values decide, as
// they stood before any recalculation. Raises db::DbError.
TNenchoPick funcNenchoPick(const db::Database& company, const QList<int>& keys, unsigned joins, int order,
                           const TNenchoDateRec& dates, bool refund = false);

// Makes the year-end result row of each of the chosen employees who has
// none (adjusted unless his GensenKbn is 1), as the adjustment's first step
// makes it, all in one transaction (the caller's when one is running): an
// employee whose year-end data was never entered is then chosen, adjusted
// and printed like any other.
// Raises db::DbError.
void procNenchoDataMake(const db::Database& company, const QList<int>& keys);

// The chosen keys of a print dialog's comma list (PrnSelectKeys), in order;
// what is no number is passed over.
QList<int> funcKeyList(const QString& commaList);

// Tells the user, after the output, whom the report left out and why; a
// long list is cut, naming how many more there were. Nothing when none.
void procNenchoLeftOutShow(const QStringList& leftOut);

// ------------------------------------------------------------ a run

// One run of a year-end report: the year-end dates of the company record,
// the engine's tables opened for the processing year (closed again at the
// end, however the run ends) and whether the current salary month and bonus
// round are still open, the two flags every recalculation takes.
class TNenchoRun {
public:
    explicit TNenchoRun(QString caption);
    ~TNenchoRun();
    TNenchoRun(const TNenchoRun&) = delete;
    TNenchoRun& operator=(const TNenchoRun&) = delete;

    const QString& Caption() const { return caption_; }
    const TNenchoDateRec& Dates() const { return dates_; }
    bool SalaryOpen() const { return salaryOpen_; }
    bool BonusOpen() const { return bonusOpen_; }
    // The engine's tables could be opened.
    bool Ready() const { return ready_; }

    // The chosen employees the report prints (funcNenchoPick with the run's
    // dates), each first given the result row the recalculation makes when
    // he has none (procNenchoDataMake). Raises db::DbError.
    TNenchoPick Pick(const QList<int>& keys, unsigned joins, int order, bool refund = false);

    // Recalculates every employee of keys once (procNenchoReCalc), all in one
    // transaction that is committed before this returns: the stored payslips
    // of an open month or round and the year-end rows are then those the
    // report reads. step, when given, runs after each employee. When one
    // fails nothing is kept: the transaction rolls back, the user is told
    // which employee it was, and the result is false. Each employee whose
    // outstanding difference the recalculation moved is told
    // (funcNenchoFollow, funcOutstandingMessage).
    bool Recalc(const std::vector<int>& keys, const std::function<void()>& step = {});

private:
    QString caption_;
    TNenchoDateRec dates_;
    bool salaryOpen_ = false;
    bool bonusOpen_ = false;
    bool ready_ = false;
};

// ------------------------------------------------------------ texts

// The company record's date style held at era dates (GengoKubun 0) for the
// life of the object, and put back however it ends, an exception included.
class TGengoKubunScope {
public:
    TGengoKubunScope();
    ~TGengoKubunScope();
    TGengoKubunScope(const TGengoKubunScope&) = delete;
    TGengoKubunScope& operator=(const TGengoKubunScope&) = delete;

private:
    int saved_;
};

// Whole yen by a form's pattern: "#,##0" (0 shown), "#,###" (0 empty), "#"
// and "##" (counts, 0 empty).
QString funcYen(Yen value, const char* pattern);
// A money text whose negative amount is "△" and the absolute value.
QString funcYenSigned(Yen value);

// A formatted amount ("1,234,567") split into the boxes of a form, from the
// right: the yen box its last three characters, right-justified; the
// thousands box the three before the comma that precedes them; the leading
// box what remains before the comma ahead of the thousands. A two-box
// amount keeps the yen box and puts the rest, comma and all, in Rest.
struct TAmountBoxes {
    QString Lead, Thousand, Yen, Rest;
};
TAmountBoxes funcBoxSplit(const QString& formatted);

// The slip's title year: "<era name> <era year> 年分　<title>" of 1 January of
// the year; the era part empty when no era holds the day.
QString funcNenbunTitle(int syoriNen, const TEraTable& eras, const QString& title);
// The year of a list's page header: "<year>年度" for a company showing
// Western years, else the era name and year of 31 December of it and
// "年度" ("令和7年度").
QString funcNendoText(int syoriNen, bool western, const TEraTable& eras);
// The creation date of a page header, when it is to be printed and set:
// "%4d 年 %2d 月 %2d 日", or in era form the era name and year, then
// " 年 %2d 月 %2d 日"; empty otherwise.
QString funcCreationDateText(TDateTime makeDay, bool printIt, bool western, const TEraTable& eras);

// ------------------------------------------------------------ work tables

// Work tables of one report run in the process's own work folder
// (KeltonTemp): made anew (an older table of a name is replaced) and
// dropped when the object goes, however the run ends. Queries of the
// company database reach them as "KeltonTemp".<name>.
class TWorkTables {
public:
    explicit TWorkTables(std::vector<db::TableDef> defs);
    ~TWorkTables();
    TWorkTables(const TWorkTables&) = delete;
    TWorkTables& operator=(const TWorkTables&) = delete;

private:
    std::vector<QString> names_;
};

// ------------------------------------------------------------ stored rows

// A stored amount of the row in whole yen; 0 when empty.
Yen funcRowYen(const masters::RowValues& row, const char* name);
// A stored date of the row as a day number; 0 when empty or not a date.
TDateTime funcRowDay(const masters::RowValues& row, const char* name);

}  // namespace wd::yearend
