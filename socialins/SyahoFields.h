// Fields of a tSyaho row, reached by their position in the catalogue's
// layout (every cursor on the table has it), and written only when the
// value changes: a row is rewritten many times a month with mostly the
// same values, and the update then carries only what moved.
#pragma once

#include "foundation/core/uGfunc.h"
#include "platform/db/Dataset.h"

#include <string_view>

namespace wd::socialins {

db::Field syahoField(db::Dataset& rows, std::string_view name);
// The same by the field's place in the catalogue's layout (syahoIndex,
// -1 for a name it lacks), found once by the caller.
int syahoIndex(std::string_view name);
db::Field syahoField(db::Dataset& rows, int catalogueIndex, std::string_view name);

void setIfChanged(const db::Field& f, int value);
void setIfChanged(const db::Field& f, bool value);
void setIfChanged(const db::Field& f, double value);
void setIfChanged(const db::Field& f, Currency value);
void setIfChanged(const db::Field& f, const QString& value);

Currency currencyOf(const db::Field& f);

}  // namespace wd::socialins
