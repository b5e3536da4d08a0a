/*
 * Lays out two tabs with a grid on each and handles row deletion for the second grid. The returned
 * struct only holds pointers; the widgets belong to their Qt parents. Deletion takes two calls:
 * chosenUserRows collects the ascending row numbers or reports that there are none, then
 * removeUserRows takes that list, which must still match the grid.
 */
#include "attendance/ui/SystemUserPages.h"

#include "foundation/core/uGfunc.h"
#include "platform/widgets/grid.h"

#include <QPushButton>
#include <QTabWidget>

namespace wd::attendance {

namespace {

QList<int> selectedRows(const Grid* g)
{
    QList<int> rows;
    for (int r = 0; r < g->Items(); ++r)
        if (g->RowSelected(r))
            rows << r;
    return rows;
}

}  // namespace

TSystemUserPages laySystemUserPages(QWidget* panel, int width)
{
    TSystemUserPages p;
    p.pages = new QTabWidget(panel);
    p.pages->setObjectName(QStringLiteral("PageControl1"));
    p.pages->setGeometry(0, 0, width, 420);
    auto* tab1 = new QWidget;
    tab1->setObjectName(QStringLiteral("TabSheet1"));
    auto* tab2 = new QWidget;
    tab2->setObjectName(QStringLiteral("TabSheet2"));
    p.pages->addTab(tab1, QStringLiteral("システム"));
    p.pages->addTab(tab2, QStringLiteral("ユーザ定義"));
    p.system = new Grid(tab1);
    p.system->setObjectName(QStringLiteral("pgridSystem"));
    p.system->setGeometry(4, 4, width - 24, 370);
    p.user = new Grid(tab2);
    p.user->setObjectName(QStringLiteral("pgridUser"));
    p.user->setGeometry(4, 4, width - 144, 370);
    p.rowAdd = new QPushButton(QStringLiteral("行追加(&I)"), tab2);
    p.rowAdd->setObjectName(QStringLiteral("bbtnRowAdd"));
    p.rowAdd->setGeometry(width - 132, 4, 110, 28);
    p.rowDel = new QPushButton(QStringLiteral("行削除(&U)"), tab2);
    p.rowDel->setObjectName(QStringLiteral("bbtnRowDel"));
    p.rowDel->setGeometry(width - 132, 40, 110, 28);
    p.rowDel->setEnabled(false);
    Grid* user = p.user;
    QPushButton* rowDel = p.rowDel;
    // The lambda copies the two pointers because p is a local; with rowDel as context object the
    // connection also ends when the button is destroyed.
    QObject::connect(user, &Grid::MouseUp, rowDel, [user, rowDel](Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
        rowDel->setEnabled(!selectedRows(user).isEmpty());
    });
    return p;
}

QList<int> chosenUserRows(const Grid* user, QPushButton* rowDel)
{
    const QList<int> rows = selectedRows(user);
    if (rows.isEmpty()) {
        funcMsgDlg(QStringLiteral("行が選択されていません。,行選択後、ボタンを押して下さい。"), MsgKind::Information);
        rowDel->setEnabled(false);
    }
    return rows;
}

void removeUserRows(Grid* user, const QList<int>& rows, QPushButton* rowDel)
{
    // Going from the highest number down keeps the remaining ones valid: with rows 2 and 5,
    // removing 2 first would turn row 5 into row 4.
    for (int i = int(rows.size()) - 1; i >= 0; --i)
        user->RemoveItem(rows[i]);
    user->ClearSelection();
    rowDel->setEnabled(false);
}

}  // namespace wd::attendance
