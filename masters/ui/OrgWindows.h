// The windows of the organisation masters, registered with the shell: the
// posts, the department tree, the banks and branches and the fixed
// unit-price tables; and what those windows share.
#pragma once

#include "masters/ui/MasterLists.h"

#include <QString>


class QLabel;
class QWidget;

namespace wd {
class TmdlDefaultPrintForm1;
}

namespace wd::masters {

// Registers the four windows under their form names, and the routines
// "procPostShow", "procBumonShow", "procKinyuuShow" and
// "procKoteiTankaShow" that open one with a mode: 0 a child work window
// (made and handed back to the shell), 1 a single window shown modally
// until it closes (the employee and company windows then read their lists
// again).
void registerOrgMasterWindows();

// Mode 1: the window plain and centred on the screen, shown modally; it
// frees itself when it closes.
void procShowSingle(QWidget* form);

// A caption at a place of a panel.
QLabel* funcOrgLabel(QWidget* parent, const QString& text, int x, int y, int width = 100);

// The creation date chosen in a print dialog with its "作成日を印刷する".
TListDate funcDialogDate(bool printDate);

}  // namespace wd::masters
