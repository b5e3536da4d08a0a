#include "foundation/controls/NumericKeys.h"

#include <QLineEdit>

namespace wd {

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

constexpr char16_t kBackspace = 8;
constexpr char16_t kDelete = 127;

enum class KeyOutcome { Refused, Accepted, AcceptedWithValue };

KeyOutcome numericKey(QChar key, const QLineEdit* edit, Currency& value, Currency min, Currency max)
{
    QString text = edit ? edit->text() : QString();
    const bool selected = edit && edit->hasSelectedText();
    const int start = selected ? edit->selectionStart() : (edit ? edit->cursorPosition() : 0);
    const int length = selected ? edit->selectionLength() : 0;

    if (key.unicode() == kBackspace) {
        if (length > 0)
            text.remove(start, length);
        else if (start > 0)
            text.remove(start - 1, 1);
        value = funcStrToCurrInt(text);
        return KeyOutcome::AcceptedWithValue;
    }
    if (key.unicode() == kDelete) {
        if (start < text.size())
            text.remove(start, length > 0 ? length : 1);
        value = funcStrToCurrInt(text);
        return KeyOutcome::AcceptedWithValue;
    }
    if (isDigit(key) || key == QLatin1Char('-') || key == QLatin1Char('.')) {
        const QString next = text.left(start) + key + text.mid(start + length);
        const Currency n = funcStrToCurrInt(next);
        if (n < min || n > max)
            return KeyOutcome::Refused;
        value = n;
        return KeyOutcome::AcceptedWithValue;
    }
    return KeyOutcome::Accepted;
}

}  // namespace

bool funcKeyNumInput(QChar key, const QLineEdit* edit, Currency& value, Currency min, Currency max)
{
    return numericKey(key, edit, value, min, max) != KeyOutcome::Refused;
}

bool funcKeyNumCheck(QChar key, const QLineEdit* edit, Currency min, Currency max)
{
    Currency ignored;
    return numericKey(key, edit, ignored, min, max) != KeyOutcome::Refused;
}

namespace {

// The text of the grid's current cell as the user sees it: the editor's
// while an edit runs.
QString currentCellText(const Grid* grid)
{
    return grid->isEditing() ? grid->EditText() : grid->CellText(grid->Row(), grid->Col());
}

void setCurrentCellText(Grid* grid, const QString& text)
{
    if (grid->isEditing())
        grid->setEditText(text);
    else
        grid->setCellText(grid->Row(), grid->Col(), text);
}

}  // namespace

void procGridKeyPress(Grid* grid, QChar& key, int kind, bool allowMinus)
{
    if (!grid || key == QLatin1Char('\r') || grid->Row() < 0 || grid->Col() < 0)
        return;
    // Ctrl+V, Ctrl+A and the like are no characters of the cell.
    if (key.unicode() < 0x20 && key != QLatin1Char('\b'))
        return;
    // A cell read by its field's rule takes every key: the rule reads the
    // whole text when the edit ends, so that "12.5" is refused rather than
    // kept as 125. The sign still toggles where the cell takes one.
    // On a cell not being edited the minus starts the value, as any first
    // key does: "-1" typed is -1.
    if (grid->CellIsRuled(grid->Row(), grid->Col()) &&
        !(key == QLatin1Char('-') && allowMinus && kind != 3 && grid->isEditing()))
        return;
    const bool digitOrBack = key == QLatin1Char('\b') || (key >= QLatin1Char('0') && key <= QLatin1Char('9'));
    if (kind == 3) {
        if (!digitOrBack)
            key = QChar();
        return;
    }
    if (kind != 1 && kind != 2)
        return;
    if (key == QLatin1Char('-')) {
        key = QChar();
        if (allowMinus) {
            QString text = currentCellText(grid);
            if (text.startsWith(QLatin1Char('-'))) {
                text.remove(0, 1);
            } else {
                const bool zero = kind == 1 ? funcStrToCurrInt(text) == Currency() : funcStrToFloat(text) == 0.0;
                text = zero ? QStringLiteral("-") : QLatin1Char('-') + text;
            }
            setCurrentCellText(grid, text);
        }
    } else if (!(digitOrBack || (kind == 2 && key == QLatin1Char('.')))) {
        key = QChar();
    }
    if (currentCellText(grid).isEmpty())
        setCurrentCellText(grid, kind == 1 ? QStringLiteral("0") : QStringLiteral("0.00"));
}

void procGridKeyDown(Grid* grid, int key)
{
    if (!grid || grid->Row() < 0 || grid->Col() < 0)
        return;
    if ((key == Qt::Key_Delete || key == Qt::Key_Backspace) && currentCellText(grid).isEmpty())
        setCurrentCellText(grid, QStringLiteral("0"));
}

}  // namespace wd
