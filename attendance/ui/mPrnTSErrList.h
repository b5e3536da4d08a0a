// The two lists of the missing-stamp check window, "打刻漏れチェックリスト"
// and "遅早退チェックリスト": their print dialog (month, order, creation
// date), the rows gathered into the work tables tHeader and tData, and an
// A4 landscape page of 20 rows of 8 mm under a ruled table.
#pragma once

#include "attendance/MissingStampList.h"
#include "foundation/controls/EraDateInput.h"
#include "foundation/controls/KeyComboBox.h"
#include "foundation/controls/KikanPanel.h"
#include "foundation/printing/mDftPrForm.h"

class QButtonGroup;

namespace wd::attendance {

class TmdlPrnTSErrList : public TmdlDefaultPrintForm1 {
    Q_OBJECT
public:
    explicit TmdlPrnTSErrList(QWidget* parent = nullptr);

    QGroupBox* gboxMonth;  // 月選択
    QButtonGroup* rgrpYear;  // 0 前年, 1 当年
    TKikanPanel* pnlKikan;
    QGroupBox* gboxSort;  // 並び順
    TKeyComboBox* kcboxSort;  // 社員順, 部門順, 帳票グループ順
    TMakeDayGroup MakeDayGroup;

    void FormCreate() override;
    void procInitForm(const QString& caption, int orderIndex);
    // Leaves MakeDay, PrnOption1 (the date printed), PrnOption2 (year),
    // PrnOption3 (month) and PrnSortKind (0, 5 or 7).
    void btnOkClick() override;
    void ChkbDateClick() { MakeDayGroup.ChkbDateClick(); }
    void rgrpYearClick();
    void pnlKikanMouseUp();
};

// Builds the page of a list over the work tables (tHeader's captions,
// tData's rows) into MyReport.
void procErrReportMake(TTSErrKind kind, TDataSet* rows, const QStringList& captions);

// One print after its dialog with the dialog's choice: the rows gathered,
// the page built, printed (mrOk) or previewed (mrYes); "印刷対象のデータがあり
// ませんでした。" when no day qualifies. Everything it made is freed and the
// work tables removed however it ends. Database errors are reported
// (an empty caption, "procPrnTSErrList"). False when nothing was printed.
bool procTSErrPrintRun(TTSErrKind kind, int modalResult);

// The prints of F3 of the window: the dialog, then the print.
void procPrnTSErrList(int orderIndex, QWidget* parent = nullptr);
void procPrnTiSouTaiList(int orderIndex, QWidget* parent = nullptr);

}  // namespace wd::attendance
