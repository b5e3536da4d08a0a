/*
 * Builds the range, month and creation-date groups on the base print dialog's left panel, then
 * reads the date back after the base OK handler. The range buttons share one handler, which
 * enables the month list while the single-month button is checked.
 */
#include "payreports/ui/mPrintGetudo.h"

namespace wd::payreports {

TmdlPrintGetudo::TmdlPrintGetudo(QWidget* parent) : TmdlDefaultPrintForm1(parent)
{
    setObjectName(QStringLiteral("mdlPrintGetudo"));
    gboxHani = new QGroupBox(QStringLiteral("範囲指定"), pnlLeft);
    gboxHani->setObjectName(QStringLiteral("gboxHani"));
    gboxHani->setGeometry(8, 8, 220, 50);
    krbtn1 = new TKeyRadioButton(gboxHani);
    krbtn1->setText(QStringLiteral("単月"));
    krbtn1->setGeometry(8, 18, 64, 22);
    krbtn1->setChecked(true);
    krbtn2 = new TKeyRadioButton(gboxHani);
    krbtn2->setText(QStringLiteral("上期"));
    krbtn2->setGeometry(76, 18, 64, 22);
    krbtn3 = new TKeyRadioButton(gboxHani);
    krbtn3->setText(QStringLiteral("下期"));
    krbtn3->setGeometry(144, 18, 64, 22);
    // The group starts hidden with 単月 checked, so a caller that leaves it hidden gets a single
    // month.
    gboxHani->hide();

    gboxGetudo = new QGroupBox(QStringLiteral("月選択"), pnlLeft);
    gboxGetudo->setObjectName(QStringLiteral("gboxGetudo"));
    gboxGetudo->setGeometry(236, 8, 120, 50);
    kcmbGetudo = new TKeyComboBox(gboxGetudo);
    kcmbGetudo->setObjectName(QStringLiteral("kcmbGetudo"));
    kcmbGetudo->setGeometry(8, 18, 104, 22);
    kcmbGetudo->setMaxVisibleItems(12);

    makeDay_.Create(pnlLeft, 8, 64);
    // These public pointers are copies of the group's own, so makeDay_.Create must run first.
    gboxMakeDay = makeDay_.gboxMakeDay;
    ChkbDate = makeDay_.ChkbDate;
    kdlcbMakeDay = makeDay_.kdlcbMakeDay;
    kmedtMakeDay = makeDay_.kmedtMakeDay;
    for (TKeyRadioButton* b : {krbtn1, krbtn2, krbtn3})
        connect(b, &QRadioButton::clicked, this, &TmdlPrintGetudo::krbtn1Click);
}

void TmdlPrintGetudo::FormCreate()
{
    TmdlDefaultPrintForm1::FormCreate();
    makeDay_.Setup(windowTitle());
}

void TmdlPrintGetudo::btnOkClick()
{
    TmdlDefaultPrintForm1::btnOkClick();
    // The base handler has returned by now, so whatever it does sees the earlier MakeDay.
    MakeDay = makeDay_.Date();
}

void TmdlPrintGetudo::krbtn1Click()
{
    kcmbGetudo->setEnabled(krbtn1->isChecked());
}

}  // namespace wd::payreports
