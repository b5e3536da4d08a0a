// The real-estate purchase payment record "不動産等の譲受けの対価の支払調書":
// three properties a sheet (kind, location, details, quantity and unit,
// date acquired, amount paid), the broker who arranged the purchase, the
// payer. Values by the form's cell names (see ChoSheets.h).
#pragma once

#include "statutory/ChoSheets.h"

namespace wd::statutory {

inline constexpr char kChoJyoTitle[] = "不動産等の譲受けの対価の支払調書";
constexpr int kChoJyoRows = 3;

TChoSheets funcChoJyoSheets(const db::Database& company, const TChoRequest& request);

}  // namespace wd::statutory
