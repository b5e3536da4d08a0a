/*
 * Lets the user start a repair of the company data and tells how it went. The OK button is hidden,
 * so the work starts from bbtnKousin, whose handler asks first, runs the repair under the wait
 * cursor and then reconnects the database. Success closes the window with mrOk; after a refusal or
 * a failure it stays open and the repair can be started again.
 */
#include "shell/mDBRecover.h"

#include "foundation/core/gDataModule1.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/uFunction.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/forms/gProgressBar.h"
#include "platform/core/paths.h"
#include "shell/core/DataRepair.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace wd {

TmdlDBRecover::TmdlDBRecover(QWidget* parent) : TmdlDefaultForm(parent)
{
    setObjectName(QStringLiteral("mdlDBRecover"));
    setWindowTitle(admin::kRepairCaption);
    btnOk->hide();
    btnEsc->setText(QStringLiteral("閉じる"));
    btnF1 = new QPushButton(QStringLiteral("F1:ヘルプ"), pnlFunction);
    btnF1->setObjectName(QStringLiteral("btnF1"));
    btnF1->setGeometry(8, 4, 81, 24);
    connect(btnF1, &QPushButton::clicked, this, [] { procHelpTopic(QStringLiteral("html\\topic4-5-5.htm")); });

    imgWarning = new QLabel(this);
    imgWarning->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    pnlTittle = new QLabel(QStringLiteral("データ修復を行います。"), this);
    bbtnKousin = new QPushButton(QStringLiteral("データ修復を開始"), this);
    bbtnKousin->setObjectName(QStringLiteral("bbtnKousin"));
    connect(bbtnKousin, &QPushButton::clicked, this, [this] { bbtnKousinClick(); });

    pnlMessage = new QFrame(this);
    pnlMessage->setObjectName(QStringLiteral("pnlMessage"));
    // The selector names the object, so the yellow ground applies to this frame and not to the
    // labels inside it. Changing the object name set above would lose the style.
    pnlMessage->setStyleSheet(QStringLiteral("#pnlMessage { background: #ffffc0; border-radius: 7px; }"));
    auto* note = new QHBoxLayout(pnlMessage);
    note->addWidget(new QLabel(QStringLiteral("※"), pnlMessage));
    note->addWidget(new QLabel(QStringLiteral("推奨"), pnlMessage));
    stxtTextA = new QLabel(QStringLiteral("フロッピーディスク等に処理前は必ずバックアップをすることをお勧めします。"), pnlMessage);
    stxtTextA->setWordWrap(true);
    note->addWidget(stxtTextA, 1);

    auto* top = new QHBoxLayout;
    top->addWidget(imgWarning);
    top->addWidget(pnlTittle, 1);
    top->addWidget(bbtnKousin);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(pnlMessage);
    layout->addSpacing(36);
    resize(430, 190);
}

bool TmdlDBRecover::bbtnKousinClick()
{
    // The question comes before the cursor, the progress counter and the data are touched, so a no
    // has nothing to undo.
    if (!funcMsgDlg(QStringLiteral("データ修復を開始します。,よろしいですか？"), MsgKind::Confirmation))
        return false;
    const QString dataPas = recordText(SysDef.DataPas);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    procProgressSetCount(1, 67);
    // The call blocks until the repair is over. Meanwhile the lambda hands each text it receives
    // to procProgressStep, which moves on the counter set up above.
    const admin::RepairOutcome outcome =
        admin::runDataRepair(paths::resolve(dataPas), KaisyaDef, [](const QString& text) { procProgressStep(text); });
    procProgressSetCount(1, 0);
    // Runs after a failed repair as well as a good one. A database error is reported here but does
    // not change the outcome told below.
    try {
        if (dmDataModule1)
            dmDataModule1->procKeltonConnect(dataPas);
    } catch (const db::DbError& e) {
        procDBEngineError(e, admin::kRepairCaption, QStringLiteral("bbtnKousinClick"));
    }
    // Qt keeps override cursors on a stack, so the one set above needs exactly one restore. It
    // comes before the messages, which would otherwise open under the wait cursor.
    QApplication::restoreOverrideCursor();
    btnEsc->setFocus();
    if (outcome == admin::RepairOutcome::Repaired) {
        funcMsgDlg(QStringLiteral("データ修復は正常に終了しました。"), MsgKind::Information);
        done(mrOk);
        return true;
    }
    funcMsgDlg(QStringLiteral("データ修復に失敗しました。"), MsgKind::Information);
    return false;
}

void TmdlDBRecover::keyReleaseEvent(QKeyEvent* e)
{
    // F1 without modifiers goes through the button's click, so key and button open the same topic;
    // other keys are left to the base form.
    if (e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier) {
        btnF1->click();
        return;
    }
    TmdlDefaultForm::keyReleaseEvent(e);
}

}  // namespace wd
