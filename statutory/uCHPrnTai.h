// The retirement income withholding slip "退職所得の源泉徴収票・特別徴収票":
// one sheet a copy, one to four copies of each record (PrnKbn1, PrnKbn2),
// every copy but the last for the tax office, the last the recipient's,
// which carries no number. Values by the form's cell names (see
// ChoSheets.h).
#pragma once

#include "statutory/ChoSheets.h"

namespace wd::statutory {

inline constexpr char kChoTaiTitle[] = "退職所得の源泉徴収票・特別徴収票";

// The records of tChoTai.DB with their employee's number (mSyain.MNum); a
// record whose employee is gone prints without one. Raises the table
// layer's error.
TChoSheets funcChoTaiSheets(const db::Database& company, const TChoRequest& request);

}  // namespace wd::statutory
