#include "platform/report/fonts.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace wd::report {

namespace {

// Full-width Latin letters and spaces folded to ASCII without spaces, so
// "ＭＳ Ｐ明朝", "MS P明朝" and "ＭＳ　Ｐ明朝" compare alike.
QString faceKey(const QString& name)
{
    QString key;
    for (QChar c : name) {
        char16_t u = c.unicode();
        if (u >= 0xFF01 && u <= 0xFF5E)
            u = char16_t(u - 0xFEE0);
        if (u == u' ' || u == 0x3000)
            continue;
        key.append(QChar(u).toUpper());
    }
    return key;
}

// A 1200 dpi device for measuring; fonts set in points resolve against it.
const QImage& measureDevice()
{
    static const QImage image = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        const int dpm = int(kMeasureDpi / 0.0254 + 0.5);
        img.setDotsPerMeterX(dpm);
        img.setDotsPerMeterY(dpm);
        return img;
    }();
    return image;
}

// The advances of a font's characters as they are first measured (dots):
// those of the basic plane in pages of 256 made when one is first asked
// for, the rest in a hash. A list asks for every character of every text.
class Advances {
public:
    const double* find(char32_t c) const
    {
        if (c > 0xFFFF) {
            const auto it = others_.constFind(c);
            return it == others_.constEnd() ? nullptr : &it.value();
        }
        const Page* page = pages_[c >> 8].get();
        if (!page)
            return nullptr;
        const double& v = (*page)[c & 0xFF];
        return std::isnan(v) ? nullptr : &v;
    }
    double put(char32_t c, double v)
    {
        if (c > 0xFFFF)
            return others_.insert(c, v).value();
        std::unique_ptr<Page>& page = pages_[c >> 8];
        if (!page) {
            page = std::make_unique<Page>();
            page->fill(std::numeric_limits<double>::quiet_NaN());
        }
        return (*page)[c & 0xFF] = v;
    }

private:
    using Page = std::array<double, 256>;
    std::array<std::unique_ptr<Page>, 256> pages_;
    QHash<char32_t, double> others_;
};

struct CachedMetrics {
    FontDesc font;
    std::unique_ptr<QFontMetricsF> metrics;
    Advances advances;
    double height = 0, ascent = 0;     // dots, asked of every text laid out
};

// Whether two faces measure alike: the colour takes no room. The name is
// mostly the very text the last lookup saw.
bool measuresAlike(const FontDesc& a, const FontDesc& b)
{
    return a.size == b.size && a.bold == b.bold && a.italic == b.italic && a.underline == b.underline
           && a.strikeOut == b.strikeOut
           && ((a.name.constData() == b.name.constData() && a.name.size() == b.name.size()) || a.name == b.name);
}

// Forms use a handful of fonts, and layout asks for the same one many times
// in a row; a short list searched from the last hit beats hashing a key.
std::vector<CachedMetrics>& metricsCache()
{
    static std::vector<CachedMetrics> cache;
    // Font objects must go before the application tears down its font
    // database, not at static destruction.
    static const bool hooked = [] {
        qAddPostRoutine([] { metricsCache().clear(); });
        return true;
    }();
    Q_UNUSED(hooked);
    return cache;
}

CachedMetrics& cachedFor(const FontDesc& font)
{
    static size_t last = 0;
    auto& cache = metricsCache();
    if (last < cache.size() && measuresAlike(cache[last].font, font))
        return cache[last];
    for (size_t i = 0; i < cache.size(); ++i) {
        if (measuresAlike(cache[i].font, font)) {
            last = i;
            return cache[i];
        }
    }
    auto metrics = std::make_unique<QFontMetricsF>(makeFont(font), &measureDevice());
    const double height = metrics->height(), ascent = metrics->ascent();
    cache.push_back({font, std::move(metrics), Advances(), height, ascent});
    last = cache.size() - 1;
    return cache[last];
}

constexpr double kMmPerDot = 25.4 / kMeasureDpi;

}  // namespace

QString mapFontFamily(const QString& name)
{
    static const QHash<QString, QString> faces = {
        {QStringLiteral("MS明朝"), QStringLiteral("IPAMincho")},
        {QStringLiteral("MSP明朝"), QStringLiteral("IPAPMincho")},
        {QStringLiteral("MSゴシック"), QStringLiteral("IPAGothic")},
        {QStringLiteral("MSPゴシック"), QStringLiteral("IPAPGothic")},
        {QStringLiteral("MSMINCHO"), QStringLiteral("IPAMincho")},
        {QStringLiteral("MSPMINCHO"), QStringLiteral("IPAPMincho")},
        {QStringLiteral("MSGOTHIC"), QStringLiteral("IPAGothic")},
        {QStringLiteral("MSPGOTHIC"), QStringLiteral("IPAPGothic")},
    };
    return faces.value(faceKey(name), name);
}

QFont makeFont(const FontDesc& face)
{
    QFont font(mapFontFamily(face.name));
    font.setPointSizeF(face.size > 0 ? face.size : 10.0);
    font.setBold(face.bold);
    font.setItalic(face.italic);
    font.setUnderline(face.underline);
    font.setStrikeOut(face.strikeOut);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

double textWidthMm(const FontDesc& font, const QString& text)
{
    // Forms print Japanese and plain Latin text with kerning off, where a
    // text is as wide as its characters together; summing remembered
    // advances spares shaping every text of a long list.
    CachedMetrics& m = cachedFor(font);
    double dots = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        qsizetype len = 1;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            len = 2;
        }
        const double* known = m.advances.find(c);
        dots += known ? *known : m.advances.put(c, m.metrics->horizontalAdvance(text.mid(i, len)));
        i += len - 1;
    }
    return dots * kMmPerDot;
}

double lineHeightMm(const FontDesc& font)
{
    return cachedFor(font).height * kMmPerDot;
}

double ascentMm(const FontDesc& font)
{
    return cachedFor(font).ascent * kMmPerDot;
}

}  // namespace wd::report
