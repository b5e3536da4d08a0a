/*
 * Passes the engine's progress calls on to the shared progress window, and hides that window at
 * the end if it is showing.
 */
#include "processing/ui/WindowNotice.h"

#include "foundation/forms/gProgressBar.h"

namespace wd::processing {

void TWindowNotice::progressStart(int steps)
{
    procProgressSetCount(1, steps);
}

void TWindowNotice::progressStep(const QString& text)
{
    procProgressStep(text);
}

void TWindowNotice::progressEnd()
{
    if (fmProgressBar && fmProgressBar->isVisible())
        fmProgressBar->hide();
}

}  // namespace wd::processing
