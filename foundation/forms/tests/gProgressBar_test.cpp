#include "foundation/forms/gProgressBar.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

using namespace wd;

namespace {

// The bar's position after each step of a run of passes x count steps.
std::vector<int> positions(int passes, int count)
{
    procProgressSetCount(passes, count);
    std::vector<int> out;
    for (int i = 1; i <= passes * count; ++i) {
        procProgressStep(QStringLiteral("step %1").arg(i));
        out.push_back(fmProgressBar->prgProgressBar->value());
    }
    return out;
}

// Steps it took for each advance of the bar.
std::vector<int> stepsPerAdvance(const std::vector<int>& pos)
{
    std::vector<int> out;
    int last = 0, since = 0;
    for (int p : pos) {
        ++since;
        if (p != last) {
            out.push_back(since);
            since = 0;
            last = p;
        }
    }
    return out;
}

}  // namespace

TEST(GProgressBar, EveryRunEndsExactlyAtItsLastStep)
{
    for (const auto& [passes, count] : std::vector<std::pair<int, int>>{
             {1, 1}, {1, 3}, {1, 7}, {1, 99}, {1, 100}, {1, 101}, {1, 150}, {1, 250}, {2, 60}, {3, 1000}}) {
        const std::vector<int> pos = positions(passes, count);
        const int total = passes * count;
        ASSERT_EQ(pos.back(), 100) << total;
        if (total > 1) {
            EXPECT_LT(pos[size_t(total) - 2], 100) << total;  // not a step early
        }
        EXPECT_FALSE(fmProgressBar->isVisible()) << total;
        for (size_t i = 1; i < pos.size(); ++i)
            ASSERT_GE(pos[i], pos[i - 1]) << total;
    }
}

TEST(GProgressBar, StepsAreSpreadEvenly)
{
    // 3 steps: 34, 33, 33.
    EXPECT_EQ(positions(1, 3), (std::vector<int>{34, 67, 100}));
    // 7 steps: two of 15, five of 14.
    EXPECT_EQ(positions(1, 7), (std::vector<int>{15, 30, 44, 58, 72, 86, 100}));
    // 100 steps: one position each.
    const std::vector<int> hundred = positions(1, 100);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(hundred[size_t(i)], i + 1);
    // 150 steps: 50 advances of two steps, then 50 of one.
    std::vector<int> expected(50, 2);
    expected.insert(expected.end(), 50, 1);
    EXPECT_EQ(stepsPerAdvance(positions(1, 150)), expected);
    // 250 steps: 50 advances of three, then 50 of two.
    expected.assign(50, 3);
    expected.insert(expected.end(), 50, 2);
    EXPECT_EQ(stepsPerAdvance(positions(1, 250)), expected);
    // Two passes over 60 records: 20 advances of two, then 80 of one.
    expected.assign(20, 2);
    expected.insert(expected.end(), 80, 1);
    EXPECT_EQ(stepsPerAdvance(positions(2, 60)), expected);
}

TEST(GProgressBar, TheTextShowsWhenTheBarMoves)
{
    procProgressSetCount(1, 250);
    ASSERT_TRUE(fmProgressBar->isVisible());
    EXPECT_EQ(fmProgressBar->windowTitle(), QStringLiteral("処理状況"));
    EXPECT_EQ(fmProgressBar->lblProgressBar->text(), QString());
    procProgressStep(QStringLiteral("鈴木"));
    procProgressStep(QStringLiteral("佐藤"));
    EXPECT_EQ(fmProgressBar->prgProgressBar->value(), 0);
    EXPECT_EQ(fmProgressBar->lblProgressBar->text(), QString());
    procProgressStep(QStringLiteral("田中"));
    EXPECT_EQ(fmProgressBar->prgProgressBar->value(), 1);
    EXPECT_EQ(fmProgressBar->lblProgressBar->text(), QStringLiteral("田中"));

    // A new start resets the run at any time.
    procProgressSetCount(1, 2);
    EXPECT_EQ(fmProgressBar->prgProgressBar->value(), 0);
    EXPECT_EQ(fmProgressBar->lblProgressBar->text(), QString());
    procProgressStep(QStringLiteral("a"));
    EXPECT_EQ(fmProgressBar->prgProgressBar->value(), 50);
    EXPECT_EQ(fmProgressBar->lblProgressBar->text(), QStringLiteral("a"));
}

TEST(GProgressBar, RunsWithoutStepsHideAndExtraStepsDoNothing)
{
    for (const auto& [passes, count] : std::vector<std::pair<int, int>>{{1, 0}, {3, -2}, {0, 5}, {-1, 5}}) {
        procProgressSetCount(1, 10);
        ASSERT_TRUE(fmProgressBar->isVisible());
        procProgressSetCount(passes, count);
        EXPECT_FALSE(fmProgressBar->isVisible()) << passes << "x" << count;
        procProgressStep(QStringLiteral("x"));
        EXPECT_EQ(fmProgressBar->prgProgressBar->value(), 0);
    }
    positions(1, 4);
    procProgressStep(QStringLiteral("one too many"));
    EXPECT_FALSE(fmProgressBar->isVisible());
    EXPECT_EQ(fmProgressBar->prgProgressBar->value(), 100);
    EXPECT_NE(fmProgressBar->lblProgressBar->text(), QStringLiteral("one too many"));

    // A step while another window is in front still counts.
    procProgressSetCount(1, 2);
    QWidget other;
    other.show();
    other.activateWindow();
    procProgressStep(QStringLiteral("a"));
    EXPECT_EQ(fmProgressBar->prgProgressBar->value(), 50);
    procProgressStep(QStringLiteral("b"));
    EXPECT_FALSE(fmProgressBar->isVisible());
}

TEST(GProgressBar, ADataSetGivesItsRecordCount)
{
    QTemporaryDir dir;
    db::Database db(dir.path());
    db::Query q(db, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30) SELECT i FROM n"));
    q.open();
    procProgressSet(2, &q);
    EXPECT_TRUE(fmProgressBar->isVisible());
    for (int i = 0; i < 59; ++i)
        procProgressStep(QString());
    EXPECT_TRUE(fmProgressBar->isVisible());
    procProgressStep(QString());
    EXPECT_FALSE(fmProgressBar->isVisible());

    procProgressSet(2, nullptr);
    EXPECT_FALSE(fmProgressBar->isVisible());
    q.close();
    procProgressSet(2, &q);
    EXPECT_FALSE(fmProgressBar->isVisible());
    db::closeFolder(dir.path());
}

// An operation the operator may cancel keeps its window hidden while it is
// quick, counts its steps all the same and keeps its place from one run to
// the next; its end puts the window back as the other loops know it.
TEST(GProgressBar, ACancelableOperationShowsOnlyOnceItProvesLong)
{
    procProgressBarCreate()->MomentMs = 1000 * 1000;
    {
        CancelableProgress operation;
        procProgressSetCount(1, 4);
        EXPECT_FALSE(fmProgressBar->isVisible());
        EXPECT_TRUE(fmProgressBar->isModal());
        for (int i = 1; i <= 4; ++i)
            procProgressStep(QStringLiteral("step %1").arg(i));
        EXPECT_EQ(fmProgressBar->prgProgressBar->value(), 100);
        EXPECT_EQ(fmProgressBar->lblProgressBar->text(), QStringLiteral("step 4"));
        EXPECT_FALSE(fmProgressBar->isVisible());
        EXPECT_FALSE(funcProgressCanceled());
        // The next run of the operation starts from 0.
        procProgressSetCount(1, 2);
        EXPECT_EQ(fmProgressBar->prgProgressBar->value(), 0);
        procProgressStep(QStringLiteral("a"));
        EXPECT_EQ(fmProgressBar->prgProgressBar->value(), 50);
    }
    EXPECT_FALSE(fmProgressBar->isVisible());
    EXPECT_FALSE(fmProgressBar->isModal());
    EXPECT_EQ(fmProgressBar->findChild<QPushButton*>(), nullptr);
    // An ordinary run after it shows at its start and hides at its end.
    procProgressSetCount(1, 1);
    EXPECT_TRUE(fmProgressBar->isVisible());
    procProgressStep(QStringLiteral("x"));
    EXPECT_FALSE(fmProgressBar->isVisible());
    fmProgressBar->MomentMs = kProgressMomentMs;
}

// Shown, it is the modal progress dialog with its cancel button; a cancel
// is told to the loop, and steps after it do nothing.
TEST(GProgressBar, ACancelIsToldAndEndsTheSteps)
{
    procProgressBarCreate()->MomentMs = 0;
    {
        CancelableProgress operation;
        procProgressSetCount(1, 4);
        procProgressStep(QStringLiteral("first"));
        ASSERT_TRUE(fmProgressBar->isVisible());
        EXPECT_EQ(fmProgressBar->windowModality(), Qt::ApplicationModal);
        auto* cancel = fmProgressBar->findChild<QPushButton*>();
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(cancel->text(), QStringLiteral("キャンセル"));
        EXPECT_EQ(fmProgressBar->prgProgressBar->value(), 25);
        EXPECT_FALSE(funcProgressCanceled());
        cancel->click();
        EXPECT_TRUE(funcProgressCanceled());
        EXPECT_FALSE(fmProgressBar->isVisible());
        procProgressStep(QStringLiteral("second"));
        EXPECT_FALSE(fmProgressBar->isVisible());
        EXPECT_EQ(fmProgressBar->lblProgressBar->text(), QStringLiteral("first"));
        // Another run of the cancelled operation stays cancelled.
        procProgressSetCount(1, 2);
        procProgressStep(QStringLiteral("third"));
        EXPECT_TRUE(funcProgressCanceled());
        EXPECT_FALSE(fmProgressBar->isVisible());
    }
    EXPECT_FALSE(funcProgressCanceled()) << "outside an operation nothing is cancelled";
    EXPECT_FALSE(fmProgressBar->isVisible());
    // The next operation starts uncancelled.
    {
        CancelableProgress operation;
        EXPECT_FALSE(funcProgressCanceled());
    }
    fmProgressBar->MomentMs = kProgressMomentMs;
}
