// Fonts of printed forms and text measurement in millimetres.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

namespace wd::report {

struct FontDesc {
    QString name;       // face name as the forms give it; empty: the report's
    double size = 0;    // points; 0: the report's
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    QColor color = Qt::black;

    bool operator==(const FontDesc&) const = default;
};

// The face the forms name, as installed here: the Windows Japanese faces map
// to the IPA fonts of the same design (明朝 to Mincho, ゴシック to Gothic, the
// proportional "P" faces to the proportional IPA faces). Any other name is
// left to fontconfig.
QString mapFontFamily(const QString& name);

// A font for painting: the mapped family at the point size, without hinting
// so that advances scale exactly with the resolution of the device.
QFont makeFont(const FontDesc& face);

// Measures in millimetres, independent of any screen.
double textWidthMm(const FontDesc& font, const QString& text);
double lineHeightMm(const FontDesc& font);
double ascentMm(const FontDesc& font);

// The resolution at which layout measures text (dots per inch).
constexpr double kMeasureDpi = 1200.0;

}  // namespace wd::report
