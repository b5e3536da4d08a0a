// The refund lists: the split into notes and coins, the denomination rows
// with department subtotals after the recalculation, and the transfer
// text compared byte for byte with a file worked out by hand.
#include "engine/uMeisai.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/TextLines.h"
#include "platform/db/Query.h"
#include "platform/testsupport/core/Nkf.h"
#include "yearend/NenchoPrintKit.h"
#include "yearend/tests/ReportFixture.h"
#include "yearend/uKanpuFurikomiList.h"
#include "yearend/uKanpukinList.h"

#include <QFile>
#include <QTemporaryDir>

using namespace wd;
using namespace wd::yearend;
using namespace wd::yearend::test;

namespace {

// The ten counts run from the largest note to the smallest coin: 10,000, 5,000, 2,000, 1,000, 500,
// 100, 50, 10, 5 and 1 yen. The flag decides whether the third slot may be filled.
TEST(KanpuSplit, WithAndWithoutTwoThousandYenNotes)
{
    using C = payreports::TKinsyuCounts;
    // 20,000 + 5,000 + 2,000 + 1,000 + 500 + 200 + 50 + 10 + 5 = 28,765. Without the 2,000-yen
    // note its amount moves to the 1,000s, which go from 1 to 3, and the slot stays in place as 0,
    // so later indexes don't shift.
    EXPECT_EQ(payreports::funcKinsyuSplit(28'765, true), (C{2, 1, 1, 1, 1, 2, 1, 1, 1, 0}));
    EXPECT_EQ(payreports::funcKinsyuSplit(28'765, false), (C{2, 1, 0, 3, 1, 2, 1, 1, 1, 0}));
    EXPECT_EQ(payreports::funcKinsyuSplit(0, true), C{});
}

TEST(KanpuPairs, KeysAreNumbersOrPassedOver)
{
    // Pairing goes by position. The unreadable x drops out together with its partner 3, so 7 still
    // meets 4 and doesn't slide onto 3.
    EXPECT_EQ(funcKanpuFuriPairs(QStringLiteral("3,1,x,7"), QStringLiteral("1,2,3,4")),
              (QList<QPair<int, int>>{{3, 1}, {1, 2}, {7, 4}}));
    EXPECT_TRUE(funcKanpuFuriPairs(QString(), QString()).isEmpty());
    // The key must be a number as a whole; a text that merely starts with a digit yields no pair.
    EXPECT_TRUE(funcKanpuFuriPairs(QStringLiteral("1) OR (1=1"), QStringLiteral("1")).isEmpty());
}

// The fixture replaces the year-end calculation with a table of results. refund() stores an
// employee and notes his recalculated refund, and the hook from installRecalc() writes that figure
// when a list recalculates him. A stored and a recalculated value that differ show which of the
// two a list used.
class KanpuRun : public YearEndReportCompany {
protected:
    void SetUp() override
    {
        YearEndReportCompany::SetUp();
        // The method-5 employees here are judged against this date; employee 0006 below is left
        // out for being hired after it.
        KaisyaDef.NenchoSikyubi = encodeDate(2026, 1, 20);
    }
    void TearDown() override
    {
        // The installed hook captures this fixture, so it has to be cleared before the fixture is
        // destroyed; otherwise a later recalculation would call into a dead object.
        procNenchoKeisanInstall({});
        YearEndReportCompany::TearDown();
    }
    // A method-5 employee with a stored refund; the recalculation gives
    // him recalculated (the stored value when absent).
    void refund(int key, const QString& code, int bumon, double stored, double recalculated = -1)
    {
        // A refund is an excess, so the over/under amount is its negative: 12,345 refunded is
        // stored as KabusokuKin -12,345.
        addReportEmployee({.key = key, .code = code, .nenchoSyori = 5, .bumon = bumon},
                          {{"Kanpu", stored}, {"KabusokuKin", -stored}});
        // Any negative argument means "as stored". Zero is a real result, the refund recalculated
        // away, and so can't serve as the default.
        recalculated_[key] = recalculated < 0 ? stored : recalculated;
    }
    void installRecalc()
    {
        procNenchoKeisanInstall([this] {
            // The hook takes no arguments; the employee being recalculated is read from the shared
            // CurMeisai.
            const int key = CurMeisai.SyainKey;
            // An UPDATE changes nothing when the employee has no tNenchoData row, so the row must
            // exist before the hook runs. A key missing from the hash would write 0.
            company().execSQL(QStringLiteral("UPDATE tNenchoData SET Kanpu = %1 WHERE Syain = %2")
                                  .arg(recalculated_.value(key))
                                  .arg(key));
            return true;
        });
    }
    QHash<int, double> recalculated_;
};

TEST_F(KanpuRun, DenominationRowsWithDepartmentSubtotals)
{
    // 01 本社 with its child 01-01 営業; 02 工場.
    setFields(QStringLiteral("mBumon.DB"), QStringLiteral("SearchKey"), 1,
              {{"BumonCD1", "01"}, {"BumonNM1", "本社"}, {"BumonLevel", 0}, {"KaiFlg", true}});
    setFields(QStringLiteral("mBumon.DB"), QStringLiteral("SearchKey"), 2,
              {{"BumonCD1", "01"}, {"BumonCD2", "01"}, {"BumonNM1", "本社"}, {"BumonNM2", "営業"}, {"BumonLevel", 1}});
    setFields(QStringLiteral("mBumon.DB"), QStringLiteral("SearchKey"), 3,
              {{"BumonCD1", "02"}, {"BumonNM1", "工場"}, {"BumonLevel", 0}});
    refund(1, QStringLiteral("0001"), 1, 12'345);
    refund(2, QStringLiteral("0002"), 2, 4'000);
    // The 0.4 yen doesn't reach the list: the row and the totals below carry 28,765.
    refund(3, QStringLiteral("0003"), 3, 28'765.4);
    // Recalculated away: named, not listed.
    refund(4, QStringLiteral("0004"), 2, 5'000, 0);
    // Stored without a refund: not listed.
    refund(5, QStringLiteral("0005"), 1, 0);
    // Hired after the year-end pay date.
    refund(6, QStringLiteral("0006"), 1, 1'000);
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 6, {{"NyusyaDay", "2026-02-01"}});
    installRecalc();

    MsgScript script;
    QList<payreports::TKinsyuRow> rows;
    QStringList leftOut;
    {
        TNenchoRun run(QString::fromUtf8(kKanpukinCaption));
        // The choice holds the employee keys, the order (1 by department, 0 by employee) and
        // whether 2,000-yen notes are used.
        ASSERT_TRUE(procKanpukinDataMake(run, {{1, 2, 3, 4, 5, 6}, 1, false}, rows, leftOut));
    }
    EXPECT_EQ(script.count(), 0);
    QStringList got;
    // Each row becomes one line of text, so a mismatch prints the whole list. Total rows reuse the
    // employee columns: the number of persons stands in the code and the caption in the name, with
    // Color 1.
    for (const auto& r : rows) {
        QStringList counts;
        for (auto n : r.counts)
            counts << QString::number(n);
        got << QStringLiteral("%1 %2 %3 %4 %5")
                   .arg(r.Color)
                   .arg(r.SyainCD, r.SyainNM, counts.join(u','))
                   .arg(r.Genkin.toDouble());
    }
    // A child department comes before its parent, and the parent's subtotal includes it: 4,000 +
    // 12,345 = 16,345 for two persons. The counts are summed over employees, not split anew from
    // the subtotal, because each person is paid separately: 4 + 2 gives six 1,000-yen notes, where
    // splitting 16,345 would give one 5,000 and one 1,000.
    EXPECT_EQ(got, (QStringList{
                       "0 0002 社員2 0,0,0,4,0,0,0,0,0,0 4000",
                       "1 1名 営業 0,0,0,4,0,0,0,0,0,0 4000",
                       "0 0001 社員1 1,0,0,2,0,3,0,4,1,0 12345",
                       "1 2名 本社 1,0,0,6,0,3,0,4,1,0 16345",
                       "0 0003 社員3 2,1,0,3,1,2,1,1,1,0 28765",
                       "1 1名 工場 2,1,0,3,1,2,1,1,1,0 28765",
                       "1 3名 総 合 計 3,1,0,9,1,5,1,5,2,0 45110",
                   }))
        << got.join(u'\n').toStdString();
    // Employee 0005 had no refund to begin with and is passed over silently; the two named had one
    // stored. Joining the entries keeps the checks independent of their order.
    ASSERT_EQ(leftOut.size(), 2);
    EXPECT_TRUE(leftOut.join(u'|').contains(QStringLiteral("0006 社員6：入社年月日"))) << leftOut.join(u'|').toStdString();
    EXPECT_TRUE(leftOut.join(u'|').contains(QStringLiteral("0004 社員4：再計算の結果、還付金がありません")));

    // Employee order: no subtotals; 2000-yen notes when asked.
    {
        TNenchoRun run(QString::fromUtf8(kKanpukinCaption));
        leftOut.clear();
        // The keys are given as 3, 2, 1, but the rows come out by employee code. The rows of the
        // first run are not cleared here, so the size of 4 also shows that the call starts the
        // list afresh.
        ASSERT_TRUE(procKanpukinDataMake(run, {{3, 2, 1}, 0, true}, rows, leftOut));
    }
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].SyainCD, QStringLiteral("0001"));
    // 4,000 is now two 2,000-yen notes in place of four 1,000s.
    EXPECT_EQ(rows[1].counts[2], 2);
    EXPECT_EQ(rows[2].counts[2], 1);
    EXPECT_EQ(rows[3].SyainNM, QStringLiteral("総 合 計"));
    // The department sort table is temporary and must be gone once the runs end.
    EXPECT_FALSE(db::Database(QStringLiteral("KeltonTemp")).tableExists(QStringLiteral("tSortBumon")));
}

TEST_F(KanpuRun, TransferTextByteForByte)
{
    // Two source accounts, three transfers (the second account's two in
    // bank order), one account name holding the separator.
    const struct {
        int key;
        const char *code, *name, *kana, *ryaku;
    } banks[] = {{1, "0001", "みずほ銀行", "ﾐｽﾞﾎ", "みずほ"}, {2, "0005", "三菱ＵＦＪ銀行", "ﾐﾂﾋﾞｼ", "三菱"}};
    for (const auto& b : banks)
        setFields(QStringLiteral("mKinyuuKikan.db"), QStringLiteral("SearchKey"), b.key,
                  {{"KinyuuSyubetu", 0}, {"KinyuuCode", b.code}, {"KinyuuMei", QString::fromUtf8(b.name)},
                   {"KinyuuKana", QString::fromUtf8(b.kana)}, {"KinyuuRyaku", QString::fromUtf8(b.ryaku)}});
    const struct {
        int key, bank;
        const char *code, *name;
    } branches[] = {{11, 1, "001", "東京営業部"}, {12, 1, "100", "新宿支店"}, {21, 2, "010", "丸の内支店"}};
    for (const auto& b : branches)
        setFields(QStringLiteral("mKinyuuSiten.db"), QStringLiteral("SearchKey"), b.key,
                  {{"KinyuuSyubetu", 0}, {"KinyuuKey", b.bank}, {"SitenCode", b.code}, {"SitenMei", QString::fromUtf8(b.name)},
                   {"SitenRyaku", QString::fromUtf8(b.name)}});
    // KikanNo holds the key of a branch, not of a bank: 11 leads to branch 001 and through its
    // KinyuuKey to bank 1. FuriSakiCD below refers to branches in the same way.
    setFields(QStringLiteral("tFuriGinkou.db"), QStringLiteral("Searchkey"), 1,
              {{"KikanNo", 11}, {"YokinKind", 0}, {"FurikomiKubun", 0}, {"KouzaCode", "1234567"}});
    setFields(QStringLiteral("tFuriGinkou.db"), QStringLiteral("Searchkey"), 2,
              {{"KikanNo", 21}, {"YokinKind", 1}, {"FurikomiKubun", 1}, {"KouzaCode", "7654321"}});
    // The stored 12,000 becomes 12,500, so the file shows whether the recalculated refund was
    // transferred.
    refund(1, QStringLiteral("0001"), 1, 12'000, 12'500);
    refund(2, QStringLiteral("0002"), 1, 3'000);
    refund(3, QStringLiteral("0003"), 1, 800);
    const struct {
        int syain, row, moto, saki, syumoku;
        const char *no, *nm, *kn;
    } accounts[] = {
        {1, 1, 1, 12, 0, "1111111", "社員一", "ｼｬｲﾝ ｲﾁ"},
        {2, 1, 2, 21, 1, "2222222", "社員二,様", "ｼｬｲﾝ ﾆ"},
        {3, 1, 2, 11, 0, "3333333", "社員三", "ｼｬｲﾝ ｻﾝ"},
    };
    // FuriMotoCD is the source account. Employees 2 and 3 share account 2, and bank order reverses
    // them, since 3 is paid into bank 0001 and 2 into bank 0005.
    for (const auto& a : accounts)
        addRow(QStringLiteral("tSFuri.DB"),
               {{"Syain", a.syain}, {"RowID", a.row}, {"SikyuKbn", 0}, {"SikyuHouhou", 0}, {"FuriMotoCD", a.moto},
                {"FuriSakiCD", a.saki}, {"KouzaSyumoku", a.syumoku}, {"KouzaNO", a.no},
                {"KouzaNM", QString::fromUtf8(a.nm)}, {"KouzaKN", QString::fromUtf8(a.kn)}});
    installRecalc();

    TKanpuFuriChoice c;
    c.Accounts = {1, 2};
    // Each pair is an employee key and the RowID of his transfer row in tSFuri.
    c.Lines = funcKanpuFuriPairs(QStringLiteral("1,2,3"), QStringLiteral("1,1,1"));
    QList<payreports::TFuriKomiRow> rows;
    QStringList leftOut;
    const db::Database temp(QStringLiteral("KeltonTemp"));
    MsgScript script;
    {
        TNenchoRun run(QString::fromUtf8(kKanpuFuriCaption));
        // The work tables live as long as this object, so they are queried inside the block and
        // checked for absence after it. The query is declared later and is therefore destroyed
        // before the tables are dropped.
        TWorkTables tables(funcKanpuFuriTables());
        ASSERT_TRUE(procKanpuFuriDataMake(run, c, rows, leftOut));
        db::Query q(temp, QStringLiteral("SELECT COUNT(*), SUM(Kanpu) FROM tKanpuFuri"));
        q.open();
        EXPECT_EQ(q.field(0).asInteger(), 3);
        // 12,500 + 3,000 + 800 = 16,300, the recalculated refunds.
        EXPECT_EQ(q.field(1).asInteger(), 16'300);
    }
    EXPECT_FALSE(temp.tableExists(QStringLiteral("tKanpuFuri")));
    EXPECT_FALSE(temp.tableExists(QStringLiteral("tPrintSyain")));
    EXPECT_TRUE(leftOut.isEmpty());

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kanpu.txt"));
    // The separator inside an account name brings a warning but doesn't stop the export; the file
    // is still written in full.
    ASSERT_TRUE(funcTextFileExport(payreports::funcFurikomiText(rows, 0), path, u','));
    // The completion message, then the separator warning.
    ASSERT_EQ(script.count(), 2);
    EXPECT_EQ(script.shown().at(0).text, QStringLiteral("テキストファイルを作成しました。"));
    EXPECT_EQ(script.shown().at(1).text, QStringLiteral("データに区切り文字と同じ文字が含まれています。"));
    QFile got(path), want(QStringLiteral(WD_SOURCE_DIR "/yearend/tests/fixtures/kanpu_furikomi_comma.txt"));
    ASSERT_TRUE(got.open(QIODevice::ReadOnly));
    ASSERT_TRUE(want.open(QIODevice::ReadOnly));
    const QByteArray bytes = got.readAll();
    EXPECT_EQ(bytes, want.readAll());

    // An independent reader decodes it; every line has the header's eight
    // fields but the one whose account name holds the comma.
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Skipping empty parts drops the piece after a closing line break, which would otherwise count
    // as a line.
    const QStringList lines = testsupport::nkfDecode(written.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 7);
    for (const QString& l : lines)
        EXPECT_EQ(l.split(u',').size(), l.contains(QStringLiteral("社員二")) ? 9 : 8) << l.toStdString();
    EXPECT_EQ(lines.last().split(u',').at(7), QStringLiteral("16300"));
    EXPECT_EQ(lines.at(1).split(u',').at(7), QStringLiteral("12500"));

    // Orders 3-5 have no source lines.
    const QString other = payreports::funcFurikomiText(rows, 3).Joined(u',', QStringLiteral("\r\n"));
    // Two fewer than the seven lines of order 0, matching the two source accounts.
    EXPECT_EQ(other.count(QStringLiteral("\r\n")), 5);
    EXPECT_FALSE(other.contains(QStringLiteral("電信扱い")));
}

// An employee whose year-end data was never entered has no result row
// until the lists make it: both recalculate him and list the refund the
// recalculation gives; the transfer list names one it took away.
TEST_F(KanpuRun, TheRefundOfAnEmployeeWithoutYearEndDataIsListed)
{
    setFields(QStringLiteral("mKinyuuKikan.db"), QStringLiteral("SearchKey"), 1,
              {{"KinyuuSyubetu", 0}, {"KinyuuCode", "0001"}, {"KinyuuMei", "みずほ銀行"}, {"KinyuuKana", "ﾐｽﾞﾎ"}});
    setFields(QStringLiteral("mKinyuuSiten.db"), QStringLiteral("SearchKey"), 11,
              {{"KinyuuSyubetu", 0}, {"KinyuuKey", 1}, {"SitenCode", "001"}, {"SitenMei", "東京営業部"}});
    setFields(QStringLiteral("tFuriGinkou.db"), QStringLiteral("Searchkey"), 1,
              {{"KikanNo", 11}, {"YokinKind", 0}, {"FurikomiKubun", 0}, {"KouzaCode", "1234567"}});
    // addEmployee is used instead of refund(), which would store a result row. The list has to
    // create that row before the hook's UPDATE can take effect.
    addEmployee({.key = 1, .code = QStringLiteral("0001"), .nyusyaDay = encodeDate(2010, 4, 1), .nenchoSyori = 5});
    recalculated_[1] = 2'000;
    refund(2, QStringLiteral("0002"), 1, 3'000, 0);
    for (int key : {1, 2})
        addRow(QStringLiteral("tSFuri.DB"), {{"Syain", key}, {"RowID", 1}, {"SikyuKbn", 0}, {"SikyuHouhou", 0},
                                              {"FuriMotoCD", 1}, {"FuriSakiCD", 11}, {"KouzaSyumoku", 0},
                                              {"KouzaNO", QStringLiteral("%1").arg(key).repeated(7)},
                                              {"KouzaNM", QStringLiteral("社員")}, {"KouzaKN", QStringLiteral("ｼｬｲﾝ")}});
    installRecalc();
    {
        TNenchoRun run(QString::fromUtf8(kKanpukinCaption));
        QList<payreports::TKinsyuRow> rows;
        QStringList leftOut;
        ASSERT_TRUE(procKanpukinDataMake(run, {{1, 2}, 0, false}, rows, leftOut));
        // One employee and the grand total.
        ASSERT_EQ(rows.size(), 2);
        EXPECT_EQ(rows[0].SyainCD, QStringLiteral("0001"));
        EXPECT_EQ(rows[0].Genkin.toDouble(), 2'000);
        EXPECT_EQ(leftOut, QStringList{QStringLiteral("0002 社員2：再計算の結果、還付金がありません")});
    }
    // The first list left a row for employee 1 and set employee 2's refund to 0. Both are put back
    // so that the transfer list meets the same starting point: no row for the one, a stored 3,000
    // to lose for the other.
    company().execSQL(QStringLiteral("DELETE FROM tNenchoData WHERE Syain = 1"));
    setFields(QStringLiteral("tNenchoData.DB"), QStringLiteral("Syain"), 2, {{"Kanpu", 3'000}});
    {
        TNenchoRun run(QString::fromUtf8(kKanpuFuriCaption));
        TWorkTables tables(funcKanpuFuriTables());
        TKanpuFuriChoice c;
        c.Accounts = {1};
        c.Lines = funcKanpuFuriPairs(QStringLiteral("1,2"), QStringLiteral("1,1"));
        QList<payreports::TFuriKomiRow> rows;
        QStringList leftOut;
        ASSERT_TRUE(procKanpuFuriDataMake(run, c, rows, leftOut));
        ASSERT_EQ(rows.size(), 1);
        // The account number is the employee key repeated seven times, so it identifies employee
        // 1.
        EXPECT_EQ(rows[0].KouzaNO, QStringLiteral("1111111"));
        EXPECT_EQ(rows[0].FuriKomi, 2'000);
        EXPECT_EQ(leftOut, QStringList{QStringLiteral("0002 社員2：再計算の結果、還付金がありません")});
    }
}

}  // namespace
