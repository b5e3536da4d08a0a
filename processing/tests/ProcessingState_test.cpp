// The step the processing dialogs offer, and the pay-date order between
// salary months and bonus rounds.
#include "processing/tests/ProcessingFixture.h"

#include "foundation/core/uGlobal.h"
#include "processing/ProcessingRun.h"
#include "processing/ProcessingState.h"

namespace wd::processing::test {
namespace {

engine::KakuteiFlags salaryFlags(int started, int finalised)
{
    engine::KakuteiFlags f;
    for (int m = 1; m <= started; ++m)
        f.KyuyoStart[std::size_t(m)] = true;
    for (int m = 1; m <= finalised; ++m)
        f.KyuyoKakutei[std::size_t(m)] = true;
    return f;
}

TEST(ProcessingState, SalaryNextStep)
{
    struct Case {
        int started, finalised, kaisi;
        RunStep step;
        int number;
    } cases[] = {
        {0, 0, 1, RunStep::Start, 1},
        {0, 0, 4, RunStep::Start, 4},        // mid-year company: months 1-3 are never offered
        {3, 3, 4, RunStep::Start, 4},        // flags before the first month in use do not count
        {5, 4, 1, RunStep::Finalise, 5},
        {5, 5, 1, RunStep::Start, 6},
        {12, 11, 1, RunStep::Finalise, 12},
        {12, 12, 1, RunStep::None, 0},       // the year is done until the rollover
    };
    for (const Case& c : cases) {
        const TNextStep s = salaryNextStep(salaryFlags(c.started, c.finalised), c.kaisi);
        EXPECT_EQ(s.step, c.step) << c.started << "/" << c.finalised << " from " << c.kaisi;
        EXPECT_EQ(s.number, c.number) << c.started << "/" << c.finalised << " from " << c.kaisi;
    }
    // A converted year may carry a finalised flag without its start flag.
    engine::KakuteiFlags converted;
    for (int m = 1; m <= 12; ++m)
        converted.KyuyoKakutei[std::size_t(m)] = true;
    EXPECT_EQ(salaryNextStep(converted, 1).step, RunStep::None);
}

TEST(ProcessingState, BonusNextStep)
{
    const std::array<bool, 5> none{}, two{false, true, true, false, false};
    engine::KakuteiFlags f;
    EXPECT_EQ(bonusNextStep(f, 1, none).step, RunStep::None);  // a year without rounds
    EXPECT_EQ(bonusNextStep(f, 1, two).number, 1);
    f.SyoyoStart[1] = true;
    EXPECT_EQ(bonusNextStep(f, 1, two).step, RunStep::Finalise);
    f.SyoyoKakutei[1] = true;
    EXPECT_EQ(bonusNextStep(f, 1, two).number, 2);
    f.SyoyoStart[2] = f.SyoyoKakutei[2] = true;
    EXPECT_EQ(bonusNextStep(f, 1, two).step, RunStep::None);
}

TEST(ProcessingState, StepTexts)
{
    TNextStep s{RunStep::Start, 4, 0, 0};
    EXPECT_EQ(salaryStepTexts(s).label1, QStringLiteral("「４月の処理を開始する」ボタンで"));
    EXPECT_EQ(salaryStepTexts(s).label2, QStringLiteral("４月の給与処理を開始します。"));
    s = {RunStep::Finalise, 12, 12, 11};
    EXPECT_EQ(salaryStepTexts(s).button, QStringLiteral("１２月の処理を確定する"));
    EXPECT_EQ(salaryStepTexts({}).label1, QStringLiteral("全ての月の給与処理が確定しています。"));
    EXPECT_TRUE(salaryStepTexts({}).button.isEmpty());
    EXPECT_EQ(bonusStepTexts({RunStep::Start, 2, 1, 1}, 2).button, QStringLiteral("２回目の処理を開始する"));
    EXPECT_EQ(bonusStepTexts({}, 2).label1, QStringLiteral("全ての回の賞与処理が確定しています。"));
}

// A summer bonus paid on 10 July lies between June's salary (25 June) and
// July's (25 July).
class PayOrderOfSteps : public ProcessingCompany {
protected:
    void SetUp() override
    {
        ProcessingCompany::SetUp();
        setBonusRounds({encodeDate(2024, 7, 10)});
    }
};

TEST_F(PayOrderOfSteps, BonusBetweenTwoSalaries)
{
    QVariantMap flags;
    for (int m = 1; m <= 5; ++m) {
        flags.insert(QStringLiteral("KyuyoStart%1").arg(m), true);
        flags.insert(QStringLiteral("KyuyoKakutei%1").arg(m), true);
    }
    flags.insert(QStringLiteral("KyuyoStart6"), true);
    setKakutei(flags);
    // June open: the round may not start; June itself may be finalised.
    EXPECT_EQ(bonusStepRefusal(1), QStringLiteral("６月の給与処理が確定されていない為、処理を中止します。"));
    EXPECT_TRUE(salaryStepRefusal(6).isEmpty());

    setKakutei({{"KyuyoKakutei6", true}, {"SyoyoStart1", true}});
    // The round open: July may not start, the round may be finalised.
    EXPECT_EQ(salaryStepRefusal(7), QStringLiteral("１回目の賞与処理が確定されていない為、処理を中止します。"));
    EXPECT_TRUE(bonusStepRefusal(1).isEmpty());

    setKakutei({{"SyoyoKakutei1", true}});
    EXPECT_TRUE(salaryStepRefusal(7).isEmpty());
}

TEST_F(PayOrderOfSteps, PayDateTexts)
{
    EXPECT_EQ(payDateText(QStringLiteral("test"), encodeDate(2024, 7, 5)), QStringLiteral("2024年  7月  5日"));
    EXPECT_EQ(payDateText(QStringLiteral("test"), encodeDate(2024, 7, 5), true), QStringLiteral("2024年  7月  5日"));
    EXPECT_EQ(fullWidthNumber(10), QStringLiteral("１０"));
}

}  // namespace
}  // namespace wd::processing::test
