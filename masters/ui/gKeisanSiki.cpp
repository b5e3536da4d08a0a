/*
 * Edits the condition and the two expressions of one pay item at a time, with keyboard focus
 * driving the work. onFocusChanged makes the entered memo active, checks the active formula when a
 * memo is left, and checks and saves all three when the panel is left. Operator buttons and
 * operand tree insert into the active memo, so using them does not end the editing. items_ caches
 * the listed rows, and closeFlag_ records whether the last check or save passed, which decides if
 * the selection may change or the window close. loading_ and busy_ mute the handlers while the
 * code itself moves focus, rows or combo boxes.
 */
#include "masters/ui/gKeisanSiki.h"

#include "masters/ui/PayRuleLists.h"

#include "foundation/controls/KeyComboBox.h"
#include "foundation/core/uGfunc.h"
#include "platform/widgets/grid.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace wd::masters {

namespace {

const QString kCaption = QStringLiteral("計算式設定");

// The operator buttons 1-14 and what they insert; the expressions take the
// first six.
const QString& operatorText(int button)
{
    // Entry 0 is a filler so that the button number is the index. There is no range check, so
    // callers must pass 1 to 14.
    static const QString texts[15] = {QString(),
                                      FormulaText::Plus,  FormulaText::Minus,    FormulaText::Times,
                                      FormulaText::Divide, FormulaText::Open,    FormulaText::Close,
                                      FormulaText::Equal, FormulaText::NotEqual, FormulaText::Less,
                                      FormulaText::Greater, FormulaText::LessEqual, FormulaText::GreaterEqual,
                                      FormulaText::And,   FormulaText::Or};
    return texts[button];
}

// Data roles on the tree entries, written when the tree is built and read back by
// tviwPartsMeiDblClick. A key of 0 marks a heading that cannot be inserted.
constexpr int kEntryKey = Qt::UserRole;
constexpr int kEntryText = Qt::UserRole + 1;
constexpr int kEntryPayItem = Qt::UserRole + 2;

// Recurses to the depth of the operand data. Each new entry belongs to its parent, so clearing the
// tree frees the whole branch.
void addNodes(QTreeWidgetItem* parent, const std::vector<OperandNode>& nodes)
{
    for (const OperandNode& n : nodes) {
        auto* entry = new QTreeWidgetItem(parent, {n.caption});
        entry->setData(0, kEntryKey, n.key);
        entry->setData(0, kEntryText, n.insertText);
        entry->setData(0, kEntryPayItem, n.payItem);
        addNodes(entry, n.children);
    }
}

}  // namespace

QWidget* procKeisanSikiShow(QWidget* parent)
{
    return funcFormCreate<TfmKeisanSiki>(parent);
}

TfmKeisanSiki::TfmKeisanSiki(QWidget* parent) : TfmDefaultForm(parent)
{
    setObjectName(QStringLiteral("fmKeisanSiki"));
    setWindowTitle(kCaption);
    HelpTopic = QStringLiteral("html\\topic4-3-7.htm");
    build();
    // The signal reports focus changes of the whole application, so the handler has to sort out
    // the widgets of this window itself.
    connect(qApp, &QApplication::focusChanged, this, &TfmKeisanSiki::onFocusChanged);
}

void TfmKeisanSiki::build()
{
    resize(788, 560);
    (new QLabel(QStringLiteral("支給区分"), pnlTop))->setGeometry(8, 6, 60, 20);
    kcmbShikyuKubun = new TKeyComboBox(pnlTop);
    kcmbShikyuKubun->setObjectName(QStringLiteral("kcmbShikyuKubun"));
    kcmbShikyuKubun->addItems({QStringLiteral("給与"), QStringLiteral("賞与")});
    kcmbShikyuKubun->setGeometry(70, 4, 70, 22);
    (new QLabel(QStringLiteral("項目グループ"), pnlTop))->setGeometry(150, 6, 80, 20);
    kcmbItemGroup = new TKeyComboBox(pnlTop);
    kcmbItemGroup->setObjectName(QStringLiteral("kcmbItemGroup"));
    kcmbItemGroup->addItems({QStringLiteral("支給"), QStringLiteral("控除")});
    kcmbItemGroup->setGeometry(232, 4, 70, 22);
    // Tab skips the two combo boxes, so the focus leaves a formula for them by a click and not in
    // passing.
    for (TKeyComboBox* c : {kcmbShikyuKubun, kcmbItemGroup})
        c->setFocusPolicy(Qt::ClickFocus);
    // The kind also decides which operands are offered, so this box rebuilds the tree as well. The
    // item group below changes just the list.
    connect(kcmbShikyuKubun, &QComboBox::currentIndexChanged, this, [this] { kcmbChange(true); });
    connect(kcmbItemGroup, &QComboBox::currentIndexChanged, this, [this] { kcmbChange(false); });

    dbgrdItemMei = new Grid(this);
    dbgrdItemMei->setObjectName(QStringLiteral("dbgrdItemMei"));
    dbgrdItemMei->setGeometry(4, 40, 150, 440);
    dbgrdItemMei->setCols(1);
    dbgrdItemMei->setFixedTops(1);
    dbgrdItemMei->setCellText(-1, 0, QStringLiteral("項目名"));
    dbgrdItemMei->setColWidth(0, 125);
    dbgrdItemMei->setViewMode(true);
    // refreshList moves the current cell while it fills the grid, and showItem must not run on
    // half-filled rows.
    connect(dbgrdItemMei, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) {
        if (!loading_)
            showItem();
    });
    connect(dbgrdItemMei, &Grid::DblClick, this, [this](int, int) {
        if (!items_.empty())
            memoJyouken->setFocus();
    });

    pnlClient = new QWidget(this);
    pnlClient->setObjectName(QStringLiteral("pnlClient"));
    pnlClient->setGeometry(160, 40, 420, 440);
    EditPanel = pnlClient;
    pnlSiki = new QWidget(pnlClient);
    pnlSiki->setObjectName(QStringLiteral("pnlSiki"));
    pnlSiki->setGeometry(0, 0, 420, 440);
    const QString headings[3] = {QStringLiteral("条件式（複合条件式の場合は１つの条件ごとに括弧が必要です）"),
                                 QStringLiteral("計算式（条件式が真の場合の計算式又は金額）"),
                                 QStringLiteral("計算式（条件式が偽の場合の計算式又は金額）")};
    // Pointers to the members let one loop create the three memos. Index i here is slot i + 1
    // elsewhere.
    QPlainTextEdit** memos[3] = {&memoJyouken, &memoKeisanTrue, &memoKeisanFalse};
    const char* const names[3] = {"memoJyouken", "memoKeisanTrue", "memoKeisanFalse"};
    for (int i = 0; i < 3; ++i) {
        (new QLabel(headings[i], pnlSiki))->setGeometry(4, 4 + i * 100, 410, 18);
        QPlainTextEdit* m = new QPlainTextEdit(pnlSiki);
        m->setObjectName(QString::fromLatin1(names[i]));
        m->setGeometry(4, 24 + i * 100, 410, 70);
        // Text from an input method arrives as its own event and not as a key press, so it would
        // pass by the key test in eventFilter.
        m->setAttribute(Qt::WA_InputMethodEnabled, false);
        // Both objects need the filter: key presses go to the memo itself, while mouse, context
        // menu and drop events go to its viewport.
        m->installEventFilter(this);
        m->viewport()->installEventFilter(this);
        *memos[i] = m;
    }
    for (int b = 1; b <= 14; ++b) {
        btnEnzansi[b] = new QPushButton(operatorText(b), pnlSiki);
        btnEnzansi[b]->setObjectName(QStringLiteral("btnEnzansi%1").arg(b));
        // The fourteen buttons fill one row: button 1 starts at x = 4 and button 14 at 4 + 13 * 29
        // = 381, ending at 409 inside the 420 wide panel.
        btnEnzansi[b]->setGeometry(4 + (b - 1) * 29, 310, 28, 26);
        // Without this a click would take the focus from the memo and start the exit handling
        // before the operator is inserted.
        btnEnzansi[b]->setFocusPolicy(Qt::NoFocus);
        connect(btnEnzansi[b], &QPushButton::clicked, this, [this, b] { EnzansiClick(b); });
    }
    (new QLabel(QStringLiteral("端数処理"), pnlSiki))->setGeometry(4, 346, 80, 18);
    // The button ids 0 to 3 are the rounding values themselves; showItem looks them up and
    // pnlClientExit saves checkedId().
    krgrpHasuuKubun = new QButtonGroup(pnlSiki);
    const char* const rounding[] = {"既定値", "切り上げ", "四捨五入", "切り捨て"};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QRadioButton(QString::fromUtf8(rounding[i]), pnlSiki);
        b->setGeometry(4 + i * 95, 366, 90, 20);
        krgrpHasuuKubun->addButton(b, i);
    }

    kdcmbKoumoku = new QCheckBox(QStringLiteral("項目"), this);
    kdcmbKoumoku->setObjectName(QStringLiteral("kdcmbKoumoku"));
    kdcmbKoumoku->setGeometry(586, 40, 100, 20);
    tviwPartsMei = new QTreeWidget(this);
    tviwPartsMei->setObjectName(QStringLiteral("tviwPartsMei"));
    tviwPartsMei->setGeometry(586, 62, 196, 418);
    tviwPartsMei->setHeaderHidden(true);
    connect(kdcmbKoumoku, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            tviwPartsMei->expandAll();
        else
            tviwPartsMei->collapseAll();
        // Expanding or collapsing moves the entries, so the current one is brought back into view.
        if (tviwPartsMei->currentItem())
            tviwPartsMei->scrollToItem(tviwPartsMei->currentItem());
        tviwPartsMei->setFocus();
    });
    connect(tviwPartsMei, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* entry, int) { tviwPartsMeiDblClick(entry); });
    // Must come last, since it touches the memos, the tree and the check box created above.
    setActive(0);
}

void TfmKeisanSiki::FormCreate()
{
    TfmDefaultForm::FormCreate();
    try {
        company_ = db::Database(QStringLiteral("Kelton"));
        // Setting the indexes would otherwise fire kcmbChange, which would fill the list before
        // the explicit calls below do.
        loading_ = true;
        kcmbShikyuKubun->setCurrentIndex(0);
        kcmbItemGroup->setCurrentIndex(0);
        loading_ = false;
        funcCreateTreeView();
        refreshList();
    } catch (const db::DbError& e) {
        // Left set, loading_ would keep the combo boxes, the grid and the focus handling switched
        // off for good.
        loading_ = false;
        procDBEngineError(e, kCaption, QStringLiteral("FormCreate"));
    }
}

// Maps slots 1 to 3 to their memos. Slot 0 gives null, which callers passing activeSiki_ use as
// the sign that no formula is active; loops over the three slots can use the result directly.
QPlainTextEdit* TfmKeisanSiki::memo(int slot) const
{
    switch (slot) {
    case kConditionFormula: return memoJyouken;
    case kTrueFormula: return memoKeisanTrue;
    case kFalseFormula: return memoKeisanFalse;
    }
    return nullptr;
}

int TfmKeisanSiki::currentRow() const
{
    const int row = dbgrdItemMei->Row();
    // The grid row is compared with items_ because the grid may have no current row or the list
    // may be empty. -1 then stands for no item, and callers must test for it before indexing.
    return row >= 0 && row < int(items_.size()) ? row : -1;
}

void TfmKeisanSiki::funcCreateTreeView()
{
    tviwPartsMei->clear();
    try {
        for (const OperandNode& root : operandTree(company_, kcmbShikyuKubun->currentIndex())) {
            auto* entry = new QTreeWidgetItem(tviwPartsMei, {root.caption});
            // Top entries are headings: key 0 makes a double click on them do nothing.
            entry->setData(0, kEntryKey, 0);
            addNodes(entry, root.children);
        }
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("funcCreateTreeView"));
    }
    // A rebuilt tree starts collapsed, so the state of the check box is applied again.
    if (kdcmbKoumoku->isChecked())
        tviwPartsMei->expandAll();
    if (tviwPartsMei->topLevelItemCount() > 0)
        tviwPartsMei->setCurrentItem(tviwPartsMei->topLevelItem(0));
}

void TfmKeisanSiki::refreshList()
{
    loading_ = true;
    try {
        // The group is counted from 1 in the query but from 0 in the combo box, so index 0 asks
        // for group 1 and index 1 for group 2.
        items_ = formulaItems(company_, kcmbShikyuKubun->currentIndex(), kcmbItemGroup->currentIndex() + 1);
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("kcmbShikyuKubunChange"));
        // After a failed read the window shows an empty list with a disabled panel, not the items
        // of the former selection.
        items_.clear();
    }
    dbgrdItemMei->setItems(int(items_.size()));
    for (size_t i = 0; i < items_.size(); ++i)
        dbgrdItemMei->setCellText(int(i), 0, items_[i].name);
    if (!items_.empty())
        dbgrdItemMei->SelectCell(0, 0);
    loading_ = false;
    pnlSiki->setEnabled(!items_.empty());
    // The grid signal was muted while loading_ was set, so the first item is shown by this call.
    // With no items it blanks the memos.
    showItem();
}

// Fills the memos and the rounding choice from the cached row without reading the database. That
// is why Esc can restore the last saved state through it.
void TfmKeisanSiki::showItem()
{
    const int row = currentRow();
    // Slots count from 1 and the display texts from 0, so the condition in slot 1 comes from
    // display[0].
    for (int slot = kConditionFormula; slot <= kFalseFormula; ++slot)
        memo(slot)->setPlainText(row < 0 ? QString() : items_[size_t(row)].display[size_t(slot - 1)]);
    const int rounding = row < 0 ? 0 : items_[size_t(row)].rounding;
    // A stored rounding outside 0 to 3 is shown as choice 0, so that a button is always set.
    if (QAbstractButton* b = krgrpHasuuKubun->button(rounding >= 0 && rounding <= 3 ? rounding : 0))
        b->setChecked(true);
}

void TfmKeisanSiki::kcmbChange(bool kindChanged)
{
    if (loading_)
        return;
    // A formula that does not pass keeps its item on screen.
    if (!closeFlag_ || (activeSiki_ != 0 && !SikiExit(dbgrdItemMei))) {
        loading_ = true;
        // The boxes already show the new choice, so they are put back to the last accepted one. If
        // 0 was shown and the user picked 1, the index returns to 0; loading_ keeps that from
        // calling this method again.
        kcmbShikyuKubun->setCurrentIndex(shownKind_);
        kcmbItemGroup->setCurrentIndex(shownGroup_);
        loading_ = false;
        return;
    }
    shownKind_ = kcmbShikyuKubun->currentIndex();
    shownGroup_ = kcmbItemGroup->currentIndex();
    activeSiki_ = 0;
    setActive(0);
    closeFlag_ = true;
    refreshList();
    if (kindChanged)
        funcCreateTreeView();
    dbgrdItemMei->setFocus();
}

// Keeps activeSiki_, the memo colours and the operand tree in step. The active memo is white and
// the others grey; slot 0 greys all three and disables the tree, since there is no formula to
// insert into.
void TfmKeisanSiki::setActive(int slot)
{
    activeSiki_ = slot;
    tviwPartsMei->setEnabled(slot != 0);
    kdcmbKoumoku->setEnabled(slot != 0);
    for (int s = kConditionFormula; s <= kFalseFormula; ++s) {
        QPalette p = memo(s)->palette();
        p.setColor(QPalette::Base, s == slot ? Qt::white : QColor(Qt::lightGray));
        memo(s)->setPalette(p);
    }
}

void TfmKeisanSiki::SikiEnter(int slot)
{
    setActive(slot);
}

// Checks the memo as it stands on screen against names and a formula graph read afresh from the
// database. A refusal warns and puts the focus back into the memo; with no current item there is
// nothing to check and the result is true.
bool TfmKeisanSiki::validate(int slot)
{
    const int row = currentRow();
    if (row < 0)
        return true;
    try {
        const FormulaNames names = readFormulaNames(company_);
        const FormulaGraph graph = FormulaGraph::read(company_);
        if (checkFormula(memo(slot)->toPlainText(), slot, names, &graph, items_[size_t(row)].sign))
            return true;
    } catch (const db::DbError& e) {
        // Control falls through to the refusal: a formula that could not be checked counts as not
        // passed.
        procDBEngineError(e, kCaption, QStringLiteral("funcSikiCheck"));
    }
    // The message and setFocus both move the focus, and busy_ stops them from starting another
    // exit check. SikiEnter is skipped too, so the caller must see to it that this slot is the
    // active one.
    busy_ = true;
    funcMsgDlg(formulaRefusal(slot), MsgKind::Warning);
    memo(slot)->setFocus();
    busy_ = false;
    return false;
}

bool TfmKeisanSiki::SikiExit(QWidget* now)
{
    if (activeSiki_ == 0)
        return true;
    // For these targets the formula stays active and closeFlag_ is left as it was, because an
    // operand or operator may still be added to it.
    for (int b = 1; b <= 14; ++b)
        if (now == btnEnzansi[b])
            return true;
    if (now == tviwPartsMei || now == kdcmbKoumoku || now == btnESC || (now && tviwPartsMei->isAncestorOf(now)))
        return true;
    const int slot = activeSiki_;
    if (!validate(slot)) {
        // Remembered until a later check passes or Esc discards the input; meanwhile kcmbChange
        // and FormClose refuse.
        closeFlag_ = false;
        return false;
    }
    closeFlag_ = true;
    setActive(0);
    return true;
}

void TfmKeisanSiki::EnzansiClick(int button)
{
    QPlainTextEdit* m = memo(activeSiki_);
    if (!m)
        return;
    // An expression ignores buttons 7 to 14. Button 9, a comparison, inserts its text in slot 1
    // but nothing in slots 2 and 3; the focus still returns to the memo.
    if (activeSiki_ == kConditionFormula || button <= 6)
        m->textCursor().insertText(operatorText(button));
    busy_ = true;
    m->setFocus();
    busy_ = false;
}

void TfmKeisanSiki::tviwPartsMeiDblClick(QTreeWidgetItem* entry)
{
    QPlainTextEdit* m = memo(activeSiki_);
    if (!entry || !m || entry->data(0, kEntryKey).toInt() == 0)
        return;
    const int key = entry->data(0, kEntryKey).toInt();
    const int row = currentRow();
    if (row < 0)
        return;
    // Key comparison and funcKoumokuCheck apply to pay items alone. A formula may not name its own
    // item, and that test comes first, so the database is not asked in that case.
    if (entry->data(0, kEntryPayItem).toBool() &&
        (key == items_[size_t(row)].key || !funcKoumokuCheck(company_, key, items_[size_t(row)].sign, kCaption))) {
        funcMsgDlg(QStringLiteral("この項目は設定できません。"), MsgKind::Warning);
        return;
    }
    // The insert text stored with the entry is used, which need not equal the caption shown in the
    // tree. A selection in the memo is replaced.
    m->textCursor().insertText(entry->data(0, kEntryText).toString());
    busy_ = true;
    m->setFocus();
    busy_ = false;
}

bool TfmKeisanSiki::pnlClientExit(QWidget* now)
{
    // Esc has to get through unchecked, or a wrong formula could not be abandoned.
    if (now == btnESC || currentRow() < 0)
        return true;
    const int active = activeSiki_;
    for (int slot = kConditionFormula; slot <= kFalseFormula; ++slot) {
        // validate puts the focus into the refused memo with the handlers muted, so the slot is
        // made active here. The first refusal ends the loop and later formulas wait for the next
        // attempt.
        activeSiki_ = slot;
        if (!validate(slot)) {
            closeFlag_ = false;
            setActive(slot);
            return false;
        }
    }
    Q_UNUSED(active);
    closeFlag_ = true;
    if (now == btnF5)
        return true;  // closing saves
    const int row = currentRow();
    FormulaTexts display;
    for (int slot = kConditionFormula; slot <= kFalseFormula; ++slot)
        display[size_t(slot - 1)] = memo(slot)->toPlainText();
    busy_ = true;
    const FormulaSaveResult r = saveItemFormulas(company_, items_[size_t(row)].key, display, krgrpHasuuKubun->checkedId(), kCaption);
    busy_ = false;
    // The cached row keeps its old texts on failure while the memos keep the new ones, so the user
    // can correct them or go back with Esc.
    if (r.status != FormulaSaveResult::Saved) {
        closeFlag_ = false;
        return false;
    }
    // The cache follows the save, so that coming back to this row shows the new formulas without
    // reading the list again.
    items_[size_t(row)].display = display;
    items_[size_t(row)].rounding = krgrpHasuuKubun->checkedId();
    setActive(0);
    return true;
}

void TfmKeisanSiki::onFocusChanged(QWidget* old, QWidget* now)
{
    // A null target means that the application lost the focus, and a foreign widget is a dialog or
    // another window. Neither counts as leaving a formula.
    if (busy_ || loading_ || !now || !ownsWidget(now))
        return;
    for (int slot = kConditionFormula; slot <= kFalseFormula; ++slot)
        if (now == memo(slot))
            SikiEnter(slot);
    const auto inPanel = [this](QWidget* w) { return w && pnlClient->isAncestorOf(w); };
    const auto operand = [this](QWidget* w) {
        return w && (w == tviwPartsMei || w == kdcmbKoumoku || tviwPartsMei->isAncestorOf(w));
    };
    for (int slot = kConditionFormula; slot <= kFalseFormula; ++slot) {
        if (old == memo(slot) && now != old) {
            // A refused formula has already taken the focus back, so the panel exit below must not
            // try to save.
            if (!SikiExit(now))
                return;
        }
    }
    // The tree and its check box lie outside the panel but belong to the editing, so moving there
    // does not save.
    if (inPanel(old) && !inPanel(now) && !operand(now))
        pnlClientExit(now);
}

bool TfmKeisanSiki::eventFilter(QObject* watched, QEvent* e)
{
    bool memoEvent = false, viewport = false;
    for (int slot = kConditionFormula; slot <= kFalseFormula; ++slot)
        if (QPlainTextEdit* m = memo(slot)) {
            memoEvent = memoEvent || watched == m;
            viewport = viewport || watched == m->viewport();
        }
    // Only digits, points, Backspace and Enter are typed; operands and
    // operators come from the tree and the buttons, which keep each formula's
    // coded form beside its text. Anything else, typed or pasted, is told
    // rather than dropped without a word.
    const auto tell = [] {
        funcMsgDlg(QStringLiteral("計算式に入力できるのは数字と小数点です。,演算子はボタンから、項目・単価は一覧から入力して下さい。"),
                   MsgKind::Information);
    };
    if (memoEvent && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const QString text = k->text();
        // Tested first because Ctrl+V carries the Control modifier and would otherwise pass as
        // navigation below.
        if (k->matches(QKeySequence::Paste)) {
            tell();
            return true;
        }
        // Arrow and function keys give no text. Delete does give a control character, so it has to
        // be named.
        const bool navigation = text.isEmpty() || k->key() == Qt::Key_Delete || k->modifiers() & Qt::ControlModifier;
        // isDigit also accepts digits of other scripts, such as the full-width １, so the code is
        // limited to ASCII. A typed + or - is refused with the message.
        const bool allowed = k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter ||
                             (text.size() == 1 && (text[0].isDigit() && text[0].unicode() < 128)) ||
                             text == QLatin1String(".");
        if (!allowed && !navigation) {
            tell();
            return true;
        }
    }
    // The pop-up menu's paste, a text dropped in and the middle button's
    // paste of the X selection are pastes too.
    if (viewport && (e->type() == QEvent::ContextMenu || e->type() == QEvent::Drop)) {
        e->accept();
        return true;
    }
    // The text control pastes the selection when the button is released, so stopping the release
    // is enough.
    if (viewport && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::MiddleButton) {
        tell();
        return true;
    }
    return TfmDefaultForm::eventFilter(watched, e);
}

void TfmKeisanSiki::btnESCClick()
{
    if (!funcMsgDlg(QStringLiteral("編集前のデータに戻してもよろしいですか？"), MsgKind::Confirmation)) {
        busy_ = true;
        // With no active formula memo() gives null and the focus goes to the item list.
        if (QPlainTextEdit* m = memo(activeSiki_))
            m->setFocus();
        else
            dbgrdItemMei->setFocus();
        busy_ = false;
        return;
    }
    showItem();
    // Going to the grid leaves the panel, which would save; busy_ keeps this restore from writing
    // anything.
    busy_ = true;
    dbgrdItemMei->setFocus();
    busy_ = false;
    setActive(0);
    closeFlag_ = true;
}

void TfmKeisanSiki::btnF3Click()
{
    if (printing_)
        return;
    // Set for the whole run, so that a second F3 is ignored and FormClose refuses while the report
    // is under way.
    printing_ = true;
    procListPrintRun(this, kCaption, [this](const PrintDate& date) { return procKeisanSikiReport(company_, date); });
    printing_ = false;
}

void TfmKeisanSiki::FormClose(TCloseAction& Action)
{
    if (printing_) {
        Action = caNone;
        return;
    }
    btnF1->setFocus();  // the memo and panel exits check and save
    // The focus change above is handled before setFocus returns, so closeFlag_ already holds its
    // outcome. If the focus was outside the panel, the flag still tells how the last check ended.
    if (!closeFlag_) {
        Action = caNone;
        return;
    }
    TfmDefaultForm::FormClose(Action);
}

}  // namespace wd::masters
