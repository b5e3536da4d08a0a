// The run bracket and the per-employee calculation on a company made by the
// new-company set-up (layout 1 月給者, 3 日給者, 5 賞与).
#include "engine/tests/EngineFixture.h"

#include "engine/dmMeisai.h"
#include "engine/PayOrder.h"
#include "engine/PayslipColumns.h"
#include "foundation/core/uFunction.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Query.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <cstring>
#include <functional>
#include <sqlite3.h>

namespace wd::enginetest {
namespace {

namespace mc = payslip::meisai;
// Error notices start with this caption followed by the failing function in parentheses, so tests
// can match prefixes such as "test(funcTableOpen)".
const QString kCaption = QStringLiteral("test");

using Payslip = EngineCompany;

// Reads the first column of the first row through a database handle of its own. A query without
// rows gives -1, so a caller can tell "no row" from a stored 0 but not from a stored -1.
int value0(const QString& sql)
{
    db::Query q(db::Database(QStringLiteral("Kelton")), sql);
    q.open();
    return q.eof() ? -1 : q.field(0).asInteger();
}

TEST_F(Payslip, OpenPicksTheYearEditionsAndFailsWithoutOne)
{
    // With SyoriNen at 2016 the text in NendoNo decides the edition: 28A opens the 2016 tables,
    // and 15A further down opens the 2015 bonus table although SyoriNen has not moved.
    KaisyaDef.SyoriNen = 2016;
    setRecordText(KaisyaDef.NendoNo, QStringLiteral("28A"));
    ASSERT_TRUE(funcTableOpen(kCaption));
    EXPECT_TRUE(EngineReady);
    EXPECT_EQ(dmMeisai->tblKostu.tableName(), QStringLiteral("rKotsu2016"));
    EXPECT_EQ(dmMeisai->tblGensenZeigakuKyuyoMM.tableName(), QStringLiteral("tGensenZeigakuKyuyoMM2016"));
    EXPECT_EQ(dmMeisai->tblGensenZeigakuSyoyo.tableName(), QStringLiteral("tGensenZeigakuSyoyo2016"));
    // The filter is left on the cursor on purpose: the next open has to hand the payslip table out
    // unfiltered, or a run would see employee 1's rows alone.
    dmMeisai->tblMeisai.setFilter(QStringLiteral("SyainKey = 1"));
    EXPECT_TRUE(funcTableClose(kCaption));
    EXPECT_FALSE(dmMeisai->tblMeisai.isOpen());

    setRecordText(KaisyaDef.NendoNo, QStringLiteral("15A"));
    ASSERT_TRUE(funcTableOpen(kCaption));
    EXPECT_EQ(dmMeisai->tblGensenZeigakuSyoyo.tableName(), QStringLiteral("tGensenZeigakuSyoyo2015"));
    EXPECT_TRUE(dmMeisai->tblMeisai.filter().isEmpty());
    funcTableClose(kCaption);

    // Later years open the edition in force, whatever NendoNo says; the
    // installed tables of 2020 and 2026 hold the official monthly table.
    for (const int year : {2024, 2026}) {
        // NendoNo still holds 15A here. 2024 has no edition of its own and falls back to the 2020
        // tables, while 2026 opens those of 2026.
        KaisyaDef.SyoriNen = year;
        ASSERT_TRUE(funcTableOpen(kCaption)) << year;
        const QString edition = QString::number(year == 2024 ? 2020 : 2026);
        EXPECT_EQ(dmMeisai->tblGensenZeigakuKyuyoMM.tableName(), QStringLiteral("tGensenZeigakuKyuyoMM") + edition);
        EXPECT_EQ(dmMeisai->tblGensenZeigakuSyoyo.tableName(), QStringLiteral("tGensenZeigakuSyoyo") + edition);
        EXPECT_FALSE(dmMeisai->tblGensenZeigakuKyuyoMM.isEmpty()) << year;
        funcTableClose(kCaption);
    }

    // A folder where the year's bonus edition is missing.
    KaisyaDef.SyoriNen = 2016;
    const QString partial = drive_.path() + QStringLiteral("/Holdra/Kelton/Db/Partial");
    QDir().mkpath(partial);
    // The alias is pointed at the partial folder before the open, so the editions are looked for
    // there and not in the complete set used above.
    db::setAlias(QStringLiteral("KeltonKubun"), partial);
    {
        db::Database k(QStringLiteral("KeltonKubun"));
        // NendoNo is still 15A, so the monthly table is made in its 2015 edition to match;
        // tGensenZeigakuSyoyo2015 is the one left out.
        for (const char* n : {"rKotsu2016.DB", "tKoyouRyogakuhyo.db", "tGensenZeigakuKyuyoMM2015.db"})
            k.createTable({QString::fromLatin1(n), {db::fInteger(QStringLiteral("SearchKey"))}, {}});
    }
    // A failed open must leave nothing half done: one error is reported, EngineReady is off, a
    // close afterwards still succeeds, and none of the run tables stays open.
    EXPECT_FALSE(funcTableOpen(kCaption));
    EXPECT_FALSE(EngineReady);
    ASSERT_EQ(notice_.errors.size(), 1);
    EXPECT_TRUE(notice_.errors[0].startsWith(QStringLiteral("test(funcTableOpen)")));
    EXPECT_TRUE(funcTableClose(kCaption));
    for (const TdmMeisai::RunTable& t : TdmMeisai::runTables())
        EXPECT_FALSE((dmMeisai->*(t.table)).isOpen()) << t.tableName;
}

// Fills a row so that a value tells which column it came from, then reads it into CurMeisai. A
// slot mapped one column off gives a wrong number instead of passing unnoticed.
TEST_F(Payslip, RowRoundTripsByPosition)
{
    addEmployee({.key = 1});
    {
        db::Table t(company(), QStringLiteral("tMeisai.DB"));
        t.append();
        // Column c holds c * 3 as an integer, c * 1000 + 0.1234 as currency, c + 0.25 as a float
        // and 欄c as text. SyainKey, ShikyuKubun and ShikyuKai get real values instead, because the
        // payslip is looked up by them.
        for (int c = 0; c < mc::Count; ++c) {
            const db::FieldDef& f = t.fieldDef(c);
            if (f.type == db::FieldType::Integer)
                t.field(c).setAsInteger(c == mc::SyainKey ? 1 : c == mc::ShikyuKubun ? 0 : c == mc::ShikyuKai ? 4 : c * 3);
            else if (f.type == db::FieldType::Currency)
                t.field(c).setAsCurrency(c * 1000 + 0.1234);
            else if (f.type == db::FieldType::Float)
                t.field(c).setAsFloat(c + 0.25);
            else
                t.field(c).setAsString(QStringLiteral("欄%1").arg(c));
        }
        t.post();
    }
    ASSERT_TRUE(funcTableOpen(kCaption));
    // The row was stored with ShikyuKai 4, so the current round has to be 4 before funcSyainChange
    // positions on employee 1.
    CurShikyuKai = 4;
    ASSERT_TRUE(funcSyainChange(1, 0, true, kCaption));
    procMeisaiDataRead(1);
    const TMeisai& p = CurMeisai;
    // raw() counts ten-thousandths, so column c reads c * 10000000 + 1234: 80001234 is column 8
    // with 8000.1234, and 2040001234 below is column 204.
    EXPECT_EQ(p.SyoyoCalcuObj.raw(), 80001234);
    EXPECT_DOUBLE_EQ(p.SyukkinNissu, 11.25);
    // A slot takes two neighbouring columns, the item key first and its value right after it. That
    // is why the key is checked against kintaiKey(s) and the hours against kintaiKey(s) + 1.
    for (int s = 1; s <= kKintaiSlots; ++s) {
        EXPECT_EQ(p.KintaiKey[s], mc::kintaiKey(s) * 3);
        EXPECT_DOUBLE_EQ(p.KintaiJikan[s], mc::kintaiKey(s) + 1 + 0.25);
    }
    // Same pairing as for attendance, with a currency in the second column: the amount of slot s
    // is expected from column sikyuKey(s) + 1.
    for (int s = 1; s <= kSikyuSlots; ++s) {
        EXPECT_EQ(p.SikyuKey[s], mc::sikyuKey(s) * 3);
        EXPECT_EQ(p.SikyuKin[s].raw(), (mc::sikyuKey(s) + 1) * 10000000LL + 1234);
    }
    for (int s = 1; s <= kKoujoSlots; ++s)
        EXPECT_EQ(p.KoujoKin[s].raw(), (mc::koujoKey(s) + 1) * 10000000LL + 1234);
    for (int s = 1; s <= kGokeiSlots; ++s)
        EXPECT_EQ(p.GokeiKey[s], mc::gokeiKey(s) * 3);
    EXPECT_EQ(p.Memo, QStringLiteral("欄200"));
    EXPECT_EQ(p.KoteiChingin.raw(), 2040001234);

    // Written back, the attendance slots and memos go by position; what
    // the engine never writes keeps what the row held.
    CurMeisai.KintaiJikan[20] = 7.75;
    CurMeisai.MemoKojin = QStringLiteral("個人メモ");
    CurMeisai.SyukkinNissu = 20;
    ASSERT_TRUE(funcMeisaiDataWrite(1, 0, kCaption));
    db::Table t(company(), QStringLiteral("tMeisai.DB"));
    ASSERT_TRUE(t.locate(QStringLiteral("SyainKey"), {1}));
    EXPECT_DOUBLE_EQ(t.field(mc::kintaiKey(20) + 1).asFloat(), 7.75);
    EXPECT_EQ(t.field(mc::MemoKojin).asString(), QStringLiteral("個人メモ"));
    EXPECT_DOUBLE_EQ(t.field(mc::SyukkinNissu).asFloat(), 20);
    // The filler of an integer column is a multiple of three, so 7 shows that the department was
    // set anew and not carried over from the filled row.
    EXPECT_EQ(t.field(mc::BumonKey).asInteger(), 7);
    // These columns must still hold their filler. The expected value follows the column's type,
    // and the comparison has a tolerance because currencies are read back as floating point here.
    for (int c : {mc::gokeiKey(7) + 1, mc::rangaiMei(3) + 1, mc::KinmuSuu, mc::KekkinSuu, mc::HousyuKinsen,
                  mc::HousyuGenbutu, mc::KoteiChingin})
        EXPECT_NEAR(t.field(c).asFloat(), t.fieldDef(c).type == db::FieldType::Currency ? c * 1000 + 0.1234 : c + 0.25,
                    1e-9)
            << c;
    // The payslip was appended directly, without a matching input row; after the write there is
    // exactly one.
    EXPECT_EQ(count(QStringLiteral("tMeisaiInput")), 1);
}

// A rewrite inside a run sets only the fields whose stored value changes;
// a cell stored NULL still gets the value the engine forms, and a row
// changed by another cursor since it was read is written whole.
TEST_F(Payslip, ARewriteSetsWhatChangedOverWhatTheRowHolds)
{
    addEmployee({.key = 1});
    ASSERT_TRUE(funcTableOpen(kCaption));
    ASSERT_TRUE(runOne(1, 0));
    // Asks SQLite for the storage class of the cell, which tells a NULL ("null") from a stored
    // zero ("integer" or "real").
    const auto typeOf = [](const char* table, const char* column) {
        db::Query q(db::Database(QStringLiteral("Kelton")),
                    QStringLiteral("SELECT typeof(%1) FROM %2").arg(QLatin1String(column), QLatin1String(table)));
        q.open();
        return q.field(0).asString();
    };
    // The stamps of the three tables a payslip write can touch. Equal stamps before and after a
    // rewrite mean that none of them was written.
    const auto stamps = [] {
        return std::vector<db::ChangeStamp>{dmMeisai->tblMeisai.changeStamp(), dmMeisai->tblMeisaiInput.changeStamp(),
                                            dmMeisai->tblNenchoMeisai.changeStamp()};
    };
    // Cells of empty slots left NULL by another writer.
    db::Query(company(), QStringLiteral("UPDATE tMeisai SET SikyuKin35 = NULL, KintaiKey20 = NULL")).execSQL();
    db::Query(company(), QStringLiteral("UPDATE tMeisaiInput SET KoujoInput28 = NULL")).execSQL();

    // One full rewrite of employee 1 in its own transaction. The callback runs after the payslip
    // has been read and before it is calculated and written, which is the gap where another
    // cursor's change can slip in. A failing ASSERT leaves just this lambda, with the transaction
    // uncommitted.
    const auto rewrite = [&](const std::function<void()>& between) {
        db::Transaction tr(company());
        ASSERT_TRUE(funcSyainChange(1, 0, true, kCaption));
        procMeisaiDataRead(1);
        between();
        ASSERT_TRUE(funcMeisaiDataKeisan(1, 0, kCaption));
        ASSERT_TRUE(funcMeisaiDataWrite(1, 0, kCaption));
        tr.commit();
    };
    rewrite([] {});
    // Slot 35 and attendance slot 20 are empty, yet the rewrite has to replace their NULLs with
    // typed zeros. Comparing values alone could take a NULL for the zero already wanted and skip
    // the cell.
    EXPECT_EQ(typeOf("tMeisai", "SikyuKin35"), QStringLiteral("real"));
    EXPECT_EQ(typeOf("tMeisai", "KintaiKey20"), QStringLiteral("integer"));
    EXPECT_EQ(typeOf("tMeisaiInput", "KoujoInput28"), QStringLiteral("integer"));

    // Nothing changed: nothing is written.
    const std::vector<db::ChangeStamp> before = stamps();
    rewrite([] {});
    EXPECT_EQ(stamps(), before);

    // Flags that hold their value otherwise than the write would store it
    // (true as 2, -1 or 0.5) hold it still: they are left as they are.
    for (const char* set : {"2", "-1", "0.5"}) {
        SCOPED_TRACE(set);
        db::Query(company(), QStringLiteral("UPDATE tMeisaiInput SET InputKubun = %1").arg(QLatin1String(set))).execSQL();
        // The first rewrite settles whatever follows from the changed flag. The stamps are taken
        // after it, so the second rewrite is the one that must write nothing.
        rewrite([] {});
        const std::vector<db::ChangeStamp> otherwise = stamps();
        rewrite([] {});
        EXPECT_EQ(stamps(), otherwise);
        // The comparison is left to SQL so that the stored value itself is tested. The result is 1
        // while the cell still equals 2, -1 or 0.5, and 0 once it has been normalised.
        db::Query q(company(), QStringLiteral("SELECT InputKubun = %1 FROM tMeisaiInput").arg(QLatin1String(set)));
        q.open();
        EXPECT_EQ(q.field(0).asInteger(), 1);
    }
    db::Query(company(), QStringLiteral("UPDATE tMeisaiInput SET InputKubun = 0")).execSQL();

    // The memo and an attendance value changed by another cursor after
    // the read are written back as the payslip holds them.
    rewrite([&] {
        // A separate cursor on the same row changes two cells the payslip in memory holds as empty
        // and 0. Comparing with the values read earlier would find nothing to write and leave the
        // other cursor's 他 and 9.5 in place.
        db::Table other(company(), QStringLiteral("tMeisai.DB"));
        ASSERT_TRUE(other.locate(QStringLiteral("SyainKey"), {1}));
        other.edit();
        other.field(mc::MemoKojin).setAsString(QStringLiteral("他"));
        other.field(mc::kintaiKey(3) + 1).setAsFloat(9.5);
        other.post();
    });
    // The empty memo is stored as NULL, not as an empty string.
    EXPECT_EQ(typeOf("tMeisai", "MemoKojin"), QStringLiteral("null"));
    // value0 reads an integer, so the hours are multiplied by 10 to keep their first decimal: a
    // leftover 9.5 would show as 95.
    EXPECT_EQ(value0(QStringLiteral("SELECT KintaiJikan3 * 10 FROM tMeisai")), 0);
    funcTableClose(kCaption);
    EXPECT_TRUE(notice_.errors.isEmpty()) << notice_.errors.join('\n').toStdString();
}

// Positioning a run's employees in any order finds each one's own rows,
// whether a cursor steps on to them or seeks them.
TEST_F(Payslip, PositioningFindsEachEmployeesRowsInAnyOrder)
{
    // Employee 3 gets no leave balance, while the others get k * 1.5. A cursor left on the
    // previous employee would therefore show a balance that belongs to someone else.
    for (int k = 1; k <= 6; ++k) {
        addEmployee({.key = k});
        if (k != 3)
            setFields(QStringLiteral("tYukyu.DB"), QStringLiteral("Syain"), k, {{"YukyuZan", k * 1.5}});
    }
    // Employee 4 belongs to prefecture 27 and the others are expected at 13, so the insurance
    // table has to move for him and move back for the next one.
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 4, {{"Todohuken", 27}});
    ASSERT_TRUE(funcTableOpen(kCaption));
    for (int k = 1; k <= 6; ++k)
        ASSERT_TRUE(runOne(k, 0));
    // Employee 5 keeps his payslip but loses its input row; InputFound must report that while the
    // payslip itself is still found.
    db::Query(company(), QStringLiteral("DELETE FROM tMeisaiInput WHERE SyainKey = 5")).execSQL();

    db::Transaction tr(company());
    CurShikyuKai = KaisyaDef.KyuyoSyoriMM;
    // The first six steps go forward one by one; the rest jump both ways. Employees 3 and 5, who
    // each lack a row, are reached once by stepping on from their neighbour and once by a jump.
    for (const int k : {1, 2, 3, 4, 5, 6, 2, 6, 1, 5, 3, 4}) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(funcSyainChange(k, 0, true, kCaption));
        EXPECT_EQ(dmMeisai->YukyuFound, k != 3);
        // Without a leave row the value must be 0, not the balance of the employee handled before.
        EXPECT_DOUBLE_EQ(funcKintaiValueGet(ItemKey::PaidLeaveLeft), k != 3 ? k * 1.5 : 0);
        ASSERT_TRUE(dmMeisai->HokenFound);
        EXPECT_EQ(dmMeisai->tblHoken.field(QStringLiteral("SearchKey")).asInteger(), k == 4 ? 27 : 13);
        EXPECT_EQ(dmMeisai->tblMeisai.field(mc::SyainKey).asInteger(), k);
        EXPECT_EQ(dmMeisai->InputFound, k != 5);
        if (k != 5)
            EXPECT_EQ(dmMeisai->tblMeisaiInput.field(QStringLiteral("SyainKey")).asInteger(), k);
    }
    tr.commit();
    funcTableClose(kCaption);
}

// A new payslip a caller goes on with at once, without positioning again,
// is the one read and rewritten, with its input row; a year-end row its
// payment has already is brought up to date rather than doubled.
TEST_F(Payslip, ANewPayslipIsTheOneACallerGoesOnWith)
{
    for (int k = 1; k <= 3; ++k)
        addEmployee({.key = k});
    const int month = KaisyaDef.KyuyoSyoriMM;
    {
        // A calculated year-end row for employee 2 is put in place before his payslip exists.
        // KazeiSikyu 999 marks it, so the check at the end can tell whether the row was brought up
        // to date.
        db::Table y(company(), QStringLiteral("tNenchoMeisai.DB"));
        y.append();
        for (const auto& [f, v] : std::vector<std::pair<const char*, int>>{
                 {"Syain", 2}, {"SikyuKbn", 0}, {"SikyuKai", month}, {"InputKbn", 0}, {"KazeiSikyu", 999}})
            y.field(QString::fromLatin1(f)).setAsInteger(v);
        y.post();
    }
    ASSERT_TRUE(funcTableOpen(kCaption));
    // Employee 3's payslip is made first, so there are rows of someone else for the cursors to
    // stand on when 1 and 2 get theirs.
    ASSERT_TRUE(runOne(3, 0));
    for (const int k : {1, 2}) {
        SCOPED_TRACE(k);
        CurShikyuKai = month;
        // False here and 0 in the three calls below go together: they stand for a payslip that
        // does not exist yet. An existing one is handled with true and 1.
        ASSERT_TRUE(funcSyainChange(k, 0, false, kCaption));
        procMeisaiDataRead(0);
        CurMeisai.Memo = QStringLiteral("新%1").arg(k);
        ASSERT_TRUE(funcMeisaiDataKeisan(0, 0, kCaption));
        ASSERT_TRUE(funcMeisaiDataWrite(0, 0, kCaption));
        // Read back and rewritten straight away.
        procMeisaiDataRead(1);
        EXPECT_EQ(CurMeisai.Memo, QStringLiteral("新%1").arg(k));
        CurMeisai.MemoKojin = QStringLiteral("個%1").arg(k);
        CurMeisai.InputKubun = true;
        ASSERT_TRUE(funcMeisaiDataKeisan(1, 0, kCaption));
        ASSERT_TRUE(funcMeisaiDataWrite(1, 0, kCaption));
    }
    funcTableClose(kCaption);
    EXPECT_TRUE(notice_.errors.isEmpty()) << notice_.errors.join('\n').toStdString();
    for (const int k : {1, 2, 3}) {
        SCOPED_TRACE(k);
        const QVariantMap key{{"K", k}};
        EXPECT_EQ(count(QStringLiteral("tMeisai"), QStringLiteral("SyainKey = :K"), key), 1);
        // Employee 3 went through runOne alone and is the control: his personal memo stays NULL
        // and his InputKubun off, so the second rewrite of 1 and 2 has not spilled over to him.
        const QString memo = k == 3 ? QStringLiteral("IS NULL") : QStringLiteral("= '個%1'").arg(k);
        EXPECT_EQ(count(QStringLiteral("tMeisai"), QStringLiteral("SyainKey = :K AND MemoKojin ") + memo, key), 1);
        EXPECT_EQ(count(QStringLiteral("tMeisaiInput"), QStringLiteral("SyainKey = :K AND InputKubun = :I"),
                        {{"K", k}, {"I", k != 3}}),
                  1);
        // The input row is tied to its payslip by MeisaiKey, so the key given to the new payslip
        // has to be the one stored there.
        EXPECT_EQ(count(QStringLiteral("tMeisaiInput"), QStringLiteral("MeisaiKey = (SELECT SearchKey FROM tMeisai "
                                                                       "WHERE SyainKey = :K)"),
                        key),
                  1);
        EXPECT_EQ(count(QStringLiteral("tNenchoMeisai"), QStringLiteral("Syain = :K AND InputKbn = 0 AND KazeiSikyu <> 999"),
                        key),
                  1);
    }
}

// A run's new payslips take their keys from blocks of the counter: the
// counter stands past every key handed out, what the block left is given
// back at its close, a draw of someone else in between takes a key no
// payslip has, and a run taken back leaves the counter as it was.
TEST_F(Payslip, ARunsNewPayslipsDrawTheirKeysInBlocks)
{
    for (int k = 1; k <= 4; ++k)
        addEmployee({.key = k});
    // The last payslip key drawn, read through a separate database handle.
    const auto counter = [] { return value0(QStringLiteral("SELECT MEISAI FROM mReCount")); };
    const auto keys = [] {
        std::vector<int> out;
        db::Query q(db::Database(QStringLiteral("Kelton")), QStringLiteral("SELECT SearchKey FROM tMeisai ORDER BY 1"));
        for (q.open(); !q.eof(); q.next())
            out.push_back(q.field(0).asInteger());
        return out;
    };
    struct Case {
        const char* name;
        bool otherDraw, commit;
    };
    // The three cases run on one company. The payslips are deleted between them but the counter is
    // not reset, so the expectations are relative to its value before each case.
    for (const Case& c : {Case{"alone", false, true}, Case{"another draw between", true, true},
                          Case{"taken back", false, false}}) {
        SCOPED_TRACE(c.name);
        db::Query(company(), QStringLiteral("DELETE FROM tMeisai")).execSQL();
        db::Query(company(), QStringLiteral("DELETE FROM tMeisaiInput")).execSQL();
        db::Query(company(), QStringLiteral("DELETE FROM tNenchoMeisai")).execSQL();
        const int before = counter();
        ASSERT_TRUE(funcTableOpen(kCaption));
        // Stays 0 when nobody else draws. The checks on it then hold by themselves, since the keys
        // found are all above the counter's earlier value.
        std::int32_t other = 0;
        {
            db::Transaction tr(company());
            // The block must be closed before the transaction ends, so that the keys given back
            // are committed or rolled back together with the payslips.
            TPayslipKeyBlock block(10);
            for (int k = 1; k <= 4; ++k) {
                ASSERT_TRUE(runOne(k, 0));
                // Draws from the same counter after the second payslip, while the block still has
                // keys left for the third and fourth.
                if (k == 2 && c.otherDraw)
                    ASSERT_TRUE(funcReCountDraw(company(), QStringLiteral("MEISAI"), other));
            }
            ASSERT_TRUE(block.close(kCaption));
            if (c.commit)
                tr.commit();
            else
                tr.rollback();
        }
        funcTableClose(kCaption);
        EXPECT_TRUE(notice_.errors.isEmpty()) << notice_.errors.join('\n').toStdString();
        // After the rollback neither the payslips nor the drawn keys may remain: the counter
        // stands where it stood before the block was opened.
        if (!c.commit) {
            EXPECT_EQ(counter(), before);
            EXPECT_TRUE(keys().empty());
            continue;
        }
        const std::vector<int> got = keys();
        ASSERT_EQ(got.size(), 4u);
        EXPECT_GT(got.front(), before);
        EXPECT_EQ(std::find(got.begin(), got.end(), other), got.end());
        // With another draw in between, gaps are allowed; the counter must merely not fall below a
        // key in use, be it a payslip's or the other caller's.
        EXPECT_GE(counter(), std::max(got.back(), int(other)));
        // Undisturbed, the keys follow on without a gap. From a counter of 100 the payslips get
        // 101 to 104 and the counter ends at 104, although the block was opened with 10.
        if (!c.otherDraw) {
            EXPECT_EQ(got, (std::vector<int>{before + 1, before + 2, before + 3, before + 4}));
            EXPECT_EQ(counter(), before + 4);
        }
    }
}

TEST_F(Payslip, SalaryLaidOutAndTotalled)
{
    // Item 14 is a fixed payment priced from the employee's unit price, and item 17 a variable one
    // whose typed amount is kept. Both have HousyuGetugaku set, but GetugakuHenkou is set for 14
    // alone, which decides what enters KoteiChingin below.
    setFields(QStringLiteral("mKoumoku.db"), QStringLiteral("SearchKey"), 14,
              {{"ItemAttr", 0}, {"HousyuGetugaku", true}, {"GetugakuHenkou", true}, {"KoyouHoken", true}});
    setFields(QStringLiteral("mKoumoku.db"), QStringLiteral("SearchKey"), 17,
              {{"ItemAttr", 3}, {"HousyuGetugaku", true}, {"GetugakuHenkou", false}});
    setFields(QStringLiteral("mKoumoku.db"), QStringLiteral("SearchKey"), 15,
              {{"ItemAttr", 0}, {"HousyuGetugaku", true}, {"GetugakuHenkou", true}, {"SyukeiKubun", 0}});
    addEmployee({.key = 1, .nyusyaDay = encodeDate(2020, 4, 1)});
    addEmployee({.key = 2, .kyuyoMeisai = 3, .nyusyaDay = encodeDate(2020, 4, 1)});
    // These balances come back in the attendance slots of the new payslip: 7.5 days in slot 5 and,
    // through the link Kintai14 = 6, 12.5 hours in slot 6.
    setFields(QStringLiteral("tYukyu.DB"), QStringLiteral("Syain"), 1, {{"YukyuZan", 7.5}, {"ZanTime", 12.5}});
    setFields(QStringLiteral("tFuyouSet.DB"), QStringLiteral("Syain"), 1, {{"SumNinzu", 2}});
    setFields(QStringLiteral("tKmkLink.db"), QStringLiteral("SearchKey"), 1, {{"Kintai14", 6}});
    setFields(QStringLiteral("tSKoteiT.DB"), QStringLiteral("Syain"), 2,
              {{"RowID", 1}, {"SikyuKbn", 0}, {"KomokuKbn", 0}, {"Komoku", 15}, {"Tanka", 12000}});
    setFields(QStringLiteral("tSKoteiT.DB"), QStringLiteral("Syain"), 1,
              {{"RowID", 1}, {"SikyuKbn", 0}, {"KomokuKbn", 0}, {"Komoku", 14}, {"Tanka", 300000}});

    ASSERT_TRUE(funcTableOpen(kCaption));
    ASSERT_TRUE(runOne(1, 0));
    // The new payslip: attendance slots of layout 1 hold items 1-12 and 68.
    EXPECT_EQ(CurMeisai.FuyouNinzu, 2);
    EXPECT_EQ(CurMeisai.KintaiKey[5], 5);
    EXPECT_DOUBLE_EQ(CurMeisai.KintaiJikan[5], 7.5);
    EXPECT_DOUBLE_EQ(CurMeisai.KintaiJikan[6], 12.5);
    EXPECT_EQ(CurMeisai.SikyuKey[2], 17);

    // Amounts entered between reading and calculating, the commuting items
    // among them, which never count as remuneration.
    CurShikyuKai = 4;
    ASSERT_TRUE(funcSyainChange(1, 0, true, kCaption));
    procMeisaiDataRead(1);
    // The fixed payment comes from the employee's unit price; the
    // commuting items are typed by hand.
    CurMeisai.SikyuKin[1] = Currency::fromYen(1);
    CurMeisai.SikyuKin[2] = Currency::fromYen(8000);
    CurMeisai.SikyuInput[2] = true;
    CurMeisai.SikyuKey[9] = 29;
    CurMeisai.SikyuKin[9] = Currency::fromYen(5000);
    CurMeisai.SikyuInput[9] = true;
    CurMeisai.SikyuKey[10] = 27;
    CurMeisai.SikyuKin[10] = Currency::fromYen(7000);
    CurMeisai.SikyuInput[10] = true;
    CurMeisai.KintaiJikan[1] = 20;
    ASSERT_TRUE(funcMeisaiDataKeisan(1, 0, kCaption));
    EXPECT_EQ(CurMeisai.SikyuKin[1], Currency::fromYen(300000));
    // Of the four payments, 300000 counts in HousyuKinsen and the 8000 of slot 2 in HousyuGenbutu;
    // the 5000 and 7000 of items 29 and 27 appear in neither. KoteiChingin takes the 300000 alone.
    EXPECT_EQ(CurMeisai.HousyuKinsen, Currency::fromYen(300000));
    EXPECT_EQ(CurMeisai.HousyuGenbutu, Currency::fromYen(8000));
    EXPECT_EQ(CurMeisai.KoteiChingin, Currency::fromYen(300000));
    EXPECT_DOUBLE_EQ(CurMeisai.Kintai1Value, 20);
    ASSERT_TRUE(funcMeisaiDataWrite(1, 0, kCaption));
    ASSERT_TRUE(funcSyainChange(1, 0, true, kCaption));
    procMeisaiDataRead(1);
    EXPECT_EQ(CurMeisai.SikyuKin[2], Currency::fromYen(8000));  // variable item: stored with its flag
    EXPECT_TRUE(CurMeisai.SikyuInput[2]);

    // The daily wage's fixed wage is the personal unit price, negated for a
    // minus item.
    ASSERT_TRUE(runOne(2, 0));
    EXPECT_EQ(CurMeisai.SikyuKey[1], 15);
    EXPECT_TRUE(CurKoumoku.Sikyu.GetugakuHenkou[1]);
    EXPECT_EQ(funcKoteiTankaGet(15, 0), Currency::fromYen(12000));
    EXPECT_EQ(CurMeisai.KoteiChingin, Currency::fromYen(12000));
    // SyukeiKubun 1 turns item 15 into a minus item. The next runOne finds the payslip already
    // there and rewrites it, and the fixed wage goes from 12000 to -12000.
    setFields(QStringLiteral("mKoumoku.db"), QStringLiteral("SearchKey"), 15, {{"SyukeiKubun", 1}});
    ASSERT_TRUE(runOne(2, 0));
    EXPECT_EQ(CurMeisai.KoteiChingin, Currency::fromYen(-12000));
    EXPECT_TRUE(notice_.errors.isEmpty()) << notice_.errors.join('\n').toStdString();
}

// A run keeps the layouts it has read from one employee to the next while
// their tables stay as they were: a layout changed meanwhile (by a query or
// by a cursor) reaches the next employee.
TEST_F(Payslip, ALayoutChangedDuringARunReachesTheNextEmployee)
{
    setFields(QStringLiteral("mKoumoku.db"), QStringLiteral("SearchKey"), 17, {{"ItemMei", QStringLiteral("手当A")}});
    addEmployee({.key = 1});
    addEmployee({.key = 2, .kyuyoMeisai = 3});
    addEmployee({.key = 3});
    addEmployee({.key = 4});
    ASSERT_TRUE(funcTableOpen(kCaption));
    ASSERT_TRUE(runOne(1, 0));
    // A copy, because Layout is overwritten as soon as an employee with another layout is
    // calculated.
    const TSlots<int, kSikyuSlots> layout1 = dmMeisai->Layout.Sikyu;
    // If slot 1 held item 17 already, the change made below would prove nothing.
    ASSERT_NE(layout1[1], 17);
    ASSERT_TRUE(runOne(2, 0));
    EXPECT_EQ(dmMeisai->Layout.designKey, 3);

    db::Query q(company(), QStringLiteral("UPDATE tMeisaiDesign SET Sikyu1 = 17 WHERE SearchKey = 1"));
    q.execSQL();
    ASSERT_TRUE(runOne(3, 0));
    EXPECT_EQ(dmMeisai->Layout.designKey, 1);
    EXPECT_EQ(dmMeisai->Layout.Sikyu[1], 17);
    EXPECT_EQ(CurMeisai.SikyuKey[1], 17);
    EXPECT_EQ(CurKoumoku.Sikyu.ItemMei[1], QStringLiteral("手当A"));
    // Only slot 1 was changed, so slot 2 must read as before: the layout is read again as a whole,
    // not left partly filled.
    EXPECT_EQ(dmMeisai->Layout.Sikyu[2], layout1[2]);

    setFields(QStringLiteral("mKoumoku.db"), QStringLiteral("SearchKey"), 17, {{"ItemMei", QStringLiteral("手当B")}});
    // Employee 2 brings layout 3 in between, so employee 4 returns to layout 1 after the rename
    // and must see the new item name.
    ASSERT_TRUE(runOne(2, 0));
    ASSERT_TRUE(runOne(4, 0));
    EXPECT_EQ(CurKoumoku.Sikyu.ItemMei[1], QStringLiteral("手当B"));
    EXPECT_TRUE(notice_.errors.isEmpty()) << notice_.errors.join('\n').toStdString();
}

TEST_F(Payslip, BonusBasesAndAmount)
{
    // Round 1 falls on 10 July and round 2 on 5 January, so the month before holds a salary for
    // the first and none for the second.
    setCalendar(2024, {encodeDate(2024, 7, 10), encodeDate(2024, 1, 5)}, 6, 1);
    setFields(QStringLiteral("mKoumoku.db"), QStringLiteral("SearchKey"), 14,
              {{"ItemAttr", 1}, {"SyouyoKeisan", true}});
    addEmployee({.key = 1, .nyusyaDay = encodeDate(2020, 4, 1)});
    ASSERT_TRUE(funcTableOpen(kCaption));
    // June's salary, paid 25 June, the calendar month before the bonus.
    CurShikyuKai = 6;
    ASSERT_TRUE(funcSyainChange(1, 0, false, kCaption));
    procMeisaiDataRead(0);
    // Item 14 has SyouyoKeisan set, so its 301001 in June becomes the base the July bonus is
    // reckoned from.
    CurMeisai.SikyuKey[1] = 14;
    CurMeisai.SikyuKin[1] = Currency::fromYen(301001);
    ASSERT_TRUE(funcMeisaiDataKeisan(0, 0, kCaption));
    ASSERT_TRUE(funcMeisaiDataWrite(0, 0, kCaption));
    // Its taxable base, as the calculation stored it, is the bonus's
    // previous-month base.
    setFields(QStringLiteral("tMeisai.DB"), QStringLiteral("SyainKey"), 1, {{"KoujoKin6", 250000}});
    // Makes sure that slot 6 really is the taxable base; with another layout the 250000 set above
    // would land in some other deduction.
    ASSERT_EQ(value0(QStringLiteral("SELECT KoujoKey6 FROM tMeisai WHERE SyainKey = 1")), ItemKey::BonusTaxBase);

    CurShikyuKai = 1;
    ASSERT_TRUE(funcSyainChange(1, 1, false, kCaption));
    procMeisaiDataRead(0);
    // 301001 * 2.5 = 752502.5, which is expected as 752503: the half yen is rounded up.
    CurMeisai.SyoyoRitu = 2.5;
    ASSERT_TRUE(funcMeisaiDataKeisan(0, 1, kCaption));
    EXPECT_EQ(CurMeisai.SyoyoCalcuObj, Currency::fromYen(301001));
    EXPECT_EQ(CurMeisai.SyoyoKazeiObj, Currency::fromYen(250000));
    EXPECT_EQ(CurMeisai.SikyuKey[1], ItemKey::BonusAmount);
    EXPECT_EQ(CurMeisai.SikyuKin[1], Currency::fromYen(752503));
    EXPECT_EQ(CurMeisai.HousyuKinsen, Currency::fromYen(752503));
    ASSERT_TRUE(funcMeisaiDataWrite(0, 1, kCaption));

    // Hand-entered base and amount stay.
    ASSERT_TRUE(funcSyainChange(1, 1, true, kCaption));
    procMeisaiDataRead(1);
    EXPECT_DOUBLE_EQ(CurMeisai.SyoyoRitu, 2.5);
    // The input flag protects the typed base from being replaced by June's 301001, but the amount
    // is still derived from it: 100000 * 2.5 = 250000.
    CurMeisai.SyoyoCalcuObj = Currency::fromYen(100000);
    CurMeisai.SyoyoCalcuInp = true;
    ASSERT_TRUE(funcMeisaiDataKeisan(1, 1, kCaption));
    EXPECT_EQ(CurMeisai.SikyuKin[1], Currency::fromYen(250000));
    CurMeisai.SikyuKin[1] = Currency::fromYen(500000);
    // With the amount itself flagged, the product of base and rate no longer overwrites it.
    CurMeisai.SikyuInput[1] = true;
    ASSERT_TRUE(funcMeisaiDataKeisan(1, 1, kCaption));
    EXPECT_EQ(CurMeisai.SikyuKin[1], Currency::fromYen(500000));

    // Round 2, paid 5 January: no salary the month before, so the prepared
    // bases; without a prepared row they stay as loaded.
    CurShikyuKai = 2;
    procMeisaiDataRead(0);
    // 11 is a marker no calculation here would give. It must still be there after the first
    // calculation and give way to 280000 once a prepared row exists.
    CurMeisai.SyoyoCalcuObj = Currency::fromYen(11);
    ASSERT_TRUE(funcMeisaiDataKeisan(0, 1, kCaption));
    EXPECT_EQ(CurMeisai.SyoyoCalcuObj, Currency::fromYen(11));
    setFields(QStringLiteral("tSyoyoCalcu.DB"), QStringLiteral("SyainKey"), 1,
              {{"SyoyoCalcuObj", 280000}, {"SyoyoKazeiObj", 240000}});
    ASSERT_TRUE(funcMeisaiDataKeisan(0, 1, kCaption));
    EXPECT_EQ(CurMeisai.SyoyoCalcuObj, Currency::fromYen(280000));
    EXPECT_EQ(CurMeisai.SyoyoKazeiObj, Currency::fromYen(240000));
}

TEST_F(Payslip, BonusOfAnEmployeeOnLeave)
{
    setCalendar(2024, {encodeDate(2024, 7, 10)}, 6, 1);
    // The percentage of a bonus paid to an employee on leave.
    KaisyaDef.ShikyuRituS = 60;
    QVariantMap flags{{"SyoyoStart1", true}, {"KyuyoStart6", true}};
    for (int m = 1; m <= 5; ++m) {
        flags.insert(QStringLiteral("KyuyoStart%1").arg(m), true);
        flags.insert(QStringLiteral("KyuyoKakutei%1").arg(m), true);
    }
    setKakutei(flags);
    setFields(QStringLiteral("mKoumoku.db"), QStringLiteral("SearchKey"), 32, {{"KyuShikyuObj", true}});
    // For these employees taisyokuDay is where the leave begins. 1 March lies before the bonus of
    // 10 July and 1 August after it, so the same bonus is reduced for the first and paid in full
    // to the second.
    addEmployee({.key = 1, .syugyoKbn = 4, .nyusyaDay = encodeDate(2020, 4, 1), .taisyokuDay = encodeDate(2024, 3, 1)});
    addEmployee({.key = 2, .syugyoKbn = 4, .nyusyaDay = encodeDate(2020, 4, 1), .taisyokuDay = encodeDate(2024, 8, 1)});
    ASSERT_TRUE(funcTableOpen(kCaption));
    // Nothing is written in this loop, and CurMeisai holds one payslip at a time. After it the
    // results are those of employee 2, which is why employee 1 is calculated again further down.
    for (int key : {1, 2}) {
        CurShikyuKai = 1;
        CurDesignKey = 0;
        ASSERT_TRUE(funcSyainChange(key, 1, false, kCaption));
        procMeisaiDataRead(0);
        CurMeisai.SyoyoRitu = 1;
        CurMeisai.SyoyoCalcuObj = Currency::fromYen(100000);
        CurMeisai.SyoyoCalcuInp = true;
        ASSERT_TRUE(funcMeisaiDataKeisan(0, 1, kCaption));
    }
    // The second is paid before his leave; the first during it, at 60 %.
    EXPECT_EQ(CurMeisai.KyusyokuKbn, 0);
    EXPECT_EQ(CurMeisai.SikyuKin[1], Currency::fromYen(100000));
    ASSERT_TRUE(funcSyainChange(1, 1, false, kCaption));
    procMeisaiDataRead(0);
    CurMeisai.SyoyoRitu = 1;
    CurMeisai.SyoyoCalcuObj = Currency::fromYen(100000);
    CurMeisai.SyoyoCalcuInp = true;
    ASSERT_TRUE(funcMeisaiDataKeisan(0, 1, kCaption));
    EXPECT_EQ(CurMeisai.KyusyokuKbn, 2);
    // 100000 * 1 at 60 % gives 60000.
    EXPECT_EQ(CurMeisai.SikyuKin[1], Currency::fromYen(60000));
    // With KyuShikyuObj off, the same bonus pays nothing during the leave instead of 60 %.
    setFields(QStringLiteral("mKoumoku.db"), QStringLiteral("SearchKey"), 32, {{"KyuShikyuObj", false}});
    CurDesignKey = 0;
    ASSERT_TRUE(funcMeisaiDataKeisan(0, 1, kCaption));
    EXPECT_EQ(CurMeisai.SikyuKin[1], Currency());
}

TEST_F(Payslip, MissingLayoutAndSecondPayslipAreRefused)
{
    // Layout 99 does not exist, so the run stops with a message. The code 00042 is shown there
    // without its leading zeros, as 42.
    addEmployee({.key = 1, .code = QStringLiteral("00042"), .kyuyoMeisai = 99});
    addEmployee({.key = 2});
    ASSERT_TRUE(funcTableOpen(kCaption));
    EXPECT_FALSE(runOne(1, 0));
    EXPECT_FALSE(EngineReady);
    ASSERT_EQ(notice_.messages.size(), 1);
    EXPECT_EQ(notice_.messages[0],
              QStringLiteral("0:給与明細書が設定されていません。,,社員コード：42,社員名　　：社員1,,"
                             "【社員情報設定－基本－Ⅱ】の給与明細書を設定して下さい。"));

    // The refusal turned EngineReady off, so the tables are opened again before employee 2 is
    // calculated.
    ASSERT_TRUE(funcTableOpen(kCaption));
    ASSERT_TRUE(runOne(2, 0));
    CurShikyuKai = 4;
    // Asks for a new payslip although round 4 already has one. Positioning, reading and
    // calculating let it pass; the write is the step that refuses, and it must leave neither a
    // second payslip nor a stray input row.
    ASSERT_TRUE(funcSyainChange(2, 0, false, kCaption));
    procMeisaiDataRead(0);
    ASSERT_TRUE(funcMeisaiDataKeisan(0, 0, kCaption));
    EXPECT_FALSE(funcMeisaiDataWrite(0, 0, kCaption));
    EXPECT_FALSE(EngineReady);
    EXPECT_EQ(count(QStringLiteral("tMeisai")), 1);
    EXPECT_EQ(count(QStringLiteral("tMeisaiInput")), 1);
    ASSERT_FALSE(notice_.errors.isEmpty());
    EXPECT_TRUE(notice_.errors.last().startsWith(QStringLiteral("test(funcMeisaiDataWrite)")));
}

TEST_F(Payslip, FinalisedMonthNeedsTheSocialInsuranceStepAndIsNotRewritten)
{
    addEmployee({.key = 1});
    ASSERT_TRUE(funcTableOpen(kCaption));
    // The payslip is written while the month is still open; finalising it afterwards gives a
    // finalised month with an existing payslip.
    ASSERT_TRUE(runOne(1, 0));
    setKakutei({{"KyuyoStart4", true}, {"KyuyoKakutei4", true}});

    // A finalised month cannot be calculated without an installed social insurance step, and the
    // attempt turns EngineReady off.
    EXPECT_FALSE(runOne(1, 0));
    EXPECT_FALSE(EngineReady);
    ASSERT_EQ(notice_.messages.size(), 1);
    EXPECT_TRUE(notice_.messages[0].startsWith(QStringLiteral("1:社会保険の計算処理が組み込まれていません。")));

    int calls = 0;
    Currency seen;
    // Installs a step of two callbacks, the second of which reports success or failure. One
    // calculation is expected to make two calls in all.
    procSyahoStepInstall({[&] { ++calls; }, [&] {
                              ++calls;
                              seen = CurMeisai.HousyuKinsen;
                              return true;
                          }});
    ASSERT_TRUE(funcTableOpen(kCaption));
    CurShikyuKai = 4;
    ASSERT_TRUE(funcSyainChange(1, 0, true, kCaption));
    procMeisaiDataRead(1);
    ASSERT_TRUE(funcMeisaiDataKeisan(1, 0, kCaption));
    EXPECT_EQ(calls, 2);
    // The calculation goes through with the step installed, but writing to a finalised month is a
    // separate barrier and is still refused.
    EXPECT_FALSE(funcMeisaiDataWrite(1, 0, kCaption));
    EXPECT_TRUE(notice_.messages.last().contains(QStringLiteral("確定済み")));
    // The run finalising the month writes it; a run naming another payment
    // does not.
    FinalisingRun = {1, 4};
    EXPECT_FALSE(funcMeisaiDataWrite(1, 0, kCaption));
    FinalisingRun = {0, 4};
    EXPECT_TRUE(funcMeisaiDataWrite(1, 0, kCaption));
    // Cleared again so that the permission does not outlast the run it was given for.
    FinalisingRun = {};

    // A step that returns false makes the calculation fail and turns EngineReady off.
    procSyahoStepInstall({[] {}, [] { return false; }});
    ASSERT_TRUE(funcTableOpen(kCaption));
    CurShikyuKai = 4;
    ASSERT_TRUE(funcSyainChange(1, 0, true, kCaption));
    procMeisaiDataRead(1);
    EXPECT_FALSE(funcMeisaiDataKeisan(1, 0, kCaption));
    EXPECT_FALSE(EngineReady);
}

TEST_F(Payslip, RetroactiveModePricesFixedPaymentsFromTodaysTables)
{
    constexpr int kBasePay = 14;  // a fixed payment of layout 1
    addEmployee({.key = 1});
    // Appends one row to a company table, setting the named columns and leaving the others as
    // append made them.
    const auto add = [this](const QString& table, const QVariantMap& values) {
        db::Table t(company(), table);
        t.append();
        for (auto it = values.begin(); it != values.end(); ++it)
            t.field(it.key()).setValue(it.value());
        t.post();
    };
    // The employee has a price of his own, 250000, and also points to row 3, column 2 of the price
    // table, where 260000 stands. The two differ so that the result tells which was used.
    add(QStringLiteral("tSKoteiT.DB"), {{"Syain", 1}, {"RowID", 1}, {"SikyuKbn", 0}, {"KomokuKbn", 0},
                                        {"Komoku", kBasePay}, {"Tanka", 250000}, {"KoteiTRec", 3}, {"KoteiTCol", 2}});
    add(QStringLiteral("tKoteiT.DB"), {{"SearchKey", 3}, {"Tanka2", 260000}});
    // March's history recorded the cell; February's has no row for the item.
    add(QStringLiteral("tBMFree.DB"), {{"SearchKey", 1}, {"SyainKey", 1}, {"ShikyuKubun", 0}, {"SyoriNen", 2024},
                                       {"ShikyuKai", 3}, {"FreeItemKey", kBasePay}, {"FreeItem", 240000},
                                       {"KoteiTRec", 3}, {"KoteiTCol", 2}});
    ASSERT_TRUE(funcTableOpen(kCaption));
    ASSERT_TRUE(funcMeisaiDesignRead(1));
    int slot = 0;
    // Finds the first slot of the layout that holds the item; the loop ends there, and 0 means the
    // layout lacks it.
    for (int s = 1; s <= kSikyuSlots && !slot; ++s)
        if (dmMeisai->Layout.Sikyu[s] == kBasePay)
            slot = s;
    ASSERT_GT(slot, 0);
    CurShikyuKai = 4;
    ASSERT_TRUE(funcSyainChange(1, 0, false, kCaption));
    SokyuFlg = true;
    // March's history names the cell, so today's price there, 260000, applies. February has no
    // history for the item, so the employee's own 250000 does. The 240000 put into the slot must
    // give way in both.
    for (const auto& [month, price] : {std::pair{3, 260000}, std::pair{2, 250000}}) {
        SokyuSyoriNen = 2024;
        SokyuShikyuKai = month;
        procMeisaiDataRead(0);
        CurMeisai.SikyuKey[slot] = kBasePay;
        CurMeisai.SikyuKin[slot] = Currency::fromYen(240000);
        ASSERT_TRUE(funcMeisaiDataKeisan(1, 0, kCaption));
        EXPECT_EQ(CurMeisai.SikyuKin[slot], Currency::fromYen(price)) << month;
    }
    // Outside retroactive mode a fixed payment is the employee's own price.
    SokyuFlg = false;
    procMeisaiDataRead(0);
    CurMeisai.SikyuKey[slot] = kBasePay;
    CurMeisai.SikyuKin[slot] = Currency::fromYen(240000);
    ASSERT_TRUE(funcMeisaiDataKeisan(1, 0, kCaption));
    EXPECT_EQ(CurMeisai.SikyuKin[slot], Currency::fromYen(250000));
}

// A run keeps the pay order while its inputs stay as they were: a bonus
// place, a flag or the company record changed between two calls reaches the
// second, by this process or by another workstation's commit.
TEST_F(Payslip, ThePayOrderOfARunFollowsItsTablesAndTheCompanyRecord)
{
    setCalendar(2024, {encodeDate(2024, 7, 25)}, 7, 1);
    QVariantMap flags{{"KyuyoStart7", true}, {"SyoyoStart1", true}};
    for (int m = 1; m <= 6; ++m) {
        flags.insert(QStringLiteral("KyuyoStart%1").arg(m), true);
        flags.insert(QStringLiteral("KyuyoKakutei%1").arg(m), true);
    }
    // January to June are begun and finalised, July's salary and the first bonus begun and still
    // open, so the bonus and the July salary compete for places 7 and 8.
    setKakutei(flags);
    setFields(QStringLiteral("tTaihiKbn.DB"), QStringLiteral("SearchKey"), 1, {{"Set5", QStringLiteral("7")}});
    ASSERT_TRUE(funcTableOpen(kCaption));
    // Returns the place of the first bonus, code 13, among the 16 entries, with the current
    // position. Entry 0 is not searched, and a place of 0 means the bonus was not found.
    const auto bonusPlace = [] {
        TSikyuOrder order{};
        TSikyuDates paid{}, closed{};
        int position = 0;
        EXPECT_TRUE(funcGetSikyuKai(order, paid, closed, kCaption, position));
        int place = 0;
        for (int p = 1; p <= 16; ++p)
            if (order[std::size_t(p)] == 13)
                place = p;
        return std::pair{place, position};
    };
    // Set5 puts the bonus at place 7, ahead of July's salary; changing it to 8 below moves it
    // behind.
    EXPECT_EQ(bonusPlace(), std::pair(7, 8));

    setFields(QStringLiteral("tTaihiKbn.DB"), QStringLiteral("SearchKey"), 1, {{"Set5", QStringLiteral("8")}});
    EXPECT_EQ(bonusPlace(), std::pair(8, 8));
    setKakutei({{"KyuyoKakutei7", true}});
    // Finalising July alone leaves the position at 8, since the bonus there is still open. Once
    // the bonus is finalised too, the position moves on to 9.
    EXPECT_EQ(bonusPlace(), std::pair(8, 8));
    setKakutei({{"SyoyoKakutei1", true}});
    EXPECT_EQ(bonusPlace(), std::pair(8, 9));

    // Idle, the program lets go of its snapshot; then another workstation
    // commits.
    QElapsedTimer idle;
    idle.start();
    // Events are processed while waiting, because a plain sleep would keep the event loop from
    // running and the program would not become idle.
    while (idle.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    sqlite3* other = nullptr;
    // A bare SQLite connection bypasses the database layer, so the change cannot be noticed
    // through this process's own cursors or queries. The timeout lets it wait for a lock instead
    // of failing at once.
    ASSERT_EQ(sqlite3_open((dataFolder() + QStringLiteral("/tables.sqlite3")).toUtf8().constData(), &other), SQLITE_OK);
    sqlite3_busy_timeout(other, 5000);
    EXPECT_EQ(sqlite3_exec(other, "UPDATE tTaihiKbn SET Set5 = '7'", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_EQ(bonusPlace(), std::pair(7, 9));

    const double august = encodeDate(2024, 8, 10);
    // Changes the company record in memory without touching a table. With the bonus now on 10
    // August, it falls after July's salary and takes place 8, although Set5 still says 7.
    std::memcpy(&KaisyaDef.SyoyoSikyu01, &august, sizeof august);
    EXPECT_EQ(bonusPlace(), std::pair(8, 9));
    EXPECT_TRUE(notice_.errors.isEmpty()) << notice_.errors.join('\n').toStdString();
}

}  // namespace
}  // namespace wd::enginetest
