// What the benchmarks that draw the plain way share: the company record of
// a 2024 calendar (month m closing on the 20th and paying on the 25th), and
// texts drawn with QPainter at their anchors in the fonts of the forms.
#pragma once

#include "foundation/core/SysRecords.h"
#include "foundation/core/uGlobal.h"
#include "platform/core/safefile.h"
#include "platform/report/document.h"
#include "platform/report/fonts.h"
#include "platform/report/render.h"
#include "platform/report/report.h"

#include <QFont>
#include <QFontMetricsF>
#include <QElapsedTimer>
#include <QHash>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstring>
#include <optional>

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

// A page of the forms' faces, upright and bold, written through the report
// engine and drawn with QPainter to PDFs that are thrown away: the fonts
// are loaded before anything is timed, and neither side pays for it.
inline void warmFonts()
{
    QTemporaryDir dir;
    report::Report r;
    report::Band* band = r.createBand(report::BandKind::Detail);
    band->height = 100;
    QPdfWriter writer(dir.filePath(QStringLiteral("direct.pdf")));
    writer.setResolution(1200);
    QPainter p(&writer);
    double y = 0;
    for (const char* face : {"ＭＳ 明朝", "ＭＳ ゴシック", "ＭＳ Ｐ明朝", "ＭＳ Ｐゴシック"})
        for (bool bold : {false, true}) {
            report::Label* l = band->addLabel(QStringLiteral("給与 12,345 ｶﾅ"), 0, y += 5);
            l->font = {QString::fromUtf8(face), 10, bold};
            QFont f(report::mapFontFamily(QString::fromUtf8(face)));
            f.setBold(bold);
            p.setFont(f);
            p.drawText(QPointF(0, y * 40), l->text);
        }
    p.end();
    report::renderPdf(r, dir.filePath(QStringLiteral("engine.pdf")));
}

// The laid-out pages of a document drawn straight onto a QPdfWriter with
// QPainter, texts and shapes as the layout placed them: the plain way of
// writing the same PDF; placed, as a side file synced and renamed over the
// path, the way the program puts every file in place. Seconds taken.
inline double benchDirectPdf(const report::Document& doc, const QString& path, bool placed = false)
{
    QElapsedTimer timer;
    timer.start();
    std::optional<safefile::SideFile> side;
    if (placed)
        side.emplace(path);
    std::optional<QPdfWriter> out;
    if (side)
        out.emplace(&side->file());
    else
        out.emplace(path);
    QPdfWriter& writer = *out;
    writer.setResolution(1200);
    const bool landscape = doc.orientation == report::Orientation::Landscape;
    const QSizeF portrait = landscape ? QSizeF(doc.paper.height(), doc.paper.width()) : doc.paper;
    writer.setPageLayout(QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
                                     landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
    QPainter p(&writer);
    const double px = writer.logicalDpiX() / 25.4;
    QHash<QString, QFont> fonts;
    for (size_t n = 0; n < doc.pages.size(); ++n) {
        if (n > 0)
            writer.newPage();
        for (const report::PageItem& item : doc.pages[n].items) {
            if (item.kind == report::ItemKind::Text) {
                const QString key = item.font.name + QString::number(item.font.size) + (item.font.bold ? "b" : "");
                auto it = fonts.find(key);
                if (it == fonts.end()) {
                    QFont f(report::mapFontFamily(item.font.name.isEmpty() ? QStringLiteral("ＭＳ 明朝") : item.font.name));
                    f.setPointSizeF(item.font.size);
                    f.setBold(item.font.bold);
                    f.setHintingPreference(QFont::PreferNoHinting);
                    it = fonts.insert(key, f);
                }
                p.setFont(*it);
                p.setPen(Qt::black);
                p.drawText(QPointF(item.rect.left() * px, (item.rect.top() + item.ascent) * px), item.text);
            } else if (item.kind == report::ItemKind::Shape) {
                const QRectF r(item.rect.left() * px, item.rect.top() * px, item.rect.width() * px,
                               item.rect.height() * px);
                p.setPen(QPen(Qt::black, item.pen.width * px));
                p.setBrush(item.brush.style == report::BrushStyle::Solid ? QBrush(item.brush.color) : QBrush());
                if (item.shape == report::ShapeKind::HorizontalLine)
                    p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
                else if (item.shape == report::ShapeKind::VerticalLine)
                    p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
                else if (item.shape == report::ShapeKind::Circle)
                    p.drawEllipse(r);
                else
                    p.drawRect(r);
            }
        }
    }
    p.end();
    out.reset();
    if (side)
        side->commit();
    return timer.nsecsElapsed() / 1e9;
}

}  // namespace wd::bench
