// Whether a control lies within another: the year-end declaration dialog
// asks it of its active control and its page control.
#pragma once

#include <QString>
#include <QWidget>

namespace wd {

// False for an empty name. A control without child controls answers
// whether its own name is name; otherwise its children are searched in
// order, depth first, and the control's own name is not compared.
bool funcControlNameExists(const QWidget* control, const QString& name);

}  // namespace wd
