/*
 * Runs the modal window in which the user picks a company folder, and the entry function around
 * it. The window leaves the decisions to the Selection object, which owns the list, the copy state
 * and the current folder. A data command such as F3 or F4 reads the current row, calls Selection
 * or its commands, refills the grid on a folder and puts the focus back there. rows_ holds the
 * records behind the grid rows, and rowChanged keeps the list's cursor on the grid's row. OK, Esc
 * and the close box meet in done(), which can still refuse to close.
 */
#include "dataselect/gDBSelect.h"

#include "dataselect/ListGrid.h"
#include "dataselect/ServerList.h"
#include "dataselect/gServer.h"
#include "dataselect/mVerupInfo.h"
#include "foundation/core/uFunction.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/forms/FormSize.h"
#include "foundation/forms/gProgressBar.h"
#include "platform/widgets/grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace wd::dataselect {

namespace {

constexpr int kColPeriod = ListColumn::Period;
constexpr int kContentMaxLength = 40;

}  // namespace

// The order of the steps matters: showArmed needs the grid and the function buttons, the status
// callback needs lblMessage, and the event filters reach only the children that exist when they
// are installed.
TfmCompany::TfmCompany(Selection& selection, QWidget* parent)
    : TmdlDefaultForm(parent)
    , sel_(selection)
{
    setObjectName(QStringLiteral("fmCompany"));
    setWindowTitle(kCaption);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(760, 410);
    resizeInfo_.Remember = 1;

    btnEsc->setText(QStringLiteral("Esc:ｷｬﾝｾﾙ"));
    btnEsc->setProperty(kHint, QStringLiteral("データ選択を中止します。"));
    btnOk->setText(QStringLiteral("OK"));
    btnOk->setProperty(kHint, QStringLiteral("データ選択を終了します。"));
    // With mrNone the buttons carry no closing result of their own; okClick and reject decide
    // whether the window closes.
    SetModalResult(btnOk, mrNone);
    SetModalResult(btnEsc, mrNone);
    connect(btnOk, &QPushButton::clicked, this, &TfmCompany::okClick);
    connect(btnEsc, &QPushButton::clicked, this, &TfmCompany::reject);

    grpSort = new QGroupBox(QStringLiteral("並び替え"), this);
    grpSort->setObjectName(QStringLiteral("grpSort"));
    chkSort = new QCheckBox(QStringLiteral("データ名"), grpSort);
    chkSort->setObjectName(QStringLiteral("chkSort"));
    chkSort->setProperty(kHint, QStringLiteral("リストをデータ名で並び替えます。"));
    connect(chkSort, &QCheckBox::toggled, this, [this](bool on) {
        // The folder is read before the order changes, because afterwards the same grid row may
        // belong to another company.
        const QString folder = currentRow().holder;
        sel_.list.setSortByName(on);
        procGridDataSet(folder);
    });

    lblContent = new QLabel(QStringLiteral("データ 名"), this);
    lblContent->setObjectName(QStringLiteral("lblContent"));
    kedtContent = new QLineEdit(this);
    kedtContent->setObjectName(QStringLiteral("kedtContent"));
    kedtContent->setMaxLength(kContentMaxLength);
    kedtContent->setProperty(kHint, QStringLiteral("データ名を変更します。"));

    grdList = new Grid(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    setUpListGrid(*grdList, sel_.baseColour, sel_.alternateColour);

    connect(grdList, &Grid::KeyDown, this, [this](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            key = 0;
            if (rowCount() > 0)
                okClick();
        }
    });
    // A double click that hits no listed record is ignored.
    connect(grdList, &Grid::DblClick, this, [this](int row, int) {
        if (row >= 0 && row < rowCount())
            okClick();
    });
    connect(grdList, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) { rowChanged(); });

    btnRenew = makeHintButton(this, QStringLiteral("リスト更新"), QStringLiteral("データリストを再作成します。"),
                              QStringLiteral("btnRenew"));
    btnKaijyo = makeHintButton(this, QStringLiteral("解   除"), QStringLiteral("サーバ割り付けデータをこのリスト内から外します。"),
                               QStringLiteral("btnKaijyo"));
    btnF1 = makeHintButton(pnlFunction, QStringLiteral("F1:ヘルプ"), QStringLiteral("データ選択の操作説明を開きます。"),
                           QStringLiteral("bbtnF1"));
    // Made without text or hint; showArmed below fills in both, as they depend on the copy state.
    btnF2 = makeHintButton(pnlFunction, QString(), QString(), QStringLiteral("bbtnF2"));
    btnF3 = makeHintButton(pnlFunction, QStringLiteral("F3:初期化"), QStringLiteral("データの初期化を行います。"),
                           QStringLiteral("bbtnF3"));
    btnF4 = makeHintButton(pnlFunction, QStringLiteral("F4:復　元"), QStringLiteral("データの復元を行います。"),
                           QStringLiteral("bbtnF4"));
    btnF5 = makeHintButton(pnlFunction, QStringLiteral("F5:削　除"), QStringLiteral("データの削除を行います。"),
                           QStringLiteral("bbtnF5"));
    btnF6 = makeHintButton(pnlFunction, QStringLiteral("F6:サーバ"), QStringLiteral("サーバーのデータ選択を開きます。"),
                           QStringLiteral("bbtnF6"));
    connect(btnRenew, &QPushButton::clicked, this, &TfmCompany::btnRenewClick);
    connect(btnKaijyo, &QPushButton::clicked, this, &TfmCompany::btnKaijyoClick);
    connect(btnF1, &QPushButton::clicked, this, &TfmCompany::bbtnF1Click);
    connect(btnF2, &QPushButton::clicked, this, &TfmCompany::bbtnF2Click);
    connect(btnF3, &QPushButton::clicked, this, &TfmCompany::bbtnF3Click);
    connect(btnF4, &QPushButton::clicked, this, &TfmCompany::bbtnF4Click);
    connect(btnF5, &QPushButton::clicked, this, &TfmCompany::bbtnF5Click);
    connect(btnF6, &QPushButton::clicked, this, &TfmCompany::bbtnF6Click);
    showArmed();

    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setFrameShape(QFrame::Panel);
    lblMessage->setFrameShadow(QFrame::Sunken);

    // An empty text brings the list hint back. repaint() draws at once, since a running command
    // does not return to the event loop to have the label painted.
    sel_.commands.showStatus = [this](const QString& text) {
        lblMessage->setText(text.isEmpty() ? listHint() : text);
        lblMessage->repaint();
    };

    // This signal covers the whole application, so focusChanged has to sort out the other windows
    // itself.
    connect(qApp, &QApplication::focusChanged, this, &TfmCompany::focusChanged);
    // The filter goes on each child so that the function keys work whichever control has the
    // focus.
    const QList<QWidget*> children = findChildren<QWidget*>();
    for (QWidget* w : children)
        w->installEventFilter(this);
    installEventFilter(this);

    layoutControls();
    // Matches the sort box, which starts unchecked; setting the order here does not go through its
    // toggled handler.
    sel_.list.setSortByName(false);
    procGridDataSet(sel_.currentFolder);
    // The shared progress window of the commands goes with this window.
    procProgressBarCreate(this);
}

// The Selection outlives the window, and its status callback holds a pointer to it, so the
// callback is cleared here. Otherwise a later status text would reach a destroyed label.
TfmCompany::~TfmCompany()
{
    sel_.commands.showStatus = nullptr;
}

int TfmCompany::rowCount() const
{
    return int(rows_.size());
}

DataListRow TfmCompany::currentRow()
{
    return currentListRow(*grdList, sel_.list, rows_);
}

void TfmCompany::procGridUpDate(int gridRow, const DataListRow& row)
{
    writeListRow(*grdList, gridRow, row);
}

void TfmCompany::procGridDataSet(const QString& folder)
{
    fillListGrid(*grdList, sel_.list, rows_, folder, kCaption);
    markCopySource(*grdList, rows_, sel_.commands);
    // Called directly because Qt signals a cell change only when the current cell moves; a refill
    // that ends on the same cell would leave the name box with old text.
    rowChanged();
}

// Moves the list's cursor to the grid's row and shows its name. A searchKey of 0 means there is no
// row. While a name is being edited the box is left alone, or moving to another row would replace
// the typed text before contentLeft has stored it.
void TfmCompany::rowChanged()
{
    const DataListRow row = currentRow();
    if (row.searchKey > 0)
        sel_.list.gotoKey(row.searchKey);
    if (editingKey_ == 0)
        kedtContent->setText(row.searchKey > 0 ? row.content : QString());
}

// An empty folder means staying on the row the grid stands on now.
void TfmCompany::refreshRow(const QString& folder)
{
    procGridDataSet(folder.isEmpty() ? currentRow().holder : folder);
}

// Only a current folder that is in the list is read afresh. An error is reported, and the grid is
// refilled either way from what the list holds.
void TfmCompany::procDataListUpdate(const QString& routineName)
{
    try {
        if (sel_.list.gotoFolder(sel_.currentFolder))
            sel_.list.refresh(sel_.list.current().searchKey);
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, routineName);
    }
    refreshRow(sel_.currentFolder);
}

QString TfmCompany::listHint() const
{
    if (sel_.commands.isArmed())
        return QStringLiteral("カーソルを複写先に移動し［F2:貼　付］を押して下さい。複写元 <") + sel_.commands.source().holder
            + QLatin1Char('>');
    return QStringLiteral("[Enter]:選択終了  [Esc]:ｷｬﾝｾﾙ  [↑↓]:行移動  [Pgup/Pgdn]:頁移動");
}

// A control without a hint leaves the previous message standing.
void TfmCompany::showHint(QWidget* w)
{
    // The grid's own parts carry no text of their own.
    if (w == grdList || grdList->isAncestorOf(w))
        lblMessage->setText(listHint());
    else if (const std::optional<QString> hint = hintOf(w, this))
        lblMessage->setText(*hint);
}

// Runs for focus moves within this window only. When a message box or another program takes the
// focus, the early return keeps a name edit open; it ends when the focus goes to another control
// here.
void TfmCompany::focusChanged(QWidget* old, QWidget* now)
{
    if (!now || now->window() != this)
        return;
    showHint(now);
    const bool inList = now == grdList || grdList->isAncestorOf(now);
    if (inList && rowCount() == 0) {
        btnRenew->setEnabled(false);
        btnKaijyo->setEnabled(false);
    }
    if (now == kedtContent)
        contentEntered();
    else if (old == kedtContent)
        contentLeft();
}

// Lets the name be edited only when the row's folder holds a company; a database error counts as
// no company. On refusal editingKey_ stays 0, so the contentLeft that follows from moving the
// focus away does nothing.
void TfmCompany::contentEntered()
{
    const DataListRow row = currentRow();
    bool company = false;
    try {
        company = row.searchKey > 0 && hasCompany(row.holder);
    } catch (const db::DbError&) {
    }
    if (!company) {
        grdList->setFocus();
        return;
    }
    // Remembers the row by key, since the grid may stand on another row by the time the edit ends.
    editingKey_ = row.searchKey;
}

// Stores the edited name in the row where the edit began. An unchanged text writes nothing, and a
// refused rename puts the old name back.
void TfmCompany::contentLeft()
{
    const int key = editingKey_;
    // Cleared before the rename, so that the refill afterwards may write the box again and a
    // nested call finds no edit to store.
    editingKey_ = 0;
    if (key == 0 || !sel_.list.gotoKey(key))
        return;
    const DataListRow row = sel_.list.current();
    if (kedtContent->text() == row.content)
        return;
    if (sel_.rename(row, kedtContent->text()))
        refreshRow(row.holder);
    else
        kedtContent->setText(row.content);
}

// F1 and F2 stay usable while a copy is armed: F2 then pastes, and the commands that would act on
// other data wait until the copy is pasted or cancelled.
void TfmCompany::showArmed()
{
    const bool armed = sel_.commands.isArmed();
    markCopySource(*grdList, rows_, sel_.commands);
    btnF2->setText(armed ? QStringLiteral("F2:貼　付") : QStringLiteral("F2:複　写"));
    btnF2->setProperty(kHint, armed ? QStringLiteral("データの貼付を行います。") : QStringLiteral("データの複写を行います。"));
    for (QPushButton* b : {btnF3, btnF4, btnF5, btnF6})
        b->setEnabled(!armed);
}

// btnRenew and F1 are left out, so after a renewal that finds nothing the list can still be
// renewed.
void TfmCompany::enableCommands(bool on)
{
    for (QPushButton* b : {btnKaijyo, btnF2, btnF3, btnF4, btnF5, btnF6, btnOk})
        b->setEnabled(on);
}

void TfmCompany::okClick()
{
    if (rowCount() == 0)
        return;
    if (sel_.okLogic(currentRow())) {
        done(mrOk);
        // done() returns nothing, so visibility tells whether the close went through. If the close
        // rules refused, the window is still shown and the code goes on to refresh the row.
        if (!isVisible())
            return;
    }
    refreshRow(QString());
    grdList->setFocus();
}

// cancelLogic decides whether Esc closes the window. When it does not, the window stays, and a
// copy that was armed beforehand has its button and mark redrawn.
void TfmCompany::reject()
{
    // Read first, because cancelLogic may change the armed state.
    const bool wasArmed = sel_.commands.isArmed();
    if (sel_.cancelLogic()) {
        // Puts the grid on the current folder first, since done() hands the grid's row to the
        // close rules.
        procGridDataSet(sel_.currentFolder);
        done(mrCancel);
        return;
    }
    if (wasArmed)
        showArmed();
    showHint(grdList);
    grdList->setFocus();
}

// The one way out of the window. closeRules judges the row the grid stands on; on refusal the
// window stays open with that row refreshed. The window size is saved only when the close is
// certain.
void TfmCompany::done(int result)
{
    if (closing_)
        return;  // a close requested while the close rules run
    closing_ = true;
    const bool mayClose = sel_.closeRules(currentRow());
    closing_ = false;
    if (!mayClose) {
        refreshRow(QString());
        grdList->setFocus();
        return;
    }
    setAttribute(Qt::WA_InputMethodEnabled, false);
    procFormSizeSave(this, resizeInfo_);
    QDialog::done(result);
}

void TfmCompany::closeEvent(QCloseEvent* event)
{
    // The close box runs the close rules, as OK and Esc do.
    event->ignore();
    // A close event that arrives once the window is hidden must not run the rules a second time.
    if (isVisible())
        done(mrCancel);
}

void TfmCompany::bbtnF1Click()
{
    procHelpTopic(QStringLiteral("html\\topic4-5-2.htm"));
    grdList->setFocus();
}

// The first press copies the row and arms, the next one pastes into the row then selected. The
// button's state is tested because the F2 key calls this method directly and would pass over a
// disabled button.
void TfmCompany::bbtnF2Click()
{
    if (!btnF2->isEnabled() || rowCount() == 0)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const DataListRow row = currentRow();
    if (!sel_.commands.isArmed()) {
        // Both branches restore the cursor before their command runs, so the wait cursor covers
        // only the reading of the row.
        QApplication::restoreOverrideCursor();
        if (sel_.commands.copy(row))
            showArmed();
    } else {
        QApplication::restoreOverrideCursor();
        sel_.commands.paste(row);
        // Called whatever paste did, so the button shows the state the copy is really in.
        showArmed();
        refreshRow(row.holder);
    }
    showHint(grdList);
    grdList->setFocus();
}

void TfmCompany::bbtnF3Click()
{
    if (!btnF3->isEnabled() || rowCount() == 0)
        return;
    const DataListRow row = currentRow();
    sel_.initialise(row);
    refreshRow(row.holder);
    grdList->setFocus();
}

void TfmCompany::bbtnF4Click()
{
    if (!btnF4->isEnabled() || rowCount() == 0)
        return;
    const DataListRow row = currentRow();
    sel_.commands.restore(row);
    refreshRow(row.holder);
    grdList->setFocus();
}

void TfmCompany::bbtnF5Click()
{
    if (!btnF5->isEnabled() || rowCount() == 0)
        return;
    const DataListRow row = currentRow();
    // The period is handed over as the text shown in the grid, read before the command changes the
    // row.
    const QString period = grdList->CellText(grdList->Row(), kColPeriod);
    sel_.commands.remove(row, period);
    refreshRow(row.holder);
    grdList->setFocus();
}

// Links the row to a folder on a server drive. A local folder that already holds a company is
// refused before the server window opens; a row that is already a server link may be pointed at
// another folder.
void TfmCompany::bbtnF6Click()
{
    if (!btnF6->isEnabled() || rowCount() == 0)
        return;
    const DataListRow row = currentRow();
    try {
        if (!isServerFolder(row.holder) && hasCompany(row.holder)) {
            funcMsgDlg(QStringLiteral("指定のフォルダにはデータが存在します。"), MsgKind::Error);
            grdList->setFocus();
            return;
        }
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("bbtnF6Click"));
        return;
    }
    DataListRow chosen;
    // Working copies: the selection's drive changes only when the server window ends with a
    // choice, and its current folder is not touched by the window at all.
    QChar drive = sel_.serverDrive;
    QString folder = sel_.currentFolder;
    if (!funcServerSelect(sel_.caller, drive, folder, chosen, sel_.resizeList, this))
        return;
    sel_.serverDrive = drive;
    // When the link fails the grid goes back to the row it was asked for.
    if (sel_.link(row, chosen))
        procGridDataSet(chosen.holder);
    else
        procGridDataSet(row.holder);
    grdList->setFocus();
}

// renewList returns the folder to stand on. With no rows left, the commands that need a row are
// switched off.
void TfmCompany::btnRenewClick()
{
    const QString folder = sel_.renewList(currentRow());
    procGridDataSet(folder);
    if (rowCount() == 0) {
        kedtContent->clear();
        enableCommands(false);
    }
    grdList->setFocus();
}

// Takes a server folder out of the list; a local row is left alone. The beep marks that the folder
// is the current one. Afterwards the slot shows its local folder again, found through the row's
// holderNo.
void TfmCompany::btnKaijyoClick()
{
    const DataListRow row = currentRow();
    if (!isServerFolder(row.holder))
        return;
    if (sameFolder(row.holder, sel_.currentFolder))
        QApplication::beep();
    if (sel_.unlink(row))
        procGridDataSet(localSlotFolder(row.holderNo));
    if (rowCount() == 0) {
        kedtContent->clear();
        btnRenew->setEnabled(false);
        enableCommands(false);
    }
    grdList->setFocus();
}

// Function keys act on release. Returning true ends the event here; passed on, it could travel to
// the parent, which has the same filter, and run the command twice.
bool TfmCompany::eventFilter(QObject* watched, QEvent* event)
{
    switch (plainKeyRelease(event)) {
    case Qt::Key_F1: bbtnF1Click(); return true;
    case Qt::Key_F2: bbtnF2Click(); return true;
    case Qt::Key_F3: bbtnF3Click(); return true;
    case Qt::Key_F4: bbtnF4Click(); return true;
    case Qt::Key_F5: bbtnF5Click(); return true;
    case Qt::Key_F6: bbtnF6Click(); return true;
    default: break;
    }
    return TmdlDefaultForm::eventFilter(watched, event);
}

void TfmCompany::layoutControls()
{
    const int w = width();
    const int h = height();
    grpSort->setGeometry(8, 4, 110, 44);
    chkSort->setGeometry(12, 18, 90, 20);
    lblContent->setGeometry(130, 20, 60, 20);
    kedtContent->setGeometry(190, 18, 320, 22);
    btnRenew->setGeometry(w - 196, 16, 90, 26);
    btnKaijyo->setGeometry(w - 100, 16, 90, 26);
    // At the designed height of 410 the grid gets 410 - 54 - 33 - 26 = 297 and ends at 351, two
    // pixels above the message line at 353.
    grdList->setGeometry(8, 54, w - 16, h - 54 - 33 - 26);
    lblMessage->setGeometry(0, h - 33 - 24, w, 22);
    int x = 6;
    for (QPushButton* b : {btnF1, btnF2, btnF3, btnF4, btnF5, btnF6}) {
        b->setGeometry(x, 4, 81, 24);
        x += 85;
    }
}

void TfmCompany::resizeEvent(QResizeEvent* event)
{
    TmdlDefaultForm::resizeEvent(event);
    // Until the window is first shown it is laid out as designed; from then
    // on the shared window-size memory rescales it.
    if (resizeInfo_.State != 1) {
        layoutControls();
        return;
    }
    procFormResize(this, resizeInfo_);
    if (sel_.resizeList) {
        procGridColResize(this, grdList, gridInfo_);
        procGridRowHeight(grdList, 1, 10, QString());
        QFont f = grdList->font();
        // pixelSize() is -1 for a font set in points, hence the fallback of 12.
        f.setPixelSize(font().pixelSize() > 0 ? font().pixelSize() : 12);
        grdList->setFont(f);
    }
}

// The set-up runs at the first showing only, as a window gets further show events, for example
// after being minimised.
void TfmCompany::showEvent(QShowEvent* event)
{
    TmdlDefaultForm::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    // Taken before procFormResize, so that the grid's sizes are recorded as designed.
    procGridSizeInfoSet(grdList, gridInfo_);
    procFormResize(this, resizeInfo_);
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
    procDataListUpdate(QStringLiteral("FormShow"));
    grdList->setFocus();
    showHint(grdList);
}

// The Selection is built after the aliases are set and before the window, which keeps a reference
// to it. funcDllFree(1) answers funcDllLoad(1) on both return paths. userAllowed is written only
// once the window has been shown.
bool funcDBSelect(TSystemDef& settings, bool allowWrite, bool& userAllowed)
{
    setSelectionAliases();
    installVersionUpWindows();
    HelpFileName = QStringLiteral("Quilloc.chm");
    funcDllLoad(1);
    Selection selection(settings, allowWrite);
    if (!selection.openList()) {
        funcDllFree(1);
        return false;
    }
    {
        // The inner block destroys the window before finish() runs, so the status callback is
        // already cleared by then.
        TfmCompany form(selection);
        form.exec();
    }
    userAllowed = selection.userAllowed;
    const bool accepted = selection.finish(settings);
    funcDllFree(1);
    return accepted;
}

}  // namespace wd::dataselect
