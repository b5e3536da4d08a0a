/*
 * Runs the modal window that picks a company folder on a server drive, and the small one that
 * makes a new folder there. Choosing a drive leads through driveChosen to procRestoration, which
 * rescans the disk into the list table and refills rows_ and the grid. The list is closed before
 * each scan and opened again after it, because the scan rebuilds the same table. While no drive is
 * settled the list is disabled and empty. The result is left in chosen and row, which
 * funcServerSelect reads once the window has ended.
 */
#include "dataselect/gServer.h"

#include "dataselect/ListGrid.h"
#include "dataselect/Selection.h"
#include "dataselect/ServerList.h"
#include "foundation/core/uFunction.h"
#include "foundation/core/uGfunc.h"
#include "foundation/forms/FormSize.h"
#include "platform/widgets/grid.h"

#include <QApplication>
#include <QScopedValueRollback>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace wd::dataselect {

namespace {

const QString kCaptionServer = QStringLiteral("サーバーの検索");

}  // namespace

// ---------------------------------------------------------------- TfmHolderAdd

TfmHolderAdd::TfmHolderAdd(QChar drive, const QString& proposed, QWidget* parent)
    : TmdlDefaultForm(parent)
    , drive_(drive)
{
    setObjectName(QStringLiteral("fmHolderAdd"));
    setWindowTitle(QStringLiteral("ディレクトリの作成"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    lblName = new QLabel(QStringLiteral("ディレクトリ名"), this);
    lblName->setGeometry(16, 40, 100, 22);
    edtName = new QLineEdit(proposed, this);
    edtName->setObjectName(QStringLiteral("edtName"));
    // Eighteen single-byte characters after the 11 bytes of "X:\RADARAR\" make 29 and fit the
    // 32-byte field. Double-byte names can still be too long, which createServerFolder checks.
    edtName->setMaxLength(18);
    edtName->setAttribute(Qt::WA_InputMethodEnabled, false);
    edtName->setGeometry(120, 40, 200, 22);
    btnOk->setDefault(true);
}

// created_ is set only when the folder was really made, so an empty value tells the caller that
// there is nothing new. The name is trimmed here as well, so that the path matches the one stored
// in the list.
void TfmHolderAdd::buttonClicked(QPushButton* button)
{
    if (button != btnOk)
        return;
    const QString name = funcTrim(edtName->text());
    if (createServerFolder(drive_, name))
        created_ = serverRoot(drive_) + QLatin1Char('\\') + name;
}

// ---------------------------------------------------------------- TfmServer

TfmServer::TfmServer(const Caller& caller, QChar initialDrive, const QString& currentFolder, bool resizeList,
                     QWidget* parent)
    : TmdlDefaultForm(parent)
    , list_(kServerListTable)
    , commands_(list_, caller)
    , currentFolder_(currentFolder)
    , resizeList_(resizeList)
{
    setObjectName(QStringLiteral("fmServer"));
    setWindowTitle(kCaptionServer);
    resize(760, 400);
    resizeInfo_.Remember = 1;
    commands_.serverWindow = true;
    commands_.currentFolder = currentFolder;

    btnEsc->setText(QStringLiteral("Esc:ｷｬﾝｾﾙ"));
    btnEsc->setProperty(kHint, QStringLiteral("サーバーの検索を中止します。"));
    btnOk->setProperty(kHint, QStringLiteral("サーバーの検索を終了します。"));
    // With mrNone the closing is left to okClick and reject, which set chosen first.
    SetModalResult(btnOk, mrNone);
    SetModalResult(btnEsc, mrNone);
    connect(btnOk, &QPushButton::clicked, this, &TfmServer::okClick);
    connect(btnEsc, &QPushButton::clicked, this, &TfmServer::reject);

    cmbDrive = new QComboBox(this);
    cmbDrive->setObjectName(QStringLiteral("cmbDrive"));
    cmbDrive->setProperty(kHint, QStringLiteral("サーバードライブを選択します。"));
    for (const QChar d : serverDrives())
        cmbDrive->addItem(QString(d) + QStringLiteral(":"));
    // A null or blank drive, or one that is not offered, leaves the first entry selected, which is
    // C.
    if (!initialDrive.isNull() && initialDrive != QLatin1Char(' ')) {
        const int at = cmbDrive->findText(QString(initialDrive.toUpper()) + QStringLiteral(":"));
        if (at >= 0)
            cmbDrive->setCurrentIndex(at);
    }
    // activated comes only from the user, even when the same drive is picked again; setting the
    // index in code above does not start a scan.
    connect(cmbDrive, &QComboBox::activated, this, [this](int) { driveChosen(); });

    chkSort = new QCheckBox(QStringLiteral("データ名"), this);
    chkSort->setObjectName(QStringLiteral("chkSort"));
    chkSort->setProperty(kHint, QStringLiteral("リストをデータ名で並び替えます。"));
    connect(chkSort, &QCheckBox::toggled, this, [this](bool on) {
        // Read before the new order applies, so that the grid can return to the same folder.
        const QString folder = currentRow().holder;
        list_.setSortByName(on);
        procGridDataSet(folder);
    });

    grdList = new Grid(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    setUpListGrid(*grdList, 0, 0);
    // Enter pastes while a copy is armed and otherwise accepts the row. On an empty list it does
    // nothing.
    connect(grdList, &Grid::KeyDown, this, [this](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            key = 0;
            if (rowCount() == 0)
                return;
            if (commands_.isArmed())
                bbtnF2Click();
            else
                okClick();
        }
    });
    connect(grdList, &Grid::DblClick, this, [this](int r, int) {
        if (r >= 0 && r < rowCount())
            okClick();
    });

    btnF1 = makeHintButton(pnlFunction, QStringLiteral("F1：ヘルプ"), QStringLiteral("サーバーの検索の操作説明を開きます。"),
                           QStringLiteral("bbtnF1"));
    btnF2 = makeHintButton(pnlFunction, QString(), QString(), QStringLiteral("bbtnF2"));
    btnF3 = makeHintButton(pnlFunction, QStringLiteral("F3：初期化"), QStringLiteral("データの初期化を行います。"),
                           QStringLiteral("bbtnF3"));
    btnF4 = makeHintButton(pnlFunction, QStringLiteral("F4：追  加"), QStringLiteral("データ領域の追加を行います。"),
                           QStringLiteral("bbtnF4"));
    btnF5 = makeHintButton(pnlFunction, QStringLiteral("F5：削  除"), QStringLiteral("データの削除を行います。"),
                           QStringLiteral("bbtnF5"));
    connect(btnF1, &QPushButton::clicked, this, [this] {
        procHelpTopic(QStringLiteral("html\\topic6-5.htm"));
        if (grdList->isEnabled())
            grdList->setFocus();
        else
            cmbDrive->setFocus();
    });
    connect(btnF2, &QPushButton::clicked, this, &TfmServer::bbtnF2Click);
    connect(btnF3, &QPushButton::clicked, this, &TfmServer::bbtnF3Click);
    connect(btnF4, &QPushButton::clicked, this, &TfmServer::bbtnF4Click);
    connect(btnF5, &QPushButton::clicked, this, &TfmServer::bbtnF5Click);
    showArmed();

    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setFrameShape(QFrame::Panel);
    lblMessage->setFrameShadow(QFrame::Sunken);
    // Reports focus moves inside this window only, so the message stays as it was while a message
    // box is open.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!now || now->window() != this)
            return;
        if (const std::optional<QString> hint = hintOf(now, this))
            lblMessage->setText(*hint);
        else if (now == grdList || grdList->isAncestorOf(now))
            lblMessage->setText(QStringLiteral("[Enter]:選択終了  [Esc]:ｷｬﾝｾﾙ  [↑↓]:行移動  [Pgup/Pgdn]:頁移動"));
    });

    // Done after the last child is made, so that the function keys are seen from whichever control
    // has the focus.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    layoutControls();
    // Opens the list as the last scan left it.
    if (serverRootExists(drive())) {
        try {
            list_.open();
        } catch (const db::DbError&) {
            // The scan on showing makes the list.
        }
    }
}

TfmServer::~TfmServer()
{
    list_.close();
}

// The entries have the form "D:", so the first character is the letter. An empty box counts as C.
QChar TfmServer::drive() const
{
    const QString text = cmbDrive->currentText();
    return text.isEmpty() ? QChar(QLatin1Char('C')) : text.at(0).toUpper();
}

DataListRow TfmServer::currentRow()
{
    return currentListRow(*grdList, list_, rows_);
}

// Switches the controls that need a loaded list. The drive box, F1 and Esc stay usable, so the
// user can pick another drive or leave. OK loses its default state along with its enabled state,
// and okClick tests both.
void TfmServer::setListEnabled(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*> {chkSort, grdList, btnOk, btnF2, btnF3, btnF4, btnF5})
        w->setEnabled(on);
    btnOk->setDefault(on);
}

// Sets F3 to F5 by the copy state alone, so it has to run after setListEnabled(true), which
// switches them on regardless.
void TfmServer::showArmed()
{
    const bool armed = commands_.isArmed();
    markCopySource(*grdList, rows_, commands_);
    btnF2->setText(armed ? QStringLiteral("F2:貼　付") : QStringLiteral("F2：複  写"));
    btnF2->setProperty(kHint, armed ? QStringLiteral("データの貼付を行います。") : QStringLiteral("データの複写を行います。"));
    for (QPushButton* b : {btnF3, btnF4, btnF5})
        b->setEnabled(!armed);
}

void TfmServer::procGridDataSet(const QString& folder)
{
    const int select = fillListGrid(*grdList, list_, rows_, folder, kCaptionServer);
    markCopySource(*grdList, rows_, commands_);
    // Brings the list's cursor to the record the grid stands on; a negative index means that no
    // row was selected.
    if (select >= 0)
        list_.gotoKey(rows_[size_t(select)].searchKey);
}

// Rebuilds the list from the disk and shows it, standing on the folder the window was opened with.
// Without a RADARAR folder the list is turned off and emptied. A database error is reported here
// and not passed on, so the wait cursor is taken off in that case too.
void TfmServer::procRestoration()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QChar d = drive();
    QStringList skipped;
    try {
        // scanServer makes the table anew, so this window must not have it open meanwhile.
        list_.close();
        scanServer(d, &skipped);
        if (serverRootExists(d)) {
            list_.open();
            setListEnabled(true);
            showArmed();
            procGridDataSet(currentFolder_);
            grdList->setFocus();
        } else {
            setListEnabled(false);
            rows_.clear();
            grdList->RemoveItems(0, grdList->Items());
        }
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaptionServer, QStringLiteral("procRestoration"));
    }
    QApplication::restoreOverrideCursor();
    // Folders the list cannot name are told once, not at every scan.
    QStringList news;
    // The drive letter is part of what is remembered: a name already told for D is told again when
    // E has a folder of the same name.
    for (const QString& s : skipped)
        if (!toldSkipped_.contains(QString(d) + s)) {
            toldSkipped_.append(QString(d) + s);
            news.append(QStringLiteral("  ") + s);
        }
    if (!news.isEmpty())
        funcMsgDlg(QStringLiteral("フォルダ名が長すぎるため、次のフォルダは一覧に表示できません。,") + news.join(QLatin1Char(',')),
                   MsgKind::Warning);
}

// Gives true when the drive cannot be used. By then the reason has been shown, the list is empty
// and the focus is back on the drive box, so the caller only has to stop.
bool TfmServer::refuseDrive()
{
    const QString problem = serverDriveProblem(drive());
    if (problem.isEmpty())
        return false;
    QApplication::beep();
    funcMsgDlg(problem, MsgKind::Error);
    setListEnabled(false);
    rows_.clear();
    grdList->RemoveItems(0, grdList->Items());
    cmbDrive->setFocus();
    return true;
}

// Loads the drive shown in the box, or explains why it cannot.
void TfmServer::driveChosen()
{
    if (choosing_)
        return;
    // The messages and focus changes below would come back here through eventFilter. The flag
    // stops that, and the rollback clears it on each return path.
    const QScopedValueRollback<bool> once(choosing_, true);
    if (refuseDrive())
        return;
    if (serverRootExists(drive())) {
        setListEnabled(true);
        procRestoration();
        return;
    }
    QApplication::beep();
    funcMsgDlg(QStringLiteral("このドライブにはフォルダ<RADARAR>が存在しません。"), MsgKind::Information);
    setListEnabled(false);
    rows_.clear();
    grdList->RemoveItems(0, grdList->Items());
    cmbDrive->setFocus();
}

// With the list turned off this ends the window without a choice; with a loaded but empty list it
// does nothing.
void TfmServer::okClick()
{
    if (!btnOk->isEnabled() || !btnOk->isDefault()) {
        chosen = false;
        closeWith(mrCancel);
        return;
    }
    if (rowCount() == 0)
        return;
    // Copied before closeWith, which closes the list that currentRow works with.
    row = currentRow();
    chosen = true;
    closeWith(mrOk);
}

// Both OK and cancel end here. The list is closed first, so the table is no longer held open by
// this window when the caller goes on.
void TfmServer::closeWith(int result)
{
    list_.close();
    procFormSizeSave(this, resizeInfo_);
    QDialog::done(result);
}

// While a copy is armed, the first Esc only drops the copy; the next one leaves the window.
void TfmServer::reject()
{
    if (commands_.isArmed()) {
        commands_.disarm();
        showArmed();
        grdList->setFocus();
        return;
    }
    chosen = false;
    closeWith(mrCancel);
}

// The first call copies the selected row and arms, the second pastes into the row selected then.
// No button test is needed for a disabled list, since rows_ is emptied wherever the list is turned
// off.
void TfmServer::bbtnF2Click()
{
    if (rowCount() == 0)
        return;
    const DataListRow target = currentRow();
    if (!commands_.isArmed()) {
        if (commands_.copy(target))
            showArmed();
    } else {
        commands_.paste(target);
        // Redrawn whatever the paste did, so that F2 and the other buttons follow the real copy
        // state.
        showArmed();
        procGridDataSet(target.holder);
    }
    grdList->setFocus();
}

void TfmServer::bbtnF3Click()
{
    // Tests the copy state itself, because the F3 key gets here without passing through the
    // button.
    if (rowCount() == 0 || commands_.isArmed())
        return;
    const DataListRow target = currentRow();
    commands_.initialise(target);
    procGridDataSet(target.holder);
    grdList->setFocus();
}

// Adds a folder. This works on an empty list too, so the button's state is tested instead of the
// row count: a drive whose RADARAR folder is still empty needs this command first.
void TfmServer::bbtnF4Click()
{
    if (commands_.isArmed() || !btnF4->isEnabled())
        return;
    const QChar d = drive();
    QString proposed;
    try {
        proposed = proposedServerFolderName(d);
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaptionServer, QStringLiteral("bbtnF4Click"));
        return;
    }
    // Used when no folder was made; the name is then normally not in the list.
    QString select = serverRoot(d) + QLatin1Char('\\') + proposed;
    {
        // createServerFolder opens the same table itself, so it is closed here; procRestoration
        // opens it again.
        list_.close();
        TfmHolderAdd add(d, proposed, this);
        add.exec();
        if (!add.created().isEmpty())
            select = add.created();
    }
    procRestoration();
    // procRestoration has placed the grid on the folder the window was opened with; this moves it
    // to the new one.
    procGridDataSet(select);
    grdList->setFocus();
}

void TfmServer::bbtnF5Click()
{
    if (rowCount() == 0 || commands_.isArmed())
        return;
    const DataListRow target = currentRow();
    // The period is passed on as the text shown in the grid.
    commands_.remove(target, grdList->CellText(grdList->Row(), ListColumn::Period));
    procGridDataSet(target.holder);
    grdList->setFocus();
}

bool TfmServer::eventFilter(QObject* watched, QEvent* event)
{
    switch (plainKeyRelease(event)) {
    // F1 goes through click(), as its action is a lambda on the button; the other keys call their
    // methods, which make their own checks.
    case Qt::Key_F1: btnF1->click(); return true;
    case Qt::Key_F2: bbtnF2Click(); return true;
    case Qt::Key_F3: bbtnF3Click(); return true;
    case Qt::Key_F4: bbtnF4Click(); return true;
    case Qt::Key_F5: bbtnF5Click(); return true;
    default: break;
    }
    // Enter in the drive box loads the drive at once and is used up here, so it does not also
    // press the default button.
    if (watched == cmbDrive && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            driveChosen();
            return true;
        }
    }
    // Only the user moving within this window enters or leaves the box: the
    // box's own drop-down list, a message box and another window take and
    // give back the focus without that (on a real display each of them
    // would otherwise tell the drive again, or empty the list under the
    // open drop-down).
    bool popup = false;
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
        popup = why == Qt::PopupFocusReason || why == Qt::ActiveWindowFocusReason || choosing_;
    }
    // Entering the box empties the list, so that rows of one drive never stand beside the letter
    // of another.
    if (watched == cmbDrive && event->type() == QEvent::FocusIn && !popup) {
        // Until a drive is chosen the list shows nothing.
        setListEnabled(false);
        rows_.clear();
        grdList->RemoveItems(0, grdList->Items());
    }
    if (watched == cmbDrive && event->type() == QEvent::FocusOut && !popup) {
        // During FocusOut Qt already names the widget that receives the focus. Going to Esc or F1
        // does not load the drive, and an enabled grid means that it has been loaded already.
        QWidget* next = QApplication::focusWidget();
        if (next != btnEsc && next != btnF1 && !grdList->isEnabled())
            driveChosen();
    }
    return TmdlDefaultForm::eventFilter(watched, event);
}

// Does the first scan, at the first showing only. The drive is checked before it, and a refused
// drive leaves the window open on the drive box.
void TfmServer::showEvent(QShowEvent* event)
{
    TmdlDefaultForm::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    procFormResize(this, resizeInfo_);
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
    if (!refuseDrive())
        procRestoration();
}

void TfmServer::layoutControls()
{
    const int w = width();
    const int h = height();
    cmbDrive->setGeometry(8, 12, 70, 24);
    chkSort->setGeometry(100, 14, 100, 20);
    // At the designed height of 400 the grid gets 400 - 44 - 33 - 26 = 297 and ends at 341, two
    // pixels above the message line at 343.
    grdList->setGeometry(8, 44, w - 16, h - 44 - 33 - 26);
    lblMessage->setGeometry(0, h - 33 - 24, w, 22);
    int x = 6;
    for (QPushButton* b : {btnF1, btnF2, btnF3, btnF4, btnF5}) {
        b->setGeometry(x, 4, 81, 24);
        x += 85;
    }
}

void TfmServer::resizeEvent(QResizeEvent* event)
{
    TmdlDefaultForm::resizeEvent(event);
    if (resizeInfo_.State != 1) {
        layoutControls();
        return;
    }
    procFormResize(this, resizeInfo_);
    if (resizeList_) {
        // One eleventh of the visible height, but at least 16: a height of 330 gives rows of 30,
        // and 110 would give 10 and is raised to 16.
        const int rowHeight = std::max(16, grdList->viewport()->height() / 11);
        for (int r = 0; r < rowCount(); ++r)
            grdList->setRowHeight(r, rowHeight);
    }
}

bool funcServerSelect(const Caller& caller, QChar& drive, QString& currentFolder, DataListRow& row, bool resizeList,
                      QWidget* parent)
{
    // chosen decides the outcome, not the value of exec(). drive and row are written only on a
    // choice, so the caller's values survive a cancel; currentFolder is only read. The drive is
    // taken from the box, which still exists because the form lives until the return.
    TfmServer form(caller, drive, currentFolder, resizeList, parent);
    form.exec();
    if (!form.chosen)
        return false;
    drive = form.drive();
    row = form.row;
    return true;
}

}  // namespace wd::dataselect
