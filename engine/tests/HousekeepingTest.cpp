// Payslips kept in line with who is paid, and the backup slots.
#include "engine/tests/EngineFixture.h"

#include "engine/BackupRotation.h"
#include "engine/dmMeisai.h"
#include "engine/PayslipBatch.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Query.h"

#include <QDir>
#include <QFile>

namespace wd::enginetest {
namespace {

const QString kCaption = QStringLiteral("test");

using Housekeeping = EngineCompany;

// Crosses four ways of being paid with four sets of payslips already there, sixteen employees in
// all, and expects the sync to make what is lacking and delete what is no longer due.
TEST_F(Housekeeping, SyncOverPaidAndExisting)
{
    // Month 4 closes on 20 April and round 1 is paid on 10 July. The hire dates of 21 April and 11
    // July below each fall one day too late, for the salary and for the bonus.
    setCalendar(2024, {encodeDate(2024, 7, 10)}, 4, 1);
    int yearEnds = 0;
    // The hook holds a reference to yearEnds; TearDown replaces it before another test can run it.
    procNenchoKeisanInstall([&] {
        ++yearEnds;
        return true;
    });
    // Paid in: 0 both, 1 neither, 2 the bonus only, 3 the salary only.
    const Employee paid[4] = {{.nyusyaDay = encodeDate(2020, 4, 1)},
                              {.nyusyaDay = encodeDate(2024, 7, 11)},
                              {.nyusyaDay = encodeDate(2024, 4, 21)},
                              {.nyusyaDay = encodeDate(2020, 4, 1), .nonSyoyo = true}};
    int key = 0;
    std::vector<std::pair<int, int>> cases;  // key, paid
    for (int p = 0; p < 4; ++p) {
        for (int e = 0; e < 4; ++e) {
            Employee emp = paid[p];
            emp.key = ++key;
            addEmployee(emp);
            cases.push_back({key, p});
        }
    }
    ASSERT_TRUE(funcTableOpen(kCaption));
    for (auto [k, p] : cases) {
        // Recovers the inner loop's index from the key, which works because keys count up from 1
        // in groups of four. Key 7 gives 6 % 4 = 2: salary only, in the group paid neither.
        const int e = (k - 1) % 4;  // 0 both exist, 1 neither, 2 salary only, 3 bonus only
        if (e == 0 || e == 2)
            ASSERT_TRUE(runOne(k, 0));
        if (e == 0 || e == 3)
            ASSERT_TRUE(runOne(k, 1));
    }
    db::Table syain(company(), QStringLiteral("mSyain.DB"));
    for (auto [k, p] : cases) {
        // The table is put on the employee's row before it is handed to the sync.
        ASSERT_TRUE(syain.locate(QStringLiteral("SearchKey"), {k}));
        EXPECT_TRUE(funcMeisaiDataSync(syain, k, kCaption)) << k;
        // What is expected depends on who is paid and not on what existed. Key 7 had a salary
        // payslip and must lose it; key 2 had none and must get both.
        const bool salary = p == 0 || p == 3, bonus = p == 0 || p == 2;
        EXPECT_EQ(count(QStringLiteral("tMeisai"), QStringLiteral("SyainKey = :K AND ShikyuKubun = 0"), {{"K", k}}),
                  salary ? 1 : 0)
            << "employee " << k << " paid " << p;
        EXPECT_EQ(count(QStringLiteral("tMeisai"), QStringLiteral("SyainKey = :K AND ShikyuKubun = 1"), {{"K", k}}),
                  bonus ? 1 : 0)
            << "employee " << k << " paid " << p;
    }
    // Every payslip has its input row. Sixteen of each are expected: four employees times 2 + 0 +
    // 1 + 1.
    EXPECT_EQ(count(QStringLiteral("tMeisai")), count(QStringLiteral("tMeisaiInput")));
    // Each payslip made or kept has its year-end row, each one deleted lost it.
    EXPECT_EQ(count(QStringLiteral("tNenchoMeisai"),
                    QStringLiteral("InputKbn = 0 AND EXISTS (SELECT 1 FROM tMeisai m WHERE m.SyainKey = Syain"
                                   " AND m.ShikyuKubun = SikyuKbn AND m.ShikyuKai = SikyuKai)")),
              count(QStringLiteral("tMeisai")));
    // The count before this one takes year-end rows that match a payslip, this one takes all rows.
    // Together they show that no year-end row is left without its payslip.
    EXPECT_EQ(count(QStringLiteral("tNenchoMeisai")), count(QStringLiteral("tMeisai")));
    EXPECT_GT(yearEnds, 0);
    EXPECT_TRUE(notice_.errors.isEmpty()) << notice_.errors.join('\n').toStdString();

    // A finalised month keeps its payslips whoever is paid.
    setKakutei({{"KyuyoStart4", true}, {"KyuyoKakutei4", true}});
    const int salaries = count(QStringLiteral("tMeisai"), QStringLiteral("ShikyuKubun = 0"));
    // Hired in December, employee 1 would no longer be paid for April, so an open month would lose
    // his payslip.
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 1, {{"NyusyaDay", "2024-12-01 00:00:00"}});
    ASSERT_TRUE(syain.locate(QStringLiteral("SearchKey"), {1}));
    // The hire date was written through another table object; syain has to take it up before the
    // sync reads it.
    syain.refresh();
    EXPECT_TRUE(funcMeisaiDataSync(syain, 1, kCaption));
    EXPECT_EQ(count(QStringLiteral("tMeisai"), QStringLiteral("ShikyuKubun = 0")), salaries);
}

// One employee whom the recalculation of everybody cannot calculate (his
// layout is missing): it fails, says so, and every payslip stays as
// stored, those it had already recalculated included.
TEST_F(Housekeeping, AllReCalcThatCannotCalculateOneLeavesEveryPayslipAsStored)
{
    setCalendar(2024, {}, 4, 0);
    for (int k : {1, 2, 3})
        addEmployee({.key = k});
    ASSERT_TRUE(funcTableOpen(kCaption));
    for (int k : {1, 2, 3})
        ASSERT_TRUE(runOne(k, 0));
    funcTableClose(kCaption);
    // Turns every cell of every payslip into text, in key order, so that a change in any column
    // shows up in the comparison.
    const auto stored = [this] {
        QStringList rows;
        db::Query q(company(), QStringLiteral("SELECT * FROM tMeisai ORDER BY SearchKey"));
        for (q.open(); !q.eof(); q.next()) {
            QStringList cells;
            for (int c = 0; c < q.fieldCount(); ++c)
                cells << q.field(c).asString();
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    };
    // Totals a recalculation would write again.
    company().execSQL(QStringLiteral("UPDATE tMeisai SET GokeiKin1 = 7777, GokeiKin2 = 7777"));
    // The employee who fails is the middle one of three, so the failure can come with one payslip
    // already recalculated and another still waiting.
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 2, {{"KyuyoMeisai", 99}});
    // Taken after both edits, so the 7777 totals are part of the snapshot.
    const QStringList before = stored();
    // Drops what the runs above reported; the single message counted below then belongs to the
    // recalculation.
    notice_.messages.clear();
    EXPECT_FALSE(funcAllReCalc(1, kCaption));
    EXPECT_EQ(notice_.messages.size(), 1) << notice_.messages.join('\n').toStdString();
    EXPECT_EQ(stored(), before);
    // With every layout there, the same recalculation rewrites them.
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 2, {{"KyuyoMeisai", 1}});
    EXPECT_TRUE(funcAllReCalc(1, kCaption));
    // The 7777 totals are gone now, which proves that the equal snapshots above were no accident
    // of a recalculation that changes nothing.
    EXPECT_NE(stored(), before);
}

// Deleting an employee's payslips, through the sync or called on its own,
// keeps the payslip of a finalised payment.
TEST_F(Housekeeping, DeletingPayslipsKeepsAFinalisedPaymentsPayslip)
{
    setCalendar(2024, {encodeDate(2024, 7, 10)}, 4, 1);
    addEmployee({.key = 1});
    ASSERT_TRUE(funcTableOpen(kCaption));
    ASSERT_TRUE(runOne(1, 0));
    ASSERT_TRUE(runOne(1, 1));
    // Month 4 is finalised while bonus round 1 stays open, so one delete call meets both cases.
    setKakutei({{"KyuyoStart4", true}, {"KyuyoKakutei4", true}});
    db::Table syain(company(), QStringLiteral("mSyain.DB"));
    ASSERT_TRUE(syain.locate(QStringLiteral("SearchKey"), {1}));
    EXPECT_TRUE(funcMeisaiDataDeleteKojin(syain, 0, kCaption));
    EXPECT_EQ(count(QStringLiteral("tMeisai"), QStringLiteral("ShikyuKubun = 0")), 1) << "the finalised month's";
    EXPECT_EQ(count(QStringLiteral("tMeisai"), QStringLiteral("ShikyuKubun = 1")), 0) << "the open round's goes";
    // The input row must go together with the bonus payslip; a leftover would make the counts
    // differ.
    EXPECT_EQ(count(QStringLiteral("tMeisai")), count(QStringLiteral("tMeisaiInput")));
    // A leaver before the month: the sync would take his payslips away.
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 1,
              {{"SyugyoKbn", 2}, {"TaisyokuDay", "2024-01-31 00:00:00"}});
    syain.refresh();
    EXPECT_TRUE(funcMeisaiDataSync(syain, 1, kCaption));
    EXPECT_EQ(count(QStringLiteral("tMeisai"), QStringLiteral("ShikyuKubun = 0")), 1);
}

TEST_F(Housekeeping, AllReCalcOfAnEmptyCompany)
{
    // Starts with the tables closed and nobody to calculate: the call must succeed and leave the
    // payslip table closed again.
    funcTableClose(kCaption);
    EXPECT_TRUE(funcAllReCalc(0, kCaption));
    EXPECT_FALSE(dmMeisai->tblMeisai.isOpen());
}

TEST_F(Housekeeping, BackupSlotsRotate)
{
    const QString data = dataFolder();
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    // An unreadable or absent file gives "missing", which keeps it apart from an empty one.
    const auto read = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing");
    };
    QDir().mkpath(data + QStringLiteral("/Sub"));
    write(data + QStringLiteral("/Sub/inner.txt"), "x");
    write(data + QStringLiteral("/Pdoxusrs.lck"), "lock");
    // Each backup pushes the earlier ones down a slot, so after three runs the newest text "3" is
    // in Backup01 and the oldest, "1", in Backup03.
    for (const char* v : {"1", "2", "3"}) {
        write(data + QStringLiteral("/note.txt"), v);
        ASSERT_TRUE(funcUpdateBeforeBackup());
    }
    EXPECT_EQ(read(data + QStringLiteral("/Backup01/note.txt")), "3");
    EXPECT_EQ(read(data + QStringLiteral("/Backup02/note.txt")), "2");
    EXPECT_EQ(read(data + QStringLiteral("/Backup03/note.txt")), "1");
    EXPECT_FALSE(QFile::exists(data + QStringLiteral("/Backup01/Pdoxusrs.lck")));
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("/Backup01/Sub")));
    // The slots lie inside the data folder themselves, so a backup must not copy them into each
    // other.
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("/Backup01/Backup01")));
    {
        // The copy has to open as a database of its own. The scope ends the table before
        // closeFolder lets go of the folder.
        db::Table t(db::Database(data + QStringLiteral("/Backup01")), QStringLiteral("mKoumoku.db"));
        EXPECT_GT(t.recordCount(), 100);
    }
    db::closeFolder(data + QStringLiteral("/Backup01"));
    // Three backups with three such progress steps each.
    EXPECT_EQ(notice_.progress.count(QStringLiteral("更新前データを保存中です。しばらくお待ち下さい。")), 9);

    // A copy that cannot be made leaves every slot as it was.
    write(data + QStringLiteral("/.Backup01.new"), "in the way");
    // On a Unix file system a folder without write permission lets no entry be created, renamed or
    // removed. note.txt can still be overwritten below, since that needs permission on the file
    // alone.
    QFile::setPermissions(data, QFile::ReadOwner | QFile::ExeOwner);
    write(data + QStringLiteral("/note.txt"), "4");
    const bool ok = funcUpdateBeforeBackup();
    // Given back before the checks, because the rest of the test and the removal of the drive need
    // to write here.
    QFile::setPermissions(data, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(ok);
    EXPECT_EQ(read(data + QStringLiteral("/Backup01/note.txt")), "3");
    EXPECT_EQ(read(data + QStringLiteral("/Backup03/note.txt")), "1");

    // A rotation neither kept nor undone is taken back whole.
    QFile::remove(data + QStringLiteral("/.Backup01.new"));
    write(data + QStringLiteral("/note.txt"), "5");
    {
        // Going out of scope without being kept is what undoes the rotation. The slots go from 3,
        // 2, 1 to 5, 3, 2 and back again.
        TBackupRotation rotation;
        ASSERT_TRUE(rotation.rotate());
        EXPECT_EQ(read(data + QStringLiteral("/Backup01/note.txt")), "5");
        EXPECT_EQ(read(data + QStringLiteral("/Backup03/note.txt")), "2");
    }
    EXPECT_EQ(read(data + QStringLiteral("/Backup01/note.txt")), "3");
    EXPECT_EQ(read(data + QStringLiteral("/Backup02/note.txt")), "2");
    EXPECT_EQ(read(data + QStringLiteral("/Backup03/note.txt")), "1");
    // The filter looks for names containing ".Backup", so the slots themselves do not match, while
    // a hidden working folder left behind would.
    EXPECT_EQ(QDir(data).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot).filter(QStringLiteral(".Backup")),
              QStringList());
}

}  // namespace
}  // namespace wd::enginetest
