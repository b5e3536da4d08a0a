// The print dialog of the work status list "勤務状況表" and of the monthly
// report "就業月報" (the caption chooses): the month of the previous or the
// current attendance year, the employees of that month narrowed by the
// department chosen on the attendance screens, their order, the creation
// date and, for the monthly report, the layout. The chosen month becomes
// the current attendance period.
//
// OK and "プレビュー" leave MakeDay, PrnOption1 (print the creation date),
// PrnOption2 and PrnOption3 (year and month), PrnSortKind (0, 5 or 7),
// PrnOption5 (layout) and PrnSelectKeys (the chosen employees in list
// order).
#pragma once

#include "attendance/PrintEmployees.h"
#include "foundation/controls/EraDateInput.h"
#include "foundation/controls/KeyComboBox.h"
#include "foundation/controls/KeyListBox.h"
#include "foundation/controls/KeyRadioGroup.h"
#include "foundation/controls/KikanPanel.h"
#include "foundation/printing/mDftPrForm.h"

#include <functional>
#include <memory>
#include <vector>

namespace wd::attendance {

class TSGTablesOpen;

class TmdlPrnTSList : public TmdlDefaultPrintForm1 {
    Q_OBJECT
public:
    explicit TmdlPrnTSList(QWidget* parent = nullptr);
    ~TmdlPrnTSList() override;

    QWidget* pnlLBottom;
    TKeyRadioGroup* rgrpYear;     // 前年, 当年
    QGroupBox* gboxSelectMonth;
    TKikanPanel* pnlKikan;
    QGroupBox* gboxSort;
    TKeyComboBox* kcboxSort;      // 社員順, 部門順, 帳票グループ順
    QGroupBox* gboxMakeDay;
    TKeyDBLookupComboBox* kdlcbMakeDay;
    TKeyMaskEdit* kmedtMakeDay;
    TKeyCheckBox* ChkbDate;
    TKeyRadioGroup* krgrpLayout;  // portrait, landscape
    QWidget* pnlLCTop;
    QLabel* lblSyain;
    TKeyListBox* klstListA;
    // The rows of the employee query, in list order.
    std::vector<TPrnEmployee> qryListA;

    void FormCreate() override;
    // Caption (which also chooses the variant) and order 0, 5 or 7: the
    // order box and the employee list of the current period, all chosen.
    virtual void procInitForm(const QString& caption, int sortCode);
    void btnOkClick() override;

    void kcboxSortChange();
    void pnlKikanClick();
    virtual void pnlKikanMouseUp();
    virtual void rgrpYearClick();
    void ChkbDateClick() { makeDay_.ChkbDateClick(); }

    // The order code of the order box: 0, 5 or 7.
    int SortCode() const;
    // The choice the print reads, from the globals OK left.
    static TAttPrintChoice funcLastChoice();

protected:
    // The list's failures are reported under this routine name.
    QString listRoutine_ = QStringLiteral("FormCreate");

private:
    TMakeDayGroup makeDay_;
    std::unique_ptr<TSGTablesOpen> tables_;
};

// The order code of a position of the order box and back.
int funcPrnSortCode(int index);
int funcPrnSortIndex(int sortCode);

// The dialog of a list of caption, opened with order sortCode; after OK or
// the preview, run with the choice, the result, whether the date prints
// and the date, the dialog still open behind it.
void procPrnTSListDialogRun(const QString& caption, int sortCode,
                            const std::function<void(const TAttPrintChoice&, int, bool, TDateTime)>& run);

}  // namespace wd::attendance
