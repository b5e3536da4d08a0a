// A check box of the key family.
#pragma once

#include "foundation/controls/KeyStyles.h"

#include <QCheckBox>

namespace wd {

// A key press goes through TKeyControl's rules first; QCheckBox gets it only if they leave it, and
// then perhaps as a replacement event.
class TKeyCheckBox : public QCheckBox, public TKeyControl {
    Q_OBJECT
public:
    explicit TKeyCheckBox(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
};

}  // namespace wd
