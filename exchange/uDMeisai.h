// The exchange set with the outsourcing host: five Paradox tables and the
// four-byte SikyuKbn.dat in the company's data folder, and the payment order
// that tells whether the current bonus round or salary month is the payment
// being processed.
#pragma once

#include "platform/core/datetime.h"
#include "platform/db/TableDef.h"
#include "platform/paradox/paradox.h"

#include <QString>

#include <array>
#include <functional>

namespace wd::db {
class Database;
class Dataset;
}

namespace wd::exchange {

// ---------------------------------------------------------------- layouts

db::TableDef tDMeisaiLayout();   // 205 fields
db::TableDef tDTCHeadLayout();   // 65 fields
db::TableDef tDTCStampLayout();  // 13 fields
db::TableDef tDTCValDDLayout();  // 7 fields
db::TableDef tDTCValMMLayout();  // 7 fields

// The 17 files of a set, in the order a failed export removes them.
const QStringList& exchangeFileNames();

// The header time of the tables written now (the clock's).
TDateTime exchangeStamp();

// Creates an empty tDMeisai.DB in the folder (system or native path),
// replacing a set of any letter case. False after a reported error
// (caption, "funcDMeisaiCreate").
bool funcDMeisaiCreate(const QString& dataPath, const QString& caption);
// The four time-card tables, in order; the ones after a failure are not
// created (caption, "funcDSyugyoCreate").
bool funcDSyugyoCreate(const QString& dataPath, const QString& caption);

// "The set is there": the file tDMeisai.DB in the folder, any letter case.
bool exchangeSetPresent(const QString& dataPath);

// A tDMeisai.DB of the earlier layout lacks SyuugyoNissu.
bool isOlderMeisaiLayout(const db::TableDef& def);

// SikyuKbn.dat: the first four bytes little-endian, bytes missing from a
// shorter file counting as zero; non-zero means a bonus set.
enum class SikyuKbnFile { Missing, Unreadable, Salary, Bonus };
SikyuKbnFile readSikyuKbn(const QString& dataPath);

// ---------------------------------------------------------------- payment order

// Places 1-16 of the year's payments in pay-date order: 1-12 a salary
// month, 13-16 bonus round 1-4, 0 none; place 0 is not used.
using TSikyuJyuni = std::array<int, 17>;

struct PaymentCalendar {
    std::array<TDateTime, 13> KyuyoSikyu{};  // pay date of month m
    std::array<TDateTime, 5> SyoyoSikyu{};   // pay date of round r
    int SyoyoKaisuu = 0;
    int NenchoSyori = 0;
};

// What the tie of a bonus paid on a salary pay day needs: both started
// flags and the place recorded for the round (Set<r + 4> of tTaihiKbn).
// Asked once per round placed; may raise db::DbError.
struct RoundStartState {
    bool kyuyoStart = false;
    bool syoyoStart = false;
    QString recordedPlace;
};
using RoundStartReader = std::function<RoundStartState(int month, int round)>;

// Fills order. False after a database error while a round was placed
// (reported as "procDSikyuJyuni"): order then holds the rounds placed before.
bool procDSikyuJyuni(TSikyuJyuni& order, const PaymentCalendar& calendar, const RoundStartReader& startState);

// 1 when the current bonus round comes after the current salary month in
// the order, else 0; the data folder's own tables are read. On a database
// error (reported with caption and "funcGetSikyuKbn") the answer is 0 and
// ok, when given, is false.
int funcGetSikyuKbn(const QString& dataPath, const QString& caption, bool* ok = nullptr);

// The answer from an order and the current month and round.
int sikyuKbnOf(const TSikyuJyuni& order, int kyuyoSyoriMM, int syoyoSyoriKai);

// ---------------------------------------------------------------- writing the set

// The time-card keys of the current salary month: M the month (year x 100
// + month), S and E the pay period's first and last day (yyyymmdd): the
// day after the closing date moved back one month (a day past that month's
// end becomes its last), and the closing date. All 0 without a month.
struct PayPeriod {
    int month = 0;
    int start = 0;
    int end = 0;
};
PayPeriod payPeriodKeys(int syoriNen, int kyuyoSyoriMM, TDateTime closing);

// The company tables handed to the communication library, in pack order.
const QStringList& packTableNames();

// Refreshes one employee's year-end declaration rows before the set is
// written. The declaration unit plugs itself in here; until it does the
// export refreshes nothing.
using DeclarationRefresh = std::function<bool(int syainKey)>;
void setDeclarationRefresh(DeclarationRefresh refresh);

// Writes the exchange set of the current payment into the data folder
// (written beside and renamed into place when complete) and checks the
// folder's tables file. False after a reported error; no exchange file is
// then left in the folder.
bool funcMeisaiExport(const QString& dataPath, const QString& caption);

// ---------------------------------------------------------------- merging

// The rows of a dataset in a layout's field order, fields found by name (a
// field the dataset lacks is null).
std::vector<paradox::Row> datasetRows(db::Dataset& ds, const db::TableDef& layout);

// Appends rows read from a Paradox table to a table of the database, field
// by name; a field the rows lack keeps its default. adjust, when given,
// gives each target field's value from the source value (null when the
// source lacks the field). Raises db::DbError.
void appendRows(const db::Database& db, const QString& target, const paradox::TableData& source,
                const std::function<QVariant(const QString&, const QVariant*)>& adjust = {});

// Merges a received set into the company tables with the follow-up steps
// and the recalculation, in one transaction (or in the caller's). False
// without SikyuKbn.dat (no message) or after a reported error, with the
// company tables as they were.
bool funcMeisaiInport(const QString& dataPath, const QString& caption);

// The workstation's My Number log that a receive keeps, while the package
// is restored, as this table of the process's own work database
// (\Holdra\Kelton\Db\Temp); the merge joins it with the received log.
// The receive road makes and drops it; other roads have none.
inline constexpr char kSavedMNLogTable[] = "tMNLogSaved";

// Writes the saved payslip data (tMeisaiB) into the payslips they name, in
// one transaction (or in the caller's). False after a reported error.
bool funcMeisaiBInport(const QString& dataPath, const QString& caption);

}  // namespace wd::exchange
