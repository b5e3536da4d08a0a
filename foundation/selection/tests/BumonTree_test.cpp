// The department tree of the employee selections.
#include "foundation/core/tests/EmployeeFixture.h"
#include "foundation/selection/BumonTree.h"
#include "platform/db/DbError.h"

#include <QTreeWidget>

using namespace wd;
using namespace wd::test;

namespace {

// Checks how department rows turn into a tree whose marked nodes give a list of keys.
// funcBumonNodes reads the rows as a flat list with levels, procBumonTreeFill builds the widget's
// items from it, and procBumonSubtreeSelect then widens the marks before funcBumonSelectedKeys
// collects them. Keys come back in tree order, not in numeric order, so 2 stands after 12.
class BumonTree : public EmployeeFixture {
protected:
    // The text and key of each node, depth-first, indented by level.
    static QStringList shape(QTreeWidget& tree)
    {
        QStringList out;
        for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
            int depth = 0;
            for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent())
                ++depth;
            // 営業一課 has two parents, so its line starts with four spaces: "    01:営業一課=12".
            out << QString(depth * 2, u' ') + (*it)->text(0) + u'=' + (*it)->data(0, Qt::UserRole).toString();
        }
        return out;
    }
};

TEST_F(BumonTree, DepartmentsStandUnderTheLevelAboveInCodeOrder)
{
    addDepartments();
    const QList<TBumonNode> nodes = funcBumonNodes(company);
    ASSERT_EQ(nodes.size(), 5);
    EXPECT_EQ(nodes[3].Key, 12);
    EXPECT_EQ(nodes[3].Level, 2);
    EXPECT_EQ(nodes[3].Text, QStringLiteral("01:営業一課"));

    QTreeWidget tree;
    procBumonTreeFill(&tree, nodes);
    EXPECT_EQ(shape(tree), (QStringList{QStringLiteral("01:本社=1"), QStringLiteral("  01:総務部=10"),
                                        QStringLiteral("  02:営業部=11"), QStringLiteral("    01:営業一課=12"),
                                        QStringLiteral("02:工場=2")}));
}

TEST_F(BumonTree, ALevelOutOfRangeCountsAsTheNearestOne)
{
    // The level also picks the columns of the text: -1 becomes 0, which reads BumonCD1 and
    // BumonNM1.
    addRow(QStringLiteral("mBumon"), {{"SearchKey", 7}, {"BumonCD1", "01"}, {"BumonLevel", -1}, {"BumonNM1", "上"}});
    // 9 becomes 3, so the text comes from the fourth name. No fourth code is filled, hence ":下",
    // and the "02" of BumonCD1 does not appear.
    addRow(QStringLiteral("mBumon"), {{"SearchKey", 8}, {"BumonCD1", "02"}, {"BumonLevel", 9}, {"BumonNM4", "下"}});
    const QList<TBumonNode> nodes = funcBumonNodes(company);
    ASSERT_EQ(nodes.size(), 2);
    EXPECT_EQ(nodes[0].Level, 0);
    EXPECT_EQ(nodes[0].Text, QStringLiteral("01:上"));
    EXPECT_EQ(nodes[1].Level, 3);
    EXPECT_EQ(nodes[1].Text, QStringLiteral(":下"));
    // A node without its level above goes to the top.
    QTreeWidget tree;
    procBumonTreeFill(&tree, nodes);
    EXPECT_EQ(tree.topLevelItemCount(), 2);
}

TEST_F(BumonTree, ASelectedDepartmentBringsItsSubtree)
{
    addDepartments();
    QTreeWidget tree;
    tree.setSelectionMode(QAbstractItemView::MultiSelection);
    procBumonTreeFill(&tree, funcBumonNodes(company));
    int changes = 0;
    QObject::connect(&tree, &QTreeWidget::itemSelectionChanged, [&] { ++changes; });
    tree.topLevelItem(0)->child(1)->setSelected(true);  // 営業部
    tree.topLevelItem(1)->setSelected(true);            // 工場
    // The two setSelected calls emit the signal themselves, so counting starts again here.
    // Spreading the marks must stay silent, or a handler of this signal that calls it would be
    // entered again.
    changes = 0;
    procBumonSubtreeSelect(&tree);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(funcBumonSelectedKeys(&tree), (QList<int>{11, 12, 2}));

    tree.topLevelItem(0)->setSelected(true);
    procBumonSubtreeSelect(&tree);
    EXPECT_EQ(funcBumonSelectedKeys(&tree), (QList<int>{1, 10, 11, 12, 2}));
}

TEST_F(BumonTree, AMissingTableIsTheEnginesError)
{
    // With the table gone the error must reach the caller, not turn into an empty list.
    company.deleteTable(QStringLiteral("mBumon"));
    EXPECT_THROW(funcBumonNodes(company), db::DbError);
}

}  // namespace
