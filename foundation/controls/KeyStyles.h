// What the own input controls share: the set of keys that move the focus
// (KeyStyles), the handlers a window hangs on a control, and the one walk
// through the window's tab order that Enter and the arrow keys take.
//
// Keys reach handlers as Qt key codes (Qt::Key_Left, Qt::Key_F1, ...) for
// key-down and key-up, and as the character a key types for key-press:
// '\r' for Enter, QChar(27) for Esc, '\b' for Backspace. A handler clears a
// key by setting it to 0 (a null QChar), which keeps the control from
// acting on it.
#pragma once

#include <QChar>
#include <QObject>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>

class QAbstractButton;
class QFocusEvent;
class QKeyEvent;
class QRect;

namespace wd {

// A set of a small enumeration, one bit per value (bit 0 the first value).
template <class E>
class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> values)
    {
        for (E v : values)
            bits_ |= bit(v);
    }
    static constexpr TSet fromBits(std::uint8_t bits)
    {
        TSet s;
        s.bits_ = bits;
        return s;
    }
    constexpr std::uint8_t bits() const { return bits_; }
    constexpr bool has(E v) const { return (bits_ & bit(v)) != 0; }
    constexpr bool empty() const { return bits_ == 0; }
    constexpr TSet with(E v) const { return fromBits(bits_ | bit(v)); }
    constexpr TSet without(E v) const { return fromBits(bits_ & ~bit(v)); }
    constexpr bool operator==(const TSet&) const = default;

private:
    static constexpr std::uint8_t bit(E v) { return std::uint8_t(1u << unsigned(v)); }
    std::uint8_t bits_ = 0;
};

enum TKeyStyle : std::uint8_t { ksEnter, ksLeft, ksUp, ksRight, ksDown, ksEsc };
using TKeyStyles = TSet<TKeyStyle>;

// What every member starts with. ksEsc means something only to the
// data-aware members.
inline constexpr TKeyStyles kDefaultKeyStyles{ksEnter, ksUp};

using TNotifyEvent = std::function<void(QObject* sender)>;
using TKeyEvent = std::function<void(QObject* sender, int& key, Qt::KeyboardModifiers shift)>;
using TKeyPressEvent = std::function<void(QObject* sender, QChar& key)>;

// Shift, Ctrl and Alt of a key event; the keypad flag and the like are no
// part of "a key held".
Qt::KeyboardModifiers funcShiftState(Qt::KeyboardModifiers modifiers);

// The character a key types, as the key-press handlers see it: Enter '\r',
// Esc 27, Backspace 8, Tab 9, otherwise the event's first character; a
// null QChar for keys that type nothing (arrows, function keys, Delete).
QChar funcKeyChar(const QKeyEvent* e);

// +1 (next control), -1 (previous) or 0 for an arrow key under the styles.
// Only with no Shift, Ctrl or Alt held.
int funcArrowMove(int key, Qt::KeyboardModifiers shift, TKeyStyles styles);

// Gives the focus to the next (or previous) control of from's window in tab
// order, skipping hidden, disabled and unfocusable ones and those with the
// property "TabOnly" (reached by Tab alone); wraps at the end.
// A control that is a window of its own has no form to move in: nothing.
void procFocusMove(QWidget* from, bool forward);

// The part every member shares: its KeyStyles and the handlers a window
// hangs on it. Members run key events through keyRules() before their base
// control sees them.
class TKeyControl {
public:
    virtual ~TKeyControl() = default;

    TKeyStyles KeyStyles = kDefaultKeyStyles;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

protected:
    // Whether the key judged is the one a handler left (else as it came).
    enum class Judge { AsArrived, AfterHandler };

    TKeyControl() = default;

    // Runs the key-down step (arrows) and the key-press step (Enter) of
    // the family for one key event of self. True when the key was used up,
    // either moving the focus or cleared by a handler; otherwise the base
    // control gets the event, or *replacement when a handler changed the
    // character.
    bool keyRules(QWidget* self, QKeyEvent* e, Judge judge, std::unique_ptr<QKeyEvent>& replacement);

    // An arrow that would move may be kept by the control (a list walks
    // its items first).
    virtual bool mayLeave(int key) const { return true; }
    // Data-aware members clear Esc before the key-press handler unless
    // ksEsc is set.
    virtual bool clearsEsc() const { return false; }

    void keyUpHandler(QObject* self, QKeyEvent* e);
    void enterHandler(QObject* self)
    {
        if (OnEnter)
            OnEnter(self);
    }
    void exitHandler(QObject* self)
    {
        if (OnExit)
            OnExit(self);
    }
};

// Whether a focus event is one of entering or leaving a control. Focus
// that comes and goes with the activation of the window, or with a pop-up
// menu or list, is none: the control stays entered.
bool funcIsEnterExit(const QFocusEvent* e);

// The frame a member shows while it holds the focus, as an edit's frame
// lights up: lines of the palette's highlight colour round area. Members
// whose style marks the focus only after a Tab (buttons, boxes) paint it
// over themselves, so that focus moved by Enter and the arrows shows too.
// Nothing while w does not hold the focus.
void procPaintFocusFrame(QWidget* w, const QRect& area);
// The same round the indicator and the text of a radio button or check box.
void procPaintButtonFocusFrame(QAbstractButton* b, bool radio);

// The key event that types ch in place of e.
std::unique_ptr<QKeyEvent> funcRetypedKey(const QKeyEvent* e, QChar ch);

}  // namespace wd
