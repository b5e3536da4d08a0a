// The one progress window "処理状況" that long loops of the user-interface
// thread share. A loop announces its steps, then reports each one; the
// window spreads the steps evenly over the bar's hundred positions, so that
// the last announced step reaches exactly 100, and hides itself there.
//
// While a CancelableProgress lives, the runs started are one operation the
// operator may cancel: Qt's progress dialog, modal, with a cancel button,
// shown only once the operation proves to take more than a moment and kept
// shown from one run to the next until the operation ends.
#pragma once

#include <QPointer>
#include <QProgressDialog>

class QLabel;
class QProgressBar;

namespace wd::db {
class Dataset;
}

namespace wd {

// How long an operation that may be cancelled runs before it shows its
// progress, in milliseconds, unless its estimate says it will take longer.
constexpr int kProgressMomentMs = 500;

class TfmProgressBar : public QProgressDialog {
    Q_OBJECT
public:
    explicit TfmProgressBar(QWidget* parent = nullptr);

    QLabel* lblProgressBar = nullptr;
    QProgressBar* prgProgressBar = nullptr;

    // The current run.
    qint64 TotalSteps = 0;
    qint64 StepsPerAdvance = 1;  // steps that make one advance of the bar
    int AdvanceSize = 1;         // positions one advance moves the bar
    qint64 Remainder = 0;        // advances that still get one extra unit
    qint64 StepCounter = 1;      // steps counted since the last advance

    // The operation that may be cancelled: the CancelableProgress objects
    // alive, and the moment it waits before it shows itself.
    int CancelDepth = 0;
    int MomentMs = kProgressMomentMs;
};

// The program's window; made (as a window of parent) by the first start
// routine when the program did not make it at start-up.
extern QPointer<TfmProgressBar> fmProgressBar;
TfmProgressBar* procProgressBarCreate(QWidget* parent = nullptr);

// Starts a run of passes x the data set's records steps, or of passes x
// count steps: shows the window with the bar at 0 and an empty label. A run
// without steps (no data set, a count or a product of 0 or less) hides it.
void procProgressSet(int passes, db::Dataset* dataSet);
void procProgressSetCount(int passes, int count);

// One step, while the window is shown: advances the bar by the step's
// share, shows text whenever the bar moved, and hides the window at 100.
// Steps beyond those announced do nothing. In an operation that may be
// cancelled a step counts whether the window shows or not, and one after
// the operator cancelled does nothing.
void procProgressStep(const QString& text);

// Whether the operator cancelled the operation that may be cancelled;
// false outside one.
bool funcProgressCanceled();

// An operation the operator may cancel, from its making to its end: the
// runs it starts and steps show as the header says. Its end hides the
// window and puts it back as the other loops know it.
class CancelableProgress {
public:
    CancelableProgress();
    ~CancelableProgress();
    CancelableProgress(const CancelableProgress&) = delete;
    CancelableProgress& operator=(const CancelableProgress&) = delete;
};

}  // namespace wd
