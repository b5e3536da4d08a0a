#include "foundation/controls/KeyEdit.h"

#include "foundation/controls/FieldEdit.h"

#include "foundation/core/uGfunc.h"
#include "platform/widgets/storedtext.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <QValidator>

#include <algorithm>
#include <memory>

namespace wd {

namespace {

// The text of a number field, full-width forms turned half-width in place
// (one character for one, so the caret stays). Whatever else is typed goes
// in as it is: the field reads its text whole when it is left, so that no
// character is dropped while the rest is kept.
class NumberValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        input = funcHalfWidthNumber(input);
        const bool control =
            std::any_of(input.cbegin(), input.cend(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
        return control ? Invalid : Acceptable;
    }
};

}  // namespace

Qt::Alignment funcQtAlignment(TAlignment alignment)
{
    switch (alignment) {
    case taRightJustify:
        return Qt::AlignRight | Qt::AlignVCenter;
    case taCenter:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

bool funcEditKeepsKey(const QKeyEvent* e)
{
    const int k = e->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Escape;
}

void procKeepBlackText(QWidget* w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
    p.setColor(QPalette::Disabled, QPalette::WindowText, Qt::black);
    w->setPalette(p);
}

TKeyEdit::TKeyEdit(QWidget* parent) : QLineEdit(parent)
{
    setFrame(true);
    procKeepBlackText(this);
}

void TKeyEdit::SetMaxBytes(int bytes, bool leadingBlank)
{
    // A field tied to its rule is read whole by it.
    if (funcFieldRuleOf(this))
        return;
    maxBytes_ = std::max(bytes, 0);
    if (const QValidator* old = validator()) {
        setValidator(nullptr);
        const_cast<QValidator*>(old)->deleteLater();
    }
    if (maxBytes_ == 0)
        return;
    numeric_ = false;
    setMaxLength(maxBytes_);
    setValidator(new StoredTextValidator(maxBytes_, leadingBlank, this));
}

void TKeyEdit::SetNumeric(bool decimals, bool signedNumber)
{
    if (funcFieldRuleOf(this))
        return;
    if (const QValidator* old = validator()) {
        setValidator(nullptr);
        const_cast<QValidator*>(old)->deleteLater();
    }
    numeric_ = true;
    decimals_ = decimals;
    signed_ = signedNumber;
    setValidator(new NumberValidator(this));
}

bool TKeyEdit::NumberRead() const
{
    // Half-width blanks around the number are what the lenient conversions
    // skip; nothing else is.
    if (funcFieldRuleOf(this))
        return true;
    QString t = text();
    while (t.startsWith(u' '))
        t.remove(0, 1);
    while (t.endsWith(u' '))
        t.chop(1);
    return !numeric_ || t.isEmpty() || funcIsNumberText(t, decimals_, signed_);
}

void TKeyEdit::SetAlignment(TAlignment value)
{
    alignment_ = value;
    setAlignment(funcQtAlignment(value));
}

void TKeyEdit::SetKeyEdit3D(TBorderStyle value)
{
    border_ = value;
    setFrame(value == bsSingle);
}

bool TKeyEdit::FitsWhole(const QString& put) const
{
    const qsizetype replaced = hasSelectedText() ? selectedText().size() : 0;
    return text().size() - replaced + put.size() <= maxLength();
}

void TKeyEdit::keyPressEvent(QKeyEvent* e)
{
    if (e->matches(QKeySequence::Paste) && !FitsWhole(QGuiApplication::clipboard()->text())) {
        e->accept();
        return;
    }
    std::unique_ptr<QKeyEvent> replacement;
    if (keyRules(this, e, Judge::AfterHandler, replacement)) {
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(replacement ? replacement.get() : e);
    if (funcEditKeepsKey(e))
        e->accept();
}

void TKeyEdit::keyReleaseEvent(QKeyEvent* e)
{
    QLineEdit::keyReleaseEvent(e);
    keyUpHandler(this, e);
}

void TKeyEdit::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    // A field that has the focus when its window opens is entered too: its
    // value then is the one a refused number brings back.
    if (!entered_)
        entryText_ = text();
    entered_ = true;
    if (!funcIsEnterExit(e))
        return;
    enterHandler(this);
    entryText_ = text();
    selectAll();
}

void TKeyEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    if (!funcIsEnterExit(e))
        return;
    entered_ = false;
    if (!NumberRead()) {
        // Told, and the value the field had is back: the window's own
        // check of the field sees only numbers.
        funcMsgDlg(QStringLiteral("数値を入力して下さい。"), MsgKind::Information);
        setText(entryText_);
        QTimer::singleShot(0, this, [this] { setFocus(); });
        return;
    }
    exitHandler(this);
}

void TKeyEdit::inputMethodEvent(QInputMethodEvent* e)
{
    if (e->commitString().isEmpty() || FitsWhole(e->commitString())) {
        QLineEdit::inputMethodEvent(e);
        return;
    }
    QInputMethodEvent rest(e->preeditString(), e->attributes());
    QLineEdit::inputMethodEvent(&rest);
    e->accept();
}

void TKeyEdit::contextMenuEvent(QContextMenuEvent* e)
{
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    // The menu's paste is held to the limit as Ctrl+V is.
    for (QAction* action : menu->actions()) {
        if (action->objectName() != QLatin1String("edit-paste"))
            continue;
        action->disconnect();
        connect(action, &QAction::triggered, this, [this] {
            if (FitsWhole(QGuiApplication::clipboard()->text()))
                paste();
        });
    }
    menu->exec(e->globalPos());
    e->accept();
}

void TKeyEdit::changeEvent(QEvent* e)
{
    QLineEdit::changeEvent(e);
    if (e->type() == QEvent::EnabledChange)
        procKeepBlackText(this);
}

}  // namespace wd
