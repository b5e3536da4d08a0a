// The edges of a payslip's write: the row a rewrite lands on, what a failed
// write leaves behind, the kinds a recalculation redoes and the year-end row
// of a table laid out otherwise.
#include "engine/tests/CompanyTables.h"
#include "engine/tests/EngineFixture.h"

#include "engine/dmMeisai.h"
#include "engine/PayslipBatch.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Query.h"
#include "schema/CompanySchema.h"

namespace wd::enginetest {
namespace {

const QString kCaption = QStringLiteral("test");

using PayslipEdges = EngineCompany;

// The first field of the one row of a query as text, "NULL" for none.
std::string cell(const db::Database& company, const QString& sql, int key)
{
    db::Query q(company, sql);
    q.bind(QStringLiteral("K"), key);
    q.open();
    if (q.eof())
        return "<no row>";
    return q.field(0).isNull() ? "NULL" : q.field(0).asString().toStdString();
}

// The company's own tNenchoMeisai laid out otherwise.
void layPaymentRowsOtherwise(db::Database company)
{
    company.createTable(paymentRowsLaidOutOtherwise(), true);
}

// A new payslip rewritten at once after its insert, with no read and no
// positioning between, is written onto its own row: not onto the row the
// cursor stood on before the insert.
TEST_F(PayslipEdges, ANewPayslipRewrittenStraightAfterItsInsertLandsOnItsOwnRow)
{
    for (int k = 1; k <= 3; ++k)
        addEmployee({.key = k});
    ASSERT_TRUE(funcTableOpen(kCaption));
    ASSERT_TRUE(runOne(3, 0));
    for (const int k : {1, 2}) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(runOne(k, 0));  // a new payslip
        CurMeisai.MemoKojin = QStringLiteral("個%1").arg(k);
        ASSERT_TRUE(funcMeisaiDataKeisan(1, 0, kCaption));
        ASSERT_TRUE(funcMeisaiDataWrite(1, 0, kCaption));
    }
    funcTableClose(kCaption);
    EXPECT_TRUE(notice_.errors.isEmpty()) << notice_.errors.join('\n').toStdString();
    const QString memoKojin = QStringLiteral("SELECT MemoKojin FROM tMeisai WHERE SyainKey = :K");
    for (const int k : {1, 2})
        EXPECT_EQ(cell(company(), memoKojin, k), QStringLiteral("個%1").arg(k).toStdString());
    EXPECT_EQ(cell(company(), memoKojin, 3), "NULL");
    EXPECT_EQ(count(QStringLiteral("tMeisai")), 3);
}

// "Recalculate both", "salary only" and "bonus only", for everybody and for
// one employee: each redoes the payslips of its kinds and leaves the others
// as they are stored.
TEST_F(PayslipEdges, EachRecalculationRedoesTheKindsItNames)
{
    setCalendar(2024, {encodeDate(2024, 7, 10)}, 4, 1);
    for (int k = 1; k <= 2; ++k)
        addEmployee({.key = k});
    ASSERT_TRUE(funcTableOpen(kCaption));
    for (int k = 1; k <= 2; ++k)
        for (int kind = 0; kind <= 1; ++kind)
            ASSERT_TRUE(runOne(k, kind));
    funcTableClose(kCaption);
    ASSERT_EQ(count(QStringLiteral("tMeisai"), QStringLiteral("GokeiKey1 <> 0 AND GokeiKin1 <> 7777")), 4)
        << "each payslip has a total the recalculation forms";

    const struct {
        int which;
        bool salary, bonus;
    } cases[] = {{0, true, true}, {1, true, false}, {2, false, true}};
    for (const auto& c : cases) {
        for (const bool everybody : {true, false}) {
            SCOPED_TRACE(testing::Message() << "which " << c.which << (everybody ? " everybody" : " one"));
            company().execSQL(QStringLiteral("UPDATE tMeisai SET GokeiKin1 = 7777"));
            if (everybody) {
                ASSERT_TRUE(funcAllReCalc(c.which, kCaption));
            } else {
                ASSERT_TRUE(funcTableOpen(kCaption));
                db::Transaction tr(company());
                for (int k = 1; k <= 2; ++k)
                    ASSERT_TRUE(funcSyainReCalc(k, c.which, kCaption));
                tr.commit();
                funcTableClose(kCaption);
            }
            const QString stale = QStringLiteral("ShikyuKubun = :S AND GokeiKin1 = 7777");
            EXPECT_EQ(count(QStringLiteral("tMeisai"), stale, {{"S", 0}}), c.salary ? 0 : 2);
            EXPECT_EQ(count(QStringLiteral("tMeisai"), stale, {{"S", 1}}), c.bonus ? 0 : 2);
        }
    }
    EXPECT_TRUE(notice_.errors.isEmpty()) << notice_.errors.join('\n').toStdString();
}

// A write that the database refuses halfway, at the payslip, its input row
// or its year-end row: the failure is told, every table is back in browse,
// and once the cause is gone the next move posts nothing of the half-made
// write; the payslip reads as it was stored.
TEST_F(PayslipEdges, AWriteRefusedHalfwayLeavesEveryTableAsStored)
{
    const struct {
        const char* table;
        bool otherLayout;  // tNenchoMeisai written by its cursor
    } cases[] = {{"tMeisai", false}, {"tMeisaiInput", false}, {"tNenchoMeisai", true}};
    int key = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        ++key;
        addEmployee({.key = key});
        if (c.otherLayout)
            layPaymentRowsOtherwise(company());
        notice_.errors.clear();
        ASSERT_TRUE(funcTableOpen(kCaption));
        ASSERT_TRUE(runOne(key, 0));
        // The year-end row holds a figure the rewrite sets again.
        company().execSQL(QStringLiteral("UPDATE tNenchoMeisai SET KazeiSikyu = 1"));
        company().execSQL(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON %1 "
                                         "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                              .arg(QLatin1String(c.table)));
        ASSERT_TRUE(funcSyainChange(key, 0, true, kCaption));
        procMeisaiDataRead(1);
        CurMeisai.MemoKojin = QStringLiteral("半端");
        CurMeisai.InputKubun = true;
        ASSERT_TRUE(funcMeisaiDataKeisan(1, 0, kCaption));
        EXPECT_FALSE(funcMeisaiDataWrite(1, 0, kCaption));
        ASSERT_EQ(notice_.errors.size(), 1);
        EXPECT_TRUE(notice_.errors[0].startsWith(QStringLiteral("test(funcMeisaiDataWrite)")))
            << notice_.errors[0].toStdString();
        for (db::Table* t : {&dmMeisai->tblMeisai, &dmMeisai->tblMeisaiInput, &dmMeisai->tblNenchoMeisai})
            EXPECT_EQ(t->state(), db::DatasetState::Browse) << t->tableName().toStdString();

        company().execSQL(QStringLiteral("DROP TRIGGER refuse"));
        ASSERT_TRUE(funcSyainChange(key, 0, true, kCaption));
        procMeisaiDataRead(1);
        EXPECT_TRUE(CurMeisai.MemoKojin.isEmpty());
        EXPECT_FALSE(CurMeisai.InputKubun);
        funcTableClose(kCaption);
        const db::Database db = company();
        EXPECT_EQ(cell(db, QStringLiteral("SELECT MemoKojin FROM tMeisai WHERE SyainKey = :K"), key), "NULL");
        EXPECT_EQ(cell(db, QStringLiteral("SELECT InputKubun + 0 FROM tMeisaiInput WHERE SyainKey = :K"), key), "0");
        EXPECT_EQ(cell(db, QStringLiteral("SELECT KazeiSikyu FROM tNenchoMeisai WHERE Syain = :K"), key), "1");
        EXPECT_EQ(notice_.errors.size(), 1) << notice_.errors.join('\n').toStdString();
    }
}

// New payslips in a company whose tNenchoMeisai is laid out otherwise than
// the insert of a run expects each get their year-end row, written by the
// cursor, and a rewrite brings that row up to date rather than doubling it.
TEST_F(PayslipEdges, NewPayslipsGetTheirYearEndRowsInATableLaidOutOtherwise)
{
    for (int k = 1; k <= 3; ++k)
        addEmployee({.key = k});
    layPaymentRowsOtherwise(company());
    ASSERT_TRUE(funcTableOpen(kCaption));
    {
        db::Transaction tr(company());
        TPayslipKeyBlock block(3);
        for (int k = 1; k <= 3; ++k)
            ASSERT_TRUE(runOne(k, 0)) << k;
        ASSERT_TRUE(block.close(kCaption));
        tr.commit();
    }
    ASSERT_TRUE(runOne(2, 0));
    funcTableClose(kCaption);
    EXPECT_TRUE(notice_.errors.isEmpty()) << notice_.errors.join('\n').toStdString();
    const int month = KaisyaDef.KyuyoSyoriMM;
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(count(QStringLiteral("tNenchoMeisai"),
                        QStringLiteral("Syain = :K AND SikyuKbn = 0 AND SikyuKai = :M AND InputKbn = 0"),
                        {{"K", k}, {"M", month}}),
                  1);
        const QString figured = QStringLiteral("Syain = :K AND KazeiSikyu IS NOT NULL");
        EXPECT_EQ(count(QStringLiteral("tNenchoMeisai"), figured, {{"K", k}}), 1);
    }
    EXPECT_EQ(count(QStringLiteral("tNenchoMeisai")), 3);
}

// A payslip of a finalised month is written only by the run that finalises
// that very payment: not by a run finalising the bonus round of the same
// number, another month, or none.
TEST_F(PayslipEdges, OnlyTheRunFinalisingThePaymentWritesItsPayslip)
{
    addEmployee({.key = 1});
    procSyahoStepInstall({[] {}, [] { return true; }});
    ASSERT_TRUE(funcTableOpen(kCaption));
    ASSERT_TRUE(runOne(1, 0));
    setKakutei({{"KyuyoStart4", true}, {"KyuyoKakutei4", true}});
    CurShikyuKai = 4;
    ASSERT_TRUE(funcSyainChange(1, 0, true, kCaption));
    procMeisaiDataRead(1);
    CurMeisai.MemoKojin = QStringLiteral("確定時");
    ASSERT_TRUE(funcMeisaiDataKeisan(1, 0, kCaption));
    const struct {
        TFinalisingRun run;
        bool writes;
    } cases[] = {{{}, false}, {{1, 4}, false}, {{0, 5}, false}, {{0, 3}, false}, {{0, 4}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.run.kind << " round " << c.run.round);
        FinalisingRun = c.run;
        EXPECT_EQ(funcMeisaiDataWrite(1, 0, kCaption), c.writes);
        FinalisingRun = {};
        EXPECT_EQ(cell(company(), QStringLiteral("SELECT MemoKojin FROM tMeisai WHERE SyainKey = :K"), 1),
                  c.writes ? QStringLiteral("確定時").toStdString() : "NULL");
    }
}

// A payslip of an earlier month, positioned while another month is open,
// is written as that month's: refused when that month is finalised, and
// otherwise written with that month's year-end row, never the open one's.
TEST_F(PayslipEdges, APayslipOfAnEarlierMonthIsWrittenAsThatMonths)
{
    addEmployee({.key = 1});
    for (const bool finalised : {true, false}) {
        SCOPED_TRACE(finalised ? "finalised" : "open");
        company().execSQL(QStringLiteral("DELETE FROM tMeisai"));
        company().execSQL(QStringLiteral("DELETE FROM tMeisaiInput"));
        company().execSQL(QStringLiteral("DELETE FROM tNenchoMeisai"));
        setKakutei({{"KyuyoStart3", false}, {"KyuyoKakutei3", false}, {"KyuyoStart4", false}});
        ASSERT_TRUE(funcTableOpen(kCaption));
        for (const int month : {3, 4}) {
            setCalendar(2024, {}, month, 0);
            ASSERT_TRUE(runOne(1, 0));
        }
        setKakutei({{"KyuyoStart3", true}, {"KyuyoKakutei3", finalised}, {"KyuyoStart4", true}});
        company().execSQL(QStringLiteral("UPDATE tNenchoMeisai SET KazeiSikyu = SikyuKai"));
        CurShikyuKai = 3;
        ASSERT_TRUE(funcSyainChange(1, 0, true, kCaption));
        procMeisaiDataRead(1);
        CurMeisai.MemoKojin = QStringLiteral("三月");
        ASSERT_TRUE(funcMeisaiDataKeisan(1, 0, kCaption));
        EXPECT_EQ(funcMeisaiDataWrite(1, 0, kCaption), !finalised);
        funcTableClose(kCaption);
        const db::Database db = company();
        const QString memo = QStringLiteral("SELECT MemoKojin FROM tMeisai WHERE ShikyuKai = :K");
        EXPECT_EQ(cell(db, memo, 3), finalised ? "NULL" : QStringLiteral("三月").toStdString());
        EXPECT_EQ(cell(db, memo, 4), "NULL");
        const QString kazei = QStringLiteral("SELECT KazeiSikyu <> SikyuKai FROM tNenchoMeisai WHERE SikyuKai = :K");
        EXPECT_EQ(cell(db, kazei, 3), finalised ? "0" : "1") << "March's year-end row written with March's figures";
        EXPECT_EQ(cell(db, kazei, 4), "0") << "April's year-end row untouched";
        EXPECT_EQ(count(QStringLiteral("tNenchoMeisai")), 2);
    }
}

// A rewrite with no payslip positioned (the employee has none) is refused
// and writes nothing: not onto the row the cursor happens to stand on.
TEST_F(PayslipEdges, ARewriteWithNoPayslipPositionedIsRefused)
{
    addEmployee({.key = 1});
    addEmployee({.key = 2});
    ASSERT_TRUE(funcTableOpen(kCaption));
    ASSERT_TRUE(runOne(1, 0));
    CurShikyuKai = KaisyaDef.KyuyoSyoriMM;
    ASSERT_TRUE(funcSyainChange(1, 0, true, kCaption));
    EXPECT_FALSE(funcSyainChange(2, 0, true, kCaption));
    CurMeisai.MemoKojin = QStringLiteral("誰の");
    EXPECT_FALSE(funcMeisaiDataWrite(1, 0, kCaption));
    funcTableClose(kCaption);
    ASSERT_EQ(notice_.errors.size(), 1);
    const QString refused = QStringLiteral("test(funcMeisaiDataWrite) 明細データが選択されていません。");
    EXPECT_TRUE(notice_.errors[0].startsWith(refused))
        << notice_.errors[0].toStdString();
    EXPECT_EQ(count(QStringLiteral("tMeisai")), 1);
    EXPECT_EQ(count(QStringLiteral("tMeisai"), QStringLiteral("MemoKojin IS NOT NULL")), 0);
}

// The bonus figures, their typed flags and the bonus name are a bonus
// payslip's: a salary payslip stores them empty whatever the payslip in
// hand holds, in a month whose number is also a bonus round's.
TEST_F(PayslipEdges, TheBonusFiguresAndNameAreStoredOnABonusPayslipOnly)
{
    setCalendar(2024, {encodeDate(2024, 7, 10)}, 1, 1);
    addEmployee({.key = 1});
    ASSERT_TRUE(funcTableOpen(kCaption));
    for (const int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        CurShikyuKai = 1;
        CurDesignKey = 0;
        ASSERT_TRUE(funcSyainChange(1, kind, false, kCaption));
        procMeisaiDataRead(0);
        ASSERT_TRUE(funcMeisaiDataKeisan(0, kind, kCaption));
        CurMeisai.SyoyoRitu = 3.5;
        CurMeisai.SyoyoCalcuObj = Currency::fromDouble(1000);
        CurMeisai.SyoyoKazeiObj = Currency::fromDouble(2000);
        CurMeisai.SyoyoCalcuInp = CurMeisai.SyoyoKazeiInp = true;
        ASSERT_TRUE(funcMeisaiDataWrite(0, kind, kCaption));
    }
    funcTableClose(kCaption);
    const db::Database db = company();
    const QString stored = QStringLiteral(
        "SELECT coalesce(m.SyouyoMei, '') || '|' || m.SyoyoRitu || '|' || m.SyoyoCalcuObj || '|' || m.SyoyoKazeiObj "
        "|| '|' || (i.SyoyoCalcuInp + 0) || '|' || (i.SyoyoKazeiInp + 0) FROM tMeisai m JOIN tMeisaiInput i "
        "ON i.MeisaiKey = m.SearchKey WHERE m.ShikyuKubun = :K");
    EXPECT_EQ(cell(db, stored, 0), "|0.0|0.0|0.0|0|0");
    EXPECT_EQ(cell(db, stored, 1), QStringLiteral("夏季賞与|3.5|1000.0|2000.0|1|1").toStdString());
}

}  // namespace
}  // namespace wd::enginetest
