/*
 * Edits the work patterns: a list chooses one, its header goes into edits and its rules into two
 * grids, one for each kind, with one of them visible. loadPattern reads a pattern into Current,
 * and showPattern and then fillGrids put it on the screen. saveData gathers it back through
 * editedPattern and editedRows, checks it and stores it. Loading is raised while code fills
 * controls, so the handlers keep still. Adding marks a pattern not stored yet, and LastCheckOk,
 * false after a refused save, stops an addition and the next close.
 */
#include "attendance/ui/gKinmu.h"

#include "attendance/dmSG.h"
#include "attendance/ui/KinmuList.h"
#include "attendance/TimeEntry.h"
#include "attendance/uSGfunc.h"
#include "foundation/controls/FieldEdit.h"
#include "foundation/core/FieldRules.h"
#include "foundation/core/uGfunc.h"
#include "foundation/forms/gProgressBar.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/widgets/grid.h"
#include "shell/WindowRegistry.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include <tuple>

namespace wd::attendance {

namespace {

// The position in this list is the stored rounding code, 0 to 3, for the header and for the rules
// alike. Changing the order would change the meaning of patterns already stored.
const QStringList kRoundings = {QStringLiteral("行わない"), QStringLiteral("切り上げ"), QStringLiteral("四捨五入"), QStringLiteral("切り捨て")};

// The amount is handed over with exactly two decimals, so 8.5 goes to funcTimeDisp as "8.50".
QString timeText(Currency t)
{
    return funcTimeDisp(QString::number(t.toDouble(), 'f', 2));
}

QLineEdit* timeEdit(QWidget* parent, const char* name, int x, int y)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setGeometry(x, y, 50, 22);
    // No length of its own: a time too long is refused whole when left.
    e->setAlignment(Qt::AlignRight);
    e->setText(QStringLiteral("00.00"));
    return e;
}

QLabel* caption(QWidget* parent, const QString& text, int x, int y, int w = 80)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(x, y, w, 20);
    return l;
}

}  // namespace

// Builds all controls before keepTimes runs, because that walks through every time edit and gives
// it its rule.
TfmKinmu::TfmKinmu(QWidget* parent) : TfmSGWindow(parent)
{
    setObjectName(QStringLiteral("fmKinmu"));
    setWindowTitle(QStringLiteral("勤務体系設定"));
    HelpTopic = QStringLiteral("html\\topic4-6-3.htm");
    resize(900, 600);
    bbtn1 = new QPushButton(QStringLiteral("追加(&A)"), this);
    bbtn1->setGeometry(8, 4, 90, 28);
    bbtn2 = new QPushButton(QStringLiteral("削除(&D)"), this);
    bbtn2->setGeometry(102, 4, 90, 28);
    bbtn2->setEnabled(false);
    connect(bbtn1, &QPushButton::clicked, this, [this] { bbtn1Click(false); });
    connect(bbtn2, &QPushButton::clicked, this, &TfmKinmu::bbtn2Click);
    lblListCnt = caption(this, QString(), 8, 40, 100);
    dbgrdList = new Grid(this);
    dbgrdList->setObjectName(QStringLiteral("dbgrdList"));
    dbgrdList->setGeometry(8, 62, 180, 470);
    dbgrdList->setCols(1);
    dbgrdList->setFixedTops(1);
    dbgrdList->setCellText(-1, 0, QStringLiteral("勤務体系"));
    dbgrdList->setColWidth(0, 160);
    dbgrdList->setReadOnly(true);
    dbgrdList->setToolTip(QStringLiteral("勤務体系選択後、マウス右ボタンを押すとコピー又は、並べ替えが行えます。"));
    dbgrdList->setContextMenuPolicy(Qt::CustomContextMenu);
    // Choosing a row normally loads its pattern, but while a move is pending the same choice names
    // the target. Loading is checked first because loadPattern and bbtn1Click select cells
    // themselves.
    connect(dbgrdList, &Grid::CellGotFocus, this, [this](int row, int) {
        if (Loading)
            return;
        if (MoveFrom >= 0) {
            moveTo(row);
            return;
        }
        loadPattern(row);
    });
    // Copy acts at once on the pattern shown. Move only remembers the current row; the next row
    // chosen in the list completes it through moveTo.
    connect(dbgrdList, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu;
        QAction* copy = menu.addAction(QStringLiteral("コピー"));
        QAction* move = menu.addAction(QStringLiteral("並べ替え"));
        QAction* chosen = menu.exec(dbgrdList->mapToGlobal(at));
        if (chosen == copy)
            bbtn1Click(true);
        else if (chosen == move)
            MoveFrom = dbgrdList->Row();
    });

    pnlClient->setGeometry(196, 40, 696, 500);
    caption(pnlClient, QStringLiteral("勤務体系名称"), 4, 4);
    kedtKinmNM = new QLineEdit(pnlClient);
    kedtKinmNM->setObjectName(QStringLiteral("kedtKinmNM"));
    kedtKinmNM->setGeometry(90, 2, 200, 22);
    // A name too long is refused whole on leaving, never cut by the edit.
    caption(pnlClient, QStringLiteral("明細書グループ"), 300, 4, 90);
    kcboxMDesign = new QComboBox(pnlClient);
    kcboxMDesign->setGeometry(392, 2, 160, 22);
    // activated is sent for the user's choice only, so setting the index in showPattern does not
    // run designChanged.
    connect(kcboxMDesign, &QComboBox::activated, this, &TfmKinmu::designChanged);
    caption(pnlClient, QStringLiteral("勤務体系種別"), 4, 32);
    krgrpKinmu = new QButtonGroup(this);
    const char* kinds[] = {"時間帯", "時間数"};
    // The button ids are the stored kind: 0 for time bands, 1 for hours.
    for (int i = 0; i < 2; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(kinds[i]), pnlClient);
        r->setGeometry(90 + i * 70, 32, 70, 20);
        krgrpKinmu->addButton(r, i);
    }
    krgrpKinmu->button(0)->setChecked(true);
    // idClicked does not come from setChecked, so showing a pattern does not run kindClicked,
    // which would clear its breaks.
    connect(krgrpKinmu, &QButtonGroup::idClicked, this, &TfmKinmu::kindClicked);
    caption(pnlClient, QStringLiteral("日替時間"), 240, 32, 60);
    kedtTHigawari = timeEdit(pnlClient, "kedtTHigawari", 300, 30);
    caption(pnlClient, QStringLiteral("開始時間"), 360, 32, 60);
    kedtTTyokkou = timeEdit(pnlClient, "kedtTTyokkou", 420, 30);
    caption(pnlClient, QStringLiteral("終了時間"), 480, 32, 60);
    kedtTTyokki = timeEdit(pnlClient, "kedtTTyokki", 540, 30);

    pgridJikantai = new Grid(pnlClient);
    pgridJikantai->setObjectName(QStringLiteral("pgridJikantai"));
    pgridJikansuu = new Grid(pnlClient);
    pgridJikansuu->setObjectName(QStringLiteral("pgridJikansuu"));
    // Both grids share one layout, so the code that fills, reads and checks them can use the same
    // column numbers.
    for (Grid* g : {pgridJikantai, pgridJikansuu}) {
        g->setGeometry(4, 62, 470, 420);
        g->setCols(kCols);
        g->setFixedTops(1);
        const struct {
            const char* title;
            int width;
            int style;
        } cols[kCols] = {{"", 0, Grid::Text},       {"", 0, Grid::CheckBox},   {"項目", 55, Grid::Label},  {"勤時", 35, Grid::CheckBox},
                         {"勤区", 35, Grid::List},  {"開始", 45, Grid::Text},  {"終了", 45, Grid::Text},   {"下限", 45, Grid::Text},
                         {"上限", 45, Grid::Text},  {"集単(分)", 55, Grid::Text}, {"端数処理", 55, Grid::List}};
        for (int c = 0; c < kCols; ++c) {
            g->setCellText(-1, c, QString::fromUtf8(cols[c].title));
            g->setColWidth(c, cols[c].width);
            g->setColStyle(c, cols[c].style);
        }
        // The fourth choice has index 3 but is stored as 9; fillGrids and editedRows convert it in
        // opposite directions.
        g->setColListItems(kColKbn, {QStringLiteral("勤務"), QStringLiteral("所休"), QStringLiteral("法休"), QStringLiteral("―")});
        g->setColListItems(kColHasuu, kRoundings);
        // Row -1 is the title row: a click on the rounding title changes the whole column.
        connect(g, &Grid::CellClick, this, [this, g](int row, int col) {
            if (row < 0 && col == kColHasuu)
                bulkRounding(g);
        });
    }
    pgridJikansuu->hide();

    auto* group = new QWidget(pnlClient);
    group->setGeometry(480, 62, 210, 420);
    kcboxTisouKbn = new QCheckBox(QStringLiteral("遅刻／早退／外出を集計する"), group);
    kcboxTisouKbn->setGeometry(0, 0, 210, 20);
    kcboxTisouHori = new QCheckBox(QStringLiteral("休出の場合も集計する"), group);
    kcboxTisouHori->setGeometry(16, 22, 190, 20);
    caption(group, QStringLiteral("集計単位(分)"), 16, 46);
    kedtTiSou = new QLineEdit(group);
    kedtTiSou->setGeometry(100, 44, 40, 22);
    connect(kedtTiSou, &QLineEdit::editingFinished, this, [this] { unitLeft(); });
    // A unit beyond the 0 to 60 minutes it keeps is refused where it is
    // typed, rather than turned into another one without a word.
    procFieldRule(kedtTiSou, FieldRule::count(QStringLiteral("集計単位(分)"), 0, 60));
    caption(group, QStringLiteral("端数単位"), 16, 72);
    kcboxTiSouTani = new QComboBox(group);
    kcboxTiSouTani->setGeometry(100, 70, 100, 22);
    kcboxTiSouTani->addItems(kRoundings);
    caption(group, QStringLiteral("前半終了"), 0, 104);
    kedtTMaeEnd = timeEdit(group, "kedtTMaeEnd", 80, 102);
    caption(group, QStringLiteral("後半開始"), 0, 130);
    kedtTAtoStart = timeEdit(group, "kedtTAtoStart", 80, 128);
    for (int i = 0; i < 4; ++i) {
        caption(group, QStringLiteral("休憩%1").arg(QChar(0xFF11 + i)), 0, 162 + i * 26, 50);
        kedtKyukeiStart[size_t(i)] = timeEdit(group, "kedtTKyuukeiStart", 52, 160 + i * 26);
        caption(group, QStringLiteral("～"), 106, 162 + i * 26, 16);
        kedtKyukeiEnd[size_t(i)] = timeEdit(group, "kedtTKyuukeiEnd", 124, 160 + i * 26);
    }
    // These three times feed the fixed rows of the grids, so leaving them has to refresh those
    // rows as well.
    for (QLineEdit* e : {kedtTHigawari, kedtTTyokkou, kedtTTyokki})
        connect(e, &QLineEdit::editingFinished, this, [this, e] { headerTimeLeft(e); });
    // The first break's start is a length that feeds the fixed rows in the hours kind, but a plain
    // time of the day in the other. The kind is therefore asked when the edit is left, not when it
    // is connected.
    connect(kedtKyukeiStart[0], &QLineEdit::editingFinished, this, [this] {
        if (krgrpKinmu->checkedId() == 1)
            headerTimeLeft(kedtKyukeiStart[0]);
        else
            timeLeft(kedtKyukeiStart[0]);
    });
    for (QLineEdit* e : {kedtTMaeEnd, kedtTAtoStart, kedtKyukeiEnd[0], kedtKyukeiStart[1], kedtKyukeiEnd[1], kedtKyukeiStart[2],
                         kedtKyukeiEnd[2], kedtKyukeiStart[3], kedtKyukeiEnd[3]})
        connect(e, &QLineEdit::editingFinished, this, [this, e] { timeLeft(e); });
    for (Grid* g : {pgridJikantai, pgridJikansuu}) {
        // The text a cell has on entry is remembered so that ruleTimeLeft can put it back when the
        // new one is refused.
        connect(g, &Grid::CellGotFocus, this, [this, g](int row, int col) {
            KeptCell = {g, row, col, g->CellText(row, col)};
        });
        connect(g, &Grid::CellLostFocus, this, [this, g](int row, int col) { ruleTimeLeft(g, row, col); });
        // Times and the unit are read by the rules of their fields as their
        // edit ends: a unit past 60 minutes is refused, not made 60.
        procGridRules(g, [this, g](int row, int col) -> std::optional<FieldRule> {
            // The four time columns must stay side by side from kColStart to kColMax; this test
            // and the loops that add an offset to kColStart depend on it.
            if (col >= kColStart && col <= kColMax)
                return FieldRule::hours(ruleFieldName(g, row, col), kDayItemMinutes, true);
            if (col == kColTani)
                return FieldRule::count(ruleFieldName(g, row, col), 0, 60);
            return std::nullopt;
        });
        // Leaving the grid with an open edit must first move the typed text into the cell, or
        // ruleTimeLeft would judge the old one.
        connect(g, &Grid::Exit, this, [this, g] {
            if (g->isEditing())
                g->EndEdit(true);
            ruleTimeLeft(g, g->Row(), g->Col());
        });
    }
    connect(kedtKinmNM, &QLineEdit::textChanged, this, [this] { showListRow(); });
    connect(kedtKinmNM, &QLineEdit::editingFinished, this, &TfmKinmu::nameLeft);
    procFieldRule(kedtKinmNM, funcKinmuNameRule());
    keepTimes();
    const auto tiSouEnable = [this](bool on) {
        kcboxTisouHori->setEnabled(on);
        kedtTiSou->setEnabled(on);
        kcboxTiSouTani->setEnabled(on);
    };
    connect(kcboxTisouKbn, &QCheckBox::toggled, this, tiSouEnable);
    // The box starts unticked, which sends no toggle.
    tiSouEnable(kcboxTisouKbn->isChecked());
}

TfmKinmu::~TfmKinmu() = default;

// Follows the buttons and not Current.Syubetsu, since the kind may have been switched without
// being saved.
Grid* TfmKinmu::kindGrid() const
{
    return krgrpKinmu->checkedId() == 1 ? pgridJikansuu : pgridJikantai;
}

void TfmKinmu::FormLoad()
{
    const db::Database company = dmSG->database();
    // Has to be taken before the first edit; closing compares with it to decide on the new tally.
    snapshot_ = std::make_unique<TSGMasterSnapshot>(company, TSGMasterSnapshot::Kinmu);
    // Designs must be filled before fillList, which loads a pattern and looks its design up here.
    Designs = funcSalaryDesigns(company);
    kcboxMDesign->clear();
    for (const TComb& d : Designs)
        kcboxMDesign->addItem(d.Text, d.Key);
    fillList(0);
}

// Reads the list again and loads one pattern; select is a position in the list, not a key. It is
// clamped: after deleting the last of 5 patterns, position 4 becomes 3. With no patterns left
// nothing is loaded and the edits keep what they show.
void TfmKinmu::fillList(int select)
{
    Loading = true;
    Keys.clear();
    // The search key settles equal sort keys, so the order is the same at each reading. moveTo
    // hands positions in this order to procKinmuSortMove.
    db::Query q(dmSG->database(), QStringLiteral("SELECT Searchkey, KinmuNM FROM mKinmu ORDER BY SortKey, Searchkey"));
    QStringList names;
    for (q.open(); !q.eof(); q.next()) {
        Keys.push_back(q.field(0).asInteger());
        names << q.field(1).asString();
    }
    dbgrdList->setItems(int(Keys.size()));
    for (int i = 0; i < names.size(); ++i)
        dbgrdList->setCellText(i, 0, names[i]);
    lblListCnt->setText(QStringLiteral("%1体系").arg(Keys.size()));
    Loading = false;
    if (!Keys.empty())
        loadPattern(std::clamp(select, 0, int(Keys.size()) - 1));
}

void TfmKinmu::loadPattern(int index)
{
    // The row of a pattern being added lies just past Keys, so choosing it returns here and the
    // entry on the screen stays.
    if (index < 0 || index >= int(Keys.size()))
        return;
    db::Table& t = dmSG->tblKinmu;
    // A pattern that is no longer stored is not loaded, and the one shown before stays with
    // Current.
    if (!t.findKey({Keys[size_t(index)]}))
        return;
    procKinmuRead(Current, t);
    Adding = false;
    Loading = true;
    dbgrdList->SelectCell(index, 0);
    // showPattern has to come before fillGrids, which takes the design from the combo box set
    // here.
    showPattern();
    fillGrids();
    Loading = false;
    bbtn2->setEnabled(true);
}

// Puts the header of Current on the screen. Callers raise Loading around it.
void TfmKinmu::showPattern()
{
    kedtKinmNM->setText(Current.KinmuNM);
    // A design key that is not in Designs falls back to the first design; without designs the box
    // shows none.
    int design = 0;
    for (int i = 0; i < int(Designs.size()); ++i)
        if (Designs[size_t(i)].Key == Current.MDesign)
            design = i;
    kcboxMDesign->setCurrentIndex(Designs.empty() ? -1 : design);
    krgrpKinmu->button(Current.Syubetsu == 1 ? 1 : 0)->setChecked(true);
    kedtTHigawari->setText(timeText(Current.Higawari));
    kedtTTyokkou->setText(timeText(Current.Tyokkou));
    kedtTTyokki->setText(timeText(Current.Tyokki));
    kedtTMaeEnd->setText(timeText(Current.MaeEnd));
    kedtTAtoStart->setText(timeText(Current.AtoStart));
    for (size_t i = 0; i < 4; ++i) {
        // In the hours kind the first break is a length and not a time of the day, so it is
        // formatted in its own mode.
        kedtKyukeiStart[i]->setText(Current.Syubetsu == 1 && i == 0 ? funcTimeDispEx(QString::number(Current.KyukeiStart[0].toDouble(), 'f', 2), 1)
                                                                    : timeText(Current.KyukeiStart[i]));
        kedtKyukeiEnd[i]->setText(timeText(Current.KyukeiEnd[i]));
    }
    // Comes after the kind button and the time texts are set: the texts become the ones to go back
    // to, and the name of the first break depends on the kind.
    keepTimes();
    kcboxTisouKbn->setChecked(Current.TiSouKbn == 1);
    kcboxTisouHori->setChecked(Current.TiSouHoriKbn == 1);
    kedtTiSou->setText(QString::number(Current.TiSouHasuuTani));
    kcboxTiSouTani->setCurrentIndex(std::clamp(Current.TiSouHasuuKbn, 0, 3));
    pgridJikantai->setVisible(Current.Syubetsu != 1);
    pgridJikansuu->setVisible(Current.Syubetsu == 1);
    // A newly shown pattern starts the cycle of the rounding title from the first choice again.
    NextRounding = 0;
}

// Fills both grids, the hidden one too, so that a switch of kind has rows to show. It works on a
// copy that carries the design in the box, so a design just chosen shows its rows without touching
// Current.
void TfmKinmu::fillGrids()
{
    TKinmu k = Current;
    const int design = kcboxMDesign->currentIndex();
    if (design >= 0 && design < int(Designs.size()))
        k.MDesign = Designs[size_t(design)].Key;
    std::map<int, QString> names;
    {
        db::Query q(dmSG->database(), QStringLiteral("SELECT SearchKey, ItemRyaku FROM mKoumoku"));
        for (q.open(); !q.eof(); q.next())
            names[q.field(0).asInteger()] = q.field(1).asString();
    }
    for (Grid* g : {pgridJikantai, pgridJikansuu}) {
        // True for the grid of the pattern's stored kind: with Syubetsu 1 that is pgridJikansuu,
        // with 0 pgridJikantai.
        const bool own = (g == pgridJikansuu) == (Current.Syubetsu == 1);
        TKinmu asKind = k;
        // The rows are asked for as if the pattern had this grid's kind, whatever it is stored as.
        asKind.Syubetsu = g == pgridJikansuu ? 1 : 0;
        const std::vector<TKinTodRow> rows = funcKinmuRuleRows(dmSG->database(), asKind, SGKLink);
        g->setItems(int(rows.size()));
        for (int r = 0; r < int(rows.size()); ++r) {
            const TKinTodRow& x = rows[size_t(r)];
            g->setCellText(r, kColKey, QString::number(x.Komoku));
            g->setCellText(r, kColName, names[x.Komoku]);
            g->setCellChecked(r, kColAdd, x.KinmuAddFlg);
            // Code 9 is the fourth choice, index 3; other codes are held to 0 to 2.
            g->setCellIndex(r, kColKbn, x.KinmuKbn == 9 ? 3 : std::clamp(x.KinmuKbn, 0, 2));
            // The other kind's grid shows a holiday row's band of its kind,
            // which a switch of kind keeps.
            TKinTodRow band = x;
            const bool holiday = !own && procKinmuHolidayBand(asKind, rows, band);
            const Currency times[] = {band.StartTime, band.EndTime, x.MinimumTime, x.MaximumTime};
            // The grid of the other kind leaves the times of plain rows blank, except the start
            // and end of a holiday row (i < 2). Fixed rows show all four times in both grids.
            for (int i = 0; i < 4; ++i)
                g->setCellText(r, kColStart + i,
                               own || x.role != TKinTodRow::Plain || (holiday && i < 2) ? timeText(times[i]) : QString());
            // In the hours grid the start of a holiday row holds a length, so it replaces the text
            // just written; the fixed rows below get the same treatment.
            if (holiday && g == pgridJikansuu)
                g->setCellText(r, kColStart, funcTimeDispEx(QString::number(band.StartTime.toDouble(), 'f', 2), 2));
            if (x.role != TKinTodRow::Plain && g == pgridJikansuu)
                g->setCellText(r, kColStart, funcTimeDispEx(QString::number(x.StartTime.toDouble(), 'f', 2), 2));
            g->setCellText(r, kColTani, QString::number(x.HasuuTani));
            g->setCellIndex(r, kColHasuu, std::clamp(x.HasuuKbn, 0, 3));
            const bool fixed = x.role != TKinTodRow::Plain;
            // Section, start and end of a fixed row come from the header through
            // procKinmuFixedBand, so typing there would be overwritten.
            for (int c : {kColKbn, kColStart, kColEnd})
                g->setCellEnabled(r, c, !fixed);
            if (x.role == TKinTodRow::WorkTime)
                g->setCellEnabled(r, kColAdd, false);
        }
    }
}

// Gives the name used in messages and rules. The first break's start is called differently in the
// hours kind, so the name is only right for the kind checked at the time of the call.
QString TfmKinmu::timeFieldName(const QLineEdit* edit) const
{
    if (edit == kedtTHigawari)
        return QStringLiteral("日替時間");
    if (edit == kedtTTyokkou)
        return QStringLiteral("開始時間");
    if (edit == kedtTTyokki)
        return QStringLiteral("終了時間");
    if (edit == kedtTMaeEnd)
        return QStringLiteral("前半終了");
    if (edit == kedtTAtoStart)
        return QStringLiteral("後半開始");
    for (size_t i = 0; i < 4; ++i) {
        // 0xFF11 is the full-width digit 1, so i = 2 gives 0xFF13 and the name "休憩３".
        const QString name = QStringLiteral("休憩%1").arg(QChar(0xFF11 + int(i)));
        if (edit == kedtKyukeiStart[i])
            return krgrpKinmu->checkedId() == 1 && i == 0 ? QStringLiteral("休憩") : name + QStringLiteral("の開始");
        if (edit == kedtKyukeiEnd[i])
            return name + QStringLiteral("の終了");
    }
    return {};
}

// Joins the item's short name and the column title from row -1, so a refusal names both the row
// and the column.
QString TfmKinmu::ruleFieldName(const Grid* g, int row, int col) const
{
    return g->CellText(row, kColName) + QStringLiteral("の") + g->CellText(-1, col);
}

// Takes the time texts now on the screen as the accepted ones and renews each edit's rule. Call it
// after code has set the times or the kind; otherwise a refusal would bring back a text of another
// pattern, or name the first break by the wrong kind.
void TfmKinmu::keepTimes()
{
    KeptName = kedtKinmNM->text();
    KeptUnit = kedtTiSou->text();
    for (QLineEdit* e : timeEdits()) {
        Kept[e] = e->text();
        // Each edit reads a time as its leaving does, refused with the
        // same message under the name it has in the pattern's kind.
        const QString field = timeFieldName(e);
        procFieldRule(e, FieldRule::hours(field, kDayItemMinutes, true)
                             .withMessage(funcTimeRefusedText(field, TimeTextRule{kDayItemMinutes, false})));
    }
}

// An edit left out of this list would have neither a rule nor a text to go back to.
std::vector<QLineEdit*> TfmKinmu::timeEdits() const
{
    std::vector<QLineEdit*> out = {kedtTHigawari, kedtTTyokkou, kedtTTyokki, kedtTMaeEnd, kedtTAtoStart};
    for (size_t i = 0; i < 4; ++i) {
        out.push_back(kedtKyukeiStart[i]);
        out.push_back(kedtKyukeiEnd[i]);
    }
    return out;
}

// Reads one time and notes a refusal with the place it came from. Only the first refusal is kept,
// so the message and the focus go to the earliest wrong entry. A value is returned even then, so
// callers that store it must look at the refusal first.
Currency TfmKinmu::readTime(const QString& text, int mode, const QString& field, TTimeRefusal& refusal, QWidget* where, int row,
                            int col) const
{
    const TKinmuTimeEntry e = funcKinmuTimeEntry(text, mode, field);
    if (e.refused && refusal.message.isEmpty())
        refusal = {e.message, where, row, col};
    return e.value;
}

// For callers that only need the header as far as it can be read, such as refreshFixedRows;
// refusals are dropped.
TKinmu TfmKinmu::editedPattern() const
{
    TTimeRefusal ignored;
    return editedPattern(ignored);
}

TKinmu TfmKinmu::editedPattern(TTimeRefusal& refusal) const
{
    // Starting from Current keeps what has no control here, such as the search key.
    TKinmu k = Current;
    // The name as its field reads it, without the blanks around it.
    FieldValue name;
    QString why;
    // A name the rule does not accept is passed on as typed, so that funcKinmuCheck still sees it.
    k.KinmuNM = funcReadField(funcKinmuNameRule(), kedtKinmNM->text(), name, why) == FieldRead::Ok ? name.text : kedtKinmNM->text();
    const int design = kcboxMDesign->currentIndex();
    k.MDesign = design >= 0 && design < int(Designs.size()) ? Designs[size_t(design)].Key : 0;
    // The kind has to be read before the breaks, whose first start is read as a length when it is
    // 1.
    k.Syubetsu = krgrpKinmu->checkedId() == 1 ? 1 : 0;
    auto time = [&](QLineEdit* e, int mode = 0) { return readTime(e->text(), mode, timeFieldName(e), refusal, e); };
    k.Higawari = time(kedtTHigawari);
    k.Tyokkou = time(kedtTTyokkou);
    k.Tyokki = time(kedtTTyokki);
    k.MaeEnd = time(kedtTMaeEnd);
    k.AtoStart = time(kedtTAtoStart);
    k.TiSouKbn = kcboxTisouKbn->isChecked() ? 1 : 0;
    k.TiSouHoriKbn = kcboxTisouHori->isChecked() ? 1 : 0;
    {
        const TKinmuUnitEntry unit = funcKinmuUnitEntry(kedtTiSou->text(), QStringLiteral("集計単位(分)"));
        // Shares the refusal with the times: if a time before it was refused, that message stands
        // and this one waits for the next save.
        if (unit.refused && refusal.message.isEmpty())
            refusal = {unit.message, kedtTiSou, -1, -1};
        k.TiSouHasuuTani = unit.value;
    }
    k.TiSouHasuuKbn = kcboxTiSouTani->currentIndex();
    for (size_t i = 0; i < 4; ++i) {
        k.KyukeiStart[i] = time(kedtKyukeiStart[i], k.Syubetsu == 1 && i == 0 ? 1 : 0);
        k.KyukeiEnd[i] = time(kedtKyukeiEnd[i]);
    }
    return k;
}

std::vector<TKinTodRow> TfmKinmu::editedRows() const
{
    TTimeRefusal ignored;
    return editedRows(ignored);
}

// Reads the rules of the visible grid only; what the grid of the other kind holds is not stored.
std::vector<TKinTodRow> TfmKinmu::editedRows(TTimeRefusal& refusal) const
{
    Grid* g = kindGrid();
    // The fixed rows are what the header says, whatever their cells show.
    TTimeRefusal header;
    // Refusals of the header go into an object of their own: saveData has already gathered them
    // through editedPattern, and here they belong to no row.
    const TKinmu k = editedPattern(header);
    std::vector<TKinTodRow> rows;
    for (int r = 0; r < g->Items(); ++r) {
        TKinTodRow x;
        x.role = roleOf(g, r);
        x.Komoku = funcStrToInt(g->CellText(r, kColKey));
        x.KinmuAddFlg = g->CellChecked(r, kColAdd);
        const int kbn = g->CellIndex(r, kColKbn);
        // Turns index 3 back into code 9 and a negative index into 0.
        x.KinmuKbn = kbn == 3 ? 9 : std::max(0, kbn);
        auto time = [&](int col) { return readTime(g->CellText(r, col), 0, ruleFieldName(g, r, col), refusal, g, r, col); };
        x.StartTime = time(kColStart);
        x.EndTime = time(kColEnd);
        x.MinimumTime = time(kColMin);
        x.MaximumTime = time(kColMax);
        const TKinmuUnitEntry unit = funcKinmuUnitEntry(g->CellText(r, kColTani), ruleFieldName(g, r, kColTani));
        if (unit.refused && refusal.message.isEmpty())
            refusal = {unit.message, g, r, kColTani};
        x.HasuuTani = unit.value;
        x.HasuuKbn = std::max(0, g->CellIndex(r, kColHasuu));
        // Must follow the reading of the times, or the cell texts would overwrite the band taken
        // from the header.
        procKinmuFixedBand(k, x);
        rows.push_back(x);
    }
    return rows;
}

// Stores the pattern on the screen in a fixed order: end open edits, read, refuse unreadable
// entries, check the whole, ask about holiday rows, save, reload the list. Each step before the
// save can return with nothing stored, and a refusal leaves LastCheckOk false for bbtn1Click and
// closing to see.
void TfmKinmu::saveData()
{
    // Without stored patterns and without an addition under way, the edits show nothing that
    // belongs to a pattern.
    if (Keys.empty() && !Adding)
        return;
    // Text in an open cell edit is not in the cell yet and would be missed by editedRows.
    for (Grid* g : {pgridJikantai, pgridJikansuu})
        if (g->isEditing())
            g->EndEdit(true);
    // What reaches the save is read as the editors read it: a time no
    // editor would take is refused here too, never stored as another.
    TTimeRefusal refusal;
    // The header is read before the rows into the same refusal, so a wrong header time is reported
    // ahead of a wrong rule.
    const TKinmu k = editedPattern(refusal);
    std::vector<TKinTodRow> rows = editedRows(refusal);
    if (!refusal.message.isEmpty()) {
        LastCheckOk = false;
        funcMsgDlg(refusal.message, MsgKind::Warning);
        // A refusal in a grid selects its cell, one in an edit gives that edit the focus.
        if (auto* g = qobject_cast<Grid*>(refusal.where))
            g->SelectCell(refusal.row, refusal.col);
        else if (refusal.where)
            refusal.where->setFocus();
        return;
    }
    const TKinmuCheck check = funcKinmuCheck(k, rows);
    LastCheckOk = check.ok();
    // The check names the field, and the focus goes there. For a rule, check.time counts columns
    // from kColStart, so 2 selects the lower limit; for a break, 0 means its start and anything
    // else its end.
    if (!LastCheckOk) {
        funcMsgDlg(check.message, MsgKind::Warning);
        if (check.field == TKinmuCheck::Name)
            kedtKinmNM->setFocus();
        else if (check.field == TKinmuCheck::Higawari)
            kedtTHigawari->setFocus();
        else if (check.field == TKinmuCheck::Tyokkou)
            kedtTTyokkou->setFocus();
        else if (check.field == TKinmuCheck::Tyokki)
            kedtTTyokki->setFocus();
        else if (check.field == TKinmuCheck::Break)
            (check.time == 0 ? kedtKyukeiStart : kedtKyukeiEnd)[size_t(check.row)]->setFocus();
        else if (check.field == TKinmuCheck::RuleTime || check.field == TKinmuCheck::RuleEnd)
            kindGrid()->SelectCell(check.row, check.field == TKinmuCheck::RuleEnd ? kColEnd : kColStart + check.time);
        return;
    }
    // A holiday work item left on working days counts weekdays as holiday
    // work, one without times counts no holiday work: asked once a pattern
    // while the window is open.
    const int weekday = funcKinmuHolidayRowOnWorkdays(rows);
    const int untimed = funcKinmuHolidayRowWithoutTimes(k, rows);
    // A copy under way still carries the search key of its source, so Adding has to be tested too,
    // or the answer given for the source would silence the question for the copy.
    const bool known = k.Searchkey != 0 && !Adding;
    const std::tuple<int, QString, QSet<int>*> questions[] = {
        {weekday, weekday >= 0 ? funcKinmuHolidayQuestion(kindGrid()->CellText(weekday, kColName), rows[size_t(weekday)].Komoku)
                               : QString(),
         &HolidayAnswered},
        {untimed, untimed >= 0 ? funcKinmuHolidayTimesQuestion(kindGrid()->CellText(untimed, kColName), rows[size_t(untimed)].Komoku)
                               : QString(),
         &HolidayTimesAnswered},
    };
    // A negative row means there is nothing to ask. Answering no counts as a refused save and
    // selects the cell concerned: the section for the first question, the start for the second.
    for (const auto& [row, question, answered] : questions) {
        if (row < 0 || (known && answered->contains(k.Searchkey)))
            continue;
        if (!funcMsgDlg(question, MsgKind::Confirmation)) {
            LastCheckOk = false;
            kindGrid()->SelectCell(row, row == weekday ? kColKbn : kColStart);
            return;
        }
    }
    const int key = funcKinmuSave(dmSG->database(), k, rows, Adding);
    // Key 0 means nothing was stored; Adding stays as it was, and no answer is remembered.
    if (key == 0)
        return;
    // Answers are remembered under the key the save returned, which for a new pattern did not
    // exist before.
    if (weekday >= 0)
        HolidayAnswered.insert(key);
    if (untimed >= 0)
        HolidayTimesAnswered.insert(key);
    const bool added = Adding;
    Adding = false;
    int index = 0;
    // This loads the first pattern, so the stored one is then looked up by its key, as its place
    // depends on the sort order, and loaded instead.
    fillList(0);
    for (int i = 0; i < int(Keys.size()); ++i)
        if (Keys[size_t(i)] == key)
            index = i;
    if (added || index != dbgrdList->Row())
        loadPattern(index);
}

// Entering the edit area with an empty list starts a new pattern. It does so as a copy, so the
// edits are not cleared.
void TfmKinmu::enterPanel()
{
    if (Keys.empty() && LastCheckOk && !Adding)
        bbtn1Click(true);
}

void TfmKinmu::bbtn1Click(bool copy)
{
    // The shown pattern is saved before the new one replaces it; if that save was refused, the
    // addition stops at the next test and the wrong entry stays in view.
    if (!Keys.empty() && !Adding)
        DbUpdate();
    if (!LastCheckOk)
        return;
    Adding = true;
    bbtn2->setEnabled(false);
    // For a copy the screen and Current stay as they are, and Adding alone makes the next save
    // create a pattern. Otherwise both are cleared and the first design is taken.
    if (!copy) {
        procKinmuClear(Current);
        Current.MDesign = Designs.empty() ? 0 : Designs.front().Key;
        Loading = true;
        showPattern();
        fillGrids();
        Loading = false;
    }
    // The count includes the pattern being added: with 3 stored it shows 4.
    lblListCnt->setText(QStringLiteral("%1体系").arg(Keys.size() + 1));
    // The new pattern has its row in the list from the start.
    Loading = true;
    dbgrdList->setItems(int(Keys.size()) + 1);
    dbgrdList->SelectCell(int(Keys.size()), 0);
    Loading = false;
    showListRow();
    kedtKinmNM->setFocus();
}

// Repeats the name being typed in the list row of a new pattern, which stands just past the stored
// ones. The row count is tested because Adding is set before that row is created, and showPattern
// can change the name in between. The rows of stored patterns change only when the list is read
// again.
void TfmKinmu::showListRow()
{
    const int row = int(Keys.size());
    if (Adding && dbgrdList->Items() > row)
        dbgrdList->setCellText(row, 0, kedtKinmNM->text());
}

void TfmKinmu::bbtn2Click()
{
    const int index = dbgrdList->Row();
    // The row of a pattern not stored yet has no key and cannot be deleted here.
    if (index < 0 || index >= int(Keys.size()))
        return;
    QString used;
    // A pattern in use is reported and kept, before any question is asked.
    funcDataUseCheck(dmSG->database(), Keys[size_t(index)], used, windowTitle());
    if (!used.isEmpty()) {
        funcMsgDlg(used, MsgKind::Information);
        return;
    }
    if (!funcMsgDlg(QStringLiteral("『勤務体系：") + dbgrdList->CellText(index, 0) + QStringLiteral("』を削除します。,よろしいですか？"),
                    MsgKind::Confirmation))
        return;
    try {
        procKinmuDelete(dmSG->database(), Keys[size_t(index)]);
    } catch (const db::DbError& e) {
        procDBEngineError(e, windowTitle(), QStringLiteral("bbtn2Click"));
    }
    // The list is read again even after a database error, so it shows what is really stored. The
    // pattern that moved up into this place is loaded, or the last one when the end was deleted.
    fillList(index);
    dbgrdList->setFocus();
}

// Completes a move begun in the pop-up menu. Choosing the starting row again cancels it.
void TfmKinmu::moveTo(int index)
{
    const int from = MoveFrom;
    // Cleared before anything else, so that the next choice in the list loads a pattern again,
    // even when this move is cancelled.
    MoveFrom = -1;
    if (from < 0 || index < 0 || from == index)
        return;
    const int key = Keys[size_t(from)];
    try {
        procKinmuSortMove(dmSG->database(), from, index);
    } catch (const db::DbError& e) {
        procDBEngineError(e, windowTitle(), QStringLiteral("dbgrdListMouseUp"));
    }
    fillList(0);
    // Positions have changed after the move, so the moved pattern is found again by its key.
    for (int i = 0; i < int(Keys.size()); ++i)
        if (Keys[size_t(i)] == key)
            loadPattern(i);
}

// Switches the visible grid and sets the breaks to 0:00, since the first one is a time of the day
// in one kind and a length in the other.
void TfmKinmu::kindClicked(int kind)
{
    pgridJikantai->setVisible(kind == 0);
    pgridJikansuu->setVisible(kind == 1);
    NextRounding = 0;
    for (size_t i = 0; i < 4; ++i) {
        kedtKyukeiStart[i]->setText(QStringLiteral("0:00"));
        kedtKyukeiEnd[i]->setText(QStringLiteral("0:00"));
    }
    // Has to follow the new texts, so that a refusal brings back 0:00 and not a break of the
    // former kind.
    keepTimes();
    // The scheduled row and the day's working time follow the kind.
    refreshFixedRows();
}

// The scheduled row counts as such only in the first row, and only when its key equals a link that
// is set: key 0 never matches. Key 2 gives the working time in any other case.
TKinTodRow::Role TfmKinmu::roleOf(const Grid* g, int row) const
{
    const int key = funcStrToInt(g->CellText(row, kColKey));
    if (row == 0 && key != 0 && key == SGKLink.Syotei)
        return TKinTodRow::Syotei;
    return key == 2 ? TKinTodRow::WorkTime : TKinTodRow::Plain;
}

// Computes the fixed rows anew from the header as typed, saved or not. Both grids are done, each
// as its own kind, because the hidden one may be shown next. Plain rows are skipped and keep what
// was entered.
void TfmKinmu::refreshFixedRows()
{
    TKinmu k = editedPattern();
    for (Grid* g : {pgridJikantai, pgridJikansuu}) {
        k.Syubetsu = g == pgridJikansuu ? 1 : 0;
        for (int r = 0; r < g->Items(); ++r) {
            TKinTodRow x;
            x.role = roleOf(g, r);
            if (x.role == TKinTodRow::Plain)
                continue;
            procKinmuFixedBand(k, x);
            const QString start = QString::number(x.StartTime.toDouble(), 'f', 2);
            g->setCellText(r, kColStart, k.Syubetsu == 1 ? funcTimeDispEx(start, 2) : timeText(x.StartTime));
            g->setCellText(r, kColEnd, timeText(x.EndTime));
        }
    }
}

// Reads a time when its edit is left: an accepted one is rewritten in its display form and becomes
// the text to go back to.
void TfmKinmu::timeLeft(QLineEdit* edit, int mode)
{
    if (Loading)
        return;
    const TKinmuTimeEntry entry = funcKinmuTimeEntry(edit->text(), mode, timeFieldName(edit));
    if (entry.refused) {
        // The accepted text goes back before the message opens: the box takes the focus, and an
        // edit still holding the refused text could report it a second time.
        edit->setText(Kept.value(edit));
        funcMsgDlg(entry.message, MsgKind::Warning);
        return;
    }
    edit->setText(entry.shown);
    Kept[edit] = entry.shown;
}

void TfmKinmu::nameLeft()
{
    if (Loading)
        return;
    FieldValue value;
    QString message;
    // Ok brings the name in the form the rule reads it, and that form is shown and kept as the one
    // to go back to.
    const FieldRead read = funcReadField(funcKinmuNameRule(), kedtKinmNM->text(), value, message);
    // A blank name is the save's to tell, with its own message.
    if (read != FieldRead::Refused || funcTrim(kedtKinmNM->text()).isEmpty()) {
        if (read == FieldRead::Ok)
            kedtKinmNM->setText(value.text);
        KeptName = kedtKinmNM->text();
        return;
    }
    kedtKinmNM->setText(KeptName);
    funcMsgDlg(message, MsgKind::Warning);
}

void TfmKinmu::headerTimeLeft(QLineEdit* edit)
{
    if (Loading)
        return;
    // The break of the hours kind is a length, not a time of the day.
    timeLeft(edit, edit == kedtKyukeiStart[0] ? 1 : 0);
    // Runs after the time is settled, so the fixed rows follow the accepted text or the one put
    // back, never a refused one.
    refreshFixedRows();
}

void TfmKinmu::unitLeft()
{
    if (Loading)
        return;
    const TKinmuUnitEntry unit = funcKinmuUnitEntry(kedtTiSou->text(), QStringLiteral("集計単位(分)"));
    if (unit.refused) {
        kedtTiSou->setText(KeptUnit);
        funcMsgDlg(unit.message, MsgKind::Warning);
        return;
    }
    kedtTiSou->setText(QString::number(unit.value));
    KeptUnit = kedtTiSou->text();
}

// Judges a grid cell when it is left, either as a unit or as a time; other columns are ignored.
void TfmKinmu::ruleTimeLeft(Grid* g, int row, int col)
{
    if (Loading || row < 0 || row >= g->Items())
        return;
    if (col == kColTani) {
        const TKinmuUnitEntry unit = funcKinmuUnitEntry(g->CellText(row, col), ruleFieldName(g, row, col));
        // The kept text is used only if it belongs to this very cell; otherwise a refused unit
        // becomes 0.
        const bool same = KeptCell.grid == g && KeptCell.row == row && KeptCell.col == col;
        const bool wasLoading = Loading;
        Loading = true;
        g->setCellText(row, col, unit.refused ? (same ? KeptCell.text : QStringLiteral("0")) : QString::number(unit.value));
        Loading = wasLoading;
        if (unit.refused)
            funcMsgDlg(unit.message, MsgKind::Warning);
        else
            KeptCell = {g, row, col, g->CellText(row, col)};
        return;
    }
    if (col < kColStart || col > kColMax)
        return;
    const QString text = g->CellText(row, col);
    // A time may be left blank and stays blank instead of turning into a zero time.
    if (funcTrim(text).isEmpty())
        return;
    // In the hours grid the start column holds a length, so it is read in mode 2; the other time
    // columns use mode 0.
    const TKinmuTimeEntry entry = funcKinmuTimeEntry(text, g == pgridJikansuu && col == kColStart ? 2 : 0, ruleFieldName(g, row, col));
    if (entry.refused) {
        const bool same = KeptCell.grid == g && KeptCell.row == row && KeptCell.col == col;
        const bool wasLoading = Loading;
        Loading = true;
        g->setCellText(row, col, same ? KeptCell.text : QString());
        Loading = wasLoading;
        funcMsgDlg(entry.message, MsgKind::Warning);
        return;
    }
    g->setCellText(row, col, entry.shown);
    // The accepted text replaces the one from entry: if a cell held A, took B and then refuses C,
    // B comes back.
    KeptCell = {g, row, col, entry.shown};
}

void TfmKinmu::designChanged(int index)
{
    if (index < 0 || index >= int(Designs.size()))
        return;
    // A stored pattern in use cannot change its design, so the box is set back to the design of
    // Current. A new pattern cannot be in use and skips this.
    if (!Adding && Designs[size_t(index)].Key != Current.MDesign) {
        QString used;
        funcDataUseCheck(dmSG->database(), Current.Searchkey, used, windowTitle());
        if (!used.isEmpty()) {
            for (int i = 0; i < int(Designs.size()); ++i)
                if (Designs[size_t(i)].Key == Current.MDesign)
                    kcboxMDesign->setCurrentIndex(i);
            funcMsgDlg(used, MsgKind::Information);
            return;
        }
    }
    // The rows depend on the design and are filled anew. That uses the header in Current, so the
    // fixed rows are then refreshed from the header as typed.
    fillGrids();
    refreshFixedRows();
}

// Offers one rounding for all rows of the grid and moves on to the next after each yes: 0, 1, 2,
// 3, then (3 + 1) % 4 = 0 again. After a no, the same choice is offered at the next click.
void TfmKinmu::bulkRounding(Grid* g)
{
    const QString choice = kRoundings[NextRounding];
    if (!funcMsgDlg(QStringLiteral("表示中の全項目の端数処理を[") + choice + QStringLiteral("]に変更します。,よろしいですか？"), MsgKind::Confirmation))
        return;
    for (int r = 0; r < g->Items(); ++r)
        g->setCellIndex(r, kColHasuu, NextRounding);
    NextRounding = (NextRounding + 1) % 4;
}

// Drops an addition under way and a refused check. The row of the new pattern lies past the stored
// ones, so with 3 stored its row 3 is clamped to 2, the last pattern.
void TfmKinmu::RestoreData()
{
    LastCheckOk = true;
    Adding = false;
    fillList(std::max(0, dbgrdList->Row()));
    dbgrdList->setFocus();
}

bool TfmKinmu::closing()
{
    if (!LastCheckOk) {
        // A failed check refuses this close; the next one goes on.
        LastCheckOk = true;
        return false;
    }
    if (snapshot_ && snapshot_->changed()) {
        // The total is known only inside the callback, so the bar gets its length at the first
        // step.
        const QStringList messages = funcSGRetallyAll(windowTitle(), [](int done, int total) {
            if (done == 1)
                procProgressSetCount(1, total);
            procProgressStep(QStringLiteral("打刻データの更新中です。しばらくお待ち下さい。"));
        });
        procProgressSetCount(0, 0);
        if (!messages.isEmpty())
            funcMsgDlg(messages.join(QString()), MsgKind::Warning);
    }
    // A later call finds no snapshot and does not tally again.
    snapshot_.reset();
    return true;
}

void TfmKinmu::printData()
{
    // The list and its buttons are locked while the list is printed, so no other pattern can be
    // chosen, added or deleted meanwhile.
    bbtn1->setEnabled(false);
    bbtn2->setEnabled(false);
    dbgrdList->setEnabled(false);
    procKinmuListPrint(this, windowTitle());
    dbgrdList->setEnabled(true);
    bbtn1->setEnabled(true);
    // Deletion comes back only if there is a stored pattern to delete.
    bbtn2->setEnabled(!Keys.empty());
}

}  // namespace wd::attendance
