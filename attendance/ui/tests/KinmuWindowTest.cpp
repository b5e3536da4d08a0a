// The work-pattern window on a new company: a first pattern from the first
// salary layout, a copy, the order, a refused delete and design change,
// the hours kind, the bulk rounding and the closing's check and re-tally;
// the header's times in the fixed rows, and times beyond the day refused
// where they are typed.
#include "attendance/tests/SGFixture.h"
#include "attendance/tests/TimeCases.h"
#include "attendance/ui/gKinmu.h"
#include "attendance/uSGfunc.h"
#include "foundation/core/TimeText.h"
#include "foundation/core/MsgScript.h"
#include "platform/widgets/grid.h"

#include <QButtonGroup>
#include <QCheckBox>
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
    // The row of an item in a rule grid, -1 without one.
    static int rowOf(const Grid* g, int item)
    {
        for (int r = 0; r < g->Items(); ++r)
            if (g->CellText(r, TfmKinmu::kColKey).toInt() == item)
                return r;
        return -1;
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
    w.kedtKinmNM->setText(QStringLiteral("日"));
    ASSERT_EQ(w.dbgrdList->Items(), 1);
    EXPECT_EQ(w.dbgrdList->CellText(0, 0), QStringLiteral("日")) << "the new row shows its name before it is stored";
    w.kedtKinmNM->clear();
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

// The stored band of a pattern's rule row.
struct Band {
    double start, end;
    bool operator==(const Band&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Band& b)
{
    return os << b.start << "-" << b.end;
}

TEST_F(KinmuWindow, TheHeaderTimesFillTheFixedRows)
{
    exec(QStringLiteral("DELETE FROM mKinmu"));
    MsgScript script;
    TfmKinmu w;
    w.FormCreate();
    ASSERT_NE(SGKLink.Syotei, 0);
    auto band = [&](int item) {
        const QString where = QStringLiteral("Kinmu = 1 AND Komoku = %1").arg(item);
        return Band{value("tKinTod", where, "StartTime").toDouble(), value("tKinTod", where, "EndTime").toDouble()};
    };
    auto typeInto = [&](QLineEdit* e, const char* text) {
        e->setText(QString::fromUtf8(text));
        w.headerTimeLeft(e);
    };
    // A new pattern: the header's times show in the locked rows as they are
    // left, and are stored with the pattern.
    w.bbtn1Click(false);
    w.kedtKinmNM->setText(QStringLiteral("日勤"));
    typeInto(w.kedtTHigawari, "5.00");
    typeInto(w.kedtTTyokkou, "9");
    typeInto(w.kedtTTyokki, "18:00");
    EXPECT_EQ(w.kedtTTyokkou->text(), QStringLiteral("9:00"));
    Grid* g = w.pgridJikantai;
    const int syotei = rowOf(g, SGKLink.Syotei), day = rowOf(g, 2);
    ASSERT_EQ(syotei, 0);
    ASSERT_GT(day, 0);
    EXPECT_EQ(g->CellText(syotei, TfmKinmu::kColStart), QStringLiteral("9:00"));
    EXPECT_EQ(g->CellText(syotei, TfmKinmu::kColEnd), QStringLiteral("18:00"));
    EXPECT_EQ(g->CellText(day, TfmKinmu::kColEnd), QStringLiteral("5:00"));
    w.kedtKyukeiStart[0]->setText(QStringLiteral("12:00"));
    w.kedtKyukeiEnd[0]->setText(QStringLiteral("13:00"));
    ASSERT_TRUE(w.DbUpdate());
    ASSERT_TRUE(w.LastCheckOk);
    EXPECT_EQ(band(SGKLink.Syotei), (Band{9, 18}));
    EXPECT_EQ(band(2), (Band{5, 5}));
    // The holiday rows count the whole holiday: the law's late night and
    // the rest of the day.
    EXPECT_EQ(band(12), (Band{5, 22}));
    EXPECT_EQ(band(68), (Band{22, 5}));
    EXPECT_EQ(band(81), (Band{5, 22}));
    EXPECT_EQ(band(82), (Band{22, 5}));
    // A changed pattern keeps its breaks; the rows follow the header even
    // where it was set without being left.
    w.kedtTTyokki->setText(QStringLiteral("17:30"));
    ASSERT_TRUE(w.DbUpdate());
    EXPECT_EQ(band(SGKLink.Syotei), (Band{9, 17.30}));
    EXPECT_DOUBLE_EQ(value("mKinmu", "Searchkey = 1", "KyukeiStart1").toDouble(), 12.0);
    EXPECT_DOUBLE_EQ(value("mKinmu", "Searchkey = 1", "KyukeiEnd1").toDouble(), 13.0);
    // In the hours kind the schedule is the day's hours less the break.
    w.krgrpKinmu->button(1)->setChecked(true);
    w.kindClicked(1);
    typeInto(w.kedtKyukeiStart[0], "1.00");
    EXPECT_EQ(w.pgridJikansuu->CellText(0, TfmKinmu::kColStart), QStringLiteral("0:00"));
    EXPECT_EQ(w.pgridJikansuu->CellText(0, TfmKinmu::kColEnd), QStringLiteral("7:30"));
    ASSERT_TRUE(w.DbUpdate());
    EXPECT_EQ(band(SGKLink.Syotei), (Band{0, 7.30}));
    EXPECT_EQ(band(2), (Band{0, 24}));
    EXPECT_EQ(band(12), (Band{0, 24})) << "all the holiday's hours";
    EXPECT_EQ(band(68), (Band{0, 0})) << "hours tell no late night";
    EXPECT_TRUE(script.shown().isEmpty());
}

// A new pattern's 法休出勤 and 法休深夜 rows show 法休; one set to 勤務 is
// asked about at the save, which a Cancel refuses, and once let be it is
// not asked again.
TEST_F(KinmuWindow, HolidayWorkRowsStartOnTheirHolidayAndTheSaveAsksAboutWorkdays)
{
    exec(QStringLiteral("DELETE FROM mKinmu"));
    MsgScript script;
    TfmKinmu w;
    w.FormCreate();
    addPattern(w, QStringLiteral("日勤"));
    Grid* g = w.pgridJikantai;
    const int legal = rowOf(g, 12), night = rowOf(g, 68);
    ASSERT_GE(legal, 0);
    ASSERT_GE(night, 0);
    EXPECT_EQ(g->CellIndex(legal, TfmKinmu::kColKbn), 2);
    EXPECT_EQ(g->CellIndex(night, TfmKinmu::kColKbn), 2);
    EXPECT_EQ(intValue("tKinTod", "Kinmu = 1 AND Komoku = 12", "KinmuKbn"), 2);
    EXPECT_TRUE(script.shown().isEmpty());

    g->setCellIndex(legal, TfmKinmu::kColKbn, 0);
    script.cancel();
    ASSERT_TRUE(w.DbUpdate());
    EXPECT_FALSE(w.LastCheckOk);
    ASSERT_EQ(script.count(), 1);
    EXPECT_TRUE(script.shown().last().text.startsWith(g->CellText(legal, TfmKinmu::kColName).prepend(u'「')));
    EXPECT_EQ(intValue("tKinTod", "Kinmu = 1 AND Komoku = 12", "KinmuKbn"), 2) << "not stored";
    script.ok();
    ASSERT_TRUE(w.DbUpdate());
    EXPECT_TRUE(w.LastCheckOk);
    EXPECT_EQ(intValue("tKinTod", "Kinmu = 1 AND Komoku = 12", "KinmuKbn"), 0);
    ASSERT_TRUE(w.DbUpdate());
    EXPECT_EQ(script.count(), 2) << "asked once a pattern";
}

// A holiday row whose times are cleared counts no holiday work: the save
// asks, a Cancel refuses, and once let be it is not asked again.
TEST_F(KinmuWindow, TheSaveAsksAboutAHolidayRowWithoutTimes)
{
    exec(QStringLiteral("DELETE FROM mKinmu"));
    MsgScript script;
    TfmKinmu w;
    w.FormCreate();
    addPattern(w, QStringLiteral("日勤"));
    Grid* g = w.pgridJikantai;
    const int company = rowOf(g, 81);
    ASSERT_GE(company, 0);
    EXPECT_EQ(g->CellText(company, TfmKinmu::kColStart), QStringLiteral("5:00"));
    EXPECT_EQ(g->CellText(company, TfmKinmu::kColEnd), QStringLiteral("22:00"));
    EXPECT_TRUE(script.shown().isEmpty());

    g->setCellText(company, TfmKinmu::kColStart, QString());
    g->setCellText(company, TfmKinmu::kColEnd, QString());
    script.cancel();
    ASSERT_TRUE(w.DbUpdate());
    EXPECT_FALSE(w.LastCheckOk);
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().last().text,
              funcKinmuHolidayTimesQuestion(g->CellText(company, TfmKinmu::kColName), 81).replace(u',', u'\n'));
    EXPECT_DOUBLE_EQ(value("tKinTod", "Kinmu = 1 AND Komoku = 81", "EndTime").toDouble(), 22.0) << "not stored";
    script.ok();
    ASSERT_TRUE(w.DbUpdate());
    EXPECT_TRUE(w.LastCheckOk);
    EXPECT_DOUBLE_EQ(value("tKinTod", "Kinmu = 1 AND Komoku = 81", "EndTime").toDouble(), 0.0);
    ASSERT_TRUE(w.DbUpdate());
    EXPECT_EQ(script.count(), 2) << "asked once a pattern";
}

// A name pasted too long, with a line break or an emoji is refused whole on
// leaving the edit, which takes its name back; one that reaches the save
// unleft is refused there and nothing is stored.
TEST_F(KinmuWindow, ANameIsTakenWholeOrRefusedWhole)
{
    exec(QStringLiteral("DELETE FROM mKinmu"));
    MsgScript script;
    TfmKinmu w;
    w.FormCreate();
    addPattern(w, QStringLiteral("日勤"));
    auto shown = [](const QString& message) { return QString(message).replace(QLatin1Char(','), QLatin1Char('\n')); };
    for (const QString& typed : {QString(60, u'あ'), QStringLiteral("日勤\n夜勤"), QStringLiteral("日勤😀")}) {
        const int before = script.count();
        w.kedtKinmNM->setText(typed);
        w.nameLeft();
        EXPECT_EQ(w.kedtKinmNM->text(), QStringLiteral("日勤"));
        ASSERT_EQ(script.count(), before + 1);
        EXPECT_EQ(script.shown().last().text, shown(funcKinmuNameRefusal(typed)));
    }
    // Blanks around a name are not kept.
    w.kedtKinmNM->setText(QStringLiteral("　夜勤 "));
    w.nameLeft();
    EXPECT_EQ(w.kedtKinmNM->text(), QStringLiteral("夜勤"));
    // The late/early settings are open only while the box is ticked, from
    // the opening on.
    ASSERT_FALSE(w.kcboxTisouKbn->isChecked());
    for (const QWidget* e : std::initializer_list<const QWidget*>{w.kcboxTisouHori, w.kedtTiSou, w.kcboxTiSouTani})
        EXPECT_FALSE(e->isEnabled());
    w.kcboxTisouKbn->setChecked(true);
    for (const QWidget* e : std::initializer_list<const QWidget*>{w.kcboxTisouHori, w.kedtTiSou, w.kcboxTiSouTani})
        EXPECT_TRUE(e->isEnabled());
    // The late/early unit: a paste of 120 is kept as 60, not cut to 12; a
    // text that is no number is refused and the unit comes back.
    w.kedtTiSou->setText(QStringLiteral("120"));
    w.unitLeft();
    EXPECT_EQ(w.kedtTiSou->text(), QStringLiteral("60"));
    const int before = script.count();
    w.kedtTiSou->setText(QStringLiteral("1.5"));
    w.unitLeft();
    EXPECT_EQ(w.kedtTiSou->text(), QStringLiteral("60"));
    EXPECT_EQ(script.count(), before + 1);
    w.kedtKinmNM->setText(QString(21, u'a'));
    ASSERT_TRUE(w.DbUpdate());
    EXPECT_FALSE(w.LastCheckOk);
    EXPECT_EQ(script.shown().last().text, shown(funcKinmuNameRefusal(QString(21, u'a'))));
    EXPECT_EQ(value("mKinmu", "Searchkey = 1", "KinmuNM").toString(), QStringLiteral("日勤"));
}

TEST_F(KinmuWindow, ATimeBeyondTheDayIsRefusedWhereItIsTyped)
{
    exec(QStringLiteral("DELETE FROM mKinmu"));
    MsgScript script;
    TfmKinmu w;
    w.FormCreate();
    addPattern(w, QStringLiteral("夜勤"));
    Grid* g = w.pgridJikantai;
    int plain = -1;
    for (int r = g->Items() - 1; r >= 0 && plain < 0; --r)
        if (g->CellEnabled(r, TfmKinmu::kColEnd))
            plain = r;
    ASSERT_GE(plain, 0);
    const QString where = QStringLiteral("Kinmu = 1 AND Komoku = %1").arg(g->CellText(plain, TfmKinmu::kColKey));
    const QString name = g->CellText(plain, TfmKinmu::kColName) + QStringLiteral("の終了");
    // The box shows each comma's part on a line of its own.
    const QString refused = funcTimeRefusedText(name, {24 * 60, false}).replace(QLatin1Char(','), QLatin1Char('\n'));
    for (const TTimeCase& c : kTimeCases) {
        // The cell held 3:00 when the case was typed.
        g->setCellText(plain, TfmKinmu::kColEnd, QStringLiteral("3.00"));
        w.ruleTimeLeft(g, plain, TfmKinmu::kColEnd);
        const int before = int(script.shown().size());
        g->setCellText(plain, TfmKinmu::kColEnd, QString::fromUtf8(c.text));
        w.ruleTimeLeft(g, plain, TfmKinmu::kColEnd);
        const QString shown = c.pattern == kRefused ? QStringLiteral("3:00")
                              : QString(c.text).isEmpty() ? QString()
                                                           : funcTimeDisp(QString::number(c.pattern, 'f', 2));
        EXPECT_EQ(g->CellText(plain, TfmKinmu::kColEnd), shown) << c.text;
        EXPECT_EQ(int(script.shown().size()) - before, c.pattern == kRefused ? 1 : 0) << c.text;
        if (c.pattern == kRefused && script.shown().size() > before) {
            EXPECT_EQ(script.shown().last().text, refused) << c.text;
        }
    }
    // The header's edits read alike, and give the name of their field.
    for (const char* text : {"17:00", "9:60"}) {
        w.kedtTTyokki->setText(QString::fromUtf8(text));
        w.headerTimeLeft(w.kedtTTyokki);
    }
    EXPECT_EQ(w.kedtTTyokki->text(), QStringLiteral("17:00"));
    EXPECT_EQ(script.shown().last().text,
              funcTimeRefusedText(QStringLiteral("終了時間"), {24 * 60, false}).replace(QLatin1Char(','), QLatin1Char('\n')));
    // A time beyond the day that reaches the save unleft is refused there,
    // never stored to be lost at the next save.
    exec(QStringLiteral("UPDATE tKinTod SET EndTime = 3 WHERE %1").arg(where));
    w.loadPattern(0);
    for (const char* text : {"29.00", "9:75", "1e1"}) {
        g->setCellText(plain, TfmKinmu::kColEnd, QString::fromUtf8(text));
        ASSERT_TRUE(w.DbUpdate());
        EXPECT_FALSE(w.LastCheckOk) << text;
        EXPECT_EQ(script.shown().last().text, refused) << text;
        EXPECT_DOUBLE_EQ(value("tKinTod", where, "EndTime").toDouble(), 3.0) << text;
    }
}

}  // namespace
}  // namespace wd::attendance::test
