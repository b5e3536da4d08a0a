/*
 * Fills a TSaveProgress with three callbacks that forward to the progress window, which is hidden
 * at the finish only if it exists.
 */
#include "masters/ui/WindowProgress.h"

#include "foundation/forms/gProgressBar.h"

namespace wd::masters {

TSaveProgress funcWindowProgress()
{
    TSaveProgress progress;
    progress.start = [](int count) { procProgressSetCount(1, count); };
    progress.step = [](const QString& text) { procProgressStep(text); };
    progress.finish = [] {
        if (fmProgressBar)
            fmProgressBar->hide();
    };
    return progress;
}

}  // namespace wd::masters
