// A combo box of the key family. While its list is open the list keeps
// Enter and the arrows.
#pragma once

#include "foundation/controls/KeyStyles.h"

#include <QComboBox>

namespace wd {

class TKeyComboBox : public QComboBox, public TKeyControl {
    Q_OBJECT
public:
    explicit TKeyComboBox(QWidget* parent = nullptr);

    // The least width of the open list; 0 leaves it to the box.
    int DropDownWidth = 0;

    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
};

}  // namespace wd
