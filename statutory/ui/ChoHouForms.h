// The fee and remuneration payment record on plain A4 paper, four sheets
// to a landscape page: the sheet drawn in each quarter, the values of the
// quarters filled page by page.
#pragma once

#include "foundation/core/uGengo.h"
#include "statutory/uPrnChoHou.h"

namespace wd::statutory {

struct TChoHouOptions {
    int year = 0;          // the Western year of the title
    bool cutLines = true;  // the dotted lines between the quarters
    bool payerNumber = false;
};

// Builds the pages into MyReport; the title's era year comes from eras.
void procChoHouMake(const TChoHouPrint& print, const TChoHouOptions& options, const TEraTable& eras);

}  // namespace wd::statutory
