/*
 * Reads a company's departments, builds the tree from them and reads the chosen keys back. The
 * fill relies on the code order of the query, since a row's parent is found from the rows before
 * it. To include subdepartments, the subtree selection has to run before the keys are collected.
 */
#include "foundation/selection/BumonTree.h"

#include "platform/db/Query.h"

#include <QTreeWidget>

#include <algorithm>
#include <array>

namespace wd {

QList<TBumonNode> funcBumonNodes(const db::Database& company)
{
    db::Query q(company, QStringLiteral("SELECT SearchKey, BumonCD1, BumonCD2, BumonCD3, BumonCD4, BumonLevel,"
                                        " BumonNM1, BumonNM2, BumonNM3, BumonNM4 FROM \"mBumon.DB\""
                                        " ORDER BY BumonCD1, BumonCD2, BumonCD3, BumonCD4"));
    QList<TBumonNode> nodes;
    for (q.open(); !q.eof(); q.next()) {
        TBumonNode n;
        n.Key = q.field(QStringLiteral("SearchKey")).asInteger();
        // The clamp keeps the level usable as an index into the four slots of the fill and as a
        // column suffix: level 2 reads BumonCD3 and BumonNM3.
        n.Level = std::clamp(q.field(QStringLiteral("BumonLevel")).asInteger(), 0, 3);
        const QString own = QString::number(n.Level + 1);
        n.Text = q.field(QStringLiteral("BumonCD") + own).asString() + u':'
                 + q.field(QStringLiteral("BumonNM") + own).asString();
        nodes << n;
    }
    return nodes;
}

void procBumonTreeFill(QTreeWidget* tree, const QList<TBumonNode>& nodes)
{
    std::array<QTreeWidgetItem*, 4> last{};
    for (const TBumonNode& n : nodes) {
        QTreeWidgetItem* up = n.Level > 0 ? last[size_t(n.Level - 1)] : nullptr;
        auto* node = up ? new QTreeWidgetItem(up) : new QTreeWidgetItem(tree);
        node->setText(0, n.Text);
        node->setData(0, Qt::UserRole, n.Key);
        last[size_t(n.Level)] = node;
        // A new node ends the deeper branches. After levels 0, 1, 2, 1, a level 3 row finds slot 2
        // empty and goes to the top of the tree, not under the earlier level 2.
        for (int l = n.Level + 1; l < 4; ++l)
            last[size_t(l)] = nullptr;
    }
}

void procBumonSubtreeSelect(QTreeWidget* tree)
{
    const QSignalBlocker block(tree);
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->isSelected())
            for (int c = 0; c < (*it)->childCount(); ++c)
                (*it)->child(c)->setSelected(true);
}

QList<int> funcBumonSelectedKeys(QTreeWidget* tree)
{
    QList<int> keys;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->isSelected())
            keys << (*it)->data(0, Qt::UserRole).toInt();
    return keys;
}

}  // namespace wd
