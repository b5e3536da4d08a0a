// The progress of the payroll year: which salary months and bonus rounds
// are started and finalised (tKakutei, one row), the step the processing
// dialogs offer next, and whether the pay-date order lets it be taken.
//
// A month or round below the first one in use (KyuyoKaisiMM, SyoyoKaisiKai)
// counts as finalised and is never offered. Steps go strictly forward: the
// next month or round is started only once the last started one is
// finalised, and a salary month and a bonus round follow each other in
// pay-date order.
#pragma once

#include "engine/EngineData.h"

#include <QString>

#include <array>

namespace wd::db {
class Dataset;
}

namespace wd::processing {

enum class RunStep { None, Start, Finalise };

struct TNextStep {
    RunStep step = RunStep::None;
    int number = 0;         // the month or round the step works on
    int lastStarted = 0;    // the highest started one in use, 0 for none
    int lastFinalised = 0;  // the highest finalised one in use, 0 for none
};

// The salary step over months from kaisiMM on.
TNextStep salaryNextStep(const engine::KakuteiFlags& flags, int kaisiMM);
// The bonus step over the rounds that have a pay date (dated[r], r 1-4)
// from kaisiKai on: nothing once the last finalised round is the number of
// dated rounds, so a year without rounds offers nothing.
TNextStep bonusNextStep(const engine::KakuteiFlags& flags, int kaisiKai, const std::array<bool, 5>& dated);

// The same from the company record and the stored flags. Raises DbError.
TNextStep salaryNextStep();
TNextStep bonusNextStep();
// The rounds of the company record that have a pay date.
std::array<bool, 5> datedRounds();

// Why the salary step of month (or the bonus step of round) may not be
// taken now: the payment just before it in the pay order is open. The
// warning text, or "" when the step may be taken. Sets the engine's current
// round to the month or round asked. Raises DbError.
QString salaryStepRefusal(int month);
QString bonusStepRefusal(int round);

// Full-width decimal digits ("１２" for 12), as the messages name months.
QString fullWidthNumber(int n);

// The flags of one payment in the tKakutei row under edit.
void setKakuteiFlag(db::Dataset& kakutei, const QString& name, int number, bool value);
// JyuniCount + 1 in the row under edit.
void stepJyuniCount(db::Dataset& kakutei);

}  // namespace wd::processing
