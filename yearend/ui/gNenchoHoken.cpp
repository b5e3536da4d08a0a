/*
 * Runs the year-end entry window: an employee list on the left, and on the right a panel with his
 * amounts, remark lines and computed deductions. Moving in the list goes through listMoved to
 * procNenHknDisp, which fills base_, calc_ and the fields; leaving an amount that counts runs
 * koujoKeisan, and leaving the panel runs funcUpdateRecord. Four flags steer this: loading_
 * silences handlers while the program fills controls, loaded_ says the panel holds a real record,
 * editing_ arms Esc, and printing_ blocks input during a print. FormCreate has to make tables_
 * before the list can fill, and FormClose saves before it drops them.
 */
#include "yearend/ui/gNenchoHoken.h"

#include "foundation/controls/FieldEdit.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/forms/WaitCursor.h"
#include "masters/SyainList.h"
#include "masters/ui/OrgWindows.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/widgets/grid.h"
#include "shell/PrintMenu.h"
#include "yearend/FuyouData.h"
#include "yearend/YearEndColumns.h"
#include "yearend/ui/NenHknPrint.h"
#include "yearend/ui/WindowParts.h"
#include "yearend/ui/gFuyou.h"
#include "yearend/ui/mTekiyoSet.h"

#include <QApplication>
#include <QTimer>

#include <cmath>

namespace wd::yearend {

using namespace ui;

namespace {

const QString kCaption = QString::fromUtf8(kNenchoHokenCaption);

// Returned by value, so each call makes its own handle object and the window keeps none.
db::Database company()
{
    return db::Database(QStringLiteral("Kelton"));
}

// The control's Currency keeps its amount multiplied by kScale, so 12,000 yen is held as 12,000
// times kScale and has to be divided back here.
Yen yenOf(const TKeyEditDt* e)
{
    return e->GetValue().raw() / Currency::kScale;
}

void setYen(TKeyEditDt* e, Yen v)
{
    e->SetValue(Currency::fromYen(v));
}

}  // namespace

TfmNenchoHoken::TfmNenchoHoken(QWidget* parent) : TfmDefaultForm(parent)
{
    setObjectName(QStringLiteral("fmNenchoHoken"));
    setWindowTitle(kCaption);
    HelpTopic = QStringLiteral("html\\topic4-1-3-1.htm");
    resize(1000, 640);
    build();
}

TfmNenchoHoken::~TfmNenchoHoken() = default;

// Places everything by hand in pixels. The left column is laid out by a running y, so inserting a
// row moves what follows it, while the result boxes on the right use fixed row numbers and have to
// be adjusted separately.
void TfmNenchoHoken::build()
{
    btnF1->setText(QStringLiteral("F1:ヘルプ"));
    btnF3->setText(QStringLiteral("F3:印　刷"));
    btnF5->setText(QStringLiteral("F5:閉じる"));
    btnESC->setText(QStringLiteral("Esc:ｷｬﾝｾﾙ"));

    bbtnFuyou = button(pnlTop, "bbtnFuyou", QStringLiteral("扶養(&F)"), 8, 4, 110);
    bbtnTekiyoAll = button(pnlTop, "bbtnTekiyoAll", QStringLiteral("摘要(全)(&T)"), 124, 4, 110);

    pnlList = new TSyainListPanel(this, 540);
    pnlList->setGeometry(0, 40, 240, 540);

    pnlEntry = new QWidget(this);
    pnlEntry->setObjectName(QStringLiteral("pnlEntry"));
    // Down to the function keys: the four remark lines end at 569.
    pnlEntry->setGeometry(244, 40, 750, 570);
    EditPanel = pnlEntry;
    QWidget* p = pnlEntry;
    // The deductions' column stands clear of the notes beside the amounts
    // ("社員から申告された金額" reaches x 450 in the program's font).
    const int lx = 8, ex = 190, rx = 464, bx = 620, noteWidth = 154;
    int y = 4;
    // Makes one caption and field at the current y and then moves y down 26. A note belonging to
    // the row just made is therefore placed at y - 26. The caption spans x 8 to 188, the field 190
    // to 300, and a note 306 to 460, just short of the right column at 464.
    auto row = [&](const QString& text, TKeyEditDt*& field, const char* name, int digits = 9, bool plain = false) {
        label(p, text, lx, y, 180);
        field = amount(p, name, ex, y, 110, digits, !plain, plain);
        // Nine digits give 10^9 - 1 = 999,999,999 as the upper limit. A plain row accepts the same
        // amount below zero, the others start at 0.
        const double most = std::pow(10.0, digits) - 1;
        procFieldRule(field, FieldRule::amount(text, plain ? -most : 0, most));
        y += 26;
    };
    row(QStringLiteral("内）小規模企業共済"), kedtKigyouKyosaiK, "kedtKigyouKyosaiK", 9, true);
    label(p, QStringLiteral("給与等から控除された金額"), ex + 116, y - 26, noteWidth);
    row(QStringLiteral("新一般生命保険料(A)"), kedtISeimeiHoken, "kedtISeimeiHoken");
    row(QStringLiteral("旧一般生命保険料(B)"), kedtISeimeiHoken2, "kedtISeimeiHoken2");
    row(QStringLiteral("介護医療保険料(C)"), kedtKaigoHoken, "kedtKaigoHoken");
    row(QStringLiteral("新個人年金保険料(D)"), kedtNenkinHoken, "kedtNenkinHoken");
    row(QStringLiteral("旧個人年金保険料(E)"), kedtNenkinHoken2, "kedtNenkinHoken2");
    row(QStringLiteral("地震保険料(B)"), kedtSSongaiHoken, "kedtSSongaiHoken");
    row(QStringLiteral("旧長期損害保険料(C)"), kedtLSongaiHoken, "kedtLSongaiHoken");
    row(QStringLiteral("配偶者合計所得"), kedtHaiguSyotoku, "kedtHaiguSyotoku");
    row(QStringLiteral("その他の所得"), kedtSonotaSyotoku, "kedtSonotaSyotoku");
    row(QStringLiteral("住宅借入金等特別控除"), kedtJyutakuKoujyo, "kedtJyutakuKoujyo");
    auto* tukin = new QGroupBox(QStringLiteral("通勤費精算"), p);
    tukin->setGeometry(lx, y, 400, 52);
    label(tukin, QStringLiteral("精算金額"), 8, 22, 60);
    kedtTukinSeisanKin = amount(tukin, "kedtTukinSeisanKin", 70, 22, 90, 6, false, true);
    label(tukin, QStringLiteral("精算内容"), 170, 22, 60);
    kedtTukinSeisan = edit(tukin, "kedtTukinSeisan", 232, 22, 160, 78, 38);
    procFieldRule(kedtTukinSeisanKin, FieldRule::amount(QStringLiteral("精算金額"), -999'999, 999'999));
    {
        // The rule carries the same two limits as the field, 78 for the text and 38 for its
        // characters; change them in both places.
        FieldRule content = FieldRule::text(QStringLiteral("精算内容"), 78);
        content.characters = 38;
        procFieldRule(kedtTukinSeisan, content);
    }
    // The group box is 52 high, which leaves a gap of 6 before the next row.
    y += 58;
    row(QStringLiteral("社会保険料控除"), kedtSyahoSinkoku, "kedtSyahoSinkoku");
    label(p, QStringLiteral("社員から申告された金額"), ex + 116, y - 26, noteWidth);
    row(QStringLiteral("内）国民年金保険料"), kedtKokuminNenkin, "kedtKokuminNenkin", 9, true);
    label(p, QStringLiteral("社員から申告された金額"), ex + 116, y - 26, noteWidth);
    row(QStringLiteral("小規模企業共済掛金"), kedtKigyouKyosai, "kedtKigyouKyosai");
    label(p, QStringLiteral("社員から申告された金額"), ex + 116, y - 26, noteWidth);
    row(QStringLiteral("未払い金額"), kedtMiharaikin, "kedtMiharaikin");
    row(QStringLiteral("未徴収税額"), kedtMichosyukin, "kedtMichosyukin");
    kedtKigyouKyosaiK->setToolTip(
        QStringLiteral(" 社会保険料等控除額の給与等からの控除分のうち小規模企業共済掛金の金額を入力します。"));
    kedtKokuminNenkin->setToolTip(
        QStringLiteral(" 社会保険料等控除額の申告による社会保険料の控除分のうち国民年金保険料の金額を入力します。"));
    kedtMiharaikin->setToolTip(QStringLiteral(" 給与等の未払い分の金額を入力します。"));
    kedtMichosyukin->setToolTip(QStringLiteral(" 所得税の未徴収分の税額を入力します。"));

    bbtnTekiyo = button(p, "bbtnTekiyo", QStringLiteral("摘要(個)"), lx, y, 80);
    // Each line a stored field of 100 bytes; the fourth takes 60 characters.
    const int tekiyoLength[4] = {100, 100, 100, 60};
    // Eleven rows, the box and five more rows bring y to 478, so the four lines stand at 478, 501,
    // 524 and 547 and just fit the panel height of 570.
    for (int i = 0; i < 4; ++i) {
        kedtTekiyo[size_t(i)] = edit(p, QStringLiteral("kedtTekiyo%1").arg(i + 1).toLatin1().constData(), 92,
                                     y + i * 23, 640, 100, tekiyoLength[i]);
        FieldRule remark = FieldRule::text(QStringLiteral("摘要%1").arg(i + 1), 100);
        remark.characters = tekiyoLength[i];
        procFieldRule(kedtTekiyo[size_t(i)], remark);
    }

    const char* const koujo[8] = {"一般生命保険料控除", "介護医療保険料控除", "個人年金保険料控除",
                                  "生命保険料控除合計", "地震保険料控除",     "旧長期損害保険料控除",
                                  "地震保険料控除合計", "配偶者特別控除"};
    // These count the 26-pixel steps of the left column from 0: 3 gives y 4 + 78 = 82, beside the
    // care-medical premium. Row 2 is left out because general life insurance has two input rows
    // but one result. The order of the eight names has to match the values array in showCalc.
    const int koujoRow[8] = {1, 3, 4, 5, 6, 7, 8, 9};
    for (int i = 0; i < 8; ++i) {
        label(p, QString::fromUtf8(koujo[i]), rx, 4 + koujoRow[i] * 26, bx - rx - 4);
        lblKoujo[size_t(i)] = resultBox(p, QStringLiteral("lblKoujo%1").arg(i).toLatin1().constData(), bx, 4 + koujoRow[i] * 26);
    }
    int ly = 4 + 11 * 26;
    // Stacks a caption and a result box from y 290 down. The optional pointer hands back the
    // caption too, for a line that FormCreate may have to hide as a whole.
    auto lawBox = [&](const QString& text, const char* name, QLabel** nameLabel = nullptr) {
        QLabel* l = label(p, text, rx, ly, bx - rx - 4);
        if (nameLabel)
            *nameLabel = l;
        QLabel* box = resultBox(p, name, bx, ly);
        ly += 26;
        return box;
    };
    lblKiso = lawBox(QStringLiteral("基礎控除"), "lblKiso");
    lblHaigu = lawBox(QStringLiteral("配偶者控除"), "lblHaigu");
    lblTokutei = lawBox(QStringLiteral("特定親族特別控除"), "lblTokutei");
    lblChosei = lawBox(QStringLiteral("所得金額調整控除"), "lblChosei");
    lblPersons = lawBox(QStringLiteral("定額減税の人数"), "lblPersons", &lblPersonsName);
    lblLaw = label(p, QString(), rx, ly, 750 - 8 - rx, 44);
    lblLaw->setObjectName(QStringLiteral("lblLaw"));
    lblLaw->setWordWrap(true);
    lblLaw->setStyleSheet(QStringLiteral("color: #c00000;"));

    // editingFinished comes when a field is left or Enter is pressed, so the deductions are
    // computed once per entry and not per keystroke. The unpaid amount and the uncollected tax are
    // not in the list and cause no computation.
    for (TKeyEditDt* e : {kedtISeimeiHoken, kedtISeimeiHoken2, kedtKaigoHoken, kedtNenkinHoken, kedtNenkinHoken2,
                          kedtSSongaiHoken, kedtLSongaiHoken, kedtHaiguSyotoku, kedtSonotaSyotoku,
                          kedtTukinSeisanKin, kedtSyahoSinkoku, kedtKigyouKyosai, kedtJyutakuKoujyo,
                          kedtKokuminNenkin, kedtKigyouKyosaiK})
        connect(e, &QLineEdit::editingFinished, this, [this] {
            if (!loading_)
                koujoKeisan();
        });
    // A remark can be longer than its field is wide; going back to position 0 shows its beginning
    // again.
    for (TKeyEdit* e : kedtTekiyo)
        connect(e, &QLineEdit::editingFinished, this, [e] { e->setCursorPosition(0); });

    connect(bbtnFuyou, &QPushButton::clicked, this, [this] { bbtnFuyouClick(); });
    connect(bbtnTekiyoAll, &QPushButton::clicked, this, [this] { bbtnTekiyoAllClick(); });
    connect(bbtnTekiyo, &QPushButton::clicked, this, [this] { bbtnTekiyoClick(); });
    connect(pnlList->btnSearch, &QPushButton::clicked, this, [this] { btnSearchClick(); });
    connect(pnlList->btnSearchCancel, &QPushButton::clicked, this, [this] { btnSearchCancelClick(); });
    connect(pnlList->pgSyain, &Grid::CellGotFocus, this, [this](int row, int) { listMoved(row); });
    connect(pnlList->pgSyain, &Grid::DblClick, this, [this](int, int) { kedtKigyouKyosaiK->setFocus(); });
    // The key is passed by reference; setting it to 0 marks it as used, so that the grid does not
    // also act on Enter.
    connect(pnlList->pgSyain, &Grid::KeyDown, this, [this](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            key = 0;
            kedtKigyouKyosaiK->setFocus();
        }
    });
    // FormCreate sets this box from the stored order before the list exists; the loading_ test
    // keeps that from filling the list too early.
    connect(pnlList->kcmbSort, &QComboBox::currentIndexChanged, this, [this](int) {
        if (!loading_)
            fillList(CurrentKey());
    });
    // This signal reports focus changes of the whole application, so onFocusChanged has to sort
    // out those that concern this window.
    connect(qApp, &QApplication::focusChanged, this, &TfmNenchoHoken::onFocusChanged);
}

// The order matters: flags and columns first, then tables_, then the stored sort order, and the
// list last. loading_ is held until then so that setting the sort box does nothing by itself.
void TfmNenchoHoken::FormCreate()
{
    loading_ = true;
    // The family button only for companies allowed the employee settings.
    try {
        readPrintMenuFlags(company());
    } catch (const db::DbError&) {
        // The flags keep their last values; the button follows them.
    }
    const bool family = PrnMenuFlag[55] != 0;
    bbtnFuyou->setVisible(family);
    // Without the family button the remarks button moves from x 124 into its place at 8.
    bbtnTekiyoAll->move(family ? 124 : 8, 4);
    try {
        // If this or the next line throws, tables_ stays empty and fillList returns at once, so
        // the window opens with an empty list after the message.
        procYearEndColumnsAdd(company());
        tables_ = std::make_unique<TNenHknTables>(company());
        pnlList->kcmbSort->setCurrentIndex(masters::funcSyainSortRead(company(), QStringLiteral("KMeisaiKojin")));
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("FormCreate"));
    }
    const bool y2024 = KaisyaDef.SyoriNen == 2024;
    lblPersons->setVisible(y2024);
    lblPersonsName->setVisible(y2024);
    TfmDefaultForm::FormCreate();
    loading_ = false;
    fillList(0);
    // Decided once, from the full list at opening; later searches do not change it.
    bbtnFuyou->setEnabled(!ListRows().empty());
    pnlList->pgSyain->setFocus();
}

int TfmNenchoHoken::CurrentKey() const
{
    return pnlList->KeyAt(listRow_);
}

// ------------------------------------------------------------------ the list

void TfmNenchoHoken::fillList(int keepKey)
{
    if (!tables_)
        return;
    // Rows selected while the list is being rebuilt must not load employees; listMoved returns
    // early as long as this is set.
    loading_ = true;
    const int at = pnlList->Fill(
        [](int sort, const QString& condition, const std::function<void(db::Query&)>& bind) {
            return procSyainSQLSet(company(), KaisyaDef, sort, condition, bind);
        },
        keepKey, kCaption);
    loading_ = false;
    // Forgetting the old row lets listMoved accept the new one even when it has the same number,
    // since another employee may stand there now.
    listRow_ = -1;
    loaded_ = false;
    if (at >= 0) {
        // Selecting the cell may already reach listMoved through CellGotFocus. The direct call
        // covers the case where it does not, and a second call for the same row ends at the
        // listRow_ test.
        pnlList->pgSyain->SelectCell(at, 0);
        listMoved(at);
    }
    pnlEntry->setEnabled(loaded_);
}

// A row is loaded once: repeated focus events for the same row, rows without an employee (key 0)
// and events during a refill are ignored.
void TfmNenchoHoken::listMoved(int row)
{
    if (loading_ || row == listRow_ || pnlList->KeyAt(row) == 0)
        return;
    listRow_ = row;
    procNenHknDisp();
}

void TfmNenchoHoken::btnSearchClick()
{
    // Works on a copy, so a cancelled or empty search leaves the search in use untouched.
    TSyainSearchInfo info = pnlList->Search;
    if (funcSyainSearch(info, QStringLiteral("S"), kCaption) != 1 || info.Text.isEmpty())
        return;
    SearchApply(info);
}

void TfmNenchoHoken::btnSearchCancelClick()
{
    SearchApply(TSyainSearchInfo());
}

void TfmNenchoHoken::SearchApply(const TSyainSearchInfo& info)
{
    pnlList->Search = info;
    fillList(CurrentKey());
}

// ------------------------------------------------------------------ the panel

void TfmNenchoHoken::procNenHknDisp()
{
    const int key = CurrentKey();
    if (!tables_ || key == 0)
        return;
    // Loaded into a local first: when the read fails, base_ and calc_ are not left half replaced.
    TNenHknLoaded l;
    try {
        l = yearend::procNenHknDisp(*tables_, KaisyaDef, key);
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("procNenHknDisp"));
        // The fields still show the employee before. With loaded_ off funcUpdateRecord writes
        // nothing, so his values cannot be stored under the new key.
        loaded_ = false;
        pnlEntry->setEnabled(false);
        return;
    }
    base_ = l.Base;
    calc_ = l.Calc;
    shown_ = l.Values;
    editing_ = false;
    loading_ = true;
    showValues(l.Values);
    // The spouse's income can be typed only for an employee with a spouse; PanelValues counts it
    // as 0 otherwise.
    kedtHaiguSyotoku->setEnabled(base_.SpouseFlag);
    loading_ = false;
    showCalc();
    loaded_ = true;
    pnlEntry->setEnabled(true);
    lblLaw->setText(base_.LawMessage);
}

// The counterpart of PanelValues: a field added to one has to be added to the other, or it is
// shown but not saved, or saved as its default.
void TfmNenchoHoken::showValues(const TNenHknValues& v)
{
    setYen(kedtKigyouKyosaiK, v.KigyouKyosaiK);
    setYen(kedtISeimeiHoken, v.ISeimeiHoken);
    setYen(kedtISeimeiHoken2, v.ISeimeiHoken2);
    setYen(kedtKaigoHoken, v.KaigoHoken);
    setYen(kedtNenkinHoken, v.NenkinHoken);
    setYen(kedtNenkinHoken2, v.NenkinHoken2);
    setYen(kedtSSongaiHoken, v.SSongaiHoken);
    setYen(kedtLSongaiHoken, v.LSongaiHoken);
    setYen(kedtHaiguSyotoku, v.HaiguSyotoku);
    setYen(kedtSonotaSyotoku, v.SonotaSyotoku);
    setYen(kedtJyutakuKoujyo, v.JyutakuKoujyo);
    setYen(kedtTukinSeisanKin, v.TukinSeisanKin);
    kedtTukinSeisan->setText(v.TukinSeisan);
    setYen(kedtSyahoSinkoku, v.SyahoSinkoku);
    setYen(kedtKokuminNenkin, v.KokuminNenkin);
    setYen(kedtKigyouKyosai, v.KigyouKyosai);
    setYen(kedtMiharaikin, v.Miharaikin);
    setYen(kedtMichosyukin, v.Michosyukin);
    for (int i = 0; i < 4; ++i) {
        kedtTekiyo[size_t(i)]->setText(v.Tekiyo[size_t(i)]);
        kedtTekiyo[size_t(i)]->setCursorPosition(0);
    }
}

TNenHknValues TfmNenchoHoken::PanelValues() const
{
    TNenHknValues v;
    v.KigyouKyosaiK = yenOf(kedtKigyouKyosaiK);
    v.ISeimeiHoken = yenOf(kedtISeimeiHoken);
    v.ISeimeiHoken2 = yenOf(kedtISeimeiHoken2);
    v.KaigoHoken = yenOf(kedtKaigoHoken);
    v.NenkinHoken = yenOf(kedtNenkinHoken);
    v.NenkinHoken2 = yenOf(kedtNenkinHoken2);
    v.SSongaiHoken = yenOf(kedtSSongaiHoken);
    v.LSongaiHoken = yenOf(kedtLSongaiHoken);
    // Without a spouse 0 is taken even if the disabled field still shows an amount.
    v.HaiguSyotoku = base_.SpouseFlag ? yenOf(kedtHaiguSyotoku) : 0;
    v.SonotaSyotoku = yenOf(kedtSonotaSyotoku);
    v.JyutakuKoujyo = yenOf(kedtJyutakuKoujyo);
    v.TukinSeisanKin = yenOf(kedtTukinSeisanKin);
    v.TukinSeisan = kedtTukinSeisan->text();
    v.SyahoSinkoku = yenOf(kedtSyahoSinkoku);
    v.KokuminNenkin = yenOf(kedtKokuminNenkin);
    v.KigyouKyosai = yenOf(kedtKigyouKyosai);
    v.Miharaikin = yenOf(kedtMiharaikin);
    v.Michosyukin = yenOf(kedtMichosyukin);
    for (int i = 0; i < 4; ++i)
        v.Tekiyo[size_t(i)] = kedtTekiyo[size_t(i)]->text();
    return v;
}

// Changes the screen and calc_ only; nothing is stored until funcUpdateRecord.
void TfmNenchoHoken::koujoKeisan()
{
    calc_ = funcNenHknCalc(base_, PanelValues());
    showCalc();
}

void TfmNenchoHoken::showCalc()
{
    const TKoujoResult& k = calc_.Koujo;
    const Yen values[8] = {k.ISeimeiKoujyo, k.KaigoKoujyo,   k.NenkinKoujyo, k.SeimeiKoujyo,
                           k.SSongaiKoujyo, k.LSongaiKoujyo, k.SongaiKoujyo, k.HaiguTokuKoujyo};
    // For a year without known rules the boxes stay blank, because a 0 would read as a computed
    // result.
    const bool known = base_.Regime.has_value();
    for (int i = 0; i < 8; ++i)
        lblKoujo[size_t(i)]->setText(known ? yenText(values[i]) : QString());
    lblKiso->setText(known ? yenText(calc_.KisoKoujyo) : QString());
    lblHaigu->setText(known ? yenText(calc_.HaiguKoujyo) : QString());
    lblTokutei->setText(known ? yenText(calc_.TokuteiSinzoku) : QString());
    lblChosei->setText(known ? yenText(calc_.SyotokuChosei) : QString());
    // A negative count means there is none to show, while 0 is shown as a real result.
    lblPersons->setText(calc_.Persons >= 0 ? QStringLiteral("%1人").arg(calc_.Persons) : QString());
}

// Answers true when no record is loaded, so that commands which save first can go on; false means
// the caller has to stop.
bool TfmNenchoHoken::funcUpdateRecord()
{
    if (!loaded_ || !tables_)
        return true;
    const TNenHknValues v = PanelValues();
    // Computed again from v, so that the deductions stored belong to exactly the amounts stored
    // beside them.
    calc_ = funcNenHknCalc(base_, v);
    WaitCursor wait;
    try {
        if (!yearend::funcUpdateRecord(*tables_, base_.Key, v, calc_.Koujo))
            return false;
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("funcUpdateRecord"));
        return false;
    }
    shown_ = v;
    editing_ = false;
    showCalc();
    return true;
}

void TfmNenchoHoken::panelEntered()
{
    editing_ = true;
}

void TfmNenchoHoken::onFocusChanged(QWidget* old, QWidget* now)
{
    // now is null when the application loses the focus, and a message box is another window;
    // neither counts as leaving the panel. During loading or printing the focus moves without the
    // user having finished.
    if (!now || now->window() != window() || loading_ || printing_ || !loaded_)
        return;
    const bool wasIn = old && pnlEntry->isAncestorOf(old);
    const bool isIn = pnlEntry->isAncestorOf(now);
    if (isIn && !wasIn)
        panelEntered();
    // Going to the Esc button must not save, or there would be nothing left to go back to. After a
    // failed save loaded_ stays on and the next exit tries again.
    if (wasIn && !isIn && now != btnESC)
        funcUpdateRecord();
}

void TfmNenchoHoken::btnESCClick()
{
    if (printing_ || !editing_)
        return;
    if (funcMsgDlg(QStringLiteral("編集前のデータに戻してもよろしいですか？"), MsgKind::Confirmation)) {
        // Reloads before the focus moves: if the focus is still in the panel, leaving it saves,
        // and by then the fields hold the stored values again.
        procNenHknDisp();
        pnlList->pgSyain->setFocus();
    } else {
        pnlList->pgSyain->setFocus();
    }
}

void TfmNenchoHoken::FormKeyUp(int& key, Qt::KeyboardModifiers shift)
{
    if (printing_ && (key == Qt::Key_F1 || key == Qt::Key_Escape))
        return;
    TfmDefaultForm::FormKeyUp(key, shift);
}

// ------------------------------------------------------------------ commands

void TfmNenchoHoken::bbtnTekiyoClick()
{
    // Fills the four lines on screen only. They are stored like typed text, when the focus leaves
    // the panel, which is why the focus is put into the first line at the end.
    if (!loaded_)
        return;
    if (funcMsgDlg(QStringLiteral("現在の摘要を消去してマスタの設定で摘要を作成致します。,よろしいですか？"),
                   MsgKind::Confirmation)) {
        try {
            // Uses the spouse special deduction as last computed for the panel, which may be newer
            // than the stored one.
            const TTekiyoResult r =
                procTekiyoCreate(funcTekiyoInputRead(company(), base_.Key, calc_.Koujo.HaiguTokuKoujyo));
            for (int i = 0; i < 4; ++i) {
                kedtTekiyo[size_t(i)]->setText(funcTrim(r.Tekiyo[size_t(i)]));
                kedtTekiyo[size_t(i)]->setCursorPosition(0);
            }
            if (r.Cut)
                funcMsgDlg(QStringLiteral("扶養親族が多いため、摘要に入りきらない扶養親族があります。"),
                           MsgKind::Warning);
        } catch (const db::DbError& e) {
            procDBEngineError(e, kCaption, QStringLiteral("procTekiyoCreate"));
        }
    }
    kedtTekiyo[0]->setFocus();
}

void TfmNenchoHoken::bbtnTekiyoAllClick()
{
    // The remarks dialog works outside this panel, so what was typed is stored first; after its
    // result 1 the panel is read again to show the new lines.
    if (loaded_ && !funcUpdateRecord())
        return;
    if (funcTekiyoSetShow(pnlList->kcmbSort->currentIndex(), this) == 1)
        procNenHknDisp();
}

void TfmNenchoHoken::bbtnFuyouClick()
{
    const int key = CurrentKey();
    // A failed save stops here, since the reload further down would throw away what was typed.
    if (key == 0 || (loaded_ && !funcUpdateRecord()))
        return;
    if (QWidget* form = procFuyouShow(1, key))
        masters::procShowSingle(form);
    // A changed spouse flag takes effect on the stored deductions at once.
    procNenHknDisp();
    // Saving right after the reload recomputes with the new household: when the spouse is gone,
    // PanelValues gives 0 for his income and that is what gets stored. If the reload failed,
    // loaded_ is off and this writes nothing.
    funcUpdateRecord();
}

void TfmNenchoHoken::btnF3Click()
{
    if (printing_)
        return;
    if (loaded_ && !funcUpdateRecord())
        return;
    // While this is set, focus changes do not save, Esc and F1 are ignored and the window refuses
    // to close.
    printing_ = true;
    procNenHknListPrint(kCaption);
    printing_ = false;
    procNenHknDisp();
}

void TfmNenchoHoken::FormClose(TCloseAction& Action)
{
    if (printing_) {
        Action = caNone;
        return;
    }
    // caNone keeps the window open, so input that could not be saved is not lost.
    if (loaded_ && !funcUpdateRecord()) {
        Action = caNone;
        return;
    }
    try {
        // Failing to remember the sort order is reported but does not hold up closing.
        masters::procSyainSortWrite(company(), pnlList->kcmbSort->currentIndex(), QStringLiteral("KMeisaiKojin"));
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("FormClose"));
    }
    // Cleared before tables_ goes, so that a focus change during closing does not try to save.
    loaded_ = false;
    tables_.reset();
    TfmDefaultForm::FormClose(Action);
}

}  // namespace wd::yearend
