// The runs of the two processing dialogs: the step the processing state
// offers for the salary side (start a month or finalise the open one) or
// the bonus side (a round), taken as one database transaction.
//
// A start creates, through the payroll engine, the payslip of every
// employee paid in the month or round; a finalise recalculates the open
// payslips one last time and writes the payment's history (insurance
// history, payslip history and, for salary, the retroactive raise) for
// every employee. The automatic backup slots rotate before the data
// changes (every finalise, and the first start of the year) and are put
// back when the run does not commit: a failed run leaves the data folder
// and its backup slots as they were.
//
// Questions, messages, error reports and progress go through the engine
// notice (engine/EngineNotice.h), so that a run is taken without a window.
#pragma once

#include "processing/ProcessingState.h"

#include <QString>

#include <vector>

namespace wd::processing {

enum class RunResult {
    Busy,        // a transaction was open: nothing done
    Nothing,     // every month or round is finalised
    Refused,     // an earlier payment is open, or results are still unsent
    Cancelled,   // the operator declined the confirmation
    Declined,    // the operator declined the year-end switch of a start: rolled back
    Committed,
    RolledBack,  // a failure, reported; nothing changed
};

struct TRunOutcome {
    RunResult result = RunResult::Nothing;
    RunStep step = RunStep::None;
    int number = 0;
};

// The step of the salary processing dialog ("給与処理設定") and of the
// bonus processing dialog ("賞与処理設定"), with the caption of the errors.
TRunOutcome funcKyuyoSyoriRun(const QString& caption);
TRunOutcome funcSyoyoSyoriRun(const QString& caption);

// The pay date as the confirmations and the dialogs write it: Western
// "%d年 %2d月 %2d日" or the era name and year of the company's setting.
// grid: the processing grid's form ("%4d年" or the era in its padded style).
QString payDateText(const QString& caption, TDateTime date, bool grid = false);

// The caption of the run button and the two lines above it for a step.
struct TStepTexts {
    QString label1, label2, button;
};
TStepTexts salaryStepTexts(const TNextStep& next);
TStepTexts bonusStepTexts(const TNextStep& next, int rounds);

// One row of a processing dialog's grid: the month or round, its pay
// date, "●" when started and when finalised, the printed name and, once
// finalised, the number of its payslips.
struct TProcessingRow {
    int number = 0;
    QString heading, payDate, started, finalised, printName, payslips;
};
// The twelve salary months; the bonus rounds that have a pay date. Raises
// DbError.
std::vector<TProcessingRow> salaryProcessingRows(const QString& caption);
std::vector<TProcessingRow> bonusProcessingRows(const QString& caption);

}  // namespace wd::processing
