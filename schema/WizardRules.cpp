/*
 * Reads the year number from the installation's settings and checks and words the wizard's day
 * entries.
 */
#include "schema/WizardRules.h"

#include "foundation/core/uGfunc.h"
#include "platform/core/paths.h"
#include "platform/core/profile.h"

namespace wd {

QString funcVersionIniNendo()
{
    return profile::readString(paths::resolve(QStringLiteral("\\Holdra\\Kelton\\InitDat\\Version.ini")),
                               QStringLiteral("NENDO"), QStringLiteral("NENDONO"));
}

bool funcDayValid(const QString& dayText)
{
    bool ok = false;
    const int day = funcTrim(dayText).toInt(&ok);
    // 28 to 31 are refused, as is text that is no number.
    return ok && ((day >= 1 && day <= 27) || day == 99);
}

QString funcDayCaption(const QString& dayText)
{
    const int day = funcStrToInt(dayText);
    // Width 2 pads with a blank: 5 gives " 5日".
    return day == 99 ? QStringLiteral("末日") : QStringLiteral("%1日").arg(day, 2);
}

}  // namespace wd
