/*
 * Fills a three-level tree of prefectures, cities and towns from a dictionary and turns the
 * selected node into a search key. Each node carries its level and key in item data, and OK,
 * double-click and ChosenKey all test that level. The search dialog only collects criteria; the
 * dictionary does the matching and returns three indexes, with which ShowAt moves the selection.
 * funcCitydicShow runs the whole exchange and finally looks up the chosen key, so the dictionary
 * ends on that row.
 */
#include "masters/ui/mCitydic.h"

#include "foundation/controls/KeyEdit.h"
#include "foundation/controls/KeyMaskEdit.h"
#include "foundation/core/uDicClass.h"
#include "foundation/core/uGfunc.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace wd::masters {

namespace {
constexpr int kKeyRole = Qt::UserRole + 1;
// 0 for a prefecture, 1 for a city, 2 for a town; only levels above 0 can be chosen.
constexpr int kLevelRole = Qt::UserRole + 2;
}  // namespace

// Keeps a reference to the dictionary, which must outlive the dialog. The signals are connected
// before fill(), so updateOk also runs while the tree is being filled and has to cope with no
// current item.
TmdlCitydic::TmdlCitydic(TCitydicClass& dictionary, QWidget* parent) : TmdlDefaultForm(parent), dic_(dictionary)
{
    setObjectName(QStringLiteral("mdlCitydic"));
    setWindowTitle(QStringLiteral("市区町村辞書"));
    resize(420, 480);
    tvCity = new QTreeWidget(this);
    tvCity->setObjectName(QStringLiteral("tvCity"));
    tvCity->setHeaderHidden(true);
    tvCity->setGeometry(8, 8, 404, 420);
    tvCity->setStyleSheet(QStringLiteral("QTreeView::item:selected { background: #FF6B24; }"));
    btnSearch = new QPushButton(QStringLiteral("検索"), pnlFunction);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    btnSearch->setGeometry(8, 4, 81, 24);
    btnSearch->setAutoDefault(false);
    connect(btnSearch, &QPushButton::clicked, this, [this] { btnSearchClick(); });
    connect(tvCity, &QTreeWidget::currentItemChanged, this, [this] { updateOk(); });
    connect(tvCity, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        // A double-click on a prefecture is not a choice; it is left to the tree's own expanding
        // and collapsing.
        if (item && item->data(0, kLevelRole).toInt() > 0)
            done(mrOk);
    });
    fill();
}

void TmdlCitydic::fill()
{
    tvCity->clear();
    for (const TCitydicRClass1& pref : dic_.Prefs) {
        auto* p = new QTreeWidgetItem(tvCity, {pref.Name});
        p->setData(0, kLevelRole, 0);
        for (const TCitydicRClass2& city : pref.Items) {
            auto* c = new QTreeWidgetItem(p, {city.Name});
            c->setData(0, kLevelRole, 1);
            // A city without towns gets key 0, which counts as no choice even though its level
            // enables OK.
            c->setData(0, kKeyRole, city.Items.empty() ? 0 : city.Items.front().SearchKey);
            for (const TCitydicRClass3& town : city.Items) {
                auto* t = new QTreeWidgetItem(c, {town.Name});
                t->setData(0, kLevelRole, 2);
                t->setData(0, kKeyRole, town.SearchKey);
            }
        }
    }
    ShowAt(-1);
}

// Selects the deepest node the indexes reach: an out-of-range city leaves the prefecture selected,
// an out-of-range town the city. ShowAt(12, 3) expands the 13th prefecture and selects its fourth
// city. A town index is ignored without a valid city.
void TmdlCitydic::ShowAt(int prefecture, int city, int town)
{
    tvCity->collapseAll();
    // A negative prefecture becomes 0; in an empty tree the item is null and nothing is selected.
    QTreeWidgetItem* item = tvCity->topLevelItem(std::max(prefecture, 0));
    if (item && city >= 0 && city < item->childCount()) {
        item->setExpanded(true);
        item = item->child(city);
        if (town >= 0 && town < item->childCount()) {
            item->setExpanded(true);
            item = item->child(town);
        }
    }
    if (item) {
        tvCity->setCurrentItem(item);
        tvCity->scrollToItem(item);
    }
    // Called directly because currentItemChanged does not fire when the current item stays the
    // same or the tree is empty.
    updateOk();
}

void TmdlCitydic::updateOk()
{
    const QTreeWidgetItem* item = tvCity->currentItem();
    btnOk->setEnabled(item && item->data(0, kLevelRole).toInt() > 0);
}

int TmdlCitydic::ChosenKey() const
{
    const QTreeWidgetItem* item = tvCity->currentItem();
    return item && item->data(0, kLevelRole).toInt() > 0 ? item->data(0, kKeyRole).toInt() : 0;
}

// Runs the search dialog on top of this one. Cancelling it, or a search without a match, leaves
// the selection where it was.
void TmdlCitydic::btnSearchClick()
{
    TmdlCitySearch search(this);
    if (search.exec() != mrOk)
        return;
    int i1 = 0, i2 = 0, i3 = 0;
    bool more = false;
    QString yubin = search.kmedtYubin->text();
    // The dictionary is given the postal code without its hyphen: 123-4567 is passed as 1234567.
    yubin.remove(QLatin1Char('-'));
    if (dic_.GetRecord(search.kedtCode->text(), yubin, search.kedtAddress->text(), i1, i2, i3, more))
        ShowAt(i1, i2, i3);
}

void TmdlCitydic::buttonClicked(QPushButton* button)
{
    // An enabled OK button is not enough: a city with key 0 passes updateOk but is stopped here,
    // and the dialog stays open.
    if (button == btnOk && ChosenKey() <= 0)
        KeepOpen();
}

TmdlCitySearch::TmdlCitySearch(QWidget* parent) : TmdlDefaultForm(parent)
{
    setObjectName(QStringLiteral("mdlCitySearch"));
    setWindowTitle(QStringLiteral("検索条件の設定"));
    resize(360, 150);
    auto row = [this](const QString& caption, QWidget* edit, int y, const QString& hint) {
        auto* l = new QLabel(caption, this);
        l->setGeometry(8, y, 110, 22);
        edit->setGeometry(120, y, 220, 22);
        edit->setToolTip(hint);
    };
    kedtCode = new TKeyEdit(this);
    kedtCode->setObjectName(QStringLiteral("kedtCode"));
    kedtCode->setMaxLength(6);
    kmedtYubin = new TKeyMaskEdit(this);
    kmedtYubin->setObjectName(QStringLiteral("kmedtYubin"));
    kmedtYubin->SetEditMask(QStringLiteral("000-0000;1; "));
    kedtAddress = new TKeyEdit(this);
    kedtAddress->setObjectName(QStringLiteral("kedtAddress"));
    // This limit counts bytes, not characters, unlike the code's limit of six characters above.
    kedtAddress->SetMaxBytes(120);
    row(QStringLiteral("市区町村コード"), kedtCode, 8, QStringLiteral("入力した市区町村コードから始まる市区町村を検索して表示します。"));
    row(QStringLiteral("郵便番号"), kmedtYubin, 36, QStringLiteral("入力した郵便番号から始まる市区町村を検索して表示します。"));
    row(QStringLiteral("住所"), kedtAddress, 64, QStringLiteral("入力した住所から始まる市区町村を検索して表示します。"));
    btnOk->setToolTip(QStringLiteral("設定した条件に該当する市区町村を表示します。"));
    btnEsc->setToolTip(QStringLiteral("市区町村の検索を中止します。"));
}

bool funcCitydicShow(TCitydicClass& dictionary, QWidget* parent, int prefecture, int city, int town)
{
    TmdlCitydic dialog(dictionary, parent);
    dialog.ShowAt(prefecture, city, town);
    if (dialog.exec() != mrOk)
        return false;
    const int key = dialog.ChosenKey();
    // Key 0, as from a double-clicked city without towns, gives false without a lookup. Otherwise
    // the lookup by key decides the result.
    return key > 0 && dictionary.GetRecord(key);
}

}  // namespace wd::masters
