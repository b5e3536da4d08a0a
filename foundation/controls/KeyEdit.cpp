#include "foundation/controls/KeyEdit.h"

#include "platform/core/cp932.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QRegularExpression>
#include <QValidator>

#include <algorithm>
#include <memory>

namespace wd {

namespace {

// An edit's text refused whole, never cut: what the validator turns down
// does not go in at all.
class StoredTextValidator : public QValidator {
public:
    StoredTextValidator(int maxBytes, bool leadingBlank, QObject* parent)
        : QValidator(parent), maxBytes_(maxBytes), leadingBlank_(leadingBlank)
    {
    }
    State validate(QString& input, int&) const override
    {
        const bool control =
            std::any_of(input.cbegin(), input.cend(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
        if (control || !cp932::canCarry(input) || cp932::byteLength(input) > maxBytes_)
            return Invalid;
        if (!leadingBlank_ && (input.startsWith(u' ') || input.startsWith(QChar(0x3000))))
            return Invalid;
        return Acceptable;
    }

private:
    int maxBytes_;
    bool leadingBlank_;
};

// The text of a number field, full-width forms turned half-width in place
// (one character for one, so the caret stays).
class NumberValidator : public QValidator {
public:
    NumberValidator(bool decimals, bool signedNumber, QObject* parent)
        : QValidator(parent),
          pattern_(QStringLiteral("^%1[0-9]*%2$")
                       .arg(signedNumber ? QStringLiteral("[+-]?") : QString(),
                            decimals ? QStringLiteral("(\\.[0-9]*)?") : QString()))
    {
    }
    State validate(QString& input, int&) const override
    {
        for (QChar& c : input) {
            if (c.unicode() >= 0xff01 && c.unicode() <= 0xff5e)
                c = QChar(c.unicode() - 0xfee0);
            else if (c == QChar(0x2212))
                c = u'-';
        }
        return pattern_.match(input).hasMatch() ? Acceptable : Invalid;
    }

private:
    QRegularExpression pattern_;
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
    maxBytes_ = std::max(bytes, 0);
    if (const QValidator* old = validator()) {
        setValidator(nullptr);
        const_cast<QValidator*>(old)->deleteLater();
    }
    if (maxBytes_ == 0)
        return;
    setMaxLength(maxBytes_);
    setValidator(new StoredTextValidator(maxBytes_, leadingBlank, this));
}

void TKeyEdit::SetNumeric(bool decimals, bool signedNumber)
{
    if (const QValidator* old = validator()) {
        setValidator(nullptr);
        const_cast<QValidator*>(old)->deleteLater();
    }
    setValidator(new NumberValidator(decimals, signedNumber, this));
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
    if (!funcIsEnterExit(e))
        return;
    enterHandler(this);
    selectAll();
}

void TKeyEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    if (funcIsEnterExit(e))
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
