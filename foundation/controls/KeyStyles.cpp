/*
 * Sorts a control's key events into focus moves, handler calls and keys left for the base control.
 * keyRules is the centre: it runs the key-down handler and the arrow rule, then the key-press
 * handler and the Enter rule, and both rules end in procFocusMove. That walk follows Qt's focus
 * chain, a ring through the whole window, and takes only controls inside the part focusScope
 * finds.
 */
#include "foundation/controls/KeyStyles.h"

#include <QAbstractButton>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace wd {

Qt::KeyboardModifiers funcShiftState(Qt::KeyboardModifiers modifiers)
{
    return modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
}

QChar funcKeyChar(const QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QChar(13);
    case Qt::Key_Escape:
        return QChar(27);
    case Qt::Key_Backspace:
        return QChar(8);
    case Qt::Key_Tab:
        return QChar(9);
    // Delete can carry the text 0x7F, so it is caught before the text is read.
    case Qt::Key_Delete:
        return QChar();
    default:
        break;
    }
    const QString text = e->text();
    return text.isEmpty() ? QChar() : text.at(0);
}

int funcArrowMove(int key, Qt::KeyboardModifiers shift, TKeyStyles styles)
{
    // The keypad flag is masked out first, so keypad arrows move as well, while Shift+Left gives
    // 0.
    if (funcShiftState(shift) != Qt::NoModifier)
        return 0;
    switch (key) {
    case Qt::Key_Left:
        return styles.has(ksLeft) ? -1 : 0;
    case Qt::Key_Up:
        return styles.has(ksUp) ? -1 : 0;
    case Qt::Key_Right:
        return styles.has(ksRight) ? 1 : 0;
    case Qt::Key_Down:
        return styles.has(ksDown) ? 1 : 0;
    default:
        return 0;
    }
}

// What Enter and the arrows move within: the window, or the work window
// in the main window's work area that holds the control (the focus chain
// runs on through the other work windows and the main window's own).
static QWidget* focusScope(QWidget* w)
{
    // The climb ends for any widget, since one without a parent is itself a window.
    while (!w->isWindow() && !qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        w = w->parentWidget();
    return w;
}

static bool canTakeFocus(QWidget* w, QWidget* scope)
{
    return (w == scope || scope->isAncestorOf(w)) && w->window() == scope->window() && !w->focusProxy() &&
           (w->focusPolicy() & Qt::TabFocus) && !w->property("TabOnly").toBool() && w->isEnabled() &&
           w->isVisibleTo(scope);
}

void procFocusMove(QWidget* from, bool forward)
{
    if (!from || from->isWindow())
        return;
    QWidget* window = focusScope(from);
    // A control may hand its focus to an inner part (a combo's edit, a tab
    // bar): the walk starts from the part that holds the focus.
    QWidget* start = from;
    while (start->focusProxy())
        start = start->focusProxy();
    QWidget* w = start;
    for (;;) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        // Back at the start after a full round: nothing else can take the focus, so it stays.
        if (!w || w == start)
            return;
        if (w != from && canTakeFocus(w, window)) {
            // The Tab reasons make a QLineEdit select its text, as a real Tab does.
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

bool funcIsEnterExit(const QFocusEvent* e)
{
    return e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
}

void procPaintFocusFrame(QWidget* w, const QRect& area)
{
    // Two nested lines need 4 pixels each way. drawRect with this pen covers one pixel more than
    // the width: for an area 10 wide the outer line gets 9 and covers columns 0 to 9, the inner
    // gets 7 and covers 1 to 8.
    const QRect r = area.intersected(w->rect());
    if (!w->hasFocus() || r.width() < 4 || r.height() < 4)
        return;
    QPainter p(w);
    QColor c = w->palette().color(QPalette::Highlight);
    p.setBrush(Qt::NoBrush);
    p.setPen(c);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    c.setAlpha(120);
    p.setPen(c);
    p.drawRect(r.adjusted(1, 1, -2, -2));
}

void procPaintButtonFocusFrame(QAbstractButton* b, bool radio)
{
    if (!b->hasFocus())
        return;
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    const QStyle* s = b->style();
    const QRect indicator =
        s->subElementRect(radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &opt, b);
    const QRect text = s->subElementRect(radio ? QStyle::SE_RadioButtonFocusRect : QStyle::SE_CheckBoxFocusRect, &opt, b);
    procPaintFocusFrame(b, (indicator | text).adjusted(-2, -2, 2, 2));
}

std::unique_ptr<QKeyEvent> funcRetypedKey(const QKeyEvent* e, QChar ch)
{
    int key = e->key();
    // Qt's codes for printable ASCII are those of the upper-case character: 'a' (0x61) becomes
    // 0x41, Qt::Key_A. Other characters travel in the event's text alone.
    if (ch == QChar(13))
        key = Qt::Key_Return;
    else if (ch == QChar(27))
        key = Qt::Key_Escape;
    else if (ch == QChar(8))
        key = Qt::Key_Backspace;
    else if (ch.unicode() >= 0x20 && ch.unicode() < 0x7F)
        key = QChar(ch).toUpper().unicode();
    else
        key = Qt::Key_unknown;
    return std::make_unique<QKeyEvent>(e->type(), key, e->modifiers(), QString(ch), e->isAutoRepeat(),
                                       ushort(e->count()));
}

bool TKeyControl::keyRules(QWidget* self, QKeyEvent* e, Judge judge, std::unique_ptr<QKeyEvent>& replacement)
{
    const int arrived = e->key();
    const Qt::KeyboardModifiers shift = funcShiftState(e->modifiers());

    // Key-down: the arrows.
    int key = arrived;
    if (OnKeyDown)
        OnKeyDown(self, key, shift);
    // If the handler sets Key_Left to 0, AfterHandler judges 0 and stays, while AsArrived still
    // judges Key_Left and may move.
    const int judgedKey = judge == Judge::AfterHandler ? key : arrived;
    const int move = funcArrowMove(judgedKey, shift, KeyStyles);
    if (move != 0 && mayLeave(judgedKey)) {
        procFocusMove(self, move > 0);
        return true;
    }

    // Key-press: the character the key types, Enter among them.
    const QChar typed = funcKeyChar(e);
    // Arrows that did not move and function keys end here; they are used up only if the handler
    // cleared them.
    if (typed.isNull())
        return key == 0;
    QChar ch = typed;
    // A cleared Esc skips OnKeyPress and is then reported as used up.
    if (clearsEsc() && ch == QChar(27) && !KeyStyles.has(ksEsc))
        ch = QChar();
    if (!ch.isNull() && OnKeyPress)
        OnKeyPress(self, ch);
    const QChar judgedChar = judge == Judge::AfterHandler ? ch : typed;
    // This comes before the null test below, so under AsArrived Enter moves on even when the
    // handler cleared it. Modifiers are not looked at: Shift+Enter goes forward too.
    if (judgedChar == QChar(13) && KeyStyles.has(ksEnter)) {
        procFocusMove(self, true);
        return true;
    }
    if (ch.isNull())
        return true;
    if (ch != typed)
        replacement = funcRetypedKey(e, ch);
    return false;
}

void TKeyControl::keyUpHandler(QObject* self, QKeyEvent* e)
{
    if (OnKeyUp) {
        // The handler gets a copy; a change to it goes nowhere.
        int key = e->key();
        OnKeyUp(self, key, funcShiftState(e->modifiers()));
    }
}

}  // namespace wd
