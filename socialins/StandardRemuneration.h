// Decisions on one revision row held in SyahoParm: the annual determination
// (the July row, from the pay of April to June) and the monthly change (a
// change of fixed wage followed by three months whose average moves the
// grade), with the standard monthly amounts they give; the twelve-month
// average of the annual-average rule; and the recomputation of a report
// period's rows before a report reads them.
//
// The decisions read the employee, the working period and SyahoRepKind;
// run again on the same data they give the same results, except that the
// decision flags stay as they are once corrected by hand (SyuseiFlg) or
// carried out (ZuijiExecFlg).
#pragma once

#include "socialins/GradeTable.h"
#include "socialins/uSyaho.h"

namespace wd::db {
class Database;
class Dataset;
class Table;
}  // namespace wd::db

namespace wd::socialins {

// Base days a month needs to count: 20 before the rows of July 2006, 17
// from then on.
int funcKisoThreshold(int kaiteiYY, int kaiteiMM);

// The month whose grade table decides a row: the annual determination
// takes effect in September, a monthly change in its revision month.
int funcTeijiPeriod();
int funcZuijiPeriod();

void procTeijiKettei(GradeTable& table, const TSyahoSyain& employee);
void procZuijiKaitei(GradeTable& table, const TSyahoSyain& employee);
// Averages and decided amounts; true when a decided amount is not zero.
bool funcTeijiHeikin(GradeTable& table, const TSyahoSyain& employee);
bool funcTeijiHeikinPart(GradeTable& table, const TSyahoSyain& employee);
// Averages and revised amounts; true when the change applies.
bool funcZuijiHeikin(GradeTable& table, const TSyahoSyain& employee);
// The grade moved far enough, in the direction of the fixed-wage change
// (either way, one grade down, at the end of childcare leave).
bool funcZuijiLevelCheck(const TRyogakuLevel& newLevel, const TRyogakuLevel& oldLevel);
// Annual determination: -1 not insured or left before July; 0 insured
// from June on; 1 both insurances, 2 pension only, 3 health only.
int funcTeijiTaisyo(const TSyahoSyain& employee);
// Monthly change: -1 left before the working month; 0 not insured by its
// end; 1 insured.
int funcZuijiTaisyo(const TSyahoSyain& employee);
// 70 or older at the pay date of the month before the working month (of
// June for the annual determination).
bool funcKonen70Check(TDateTime birthDay);

// The annual-average rule for the employee and the July row under the
// cursor of julyRow: the twelve-month average (-1 yen when none can be
// formed) and whether it applies.
void procNenkanHeikinGet(const db::Database& company, GradeTable& table, const TSyahoSyain& employee,
                         db::Dataset& julyRow, Currency& average, bool& applies);
bool funcNenkanTaisyo(const TSyahoSyain& employee);
bool funcNenkanLevelCheck(const TRyogakuLevel& a, const TRyogakuLevel& b);

// Recomputes the rows of the report period (SyahoWorkYY and, for a monthly
// change, month) and writes their decisions; rows is left filtered on the
// period. Employees are found by SearchKey.
void procSyahoReKeisan(int month, db::Table& rows, GradeTable& table, db::Dataset& employees);

}  // namespace wd::socialins
