// "マイナンバー設定": the register of the employees' and dependants' My
// Numbers. Numbers show masked; the password (asked at most once per
// opening) shows them in full and unlocks their column for editing. Every
// number is saved, with its access-log row, when its cell is left, and all
// must pass their check digits before the window closes or prints.
#pragma once

#include "foundation/forms/gDftForm.h"
#include "foundation/forms/mMNPWCheck.h"
#include "foundation/selection/mSyainSearch.h"
#include "shell/core/MyNumberRegister.h"

#include <QList>

class QCheckBox;
class QLabel;

namespace wd {

class Grid;

class TfmMyNumber : public TfmDefaultForm {
    Q_OBJECT
public:
    explicit TfmMyNumber(QWidget* parent = nullptr);

    QPushButton* bbtnMNEdit;  // 個人番号を編集(&E)
    QCheckBox* kcboxHuseji;   // 個人番号を伏せ字にしない
    QLabel* lblSyainCnt;
    QPushButton* btnSearch;
    QPushButton* btnSearchCancel;
    Grid* pgList;

    void FormCreate() override;
    void FormClose(TCloseAction& Action) override;
    void btnF3Click() override;
    void btnESCClick() override;
    void btnF1Click() override;
    void FormResize() override;

    void pcPGridCreate();
    void pcDispToDataSet();
    void kcboxHusejiClick();
    void bbtnMNEditClick();
    void btnSearchClick();
    void btnSearchCancelClick();

    // The number column takes typing.
    bool NumbersEditable() const { return editable_; }
    bool Printing() const { return printing_; }
    const QList<TMyNumberRow>& Rows() const { return rows_; }

private:
    void cellGotFocus(int row, int col);
    // Takes the typed number of the row, shows it and saves it.
    void numberLeft(int row);
    // Ends an edit in progress, as leaving its cell does.
    void commitEdit();
    // The check before closing and printing; false (after the message, with
    // the failing cell selected) when a number fails.
    bool numbersValid();
    // Whether the numbers may now show in full: the first full display of
    // an opening writes its log row.
    bool revealLogged();
    void showNumber(int row);
    void focusAfterSearch();
    bool fullShown() const;

    QList<TMyNumberRow> rows_;
    TMNPWFlag MNPWGiven;
    int MNEditRow = -1;
    TSyainSearchInfo MNSearchInfo;
    bool printing_ = false;
    bool editable_ = false;
    bool filling_ = false;
    bool revealed_ = false;
};

}  // namespace wd
