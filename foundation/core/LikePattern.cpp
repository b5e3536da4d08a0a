#include "foundation/core/LikePattern.h"

namespace wd {

QString funcLikeEscape(const QString& text)
{
    QString out;
    out.reserve(text.size() + 4);
    for (QChar c : text) {
        if (c == u'%' || c == u'_' || c == kLikeEscapeChar)
            out += kLikeEscapeChar;
        out += c;
    }
    return out;
}

QString funcLikeContains(const QString& text)
{
    return QLatin1Char('%') + funcLikeEscape(text) + QLatin1Char('%');
}

QString funcLikePrefix(const QString& text)
{
    return funcLikeEscape(text) + QLatin1Char('%');
}

}  // namespace wd
