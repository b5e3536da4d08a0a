// The payment records other than the fee records on plain A4 paper, four
// sheets to a landscape page: each kind's sheet drawn in every quarter once,
// the values of the quarters filled page by page from the sheets.
#pragma once

#include "foundation/core/uGengo.h"
#include "statutory/ChoSheets.h"

namespace wd::statutory {

struct TChoFormOptions {
    int year = 0;          // the Western year of the titles
    bool cutLines = true;  // the dotted lines between the quarters
};

// Build the pages into MyReport.
void procChoTaiMake(const TChoSheets& sheets, const TChoFormOptions& options, const TEraTable& eras);
void procChoJyoMake(const TChoSheets& sheets, const TChoFormOptions& options, const TEraTable& eras);
void procChoAssMake(const TChoSheets& sheets, const TChoFormOptions& options, const TEraTable& eras);
void procChoShiMake(const TChoSheets& sheets, const TChoFormOptions& options, const TEraTable& eras);

}  // namespace wd::statutory
