// The edits and grid cells of a window tied to the rules of their fields
// (foundation/core/FieldRules.h). A tied edit takes every key, paste and
// input-method text as it comes, never cut to a length or held back by a
// validator; when it is left its whole text is read by the rule: a value
// it takes is shown as the field keeps it, one it refuses is told with the
// rule's message, the edit gets back the value it had when it was entered
// and keeps the focus, and the window's exit handler does not run. A grid's
// ruled cells are read the same way when their edit ends.
#pragma once

#include "foundation/core/FieldRules.h"

#include <QString>

#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;
class QWidget;

namespace wd {

class Grid;

// Ties edit (a TKeyEdit, TKeyEditDt, TKeyMaskEdit, KanaEdit or plain
// QLineEdit) to rule. An era date counts in the era chosen in era, whose
// item data is the era's key (none: the era is typed, or dates are
// Western); an era's name or sign typed, pasted or committed with the
// date, before its digits, chooses that era there, and a date naming an
// era the list lacks is refused. Tying again replaces the rule.
void procFieldRule(QLineEdit* edit, const FieldRule& rule, QComboBox* era = nullptr);
// The rule tied to a widget, nullptr when none is.
const FieldRule* funcFieldRuleOf(const QWidget* edit);
QComboBox* funcFieldEraOf(const QWidget* edit);
// The text of a tied edit as its rule reads it (a bracketed amount without
// its "(", a code's mask without its separators); the edit's text when it
// has no rule.
QString funcFieldText(const QLineEdit* edit);

// Reads a tied edit's text by its rule, as leaving it does: Ok or Empty
// with the value shown as the field keeps it; Refused after its message,
// the edit back at the value it had when it was entered. An edit without
// a rule reads as its text.
FieldRead funcFieldRead(QLineEdit* edit, FieldValue& value);
// Puts a date pasted or committed whole into a tied masked edit (as its
// paste and input method do): read whole, the era named in it chosen;
// refused with its message, the edit as it was (false then).
bool funcFieldPutIn(QLineEdit* edit, const QString& text);
// Reads the tied edit that has the focus as leaving it would, before a
// command takes the window's values (a function key, a button that takes
// no focus): false when it was refused. Anything else passes.
bool funcFocusedFieldRead();

// The rules of a grid's cells by row and column (none for a cell that is
// not read by a rule: a list, a check box, a key).
using CellRules = std::function<std::optional<FieldRule>(int row, int col)>;
void procGridRules(Grid* grid, CellRules rules);
std::optional<FieldRule> funcCellRuleOf(const Grid* grid, int row, int col);
// Reads a cell by its rule without telling: Ok with the cell then holding
// the value as its field keeps it; Refused with message, the cell as it
// was; Empty. A cell without a rule reads Ok as it stands.
FieldRead funcCellRead(Grid* grid, int row, int col, QString& message);
// Reads every cell of a row that the operator may edit and that a rule
// reads, as a save must before it stores them (a text put into a cell
// past its editor included): false after the message of the first one
// refused, the cursor on its cell. A cell taken holds its value as its
// field keeps it.
bool funcGridRowFits(Grid* grid, int row);

// Reads text by rule and tells a refusal: false then. text becomes the
// value as its field keeps it.
bool funcFieldTaken(const FieldRule& rule, QString& text, int eraKey = 0);

}  // namespace wd
