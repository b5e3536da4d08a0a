// The rules of the attendance masters' text fields, by column: what their
// windows' edits and cells take and what their saves may store.
#pragma once

#include "foundation/core/FieldRules.h"

namespace wd::attendance {

// CalenderNM (カレンダー名), JiyuuNM (事由名称), JiyuuRN (事由略称),
// KyuujituNM (休日名称) as texts of their columns' CP932 bytes, and
// TimeCardNo (タイムカードＮｏ) as a code of at most 10 digits.
const FieldRules& funcSGFieldRules();

}  // namespace wd::attendance
