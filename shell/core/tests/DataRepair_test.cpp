/*
 * Damages a company's data in known ways and checks what the repair routines make of it. The
 * single steps, funcTaihiKbnRecover, funcNenchoRecover2 and funcNenchoRecover, run on the open
 * company database, while runDataRepair is given the folder's path and works on a copy that takes
 * the folder's place when it succeeds. The tests of the whole repair therefore let go of the
 * fixture's connection first, directly or through snapshot(), and call reconnect() before they
 * query again. Failed and refused repairs are judged by comparing the folder byte for byte with
 * its state before.
 */
#include "shell/core/DataRepair.h"

#include "platform/core/paths.h"
#include "schema/InitSGTable.h"
#include "shell/core/AutoBackup.h"
#include "shell/core/DataFolderSwap.h"
#include "shell/core/tests/AdminFixture.h"

#include "platform/testsupport/core/HelperProcess.h"

#include <QDirIterator>

namespace wd::admintest {
namespace {

using namespace admin;

class DataRepairTest : public CompanyFixture {
protected:
    // Maps each file's path relative to the folder to its content, so two snapshots compare equal
    // only if no file was added, lost or changed. It also drops the fixture's connection: after a
    // call, company cannot be queried until reconnect().
    QMap<QString, QByteArray> snapshot()
    {
        company = db::Database();
        db::closeFolder(folder);
        QMap<QString, QByteArray> files;
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // The lock file is left out because it belongs to opening the folder, not to the data
            // being compared.
            if (QFileInfo(path).fileName() != QLatin1String(db::kLockFileName))
                files.insert(QDir(folder).relativeFilePath(path), readFile(path));
        }
        return files;
    }

    // Opens the folder again through the data module and takes over its handle, so that queries
    // see the files now in place.
    void reconnect()
    {
        dm->procKeltonConnect(QString::fromLatin1(kDataPas));
        company = dm->dbDatabase1;
    }

    void addEmployee(int key)
    {
        // The code is the key padded with zeros to four digits: 7 becomes 0007.
        addRow(QStringLiteral("mSyain"), {{QStringLiteral("SearchKey"), key},
                                          {QStringLiteral("SyainCD"), QStringLiteral("%1").arg(key, 4, 10, QLatin1Char('0'))},
                                          {QStringLiteral("SyainNM"), QStringLiteral("社員")}});
    }

    // The fixed 1000 in KazeiSikyu works as a mark: a row that still shows 1000 later was not
    // recalculated from a payslip.
    void addDetail(int syain, int kbn, int kai, int input)
    {
        addRow(QStringLiteral("tNenchoMeisai"), {{QStringLiteral("Syain"), syain}, {QStringLiteral("SikyuKbn"), kbn},
                                                 {QStringLiteral("SikyuKai"), kai}, {QStringLiteral("InputKbn"), input},
                                                 {QStringLiteral("KazeiSikyu"), 1000}});
    }

    // The key is the row count plus one, which stays unique as long as a test only adds payslips.
    void addPayslip(int syain, int kbn, int kai, const QVariantMap& more = {})
    {
        QVariantMap v{{QStringLiteral("SearchKey"), count(QStringLiteral("tMeisai")) + 1},
                      {QStringLiteral("SyainKey"), syain},
                      {QStringLiteral("ShikyuKubun"), kbn},
                      {QStringLiteral("ShikyuKai"), kai}};
        // Entries in more replace the basic ones with the same name.
        v.insert(more);
        addRow(QStringLiteral("tMeisai"), v);
    }

    // Turns each row into one line of nine numbers in key order, so a whole table compares with a
    // list of literals. QString::number writes six significant digits by default, so amounts in
    // these tests must stay below a million or they appear in exponent form.
    QStringList details()
    {
        QStringList rows;
        db::Query q(company, QStringLiteral("SELECT Syain, SikyuKbn, SikyuKai, InputKbn, FuyouSu, KazeiSikyu, SyahoKoujyo,"
                                            " CalcZeigaku, Genzei FROM tNenchoMeisai ORDER BY Syain, SikyuKbn, SikyuKai, InputKbn"));
        for (q.open(); !q.eof(); q.next()) {
            QStringList f;
            for (int i = 0; i < 9; ++i)
                f << QString::number(q.field(i).asFloat());
            rows << f.join(QLatin1Char(' '));
        }
        return rows;
    }
};

TEST_F(DataRepairTest, ThePreviousClosingDateIsPutBeforeTheFirstMonth)
{
    struct Case {
        const char* first;
        const char* set3;
        const char* after;
    };
    // A stored date is kept when it lies before the first month's date, even by more than a day,
    // as 2015/12/15 and 2016/01/19 show. An empty, unreadable, equal or later one is replaced by
    // the end of the month before. The two March cases check February with and without a leap day.
    const Case cases[] = {
        {"2016-01-31", "", "2015/12/31"},
        {"2016-01-31", "not a date", "2015/12/31"},
        {"2016-01-31", "2016/01/31", "2015/12/31"},
        {"2016-01-31", "2016/02/10", "2015/12/31"},
        {"2016-01-31", "2015/12/15", "2015/12/15"},
        {"2016-03-31", "", "2016/02/29"},
        {"2015-03-31", "", "2015/02/28"},
        {"2016-01-20", "2016/01/19", "2016/01/19"},
    };
    for (const Case& c : cases) {
        setFirst(QStringLiteral("tTaihiKbn"), {{QStringLiteral("Set3"), QString::fromUtf8(c.set3)}});
        TDateTime first = 0;
        ASSERT_TRUE(fromIso(QString::fromLatin1(c.first), first));
        MsgScript script;
        EXPECT_TRUE(funcTaihiKbnRecover(company, first));
        EXPECT_EQ(value(QStringLiteral("SELECT Set3 FROM tTaihiKbn")).toString(), QString::fromLatin1(c.after))
            << c.first << " " << c.set3;
    }
}

TEST_F(DataRepairTest, YearEndRowsFollowThePayslips)
{
    addEmployee(7);
    // Key 28 appears twice, with 300000 and 310000. The rebuilt row must show 310000, so the later
    // column wins and the two are not added up. The 45000 under key 39 goes to SyahoKoujyo and the
    // 6000 under key 41 to CalcZeigaku.
    addPayslip(7, 0, 1, {{QStringLiteral("FuyouNinzu"), 2}, {QStringLiteral("SikyuKey3"), 28},
                         {QStringLiteral("SikyuKin3"), 300000}, {QStringLiteral("SikyuKey5"), 28},
                         {QStringLiteral("SikyuKin5"), 310000}, {QStringLiteral("KoujoKey1"), 39},
                         {QStringLiteral("KoujoKin1"), 45000}, {QStringLiteral("KoujoKey2"), 41},
                         {QStringLiteral("KoujoKin2"), 6000}});
    addPayslip(7, 0, 2);
    addPayslip(7, 0, 4);  // beyond the month in process
    // A bonus payslip uses other keys for the same columns: 33 fills KazeiSikyu with 500000, 48
    // SyahoKoujyo with 70000 and 50 CalcZeigaku with 20000.
    addPayslip(7, 1, 1, {{QStringLiteral("SikyuKey1"), 33}, {QStringLiteral("SikyuKin1"), 500000},
                         {QStringLiteral("KoujoKey1"), 48}, {QStringLiteral("KoujoKin1"), 70000},
                         {QStringLiteral("KoujoKey2"), 50}, {QStringLiteral("KoujoKin2"), 20000}});
    addDetail(7, 0, 2, 0);  // has its payslip
    addDetail(7, 0, 3, 0);  // lost its payslip
    addDetail(7, 0, 3, 1);  // entered by hand
    // The ranges to look at are salary months 1 to 3 and bonus 1 to 1, which is why the payslip of
    // month 4 must not produce a row.
    TKaisyaDef k = KaisyaDef;
    k.KyuyoKaisiMM = 1;
    k.KyuyoSyoriMM = 3;
    k.SyoyoKaisiKai = 1;
    k.SyoyoSyoriKai = 1;

    MsgScript script;
    // This step only adds. The three existing rows keep their 1000, including the one without a
    // payslip, and new rows appear for salary month 1 and bonus 1, five in all.
    ASSERT_TRUE(funcNenchoRecover2(company, k));
    EXPECT_EQ(details(), (QStringList{QStringLiteral("7 0 1 0 2 310000 45000 6000 0"), QStringLiteral("7 0 2 0 0 1000 0 0 0"),
                                      QStringLiteral("7 0 3 0 0 1000 0 0 0"), QStringLiteral("7 0 3 1 0 1000 0 0 0"),
                                      QStringLiteral("7 1 1 0 0 500000 70000 20000 0")}));

    // The full step also deletes: the month 3 row with InputKbn 0 goes, the one entered by hand
    // stays, and four rows remain. It also leaves one tNenchoData row for the employee.
    ASSERT_TRUE(funcNenchoRecover(company, k)) << (script.count() ? script.shown().at(0).text.toStdString() : "");
    const QStringList rows = details();
    EXPECT_EQ(rows.filter(QRegularExpression(QStringLiteral("^7 0 3 0 "))), QStringList());
    EXPECT_EQ(rows.filter(QRegularExpression(QStringLiteral("^7 0 3 1 "))).size(), 1);
    EXPECT_EQ(rows.size(), 4);
    EXPECT_EQ(count(QStringLiteral("tNenchoData"), QStringLiteral("Syain = 7")), 1);

    // No month opened yet: no salary month to look at.
    k.KyuyoSyoriMM = 0;
    // With both end values at 0 and the start values still at 1, the ranges are empty.
    k.SyoyoSyoriKai = 0;
    // The payslips stay in the database, so any row found after the next call would have been made
    // from a month outside the range.
    company.execSQL(QStringLiteral("DELETE FROM tNenchoMeisai"));
    ASSERT_TRUE(funcNenchoRecover2(company, k));
    EXPECT_TRUE(details().isEmpty());
}

TEST_F(DataRepairTest, ASoundFolderIsRepairedInPlaceOfTheOld)
{
    // A company as the new-company routines make it, attendance included.
    schema::procInitSGTable(folder, 0);
    addEmployee(7);
    // An empty Set3 gives the repair something visible to mend, so the check after reconnecting
    // proves that the repaired copy is the folder now in use.
    setFirst(QStringLiteral("tTaihiKbn"), {{QStringLiteral("Set3"), QString()}});
    // A file in a backup slot is no part of the tables. It must still be there after the exchange,
    // since the whole folder is replaced.
    writeFile(backupSlotFolder(folder, 1) + QStringLiteral("/kept.txt"), "slot");
    const TKaisyaDef k = KaisyaDef;
    company = db::Database();
    int steps = 0;
    MsgScript script;
    // The callback is called once per step with the same text, so only the number of calls tells
    // the progress. The count of 72 changes whenever a repair step is added or removed.
    EXPECT_EQ(runDataRepair(folder, k, [&](const QString& text) {
                  EXPECT_EQ(text, kRepairStepText);
                  ++steps;
              }),
              RepairOutcome::Repaired);
    // The streamed text is evaluated only if the expectation fails, so at(0) is not reached with
    // an empty list.
    EXPECT_EQ(script.count(), 0) << script.shown().at(0).text.toStdString();
    EXPECT_EQ(steps, 72);
    reconnect();
    EXPECT_FALSE(value(QStringLiteral("SELECT Set3 FROM tTaihiKbn")).toString().isEmpty());
    EXPECT_EQ(count(QStringLiteral("mSyain")), 1);
    EXPECT_EQ(readFile(backupSlotFolder(folder, 1) + QStringLiteral("/kept.txt")), QByteArray("slot"));
}

// The payments the repair finds missing are in the adjustment it makes.
TEST_F(DataRepairTest, TheAdjustmentIsMadeOnTheRowsTheRepairRebuilt)
{
    schema::procInitSGTable(folder, 0);
    addEmployee(7);
    // No tNenchoMeisai row is added beside this payslip, so the row that details() finds later is
    // the repair's own work.
    addPayslip(7, 0, 1, {{QStringLiteral("SikyuKey1"), 28}, {QStringLiteral("SikyuKin1"), 310000},
                         {QStringLiteral("KoujoKey1"), 41}, {QStringLiteral("KoujoKin1"), 6000}});
    TKaisyaDef k = KaisyaDef;
    k.KyuyoKaisiMM = 1;
    k.KyuyoSyoriMM = 1;
    company = db::Database();
    MsgScript script;
    ASSERT_EQ(runDataRepair(folder, k), RepairOutcome::Repaired);
    reconnect();
    EXPECT_EQ(details(), QStringList{QStringLiteral("7 0 1 0 0 310000 0 6000 0")});
    // The adjustment carries the 310000 and 6000 of the rebuilt row. Calculated before the rows
    // were rebuilt, it would have no payment to count.
    EXPECT_EQ(value(QStringLiteral("SELECT KazeiKyuyo FROM tNenchoData WHERE Syain = 7")).toDouble(), 310000);
    EXPECT_EQ(value(QStringLiteral("SELECT GensenKyuyo FROM tNenchoData WHERE Syain = 7")).toDouble(), 6000);
}

TEST_F(DataRepairTest, AMissingFixedTableFailsTheRepairAndLeavesTheFolder)
{
    company.deleteTable(QStringLiteral("tChoTai"));
    // This second fault is one the repair can mend. If it worked on the folder itself and not on a
    // copy, the mended date would remain after the failure and the snapshots would differ.
    setFirst(QStringLiteral("tTaihiKbn"), {{QStringLiteral("Set3"), QString()}});
    // Taken after both faults were made: the folder has to stay as damaged as it was.
    const auto before = snapshot();
    MsgScript script;
    EXPECT_EQ(runDataRepair(folder, KaisyaDef), RepairOutcome::Failed);
    EXPECT_EQ(snapshot(), before);
    // The copy is gone from the work folder.
    EXPECT_TRUE(QDir(paths::resolve(QStringLiteral("\\Holdra\\Kelton\\Db\\Temp")))
                    .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                    .filter(QStringLiteral("DataRepair"))
                    .isEmpty());
}

// A folder another program holds is refused before anything is copied,
// rebuilt or reported as a step: its changes would be lost with the copy.
TEST_F(DataRepairTest, AFolderAnotherProgramHoldsIsRefusedBeforeAnyWork)
{
    setFirst(QStringLiteral("tTaihiKbn"), {{QStringLiteral("Set3"), QString()}});
    const auto before = snapshot();
    wd::test::FolderHolder other(folder);
    // The wait makes sure that the other process really holds the folder. Without it the repair
    // could start first and succeed.
    ASSERT_TRUE(other.waitUntilReady());
    int steps = 0;
    MsgScript script;
    EXPECT_EQ(runDataRepair(folder, KaisyaDef, [&](const QString&) { ++steps; }), RepairOutcome::InUse);
    EXPECT_EQ(steps, 0);
    ASSERT_EQ(script.count(), 1);
    // The constant separates its lines with commas, and the box shows them as line breaks.
    EXPECT_EQ(script.shown().at(0).text, QString(kFolderLockedMessage).replace(QLatin1Char(','), QLatin1Char('\n')));
    // The other process has to be gone before the snapshot, which reads the folder's files and
    // compares them with the state from before it started.
    other.kill();
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(QDir(paths::resolve(QStringLiteral("\\Holdra\\Kelton\\Db\\Temp")))
                    .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                    .filter(QStringLiteral("DataRepair"))
                    .isEmpty());
}

// A data folder that is itself a link: the repaired copy would take the
// link's place and leave the place it leads to unrepaired, unseen. The
// repair is refused before any work, naming both, and nothing changes.
TEST_F(DataRepairTest, AFolderThatIsALinkIsRefusedNamingWhereItLeads)
{
    // The call also closes the folder, so no connection is open on its files while it is renamed
    // below.
    const auto before = snapshot();
    const QString away = QFileInfo(folder).absolutePath() + QStringLiteral("/away");
    ASSERT_TRUE(QDir().rename(folder, away));
    // The link takes the old folder's name and leads to the renamed one, so the path given to the
    // repair is the same as before.
    ASSERT_TRUE(QFile::link(away, folder));
    int steps = 0;
    MsgScript script;
    EXPECT_EQ(runDataRepair(folder, KaisyaDef, [&](const QString&) { ++steps; }), RepairOutcome::Failed);
    EXPECT_EQ(steps, 0);
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).kind, MsgKind::Error);
    // The message has the link's path as it was passed in and the target in its resolved form. The
    // two-argument arg() fills both places at once, so a percent sign in the first path cannot be
    // taken for the second place.
    EXPECT_EQ(script.shown().at(0).text,
              QStringLiteral("修復先のデータのフォルダがリンクのため、修復できません。\n<%1>\nリンク先：<%2>\n"
                             "リンク先のフォルダをデータとして登録してから修復して下さい。")
                  .arg(folder, QFileInfo(away).canonicalFilePath()));
    EXPECT_TRUE(QFileInfo(folder).isSymLink());
    // Reading through the link gives the same relative names and contents as before the rename, so
    // this covers the data at the target.
    EXPECT_EQ(snapshot(), before);
}

}  // namespace
}  // namespace wd::admintest
