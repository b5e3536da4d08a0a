// The attendance year update: its dates and bounds, the check that runs it
// while the attendance year lags, refusal, the steps in one transaction,
// the backup kept whole when a new one fails.
#include "attendance/tests/SGFixture.h"
#include "attendance/uCalender.h"
#include "attendance/uSGNendoUp.h"
#include "attendance/uSGfunc.h"
#include "foundation/core/MsgScript.h"
#include "platform/core/safefile.h"

#include <QDir>
#include <QFile>

namespace wd::attendance::test {
namespace {

// Passed to the update run and to the functions that make the year texts.
const QString kCap = QStringLiteral("就業データの翌年度更新");

TEST(NendoUpDates, RelationFirstDatesAndBounds)
{
    struct Case {
        int simebi, year, month, pay;
        int relation;
        TDateTime sikyuu, simebiDate;
    };
    // 99 stands for the last day of the month, so pay day 99 in February 2024 is the 29th. A
    // closing day before the pay day gives relation 1 and a closing in the pay month: 20 and 25
    // give 20 January. A closing day equal to or after the pay day gives relation 0 and the month
    // before: 25 and 25 in March give 25 February, and 99 with 25 in January gives 31 December.
    const Case cases[] = {
        {20, 2025, 1, 25, 1, encodeDate(2025, 1, 25), encodeDate(2025, 1, 20)},
        {99, 2025, 1, 25, 0, encodeDate(2025, 1, 25), encodeDate(2024, 12, 31)},
        {25, 2025, 3, 25, 0, encodeDate(2025, 3, 25), encodeDate(2025, 2, 25)},
        {15, 2024, 2, 99, 1, encodeDate(2024, 2, 29), encodeDate(2024, 2, 15)},
    };
    for (const Case& c : cases) {
        const TNendoUpDates d = funcNendoUpDates({c.simebi, c.year, c.month, c.pay});
        EXPECT_EQ(d.relation, c.relation) << c.simebi << "/" << c.pay;
        EXPECT_EQ(d.firstSikyuu, c.sikyuu) << c.simebi << "/" << c.pay;
        EXPECT_EQ(d.firstSimebi, c.simebiDate) << c.simebi << "/" << c.pay;
    }
    // The bounds reach back one year from the new one. The new year 2025 keeps months from 202401
    // on, and as that month's period starts on 21 December 2023, days up to and including the 20th
    // may go.
    const TNendoUpBounds b = funcNendoUpBounds(2025, encodeDate(2025, 1, 20), 20);
    EXPECT_EQ(b.monthKey, 202401);
    EXPECT_EQ(b.lastDay, 20231220);
    // With closing at the end of the month the January period starts on the 1st, so the last day
    // to go is 31 December 2023.
    EXPECT_EQ(funcNendoUpBounds(2025, encodeDate(2025, 1, 31), 99).lastDay, 20231231);
}

// Each test starts with attendance year 2024 and pay year 2025, so that one update is due, and
// with records on both sides of the bounds the update deletes by. A test takes the proposed input
// from defaults(), runs the update against scripted message answers and reads the tables. Where
// nothing may have changed, it compares state() from before and after. run() and defaults() open
// the tables for their own call, so the queries in between work without them.
class NendoUp : public SGFixture {
protected:
    void SetUp() override
    {
        SGFixture::SetUp();
        KaisyaDef.SyoriNen = 2025;
        KaisyaDef.GengoKubun = 1;
        exec(QStringLiteral("INSERT INTO mKinmu (Searchkey, KinmuNM) VALUES (1, '日勤')"));
        exec(QStringLiteral("INSERT INTO mCalend (Searchkey, CalenderNM, KinmuSetKbn, KinmuCnt, Kinmu1, KinmuNext1, KyuujituMUse) "
                            "VALUES (1, '本社', 0, 1, 1, 1, 0)"));
        {
            TSGTablesOpen open(company);
            db::Transaction tx(company);
            open.module().tblCalender.first();
            procCalDayAllMake(1);
            tx.commit();
        }
        // Data of the year before (2023) and of 2024.
        exec(QStringLiteral("INSERT INTO tCalDay (Calender, Getudo, Hizuke) VALUES (1, 202312, 20231215)"));
        // The bound falls between the first two dates: 20 December 2023 is the last day to be
        // deleted and the 21st the first to stay. The two months in tTCHead lie on either side of
        // 202401 in the same way.
        for (int d : {20231220, 20231221, 20240110})
            exec(QStringLiteral("INSERT INTO tTCStamp (Syain, Hizuke) VALUES (1, :D)"), {{"D", d}});
        for (int m : {202312, 202401})
            exec(QStringLiteral("INSERT INTO tTCHead (Syain, Hizuke) VALUES (1, :M)"), {{"M", m}});
    }
    void TearDown() override
    {
        // The fault hook and the dialog are set through free functions and would last beyond the
        // test that set them, so both are emptied here, also after tests that never used them.
        safefile::setFaultHook({});
        procSetNendoUpDialog({});
        SGFixture::TearDown();
    }
    TNendoUpResult run(const TNendoUpInput& in)
    {
        TSGTablesOpen open(company);
        return funcSGNendoUpRun(company, in, kCap);
    }
    TNendoUpInput defaults()
    {
        TSGTablesOpen open(company);
        return funcNendoUpDefaults();
    }
    // What the update touches, to compare before and after.
    QString state()
    {
        QStringList out;
        for (const char* sql : {"SELECT SyoriYY, SimebiDD, FirstSimebi, FirstSikyuu, SimebiKbn FROM tSGCont",
                                "SELECT COUNT(*), MIN(Getudo), MAX(Getudo) FROM tCalDay",
                                "SELECT COUNT(*), MIN(Hizuke) FROM tTCStamp", "SELECT COUNT(*) FROM tTCHead",
                                "SELECT Day FROM mKyuuji WHERE KyuujituNM = '春分の日'",
                                "SELECT Kinmu1, KinmuNext1 FROM mCalend"}) {
            db::Query q(company, QLatin1String(sql));
            q.open();
            for (int i = 0; i < q.fieldCount(); ++i)
                out << q.field(i).asString();
        }
        return out.join(QLatin1Char('|'));
    }
};

TEST_F(NendoUp, TheUpdateToTheNextYear)
{
    const TNendoUpInput in = defaults();
    EXPECT_EQ(in.simebiDD, 20);
    EXPECT_EQ(in.sikyuYear, 2025);
    EXPECT_EQ(in.sikyuMonth, 1);
    EXPECT_EQ(in.sikyuDD, 25);
    QFile::remove(dataFolder + QStringLiteral("/stray.txt"));
    // A subfolder in the data folder, so that the check at the end can show that the backup leaves
    // it out.
    QDir().mkpath(dataFolder + QStringLiteral("/sub"));
    // One answer is enough: it confirms the question at the start, and the message of completion
    // is merely recorded.
    MsgScript script{MsgScript::Ok};
    QStringList steps;
    {
        // Called directly instead of through run(), because this test also passes the callback
        // that is told of each step.
        TSGTablesOpen open(company);
        ASSERT_EQ(funcSGNendoUpRun(company, in, kCap, [&](const QString& s) { steps << s; }), TNendoUpResult::Done);
    }
    EXPECT_EQ(steps.size(), 6);
    EXPECT_EQ(script.shown().at(0).lines(), (QStringList{"翌年度更新を行います。", "よろしいですか？"}));
    EXPECT_EQ(script.shown().last().text, QStringLiteral("翌年度更新が完了しました。"));
    EXPECT_EQ(intValue("tSGCont", "1", "SyoriYY"), 2025);
    // Closing on the 20th and pay on the 25th give relation 1 and 20 January 2025, as in the first
    // case of the dates test.
    EXPECT_EQ(intValue("tSGCont", "1", "SimebiKbn"), 1);
    EXPECT_EQ(value("tSGCont", "1", "FirstSimebi").toDateTime().date(), QDate(2025, 1, 20));
    // The equinox holidays move from year to year, so the update has to set their days for 2025:
    // 20 March and 23 September.
    EXPECT_EQ(intValue("mKyuuji", "KyuujituNM = '春分の日'", "Day"), 20);
    EXPECT_EQ(intValue("mKyuuji", "KyuujituNM = '秋分の日'", "Day"), 23);
    // Calendars for 2025 beside those of 2024; 2023 gone.
    EXPECT_EQ(count("tCalDay", "Getudo BETWEEN 202501 AND 202512"), 365);
    EXPECT_EQ(count("tCalDay", "Getudo BETWEEN 202401 AND 202412"), 366);
    EXPECT_EQ(count("tCalDay", "Getudo < 202401"), 0);
    EXPECT_EQ(count("tTCStamp"), 2) << "up to 20 December 2023 deleted";
    EXPECT_EQ(count("tTCStamp", "Hizuke = 20231221"), 1);
    EXPECT_EQ(count("tTCHead"), 1);
    // The backup: the folder's own files, no subfolder.
    const QDir backup(dataFolder + QStringLiteral("/BackupSG"));
    EXPECT_TRUE(backup.exists(QStringLiteral("tables.sqlite3")));
    EXPECT_TRUE(backup.entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(NendoUp, RefusedCancelledOrAnotherPayYear)
{
    const QString before = state();
    // The update would take the attendance year from 2024 to 2025, two years ahead of pay year
    // 2023. It stops with a message and asks nothing, so the script needs no answer.
    KaisyaDef.SyoriNen = 2023;
    {
        MsgScript script;
        EXPECT_EQ(run(defaults()), TNendoUpResult::Refused);
        EXPECT_EQ(script.shown().at(0).text, QStringLiteral("給与処理年との差が２年以上になるため処理を中断します。"));
    }
    KaisyaDef.SyoriNen = 2024;  // equal years do update
    TNendoUpInput in = defaults();
    // The next attendance year is 2025 while the first pay year entered is 2026. This is a warning
    // the user may confirm, not a refusal, so the outcome depends on the Cancel given here.
    in.sikyuYear = 2026;
    {
        MsgScript script{MsgScript::Cancel};
        EXPECT_EQ(run(in), TNendoUpResult::Cancelled);
        EXPECT_EQ(script.shown().at(0).lines().at(0), QStringLiteral("翌年度処理年と翌年度最初の支給年に違いがあります。"));
    }
    EXPECT_EQ(state(), before);
    // The backup is made after the question has been answered, so neither attempt leaves a folder
    // behind.
    EXPECT_FALSE(QDir(dataFolder + QStringLiteral("/BackupSG")).exists());
}

TEST_F(NendoUp, AFailingStepLeavesEverythingAsItWas)
{
    const QString before = state();
    // Each trigger breaks a different step: the control record, the holidays, the calendar days
    // and the deletion of old stamps. Whatever was written before the broken step has to be undone
    // with it, which holds as long as all steps share one transaction.
    const char* triggers[] = {
        "CREATE TRIGGER f BEFORE UPDATE ON tSGCont BEGIN SELECT RAISE(ABORT, 'injected'); END",
        "CREATE TRIGGER f BEFORE UPDATE ON mKyuuji BEGIN SELECT RAISE(ABORT, 'injected'); END",
        "CREATE TRIGGER f BEFORE INSERT ON tCalDay BEGIN SELECT RAISE(ABORT, 'injected'); END",
        "CREATE TRIGGER f BEFORE DELETE ON tTCStamp BEGIN SELECT RAISE(ABORT, 'injected'); END",
    };
    for (const char* t : triggers) {
        company.execSQL(QLatin1String(t));
        MsgScript script{MsgScript::Ok};
        // The database error does not leave the function as an exception; it comes back as Failed,
        // after the message to the user.
        EXPECT_EQ(run(defaults()), TNendoUpResult::Failed) << t;
        EXPECT_EQ(script.shown().last().text, QStringLiteral("翌年度更新は失敗しました。")) << t;
        // All four triggers have the same name, so each is dropped before the next one can be
        // created.
        company.execSQL(QStringLiteral("DROP TRIGGER f"));
        EXPECT_EQ(state(), before) << t;
    }
}

TEST_F(NendoUp, AFailedBackupKeepsThePreviousOne)
{
    QDir().mkpath(dataFolder + QStringLiteral("/BackupSG"));
    QFile old(dataFolder + QStringLiteral("/BackupSG/tables.sqlite3"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("previous backup");
    old.close();
    const QString before = state();
    // Returning true makes the step fail, here the one that fills the new file. The earlier backup
    // must then still have its bytes, so it cannot be replaced until the new one is complete.
    safefile::setFaultHook([](safefile::Step step, const QString&) { return step == safefile::Step::Fill; });
    MsgScript script{MsgScript::Ok};
    EXPECT_EQ(run(defaults()), TNendoUpResult::BackupFailed);
    EXPECT_EQ(script.shown().last().lines(), (QStringList{"データバックアップ処理に失敗しました。", "翌年度更新処理を中断します。"}));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("previous backup"));
    // The backup comes before any change to the data, so when it fails there is nothing to undo.
    EXPECT_EQ(state(), before);
}

TEST_F(NendoUp, TheCheckUpdatesUntilTheYearsMeet)
{
    KaisyaDef.SyoriNen = 2026;
    int dialogs = 0;
    // Stands in for the dialog and runs one update per call. From 2024 to 2026 the check has to
    // call it twice, since one update moves the year on by one.
    procSetNendoUpDialog([&] {
        ++dialogs;
        return funcSGNendoUpRun(company, funcNendoUpDefaults(), kCap) == TNendoUpResult::Done;
    });
    MsgScript script;
    EXPECT_TRUE(funcSyoriYYCheck());
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(intValue("tSGCont", "1", "SyoriYY"), 2026);
    EXPECT_EQ(script.shown().at(0).lines().at(0), QStringLiteral("就業処理年が給与処理年と比べて小さいです。"));
    // Years that meet open at once; a dialog left without updating refuses.
    EXPECT_TRUE(funcSyoriYYCheck());
    EXPECT_EQ(dialogs, 2);
    KaisyaDef.SyoriNen = 2027;
    // A dialog that returns false ends the check with false. Asking again instead would never end,
    // because the years stay apart.
    procSetNendoUpDialog([] { return false; });
    EXPECT_FALSE(funcSyoriYYCheck());
}

TEST_F(NendoUp, CandidateYearsAndTheirTexts)
{
    // With 0 the two years begin after the year of the given pay date, so 25 January 2024 gives
    // 2025 and 2026; with 1 they begin with 2024 itself. The entries are bare numbers, while the
    // label below adds the year sign.
    std::vector<TNendoUpYear> y = funcNendoUpYears(encodeDate(2024, 1, 25), 0, kCap);
    ASSERT_EQ(y.size(), 2u);
    EXPECT_EQ(y[0].year, 2025);
    EXPECT_EQ(y[1].year, 2026);
    EXPECT_EQ(y[1].text, QStringLiteral("2026"));
    y = funcNendoUpYears(encodeDate(2024, 1, 25), 1, kCap);
    EXPECT_EQ(y[0].year, 2024);
    EXPECT_EQ(funcNendoUpYearLabel(2025, kCap), QStringLiteral("2025 年"));
}

}  // namespace
}  // namespace wd::attendance::test
