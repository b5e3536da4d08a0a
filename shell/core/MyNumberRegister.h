// The register of the employees' and dependants' My Numbers: the rows of
// the register window, the saving of one row with its access-log row, the
// check digits that must hold before the window closes or prints, and the
// log row of a full display.
//
// A number is kept sealed (numseal) in MNum of mSyain.DB and tFamily.DB.
// A number sealed with another office key does not unseal: its row is
// marked unreadable and is never written over, so the number is not lost
// by a workstation that cannot read it.
#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace wd {

namespace db {
class Database;
class Query;
}  // namespace db

inline constexpr char kMyNumberCaption[] = "マイナンバー設定";

// One row of the register. Dependant rows carry their employee's department,
// key, code and name.
struct TMyNumber {
    int BumonKey = 0;
    int SyainKey = 0;
    int RowKbn = 0;  // 0 employee, 1 dependant
    QString SyainCD;
    QString SyainNM;
    QString FuyouName;
    QString Zokugara;
    int GroupKbn = -1;  // the dependant's group as stored; -1 for an employee
    int RowID = -1;
    QString BeforeMNum;  // the number as read when the list was filled
};

struct TMyNumberRow {
    TMyNumber Rec;
    QString MNumStored;  // sealed, as read
    QString MNumNow;     // plain, as now entered; empty for none
    bool Unreadable = false;
};

// The number as the register shows it: nothing for none, "1234-5678-9012"
// in full, fourteen "*" masked.
QString funcMyNumberShow(const QString& number, bool full);

// How many employees hold a number; when none, how many dependants. Zero
// means the first numbers may be entered without the password. Raises the
// table layer's error.
int funcMyNumberRegistered(const db::Database& company);

// The employees (with a paid-leave row and a department) in code order,
// each followed by the dependants in group and row order. condition, when
// not empty, restricts the employees (written over the employee table as
// "S"); bind gives its parameters. Raises the table layer's error.
QList<TMyNumberRow> funcMyNumberList(const db::Database& company, const QString& condition = {},
                                     const std::function<void(db::Query&)>& bind = {});

// The employees in the list.
int funcMyNumberEmployees(const QList<TMyNumberRow>& rows);

// The log text of a change of the row from BeforeMNum to MNumNow, empty
// when it did not change.
QString funcMyNumberChangeText(const TMyNumberRow& row);

// Writes MNumNow of the row, sealed, into its employee or dependant row and,
// when it differs from BeforeMNum, one access-log row, in one transaction:
// a number is never stored without its log row. An unreadable row, or one
// whose employee or dependant is gone, is left alone. False after a
// reported error (caption, "fcUpdate"); nothing was stored then.
bool funcMyNumberSave(const db::Database& company, const TMyNumberRow& row, const QString& caption);

// The first row whose number, trimmed, fails its check digit; -1 when all
// hold.
int funcMyNumberCheck(const QList<TMyNumberRow>& rows);

// The log row of the register showing the numbers in full. False (nothing
// may be shown) when it could not be written.
bool funcMyNumberRevealLog(const db::Database& company, const QString& caption);

// The employee keys of the rows, one per row, joined by ",".
QString funcMyNumberKeys(const QList<TMyNumberRow>& rows);

}  // namespace wd
