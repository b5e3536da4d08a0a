// "計算単価設定": the calculation unit prices, listed on the left, the
// current one's settings and base items on the right. Entering the
// settings starts editing; leaving them checks the name and saves.
#pragma once

#include "masters/UnitPrices.h"

#include "foundation/forms/gDftForm.h"
#include "platform/db/Database.h"

#include <vector>

class QButtonGroup;
class QPushButton;

namespace wd {
class Grid;
class TKeyComboBox;
class TKeyEdit;
}  // namespace wd

namespace wd::masters {

class TfmKeisanTanka : public TfmDefaultForm {
    Q_OBJECT
public:
    explicit TfmKeisanTanka(QWidget* parent = nullptr);

    QPushButton* bbtnAppend;
    QPushButton* bbtnDelete;
    Grid* dbgrdKeisanTanka;
    QWidget* pnlClient;
    TKeyEdit* kdedtItemMei;
    QButtonGroup* krgrpItemTani;
    QButtonGroup* krgrpKeisanKubun;
    TKeyComboBox* kdlcbHasuuTani1;
    QButtonGroup* krgrpHasuuKubun1;
    TKeyEdit* kedtBairitu;
    TKeyComboBox* kdlcbHasuuTani2;
    QButtonGroup* krgrpHasuuKubun2;
    Grid* pgridKeisanTankaObj;

    void FormCreate() override;
    void FormClose(TCloseAction& Action) override;
    void btnF3Click() override;
    void btnESCClick() override;
    void bbtnAppendClick();
    void bbtnDeleteClick();

    void pnlClientEnter();
    // False when the row stays in editing (no name, or the save refused).
    bool pnlClientExit();

    bool editing() const { return editing_; }
    bool closeAllowed() const { return closeFlag_; }

private:
    void build();
    void refreshList(int selectKey = 0);
    void procRecordShow();
    void procPGridKeisanTankaObj();
    void procNewRecord();
    bool funcUpdateRecord();
    void readControls();
    void onFocusChanged(QWidget* old, QWidget* now);
    int currentKey() const;

    db::Database company_;
    std::vector<UnitPriceListed> list_;
    RowValues price_;
    std::vector<BaseItem> items_;
    QString shownName_;
    bool editing_ = false;
    bool loading_ = false;
    bool saving_ = false;
    bool closeFlag_ = true;
    bool printing_ = false;
};

QWidget* procKeisanTankaShow(QWidget* parent = nullptr);

}  // namespace wd::masters
