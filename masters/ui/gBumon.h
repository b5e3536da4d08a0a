// "部門設定": the department tree of the company. The tree on the left;
// on the right the code and name of the department shown and, in
// head-office/branch operation, its branch and head-office mail settings.
// Leaving the edit panel, adding and closing save the department after its
// key check; a failed check keeps the department and the window open.
#pragma once

#include "masters/Departments.h"
#include "masters/ui/OrgWindows.h"

#include <QList>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace wd {
class TKeyCheckBox;
class TKeyEdit;
class TKeyMaskEdit;
}  // namespace wd

namespace wd::masters {

class TfmBumon : public TfmOrgMaster {
    Q_OBJECT
public:
    explicit TfmBumon(QWidget* parent = nullptr);

    QPushButton* bbtnSame;   // 同階層(&A)
    QPushButton* bbtnChild;  // 子階層(&C)
    QPushButton* bbtnDel;    // 削除(&D)
    QWidget* pnlTree;
    QTreeWidget* tviwBumon;
    TKeyCheckBox* kcboxExpand;
    QWidget* pnlEdit;
    QLabel* lblParent;
    TKeyEdit* kedtBumonCD;
    TKeyEdit* kdedtBumonNM;
    QWidget* pnlBranch;
    TKeyEdit* kdedtBMailAddress1;
    TKeyEdit* kdedtBTel;
    TKeyMaskEdit* kmedtBPostCode;
    TKeyEdit* kdedtBAddress1;
    TKeyEdit* kdedtBAddress2;
    TKeyEdit* kdedtBTanto;
    QGroupBox* gboxHonsya;
    TKeyCheckBox* kdcboxBMailKbn2;
    QGroupBox* gboxMail2;
    TKeyCheckBox* kdcboxSyoninKbn;
    TKeyEdit* kdedtBMailAddress2;

    bool SaveFlag = true;

    void FormCreate() override;
    void FormClose(TCloseAction& Action) override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void btnF3Click() override;
    void RestoreData() override;

    void bbtnSameClick();
    void bbtnChildClick();
    void bbtnDelClick();
    bool DbUpdate();
    // Shows the department of a node.
    void showNode(QTreeWidgetItem* node);
    QTreeWidgetItem* editedNode() const { return node_; }
    const TBumonRow& editedRow() const { return edit_; }
    bool isInserting() const { return inserting_; }
    // Enter in the postal code.
    void kmedtBPostCodeEnter();

protected:
    void enterPanel() override;
    void leavePanel(QWidget* now) override;

private:
    void reload(int key);
    void add(bool child);
    void fromControls();
    void toControls();
    void nodeText();
    void setButtons();
    int parentKey(QTreeWidgetItem* node) const;
    QTreeWidgetItem* findNode(int key) const;

    QList<TBumonRow> rows_;
    TBumonRow edit_;
    QTreeWidgetItem* node_ = nullptr;
    bool inserting_ = false;
    bool dirty_ = false;
    bool honsiten_ = false;
};

QWidget* procBumonShow(int mode, QWidget* parent = nullptr);

}  // namespace wd::masters
