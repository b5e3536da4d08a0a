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

    // Holds the text to what a stored text field of that many CP932 bytes
    // keeps: a full-width character counts two, and a character CP932
    // cannot carry, a tab or another control character is not taken, typed,
    // pasted or from the input method. A name (leadingBlank false) takes
    // no blank at its start either. 0 lifts the limit.
    void SetMaxBytes(int bytes, bool leadingBlank = true);
    int MaxBytes() const { return maxBytes_; }

    // A field of a number (days, hours, rates, a year): full-width digits,
    // points and signs typed, pasted or from the input method are taken as
    // their half-width forms. The text is read whole when the field is left:
    // one that is no number of the field (a point only with decimals, a
    // leading sign only with signed) is refused with a message, the field
    // gets back the value it had when it was entered and keeps the focus,
    // and the window's exit handler does not run.
    void SetNumeric(bool decimals, bool signedNumber = false);
    // Whether the text is empty or a number of the field (always for a
    // field that is no number field).
    bool NumberRead() const;

    // Whether text put in at once (pasted, or committed by the input
    // method) in place of the selection fits the edit's length limit. What
    // does not fit is not taken at all: the limit never cuts it.
    bool FitsWhole(const QString& put) const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    TAlignment alignment_ = taLeftJustify;
    TBorderStyle border_ = bsSingle;
    int maxBytes_ = 0;
    bool numeric_ = false, decimals_ = false, signed_ = false;
    bool entered_ = false;
    QString entryText_;
};

// Enter and Esc stay with an edit of the family: they never press the
// window's default or cancel button.
bool funcEditKeepsKey(const QKeyEvent* e);
// Disabled edits keep black text, so that a shown value stays readable.
void procKeepBlackText(QWidget* w);

}  // namespace wd
