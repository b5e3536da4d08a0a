// Numbers through the display masks of the forms: "#,##0", "#0.00",
// "(###,###,##0)", "#,##0円", with sections for positive;negative;zero.
// "0" is a digit always shown, "#" a digit shown when there is one, ","
// groups thousands, "." starts the decimals, quoted texts and any other
// character stand as they are. A negative value under a mask of one
// section gets a leading "-". Values round half away from zero at the
// mask's last decimal.
#pragma once

#include <QString>
#include <QVariant>

namespace wd {

// Values that are not numbers, and an empty mask, give the value's text.
QString formatMask(const QVariant& value, const QString& mask);

}  // namespace wd
