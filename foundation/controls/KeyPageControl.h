// A page control of the key family. Its tab bar holds the focus; the keys
// that reach the bar go through the family's rules on behalf of the page
// control, and its handlers are the page control's.
#pragma once

#include "foundation/controls/KeyStyles.h"

#include <QTabWidget>

namespace wd {

class TKeyPageControl : public QTabWidget, public TKeyControl {
    Q_OBJECT
public:
    explicit TKeyPageControl(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
};

}  // namespace wd
