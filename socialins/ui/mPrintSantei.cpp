/*
 * Collects the paper, month, decided-amount and submission-date choices for the remuneration
 * notifications, and refuses OK while a date that is to be printed cannot be read. The constructor
 * places the controls, FormCreate sets the starting values, and btnOkClick checks the date before
 * the common handling runs.
 */
#include "socialins/ui/mPrintSantei.h"

#include "foundation/core/uGfunc.h"
#include "socialins/ui/SyoyoDialogParts.h"
#include "foundation/core/uGlobal.h"
#include "platform/core/datetime.h"

namespace wd::socialins {

TmdlPrintSantei::TmdlPrintSantei(QWidget* parent) : TmdlDefaultPrintForm1(parent)
{
    setObjectName(QStringLiteral("mdlPrintSantei"));
    gboxPaper = new QGroupBox(QStringLiteral("用紙選択"), pnlLeft);
    gboxPaper->setGeometry(8, 4, 140, 50);
    KeyComboBox2 = new TKeyComboBox(gboxPaper);
    KeyComboBox2->setObjectName(QStringLiteral("KeyComboBox2"));
    KeyComboBox2->setGeometry(8, 18, 120, 22);
    KeyComboBox2->addItems({QStringLiteral("Ａ４"), QStringLiteral("Ｂ５")});
    gboxMonth = new QGroupBox(QStringLiteral("月選択"), pnlLeft);
    gboxMonth->setGeometry(156, 4, 294, 50);
    KeyComboBox1 = new TKeyComboBox(gboxMonth);
    KeyComboBox1->setObjectName(QStringLiteral("KeyComboBox1"));
    KeyComboBox1->setGeometry(8, 18, 276, 22);
    gboxKettei = new QGroupBox(QStringLiteral("標準報酬月額（決定後）の印字"), pnlLeft);
    gboxKettei->setGeometry(8, 60, 250, 50);
    chkAGetugakuPKbn = new TKeyCheckBox(gboxKettei);
    chkAGetugakuPKbn->setObjectName(QStringLiteral("chkAGetugakuPKbn"));
    chkAGetugakuPKbn->setText(QStringLiteral("印字する"));
    chkAGetugakuPKbn->setGeometry(8, 20, 200, 20);
    // Shares the group layout of the bonus dialogs, then widens it below: 441 from x = 8 ends at
    // 449, nearly level with the month group's right edge at 450.
    procTodokeDayGroup(makeDay, pnlLeft, 8, 116);
    gboxMakeDay = makeDay.gboxMakeDay;
    gboxMakeDay->resize(441, 76);
    ChkbDate = makeDay.ChkbDate;
    kmedtMakeDay = makeDay.kmedtMakeDay;
}

void TmdlPrintSantei::FormCreate()
{
    TmdlDefaultPrintForm1::FormCreate();
    makeDay.Setup(windowTitle());
    KeyComboBox2->setCurrentIndex(0);
}

void TmdlPrintSantei::HideMonth()
{
    gboxMonth->hide();
}

// The check comes before the base handler, so nothing of the common OK handling has run when the
// dialog stays open. An unticked date is not checked at all.
void TmdlPrintSantei::btnOkClick()
{
    // A submission date that is no date would print as nothing: the user
    // is asked for one instead.
    if (ChkbDate->isChecked() && makeDay.Date() == 0) {
        funcMsgDlg(QStringLiteral("日付の入力が妥当ではありません。"), MsgKind::Warning);
        kmedtMakeDay->setFocus();
        KeepOpen();
        return;
    }
    TmdlDefaultPrintForm1::btnOkClick();
    // With the tick off, MakeDay is 0 even if the field holds a date, so 0 here means that no date
    // is to be printed.
    MakeDay = ChkbDate->isChecked() ? makeDay.Date() : 0;
}

}  // namespace wd::socialins
