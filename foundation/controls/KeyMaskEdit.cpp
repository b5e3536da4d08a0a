#include "foundation/controls/KeyMaskEdit.h"

#include "foundation/controls/KeyEdit.h"

#include <QKeyEvent>
#include <QStringList>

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

void TKeyMaskEdit::keyPressEvent(QKeyEvent* e)
{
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
