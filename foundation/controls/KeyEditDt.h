// The edit of every amount, count and day field: a whole number, optionally
// signed, shown with thousands commas. The first digit typed after entering
// replaces the whole value, the minus key toggles the sign, Esc restores the
// value the field had when it was entered, and the field takes FocusColor
// while it has the focus. Enter and the arrows move like the rest of the
// key family.
//
// The shown text is the edit's own text (text()); Text() is the number
// without its formatting.
#pragma once

#include "foundation/controls/KeyEdit.h"
#include "foundation/controls/KeyStyles.h"
#include "foundation/core/uGfunc.h"

#include <QColor>
#include <QLineEdit>

namespace wd {

enum TOption : std::uint8_t {
    dtKakkoMode,  // a "(" in front of the number
    dtCammaMode,  // thousands commas
    dtMinusMode,  // negative values; the minus key toggles the sign
    dtCalcMode,   // kept with the others; nothing depends on it
};
using TOptions = TSet<TOption>;

class TKeyEditDt : public QLineEdit, public TKeyControl {
    Q_OBJECT
public:
    // The most digits a field takes: beyond 14 a number may not fit an
    // amount.
    static constexpr int kDigitLimit = 14;

    explicit TKeyEditDt(QWidget* parent = nullptr);

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);

    // Calculator style: the shown text carries its commas (and the "(" of
    // dtKakkoMode) at all times, also while typing.
    bool CalcuStyle() const { return calcuStyle_; }
    void SetCalcuStyle(bool value);

    QColor FocusColor;

    // The most digits the value may have; 0 means 10. The shown text is
    // held to it from the next keystroke, entry or exit on.
    int MaxDigit() const { return maxDigit_; }
    void SetMaxDigit(int value) { maxDigit_ = value; }

    TOptions Options() const { return options_; }
    void SetOptions(TOptions value);

    // Every "," removed, and the leading "(" of dtKakkoMode.
    virtual QString DelFormat(const QString& s) const;
    // Commas (dtCammaMode) and the "(" (dtKakkoMode) put in: -1234567 gives
    // -1,234,567 or (-1,234,567.
    virtual QString AddFormat(const QString& s) const;
    // The normaliser of typed text: digits only (and a leading "-" in minus
    // mode), no leading zeros, "0" for nothing, one character dropped from
    // the end when there is one too many. An emptied text arms the first
    // key.
    virtual QString NumCheck(const QString& s);
    // The text with its sign toggled (behind a leading "(").
    virtual QString SignChange(const QString& s, QChar key) const;

    // The shown amount. A text that reads as no number (a lone "-" while the
    // sign is being typed) gives 0.
    virtual Currency GetValue() const;
    // Shows an amount; a fraction is rounded to whole yen.
    virtual void SetValue(Currency value);

    QString Text() const;
    void SetText(const QString& value);

    // Text put into the field at once (pasted, dropped on with the middle
    // button, or committed by the input method) in place of the selection,
    // or of the whole value before the first key. Full-width digits, signs
    // and commas count as their half-width forms. What does not read as a
    // number of the field, or has more digits than it takes, is refused
    // with a message and the field keeps its value; false then.
    bool PutIn(const QString& text);
    // Whether the shown text is digits (with commas, and a leading "-" in
    // minus mode) only. A key typed that is no part of a number of the
    // field stays in the text as typed until the field is left, where the
    // text is refused with a message and the value of the entry comes back.
    bool TextReadsAsNumber() const;
    // The number a whole text stands for in this field ("" when it stands
    // for none): half-width, without commas or leading zeros.
    QString PastedNumber(const QString& text) const;

    // The widest value the field takes as it may show it: the most digits
    // of its rule's bounds, or of its MaxDigit untied, with the sign, the
    // commas of dtCammaMode and the "(" of dtKakkoMode ("9,999,999").
    QString WidestText() const;
    // Never narrower than WidestText(): a layout short of room would show
    // 40,000 as "000".
    QSize minimumSizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    int digitLimit() const;
    // Replaces the shown text keeping the selection where it was, counted
    // from the end: commas that come and go on the left leave the caret in
    // place, as on a calculator.
    void showKeepingCaret(const QString& text);
    void renormalise(bool keepCaret);
    void setBackground(const QColor& color);

    TAlignment alignment_ = taLeftJustify;
    bool calcuStyle_ = false;
    int maxDigit_ = 0;
    TOptions options_{dtCammaMode, dtMinusMode};
    QString entryText_;
    bool firstKey_ = true;
    bool unread_ = false;  // the text holds a key that is no part of a number
    bool entered_ = false;
    QColor colorBefore_;
};

}  // namespace wd
