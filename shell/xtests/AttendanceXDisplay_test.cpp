// The attendance windows on a real X display with a window manager, the
// attendance option laid as the set-up lays it: the work patterns taking
// the header's times as they are typed, the time card of an employee
// without a calendar, the transfer's list and the stamp import's file
// dialog. Run through run-under-x.
#include "apps/wagedesk/ProgramWindows.h"
#include "attendance/ui/gKinmu.h"
#include "attendance/ui/gTSErr.h"
#include "attendance/ui/gTimeCard.h"
#include "attendance/ui/mPrnTSErrList.h"
#include "attendance/dmSG.h"
#include "foundation/controls/KikanPanel.h"
#include "attendance/ui/mMeisaiPush.h"
#include "attendance/ui/mTSGet2.h"
#include "foundation/controls/KeyEdit.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGlobal.h"
#include "foundation/forms/gProgressBar.h"
#include "platform/db/Query.h"
#include "platform/widgets/grid.h"
#include "shell/gMain.h"
#include "shell/tests/ProgramFixture.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTest>

using namespace wd;
using test::Installation;
using test::whenModal;

namespace {

const QString kAdminPassword = QStringLiteral("admin1");

void settle(int ms = 300)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qWait(10);
    }
}

class AttendanceXDisplay : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerProgramWindows(); }

    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under run-under-x";
        company = inst.makeCompany();
        storeOperatorPassword(inst.keltonDb(), QStringLiteral("5903"), kAdminPassword);
        // The attendance option, as the set-up lays it.
        ASSERT_TRUE(QFile::copy(test::binFolder() + QStringLiteral("/install/Option/Syuugyo.bmp"),
                                inst.drive.path(QStringLiteral("Syuugyo.bmp"))));
    }

    void startProgram()
    {
        whenModal<TfmOperator>([](TfmOperator* d) {
            d->kedtOpCode->setText(QStringLiteral("5903"));
            d->kedtPassword->setText(kAdminPassword);
            d->btnOkClick();
        });
        ASSERT_EQ(inst.start(), StartState::Ready);
        fmMain->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fmMain));
        fmMain->activateWindow();
        settle();
    }

    // A work window of the attendance menu, shown whole in the work area.
    template <class T>
    T* openFromMenu(const char* entry, const char* form)
    {
        auto* item = fmMain->findChild<QAction*>(QString::fromLatin1(entry));
        EXPECT_NE(item, nullptr) << entry;
        if (!item)
            return nullptr;
        EXPECT_TRUE(item->isVisible()) << entry << ": the attendance menu is shown with the option";
        item->trigger();
        settle();
        auto* w = qobject_cast<T*>(fmMain->childForm(QString::fromLatin1(form)));
        EXPECT_NE(w, nullptr) << form;
        if (w) {
            EXPECT_TRUE(w->isVisible());
            EXPECT_FALSE(w->visibleRegion().isEmpty());
        }
        return w;
    }

    static void typeInto(QLineEdit* e, const QString& text)
    {
        QTest::mouseClick(e, Qt::LeftButton);
        settle(50);
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Tab);
        settle(50);
    }

    void addEmployee(int key, const QString& name)
    {
        db::Query(db::Database(QStringLiteral("Kelton")),
                  QStringLiteral("INSERT OR IGNORE INTO mBumon (SearchKey, BumonCD1, BumonLevel, BumonNM1) VALUES (1, '01', 0, '本社')"))
            .execSQL();
        db::Query q(db::Database(QStringLiteral("Kelton")),
                    QStringLiteral("INSERT INTO mSyain (SearchKey, SyainCD, SyainNM, KyuyoMeisai, SyoyoMeisai, Bumon, NyusyaDay) "
                                   "VALUES (:K, :C, :N, 1, 5, 1, '2015-04-01')"));
        q.bind(QStringLiteral("K"), key);
        q.bind(QStringLiteral("C"), QString::asprintf("%04d", key));
        q.bind(QStringLiteral("N"), name);
        q.execSQL();
    }

    // From the menu, the time card and then the missing-stamp check open on
    // month, and the check's list print offers it; with noneRed no month
    // button of the check is red.
    void expectMenusOpenOn(int month, bool noneRed)
    {
        MsgScript script;
        fmMain->procMenuCommand(502);
        settle(500);
        auto* card = qobject_cast<attendance::TfmTimeCard*>(fmMain->childForm(QStringLiteral("fmTimeCard")));
        ASSERT_NE(card, nullptr) << script.shown().value(0).text.toStdString();
        EXPECT_TRUE(card->sbtnMon[size_t(month - 1)]->isChecked());
        fmMain->procMenuCommand(503);
        settle(500);
        auto* w = qobject_cast<attendance::TfmTSErr*>(fmMain->childForm(QStringLiteral("fmTSErr")));
        ASSERT_NE(w, nullptr) << script.shown().value(0).text.toStdString();
        EXPECT_EQ(w->ShownMonth, month);
        EXPECT_TRUE(w->sbtnMon[size_t(month - 1)]->isChecked());
        EXPECT_EQ(attendance::SGPeriod.SGMonth, month);
        for (int m = 1; noneRed && m <= 12; ++m)
            EXPECT_NE(w->sbtnMon[size_t(m - 1)]->palette().color(QPalette::ButtonText), QColor(Qt::red)) << m;
        bool seen = false;
        whenModal<attendance::TmdlPrnTSErrList>([&](attendance::TmdlPrnTSErrList* d) {
            settle();
            seen = true;
            EXPECT_EQ(d->pnlKikan->Stno(), month);
            d->reject();
        });
        w->btnF3Click();
        settle();
        EXPECT_TRUE(seen);
        qobject_cast<QMdiSubWindow*>(w->parentWidget())->close();
        settle();
    }

    Installation inst;
    QString company;
};

}  // namespace

TEST_F(AttendanceXDisplay, ANewPatternTakesTheHeadersTimesAsTheyAreTyped)
{
    startProgram();
    MsgScript script;
    auto* w = openFromMenu<attendance::TfmKinmu>("M_W_3", "fmKinmu");
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->bbtn1, Qt::LeftButton);
    settle(100);
    QTest::keyClicks(w->kedtKinmNM, QStringLiteral("nikkin"));
    EXPECT_EQ(w->dbgrdList->CellText(w->dbgrdList->Items() - 1, 0), QStringLiteral("nikkin")) << "the new row shows its name";
    typeInto(w->kedtTHigawari, QStringLiteral("5"));
    typeInto(w->kedtTTyokkou, QStringLiteral("9.00"));
    typeInto(w->kedtTTyokki, QStringLiteral("18:00"));
    EXPECT_EQ(w->kedtTTyokkou->text(), QStringLiteral("9:00"));
    Grid* g = w->pgridJikantai;
    ASSERT_GT(g->Items(), 0);
    EXPECT_TRUE(g->isVisible());
    EXPECT_EQ(g->CellText(0, attendance::TfmKinmu::kColStart), QStringLiteral("9:00"));
    EXPECT_EQ(g->CellText(0, attendance::TfmKinmu::kColEnd), QStringLiteral("18:00"));
    // Leaving the editor for the list stores the pattern with them.
    QTest::mouseClick(w->dbgrdList->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    settle(200);
    db::Query q(db::Database(QStringLiteral("Kelton")),
                QStringLiteral("SELECT T.StartTime, T.EndTime FROM tKinTod T JOIN mKinmu K ON K.Searchkey = T.Kinmu "
                               "WHERE K.KinmuNM = 'nikkin' AND T.Komoku = :S"));
    q.bind(QStringLiteral("S"), g->CellText(0, attendance::TfmKinmu::kColKey).toInt());
    q.open();
    ASSERT_FALSE(q.eof()) << script.shown().value(0).text.toStdString();
    EXPECT_DOUBLE_EQ(q.field(0).asFloat(), 9.0);
    EXPECT_DOUBLE_EQ(q.field(1).asFloat(), 18.0);
    // A start typed as 9.75, 9:60 or 1e1 is refused by its name and the
    // edit keeps 9:00; the break edits read alike.
    for (const char* typed : {"9.75", "9:60", "1e1"}) {
        const int before = script.count();
        typeInto(w->kedtTTyokkou, QString::fromLatin1(typed));
        EXPECT_EQ(w->kedtTTyokkou->text(), QStringLiteral("9:00")) << typed;
        ASSERT_EQ(script.count(), before + 1) << typed;
        EXPECT_TRUE(script.shown().last().text.startsWith(QStringLiteral("開始時間の時間が正しくありません。"))) << typed;
    }
    EXPECT_EQ(g->CellText(0, attendance::TfmKinmu::kColStart), QStringLiteral("9:00"));
    qobject_cast<QMdiSubWindow*>(w->parentWidget())->close();
    settle();
}

TEST_F(AttendanceXDisplay, TheTimeCardOfAnEmployeeWithoutACalendarSaysWhereToSetIt)
{
    addEmployee(1, QStringLiteral("山田"));
    startProgram();
    MsgScript script;
    fmMain->procMenuCommand(502);
    settle(500);
    auto* w = qobject_cast<attendance::TfmTimeCard*>(fmMain->childForm(QStringLiteral("fmTimeCard")));
    ASSERT_NE(w, nullptr) << script.shown().value(0).text.toStdString();
    ASSERT_EQ(w->pgridTimeC->Items(), 0);
    ASSERT_TRUE(w->lblMissing->isVisible());
    EXPECT_EQ(w->lblMissing->visibleRegion(), QRegion(w->lblMissing->rect())) << "whole on the screen, over the empty grid";
    EXPECT_TRUE(w->lblMissing->text().contains(QStringLiteral("社員就業設定")));
    EXPECT_GE(w->lblMissing->height(), w->lblMissing->heightForWidth(w->lblMissing->width()));
    qobject_cast<QMdiSubWindow*>(w->parentWidget())->close();
    settle();
}

// With March's salary started, the time card and then the missing-stamp
// check open on March, and the check's list print offers March.
TEST_F(AttendanceXDisplay, TheMissingStampCheckOpensOnTheMonthBeingWorked)
{
    startProgram();
    addEmployee(1, QStringLiteral("山田"));
    db::Query(db::Database(QStringLiteral("Kelton")), QStringLiteral("UPDATE mSimeSikyu SET KyuyoSyoriMM = 3")).execSQL();
    KaisyaDef.KyuyoSyoriMM = 3;
    expectMenusOpenOn(3, false);
}

// A company taken on in December, its first salary not yet started: the
// time card, the missing-stamp check and its list print open on December,
// no month red.
TEST_F(AttendanceXDisplay, ACompanyTakenOnInDecemberWorksDecemberBeforeItsSalaryStarts)
{
    db::Query(db::Database(company), QStringLiteral("UPDATE mSimeSikyu SET KyuyoKaisiMM = 12, KyuyoSyoriMM = 0")).execSQL();
    startProgram();
    addEmployee(1, QStringLiteral("山田"));
    ASSERT_EQ(KaisyaDef.KyuyoKaisiMM, 12);
    ASSERT_EQ(KaisyaDef.KyuyoSyoriMM, 0);
    expectMenusOpenOn(12, true);
}

// The salary wizard's time card and missing-stamp steps are windows of
// their own, framed by the manager and standing in the middle of the
// screen rather than over the main window's corner.
TEST_F(AttendanceXDisplay, TheWizardsAttendanceStepsStandInTheMiddleOfTheScreen)
{
    db::Query(db::Database(company), QStringLiteral("UPDATE mSimeSikyu SET KyuyoSyoriMM = 3")).execSQL();
    startProgram();
    addEmployee(1, QStringLiteral("山田"));
    MsgScript script;
    const std::pair<const char*, int (*)(int)> steps[] = {{"fmTimeCard", attendance::procTimeCardShow},
                                                          {"fmTSErr", attendance::procTSErrShow}};
    for (const auto& [name, run] : steps) {
        bool seen = false;
        test::whenModalNamed(QString::fromLatin1(name), [&](QWidget* w) {
            settle();
            seen = true;
            auto* form = qobject_cast<TfmDefaultForm*>(w);
            ASSERT_NE(form, nullptr) << name;
            EXPECT_TRUE(w->isWindow()) << name;
            const QRect screen = w->screen()->availableGeometry();
            const QRect frame = w->frameGeometry();
            EXPECT_TRUE(screen.contains(frame)) << name;
            EXPECT_LE((frame.center() - screen.center()).manhattanLength(), 8)
                << name << " frame at " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
            QTest::mouseClick(form->btnCancel, Qt::LeftButton);
        });
        EXPECT_EQ(run(1), 4) << name;
        settle();
        EXPECT_TRUE(seen) << name;
    }
}

TEST_F(AttendanceXDisplay, TheTransferListsEmployeesWithoutTheirKeys)
{
    addEmployee(1, QStringLiteral("山田"));
    addEmployee(2, QStringLiteral("佐藤"));
    startProgram();
    MsgScript script;
    bool seen = false;
    whenModal<attendance::TmdlMeisaiPush>([&](attendance::TmdlMeisaiPush* d) {
        settle();
        seen = true;
        ASSERT_EQ(d->clistListA->count(), 2);
        for (int i = 0; i < d->clistListA->count(); ++i)
            EXPECT_FALSE(d->clistListA->item(i)->text().contains(QLatin1Char('*'))) << d->clistListA->item(i)->text().toStdString();
        EXPECT_FALSE(d->clistListA->visibleRegion().isEmpty());
        d->reject();
    });
    fmMain->procMenuCommand(506);
    settle();
    EXPECT_TRUE(seen);
}

TEST_F(AttendanceXDisplay, TheStampImportOffersCsvTextAndEveryFile)
{
    startProgram();
    MsgScript script;  // the question before the choice answered OK
    QStringList filters;
    whenModal<attendance::TmdlTSGet2>([&](attendance::TmdlTSGet2* d) {
        settle();
        whenModal<QFileDialog>([&](QFileDialog* f) {
            settle();
            filters = f->nameFilters();
            EXPECT_FALSE(f->visibleRegion().isEmpty());
            f->reject();
        });
        QTest::mouseClick(d->btnSansyo, Qt::LeftButton);
        settle();
        d->btnOkClick(false);
    });
    fmMain->procMenuCommand(507);
    settle();
    ASSERT_FALSE(filters.isEmpty());
    EXPECT_TRUE(filters.first().contains(QStringLiteral("*.csv")) && filters.first().contains(QStringLiteral("*.txt")))
        << filters.first().toStdString();
    EXPECT_TRUE(filters.last().contains(QStringLiteral("(*)"))) << filters.last().toStdString();
}

// The stamp import's operation, which the operator may cancel, on the
// desktop: once it proves long its progress comes up framed and whole above
// the import dialog, and its cancel button, clicked, ends the steps.
TEST_F(AttendanceXDisplay, TheCancelableProgressComesUpAboveTheImportAndItsCancelEndsIt)
{
    startProgram();
    MsgScript script;
    bool seen = false;
    whenModal<attendance::TmdlTSGet2>([&](attendance::TmdlTSGet2* d) {
        settle();
        seen = true;
        // An ordinary run shows at its start, above the dialog, and hides at
        // its end.
        procProgressSetCount(1, 2);
        procProgressStep(QStringLiteral("一"));
        settle();
        ASSERT_TRUE(fmProgressBar->isVisible());
        EXPECT_GE(fmProgressBar->frameGeometry().width(), 200);
        EXPECT_GE(fmProgressBar->frameGeometry().height(), 50);
        EXPECT_EQ(QApplication::widgetAt(fmProgressBar->mapToGlobal(fmProgressBar->rect().center()))->window(),
                  fmProgressBar.data())
            << "above the import dialog";
        procProgressStep(QStringLiteral("二"));
        settle();
        EXPECT_FALSE(fmProgressBar->isVisible());
        {
            CancelableProgress operation;
            procProgressSetCount(1, 1000);
            QElapsedTimer t;
            t.start();
            // The loop of the operation lets no events in itself.
            while (!fmProgressBar->isVisible() && t.elapsed() < 5000) {
                procProgressStep(QStringLiteral("読込中"));
                QThread::msleep(20);
            }
            settle();
            ASSERT_TRUE(fmProgressBar->isVisible()) << "shown once the operation proves long";
            const QRect frame = fmProgressBar->frameGeometry();
            EXPECT_GE(fmProgressBar->width(), 200);
            EXPECT_GE(fmProgressBar->height(), 50);
            EXPECT_TRUE(d->screen()->availableGeometry().contains(frame));
            EXPECT_EQ(QApplication::widgetAt(fmProgressBar->mapToGlobal(fmProgressBar->rect().center()))->window(),
                      fmProgressBar.data())
                << "above the import dialog";
            EXPECT_FALSE(fmProgressBar->lblProgressBar->visibleRegion().isEmpty());
            auto* cancel = fmProgressBar->findChild<QPushButton*>();
            ASSERT_NE(cancel, nullptr);
            ASSERT_FALSE(cancel->visibleRegion().isEmpty());
            EXPECT_FALSE(funcProgressCanceled());
            // The click comes through the server while the steps go on.
            const QPoint at = cancel->mapToGlobal(cancel->rect().center());
            QProcess typist;
            typist.start(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                                                     QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
            t.restart();
            while (!funcProgressCanceled() && t.elapsed() < 10000) {
                procProgressStep(QStringLiteral("読込中"));
                QThread::msleep(20);
            }
            typist.waitForFinished();
            EXPECT_TRUE(funcProgressCanceled());
            settle();
            EXPECT_FALSE(fmProgressBar->isVisible());
        }
        EXPECT_FALSE(fmProgressBar->isModal());
        d->reject();
    });
    fmMain->procMenuCommand(507);
    settle();
    EXPECT_TRUE(seen);
}
