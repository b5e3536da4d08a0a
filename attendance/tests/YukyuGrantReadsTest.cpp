// What the paid-leave grant check reads, counted by the table layer at two
// company sizes: finding who is due reads each employee with his balance
// row once, and the grant reads the stored rows of the due employees
// together and writes each back by his key, never reading the rest of the
// company.
#include "attendance/YukyuRegister.h"

#include "platform/testsupport/core/RunReads.h"
#include "processing/tests/ProcessingFixture.h"

namespace wd::attendance {
namespace {

using namespace wd::test;

class YukyuGrantReads : public processing::test::ProcessingCompany {
protected:
    void SetUp() override
    {
        ProcessingCompany::SetUp();
        salaryMonthsDone(4);  // April finalised: service counts to the May closing, 2024/05/20
    }

    // Employees up to n. A third are hired between the 1st and the 20th of
    // November, up to five years back, and so complete some year and six
    // months on 20 May; one in nine of those left on 1 April, before the
    // cut-off. The rest are four years and two or three months in.
    void employeesUpTo(int n)
    {
        for (int k = employees_ + 1; k <= n; ++k) {
            const bool due = k % 3 == 0;
            const bool left = k % 9 == 0;
            addEmployee({.key = k,
                         .syugyoKbn = left ? 1 : 0,
                         .nyusyaDay = due ? encodeDate(2023 - (k / 3) % 6, 11, 1 + k % 20) : encodeDate(2020, 2, 1 + k % 28),
                         .taisyokuDay = left ? encodeDate(2024, 4, 1) : 0});
            setFields(QStringLiteral("tYukyu.DB"), QStringLiteral("Syain"), k,
                      {{"KonFuyo", 11.0}, {"KonSyoka", 3.0}, {"ZenZan", 2.0}, {"TimeDays", 2.0}, {"ZanTime", 10.0}});
        }
        employees_ = n;
    }

    // The due employees' keys, page by page; the steps shown, three for
    // each employee, go to steps.
    QList<int> dueKeys(int* steps = nullptr)
    {
        const TFuyoMonth m = funcFuyoMonth();
        QList<int> keys;
        const auto step = [steps] {
            if (steps)
                ++*steps;
        };
        for (const auto& page : funcFuyoPages(funcFuyoSelection(company(), true, {}), m, funcFuyoCutOff(m, 0), step))
            for (const TFuyoDue& d : page)
                keys << d.employee.key;
        return keys;
    }

    int employees_ = 0;
};

TEST_F(YukyuGrantReads, WhoIsDueReadsEachEmployeeOnce)
{
    const auto [small, large] = atBothSizes([this](int n) {
        employeesUpTo(n);
        QList<int> keys;
        int steps = 0;
        SizedReads out{n, readsOf([&] { keys = dueKeys(&steps); })};
        // Two in nine due, whatever the size.
        EXPECT_EQ(keys.size(), n / 3 - n / 9);
        EXPECT_EQ(steps, 3 * n);
        return out;
    });
    // The selection is one statement walking the employees with their
    // balance rows.
    expectReadsBounded(small, large,
                       {{QStringLiteral("mSyain"), {.rows = 1, .fullScanSteps = 1}},
                        {QStringLiteral("tYukyu"), {.rows = 1}}});
}

TEST_F(YukyuGrantReads, TheGrantReadsAndWritesEachDueEmployeeByHisKey)
{
    const TYukyuSettings settings{.PaidKubun = true, .PaidZenKuri = false, .PaidMaxDays = 20, .Sixty = false, .Set15 = 2};
    // Counted against the employees granted, not the company.
    const auto [small, large] = atBothSizes([&](int n) {
        employeesUpTo(n);
        const QList<int> keys = dueKeys();
        std::map<int, TYukyuRow> done;
        SizedReads out{int(keys.size()), readsOf([&] { done = funcFuyoExecRows(company(), keys, 1, settings); })};
        EXPECT_EQ(done.size(), size_t(keys.size()));
        return out;
    });
    // Their stored rows come by one statement for all of them, and each row
    // is written back by its key.
    expectReadsBounded(small, large,
                       {{QStringLiteral("mSyain"), {.rows = 1}}, {QStringLiteral("tYukyu"), {.rows = 1, .statements = 1}}});
}

}  // namespace
}  // namespace wd::attendance
