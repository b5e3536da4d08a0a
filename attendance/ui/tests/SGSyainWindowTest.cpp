// The employee attendance settings window on the tally's test company: the
// list with its order, department and status texts, the calendars offered,
// a save on leaving the panel and none through Esc, the first save of an
// employee without a setting, the calendar box without a choice, the
// time-card number's keys, and the remembered choices at closing.
#include "attendance/tests/TallyFixture.h"
#include "attendance/ui/gSGSyain.h"
#include "attendance/ui/mBuSelect.h"
#include "foundation/controls/FieldEdit.h"
#include "foundation/core/MsgScript.h"
#include "platform/testsupport/ui/ModalWait.h"
#include "platform/widgets/grid.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace wd::attendance::test {
namespace {

class SGSyainWindow : public TallyFixture {
protected:
    void SetUp() override
    {
        TallyFixture::SetUp();
        exec(QStringLiteral("INSERT INTO mCalend (Searchkey, SortKey, CalenderNM, MDesign) VALUES (2, 2, '工場', 9), (3, 3, '別', 8)"));
        addEmployee(3, QStringLiteral("鈴木"), kLayout, false);
        exec(QStringLiteral("UPDATE mSyain SET SyugyoKbn = 1, TaisyokuDay = '2024-03-31 00:00:00' WHERE SearchKey = 3"));
    }
    void TearDown() override
    {
        delete w_;
        SGBumonKey = -1;
        TallyFixture::TearDown();
    }
    TfmSGSyain* open()
    {
        w_ = new TfmSGSyain;
        w_->FormCreate();
        EXPECT_FALSE(w_->InitFailed);
        return w_;
    }
    QPointer<TfmSGSyain> w_;
};

TEST_F(SGSyainWindow, TheListAndTheShownEmployee)
{
    MsgScript script;
    TfmSGSyain& w = *open();
    EXPECT_EQ(w.lblListCnt->text(), QStringLiteral("3名")) << "the leaver too";
    EXPECT_EQ(w.lblSyainNM->text(), QStringLiteral("山田"));
    EXPECT_EQ(w.lblKMeisai->text(), QStringLiteral("テスト"));
    EXPECT_FALSE(w.stxtKeijyo->isVisibleTo(&w));
    // Only the layout group's calendars, "--- 使用しない ---" first.
    ASSERT_EQ(w.kcboxCalender->count(), 3);
    EXPECT_EQ(w.kcboxCalender->itemText(0), QStringLiteral("--- 使用しない ---"));
    EXPECT_EQ(w.kcboxCalender->currentText(), QStringLiteral("本社"));
    w.selectEmployee(2);
    EXPECT_EQ(w.stxtKeijyo->text(), QStringLiteral("退職者"));
    EXPECT_TRUE(w.stxtKeijyo->isVisibleTo(&w));
    EXPECT_EQ(w.stxtTaisyokuDay->text(), QStringLiteral("退職日: 3月 31日"));
    // No setting: "--- 使用しない ---" and no number; the first save makes it.
    EXPECT_EQ(w.kcboxCalender->currentIndex(), 0);
    EXPECT_TRUE(w.keditTimeCardNo->text().isEmpty());
    EXPECT_EQ(count("mSGSyain", "SearchKey = 3"), 0);
    ASSERT_TRUE(w.DbUpdate());
    EXPECT_EQ(intValue("mSGSyain", "SearchKey = 3", "Calender"), kNoCalender);
    // The order box rebuilds the list.
    exec(QStringLiteral("UPDATE mSyain SET SyainKN = CASE SearchKey WHEN 1 THEN 'ﾔﾏﾀﾞ' WHEN 2 THEN 'ｻﾄｳ' ELSE 'ｽｽﾞｷ' END"));
    w.kcboxSort->setCurrentIndex(2);
    w.kcboxSortChange();
    EXPECT_EQ(w.dbgrdList->CellText(0, 0), QStringLiteral("佐藤"));
    EXPECT_EQ(w.lblSyainNM->text(), QStringLiteral("佐藤"));
    // Picking "--- 使用しない ---" warns of what the save deletes.
    const int before = script.count();
    w.kcboxCalenderChange(0);
    ASSERT_EQ(script.count(), before + 1);
    EXPECT_EQ(script.shown().back().text, QStringLiteral("カレンダーを「--- 使用しない ---」に変更すると現在処理中の打刻情報は削除されます。"));
    // Closing remembers the order and the department.
    SGBumonKey = 1;
    w.close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(intValue("tSGSySor", "1", "Syain"), 2);
    EXPECT_EQ(intValue("tSGBuSel", "1", "Bumon"), 1);
    EXPECT_EQ(intValue("tSGSySor", "1", "TimeStamp"), 0) << "the time card's order is its own";
}

TEST_F(SGSyainWindow, SavedOnLeavingThePanelNeverThroughEsc)
{
    MsgScript script;
    TfmSGSyain& w = *open();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.keditTimeCardNo->setFocus();
    // Digits only, ten at the most: a letter, a minus or an eleventh digit
    // is not dropped or cut off but refused with the number, which goes
    // back to what it was.
    QTest::keyClicks(w.keditTimeCardNo, QStringLiteral("12a3-45678901"));
    EXPECT_EQ(w.keditTimeCardNo->text(), QStringLiteral("12a3-45678901"));
    FieldValue read;
    EXPECT_EQ(int(funcFieldRead(w.keditTimeCardNo, read)), int(FieldRead::Refused));
    EXPECT_TRUE(w.keditTimeCardNo->text().isEmpty());
    ASSERT_EQ(script.count(), 1);
    EXPECT_TRUE(script.shown().last().text.contains(QStringLiteral("タイムカードＮｏ")));
    w.keditTimeCardNo->setText(QStringLiteral("１２３４５６７８９０"));  // as the input method commits it
    EXPECT_EQ(int(funcFieldRead(w.keditTimeCardNo, read)), int(FieldRead::Ok));
    EXPECT_EQ(w.keditTimeCardNo->text(), QStringLiteral("1234567890")) << "full-width digits read as digits";
    w.btnESC->setFocus();
    EXPECT_TRUE(value("mSGSyain", "SearchKey = 1", "TimeCardNo").toString().isEmpty()) << "Esc never saves";
    script.ok();
    w.btnESCClick();
    EXPECT_TRUE(w.keditTimeCardNo->text().isEmpty()) << "reloaded";
    w.keditTimeCardNo->setFocus();
    QTest::keyClicks(w.keditTimeCardNo, QStringLiteral("0042"));
    w.kcboxCalender->setCurrentIndex(2);  // 工場
    w.dbgrdList->setFocus();
    EXPECT_EQ(value("mSGSyain", "SearchKey = 1", "TimeCardNo").toString(), QStringLiteral("0042"));
    EXPECT_EQ(intValue("mSGSyain", "SearchKey = 1", "Calender"), 2);
    // Two employees may share a number.
    w.selectEmployee(1);
    w.keditTimeCardNo->setFocus();
    QTest::keyClicks(w.keditTimeCardNo, QStringLiteral("0042"));
    w.kcboxSort->setFocus();
    EXPECT_EQ(value("mSGSyain", "SearchKey = 2", "TimeCardNo").toString(), QStringLiteral("0042"));
}

TEST_F(SGSyainWindow, ABoxWithoutAChoiceKeepsTheStoredCalendar)
{
    // The employee's layout changed: his calendar is no longer offered.
    exec(QStringLiteral("UPDATE mSyain SET KyuyoMeisai = 8 WHERE SearchKey = 1"));
    MsgScript script;
    TfmSGSyain& w = *open();
    EXPECT_EQ(w.kcboxCalender->currentIndex(), -1);
    EXPECT_EQ(w.kcboxCalender->count(), 2);
    const int stamps = count("tTCStamp", "Syain = 1");
    w.keditTimeCardNo->setText(QStringLiteral("7"));
    ASSERT_TRUE(w.DbUpdate());
    EXPECT_EQ(intValue("mSGSyain", "SearchKey = 1", "Calender"), 1);
    EXPECT_EQ(count("tTCStamp", "Syain = 1"), stamps);
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST_F(SGSyainWindow, ADepartmentWithoutEmployees)
{
    exec(QStringLiteral("INSERT INTO mBumon (SearchKey, BumonCD1, BumonLevel, BumonNM1) VALUES (60, '09', 0, '空')"));
    MsgScript script;
    TfmSGSyain& w = *open();
    wd::test::whenModal<TmdlBuSelect>([](TmdlBuSelect* shown) {
        TmdlBuSelect& d = *shown;
        d.procBumonKeySet(60);
        d.btnOk->click();
    });
    w.bbtnBuSelectClick();
    EXPECT_EQ(SGBumonKey, 60);
    EXPECT_EQ(w.lblListCnt->text(), QStringLiteral("0名"));
    EXPECT_FALSE(w.pnlClient->isEnabled());
    EXPECT_TRUE(w.DbUpdate());
    EXPECT_EQ(count("mSGSyain"), 2);
}

}  // namespace
}  // namespace wd::attendance::test
