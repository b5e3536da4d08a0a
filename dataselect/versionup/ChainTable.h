// The version-up chain: its 81 steps in the order they run, what each
// writes into Version and when it is due, and the progress each takes.
#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace wd::versionup {

// A step: (data folder without a trailing separator, caption of its error
// reports) -> True once it has committed.
using StepFn = bool (*)(const QString& dataPath, const QString& caption);

struct ChainRow {
    int no;              // 1 to 81
    const char* label;   // "1.05-01", "7.0.5"
    int writes;          // the Version it writes; 0 for none
    int runsBelow;       // due when the folder's data version is below this
    const char* routine; // its name, also the tag of its error reports
    StepFn run;
    bool later() const { return no > kEarlySteps; }
    static constexpr int kEarlySteps = 28;
};

// One progress step per table of the index repair of every later step.
constexpr int kLaterStepWeight = 83;

const std::vector<ChainRow>& chainTable();

// The steps due for a folder of this data version, in chain order.
std::vector<const ChainRow*> dueSteps(int version);

// The progress maximum of a version-up from this data version: one per
// early step, 83 per later step and one more; 0 when no step is due.
int progressMaximum(int version);

// For tests: what the driver runs in place of each due step, built or not
// (an empty function goes back to the steps).
using StepRunner = std::function<bool(const ChainRow& row, const QString& dataPath, const QString& caption)>;
void setStepRunner(StepRunner runner);
const StepRunner& stepRunner();

}  // namespace wd::versionup
