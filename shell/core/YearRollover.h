// The yearly rollover: moves the open company's payroll data from its
// processing year P (KaisyaDef.SyoriNen) to P + 1. It works out the refund
// excess to carry over, clears the year's inputs, payslips and year-end
// results, deletes the employees who left before the previous year ended,
// resets the processing flags, moves every closing and pay date one year
// on, raises the processing year, and drops and renumbers the history that
// falls out of the two years kept.
//
// The backup slots rotate first; then every step runs in one transaction
// over the company's tables. A failure at any step rolls the whole run back
// and takes the rotation back, so the data and the slots are as they were.
// Only a run that committed moves the company record in memory on.
//
// Questions, messages, database errors and progress go through the engine
// notice (engine/EngineNotice.h).
#pragma once

#include "foundation/core/SysRecords.h"

#include <QString>

#include <functional>

namespace wd {

namespace db {
class Database;
}

// The label of the closing year: "2016年度" for a company of Western years,
// else the era and year of 31 December of the processing year ("平成28年度").
QString nenjiUpYearLabel(const TKaisyaDef& kaisya, const QString& caption);

enum class RolloverResult {
    Cancelled,     // the operator said no; nothing changed, not even the backups
    BackupFailed,  // "データのバックアップに失敗しました。"; nothing changed
    Failed,        // a step failed: reported, rolled back, the slots as they were
    Done,          // committed; KaisyaDef holds the new year
};

// What the program does around the backup: its in-use row of the data
// folder goes out before the copy and comes back after it.
struct TRolloverHooks {
    std::function<void()> beforeBackup;
    std::function<void()> afterBackup;
};

// The year holds payslips and none of them settled a year-end adjustment.
bool funcYearEndMissing(const db::Database& company);

// The whole run over the company database (the folder of alias Kelton),
// with the confirmation first and the outcome message last. caption heads
// the database-error reports.
RolloverResult funcNenjiUpRun(const db::Database& company, const QString& caption,
                              const TRolloverHooks& hooks = {});

// The steps without the confirmation, the backup, the transaction or the
// messages: what the run does inside its transaction, for the year of the
// company record (KaisyaDef), which it leaves as it is. Database errors
// reach the caller as DbError; routine names the step's routine that the
// run reports them under.
void procNenjiUpSteps(const db::Database& company, const QString& caption, QString& routine);

// One pay or closing date moved one year on: the same month and day, the
// month's last day when lastDay is set or the day does not exist then
// (29 February). 0 stays 0.
TDateTime nextYearDate(TDateTime date, bool lastDay);

}  // namespace wd
