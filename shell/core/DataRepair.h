// Data repair: every table of the company folder rebuilt and packed, then
// the derived data a damaged folder tends to get wrong put right: the
// previous last closing date, year-end detail rows missing for existing
// payslips, then year-end detail rows without a payslip (and every
// employee's year-end adjustment, made on the rows so put right). The run works on a copy of the folder and puts the
// copy in place only when every step succeeded.
#pragma once

#include "foundation/core/SysRecords.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace wd::db {
class Database;
}

namespace wd::admin {

inline const QString kRepairCaption = QStringLiteral("データ修復");
inline const QString kRepairStepText = QStringLiteral("データ修復中です。しばらくお待ち下さい。");

// The tables rebuilt, in order: always, only when present, and the
// attendance tables.
const QStringList& repairFixedTables();
const QStringList& repairOptionalTables();
const QStringList& repairAttendanceTables();

// Called before each step of the run with its text.
using RepairProgress = std::function<void(const QString& text)>;

// tTaihiKbn's Set3 (the previous last closing date, "YYYY/MM/DD"): an empty
// or unreadable date, or one not before the first month's closing date,
// becomes that closing date one month earlier (same day, or the month's
// last day). One transaction; false after a reported error.
bool funcTaihiKbnRecover(const db::Database& d, TDateTime kyuyoSimebi01);

// Year-end detail rows of calculated kind (InputKbn 0) without their
// payslip are deleted, and every employee's year-end adjustment computed
// again. One transaction; false after a reported error, rolled back.
bool funcNenchoRecover(const db::Database& d, const TKaisyaDef& kaisya);

// A calculated year-end detail row is added for every payslip of the
// year's salary months and bonus rounds up to the ones in process that has
// none, from the payslip's taxable pay, social insurance and tax. One
// transaction; false after a reported error, rolled back.
bool funcNenchoRecover2(const db::Database& d, const TKaisyaDef& kaisya);

// Rebuilds and packs the tables of folder (native path) and runs the
// repairs. False when a table of the fixed or attendance lists cannot be
// rebuilt (a missing one included) or a database error stops it (reported).
bool funcIndexAdd(const QString& folder, const TKaisyaDef& kaisya, const RepairProgress& progress = {});

enum class RepairOutcome {
    Repaired,
    Failed,  // the data folder is as it was
    InUse,   // another program holds the folder (told)
};

// The whole run on the data folder (native path): a copy is repaired and
// exchanged with the folder only when funcIndexAdd succeeded. The
// connections of this process to the folder are closed; the caller
// reconnects.
RepairOutcome runDataRepair(const QString& dataFolder, const TKaisyaDef& kaisya, const RepairProgress& progress = {});

}  // namespace wd::admin
