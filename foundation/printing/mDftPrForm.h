// The print-settings dialog of every report ("印刷設定"): printer, page
// range, copies, colour printing with a line and a shade colour, and the
// buttons that choose between printing (1), preview (6), a text file (3),
// the clipboard (4) and cancel (2). The dialog leaves its choice in the
// shared variables below; the report applies them to itself with
// procPrnSettingSet just before printing or previewing.
//
// Where no printer is installed the list holds the PDF printer, which
// writes the pages to a file, so that a report can always be printed.
#pragma once

#include "foundation/controls/KeyComboBox.h"
#include "foundation/controls/KeyEditDt.h"
#include "foundation/controls/KeyRadioButton.h"
#include "foundation/forms/mDftForm.h"
#include "foundation/printing/gReport.h"
#include "platform/core/datetime.h"

#include <QColor>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace wd {

class TmdlDefaultPrintForm1;

// The choice of the last confirmed print dialog.
extern TmdlDefaultPrintForm1* mdlDefaultPrintForm1;
extern int PrnIndex;
extern int PrnBin;
extern int PrnFirstPage;  // 0: not limited
extern int PrnLastPage;   // 0: not limited
extern int PrnCopies;
// Options of the last confirmed dialog; each dialog and its report agree
// on the slots they use.
extern int PrnOption1;
extern int PrnOption2;
extern int PrnOption3;
extern int PrnOption4;
extern int PrnOption5;
extern int PrnOption6;
extern int PrnOption7;
extern int PrnOption8;
extern int PrnOption9;
extern int PrnOption10;
extern int PrnOption11;
extern int PrnOption12;
extern int PrnOption13;
extern int PrnOption14;
extern int PrnOption15;
extern int PrnOption16;
extern int PrnOption17;
extern int PrnOption18;
extern int PrnOption19;
extern int PrnOption20;
extern int PrnOption21;
extern int PrnOption22;
extern int PrnOption23;
extern int PrnOption24;
extern int PrnOption25;
extern int PrnOption26;
extern int PrnOption27;
extern int PrnOption28;
extern int PrnOption29;
extern int PrnOption30;
extern int PrnOption31;
extern int PrnOption32;
extern TDateTime MakeDay;
extern QString PrnSelectKeys;
extern QString PrnSelectKeys2;
extern QString PrnSelectRows;
extern int PrnSelectKbn;
// The paper source of the open dialog: the workstation's (PrnSetValue)
// when the dialog is created, the property sheet's after it.
extern int PrnSourceBin;

// The colours of colour printing.
constexpr QRgb kDefaultLineColor = 0xFF68B4FF;   // 16757864: red 104, green 180, blue 255
constexpr QRgb kDefaultShadeColor = 0xFFDFEFFF;  // 16773087: red 223, green 239, blue 255

// Colours as the option table keeps them: red in the low byte, then green,
// then blue (16757864 is red 104, green 180, blue 255).
int funcColorToInt(const QColor& c);
QColor funcIntToColor(int value);

// Applies the print choice to MyReport: printer, page range, copies and
// paper source.
void procPrnSettingSet();

// The position test of continuous forms on a dot printer: one "*" on a
// 265.4 by 152.4 mm page, shifted down and right by the offsets (tenths of
// a millimetre). Built into MyReport.
TQuickRep* funcTestPrintBuild(int downOffsetTenths, int rightOffsetTenths);

class TmdlDefaultPrintForm1 : public TmdlDefaultForm {
    Q_OBJECT
public:
    explicit TmdlDefaultPrintForm1(QWidget* parent = nullptr);

    QWidget* pnlLeft;
    QGroupBox* gboxPrint;
    TKeyComboBox* kcmbPrint;
    QPushButton* btnPrint;
    QGroupBox* gboxPrintHani;
    TKeyRadioButton* krbtnAllPage;
    TKeyRadioButton* krbtnSelectPage;
    QWidget* pnlPage;
    QLabel* lblKigou;
    TKeyEditDt* kedtdPageEnd;
    TKeyEditDt* kedtdPageStart;
    QGroupBox* gboxPrintBusuu;
    TKeyEditDt* kedtdPrintBusuu;
    QWidget* pnlClient;
    QPushButton* btnTest;
    QPushButton* btnText;
    QPushButton* btnPreview;
    QPushButton* btnCopy;
    QGroupBox* gboxColorSet;
    TKeyRadioButton* krbtnBlack;
    TKeyRadioButton* krbtnColor;
    QPushButton* btnColorSet1;
    QLabel* pnlColorSet1;
    QPushButton* btnColorSet2;
    QLabel* pnlColorSet2;
    QToolButton* sbtnRestore;

    // Reads the colour choice from tTaihiKbn.DB of the open company.
    void FormCreate() override;
    void FormShow() override;
    // Writes the colour choice back, whatever closed the dialog. Runs from
    // done(), so a derived dialog's own FormClose does not replace it.
    void FormClose();
    void done(int r) override;
    virtual void btnOkClick();
    virtual void btnPrintClick();
    virtual void btnTestClick();
    void krbtnAllPageClick();
    void krbtnSelectPageClick();
    void sbtnRestoreClick();

    QColor LineColorChoice() const { return lineColor_; }
    QColor ShadeColorChoice() const { return shadeColor_; }
    void SetLineColorChoice(const QColor& c);
    void SetShadeColorChoice(const QColor& c);

protected:
    void buttonClicked(QPushButton* button) override;
    void showEvent(QShowEvent* e) override;

private:
    QColor lineColor_;
    QColor shadeColor_;
    bool created_ = false;  // FormCreate ran: there is a choice to keep
};

}  // namespace wd
