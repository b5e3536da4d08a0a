/*
 * Lists the entries of a dictionary object, lets a search narrow them and writes the chosen line
 * back into the same object. The base picker does the widget work and reaches the dictionary
 * through the functions in Access, which the two derived pickers bind to their own dictionary
 * type. They capture the dictionary by reference, so it must outlive the picker. Its records must
 * be loaded before a picker is constructed, because the constructor already lists them.
 */
#include "masters/ui/mKinyudic.h"

#include "foundation/controls/KeyEdit.h"
#include "masters/ui/mKinyuSearch.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace wd::masters {

namespace {

const QString kGuideList = QStringLiteral("［ENTER］又はﾀﾞﾌﾞﾙｸﾘｯｸ又は［OK］で選択します。");
const QString kGuideCancel = QStringLiteral("選択を中止します。");

// The record types name their fields differently, such as BankCode and SitenCode, so the caller
// passes the fields as member pointers. The entries are copies in the order of the items.
template <class Rec>
std::vector<TDicEntry> entriesOf(const std::vector<Rec>& items, QString Rec::*code, QString Rec::*kanji,
                                 QString Rec::*kana)
{
    std::vector<TDicEntry> out;
    out.reserve(items.size());
    for (const Rec& r : items)
        out.push_back({r.*code, r.*kanji, r.*kana});
    return out;
}

// Runs a search dialog; its three texts narrow the dictionary when they
// find something.
template <class Dialog>
bool runSearch(QWidget* parent, const std::function<bool(const QString&, const QString&, const QString&)>& find)
{
    // The dialog lives on the stack, so its edits can still be read after exec returns. Cancel
    // returns before find is called and leaves the dictionary as it was.
    Dialog dialog(parent);
    dialog.FormCreate();
    if (dialog.exec() != mrOk)
        return false;
    return find(dialog.kedtCode->text(), dialog.kedtKanji->text(), dialog.kedtKana->text());
}

}  // namespace

// Leaves the list empty; each derived constructor calls procListSet once this one is done.
TmdlDicPicker::TmdlDicPicker(const QString& caption, const QStringList& heads, const QString& okText, Access access,
                             QWidget* parent)
    : TmdlDefaultForm(parent), access_(std::move(access)), okText_(okText)
{
    setWindowTitle(caption);
    resize(600, 440);
    lvwDic = new QTreeWidget(this);
    lvwDic->setObjectName(QStringLiteral("lvwDic"));
    lvwDic->setGeometry(8, 8, 584, 330);
    lvwDic->setRootIsDecorated(false);
    lvwDic->setHeaderLabels(heads);
    lvwDic->setColumnWidth(0, 45);
    lvwDic->setColumnWidth(1, 250);
    lvwDic->setColumnWidth(2, 250);
    lvwDic->setUniformRowHeights(true);
    lvwDic->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The focused selection in orange.
    lvwDic->setStyleSheet(QStringLiteral("QTreeWidget::item:selected { background: #FF6B24; border: 1px solid #FF6B24; }"));
    btnSearch = new QPushButton(QStringLiteral("検索"), this);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    btnSearch->setGeometry(8, 344, 90, 24);
    btnSearch->setToolTip(QStringLiteral("［検索条件の設定］画面を開きます。一定条件に該当する金融機関を抽出表示する場合に使用します。"));
    btnRelease = new QPushButton(QStringLiteral("検索解除"), this);
    btnRelease->setObjectName(QStringLiteral("btnRelease"));
    btnRelease->setGeometry(104, 344, 90, 24);
    btnRelease->setToolTip(QStringLiteral("検索状態を解除します。"));
    edtMessage = new QLineEdit(this);
    edtMessage->setObjectName(QStringLiteral("edtMessage"));
    edtMessage->setGeometry(200, 344, 392, 24);
    edtMessage->setReadOnly(true);
    edtMessage->setFocusPolicy(Qt::NoFocus);
    SetModalResult(btnOk, mrOk);
    // These are the widgets for which guide has a text. The filter on the list also serves the
    // Enter key.
    for (QWidget* w : {static_cast<QWidget*>(lvwDic), static_cast<QWidget*>(btnOk), static_cast<QWidget*>(btnEsc)})
        w->installEventFilter(this);
    connect(btnSearch, &QPushButton::clicked, this, [this] { btnSearchClick(); });
    connect(btnRelease, &QPushButton::clicked, this, [this] { btnReleaseClick(); });
    // A double click does not go through btnOk, so it has to store the choice itself before
    // closing. With no current line the dialog stays.
    connect(lvwDic, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (procChoose())
            done(mrOk);
    });
}

// Rebuilds the list from nothing, and clear() deletes the old items, so no item pointer may be
// kept across a call. Making the first line current lets OK work at once; an empty list has no
// current line, and procChoose then refuses.
void TmdlDicPicker::procListSet()
{
    lvwDic->clear();
    for (const TDicEntry& e : access_.entries()) {
        auto* item = new QTreeWidgetItem(lvwDic, {e.code, e.kanji, e.kana});
        for (int c = 0; c < 3; ++c)
            item->setTextAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (lvwDic->topLevelItemCount() > 0)
        lvwDic->setCurrentItem(lvwDic->topLevelItem(0));
    btnRelease->setEnabled(access_.filtered());
}

void TmdlDicPicker::btnSearchClick()
{
    if (access_.search(this))
        procListSet();
    // Needed for the case where the search returned false, since procListSet, which also sets
    // this, was then skipped.
    btnRelease->setEnabled(access_.filtered());
    lvwDic->setFocus();
}

// The dictionary must be reloaded before the list is rebuilt, because procListSet shows whatever
// it holds at that moment.
void TmdlDicPicker::btnReleaseClick()
{
    access_.releaseAll();
    procListSet();
    lvwDic->setFocus();
}

// The entry is rebuilt from the texts of the three columns, so these must stay the unaltered code,
// name and reading in this order.
bool TmdlDicPicker::procChoose()
{
    const QTreeWidgetItem* item = lvwDic->currentItem();
    if (!item)
        return false;
    access_.choose({item->text(0), item->text(1), item->text(2)});
    return true;
}

// The choice is in the dictionary before the dialog closes, so a caller that sees mrOk can read
// it.
void TmdlDicPicker::buttonClicked(QPushButton* button)
{
    if (button == btnOk && !procChoose())
        KeepOpen();
}

bool TmdlDicPicker::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::FocusIn)
        guide(static_cast<QWidget*>(watched));
    // Returning true ends the handling of the key here, after the dialog was closed with mrOk.
    // With no current line Enter passes on to the base class like other keys.
    if (watched == lvwDic && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && procChoose()) {
            done(mrOk);
            return true;
        }
    }
    return TmdlDefaultForm::eventFilter(watched, e);
}

void TmdlDicPicker::guide(QWidget* now)
{
    edtMessage->setText(now == lvwDic ? kGuideList : now == btnOk ? okText_ : now == btnEsc ? kGuideCancel : QString());
}

// The list counts as filtered while Count differs from TotalCount: 3 of 120 banks enable the
// release button, whereas a search that matches all 120 leaves it disabled. The result of
// GetRecord decides whether the list is rebuilt after a search.
TmdlKinyudic::TmdlKinyudic(TKinyudicClass& dic, QWidget* parent)
    : TmdlDicPicker(QStringLiteral("金融機関辞書"),
                    {QStringLiteral("金融機関コード"), QStringLiteral("金融機関名"), QStringLiteral("金融機関名カナ")},
                    QStringLiteral("選択した金融機関を使用します。"),
                    {[&dic] { return entriesOf(dic.Items, &TKinyudicRec::BankCode, &TKinyudicRec::BankKanji,
                                               &TKinyudicRec::BankKana); },
                     [&dic] { return dic.Count != dic.TotalCount; },
                     [&dic](QWidget* parent) {
                         return runSearch<TmdlKinyuSearch>(parent, [&dic](const QString& c, const QString& k, const QString& r) {
                             return dic.GetRecord(c, k, r);
                         });
                     },
                     [&dic] { dic.GetRecord(); },
                     [&dic](const TDicEntry& e) {
                         dic.SelectCode = e.code;
                         dic.SelectKanji = e.kanji;
                         dic.SelectKana = e.kana;
                     }},
                    parent)
{
    setObjectName(QStringLiteral("mdlKinyudic"));
    procListSet();
}

// The bank code is captured by value, since the functions run long after the constructor and its
// reference parameter may be gone by then. Search and release both pass it on, which keeps them
// within the one bank.
TmdlSitendic::TmdlSitendic(TSitendicClass& dic, const QString& bankCode, QWidget* parent)
    : TmdlDicPicker(QStringLiteral("金融機関支店辞書"),
                    {QStringLiteral("支店コード"), QStringLiteral("支店名"), QStringLiteral("支店名カナ")},
                    QStringLiteral("選択した支店を使用します。"),
                    {[&dic] { return entriesOf(dic.Items, &TSitendicRec::SitenCode, &TSitendicRec::SitenKanji,
                                               &TSitendicRec::SitenKana); },
                     [&dic] { return dic.Count != dic.TotalCount; },
                     [&dic, bankCode](QWidget* parent) {
                         return runSearch<TmdlSitenSearch>(parent,
                                                           [&dic, bankCode](const QString& c, const QString& k, const QString& r) {
                                                               return dic.GetRecord(bankCode, c, k, r);
                                                           });
                     },
                     [&dic, bankCode] { dic.GetRecord(bankCode); },
                     [&dic](const TDicEntry& e) {
                         dic.SelectCode = e.code;
                         dic.SelectKanji = e.kanji;
                         dic.SelectKana = e.kana;
                     }},
                    parent)
{
    setObjectName(QStringLiteral("mdlSitendic"));
    procListSet();
}

// Loading without arguments drops the narrowing of an earlier call before the picker lists the
// items. After Cancel the choice fields are as they were, but a search made in the picker still
// shows in the dictionary's items.
bool funcKinyudicShow(TKinyudicClass& dic, QWidget* parent)
{
    dic.GetRecord();
    TmdlKinyudic picker(dic, parent);
    picker.FormCreate();
    return picker.exec() == mrOk;
}

// The records of this bank replace those of the bank shown before, so the load has to come before
// the constructor.
bool funcSitendicShow(TSitendicClass& dic, const QString& bankCode, QWidget* parent)
{
    dic.GetRecord(bankCode);
    TmdlSitendic picker(dic, bankCode, parent);
    picker.FormCreate();
    return picker.exec() == mrOk;
}

}  // namespace wd::masters
