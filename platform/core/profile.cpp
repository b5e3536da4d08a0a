/*
 * Reads a settings file in one pass and puts the first match of each requested key into that key's
 * slot; a null string means not found, an empty one a key without a value.
 */
#include "platform/core/profile.h"

#include "platform/core/cp932.h"
#include "platform/core/safefile.h"

#include <QFile>

namespace wd::profile {

QStringList readStrings(const QString& path, const QString& section, const QStringList& keys)
{
    // One null string per key from the start, so an unreadable file still gives a list of full
    // length, on which readString's front() relies.
    QStringList values(keys.size());
    QFile file(path);
    if (!safefile::openForReading(file))
        return values;
    QList<bool> found(keys.size(), false);
    bool inSection = false;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = cp932::decode(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            // A section that appears again is entered again; found still keeps the first value.
            inSection = line.mid(1, line.size() - 2).trimmed().compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Only the first '=' parts the line: "A=b=c" gives "b=c".
        if (!inSection || eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        for (qsizetype k = 0; k < keys.size(); ++k) {
            if (found[k] || key.compare(keys[k], Qt::CaseInsensitive) != 0)
                continue;
            const QString value = line.mid(eq + 1).trimmed();
            found[k] = true;
            // The length test keeps a lone quote from counting as a pair.
            if (value.size() >= 2 && value.front() == value.back()
                && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')))
                values[k] = value.mid(1, value.size() - 2);
            else
                values[k] = value.isNull() ? QStringLiteral("") : value;
        }
    }
    return values;
}

QString readString(const QString& path, const QString& section, const QString& key)
{
    return readStrings(path, section, {key}).front();
}

}  // namespace wd::profile
