// The work-pattern window on a new company: a first pattern from the first
// salary layout, a copy, the order, a refused delete and design change,
// the hours kind, the bulk rounding and the closing's check and re-tally.
#include "attendance/tests/SGFixture.h"
#include "attendance/ui/gKinmu.h"
#include "foundation/core/MsgScript.h"
#include "platform/widgets/grid.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace wd::attendance::test {
namespace {

class KinmuWindow : public SGFixture {
protected:
    QList<int> order()
    {
        QList<int> out;
        db::Query q(company, QStringLiteral("SELECT Searchkey FROM mKinmu ORDER BY SortKey"));
        for (q.open(); !q.eof(); q.next())
            out << q.field(0).asInteger();
        return out;
    }
    void addPattern(TfmKinmu& w, const QString& name)
    {
        w.bbtn1Click(false);
        w.kedtKinmNM->setText(name);
        w.kedtTHigawari->setText(QStringLiteral("5:00"));
        w.kedtTTyokkou->setText(QStringLiteral("9:00"));
        w.kedtTTyokki->setText(QStringLiteral("18:00"));
        ASSERT_TRUE(w.DbUpdate());
        ASSERT_TRUE(w.LastCheckOk) << name.toStdString();
    }
};

TEST_F(KinmuWindow, PatternsAddedCopiedMovedAndDeleted)
{
    exec(QStringLiteral("DELETE FROM mKinmu"));
    MsgScript script;
    TfmKinmu w;
    w.FormCreate();
    ASSERT_FALSE(w.InitFailed);
    EXPECT_EQ(w.dbgrdList->Items(), 0);
    w.bbtn1Click(false);
    EXPECT_EQ(w.lblListCnt->text(), QStringLiteral("1体系"));
    EXPECT_EQ(w.kcboxMDesign->currentIndex(), 0) << "the first salary layout";
    // Saving without a name is refused.
    ASSERT_TRUE(w.DbUpdate());
    EXPECT_FALSE(w.LastCheckOk);
    EXPECT_EQ(count("mKinmu"), 0);
    addPattern(w, QStringLiteral("日勤"));
    EXPECT_EQ(order(), (QList<int>{1}));
    EXPECT_GT(count("tKinTod", "Kinmu = 1"), 0) << "its rule rows";
    // A copy keeps name and rules under a new key, last in order.
    w.bbtn1Click(true);
    ASSERT_TRUE(w.DbUpdate());
    EXPECT_EQ(order(), (QList<int>{1, 2}));
    EXPECT_EQ(value("mKinmu", "Searchkey = 2", "KinmuNM").toString(), QStringLiteral("日勤"));
    EXPECT_EQ(count("tKinTod", "Kinmu = 2"), count("tKinTod", "Kinmu = 1"));
    for (const char* n : {"夜勤", "早番", "遅番"})
        addPattern(w, QString::fromUtf8(n));
    w.MoveFrom = 3;
    w.moveTo(1);
    EXPECT_EQ(order(), (QList<int>{1, 4, 2, 3, 5}));
    // A pattern a calendar uses is neither deleted nor moved to another layout.
    exec(QStringLiteral("INSERT INTO mCalend (Searchkey, CalenderNM, Kinmu1) VALUES (1, '本社', 1)"));
    w.loadPattern(0);
    w.bbtn2Click();
    EXPECT_EQ(count("mKinmu", "Searchkey = 1"), 1);
    EXPECT_TRUE(script.shown().last().text.contains(QStringLiteral("本社")));
    const int design = w.kcboxMDesign->currentIndex();
    if (w.kcboxMDesign->count() > 1) {
        w.kcboxMDesign->setCurrentIndex(design == 0 ? 1 : 0);
        w.designChanged(w.kcboxMDesign->currentIndex());
        EXPECT_EQ(w.kcboxMDesign->currentIndex(), design);
    }
    // Deleting an unused pattern renumbers.
    w.loadPattern(4);
    script.ok();
    w.bbtn2Click();
    EXPECT_EQ(order(), (QList<int>{1, 4, 2, 3}));
}

TEST_F(KinmuWindow, HoursKindRoundingAndClosing)
{
    exec(QStringLiteral("DELETE FROM mKinmu"));
    MsgScript script;
    auto* w = new TfmKinmu;
    w->FormCreate();
    addPattern(*w, QStringLiteral("日勤"));
    w->kedtKyukeiStart[0]->setText(QStringLiteral("12:00"));
    w->kedtKyukeiEnd[0]->setText(QStringLiteral("13:00"));
    ASSERT_TRUE(w->DbUpdate());
    // Switching to hours clears the breaks; saved, the late/early settings go.
    w->krgrpKinmu->button(1)->setChecked(true);
    w->kindClicked(1);
    EXPECT_EQ(w->kedtKyukeiEnd[0]->text(), QStringLiteral("0:00"));
    w->kedtKyukeiStart[0]->setText(QStringLiteral("1:00"));
    ASSERT_TRUE(w->DbUpdate());
    EXPECT_EQ(intValue("mKinmu", "Searchkey = 1", "Syubetsu"), 1);
    EXPECT_EQ(intValue("mKinmu", "Searchkey = 1", "TiSouKbn"), 0);
    EXPECT_DOUBLE_EQ(value("mKinmu", "Searchkey = 1", "KyukeiEnd1").toDouble(), 0.0);
    // The rounding title sets every row, then the next choice.
    Grid* g = w->pgridJikansuu;
    ASSERT_GT(g->Items(), 0);
    for (int round = 0; round < 3; ++round) {
        script.ok();
        w->bulkRounding(g);
        for (int r = 0; r < g->Items(); ++r)
            EXPECT_EQ(g->CellIndex(r, TfmKinmu::kColHasuu), round);
    }
    // A failed check refuses the first close.
    w->kedtKinmNM->clear();
    w->kedtKinmNM->setFocus();
    ASSERT_TRUE(w->DbUpdate());
    TCloseAction action = caFree;
    w->FormClose(action);
    EXPECT_EQ(action, caNone);
    delete w;
}

}  // namespace
}  // namespace wd::attendance::test
