#include "foundation/core/uGengo.h"

#include "foundation/core/MsgScript.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "schema/CompanySchema.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using namespace wd;
using namespace wd::db;

static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// A product folder holding the installed era table, and a company folder.
class UGengo : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(drive.isValid());
        qputenv("WAGEDESK_DRIVE", drive.path().toLocal8Bit());
        holder = drive.path() + QStringLiteral("/Holdra/Kelton");
        company = holder + QStringLiteral("/DB/DAT001");
        QDir().mkpath(company);
        setAlias(QStringLiteral("KeltonHolder"), QStringLiteral("\\Holdra\\Kelton"));
        setAlias(QStringLiteral("Kelton"), QStringLiteral("\\Holdra\\Kelton\\DB\\DAT001"));
        createGengoTable(Database(QStringLiteral("KeltonHolder")));
        clearRecord(KaisyaDef);
    }

    void TearDown() override
    {
        clearRecord(KaisyaDef);
        closeFolder(holder);
        closeFolder(company);
        removeAlias(QStringLiteral("KeltonHolder"));
        removeAlias(QStringLiteral("Kelton"));
    }

    QTemporaryDir drive;
    QString holder, company;
};

TDateTime ymd(int y, int m, int d)
{
    return encodeDate(y, m, d);
}

}  // namespace

TEST_F(UGengo, TheInstalledTable)
{
    Table t(Database(QStringLiteral("KeltonHolder")), QStringLiteral("MGENGO.DB"));
    QStringList rows;
    for (t.first(); !t.eof(); t.next())
        rows.append(QStringLiteral("%1 %2 %3 %4 %5 %6-%7 %8")
                        .arg(t.field(QStringLiteral("SearchKey")).asInteger())
                        .arg(t.field(QStringLiteral("GengoSign")).asString(), t.field(QStringLiteral("GengoMei")).asString())
                        .arg(t.field(QStringLiteral("HoseiNen")).asInteger())
                        .arg(formatDate(t.field(QStringLiteral("StartDate")).asDateTime()))
                        .arg(t.field(QStringLiteral("StartNen")).asInteger())
                        .arg(t.field(QStringLiteral("EndNen")).asInteger())
                        .arg(t.field(QStringLiteral("EndDate")).asDateTime() <= 0
                                 ? QStringLiteral("open")
                                 : formatDate(t.field(QStringLiteral("EndDate")).asDateTime())));
    EXPECT_EQ(rows, (QStringList{"1 M 明治 1867 1868/01/01 1868-1912 1912/07/29",
                                 "2 T 大正 1911 1912/07/30 1912-1926 1926/12/24",
                                 "3 S 昭和 1925 1926/12/25 1926-1989 1989/01/07",
                                 "4 H 平成 1988 1989/01/08 1989-2019 2019/04/30",
                                 "5 R 令和 2018 2019/05/01 2019-0 open"}));
}

TEST_F(UGengo, DatesOfEveryEraBothWays)
{
    struct Case {
        TDateTime date;
        int key;
        const char* era;    // "YY/MM/DD"
        const char* named;  // style 0
    };
    const Case cases[] = {
        {ymd(1868, 1, 1), 1, "01/01/01", "明治1"},
        {ymd(1890, 1, 1), 1, "23/01/01", "明治23"},  // before 1899-12-30: a negative day count
        {ymd(1900, 3, 1), 1, "33/03/01", "明治33"},
        {ymd(1912, 7, 29), 1, "45/07/29", "明治45"},
        {ymd(1912, 7, 30), 2, "01/07/30", "大正1"},
        {ymd(1926, 12, 24), 2, "15/12/24", "大正15"},
        {ymd(1926, 12, 25), 3, "01/12/25", "昭和1"},
        {ymd(1960, 2, 29), 3, "35/02/29", "昭和35"},
        {ymd(1989, 1, 7), 3, "64/01/07", "昭和64"},
        {ymd(1989, 1, 8), 4, "01/01/08", "平成1"},
        {ymd(2016, 4, 1), 4, "28/04/01", "平成28"},
        {ymd(2019, 4, 30), 4, "31/04/30", "平成31"},
        {ymd(2019, 4, 30) + 0.75, 4, "31/04/30", "平成31"},  // the evening of the last day
        {ymd(2019, 5, 1), 5, "01/05/01", "令和1"},
        {ymd(2024, 12, 31), 5, "06/12/31", "令和6"},
        {ymd(1867, 12, 31), 0, "", ""},
        {0, 0, "", ""},
    };
    const QString cap = QStringLiteral("テスト");
    MsgScript script;
    for (const Case& c : cases) {
        const QString era = QString::fromUtf8(c.era);
        EXPECT_EQ(funcGenRecDt(cap, c.date), c.key) << c.era;
        EXPECT_EQ(funcGenRecDt(c.date, cap), c.key) << c.era;
        EXPECT_EQ(funcGenDtToS(c.date, cap), era) << c.era;
        EXPECT_EQ(funcGenDtToGengo(cap, 0, c.date), QString::fromUtf8(c.named)) << c.era;
        if (c.key != 0) {
            EXPECT_EQ(funcGenStoDt(era, c.key, cap), std::floor(c.date)) << c.era;
        }
    }
    EXPECT_EQ(script.count(), 0);
}

TEST_F(UGengo, TextsThatAreNoDates)
{
    const QString cap = QStringLiteral("テスト");
    EXPECT_EQ(funcGenStoDt(QStringLiteral("28/04/01"), 4, cap), ymd(2016, 4, 1));
    EXPECT_EQ(funcGenStoDt(QStringLiteral("28/02/30"), 4, cap), 0);
    EXPECT_EQ(funcGenStoDt(QStringLiteral("31/02/29"), 4, cap), 0);  // 2019 has no February 29
    EXPECT_EQ(funcGenStoDt(QStringLiteral("28/04/01"), 9, cap), 0);
    EXPECT_EQ(funcGenStoDt(QStringLiteral("  /  /  "), 4, cap), 0);
    EXPECT_EQ(funcGenStoDt(QString(), 4, cap), 0);
    // An era holds its own days only, from its year 1.
    struct Case {
        const char* text;
        int key;
        TDateTime date;
    } cases[] = {
        {"00/01/01", 5, 0}, {"01/04/30", 5, 0}, {"31/05/01", 4, 0}, {"-1/05/01", 5, 0}, {"64/01/08", 3, 0},
        {"01/05/01", 5, ymd(2019, 5, 1)}, {"31/04/30", 4, ymd(2019, 4, 30)}, {"０６/０１/０２", 5, ymd(2024, 1, 2)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(funcGenStoDt(QString::fromUtf8(c.text), c.key, cap), c.date) << c.text << " " << c.key;
}

TEST_F(UGengo, StylesOfTheEraText)
{
    const QString cap = QStringLiteral("テスト");
    struct Case {
        TDateTime date;
        int style;
        const char* text;
    };
    const Case cases[] = {
        {ymd(2016, 4, 1), 0, "平成28"}, {ymd(2016, 4, 1), 1, "平成 28"}, {ymd(2016, 4, 1), 2, "平成 28"},
        {ymd(2016, 4, 1), 3, "平成"},   {ymd(2016, 4, 1), 4, "28"},      {ymd(2016, 4, 1), 5, ""},
        {ymd(2024, 1, 1), 1, "令和 6"}, {ymd(2024, 1, 1), 2, "令和  6"}, {ymd(2024, 1, 1), -1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(funcGenDtToGengo(cap, c.style, c.date), QString::fromUtf8(c.text)) << c.style;
}

TEST_F(UGengo, YearsOfTheEras)
{
    const QString cap = QStringLiteral("テスト");
    struct Case {
        int year, key;
        const char* eraYear;
    };
    // A year two eras share belongs to the earlier one.
    const Case cases[] = {{1868, 1, "1"},  {1912, 1, "45"}, {1913, 2, "2"},  {1926, 2, "15"}, {1989, 3, "64"},
                          {1990, 4, "2"},  {2019, 4, "31"}, {2020, 5, "2"},  {1867, 0, ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(funcGenRecInt(c.year, cap), c.key) << c.year;
        EXPECT_EQ(funcGenIntToS(c.year, cap), QString::fromUtf8(c.eraYear)) << c.year;
    }
    EXPECT_EQ(funcGenStoInt(QStringLiteral("28"), 4, cap), 2016);
    EXPECT_EQ(funcGenStoInt(QStringLiteral(" 2 "), 5, cap), 2020);
    EXPECT_EQ(funcGenStoInt(QStringLiteral("28"), 0, cap), 0);
}

TEST_F(UGengo, WesternModeAndUnknownModes)
{
    const QString cap = QStringLiteral("テスト");
    KaisyaDef.GengoKubun = 1;
    EXPECT_EQ(funcGenDtToS(ymd(2016, 4, 1), cap), QStringLiteral("2016/04/01"));
    EXPECT_EQ(funcGenDtToS(0, cap), QString());
    EXPECT_EQ(funcGenStoDt(QStringLiteral("2016/04/01"), 0, cap), ymd(2016, 4, 1));
    EXPECT_EQ(funcGenStoDt(QStringLiteral("2016/02/30"), 4, cap), 0);
    EXPECT_EQ(funcGenStoInt(QStringLiteral("2016"), 4, cap), 2016);
    EXPECT_EQ(funcGenIntToS(1867, cap), QStringLiteral("1867"));
    for (int style : {0, 1, 2, 3, 4, 9})
        EXPECT_EQ(funcGenDtToGengo(cap, style, ymd(2016, 4, 1)), QStringLiteral("2016"));
    // The era key does not depend on the mode.
    EXPECT_EQ(funcGenRecDt(cap, ymd(2016, 4, 1)), 4);
    EXPECT_EQ(funcGenRecInt(2016, cap), 4);

    KaisyaDef.GengoKubun = 2;
    EXPECT_EQ(funcGenDtToS(ymd(2016, 4, 1), cap), QString());
    EXPECT_EQ(funcGenStoDt(QStringLiteral("28/04/01"), 4, cap), 0);
    EXPECT_EQ(funcGenStoInt(QStringLiteral("28"), 4, cap), 0);
    EXPECT_EQ(funcGenIntToS(2016, cap), QString());
    EXPECT_EQ(funcGenDtToGengo(cap, 0, ymd(2016, 4, 1)), QString());
}

TEST_F(UGengo, AMissingEraTableIsReportedUnderTheRoutinesName)
{
    Database(QStringLiteral("KeltonHolder")).deleteTable(QStringLiteral("mGengo.db"));
    struct Case {
        const char* routine;
        std::function<bool()> empty;
    };
    const QString cap = QStringLiteral("給与明細一覧");
    const Case cases[] = {
        {"funcGenStoDt", [&] { return funcGenStoDt(QStringLiteral("28/04/01"), 4, cap) == 0; }},
        {"funcGenDtToS", [&] { return funcGenDtToS(ymd(2016, 4, 1), cap).isEmpty(); }},
        {"funcGenStoInt", [&] { return funcGenStoInt(QStringLiteral("28"), 4, cap) == 0; }},
        {"funcGenIntToS", [&] { return funcGenIntToS(2016, cap).isEmpty(); }},
        {"funcGenRecDt", [&] { return funcGenRecDt(cap, ymd(2016, 4, 1)) == 0; }},
        {"funcGenRecInt", [&] { return funcGenRecInt(2016, cap) == 0; }},
        {"funcGenDtToGengo", [&] { return funcGenDtToGengo(cap, 1, ymd(2016, 4, 1)).isEmpty(); }},
    };
    for (const Case& c : cases) {
        MsgScript script;
        EXPECT_TRUE(c.empty()) << c.routine;
        ASSERT_EQ(script.count(), 1) << c.routine;
        EXPECT_EQ(script.shown().at(0).kind, MsgKind::Error);
        EXPECT_EQ(script.shown().at(0).lines().at(0), cap + "(" + c.routine + ")");
    }
}

TEST(UGengoDates, LastDayNextMonthAndAge)
{
    struct Last {
        int y, m, day;
    };
    for (const Last& c : {Last{2016, 2, 29}, Last{2015, 2, 28}, Last{2000, 2, 29}, Last{2100, 2, 28},
                          Last{2024, 4, 30}, Last{2024, 12, 31}, Last{2016, 13, 0}, Last{2016, 0, 0},
                          // Years as the date text "YYYY/MM/DD" reads them: one or two digits fall
                          // in the century window, five digits or a sign are no date.
                          Last{48, 2, 29}, Last{99, 2, 28}, Last{104, 2, 29}, Last{10000, 1, 0}, Last{-1, 1, 0}})
        EXPECT_EQ(funcLastDay(c.y, c.m), c.day) << c.y << "/" << c.m;

    struct Next {
        TDateTime from, to;
    };
    for (const Next& c : {Next{ymd(2016, 1, 31), ymd(2016, 2, 29)}, Next{ymd(2016, 12, 15), ymd(2017, 1, 15)},
                          Next{ymd(2015, 1, 29), ymd(2015, 2, 28)}, Next{ymd(2016, 3, 31), ymd(2016, 4, 30)},
                          Next{ymd(2016, 2, 29), ymd(2016, 3, 29)}})
        EXPECT_EQ(funcNextMonth(c.from), c.to) << formatDate(c.from).toStdString();

    EXPECT_EQ(funcNenrei(0, ymd(1980, 4, 2), ymd(2016, 4, 1)), 35);
    EXPECT_EQ(funcNenrei(0, ymd(1980, 4, 2), ymd(2016, 4, 2)), 36);
    EXPECT_EQ(funcNenrei(1, ymd(1980, 4, 2), ymd(2016, 4, 1)), 36);  // a day earlier: the day before the birthday
    EXPECT_EQ(funcNenrei(0, ymd(2000, 2, 29), ymd(2021, 2, 28)), 20);
    EXPECT_EQ(funcNenrei(0, ymd(2000, 2, 29), ymd(2021, 3, 1)), 21);
}

TEST_F(UGengo, LengthOfServiceUpToTheClosingDate)
{
    setKyuyoSimebi(KaisyaDef, 1, ymd(2016, 1, 20));
    setKyuyoSimebi(KaisyaDef, 3, ymd(2016, 3, 31));
    setKyuyoSimebi(KaisyaDef, 4, ymd(2016, 4, 1));
    setKyuyoSimebi(KaisyaDef, 12, ymd(2016, 12, 29));
    struct Case {
        int month;
        bool nextPay;
        TDateTime hire;
        int years, months;
    };
    const Case cases[] = {
        {3, false, ymd(2015, 4, 1), 0, 11},
        {3, true, ymd(2015, 4, 1), 1, 0},
        {4, false, ymd(2015, 4, 1), 1, 0},
        {0, false, ymd(2015, 1, 20), 1, 0},   // month 0 closes on the first closing date
        {12, true, ymd(2015, 1, 20), 2, 0},   // December's next is January a year on
        {12, false, ymd(2015, 1, 20), 1, 11},
        {3, false, ymd(2016, 3, 31), 0, 0},
        {3, false, 0, 0, 0},
        // A day cut at a month end stays cut: from 1/31 the months fall on
        // 2/28, 3/28 ... and 2016/12/28 is still before the closing date.
        {12, false, ymd(2015, 1, 31), 1, 11},
    };
    for (const Case& c : cases) {
        KaisyaDef.KyuyoSyoriMM = c.month;
        int years = -1, months = -1;
        procKinzokuKikan(c.nextPay, years, months, c.hire);
        EXPECT_EQ(years, c.years) << c.month << " " << formatDate(c.hire).toStdString();
        EXPECT_EQ(months, c.months) << c.month << " " << formatDate(c.hire).toStdString();
    }
}

// The months are counted without stepping through them: the count must be
// the steps of funcNextMonth themselves, for hire days at and around the
// month ends and closing dates on every day of two stretches, across leap
// and common Februaries.
TEST_F(UGengo, LengthOfServiceIsTheStepsOfTheNextMonth)
{
    const auto stepped = [](TDateTime hire, TDateTime ref) {
        int count = 0;
        for (TDateTime d = funcNextMonth(hire); d <= ref; d = funcNextMonth(d))
            ++count;
        return count;
    };
    std::vector<TDateTime> hires;
    for (int y = 2015; y <= 2016; ++y)
        for (int m = 1; m <= 12; ++m)
            for (int d : {1, 15, 27, 28, 29, 30, 31})
                if (d <= daysInMonth(y, m))
                    hires.push_back(ymd(y, m, d));
    std::vector<TDateTime> refs;
    for (TDateTime d = ymd(2015, 1, 1); d <= ymd(2016, 4, 30); ++d)
        refs.push_back(d);
    for (TDateTime d = ymd(2019, 2, 1); d <= ymd(2019, 3, 31); ++d)
        refs.push_back(d);
    KaisyaDef.KyuyoSyoriMM = 3;
    int wrong = 0;
    for (TDateTime ref : refs) {
        setKyuyoSimebi(KaisyaDef, 3, ref);
        for (TDateTime hire : hires) {
            int years = -1, months = -1;
            procKinzokuKikan(false, years, months, hire);
            const int want = stepped(hire, ref);
            if (years * 12 + months != want && ++wrong <= 5)
                ADD_FAILURE() << formatDate(hire).toStdString() << " to " << formatDate(ref).toStdString() << ": "
                              << years * 12 + months << " months, the steps make " << want;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(UGengo, ThePreviousLastClosingDate)
{
    Database db(QStringLiteral("Kelton"));
    db.createTable(schema::tableDef(QStringLiteral("tTaihiKbn.DB")));
    const QString cap = QStringLiteral("年度更新");
    EXPECT_EQ(funcBeforeLastSimebi(cap), 0);  // no row

    Table t(db, QStringLiteral("tTaihiKbn.DB"));
    t.append();
    t.field(QStringLiteral("SearchKey")).setAsInteger(1);
    t.post();
    EXPECT_EQ(funcBeforeLastSimebi(cap), 0);  // empty
    for (const auto& [text, date] : std::vector<std::pair<QString, TDateTime>>{
             {QStringLiteral("2015/12/20"), ymd(2015, 12, 20)}, {QStringLiteral("2015/12/32"), 0}, {QStringLiteral("x"), 0}}) {
        t.edit();
        t.field(QStringLiteral("Set3")).setAsString(text);
        t.post();
        EXPECT_EQ(funcBeforeLastSimebi(cap), date) << text.toStdString();
    }
    t.close();

    db.deleteTable(QStringLiteral("tTaihiKbn.DB"));
    MsgScript script;
    EXPECT_EQ(funcBeforeLastSimebi(cap), 0);
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).lines().at(0), QStringLiteral("年度更新(funcBeforeLastSimebi)"));
}
