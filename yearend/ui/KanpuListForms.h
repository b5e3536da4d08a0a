// The refund denomination table (A4 landscape, twenty rows a page, over
// tKinsyu) and the refund transfer list (A4 portrait, twenty-six rows a
// page, over tKanpuFuri; or its text file and clipboard), with their print
// entries.
#pragma once

#include "foundation/printing/mText.h"
#include "platform/core/datetime.h"
#include "yearend/uKanpuFurikomiList.h"
#include "yearend/uKanpukinList.h"

#include <QColor>

namespace wd::yearend {

// The runs after the dialog: result 1 prints, 6 previews (the transfer
// list also mrAbort text to target, mrRetry clipboard). False when nothing
// was output.
bool funcKanpukinRun(const TKanpukinChoice& choice, int result, TDateTime makeDay, bool printDate,
                     const QColor& shade);
bool funcKanpuFuriRun(const TKanpuFuriChoice& choice, int result, TDateTime makeDay, bool printDate,
                      const QColor& shade, const TTextTarget& target = {});

void procPRKanpukinList();
void procPRKanpuFurikomiList();

}  // namespace wd::yearend
