// Payslip layout groups: the placement rules and their messages, the name
// check, the copy's name, the save with its key, marks and paid-leave
// corrections, the reset of overtime values, and the delete.
#include "masters/PayslipLayouts.h"

#include "foundation/core/MsgScript.h"
#include "masters/tests/CompanyFixture.h"

using namespace wd;
using namespace wd::masters;

namespace {

const QString kCaption = QStringLiteral("明細書設計");

// The tests work on the installed layouts: keys 1 to 4 are salary groups and key 5 is the bonus
// group. The item link is read once per test, so a test that changed the link row would have to
// read it again.
class PayslipLayouts : public test::CompanyFixture {
protected:
    void SetUp() override
    {
        // The base class must run first, because readItemLink needs the company database to be
        // ready.
        CompanyFixture::SetUp();
        link = readItemLink(company);
    }
    // Looks through the salary items, then the bonus items, and returns the first with this key.
    // If there is none, the test is marked as failed but runs on with an empty item.
    OfferedItem offered(int key)
    {
        for (int kind : {kSalary, kBonus})
            for (const OfferedItem& i : offeredLayoutItems(company, kind))
                if (i.key == key)
                    return i;
        ADD_FAILURE() << "item " << key << " is not offered";
        return {};
    }
    // Builds the state an editor holds just after opening a layout. The view and the shown copy
    // start out equal, and the leave snapshot is taken from the unedited view. Database changes
    // that the edit should see must therefore come before this call.
    LayoutEdit editOf(int key)
    {
        LayoutEdit e;
        e.view = e.shown = readLayoutView(company, key);
        e.salaryOpen = salaryMonthOpen(company);
        e.leave = leaveSnapshot(company, e.view, link);
        return e;
    }
    ItemLink link;
};

TEST_F(PayslipLayouts, PlacementRulesAndTheirMessages)
{
    LayoutView v = readLayoutView(company, 1);
    ASSERT_EQ(v.at(kPayment, 0).key, 14);  // 基本給 in payment slot 1
    struct Case {
        int area, slot, item;
        Placement expected;
        const char* message;  // the first line, "" for none
    };
    // The rows run in order on one view and build on each other. Item 14 starts in slot 0, so slot
    // 20 refuses it. Placing it on its own slot 0 takes it out, after which slot 20 accepts it,
    // and item 15 then replaces it there. Moving a row changes the results of those after it.
    const Case cases[] = {
        {kDeduction, 20, 14, Placement::WrongArea, "項目：『基本給』は『支給エリア』に設定して下さい。"},
        {kPayment, 20, 14, Placement::AlreadySet, "項目：『基本給』は既に設定されています。"},
        {kPayment, 0, 14, Placement::Emptied, ""},
        {kPayment, 20, 14, Placement::Placed, ""},
        {kPayment, 20, 15, Placement::Placed, ""},  // replaces 基本給
        {kDeduction, 20, 106, Placement::Placed, "項目：『健康保険（基本）』は『健康保険』の内訳金額です。"},
    };
    for (const Case& c : cases) {
        // A new script for each row keeps the count to the messages of that one placement.
        MsgScript script;
        const OfferedItem item = offered(c.item);
        EXPECT_EQ(placeItem(v, c.area, c.slot, item, link), c.expected) << c.item;
        // An empty text means that the placement must stay silent. A message does not by itself
        // mean refusal: item 106 is placed and still shows one.
        if (*c.message) {
            ASSERT_EQ(script.count(), 1) << c.item;
            if (c.item == 106)
                EXPECT_EQ(script.shown()[0].lines().size(), 3);
            else
                EXPECT_EQ(script.shown()[0].lines().first(), QString::fromUtf8(c.message));
        } else {
            EXPECT_EQ(script.count(), 0) << c.item;
        }
    }
    EXPECT_EQ(v.at(kPayment, 0).key, 0);
    EXPECT_EQ(v.at(kPayment, 20).key, 15);
    EXPECT_EQ(v.at(kDeduction, 20).key, 106);
}

TEST_F(PayslipLayouts, AClearedFixedSlotStaysFixed)
{
    // Columns count from 1 and slots from 0, so KintaiFlg1 marks attendance slot 0. The same shift
    // holds throughout: Kintai4 is slot 3 and Sikyu20 is slot 19.
    exec(QStringLiteral("UPDATE tMeisaiDesign SET KintaiFlg1 = 1 WHERE SearchKey = 1"));
    LayoutView v = readLayoutView(company, 1);
    ASSERT_TRUE(v.at(kAttendance, 0).fixed);
    {
        MsgScript script;
        EXPECT_EQ(placeItem(v, kAttendance, 0, offered(67), link), Placement::FixedSlot);
        EXPECT_EQ(script.shown().at(0).lines(),
                  (QStringList{QStringLiteral("項目：『出勤日数』は固定項目の為"), QStringLiteral("変更は行えません。")}));
    }
    // Clearing removes the item but not the mark, so the slot refuses a new item even when it is
    // empty.
    clearSlot(v, kAttendance, 0);
    EXPECT_EQ(v.at(kAttendance, 0).key, 0);
    EXPECT_TRUE(v.at(kAttendance, 0).fixed);
    MsgScript script;
    EXPECT_EQ(placeItem(v, kAttendance, 0, offered(67), link), Placement::FixedSlot);
    // The message names the item in the slot, not the one offered. The slot is now empty, so the
    // brackets are empty too, although item 67 was offered again.
    EXPECT_EQ(script.shown().at(0).lines().first(), QStringLiteral("項目：『』は固定項目の為"));
}

TEST_F(PayslipLayouts, TheNameCheckAndTheCopysName)
{
    struct Case {
        QString name;
        bool ok;
    };
    // ASCII spaces and tabs alone count as no name, but a single full-width space is accepted.
    // Blanks around real text do no harm.
    const Case cases[] = {{QString(), false}, {QStringLiteral("  "), false}, {QStringLiteral(" \t "), false},
                          {QStringLiteral("　"), true}, {QStringLiteral(" 月給 "), true}};
    for (const Case& c : cases) {
        MsgScript script;
        EXPECT_EQ(funcKeyCheck(c.name), c.ok) << c.name.toStdString();
        EXPECT_EQ(script.count(), c.ok ? 0 : 1);
    }
    LayoutView v = readLayoutView(company, 1);
    // The copy's prefix takes 5 bytes: four half-width characters and a space. Seven full-width
    // characters add 14, which makes 19, and an eighth would make 21. Half a character is never
    // kept to fill the last byte.
    v.name = QStringLiteral("あいうえおかきくけこ");  // 20 bytes
    const LayoutView copy = copyLayoutView(v);
    // Key 0 marks a view that has no stored row yet, so saving it creates a new group.
    EXPECT_EQ(copy.key, 0);
    EXPECT_EQ(copy.name, QStringLiteral("ｺﾋﾟｰ あいうえおかき"));  // 19 bytes: the cut character goes whole
    EXPECT_EQ(copy.at(kPayment, 0).key, 14);
}

TEST_F(PayslipLayouts, ASaveStoresSlotsAndOnlyTheAttendanceMarks)
{
    exec(QStringLiteral("UPDATE tMeisaiDesign SET KintaiFlg2 = 1, SikyuFlg1 = 1 WHERE SearchKey = 1"));
    // An item deleted from the master since the layout was saved.
    exec(QStringLiteral("UPDATE tMeisaiDesign SET Sikyu35 = 9999 WHERE SearchKey = 1"));
    // Slot 35 points at item 9999, which the master does not hold, so it is read as empty. The
    // copy saved below then stores 0 there and does not carry the dead key on.
    LayoutEdit e = editOf(1);
    EXPECT_TRUE(e.view.at(kPayment, 0).fixed);  // unsaved installed marks hold
    EXPECT_EQ(e.view.at(kPayment, 34).key, 0);
    LayoutEdit copy;
    copy.view = copy.shown = copyLayoutView(e.view);
    // The view and the shown copy are equal here, and the group is still stored because its key is
    // 0. It receives key 6, the next after the five installed groups.
    const LayoutSaveResult r = saveLayout(company, copy, kCaption);
    ASSERT_EQ(r.status, LayoutSaveResult::Saved);
    EXPECT_EQ(r.key, 6);
    const QString where = QStringLiteral("SearchKey = 6");
    EXPECT_EQ(value(QStringLiteral("tMeisaiDesign"), where, QStringLiteral("GroupNM")).toString(), QStringLiteral("ｺﾋﾟｰ 月給者"));
    EXPECT_EQ(intValue(QStringLiteral("tMeisaiDesign"), where, QStringLiteral("Sikyu1")), 14);
    EXPECT_EQ(intValue(QStringLiteral("tMeisaiDesign"), where, QStringLiteral("Sikyu35")), 0);
    EXPECT_EQ(intValue(QStringLiteral("tMeisaiDesign"), where, QStringLiteral("KintaiFlg2")), 1);
    EXPECT_EQ(intValue(QStringLiteral("tMeisaiDesign"), where, QStringLiteral("SikyuFlg1")), 0);
    // The save also brings the caller's view up to date: the payment mark that was not stored is
    // gone from it, and it carries the new key. A later save of the same edit thus updates group
    // 6.
    EXPECT_FALSE(copy.view.at(kPayment, 0).fixed);
    EXPECT_EQ(copy.view.key, 6);
    // Four installed salary groups and the copy make five; the bonus group is not in this list.
    EXPECT_EQ(layoutList(company, kSalary).size(), 5u);
}

TEST_F(PayslipLayouts, ANewGroupWithoutAKeyIsNotStored)
{
    // With this counter value no new key can be drawn. The save must then stop before it writes a
    // row, which the count at the end confirms.
    exec(QStringLiteral("UPDATE mReCount SET MEIDESIGN = -1"));
    LayoutEdit e;
    e.view = e.shown = newLayoutView(kBonus);
    e.view.name = QStringLiteral("新賞与");
    MsgScript script;
    EXPECT_EQ(saveLayout(company, e, kCaption).status, LayoutSaveResult::NoKey);
    EXPECT_EQ(count(QStringLiteral("tMeisaiDesign"), QStringLiteral("GroupNM = '新賞与'")), 0);
}

// An employee of layout 1 whose payslip of month 4 holds 1.5 paid-leave
// days in slot 4 and 2.30 hours in slot 14.
class LeaveCorrection : public PayslipLayouts {
protected:
    // Prepares an open salary month 4 in which layout 1 holds paid-leave days in slot 4 and hours
    // in slot 14. The payroll settings are global, so they are set here before a test opens an
    // edit or saves.
    void SetUp() override
    {
        PayslipLayouts::SetUp();
        // The layout's changes reach the payslips of the open month through
        // the engine.
        layKubunForEngine();
        KaisyaDef.SyoriNen = 2024;
        setRecordText(KaisyaDef.NendoNo, QStringLiteral("R06"));
        KaisyaDef.KyuyoSyoriMM = 4;
        // April's pay date: the year whose tax tables the payslips take.
        KaisyaDef.KyuyoSikyu04 = encodeDate(2024, 4, 25);
        KaisyaDef.KyuyoSimebi04 = encodeDate(2024, 4, 20);
        // The paid-leave hours and the linked overtime items are printed here.
        exec(QStringLiteral("UPDATE mKoumoku SET PrintFlg = 0 WHERE SearchKey IN (%1, %2)").arg(link.kintai[13]).arg(link.kintai[17]));
        exec(QStringLiteral("UPDATE tMeisaiDesign SET Kintai14 = %1 WHERE SearchKey = 1").arg(link.kintai[13]));
        // Both employees start from the same balances, so a later difference between them can come
        // only from their payslips.
        for (int syain : {1, 2}) {
            addRow(QStringLiteral("mSyain"), {{QStringLiteral("SearchKey"), syain}, {QStringLiteral("KyuyoMeisai"), 1},
                                              {QStringLiteral("SyoyoMeisai"), 5}});
            addRow(QStringLiteral("tYukyu"), {{QStringLiteral("Syain"), syain}, {QStringLiteral("KonSyoka"), 3.0},
                                              {QStringLiteral("YukyuZan"), 7.0}, {QStringLiteral("ZanTime"), 10.0}});
        }
        // A payslip keeps the item key and its value under the same slot number. Hours are
        // decimal: 2.30 hours, that is 2 hours 30 minutes, are stored as 2.5.
        addRow(QStringLiteral("tMeisai"), {{QStringLiteral("SearchKey"), 1}, {QStringLiteral("SyainKey"), 1},
                                           {QStringLiteral("ShikyuKubun"), 0}, {QStringLiteral("ShikyuKai"), 4},
                                           {QStringLiteral("KintaiKey4"), 4}, {QStringLiteral("KintaiJikan4"), 1.5},
                                           {QStringLiteral("KintaiKey14"), link.kintai[13]},
                                           {QStringLiteral("KintaiJikan14"), 2.5}});
        // Employee 2 took no leave.
        addRow(QStringLiteral("tMeisai"), {{QStringLiteral("SearchKey"), 2}, {QStringLiteral("SyainKey"), 2},
                                           {QStringLiteral("ShikyuKubun"), 0}, {QStringLiteral("ShikyuKai"), 4},
                                           {QStringLiteral("KintaiKey4"), 4}, {QStringLiteral("KintaiJikan4"), 0.0}});
    }
    double leave(int syain, const char* field)
    {
        return value(QStringLiteral("tYukyu"), QStringLiteral("Syain = %1").arg(syain), QString::fromLatin1(field)).toDouble();
    }
};

TEST_F(LeaveCorrection, TakingTheItemsOutGivesTheirDaysAndHoursBackOnce)
{
    LayoutEdit e = editOf(1);
    // The snapshot counts slots from 1, while clearSlot below counts from 0: 4 and 14 here are 3
    // and 13 there.
    ASSERT_EQ(e.leave.daysSlot, 4);
    ASSERT_EQ(e.leave.hoursSlot, 14);
    ASSERT_TRUE(e.salaryOpen);

    clearSlot(e.view, kAttendance, 3);
    clearSlot(e.view, kAttendance, 13);
    ASSERT_EQ(saveLayout(company, e, kCaption).status, LayoutSaveResult::Saved);
    // The payslip's 1.5 days leave the used days, 3.0 - 1.5 = 1.5, and return to the remaining
    // ones, 7.0 + 1.5 = 8.5. The hours become 10.0 + 2.5 = 12.5.
    EXPECT_DOUBLE_EQ(leave(1, "KonSyoka"), 1.5);
    EXPECT_DOUBLE_EQ(leave(1, "YukyuZan"), 8.5);
    EXPECT_DOUBLE_EQ(leave(1, "ZanTime"), 12.5);
    EXPECT_DOUBLE_EQ(leave(2, "KonSyoka"), 3.0);  // no days, no change
    // The recalculated payslip no longer holds them.
    EXPECT_EQ(intValue(QStringLiteral("tMeisai"), QStringLiteral("SearchKey = 1"), QStringLiteral("KintaiKey4")), 0);

    // A second save of the same state corrects nothing again.
    e.view.name = QStringLiteral("月給者（改）");
    // The same edit is saved again on purpose. If the save still took the items for newly removed,
    // the used days would fall to 0 and the hours would rise to 15.
    ASSERT_EQ(saveLayout(company, e, kCaption).status, LayoutSaveResult::Saved);
    EXPECT_DOUBLE_EQ(leave(1, "KonSyoka"), 1.5);
    EXPECT_DOUBLE_EQ(leave(1, "ZanTime"), 12.5);
}

TEST_F(LeaveCorrection, PuttingThemBackWhileThePayslipHoldsThemTakesThemAgain)
{
    // The layout lost the items; the payslip of the month still holds them.
    exec(QStringLiteral("UPDATE tMeisaiDesign SET Kintai4 = 0, Kintai14 = 0 WHERE SearchKey = 1"));
    // Opened after the update, so the snapshot records both items as absent. Placing them below
    // then counts as adding them.
    LayoutEdit e = editOf(1);
    ASSERT_FALSE(e.leave.daysWereThere);
    ASSERT_FALSE(e.leave.hoursWereThere);
    MsgScript script;
    placeItem(e.view, kAttendance, 3, offered(4), link);
    placeItem(e.view, kAttendance, 13, offered(link.kintai[13]), link);
    ASSERT_EQ(saveLayout(company, e, kCaption).status, LayoutSaveResult::Saved);
    // The reverse of taking them out: 3.0 + 1.5 = 4.5 used, 7.0 - 1.5 = 5.5 left, and 10.0 - 2.5 =
    // 7.5 hours.
    EXPECT_DOUBLE_EQ(leave(1, "KonSyoka"), 4.5);
    EXPECT_DOUBLE_EQ(leave(1, "YukyuZan"), 5.5);
    EXPECT_DOUBLE_EQ(leave(1, "ZanTime"), 7.5);
    // Now that the items are stored in the layout, a further save must not take the days a second
    // time, which would give 6.0.
    ASSERT_EQ(saveLayout(company, e, kCaption).status, LayoutSaveResult::Saved);
    EXPECT_DOUBLE_EQ(leave(1, "KonSyoka"), 4.5);
}

TEST_F(LeaveCorrection, ALayoutChangeRecalculatesThePayslipsOfTheOpenMonth)
{
    LayoutEdit e = editOf(1);
    MsgScript script;
    ASSERT_EQ(placeItem(e.view, kPayment, 19, offered(21), link), Placement::Placed);
    ASSERT_EQ(saveLayout(company, e, kCaption).status, LayoutSaveResult::Saved);
    // The save returns Saved even when the recalculation fails and reports that failure only as a
    // message. The empty script is what shows that the engine ran.
    EXPECT_EQ(script.count(), 0) << script.shown().value(0).text.toStdString();
    for (int payslip : {1, 2})
        EXPECT_EQ(intValue(QStringLiteral("tMeisai"), QStringLiteral("SearchKey = %1").arg(payslip), QStringLiteral("SikyuKey20")), 21)
            << payslip;
}

TEST_F(LeaveCorrection, NothingChangesInAFinalisedMonthOrForABonusLayout)
{
    // Finalises month 4. This must happen before editOf, which reads the open state once and keeps
    // it in the edit.
    exec(QStringLiteral("UPDATE tKakutei SET KyuyoKakutei4 = 1"));
    LayoutEdit e = editOf(1);
    EXPECT_FALSE(e.salaryOpen);
    clearSlot(e.view, kAttendance, 3);
    ASSERT_EQ(saveLayout(company, e, kCaption).status, LayoutSaveResult::Saved);
    // In an open month, clearing the days item would have brought this to 1.5.
    EXPECT_DOUBLE_EQ(leave(1, "KonSyoka"), 3.0);
}

TEST_F(LeaveCorrection, TheOvertimeValuesOfThePeriodGoBackToTheirCalculatedOnes)
{
    // Salary month 4 closes on 20 April: the period runs 21 March - 20 April.
    KaisyaDef.KyuyoSimebi04 = encodeDate(2024, 4, 20);
    addRow(QStringLiteral("mSGSyain"), {{QStringLiteral("SearchKey"), 1}});
    const int overtime = 10;  // 普通残業: hours, KazeiKubun set
    ASSERT_EQ(intValue(QStringLiteral("mKoumoku"), QStringLiteral("SearchKey = 10"), QStringLiteral("ItemTani")), 2);
    // One day on each edge of the period and one just outside each edge. All four hold a
    // hand-entered 3.0 over a calculated 1.0, so a reset day is recognised by its 1.0.
    for (int day : {20240320, 20240321, 20240420, 20240421})
        addRow(QStringLiteral("tTCValDD"), {{QStringLiteral("Syain"), 1}, {QStringLiteral("Hizuke"), day},
                                            {QStringLiteral("Komoku"), overtime}, {QStringLiteral("HandFlg"), true},
                                            {QStringLiteral("Value_Calc"), 1.0}, {QStringLiteral("Value_Disp"), 3.0}});
    LayoutEdit e = editOf(1);
    MsgScript script;
    // Putting the linked overtime item into a layout that did not hold it is what triggers the
    // reset at the save.
    placeItem(e.view, kAttendance, 15, offered(link.kintai[17]), link);
    ASSERT_EQ(saveLayout(company, e, kCaption).status, LayoutSaveResult::Saved);
    // The date alone finds the row, because only employee 1 has values in this table.
    const auto disp = [&](int day) {
        return value(QStringLiteral("tTCValDD"), QStringLiteral("Hizuke = %1").arg(day), QStringLiteral("Value_Disp")).toDouble();
    };
    EXPECT_DOUBLE_EQ(disp(20240320), 3.0);
    EXPECT_DOUBLE_EQ(disp(20240321), 1.0);
    EXPECT_DOUBLE_EQ(disp(20240420), 1.0);
    EXPECT_DOUBLE_EQ(disp(20240421), 3.0);
    // Held before: a later save resets nothing more.
    exec(QStringLiteral("UPDATE tTCValDD SET Value_Disp = 3, HandFlg = 1"));
    // Only the name changes now and the overtime item is already in the stored layout, so the
    // hand-entered 3.0 must survive within the period.
    e.view.name = QStringLiteral("月給者２");
    ASSERT_EQ(saveLayout(company, e, kCaption).status, LayoutSaveResult::Saved);
    EXPECT_DOUBLE_EQ(disp(20240321), 3.0);
}

// A failed recalculation does not undo the layout. The new item is stored in Sikyu20 and the
// status is Saved, while the payslip keeps its old slots and one message names the step that
// failed.
TEST_F(PayslipLayouts, ARecalculationThatCannotRunIsReportedAndChangesNoPayslip)
{
    // No installed code tables here: the engine cannot open.
    KaisyaDef.KyuyoSyoriMM = 4;
    addRow(QStringLiteral("mSyain"), {{QStringLiteral("SearchKey"), 1}, {QStringLiteral("KyuyoMeisai"), 1}});
    addRow(QStringLiteral("tMeisai"), {{QStringLiteral("SearchKey"), 1}, {QStringLiteral("SyainKey"), 1},
                                       {QStringLiteral("ShikyuKubun"), 0}, {QStringLiteral("ShikyuKai"), 4}});
    LayoutEdit e = editOf(1);
    MsgScript script;
    placeItem(e.view, kPayment, 19, offered(21), link);
    EXPECT_EQ(saveLayout(company, e, kCaption).status, LayoutSaveResult::Saved);
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown()[0].lines().first(), kCaption + QStringLiteral("(funcTableOpen)"));
    EXPECT_EQ(intValue(QStringLiteral("tMeisaiDesign"), QStringLiteral("SearchKey = 1"), QStringLiteral("Sikyu20")), 21);
    EXPECT_EQ(intValue(QStringLiteral("tMeisai"), QStringLiteral("SearchKey = 1"), QStringLiteral("SikyuKey20")), 0);
}

TEST_F(PayslipLayouts, AGroupInUseIsNotDeleted)
{
    addRow(QStringLiteral("mSyain"), {{QStringLiteral("SearchKey"), 1}, {QStringLiteral("KyuyoMeisai"), 2},
                                      {QStringLiteral("SyoyoMeisai"), 5}});
    {
        MsgScript script;
        // Group 5 is held by the employee's SyoyoMeisai, so the bonus reference blocks a delete as
        // well as the salary one.
        EXPECT_EQ(deleteLayout(company, 5, QStringLiteral("賞与"), kCaption), LayoutDelete::Refused);
        EXPECT_EQ(script.shown().at(0).lines().first(), QStringLiteral("グループ：賞与 は社員設定で使用中の為、削除は実行されません。"));
    }
    // No employee uses group 3, so only this row can be the reason for the second refusal, which
    // has its own message.
    addRow(QStringLiteral("mKinmu"), {{QStringLiteral("SearchKey"), 1}, {QStringLiteral("MDesign"), 3}});
    {
        MsgScript script;
        EXPECT_EQ(deleteLayout(company, 3, QStringLiteral("日給者"), kCaption), LayoutDelete::Refused);
        EXPECT_EQ(script.shown().at(0).lines().first(),
                  QStringLiteral("グループ：日給者 を使用中の勤務体系が存在する為、削除は実行されません。"));
    }
    {
        // Nothing uses group 4, so the delete gets as far as its confirmation. The script supplies
        // the answer: Cancel keeps the group, and Ok in the next step removes it.
        MsgScript script{MsgScript::Cancel};
        EXPECT_EQ(deleteLayout(company, 4, QStringLiteral("時給者"), kCaption), LayoutDelete::Cancelled);
    }
    MsgScript script{MsgScript::Ok};
    EXPECT_EQ(deleteLayout(company, 4, QStringLiteral("時給者"), kCaption), LayoutDelete::Deleted);
    EXPECT_EQ(count(QStringLiteral("tMeisaiDesign"), QStringLiteral("SearchKey = 4")), 0);
}

TEST_F(PayslipLayouts, TheListPrintTakesSalaryGroupsFirst)
{
    // One page for each group. Names are indexed by area and then by slot from 0, and an empty
    // slot gives an empty name.
    const std::vector<LayoutPrintPage> pages = layoutPrintPages(company);
    ASSERT_EQ(pages.size(), 5u);
    EXPECT_EQ(pages[0].name, QStringLiteral("月給者"));
    EXPECT_EQ(pages[4].kind, kBonus);
    EXPECT_EQ(pages[0].names[kPayment][0], QStringLiteral("基本給"));
    EXPECT_EQ(pages[0].names[kPayment][19], QString());
}

}  // namespace

namespace {

// An employee of layout 1 on a calendar of that layout, three stamped days
// of attendance month 1 of 2024, the payroll year.
class LayoutRetally : public PayslipLayouts {
protected:
    // Links one employee to layout 1 both directly and through the calendar and its work pattern.
    // The month closes on 20 January, so the stamped days, 15 to 17, fall inside it.
    void SetUp() override
    {
        PayslipLayouts::SetUp();
        KaisyaDef.SyoriNen = 2024;
        exec(QStringLiteral("UPDATE tSGCont SET SyoriYY = 2024, FirstSimebi = '2024-01-20 00:00:00', SimebiDD = 20"));
        exec(QStringLiteral("INSERT INTO mKinmu (Searchkey, KinmuNM, MDesign, Higawari, Tyokkou, Tyokki, KyukeiStart1, KyukeiEnd1) "
                            "VALUES (1, '日勤', 1, 5, 9, 18, 12, 13)"));
        exec(QStringLiteral("INSERT INTO tKinTod (Kinmu, Komoku, KinmuAddFlg, KinmuKbn, StartTime, EndTime) VALUES (1, 87, 1, 0, 9, 18)"));
        exec(QStringLiteral("INSERT INTO mCalend (Searchkey, CalenderNM, MDesign, KinmuCnt, Kinmu1) VALUES (1, '本社', 1, 1, 1)"));
        exec(QStringLiteral("INSERT INTO mSyain (SearchKey, SyainCD, SyainNM, KyuyoMeisai) VALUES (1, '1', '山田', 1)"));
        exec(QStringLiteral("INSERT INTO mSGSyain (SearchKey, Calender) VALUES (1, 1)"));
        for (int d : {20240115, 20240116, 20240117}) {
            exec(QStringLiteral("INSERT INTO tCalDay (Calender, Getudo, Hizuke, Kyuujitu, Kinmu) VALUES (1, 202401, :D, 0, 1)"), {{"D", d}});
            // The column name In is quoted because IN is an SQL keyword.
            exec(QStringLiteral("INSERT INTO tTCStamp (Syain, Hizuke, Calender, Kinmu, KinmuKbn, Jiyuu, \"In\", Out) "
                                "VALUES (1, :D, 1, 1, 0, 1, 9, 18)"),
                 {{"D", d}});
            // Item 1 starts with a calculated 0 on each day, so a later 1.0 can only come from the
            // tally.
            exec(QStringLiteral("INSERT INTO tTCValDD (Syain, Hizuke, Komoku, Value_Calc) VALUES (1, :D, 1, 0)"), {{"D", d}});
        }
    }
    double stored(const char* table, const QString& where)
    {
        return value(QLatin1String(table), where, QStringLiteral("Value_Calc")).toDouble();
    }
};

TEST_F(LayoutRetally, ASalaryLayoutSaveTalliesTheAttendanceOfItsEmployees)
{
    LayoutEdit e = editOf(1);
    ASSERT_EQ(e.view.at(kAttendance, 1).key, 2);
    e.view.name = QStringLiteral("月給者２");
    // Changing the name is enough: the tally runs although no slot was touched.
    ASSERT_EQ(saveLayout(company, e, kCaption).status, LayoutSaveResult::Saved);
    // The month's head row takes the layout's item keys by slot: attendance slot 1 holds item 2,
    // so KintaiKey2 becomes 2.
    EXPECT_EQ(intValue(QStringLiteral("tTCHead"), QStringLiteral("Syain = 1 AND Hizuke = 202401"), QStringLiteral("KintaiKey2")), 2);
    EXPECT_DOUBLE_EQ(stored("tTCValDD", QStringLiteral("Hizuke = 20240116 AND Komoku = 1")), 1.0);
    // The month value is the sum of the three stamped days, 3 x 1.0.
    EXPECT_DOUBLE_EQ(stored("tTCValMM", QStringLiteral("Hizuke = 202401 AND Komoku = 1")), 3.0);
    ASSERT_EQ(count(QStringLiteral("tTCValDD"), QStringLiteral("Komoku = 3")), 3);

    // The slots follow the layout: an item taken out loses its rows.
    e.view.at(kAttendance, 2) = LayoutSlot{};
    ASSERT_EQ(saveLayout(company, e, kCaption).status, LayoutSaveResult::Saved);
    // Emptying slot 2 took item 3 out of the layout. The tally then removes its three day rows and
    // its month row instead of leaving old values behind.
    EXPECT_EQ(count(QStringLiteral("tTCValDD"), QStringLiteral("Komoku = 3")), 0);
    EXPECT_EQ(count(QStringLiteral("tTCValMM"), QStringLiteral("Komoku = 3")), 0);
}

TEST_F(LayoutRetally, AnEmployeeTheTallyCannotComputeIsShown)
{
    // Without work patterns the employee's days cannot be computed. This is reported with the
    // employee's name, and the layout is saved all the same.
    exec(QStringLiteral("DELETE FROM mKinmu"));
    LayoutEdit e = editOf(1);
    MsgScript script;
    ASSERT_EQ(saveLayout(company, e, kCaption).status, LayoutSaveResult::Saved);
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown()[0].lines().first(), QStringLiteral("山田の勤怠計算処理に失敗しました。"));
}

TEST_F(LayoutRetally, ADatabaseErrorOfTheTallyRollsTheSaveBack)
{
    // The trigger makes the tally fail inside the database when it writes a month value. Unlike an
    // employee who cannot be computed, this ends the save as Failed.
    company.execSQL(QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON tTCValMM BEGIN SELECT RAISE(ABORT, 'injected failure'); END"));
    LayoutEdit e = editOf(1);
    e.view.name = QStringLiteral("月給者２");
    MsgScript script;
    EXPECT_EQ(saveLayout(company, e, kCaption).status, LayoutSaveResult::Failed);
    EXPECT_EQ(value(QStringLiteral("tMeisaiDesign"), QStringLiteral("SearchKey = 1"), QStringLiteral("GroupNM")).toString(),
              QStringLiteral("月給者"));
    // The layout and the tally share one transaction: the old group name is back, and no head row
    // of the month remains.
    EXPECT_EQ(count(QStringLiteral("tTCHead")), 0);
}

}  // namespace
