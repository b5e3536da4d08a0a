/*
 * Keeps a list of unit prices and edits the selected one in a panel beside it. Moving the focus
 * into the panel starts the editing through pnlClientEnter, and leaving it checks the name and
 * saves through pnlClientExit and funcUpdateRecord, after which the list is read again. While
 * editing_ is set, price_ and items_ hold the record being worked on and are not replaced from the
 * list. loading_ and saving_ mute the focus handling while the code fills controls, shows messages
 * or moves the focus, and closeFlag_ holds back closing after a refusal.
 */
#include "masters/ui/gKeisanTanka.h"

#include "masters/ui/PayRuleLists.h"

#include "foundation/controls/FieldEdit.h"
#include "foundation/controls/KeyComboBox.h"
#include "foundation/controls/KeyEdit.h"
#include "foundation/core/uGfunc.h"
#include "platform/core/cp932.h"
#include "platform/widgets/grid.h"

#include <algorithm>

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace wd::masters {

namespace {

const QString kCaption = QStringLiteral("計算単価設定");

// Makes a row of radio buttons whose ids count from 0 and serve as the stored field values. The
// list of captions must not be empty, because the first button is checked at the end; checkedId()
// thus has a valid id from the start.
QButtonGroup* radios(QWidget* parent, const QStringList& captions, int x, int y, int step)
{
    auto* group = new QButtonGroup(parent);
    for (int i = 0; i < captions.size(); ++i) {
        auto* b = new QRadioButton(captions[i], parent);
        // A caption wider than its step keeps its full width. With a step of 80 a button is at
        // least 76 wide, with 73 at least 69.
        b->setGeometry(x + i * step, y, std::max(step - 4, b->sizeHint().width()), 20);
        group->addButton(b, i);
    }
    group->button(0)->setChecked(true);
    return group;
}

// Stores the index as item data, which procRecordShow searches with findData and readControls
// reads back.
void roundingUnits(TKeyComboBox* box)
{
    for (int i = 0; i < 3; ++i)
        box->addItem(printRoundingUnitCaption(i), i);
}

}  // namespace

QWidget* procKeisanTankaShow(QWidget* parent)
{
    return funcFormCreate<TfmKeisanTanka>(parent);
}

TfmKeisanTanka::TfmKeisanTanka(QWidget* parent) : TfmDefaultForm(parent)
{
    setObjectName(QStringLiteral("fmKeisanTanka"));
    setWindowTitle(kCaption);
    HelpTopic = QStringLiteral("html\\topic4-3-6.htm");
    build();
    // Reports the focus changes of all windows, so onFocusChanged filters out those of others.
    connect(qApp, &QApplication::focusChanged, this, &TfmKeisanTanka::onFocusChanged);
}

void TfmKeisanTanka::build()
{
    resize(788, 560);
    bbtnAppend = new QPushButton(QStringLiteral("追加(&A)"), pnlTop);
    bbtnAppend->setObjectName(QStringLiteral("bbtnAppend"));
    bbtnAppend->setGeometry(8, 2, 80, 26);
    bbtnDelete = new QPushButton(QStringLiteral("削除(&D)"), pnlTop);
    bbtnDelete->setObjectName(QStringLiteral("bbtnDelete"));
    bbtnDelete->setGeometry(92, 2, 80, 26);
    // A click on these buttons leaves the focus in the panel and so does not trigger the save on
    // leaving. Their handlers deal with a record in editing themselves.
    for (QPushButton* b : {bbtnAppend, bbtnDelete})
        b->setFocusPolicy(Qt::NoFocus);
    connect(bbtnAppend, &QPushButton::clicked, this, &TfmKeisanTanka::bbtnAppendClick);
    connect(bbtnDelete, &QPushButton::clicked, this, &TfmKeisanTanka::bbtnDeleteClick);

    dbgrdKeisanTanka = new Grid(this);
    dbgrdKeisanTanka->setObjectName(QStringLiteral("dbgrdKeisanTanka"));
    dbgrdKeisanTanka->setGeometry(4, 40, 160, 440);
    dbgrdKeisanTanka->setCols(1);
    dbgrdKeisanTanka->setFixedTops(1);
    dbgrdKeisanTanka->setCellText(-1, 0, QStringLiteral("項目名"));
    dbgrdKeisanTanka->setColWidth(0, 130);
    dbgrdKeisanTanka->setViewMode(true);
    connect(dbgrdKeisanTanka, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) {
        // While a record is being edited the panel holds unsaved input, which a change of row must
        // not overwrite.
        if (!loading_ && !editing_)
            procRecordShow();
    });
    // Putting the focus into the panel is enough to start editing, since onFocusChanged then calls
    // pnlClientEnter.
    connect(dbgrdKeisanTanka, &Grid::DblClick, this, [this](int, int) { kdedtItemMei->setFocus(); });
    connect(dbgrdKeisanTanka, &Grid::KeyDown, this, [this](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            key = 0;
            kdedtItemMei->setFocus();
        }
    });

    pnlClient = new QWidget(this);
    pnlClient->setObjectName(QStringLiteral("pnlClient"));
    pnlClient->setGeometry(170, 40, 610, 440);
    EditPanel = pnlClient;
    auto* nameCaption = new QLabel(QStringLiteral("項目名"), pnlClient);
    nameCaption->setGeometry(8, 6, 60, 20);
    kdedtItemMei = new TKeyEdit(pnlClient);
    kdedtItemMei->setObjectName(QStringLiteral("kdedtItemMei"));
    kdedtItemMei->setGeometry(70, 4, 140, 22);
    procFieldRule(kdedtItemMei, funcUnitPriceNameRule());

    // Captions and choices lie inside the boxes' frames, each caption on
    // the row of what it names; the four rounding kinds in one row, each as
    // wide as its text.
    const auto caption = [](QWidget* box, const QString& text, int x, int y) {
        auto* l = new QLabel(text, box);
        l->setGeometry(x, y, l->sizeHint().width(), 22);
    };
    const QStringList roundings = {QStringLiteral("切り上げ"), QStringLiteral("四捨五入"), QStringLiteral("切り捨て"),
                                   QStringLiteral("行わない")};
    auto* priceBox = new QGroupBox(pnlClient);
    priceBox->setGeometry(0, 32, 300, 150);
    caption(priceBox, QStringLiteral("項目単位"), 8, 10);
    krgrpItemTani = radios(priceBox, {QStringLiteral("１時間"), QStringLiteral("１日")}, 80, 11, 80);
    caption(priceBox, QStringLiteral("計算区分"), 8, 38);
    krgrpKeisanKubun = radios(priceBox, {QStringLiteral("年間平均"), QStringLiteral("当月値")}, 80, 39, 80);
    caption(priceBox, QStringLiteral("端数単位"), 8, 66);
    kdlcbHasuuTani1 = new TKeyComboBox(priceBox);
    kdlcbHasuuTani1->setObjectName(QStringLiteral("kdlcbHasuuTani1"));
    kdlcbHasuuTani1->setGeometry(80, 66, 80, 22);
    roundingUnits(kdlcbHasuuTani1);
    caption(priceBox, QStringLiteral("未満"), 166, 66);
    caption(priceBox, QStringLiteral("端数区分"), 8, 94);
    krgrpHasuuKubun1 = radios(priceBox, roundings, 4, 118, 73);

    auto* multiplierBox = new QGroupBox(pnlClient);
    multiplierBox->setGeometry(306, 32, 300, 150);
    caption(multiplierBox, QStringLiteral("倍率"), 8, 10);
    kedtBairitu = new TKeyEdit(multiplierBox);
    kedtBairitu->setObjectName(QStringLiteral("kedtBairitu"));
    kedtBairitu->setGeometry(80, 10, 50, 22);
    kedtBairitu->setMaxLength(3);
    kedtBairitu->SetAlignment(taRightJustify);
    procFieldRule(kedtBairitu, funcMultiplierRule());
    caption(multiplierBox, QStringLiteral("％"), 134, 10);
    caption(multiplierBox, QStringLiteral("端数単位"), 8, 66);
    kdlcbHasuuTani2 = new TKeyComboBox(multiplierBox);
    kdlcbHasuuTani2->setObjectName(QStringLiteral("kdlcbHasuuTani2"));
    kdlcbHasuuTani2->setGeometry(80, 66, 80, 22);
    roundingUnits(kdlcbHasuuTani2);
    caption(multiplierBox, QStringLiteral("未満"), 166, 66);
    caption(multiplierBox, QStringLiteral("端数区分"), 8, 94);
    krgrpHasuuKubun2 = radios(multiplierBox, roundings, 4, 118, 73);

    // The base items: the item names as row headings, a hidden key and the
    // tick "対象区分".
    pgridKeisanTankaObj = new Grid(pnlClient);
    pgridKeisanTankaObj->setObjectName(QStringLiteral("pgridKeisanTankaObj"));
    pgridKeisanTankaObj->setGeometry(0, 190, 280, 245);
    pgridKeisanTankaObj->setFixedLefts(1);
    pgridKeisanTankaObj->setFixedTops(1);
    pgridKeisanTankaObj->setCols(2);
    pgridKeisanTankaObj->setColWidth(-1, 87);
    // Zero width hides the key column; the item names stand in the heading column -1.
    pgridKeisanTankaObj->setColWidth(0, 0);
    pgridKeisanTankaObj->setColWidth(1, 67);
    pgridKeisanTankaObj->setColStyle(1, Grid::CheckBox);
    pgridKeisanTankaObj->setCellText(-1, 1, QStringLiteral("対象区分"));
    pgridKeisanTankaObj->setColAlignment(1, Qt::AlignCenter);
    pgridKeisanTankaObj->setDefHeight(20);
    pgridKeisanTankaObj->setAllowSelCol(false);
}

void TfmKeisanTanka::FormCreate()
{
    TfmDefaultForm::FormCreate();
    try {
        company_ = db::Database(QStringLiteral("Kelton"));
        refreshList();
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("FormCreate"));
    }
}

// Gives 0 when no listed row is selected. Callers take a key above 0 as a stored record.
int TfmKeisanTanka::currentKey() const
{
    const int row = dbgrdKeisanTanka->Row();
    return row >= 0 && row < int(list_.size()) ? list_[size_t(row)].key : 0;
}

void TfmKeisanTanka::refreshList(int selectKey)
{
    // Filling the grid and selecting a row would fire currentCellChanged for rows that are not
    // complete yet. The record is shown once, by the call at the end.
    loading_ = true;
    try {
        list_ = unitPriceList(company_);
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("FormCreate"));
        // The window goes on with an empty list after a failed read, and procRecordShow then shows
        // a blank record.
        list_.clear();
    }
    dbgrdKeisanTanka->setItems(int(list_.size()));
    // Row 0 stays selected when the wanted key is not in the list, for example after its record
    // was deleted.
    int row = 0;
    for (size_t i = 0; i < list_.size(); ++i) {
        dbgrdKeisanTanka->setCellText(int(i), 0, list_[i].name);
        if (list_[i].key == selectKey)
            row = int(i);
    }
    if (!list_.empty())
        dbgrdKeisanTanka->SelectCell(row, 0);
    loading_ = false;
    procRecordShow();
}

// Shows price_ in the controls. Outside editing it is first read for the selected row, or made new
// when there is none; during editing it is shown as it stands, so callers must set or clear
// editing_ before they call this.
void TfmKeisanTanka::procRecordShow()
{
    const int key = editing_ ? price_.i(QStringLiteral("SearchKey")) : currentKey();
    try {
        if (!editing_)
            price_ = key > 0 ? readUnitPrice(company_, key) : newUnitPrice();
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("procRecordShow"));
        // A fresh record replaces the one that could not be read, so the controls do not show the
        // values of another row.
        price_ = newUnitPrice();
    }
    // Keeps the name as it was before any typing; funcUpdateRecord hands it to the save beside the
    // entered one.
    shownName_ = price_.s(QStringLiteral("ItemMei"));
    loading_ = true;
    kdedtItemMei->setText(shownName_);
    // Any value other than 0 selects the second button.
    krgrpItemTani->button(price_.i(QStringLiteral("ItemTani")) == 0 ? 0 : 1)->setChecked(true);
    krgrpKeisanKubun->button(price_.i(QStringLiteral("KeisanKubun")) == 0 ? 0 : 1)->setChecked(true);
    // findData gives -1 for an unknown unit, which max turns into the first entry, so the box is
    // not left without a choice.
    kdlcbHasuuTani1->setCurrentIndex(std::max(0, kdlcbHasuuTani1->findData(price_.i(QStringLiteral("HasuuTani1")))));
    kdlcbHasuuTani2->setCurrentIndex(std::max(0, kdlcbHasuuTani2->findData(price_.i(QStringLiteral("HasuuTani2")))));
    // An id without a button gives null, and the choice already showing then stays.
    if (QAbstractButton* b = krgrpHasuuKubun1->button(price_.i(QStringLiteral("HasuuKubun1"))))
        b->setChecked(true);
    if (QAbstractButton* b = krgrpHasuuKubun2->button(price_.i(QStringLiteral("HasuuKubun2"))))
        b->setChecked(true);
    kedtBairitu->setText(QString::number(price_.i(QStringLiteral("Bairitu"))));
    loading_ = false;
    procPGridKeisanTankaObj();
    // A new record has no row to delete and one in editing must be finished first, so Delete waits
    // for both.
    bbtnDelete->setEnabled(!editing_ && !list_.empty());
}

void TfmKeisanTanka::procPGridKeisanTankaObj()
{
    try {
        // The ticks belong to the record in price_, not to the selected row, so they also fit a
        // new record that is not in the list.
        items_ = baseItems(company_, price_.i(QStringLiteral("SearchKey")));
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("procPGridKeisanTankaObj"));
        items_.clear();
    }
    // Grid row i is items_[i]; readControls relies on this order when it collects the ticks.
    pgridKeisanTankaObj->setItems(int(items_.size()));
    for (size_t i = 0; i < items_.size(); ++i) {
        pgridKeisanTankaObj->setCellText(int(i), -1, items_[i].name);
        pgridKeisanTankaObj->setCellText(int(i), 0, QString::number(items_[i].key));
        pgridKeisanTankaObj->setCellChecked(int(i), 1, items_[i].included);
    }
}

// Copies the controls into price_ and items_. The multiplier is not among them: its text goes to
// the save separately, as typed.
void TfmKeisanTanka::readControls()
{
    price_.set(QStringLiteral("ItemMei"), kdedtItemMei->text())
        .set(QStringLiteral("ItemTani"), krgrpItemTani->checkedId())
        .set(QStringLiteral("KeisanKubun"), krgrpKeisanKubun->checkedId())
        .set(QStringLiteral("HasuuTani1"), kdlcbHasuuTani1->currentData().toInt())
        .set(QStringLiteral("HasuuKubun1"), krgrpHasuuKubun1->checkedId())
        .set(QStringLiteral("HasuuTani2"), kdlcbHasuuTani2->currentData().toInt())
        .set(QStringLiteral("HasuuKubun2"), krgrpHasuuKubun2->checkedId());
    for (size_t i = 0; i < items_.size(); ++i)
        items_[i].included = pgridKeisanTankaObj->CellChecked(int(i), 1);
}

void TfmKeisanTanka::procNewRecord()
{
    price_ = newUnitPrice();
    // Must be set before the record is shown, or procRecordShow would replace the new record with
    // the one selected in the list.
    editing_ = true;
    procRecordShow();
}

void TfmKeisanTanka::onFocusChanged(QWidget* old, QWidget* now)
{
    // The panel itself counts as inside, as do the controls within it. A null widget counts as
    // outside.
    const auto inside = [this](QWidget* w) { return w && (w == pnlClient || pnlClient->isAncestorOf(w)); };
    if (loading_ || saving_ || !now || !ownsWidget(now))
        return;
    // Coming back from another application has a null old widget and looks like an entry.
    // pnlClientEnter then finds editing_ set and leaves the typed values alone.
    if (inside(now) && !inside(old))
        pnlClientEnter();
    else if (inside(old) && !inside(now) && now != btnESC && now != btnF5)
        pnlClientExit();
}

void TfmKeisanTanka::pnlClientEnter()
{
    // A record already in editing must not be shown again, since that would put the loaded values
    // over the typed ones.
    if (editing_)
        return;
    // With nothing to edit, entering the panel starts a new record.
    if (list_.empty()) {
        procNewRecord();
        return;
    }
    editing_ = true;
    procRecordShow();
}

// Collects the controls, tries the save and acts on its status. It returns true after a successful
// save; in the other cases the caller must not go on to another record.
bool TfmKeisanTanka::funcUpdateRecord()
{
    readControls();
    UnitPriceEdit e;
    e.price = price_;
    e.shownName = shownName_;
    e.multiplierText = kedtBairitu->text();
    e.items = items_;
    // A message during the save can move the focus, and without the flag leaving the panel would
    // start a second save inside this one.
    saving_ = true;
    const UnitPriceSaveResult r = saveUnitPrice(company_, e, kCaption);
    saving_ = false;
    if (r.status == UnitPriceSaveResult::Saved) {
        // Cleared before the list is read, so that procRecordShow loads the stored record. Passing
        // the returned key keeps a newly added record selected.
        editing_ = false;
        refreshList(r.key);
        return true;
    }
    if (r.status == UnitPriceSaveResult::NameInUse || r.status == UnitPriceSaveResult::Refused) {
        saving_ = true;
        // The focus goes to the field that was refused: the multiplier if the result names its
        // column, otherwise the name. Editing goes on with the typed values.
        if (r.column == QLatin1String("Bairitu"))
            kedtBairitu->setFocus();
        else
            kdedtItemMei->setFocus();
        saving_ = false;
    } else if (r.status == UnitPriceSaveResult::NoKey) {
        // Here the edit is given up: the list is read again and the first row selected.
        editing_ = false;
        refreshList();
        dbgrdKeisanTanka->setFocus();
    }
    return false;
}

// Ends the editing by checking the name and then saving. Also called by F3 and by closing, which
// stop when it returns false.
bool TfmKeisanTanka::pnlClientExit()
{
    if (!editing_)
        return true;
    // The name check and the return to the name field run muted, so they do not lead back into
    // this method.
    saving_ = true;
    const bool named = funcItemMeiCheck(kdedtItemMei->text());
    if (!named)
        kdedtItemMei->setFocus();
    saving_ = false;
    // A missing name already blocks closing; the save is tried just for a named record and can
    // block it too.
    closeFlag_ = named;
    // A refused save keeps the row in editing and the window open.
    if (named && !funcUpdateRecord())
        closeFlag_ = false;
    return closeFlag_;
}

void TfmKeisanTanka::bbtnAppendClick()
{
    if (editing_) {
        saving_ = true;
        // A named record is saved before the new one starts, and a refused save keeps it on screen
        // instead.
        const bool named = funcItemMeiCheck(kdedtItemMei->text());
        saving_ = false;
        // A row without a name is dropped here.
        if (named && !funcUpdateRecord())
            return;
        editing_ = false;
    }
    // An earlier refusal may have cleared the flag, and the record it concerned is now saved or
    // dropped.
    closeFlag_ = true;
    // Unmuted, this focus change would enter the panel and open the selected row for editing
    // before the new record is made.
    saving_ = true;
    kdedtItemMei->setFocus();
    saving_ = false;
    procNewRecord();
}

void TfmKeisanTanka::bbtnDeleteClick()
{
    // The key is read from the selected row, and deletion does nothing during editing or without a
    // stored record.
    const int key = currentKey();
    if (editing_ || key <= 0)
        return;
    // Remembered before the list is read again, because refreshList goes back to row 0.
    const int row = dbgrdKeisanTanka->Row();
    if (deleteUnitPrice(company_, key, kCaption) == DeleteOutcome::Deleted) {
        refreshList();
        // Selects the row that moved up into the gap, or the new last one. Deleting row 4 of five
        // leaves four rows, so min(4, 3) selects row 3.
        if (!list_.empty())
            dbgrdKeisanTanka->SelectCell(std::min(row, int(list_.size()) - 1), 0);
    }
    dbgrdKeisanTanka->setFocus();
}

void TfmKeisanTanka::btnESCClick()
{
    if (!funcMsgDlg(QStringLiteral("編集前のデータに戻してもよろしいですか？"), MsgKind::Confirmation)) {
        kdedtItemMei->setFocus();
        return;
    }
    // Muted because moving to the grid leaves the panel, which would otherwise be handled as the
    // end of an edit.
    saving_ = true;
    editing_ = false;
    closeFlag_ = true;
    dbgrdKeisanTanka->setFocus();
    saving_ = false;
    // With editing_ off the stored values are read again. A new record has no row of its own, so
    // the row selected before it was started comes back.
    refreshList(currentKey());
}

void TfmKeisanTanka::btnF3Click()
{
    // A record in editing is saved before the report runs, and a refusal cancels the printing.
    if (printing_ || (editing_ && !pnlClientExit()))
        return;
    printing_ = true;
    procListPrintRun(this, kCaption, [this](const PrintDate& date) { return procKeisanTankaReport(company_, date); });
    printing_ = false;
}

void TfmKeisanTanka::FormClose(TCloseAction& Action)
{
    // The order matters: during printing no save is tried, and closeFlag_ is read after
    // pnlClientExit has set it.
    if (printing_ || (editing_ && !pnlClientExit()) || !closeFlag_) {
        Action = caNone;
        return;
    }
    TfmDefaultForm::FormClose(Action);
}

}  // namespace wd::masters
