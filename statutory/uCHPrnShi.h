// The real-estate rent payment record "不動産の使用料等の支払調書": five
// payments a sheet (kind, location, details, basis, amount), the broker and
// the payer. Values by the form's cell names (see ChoSheets.h).
#pragma once

#include "statutory/ChoSheets.h"

namespace wd::statutory {

inline constexpr char kChoShiTitle[] = "不動産の使用料等の支払調書";
constexpr int kChoShiRows = 5;

TChoSheets funcChoShiSheets(const db::Database& company, const TChoRequest& request);

}  // namespace wd::statutory
