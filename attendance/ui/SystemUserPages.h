// The two pages of the attendance masters that keep built-in rows and the
// company's own: a grid on each, and beside the company's grid the buttons
// that add and delete its rows, the delete button enabled while one of its
// rows is selected.
#pragma once

#include <QList>

class QPushButton;
class QTabWidget;
class QWidget;

namespace wd {
class Grid;
}

namespace wd::attendance {

struct TSystemUserPages {
    QTabWidget* pages;
    Grid* system;
    Grid* user;
    QPushButton* rowAdd;  // 行追加(&I)
    QPushButton* rowDel;  // 行削除(&U)
};

// The pages laid on panel at its top left, width wide.
TSystemUserPages laySystemUserPages(QWidget* panel, int width);

// The selected rows of the company's grid in order; none after saying so
// and disabling the delete button.
QList<int> chosenUserRows(const Grid* user, QPushButton* rowDel);

// rows (in order) taken out of the company's grid, its selection cleared
// and the delete button disabled.
void removeUserRows(Grid* user, const QList<int>& rows, QPushButton* rowDel);

}  // namespace wd::attendance
