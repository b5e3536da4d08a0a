/*
 * Lets the user choose one of three approval modes and applies it through funcSyouninModeSet.
 * FormCreate checks the year, opens the tables and shows the current mode; if either step fails,
 * failCreate reports it and closes the dialog. InitFailed keeps btnOkClick from applying anything
 * in that case.
 */
#include "attendance/ui/mSGSyounin.h"

#include "attendance/SyouninMode.h"
#include "attendance/dmSG.h"
#include "attendance/uSGNendoUp.h"
#include "attendance/ui/SGProgress.h"
#include "foundation/controls/KeyRadioGroup.h"
#include "foundation/core/uGfunc.h"
#include "foundation/forms/WaitCursor.h"
#include "foundation/forms/gDftForm.h"

#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QTimer>

namespace wd::attendance {

TmdlSGSyounin::TmdlSGSyounin(QWidget* parent) : TmdlDefaultForm(parent)
{
    setObjectName(QStringLiteral("mdlSGSyounin"));
    setWindowTitle(QStringLiteral("承認機能選択"));
    resize(400, 200);
    imgInfo = new QLabel(this);
    imgInfo->setObjectName(QStringLiteral("imgInfo"));
    imgInfo->setGeometry(12, 10, 32, 32);
    imgInfo->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    lblMessage = new QLabel(QStringLiteral("就業管理での承認機能使用方法を選択して下さい。"), this);
    lblMessage->setGeometry(52, 16, 330, 20);
    rgrpSyounin = new TKeyRadioGroup(this);
    rgrpSyounin->setObjectName(QStringLiteral("rgrpSyounin"));
    rgrpSyounin->setGeometry(24, 48, 352, 100);
    // The position is itself the mode number: SGSyouninUse 1 selects the second entry, and
    // choosing that entry passes 1 to funcSyouninModeSet. Reordering the entries would change the
    // meaning of stored values.
    rgrpSyounin->SetItems({QStringLiteral("承認機能を使用しない。"), QStringLiteral("月次のみ承認機能を使用する。"),
                           QStringLiteral("日次・月次ともに承認機能を使用する。")});
    btnF1 = new QPushButton(QStringLiteral("F1:ヘルプ"), pnlFunction);
    btnF1->setObjectName(QStringLiteral("btnF1"));
    btnF1->setGeometry(8, 4, 81, 24);
    btnF1->setFocusPolicy(Qt::ClickFocus);
    connect(btnF1, &QPushButton::clicked, this, &TmdlSGSyounin::btnF1Click);
    SetModalResult(btnOk, mrOk);
    // OK is the usual answer: an Enter no control takes for itself gives it.
    btnOk->setDefault(true);
    SetModalResult(btnEsc, mrCancel);
}

TmdlSGSyounin::~TmdlSGSyounin() = default;

void TmdlSGSyounin::failCreate()
{
    tables_.reset();
    funcMsgDlg(QStringLiteral("フォームの初期化に失敗しました。強制終了します。"), MsgKind::Error);
    // Queued, because a reject made before exec has started would be lost.
    QTimer::singleShot(0, this, &QDialog::reject);
}

void TmdlSGSyounin::FormCreate()
{
    TmdlDefaultForm::FormCreate();
    // Assumes failure until the tables are open and the mode is shown, so both error paths leave
    // OK without effect.
    InitFailed = true;
    if (!funcSyoriYYCheck()) {
        failCreate();
        return;
    }
    try {
        tables_ = std::make_unique<TSGTablesOpen>();
        rgrpSyounin->SetItemIndex(SGPeriod.SGSyouninUse);
        InitFailed = false;
    } catch (const db::DbError& e) {
        procDBEngineError(e, windowTitle(), QStringLiteral("FormCreate"));
        failCreate();
    }
}

void TmdlSGSyounin::btnOkClick()
{
    if (InitFailed)
        return;
    WaitCursor wait;
    funcSyouninModeSet(rgrpSyounin->ItemIndex(), windowTitle(), funcProgressWindow());
}

void TmdlSGSyounin::btnF1Click()
{
    btnF1->setFocus();
    // The viewer is an optional hook; while it is unset, F1 only moves the focus.
    if (TfmDefaultForm::HelpViewer)
        TfmDefaultForm::HelpViewer(QStringLiteral("html\\topic4-6-6.htm"));
}

void TmdlSGSyounin::buttonClicked(QPushButton* button)
{
    if (button == btnOk)
        btnOkClick();
}

void TmdlSGSyounin::keyReleaseEvent(QKeyEvent* e)
{
    // Only a plain F1 opens the help. The base class receives the release in every case.
    if (e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier)
        btnF1Click();
    TmdlDefaultForm::keyReleaseEvent(e);
}

}  // namespace wd::attendance
