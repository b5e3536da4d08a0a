// The one-line edit of the entry screens: Enter and the arrow keys move
// the focus by KeyStyles, entering it selects its whole text.
#pragma once

#include "foundation/controls/KeyStyles.h"

#include <QLineEdit>

namespace wd {

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TBorderStyle { bsNone, bsSingle };

Qt::Alignment funcQtAlignment(TAlignment alignment);

class TKeyEdit : public QLineEdit, public TKeyControl {
    Q_OBJECT
public:
    explicit TKeyEdit(QWidget* parent = nullptr);

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    TBorderStyle KeyEdit3D() const { return border_; }
    void SetKeyEdit3D(TBorderStyle value);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    TAlignment alignment_ = taLeftJustify;
    TBorderStyle border_ = bsSingle;
};

// Enter and Esc stay with an edit of the family: they never press the
// window's default or cancel button.
bool funcEditKeepsKey(const QKeyEvent* e);
// Disabled edits keep black text, so that a shown value stays readable.
void procKeepBlackText(QWidget* w);

}  // namespace wd
