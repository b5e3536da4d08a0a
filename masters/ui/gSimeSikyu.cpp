/*
 * Edits a company's closing day, pay day, raise month, salary and bonus pay dates and year-end
 * settlement options on one panel, then checks and saves them together. FormCreate loads the era
 * list and the finalisation flags before tblSimeAfterScroll fills the controls, because the dates
 * and row locks depend on both. Exit handlers test single fields against the last accepted values;
 * Input() then gathers the controls into one structure for the overall check and the save in
 * checkAndSave. Leaving the panel, the function keys and closing lead there too, with loading_ and
 * saving_ keeping focus events from starting a save midway.
 */
#include "masters/ui/gSimeSikyu.h"

#include "foundation/controls/FieldEdit.h"
#include "foundation/controls/KeyCheckBox.h"
#include "foundation/controls/KeyComboBox.h"
#include "foundation/controls/KeyEdit.h"
#include "foundation/controls/KeyPageControl.h"
#include "foundation/controls/KeyRadioButton.h"
#include "foundation/controls/KeyRadioGroup.h"
#include "foundation/controls/KeyStyles.h"
#include "foundation/controls/NumericKeys.h"
#include "foundation/core/gDataModule1.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/printing/gReport.h"
#include "foundation/printing/mDftPrForm.h"
#include "foundation/printing/mPrint.h"
#include "masters/SimeSikyuSave.h"
#include "masters/ui/MasterLists.h"
#include "masters/ui/WindowProgress.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/widgets/grid.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace wd::masters {

namespace {

const QString kCaption = QString::fromUtf8(kSimeSikyuCaption);

// Columns of the two date grids.
constexpr int kEra = 0, kYear = 1, kMonth = 2, kDay = 3, kName = 4, kSyahoMonth = 5;

// Builds a new handle from the alias at each call, so callers pass it straight into a query, a
// read or the save.
db::Database companyDb()
{
    return db::Database(QString::fromLatin1(kAliasKelton));
}

// The hint is just a tooltip. The range itself is enforced by the field rule and the exit handler
// that build() attaches to the box. Input methods are switched off because these boxes take at
// most two digits.
TKeyEdit* numberEdit(QWidget* parent, const char* name, int x, int y, const QString& hint)
{
    auto* e = new TKeyEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(x, y, 40, 22);
    e->setMaxLength(2);
    e->setAttribute(Qt::WA_InputMethodEnabled, false);
    e->SetAlignment(taRightJustify);
    e->setToolTip(hint);
    return e;
}

QLabel* caption(QWidget* parent, const QString& text, int x, int y, int w = 90)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(x, y, w, 22);
    return l;
}

// Both grids share the column numbers up to kName, so the date code can work on either one. The
// salary grid has a fixed number of month rows and a sixth column; the bonus grid starts empty and
// has five. Index -1 addresses the heading row or the heading column.
void setupDateGrid(Grid* g, int rows, bool salary)
{
    g->setFixedTops(1);
    g->setFixedLefts(1);
    g->setCols(salary ? 6 : 5);
    g->setItems(rows);
    g->setColWidth(-1, 45);
    const int widths[6] = {60, 45, 25, 25, 80, 45};
    const char* heads[6] = {"元号", "支給年", "月", "日", salary ? "印刷給与名" : "印刷賞与名", "社保月"};
    // The loop stops at the grid's own column count, so the sixth width and heading go unused for
    // bonuses.
    for (int c = 0; c < g->Cols(); ++c) {
        g->setColWidth(c, widths[c]);
        g->setCellText(-1, c, QString::fromUtf8(heads[c]));
        g->setCellAlignment(-1, c, Qt::AlignCenter);
    }
    g->setCellText(-1, -1, salary ? QStringLiteral("給与月") : QStringLiteral("賞与回"));
    g->setCellFontColor(-1, -1, Qt::blue);
    g->setColStyle(kEra, Grid::List);
    // The year range is wide enough for an era year and a western year alike. The era and social
    // insurance month columns get no rule: the first is picked from a list, the second is
    // computed.
    procGridRules(g, [g](int, int c) -> std::optional<FieldRule> {
        switch (c) {
        case kYear: return FieldRule::count(QStringLiteral("支給年"), 1, 9999);
        case kMonth: return FieldRule::count(QStringLiteral("支給月"), 1, 12);
        case kDay: return FieldRule::count(QStringLiteral("支給日"), 1, 31);
        case kName:
            return FieldRule::name(g->CellText(-1, kName), g->ColMaxBytes(kName));
        default: return std::nullopt;
        }
    });
    for (int c : {kYear, kMonth, kDay}) {
        g->setColMaxLength(c, c == kYear ? 4 : 2);
        g->setColImeMode(c, false);
        g->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    // Both columns are filled by fillNames and fillSyahoMonths from the radio groups, so typing
    // into them is disabled.
    if (salary) {
        g->setColEnabled(kName, false);
        g->setColEnabled(kSyahoMonth, false);
        g->setCellFontColor(-1, kName, Qt::blue);
        g->setCellFontColor(-1, kSyahoMonth, Qt::blue);
        for (int r = 0; r < rows; ++r)
            g->setCellText(r, -1, QStringLiteral("%1月").arg(r + 1));
    } else {
        // The limit counts bytes, not characters, so a full-width name reaches it sooner.
        g->setColMaxBytes(kName, 10);
    }
    g->setAutoAdvance(true);
    g->setEnterDirection(Grid::Right);
    g->setExitCol(kEra);
    g->setFocusBorderColor(Qt::darkBlue);
    g->setThruBorderColor(Qt::green);
}

}  // namespace

QWidget* procSimeSikyuShow(QWidget* parent)
{
    return funcFormCreate<TfmSimeSikyu>(parent);
}

// build() has to come before the connection, since onFocusChanged uses Panel1 and the buttons. The
// signal is application-wide, which is why the handler first asks whether the widget belongs to
// this form.
TfmSimeSikyu::TfmSimeSikyu(QWidget* parent) : TfmDefaultForm(parent)
{
    setObjectName(QStringLiteral("fmSimeSikyu"));
    setWindowTitle(kCaption);
    HelpTopic = QStringLiteral("html\\topic4-3-1.htm");
    build();
    connect(qApp, &QApplication::focusChanged, this, &TfmSimeSikyu::onFocusChanged);
}

// Creates the controls and wires them, but loads no data. The settlement method list stays empty
// here because its choices depend on whether there are bonus rows; procNenchoListSet fills it
// later.
void TfmSimeSikyu::build()
{
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 30, 780, 400);
    EditPanel = Panel1;
    lblKyuyoSyori = new QLabel(Panel1);
    lblKyuyoSyori->setObjectName(QStringLiteral("lblKyuyoSyori"));
    lblKyuyoSyori->setGeometry(12, 4, 180, 20);
    lblSyoyoSyori = new QLabel(Panel1);
    lblSyoyoSyori->setObjectName(QStringLiteral("lblSyoyoSyori"));
    lblSyoyoSyori->setGeometry(200, 4, 180, 20);
    caption(Panel1, QStringLiteral("締　日"), 12, 30);
    kedtdSimebi = numberEdit(Panel1, "kedtdSimebi", 100, 30, QStringLiteral("入力範囲：1～27　末日は99"));
    caption(Panel1, QStringLiteral("支給日"), 160, 30);
    kedtdSikyubi = numberEdit(Panel1, "kedtdSikyubi", 248, 30, QStringLiteral("入力範囲：1～27　末日は99"));
    caption(Panel1, QStringLiteral("昇給月"), 308, 30);
    kedtdSyoukyuMM = numberEdit(Panel1, "kedtdSyoukyuMM", 396, 30, QStringLiteral("入力範囲：1～12"));

    // The order in which the tabs are added fixes their indexes: 0 salary, 1 bonus, 2 year-end
    // settlement. The exit handlers pass these numbers to fieldRefused, so a new tab in front
    // would send the user to the wrong page.
    pgctlSime = new TKeyPageControl(Panel1);
    pgctlSime->setObjectName(QStringLiteral("pgctlSime"));
    pgctlSime->setGeometry(8, 60, 764, 336);

    auto* salary = new QWidget;
    salary->setObjectName(QStringLiteral("tsKyuyo"));
    pgctlSime->addTab(salary, QStringLiteral(" 給　与(&K) "));
    caption(salary, QStringLiteral("開始月"), 8, 8);
    kedtdKyuyoKaisiMM = numberEdit(salary, "kedtdKyuyoKaisiMM", 96, 8, QStringLiteral("入力範囲：1～12"));
    kdrgrpInsatuKyuyoMM = new TKeyRadioGroup(salary);
    kdrgrpInsatuKyuyoMM->setObjectName(QStringLiteral("kdrgrpInsatuKyuyoMM"));
    kdrgrpInsatuKyuyoMM->setTitle(QStringLiteral("明細印刷給与月"));
    // The position of an item is the value loaded from and saved to KyuyoTaisyoMM, so the order
    // must not change. The same holds for the social insurance start month below.
    kdrgrpInsatuKyuyoMM->SetItems({QStringLiteral("支給日前月"), QStringLiteral("支給日当月"), QStringLiteral("支給日翌月")});
    kdrgrpInsatuKyuyoMM->setGeometry(8, 40, 130, 90);
    kdrgrpSyahoKaisiMM = new TKeyRadioGroup(salary);
    kdrgrpSyahoKaisiMM->setObjectName(QStringLiteral("kdrgrpSyahoKaisiMM"));
    kdrgrpSyahoKaisiMM->setTitle(QStringLiteral("社保の開始月"));
    kdrgrpSyahoKaisiMM->SetItems({QStringLiteral("１２月"), QStringLiteral("１月"), QStringLiteral("２月")});
    kdrgrpSyahoKaisiMM->setGeometry(8, 140, 130, 90);
    pgridKyuyo = new Grid(salary);
    pgridKyuyo->setObjectName(QStringLiteral("pgridKyuyo"));
    pgridKyuyo->setGeometry(150, 8, 332, 290);
    setupDateGrid(pgridKyuyo, 12, true);
    caption(salary, QStringLiteral("前年１２月締日"), 500, 8, 110);
    kdlcbBLSimebi = new TKeyDBLookupComboBox(salary);
    kdlcbBLSimebi->setObjectName(QStringLiteral("kdlcbBLSimebi"));
    kdlcbBLSimebi->setGeometry(500, 34, 70, 22);
    kmedtBLSimebi = new TKeyMaskEdit(salary);
    kmedtBLSimebi->setObjectName(QStringLiteral("kmedtBLSimebi"));
    kmedtBLSimebi->setGeometry(574, 34, 70, 22);
    // The era list and the masked box together form one date. Setup in FormCreate must run before
    // a date is put in, since it chooses between era and western entry.
    blSimebi_ = TEraDateInput(kdlcbBLSimebi, kmedtBLSimebi);

    auto* bonus = new QWidget;
    bonus->setObjectName(QStringLiteral("tsSyoyo"));
    pgctlSime->addTab(bonus, QStringLiteral(" 賞　与(&S) "));
    caption(bonus, QStringLiteral("開始回"), 8, 8);
    kedtdSyoyoKaisiKai = numberEdit(bonus, "kedtdSyoyoKaisiKai", 96, 8, QStringLiteral("入力範囲：1～4"));
    pgridSyoyo = new Grid(bonus);
    pgridSyoyo->setObjectName(QStringLiteral("pgridSyoyo"));
    pgridSyoyo->setGeometry(150, 8, 287, 110);
    setupDateGrid(pgridSyoyo, 0, false);
    bbtnLineAdd = new QPushButton(QStringLiteral("行追加(&I)"), bonus);
    bbtnLineAdd->setObjectName(QStringLiteral("bbtnLineAdd"));
    bbtnLineAdd->setGeometry(150, 124, 100, 24);
    bbtnLineDel = new QPushButton(QStringLiteral("最終行削除(&U)"), bonus);
    bbtnLineDel->setObjectName(QStringLiteral("bbtnLineDel"));
    bbtnLineDel->setGeometry(256, 124, 110, 24);

    auto* nencho = new QWidget;
    nencho->setObjectName(QStringLiteral("tsNencho"));
    pgctlSime->addTab(nencho, QStringLiteral(" 年　調(&N) "));
    caption(nencho, QStringLiteral("処理方法"), 8, 8);
    kcmbNenchoSyori = new TKeyComboBox(nencho);
    kcmbNenchoSyori->setObjectName(QStringLiteral("kcmbNenchoSyori"));
    kcmbNenchoSyori->setGeometry(100, 8, 120, 22);
    caption(nencho, QStringLiteral("支給日"), 8, 36);
    kdlcbNenchoSikyubi = new TKeyDBLookupComboBox(nencho);
    kdlcbNenchoSikyubi->setObjectName(QStringLiteral("kdlcbNenchoSikyubi"));
    kdlcbNenchoSikyubi->setGeometry(100, 36, 70, 22);
    kmedtNenchoSikyubi = new TKeyMaskEdit(nencho);
    kmedtNenchoSikyubi->setObjectName(QStringLiteral("kmedtNenchoSikyubi"));
    kmedtNenchoSikyubi->setGeometry(174, 36, 70, 22);
    nenchoSikyubi_ = TEraDateInput(kdlcbNenchoSikyubi, kmedtNenchoSikyubi);
    // Read whole by their rules, refused with the messages of their checks.
    procFieldRule(kedtdSimebi, FieldRule::count(QStringLiteral("締日"), 1, 99).withMessage(QStringLiteral("締日は1～27、または99を入力して下さい。")));
    // The rule spans 1 to 99 so that 99, the month end, can be typed. The narrower test for valid
    // days is made by funcDayValid when the box is left.
    procFieldRule(kedtdSikyubi, FieldRule::count(QStringLiteral("支給日"), 1, 99).withMessage(QStringLiteral("支給日は1～27、または99を入力して下さい。")));
    procFieldRule(kedtdSyoukyuMM, FieldRule::count(QStringLiteral("昇給月"), 1, 12).withMessage(QStringLiteral("昇給月は1～12を入力して下さい。")));
    procFieldRule(kedtdKyuyoKaisiMM,
                  FieldRule::count(QStringLiteral("給与開始月"), 1, 12).withMessage(QStringLiteral("給与開始月は1～12を入力して下さい。")));
    // Four is the most bonus rows the form allows. The actual upper limit is the current row
    // count, which kedtdSyoyoKaisiKaiExit checks.
    procFieldRule(kedtdSyoyoKaisiKai, FieldRule::count(QStringLiteral("賞与開始回"), 1, 4));
    procFieldRule(kmedtBLSimebi, FieldRule::eraDate(QStringLiteral("前年１２月締日")), kdlcbBLSimebi);
    procFieldRule(kmedtNenchoSikyubi, FieldRule::eraDate(QStringLiteral("年調の支給日")), kdlcbNenchoSikyubi);
    caption(nencho, QStringLiteral("繰越区分"), 8, 72);
    kcboxKabusokuOverKbn = new TKeyComboBox(nencho);
    kcboxKabusokuOverKbn->setObjectName(QStringLiteral("kcboxKabusokuOverKbn"));
    kcboxKabusokuOverKbn->setGeometry(100, 72, 180, 22);
    // The index in this list is stored as KabusokuOverKbn, so the order of the texts is part of
    // the data.
    kcboxKabusokuOverKbn->addItems({QStringLiteral("繰り越さない"), QStringLiteral("超過・不足ともに繰り越す"),
                                    QStringLiteral("超過のみ繰り越す"), QStringLiteral("不足のみ繰り越す")});
    kcboxKabusokuAllClear = new TKeyCheckBox(nencho);
    kcboxKabusokuAllClear->setObjectName(QStringLiteral("kcboxKabusokuAllClear"));
    kcboxKabusokuAllClear->setText(QStringLiteral("繰越超過税額を一括で支払う"));
    kcboxKabusokuAllClear->setGeometry(8, 100, 220, 22);
    krbtnKyuyo = new TKeyRadioButton(nencho);
    krbtnKyuyo->setObjectName(QStringLiteral("krbtnKyuyo"));
    krbtnKyuyo->setText(QStringLiteral("給与"));
    krbtnKyuyo->setGeometry(24, 128, 60, 22);
    krbtnKyuyo->setChecked(true);
    krbtnSyoyo = new TKeyRadioButton(nencho);
    krbtnSyoyo->setObjectName(QStringLiteral("krbtnSyoyo"));
    krbtnSyoyo->setText(QStringLiteral("賞与"));
    krbtnSyoyo->setGeometry(90, 128, 60, 22);
    lblSikyuKbn = caption(nencho, QStringLiteral("給与支払月"), 24, 156);
    lblSikyuKbn->setObjectName(QStringLiteral("lblSikyuKbn"));
    kedtdtClearMonth = numberEdit(nencho, "kedtdtClearMonth", 116, 156, QStringLiteral("入力範囲：1～12"));
    kedtdtClearMonth->setText(QStringLiteral("1"));
    lblMonth = caption(nencho, QStringLiteral("月"), 160, 156, 20);
    lblMonth->setObjectName(QStringLiteral("lblMonth"));
    caption(nencho, QStringLiteral("※繰越税額が不足の場合は上記設定に関係なく年初支給処理で控除されます。"), 8, 190, 600);

    kedtdSimebi->OnExit = [this](QObject*) { kedtdSimebiExit(); };
    kedtdSikyubi->OnExit = [this](QObject*) { kedtdSikyubiExit(); };
    kedtdSyoukyuMM->OnExit = [this](QObject*) { kedtdSyoukyuMMExit(); };
    kedtdKyuyoKaisiMM->OnExit = [this](QObject*) { kedtdKyuyoKaisiMMExit(); };
    kedtdSyoyoKaisiKai->OnExit = [this](QObject*) { kedtdSyoyoKaisiKaiExit(); };
    kedtdtClearMonth->OnExit = [this](QObject*) { kedtdtClearMonthExit(); };
    kdrgrpInsatuKyuyoMM->OnClick = [this](QObject*) { fillNames(); };
    kdrgrpSyahoKaisiMM->OnClick = [this](QObject*) { fillSyahoMonths(); };
    connect(bbtnLineAdd, &QPushButton::clicked, this, [this] { bbtnLineAddClick(); });
    connect(bbtnLineDel, &QPushButton::clicked, this, [this] { bbtnLineDelClick(); });
    // clicked fires on user action and not on setChecked, so loading a row can set these buttons
    // without resetting the month or round beside them. Code that switches them itself has to call
    // the handler.
    connect(kcboxKabusokuAllClear, &QCheckBox::clicked, this, [this] { kcboxKabusokuAllClearClick(); });
    connect(krbtnKyuyo, &QRadioButton::clicked, this, [this] { krbtnKyuyoClick(); });
    connect(krbtnSyoyo, &QRadioButton::clicked, this, [this] { krbtnSyoyoClick(); });
    connect(btnF2, &QPushButton::clicked, this, [this] { btnF2Click(); });
    connect(btnF4, &QPushButton::clicked, this, [this] { btnF4Click(); });
    // The lambdas capture g by value, so each grid's handlers keep their own pointer after the
    // loop variable is gone.
    for (Grid* g : {pgridKyuyo, pgridSyoyo}) {
        connect(g, &Grid::CellLostFocus, this, [this, g](int row, int col) { gridCellExit(g, row, col); });
        // A click on a year, month or day selects its text, so typing replaces the old number.
        connect(g, &Grid::CellClick, this, [g](int, int col) {
            if (col >= kYear && col <= kDay)
                g->SelectAllText();
        });
        connect(g, &Grid::KeyPress, this, [this, g](QChar& key) { gridKeyPress(g, key); });
        connect(g, &Grid::Enter, this, [this, g] { gridEnter(g); });
    }
    // The warning about characters in the bonus name shows while the name column has the focus;
    // entering another cell column clears it.
    connect(pgridSyoyo, &Grid::CellGotFocus, this, [](int, int col) {
        procMsgPanelText(0, col == kName ? QStringLiteral(" 印刷賞与名に \\ / : * ? \" < > | の文字を使用する場合は"
                                                          "賞与明細書の配信処理は行えなくなります。")
                                         : QString());
    });
}

// Order matters: the era lists and date inputs are prepared first, then the flags and last year's
// closing date are read, and only then is the panel filled. On a database error the function
// returns before the enabling below and before the base class's FormCreate.
void TfmSimeSikyu::FormCreate()
{
    western_ = KaisyaDef.GengoKubun == 1;
    try {
        eras_.clear();
        db::Query q(db::Database(QString::fromLatin1(kAliasHolder)),
                    QStringLiteral("SELECT Searchkey, GengoSign, GengoMei FROM \"mGengo.db\" ORDER BY Searchkey"));
        QStringList items;
        for (q.open(); !q.eof(); q.next()) {
            // The grids take an era's number as its list position plus one, so the items must stay
            // in Searchkey order: era 3 has to be item 2.
            eras_.push_back({q.field(0).asInteger(), q.field(1).asString(), q.field(2).asString()});
            items << eras_.back().sign + QLatin1Char('|') + eras_.back().name;
        }
        for (Grid* g : {pgridKyuyo, pgridSyoyo}) {
            g->setColListItems(kEra, items);
            // In western mode the era column remains but has no width, so the column numbers stay
            // the same in both modes.
            if (western_)
                g->setColWidth(kEra, 0);
            g->setColMaxLength(kYear, western_ ? 4 : 2);
        }
        blSimebi_.Setup(western_, QStringLiteral("00/00/00;1; "), QStringLiteral("!0000/00/00;1; "), EraList::Names,
                        kCaption);
        nenchoSikyubi_.Setup(western_, QStringLiteral("00/00/00;1; "), QStringLiteral("!0000/00/00;1; "),
                             EraList::Names, kCaption);
        // The row locks set by tblSimeAfterScroll read these flags, and it also shows
        // blSimebiAtOpen_. That date is later handed to the save beside the edited one.
        flags_ = funcKakuteiRead(companyDb());
        blSimebiAtOpen_ = funcLastYearSimebi(companyDb());
        tblSimeAfterScroll();
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("FormCreate"));
        return;
    }
    // Zero means that nothing has been processed yet. Once either a salary month or a bonus round
    // has been processed, the closing day and pay day are fixed, while the start month and start
    // round each depend on their own counter.
    const bool processing = KaisyaDef.KyuyoSyoriMM != 0 || KaisyaDef.SyoyoSyoriKai != 0;
    kedtdSimebi->setEnabled(!processing);
    kedtdSikyubi->setEnabled(!processing);
    kedtdKyuyoKaisiMM->setEnabled(KaisyaDef.KyuyoSyoriMM == 0);
    kdrgrpSyahoKaisiMM->setEnabled(KaisyaDef.KyuyoSyoriMM == 0);
    kedtdSyoyoKaisiKai->setEnabled(KaisyaDef.SyoyoSyoriKai == 0 && pgridSyoyo->Items() > 0);
    // Index 11 is December. Once December's salary is finalised, last year's December closing date
    // can no longer be changed.
    kdlcbBLSimebi->setEnabled(!flags_.KyuyoKakutei[11]);
    kmedtBLSimebi->setEnabled(!flags_.KyuyoKakutei[11]);
    // Taken after the list has been filled, so the overall check can compare the chosen method
    // with the one shown at opening.
    openedChoice_ = kcmbNenchoSyori->currentIndex();
    TfmDefaultForm::FormCreate();
}

// Fills the whole panel from the database, both at opening and when the user discards edits.
// loading_ keeps gridCellExit and onFocusChanged from reacting while the cells change. The bonus
// rows must be in place before the buttons, the settlement list and the carry-over controls are
// set, because these look at the row count.
void TfmSimeSikyu::tblSimeAfterScroll()
{
    loading_ = true;
    stored_ = funcSimeSikyuRowRead(companyDb());
    const TSimeSikyuRow& r = stored_;
    // These are the last accepted values. An exit handler does nothing while its box still equals
    // its value, and puts the value back after a refusal.
    lastSimebi_ = r.Simebi;
    lastSikyubi_ = r.Sikyubi;
    lastSyoukyuMM_ = r.SyoukyuMM;
    lastKyuyoKaisiMM_ = r.KyuyoKaisiMM;
    lastSyoyoKaisiKai_ = r.SyoyoKaisiKai;
    lblKyuyoSyori->setText(r.KyuyoSyoriMM == 0 ? QStringLiteral("給与処理月：未処理")
                                               : QStringLiteral("給与処理月：%1月").arg(r.KyuyoSyoriMM));
    lblSyoyoSyori->setText(r.SyoyoSyoriKai == 0 ? QStringLiteral("賞与処理回：未処理")
                                                : QStringLiteral("賞与処理回：%1回").arg(r.SyoyoSyoriKai));
    kedtdSimebi->setText(QString::number(r.Simebi));
    kedtdSikyubi->setText(QString::number(r.Sikyubi));
    kedtdSyoukyuMM->setText(QString::number(r.SyoukyuMM));
    kedtdKyuyoKaisiMM->setText(QString::number(r.KyuyoKaisiMM));
    kdrgrpInsatuKyuyoMM->SetItemIndex(r.KyuyoTaisyoMM);
    kdrgrpSyahoKaisiMM->SetItemIndex(r.SyahoKaisiMM);
    for (int n = 1; n <= 12; ++n)
        procGridDateSet(pgridKyuyo, n - 1, r.KyuyoSikyu[size_t(n - 1)]);
    fillNames();
    fillSyahoMonths();
    lockRows(false);
    blSimebi_.SetDate(blSimebiAtOpen_);

    kedtdSyoyoKaisiKai->setText(QString::number(r.SyoyoKaisiKai));
    // Rows are made for rounds with a date and skipped for the others. Elsewhere row r stands for
    // round r + 1, which fits as long as the rounds are filled from the first without a gap.
    pgridSyoyo->setItems(0);
    for (int n = 1; n <= 4; ++n) {
        if (r.SyoyoSikyu[size_t(n - 1)] <= 0)
            continue;
        const int row = pgridSyoyo->AddItem();
        pgridSyoyo->setCellText(row, -1, QStringLiteral("%1回").arg(n));
        procGridDateSet(pgridSyoyo, row, r.SyoyoSikyu[size_t(n - 1)]);
        pgridSyoyo->setCellText(row, kName, r.SyoyoMei[size_t(n - 1)]);
        // A row is locked when it lies before the company's first bonus round or is already
        // finalised. With a first round of 2, round 1 is locked even if it was not finalised.
        pgridSyoyo->setRowEnabled(row, !(n < KaisyaDef.SyoyoKaisiKai || flags_.SyoyoKakutei[size_t(n - 1)]));
    }
    setButtons();

    nenchoSikyubi_.SetDate(r.NenchoSikyubi);
    procNenchoListSet(funcNenchoKindOf(r.NenchoSyori));
    kcboxKabusokuOverKbn->setCurrentIndex(r.KabusokuOverKbn);
    kcboxKabusokuAllClear->setChecked(r.KabusokuAllClear);
    // The lump sum is tied to a bonus round just when there is at least one bonus; otherwise the
    // salary choice is shown whatever the stored kind says.
    const bool bonusPaid = r.SyoyoKaisuu >= 1 && r.KabusokuSikyuKbn != 0;
    (bonusPaid ? krbtnSyoyo : krbtnKyuyo)->setChecked(true);
    lblSikyuKbn->setText(bonusPaid ? QStringLiteral("賞与支払回") : QStringLiteral("給与支払月"));
    lblMonth->setText(bonusPaid ? QStringLiteral("回") : QStringLiteral("月"));
    kedtdtClearMonth->setText(QString::number(r.ClearMonth));
    lastClearMonth_ = r.ClearMonth;
    carryOverEnable();
    loading_ = false;
}

// Called with false after loading, it locks by the company's stored start month and the finalised
// flags. Called with true after the start month was edited, it uses the typed month and the start
// flags: with 4 typed, January to March are locked and later months stay open unless flagged.
void TfmSimeSikyu::lockRows(bool byStart)
{
    const int start = funcStrToInt(kedtdKyuyoKaisiMM->text());
    for (int n = 1; n <= 12; ++n) {
        const bool locked = byStart ? (flags_.KyuyoStart[size_t(n - 1)] || n < start)
                                    : (n < KaisyaDef.KyuyoKaisiMM || flags_.KyuyoKakutei[size_t(n - 1)]);
        pgridKyuyo->setRowEnabled(n - 1, !locked);
    }
}

// Splits the date text at its slashes into the year, month and day cells. A zero date gives an
// empty text, which splits into one part instead of three, so the cells are cleared and the era
// selection is removed. In era mode a date without a known era is treated the same way.
void TfmSimeSikyu::procGridDateSet(Grid* grid, int row, TDateTime date)
{
    const int era = western_ ? 0 : funcGenRecDt(date, kCaption);
    const QString text = date > 0 ? (western_ ? formatDate(date) : funcGenDtToS(date, kCaption)) : QString();
    const QStringList parts = text.split(QLatin1Char('/'));
    if (parts.size() != 3 || (!western_ && era <= 0)) {
        for (int c : {kEra, kYear, kMonth, kDay})
            grid->setCellText(row, c, QString());
        grid->setCellIndex(row, kEra, -1);
        return;
    }
    // Era numbers start at 1 and list positions at 0.
    if (!western_)
        grid->setCellIndex(row, kEra, era - 1);
    grid->setCellText(row, kYear, parts[0]);
    grid->setCellText(row, kMonth, parts[1]);
    grid->setCellText(row, kDay, parts[2]);
}

// The reverse of procGridDateSet; kind 0 reads the salary grid, another value the bonus grid. The
// parts are padded before conversion: 2024, 4 and 5 become "2024/04/05", or with an era year 6,
// "06/04/05". A row out of range or without an era gives 0, and callers take 0 or less as no date.
TDateTime TfmSimeSikyu::funcGridDate(int kind, int row) const
{
    const Grid* g = kind == 0 ? pgridKyuyo : pgridSyoyo;
    if (row < 0 || row >= g->Items())
        return 0;
    const int y = funcStrToInt(g->CellText(row, kYear));
    const int m = funcStrToInt(g->CellText(row, kMonth));
    const int d = funcStrToInt(g->CellText(row, kDay));
    if (western_)
        return funcStrToDate(QString::asprintf("%d/%.2d/%.2d", y, m, d));
    const int era = g->CellIndex(row, kEra) + 1;
    return era > 0 ? funcGenStoDt(QString::asprintf("%.2d/%.2d/%.2d", y, m, d), era, kCaption) : 0;
}

// Tells whether the cells are filled, not whether they make a real date. Input() passes this next
// to the date, so the check can tell an empty row from a wrong one.
bool TfmSimeSikyu::rowComplete(const Grid* grid, int row) const
{
    for (int c : {kYear, kMonth, kDay})
        if (funcTrim(grid->CellText(row, c)).isEmpty())
            return false;
    return western_ || grid->CellIndex(row, kEra) >= 0;
}

// The names follow from the month and the radio choice and are no input of their own: Input()
// leaves the salary name empty.
void TfmSimeSikyu::fillNames()
{
    const int kind = kdrgrpInsatuKyuyoMM->ItemIndex();
    for (int n = 1; n <= 12; ++n)
        pgridKyuyo->setCellText(n - 1, kName, funcInsatuKyuyoName(n, kind));
}

void TfmSimeSikyu::fillSyahoMonths()
{
    const int start = kdrgrpSyahoKaisiMM->ItemIndex();
    for (int n = 1; n <= 12; ++n)
        pgridKyuyo->setCellText(n - 1, kSyahoMonth, QStringLiteral("%1月").arg(funcSyahoMMOf(start, n)));
}

// The combo index is a position in a list that differs with and without bonus rows. Call this
// before adding or removing a row, while the combo still matches the row count; afterwards the
// same index may mean another method. Without a usable index the result is Salary.
NenchoKind TfmSimeSikyu::ChosenNencho() const
{
    const std::vector<NenchoKind> choices = funcNenchoChoices(pgridSyoyo->Items() > 0);
    const int i = kcmbNenchoSyori->currentIndex();
    return i >= 0 && i < int(choices.size()) ? choices[size_t(i)] : NenchoKind::Salary;
}

// Rebuilds the choices for the current bonus rows and selects the same method again, whose
// position may have moved. Bonus falls back to Salary when no bonus row is left, and a method
// absent from the new list selects the first item.
void TfmSimeSikyu::procNenchoListSet(NenchoKind keep)
{
    const bool bonus = pgridSyoyo->Items() > 0;
    if (keep == NenchoKind::Bonus && !bonus)
        keep = NenchoKind::Salary;
    const std::vector<NenchoKind> choices = funcNenchoChoices(bonus);
    kcmbNenchoSyori->clear();
    int chosen = 0;
    for (size_t i = 0; i < choices.size(); ++i) {
        kcmbNenchoSyori->addItem(QStringLiteral("%1|").arg(i) + funcNenchoCaption(choices[i]));
        if (choices[i] == keep)
            chosen = int(i);
    }
    kcmbNenchoSyori->setCurrentIndex(chosen);
}

// At most four rounds fit. The last row cannot be deleted when it is the round processed last:
// with SyoyoSyoriKai 2, deletion is off at two rows and on at three.
void TfmSimeSikyu::setButtons()
{
    const int rows = pgridSyoyo->Items();
    bbtnLineAdd->setEnabled(rows < 4);
    bbtnLineDel->setEnabled(rows > 0 && KaisyaDef.SyoyoSyoriKai != rows);
}

// Payment month and kind matter just for a lump-sum payment, and the bonus kind also needs a bonus
// row to refer to.
void TfmSimeSikyu::carryOverEnable()
{
    const bool lump = kcboxKabusokuAllClear->isChecked();
    const bool rounds = pgridSyoyo->Items() > 0;
    krbtnKyuyo->setEnabled(lump);
    krbtnSyoyo->setEnabled(lump && rounds);
    kedtdtClearMonth->setEnabled(lump);
}

// Takes a snapshot of the controls without judging it; refusals are left to the overall check. The
// salary array has twelve entries with January first, while the bonus list has as many entries as
// the grid has rows.
TSimeSikyuInput TfmSimeSikyu::Input() const
{
    TSimeSikyuInput in;
    in.Simebi = funcStrToInt(kedtdSimebi->text());
    in.Sikyubi = funcStrToInt(kedtdSikyubi->text());
    in.SyoukyuMM = funcStrToInt(kedtdSyoukyuMM->text());
    in.KyuyoKaisiMM = funcStrToInt(kedtdKyuyoKaisiMM->text());
    // A start round below 1 is raised to 1, the value the box also gets when the last bonus row is
    // deleted.
    in.SyoyoKaisiKai = std::max(1, funcStrToInt(kedtdSyoyoKaisiKai->text()));
    in.KyuyoTaisyoMM = kdrgrpInsatuKyuyoMM->ItemIndex();
    in.SyahoKaisiMM = kdrgrpSyahoKaisiMM->ItemIndex();
    for (int n = 0; n < 12; ++n)
        in.kyuyo[size_t(n)] = {rowComplete(pgridKyuyo, n), funcGridDate(0, n), QString()};
    for (int r = 0; r < pgridSyoyo->Items(); ++r)
        in.syoyo.push_back({rowComplete(pgridSyoyo, r), funcGridDate(1, r), pgridSyoyo->CellText(r, kName)});
    in.nencho = ChosenNencho();
    in.NenchoSikyubi = nenchoSikyubi_.Date();
    // An unselected combo has index -1, which is stored as 0, no carry-over.
    in.KabusokuOverKbn = std::max(0, kcboxKabusokuOverKbn->currentIndex());
    in.KabusokuAllClear = kcboxKabusokuAllClear->isChecked();
    in.KabusokuSikyuKbn = krbtnSyoyo->isChecked() ? 1 : 0;
    in.ClearMonth = funcStrToInt(kedtdtClearMonth->text());
    in.lastYearSimebi = blSimebi_.Date();
    return in;
}

// Shared ending of a refused exit check. The page is switched first, since a box on a hidden page
// cannot take the focus. With the old value back, the next exit finds nothing changed and does not
// repeat the message.
bool TfmSimeSikyu::fieldRefused(TKeyEdit* edit, int& last, const QString& message, int page)
{
    funcMsgDlg(message, MsgKind::Warning);
    if (page >= 0)
        pgctlSime->setCurrentIndex(page);
    edit->setText(QString::number(last));
    // The focus is still moving while an exit handler runs, so taking it back waits until the
    // event loop is reached again.
    QTimer::singleShot(0, edit, [edit] { edit->setFocus(); });
    InputOK = false;
    return false;
}

// Pattern of the exit checks: an unchanged value passes at once, and so does a move to the ESC
// button, because that edit is about to be discarded. InputOK becomes true again only when a
// changed value is accepted.
bool TfmSimeSikyu::kedtdSimebiExit()
{
    const int v = funcStrToInt(kedtdSimebi->text());
    if (v == lastSimebi_ || btnESC->hasFocus())
        return true;
    if (!funcDayValid(v))
        return fieldRefused(kedtdSimebi, lastSimebi_, QStringLiteral("締日は1～27、または99を入力して下さい。"));
    lastSimebi_ = v;
    InputOK = true;
    return true;
}

// The one exit check that rewrites other data, hence the question first. Declining puts the old
// day back and returns true, so the user can move on.
bool TfmSimeSikyu::kedtdSikyubiExit()
{
    const int v = funcStrToInt(kedtdSikyubi->text());
    if (v == lastSikyubi_ || btnESC->hasFocus())
        return true;
    if (!funcDayValid(v))
        return fieldRefused(kedtdSikyubi, lastSikyubi_, QStringLiteral("支給日は1～27、または99を入力して下さい。"));
    if (!funcMsgDlg(QStringLiteral("支給日が変更されました。給与支給年月日を変更してもよろしいですか？"), MsgKind::Confirmation)) {
        kedtdSikyubi->setText(QString::number(lastSikyubi_));
        return true;
    }
    // Every month not finalised is paid within its own month again.
    for (int n = 1; n <= 12; ++n)
        if (!flags_.KyuyoKakutei[size_t(n - 1)])
            procGridDateSet(pgridKyuyo, n - 1, funcPayDateOf(KaisyaDef.SyoriNen, n, v));
    lastSikyubi_ = v;
    InputOK = true;
    return true;
}

// With 4 accepted earlier and 13 typed, the message appears and the box shows 4 again.
bool TfmSimeSikyu::kedtdSyoukyuMMExit()
{
    const int v = funcStrToInt(kedtdSyoukyuMM->text());
    if (v == lastSyoukyuMM_ || btnESC->hasFocus())
        return true;
    if (v < 1 || v > 12)
        return fieldRefused(kedtdSyoukyuMM, lastSyoukyuMM_, QStringLiteral("昇給月は1～12を入力して下さい。"));
    lastSyoukyuMM_ = v;
    InputOK = true;
    return true;
}

// A new start month changes which salary rows may be edited, so the locks are set again after it
// is accepted.
bool TfmSimeSikyu::kedtdKyuyoKaisiMMExit()
{
    const int v = funcStrToInt(kedtdKyuyoKaisiMM->text());
    if (v == lastKyuyoKaisiMM_ || btnESC->hasFocus())
        return true;
    if (v < 1 || v > 12)
        return fieldRefused(kedtdKyuyoKaisiMM, lastKyuyoKaisiMM_, QStringLiteral("給与開始月は1～12を入力して下さい。"), 0);
    lastKyuyoKaisiMM_ = v;
    InputOK = true;
    lockRows(true);
    return true;
}

// Without bonus rows there is no round to start from, so the value passes unchecked. Otherwise the
// limit is the row count: with three rows, 4 is refused, and 2 locks the first row while leaving
// the others open unless their start flag is set.
bool TfmSimeSikyu::kedtdSyoyoKaisiKaiExit()
{
    const int rows = pgridSyoyo->Items();
    const int v = funcStrToInt(kedtdSyoyoKaisiKai->text());
    if (rows == 0 || v == lastSyoyoKaisiKai_ || btnESC->hasFocus())
        return true;
    if (v < 1 || v > rows)
        return fieldRefused(kedtdSyoyoKaisiKai, lastSyoyoKaisiKai_,
                            QStringLiteral("賞与開始回は1～%1を入力して下さい。").arg(rows), 1);
    lastSyoyoKaisiKai_ = v;
    InputOK = true;
    for (int r = 1; r <= rows; ++r)
        pgridSyoyo->setRowEnabled(r - 1, !(flags_.SyoyoStart[size_t(r - 1)] || r < v));
    return true;
}

// The number is a bonus round or a month depending on the radio button, so the limit changes with
// it: with two bonus rows, 3 is refused as a round but accepted as a month.
bool TfmSimeSikyu::kedtdtClearMonthExit()
{
    const int v = funcStrToInt(kedtdtClearMonth->text());
    if (v == lastClearMonth_ || btnESC->hasFocus())
        return true;
    const bool bonus = krbtnSyoyo->isChecked();
    const int rows = pgridSyoyo->Items();
    if (v < 1 || v > (bonus ? rows : 12))
        return fieldRefused(kedtdtClearMonth, lastClearMonth_,
                            bonus ? QStringLiteral("賞与回は1～%1を入力して下さい。").arg(rows)
                                  : QStringLiteral("給与月は1～12を入力して下さい。"));
    lastClearMonth_ = v;
    InputOK = true;
    return true;
}

// The month is tested on leaving its cell, the whole date on leaving the day, because before that
// the row may be half typed. A wrong date replaces the row's date cells with a usable one instead
// of leaving the bad parts behind.
bool TfmSimeSikyu::gridCellExit(Grid* grid, int row, int col)
{
    // Loading changes cells as well, and a removed row can still report its exit.
    if (loading_ || row < 0 || row >= grid->Items())
        return true;
    const bool salary = grid == pgridKyuyo;
    if (!salary && col == kName && !funcSyoyoMeiValid(grid->CellText(row, kName))) {
        funcMsgDlg(syoyoMeiRefusedMessage(), MsgKind::Warning);
        grid->setCellText(row, kName, row < 4 ? stored_.SyoyoMei[size_t(row)] : QString());
        return false;
    }
    const int month = funcStrToInt(grid->CellText(row, kMonth));
    const bool badMonth = col == kMonth && (month < 1 || month > 12);
    const bool badDate = col == kDay && funcGridDate(salary ? 0 : 1, row) <= 0;
    if (!badMonth && !badDate)
        return true;
    funcMsgDlg(QStringLiteral("入力した日付は有効ではありません。"), MsgKind::Error);
    // Salary rows and bonus rounds the company already has return to their stored dates. A newly
    // added round has none and gets the default: with SyoyoKaisuu 2, row 1 is restored and row 2
    // is proposed again.
    if (salary)
        procGridDateSet(grid, row, stored_.KyuyoSikyu[size_t(row)]);
    else if (row + 1 <= KaisyaDef.SyoyoKaisuu)
        procGridDateSet(grid, row, stored_.SyoyoSikyu[size_t(row)]);
    else
        procGridDateSet(grid, row, defaultBonusDate(row));
    return false;
}

// Enter in the last editable cell leaves the grid. That cell is the day for salaries, whose name
// columns are disabled, and the name for bonuses. The key is cleared so the grid does not act on
// it too, and the edit is ended before the focus moves.
void TfmSimeSikyu::gridKeyPress(Grid* grid, QChar& key)
{
    const bool salary = grid == pgridKyuyo;
    const bool last = grid->Row() == grid->Items() - 1 && grid->Col() == (salary ? kDay : kName);
    if (key == QChar(13) && last) {
        key = QChar();
        grid->EndEdit(true);
        procFocusMove(grid, true);
        return;
    }
    if (grid->Col() >= kYear && grid->Col() <= kDay)
        procGridKeyPress(grid, key, 3, false);
}

void TfmSimeSikyu::gridEnter(Grid* grid)
{
    // An empty bonus grid has no cell to type in, and Enter would stay.
    if (grid == pgridSyoyo && grid->Items() == 0)
        QTimer::singleShot(0, pgctlSime, [this] {
            // Both conditions are tested again when the timer fires, since by then the focus may
            // have moved or a row may have been added.
            if (pgridSyoyo->hasFocus() && pgridSyoyo->Items() == 0)
                procFocusMove(pgridSyoyo, true);
        });
}

// Passes the date of the round before, so the proposal can take it into account; the first round
// passes 0.
TDateTime TfmSimeSikyu::defaultBonusDate(int row) const
{
    return funcNewBonusDate(KaisyaDef.SyoriNen, row > 0 ? funcGridDate(1, row - 1) : 0);
}

// Adds a bonus round with a proposed date. It returns without a message when four rows exist, when
// December's salary is finalised, or when the employee count below forbids it.
void TfmSimeSikyu::bbtnLineAddClick()
{
    const int rows = pgridSyoyo->Items();
    if (rows >= 4 || flags_.KyuyoKakutei[11])
        return;
    // SyoyoKaisuu counts rounds, so the last one has index SyoyoKaisuu - 1. If that round is
    // finalised, one employee with NenchoSyori from 1 to 4 is enough to block a further bonus.
    if (KaisyaDef.SyoyoKaisuu > 0 && flags_.SyoyoKakutei[size_t(KaisyaDef.SyoyoKaisuu - 1)]) {
        try {
            db::Query q(companyDb(), QStringLiteral("SELECT COUNT(*) FROM \"mSyain.DB\" WHERE NenchoSyori BETWEEN 1 AND 4"));
            q.open();
            if (q.field(0).asInteger() > 0)
                return;
        } catch (const db::DbError& e) {
            procDBEngineError(e, kCaption, QStringLiteral("bbtnLineAddClick"));
            return;
        }
    }
    // Read before AddItem: the first bonus row changes the list of methods, and the combo still
    // shows the old one.
    const NenchoKind keep = ChosenNencho();
    const int row = pgridSyoyo->AddItem();
    pgridSyoyo->setCellText(row, -1, QStringLiteral("%1回").arg(row + 1));
    procGridDateSet(pgridSyoyo, row, defaultBonusDate(row));
    // The new row is typed at once, without a click into it.
    pgridSyoyo->setFocus(Qt::OtherFocusReason);
    // The era column has no width in western mode, so typing starts at the year there.
    pgridSyoyo->SelectCell(row, western_ ? kYear : kEra);
    kedtdSyoyoKaisiKai->setEnabled(KaisyaDef.SyoyoSyoriKai == 0);
    procNenchoListSet(keep);
    setButtons();
    carryOverEnable();
}

// Removes the last round only, so the remaining rows keep their numbers. Settings that pointed at
// it, namely the start round, the settlement method and the lump-sum round, are then brought back
// within what is left.
void TfmSimeSikyu::bbtnLineDelClick()
{
    const int rows = pgridSyoyo->Items();
    if (rows == 0 || !funcMsgDlg(QStringLiteral("最終賞与回を削除してもよろしいですか？"), MsgKind::Confirmation))
        return;
    const NenchoKind before = ChosenNencho();
    pgridSyoyo->RemoveItem(rows - 1);
    const int left = rows - 1;
    if (left > 0) {
        // With three rows and start round 3, deleting one lowers the start to 2.
        if (funcStrToInt(kedtdSyoyoKaisiKai->text()) > left)
            kedtdSyoyoKaisiKai->setText(QString::number(left));
        pgridSyoyo->setRowEnabled(left - 1, true);
    } else {
        kedtdSyoyoKaisiKai->setText(QStringLiteral("1"));
        kedtdSyoyoKaisiKai->setEnabled(false);
    }
    // The box was changed by code, so the accepted value follows it; otherwise the next exit would
    // treat this as a new entry.
    lastSyoyoKaisiKai_ = funcStrToInt(kedtdSyoyoKaisiKai->text());
    NenchoKind keep = before;
    if (before == NenchoKind::Bonus) {
        // Settlement with the bonus is kept if the last remaining bonus is paid no earlier than
        // December's salary, row 11. With a bonus on 10 December and salary on 25 December, it
        // becomes Salary, or Standalone once December is finalised.
        const bool lastOnOrAfterDecember = left > 0 && funcGridDate(1, left - 1) >= funcGridDate(0, 11);
        keep = lastOnOrAfterDecember ? NenchoKind::Bonus
                                     : (flags_.KyuyoKakutei[11] ? NenchoKind::Standalone : NenchoKind::Salary);
    }
    procNenchoListSet(keep);
    if (krbtnSyoyo->isChecked()) {
        if (left > 0) {
            if (funcStrToInt(kedtdtClearMonth->text()) > left)
                kedtdtClearMonth->setText(QString::number(left));
        } else {
            // setChecked does not emit clicked, so the handler that changes the labels and resets
            // the number is called by hand.
            krbtnKyuyo->setChecked(true);
            krbtnKyuyoClick();
        }
    }
    setButtons();
    carryOverEnable();
}

void TfmSimeSikyu::kcboxKabusokuAllClearClick()
{
    carryOverEnable();
}

// A bonus round number means nothing as a month, so the box restarts at 1. The accepted value is
// set with it, so leaving the box untouched raises no check.
void TfmSimeSikyu::krbtnKyuyoClick()
{
    lblSikyuKbn->setText(QStringLiteral("給与支払月"));
    kedtdtClearMonth->setText(QStringLiteral("1"));
    lblMonth->setText(QStringLiteral("月"));
    lastClearMonth_ = 1;
}

void TfmSimeSikyu::krbtnSyoyoClick()
{
    lblSikyuKbn->setText(QStringLiteral("賞与支払回"));
    kedtdtClearMonth->setText(QStringLiteral("1"));
    lblMonth->setText(QStringLiteral("回"));
    lastClearMonth_ = 1;
}

// Runs the exit checks again for closing, which can happen while the caret is still in a changed
// box. InputOK is set first because a handler with nothing changed returns without touching it.
// The first refusal stops the loop and takes the focus.
bool TfmSimeSikyu::funcFieldCheck()
{
    InputOK = true;
    const std::pair<TKeyEdit*, bool (TfmSimeSikyu::*)()> fields[] = {
        {kedtdSimebi, &TfmSimeSikyu::kedtdSimebiExit},         {kedtdSikyubi, &TfmSimeSikyu::kedtdSikyubiExit},
        {kedtdSyoukyuMM, &TfmSimeSikyu::kedtdSyoukyuMMExit},   {kedtdKyuyoKaisiMM, &TfmSimeSikyu::kedtdKyuyoKaisiMMExit},
        {kedtdSyoyoKaisiKai, &TfmSimeSikyu::kedtdSyoyoKaisiKaiExit}};
    for (const auto& [edit, check] : fields) {
        if (!(this->*check)() || !InputOK) {
            edit->setFocus();
            return false;
        }
    }
    return true;
}

// Brings the user to the place the overall check refused. The page comes first so that the control
// can take the focus. Rows in f count from 1: row 4 is grid row 3.
void TfmSimeSikyu::focusOn(const TSimeSikyuFocus& f)
{
    if (f.page >= 0)
        pgctlSime->setCurrentIndex(f.page);
    switch (f.target) {
    case SimeFocus::KyuyoRow:
        pgridKyuyo->setFocus();
        pgridKyuyo->SelectCell(f.row - 1, kYear);
        break;
    case SimeFocus::SyoyoRow:
    case SimeFocus::SyoyoMei:
        pgridSyoyo->setFocus();
        pgridSyoyo->SelectCell(f.row - 1, f.target == SimeFocus::SyoyoMei ? kName : kYear);
        break;
    // A refused start month is also replaced by the company's current one, together with its
    // accepted value.
    case SimeFocus::KyuyoKaisiMM:
        kedtdKyuyoKaisiMM->setText(QString::number(KaisyaDef.KyuyoKaisiMM));
        lastKyuyoKaisiMM_ = KaisyaDef.KyuyoKaisiMM;
        kedtdKyuyoKaisiMM->setFocus();
        break;
    case SimeFocus::NenchoSikyubi:
        kmedtNenchoSikyubi->setFocus();
        break;
    case SimeFocus::None:
        break;
    }
}

// InputOK starts as false, so both a database error and a refusal leave it that way. The namespace
// before the inner call is needed because this method hides the free function of the same name.
bool TfmSimeSikyu::funcSimeSikyuCheck()
{
    InputOK = false;
    bool syahoRows = false;
    try {
        db::Query q(companyDb(), QStringLiteral("SELECT COUNT(*) FROM \"tSyaho.db\""));
        q.open();
        syahoRows = q.field(0).asInteger() > 0;
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("funcSimeSikyuCheck"));
        return false;
    }
    TSimeSikyuFocus focus;
    if (!masters::funcSimeSikyuCheck(Input(), flags_, syahoRows, KaisyaDef, openedChoice_, focus)) {
        focusOn(focus);
        return false;
    }
    InputOK = true;
    return true;
}

// Gate in front of the save: true means the form may go on, whether or not something was written.
// With always false, an unentered panel is checked but not saved.
bool TfmSimeSikyu::checkAndSave(bool always)
{
    // The check can open message boxes and move the focus, which may lead back here. A nested call
    // returns true at once and leaves the work to the outer one.
    if (saving_)
        return true;
    saving_ = true;
    // The destructor clears the flag on each way out, including the early returns.
    struct Reset {
        bool& b;
        ~Reset() { b = false; }
    } reset{saving_};
    if (!funcSimeSikyuCheck())
        return false;
    if (!always && !EditEntered)
        return true;
    const TSaveProgress progress = funcWindowProgress();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool saved = procSimeSikyuSave(companyDb(), Input(), blSimebiAtOpen_, kCaption, progress);
    QApplication::restoreOverrideCursor();
    if (saved) {
        // After a save, the stored row becomes the new fallback for refused grid cells. If reading
        // it again fails, the save still counts and stored_ keeps its former values.
        EditEntered = false;
        try {
            stored_ = funcSimeSikyuRowRead(companyDb());
        } catch (const db::DbError&) {
        }
    }
    return saved;
}

bool TfmSimeSikyu::DbUpdate()
{
    return checkAndSave(true);
}

bool TfmSimeSikyu::insideEditArea(QWidget* w) const
{
    return w && (w == Panel1 || Panel1->isAncestorOf(w));
}

// Saves when the focus goes from the panel to another part of this form. A null target, as when
// the application loses the focus, is ignored, so switching to another program does not save.
// Entering the panel marks it as edited, even if nothing is typed.
void TfmSimeSikyu::onFocusChanged(QWidget* old, QWidget* now)
{
    if (!now || !ownsWidget(now) || loading_ || saving_)
        return;
    if (insideEditArea(now)) {
        EditEntered = true;
        return;
    }
    if (!insideEditArea(old))
        return;
    // A mouse click moves the focus before the button's handler runs. Saving here would write
    // edits that ESC is about to discard, and would repeat the check the function keys make.
    for (QPushButton* b : {btnF1, btnF2, btnF3, btnF4, btnF5, btnESC})
        if (now == b)
            return;
    DbUpdate();
}

void TfmSimeSikyu::btnF1Click()
{
    if (!checkAndSave(false))
        return;
    TfmDefaultForm::btnF1Click();
}

void TfmSimeSikyu::btnF2Click()
{
    checkAndSave(false);
}

void TfmSimeSikyu::btnF4Click()
{
    checkAndSave(false);
}

// Saves first because the list is printed from the database, not from the controls. PrintBusy
// blocks a second print and, in FormClose, closing until this function is left.
void TfmSimeSikyu::btnF3Click()
{
    if (PrintBusy || !checkAndSave(false))
        return;
    PrintBusy = true;
    struct Done {
        bool& busy;
        ~Done() { busy = false; }
    } done{PrintBusy};
    TmdlPrint dialog(this);
    dialog.FormCreate();
    const int result = dialog.exec();
    // OK and Yes both go on to output, and procListOutput receives which of them was chosen;
    // another result cancels.
    if (result != mrOk && result != mrYes)
        return;
    // The lambda refers to the local dialog, so it must run before this function returns.
    procListOutput(result, [&] {
        procPRSimeSikyuList(companyDb(), {dialog.ChkbDate->isChecked(), MakeDay});
        return true;
    }, kCaption);
}

// Discards the edits by reading the row from the database again, which also resets the accepted
// values and row locks.
void TfmSimeSikyu::btnESCClick()
{
    if (!funcMsgDlg(QStringLiteral("編集前のデータに戻してもよろしいですか？"), MsgKind::Confirmation))
        return;
    try {
        tblSimeAfterScroll();
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("btnESCClick"));
    }
    InputOK = true;
    EditEntered = false;
    // The closing day is disabled once processing has begun and could not take the focus, so the
    // tabs get it instead.
    if (KaisyaDef.KyuyoSyoriMM != 0 || KaisyaDef.SyoyoSyoriKai != 0)
        pgctlSime->setFocus();
    else
        kedtdSimebi->setFocus();
}

void TfmSimeSikyu::FormKeyUp(int& key, Qt::KeyboardModifiers shift)
{
    TfmDefaultForm::FormKeyUp(key, shift);
}

// The single fields come first, so a refused one stops closing before the overall check and the
// save. The save runs even if the panel was not entered. caNone keeps the form open after a
// refusal, a failed save or during printing.
void TfmSimeSikyu::FormClose(TCloseAction& Action)
{
    if (PrintBusy || !funcFieldCheck() || !checkAndSave(true) || !InputOK) {
        Action = caNone;
        return;
    }
    TfmDefaultForm::FormClose(Action);
}

}  // namespace wd::masters
