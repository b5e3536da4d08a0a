// The statutory rules of a payslip against the published tables kept under
// tools/refdata/sources (read here, never copied) and against the worked
// examples of the official booklets, with the editions read from the
// installed reference data as the set-up lays them.
#include "engine/PayRules.h"
#include "kubun/KubunTables.h"
#include "kubun/tests/KubunFixture.h"
#include "kubun/tests/OfficialFigures.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace wd::engine {
namespace {

db::Database installedKubun()
{
    static QString folder;
    if (folder.isEmpty()) {
        QStringList errors;
        folder = test::installedKubunFolder(QStringLiteral("engine-drive"), &errors);
        EXPECT_FALSE(folder.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    }
    return db::Database(folder);
}

Currency yen(qint64 y) { return Currency::fromYen(y); }

// A decimal fraction as written in the sources ("0.2042") in billionths.
std::int64_t nanoOf(const QString& fraction)
{
    const QStringList parts = fraction.split(QLatin1Char('.'));
    QString decimals = parts.value(1).left(9);
    decimals = decimals.leftJustified(9, QLatin1Char('0'));
    return parts.value(0).toLongLong() * 1000000000 + decimals.toLongLong();
}
// amount × the fraction, fractions of a yen dropped, in whole numbers.
qint64 timesDown(qint64 amount, const QString& fraction)
{
    return qint64((__int128(amount) * nanoOf(fraction)) / 1000000000);
}

// Lines of a source file that match a pattern, captured.
std::vector<QStringList> matches(const QString& relative, const QString& pattern)
{
    std::vector<QStringList> out;
    const QRegularExpression re(pattern);
    for (const QString& line : test::sourceLines(relative))
        if (const auto m = re.match(line); m.hasMatch())
            out.push_back(m.capturedTexts().mid(1));
    return out;
}

struct Edition {
    int year;
    QString monthly, bonus, computer;
    QDate payDate;  // a pay date in its years
};
const Edition kEditions[] = {
    {2020, "official-tables/withholding-tax/monthly-tables/2020-01-01.yaml",
     "official-tables/withholding-tax/bonus-tables/2020-01-01.yaml",
     "official-tables-extra/withholding-tax/computer-formula/2020.yaml", QDate(2025, 12, 25)},
    {2026, "official-tables/withholding-tax/monthly-tables/2026-01-01.yaml",
     "official-tables-extra/withholding-tax/bonus-tables/2026-01-01.yaml",
     "official-tables-extra/withholding-tax/computer-formula/2026.yaml", QDate(2026, 1, 10)},
    {2027, "official-tables-extra/withholding-tax/monthly-tables/2027-01-01.yaml",
     "official-tables-extra/withholding-tax/bonus-tables/2027-01-01.yaml",
     "official-tables-extra/withholding-tax/computer-formula/2027.yaml", QDate(2027, 6, 25)},
};

// ---------------------------------------------------------------- editions by pay date

TEST(PayRuleEditions, TheComputerRulesYearsAndTheWithholdingTablesGoByThePayDate)
{
    for (const Edition& e : kEditions) {
        const auto applies = matches(e.computer, QStringLiteral("appliesTo: \\{from: (\\S+), to: (\\S+)\\}"));
        ASSERT_EQ(applies.size(), 1u) << e.computer.toStdString();
        for (const QString& day : applies[0]) {
            if (day == QLatin1String("null"))
                continue;  // no end stated
            const QDate d = QDate::fromString(day, Qt::ISODate);
            EXPECT_EQ(computerRuleEdition(d), e.year) << day.toStdString();
            EXPECT_EQ(withholdingEdition(d), e.year) << day.toStdString();
            EXPECT_EQ(computerRuleEdition(d.addDays(-1)) == e.year, d.month() != 1) << day.toStdString();
            EXPECT_EQ(monthlyTaxTable(installedKubun(), d).edition, e.year);
            EXPECT_EQ(bonusRateTable(installedKubun(), d).edition, e.year);
        }
    }
    // The December salary paid in January is taxed by the new year's table.
    EXPECT_EQ(monthlyTaxTable(installedKubun(), QDate(2026, 1, 5)).edition, 2026);
    EXPECT_EQ(monthlyTaxTable(installedKubun(), QDate(2025, 12, 31)).edition, 2020);
    EXPECT_EQ(withholdingEdition(QDate(2018, 6, 25)), 2017);
}

TEST(PayRuleEditions, EachCommutingEditionStartsOnItsDayWithItsLimits)
{
    const auto editions = test::commutingEditions();
    ASSERT_GE(editions.size(), 5u);
    QString previous;
    for (const auto& e : editions) {
        const QString table = e.edition == QLatin1String("2013") ? QStringLiteral("rKotsu.DB")
                                                                  : QStringLiteral("rKotsu%1.DB").arg(e.edition);
        const QDate start = e.start.isEmpty() ? QDate(2013, 6, 1) : QDate::fromString(e.start, Qt::ISODate);
        EXPECT_EQ(commutingTableName(start), table);
        if (!previous.isEmpty()) {
            EXPECT_EQ(commutingTableName(start.addDays(-1)), previous);
        }
        previous = table;
        const std::vector<CommutingLimit>& limits = commutingLimits(installedKubun(), start);
        ASSERT_EQ(limits.size(), e.bands.size() + 1) << table.toStdString();
        EXPECT_EQ(limits[0].limit, yen(e.transit));
        for (size_t i = 0; i < e.bands.size(); ++i) {
            EXPECT_EQ(limits[i + 1].kind, int(i + 1));
            EXPECT_EQ(limits[i + 1].limit, yen(e.bands[i])) << table.toStdString() << " band " << i + 1;
        }
    }
    // A band added in 2026 is not there before its day.
    EXPECT_EQ(commutingLimit(installedKubun(), QDate(2026, 4, 1), 12), yen(editions.back().bands.back()));
    EXPECT_THROW(commutingLimit(installedKubun(), QDate(2026, 3, 31), 12), PayRuleError);
}

TEST(PayRuleEditions, APayDateWithoutItsEditionIsRefusedNamingTheTableAndTheYear)
{
    struct Case {
        QDate day;
        const char* table;
    };
    const Case cases[] = {
        {QDate(2028, 1, 25), "tGensenZeigakuKyuyoMM2028.DB"},  // no edition yet
        {QDate(2018, 6, 25), "tGensenZeigakuKyuyoMM2017.DB"},  // never installed
        {QDate(2016, 6, 25), "tGensenZeigakuKyuyoMM2016.DB"},  // installed empty
    };
    for (const Case& c : cases) {
        try {
            monthlyTaxTable(installedKubun(), c.day);
            ADD_FAILURE() << c.table << " was not refused";
        } catch (const PayRuleError& e) {
            EXPECT_TRUE(e.message().contains(QString::number(c.day.year()) + QStringLiteral("年分")));
            EXPECT_TRUE(e.message().contains(QLatin1String(c.table))) << e.message().toStdString();
        }
        try {
            bonusRateTable(installedKubun(), c.day);
            ADD_FAILURE() << "the bonus table of " << c.day.year() << " was not refused";
        } catch (const PayRuleError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("%1年分の賞与").arg(c.day.year())));
            EXPECT_TRUE(e.message().contains(QStringLiteral("tGensenZeigakuSyoyo")));
        }
    }
    EXPECT_THROW(computerRule(installedKubun(), QDate(2028, 1, 25)), PayRuleError);
    EXPECT_THROW(monthlyTaxTable(installedKubun(), QDate()), PayRuleError);

    // A folder where the 2026 edition is missing refuses 2026 and still
    // answers 2025.
    QTemporaryDir dir;
    {
        db::Database bare(dir.path());
        for (const char* name : {"tGensenZeigakuKyuyoMM2020.DB", "tGensenZeigakuKyuyoMM2026.DB"})
            bare.createTable(*kubun::installedTable(QString::fromLatin1(name)));
        db::Table from(installedKubun(), QStringLiteral("tGensenZeigakuKyuyoMM2020.DB"));
        db::Table to(bare, QStringLiteral("tGensenZeigakuKyuyoMM2020.DB"));
        for (from.first(); !from.eof(); from.next()) {
            to.append();
            for (int i = 0; i < from.fieldCount(); ++i)
                to.field(i).setValue(from.field(i).value());
            to.post();
        }
        EXPECT_EQ(monthlyTaxTable(bare, QDate(2025, 12, 25)).kou.size(), monthlyTaxTable(installedKubun(), QDate(2025, 12, 25)).kou.size());
        EXPECT_THROW(monthlyTaxTable(bare, QDate(2026, 1, 25)), PayRuleError);
    }
    db::closeFolder(dir.path());
}

// A table read in one run is taken again in the next only while its folder
// shows no change: a row posted, a statement run on the folder's
// connection, a commit of another connection, a read inside a transaction
// and a folder opened afresh all make the next run read it again.
TEST(PayRuleEditions, AKeptTableIsReadAgainInTheRunAfterAnyChangeOfItsFolder)
{
    const QDate paid(2025, 12, 25);
    const QString name = QStringLiteral("tGensenZeigakuKyuyoMM2020.DB");
    QTemporaryDir dir;
    const QString folder = dir.path();
    {
        db::Database kubun(folder);
        kubun.createTable(*kubun::installedTable(name));
        db::Table from(installedKubun(), name);
        db::Table to(kubun, name);
        for (from.first(); !from.eof(); from.next()) {
            to.append();
            for (int i = 0; i < from.fieldCount(); ++i)
                to.field(i).setValue(from.field(i).value());
            to.post();
        }
    }
    // The amounts with no dependant of every row, summed as a run reads them.
    const auto sum = [&](const db::Database& kubun) {
        const MonthlyTaxTable& m = monthlyTaxTable(kubun, paid);
        Currency total;
        for (const auto* rows : {&m.kou, &m.otsu})
            for (const MonthlyTaxRow& r : *rows)
                total += r.amount[0];
        return total;
    };
    db::Database kubun(folder);
    recheckPayRuleCache();
    const Currency stored = sum(kubun);
    const MonthlyTaxTable* kept = &monthlyTaxTable(kubun, paid);
    const int rows = int(kept->kou.size() + kept->otsu.size());
    recheckPayRuleCache();
    EXPECT_EQ(&monthlyTaxTable(kubun, paid), kept) << "an unchanged table is read again";

    const QString raise = QStringLiteral("UPDATE tGensenZeigakuKyuyoMM2020 SET Zeigaku0 = Zeigaku0 + 1");
    int raised = 0;
    const auto expectRaised = [&](int by, const char* how) {
        raised += by;
        recheckPayRuleCache();
        EXPECT_EQ(sum(kubun), stored + yen(raised)) << how;
    };
    {
        db::Table t(kubun, name);
        t.first();
        const double before = t.field(QStringLiteral("Zeigaku0")).asCurrency();
        t.edit();
        t.field(QStringLiteral("Zeigaku0")).setAsCurrency(before + 1);
        t.post();
    }
    expectRaised(1, "a row posted");
    kubun.execSQL(raise);
    expectRaised(rows, "a statement on the folder");
    {
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open((folder + QStringLiteral("/tables.sqlite3")).toUtf8().constData(), &other), SQLITE_OK);
        sqlite3_busy_timeout(other, 5000);
        EXPECT_EQ(sqlite3_exec(other, raise.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);
    }
    expectRaised(rows, "a commit of another connection");
    {
        // Read inside a transaction that is rolled back: what it read is
        // not kept for the next run.
        db::Transaction tr(kubun);
        kubun.execSQL(raise);
        recheckPayRuleCache();
        EXPECT_EQ(sum(kubun), stored + yen(raised + rows));
    }
    recheckPayRuleCache();
    EXPECT_EQ(sum(kubun), stored + yen(raised)) << "a rolled-back change";
    // Changed while the folder was closed: a new connection tells nothing.
    kubun = db::Database();
    db::closeFolder(folder);
    {
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open((folder + QStringLiteral("/tables.sqlite3")).toUtf8().constData(), &other), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(other, raise.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);
    }
    kubun = db::Database(folder);
    expectRaised(rows, "a folder opened afresh");
    kubun = db::Database();
    clearPayRuleCache();
    db::closeFolder(folder);
}

// ---------------------------------------------------------------- monthly table

TEST(MonthlyWithholding, EveryRowEdgeAndBandOfBothColumnsAsPublished)
{
    for (const Edition& e : kEditions) {
        const test::MonthlyTable official = test::monthlyTable(e.monthly);
        ASSERT_GT(official.kou.size(), 100u) << e.monthly.toStdString();
        ASSERT_GT(official.otsu.size(), 100u);
        const auto extra = matches(e.monthly, QStringLiteral("perExtraDependentDeduction: (\\d+)"));
        ASSERT_EQ(extra.size(), 1u);
        const qint64 perExtra = extra[0][0].toLongLong();
        const MonthlyTaxTable& table = monthlyTaxTable(installedKubun(), e.payDate);

        // The amounts of a row at a pay, its band's part above the lower
        // limit added; beyond 7 dependants 1,610 less each, not below 0.
        auto expected = [&](const test::MonthlyRow& r, qint64 pay, int n, bool kou) {
            qint64 t = r.amounts[size_t(kou ? std::min(n, 7) : 0)];
            if (!r.rate.isEmpty())
                t += timesDown(pay - r.lower, r.rate);
            t -= kou ? perExtra * std::max(n - 7, 0) : perExtra * n;
            return std::max<qint64>(t, 0);
        };
        for (const bool kou : {true, false}) {
            const std::vector<test::MonthlyRow>& rows = kou ? official.kou : official.otsu;
            for (size_t i = 0; i < rows.size(); ++i) {
                const test::MonthlyRow& r = rows[i];
                const bool last = i + 1 == rows.size();
                // Each row from its lower limit (inclusive) to the next one
                // (exclusive); the open top band well above its start.
                const qint64 pays[] = {r.lower, last ? r.lower + 1234567 : rows[i + 1].lower - 1};
                for (const qint64 pay : pays)
                    for (int n = 0; n <= (kou ? 9 : 2); ++n)
                        ASSERT_EQ(monthlyTaxByTable(table, kou ? Kou : Otsu, n, yen(pay)), yen(expected(r, pay, n, kou)))
                            << e.year << (kou ? " 甲 " : " 乙 ") << pay << " yen, " << n << " dependants";
            }
        }
        // 徴収しない withholds nothing at any pay.
        EXPECT_EQ(monthlyTaxByTable(table, NotWithheld, 0, yen(5000000)), Currency());
        EXPECT_THROW(monthlyTaxByTable(table, 3, 0, yen(300000)), PayRuleError);
    }
}

// A table read as banded rows finds each pay's row by halving; rows that
// overlap or leave a band open midway are walked row by row, the first row
// holding the pay counting. Both find the same row wherever both apply.
TEST(MonthlyWithholding, ARowIsFoundAlikeByHalvingAndRowByRow)
{
    const auto row = [](qint64 lower, qint64 upper, qint64 tax) {
        MonthlyTaxRow r;
        r.lower = yen(lower);
        r.upper = yen(upper);
        r.hasUpper = upper > 0;
        r.amount.fill(yen(tax));
        return r;
    };
    MonthlyTaxTable banded;
    banded.kou = {row(88000, 89000, 130), row(89000, 90000, 180), row(92000, 93000, 300), row(93000, 0, 400)};
    banded.otsu = banded.kou;
    MonthlyTaxTable walked = banded;
    banded.kouBanded = banded.otsuBanded = true;
    for (qint64 pay : {0, 87999, 88000, 88999, 89000, 89999, 90000, 91999, 92000, 92999, 93000, 500000})
        for (int kind : {Kou, Otsu})
            EXPECT_EQ(monthlyTaxByTable(banded, kind, 0, yen(pay)), monthlyTaxByTable(walked, kind, 0, yen(pay)))
                << pay << " " << kind;
    EXPECT_EQ(monthlyTaxByTable(banded, Kou, 0, yen(90500)), Currency()) << "a gap between bands";

    // Overlapping rows, as an odd installation may hold them: the first row
    // holding the pay, whatever follows.
    MonthlyTaxTable overlapping;
    overlapping.kou = {row(88000, 95000, 130), row(89000, 90000, 180)};
    EXPECT_EQ(monthlyTaxByTable(overlapping, Kou, 0, yen(89500)), yen(130));

    const MonthlyTaxTable& installed = monthlyTaxTable(installedKubun(), QDate(2026, 5, 25));
    EXPECT_TRUE(installed.kouBanded && installed.otsuBanded) << "the installed table is read as bands";
}

TEST(MonthlyWithholding, TheBookletsExamplesByTableAndByTheComputerRule)
{
    int examples = 0;
    for (const Edition& e : kEditions) {
        const auto rows = matches(e.computer, QStringLiteral(
            "\\{A: (\\d+), n: (\\d+), monthlyTable: (\\d+), specialRule: (\\d+)\\}"));
        ASSERT_EQ(rows.size(), 3u) << e.computer.toStdString();
        const MonthlyTaxTable& table = monthlyTaxTable(installedKubun(), e.payDate);
        const ComputerRule& rule = computerRule(installedKubun(), e.payDate);
        EXPECT_EQ(rule.edition, e.year);
        for (const QStringList& x : rows) {
            const Currency a = yen(x[0].toLongLong());
            const int n = x[1].toInt();
            EXPECT_EQ(monthlyTaxByTable(table, Kou, n, a), yen(x[2].toLongLong())) << e.year << " " << x[0].toStdString();
            EXPECT_EQ(monthlyTaxByComputer(rule, n, a), yen(x[3].toLongLong())) << e.year << " " << x[0].toStdString();
            ++examples;
        }
    }
    EXPECT_EQ(examples, 9);
    // The company's way decides for 甲 only: 乙 goes by the table always.
    const MonthlyTaxTable& t2026 = monthlyTaxTable(installedKubun(), QDate(2026, 5, 25));
    const ComputerRule& r2026 = computerRule(installedKubun(), QDate(2026, 5, 25));
    for (const int way : {0, 1}) {
        EXPECT_EQ(salaryTax(t2026, &r2026, Kou, way, 2, yen(175000)),
                  way == 0 ? monthlyTaxByComputer(r2026, 2, yen(175000)) : monthlyTaxByTable(t2026, Kou, 2, yen(175000)));
        EXPECT_EQ(salaryTax(t2026, &r2026, Otsu, way, 0, yen(175000)), monthlyTaxByTable(t2026, Otsu, 0, yen(175000)));
        EXPECT_EQ(salaryTax(t2026, &r2026, NotWithheld, way, 0, yen(175000)), Currency());
    }
    EXPECT_EQ(salaryTax(t2026, nullptr, Kou, 1, 2, yen(175000)), monthlyTaxByTable(t2026, Kou, 2, yen(175000)));
    EXPECT_THROW(salaryTax(t2026, nullptr, Kou, 0, 2, yen(175000)), PayRuleError);
    // The table is asked for only where it is read: never for 甲 by the rule.
    int asked = 0;
    const MonthlyTaxSource source = [&]() -> const MonthlyTaxTable& {
        ++asked;
        return t2026;
    };
    EXPECT_EQ(salaryTax(source, &r2026, Kou, 0, 2, yen(175000)), monthlyTaxByComputer(r2026, 2, yen(175000)));
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(salaryTax(source, &r2026, NotWithheld, 0, 2, yen(175000)), Currency());
    EXPECT_EQ(asked, 0);
    for (const auto& [gensen, way] : {std::pair{Kou, 1}, {Otsu, 0}}) {
        EXPECT_EQ(salaryTax(source, &r2026, gensen, way, 2, yen(175000)), salaryTax(t2026, &r2026, gensen, way, 2, yen(175000)));
        EXPECT_EQ(asked, 1) << gensen << way;
        asked = 0;
    }
    EXPECT_THROW(salaryTax(source, nullptr, Kou, 0, 2, yen(175000)), PayRuleError);
    // The rule has no zero band: 86,000 yen with no dependant is taxed
    // under the 2020 rule though the table gives 0; a pay its deductions
    // exceed gives 0.
    const ComputerRule& r2020 = computerRule(installedKubun(), QDate(2024, 5, 25));
    EXPECT_EQ(monthlyTaxByComputer(r2020, 0, yen(86000)), yen(10));
    EXPECT_EQ(monthlyTaxByComputer(r2020, 3, yen(120000)), Currency());
}

// ---------------------------------------------------------------- bonus

TEST(BonusWithholding, RatesAtEveryRowEdgeOfEveryColumn)
{
    for (const Edition& e : kEditions) {
        const auto columns = test::bonusColumns(e.bonus);
        ASSERT_EQ(columns.size(), 9u) << e.bonus.toStdString();
        const BonusRateTable& table = bonusRateTable(installedKubun(), e.payDate);
        const MonthlyTaxTable& monthly = monthlyTaxTable(installedKubun(), e.payDate);
        for (const auto& [name, rows] : columns) {
            const bool otsu = name == QLatin1String("unknown");
            const int n = otsu ? 0 : name.mid(10).toInt();
            for (size_t i = 0; i < rows.size(); ++i) {
                const qint64 lower = rows[i].lower;
                const qint64 top = i + 1 < rows.size() ? rows[i + 1].lower - 1 : lower + 10000000;
                for (const qint64 p : {lower, top}) {
                    // "7人以上": eight and nine dependants read the last column.
                    for (const int dependants : n == 7 ? std::vector<int>{7, 8, 9} : std::vector<int>{n})
                        ASSERT_EQ(bonusRate(table, otsu ? Otsu : Kou, dependants, yen(p)).nano, nanoOf(rows[i].rate))
                            << e.year << " " << name.toStdString() << " " << p << " yen, " << dependants;
                    // Exactly ten times the previous pay still takes the rate.
                    if (p > 0) {
                        ASSERT_EQ(bonusTax(table, monthly, otsu ? Otsu : Kou, n, yen(p), yen(p * 10)),
                                  yen(timesDown(p * 10, rows[i].rate)));
                    }
                }
            }
        }
        EXPECT_EQ(bonusRate(table, NotWithheld, 0, yen(300000)).nano, 0);
    }
}

TEST(BonusWithholding, TheMonthlyTableMethodWithoutPreviousPayOrAboveTenTimes)
{
    // National Tax Agency's worked examples of the bonus special cases (pay
    // dates in 2025), one dependant: above ten times the previous month,
    // and no salary the month before.
    const QDate pay(2025, 7, 10);
    const BonusRateTable& rates = bonusRateTable(installedKubun(), pay);
    const MonthlyTaxTable& monthly = monthlyTaxTable(installedKubun(), pay);
    EXPECT_EQ(bonusTax(rates, monthly, Kou, 1, yen(166531), yen(1668062)), yen(90120));
    EXPECT_EQ(bonusTax(rates, monthly, Kou, 1, Currency(), yen(769300)), yen(3180));
    // A previous pay not above its insurance counts as none.
    EXPECT_EQ(bonusTax(rates, monthly, Kou, 1, yen(-2000), yen(769300)), yen(3180));
    // Over a period of twelve months the share is a twelfth, cut to the yen.
    const Currency q = yen(769300 / 12);
    EXPECT_EQ(bonusTax(rates, monthly, Kou, 1, Currency(), yen(769300), 12),
              (monthlyTaxByTable(monthly, Kou, 1, q) - monthlyTaxByTable(monthly, Kou, 1, Currency())) * 12);
    // 乙 by its own column: a sixth of 769,300 in the 乙 column, six times.
    const test::MonthlyTable official = test::monthlyTable(kEditions[0].monthly);
    const qint64 sixth = 769300 / 6;
    qint64 otsu = -1;
    for (size_t i = 0; i + 1 < official.otsu.size(); ++i)
        if (official.otsu[i].lower <= sixth && sixth < official.otsu[i + 1].lower)
            otsu = official.otsu[i].amounts[0];
    ASSERT_GT(otsu, 0);
    EXPECT_EQ(bonusTax(rates, monthly, Otsu, 0, Currency(), yen(769300)), yen(otsu * 6));

    // The 2026 booklet's example of the rate: two dependants, 468,407 yen.
    const QDate pay2026(2026, 12, 10);
    const BonusRateTable& r2026 = bonusRateTable(installedKubun(), pay2026);
    EXPECT_EQ(bonusTax(r2026, monthlyTaxTable(installedKubun(), pay2026), Kou, 2, yen(200000), yen(468407)),
              yen(9564));
    // The monthly table is asked for by the special cases only.
    int asked = 0;
    const MonthlyTaxSource source = [&]() -> const MonthlyTaxTable& {
        ++asked;
        return monthly;
    };
    EXPECT_EQ(bonusTax(r2026, source, Kou, 2, yen(200000), yen(468407)), yen(9564));
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(bonusTax(rates, source, Kou, 1, Currency(), yen(769300)), yen(3180));
    EXPECT_EQ(asked, 1);
    // Nothing on no bonus, nothing for 徴収しない.
    EXPECT_EQ(bonusTax(r2026, monthlyTaxTable(installedKubun(), pay2026), Kou, 2, yen(200000), Currency()), Currency());
    EXPECT_EQ(bonusTax(r2026, monthlyTaxTable(installedKubun(), pay2026), NotWithheld, 0, yen(200000), yen(900000)),
              Currency());
}

// ---------------------------------------------------------------- premiums

TEST(PremiumRoundingRule, EmploymentInsuranceAtFiftyAndFiftyOneSenUnderEachCode)
{
    // 201,000 yen at 5.5 per mille is 1,105.50; 201,002 yen is 1,105.511.
    struct Case {
        int code;
        double threshold;
        qint64 at50, at51;
    };
    const Case cases[] = {
        {0, 50.1, 1106, 1106},  // up
        {1, 50.1, 1105, 1106},  // the installed default: 50 sen dropped, 51 raised
        {1, 50.0, 1106, 1106},  // from 50 sen up
        {1, 0.0, 1105, 1106},   // no threshold set: the legal rule
        {1, 120.0, 1105, 1106},
        {2, 50.1, 1105, 1105},  // down
        // A code nobody defined leaves it open too: the legal rule, never
        // a refusal or an amount of 0, whatever the threshold.
        {3, 50.1, 1105, 1106},
        {4, 0.0, 1105, 1106},
        {-1, 20.0, 1105, 1106},
    };
    const Rate rate = Rate::perMille(5.5);
    for (const Case& c : cases) {
        const PremiumRounding r{c.code, c.threshold};
        EXPECT_EQ(employmentPremium(yen(201000), rate, r), yen(c.at50)) << c.code << " " << c.threshold;
        EXPECT_EQ(employmentPremium(yen(201002), rate, r), yen(c.at51)) << c.code << " " << c.threshold;
    }
    // Exact decimals: 550,000 at 22.462 % is 123,541, which a double misses.
    EXPECT_EQ(timesRateDown(yen(550000), Rate::percent(22.462)), yen(123541));
}

TEST(PremiumRoundingRule, EmploymentRatesByBusinessKindAndClosingDate)
{
    const std::vector<EmploymentRateRow>& rows = employmentRates(installedKubun());
    const char* files[] = {"general", "agriculture-forestry-and-fisheries", "construction-related"};
    for (int kind = 0; kind < 3; ++kind) {
        const auto revisions =
            test::revisions(QStringLiteral("official-tables-extra/employment-insurance/types/%1.yaml").arg(files[kind]));
        ASSERT_GE(revisions.size(), 3u);
        for (const auto& [start, rates] : revisions) {
            const QDate from = QDate::fromString(start, Qt::ISODate);
            EXPECT_EQ(employmentRateOn(rows, kind, from).nano, nanoOf(rates.value(QStringLiteral("employeeRate"))))
                << files[kind] << " " << start.toStdString();
            if (from != QDate::fromString(revisions.begin()->first, Qt::ISODate)) {
                EXPECT_NE(employmentRateOn(rows, kind, from.addDays(-1)), employmentRateOn(rows, kind, from));
            }
        }
        EXPECT_THROW(employmentRateOn(rows, kind, QDate::fromString(revisions.begin()->first, Qt::ISODate).addDays(-1)),
                     PayRuleError);
    }
    EXPECT_THROW(employmentRateOn(rows, 3, QDate(2026, 4, 30)), PayRuleError);
    // The exemption of the aged ended with the wages closing from April 2020.
    EXPECT_TRUE(employmentExempt(true, QDate(2020, 3, 31)));
    EXPECT_FALSE(employmentExempt(true, QDate(2020, 4, 1)));
    EXPECT_FALSE(employmentExempt(false, QDate(2019, 4, 1)));
}

TEST(PremiumRoundingRule, HealthSpecificAndCarePartsOfOneStandardAmount)
{
    // Health 49.55 per mille (basic 34.20 + specific 15.35), care 7.95.
    const Rate kihon = Rate::perMille(34.2), tokutei = Rate::perMille(15.35), care = Rate::perMille(7.95);
    const PremiumRounding legal{1, 50.1};
    // 300,000: every product whole.
    HealthShares s = healthShares(yen(300000), kihon, tokutei, care, legal);
    EXPECT_EQ(s.specific, yen(4605));
    EXPECT_EQ(s.basic, yen(10260));
    EXPECT_EQ(s.care, yen(2385));
    // 305,000: specific 4,681.75 → 4,682; with basic 15,112.75 → 15,113;
    // with care 17,537.50 → 17,537.
    s = healthShares(yen(305000), kihon, tokutei, care, legal);
    EXPECT_EQ(s.specific, yen(4682));
    EXPECT_EQ(s.basic, yen(10431));
    EXPECT_EQ(s.care, yen(2424));
    EXPECT_EQ(s.total(), yen(17537));
    EXPECT_EQ(healthShares(yen(305000), kihon, tokutei, Rate(), legal).care, Currency());
    EXPECT_EQ(premiumShare(yen(305000), Rate::perMille(91.5), legal), yen(27907));  // 27,907.50
}

TEST(PremiumRoundingRule, CareFromTheMonthOfTheDayBeforeTheFortiethBirthday)
{
    struct Case {
        QDate birth;
        int year, month;
        bool applies;
    };
    const Case cases[] = {
        // Born on the 1st: the day before the 40th birthday is in March.
        {QDate(1986, 4, 1), 2026, 2, false}, {QDate(1986, 4, 1), 2026, 3, true},
        {QDate(1986, 4, 2), 2026, 3, false}, {QDate(1986, 4, 2), 2026, 4, true},
        // Up to the month before the month of the day before the 65th.
        {QDate(1961, 4, 1), 2026, 2, true},  {QDate(1961, 4, 1), 2026, 3, false},
        {QDate(1961, 4, 2), 2026, 3, true},  {QDate(1961, 4, 2), 2026, 4, false},
        {QDate(1988, 3, 1), 2028, 2, true},  {QDate(1988, 2, 29), 2028, 1, false},
        {QDate(1988, 2, 29), 2028, 2, true}, {QDate(), 2026, 4, false},
        // Born on 1 January: the day before the 40th birthday is in the December before.
        {QDate(1987, 1, 1), 2026, 11, false}, {QDate(1987, 1, 1), 2026, 12, true},
        // A 29 February whose 65th falls in a common year: the 28th, the day before in February.
        {QDate(1988, 2, 29), 2053, 1, true},  {QDate(1988, 2, 29), 2053, 2, false},
        // Born on the last day of a month: the day before stays in it.
        {QDate(1985, 5, 31), 2025, 4, false}, {QDate(1985, 5, 31), 2025, 5, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(careApplies(c.birth, c.year, c.month), c.applies)
            << c.birth.toString(Qt::ISODate).toStdString() << " in " << c.year << "-" << c.month;
    // Three premium months collected at once are priced month by month.
    EXPECT_EQ(careMonths(QDate(1986, 4, 2), 2026, 5, 3), 2);
    EXPECT_EQ(careMonths(QDate(1961, 4, 2), 2026, 4, 3), 2);
    EXPECT_EQ(careMonths(QDate(1986, 4, 2), 2026, 1, 2), 0);
    EXPECT_EQ(careMonths(QDate(1970, 1, 1), 2026, 1, 2), 2);  // across the new year
    EXPECT_EQ(careMonths(QDate(1987, 1, 1), 2027, 1, 3), 2);  // due from December 2026
    EXPECT_EQ(careMonths(QDate(), 2026, 4, 3), 0);
}

TEST(PremiumRoundingRule, StandardBonusAndItsCaps)
{
    EXPECT_EQ(standardBonus(yen(1234999)), yen(1234000));
    EXPECT_EQ(standardBonus(Currency::fromRaw(9999999)), Currency());
    EXPECT_EQ(standardBonus(yen(-5000)), Currency());
    EXPECT_EQ(bonusUnderCap(yen(1000000), pensionBonusCap(), yen(800000)), yen(700000));
    EXPECT_EQ(bonusUnderCap(yen(1000000), pensionBonusCap(), yen(1600000)), Currency());
    EXPECT_EQ(bonusUnderCap(yen(1000000), pensionBonusCap(), Currency()), yen(1000000));
    EXPECT_EQ(healthBonusCap(QDate(2016, 3, 31)), yen(5400000));
    EXPECT_EQ(healthBonusCap(QDate(2016, 4, 1)), yen(5730000));
    EXPECT_EQ(fiscalYearStart(QDate(2026, 3, 31)), QDate(2025, 4, 1));
    EXPECT_EQ(fiscalYearStart(QDate(2026, 4, 1)), QDate(2026, 4, 1));
}

// ---------------------------------------------------------------- commuting

TEST(CommutingAllowance, RowsOfEveryIntervalShareOneTaxFreeLimit)
{
    const CommutingRow monthly{Monthly, yen(3000), 0};
    const CommutingRow quarter{ThreeMonths, yen(9000), 0};  // January, April, July, October
    const CommutingRow daily{Daily, yen(500), 0};
    const CommutingRow half{SixMonths, yen(60000), 3};      // April and October
    const CommutingRow dearHalf{SixMonths, yen(1000000), 3};
    struct Case {
        std::vector<CommutingRow> rows;
        int month;
        double days;
        qint64 limit, taxable, taxFree;
    };
    const Case cases[] = {
        {{CommutingRow{Monthly, yen(20000), 0}}, 5, 0, 150000, 0, 20000},
        {{CommutingRow{Monthly, yen(170000), 0}}, 5, 0, 150000, 20000, 150000},
        // A six-month pass in its month: wholly free, or six months of the limit.
        {{half}, 4, 0, 150000, 0, 60000},
        {{half}, 5, 0, 150000, 0, 0},
        {{dearHalf}, 10, 0, 150000, 100000, 900000},
        // 4,200 a month: the monthly row takes 3,000, the quarter pass the
        // 1,200 left for three months, the day fares nothing.
        {{monthly, quarter, daily}, 4, 20, 4200, 5400 + 10000, 3000 + 3600},
        // Out of its month the pass still holds its share of the limit.
        {{monthly, quarter, daily}, 5, 20, 4200, 10000, 3000},
        {{daily, monthly}, 5, 20.5, 4200, 3000 + 10250 - 4200, 4200},
        {{CommutingRow{Daily, yen(333), 0}}, 5, 20.5, 0, 6826, 0},
    };
    for (const Case& c : cases) {
        const CommutingSplit s = commutingSplit(c.rows, c.month, c.days, yen(c.limit));
        EXPECT_EQ(s.taxable, yen(c.taxable)) << "month " << c.month << " limit " << c.limit;
        EXPECT_EQ(s.taxFree, yen(c.taxFree)) << "month " << c.month << " limit " << c.limit;
    }
    EXPECT_TRUE(commutingDue(quarter, 1));
    EXPECT_TRUE(commutingDue(quarter, 10));
    EXPECT_FALSE(commutingDue(quarter, 2));
    EXPECT_TRUE(commutingDue(CommutingRow{SixMonths, yen(1), 9}, 4));
    EXPECT_THROW(commutingSplit({CommutingRow{4, yen(100), 0}}, 1, 0, yen(150000)), PayRuleError);
}

}  // namespace
}  // namespace wd::engine
