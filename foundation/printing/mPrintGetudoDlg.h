// The monthly-ledger print dialog: the employee-selection print dialog with
// a month, item groups, months or rounds, 2000-yen notes, memo lines and a
// title, in groups the report shows as it needs. The report reads them from
// the dialog after it closes.
#pragma once

#include "foundation/controls/KeyCheckBox.h"
#include "foundation/controls/KeyComboBox.h"
#include "foundation/controls/KeyEdit.h"
#include "foundation/controls/KeyRadioButton.h"
#include "foundation/controls/KikanPanel.h"
#include "foundation/printing/mPrintForm1.h"

#include <QGroupBox>
#include <QPushButton>

namespace wd {

class TmdlGetudoDlg : public TmdlPrintForm1 {
    Q_OBJECT
public:
    explicit TmdlGetudoDlg(QWidget* parent = nullptr);

    QGroupBox* gboxGetudo;  // 月選択
    TKeyComboBox* kcmbGetudo;
    QGroupBox* gboxKoumoku;  // 印刷項目指定
    TKeyCheckBox* chkbSikyu;
    TKeyCheckBox* chkbKoujo;
    TKeyCheckBox* chkbGoukei;
    QGroupBox* gboxSelectKai;  // 回数
    TKikanPanel* pnlKikan2;
    QGroupBox* gboxSelectMonth;  // 月選択
    TKikanPanel* pnlKikan;
    QGroupBox* gboxUse;  // 使用区分
    TKeyCheckBox* kcbox2000Use;
    QGroupBox* gboxMeisaiMemo;  // メモ欄上段（全社員）
    TKeyEdit* kedtMeisaiMemo;
    QPushButton* bbtnMemsaiMemo;
    QGroupBox* gboxMemoGedan;  // メモ欄下段の扱い
    TKeyRadioButton* krbtnMemo;
    TKeyRadioButton* krbtnKingaku;
    TKeyRadioButton* krbtnKingakuH;
    QGroupBox* gboxTitle;  // タイトル名
    TKeyEdit* kedtTitle;

    // The item groups make no sense in report-group order.
    void kcboxSortChange() override;
    void bbtnMemsaiMemoClick();
};

}  // namespace wd
