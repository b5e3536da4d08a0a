/*
 * Fills a two-level tree, extends the choice of an institution to its branches and returns the
 * chosen branch keys. Items of both levels keep a key in Qt::UserRole, so ChosenKeys tells them
 * apart by whether they have a parent.
 */
#include "masters/ui/mPrintBank.h"

#include "foundation/core/uGfunc.h"
#include "masters/Banks.h"
#include "masters/ui/OrgWindows.h"

#include <QTreeWidget>

namespace wd::masters {

TmdlPrintBank::TmdlPrintBank(QWidget* parent)
    : TmdlPrintTree(QStringLiteral("mdlPrintBank"), QStringLiteral("金融機関選択"), parent)
{
}

void TmdlPrintBank::fillTree()
{
    try {
        for (const TKinyuuNode& n : funcKinyuuTree(funcCompanyDb())) {
            // An institution without branches could never add a key to the result.
            if (n.branches.isEmpty())
                continue;
            auto* bank = new QTreeWidgetItem(tviwSelect, {n.bank.code + QLatin1Char(':') + n.bank.name});
            bank->setData(0, Qt::UserRole, n.bank.key);
            for (const TSitenRow& s : n.branches) {
                auto* branch = new QTreeWidgetItem(bank, {s.code + QLatin1Char(':') + s.name});
                branch->setData(0, Qt::UserRole, s.key);
            }
        }
    } catch (const db::DbError& e) {
        procDBEngineError(e, windowTitle(), QStringLiteral("FormCreate"));
    }
}

void TmdlPrintBank::treeClick()
{
    // Selecting the children would make the tree signal each change, so its signals are held back
    // during the loop. The loop only adds: deselecting an institution leaves its branches
    // selected.
    const QSignalBlocker block(tviwSelect);
    for (int i = 0; i < tviwSelect->topLevelItemCount(); ++i) {
        QTreeWidgetItem* bank = tviwSelect->topLevelItem(i);
        if (bank->isSelected())
            for (int c = 0; c < bank->childCount(); ++c)
                bank->child(c)->setSelected(true);
    }
}

QList<int> TmdlPrintBank::ChosenKeys() const
{
    QList<int> keys;
    for (QTreeWidgetItemIterator it(tviwSelect); *it; ++it)
        if ((*it)->parent() && (*it)->isSelected())
            keys << (*it)->data(0, Qt::UserRole).toInt();
    return keys;
}

}  // namespace wd::masters
