#include "foundation/controls/KeyEditDt.h"

#include "foundation/controls/FieldEdit.h"

#include "foundation/core/uGfunc.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <limits>

namespace wd {

namespace {

// Full-width digits, commas and signs as the input method gives them, in
// their half-width forms; the minus sign and the long dash a converter may
// put in front of a number count as "-".
QString halfWidth(const QString& s)
{
    QString t = s.normalized(QString::NormalizationForm_KC);
    for (QChar& c : t)
        if (c == QChar(0x2212) || c == QChar(0x2010) || c == QChar(0x2015))
            c = u'-';
    return t;
}

}  // namespace

TKeyEditDt::TKeyEditDt(QWidget* parent) : QLineEdit(parent)
{
    FocusColor = palette().color(QPalette::Base);
    colorBefore_ = FocusColor;
    procKeepBlackText(this);
    // A dropped text would go in unchecked; paste is the way in.
    setAcceptDrops(false);
}

void TKeyEditDt::SetAlignment(TAlignment value)
{
    alignment_ = value;
    setAlignment(funcQtAlignment(value));
}

int TKeyEditDt::digitLimit() const
{
    // A field tied to its rule is read whole when it is left: a digit too
    // many stays where the operator sees it and the rule refuses the value,
    // rather than the edit keeping another amount.
    if (funcFieldRuleOf(this))
        return kDigitLimit;
    const int limit = maxDigit_ == 0 ? 10 : maxDigit_;
    return std::clamp(limit, 1, kDigitLimit);
}

QString TKeyEditDt::DelFormat(const QString& s) const
{
    QString out = s;
    out.remove(u',');
    if (!s.isEmpty() && options_.has(dtKakkoMode) && out.startsWith(u'('))
        out.remove(0, 1);
    return out;
}

QString TKeyEditDt::AddFormat(const QString& s) const
{
    if (s.isEmpty())
        return s;
    QString digits = s;
    const bool minus = digits.startsWith(u'-');
    if (minus)
        digits.remove(0, 1);
    if (options_.has(dtCammaMode)) {
        for (int pos = int(digits.size()) - 3; pos > 0; pos -= 3)
            digits.insert(pos, u',');
    }
    if (minus)
        digits.prepend(u'-');
    if (options_.has(dtKakkoMode))
        digits.prepend(u'(');
    return digits;
}

QString TKeyEditDt::NumCheck(const QString& s)
{
    const bool minusMode = options_.has(dtMinusMode);
    QString t = halfWidth(s);
    if (t.isEmpty()) {
        t = QStringLiteral("0");
        firstKey_ = true;
    } else {
        if (minusMode) {
            const int before = int(t.size());
            if (t.size() > 1 && t.startsWith(QLatin1String("0-")))
                t.remove(0, 1);
            if (before > 2 && t.startsWith(QLatin1String("(0-")))
                t.remove(1, 1);
        }
        if (t.startsWith(u'('))
            t.remove(0, 1);
        for (int i = int(t.size()) - 1; i >= 0; --i) {
            const QChar c = t.at(i);
            const bool digit = c >= u'0' && c <= u'9';
            if (!digit && !(c == u'-' && i == 0 && minusMode))
                t.remove(i, 1);
        }
        if (t.isEmpty())
            t = QStringLiteral("0");
    }
    // One key too many drops the last character; a longer text never gets
    // here from typing, and is cut to the limit so it cannot overflow.
    const int limit = digitLimit() + (t.startsWith(u'-') ? 1 : 0);
    if (t.size() > limit)
        t.truncate(limit);
    if (minusMode && t == QLatin1String("-"))
        return t;
    // Read as a number and written back: leading zeros and "-0" go.
    const bool negative = t.startsWith(u'-');
    qint64 value = 0;
    for (const QChar c : t) {
        if (c >= u'0' && c <= u'9')
            value = value * 10 + (c.unicode() - u'0');
    }
    return QString::number(negative ? -value : value);
}

QString TKeyEditDt::SignChange(const QString& s, QChar) const
{
    if (s.isEmpty())
        return s;
    QString t = s;
    if (t.startsWith(u'(')) {
        if (t.size() > 1 && t.at(1) == u'-')
            t.remove(1, 1);
        else
            t.insert(1, u'-');
    } else if (t.startsWith(u'-')) {
        t.remove(0, 1);
    } else {
        t.prepend(u'-');
    }
    return t;
}

Currency TKeyEditDt::GetValue() const
{
    const QString t = DelFormat(text());
    bool ok = false;
    const qint64 yen = t.toLongLong(&ok);
    return ok ? Currency::fromYen(yen) : Currency();
}

void TKeyEditDt::SetValue(Currency value)
{
    // Whole yen, halves away from zero.
    const std::int64_t raw = value.raw();
    const std::int64_t half = Currency::kScale / 2;
    const std::int64_t yen = raw >= 0 ? (raw + half) / Currency::kScale : -((-raw + half) / Currency::kScale);
    setText(NumCheck(QString::number(yen)));
    setText(calcuStyle_ ? AddFormat(text()) : DelFormat(text()));
}

QString TKeyEditDt::Text() const
{
    return calcuStyle_ ? DelFormat(text()) : text();
}

void TKeyEditDt::SetText(const QString& value)
{
    setText(NumCheck(value));
    if (calcuStyle_)
        setText(AddFormat(text()));
}

QString TKeyEditDt::PastedNumber(const QString& text) const
{
    QString t = halfWidth(text).trimmed();
    if (options_.has(dtKakkoMode) && t.startsWith(u'('))
        t.remove(0, 1);
    t.remove(u',');
    const bool negative = t.startsWith(u'-');
    if (negative && !options_.has(dtMinusMode))
        return QString();
    QString digits = negative ? t.mid(1) : t;
    if (digits.isEmpty() || !std::all_of(digits.cbegin(), digits.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return QString();
    while (digits.size() > 1 && digits.startsWith(u'0'))
        digits.remove(0, 1);
    if (digits.size() > digitLimit())
        return QString();
    return negative && digits != QLatin1String("0") ? u'-' + digits : digits;
}

bool TKeyEditDt::PutIn(const QString& pasted)
{
    QString whole = text();
    if (firstKey_ || hasSelectedText()) {
        const int start = firstKey_ ? 0 : selectionStart();
        const int length = firstKey_ ? int(whole.size()) : int(selectedText().size());
        whole.replace(start, length, pasted);
    } else {
        whole.insert(cursorPosition(), pasted);
    }
    if (const FieldRule* rule = funcFieldRuleOf(this)) {
        QString t = whole;
        if (options_.has(dtKakkoMode) && t.startsWith(u'('))
            t.remove(0, 1);
        // Refused whole: the field holds what it held when it was entered,
        // not the part typed before.
        if (!funcFieldTaken(*rule, t)) {
            if (hasFocus() && text() != entryText_)
                setText(entryText_);
            firstKey_ = true;
            unread_ = false;
            return false;
        }
        SetText(t);
        firstKey_ = false;
        unread_ = false;
        return true;
    }
    const QString number = PastedNumber(whole);
    if (number.isEmpty()) {
        // Too many digits is told as such; a sign the field does not take is
        // no number of it.
        QString t = halfWidth(DelFormat(whole)).remove(u',').trimmed();
        if (options_.has(dtMinusMode) && t.startsWith(u'-'))
            t.remove(0, 1);
        const bool tooLong = !t.isEmpty() && std::all_of(t.cbegin(), t.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        funcMsgDlg(tooLong ? QStringLiteral("%1桁以内の数値を入力して下さい。").arg(digitLimit())
                           : QStringLiteral("数値を入力して下さい。"),
                   MsgKind::Information);
        return false;
    }
    setText(calcuStyle_ ? AddFormat(number) : number);
    firstKey_ = false;
    return true;
}

QString TKeyEditDt::WidestText() const
{
    qsizetype digits = digitLimit();
    bool negative = options_.has(dtMinusMode);
    if (const FieldRule* rule = funcFieldRuleOf(this); rule && rule->numeric()) {
        digits = QString::number(std::llround(std::max(std::fabs(rule->min), std::fabs(rule->max)))).size();
        negative = rule->min < 0;
    }
    // Commas typed stay in the text until the field is left.
    return AddFormat((negative ? QStringLiteral("-") : QString()) + QString(digits, u'9'));
}

QSize TKeyEditDt::minimumSizeHint() const
{
    const QSize base = QLineEdit::minimumSizeHint();
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    // The edit's own margin beside its text is two pixels a side.
    const QMargins m = textMargins() + contentsMargins();
    const int text = fontMetrics().horizontalAdvance(WidestText()) + 4 + m.left() + m.right() + 1;
    const QSize need = style()->sizeFromContents(QStyle::CT_LineEdit, &opt, QSize(text, base.height()), this);
    return {std::max(base.width(), need.width()), base.height()};
}

void TKeyEditDt::SetOptions(TOptions value)
{
    if (value != options_)
        options_ = value;
    setText(NumCheck(text()));
    setText(calcuStyle_ ? AddFormat(text()) : DelFormat(text()));
}

void TKeyEditDt::SetCalcuStyle(bool value)
{
    if (value == calcuStyle_)
        return;
    calcuStyle_ = value;
    setText(NumCheck(text()));
    setText(calcuStyle_ ? AddFormat(text()) : DelFormat(text()));
}

void TKeyEditDt::showKeepingCaret(const QString& newText)
{
    const int length = int(text().size());
    int start = cursorPosition();
    int end = start;
    if (hasSelectedText()) {
        start = selectionStart();
        end = start + int(selectedText().size());
    }
    const int fromEndStart = length - start;
    const int fromEndEnd = length - end;
    setText(newText);
    const int newLength = int(newText.size());
    const int newStart = std::max(0, newLength - fromEndStart);
    const int newEnd = std::max(0, newLength - fromEndEnd);
    if (newEnd > newStart)
        setSelection(newStart, newEnd - newStart);
    else
        setCursorPosition(newStart);
}

void TKeyEditDt::renormalise(bool keepCaret)
{
    QString t = NumCheck(text());
    if (calcuStyle_)
        t = AddFormat(t);
    if (t == text())
        return;
    if (keepCaret)
        showKeepingCaret(t);
    else
        setText(t);
}

void TKeyEditDt::setBackground(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, color);
    setPalette(p);
}

void TKeyEditDt::keyPressEvent(QKeyEvent* e)
{
    const Qt::KeyboardModifiers shift = funcShiftState(e->modifiers());
    int key = e->key();
    if (OnKeyDown)
        OnKeyDown(this, key, shift);
    const int move = funcArrowMove(key, shift, KeyStyles);
    if (move != 0) {
        procFocusMove(this, move > 0);
        e->accept();
        return;
    }

    if (e->matches(QKeySequence::Paste)) {
        if (!isReadOnly())
            PutIn(QGuiApplication::clipboard()->text());
        e->accept();
        return;
    }
    const QChar typed = funcKeyChar(e);
    if (typed.isNull()) {
        // Keys that type nothing (Delete, Home, the arrows without a
        // style) are the edit's own.
        if (key == 0)
            e->accept();
        else
            QLineEdit::keyPressEvent(e);
        if (unread_ && TextReadsAsNumber()) {
            unread_ = false;
            renormalise(true);
        }
        return;
    }

    // A full-width digit or sign typed through a keyboard layout that gives
    // one is the digit or sign.
    const QString half = halfWidth(QString(typed));
    QChar c = half.size() == 1 ? half.at(0) : typed;
    if (OnKeyPress)
        OnKeyPress(this, c);
    bool consumed = c.isNull();
    if (c == QChar(13)) {
        if (KeyStyles.has(ksEnter))
            procFocusMove(this, true);
        c = QChar();
        consumed = true;
    } else if (c == u'-' && options_.has(dtMinusMode) && !unread_) {
        // The edit then types the "-" at the caret, and the normalising
        // below takes it away again unless it stands first.
        showKeepingCaret(SignChange(text(), c));
    }
    if (!consumed) {
        if (c == typed) {
            QLineEdit::keyPressEvent(e);
        } else {
            const auto retyped = funcRetypedKey(e, c);
            QLineEdit::keyPressEvent(retyped.get());
        }
    }
    e->accept();

    const bool digit = c >= u'0' && c <= u'9';
    // A character that is no part of a number of the field ("." of 12.5, "e"
    // of 1e5, a sign the field does not take) stays as typed, and the text
    // is read whole when the field is left; dropping it would keep the rest
    // as another amount. Typed over the whole value, it ends the first key.
    const bool numberKey = digit || c == u',' || (c == u'-' && options_.has(dtMinusMode));
    if (!c.isNull() && c != QChar(27) && c != QChar(8) && c.isPrint() && !numberKey) {
        unread_ = true;
        firstKey_ = false;
    }
    if (firstKey_ && (digit || (c == u'-' && options_.has(dtMinusMode)))) {
        setText(QString(c));
        setCursorPosition(1);
        firstKey_ = false;
    }
    if (c == QChar(27)) {
        showKeepingCaret(entryText_);
        firstKey_ = true;
        unread_ = false;
    }
    if (unread_ && TextReadsAsNumber())
        unread_ = false;
    if (!unread_)
        renormalise(true);
}

bool TKeyEditDt::TextReadsAsNumber() const
{
    QString t = halfWidth(DelFormat(text())).remove(u',').trimmed();
    if (options_.has(dtMinusMode) && t.startsWith(u'-'))
        t.remove(0, 1);
    return std::all_of(t.cbegin(), t.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

void TKeyEditDt::keyReleaseEvent(QKeyEvent* e)
{
    QLineEdit::keyReleaseEvent(e);
    keyUpHandler(this, e);
    if (funcShiftState(e->modifiers()) == Qt::NoModifier && e->key() == Qt::Key_Delete && text().isEmpty()) {
        setText(QStringLiteral("0"));
        selectAll();
    }
}

void TKeyEditDt::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    // A field that has the focus when its window opens is entered too: its
    // value then is the one Esc or a refused text brings back.
    if (!entered_)
        entryText_ = text();
    entered_ = true;
    if (!funcIsEnterExit(e))
        return;
    enterHandler(this);
    colorBefore_ = palette().color(QPalette::Base);
    entryText_ = text();
    setBackground(FocusColor);
    firstKey_ = true;
    unread_ = false;
    renormalise(false);
    selectAll();
}

void TKeyEditDt::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    if (!funcIsEnterExit(e))
        return;
    entered_ = false;
    // A tied field's rule has read the whole text before this.
    if (funcFieldRuleOf(this))
        unread_ = false;
    if (unread_) {
        // Told, and the field gets back the value it had when it was
        // entered; the window's handler sees only numbers.
        unread_ = false;
        funcMsgDlg(QStringLiteral("数値を入力して下さい。"), MsgKind::Information);
        setText(entryText_);
        setBackground(colorBefore_);
        QTimer::singleShot(0, this, [this] { setFocus(); });
        return;
    }
    // The handler sees the text as typed; the clean-up comes after it.
    exitHandler(this);
    if (text() == QLatin1String("-"))
        setText(QStringLiteral("0"));
    renormalise(false);
    setBackground(colorBefore_);
}

void TKeyEditDt::inputMethodEvent(QInputMethodEvent* e)
{
    // The input method's full-width digits are read as digits rather than
    // dropped.
    if (e->commitString().isEmpty() || isReadOnly()) {
        QLineEdit::inputMethodEvent(e);
        return;
    }
    const QString committed = e->commitString();
    QInputMethodEvent rest(e->preeditString(), e->attributes());
    QLineEdit::inputMethodEvent(&rest);
    e->accept();
    const FieldRule* rule = funcFieldRuleOf(this);
    if (!rule) {
        PutIn(committed);
        return;
    }
    if (!rule->numeric()) {
        insert(committed);
        return;
    }
    // A tied field takes a commit as the keys of its characters: direct
    // full-width input commits one digit at a time, and each part of the
    // number is no value of its own. The rule reads the whole text when the
    // field is left.
    const QString half = halfWidth(committed);
    for (qsizetype i = 0; i < half.size(); ++i) {
        const QChar c = half.at(i);
        if (c.unicode() < 0x20 || c.unicode() >= 0x7f) {
            // No key types it; it is no part of a number either.
            insert(half.mid(i));
            unread_ = true;
            firstKey_ = false;
            return;
        }
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        keyPressEvent(&key);
    }
}

void TKeyEditDt::mousePressEvent(QMouseEvent* e)
{
    // The middle button pastes the selection of the X display.
    if (e->button() == Qt::MiddleButton) {
        if (!isReadOnly() && QGuiApplication::clipboard()->supportsSelection())
            PutIn(QGuiApplication::clipboard()->text(QClipboard::Selection));
        e->accept();
        return;
    }
    QLineEdit::mousePressEvent(e);
}

void TKeyEditDt::contextMenuEvent(QContextMenuEvent* e)
{
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    // The menu's paste goes through the same check as Ctrl+V.
    for (QAction* action : menu->actions()) {
        if (action->objectName() != QLatin1String("edit-paste"))
            continue;
        action->disconnect();
        connect(action, &QAction::triggered, this, [this] { PutIn(QGuiApplication::clipboard()->text()); });
    }
    menu->exec(e->globalPos());
    e->accept();
}

void TKeyEditDt::changeEvent(QEvent* e)
{
    QLineEdit::changeEvent(e);
    if (e->type() == QEvent::EnabledChange)
        procKeepBlackText(this);
}

}  // namespace wd
