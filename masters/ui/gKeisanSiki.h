// "計算式設定": the formulas of the calculated pay items. Each item has a
// condition and two expressions, built from the operand tree and the
// operator buttons (only digits and points may be typed). A formula is
// compiled and checked when its memo is left; the three are compiled again
// and saved when the formula panel is left.
#pragma once

#include "masters/Formulas.h"

#include "foundation/forms/gDftForm.h"
#include "platform/db/Database.h"

#include <vector>

class QButtonGroup;
class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace wd {
class Grid;
class TKeyComboBox;
}  // namespace wd

namespace wd::masters {

class TfmKeisanSiki : public TfmDefaultForm {
    Q_OBJECT
public:
    explicit TfmKeisanSiki(QWidget* parent = nullptr);

    TKeyComboBox* kcmbShikyuKubun;
    TKeyComboBox* kcmbItemGroup;
    Grid* dbgrdItemMei;
    QWidget* pnlClient;
    QWidget* pnlSiki;
    QPlainTextEdit* memoJyouken = nullptr;
    QPlainTextEdit* memoKeisanTrue = nullptr;
    QPlainTextEdit* memoKeisanFalse = nullptr;
    QPushButton* btnEnzansi[15];  // 1-14
    QButtonGroup* krgrpHasuuKubun;
    QCheckBox* kdcmbKoumoku;
    QTreeWidget* tviwPartsMei;

    void FormCreate() override;
    void FormClose(TCloseAction& Action) override;
    void btnF3Click() override;
    void btnESCClick() override;

    void kcmbChange(bool kindChanged);
    void funcCreateTreeView();
    // ActiveSiki: 0 none, 1 condition, 2 true, 3 false.
    int activeSiki() const { return activeSiki_; }
    void SikiEnter(int slot);
    // Validates the active formula when its memo is left for anything but
    // the tree, the operators or Esc; false after a refusal.
    bool SikiExit(QWidget* now);
    void EnzansiClick(int button);
    // A double click on a tree entry.
    void tviwPartsMeiDblClick(QTreeWidgetItem* entry);
    // Leaving the formula panel: all three checked, then saved.
    bool pnlClientExit(QWidget* now);
    bool closeAllowed() const { return closeFlag_; }
    QPlainTextEdit* memo(int slot) const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void build();
    void refreshList();
    void showItem();
    void setActive(int slot);
    bool validate(int slot);
    void onFocusChanged(QWidget* old, QWidget* now);
    int currentRow() const;

    db::Database company_;
    std::vector<FormulaItemRow> items_;
    int activeSiki_ = 0;
    bool closeFlag_ = true;
    bool printing_ = false;
    bool loading_ = false;
    bool busy_ = false;
    int shownKind_ = 0;
    int shownGroup_ = 0;
};

QWidget* procKeisanSikiShow(QWidget* parent = nullptr);

}  // namespace wd::masters
