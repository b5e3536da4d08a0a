// The salary run end to end on a company made by the set-up: the start of
// a month, its finalisation with the history of every employee, the steps
// counted and the backup slotFiles rotated, and a run that fails leaving the
// data folder and the slotFiles as they were.
#include "processing/tests/ProcessingFixture.h"
#include "engine/ReceivedSlots.h"

#include "engine/dmMeisai.h"
#include "foundation/core/uGlobal.h"
#include "platform/core/safefile.h"
#include "platform/db/Query.h"
#include "platform/testsupport/core/OutsideTarget.h"
#include "processing/HistoryTables.h"
#include "processing/InsuranceHistory.h"
#include "processing/PayslipHistory.h"
#include "processing/ProcessingRun.h"

#include <QFile>
#include <QFileInfo>

namespace wd::processing::test {
namespace {

const QString kCaption = QStringLiteral("給与処理設定");
constexpr int kBasePay = 14;

class SalaryRun : public ProcessingCompany {
protected:
    void SetUp() override
    {
        ProcessingCompany::SetUp();
        KaisyaDef.KyuyoKaisiMM = 4;
        addEmployee({.key = 1});
        addEmployee({.key = 2, .syugyoKbn = 2, .taisyokuDay = encodeDate(2024, 2, 15)});  // left before April
        addEmployee({.key = 3});
        setFields(QStringLiteral("tBMFreeItem.DB"), QStringLiteral("KoumokuKey"), kBasePay, {});
        setFields(QStringLiteral("tBMFreeItem.DB"), QStringLiteral("KoumokuKey"), -2, {});
    }

    QVariant kakutei(const QString& field)
    {
        return value(QStringLiteral("SELECT %1 FROM tKakutei").arg(field));
    }

    // The base pay of an employee's payslip, as the host's data brings it.
    void pay(int key, int month, qint64 amount)
    {
        db::Table t(company(), QStringLiteral("tMeisai.DB"));
        ASSERT_TRUE(t.locate(QStringLiteral("SyainKey;ShikyuKubun;ShikyuKai"), {key, 0, month}));
        // The slot of the item, else the first free one.
        int slot = 0;
        for (int s = 1; s <= kSikyuSlots && !slot; ++s)
            if (t.field(QStringLiteral("SikyuKey%1").arg(s)).asInteger() == kBasePay)
                slot = s;
        for (int s = 1; s <= kSikyuSlots && !slot; ++s)
            if (t.field(QStringLiteral("SikyuKey%1").arg(s)).asInteger() == 0)
                slot = s;
        t.edit();
        t.field(QStringLiteral("SikyuKey%1").arg(slot)).setAsInteger(kBasePay);
        t.field(QStringLiteral("SikyuKin%1").arg(slot)).setAsCurrency(double(amount));
        t.post();
        // As the merge of the host's data marks what it brings.
        ASSERT_TRUE(engine::markReceivedSlots(company(), t.field(QStringLiteral("SearchKey")).asInteger()));
    }
};

TEST_F(SalaryRun, StartFinaliseAndTheNextStart)
{
    TRunOutcome o = funcKyuyoSyoriRun(kCaption);
    ASSERT_EQ(o.result, RunResult::Committed) << notice_.errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(o.step, RunStep::Start);
    EXPECT_EQ(o.number, 4);
    EXPECT_EQ(notice_.messages.value(0),
              QStringLiteral("3:４月度（2024年  4月 25日支給）の給与処理を開始します。,,よろしいですか？"));
    // One payslip per employee paid in April; the leaver gets none.
    EXPECT_EQ(count(QStringLiteral("tMeisai"), QStringLiteral("ShikyuKubun = 0 AND ShikyuKai = 4")), 2);
    EXPECT_EQ(count(QStringLiteral("tMeisai"), QStringLiteral("SyainKey = 2")), 0);
    EXPECT_EQ(KaisyaDef.KyuyoSyoriMM, 4);
    EXPECT_EQ(value(QStringLiteral("SELECT KyuyoSyoriMM FROM mSimeSikyu")).toInt(), 4);
    EXPECT_TRUE(kakutei(QStringLiteral("KyuyoStart4")).toBool());
    EXPECT_EQ(kakutei(QStringLiteral("JyuniCount")).toInt(), 0);  // the first start does not count
    // The first payment of the year keeps the data as it was in slot 1.
    EXPECT_TRUE(QFileInfo::exists(dataFolder() + QStringLiteral("/Backup01/tables.sqlite3")));
    EXPECT_FALSE(QFileInfo::exists(dataFolder() + QStringLiteral("/Backup02/tables.sqlite3")));
    const QMap<QString, QByteArray> afterStart = backupSlots();

    pay(1, 4, 300000);
    o = funcKyuyoSyoriRun(kCaption);
    ASSERT_EQ(o.result, RunResult::Committed) << notice_.errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(o.step, RunStep::Finalise);
    EXPECT_TRUE(kakutei(QStringLiteral("KyuyoKakutei4")).toBool());
    EXPECT_EQ(kakutei(QStringLiteral("JyuniCount")).toInt(), 1);
    // Every employee of the master has his history, the leaver zero rows.
    EXPECT_EQ(count(QStringLiteral("tBeforeMeisai"), QStringLiteral("ShikyuKubun = 0 AND SyoriNen = 2024 AND ShikyuKai = 4")), 3);
    EXPECT_EQ(count(QStringLiteral("tBeforeHoken"), QStringLiteral("ShikyuKubun = 0 AND SyoriNen = 2024 AND ShikyuKai = 4")), 3);
    EXPECT_EQ(value(QStringLiteral("SELECT SikyuGoukei FROM tBeforeMeisai WHERE SyainKey = 2")).toDouble(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT KenpoBKin FROM tBeforeHoken WHERE SyainKey = 2")).toDouble(), 0);
    EXPECT_TRUE(value(QStringLiteral("SELECT KisoDays FROM tBeforeHoken WHERE SyainKey = 2")).isNull());
    EXPECT_EQ(value(QStringLiteral("SELECT FreeItem FROM tBMFree WHERE SyainKey = 1 AND FreeItemKey = :K"),
                    {{"K", kBasePay}})
                  .toDouble(),
              300000);
    EXPECT_EQ(count(QStringLiteral("tBMFree"), QStringLiteral("SyainKey = 2")), 0);
    // The year-end adjustment finds each payslip of the month as finalised:
    // taxable pay, social insurance and tax of its slots (employee 1's as
    // the host sent them).
    for (const int key : {1, 3}) {
        db::Query slip(company(), QStringLiteral("SELECT * FROM tMeisai WHERE SyainKey = :K AND ShikyuKubun = 0"
                                                 " AND ShikyuKai = 4"));
        slip.bind(QStringLiteral("K"), key);
        slip.open();
        const auto slot = [&](const char* keys, const char* amounts, int last, int item) {
            for (int n = 1; n <= last; ++n)
                if (slip.field(QStringLiteral("%1%2").arg(QLatin1String(keys)).arg(n)).asInteger() == item)
                    return slip.field(QStringLiteral("%1%2").arg(QLatin1String(amounts)).arg(n)).asFloat();
            return -1.0;
        };
        const QVariantMap k{{"K", key}};
        const QString row = QStringLiteral(" FROM tNenchoMeisai WHERE Syain = :K AND SikyuKbn = 0 AND SikyuKai = 4"
                                           " AND InputKbn = 0");
        EXPECT_EQ(value(QStringLiteral("SELECT KazeiSikyu") + row, k).toDouble(), slot("SikyuKey", "SikyuKin", 35, 28));
        EXPECT_EQ(value(QStringLiteral("SELECT SyahoKoujyo") + row, k).toDouble(), slot("KoujoKey", "KoujoKin", 28, 39));
        EXPECT_EQ(value(QStringLiteral("SELECT CalcZeigaku") + row, k).toDouble(), slot("KoujoKey", "KoujoKin", 28, 41));
    }
    EXPECT_EQ(count(QStringLiteral("tNenchoMeisai")), 2);
    // The slotFiles rotated: what slot 1 held is now slot 2.
    const QMap<QString, QByteArray> afterFinalise = backupSlots();
    EXPECT_EQ(afterFinalise.value(QStringLiteral("/Backup02/tables.sqlite3")),
              afterStart.value(QStringLiteral("/Backup01/tables.sqlite3")));

    o = funcKyuyoSyoriRun(kCaption);
    ASSERT_EQ(o.result, RunResult::Committed);
    EXPECT_EQ(o.number, 5);
    EXPECT_EQ(kakutei(QStringLiteral("JyuniCount")).toInt(), 2);
    EXPECT_EQ(backupSlots(), afterFinalise);  // later starts make no backup
}

// Two workstations on one company: the second run waited for the first's
// write lock behind its question; it finds the step done and changes
// nothing, so the month moves once and the slots rotate once.
TEST_F(SalaryRun, AStepTheOtherWorkstationRanMeanwhileIsRefused)
{
    ASSERT_EQ(funcKyuyoSyoriRun(kCaption).result, RunResult::Committed);  // April started
    for (const RunStep step : {RunStep::Finalise, RunStep::Start}) {
        QMap<QString, QByteArray> slotsAfterOther;
        int jyuniAfterOther = -1;
        notice_.whileConfirming = [&] {
            ASSERT_EQ(funcKyuyoSyoriRun(kCaption).result, RunResult::Committed);
            slotsAfterOther = backupSlots();
            jyuniAfterOther = kakutei(QStringLiteral("JyuniCount")).toInt();
        };
        notice_.messages.clear();
        const TRunOutcome o = funcKyuyoSyoriRun(kCaption);
        EXPECT_EQ(o.step, step);
        EXPECT_EQ(o.result, RunResult::Refused);
        EXPECT_TRUE(notice_.messages.last().endsWith(QStringLiteral("他のコンピュータで処理が行われた為、処理を中止します。")))
            << notice_.messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(backupSlots(), slotsAfterOther);
        EXPECT_EQ(kakutei(QStringLiteral("JyuniCount")).toInt(), jyuniAfterOther);
    }
    EXPECT_TRUE(kakutei(QStringLiteral("KyuyoKakutei4")).toBool());
    EXPECT_TRUE(kakutei(QStringLiteral("KyuyoStart5")).toBool());
    EXPECT_FALSE(kakutei(QStringLiteral("KyuyoKakutei5")).toBool());
}

TEST_F(SalaryRun, HistoryWrittenTwiceChangesNoRowAndDrawsNoKey)
{
    ASSERT_EQ(funcKyuyoSyoriRun(kCaption).result, RunResult::Committed);
    pay(1, 4, 300000);
    ASSERT_EQ(funcKyuyoSyoriRun(kCaption).result, RunResult::Committed);
    const int meisai = count(QStringLiteral("tBeforeMeisai")), free = count(QStringLiteral("tBMFree")),
              hoken = count(QStringLiteral("tBeforeHoken")), keys = counter(QStringLiteral("BMEISAI"));
    ASSERT_GT(free, 0);

    ASSERT_TRUE(funcTableOpen(kCaption));
    THistoryTables tables(company(), 0);
    CurShikyuKai = 4;
    for (int key : {1, 2, 3}) {
        if (funcSyainChange(key, 0, true, kCaption)) {
            procMeisaiDataRead(1);
            ASSERT_TRUE(funcMeisaiDataKeisan(1, 0, kCaption));
        }
        ASSERT_TRUE(funcBeforeHokenCreate(tables, kCaption));
        ASSERT_TRUE(funcBeforeMeisaiCreate(tables, kCaption));
    }
    EXPECT_EQ(count(QStringLiteral("tBeforeMeisai")), meisai);
    EXPECT_EQ(count(QStringLiteral("tBMFree")), free);
    EXPECT_EQ(count(QStringLiteral("tBeforeHoken")), hoken);
    EXPECT_EQ(counter(QStringLiteral("BMEISAI")), keys);
}

// A database error half-way through a run: the whole run goes back, and
// the slotFiles hold what they held.
TEST_F(SalaryRun, AFailedRunLeavesTheFolderAndTheSlotsAsTheyWere)
{
    company().execSQL(QStringLiteral("CREATE TRIGGER fail_start BEFORE INSERT ON tMeisai WHEN NEW.SyainKey = 3 "
                                     "BEGIN SELECT RAISE(ABORT, 'injected'); END"));
    QStringList before = tableContents();
    QMap<QString, QByteArray> slotFiles = backupSlots();
    EXPECT_EQ(funcKyuyoSyoriRun(kCaption).result, RunResult::RolledBack);
    EXPECT_FALSE(notice_.errors.isEmpty());
    EXPECT_EQ(tableContents(), before);
    EXPECT_EQ(backupSlots(), slotFiles);
    EXPECT_EQ(KaisyaDef.KyuyoSyoriMM, 0);

    company().execSQL(QStringLiteral("DROP TRIGGER fail_start"));
    ASSERT_EQ(funcKyuyoSyoriRun(kCaption).result, RunResult::Committed);
    company().execSQL(QStringLiteral("CREATE TRIGGER fail_history BEFORE INSERT ON tBeforeMeisai WHEN NEW.SyainKey = 3 "
                                     "BEGIN SELECT RAISE(ABORT, 'injected'); END"));
    notice_.errors.clear();
    before = tableContents();
    slotFiles = backupSlots();
    ASSERT_FALSE(slotFiles.isEmpty());
    EXPECT_EQ(funcKyuyoSyoriRun(kCaption).result, RunResult::RolledBack);
    ASSERT_FALSE(notice_.errors.isEmpty());
    EXPECT_TRUE(notice_.errors[0].startsWith(kCaption + QStringLiteral("(funcBeforeMeisaiCreate)")));
    EXPECT_EQ(tableContents(), before);
    EXPECT_EQ(backupSlots(), slotFiles);
}

// The salary month's payslips follow the salary alone: an employee taken
// out of bonuses and one hired after the current bonus round was paid are
// paid in July, and get July's payslip.
using SalaryStart = ProcessingCompany;

TEST_F(SalaryStart, NoBonusOrHiredAfterTheRoundStillGetsTheMonthsPayslip)
{
    bonusRoundStarted();  // the round of 10 July, June finalised
    ASSERT_EQ(funcSyoyoSyoriRun(QStringLiteral("賞与処理設定")).result, RunResult::Committed);  // and finalised
    ASSERT_EQ(KaisyaDef.SyoyoSyoriKai, 1);
    addEmployee({.key = 3, .nonSyoyo = true});
    addEmployee({.key = 4, .nyusyaDay = encodeDate(2024, 7, 15)});
    addEmployee({.key = 5, .nyusyaDay = encodeDate(2024, 7, 21)});  // after July's closing
    const TRunOutcome o = funcKyuyoSyoriRun(kCaption);
    ASSERT_EQ(o.result, RunResult::Committed) << notice_.errors.join('\n').toStdString();
    ASSERT_EQ(o.number, 7);
    const auto payslips = [this](int key, int kind, int n) {
        return count(QStringLiteral("tMeisai"), QStringLiteral("SyainKey = :K AND ShikyuKubun = :D AND ShikyuKai = :N"),
                     {{"K", key}, {"D", kind}, {"N", n}});
    };
    EXPECT_EQ(payslips(3, 0, 7), 1);
    EXPECT_EQ(payslips(4, 0, 7), 1);
    EXPECT_EQ(payslips(5, 0, 7), 0);
    EXPECT_EQ(payslips(3, 1, 1), 0) << "started before the round, still no bonus";
}

// A full disk: SQLite rolls the whole transaction back by itself. The
// error that did it is the one reported, and the folder and the slots
// stay as they were.
TEST_F(SalaryRun, AFullDiskIsReportedOnce)
{
    ASSERT_EQ(funcKyuyoSyoriRun(kCaption).result, RunResult::Committed);
    company().execSQL(QStringLiteral("CREATE TRIGGER disk_full BEFORE INSERT ON tBeforeMeisai WHEN NEW.SyainKey = 3 "
                                     "BEGIN SELECT RAISE(ROLLBACK, 'database or disk is full'); END"));
    const QStringList before = tableContents();
    const QMap<QString, QByteArray> slotFiles = backupSlots();
    notice_.errors.clear();
    notice_.messages.clear();
    EXPECT_EQ(funcKyuyoSyoriRun(kCaption).result, RunResult::RolledBack);
    ASSERT_EQ(notice_.errors.size(), 1) << notice_.errors.join('\n').toStdString();
    EXPECT_TRUE(notice_.errors[0].startsWith(kCaption + QStringLiteral("(funcBeforeMeisaiCreate)")))
        << notice_.errors[0].toStdString();
    EXPECT_FALSE((notice_.errors + notice_.messages).join('\n').contains(QStringLiteral("トランザクション")));
    EXPECT_EQ(tableContents(), before);
    EXPECT_EQ(backupSlots(), slotFiles);
}

// Another user who may write into the company folder puts a file of his
// own, linked, at the name of its write-ahead log while the program has the
// company open. The finalise is refused where it opens the log by name,
// naming the link, and his file holds what it held, byte for byte.
TEST_F(SalaryRun, AHardLinkAtTheLogOfTheCompanyIsRefusedAndNothingReachesItsFile)
{
    ASSERT_EQ(funcKyuyoSyoriRun(kCaption).result, RunResult::Committed);
    pay(1, 4, 300000);
    // Held open, as the program's data module holds it.
    const db::Database held = company();
    EXPECT_EQ(count(QStringLiteral("mSyain")), 3);
    const wd::test::OutsideTarget outside;
    const QString wal = dataFolder() + QStringLiteral("/tables.sqlite3-wal");
    ASSERT_TRUE(QFileInfo::exists(wal));
    ASSERT_TRUE(outside.hardLinkFileAt(wal));
    notice_.messages.clear();
    EXPECT_EQ(funcKyuyoSyoriRun(kCaption).result, RunResult::RolledBack);
    EXPECT_TRUE(notice_.messages.join(QLatin1Char('\n')).contains(safefile::hardLinkRefusal(wal)))
        << notice_.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(kakutei(QStringLiteral("KyuyoKakutei4")).toBool());
    EXPECT_TRUE(outside.untouched()) << outside.difference().toStdString();
}

// Where nothing holds the company open, the run opens it itself: a refusal
// there is reported as the run's failure, never thrown out of it.
TEST_F(SalaryRun, ACompanyTheRunCannotOpenIsReportedAndNothingReachesTheFile)
{
    db::closeFolder(dataFolder());
    const wd::test::OutsideTarget outside;
    const QString wal = dataFolder() + QStringLiteral("/tables.sqlite3-wal");
    ASSERT_TRUE(outside.hardLinkFileAt(wal));
    notice_.errors.clear();
    TRunOutcome outcome;
    EXPECT_NO_THROW(outcome = funcKyuyoSyoriRun(kCaption));
    EXPECT_EQ(outcome.result, RunResult::RolledBack);
    EXPECT_TRUE(notice_.errors.join(QLatin1Char('\n')).contains(safefile::hardLinkRefusal(wal)))
        << notice_.errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(outside.untouched()) << outside.difference().toStdString();
    QFile::remove(wal);
}

TEST_F(SalaryRun, DeclinedOrBusyChangesNothing)
{
    const QStringList before = tableContents();
    const QMap<QString, QByteArray> slotFiles = backupSlots();
    notice_.answers = {false};
    EXPECT_EQ(funcKyuyoSyoriRun(kCaption).result, RunResult::Cancelled);
    EXPECT_EQ(tableContents(), before);
    EXPECT_EQ(backupSlots(), slotFiles);

    db::Transaction tr(company());
    notice_.messages.clear();
    EXPECT_EQ(funcKyuyoSyoriRun(kCaption).result, RunResult::Busy);
    EXPECT_TRUE(notice_.messages.isEmpty());
}

// Finalising the month before the annual determination writes each
// employee's twelve-month average into his own July row.
TEST_F(SalaryRun, TheMonthBeforeJulyWritesTheAnnualAverage)
{
    KaisyaDef.KyuyoKaisiMM = 1;
    salaryMonthsDone(5, 6);
    for (int key : {1, 3}) {
        db::Table t(company(), QStringLiteral("tSyaho.db"));
        t.append();
        t.field(QStringLiteral("SearchKey")).setAsInteger(key);
        t.field(QStringLiteral("SyainKey")).setAsInteger(key);
        t.field(QStringLiteral("KaiteiYY")).setAsInteger(2024);
        t.field(QStringLiteral("KaiteiMM")).setAsInteger(7);
        t.field(QStringLiteral("NenkanHeikin")).setAsCurrency(12345);
        t.field(QStringLiteral("NenkanHeikinFlg")).setAsBoolean(true);
        t.post();
    }
    ASSERT_EQ(funcKyuyoSyoriRun(kCaption).result, RunResult::Committed) << notice_.errors.join(QLatin1Char('\n')).toStdString();
    // No month of the year qualifies: no average (-1), and it does not apply.
    for (int key : {1, 3}) {
        EXPECT_EQ(value(QStringLiteral("SELECT NenkanHeikin FROM tSyaho WHERE SyainKey = :K"), {{"K", key}}).toDouble(), -1);
        EXPECT_FALSE(value(QStringLiteral("SELECT NenkanHeikinFlg FROM tSyaho WHERE SyainKey = :K"), {{"K", key}}).toBool());
    }
    EXPECT_EQ(count(QStringLiteral("tSyaho")), 2);  // no row made for the employee without one
}

}  // namespace
}  // namespace wd::processing::test
