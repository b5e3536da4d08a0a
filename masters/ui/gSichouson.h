// "市町村設定": the municipalities that collect the resident tax. A list on
// the left, the edit panel on the right; leaving the panel, adding a row
// and closing check the row and save it. The code and the postal code look
// the municipality up in the town dictionary.
#pragma once

#include "foundation/forms/gDftForm.h"
#include "masters/Sichouson.h"

#include <vector>

class QPushButton;

namespace wd {
class Grid;
class KanaEdit;
class TKeyEdit;
class TKeyMaskEdit;
}  // namespace wd

namespace wd::masters {

class TfmSichouson : public TfmDefaultForm {
    Q_OBJECT
public:
    explicit TfmSichouson(QWidget* parent = nullptr);

    Grid* dbgSichou;
    QWidget* pnlEdit;
    TKeyEdit* kedtCode;
    TKeyEdit* kdedtMei;
    KanaEdit* kxKana;
    TKeyEdit* kdedtKouzaBangou;
    TKeyEdit* kdedtKanyusyaMei;
    TKeyMaskEdit* kdedtYuubinBangou;
    TKeyEdit* kdedtJuusyo1;
    TKeyEdit* kdedtJuusyo2;
    TKeyEdit* kdedtYakusyoMei;
    TKeyEdit* kdedtShiteiNo;
    QPushButton* btnRef;
    QPushButton* btnAdd;
    QPushButton* btnDel;

    void FormCreate() override;
    void FormClose(TCloseAction& Action) override;
    void btnF3Click() override;
    void btnESCClick() override;

    // The row being edited, as the panel shows it.
    TSichouRow Row() const;
    // Check and save the row in the panel; false when refused.
    bool DbUpdate();
    void btnAddClick();
    void btnDelClick();
    void btnRefClick();
    void kedtCodeEnter();
    void kdedtYuubinBangouEnter();
    void ShowRow(int index);

    bool Editing = false;

private:
    void reload(int key);
    void fill(const TSichouRow& r);
    void fillFromDictionary(bool setCode);
    void updateDelete(bool enable);
    void onFocusChanged(QWidget* old, QWidget* now);

    std::vector<TSichouRow> rows_;
    int current_ = -1;  // index in rows_, -1 for a new row
    bool emptyCodeRefused_ = false;
    bool busy_ = false;
};

QWidget* procSichousonShow(int mode, QWidget* parent = nullptr);

}  // namespace wd::masters
