// The period panel: month captions, choosing by mouse in range and single
// mode, and the rules of the choice properties.
#include "foundation/controls/KikanPanel.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace wd;

namespace {

QStringList captions(const TKikanPanel& p)
{
    QStringList out;
    for (int n = 1; n <= p.Kikan(); ++n)
        out.append(p.Cell(n)->text());
    return out;
}

QList<int> chosen(const TKikanPanel& p)
{
    QList<int> out;
    for (int n = 1; n <= p.Kikan(); ++n) {
        if (p.CellChosen(n))
            out.append(n);
    }
    return out;
}

QList<int> run(int from, int to)
{
    QList<int> out;
    for (int n = from; n <= to; ++n)
        out.append(n);
    return out;
}

// A press on cell `from`, moves through the cells to `to` (coordinates of
// the pressed cell, as a held mouse delivers them), a release there.
void drag(TKikanPanel& p, int from, std::initializer_list<int> through, Qt::MouseButton button = Qt::LeftButton)
{
    QLabel* cell = p.Cell(from);
    const int w = cell->width();
    QTest::mousePress(cell, button, Qt::NoModifier, QPoint(w / 2, 5));
    int last = from;
    for (int to : through) {
        QMouseEvent move(QEvent::MouseMove, QPointF((to - from) * w + w / 2, 5), cell->mapToGlobal(QPointF(0, 0)),
                         Qt::NoButton, button, Qt::NoModifier);
        QApplication::sendEvent(cell, &move);
        last = to;
    }
    QTest::mouseRelease(cell, button, Qt::NoModifier, QPoint((last - from) * w + w / 2, 5));
}

TEST(KikanPanel, CaptionsFollowTheFirstMonth)
{
    TKikanPanel p;
    EXPECT_EQ(p.width(), 200);
    p.SetStMonth(4);
    EXPECT_EQ(captions(p), QStringList({"4", "5", "6", "7", "8", "9", "10", "11", "12", "1", "2", "3"}));

    TKikanPanel rounds;
    rounds.SetKikan(4);
    rounds.SetStMonth(1);
    EXPECT_EQ(captions(rounds), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(rounds.width(), 72);
    EXPECT_EQ(rounds.Stno(), 1);
    EXPECT_EQ(rounds.Edno(), 4);

    // Out-of-range values are ignored.
    rounds.SetKikan(1);
    rounds.SetKikan(13);
    EXPECT_EQ(rounds.Kikan(), 4);
    p.SetStMonth(0);
    p.SetStMonth(13);
    EXPECT_EQ(p.StMonth(), 4);
}

TEST(KikanPanel, DraggingChoosesARunAndShrinksBackTowardTheAnchor)
{
    TKikanPanel p;
    p.show();
    int clicks = 0;
    int upX = -1;
    p.OnClick = [&](QObject*) { ++clicks; };
    p.OnMouseUp = [&](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int x, int) { upX = x; };

    drag(p, 3, {2, 1});
    EXPECT_EQ(p.Stno(), 1);
    EXPECT_EQ(p.Edno(), 3);
    EXPECT_EQ(chosen(p), run(1, 3));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(upX, -2 * p.Cell(3)->width() + p.Cell(3)->width() / 2);
    EXPECT_FALSE(p.Flag());

    drag(p, 3, {2, 1, 2, 3, 4, 5});
    EXPECT_EQ(p.Stno(), 3);
    EXPECT_EQ(p.Edno(), 5);
    EXPECT_EQ(chosen(p), run(3, 5));
}

TEST(KikanPanel, SingleMonthMode)
{
    TKikanPanel p;
    p.SetStno(2);
    p.SetEdno(5);
    p.SetKikanMove(false);
    EXPECT_EQ(p.Stno(), 2);
    EXPECT_EQ(p.Edno(), 2);
    p.show();
    drag(p, 7, {8, 9});
    EXPECT_EQ(p.Stno(), 7);
    EXPECT_EQ(p.Edno(), 7);
    EXPECT_EQ(chosen(p), QList<int>{7});
    // Writing either end moves both.
    p.SetEdno(9);
    EXPECT_EQ(p.Stno(), 9);
    EXPECT_EQ(chosen(p), QList<int>{9});
}

TEST(KikanPanel, ChoosableRange)
{
    TKikanPanel p;
    p.SetKikanStno(3);
    p.SetKikanEdno(8);
    EXPECT_EQ(p.Stno(), 3);
    EXPECT_EQ(p.Edno(), 8);
    for (int n = 1; n <= 12; ++n)
        EXPECT_EQ(p.Cell(n)->isEnabled(), n >= 3 && n <= 8) << n;

    struct Write {
        bool start;
        int value;
        int stno, edno;
    };
    const Write writes[] = {
        {true, 2, 3, 8},   // outside the choosable cells
        {false, 9, 3, 8},  // likewise
        {false, 4, 3, 4},
        {true, 6, 3, 4},  // a start after the end is refused
        {true, 4, 4, 4},
    };
    for (const Write& w : writes) {
        if (w.start)
            p.SetStno(w.value);
        else
            p.SetEdno(w.value);
        EXPECT_EQ(p.Stno(), w.stno) << w.value;
        EXPECT_EQ(p.Edno(), w.edno) << w.value;
    }

    // A disabled cell cannot start a choice.
    p.show();
    QTest::mouseClick(p.Cell(1), Qt::LeftButton);
    EXPECT_EQ(p.Stno(), 4);

    // Raising the first choosable cell above the end moves only the start.
    p.SetKikanEdno(12);
    p.SetKikanStno(6);
    EXPECT_EQ(p.Stno(), 6);
    EXPECT_EQ(p.Edno(), 4);
    EXPECT_TRUE(chosen(p).isEmpty());
}

TEST(KikanPanel, RightButtonChoosesNothing)
{
    TKikanPanel p;
    p.SetStno(2);
    p.SetEdno(3);
    p.show();
    int clicks = 0;
    p.OnClick = [&](QObject*) { ++clicks; };
    drag(p, 6, {7}, Qt::RightButton);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(p.Stno(), 2);
    EXPECT_EQ(p.Edno(), 3);
    EXPECT_EQ(chosen(p), run(2, 3));
}

}  // namespace
