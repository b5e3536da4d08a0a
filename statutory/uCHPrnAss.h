// The brokerage fee payment record "不動産等の売買又は貸付けのあっせん手数料の
// 支払調書": two brokerages a sheet (kind, date fixed, fee) each with its
// property (kind, location, quantity, transaction amount), the payer.
// Values by the form's cell names (see ChoSheets.h).
#pragma once

#include "statutory/ChoSheets.h"

namespace wd::statutory {

inline constexpr char kChoAssTitle[] = "不動産等の売買又は貸付けのあっせん手数料の支払調書";
constexpr int kChoAssRows = 2;

TChoSheets funcChoAssSheets(const db::Database& company, const TChoRequest& request);

}  // namespace wd::statutory
