// The bonus payment notice: its print dialog "賞与支払届の印刷" (round,
// planned year-month, submission date, paper), the page of ten persons on
// the authority's machine-readable form (data only, digits in OCR-B) or as
// a plain copy with the whole form drawn, and the print entry.
#pragma once

#include "foundation/printing/gReport.h"
#include "foundation/printing/mDftPrForm.h"
#include "platform/report/datasource.h"
#include "socialins/uPrnSyoSiha.h"
#include "socialins/ui/SyoyoDialogParts.h"

#include <memory>

namespace wd::socialins {

class TmdlPrnSyoSiha : public TmdlDefaultPrintForm1 {
    Q_OBJECT
public:
    explicit TmdlPrnSyoSiha(QWidget* parent = nullptr);

    TSyoyoDialogParts parts;
    QGroupBox* gboxYousi;
    TKeyComboBox* cboxYousi;  // 専用紙, 白紙（控え）

    void FormCreate() override;
    void btnOkClick() override;
    void cboxSyoyoChange();

    TSyoSihaChoice Choice() const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
};

// The notice of the recipients: one page per ten, built into MyReport.
class TSyoSihaPrint {
public:
    TSyoSihaPrint(const TSyoSihaChoice& choice, const TEraTable& eras, std::vector<TSyoSihaPerson> people);
    TSyoSihaPrint(const TSyoSihaPrint&) = delete;
    TSyoSihaPrint& operator=(const TSyoSihaPrint&) = delete;

    // ocrFamily: the OCR face, empty for the stand-in and its allowance.
    void ReportMake(const QString& ocrFamily);
    int PageCount() const { return funcSyoSihaPageCount(int(people_.size())); }

private:
    void DetailBeforePrint();

    TSyoSihaChoice choice_;
    TEraTable eras_;
    std::vector<TSyoSihaPerson> people_;
    report::ListDataSource pages_;
    std::array<TQRLabel*, kSyoSihaLabels + 1> lblData_{};
};

// The print after the dialog: the chosen round's payslips recalculated and
// committed, the recipients, the page, printing or the preview. result 1
// prints, 6 previews. False after a failure, reported.
bool funcSyoSihaPrint(const TSyoSihaChoice& choice, int result);

void procPrnSyoSiha();

}  // namespace wd::socialins
