// The summary table of the statutory records on one A4 portrait page a row:
// on the OCR form the values alone, at the form's corrected places in the
// OCR-B face; on blank paper the whole form drawn as a copy ("控").
#pragma once

#include "foundation/core/uGengo.h"
#include "statutory/uCHPrnHoutei.h"

namespace wd::statutory {

// Builds the pages into MyReport. ocrFamily is the OCR-B face, empty when
// the machine has none (the Gothic face then, 0.584 mm higher).
void procHouteiFormMake(const THouteiPrint& print, const THouteiOptions& options, const TEraTable& eras,
                        const QString& ocrFamily);

}  // namespace wd::statutory
