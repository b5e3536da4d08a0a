// A list box of the key family: Up and Down first walk through the items
// and leave the list only from its first or last item.
#pragma once

#include "foundation/controls/KeyStyles.h"

#include <QListWidget>

namespace wd {

class TKeyListBox : public QListWidget, public TKeyControl {
    Q_OBJECT
public:
    explicit TKeyListBox(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool mayLeave(int key) const override;
};

}  // namespace wd
