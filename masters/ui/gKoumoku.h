// "明細項目設定": the pay items of one pay kind and group at a time, the
// items in use listed on the left and the current item's details on the
// right. Entering the details starts editing the item; leaving them checks
// and saves it. Items are added, reordered by the right mouse button, made
// unused, brought back, deleted when nothing uses them, and printed.
#pragma once

#include "masters/PayItemMaster.h"

#include "foundation/forms/gDftForm.h"
#include "platform/db/Database.h"

#include <QPointer>

#include <vector>

class QGroupBox;
class QLabel;
class QPushButton;

namespace wd {
class Grid;
class TKeyCheckBox;
class TKeyComboBox;
class TKeyEdit;
class TKeyRadioButton;
}  // namespace wd

namespace wd::masters {

class TfmKoumoku : public TfmDefaultForm {
    Q_OBJECT
public:
    explicit TfmKoumoku(QWidget* parent = nullptr);

    TKeyComboBox* kcmbShikyuKubun;
    TKeyComboBox* kcmbItemGroup;
    QPushButton* bbtnAppend;
    QPushButton* bbtnDelete;
    QPushButton* BitBtn1;
    Grid* dbgrdItemMei = nullptr;
    QWidget* pnlClient;
    TKeyEdit* kdedtItemMei;
    TKeyEdit* kdedtItemRyaku;
    QLabel* lblSystem;
    TKeyCheckBox* kdcboxTaikei[4];
    QGroupBox* gboxKintai;
    QGroupBox* gboxSikyu;
    QGroupBox* gboxKoujo;
    QGroupBox* gboxGokei;
    // Attendance.
    TKeyComboBox* kdlcbItemAttrKintai;
    QLabel* lblItemAttrKintai;
    TKeyComboBox* kdlcbItemTani;
    QLabel* lblItemTani;
    TKeyComboBox* kdlcbPrnKubunKintai;
    TKeyComboBox* kdlcbKisoKubun;
    QLabel* lblKisoKubun;
    TKeyCheckBox* printFlgKintai;
    QGroupBox* gboxOvertime;
    TKeyRadioButton* krbtnOvertime[3];
    // Payment and deduction, one set each (index 0 payment, 1 deduction).
    TKeyComboBox* kdlcbPrnKubun[2];
    TKeyComboBox* kdlcbItemAttr[2];
    QLabel* lblItemAttr[2];
    TKeyComboBox* kdlcbSyukeiKubun[2];
    QLabel* lblSyukeiKubun[2];
    TKeyComboBox* kdlcbItemKind[2];
    TKeyComboBox* kdlcbKeisanKubun[2];
    QLabel* lblKeisanKubun[2];
    TKeyComboBox* kdlcbHasuuKubun[2];
    TKeyCheckBox* printFlg[2];
    TKeyCheckBox* kdcboxSokyuObj[2];
    TKeyEdit* kdedtSyoukyuLag[2];
    QLabel* lblSyoukyuLag[2];
    TKeyComboBox* kdlcbSyahoKubun;
    QLabel* lblSyahoKubun;
    TKeyCheckBox* printFlgGokei;

    // The checks of the payment and deduction boxes, by field.
    struct FlagBox {
        const char* field;
        const char* guard;
        TKeyCheckBox* box;
    };
    std::vector<FlagBox> flagBoxes[2];

    void FormCreate() override;
    void FormClose(TCloseAction& Action) override;
    void FormKeyUp(int& key, Qt::KeyboardModifiers shift) override;
    void btnF3Click() override;
    void btnESCClick() override;

    void kcmbChange();
    void bbtnAppendClick();
    void bbtnDeleteClick();
    void BitBtn1Click();
    // The attribute chosen in the box of the current group.
    void itemAttrClick(int attr);
    void printFlgClick(TKeyCheckBox* box);
    void procScreenSet();

    // Entering and leaving the details (the window's focus handling calls
    // them; tests may too). Leaving gives false when the item stays.
    void pnlClientEnter();
    bool pnlClientExit();
    // Moves the item at list row `from` in front of the item at row `to`.
    bool moveItem(int fromRow, int toRow);

    int payKind() const;
    // The name takes 12 bytes, 10 on attendance items.
    int nameBytes() const;
    int group() const;
    bool editing() const { return editing_; }
    const RowValues& item() const { return item_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void build();
    void refreshList(int selectKey = 0);
    void showCurrent();
    void showItem();
    void readControls();
    void startEdit(bool append);
    void endEdit();
    void focusError(int error);
    void onFocusChanged(QWidget* old, QWidget* now);
    bool insideDetails(QWidget* w) const;
    int currentKey() const;
    void setCombo(TKeyComboBox* box, const QList<int>& codes, const QStringList& captions, int value);
    void fillAttributeBox(int index);

    db::Database company_;
    ItemLink link_;
    int companyKey_ = 0;
    std::vector<ListedItem> list_;
    std::vector<ItemKindChoice> kinds_;
    RowValues item_;
    bool editing_ = false;
    bool loading_ = false;
    bool saving_ = false;
    bool recordValid_ = true;
    bool printing_ = false;
    int fieldError_ = 0;
    QString shownName_;
    int shownAttr_ = 0;
    ItemAttrsAtEdit old_;
    int unusedFoundKey_ = 0;
    // Moving by the right mouse button.
    bool moving_ = false;
    int moveFrom_ = -1;
    QLabel* stxtMoveMsg = nullptr;
};

// Creates the window (mode 0: a child of the main window; 1: a normal,
// centred window the caller shows modally).
QWidget* procKoumokuShow(int mode, QWidget* parent = nullptr);

}  // namespace wd::masters
