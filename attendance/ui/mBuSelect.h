// "部門の選択": the department tree with which an attendance screen narrows
// its employee list to one department and every department below it.
#pragma once

#include "foundation/forms/mDftForm.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace wd::attendance {

class TmdlBuSelect : public TmdlDefaultForm {
    Q_OBJECT
public:
    explicit TmdlBuSelect(QWidget* parent = nullptr);

    QTreeWidget* treeBumon = nullptr;

    // Fills the tree from mBumon (codes in order, four levels).
    void FormCreate() override;
    // Selects the first node of the key; nothing for −1 or a key not in the tree.
    void procBumonKeySet(int key);
    // The selected node's key, −1 when none is selected.
    int funcbumonKeyGet() const;
    // A mouse press that does not move the selection clears it (a click on
    // empty space or on the selected node means all departments).
    void treeMouseDown();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool changing_ = false;
};

// The dialog run for an attendance screen: preset with the key, true and
// the new key (−1 all) after OK.
bool funcBuSelectRun(int& key, QWidget* parent = nullptr);

}  // namespace wd::attendance
