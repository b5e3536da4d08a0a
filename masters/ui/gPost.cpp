/*
 * Shows the company's posts in a grid and edits one at a time through edit_, a working copy that
 * the two edit boxes write into as the user types. reload() reads the rows and passes one to
 * showRow(), which refreshes edit_, the boxes and the buttons. inserting_ and dirty_ say whether
 * anything is waiting to be saved, and DbUpdate() does the saving when the panel is left, before
 * an add and on closing. Loading mutes the grid's selection signal while code moves the cursor,
 * and SaveFlag carries a refused save over to the next entry into the panel.
 */
#include "masters/ui/gPost.h"

#include "foundation/controls/FieldEdit.h"
#include "foundation/controls/KeyEdit.h"
#include "foundation/core/gDataModule1.h"
#include "foundation/core/uGfunc.h"
#include "foundation/printing/mPrint.h"
#include "masters/ui/OrgLists.h"
#include "masters/ui/OrgWindows.h"
#include "platform/widgets/grid.h"

#include <QApplication>
#include <QPushButton>

namespace wd::masters {

namespace {

const QString kCaption = QStringLiteral("役職設定");

}  // namespace

QWidget* procPostShow(int mode, QWidget* parent)
{
    return funcOrgShow<TfmPost>(mode, parent);
}

TfmPost::TfmPost(QWidget* parent) : TfmOrgMaster(parent)
{
    setObjectName(QStringLiteral("fmPost"));
    setWindowTitle(kCaption);
    HelpTopic = QStringLiteral("html\\topic4-3-8.htm");
    resize(520, 420);

    bbtn1 = funcOrgButton(pnlTop, "bbtn1", QStringLiteral("追加(&A)"), 8);
    bbtn1->setToolTip(QStringLiteral("新しく役職を追加します。"));
    bbtn2 = funcOrgButton(pnlTop, "bbtn2", QStringLiteral("削除(&D)"), 104);
    bbtn2->setToolTip(QStringLiteral("選択している役職を削除します。"));
    bbtn2->setEnabled(false);

    pnlList = new QWidget(this);
    pnlList->setObjectName(QStringLiteral("pnlList"));
    pnlList->setGeometry(0, 32, 240, 350);
    funcOrgLabel(pnlList, QStringLiteral("役職"), 8, 0);
    dbgrdGroup = new Grid(pnlList);
    dbgrdGroup->setObjectName(QStringLiteral("dbgrdGroup"));
    dbgrdGroup->setGeometry(8, 24, 224, 320);
    dbgrdGroup->setCols(2);
    dbgrdGroup->setColWidth(0, 50);
    dbgrdGroup->setColWidth(1, 150);
    dbgrdGroup->setViewMode(true);

    pnlEdit = new QWidget(this);
    pnlEdit->setObjectName(QStringLiteral("pnlEdit"));
    pnlEdit->setGeometry(248, 32, 264, 120);
    EditPanel = pnlEdit;
    funcOrgLabel(pnlEdit, QStringLiteral("役職コード"), 8, 24);
    kedtPostCD = funcOrgEdit(pnlEdit, "kedtPostCD", 110, 24, 60, 4, false);
    funcOrgLabel(pnlEdit, QStringLiteral("役職名"), 8, 54);
    kdedtPostNM = funcOrgEdit(pnlEdit, "kdedtPostNM", 110, 54, 150, 20, true);

    procFieldRule(kedtPostCD, funcPostRules().of(QStringLiteral("PostCD")));
    procFieldRule(kdedtPostNM, funcPostRules().of(QStringLiteral("PostNM")));
    connect(bbtn1, &QPushButton::clicked, this, [this] { bbtn1Click(); });
    connect(bbtn2, &QPushButton::clicked, this, [this] { bbtn2Click(); });
    // Row changes are ignored while the list is being filled, and while the focus is inside the
    // edit panel, where showRow() would overwrite edit_ and drop what was typed.
    connect(dbgrdGroup, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (!Loading && !pnlEdit->isAncestorOf(QApplication::focusWidget()))
            showRow(row);
    });
    connect(dbgrdGroup, &Grid::DblClick, this, [this] { kedtPostCD->setFocus(); });
    connect(dbgrdGroup, &Grid::KeyDown, this, [this](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return;
        // Zeroing the key consumes Enter. On an empty list it starts a new post, otherwise it
        // moves on to the code box.
        key = 0;
        if (rows_.isEmpty() && !inserting_)
            bbtn1Click();
        else
            kedtPostCD->setFocus();
    });
    // textEdited fires for user input only, not for setText(), so showRow() can fill the boxes
    // without marking the post dirty.
    connect(kedtPostCD, &QLineEdit::textEdited, this, [this](const QString& t) {
        edit_.code = t;
        dirty_ = true;
    });
    connect(kdedtPostNM, &QLineEdit::textEdited, this, [this](const QString& t) {
        edit_.name = t;
        dirty_ = true;
    });
}

void TfmPost::FormCreate()
{
    try {
        reload(-1);
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("FormCreate"));
        return;
    }
    TfmDefaultForm::FormCreate();
    dbgrdGroup->setFocus();
}

// Selects the row whose key matches. A key that matches none, such as the -1 callers pass, falls
// back to the first row, and an empty list gives -1, which showRow() turns into a blank post.
void TfmPost::reload(int key)
{
    Loading = true;
    rows_ = funcPostRows(funcCompanyDb());
    dbgrdGroup->setItems(int(rows_.size()));
    int current = rows_.isEmpty() ? -1 : 0;
    for (int i = 0; i < rows_.size(); ++i) {
        dbgrdGroup->setCellText(i, 0, funcTrim(rows_[i].code));
        dbgrdGroup->setCellText(i, 1, rows_[i].name);
        if (rows_[i].key == key)
            current = i;
    }
    inserting_ = false;
    if (current >= 0)
        dbgrdGroup->SelectCell(current, 0);
    // The selection signal was muted above, so the row has to be shown explicitly.
    Loading = false;
    showRow(current);
}

void TfmPost::showRow(int row)
{
    if (row >= 0 && row < rows_.size()) {
        edit_ = rows_[row];
    } else {
        edit_ = TPostRow{};
    }
    dirty_ = false;
    // Only the box gets the trimmed code; edit_.code keeps the stored form until the user types in
    // the box.
    kedtPostCD->setText(funcTrim(edit_.code));
    kdedtPostNM->setText(edit_.name);
    setButtons();
}

int TfmPost::currentKey() const
{
    return edit_.key;
}

void TfmPost::setButtons()
{
    bbtn1->setEnabled(true);
    bbtn2->setEnabled(!inserting_ && edit_.key > 0);
}

// Adds a grid row that has no entry in rows_, so until the next reload() the grid is one row
// longer than the list. With 3 posts the new row has index 3, which is outside rows_.
void TfmPost::startInsert()
{
    Loading = true;
    const int row = dbgrdGroup->AddItem();
    dbgrdGroup->SelectCell(row, 0);
    Loading = false;
    inserting_ = true;
    edit_ = TPostRow{};
    dirty_ = false;
    kedtPostCD->clear();
    kdedtPostNM->clear();
    setButtons();
}

void TfmPost::enterPanel()
{
    // After a refused save the focus comes back here with SaveFlag false. Returning early leaves
    // the rejected input as it is.
    if (!SaveFlag)
        return;
    if (rows_.isEmpty() && !inserting_)
        startInsert();
    bbtn2->setEnabled(false);
}

void TfmPost::leavePanel(QWidget*)
{
    DbUpdate();
}

// Checks the key first and writes only if that passes. Returns true when there is nothing to save.
bool TfmPost::DbUpdate()
{
    SaveFlag = true;
    if (!inserting_ && !dirty_)
        return true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const db::Database company = funcCompanyDb();
    bool ok = funcPostKeyCheck(company, edit_.key, edit_.code, kCaption) == 1;
    if (ok)
        ok = procPostUpdate(company, edit_, kCaption);
    QApplication::restoreOverrideCursor();
    if (!ok) {
        // SaveFlag must be cleared before the focus moves, because enterPanel() reads it.
        SaveFlag = false;
        kedtPostCD->setFocus();
        return false;
    }
    // The post is already stored at this point, so a failed reread is reported but the result
    // stays true.
    try {
        reload(edit_.key);
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("procUpdateRecord"));
    }
    return true;
}

void TfmPost::bbtn1Click()
{
    // When the button itself has the focus, leaving the panel has already run the save through
    // leavePanel(). Otherwise pending input is saved here, and a refusal cancels the add.
    if ((inserting_ || dirty_) && !bbtn1->hasFocus()) {
        if (!DbUpdate())
            return;
    }
    kedtPostCD->setFocus();
    startInsert();
}

void TfmPost::bbtn2Click()
{
    // Taking the focus out of the panel first lets pending input be dealt with before the post is
    // judged. An unsaved new post has nothing stored to delete.
    dbgrdGroup->setFocus();
    if (inserting_ || edit_.key <= 0)
        return;
    if (funcPostDelete(funcCompanyDb(), edit_.key, edit_.name, kCaption) != TDeleteResult::Deleted)
        return;
    try {
        reload(-1);
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("procDeleteRecord"));
    }
}

void TfmPost::RestoreData()
{
    if (PrintBusy)
        return;
    SaveFlag = true;
    // A new post has no stored row to return to, so -1 selects the first one. Rereading the rows
    // discards the edits and clears inserting_ and dirty_, so moving the focus to the grid
    // afterwards finds nothing to save.
    const int key = inserting_ ? -1 : edit_.key;
    try {
        reload(key);
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("btnESCClick"));
    }
    dbgrdGroup->setFocus();
}

void TfmPost::btnF3Click()
{
    runPrint({pnlTop, pnlList, pnlEdit}, [this] {
        TmdlPrint dialog(this);
        dialog.FormCreate();
        const int result = dialog.exec();
        // The date option is read after the dialog closes but while the object still exists.
        // Results other than mrOk and mrYes print nothing.
        const TListDate date = funcDialogDate(dialog.ChkbDate->isChecked());
        if (result == mrOk || result == mrYes)
            procListOutput(result, [&] { return procPrnPost(funcCompanyDb(), date); }, kCaption);
    });
}

void TfmPost::FormClose(TCloseAction& Action)
{
    // PrintBusy is tested first, so no save is tried during printing. Either condition vetoes the
    // close.
    if (PrintBusy || !DbUpdate()) {
        Action = caNone;
        return;
    }
    TfmDefaultForm::FormClose(Action);
}

}  // namespace wd::masters
