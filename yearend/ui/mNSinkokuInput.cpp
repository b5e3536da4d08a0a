/*
 * Runs the dialog in which employees' premium and dependant declarations are typed, computed,
 * saved and printed. Choosing an employee leads from tvGroupClick through SinkokuReload, which
 * reads Hoken, Fuyou and Numbers, to SinkokuShow, which fills the pages. Fields are found by
 * column name in Texts and Amounts, where the prefix "F." marks the dependants record; the loops
 * that show and save rely on those keys. Typing sets Dirty, and leaving the pages, changing the
 * employee or giving a command that needs stored data then runs SinkokuSave. ShowDone is off while
 * the program fills fields, so that its own changes neither count as typing nor start a
 * computation.
 */
#include "yearend/ui/mNSinkokuInput.h"

#include "engine/YearEndTax.h"
#include "foundation/controls/EraDateInput.h"
#include "foundation/controls/FieldEdit.h"
#include "foundation/controls/KeyDBLookupComboBox.h"
#include "foundation/controls/KeyEdit.h"
#include "foundation/controls/KeyEditDt.h"
#include "foundation/core/uFunction.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/core/uMNLog.h"
#include "masters/ui/OrgWindows.h"
#include "masters/ui/gSyain.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "yearend/ui/NenchoKoujoPrint.h"
#include "yearend/ui/gFuyou.h"
#include "yearend/ui/mHokenTenso.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTextCursor>
#include <QVBoxLayout>

#include <QEvent>
#include <QShowEvent>

#include <cmath>

namespace wd::yearend {

namespace {

const QString kCaption = QStringLiteral("保険料・扶養控除申告書入力");
const QString kMask14 = QStringLiteral("**************");
const QString kMask16 = QStringLiteral("****************");

// Reads an amount column that the record holds as a floating-point number; null counts as 0 and
// the rest is rounded to whole yen.
Yen yenOf(const masters::RowValues& r, const QString& name)
{
    const QVariant v = r.value(name);
    return v.isNull() ? 0 : Yen(std::llround(v.toDouble()));
}

// A missing control counts as 0. PageInput depends on this: the two income estimates have no
// fields in years for which the basic deduction page is not built.
Yen yenOf(const TKeyEditDt* e)
{
    return e ? Yen(std::llround(e->GetValue().toDouble())) : 0;
}

QString sumText(Yen v) { return funcAmount(v, true); }

// The premium lines: the group's column prefix, rows, whether it has a
// kind, and whether its kind is the earthquake one.
struct Line {
    const char* group;
    int rows;
    bool kubun;
    bool quake;
    // The line has a second row underneath, with one more recipient field.
    bool secondRecipient;
};
// Drives the building of the premium lines and the link from amount to kind. The order has to
// match the section captions in buildHokenPage, and the row counts have to match the loops in
// PageInput.
constexpr Line kLines[] = {{"Ipan", 4, true, false, false},
                           {"Kaigo", 2, false, false, false},
                           {"Nenkin", 3, true, false, true},
                           {"Jisin", 2, true, true, false}};

// Builds names such as "IpanKingaku2" from "Ipan", "Kingaku" and 2. The same name is the key in
// Texts or Amounts and the column of the record.
QString c(const char* group, const char* field, int n)
{
    return QString::fromLatin1(group) + QString::fromLatin1(field) + QString::number(n);
}

}  // namespace

// Pads the code with blanks on the left to ten places, so "123" gets seven blanks and codes of
// different length line up at their right end.
QString funcSinkokuListText(const QString& code, const QString& name)
{
    return QStringLiteral("%1：%2").arg(funcRightStr(QString(10, QLatin1Char(' ')) + code, 10), name);
}

// Builds the whole dialog without loading anyone; the first employee comes with FormShow. The era
// table and years_ have to be ready before the pages, since these use them for their captions, and
// the number controls can be shown or hidden only after the pages have made them.
TmdlNSinkokuInput::TmdlNSinkokuInput(QWidget* parent) : TmdlDefaultForm(parent)
{
    setObjectName(QStringLiteral("mdlNSinkokuInput"));
    setWindowTitle(kCaption);
    resize(1002, 650 + kFunctionHeight);
    sizeInfo_.DesignWidth = width();
    sizeInfo_.DesignHeight = height();
    try {
        company_ = db::Database(QStringLiteral("Kelton"));
        eras_ = TEraTable(db::Database(QStringLiteral("KeltonHolder")));
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("FormCreate"));
    }

    // Function panel.
    btnEsc->hide();
    btnOk->setText(QStringLiteral("F6:閉じる"));
    int x = 4;
    const auto fbutton = [&](const QString& text) {
        auto* b = new QPushButton(text, pnlFunction);
        b->setGeometry(x, 4, 81, 24);
        // A click takes the focus out of the pages, so what was typed is saved before the command
        // runs; Tab passes the buttons by.
        b->setFocusPolicy(Qt::ClickFocus);
        // Otherwise Enter in a field could press one of these buttons, as dialogs do with
        // auto-default buttons.
        b->setAutoDefault(false);
        x += 85;
        return b;
    };
    btnF1 = fbutton(QStringLiteral("F1:ヘルプ"));
    btnF2 = fbutton(QStringLiteral("F2:社員"));
    btnF3 = fbutton(QStringLiteral("F3:扶養"));
    btnF4 = fbutton(QStringLiteral("F4:転送"));
    btnF5 = fbutton(QStringLiteral("F5:印刷"));
    btnEscape = fbutton(QStringLiteral("Esc:ｷｬﾝｾﾙ"));
    btnEscape->setObjectName(QStringLiteral("btnEscape"));
    connect(btnF1, &QPushButton::clicked, this, &TmdlNSinkokuInput::btnF1Click);
    connect(btnF2, &QPushButton::clicked, this, &TmdlNSinkokuInput::btnF2Click);
    connect(btnF3, &QPushButton::clicked, this, &TmdlNSinkokuInput::btnF3Click);
    connect(btnF4, &QPushButton::clicked, this, &TmdlNSinkokuInput::btnF4Click);
    connect(btnF5, &QPushButton::clicked, this, &TmdlNSinkokuInput::btnF5Click);
    connect(btnEscape, &QPushButton::clicked, this, &TmdlNSinkokuInput::btnCancelClick);
    // The button must not end the dialog by itself; btnOkClick closes it only after the save and
    // the transfer check.
    SetModalResult(btnOk, mrNone);
    connect(btnOk, &QPushButton::clicked, this, &TmdlNSinkokuInput::btnOkClick);

    auto* body = new QWidget(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, kFunctionHeight + 2);
    outer->addWidget(body);
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    mmMessage = new QPlainTextEdit(body);
    mmMessage->setReadOnly(true);
    mmMessage->setFocusPolicy(Qt::NoFocus);
    mmMessage->setMaximumHeight(40);
    v->addWidget(mmMessage);
    auto* h = new QHBoxLayout();
    v->addLayout(h, 1);

    // The employee list.
    auto* left = new QWidget(body);
    left->setFixedWidth(220);
    auto* lv = new QVBoxLayout(left);
    lv->setContentsMargins(0, 0, 0, 0);
    auto* head = new QHBoxLayout();
    head->addWidget(new QLabel(QStringLiteral("社員リスト"), left));
    lblSyainCnt = new QLabel(left);
    lblSyainCnt->setObjectName(QStringLiteral("lblSyainCnt"));
    head->addWidget(lblSyainCnt);
    btnSearch = new QPushButton(QStringLiteral("検索"), left);
    btnSearchCancel = new QPushButton(QStringLiteral("解除"), left);
    // Search and its release take turns: only one of the two buttons is visible, depending on
    // whether the list is restricted.
    btnSearchCancel->hide();
    head->addWidget(btnSearch);
    head->addWidget(btnSearchCancel);
    lv->addLayout(head);
    kcmbSort = new QComboBox(left);
    kcmbSort->addItems({QStringLiteral("コード順"), QStringLiteral("登録順"), QStringLiteral("ﾌﾘｶﾞﾅ順"),
                        QStringLiteral("生年月日順"), QStringLiteral("入社年月日順"), QStringLiteral("部門順"),
                        QStringLiteral("支給形態順"), QStringLiteral("給与明細書順")});
    kcmbSort->setFocusPolicy(Qt::ClickFocus);
    lv->addWidget(kcmbSort);
    tvGroup = new QTreeWidget(left);
    tvGroup->setObjectName(QStringLiteral("tvGroup"));
    tvGroup->setHeaderHidden(true);
    tvGroup->setRootIsDecorated(false);
    tvGroup->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lv->addWidget(tvGroup, 1);
    h->addWidget(left);
    connect(btnSearch, &QPushButton::clicked, this, &TmdlNSinkokuInput::btnSearchClick);
    connect(btnSearchCancel, &QPushButton::clicked, this, &TmdlNSinkokuInput::btnSearchCancelClick);
    // activated comes only from the user's choice, so setting the box from code would not reload
    // the list.
    connect(kcmbSort, &QComboBox::activated, this, &TmdlNSinkokuInput::kcmbSortClick);
    connect(tvGroup, &QTreeWidget::currentItemChanged, this, [this] { tvGroupClick(); });
    tvGroup->installEventFilter(this);
    {
        // The employee on screen stays marked while the focus is elsewhere.
        QPalette pal = tvGroup->palette();
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            pal.setColor(group, QPalette::Highlight, QColor(51, 153, 255));
        tvGroup->setPalette(pal);
    }
    connect(tvGroup, &QTreeWidget::itemDoubleClicked, this, [this] {
        showPage(tshtHoken);
        if (QLineEdit* first = Texts.value(QStringLiteral("IpanHokenNM1")))
            first->setFocus();
    });

    // The pages.
    kpgctrlSinkoku = new QTabWidget(body);
    kpgctrlSinkoku->setFocusPolicy(Qt::NoFocus);
    h->addWidget(kpgctrlSinkoku, 1);
    years_ = funcSinkokuYears(KaisyaDef.SyoriNen, eras_);
    buildHokenPage();
    buildFuyouPage();
    // In earlier years this page does not exist, nor do its fields, lblAdjust and the relatives
    // table; code that touches them has to allow for that.
    if (KaisyaDef.SyoriNen >= 2018)
        buildKisoPage();
    showPage(tshtHoken);

    // The numbers' controls by the company's use and the operator's right.
    const QString companyNumber = recordText(KaisyaDef.MNum);
    const bool admin = KaisyaDef.MNUse && OpMNAdmin;
    kcboxHuseji1->setVisible(admin);
    kcboxHuseji2->setVisible(admin);
    bbtnMNEdit->setVisible(admin);
    kcboxHuseji3->setVisible(admin && companyNumber.size() == 13);
    kedtKMNum2->setVisible(KaisyaDef.MNUse && companyNumber.size() == 13);
    for (int box = 0; box < 3; ++box) {
        QCheckBox* b = box == 0 ? kcboxHuseji1 : box == 1 ? kcboxHuseji2 : kcboxHuseji3;
        // clicked is sent for the user's click only, so HusejiClick can take the check back with
        // setChecked without calling itself.
        connect(b, &QCheckBox::clicked, this, [this, box] { HusejiClick(box); });
    }
    connect(bbtnMNEdit, &QPushButton::clicked, this, &TmdlNSinkokuInput::bbtnMNEditClick);
    connect(qApp, &QApplication::focusChanged, this, &TmdlNSinkokuInput::focusChanged);
}

TmdlNSinkokuInput::~TmdlNSinkokuInput()
{
    // The fields go after this part of the dialog: the focus they give up
    // on the way must not reach it.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    // done clears the numbers as well; this covers a dialog that is destroyed without having been
    // closed through it.
    Numbers.Clear();
}

// ------------------------------------------------------------ pages

namespace {

// A field of the pages: a byte-limited edit, display only unless input.
TKeyEdit* pageEdit(QWidget* page, const QString& name, int bytes, bool input)
{
    auto* e = new TKeyEdit(page);
    e->setObjectName(name);
    if (bytes > 0)
        e->SetMaxBytes(bytes);
    // Read-only is more than a look here: SinkokuShow and SinkokuSave skip such fields as the
    // masters' own, and MasterItemShow refreshes only these. Changing the state of a field later
    // would move it to the other group.
    e->setReadOnly(!input);
    if (!input) {
        e->setFocusPolicy(Qt::NoFocus);
        e->setStyleSheet(QStringLiteral("background: white"));
    } else {
        e->setStyleSheet(QStringLiteral("background: #ffffc0"));
    }
    return e;
}

}  // namespace

// The pages' fields are laid for a screen taller than many are: each page
// scrolls inside its tab, so that the dialog keeps its designed size and
// its function keys stay in sight.
void TmdlNSinkokuInput::addPage(QWidget* page, const QString& caption)
{
    // The scroll area takes over the page and becomes the widget of the tab, so the tab control no
    // longer knows the page itself; pageIndex makes up for that.
    auto* scroll = new QScrollArea;
    scroll->setObjectName(page->objectName() + QStringLiteral("Scroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(page);
    kpgctrlSinkoku->addTab(scroll, caption);
}

// Climbs from the page through its parents until one of them is a tab's widget, normally the
// scroll area around it. The answer is -1 for a widget outside the tabs.
int TmdlNSinkokuInput::pageIndex(const QWidget* page) const
{
    for (const QWidget* w = page; w; w = w->parentWidget())
        if (const int i = kpgctrlSinkoku->indexOf(const_cast<QWidget*>(w)); i >= 0)
            return i;
    return -1;
}

void TmdlNSinkokuInput::showPage(QWidget* page)
{
    kpgctrlSinkoku->setCurrentIndex(pageIndex(page));
}

void TmdlNSinkokuInput::showEvent(QShowEvent* e)
{
    TmdlDefaultForm::showEvent(e);
    // A spontaneous event comes from the window system, for instance when the window is restored;
    // the size is set only for the first showing by the program, so a size chosen by the user is
    // kept.
    if (sized_ || e->spontaneous())
        return;
    sized_ = true;
    // Never below 65 % of the designed size, and on the screen whole.
    sizeInfo_.State = 0;
    procFormResize(this, sizeInfo_);
    procPlaceOnScreen(this, false);
}

// Lays the premium page on a grid, with row counting down the left part while the life and
// earthquake sums run in their own column beside the lines. Each helper also registers its control
// in the maps, and a field left out of them would be neither loaded nor saved.
void TmdlNSinkokuInput::buildHokenPage()
{
    tshtHoken = new QWidget();
    tshtHoken->setObjectName(QStringLiteral("tshtHoken"));
    addPage(tshtHoken, QStringLiteral("保険料控除申告書"));
    auto* g = new QGridLayout(tshtHoken);
    g->setSpacing(2);
    int row = 0;
    // The header fields get the prefix "kedtH" because the dependants page has fields of the same
    // columns, and object names should differ within the dialog.
    const auto text = [&](const QString& column, int r, int col, int bytes, bool input = true,
                          const QString& prefix = QStringLiteral("kedt")) {
        TKeyEdit* e = pageEdit(tshtHoken, prefix + column, bytes, input);
        if (const std::optional<FieldRule> rule = funcSinkokuRule(column); rule && input)
            procFieldRule(e, *rule);
        g->addWidget(e, r, col);
        Texts.insert(column, e);
        fieldOf_.insert(e, column);
        // textEdited is sent for typing but not for setText, so filling the page does not mark it
        // as changed.
        connect(e, &QLineEdit::textEdited, this, [this] { Dirty = true; });
        return e;
    };
    const auto amount = [&](const QString& column, int r, int col, bool sign = false) {
        auto* e = new TKeyEditDt(tshtHoken);
        e->setObjectName(QStringLiteral("kedt") + column);
        // The spouse's amounts take eight digits, the premiums and other amounts seven.
        e->SetMaxDigit(column.startsWith(QStringLiteral("Haigu")) ? 8 : 7);
        if (sign)
            e->SetOptions(e->Options().with(dtMinusMode));
        if (const std::optional<FieldRule> rule = funcSinkokuRule(column))
            procFieldRule(e, *rule);
        g->addWidget(e, r, col);
        Amounts.insert(column, e);
        fieldOf_.insert(e, column);
        // textChanged also comes when the program sets a value, hence the ShowDone test. It is
        // used here because the sums have to follow any change of an amount.
        connect(e, &QLineEdit::textChanged, this, [this, column] {
            Dirty = Dirty || ShowDone;
            // The kind follows the amount.
            for (const Line& l : kLines)
                for (int n = 1; n <= l.rows; ++n)
                    if (l.kubun && column == c(l.group, "Kingaku", n)) {
                        // A change in "IpanKingaku2" looks up "IpanKubun2". This runs during
                        // loading too, and the kinds are filled before the amounts then, so
                        // funcKubunAutoSet starts from the stored kind.
                        QLineEdit* k = Texts.value(c(l.group, "Kubun", n));
                        k->setText(funcKubunAutoSet(k->text(), yenOf(Amounts.value(column)), l.quake));
                    }
            SinkokuKeisan();
        });
        return e;
    };
    const auto label = [&](const QString& caption, int r, int col, int span = 1) {
        auto* l = new QLabel(caption, tshtHoken);
        g->addWidget(l, r, col, 1, span);
        return l;
    };
    // Puts the caption at col and the figure at col + 1. The name is the key under which
    // SinkokuKeisan finds the label.
    const auto sum = [&](const QString& name, const QString& caption, int r, int col) {
        label(caption, r, col);
        auto* l = new QLabel(tshtHoken);
        l->setObjectName(QStringLiteral("lbl") + name);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(l, r, col + 1);
        Sums.insert(name, l);
    };

    // Header: display only, from the masters.
    label(QStringLiteral("所轄税務署長"), 0, 0);
    text(QStringLiteral("SyochoNM"), 0, 1, 16, false, QStringLiteral("kedtH"));
    label(QStringLiteral("税務署長"), 0, 2);
    label(QStringLiteral("支払者の名称"), 1, 0);
    text(QStringLiteral("KaisyaNM"), 1, 1, 40, false, QStringLiteral("kedtH"));
    label(QStringLiteral("給与の支払者の所在地"), 2, 0);
    text(QStringLiteral("KaisyaAddress1"), 2, 1, 40, false, QStringLiteral("kedtH"));
    text(QStringLiteral("KaisyaAddress2"), 2, 2, 40, false, QStringLiteral("kedtH"));
    label(QStringLiteral("(ﾌﾘｶﾞﾅ)"), 1, 3);
    text(QStringLiteral("SyainKN"), 1, 4, 20, false, QStringLiteral("kedtH"));
    label(QStringLiteral("あなたの氏名"), 1, 5);
    text(QStringLiteral("SyainNM"), 1, 6, 20, false, QStringLiteral("kedtH"));
    label(QStringLiteral("あなたの住所又は居所"), 3, 0);
    text(QStringLiteral("SyainAddress1"), 3, 1, 40, false, QStringLiteral("kedtH"));
    text(QStringLiteral("SyainAddress2"), 3, 2, 40, false, QStringLiteral("kedtH"));
    label(QStringLiteral("法人番号"), 0, 3);
    // A plain edit outside Texts: the general loops must not load or store it, and showNumbers
    // alone decides between number and mask.
    kedtKMNum2 = new QLineEdit(tshtHoken);
    kedtKMNum2->setObjectName(QStringLiteral("kedtKMNum2"));
    kedtKMNum2->setReadOnly(true);
    kedtKMNum2->setFocusPolicy(Qt::NoFocus);
    g->addWidget(kedtKMNum2, 0, 4);
    kcboxHuseji3 = new QCheckBox(QStringLiteral("法人番号を 伏せ字にしない"), tshtHoken);
    g->addWidget(kcboxHuseji3, 0, 5, 1, 2);
    row = 4;

    // The premium lines.
    const QStringList heads = {QStringLiteral("保険会社等の名称"), QStringLiteral("保険等の種類"), QStringLiteral("期間"),
                               QStringLiteral("契約者の氏名"), QStringLiteral("受取人"), QStringLiteral("続柄"),
                               QStringLiteral("区分"), QStringLiteral("金額")};
    for (int i = 0; i < heads.size(); ++i)
        label(heads[i], row, i + 1);
    ++row;
    // In the order of kLines; section moves on once per group, not per row.
    const char* const sections[] = {"一般生命保険料", "介護保険料", "個人年金保険料", "地震保険料控除"};
    int section = 0;
    for (const Line& l : kLines) {
        for (int n = 1; n <= l.rows; ++n) {
            label(n == 1 ? QString::fromUtf8(sections[section]) : QString(), row, 0);
            text(c(l.group, "HokenNM", n), row, 1, 20);
            text(c(l.group, "Kind", n), row, 2, 12);
            TKeyEdit* kikan = text(c(l.group, "Kikan", n), row, 3, 2);
            kikan->setAlignment(Qt::AlignCenter);
            // A period is a number of years, read by its rule when left.
            kikan->setAttribute(Qt::WA_InputMethodEnabled, false);
            text(c(l.group, "KeiyakuNM", n), row, 4, 20);
            text(c(l.group, "UketoriNM", n), row, 5, 20);
            text(c(l.group, "Zokugara", n), row, 6, 6)->setAlignment(Qt::AlignCenter);
            if (l.kubun) {
                TKeyEdit* k = text(c(l.group, "Kubun", n), row, 7, 6);
                k->setAlignment(Qt::AlignCenter);
                k->setAttribute(Qt::WA_InputMethodEnabled, false);
                k->installEventFilter(this);
                // This property does two jobs in eventFilter: its presence marks a kind field,
                // which takes only certain keys, and its value picks the earthquake pair of kinds.
                k->setProperty("quake", l.quake);
                // Replaces whatever rule the column had with a choice of the two texts of this
                // group.
                procFieldRule(k, FieldRule::choice(QStringLiteral("区分"),
                                                   {funcKubunText(1, l.quake), funcKubunText(2, l.quake)}));
            }
            amount(c(l.group, "Kingaku", n), row, 8);
            ++row;
            if (l.secondRecipient) {
                label(QStringLiteral("支払開始日"), row, 4);
                text(QStringLiteral("NenkinUketoriNM%1d").arg(n), row, 5, 20);
                ++row;
            }
        }
        ++section;
    }
    // Sums of the life and earthquake insurance.
    int sr = 5;
    // The names have to be spelled as in the values table of SinkokuKeisan. A name missing there
    // would leave its label blank for good.
    for (const auto& [name, caption] : std::initializer_list<std::pair<const char*, const char*>>{
             {"IpanGokeiA", "A (新)合計"}, {"IpanGokeiB", "B (旧)合計"}, {"IpanGokei1", "① Aの計算額"},
             {"IpanGokei2", "② Bの計算額"}, {"IpanGokei3", "③ 計(①+②)"}, {"IpanGokei", "イ ②or③"},
             {"KaigoGokeiC", "C 合計"}, {"KaigoGokei", "ロ Cの計算額"}, {"NenkinGokeiD", "D (新)合計"},
             {"NenkinGokeiE", "E (旧)合計"}, {"NenkinGokei4", "④ Dの計算額"}, {"NenkinGokei5", "⑤ Eの計算額"},
             {"NenkinGokei6", "⑥ 計(④+⑤)"}, {"NenkinGokei", "ハ ⑤or⑥"},
             {"SeimeiGokei", "生命保険料控除額(イ＋ロ＋ハ)"}, {"JisinGokeiB", "B 合計"}, {"JisinGokeiC", "C 合計"},
             {"JisinGokei", "地震保険料控除額"}})
        sum(QString::fromLatin1(name), QString::fromUtf8(caption), sr++, 9);

    // The spouse special deduction: open only for an employee with a spouse.
    ++row;
    label(QStringLiteral("配偶者特別控除　所得金額の見積額"), row, 0, 2);
    // Fields collected in spouseFields_ are opened, locked and emptied together by spouseState.
    // The spouse's name and kana are read-only and are handled apart.
    spouseFields_.push_back(amount(QStringLiteral("HaiguMitumori"), row, 2));
    label(QStringLiteral("配偶者"), row, 3);
    text(QStringLiteral("HaigusyaKN"), row, 4, 20, false);
    text(QStringLiteral("HaigusyaNM"), row, 5, 20, false);
    lblHaigusyaKyoju = new QLabel(tshtHoken);
    lblHaigusyaKyoju->setObjectName(QStringLiteral("lblHaigusyaKyoju"));
    label(QStringLiteral("非居住／送金額"), row, 6);
    g->addWidget(lblHaigusyaKyoju, row, 7);
    spouseFields_.push_back(amount(QStringLiteral("HaiguSokin"), row, 8));
    ++row;
    label(QStringLiteral("配偶者住所/居所"), row, 0);
    spouseFields_.push_back(text(QStringLiteral("HaigusyaAddress1"), row, 1, 80));
    spouseFields_.push_back(text(QStringLiteral("HaigusyaAddress2"), row, 2, 80));
    ++row;
    const char* const kinds[7] = {"①", "②", "③", "④", "⑤", "⑥", "⑦"};
    label(QStringLiteral("種類"), row, 0);
    label(QStringLiteral("収入金額"), row, 1);
    label(QStringLiteral("必要経費"), row, 2);
    label(QStringLiteral("所得金額"), row, 4);
    ++row;
    for (int n = 1; n <= 7; ++n) {
        label(QString::fromUtf8(kinds[n - 1]), row, 0);
        spouseFields_.push_back(amount(QStringLiteral("HaiguSyunyu%1").arg(n), row, 1));
        // The expense of the first kind is computed and shown as a label, so it has no input
        // field; SinkokuKeisan fills it through Sums.
        if (n == 1) {
            auto* keihi = new QLabel(tshtHoken);
            keihi->setObjectName(QStringLiteral("lblHaiguKeihi1"));
            keihi->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Sums.insert(QStringLiteral("HaiguKeihi1"), keihi);
            g->addWidget(keihi, row, 2);
        } else {
            spouseFields_.push_back(amount(QStringLiteral("HaiguKeihi%1").arg(n), row, 2));
        }
        // The incomes of kinds 1 to 5 are computed. Those of 6 and 7 are typed and may be
        // negative.
        if (n <= 5)
            sum(QStringLiteral("HaiguSyotoku%1").arg(n), QString(), row, 3);
        else
            spouseFields_.push_back(amount(QStringLiteral("HaiguSyotoku%1").arg(n), row, 4, true));
        ++row;
    }
    sum(QStringLiteral("HaiguSyotokuGokei"), QStringLiteral("配偶者の合計所得金額"), row, 0);
    sum(QStringLiteral("HaiguTokuKojo"), QStringLiteral("配偶者特別控除額"), row, 3);
    ++row;
    lblLaw = new QLabel(tshtHoken);
    lblLaw->setObjectName(QStringLiteral("lblLaw"));
    g->addWidget(lblLaw, row++, 0, 1, 8);

    // Social insurance and small enterprise.
    label(QStringLiteral("社会保険料"), row++, 0);
    for (int n = 1; n <= 2; ++n) {
        // The first line is fixed to the national pension and read-only; the loops that load and
        // refresh leave it out by its key. Only the second kind is typed.
        QLineEdit* kind = text(QStringLiteral("SyahoKind%1").arg(n), row, 1, 12, n == 2);
        if (n == 1)
            kind->setText(QStringLiteral("国民年金"));
        text(QStringLiteral("SyahoHokenNM%1").arg(n), row, 2, 20);
        text(QStringLiteral("SyahoSimei%1").arg(n), row, 3, 20);
        text(QStringLiteral("SyahoZokugara%1").arg(n), row, 4, 6);
        amount(QStringLiteral("SyahoKingaku%1").arg(n), row, 5);
        ++row;
    }
    sum(QStringLiteral("SyahoGokei"), QStringLiteral("合計（控除額）"), row++, 4);
    label(QStringLiteral("小規模企業共済掛金"), row++, 0);
    const char* const syokibo[3] = {"共済契約の掛金", "年金加入者掛金", "心身障害者契約掛金"};
    for (int n = 1; n <= 3; ++n) {
        label(QString::fromUtf8(syokibo[n - 1]), row, 2 * n - 1);
        // Caption and amount take the column pairs 1 and 2, 3 and 4, 5 and 6 of one row.
        amount(QStringLiteral("SyokiboKingaku%1").arg(n), row, 2 * n);
    }
    ++row;
    sum(QStringLiteral("SyokiboGokei"), QStringLiteral("合計（控除額）"), row, 4);
    // Enter on the last field goes on to the dependants page.
    Amounts.value(QStringLiteral("SyokiboKingaku3"))->installEventFilter(this);
}

// Lays the dependants page: a header, the spouse, two grids, the disability marks and the
// relatives deducted by someone else. Its columns go into the same maps as the premium page's, but
// under "F.", since names such as SyainNM occur in both records.
void TmdlNSinkokuInput::buildFuyouPage()
{
    tshtFuyou = new QWidget();
    tshtFuyou->setObjectName(QStringLiteral("tshtFuyou"));
    addPage(tshtFuyou, QStringLiteral("扶養控除申告書"));
    auto* g = new QGridLayout(tshtFuyou);
    g->setSpacing(2);
    // kind: "mark" shows ○ for 1, "count" the number, else the text.
    const auto text = [&](const QString& column, int r, int col, int bytes, bool input = true,
                          const char* kind = nullptr, int span = 1) {
        TKeyEdit* e = pageEdit(tshtFuyou, QStringLiteral("kedt") + column, bytes, input);
        // The kind tells the loading and saving loops how a column is shown; without one the text
        // is taken as it stands.
        if (kind)
            e->setProperty("kind", QString::fromLatin1(kind));
        if (const std::optional<FieldRule> rule = funcSinkokuRule(QStringLiteral("F.") + column); rule && input)
            procFieldRule(e, *rule);
        else if (input && kind && QLatin1String(kind) == QLatin1String("mark"))
            procFieldRule(e, FieldRule::choice(QStringLiteral("提出"), {QStringLiteral("○")}));
        g->addWidget(e, r, col, 1, span);
        Texts.insert(QStringLiteral("F.") + column, e);
        fieldOf_.insert(e, QStringLiteral("F.") + column);
        connect(e, &QLineEdit::textEdited, this, [this] { Dirty = true; });
        // The filter goes on every text field, but in eventFilter only those with one of its
        // marker properties lose keys to it.
        e->installEventFilter(this);
        return e;
    };
    const auto label = [&](const QString& caption, int r, int col, int span = 1) {
        auto* l = new QLabel(caption, tshtFuyou);
        g->addWidget(l, r, col, 1, span);
        return l;
    };
    const auto amount = [&](const QString& column, int r, int col) {
        auto* e = new TKeyEditDt(tshtFuyou);
        e->setObjectName(QStringLiteral("kedt") + column);
        e->SetMaxDigit(8);
        if (const std::optional<FieldRule> rule = funcSinkokuRule(QStringLiteral("F.") + column))
            procFieldRule(e, *rule);
        g->addWidget(e, r, col);
        Amounts.insert(QStringLiteral("F.") + column, e);
        fieldOf_.insert(e, QStringLiteral("F.") + column);
        // Nothing on this page is computed from the amounts, so typing only has to mark the
        // change.
        connect(e, &QLineEdit::textEdited, this, [this] { Dirty = true; });
        return e;
    };
    // The kind "date" makes MasterItemShow pass the text field by, because eraDateShow fills the
    // era label and the date as a pair.
    const auto eraDate = [&](const QString& column, int r, int col) {
        auto* era = new QLabel(tshtFuyou);
        era->setObjectName(QStringLiteral("lbl") + column);
        g->addWidget(era, r, col);
        text(column, r, col + 1, 8, false, "date");
        return era;
    };

    // Header.
    int r = 0;
    label(QStringLiteral("所轄税務署長等"), r, 0);
    text(QStringLiteral("SyochoNM"), r, 1, 16, false);
    label(QStringLiteral("税務署長"), r, 2);
    text(QStringLiteral("SichoNM"), r, 3, 16);
    // The municipality is stored as a number from 0 to 3 but shown as a character. The property
    // keeps it out of the general loops, which would store the character, and gives it its own
    // keys in eventFilter.
    text(QStringLiteral("SichoKbn"), r, 4, 2)->setProperty("sicho", true);
    procFieldRule(Texts.value(QStringLiteral("F.SichoKbn")),
                  FieldRule::choice(QStringLiteral("市区町村"), {QStringLiteral("市"), QStringLiteral("区"),
                                                               QStringLiteral("町"), QStringLiteral("村")}));
    Texts.value(QStringLiteral("F.SichoKbn"))->setAttribute(Qt::WA_InputMethodEnabled, false);
    auto* sichoBox = new QWidget(tshtFuyou);
    auto* sichoRow = new QHBoxLayout(sichoBox);
    sichoRow->setContentsMargins(0, 0, 0, 0);
    // The labels are compared with the field's text to decide which ones are struck out, so both
    // have to use the same four characters.
    const char* const sichoText[4] = {"市", "区", "町", "村"};
    for (int i = 0; i < 4; ++i) {
        lblSichoKbn[i] = new QLabel(QString::fromUtf8(sichoText[i]), sichoBox);
        lblSichoKbn[i]->setObjectName(QStringLiteral("lblSichoKbn%1").arg(i + 1));
        sichoRow->addWidget(lblSichoKbn[i]);
    }
    g->addWidget(sichoBox, r, 5);
    label(QStringLiteral("長"), r, 6);
    ++r;
    label(QStringLiteral("給与の支払者の名称"), r, 0);
    text(QStringLiteral("KaisyaNM"), r, 1, 40, false, nullptr, 2);
    label(QStringLiteral("法人(個人)番号"), r, 3);
    kedtKMNum = new QLineEdit(tshtFuyou);
    kedtKMNum->setObjectName(QStringLiteral("kedtKMNum"));
    kedtKMNum->setReadOnly(true);
    kedtKMNum->setFocusPolicy(Qt::NoFocus);
    g->addWidget(kedtKMNum, r, 4, 1, 2);
    kcboxHuseji1 = new QCheckBox(QStringLiteral("法人(個人)番号を伏せ字にしない"), tshtFuyou);
    g->addWidget(kcboxHuseji1, r, 6, 1, 3);
    ++r;
    label(QStringLiteral("給与の支払者の所在地"), r, 0);
    text(QStringLiteral("KaisyaAddress1"), r, 1, 40, false, nullptr, 2);
    text(QStringLiteral("KaisyaAddress2"), r, 3, 40, false, nullptr, 3);
    ++r;
    label(QStringLiteral("(ﾌﾘｶﾞﾅ)"), r, 0);
    text(QStringLiteral("SyainKN"), r, 1, 20, false);
    label(QStringLiteral("あなたの氏名"), r, 2);
    text(QStringLiteral("SyainNM"), r, 3, 20, false);
    label(QStringLiteral("個人番号"), r, 4);
    kedtSMNum = new QLineEdit(tshtFuyou);
    kedtSMNum->setObjectName(QStringLiteral("kedtSMNum"));
    // Fourteen places hold the mask of the same length; NumberEntered takes hyphens out again
    // before a number is checked.
    kedtSMNum->setMaxLength(14);
    kedtSMNum->setAttribute(Qt::WA_InputMethodEnabled, false);
    // Locked until bbtnMNEditClick turns the editing of numbers on. The field is not in Texts, so
    // its content reaches the record only by way of Numbers.
    kedtSMNum->setEnabled(false);
    g->addWidget(kedtSMNum, r, 5);
    kcboxHuseji2 = new QCheckBox(QStringLiteral("個人番号を伏せ字にしない"), tshtFuyou);
    g->addWidget(kcboxHuseji2, r, 6, 1, 2);
    bbtnMNEdit = new QPushButton(QStringLiteral("個人番号を編集(&E)"), tshtFuyou);
    bbtnMNEdit->setAutoDefault(false);
    g->addWidget(bbtnMNEdit, r, 8);
    ++r;
    label(QStringLiteral("生年月日"), r, 0);
    lblBirthDay = eraDate(QStringLiteral("BirthDay"), r, 1);
    label(QStringLiteral("〒"), r, 3);
    text(QStringLiteral("YubinCode"), r, 4, 8, false);
    ++r;
    label(QStringLiteral("あなたの住所又は居所"), r, 0);
    text(QStringLiteral("SyainAddress1"), r, 1, 40, false, nullptr, 2);
    text(QStringLiteral("SyainAddress2"), r, 3, 40, false, nullptr, 3);
    ++r;
    label(QStringLiteral("世帯主の氏名"), r, 0);
    text(QStringLiteral("SetaiSimei"), r, 1, 20);
    label(QStringLiteral("あなたとの続柄"), r, 2);
    text(QStringLiteral("Zokugara"), r, 3, 6);
    label(QStringLiteral("配偶者の有無"), r, 4);
    text(QStringLiteral("HaigusyaKbn"), r, 5, 2, false, "mark");
    label(QStringLiteral("従たる給与についての扶養控除申告書の提出"), r, 6, 2);
    // The property marks the one mark field that is typed; the other marks come from the masters
    // and are read-only.
    text(QStringLiteral("TeisyutuKbn"), r, 8, 2, true, "mark")->setProperty("maru", true);
    ++r;

    // The spouse deducted from the main salary.
    label(QStringLiteral("配偶者"), r, 0);
    text(QStringLiteral("HaigusyaSimei"), r, 1, 20, false);
    kedtFMNum = new QLineEdit(tshtFuyou);
    kedtFMNum->setObjectName(QStringLiteral("kedtFMNum"));
    kedtFMNum->setMaxLength(14);
    kedtFMNum->setAttribute(Qt::WA_InputMethodEnabled, false);
    kedtFMNum->setEnabled(false);
    g->addWidget(kedtFMNum, r, 2);
    lblHaigusyaBirthDay = eraDate(QStringLiteral("HaigusyaBirthDay"), r, 3);
    label(QStringLiteral("老人"), r, 5);
    text(QStringLiteral("HaigusyaRojinKbn"), r, 6, 2, false, "mark");
    label(QStringLiteral("特定"), r, 7);
    text(QStringLiteral("HaigusyaTokuteiKbn"), r, 8, 2, false, "mark");
    ++r;
    label(QStringLiteral("住所又は居所"), r, 0);
    text(QStringLiteral("HaigusyaAddress"), r, 1, 80, true, nullptr, 2);
    label(QStringLiteral("所得の見積額"), r, 3);
    amount(QStringLiteral("HaigusyaKingaku"), r, 4);
    label(QStringLiteral("非居住者"), r, 5);
    text(QStringLiteral("HaigusyaKyoju"), r, 6, 2, false, "mark");
    label(QStringLiteral("送金額"), r, 7);
    amount(QStringLiteral("HaigusyaJigyo"), r, 8);
    ++r;
    label(QStringLiteral("異動月日及び事由"), r, 0);
    text(QStringLiteral("HaigusyaJiyu"), r, 1, 40, true, nullptr, 3);
    ++r;
    for (QLineEdit* e : {kedtSMNum, kedtFMNum}) {
        e->installEventFilter(this);
        fieldOf_.insert(e, e == kedtSMNum ? QStringLiteral("SMNum") : QStringLiteral("FMNum"));
        // A number that is refused brings the focus back, so it cannot be left standing unnoticed
        // in the field.
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            if (!NumberEntered(e == kedtSMNum ? 0 : 1, 0, e->text()))
                e->setFocus();
        });
    }

    // Dependants of 16 and over (two lines each), and under 16.
    lblFuyouAge1 = new QLabel(years_.AgeCaption1, tshtFuyou);
    lblFuyouAge1->setObjectName(QStringLiteral("lblFuyouAge1"));
    lblFuyouAge2 = new QLabel(years_.AgeCaption2, tshtFuyou);
    lblFuyouAge2->setObjectName(QStringLiteral("lblFuyouAge2"));
    label(QStringLiteral("控除対象扶養親族（16歳以上）"), r, 0, 2);
    g->addWidget(lblFuyouAge1, r, 2);
    label(QStringLiteral("以前生）"), r, 3);
    ++r;
    // Row -1 is the heading, which is why the titles are set there and handlers have to test for
    // negative rows.
    const auto grid = [&](const char* name, int rows, int cols) {
        auto* t = new Grid(tshtFuyou);
        t->setObjectName(QString::fromLatin1(name));
        t->setFixedTops(1);
        t->setCols(cols);
        t->setItems(rows);
        t->setDefHeight(20);
        t->setEnterDirection(Grid::Right);
        t->setChangeCellTextAt(Grid::Always);
        t->setAllowSelCol(false);
        t->setDisabledColor(QColor(Qt::blue));
        t->setMinimumHeight(160);
        return t;
    };
    // Each dependant takes two rows: entry r has name, address, income and reason in row 2r and
    // number, residence mark and remittance in row 2r + 1. Entry 3 is thus in rows 6 and 7. The
    // loading, saving, key and guidance code all count on this.
    pgFuyouL1 = grid("pgFuyouL1", 2 * kDeclarationLines, 10);
    {
        const struct {
            const char* title;
            int width;
        } cols[10] = {{"氏名／個人番号", 93}, {"続柄", 47}, {"", 33}, {"生年月日", 63}, {"老人", 61},
                      {"特定", 61},           {"住所又は居所", 144}, {"非居住", 28}, {"所得見積額／送金額", 67},
                      {"異動月日及び事由", 89}};
        for (int i = 0; i < 10; ++i) {
            pgFuyouL1->setCellText(-1, i, QString::fromUtf8(cols[i].title));
            pgFuyouL1->setColWidth(i, cols[i].width);
        }
        pgFuyouL1->setColMaxBytes(0, 12);  // the number of the second line
        pgFuyouL1->setColImeMode(0, false);
        pgFuyouL1->setColMaxBytes(6, 80);
        pgFuyouL1->setColMaxBytes(8, 8);
        pgFuyouL1->setColImeMode(8, false);
        pgFuyouL1->setColFormat(8, QStringLiteral("#,##0"));
        pgFuyouL1->setColAlignment(8, Qt::AlignRight | Qt::AlignVCenter);
        pgFuyouL1->setColMaxBytes(9, 60);
        for (int i : {0, 1, 2, 4, 5, 7})
            pgFuyouL1->setColAlignment(i, Qt::AlignCenter);
    }
    g->addWidget(pgFuyouL1, r++, 0, 1, 9);
    label(QStringLiteral("16歳未満の扶養親族"), r, 0, 2);
    g->addWidget(lblFuyouAge2, r, 2, 1, 2);
    ++r;
    // Here a dependant takes a single row, so the row is also the index into NensyoList and
    // Numbers.Nensyo.
    pgNensyoL = grid("pgNensyoL", kDeclarationLines, 9);
    {
        const struct {
            const char* title;
            int width;
        } cols[9] = {{"氏名", 93}, {"個人番号", 93}, {"続柄", 47}, {"", 33}, {"生年月日", 63},
                     {"住所又は居所", 110}, {"国外", 28}, {"所得見積額", 70}, {"異動月日及び事由", 149}};
        for (int i = 0; i < 9; ++i) {
            pgNensyoL->setCellText(-1, i, QString::fromUtf8(cols[i].title));
            pgNensyoL->setColWidth(i, cols[i].width);
        }
        pgNensyoL->setColMaxBytes(1, 12);
        pgNensyoL->setColImeMode(1, false);
        pgNensyoL->setColMaxBytes(5, 80);
        pgNensyoL->setColMaxBytes(7, 8);
        pgNensyoL->setColImeMode(7, false);
        pgNensyoL->setColFormat(7, QStringLiteral("#,##0"));
        pgNensyoL->setColAlignment(7, Qt::AlignRight | Qt::AlignVCenter);
        pgNensyoL->setColMaxBytes(8, 56);
        for (int i : {1, 2, 3, 6})
            pgNensyoL->setColAlignment(i, Qt::AlignCenter);
    }
    g->addWidget(pgNensyoL, r++, 0, 1, 9);
    // The masters' cells are never typed in, also before an employee is
    // shown.
    for (int line = 0; line < kDeclarationLines; ++line)
        gridLineEnable(line);
    for (Grid* t : {pgFuyouL1, pgNensyoL}) {
        connect(t, &Grid::ChangeText, this, [this](int, int) {
            // The grid reports texts set by the program as well; the three flags leave only what
            // the user changed on a page that is fully shown.
            if (ShowDone && !gridShowing_ && !saving_)
                Dirty = true;
        });
        connect(t, &Grid::CellGotFocus, this, [this, t](int row, int col) { gridCellEntered(t, row, col); });
        connect(t, &Grid::CellLostFocus, this, [this, t](int row, int col) { gridCellLeft(t, row, col); });
        // One click opens an input cell with its text selected, so that typing replaces it. Where
        // StartEdit refuses, nothing is selected.
        connect(t, &Grid::CellClick, this, [t](int row, int col) {
            if (row >= 0 && col >= 0 && t->StartEdit())
                t->SelectAllText();
        });
        connect(t, &Grid::Exit, this, [this, t] {
            // A number being typed is checked when the grid is left too.
            gridCellLeft(t, t->Row(), t->Col());
            const QSignalBlocker block(t);
            // Goes back to the first address cell, ready for the next visit. The signals are
            // blocked because this is no cell the user entered: it must not change the guidance or
            // open a number.
            t->SelectCell(0, t == pgFuyouL1 ? 6 : 5);
            t->setTopRow(0);
        });
        // The cells are read by their fields' rules when their edit ends.
        procGridRules(t, [t](int row, int col) {
            // Names a cell's rule by grid, column and line: the remittance in row 7, column 8 is
            // "pgFuyouL1:8:1" and the income above it "pgFuyouL1:8:0". The grid with single rows
            // always has 0 as the last part.
            const bool twoLines = t->objectName() == QLatin1String("pgFuyouL1");
            return funcSinkokuRule(QStringLiteral("%1:%2:%3").arg(t->objectName()).arg(col).arg(twoLines ? row % 2 : 0));
        });
        connect(t, &Grid::KeyDown, this, [this, t](int& key, Qt::KeyboardModifiers) { gridEnter(t, key); });
    }

    // Disability, widow and working student: marks from the masters, the
    // details typed.
    label(QStringLiteral("障害者、寡婦、寡夫又は勤労学生"), r++, 0, 3);
    const struct {
        const char* caption;
        const char* column;
        const char* kind;
    } marks[] = {{"本人 一般の障害者", "IpanSyogai1", "mark"}, {"特別障害者", "TokuSyogai1", "mark"},
                 {"配偶者 一般の障害者", "IpanSyogai2", "mark"}, {"特別障害者", "TokuSyogai2", "mark"},
                 {"同居特別障害者", "DTokuSyogai2", "mark"}, {"扶養 一般の障害者", "IpanSyogai3", "count"},
                 {"特別障害者", "TokuSyogai3", "count"}, {"同居特別障害者", "DTokuSyogai3", "count"},
                 {"寡婦", "KafuWoman", "mark"}, {"特別の寡婦", "TKafuWoman", "mark"},
                 {"寡夫", "KafuMan", "mark"}, {"勤労学生", "Gakusei", "mark"}};
    int mc = 0;
    // Each mark takes a caption and a field, so mc grows by 2 and four marks fill a row. Twelve
    // marks make exactly three rows; with another number the part below would start in a row that
    // is only partly used.
    for (const auto& m : marks) {
        label(QString::fromUtf8(m.caption), r, mc % 8);
        text(QString::fromLatin1(m.column), r, mc % 8 + 1, 2, false, m.kind);
        mc += 2;
        if (mc % 8 == 0)
            ++r;
    }
    label(QStringLiteral("左記の内容"), r, 0);
    label(QStringLiteral("異動月日及び事由"), r, 4);
    ++r;
    for (int n = 1; n <= 5; ++n) {
        text(QStringLiteral("SyogaiNaiyo%1").arg(n), r, 0, 66, true, nullptr, 4);
        text(QStringLiteral("SyogaiJiyu%1").arg(n), r, 4, 26, true, nullptr, 3);
        ++r;
    }

    // Dependants deducted by another earner.
    label(QStringLiteral("他の所得者が控除を受ける扶養親族等"), r++, 0, 4);
    // The record numbers these two relatives 7 and 8, and n - 7 turns that into the index of the
    // picker and date arrays.
    for (int n = 7; n <= 8; ++n) {
        text(QStringLiteral("FuyouKana%1").arg(n), r, 0, 20);
        text(QStringLiteral("FuyouSimei%1").arg(n), r, 1, 20);
        text(QStringLiteral("FuyouZokugara%1").arg(n), r, 2, 6);
        // The birth date: an era picker of the era table, chosen by its
        // letter too, and "YY/MM/DD".
        auto* era = new TKeyDBLookupComboBox(tshtFuyou);
        era->setObjectName(QStringLiteral("kdlcbFBirthDay%1").arg(n));
        era->setFixedWidth(60);
        loadEraList(era, EraList::Names, kCaption);
        auto* date = new QLineEdit(tshtFuyou);
        date->setObjectName(QStringLiteral("kedtFBirthDay%1").arg(n));
        date->setInputMask(QStringLiteral("00/00/00;_"));
        date->setAttribute(Qt::WA_InputMethodEnabled, false);
        g->addWidget(era, r, 3);
        g->addWidget(date, r, 4);
        kdlcbFBirthDay[n - 7] = era;
        kedtFBirthDay[n - 7] = date;
        // Era and date are registered for the guidance only. Together they make one stored column,
        // so SinkokuShow and SinkokuSave treat them as a pair outside the general loops.
        fieldOf_.insert(era, QStringLiteral("F.FuyouEra%1").arg(n));
        fieldOf_.insert(date, QStringLiteral("F.FuyouBirthDay%1").arg(n));
        // The index also changes when an employee is loaded, so it counts as a change only after
        // ShowDone.
        connect(era, &QComboBox::currentIndexChanged, this, [this] { Dirty = Dirty || ShowDone; });
        connect(date, &QLineEdit::textEdited, this, [this] { Dirty = true; });
        // A date that is none in the chosen era is refused when left, and
        // the date stored stays. The field is of its era in a company of
        // Western dates too: its mask holds a year of two digits.
        procFieldRule(date, funcSinkokuRule(QStringLiteral("F.FuyouBirthDay%1").arg(n))->asEraForm(), era);
        text(QStringLiteral("FuyouAddress%1").arg(n), r, 5, 80, true, nullptr, 2);
        text(QStringLiteral("FuyouJiyu%1").arg(n), r, 7, 56, true, nullptr, 2);
        ++r;
        label(QStringLiteral("控除を受ける他の所得者"), r, 0);
        text(QStringLiteral("FuyouSimei%1B").arg(n), r, 1, 20);
        text(QStringLiteral("FuyouZokugara%1B").arg(n), r, 2, 6);
        text(QStringLiteral("FuyouAddress%1B").arg(n), r, 3, 64, true, nullptr, 4);
        ++r;
    }
}

// Adds the income estimates and, for 2025 and later, the table of relatives aged 19 to 22. What is
// made here may be missing in other years, so users of lblAdjust and tblTokutei test the pointer
// first.
void TmdlNSinkokuInput::buildKisoPage()
{
    tshtKiso = new QWidget();
    tshtKiso->setObjectName(QStringLiteral("tshtKiso"));
    addPage(tshtKiso, QStringLiteral("基礎控除・配偶者控除等"));
    auto* g = new QGridLayout(tshtKiso);
    const auto amount = [&](const QString& column, const QString& caption, int r) {
        g->addWidget(new QLabel(caption, tshtKiso), r, 0);
        auto* e = new TKeyEditDt(tshtKiso);
        e->setObjectName(QStringLiteral("kedt") + column);
        e->SetMaxDigit(9);
        // The rule is taken without a test: a column added here needs its entry in
        // funcSinkokuRule.
        procFieldRule(e, *funcSinkokuRule(column));
        g->addWidget(e, r, 1);
        Amounts.insert(column, e);
        fieldOf_.insert(e, column);
        connect(e, &QLineEdit::textChanged, this, [this] {
            Dirty = Dirty || ShowDone;
            SinkokuKeisan();
        });
    };
    amount(QStringLiteral("KyuyoMitumori"), QStringLiteral("あなたの本年中の給与の収入金額の見積額"), 0);
    amount(QStringLiteral("SonotaMitumori"), QStringLiteral("給与所得以外の所得の合計額の見積額"), 1);
    auto* income = new QLabel(tshtKiso);
    income->setObjectName(QStringLiteral("lblSyainSyotoku"));
    Sums.insert(QStringLiteral("SyainSyotoku"), income);
    g->addWidget(new QLabel(QStringLiteral("あなたの合計所得金額の見積額"), tshtKiso), 2, 0);
    g->addWidget(income, 2, 1);
    lblAdjust = new QLabel(tshtKiso);
    lblAdjust->setObjectName(QStringLiteral("lblAdjust"));
    lblAdjust->setWordWrap(true);
    g->addWidget(lblAdjust, 3, 0, 1, 2);
    if (KaisyaDef.SyoriNen >= 2025) {
        // Relatives aged 19-22: their estimated income decides between a
        // dependant and the specific-relative deduction.
        g->addWidget(new QLabel(QStringLiteral("19歳以上23歳未満の親族（特定親族）"), tshtKiso), 4, 0, 1, 2);
        tblTokutei = new QTableWidget(0, 4, tshtKiso);
        tblTokutei->setObjectName(QStringLiteral("tblTokutei"));
        tblTokutei->setHorizontalHeaderLabels({QStringLiteral("氏名"), QStringLiteral("年齢"),
                                               QStringLiteral("所得の見積額"), QStringLiteral("控除")});
        g->addWidget(tblTokutei, 5, 0, 1, 2);
        connect(tblTokutei, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
            // Only the income column is input. The row test guards against a table that is longer
            // than the list behind it.
            if (item->column() != 2 || item->row() >= int(Relatives.size()))
                return;
            // The commas go before the conversion, so "1,230,000" becomes 1230000; a text that is
            // no number gives 0.
            Relatives[size_t(item->row())].Syotoku = Yen(funcCommaDelete(item->text()).toLongLong());
            Dirty = true;
            // Shows the amount formatted and the deduction that follows from it; TokuteiShow
            // blocks the table's signals, so this handler is not entered again.
            TokuteiShow();
        });
        g->setRowStretch(6, 1);
    } else {
        g->setRowStretch(4, 1);
    }
}

// ------------------------------------------------------------ list

void TmdlNSinkokuInput::FormShow()
{
    TmdlDefaultForm::FormShow();
    // Only a first showing fills the list; when it already has entries, the employee on screen and
    // the search stay.
    if (tvGroup->topLevelItemCount() == 0)
        refill(false);
}

// Reads the employees again in the chosen order, with or without the current search. Callers save
// first, because the list may end up on another employee.
void TmdlNSinkokuInput::refill(bool keepSearch)
{
    // Remembered so that SyainTreeMake can select the same employee at his new place.
    if (QTreeWidgetItem* cur = tvGroup->currentItem())
        KeepSyainKey = cur->data(0, Qt::UserRole).toInt();
    if (!keepSearch) {
        Syain.SearchText.clear();
        Syain.SearchBind = {};
    }
    Syain.SortKbn = kcmbSort->currentIndex();
    Syain.GetRecord();
    Syain.TableCreate();
    SyainTreeMake();
}

void TmdlNSinkokuInput::SyainTreeMake()
{
    // Clearing and filling change the current item several times; without the block each change
    // would load an employee. The one call at the end does it once.
    const QSignalBlocker block(tvGroup);
    tvGroup->clear();
    QTreeWidgetItem* select = nullptr;
    for (const THFKSyainRec& r : Syain.SyainList) {
        auto* item = new QTreeWidgetItem(tvGroup, {funcSinkokuListText(r.SyainCD, r.SyainNM)});
        item->setData(0, Qt::UserRole, r.SearchKey);
        // The first employee is taken at once and replaced when the remembered key turns up, so a
        // key that is no longer listed falls back to the top of the list.
        if (!select || r.SearchKey == KeepSyainKey)
            select = item;
    }
    lblSyainCnt->setText(QStringLiteral("%1件").arg(tvGroup->topLevelItemCount()));
    if (select)
        tvGroup->setCurrentItem(select);
    tvGroupClick();
}

// The single way to change the employee on screen, reached from clicks, the keyboard and
// SyainTreeMake.
void TmdlNSinkokuInput::tvGroupClick()
{
    QTreeWidgetItem* item = tvGroup->currentItem();
    if (!item)
        return;
    const int key = item->data(0, Qt::UserRole).toInt();
    // Rebuilding the list around the same employee does not read him again, so the fields keep
    // what they show.
    if (key == CurKey && ShowDone)
        return;
    // The employee on screen is written before another is shown; when
    // that fails he stays.
    if (CurKey != 0 && Dirty && !SinkokuSave()) {
        // Marks the old employee again with signals blocked, since this selection must not start
        // another change and save.
        const QSignalBlocker block(tvGroup);
        for (int i = 0; i < tvGroup->topLevelItemCount(); ++i)
            if (tvGroup->topLevelItem(i)->data(0, Qt::UserRole).toInt() == CurKey)
                tvGroup->setCurrentItem(tvGroup->topLevelItem(i));
        return;
    }
    // Set before the reads, because SinkokuReload and all that follows it go by CurKey.
    CurKey = key;
    Syain.InsertRecord(key);
    if (!Syain.Warning.isEmpty())
        funcMsgDlg(Syain.Warning, MsgKind::Warning);
    SinkokuReload();
}

void TmdlNSinkokuInput::SinkokuReload()
{
    // The numbers of the employee who leaves the screen go first.
    Numbers.Clear();
    // Each employee shown gets his own entry in the view log.
    viewLogged_ = false;
    MNErrFlag = false;
    mnErrGrid_ = nullptr;
    // The life scale and the income adjustment depend on the household.
    dep_ = {};
    try {
        // dep_ was emptied just before, so an employee without a row, or a failed read, is
        // computed with zeros and not with the household of the one before.
        db::Query q(company_, QStringLiteral("SELECT Nensyo, Tokutei, IppanU23, TokuSyogai, DoTokuSyogai "
                                             "FROM \"tFuyouSet.DB\" WHERE Syain = :K"));
        q.bind(QStringLiteral("K"), CurKey);
        q.open();
        if (!q.eof()) {
            dep_.Nensyo = q.field(0).asInteger();
            dep_.Tokutei = q.field(1).asInteger();
            dep_.IppanU23 = q.field(2).asInteger();
            dep_.TokuSyogai = q.field(3).asInteger();
            dep_.DoTokuSyogai = q.field(4).asInteger();
        }
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("SinkokuReload"));
    }
    Hoken.GetRecord(CurKey);
    Fuyou.GetRecord(CurKey);
    MNumCopy();
    Relatives.clear();
    // The table exists only in years with the specific-relative deduction; otherwise Relatives
    // stays empty and SinkokuSave passes no list.
    if (tblTokutei) {
        try {
            Relatives = funcTokuteiSinzokuList(company_, CurKey, KaisyaDef.SyoriNen);
        } catch (const db::DbError& e) {
            procDBEngineError(e, kCaption, QStringLiteral("SinkokuReload"));
        }
    }
    // Showing comes last, when both records, the numbers and the household data belong to the new
    // employee.
    SinkokuShow();
    TokuteiShow();
}

// Takes the numbers from the record just read. From here on screen and checks work on Numbers, and
// the record gets them back through the save.
void TmdlNSinkokuInput::MNumCopy()
{
    Numbers.Copy(Fuyou.FuyouRec);
}

QString TmdlNSinkokuInput::MNumFormat(const QString& number)
{
    return funcNumberText(number, false, true);
}

// ------------------------------------------------------------ show

namespace {

// Accepts a date however the database hands it over: as date, date and time, ISO text of which the
// first ten characters count, or plain number. Null becomes 0, which the callers read as no date.
TDateTime dateOf(const QVariant& v)
{
    if (v.isNull())
        return 0;
    switch (v.typeId()) {
    case QMetaType::QDate: return fromQDate(v.toDate());
    case QMetaType::QDateTime: return fromQDateTime(v.toDateTime());
    case QMetaType::QString: return fromQDate(QDate::fromString(v.toString().left(10), Qt::ISODate));
    default: return v.toDouble();
    }
}

}  // namespace

void TmdlNSinkokuInput::eraDateShow(QLabel* era, QLineEdit* date, TDateTime d)
{
    const TEraOf e = funcEraOf(eras_, d);
    // Era and date are blanked together, so that no era stands beside an empty date.
    era->setText(d > 0 ? e.name : QString());
    date->setText(d > 0 ? funcGenDtToS(d, kCaption) : QString());
}

// Fills the typed fields first and leaves the masters' part to MasterItemShow. ShowDone is off
// throughout, so the change handlers neither mark the page nor compute from a mixture of two
// employees.
void TmdlNSinkokuInput::SinkokuShow()
{
    ShowDone = false;
    const masters::RowValues& h = Hoken.HokenRec;
    const masters::RowValues& f = Fuyou.FuyouRec.Header;
    for (auto it = Texts.begin(); it != Texts.end(); ++it) {
        const QString key = it.key();
        QLineEdit* e = it.value();
        if (key.startsWith(QStringLiteral("F."))) {
            // The typed fields of the dependants page; the masters' parts
            // follow in MasterItemShow.
            if (!e->isReadOnly() && !e->property("sicho").isValid()) {
                // Drops the "F." to get the column of the record.
                const QString column = key.mid(2);
                e->setText(e->property("kind").toString() == QLatin1String("mark")
                               ? (f.i(column) == 1 ? QStringLiteral("○") : QString())
                               : f.s(column));
            }
            continue;
        }
        if (e->isReadOnly() || key == QStringLiteral("SyahoKind1"))
            continue;
        // Kinds are stored as numbers and shown as text; the earthquake group has its own pair of
        // texts.
        if (key.contains(QStringLiteral("Kubun")))
            e->setText(funcKubunText(h.i(key), key.startsWith(QStringLiteral("Jisin"))));
        else if (key.contains(QStringLiteral("Kikan")))
            e->setText(QString::number(h.i(key)));
        else
            e->setText(h.s(key));
    }
    const int sicho = f.i(QStringLiteral("SichoKbn"));
    const char* const sichoText[4] = {"市", "区", "町", "村"};
    // A stored value outside 0 to 3 is shown as the first kind.
    Texts.value(QStringLiteral("F.SichoKbn"))
        ->setText(QString::fromUtf8(sichoText[sicho >= 0 && sicho <= 3 ? sicho : 0]));
    for (auto it = Amounts.begin(); it != Amounts.end(); ++it) {
        const QString key = it.key();
        const Yen v = key.startsWith(QStringLiteral("F.")) ? yenOf(f, key.mid(2)) : yenOf(h, key);
        it.value()->SetValue(Currency::fromYen(v));
    }
    for (int i = 0; i < 2; ++i) {
        const TDateTime d = dateOf(f.value(QStringLiteral("FuyouBirthDay%1").arg(7 + i)));
        const TEraOf e = funcEraOf(eras_, d);
        // No date, no era: the picker left blank.
        kdlcbFBirthDay[i]->SetFieldValue(d > 0 && e.key > 0 ? QVariant(e.key) : QVariant());
        int y = 0, m = 0, day = 0;
        if (d > 0)
            decodeDate(d, y, m, day);
        // Writes two digits each for the mask: year 5 of an era, 7 March, becomes "05/03/07". The
        // year is that of the era, not the Western one.
        kedtFBirthDay[i]->setText(d > 0 && e.key != 0 ? QString::asprintf("%.2d/%.2d/%.2d", e.year, m, day) : QString());
    }
    // The typed cells of the two grids.
    gridShowing_ = true;
    for (int r = 0; r < kDeclarationLines; ++r) {
        const TFuyouListRec1& l = Fuyou.FuyouRec.FuyouList[size_t(r)];
        // An unused line shows blank amounts; a 0 would look like an entry.
        const bool named = !l.FuyouSimei.isEmpty();
        pgFuyouL1->setCellText(2 * r, 6, l.FuyouAddress);
        pgFuyouL1->setCellText(2 * r, 8, named ? funcAmount(l.FuyouKingaku, true) : QString());
        pgFuyouL1->setCellText(2 * r, 9, l.FuyouJiyu);
        pgFuyouL1->setCellText(2 * r + 1, 8, named ? funcAmount(l.FuyouJigyo, true) : QString());
        const TNensyoListRec& n = Fuyou.FuyouRec.NensyoList[size_t(r)];
        pgNensyoL->setCellText(r, 5, n.NensyoAddress);
        pgNensyoL->setCellText(r, 7, n.NensyoSimei.isEmpty() ? QString() : funcAmount(n.NensyoKingaku, true));
        pgNensyoL->setCellText(r, 8, n.NensyoJiyu);
    }
    gridShowing_ = false;
    MasterItemShow();
    // The order is needed: filling may have touched Dirty, so it is reset here, and SinkokuKeisan
    // computes only once ShowDone is on.
    ShowDone = true;
    Dirty = false;
    SinkokuKeisan();
    // Plain display stays on from one employee to the next, so showing the next one counts as a
    // look at his numbers and is logged.
    if (unmasked_[1])
        noteView();
}

void TmdlNSinkokuInput::spouseState()
{
    // The spouse section is open only for an employee with a spouse.
    const bool spouse = Fuyou.FuyouRec.Header.i(QStringLiteral("HaigusyaKbn")) == 1;
    for (QWidget* w : spouseFields_) {
        w->setEnabled(spouse);
        w->setStyleSheet(spouse ? QStringLiteral("background: #ffffc0") : QStringLiteral("background: white; color: blue"));
    }
    // While an employee is being loaded ShowDone is off, and his fields are left as read. Only a
    // refresh after another window was used gets here.
    if (!spouse && ShowDone) {
        // The master refresh after the spouse went: nothing of his stays.
        for (QWidget* w : spouseFields_) {
            // The amount fields are tested first because they are line edits too and need a real
            // zero, not just an empty text.
            if (auto* a = qobject_cast<TKeyEditDt*>(w))
                a->SetValue(Currency());
            else if (auto* e = qobject_cast<QLineEdit*>(w))
                e->clear();
        }
        for (const char* col : {"HaigusyaKN", "HaigusyaNM"})
            Texts.value(QString::fromLatin1(col))->clear();
    }
}

// Called at the end of SinkokuShow and again after the employee or family window was used. It
// therefore remembers ShowDone and gives it back at the end, where it would otherwise end the
// loading too early or leave the page unable to compute.
void TmdlNSinkokuInput::MasterItemShow()
{
    // Only what comes from the masters is shown again; what was typed
    // stays on screen.
    const bool was = ShowDone;
    ShowDone = false;
    const masters::RowValues& h = Hoken.HokenRec;
    const masters::RowValues& f = Fuyou.FuyouRec.Header;
    for (auto it = Texts.begin(); it != Texts.end(); ++it) {
        QLineEdit* e = it.value();
        // Read-only is the mark of a masters' field; typed ones keep what is on screen.
        if (!e->isReadOnly())
            continue;
        const QString key = it.key();
        if (!key.startsWith(QStringLiteral("F."))) {
            if (key != QStringLiteral("SyahoKind1"))
                e->setText(h.s(key));
            continue;
        }
        const QString column = key.mid(2);
        const QString kind = e->property("kind").toString();
        if (kind == QLatin1String("mark"))
            e->setText(f.i(column) == 1 ? QStringLiteral("○") : QString());
        else if (kind == QLatin1String("count"))
            e->setText(QString::number(f.i(column)));
        else if (kind != QLatin1String("date"))
            e->setText(f.s(column));
    }
    eraDateShow(lblBirthDay, Texts.value(QStringLiteral("F.BirthDay")), dateOf(f.value(QStringLiteral("BirthDay"))));
    eraDateShow(lblHaigusyaBirthDay, Texts.value(QStringLiteral("F.HaigusyaBirthDay")),
                dateOf(f.value(QStringLiteral("HaigusyaBirthDay"))));
    const QString sicho = Texts.value(QStringLiteral("F.SichoKbn"))->text();
    for (QLabel* l : lblSichoKbn) {
        QFont font = l->font();
        // Crosses out the kinds that do not apply, as one would on the paper form.
        font.setStrikeOut(l->text() != sicho);
        l->setFont(font);
    }
    // The spouse's residence mark: a plain read of the family row.
    lblHaigusyaKyoju->clear();
    try {
        db::Query q(company_, QStringLiteral("SELECT KyojuKbn FROM \"tFamily.DB\" WHERE Syain = :K AND GroupKbn = 0 "
                                             "ORDER BY RowID LIMIT 1"));
        q.bind(QStringLiteral("K"), CurKey);
        q.open();
        // The mark stands for a stored 0; a null or a missing row leaves it blank.
        if (!q.eof() && !q.field(0).isNull() && q.field(0).asInteger() == 0)
            lblHaigusyaKyoju->setText(QStringLiteral("○"));
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("MasterItemShow"));
    }
    // spouseState has to see the caller's ShowDone to know a refresh from a first load, so it is
    // given back for this one call and switched off again for the grids.
    ShowDone = was;
    spouseState();
    ShowDone = false;
    // The masters' cells of the grids.
    const auto era = [this](TDateTime d) { return d > 0 ? funcEraOf(eras_, d).name : QString(); };
    const auto date = [](TDateTime d) { return d > 0 ? funcGenDtToS(d, kCaption) : QString(); };
    gridShowing_ = true;
    for (int r = 0; r < kDeclarationLines; ++r) {
        const TFuyouListRec1& l = Fuyou.FuyouRec.FuyouList[size_t(r)];
        const QStringList cells = {l.FuyouSimei,
                                   l.FuyouZokugara,
                                   era(l.FuyouBirthDay),
                                   date(l.FuyouBirthDay),
                                   l.FuyouRojinKbn == 1   ? QStringLiteral("同居老親等")
                                   : l.FuyouRojinKbn == 2 ? QStringLiteral("その他")
                                                          : QString(),
                                   l.FuyouTokuteiKbn == 1 ? QStringLiteral("○") : QString()};
        // The six texts go to columns 0 to 5 of the upper row; the residence mark sits in the
        // lower one.
        for (int col = 0; col < cells.size(); ++col)
            pgFuyouL1->setCellText(2 * r, col, cells[col]);
        pgFuyouL1->setCellText(2 * r + 1, 7, l.FuyouKyoju == 1 ? QStringLiteral("○") : QString());
        gridLineEnable(r);
        const TNensyoListRec& n = Fuyou.FuyouRec.NensyoList[size_t(r)];
        const QStringList young = {n.NensyoSimei, QString(), n.NensyoZokugara, era(n.NensyoBirthDay),
                                   date(n.NensyoBirthDay), QString(),
                                   n.NensyoKokugai == 1 ? QStringLiteral("○") : QString()};
        // Columns 1 and 5, the number and the typed address, are only place holders in the list
        // and must not be overwritten here.
        for (int col = 0; col < young.size(); ++col)
            if (col != 1 && col != 5)
                pgNensyoL->setCellText(r, col, young[col]);
    }
    gridShowing_ = false;
    // Called after gridShowing_ is released, because it sets and clears that flag itself.
    showNumbers();
    ShowDone = was;
}

void TmdlNSinkokuInput::gridLineEnable(int r)
{
    // A line without a dependant keeps nothing typed into it: its cells take
    // no typing.
    const bool adult = !Fuyou.FuyouRec.FuyouList[size_t(r)].FuyouSimei.isEmpty();
    const bool young = !Fuyou.FuyouRec.NensyoList[size_t(r)].NensyoSimei.isEmpty();
    for (int col = 0; col < 10; ++col) {
        // Address, income and reason are open in the upper row, in the lower one the remittance
        // and, once numbers may be edited, the number. Every other cell shows masters' data.
        pgFuyouL1->setCellEnabled(2 * r, col, adult && (col == 6 || col == 8 || col == 9));
        pgFuyouL1->setCellEnabled(2 * r + 1, col, adult && (col == 8 || (col == 0 && editing_)));
    }
    for (int col = 0; col < 9; ++col)
        pgNensyoL->setCellEnabled(r, col, young && (col == 5 || col == 7 || col == 8 || (col == 1 && editing_)));
}

// The one place that decides between number, mask and blank. unmasked_ has the company number of
// the dependants page at 0, the personal numbers at 1 and the corporate number of the premium page
// at 2. A missing number stays blank, so that a mask tells there is one.
void TmdlNSinkokuInput::showNumbers()
{
    const QString company = recordText(KaisyaDef.MNum);
    kedtKMNum->setText(unmasked_[0] ? funcNumberText(company) : (funcNumberText(company).isEmpty() ? QString() : kMask16));
    kedtKMNum2->setText(unmasked_[2] ? funcNumberText(company, true)
                                     : (company.size() == 13 ? kMask16 : QString()));
    const auto personal = [this](const QString& n) {
        const QString shown = MNumFormat(n);
        return unmasked_[1] ? shown : (shown.isEmpty() ? QString() : kMask14);
    };
    // The field being typed into keeps the plain number, or a refresh would put the mask under the
    // cursor.
    kedtSMNum->setText(editing_ && kedtSMNum->hasFocus() ? Numbers.Syain : personal(Numbers.Syain));
    kedtFMNum->setText(editing_ && kedtFMNum->hasFocus() ? Numbers.Haigu : personal(Numbers.Haigu));
    gridShowing_ = true;
    for (int r = 0; r < kDeclarationLines; ++r) {
        pgFuyouL1->setCellText(2 * r + 1, 0, personal(Numbers.Fuyou[size_t(r)]));
        pgNensyoL->setCellText(r, 1, personal(Numbers.Nensyo[size_t(r)]));
        // Editing may just have been turned on, which opens the number cells of used lines.
        gridLineEnable(r);
    }
    gridShowing_ = false;
}

// Collects the figures as they stand on screen, so the sums follow unsaved input. Field numbers
// start at 1 and the arrays at 0, hence n - 1 throughout.
TSinkokuInput TmdlNSinkokuInput::PageInput() const
{
    TSinkokuInput in;
    const auto amount = [this](const QString& k) { return yenOf(Amounts.value(k)); };
    const auto kind = [this](const QString& k) { return Texts.value(k) ? Texts.value(k)->text() : QString(); };
    for (int n = 1; n <= 4; ++n) {
        in.IpanKubun[size_t(n - 1)] = kind(c("Ipan", "Kubun", n));
        in.IpanKingaku[size_t(n - 1)] = amount(c("Ipan", "Kingaku", n));
    }
    for (int n = 1; n <= 2; ++n) {
        in.KaigoKingaku[size_t(n - 1)] = amount(c("Kaigo", "Kingaku", n));
        in.JisinKubun[size_t(n - 1)] = kind(c("Jisin", "Kubun", n));
        in.JisinKingaku[size_t(n - 1)] = amount(c("Jisin", "Kingaku", n));
        in.SyahoKingaku[size_t(n - 1)] = amount(QStringLiteral("SyahoKingaku%1").arg(n));
    }
    for (int n = 1; n <= 3; ++n) {
        in.NenkinKubun[size_t(n - 1)] = kind(c("Nenkin", "Kubun", n));
        in.NenkinKingaku[size_t(n - 1)] = amount(c("Nenkin", "Kingaku", n));
        in.SyokiboKingaku[size_t(n - 1)] = amount(QStringLiteral("SyokiboKingaku%1").arg(n));
    }
    for (int n = 1; n <= 7; ++n) {
        in.HaiguSyunyu[size_t(n - 1)] = amount(QStringLiteral("HaiguSyunyu%1").arg(n));
        // The first expense is a result of the computation and has no field to read.
        if (n > 1)
            in.HaiguKeihi[size_t(n - 1)] = amount(QStringLiteral("HaiguKeihi%1").arg(n));
    }
    in.HaiguSyotoku6 = amount(QStringLiteral("HaiguSyotoku6"));
    in.HaiguSyotoku7 = amount(QStringLiteral("HaiguSyotoku7"));
    in.HaiguMitumori = amount(QStringLiteral("HaiguMitumori"));
    in.KyuyoMitumori = amount(QStringLiteral("KyuyoMitumori"));
    in.SonotaMitumori = amount(QStringLiteral("SonotaMitumori"));
    return in;
}

// Recomputes all sums on each change instead of tracking which depend on it. During loading it
// returns at once, and SinkokuShow calls it when all fields are in place.
void TmdlNSinkokuInput::SinkokuKeisan()
{
    if (!ShowDone)
        return;
    THokenKoujoSums s;
    engine::YearEndRegime regime;
    try {
        regime = engine::yearEndRegime(KaisyaDef.SyoriNen, recordText(KaisyaDef.NendoNo));
        s = yearend::SinkokuKeisan(PageInput(), dep_, KaisyaDef.SyoriNen, recordText(KaisyaDef.NendoNo));
        lblLaw->clear();
    } catch (const engine::YearEndRuleError& e) {
        // A year without rules shows why instead of a figure.
        for (QLabel* l : Sums)
            l->clear();
        lblLaw->setText(e.message());
        if (lblAdjust)
            lblAdjust->setText(e.message());
        return;
    }
    const std::pair<const char*, Yen> values[] = {
        {"IpanGokeiA", s.IpanGokeiA},   {"IpanGokeiB", s.IpanGokeiB},     {"IpanGokei1", s.IpanGokei1},
        {"IpanGokei2", s.IpanGokei2},   {"IpanGokei3", s.IpanGokei3},     {"IpanGokei", s.IpanGokei},
        {"KaigoGokeiC", s.KaigoGokeiC}, {"KaigoGokei", s.KaigoGokei},     {"NenkinGokeiD", s.NenkinGokeiD},
        {"NenkinGokeiE", s.NenkinGokeiE}, {"NenkinGokei4", s.NenkinGokei4}, {"NenkinGokei5", s.NenkinGokei5},
        {"NenkinGokei6", s.NenkinGokei6}, {"NenkinGokei", s.NenkinGokei}, {"SeimeiGokei", s.SeimeiGokei},
        {"JisinGokeiB", s.JisinGokeiB}, {"JisinGokeiC", s.JisinGokeiC},   {"JisinGokei", s.JisinGokei},
        {"HaiguSyotokuGokei", s.HaiguSyotokuGokei}, {"HaiguTokuKojo", s.HaiguTokuKojo},
        {"SyahoGokei", s.SyahoGokei},   {"SyokiboGokei", s.SyokiboGokei}, {"SyainSyotoku", s.SyainSyotoku},
        {"HaiguKeihi1", s.HaiguKeihi1},
    };
    for (const auto& [name, v] : values)
        if (QLabel* l = Sums.value(QString::fromLatin1(name)))
            l->setText(sumText(v));
    for (int n = 1; n <= 5; ++n)
        Sums.value(QStringLiteral("HaiguSyotoku%1").arg(n))->setText(sumText(s.HaiguSyotoku[size_t(n - 1)]));
    if (lblAdjust)
        lblAdjust->setText(funcSyotokuChoseiText(yenOf(Amounts.value(QStringLiteral("KyuyoMitumori"))), dep_, regime));
}

void TmdlNSinkokuInput::TokuteiShow()
{
    if (!tblTokutei)
        return;
    // The handler of itemChanged calls this method, so filling the table with signals on would
    // lead back here.
    const QSignalBlocker block(tblTokutei);
    tblTokutei->setRowCount(int(Relatives.size()));
    // When the year has no rules, the reason stands in the deduction column of each relative; the
    // names and incomes are still shown.
    QString refused;
    engine::YearEndRegime regime;
    try {
        regime = engine::yearEndRegime(KaisyaDef.SyoriNen, recordText(KaisyaDef.NendoNo));
    } catch (const engine::YearEndRuleError& e) {
        refused = e.message();
    }
    for (size_t i = 0; i < Relatives.size(); ++i) {
        const TTokuteiSinzoku& r = Relatives[i];
        const QStringList cells = {r.Name, QString::number(r.Age), funcAmount(r.Syotoku, true),
                                   refused.isEmpty() ? funcTokuteiSinzokuText(r, regime) : refused};
        for (int col = 0; col < cells.size(); ++col) {
            auto* item = new QTableWidgetItem(cells[col]);
            // Only the estimated income may be typed.
            if (col != 2)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            tblTokutei->setItem(int(i), col, item);
        }
    }
}

// ------------------------------------------------------------ save

bool TmdlNSinkokuInput::SinkokuSave()
{
    // Nothing shown counts as saved. The saving_ test stops a second run when a message or a
    // change of focus during the save calls this again.
    if (CurKey == 0 || saving_)
        return true;
    // The field being typed into is read first, as leaving it would.
    if (!funcFocusedFieldRead())
        return false;
    saving_ = true;
    masters::RowValues& h = Hoken.HokenRec;
    masters::RowValues& f = Fuyou.FuyouRec.Header;
    for (auto it = Texts.begin(); it != Texts.end(); ++it) {
        const QString key = it.key();
        const QLineEdit* e = it.value();
        // Masters' fields stay as read; the screen never writes them back into the records.
        if (e->isReadOnly())
            continue;
        if (key.startsWith(QStringLiteral("F."))) {
            if (e->property("sicho").isValid())
                continue;
            const QString column = key.mid(2);
            if (e->property("kind").toString() == QLatin1String("mark"))
                f.set(column, e->text() == QStringLiteral("○") ? 1 : 0);
            else
                f.set(column, e->text());
        } else if (key.contains(QStringLiteral("Kubun"))) {
            // The text of the kind goes back to the number that is stored.
            h.set(key, funcKubunValue(e->text()));
        } else if (key.contains(QStringLiteral("Kikan"))) {
            // A blank period is stored as 0.
            h.set(key, e->text().trimmed().toInt());
        } else {
            h.set(key, e->text());
        }
    }
    // The fixed kind is read-only and was skipped above, so it is set here for records that do not
    // have it yet.
    h.set(QStringLiteral("SyahoKind1"), QStringLiteral("国民年金"));
    for (auto it = Amounts.begin(); it != Amounts.end(); ++it) {
        if (it.key().startsWith(QStringLiteral("F.")))
            f.set(it.key().mid(2), double(yenOf(it.value())));
        else
            h.set(it.key(), double(yenOf(it.value())));
    }
    for (int i = 0; i < 2; ++i) {
        // A date that does not read as one in the chosen era is refused,
        // never stored as none.
        FieldValue d;
        // Gives up before anything is stored. saving_ is released first, because otherwise later
        // saves would return true without doing anything.
        if (funcFieldRead(kedtFBirthDay[i], d) == FieldRead::Refused) {
            saving_ = false;
            kedtFBirthDay[i]->setFocus();
            return false;
        }
        // A blank date is stored as null, not as a date of 0.
        f.set(QStringLiteral("FuyouBirthDay%1").arg(7 + i), d.date > 0 ? QVariant(toQDate(d.date)) : QVariant());
    }
    const QString sicho = Texts.value(QStringLiteral("F.SichoKbn"))->text();
    f.set(QStringLiteral("SichoKbn"), sicho == QStringLiteral("市")   ? 0
                                      : sicho == QStringLiteral("区") ? 1
                                      : sicho == QStringLiteral("町") ? 2
                                                                     : 3);
    // Grid amounts are texts with commas: "380,000" becomes 380000 and a blank cell 0.
    const auto cellYen = [](const Grid* t, int r, int col) {
        return Yen(funcCommaDelete(t->CellText(r, col)).toLongLong());
    };
    // Collects only the input cells; the rest of each entry still holds what Fuyou.GetRecord read.
    for (int r = 0; r < kDeclarationLines; ++r) {
        TFuyouListRec1& l = Fuyou.FuyouRec.FuyouList[size_t(r)];
        l.FuyouAddress = pgFuyouL1->CellText(2 * r, 6);
        l.FuyouKingaku = cellYen(pgFuyouL1, 2 * r, 8);
        l.FuyouJiyu = pgFuyouL1->CellText(2 * r, 9);
        l.FuyouJigyo = cellYen(pgFuyouL1, 2 * r + 1, 8);
        TNensyoListRec& n = Fuyou.FuyouRec.NensyoList[size_t(r)];
        n.NensyoAddress = pgNensyoL->CellText(r, 5);
        n.NensyoKingaku = cellYen(pgNensyoL, r, 7);
        n.NensyoJiyu = pgNensyoL->CellText(r, 8);
    }
    // Null in place of the relatives tells that this year has no such table.
    const bool ok = funcSinkokuSave(QStringLiteral("Kelton"), CurKey, Hoken, Fuyou, Numbers, kCaption,
                                    tblTokutei ? &Relatives : nullptr);
    saving_ = false;
    // Dirty stays on, so the next command or exit tries the save again.
    if (!ok) {
        funcMsgDlg(QStringLiteral("申告書を保存できませんでした。,入力した内容は画面に残っています。"), MsgKind::Error);
        return false;
    }
    // What is stored now is what the next save compares with.
    Numbers.SyainOld = Numbers.Syain;
    Numbers.HaiguOld = Numbers.Haigu;
    Numbers.FuyouOld = Numbers.Fuyou;
    Numbers.NensyoOld = Numbers.Nensyo;
    Dirty = false;
    return true;
}

// Climbs the parents, so controls inside grids and scroll areas count as well; null is outside.
bool TmdlNSinkokuInput::insidePages(QWidget* w) const
{
    for (; w; w = w->parentWidget())
        if (w == kpgctrlSinkoku)
            return true;
    return false;
}

// The key is a field's column name or a grid cell written as name and column, such as
// "pgNensyoL:5".
void TmdlNSinkokuInput::guide(const QString& field)
{
    mmMessage->clear();
    const QStringList lines = field == QLatin1String("tvGroup") ? QStringList{QStringLiteral("社員ﾘｽﾄです。")}
                                                                : funcSinkokuGuidance(field, years_);
    for (const QString& l : lines)
        mmMessage->appendPlainText(l);
    mmMessage->moveCursor(QTextCursor::Start);
}

void TmdlNSinkokuInput::focusChanged(QWidget* old, QWidget* now)
{
    if (!isVisible())
        return;
    // A field reached by Enter, not only by Tab, is scrolled into sight.
    for (QWidget* w = now ? now->parentWidget() : nullptr; w && w != this; w = w->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(w)) {
            // Only the nearest scroll area is moved; that is the one of the page, or one inside it
            // that holds the field.
            scroll->ensureWidgetVisible(now);
            break;
        }
    if (now == tvGroup)
        guide(QStringLiteral("tvGroup"));
    else if (fieldOf_.contains(now))
        guide(fieldOf_.value(now));
    // Leaving the pages saves, unless for the cancel button.
    if (!insidePages(old) || insidePages(now) || now == btnEscape)
        return;
    // now is null when the program itself loses the focus, for instance to another program; that
    // counts as leaving the pages too.
    if (Dirty)
        SinkokuSave();
}

// ------------------------------------------------------------ grids

bool TmdlNSinkokuInput::gridNumberCell(const Grid* g, int row, int col, int* line) const
{
    if (row < 0)
        return false;
    // Row 7 is the lower row of entry 3, since 7 / 2 gives 3. The name above it, in the same
    // column but an even row, is no number.
    if (g == pgFuyouL1 && col == 0 && row % 2 == 1) {
        *line = row / 2;
        return true;
    }
    if (g == pgNensyoL && col == 1) {
        *line = row;
        return true;
    }
    return false;
}

// Besides the guidance this carries out two number rules: a refused number pulls the selection
// back, and an entered number cell changes from mask to plain text while editing is on.
void TmdlNSinkokuInput::gridCellEntered(Grid* g, int row, int col)
{
    if (gridShowing_ || row < 0 || col < 0)
        return;
    if (MNErrFlag && mnErrGrid_ == g) {
        // A wrong number: back to its cell with what was typed.
        MNErrFlag = false;
        const QSignalBlocker block(g);
        g->SelectCell(MNErrRow, g == pgFuyouL1 ? 0 : 1);
        return;
    }
    int line = 0;
    if (editing_ && gridNumberCell(g, row, col, &line)) {
        gridShowing_ = true;
        // Shown under gridShowing_, because replacing the mask is no change by the user.
        g->setCellText(row, col, g == pgFuyouL1 ? Numbers.Fuyou[size_t(line)] : Numbers.Nensyo[size_t(line)]);
        gridShowing_ = false;
        if (!(g == pgFuyouL1 ? Numbers.Fuyou[size_t(line)] : Numbers.Nensyo[size_t(line)]).isEmpty())
            noteView();
    }
    // The Part's column of the cell (the second line's are 10 on).
    const int column = g == pgFuyouL1 ? col + (row % 2 == 1 ? 10 : 0) : col;
    // The remittance, column 8 of a lower row, is asked for as "pgFuyouL1:18", so it gets its own
    // text and not that of the income above it.
    guide(g->objectName() + QLatin1Char(':') + QString::number(column));
}

// Hands a typed number to NumberEntered. A refusal is only noted here, with grid and row, since
// the selection is still moving; the next gridCellEntered of the same grid leads back.
void TmdlNSinkokuInput::gridCellLeft(Grid* g, int row, int col)
{
    int line = 0;
    if (gridShowing_ || !editing_ || !gridNumberCell(g, row, col, &line))
        return;
    const QString typed = funcTrim(g->CellText(row, col));
    // An asterisk means that the cell still shows the mask and nothing was typed.
    if (typed.contains(QLatin1Char('*')))
        return;
    if (!NumberEntered(g == pgFuyouL1 ? 2 : 3, line, typed)) {
        mnErrGrid_ = g;
        MNErrRow = row;
        MNErrFlag = true;
        gridShowing_ = true;
        // Puts the refused text back, so it can be corrected instead of typed anew.
        g->setCellText(row, col, typed);
        gridShowing_ = false;
    }
}

void TmdlNSinkokuInput::gridEnter(Grid* g, int& key)
{
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) || g->isEditing())
        return;
    // Enter walks the input cells of a row, then the address of the next.
    const int row = g->Row(), col = g->Col();
    std::vector<std::pair<int, int>> cells;  // (line offset, column)
    if (g == pgFuyouL1) {
        // Lists the input cells in walking order. With numbers locked, Enter goes from the reason
        // in the upper row to the remittance in the lower one, and from there to the address two
        // rows down.
        cells = {{0, 6}, {0, 8}, {0, 9}};
        if (editing_)
            cells.push_back({1, 0});
        cells.push_back({1, 8});
    } else {
        if (editing_)
            cells.push_back({0, 1});
        cells.insert(cells.end(), {{0, 5}, {0, 7}, {0, 8}});
    }
    const int height = g == pgFuyouL1 ? 2 : 1;
    const int base = row - row % height;
    size_t at = 0;
    // From a cell that is not in the list, at runs to the end, and Enter then goes on to the next
    // dependant.
    while (at < cells.size() && !(base + cells[at].first == row && cells[at].second == col))
        ++at;
    // Marks the key as used, so that the grid does not move as well.
    key = 0;
    if (at + 1 < cells.size()) {
        g->SelectCell(base + cells[at + 1].first, cells[at + 1].second);
        return;
    }
    if (base + height < g->Items()) {
        g->SelectCell(base + height, g == pgFuyouL1 ? 6 : 5);
        return;
    }
    // After the last dependant the adults' grid leads to the disability details and the children's
    // grid to the employee list, where leaving the pages saves.
    if (g == pgFuyouL1)
        Texts.value(QStringLiteral("F.SyogaiNaiyo1"))->setFocus();
    else
        tvGroup->setFocus();
}

// ------------------------------------------------------------ numbers

bool TmdlNSinkokuInput::Unmasked(int box) const
{
    return unmasked_[box];
}

// Writes who looked at numbers, with operator and computer. The text gets the employee's code and
// name in front when withEmployee is set; without him -1 is passed where his key would be.
void TmdlNSinkokuInput::logView(const QString& detail, bool withEmployee)
{
    TMNLogClass local;
    // Uses the shared log when there is one, else a local object for this one entry.
    TMNLogClass& log = MNLogClass ? *MNLogClass : local;
    QString code, name, text = detail;
    int bumon = 0;
    if (withEmployee) {
        for (const THFKSyainRec& r : Syain.SyainList)
            if (r.SearchKey == CurKey) {
                code = r.SyainCD;
                name = r.SyainNM;
            }
        text = QStringLiteral("社員[%1:%2] ").arg(code, name) + detail;
    }
    log.InsertRecord(QStringLiteral("Kelton"), kCaption, text, recordText(SysDef.OPCode), recordText(SysDef.OPName),
                     recordText(SysDef.PCName), code, name, QString(), bumon, withEmployee ? CurKey : -1,
                     withEmployee ? 0 : -1);
}

// Called wherever a number may become readable. viewLogged_ keeps it to one entry per employee
// until he is loaded again.
void TmdlNSinkokuInput::noteView()
{
    if (viewLogged_ || CurKey == 0)
        return;
    viewLogged_ = true;
    logView(QStringLiteral("の個人番号が参照されました。"), true);
}

// Hiding needs no question and takes effect at once. Showing asks for the password unless it has
// already been given.
void TmdlNSinkokuInput::HusejiClick(int box)
{
    QCheckBox* b = box == 0 ? kcboxHuseji1 : box == 1 ? kcboxHuseji2 : kcboxHuseji3;
    if (!b->isChecked()) {
        unmasked_[box] = false;
        showNumbers();
        return;
    }
    const bool asked = !MNPW.Given();
    if (asked) {
        QString expected;
        funcMNCheck(QStringLiteral("Kelton"), expected, kCaption);
        const bool ok = MNPW.Ask(0, expected, KaisyaDef.MNUse);
        // The expected password is wiped as soon as it was compared, whatever the answer.
        procWipeText(expected);
        if (!ok) {
            b->setChecked(false);
            return;
        }
    }
    unmasked_[box] = true;
    showNumbers();
    // Personal numbers are logged per employee. For the company's number one entry is made, at the
    // time the password is asked for.
    if (box == 1)
        noteView();
    else if (asked)
        logView(QStringLiteral("法人(個人)番号が参照されました。"), false);
}

void TmdlNSinkokuInput::bbtnMNEditClick()
{
    // No question when the numbers are already readable or the password was given before.
    if (!unmasked_[1] && !MNPW.Given()) {
        QString expected;
        funcMNCheck(QStringLiteral("Kelton"), expected, kCaption);
        const bool ok = MNPW.Ask(0, expected, KaisyaDef.MNUse);
        procWipeText(expected);
        if (!ok)
            return;
    }
    // Nothing here turns this off again, so the number fields stay open for the employees shown
    // afterwards too.
    editing_ = true;
    kedtSMNum->setEnabled(true);
    kedtFMNum->setEnabled(true);
    bbtnMNEdit->hide();
    showNumbers();
}

// Takes a number typed in any of the four places: kind 0 is the employee, 1 the spouse, 2 a
// dependant, 3 one under 16, and row counts for the last two. False means refused and told, with
// the old number kept.
bool TmdlNSinkokuInput::NumberEntered(int kind, int row, const QString& text)
{
    const QString typed = funcTrim(text).remove(QLatin1Char('-'));
    if (typed.contains(QLatin1Char('*')))
        return true;  // the mask, untouched
    if (!funcKojinNoCheck(typed)) {
        funcMsgDlg(QStringLiteral("個人番号が違います。"), MsgKind::Warning);
        return false;
    }
    QString* copy = kind == 0   ? &Numbers.Syain
                    : kind == 1 ? &Numbers.Haigu
                    : kind == 2 ? &Numbers.Fuyou[size_t(row)]
                                : &Numbers.Nensyo[size_t(row)];
    // Only a different number marks the page, so passing through a number field does not cause a
    // save.
    if (*copy != typed) {
        *copy = typed;
        Dirty = true;
    }
    // Brings the field from the typed form back to the display in force, mask or plain.
    showNumbers();
    return true;
}

// ------------------------------------------------------------ commands

void TmdlNSinkokuInput::btnF1Click()
{
    if (!Busy)
        procHelpTopic(QStringLiteral("html\\topic4-1-7-1.htm"));
}

void TmdlNSinkokuInput::btnF2Click()
{
    if (Busy || CurKey == 0)
        return;
    if (QWidget* form = masters::procSyainKeyShow(1, CurKey, this))
        masters::procShowSingle(form);
    // Finds the employee by key, because the list position is not kept anywhere; -1 when he is not
    // in it.
    const int index = [this] {
        for (size_t i = 0; i < Syain.SyainList.size(); ++i)
            if (Syain.SyainList[i].SearchKey == CurKey)
                return int(i);
        return -1;
    }();
    if (index >= 0 && Syain.GetRecord2(index)) {
        if (QTreeWidgetItem* item = tvGroup->currentItem())
            item->setText(0, funcSinkokuListText(Syain.SyainList[size_t(index)].SyainCD,
                                                 Syain.SyainList[size_t(index)].SyainNM));
    }
    // The records are read anew, but only the masters' part is shown again. Unsaved input survives
    // on screen, and the next save writes it from there into the fresh records.
    Syain.InsertRecord(CurKey);
    Hoken.GetRecord(CurKey);
    Fuyou.GetRecord(CurKey);
    MasterItemShow();
}

void TmdlNSinkokuInput::btnF3Click()
{
    if (Busy || CurKey == 0)
        return;
    if (QWidget* form = procFuyouShow(1, CurKey, this))
        masters::procShowSingle(form);
    Syain.InsertRecord(CurKey);
    Hoken.GetRecord(CurKey);
    Fuyou.GetRecord(CurKey);
    // No spouse any more: the spouse part of the premium declaration goes
    // at once.
    if (Fuyou.FuyouRec.Header.i(QStringLiteral("HaigusyaKbn")) == 0) {
        masters::RowValues& h = Hoken.HokenRec;
        h.set(QStringLiteral("HaiguMitumori"), 0);
        for (const char* col : {"HaigusyaKN", "HaigusyaNM", "HaigusyaAddress1", "HaigusyaAddress2"})
            h.set(QString::fromLatin1(col), QString());
        for (int n = 1; n <= 7; ++n) {
            h.set(QStringLiteral("HaiguSyunyu%1").arg(n), 0);
            h.set(QStringLiteral("HaiguKeihi%1").arg(n), 0);
        }
        h.set(QStringLiteral("HaiguSyotoku6"), 0);
        h.set(QStringLiteral("HaiguSyotoku7"), 0);
        h.set(QStringLiteral("HaiguSokin"), 0);
        // Stored here and not left to the next save, so the record has no spouse amounts even if
        // nothing more is typed. The screen follows in MasterItemShow, where spouseState empties
        // the fields.
        Hoken.UpdateRecord(CurKey);
    }
    MasterItemShow();
    SinkokuKeisan();
}

void TmdlNSinkokuInput::btnF4Click()
{
    if (Busy || CurKey == 0)
        return;
    // What is typed is what the transfer carries.
    tvGroup->setFocus();
    // Moving the focus has normally saved already. Dirty is still set if that failed, and a second
    // failure stops the transfer.
    if (Dirty && !SinkokuSave())
        return;
    int index = 0;
    for (size_t i = 0; i < Syain.SyainList.size(); ++i)
        if (Syain.SyainList[i].SearchKey == CurKey)
            index = int(i);
    funcHokenTensoShow(Syain, Hoken, index, this);
    // The transfer dialog was given Hoken itself, so it is loaded again for the employee on
    // screen.
    Hoken.GetRecord(CurKey);
    Fuyou.GetRecord(CurKey);
}

void TmdlNSinkokuInput::btnF5Click()
{
    tvGroup->setFocus();
    if (Dirty && !SinkokuSave())
        return;
    // Prints everyone in the list, not just the employee on screen; with a search in force that is
    // the employees found.
    QList<int> keys;
    for (const THFKSyainRec& r : Syain.SyainList)
        keys << r.SearchKey;
    if (keys.isEmpty())
        return;
    // Holds back the function keys and closing while the print is running.
    Busy = true;
    // The second argument is false on the premium page and true on any other. The print follows
    // the masks as they are set on screen.
    procPrintNenchoKoujo(keys, kpgctrlSinkoku->currentIndex() != pageIndex(tshtHoken),
                         {unmasked_[0], unmasked_[1], unmasked_[2]}, MNPW.Given());
    Busy = false;
}

void TmdlNSinkokuInput::btnCancelClick()
{
    if (Busy)
        return;
    // The focus goes to this button first because focusChanged does not save on the way to it; a
    // question box opened straight from a field would make it save what is about to be dropped.
    btnEscape->setFocus();
    if (funcMsgDlg(QStringLiteral("編集前のデータに戻してもよろしいですか？"), MsgKind::Confirmation)) {
        tvGroup->setFocus();
        // Cleared before the reload, so that nothing further on tries to save the dropped input.
        Dirty = false;
        if (CurKey != 0)
            SinkokuReload();
    } else {
        showPage(tshtHoken);
        Texts.value(QStringLiteral("IpanHokenNM1"))->setFocus();
    }
}

void TmdlNSinkokuInput::btnOkClick()
{
    tvGroup->setFocus();
    if (Dirty && !SinkokuSave())
        return;
    // done gets mrOk and so does not run the check a second time.
    if (CloseCheck())
        done(mrOk);
}

// Decides whether the dialog may close. It stays open while printing, after a failed save, and
// when the user wants to see the employees not yet transferred.
bool TmdlNSinkokuInput::CloseCheck()
{
    if (Busy)
        return false;
    if (Dirty && !SinkokuSave())
        return false;
    if (Hoken.TensoCheck() || Hoken.TensoList.isEmpty())
        return true;
    if (!funcMsgDlg(QStringLiteral("年末調整に保険料等の金額が転送されていない社員がいます。,未転送社員を表示しますか？"),
                    MsgKind::Confirmation))
        return true;
    // Only those employees, in the order of the list; keys bound.
    const QStringList keys = Hoken.TensoList;
    Syain.SearchText = QStringLiteral("S.SearchKey IN (:TensoKeys)");
    // The keys are copied into the function because Syain keeps it and runs it again later, for
    // instance when the order is changed.
    Syain.SearchBind = [keys](db::Query& q) {
        QVariantList values;
        for (const QString& k : keys)
            values << k.toInt();
        q.bindList(QStringLiteral("TensoKeys"), values);
    };
    Syain.SortKbn = kcmbSort->currentIndex();
    if (Syain.GetRecord()) {
        // Forgets the employee on screen, so that the first one of the new list is loaded afresh
        // and nothing is saved for the old one.
        CurKey = 0;
        SyainTreeMake();
        btnSearch->hide();
        btnSearchCancel->show();
    }
    // The list now shows those employees, so this attempt to close ends here.
    return false;
}

void TmdlNSinkokuInput::btnSearchClick()
{
    tvGroup->setFocus();
    if (Dirty && !SinkokuSave())
        return;
    if (funcSyainSearch(search_, QStringLiteral("S"), kCaption) != 1 || search_.Text.isEmpty())
        return;
    Syain.SearchText = search_.Text;
    // The query gets its own copy: search_ is edited by the next search dialog, even if that is
    // cancelled.
    const TSyainSearchInfo info = search_;
    Syain.SearchBind = [info](db::Query& q) { procSyainSearchBind(q, info); };
    Syain.SortKbn = kcmbSort->currentIndex();
    if (Syain.GetRecord()) {
        SyainTreeMake();
        btnSearch->hide();
        btnSearchCancel->show();
    } else {
        // An empty result is not shown as an empty list; the search is dropped and all employees
        // return.
        funcMsgDlg(QStringLiteral("設定した条件での該当社員は見つかりません。,全ての社員を表示します。"),
                   MsgKind::Information);
        refill(false);
        btnSearch->show();
        btnSearchCancel->hide();
    }
}

void TmdlNSinkokuInput::btnSearchCancelClick()
{
    tvGroup->setFocus();
    if (Dirty && !SinkokuSave())
        return;
    refill(false);
    btnSearch->show();
    btnSearchCancel->hide();
}

void TmdlNSinkokuInput::kcmbSortClick()
{
    tvGroup->setFocus();
    if (Dirty && !SinkokuSave())
        return;
    // Keeps the search, so only the order changes.
    refill(true);
}

// Returning true swallows an event and false lets the field have it. Texts set here do not send
// textEdited, so each branch that changes a field has to set Dirty itself.
bool TmdlNSinkokuInput::eventFilter(QObject* watched, QEvent* e)
{
    auto* edit = qobject_cast<QLineEdit*>(watched);
    // The numbers show plainly while typed into.
    if ((watched == kedtSMNum || watched == kedtFMNum) && e->type() == QEvent::FocusIn && editing_) {
        const QString& n = watched == kedtSMNum ? Numbers.Syain : Numbers.Haigu;
        edit->setEchoMode(QLineEdit::Normal);
        edit->setText(n);
        edit->selectAll();
        if (!n.isEmpty())
            noteView();
        return false;
    }
    if (watched == tvGroup && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && tvGroup->topLevelItemCount() > 0) {
            tvGroupClick();
            showPage(tshtHoken);
            Texts.value(QStringLiteral("IpanHokenNM1"))->setFocus();
            return true;
        }
    }
    if (edit && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Enter on the last field of the premium page goes on to the
        // dependants page.
        if (watched == Amounts.value(QStringLiteral("SyokiboKingaku3")) &&
            (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            showPage(tshtFuyou);
            Texts.value(QStringLiteral("F.SichoNM"))->setFocus();
            return true;
        }
    }
    // The kind fields take their keys only.
    if (edit && e->type() == QEvent::KeyPress && edit->property("quake").isValid()) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Keys that move on, cancel or call a function have to get through, or the field could not
        // be left by keyboard.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Tab ||
            k->key() == Qt::Key_Backtab || k->key() == Qt::Key_Escape || (k->key() >= Qt::Key_F1 && k->key() <= Qt::Key_F12))
            return false;
        const QChar key = k->text().isEmpty() ? QChar() : k->text().at(0);
        bool handled = false;
        const QString next = funcKubunKey(edit->text(), key, edit->property("quake").toBool(), &handled);
        if (handled) {
            edit->setText(next);
            edit->selectAll();
            Dirty = true;
            SinkokuKeisan();
        }
        // All other keys end here, used or not, so no free text gets into the field.
        return true;
    }
    // The municipality's kind and the mark fields take their keys only.
    if (edit && e->type() == QEvent::KeyPress && (edit->property("sicho").isValid() || edit->property("maru").isValid())) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Tab ||
            k->key() == Qt::Key_Backtab || k->key() == Qt::Key_Escape || (k->key() >= Qt::Key_F1 && k->key() <= Qt::Key_F12))
            return false;
        const QString key = k->text();
        if (edit->property("sicho").isValid()) {
            static const QStringList kinds = {QStringLiteral("市"), QStringLiteral("区"), QStringLiteral("町"),
                                              QStringLiteral("村")};
            // A blank text gives -1, so the space key then starts at index 0. From the last kind,
            // (3 + 1) % 4 leads back to the first.
            const int at = kinds.indexOf(edit->text());
            // Digits 0 to 3 choose directly and are the same numbers that SinkokuSave stores.
            if (key.size() == 1 && key.at(0) >= QLatin1Char('0') && key.at(0) <= QLatin1Char('3'))
                edit->setText(kinds.at(key.at(0).digitValue()));
            else if (key == QStringLiteral(" "))
                edit->setText(kinds.at((at + 1) % 4));
            else
                return true;
            for (QLabel* l : lblSichoKbn) {
                QFont font = l->font();
                font.setStrikeOut(l->text() != edit->text());
                l->setFont(font);
            }
        } else {
            // 1 sets the mark, 0 clears it and the space key switches it, as the stored values 1
            // and 0.
            if (key == QStringLiteral("1"))
                edit->setText(QStringLiteral("○"));
            else if (key == QStringLiteral("0"))
                edit->clear();
            else if (key == QStringLiteral(" "))
                edit->setText(edit->text().isEmpty() ? QStringLiteral("○") : QString());
            else
                return true;
        }
        edit->selectAll();
        Dirty = true;
        return true;
    }
    return TmdlDefaultForm::eventFilter(watched, e);
}

void TmdlNSinkokuInput::keyPressEvent(QKeyEvent* e)
{
    // Esc goes back to what is stored; it does not close.
    if (e->key() == Qt::Key_Escape && !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        btnCancelClick();
        return;
    }
    TmdlDefaultForm::keyPressEvent(e);
}

void TmdlNSinkokuInput::keyReleaseEvent(QKeyEvent* e)
{
    // The function keys act on release and without modifiers; combinations such as Alt+F4 go to
    // the base class.
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return TmdlDefaultForm::keyReleaseEvent(e);
    switch (e->key()) {
    case Qt::Key_F1: btnF1Click(); return;
    case Qt::Key_F2: btnF2Click(); return;
    case Qt::Key_F3: btnF3Click(); return;
    case Qt::Key_F4: btnF4Click(); return;
    case Qt::Key_F5: btnF5Click(); return;
    case Qt::Key_F6: btnOkClick(); return;
    default: break;
    }
    TmdlDefaultForm::keyReleaseEvent(e);
}

void TmdlNSinkokuInput::done(int r)
{
    // Esc and the window's close button ask the same as F6 when something
    // would be lost or is not yet transferred.
    if (r != mrOk && !CloseCheck())
        return;
    // Closing moves the focus once more; without this focusChanged would answer while the dialog
    // is going away. The numbers are cleared only now, because the save in CloseCheck still needed
    // them.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    Numbers.Clear();
    TmdlDefaultForm::done(r);
}

}  // namespace wd::yearend
