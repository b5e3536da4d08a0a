// The childcare revision check reads the revision month's row through the
// employee index of the revision rows: compared otherwise than the index
// orders them, SQLite reads the whole table for each employee saved.
#include "masters/tests/SyainFixture.h"

#include "masters/SyainCheck.h"
#include "platform/db/QueryPlans.h"
#include "platform/testsupport/core/RunReads.h"

namespace wd::masters::test {

class ChildcarePlan : public SyainFixture {
protected:
    void TearDown() override
    {
        KaisyaDef = saved_;
        SyainFixture::TearDown();
    }
    TKaisyaDef saved_ = KaisyaDef;
};

TEST_F(ChildcarePlan, TheRevisionRowIsFoundThroughTheEmployeeIndex)
{
    const int self = addSyain(QStringLiteral("1"));
    saved_ = KaisyaDef;
    for (int m = 1; m <= 12; ++m) {
        setKyuyoSikyu(KaisyaDef, m, encodeDate(2024, m, 25));
        setSyahoMM(KaisyaDef, m, m);
    }
    exec(QStringLiteral("INSERT INTO tSyaho (SyainKey, KaiteiYY, KaiteiMM, IkujiFlg) VALUES (:K, 2025, 1, 1)"), self);
    db::QueryPlans plans;
    int month = 0;
    EXPECT_TRUE(funcIkujiKaiteiGet(company, self, encodeDate(2024, 10, 10), month));
    const QStringList steps = plans.stepsOf(QStringLiteral("IkujiFlg"));
    ASSERT_FALSE(steps.isEmpty()) << "the check ran no query of the revision rows";
    EXPECT_TRUE(wd::test::searchedThroughIndex(steps, QStringLiteral("tSyaho")))
        << steps.join(QLatin1Char('\n')).toStdString();
}

}  // namespace wd::masters::test
