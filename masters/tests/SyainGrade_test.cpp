// The social-insurance grade of the employee window: remunerations looked up
// in the installed grade table in force give the grades and standard
// amounts of the official tables, and the premiums follow the rates and
// each rounding code.
#include "masters/tests/SyainFixture.h"

#include "masters/SyainGrade.h"

#include <QFile>
#include <QRegularExpression>

namespace wd::masters::test {

namespace {

struct OfficialGrade {
    int grade = 0;
    qint64 amount = 0;
    qint64 lowerLimit = 0;
};

// The grades of an official table: "- grade: N", "amount: X", "lowerLimit: Y".
std::vector<OfficialGrade> readOfficial(const QString& file)
{
    QFile f(QStringLiteral(WD_OFFICIAL_TABLES "/") + file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
    std::vector<OfficialGrade> out;
    const QRegularExpression line(QStringLiteral("^\\s*-?\\s*(grade|amount|lowerLimit):\\s*(\\S+)"));
    for (const QString& l : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const auto m = line.match(l);
        if (!m.hasMatch())
            continue;
        if (m.captured(1) == QLatin1String("grade"))
            out.push_back({m.captured(2).toInt(), 0, 0});
        else if (m.captured(1) == QLatin1String("amount"))
            out.back().amount = m.captured(2).toLongLong();
        else
            out.back().lowerLimit = m.captured(2) == QLatin1String("null") ? 0 : m.captured(2).toLongLong();
    }
    return out;
}

const OfficialGrade& band(const std::vector<OfficialGrade>& table, qint64 amount)
{
    const OfficialGrade* found = &table.front();
    for (const OfficialGrade& g : table)
        if (g.lowerLimit <= amount)
            found = &g;
    return *found;
}

// One comma-separated line with quoted fields.
QStringList csvFields(const QString& line)
{
    QStringList out;
    QString cur;
    bool quoted = false;
    for (QChar c : line) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == QLatin1Char(',') && !quoted) {
            out << cur;
            cur.clear();
        } else
            cur += c;
    }
    out << cur;
    return out;
}

}  // namespace

class SyainGrade : public SyainFixture {
protected:
    // The installed edition as the set-up lays it, from its shipped file.
    void layInstalled(const QString& name)
    {
        kubun.createTable(*kubun::installedTable(name), true);
        QFile f(QCoreApplication::applicationDirPath() + QStringLiteral("/install/Kubun/") +
                QString(name).remove(QStringLiteral(".DB")) + QStringLiteral(".csv"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        const QStringList header = csvFields(lines.first().trimmed());
        db::Table t(kubun, name);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QStringList cells = csvFields(lines.at(i).trimmed());
            t.append();
            for (qsizetype c = 0; c < header.size(); ++c)
                if (!cells.value(c).isEmpty())
                    t.field(header.at(c)).setValue(cells.at(c));
            t.post();
        }
    }
};

// Every band's lower bound and the yen below it, under the edition in
// force for 2024 (September 2020 on).
TEST_F(SyainGrade, GradesOfTheOfficialTables)
{
    layInstalled(QStringLiteral("tRyogakuHyo2020B.DB"));
    const auto health = readOfficial(QStringLiteral("health-insurance/standard-monthly-remuneration-tables/2016-04-01.yaml"));
    const auto pension = readOfficial(QStringLiteral("pension/standard-monthly-remuneration-tables/2020-09-01.yaml"));
    ASSERT_EQ(health.size(), 50u);
    ASSERT_EQ(pension.size(), 32u);
    KaisyaDef.SyoriNen = 2024;
    socialins::GradeTable grades(kubun);
    std::vector<qint64> amounts = {0, 1, 1500000};
    for (const OfficialGrade& g : health)
        amounts.insert(amounts.end(), {g.lowerLimit, g.lowerLimit - 1});
    for (const OfficialGrade& g : pension)
        amounts.insert(amounts.end(), {g.lowerLimit, g.lowerLimit - 1});
    for (qint64 amount : amounts) {
        if (amount < 0)
            continue;
        MsgScript script;
        const std::optional<TSyahoGrade> g = funcHousyuGrade(company, grades, amount, 13, kSyainTestCaption);
        ASSERT_TRUE(g) << amount;
        EXPECT_EQ(g->kenkoLevel, band(health, amount).grade) << amount;
        EXPECT_EQ(g->kenkoHyojun, band(health, amount).amount) << amount;
        EXPECT_EQ(g->konenLevel, band(pension, amount).grade) << amount;
        EXPECT_EQ(g->konenHyojun, band(pension, amount).amount) << amount;
    }
}

// The Tokyo branch's rates of March 2024 (9.98 %, care 1.60 %) and the
// pension's 18.3 %, employee halves per mille, with each rounding code.
TEST_F(SyainGrade, PremiumsByRoundingCode)
{
    layInstalled(QStringLiteral("tRyogakuHyo2020B.DB"));
    socialins::GradeTable grades(kubun);
    const socialins::GradeEdition& ed = grades.edition(QStringLiteral("tRyogakuHyo2020B.DB"));
    const TKenpoRates tokyo{49.9 - 18.35, 18.35};
    TKaisyaDef k{};
    k.KaigoSRitu = 8.0;
    k.KounenSKRitu = 91.5;
    k.KoukinSRitu = 0;
    struct Case {
        qint64 housyu;
        int code;
        double percent;
        TSyahoGrade expected;
    } cases[] = {
        // 300,000: every premium is a whole yen.
        {300000, 0, 0, {22, 300000, 9465, 5505, 2400, 19, 300000, 27450, 0}},
        // 58,000: health 2,894.2, specific 1,064.3, with care 3,358.2;
        // pension on grade 1's 88,000.
        {58000, 0, 0, {1, 58000, 1830, 1065, 464, 1, 88000, 8052, 0}},
        {58000, 2, 0, {1, 58000, 1830, 1064, 464, 1, 88000, 8052, 0}},
        {58000, 1, 50, {1, 58000, 1830, 1064, 464, 1, 88000, 8052, 0}},
        // 98,000 (grade 5): health 4,890.2, specific 1,798.3, care 5,674.2.
        {98000, 1, 20, {5, 98000, 3092, 1799, 784, 2, 98000, 8967, 0}},
    };
    for (const Case& c : cases) {
        k.KenpoHasuu = c.code;
        k.KenpoHasuuR = c.percent;
        k.KonenHasuu = c.code;
        k.KonenHasuuR = c.percent;
        EXPECT_EQ(funcHousyuLookUp(ed, c.housyu, tokyo, k), c.expected) << c.housyu << " code " << c.code;
    }
    // The fund on the pension's standard amount, by its own code.
    k.KoukinSRitu = 12.345;
    k.KikinHasuu = 1;
    k.KikinHasuuR = 50;
    EXPECT_EQ(funcHousyuLookUp(ed, 300000, tokyo, k).kikinHoken, 3704);  // 3,703.5
    EXPECT_EQ(funcPremiumRound(1234.49, 1, 50), 1234);
    EXPECT_EQ(funcPremiumRound(1234.50, 1, 50), 1235);
    EXPECT_EQ(funcGradeDialogRow(ed, 0), 0);
    EXPECT_EQ(funcGradeDialogRow(ed, 63000), 1);
    EXPECT_EQ(funcGradeDialogRow(ed, 5000000), 49);
}

// A company made today looks up today's premiums: Tokyo's 9.85 % of March
// 2026, care 1.62 % and pension 18.3 %, the employee's halves.
TEST_F(SyainGrade, ACompanyMadeTodayLooksUpTodaysPremiums)
{
    layInstalled(QStringLiteral("tRyogakuHyo2020B.DB"));
    socialins::GradeTable grades(kubun);
    const socialins::GradeEdition& ed = grades.edition(QStringLiteral("tRyogakuHyo2020B.DB"));
    const std::optional<TKenpoRates> tokyo = funcKenpoRatesOf(company, KaisyaDef.Todohuken);
    ASSERT_TRUE(tokyo);
    // 300,000: health 14,775 of which specific 5,505; with care 17,205;
    // pension 27,450.
    EXPECT_EQ(funcHousyuLookUp(ed, 300000, *tokyo, KaisyaDef), (TSyahoGrade{22, 300000, 9270, 5505, 2430, 19, 300000, 27450, 0}));
    // 410,000 (grade 27): health 20,192.5 and specific 7,523.5,
    // rounded down at half a yen by the company's code; care 3,321.
    EXPECT_EQ(funcHousyuLookUp(ed, 410000, *tokyo, KaisyaDef), (TSyahoGrade{27, 410000, 12669, 7523, 3321, 24, 410000, 37515, 0}));
}

// A prefecture without rates is refused, never computed with another
// prefecture's; a premium set by hand is marked and kept by the save.
TEST_F(SyainGrade, UnknownPrefectureAndHandSetPremium)
{
    layInstalled(QStringLiteral("tRyogakuHyo2020B.DB"));
    KaisyaDef.SyoriNen = 2024;
    socialins::GradeTable grades(kubun);
    {
        MsgScript script;
        EXPECT_FALSE(funcHousyuGrade(company, grades, 300000, 99, kSyainTestCaption));
        ASSERT_EQ(script.count(), 1);
        EXPECT_EQ(script.shown().at(0).kind, MsgKind::Warning);
    }
    EXPECT_TRUE(funcPremiumMarked(15000, 14970));
    EXPECT_FALSE(funcPremiumMarked(14970.4, 14970));
    const int key = addSyain(QStringLiteral("1"), {{QStringLiteral("KenkoHoken"), 15000.0},
                                                   {QStringLiteral("KenkoHoken_Org"), 14970.0}});
    const TSyainEdit e = read(key);
    EXPECT_EQ(e.row.value(QStringLiteral("KenkoHoken")).toDouble(), 15000.0);
    EXPECT_EQ(e.row.value(QStringLiteral("KenkoHoken_Org")).toDouble(), 14970.0);
}

}  // namespace wd::masters::test
