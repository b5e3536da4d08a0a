// The declaration dialog's save: numbers changed on screen with their log
// rows and both declarations, all or nothing.
#include "yearend/NSinkoku.h"

#include "foundation/core/uGlobal.h"
#include "masters/KaisyaMyNumber.h"
#include "yearend/tests/YearEndFixture.h"

using namespace wd;
using namespace wd::yearend;
using namespace wd::yearend::test;

namespace {

// One employee with a spouse (group 0, row 1) who has a number and a child (group 1, row 2) who
// has none. The members hoken, fuyou and numbers stand for what the dialog holds: load() fills
// them from the tables, a test changes them as a user would, and save() hands all three to
// funcSinkokuSave().
class SinkokuSave : public YearEndCompany {
protected:
    void SetUp() override
    {
        YearEndCompany::SetUp();
        addEmployee({.key = 1, .code = QStringLiteral("0001"), .name = QStringLiteral("山田 太郎")});
        // The number is stored sealed, so a test reads it back through stored() and not by
        // comparing the column.
        setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 1,
                  {{"MNum", masters::funcSeal(QStringLiteral("123456789018"))}});
        member(0, 1, QStringLiteral("山田 花子"), QStringLiteral("314159265352"));
        member(1, 2, QStringLiteral("山田 一郎"), QString());
        // The declarations are made after the family rows, because the tests expect the spouse and
        // the child to be in them, and before load(), which asserts that both can be read.
        THFKSyainClass syain;
        ASSERT_TRUE(syain.InsertRecord(1));
        load();
    }
    // A member without a number gets an empty text, not a sealed empty one, so MNum <> '' counts
    // the members who have one. The birthday is the same for all; a test that depends on age
    // changes it afterwards.
    void member(int group, int row, const QString& name, const QString& number)
    {
        addRow(QStringLiteral("tFamily.DB"),
               {{"Syain", 1}, {"GroupKbn", group}, {"RowID", row}, {"Name", name}, {"BirthDay", QDate(1990, 6, 1)},
                {"Gensen", 0}, {"DokyoKbn", 0}, {"KyojuKbn", 1}, {"SyogaiKbn", 2},
                {"MNum", number.isEmpty() ? QString() : masters::funcSeal(number)}});
    }
    void load()
    {
        ASSERT_TRUE(hoken.GetRecord(1));
        ASSERT_TRUE(fuyou.GetRecord(1));
        // Taken from the declaration just read, so it must come after GetRecord(). The tests then
        // change numbers and leave the copy in fuyou as loaded.
        numbers.Copy(fuyou.FuyouRec);
    }
    // A value that can't be unsealed becomes "?", which matches no expected number and so fails
    // the comparison.
    QString stored(const QString& sql) { return masters::funcUnseal(value(sql).toString()).value_or(QString("?")); }
    bool save() { return funcSinkokuSave(QStringLiteral("Kelton"), 1, hoken, fuyou, numbers, kCaption); }

    const QString kCaption = QStringLiteral("保険料・扶養控除申告書入力");
    THokenKoujoClass hoken;
    TFuyouKoujoClass fuyou;
    TSinkokuNumbers numbers;
};

TEST_F(SinkokuSave, NumbersChangedOnScreenAreStoredAndLogged)
{
    ASSERT_EQ(numbers.Haigu, "314159265352");
    // An emptied number is a deletion and a number where there was none a registration; the log
    // words the two differently.
    numbers.Haigu.clear();
    numbers.Fuyou[0] = QStringLiteral("123456789018");
    hoken.HokenRec.set(QStringLiteral("IpanKingaku1"), 50'000);
    // The member was renamed in the family window since: his own row is
    // still the one updated.
    company().execSQL(QStringLiteral("UPDATE tFamily SET Name = '山田 一朗' WHERE RowID = 2"));
    ASSERT_TRUE(save());
    EXPECT_EQ(value(QStringLiteral("SELECT MNum FROM tFamily WHERE GroupKbn = 0")).toString(), "");
    EXPECT_EQ(stored(QStringLiteral("SELECT MNum FROM tFamily WHERE RowID = 2")), "123456789018");
    EXPECT_EQ(value(QStringLiteral("SELECT IpanKingaku1 FROM tHokenKoujo WHERE Syain = 1")).toInt(), 50'000);
    const QStringList log = rows(QStringLiteral("tMNLog.DB"));
    // One row for each of the two numbers; the changed insurance amount is stored without a log
    // row.
    ASSERT_EQ(log.size(), 2);
    EXPECT_TRUE(log.join('|').contains(QStringLiteral("扶養[0001:山田 太郎-山田 花子] の個人番号が削除されました。")));
    // The log has the name now in the table, 一朗, although the loaded declaration still says 一郎.
    EXPECT_TRUE(log.join('|').contains(QStringLiteral("扶養[0001:山田 太郎-山田 一朗] の個人番号が登録されました。")));
    // Unchanged numbers write nothing.
    load();
    ASSERT_TRUE(save());
    // load() has taken over the stored numbers, so nothing differs and the count stays at 2.
    EXPECT_EQ(count(QStringLiteral("tMNLog.DB")), 2);
}

TEST_F(SinkokuSave, AFailedSaveLeavesEveryTableAsBefore)
{
    // The changes touch the employee's own number, the insurance declaration and a dependant's
    // address, so a partial save would show in at least one of the tables compared.
    numbers.Syain = QStringLiteral("314159265352");
    hoken.HokenRec.set(QStringLiteral("IpanKingaku1"), 50'000);
    fuyou.FuyouRec.FuyouList[0].FuyouAddress = QStringLiteral("変えた住所");
    // Reads whole tables, so a row added, lost or altered anywhere in them counts as a difference.
    const auto all = [this] {
        return std::vector<QStringList>{rows(QStringLiteral("mSyain.DB")),      rows(QStringLiteral("tFamily.DB")),
                                        rows(QStringLiteral("tMNLog.DB")),      rows(QStringLiteral("tHokenKoujo.db")),
                                        rows(QStringLiteral("tFuyouKoujo.db")), rows(QStringLiteral("tFKFuyouList1.db")),
                                        rows(QStringLiteral("tFKNensyoList.db"))};
    };
    const std::vector<QStringList> before = all();
    // Index 5 is tFKFuyouList1. If it were empty beforehand, the comparison could not show that
    // the list's old lines survive.
    ASSERT_FALSE(before[5].isEmpty());
    // The failure is set up after the first snapshot, and the message script has to be in place
    // before save(), which reports the failure with one message.
    failUpdates(QStringLiteral("tFuyouKoujo"));
    MsgScript script;
    EXPECT_FALSE(save());
    EXPECT_EQ(script.count(), 1);
    const std::vector<QStringList> after = all();
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(before[i], after[i]) << i;
    // What was typed is still held for the next try.
    EXPECT_EQ(numbers.Syain, "314159265352");
    EXPECT_EQ(hoken.HokenRec.i(QStringLiteral("IpanKingaku1")), 50'000);
}

TEST_F(SinkokuSave, TwoMembersOfOneNameAreRefused)
{
    // A line typed by hand names a member two family rows share.
    member(1, 3, QStringLiteral("同名"), QString());
    member(1, 4, QStringLiteral("同名"), QString());
    fuyou.FuyouRec.FuyouList[1].FuyouSimei = QStringLiteral("同名");
    // With no family row tied to the line, the name is all that can find the member, and two rows
    // have it. In the rename test above the row was known and the name didn't matter.
    fuyou.FuyouRec.FuyouList[1].FamilyRowID = 0;
    numbers.Fuyou[1] = QStringLiteral("314159265352");
    MsgScript script;
    EXPECT_FALSE(save());
    ASSERT_EQ(script.count(), 1);
    EXPECT_TRUE(script.shown().at(0).text.contains(QStringLiteral("同名")));
    EXPECT_EQ(count(QStringLiteral("tMNLog.DB")), 0);
    // The one number left is the spouse's from SetUp(): neither of the two rows received the typed
    // one.
    EXPECT_EQ(count(QStringLiteral("tFamily.DB"), QStringLiteral("MNum <> ''")), 1);
}

TEST_F(SinkokuSave, RelativesOfNineteenToTwentyTwoFrom2025)
{
    KaisyaDef.SyoriNen = 2025;
    // The student's row number is the spouse's too, in the other group.
    member(1, 1, QStringLiteral("大学生"), QString());
    company().execSQL(QStringLiteral("UPDATE tFamily SET BirthDay = '2005-06-01' WHERE GroupKbn = 1 AND RowID = 1"));
    // The child from SetUp() was born in 1990 and is too old for the list, so the student alone
    // remains: 2025 - 2005 = 20.
    std::vector<TTokuteiSinzoku> list = funcTokuteiSinzokuList(company(), 1, 2025);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].Name, QStringLiteral("大学生"));
    EXPECT_EQ(list[0].Age, 20);
    // Syotoku is an income, not receipts, so receipts go through salaryIncome() first. At these
    // amounts it takes off 650,000: 1,880,001 becomes 1,230,001, one yen over the band, and
    // 1,230,000 becomes 580,000, the most a dependant may have.
    const engine::YearEndRegime regime = engine::yearEndRegime(2025, QStringLiteral("16"));
    // Salary receipts of 1,880,001 leave an income above the band: nothing.
    list[0].Syotoku = engine::salaryIncome(1'880'001, regime);
    EXPECT_EQ(funcTokuteiSinzokuText(list[0], regime), QStringLiteral("特定親族特別控除 0円"));
    // 1,230,000 of receipts keep him a dependant.
    list[0].Syotoku = engine::salaryIncome(1'230'000, regime);
    EXPECT_EQ(funcTokuteiSinzokuText(list[0], regime), QStringLiteral("扶養親族（特定扶養親族）"));
    // Set directly as an income this time; it is also the value the save below stores.
    list[0].Syotoku = 950'000;
    EXPECT_EQ(funcTokuteiSinzokuText(list[0], regime), QStringLiteral("特定親族特別控除 510,000円"));
    // Saved with the declarations.
    ASSERT_TRUE(funcSinkokuSave(QStringLiteral("Kelton"), 1, hoken, fuyou, numbers, kCaption, &list));
    EXPECT_EQ(value(QStringLiteral("SELECT Syotoku FROM tFamily WHERE GroupKbn = 1 AND RowID = 1")).toInt(), 950'000);
    // The spouse has RowID 1 as well. An update that matched on the row number without the group
    // would put 950,000 here.
    EXPECT_EQ(value(QStringLiteral("SELECT COALESCE(Syotoku, 0) FROM tFamily WHERE GroupKbn = 0")).toInt(), 0);
    // None before 2025.
    EXPECT_TRUE(funcTokuteiSinzokuList(company(), 1, 2024).empty());
}

TEST_F(SinkokuSave, TheListsKeepTheirFilledLinesInOrder)
{
    // Lines 1, 3 and 4 filled, 2 emptied: stored as lines 1 to 3.
    for (int i : {0, 1, 2, 3}) {
        TFuyouListRec1& l = fuyou.FuyouRec.FuyouList[size_t(i)];
        // Clears what SetUp() loaded into the line, its family row included, before the new values
        // go in.
        l = TFuyouListRec1();
        l.FuyouSimei = i == 1 ? QString() : QStringLiteral("扶養%1").arg(i + 1);
        l.FuyouJigyo = 10'000 * (i + 1);
    }
    ASSERT_TRUE(save());
    EXPECT_EQ(rows(QStringLiteral("tFKFuyouList1.db")).size(), 3);
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(value(QStringLiteral("SELECT FuyouSimei FROM tFKFuyouList1 WHERE Row = :R"), {{"R", row}}).toString(),
                  QStringLiteral("扶養%1").arg(row == 1 ? 1 : row + 1));
    EXPECT_EQ(value(QStringLiteral("SELECT FuyouJigyo FROM tFKFuyouList1 WHERE Row = 3")).toInt(), 40'000);
}

TEST_F(SinkokuSave, TheOtherIncomeAwaitsTheTransferUntilCarried)
{
    // The two rows the transfer writes to; one is found by Syain, the other by SearchKey.
    addRow(QStringLiteral("tNenchoData.DB"), {{"Syain", 1}});
    addRow(QStringLiteral("tNenHkn.db"), {{"SearchKey", 1}});
    // A separate object from hoken, so it learns of the new amount from the tables. TensoCheck()
    // is true while nothing waits; after the save it is false and TensoList names the employee.
    THokenKoujoClass check;
    ASSERT_TRUE(check.TensoCheck());
    hoken.HokenRec.set(QStringLiteral("SonotaMitumori"), 500'000);
    ASSERT_TRUE(save());
    EXPECT_FALSE(check.TensoCheck());
    EXPECT_EQ(check.TensoList, QStringList{QStringLiteral("1")});
    // Carries SonotaMitumori into SonotaSyotoku of both tables, after which the check is true
    // again.
    ASSERT_TRUE(check.NenchoUpdate(1));
    EXPECT_TRUE(check.TensoCheck());
    EXPECT_EQ(value(QStringLiteral("SELECT SonotaSyotoku FROM tNenchoData WHERE Syain = 1")).toInt(), 500'000);
    EXPECT_EQ(value(QStringLiteral("SELECT SonotaSyotoku FROM tNenHkn WHERE SearchKey = 1")).toInt(), 500'000);
}

TEST_F(SinkokuSave, TheYearsOfTheDependantsPageComeFromTheEraTable)
{
    const TEraTable eras(db::Database(QStringLiteral("KeltonHolder")));
    struct Case {
        int year;
        const char* nen;
        const char* caption1;
        const char* caption2;
        const char* ijo;
    };
    // Nen is the year after the one passed, and the age limit lies 14 years before the one passed:
    // 2025 gives 令和8 and 1 January 2011, 平成23. Someone born that day completes his 16th year on 31
    // December 2026, so he still counts as 16. The captions pad a one-digit year with a blank, Ijo
    // doesn't. In the 2025 case the two dates fall in different eras.
    const Case cases[] = {
        {2016, "平成29", "（平14.1.1", "（平14.1.2以後生）", "平成14.1.1"},
        {2011, "平成24", "（平 9.1.1", "（平 9.1.2以後生）", "平成9.1.1"},
        {2025, "令和8", "（平23.1.1", "（平23.1.2以後生）", "平成23.1.1"},
        {2034, "令和17", "（令 2.1.1", "（令 2.1.2以後生）", "令和2.1.1"},
    };
    for (const Case& c : cases) {
        const TSinkokuYears y = funcSinkokuYears(c.year, eras);
        EXPECT_EQ(y.Nen, QString::fromUtf8(c.nen)) << c.year;
        EXPECT_EQ(y.AgeCaption1, QString::fromUtf8(c.caption1)) << c.year;
        EXPECT_EQ(y.AgeCaption2, QString::fromUtf8(c.caption2)) << c.year;
        EXPECT_EQ(y.Ijo, QString::fromUtf8(c.ijo)) << c.year;
    }
    const TSinkokuYears y = funcSinkokuYears(2025, eras);
    EXPECT_EQ(funcSinkokuGuidance(QStringLiteral("pgFuyouL1:8"), y),
              QStringList{QStringLiteral("扶養親族の令和8年中の所得の見積額を入力します。（16歳以上：平成23.1.1以前生）")});
    // The under-16 text starts on 1.2, the day after the other group's last birthday, so the two
    // groups meet without a gap.
    EXPECT_EQ(funcSinkokuGuidance(QStringLiteral("pgNensyoL:5"), y),
              QStringList{QStringLiteral("扶養親族の住所又は居所を入力します。（16歳未満：平成23.1.2以後生）")});
    // Every line of a section has the section's text.
    EXPECT_EQ(funcSinkokuGuidance(QStringLiteral("JisinKeiyakuNM2"), y),
              funcSinkokuGuidance(QStringLiteral("JisinKeiyakuNM1"), y));
    // This field has two lines of guidance, so the result is a list and the order of its texts
    // counts.
    EXPECT_EQ(funcSinkokuGuidance(QStringLiteral("NenkinKikan3"), y),
              (QStringList{QStringLiteral("保険期間又は年金支払期間を入力します。（個人年金保険料）"),
                           QStringLiteral("終身以外.1～98　終身.99")}));
    EXPECT_EQ(funcSinkokuGuidance(QStringLiteral("NenkinUketoriNM2d"), y),
              QStringList{QStringLiteral("保険金等の支払開始日を入力します。（個人年金保険料）")});
    EXPECT_EQ(funcSinkokuGuidance(QStringLiteral("IpanKingaku4"), y),
              QStringList{QStringLiteral("本年中に支払った保険料等の金額（分配を受けた剰余金等の控除後の金額）を入力します。（生命保険）")});
    // The B after the line number matters: the same name without it, below, asks for the other
    // person's name.
    EXPECT_EQ(funcSinkokuGuidance(QStringLiteral("F.FuyouSimei8B"), y),
              QStringList{QStringLiteral("控除を受ける他の所得者の氏名を入力します。")});
    EXPECT_EQ(funcSinkokuGuidance(QStringLiteral("F.FuyouSimei8"), y),
              QStringList{QStringLiteral("他の所得者が控除を受ける扶養親族等の氏名を入力します。")});
    // Here the digit selects the text and is no line number: the 7 stands for income other than ①
    // to ⑥.
    EXPECT_EQ(funcSinkokuGuidance(QStringLiteral("HaiguSyunyu7"), y),
              QStringList{QStringLiteral("配偶者の本年中の①～⑥以外の収入金額等を入力します。")});
    // A field without guidance gives an empty list.
    EXPECT_TRUE(funcSinkokuGuidance(QStringLiteral("SyainNM"), y).isEmpty());
}

}  // namespace
