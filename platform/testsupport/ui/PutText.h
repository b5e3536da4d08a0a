// What an operator puts into a field: a text typed key by key, pasted from
// the clipboard with Ctrl+V, committed whole by the input method, or left
// composing in it, uncommitted. Typed, what is not ASCII comes as the input
// method commits it: a run at once, or one character at a time as direct
// full-width input gives it. Keyed sends every character, full-width ones
// too, as the key press a keyboard layout that types it gives.
#pragma once

#include <QString>

class QWidget;

namespace wd::test {

enum class Put { Typed, TypedOneByOne, Pasted, Committed, Composing, Keyed };

const char* putName(Put how);

// Puts text into target, over what it has selected. Typed keys go to the
// widget that has the focus at each key, as the operator's do.
void putText(QWidget* target, const QString& text, Put how);

}  // namespace wd::test
