/*
 * Runs the life of an attendance window: creation opens the tables and fills the window, leaving
 * the entry panel saves it, F3 prints, and closing saves a pending edit and releases the tables.
 * InitFailed stays true until FormLoad has returned and switches saving and printing off, so a
 * window that failed to open can still close. Loading marks changes made by the code, so they are
 * not handled as edits. Database errors from FormLoad, saveData and printData are caught and
 * reported here, so a subclass may let them pass.
 */
#include "attendance/ui/SGWindow.h"

#include "attendance/TimeCardMonth.h"
#include "attendance/dmSG.h"
#include "attendance/uTimeCard.h"
#include "attendance/uSGNendoUp.h"
#include "attendance/uSGRec.h"
#include "foundation/core/uGfunc.h"
#include "foundation/forms/WaitCursor.h"
#include "platform/widgets/grid.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QTimer>

namespace wd::attendance {

TfmSGWindow::TfmSGWindow(QWidget* parent) : TfmDefaultForm(parent)
{
    pnlClient = new QFrame(this);
    pnlClient->setObjectName(QStringLiteral("pnlClient"));
    EditPanel = pnlClient;
    // The application reports focus changes of all its windows, so onFocusChanged has to sort out
    // its own.
    connect(qApp, &QApplication::focusChanged, this, &TfmSGWindow::onFocusChanged);
}

// The header only declares TSGTablesOpen, and unique_ptr needs the full type to delete it, so the
// destructor is defined here.
TfmSGWindow::~TfmSGWindow() = default;

void TfmSGWindow::failCreate()
{
    funcMsgDlg(QStringLiteral("フォームの初期化に失敗しました。強制終了します。"), MsgKind::Error);
    // Closing waits for the event loop, so FormCreate can return and its caller can still read
    // InitFailed.
    QTimer::singleShot(0, this, &QWidget::close);
}

void TfmSGWindow::FormCreate()
{
    TfmDefaultForm::FormCreate();
    if (!funcSyoriYYCheck()) {
        failCreate();
        return;
    }
    try {
        Loading = true;
        tables_ = std::make_unique<TSGTablesOpen>();
        procKintaiGetudoSet();
        procSyoriYMSet(SGPeriod.SGOpenYear, SGPeriod.SGOpenMonth);
        FormLoad();
        Loading = false;
        // Cleared only after FormLoad has returned; until then focus changes and DbUpdate do
        // nothing.
        InitFailed = false;
    } catch (const db::DbError& e) {
        Loading = false;
        procDBEngineError(e, windowTitle(), QStringLiteral("FormCreate"));
        tables_.reset();
        failCreate();
    }
}

bool TfmSGWindow::DbUpdate()
{
    // Nothing was loaded, so there is nothing to save; true lets callers that wait for a save go
    // on.
    if (InitFailed)
        return true;
    WaitCursor wait;
    try {
        saveData();
        return true;
    } catch (const db::DbError& e) {
        procDBEngineError(e, windowTitle(), QStringLiteral("DbUpdate"));
        return false;
    }
}

void TfmSGWindow::readListChoices(QComboBox* sort)
{
    const db::Database company = dmSG->database();
    // Leaves a valid order in the box should the read below raise.
    sort->setCurrentIndex(0);
    // A stored 9 becomes 7, the last order, and -2 becomes 0.
    sort->setCurrentIndex(std::clamp(funcSGSortRead(company), 0, 7));
    SGBumonKey = funcSGBumonRead(company);
}

void TfmSGWindow::writeListChoices(const QComboBox* sort)
{
    try {
        const db::Database company = dmSG->database();
        procSGSortWrite(company, sort->currentIndex());
        procSGBumonWrite(company, SGBumonKey);
    } catch (const db::DbError& e) {
        procDBEngineError(e, windowTitle(), QStringLiteral("FormClose"));
    }
}

void TfmSGWindow::switchYear(int index, int& shownYear, const std::function<void()>& paint)
{
    DbUpdate();
    // With SGSyoriYY at 2024, index 0 gives 2023 and index 1 gives 2024.
    shownYear = SGPeriod.SGSyoriYY - (index == 0 ? 1 : 0);
    try {
        paint();
    } catch (const db::DbError& e) {
        procDBEngineError(e, windowTitle(), QStringLiteral("rgrpYearClick"));
    }
}

void TfmSGWindow::refuseCell(Grid* grid, int row, int col, const QString& stored, const QString& message)
{
    // The former value is put back, not false, so a refusal during loading does not end the
    // loading state early.
    const bool wasLoading = Loading;
    Loading = true;
    grid->setCellText(row, col, stored);
    Loading = wasLoading;
    funcMsgDlg(message, MsgKind::Warning);
}

void TfmSGWindow::makeMonthHeaders(bool stampRows)
{
    db::Transaction tx(dmSG->database());
    procTCHeadMake(0, 0);
    // Committed before the stamp rows are added, so the headers remain even if that step raises.
    tx.commit();
    if (stampRows)
        procTSDataAppend(windowTitle());
}

void TfmSGWindow::onFocusChanged(QWidget* old, QWidget* now)
{
    // now is null when the focus leaves the application, so switching to another program saves
    // nothing.
    if (!now || !ownsWidget(now) || Loading || InitFailed)
        return;
    const bool wasIn = old && pnlClient->isAncestorOf(old);
    const bool isIn = pnlClient->isAncestorOf(now);
    if (isIn && !wasIn)
        enterPanel();
    else if (wasIn && !isIn && now != btnESC)
        DbUpdate();
}

void TfmSGWindow::FormKeyUp(int& key, Qt::KeyboardModifiers shift)
{
    if (PrintBusy && (key == Qt::Key_Escape || key == Qt::Key_F1 || key == Qt::Key_F3))
        return;
    TfmDefaultForm::FormKeyUp(key, shift);
}

void TfmSGWindow::btnF1Click()
{
    if (!PrintBusy)
        TfmDefaultForm::btnF1Click();
}

void TfmSGWindow::btnF3Click()
{
    if (PrintBusy || InitFailed)
        return;
    const QWidget* focus = QApplication::focusWidget();
    // The F3 key leaves the focus in the panel, so no focus change has saved the entries yet; a
    // failed save stops the print.
    if (focus && pnlClient->isAncestorOf(focus) && !DbUpdate())
        return;
    PrintBusy = true;
    pnlClient->setEnabled(false);
    try {
        printData();
    } catch (const db::DbError& e) {
        procDBEngineError(e, windowTitle(), QStringLiteral("btnF3Click"));
    }
    pnlClient->setEnabled(true);
    PrintBusy = false;
}

void TfmSGWindow::btnESCClick()
{
    if (PrintBusy)
        return;
    TfmDefaultForm::btnESCClick();
}

void TfmSGWindow::FormClose(TCloseAction& Action)
{
    if (!InitFailed) {
        if (PrintBusy) {
            Action = caNone;
            return;
        }
        // A pending edit is saved first, a cell being typed in its grid and
        // left as leaving the panel would leave it; a failed save keeps the
        // window.
        const QWidget* focus = QApplication::focusWidget();
        const bool pending = focus && pnlClient->isAncestorOf(focus);
        if (pending)
            for (Grid* g : pnlClient->findChildren<Grid*>())
                if (g == focus || g->isAncestorOf(focus)) {
                    // The typed text has to be in the cell before CellLostFocus is raised, because
                    // its handlers read the cell.
                    if (g->isEditing())
                        g->EndEdit(true);
                    emit g->CellLostFocus(g->Row(), g->Col());
                }
        // closing() is asked only once a pending save has succeeded; either refusal leaves the
        // window open with its tables.
        if ((pending && !DbUpdate()) || !closing()) {
            Action = caNone;
            return;
        }
        // Its cells are read no more as the focus leaves them for good.
        Loading = true;
    }
    tables_.reset();
    TfmDefaultForm::FormClose(Action);
}

}  // namespace wd::attendance
