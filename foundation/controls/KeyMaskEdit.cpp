#include "foundation/controls/KeyMaskEdit.h"

#include "foundation/controls/FieldEdit.h"
#include "foundation/controls/KeyEdit.h"

#include "foundation/core/uGfunc.h"
#include "platform/core/storedtext.h"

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

// The places of a mask as the edit holds it: for each, the literal it
// shows, or a null character for a place of a digit. False for a mask with
// a place of another kind.
bool digitPlaces(const QString& inputMask, QList<QChar>& places)
{
    places.clear();
    for (qsizetype i = 0; i < inputMask.size(); ++i) {
        const QChar c = inputMask.at(i);
        if (c == u';')
            break;
        if (c == u'\\') {
            if (++i < inputMask.size())
                places << inputMask.at(i);
            continue;
        }
        if (c == u'9' || c == u'0')
            places << QChar();
        else if (QStringView(u"AaNnXxDdHhBb#").contains(c))
            return false;
        else if (!QStringView(u"><!").contains(c))
            places << c;
    }
    return std::any_of(places.cbegin(), places.cend(), [](QChar p) { return p.isNull(); });
}

// The key a character stands for in a mask of digits; null when the mask
// has no place for it.
QChar maskKey(QChar c, const QList<QChar>& places, int at)
{
    if (c == QChar(0x3000))
        return u' ';
    const QChar half = funcHalfWidthNumber(QString(c)).at(0);
    if ((half >= u'0' && half <= u'9') || half == u' ')
        return half;
    // The separator the caret is at or comes to next, else the last one.
    QChar literal;
    for (qsizetype i = 0; i < places.size(); ++i) {
        if (places.at(i).isNull())
            continue;
        literal = places.at(i);
        if (i >= at)
            break;
    }
    // A date is read with "." or "-" between its parts as with "/"; a
    // code only with its own separator.
    if (half == literal || (literal == u'/' && (half == u'.' || half == u'-')))
        return literal;
    return {};
}

}  // namespace

MaskPut funcMaskPut(const QLineEdit* edit, const QString& text, QString& keys)
{
    keys.clear();
    QList<QChar> places;
    if (text.isEmpty() || !digitPlaces(edit->inputMask(), places))
        return MaskPut::AsIs;
    if (text.size() == 1 && (text.at(0).unicode() < 0x20 || text.at(0).unicode() == 0x7f))
        return MaskPut::AsIs;
    const int at = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    if (text.size() == 1) {
        const QChar key = maskKey(text.at(0), places, at);
        if (key.isNull())
            return MaskPut::Whole;
        keys = QString(key);
        return MaskPut::Keys;
    }
    for (const QChar c : text) {
        const QChar key = maskKey(c, places, at);
        if (!(key >= u'0' && key <= u'9')) {
            keys.clear();
            return MaskPut::Whole;
        }
        keys += key;
    }
    return MaskPut::Keys;
}

MaskPut funcMaskKeyPut(const QLineEdit* edit, const QKeyEvent* e, QString& keys)
{
    keys.clear();
    if (edit->isReadOnly() || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return MaskPut::AsIs;
    const MaskPut how = funcMaskPut(edit, e->text(), keys);
    if (how != MaskPut::Keys || keys != e->text())
        return how;
    keys.clear();
    return MaskPut::AsIs;
}

void procTypeKeys(QLineEdit* edit, const QString& keys)
{
    for (const QChar c : keys) {
        QKeyEvent press(QEvent::KeyPress, c.unicode() < 0x80 ? c.toUpper().unicode() : int(Qt::Key_unknown),
                        Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(edit, &press);
    }
}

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
    QString keys;
    const MaskPut how = isReadOnly() ? MaskPut::AsIs : funcMaskPut(this, e->commitString(), keys);
    if (how == MaskPut::AsIs) {
        QLineEdit::inputMethodEvent(e);
        return;
    }
    QInputMethodEvent rest(e->preeditString(), e->attributes());
    QLineEdit::inputMethodEvent(&rest);
    if (how == MaskPut::Keys)
        procTypeKeys(this, keys);
    else
        PutIn(e->commitString());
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
    // A full-width digit or another separator typed is the key the mask
    // takes; a character it has no place for is refused whole rather than
    // dropped after it has cleared the selection.
    QString keys;
    if (const MaskPut how = funcMaskKeyPut(this, e, keys); how != MaskPut::AsIs) {
        if (how == MaskPut::Whole)
            PutIn(e->text());
        else
            procTypeKeys(this, keys);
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
