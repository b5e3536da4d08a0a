/*
 * Starts the yearly rollover and shows its progress. The constructor puts the warning and the
 * start button on screen; bbtnKousinClick then connects three parts for one run: a notice object
 * that feeds the shared progress window, hooks that log the program out and in around the backup,
 * and funcNenjiUpRun, which does the work. The outcome is kept in Result, where it can still be
 * read after the window has closed.
 */
#include "shell/mNenjiUp.h"

#include "engine/EngineNotice.h"
#include "foundation/core/uFunction.h"
#include "foundation/core/uGlobal.h"
#include "foundation/forms/gProgressBar.h"
#include "foundation/forms/WaitCursor.h"
#include "platform/db/Database.h"
#include "shell/FirstRun.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>

namespace wd {

namespace {

// The run's progress in the shared progress window; messages and error
// reports go the default way.
class ProgressNotice : public EngineNotice {
public:
    void progressStart(int steps) override
    {
        procProgressSetCount(1, steps);
        // Lets the progress window paint before the work goes on. User input is held back, so a
        // second click on the start button cannot begin another run from here.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    void progressStep(const QString& text) override { procProgressStep(text); }
    void progressEnd() override
    {
        // An absent or already hidden window is left alone, so a repeated call has no effect;
        // bbtnKousinClick makes one after every run that returns.
        if (fmProgressBar && fmProgressBar->isVisible())
            fmProgressBar->hide();
    }
};

}  // namespace

TmdlNenjiUp::TmdlNenjiUp(QWidget* parent) : TmdlDefaultForm(parent)
{
    setObjectName(QStringLiteral("mdlNenjiUp"));
    setWindowTitle(QStringLiteral("翌年度更新処理"));
    resize(460, 260);
    btnEsc->setText(QStringLiteral("閉じる"));
    btnOk->hide();
    btnF1 = new QPushButton(QStringLiteral("F1:ヘルプ"), pnlFunction);
    btnF1->setObjectName(QStringLiteral("btnF1"));
    btnF1->setGeometry(8, 8, 90, 28);
    connect(btnF1, &QPushButton::clicked, this, &TmdlNenjiUp::btnF1Click);

    // The window title must be set before this line, as it is passed in. The heading below is this
    // label with a fixed text behind it.
    YearLabel = nenjiUpYearLabel(KaisyaDef, windowTitle());
    pnlTittle = new QLabel(YearLabel + QStringLiteral("を翌年度へ更新します。"), this);
    pnlTittle->setObjectName(QStringLiteral("pnlTittle"));
    pnlTittle->setAlignment(Qt::AlignCenter);
    pnlTittle->setGeometry(16, 12, 428, 28);

    imgWarning = new QLabel(this);
    imgWarning->setObjectName(QStringLiteral("imgWarning"));
    imgWarning->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    imgWarning->setGeometry(20, 56, 36, 36);

    bbtnKousin = new QPushButton(QStringLiteral("年度更新を開始"), this);
    bbtnKousin->setObjectName(QStringLiteral("bbtnKousin"));
    bbtnKousin->setGeometry(150, 56, 160, 36);
    connect(bbtnKousin, &QPushButton::clicked, this, &TmdlNenjiUp::bbtnKousinClick);

    pnlMessage = new QFrame(this);
    pnlMessage->setObjectName(QStringLiteral("pnlMessage"));
    pnlMessage->setGeometry(16, 104, 428, 96);
    pnlMessage->setStyleSheet(QStringLiteral("#pnlMessage { background: #ffff99; border-radius: 7px; }"));
    lblLabelB = new QLabel(QStringLiteral("※"), pnlMessage);
    lblLabelB->setGeometry(8, 8, 16, 18);
    lblLabel1 = new QLabel(QStringLiteral("推奨"), pnlMessage);
    lblLabel1->setGeometry(24, 8, 40, 18);
    stxtTextA = new QLabel(QStringLiteral("処理を行いますと、明細データを全て削除しますので元に戻すことが出来ません。"
                                          "フロッピーディスク等に処理前は必ずバックアップをすることをお勧めします。"),
                           pnlMessage);
    stxtTextA->setObjectName(QStringLiteral("stxtTextA"));
    stxtTextA->setWordWrap(true);
    stxtTextA->setGeometry(8, 28, 412, 60);
}

void TmdlNenjiUp::btnF1Click()
{
    procHelpTopic(QStringLiteral("html\\topic4-5-6.htm"));
}

void TmdlNenjiUp::bbtnKousinClick()
{
    // The order of these two matters: locals are destroyed in reverse, so the scope ends while the
    // notice given to it still exists.
    ProgressNotice notice;
    EngineNoticeScope scope(notice);
    TRolloverHooks hooks;
    // The hooks belong together: a logout without the later logon would leave the program logged
    // out after the backup.
    hooks.beforeBackup = [] { funcLogout(); };
    hooks.afterBackup = [] { funcLogon(); };
    {
        // The inner block ends the wait cursor as soon as the run returns, before the focus moves
        // and the window may close.
        WaitCursor wait;
        Result = funcNenjiUpRun(db::Database(QStringLiteral("Kelton")), windowTitle(), hooks);
    }
    notice.progressEnd();
    btnEsc->setFocus();
    // Only Done closes the window. After any other result it stays open with the focus on the
    // close button, and the run can be started again.
    if (Result == RolloverResult::Done)
        accept();
}

void TmdlNenjiUp::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier) {
        btnF1Click();
        return;
    }
    TmdlDefaultForm::keyReleaseEvent(e);
}

}  // namespace wd
