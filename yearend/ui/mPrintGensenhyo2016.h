// The print dialog of the withholding slips ("印刷設定"): the order, the
// paper, what a slip of an employee not adjusted shows, one employee on two
// sheets or two employees a sheet of one copy, the resident-tax collection
// remark and, for an office that uses My Numbers and an operator who
// administers them, the number ticks (the password asked once an opening);
// the department tree and the employees of the choice, all selected.
#pragma once

#include "foundation/forms/mMNPWCheck.h"
#include "foundation/printing/mPrintForm1.h"
#include "yearend/uGensenHyo2016.h"

#include <QGroupBox>
#include <QList>

namespace wd::yearend {

class TmdlPrintGensenhyo2016 : public TmdlPrintForm1 {
    Q_OBJECT
public:
    explicit TmdlPrintGensenhyo2016(QWidget* parent = nullptr);

    QGroupBox* gBoxPrintMyNum;  // 個人番号印字
    TKeyCheckBox* kcboxPrint1;  // 法人(個人)番号を印字する
    TKeyCheckBox* kcboxPrint2;  // 個人番号を印字する

    void FormCreate() override;
    void btnOkClick() override;
    void kcboxPrintClick(TKeyCheckBox* box);

    // What the run takes once the dialog closed with print or preview.
    TGensenChoice Choice() const;
    // The selected employees' keys, in list order.
    QList<int> SelectedKeys() const;
    bool MNPWChecked() const { return password_.Given(); }

private:
    TMNPWFlag password_;
    QList<int> chosen_;
};

// The print entry of the withholding slips: the era dates held for the
// whole run, the dialog, then funcGensenhyoRun.
void pcPrintGensenhyo2016();

}  // namespace wd::yearend
