#include "platform/core/cp932.h"

#include <QList>
#include <iconv.h>

#include <array>
#include <cerrno>
#include <memory>
#include <stdexcept>

namespace wd::cp932 {

namespace {

struct Iconv {
    iconv_t cd;
    Iconv(const char* to, const char* from) : cd(iconv_open(to, from))
    {
        if (cd == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("iconv: CP932 conversion is not available");
    }
    ~Iconv() { iconv_close(cd); }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
};

// Converts one whole buffer; false at the first character that cannot be
// converted (errno EILSEQ) or an incomplete sequence.
bool convertChunk(iconv_t cd, const char* in, size_t inLen, QByteArray& out)
{
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char buf[4096];
    char* src = const_cast<char*>(in);
    size_t left = inLen;
    while (left > 0) {
        char* dst = buf;
        size_t room = sizeof buf;
        const size_t r = iconv(cd, &src, &left, &dst, &room);
        out.append(buf, int(dst - buf));
        if (r == static_cast<size_t>(-1) && errno != E2BIG)
            return false;
    }
    char* dst = buf;
    size_t room = sizeof buf;
    iconv(cd, nullptr, nullptr, &dst, &room);
    out.append(buf, int(dst - buf));
    return true;
}

}  // namespace

QByteArray encode(const QString& text)
{
    thread_local Iconv cv("CP932", "UTF-8");
    QByteArray out;
    out.reserve(text.size() * 2);
    const QByteArray utf8 = text.toUtf8();
    if (convertChunk(cv.cd, utf8.constData(), size_t(utf8.size()), out))
        return out;
    // Slow path: character by character, unmappable ones become '?'.
    out.clear();
    for (const char32_t c : text.toUcs4()) {
        const QByteArray one = QString::fromUcs4(&c, 1).toUtf8();
        QByteArray part;
        if (convertChunk(cv.cd, one.constData(), size_t(one.size()), part))
            out += part;
        else
            out += '?';
    }
    return out;
}

QString decode(const QByteArray& bytes)
{
    thread_local Iconv cv("UTF-8", "CP932");
    QByteArray out;
    if (convertChunk(cv.cd, bytes.constData(), size_t(bytes.size()), out))
        return QString::fromUtf8(out);
    // Slow path: walk lead and trail bytes, replacing what does not convert.
    QString result;
    int i = 0;
    while (i < bytes.size()) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        const int n = lead && i + 1 < bytes.size() ? 2 : 1;
        QByteArray part;
        if (convertChunk(cv.cd, bytes.constData() + i, size_t(n), part))
            result += QString::fromUtf8(part);
        else
            result += QChar(0xFFFD);
        i += n;
    }
    return result;
}

bool canEncode(const QString& text)
{
    thread_local Iconv cv("CP932", "UTF-8");
    QByteArray out;
    const QByteArray utf8 = text.toUtf8();
    return convertChunk(cv.cd, utf8.constData(), size_t(utf8.size()), out);
}

namespace {

bool carriedWhole(const QString& text)
{
    // Encoded once: what converts whole is what encode() would give.
    thread_local Iconv cv("CP932", "UTF-8");
    QByteArray out;
    const QByteArray utf8 = text.toUtf8();
    return convertChunk(cv.cd, utf8.constData(), size_t(utf8.size()), out) && decode(out) == text;
}

}  // namespace

bool canCarry(const QString& text)
{
    // CP932 has no shift state and no character's bytes begin another's, so
    // a text comes back whole exactly when each of its characters does: each
    // character is asked of the code page once a thread (0 not yet, 1 yes,
    // 2 no). A surrogate (a character beyond the basic plane) has no CP932
    // form.
    thread_local std::array<unsigned char, 0x10000> verdict{};
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (QChar::isSurrogate(u))
            return false;
        unsigned char& v = verdict[u];
        if (v == 0)
            v = carriedWhole(QString(c)) ? 1 : 2;
        if (v == 2)
            return false;
    }
    return true;
}

int charBytes(char32_t c)
{
    if (c < 0x80)
        return 1;
    if (c >= 0xFF61 && c <= 0xFF9F)  // half-width katakana
        return 1;
    return 2;
}

int byteLength(const QString& text)
{
    // Characters beyond the basic plane have no CP932 form and are written
    // as one '?'.
    int n = 0;
    for (const QChar ch : text) {
        if (ch.isLowSurrogate())
            continue;
        n += ch.isHighSurrogate() ? 1 : charBytes(ch.unicode());
    }
    return n;
}

QString leftBytes(const QString& text, int maxBytes)
{
    if (maxBytes <= 0)
        return QString();
    int n = 0;
    int pos = 0;
    const int size = text.size();
    while (pos < size) {
        const bool pair = text.at(pos).isHighSurrogate() && pos + 1 < size;
        const char32_t c = pair ? QChar::surrogateToUcs4(text.at(pos), text.at(pos + 1)) : text.at(pos).unicode();
        const int w = pair ? 1 : charBytes(c);
        if (n + w > maxBytes)
            break;
        n += w;
        pos += pair ? 2 : 1;
    }
    return text.left(pos);
}

}  // namespace wd::cp932
