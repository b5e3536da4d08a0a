/*
 * Drives the employee master window: a list at the left, ten tab pages at the right, and one
 * record in edit_ between them and the database. Choosing a list row reaches moveTo, which reads
 * the employee, draws him with procRecordShow and keeps a copy in clean_. Leaving the pages,
 * closing or a command reaches DbUpdate, which gathers the controls, compares with clean_, checks
 * and stores. Handlers that fill controls raise loading_ so that their own change signals are
 * ignored. FormCreate must follow construction, after Mode and PreselectKey are set.
 */
#include "masters/ui/gSyain.h"

#include "engine/PayRules.h"
#include "engine/uMeisai.h"
#include "foundation/controls/FieldEdit.h"
#include "foundation/controls/KeyCheckBox.h"
#include "foundation/controls/KeyComboBox.h"
#include "foundation/controls/KeyDBLookupComboBox.h"
#include "foundation/controls/KeyEdit.h"
#include "foundation/controls/KeyEditDt.h"
#include "foundation/controls/KeyMaskEdit.h"
#include "foundation/controls/KeyPageControl.h"
#include "foundation/controls/KeyRadioButton.h"
#include "foundation/controls/KeyRadioGroup.h"
#include "foundation/controls/NumericKeys.h"
#include "foundation/core/gDataModule1.h"
#include "foundation/core/uFunction.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "masters/Departments.h"
#include "masters/FixedPrices.h"
#include "masters/FuriGinkou.h"
#include "masters/KaisyaMyNumber.h"
#include "masters/KaisyaRecord.h"
#include "masters/Sichouson.h"
#include "masters/SyainCheck.h"
#include "masters/SyainDelete.h"
#include "masters/SyainGrade.h"
#include "masters/ui/mRyogakuHyo.h"
#include "masters/ui/mTown.h"
#include "masters/ui/OrgWindows.h"
#include "masters/ui/SyainPrints.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/kanaedit.h"
#include "shell/WindowRegistry.h"
#include "schema/CompanyLayouts.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <cmath>

namespace wd::masters {

// When this hook is set, pgridTankaCellClick calls it in place of the modal picker. It gets the
// group name of the present reference and changes rec and col in place; returning false leaves the
// unit-price row as it was. While it is empty the dialog is used.
std::function<bool(const QString& group, int& rec, int& col)> TfmSyain::PickCell;

namespace {

const QString kCaption = QString::fromUtf8(kSyainCaption);
// Fields whose controls write into the row as they are (the row's own
// type decides how).
const char* const kBoundFields[] = {
    "SyainNM", "Addr1", "Addr2", "Tel", "MailAddress", "Bumon", "Post", "SyugyoKbn", "ZenKaisyaNM",
    "ZenAddress", "ZensyokuFlg", "MeisaiMemo", "HasuuChoseiKbn", "KyuyoMeisai", "SyoyoMeisai", "GensenKbn",
    "PartFlg", "JyugyoinKbn", "NonSyoyoFlg", "ZaimuDataFlg", "SyukouKbn", "JyuminTaxFlg", "KojinNo", "Town",
    "KoyoFlg", "KoyoNO", "MenjyoFlg", "RosaiFlg", "KenkoFlg", "KenkoNO", "Todohuken", "KaigoFlg", "KonenFlg",
    "KonenNO1", "KonenNO2", "KikinFlg", "KikinNO", "MultiWorkFlg", "FollowKyuyoFlg", "KotsuKikan"};
// The twelve resident-tax edits run from June to May.
int jTaxMonth(int i)
{
    // Index 0 gives 5 % 12 + 1 = 6, June; index 6 gives 12; index 7 wraps, 12 % 12 + 1 = 1,
    // January; index 11 gives 5, May. The columns JyuminTax1 to JyuminTax12 are numbered by
    // calendar month, so showing, gathering and the field rules must go through this mapping
    // alike.
    return (i + 5) % 12 + 1;
}
// Background of a premium that funcPremiumMarked picks out against the computed figure;
// markPremium uses it both for the palette and for the colour under focus.
const QColor kLime(0, 255, 0);

db::Database companyDb()
{
    // A handle is made at each call. Methods that do several reads in a row keep one in a local
    // and pass it on.
    return db::Database(QString::fromLatin1(kAliasKelton));
}

QString yen(double v)
{
    // The English locale is named so that the thousands separator is a comma whatever the machine
    // is set to. Halves round away from zero: 1234.5 becomes "1,235". Several labels filled with
    // this text are read back through yenOf, so the two must stay each other's inverse.
    return QLocale(QLocale::English).toString(qlonglong(std::llround(v)));
}

qint64 yenOf(const QString& text)
{
    // Takes the commas out before converting, so "1,235" gives 1235. Grid cells and result labels
    // come back into the record this way.
    return std::llround(funcCommaStrToInt(text).toDouble());
}

TKeyEdit* edit(QWidget* p, const char* name, int x, int y, int w, int maxLength = 0, bool ime = false)
{
    auto* e = new TKeyEdit(p);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(x, y, w, 22);
    // Every text is held to the stored field's byte width, and to what
    // CP932 carries: the files that take a telephone number or a code take
    // nothing else.
    if (maxLength > 0)
        e->SetMaxBytes(maxLength);
    // The input method stays off unless the caller asks for it: names, addresses and the memo pass
    // true, while codes, telephone number and password are typed directly.
    e->setAttribute(Qt::WA_InputMethodEnabled, ime);
    return e;
}

TKeyEditDt* amount(QWidget* p, const char* name, int x, int y, int w = 100, bool minus = false, int digits = 10)
{
    auto* e = new TKeyEditDt(p);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(x, y, w, 22);
    // A minus sign is accepted only on request. The previous fraction and the two carried-over tax
    // amounts ask for it; the other amounts made with this helper are held to zero or more by the
    // missing option.
    e->SetOptions(minus ? TOptions{dtCammaMode, dtMinusMode} : TOptions{dtCammaMode});
    e->SetCalcuStyle(true);
    e->SetMaxDigit(digits);
    e->SetAlignment(taRightJustify);
    return e;
}

QLabel* label(QWidget* p, const QString& text, int x, int y, int w = 110)
{
    auto* l = new QLabel(text, p);
    l->setGeometry(x, y, w, 22);
    return l;
}

TKeyCheckBox* check(QWidget* p, const char* name, const QString& text, int x, int y, int w = 200)
{
    auto* c = new TKeyCheckBox(p);
    c->setObjectName(QString::fromLatin1(name));
    c->setText(text);
    c->setGeometry(x, y, w, 22);
    return c;
}

TKeyComboBox* combo(QWidget* p, const char* name, int x, int y, int w, const QStringList& items = {})
{
    auto* c = new TKeyComboBox(p);
    c->setObjectName(QString::fromLatin1(name));
    c->setGeometry(x, y, w, 22);
    c->addItems(items);
    return c;
}

TKeyDBLookupComboBox* lookup(QWidget* p, const char* name, int x, int y, int w)
{
    auto* c = new TKeyDBLookupComboBox(p);
    c->setObjectName(QString::fromLatin1(name));
    c->setGeometry(x, y, w, 22);
    return c;
}

QPushButton* button(QWidget* p, const char* name, const QString& text, int x, int y, int w = 90)
{
    auto* b = new QPushButton(text, p);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(x, y, w, 24);
    return b;
}

QWidget* panel(QWidget* p, const char* name, int x, int y, int w, int h)
{
    auto* w2 = new QWidget(p);
    w2->setObjectName(QString::fromLatin1(name));
    w2->setGeometry(x, y, w, h);
    return w2;
}

QGroupBox* group(QWidget* p, const char* name, const QString& title, int x, int y, int w, int h)
{
    auto* g = new QGroupBox(title, p);
    g->setObjectName(QString::fromLatin1(name));
    g->setGeometry(x, y, w, h);
    return g;
}

// The rows of a list query as (key, text).
QList<std::pair<QVariant, QString>> listRows(const db::Database& db, const QString& sql)
{
    db::Query q(db, sql);
    QList<std::pair<QVariant, QString>> rows;
    // The query must select the key first and the text second, since the fields are taken by
    // position. A database error is not caught here: the caller decides whether it empties one
    // list or stops the whole load.
    for (q.open(); !q.eof(); q.next())
        rows.append({q.field(0).asInteger(), q.field(1).asString()});
    return rows;
}

// Two texts of a list entry: the grid takes "value|text", so the text
// itself may hold no "|".
QString listEntry(int key, QString text)
{
    // Key 5 with the text "A|B" gives "5|A B". The text is taken by value, so the replacement
    // works on a copy and the caller's name keeps its bar.
    return QString::number(key) + QLatin1Char('|') + text.replace(QLatin1Char('|'), QLatin1Char(' '));
}

}  // namespace

// ------------------------------------------------------------------ the picker

namespace {

// "固定単価選択": a cell of the fixed unit-price tables.
class TmdlKoteiTanka : public TmdlDefaultForm {
public:
    // Opens on the group and cell the unit-price row refers to now. With an empty group or record
    // 0 it starts at the first group and no line is looked for by a real key. The result is in
    // chosenRec and chosenCol, to be read only after exec has returned Accepted.
    TmdlKoteiTanka(const QString& group, int rec, int col, QWidget* parent) : TmdlDefaultForm(parent)
    {
        setWindowTitle(QStringLiteral("固定単価選択"));
        resize(640, 400);
        // A choice is made by clicking a price, and that click calls accept itself, so the dialog
        // shows no confirm button.
        btnOk->hide();
        label(this, QStringLiteral("単価グループ"), 8, 8, 90);
        kcmbGroup = combo(this, "kcmbGroup", 100, 8, 200, funcKoteiGroupNames(companyDb()));
        dbgrdTanka = new Grid(this);
        dbgrdTanka->setObjectName(QStringLiteral("dbgrdTanka"));
        dbgrdTanka->setGeometry(8, 40, 624, 310);
        dbgrdTanka->setViewMode(true);
        // findText answers -1 for a group name that is not in the box, and the max turns that into
        // the first group; without it the box would end up with no current entry.
        const int g = group.isEmpty() || rec <= 0 ? 0 : std::max(0, kcmbGroup->findText(group));
        kcmbGroup->setCurrentIndex(g);
        showGroup();
        for (int i = 0; i < lines_.size(); ++i)
            if (lines_[i].key == rec)
                dbgrdTanka->SelectCell(i, std::max(0, col));
        // Connected after the first index has been set, so that the constructor fills the grid
        // once, through its own showGroup call, before it looks for the line to select.
        connect(kcmbGroup, &QComboBox::currentIndexChanged, this, [this] { showGroup(); });
        connect(dbgrdTanka, &Grid::CellClick, this, [this](int row, int c) {
            // Column 0 holds the class name and carries no price, so a click there leads back to
            // the group box. The row test that follows drops clicks on the heading, which comes as
            // row -1, before lines_ is indexed.
            if (c == 0) {
                kcmbGroup->setFocus();
                return;
            }
            if (row < 0 || row >= lines_.size())
                return;
            chosenRec = lines_[row].key;
            // The price number counts from 1 because the name occupies column 0: clicking 単価3
            // gives chosenCol 3, whose price was read from prices[2].
            chosenCol = c;
            accept();
        });
    }
    void showGroup()
    {
        // lines_ must stay in step with the grid rows, as the click handler finds the record key
        // by row number. Both are therefore replaced together whenever the group changes.
        lines_ = funcKoteiGroupLines(companyDb(), kcmbGroup->currentText());
        // The first line's colUse sets the number of price columns for the whole group. The clamp
        // keeps it between 1 and kKoteiColumns, so a stored 0 still gives one column and a larger
        // figure cannot read past the prices. A group without lines shows the headings alone.
        const int cols = lines_.isEmpty() ? 1 : std::clamp(lines_.first().colUse, 1, kKoteiColumns);
        dbgrdTanka->setCols(1 + cols);
        dbgrdTanka->setCellText(-1, 0, QStringLiteral("分類名"));
        for (int n = 1; n <= cols; ++n)
            dbgrdTanka->setCellText(-1, n, QStringLiteral("単価%1").arg(n));
        dbgrdTanka->setItems(int(lines_.size()));
        for (int i = 0; i < lines_.size(); ++i) {
            dbgrdTanka->setCellText(i, 0, lines_[i].name);
            for (int n = 1; n <= cols; ++n)
                dbgrdTanka->setCellText(i, n, yen(double(lines_[i].prices[size_t(n - 1)])));
        }
    }
    TKeyComboBox* kcmbGroup;
    Grid* dbgrdTanka;
    int chosenRec = 0;
    int chosenCol = 0;

private:
    QList<TKoteiLine> lines_;
};

}  // namespace

// ------------------------------------------------------------------ making

QWidget* procSyainKeyShow(int mode, int key, QWidget* parent)
{
    // Mode 1 gets no parent and so becomes a window of its own; other modes live inside the given
    // parent. Mode and PreselectKey have to be set before FormCreate runs, since it uses them for
    // the read-only state, the hidden list panel and the first employee. Key 0 matches no stored
    // employee and leaves the first row current.
    auto* form = new TfmSyain(mode == 1 ? nullptr : parent);
    form->Mode = mode;
    form->PreselectKey = key;
    form->FormCreate();
    return form;
}

QWidget* procSyainShow(int mode, QWidget* parent)
{
    return procSyainKeyShow(mode, 0, parent);
}

void registerSyainWindow()
{
    registerWindow(QStringLiteral("fmSyain"), [](QWidget* parent) { return procSyainShow(0, parent); }, 70112);
    // Shared by both registered routines. Mode 1 hands the form to procShowSingle here, while in
    // other modes the form is only created. The answer is 1 when a form exists.
    const auto show = [](int mode, int key) {
        QWidget* form = procSyainKeyShow(mode, key);
        if (mode == 1 && form)
            procShowSingle(form);
        return form ? 1 : 0;
    };
    // value returns 0 for an argument that was not given, so a call with an empty list means mode
    // 0, and procSyainKeyShow called with one argument means no preselected employee.
    registerRoutine(QStringLiteral("procSyainShow"), [show](const QList<int>& a) { return show(a.value(0), 0); });
    registerRoutine(QStringLiteral("procSyainKeyShow"),
                    [show](const QList<int>& a) { return show(a.value(0), a.value(1)); });
}

TfmSyain::TfmSyain(QWidget* parent) : TfmDefaultForm(parent)
{
    setObjectName(QStringLiteral("fmSyain"));
    setWindowTitle(kCaption);
    HelpTopic = QStringLiteral("html\\topic4-3-2.htm");
    resize(1000, 680);
    // Makes the controls and their connections. The lists, the company's settings and the first
    // employee come later in FormCreate, so a newly constructed form has no record behind it yet.
    build();
}

TfmSyain::~TfmSyain() = default;

void TfmSyain::build()
{
    bbtn1 = button(pnlTop, "bbtn1", QStringLiteral("追加(&A)"), 8, 3);
    bbtn2 = button(pnlTop, "bbtn2", QStringLiteral("削除(&D)"), 104, 3);
    bbtnFuyou = button(pnlTop, "bbtnFuyou", QStringLiteral("扶養(&F)"), 200, 3);
    stxtKeijyo = label(pnlTop, QString(), 310, 3, 80);
    stxtKeijyo->setObjectName(QStringLiteral("stxtKeijyo"));
    stxtTaisyokuDay = label(pnlTop, QString(), 390, 3, 260);
    stxtTaisyokuDay->setObjectName(QStringLiteral("stxtTaisyokuDay"));
    stxtSyainNM = label(pnlTop, QString(), 660, 3, 320);
    stxtSyainNM->setObjectName(QStringLiteral("stxtSyainNM"));
    for (QLabel* l : {stxtKeijyo, stxtTaisyokuDay, stxtSyainNM})
        l->hide();

    pnlLeft = panel(this, "pnlLeft", 0, 32, 230, 600);
    kcboxSort = combo(pnlLeft, "kcboxSort", 8, 0, 140, syainSortNames());
    sbtnSelect = button(pnlLeft, "sbtnSelect", QStringLiteral("抽出"), 152, 0, 70);
    sbtnSelect->setCheckable(true);
    lblSyainCnt = label(pnlLeft, QString(), 8, 26, 100);
    lblSyainCnt->setObjectName(QStringLiteral("lblSyainCnt"));
    btnSearch = button(pnlLeft, "btnSearch", QStringLiteral("検索"), 152, 26, 70);
    // Search and cancel occupy the same place; exactly one is meant to be visible, and the search
    // handlers swap them as the condition is set or cleared.
    btnSearchCancel = button(pnlLeft, "btnSearchCancel", QStringLiteral("解除"), 152, 26, 70);
    btnSearchCancel->hide();
    dbgrdSelect = new Grid(pnlLeft);
    dbgrdSelect->setObjectName(QStringLiteral("dbgrdSelect"));
    dbgrdSelect->setGeometry(8, 54, 214, 540);
    dbgrdSelect->setCols(2);
    dbgrdSelect->setFixedTops(1);
    dbgrdSelect->setCellText(-1, 0, QStringLiteral("コード"));
    dbgrdSelect->setCellText(-1, 1, QStringLiteral("社員名"));
    dbgrdSelect->setColWidth(0, 70);
    dbgrdSelect->setColWidth(1, 125);
    dbgrdSelect->setViewMode(true);
    // The list takes focus by a click and not by Tab. Moving from the pages to the list is what
    // triggers the save, so tabbing through the fields does not end the edit by passing over the
    // list.
    dbgrdSelect->setFocusPolicy(Qt::ClickFocus);
    dbgrdSelect->setToolTip(QStringLiteral("社員選択後、マウス右ボタンを押すとコピーが行えます。"));
    dbgrdSelect->setContextMenuPolicy(Qt::CustomContextMenu);
    popupCopy = new QMenu(this);
    popupCopy->addAction(QStringLiteral("コピー"), this, [this] { mItemCopyClick(); });

    pnlClient = panel(this, "pnlClient", 236, 32, 756, 600);
    EditPanel = pnlClient;
    pgctlSyain = new TKeyPageControl(pnlClient);
    pgctlSyain->setObjectName(QStringLiteral("pgctlSyain"));
    pgctlSyain->setGeometry(0, 0, 756, 600);
    const char* captions[10] = {"個人情報", "基本－Ⅰ", "基本－Ⅱ", "住民税　", "労働保険",
                                "社会保険", "年末調整", "交通費　", "振込先　", "個人単価"};
    const char* names[10] = {"TabSheet1", "TabSheet2", "TabSheet9", "TabSheet3", "TabSheet4",
                             "TabSheet5", "TabSheet10", "TabSheet6", "TabSheet7", "TabSheet8"};
    std::array<QWidget*, 10> pages{};
    // The order of the tabs is part of the logic. FormCreate hides pages 5, 6 and 9 by number, the
    // row buttons take page 7 for commuting, and the record check answers with a page number. A
    // tab inserted in between means changing those numbers too.
    for (int i = 0; i < 10; ++i) {
        pages[size_t(i)] = new QWidget;
        pages[size_t(i)]->setObjectName(QString::fromLatin1(names[i]));
        pgctlSyain->addTab(pages[size_t(i)], QString::fromUtf8(captions[i]));
    }
    buildPage0(pages[0]);
    buildPage1(pages[1]);
    buildPage2(pages[2]);
    buildPage3(pages[3]);
    buildPage4(pages[4]);
    buildPage5(pages[5]);
    buildPage6(pages[6]);
    buildPage7(pages[7]);
    buildPage8(pages[8]);
    buildPage9(pages[9]);
    // Has to come after the ten pages: it walks bound_, dates_ and the edit pointers, which the
    // page builders fill.
    tieRules();

    connect(bbtn1, &QPushButton::clicked, this, [this] { bbtn1Click(); });
    connect(bbtn2, &QPushButton::clicked, this, [this] { bbtn2Click(); });
    connect(bbtnFuyou, &QPushButton::clicked, this, [this] { bbtnFuyouClick(); });
    connect(kcboxSort, &QComboBox::activated, this, [this] { kcboxSortChange(); });
    connect(btnSearch, &QPushButton::clicked, this, [this] { btnSearchClick(); });
    connect(btnSearchCancel, &QPushButton::clicked, this, [this] { btnSearchCancelClick(); });
    connect(sbtnSelect, &QPushButton::clicked, this, [this] { sbtnSelectClick(); });
    // A click on the list moves the focus first, so onFocusChanged has already tried to save when
    // the current cell changes. The handler then either moves on or finds the focus back in the
    // pages. Selections made by the code itself run under loading_ and are skipped.
    connect(dbgrdSelect, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (loading_)
            return;
        // A refused save keeps the employee: the list goes back to him.
        if (pnlClient->isAncestorOf(QApplication::focusWidget())) {
            loadList(edit_.key());
            return;
        }
        moveTo(row);
    });
    connect(dbgrdSelect, &Grid::DblClick, this, [this] { pgctlSyain->setFocus(); });
    // Enter on the list opens the employee for editing. The key is set to 0 so that it is not
    // handled a second time after the focus has moved to the pages.
    connect(dbgrdSelect, &Grid::KeyDown, this, [this](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            key = 0;
            pgctlSyain->setFocus();
        }
    });
    connect(dbgrdSelect, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { popupCopy->popup(dbgrdSelect->viewport()->mapToGlobal(p)); });
    connect(pgctlSyain, &QTabWidget::currentChanged, this, [this] { FormResize(); });
    // The signal is application-wide and reports focus changes of other windows too, which is why
    // the slot first tests whether the new widget belongs to this form.
    connect(qApp, &QApplication::focusChanged, this, &TfmSyain::onFocusChanged);
}

QWidget* TfmSyain::fieldOf(const QString& column) const
{
    // Looks in the generally bound controls, then the dates, then the separately handled edits. An
    // unknown column yields the tab control, so focusCode has a widget to focus in any case and
    // needs no null test.
    for (const auto& [field, w] : bound_)
        if (field == column)
            return w;
    for (const DateField& d : dates_)
        if (d.field == column)
            return d.edit;
    for (const auto& [field, e] : columnEdits())
        if (column == QLatin1String(field))
            return e;
    return pgctlSyain;
}

std::vector<std::pair<const char*, QLineEdit*>> TfmSyain::columnEdits() const
{
    // These edits are shown and gathered by individual statements and are therefore not in bound_,
    // but they still need a rule and must be found by column name. The list copies the pointers at
    // each call, so it may be asked for only after the pages exist.
    return {{"InportCode", kedtInportCode},     {"SyainCD", kedtSyainCD},
            {"SyainKN", xKanaSyainKN},          {"ZenSyunyu", kedtdZenSyunyu},
            {"ZenSyaho", kedtdZenSyaho},        {"ZenSyotoku", kedtdZenSyotoku},
            {"ZenkaiHasuu", kedtdZenkaiHasuu},  {"Housyu", edtHousyu},
            {"KenkoHoken", kedtdKenkoHoken},    {"KenkoHokenT", kedtdKenkoHokenT},
            {"KaigoHoken", kedtdKaigoHoken},    {"KonenHoken", kedtdKonenHoken},
            {"KikinHoken", kedtdKikinHoken},    {"JyutakuKoujyoCnt", kedtJyutakuKoujyoCnt}};
}

void TfmSyain::tieRules()
{
    // Ties each edit to the rule of the column it is stored in, so typing is held to what the
    // record can take. Edits whose content differs from a plain column, such as the postal code or
    // the previous revision month, are given a rule built on the spot.
    const FieldRules rules = funcSyainRules();
    const auto tie = [&rules](QLineEdit* e, const QString& column) { procFieldRule(e, rules.of(column)); };
    // bound_ also holds check boxes and lookup boxes; the cast leaves them out, and a text column
    // without a rule of its own is passed over.
    for (const auto& [column, w] : bound_)
        if (auto* e = qobject_cast<QLineEdit*>(w); e && rules.has(column))
            tie(e, column);
    for (const auto& [column, e] : columnEdits())
        tie(e, QLatin1String(column));
    tie(kdedtPassword, QStringLiteral("Password"));
    // The field shows seven digits with a hyphen, so it gets a digit-code rule of length 7 made
    // here.
    procFieldRule(kmedtYubin, FieldRule::digitCode(QStringLiteral("郵便番号"), 7, true));
    tie(kedtWorkDaysMonth, QStringLiteral("WorkDaysMonth"));
    tie(kedtWorkTimeDay, QStringLiteral("WorkTimeDay"));
    tie(kedtWorkTimeMonth, QStringLiteral("WorkTimeMonth"));
    tie(kedtSyoukyuMM, QStringLiteral("SyoukyuMM"));
    // The rule follows the stored month, not the position on the page: the first edit is tied to
    // JyuminTax6 and the last to JyuminTax5.
    for (int i = 0; i < 12; ++i)
        tie(kedtdJTax[size_t(i)], QStringLiteral("JyuminTax%1").arg(jTaxMonth(i)));
    // A year and month typed in era form cannot be judged without its era, so the era box is
    // handed over together with the edit.
    procFieldRule(edtJyuzenYM, FieldRule::eraMonth(QStringLiteral("従前の改定月")), kdlcbJyuzen);
    tie(kedtdtKabusokuOverKinPrn, QStringLiteral("KabusokuOverKinPrn"));
    tie(kedtdtKabusokuOverKin, QStringLiteral("KabusokuOverKin"));
    procFieldRule(kedtdtClearMonth,
                  FieldRule::count(QStringLiteral("給与支払月"), 1, 12).withMessage(QStringLiteral("入力した値は有効ではありません。（1 ～ 12）")));
    for (int i = 0; i < 2; ++i) {
        tie(kedtdJyutakuKariire[size_t(i)], QStringLiteral("JyutakuKariire%1").arg(i + 1));
        tie(kedtdJyutakuKariireZan[size_t(i)], QStringLiteral("JyutakuKariireZan%1").arg(i + 1));
    }
    // A date column without a rule keeps only the check made by dateExit. Where there is a rule it
    // gets the era box as well, for the same reason as the month above.
    for (DateField& d : dates_)
        if (rules.has(d.field))
            procFieldRule(d.edit, rules.of(d.field), d.era);

    // The grids: commuting, transfers and unit prices.
    const db::TableDef tukin = schema::layouts::tSTukin();
    // The grid rules are asked for while the user types, long after this method has returned. The
    // lambdas therefore capture the table definitions by value and read the byte widths from their
    // own copies.
    const db::TableDef furi = schema::layouts::tSFuri();
    procGridRules(pgridTukin, [tukin](int, int col) -> std::optional<FieldRule> {
        if (col == tcName)
            return FieldRule::text(QStringLiteral("交通機関名"), funcColumnBytes(tukin, QStringLiteral("KikanNM")));
        if (col == tcAmount)
            return FieldRule::amount(QStringLiteral("支給額"), 0, 9'999'999);
        return std::nullopt;
    });
    for (Grid* g : {pgridFurikomiK, pgridFurikomiS}) {
        procGridRules(g, [g, furi](int row, int col) -> std::optional<FieldRule> {
            switch (col) {
            case fcEntry:
                return g->CellIndex(row, fcSantei) == 1 ? FieldRule::count(QStringLiteral("振込率"), 0, 100)
                                                         : FieldRule::amount(QStringLiteral("振込金額"), 0, 9'999'999);
            case fcKouzaNO:
                return FieldRule::digitCode(QStringLiteral("口座番号"), funcColumnBytes(furi, QStringLiteral("KouzaNO")));
            case fcKouzaNM:
                return FieldRule::text(QStringLiteral("振込先名義"), funcColumnBytes(furi, QStringLiteral("KouzaNM")));
            case fcKouzaKN:
                return FieldRule::halfKana(QStringLiteral("振込先名義ｶﾅ"), funcColumnBytes(furi, QStringLiteral("KouzaKN")));
            default:
                return std::nullopt;
            }
        });
    }
    // Unit prices may be negative, down to -9,999,999, unlike the commuting amounts, which start
    // at 0. Columns other than the price answer with no rule.
    for (Grid* g : pgridTanka)
        procGridRules(g, [](int, int col) -> std::optional<FieldRule> {
            if (col == kcTanka)
                return FieldRule::amount(QStringLiteral("単価"), -9'999'999, 9'999'999);
            return std::nullopt;
        });
}

TfmSyain::DateField& TfmSyain::addDate(QWidget* p, const QString& field, const char* name, int x, int y)
{
    // Makes an era box and a date edit from one name: "Birth" gives kdlcbBirth and kmedtBirth. The
    // pair is also entered in dates_, and through that list it is shown, gathered, checked and
    // given its mask without further code.
    DateField d;
    d.field = field;
    d.era = lookup(p, (QByteArray("kdlcb") + name).constData(), x, y, 60);
    d.edit = new TKeyMaskEdit(p);
    d.edit->setObjectName(QStringLiteral("kmedt") + QString::fromLatin1(name));
    d.edit->setGeometry(x + 64, y, 90, 22);
    d.input = TEraDateInput(d.era, d.edit);
    dates_.push_back(d);
    // The exit handler keeps the index and looks the entry up when it runs. Entries are still
    // being added while the pages are built, so an address taken now could be out of date by then.
    const int index = int(dates_.size()) - 1;
    d.edit->OnExit = [this, index](QObject*) { dateExit(index); };
    return dates_.back();
}

TfmSyain::DateField* TfmSyain::dateOf(const QString& field)
{
    // Answers null for a column no page has added. The callers pass fixed names and use the result
    // without a test, so a date field can be removed from a page only together with the code that
    // asks for it.
    for (DateField& d : dates_)
        if (d.field == field)
            return &d;
    return nullptr;
}

void TfmSyain::buildPage0(QWidget* p)
{
    lblInportCode = label(p, QStringLiteral("取込コード"), 16, 16);
    kedtInportCode = edit(p, "kedtInportCode", 130, 16, 160, 20);
    const int top = 16;  // the import code's row is hidden; the rows below move up
    label(p, QStringLiteral("社員コード"), 16, top);
    kedtSyainCD = edit(p, "kedtSyainCD", 130, top, 110, 10);
    label(p, QStringLiteral("社員名"), 16, top + 30);
    kdedtSyainNM = edit(p, "kdedtSyainNM", 130, top + 30, 200, 20, true);
    kdedtSyainNM->SetMaxBytes(20, false);
    label(p, QStringLiteral("ﾌﾘｶﾞﾅ"), 16, top + 60);
    xKanaSyainKN = new KanaEdit(p);
    xKanaSyainKN->setObjectName(QStringLiteral("xKanaSyainKN"));
    xKanaSyainKN->setGeometry(130, top + 60, 200, 22);
    xKanaSyainKN->setMaxLength(20);
    xKanaSyainKN->attach(kdedtSyainNM);
    // The kana typed along with the name are turned into half-width form. The text is written back
    // only when the conversion has changed it, so the change signal raised by setText finds
    // nothing more to do and the sequence ends.
    connect(xKanaSyainKN, &KanaEdit::ChangeText, this, [this] {
        const QString half = funcHankakuKana(xKanaSyainKN->text());
        if (half != xKanaSyainKN->text())
            xKanaSyainKN->setText(half);
    });
    krgrpSex = new TKeyRadioGroup(p);
    krgrpSex->setObjectName(QStringLiteral("krgrpSex"));
    krgrpSex->setTitle(QStringLiteral("性別"));
    krgrpSex->SetColumns(2);
    krgrpSex->SetItems({QStringLiteral("男"), QStringLiteral("女")});
    krgrpSex->setGeometry(130, top + 88, 160, 44);
    label(p, QStringLiteral("生年月日"), 16, top + 140);
    addDate(p, QStringLiteral("BirthDay"), "Birth", 130, top + 140);
    stxtNenrei = label(p, QString(), 300, top + 140, 80);
    stxtNenrei->setObjectName(QStringLiteral("stxtNenrei"));
    label(p, QStringLiteral("郵便番号"), 16, top + 170);
    kmedtYubin = new TKeyMaskEdit(p);
    kmedtYubin->setObjectName(QStringLiteral("kmedtYubin"));
    kmedtYubin->setGeometry(130, top + 170, 90, 22);
    // The hyphen belongs to the text of the field, so an untouched postal code reads as "-" once
    // the blanks are trimmed. procControlsToEdit tests for exactly that and stores an empty
    // string.
    kmedtYubin->SetEditMask(QStringLiteral("000-0000;1; "));
    label(p, QStringLiteral("住所"), 16, top + 200);
    kdedtAddr1 = edit(p, "kdedtAddr1", 130, top + 200, 360, 40, true);
    kdedtAddr2 = edit(p, "kdedtAddr2", 130, top + 230, 360, 40, true);
    label(p, QStringLiteral("電話番号"), 16, top + 260);
    kdedtTel = edit(p, "kdedtTel", 130, top + 260, 160, 15);
    label(p, QStringLiteral("メールアドレス"), 16, top + 290);
    kdedtMailAddress = edit(p, "kdedtMailAddress", 130, top + 290, 360, 50);
    label(p, QStringLiteral("パスワード"), 16, top + 320);
    kdedtPassword = edit(p, "kdedtPassword", 130, top + 320, 160, 20);
    kdedtPassword->setEchoMode(QLineEdit::Password);
    lblInportCode->hide();
    kedtInportCode->hide();
    // An entry in bound_ is enough to have a column shown, gathered and, for a text edit, tied to
    // its rule. The type of the control and the type of the stored value decide how it is
    // converted.
    bound_.push_back({QStringLiteral("SyainNM"), kdedtSyainNM});
    bound_.push_back({QStringLiteral("Addr1"), kdedtAddr1});
    bound_.push_back({QStringLiteral("Addr2"), kdedtAddr2});
    bound_.push_back({QStringLiteral("Tel"), kdedtTel});
    bound_.push_back({QStringLiteral("MailAddress"), kdedtMailAddress});
    // Enter is swallowed only when an address has been filled in. In the other cases, such as an
    // unchanged code, the key goes on to its normal handling.
    kmedtYubin->OnKeyPress = [this](QObject*, QChar& key) {
        if (key == QLatin1Char('\r') && kmedtYubinEnter())
            key = QChar();
    };
}

void TfmSyain::buildPage1(QWidget* p)
{
    label(p, QStringLiteral("所属部門"), 16, 16);
    kdlcbBumon = lookup(p, "kdlcbBumon", 130, 16, 220);
    bbtnBumon = button(p, "bbtnBumon", QStringLiteral("部門(&B)"), 360, 15);
    label(p, QStringLiteral("役職"), 16, 46);
    kdlcbPost = lookup(p, "kdlcbPost", 130, 46, 220);
    bbtnPost = button(p, "bbtnPost", QStringLiteral("役職(&P)"), 360, 45);
    label(p, QStringLiteral("入社年月日"), 16, 76);
    addDate(p, QStringLiteral("NyusyaDay"), "Nyusya", 130, 76);
    stxtKinzoku = label(p, QString(), 300, 76, 120);
    stxtKinzoku->setObjectName(QStringLiteral("stxtKinzoku"));
    label(p, QStringLiteral("就業区分"), 16, 106);
    kdlcbSyugyo = lookup(p, "kdlcbSyugyo", 130, 106, 160);
    lblTaisyoku = label(p, QStringLiteral("退職年月日"), 16, 136);
    // This date serves two purposes. It is the retirement date for one kind of status and the
    // start of leave for another, where KyusyokuEDay beside it gives the end. kdlcbSyugyoClick
    // switches the label and hides what the status does not use.
    addDate(p, QStringLiteral("TaisyokuDay"), "Taisyoku", 130, 136);
    lblKara = label(p, QStringLiteral("～"), 290, 136, 20);
    addDate(p, QStringLiteral("KyusyokuEDay"), "KyusyokuEnd", 310, 136);
    kdcboxTyutoFlg = check(p, "kdcboxTyutoFlg", QStringLiteral("中途就職である（新卒含む）"), 16, 170, 260);
    gboxZensyoku = group(p, "gboxZensyoku", QStringLiteral("前職情報"), 16, 196, 600, 200);
    label(gboxZensyoku, QStringLiteral("前職収入金額"), 12, 24);
    kedtdZenSyunyu = amount(gboxZensyoku, "kedtdZenSyunyu", 130, 24);
    label(gboxZensyoku, QStringLiteral("前職社会保険料"), 12, 54);
    kedtdZenSyaho = amount(gboxZensyoku, "kedtdZenSyaho", 130, 54);
    label(gboxZensyoku, QStringLiteral("前職所得税額"), 12, 84);
    kedtdZenSyotoku = amount(gboxZensyoku, "kedtdZenSyotoku", 130, 84);
    label(gboxZensyoku, QStringLiteral("前職会社名"), 12, 114);
    kdedtZenKaisyaNM = edit(gboxZensyoku, "kdedtZenKaisyaNM", 130, 114, 300, 40, true);
    label(gboxZensyoku, QStringLiteral("前職会社住所"), 12, 144);
    kdedtZenAddress = edit(gboxZensyoku, "kdedtZenAddress", 130, 144, 450, 80, true);
    label(gboxZensyoku, QStringLiteral("前職退職年月日"), 12, 172);
    addDate(gboxZensyoku, QStringLiteral("ZenTaisyoku"), "ZenTaisyoku", 130, 172);
    bound_.push_back({QStringLiteral("Bumon"), kdlcbBumon});
    bound_.push_back({QStringLiteral("Post"), kdlcbPost});
    bound_.push_back({QStringLiteral("SyugyoKbn"), kdlcbSyugyo});
    bound_.push_back({QStringLiteral("ZensyokuFlg"), kdcboxTyutoFlg});
    bound_.push_back({QStringLiteral("ZenKaisyaNM"), kdedtZenKaisyaNM});
    bound_.push_back({QStringLiteral("ZenAddress"), kdedtZenAddress});
    // activated comes from a choice by the user and not from setting the value in code. That is
    // why the handler may pass true here, while procRecordShow calls the same method with false to
    // draw the state without filling in dates.
    connect(kdlcbSyugyo, &QComboBox::activated, this, [this] { kdlcbSyugyoClick(true); });
    connect(kdcboxTyutoFlg, &QCheckBox::clicked, this, [this] { kdcboxTyutoFlgClick(); });
    connect(bbtnBumon, &QPushButton::clicked, this, [this] { bbtnBumonClick(); });
    connect(bbtnPost, &QPushButton::clicked, this, [this] { bbtnPostClick(); });
}

void TfmSyain::buildPage2(QWidget* p)
{
    label(p, QStringLiteral("支給形態"), 16, 16);
    // The position in the list is the stored SikyuKbn, 0 to 3. An entry added in the middle would
    // give existing records another payment form.
    kcboxSikyuKbn = combo(p, "kcboxSikyuKbn", 130, 16, 140,
                          {QStringLiteral("月給制"), QStringLiteral("日給月給制"), QStringLiteral("日給制"),
                           QStringLiteral("時間給制")});
    label(p, QStringLiteral("従業員区分"), 16, 46);
    kdlcbJyugyoin = lookup(p, "kdlcbJyugyoin", 130, 46, 180);
    kdcboxPartFlg = check(p, "kdcboxPartFlg", QStringLiteral("パート受給者である"), 320, 46);
    label(p, QStringLiteral("出向労働者区分"), 16, 76);
    kdlcbSyukou = lookup(p, "kdlcbSyukou", 130, 76, 180);
    label(p, QStringLiteral("源泉徴収区分"), 16, 106);
    kdlcbGensen = lookup(p, "kdlcbGensen", 130, 106, 180);
    label(p, QStringLiteral("給与明細書"), 16, 136);
    kdlcbKyuyoMeisai = lookup(p, "kdlcbKyuyoMeisai", 130, 136, 180);
    label(p, QStringLiteral("賞与明細書"), 16, 166);
    kdlcbSyoyoMeisai = lookup(p, "kdlcbSyoyoMeisai", 130, 166, 180);
    kdcboxNonSyoyoFlg = check(p, "kdcboxNonSyoyoFlg", QStringLiteral("賞与なし"), 320, 166, 120);
    kdcboxZaimuDataFlg = check(p, "kdcboxZaimuDataFlg", QStringLiteral("財務データを作成しない"), 16, 196, 240);
    kdcboxHasuuChoseiKbn = check(p, "kdcboxHasuuChoseiKbn", QStringLiteral("端数調整を行う"), 16, 226, 160);
    label(p, QStringLiteral("前回端数金額"), 180, 226, 100);
    kedtdZenkaiHasuu = amount(p, "kedtdZenkaiHasuu", 280, 226, 90, true, 7);
    krgrpKeisanKbn = new TKeyRadioGroup(p);
    krgrpKeisanKbn->setObjectName(QStringLiteral("krgrpKeisanKbn"));
    krgrpKeisanKbn->setTitle(QStringLiteral("計算項目計算時の固定項目の扱い"));
    krgrpKeisanKbn->SetItems({QStringLiteral("固定単価金額を使用"), QStringLiteral("明細金額を使用")});
    krgrpKeisanKbn->setGeometry(16, 256, 300, 66);
    label(p, QStringLiteral("就業日数（１ヶ月）"), 16, 332, 140);
    kedtWorkDaysMonth = edit(p, "kedtWorkDaysMonth", 160, 332, 70, 6);
    label(p, QStringLiteral("就業時間（１日）"), 16, 362, 140);
    kedtWorkTimeDay = edit(p, "kedtWorkTimeDay", 160, 362, 70, 6);
    label(p, QStringLiteral("就業時間（１ヶ月）"), 16, 392, 140);
    kedtWorkTimeMonth = edit(p, "kedtWorkTimeMonth", 160, 392, 70, 6);
    label(p, QStringLiteral("昇給月"), 16, 422, 140);
    kedtSyoukyuMM = edit(p, "kedtSyoukyuMM", 160, 422, 40, 2);
    label(p, QStringLiteral("明細メモ"), 16, 452, 140);
    kdedtMeisaiMemo = edit(p, "kdedtMeisaiMemo", 160, 452, 520, 100, true);
    for (TKeyEdit* e : {kedtWorkDaysMonth, kedtWorkTimeDay, kedtWorkTimeMonth, kedtSyoukyuMM}) {
        e->SetAlignment(taRightJustify);
        e->SetNumeric(e != kedtSyoukyuMM);
    }
    bound_.push_back({QStringLiteral("JyugyoinKbn"), kdlcbJyugyoin});
    bound_.push_back({QStringLiteral("PartFlg"), kdcboxPartFlg});
    bound_.push_back({QStringLiteral("SyukouKbn"), kdlcbSyukou});
    bound_.push_back({QStringLiteral("GensenKbn"), kdlcbGensen});
    bound_.push_back({QStringLiteral("KyuyoMeisai"), kdlcbKyuyoMeisai});
    bound_.push_back({QStringLiteral("SyoyoMeisai"), kdlcbSyoyoMeisai});
    bound_.push_back({QStringLiteral("NonSyoyoFlg"), kdcboxNonSyoyoFlg});
    bound_.push_back({QStringLiteral("ZaimuDataFlg"), kdcboxZaimuDataFlg});
    bound_.push_back({QStringLiteral("HasuuChoseiKbn"), kdcboxHasuuChoseiKbn});
    bound_.push_back({QStringLiteral("MeisaiMemo"), kdedtMeisaiMemo});
    connect(kcboxSikyuKbn, &QComboBox::activated, this, [this] { kcboxSikyuKbnChange(); });
    connect(kdlcbJyugyoin, &QComboBox::activated, this, [this] { kdlcbJyugyoinClick(true); });
    connect(kdcboxNonSyoyoFlg, &QCheckBox::clicked, this, [this] { kdcboxNonSyoyoFlgClick(); });
}

void TfmSyain::buildPage3(QWidget* p)
{
    label(p, QStringLiteral("納付先市町村"), 16, 16);
    kdlcbTown = lookup(p, "kdlcbTown", 130, 16, 220);
    bbtnTown = button(p, "bbtnTown", QStringLiteral("市町村(&T)"), 360, 15);
    label(p, QStringLiteral("受給者番号"), 16, 46);
    kdedtKojinNo = edit(p, "kdedtKojinNo", 130, 46, 120, 10);
    label(p, QStringLiteral("徴収区分"), 16, 76);
    kcmbChosyuKbn = combo(p, "kcmbChosyuKbn", 130, 76, 120, {QStringLiteral("特別徴収"), QStringLiteral("普通徴収")});
    gboxTax = group(p, "gboxTax", QStringLiteral("特別徴収税額"), 16, 106, 560, 260);
    kdcboxJTaxFlg = check(gboxTax, "kdcboxJTaxFlg", QStringLiteral("月別設定する"), 12, 22, 140);
    pnlJTaxMonths = panel(gboxTax, "pnlJTaxMonths", 0, 110, 560, 140);
    // The first two edits lie directly on the group and the other ten on pnlJTaxMonths, so hiding
    // that panel leaves the pair used for the first and the later payments. Ten edits run in two
    // columns: index 5 gives x = 12 + (3 % 2) * 270 = 282 and y = (3 / 2) * 26 = 26.
    for (int i = 0; i < 12; ++i) {
        QWidget* parent = i < 2 ? static_cast<QWidget*>(gboxTax) : pnlJTaxMonths;
        const int x = i < 2 ? 12 + i * 270 : 12 + ((i - 2) % 2) * 270;
        const int y = i < 2 ? 60 : ((i - 2) / 2) * 26;
        lblJTax[size_t(i)] = label(parent, QString(), x, y, 80);
        kedtdJTax[size_t(i)] = amount(parent, QStringLiteral("kedtdJTax%1").arg(i + 1).toLatin1().constData(), x + 84, y,
                                      100, false, 8);
        kedtdJTax[size_t(i)]->OnExit = [this](QObject*) { procNenZeiSet(); };
    }
    label(gboxTax, QStringLiteral("年税額"), 280, 22, 60);
    stxtNenZei = label(gboxTax, QString(), 340, 22, 120);
    stxtNenZei->setObjectName(QStringLiteral("stxtNenZei"));
    bound_.push_back({QStringLiteral("Town"), kdlcbTown});
    bound_.push_back({QStringLiteral("KojinNo"), kdedtKojinNo});
    bound_.push_back({QStringLiteral("JyuminTaxFlg"), kdcboxJTaxFlg});
    connect(kcmbChosyuKbn, &QComboBox::activated, this, [this] { kcmbChosyuKbnChange(); });
    // The switch changes both the meaning of the first two amounts and the way the year is added
    // up, so the labels and the total are renewed together.
    connect(kdcboxJTaxFlg, &QCheckBox::clicked, this, [this] {
        kcmbChosyuKbnChange();
        procNenZeiSet();
    });
    connect(bbtnTown, &QPushButton::clicked, this, [this] { bbtnTownClick(); });
}

void TfmSyain::buildPage4(QWidget* p)
{
    QGroupBox* koyo = group(p, "gboxKoyo", QStringLiteral("雇用保険"), 16, 16, 560, 190);
    kdcboxKoyoFlg = check(koyo, "kdcboxKoyoFlg", QStringLiteral("被保険者"), 12, 22);
    pnlKoyo = panel(koyo, "pnlKoyo", 0, 50, 560, 140);
    label(pnlKoyo, QStringLiteral("保険料計算区分"), 12, 0);
    kcboxKoyoCompKbn = combo(pnlKoyo, "kcboxKoyoCompKbn", 130, 0, 150);
    label(pnlKoyo, QStringLiteral("保険者番号"), 12, 30);
    kdedtKoyoNO = edit(pnlKoyo, "kdedtKoyoNO", 130, 30, 140, 13);
    label(pnlKoyo, QStringLiteral("資格取得日"), 12, 60);
    addDate(pnlKoyo, QStringLiteral("KoyoGetDay"), "KoyoSikaku", 130, 60);
    kdcboxMenjyoFlg = check(pnlKoyo, "kdcboxMenjyoFlg", QStringLiteral("免除対象高齢者"), 12, 90);
    QGroupBox* rosai = group(p, "gboxRosai", QStringLiteral("労災保険"), 16, 216, 560, 60);
    kdcboxRosaiFlg = check(rosai, "kdcboxRosaiFlg", QStringLiteral("対象者"), 12, 22);
    bound_.push_back({QStringLiteral("KoyoFlg"), kdcboxKoyoFlg});
    bound_.push_back({QStringLiteral("KoyoNO"), kdedtKoyoNO});
    bound_.push_back({QStringLiteral("MenjyoFlg"), kdcboxMenjyoFlg});
    bound_.push_back({QStringLiteral("RosaiFlg"), kdcboxRosaiFlg});
    connect(kdcboxKoyoFlg, &QCheckBox::clicked, this, [this] { procInsuranceRules(true); });
}

void TfmSyain::buildPage5(QWidget* p)
{
    QGroupBox* kenko = group(p, "gboxKenko", QStringLiteral("健康保険"), 8, 8, 360, 300);
    kdcboxKenkoFlg = check(kenko, "kdcboxKenkoFlg", QStringLiteral("被保険者"), 12, 20);
    pnlKenko = panel(kenko, "pnlKenko", 0, 44, 360, 250);
    label(pnlKenko, QStringLiteral("健保証番号"), 12, 0, 90);
    kdedtKenkoNO = edit(pnlKenko, "kdedtKenkoNO", 110, 0, 90, 9);
    label(pnlKenko, QStringLiteral("取得日"), 12, 28, 90);
    addDate(pnlKenko, QStringLiteral("KenkoGetDay"), "KenkoSikaku", 110, 28);
    lblTodohuken = label(pnlKenko, QStringLiteral("都道府県"), 12, 56, 90);
    kdlcbTodohuken = lookup(pnlKenko, "kdlcbTodohuken", 110, 56, 120);
    // The prefecture is displayed from the record and cannot be chosen here. Its key is still read
    // from this box when premiums are computed, so the box must keep its list and value even when
    // it is hidden.
    kdlcbTodohuken->setEnabled(false);
    label(pnlKenko, QStringLiteral("等級"), 12, 84, 90);
    stxtKenkoLevel = label(pnlKenko, QString(), 110, 84, 60);
    label(pnlKenko, QStringLiteral("標準報酬"), 180, 84, 70);
    stxtKenkoHosyu = label(pnlKenko, QString(), 250, 84, 90);
    label(pnlKenko, QStringLiteral("保険料（基本）"), 12, 112, 100);
    kedtdKenkoHoken = amount(pnlKenko, "kedtdKenkoHoken", 110, 112, 90, false, 7);
    label(pnlKenko, QStringLiteral("保険料（特定）"), 12, 140, 100);
    kedtdKenkoHokenT = amount(pnlKenko, "kedtdKenkoHokenT", 110, 140, 90, false, 7);
    label(pnlKenko, QStringLiteral("一般保険料"), 210, 126, 70);
    stxtIppanHoken = label(pnlKenko, QString(), 280, 126, 70);
    QGroupBox* kaigo = group(pnlKenko, "gboxKaigo", QStringLiteral("介護保険"), 8, 168, 340, 76);
    kdcboxKaigoFlg = check(kaigo, "kdcboxKaigoFlg", QStringLiteral("保険料徴収"), 12, 20);
    pnlKaigo = panel(kaigo, "pnlKaigo", 0, 44, 340, 28);
    label(pnlKaigo, QStringLiteral("保険料"), 12, 0, 90);
    kedtdKaigoHoken = amount(pnlKaigo, "kedtdKaigoHoken", 102, 0, 90, false, 7);

    QGroupBox* konen = group(p, "gboxKonen", QStringLiteral("厚生年金"), 376, 8, 360, 170);
    kdcboxKonenFlg = check(konen, "kdcboxKonenFlg", QStringLiteral("被保険者"), 12, 20);
    pnlKonen = panel(konen, "pnlKonen", 0, 44, 360, 120);
    label(pnlKonen, QStringLiteral("基礎年金番号"), 12, 0, 90);
    kdedtKonenNO1 = edit(pnlKonen, "kdedtKonenNO1", 110, 0, 80, 10);
    kdedtKonenNO2 = edit(pnlKonen, "kdedtKonenNO2", 196, 0, 70, 7);
    label(pnlKonen, QStringLiteral("取得日"), 12, 28, 90);
    addDate(pnlKonen, QStringLiteral("KonenGetDay"), "KonenSikaku", 110, 28);
    label(pnlKonen, QStringLiteral("等級"), 12, 56, 90);
    stxtkonenLevel = label(pnlKonen, QString(), 110, 56, 60);
    label(pnlKonen, QStringLiteral("標準報酬"), 180, 56, 70);
    stxtkonenHosyu = label(pnlKonen, QString(), 250, 56, 90);
    label(pnlKonen, QStringLiteral("保険料"), 12, 84, 90);
    kedtdKonenHoken = amount(pnlKonen, "kedtdKonenHoken", 110, 84, 90, false, 7);

    QGroupBox* kikin = group(p, "gboxKikin", QStringLiteral("厚生年金基金"), 376, 184, 360, 124);
    kdcboxKikinFlg = check(kikin, "kdcboxKikinFlg", QStringLiteral("基金加入員"), 12, 20);
    pnlKikin = panel(kikin, "pnlKikin", 0, 44, 360, 76);
    label(pnlKikin, QStringLiteral("加入員番号"), 12, 0, 90);
    kdedtKikinNO = edit(pnlKikin, "kdedtKikinNO", 110, 0, 100, 10);
    label(pnlKikin, QStringLiteral("取得日"), 12, 26, 90);
    addDate(pnlKikin, QStringLiteral("KikinGetDay"), "KikinSikaku", 110, 26);
    label(pnlKikin, QStringLiteral("掛け金"), 12, 52, 90);
    kedtdKikinHoken = amount(pnlKikin, "kedtdKikinHoken", 110, 52, 90, false, 7);

    kdcboxMultiWorkFlg = check(p, "kdcboxMultiWorkFlg", QStringLiteral("２ヶ所以上の事業所勤務"), 16, 318, 200);
    kdcboxFollowKyuyoFlg = check(p, "kdcboxFollowKyuyoFlg", QStringLiteral("従たる給与"), 230, 318, 120);
    label(p, QStringLiteral("報酬月額"), 16, 348, 90);
    edtHousyu = amount(p, "edtHousyu", 110, 348, 100, false, 7);
    btnHousyu = button(p, "btnHousyu", QStringLiteral("料額表(&R)"), 220, 347);
    label(p, QStringLiteral("従前の改定月"), 16, 378, 90);
    kdlcbJyuzen = lookup(p, "kdlcbJyuzen", 110, 378, 60);
    edtJyuzenYM = new TKeyMaskEdit(p);
    edtJyuzenYM->setObjectName(QStringLiteral("edtJyuzenYM"));
    edtJyuzenYM->setGeometry(174, 378, 70, 22);

    bound_.push_back({QStringLiteral("KenkoFlg"), kdcboxKenkoFlg});
    bound_.push_back({QStringLiteral("KenkoNO"), kdedtKenkoNO});
    bound_.push_back({QStringLiteral("Todohuken"), kdlcbTodohuken});
    bound_.push_back({QStringLiteral("KaigoFlg"), kdcboxKaigoFlg});
    bound_.push_back({QStringLiteral("KonenFlg"), kdcboxKonenFlg});
    bound_.push_back({QStringLiteral("KonenNO1"), kdedtKonenNO1});
    bound_.push_back({QStringLiteral("KonenNO2"), kdedtKonenNO2});
    bound_.push_back({QStringLiteral("KikinFlg"), kdcboxKikinFlg});
    bound_.push_back({QStringLiteral("KikinNO"), kdedtKikinNO});
    bound_.push_back({QStringLiteral("MultiWorkFlg"), kdcboxMultiWorkFlg});
    bound_.push_back({QStringLiteral("FollowKyuyoFlg"), kdcboxFollowKyuyoFlg});
    // These five boxes decide which panels are visible or whether the subordinate-salary box is
    // open. The argument true marks a user's action, which allows that box to be cleared.
    for (TKeyCheckBox* c : {kdcboxKenkoFlg, kdcboxKaigoFlg, kdcboxKonenFlg, kdcboxKikinFlg, kdcboxMultiWorkFlg})
        connect(c, &QCheckBox::clicked, this, [this] { procInsuranceRules(true); });
    edtHousyu->OnExit = [this](QObject*) { edtHousyuExit(); };
    connect(btnHousyu, &QPushButton::clicked, this, [this] { btnHousyuClick(); });
    // A premium may be typed over. On leaving the field the marks and the sum of basic and
    // specified premium are renewed, so that the colour follows what is on the page and not the
    // last saved state.
    for (TKeyEditDt* e : {kedtdKenkoHoken, kedtdKenkoHokenT, kedtdKaigoHoken, kedtdKonenHoken, kedtdKikinHoken})
        e->OnExit = [this](QObject*) { procPremiumMarks(); };
    edtJyuzenYM->OnExit = [this](QObject*) {
        QString text = funcDateTextOf(edtJyuzenYM->text());
        if (funcTrim(text).isEmpty() || funcTrim(text) == QLatin1String("/"))
            return;
        // The date check wants a whole date, so the first day is added to the typed month: "07/04"
        // is tested as "07/04/01". An empty field, or one holding only the slash, was accepted
        // before this point.
        QString full = edtJyuzenYM->text() + QStringLiteral("/01");
        if (!funcDateCheck(full, kdlcbJyuzen->KeyValue().toInt(), kCaption)) {
            procRecordShow(true);
            // Focus is given back from the event loop. The exit handler runs while the focus is
            // already on its way to the next control, and a request made right here would be
            // overtaken by that move.
            QTimer::singleShot(0, edtJyuzenYM, [this] { edtJyuzenYM->setFocus(); });
        }
    };
}

void TfmSyain::buildPage6(QWidget* p)
{
    label(p, QStringLiteral("年調処理方法"), 16, 16);
    kcboxNenchoSyori = combo(p, "kcboxNenchoSyori", 130, 16, 140);
    label(p, QStringLiteral("繰越区分"), 16, 46);
    // The index is stored as KabusokuOverKbn: 0 carries nothing over, 1 carries both, 2 the excess
    // and 3 the shortage. kcboxNenchoSyoriChange relies on 0 being the neutral entry.
    kcboxKabusokuOverKbn = combo(p, "kcboxKabusokuOverKbn", 130, 46, 220,
                                 {QStringLiteral("繰り越さない"), QStringLiteral("超過／不足ともに繰り越す"),
                                  QStringLiteral("超過のみ繰り越す"), QStringLiteral("不足のみ繰り越す")});
    label(p, QStringLiteral("前年繰越税額"), 16, 76);
    kedtdtKabusokuOverKinPrn = amount(p, "kedtdtKabusokuOverKinPrn", 130, 76, 100, true, 8);
    label(p, QStringLiteral("前年繰越税額残"), 16, 106);
    kedtdtKabusokuOverKin = amount(p, "kedtdtKabusokuOverKin", 130, 106, 100, true, 8);
    kcboxKabusokuAllClear = check(p, "kcboxKabusokuAllClear", QStringLiteral("繰越超過税額を一括で支払う"), 16, 136, 240);
    krbtnKyuyo = new TKeyRadioButton(p);
    krbtnKyuyo->setObjectName(QStringLiteral("krbtnKyuyo"));
    krbtnKyuyo->setText(QStringLiteral("給与"));
    krbtnKyuyo->setGeometry(40, 162, 70, 22);
    krbtnSyoyo = new TKeyRadioButton(p);
    krbtnSyoyo->setObjectName(QStringLiteral("krbtnSyoyo"));
    krbtnSyoyo->setText(QStringLiteral("賞与"));
    krbtnSyoyo->setGeometry(110, 162, 70, 22);
    lblClearMonth = label(p, QStringLiteral("給与支払月"), 190, 162, 80);
    kedtdtClearMonth = amount(p, "kedtdtClearMonth", 270, 162, 40, false, 2);
    lblClearUnit = label(p, QStringLiteral("月"), 314, 162, 20);
    // The blank first entry is the stored 0; the four others are 1 to 4, the same range
    // procRecordShow clamps to.
    const QStringList kinds = {QString(), QStringLiteral("租税特別措置法第41条第1項、第3項に規定する"),
                               QStringLiteral("租税特別措置法第41条第5項に規定する"),
                               QStringLiteral("租税特別措置法第41条の3の2第1項又は第4項の規定する"),
                               QStringLiteral("被災者等に係る臨時特例の適用")};
    for (int i = 0; i < 2; ++i) {
        const int y = 200 + i * 130;
        const QString n = QString::number(i + 1);
        QGroupBox* g = group(p, i == 0 ? "gboxJyutaku1" : "gboxJyutaku2", QStringLiteral("住宅借入金等（%1）").arg(n), 16,
                             y, 700, 124);
        label(g, QStringLiteral("居住開始年月日"), 12, 22);
        // The first loan's date column has no number and the second ends in 2, while the amounts
        // end in 1 and 2. The names therefore cannot be put together from the loop counter alone.
        addDate(g, i == 0 ? QStringLiteral("RSDate") : QStringLiteral("RSDate2"), i == 0 ? "RSDate" : "RSDate2", 130, 22);
        label(g, QStringLiteral("借入金等の額"), 12, 50);
        kedtdJyutakuKariire[size_t(i)] = amount(g, i == 0 ? "kedtdJyutakuKariire1" : "kedtdJyutakuKariire2", 130, 50);
        label(g, QStringLiteral("借入金等残高"), 260, 50);
        kedtdJyutakuKariireZan[size_t(i)] =
            amount(g, i == 0 ? "kedtdJyutakuKariireZan1" : "kedtdJyutakuKariireZan2", 370, 50);
        label(g, QStringLiteral("特別控除区分"), 12, 78);
        kcboxJyutakuKariireKbn[size_t(i)] =
            combo(g, i == 0 ? "kcboxJyutakuKariireKbn1" : "kcboxJyutakuKariireKbn2", 130, 78, 380, kinds);
        kdcboxJyutakuTokutei[size_t(i)] =
            check(g, i == 0 ? "kdcboxJyutakuTokutei1" : "kdcboxJyutakuTokutei2", QStringLiteral("特定取得"), 520, 78, 100);
    }
    label(p, QStringLiteral("適用数"), 480, 16, 60);
    kedtJyutakuKoujyoCnt = edit(p, "kedtJyutakuKoujyoCnt", 540, 16, 40, 2);
    connect(kcboxNenchoSyori, &QComboBox::activated, this, [this] { kcboxNenchoSyoriChange(); });
    connect(kcboxKabusokuAllClear, &QCheckBox::clicked, this, [this] { kcboxKabusokuAllClearClick(); });
    // The edit holds a month for salary and a round for bonus. A figure entered for one has no
    // meaning for the other, so changing the kind renames the labels and starts again at 1.
    connect(krbtnKyuyo, &QRadioButton::clicked, this, [this] {
        lblClearMonth->setText(QStringLiteral("給与支払月"));
        lblClearUnit->setText(QStringLiteral("月"));
        kedtdtClearMonth->SetValue(Currency::fromYen(1));
    });
    connect(krbtnSyoyo, &QRadioButton::clicked, this, [this] {
        lblClearMonth->setText(QStringLiteral("賞与支払回"));
        lblClearUnit->setText(QStringLiteral("回"));
        kedtdtClearMonth->SetValue(Currency::fromYen(1));
    });
}

void TfmSyain::buildPage7(QWidget* p)
{
    QGroupBox* g = group(p, "gboxKotsu", QStringLiteral("交通費"), 8, 8, 720, 120);
    label(g, QStringLiteral("交通区分"), 12, 22);
    kdlcbKotsu = lookup(g, "kdlcbKotsu", 130, 22, 300);
    label(g, QStringLiteral("非課税限度額"), 12, 52);
    stxtGendo = label(g, QStringLiteral("0"), 130, 52, 100);
    label(g, QStringLiteral("課税交通費"), 12, 82);
    stxtKazei = label(g, QStringLiteral("0"), 130, 82, 100);
    label(g, QStringLiteral("非課税交通費"), 260, 82);
    stxtHikazei = label(g, QStringLiteral("0"), 370, 82, 100);
    for (QLabel* l : {stxtGendo, stxtKazei, stxtHikazei})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    stxtGendo->setObjectName(QStringLiteral("stxtGendo"));
    stxtKazei->setObjectName(QStringLiteral("stxtKazei"));
    stxtHikazei->setObjectName(QStringLiteral("stxtHikazei"));
    bbtn5 = button(p, "bbtn5", QStringLiteral("行追加(&I)"), 8, 136);
    bbtn6 = button(p, "bbtn6", QStringLiteral("行削除(&U)"), 104, 136);
    label(p, QStringLiteral("行削除は、左端セルをクリックで反転後「行削除(U)」を実行します。"), 200, 136, 500);
    pgridTukin = new Grid(p);
    pgridTukin->setObjectName(QStringLiteral("pgridTukin"));
    pgridTukin->setGeometry(8, 166, 720, 200);
    pgridTukin->setCols(5);
    pgridTukin->setFixedTops(1);
    pgridTukin->setFixedLefts(1);
    const char* heads[5] = {"交通機関名", "支給方法", "支給間隔", "支給開始月", "支給額"};
    for (int c = 0; c < 5; ++c)
        pgridTukin->setCellText(-1, c, QString::fromUtf8(heads[c]));
    pgridTukin->setColWidth(tcName, 240);
    pgridTukin->setColMaxBytes(tcName, 20);
    // Payment method is kept in a column of width 0. It is not shown, but tukinFromGrid reads it
    // back, so dropping the column would lose the stored value.
    pgridTukin->setColWidth(tcHouhou, 0);
    pgridTukin->setColStyle(tcHouhou, Grid::List);
    pgridTukin->setColList(tcHouhou, QStringLiteral("0|金銭,1|現物"));
    pgridTukin->setColStyle(tcKankaku, Grid::List);
    pgridTukin->setColList(tcKankaku, QStringLiteral("0|1ヶ月,1|3ヶ月,2|6ヶ月,3|１日"));
    pgridTukin->setColStyle(tcStart, Grid::List);
    // The list position is the stored startMonth, so 0 stands for 1月 and 11 for 12月. It is not a
    // calendar month number.
    pgridTukin->setColList(tcStart, QStringLiteral("1月,2月,3月,4月,5月,6月,7月,8月,9月,10月,11月,12月"));
    pgridTukin->setColWidth(tcKankaku, 70);
    pgridTukin->setColWidth(tcStart, 80);
    pgridTukin->setColWidth(tcAmount, 100);
    pgridTukin->setColMaxLength(tcAmount, 7);
    pgridTukin->setColFormat(tcAmount, QStringLiteral("#,##0"));
    pgridTukin->setColAlignment(tcAmount, Qt::AlignRight | Qt::AlignVCenter);
    pgridTukin->setColImeMode(tcAmount, false);
    pgridTukin->setAllowSelRow(true);
    // Changes are reported when the editing of a cell ends, so the totals are computed from
    // finished amounts. The transfer and unit-price grids are set the same way, as their handlers
    // rewrite cells.
    pgridTukin->setChangeCellTextAt(Grid::OnEditEnd);
    connect(kdlcbKotsu, &QComboBox::activated, this, [this] { kdlcbKotsuClick(); });
    // Fills made by the code run under loading_ and stop here. A new interval opens or locks the
    // start month of the same row; a new amount turns an emptied cell into 0 and then renews the
    // taxable and non-taxable totals.
    connect(pgridTukin, &Grid::ChangeText, this, [this](int row, int col) {
        if (loading_ || row < 0)
            return;
        if (col == tcKankaku)
            pgridTukin->setCellEnabled(row, tcStart, funcTukinStartMonthEnabled(pgridTukin->CellIndex(row, tcKankaku)));
        if (col == tcAmount) {
            if (pgridTukin->CellText(row, tcAmount).isEmpty())
                pgridTukin->setCellText(row, tcAmount, QStringLiteral("0"));
            procTukinTotals();
        }
    });
    connect(pgridTukin, &Grid::KeyPress, this, [this](QChar& key) {
        if (pgridTukin->Col() == tcAmount)
            procGridKeyPress(pgridTukin, key, 1, false);
    });
    // Row deletion is offered only after a click on the row's left edge, which arrives with a
    // negative column. A click in a normal cell disables the button again.
    connect(pgridTukin, &Grid::MouseDown, this, [this](Qt::MouseButton, Qt::KeyboardModifiers, int row, int col) {
        bbtn6->setEnabled(row >= 0 && col < 0 && pgridTukin->Items() > 0);
    });
    connect(bbtn5, &QPushButton::clicked, this, [this] { bbtnRowAddClick(); });
    connect(bbtn6, &QPushButton::clicked, this, [this] { bbtnRowDelClick(); });
    bound_.push_back({QStringLiteral("KotsuKikan"), kdlcbKotsu});
}

void TfmSyain::buildPage8(QWidget* p)
{
    label(p, QStringLiteral("支給区分"), 16, 12, 70);
    kcboxSikyu = combo(p, "kcboxSikyu", 90, 12, 90, {QStringLiteral("給与"), QStringLiteral("賞与")});
    label(p, QStringLiteral("算定方法"), 200, 12, 70);
    kcboxKSantei = combo(p, "kcboxKSantei", 270, 12, 90, {QStringLiteral("定額"), QStringLiteral("定率")});
    // Salary and bonus have an algorithm box each, lying on the same spot; kcboxSikyuChange shows
    // the one that belongs to the visible grid. Both keep their own value while hidden.
    kcboxSSantei = combo(p, "kcboxSSantei", 270, 12, 90, {QStringLiteral("定額"), QStringLiteral("定率")});
    kcboxSSantei->hide();
    bbtnBank = button(p, "bbtnBank", QStringLiteral("金融(&K)"), 380, 11);
    bbtn3 = button(p, "bbtn3", QStringLiteral("行追加(&I)"), 8, 42);
    bbtn4 = button(p, "bbtn4", QStringLiteral("行削除(&U)"), 104, 42);
    label(p, QStringLiteral("行削除は、左端セルをクリックで反転後「行削除(U)」を実行します。"), 200, 42, 500);
    // An invisible helper which follows the typing in the account-name column and supplies its
    // kana. It is one for both grids, so it has to be attached to the grid being edited and
    // detached again in other columns.
    xKanaKouzaKN = new KanaEdit(p);
    xKanaKouzaKN->setObjectName(QStringLiteral("xKanaKouzaKN"));
    xKanaKouzaKN->hide();
    // Kind 0 is salary and kind 1 bonus, the same numbers as the entries of kcboxSikyu and the
    // index into edit_.furi. The two grids are built alike and lie on top of each other.
    for (int kind = 0; kind < 2; ++kind) {
        Grid* g = new Grid(p);
        g->setObjectName(kind == 0 ? QStringLiteral("pgridFurikomiK") : QStringLiteral("pgridFurikomiS"));
        g->setGeometry(8, 72, 740, 200);
        g->setCols(fcCount);
        g->setFixedTops(1);
        g->setFixedLefts(1);
        // Every column starts hidden and the nine listed next get their width back. The hidden
        // ones are working data: the calculation kind, the keys of bank and source, and amount and
        // rate side by side.
        for (int c = 0; c < fcCount; ++c)
            g->setColWidth(c, 0);
        const std::pair<int, const char*> shown[] = {{fcHouhou, "支給方法"},     {fcSanteiText, "振込区分"},
                                                     {fcEntry, "振込金額"},      {fcSaki, "振込先金融機関"},
                                                     {fcSyumoku, "預金種別"},    {fcKouzaNO, "口座番号"},
                                                     {fcKouzaNM, "振込先名義"},  {fcKouzaKN, "振込先名義ｶﾅ"},
                                                     {fcMoto, "振込元金融機関"}};
        // The widths are looked up by column number, so this list has one figure for each column
        // up to fcCount and must be kept in the order of the fc constants. Those of unlisted
        // columns are not used.
        const int widths[fcCount] = {60, 0, 60, 0, 80, 0, 180, 60, 80, 140, 140, 0, 0, 0, 0, 0, 0, 200};
        for (auto [c, text] : shown) {
            g->setCellText(-1, c, QString::fromUtf8(text));
            g->setColWidth(c, widths[c]);
        }
        g->setColStyle(fcHouhou, Grid::List);
        g->setColList(fcHouhou, QStringLiteral("0|振込,1|現金"));
        g->setColStyle(fcSantei, Grid::List);
        g->setColList(fcSantei, QStringLiteral("全て,一定,残"));
        g->setColStyle(fcSanteiText, Grid::Label);
        g->setColMaxLength(fcEntry, 7);
        g->setColFormat(fcEntry, QStringLiteral("#,##0"));
        g->setColAlignment(fcEntry, Qt::AlignRight | Qt::AlignVCenter);
        g->setColStyle(fcSakiKey, Grid::List);
        g->setColStyle(fcSaki, Grid::List);
        g->setColListWidth(fcSaki, 250);
        g->setColStyle(fcSyumoku, Grid::List);
        g->setColList(fcSyumoku, QStringLiteral("0|普通,1|当座"));
        g->setColMaxLength(fcKouzaNO, 8);
        g->setColMaxBytes(fcKouzaNM, 20);
        g->setColMaxBytes(fcKouzaKN, 20);
        g->setColStyle(fcMotoKey, Grid::List);
        g->setColStyle(fcMoto, Grid::List);
        g->setColListWidth(fcMoto, 300);
        for (int c : {fcHouhou, fcSanteiText, fcEntry, fcSakiKey, fcSaki, fcSyumoku, fcKouzaNO, fcMotoKey})
            g->setColImeMode(c, false);
        g->setAllowSelRow(true);
        g->setChangeCellTextAt(Grid::OnEditEnd);
        connect(g, &Grid::ChangeText, this, [this, kind](int row, int col) {
            if (loading_ || row < 0)
                return;
            Grid* grid = furiGrid(kind);
            // A change of payment method affects more than its own cell, so the rows are read out,
            // the changed one is reset as a transfer with the employee's defaults or as cash, and
            // the list is written back. furiToGrid raises loading_, so the rewriting does not come
            // back into this handler.
            if (col == fcHouhou) {
                std::vector<TSFuriRow> rows = furiFromGrid(kind);
                if (grid->CellIndex(row, fcHouhou) == 0)
                    procFuriTransfer(rows[size_t(row)], furiDefaults());
                else
                    procFuriCash(rows[size_t(row)]);
                furiToGrid(kind, rows);
            } else if (col == fcEntry) {
                if (grid->CellText(row, fcEntry).isEmpty())
                    grid->setCellText(row, fcEntry, QStringLiteral("0"));
                std::vector<TSFuriRow> rows = furiFromGrid(kind);
                // With the rate algorithm a typed figure is a percentage, and procFuriRateSet is
                // given the whole list with the row and its rate. With the fixed algorithm
                // furiFromGrid has already put the entry into furiKin, and writing back copies it
                // to the hidden amount column.
                if (santeiKind(kind) == 1)
                    procFuriRateSet(rows, row, int(grid->CellValue(row, fcEntry)));
                furiToGrid(kind, rows);
            } else if (col == fcSaki) {
                // Name and key columns carry entries in the same order, so one index fits both.
                // furiFromGrid reads only the key column; without this copy a newly chosen bank
                // would be shown but the former one stored. The source account works likewise.
                grid->setCellIndex(row, fcSakiKey, grid->CellIndex(row, fcSaki));
            } else if (col == fcMoto) {
                grid->setCellIndex(row, fcMotoKey, grid->CellIndex(row, fcMoto));
            }
        });
        connect(g, &Grid::KeyPress, this, [g](QChar& key) {
            if (g->Col() == fcEntry)
                procGridKeyPress(g, key, 1, false);
        });
        connect(g, &Grid::MouseDown, this, [this, g](Qt::MouseButton, Qt::KeyboardModifiers, int row, int col) {
            bbtn4->setEnabled(row >= 0 && col < 0 && g->Items() > 0);
        });
        // The helper listens only while the cursor is in the account name. Left attached, it would
        // turn typing in another column into kana for the account holder.
        connect(g, &Grid::CellGotFocus, this, [this, g](int, int col) {
            if (col == fcKouzaNM)
                xKanaKouzaKN->attach(g);
            else
                xKanaKouzaKN->detach();
        });
        if (kind == 0)
            pgridFurikomiK = g;
        else
            pgridFurikomiS = g;
    }
    pgridFurikomiS->hide();
    connect(xKanaKouzaKN, &KanaEdit::ChangeText, this, [this] {
        Grid* g = furiGrid(kcboxSikyu->currentIndex());
        const QString half = funcHankakuKana(xKanaKouzaKN->text());
        // The kana are written to the current row of the grid on view. An empty reading is
        // ignored, so starting to edit a name does not wipe kana already entered.
        if (g->Row() >= 0 && !half.isEmpty())
            g->setCellText(g->Row(), fcKouzaKN, half);
    });
    connect(kcboxSikyu, &QComboBox::activated, this, [this] { kcboxSikyuChange(); });
    connect(kcboxKSantei, &QComboBox::activated, this, [this] { kcboxSanteiChange(0); });
    connect(kcboxSSantei, &QComboBox::activated, this, [this] { kcboxSanteiChange(1); });
    connect(bbtn3, &QPushButton::clicked, this, [this] { bbtnRowAddClick(); });
    connect(bbtn4, &QPushButton::clicked, this, [this] { bbtnRowDelClick(); });
    connect(bbtnBank, &QPushButton::clicked, this, [this] { bbtnBankClick(); });
}

void TfmSyain::buildPage9(QWidget* p)
{
    krgrpKomoku = new TKeyRadioGroup(p);
    krgrpKomoku->setObjectName(QStringLiteral("krgrpKomoku"));
    krgrpKomoku->setTitle(QStringLiteral("項目種別"));
    krgrpKomoku->SetColumns(4);
    krgrpKomoku->SetItems({QStringLiteral("給与支給"), QStringLiteral("給与控除"), QStringLiteral("賞与支給"),
                           QStringLiteral("賞与控除")});
    krgrpKomoku->setGeometry(8, 8, 440, 46);
    bbtnKomoku = button(p, "bbtnKomoku", QStringLiteral("項目(&K)"), 460, 20);
    bbtnTanka = button(p, "bbtnTanka", QStringLiteral("単価(&T)"), 556, 20);
    popupTanka = new QMenu(this);
    popupTanka->addAction(QStringLiteral("選択行の設定解除(&C)"), this, [this] { RowClearClick(); });
    popupTanka->addAction(QStringLiteral("リスト全体の設定解除(&A)"), this, [this] { AllClearClick(); });
    const char* names[kTankaLists] = {"pgridKSTanka", "pgridKKTanka", "pgridSSTanka", "pgridSKTanka"};
    // The four grids share one place and one layout; the list index runs salary payments, salary
    // deductions, bonus payments, bonus deductions. The same index is used in TTankaLists and in
    // the radio group, so the three orders belong together.
    for (int l = 0; l < kTankaLists; ++l) {
        Grid* g = new Grid(p);
        g->setObjectName(QString::fromLatin1(names[l]));
        g->setGeometry(8, 62, 740, 440);
        g->setCols(9);
        g->setFixedTops(1);
        const char* heads[9] = {"サーチ", "項目", "明細書", "単価", "入力", "単価種類名", "単価参照", "", ""};
        // Width 0 hides the item key, the statement column and the record and column numbers of
        // the price reference. tankaFromGrids still needs the key and the two numbers from their
        // cells.
        const int widths[9] = {0, 100, 0, 90, 40, 296, 70, 0, 0};
        for (int c = 0; c < 9; ++c) {
            g->setCellText(-1, c, QString::fromUtf8(heads[c]));
            g->setColWidth(c, widths[c]);
        }
        for (int c : {kcKey, kcName, kcMeisai, kcRefText, kcRec, kcCol})
            g->setColStyle(c, Grid::Label);
        g->setColMaxLength(kcTanka, 7);
        g->setColFormat(kcTanka, QStringLiteral("#,##0"));
        g->setColAlignment(kcTanka, Qt::AlignRight | Qt::AlignVCenter);
        g->setColImeMode(kcTanka, false);
        g->setColStyle(kcInput, Grid::CheckBox);
        g->setColStyle(kcRefButton, Grid::Button);
        g->setToolTip(QStringLiteral("マウスの右クリックで解除が行えます。"));
        g->setContextMenuPolicy(Qt::CustomContextMenu);
        g->setChangeCellTextAt(Grid::OnEditEnd);
        connect(g, &QWidget::customContextMenuRequested, this,
                [this, g](const QPoint& pos) { popupTanka->popup(g->viewport()->mapToGlobal(pos)); });
        connect(g, &Grid::CellClick, this, [this, l](int row, int col) { pgridTankaCellClick(l, row, col); });
        // Only the price column has a follow-up. The tick and the reference button are handled by
        // the click handler, since they change by a click and not by the end of an edit.
        connect(g, &Grid::ChangeText, this, [this, l](int row, int col) {
            if (!loading_ && row >= 0 && col == kcTanka)
                pgridTankaAmountLeft(l, row);
        });
        connect(g, &Grid::KeyPress, this, [g](QChar& key) {
            if (g->Col() == kcTanka)
                procGridKeyPress(g, key, 1, true);
        });
        pgridTanka[size_t(l)] = g;
        if (l > 0)
            g->hide();
    }
    krgrpKomoku->OnClick = [this](QObject*) { krgrpKomokuClick(); };
    connect(bbtnKomoku, &QPushButton::clicked, this, [this] { bbtnKomokuClick(); });
    connect(bbtnTanka, &QPushButton::clicked, this, [this] { bbtnTankaClick(); });
}

// ------------------------------------------------------------------ opening

void TfmSyain::FormCreate()
{
    try {
        // Reads the company's settings first, then the choice lists, then the employees, as each
        // step uses the one before. A database error in between is reported, and the base class's
        // FormCreate is then not reached.
        SaveFlag = true;
        PrintFlag = false;
        const bool rights = SysDef.Level >= 3;
        // Opened from another window, an operator below the masters' level
        // may look but not change.
        readOnly_ = Mode == 1 && !rights;
        // Below level 3 the pages for social insurance, year-end adjustment and personal unit
        // prices disappear. Their controls stay filled and are gathered on saving, so the stored
        // values pass through unchanged.
        for (int page : {5, 6, 9})
            pgctlSyain->setTabVisible(page, rights);
        Period = funcSyainPeriodRead(companyDb());
        const bool western = KaisyaDef.GengoKubun == 1;
        // Western dates take a four-digit year and era dates a two-digit year beside the era box.
        // The masks must be set before the first record is shown, because the dates are written
        // through the same input objects.
        for (DateField& d : dates_) {
            d.input.Setup(western, QStringLiteral("00/00/00;1; "), QStringLiteral("0000/00/00;1; "), EraList::Names,
                          kCaption);
        }
        edtJyuzenYM->SetEditMask(western ? QStringLiteral("0000/00;1; ") : QStringLiteral("00/00;1; "));
        if (!western)
            loadEraList(kdlcbJyuzen, EraList::Names, kCaption);
        // With western years there is no era to choose, so the box is neither filled nor shown.
        // procRecordShow and procControlsToEdit make the same distinction when they convert the
        // month.
        kdlcbJyuzen->setVisible(!western);
        KijunDate = funcNenreiKijunbi(KaisyaDef, today());
        // A company without a fraction rule locks the switch and the carried amount. The boxes
        // that follow depend in the same way on which insurances the company has joined; nursing
        // care goes with health insurance.
        const bool hasuu = KaisyaDef.HasuuWay != 0;
        kdcboxHasuuChoseiKbn->setEnabled(hasuu);
        kedtdZenkaiHasuu->setEnabled(hasuu);
        kdcboxKoyoFlg->setEnabled(KaisyaDef.KoyouJoin);
        kdcboxRosaiFlg->setEnabled(KaisyaDef.RousaiJoin);
        kdcboxKenkoFlg->setEnabled(KaisyaDef.KenpoJoin);
        kdcboxKaigoFlg->setEnabled(KaisyaDef.KenpoJoin);
        kdcboxKonenFlg->setEnabled(KaisyaDef.KounenJoin);
        kdcboxKikinFlg->setEnabled(KaisyaDef.KoukinJoin);
        // Only the kinds of business the company uses are offered, so the position says nothing
        // about the value. The digit before the bar does: with construction alone, "2|建設業" sits at
        // index 0 and still stands for 2. Showing and gathering therefore both use the first
        // character.
        kcboxKoyoCompKbn->clear();
        if (KaisyaDef.IppanUse)
            kcboxKoyoCompKbn->addItem(QStringLiteral("0|一般事業所"));
        if (KaisyaDef.NourinUse)
            kcboxKoyoCompKbn->addItem(QStringLiteral("1|農林水産業"));
        if (KaisyaDef.KensetuUse)
            kcboxKoyoCompKbn->addItem(QStringLiteral("2|建設業"));
        lblTodohuken->setVisible(KaisyaDef.HokenryoKind != 1);
        kdlcbTodohuken->setVisible(KaisyaDef.HokenryoKind != 1);
        kcboxNenchoSyori->clear();
        kcboxNenchoSyori->addItems(funcNenchoEntries(KaisyaDef));
        // Must come before the first employee is shown, since the lookup boxes and the commuting
        // limits are filled here and procRecordShow searches them.
        loadLists();
        SortIndex = funcSyainSortRead(companyDb());
        kcboxSort->setCurrentIndex(SortIndex);
        // Without the open tables there is no list to show, so the method ends before employees
        // are read and before the base class is told that the form is ready.
        if (!funcTableOpen(kCaption))
            return;
        grades_ = std::make_unique<socialins::GradeTable>();
        loadList(PreselectKey);
        // Opened for a single employee, the form drops list and command buttons, moves the pages
        // to the left edge and names the person in the top bar instead. The text comes from edit_,
        // which loadList has just filled.
        if (Mode == 1) {
            pnlLeft->hide();
            pnlClient->move(0, pnlClient->y());
            for (QPushButton* b : {bbtn1, bbtn2, bbtnFuyou})
                b->hide();
            stxtSyainNM->setText(funcTrim(edit_.row.s(QStringLiteral("SyainCD"))) + QStringLiteral("：") +
                                 edit_.row.s(QStringLiteral("SyainNM")));
            stxtSyainNM->show();
        }
        pgctlSyain->setCurrentIndex(0);
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("FormCreate"));
        return;
    }
    TfmDefaultForm::FormCreate();
}

void TfmSyain::FormShow()
{
    TfmDefaultForm::FormShow();
    if (Mode == 1)
        pgctlSyain->setFocus();
    else
        dbgrdSelect->setFocus();
}

// The choice lists of the pages.
void TfmSyain::loadLists()
{
    const db::Database company = companyDb();
    const db::Database kubun(QString::fromLatin1(kAliasKubun));
    QList<std::pair<QVariant, QString>> bumon;
    for (const TBumonRow& r : funcBumonRows(company))
        bumon.append({r.key, r.name()});
    kdlcbBumon->SetListRows(bumon);
    kdlcbPost->SetListRows(listRows(company, QStringLiteral("SELECT SearchKey, PostNM FROM mPost ORDER BY PostCD")));
    kdlcbTown->SetListRows(
        listRows(company, QStringLiteral("SELECT SearchKey, SichousonMei FROM mSichou ORDER BY SichousonCode")));
    kdlcbKyuyoMeisai->SetListRows(
        listRows(company, QStringLiteral("SELECT SearchKey, GroupNM FROM tMeisaiDesign WHERE Sikyukbn = 0 ORDER BY SearchKey")));
    kdlcbSyoyoMeisai->SetListRows(
        listRows(company, QStringLiteral("SELECT SearchKey, GroupNM FROM tMeisaiDesign WHERE Sikyukbn = 1 ORDER BY SearchKey")));
    kdlcbTodohuken->SetListRows(listRows(company, QStringLiteral("SELECT SearchKey, KenMei FROM tHoken ORDER BY SearchKey")));
    // These code tables lie in a separate database. One that cannot be read leaves its own box
    // empty and the window still opens, whereas an error in the company's tables goes on to the
    // caller.
    const std::pair<TKeyDBLookupComboBox*, const char*> codes[] = {
        {kdlcbSyugyo, "rSyugyo"}, {kdlcbJyugyoin, "rJyugyoin"}, {kdlcbSyukou, "tSyukou"}, {kdlcbGensen, "rGensen"}};
    for (auto [box, table] : codes) {
        try {
            box->SetListRows(listRows(kubun, QStringLiteral("SELECT ID, NAME FROM \"%1\" ORDER BY ID").arg(QLatin1String(table))));
        } catch (const db::DbError&) {
            box->SetListRows({});
        }
    }
    try {
        // The commuting limits are read for the company's commuting pay date, so the list may
        // depend on it. On a read error or a date without limits the list is empty and a limit of
        // 0 is displayed.
        kotsu_ = funcKotsuRows(kubun, funcTukinPayDate(KaisyaDef));
    } catch (const db::DbError&) {
        kotsu_.clear();
    } catch (const engine::PayRuleError&) {
        kotsu_.clear();  // no limits for that date: the kinds stay empty
    }
    QList<std::pair<QVariant, QString>> kotsu;
    for (const TKotsuRow& k : kotsu_)
        kotsu.append({k.id, k.name});
    kdlcbKotsu->SetListRows(kotsu);
    reloadFuriLists();
}

void TfmSyain::reloadFuriLists()
{
    const db::Database company = companyDb();
    const TKinyuuList banks = funcKinyuuListRead(company);
    furiSakiKeys_ = banks.keys;
    furiSakiNames_ = banks.names;
    const TKouzaList sources = funcKouzaList(company, banks, 0);
    furiMotoKeys_ = sources.keys;
    furiMotoNames_ = sources.items;
    QStringList sakiKeys, sakiNames, motoKeys, motoNames;
    // Four parallel entry lists, two for the destination and two for the source account. Key and
    // name entries are added in the same step, which is what lets the grid use one index for both
    // columns.
    for (size_t i = 0; i < furiSakiKeys_.size(); ++i) {
        sakiKeys << listEntry(furiSakiKeys_[i], QString::number(furiSakiKeys_[i]));
        sakiNames << listEntry(furiSakiKeys_[i], furiSakiNames_.value(int(i)));
    }
    for (size_t i = 0; i < furiMotoKeys_.size(); ++i) {
        motoKeys << listEntry(furiMotoKeys_[i], QString::number(furiMotoKeys_[i]));
        motoNames << listEntry(furiMotoKeys_[i], furiMotoNames_.value(int(i)));
    }
    for (int kind = 0; kind < 2; ++kind) {
        Grid* g = furiGrid(kind);
        // Rows keep the destination they showed, their key realigned.
        const std::vector<TSFuriRow> rows = furiFromGrid(kind);
        g->setColListItems(fcSakiKey, sakiKeys);
        g->setColListItems(fcSaki, sakiNames);
        g->setColListItems(fcMotoKey, motoKeys);
        g->setColListItems(fcMoto, motoNames);
        furiToGrid(kind, rows);
    }
}

// ------------------------------------------------------------------ the list

QList<int> TfmSyain::ListedKeys() const
{
    // The keys appear in the order on screen. An employee being added contributes 0, since his row
    // has no stored key until he is saved.
    QList<int> keys;
    for (const TSyainListRow& r : list_)
        keys << r.key;
    return keys;
}

// Rebuilds the list and ends by showing the employee with this key, or the first one when the key
// is not in the new list. It replaces edit_ through moveTo without saving, so unsaved work has to
// be stored or given up beforehand.
void TfmSyain::loadList(int key)
{
    const db::Database company = companyDb();
    // The extraction filter takes precedence: while it is on, the search condition is kept but not
    // applied. If the filter's conditions cannot be turned into a query, the present list stays as
    // it is.
    if (filterOn_) {
        db::Query q(company, syainListSQL());
        if (funcSyainSelectSQL(q, selectConditions_) < 0)
            return;
        // The search key is added as the last sort term, so employees equal in the chosen order
        // keep a fixed sequence from one reading to the next.
        q.setSQL(q.sql() + QLatin1Char(' ') + syainListOrder(SortIndex) + QStringLiteral(", S.SearchKey"));
        list_ = funcSyainListRows(q);
    } else {
        const TSyainSearchInfo info = searchInfo_;
        list_ = funcSyainListRead(company, SortIndex, searchCondition_,
                                  [info](db::Query& q) { procSyainSearchBind(q, info); });
    }
    loading_ = true;
    dbgrdSelect->setItems(int(list_.size()));
    // -1 stands for an empty list; moveTo then shows a blank record in browsing state.
    int current = list_.empty() ? -1 : 0;
    for (size_t i = 0; i < list_.size(); ++i) {
        dbgrdSelect->setCellText(int(i), 0, list_[i].code);
        dbgrdSelect->setCellText(int(i), 1, list_[i].name);
        if (list_[i].key == key)
            current = int(i);
    }
    if (current >= 0)
        dbgrdSelect->SelectCell(current, 0);
    loading_ = false;
    showCount();
    // Must be cleared before moveTo. That method calls loadList when the flag is set, and the two
    // would otherwise call each other again.
    reloadPending_ = false;
    moveTo(current);
}

void TfmSyain::showCount()
{
    lblSyainCnt->setText(QString::number(list_.size()) + QStringLiteral("名"));
}

bool TfmSyain::SelectSyain(int key)
{
    // Saves the present employee first and stays with him when that is refused. After a successful
    // save moveTo reads the list anew and finds the requested person by key, so the row number
    // used here may differ from the final one. An unlisted key answers false without moving.
    if (!DbUpdate())
        return false;
    for (size_t i = 0; i < list_.size(); ++i)
        if (list_[i].key == key) {
            loading_ = true;
            dbgrdSelect->SelectCell(int(i), 0);
            loading_ = false;
            moveTo(int(i));
            return true;
        }
    return false;
}

// The move steps: the employee of a list row is shown and edited. After
// a save the list is read again first, and the employee found by his key.
void TfmSyain::moveTo(int row)
{
    // The key is taken from the present list before any reload, because the row number loses its
    // meaning once the order changes. A row outside the list gives key 0.
    int key = row >= 0 && row < int(list_.size()) ? list_[size_t(row)].key : 0;
    if (reloadPending_) {
        reloadPending_ = false;
        loadList(key);
        return;
    }
    const db::Database company = companyDb();
    TSyainEdit e;
    bool found = false;
    try {
        // A read error is reported and then treated like a missing employee, so the pages do not
        // go on showing the former one under a new selection.
        found = key > 0 && funcSyainRead(company, key, e);
    } catch (const db::DbError& err) {
        procDBEngineError(err, kCaption, QStringLiteral("qrySyainAfterScroll"));
    }
    currentRow_ = found ? row : -1;
    if (found) {
        edit_ = std::move(e);
        browsing_ = false;
    } else {
        // A blank record stands in for the missing employee and browsing_ marks it as not being
        // edited. In that state DbUpdate has nothing to store, and entering the pages starts a
        // real insertion.
        edit_ = funcSyainNew(company, KaisyaDef);
        browsing_ = true;
    }
    procRecordShow(false);
    // The copy is the yardstick for unsaved changes: sameEdit compares against it, and checks that
    // need the stored status or raise month read it, since edit_ changes with the controls.
    clean_ = edit_;
    setButtons();
}

void TfmSyain::setButtons()
{
    const bool any = !list_.empty();
    bbtn1->setEnabled(true);
    // Deleting needs a stored employee. The dependants button is open for a new one as well, as
    // its handler saves first.
    bbtn2->setEnabled(any && !edit_.isNew);
    bbtnFuyou->setEnabled(!browsing_);
}

// ------------------------------------------------------------------ saving

void TfmSyain::onFocusChanged(QWidget* old, QWidget* now)
{
    // A null widget means that the application lost the focus, and a foreign one that a dialog or
    // another window took it. Neither counts as leaving the pages; otherwise a message box raised
    // during a check would start another save.
    if (!now || !ownsWidget(now) || loading_)
        return;
    const bool wasIn = old && pnlClient->isAncestorOf(old);
    const bool isIn = pnlClient->isAncestorOf(now);
    if (isIn && !wasIn) {
        panelEntered_ = true;
        // An empty company: entering the pages starts its first employee.
        if (SaveFlag && browsing_)
            startInsert(false);
        return;
    }
    // Moving from the pages to any other control of the form saves, except to the cancel button,
    // where the typed data is about to be dropped. The result is not needed here, because a
    // refusal puts the focus back itself.
    if (wasIn && !isIn && now != btnESC) {
        // Set by btnESCClick for the focus change it causes itself; used up here so that it covers
        // one move and no later one.
        if (skipNextFocusSave_) {
            skipNextFocusSave_ = false;
            return;
        }
        DbUpdate();
    }
}

namespace {

bool sameRow(const RowValues& a, const RowValues& b)
{
    // The column names are compared in order, so rows with the same values under a different order
    // of columns count as different. That would cause a needless save rather than a lost change.
    const QStringList names = a.names();
    if (names != b.names())
        return false;
    for (const QString& n : names)
        if (a.value(n) != b.value(n))
            return false;
    return true;
}

bool sameChg(const std::vector<TTankaChg>& a, const std::vector<TTankaChg>& b)
{
    // Passing the ends of both lists makes lists of different length unequal, in place of reading
    // past the shorter one.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const TTankaChg& x, const TTankaChg& y) {
        return x.item == y.item && x.rec == y.rec && x.col == y.col && x.asked == y.asked;
    });
}

// Nothing typed since the employee was shown or saved.
bool sameEdit(const TSyainEdit& a, const TSyainEdit& b)
{
    // a is the record on the page and b the clean copy. A new employee or a typed password counts
    // as a change in any case, so a blank insertion goes through the checks and cannot be left
    // behind unnoticed.
    return !a.isNew && !a.password && sameRow(a.row, b.row) && a.tukin == b.tukin && a.furi == b.furi &&
           a.tanka == b.tanka && sameChg(a.tankaChgKS, b.tankaChgKS) && sameChg(a.tankaChgKK, b.tankaChgKK);
}

}  // namespace

bool TfmSyain::DbUpdate()
{
    // Starts from true and is set to false on a refused or failed save; bbtn1Click reads it and
    // adds nobody while a refusal is open. In browsing or read-only state the answer is true, so
    // callers may go on.
    SaveFlag = true;
    if (browsing_ || readOnly_)
        return true;
    // From here on edit_ holds what is on the page. The comparison, the check and the save all
    // work on it and no longer look at most of the controls.
    procControlsToEdit();
    if (sameEdit(edit_, clean_))
        return true;
    const db::Database company = companyDb();
    TSyainCheckInput in;
    in.edit = &edit_;
    in.syainCD = kedtSyainCD->text();
    in.mailAddress = funcTrim(kdedtMailAddress->text());
    // A typed password goes to the check as it is. Otherwise the stored one is opened for it; if
    // that fails, the check gets an empty text and passwordKept says that the stored value remains
    // in force.
    if (edit_.password) {
        in.password = *edit_.password;
    } else {
        const std::optional<QString> stored = funcUnseal(edit_.row.s(QStringLiteral("Password1")));
        in.password = stored.value_or(QString());
        in.passwordKept = !stored;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TSyainCheckResult check = funcKeyCheck(company, in, Period, kCaption);
    // Overwrites the text in the check input once the check has used it. A newly typed password
    // stays in edit_, where the save still needs it.
    in.password.fill(QLatin1Char(' '));
    // Negative codes are refusals. The column is remembered for the general field refusal, the
    // page is turned, and focusCode goes to the control at fault. The cursor is restored on each
    // way out, as the override would otherwise stay.
    if (check.code < 0) {
        QApplication::restoreOverrideCursor();
        SaveFlag = false;
        refusedColumn_ = check.column;
        if (check.page >= 0)
            pgctlSyain->setCurrentIndex(check.page);
        focusCode(check.code);
        return false;
    }
    // Zero means that there is nothing to store and the caller may proceed; positive codes go on
    // to the save.
    if (check.code == 0) {
        QApplication::restoreOverrideCursor();
        return true;
    }
    const SyainSave r = funcUpdateRecord(company, edit_, Period, kCaption);
    QApplication::restoreOverrideCursor();
    if (r != SyainSave::Saved) {
        // Nothing was stored: the edit stays on the page to be saved again.
        SaveFlag = false;
        pgctlSyain->setFocus();
        return false;
    }
    // The edit still shows the typed password after the save. With its modified mark left on, the
    // next gathering would take the same text for a newly entered one.
    kdedtPassword->setModified(false);
    // The list shows the saved texts now and its order at the next move.
    if (currentRow_ >= 0 && currentRow_ < int(list_.size())) {
        // Updates the row in place and gives an inserted employee, listed with key 0 until now,
        // his stored key. Later searches by key and deletion depend on it.
        TSyainListRow& r = list_[size_t(currentRow_)];
        r.key = edit_.key();
        r.code = funcTrim(edit_.row.s(QStringLiteral("SyainCD")));
        r.name = edit_.row.s(QStringLiteral("SyainNM"));
        loading_ = true;
        dbgrdSelect->setCellText(currentRow_, 0, r.code);
        dbgrdSelect->setCellText(currentRow_, 1, r.name);
        loading_ = false;
    }
    // The list is not read again at once: the save often happens in the middle of a click on
    // another row, and a new order would shift the rows under it. The next moveTo does it and
    // finds the employee by key.
    reloadPending_ = true;
    clean_ = edit_;
    setButtons();
    showCount();
    return true;
}

void TfmSyain::focusCode(int code)
{
    // Translates the check's answer into a control. The codes are those returned by funcKeyCheck,
    // so a new refusal there needs a line here; an unknown one falls back to the tab control.
    QWidget* target = nullptr;
    switch (code) {
    case -1: target = kedtInportCode->isVisible() ? static_cast<QWidget*>(kedtInportCode) : kedtSyainCD; break;
    case -2: target = kedtSyainCD; break;
    case -3: target = kdedtPassword; break;
    case -4: target = dateOf(QStringLiteral("TaisyokuDay"))->edit; break;
    case -5: target = kedtWorkDaysMonth; break;
    case -6: target = kedtWorkTimeDay; break;
    case -7: target = kedtWorkTimeMonth; break;
    case -8:
    case -13: target = dateOf(QStringLiteral("KyusyokuEDay"))->edit; break;
    case -9: target = kedtSyoukyuMM; break;
    case -10: target = kcboxNenchoSyori->isEnabled() ? static_cast<QWidget*>(kcboxNenchoSyori) : pgctlSyain; break;
    case -11: target = kedtdtKabusokuOverKinPrn; break;
    case -12: target = kedtdtKabusokuOverKin; break;
    case -14: target = kcboxNenchoSyori; break;
    case -15: target = kedtdtClearMonth; break;
    case -16: target = fieldOf(refusedColumn_); break;
    default: target = pgctlSyain; break;
    }
    // A control on a page that is not in front cannot take the focus, so the page holding it is
    // raised first. For the tab control itself no page matches and the current one stays.
    for (int i = 0; i < pgctlSyain->count(); ++i)
        if (pgctlSyain->widget(i)->isAncestorOf(target))
            pgctlSyain->setCurrentIndex(i);
    target->setFocus();
}

// ------------------------------------------------------------------ display

namespace {

void showBound(QWidget* w, const QVariant& v)
{
    if (auto* c = qobject_cast<TKeyCheckBox*>(w))
        c->setChecked(v.toBool());
    else if (auto* l = qobject_cast<TKeyDBLookupComboBox*>(w))
        l->SetFieldValue(v.toInt());
    else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        // A numeric column shows 0 as an empty field, so 5 appears as "5" and 0 as nothing.
        // boundValue turns the text back through funcStrToInt because the stored value is a
        // number.
        if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
            e->setText(v.toInt() == 0 ? QString() : QString::number(v.toInt()));
        else
            e->setText(v.toString());
    }
}

QVariant boundValue(QWidget* w, const QVariant& was)
{
    if (auto* c = qobject_cast<TKeyCheckBox*>(w))
        return c->isChecked();
    // A box without a valid choice keeps the value it had. A key missing from the list is
    // therefore not wiped merely by showing and saving the employee.
    if (auto* l = qobject_cast<TKeyDBLookupComboBox*>(w))
        return l->KeyValue().isValid() ? l->KeyValue().toInt() : was.toInt();
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        // The former value decides the type of the new one. A numeric column stays numeric, which
        // sameRow needs for a fair comparison with the clean copy.
        if (was.typeId() == QMetaType::Int || was.typeId() == QMetaType::LongLong)
            return funcStrToInt(e->text());
        return e->text();
    }
    return was;
}

QString work(double v, bool month)
{
    // Both formats give two decimals, so 7.5 appears as "7.50". The widths 2 and 3 are minimums
    // and add nothing, since the shortest result already has four characters.
    return QString::asprintf(month ? "%3.2f" : "%2.2f", v);
}

}  // namespace

void TfmSyain::procRecordShow(bool)
{
    // The flag is put back to its former value and not simply lowered, because the method is also
    // called from code that has raised it already. While it is up, the change handlers of the
    // grids ignore the filling.
    const bool wasLoading = loading_;
    loading_ = true;
    const RowValues& r = edit_.row;
    const auto i = [&](const char* f) { return r.i(QString::fromLatin1(f)); };
    const auto d = [&](const char* f) { return r.value(QString::fromLatin1(f)).toDouble(); };
    for (const auto& [field, w] : bound_)
        showBound(w, r.value(field));
    kedtInportCode->setText(r.s(QStringLiteral("InportCode")));
    kedtSyainCD->setText(funcTrim(r.s(QStringLiteral("SyainCD"))));
    xKanaSyainKN->setText(r.s(QStringLiteral("SyainKN")));
    krgrpSex->SetItemIndex(i("Sex"));
    // A missing date clears the field; writing 0 as a date would show a day that was never
    // entered.
    for (DateField& df : dates_) {
        const TDateTime v = funcRowDate(r, df.field);
        if (v > 0)
            df.input.SetDate(v);
        else
            df.input.Clear();
    }
    kmedtYubin->setText(r.s(QStringLiteral("Yubin")));
    // The stored password is not put on the page. A placeholder says that one exists, and the
    // cleared modified mark tells procControlsToEdit to leave it alone.
    kdedtPassword->clear();
    kdedtPassword->setPlaceholderText(r.s(QStringLiteral("Password1")).isEmpty() ? QString()
                                                                                : QStringLiteral("（設定済み）"));
    kdedtPassword->setModified(false);
    kcboxSikyuKbn->setCurrentIndex(std::clamp(i("SikyuKbn"), 0, 3));
    // Remembers the payment form on view, so that choosing the same entry again does not reload
    // the unit prices.
    lastSikyuKbn_ = kcboxSikyuKbn->currentIndex();
    kedtdZenSyunyu->SetValue(Currency::fromDouble(d("ZenSyunyu")));
    kedtdZenSyaho->SetValue(Currency::fromDouble(d("ZenSyaho")));
    kedtdZenSyotoku->SetValue(Currency::fromDouble(d("ZenSyotoku")));
    kedtdZenkaiHasuu->SetValue(Currency::fromDouble(d("ZenkaiHasuu")));
    krgrpKeisanKbn->SetItemIndex(i("KeisanKbn"));
    kedtWorkDaysMonth->setText(work(d("WorkDaysMonth"), false));
    kedtWorkTimeDay->setText(work(d("WorkTimeDay"), false));
    kedtWorkTimeMonth->setText(work(d("WorkTimeMonth"), true));
    kedtSyoukyuMM->setText(QString::number(i("SyoukyuMM")));
    kcmbChosyuKbn->setCurrentIndex(i("ChosyuKbn") == 0 ? 0 : 1);
    for (int n = 0; n < 12; ++n)
        kedtdJTax[size_t(n)]->SetValue(
            Currency::fromDouble(r.value(QStringLiteral("JyuminTax%1").arg(jTaxMonth(n))).toDouble()));
    // The business kind: the item whose first character is the value.
    int koyo = -1;
    // Leaves -1 when the stored business kind is not among those the company uses, so the box
    // stays blank. A new employee takes the first kind on offer.
    for (int n = 0; n < kcboxKoyoCompKbn->count(); ++n)
        if (kcboxKoyoCompKbn->itemText(n).left(1) == QString::number(i("KoyoCompKbn")))
            koyo = n;
    if (koyo < 0 && edit_.isNew && kcboxKoyoCompKbn->count() > 0)
        koyo = 0;
    kcboxKoyoCompKbn->setCurrentIndex(koyo);
    // A method the company does not offer is not found and the box shows no entry.
    // procControlsToEdit then skips the column, so the stored method survives.
    kcboxNenchoSyori->setCurrentIndex(kcboxNenchoSyori->findText(funcNenchoEntry(i("NenchoSyori"))));
    kcboxKabusokuOverKbn->setCurrentIndex(std::clamp(i("KabusokuOverKbn"), 0, 3));
    kedtdtKabusokuOverKinPrn->SetValue(Currency::fromDouble(d("KabusokuOverKinPrn")));
    kedtdtKabusokuOverKin->SetValue(Currency::fromDouble(d("KabusokuOverKin")));
    kcboxKabusokuAllClear->setChecked(r.b(QStringLiteral("KabusokuAllClear")));
    const bool bonusRounds = KaisyaDef.SyoyoKaisuu > 0;
    // A record that names bonus as the paying kind is shown as salary when the company has no
    // bonus rounds, since there would be no round to name.
    const bool syoyo = bonusRounds && i("KabusokuSikyuKbn") != 0;
    (syoyo ? krbtnSyoyo : krbtnKyuyo)->setChecked(true);
    lblClearMonth->setText(syoyo ? QStringLiteral("賞与支払回") : QStringLiteral("給与支払月"));
    lblClearUnit->setText(syoyo ? QStringLiteral("回") : QStringLiteral("月"));
    kedtdtClearMonth->SetValue(Currency::fromYen(i("ClearMonth")));
    for (int n = 0; n < 2; ++n) {
        const QString k = QString::number(n + 1);
        kedtdJyutakuKariire[size_t(n)]->SetValue(Currency::fromDouble(r.value(QStringLiteral("JyutakuKariire") + k).toDouble()));
        kedtdJyutakuKariireZan[size_t(n)]->SetValue(
            Currency::fromDouble(r.value(QStringLiteral("JyutakuKariireZan") + k).toDouble()));
        kcboxJyutakuKariireKbn[size_t(n)]->setCurrentIndex(std::clamp(r.i(QStringLiteral("JyutakuKariireKbn") + k), 0, 4));
        kdcboxJyutakuTokutei[size_t(n)]->setChecked(r.b(QStringLiteral("JyutakuTokutei") + k));
    }
    kedtJyutakuKoujyoCnt->setText(QString::number(i("JyutakuKoujyoCnt")));
    edtHousyu->SetValue(Currency::fromDouble(d("Housyu")));
    stxtKenkoLevel->setText(QString::number(i("KenkoLevel_A")));
    stxtKenkoHosyu->setText(yen(d("KenkoHoken_A")));
    stxtkonenLevel->setText(QString::number(i("KonenLevel_A")));
    stxtkonenHosyu->setText(yen(d("KonenHoken_A")));
    kedtdKenkoHoken->SetValue(Currency::fromDouble(d("KenkoHoken")));
    kedtdKenkoHokenT->SetValue(Currency::fromDouble(d("KenkoHokenT")));
    kedtdKaigoHoken->SetValue(Currency::fromDouble(d("KaigoHoken")));
    kedtdKonenHoken->SetValue(Currency::fromDouble(d("KonenHoken")));
    kedtdKikinHoken->SetValue(Currency::fromDouble(d("KikinHoken")));
    // The previous revision month.
    const int jy = i("JyuzenY"), jm = i("JyuzenM");
    if (jy > 0 && jm > 0) {
        if (KaisyaDef.GengoKubun == 1) {
            edtJyuzenYM->setText(QString::asprintf("%.4d/%.2d", jy, jm));
        } else {
            // The last day of the month decides the era. For January 1989 that is the 31st, after
            // the change on the 8th, so the month is shown under Heisei as 01/01. Taking the first
            // day would give the era before it.
            const TDateTime last = encodeDate(jy, jm, funcLastDay(jy, jm));
            kdlcbJyuzen->SetKeyValue(funcGenRecDt(last, kCaption));
            edtJyuzenYM->setText(QString::asprintf("%.2d/%.2d", funcStrToInt(funcGenDtToS(last, kCaption).left(2)), jm));
        }
    } else {
        edtJyuzenYM->clear();
        kdlcbJyuzen->SetKeyValue(QVariant());
    }
    stxtKazei->setText(yen(d("KazeiKotsuHi")));
    stxtHikazei->setText(yen(d("HikazeiKotsuHi")));
    // The two algorithm boxes must be set before the transfer rows are written below, because
    // furiToGrid asks them whether the entry column shows the amount or the rate.
    kcboxKSantei->setCurrentIndex(i("KSanteiKbn") == 1 ? 1 : 0);
    kcboxSSantei->setCurrentIndex(i("SSanteiKbn") == 1 ? 1 : 0);

    tukinToGrid(edit_.tukin);
    furiToGrid(0, edit_.furi[0]);
    furiToGrid(1, edit_.furi[1]);
    // Each employee opens on the salary transfers, whichever kind was on view for the former one.
    // The call after it is needed because setting the index in code does not raise the user's
    // signal.
    kcboxSikyu->setCurrentIndex(0);
    kcboxSikyuChange();
    tankaToGrids(edit_.tanka);
    krgrpKomoku->SetItemIndex(0);
    krgrpKomokuClick();

    // The rules that follow the record, without changing it.
    procNenreiSet(funcRowDate(r, QStringLiteral("BirthDay")));
    procKinzokuSet();
    kdlcbSyugyoClick(false);
    kdcboxTyutoFlgClick();
    kdlcbJyugyoinClick(false);
    kdcboxNonSyoyoFlgClick();
    kcmbChosyuKbnChange();
    procNenZeiSet();
    procInsuranceRules(false);
    kcboxKabusokuAllClearClick();
    kcboxNenchoSyoriChange();
    if (const auto* k = [&]() -> const TKotsuRow* {
            for (const TKotsuRow& row : kotsu_)
                if (row.id == i("KotsuKikan"))
                    return &row;
            return nullptr;
        }())
        stxtGendo->setText(yen(double(k->hikazei)));
    else
        stxtGendo->setText(QStringLiteral("0"));
    // The year-end method can't change once the year's last payments are final.
    const int method = i("NenchoSyori");
    // Locks the 賞与なし box. Method 0 locks it once k12Finalised is set, methods 1 to 4 once the last
    // bonus is final; any method is locked when both are set, or k12Finalised alone in a company
    // without bonus rounds. With method 5, two rounds and only k12Finalised, the box stays open.
    const bool lockNon = (method == 0 && Period.k12Finalised) ||
                         (method >= 1 && method <= 4 && Period.lastBonusFinalised) ||
                         (bonusRounds && Period.k12Finalised && Period.lastBonusFinalised) ||
                         (!bonusRounds && Period.k12Finalised);
    kdcboxNonSyoyoFlg->setEnabled(!lockNon);
    procPremiumMarks();
    stxtIppanHoken->setText(yen(d("KenkoHoken") + d("KenkoHokenT")));
    for (QWidget* page : pgctlSyain->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        page->setEnabled(!readOnly_);
    loading_ = wasLoading;
}

void TfmSyain::procControlsToEdit()
{
    // The counterpart of procRecordShow: a column handled by its own statement in one needs its
    // statement in the other, or an edit is lost or a blank is stored. It writes to edit_ alone;
    // storing is left to DbUpdate.
    RowValues& r = edit_.row;
    for (const auto& [field, w] : bound_)
        r.set(field, boundValue(w, r.value(field)));
    r.set(QStringLiteral("InportCode"), funcTrim(kedtInportCode->text()));
    // The code is padded to its stored form here, while the page shows it trimmed. The comparison
    // with the clean copy therefore sees the same form on both sides.
    r.set(QStringLiteral("SyainCD"), funcSyainCodePad(kedtSyainCD->text()));
    r.set(QStringLiteral("SyainKN"), xKanaSyainKN->text());
    // A radio group with nothing chosen answers -1, which is stored as 0. The other max calls in
    // this method serve the same purpose.
    r.set(QStringLiteral("Sex"), std::max(0, krgrpSex->ItemIndex()));
    for (DateField& df : dates_)
        procRowDateSet(r, df.field, df.input.Date());
    r.set(QStringLiteral("Yubin"), funcTrim(kmedtYubin->text()) == QLatin1String("-") ? QString() : kmedtYubin->text());
    r.set(QStringLiteral("SikyuKbn"), kcboxSikyuKbn->currentIndex());
    r.set(QStringLiteral("ZenSyunyu"), kedtdZenSyunyu->GetValue().toDouble());
    r.set(QStringLiteral("ZenSyaho"), kedtdZenSyaho->GetValue().toDouble());
    r.set(QStringLiteral("ZenSyotoku"), kedtdZenSyotoku->GetValue().toDouble());
    r.set(QStringLiteral("ZenkaiHasuu"), kedtdZenkaiHasuu->GetValue().toDouble());
    r.set(QStringLiteral("KeisanKbn"), std::max(0, krgrpKeisanKbn->ItemIndex()));
    // Work days and hours are cut to two decimals, the precision the page shows, so reading back
    // an untouched field does not produce longer fractions.
    r.set(QStringLiteral("WorkDaysMonth"), funcCut2(funcStrToFloat(kedtWorkDaysMonth->text())));
    r.set(QStringLiteral("WorkTimeDay"), funcCut2(funcStrToFloat(kedtWorkTimeDay->text())));
    r.set(QStringLiteral("WorkTimeMonth"), funcCut2(funcStrToFloat(kedtWorkTimeMonth->text())));
    r.set(QStringLiteral("SyoukyuMM"), funcStrToInt(kedtSyoukyuMM->text()));
    r.set(QStringLiteral("ChosyuKbn"), kcmbChosyuKbn->currentIndex() == 1 ? 1 : 0);
    for (int n = 0; n < 12; ++n)
        r.set(QStringLiteral("JyuminTax%1").arg(jTaxMonth(n)), kedtdJTax[size_t(n)]->GetValue().toDouble());
    // The stored digit is the first character of the entry, as its position depends on the
    // company's settings. No selection is stored as -1, which procRecordShow shows as a blank box
    // again.
    const QString koyo = kcboxKoyoCompKbn->currentIndex() >= 0 ? kcboxKoyoCompKbn->currentText().left(1) : QString();
    r.set(QStringLiteral("KoyoCompKbn"), koyo.isEmpty() ? -1 : funcStrToInt(koyo));
    // Written only with an entry selected; a stored method that the list does not offer is kept.
    if (kcboxNenchoSyori->currentIndex() >= 0)
        r.set(QStringLiteral("NenchoSyori"), funcNenchoSyoriOf(kcboxNenchoSyori->currentText(), KaisyaDef));
    r.set(QStringLiteral("KabusokuOverKbn"), std::max(0, kcboxKabusokuOverKbn->currentIndex()));
    r.set(QStringLiteral("KabusokuOverKinPrn"), kedtdtKabusokuOverKinPrn->GetValue().toDouble());
    r.set(QStringLiteral("KabusokuOverKin"), kedtdtKabusokuOverKin->GetValue().toDouble());
    r.set(QStringLiteral("KabusokuAllClear"), kcboxKabusokuAllClear->isChecked());
    r.set(QStringLiteral("KabusokuSikyuKbn"), krbtnKyuyo->isChecked() ? 0 : 1);
    r.set(QStringLiteral("ClearMonth"), int(kedtdtClearMonth->GetValue().toDouble()));
    for (int n = 0; n < 2; ++n) {
        const QString k = QString::number(n + 1);
        r.set(QStringLiteral("JyutakuKariire") + k, kedtdJyutakuKariire[size_t(n)]->GetValue().toDouble());
        r.set(QStringLiteral("JyutakuKariireZan") + k, kedtdJyutakuKariireZan[size_t(n)]->GetValue().toDouble());
        r.set(QStringLiteral("JyutakuKariireKbn") + k, std::max(0, kcboxJyutakuKariireKbn[size_t(n)]->currentIndex()));
        r.set(QStringLiteral("JyutakuTokutei") + k, kdcboxJyutakuTokutei[size_t(n)]->isChecked());
    }
    r.set(QStringLiteral("JyutakuKoujyoCnt"), funcStrToInt(kedtJyutakuKoujyoCnt->text()));
    r.set(QStringLiteral("Housyu"), edtHousyu->GetValue().toDouble());
    // Grades, standard pay and the commuting totals have no edit of their own: the labels are
    // their store between showing and saving. Their text must stay readable for funcStrToInt and
    // yenOf, so no unit or remark may be added to them.
    r.set(QStringLiteral("KenkoLevel_A"), funcStrToInt(stxtKenkoLevel->text()));
    r.set(QStringLiteral("KenkoHoken_A"), double(yenOf(stxtKenkoHosyu->text())));
    r.set(QStringLiteral("KonenLevel_A"), funcStrToInt(stxtkonenLevel->text()));
    r.set(QStringLiteral("KonenHoken_A"), double(yenOf(stxtkonenHosyu->text())));
    r.set(QStringLiteral("KenkoHoken"), kedtdKenkoHoken->GetValue().toDouble());
    r.set(QStringLiteral("KenkoHokenT"), kedtdKenkoHokenT->GetValue().toDouble());
    r.set(QStringLiteral("KaigoHoken"), kedtdKaigoHoken->GetValue().toDouble());
    r.set(QStringLiteral("KonenHoken"), kedtdKonenHoken->GetValue().toDouble());
    r.set(QStringLiteral("KikinHoken"), kedtdKikinHoken->GetValue().toDouble());
    // The previous revision month.
    const QString ym = edtJyuzenYM->text();
    // Slash and blanks come from the mask, and only what is left tells whether a month was
    // entered. An empty field stores 0 for year and month, which procRecordShow shows as empty.
    QString bare = ym;
    bare.remove(QLatin1Char('/')).remove(QLatin1Char(' '));
    if (bare.isEmpty()) {
        r.set(QStringLiteral("JyuzenY"), 0);
        r.set(QStringLiteral("JyuzenM"), 0);
    } else if (KaisyaDef.GengoKubun == 1) {
        r.set(QStringLiteral("JyuzenY"), funcStrToInt(ym.left(4)));
        r.set(QStringLiteral("JyuzenM"), funcStrToInt(ym.right(2)));
    } else {
        // The two-digit era year is turned into a western one with the chosen era, so both display
        // modes store the same figures: year 07 of Reiwa becomes 2025.
        r.set(QStringLiteral("JyuzenY"), funcGenStoInt(ym.left(2), kdlcbJyuzen->KeyValue().toInt(), kCaption));
        r.set(QStringLiteral("JyuzenM"), funcStrToInt(ym.right(2)));
    }
    r.set(QStringLiteral("KazeiKotsuHi"), double(yenOf(stxtKazei->text())));
    r.set(QStringLiteral("HikazeiKotsuHi"), double(yenOf(stxtHikazei->text())));
    r.set(QStringLiteral("KSanteiKbn"), kcboxKSantei->currentIndex());
    r.set(QStringLiteral("SSanteiKbn"), kcboxSSantei->currentIndex());
    // Only a password typed by the user sets the field. Left unset, it means that the stored one
    // is not touched, and sameEdit does not see a change.
    if (kdedtPassword->isModified())
        edit_.password = kdedtPassword->text();
    edit_.tukin = tukinFromGrid();
    edit_.furi[0] = furiFromGrid(0);
    edit_.furi[1] = furiFromGrid(1);
    edit_.tanka = tankaFromGrids();
}

// ------------------------------------------------------------------ grids

void TfmSyain::tukinToGrid(const std::vector<TTukinRow>& rows)
{
    // Writes the rows and raises loading_, so that the grid's handler does not compute totals for
    // half-filled rows. A caller that changes amounts renews the totals itself.
    const bool wasLoading = loading_;
    loading_ = true;
    pgridTukin->setItems(int(rows.size()));
    for (size_t n = 0; n < rows.size(); ++n) {
        const int row = int(n);
        pgridTukin->setCellText(row, tcName, rows[n].kikanNM);
        pgridTukin->setCellIndex(row, tcHouhou, rows[n].sikyuHouhou);
        pgridTukin->setCellIndex(row, tcKankaku, rows[n].sikyuKankaku);
        pgridTukin->setCellIndex(row, tcStart, rows[n].startMonth);
        pgridTukin->setCellText(row, tcAmount, QString::number(rows[n].tukinHi));
        // Whether the start month may be entered depends on the interval of the same row; the
        // change handler applies the same rule when the user picks another interval.
        pgridTukin->setCellEnabled(row, tcStart, funcTukinStartMonthEnabled(rows[n].sikyuKankaku));
    }
    // No further row is offered once kTukinRows is reached. Deletion is switched off as well,
    // because refilling leaves no row chosen for it.
    bbtn5->setEnabled(rows.size() < size_t(kTukinRows));
    bbtn6->setEnabled(false);
    loading_ = wasLoading;
}

std::vector<TTukinRow> TfmSyain::tukinFromGrid() const
{
    std::vector<TTukinRow> rows;
    // A list cell without a choice answers -1 and is taken as the first entry, so the stored codes
    // are not negative.
    for (int row = 0; row < pgridTukin->Items(); ++row)
        rows.push_back({pgridTukin->CellText(row, tcName), std::max(0, pgridTukin->CellIndex(row, tcHouhou)),
                        std::max(0, pgridTukin->CellIndex(row, tcKankaku)), std::max(0, pgridTukin->CellIndex(row, tcStart)),
                        yenOf(pgridTukin->CellText(row, tcAmount))});
    return rows;
}

int TfmSyain::santeiKind(int kind) const
{
    // 0 is a fixed amount and 1 a rate. Writing and reading the transfer grid both ask here what
    // the entry column means, so the box must not change between the two without kcboxSanteiChange
    // renewing the column.
    return (kind == 0 ? kcboxKSantei : kcboxSSantei)->currentIndex();
}

void TfmSyain::furiToGrid(int kind, const std::vector<TSFuriRow>& rows)
{
    const bool wasLoading = loading_;
    loading_ = true;
    Grid* g = furiGrid(kind);
    g->setItems(int(rows.size()));
    // Key 0 and a key missing from the list both give -1, a blank cell. Reading such a cell back
    // gives 0, since the grid holds the position and not the key.
    const auto indexOf = [](const std::vector<int>& keys, int key) {
        const auto it = std::find(keys.begin(), keys.end(), key);
        return key == 0 || it == keys.end() ? -1 : int(it - keys.begin());
    };
    for (size_t n = 0; n < rows.size(); ++n) {
        const int row = int(n);
        const TSFuriRow& r = rows[n];
        g->setCellIndex(row, fcHouhou, r.sikyuHouhou);
        g->setCellIndex(row, fcSantei, r.santeihouhou);
        g->setCellText(row, fcSanteiText, funcSanteiText(r.santeihouhou));
        // Amount and rate are both kept in hidden columns and only the one in force appears for
        // entry. In rate mode a row with 50000 and 30 shows "30" and keeps "50000" beside it, so
        // switching the algorithm back finds the amount again.
        g->setCellText(row, fcKin, QString::number(r.furiKin));
        g->setCellText(row, fcRitu, QString::number(r.furiRitu));
        g->setCellText(row, fcEntry, QString::number(santeiKind(kind) == 1 ? r.furiRitu : r.furiKin));
        const int saki = indexOf(furiSakiKeys_, r.furiSakiCD);
        g->setCellIndex(row, fcSakiKey, saki);
        g->setCellIndex(row, fcSaki, saki);
        const int moto = indexOf(furiMotoKeys_, r.furiMotoCD);
        g->setCellIndex(row, fcMotoKey, moto);
        g->setCellIndex(row, fcMoto, moto);
        // A cash row has no account, so its type is shown blank; furiFromGrid reads the blank back
        // as 0.
        g->setCellIndex(row, fcSyumoku, r.sikyuHouhou == 0 ? r.kouzaSyumoku : -1);
        g->setCellText(row, fcKouzaNO, r.kouzaNO);
        g->setCellText(row, fcKouzaNM, r.kouzaNM);
        g->setCellText(row, fcKouzaKN, r.kouzaKN);
    }
    // Runs last because it reads the finished rows back from the grid to decide the locks, and
    // still under loading_.
    furiCellRules(kind);
    loading_ = wasLoading;
}

std::vector<TSFuriRow> TfmSyain::furiFromGrid(int kind) const
{
    Grid* g = furiGrid(kind);
    std::vector<TSFuriRow> rows;
    const auto keyAt = [](const std::vector<int>& keys, int index) {
        return index >= 0 && index < int(keys.size()) ? keys[size_t(index)] : 0;
    };
    for (int row = 0; row < g->Items(); ++row) {
        TSFuriRow r;
        r.sikyuHouhou = std::max(0, g->CellIndex(row, fcHouhou));
        r.santeihouhou = std::max(0, g->CellIndex(row, fcSantei));
        const qint64 entry = yenOf(g->CellText(row, fcEntry));
        // The entry cell belongs to the figure in force and the other one comes from its hidden
        // column. In rate mode an entry of "30" gives furiRitu 30 while furiKin keeps the 50000
        // from fcKin.
        r.furiKin = santeiKind(kind) == 1 ? yenOf(g->CellText(row, fcKin)) : entry;
        r.furiRitu = santeiKind(kind) == 1 ? int(entry) : int(yenOf(g->CellText(row, fcRitu)));
        r.furiSakiCD = keyAt(furiSakiKeys_, g->CellIndex(row, fcSakiKey));
        r.furiMotoCD = keyAt(furiMotoKeys_, g->CellIndex(row, fcMotoKey));
        r.kouzaSyumoku = std::max(0, g->CellIndex(row, fcSyumoku));
        r.kouzaNO = g->CellText(row, fcKouzaNO);
        r.kouzaNM = g->CellText(row, fcKouzaNM);
        r.kouzaKN = g->CellText(row, fcKouzaKN);
        rows.push_back(r);
    }
    return rows;
}

// Locks of a transfer grid: the amount of "全て" and "残", the destination
// of a cash row, the payment methods but where they can change.
void TfmSyain::furiCellRules(int kind)
{
    Grid* g = furiGrid(kind);
    const std::vector<TSFuriRow> rows = furiFromGrid(kind);
    // Whether payment methods may change is a question to the whole list, so it is asked once and
    // applied to each row; the amount and the account cells are decided row by row.
    const bool methods = funcFuriMethodEnabled(rows);
    for (int row = 0; row < g->Items(); ++row) {
        const TSFuriRow& r = rows[size_t(row)];
        g->setCellEnabled(row, fcHouhou, methods);
        g->setCellEnabled(row, fcEntry, !funcFuriAmountLocked(r));
        const bool transfer = r.sikyuHouhou == 0;
        for (int c : {fcSaki, fcSyumoku, fcKouzaNO, fcKouzaNM, fcKouzaKN, fcMoto})
            g->setCellEnabled(row, c, transfer);
    }
    // Both kinds share one add button. It follows the grid on view only, otherwise refilling the
    // hidden bonus grid would switch it by the wrong row count.
    if (kcboxSikyu->currentIndex() == kind)
        bbtn3->setEnabled(g->Items() < kFuriRows);
}

TFuriDefaults TfmSyain::furiDefaults() const
{
    // A new transfer starts with the first bank, the first source account and the employee as
    // account holder. Name and kana come from the edits, so a name just typed is used before it is
    // saved. Without a bank or source the key is 0.
    return {furiSakiKeys_.empty() ? 0 : furiSakiKeys_.front(), furiMotoKeys_.empty() ? 0 : furiMotoKeys_.front(),
            kdedtSyainNM->text(), xKanaSyainKN->text()};
}

void TfmSyain::tankaToGrids(const TTankaLists& lists)
{
    // The cells are the only place the rows live in while the page is open, so the hidden ones are
    // filled too: tankaFromGrids builds its lists from nothing else. Negative prices are drawn in
    // red.
    const bool wasLoading = loading_;
    loading_ = true;
    for (int l = 0; l < kTankaLists; ++l) {
        Grid* g = pgridTanka[size_t(l)];
        const auto& rows = lists[size_t(l)];
        g->setItems(int(rows.size()));
        for (size_t n = 0; n < rows.size(); ++n) {
            const int row = int(n);
            g->setCellText(row, kcKey, QString::number(rows[n].komoku));
            g->setCellText(row, kcName, rows[n].itemMei);
            g->setCellText(row, kcTanka, QString::number(rows[n].tanka));
            g->setCellFontColor(row, kcTanka, rows[n].tanka < 0 ? QColor(Qt::red) : QColor());
            g->setCellChecked(row, kcInput, rows[n].inputKbn);
            g->setCellText(row, kcRefText, rows[n].refText);
            g->setCellText(row, kcRefButton, QStringLiteral("単価参照"));
            g->setCellText(row, kcRec, QString::number(rows[n].koteiTRec));
            g->setCellText(row, kcCol, QString::number(rows[n].koteiTCol));
        }
    }
    loading_ = wasLoading;
}

TTankaLists TfmSyain::tankaFromGrids() const
{
    TTankaLists lists;
    for (int l = 0; l < kTankaLists; ++l) {
        Grid* g = pgridTanka[size_t(l)];
        for (int row = 0; row < g->Items(); ++row) {
            TSKoteiRow r;
            // The item key and the price reference come from hidden text cells. A reference counts
            // for the click and exit handlers only when both its record and its column are other
            // than 0.
            r.komoku = funcStrToInt(g->CellText(row, kcKey));
            r.itemMei = g->CellText(row, kcName);
            r.tanka = yenOf(g->CellText(row, kcTanka));
            r.inputKbn = g->CellChecked(row, kcInput);
            r.refText = g->CellText(row, kcRefText);
            r.koteiTRec = funcStrToInt(g->CellText(row, kcRec));
            r.koteiTCol = funcStrToInt(g->CellText(row, kcCol));
            lists[size_t(l)].push_back(r);
        }
    }
    return lists;
}

Grid* TfmSyain::visibleTankaGrid() const
{
    // The clamp covers a radio group without a choice, whose -1 becomes the first list.
    return pgridTanka[size_t(std::clamp(krgrpKomoku->ItemIndex(), 0, kTankaLists - 1))];
}

// ------------------------------------------------------------------ field rules

bool TfmSyain::dateExit(int index)
{
    // A date the check refuses is replaced by the one in edit_.row, or cleared if there is none,
    // and the focus returns once the running focus move is over. An accepted one starts the steps
    // that depend on this field.
    DateField& df = dates_[size_t(index)];
    QString text = df.edit->text();
    if (!funcDateCheck(text, df.era->KeyValue().toInt(), kCaption)) {
        const TDateTime stored = funcRowDate(edit_.row, df.field);
        if (stored > 0)
            df.input.SetDate(stored);
        else
            df.input.Clear();
        QTimer::singleShot(0, df.edit, [e = df.edit] { e->setFocus(); });
        return false;
    }
    // The check receives the text by reference and may change it; the field then takes over the
    // changed form before its date is read.
    if (text != df.edit->text())
        df.edit->setText(text);
    if (df.field == QLatin1String("BirthDay")) {
        procNenreiSet(df.input.Date());
    } else if (df.field == QLatin1String("NyusyaDay")) {
        procKinzokuSet();
        // Acquisition dates the record does not hold yet take the hire date.
        const TDateTime hired = df.input.Date();
        // The test looks at edit_.row, which does not follow the date fields until the controls
        // are gathered. A hire date corrected before the save is therefore carried into the empty
        // acquisition dates once more.
        if (hired > 0)
            for (const char* f : {"KoyoGetDay", "KenkoGetDay", "KonenGetDay", "KikinGetDay"})
                if (funcRowDate(edit_.row, QString::fromLatin1(f)) <= 0)
                    dateOf(QString::fromLatin1(f))->input.SetDate(hired);
    } else if (df.field == QLatin1String("TaisyokuDay") || df.field == QLatin1String("KyusyokuEDay")) {
        procTaisyokuShow(true);
    }
    return true;
}

void TfmSyain::procNenreiSet(TDateTime birth)
{
    // With no birth date the age is blanked; with one whose age text comes out empty the former
    // label stays.
    if (birth > 0) {
        const QString text = funcNenreiText(birth, KijunDate);
        if (!text.isEmpty())
            stxtNenrei->setText(text);
    } else {
        stxtNenrei->clear();
    }
    // The elderly exemption is for those 64 or more on 1 April.
    const bool allowed = funcMenjyoAllowed(birth, KaisyaDef);
    // The age decision is kept on the box itself, because kdlcbJyugyoinClick enables the box again
    // when the employee kind changes and has no birth date at hand.
    kdcboxMenjyoFlg->setProperty("lockedByAge", !allowed);
    kdcboxMenjyoFlg->setEnabled(allowed && kdcboxKoyoFlg->isEnabled() &&
                                kdlcbJyugyoin->KeyValue().toInt() != 0);
}

void TfmSyain::procKinzokuSet()
{
    const TDateTime hired = dateOf(QStringLiteral("NyusyaDay"))->input.Date();
    if (hired <= 0) {
        stxtKinzoku->clear();
        return;
    }
    int years = 0, months = 0;
    // Service is counted to the pay date funcKinzokuNextPay gives, which takes into account
    // whether the current one is finalised, and not to today.
    procKinzokuKikan(funcKinzokuNextPay(KaisyaDef, Period.currentFinalised), years, months, hired);
    stxtKinzoku->setText(funcKinzokuText(years, months));
}

void TfmSyain::procTaisyokuShow(bool toField)
{
    // Draws the status in the top bar. Retired shows the label and the date, on leave shows the
    // label alone, and any other status hides both and clears the date field, so that the next
    // gathering stores none.
    const int status = kdlcbSyugyo->KeyValue().toInt();
    DateField* taisyoku = dateOf(QStringLiteral("TaisyokuDay"));
    stxtTaisyokuDay->hide();
    if (funcIsTaisyoku(status)) {
        stxtKeijyo->setText(QStringLiteral("退職者"));
        const TDateTime d = taisyoku->input.Date();
        if (d > 0) {
            // Writes the date to the record at once when the user caused the call. While a record
            // is only being drawn the argument is false and edit_ stays as it was read.
            if (toField)
                procRowDateSet(edit_.row, QStringLiteral("TaisyokuDay"), d);
            int y, m, day;
            decodeDate(d, y, m, day);
            stxtTaisyokuDay->setText(KaisyaDef.GengoKubun == 1
                                         ? QString::asprintf("退職日: %4d年 %2d月 %2d日", y, m, day)
                                         : QStringLiteral("退職日: ") + funcGenDtToGengo(kCaption, 1, d) +
                                               QString::asprintf("年 %2d月 %2d日", m, day));
        } else {
            stxtTaisyokuDay->setText(QStringLiteral("退職日: 設定なし"));
        }
        stxtKeijyo->show();
        stxtTaisyokuDay->show();
    } else if (funcIsKyusyoku(status)) {
        stxtKeijyo->setText(QStringLiteral("休職者"));
        stxtKeijyo->show();
    } else {
        stxtKeijyo->hide();
        taisyoku->input.Clear();
    }
}

void TfmSyain::kdlcbSyugyoClick(bool user)
{
    // The stored status comes from clean_, because edit_.row takes the new one further down. A
    // second change before saving is thus still checked against what the database holds.
    const int stored = clean_.row.i(QStringLiteral("SyugyoKbn"));
    int status = kdlcbSyugyo->KeyValue().toInt();
    if (user) {
        bool refused = false;
        try {
            // Asks whether the change of status is allowed; an error in the check counts as a
            // refusal. The box then goes back to the stored status and none of the dependent
            // fields are touched.
            refused = funcIkujiKaiteiCheck(companyDb(), 0, edit_.key(), stored, status,
                                           funcRowDate(clean_.row, QStringLiteral("KyusyokuEDay")), 0);
        } catch (const db::DbError& e) {
            procDBEngineError(e, kCaption, QStringLiteral("funcIkujiKaiteiCheck"));
            refused = true;
        }
        if (refused) {
            kdlcbSyugyo->SetKeyValue(stored);
            return;
        }
        edit_.row.set(QStringLiteral("SyugyoKbn"), status);
    }
    const bool leave = funcIsKyusyoku(status);
    lblTaisyoku->setText(leave ? QStringLiteral("休職年月日") : QStringLiteral("退職年月日"));
    DateField* start = dateOf(QStringLiteral("TaisyokuDay"));
    DateField* end = dateOf(QStringLiteral("KyusyokuEDay"));
    if (user) {
        // A status other than 0 gets today as its date unless one is entered. Leave also gets an
        // end twelve months ahead: from 29 February 2024 that is 28 February 2025, as addMonths
        // falls back to the last valid day. Status 0 clears both dates.
        if (status != 0) {
            if (start->input.Date() <= 0)
                start->input.SetDate(std::floor(today()));
            if (leave) {
                if (end->input.Date() <= 0) {
                    const QDate t = toQDate(today()).addMonths(12);
                    end->input.SetDate(fromQDate(t));
                }
            } else {
                end->input.Clear();
            }
        } else {
            start->input.Clear();
            end->input.Clear();
        }
    }
    const bool era = KaisyaDef.GengoKubun != 1;
    lblTaisyoku->setVisible(status != 0);
    start->edit->setVisible(status != 0);
    start->era->setVisible(status != 0 && era);
    lblKara->setVisible(leave);
    end->edit->setVisible(leave);
    end->era->setVisible(leave && era);
    const QStringList entries = funcNenchoEntries(KaisyaDef);
    // Status 1 takes the last of the company's year-end entries and no carry-over, and locks both
    // boxes. This applies when a record is drawn too, so the page shows the forced values whatever
    // was stored. For other statuses the carry-over rule is applied again.
    if (status == 1) {
        kcboxNenchoSyori->setCurrentIndex(int(entries.size()) - 1);
        kcboxNenchoSyori->setEnabled(false);
        kcboxKabusokuOverKbn->setCurrentIndex(0);
        kcboxKabusokuOverKbn->setEnabled(false);
    } else {
        kcboxNenchoSyori->setEnabled(true);
        kcboxNenchoSyoriChange();
    }
    procTaisyokuShow(user);
}

void TfmSyain::kdcboxTyutoFlgClick()
{
    // Hiding the group does not empty it. The previous employer's figures remain in the fields and
    // are gathered with the rest.
    gboxZensyoku->setVisible(kdcboxTyutoFlg->isChecked());
}

void TfmSyain::kcboxSikyuKbnChange()
{
    // Reading the list again replaces unit prices typed since the last save, so it happens only
    // when the payment form has really changed.
    if (loading_ || kcboxSikyuKbn->currentIndex() == lastSikyuKbn_)
        return;
    lastSikyuKbn_ = kcboxSikyuKbn->currentIndex();
    try {
        const TTankaLists lists = funcKojinTankaRead(companyDb(), edit_.key(), lastSikyuKbn_);
        tankaToGrids(lists);
        // The salary lists have change records matched to them by row number. They must be built
        // anew whenever the rows are, or pgridTankaCellClick would update the entry of another
        // item.
        edit_.tankaChgKS = funcTankaChgInit(lists[0]);
        edit_.tankaChgKK = funcTankaChgInit(lists[1]);
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("procKojinTankaSetPGrid"));
    }
}

void TfmSyain::kdlcbJyugyoinClick(bool user)
{
    const int kind = kdlcbJyugyoin->KeyValue().toInt();
    // The part-time mark is open from kind 2 on. Kind 0 closes employment and accident insurance,
    // and when the user chose it their marks are removed as well; a record being drawn keeps its
    // marks. Insurances the company has not joined are left out altogether.
    kdcboxPartFlg->setEnabled(kind >= 2);
    if (KaisyaDef.KoyouJoin) {
        if (user)
            kdcboxKoyoFlg->setChecked(kind != 0);
        kdcboxKoyoFlg->setEnabled(kind != 0);
        pnlKoyo->setEnabled(kind != 0);
        kdcboxMenjyoFlg->setEnabled(kind != 0 && !kdcboxMenjyoFlg->property("lockedByAge").toBool());
    }
    if (KaisyaDef.RousaiJoin) {
        if (user)
            kdcboxRosaiFlg->setChecked(kind != 0);
        kdcboxRosaiFlg->setEnabled(kind != 0);
    }
    procInsuranceRules(false);
}

void TfmSyain::kdcboxNonSyoyoFlgClick()
{
    const bool none = kdcboxNonSyoyoFlg->isChecked();
    kdlcbSyoyoMeisai->setEnabled(!none);
    if (none) {
        // Without bonuses the carried tax cannot be paid with one, so a choice of bonus falls back
        // to salary, month 1, with the labels to match. The bonus button is then closed and opens
        // again only if the lump payment is ticked and the company has bonus rounds.
        if (krbtnSyoyo->isChecked()) {
            krbtnKyuyo->setChecked(true);
            lblClearMonth->setText(QStringLiteral("給与支払月"));
            lblClearUnit->setText(QStringLiteral("月"));
            kedtdtClearMonth->SetValue(Currency::fromYen(1));
        }
        krbtnSyoyo->setEnabled(false);
    } else {
        krbtnSyoyo->setEnabled(kcboxKabusokuAllClear->isChecked() && KaisyaDef.SyoyoKaisuu > 0);
    }
}

void TfmSyain::kcmbChosyuKbnChange()
{
    // The amounts belong to special collection, entry 0, and disappear for the other. They keep
    // their values while hidden.
    gboxTax->setVisible(kcmbChosyuKbn->currentIndex() == 0);
    const bool monthly = kdcboxJTaxFlg->isChecked();
    for (int n = 0; n < 12; ++n)
        lblJTax[size_t(n)]->setText(QStringLiteral("　%1月").arg(funcZenkaku(QString::number(jTaxMonth(n)))));
    // Without monthly amounts the June field holds the first payment and the July field each later
    // one, so these two labels are overwritten after the loop has given them their months.
    if (!monthly) {
        lblJTax[0]->setText(QStringLiteral("初回"));
        lblJTax[1]->setText(QStringLiteral("２回目以降"));
    }
    pnlJTaxMonths->setVisible(monthly);
}

void TfmSyain::procNenZeiSet()
{
    // In monthly mode the twelve fields are added. Otherwise the year is one first payment and
    // eleven equal ones: 8,000 and 7,500 give 8,000 + 11 * 7,500 = 90,500.
    qint64 total = 0;
    if (kdcboxJTaxFlg->isChecked()) {
        for (TKeyEditDt* e : kedtdJTax)
            total += std::llround(e->GetValue().toDouble());
    } else {
        total = std::llround(kedtdJTax[0]->GetValue().toDouble()) + 11 * std::llround(kedtdJTax[1]->GetValue().toDouble());
    }
    stxtNenZei->setText(yen(double(total)));
}

void TfmSyain::procInsuranceRules(bool user)
{
    // Each panel follows its own box, and nothing in a hidden one is cleared. The nursing-care
    // group lies inside the health panel, so it vanishes with health insurance whatever its own
    // box says.
    pnlKoyo->setVisible(kdcboxKoyoFlg->isChecked());
    pnlKenko->setVisible(kdcboxKenkoFlg->isChecked());
    pnlKaigo->setVisible(kdcboxKaigoFlg->isChecked());
    pnlKonen->setVisible(kdcboxKonenFlg->isChecked());
    pnlKikin->setVisible(kdcboxKikinFlg->isChecked());
    const bool multi = kdcboxMultiWorkFlg->isChecked();
    // Subordinate salary makes sense only with several workplaces. The mark is taken away when the
    // user clears that box, but not while a stored record is being drawn.
    kdcboxFollowKyuyoFlg->setEnabled(multi);
    if (user && !multi)
        kdcboxFollowKyuyoFlg->setChecked(false);
}

void TfmSyain::kcboxNenchoSyoriChange()
{
    // Only method 5 may carry an excess or shortage over; for the others the choice is set to 0
    // and locked. It also stays locked while the method box itself is locked by the employee's
    // status.
    const bool standalone = funcNenchoSyoriOf(kcboxNenchoSyori->currentText(), KaisyaDef) == 5;
    if (!standalone)
        kcboxKabusokuOverKbn->setCurrentIndex(0);
    kcboxKabusokuOverKbn->setEnabled(standalone && kcboxNenchoSyori->isEnabled());
}

void TfmSyain::kcboxKabusokuAllClearClick()
{
    const bool on = kcboxKabusokuAllClear->isChecked();
    krbtnKyuyo->setEnabled(on);
    kedtdtClearMonth->setEnabled(on);
    // Bonus needs three things at once: the lump payment ticked, at least one bonus round in the
    // company and an employee who receives bonuses. kdcboxNonSyoyoFlgClick must agree with this
    // condition.
    krbtnSyoyo->setEnabled(on && KaisyaDef.SyoyoKaisuu > 0 && !kdcboxNonSyoyoFlg->isChecked());
}

bool TfmSyain::kmedtYubinEnter()
{
    const QString typed = kmedtYubin->text();
    // An unchanged code answers false, so Enter simply moves on and an address completed by hand
    // is not replaced by the bare town name.
    if (funcTrim(typed) == funcTrim(edit_.row.s(QStringLiteral("Yubin"))))
        return false;
    const db::Database kubun(QString::fromLatin1(kAliasKubun));
    try {
        // The postal table may be absent, in which case the address is typed by hand and no error
        // appears.
        if (!kubun.tableExists(QStringLiteral("tTown.DB")))
            return false;
        std::vector<TTownRow> rows = funcTownRows(kubun, 1, funcYubinKey(typed));
        // Several towns can share a code, and the user then picks one. Closing the list without a
        // choice gives no key and an empty result, which the next test turns away.
        if (rows.size() > 1) {
            const int key = funcTownListShow(QString(), funcYubinKey(typed), 1, this);
            rows = key > 0 ? funcTownRowByKey(kubun, key) : std::vector<TTownRow>{};
        }
        if (rows.size() != 1)
            return false;
        const TTownRow& t = rows.front();
        // The stored code has no hyphen: "1234567" becomes "123-4567", the form the mask expects.
        kmedtYubin->setText(t.yubin.left(3) + QLatin1Char('-') + t.yubin.mid(3, 4));
        QString line1, line2;
        procTownAddress(t.address1, t.address2, t.address3, line1, line2);
        kdedtAddr1->setText(line1);
        kdedtAddr2->setText(line2);
        return true;
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("kmedtYubinKeyPress"));
        return false;
    }
}

// ------------------------------------------------------------------ grades

namespace {

void markPremium(TKeyEditDt* e, double computed)
{
    const bool marked = funcPremiumMarked(e->GetValue().toDouble(), computed);
    QPalette pal = e->palette();
    // The unmarked colour is taken from the application's palette and not from the edit, whose own
    // palette may still be lime from the mark before. FocusColor is set along with it, so the mark
    // does not depend on where the cursor is.
    pal.setColor(QPalette::Base, marked ? kLime : QApplication::palette().color(QPalette::Base));
    e->setPalette(pal);
    e->FocusColor = marked ? kLime : QColor();
}

}  // namespace

void TfmSyain::procPremiumMarks()
{
    // Compares what is in the fields now with the computed copies in the _Org columns of the row.
    // Those columns have no control, so they change only when a grade is computed or a record is
    // read.
    const RowValues& r = edit_.row;
    markPremium(kedtdKenkoHoken, r.value(QStringLiteral("KenkoHoken_Org")).toDouble());
    markPremium(kedtdKenkoHokenT, r.value(QStringLiteral("KenkoHokenT_Org")).toDouble());
    markPremium(kedtdKaigoHoken, r.value(QStringLiteral("KaigoHoken_Org")).toDouble());
    markPremium(kedtdKonenHoken, r.value(QStringLiteral("KonenHoken_Org")).toDouble());
    markPremium(kedtdKikinHoken, r.value(QStringLiteral("KikinHoken_Org")).toDouble());
    stxtIppanHoken->setText(yen(kedtdKenkoHoken->GetValue().toDouble() + kedtdKenkoHokenT->GetValue().toDouble()));
}

namespace {

// A computed grade into the page, its premiums as the computed copies.
void showGrade(TfmSyain& w, RowValues& row, const TSyahoGrade& g)
{
    // The grades go to the labels, from which procControlsToEdit later reads them; the row itself
    // gets only the computed copies here.
    w.stxtKenkoLevel->setText(QString::number(g.kenkoLevel));
    w.stxtKenkoHosyu->setText(yen(double(g.kenkoHyojun)));
    w.stxtkonenLevel->setText(QString::number(g.konenLevel));
    w.stxtkonenHosyu->setText(yen(double(g.konenHyojun)));
    const std::pair<TKeyEditDt*, std::pair<const char*, qint64>> premiums[] = {
        {w.kedtdKenkoHoken, {"KenkoHoken_Org", g.kenkoHoken}},
        {w.kedtdKenkoHokenT, {"KenkoHokenT_Org", g.kenkoHokenT}},
        {w.kedtdKaigoHoken, {"KaigoHoken_Org", g.kaigoHoken}},
        {w.kedtdKonenHoken, {"KonenHoken_Org", g.konenHoken}},
        {w.kedtdKikinHoken, {"KikinHoken_Org", g.kikinHoken}}};
    // Field and computed copy receive the same figure, so the marks are judged afresh: a premium
    // differs from its copy only after someone has typed over it. procPremiumMarks must come after
    // both are set.
    for (const auto& [edit, org] : premiums) {
        edit->SetValue(Currency::fromYen(org.second));
        row.set(QString::fromLatin1(org.first), double(org.second));
    }
    w.procPremiumMarks();
}

}  // namespace

bool TfmSyain::edtHousyuExit()
{
    // Runs whenever the field is left, and the premiums found for the pay replace those on the
    // page, including typed ones. Where no grade can be given, grades and premiums stay as they
    // are.
    const qint64 housyu = std::llround(edtHousyu->GetValue().toDouble());
    edtHousyu->SetValue(Currency::fromYen(housyu));
    const std::optional<TSyahoGrade> g =
        funcHousyuGrade(companyDb(), *grades_, housyu, kdlcbTodohuken->KeyValue().toInt(), kCaption);
    if (!g)
        return false;
    showGrade(*this, edit_.row, *g);
    return true;
}

void TfmSyain::btnHousyuClick()
{
    QString edition;
    if (!socialins::funcGetRyogakuhyoTblName(companyDb(), kCaption, edition))
        return;
    try {
        // Premiums need the rates of the employee's prefecture. These are fetched before the table
        // opens, so that the user does not choose a row from which nothing can be computed.
        const std::optional<TKenpoRates> rates = funcKenpoRatesOf(companyDb(), kdlcbTodohuken->KeyValue().toInt());
        if (!rates) {
            funcMsgDlg(QStringLiteral("都道府県の保険料率が登録されていない為、保険料を計算できません。,") +
                           QStringLiteral("健康保険料率（都道府県別）を確認して下さい。"),
                       MsgKind::Warning);
            return;
        }
        const socialins::GradeEdition& ed = grades_->edition(edition);
        TmdlRyogakuHyo dialog(ed, std::llround(edtHousyu->GetValue().toDouble()), this);
        if (dialog.exec() != mrOk)
            return;
        const socialins::GradeRow& row = dialog.ChosenRow();
        // The chosen row's standard amount replaces the pay that was typed, and the premiums are
        // computed from that very row rather than by looking the amount up again.
        edtHousyu->SetValue(row.HyojunGaku);
        showGrade(*this, edit_.row, funcSyahoGradeOf(ed, row, *rates, KaisyaDef));
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("btnHousyuClick"));
    }
}

// ------------------------------------------------------------------ commuting and transfers

void TfmSyain::kdlcbKotsuClick()
{
    // A kind that is not in the list has a limit of 0. The limit on the label comes first, because
    // the totals read it from there.
    qint64 limit = 0;
    for (const TKotsuRow& k : kotsu_)
        if (k.id == kdlcbKotsu->KeyValue().toInt())
            limit = k.hikazei;
    stxtGendo->setText(yen(double(limit)));
    if (pgridTukin->Items() > 0)
        procTukinTotals();
}

void TfmSyain::procTukinTotals()
{
    // Splits the rows' amounts at the limit shown on the page. The result goes to the two labels,
    // which are also what gets saved.
    const TTukinTotals t = funcTukinTotals(tukinFromGrid(), yenOf(stxtGendo->text()));
    stxtKazei->setText(yen(double(t.kazei)));
    stxtHikazei->setText(yen(double(t.hikazei)));
}

void TfmSyain::bbtnRowAddClick()
{
    // One handler serves the add buttons of two pages and tells them apart by the tab in front,
    // page 7 being commuting. The row limit is tested again here, since the button state alone
    // would leave the list unguarded against a shortcut.
    if (pgctlSyain->currentIndex() == 7) {
        std::vector<TTukinRow> rows = tukinFromGrid();
        if (rows.size() >= size_t(kTukinRows))
            return;
        rows.push_back(funcTukinNewRow());
        tukinToGrid(rows);
        pgridTukin->setFocus();
        pgridTukin->SelectCell(int(rows.size()) - 1, tcName);
        return;
    }
    const int kind = kcboxSikyu->currentIndex();
    std::vector<TSFuriRow> rows = furiFromGrid(kind);
    // The rules for a further transfer row lie in procFuriRowAdd. When it declines, the grid is
    // not rewritten.
    if (!procFuriRowAdd(rows, furiDefaults()))
        return;
    furiToGrid(kind, rows);
    furiGrid(kind)->setFocus();
}

void TfmSyain::bbtnRowDelClick()
{
    const bool tukin = pgctlSyain->currentIndex() == 7;
    Grid* g = tukin ? pgridTukin : furiGrid(kcboxSikyu->currentIndex());
    const QList<int> selected = g->SelectedRows();
    if (selected.isEmpty()) {
        funcMsgDlg(QStringLiteral("行が選択されていません。,行選択後、ボタンを押して下さい。"), MsgKind::Information);
        g->setFocus();
        (tukin ? bbtn6 : bbtn4)->setEnabled(false);
        return;
    }
    if (!funcMsgDlg(tukin ? QStringLiteral("選択中の通勤費情報を削除します。,よろしいですか？")
                          : QStringLiteral("選択中の振込先情報を削除します。,よろしいですか？"),
                    MsgKind::Confirmation))
        return;
    if (tukin) {
        std::vector<TTukinRow> rows = tukinFromGrid();
        // Deletes from the highest row down, so the numbers still to come remain valid: with rows
        // 1 and 3 chosen, 3 goes first and 1 is still the same row. This relies on the selection
        // being in ascending order. Transfers go through procFuriRowsDelete instead.
        for (auto it = selected.rbegin(); it != selected.rend(); ++it)
            rows.erase(rows.begin() + *it);
        tukinToGrid(rows);
        procTukinTotals();
    } else {
        const int kind = kcboxSikyu->currentIndex();
        std::vector<TSFuriRow> rows = furiFromGrid(kind);
        procFuriRowsDelete(rows, std::vector<int>(selected.begin(), selected.end()));
        furiToGrid(kind, rows);
    }
    g->ClearSelection();
    (tukin ? bbtn6 : bbtn4)->setEnabled(false);
    // An empty grid has no cell to stand on, so the focus returns to the tab control, which is
    // still inside the pages and starts no save.
    if (g->Items() == 0)
        pgctlSyain->setFocus();
}

void TfmSyain::kcboxSikyuChange()
{
    // Swaps grid and algorithm box together and adjusts the add button to the rows of the grid now
    // on view. The delete button closes, because a selection in the other grid must not count for
    // this one.
    const int kind = kcboxSikyu->currentIndex() == 1 ? 1 : 0;
    pgridFurikomiK->setVisible(kind == 0);
    pgridFurikomiS->setVisible(kind == 1);
    kcboxKSantei->setVisible(kind == 0);
    kcboxSSantei->setVisible(kind == 1);
    bbtn3->setEnabled(furiGrid(kind)->Items() < kFuriRows);
    bbtn4->setEnabled(false);
}

void TfmSyain::kcboxSanteiChange(int kind)
{
    Grid* g = furiGrid(kind);
    const bool rate = santeiKind(kind) == 1;
    const bool wasLoading = loading_;
    loading_ = true;
    g->setCellText(-1, fcEntry, rate ? QStringLiteral("振込率") : QStringLiteral("振込金額"));
    // Copies the figure now in force from its hidden column into the entry column. The hidden
    // columns are up to date because furiToGrid rewrites them after each entry. loading_ keeps the
    // copied text from being handled as typed input.
    for (int row = 0; row < g->Items(); ++row)
        g->setCellText(row, fcEntry, g->CellText(row, rate ? fcRitu : fcKin));
    loading_ = wasLoading;
}

// ------------------------------------------------------------------ unit prices

void TfmSyain::krgrpKomokuClick()
{
    const int shown = std::clamp(krgrpKomoku->ItemIndex(), 0, kTankaLists - 1);
    for (int l = 0; l < kTankaLists; ++l)
        pgridTanka[size_t(l)]->setVisible(l == shown);
}

void TfmSyain::pgridTankaAmountLeft(int list, int row)
{
    Grid* g = pgridTanka[size_t(list)];
    TTankaLists lists = tankaFromGrids();
    TSKoteiRow& r = lists[size_t(list)][size_t(row)];
    try {
        // Half a reference, with record or column 0, counts as none. With a full one the cell's
        // present price is read, so the rule can judge the typed amount against it.
        const bool ref = r.koteiTRec != 0 && r.koteiTCol != 0;
        procTankaAmountLeft(r, ref, ref ? funcKoteiCell(companyDb(), r.koteiTRec, r.koteiTCol) : std::nullopt);
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("pgridSKTankaCellLostFocus"));
        return;
    }
    const bool wasLoading = loading_;
    loading_ = true;
    // Only the tick and the colour can differ after the rule, so they are set on this row and the
    // rest of the grid keeps its cursor and contents.
    g->setCellChecked(row, kcInput, r.inputKbn);
    g->setCellFontColor(row, kcTanka, r.tanka < 0 ? QColor(Qt::red) : QColor());
    loading_ = wasLoading;
}

void TfmSyain::pgridTankaCellClick(int list, int row, int col)
{
    Grid* g = pgridTanka[size_t(list)];
    if (row < 0 || row >= g->Items())
        return;
    // Item name and price name cannot be edited; a click on them leads to the price of the same
    // row.
    if (col == kcName || col == kcRefText) {
        g->SelectCell(row, kcTanka);
        return;
    }
    TTankaLists lists = tankaFromGrids();
    TSKoteiRow& r = lists[size_t(list)][size_t(row)];
    const db::Database company = companyDb();
    try {
        const bool ref = r.koteiTRec != 0 && r.koteiTCol != 0;
        if (col == kcInput) {
            procTankaCheckClick(r, ref, ref ? funcKoteiCell(company, r.koteiTRec, r.koteiTCol) : std::nullopt);
        } else if (col == kcRefButton) {
            const std::optional<TKoteiCell> was = ref ? funcKoteiCell(company, r.koteiTRec, r.koteiTCol) : std::nullopt;
            int rec = r.koteiTRec, column = r.koteiTCol;
            bool picked = false;
            // rec and column start from the present reference, and was supplies its group so that
            // the picker opens there. The values count only if something was picked; cancelling
            // leaves the row alone.
            if (PickCell) {
                picked = PickCell(was ? was->groupNM : QString(), rec, column);
            } else {
                TmdlKoteiTanka picker(was ? was->groupNM : QString(), rec, column, this);
                picked = picker.exec() == QDialog::Accepted;
                rec = picker.chosenRec;
                column = picker.chosenCol;
            }
            if (!picked)
                return;
            // The chosen cell is read again before it is applied. If it cannot be found, the row
            // keeps its former price and reference.
            const std::optional<TKoteiCell> cell = funcKoteiCell(company, rec, column);
            if (!cell)
                return;
            procTankaPick(r, rec, column, *cell);
            // Only the two salary lists record price changes. The entry is found by row number,
            // and the raise month is taken from clean_, the stored one, not from the field on the
            // page.
            if (list < 2) {
                std::vector<TTankaChg>& chg = list == 0 ? edit_.tankaChgKS : edit_.tankaChgKK;
                if (row < int(chg.size()))
                    procTankaChgAfterPick(company, edit_.key(), clean_.row.i(QStringLiteral("SyoukyuMM")),
                                          Period.currentFinalised, r, chg[size_t(row)]);
            }
        } else {
            return;
        }
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("pgridSKTankaCellClick"));
        return;
    }
    // Reached after a tick or a pick went through. The lists are rewritten as a whole since the
    // rules may have changed price, tick, name and reference together.
    tankaToGrids(lists);
}

void TfmSyain::RowClearClick()
{
    Grid* g = visibleTankaGrid();
    const int list = std::clamp(krgrpKomoku->ItemIndex(), 0, kTankaLists - 1);
    TTankaLists lists = tankaFromGrids();
    // The grid is refilled only if the row really had something to clear.
    if (g->Row() >= 0 && g->Row() < int(lists[size_t(list)].size()) &&
        procTankaRowClear(lists[size_t(list)][size_t(g->Row())]))
        tankaToGrids(lists);
}

void TfmSyain::AllClearClick()
{
    const int list = std::clamp(krgrpKomoku->ItemIndex(), 0, kTankaLists - 1);
    TTankaLists lists = tankaFromGrids();
    for (TSKoteiRow& r : lists[size_t(list)])
        procTankaRowClear(r);
    tankaToGrids(lists);
}

void TfmSyain::bbtnTankaClick()
{
    showSubMaster(QStringLiteral("procKoteiTankaShow"));
    // Taken from the grids after the other window has closed and before the new reading replaces
    // them. Prices typed but not yet saved live only here and are merged into the fresh lists.
    const TTankaLists remembered = tankaFromGrids();
    try {
        TTankaLists fresh = funcKojinTankaRead(companyDb(), edit_.key(), kcboxSikyuKbn->currentIndex());
        procTankaAfterKotei(companyDb(), fresh, remembered);
        tankaToGrids(fresh);
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("bbtnTankaClick"));
    }
}

void TfmSyain::bbtnKomokuClick()
{
    showSubMaster(QStringLiteral("procKoumokuShow"));
    const TTankaLists remembered = tankaFromGrids();
    try {
        TTankaLists fresh = funcKojinTankaRead(companyDb(), edit_.key(), kcboxSikyuKbn->currentIndex());
        procTankaAfterKoumoku(fresh, remembered);
        tankaToGrids(fresh);
        // The item master may have added or removed items, which changes the rows. The change
        // records are matched by row number and have to start anew with them; after the price
        // master alone this is not done.
        edit_.tankaChgKS = funcTankaChgInit(fresh[0]);
        edit_.tankaChgKK = funcTankaChgInit(fresh[1]);
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("bbtnKomokuClick"));
    }
}

// ------------------------------------------------------------------ other masters

void TfmSyain::showSubMaster(const QString& routine)
{
    // Other masters are reached by registered name, so this form does not depend on their windows.
    // A name nobody has registered brings a notice; otherwise the routine gets mode 1, the
    // single-window mode this form uses as well.
    const Routine run = registeredRoutine(routine);
    if (!run) {
        notAvailable(routine);
        return;
    }
    run({1});
}

// After another master's window: the lists are read again, and a key the
// master no longer has becomes 0.
void TfmSyain::keepKey(TKeyDBLookupComboBox* box, const char* table, const char* routine)
{
    // The key must be read first, since loadLists replaces the rows of the box. The table name
    // goes into the text because a name cannot be bound as a parameter; the callers pass fixed
    // names, and the key itself is bound.
    const int key = box->KeyValue().toInt();
    try {
        loadLists();
        db::Query q(companyDb(), QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE SearchKey = :K").arg(QLatin1String(table)));
        q.bind(QStringLiteral("K"), key);
        q.open();
        box->SetKeyValue(q.field(0).asInteger() > 0 ? key : 0);
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QString::fromLatin1(routine));
    }
}

void TfmSyain::bbtnBumonClick()
{
    showSubMaster(QStringLiteral("procBumonShow"));
    keepKey(kdlcbBumon, "mBumon", "bbtnBumonClick");
}

void TfmSyain::bbtnPostClick()
{
    showSubMaster(QStringLiteral("procPostShow"));
    keepKey(kdlcbPost, "mPost", "bbtnPostClick");
}

void TfmSyain::bbtnTownClick()
{
    showSubMaster(QStringLiteral("procSichousonShow"));
    keepKey(kdlcbTown, "mSichou", "bbtnTownClick");
}

void TfmSyain::bbtnBankClick()
{
    showSubMaster(QStringLiteral("procKinyuuShow"));
    try {
        // Only the transfer lists depend on the banks, so the other choice lists are left alone.
        reloadFuriLists();
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("bbtnBankClick"));
    }
}

void TfmSyain::bbtnFuyouClick()
{
    if (!browsing_ && !bbtn1->hasFocus() && !DbUpdate())
        return;
    // The dependants are stored under the employee's key, which a new employee gets only with the
    // first save.
    if (edit_.isNew)
        return;
    const Routine run = registeredRoutine(QStringLiteral("procFuyouShow"));
    if (!run) {
        notAvailable(QStringLiteral("家族構成／扶養人数設定"));
        return;
    }
    run({1, edit_.key()});
}

// ------------------------------------------------------------------ commands

void TfmSyain::startInsert(bool fromButton)
{
    const db::Database company = companyDb();
    // Grid and list_ each get a blank row at the end, so that row numbers keep matching. Key 0
    // marks the row as not yet stored; saving fills in the key and cancelling removes the row.
    // loading_ keeps the selection from calling moveTo.
    loading_ = true;
    const int row = dbgrdSelect->AddItem();
    list_.push_back({0, QString(), QString()});
    dbgrdSelect->SelectCell(row, 0);
    loading_ = false;
    currentRow_ = row;
    showCount();
    try {
        edit_ = funcSyainNew(company, KaisyaDef);
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("bbtn1Click"));
        return;
    }
    browsing_ = false;
    procRecordShow(false);
    clean_ = edit_;
    // The clean copy is marked as new too. edit_ remains new until it is stored, so the insertion
    // is saved or checked even if nothing has been typed.
    clean_.isNew = true;
    // Started from the button, the entry begins at the employee code. Started by entering the
    // pages, the user is already in a field and the focus is not taken from him.
    if (fromButton) {
        pgctlSyain->setCurrentIndex(0);
        kedtSyainCD->setFocus();
    }
    bbtn2->setEnabled(false);
    bbtnFuyou->setEnabled(true);
}

void TfmSyain::bbtn1Click()
{
    // A refused save must be settled before another employee is begun. The limit is tested next,
    // so that nobody fills in a record there is no room for.
    if (!SaveFlag || readOnly_)
        return;
    const int n = funcSyainCount(companyDb(), kCaption);
    if (n >= kSyainMax) {
        funcMsgDlg(QString::fromUtf8(kSyainMaxMessage), MsgKind::Information);
        return;
    }
    // If the button has the focus, moving there from the pages has already saved. If it was
    // triggered while the focus remained elsewhere, the save is made now.
    if (!bbtn1->hasFocus() && !DbUpdate())
        return;
    startInsert(true);
}

void TfmSyain::bbtn2Click()
{
    if (browsing_ || edit_.isNew)
        return;
    const db::Database company = companyDb();
    const QString name = kdedtSyainNM->text();
    procDeleteCheck(company, edit_.key(), name, kCaption);
    if (!funcMsgDlg(QStringLiteral("『社員：") + name + QStringLiteral("』の明細データを始めとする全てのデータを削除します。") +
                        QStringLiteral(",よろしいですか？"),
                    MsgKind::Confirmation))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int row = currentRow_;
    const bool deleted = procDeleteRecord(company, edit_.key(), kCaption);
    QApplication::restoreOverrideCursor();
    try {
        // Chosen before the list is read again, as the row numbers change then: the employee
        // below, or the one above when the last row goes, or 0 when nobody is left. With five rows
        // and row 4 deleted, row 3 follows. After a failed deletion the same employee stays.
        const int next = deleted ? (row + 1 < int(list_.size()) ? list_[size_t(row + 1)].key
                                                                 : row > 0 ? list_[size_t(row - 1)].key : 0)
                                 : edit_.key();
        loadList(next);
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("bbtn2Click"));
    }
    dbgrdSelect->setFocus();
}

void TfmSyain::mItemCopyClick()
{
    if (funcSyainCount(companyDb(), kCaption) >= kSyainMax) {
        funcMsgDlg(QString::fromUtf8(kSyainMaxMessage), MsgKind::Information);
        return;
    }
    const int row = dbgrdSelect->Row();
    if (list_.empty() || row < 0 || row >= int(list_.size()) || list_[size_t(row)].key == 0) {
        funcMsgDlg(QStringLiteral("コピーする社員が選択されていません。"), MsgKind::Information);
        return;
    }
    // The key is noted before saving and inserting, as both may change the list and its selection.
    const int source = list_[size_t(row)].key;
    if (!DbUpdate())
        return;
    startInsert(false);
    // If the blank record could not be prepared, startInsert has reported it and edit_ still holds
    // the former employee, who must not be overwritten with the copy.
    if (!edit_.isNew)
        return;
    try {
        TSyainEdit copy;
        if (!funcSyainCopy(companyDb(), KaisyaDef, source, copy))
            return;
        // The blank record's own import code is kept, so the copy does not take over that of its
        // source.
        copy.row.set(QStringLiteral("InportCode"), edit_.row.s(QStringLiteral("InportCode")));
        edit_ = std::move(copy);
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("mItemCopyClick"));
        return;
    }
    // Shown with clean_ still holding the blank record; as the copy counts as new, it is stored
    // when the pages are left, even without further typing.
    procRecordShow(true);
    pgctlSyain->setFocus();
}

void TfmSyain::kcboxSortChange()
{
    SortIndex = kcboxSort->currentIndex();
    try {
        // Reads the list in the new order and returns to the same employee by key. The box lies
        // outside the pages, so moving to it has already saved what was typed.
        loadList(edit_.key());
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("kcboxSortChange"));
    }
}

void TfmSyain::btnSearchClick()
{
    // Giving the list the focus leaves the pages and saves the record before the dialog opens, so
    // the search sees the current data.
    dbgrdSelect->setFocus();
    TSyainSearchInfo info = searchInfo_;
    if (funcSyainSearch(info, QStringLiteral("S"), kCaption) != 1 || info.Text.isEmpty())
        return;
    try {
        // Taken over only after the dialog was confirmed with a condition; a cancelled search
        // leaves the earlier one in force.
        searchInfo_ = info;
        searchCondition_ = info.Text;
        loadList(edit_.key());
        // A search without a match is undone at once: the condition is cleared, everyone is
        // listed, and the search button stays in place of the cancel button.
        if (list_.empty()) {
            funcMsgDlg(QStringLiteral("設定した条件での該当社員は見つかりません。,全ての社員を表示します。"), MsgKind::Information);
            searchCondition_.clear();
            loadList(0);
            btnSearch->show();
            btnSearchCancel->hide();
        } else {
            btnSearch->hide();
            btnSearchCancel->show();
        }
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("btnSearchClick"));
    }
}

void TfmSyain::btnSearchCancelClick()
{
    searchCondition_.clear();
    try {
        loadList(edit_.key());
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("btnSearchCancelClick"));
    }
    btnSearch->show();
    btnSearchCancel->hide();
}

void TfmSyain::sbtnSelectClick()
{
    dbgrdSelect->setFocus();
    try {
        // The button is a switch and has already changed when the click arrives, so checked means
        // that the user wants a filter now.
        if (sbtnSelect->isChecked()) {
            TSyainSelectRecs conditions{};
            if (funcSyainSelect(conditions) != 1 ||
                std::none_of(conditions.begin(), conditions.end(), [](const TSyainSelectRec& r) { return r.Active; })) {
                // Cancelling, or confirming without a single active condition, lets the button
                // spring back, so its state keeps agreeing with filterOn_.
                sbtnSelect->setChecked(false);
                if (filterOn_) {
                    filterOn_ = false;
                    loadList(edit_.key());
                }
                return;
            }
            selectConditions_ = conditions;
            filterOn_ = true;
            loadList(edit_.key());
            if (list_.empty()) {
                funcMsgDlg(QStringLiteral("設定した条件での該当社員は見つかりません。,全ての社員を表示します。"),
                           MsgKind::Information);
                filterOn_ = false;
                sbtnSelect->setChecked(false);
                loadList(0);
            }
        } else {
            filterOn_ = false;
            loadList(edit_.key());
        }
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("sbtnSelectClick"));
    }
}

void TfmSyain::btnESCClick()
{
    if (PrintFlag)
        return;
    if (!funcMsgDlg(QStringLiteral("編集前のデータに戻してもよろしいですか？"), MsgKind::Confirmation)) {
        if (!browsing_) {
            // The user wants to go on editing, so the flag is lowered and the next time the pages
            // are left the record is saved as usual.
            skipNextFocusSave_ = false;
            pgctlSyain->setFocus();
        }
        return;
    }
    SaveFlag = true;
    // Raised before the focus goes to the list further down. That move leaves the pages and would
    // otherwise store the very data being dropped.
    skipNextFocusSave_ = true;
    // An employee never saved has only his blank row, which is removed from grid and list_
    // together. The next one takes his place or, at the end, the last: with three rows and row 2
    // removed, row 1 is shown. A stored employee is simply read again.
    if (edit_.isNew && currentRow_ >= 0 && currentRow_ < int(list_.size()) && list_[size_t(currentRow_)].key == 0) {
        loading_ = true;
        dbgrdSelect->RemoveItem(currentRow_);
        list_.erase(list_.begin() + currentRow_);
        loading_ = false;
        showCount();
        const int row = std::min(currentRow_, int(list_.size()) - 1);
        if (row >= 0) {
            loading_ = true;
            dbgrdSelect->SelectCell(row, 0);
            loading_ = false;
        }
        moveTo(row);
    } else {
        moveTo(currentRow_);
    }
    if (Mode == 1)
        pgctlSyain->setFocus();
    else
        dbgrdSelect->setFocus();
    // Lowered in case no focus change used it up, for instance when the focus was already on the
    // list; a leftover flag would swallow a later save.
    skipNextFocusSave_ = false;
}

void TfmSyain::btnF1Click()
{
    if (!PrintFlag)
        TfmDefaultForm::btnF1Click();
}

void TfmSyain::btnF3Click()
{
    if (PrintFlag)
        return;
    // The print command opens windows of its own, during which events still reach this form. While
    // the flag is up, help, cancel, a second print and closing are turned away.
    PrintFlag = true;
    procSyainPrintCommand(this, companyDb(), KijunDate, Period);
    PrintFlag = false;
}

void TfmSyain::FormKeyUp(int& key, Qt::KeyboardModifiers shift)
{
    // Both keys are dropped before the base class can turn them into button clicks.
    if (PrintFlag && (key == Qt::Key_F1 || key == Qt::Key_Escape))
        return;
    TfmDefaultForm::FormKeyUp(key, shift);
}

void TfmSyain::FormClose(TCloseAction& Action)
{
    if (PrintFlag) {
        Action = caNone;
        return;
    }
    // The last chance to save: closing does not have to pass through a focus change. A refusal
    // cancels the close and leaves the user at the field in question.
    if (!DbUpdate()) {
        Action = caNone;
        return;
    }
    try {
        // The sort order is stored for the next opening. If that fails the error is shown, but the
        // window still closes, since the employee's data is already stored.
        procSyainSortWrite(companyDb(), SortIndex);
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("FormClose"));
    }
    funcTableClose(kCaption);
    TfmDefaultForm::FormClose(Action);
}

}  // namespace wd::masters
