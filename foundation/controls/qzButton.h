// A button that paints its whole face itself: a vertical gradient or a flat
// colour, an optional image, two caption lines each with its own alignment
// (one of them spreading the characters evenly), and one of five frames, the
// rounded ones clipping the control to their shape. With HasFocus off it is
// a passive framed panel.
#pragma once

#include "foundation/controls/KeyStyles.h"

#include <QColor>
#include <QImage>
#include <QWidget>

#include <vector>

namespace wd {

enum TqzButtonStyle { bsNormal, bsFlat, bsFlatNoFrame, bsRoundRect, bsRoundRectNoFrame };
enum TqzBtnFrameType { bffFlat, bffEtched, bffBump };
enum TqzBtnAlignment { qtaCenter, qtaLeft, qtaRight, qtaEven };

class TqzCustomButton;

// One caption line.
class TqzBtnCaption {
public:
    explicit TqzBtnCaption(TqzCustomButton* owner) : owner_(owner) {}

    QString Caption() const { return caption_; }
    void SetCaption(const QString& value);
    TqzBtnAlignment Alignment() const { return alignment_; }
    void SetAlignment(TqzBtnAlignment value);
    // Margins of taLeft/taEven and taRight/taEven.
    int Left() const { return left_; }
    void SetLeft(int value);
    int Right() const { return right_; }
    void SetRight(int value);
    void Assign(const TqzBtnCaption& other);

private:
    TqzCustomButton* owner_;
    QString caption_;
    TqzBtnAlignment alignment_ = qtaCenter;
    int left_ = 0;
    int right_ = 0;
};

// The image: only bitmaps and icons (any QImage here) are kept.
class TqzBtnImage {
public:
    explicit TqzBtnImage(TqzCustomButton* owner) : owner_(owner) {}

    QImage Picture() const { return picture_; }
    void SetPicture(const QImage& value);
    int Left() const { return left_; }
    void SetLeft(int value);  // also turns HorzCenter off
    int Top() const { return top_; }
    void SetTop(int value);  // also turns VertCenter off
    bool TransParent() const { return transparent_; }
    void SetTransParent(bool value);
    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    bool VertCenter() const { return vertCenter_; }
    void SetVertCenter(bool value);
    bool HorzCenter() const { return horzCenter_; }
    void SetHorzCenter(bool value);
    void Assign(const TqzBtnImage& other);

private:
    friend class TqzCustomButton;
    friend class TqzButton500;
    TqzCustomButton* owner_;
    QImage picture_;
    int left_ = 10;
    int top_ = 0;
    bool transparent_ = false;
    bool visible_ = true;
    bool vertCenter_ = true;
    bool horzCenter_ = false;
};

// Where the characters of an evenly spread line start: each at x, then x
// advances by its own width and the gap, the spare pixels going one by one
// to the first gaps (taken from them when the text is wider than width).
std::vector<int> funcEvenPositions(const std::vector<int>& charWidths, int left, int width);

class TqzCustomButton : public QWidget {
    Q_OBJECT
public:
    explicit TqzCustomButton(QWidget* parent, int cornerSize, int focusInset);

    TqzButtonStyle ButtonStyle() const { return style_; }
    void SetButtonStyle(TqzButtonStyle value);
    bool Cancel = false;
    bool Gradation() const { return gradation_; }
    void SetGradation(bool value);
    QColor GradBeginColor() const { return gradBegin_; }
    void SetGradBeginColor(const QColor& c);
    QColor GradEndColor() const { return gradEnd_; }
    void SetGradEndColor(const QColor& c);
    QColor Color() const { return color_; }
    void SetColor(const QColor& c);
    bool HasFocus() const { return hasFocus_; }
    void SetHasFocus(bool value);
    // Given to the containing dialog on a click (0: none).
    int ModalResult = 0;
    TqzBtnImage& Image() { return image_; }
    TqzBtnCaption& CaptionA() { return captionA_; }
    TqzBtnCaption& CaptionB() { return captionB_; }
    int CaptionLineSpace() const { return lineSpace_; }
    void SetCaptionLineSpace(int value);
    int CaptionTop() const { return captionTop_; }
    void SetCaptionTop(int value);  // also turns CaptionVertCenter off
    bool CaptionVertCenter() const { return vertCenter_; }
    void SetCaptionVertCenter(bool value);
    TqzBtnFrameType FlatFrameType() const { return frameType_; }
    void SetFlatFrameType(TqzBtnFrameType value);

    bool Pressed() const { return pressed_; }

    TNotifyEvent OnClick;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

    // The click of the button: the dialog takes ModalResult, then OnClick.
    void Click();

    void Refresh() { update(); }
    QSize sizeHint() const override { return {75, 26}; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

    // Whether the disabled look (embossed text, greyed image) applies.
    virtual bool disabledLook() const { return !isEnabled() && hasFocus_; }
    virtual void drawImage(QPainter& p);
    // The first time the control is placed it shows its name as caption.
    virtual void takeName() = 0;
    bool namedOnce_ = false;

    TqzBtnImage image_;

private:
    void drawFace(QPainter& p);
    void drawCaption(QPainter& p, const TqzBtnCaption& c, int y);
    void applyRegion();
    void watchWindow();

    TqzButtonStyle style_ = bsNormal;
    bool gradation_ = true;
    QColor gradBegin_{0xFF, 0xFF, 0xFF};
    QColor gradEnd_{0xC0, 0xC0, 0xC0};
    QColor color_;
    bool hasFocus_ = true;
    TqzBtnCaption captionA_;
    TqzBtnCaption captionB_;
    int lineSpace_ = 4;
    int captionTop_ = 0;
    bool vertCenter_ = true;
    TqzBtnFrameType frameType_ = bffFlat;
    int corner_;
    int focusInset_;
    bool pressed_ = false;
    QWidget* watched_ = nullptr;
};

class TqzButton : public TqzCustomButton {
    Q_OBJECT
public:
    explicit TqzButton(QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& value);

protected:
    void takeName() override;

private:
    QString caption_;
};

}  // namespace wd
