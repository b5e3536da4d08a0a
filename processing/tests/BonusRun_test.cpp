// The bonus run: who gets a bonus payslip at the start, the round's place
// in the pay order, the leavers' last bonus, and the history of every
// employee at the finalisation.
#include "processing/tests/ProcessingFixture.h"

#include "foundation/core/uGlobal.h"
#include "processing/ProcessingRun.h"

namespace wd::processing::test {
namespace {

const QString kCaption = QStringLiteral("賞与処理設定");

class BonusRun : public ProcessingCompany {
protected:
    void SetUp() override
    {
        ProcessingCompany::SetUp();
        setBonusRounds({encodeDate(2024, 7, 10), encodeDate(2024, 12, 10)});
        salaryMonthsDone(6);
        addEmployee({.key = 1});
        addEmployee({.key = 2, .nonSyoyo = true});
        addEmployee({.key = 3, .syugyoKbn = 2, .taisyokuDay = encodeDate(2024, 6, 30)});
        addEmployee({.key = 4, .syugyoKbn = 2, .taisyokuDay = encodeDate(2024, 6, 30)});
        setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 4, {{"LastSyoyo", 3}});
    }

    int lastSyoyo(int key)
    {
        return value(QStringLiteral("SELECT LastSyoyo FROM mSyain WHERE SearchKey = :K"), {{"K", key}}).toInt();
    }
};

TEST_F(BonusRun, StartAndFinaliseARound)
{
    TRunOutcome o = funcSyoyoSyoriRun(kCaption);
    ASSERT_EQ(o.result, RunResult::Committed) << notice_.errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(notice_.messages.value(0),
              QStringLiteral("3:１回目（2024年  7月 10日支給）の賞与処理を開始します。,,よろしいですか？"));
    EXPECT_EQ(KaisyaDef.SyoyoSyoriKai, 1);
    EXPECT_EQ(value(QStringLiteral("SELECT SyoyoSyoriKai FROM mSimeSikyu")).toInt(), 1);
    // No payslip for the employee without bonuses; the leavers are paid.
    EXPECT_EQ(count(QStringLiteral("tMeisai"), QStringLiteral("ShikyuKubun = 1 AND ShikyuKai = 1")), 3);
    EXPECT_EQ(count(QStringLiteral("tMeisai"), QStringLiteral("SyainKey = 2")), 0);
    EXPECT_EQ(lastSyoyo(3), 1);
    EXPECT_EQ(lastSyoyo(4), 3);
    // Paid after June's salary and before July's: the seventh payment.
    EXPECT_EQ(value(QStringLiteral("SELECT Set5 FROM tTaihiKbn")).toString(), QStringLiteral("7"));

    o = funcSyoyoSyoriRun(kCaption);
    ASSERT_EQ(o.result, RunResult::Committed) << notice_.errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(o.step, RunStep::Finalise);
    EXPECT_TRUE(value(QStringLiteral("SELECT SyoyoKakutei1 FROM tKakutei")).toBool());
    EXPECT_EQ(value(QStringLiteral("SELECT JyuniCount FROM tKakutei")).toInt(), 1);
    EXPECT_EQ(count(QStringLiteral("tBeforeMeisai"), QStringLiteral("ShikyuKubun = 1 AND ShikyuKai = 1")), 4);
    EXPECT_EQ(count(QStringLiteral("tBeforeHoken"), QStringLiteral("ShikyuKubun = 1 AND ShikyuKai = 1")), 4);
    // A bonus summary row has no closing date: the date value 0.
    EXPECT_EQ(value(QStringLiteral("SELECT Simebi FROM tBeforeMeisai WHERE SyainKey = 1")).toDateTime().date(),
              QDate(1899, 12, 30));
    EXPECT_EQ(value(QStringLiteral("SELECT Sikyubi FROM tBeforeMeisai WHERE SyainKey = 2")).toDateTime().date(),
              QDate(2024, 7, 10));
}

TEST_F(BonusRun, NoRoundsOffersNothing)
{
    setBonusRounds({});
    EXPECT_EQ(funcSyoyoSyoriRun(kCaption).result, RunResult::Nothing);
    EXPECT_TRUE(notice_.messages.isEmpty());
}

TEST_F(BonusRun, AnOpenSalaryMonthBeforeTheRoundRefusesIt)
{
    setKakutei({{"KyuyoKakutei6", false}});
    const QStringList before = tableContents();
    EXPECT_EQ(funcSyoyoSyoriRun(kCaption).result, RunResult::Refused);
    EXPECT_EQ(notice_.messages, QStringList{QStringLiteral("0:６月の給与処理が確定されていない為、処理を中止します。")});
    EXPECT_EQ(tableContents(), before);
}

// The year's last round paid before December's salary: starting it offers
// to move the year-end adjustment to the salary; declining undoes the start.
TEST_F(BonusRun, DecliningTheYearEndSwitchChangesNothing)
{
    QVariantMap flags{{"SyoyoStart1", true}, {"SyoyoKakutei1", true}};
    for (int m = 7; m <= 11; ++m) {
        flags.insert(QStringLiteral("KyuyoStart%1").arg(m), true);
        flags.insert(QStringLiteral("KyuyoKakutei%1").arg(m), true);
    }
    setKakutei(flags);
    KaisyaDef.KyuyoSyoriMM = 11;
    KaisyaDef.SyoyoSyoriKai = 1;
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 1, {{"NenchoSyori", 2}});
    const QStringList before = tableContents();
    notice_.answers = {true, false};
    const TRunOutcome o = funcSyoyoSyoriRun(kCaption);
    EXPECT_EQ(o.result, RunResult::Declined);
    EXPECT_EQ(o.number, 2);
    ASSERT_EQ(notice_.messages.size(), 2);
    EXPECT_TRUE(notice_.messages[1].contains(QStringLiteral("給与年調に自動変更されますが")));
    EXPECT_EQ(tableContents(), before);
    EXPECT_EQ(KaisyaDef.SyoyoSyoriKai, 1);

    notice_.answers = {true, true};
    ASSERT_EQ(funcSyoyoSyoriRun(kCaption).result, RunResult::Committed);
    EXPECT_EQ(value(QStringLiteral("SELECT NenchoSyori FROM mSyain WHERE SearchKey = 1")).toInt(), 0);
    // After November's salary, the summer round and June to November: the
    // thirteenth payment of the year.
    EXPECT_EQ(value(QStringLiteral("SELECT Set6 FROM tTaihiKbn")).toString(), QStringLiteral("13"));
}

}  // namespace
}  // namespace wd::processing::test
