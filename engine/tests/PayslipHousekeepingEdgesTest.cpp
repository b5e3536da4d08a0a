// The payslips kept in line with who is paid, at their edges: a bonus paid
// after the December salary, a finalised month without a payslip, and the
// year-end row that goes with a payslip deleted.
#include "engine/tests/EngineFixture.h"

#include "engine/dmMeisai.h"
#include "engine/PayOrder.h"
#include "engine/PayslipBatch.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Query.h"

namespace wd::enginetest {
namespace {

const QString kCaption = QStringLiteral("test");

using HousekeepingEdges = EngineCompany;

// A bonus round is created for an employee whose year-end adjustment is
// done with the December salary only while it is paid before that salary;
// every other method has it created wherever it falls.
TEST_F(HousekeepingEdges, ABonusAfterTheDecemberSalaryIsCreatedOnlyWhereTheAdjustmentIsNotDoneByThatSalary)
{
    // The second bonus on the 28th of December, after the December salary
    // of the 25th; the first in July.
    setCalendar(2024, {encodeDate(2024, 7, 10), encodeDate(2024, 12, 28)}, 12, 2);
    ASSERT_TRUE(funcTableOpen(kCaption));
    TSikyuOrder order{};
    ASSERT_TRUE(procSikyuJyuni(order));
    const auto at = [&](int code) { return int(std::find(order.begin() + 1, order.end(), code) - order.begin()); };
    ASSERT_LT(at(12), at(14)) << "the second round after the December salary";
    ASSERT_LT(at(13), at(12)) << "the first before it";
    const struct {
        int round, nenchoSyori;
        bool created;
    } cases[] = {
        {1, 0, true}, {2, 0, false}, {2, 1, true}, {2, 2, true}, {2, 5, true}, {2, 6, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "round " << c.round << " method " << c.nenchoSyori);
        EXPECT_EQ(funcSyoyoNenchoCheck(c.round, c.nenchoSyori), c.created);
    }

    // Creating both payslips of an employee of method 0 in December: his
    // salary payslip is created, his bonus payslip of the late round not.
    addEmployee({.key = 1, .nenchoSyori = 0});
    addEmployee({.key = 2, .nenchoSyori = 2});
    db::Transaction tr(company());
    for (int k = 1; k <= 2; ++k)
        EXPECT_TRUE(funcMeisaiDataAdd(k, 1, kCaption)) << k;
    tr.commit();
    funcTableClose(kCaption);
    const QString paid = QStringLiteral("SyainKey = :K AND ShikyuKubun = :S");
    EXPECT_EQ(count(QStringLiteral("tMeisai"), paid, {{"K", 1}, {"S", 0}}), 1);
    EXPECT_EQ(count(QStringLiteral("tMeisai"), paid, {{"K", 1}, {"S", 1}}), 0);
    EXPECT_EQ(count(QStringLiteral("tMeisai"), paid, {{"K", 2}, {"S", 0}}), 1);
    EXPECT_EQ(count(QStringLiteral("tMeisai"), paid, {{"K", 2}, {"S", 1}}), 1);
}

// The recalculation of an employee without a payslip in the month: an
// open month takes his calculated year-end row of the month away and
// adjusts his year again; a finalised month keeps the row, and nothing is
// adjusted for it.
TEST_F(HousekeepingEdges, AnEmployeeWithoutAPayslipKeepsTheYearEndRowOfAFinalisedMonth)
{
    int adjusted = 0;
    procNenchoKeisanInstall([&] {
        ++adjusted;
        return true;
    });
    const int month = KaisyaDef.KyuyoSyoriMM;
    for (const bool finalised : {false, true}) {
        SCOPED_TRACE(finalised ? "finalised" : "open");
        const int key = finalised ? 2 : 1;
        addEmployee({.key = key});
        company().execSQL(QStringLiteral("INSERT INTO tNenchoMeisai (Syain, SikyuKbn, SikyuKai, InputKbn, FuyouSu, "
                                         "KazeiSikyu, SyahoKoujyo, CalcZeigaku, Genzei) "
                                         "VALUES (%1, 0, %2, 0, 0, 250000, 36000, 5000, 0)")
                              .arg(key)
                              .arg(month));
        setKakutei({{QStringLiteral("KyuyoStart%1").arg(month), true},
                    {QStringLiteral("KyuyoKakutei%1").arg(month), finalised}});
        adjusted = 0;
        ASSERT_TRUE(funcTableOpen(kCaption));
        {
            db::Transaction tr(company());
            EXPECT_TRUE(funcSyainMeisaiReCalc(key, kCaption));
            tr.commit();
        }
        funcTableClose(kCaption);
        const int rows = count(QStringLiteral("tNenchoMeisai"), QStringLiteral("Syain = :K"), {{"K", key}});
        EXPECT_EQ(rows, finalised ? 1 : 0);
        EXPECT_EQ(adjusted, finalised ? 0 : 1);
    }
    EXPECT_TRUE(notice_.errors.isEmpty()) << notice_.errors.join('\n').toStdString();
}

// Deleting an employee's payslips takes the calculated year-end rows of
// those payments with them; a corrected row of the payment stays.
TEST_F(HousekeepingEdges, DeletingAPayslipTakesItsYearEndRowAndLeavesTheCorrection)
{
    setCalendar(2024, {encodeDate(2024, 7, 10)}, 4, 1);
    addEmployee({.key = 1});
    ASSERT_TRUE(funcTableOpen(kCaption));
    ASSERT_TRUE(runOne(1, 0));
    ASSERT_TRUE(runOne(1, 1));
    company().execSQL(QStringLiteral("INSERT INTO tNenchoMeisai (Syain, SikyuKbn, SikyuKai, InputKbn, KazeiSikyu) "
                                     "VALUES (1, 0, 4, 1, 123)"));
    ASSERT_EQ(count(QStringLiteral("tNenchoMeisai"), QStringLiteral("Syain = 1 AND InputKbn = 0")), 2);
    db::Table syain(company(), QStringLiteral("mSyain.DB"));
    ASSERT_TRUE(syain.locate(QStringLiteral("SearchKey"), {1}));
    EXPECT_TRUE(funcMeisaiDataDeleteKojin(syain, 2, kCaption));  // the salary payslip only
    EXPECT_EQ(count(QStringLiteral("tMeisai"), QStringLiteral("ShikyuKubun = 0")), 0);
    EXPECT_EQ(count(QStringLiteral("tMeisai"), QStringLiteral("ShikyuKubun = 1")), 1);
    EXPECT_EQ(count(QStringLiteral("tNenchoMeisai"), QStringLiteral("SikyuKbn = 0 AND InputKbn = 0")), 0);
    EXPECT_EQ(count(QStringLiteral("tNenchoMeisai"), QStringLiteral("SikyuKbn = 0 AND InputKbn = 1")), 1);
    EXPECT_EQ(count(QStringLiteral("tNenchoMeisai"), QStringLiteral("SikyuKbn = 1 AND InputKbn = 0")), 1);
    funcTableClose(kCaption);
}

}  // namespace
}  // namespace wd::enginetest
