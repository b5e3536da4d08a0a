// The key filters of numeric edits and numeric grid cells, over the
// conversions of uGfunc.
#pragma once

#include "foundation/core/uGfunc.h"
#include "platform/widgets/grid.h"

#include <QChar>

class QLineEdit;

namespace wd {

// Key filters of numeric edits. key is the typed character: '\b' for
// Backspace, QChar(127) for Delete. A digit, "-" or "." is accepted only
// when the text it would make (replacing the selection) reads as an amount
// within min..max, bounds included; a text that does not read counts as 0.
// Backspace, Delete and every other key are accepted.

// Also gives, in value, the amount the edit holds after the key; value is
// left as it was for a refused key and for keys other than the digits,
// "-", ".", Backspace and Delete.
bool funcKeyNumInput(QChar key, const QLineEdit* edit, Currency& value, Currency min, Currency max);
bool funcKeyNumCheck(QChar key, const QLineEdit* edit, Currency min, Currency max);

// Key filters of numeric grid cells, for the grid's KeyPress and KeyDown.
// Kind 1 integers, 2 decimals, 3 digits only. A refused key becomes 0; a
// cell read by its field's rule (Grid::CellIsRuled) refuses no key, and
// control characters (Ctrl+V) always pass. The
// minus key never reaches the cell: with allowMinus it toggles the sign of
// the current cell's text (the text being typed while an edit runs). Kinds
// 1 and 2 leave an empty cell "0" or "0.00".
void procGridKeyPress(Grid* grid, QChar& key, int kind, bool allowMinus);
// Delete or Backspace on an empty cell puts "0" into it.
void procGridKeyDown(Grid* grid, int key);

}  // namespace wd
