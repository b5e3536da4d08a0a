/*
 * Shows the departments as a tree on the left and the fields of the current one on the right,
 * where they are added, edited, deleted and printed. reload reads the rows into rows_ and refills
 * the tree; showNode copies the current node's row into edit_, and toControls and fromControls
 * move it to and from the fields. Leaving the panel and closing the window go through DbUpdate,
 * which checks, saves and reloads. Loading silences selection changes made by code, while
 * inserting_ and dirty_ tell whether there is anything to save.
 */
#include "masters/ui/gBumon.h"

#include "foundation/controls/FieldEdit.h"
#include "foundation/controls/KeyCheckBox.h"
#include "foundation/controls/KeyEdit.h"
#include "foundation/controls/KeyMaskEdit.h"
#include "foundation/core/gDataModule1.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/selection/BumonTree.h"
#include "masters/ui/mPrintBumon.h"
#include "masters/ui/mTown.h"
#include "masters/ui/OrgLists.h"
#include "masters/ui/OrgWindows.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace wd::masters {

namespace {

const QString kCaption = QStringLiteral("部門設定");
// The item data slot that holds a node's row key; a node added but not yet saved holds -1.
constexpr int kKeyRole = Qt::UserRole;

// Counts the ancestors, so a top node is level 0 and a node two steps below it is level 2, the
// same numbering as TBumonRow::level.
int nodeLevel(const QTreeWidgetItem* node)
{
    int level = 0;
    for (const QTreeWidgetItem* p = node->parent(); p; p = p->parent())
        ++level;
    return level;
}

}  // namespace

QWidget* procBumonShow(int mode, QWidget* parent)
{
    return funcOrgShow<TfmBumon>(mode, parent);
}

TfmBumon::TfmBumon(QWidget* parent) : TfmOrgMaster(parent)
{
    setObjectName(QStringLiteral("fmBumon"));
    setWindowTitle(kCaption);
    HelpTopic = QStringLiteral("html\\topic4-3-7.htm");
    resize(780, 462);

    bbtnSame = funcOrgButton(pnlTop, "bbtnSame", QStringLiteral("同階層(&A)"), 8);
    bbtnChild = funcOrgButton(pnlTop, "bbtnChild", QStringLiteral("子階層(&C)"), 104);
    bbtnDel = funcOrgButton(pnlTop, "bbtnDel", QStringLiteral("削除(&D)"), 200);
    bbtnChild->setEnabled(false);
    bbtnDel->setEnabled(false);

    pnlTree = new QWidget(this);
    pnlTree->setObjectName(QStringLiteral("pnlTree"));
    pnlTree->setGeometry(0, 32, 300, 392);
    funcOrgLabel(pnlTree, QStringLiteral("部門"), 8, 0);
    kcboxExpand = new TKeyCheckBox(pnlTree);
    kcboxExpand->setObjectName(QStringLiteral("kcboxExpand"));
    kcboxExpand->setText(QStringLiteral("展開"));
    kcboxExpand->setGeometry(220, 0, 70, 22);
    kcboxExpand->setChecked(true);
    tviwBumon = new QTreeWidget(pnlTree);
    tviwBumon->setObjectName(QStringLiteral("tviwBumon"));
    tviwBumon->setGeometry(8, 24, 284, 364);
    tviwBumon->setHeaderHidden(true);
    tviwBumon->setEditTriggers(QAbstractItemView::NoEditTriggers);

    pnlEdit = new QWidget(this);
    pnlEdit->setObjectName(QStringLiteral("pnlEdit"));
    pnlEdit->setGeometry(308, 32, 470, 392);
    EditPanel = pnlEdit;
    lblParent = new QLabel(pnlEdit);
    lblParent->setObjectName(QStringLiteral("lblParent"));
    lblParent->setGeometry(8, 0, 450, 22);
    funcOrgLabel(pnlEdit, QStringLiteral("部門コード"), 8, 28);
    kedtBumonCD = funcOrgEdit(pnlEdit, "kedtBumonCD", 110, 28, 60, 4, false);
    funcOrgLabel(pnlEdit, QStringLiteral("部門名"), 8, 56);
    kdedtBumonNM = funcOrgEdit(pnlEdit, "kdedtBumonNM", 110, 56, 180, 20, true);

    pnlBranch = new QWidget(pnlEdit);
    pnlBranch->setObjectName(QStringLiteral("pnlBranch"));
    pnlBranch->setGeometry(0, 88, 470, 176);
    funcOrgLabel(pnlBranch, QStringLiteral("メールアドレス"), 8, 0);
    kdedtBMailAddress1 = funcOrgEdit(pnlBranch, "kdedtBMailAddress1", 110, 0, 340, 50, false);
    funcOrgLabel(pnlBranch, QStringLiteral("ＴＥＬ"), 8, 28);
    kdedtBTel = funcOrgEdit(pnlBranch, "kdedtBTel", 110, 28, 140, 15, false);
    funcOrgLabel(pnlBranch, QStringLiteral("郵便番号"), 8, 56);
    kmedtBPostCode = new TKeyMaskEdit(pnlBranch);
    kmedtBPostCode->setObjectName(QStringLiteral("kmedtBPostCode"));
    kmedtBPostCode->setGeometry(110, 56, 80, 22);
    // The hyphen belongs to the text, so a field with no digits still returns it; fromControls
    // turns that case into an empty post code.
    kmedtBPostCode->SetEditMask(QStringLiteral("999\\-9999;1; "));
    kmedtBPostCode->setAttribute(Qt::WA_InputMethodEnabled, false);
    funcOrgLabel(pnlBranch, QStringLiteral("住所１"), 8, 84);
    kdedtBAddress1 = funcOrgEdit(pnlBranch, "kdedtBAddress1", 110, 84, 340, 40, true);
    funcOrgLabel(pnlBranch, QStringLiteral("住所２"), 8, 112);
    kdedtBAddress2 = funcOrgEdit(pnlBranch, "kdedtBAddress2", 110, 112, 340, 40, true);
    funcOrgLabel(pnlBranch, QStringLiteral("担当者"), 8, 140);
    kdedtBTanto = funcOrgEdit(pnlBranch, "kdedtBTanto", 110, 140, 180, 20, true);

    gboxHonsya = new QGroupBox(pnlEdit);
    gboxHonsya->setObjectName(QStringLiteral("gboxHonsya"));
    gboxHonsya->setGeometry(8, 270, 450, 110);
    kdcboxBMailKbn2 = new TKeyCheckBox(gboxHonsya);
    kdcboxBMailKbn2->setObjectName(QStringLiteral("kdcboxBMailKbn2"));
    kdcboxBMailKbn2->setText(QStringLiteral("送受信する"));
    kdcboxBMailKbn2->setGeometry(8, 8, 120, 22);
    gboxMail2 = new QGroupBox(gboxHonsya);
    gboxMail2->setObjectName(QStringLiteral("gboxMail2"));
    gboxMail2->setGeometry(8, 34, 434, 70);
    kdcboxSyoninKbn = new TKeyCheckBox(gboxMail2);
    kdcboxSyoninKbn->setObjectName(QStringLiteral("kdcboxSyoninKbn"));
    kdcboxSyoninKbn->setText(QStringLiteral("計算結果の承認をする"));
    kdcboxSyoninKbn->setGeometry(8, 6, 200, 22);
    funcOrgLabel(gboxMail2, QStringLiteral("メールアドレス"), 8, 36);
    kdedtBMailAddress2 = funcOrgEdit(gboxMail2, "kdedtBMailAddress2", 110, 36, 310, 50, false);

    const FieldRules& rules = funcBumonRules();
    procFieldRule(kedtBumonCD, rules.of(QStringLiteral("BumonCD1")));
    procFieldRule(kdedtBumonNM, rules.of(QStringLiteral("BumonNM1")));
    procFieldRule(kdedtBMailAddress1, rules.of(QStringLiteral("BMailAddress1")));
    procFieldRule(kdedtBTel, rules.of(QStringLiteral("BTel")));
    procFieldRule(kmedtBPostCode, FieldRule::digitCode(QStringLiteral("郵便番号"), 7, true));
    procFieldRule(kdedtBAddress1, rules.of(QStringLiteral("BAddress1")));
    procFieldRule(kdedtBAddress2, rules.of(QStringLiteral("BAddress2")));
    procFieldRule(kdedtBTanto, rules.of(QStringLiteral("BTanto")));
    procFieldRule(kdedtBMailAddress2, rules.of(QStringLiteral("BMailAddress2")));
    connect(bbtnSame, &QPushButton::clicked, this, [this] { bbtnSameClick(); });
    connect(bbtnChild, &QPushButton::clicked, this, [this] { bbtnChildClick(); });
    connect(bbtnDel, &QPushButton::clicked, this, [this] { bbtnDelClick(); });
    connect(kcboxExpand, &QCheckBox::clicked, this, [this](bool on) {
        on ? tviwBumon->expandAll() : tviwBumon->collapseAll();
        showNode(tviwBumon->currentItem());
        tviwBumon->setFocus();
    });
    // The row is left alone while reload or add moves the selection, while a new node is pending,
    // and while the focus is in the edit panel, because showNode would overwrite edit_ and clear
    // dirty_.
    connect(tviwBumon, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* now) {
        if (!Loading && !inserting_ && !pnlEdit->isAncestorOf(QApplication::focusWidget()))
            showNode(now);
    });
    connect(tviwBumon, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (tviwBumon->topLevelItemCount() == 0)
            bbtnSameClick();
        kedtBumonCD->setFocus();
    });
    // textEdited fires for typing but not for setText, so filling the fields in toControls does
    // not mark the row as changed. Each keystroke also refreshes the node's caption in the tree.
    for (TKeyEdit* e : {kedtBumonCD, kdedtBumonNM, kdedtBMailAddress1, kdedtBTel, kdedtBAddress1, kdedtBAddress2,
                        kdedtBTanto, kdedtBMailAddress2})
        connect(e, &QLineEdit::textEdited, this, [this] {
            dirty_ = true;
            fromControls();
            nodeText();
        });
    // Only the flag is set here; the post code itself reaches edit_ when DbUpdate calls
    // fromControls.
    connect(kmedtBPostCode, &QLineEdit::textEdited, this, [this] { dirty_ = true; });
    for (TKeyCheckBox* c : {kdcboxBMailKbn2, kdcboxSyoninKbn})
        connect(c, &QCheckBox::clicked, this, [this] {
            dirty_ = true;
            fromControls();
            gboxMail2->setVisible(edit_.mailKbn2);
        });
}

void TfmBumon::FormCreate()
{
    // Must be set before reload, because toControls uses it to decide which of the panels are
    // visible.
    honsiten_ = KaisyaDef.HonsitenKbn == 1;
    try {
        reload(-1);
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("FormCreate"));
        return;
    }
    TfmDefaultForm::FormCreate();
    tviwBumon->setFocus();
}

// Searches the nodes of all levels and returns null when none carries the key.
QTreeWidgetItem* TfmBumon::findNode(int key) const
{
    for (QTreeWidgetItemIterator it(tviwBumon); *it; ++it)
        if ((*it)->data(0, kKeyRole).toInt() == key)
            return *it;
    return nullptr;
}

// Gives -1 for a top node and for null, which reload then treats as a key without a node.
int TfmBumon::parentKey(QTreeWidgetItem* node) const
{
    return node && node->parent() ? node->parent()->data(0, kKeyRole).toInt() : -1;
}

// Rebuilds the tree from the database and selects the node with the given key, or the first top
// node if there is none. With no rows at all the current node is null and showNode displays a
// blank row. Takes the key by value, so callers may pass one read from edit_ or from a node that
// is about to be cleared.
void TfmBumon::reload(int key)
{
    Loading = true;
    rows_ = funcBumonRows(funcCompanyDb());
    tviwBumon->clear();
    QList<TBumonNode> nodes;
    for (const TBumonRow& r : rows_)
        nodes.append({r.key, r.level, r.nodeText()});
    procBumonTreeFill(tviwBumon, nodes);
    kcboxExpand->isChecked() ? tviwBumon->expandAll() : tviwBumon->collapseAll();
    inserting_ = false;
    QTreeWidgetItem* current = findNode(key);
    if (!current)
        current = tviwBumon->topLevelItem(0);
    tviwBumon->setCurrentItem(current);
    // Released only after the selection is set, so the row is shown once, by the direct call
    // below, and node_ no longer points into the cleared tree.
    Loading = false;
    showNode(current);
}

// Makes the node current and replaces edit_ with its stored row, dropping whatever was typed but
// not saved. A null node or an unknown key leaves a blank row.
void TfmBumon::showNode(QTreeWidgetItem* node)
{
    node_ = node;
    edit_ = TBumonRow{};
    if (node) {
        const int key = node->data(0, kKeyRole).toInt();
        for (const TBumonRow& r : rows_)
            if (r.key == key)
                edit_ = r;
    }
    dirty_ = false;
    toControls();
    setButtons();
}

void TfmBumon::toControls()
{
    const int level = edit_.level;
    QStringList path;
    // Joins the names above the row's own level: level 2 shows names[0]－names[1], and level 0
    // leaves the label empty.
    for (int i = 0; i < level; ++i)
        path << edit_.names[size_t(i)];
    lblParent->setText(path.join(QStringLiteral("－")));
    kedtBumonCD->setText(funcTrim(edit_.code()));
    kdedtBumonNM->setText(edit_.name());
    kdedtBMailAddress1->setText(edit_.mailAddress1);
    kdedtBTel->setText(edit_.tel);
    kmedtBPostCode->setText(edit_.postCode);
    kdedtBAddress1->setText(edit_.address1);
    kdedtBAddress2->setText(edit_.address2);
    kdedtBTanto->setText(edit_.tanto);
    kdcboxBMailKbn2->setChecked(edit_.mailKbn2);
    kdcboxSyoninKbn->setChecked(edit_.syoninKbn);
    kdedtBMailAddress2->setText(edit_.mailAddress2);
    // The branch and head office blocks depend on the company setting as well as the row, so both
    // stay hidden when honsiten_ is false.
    pnlBranch->setVisible(honsiten_ && edit_.mailKbn1);
    gboxHonsya->setVisible(honsiten_ && edit_.honsyaKbn);
    gboxMail2->setVisible(edit_.mailKbn2);
}

void TfmBumon::fromControls()
{
    // The typed code and name belong to the slot of the row's own level; the slots of its
    // ancestors are left as they were loaded.
    const size_t own = size_t(edit_.level);
    edit_.codes[own] = kedtBumonCD->text();
    edit_.names[own] = kdedtBumonNM->text();
    edit_.mailAddress1 = kdedtBMailAddress1->text();
    edit_.tel = kdedtBTel->text();
    edit_.postCode = funcTrim(kmedtBPostCode->text()) == QLatin1String("-") ? QString() : kmedtBPostCode->text();
    edit_.address1 = kdedtBAddress1->text();
    edit_.address2 = kdedtBAddress2->text();
    edit_.tanto = kdedtBTanto->text();
    edit_.mailKbn2 = kdcboxBMailKbn2->isChecked();
    edit_.syoninKbn = kdcboxSyoninKbn->isChecked();
    edit_.mailAddress2 = kdedtBMailAddress2->text();
}

void TfmBumon::nodeText()
{
    if (node_)
        node_->setText(0, funcPadCode(edit_.code()) + QLatin1Char(':') + edit_.name());
}

// A node on the deepest level, kBumonLevels - 1, cannot have a child, and only a stored row, with
// a key above 0, can be deleted. The same-level button stays enabled because it also starts the
// first node of an empty tree.
void TfmBumon::setButtons()
{
    const bool any = node_ != nullptr;
    bbtnSame->setEnabled(true);
    bbtnChild->setEnabled(any && !inserting_ && edit_.level < kBumonLevels - 1);
    bbtnDel->setEnabled(any && !inserting_ && edit_.key > 0);
}

// Adds an unsaved node beside the selected one, or below it when child is true, and opens it for
// typing. Nothing is written until DbUpdate runs.
void TfmBumon::add(bool child)
{
    if (child && (!node_ || nodeLevel(node_) >= kBumonLevels - 1))
        return;
    // A pending entry is saved first unless the button itself has the focus; if that save fails,
    // no node is added.
    if ((inserting_ || dirty_) && !(child ? bbtnChild : bbtnSame)->hasFocus()) {
        if (!DbUpdate())
            return;
    }
    // Read after the possible save, since DbUpdate rebuilds the tree and older item pointers would
    // no longer be valid.
    QTreeWidgetItem* selected = tviwBumon->currentItem();
    QTreeWidgetItem* parent = child ? selected : (selected ? selected->parent() : nullptr);
    // Keeps the selection change below from calling showNode before inserting_, node_ and edit_
    // describe the new node.
    Loading = true;
    auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tviwBumon);
    node->setData(0, kKeyRole, -1);
    if (parent)
        parent->setExpanded(true);
    tviwBumon->setCurrentItem(node);
    Loading = false;
    inserting_ = true;
    node_ = node;
    edit_ = TBumonRow{};
    edit_.level = nodeLevel(node);
    // Copies the names from the top down to the parent for the path label: a parent on level 1
    // fills names[0] and names[1]. The codes are not copied; DbUpdate passes the parent's key to
    // the check and the save instead.
    if (parent) {
        const int pk = parent->data(0, kKeyRole).toInt();
        for (const TBumonRow& r : rows_)
            if (r.key == pk)
                for (int i = 0; i <= r.level; ++i)
                    edit_.names[size_t(i)] = r.names[size_t(i)];
    }
    // Although not dirty, the new node is still checked and saved by DbUpdate, because inserting_
    // alone is enough there.
    dirty_ = false;
    toControls();
    setButtons();
    kedtBumonCD->setFocus();
}

void TfmBumon::bbtnSameClick()
{
    add(false);
}

void TfmBumon::bbtnChildClick()
{
    add(true);
}

// Does nothing after a rejected key check, when SaveFlag is false and the user is being sent back
// to the code field. In an empty tree, entering the panel starts the first top node.
void TfmBumon::enterPanel()
{
    if (!SaveFlag)
        return;
    if (tviwBumon->topLevelItemCount() == 0 && !inserting_)
        add(false);
    bbtnDel->setEnabled(false);
}

// The result can be ignored, as a rejected check puts the focus back on the code field itself.
void TfmBumon::leavePanel(QWidget*)
{
    DbUpdate();
}

// Returns true when there is nothing to save or the save succeeded. A failed key check keeps the
// typed values and the node for correction, whereas a failed save after a good check reloads the
// tree and drops them.
bool TfmBumon::DbUpdate()
{
    SaveFlag = true;
    if (!inserting_ && !dirty_)
        return true;
    fromControls();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const db::Database company = funcCompanyDb();
    // Taken from the tree before reload clears it; also the node to return to when the save fails.
    const int parent = parentKey(node_);
    const bool checked = funcBumonKeyCheck(company, edit_, parent, kCaption) == 1;
    const bool saved = checked && funcBumonUpdate(company, edit_, parent, honsiten_, kCaption);
    QApplication::restoreOverrideCursor();
    if (!checked) {
        SaveFlag = false;
        kedtBumonCD->setFocus();
        return false;
    }
    try {
        reload(saved ? edit_.key : parent);
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("tviwBumonChange"));
    }
    // An error while reloading is reported but does not change the result, which speaks only of
    // the save.
    return saved;
}

void TfmBumon::bbtnDelClick()
{
    tviwBumon->setFocus();
    // A node still being inserted has no stored row, so there is nothing to delete.
    if (!node_ || inserting_ || edit_.key <= 0)
        return;
    if (funcBumonDelete(funcCompanyDb(), edit_.key, kCaption) != TDeleteResult::Deleted)
        return;
    try {
        // Moves to the parent of the deleted department; for a top node the key is -1 and the
        // first remaining node is selected.
        reload(parentKey(node_));
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("funcDeleteRecord"));
    }
}

// Throws away unsaved input by reloading. An unsaved node disappears and its parent is selected:
// cancelling a new child of key 12 calls reload(12). Ignored while printing.
void TfmBumon::RestoreData()
{
    if (PrintBusy)
        return;
    SaveFlag = true;
    const int key = inserting_ ? parentKey(node_) : edit_.key;
    try {
        reload(key);
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("btnESCClick"));
    }
    tviwBumon->setFocus();
}

void TfmBumon::kmedtBPostCodeEnter()
{
    try {
        // The lookup works on a copy, so edit_ and the fields change only when it returns true.
        // dirty_ is then set by hand, because setText does not fire textEdited.
        TBumonRow row = edit_;
        if (funcBumonYubinSet(db::Database(QString::fromLatin1(kAliasKubun)), kmedtBPostCode->text(),
                              [this](const QString& key) { return funcTownListShow(QString(), key, 1, this); }, row)) {
            edit_.postCode = row.postCode;
            edit_.address1 = row.address1;
            edit_.address2 = row.address2;
            kmedtBPostCode->setText(row.postCode);
            kdedtBAddress1->setText(row.address1);
            kdedtBAddress2->setText(row.address2);
            dirty_ = true;
        }
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("kdeditBPostCodeKeyPress"));
    }
}

void TfmBumon::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && QApplication::focusWidget() == kmedtBPostCode)
        kmedtBPostCodeEnter();
    // The base class still receives Enter after the address lookup, so its own key handling goes
    // on as for other fields.
    TfmDefaultForm::FormKeyDown(key, shift);
}

void TfmBumon::btnF3Click()
{
    runPrint({pnlTop, pnlTree, pnlEdit}, [this] {
        TmdlPrintBumon dialog(this);
        dialog.FormCreate();
        const int result = dialog.exec();
        const QList<int> keys = dialog.ChosenKeys();
        const TListDate date = funcDialogDate(dialog.ChkbDate->isChecked());
        // Nothing is output when no department was chosen or the dialog ended with any other
        // result.
        if (!keys.isEmpty() && (result == mrOk || result == mrYes))
            procListOutput(result, [&] { return procPrnBumon(funcCompanyDb(), keys, date); }, kCaption);
    });
}

void TfmBumon::FormClose(TCloseAction& Action)
{
    // PrintBusy is tested first, so no save is attempted during a print. Otherwise a failed check
    // or save keeps the window open.
    if (PrintBusy || !DbUpdate()) {
        Action = caNone;
        return;
    }
    TfmDefaultForm::FormClose(Action);
}

}  // namespace wd::masters
