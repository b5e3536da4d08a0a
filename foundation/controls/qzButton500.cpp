/*
 * Draws the image of a button pixel by pixel on an ARGB copy instead of through pixmap masks and
 * the style. The base class calls drawImage while painting, and disabledLook decides there whether
 * funcGreyPixel is applied. The stored picture keeps its own pixels.
 */
#include "foundation/controls/qzButton500.h"

#include <QPainter>
#include <QPixmap>

namespace wd {

QRgb funcGreyPixel(QRgb pixel)
{
    const int v = ((qRed(pixel) + qGreen(pixel) + qBlue(pixel)) / 3) / 2 + 120;
    return qRgba(v, v, v, qAlpha(pixel));
}

TqzButton500::TqzButton500(QWidget* parent) : TqzCustomButton(parent, 7, 2)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TqzButton500::drawImage(QPainter& p)
{
    QImage work = image_.Picture().convertToFormat(QImage::Format_ARGB32);
    if (!image_.Visible() || work.isNull())
        return;
    if (image_.VertCenter())
        image_.top_ = (height() - work.height()) / 2;
    if (image_.HorzCenter())
        image_.left_ = (width() - work.width()) / 2;
    if (image_.TransParent()) {
        const QRgb key = work.pixel(0, work.height() - 1);
        for (int y = 0; y < work.height(); ++y) {
            for (int x = 0; x < work.width(); ++x) {
                if (work.pixel(x, y) == key)
                    work.setPixel(x, y, qRgba(0, 0, 0, 0));
            }
        }
    }
    // Greying comes after the see-through colour is cleared, because it changes the colours the
    // key is compared with; funcGreyPixel keeps alpha, so cleared pixels stay invisible.
    if (disabledLook()) {
        for (int y = 0; y < work.height(); ++y) {
            for (int x = 0; x < work.width(); ++x)
                work.setPixel(x, y, funcGreyPixel(work.pixel(x, y)));
        }
    }
    const int shift = Pressed() && HasFocus() ? 1 : 0;
    p.drawImage(image_.left_ + shift, image_.top_ + shift, work);
}

void TqzButton500::takeName()
{
    if (CaptionA().Caption().isEmpty() && !objectName().isEmpty())
        CaptionA().SetCaption(objectName());
}

}  // namespace wd
