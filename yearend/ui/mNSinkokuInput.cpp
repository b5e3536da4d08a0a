#include "yearend/ui/mNSinkokuInput.h"

#include "engine/YearEndTax.h"
#include "foundation/controls/KeyEditDt.h"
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
#include <QVBoxLayout>

#include <QEvent>

#include <cmath>

namespace wd::yearend {

namespace {

const QString kCaption = QStringLiteral("保険料・扶養控除申告書入力");
const QString kMask14 = QStringLiteral("**************");
const QString kMask16 = QStringLiteral("****************");

Yen yenOf(const masters::RowValues& r, const QString& name)
{
    const QVariant v = r.value(name);
    return v.isNull() ? 0 : Yen(std::llround(v.toDouble()));
}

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
    bool secondRecipient;
};
constexpr Line kLines[] = {{"Ipan", 4, true, false, false},
                           {"Kaigo", 2, false, false, false},
                           {"Nenkin", 3, true, false, true},
                           {"Jisin", 2, true, true, false}};

QString c(const char* group, const char* field, int n)
{
    return QString::fromLatin1(group) + QString::fromLatin1(field) + QString::number(n);
}

}  // namespace

QString funcSinkokuListText(const QString& code, const QString& name)
{
    return QStringLiteral("%1：%2").arg(funcRightStr(QString(10, QLatin1Char(' ')) + code, 10), name);
}

TmdlNSinkokuInput::TmdlNSinkokuInput(QWidget* parent) : TmdlDefaultForm(parent)
{
    setObjectName(QStringLiteral("mdlNSinkokuInput"));
    setWindowTitle(kCaption);
    resize(1002, 650 + kFunctionHeight);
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
        b->setFocusPolicy(Qt::ClickFocus);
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
    connect(btnF2, &QPushButton::clicked, this, &TmdlNSinkokuInput::btnF2Click);
    connect(btnF3, &QPushButton::clicked, this, &TmdlNSinkokuInput::btnF3Click);
    connect(btnF4, &QPushButton::clicked, this, &TmdlNSinkokuInput::btnF4Click);
    connect(btnF5, &QPushButton::clicked, this, &TmdlNSinkokuInput::btnF5Click);
    connect(btnEscape, &QPushButton::clicked, this, &TmdlNSinkokuInput::btnCancelClick);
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
    connect(kcmbSort, &QComboBox::activated, this, &TmdlNSinkokuInput::kcmbSortClick);
    connect(tvGroup, &QTreeWidget::currentItemChanged, this, [this] { tvGroupClick(); });
    connect(tvGroup, &QTreeWidget::itemDoubleClicked, this, [this] {
        kpgctrlSinkoku->setCurrentWidget(tshtHoken);
        if (QLineEdit* first = Texts.value(QStringLiteral("IpanHokenNM1")))
            first->setFocus();
    });

    // The pages.
    kpgctrlSinkoku = new QTabWidget(body);
    kpgctrlSinkoku->setFocusPolicy(Qt::NoFocus);
    h->addWidget(kpgctrlSinkoku, 1);
    buildHokenPage();
    buildFuyouPage();
    if (KaisyaDef.SyoriNen >= 2018)
        buildKisoPage();
    kpgctrlSinkoku->setCurrentWidget(tshtHoken);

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
        connect(b, &QCheckBox::clicked, this, [this, box] { HusejiClick(box); });
    }
    connect(bbtnMNEdit, &QPushButton::clicked, this, &TmdlNSinkokuInput::bbtnMNEditClick);
    connect(qApp, &QApplication::focusChanged, this, &TmdlNSinkokuInput::focusChanged);
}

TmdlNSinkokuInput::~TmdlNSinkokuInput()
{
    Numbers.Clear();
}

// ------------------------------------------------------------ pages

void TmdlNSinkokuInput::buildHokenPage()
{
    tshtHoken = new QWidget();
    tshtHoken->setObjectName(QStringLiteral("tshtHoken"));
    kpgctrlSinkoku->addTab(tshtHoken, QStringLiteral("保険料控除申告書"));
    auto* g = new QGridLayout(tshtHoken);
    g->setSpacing(2);
    int row = 0;
    const auto text = [&](const QString& column, int r, int col, int bytes, bool input = true) {
        auto* e = new QLineEdit(tshtHoken);
        e->setObjectName(QStringLiteral("kedt") + column);
        e->setMaxLength(bytes);
        e->setReadOnly(!input);
        g->addWidget(e, r, col);
        Texts.insert(column, e);
        connect(e, &QLineEdit::textEdited, this, [this] { Dirty = true; });
        return e;
    };
    const auto amount = [&](const QString& column, int r, int col) {
        auto* e = new TKeyEditDt(tshtHoken);
        e->setObjectName(QStringLiteral("kedt") + column);
        e->SetMaxDigit(8);
        g->addWidget(e, r, col);
        Amounts.insert(column, e);
        connect(e, &QLineEdit::textChanged, this, [this, column] {
            Dirty = Dirty || ShowDone;
            // The kind follows the amount.
            for (const Line& l : kLines)
                for (int n = 1; n <= l.rows; ++n)
                    if (l.kubun && column == c(l.group, "Kingaku", n)) {
                        QLineEdit* k = Texts.value(c(l.group, "Kubun", n));
                        k->setText(funcKubunAutoSet(k->text(), yenOf(Amounts.value(column)), l.quake));
                    }
            SinkokuKeisan();
        });
        return e;
    };
    const auto sum = [&](const QString& name, const QString& caption, int r, int col) {
        g->addWidget(new QLabel(caption, tshtHoken), r, col);
        auto* l = new QLabel(tshtHoken);
        l->setObjectName(QStringLiteral("lbl") + name);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(l, r, col + 1);
        Sums.insert(name, l);
    };

    // Header.
    for (const char* col : {"SyochoNM", "KaisyaNM", "SyainNM", "SyainAddress1"}) {
        text(QString::fromLatin1(col), row, 1 + 2 * (int(row % 1)), 40, false);
        ++row;
    }
    row = 0;
    g->addWidget(new QLabel(QStringLiteral("税務署"), tshtHoken), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("支払者"), tshtHoken), 1, 0);
    g->addWidget(new QLabel(QStringLiteral("氏名"), tshtHoken), 2, 0);
    g->addWidget(new QLabel(QStringLiteral("住所"), tshtHoken), 3, 0);
    kedtKMNum2 = new QLineEdit(tshtHoken);
    kedtKMNum2->setObjectName(QStringLiteral("kedtKMNum2"));
    kedtKMNum2->setReadOnly(true);
    g->addWidget(new QLabel(QStringLiteral("法人番号"), tshtHoken), 0, 2);
    g->addWidget(kedtKMNum2, 0, 3);
    kcboxHuseji3 = new QCheckBox(QStringLiteral("法人番号を 伏せ字にしない"), tshtHoken);
    g->addWidget(kcboxHuseji3, 0, 4, 1, 2);
    row = 4;

    // The premium lines.
    const QStringList heads = {QStringLiteral("保険会社等の名称"), QStringLiteral("保険等の種類"), QStringLiteral("期間"),
                               QStringLiteral("契約者の氏名"), QStringLiteral("受取人"), QStringLiteral("続柄"),
                               QStringLiteral("区分"), QStringLiteral("金額")};
    for (int i = 0; i < heads.size(); ++i)
        g->addWidget(new QLabel(heads[i], tshtHoken), row, i + 1);
    ++row;
    for (const Line& l : kLines) {
        for (int n = 1; n <= l.rows; ++n) {
            g->addWidget(new QLabel(QString::fromLatin1(l.group) + QString::number(n), tshtHoken), row, 0);
            text(c(l.group, "HokenNM", n), row, 1, 20);
            text(c(l.group, "Kind", n), row, 2, 12);
            QLineEdit* kikan = text(c(l.group, "Kikan", n), row, 3, 2);
            kikan->setAlignment(Qt::AlignCenter);
            text(c(l.group, "KeiyakuNM", n), row, 4, 20);
            text(c(l.group, "UketoriNM", n), row, 5, 20);
            text(c(l.group, "Zokugara", n), row, 6, 6);
            if (l.kubun) {
                QLineEdit* k = text(c(l.group, "Kubun", n), row, 7, 6);
                k->setAlignment(Qt::AlignCenter);
                k->installEventFilter(this);
                k->setProperty("quake", l.quake);
            }
            amount(c(l.group, "Kingaku", n), row, 8);
            ++row;
            if (l.secondRecipient) {
                text(QStringLiteral("NenkinUketoriNM%1d").arg(n), row, 5, 20);
                ++row;
            }
        }
    }
    // Sums of the life and earthquake insurance.
    int sr = 5;
    for (const auto& [name, caption] : std::initializer_list<std::pair<const char*, const char*>>{
             {"IpanGokeiA", "A"}, {"IpanGokeiB", "B"}, {"IpanGokei1", "①"}, {"IpanGokei2", "②"},
             {"IpanGokei3", "③"}, {"IpanGokei", "イ"}, {"KaigoGokeiC", "C"}, {"KaigoGokei", "ロ"},
             {"NenkinGokeiD", "D"}, {"NenkinGokeiE", "E"}, {"NenkinGokei4", "④"}, {"NenkinGokei5", "⑤"},
             {"NenkinGokei6", "⑥"}, {"NenkinGokei", "ハ"}, {"SeimeiGokei", "生命保険料控除額"},
             {"JisinGokeiB", "地震 B"}, {"JisinGokeiC", "旧長期 C"}, {"JisinGokei", "地震保険料控除額"}})
        sum(QString::fromLatin1(name), QString::fromUtf8(caption), sr++, 9);

    // The spouse.
    ++row;
    g->addWidget(new QLabel(QStringLiteral("あなたの合計所得金額の見積額"), tshtHoken), row, 0, 1, 2);
    amount(QStringLiteral("HaiguMitumori"), row, 2);
    g->addWidget(new QLabel(QStringLiteral("配偶者"), tshtHoken), row, 3);
    text(QStringLiteral("HaigusyaNM"), row, 4, 20, false);
    g->addWidget(new QLabel(QStringLiteral("生計を一にする事実"), tshtHoken), row, 5);
    amount(QStringLiteral("HaiguSokin"), row, 6);
    ++row;
    text(QStringLiteral("HaigusyaAddress1"), row, 1, 40);
    text(QStringLiteral("HaigusyaAddress2"), row, 2, 40);
    ++row;
    const char* const kinds[7] = {"①給与", "②事業", "③雑", "④配当", "⑤不動産", "⑥退職", "⑦その他"};
    for (int n = 1; n <= 7; ++n) {
        g->addWidget(new QLabel(QString::fromUtf8(kinds[n - 1]), tshtHoken), row, 0);
        amount(QStringLiteral("HaiguSyunyu%1").arg(n), row, 1);
        if (n == 1) {
            auto* keihi = new QLabel(tshtHoken);
            keihi->setObjectName(QStringLiteral("lblHaiguKeihi1"));
            Sums.insert(QStringLiteral("HaiguKeihi1"), keihi);
            g->addWidget(keihi, row, 2);
        } else {
            amount(QStringLiteral("HaiguKeihi%1").arg(n), row, 2);
        }
        if (n <= 5)
            sum(QStringLiteral("HaiguSyotoku%1").arg(n), QStringLiteral("所得"), row, 3);
        else
            amount(QStringLiteral("HaiguSyotoku%1").arg(n), row, 4);
        ++row;
    }
    sum(QStringLiteral("HaiguSyotokuGokei"), QStringLiteral("配偶者の合計所得金額"), row, 0);
    sum(QStringLiteral("HaiguTokuKojo"), QStringLiteral("配偶者特別控除額"), row, 3);
    ++row;
    lblLaw = new QLabel(tshtHoken);
    lblLaw->setObjectName(QStringLiteral("lblLaw"));
    g->addWidget(lblLaw, row++, 0, 1, 8);

    // Social insurance and small enterprise.
    for (int n = 1; n <= 2; ++n) {
        QLineEdit* kind = text(QStringLiteral("SyahoKind%1").arg(n), row, 1, 12, n == 2);
        if (n == 1)
            kind->setText(QStringLiteral("国民年金"));
        text(QStringLiteral("SyahoHokenNM%1").arg(n), row, 2, 20);
        text(QStringLiteral("SyahoSimei%1").arg(n), row, 3, 20);
        text(QStringLiteral("SyahoZokugara%1").arg(n), row, 4, 6);
        amount(QStringLiteral("SyahoKingaku%1").arg(n), row, 5);
        ++row;
    }
    sum(QStringLiteral("SyahoGokei"), QStringLiteral("社会保険料 合計"), row++, 4);
    for (int n = 1; n <= 3; ++n)
        amount(QStringLiteral("SyokiboKingaku%1").arg(n), row, n);
    sum(QStringLiteral("SyokiboGokei"), QStringLiteral("小規模共済 合計"), row, 4);
}

void TmdlNSinkokuInput::buildFuyouPage()
{
    tshtFuyou = new QWidget();
    tshtFuyou->setObjectName(QStringLiteral("tshtFuyou"));
    kpgctrlSinkoku->addTab(tshtFuyou, QStringLiteral("扶養控除申告書"));
    auto* g = new QGridLayout(tshtFuyou);
    g->setSpacing(2);
    const auto text = [&](const QString& column, int r, int col, int bytes, bool input = true) {
        auto* e = new QLineEdit(tshtFuyou);
        e->setObjectName(QStringLiteral("kedt") + column);
        e->setMaxLength(bytes);
        e->setReadOnly(!input);
        g->addWidget(e, r, col);
        Texts.insert(QStringLiteral("F.") + column, e);
        connect(e, &QLineEdit::textEdited, this, [this] { Dirty = true; });
        e->installEventFilter(this);
        return e;
    };
    g->addWidget(new QLabel(QStringLiteral("市区町村"), tshtFuyou), 0, 0);
    text(QStringLiteral("SichoNM"), 0, 1, 16);
    text(QStringLiteral("SichoKbn"), 0, 2, 2)->setProperty("sicho", true);
    g->addWidget(new QLabel(QStringLiteral("法人(個人)番号"), tshtFuyou), 0, 3);
    kedtKMNum = new QLineEdit(tshtFuyou);
    kedtKMNum->setObjectName(QStringLiteral("kedtKMNum"));
    kedtKMNum->setReadOnly(true);
    g->addWidget(kedtKMNum, 0, 4);
    kcboxHuseji1 = new QCheckBox(QStringLiteral("法人(個人)番号を伏せ字にしない"), tshtFuyou);
    g->addWidget(kcboxHuseji1, 0, 5, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("個人番号"), tshtFuyou), 1, 0);
    kedtSMNum = new QLineEdit(tshtFuyou);
    kedtSMNum->setObjectName(QStringLiteral("kedtSMNum"));
    kedtSMNum->setEnabled(false);
    g->addWidget(kedtSMNum, 1, 1);
    kcboxHuseji2 = new QCheckBox(QStringLiteral("個人番号を伏せ字にしない"), tshtFuyou);
    g->addWidget(kcboxHuseji2, 1, 2, 1, 2);
    bbtnMNEdit = new QPushButton(QStringLiteral("個人番号を編集(&E)"), tshtFuyou);
    g->addWidget(bbtnMNEdit, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("世帯主の氏名"), tshtFuyou), 2, 0);
    text(QStringLiteral("SetaiSimei"), 2, 1, 20);
    g->addWidget(new QLabel(QStringLiteral("続柄"), tshtFuyou), 2, 2);
    text(QStringLiteral("Zokugara"), 2, 3, 6);
    g->addWidget(new QLabel(QStringLiteral("従たる給与"), tshtFuyou), 2, 4);
    text(QStringLiteral("TeisyutuKbn"), 2, 5, 2)->setProperty("maru", true);
    g->addWidget(new QLabel(QStringLiteral("配偶者"), tshtFuyou), 3, 0);
    text(QStringLiteral("HaigusyaSimei"), 3, 1, 20, false);
    kedtFMNum = new QLineEdit(tshtFuyou);
    kedtFMNum->setObjectName(QStringLiteral("kedtFMNum"));
    kedtFMNum->setEnabled(false);
    g->addWidget(kedtFMNum, 3, 2);
    text(QStringLiteral("HaigusyaAddress"), 3, 3, 80);
    auto* hk = new TKeyEditDt(tshtFuyou);
    hk->setObjectName(QStringLiteral("kedtHaigusyaKingaku"));
    hk->SetMaxDigit(8);
    Amounts.insert(QStringLiteral("F.HaigusyaKingaku"), hk);
    connect(hk, &QLineEdit::textEdited, this, [this] { Dirty = true; });
    g->addWidget(hk, 3, 4);
    text(QStringLiteral("HaigusyaJiyu"), 3, 5, 40);
    for (QLineEdit* e : {kedtSMNum, kedtFMNum}) {
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            if (!NumberEntered(e == kedtSMNum ? 0 : 1, 0, e->text()))
                e->setFocus();
        });
    }

    // Dependants of 16 and over, and under 16.
    lblFuyouAge1 = new QLabel(tshtFuyou);
    lblFuyouAge2 = new QLabel(tshtFuyou);
    const TFuyouCaptions cap = funcFuyouCaptions(KaisyaDef.SyoriNen, eras_);
    lblFuyouAge1->setText(QStringLiteral("控除対象扶養親族（16歳以上） ") + cap.AgeLimitB);
    lblFuyouAge2->setText(QStringLiteral("16歳未満の扶養親族 ") + cap.AgeLimitNensyo);
    g->addWidget(lblFuyouAge1, 4, 0, 1, 6);
    pgFuyouL1 = new QTableWidget(kDeclarationLines, 10, tshtFuyou);
    pgFuyouL1->setObjectName(QStringLiteral("pgFuyouL1"));
    pgFuyouL1->setHorizontalHeaderLabels({QStringLiteral("氏名"), QStringLiteral("続柄"), QStringLiteral("元号"),
                                          QStringLiteral("生年月日"), QStringLiteral("老人"), QStringLiteral("特定"),
                                          QStringLiteral("住所"), QStringLiteral("所得見積額"),
                                          QStringLiteral("異動月日及び事由"), QStringLiteral("個人番号")});
    g->addWidget(pgFuyouL1, 5, 0, 1, 7);
    g->addWidget(lblFuyouAge2, 6, 0, 1, 6);
    pgNensyoL = new QTableWidget(kDeclarationLines, 8, tshtFuyou);
    pgNensyoL->setObjectName(QStringLiteral("pgNensyoL"));
    pgNensyoL->setHorizontalHeaderLabels({QStringLiteral("氏名"), QStringLiteral("個人番号"), QStringLiteral("続柄"),
                                          QStringLiteral("元号"), QStringLiteral("生年月日"), QStringLiteral("住所"),
                                          QStringLiteral("所得見積額"), QStringLiteral("異動月日及び事由")});
    g->addWidget(pgNensyoL, 7, 0, 1, 7);
    for (QTableWidget* t : {pgFuyouL1, pgNensyoL}) {
        t->verticalHeader()->setDefaultSectionSize(20);
        connect(t, &QTableWidget::itemChanged, this, [this, t](QTableWidgetItem* item) {
            if (!ShowDone || saving_)
                return;
            Dirty = true;
            const int numberColumn = t == pgFuyouL1 ? 9 : 1;
            if (item->column() == numberColumn && editing_) {
                const QString typed = funcTrim(item->text());
                const int kind = t == pgFuyouL1 ? 2 : 3;
                if (!typed.contains(QLatin1Char('*')) && !NumberEntered(kind, item->row(), typed)) {
                    const QSignalBlocker block(t);
                    item->setText(typed);
                }
            }
        });
    }
    // Other earner's dependants and the disability details.
    int r = 8;
    for (int n = 7; n <= 8; ++n) {
        g->addWidget(new QLabel(QStringLiteral("他の所得者 %1").arg(n - 6), tshtFuyou), r, 0);
        text(QStringLiteral("FuyouSimei%1").arg(n), r, 1, 20);
        text(QStringLiteral("FuyouZokugara%1").arg(n), r, 2, 6);
        text(QStringLiteral("FuyouAddress%1").arg(n), r, 3, 80);
        text(QStringLiteral("FuyouSimei%1B").arg(n), r, 4, 20);
        text(QStringLiteral("FuyouZokugara%1B").arg(n), r, 5, 6);
        text(QStringLiteral("FuyouJiyu%1").arg(n), r, 6, 56);
        text(QStringLiteral("FuyouKana%1").arg(n), r, 7, 20);
        text(QStringLiteral("FuyouAddress%1B").arg(n), r, 8, 64);
        // The birth date: an era picker of the era table and "YY/MM/DD".
        auto* era = new QComboBox(tshtFuyou);
        era->setObjectName(QStringLiteral("kdlcbFBirthDay%1").arg(n));
        for (const TEra& e : eras_.eras())
            era->addItem(e.name, e.key);
        auto* date = new QLineEdit(tshtFuyou);
        date->setObjectName(QStringLiteral("kedtFBirthDay%1").arg(n));
        date->setInputMask(QStringLiteral("00/00/00;_"));
        g->addWidget(era, r, 9);
        g->addWidget(date, r, 10);
        kdlcbFBirthDay[n - 7] = era;
        kedtFBirthDay[n - 7] = date;
        connect(era, &QComboBox::activated, this, [this] { Dirty = true; });
        connect(date, &QLineEdit::textEdited, this, [this] { Dirty = true; });
        ++r;
    }
    for (int n = 1; n <= 5; ++n) {
        text(QStringLiteral("SyogaiNaiyo%1").arg(n), r, 1, 66);
        text(QStringLiteral("SyogaiJiyu%1").arg(n), r, 3, 26);
        ++r;
    }
}

void TmdlNSinkokuInput::buildKisoPage()
{
    tshtKiso = new QWidget();
    tshtKiso->setObjectName(QStringLiteral("tshtKiso"));
    kpgctrlSinkoku->addTab(tshtKiso, QStringLiteral("基礎控除・配偶者控除等"));
    auto* g = new QGridLayout(tshtKiso);
    const auto amount = [&](const QString& column, const QString& caption, int r) {
        g->addWidget(new QLabel(caption, tshtKiso), r, 0);
        auto* e = new TKeyEditDt(tshtKiso);
        e->setObjectName(QStringLiteral("kedt") + column);
        e->SetMaxDigit(9);
        g->addWidget(e, r, 1);
        Amounts.insert(column, e);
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
            if (item->column() != 2 || item->row() >= int(Relatives.size()))
                return;
            Relatives[size_t(item->row())].Syotoku = Yen(funcCommaDelete(item->text()).toLongLong());
            Dirty = true;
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
    if (tvGroup->topLevelItemCount() == 0)
        refill(false);
}

void TmdlNSinkokuInput::refill(bool keepSearch)
{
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
    const QSignalBlocker block(tvGroup);
    tvGroup->clear();
    QTreeWidgetItem* select = nullptr;
    for (const THFKSyainRec& r : Syain.SyainList) {
        auto* item = new QTreeWidgetItem(tvGroup, {funcSinkokuListText(r.SyainCD, r.SyainNM)});
        item->setData(0, Qt::UserRole, r.SearchKey);
        if (!select || r.SearchKey == KeepSyainKey)
            select = item;
    }
    lblSyainCnt->setText(QStringLiteral("%1件").arg(tvGroup->topLevelItemCount()));
    if (select)
        tvGroup->setCurrentItem(select);
    tvGroupClick();
}

void TmdlNSinkokuInput::tvGroupClick()
{
    QTreeWidgetItem* item = tvGroup->currentItem();
    if (!item)
        return;
    const int key = item->data(0, Qt::UserRole).toInt();
    if (key == CurKey && ShowDone)
        return;
    // The employee on screen is written before another is shown; when
    // that fails he stays.
    if (CurKey != 0 && Dirty && !SinkokuSave()) {
        const QSignalBlocker block(tvGroup);
        for (int i = 0; i < tvGroup->topLevelItemCount(); ++i)
            if (tvGroup->topLevelItem(i)->data(0, Qt::UserRole).toInt() == CurKey)
                tvGroup->setCurrentItem(tvGroup->topLevelItem(i));
        return;
    }
    CurKey = key;
    Syain.InsertRecord(key);
    if (!Syain.Warning.isEmpty())
        funcMsgDlg(Syain.Warning, MsgKind::Warning);
    SinkokuReload();
}

void TmdlNSinkokuInput::SinkokuReload()
{
    // The life scale of the year depends on the dependants under 23.
    dep_ = {};
    try {
        db::Query q(db::Database(QStringLiteral("Kelton")),
                    QStringLiteral("SELECT Nensyo, Tokutei, IppanU23 FROM \"tFuyouSet.DB\" WHERE Syain = :K"));
        q.bind(QStringLiteral("K"), CurKey);
        q.open();
        if (!q.eof()) {
            dep_.Nensyo = q.field(0).asInteger();
            dep_.Tokutei = q.field(1).asInteger();
            dep_.IppanU23 = q.field(2).asInteger();
        }
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("SinkokuReload"));
    }
    Hoken.GetRecord(CurKey);
    Fuyou.GetRecord(CurKey);
    Numbers.Copy(Fuyou.FuyouRec);
    Relatives.clear();
    if (tblTokutei) {
        try {
            Relatives = funcTokuteiSinzokuList(company_, CurKey, KaisyaDef.SyoriNen);
        } catch (const db::DbError& e) {
            procDBEngineError(e, kCaption, QStringLiteral("SinkokuReload"));
        }
    }
    SinkokuShow();
    TokuteiShow();
}

// ------------------------------------------------------------ show

void TmdlNSinkokuInput::SinkokuShow()
{
    ShowDone = false;
    const masters::RowValues& h = Hoken.HokenRec;
    for (auto it = Texts.begin(); it != Texts.end(); ++it) {
        const QString key = it.key();
        if (key.startsWith(QStringLiteral("F.")))
            continue;
        if (key.contains(QStringLiteral("Kubun"))) {
            const bool quake = key.startsWith(QStringLiteral("Jisin"));
            it.value()->setText(funcKubunText(h.i(key), quake));
        } else if (key.contains(QStringLiteral("Kikan"))) {
            const int v = h.i(key);
            it.value()->setText(v ? QString::number(v) : QString());
        } else if (key != QStringLiteral("SyahoKind1")) {
            it.value()->setText(h.s(key));
        }
    }
    for (auto it = Amounts.begin(); it != Amounts.end(); ++it) {
        const QString key = it.key();
        const Yen v = key.startsWith(QStringLiteral("F.")) ? yenOf(Fuyou.FuyouRec.Header, key.mid(2)) : yenOf(h, key);
        it.value()->SetValue(Currency::fromYen(v));
    }
    MasterItemShow();
    ShowDone = true;
    Dirty = false;
    SinkokuKeisan();
    if (unmasked_[1])
        logView(QStringLiteral("の個人番号が参照されました。"), true);
}

void TmdlNSinkokuInput::MasterItemShow()
{
    const bool was = ShowDone;
    ShowDone = false;
    const masters::RowValues& f = Fuyou.FuyouRec.Header;
    for (auto it = Texts.begin(); it != Texts.end(); ++it)
        if (it.key().startsWith(QStringLiteral("F.")))
            it.value()->setText(f.s(it.key().mid(2)));
    const auto mark = [&](const char* column) {
        Texts.value(QStringLiteral("F.") + QString::fromLatin1(column))
            ->setText(f.i(QString::fromLatin1(column)) == 1 ? QStringLiteral("○") : QString());
    };
    mark("TeisyutuKbn");
    for (int i = 0; i < 2; ++i) {
        const QVariant v = f.value(QStringLiteral("FuyouBirthDay%1").arg(7 + i));
        const TDateTime d = v.typeId() == QMetaType::QDate       ? fromQDate(v.toDate())
                            : v.typeId() == QMetaType::QDateTime ? fromQDateTime(v.toDateTime())
                            : v.typeId() == QMetaType::QString   ? fromQDate(QDate::fromString(v.toString().left(10), Qt::ISODate))
                                                                 : v.toDouble();
        const TEraOf e = funcEraOf(eras_, d);
        const int index = kdlcbFBirthDay[i]->findData(e.key);
        kdlcbFBirthDay[i]->setCurrentIndex(d > 0 && index >= 0 ? index : kdlcbFBirthDay[i]->count() - 1);
        kedtFBirthDay[i]->setText(d > 0 ? funcGenDtToS(d, kCaption) : QString());
    }
    const int sicho = f.i(QStringLiteral("SichoKbn"));
    const char* const sichoText[4] = {"市", "区", "町", "村"};
    Texts.value(QStringLiteral("F.SichoKbn"))->setText(QString::fromUtf8(sichoText[sicho >= 0 && sicho <= 3 ? sicho : 0]));
    for (const char* col : {"SyochoNM", "KaisyaNM", "SyainNM", "SyainAddress1", "HaigusyaNM"})
        Texts.value(QString::fromLatin1(col))->setText(Hoken.HokenRec.s(QString::fromLatin1(col)));
    // The grids: masters' parts shown, typed parts editable.
    const auto era = [this](TDateTime d) {
        const TEraOf e = funcEraOf(eras_, d);
        return d > 0 ? e.name : QString();
    };
    const auto date = [](TDateTime d) { return d > 0 ? funcGenDtToS(d, kCaption) : QString(); };
    const QSignalBlocker b1(pgFuyouL1), b2(pgNensyoL);
    for (int r = 0; r < kDeclarationLines; ++r) {
        const TFuyouListRec1& l = Fuyou.FuyouRec.FuyouList[size_t(r)];
        const QStringList cells = {l.FuyouSimei,
                                   l.FuyouZokugara,
                                   era(l.FuyouBirthDay),
                                   date(l.FuyouBirthDay),
                                   l.FuyouRojinKbn == 1   ? QStringLiteral("同居老親等")
                                   : l.FuyouRojinKbn == 2 ? QStringLiteral("その他")
                                                          : QString(),
                                   l.FuyouTokuteiKbn == 1 ? QStringLiteral("○") : QString(),
                                   l.FuyouAddress,
                                   l.FuyouSimei.isEmpty() ? QString() : funcAmount(l.FuyouKingaku, true),
                                   l.FuyouJiyu,
                                   QString()};
        for (int col = 0; col < cells.size(); ++col) {
            auto* item = new QTableWidgetItem(cells[col]);
            if (col < 6)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            pgFuyouL1->setItem(r, col, item);
        }
        const TNensyoListRec& n = Fuyou.FuyouRec.NensyoList[size_t(r)];
        const QStringList young = {n.NensyoSimei,
                                   QString(),
                                   n.NensyoZokugara,
                                   era(n.NensyoBirthDay),
                                   date(n.NensyoBirthDay),
                                   n.NensyoAddress,
                                   n.NensyoSimei.isEmpty() ? QString() : funcAmount(n.NensyoKingaku, true),
                                   n.NensyoJiyu};
        for (int col = 0; col < young.size(); ++col) {
            auto* item = new QTableWidgetItem(young[col]);
            if (col == 0 || col == 2 || col == 3 || col == 4)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            pgNensyoL->setItem(r, col, item);
        }
    }
    showNumbers();
    ShowDone = was;
}

void TmdlNSinkokuInput::showNumbers()
{
    const QString company = recordText(KaisyaDef.MNum);
    const QSignalBlocker b1(pgFuyouL1), b2(pgNensyoL);
    kedtKMNum->setText(unmasked_[0] ? funcNumberText(company) : (funcNumberText(company).isEmpty() ? QString() : kMask16));
    kedtKMNum2->setText(unmasked_[2] ? funcNumberText(company, true)
                                     : (company.size() == 13 ? kMask16 : QString()));
    const auto personal = [this](const QString& n) {
        const QString shown = funcNumberText(n, false, true);
        return unmasked_[1] ? shown : (shown.isEmpty() ? QString() : kMask14);
    };
    kedtSMNum->setText(editing_ && kedtSMNum->hasFocus() ? Numbers.Syain : personal(Numbers.Syain));
    kedtFMNum->setText(editing_ && kedtFMNum->hasFocus() ? Numbers.Haigu : personal(Numbers.Haigu));
    for (int r = 0; r < kDeclarationLines; ++r) {
        auto* a = new QTableWidgetItem(personal(Numbers.Fuyou[size_t(r)]));
        auto* b = new QTableWidgetItem(personal(Numbers.Nensyo[size_t(r)]));
        for (QTableWidgetItem* i : {a, b})
            if (!editing_)
                i->setFlags(i->flags() & ~Qt::ItemIsEditable);
        pgFuyouL1->setItem(r, 9, a);
        pgNensyoL->setItem(r, 1, b);
    }
}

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

void TmdlNSinkokuInput::SinkokuKeisan()
{
    if (!ShowDone)
        return;
    THokenKoujoSums s;
    try {
        s = yearend::SinkokuKeisan(PageInput(), dep_, KaisyaDef.SyoriNen, recordText(KaisyaDef.NendoNo));
        lblLaw->clear();
    } catch (const engine::YearEndRuleError& e) {
        // A year without rules shows why instead of a figure.
        for (QLabel* l : Sums)
            l->clear();
        lblLaw->setText(e.message());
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
    if (lblAdjust && KaisyaDef.SyoriNen >= 2020) {
        const Yen salary = yenOf(Amounts.value(QStringLiteral("KyuyoMitumori")));
        const bool over = salary > 8'500'000;
        lblAdjust->setText(over ? QStringLiteral("所得金額調整控除：給与の収入金額が850万円を超えています。"
                                                 "23歳未満の扶養親族又は特別障害者がいれば適用されます。")
                                : QStringLiteral("所得金額調整控除：給与の収入金額が850万円以下のため適用されません。"));
    }
}

void TmdlNSinkokuInput::TokuteiShow()
{
    if (!tblTokutei)
        return;
    const QSignalBlocker block(tblTokutei);
    tblTokutei->setRowCount(int(Relatives.size()));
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
            if (col != 2)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            tblTokutei->setItem(int(i), col, item);
        }
    }
}

// ------------------------------------------------------------ save

bool TmdlNSinkokuInput::SinkokuSave()
{
    if (CurKey == 0 || saving_)
        return true;
    saving_ = true;
    masters::RowValues& h = Hoken.HokenRec;
    for (auto it = Texts.begin(); it != Texts.end(); ++it) {
        const QString key = it.key();
        if (key.startsWith(QStringLiteral("F.")) || it.value()->isReadOnly())
            continue;
        if (key.contains(QStringLiteral("Kubun")))
            h.set(key, funcKubunValue(it.value()->text()));
        else if (key.contains(QStringLiteral("Kikan")))
            h.set(key, it.value()->text().trimmed().toInt());
        else
            h.set(key, it.value()->text());
    }
    h.set(QStringLiteral("SyahoKind1"), QStringLiteral("国民年金"));
    for (auto it = Amounts.begin(); it != Amounts.end(); ++it) {
        if (it.key().startsWith(QStringLiteral("F.")))
            Fuyou.FuyouRec.Header.set(it.key().mid(2), double(yenOf(it.value())));
        else
            h.set(it.key(), double(yenOf(it.value())));
    }
    masters::RowValues& f = Fuyou.FuyouRec.Header;
    for (int i = 0; i < 2; ++i) {
        // A date that does not read as one in the chosen era is stored as none.
        const QString typed = kedtFBirthDay[i]->text();
        const TDateTime d = typed.count(QRegularExpression(QStringLiteral("[0-9]"))) == 6
                                ? funcGenStoDt(typed, kdlcbFBirthDay[i]->currentData().toInt(), kCaption)
                                : 0;
        f.set(QStringLiteral("FuyouBirthDay%1").arg(7 + i), d > 0 ? QVariant(toQDate(d)) : QVariant());
    }
    for (const char* col : {"FuyouKana7", "FuyouKana8", "FuyouAddress7B", "FuyouAddress8B"})
        f.set(QString::fromLatin1(col), Texts.value(QStringLiteral("F.") + QString::fromLatin1(col))->text());
    for (const char* col : {"SichoNM", "SetaiSimei", "Zokugara", "HaigusyaAddress", "HaigusyaJiyu", "FuyouSimei7",
                            "FuyouZokugara7", "FuyouAddress7", "FuyouSimei7B", "FuyouZokugara7B", "FuyouJiyu7",
                            "FuyouSimei8", "FuyouZokugara8", "FuyouAddress8", "FuyouSimei8B", "FuyouZokugara8B",
                            "FuyouJiyu8", "SyogaiNaiyo1", "SyogaiNaiyo2", "SyogaiNaiyo3", "SyogaiNaiyo4",
                            "SyogaiNaiyo5", "SyogaiJiyu1", "SyogaiJiyu2", "SyogaiJiyu3", "SyogaiJiyu4", "SyogaiJiyu5"})
        f.set(QString::fromLatin1(col), Texts.value(QStringLiteral("F.") + QString::fromLatin1(col))->text());
    const QString sicho = Texts.value(QStringLiteral("F.SichoKbn"))->text();
    f.set(QStringLiteral("SichoKbn"), sicho == QStringLiteral("区")   ? 1
                                      : sicho == QStringLiteral("町") ? 2
                                      : sicho == QStringLiteral("村") ? 3
                                                                     : 0);
    f.set(QStringLiteral("TeisyutuKbn"),
          Texts.value(QStringLiteral("F.TeisyutuKbn"))->text() == QStringLiteral("○") ? 1 : 0);
    const auto cellText = [](QTableWidget* t, int r, int col) {
        const QTableWidgetItem* i = t->item(r, col);
        return i ? i->text() : QString();
    };
    const auto cellYen = [&](QTableWidget* t, int r, int col) {
        return Yen(funcCommaDelete(cellText(t, r, col)).toLongLong());
    };
    for (int r = 0; r < kDeclarationLines; ++r) {
        TFuyouListRec1& l = Fuyou.FuyouRec.FuyouList[size_t(r)];
        l.FuyouAddress = cellText(pgFuyouL1, r, 6);
        l.FuyouKingaku = cellYen(pgFuyouL1, r, 7);
        l.FuyouJiyu = cellText(pgFuyouL1, r, 8);
        TNensyoListRec& n = Fuyou.FuyouRec.NensyoList[size_t(r)];
        n.NensyoAddress = cellText(pgNensyoL, r, 5);
        n.NensyoKingaku = cellYen(pgNensyoL, r, 6);
        n.NensyoJiyu = cellText(pgNensyoL, r, 7);
    }
    const bool ok = funcSinkokuSave(QStringLiteral("Kelton"), CurKey, Hoken, Fuyou, Numbers, kCaption,
                                    tblTokutei ? &Relatives : nullptr);
    saving_ = false;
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

bool TmdlNSinkokuInput::insidePages(QWidget* w) const
{
    for (; w; w = w->parentWidget())
        if (w == kpgctrlSinkoku)
            return true;
    return false;
}

void TmdlNSinkokuInput::focusChanged(QWidget* old, QWidget* now)
{
    // Leaving the pages saves, unless for the cancel button.
    if (!isVisible() || !insidePages(old) || insidePages(now) || now == btnEscape)
        return;
    if (Dirty)
        SinkokuSave();
}

// ------------------------------------------------------------ numbers

bool TmdlNSinkokuInput::Unmasked(int box) const
{
    return unmasked_[box];
}

void TmdlNSinkokuInput::logView(const QString& detail, bool withEmployee)
{
    TMNLogClass local;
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

void TmdlNSinkokuInput::HusejiClick(int box)
{
    QCheckBox* b = box == 0 ? kcboxHuseji1 : box == 1 ? kcboxHuseji2 : kcboxHuseji3;
    if (!b->isChecked()) {
        unmasked_[box] = false;
        showNumbers();
        return;
    }
    QString expected;
    if (!MNPW.Given()) {
        funcMNCheck(QStringLiteral("Kelton"), expected, kCaption);
        if (!MNPW.Ask(0, expected, KaisyaDef.MNUse)) {
            b->setChecked(false);
            return;
        }
    }
    unmasked_[box] = true;
    showNumbers();
    if (box == 1)
        logView(QStringLiteral("の個人番号が参照されました。"), CurKey != 0);
    else
        logView(QStringLiteral("法人(個人)番号が参照されました。"), false);
}

void TmdlNSinkokuInput::bbtnMNEditClick()
{
    if (!unmasked_[1] && !MNPW.Given()) {
        QString expected;
        funcMNCheck(QStringLiteral("Kelton"), expected, kCaption);
        if (!MNPW.Ask(0, expected, KaisyaDef.MNUse))
            return;
    }
    editing_ = true;
    kedtSMNum->setEnabled(true);
    kedtFMNum->setEnabled(true);
    bbtnMNEdit->hide();
    showNumbers();
}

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
    if (*copy != typed) {
        *copy = typed;
        Dirty = true;
    }
    showNumbers();
    return true;
}

// ------------------------------------------------------------ commands

void TmdlNSinkokuInput::btnF2Click()
{
    if (Busy || CurKey == 0)
        return;
    if (QWidget* form = masters::procSyainKeyShow(1, CurKey, this))
        masters::procShowSingle(form);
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
            h.set(QStringLiteral("HaiguSyotoku%1").arg(n), 0);
        }
        h.set(QStringLiteral("HaiguSokin"), 0);
        Hoken.UpdateRecord(CurKey);
        for (const QString& k : Amounts.keys())
            if (k.startsWith(QStringLiteral("Haigu")))
                Amounts.value(k)->SetValue(Currency());
    }
    MasterItemShow();
}

void TmdlNSinkokuInput::btnF4Click()
{
    if (Busy || CurKey == 0)
        return;
    int index = 0;
    for (size_t i = 0; i < Syain.SyainList.size(); ++i)
        if (Syain.SyainList[i].SearchKey == CurKey)
            index = int(i);
    funcHokenTensoShow(Syain, Hoken, index, this);
    Hoken.GetRecord(CurKey);
    Fuyou.GetRecord(CurKey);
}

void TmdlNSinkokuInput::btnF5Click()
{
    tvGroup->setFocus();
    if (Dirty && !SinkokuSave())
        return;
    QList<int> keys;
    for (const THFKSyainRec& r : Syain.SyainList)
        keys << r.SearchKey;
    if (keys.isEmpty())
        return;
    Busy = true;
    procPrintNenchoKoujo(keys, kpgctrlSinkoku->currentWidget() != tshtHoken,
                         {unmasked_[0], unmasked_[1], unmasked_[2]}, MNPW.Given());
    Busy = false;
}

void TmdlNSinkokuInput::btnCancelClick()
{
    if (Busy)
        return;
    btnEscape->setFocus();
    if (funcMsgDlg(QStringLiteral("編集前のデータに戻してもよろしいですか？"), MsgKind::Confirmation)) {
        tvGroup->setFocus();
        Dirty = false;
        if (CurKey != 0)
            SinkokuReload();
    } else {
        kpgctrlSinkoku->setCurrentWidget(tshtHoken);
        Texts.value(QStringLiteral("IpanHokenNM1"))->setFocus();
    }
}

void TmdlNSinkokuInput::btnOkClick()
{
    tvGroup->setFocus();
    if (Dirty && !SinkokuSave())
        return;
    if (CloseCheck())
        done(mrOk);
}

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
    Syain.SearchBind = [keys](db::Query& q) {
        QVariantList values;
        for (const QString& k : keys)
            values << k.toInt();
        q.bindList(QStringLiteral("TensoKeys"), values);
    };
    Syain.SortKbn = kcmbSort->currentIndex();
    if (Syain.GetRecord()) {
        CurKey = 0;
        SyainTreeMake();
        btnSearch->hide();
        btnSearchCancel->show();
    }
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
    const TSyainSearchInfo info = search_;
    Syain.SearchBind = [info](db::Query& q) { procSyainSearchBind(q, info); };
    Syain.SortKbn = kcmbSort->currentIndex();
    if (Syain.GetRecord()) {
        SyainTreeMake();
        btnSearch->hide();
        btnSearchCancel->show();
    } else {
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
    refill(true);
}

bool TmdlNSinkokuInput::eventFilter(QObject* watched, QEvent* e)
{
    // The kind fields take their keys only.
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && e->type() == QEvent::KeyPress && edit->property("quake").isValid()) {
        auto* k = static_cast<QKeyEvent*>(e);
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
            const int at = kinds.indexOf(edit->text());
            if (key.size() == 1 && key.at(0) >= QLatin1Char('0') && key.at(0) <= QLatin1Char('3'))
                edit->setText(kinds.at(key.at(0).digitValue()));
            else if (key == QStringLiteral(" "))
                edit->setText(kinds.at((at + 1) % 4));
            else
                return true;
        } else {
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
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return TmdlDefaultForm::keyReleaseEvent(e);
    switch (e->key()) {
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
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    Numbers.Clear();
    TmdlDefaultForm::done(r);
}

}  // namespace wd::yearend
