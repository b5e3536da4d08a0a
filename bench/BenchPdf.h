// What the benchmarks that draw the plain way share: the company record of
// a 2024 calendar (month m closing on the 20th and paying on the 25th), and
// texts drawn with QPainter at their anchors in the fonts of the forms.
#pragma once

#include "foundation/core/SysRecords.h"
#include "foundation/core/uGlobal.h"
#include "platform/report/fonts.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <cstring>

namespace wd::bench {

// KaisyaDef of a company in 2024 with the month in process, Western dates.
inline void setBenchCompanyRecord(int monthInProcess)
{
    std::memset(static_cast<void*>(&KaisyaDef), 0, sizeof KaisyaDef);
    KaisyaDef.SyoriNen = 2024;
    KaisyaDef.Simebi = 20;
    KaisyaDef.Sikyubi = 25;
    KaisyaDef.KyuyoKaisiMM = 1;
    KaisyaDef.SyoyoKaisiKai = 1;
    KaisyaDef.KyuyoSyoriMM = monthInProcess;
    KaisyaDef.KyuyoTaisyoMM = 1;
    KaisyaDef.GengoKubun = 1;
    KaisyaDef.KihonKyuHasuu = 1;
    setRecordText(KaisyaDef.NendoNo, QStringLiteral("R06"));
    setRecordText(KaisyaDef.KaisyaMei, QStringLiteral("株式会社ベンチ商事"));
    for (int m = 1; m <= 12; ++m) {
        setKyuyoSikyu(KaisyaDef, m, encodeDate(2024, m, 25));
        setKyuyoSimebi(KaisyaDef, m, encodeDate(2024, m, 20));
    }
}

struct BenchFace {
    QFont font;
    QFontMetricsF metrics;
};

// A form's font ("ＭＳ 明朝" ...) at a size, measured on the device.
inline BenchFace benchFace(QPaintDevice* device, const QString& formFont, double size, bool bold = false,
                           bool underline = false)
{
    QFont f(report::mapFontFamily(formFont));
    f.setPointSizeF(size);
    f.setBold(bold);
    f.setUnderline(underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return BenchFace{f, QFontMetricsF(f, device)};
}

enum BenchAlign { BenchLeft, BenchRight, BenchCentre };

// A text whose anchor (left edge, right edge or centre) is at x and whose
// top is at y, in device pixels.
inline void benchText(QPainter& p, const BenchFace& f, const QString& s, double x, double y, int align)
{
    if (s.isEmpty())
        return;
    if (align != BenchLeft) {
        const double w = f.metrics.horizontalAdvance(s);
        x -= align == BenchRight ? w : w / 2;
    }
    p.setFont(f.font);
    p.drawText(QPointF(x, y + f.metrics.ascent()), s);
}

}  // namespace wd::bench
