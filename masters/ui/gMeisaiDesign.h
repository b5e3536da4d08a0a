// "明細書設計": the payslip layout groups of one pay kind. A group is picked
// from the list, named, and its four slot areas filled from the item tree:
// with an item chosen in the tree, a left click on a slot places it there
// and a right click empties the slot. Leaving the slot side of the window
// saves the group.
#pragma once

#include "masters/PayslipLayouts.h"

#include "foundation/forms/gDftForm.h"
#include "platform/db/Database.h"

#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QTreeWidget;

namespace wd {
class Grid;
class TKeyComboBox;
class TKeyEdit;
}  // namespace wd

namespace wd::masters {

class TfmMeisaidesign : public TfmDefaultForm {
    Q_OBJECT
public:
    explicit TfmMeisaidesign(QWidget* parent = nullptr);

    QPushButton* bbtn1;  // Add
    QPushButton* bbtn2;  // Delete
    TKeyComboBox* kcmbSikyu;
    Grid* dbgrdGroup;
    QCheckBox* kdcboxKomoku;
    QTreeWidget* tviwKomoku;
    QWidget* pnlClient;
    TKeyEdit* kdedtGroupNM;
    QScrollArea* ScrollBox1;
    Grid* areaGrid[4];  // attendance, payment, deduction, totals
    QLabel* stxtDammy;  // the item being placed

    void FormCreate() override;
    void FormClose(TCloseAction& Action) override;
    void btnF3Click() override;
    void btnESCClick() override;

    void kcmbSikyuChange();
    void bbtn1Click();
    void bbtn2Click();
    void mItemCopyClick();
    // A click on a slot: left places the chosen item, right empties it.
    void slotClick(int area, int slot, bool clear);
    // The save request; false when the group cannot be saved (no name).
    bool DbUpdate();
    // Chooses the tree's entry of an item (tests, and the tree's clicks).
    bool chooseItem(int key);

    const LayoutView& view() const { return edit_.view; }
    bool hasGroup() const { return hasGroup_; }

private:
    void build();
    void refreshGroups(int selectKey = 0);
    void procFormMake();
    void procTreeMake();
    void showSlots();
    void onFocusChanged(QWidget* old, QWidget* now);
    int currentGroupKey() const;

    db::Database company_;
    ItemLink link_;
    std::vector<LayoutListed> groups_;
    std::vector<OfferedItem> offered_;
    LayoutEdit edit_;
    bool hasGroup_ = false;
    bool salaryOpen_ = false;
    bool loading_ = false;
    bool busy_ = false;
    bool updateOK_ = true;
    bool printBusy_ = false;
    int chosen_ = -1;  // index into offered_, -1 for a heading
};

QWidget* procMeisaidesignShow(QWidget* parent = nullptr);

}  // namespace wd::masters
