/*
 * Lays out the choices for the premium revision reports and keeps the creation date for the report
 * to read after closing. The constructor builds the full form, FormCreate prepares the date group,
 * and NoticeLayout cuts the form down for the notice.
 */
#include "socialins/ui/mPrintKaitei.h"

#include "foundation/core/uGlobal.h"

namespace wd::socialins {

TmdlPrintKaitei::TmdlPrintKaitei(QWidget* parent) : TmdlDefaultPrintForm1(parent)
{
    setObjectName(QStringLiteral("mdlPrintKaitei"));
    gboxSort = new QGroupBox(QStringLiteral("並び順"), pnlLeft);
    gboxSort->setGeometry(8, 4, 130, 50);
    kcmbSort = new TKeyComboBox(gboxSort);
    kcmbSort->setObjectName(QStringLiteral("kcmbSort"));
    kcmbSort->setGeometry(8, 18, 112, 22);
    kcmbSort->addItems({QStringLiteral("社員順"), QStringLiteral("部門順")});
    gboxGetudo = new QGroupBox(QStringLiteral("月選択"), pnlLeft);
    gboxGetudo->setGeometry(146, 4, 300, 50);
    kcmbGetudo = new TKeyComboBox(gboxGetudo);
    kcmbGetudo->setObjectName(QStringLiteral("kcmbGetudo"));
    kcmbGetudo->setGeometry(8, 18, 282, 22);
    kcmbGetudo->setFont(QFont(QStringLiteral("ＭＳ ゴシック")));
    gboxKubun = new QGroupBox(QStringLiteral("負担区分"), pnlLeft);
    gboxKubun->setGeometry(8, 58, 130, 50);
    KcmbKubun = new TKeyComboBox(gboxKubun);
    KcmbKubun->setObjectName(QStringLiteral("KcmbKubun"));
    KcmbKubun->setGeometry(8, 18, 112, 22);
    KcmbKubun->addItems({QStringLiteral("被保険者分"), QStringLiteral("事業主分"), QStringLiteral("全負担分")});
    ChkbKaitei = new TKeyCheckBox(pnlLeft);
    ChkbKaitei->setObjectName(QStringLiteral("ChkbKaitei"));
    ChkbKaitei->setText(QStringLiteral("社会保険改定者のみ印刷（定時用）"));
    ChkbKaitei->setGeometry(150, 76, 290, 22);
    ChkbKaitei->setChecked(true);
    makeDay_.Create(pnlLeft, 8, 112);
    // These pointers only give outside code direct access to controls that makeDay_ created; they
    // are filled after its Create for that reason.
    gboxMakeDay = makeDay_.gboxMakeDay;
    ChkbDate = makeDay_.ChkbDate;
    kdlcbMakeDay = makeDay_.kdlcbMakeDay;
    kmedtMakeDay = makeDay_.kmedtMakeDay;
}

void TmdlPrintKaitei::FormCreate()
{
    TmdlDefaultPrintForm1::FormCreate();
    // The date group takes the window title as it stands now, so a caller must set the title
    // before FormCreate.
    makeDay_.Setup(windowTitle());
}

void TmdlPrintKaitei::btnOkClick()
{
    TmdlDefaultPrintForm1::btnOkClick();
    // Set after the base handler, so the date from this form is the one that stands.
    MakeDay = makeDay_.Date();
}

void TmdlPrintKaitei::NoticeLayout()
{
    gboxKubun->hide();
    KcmbKubun->hide();
    ChkbKaitei->hide();
    // Hidden controls can still be read, so the burden is put back to the first entry, the insured
    // share.
    KcmbKubun->setCurrentIndex(0);
    // The date group moves from 112 up to 58, the row the burden group leaves free.
    gboxMakeDay->move(gboxMakeDay->x(), 58);
}

}  // namespace wd::socialins
