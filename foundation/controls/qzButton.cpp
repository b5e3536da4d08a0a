/*
 * Paints push buttons from scratch and turns mouse and keyboard input into clicks. The image and
 * the two captions are settings objects that point back to their button and ask it to repaint when
 * they change. Each paint runs drawFace, which lays down background, image, captions, frame and
 * focus mark in that order and stores the centred positions it worked out. Mouse release, plain
 * Enter and an Esc caught by a filter on the window lead to Click. Subclasses supply the first
 * caption through takeName.
 */
#include "foundation/controls/qzButton.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <qdrawutil.h>

namespace wd {

// --- caption and image parts ----------------------------------------------

void TqzBtnCaption::SetCaption(const QString& value)
{
    if (value == caption_)
        return;
    caption_ = value;
    // repaint() draws at once, while the other setters go through Refresh(), which only schedules
    // a paint; a caption changed inside a long handler is therefore visible before control returns
    // to the event loop.
    owner_->repaint();
}

void TqzBtnCaption::SetAlignment(TqzBtnAlignment value)
{
    if (value != alignment_) {
        alignment_ = value;
        owner_->Refresh();
    }
}

void TqzBtnCaption::SetLeft(int value)
{
    if (value != left_) {
        left_ = value;
        owner_->Refresh();
    }
}

void TqzBtnCaption::SetRight(int value)
{
    if (value != right_) {
        right_ = value;
        owner_->Refresh();
    }
}

void TqzBtnCaption::Assign(const TqzBtnCaption& other)
{
    caption_ = other.caption_;
    alignment_ = other.alignment_;
    left_ = other.left_;
    right_ = other.right_;
    owner_->Refresh();
}

void TqzBtnImage::SetPicture(const QImage& value)
{
    picture_ = value;
    owner_->Refresh();
}

void TqzBtnImage::SetLeft(int value)
{
    if (value == left_)
        return;
    left_ = value;
    horzCenter_ = false;
    owner_->Refresh();
}

void TqzBtnImage::SetTop(int value)
{
    if (value == top_)
        return;
    top_ = value;
    vertCenter_ = false;
    owner_->Refresh();
}

void TqzBtnImage::SetTransParent(bool value)
{
    if (value != transparent_) {
        transparent_ = value;
        owner_->Refresh();
    }
}

void TqzBtnImage::SetVisible(bool value)
{
    if (value != visible_) {
        visible_ = value;
        owner_->Refresh();
    }
}

void TqzBtnImage::SetVertCenter(bool value)
{
    if (value == vertCenter_)
        return;
    vertCenter_ = value;
    // Switching centring off needs no repaint: drawImage has left the last centred position in
    // top_, so the image stays where it is.
    if (value)
        owner_->Refresh();
}

void TqzBtnImage::SetHorzCenter(bool value)
{
    if (value == horzCenter_)
        return;
    horzCenter_ = value;
    if (value)
        owner_->Refresh();
}

void TqzBtnImage::Assign(const TqzBtnImage& other)
{
    picture_ = other.picture_;
    left_ = other.left_;
    top_ = other.top_;
    transparent_ = other.transparent_;
    visible_ = other.visible_;
    vertCenter_ = other.vertCenter_;
    horzCenter_ = other.horzCenter_;
    owner_->Refresh();
}

// Gap and remainder share the sign of the spare width, so two or more characters end exactly at
// left + width. Widths 10, 10, 10 with left 2 and width 45 leave 15 pixels: gap 7, rest 1, starts
// 2, 20 and 37, end 47. With width 25 the gap is -2 and the rest -1, giving 2, 9 and 17, end 27.
std::vector<int> funcEvenPositions(const std::vector<int>& charWidths, int left, int width)
{
    std::vector<int> xs;
    const int n = int(charWidths.size());
    if (n == 0)
        return xs;
    int textWidth = 0;
    for (int w : charWidths)
        textWidth += w;
    // C++ division truncates toward zero, as the spreading expects.
    const int gap = n > 1 ? (width - textWidth) / (n - 1) : 0;
    int rest = n > 1 ? (width - textWidth) % (n - 1) : 0;
    int x = left;
    for (int w : charWidths) {
        xs.push_back(x);
        x += w + gap;
        if (rest > 0) {
            ++x;
            --rest;
        } else if (rest < 0) {
            --x;
            ++rest;
        }
    }
    return xs;
}

// --- the button -------------------------------------------------------------

TqzCustomButton::TqzCustomButton(QWidget* parent, int cornerSize, int focusInset)
    : QWidget(parent), image_(this), captionA_(this), captionB_(this), corner_(cornerSize), focusInset_(focusInset)
{
    color_ = palette().color(QPalette::Button);
    resize(75, 26);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
}

void TqzCustomButton::SetButtonStyle(TqzButtonStyle value)
{
    style_ = value;
    applyRegion();
    update();
}

void TqzCustomButton::SetGradation(bool value)
{
    if (value != gradation_) {
        gradation_ = value;
        update();
    }
}

void TqzCustomButton::SetGradBeginColor(const QColor& c)
{
    if (c != gradBegin_) {
        gradBegin_ = c;
        update();
    }
}

void TqzCustomButton::SetGradEndColor(const QColor& c)
{
    if (c != gradEnd_) {
        gradEnd_ = c;
        update();
    }
}

void TqzCustomButton::SetColor(const QColor& c)
{
    color_ = c;
    update();
}

// This setting is distinct from Qt's hasFocus(): it decides the focus policy, the shift of a
// pressed face, the focus mark and, through disabledLook, the greyed look.
void TqzCustomButton::SetHasFocus(bool value)
{
    if (value == hasFocus_)
        return;
    hasFocus_ = value;
    setFocusPolicy(value ? Qt::StrongFocus : Qt::NoFocus);
    update();
}

void TqzCustomButton::SetCaptionLineSpace(int value)
{
    if (value != lineSpace_) {
        lineSpace_ = value;
        update();
    }
}

void TqzCustomButton::SetCaptionTop(int value)
{
    if (value == captionTop_)
        return;
    captionTop_ = value;
    vertCenter_ = false;
    update();
}

void TqzCustomButton::SetCaptionVertCenter(bool value)
{
    if (value == vertCenter_)
        return;
    vertCenter_ = value;
    if (value)
        update();
}

void TqzCustomButton::SetFlatFrameType(TqzBtnFrameType value)
{
    if (value != frameType_) {
        frameType_ = value;
        update();
    }
}

// The mask is a fixed shape in the control's coordinates, so it is rebuilt on each resize as well
// as on a style change; otherwise an enlarged button would stay clipped to its old outline.
// corner_ is a diameter: 10 gives a radius of 5.
void TqzCustomButton::applyRegion()
{
    if (style_ == bsRoundRect || style_ == bsRoundRectNoFrame) {
        QPainterPath path;
        path.addRoundedRect(QRectF(0, 0, width() + 1, height() + 1), corner_ / 2.0, corner_ / 2.0);
        setMask(QRegion(path.toFillPolygon().toPolygon()));
    } else if (!mask().isEmpty()) {
        clearMask();
    }
}

// done() hides the dialog and sets its result but does not end this function, so OnClick and
// clicked() still run afterwards. If the window is no QDialog, ModalResult has no effect. Members
// are used after the handlers, so one that disposes of the button must defer it with
// deleteLater().
void TqzCustomButton::Click()
{
    pressed_ = false;
    if (ModalResult != 0) {
        if (auto* dialog = qobject_cast<QDialog*>(window()))
            dialog->done(ModalResult);
    }
    if (OnClick)
        OnClick(this);
    emit clicked();
    update();
}

void TqzCustomButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    drawFace(p);
}

void TqzCustomButton::drawImage(QPainter& p)
{
    if (!image_.visible_ || image_.picture_.isNull())
        return;
    // Centred positions are written back to the fields, so Left() and Top() report the last
    // painted place. An image larger than the button gets a negative offset and is cropped on both
    // sides.
    if (image_.vertCenter_)
        image_.top_ = (height() - image_.picture_.height()) / 2;
    if (image_.horzCenter_)
        image_.left_ = (width() - image_.picture_.width()) / 2;
    const int shift = pressed_ && hasFocus_ ? 1 : 0;
    QPixmap pixmap = QPixmap::fromImage(image_.picture_);
    if (image_.transparent_) {
        // The colour of the bottom-left pixel is the see-through colour.
        const QColor key = image_.picture_.pixelColor(0, image_.picture_.height() - 1);
        pixmap.setMask(pixmap.createMaskFromColor(key));
    }
    if (disabledLook()) {
        QStyleOption opt;
        opt.initFrom(this);
        pixmap = style()->generatedIconPixmap(QIcon::Disabled, pixmap, &opt);
    }
    p.drawPixmap(image_.left_ + shift, image_.top_ + shift, pixmap);
}

void TqzCustomButton::drawCaption(QPainter& p, const TqzBtnCaption& c, int y)
{
    const QString text = c.Caption();
    if (text.isEmpty())
        return;
    const QFontMetrics fm(font());
    TqzBtnAlignment align = c.Alignment();
    const QList<uint> chars = text.toUcs4();
    // funcEvenPositions would leave a lone character at the left margin, so it is centred instead.
    if (align == qtaEven && chars.size() == 1)
        align = qtaCenter;
    const int shift = pressed_ && hasFocus_ ? 1 : 0;
    const bool embossed = disabledLook();
    const QColor textColor = palette().color(QPalette::WindowText);

    auto drawAt = [&](int x, const QString& s) {
        const int baseline = y + shift + fm.ascent();
        if (embossed) {
            p.setPen(palette().color(QPalette::Light));
            p.drawText(x + shift + 1, baseline + 1, s);
            p.setPen(palette().color(QPalette::Dark));
            p.drawText(x + shift, baseline, s);
        } else {
            p.setPen(textColor);
            p.drawText(x + shift, baseline, s);
        }
    };

    switch (align) {
    case qtaCenter:
        drawAt(width() / 2 - fm.horizontalAdvance(text) / 2, text);
        break;
    case qtaLeft:
        drawAt(c.Left() + 2, text);
        break;
    case qtaRight:
        drawAt(width() - c.Right() - 2 - fm.horizontalAdvance(text), text);
        break;
    case qtaEven: {
        std::vector<int> widths;
        QStringList parts;
        for (uint u : chars) {
            const QString s = QString::fromUcs4(reinterpret_cast<const char32_t*>(&u), 1);
            parts.append(s);
            widths.push_back(fm.horizontalAdvance(s));
        }
        // The 4 is the two pixels kept free at each end. With a width of 75 and margins of 5, 61
        // pixels are available from x 7, so the text ends at 68, two pixels before the right
        // margin.
        const int available = width() - c.Right() - c.Left() - 4;
        const std::vector<int> xs = funcEvenPositions(widths, c.Left() + 2, available);
        for (size_t i = 0; i < xs.size(); ++i)
            drawAt(xs[i], parts.at(int(i)));
        break;
    }
    }
}

void TqzCustomButton::drawFace(QPainter& p)
{
    const QRect face = rect();
    // Background.
    if (gradation_) {
        const int h = height();
        for (int a = 0; a < h; ++a) {
            // Row 0 gets the begin colour and the last row the end colour: from 255 to 192 over 26
            // rows, row 1 gets 255 - 63 / 25 = 253. A height of 1 would divide by zero, so it
            // takes the begin colour.
            auto channel = [&](int b, int e) { return h > 1 ? b + a * (e - b) / (h - 1) : b; };
            p.setPen(QColor(channel(gradBegin_.red(), gradEnd_.red()), channel(gradBegin_.green(), gradEnd_.green()),
                            channel(gradBegin_.blue(), gradEnd_.blue())));
            p.drawLine(0, a, width(), a);
        }
    } else {
        p.fillRect(face, color_);
    }
    drawImage(p);

    // Captions.
    p.setFont(font());
    const QFontMetrics fm(font());
    const QString a = captionA_.Caption();
    const QString b = captionB_.Caption();
    const int h = fm.height();
    int top;
    if (vertCenter_) {
        // Two lines are centred as a block: height 40, font height 12 and spacing 4 give a top of
        // 6, and the second line starts at 12 + 6 + 4 = 22, leaving 6 below. Keeping the result in
        // captionTop_ lets the lines stay in place when centring is switched off.
        top = !b.isEmpty() ? (height() - 2 * h - lineSpace_) / 2 : (height() - h) / 2 + 1;
        captionTop_ = top;
    } else {
        top = captionTop_;
    }
    drawCaption(p, captionA_, top);
    int topB;
    if (vertCenter_) {
        if (!a.isEmpty()) {
            topB = h + top + lineSpace_;
        } else {
            topB = (height() - fm.height()) / 2;
            captionTop_ = topB;
        }
    } else {
        topB = captionTop_ + (a.isEmpty() ? 0 : h + lineSpace_);
    }
    drawCaption(p, captionB_, topB);

    // Frame.
    p.setBrush(Qt::NoBrush);
    // The frame comes after image and captions, so it stays visible where they reach the edge. The
    // two styles without a frame fall to default. Only bsNormal changes its frame while pressed.
    switch (style_) {
    case bsNormal:
        if (pressed_) {
            p.setPen(palette().color(QPalette::Dark));
            p.drawRect(face.adjusted(0, 0, -1, -1));
            p.setPen(QColor(0x80, 0x80, 0x80));
            p.drawRect(face.adjusted(1, 1, -2, -2));
        } else {
            qDrawWinButton(&p, face, palette(), false);
        }
        break;
    case bsFlat:
        if (frameType_ == bffEtched)
            qDrawShadeRect(&p, face, palette(), true, 1);
        else if (frameType_ == bffBump)
            qDrawShadeRect(&p, face, palette(), false, 1);
        else
            qDrawPlainRect(&p, face, palette().color(QPalette::Dark), 1);
        break;
    case bsRoundRect:
        p.setPen(QColor(0x75, 0x75, 0x75));
        p.drawRoundedRect(QRectF(0.5, 0.5, width() - 1, height() - 1), corner_ / 2.0, corner_ / 2.0);
        break;
    default:
        break;
    }

    // Focus mark.
    if (hasFocus_ && hasFocus()) {
        if (style_ == bsRoundRect || style_ == bsRoundRectNoFrame) {
            QPen pen(QColor(0x20, 0x20, 0x20));
            pen.setStyle(Qt::DotLine);
            p.setPen(pen);
            p.drawRoundedRect(QRectF(2, 2, width() - 4, height() - 4), (corner_ - 2) / 2.0, (corner_ - 2) / 2.0);
        } else {
            QRect r = face.adjusted(focusInset_, focusInset_, -focusInset_, -focusInset_);
            // The mark follows the frame type by a pixel: with an inset of 3 on a button 75 pixels
            // wide it is 69 wide, 70 for a bump and 68 for an etched frame.
            if (style_ == bsFlat && frameType_ == bffBump)
                r.adjust(0, 0, 1, 1);
            else if (style_ == bsFlat && frameType_ == bffEtched)
                r.adjust(0, 0, -1, -1);
            QStyleOptionFocusRect opt;
            opt.initFrom(this);
            opt.rect = r;
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &opt, &p, this);
        }
    }
}

void TqzCustomButton::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    applyRegion();
    update();
}

void TqzCustomButton::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        if (hasFocus_)
            setFocus(Qt::MouseFocusReason);
        pressed_ = true;
        update();
    }
    QWidget::mousePressEvent(e);
}

void TqzCustomButton::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        // Kept before clearing, so that a click needs both a press on this button and a release
        // inside it; dragging off before letting go cancels it.
        const bool wasPressed = pressed_;
        pressed_ = false;
        update();
        QWidget::mouseReleaseEvent(e);
        if (wasPressed && rect().contains(e->position().toPoint()) && isEnabled())
            Click();
        return;
    }
    QWidget::mouseReleaseEvent(e);
}

void TqzCustomButton::enterEvent(QEnterEvent* e)
{
    QWidget::enterEvent(e);
    if (OnMouseEnter)
        OnMouseEnter(this);
    update();
}

void TqzCustomButton::leaveEvent(QEvent* e)
{
    QWidget::leaveEvent(e);
    if (OnMouseLeave)
        OnMouseLeave(this);
    pressed_ = false;
    update();
}

void TqzCustomButton::keyPressEvent(QKeyEvent* e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && isEnabled()) {
        if (funcShiftState(e->modifiers()) == Qt::NoModifier && hasFocus_) {
            Click();
        } else {
            // A held Shift, Ctrl or Alt: the plain click, without the
            // dialog's result and without repainting the face.
            if (OnClick)
                OnClick(this);
            emit clicked();
        }
        // Accepted in both cases, as an ignored Enter would travel up to the dialog and press its
        // default button.
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

void TqzCustomButton::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        pressed_ = false;
        repaint();
    }
    QWidget::keyReleaseEvent(e);
}

void TqzCustomButton::focusInEvent(QFocusEvent* e)
{
    if (hasFocus_) {
        QWidget::focusInEvent(e);
        update();
    }
}

void TqzCustomButton::focusOutEvent(QFocusEvent* e)
{
    if (hasFocus_) {
        QWidget::focusOutEvent(e);
        update();
    }
}

// The filter follows the button to a new window; left on the old one, it would still answer Esc
// there. A button that is its own window is not watched.
void TqzCustomButton::watchWindow()
{
    QWidget* w = window();
    if (w == watched_ || w == this)
        return;
    if (watched_)
        watched_->removeEventFilter(this);
    watched_ = w;
    watched_->installEventFilter(this);
}

bool TqzCustomButton::event(QEvent* e)
{
    // The name is read at the first polish, before the button is first shown, because objectName
    // is normally set after construction. The flag keeps a later polish from refilling a caption
    // emptied on purpose.
    if (e->type() == QEvent::Polish && !namedOnce_) {
        namedOnce_ = true;
        takeName();
    }
    if (e->type() == QEvent::ParentChange || e->type() == QEvent::Polish)
        watchWindow();
    return QWidget::event(e);
}

bool TqzCustomButton::eventFilter(QObject* watched, QEvent* e)
{
    // Esc that no control of the window used clicks a Cancel button.
    if (watched == watched_ && e->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(e);
        if (Cancel && ke->key() == Qt::Key_Escape && funcShiftState(ke->modifiers()) == Qt::NoModifier && hasFocus_ &&
            isEnabled() && isVisible()) {
            Click();
            // Consumes the key before the window's own handler, where a QDialog would reject
            // itself on the same Esc and override the result set by Click.
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

TqzButton::TqzButton(QWidget* parent) : TqzCustomButton(parent, 10, 3) {}

void TqzButton::SetCaption(const QString& value)
{
    caption_ = value;
    CaptionA().SetCaption(value);
    update();
}

// CaptionA() can be set directly without changing caption_, so both must be empty before the name
// is used.
void TqzButton::takeName()
{
    if (caption_.isEmpty() && CaptionA().Caption().isEmpty() && !objectName().isEmpty())
        SetCaption(objectName());
}

}  // namespace wd
