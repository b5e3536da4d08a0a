// The plain routines behind the data-initialisation wizard's checks and
// texts, for the wizard and for whatever else needs them without a window.
#pragma once

#include <QString>

namespace wd {

// Section [NENDO], key NENDONO of the installation's Version.ini; "" when
// it is missing.
QString funcVersionIniNendo();

// A closing or pay day as the confirmation shows it: "末日" for 99,
// else "%2d日".
QString funcDayCaption(const QString& dayText);
// 1 to 27, or 99 for the month's end.
bool funcDayValid(const QString& dayText);

}  // namespace wd
