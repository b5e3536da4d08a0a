/*
 * Edits the dependants of one employee on three tabs, with an employee list beside them or, in
 * mode 1, for a preset employee alone. Data runs from the database into rec_, through showRecord
 * to the controls, and back through ScreenRecord, which serves both the counting and the saving.
 * There is no save button: changing rows, searching, printing, closing or leaving the data panel
 * calls procUpdateRecord. loading_ silences the handlers while code fills controls, editable_ says
 * a record is loaded, and busy_ holds input off during printing.
 */
#include "yearend/ui/gFuyou.h"

#include "foundation/controls/FieldEdit.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/forms/WaitCursor.h"
#include "masters/MasterSteps.h"
#include "masters/SyainList.h"
#include "platform/core/cp932.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/widgets/grid.h"
#include "yearend/YearEndColumns.h"
#include "yearend/ui/FuyouPrints.h"
#include "yearend/ui/WindowParts.h"

#include <QApplication>
#include <QFrame>

#include <algorithm>

namespace wd::yearend {

using namespace ui;
namespace col = fuyoucol;

namespace {

const QString kCaption = QString::fromUtf8(kFuyouCaption);

// Called inside a try block at each use, directly or through the list's reader, so an error in
// opening is reported like one in reading.
db::Database company()
{
    return db::Database(QStringLiteral("Kelton"));
}

// Offered as the grid's tool tip; the relation column itself takes free text.
const QStringList& relations()
{
    static const QStringList r = QStringLiteral("父,母,長男,次男,三男,四男,五男,六男,七男,八男,九男,十男,長女,次女,三女,"
                                                "四女,五女,六女,七女,八女,九女,十女,祖父,祖母")
                                     .split(QLatin1Char(','));
    return r;
}

// The eras as the list column and the spouse's era box offer them: key,
// sign and name, in table order.
struct EraItem {
    int key;
    QString text;
};
// The order matters: the grid turns a list index into an era number by adding 1, so index 0 has to
// be era 1. On a database error the message is shown and the items read so far are returned.
std::vector<EraItem> eraItems()
{
    std::vector<EraItem> items;
    try {
        db::Query q(db::Database(QStringLiteral("KeltonHolder")),
                    QStringLiteral("SELECT SearchKey, GengoSign, GengoMei FROM \"mGengo.db\" ORDER BY SearchKey"));
        for (q.open(); !q.eof(); q.next())
            items.push_back({q.field(0).asInteger(), q.field(1).asString() + QLatin1Char(':') + q.field(2).asString()});
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("FormCreate"));
    }
    return items;
}

}  // namespace

// In mode 1 the parent is dropped, so the form is a window of its own for the caller to show
// modally. FormCreate runs here, so the form comes back already filled.
QWidget* procFuyouShow(int mode, int key, QWidget* parent)
{
    auto* form = new TfmFuyou(mode, key, mode == 1 ? nullptr : parent);
    form->FormCreate();
    return form;
}

// Creates and wires the controls. What depends on the law, the calendar setting or the database
// waits for FormCreate.
TfmFuyou::TfmFuyou(int mode, int key, QWidget* parent) : TfmDefaultForm(parent), mode_(mode), presetKey_(key)
{
    setObjectName(QStringLiteral("fmFuyou"));
    setWindowTitle(kCaption);
    HelpTopic = QStringLiteral("html\\topic4-3-9.htm");
    resize(mode == 1 ? 700 : 940, 600);
    if (mode == 1)
        setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    build();
}

TfmFuyou::~TfmFuyou() = default;

void TfmFuyou::build()
{
    btnF1->setText(QStringLiteral("F1:ヘルプ"));
    btnF3->setText(QStringLiteral("F3:印　刷"));
    btnF5->setText(QStringLiteral("F5:閉じる"));
    btnESC->setText(QStringLiteral("Esc:ｷｬﾝｾﾙ"));

    lblState = label(pnlTop, QString(), 8, 6, 80);
    lblState->setObjectName(QStringLiteral("lblState"));
    lblTaisyoku = label(pnlTop, QString(), 90, 6, 160);
    lblTaisyoku->setObjectName(QStringLiteral("lblTaisyoku"));
    lblSyain = label(pnlTop, QString(), 260, 6, 400);
    lblSyain->setObjectName(QStringLiteral("lblSyain"));

    // In mode 1 the list panel is still created, hidden and without width, because loading goes
    // through its rows and its sort box in both modes.
    const int listWidth = mode_ == 1 ? 0 : 240;
    pnlList = new TSyainListPanel(this, 500);
    pnlList->setGeometry(0, 40, listWidth, 500);
    pnlList->setVisible(mode_ != 1);

    pnlData = new QWidget(this);
    pnlData->setObjectName(QStringLiteral("pnlData"));
    pnlData->setGeometry(listWidth, 40, 690, 500);
    EditPanel = pnlData;
    kpgData = new TKeyPageControl(pnlData);
    kpgData->setObjectName(QStringLiteral("kpgData"));
    kpgData->setGeometry(4, 0, 680, 330);
    auto* self = new QWidget;
    auto* spouse = new QWidget;
    auto* family = new QWidget;
    kpgData->addTab(self, QStringLiteral("本人"));
    kpgData->addTab(spouse, QStringLiteral("配偶者"));
    kpgData->addTab(family, QStringLiteral("扶養親族"));
    kpgData->setTabToolTip(0, QStringLiteral("本人の設定を行います。"));
    kpgData->setTabToolTip(1, QStringLiteral("配偶者の設定を行います。"));
    kpgData->setTabToolTip(2, QStringLiteral("扶養親族の設定を行います。"));
    buildSelf(self);
    buildSpouse(spouse);
    buildGrid(family);

    // The order must match the values array in procFuyouCount. Index 2 is the count that
    // FormCreate hides when the 2011 rules do not apply.
    const char* const names[9] = {"所得税計算時の扶養人数", "一般扶養人数",   "年少扶養人数",
                                  "特定扶養人数",           "老人扶養人数",   "同居老親等人数",
                                  "一般障害者人数",         "特別障害者人数", "同居特別障害者人数"};
    for (int i = 0; i < 9; ++i) {
        const int x = 8 + (i % 3) * 225, y = 340 + (i / 3) * 26;
        lblCountName[size_t(i)] = label(pnlData, QString::fromUtf8(names[i]), x, y, 170);
        lblCount[size_t(i)] = label(pnlData, QString::asprintf("%2d", 0), x + 170, y, 40);
        lblCount[size_t(i)]->setObjectName(QStringLiteral("lblCount%1").arg(i));
        lblCount[size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    lblLaw = label(pnlData, QString(), 8, 424, 670, 40);
    lblLaw->setObjectName(QStringLiteral("lblLaw"));
    lblLaw->setWordWrap(true);
    lblLaw->setStyleSheet(QStringLiteral("color: #c00000;"));

    connect(pnlList->btnSearch, &QPushButton::clicked, this, [this] { btnSearchClick(); });
    connect(pnlList->btnSearchCancel, &QPushButton::clicked, this, [this] { btnSearchCancelClick(); });
    connect(pnlList->pgSyain, &Grid::CellGotFocus, this, [this](int row, int) { listMoved(row); });
    connect(pnlList->pgSyain, &Grid::DblClick, this, [this](int, int) { kpgData->setFocus(); });
    connect(pnlList->pgSyain, &Grid::KeyDown, this, [this](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            key = 0;
            kpgData->setFocus();
        }
    });
    connect(pnlList->kcmbSort, &QComboBox::currentIndexChanged, this, [this](int) {
        // FormCreate sets the stored order while loading_ is on, which keeps the list from being
        // filled before the form is ready.
        if (!loading_)
            fillList(CurrentKey());
    });
    // Watches the focus of the whole application, as the panel has no signal of its own for being
    // left; onFocusChanged picks out the moves that matter.
    connect(qApp, &QApplication::focusChanged, this, &TfmFuyou::onFocusChanged);
}

void TfmFuyou::buildSelf(QWidget* p)
{
    kcbHaigu = check(p, "kcbHaigu", QStringLiteral("配偶者有り"), 16, 12);
    kcbKojoHaigu = check(p, "kcbKojoHaigu", QStringLiteral("控除対象配偶者有り"), 200, 12, 200);
    kcbKafu = check(p, "kcbKafu", QStringLiteral("寡婦・寡夫"), 16, 44);
    krgKafu = new TKeyRadioGroup(p);
    krgKafu->setObjectName(QStringLiteral("krgKafu"));
    krgKafu->setGeometry(200, 40, 300, 48);
    krgKafu->SetColumns(2);
    kcbSyogai = check(p, "kcbSyogai", QStringLiteral("障害者"), 16, 100);
    krgSyogai = new TKeyRadioGroup(p);
    krgSyogai->setObjectName(QStringLiteral("krgSyogai"));
    krgSyogai->setGeometry(200, 96, 300, 48);
    krgSyogai->SetColumns(2);
    krgSyogai->SetItems({QStringLiteral("一般障害者"), QStringLiteral("特別障害者")});
    kcbGakusei = check(p, "kcbGakusei", QStringLiteral("勤労学生"), 16, 156);
    kcbMiseinen = check(p, "kcbMiseinen", QStringLiteral("未成年者"), 16, 184);
    kcbSaigai = check(p, "kcbSaigai", QStringLiteral("災害者"), 16, 212);
    kcbGaijin = check(p, "kcbGaijin", QStringLiteral("外国人"), 16, 240);
    // Hidden and left out of the loop below. Its stored mark still survives a save, because
    // ScreenRecord starts from a copy of rec_ and does not touch it.
    kcbRonen = check(p, "kcbRonen", QStringLiteral("老年者"), 200, 240);
    kcbRonen->hide();

    // clicked answers the user and not setChecked, so showing a record does not run these
    // handlers.
    for (TKeyCheckBox* c : {kcbHaigu, kcbKojoHaigu, kcbKafu, kcbSyogai, kcbGakusei, kcbMiseinen, kcbSaigai, kcbGaijin})
        connect(c, &QCheckBox::clicked, this, [this] {
            enableSelf();
            procFuyouCount();
        });
    krgKafu->OnClick = [this](QObject*) { procFuyouCount(); };
    krgSyogai->OnClick = [this](QObject*) { procFuyouCount(); };
}

void TfmFuyou::buildSpouse(QWidget* p)
{
    label(p, QStringLiteral("配偶者名"), 16, 12, 90);
    kedtHName = edit(p, "kedtHName", 110, 12, 200, 20);
    // A name of blanks would clear the spouse at the save: a name takes no
    // leading blank.
    kedtHName->SetMaxBytes(20, false);
    procFieldRule(kedtHName, funcFuyouRule(QStringLiteral("SpouseName")));
    label(p, QStringLiteral("ﾌﾘｶﾞﾅ"), 16, 40, 90);
    kedtHKana = edit(p, "kedtHKana", 110, 40, 200, 20);
    procFieldRule(kedtHKana, funcFuyouRule(QStringLiteral("SpouseKana")));
    label(p, QStringLiteral("生年月日"), 16, 68, 90);
    kdlcbHGengo = new TKeyDBLookupComboBox(p);
    kdlcbHGengo->setObjectName(QStringLiteral("kdlcbHGengo"));
    kdlcbHGengo->setGeometry(110, 68, 90, 22);
    kmedtHBirth = new TKeyMaskEdit(p);
    kmedtHBirth->setObjectName(QStringLiteral("kmedtHBirth"));
    kmedtHBirth->setGeometry(204, 68, 100, 22);
    // Ties the era box and the masked date together, so that the rest of the form reads and writes
    // one date.
    spouseDate_ = TEraDateInput(kdlcbHGengo, kmedtHBirth);
    lblHAge = label(p, QString(), 310, 68, 60);
    lblHAge->setObjectName(QStringLiteral("lblHAge"));
    label(p, QStringLiteral("区分"), 16, 96, 90);
    kcmbHKbn = combo(p, "kcmbHKbn", 110, 96, 90, {QStringLiteral("一般"), QStringLiteral("老人")});
    kcbHSyogai = check(p, "kcbHSyogai", QStringLiteral("障害者"), 16, 128, 90);
    krgHSyogai = new TKeyRadioGroup(p);
    krgHSyogai->setObjectName(QStringLiteral("krgHSyogai"));
    krgHSyogai->setGeometry(110, 120, 300, 48);
    krgHSyogai->SetColumns(2);
    krgHSyogai->SetItems({QStringLiteral("一般障害者"), QStringLiteral("特別障害者")});
    kcbHDokyo = check(p, "kcbHDokyo", QStringLiteral("同居"), 16, 176);
    kcbHTaisyo = check(p, "kcbHTaisyo", QStringLiteral("扶養人数に含める"), 16, 204, 200);
    kcbHHikyo = check(p, "kcbHHikyo", QStringLiteral("非居住者"), 16, 232);

    for (TKeyCheckBox* c : {kcbHSyogai, kcbHDokyo, kcbHTaisyo, kcbHHikyo})
        connect(c, &QCheckBox::clicked, this, [this] {
            enableSpouse();
            procFuyouCount();
        });
    krgHSyogai->OnClick = [this](QObject*) { procFuyouCount(); };
    // activated is raised by the user's choice alone; the index that showRecord or spouseDateLeft
    // sets does not come back here.
    connect(kcmbHKbn, &QComboBox::activated, this, [this](int) { procFuyouCount(); });
    connect(kedtHKana, &QLineEdit::returnPressed, this, [this] {
        // The era box has no part in a western date, so Enter goes past it to the date.
        if (western_)
            kmedtHBirth->setFocus();
        else
            kdlcbHGengo->setFocus();
    });
    connect(kmedtHBirth, &QLineEdit::editingFinished, this, [this] { spouseDateLeft(); });
}

void TfmFuyou::buildGrid(QWidget* p)
{
    pgridFuyou = new Grid(p);
    pgridFuyou->setObjectName(QStringLiteral("pgridFuyou"));
    pgridFuyou->setGeometry(4, 4, 666, 250);
    pgridFuyou->setFixedTops(1);
    pgridFuyou->setFixedLefts(1);
    pgridFuyou->setColWidth(-1, 14);
    pgridFuyou->setCols(col::Count);
    pgridFuyou->setAllowSelRow(true);
    pgridFuyou->setEnterDirection(Grid::Right);
    // The two columns of width 0 carry hidden data with the row: Origin the stored row number that
    // links it to rec_, MNum a text handed back unchanged at the save. They move and go with their
    // row, so no separate list has to be kept in step.
    const struct {
        int col;
        const char* title;
        int width;
        int style;
    } cols[] = {
        {col::Name, "氏名", 110, Grid::Text},       {col::Zokugara, "続柄", 60, Grid::Text},
        {col::Gengo, "元号", 60, Grid::List},       {col::Year, "年", 36, Grid::Text},
        {col::Month, "月", 28, Grid::Text},         {col::Day, "日", 28, Grid::Text},
        {col::Dokyo, "同居", 36, Grid::CheckBox},   {col::Fuyou, "扶養", 60, Grid::List},
        {col::Syogai, "障害者", 60, Grid::List},    {col::Taisyo, "対象", 36, Grid::CheckBox},
        {col::Hikyo, "非居", 36, Grid::CheckBox},   {col::Origin, "", 0, Grid::Label},
        {col::MNum, "", 0, Grid::Label},            {col::Kana, "氏名カナ", 100, Grid::Text},
        {col::Syotoku, "所得見積額", 90, Grid::Text}, {col::HikyoJiyu, "非居理由", 110, Grid::List},
    };
    for (const auto& c : cols) {
        pgridFuyou->setCellText(-1, c.col, QString::fromUtf8(c.title));
        pgridFuyou->setCellAlignment(-1, c.col, Qt::AlignCenter);
        pgridFuyou->setColWidth(c.col, c.width);
        pgridFuyou->setColStyle(c.col, c.style);
    }
    // The stored fields' widths in CP932 bytes: ten full-width characters
    // of a name, twenty of its half-width reading.
    pgridFuyou->setColMaxBytes(col::Name, 20);
    pgridFuyou->setColMaxBytes(col::Zokugara, 10);
    pgridFuyou->setColMaxBytes(col::Kana, 20);
    for (int c : {col::Year, col::Month, col::Day, col::Syotoku})
        pgridFuyou->setColImeMode(c, false);
    pgridFuyou->setColMaxLength(col::Month, 2);
    pgridFuyou->setColMaxLength(col::Day, 2);
    pgridFuyou->setColMaxLength(col::Syotoku, 9);
    pgridFuyou->setColFormat(col::Syotoku, QStringLiteral("#,##0"));
    pgridFuyou->setColAlignment(col::Syotoku, Qt::AlignRight | Qt::AlignVCenter);
    // The list index is the stored class itself, 0 to 2, so it is written and read without a
    // conversion. The reasons below work the same way; their order must not change.
    pgridFuyou->setColList(col::Syogai, QStringLiteral("0|一般,1|特別,2|対象外"));
    QStringList reasons;
    for (int i = 0; i < kHikyojuJiyuCount; ++i)
        reasons << QStringLiteral("%1|%2").arg(i).arg(hikyojuJiyuNames().at(i));
    pgridFuyou->setColListItems(col::HikyoJiyu, reasons);
    pgridFuyou->setToolTip(relations().join(QStringLiteral("、")));

    bbtnAdd = button(p, "bbtnAdd", QStringLiteral("行追加(&I)"), 4, 262, 100);
    bbtnDel = button(p, "bbtnDel", QStringLiteral("行削除(&U)"), 110, 262, 100);
    bbtnDel->setEnabled(false);
    label(p, QStringLiteral("行削除は、左端セルをクリックで反転後「行削除(U)」を実行します。"), 220, 262, 450);

    connect(bbtnAdd, &QPushButton::clicked, this, [this] { bbtnAddClick(); });
    connect(bbtnDel, &QPushButton::clicked, this, [this] { bbtnDelClick(); });
    // A negative column is the fixed cell at the left edge, where a click selects the row. A click
    // in any other cell turns the delete button off again.
    connect(pgridFuyou, &Grid::MouseDown, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, int, int c) { bbtnDel->setEnabled(c < 0); });
    connect(pgridFuyou, &Grid::CellLostFocus, this, [this](int row, int c) {
        // Cells written by code are not the user's input, and the row may already be gone when the
        // news of leaving it arrives.
        if (loading_ || row < 0 || row >= pgridFuyou->Items())
            return;
        if (c == col::Gengo || c == col::Year || c == col::Month || c == col::Day)
            gridDateLeft(row, c);
        if (c == col::Syotoku)
            incomeLeft(row);
        if (c == col::Zokugara) {
            // The relation is kept in ten bytes, padded with blanks.
            pgridFuyou->setCellText(row, c, funcLeftStr(pgridFuyou->CellText(row, c), 10));
        }
    });
    connect(pgridFuyou, &Grid::CellGotFocus, this, [this](int row, int c) {
        // Only the cell that stays current: a refusal that moves back to
        // its cell is followed by the news of the cell first moved to.
        if (row != pgridFuyou->Row() || c != pgridFuyou->Col())
            return;
        if (c == col::Gengo || c == col::Year || c == col::Month || c == col::Day)
            held_ = {row, c, pgridFuyou->CellText(row, c), pgridFuyou->CellIndex(row, c)};
        else
            held_ = {};
    });
    connect(pgridFuyou, &Grid::ChangeText, this, [this](int row, int c) {
        if (loading_)
            return;
        // These columns change the counts at once. A date changes them when its cell is left,
        // since a half-typed date says nothing about the class.
        if (c == col::Dokyo || c == col::Fuyou || c == col::Syogai || c == col::Taisyo || c == col::Hikyo ||
            c == col::Syotoku || c == col::HikyoJiyu) {
            markCounting(row);
            procFuyouCount();
        }
    });
    // Every text cell is read by its field's rule when its edit ends.
    procGridRules(pgridFuyou, [this](int, int c) -> std::optional<FieldRule> {
        switch (c) {
        case col::Name: return funcFuyouRule(QStringLiteral("Name"));
        case col::Zokugara: return funcFuyouRule(QStringLiteral("Zokugara"));
        case col::Kana: return funcFuyouRule(QStringLiteral("Kana"));
        case col::Year: return funcFuyouRule(QStringLiteral("Year"), western_);
        case col::Month: return funcFuyouRule(QStringLiteral("Month"));
        case col::Day: return funcFuyouRule(QStringLiteral("Day"));
        case col::Syotoku: return funcFuyouRule(QStringLiteral("Syotoku"));
        default: return std::nullopt;
        }
    });
    connect(pgridFuyou, &Grid::KeyDown, this, [this](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Escape && !pgridFuyou->isEditing()) {
            key = 0;
            return;
        }
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return;
        if (pgridFuyou->Items() == 0) {
            key = 0;
            return;
        }
        // The reason column has width 0 before the 2023 rules, so the last cell the user can reach
        // depends on the law. Enter there, on the last row and outside an edit, leaves the grid
        // instead of stopping at its end.
        const int last = law_.NonResident2023 ? col::HikyoJiyu : col::Syotoku;
        if (pgridFuyou->Row() == pgridFuyou->Items() - 1 && pgridFuyou->Col() == last &&
            !pgridFuyou->isEditing()) {
            key = 0;
            if (mode_ == 1)
                kpgData->setFocus();
            else
                pnlList->pgSyain->setFocus();
        }
    });
    connect(pgridFuyou, &Grid::Enter, this, [this] {
        // An empty grid has no cell to stand on, so the focus goes back to the tabs.
        if (pgridFuyou->Items() == 0)
            kpgData->setFocus();
    });
}

// The law and the calendar come first, because the lists, column widths and masks below are chosen
// from them. loading_ stays on until the base form is created, and must be off before fillList
// ends in listMoved, which does nothing while it is on.
void TfmFuyou::FormCreate()
{
    loading_ = true;
    law_ = funcFuyouLaw(KaisyaDef, today());
    western_ = KaisyaDef.GengoKubun != 0;
    krgKafu->SetItems(law_.SingleParent ? QStringList{QStringLiteral("寡婦"), QStringLiteral("ひとり親")}
                                        : QStringList{QStringLiteral("一般寡婦・寡夫"), QStringLiteral("特別寡婦")});
    kcbKafu->setText(law_.SingleParent ? QStringLiteral("寡婦・ひとり親") : QStringLiteral("寡婦・寡夫"));
    // The fifth item must stay last at index 4: fuyouItemOf and fuyoKbnOf use that number.
    pgridFuyou->setColList(col::Fuyou, law_.Rules2011 ? QStringLiteral("0|一般,1|特定,2|老人,3|老親等,4|年少")
                                                      : QStringLiteral("0|一般,1|特定,2|老人,3|老親等"));
    QStringList eras;
    for (const EraItem& e : eraItems())
        eras << QStringLiteral("%1|%2").arg(e.key).arg(e.text);
    pgridFuyou->setColListItems(col::Gengo, eras);
    // Western dates hide the era column and take four digits of the year, era dates two.
    pgridFuyou->setColWidth(col::Gengo, western_ ? 0 : 60);
    pgridFuyou->setColMaxLength(col::Year, western_ ? 4 : 2);
    pgridFuyou->setColWidth(col::HikyoJiyu, law_.NonResident2023 ? 110 : 0);
    spouseDate_.Setup(western_, QStringLiteral("99/99/99;1; "), QStringLiteral("9999/99/99;1; "),
                      EraList::SignsWithBlank, kCaption);
    // Read as every era date is, so that an era typed with the digits is
    // the one the date counts in.
    procFieldRule(kmedtHBirth, FieldRule::eraDate(QStringLiteral("生年月日")).withMessage(QStringLiteral("入力した日付は有効ではありません。")),
                  western_ ? nullptr : kdlcbHGengo);
    lblCountName[2]->setVisible(law_.Rules2011);
    lblCount[2]->setVisible(law_.Rules2011);
    lblLaw->setText(law_.LawMessage);

    try {
        // Comes before any reading of employees, so that the columns it adds are there for the
        // list and the family. An error is reported and the form still opens.
        procYearEndColumnsAdd(company());
        pnlList->kcmbSort->setCurrentIndex(masters::funcSyainSortRead(company(), QStringLiteral("Fuyou")));
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("FormCreate"));
    }
    TfmDefaultForm::FormCreate();
    loading_ = false;
    // presetKey_ is the employee asked for in mode 1; a key that is not in the list falls back to
    // the first row.
    fillList(presetKey_);
    kpgData->setCurrentIndex(0);
    if (mode_ == 1) {
        // When the load failed editable_ is false and the heading is left blank, so no name stands
        // over an empty form.
        lblSyain->setText(editable_ ? rec_.SyainCD + QStringLiteral("：") + rec_.SyainNM : QString());
    } else {
        pnlList->pgSyain->setFocus();
    }
}

// ------------------------------------------------------------------ the list

void TfmFuyou::fillList(int keepKey)
{
    loading_ = true;
    const int at = pnlList->Fill(
        [](int sort, const QString& condition, const std::function<void(db::Query&)>& bind) {
            return funcFuyouListRead(company(), sort, condition, bind);
        },
        keepKey, kCaption);
    loading_ = false;
    // Row numbers mean other employees after a refill, so the old one is forgotten. Otherwise
    // landing on the same number would look like no move, and the former employee would stay on
    // screen.
    listRow_ = -1;
    if (at >= 0) {
        pnlList->pgSyain->SelectCell(at, 0);
        // SelectCell may already have come here through CellGotFocus. The second call then ends at
        // the test of listRow_, so the record is loaded once.
        listMoved(at);
    } else {
        editable_ = false;
        rec_ = TFuyouRecord();
        pnlData->setEnabled(false);
    }
}

// Saves the employee being left before loading the next one. Key 0, which KeyAt gives for a row
// outside the list, is ignored.
void TfmFuyou::listMoved(int row)
{
    if (loading_ || row == listRow_ || pnlList->KeyAt(row) == 0)
        return;
    if (editable_ && !procUpdateRecord()) {
        // Stay on the employee whose values could not be saved.
        loading_ = true;
        pnlList->pgSyain->SelectCell(listRow_, 0);
        loading_ = false;
        return;
    }
    listRow_ = row;
    procFamilyLoad(pnlList->KeyAt(row));
}

void TfmFuyou::btnSearchClick()
{
    // A copy is edited, so a cancelled search or one without a condition leaves the search in
    // force as it was.
    TSyainSearchInfo info = pnlList->Search;
    if (funcSyainSearch(info, QStringLiteral("S"), kCaption) != 1 || info.Text.isEmpty())
        return;
    SearchApply(info);
}

void TfmFuyou::btnSearchCancelClick()
{
    SearchApply(TSyainSearchInfo());
}

// Saves first, because the new list may not hold the present employee. A refused save leaves both
// the search and the list unchanged.
void TfmFuyou::SearchApply(const TSyainSearchInfo& info)
{
    if (editable_ && !procUpdateRecord())
        return;
    pnlList->Search = info;
    fillList(CurrentKey());
}

// ------------------------------------------------------------------ loading

void TfmFuyou::procFamilyLoad(int key)
{
    try {
        // Qualified because the method of the same name hides the free function that does the
        // reading.
        rec_ = yearend::procFamilyLoad(company(), law_, key);
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("procFamilyLoad"));
        // rec_ still holds the previous employee when the read throws. Clearing editable_ keeps
        // that record from being saved from here.
        editable_ = false;
        pnlData->setEnabled(false);
        return;
    }
    showRecord();
    editable_ = true;
    pnlData->setEnabled(true);
    kpgData->setEnabled(true);
}

// Fills the controls from rec_ with loading_ on, so that enableSelf sets what is enabled and
// visible without applying its defaults over stored values.
void TfmFuyou::showRecord()
{
    loading_ = true;
    const TFuyouState state = funcFuyouState(rec_.SyugyoKbn, rec_.TaisyokuDay);
    lblState->setText(state.State);
    lblTaisyoku->setText(state.Date);
    if (mode_ == 1)
        lblSyain->setText(rec_.SyainCD + QStringLiteral("：") + rec_.SyainNM);

    const TFuyouMarks& k = rec_.Marks;
    kcbHaigu->setChecked(k.HaiguKbn);
    kcbKojoHaigu->setChecked(k.KojoHaiguKbn);
    kcbKafu->setChecked(k.KafuKbn);
    // Under the single-parent rules item 1 is ひとり親. It is chosen by the stored mark, and for
    // anyone whose Sex is not 1 in any case: Sex 1 without the mark gives 0, Sex 2 gives 1. Before
    // those rules the stored class is the index.
    krgKafu->SetItemIndex(law_.SingleParent ? (k.HitorioyaKbn || rec_.Sex != 1 ? 1 : 0) : k.Kafu);
    kcbSyogai->setChecked(k.SyogaiKbn);
    krgSyogai->SetItemIndex(k.Syogai);
    kcbGakusei->setChecked(k.GakuseiKbn);
    kcbMiseinen->setChecked(k.MiseinenKbn);
    kcbSaigai->setChecked(k.SaigaiKbn);
    kcbGaijin->setChecked(k.GaijinKbn);
    kcbRonen->setChecked(k.RonenKbn);

    // Comes before the test for a stored spouse; without it an employee who has none would show
    // the spouse of the one before.
    clearSpouse();
    if (rec_.HadSpouseRow) {
        const TFuyouSpouse& s = rec_.Spouse;
        kedtHName->setText(s.Name);
        kedtHKana->setText(s.Kana);
        setSpouseDate(s.BirthDay);
        showSpouseAge(s.BirthDay);
        kcmbHKbn->setCurrentIndex(s.Rojin ? 1 : 0);
        kcbHSyogai->setChecked(s.Syogai);
        krgHSyogai->SetItemIndex(s.Syogai ? s.SyogaiClass : -1);
        kcbHDokyo->setChecked(s.Dokyo);
        kcbHTaisyo->setChecked(s.Taisyo);
        kcbHHikyo->setChecked(s.Hikyo);
    }
    pgridFuyou->RemoveItems(0, pgridFuyou->Items());
    for (const TFuyouMember& m : rec_.Members)
        addGridRow(m);
    bbtnDel->setEnabled(false);
    enableSelf();
    loading_ = false;
    // Has to follow the end of loading, since procFuyouCount returns at once while loading_ is on.
    procFuyouCount();
}

void TfmFuyou::clearSpouse()
{
    kedtHName->clear();
    kedtHKana->clear();
    spouseDate_.Clear();
    lblHAge->clear();
    kcmbHKbn->setCurrentIndex(0);
    kcbHSyogai->setChecked(false);
    krgHSyogai->SetItemIndex(-1);
    kcbHDokyo->setChecked(false);
    kcbHTaisyo->setChecked(false);
    kcbHHikyo->setChecked(false);
}

// The blank form of the two input masks, 10 characters for 9999/99/99 and 8 for 99/99/99. It must
// change together with the masks given to Setup.
QString TfmFuyou::emptyDateText() const
{
    return western_ ? QStringLiteral("    /  /  ") : QStringLiteral("  /  /  ");
}

// A date of 0 or less means none, and the blank mask text is shown for it.
void TfmFuyou::setSpouseDate(TDateTime date)
{
    if (date > 0) {
        spouseDate_.SetDate(date);
    } else {
        spouseDate_.Clear();
        kmedtHBirth->setText(emptyDateText());
    }
}

TDateTime TfmFuyou::spouseBirth() const
{
    return spouseDate_.Date();
}

void TfmFuyou::showSpouseAge(TDateTime birth)
{
    // A negative age means that there is none to show.
    const int age = funcFuyouSpouseAge(law_, birth);
    lblHAge->setText(age < 0 ? QString() : QString::number(age) + QStringLiteral("歳"));
}

// ------------------------------------------------------------------ enabling and counting

void TfmFuyou::enableSelf()
{
    kcbKojoHaigu->setVisible(kcbHaigu->isChecked());
    const bool woman = rec_.Sex == 1;
    krgKafu->setEnabled(kcbKafu->isChecked() && woman);
    // Without a choice between the two kinds the radio is fixed: ひとり親 under the single-parent
    // rules, else the first item.
    if (!woman && !loading_)
        krgKafu->SetItemIndex(law_.SingleParent ? 1 : 0);
    krgSyogai->setEnabled(kcbSyogai->isChecked());

    const bool spouseOn = kcbHaigu->isChecked() && kcbKojoHaigu->isChecked();
    // Reaches the direct children of the spouse tab, labels included, so a control added there
    // follows without being listed.
    for (QWidget* w : kpgData->widget(1)->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        w->setEnabled(spouseOn);
    if (!loading_) {
        if (spouseOn) {
            kcbHTaisyo->setChecked(true);
            // A spouse neither stored nor named yet starts as living together and resident. One
            // already entered keeps its ticks.
            if (!rec_.HadSpouseRow && funcTrim(kedtHName->text()).isEmpty()) {
                kcbHDokyo->setChecked(true);
                kcbHHikyo->setChecked(false);
            }
        } else {
            kcbHTaisyo->setChecked(false);
        }
    }
    // Must come last: the loop above enabled the disability choice with the rest, and this narrows
    // it to a ticked 障害者.
    enableSpouse();
}

void TfmFuyou::enableSpouse()
{
    const bool spouseOn = kcbHaigu->isChecked() && kcbKojoHaigu->isChecked();
    krgHSyogai->setEnabled(spouseOn && kcbHSyogai->isChecked());
}

// Turns a stored class into its place in the list: kIppan is item 0, class 3 is item 2, and no
// class is -1. Before the 2011 rules the list has no 年少, so that class shows as item 0.
int TfmFuyou::fuyouItemOf(int fuyoKbn) const
{
    if (fuyoKbn == kNensyo)
        return law_.Rules2011 ? 4 : 0;
    if (fuyoKbn == kNoClass)
        return -1;
    return fuyoKbn == kIppan ? 0 : fuyoKbn - 1;
}

// The way back: item 2 gives class 3, item 4 gives kNensyo, and an unchosen cell gives kNoClass,
// which the save looks for.
int TfmFuyou::fuyoKbnOf(int item) const
{
    if (item == 4)
        return kNensyo;
    if (item < 0)
        return kNoClass;
    return item == 0 ? kIppan : item + 1;
}

// Empties the four cells first, so that a date of 0 or less leaves no remains of the former one.
// In western style 5 April 1990 becomes 1990, 04 and 05.
void TfmFuyou::showMemberDate(int row, TDateTime birth)
{
    Grid* g = pgridFuyou;
    g->setCellText(row, col::Year, QString());
    g->setCellText(row, col::Month, QString());
    g->setCellText(row, col::Day, QString());
    g->setCellIndex(row, col::Gengo, -1);
    if (birth <= 0)
        return;
    int y, mo, d;
    decodeDate(birth, y, mo, d);
    if (western_) {
        g->setCellText(row, col::Year, QString::asprintf("%.4d", y));
    } else {
        const QString text = funcGenDtToS(birth, kCaption);
        const int era = funcGenRecDt(birth, kCaption);
        if (!text.isEmpty()) {
            // Era numbers start at 1 and list indexes at 0. A date for which no era text comes
            // back leaves all four cells empty, as the month and day below depend on the year.
            g->setCellIndex(row, col::Gengo, era - 1);
            g->setCellText(row, col::Year, text.left(2));
        }
    }
    if (western_ || !g->CellText(row, col::Year).isEmpty()) {
        g->setCellText(row, col::Month, QString::asprintf("%.2d", mo));
        g->setCellText(row, col::Day, QString::asprintf("%.2d", d));
    }
}

// Finds the loaded or last saved state of a grid row by its hidden row number; a row without a
// number above 0 has none. The pointer leads into rec_.Members and is good until rec_ is replaced.
const TFuyouMember* TfmFuyou::storedMember(int row) const
{
    const int origin = funcStrToInt(pgridFuyou->CellText(row, col::Origin));
    for (const TFuyouMember& m : rec_.Members)
        if (origin > 0 && m.OriginRowID == origin)
            return &m;
    return nullptr;
}

void TfmFuyou::incomeLeft(int row)
{
    Grid* g = pgridFuyou;
    Yen income = 0;
    if (!funcFuyouIncomeRead(g->CellText(row, col::Syotoku), income)) {
        funcMsgDlg(QStringLiteral("数値を入力して下さい。"), MsgKind::Information);
        // An unreadable income falls back to the stored amount, or to 0 for a row not stored yet,
        // and the cursor returns to the cell.
        const TFuyouMember* kept = storedMember(row);
        income = kept ? kept->Syotoku : 0;
        g->SelectCell(row, col::Syotoku);
    }
    // loading_ keeps the ChangeText handler out while the cell is rewritten; the marking and
    // counting it would have done follow here once.
    loading_ = true;
    g->setCellText(row, col::Syotoku, QString::number(income));
    loading_ = false;
    markCounting(row);
    procFuyouCount();
}

void TfmFuyou::memberToGridRow(int row, const TFuyouMember& m)
{
    Grid* g = pgridFuyou;
    g->setCellText(row, col::Name, m.Name);
    g->setCellText(row, col::Zokugara, m.Zokugara);
    g->setCellText(row, col::Kana, m.Kana);
    showMemberDate(row, m.BirthDay);
    g->setCellChecked(row, col::Dokyo, m.Dokyo);
    g->setCellIndex(row, col::Fuyou, fuyouItemOf(m.FuyoKbn));
    g->setCellIndex(row, col::Syogai, m.SyogaiKbn);
    g->setCellChecked(row, col::Taisyo, m.Taisyo);
    g->setCellChecked(row, col::Hikyo, m.Hikyo);
    g->setCellText(row, col::Origin, QString::number(m.OriginRowID));
    g->setCellText(row, col::MNum, m.MNum);
    g->setCellText(row, col::Syotoku, m.Syotoku ? QString::number(m.Syotoku) : QStringLiteral("0"));
    g->setCellIndex(row, col::HikyoJiyu, m.HikyojuJiyu);
    // Must stay last, because it reads the whole row back from the cells.
    markCounting(row);
}

// The reverse of memberToGridRow. Unchosen lists give -1, which the limits here turn into 0,
// except for the class, where it becomes kNoClass. An unreadable income counts as 0, which is why
// procUpdateRecord runs incomeLeft on such a row before it calls ScreenRecord.
void TfmFuyou::gridRowToMember(int row, TFuyouMember& m) const
{
    const Grid* g = pgridFuyou;
    m.Name = g->CellText(row, col::Name);
    m.Zokugara = g->CellText(row, col::Zokugara);
    m.Kana = g->CellText(row, col::Kana);
    m.BirthDay = funcGridDate(g->CellText(row, col::Year), g->CellText(row, col::Month), g->CellText(row, col::Day),
                              g->CellIndex(row, col::Gengo) + 1);
    m.Dokyo = g->CellChecked(row, col::Dokyo);
    m.FuyoKbn = fuyoKbnOf(g->CellIndex(row, col::Fuyou));
    m.SyogaiKbn = std::clamp(g->CellIndex(row, col::Syogai), 0, 2);
    m.Taisyo = g->CellChecked(row, col::Taisyo);
    m.Hikyo = g->CellChecked(row, col::Hikyo);
    m.OriginRowID = funcStrToInt(g->CellText(row, col::Origin));
    m.MNum = g->CellText(row, col::MNum);
    Yen income = 0;
    m.Syotoku = funcFuyouIncomeRead(g->CellText(row, col::Syotoku), income) ? income : 0;
    m.HikyojuJiyu = std::max(g->CellIndex(row, col::HikyoJiyu), 0);
}

void TfmFuyou::addGridRow(const TFuyouMember& m)
{
    const int row = pgridFuyou->AddItem();
    memberToGridRow(row, m);
}

// A row ticked 対象 that the year's law leaves out is greyed, so that the
// count it does not add is explained on screen.
void TfmFuyou::markCounting(int row)
{
    TFuyouMember m;
    gridRowToMember(row, m);
    const bool out = m.Taisyo && !funcMemberCounts(law_, m);
    // QColor() is Qt's invalid colour and takes the place of the grey when the row counts again.
    pgridFuyou->setCellFontColor(row, col::Name, out ? QColor(Qt::gray) : QColor());
}

// Starts from a copy of rec_, so that what has no control, such as the key, is carried along. The
// members are rebuilt from the grid in row order; procUpdateRecord relies on Members[row]
// belonging to that row.
TFuyouRecord TfmFuyou::ScreenRecord()
{
    TFuyouRecord r = rec_;
    TFuyouMarks& k = r.Marks;
    k.HaiguKbn = kcbHaigu->isChecked();
    k.KojoHaiguKbn = kcbKojoHaigu->isChecked();
    k.KafuKbn = kcbKafu->isChecked();
    if (law_.SingleParent) {
        k.Kafu = 0;
        // With the box ticked, anyone whose Sex is not 1 is a single parent, and for Sex 1 the
        // second item decides. Without the tick the mark is false whatever the radio shows.
        k.HitorioyaKbn = k.KafuKbn && (rec_.Sex != 1 || krgKafu->ItemIndex() == 1);
    } else {
        k.Kafu = std::max(krgKafu->ItemIndex(), 0);
        k.HitorioyaKbn = false;
    }
    k.SyogaiKbn = kcbSyogai->isChecked();
    k.Syogai = krgSyogai->ItemIndex();
    k.GakuseiKbn = kcbGakusei->isChecked();
    k.MiseinenKbn = kcbMiseinen->isChecked();
    k.SaigaiKbn = kcbSaigai->isChecked();
    k.GaijinKbn = kcbGaijin->isChecked();

    TFuyouSpouse& s = r.Spouse;
    s.Name = kedtHName->text();
    s.Kana = kedtHKana->text();
    s.BirthDay = spouseBirth();
    s.Rojin = kcmbHKbn->currentIndex() == 1;
    s.Syogai = kcbHSyogai->isChecked();
    s.SyogaiClass = krgHSyogai->ItemIndex() == 1 ? 1 : 0;
    s.Dokyo = kcbHDokyo->isChecked();
    s.Taisyo = kcbHTaisyo->isChecked();
    s.Hikyo = kcbHHikyo->isChecked();

    r.Members.clear();
    for (int row = 0; row < pgridFuyou->Items(); ++row) {
        TFuyouMember m;
        gridRowToMember(row, m);
        r.Members.push_back(m);
    }
    return r;
}

// Counts from the screen and not from the stored record, so the numbers follow each change before
// it is saved.
void TfmFuyou::procFuyouCount()
{
    if (loading_)
        return;
    const TFuyouCounts c = yearend::procFuyouCount(law_, ScreenRecord());
    const int values[9] = {c.SumNinzu, c.Ippan, c.Nensyo, c.Tokutei, c.Rojin, c.DokyoRosin,
                           c.IppanSyogai, c.TokuSyogai, c.DoTokuSyogai};
    for (int i = 0; i < 9; ++i)
        lblCount[size_t(i)]->setText(QString::asprintf("%2d", values[i]));
}

// ------------------------------------------------------------------ dates

void TfmFuyou::gridDateLeft(int row, int cell)
{
    Grid* g = pgridFuyou;
    QString y = g->CellText(row, col::Year), m = g->CellText(row, col::Month), d = g->CellText(row, col::Day);
    if (funcTrim(y).isEmpty() || funcTrim(m).isEmpty() || funcTrim(d).isEmpty())
        return;
    const int era = g->CellIndex(row, col::Gengo) + 1;
    if (!funcGridDateCheck(y, m, d, era)) {
        // The cell typed in gets back what it held, the row's other cells
        // and rows stay. Where that still makes no day, the row keeps the
        // date it was loaded or saved with, never a wrong one.
        loading_ = true;
        const bool held = cell >= 0 && held_.row == row && held_.col == cell;
        if (held && cell == col::Gengo)
            g->setCellIndex(row, cell, held_.index);
        else if (held)
            g->setCellText(row, cell, held_.text);
        const QString hy = funcTrim(g->CellText(row, col::Year)), hm = funcTrim(g->CellText(row, col::Month)),
                      hd = funcTrim(g->CellText(row, col::Day));
        // Taking back one cell is enough when the row is then a real date or still incomplete. If
        // it is complete but no date, or no cell was held, the whole date goes back to the stored
        // one, or to blank for a new row.
        if (!held ||
            (!hy.isEmpty() && !hm.isEmpty() && !hd.isEmpty() && funcGridDate(hy, hm, hd, g->CellIndex(row, col::Gengo) + 1) <= 0)) {
            const TFuyouMember* kept = storedMember(row);
            showMemberDate(row, kept ? kept->BirthDay : 0);
        }
        loading_ = false;
        markCounting(row);
        procFuyouCount();
        // Comes after the values are put back and counted, so that the cursor lands on a cell with
        // its final content.
        g->SelectCell(row, held ? cell : col::Year);
        return;
    }
    loading_ = true;
    // Writes the parts back in the form in which the check left them.
    g->setCellText(row, col::Year, y);
    g->setCellText(row, col::Month, m);
    g->setCellText(row, col::Day, d);
    const TDateTime birth = funcGridDate(y, m, d, era);
    const int current = fuyoKbnOf(g->CellIndex(row, col::Fuyou));
    // The class follows from the birth date, the 同居 tick and the class shown now, under the law in
    // force, so a new date may change a class chosen by hand.
    g->setCellIndex(row, col::Fuyou, fuyouItemOf(funcFuyouAutoClass(law_, birth, g->CellChecked(row, col::Dokyo),
                                                                      current)));
    loading_ = false;
    markCounting(row);
    procFuyouCount();
}

void TfmFuyou::spouseDateLeft()
{
    if (loading_ || !editable_)
        return;
    QString text = kmedtHBirth->text();
    // There is no era box with western dates, and 0 is passed as the era.
    const int era = spouseDate_.EraBox() ? spouseDate_.EraBox()->KeyValue().toInt() : 0;
    if (!funcDateCheck(text, era)) {
        // A refused date gives way to the stored one, or to blank when no spouse was stored, and
        // the focus stays in the field.
        setSpouseDate(rec_.HadSpouseRow ? rec_.Spouse.BirthDay : 0);
        kmedtHBirth->setFocus();
        return;
    }
    kmedtHBirth->setText(text);
    const TDateTime birth = spouseBirth();
    showSpouseAge(birth);
    // Without a date there is nothing to tell the class from, so the 区分 chosen by hand stands.
    if (birth > 0)
        kcmbHKbn->setCurrentIndex(funcFuyouSpouseRojin(law_, birth) ? 1 : 0);
    procFuyouCount();
}

// ------------------------------------------------------------------ rows

void TfmFuyou::bbtnAddClick()
{
    addGridRow(funcNewMember());
    procFuyouCount();
    pgridFuyou->SelectCell(pgridFuyou->Items() - 1, col::Name);
    pgridFuyou->setFocus();
}

// Takes the rows from the grid alone. The next save passes a record that no longer holds them, and
// until then Esc can bring them back by a reload.
void TfmFuyou::bbtnDelClick()
{
    const QList<int> rows = pgridFuyou->SelectedRows();
    if (rows.isEmpty()) {
        funcMsgDlg(QStringLiteral("行が選択されていません。,行選択後、ボタンを押して下さい。"), MsgKind::Information);
        bbtnDel->setEnabled(false);
        return;
    }
    if (!funcMsgDlg(QStringLiteral("選択中の扶養情報を削除します。,よろしいですか？"), MsgKind::Confirmation))
        return;
    // From the end of the list backwards, so that a removal does not shift the rows still to come:
    // with rows 1 and 3, taking 1 first would move 3 to 2.
    for (int i = int(rows.size()) - 1; i >= 0; --i)
        pgridFuyou->RemoveItem(rows[i]);
    pgridFuyou->ClearSelection();
    bbtnDel->setEnabled(false);
    procFuyouCount();
    if (pgridFuyou->Items() == 0)
        kpgData->setFocus();
}

// ------------------------------------------------------------------ saving

bool TfmFuyou::procUpdateRecord()
{
    if (!editable_)
        return true;
    if (pgridFuyou->isEditing())
        pgridFuyou->EndEdit(true);
    // A date or an income left in its cell without the cell being left is
    // read as leaving it would: refused with its message and the row's
    // value kept, never stored as none.
    for (int row = 0; row < pgridFuyou->Items(); ++row) {
        Yen income = 0;
        const QString y = funcTrim(pgridFuyou->CellText(row, col::Year));
        const QString m = funcTrim(pgridFuyou->CellText(row, col::Month));
        const QString d = funcTrim(pgridFuyou->CellText(row, col::Day));
        // A date with no class yet takes the class it tells.
        if (!y.isEmpty() && !m.isEmpty() && !d.isEmpty() &&
            (funcGridDate(y, m, d, pgridFuyou->CellIndex(row, col::Gengo) + 1) <= 0 ||
             pgridFuyou->CellIndex(row, col::Fuyou) < 0))
            gridDateLeft(row);
        if (!funcFuyouIncomeRead(pgridFuyou->CellText(row, col::Syotoku), income))
            incomeLeft(row);
    }
    // Has to follow the loop above, which may have rewritten dates, incomes and classes in the
    // grid.
    TFuyouRecord r = ScreenRecord();
    WaitCursor wait;
    try {
        yearend::procUpdateRecord(company(), law_, r);
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("procUpdateRecord"));
        return false;
    } catch (const masters::ReportedError&) {
        // No message is shown here, unlike for a database error; the cursor just goes to the first
        // row found without a class, if there is one.
        if (const int row = funcFuyouNoClassRow(r); row >= 0)
            pgridFuyou->SelectCell(row, col::Fuyou);
        return false;
    }
    // r and not the screen is taken over, because the row numbers given by the save stand in it.
    // From here on a refused entry falls back to these values.
    rec_ = r;
    // The rows now stand under their stored numbers.
    loading_ = true;
    // A row added since the load gets its number here, so storedMember finds it and the next save
    // carries it. The grid and Members agree row by row because ScreenRecord built one from the
    // other.
    for (int row = 0; row < pgridFuyou->Items() && row < int(rec_.Members.size()); ++row)
        pgridFuyou->setCellText(row, col::Origin, QString::number(rec_.Members[size_t(row)].OriginRowID));
    if (!rec_.HadSpouseRow)
        clearSpouse();
    loading_ = false;
    return true;
}

// Saves when the focus goes from inside the data panel to another part of the same window. Another
// application or a message box does not count, as now is then null or belongs to another window.
// The Esc button is left out because a save would store the very changes it is to cancel.
void TfmFuyou::onFocusChanged(QWidget* old, QWidget* now)
{
    if (!now || now->window() != window() || loading_ || busy_ || !editable_)
        return;
    const bool wasIn = old && pnlData->isAncestorOf(old);
    const bool isIn = pnlData->isAncestorOf(now);
    if (wasIn && !isIn && now != btnESC)
        procUpdateRecord();
}

void TfmFuyou::btnESCClick()
{
    if (busy_)
        return;
    TfmDefaultForm::btnESCClick();
}

// Reads the employee from the database again, which throws away whatever was typed since the last
// save.
void TfmFuyou::RestoreData()
{
    procFamilyLoad(rec_.Key);
    if (mode_ == 1)
        kpgData->setFocus();
    else
        pnlList->pgSyain->setFocus();
}

void TfmFuyou::FormKeyUp(int& key, Qt::KeyboardModifiers shift)
{
    if (busy_ && (key == Qt::Key_F1 || key == Qt::Key_Escape))
        return;
    TfmDefaultForm::FormKeyUp(key, shift);
}

void TfmFuyou::btnF3Click()
{
    if (busy_)
        return;
    // The print is given the law and no record, so entries on screen have to be stored before it
    // can show them.
    if (editable_ && !procUpdateRecord())
        return;
    // Closes the panels and marks the form busy, so that F3, Esc, closing and the save on a change
    // of focus do nothing until the print returns.
    busy_ = true;
    pnlList->setEnabled(false);
    pnlData->setEnabled(false);
    procFuyouPrint(kCaption, law_);
    pnlList->setEnabled(true);
    // Follows editable_ instead of plain true, so a form without a loaded record stays closed to
    // input.
    pnlData->setEnabled(editable_);
    busy_ = false;
}

// caNone keeps the window open while printing or when the values could not be saved, so nothing
// typed is lost. A failure to store the sort order is reported and does not stop the closing.
void TfmFuyou::FormClose(TCloseAction& Action)
{
    if (busy_) {
        Action = caNone;
        return;
    }
    if (editable_ && !procUpdateRecord()) {
        Action = caNone;
        return;
    }
    try {
        masters::procSyainSortWrite(company(), pnlList->kcmbSort->currentIndex(), QStringLiteral("Fuyou"));
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("FormDestroy"));
    }
    // The record is saved by now; with the flag off, focus moves during the closing do not save it
    // again.
    editable_ = false;
    TfmDefaultForm::FormClose(Action);
}

}  // namespace wd::yearend
