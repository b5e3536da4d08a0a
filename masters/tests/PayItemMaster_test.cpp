// The pay item master's routines on a new company: saving with its checks,
// where an item is used, making it unused, the order of a list, deleting
// and bringing unused items back.
#include "masters/PayItemMaster.h"

#include "foundation/core/MsgScript.h"
#include "masters/tests/CompanyFixture.h"

using namespace wd;
using namespace wd::masters;

namespace {

// Handed to the saving, moving, deleting, restoring and use-check routines. A failure message
// opens with this caption and a routine name in brackets, e.g. 明細項目設定(funcUpdateRecord), and the
// tests compare that first line, so the text has to be the same in the call and in the check.
const QString kCaption = QStringLiteral("明細項目設定");

// Items are made and changed through funcUpdateRecord, so they get their key, sign and place as a
// real save gives them. Only setItem, addPayslip and the exec calls write the tables directly, to
// set up states that the save would refuse or that other parts of the program produce. The use
// checks also read the global KaisyaDef, so a test sets the salary month in process there before
// it asks for a result.
class PayItemMaster : public test::CompanyFixture {
protected:
    // A new item saved through the window's routine; its key.
    int addItem(int kind, int group, const QString& name)
    {
        PayItemEdit e;
        // The last argument is the number of items already in the list, and the new item stands
        // one place after it: with 0 it would ask for place 1.
        e.item = newPayItem(kind, group, int(payItemList(company, kind, group).size()));
        e.item.set(QStringLiteral("ItemMei"), name);
        const PayItemSaveResult r = funcUpdateRecord(company, e, kCaption);
        // EXPECT and not ASSERT, since ASSERT can only be used in a function returning void. After
        // a refused save the test goes on with whatever key the result holds.
        EXPECT_EQ(r.status, PayItemSaveResult::Saved) << name.toStdString();
        return r.key;
    }
    PayItemEdit editOf(int key)
    {
        // Reads the stored row afresh and fills the members kept beside it. The save takes the
        // overtime class and the pay raise lag from these members, so they start from the stored
        // values. shownName holds the name before the edit; a test that renames changes ItemMei
        // alone.
        PayItemEdit e;
        e.item = readPayItem(company, key);
        e.shownName = e.item.s(QStringLiteral("ItemMei"));
        e.overtimeClass = overtimeClassOf(e.item);
        e.payRaiseLag = e.item.i(QStringLiteral("SyoukyuLag"));
        return e;
    }
    QString itemText(int key, const char* field)
    {
        // The condition comes before the field in this call.
        return value(QStringLiteral("mKoumoku"), QStringLiteral("SearchKey = %1").arg(key), QString::fromLatin1(field)).toString();
    }
    int itemInt(int key, const char* field)
    {
        return intValue(QStringLiteral("mKoumoku"), QStringLiteral("SearchKey = %1").arg(key), QString::fromLatin1(field));
    }
    void makeUnused(int key)
    {
        // A failed ASSERT in here leaves this helper only; the calling test carries on with its
        // next statement.
        PayItemEdit e = editOf(key);
        e.item.set(QStringLiteral("ItemAttr"), Attr::Unused);
        ASSERT_EQ(funcUpdateRecord(company, e, kCaption).status, PayItemSaveResult::Saved) << key;
    }
    void setItem(int key, const QString& assignments)
    {
        // Bypasses the checks of the save, so a test can store a formula or an occupied place. The
        // assignments must not contain a marker such as %1, because the second arg call would put
        // the key there.
        exec(QStringLiteral("UPDATE mKoumoku SET %1 WHERE SearchKey = %2").arg(assignments).arg(key));
    }
    // A stored salary payslip of month `month` with the item in payment slot 1.
    void addPayslip(int searchKey, int kind, int month, int item, double amount)
    {
        // The same number serves as payslip key and employee key, so payslips added with different
        // numbers belong to different employees.
        addRow(QStringLiteral("tMeisai"), {{QStringLiteral("SearchKey"), searchKey},
                                           {QStringLiteral("SyainKey"), searchKey},
                                           {QStringLiteral("ShikyuKubun"), kind},
                                           {QStringLiteral("ShikyuKai"), month},
                                           {QStringLiteral("SikyuKey1"), item},
                                           {QStringLiteral("SikyuKin1"), amount}});
    }
};

TEST_F(PayItemMaster, ANewCompanysLinkRowIsTheSeed)
{
    const ItemLink link = readItemLink(company);
    // Slots count from 1; element 0 is a filler that the loop never reads.
    const int kintai[21] = {0, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 112, 113, 114, 119, 120, 115, 116, 117, 118};
    for (int n = 1; n <= 20; ++n) {
        EXPECT_EQ(link.kintai[n], kintai[n]) << n;
        // Slots 1 to 14 hold keys 90 to 103, slots 15 to 19 jump to 121 to 125, and slot 20 is
        // empty (0).
        EXPECT_EQ(link.sikyu[n], n <= 14 ? 89 + n : n <= 19 ? 106 + n : 0) << n;
        // Slots 1 to 8 hold keys 104 to 111, the rest are 0.
        EXPECT_EQ(link.koujo[n], n <= 8 ? 103 + n : 0) << n;
    }
    EXPECT_EQ(readCompanyKey(company), 1);
}

TEST_F(PayItemMaster, ANewItemDrawsItsKeyAndSign)
{
    // The counter holds the last key given out, so the next item gets 12345. Five digits also show
    // that a sign is not cut to the four digits of the installed ones, such as SHIKYU0014.
    exec(QStringLiteral("UPDATE mReCount SET KOMOKU = 12344"));
    const int key = addItem(kSalary, kPayment, QStringLiteral("資格手当"));
    EXPECT_EQ(key, 12345);
    EXPECT_EQ(itemText(key, "ItemSign"), QStringLiteral("SHIKYU12345"));
    // The list is counted after the save, so its size is the place of the item just appended.
    EXPECT_EQ(itemInt(key, "SortKey"), int(payItemList(company, kSalary, kPayment).size()));
    // Another pay kind and another group still draw from the same counter, hence 12346; only the
    // prefix of the sign follows the group.
    const int attendance = addItem(kBonus, kAttendance, QStringLiteral("賞与日数"));
    EXPECT_EQ(itemText(attendance, "ItemSign"), QStringLiteral("KINTAI12346"));
}

TEST_F(PayItemMaster, NamesAreUniqueWithinAPayKindOnly)
{
    // This item is a payment and the one below a deduction, so the refusal shows two things: names
    // are compared across the groups of a pay kind, and an unused item keeps its name reserved.
    const int spare = addItem(kSalary, kPayment, QStringLiteral("予備手当"));
    PayItemEdit unused = editOf(spare);
    unused.item.set(QStringLiteral("ItemAttr"), Attr::Unused);
    ASSERT_EQ(funcUpdateRecord(company, unused, kCaption).status, PayItemSaveResult::Saved);

    const int other = addItem(kSalary, kDeduction, QStringLiteral("控除その他"));
    {
        MsgScript script;
        PayItemEdit e = editOf(other);
        e.item.set(QStringLiteral("ItemMei"), QStringLiteral("予備手当"));  // an unused salary item's name
        EXPECT_EQ(funcUpdateRecord(company, e, kCaption).status, PayItemSaveResult::NameInUse);
        ASSERT_EQ(script.count(), 1);
        EXPECT_EQ(script.shown()[0].text, QStringLiteral("項目名：予備手当 は登録されています。"));
        EXPECT_EQ(itemText(other, "ItemMei"), QStringLiteral("控除その他"));
    }
    PayItemEdit e = editOf(other);
    e.item.set(QStringLiteral("ItemMei"), QStringLiteral("賞与"));  // the name of a bonus item
    EXPECT_EQ(funcUpdateRecord(company, e, kCaption).status, PayItemSaveResult::Saved);
    EXPECT_EQ(itemText(other, "ItemMei"), QStringLiteral("賞与"));
}

TEST_F(PayItemMaster, ARepeatedPlaceOrSignIsRefusedAndNothingIsWritten)
{
    // Both counts are taken before the refused saves, to compare with at the end.
    const int before = intValue(QStringLiteral("mReCount"), QStringLiteral("1"), QStringLiteral("KOMOKU"));
    const int items = count(QStringLiteral("mKoumoku"));
    struct Case {
        const char* field;
        QVariant value;
    };
    // The value of the SortKey case is not read in the loop: its clash comes from newPayItem being
    // told that the list is empty. Only the sign is taken from the value.
    const Case cases[] = {{"SortKey", 1}, {"ItemSign", QStringLiteral("SHIKYU0014")}};
    for (const Case& c : cases) {
        MsgScript script;
        PayItemEdit e;
        e.item = newPayItem(kSalary, kPayment, 0);  // place 1 is base salary's
        e.item.set(QStringLiteral("ItemMei"), QStringLiteral("重複"));
        if (QLatin1String(c.field) == QLatin1String("ItemSign")) {
            // An existing row given another's sign.
            e = editOf(addItem(kSalary, kPayment, QStringLiteral("別手当")));
            e.item.set(QStringLiteral("ItemSign"), c.value);
        }
        EXPECT_EQ(funcUpdateRecord(company, e, kCaption).status, PayItemSaveResult::Failed) << c.field;
        ASSERT_EQ(script.count(), 1) << c.field;
        EXPECT_EQ(script.shown()[0].lines().first(), kCaption + QStringLiteral("(funcUpdateRecord)"));
    }
    EXPECT_EQ(count(QStringLiteral("mKoumoku"), QStringLiteral("ItemMei = '重複'")), 0);
    EXPECT_EQ(count(QStringLiteral("mKoumoku")), items + 1);  // only 別手当
    // One number is used up, by 別手当. The refused new item must leave the counter as it was, or the
    // difference would be 2.
    EXPECT_EQ(intValue(QStringLiteral("mReCount"), QStringLiteral("1"), QStringLiteral("KOMOKU")), before + 1);
}

TEST_F(PayItemMaster, ARenameReachesTheFormulasAndTheLayoutsOrder)
{
    PayItemEdit e = editOf(10);  // 普通残業, used by the overtime formula of item 23
    e.item.set(QStringLiteral("ItemMei"), QStringLiteral("残業時間"));
    ASSERT_EQ(funcUpdateRecord(company, e, kCaption).status, PayItemSaveResult::Saved);
    // The formula is stored twice: KeisanSikiTrueG spells out item names and must follow the
    // rename, while KeisanSikiTrue refers to signs, which a rename leaves alone.
    EXPECT_EQ(itemText(23, "KeisanSikiTrueG"), QStringLiteral("｛普通残業単価｝×［残業時間］"));
    EXPECT_EQ(itemText(23, "KeisanSikiTrue"), QStringLiteral("[KEITAN0003]*[KINTAI0010]"));
    // Every layout that holds the item has its calculation order.
    for (int layout : layoutsHolding(company, 10))
        EXPECT_EQ(count(QStringLiteral("tMeisaiKmkPoint"), QStringLiteral("DesignKey = %1").arg(layout)), 1) << layout;
}

TEST_F(PayItemMaster, TheLagAndOvertimeClassAreTakenIn)
{
    const int overtime = addItem(kSalary, kAttendance, QStringLiteral("特別残業"));
    PayItemEdit e = editOf(overtime);
    // The class is not a column of its own. The save turns it into KazeiKubun and HousyuGetugaku,
    // and going back to ordinary overtime has to clear the latter again.
    e.overtimeClass = kLateNightOvertime;
    ASSERT_EQ(funcUpdateRecord(company, e, kCaption).status, PayItemSaveResult::Saved);
    EXPECT_EQ(itemInt(overtime, "KazeiKubun"), 1);
    EXPECT_EQ(itemInt(overtime, "HousyuGetugaku"), 1);
    e = editOf(overtime);
    e.overtimeClass = kOrdinaryOvertime;
    ASSERT_EQ(funcUpdateRecord(company, e, kCaption).status, PayItemSaveResult::Saved);
    EXPECT_EQ(itemInt(overtime, "HousyuGetugaku"), 0);

    const int pay = addItem(kSalary, kPayment, QStringLiteral("昇給手当"));
    e = editOf(pay);
    e.payRaiseLag = 3;
    ASSERT_EQ(funcUpdateRecord(company, e, kCaption).status, PayItemSaveResult::Saved);
    EXPECT_EQ(itemInt(pay, "SyoukyuLag"), 3);
}

TEST_F(PayItemMaster, TheInputCheck)
{
    // Starts as a deduction, for which a bad lag gives kDeductionLag. The same row is changed from
    // case to case, so a value that is not set again carries over.
    RowValues item = newPayItem(kSalary, kDeduction, 0);
    struct Case {
        const char* name;
        bool sokyu;
        const char* lag;
        int expected;
    };
    // A full-width space counts as no name. The lag must lie in 0 to 12 and is checked for a
    // deduction only when SokyuObj is set, so 13 passes with false. Full-width digits are read as
    // a number, but 1e1 is refused.
    const Case cases[] = {
        {"", true, "0", kNameMissing},       {"　", true, "0", kNameMissing}, {"控除", true, "13", kDeductionLag},
        {"控除", true, "-1", kDeductionLag}, {"控除", false, "13", kInputOk},
        // Read whole: a lag that is no number is refused, not taken as 0.
        {"控除", true, "x", kDeductionLag},  {"控除", true, "1e1", kDeductionLag}, {"控除", true, "１２", kInputOk},
        {"控除", true, "12", kInputOk},
    };
    for (const Case& c : cases) {
        MsgScript script;
        item.set(QStringLiteral("ItemMei"), QString::fromUtf8(c.name)).set(QStringLiteral("SokyuObj"), c.sokyu);
        EXPECT_EQ(funcInputCheck(item, QString::fromUtf8(c.lag)), c.expected) << c.name << c.lag;
        EXPECT_EQ(script.count(), c.expected == kInputOk ? 0 : 1);
    }
    // SokyuObj is still true from the last case above; with the group changed, the same lag of 13
    // now gives kPaymentLag.
    item.set(QStringLiteral("ItemGroup"), kPayment).set(QStringLiteral("ItemMei"), QStringLiteral("手当"));
    {
        MsgScript script;
        EXPECT_EQ(funcInputCheck(item, QStringLiteral("13")), kPaymentLag);
        EXPECT_EQ(script.shown().at(0).text, QStringLiteral("入力した値は有効ではありません。（0 ～ 12）"));
    }
    // A name is stored whole or not at all: never cut to its bytes.
    for (const QString& name : {QStringLiteral("ﾃｱﾃ住宅手当ﾃｱﾃ"), QStringLiteral("住宅\n手当"), QStringLiteral("手当\U0001F600")}) {
        MsgScript names;
        item.set(QStringLiteral("ItemMei"), name);
        // kNameMissing is also the answer for a name that is present but cannot be stored as
        // typed, here one with a line break inside or a character beyond the basic Unicode plane.
        EXPECT_EQ(funcInputCheck(item, QStringLiteral("0")), kNameMissing) << name.toStdString();
        // value(0) gives an empty entry when no message was shown, so the check then fails instead
        // of reading past the end of the list.
        EXPECT_TRUE(names.shown().value(0).text.startsWith(QStringLiteral("「項目名」"))) << name.toStdString();
    }
}

TEST_F(PayItemMaster, TheUseCheckFindsPayslipsLayoutsFormulasAndPastAmounts)
{
    const int item = addItem(kSalary, kPayment, QStringLiteral("調査手当"));
    const QString sign = itemText(item, "ItemSign");
    // Runs the check again on the tables as they stand, so each step below changes the state and
    // asks once more. The results met: 8 when nothing counts as a use, 2 for a payslip, 3 for a
    // layout, 5 for both, 1 when a formula joins those two, 4 for the formula alone, 12 when a
    // tBMFreeItem row joins the formula.
    const auto state = [&] { return funcUseCheck(company, item, sign, kCaption); };
    EXPECT_EQ(state(), 8);

    // Month 3 was paid with it; month 4 is in process.
    addPayslip(9001, kSalary, 3, item, 5000);
    // A payslip counts here when its month lies before the one in process: 3 is before 4.
    KaisyaDef.KyuyoSyoriMM = 4;
    EXPECT_EQ(state(), 2);
    // With no salary month in process no stored payslip counts.
    KaisyaDef.KyuyoSyoriMM = 0;
    EXPECT_EQ(state(), 8);
    // Month 3 in process counts once it is finalised.
    KaisyaDef.KyuyoSyoriMM = 3;
    EXPECT_EQ(state(), 8);
    exec(QStringLiteral("UPDATE tKakutei SET KyuyoKakutei3 = 1"));
    EXPECT_EQ(state(), 2);
    // A zero amount is no use.
    exec(QStringLiteral("UPDATE tMeisai SET SikyuKin1 = 0"));
    EXPECT_EQ(state(), 8);

    // The payslip amount is still 0 at this point, so the 3 comes from the layout alone.
    exec(QStringLiteral("UPDATE tMeisaiDesign SET Sikyu35 = %1 WHERE SearchKey = 2").arg(item));
    EXPECT_EQ(state(), 3);
    exec(QStringLiteral("UPDATE tMeisai SET SikyuKin1 = 1"));
    EXPECT_EQ(state(), 5);
    // A formula that uses the item's personal unit price.
    setItem(23, QStringLiteral("KeisanSikiTrue = '[%1K]*2'").arg(sign));
    EXPECT_EQ(state(), 1);
    exec(QStringLiteral("UPDATE tMeisai SET SikyuKin1 = 0"));
    // With the amount and the layout slot cleared, the formula of item 23 is the use that remains.
    exec(QStringLiteral("UPDATE tMeisaiDesign SET Sikyu35 = 0"));
    EXPECT_EQ(state(), 4);
    addRow(QStringLiteral("tBMFreeItem"), {{QStringLiteral("KoumokuKey"), item}});
    EXPECT_EQ(state(), 12);
    // False means that the item is in use: the row just added names it.
    EXPECT_FALSE(funcBMFreeUseCheck(company, item, kCaption));

    EXPECT_EQ(useRefusal(12, QStringLiteral("調査手当"), UseAction::Delete),
              QStringLiteral("項目：調査手当 は計算式設定で使用中の為、削除は実行されません。,削除する場合は計算式設定変更後に行って下さい。"));
    // An empty text means that there is nothing to refuse: code 16 does not stand in the way of
    // NotPrinted.
    EXPECT_EQ(useRefusal(16, QStringLiteral("調査手当"), UseAction::NotPrinted), QString());
    // Key 0 stands for no item and gives 0, which differs from the 8 of an existing item without a
    // use.
    EXPECT_EQ(funcUseCheck(company, 0, QString(), kCaption), 0);
}

TEST_F(PayItemMaster, MakingAnItemUnusedMovesItOutOfItsListInOneSave)
{
    const int item = addItem(kSalary, kPayment, QStringLiteral("廃止手当"));
    const int last = addItem(kSalary, kPayment, QStringLiteral("最後の手当"));
    // Remembered before the save, because the item behind has to move up into exactly this place.
    const int place = itemInt(item, "SortKey");
    // Its only use: a zero amount in last month's payslip, and one in the
    // month being paid now.
    addPayslip(9001, kSalary, 3, item, 0);
    addPayslip(9002, kSalary, 4, item, 0);
    KaisyaDef.KyuyoSyoriMM = 4;
    // Zero amounts are no use, so the item may be made unused although two payslips still carry
    // its key.
    ASSERT_EQ(funcUseCheck(company, item, itemText(item, "ItemSign"), kCaption), 8);

    PayItemEdit e = editOf(item);
    e.item.set(QStringLiteral("ItemAttr"), Attr::Unused);
    e.unusedFound = true;
    const PayItemSaveResult r = funcUpdateRecord(company, e, kCaption);
    ASSERT_EQ(r.status, PayItemSaveResult::Saved);
    EXPECT_TRUE(r.madeUnused);
    EXPECT_EQ(itemInt(item, "ItemAttr"), Attr::Unused);
    // Items made unused are parked from place 1001 on, out of the way of the list, whose places
    // run from 1.
    EXPECT_EQ(itemInt(item, "SortKey"), 1001);
    EXPECT_EQ(itemInt(last, "SortKey"), place);
    // The stored payslip loses the key; the one in process keeps it.
    EXPECT_EQ(intValue(QStringLiteral("tMeisai"), QStringLiteral("SearchKey = 9001"), QStringLiteral("SikyuKey1")), 0);
    EXPECT_EQ(intValue(QStringLiteral("tMeisai"), QStringLiteral("SearchKey = 9002"), QStringLiteral("SikyuKey1")), item);

    // The next one takes the next free place from 1001.
    PayItemEdit next = editOf(last);
    // This edit was read after the first save, which had already moved the item up one place.
    next.item.set(QStringLiteral("ItemAttr"), Attr::Unused);
    ASSERT_EQ(funcUpdateRecord(company, next, kCaption).status, PayItemSaveResult::Saved);
    EXPECT_EQ(itemInt(last, "SortKey"), 1002);
    // The two parked items are not in this list, and what is left counts from 1 without a gap.
    const auto list = payItemList(company, kSalary, kPayment);
    for (size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(list[i].sortKey, int(i) + 1);
}

TEST_F(PayItemMaster, MovingAnItemLandsItInFrontOfTheTarget)
{
    // A list of six: 1 ... 6.
    QStringList six;
    for (int n = 1; n <= 6; ++n) {
        six << QStringLiteral("項目%1").arg(n);
        addItem(kBonus, kDeduction, six.last());
    }
    const QStringList base = listNames(kBonus, kDeduction);
    // Places count from 1, so first + n is the place of 項目n while the six stand in their first
    // order. As an index from 0, first is 項目1 itself, which is what mid needs.
    const int first = int(base.size()) - 6;  // the installed items come first
    const auto lastSix = [&] { return listNames(kBonus, kDeduction).mid(first); };
    ASSERT_EQ(lastSix(), six);

    // Takes 項目2 and puts it in front of 項目5. The items between move up one, so it ends at place 4
    // of the six, not 5.
    ASSERT_TRUE(funcKmkListUpdate(company, kBonus, kDeduction, 1, first + 2, first + 5, kCaption));
    EXPECT_EQ(lastSix(), (QStringList{"項目1", "項目3", "項目4", "項目2", "項目5", "項目6"}));
    // 項目2 now stands fourth and 項目3 second; landing in front of 項目3 restores the first order, from
    // which the next move starts.
    ASSERT_TRUE(funcKmkListUpdate(company, kBonus, kDeduction, 1, first + 4, first + 2, kCaption));  // back
    ASSERT_TRUE(funcKmkListUpdate(company, kBonus, kDeduction, 1, first + 5, first + 2, kCaption));
    EXPECT_EQ(lastSix(), (QStringList{"項目1", "項目5", "項目2", "項目3", "項目4", "項目6"}));

    // Deleting the item at place 3 of the six renumbers the rest.
    const int third = itemKey(kBonus, QStringLiteral("項目2"));
    ASSERT_TRUE(deletePayItem(company, third, false, kCaption));
    EXPECT_EQ(lastSix(), (QStringList{"項目1", "項目5", "項目3", "項目4", "項目6"}));
    const auto list = payItemList(company, kBonus, kDeduction);
    for (size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(list[i].sortKey, int(i) + 1);
}

TEST_F(PayItemMaster, DeletingTakesTheUnitPriceRowsAndPayslipKeysWithIt)
{
    const int item = addItem(kSalary, kPayment, QStringLiteral("臨時手当"));
    addRow(QStringLiteral("tKeiTObj"), {{QStringLiteral("SearchKey"), 9001}, {QStringLiteral("TankaCode"), 3},
                                        {QStringLiteral("ShikyuCode"), item}, {QStringLiteral("KeisanObj"), true}});
    addPayslip(9001, kSalary, 1, item, 0);
    // Makes month 1 a past month, so its payslip is one that must lose the key.
    KaisyaDef.KyuyoSyoriMM = 2;
    ASSERT_TRUE(deletePayItem(company, item, true, kCaption));
    EXPECT_EQ(count(QStringLiteral("mKoumoku"), QStringLiteral("SearchKey = %1").arg(item)), 0);
    EXPECT_EQ(count(QStringLiteral("tKeiTObj"), QStringLiteral("ShikyuCode = %1").arg(item)), 0);
    EXPECT_EQ(intValue(QStringLiteral("tMeisai"), QStringLiteral("SearchKey = 9001"), QStringLiteral("SikyuKey1")), 0);
}

TEST_F(PayItemMaster, RestoringGivesEachItemItsAttributeAtTheEndOfItsList)
{
    const int own = addItem(kSalary, kPayment, QStringLiteral("復活手当"));
    // Two system formula items and one of ours made unused.
    for (int key : {21, 22, own})
        makeUnused(key);
    // Counted once the three are out of the list, so the restored items are expected at n + 1, n +
    // 2 and n + 3, in the order their keys are passed.
    const int n = int(payItemList(company, kSalary, kPayment).size());

    // The call names a group but no pay kind; the text of each entry tells the kind, here （給与）.
    const std::vector<UnusedItem> listed = unusedItems(company, kPayment);
    EXPECT_TRUE(std::any_of(listed.begin(), listed.end(), [&](const UnusedItem& u) {
        return u.key == own && u.text == QStringLiteral("　－　復活手当    （給与）");
    }));
    // Item 26 (unused by nature in this company) stays as it is.
    ASSERT_TRUE(restoreItems(company, {21, 22, own, 26}, kCaption));
    // All three were stored as Unused, yet the system items come back as Formula and our own as
    // Fixed, so the restore has to work out the attribute for each item.
    EXPECT_EQ(itemInt(21, "ItemAttr"), Attr::Formula);
    EXPECT_EQ(itemInt(21, "SortKey"), n + 1);
    EXPECT_EQ(itemInt(22, "ItemAttr"), Attr::Formula);
    EXPECT_EQ(itemInt(22, "SortKey"), n + 2);
    EXPECT_EQ(itemInt(own, "ItemAttr"), Attr::Fixed);
    EXPECT_EQ(itemInt(own, "SortKey"), n + 3);
    EXPECT_EQ(itemInt(26, "ItemAttr"), Attr::Unused);
    // Passing item 26 neither fails the restore nor uses up a place. It keeps 121, not a place
    // from 1001 on.
    EXPECT_EQ(itemInt(26, "SortKey"), 121);
}

TEST_F(PayItemMaster, ARestoreThatFailsRestoresNothing)
{
    for (int key : {21, 22, 23})
        makeUnused(key);
    // An unused item standing on the place the second restore would take.
    const int n = int(payItemList(company, kSalary, kPayment).size());
    // Item 21 would take n + 1 without trouble, then item 22 meets item 23 on n + 2. An unused
    // item blocks a place too.
    setItem(23, QStringLiteral("SortKey = %1").arg(n + 2));
    MsgScript script;
    EXPECT_FALSE(restoreItems(company, {21, 22}, kCaption));
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown()[0].lines().first(), kCaption + QStringLiteral("(btnOkClick)"));
    // Item 21 was restored before the clash, so finding it unused and still parked shows that the
    // restore is undone as a whole.
    EXPECT_EQ(itemInt(21, "ItemAttr"), Attr::Unused);
    EXPECT_GE(itemInt(21, "SortKey"), 1001);
}

TEST_F(PayItemMaster, ChoicesOfTheDropDowns)
{
    const ItemLink link = readItemLink(company);
    // Formula is also the attribute that restoring gives item 21 above, so the choice offered and
    // the restore agree.
    EXPECT_EQ(funcItemAttrFilter(21, link, 1), (QList<int>{Attr::Formula, Attr::Unused}));
    EXPECT_EQ(funcItemAttrFilter(14, link, 1), (QList<int>{Attr::Fixed, Attr::Unused}));
    EXPECT_EQ(funcItemAttrFilter(300, link, 1).size(), 8);
    const std::vector<ItemKindChoice> kinds = itemKindList(company, kSalary);
    // ASSERT, because the first element is read right after and an empty list has none.
    ASSERT_FALSE(kinds.empty());
    EXPECT_EQ(kinds[0].itemKind, 1);
    EXPECT_EQ(kinds[0].name, QStringLiteral("出勤日数"));
    for (const ItemKindChoice& k : kinds)
        EXPECT_NE(k.itemKind, 13);  // at hidden place 82
}

}  // namespace
