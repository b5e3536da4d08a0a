/*
 * Wraps the shared progress window in three callbacks without state, so a command can report its
 * steps without knowing the window.
 */
#include "attendance/ui/SGProgress.h"

#include "foundation/forms/gProgressBar.h"

namespace wd::attendance {

TCmdProgress funcProgressWindow()
{
    TCmdProgress p;
    p.start = [](int steps) { procProgressSetCount(1, steps); };
    p.step = [](const QString& text) { procProgressStep(text); };
    p.end = [] { procProgressSetCount(0, 0); };
    return p;
}

}  // namespace wd::attendance
