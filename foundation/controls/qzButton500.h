// The later variant of the painted button: no Caption of its own (only the
// two caption lines), a smaller corner, and an image that greys itself when
// the button is disabled and DisableImage is set, even as a passive panel.
#pragma once

#include "foundation/controls/qzButton.h"

namespace wd {

// The grey of a disabled image: the pixel's mean halved and lifted, so
// every pixel lands between 120 and 247.
QRgb funcGreyPixel(QRgb pixel);

class TqzButton500 : public TqzCustomButton {
    Q_OBJECT
public:
    explicit TqzButton500(QWidget* parent = nullptr);

    bool DisableImage = false;

protected:
    bool disabledLook() const override { return !isEnabled() && (HasFocus() || DisableImage); }
    void drawImage(QPainter& p) override;
    void takeName() override;
};

}  // namespace wd
