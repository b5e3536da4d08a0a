#include "platform/core/profile.h"

#include "platform/core/cp932.h"
#include "platform/core/safefile.h"

#include <QFile>

namespace wd::profile {

QString readString(const QString& path, const QString& section, const QString& key)
{
    QFile file(path);
    if (!safefile::openForReading(file))
        return QString();
    bool inSection = false;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = cp932::decode(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            inSection = line.mid(1, line.size() - 2).trimmed().compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (!inSection || eq <= 0 || line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) != 0)
            continue;
        const QString value = line.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.front() == value.back()
            && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')))
            return value.mid(1, value.size() - 2);
        return value.isNull() ? QStringLiteral("") : value;
    }
    return QString();
}

}  // namespace wd::profile
