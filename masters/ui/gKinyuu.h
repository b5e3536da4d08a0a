// "金融機関設定": the company's institutions and their branches as a tree of
// two levels. The institution or the branch shown is edited in place and
// saved when the focus leaves its panel, before a new row and on closing;
// codes can be looked up in the installed bank dictionary.
#pragma once

#include "masters/Banks.h"
#include "masters/ui/OrgWindows.h"

#include <memory>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace wd {
class KanaEdit;
class TKeyCheckBox;
class TKeyEdit;
}  // namespace wd

namespace wd::masters {

class TfmKinyuu : public TfmOrgMaster {
    Q_OBJECT
public:
    explicit TfmKinyuu(QWidget* parent = nullptr);
    ~TfmKinyuu() override;

    QPushButton* bbtnKinyuu;  // 金融(&K)
    QPushButton* bbtnDel;     // 削除(&D)
    QPushButton* bbtnSiten;   // 支店(&S)
    QWidget* pnlTree;
    QTreeWidget* tviwKinyuu;
    TKeyCheckBox* kcboxExpand;
    QWidget* pnlEdit;
    QWidget* pnlKinyuu;
    TKeyEdit* kdedtKinyuuCode;
    TKeyEdit* kdedtKinyuuMei;
    TKeyEdit* kdedtKinyuuRyaku;
    KanaEdit* kxKinyuuKana;
    TKeyEdit* kdedtItakuCode;
    QPushButton* bbtnKinyuuRef;
    QWidget* pnlSiten;
    QLabel* lblSitenHead;
    TKeyEdit* kdedtSitenCode;
    TKeyEdit* kdedtSitenMei;
    TKeyEdit* kdedtSitenRyaku;
    KanaEdit* kxSitenKana;
    QPushButton* bbtnSitenRef;

    bool ClosePermission = true;

    void FormCreate() override;
    void FormClose(TCloseAction& Action) override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void btnF3Click() override;
    void btnESCClick() override;

    void bbtnKinyuuClick();
    void bbtnSitenClick();
    void bbtnDelClick();
    void bbtnKinyuuRefClick();
    void bbtnSitenRefClick();
    void kdedtKinyuuCodeEnter();
    void kdedtSitenCodeEnter();
    void kdedtKinyuuMeiExit();
    void kdedtSitenMeiExit();
    bool DbUpdate();
    void showNode(QTreeWidgetItem* node);

    bool editingBranch() const { return branch_; }
    const TKinyuuRow& editedBank() const { return bank_; }
    const TSitenRow& editedBranch() const { return siten_; }

protected:
    void enterPanel() override;
    void leavePanel(QWidget* now) override;

private:
    void reload(int kind, int key);
    void toControls();
    void nodeText();
    void setButtons();
    QTreeWidgetItem* findNode(int kind, int key) const;
    QTreeWidgetItem* bankNodeOf(QTreeWidgetItem* node) const;
    bool dictionary() const;

    TKinyuuRow bank_;
    TSitenRow siten_;
    QString remembered_;  // the code of the row as last displayed
    QTreeWidgetItem* node_ = nullptr;
    bool branch_ = false;
    bool inserting_ = false;
    bool dirty_ = false;
    std::unique_ptr<TKinyudicClass> kinyudic_;
    std::unique_ptr<TSitendicClass> sitendic_;
};

QWidget* procKinyuuShow(int mode, QWidget* parent = nullptr);

}  // namespace wd::masters
