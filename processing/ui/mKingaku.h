// The small amount dialog of the bonus list's bases: one amount field;
// Enter confirms, Esc leaves without confirming.
#pragma once

#include "foundation/core/uGfunc.h"

#include <QDialog>

namespace wd {
class TKeyEditDt;
}

namespace wd::processing {

class TmdlKingakuInput : public QDialog {
    Q_OBJECT
public:
    explicit TmdlKingakuInput(QWidget* parent = nullptr);

    TKeyEditDt* kedtdKingaku;
    bool Confirmed = false;
    Currency Amount;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
};

// Kind 0 "賞与計算対象", 1 "前月課税対象": shows the dialog with its top edge at
// top and its left edge at left + width, starting with amount; the amount
// confirmed, or amount unchanged when the dialog was left without Enter.
Currency funcKingakuInput(int kind, int top, int left, int width, Currency amount);

}  // namespace wd::processing
