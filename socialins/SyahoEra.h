// Dates on the social-insurance notices: an era date is written with the
// code of its era before the era year, whatever the company shows on its
// screens. The codes follow the authority's numbering of the eras: 明治 1,
// 大正 3, 昭和 5, 平成 7, and 9 for the era that began on 1 May 2019.
#pragma once

#include "foundation/core/uGengo.h"

#include <QString>

namespace wd::socialins {

// The code of an era; empty for none and for an era the authority gave no
// code (a date in it cannot be filed).
QString funcSyahoEraCode(const TEra* era);
// The era of the date when it has a code, else nullptr.
const TEra* funcSyahoEraOf(const TEraTable& eras, TDateTime date);
// The era year of the date, two digits; empty when no era holds it.
QString funcEraYear2(const TEraTable& eras, TDateTime date);
// The name of the era holding the date ("令和"); empty when none holds it.
QString funcEraName(const TEraTable& eras, TDateTime date);
// The last day of a month, 0 for a month that is none.
TDateTime funcMonthEnd(int year, int month);

}  // namespace wd::socialins
