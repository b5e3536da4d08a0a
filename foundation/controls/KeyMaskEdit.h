// A masked edit of the key family (dates such as "0000/00/00"). The mask
// is written as the forms write it: the pattern, then ";" and 1 or 0 (keep
// the literals in Text or not), then ";" and the blank character.
#pragma once

#include "foundation/controls/KeyStyles.h"

#include <QLineEdit>

namespace wd {

// The input mask of the edit for a form's mask: the pattern characters of
// the forms map onto their equals here ("0" a digit that must be given, "9"
// one that may be left blank, "L"/"l" letters, "A"/"a" letters or digits,
// "C"/"c" any character, "\" a literal); "!" and the literal flag have no
// counterpart and are dropped.
QString funcQtInputMask(const QString& editMask);

// How a text typed or committed into a masked edit goes in. A mask of
// digit places and separators ("00/00/00", "000-0000") takes keys: a digit,
// full-width too, as its half-width digit, a blank as a blank, and a
// separator as the mask's own ("/", "." or "-" of a date, a code's "-",
// full-width ones too), so that an input method committing one character
// at a time types the value as the keys do. A text of more than one
// character that is not all digits, and a character the mask has no place
// for, is a value put in at once, read whole. Any other mask, an empty
// text and a control key go in as the edit takes them.
enum class MaskPut { AsIs, Keys, Whole };
MaskPut funcMaskPut(const QLineEdit* edit, const QString& text, QString& keys);
// The same for a key pressed, AsIs for one the edit takes as it stands:
// with Ctrl, Alt or Meta, into a read-only edit, or the very key the mask
// takes there.
MaskPut funcMaskKeyPut(const QLineEdit* edit, const QKeyEvent* e, QString& keys);
// Types keys into edit as key presses, each through the filters and
// handlers a typed key goes through.
void procTypeKeys(QLineEdit* edit, const QString& keys);

class TKeyMaskEdit : public QLineEdit, public TKeyControl {
    Q_OBJECT
public:
    explicit TKeyMaskEdit(QWidget* parent = nullptr);

    QString EditMask() const { return editMask_; }
    void SetEditMask(const QString& mask);

    // Text put in at once (pasted, or committed by the input method) into a
    // mask of digits and separators ("0000/00/00", "000-0000"): its digit
    // groups, full-width ones too, fill the mask's groups with leading
    // zeros, so "2026/2/3" is 2026/02/03; a run of digits as long as the
    // mask's fills it in order. What fits neither way is refused with a
    // message and the field keeps its text; false then. Other masks take
    // the text as the edit does.
    bool PutIn(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;

private:
    QString editMask_;
};

}  // namespace wd
