// The salary and bonus payslips: the print entry of the print menu, the
// four layouts in millimetres and the band filling that puts one
// employee's payslip into a layout's labels.
//
// Layouts (band positions from the left margin and the top of the band):
//   1  blank A4, one payslip below an address part, marks on the page;
//   2  blank A4, two payslips 148.5 mm apart, with or without a dotted cut
//      line at 148 mm;
//   3  the pre-printed A4 form: the texts of layout 2 only, moved by the
//      workstation's print offsets;
//   4  the pre-printed continuous form, 265.4 by 152.4 mm, moved by the
//      dot printer's offsets.
#pragma once

#include "foundation/printing/ReportDataSet.h"
#include "foundation/printing/gReport.h"
#include "payreports/PayslipPrint.h"

#include <QColor>
#include <QString>

#include <array>

namespace wd::payreports {

// The labels of one layout that the band filling fills; the header labels
// of the one-up layout only exist there.
struct TMeisaiLabels {
    std::array<TQRLabel*, 20> lblKintaiMei{}, lblKintaiJikan{};
    std::array<TQRLabel*, 35> lblSikyuMei{}, lblSikyuKin{};
    std::array<TQRLabel*, 28> lblKoujoMei{}, lblKoujoKin{};
    std::array<TQRLabel*, 7> lblGokeiMei{}, lblGokeiKin{};
    TQRLabel* lblMemo = nullptr;
    TQRLabel* lblMemoKojin = nullptr;
    TQRLabel* lblAtena = nullptr;
    TQRLabel* lblSyainCD = nullptr;
    TQRLabel* lblSyainNM = nullptr;
    std::array<TQRLabel*, 4> lblBumonNM{};
};

// The print context of one print: its rows, its labels and the colours of
// the blank layouts.
class TMyEvent {
public:
    explicit TMyEvent(const TPrnState& state);
    TMyEvent(const TMyEvent&) = delete;
    TMyEvent& operator=(const TMyEvent&) = delete;

    TPayslipPrintData data;
    ReportDataSet rows{data.qryMeisaisyo};
    TMeisaiLabels labels;
    // Colour printing of a blank layout: shades in ShadeColour, captions
    // bold in the line colour; otherwise grey shades and black captions.
    bool ColorPrint = false;
    QColor ShadeColour{211, 211, 211};

    // Before-print events of the detail band: the one-up layout's, and the
    // other layouts'.
    void procMeisaiBandPrint1();
    void procMeisaiBandPrint();

private:
    void putTexts(const TPayslipTexts& t);
};

// The layouts, built into MyReport and bound to the print's rows.
void procMeisaiLayout1(TMyEvent& event, int kind);
void procMeisaiLayout2(TMyEvent& event, int kind, bool cutLine);
void procMeisaiLayout3(TMyEvent& event, int kind);
void procMeisaiLayout4(TMyEvent& event, int kind);
// The layout of a paper of the dialog's list (PayslipPaper).
void procMeisaiLayout(TMyEvent& event, int paper);

// What the print dialog leaves for the print.
struct TMeisaisyoChoice {
    int kind = 0;
    QString payment;   // the chosen entry of the payment list
    QString selectKeys;
    int sortKind = 0;
    QString memoJodan;
    int memoGedanKind = GedanMemo;
    int paper = PaperOneUp;
    bool colour = false;
    QColor lineColour, shadeColour;
    int result = 1;    // 1 print, 6 preview
};

// The print after the dialog: the rows of the chosen employees, the
// layout, and printing or the preview; "対象データがありません" when no chosen
// employee has a payslip of the payment. False after a database error,
// reported. The report is freed before the print context.
bool funcMeisaisyoPrint(const TMeisaisyoChoice& choice);

// The print menu's entry: kind 0 salary, 1 bonus; mode 0. False when a
// database error interrupted it, true otherwise (also when cancelled).
bool funcPRMeisaisyo(int kind, int mode);

}  // namespace wd::payreports
