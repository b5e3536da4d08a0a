#include "foundation/forms/gProgressBar.h"

#include "platform/db/Dataset.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace wd {

QPointer<TfmProgressBar> fmProgressBar;

namespace {

void dispatchPaint()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

void startRun(qint64 totalSteps)
{
    TfmProgressBar* w = procProgressBarCreate();
    if (!w->isVisible())
        w->show();
    w->prgProgressBar->setValue(0);
    w->lblProgressBar->clear();
    dispatchPaint();
    w->StepsPerAdvance = 1;
    w->AdvanceSize = 1;
    w->Remainder = 0;
    w->StepCounter = 1;
    w->TotalSteps = totalSteps;
    if (totalSteps <= 0) {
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

TfmProgressBar::TfmProgressBar(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("fmProgressBar"));
    setWindowTitle(QStringLiteral("処理状況"));
    lblProgressBar = new QLabel(QStringLiteral("明細データを作成中です。しばらくお待ち下さい。"), this);
    lblProgressBar->setObjectName(QStringLiteral("lblProgressBar"));
    prgProgressBar = new QProgressBar(this);
    prgProgressBar->setObjectName(QStringLiteral("prgProgressBar"));
    prgProgressBar->setRange(0, 100);
    prgProgressBar->setValue(0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblProgressBar);
    layout->addWidget(prgProgressBar);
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
    // A click on another window must not stall the bar, so a step counts
    // whenever the window is shown, active or not.
    if (!w || !w->isVisible())
        return;
    QProgressBar* bar = w->prgProgressBar;
    const int before = bar->value();
    dispatchPaint();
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
    bar->setValue(std::min(100, before + advance));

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

}  // namespace wd
