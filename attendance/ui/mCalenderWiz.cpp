/*
 * Builds an eleven-page wizard in code and turns its entries into a calendar record. FormCreate
 * loads the designs and work patterns, takes starting values from CalenderRec and spreads them
 * over the controls with setValues; values() collects them again for the page checks and for the
 * final calendar. Combo box positions and radio ids serve directly as the stored values, so the
 * order of items in the constructor is part of the data. Setting controls from code does not fire
 * all of their signals, which is why setValues calls several change handlers itself. Pages count
 * from 1, while the stacked widget counts from 0.
 */
#include "attendance/ui/mCalenderWiz.h"

#include "attendance/CalenderMaster.h"
#include "attendance/SGFieldRules.h"
#include "attendance/dmSG.h"
#include "foundation/controls/FieldEdit.h"
#include "foundation/core/gDataModule1.h"
#include "foundation/core/uGfunc.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>

namespace wd::attendance {

namespace {

// The position is the day kind held in weekly and weeks: 0 working day, 1 scheduled day off, 2
// statutory day off.
const QStringList kDayKinds = {QStringLiteral("勤務"), QStringLiteral("所休"), QStringLiteral("法休")};
const char* const kWeekdays[] = {"日", "月", "火", "水", "木", "金", "土"};

QLabel* text(QWidget* parent, const QString& s, int x, int y, int w = 540)
{
    auto* l = new QLabel(s, parent);
    l->setGeometry(x, y, w, 20);
    return l;
}

// Each button's id is its place in captions, which checkedId() later returns as the value. The
// list must not be empty, because button 0 is checked at the end.
QButtonGroup* radios(QWidget* parent, QObject* owner, const QStringList& captions, int x, int y)
{
    auto* g = new QButtonGroup(owner);
    for (int i = 0; i < captions.size(); ++i) {
        auto* r = new QRadioButton(captions[i], parent);
        r->setGeometry(x, y + i * 26, 480, 22);
        g->addButton(r, i);
    }
    g->button(0)->setChecked(true);
    return g;
}

// The length limit counts the minus sign too: with three digits −99 can be typed but −100 cannot,
// although the validator would take it.
QLineEdit* number(QWidget* parent, int x, int y, int digits)
{
    auto* e = new QLineEdit(parent);
    e->setGeometry(x, y, 50, 22);
    e->setAlignment(Qt::AlignRight);
    e->setValidator(new QIntValidator(-999, 9999, e));
    e->setMaxLength(digits);
    return e;
}

QComboBox* dayKind(QWidget* parent, int x, int y)
{
    auto* c = new QComboBox(parent);
    c->setGeometry(x, y, 56, 22);
    c->addItems(kDayKinds);
    return c;
}

// A number in full-width digits ("１２").
QString wide(int n)
{
    QString out;
    // Shifts each digit into the full-width block: 12 gives U+FF11 and U+FF12. The number must not
    // be negative, since a minus sign has no digit value.
    for (QChar c : QString::number(n))
        out += QChar(0xFF10 + c.digitValue());
    return out;
}

// An id without a button leaves the present choice standing, at first the button 0 that radios()
// checked.
void checkId(QButtonGroup* g, int id)
{
    if (QAbstractButton* b = g->button(id))
        b->setChecked(true);
}

}  // namespace

TmdlCalenderWiz::TmdlCalenderWiz(int mode, bool inUse, QWidget* parent) : TmdlDefaultForm(parent), Mode(mode), InUse(inUse)
{
    setObjectName(QStringLiteral("mdlCalenderWiz"));
    setWindowTitle(QStringLiteral("カレンダー設定"));
    resize(600, 500);
    ctlPage = new QStackedWidget(this);
    ctlPage->setGeometry(8, 8, 584, 450);
    auto page = [this](const QString& caption) {
        // Made without a parent because addWidget gives the page to the stack. The order of these
        // calls fixes the page numbers that showPage uses.
        auto* p = new QWidget;
        auto* title = text(p, caption, 8, 4);
        QFont f = title->font();
        f.setBold(true);
        title->setFont(f);
        ctlPage->addWidget(p);
        return p;
    };
    // 1
    QWidget* p = page(QStringLiteral("カレンダー名称の設定"));
    text(p, QStringLiteral("登録するカレンダーの名称を入力して下さい。"), 16, 40);
    kedtCalender = new QLineEdit(p);
    kedtCalender->setObjectName(QStringLiteral("kedtCalender"));
    kedtCalender->setGeometry(16, 68, 220, 22);
    procFieldRule(kedtCalender, funcSGFieldRules().of(QStringLiteral("CalenderNM")));
    text(p, QStringLiteral("社員就業設定処理のカレンダー設定リストで選択が可能となります。"), 16, 110);
    // 2
    p = page(QStringLiteral("明細書の設定"));
    text(p, QStringLiteral("明細書グループを指定して下さい。"), 16, 40);
    kcboxMDesign = new QComboBox(p);
    kcboxMDesign->setObjectName(QStringLiteral("kcboxMDesign"));
    kcboxMDesign->setGeometry(16, 68, 220, 22);
    text(p, QStringLiteral("このカレンダーの中で設定できる勤務体系が絞り込まれます。"), 16, 110);
    text(p, QStringLiteral("（勤務体系設定画面で同一の明細書グループが設定されている事が前提です。）"), 16, 132);
    text(p, QStringLiteral("社員就業設定処理で関連付けされているカレンダーは明細書グループの変更は行えません。"), 16, 154);
    // 3
    p = page(QStringLiteral("締日の設定"));
    text(p, QStringLiteral("給与締日を選択して下さい。"), 16, 40);
    kcboxSimebi = new QComboBox(p);
    kcboxSimebi->setGeometry(16, 68, 100, 22);
    // Day d sits at index d − 1, so the 15th is index 14, and the month end follows the 28th at
    // index 28. The box only displays the closing day and stays disabled.
    for (int d = 1; d <= 28; ++d)
        kcboxSimebi->addItem(QStringLiteral("%1日").arg(d));
    kcboxSimebi->addItem(QStringLiteral("末日"));
    kcboxSimebi->setEnabled(false);
    text(p, QStringLiteral("現在、締／支給日処理で設定されている締日を表示しています。"), 16, 110);
    // 4
    p = page(QStringLiteral("締日の設定"));
    text(p, QStringLiteral("締日と支給日の関係を選択して下さい。"), 16, 40);
    kcboxGetudo = new QComboBox(p);
    kcboxGetudo->setGeometry(16, 68, 140, 22);
    kcboxGetudo->addItems({QStringLiteral("支給月の前月"), QStringLiteral("支給月と同月"), QStringLiteral("支給月の翌月")});
    kcboxGetudo->setEnabled(false);
    text(p, QStringLiteral("各給与月の締日"), 16, 100);
    // Two columns of six months. August (m = 7) falls in the second column, second row: x 276 and
    // y 146 for its name, with the date label at x 330.
    for (int m = 0; m < 12; ++m) {
        text(p, wide(m + 1) + QStringLiteral("月"), 16 + (m / 6) * 260, 124 + (m % 6) * 22, 50);
        lblSimebi[size_t(m)] = text(p, QString(), 70 + (m / 6) * 260, 124 + (m % 6) * 22, 180);
    }
    text(p, QStringLiteral("年頭の支給日"), 16, 264);
    lblSikyuu1 = text(p, QString(), 110, 264, 200);
    text(p, QStringLiteral("締／支給日処理で設定されている内容を表示しています。"), 16, 300);
    // 5
    p = page(QStringLiteral("勤務体系の設定"));
    text(p, QStringLiteral("勤務体系の設定方法を選択して下さい。"), 16, 40);
    kgrpKinmu = radios(p, this, {QStringLiteral("全て同じ勤務体系を指定する。"), QStringLiteral("シフトで指定する。")}, 24, 64);
    text(p, QStringLiteral("シフト回数を指定して下さい。（２～５回の間で指定します）"), 16, 130);
    keditKinmuCnt = number(p, 24, 154, 1);
    keditKinmuCnt->setObjectName(QStringLiteral("keditKinmuCnt"));
    text(p, QStringLiteral("回"), 80, 156, 30);
    text(p, QStringLiteral("勤務体系が年間変わらない場合は『全て同じ勤務体系を指定する』を選択して下さい。"), 16, 200);
    text(p, QStringLiteral("日数で勤務体系が変わる場合は『シフトで指定する』を選択して下さい。"), 16, 222);
    // 6
    p = page(QStringLiteral("勤務体系の設定"));
    text(p, QStringLiteral("勤務体系を選択して下さい。"), 16, 40);
    text(p, QStringLiteral("間隔"), 330, 64, 60);
    // Rows 0 to 4 are the patterns of the rotation and row 5 is the adjustment. Each has its own
    // container, so that keditKinmuCntExit can hide label, list and interval with one call.
    for (int i = 0; i < 6; ++i) {
        auto* row = new QWidget(p);
        row->setGeometry(16, 86 + i * 30, 500, 28);
        pnlKinmu[size_t(i)] = row;
        text(row, i < 5 ? QStringLiteral("勤務体系") + wide(i + 1) : QStringLiteral("勤務体系調整"), 0, 4, 100);
        kcboxKinmu[size_t(i)] = new QComboBox(row);
        kcboxKinmu[size_t(i)]->setObjectName(QStringLiteral("kcboxKinmu%1").arg(i + 1));
        kcboxKinmu[size_t(i)]->setGeometry(104, 2, 200, 22);
        keditKankaku[size_t(i)] = number(row, 314, 2, 3);
        keditKankaku[size_t(i)]->setObjectName(QStringLiteral("keditKankaku%1").arg(i + 1));
        text(row, QStringLiteral("日"), 370, 4, 20);
        // The row number is captured by value, because the loop variable is gone by the time the
        // signal fires.
        connect(keditKankaku[size_t(i)], &QLineEdit::editingFinished, this, [this, i] { keditKankakuExit(i); });
    }
    text(p, QStringLiteral("勤務体系をリストの中より選択します。"), 16, 280);
    text(p, QStringLiteral("シフト指定している場合で勤務体系調整を設定している場合は、最初に年初より勤務体系調整の"), 16, 302);
    text(p, QStringLiteral("日数間隔で調整を行いその後、勤務体系１から順にカレンダーの作成を行います。"), 16, 324);
    // 7
    p = page(QStringLiteral("休日の設定"));
    text(p, QStringLiteral("会社休日情報の使用有無を選択して下さい。"), 16, 40);
    kgrpKyuujituUse = radios(p, this,
                             {QStringLiteral("会社休日情報を使用する（振替休日を設定する）"), QStringLiteral("会社休日情報を使用する（振替休日を設定しない）"),
                              QStringLiteral("会社休日情報を使用しない")},
                             24, 64);
    text(p, QStringLiteral("『会社休日情報を使用する』を選択すると会社休日設定画面で設定した休日を反映し、カレンダーが作成されます。"), 16, 160);
    text(p, QStringLiteral("振替休日は会社休日設定で登録されているシステムデータのうち、日にち指定されているものが反映されます。"), 16, 182);
    // 8
    p = page(QStringLiteral("休日の設定"));
    text(p, QStringLiteral("休日の設定方法を選択して下さい。"), 16, 40);
    kgrpKyuujitu = radios(p, this, {QStringLiteral("設定しない"), QStringLiteral("曜日ごとに設定する"), QStringLiteral("各週曜日ごとに設定する")},
                          24, 64);
    text(p, QStringLiteral("毎週決まった曜日が休日のカレンダーを作成する場合は『曜日ごとに設定する』を選択して下さい。"), 16, 160);
    text(p, QStringLiteral("週ごとに休日の曜日が変わる場合は『各週曜日ごとに設定する』を選択して下さい。"), 16, 182);
    // 9
    p = page(QStringLiteral("休日の設定"));
    text(p, QStringLiteral("曜日ごとに休日を選択して下さい。"), 16, 40);
    text(p, QStringLiteral("毎週"), 16, 94, 50);
    // Column 0 is Sunday, the same order as in kWeekdays and in the weekly and weeks arrays, while
    // the object names count from 1.
    for (int d = 0; d < 7; ++d) {
        text(p, QString::fromUtf8(kWeekdays[d]), 90 + d * 62, 68, 40);
        kcbox0[size_t(d)] = dayKind(p, 70 + d * 62, 92);
        kcbox0[size_t(d)]->setObjectName(QStringLiteral("kcbox0%1").arg(d + 1));
    }
    text(p, QStringLiteral("勤務：勤務日、　所休：所定休日、　法休：法定休日"), 16, 140);
    // 10
    p = page(QStringLiteral("休日の設定"));
    text(p, QStringLiteral("曜日ごとの休日設定を選択して下さい。"), 16, 40);
    for (int d = 0; d < 7; ++d)
        text(p, QString::fromUtf8(kWeekdays[d]), 90 + d * 62, 68, 40);
    for (int w = 0; w < 5; ++w) {
        text(p, wide(w + 1) + QStringLiteral("週"), 16, 94 + w * 28, 50);
        for (int d = 0; d < 7; ++d) {
            kcboxWeek[size_t(w)][size_t(d)] = dayKind(p, 70 + d * 62, 92 + w * 28);
            kcboxWeek[size_t(w)][size_t(d)]->setObjectName(QStringLiteral("kcbox%1%2").arg(w + 1).arg(d + 1));
        }
    }
    text(p, QStringLiteral("勤務：勤務日、　所休：所定休日、　法休：法定休日"), 16, 240);
    text(p, QStringLiteral("作成月に６週目がある場合は１週目の設定を使用します。"), 16, 262);
    // 11
    p = page(QStringLiteral("集計方法の設定"));
    text(p, QStringLiteral("時間集計項目の集計方法を選択して下さい。"), 16, 40);
    krgrpSumKbn = radios(p, this, {QStringLiteral("日ごとに集計する"), QStringLiteral("月ごとに集計する")}, 24, 64);
    text(p, QStringLiteral("日々の時間集計に時間制限や端数調整処理を行う場合は『日ごとに集計する』を選択して下さい。"), 16, 130);
    text(p, QStringLiteral("日々の時間集計には時間制限や端数調整処理を行わない場合は『月ごとに集計する』を選択して下さい。"), 16, 152);
    text(p, QStringLiteral("（勤務体系設定、カレンダー設定で端数設定がされている事が前提です）"), 16, 174);

    bbtnBack = new QPushButton(QStringLiteral("< 戻る(&B)"), pnlFunction);
    bbtnBack->setObjectName(QStringLiteral("bbtnBack"));
    bbtnNext = new QPushButton(QStringLiteral("次へ(&N) >"), pnlFunction);
    bbtnNext->setObjectName(QStringLiteral("bbtnNext"));
    for (QPushButton* b : {bbtnBack, bbtnNext}) {
        b->resize(81, 24);
        // Without auto-default neither button becomes the dialog's default button when it receives
        // the focus.
        b->setAutoDefault(false);
    }
    bbtnBack->move(600 - 376, 4);
    bbtnNext->move(600 - 288, 4);
    btnOk->setText(QStringLiteral("完了(&F)"));
    connect(bbtnNext, &QPushButton::clicked, this, &TmdlCalenderWiz::bbtnT1NextClick);
    connect(bbtnBack, &QPushButton::clicked, this, &TmdlCalenderWiz::bbtnT2BackClick);
    // activated fires on the user's choice alone, so filling the list from code does not reload
    // the patterns. The box below uses currentIndexChanged, which fires for changes made in code
    // as well.
    connect(kcboxMDesign, &QComboBox::activated, this, [this](int) { kcboxMDesignChange(); });
    connect(kcboxGetudo, &QComboBox::currentIndexChanged, this, [this](int) { kcboxGetudoChange(); });
    connect(kgrpKinmu, &QButtonGroup::idClicked, this, [this](int) { kgrpKinmuClick(); });
    connect(keditKinmuCnt, &QLineEdit::editingFinished, this, &TmdlCalenderWiz::keditKinmuCntExit);
}

void TmdlCalenderWiz::FormCreate()
{
    TmdlDefaultForm::FormCreate();
    Designs = MDesignList;
    kcboxMDesign->clear();
    for (const TComb& d : Designs)
        kcboxMDesign->addItem(d.Text);
    // A calendar already used by an employee keeps its design, so the list is locked.
    kcboxMDesign->setEnabled(!InUse);
    // A first pay date of 0 or less counts as not set, and the label stays empty.
    if (SGPeriod.SGFirstSikyuu > 0) {
        int y = 0, m = 0, d = 0;
        decodeDate(SGPeriod.SGFirstSikyuu, y, m, d);
        lblSikyuu1->setText(QStringLiteral("%1年%2月%3日").arg(y).arg(m).arg(d));
    }
    const int design = funcWizardDesignIndex(CalenderRec, Designs);
    // Order matters from here on: fillPatterns reads the chosen design, funcWizardInit needs the
    // patterns it loaded, and setValues selects entries in the lists it filled.
    kcboxMDesign->setCurrentIndex(design);
    fillPatterns();
    setValues(funcWizardInit(CalenderRec, design, Patterns, SGPeriod.SGSimebiDD, SGPeriod.SGFirstSikyuu, SGPeriod.SGFirstSimebi));
    showPage(1);
}

void TmdlCalenderWiz::FormShow()
{
    TmdlDefaultForm::FormShow();
    bbtnBack->hide();
    // Mode 0 starts in the name field. This has to come after showPage(1), which gave the focus to
    // the Next button.
    if (Mode == 0)
        kedtCalender->setFocus();
    else
        bbtnNext->setFocus();
}

void TmdlCalenderWiz::fillPatterns()
{
    const int design = kcboxMDesign->currentIndex();
    // With no design chosen the index is −1 and the pattern list becomes empty rather than being
    // read out of range.
    Patterns = design >= 0 && design < int(Designs.size()) ? funcKinmuListOf(dmSG->database(), Designs[size_t(design)].Key)
                                                           : std::vector<TComb>{};
    // All six lists repeat Patterns in the same order, so a list index is also an index into
    // Patterns. Refilling drops earlier choices: each list goes back to its first entry, or to −1
    // when there are none.
    for (QComboBox* c : kcboxKinmu) {
        c->clear();
        for (const TComb& k : Patterns)
            c->addItem(k.Text);
        c->setCurrentIndex(Patterns.empty() ? -1 : 0);
    }
}

void TmdlCalenderWiz::setValues(const TCalenderWizValues& v)
{
    kedtCalender->setText(v.name);
    kcboxSimebi->setCurrentIndex(v.simebi);
    kcboxGetudo->setCurrentIndex(v.getudo);
    // Called even though the line above may already have triggered it: an unchanged index emits no
    // signal, and the dates also depend on the closing day set just before.
    kcboxGetudoChange();
    checkId(kgrpKyuujituUse, v.kyuujituUse);
    checkId(kgrpKyuujitu, v.kyuujituKbn);
    for (int d = 0; d < 7; ++d) {
        // Day kinds outside 0 to 2 are pulled to the nearest valid entry; a stored 5 would show as
        // 2. Otherwise the combo box would end up with nothing selected.
        kcbox0[size_t(d)]->setCurrentIndex(std::clamp(v.weekly[size_t(d)], 0, 2));
        for (int w = 0; w < 5; ++w)
            kcboxWeek[size_t(w)][size_t(d)]->setCurrentIndex(std::clamp(v.weeks[size_t(w)][size_t(d)], 0, 2));
    }
    // The mode goes first because keditKinmuCntExit passes it to the clamp. Checking a button from
    // code emits no idClicked, and setText emits no editingFinished, so both handlers are called
    // by hand.
    checkId(kgrpKinmu, v.kinmuSet);
    kgrpKinmuClick();
    keditKinmuCnt->setText(QString::number(v.kinmuCnt));
    keditKinmuCntExit();
    for (size_t i = 0; i < 6; ++i) {
        kcboxKinmu[i]->setCurrentIndex(v.kinmu[i]);
        keditKankaku[i]->setText(QString::number(v.kankaku[i]));
    }
    checkId(krgrpSumKbn, v.sumKbn);
}

// Radio groups and day kinds fall back to 0 when nothing is selected, while the design, closing
// day, month relation and pattern lists keep −1 for an empty choice.
TCalenderWizValues TmdlCalenderWiz::values() const
{
    TCalenderWizValues v;
    v.name = kedtCalender->text();
    v.design = kcboxMDesign->currentIndex();
    v.simebi = kcboxSimebi->currentIndex();
    v.getudo = kcboxGetudo->currentIndex();
    v.kinmuSet = std::max(0, kgrpKinmu->checkedId());
    // With one pattern for the whole year the count is 1, whatever the field holds.
    v.kinmuCnt = v.kinmuSet == 0 ? 1 : funcStrToInt(keditKinmuCnt->text());
    for (size_t i = 0; i < 6; ++i) {
        v.kinmu[i] = kcboxKinmu[i]->currentIndex();
        // Clamped again here because editingFinished is not certain to have run: an empty field
        // does not satisfy the validator.
        v.kankaku[i] = funcKankakuClamp(funcStrToInt(keditKankaku[i]->text()));
    }
    v.kyuujituUse = std::max(0, kgrpKyuujituUse->checkedId());
    v.kyuujituKbn = std::max(0, kgrpKyuujitu->checkedId());
    for (size_t d = 0; d < 7; ++d) {
        v.weekly[d] = std::max(0, kcbox0[d]->currentIndex());
        for (size_t w = 0; w < 5; ++w)
            v.weeks[w][d] = std::max(0, kcboxWeek[w][d]->currentIndex());
    }
    v.sumKbn = std::max(0, krgrpSumKbn->checkedId());
    return v;
}

TCalender TmdlCalenderWiz::procWizardValueGet() const
{
    // The namespace is spelled out because the member of the same name hides the free function.
    // CalenderRec is passed along with the entries.
    return attendance::procWizardValueGet(values(), Designs, Patterns, CalenderRec);
}

void TmdlCalenderWiz::showPage(int page)
{
    page_ = page;
    ctlPage->setCurrentIndex(page - 1);
    // The first page has no way back and the last no way on. On page 11 the Next button may hold
    // the focus while it is being hidden, so the focus moves to OK.
    bbtnBack->setVisible(page != 1);
    bbtnNext->setVisible(page != 11);
    if (page == 1)
        bbtnNext->setFocus();
    if (page == 11)
        btnOk->setFocus();
}

bool TmdlCalenderWiz::check(int page)
{
    const TWizardCheck c = funcPageCheck(page, values(), int(Patterns.size()));
    if (c.ok())
        return true;
    // The failing page can differ from the current one, above all when the check comes from OK. It
    // is brought up before the message, and the focus is set after the message closes, when the
    // field is on a visible page.
    showPage(c.page);
    funcMsgDlg(c.message, MsgKind::Warning);
    if (c.focus == TWizardCheck::Name)
        kedtCalender->setFocus();
    else if (c.focus == TWizardCheck::Design)
        kcboxMDesign->setFocus();
    else
        keditKankaku[0]->setFocus();
    return false;
}

void TmdlCalenderWiz::bbtnT1NextClick()
{
    // The choice on page 8 is passed in because it decides which day-off page follows. Equal page
    // numbers mean there is no move; otherwise the page being left must pass its check first.
    // Going back runs no check, so a page can be left that way with unfinished entries.
    const int next = funcWizardNext(page_, std::max(0, kgrpKyuujitu->checkedId()));
    if (next == page_ || !check(page_))
        return;
    showPage(next);
}

void TmdlCalenderWiz::bbtnT2BackClick()
{
    const int back = funcWizardBack(page_, std::max(0, kgrpKyuujitu->checkedId()));
    if (back != page_)
        showPage(back);
}

bool TmdlCalenderWiz::btnOkClick()
{
    // The value 0 is no page number: OK can be pressed before the last page, so the check is not
    // tied to the page on display. The question is asked only when the check has passed.
    if (!check(0))
        return false;
    return funcMsgDlg(QStringLiteral("以上の設定でカレンダーの作成を行います。,よろしいですか？"), MsgKind::Confirmation);
}

void TmdlCalenderWiz::buttonClicked(QPushButton* button)
{
    // For other buttons the test stops at the first condition, so neither the check nor the
    // question runs for them.
    if (button == btnOk && !btnOkClick())
        KeepOpen();
}

void TmdlCalenderWiz::kcboxMDesignChange()
{
    fillPatterns();
}

void TmdlCalenderWiz::kcboxGetudoChange()
{
    // Both boxes feed the twelve closing dates. The month relation is raised to at least 0, the
    // closing day is passed as it is, and value() gives an empty text for a month the list lacks.
    const QStringList dates = funcWizardSimebiDates(SGPeriod.SGFirstSikyuu, std::max(0, kcboxGetudo->currentIndex()),
                                                    kcboxSimebi->currentIndex());
    for (size_t m = 0; m < 12; ++m)
        lblSimebi[m]->setText(SGPeriod.SGFirstSikyuu > 0 ? dates.value(int(m)) : QString());
}

void TmdlCalenderWiz::kgrpKinmuClick()
{
    const bool rotation = kgrpKinmu->checkedId() == 1;
    // Leaving the rotation forces the count to 1, and the exit handler then redraws the rows to
    // match. The first interval can be edited only in a rotation.
    if (!rotation) {
        keditKinmuCnt->setText(QStringLiteral("1"));
        keditKinmuCntExit();
    }
    keditKinmuCnt->setEnabled(rotation);
    keditKankaku[0]->setEnabled(rotation);
}

void TmdlCalenderWiz::keditKinmuCntExit()
{
    const bool rotation = kgrpKinmu->checkedId() == 1;
    const int count = funcKinmuCntClamp(rotation, funcStrToInt(keditKinmuCnt->text()));
    // The clamped count is written back, so the field and the visible rows agree. Hidden rows keep
    // their entries, and values() still reads them.
    keditKinmuCnt->setText(QString::number(count));
    const std::array<bool, 6> shown = funcKinmuRowsShown(count);
    for (size_t i = 0; i < 6; ++i)
        pnlKinmu[i]->setVisible(shown[i]);
}

void TmdlCalenderWiz::keditKankakuExit(int row)
{
    QLineEdit* e = keditKankaku[size_t(row)];
    e->setText(QString::number(funcKankakuClamp(funcStrToInt(e->text()))));
}

bool funcCalenderWizRun(int mode, bool inUse, TCalender& calender, QWidget* parent)
{
    TmdlCalenderWiz dialog(mode, inUse, parent);
    // FormCreate must run before the dialog opens, as the constructor leaves the design and
    // pattern lists empty. The calendar is read while the dialog still exists, and a cancel leaves
    // the caller's record untouched.
    dialog.FormCreate();
    if (dialog.exec() != mrOk)
        return false;
    calender = dialog.procWizardValueGet();
    return true;
}

}  // namespace wd::attendance
