// The transfer dialog "転送": the employees of the declaration dialog's list
// with a check each, only the one on screen checked at first; OK carries the
// checked employees' declared premiums into their year-end data.
#pragma once

#include "foundation/forms/mDftForm.h"
#include "yearend/uHokenFuyouKoujo.h"

#include <QTableWidget>

namespace wd::yearend {

class TmdlHokenTenso : public TmdlDefaultForm {
    Q_OBJECT
public:
    TmdlHokenTenso(THFKSyainClass& syain, THokenKoujoClass& hoken, int index, QWidget* parent = nullptr);

    QTableWidget* grdSyain;

    // The heading of "選択": all checked become unchecked, otherwise all
    // become checked.
    void SelectAllClick();
    bool Checked(int row) const;
    void SetChecked(int row, bool checked);
    // OK: asks, transfers the checked employees and tells how it went.
    void btnOkClick();

protected:
    void buttonClicked(QPushButton* button) override;

private:
    THFKSyainClass& syain_;
    THokenKoujoClass& hoken_;
};

// Shows the dialog over the employee holder with index the one on screen;
// true when it closed with OK.
bool funcHokenTensoShow(THFKSyainClass& syain, THokenKoujoClass& hoken, int index, QWidget* parent = nullptr);

}  // namespace wd::yearend
