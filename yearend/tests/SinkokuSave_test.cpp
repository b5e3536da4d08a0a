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

class SinkokuSave : public YearEndCompany {
protected:
    void SetUp() override
    {
        YearEndCompany::SetUp();
        addEmployee({.key = 1, .code = QStringLiteral("0001"), .name = QStringLiteral("山田 太郎")});
        setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 1,
                  {{"MNum", masters::funcSeal(QStringLiteral("123456789018"))}});
        member(0, 1, QStringLiteral("山田 花子"), QStringLiteral("314159265352"));
        member(1, 2, QStringLiteral("山田 一郎"), QString());
        THFKSyainClass syain;
        ASSERT_TRUE(syain.InsertRecord(1));
        load();
    }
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
        numbers.Copy(fuyou.FuyouRec);
    }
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
    ASSERT_EQ(log.size(), 2);
    EXPECT_TRUE(log.join('|').contains(QStringLiteral("扶養[0001:山田 太郎-山田 花子] の個人番号が削除されました。")));
    EXPECT_TRUE(log.join('|').contains(QStringLiteral("扶養[0001:山田 太郎-山田 一朗] の個人番号が登録されました。")));
    // Unchanged numbers write nothing.
    load();
    ASSERT_TRUE(save());
    EXPECT_EQ(count(QStringLiteral("tMNLog.DB")), 2);
}

TEST_F(SinkokuSave, AFailedSaveLeavesEveryTableAsBefore)
{
    numbers.Syain = QStringLiteral("314159265352");
    hoken.HokenRec.set(QStringLiteral("IpanKingaku1"), 50'000);
    const QStringList before[] = {rows(QStringLiteral("mSyain.DB")), rows(QStringLiteral("tFamily.DB")),
                                  rows(QStringLiteral("tMNLog.DB")), rows(QStringLiteral("tHokenKoujo.db")),
                                  rows(QStringLiteral("tFuyouKoujo.db"))};
    failUpdates(QStringLiteral("tFuyouKoujo"));
    MsgScript script;
    EXPECT_FALSE(save());
    EXPECT_EQ(script.count(), 1);
    const QStringList after[] = {rows(QStringLiteral("mSyain.DB")), rows(QStringLiteral("tFamily.DB")),
                                 rows(QStringLiteral("tMNLog.DB")), rows(QStringLiteral("tHokenKoujo.db")),
                                 rows(QStringLiteral("tFuyouKoujo.db"))};
    for (size_t i = 0; i < std::size(before); ++i)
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
    fuyou.FuyouRec.FuyouList[1].FamilyRowID = 0;
    numbers.Fuyou[1] = QStringLiteral("314159265352");
    MsgScript script;
    EXPECT_FALSE(save());
    ASSERT_EQ(script.count(), 1);
    EXPECT_TRUE(script.shown().at(0).text.contains(QStringLiteral("同名")));
    EXPECT_EQ(count(QStringLiteral("tMNLog.DB")), 0);
    EXPECT_EQ(count(QStringLiteral("tFamily.DB"), QStringLiteral("MNum <> ''")), 1);
}

TEST_F(SinkokuSave, RelativesOfNineteenToTwentyTwoFrom2025)
{
    KaisyaDef.SyoriNen = 2025;
    member(1, 5, QStringLiteral("大学生"), QString());
    company().execSQL(QStringLiteral("UPDATE tFamily SET BirthDay = '2005-06-01' WHERE RowID = 5"));
    std::vector<TTokuteiSinzoku> list = funcTokuteiSinzokuList(company(), 1, 2025);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].Name, QStringLiteral("大学生"));
    EXPECT_EQ(list[0].Age, 20);
    const engine::YearEndRegime regime = engine::yearEndRegime(2025, QStringLiteral("16"));
    // Salary receipts of 1,880,001 leave an income above the band: nothing.
    list[0].Syotoku = engine::salaryIncome(1'880'001, regime);
    EXPECT_EQ(funcTokuteiSinzokuText(list[0], regime), QStringLiteral("特定親族特別控除 0円"));
    // 1,230,000 of receipts keep him a dependant.
    list[0].Syotoku = engine::salaryIncome(1'230'000, regime);
    EXPECT_EQ(funcTokuteiSinzokuText(list[0], regime), QStringLiteral("扶養親族（特定扶養親族）"));
    list[0].Syotoku = 950'000;
    EXPECT_EQ(funcTokuteiSinzokuText(list[0], regime), QStringLiteral("特定親族特別控除 510,000円"));
    // Saved with the declarations.
    ASSERT_TRUE(funcSinkokuSave(QStringLiteral("Kelton"), 1, hoken, fuyou, numbers, kCaption, &list));
    EXPECT_EQ(value(QStringLiteral("SELECT Syotoku FROM tFamily WHERE RowID = 5")).toInt(), 950'000);
    // None before 2025.
    EXPECT_TRUE(funcTokuteiSinzokuList(company(), 1, 2024).empty());
}

}  // namespace
