// The employee list panel of the attendance screens: the head count, the
// order box with its eight orders, the department button "部" and the list
// of names and codes.
#pragma once

#include <QString>

class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

namespace wd {
class Grid;
}

namespace wd::attendance {

struct TSGSyainPanel {
    QWidget* pnlLeft = nullptr;
    QLabel* lblListCnt = nullptr;
    QComboBox* kcboxSort = nullptr;
    QPushButton* bbtnBuSelect = nullptr;
    Grid* dbgrdList = nullptr;
};
// The panel at (x, y) of parent, 200 wide and height high.
TSGSyainPanel funcSGSyainPanel(QWidget* parent, int x, int y, int height, const QString& hint);

}  // namespace wd::attendance
