// The year-end inputs of one employee (tNenHkn.db): the premiums and
// amounts declared, the deductions computed from them (koujoKeisan), the
// four remark lines and the commuting settlement, as the entry window
// "年調データ入力" loads, computes and saves them; the employees it lists;
// and what the year's law makes of the inputs (the basic, spouse,
// specific-relative and income-amount adjustment deductions), as the
// engine computes them.
//
// Every save writes the same declared amounts and remark lines into the
// engine's year-end row (tNenchoData.DB), in the same transaction, so the
// adjustment always works with what was typed.
#pragma once

#include "engine/uNencho.h"
#include "masters/SyainList.h"
#include "yearend/TekiyoRule.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace wd::db {
class Database;
class Query;
class Table;
}  // namespace wd::db

namespace wd::yearend {

inline constexpr char kNenchoHokenCaption[] = "年調データ入力";

// The values of the entry panel.
struct TNenHknValues {
    Yen KigyouKyosaiK = 0;  // 内）小規模企業共済
    Yen ISeimeiHoken = 0;   // A
    Yen ISeimeiHoken2 = 0;  // B
    Yen KaigoHoken = 0;     // C
    Yen NenkinHoken = 0;    // D
    Yen NenkinHoken2 = 0;   // E
    Yen SSongaiHoken = 0;   // earthquake
    Yen LSongaiHoken = 0;   // old long-term
    Yen HaiguSyotoku = 0;   // the spouse's total income
    Yen JyutakuKoujyo = 0;
    Yen TukinSeisanKin = 0;
    QString TukinSeisan{};
    Yen SyahoSinkoku = 0;
    Yen KokuminNenkin = 0;
    Yen KigyouKyosai = 0;
    Yen Miharaikin = 0;
    Yen Michosyukin = 0;
    Yen SonotaSyotoku = 0;  // income other than this salary
    std::array<QString, 4> Tekiyo{};
    bool operator==(const TNenHknValues&) const = default;
};

// The eight deductions of the entry window.
struct TKoujoResult {
    Yen ISeimeiKoujyo = 0, KaigoKoujyo = 0, NenkinKoujyo = 0, SeimeiKoujyo = 0;
    Yen SSongaiKoujyo = 0, LSongaiKoujyo = 0, SongaiKoujyo = 0, HaiguTokuKoujyo = 0;
    bool operator==(const TKoujoResult&) const = default;
};

// What koujoKeisan needs beyond the premiums: the year's law, the
// dependants (an employee with one under 23 has the 2026 life scale), the
// spouse flag, and from 2018 the employee's own income, which chooses the
// column of the spouse special deduction.
struct TKoujoContext {
    engine::YearEndRegime Regime;
    engine::YearEndDependants Dep;
    bool SpouseFlag = false;
    Yen EmployeeIncome = 0;
};

// The deduction calculation (koujoKeisan): the engine's life and earthquake
// scales, and the spouse special deduction of the year (0 while the spouse
// flag is clear). Negative premiums count as 0.
TKoujoResult koujoKeisan(const TNenHknValues& v, const TKoujoContext& ctx);

// ------------------------------------------------------------ one employee

// The tables the window keeps open.
struct TNenHknTables {
    explicit TNenHknTables(const db::Database& company);
    db::Table syain, fuyouSet, family, nenchoData, nenchoMeisai, nenHkn;
    TNenchoTables engine() { return {syain, fuyouSet, family, nenchoData, nenchoMeisai}; }
};

// What the calculation of one employee stands on besides the entry panel:
// the year's law, his sums of the year, master, dependants and family,
// read when he is loaded.
struct TNenHknBase {
    int Key = 0;
    std::optional<engine::YearEndRegime> Regime;  // none: the year has no rules
    QString LawMessage;                           // the engine's refusal
    TNenchoInputs In;
    bool SpouseFlag = false;   // HaiguKbn of tFuyouSet
    bool TypedTotals = false;  // the year's totals are typed in his result row
    TNenchoSum Sum{};
};

// What the year's law makes of the panel's values.
struct TNenHknCalc {
    TKoujoResult Koujo;
    Yen KoujyoGoKingaku = 0;  // salary income, after the adjustment
    Yen Income = 0;           // with the other income: it chooses the tiers
    Yen KisoKoujyo = 0, HaiguKoujyo = 0, TokuteiSinzoku = 0, SyotokuChosei = 0, SonotaKoujyo = 0;
    int Persons = -1;  // of the 2024 flat-amount reduction; -1 in other years
};

// The base of employee key. Raises the table layer's error.
TNenHknBase funcNenHknBaseRead(TNenHknTables& t, const TKaisyaDef& kaisya, int key);

// The deductions and the later-law figures of the panel's values. The
// figures are those of an adjusted employee, so that the panel shows what
// the declarations give even for one the adjustment leaves out. Nothing
// but zeros while the year has no rules.
TNenHknCalc funcNenHknCalc(const TNenHknBase& base, const TNenHknValues& v);

// The values of employee key stored in table, tNenHkn.db (located by
// SearchKey) or the engine's tNenchoData.DB (by Syain), which carry the
// same columns; nullopt when he has no row. The spouse income reads 0
// while the spouse flag is clear.
std::optional<TNenHknValues> funcNenHknRead(db::Table& table, int key, bool spouseFlag);

// The panel of an employee loaded (procNenHknDisp): his row; for one
// without a row the amounts his year-end row holds (zeros when he has
// none either: the panel never shows less than the adjustment uses) and
// remarks built from the masters.
struct TNenHknLoaded {
    bool Exists = false;
    TNenHknValues Values;
    TNenHknBase Base;
    TNenHknCalc Calc;
    bool TekiyoCut = false;  // the built remarks lost part of the dependants text
};
TNenHknLoaded procNenHknDisp(TNenHknTables& t, const TKaisyaDef& kaisya, int key);

// Saves the panel (funcUpdateRecord): the tNenHkn row with the deductions
// and the same columns of the engine's year-end row (made when missing),
// then his year-end row brought in line (funcNenchoFollow), in one
// transaction. When what his adjustment leaves to settle apart changes, the
// message of funcOutstandingMessage says so. Raises the table layer's
// error; false when the payslip or the adjustment could not be calculated
// (the engine has said why); nothing is written then.
bool funcUpdateRecord(TNenHknTables& t, int key, const TNenHknValues& v, const TKoujoResult& k);

// Makes the engine's year-end row of employee key when he has none and
// copies into it every column of the tNenHkn row the cursor stands on
// (the key excepted), or only its remark lines. Raises the table layer's
// error.
void procNenchoDataMirror(db::Table& nenHkn, db::Table& nenchoData, db::Table& syain, int key,
                          bool remarksOnly = false);

// ------------------------------------------------------------ the list print

// One line of "年調データ一覧表": an employee's row of tNenHkn.db with the
// deductions recomputed from its premiums.
struct TNenHknListLine {
    int Key = 0;
    QString SyainCD, SyainNM;  // blank when the employee is gone
    TNenHknValues Values;      // the spouse income 0 while the spouse flag is clear
    TKoujoResult Koujo;
};

// The lines of the employees of keys that have a row, by employee code
// (order 0) or by department codes and code (order 1). Raises the table
// layer's error.
std::vector<TNenHknListLine> funcNenHknListLines(const db::Database& company, const TKaisyaDef& kaisya,
                                                 const QList<int>& keys, int order);

// ------------------------------------------------------------ the list

// The employees of this year's adjustment (procSyainSQLSet): leavers of
// earlier closings only with payslips, and each by his year-end method
// against its date. condition (over the employee table "S", without
// "WHERE") and bind narrow the list. Raises the table layer's error.
std::vector<masters::TSyainListRow> procSyainSQLSet(const db::Database& company, const TKaisyaDef& kaisya, int sort,
                                            const QString& condition = {},
                                            const std::function<void(db::Query&)>& bind = {});

}  // namespace wd::yearend
