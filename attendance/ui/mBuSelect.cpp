/*
 * Lets the user pick one department from a tree and hands back its search key, or −1 for no
 * department. FormCreate fills the tree from the database, procBumonKeySet then marks the caller's
 * key, and funcbumonKeyGet reads the choice once the dialog has closed. The flag changing_ links
 * the tree's selection signal with the mouse release, so that a click which moved nothing can be
 * told from one that chose a node.
 */
#include "attendance/ui/mBuSelect.h"

#include "attendance/dmSG.h"
#include "foundation/core/gDataModule1.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Query.h"

#include <QEvent>
#include <QTreeWidget>

namespace wd::attendance {

namespace {

constexpr int kKeyRole = Qt::UserRole + 1;

}  // namespace

TmdlBuSelect::TmdlBuSelect(QWidget* parent) : TmdlDefaultForm(parent)
{
    setObjectName(QStringLiteral("mdlBuSelect"));
    setWindowTitle(QStringLiteral("部門の選択"));
    resize(320, 420);
    treeBumon = new QTreeWidget(this);
    treeBumon->setObjectName(QStringLiteral("treeBumon"));
    treeBumon->setGeometry(8, 8, 304, 360);
    treeBumon->setHeaderHidden(true);
    treeBumon->setIndentation(19);
    treeBumon->viewport()->installEventFilter(this);
    // Only a move onto a real node counts. Clearing the current item also emits this signal, with
    // a null item, and must not raise the flag.
    connect(treeBumon, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* now, QTreeWidgetItem*) {
        if (now)
            changing_ = true;
    });
    SetModalResult(btnOk, mrOk);
    // OK is the usual answer: an Enter no control takes for itself gives it.
    btnOk->setDefault(true);
}

void TmdlBuSelect::FormCreate()
{
    TmdlDefaultForm::FormCreate();
    treeBumon->clear();
    QTreeWidgetItem* parents[3] = {};
    try {
        db::Query q(db::Database(QString::fromLatin1(kAliasKelton)),
                    QStringLiteral("SELECT * FROM \"mBumon.DB\" Bumon ORDER BY BumonCD1, BumonCD2, BumonCD3, BumonCD4"));
        for (q.open(); !q.eof(); q.next()) {
            const int level = q.field(QStringLiteral("BumonLevel")).asInteger();
            if (level < 0 || level > 3)
                continue;
            // The level picks the column pair: level 2 shows BumonCD3 and BumonNM3, joined by a
            // colon.
            const QString text = q.field(QStringLiteral("BumonCD%1").arg(level + 1)).asString() + QLatin1Char(':') +
                                 q.field(QStringLiteral("BumonNM%1").arg(level + 1)).asString();
            QTreeWidgetItem* parent = level == 0 ? nullptr : parents[level - 1];
            if (level == 1 && !parent)
                parent = nullptr;
            auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(treeBumon);
            item->setText(0, text);
            item->setData(0, kKeyRole, q.field(QStringLiteral("SearchKey")).asInteger());
            if (level < 3)
                parents[level] = item;
            // Deeper parents belong to the previous branch. After rows of level 0, 1, 2 and 0
            // again, parents[1] is null, so a level 2 row coming next lands at the top of the tree
            // instead of under the wrong department.
            for (int l = level + 1; l < 3; ++l)
                parents[l] = nullptr;
        }
    } catch (const db::DbError&) {
        // The tree keeps what was read; the dialog still opens.
    }
    treeBumon->expandAll();
    treeBumon->setCurrentItem(nullptr);
    treeBumon->clearSelection();
    changing_ = false;
}

void TmdlBuSelect::procBumonKeySet(int key)
{
    treeBumon->clearSelection();
    treeBumon->setCurrentItem(nullptr);
    if (key != -1) {
        for (QTreeWidgetItemIterator it(treeBumon); *it; ++it) {
            if ((*it)->data(0, kKeyRole).toInt() == key) {
                treeBumon->setCurrentItem(*it);
                (*it)->setSelected(true);
                break;
            }
        }
    }
    // Marking the node above raised the flag through the signal. It is lowered here so that a
    // first click on the preset node clears it.
    changing_ = false;
}

int TmdlBuSelect::funcbumonKeyGet() const
{
    const QList<QTreeWidgetItem*> selected = treeBumon->selectedItems();
    return selected.isEmpty() ? -1 : selected.first()->data(0, kKeyRole).toInt();
}

void TmdlBuSelect::treeMouseDown()
{
    if (!changing_) {
        treeBumon->clearSelection();
        treeBumon->setCurrentItem(nullptr);
    }
    changing_ = false;
}

bool TmdlBuSelect::eventFilter(QObject* watched, QEvent* e)
{
    // After the tree's own handling: whether the press moved the selection.
    // The application's events reach the filter while the dialog is still
    // being built, before the tree is there.
    if (treeBumon && watched == treeBumon->viewport() && e->type() == QEvent::MouseButtonRelease)
        treeMouseDown();
    return TmdlDefaultForm::eventFilter(watched, e);
}

bool funcBuSelectRun(int& key, QWidget* parent)
{
    TmdlBuSelect dialog(parent);
    // The tree must be filled before the key is looked up in it. On cancel the caller's key stays
    // as it was.
    dialog.FormCreate();
    dialog.procBumonKeySet(key);
    if (dialog.exec() != mrOk)
        return false;
    key = dialog.funcbumonKeyGet();
    return true;
}

}  // namespace wd::attendance
