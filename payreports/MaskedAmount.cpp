/*
 * Formats amounts with thousands commas by integer arithmetic, and falls back to the general mask
 * formatter when rounding would be needed or the amount is very large.
 */
#include "payreports/MaskedAmount.h"

#include "platform/core/NumberMask.h"

#include <cstdint>

namespace wd::payreports {

namespace {

// Beyond this a double no longer holds every hundredth, and the mask's
// own digits are the ones to keep.
constexpr std::int64_t kPlainRaw = 1'000'000'000'000'000;

}  // namespace

QString funcGroupedDigits(qint64 value)
{
    char buf[32];
    char* p = buf + sizeof buf;
    // Negating as unsigned also handles the smallest 64-bit value, whose positive counterpart does
    // not fit the signed type.
    std::uint64_t rest = value < 0 ? 0 - std::uint64_t(value) : std::uint64_t(value);
    int n = 0;
    // Digits are written backwards from the buffer's end, with a comma before every fourth. The
    // loop runs at least once, so 0 gives "0".
    do {
        if (n > 0 && n % 3 == 0)
            *--p = ',';
        *--p = char('0' + rest % 10);
        rest /= 10;
        ++n;
    } while (rest != 0);
    if (value < 0)
        *--p = '-';
    return QString::fromLatin1(p, buf + sizeof buf - p);
}

QString funcMaskedAmount(Currency value, int decimals)
{
    const std::int64_t raw = value.raw();
    const bool plain = raw > -kPlainRaw && raw < kPlainRaw;
    if (decimals == 0 && plain && raw % Currency::kScale == 0)
        return funcGroupedDigits(raw / Currency::kScale);
    // For -1234.56 the hundredths are 123456, giving "1,234" and "56". The sign comes from the raw
    // value, because -0.50 has a whole part of 0 that carries none.
    if (decimals == 2 && plain && raw % 100 == 0) {
        const std::int64_t hundredths = (raw < 0 ? -raw : raw) / 100;
        QString text = funcGroupedDigits(hundredths / 100);
        if (raw < 0)
            text.prepend(u'-');
        const int frac = int(hundredths % 100);
        text += u'.';
        text += QChar(u'0' + frac / 10);
        text += QChar(u'0' + frac % 10);
        return text;
    }
    return formatMask(value.toDouble(), decimals == 2 ? QStringLiteral("#,##0.00") : QStringLiteral("#,##0"));
}

}  // namespace wd::payreports
