/*
 * Shows institutions and their branches as tree nodes and edits the current one in a panel that
 * switches between two sets of fields. reload() builds the tree, showNode() reads the chosen row
 * into bank_ and siten_, and toControls() copies these to the fields. DbUpdate() goes the other
 * way: it reads the fields back, checks and saves them, then reloads. node_, branch_, inserting_
 * and dirty_ describe the row on display, and Loading keeps the signal handlers quiet while code
 * rather than the user changes the widgets.
 */
#include "masters/ui/gKinyuu.h"

#include "foundation/controls/FieldEdit.h"
#include "foundation/controls/KeyCheckBox.h"
#include "foundation/controls/KeyEdit.h"
#include "foundation/core/gDataModule1.h"
#include "foundation/core/uGfunc.h"
#include "masters/ui/mKinyudic.h"
#include "masters/ui/mPrintBank.h"
#include "masters/ui/OrgLists.h"
#include "masters/ui/OrgWindows.h"
#include "platform/widgets/kanaedit.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace wd::masters {

namespace {

const QString kCaption = QStringLiteral("金融機関設定");
// Holds the row's database key. A node added for a new row carries -1 until the row is saved and
// the tree rebuilt.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kKindRole = Qt::UserRole + 1;  // 0 institution, 1 branch

db::Database kubunDb()
{
    return db::Database(QString::fromLatin1(kAliasKubun));
}

// Builds a reading field tied to the name field in source. That name field must exist first, which
// is why the constructor creates each name edit before the reading placed above it.
KanaEdit* kana(QWidget* parent, const char* name, int x, int y, TKeyEdit* source)
{
    auto* k = new KanaEdit(parent);
    k->setObjectName(QString::fromLatin1(name));
    k->setGeometry(x, y, 200, 22);
    k->setMaxLength(20);
    k->attach(source);
    // The reading is kept in half-width katakana whatever is typed.
    QObject::connect(k, &KanaEdit::ChangeText, k, [k] {
        // Text that is already half-width is not written back, so a change signal raised by this
        // setText finds nothing to convert and the handler does not go on triggering itself.
        const QString half = funcHankakuKana(k->text());
        if (half != k->text())
            k->setText(half);
    });
    return k;
}

}  // namespace

QWidget* procKinyuuShow(int mode, QWidget* parent)
{
    return funcOrgShow<TfmKinyuu>(mode, parent);
}

TfmKinyuu::TfmKinyuu(QWidget* parent) : TfmOrgMaster(parent)
{
    setObjectName(QStringLiteral("fmKinyuu"));
    setWindowTitle(kCaption);
    HelpTopic = QStringLiteral("html\\topic4-3-3.htm");
    resize(780, 462);
    bbtnKinyuu = funcOrgButton(pnlTop, "bbtnKinyuu", QStringLiteral("金融(&K)"), 8);
    bbtnDel = funcOrgButton(pnlTop, "bbtnDel", QStringLiteral("削除(&D)"), 104);
    bbtnSiten = funcOrgButton(pnlTop, "bbtnSiten", QStringLiteral("支店(&S)"), 200);

    pnlTree = new QWidget(this);
    pnlTree->setObjectName(QStringLiteral("pnlTree"));
    pnlTree->setGeometry(0, 32, 320, 392);
    funcOrgLabel(pnlTree, QStringLiteral("金融機関"), 8, 0);
    kcboxExpand = new TKeyCheckBox(pnlTree);
    kcboxExpand->setObjectName(QStringLiteral("kcboxExpand"));
    kcboxExpand->setText(QStringLiteral("展開"));
    kcboxExpand->setGeometry(240, 0, 70, 22);
    kcboxExpand->setChecked(true);
    tviwKinyuu = new QTreeWidget(pnlTree);
    tviwKinyuu->setObjectName(QStringLiteral("tviwKinyuu"));
    tviwKinyuu->setGeometry(8, 24, 304, 364);
    tviwKinyuu->setHeaderHidden(true);

    pnlEdit = new QWidget(this);
    pnlEdit->setObjectName(QStringLiteral("pnlEdit"));
    pnlEdit->setGeometry(328, 32, 450, 392);
    EditPanel = pnlEdit;

    pnlKinyuu = new QWidget(pnlEdit);
    pnlKinyuu->setObjectName(QStringLiteral("pnlKinyuu"));
    pnlKinyuu->setGeometry(0, 0, 450, 392);
    funcOrgLabel(pnlKinyuu, QStringLiteral("金融機関コード"), 8, 24, 110);
    kdedtKinyuuCode = funcOrgEdit(pnlKinyuu, "kdedtKinyuuCode", 120, 24, 60, 4, false);
    bbtnKinyuuRef = new QPushButton(QStringLiteral("参照(&R)"), pnlKinyuu);
    bbtnKinyuuRef->setObjectName(QStringLiteral("bbtnKinyuuRef"));
    bbtnKinyuuRef->setGeometry(190, 23, 80, 24);
    funcOrgLabel(pnlKinyuu, QStringLiteral("金融機関カナ"), 8, 52, 110);
    funcOrgLabel(pnlKinyuu, QStringLiteral("金融機関名"), 8, 80, 110);
    kdedtKinyuuMei = funcOrgEdit(pnlKinyuu, "kdedtKinyuuMei", 120, 80, 200, 20, true);
    kxKinyuuKana = kana(pnlKinyuu, "kxKinyuuKana", 120, 52, kdedtKinyuuMei);
    funcOrgLabel(pnlKinyuu, QStringLiteral("金融機関略称"), 8, 108, 110);
    kdedtKinyuuRyaku = funcOrgEdit(pnlKinyuu, "kdedtKinyuuRyaku", 120, 108, 120, 10, true);
    funcOrgLabel(pnlKinyuu, QStringLiteral("委託者コード"), 8, 136, 110);
    kdedtItakuCode = funcOrgEdit(pnlKinyuu, "kdedtItakuCode", 120, 136, 120, 10, false);

    // Both field panels cover the same rectangle of pnlEdit. This one stays hidden until
    // toControls() picks the panel that suits the row.
    pnlSiten = new QWidget(pnlEdit);
    pnlSiten->setObjectName(QStringLiteral("pnlSiten"));
    pnlSiten->setGeometry(0, 0, 450, 392);
    lblSitenHead = new QLabel(pnlSiten);
    lblSitenHead->setObjectName(QStringLiteral("lblSitenHead"));
    lblSitenHead->setGeometry(8, 0, 430, 22);
    funcOrgLabel(pnlSiten, QStringLiteral("支店コード"), 8, 24, 110);
    kdedtSitenCode = funcOrgEdit(pnlSiten, "kdedtSitenCode", 120, 24, 50, 3, false);
    bbtnSitenRef = new QPushButton(QStringLiteral("参照(&R)"), pnlSiten);
    bbtnSitenRef->setObjectName(QStringLiteral("bbtnSitenRef"));
    bbtnSitenRef->setGeometry(190, 23, 80, 24);
    funcOrgLabel(pnlSiten, QStringLiteral("支店カナ"), 8, 52, 110);
    funcOrgLabel(pnlSiten, QStringLiteral("支店名"), 8, 80, 110);
    kdedtSitenMei = funcOrgEdit(pnlSiten, "kdedtSitenMei", 120, 80, 200, 20, true);
    kxSitenKana = kana(pnlSiten, "kxSitenKana", 120, 52, kdedtSitenMei);
    funcOrgLabel(pnlSiten, QStringLiteral("支店略称"), 8, 108, 110);
    kdedtSitenRyaku = funcOrgEdit(pnlSiten, "kdedtSitenRyaku", 120, 108, 120, 10, true);
    pnlSiten->hide();
    // Input rules are looked up by column name, so each field takes the rule of the column it is
    // saved to.
    const FieldRules& bank = funcKinyuuRules();
    procFieldRule(kdedtKinyuuCode, bank.of(QStringLiteral("KinyuuCode")));
    procFieldRule(kxKinyuuKana, bank.of(QStringLiteral("KinyuuKana")));
    procFieldRule(kdedtKinyuuMei, bank.of(QStringLiteral("KinyuuMei")));
    procFieldRule(kdedtKinyuuRyaku, bank.of(QStringLiteral("KinyuuRyaku")));
    procFieldRule(kdedtItakuCode, bank.of(QStringLiteral("ItakuCode")));
    const FieldRules& branch = funcSitenRules();
    procFieldRule(kdedtSitenCode, branch.of(QStringLiteral("SitenCode")));
    procFieldRule(kxSitenKana, branch.of(QStringLiteral("SitenKana")));
    procFieldRule(kdedtSitenMei, branch.of(QStringLiteral("SitenMei")));
    procFieldRule(kdedtSitenRyaku, branch.of(QStringLiteral("SitenRyaku")));

    connect(bbtnKinyuu, &QPushButton::clicked, this, [this] { bbtnKinyuuClick(); });
    connect(bbtnSiten, &QPushButton::clicked, this, [this] { bbtnSitenClick(); });
    connect(bbtnDel, &QPushButton::clicked, this, [this] { bbtnDelClick(); });
    connect(bbtnKinyuuRef, &QPushButton::clicked, this, [this] { bbtnKinyuuRefClick(); });
    connect(bbtnSitenRef, &QPushButton::clicked, this, [this] { bbtnSitenRefClick(); });
    // clicked reacts to the user alone, so a setChecked() from code does not expand or collapse
    // the tree.
    connect(kcboxExpand, &QCheckBox::clicked, this, [this](bool on) {
        on ? tviwKinyuu->expandAll() : tviwKinyuu->collapseAll();
        tviwKinyuu->setFocus();
    });
    // A change of node is ignored in three cases: while code moves the selection, while a new row
    // is open, and while the focus is in the edit panel. In each of them showNode() would replace
    // the fields of the row being worked on.
    connect(tviwKinyuu, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* now) {
        if (!Loading && !inserting_ && !pnlEdit->isAncestorOf(QApplication::focusWidget()))
            showNode(now);
    });
    connect(tviwKinyuu, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (tviwKinyuu->topLevelItemCount() == 0)
            bbtnKinyuuClick();
        else
            (branch_ ? kdedtSitenCode : kdedtKinyuuCode)->setFocus();
    });
    // Marks the row as changed and mirrors its code and name in the tree. Texts set by the
    // dictionary lookups pass through here too, because those run with Loading off, so a looked-up
    // row counts as edited.
    auto changed = [this] {
        if (Loading)
            return;
        dirty_ = true;
        nodeText();
    };
    // The fields are of two widget classes, and the casts give the list the one pointer type it
    // needs.
    for (QLineEdit* e : {static_cast<QLineEdit*>(kdedtKinyuuCode), static_cast<QLineEdit*>(kdedtKinyuuMei),
                         static_cast<QLineEdit*>(kdedtKinyuuRyaku), static_cast<QLineEdit*>(kdedtItakuCode),
                         static_cast<QLineEdit*>(kdedtSitenCode), static_cast<QLineEdit*>(kdedtSitenMei),
                         static_cast<QLineEdit*>(kdedtSitenRyaku), static_cast<QLineEdit*>(kxKinyuuKana),
                         static_cast<QLineEdit*>(kxSitenKana)})
        connect(e, &QLineEdit::textChanged, this, changed);
    connect(kdedtKinyuuMei, &QLineEdit::editingFinished, this, [this] { kdedtKinyuuMeiExit(); });
    connect(kdedtSitenMei, &QLineEdit::editingFinished, this, [this] { kdedtSitenMeiExit(); });
}

// Defined here because unique_ptr needs the complete dictionary classes in order to delete them.
TfmKinyuu::~TfmKinyuu() = default;

// True once FormCreate() has found the code table and created the lookup. The reference buttons
// and the lookups on the code fields depend on it.
bool TfmKinyuu::dictionary() const
{
    return kinyudic_ != nullptr;
}

// Settles whether the dictionary is available, then loads the tree. If the load fails, the error
// is shown and the base class's FormCreate() is not run.
void TfmKinyuu::FormCreate()
{
    try {
        if (kubunDb().tableExists(QStringLiteral("tBank"))) {
            kinyudic_ = std::make_unique<TKinyudicClass>();
            sitendic_ = std::make_unique<TSitendicClass>();
        }
    } catch (const db::DbError&) {
        // Without the code table nothing that uses it is offered.
    }
    bbtnKinyuuRef->setVisible(dictionary());
    bbtnSitenRef->setVisible(dictionary());
    try {
        // No saved row is expected under key -1, so reload() falls back to the first institution.
        reload(0, -1);
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("FormCreate"));
        return;
    }
    TfmDefaultForm::FormCreate();
    tviwKinyuu->setFocus();
}

// Kind and key are compared together because institutions and branches are separate rows whose
// numbers may coincide: key 5 can be an institution and also a branch.
QTreeWidgetItem* TfmKinyuu::findNode(int kind, int key) const
{
    for (QTreeWidgetItemIterator it(tviwKinyuu); *it; ++it)
        if ((*it)->data(0, kKindRole).toInt() == kind && (*it)->data(0, kKeyRole).toInt() == key)
            return *it;
    return nullptr;
}

// Gives the parent for a branch, the node itself for an institution and null for null.
QTreeWidgetItem* TfmKinyuu::bankNodeOf(QTreeWidgetItem* node) const
{
    return node && node->parent() ? node->parent() : node;
}

// Rebuilds the whole tree and selects the row with this kind and key. It ends any insertion, and
// showNode() clears dirty_, so edits that are still wanted must be saved before the call.
void TfmKinyuu::reload(int kind, int key)
{
    Loading = true;
    // This deletes the items, including the one node_ points to. showNode() at the end gives node_
    // a live item again.
    tviwKinyuu->clear();
    for (const TKinyuuNode& n : funcKinyuuTree(funcCompanyDb())) {
        auto* bank = new QTreeWidgetItem(tviwKinyuu, {funcKinyuuNodeText(n.bank)});
        bank->setData(0, kKeyRole, n.bank.key);
        bank->setData(0, kKindRole, 0);
        for (const TSitenRow& s : n.branches) {
            auto* branch = new QTreeWidgetItem(bank, {funcSitenNodeText(s)});
            branch->setData(0, kKeyRole, s.key);
            branch->setData(0, kKindRole, 1);
        }
    }
    kcboxExpand->isChecked() ? tviwKinyuu->expandAll() : tviwKinyuu->collapseAll();
    inserting_ = false;
    // An unknown key selects the first institution. With an empty tree topLevelItem(0) is null,
    // and showNode() then clears the fields.
    QTreeWidgetItem* current = findNode(kind, key);
    if (!current)
        current = tviwKinyuu->topLevelItem(0);
    tviwKinyuu->setCurrentItem(current);
    // The selection was made with Loading on, so its signal did nothing and the direct call below
    // is the one that loads the row.
    Loading = false;
    showNode(current);
}

// Makes node the row on display. Both records are emptied first, so a null node or a failed read
// shows blank fields and not the values of the row before.
void TfmKinyuu::showNode(QTreeWidgetItem* node)
{
    node_ = node;
    bank_ = TKinyuuRow{};
    siten_ = TSitenRow{};
    branch_ = node && node->data(0, kKindRole).toInt() == 1;
    try {
        if (node) {
            // The institution is read for a branch as well: its code and name form the branch
            // panel's heading, and its code limits the branch lookup.
            const QTreeWidgetItem* bankNode = bankNodeOf(node);
            funcKinyuuRead(funcCompanyDb(), bankNode->data(0, kKeyRole).toInt(), bank_);
            if (branch_)
                funcSitenRead(funcCompanyDb(), node->data(0, kKeyRole).toInt(), siten_);
        }
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, branch_ ? QStringLiteral("tblSitenAfterScroll") : QStringLiteral("tblKinyuuAfterScroll"));
    }
    // DbUpdate() puts this code back if the field is left empty, and the lookups on Return skip a
    // code that still equals it.
    remembered_ = branch_ ? siten_.code : bank_.code;
    dirty_ = false;
    toControls();
    setButtons();
}

// Fills the fields of both panels from bank_ and siten_ and shows the panel that branch_ selects.
// It leaves Loading off, so a caller that still needs Loading must set it again afterwards.
void TfmKinyuu::toControls()
{
    Loading = true;
    pnlKinyuu->setVisible(!branch_);
    pnlSiten->setVisible(branch_);
    kdedtKinyuuCode->setText(bank_.code);
    kdedtKinyuuMei->setText(bank_.name);
    kxKinyuuKana->setText(bank_.kana);
    kdedtKinyuuRyaku->setText(bank_.ryaku);
    kdedtItakuCode->setText(bank_.itakuCode);
    lblSitenHead->setText(bank_.code + QStringLiteral("：") + bank_.name);
    kdedtSitenCode->setText(siten_.code);
    kdedtSitenMei->setText(siten_.name);
    kxSitenKana->setText(siten_.kana);
    kdedtSitenRyaku->setText(siten_.ryaku);
    Loading = false;
}

// Keeps the tree text in step with typing, joined as code, full-width colon and name. node_ is
// null when the tree is empty.
void TfmKinyuu::nodeText()
{
    if (!node_)
        return;
    node_->setText(0, branch_ ? kdedtSitenCode->text() + QStringLiteral("：") + kdedtSitenMei->text()
                              : kdedtKinyuuCode->text() + QStringLiteral("：") + kdedtKinyuuMei->text());
}

// Deleting is offered for a saved row while the focus is outside the edit panel. With no focused
// widget isAncestorOf() gives false, which counts as outside.
void TfmKinyuu::setButtons()
{
    const bool inPanel = pnlEdit->isAncestorOf(QApplication::focusWidget());
    bbtnDel->setEnabled(!inserting_ && !inPanel && tviwKinyuu->topLevelItemCount() > 0);
}

// Entering the panel with an empty tree starts a new institution, so that what is typed has a row
// to belong to. The inserting_ test keeps a second one from being started.
void TfmKinyuu::enterPanel()
{
    if (tviwKinyuu->topLevelItemCount() == 0 && !inserting_)
        bbtnKinyuuClick();
    bbtnDel->setEnabled(false);
}

// FormClose() calls DbUpdate() itself, so saving here as well would check a refused row twice.
void TfmKinyuu::leavePanel(QWidget* now)
{
    // Closing decides for itself.
    if (now != btnF5)
        DbUpdate();
}

// Saves the row on display. It returns true when the row was saved or there was nothing to save,
// and false when the caller must not move on. A new row is checked even if nothing was typed,
// because inserting_ counts as well as dirty_.
bool TfmKinyuu::DbUpdate()
{
    if (!node_ || (!inserting_ && !dirty_))
        return true;
    // This has to succeed before the field texts are copied into the record below.
    if (!funcFocusedFieldRead())
        return false;
    const db::Database company = funcCompanyDb();
    TDataCheck check;
    if (branch_) {
        siten_.code = kdedtSitenCode->text();
        siten_.name = kdedtSitenMei->text();
        siten_.kana = kxSitenKana->text();
        siten_.ryaku = kdedtSitenRyaku->text();
        check = funcSitenDataCheck(company, siten_, kCaption);
    } else {
        bank_.code = kdedtKinyuuCode->text();
        bank_.name = kdedtKinyuuMei->text();
        bank_.kana = kxKinyuuKana->text();
        bank_.ryaku = kdedtKinyuuRyaku->text();
        bank_.itakuCode = kdedtItakuCode->text();
        check = funcKinyuuDataCheck(company, bank_, kCaption);
    }
    TKeyEdit* code = branch_ ? kdedtSitenCode : kdedtKinyuuCode;
    // An emptied code returns to its last displayed value, so a blanked "0001" shows "0001" again,
    // while a new row stays empty. Clearing ClosePermission also makes FormClose() keep the window
    // open.
    if (check == TDataCheck::EmptyCode) {
        code->setText(remembered_);
        ClosePermission = false;
        code->setFocus();
        return false;
    }
    // Set before the other results are handled, so a check that fails for a reason other than an
    // empty code does not hold the window open.
    ClosePermission = true;
    if (check != TDataCheck::Passed) {
        code->setFocus();
        return false;
    }
    const bool saved = branch_ ? funcSitenUpdate(company, siten_, kCaption) : funcKinyuuUpdate(company, bank_, kCaption);
    if (!saved)
        return false;
    // The row is already stored at this point. A failed reload is reported, but the result is
    // still true.
    try {
        reload(branch_ ? 1 : 0, branch_ ? siten_.key : bank_.key);
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("DbUpdate"));
    }
    return true;
}

// Opens an empty institution row. Pending edits are saved first, and if that is refused the
// current row stays where it is.
void TfmKinyuu::bbtnKinyuuClick()
{
    if (pnlEdit->isAncestorOf(QApplication::focusWidget()) || inserting_ || dirty_) {
        if (!DbUpdate())
            return;
    }
    // Without Loading, selecting the new node could make showNode() look for a row under key -1.
    Loading = true;
    auto* node = new QTreeWidgetItem(tviwKinyuu);
    node->setData(0, kKeyRole, -1);
    node->setData(0, kKindRole, 0);
    tviwKinyuu->setCurrentItem(node);
    Loading = false;
    node_ = node;
    branch_ = false;
    inserting_ = true;
    bank_ = TKinyuuRow{};
    siten_ = TSitenRow{};
    remembered_.clear();
    toControls();
    // The empty row is not an edit yet. inserting_ alone is enough to have DbUpdate() check it on
    // leaving.
    dirty_ = false;
    kdedtKinyuuCode->setFocus();
    bbtnDel->setEnabled(false);
}

// Opens an empty branch row under the current institution, or under the parent if a branch is
// selected.
void TfmKinyuu::bbtnSitenClick()
{
    if (!node_ || tviwKinyuu->topLevelItemCount() == 0) {
        tviwKinyuu->setFocus();
        return;
    }
    if (pnlEdit->isAncestorOf(QApplication::focusWidget()) || inserting_ || dirty_) {
        if (!DbUpdate())
            return;
    }
    // Taken after the save, because DbUpdate() may have rebuilt the tree and deleted the items
    // that were there before.
    QTreeWidgetItem* bankNode = bankNodeOf(tviwKinyuu->currentItem());
    // A branch is linked by its institution's key, so an institution that has none yet cannot take
    // one.
    if (!bankNode || bankNode->data(0, kKeyRole).toInt() < 0)
        return;
    // Read into a local record, so that a failed read leaves the row on display and its record as
    // they were.
    TKinyuuRow bank;
    try {
        funcKinyuuRead(funcCompanyDb(), bankNode->data(0, kKeyRole).toInt(), bank);
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("bbtnSitenClick"));
        return;
    }
    Loading = true;
    auto* node = new QTreeWidgetItem(bankNode);
    node->setData(0, kKeyRole, -1);
    node->setData(0, kKindRole, 1);
    // Brings the new node into view even when the tree is collapsed.
    tviwKinyuu->expandAll();
    tviwKinyuu->setCurrentItem(node);
    Loading = false;
    node_ = node;
    branch_ = true;
    inserting_ = true;
    bank_ = bank;
    siten_ = TSitenRow{};
    // These two values tie the branch to its institution. They have no field on the panel, so they
    // must be set here.
    siten_.syubetu = bank.syubetu;
    siten_.kinyuuKey = bank.key;
    remembered_.clear();
    toControls();
    dirty_ = false;
    kdedtSitenCode->setFocus();
    bbtnDel->setEnabled(false);
}

// Deletes the row on display. Any result other than Deleted leaves the tree unchanged.
void TfmKinyuu::bbtnDelClick()
{
    tviwKinyuu->setFocus();
    if (!node_ || inserting_ || tviwKinyuu->topLevelItemCount() == 0)
        return;
    const int key = node_->data(0, kKeyRole).toInt();
    const TDeleteResult r = branch_ ? funcSitenDelete(funcCompanyDb(), key, kCaption) : funcKinyuuDelete(funcCompanyDb(), key, kCaption);
    if (r != TDeleteResult::Deleted)
        return;
    // After a branch is deleted its institution is selected: for a branch of institution 7 this is
    // reload(0, 7). After an institution is deleted, -1 leads to the first one left.
    const int bankKey = branch_ ? bank_.key : -1;
    try {
        reload(0, bankKey);
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("bbtnDelClick"));
    }
}

// Drops the edits after a confirmation by loading the stored rows again. Declining returns the
// user to the code field.
void TfmKinyuu::btnESCClick()
{
    if (!node_) {
        tviwKinyuu->setFocus();
        return;
    }
    if (!funcMsgDlg(QStringLiteral("編集前のデータに戻してもよろしいですか？"), MsgKind::Confirmation)) {
        (branch_ ? kdedtSitenCode : kdedtKinyuuCode)->setFocus();
        return;
    }
    const int kind = branch_ ? 1 : 0;
    // An existing row is reloaded under its own key. A cancelled new branch falls back to its
    // institution, and a cancelled new institution to the first in the tree.
    const int key = inserting_ ? (branch_ ? bank_.key : -1) : node_->data(0, kKeyRole).toInt();
    try {
        reload(inserting_ ? 0 : kind, key);
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("btnESCClick"));
    }
    // The empty code that may have barred closing has been discarded with the other edits.
    ClosePermission = true;
    tviwKinyuu->setFocus();
}

// Called from FormKeyDown() on Return. It fills in name and reading from the dictionary, but not
// when the code is the one last displayed, so Return on an unchanged code does not overwrite them.
// An unknown code leaves the fields as typed.
void TfmKinyuu::kdedtKinyuuCodeEnter()
{
    if (!dictionary() || funcTrim(kdedtKinyuuCode->text()) == funcTrim(remembered_))
        return;
    try {
        TKinyudicRec found;
        if (!funcBankCodeFind(kubunDb(), kdedtKinyuuCode->text(), found))
            return;
        kdedtKinyuuCode->setText(found.BankCode);
        kdedtKinyuuMei->setText(found.BankKanji);
        kxKinyuuKana->setText(found.BankKana);
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("kdedtKinyuuCodeKeyPress"));
    }
}

// Works like the institution lookup, but searches within bank_.code, because the same branch code
// can occur under many institutions.
void TfmKinyuu::kdedtSitenCodeEnter()
{
    if (!dictionary() || funcTrim(kdedtSitenCode->text()) == funcTrim(remembered_))
        return;
    try {
        TSitendicRec found;
        if (!funcBranchCodeFind(kubunDb(), bank_.code, kdedtSitenCode->text(), found))
            return;
        kdedtSitenCode->setText(found.SitenCode);
        kdedtSitenMei->setText(found.SitenKanji);
        kxSitenKana->setText(found.SitenKana);
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("kdedtSitenCodeKeyPress"));
    }
}

void TfmKinyuu::kdedtKinyuuMeiExit()
{
    kdedtKinyuuRyaku->setText(funcRyakusyo(kdedtKinyuuMei->text()));
}

void TfmKinyuu::kdedtSitenMeiExit()
{
    // An existing branch keeps the short name it was given.
    if (siten_.key < 0)
        kdedtSitenRyaku->setText(funcRyakusyo(kdedtSitenMei->text()));
}

// Takes over the entry picked in the dictionary window. Cancelling leaves the fields untouched.
void TfmKinyuu::bbtnKinyuuRefClick()
{
    if (!dictionary() || !funcKinyudicShow(*kinyudic_, this))
        return;
    kdedtKinyuuCode->setText(kinyudic_->SelectCode);
    kdedtKinyuuMei->setText(kinyudic_->SelectKanji);
    kxKinyuuKana->setText(funcHankakuKana(kinyudic_->SelectKana));
    // Set here because setText() does not raise editingFinished, so kdedtKinyuuMeiExit() would not
    // run for the name above.
    kdedtKinyuuRyaku->setText(funcRyakusyo(kinyudic_->SelectKanji));
    kdedtKinyuuCode->setFocus();
}

void TfmKinyuu::bbtnSitenRefClick()
{
    // The institution code is padded to four digits, so "33" is passed on as "0033".
    if (!dictionary() || !funcSitendicShow(*sitendic_, QString::asprintf("%.4d", funcStrToInt(bank_.code)), this))
        return;
    kdedtSitenCode->setText(sitendic_->SelectCode);
    kdedtSitenMei->setText(sitendic_->SelectKanji);
    kxSitenKana->setText(funcHankakuKana(sitendic_->SelectKana));
    // Unlike kdedtSitenMeiExit(), this replaces the short name of an existing branch too, since a
    // whole entry was picked.
    kdedtSitenRyaku->setText(funcRyakusyo(sitendic_->SelectKanji));
    kdedtSitenCode->setFocus();
}

// The lookup runs before the base class handles Return, while the focus is still on the code
// field.
void TfmKinyuu::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (QApplication::focusWidget() == kdedtKinyuuCode)
            kdedtKinyuuCodeEnter();
        else if (QApplication::focusWidget() == kdedtSitenCode)
            kdedtSitenCodeEnter();
    }
    TfmDefaultForm::FormKeyDown(key, shift);
}

void TfmKinyuu::btnF3Click()
{
    runPrint({}, [this] {
        TmdlPrintBank dialog(this);
        dialog.FormCreate();
        const int result = dialog.exec();
        const QList<int> keys = dialog.ChosenKeys();
        const TListDate date = funcDialogDate(dialog.ChkbDate->isChecked());
        // Nothing is output when no institution was chosen. The dialog's result is passed on, so
        // procListOutput() can tell the two accepting buttons apart.
        if (!keys.isEmpty() && (result == mrOk || result == mrYes))
            procListOutput(result, [&] { return procPrnBank(funcCompanyDb(), keys, date); }, kCaption);
    });
}

void TfmKinyuu::FormClose(TCloseAction& Action)
{
    if (PrintBusy) {
        Action = caNone;
        return;
    }
    // The return value is not used here; ClosePermission decides. An empty code keeps the window
    // open, whereas a duplicate or other refused check has set ClosePermission to true.
    DbUpdate();
    if (!ClosePermission) {
        Action = caNone;
        return;
    }
    TfmDefaultForm::FormClose(Action);
}

}  // namespace wd::masters
