#include "foundation/controls/KeyMaskEdit.h"

#include "foundation/controls/FieldEdit.h"
#include "foundation/controls/KeyEdit.h"

#include "foundation/core/uGfunc.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace wd {

QString funcQtInputMask(const QString& editMask)
{
    if (editMask.isEmpty())
        return {};
    // The pattern ends at the first ";" that is not escaped.
    QString pattern;
    QString rest;
    for (int i = 0; i < editMask.size(); ++i) {
        const QChar c = editMask.at(i);
        if (c == u'\\' && i + 1 < editMask.size()) {
            pattern += c;
            pattern += editMask.at(++i);
            continue;
        }
        if (c == u';') {
            rest = editMask.mid(i + 1);
            break;
        }
        pattern += c;
    }
    QChar blank = u'_';
    const int semi = rest.indexOf(u';');
    if (semi >= 0 && semi + 1 < rest.size())
        blank = rest.at(semi + 1);

    QString out;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        switch (c.unicode()) {
        case '\\':
            if (i + 1 < pattern.size()) {
                out += u'\\';
                out += pattern.at(++i);
            }
            break;
        case '0': out += u'9'; break;
        case '9': out += u'0'; break;
        case 'L': out += u'A'; break;
        case 'l': out += u'a'; break;
        case 'A': out += u'N'; break;
        case 'a': out += u'n'; break;
        case 'C': out += u'X'; break;
        case 'c': out += u'x'; break;
        case '#': out += u'#'; break;
        case '>': out += u'>'; break;
        case '<': out += u'<'; break;
        case '!': break;
        default:
            // Characters that mean something here but are literals there.
            if (QStringLiteral("NnXxDdHhBb").contains(c))
                out += u'\\';
            out += c;
            break;
        }
    }
    return out + u';' + blank;
}

TKeyMaskEdit::TKeyMaskEdit(QWidget* parent) : QLineEdit(parent) {}

void TKeyMaskEdit::SetEditMask(const QString& mask)
{
    editMask_ = mask;
    setInputMask(funcQtInputMask(mask));
}

namespace {

// The pattern of a form's mask split into its runs of digit places and the
// literals between them; empty when it has other places.
struct DigitMask {
    QList<int> widths;
    QStringList literals;  // literals[i] follows group i
};

DigitMask digitMask(const QString& editMask)
{
    DigitMask m;
    const QString pattern = editMask.section(u';', 0, 0);
    if (pattern.isEmpty() || (pattern.front() != u'0' && pattern.front() != u'9'))
        return {};
    QString literal;
    int width = 0;
    for (const QChar c : pattern) {
        if (c == u'0' || c == u'9') {
            if (width == 0 && !m.widths.isEmpty())
                m.literals << literal;
            if (width == 0)
                literal.clear();
            ++width;
            continue;
        }
        if (c.isLetterOrNumber() || c == u'#' || c == u'\\')
            return {};
        if (width > 0) {
            m.widths << width;
            width = 0;
        }
        literal += c;
    }
    if (width > 0)
        m.widths << width;
    m.literals << literal;
    return m;
}

}  // namespace

bool TKeyMaskEdit::PutIn(const QString& pasted)
{
    // A date tied to its rule is read whole, an era named in it with it.
    if (const FieldRule* rule = funcFieldRuleOf(this); rule && (rule->kind == FieldKind::EraDate || rule->kind == FieldKind::DigitCode))
        return funcFieldPutIn(this, pasted);
    const DigitMask m = digitMask(editMask_);
    if (m.widths.isEmpty()) {
        insert(pasted);
        return true;
    }
    const QString half = pasted.normalized(QString::NormalizationForm_KC).trimmed();
    QStringList groups = half.split(QRegularExpression(QStringLiteral("[^0-9]+")), Qt::SkipEmptyParts);
    int total = 0;
    for (int w : m.widths)
        total += w;
    if (groups.size() == 1 && groups.first().size() == total && m.widths.size() > 1) {
        QStringList split;
        int at = 0;
        for (int w : m.widths) {
            split << groups.first().mid(at, w);
            at += w;
        }
        groups = split;
    }
    const bool onlyDigitsAndSeparators = !half.contains(QRegularExpression(QStringLiteral("[A-Za-z]")));
    bool fits = onlyDigitsAndSeparators && groups.size() == m.widths.size();
    for (int i = 0; fits && i < groups.size(); ++i)
        fits = groups.at(i).size() <= m.widths.at(i);
    if (!fits) {
        funcMsgDlg(QStringLiteral("入力した値は有効ではありません。"), MsgKind::Information);
        return false;
    }
    QString text;
    for (int i = 0; i < groups.size(); ++i)
        text += groups.at(i).rightJustified(m.widths.at(i), u'0') + m.literals.value(i);
    setText(text);
    return true;
}

void TKeyMaskEdit::inputMethodEvent(QInputMethodEvent* e)
{
    if (e->commitString().isEmpty() || isReadOnly() || digitMask(editMask_).widths.isEmpty()) {
        QLineEdit::inputMethodEvent(e);
        return;
    }
    // Committed digits fill the mask from the caret as typed digits do; a
    // date committed whole ("令和01/04/30") is read whole, as pasted.
    const QString digits = e->commitString().normalized(QString::NormalizationForm_KC);
    const bool onlyDigits = std::all_of(digits.cbegin(), digits.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    const FieldRule* rule = funcFieldRuleOf(this);
    if (rule && (!onlyDigits || rule->kind == FieldKind::DigitCode)) {
        QInputMethodEvent rest(e->preeditString(), e->attributes());
        QLineEdit::inputMethodEvent(&rest);
        PutIn(e->commitString());
        e->accept();
        return;
    }
    QInputMethodEvent rest(e->preeditString(), e->attributes());
    QLineEdit::inputMethodEvent(&rest);
    for (const QChar c : digits) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QLineEdit::keyPressEvent(&press);
    }
    e->accept();
}

void TKeyMaskEdit::keyPressEvent(QKeyEvent* e)
{
    // Pasted dates and codes are read by their digit groups, not laid
    // into the mask character by character.
    if (e->matches(QKeySequence::Paste) && !isReadOnly()) {
        PutIn(QGuiApplication::clipboard()->text());
        e->accept();
        return;
    }
    std::unique_ptr<QKeyEvent> replacement;
    if (keyRules(this, e, Judge::AsArrived, replacement)) {
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(replacement ? replacement.get() : e);
}

void TKeyMaskEdit::keyReleaseEvent(QKeyEvent* e)
{
    QLineEdit::keyReleaseEvent(e);
    keyUpHandler(this, e);
}

void TKeyMaskEdit::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    if (funcIsEnterExit(e))
        enterHandler(this);
}

void TKeyMaskEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    if (funcIsEnterExit(e))
        exitHandler(this);
}

}  // namespace wd
