/*
 * Loads the shipped reference data into a temporary drive and checks the result by reading the
 * tables back through the alias KeltonKubun. The fixture installs before each test body runs, so a
 * test starts from full tables and may change them freely. The first tests compare the tables with
 * tKubunData, the look-up classes, the official figures and the table names a payroll run asks
 * for. The last ones run the installer again from an altered copy of the shipped folder onto the
 * same drive, and expect either the changed tables to load or nothing at all.
 */
#include "kubun/tests/KubunFixture.h"

#include "engine/YearEndTax.h"
#include "foundation/core/uDicClass.h"
#include "foundation/core/uGfunc.h"
#include "kubun/KubunInstall.h"
#include "kubun/KubunTables.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "schema/WizardRules.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace wd;

namespace {

// Goes through the alias, so it counts whatever the drive of the running test holds at that
// moment, and needs a live KubunDrive.
int rows(const QString& table)
{
    return db::Table(db::Database(QStringLiteral("KeltonKubun")), table).recordCount();
}

// Every test starts from a drive loaded with the full shipped data.
class ShippedData : public ::testing::Test {
protected:
    // The drive member is built before SetUp runs, so the alias already points at its empty
    // folder. A failed ASSERT here keeps the test body from running on half-loaded tables.
    void SetUp() override
    {
        const kubun::InstallResult r = kubun::installKubunData(test::shippedFolder());
        ASSERT_TRUE(r.ok) << r.errors.join(QLatin1Char('\n')).toStdString();
        // On a new drive no table is current yet, so the install must report loading the whole
        // list; the refresh test relies on this when it expects a second run to load nothing.
        ASSERT_EQ(r.loaded.size(), int(kubun::installedTables().size()));
    }
    test::KubunDrive drive;
};

TEST_F(ShippedData, EveryTableHoldsTheRowsItsManifestRowCounts)
{
    // The fields are read by position below: 0 table name, 1 row count, 2 dataset, 3 note. Keep
    // the SELECT order in step with them.
    db::Query q(db::Database(QStringLiteral("KeltonKubun")),
                QStringLiteral("SELECT TableName, RowCount, Dataset, Note FROM \"tKubunData\""));
    int listed = 0;
    for (q.open(); !q.eof(); q.next(), ++listed) {
        const QString table = q.field(0).asString();
        EXPECT_EQ(rows(table), q.field(1).asInteger()) << table.toStdString();
        // Only the editions without official figures, and the work table,
        // are empty, and their rows say why.
        if (q.field(1).asInteger() == 0) {
            EXPECT_FALSE(q.field(3).asString().isEmpty()) << table.toStdString();
        }
        // Code tables must have rows even if a note would explain their being empty; tItemKind.DB
        // is the one exception.
        if (q.field(2).asString() == QStringLiteral("区分コード") && table != QStringLiteral("tItemKind.DB")) {
            EXPECT_GT(q.field(1).asInteger(), 0) << table.toStdString();
        }
    }
    // The loop sees just the tables that have a row in tKubunData, so this count is what catches a
    // table without one.
    EXPECT_EQ(listed, int(kubun::installedTables().size()));
    const QStringList lines = kubun::installedDatasetLines();
    EXPECT_TRUE(lines.contains(QStringLiteral("金融機関 2026-08-24"))) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("郵便番号 2025-09-25"))) << lines.join(QLatin1Char('|')).toStdString();
}

TEST_F(ShippedData, TheBankDictionaryFindsABankByCodeAndKanaAndListsItsBranchesInOrder)
{
    TKinyudicClass banks;
    ASSERT_TRUE(banks.GetRecord());
    EXPECT_GT(banks.Count, 1000);
    ASSERT_TRUE(banks.GetRecord(QStringLiteral("0005"), QString(), QString()));
    EXPECT_EQ(banks.Items.front().BankKanji, QStringLiteral("三菱ＵＦＪ"));
    ASSERT_TRUE(banks.GetRecord(QString(), QString(), QStringLiteral("ﾐｽﾞﾎ")));
    EXPECT_EQ(banks.Items.front().BankCode, QStringLiteral("0001"));
    // The search by reading must narrow the list: Count is the number found, AllCount the number
    // there is.
    EXPECT_LT(banks.Count, banks.AllCount);

    TSitendicClass branches;
    ASSERT_TRUE(branches.GetRecord(QStringLiteral("0001")));
    EXPECT_GT(branches.Count, 100);
    EXPECT_EQ(branches.Items.front().SitenCode, QStringLiteral("001"));
    // The strict comparison rejects a repeated branch code as well as a wrong order.
    for (size_t i = 1; i < branches.Items.size(); ++i)
        ASSERT_LT(branches.Items[i - 1].SitenCode, branches.Items[i].SitenCode) << i;
    // Readings are the half-width kana of bank files.
    EXPECT_EQ(branches.Items.front().SitenKana, QStringLiteral("ﾄｳｷﾖｳ"));
}

TEST_F(ShippedData, TheTownDictionaryFindsPostalAndMunicipalityCodesAndItsTextCopyBuildsTheTree)
{
    TCitydicClass towns;
    // GetRecord fills these positions and the flag by reference; a later call replaces what an
    // earlier one set.
    int i1 = -1, i2 = -1, i3 = -1;
    bool more = true;
    ASSERT_TRUE(towns.GetRecord(QString(), QStringLiteral("1000001"), QString(), i1, i2, i3, more));
    EXPECT_EQ(towns.Address1 + towns.Address2 + towns.Address3, QStringLiteral("東京都千代田区千代田"));
    EXPECT_EQ(towns.TownCode, QStringLiteral("131016"));
    EXPECT_EQ(towns.Yubin, QStringLiteral("100-0001"));
    EXPECT_FALSE(more);
    // Positions count from 0, so Tokyo, prefecture code 13, is at 12.
    EXPECT_EQ(i1, 12);

    ASSERT_TRUE(towns.GetRecord(QStringLiteral("011011"), QString(), QString(), i1, i2, i3, more));
    EXPECT_EQ(towns.Address2, QStringLiteral("札幌市中央区"));
    // The five-digit code matches more than one town, hence more is true below. This must stay the
    // last look-up: its i2, i3 and SearchKey are compared with the tree at the end of the test.
    ASSERT_TRUE(towns.GetRecord(QStringLiteral("13101"), QString(), QString(), i1, i2, i3, more));
    EXPECT_EQ(towns.Address3, QStringLiteral("以下に掲載がない場合"));
    EXPECT_TRUE(more);

    ASSERT_TRUE(QFile::exists(citydicFilePath()));
    ASSERT_TRUE(towns.TextIn());
    ASSERT_EQ(towns.PrefCount, 47);
    // Prefectures stand in code order, two digits with a leading zero: p = 0 gives "01" and p = 46
    // gives "47".
    for (int p = 0; p < 47; ++p)
        EXPECT_EQ(towns.Prefs[size_t(p)].Code, QStringLiteral("%1").arg(p + 1, 2, 10, QLatin1Char('0')));
    const TCitydicRClass1& tokyo = towns.Prefs[12];
    EXPECT_EQ(tokyo.Name, QStringLiteral("東京都"));
    // The tree positions of a row are its CityId values.
    EXPECT_EQ(tokyo.Items[size_t(i2)].Name, towns.Address2);
    EXPECT_EQ(tokyo.Items[size_t(i2)].Items[size_t(i3)].SearchKey, towns.SearchKey);
}

// The official tables as the shared reference folder holds them: grade,
// standard amount and lower limit of each band.
struct Band {
    int grade;
    double amount;
    // 0 for the lowest band, whose limit is "null" in the source file.
    double lower;
};

// Reads the file line by line, not as real YAML: a grade line opens a band, and the amount and
// lowerLimit lines after it fill the last one opened. So grade must come first in an entry, as
// back() needs a band to exist. The lines "- grade: 2", "amount: 68000", "lowerLimit: 63000" give
// {2, 68000, 63000}. A file that can't be opened gives no bands, which callers must check.
std::vector<Band> officialBands(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    std::vector<Band> bands;
    // The dash is optional because it stands just before the first key of an entry. The value ends
    // at the first blank, so a remark or a carriage return after it is dropped.
    const QRegularExpression item(QStringLiteral("^\\s*-?\\s*(grade|amount|lowerLimit):\\s*(\\S+)"));
    for (const QByteArray& line : f.readAll().split('\n')) {
        const auto m = item.match(QString::fromUtf8(line));
        if (!m.hasMatch())
            continue;
        if (m.captured(1) == QStringLiteral("grade"))
            bands.push_back({m.captured(2).toInt(), 0, 0});
        else if (m.captured(1) == QStringLiteral("amount"))
            bands.back().amount = m.captured(2).toDouble();
        else
            bands.back().lower = m.captured(2).toDouble();  // "null" gives 0
    }
    return bands;
}

// The path starts at the source tree, not at the folder of the test program. An empty result means
// the file is missing.
QString refdata(const QString& relative)
{
    const QString p = QStringLiteral(WD_SOURCE_DIR "/tools/refdata/sources/") + relative;
    return QFile::exists(p) ? p : QString();
}

// The band of an amount as the grade look-up finds it: the last row whose
// start is not above it, else the first row.
std::pair<int, double> gradeOf(db::Table& t, double amount)
{
    // Grade 0 means nothing taken yet, so the first row is accepted whatever its start; that
    // covers an amount below it. Later rows replace it while their start is not above the amount,
    // which needs rows in ascending order. With starts 0, 63000 and 73000, an amount of 72999 ends
    // on the second row. An empty table gives {0, 0}, and the cursor of t is left at the end.
    std::pair<int, double> found{0, 0};
    for (t.first(); !t.eof(); t.next())
        if (found.first == 0 || t.field(QStringLiteral("HousyuHaniStart")).asCurrency() <= amount)
            found = {t.field(QStringLiteral("KenkoLevel")).asInteger(), t.field(QStringLiteral("HyojunGaku")).asCurrency()};
    return found;
}

TEST_F(ShippedData, GradeTablesGiveTheOfficialGradesAtTheBandEdges)
{
    // One health table of 50 grades is the measure for the three editions below; they differ in
    // how pension grades are laid over it.
    const QString healthFile = refdata(QStringLiteral("official-tables/health-insurance/standard-monthly-remuneration-tables/2016-04-01.yaml"));
    if (healthFile.isEmpty())
        FAIL() << "the official tables are missing from tools/refdata/sources";
    const std::vector<Band> health = officialBands(healthFile);
    ASSERT_EQ(health.size(), 50u);
    struct Edition {
        const char* table;
        const char* pension;  // the official pension table, or the first health grade of pension grade 1
        // Pension grade g sits on health grade g + firstHealthGrade - 1: with 4, pension grade 1
        // is on health grade 4 and pension grade 10 on 13.
        int firstHealthGrade;
    };
    for (const Edition& e : {Edition{"tRyogakuHyo2016.DB", nullptr, 5}, Edition{"tRyogakuHyo2016B.DB", "2016-10-01", 4},
                             Edition{"tRyogakuHyo2020B.DB", "2020-09-01", 4}}) {
        SCOPED_TRACE(e.table);
        db::Table t(db::Database(QStringLiteral("KeltonKubun")), QString::fromLatin1(e.table));
        for (size_t i = 0; i < health.size(); ++i) {
            const Band& b = health[i];
            EXPECT_EQ(gradeOf(t, b.lower), std::make_pair(b.grade, b.amount)) << b.lower;
            // One yen below a lower limit must still fall in the band before: with a limit of
            // 63000, 62999 belongs to the previous grade. The first band has none before it.
            if (i > 0) {
                EXPECT_EQ(gradeOf(t, b.lower - 1), std::make_pair(health[i - 1].grade, health[i - 1].amount)) << b.lower;
            }
        }
        EXPECT_EQ(gradeOf(t, 0).first, 1);
        if (!e.pension)
            continue;
        const std::vector<Band> pension = officialBands(
            refdata(QStringLiteral("official-tables/pension/standard-monthly-remuneration-tables/%1.yaml").arg(QLatin1String(e.pension))));
        ASSERT_FALSE(pension.empty());
        for (const Band& p : pension) {
            ASSERT_TRUE(t.locate(QStringLiteral("KonenLevel"), {p.grade})) << p.grade;
            EXPECT_EQ(t.field(QStringLiteral("KenkoLevel")).asInteger(), p.grade + e.firstHealthGrade - 1);
            EXPECT_EQ(t.field(QStringLiteral("HyojunGaku")).asCurrency(), p.amount) << p.grade;
            // Pension grade 1 is open downwards, so its official limit reads as 0, while the row
            // it shares with a health grade starts at that grade's own limit. The two can be
            // compared from grade 2 on.
            if (p.grade > 1) {
                EXPECT_EQ(t.field(QStringLiteral("HousyuHaniStart")).asCurrency(), p.lower) << p.grade;
            }
        }
    }
}

// The tables the payroll run opens by processing year and tax-table number.
QStringList engineTables(int year, const QString& nendoNo)
{
    const QString kotsu = year < 2014 ? QStringLiteral("rKotsu.DB") : year < 2016 ? QStringLiteral("rKotsu2014.DB")
                                                                                  : QStringLiteral("rKotsu2016.DB");
    // Up to 2015 the year alone picks the edition: 2012 gives 2007 and 2014 gives 2013. From 2016
    // the first two digits of the tax-table number decide: "15" gives 2015, "16" gives 2016.
    const int edition = year < 2006   ? 2005
                        : year == 2006 ? 2006
                        : year <= 2012 ? 2007
                        : year <= 2014 ? 2013
                        : year == 2015 ? 2015
                                       : (funcStrToInt(nendoNo.left(2)) >= 16 ? 2016 : 2015);
    return {kotsu, QStringLiteral("tKoyouRyogakuhyo.db"), QStringLiteral("tGensenZeigakuKyuyoMM%1.db").arg(edition),
            QStringLiteral("tGensenZeigakuSyoyo%1.db").arg(edition), QStringLiteral("tHoken.DB")};
}

TEST_F(ShippedData, TheRunBracketCanOpenEveryInstalledTableItNames)
{
    // The grade tables are listed by hand because engineTables does not name them.
    QStringList names{QStringLiteral("tRyogakuHyo2006.DB"), QStringLiteral("tRyogakuHyo2007.DB"),
                      QStringLiteral("tRyogakuHyo2016.DB"), QStringLiteral("tRyogakuHyo2016B.DB")};
    // The years run past both sides of each switch in engineTables, and the numbers "15" and "16"
    // reach both branches it has from 2016 on.
    for (int year = 2004; year <= 2027; ++year)
        for (const char* nendo : {"", "15", "16"})
            names << engineTables(year, QString::fromLatin1(nendo));
    // Neighbouring years give the same names; without this the same table would be opened many
    // times over.
    names.removeDuplicates();
    for (const QString& name : names) {
        db::Table t;
        // first() makes the table position on its data as well as open. EXPECT lets the loop go
        // on, so one run reports the whole list of tables that fail.
        EXPECT_NO_THROW({
            t.open(db::Database(QStringLiteral("KeltonKubun")), name);
            t.first();
        }) << name.toStdString();
    }
}

TEST_F(ShippedData, ANewCompanyTakesTheTaxTableNumberThatSelectsTheCurrentRules)
{
    // KubunDrive has made the InitDat folder, and the file must be there before
    // funcVersionIniNendo reads the number. A copy that fails shows up in the check of nendo.
    QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/install/InitDat/Version.ini"),
                drive.root() + QStringLiteral("/Holdra/Kelton/InitDat/Version.ini"));
    const QString nendo = funcVersionIniNendo();
    EXPECT_EQ(nendo, QStringLiteral("16"));
    // The same year gives a different salary table with and without the number, so it is the
    // number that selects the rules.
    EXPECT_EQ(engine::yearEndRegime(2016, nendo).salaryTable, 'C');
    EXPECT_EQ(engine::yearEndRegime(2016, QString()).salaryTable, 'B');
    // first() is the monthly table because engineTables lists it ahead of the bonus table. The
    // comparison minds case, so the ".db" ending matters.
    EXPECT_EQ(engineTables(2016, nendo).filter(QStringLiteral("Gensen")).first(), QStringLiteral("tGensenZeigakuKyuyoMM2016.db"));
}

// ---------------------------------------------------------------- refresh

// A copy of the shipped folder in which a test changes files.
class ShippedCopy {
public:
    // The files are copied byte for byte, so the checksums in the copied manifest still hold until
    // a test changes something.
    ShippedCopy()
    {
        for (const QString& f : QDir(test::shippedFolder()).entryList(QDir::Files))
            QFile::copy(test::shippedFolder() + QLatin1Char('/') + f, path(f));
    }
    QString folder() const { return dir_.path(); }
    QString path(const QString& file) const { return dir_.path() + QLatin1Char('/') + file; }

    // Writes the file alone and leaves the manifest as it is, which is how a test makes a damaged
    // file. A failed ASSERT leaves just this method; the calling test carries on with the failure
    // recorded.
    void write(const QString& file, const QByteArray& bytes) const
    {
        QFile f(path(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // Ships new contents for a table, with its manifest row to match (or
    // with the row count given, and without a checksum).
    void ship(const QString& table, const QByteArray& csv, int rows = -1, bool checksum = true) const
    {
        write(table + QStringLiteral(".csv"), csv);
        QFile m(path(QStringLiteral("manifest.csv")));
        ASSERT_TRUE(m.open(QIODevice::ReadOnly));
        QList<QByteArray> lines = m.readAll().split('\n');
        m.close();
        // Finds the row by exact name, so table is given without its extension and must be one
        // whose row ends in ".DB"; with no match the manifest stays as it was. Splitting at plain
        // commas and joining again restores the line, but fields 7 and 8 are right only if no
        // quoted comma comes before them.
        for (QByteArray& line : lines) {
            QList<QByteArray> f = line.split(',');
            if (f.value(0) != (table + QStringLiteral(".DB")).toUtf8())
                continue;
            // Line ends less the header: "ID,NAME\n0,対象外\n1,出向\n" has three, so two rows. The
            // contents must end in a line break and have none inside a quoted field. A count of 0
            // or more is taken as given.
            f[7] = QByteArray::number(rows >= 0 ? rows : csv.count('\n') - 1);
            // With an empty checksum the file is accepted whatever its bytes, which leaves the row
            // count as the check under test.
            f[8] = checksum ? QCryptographicHash::hash(csv, QCryptographicHash::Sha256).toHex() : QByteArray();
            line = f.join(',');
        }
        write(QStringLiteral("manifest.csv"), lines.join('\n'));
    }

private:
    QTemporaryDir dir_;
};

TEST_F(ShippedData, ChangedDataReplacesWhatIsInstalledAndADamagedFileChangesNothing)
{
    ShippedCopy copy;
    // Unchanged data is left alone.
    kubun::InstallResult r = kubun::installKubunData(copy.folder());
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.loaded.isEmpty()) << r.loaded.join(QLatin1Char(' ')).toStdString();

    // A sound change, four rows against the three installed. It must not load while the two files
    // below are bad.
    copy.ship(QStringLiteral("tHasuuTani2"), "HasuuTani,TaniMei\n0,1円\n1,10銭\n2,1銭\n3,1厘\n");
    // A file changed after it was shipped, and one missing.
    const QByteArray syukou = "ID,NAME\n0,対象外\n1,出向\n";
    copy.ship(QStringLiteral("tSyukou"), syukou);
    // Swaps one character for another of the same length in UTF-8, so size and row count still
    // agree with the manifest and the checksum alone gives the damage away.
    copy.write(QStringLiteral("tSyukou.csv"), QByteArray(syukou).replace("出向", "出張"));
    copy.ship(QStringLiteral("tPaper"), "PaperKind,PaperMei\n0,A\n");
    // The manifest row stays, so the table is still announced but has no file.
    QFile::remove(copy.path(QStringLiteral("tPaper.csv")));

    r = kubun::installKubunData(copy.folder());
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.loaded.isEmpty());
    const QString errors = r.errors.join(QLatin1Char('\n'));
    // Both bad files must be named in the same run: the installer may not stop at the first.
    EXPECT_TRUE(errors.contains(QStringLiteral("壊れています")) && errors.contains(QStringLiteral("tSyukou.csv"))) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("ありません")) && errors.contains(QStringLiteral("tPaper.csv"))) << errors.toStdString();
    // The counts are those of the first install, also for tHasuuTani2, whose own file was sound.
    EXPECT_EQ(rows(QStringLiteral("tHasuuTani2.DB")), 3);
    EXPECT_EQ(rows(QStringLiteral("tSyukou.DB")), 3);
    EXPECT_EQ(rows(QStringLiteral("tPaper.DB")), 5);

    // Shipped whole, only the changed tables load.
    copy.write(QStringLiteral("tSyukou.csv"), syukou);
    // The quoted comma belongs to the value; if the reader split there, the name checked below
    // would be cut short.
    copy.ship(QStringLiteral("tPaper"), "PaperKind,PaperMei\n0,\"白紙,１人用\"\n");
    r = kubun::installKubunData(copy.folder());
    ASSERT_TRUE(r.ok) << r.errors.join(QLatin1Char('\n')).toStdString();
    // tHasuuTani2 still has its changed file from before the failed run, so it loads now too. The
    // list follows the installer's order, not the order in which the test shipped the files.
    EXPECT_EQ(r.loaded, QStringList({QStringLiteral("tSyukou.DB"), QStringLiteral("tHasuuTani2.DB"), QStringLiteral("tPaper.DB")}));
    // Two rows where there were three: new contents replace the old rows and are not merged with
    // them.
    EXPECT_EQ(rows(QStringLiteral("tSyukou.DB")), 2);
    db::Table t(db::Database(QStringLiteral("KeltonKubun")), QStringLiteral("tHasuuTani2.DB"));
    // Code 3 is in the new file and not among the three rows installed before.
    ASSERT_TRUE(t.locate(QStringLiteral("HasuuTani"), {3}));
    EXPECT_EQ(t.field(QStringLiteral("TaniMei")).asString(), QStringLiteral("1厘"));
    db::Table paper(db::Database(QStringLiteral("KeltonKubun")), QStringLiteral("tPaper.DB"));
    paper.first();
    EXPECT_EQ(paper.field(QStringLiteral("PaperMei")).asString(), QStringLiteral("白紙,１人用"));
    EXPECT_EQ(paper.recordCount(), 1);
}

// A file whose rows are not as many as its manifest row counts is refused
// and nothing loads, whether its checksum matches or there is none.
TEST_F(ShippedData, ARowCountOtherThanTheManifestsLoadsNothing)
{
    ShippedCopy copy;
    const QByteArray four = "HasuuTani,TaniMei\n0,1円\n1,10銭\n2,1銭\n3,1厘\n";
    copy.ship(QStringLiteral("tSyukou"), "ID,NAME\n0,対象外\n1,出向\n");  // sound: loads only with the rest
    const struct {
        int rows;
        // The file has four rows, so 5 and 3 miss by one on either side, once with a matching
        // checksum and once with none.
        bool checksum;
    } cases[] = {{5, true}, {3, true}, {5, false}, {3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + (c.checksum ? " with its checksum" : " without a checksum"));
        // Rewrites the same manifest row on each pass, so the cases do not build on one another.
        copy.ship(QStringLiteral("tHasuuTani2"), four, c.rows, c.checksum);
        const kubun::InstallResult r = kubun::installKubunData(copy.folder());
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.loaded.isEmpty()) << r.loaded.join(QLatin1Char(' ')).toStdString();
        // The message gives the rows found in the file, so it begins with 4 whichever count the
        // manifest claims.
        EXPECT_TRUE(r.errors.join(QLatin1Char('\n')).contains(QStringLiteral("tHasuuTani2.csv: 4 行ありますが一覧では")))
            << r.errors.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(rows(QStringLiteral("tHasuuTani2.DB")), 3);
        // tSyukou was shipped with two sound rows; still having three shows that one refused table
        // holds back the others.
        EXPECT_EQ(rows(QStringLiteral("tSyukou.DB")), 3);
    }
}

}  // namespace
