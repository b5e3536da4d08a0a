/*
 * Collects the choices for a run of withholding slips and starts the run with them. The entry
 * function makes the dialog, calls FormCreate, runs it modally and passes keys and options on to
 * funcGensenhyoRun. The keys are copied while the OK handler runs, but the options are read from
 * the widgets after exec() returns, so the dialog must still exist then. A number tick is tested
 * twice: the password when it is set, and company, operator and password together when the options
 * are read.
 */
#include "yearend/ui/mPrintGensenhyo2016.h"

#include "foundation/core/SysRecords.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "yearend/NenchoPrintKit.h"
#include "yearend/ui/GensenHyoForm.h"

#include <memory>

namespace wd::yearend {

TmdlPrintGensenhyo2016::TmdlPrintGensenhyo2016(QWidget* parent) : TmdlPrintForm1(parent)
{
    setObjectName(QStringLiteral("mdlPrintGensenhyo2016"));
    gboxMaisu->setTitle(QStringLiteral("枚数"));
    krbtnMaisu1->setText(QStringLiteral("１人２枚"));
    krbtnMaisu2->setText(QStringLiteral("２人１枚"));
    kcmbFormat->setToolTip(QStringLiteral("出力様式"));

    gBoxPrintMyNum = new QGroupBox(QStringLiteral("個人番号印字"), pnlLTop);
    gBoxPrintMyNum->setObjectName(QStringLiteral("gBoxPrintMyNum"));
    gBoxPrintMyNum->setGeometry(444, 56, 250, 50);
    kcboxPrint1 = new TKeyCheckBox(gBoxPrintMyNum);
    kcboxPrint1->setObjectName(QStringLiteral("kcboxPrint1"));
    kcboxPrint1->setText(QStringLiteral("法人(個人)番号を印字する"));
    kcboxPrint1->setGeometry(8, 14, 236, 16);
    kcboxPrint2 = new TKeyCheckBox(gBoxPrintMyNum);
    kcboxPrint2->setObjectName(QStringLiteral("kcboxPrint2"));
    kcboxPrint2->setText(QStringLiteral("個人番号を印字する"));
    kcboxPrint2->setGeometry(8, 31, 236, 16);
    // QCheckBox emits clicked for the operator's click and not for setChecked, so clearing a tick
    // in code never asks for the password.
    connect(kcboxPrint1, &QCheckBox::clicked, this, [this] { kcboxPrintClick(kcboxPrint1); });
    connect(kcboxPrint2, &QCheckBox::clicked, this, [this] { kcboxPrintClick(kcboxPrint2); });
}

void TmdlPrintGensenhyo2016::FormCreate()
{
    // The list shows every employee, on leave or not, of either kind of pay.
    PrnSikyuKbn = 2;
    kcboxNoKyuyo->setChecked(true);
    kcboxWebMeisai->setChecked(true);
    kcboxSort->clear();
    kcboxSort->addItems({QStringLiteral("社員順"), QStringLiteral("部門順"), QStringLiteral("市町村順")});
    TmdlPrintForm1::FormCreate();
    // Ticked above and then hidden, so the operator cannot change it.
    kcboxNoKyuyo->hide();
    pnlLLeft2->hide();
    gboxMakeDay->hide();
    gboxPaper->show();
    kcboxPaper->clear();
    kcboxPaper->addItems({QStringLiteral("白紙（破線あり）"), QStringLiteral("白紙（破線なし）")});
    kcboxPaper->setCurrentIndex(0);
    cboxPrnFuyou->show();
    kcboxPrnTekiyo->setCurrentIndex(0);
    gboxMaisu->show();
    krbtnMaisu1->setChecked(true);
    kcmbFormat->setCurrentIndex(0);
    // The format is fixed at the first entry; should the list be empty, Choice turns the index -1
    // into 0 as well.
    kcmbFormat->setEnabled(false);
    gboxJuminTax->show();
    kcboxJuminTaxChosyu->setChecked(true);
    kcboxPrint1->setChecked(false);
    kcboxPrint2->setChecked(false);
    gBoxPrintMyNum->setVisible(KaisyaDef.MNUse && OpMNAdmin);
    // A password given in an earlier opening must not count for this one.
    password_ = TMNPWFlag();
    btnText->hide();
    btnCopy->hide();
}

void TmdlPrintGensenhyo2016::kcboxPrintClick(TKeyCheckBox* box)
{
    if (!box->isChecked())
        return;
    // Only setting a tick asks; a refused password takes the tick off again.
    if (!password_.Ask(0, recordText(KaisyaDef.MNPW)))
        box->setChecked(false);
}

void TmdlPrintGensenhyo2016::btnOkClick()
{
    // The base handler goes first, so that PrnSelectKeys is copied as it leaves it.
    TmdlPrintForm1::btnOkClick();
    chosen_ = funcKeyList(PrnSelectKeys);
}

QList<int> TmdlPrintGensenhyo2016::SelectedKeys() const
{
    return chosen_;
}

TGensenChoice TmdlPrintGensenhyo2016::Choice() const
{
    TGensenChoice c;
    // A combo box with nothing selected reports -1, which becomes 0, the first entry.
    c.SortType = std::max(0, kcboxSort->currentIndex());
    c.PaperType = std::max(0, kcboxPaper->currentIndex());
    c.TekiyoPrnType = std::clamp(kcboxPrnTekiyo->currentIndex(), 0, 3);
    c.OnePerTwo = krbtnMaisu1->isChecked();
    c.Format = std::clamp(kcmbFormat->currentIndex(), 0, 2);
    c.JuminTax = kcboxJuminTaxChosyu->isChecked();
    // A tick counts only where the numbers may be printed at all.
    const bool allowed = KaisyaDef.MNUse && OpMNAdmin && password_.Given();
    c.PayerNumber = allowed && kcboxPrint1->isChecked();
    c.PersonalNumbers = allowed && kcboxPrint2->isChecked();
    return c;
}

void pcPrintGensenhyo2016()
{
    // Declared first and therefore destroyed last, whichever return is taken.
    const TGengoKubunScope era;
    auto dialog = std::make_unique<TmdlPrintGensenhyo2016>();
    dialog->FormCreate();
    const int result = dialog->exec();
    if (result == mrCancel)
        return;
    const QList<int> keys = dialog->SelectedKeys();
    if (keys.isEmpty()) {
        funcMsgDlg(QStringLiteral("対象データがありません。"), MsgKind::Information);
        return;
    }
    if (result != mrOk && result != mrYes)
        return;
    // The options are copied out by value, because the dialog is destroyed before the run starts.
    const TGensenChoice choice = dialog->Choice();
    dialog.reset();
    funcGensenhyoRun(keys, choice, result);
}

}  // namespace wd::yearend
