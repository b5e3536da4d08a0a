// The installed editions of the tax, commuting and premium tables against
// the published figures kept under tools/refdata/sources, read by the test
// from those files.
#include "kubun/KubunRates.h"
#include "kubun/tests/KubunFixture.h"
#include "kubun/tests/OfficialFigures.h"
#include "platform/testsupport/core/CompanyDrive.h"

#include "platform/core/datetime.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace wd;

namespace {

// The shipped data laid once into a folder of its own, read by every test.
class Installed : public ::testing::Test {
protected:
    void SetUp() override
    {
        QStringList errors;
        const QString folder = test::installedKubunFolder(QStringLiteral("kubun-editions"), &errors);
        ASSERT_FALSE(folder.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
        saved_ = db::aliasFolder(QStringLiteral("KeltonKubun"));
        db::setAlias(QStringLiteral("KeltonKubun"), folder);
    }
    void TearDown() override
    {
        if (saved_.isEmpty())
            db::removeAlias(QStringLiteral("KeltonKubun"));
        else
            db::setAlias(QStringLiteral("KeltonKubun"), saved_);
    }

    static db::Database kubun() { return db::Database(QStringLiteral("KeltonKubun")); }

    // The rows of a table whose band [from, below) holds amount; NULL below
    // is open above, NULL from is no band.
    static std::vector<QVariantList> rowsHolding(const QString& sql, qint64 amount)
    {
        db::Query q(kubun(), sql);
        q.bind(QStringLiteral("A"), amount);
        std::vector<QVariantList> rows;
        for (q.open(); !q.eof(); q.next()) {
            QVariantList r;
            for (int i = 0; i < q.fieldCount(); ++i)
                r << q.field(i).value();
            rows.push_back(r);
        }
        return rows;
    }

private:
    QString saved_;
};

// The previous month's pay at each row edge of every column finds the row
// of the published rate, and only that row.
TEST_F(Installed, BonusTablesGiveThePublishedRateAtEveryRowEdge)
{
    struct Edition {
        const char* table;
        const char* source;
    };
    for (const Edition& e : {Edition{"tGensenZeigakuSyoyo2020", "official-tables/withholding-tax/bonus-tables/2020-01-01.yaml"},
                             Edition{"tGensenZeigakuSyoyo2026", "official-tables-extra/withholding-tax/bonus-tables/2026-01-01.yaml"},
                             Edition{"tGensenZeigakuSyoyo2027", "official-tables-extra/withholding-tax/bonus-tables/2027-01-01.yaml"}}) {
        SCOPED_TRACE(e.table);
        const auto columns = test::bonusColumns(QString::fromLatin1(e.source));
        ASSERT_EQ(columns.size(), 9u);
        for (const auto& [column, rows] : columns) {
            SCOPED_TRACE(column.toStdString());
            const QString prefix = column == QLatin1String("unknown") ? QStringLiteral("Otsu")
                                                                      : QStringLiteral("Kou") + column.right(1);
            const QString sql = QStringLiteral("SELECT Ritu FROM \"%1\" WHERE %2Ijyo IS NOT NULL AND %2Ijyo <= :A "
                                               "AND (%2Miman IS NULL OR :A < %2Miman)")
                                    .arg(QLatin1String(e.table), prefix);
            ASSERT_GT(rows.size(), 4u);
            for (size_t i = 0; i < rows.size(); ++i) {
                const auto at = rowsHolding(sql, rows[i].lower);
                ASSERT_EQ(at.size(), 1u) << rows[i].lower;
                EXPECT_EQ(test::percentMicros(at[0][0].toDouble()), test::fractionMicros(rows[i].rate)) << rows[i].lower;
                if (i > 0) {
                    const auto below = rowsHolding(sql, rows[i].lower - 1);
                    ASSERT_EQ(below.size(), 1u) << rows[i].lower - 1;
                    EXPECT_EQ(test::percentMicros(below[0][0].toDouble()), test::fractionMicros(rows[i - 1].rate))
                        << rows[i].lower - 1;
                }
            }
        }
    }
}

// Pay at each row edge of 甲 and 乙 finds the published amounts for every
// dependant count, and the rate of the bands above the printed rows.
TEST_F(Installed, MonthlyTablesGiveThePublishedAmountsAtEveryRowEdge)
{
    struct Edition {
        const char* table;
        const char* source;
    };
    for (const Edition& e :
         {Edition{"tGensenZeigakuKyuyoMM2020", "official-tables/withholding-tax/monthly-tables/2020-01-01.yaml"},
          Edition{"tGensenZeigakuKyuyoMM2026", "official-tables/withholding-tax/monthly-tables/2026-01-01.yaml"},
          Edition{"tGensenZeigakuKyuyoMM2027", "official-tables-extra/withholding-tax/monthly-tables/2027-01-01.yaml"}}) {
        SCOPED_TRACE(e.table);
        const test::MonthlyTable published = test::monthlyTable(QString::fromLatin1(e.source));
        for (int ran : {0, 1}) {
            const std::vector<test::MonthlyRow>& rows = ran == 0 ? published.kou : published.otsu;
            ASSERT_GT(rows.size(), 200u) << ran;
            const QString sql = QStringLiteral("SELECT Zeigaku0, Zeigaku1, Zeigaku2, Zeigaku3, Zeigaku4, Zeigaku5, "
                                               "Zeigaku6, Zeigaku7, Ritu, FuyouKoujo FROM \"%1\" WHERE Ran = %2 AND "
                                               "KyuyoIjyo <= :A AND (KyuyoMiman IS NULL OR :A < KyuyoMiman)")
                                    .arg(QLatin1String(e.table))
                                    .arg(ran);
            for (size_t i = 0; i < rows.size(); ++i) {
                const test::MonthlyRow& r = rows[i];
                ASSERT_EQ(r.amounts.size(), ran == 0 ? 8u : 1u) << r.lower;
                for (const qint64 a : {r.lower, i + 1 < rows.size() ? rows[i + 1].lower - 1 : r.lower + 9'999'999}) {
                    const auto at = rowsHolding(sql, a);
                    ASSERT_EQ(at.size(), 1u) << ran << " " << a;
                    for (size_t d = 0; d < r.amounts.size(); ++d)
                        EXPECT_EQ(at[0][int(d)].toLongLong(), r.amounts[d]) << ran << " " << a << " dependants " << d;
                    EXPECT_EQ(test::percentMicros(at[0][8].toDouble()), r.rate.isEmpty() ? 0 : test::fractionMicros(r.rate))
                        << ran << " " << a;
                }
            }
        }
        // The deduction per dependant beyond seven.
        db::Query q(kubun(), QStringLiteral("SELECT DISTINCT FuyouKoujo FROM \"%1\" WHERE Ran = 0").arg(QLatin1String(e.table)));
        q.open();
        EXPECT_EQ(q.field(0).asCurrency(), 1610);
        q.next();
        EXPECT_TRUE(q.eof());
    }
}

// Each edition's commuting table: kind 0 the public-transport cap, then the
// distance bands in order with their limits; a band keeps its kind number
// in every later edition.
TEST_F(Installed, CommutingTablesGiveEachBandsLimitPerEdition)
{
    const QHash<QString, QString> tables{{QStringLiteral("2013"), QStringLiteral("rKotsu.DB")},
                                         {QStringLiteral("2014"), QStringLiteral("rKotsu2014.DB")},
                                         {QStringLiteral("2016"), QStringLiteral("rKotsu2016.DB")},
                                         {QStringLiteral("2025"), QStringLiteral("rKotsu2025.DB")},
                                         {QStringLiteral("2026"), QStringLiteral("rKotsu2026.DB")}};
    const std::vector<test::CommutingEdition> editions = test::commutingEditions();
    ASSERT_EQ(editions.size(), 5u);
    QStringList previousNames;
    for (const test::CommutingEdition& e : editions) {
        SCOPED_TRACE(e.edition.toStdString());
        ASSERT_TRUE(tables.contains(e.edition));
        db::Table t(kubun(), tables.value(e.edition));
        ASSERT_EQ(t.recordCount(), int(e.bands.size()) + 1);
        QStringList names;
        for (int id = 0; id <= int(e.bands.size()); ++id) {
            ASSERT_TRUE(t.locate(QStringLiteral("ID"), {id})) << id;
            EXPECT_EQ(qint64(t.field(QStringLiteral("Hikazei")).asCurrency()), id == 0 ? e.transit : e.bands[size_t(id - 1)])
                << id;
            names << t.field(QStringLiteral("NAME")).asString();
        }
        EXPECT_EQ(names.first(), QStringLiteral("交通機関・有料道路"));
        // The open band of an edition is the lower part of the next one's.
        for (qsizetype i = 0; i + 1 < previousNames.size(); ++i)
            EXPECT_EQ(names[i], previousNames[i]);
        if (!previousNames.isEmpty())
            EXPECT_TRUE(names[previousNames.size() - 1].startsWith(previousNames.last().chopped(2)));
        previousNames = names;
        // The manifest dates the edition as the source does.
        db::Query q(kubun(), QStringLiteral("SELECT CAST(ValidFrom AS TEXT) FROM \"tKubunData\" WHERE TableName = :T"));
        q.bind(QStringLiteral("T"), tables.value(e.edition));
        q.open();
        EXPECT_EQ(q.field(0).asString().replace(QLatin1Char('/'), QLatin1Char('-')), e.start);
    }
    EXPECT_EQ(previousNames.last(), QStringLiteral("交通用具 95km以上"));
}

// The employment-insurance rate of each business kind in force on a day
// (the latest start not after it): fiscal 2025 and 2026 from their first
// day, the year before up to the day before.
TEST_F(Installed, EmploymentRatesAnswerEachFiscalYearByKind)
{
    auto inForce = [](int kind, const QDate& day) {
        db::Query q(kubun(), QStringLiteral("SELECT HihokenRitu, JigyoRitu FROM \"tKoyouRyogakuhyo\" WHERE JigyoKubun = :K "
                                            "AND KaisiDate <= :D ORDER BY KaisiDate DESC LIMIT 1"));
        q.bind(QStringLiteral("K"), kind);
        q.bindDate(QStringLiteral("D"), fromQDate(day));
        q.open();
        return q.eof() ? std::pair<qint64, qint64>{-1, -1}
                       : std::pair{qRound64(q.field(0).asFloat() * 1000), qRound64(q.field(1).asFloat() * 1000)};
    };
    const char* files[] = {"general.yaml", "agriculture-forestry-and-fisheries.yaml", "construction-related.yaml"};
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(files[kind]);
        const auto revs = test::revisions(QStringLiteral("official-tables-extra/employment-insurance/types/") +
                                          QLatin1String(files[kind]));
        ASSERT_TRUE(revs.count(QStringLiteral("2025-04-01")) && revs.count(QStringLiteral("2026-04-01")));
        std::pair<qint64, qint64> before{-1, -1};
        for (const auto& [start, rates] : revs) {
            const QDate first = QDate::fromString(start, Qt::ISODate);
            const std::pair<qint64, qint64> published{test::fractionMicros(rates.value(QStringLiteral("employeeRate"))),
                                                      test::fractionMicros(rates.value(QStringLiteral("employerRate")))};
            EXPECT_EQ(inForce(kind, first), published) << start.toStdString();
            EXPECT_EQ(inForce(kind, first.addDays(-1)), before) << start.toStdString();
            before = published;
        }
        EXPECT_EQ(inForce(kind, QDate(2099, 1, 1)), before);
    }
}

// What a company made on a day starts from: the prefecture rates of March
// 2026, pension 18.3 %, and the care and contribution rates of the day.
TEST_F(Installed, RatesInForceOnADay)
{
    const auto published = test::prefectureRates(
        QStringLiteral("official-tables-extra/health-insurance/kyoukaikenpo-prefectures/2026-03-01.csv"));
    ASSERT_EQ(published.size(), 47u);
    const kubun::RatesInForce r = kubun::ratesInForce(QDate(2026, 12, 18));
    for (size_t i = 0; i < 47; ++i) {
        const kubun::PrefectureRates& p = r.prefectures[i];
        EXPECT_EQ(p.code, int(i) + 1);
        EXPECT_TRUE(p.name.startsWith(published[i].first)) << p.name.toStdString();
        // Employee and employer halves of the basic and specific parts make
        // the published rate, for salaries and bonuses alike.
        EXPECT_EQ(qRound64((p.kihonKyuyoS + p.tokuteiKyuyoS + p.kihonKyuyoB + p.tokuteiKyuyoB) * 100),
                  qRound64(published[i].second.toDouble() * 1000))
            << p.name.toStdString();
        EXPECT_EQ(p.kihonSyoyoS + p.tokuteiSyoyoS, p.kihonKyuyoS + p.tokuteiKyuyoS);
        EXPECT_EQ(p.kihonKyuyoS, p.kihonKyuyoB);
    }
    // The shipped files and the tables the set-up loads from them agree.
    db::Table t(kubun(), QStringLiteral("tHoken.DB"));
    for (t.first(); !t.eof(); t.next())
        EXPECT_EQ(t.field(QStringLiteral("KihonKyuyoS")).asFloat(),
                  r.prefectures[size_t(t.field(QStringLiteral("SearchKey")).asInteger() - 1)].kihonKyuyoS);
    EXPECT_EQ(r.prefectures[12].kihonKyuyoS + r.prefectures[12].tokuteiKyuyoS, 49.25);  // 9.85 % in halves
    EXPECT_EQ(r.pension.insured, 91.5);
    EXPECT_EQ(r.pension.employer, 91.5);
    EXPECT_EQ(r.care.insured, 8.1);
    EXPECT_EQ(r.childContribution.insured, 0);
    EXPECT_EQ(r.childContribution.employer, 3.6);
    EXPECT_EQ(r.childSupport.insured, 1.15);
    EXPECT_EQ(r.employment[0].insured, 5.0);
    EXPECT_EQ(r.employment[0].employer, 8.5);

    // Days of fiscal 2025 and of 2017: the rates of then.
    const kubun::RatesInForce y25 = kubun::ratesInForce(QDate(2026, 2, 28));
    EXPECT_EQ(y25.care.insured, 7.95);
    EXPECT_EQ(y25.employment[2].employer, 11.0);
    EXPECT_EQ(y25.childSupport.insured, 0);
    EXPECT_THROW(kubun::ratesInForce(QDate(2017, 8, 31)), kubun::RatesError);  // no employment rate so early
}

// A damaged shipped file is refused, never read.
TEST(ShippedRates, ADamagedFileIsRefusedNamingIt)
{
    QTemporaryDir copy;
    for (const QString& f : QDir(test::shippedFolder()).entryList({QStringLiteral("manifest.csv"), QStringLiteral("tHoken*.csv"),
                                                                  QStringLiteral("tKoyouRyogakuhyo.csv")},
                                                                 QDir::Files))
        ASSERT_TRUE(QFile::copy(test::shippedFolder() + QLatin1Char('/') + f, copy.filePath(f)));
    EXPECT_NO_THROW(kubun::ratesInForce(QDate(2026, 12, 18), copy.path()));
    QFile f(copy.filePath(QStringLiteral("tHokenRitu.csv")));
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("9,1,厚生年金保険,2026-12-01,100,100\n");
    f.close();
    try {
        kubun::ratesInForce(QDate(2026, 12, 18), copy.path());
        FAIL() << "a damaged file was read";
    } catch (const kubun::RatesError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("tHokenRitu.csv"))) << e.message().toStdString();
    }
    QFile::remove(copy.filePath(QStringLiteral("tKoyouRyogakuhyo.csv")));
    EXPECT_THROW(kubun::ratesInForce(QDate(2026, 12, 18), copy.path()), kubun::RatesError);
}

// The computer-calculation rule of each edition as its source gives it.
TEST_F(Installed, ComputerRuleHoldsEachEditionsBands)
{
    const QRegularExpression section(QStringLiteral("^(employmentIncomeDeduction|basicDeduction|tax):"));
    const QRegularExpression perPerson(QStringLiteral("^dependantDeductionPerPerson: (\\d+)"));
    const QRegularExpression band(QStringLiteral(
        "^\\s*- \\{upTo: (\\w+), (?:amount: (\\d+)|rate: ([\\d.]+), (?:add|subtract): (-?\\d+))\\}"));
    const std::pair<int, const char*> editions[] = {
        {2016, "calculation-rules/computer-formula/2016.yaml"},
        {2017, "calculation-rules/computer-formula/2017.yaml"},
        {2020, "official-tables-extra/withholding-tax/computer-formula/2020.yaml"},
        {2026, "official-tables-extra/withholding-tax/computer-formula/2026.yaml"},
        {2027, "official-tables-extra/withholding-tax/computer-formula/2027.yaml"}};
    int total = 0;
    for (const auto& [edition, source] : editions) {
        SCOPED_TRACE(edition);
        // (kind, row) -> Ika, Ritu in millionths, Gaku
        std::map<std::pair<int, int>, std::tuple<qint64, qint64, qint64>> want;
        int kind = 0;
        for (const QString& line : test::sourceLines(QString::fromLatin1(source))) {
            if (const auto s = section.match(line); s.hasMatch()) {
                kind = s.captured(1) == QLatin1String("employmentIncomeDeduction") ? 1
                       : s.captured(1) == QLatin1String("basicDeduction")          ? 2
                                                                                   : 4;
            } else if (const auto p = perPerson.match(line); p.hasMatch()) {
                want[{3, 1}] = {0, 0, p.captured(1).toLongLong()};
            } else if (const auto b = band.match(line); b.hasMatch() && kind) {
                const int row = int(std::count_if(want.begin(), want.end(), [&](const auto& w) { return w.first.first == kind; })) + 1;
                const qint64 ika = b.captured(1) == QLatin1String("null") ? 0 : b.captured(1).toLongLong();
                if (!b.captured(2).isEmpty())
                    want[{kind, row}] = {ika, 0, b.captured(2).toLongLong()};
                else
                    want[{kind, row}] = {ika, test::fractionMicros(b.captured(3)), b.captured(4).toLongLong()};
            } else if (!line.startsWith(QLatin1Char(' ')) && !line.trimmed().isEmpty()) {
                kind = 0;
            }
        }
        ASSERT_GE(want.size(), 14u);
        db::Query q(kubun(), QStringLiteral("SELECT Kind, RowNo, Ika, Ritu, Gaku FROM \"tGensenDensan\" WHERE Edition = :E"));
        q.bind(QStringLiteral("E"), edition);
        std::map<std::pair<int, int>, std::tuple<qint64, qint64, qint64>> have;
        for (q.open(); !q.eof(); q.next())
            have[{q.field(0).asInteger(), q.field(1).asInteger()}] = {qRound64(q.field(2).asFloat()),
                                                                       test::percentMicros(q.field(3).asFloat()),
                                                                       qRound64(q.field(4).asFloat())};
        EXPECT_EQ(have, want);
        total += int(want.size());
    }
    EXPECT_EQ(db::Table(kubun(), QStringLiteral("tGensenDensan.DB")).recordCount(), total);
}

}  // namespace

namespace {

// The manifest rows of a folder: table -> checksum.
QHash<QString, QByteArray> manifestSums(const QString& folder)
{
    QHash<QString, QByteArray> sums;
    QFile f(folder + QStringLiteral("/manifest.csv"));
    if (!f.open(QIODevice::ReadOnly))
        return sums;
    const QList<QByteArray> lines = f.readAll().split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // Table,...,Rows,Sha256,Note: the checksum is the one 64-hex field.
        static const QRegularExpression sha(QStringLiteral(",([0-9a-f]{64}),"));
        const QString line = QString::fromUtf8(lines[i]);
        if (const auto m = sha.match(line); m.hasMatch())
            sums.insert(line.section(QLatin1Char(','), 0, 0), m.captured(1).toLatin1());
    }
    return sums;
}

// A product folder laid by the program before this edition of the data
// (its tables as shipped then, without the tables it did not know), and a
// company folder beside it.
TEST(SecondEdition, SetUpOverTheFirstEditionReplacesExactlyTheChangedTablesAndNoCompany)
{
    test::KubunDrive drive;
    const QString first = QStringLiteral(WD_SOURCE_DIR "/kubun/tests/data/first-edition");
    const QHash<QString, QByteArray> firstSums = manifestSums(first), now = manifestSums(test::shippedFolder());
    ASSERT_FALSE(firstSums.isEmpty());

    // The first edition as shipped then: its own files where they differ,
    // the shipped ones where they are the same bytes.
    QTemporaryDir old;
    QFile manifest(first + QStringLiteral("/manifest.csv"));
    ASSERT_TRUE(manifest.open(QIODevice::ReadOnly));
    QByteArray text = manifest.readAll();
    QStringList unknownThen;
    for (auto it = now.begin(); it != now.end(); ++it)
        if (!firstSums.contains(it.key()))
            unknownThen << it.key();
    for (const QString& f : QDir(test::shippedFolder()).entryList({QStringLiteral("*.csv")}, QDir::Files)) {
        if (f == QLatin1String("manifest.csv"))
            continue;
        const QString own = first + QLatin1Char('/') + f;
        ASSERT_TRUE(QFile::copy(QFile::exists(own) ? own : test::shippedFolder() + QLatin1Char('/') + f,
                                old.path() + QLatin1Char('/') + f));
    }
    // Tables the first edition did not know are listed so that the loader
    // takes the folder; they are dropped again below, as an older program
    // never laid them.
    QFile shippedManifest(test::shippedFolder() + QStringLiteral("/manifest.csv"));
    ASSERT_TRUE(shippedManifest.open(QIODevice::ReadOnly));
    for (const QByteArray& line : shippedManifest.readAll().split('\n'))
        if (unknownThen.contains(QString::fromUtf8(line.left(line.indexOf(','))))) {
            if (!text.endsWith('\n'))
                text += '\n';
            text += line + '\n';
        }
    {
        QFile out(old.path() + QStringLiteral("/manifest.csv"));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
    }
    // A table of the first edition whose shipped file has changed since
    // without a copy here cannot be laid as it was: it counts as changed.
    QStringList expected = unknownThen;
    for (auto it = firstSums.begin(); it != firstSums.end(); ++it)
        if (it.value() != now.value(it.key()))
            expected << it.key();
    ASSERT_TRUE(expected.contains(QStringLiteral("tGensenZeigakuSyoyo2026.DB")));
    ASSERT_FALSE(expected.contains(QStringLiteral("tTown.DB")));

    kubun::InstallResult r = kubun::installKubunData(old.path());
    ASSERT_TRUE(r.ok) << r.errors.join(QLatin1Char('\n')).toStdString();
    {
        db::Database k(QStringLiteral("KeltonKubun"));
        for (const QString& t : unknownThen) {
            k.deleteTable(t);
            db::Query q(k, QStringLiteral("DELETE FROM \"tKubunData\" WHERE TableName = :T"));
            q.bind(QStringLiteral("T"), t);
            q.execSQL();
        }
    }
    for (const QString& t : {QStringLiteral("tGensenZeigakuSyoyo2026.DB"), QStringLiteral("rKotsu2016.DB")})
        EXPECT_EQ(db::Table(db::Database(QStringLiteral("KeltonKubun")), t).recordCount(), 0) << t.toStdString();

    // A company folder with a table of its own.
    const QString company = drive.root() + QStringLiteral("/Holdra/Kelton/DB/DAT001");
    QDir().mkpath(company);
    {
        db::Database c(company);
        c.createTable({QStringLiteral("mKaisya.db"), {db::fInteger(QStringLiteral("Searchkey"))}, {}});
        db::Query q(c, QStringLiteral("INSERT INTO mKaisya (Searchkey) VALUES (1)"));
        q.execSQL();
    }
    db::closeFolder(company);
    const auto before = test::folderSnapshot(company);

    r = kubun::installKubunData(test::shippedFolder());
    ASSERT_TRUE(r.ok) << r.errors.join(QLatin1Char('\n')).toStdString();
    QStringList loaded = r.loaded;
    loaded.sort();
    expected.sort();
    EXPECT_EQ(loaded, expected);
    EXPECT_EQ(test::folderSnapshot(company), before);
    EXPECT_EQ(db::Table(db::Database(QStringLiteral("KeltonKubun")), QStringLiteral("tGensenZeigakuSyoyo2026.DB")).recordCount(), 21);
    // The withholding kind 2 of a folder laid before reads "徴収しない" now:
    // the system withholds nothing for it and has no daily table.
    {
        db::Query q(db::Database(QStringLiteral("KeltonKubun")), QStringLiteral("SELECT NAME FROM rGensen WHERE ID = 2"));
        q.open();
        ASSERT_FALSE(q.eof());
        EXPECT_EQ(q.field(0).asString(), QStringLiteral("徴収しない"));
    }

    // A second run finds everything current.
    r = kubun::installKubunData(test::shippedFolder());
    EXPECT_TRUE(r.ok && r.loaded.isEmpty()) << r.loaded.join(QLatin1Char(' ')).toStdString();
}

}  // namespace
