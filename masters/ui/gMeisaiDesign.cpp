/*
 * Edits the layout of a pay slip: items picked in a tree are put into the slots of four grids,
 * group by group. The choice of kind loads the offered items and the groups, and the current group
 * row loads edit_, on which the clicks then work in memory. DbUpdate writes edit_ back when the
 * focus leaves the details, and before a change of kind, a new group, a copy or the close.
 * loading_ silences the handlers while code fills the controls, and busy_ holds back the save on a
 * focus change.
 */
#include "masters/ui/gMeisaiDesign.h"

#include "masters/ui/PayRuleLists.h"

#include "foundation/controls/FieldEdit.h"
#include "foundation/controls/KeyComboBox.h"
#include "foundation/controls/KeyEdit.h"
#include "foundation/core/uGfunc.h"
#include "platform/core/cp932.h"
#include "platform/widgets/grid.h"
#include "schema/CompanyLayouts.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTreeWidget>

namespace wd::masters {

namespace {

const QString kCaption = QStringLiteral("明細書設計");
// Tree entries carry their index in offered_ under this role. The group headings carry none, so it
// is read from child entries only.
constexpr int kOfferedIndex = Qt::UserRole;

struct AreaShape {
    const char* name;
    const char* heading;
    int columnWidth, x, y;
};
// The order is the area number used throughout: the same index picks kAreaColumns, kAreaSlots,
// areaGrid and the area in edit_.view.
constexpr AreaShape kAreas[4] = {
    {"pgridKintai", "勤怠", 65, 8, 24},
    {"pgridSikyu", "支給", 79, 8, 96},
    {"pgridKoujo", "控除", 79, 8, 228},
    {"pgridGoukei", "合計", 79, 580, 96},
};

}  // namespace

QWidget* procMeisaidesignShow(QWidget* parent)
{
    return funcFormCreate<TfmMeisaidesign>(parent);
}

TfmMeisaidesign::TfmMeisaidesign(QWidget* parent) : TfmDefaultForm(parent)
{
    setObjectName(QStringLiteral("fmMeisaidesign"));
    setWindowTitle(kCaption);
    HelpTopic = QStringLiteral("html\\topic4-3-8.htm");
    build();
    // The signal covers the whole application, so the handler itself sorts out the moves that
    // concern this window.
    connect(qApp, &QApplication::focusChanged, this, &TfmMeisaidesign::onFocusChanged);
}

void TfmMeisaidesign::build()
{
    resize(900, 600);
    bbtn1 = new QPushButton(QStringLiteral("追加(&A)"), pnlTop);
    bbtn1->setObjectName(QStringLiteral("bbtn1"));
    bbtn1->setGeometry(8, 2, 80, 26);
    bbtn2 = new QPushButton(QStringLiteral("削除(&D)"), pnlTop);
    bbtn2->setObjectName(QStringLiteral("bbtn2"));
    bbtn2->setGeometry(92, 2, 80, 26);
    bbtn2->setEnabled(false);
    (new QLabel(QStringLiteral("支給区分"), pnlTop))->setGeometry(190, 6, 60, 20);
    kcmbSikyu = new TKeyComboBox(pnlTop);
    kcmbSikyu->setObjectName(QStringLiteral("kcmbSikyu"));
    kcmbSikyu->addItems({QStringLiteral("給与"), QStringLiteral("賞与")});
    kcmbSikyu->setGeometry(252, 4, 70, 22);
    kcmbSikyu->setFocusPolicy(Qt::ClickFocus);
    connect(bbtn1, &QPushButton::clicked, this, &TfmMeisaidesign::bbtn1Click);
    connect(bbtn2, &QPushButton::clicked, this, &TfmMeisaidesign::bbtn2Click);
    connect(kcmbSikyu, &QComboBox::currentIndexChanged, this, [this] {
        if (loading_)
            return;
        // The group being left is saved first; one that cannot be keeps its kind.
        if (!DbUpdate()) {
            // The box already shows the new kind here, so the old one comes from the edited group.
            // Without loading_ this call would run the handler again and ask for another save.
            loading_ = true;
            kcmbSikyu->setCurrentIndex(edit_.view.kind);
            loading_ = false;
            return;
        }
        kcmbSikyuChange();
    });

    (new QLabel(QStringLiteral("グループ"), this))->setGeometry(4, 40, 180, 18);
    dbgrdGroup = new Grid(this);
    dbgrdGroup->setObjectName(QStringLiteral("dbgrdGroup"));
    dbgrdGroup->setGeometry(4, 60, 180, 180);
    dbgrdGroup->setCols(1);
    dbgrdGroup->setColWidth(0, 160);
    dbgrdGroup->setViewMode(true);
    dbgrdGroup->setToolTip(QStringLiteral("グループ選択後、マウスの右ボタンを押すとコピーが行えます。"));
    dbgrdGroup->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(dbgrdGroup, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        QMenu menu(this);
        QAction* copy = menu.addAction(QStringLiteral("コピー"));
        if (menu.exec(dbgrdGroup->mapToGlobal(pos)) == copy)
            mItemCopyClick();
    });
    connect(dbgrdGroup, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) {
        if (!loading_)
            procFormMake();
    });

    kdcboxKomoku = new QCheckBox(QStringLiteral("項目"), this);
    kdcboxKomoku->setObjectName(QStringLiteral("kdcboxKomoku"));
    kdcboxKomoku->setGeometry(4, 246, 100, 20);
    tviwKomoku = new QTreeWidget(this);
    tviwKomoku->setObjectName(QStringLiteral("tviwKomoku"));
    tviwKomoku->setGeometry(4, 268, 180, 240);
    tviwKomoku->setHeaderHidden(true);
    connect(kdcboxKomoku, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            tviwKomoku->expandAll();
        else
            tviwKomoku->collapseAll();
    });
    // A heading has no parent and a cleared tree has no current entry; both give -1, which
    // slotClick takes as nothing to place.
    connect(tviwKomoku, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* entry, QTreeWidgetItem*) {
        chosen_ = entry && entry->parent() ? entry->data(0, kOfferedIndex).toInt() : -1;
        stxtDammy->setText(chosen_ >= 0 ? offered_[size_t(chosen_)].name : QString());
    });

    pnlClient = new QWidget(this);
    pnlClient->setObjectName(QStringLiteral("pnlClient"));
    pnlClient->setGeometry(190, 40, 706, 470);
    EditPanel = pnlClient;
    (new QLabel(QStringLiteral("明細書グループ名称"), pnlClient))->setGeometry(4, 4, 130, 20);
    kdedtGroupNM = new TKeyEdit(pnlClient);
    kdedtGroupNM->setObjectName(QStringLiteral("kdedtGroupNM"));
    kdedtGroupNM->setGeometry(136, 2, 200, 22);
    // The limit is the byte length of the GroupNM column, so a name that passes the rule also fits
    // the table.
    procFieldRule(kdedtGroupNM, FieldRule::text(QStringLiteral("明細書グループ名"),
                                                funcColumnBytes(schema::layouts::tMeisaiDesign(), QStringLiteral("GroupNM"))));
    // What the field holds, also after a refusal brought its value back.
    connect(kdedtGroupNM, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (kdedtGroupNM->hasFocus() || edit_.view.name != text)
            edit_.view.name = text;
    });
    stxtDammy = new QLabel(pnlClient);
    stxtDammy->setObjectName(QStringLiteral("stxtDammy"));
    stxtDammy->setFrameShape(QFrame::Box);
    stxtDammy->setAlignment(Qt::AlignCenter);
    stxtDammy->setGeometry(360, 2, 120, 22);

    ScrollBox1 = new QScrollArea(pnlClient);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setGeometry(0, 30, 706, 440);
    auto* inner = new QWidget;
    inner->resize(700, 400);
    for (int a = 0; a < 4; ++a) {
        const AreaShape& s = kAreas[a];
        (new QLabel(QString::fromUtf8(s.heading), inner))->setGeometry(s.x, s.y - 20, 60, 18);
        Grid* g = new Grid(inner);
        g->setObjectName(QString::fromLatin1(s.name));
        const int columns = kAreaColumns[size_t(a)];
        // The slots of an area must fill whole rows: a remainder would be cut off here, while
        // showSlots still writes to every slot.
        const int rows = kAreaSlots[size_t(a)] / columns;
        g->setCols(columns);
        g->setItems(rows);
        for (int c = 0; c < columns; ++c)
            g->setColWidth(c, s.columnWidth);
        g->setDefHeight(20);
        g->setReadOnly(true);
        g->setGeometry(s.x, s.y, s.columnWidth * columns + 3, 20 * rows + 3);
        connect(g, &Grid::KeyDown, this, [](int& key, Qt::KeyboardModifiers) { key = 0; });
        // Slots are numbered row by row from 0. With 5 columns, for example, a click on row 1,
        // column 2 is slot 7, and showSlots turns 7 back into 7 / 5 = 1 and 7 % 5 = 2.
        connect(g, &Grid::MouseUp, this, [this, a, columns](Qt::MouseButton button, Qt::KeyboardModifiers, int row, int col) {
            if (row >= 0 && col >= 0)
                slotClick(a, row * columns + col, button == Qt::RightButton);
        });
        areaGrid[a] = g;
    }
    ScrollBox1->setWidget(inner);
}

void TfmMeisaidesign::FormCreate()
{
    TfmDefaultForm::FormCreate();
    try {
        company_ = db::Database(QStringLiteral("Kelton"));
        // The link and the state of the salary month must be read before kcmbSikyuChange, because
        // loading the first group copies them into edit_ or passes them on.
        link_ = readItemLink(company_);
        salaryOpen_ = salaryMonthOpen(company_);
        loading_ = true;
        kcmbSikyu->setCurrentIndex(0);
        loading_ = false;
        // Called directly because the handler is silenced above, and because an index that is
        // already 0 would send no signal at all.
        kcmbSikyuChange();
    } catch (const db::DbError& e) {
        loading_ = false;
        procDBEngineError(e, kCaption, QStringLiteral("FormCreate"));
    }
}

// Rows of the list and entries of groups_ run in parallel. Gives 0 when no row is current. A group
// just added or copied has no row yet, so the key is still that of the row selected before;
// hasGroup_, not this key, tells whether something is being edited.
int TfmMeisaidesign::currentGroupKey() const
{
    const int row = dbgrdGroup->Row();
    return row >= 0 && row < int(groups_.size()) ? groups_[size_t(row)].key : 0;
}

void TfmMeisaidesign::kcmbSikyuChange()
{
    try {
        offered_ = offeredLayoutItems(company_, kcmbSikyu->currentIndex());
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("procTreeMake"));
        // After a failed read the tree shows bare headings, and the groups are still listed.
        offered_.clear();
    }
    procTreeMake();
    refreshGroups();
}

void TfmMeisaidesign::procTreeMake()
{
    tviwKomoku->clear();
    QTreeWidgetItem* headings[4];
    for (int g = 0; g < 4; ++g)
        headings[g] = new QTreeWidgetItem(tviwKomoku, {groupCaption(g)});
    for (size_t i = 0; i < offered_.size(); ++i) {
        auto* entry = new QTreeWidgetItem(headings[offered_[i].group], {offered_[i].name});
        entry->setData(0, kOfferedIndex, int(i));
    }
    // Choosing a heading sets chosen_ to -1, so no index into the former offered_ survives the
    // change of kind.
    tviwKomoku->setCurrentItem(headings[0]);
    if (kdcboxKomoku->isChecked())
        tviwKomoku->expandAll();
}

// Finds the entry by item key and makes it current, which sets chosen_ through the tree's signal
// just as a click would. False leaves the choice as it was.
bool TfmMeisaidesign::chooseItem(int key)
{
    for (int g = 0; g < tviwKomoku->topLevelItemCount(); ++g) {
        QTreeWidgetItem* heading = tviwKomoku->topLevelItem(g);
        for (int c = 0; c < heading->childCount(); ++c) {
            const int index = heading->child(c)->data(0, kOfferedIndex).toInt();
            if (offered_[size_t(index)].key == key) {
                tviwKomoku->setCurrentItem(heading->child(c));
                return true;
            }
        }
    }
    return false;
}

// Lists the groups of the chosen kind and loads one of them. loading_ keeps the row changes from
// loading groups on the way, so procFormMake runs once, at the end. A key that is not found, such
// as the default 0, selects the first row.
void TfmMeisaidesign::refreshGroups(int selectKey)
{
    loading_ = true;
    try {
        groups_ = layoutList(company_, kcmbSikyu->currentIndex());
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("kcmbSikyuChange"));
        groups_.clear();
    }
    dbgrdGroup->setItems(int(groups_.size()));
    int row = 0;
    for (size_t i = 0; i < groups_.size(); ++i) {
        dbgrdGroup->setCellText(int(i), 0, groups_[i].name);
        if (groups_[i].key == selectKey)
            row = int(i);
    }
    if (!groups_.empty())
        dbgrdGroup->SelectCell(row, 0);
    loading_ = false;
    procFormMake();
}

// Loads the current row's group into edit_, dropping whatever was there. With an empty list it
// shows an empty layout and clears hasGroup_, so clicks on slots do nothing and DbUpdate has
// nothing to save.
void TfmMeisaidesign::procFormMake()
{
    const int key = currentGroupKey();
    hasGroup_ = key > 0;
    try {
        edit_.view = key > 0 ? readLayoutView(company_, key) : newLayoutView(kcmbSikyu->currentIndex());
        // The view as loaded stays beside the one being changed, and saveLayout receives both.
        edit_.shown = edit_.view;
        edit_.salaryOpen = salaryOpen_;
        edit_.leave = leaveSnapshot(company_, edit_.view, link_);
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("procFormMake"));
    }
    updateOK_ = true;
    showSlots();
    bbtn2->setEnabled(hasGroup_);
    // Lifts the lock that bbtn1Click puts on the kind.
    kcmbSikyu->setEnabled(true);
    bbtn1->setEnabled(true);
}

void TfmMeisaidesign::showSlots()
{
    kdedtGroupNM->setText(edit_.view.name);
    for (int a = 0; a < 4; ++a) {
        const int columns = kAreaColumns[size_t(a)];
        for (int n = 0; n < kAreaSlots[size_t(a)]; ++n)
            areaGrid[a]->setCellText(n / columns, n % columns, edit_.view.at(a, n).name);
    }
}

// Changes only edit_.view; the database is untouched until DbUpdate.
void TfmMeisaidesign::slotClick(int area, int slot, bool clear)
{
    if (!hasGroup_ || slot < 0 || slot >= kAreaSlots[size_t(area)])
        return;
    if (clear) {
        clearSlot(edit_.view, area, slot);
    } else {
        if (chosen_ < 0)
            return;  // a heading is no item
        // Should the focus move during the call, busy_ keeps that from starting a save.
        busy_ = true;
        placeItem(edit_.view, area, slot, offered_[size_t(chosen_)], link_);
        busy_ = false;
    }
    showSlots();
}

// Saves the edited group and tells the caller whether it may go on. True also when there is no
// group; false after an empty or otherwise refused name, or any result but Saved, with the edit
// left in place.
bool TfmMeisaidesign::DbUpdate()
{
    if (!hasGroup_)
        return true;  // nothing is being edited
    updateOK_ = true;
    edit_.view.name = kdedtGroupNM->text();
    busy_ = true;
    if (!funcKeyCheck(edit_.view.name)) {
        kdedtGroupNM->setFocus();
        busy_ = false;
        updateOK_ = false;
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const LayoutSaveResult r = saveLayout(company_, edit_, kCaption);
    QApplication::restoreOverrideCursor();
    busy_ = false;
    if (r.status != LayoutSaveResult::Saved) {
        // The group stays in the window, and the window open, until it is
        // saved or taken back.
        updateOK_ = false;
        return false;
    }
    // The list follows the stored group; its slots and snapshot are fresh.
    const LayoutEdit kept = edit_;
    // This reads the stored group again through procFormMake and overwrites edit_ and hasGroup_,
    // which is why the copy is taken before and put back after. Selecting by the returned key
    // finds the row of a group saved for the first time.
    refreshGroups(r.key);
    edit_ = kept;
    hasGroup_ = true;
    showSlots();
    return true;
}

// Saves when the focus goes from the details to another control of this window, for instance from
// the name to the group list. A switch to another window gives no widget or a foreign one and
// saves nothing.
void TfmMeisaidesign::onFocusChanged(QWidget* old, QWidget* now)
{
    if (loading_ || busy_ || !now || !ownsWidget(now))
        return;
    const auto inside = [this](QWidget* w) { return w && (w == pnlClient || pnlClient->isAncestorOf(w)); };
    if (!inside(old) || inside(now))
        return;
    // The tree passes the focus back to the slots; Esc reverts.
    if (now == btnESC || now == tviwKomoku || now == kdcboxKomoku || tviwKomoku->isAncestorOf(now))
        return;
    DbUpdate();
}

void TfmMeisaidesign::bbtn1Click()
{
    if (hasGroup_ && !DbUpdate())
        return;
    busy_ = true;
    loading_ = true;
    // Both views start out equal, and the leave snapshot is empty because nothing is stored yet
    // for this group.
    edit_.view = edit_.shown = newLayoutView(kcmbSikyu->currentIndex());
    edit_.leave = LeaveSnapshot();
    edit_.salaryOpen = salaryOpen_;
    loading_ = false;
    hasGroup_ = true;
    showSlots();
    kdedtGroupNM->setFocus();
    busy_ = false;
    // The new layout was made for this kind, so the kind stays fixed until a group is loaded
    // again. Deleting is off because the list row still points at the group selected before.
    kcmbSikyu->setEnabled(false);
    bbtn2->setEnabled(false);
}

void TfmMeisaidesign::bbtn2Click()
{
    const int key = currentGroupKey();
    if (key <= 0)
        return;
    // Taken before the delete, since refreshGroups goes back to the first row.
    const int row = dbgrdGroup->Row();
    busy_ = true;
    const LayoutDelete r = deleteLayout(company_, key, kdedtGroupNM->text(), kCaption);
    busy_ = false;
    if (r == LayoutDelete::Deleted) {
        refreshGroups();
        // Stays at the same place in the list, or on the new last row: deleting row 2 of three
        // leaves two groups, and min(2, 1) selects row 1.
        if (!groups_.empty())
            dbgrdGroup->SelectCell(std::min(row, int(groups_.size()) - 1), 0);
    }
}

// Saves the current group first, so the copy starts from what is stored. The copy lives only in
// edit_ until the next DbUpdate.
void TfmMeisaidesign::mItemCopyClick()
{
    if (hasGroup_ && !DbUpdate())
        return;
    const LayoutView copy = copyLayoutView(edit_.view);
    edit_.view = edit_.shown = copy;
    edit_.leave = LeaveSnapshot();
    hasGroup_ = true;
    showSlots();
}

void TfmMeisaidesign::btnESCClick()
{
    if (printBusy_)
        return;
    if (!funcMsgDlg(QStringLiteral("編集前のデータに戻してもよろしいですか？"), MsgKind::Confirmation)) {
        if (hasGroup_)
            kdedtGroupNM->setFocus();
        return;
    }
    busy_ = true;
    updateOK_ = true;
    // Reads the group of the list row again. After an unsaved new group this returns to the group
    // selected before it, or to no group if the list is empty.
    procFormMake();
    // Still under busy_, or leaving the details here would save.
    dbgrdGroup->setFocus();
    busy_ = false;
}

void TfmMeisaidesign::btnF3Click()
{
    if (printBusy_)
        return;
    // While set, a second print, Esc and the close are turned away, and the disabled panels keep
    // the layout from being changed under the report.
    printBusy_ = true;
    for (QWidget* w : {static_cast<QWidget*>(pnlTop), static_cast<QWidget*>(dbgrdGroup), pnlClient})
        w->setEnabled(false);
    procListPrintRun(this, kCaption, [this](const PrintDate& date) { return procMeisaiDesignReport(company_, date); });
    for (QWidget* w : {static_cast<QWidget*>(pnlTop), static_cast<QWidget*>(dbgrdGroup), pnlClient})
        w->setEnabled(true);
    printBusy_ = false;
}

void TfmMeisaidesign::FormClose(TCloseAction& Action)
{
    if (printBusy_) {
        Action = caNone;
        return;
    }
    // A focus leaving the slots would ask for a save of its own: this one
    // is the close's.
    busy_ = true;
    btnF1->setFocus();
    busy_ = false;
    // A refused save keeps the window open with the edit in it; with no group being edited the
    // close goes straight through.
    if (!DbUpdate()) {
        Action = caNone;
        return;
    }
    TfmDefaultForm::FormClose(Action);
}

}  // namespace wd::masters
