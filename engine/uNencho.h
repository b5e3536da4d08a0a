// The year-end adjustment on the company's tables: the year's payment rows
// (tNenchoMeisai), the result row of each employee (tNenchoData), the sums
// that feed the calculation of YearEndTax.h, and the small services around
// it (reference date, open months, the recalculation before a report).
//
// The result row keeps what the year-end data entry typed: the declared
// amounts, the remarks, the hand-entry flag and its totals, and the unpaid
// and uncollected amounts survive every recalculation. Once the payment
// that settles an employee's adjustment is finalised, its over/under amount
// (KabusokuKin, Kanpu) stays what that payment settled.
//
// Nothing here starts or ends a transaction: the caller's, if any, covers
// the writes.
#pragma once

#include "engine/YearEndTax.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/YearEndMethod.h"
#include "platform/db/Database.h"
#include "platform/db/RowWriter.h"
#include "platform/db/Table.h"

#include <QVariantMap>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace wd {

struct TMeisai;

// The sums between the steps: 0-3 salary taxable pay, social insurance,
// withheld tax, tax reductions; 4-7 the same for bonuses; 8 the tax of the
// payment that settles the adjustment, left out of 2 or 6; 9 the
// commuting-allowance settlement of the result row.
using TNenchoSum = std::array<engine::Yen, 10>;

// The tables one calculation works on. syain stands on the employee;
// fuyouSet and family are moved to him.
struct TNenchoTables {
    db::Table& syain;         // mSyain.DB
    db::Table& fuyouSet;      // tFuyouSet.DB
    db::Table& family;        // tFamily.DB
    db::Table& nenchoData;    // tNenchoData.DB
    db::Table& nenchoMeisai;  // tNenchoMeisai.DB
};

// The five tables opened on a company, for a run that has not the payslip
// module's open.
struct TNenchoTablesOpen {
    explicit TNenchoTablesOpen(const db::Database& company);
    db::Table syain, fuyouSet, family, nenchoData, nenchoMeisai;
    TNenchoTables tables{syain, fuyouSet, family, nenchoData, nenchoMeisai};
};

// The year-end dates of the company record.
struct TNenchoDateRec {
    TDateTime KyuyoSimebi12 = 0;
    std::array<TDateTime, 4> SyoyoSikyu{};
    TDateTime NenchoSikyubi = 0;
};

// Appends the employee's result row when he has none (adjusted unless his
// GensenKbn is 1); the table is left on his row.
void procNenchoDataInit(db::Table& nenchoData, int key, int gensenKbn);

// The year's payment row of one payslip, calculated kind (InputKbn 0).
struct TNenchoMeisaiRow {
    int Syain = 0;
    int SikyuKbn = 0;  // 0 salary, 1 bonus
    int SikyuKai = 0;  // month 1-12 or round 1-4
    int FuyouSu = 0;
    engine::Yen KazeiSikyu = 0, SyahoKoujyo = 0, CalcZeigaku = 0;
};
// Writes or rewrites the calculated row of a payment. fresh: the caller
// expects none yet (a new payslip), and the row is inserted first, a row
// found there all the same being rewritten. Raises db::DbError.
void writeNenchoMeisai(db::Table& nenchoMeisai, const TNenchoMeisaiRow& row, bool fresh = false);

// The calculated rows of new payments inserted by one statement that a run
// keeps, binding again only the values that changed since the last row;
// each row's number is kept for the rewrite of the row (writeNenchoMeisai).
// Usable only on a table whose own key is the payment's (so that the key
// refuses a second row) and whose fields are of the kinds the insert sets.
class TNenchoMeisaiInserter {
public:
    // Raises db::DbError.
    TNenchoMeisaiInserter(const db::Database& db, const QString& table);
    bool usable() const { return usable_; }
    // Inserts the row; false, writing nothing, when the payment has its row
    // already. Raises db::DbError on any other failure.
    bool insert(const TNenchoMeisaiRow& row);

private:
    db::Database db_;
    db::RowWriter writer_;
    QString sqlName_;
    bool usable_ = false;
    std::array<int, 9> cols_{};
};
// As writeNenchoMeisai with fresh set, the insert made through inserter
// when it is usable.
void writeNenchoMeisai(db::Table& nenchoMeisai, const TNenchoMeisaiRow& row, TNenchoMeisaiInserter* inserter);
// Deletes the calculated row of a payment when there is one; a corrected
// row (InputKbn 1) stays. Raises db::DbError.
void dropNenchoMeisai(db::Table& nenchoMeisai, int syain, int sikyuKbn, int sikyuKai);
// The calculated row of a formed payslip: its key, its dependants, and the
// taxable pay, social insurance and tax its slots show, in whole yen.
TNenchoMeisaiRow nenchoMeisaiRowOf(const TMeisai& payslip);

// Whether payment (kind 0 salary, 1 bonus; month or round kai) is the one
// that settles the adjustment of an employee of year-end method
// nenchoSyori: the December salary for 0, bonus round n for n = 1-4.
bool settlesAdjustment(int nenchoSyori, int kind, int kai);

// The clause that limits a leaver's rows to the payments he was paid
// (" AND ..." with :LastKyuyo / :LastSyoyo set in params), or "".
QString procLastSikyuFilter(db::Table& syain, QVariantMap& params);

// Adds up the employee's payment rows into sums 0-8; a corrected row
// replaces the calculated row of its payment. Raises db::DbError.
void nenchoMeisaiSum(db::Table& nenchoMeisai, db::Table& syain, int key, bool calcFlg,
                     int nenchoSyori, TNenchoSum& sum);

// The year's last payroll date of the open company (KaisyaDef): its
// year-end reference date (funcNenchoKijunbi).
TDateTime funcNenchoLastDay();
void procNenchoDateSet(const TKaisyaDef& kaisya, TNenchoDateRec& dates);

// True while salary month (kind 0, 1-12) or bonus round (kind 1, 1-4) is
// not finalised; false for a number out of range.
bool funcMikakuteiCheck(const db::Database& company, int kind, int number);

// The employee's record assembled from the sums, his result row and his
// master, with his dependants and family, as the calculation takes them;
// nothing is computed or written. Raises db::DbError.
struct TNenchoInputs {
    engine::NenchoRec rec;
    engine::YearEndDependants dep;
    std::vector<engine::YearEndFamily> family;
};
TNenchoInputs funcNenchoInputsRead(TNenchoTables& t, const TKaisyaDef& kaisya, int key, const TNenchoSum& sum);

// Assembles the employee's record (funcNenchoInputsRead), computes it and
// writes the result row. settled: what the payment that settles his
// adjustment withheld, once that payment is finalised; the result row keeps
// it as the over/under amount.
// Raises db::DbError and engine::YearEndRuleError.
engine::NenchoRec makeNenchoData(TNenchoTables& t, const TKaisyaDef& kaisya, int key,
                                 const TNenchoSum& sum, const std::optional<engine::Yen>& settled = {});

// Writes the record into the employee's result row, keeping the columns
// that belong to the year-end data entry. Raises db::DbError.
void procNenchoDataWrite(db::Table& nenchoData, const engine::NenchoRec& rec);

// The whole adjustment of employee key (syain standing on him), without
// writing a payment row: result row, sums, calculation, write. Errors are
// reported with the caption "年末調整ユニット"; false after one.
bool nenchoKeisan(TNenchoTables& t, const TKaisyaDef& kaisya, int key);
// The same, raising db::DbError and engine::YearEndRuleError instead.
void nenchoWrite(TNenchoTables& t, const TKaisyaDef& kaisya, int key);

// The adjustment of employee key (syain standing on him) as it stands with
// current in place of its payment's calculated row: the payslip being
// formed, whose row is not written yet. Nothing is written. Raises
// db::DbError and engine::YearEndRuleError.
engine::NenchoRec funcNenchoWith(TNenchoTables& t, const TKaisyaDef& kaisya, int key,
                                 const TNenchoMeisaiRow& current);

// The same for the employees of keys, in that order, as one run: the sums
// of every employee's payment rows gathered by one grouped query, the
// dependants and families read once, then each employee calculated and
// written (step after each). Stops at the first failure, reported as above.
bool nenchoKeisanAll(TNenchoTables& t, const TKaisyaDef& kaisya, const std::vector<int>& keys,
                     const std::function<void()>& step = {});

// ---------------------------------------------------------------- on the engine's state
// These work on the engine's tables (funcTableOpen) and its current
// employee, CurMeisai.SyainKey, with the company record KaisyaDef.

// The current payslip's year-end row (CurMeisai's key, amounts and
// dependants) when CurShikyuKai is not 0; nothing otherwise. False after a
// reported database error.
bool funcMakeNenchoMeisai(db::Table& nenchoMeisai);

// What the payslip being formed (its pay totals and insurance formed, the
// engine positioned on its employee) withholds in place of its regular
// tax: when it is the payment that settles his adjustment and he is
// adjusted, the over/under amount of the adjustment counting this payment
// (positive still to be withheld, negative refunded); nullopt otherwise.
// Raises db::DbError and engine::YearEndRuleError.
std::optional<engine::Yen> funcNenchoSettlement(const TMeisai& payslip);

// The year-end adjustment of the current employee: the current payslip's
// row first (when CurShikyuKai is not 0), then the whole calculation. The
// engine's mSyain is moved to him when it stands elsewhere. False after a
// reported failure, with EngineReady cleared. The engine core calls it
// through procNenchoKeisanInstall's seam (installed by default).
bool funcNenchoKeisan();

// Before a year-end report prints employee key: for the salary month and
// then the bonus round in process, an open payslip of his (when the kind's
// flag is set) is calculated and written again; otherwise his calculated
// row of that payment is dropped (flag set, payment in process) and his
// adjustment is redone. Afterwards the engine's tNenchoData stands on his
// row. Failures are reported inside.
void procNenchoReCalc(int key, bool salary, bool bonus, const QString& caption);

}  // namespace wd
