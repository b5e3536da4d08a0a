#include "schema/WizardRules.h"

#include "foundation/core/uGfunc.h"
#include "platform/core/cp932.h"
#include "platform/core/paths.h"
#include "platform/core/safefile.h"

#include <QFile>

namespace wd {

QString funcVersionIniNendo()
{
    QFile file(paths::resolve(QStringLiteral("\\Holdra\\Kelton\\InitDat\\Version.ini")));
    if (!safefile::openForReading(file))
        return QString();
    bool inSection = false;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = cp932::decode(raw).trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            inSection = line.mid(1, line.size() - 2).trimmed().compare(QLatin1String("NENDO"), Qt::CaseInsensitive) == 0;
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        if (inSection && eq > 0 && line.left(eq).trimmed().compare(QLatin1String("NENDONO"), Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1).trimmed();
    }
    return QString();
}

bool funcDayValid(const QString& dayText)
{
    bool ok = false;
    const int day = funcTrim(dayText).toInt(&ok);
    return ok && ((day >= 1 && day <= 27) || day == 99);
}

QString funcDayCaption(const QString& dayText)
{
    const int day = funcStrToInt(dayText);
    return day == 99 ? QStringLiteral("末日") : QStringLiteral("%1日").arg(day, 2);
}

}  // namespace wd
