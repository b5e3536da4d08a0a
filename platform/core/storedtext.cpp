/*
 * Judges and converts typed text for stored fields; funcIsNumberText knows ASCII digits and signs
 * alone, so full-width input has to go through funcHalfWidthNumber first.
 */
#include "platform/core/storedtext.h"

#include "platform/core/cp932.h"

#include <algorithm>

namespace wd {

bool funcIsControlChar(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7f && u <= 0x9f) || u == 0x2028 || u == 0x2029;
}

bool funcStoredTextFits(const QString& text, int maxBytes, bool leadingBlank)
{
    const bool control = std::any_of(text.cbegin(), text.cend(), funcIsControlChar);
    if (control || !cp932::canCarry(text) || (maxBytes > 0 && cp932::byteLength(text) > maxBytes))
        return false;
    return leadingBlank || !(text.startsWith(u' ') || text.startsWith(QChar(0x3000)));
}

QString funcHalfWidthNumber(const QString& text)
{
    QString t = text;
    for (QChar& c : t) {
        // This range lies 0xfee0 above ASCII 0x21 to 0x7e, so 0xff11 becomes 0x31, "1". The minus
        // 0x2212 lies outside it and needs its own case.
        if (c.unicode() >= 0xff01 && c.unicode() <= 0xff5e)
            c = QChar(c.unicode() - 0xfee0);
        else if (c == QChar(0x2212))
            c = u'-';
    }
    return t;
}

bool funcIsNumberText(const QString& text, bool decimals, bool signedNumber)
{
    qsizetype i = 0;
    if (signedNumber && i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9')
            digits = true;
        else if (c == u'.' && decimals && !point)
            point = true;
        else
            return false;
    }
    // A lone sign or point saw no digit and is refused; with decimals, "5." and ".5" both pass.
    return digits;
}

}  // namespace wd
