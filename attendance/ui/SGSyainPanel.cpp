/*
 * Builds the employee list panel and hands back pointers to its parts. It connects no signals and
 * loads no employees, so the calling window does both. The widgets belong to their Qt parents, so
 * the returned struct can be copied or dropped without deleting them.
 */
#include "attendance/ui/SGSyainPanel.h"

#include "attendance/ui/SGMonthBar.h"
#include "platform/widgets/grid.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace wd::attendance {

TSGSyainPanel funcSGSyainPanel(QWidget* parent, int x, int y, int height, const QString& hint)
{
    TSGSyainPanel p;
    p.pnlLeft = new QWidget(parent);
    p.pnlLeft->setObjectName(QStringLiteral("pnlLeft"));
    p.pnlLeft->setGeometry(x, y, 200, height);
    p.lblListCnt = new QLabel(p.pnlLeft);
    p.lblListCnt->setObjectName(QStringLiteral("lblListCnt"));
    p.lblListCnt->setGeometry(8, 0, 80, 20);
    auto* caption = new QLabel(QStringLiteral("社員"), p.pnlLeft);
    caption->setGeometry(100, 0, 90, 20);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    p.kcboxSort = new QComboBox(p.pnlLeft);
    p.kcboxSort->setObjectName(QStringLiteral("kcboxSort"));
    p.kcboxSort->setGeometry(8, 22, 150, 22);
    // The report windows fill their order box from the same function, so a stored index means the
    // same order in both.
    p.kcboxSort->addItems(funcSGSortItems());
    p.bbtnBuSelect = new QPushButton(QStringLiteral("部"), p.pnlLeft);
    p.bbtnBuSelect->setObjectName(QStringLiteral("bbtnBuSelect"));
    p.bbtnBuSelect->setGeometry(162, 22, 30, 22);
    p.dbgrdList = new Grid(p.pnlLeft);
    p.dbgrdList->setObjectName(QStringLiteral("dbgrdList"));
    // The 56 is the top offset of 48 plus a bottom margin of 8: a panel 500 high gets a list of
    // 444, ending at 492.
    p.dbgrdList->setGeometry(8, 48, 184, height - 56);
    p.dbgrdList->setCols(2);
    p.dbgrdList->setFixedTops(1);
    p.dbgrdList->setCellText(-1, 0, QStringLiteral("社員名"));
    p.dbgrdList->setCellText(-1, 1, QStringLiteral("コード"));
    p.dbgrdList->setColWidth(0, 110);
    p.dbgrdList->setColWidth(1, 60);
    p.dbgrdList->setReadOnly(true);
    p.dbgrdList->setViewMode(true);
    p.dbgrdList->setToolTip(hint);
    return p;
}

}  // namespace wd::attendance
