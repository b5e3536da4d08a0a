// The payment-record dialog "支払調書の印刷": the kind of record (print
// group), the records, the year of the titles, the cut lines and, for an
// office that uses My Numbers and an operator who administers them, the
// number ticks (the password asked once an opening); and the entry that
// prints, previews, writes or copies what was chosen.
#pragma once

#include "foundation/controls/KeyCheckBox.h"
#include "foundation/controls/KeyComboBox.h"
#include "foundation/controls/KeyEdit.h"
#include "foundation/controls/KeyListBox.h"
#include "foundation/controls/KeyRadioButton.h"
#include "foundation/forms/mMNPWCheck.h"
#include "foundation/printing/mDftPrForm.h"
#include "statutory/ui/ChoYearInput.h"

#include <QGroupBox>
#include <QList>

#include <array>

namespace wd::statutory {

class TmdlCHPrnSiharai : public TmdlDefaultPrintForm1 {
    Q_OBJECT
public:
    explicit TmdlCHPrnSiharai(QWidget* parent = nullptr);

    QGroupBox* cboxPrint;  // 印刷グループ
    std::array<TKeyRadioButton*, 6> krbtnPrint{};
    QGroupBox* cboxHasen;  // 破線
    TKeyRadioButton* krbtnHasen1;
    TKeyRadioButton* krbtnHasen2;
    QGroupBox* gboxSyoriNen;  // 処理年
    TKeyComboBox* kdlcbSyoriNen;
    TKeyEdit* kedtdSyoriNen;
    QGroupBox* gboxMNum;  // 個人番号印字
    TKeyCheckBox* kcboxPrint1;
    TKeyCheckBox* kcboxPrint2;
    TKeyCheckBox* kcboxPrint3;
    TKeyListBox* klstListA;

    void FormCreate() override;
    void btnOkClick() override;
    void cboxPrintClick();
    void kcboxPrintClick(TKeyCheckBox* box);

    int Group() const;
    // The year of the titles as a Western year; 0 when the text is none.
    int Year() const;
    // The keys of the selected lines, in list order.
    QList<int> SelectedKeys() const;

private:
    TMNPWFlag password_;
    TChoYearInput year_;
    QList<int> keys_;
};

void procPrnChosyo();

}  // namespace wd::statutory
