// The per-employee sequence applied to one employee or to all, and the
// payslips of the current salary month and bonus round kept in line with
// who is paid in them.
//
// Two selectors, each for its own routines:
//  - recalculation (funcSyainReCalc, funcAllReCalc): 0 salary and bonus,
//    1 salary only, 2 bonus only;
//  - housekeeping (funcMeisaiDataAdd, funcMeisaiDataDeleteKojin), the codes
//    of funcMeisaiDataCheck: creating 1 both, 2 bonus only, 3 salary only,
//    0 nothing; deleting 0 both, 2 salary only, 3 bonus only, 1 nothing.
// Salary is the month KyuyoSyoriMM, bonus the round SyoyoSyoriKai; 0 is
// none open. A payslip of a finalised month or round is never created,
// recalculated or deleted here.
//
// All but funcAllReCalc expect the engine's tables open (funcTableOpen).
// None starts a transaction of its own except funcAllReCalc; callers run
// them inside theirs and commit only when the result is true.
#pragma once

#include <QString>

namespace wd {

namespace db {
class Dataset;
}

bool funcSyainReCalc(int syainKey, int which, const QString& caption);
// Opens and closes the tables itself and walks every employee in the order
// of his layout. Runs inside the caller's transaction, or else in one of
// its own that is committed only when every employee succeeded.
bool funcAllReCalc(int which, const QString& caption);
// Which payslips exist (open, not finalised): 0 both, 1 neither, 2 only the
// salary payslip, 3 only the bonus payslip; -1 after a reported database
// error.
int funcMeisaiDataCheck(db::Dataset& syain, const QString& caption);
bool funcMeisaiDataAdd(int syainKey, int which, const QString& caption);
bool funcMeisaiDataDeleteKojin(db::Dataset& syain, int which, const QString& caption);
// False when the bonus round is not to be created for an employee of this
// year-end method: it is paid after the December salary that does his
// year-end adjustment.
bool funcSyoyoNenchoCheck(int round, int nenchoSyori);
bool funcSyainMeisaiReCalc(int syainKey, const QString& caption);
// The open payslip of the employee that settles his year-end adjustment
// (the December salary for year-end method 0, his bonus round for 1-4)
// calculated and written again, so that it follows his year-end data. True
// when he has none open; false after a reported failure.
bool funcNenchoPayslipReCalc(int syainKey, const QString& caption);
// Creates what must exist, deletes what must not, recalculates the rest.
// True when every step succeeded.
bool funcMeisaiDataSync(db::Dataset& syain, int syainKey, const QString& caption);

}  // namespace wd
