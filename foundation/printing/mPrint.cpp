/*
 * Adds a creation date and a two-way print selection to the common print settings. The date group
 * is built by makeDay_, whose widgets are also published as members so that a report can reach
 * them directly. At OK the inherited choices are stored first and then the date in the shared
 * MakeDay.
 */
#include "foundation/printing/mPrint.h"

namespace wd {

TmdlPrint::TmdlPrint(QWidget* parent) : TmdlDefaultPrintForm1(parent)
{
    setObjectName(QStringLiteral("mdlPrint"));
    makeDay_.Create(pnlLeft, 8, 8);
    gboxMakeDay = makeDay_.gboxMakeDay;
    kdlcbMakeDay = makeDay_.kdlcbMakeDay;
    kmedtMakeDay = makeDay_.kmedtMakeDay;
    ChkbDate = makeDay_.ChkbDate;

    gboxPrintSelect = new QGroupBox(QStringLiteral("印刷選択"), pnlLeft);
    gboxPrintSelect->setObjectName(QStringLiteral("gboxPrintSelect"));
    gboxPrintSelect->setGeometry(8, 64, 300, 96);
    krbtnPrint1 = new TKeyRadioButton(gboxPrintSelect);
    krbtnPrint1->setText(QStringLiteral("源泉徴収票等合計表"));
    krbtnPrint1->setGeometry(8, 18, 200, 22);
    krbtnPrint1->setChecked(true);
    krbtnPrint2 = new TKeyRadioButton(gboxPrintSelect);
    krbtnPrint2->setText(QStringLiteral("源泉徴収票提出者リスト"));
    krbtnPrint2->setGeometry(8, 42, 200, 22);
    chkMiteisyutu = new TKeyCheckBox(gboxPrintSelect);
    chkMiteisyutu->setText(QStringLiteral("未提出者を含める"));
    chkMiteisyutu->setGeometry(28, 66, 200, 22);
    // Matches the preselected first radio button. Code that calls setChecked on the second one
    // must enable this box too, because the clicked signal is not sent then.
    chkMiteisyutu->setEnabled(false);
    gboxPrintSelect->hide();
    connect(krbtnPrint1, &QRadioButton::clicked, this, &TmdlPrint::krbtnPrint1Click);
    connect(krbtnPrint2, &QRadioButton::clicked, this, &TmdlPrint::krbtnPrint2Click);
}

void TmdlPrint::FormCreate()
{
    TmdlDefaultPrintForm1::FormCreate();
    // Takes the window title as caption, so a title set later does not reach it.
    makeDay_.Setup(windowTitle());
}

void TmdlPrint::btnOkClick()
{
    TmdlDefaultPrintForm1::btnOkClick();
    MakeDay = makeDay_.Date();
}

void TmdlPrint::krbtnPrint1Click()
{
    chkMiteisyutu->setEnabled(false);
}

void TmdlPrint::krbtnPrint2Click()
{
    chkMiteisyutu->setEnabled(true);
}

}  // namespace wd
