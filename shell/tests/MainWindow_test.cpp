/*
 * Starts the whole program on a freshly made installation and drives its main window by menu
 * codes, entry names and key presses. The fixture logs an operator on through the real logon
 * dialog, then fills the emptied window registry with stubs that record what was reached, with
 * which arguments, and what the history table held then. The tests set global state such as the
 * operator level, the company settings and the print flags, issue commands, and compare that
 * record with the history rows, captions and open windows. Because those globals outlive a
 * command, their order within a test matters.
 */
#include "foundation/controls/PnlBtn.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGfunc.h"
#include "foundation/printing/gReport.h"
#include "foundation/printing/mDftPrForm.h"
#include "platform/core/cp932.h"
#include "platform/testsupport/core/PlantedFifo.h"
#include "shell/gMain.h"
#include "shell/gMenu.h"
#include "shell/gOpInfSet.h"
#include "shell/PrintMenu.h"
#include "shell/PrintSubMenus.h"
#include "shell/tests/ProgramFixture.h"
#include "shell/WindowRegistry.h"

#include <QAction>
#include <QFileInfo>
#include <QTest>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolButton>

#include <map>
#include <memory>

using namespace wd;
using test::Installation;
using test::whenModal;

namespace {

// The same constant is stored for the operator and typed at logon, so the two always agree.
const QString kAdminPassword = QStringLiteral("admin1");

// A dialog of another subsystem: shown, it closes at once.
class StubDialog : public QDialog {
public:
    using QDialog::QDialog;

protected:
    // The rejection is queued rather than called directly: it is delivered once the show event has
    // returned, when the dialog is fully visible, and so ends a modal loop that would otherwise
    // wait for a user.
    void showEvent(QShowEvent* e) override
    {
        QDialog::showEvent(e);
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
    }
};

// Tally of the rows of one job: open counts rows whose DataFlg is true, closed those where it is
// false, and texts holds the text of both kinds in table order. A job under way shows as open 1;
// once finished it shows as open 0 with one more closed row.
struct HistoryRows {
    int open = 0;
    int closed = 0;
    QStringList texts;
};

// Opens the table anew and scans it from first to last on each call, so a tally is a snapshot that
// later commands do not change. A job number with no rows gives two zeros and an empty list.
HistoryRows historyOf(const QString& company, int jobNo)
{
    HistoryRows r;
    db::Table t(db::Database(company), QStringLiteral("mOpHist.db"));
    for (t.first(); !t.eof(); t.next()) {
        if (t[QStringLiteral("JobNo")].asInteger() != jobNo)
            continue;
        (t[QStringLiteral("DataFlg")].asBoolean() ? r.open : r.closed) += 1;
        r.texts << t[QStringLiteral("Text")].asString();
    }
    return r;
}

// The program started on a company with the administrator logged on, and
// every window, dialog and routine of the other subsystems replaced by a
// stand-in that notes when it was reached and what the history held then.
class MainWindowTest : public ::testing::Test {
protected:
    // Order matters here. The password is stored and the logon answer armed before start(), which
    // runs the logon; the stubs go in afterwards, so clearRegistry() also drops whatever start-up
    // registered. A fatal failure in SetUp makes GoogleTest skip the test body, which is why the
    // tests use fmMain without checking it.
    void SetUp() override
    {
        company = inst.makeCompany();
        storeOperatorPassword(inst.keltonDb(), QStringLiteral("5903"), kAdminPassword);
        whenModal<TfmOperator>([](TfmOperator* d) {
            d->kedtOpCode->setText(QStringLiteral("5903"));
            d->kedtPassword->setText(kAdminPassword);
            d->btnOkClick();
        });
        ASSERT_EQ(inst.start(), StartState::Ready);
        ASSERT_NE(fmMain, nullptr);
        // Loads the company's settings and print flags into the globals while leaving the window
        // title as it is.
        fmMain->procCoInfoUpDate(fmMain->windowTitle());
        addEmployee();

        clearRegistry();
        for (const MenuCommand& c : menuCommands())
            stub(c.kind, c.target, c.jobNo);
        // Job number 0 tells the stub that there is no history to sample for this target.
        for (const MasterCommand& m : masterCommands())
            stub(TargetKind::Window, m.formName, 0);
        for (const QString& d : {QStringLiteral("TmdlKyuyoDialog"), QStringLiteral("TmdlSyoyoDialog")})
            stub(TargetKind::Dialog, d, 0);
        for (const QString& r : {QStringLiteral("procKyuyoMeisaiIchiranShow"), QStringLiteral("procSyoyoMeisaiIchiranShow"),
                                 QStringLiteral("procTimeCardShow"), QStringLiteral("procTSErrShow"),
                                 QStringLiteral("funcMeisaiPush")})
            stub(TargetKind::Routine, r, 0);
        // Several entries name the same routine with different job numbers, and one name keeps one
        // stub. A test that samples the history of such an entry therefore registers the stub
        // again with the job it wants.
        for (const PrintSubMenu& m : printSubMenus())
            for (const PrintEntry& e : m.entries)
                stub(TargetKind::Routine, e.routine, e.jobNo);
    }

    // The stubs capture the fixture by pointer, so they must leave the registry before the fixture
    // is destroyed.
    void TearDown() override { clearRegistry(); }

    // Gives the company its one employee. Command 207 refuses to open with an empty employee
    // table, so the tests that expect its dialog depend on this row.
    void addEmployee()
    {
        db::Table t(db::Database(company), QStringLiteral("mSyain.DB"));
        t.append();
        t[QStringLiteral("SearchKey")].setAsInteger(1);
        t[QStringLiteral("SyainCD")].setAsString(QStringLiteral("0001"));
        t[QStringLiteral("SyainNM")].setAsString(QStringLiteral("山田太郎"));
        t.post();
    }

    // Notes the call and the history of jobNo at that moment.
    void reached(const QString& name, int jobNo)
    {
        calls << name;
        // With job number 0 nothing is sampled and no entry appears in the map. A later call under
        // the same name overwrites the earlier sample, so the map describes the latest call.
        if (jobNo)
            during[name] = historyOf(company, jobNo);
    }

    // Registers a recording factory or routine under the given name. The name and job number are
    // captured by value because the registry calls the lambda long after this method has returned.
    void stub(TargetKind kind, const QString& name, int jobNo)
    {
        switch (kind) {
        case TargetKind::Window:
            registerWindow(name, [this, name, jobNo](QWidget*) {
                reached(name, jobNo);
                // Created without a parent and handed to the caller as a raw pointer; the fixture
                // keeps no reference to it.
                auto* w = new QWidget;
                w->setObjectName(name);
                return w;
            });
            break;
        case TargetKind::Dialog:
            registerDialog(name, [this, name, jobNo](QWidget* parent) {
                reached(name, jobNo);
                return new StubDialog(parent);
            });
            break;
        case TargetKind::Routine:
            registerRoutine(name, [this, name, jobNo](const QList<int>& args) {
                // Windows and dialogs leave lastArgs untouched, so it holds the arguments of the
                // latest routine until a test clears it.
                lastArgs = args;
                reached(name, jobNo);
                return 1;
            });
            break;
        // The main window handles these commands itself, so there is no registry name to replace
        // and calls never shows them.
        case TargetKind::Own:
            break;
        }
    }

    // Declared first and therefore destroyed last, after the records below it.
    Installation inst;
    QString company;
    // Names in the order they were reached, repeats included, so comparing the whole list also
    // proves that nothing else ran.
    QStringList calls;
    QList<int> lastArgs;
    std::map<QString, HistoryRows> during;
};

}  // namespace

// Runs each history-writing command once and checks the rows both at the moment the target ran and
// after it returned, then checks that the silent codes add no row at all.
TEST_F(MainWindowTest, EveryCommandCodeReachesItsHandlerWithItsHistoryRows)
{
    // Commands that write history, with the rows' job number and text; the
    // others write none.
    struct Case {
        // The job number usually equals the menu code, but not always: code 506 is recorded as job
        // 5010 and 509 as job 5013.
        int code;
        int jobNo;
        const char* text;
        bool startBefore;  // the start row is written before the target runs
    };
    // Full-width characters take two bytes in cp932, so a text keeps at most ten of them.
    // データ送信クライアント has eleven and is looked up without its final ト, while マイナンバー管理履歴 has exactly
    // ten and stays whole.
    const Case cases[] = {
        {101, 101, "自動保存データ復元", false}, {102, 102, "データ保存", false},
        {103, 103, "データ復元", false},         {104, 104, "データ修復処理", true},
        {105, 105, "翌年渡更新処理", true},      {106, 106, "プリンタ設定", true},
        {107, 107, "マイナンバー管理履歴", true}, {201, 201, "勤怠データ入力", true},
        {202, 202, "賞与データ入力", true},      {204, 204, "就業データ入力", true},
        {205, 205, "データ送信クライアント", false}, {206, 206, "データ作成クライアント", false},
        {207, 207, "保険料・扶養控除申告書", true}, {301, 301, "データ受信クライアント", false},
        {302, 302, "データ取込クライアント", false}, {308, 308, "印刷承認メール送信", false},
        {506, 5010, "勤怠データ取込", true},     {507, 5011, "打刻データ取込", true},
        {508, 5012, "就業データの翌年度更新処理", true}, {509, 5013, "承認機能選択", true},
        {601, 601, "オペレータ登録", true},      {602, 602, "通信情報設定", true},
        {606, 606, "環境設定", true},
    };
    // Code 605 stands last on purpose: the final check expects its colour window to be open still,
    // and another work window opened after it would make it give way.
    const int silent[] = {203, 303, 304, 305, 306, 307, 401, 402, 403, 404, 501, 502, 503, 504, 505, 701, 702, 603, 604, 605};
    inst.drive.writeFile(QStringLiteral("tDaai.dat"), QByteArray(375, ' '));
    inst.drive.writeFile(QStringLiteral("Syuugyo.bmp"), QByteArray());
    OpMNAdmin = true;
    KaisyaDef.MNUse = true;
    MsgScript script;  // every question answered OK

    for (const Case& c : cases) {
        // Codes 106 and 601 open real dialogs here. Their dismissal is armed before the command,
        // because a modal dialog holds procMenuCommand until it closes.
        if (c.code == 106)
            whenModal<TmdlDefaultPrintForm1>([](TmdlDefaultPrintForm1* d) { d->reject(); });
        if (c.code == 601)
            whenModal<TfmOpInfSet>([](TfmOpInfSet* d) { d->close(); });
        // Set again before each command, so no case depends on what an earlier command left in the
        // global.
        KaisyaDef.MNUse = true;
        fmMain->procMenuCommand(c.code);
        const HistoryRows after = historyOf(company, c.jobNo);
        // At least one closed row is asked for, not exactly one; the open count must be exactly
        // zero, as a leftover start row would mean that the job never finished.
        EXPECT_GE(after.closed, 1) << c.code;
        EXPECT_EQ(after.open, 0) << c.code;
        // The history keeps twenty bytes of the text.
        EXPECT_TRUE(after.texts.contains(cp932::leftBytes(QString::fromUtf8(c.text), 20)))
            << c.code << " " << after.texts.join(QLatin1Char(',')).toStdString();
        const MenuCommand* command = findCommand(c.code);
        if (command->kind != TargetKind::Own) {
            // This must be a fatal check before the lookup: indexing the map with a name that was
            // never reached creates an empty tally, whose zero open rows would satisfy the cases
            // with startBefore false.
            ASSERT_TRUE(calls.contains(command->target)) << c.code;
            const HistoryRows then = during[command->target];
            EXPECT_EQ(then.open, c.startBefore ? 1 : 0) << c.code;
        }
    }
    for (int code : silent) {
        // Counts the whole table rather than one job, so a row written under an unexpected job
        // number is noticed too. The count is taken afresh for each code.
        const int before = db::Table(db::Database(company), QStringLiteral("mOpHist.db")).recordCount();
        KaisyaDef.MNUse = true;
        fmMain->procMenuCommand(code);
        EXPECT_EQ(db::Table(db::Database(company), QStringLiteral("mOpHist.db")).recordCount(), before) << code;
        const MenuCommand* command = findCommand(code);
        if (command->kind != TargetKind::Own) {
            EXPECT_TRUE(calls.contains(command->target)) << code;
        }
    }
    EXPECT_TRUE(fmMain->funcFormExists(QStringLiteral("fmColorSet")));
}

TEST_F(MainWindowTest, AnOperatorBelowTheLevelOfACommandGetsNoReaction)
{
    // The My Number right is granted so that, for these codes, the low level is what refuses them.
    SysDef.Level = 1;
    OpMNAdmin = true;
    MsgScript script;
    const int before = db::Table(db::Database(company), QStringLiteral("mOpHist.db")).recordCount();
    for (int code : {101, 102, 103, 104, 105, 202, 203, 207, 401, 402, 403, 404, 501, 508, 509, 601, 602, 701, 702})
        fmMain->procMenuCommand(code);
    for (const QString& entry : {QStringLiteral("KyuyoPrint1"), QStringLiteral("Syoyo1"), QStringLiteral("Nencyo3"),
                                 QStringLiteral("Syaho1"), QStringLiteral("Kanri1")})
        fmMain->runPrintEntry(entry);
    fmMain->runMaster(QStringLiteral("Master12"));
    // Silence is checked three ways: no target reached, no message shown and no history row added.
    EXPECT_TRUE(calls.isEmpty()) << calls.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(script.count(), 0);
    EXPECT_EQ(db::Table(db::Database(company), QStringLiteral("mOpHist.db")).recordCount(), before);

    // The attendance list of the salary menu needs no level, only a month.
    KaisyaDef.KyuyoSyoriMM = 4;
    // The same low level is still in force, so this entry running shows that the level check
    // belongs to the single entry and not to the whole menu.
    fmMain->runPrintEntry(QStringLiteral("KyuyoPrint3"));
    EXPECT_EQ(calls, QStringList{QStringLiteral("procPRKintaiList")});
    EXPECT_EQ(historyOf(company, 3033).closed, 1);
}

// The masters kept here are reached from the initial-settings menu of the
// menu bar and from the same group of the menu window.
TEST_F(MainWindowTest, TheMastersAreReachedFromTheInitialSettingsMenus)
{
    inst.drive.writeFile(QStringLiteral("Syuugyo.bmp"), QByteArray());
    SysDef.Level = 3;
    MsgScript script;
    // Two similar names lead to different windows: the menu item Master1Click opens fmMMaster1,
    // whereas runMaster with Master1 opens fmKaisya.
    QAction* payroll = fmMain->menuItem(QStringLiteral("Master1Click"));
    ASSERT_NE(payroll, nullptr);
    EXPECT_EQ(payroll->text(), QStringLiteral("給与マスタ参照(&5)"));
    payroll->trigger();
    EXPECT_EQ(calls, QStringList{QStringLiteral("fmMMaster1")});
    fmMain->runMaster(QStringLiteral("Master1"));
    EXPECT_TRUE(calls.contains(QStringLiteral("fmKaisya")));

    // Slots with code 0 are unused and skipped. The joined string fixes the order of the remaining
    // codes as well as their presence.
    QStringList settings;
    for (const SubButton& b : menuGroup(MenuGroup::Settings))
        if (b.code)
            settings << QString::number(b.code);
    EXPECT_EQ(settings.join(QLatin1Char(' ')), QStringLiteral("401 402 403 404 701 702"));
    EXPECT_EQ(script.count(), 0);
}

// The My Number commands answer only an operator with the My Number
// administrator right, whatever the level; without it, nothing at all.
TEST_F(MainWindowTest, MyNumberCommandsDoNothingWithoutTheRight)
{
    // Level, company setting and print flag all permit the commands, which leaves OpMNAdmin as the
    // one condition that can refuse them.
    SysDef.Level = 4;
    KaisyaDef.MNUse = true;
    PrnMenuFlag[57] = 1;
    OpMNAdmin = false;
    MsgScript script;
    const int before = db::Table(db::Database(company), QStringLiteral("mOpHist.db")).recordCount();
    for (int code : {107, 404})
        fmMain->procMenuCommand(code);
    EXPECT_TRUE(calls.isEmpty()) << calls.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(script.count(), 0);
    EXPECT_EQ(db::Table(db::Database(company), QStringLiteral("mOpHist.db")).recordCount(), before);

    // The same two codes are repeated with just the right changed. Both now reach their targets,
    // so the silence above was caused by the right and not by another setting.
    OpMNAdmin = true;
    for (int code : {107, 404})
        fmMain->procMenuCommand(code);
    EXPECT_EQ(calls.size(), 2) << calls.join(QLatin1Char(' ')).toStdString();
}

// Follows the set of open windows through a sequence of commands; each step starts from the
// windows the previous one left, so the steps cannot be reordered freely.
TEST_F(MainWindowTest, WindowsGiveWayButTheMenuAndThePrintSubMenusStayTogether)
{
    MsgScript script;
    fmMain->M_F_MClick();
    ASSERT_NE(fmMain->menuWindow(), nullptr);
    fmMain->procMenuCommand(402);  // the employee master, a work window
    ASSERT_TRUE(fmMain->funcFormExists(QStringLiteral("fmSyain")));
    fmMain->procMenuCommand(303);
    fmMain->procMenuCommand(304);
    // Pending events are delivered before the windows are counted, so a close that is still queued
    // does not distort the result.
    QApplication::processEvents();
    // A print sub-menu closes the work window; the sub-menus stay together.
    EXPECT_EQ(fmMain->childFormNames().size(), 3);
    for (const char* name : {"fmMenu", "fmMKyuyo", "fmMSyoyo"})
        EXPECT_TRUE(fmMain->funcFormExists(QString::fromLatin1(name))) << name;
    EXPECT_FALSE(fmMain->funcFormExists(QStringLiteral("fmSyain")));

    // Opening one again brings it to the front, without a second copy.
    fmMain->procMenuCommand(303);
    QApplication::processEvents();
    EXPECT_EQ(fmMain->childFormNames().count(QStringLiteral("fmMKyuyo")), 1);

    // A work window makes every other window but the menu give way.
    fmMain->runMaster(QStringLiteral("Master9"));
    QApplication::processEvents();
    QStringList open = fmMain->childFormNames();
    // Sorted because the order of the child windows is not what is being checked.
    open.sort();
    EXPECT_EQ(open, (QStringList{QStringLiteral("fmBumon"), QStringLiteral("fmMenu")}));

    // With an empty name only the menu window stays.
    fmMain->procMenuCommand(303);
    fmMain->procFormClose(QString());
    QApplication::processEvents();
    EXPECT_EQ(fmMain->childFormNames(), QStringList{QStringLiteral("fmMenu")});

    // The data selection is refused while a work window is open.
    fmMain->runMaster(QStringLiteral("Master9"));
    fmMain->M_F_SClick();
    // The count covers the whole test, so exactly one message also shows that the earlier window
    // changes asked nothing. It is fatal because the first message is read next.
    ASSERT_EQ(script.count(), 1);
    EXPECT_TRUE(script.shown()[0].text.startsWith(QStringLiteral("メニュー以外の画面が開かれている為")));
}

// Field KoumokuN of the company's flag table becomes PrnMenuFlag[N]. Clearing one salary flag
// blanks one button and leaves its group available, while clearing all six bonus flags turns the
// whole group off and hides its menu item.
TEST_F(MainWindowTest, APrintMenuFlagOfZeroEmptiesItsButtonAndStopsIt)
{
    {
        db::Table t(db::Database(company), QStringLiteral("tPMMente.DB"));
        t.first();
        t.edit();
        t[QStringLiteral("Koumoku1")].setAsBoolean(false);  // 給与明細書
        for (int i : {4, 5, 14, 15, 16, 17})                 // the whole bonus group
            t[QStringLiteral("Koumoku%1").arg(i)].setAsBoolean(false);
        t.post();
    }
    // The menus read the global flags, not the table, so the edit takes effect only after this
    // reload. The block above has closed the table by then.
    fmMain->procCoInfoUpDate(fmMain->windowTitle());
    EXPECT_EQ(PrnMenuFlag[1], 0);
    EXPECT_EQ(PrnMenuFlag[2], 1);
    EXPECT_EQ(PrnGroupFlag[GroupSyoyo], 0);
    EXPECT_FALSE(fmMain->menuItem(QStringLiteral("M_B_4"))->isVisible());
    EXPECT_TRUE(fmMain->menuItem(QStringLiteral("M_B_3"))->isVisible());

    // The salary reports need a month in process; without one, Button[2] would stay idle and prove
    // nothing about its flag.
    KaisyaDef.KyuyoSyoriMM = 4;
    fmMain->procMenuCommand(303);
    auto* menu = qobject_cast<TfmPrintSubMenu*>(fmMain->childForm(QStringLiteral("fmMKyuyo")));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->Button[1]->text().isEmpty());
    EXPECT_EQ(menu->Button[2]->text(), QStringLiteral("支給控除一覧表"));
    // Button 16 is the close button and lies outside the report buttons 1 to 15, so no print flag
    // blanks it.
    EXPECT_EQ(menu->Button[16]->text(), QStringLiteral("閉じる"));
    menu->Button[1]->click();
    EXPECT_FALSE(calls.contains(QStringLiteral("funcPRMeisaisyo")));
    menu->Button[2]->click();
    EXPECT_TRUE(calls.contains(QStringLiteral("procPRSikyuKoujyoList")));

    // The bonus group is off: its command does nothing at all.
    fmMain->procMenuCommand(304);
    EXPECT_FALSE(fmMain->funcFormExists(QStringLiteral("fmMSyoyo")));

    // The menu window blanks the bonus button but still sends its code.
    fmMain->M_F_MClick();
    TfmMenu* m = fmMain->menuWindow();
    ASSERT_NE(m, nullptr);
    m->MainButtonClick(MenuGroup::Receive);
    EXPECT_TRUE(m->pbtnPnlBtn[4]->Caption().isEmpty());
    // Caption and code are decided separately: the button is blank, yet 304 is still sent, and the
    // refusal happens in procMenuCommand as checked above.
    EXPECT_EQ(m->subButtonCode(4), 304);
    EXPECT_EQ(m->pbtnPnlBtn[3]->Caption(), QStringLiteral("給 与  印 刷"));
}

// Every button of the salary and bonus print menus over its flag, the
// operator's level and the month or round in process: its caption, whether
// it runs its report with which kind, and the history rows around it.
TEST_F(MainWindowTest, SalaryAndBonusPrintMenusButtonByButton)
{
    // One row per report button. The flag number is independent of the button number: button 4 of
    // the salary menu uses flag 6. Where both menus share a routine, the first argument tells them
    // apart, 0 for salary and 1 for bonus. The attendance list alone needs no level, and the
    // resident tax transfer form alone needs no period.
    const struct {
        const char* form;
        int button;
        const char* caption;
        int flag;
        const char* routine;
        QList<int> args;
        bool needsLevel, needsPeriod;
    } buttons[] = {
        {"fmMKyuyo", 1, "給与明細書", 1, "funcPRMeisaisyo", {0, 0}, true, true},
        {"fmMKyuyo", 2, "支給控除一覧表", 2, "procPRSikyuKoujyoList", {0}, true, true},
        {"fmMKyuyo", 3, "勤怠一覧表", 3, "procPRKintaiList", {}, false, true},
        {"fmMKyuyo", 4, "所得税徴収高計算書用資料", 6, "procPRSyotokuZeiList", {}, true, true},
        {"fmMKyuyo", 5, "住民税一覧表", 7, "procPRJyuminzeiList", {}, true, true},
        {"fmMKyuyo", 6, "住民税給与所得異動届資料", 8, "procPRJyuminzeiTodoke", {}, true, false},
        {"fmMKyuyo", 7, "賃金台帳", 9, "procPRNewChinginDaicyo", {}, true, true},
        {"fmMKyuyo", 9, "ＦＢデータ作成", 10, "procFBDataCreate", {0}, true, true},
        {"fmMKyuyo", 10, "給与金種表", 11, "procPRKinsyuList", {0}, true, true},
        {"fmMKyuyo", 11, "給与振込一覧表", 12, "procPRGinkouFurikomiList", {0}, true, true},
        {"fmMKyuyo", 12, "給与振込依頼書", 13, "procPRFBDataList", {0}, true, true},
        {"fmMSyoyo", 1, "賞与明細書", 4, "funcPRMeisaisyo", {1, 0}, true, true},
        {"fmMSyoyo", 2, "支給控除一覧表", 5, "procPRSikyuKoujyoList", {1}, true, true},
        {"fmMSyoyo", 9, "ＦＢデータ作成", 14, "procFBDataCreate", {1}, true, true},
        {"fmMSyoyo", 10, "賞与金種表", 15, "procPRKinsyuList", {1}, true, true},
        {"fmMSyoyo", 11, "賞与振込一覧表", 16, "procPRGinkouFurikomiList", {1}, true, true},
        {"fmMSyoyo", 12, "賞与振込依頼書", 17, "procPRFBDataList", {1}, true, true},
    };
    MsgScript script;
    // Each button passes through eight combinations of flag, level and period. Button 1 runs in
    // one of them, with flag 1, level 3 and a month set; button 3 runs in two, because the level
    // does not matter to it.
    for (const auto& b : buttons) {
        const bool bonus = QLatin1String(b.form) == QLatin1String("fmMSyoyo");
        const PrintEntry* entry = nullptr;
        for (const PrintEntry& e : findPrintSubMenu(QLatin1String(b.form))->entries)
            if (e.button == b.button)
                entry = &e;
        ASSERT_NE(entry, nullptr) << b.form << " " << b.button;
        // Several entries share a routine: its stand-in watches this entry's job.
        stub(TargetKind::Routine, entry->routine, entry->jobNo);
        for (int flag : {0, 1}) {
            // Set before the menu is built, because FormCreate takes the captions from the flags;
            // hence a new menu for each flag value.
            PrnMenuFlag[b.flag] = flag;
            std::unique_ptr<TfmPrintSubMenu> menu(funcPrintSubMenuCreate(QLatin1String(b.form)));
            menu->FormCreate();
            EXPECT_EQ(menu->Button[b.button]->text(), flag ? QString::fromUtf8(b.caption) : QString())
                << b.form << " Button" << b.button;
            for (int level : {2, 3}) {
                for (bool period : {false, true}) {
                    SCOPED_TRACE(testing::Message() << b.form << " Button" << b.button << " flag " << flag << " level "
                                                    << level << " period " << period);
                    SysDef.Level = level;
                    // Only the period that belongs to the menu under test is filled in. A bonus
                    // button that looked at the salary month instead of the bonus round would find
                    // 0 and not run.
                    KaisyaDef.KyuyoSyoriMM = !bonus && period ? 4 : 0;
                    KaisyaDef.SyoyoSyoriKai = bonus && period ? 1 : 0;
                    calls.clear();
                    lastArgs.clear();
                    // Closed rows pile up over the combinations, so the change caused by this
                    // click is compared and not the total.
                    const HistoryRows before = historyOf(company, entry->jobNo);
                    menu->Button[b.button]->click();
                    const bool runs = flag && (!b.needsLevel || level >= 3) && (!b.needsPeriod || period);
                    EXPECT_EQ(calls, runs ? QStringList{QLatin1String(b.routine)} : QStringList());
                    const HistoryRows after = historyOf(company, entry->jobNo);
                    EXPECT_EQ(after.closed - before.closed, runs ? 1 : 0);
                    EXPECT_EQ(after.open, 0);
                    if (runs) {
                        EXPECT_EQ(lastArgs, b.args);
                        // One open row while the routine ran and none afterwards: the start is
                        // recorded before the report and completed after it.
                        EXPECT_EQ(during[QLatin1String(b.routine)].open, 1);
                    }
                }
            }
        }
        // Restores the flag so that later rows start with this button's report enabled.
        PrnMenuFlag[b.flag] = 1;
    }
    SysDef.Level = 4;
    // Buttons without a row keep no caption and do nothing.
    for (const char* form : {"fmMKyuyo", "fmMSyoyo"}) {
        std::unique_ptr<TfmPrintSubMenu> menu(funcPrintSubMenuCreate(QLatin1String(form)));
        menu->FormCreate();
        for (int n = 1; n <= 15; ++n)
            if (!menu->entryOf(n))
                EXPECT_TRUE(menu->Button[n]->text().isEmpty()) << form << " " << n;
    }
}

// The management menu: a button shows its caption and acts only with its
// flag, for an operator of level 3; the tenth report is job 30710.
TEST_F(MainWindowTest, ManagementMenuByItsFlags)
{
    MsgScript script;
    // The ten reports use flags 18 to 27, so flag 18 is the first and flag 22 the fifth. The
    // conditional applies to the whole comparison, giving 1 for those two flags and 0 for the
    // rest.
    for (int f = 18; f <= 27; ++f)
        PrnMenuFlag[f] = f == 18 || f == 22 ? 1 : 0;
    SysDef.Level = 3;
    std::unique_ptr<TfmPrintSubMenu> menu(funcPrintSubMenuCreate(QStringLiteral("fmMKanri")));
    menu->FormCreate();
    for (int n = 1; n <= 15; ++n) {
        const QString expected = n == 1   ? QStringLiteral("合計賃金推移表")
                                 : n == 9 ? QStringLiteral("部門比較給与一覧表")
                                          : QString();
        EXPECT_EQ(menu->Button[n]->text(), expected) << n;
    }
    calls.clear();
    menu->Button[2]->click();
    menu->Button[14]->click();
    EXPECT_TRUE(calls.isEmpty());
    menu->Button[9]->click();
    EXPECT_EQ(calls, QStringList{QStringLiteral("procPRShikyuHikakuList")});
    EXPECT_EQ(lastArgs, (QList<int>{0, 0}));
    // The job number is 307 followed by the report's position: the first is 3071, the fifth 3075
    // and the tenth 30710, not 3080.
    EXPECT_EQ(historyOf(company, 3075).closed, 1);

    // Below level 3 nothing runs and no history is written.
    SysDef.Level = 2;
    calls.clear();
    menu->Button[1]->click();
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(historyOf(company, 3071).closed, 0);

    SysDef.Level = 3;
    // The menu is not built again after this change, so the click below works only if the flag is
    // read when the button is pressed.
    PrnMenuFlag[27] = 1;
    // Registered again with job 30710, so the sampled rows are those of the tenth report whichever
    // entry SetUp last used for this name.
    stub(TargetKind::Routine, QStringLiteral("procPRKintaiHikakuList"), 30710);
    menu->Button[14]->click();
    EXPECT_EQ(calls, QStringList{QStringLiteral("procPRKintaiHikakuList")});
    EXPECT_EQ(lastArgs, (QList<int>{1}));
    EXPECT_EQ(historyOf(company, 30710).closed, 1);
    EXPECT_EQ(during[QStringLiteral("procPRKintaiHikakuList")].open, 1);
    SysDef.Level = 4;
}

TEST_F(MainWindowTest, TheMenuWindowShowsWhatTheOperatorMayUse)
{
    fmMain->M_F_MClick();
    TfmMenu* m = fmMain->menuWindow();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->selectedGroup(), MenuGroup::Input);
    EXPECT_EQ(m->pbtnPnlBtn[0]->Caption(), QStringLiteral("勤怠データ入力"));
    // Without the attendance module its entry and group are blank and silent.
    EXPECT_TRUE(m->pbtnPnlBtn[4]->Caption().isEmpty());
    // Here the code itself is 0, unlike the entries further down that lose their caption but still
    // send a code.
    EXPECT_EQ(m->subButtonCode(4), 0);
    m->MainButtonClick(MenuGroup::Attendance);
    for (int i = 0; i < kSubButtons; ++i)
        EXPECT_EQ(m->subButtonCode(i), 0) << i;

    // Below level 4 the operator registration is blank but its code goes out.
    SysDef.Level = 3;
    m->MainButtonClick(MenuGroup::Environment);
    EXPECT_TRUE(m->pbtnPnlBtn[0]->Caption().isEmpty());
    // The code goes out although the caption is blank; procMenuCommand is what turns a low level
    // away.
    EXPECT_EQ(m->subButtonCode(0), 601);
    SysDef.Level = 4;
    // Redraws the captions of the group already selected, so a changed level shows without
    // choosing the group again.
    m->procSubCaptions();
    EXPECT_EQ(m->pbtnPnlBtn[0]->Caption(), QStringLiteral("オペレータ登録"));

    // My Number settings need the administrator's right for its caption,
    // but the flag alone decides the code.
    OpMNAdmin = false;
    m->MainButtonClick(MenuGroup::Settings);
    EXPECT_TRUE(m->pbtnPnlBtn[3]->Caption().isEmpty());
    // The right is withheld, yet the code remains 404. The command's own check then refuses it, so
    // the blank caption is not the barrier.
    EXPECT_EQ(m->subButtonCode(3), 404);

    // Arrow keys walk the main buttons in their two orders.
    m->MainButtonClick(MenuGroup::Input);
    // Each key is sent to the button of the group just selected: after Right has chosen Receive,
    // the next key goes to bbtnBitBtn4, and after Environment to bbtnBitBtn5.
    QTest::keyClick(m->bbtnBitBtn1, Qt::Key_Right);
    EXPECT_EQ(m->selectedGroup(), MenuGroup::Receive);
    QTest::keyClick(m->bbtnBitBtn4, Qt::Key_Down);
    EXPECT_EQ(m->selectedGroup(), MenuGroup::Environment);
    QTest::keyClick(m->bbtnBitBtn5, Qt::Key_Left);
    EXPECT_EQ(m->selectedGroup(), MenuGroup::Settings);
    m->MainButtonClick(MenuGroup::Input);
    QTest::keyClick(m->bbtnBitBtn1, Qt::Key_Up);
    EXPECT_EQ(m->selectedGroup(), MenuGroup::Attendance);
    // Enter goes to the sub-buttons, which wrap around.
    m->MainButtonClick(MenuGroup::File);
    QTest::keyClick(m->bbtnBitBtn3, Qt::Key_Return);
    EXPECT_EQ(m->highlightedSubButton(), 0);
    QTest::keyClick(m->pbtnPnlBtn[0], Qt::Key_Up);
    // Sub-buttons are counted from 0, and Up from the first one lands on index 8.
    EXPECT_EQ(m->highlightedSubButton(), 8);
}

TEST_F(MainWindowTest, FormSizeResetRewritesTheRememberedSizes)
{
    // The numbers run top, left, height, width, unlike Qt's x, y, width, height: the first row
    // means a window 900 wide and 700 high at x 20, y 10.
    struct Row {
        const char* name;
        int top, left, height, width;
    };
    // The dialogs start with values of 1 that cannot pass for their proper places, so the expected
    // figures can only come from the command. The main window's own row must survive unchanged.
    const Row before[] = {{"fmMain", 10, 20, 700, 900},
                          {"fmCompany", 1, 1, 1, 1},
                          {"fmServer", 1, 1, 1, 1},
                          {"fmOpInfSet", 1, 1, 1, 1},
                          {"fmSyain", 50, 60, 300, 400}};
    // Window style 0: the fixed dialogs' places and the common work size.
    const Row after[] = {{"fmMain", 10, 20, 700, 900},
                         {"fmCompany", 287, 355, 410, 735},
                         {"fmServer", 287, 355, 400, 735},
                         {"fmOpInfSet", 328, 395, 356, 607},
                         {"fmSyain", 0, 0, 497, 788}};
    // The sizes are kept in the product's database, not in the company's.
    db::Database holder(inst.drive.product());
    {
        db::Table t(holder, QStringLiteral("mRsizeini.DB"));
        // Empties the table first, so each name occurs once and the lookup afterwards cannot hit
        // an older row.
        t.emptyTable();
        for (const Row& r : before) {
            t.append();
            t.field(0).setAsString(QString::fromLatin1(r.name));
            t[QStringLiteral("Top")].setAsInteger(r.top);
            t[QStringLiteral("Left")].setAsInteger(r.left);
            t[QStringLiteral("Height")].setAsInteger(r.height);
            t[QStringLiteral("Width")].setAsInteger(r.width);
            t.post();
        }
    }
    // The style is read by the command, so it has to be set before the call; other styles are not
    // covered here.
    WinStyleKbn = 0;
    MsgScript script;
    fmMain->M_E_3Click();
    // Opened anew after the command, so the rows are read as they now stand.
    db::Table t(holder, QStringLiteral("mRsizeini.DB"));
    for (const Row& r : after) {
        ASSERT_TRUE(t.locate(t.field(0).name(), {QString::fromLatin1(r.name)})) << r.name;
        EXPECT_EQ(t[QStringLiteral("Top")].asInteger(), r.top) << r.name;
        EXPECT_EQ(t[QStringLiteral("Left")].asInteger(), r.left) << r.name;
        EXPECT_EQ(t[QStringLiteral("Height")].asInteger(), r.height) << r.name;
        EXPECT_EQ(t[QStringLiteral("Width")].asInteger(), r.width) << r.name;
    }
    EXPECT_EQ(script.count(), 0);
}

namespace wd {

// The first place of the main window holds the employee window with its
// function keys where the screen allows, centred on the free area.
TEST(MainWindowPlace, FirstOpeningFitsTheLargestWorkWindowOnAnyScreen)
{
    struct Case {
        QRect available;
        QRect expected;
    };
    // Expected is 1040 by 820, shrunk to leave at least 8 pixels at each side and 24 above and
    // below. On 1920 by 1050 starting at y 30, x is (1920 - 1040) / 2 = 440 and y is 30 + (1050 -
    // 820) / 2 = 145. On 800 by 600 the size becomes 784 by 552.
    const Case cases[] = {
        {{0, 0, 1280, 1024}, {120, 102, 1040, 820}},
        {{0, 30, 1920, 1050}, {440, 145, 1040, 820}},
        {{0, 0, 1024, 768}, {8, 24, 1008, 720}},
        {{0, 0, 800, 600}, {8, 24, 784, 552}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(funcMainFirstPlace(c.available), c.expected) << c.available.width();
}

}  // namespace wd

// The declarations need an employee: without one the command says so and
// opens nothing.
// A print of the menus runs under the name its PDF is offered under, the
// premium list's by the payment it lists, and leaves no name behind.
TEST_F(MainWindowTest, APrintOfTheMenusNamesItsPdfByFormAndPeriod)
{
    // These three values make up the period part of the names: year 2026 with month 11, or with
    // bonus round 1.
    KaisyaDef.SyoriNen = 2026;
    KaisyaDef.KyuyoSyoriMM = 11;
    KaisyaDef.SyoyoSyoriKai = 1;
    int sikyuKbn = 0;
    // Captured by reference, so changing the local variable later changes the answer. Such lambdas
    // may run only while this test body is active; TearDown removes them after it.
    registerRoutine(QStringLiteral("funcGetSikyuKbn"), [&](const QList<int>&) { return sikyuKbn; });
    QStringList offered;
    for (const QString& r : {QStringLiteral("procPRSikyuKoujyoList"), QStringLiteral("procPrnHokeIchi")})
        registerRoutine(r, [&](const QList<int>&) {
            // The name is taken while the routine runs because it is cleared once the print ends.
            // Only the file name is compared, as the folder depends on the machine.
            offered << QFileInfo(funcPdfSuggestedPath()).fileName();
            return 1;
        });
    MsgScript script;
    fmMain->runPrintEntry(QStringLiteral("KyuyoPrint2"));
    fmMain->runPrintEntry(QStringLiteral("Syaho10"));
    // With 0 the premium list was named by the salary month, 2026年11月; with 1 it is named by the
    // bonus round, 2026年1回目.
    sikyuKbn = 1;
    fmMain->runPrintEntry(QStringLiteral("Syaho10"));
    EXPECT_EQ(offered, (QStringList{QStringLiteral("給与支給控除一覧表_2026年11月.pdf"), QStringLiteral("保険料一覧表_2026年11月.pdf"),
                                    QStringLiteral("保険料一覧表_2026年1回目.pdf")}))
        << script.shown().value(0).text.toStdString();
    EXPECT_TRUE(PdfFormName.isEmpty());
}

TEST_F(MainWindowTest, TheDeclarationCommandWantsAnEmployee)
{
    // Removes the employee added by SetUp. Level 3 then rules out the level as the cause of the
    // refusal.
    db::Database(company).execSQL(QStringLiteral("DELETE FROM \"mSyain.DB\""));
    SysDef.Level = 3;
    MsgScript script;
    fmMain->procMenuCommand(207);
    ASSERT_EQ(script.count(), 1);
    // The line break is turned into a comma so that the two-line message can be compared as one
    // string.
    EXPECT_EQ(QString(script.shown().at(0).text).replace(QLatin1Char('\n'), QLatin1Char(',')),
              QStringLiteral("社員が１人も登録されていません。,まず社員情報設定にて社員を登録して下さい。"));
    EXPECT_FALSE(calls.contains(QStringLiteral("TmdlNSinkokuInput")));
}

// The attendance button's glyph is read from the product folder as a file
// of ours: a bitmap shows, and a FIFO someone put in its place is passed
// over without a wait, the button still there.
TEST_F(MainWindowTest, TheAttendanceGlyphIsReadAsAFileNeverWaitedOn)
{
    const QString glyph = inst.drive.path(QStringLiteral("Syuugyo.bmp"));
    // The bitmap round comes first and shows that the icon is really loaded, so the empty icon in
    // the FIFO round has a meaning.
    for (const bool fifo : {false, true}) {
        SCOPED_TRACE(fifo ? "a FIFO" : "the bitmap");
        std::unique_ptr<test::PlantedFifo> planted;
        if (fifo) {
            planted = std::make_unique<test::PlantedFifo>(glyph, 2000);
            ASSERT_TRUE(planted->isValid());
        } else {
            // QFile::copy does not overwrite an existing file, so any earlier one has to go first.
            QFile::remove(glyph);
            ASSERT_TRUE(QFile::copy(test::binFolder() + QStringLiteral("/install/Option/Syuugyo.bmp"), glyph));
        }
        // A menu window from an earlier round would keep the icon it already has. Deleting it
        // makes M_F_MClick build a new one, which reads the file again.
        if (TfmMenu* old = fmMain->menuWindow())
            delete old;
        fmMain->M_F_MClick();
        TfmMenu* m = fmMain->menuWindow();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->bbtnBitBtn6->text(), QStringLiteral("就業管理"));
        // The icon must be empty exactly when the FIFO is in place, so one comparison serves both
        // rounds.
        EXPECT_EQ(m->bbtnBitBtn6->icon().pixmap(32, 32).isNull(), fifo);
        if (planted)
            EXPECT_FALSE(planted->waitedOn()) << "the menu waited on the FIFO";
    }
}
