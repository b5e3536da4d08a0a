// Amounts in the display masks the lists print with, "#,##0" and
// "#,##0.00", written straight where the mask would not round: a list
// formats tens of thousands of them.
#pragma once

#include "foundation/core/uGfunc.h"

#include <QString>

namespace wd::payreports {

// A whole number with thousands commas, as "#,##0" shows it.
QString funcGroupedDigits(qint64 value);

// The value as "#,##0" (decimals 0) or "#,##0.00" (decimals 2) shows it.
QString funcMaskedAmount(Currency value, int decimals);

}  // namespace wd::payreports
