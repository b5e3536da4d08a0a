// The bonus payment summary: its print dialog "賞与支払届総括表の印刷"
// (round, planned year-month, submission date, attorney code, serial
// number, planned months before and after a change of schedule), the form
// drawn whole on one A4 page, and the print entry.
#pragma once

#include "foundation/controls/KeyEdit.h"
#include "foundation/printing/gReport.h"
#include "foundation/printing/mDftPrForm.h"
#include "socialins/uPrnSyoSiha.h"
#include "socialins/uPrnSyoSoka.h"
#include "socialins/ui/SyoyoDialogParts.h"

#include <array>

namespace wd::socialins {

class TmdlPrnSyoSoka : public TmdlDefaultPrintForm1 {
    Q_OBJECT
public:
    explicit TmdlPrnSyoSoka(QWidget* parent = nullptr);

    TSyoyoDialogParts parts;
    TKeyEdit* txtRomusi;
    TKeyEdit* txtTuban;
    std::array<TKeyEdit*, 4> txtYoteiMaeMM{};
    std::array<TKeyEdit*, 4> txtYoteiAtoMM{};

    void FormCreate() override;
    void btnOkClick() override;
    void cboxSyoyoChange();
    // Leaving a month edit: 0 clears it, above 12 is refused.
    bool txtYoteiMaeMM1Exit(TKeyEdit* edit);

    TSyoSokaChoice Choice() const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
};

// The form of one round, built into MyReport: one page.
class TSyoSokaPrint {
public:
    TSyoSokaPrint(const TSyoSokaChoice& choice, const TSyoSokaFigures& figures, const TEraTable& eras);
    void ReportMake();

private:
    TSyoSokaTexts texts_;
    TSyoyoEraCaptions eras_;
    std::array<TQRLabel*, kSyoSokaLabels + 1> lblData_{};
};

bool funcSyoSokaPrint(const TSyoSokaChoice& choice, int result);
void procPrnSyoSoka();

}  // namespace wd::socialins
