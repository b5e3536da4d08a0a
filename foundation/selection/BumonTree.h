// The department tree of the employee selections: the rows of mBumon in
// code order, each under the department of the level above it that comes
// before it.
#pragma once

#include <QList>
#include <QString>

class QTreeWidget;

namespace wd::db {
class Database;
}

namespace wd {

struct TBumonNode {
    int Key = 0;    // SearchKey
    int Level = 0;  // 0 to 3
    QString Text;   // "code:name" of its own level
};

// The departments of a company in code order. Raises db::DbError.
QList<TBumonNode> funcBumonNodes(const db::Database& company);

// Adds the departments to the tree, each with its key as the user data of
// column 0.
void procBumonTreeFill(QTreeWidget* tree, const QList<TBumonNode>& nodes);

// A selected department brings its whole subtree: visiting top-down, each
// selected node selects its children before they are visited. The tree's
// signals are held meanwhile.
void procBumonSubtreeSelect(QTreeWidget* tree);

// The keys of the selected departments, top-down.
QList<int> funcBumonSelectedKeys(QTreeWidget* tree);

}  // namespace wd
