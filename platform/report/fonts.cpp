#include "fonts.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>

#include <memory>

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

QString specKey(const FontSpec& s)
{
    return QStringLiteral("%1|%2|%3%4%5%6")
        .arg(s.name)
        .arg(s.size, 0, 'g', 10)
        .arg(int(s.bold))
        .arg(int(s.italic))
        .arg(int(s.underline))
        .arg(int(s.strikeOut));
}

const QFontMetricsF& metricsFor(const FontSpec& spec)
{
    // Forms use a handful of fonts; constructing metrics per text is what
    // would cost, so they are kept for the life of the program.
    static QHash<QString, std::shared_ptr<QFontMetricsF>> cache;
    // Font objects must go before the application tears down its font
    // database, not at static destruction.
    static const bool hooked = [] {
        qAddPostRoutine([] { cache.clear(); });
        return true;
    }();
    Q_UNUSED(hooked);
    const QString key = specKey(spec);
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.insert(key, std::make_shared<QFontMetricsF>(makeFont(spec), &measureDevice()));
    return *it.value();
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

QFont makeFont(const FontSpec& spec)
{
    QFont font(mapFontFamily(spec.name));
    font.setPointSizeF(spec.size > 0 ? spec.size : 10.0);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setStrikeOut(spec.strikeOut);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

double textWidthMm(const FontSpec& spec, const QString& text)
{
    return metricsFor(spec).horizontalAdvance(text) * kMmPerDot;
}

double lineHeightMm(const FontSpec& spec)
{
    return metricsFor(spec).height() * kMmPerDot;
}

double ascentMm(const FontSpec& spec)
{
    return metricsFor(spec).ascent() * kMmPerDot;
}

}  // namespace wd::report
