// The period and job-title print dialog of the trend table and the
// summary by job title: the employee-choosing print dialog with the start
// month and the month panel bounded by the finalised months, the item
// groups and total lines, the print kind or page layout, and the job-title
// list. The report reads the controls after the dialog closes; the chosen
// job titles come back in PrnPostKeys.
#pragma once

#include "analysis/mPrintKikanSelect.h"
#include "analysis/ui/FreeReport.h"
#include "analysis/ukoumokuSuiiList.h"
#include "foundation/core/TextLines.h"
#include "foundation/controls/KeyCheckBox.h"
#include "foundation/controls/KeyComboBox.h"
#include "foundation/controls/KeyListBox.h"
#include "foundation/controls/KeyRadioButton.h"
#include "foundation/controls/KeyRadioGroup.h"
#include "foundation/controls/KikanPanel.h"
#include "foundation/printing/mPrintForm1.h"
#include "foundation/printing/mText.h"

#include <QColor>
#include <QGroupBox>
#include <QLabel>

#include <functional>

namespace wd::analysis {

class TmdlPrintKikanSelectDlg : public TmdlPrintForm1 {
    Q_OBJECT
public:
    explicit TmdlPrintKikanSelectDlg(QWidget* parent = nullptr);

    QGroupBox* gboxMonSelect;  // 月選択
    QLabel* Label1;
    TKeyComboBox* kcboxSikyuKai;
    TKikanPanel* kpnlPrintKikan;
    QGroupBox* gboxKomoku;  // 印刷項目指定
    TKeyCheckBox* kcboxKintai;
    TKeyCheckBox* kcboxSikyu;
    TKeyCheckBox* kcboxKoujo;
    TKeyCheckBox* kcboxGoukei;
    TKeyCheckBox* kcboxSikyuKei;
    TKeyCheckBox* kcboxKoujoKei;
    TKeyCheckBox* kcboxSammary;
    QGroupBox* gboxPrintKbn;  // 印刷区分
    TKeyRadioButton* krbtnZentai;
    TKeyRadioButton* krbtnKojin;
    TKeyRadioGroup* krgrpOrientation;  // 印刷レイアウト
    QWidget* pnlLClient2;
    QWidget* pnlLTop4;
    QLabel* lblPost;
    TKeyListBox* klstPost;

    void FormCreate() override;
    void btnOkClick() override;
    void kcboxSikyuKaiChange();

    // The preparation both reports share: the thirteen start months,
    // April of the previous year chosen, the creation date and the text
    // and copy buttons shown.
    void DialogSet();
    // The summary's own: the layout in place of the print kind, the
    // job-title list in place of the report groups and employees.
    void PostLayout();

    // The choices as the reports read them.
    QList<int> Groups() const;
    TFreeTotals Totals() const;

private:
    QList<int> postKeys_;
};

// What a run of the two history reports hands its output: the dialog's
// result, the text target of "テキスト", the creation-date text and shade.
struct TFreeRun {
    const TmdlPrintKikanSelectDlg* dialog = nullptr;
    int result = 0;
    TTextTarget target;
    QString makeDay;
    QColor shade;
};
// The run both reports share: the dialog prepared (with the job-title
// layout for the summary), no item group ticked said, a cancelled or empty
// choice ended quietly, then output; a database error is reported with
// the caption and the trend table's routine name, under which both report.
// The report, its form and the dialog are freed however it ends.
void procFreeRun(const QString& caption, bool postLayout, const std::function<void(const TFreeRun&)>& output);
// The output both reports end with, once their data is gathered: without
// items the message that sends the user to the item settings; else the text
// (text with the separator asked) to the file of "テキスト" or to the
// clipboard tab-separated, each line ended by a carriage return, or the
// report of the heads and lines that lines fills, in the layout, previewed
// or printed.
void procFreeOutput(const TFreeRun& run, bool noData, const std::function<TTextLines(QChar)>& text,
                    const std::function<void(QList<TFreeHead>&, QList<TFreeLine>&)>& lines,
                    const std::function<TFreeLayout()>& layout);

}  // namespace wd::analysis
