// Re-grading under the grade tables of 2016, on the installed editions.
#include "socialins/GradeRevision.h"
#include "socialins/tests/SyahoFixture.h"

#include "engine/EngineNotice.h"
#include "schema/CompanySchema.h"

#include <optional>

namespace wd::socialins::test {
namespace {

const QString kCaption = QStringLiteral("給与処理");

class Recorder : public EngineNotice {
public:
    bool message(const QString& text, int) override
    {
        messages << text;
        return true;
    }
    void databaseError(const db::DbError& e, const QString& caption, const QString& routine) override
    {
        errors << caption + QLatin1Char('(') + routine + QStringLiteral(") ") + e.message();
    }
    QStringList messages, errors;
};

class Regrading : public SyahoTest {
protected:
    void SetUp() override
    {
        SyahoTest::SetUp();
        company.createTable(schema::tableDef(QStringLiteral("tTaihiKbn")));
        clearRecord(k);
        k.SyoriNen = 2016;
        k.KyuyoKaisiMM = 1;
        k.CyousyuTaisyo = 1;  // pay month n deducts the premiums of month n - 1
        for (int n = 1; n <= 12; ++n)
            setSyahoMM(k, n, n == 1 ? 12 : n - 1);
        k.Todohuken = 13;
        k.KaigoSRitu = 7.9;
        k.KounenSKRitu = 89.14;
        k.KenpoHasuu = k.KonenHasuu = k.KikinHasuu = 1;
        k.KenpoHasuuR = k.KonenHasuuR = k.KikinHasuuR = 50;
        scope_.emplace(notice);
    }
    void TearDown() override
    {
        scope_.reset();
        SyahoTest::TearDown();
    }

    // Premiums in use equal to those last calculated unless given.
    void employee(int key, qint64 housyu, const QVariantMap& more = {})
    {
        QVariantMap v{{"SearchKey", key}, {"SyainCD", QString::number(key)}, {"Housyu", double(housyu)},
                      {"KenkoLevel_A", 1}, {"KenkoHoken_A", 1.0}, {"KonenLevel_A", 1}, {"KonenHoken_A", 1.0}};
        for (const char* p : {"KenkoHoken", "KenkoHokenT", "KaigoHoken", "KonenHoken", "KikinHoken"}) {
            v.insert(QString::fromLatin1(p), 1.0);
            v.insert(QString::fromLatin1(p) + QStringLiteral("_Org"), 1.0);
        }
        v.insert(more);
        db::Table t(company, QStringLiteral("mSyain.DB"));
        t.append();
        for (auto it = v.begin(); it != v.end(); ++it)
            t[it.key()].setValue(it.value());
        t.post();
    }
    double value(int key, const char* field)
    {
        return db::Table(company, QStringLiteral("mSyain.DB"))
            .lookup(QStringLiteral("SearchKey"), {key}, QString::fromLatin1(field))
            .toDouble();
    }
    QString marker(const char* set)
    {
        db::Table t(company, QStringLiteral("tTaihiKbn.DB"));
        t.first();
        return t.eof() ? QString() : t[QString::fromLatin1(set)].asString();
    }
    void finalise(int month) { setClosed(month); }
    Propagation run() { return funcSyainUpdate4(company, k, grades, kCaption); }

    TKaisyaDef k;
    Recorder notice;
    std::optional<EngineNoticeScope> scope_;
};

TEST_F(Regrading, HealthInAprilAndPensionInOctoberOnceEach)
{
    employee(1, 300'000);
    employee(2, 300'000, {{"KenkoHoken", 9'999.0}});  // health premium typed by hand
    employee(3, 300'000, {{"KonenHoken", 8'888.0}});  // pension premium typed by hand
    employee(4, 65'000);                              // health grade 2
    employee(5, 850'000);                             // health grade 40

    // Nothing before the pay month of premium month 4 (May) is finalised.
    for (int m = 1; m <= 4; ++m)
        finalise(m);
    EXPECT_EQ(run(), Propagation::Unchanged);
    EXPECT_EQ(value(1, "KenkoLevel_A"), 1);

    finalise(5);
    EXPECT_EQ(run(), Propagation::Updated);
    EXPECT_EQ(marker("Set37"), QStringLiteral("1"));
    EXPECT_EQ(marker("Set38"), QString());
    EXPECT_EQ(value(1, "KenkoLevel_A"), 22);
    EXPECT_EQ(value(1, "KenkoHoken_A"), 300'000);
    EXPECT_EQ(value(1, "KenkoHoken"), 12'000);  // 14,970 less the specific 2,970
    EXPECT_EQ(value(1, "KenkoHokenT"), 2'970);
    EXPECT_EQ(value(1, "KaigoHoken_Org"), 2'370);  // 17,340 less both
    EXPECT_EQ(value(1, "KonenLevel_A"), 1);       // pension waits for October
    // Typed by hand: all three health premiums and the grade stay.
    EXPECT_EQ(value(2, "KenkoLevel_A"), 1);
    EXPECT_EQ(value(2, "KenkoHoken"), 9'999);
    EXPECT_EQ(value(2, "KenkoHokenT_Org"), 1);

    // Once only: a premium typed meanwhile is not recalculated.
    {
        db::Table t(company, QStringLiteral("mSyain.DB"));
        t.locate(QStringLiteral("SearchKey"), {1});
        t.edit();
        t["KenkoLevel_A"].setAsInteger(21);
        t.post();
    }
    EXPECT_EQ(run(), Propagation::Unchanged);
    EXPECT_EQ(value(1, "KenkoLevel_A"), 21);

    finalise(11);
    EXPECT_EQ(run(), Propagation::Updated);
    EXPECT_EQ(marker("Set38"), QStringLiteral("1"));
    struct Case {
        int key, grade;
        double standard, inUse, calculated;
    } cases[] = {{1, 19, 300'000, 26'742, 26'742},
                 {3, 19, 300'000, 8'888, 26'742},
                 {4, 1, 88'000, 7'844, 7'844},
                 {5, 31, 620'000, 55'267, 55'267}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(value(c.key, "KonenLevel_A"), c.grade);
        EXPECT_EQ(value(c.key, "KonenHoken_A"), c.standard);
        EXPECT_EQ(value(c.key, "KikinLevel_A"), c.grade);
        EXPECT_EQ(value(c.key, "KonenHoken"), c.inUse);
        EXPECT_EQ(value(c.key, "KonenHoken_Org"), c.calculated);
    }
    EXPECT_TRUE(notice.errors.isEmpty());
}

// A company whose first processing month is the pay month of the revision
// (May, premium month 4): not due until that month is finalised; a
// company that starts after it is due at once.
TEST_F(Regrading, NotDueWhileTheFirstMonthIsTheRevisionMonthAndOpen)
{
    employee(1, 300'000);
    k.KyuyoKaisiMM = 5;
    EXPECT_EQ(run(), Propagation::Unchanged);
    EXPECT_EQ(value(1, "KenkoLevel_A"), 1);
    finalise(5);
    EXPECT_EQ(run(), Propagation::Updated);
    EXPECT_EQ(value(1, "KenkoLevel_A"), 22);

    std::array<bool, 13> none{};
    k.KyuyoKaisiMM = 6;
    EXPECT_TRUE(gradeRevisionDue(k, none, 4));
    k.KyuyoKaisiMM = 5;
    EXPECT_FALSE(gradeRevisionDue(k, none, 4));
}

TEST_F(Regrading, OtherYearsNeverRegrade)
{
    employee(1, 300'000);
    for (int m = 1; m <= 12; ++m)
        finalise(m);
    for (int year : {2015, 2017}) {
        k.SyoriNen = year;
        EXPECT_EQ(run(), Propagation::Unchanged);
    }
    EXPECT_EQ(value(1, "KenkoLevel_A"), 1);
}

TEST_F(Regrading, AFailureLeavesGradesAndMarkerAsTheyWere)
{
    employee(1, 300'000);
    employee(2, 300'000);
    employee(3, 300'000);
    for (int m = 1; m <= 5; ++m)
        finalise(m);

    // No rates for the company's prefecture: refused with a message.
    k.Todohuken = 27;
    EXPECT_EQ(run(), Propagation::Failed);
    EXPECT_EQ(notice.messages.size(), 1);
    EXPECT_EQ(marker("Set37"), QString());

    // A database error at the third employee undoes the first two.
    k.Todohuken = 13;
    company.execSQL(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON mSyain WHEN NEW.SearchKey = 3 "
                                   "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_EQ(run(), Propagation::Failed);
    ASSERT_EQ(notice.errors.size(), 1);
    EXPECT_TRUE(notice.errors[0].startsWith(QStringLiteral("給与処理(fcHokenryo2016Update)")));
    EXPECT_EQ(value(1, "KenkoLevel_A"), 1);
    EXPECT_EQ(value(1, "KenkoHoken"), 1);
    EXPECT_EQ(marker("Set37"), QString());

    // Tried again after the next run, and done.
    company.execSQL(QStringLiteral("DROP TRIGGER refuse"));
    EXPECT_EQ(run(), Propagation::Updated);
    EXPECT_EQ(value(3, "KenkoLevel_A"), 22);
    EXPECT_EQ(marker("Set37"), QStringLiteral("1"));
}

}  // namespace
}  // namespace wd::socialins::test
