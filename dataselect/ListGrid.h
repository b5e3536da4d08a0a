// The grid of the company and server windows: twelve columns of which the
// data name, the processing period and the folder show; and what else the
// two windows do alike around it.
#pragma once

#include "dataselect/DataList.h"

#include <QColor>

#include <optional>
#include <vector>

class QEvent;
class QPushButton;
class QWidget;

namespace wd {
class Grid;
}

namespace wd::dataselect {

namespace ListColumn {
constexpr int Key = 0;
constexpr int Code = 1;
constexpr int Content = 2;
constexpr int Password = 3;
constexpr int Period = 4;
constexpr int Folder = 5;
constexpr int Count = 12;
}  // namespace ListColumn

// Columns, headings, widths, colours (0x00BBGGRR; 0 for none) and the
// settings of a read-only list.
void setUpListGrid(Grid& grid, int baseColour, int alternateColour);

// One grid row from a list row. The period cell is left as it is when
// there is no period to show for a row with a company.
void writeListRow(Grid& grid, int gridRow, const DataListRow& row);

class CompanyList;
class CompanyCommands;

// The colour of the source row of an armed copy.
inline const QColor kCopySourceColour {0xFF, 0xE0, 0x90};

// Marks the source row of the copy while it is armed, and no row else. The
// mark goes by folder, so that it stays with its row when the list is
// refilled in another order.
void markCopySource(Grid& grid, const std::vector<DataListRow>& rows, const CompanyCommands& commands);

// The list row under the grid's cursor, read afresh from the open list into
// rows (the window's copy of the list); an empty row when there is none.
DataListRow currentListRow(const Grid& grid, CompanyList& list, std::vector<DataListRow>& rows);

// Reads every row of the list, in its order, into rows and the grid, and
// stands on the row of folder (else on the first), shown from the list's
// top when it is in sight there, else at the top. A list that cannot be
// read is told under caption and shows empty. The grid row stood on; -1
// for an empty list.
int fillListGrid(Grid& grid, CompanyList& list, std::vector<DataListRow>& rows, const QString& folder,
                 const QString& caption);

// The property holding a control's text for the windows' message line.
inline constexpr char kHint[] = "hint";

// A button with its message-line text; Enter presses it.
QPushButton* makeHintButton(QWidget* parent, const QString& caption, const QString& hint, const QString& name);

// The message-line text of widget or of its nearest ancestor below window;
// nothing when none of them has one.
std::optional<QString> hintOf(const QWidget* widget, const QWidget* window);

// The key of a key release without modifiers (the keypad's aside) that is
// not an auto-repeat; 0 for every other event.
int plainKeyRelease(const QEvent* event);

}  // namespace wd::dataselect
