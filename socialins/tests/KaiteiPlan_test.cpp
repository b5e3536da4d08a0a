// The revision ledger's look-up of each row's month before goes through the
// employee index of the revision rows: compared otherwise than the index
// orders them, SQLite reads the whole table again for every row listed.
#include "platform/db/QueryPlans.h"
#include "platform/testsupport/core/RunReads.h"
#include "socialins/GradeTable.h"
#include "socialins/tests/SocialCompany.h"
#include "socialins/uSyaho.h"
#include "socialins/uSyahoDaicho.h"

namespace wd::socialins {
namespace {

class KaiteiPlan : public test::SocialCompany {};

TEST_F(KaiteiPlan, TheMonthBeforeIsLookedUpThroughTheEmployeeIndex)
{
    salaryMonthsDone(6, 7);
    insured(1);
    syahoRow(1, 2024, 9, {{"GetuHenRepMakeKbn", 1}, {"ZuijiFlg", true}, {"SyuseiFlg", true}});
    syahoRow(1, 2024, 8, {{"SyuseiFlg", true}});
    SyahoWorkYY = 2024;
    SyahoWorkMM = 9;
    TKaiteiChoice c;
    c.report = KaiteiReport::GetuHenDaicho;
    c.teiji = false;
    GradeTable grades;
    db::QueryPlans plans;
    const auto ledger = funcKaiteiRowsSelect(company(), grades, c);
    ASSERT_EQ(ledger.size(), 1u);
    EXPECT_TRUE(ledger[0].PrevMonthRow);
    const QStringList steps = plans.stepsOf(QStringLiteral("PrevMonthRow"));
    ASSERT_FALSE(steps.isEmpty()) << "the ledger ran no query with the month before";
    EXPECT_TRUE(wd::test::searchedThroughIndex(steps, QStringLiteral("P")))
        << steps.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace wd::socialins
