// The print dialog of the transfer lists: the source accounts, the
// employees' transfer rows to print (all selected; the user may deselect
// some), the order and the creation date over the base print settings.
// The caller sets PrnSikyuKbn (0 salary, 1 bonus, 2 refund) and, for the
// refund list, PrnNenchoOnly first; after it closes with print, preview,
// text or copy it reads PrnSelectKeys (the chosen accounts, all when none
// is chosen), PrnSelectSyainKeys and PrnSelectRowIDs (the chosen rows,
// parallel), PrnSortKind, PrnOption1 (the employee range) and MakeDay.
#pragma once

#include "foundation/controls/EraDateInput.h"
#include "foundation/controls/KeyComboBox.h"
#include "foundation/controls/KeyListBox.h"
#include "foundation/controls/KikanPanel.h"
#include "foundation/printing/mDftPrForm.h"

#include <QGroupBox>
#include <QLabel>
#include <QList>

namespace wd {

extern QString PrnSelectSyainKeys;
extern QString PrnSelectRowIDs;

class TmdlPrintFuriMotoBank : public TmdlDefaultPrintForm1 {
    Q_OBJECT
public:
    explicit TmdlPrintFuriMotoBank(QWidget* parent = nullptr);

    QWidget* pnlLTop;
    QGroupBox* gboxSort;
    TKeyComboBox* kcboxSort;
    QGroupBox* gboxMakeDay;
    TKeyCheckBox* ChkbDate;
    QGroupBox* gboxKikan;  // 月選択
    TKikanPanel* pnlKikan;
    QWidget* pnlLists;
    QLabel* lblFuriMoto;
    TKeyListBox* klstFuriMoto;
    QLabel* lblSyain;
    TKeyComboBox* kcboxSyain;
    TKeyListBox* klstSyain;

    void FormCreate() override;
    void btnOkClick() override;
    void procSelectSyainExec();
    void ChkbDateClick() { makeDay_.ChkbDateClick(); }

    // The account keys of the selected lines (all when none is selected).
    QList<int> ChosenAccounts() const;

private:
    TMakeDayGroup makeDay_;
    QList<int> accountKeys_;
};

}  // namespace wd
