#include "foundation/forms/gProgressBar.h"

#include "platform/db/Dataset.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QWindow>

namespace wd {

QPointer<TfmProgressBar> fmProgressBar;

namespace {

void dispatchPaint()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

// The window stands over the one the operator works in, a modal dialog
// running the loop too, not over the window it was made for: a window
// manager keeps it below that dialog otherwise.
void standOverActive(TfmProgressBar* w)
{
    QWidget* at = QApplication::activeModalWidget();
    if (!at || at == w)
        at = QApplication::activeWindow();
    if (!at || at == w || !at->windowHandle())
        return;
    w->winId();
    if (QWindow* own = w->windowHandle())
        own->setTransientParent(at->windowHandle());
}

void startRun(qint64 totalSteps)
{
    TfmProgressBar* w = procProgressBarCreate();
    // The operation that may be cancelled shows itself when it proves long.
    const bool cancelable = w->CancelDepth > 0;
    if (!cancelable && !w->isVisible()) {
        standOverActive(w);
        w->show();
    }
    w->prgProgressBar->setValue(0);
    w->lblProgressBar->clear();
    dispatchPaint();
    w->StepsPerAdvance = 1;
    w->AdvanceSize = 1;
    w->Remainder = 0;
    w->StepCounter = 1;
    w->TotalSteps = totalSteps;
    if (totalSteps <= 0) {
        if (!cancelable)
            w->hide();
        return;
    }
    if (totalSteps <= 100) {
        w->AdvanceSize = int(100 / totalSteps);
        w->Remainder = 100 - totalSteps * w->AdvanceSize;
    } else {
        w->StepsPerAdvance = totalSteps / 100;
        w->Remainder = totalSteps % 100;
    }
}

}  // namespace

TfmProgressBar::TfmProgressBar(QWidget* parent) : QProgressDialog(parent, Qt::Dialog | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("fmProgressBar"));
    setWindowTitle(QStringLiteral("処理状況"));
    lblProgressBar = new QLabel(QStringLiteral("明細データを作成中です。しばらくお待ち下さい。"), this);
    lblProgressBar->setObjectName(QStringLiteral("lblProgressBar"));
    prgProgressBar = new QProgressBar(this);
    prgProgressBar->setObjectName(QStringLiteral("prgProgressBar"));
    setLabel(lblProgressBar);
    setBar(prgProgressBar);
    setCancelButton(nullptr);
    // The runs decide when the window hides; its own timer must never show
    // it between them.
    setAutoReset(false);
    reset();
    setRange(0, 100);
    prgProgressBar->setValue(0);
    resize(420, 90);
}

TfmProgressBar* procProgressBarCreate(QWidget* parent)
{
    if (!fmProgressBar) {
        fmProgressBar = new TfmProgressBar(parent);
        // Without an owning window the program's end takes it away.
        if (!parent)
            QObject::connect(qApp, &QCoreApplication::aboutToQuit, fmProgressBar.data(), &QObject::deleteLater);
    }
    return fmProgressBar;
}

void procProgressSet(int passes, db::Dataset* dataSet)
{
    const qint64 count = dataSet && dataSet->isOpen() ? dataSet->recordCount() : 0;
    startRun(count <= 0 ? 0 : qint64(passes) * count);
}

void procProgressSetCount(int passes, int count)
{
    startRun(count <= 0 ? 0 : qint64(passes) * count);
}

void procProgressStep(const QString& text)
{
    TfmProgressBar* w = fmProgressBar;
    if (!w)
        return;
    // A click on another window must not stall the bar, so a step counts
    // whenever the window is shown, active or not.
    const bool cancelable = w->CancelDepth > 0;
    if (cancelable ? w->wasCanceled() || w->TotalSteps <= 0 : !w->isVisible())
        return;
    QProgressBar* bar = w->prgProgressBar;
    const int before = bar->value();
    dispatchPaint();
    if (!cancelable)
        w->raise();

    int advance = 0;
    if (w->TotalSteps <= 100) {
        advance = w->AdvanceSize;
        if (w->Remainder > 0) {
            ++advance;
            --w->Remainder;
        }
    } else {
        const qint64 needed = w->Remainder > 0 ? w->StepsPerAdvance + 1 : w->StepsPerAdvance;
        if (w->StepCounter >= needed) {
            advance = w->AdvanceSize;
            w->StepCounter = 1;
            if (w->Remainder > 0)
                --w->Remainder;
        } else {
            ++w->StepCounter;
        }
    }
    const int now = std::min(100, before + advance);
    if (cancelable) {
        // The dialog's own setValue shows it once the operation proves long
        // and, shown, lets the cancel button be pressed.
        if (now != before) {
            w->lblProgressBar->setText(text);
            w->setValue(now);
        }
        return;
    }
    bar->setValue(now);

    if (bar->value() != before) {
        w->lblProgressBar->setText(text);
        w->lblProgressBar->repaint();
        bar->repaint();
        w->repaint();
    }
    if (bar->value() >= 100) {
        dispatchPaint();
        w->hide();
    }
}

bool funcProgressCanceled()
{
    const TfmProgressBar* w = fmProgressBar;
    return w && w->CancelDepth > 0 && w->wasCanceled();
}

CancelableProgress::CancelableProgress()
{
    TfmProgressBar* w = procProgressBarCreate();
    if (w->CancelDepth++ > 0)
        return;
    // The modality changes only while the window is hidden.
    w->hide();
    standOverActive(w);
    w->reset();
    w->setWindowModality(Qt::ApplicationModal);
    w->setCancelButtonText(QStringLiteral("キャンセル"));
    w->setMinimumDuration(w->MomentMs);
    w->TotalSteps = 0;
    w->lblProgressBar->clear();
    // The operation's time counts from here.
    w->setValue(0);
}

CancelableProgress::~CancelableProgress()
{
    TfmProgressBar* w = fmProgressBar;
    if (!w || --w->CancelDepth > 0)
        return;
    // Also stops the dialog's timer, which would show it later.
    w->reset();
    w->hide();
    w->setCancelButton(nullptr);
    w->setWindowModality(Qt::NonModal);
    w->prgProgressBar->setValue(0);
}

}  // namespace wd
