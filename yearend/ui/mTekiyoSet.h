// "摘要欄の作成": the remark lines of the checked employees built from the
// masters and written into their year-end inputs, all in one run.
#pragma once

#include "foundation/forms/mDftForm.h"
#include "yearend/TekiyoRule.h"

#include <QLabel>
#include <QList>

namespace wd {
class Grid;
}

namespace wd::yearend {

class TmdlTekiyoSet : public TmdlDefaultForm {
    Q_OBJECT
public:
    explicit TmdlTekiyoSet(int sort, QWidget* parent = nullptr);

    QLabel* lblHint;
    Grid* pgSyain;  // サーチキー, 選択, 社員コード, 社員名, 就業状況

    void FormCreate() override;
    // Inverts the check of every row (a click on the heading of 選択).
    void SelectAllClick();
    QList<int> CheckedKeys() const;

protected:
    void buttonClicked(QPushButton* button) override;

private:
    void btnOkClick();
    int sort_ = 0;
    QList<TTekiyoSetRow> rows_;
};

// Shows the dialog modally for the order index of the entry window; the
// modal result (1 OK).
int funcTekiyoSetShow(int sort, QWidget* parent = nullptr);

}  // namespace wd::yearend
