// A radio button of the key family.
#pragma once

#include "foundation/controls/KeyStyles.h"

#include <QRadioButton>

namespace wd {

class TKeyRadioButton : public QRadioButton, public TKeyControl {
    Q_OBJECT
public:
    explicit TKeyRadioButton(QWidget* parent = nullptr);

protected:
    // The family's rules come first; the button gets the key, or its replacement, only if they
    // leave it.
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    // The focus frame goes on after the button's own painting.
    void paintEvent(QPaintEvent* e) override;
};

}  // namespace wd
