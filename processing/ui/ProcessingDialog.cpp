/*
 * Runs the processing dialog for salary (kind 0) or bonus (kind 1): a grid of the periods handled
 * so far above a button that carries out the next step. FormCreate loads the stored options, fills
 * the grid and writes the step texts. procSyoriGridSet must come before procSyoriMessageSet,
 * because it sets next_ and gridRows_, from which the texts are made; FormShow then lays the
 * window out from next_. bbtnKousinClick runs the step and repeats that sequence, and may close
 * the dialog. Closing goes through done, which stores the options first. The run button, help and
 * closing are refused while a transaction is open.
 */
#include "processing/ui/ProcessingDialog.h"

#include "engine/uMeisai.h"
#include "foundation/controls/KeyCheckBox.h"
#include "foundation/core/gDataModule1.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/uFunction.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/widgets/grid.h"
#include "processing/ui/WindowNotice.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>

namespace wd::processing {

namespace {

// Opened afresh by alias at each use, so the dialog holds no database handle between calls.
db::Database companyDb()
{
    return db::Database(QString::fromLatin1(kAliasKelton));
}

// Splits the stored integer by hand because QRgb has red in the high byte: 0xFFC080 gives red 128,
// green 192 and blue 255 here, where QColor's own reading would swap red and blue.
QColor colourOf(std::int32_t rgb)
{
    // The workstation keeps colours as the platform did: red in the low byte.
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

// An option of tTaihiKbn: empty or any value but "0" is ticked.
bool optionTicked(const QString& stored)
{
    // An option that has never been saved therefore starts ticked; only the exact text "0" clears
    // it.
    return stored.isEmpty() || stored != QLatin1String("0");
}

}  // namespace

// Builds the controls for one kind, which stays fixed for the dialog's life. Texts that depend on
// the data, such as the run button's caption, are left to procSyoriMessageSet, and the final
// height to FormShow.
TProcessingDialog::TProcessingDialog(int kind, QWidget* parent) : TmdlDefaultForm(parent), kind_(kind)
{
    const bool bonus = kind == 1;
    setObjectName(bonus ? QStringLiteral("mdlSyoyoDialog") : QStringLiteral("mdlKyuyoDialog"));
    setWindowTitle(bonus ? QStringLiteral("賞与処理設定") : QStringLiteral("給与処理設定"));
    resize(468, 470);

    pnlPGrid = new QFrame(this);
    pnlPGrid->setObjectName(QStringLiteral("pnlPGrid"));
    pnlPGrid->setGeometry(8, 8, 452, 252);
    pgridSyori = new Grid(pnlPGrid);
    pgridSyori->setObjectName(bonus ? QStringLiteral("pgridSyoyoSyori") : QStringLiteral("pgridKyuyoSyori"));
    pgridSyori->setGeometry(0, 0, 452, 252);
    // Lets eventFilter see the grid receive the focus and hand it on.
    pgridSyori->installEventFilter(this);

    gboxCheck = new QGroupBox(this);
    gboxCheck->setObjectName(QStringLiteral("gboxCheck"));
    gboxCheck->setGeometry(8, 266, 452, 44);
    kcboxKaiteiInfo = new TKeyCheckBox(gboxCheck);
    kcboxKaiteiInfo->setObjectName(QStringLiteral("kcboxKaiteiInfo"));
    kcboxKaiteiInfo->setText(QStringLiteral("労保・社保改定対象者のチェックを行う"));
    kcboxFuyoInfo = new TKeyCheckBox(gboxCheck);
    kcboxFuyoInfo->setObjectName(QStringLiteral("kcboxFuyoInfo"));
    kcboxFuyoInfo->setText(QStringLiteral("有給休暇付与対象者のチェックを行う"));
    kcboxFamilyInfo = new TKeyCheckBox(gboxCheck);
    kcboxFamilyInfo->setObjectName(QStringLiteral("kcboxFamilyInfo"));
    kcboxFamilyInfo->setText(QStringLiteral("配偶者・扶養情報のチェックを行う"));
    // The three boxes share one rectangle, so at most one may be visible at a time; FormShow hides
    // them all before it decides on kcboxFuyoInfo.
    for (TKeyCheckBox* c : {kcboxKaiteiInfo, kcboxFuyoInfo, kcboxFamilyInfo})
        c->setGeometry(12, 14, 420, 22);

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(8, 316, 452, 100);
    imgWarning = new QLabel(GroupBox1);
    imgWarning->setObjectName(QStringLiteral("imgWarning"));
    imgWarning->setGeometry(12, 18, 32, 32);
    lblLabel1 = new QLabel(GroupBox1);
    lblLabel1->setObjectName(QStringLiteral("lblLabel1"));
    lblLabel1->setGeometry(56, 16, 380, 18);
    lblLabel2 = new QLabel(GroupBox1);
    lblLabel2->setObjectName(QStringLiteral("lblLabel2"));
    lblLabel2->setGeometry(56, 36, 380, 18);
    lblLabel3 = new QLabel(GroupBox1);
    lblLabel3->setObjectName(QStringLiteral("lblLabel3"));
    lblLabel3->setGeometry(56, 56, 380, 18);
    pnlPanel1 = new QFrame(GroupBox1);
    pnlPanel1->setObjectName(QStringLiteral("pnlPanel1"));
    pnlPanel1->setGeometry(250, 60, 196, 34);
    bbtnKousin = new QPushButton(pnlPanel1);
    bbtnKousin->setObjectName(QStringLiteral("bbtnKousin"));
    bbtnKousin->setGeometry(2, 2, 192, 30);
    // Without this, QDialog could make the button its default and let Enter start a run while the
    // focus is elsewhere.
    bbtnKousin->setAutoDefault(false);
    connect(bbtnKousin, &QPushButton::clicked, this, [this] { bbtnKousinClick(); });

    btnOk->setText(QStringLiteral("閉じる"));
    // One closing button is enough here: btnOk takes the caption for closing, and the options are
    // stored whatever result is passed to done.
    btnEsc->hide();
    btnF1 = new QPushButton(QStringLiteral("F1:ヘルプ"), pnlFunction);
    btnF1->setObjectName(QStringLiteral("btnF1"));
    btnF1->setGeometry(8, 4, 81, 24);
    // Reached by mouse but skipped by Tab; the F1 key works through keyReleaseEvent.
    btnF1->setFocusPolicy(Qt::ClickFocus);
    btnF1->setAutoDefault(false);
    connect(btnF1, &QPushButton::clicked, this, [this] { btnF1Click(); });
}

// Tells whether the company database has a transaction open. The callers then return without a
// message.
bool TProcessingDialog::busy()
{
    try {
        return companyDb().inTransaction();
    } catch (const db::DbError&) {
        // A database error counts as not busy, so a failing connection can't keep the dialog from
        // closing.
        return false;
    }
}

// Takes the options from the first row of the table. With no row, the lambda gives an empty string
// for each one and optionTicked turns that into ticked.
void TProcessingDialog::readOptions()
{
    db::Table t(companyDb(), QStringLiteral("tTaihiKbn.DB"));
    t.first();
    const auto stored = [&t](int n) { return t.eof() ? QString() : t.field(QStringLiteral("Set%1").arg(n)).asString(); };
    kcboxKaiteiInfo->setChecked(optionTicked(stored(16)));
    kcboxFamilyInfo->setChecked(optionTicked(stored(36)));
    // Set17 applies to salary only; for a bonus the box stays clear and writeOptions leaves the
    // stored value alone.
    kcboxFuyoInfo->setChecked(kind_ == 0 && optionTicked(stored(17)));
}

// Stores the ticks as "1" or "0" in the table's first row, creating it when the table is empty.
// Boxes that are hidden are written too, so their values must have been loaded by readOptions
// first; an empty value read as ticked goes back as "1".
void TProcessingDialog::writeOptions()
{
    db::Table t(companyDb(), QStringLiteral("tTaihiKbn.DB"));
    t.first();
    if (t.eof()) {
        t.append();
        t.field(QStringLiteral("SearchKey")).setAsInteger(1);
    } else {
        t.edit();
    }
    const auto store = [&t](int n, bool ticked) {
        t.field(QStringLiteral("Set%1").arg(n)).setAsString(ticked ? QStringLiteral("1") : QStringLiteral("0"));
    };
    store(16, kcboxKaiteiInfo->isChecked());
    store(36, kcboxFamilyInfo->isChecked());
    // Writing this for a bonus would overwrite the salary dialog's choice with the cleared box.
    if (kind_ == 0)
        store(17, kcboxFuyoInfo->isChecked());
    t.post();
}

void TProcessingDialog::FormCreate()
{
    TmdlDefaultForm::FormCreate();
    imgWarning->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    try {
        readOptions();
        procSyoriGridSet();
        procSyoriMessageSet();
    } catch (const db::DbError& e) {
        procDBEngineError(e, windowTitle(), QStringLiteral("FormCreate"));
    }
}

// Fits the window to next_, and is called again after a run because the step may have changed. It
// needs procSyoriGridSet to have set next_.
void TProcessingDialog::FormShow()
{
    TmdlDefaultForm::FormShow();
    for (TKeyCheckBox* c : {kcboxKaiteiInfo, kcboxFuyoInfo, kcboxFamilyInfo})
        c->hide();
    // The paid-leave check follows a salary finalise: offered while the
    // next step is one.
    const bool fuyo = kind_ == 0 && next_.step == RunStep::Finalise;
    kcboxFuyoInfo->setVisible(fuyo);
    gboxCheck->setVisible(fuyo);
    // With the check box group hidden, GroupBox1 moves up into its place: top is 266 instead of
    // 316, and the height 407 instead of 457. The 100 is the group's own height.
    const int top = fuyo ? 316 : 266;
    GroupBox1->move(8, top);
    resize(width(), top + 100 + 8 + 33);
    btnOk->setFocus();
}

// Reloads the rows and works out the next step. It can be called repeatedly, as the old rows are
// removed before the new ones go in. Row -1 is the heading line and column -1 the fixed column at
// the left. Database errors are left to the callers.
void TProcessingDialog::procSyoriGridSet()
{
    Grid* g = pgridSyori;
    const bool bonus = kind_ == 1;
    g->setReadOnly(true);
    g->setDefWidth(100);
    g->setDefHeight(18);
    g->setFixedTops(1);
    g->setFixedLefts(1);
    g->setCols(5);
    g->setColWidth(-1, 50);
    const int widths[5] = {135, 60, 60, 80, 50};
    const char* headings[5] = {"支給年月日", "処理開始", "明細確定", bonus ? "印刷賞与名" : "印刷給与名", "人数"};
    for (int c = 0; c < 5; ++c) {
        g->setColWidth(c, widths[c]);
        g->setCellText(-1, c, QString::fromUtf8(headings[c]));
        g->setColStyle(c, Grid::Label);
        g->setColAlignment(c, c == 1 || c == 2 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    }
    g->setCellText(-1, -1, bonus ? QStringLiteral("賞与回") : QStringLiteral("給与月"));
    // Overrides the left alignment the loop gave column 4, so that the head counts line up on the
    // right.
    g->setColAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
    g->setBackColor(colourOf(SysDef.Yobi4));
    g->setOddRowBackColor(colourOf(SysDef.Yobi3));
    g->RemoveItems(0, g->Items());
    const QString caption = windowTitle();
    const std::vector<TProcessingRow> rows = bonus ? bonusProcessingRows(caption) : salaryProcessingRows(caption);
    g->setItems(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const TProcessingRow& p = rows[std::size_t(r)];
        g->setCellText(r, -1, p.heading);
        g->setCellText(r, 0, p.payDate);
        g->setCellText(r, 1, p.started);
        g->setCellText(r, 2, p.finalised);
        g->setCellText(r, 3, p.printName);
        g->setCellText(r, 4, p.payslips);
    }
    gridRows_ = int(rows.size());
    next_ = bonus ? bonusNextStep() : salaryNextStep();
}

// Shows the texts for next_. The bonus texts also depend on the number of rows in the grid. A step
// with an empty button text hides the button, which in turn makes eventFilter send the focus to
// btnOk.
void TProcessingDialog::procSyoriMessageSet()
{
    const TStepTexts t = kind_ == 1 ? bonusStepTexts(next_, gridRows_) : salaryStepTexts(next_);
    lblLabel1->setText(t.label1);
    lblLabel2->setText(t.label2);
    lblLabel3->clear();
    bbtnKousin->setText(t.button);
    bbtnKousin->setVisible(!t.button.isEmpty());
}

void TProcessingDialog::bbtnKousinClick()
{
    if (busy())
        return;
    TRunOutcome o;
    {
        // The notice and its scope last only for the run: the block ends them before the outcome
        // is handled and the grid read again.
        TWindowNotice notice;
        EngineNoticeScope scope(notice);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        o = kind_ == 1 ? funcSyoyoSyoriRun(windowTitle()) : funcKyuyoSyoriRun(windowTitle());
        QApplication::restoreOverrideCursor();
    }
    if (o.result == RunResult::Busy)
        return;
    // Follow-up work is done only for a finalise that was committed, and before the reload, so the
    // grid and next_ are read after it.
    if (o.step == RunStep::Finalise && o.result == RunResult::Committed)
        afterFinalise();
    try {
        procSyoriGridSet();
        procSyoriMessageSet();
    } catch (const db::DbError& e) {
        procDBEngineError(e, windowTitle(), QStringLiteral("bbtnKousinClick"));
    }
    // Called directly, as the dialog is already on screen: next_ may now call for the paid-leave
    // box to appear or go.
    FormShow();
    // A start that went past its confirmation always closes the dialog;
    // a finalise closes it once the year's last one is done.
    const bool startTaken = o.step == RunStep::Start
                            && (o.result == RunResult::Committed || o.result == RunResult::RolledBack
                                || o.result == RunResult::Declined);
    // next_ was renewed by the reload above, so this looks at what is left after the run, while
    // o.step still names the step just run.
    const bool allDone = next_.step == RunStep::None;
    if (startTaken || (o.step == RunStep::Finalise && allDone))
        done(mrCancel);
}

void TProcessingDialog::btnF1Click()
{
    if (busy())
        return;
    const QString topic = helpTopic();
    if (!topic.isEmpty())
        procHelpTopic(topic);
}

// Saves the options and closes the tables before the dialog ends. While busy it returns without
// closing, so the dialog stays open. A database error is reported, but the dialog closes all the
// same.
void TProcessingDialog::done(int result)
{
    if (busy())
        return;
    try {
        writeOptions();
        funcTableClose(windowTitle());
    } catch (const db::DbError& e) {
        procDBEngineError(e, windowTitle(), QStringLiteral("FormClose"));
    }
    TmdlDefaultForm::done(result);
}

// Help answers to the release of F1 alone; with Shift, Ctrl or another modifier the key goes to
// the base class.
void TProcessingDialog::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier) {
        btnF1->setFocus();
        btnF1Click();
        return;
    }
    TmdlDefaultForm::keyReleaseEvent(e);
}

bool TProcessingDialog::eventFilter(QObject* watched, QEvent* e)
{
    // The grid only shows: entering it passes the focus on.
    if (watched == pgridSyori && e->type() == QEvent::FocusIn) {
        // The button can be hidden when no step is left, and a hidden widget can't take the focus,
        // hence the choice of btnOk.
        if (bbtnKousin->isVisible())
            bbtnKousin->setFocus();
        else
            btnOk->setFocus();
    }
    // The event still goes to the base filter; moving the focus doesn't consume it.
    return TmdlDefaultForm::eventFilter(watched, e);
}

}  // namespace wd::processing
