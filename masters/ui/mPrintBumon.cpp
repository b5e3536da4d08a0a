/*
 * Ties the shared print tree to the department helpers, which do the filling, the extending of a
 * choice and the collecting of keys.
 */
#include "masters/ui/mPrintBumon.h"

#include "foundation/controls/KeyCheckBox.h"
#include "foundation/core/gDataModule1.h"
#include "foundation/core/uGfunc.h"
#include "foundation/selection/BumonTree.h"
#include "masters/ui/OrgWindows.h"
#include <QGroupBox>
#include <QTreeWidget>

namespace wd::masters {

TmdlPrintBumon::TmdlPrintBumon(QWidget* parent)
    : TmdlPrintTree(QStringLiteral("mdlPrintBumon"), QStringLiteral("部門選択"), parent)
{
}

void TmdlPrintBumon::fillTree()
{
    try {
        // The nodes are read before the fill begins, so when the read fails the tree stays
        // untouched and the error is reported.
        procBumonTreeFill(tviwSelect, funcBumonNodes(funcCompanyDb()));
    } catch (const db::DbError& e) {
        procDBEngineError(e, windowTitle(), QStringLiteral("FormCreate"));
    }
}

void TmdlPrintBumon::treeClick()
{
    procBumonSubtreeSelect(tviwSelect);
}

QList<int> TmdlPrintBumon::ChosenKeys() const
{
    return funcBumonSelectedKeys(tviwSelect);
}

}  // namespace wd::masters
