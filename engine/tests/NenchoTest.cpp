#include "engine/dmMeisai.h"
#include "engine/tests/CompanyTables.h"
#include "engine/tests/EngineFixture.h"
#include "engine/uNencho.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGlobal.h"
#include "platform/core/datetime.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "schema/CompanySchema.h"

#include <functional>
#include <optional>
#include <vector>

using namespace wd;
using namespace wd::enginetest;

namespace {

class NenchoTables : public ::testing::Test {
protected:
    NenchoTables()
        : company({"mSyain", "tFuyouSet", "tFamily", "tNenchoData", "tNenchoMeisai", "tKakutei"}),
          syain(company.db, QStringLiteral("mSyain.DB")),
          fuyouSet(company.db, QStringLiteral("tFuyouSet.DB")),
          family(company.db, QStringLiteral("tFamily.DB")),
          nenchoData(company.db, QStringLiteral("tNenchoData.DB")),
          nenchoMeisai(company.db, QStringLiteral("tNenchoMeisai.DB"))
    {
        clearRecord(kaisya);
        kaisya.SyoriNen = 2025;
        setKyuyoSimebi(kaisya, 12, encodeDate(2025, 12, 20));
    }

    void addEmployee(int key, QVariantMap more = {})
    {
        QVariantMap v{{"SearchKey", key}, {"NenchoSyori", 0}, {"SyugyoKbn", 0}, {"GensenKbn", 0}, {"Sex", 0}};
        v.insert(more);
        addRow(syain, v);
    }
    void payment(int key, int kind, int kai, int input, int kazei, int syaho, int zeigaku)
    {
        addRow(nenchoMeisai, {{"Syain", key}, {"SikyuKbn", kind}, {"SikyuKai", kai}, {"InputKbn", input},
                              {"KazeiSikyu", kazei}, {"SyahoKoujyo", syaho}, {"CalcZeigaku", zeigaku},
                              {"Genzei", 0}, {"FuyouSu", 0}});
    }
    bool calc(int key)
    {
        EXPECT_TRUE(syain.locate(QStringLiteral("SearchKey"), {key}));
        TNenchoTables t{syain, fuyouSet, family, nenchoData, nenchoMeisai};
        return nenchoKeisan(t, kaisya, key);
    }
    QVariant stored(int key, const char* field)
    {
        return nenchoData.lookup(QStringLiteral("Syain"), {key}, QString::fromLatin1(field));
    }

    CompanyTables company;
    db::Table syain, fuyouSet, family, nenchoData, nenchoMeisai;
    TKaisyaDef kaisya;
};

}  // namespace

TEST_F(NenchoTables, RecalculationKeepsWhatTheDataEntryTyped)
{
    // The 2025 worked case with a spouse of income 580,000 and one general
    // dependant, from totals typed by hand.
    addEmployee(1);
    addRow(fuyouSet, {{"Syain", 1}, {"HaiguKbn", true}, {"KojoHaiguKbn", true}, {"Ippan", 1}});
    addRow(family, {{"Syain", 1}, {"GroupKbn", 0}, {"RowID", 1}, {"FuyoKbn", 0}, {"Gensen", 0}});
    addRow(nenchoData, {{"Syain", 1}, {"InputFlg", true}, {"CalcFlg", true}, {"KazeiKyuyo", 5'000'000},
                        {"SyahoKyuyo", 720'000}, {"GensenKyuyo", 100'000}, {"ISeimeiHoken", 100'000},
                        {"HaiguSyotoku", 580'000}, {"Tekiyo1", QStringLiteral("前職分を含む")},
                        {"Tekiyo4", QStringLiteral("再計算")}, {"Miharaikin", 1'234}, {"Michosyukin", 55},
                        {"PrSyubetsuKbn", 3}, {"TukinSeisan", QStringLiteral("定期券")}});
    payment(1, 0, 1, 0, 400'000, 50'000, 9'000);  // ignored: the totals are typed

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(calc(1));
        EXPECT_TRUE(stored(1, "InputFlg").toBool());
        EXPECT_EQ(stored(1, "KazeiKyuyo").toDouble(), 5'000'000);
        EXPECT_EQ(stored(1, "GensenKyuyo").toDouble(), 100'000);
        EXPECT_EQ(stored(1, "HaiguSyotoku").toDouble(), 580'000);
        EXPECT_EQ(stored(1, "Tekiyo1").toString(), QStringLiteral("前職分を含む"));
        EXPECT_EQ(stored(1, "Tekiyo4").toString(), QStringLiteral("再計算"));
        EXPECT_EQ(stored(1, "Miharaikin").toDouble(), 1'234);
        EXPECT_EQ(stored(1, "Michosyukin").toDouble(), 55);
        EXPECT_EQ(stored(1, "PrSyubetsuKbn").toInt(), 3);
        EXPECT_EQ(stored(1, "TukinSeisan").toString(), QStringLiteral("定期券"));
        EXPECT_EQ(stored(1, "SyotokuKoujyo").toDouble(), 2'200'000);
        EXPECT_EQ(stored(1, "KakuteiNenzei").toDouble(), 69'400);
        EXPECT_EQ(stored(1, "KabusokuKin").toDouble(), -30'600);
        EXPECT_EQ(stored(1, "Kanpu").toDouble(), 30'600);
    }
    EXPECT_EQ(nenchoData.recordCount(), 1);
}

TEST_F(NenchoTables, PaymentRowsAddUpOnceEach)
{
    addEmployee(2);
    addRow(nenchoData, {{"Syain", 2}, {"CalcFlg", true}, {"TukinSeisanKin", 20'000}});
    payment(2, 0, 1, 0, 300'000, 40'000, 7'000);
    payment(2, 0, 1, 1, 320'000, 42'000, 8'000);  // corrects month 1
    payment(2, 0, 2, 0, 300'000, 40'000, 7'000);
    payment(2, 0, 12, 0, 300'000, 40'000, 9'000);  // settles the adjustment
    payment(2, 1, 1, 0, 500'000, 70'000, 20'000);
    payment(3, 0, 1, 0, 999'000, 1, 1);  // another employee

    ASSERT_TRUE(calc(2));
    EXPECT_EQ(stored(2, "KazeiKyuyo").toDouble(), 920'000 - 20'000);
    EXPECT_EQ(stored(2, "SyahoKyuyo").toDouble(), 122'000);
    EXPECT_EQ(stored(2, "GensenKyuyo").toDouble(), 15'000);
    EXPECT_EQ(stored(2, "KazeiSyoyo").toDouble(), 500'000);
    EXPECT_EQ(stored(2, "GensenSyoyo").toDouble(), 20'000);

    // A leaver adjusted on leaving counts only what he was paid; the tax
    // of month 12 is no longer the adjustment's.
    syain.locate(QStringLiteral("SearchKey"), {2});
    syain.edit();
    syain["SyugyoKbn"].setAsInteger(2);
    syain["LastKyuyo"].setAsInteger(2);
    syain["LastSyoyo"].setAsInteger(-1);
    syain["TaisyokuDay"].setAsDateTime(encodeDate(2025, 2, 28));
    syain.post();
    ASSERT_TRUE(calc(2));
    EXPECT_EQ(stored(2, "KazeiKyuyo").toDouble(), 620'000 - 20'000);
    EXPECT_EQ(stored(2, "GensenKyuyo").toDouble(), 15'000);
    EXPECT_EQ(stored(2, "KazeiSyoyo").toDouble(), 0);
    EXPECT_EQ(stored(2, "Kanpu").toDouble(), 15'000);
}

// A new payment's row is inserted without a look first; a row of that
// payment already there (a stale one, or one another writer left) is
// rewritten, never repeated, and the corrected row beside it stays. The
// refused insert leaves the transaction it ran in usable.
TEST_F(NenchoTables, AFreshPaymentRowIsWrittenOnceWhateverIsThere)
{
    struct Case {
        bool fresh, stale, inTransaction;
    };
    for (const Case c : {Case{true, false, false}, Case{true, true, false}, Case{true, true, true},
                         Case{false, true, false}, Case{false, false, true}}) {
        SCOPED_TRACE(testing::Message() << c.fresh << c.stale << c.inTransaction);
        while (!nenchoMeisai.isEmpty()) {
            nenchoMeisai.first();
            nenchoMeisai.deleteRecord();
        }
        payment(5, 0, 4, 1, 1, 1, 1);  // a correction of the same payment
        if (c.stale)
            payment(5, 0, 4, 0, 999, 99, 9);
        std::optional<db::Transaction> tx;
        if (c.inTransaction)
            tx.emplace(company.db);
        writeNenchoMeisai(nenchoMeisai, {5, 0, 4, 2, 300'000, 40'000, 7'000}, c.fresh);
        writeNenchoMeisai(nenchoMeisai, {6, 0, 4, 0, 200'000, 30'000, 5'000}, c.fresh);
        if (tx)
            tx->commit();

        std::vector<QVariantList> rows;
        for (nenchoMeisai.first(); !nenchoMeisai.eof(); nenchoMeisai.next()) {
            QVariantList r;
            for (const char* f : {"Syain", "SikyuKai", "InputKbn", "FuyouSu", "KazeiSikyu", "SyahoKoujyo",
                                  "CalcZeigaku", "Genzei"})
                r.append(nenchoMeisai[f].asFloat());
            rows.push_back(r);
        }
        const std::vector<QVariantList> want{{5.0, 4.0, 0.0, 2.0, 300'000.0, 40'000.0, 7'000.0, 0.0},
                                             {5.0, 4.0, 1.0, 0.0, 1.0, 1.0, 1.0, 0.0},
                                             {6.0, 4.0, 0.0, 0.0, 200'000.0, 30'000.0, 5'000.0, 0.0}};
        EXPECT_EQ(rows, want);
    }
}

namespace {

// Every row of a payment table as stored, in key order: each value with
// its storage kind (2 an integer, 2.0 a real, NULL).
std::string storedPaymentRows(const db::Database& db, const QString& table = QStringLiteral("tNenchoMeisai"))
{
    db::Query q(db, QStringLiteral("SELECT Syain || '|' || SikyuKbn || '|' || SikyuKai || '|' || InputKbn || '|' || "
                                   "quote(FuyouSu) || '|' || quote(KazeiSikyu) || '|' || quote(SyahoKoujyo) || '|' || "
                                   "quote(CalcZeigaku) || '|' || quote(Genzei) FROM %1 "
                                   "ORDER BY Syain, SikyuKbn, SikyuKai, InputKbn")
                        .arg(table));
    QStringList rows;
    for (q.open(); !q.eof(); q.next())
        rows << q.field(0).asString();
    return rows.join(u'\n').toStdString();
}

qint64 totalChanges(const db::Database& db)
{
    db::Query q(db, QStringLiteral("SELECT total_changes()"));
    q.open();
    return q.field(0).asLargeInt();
}

}  // namespace

// A payment's row written again is left alone when it holds the figures
// already (nothing written: neither the file nor the table's change counter
// moves), is brought up to date when any figure differs or is empty, and is
// appended when there is none; the corrected row of the payment and the
// rows of other payments stay as they are. A cursor standing on the row
// reads the new figures; a filter on the table is let go of first.
TEST_F(NenchoTables, ARewrittenPaymentRowIsWrittenWhereAFigureDiffers)
{
    const TNenchoMeisaiRow row{5, 0, 4, 2, 300'000, 40'000, 7'000};
    const QString written = QStringLiteral("5|0|4|0|2|300000.0|40000.0|7000.0|0.0");
    const QVariantMap holds{{"Syain", 5},         {"SikyuKbn", 0},         {"SikyuKai", 4},
                            {"InputKbn", 0},      {"FuyouSu", 2},          {"KazeiSikyu", 300'000},
                            {"SyahoKoujyo", 40'000}, {"CalcZeigaku", 7'000}, {"Genzei", 0}};
    struct Case {
        const char* name;
        bool present;
        const char* field;  // the stored figure that differs, or nullptr
        QVariant value;
        bool write;
    };
    const Case cases[] = {
        {"absent", false, nullptr, {}, true},
        {"holds", true, nullptr, {}, false},
        {"dependants", true, "FuyouSu", 3, true},
        {"taxable", true, "KazeiSikyu", 300'001, true},
        {"insurance", true, "SyahoKoujyo", 39'999, true},
        {"tax", true, "CalcZeigaku", 0, true},
        {"reduction", true, "Genzei", 500, true},
        {"empty figure", true, "Genzei", QVariant(), true},
    };
    for (const bool inTransaction : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (inTransaction ? " in a transaction" : ""));
            company.db.execSQL(QStringLiteral("DELETE FROM tNenchoMeisai"));
            payment(5, 0, 4, 1, 1, 1, 1);            // the corrected row of the payment
            payment(5, 0, 5, 0, 300'000, 40'000, 0);  // the next month's
            payment(6, 0, 4, 0, 300'000, 40'000, 0);  // another employee's
            if (c.present) {
                QVariantMap stored = holds;
                if (c.field)
                    stored.insert(QString::fromLatin1(c.field), c.value);
                addRow(nenchoMeisai, stored);
                ASSERT_TRUE(nenchoMeisai.locate(QStringLiteral("Syain;SikyuKbn;SikyuKai;InputKbn"), {5, 0, 4, 0}));
                nenchoMeisai.field(QStringLiteral("FuyouSu")).asInteger();
            }
            // The payment's row comes first in the key's order.
            QStringList want = QString::fromStdString(storedPaymentRows(company.db)).split(u'\n');
            if (c.present)
                want.removeFirst();
            want.prepend(written);
            nenchoMeisai.setFilter(QStringLiteral("Syain = 6"));
            const db::ChangeStamp before = nenchoMeisai.changeStamp();
            const qint64 changes = totalChanges(company.db);

            std::optional<db::Transaction> tx;
            if (inTransaction)
                tx.emplace(company.db);
            writeNenchoMeisai(nenchoMeisai, row, false);
            if (c.present) {
                // Read where the cursor stood before the write.
                EXPECT_EQ(nenchoMeisai.field(QStringLiteral("FuyouSu")).asInteger(), 2);
                EXPECT_EQ(nenchoMeisai.field(QStringLiteral("KazeiSikyu")).asFloat(), 300'000);
                EXPECT_EQ(nenchoMeisai.field(QStringLiteral("Genzei")).asFloat(), 0);
                EXPECT_FALSE(nenchoMeisai.field(QStringLiteral("Genzei")).isNull());
            }
            if (tx)
                tx->commit();

            EXPECT_TRUE(nenchoMeisai.filter().isEmpty());
            EXPECT_EQ(storedPaymentRows(company.db), want.join(u'\n').toStdString());
            EXPECT_EQ(nenchoMeisai.changeStamp() == before, !c.write);
            EXPECT_EQ(totalChanges(company.db) == changes, !c.write);
            // Written a second time, it holds the figures.
            const db::ChangeStamp after = nenchoMeisai.changeStamp();
            writeNenchoMeisai(nenchoMeisai, row, false);
            EXPECT_EQ(nenchoMeisai.changeStamp(), after);
            EXPECT_EQ(storedPaymentRows(company.db), want.join(u'\n').toStdString());
        }
}

// A row rewritten after its payment's row was inserted by the kept insert
// (whose row number the rewrite goes by) is the payment's own whatever
// happened to that row since: a row of another payment that took its
// number is never written, a row renumbered is found by its key, a row
// rolled back is appended again.
TEST_F(NenchoTables, ARewriteAfterAKeptInsertFindsThePaymentsOwnRow)
{
    const auto exec = [&](const QString& sql) { company.db.execSQL(sql); };
    const auto rowidOf = [&](int syain) {
        db::Query q(company.db, QStringLiteral("SELECT _rowid_ FROM tNenchoMeisai WHERE Syain = %1").arg(syain));
        q.open();
        return q.eof() ? qint64(-1) : q.field(0).asLargeInt();
    };
    const QString other = QStringLiteral("INSERT INTO tNenchoMeisai (Syain, SikyuKbn, SikyuKai, InputKbn, FuyouSu, "
                                         "KazeiSikyu, SyahoKoujyo, CalcZeigaku, Genzei) VALUES (7, 0, 4, 0, 1, 1.0, "
                                         "1.0, 1.0, 0.0)");
    struct Case {
        const char* name;
        std::function<void()> meanwhile;
        const char* want;
    };
    const Case cases[] = {
        {"its number taken by another payment's row",
         [&] {
             const qint64 was = rowidOf(5);
             exec(QStringLiteral("DELETE FROM tNenchoMeisai WHERE Syain = 5"));
             exec(other);
             ASSERT_EQ(rowidOf(7), was);
         },
         "5|0|4|0|3|310000.0|41000.0|7100.0|0.0\n7|0|4|0|1|1.0|1.0|1.0|0.0"},
        {"renumbered", [&] { exec(QStringLiteral("UPDATE tNenchoMeisai SET _rowid_ = _rowid_ + 100")); },
         "5|0|4|0|3|310000.0|41000.0|7100.0|0.0"},
        {"rolled back", {}, "5|0|4|0|3|310000.0|41000.0|7100.0|0.0\n7|0|4|0|1|1.0|1.0|1.0|0.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM tNenchoMeisai"));
        {
            db::Transaction tx(company.db);
            TNenchoMeisaiInserter inserter(company.db, QStringLiteral("tNenchoMeisai.DB"));
            ASSERT_TRUE(inserter.usable());
            ASSERT_TRUE(inserter.insert({5, 0, 4, 2, 300'000, 40'000, 7'000}));
            if (c.meanwhile) {
                tx.commit();
                c.meanwhile();
            } else {
                const qint64 was = rowidOf(5);
                tx.rollback();
                exec(other);
                ASSERT_EQ(rowidOf(7), was);
            }
        }
        writeNenchoMeisai(nenchoMeisai, {5, 0, 4, 3, 310'000, 41'000, 7'100}, false);
        EXPECT_EQ(storedPaymentRows(company.db), c.want);
    }
}

// A table laid out otherwise than the company's (a figure of another kind,
// no key of the payment) is written by its cursor, to the same rows.
TEST_F(NenchoTables, APaymentTableLaidOutOtherwiseIsWrittenByItsCursor)
{
    const db::TableDef def = paymentRowsLaidOutOtherwise(QStringLiteral("tNenchoMeisaiOther.DB"));
    company.db.createTable(def);
    db::Table other(company.db, def.name);
    addRow(other, {{"Syain", 5}, {"SikyuKbn", 0}, {"SikyuKai", 4}, {"InputKbn", 1}, {"KazeiSikyu", 1}});

    writeNenchoMeisai(other, {5, 0, 4, 2, 300'000, 40'000, 7'000}, false);
    writeNenchoMeisai(other, {6, 0, 4, 0, 1, 2, 3}, false);
    writeNenchoMeisai(other, {5, 0, 4, 3, 300'000, 40'000, 7'000}, false);
    const db::ChangeStamp before = other.changeStamp();
    writeNenchoMeisai(other, {5, 0, 4, 3, 300'000, 40'000, 7'000}, false);
    EXPECT_EQ(other.changeStamp(), before);
    EXPECT_EQ(storedPaymentRows(company.db, QStringLiteral("tNenchoMeisaiOther")),
              "5|0|4|0|3.0|300000.0|40000.0|7000.0|0.0\n"
              "5|0|4|1|NULL|1.0|NULL|NULL|NULL\n"
              "6|0|4|0|0.0|1.0|2.0|3.0|0.0");
}

// The company's run leaves every result row as each employee's own
// calculation leaves it: corrected payments, rows of no kind, leavers up to
// their last salary or bonus, the settling payment of either method, hand
// totals, dependants and families, employees without payments.
TEST_F(NenchoTables, TheCompanysRunWritesWhatEachEmployeesCalculationWrites)
{
    for (int key : {1, 2, 3, 4, 5, 6})
        addEmployee(key);
    const auto set = [&](int key, const QVariantMap& fields) {
        ASSERT_TRUE(syain.locate(QStringLiteral("SearchKey"), {key}));
        syain.edit();
        for (auto it = fields.begin(); it != fields.end(); ++it)
            syain[it.key()].setValue(it.value());
        syain.post();
    };
    set(3, {{"SyugyoKbn", 2}, {"LastKyuyo", 6}, {"TaisyokuDay", QDate(2025, 6, 30)}});
    set(4, {{"SyugyoKbn", 5}, {"LastKyuyo", -1}, {"LastSyoyo", 1}, {"TaisyokuDay", QDate(2025, 3, 31)}});
    set(5, {{"NenchoSyori", 2}});
    set(6, {{"GensenKbn", 1}});
    for (int key : {1, 2, 3, 4, 5}) {
        for (int m = 1; m <= 12; ++m)
            payment(key, 0, m, 0, 250'000 + key * 10'000 + m * 1'111, 36'000 + m * 7, 5'000 + key * 100 + m);
        for (int r = 1; r <= 2; ++r)
            payment(key, 1, r, 0, 400'000 + key * 5'000, 58'000 + r, 12'000 + r * 3);
    }
    payment(2, 0, 3, 1, 301'000, 40'500, 7'777);  // corrects March
    payment(2, 1, 1, 1, 450'000, 60'000, 13'000);  // corrects the first bonus
    payment(2, 0, 4, 2, 999'999, 9, 9);            // a row of no kind of input
    payment(4, 0, -1, 0, 120'000, 17'000, 2'500);  // his last salary, marked -1
    payment(6, 2, 1, 0, 888'888, 8, 8);            // a payment of no kind
    addRow(nenchoData, {{"Syain", 5}, {"CalcFlg", true}, {"TukinSeisanKin", 15'000}});
    addRow(nenchoData, {{"Syain", 1}, {"InputFlg", true}, {"CalcFlg", true}, {"KazeiKyuyo", 4'000'000},
                        {"SyahoKyuyo", 550'000}});
    addRow(fuyouSet, {{"Syain", 1}, {"HaiguKbn", true}, {"KojoHaiguKbn", true}, {"Ippan", 2}});
    addRow(fuyouSet, {{"Syain", 3}, {"Tokutei", 1}});
    addRow(family, {{"Syain", 1}, {"GroupKbn", 0}, {"RowID", 1}, {"FuyoKbn", 0}, {"Gensen", 0}});
    addRow(family, {{"Syain", 1}, {"GroupKbn", 1}, {"RowID", 2}, {"FuyoKbn", 1}, {"Gensen", 1},
                    {"BirthDay", QDate(2010, 5, 5)}});

    const std::vector<int> keys{3, 1, 6, 2, 5, 4};
    const auto results = [&] {
        QStringList rows;
        for (nenchoData.first(); !nenchoData.eof(); nenchoData.next()) {
            QStringList cells;
            for (int c = 0; c < nenchoData.fieldCount(); ++c)
                cells << nenchoData.field(c).asString();
            rows << cells.join(u'|');
        }
        return rows;
    };
    QStringList each;
    {
        db::Transaction tr(company.db);
        for (int key : keys)
            ASSERT_TRUE(calc(key)) << key;
        each = results();
        tr.rollback();
    }
    ASSERT_EQ(each.size(), 6);
    db::Transaction tr(company.db);
    TNenchoTables t{syain, fuyouSet, family, nenchoData, nenchoMeisai};
    int steps = 0;
    ASSERT_TRUE(nenchoKeisanAll(t, kaisya, keys, [&] { ++steps; }));
    EXPECT_EQ(steps, 6);
    EXPECT_EQ(results(), each);
}

// Once the payment that settles the adjustment is finalised, the tax it
// withheld stays the over/under amount whatever the year comes to since;
// the annual tax follows the data. Nothing else is held so: a payment not
// finalised, another method's payment, a leaver adjusted on his own.
TEST_F(NenchoTables, AFinalisedSettlementStaysWhatThePaymentSettled)
{
    db::Table kakutei(company.db, QStringLiteral("tKakutei.DB"));
    addRow(kakutei, {{"KyuyoKakutei12", false}});
    const struct {
        const char* what;
        int method;
        QVariantMap leaving;
        const char* finalised;
        bool kept;
    } cases[] = {
        {"December finalised", 0, {}, "KyuyoKakutei12", true},
        {"December open", 0, {}, nullptr, false},
        {"bonus round 2 finalised", 2, {}, "SyoyoKakutei2", true},
        {"December finalised, adjusted with round 2", 2, {}, "KyuyoKakutei12", false},
        {"a leaver adjusted on his own",
         0,
         {{"SyugyoKbn", 2}, {"TaisyokuDay", QDate(2025, 12, 10)}, {"LastKyuyo", 12}},
         "KyuyoKakutei12",
         false},
    };
    int key = 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        kakutei.first();
        kakutei.edit();
        for (const char* flag : {"KyuyoKakutei12", "SyoyoKakutei2"})
            kakutei[QString::fromLatin1(flag)].setAsBoolean(c.finalised && qstrcmp(flag, c.finalised) == 0);
        kakutei.post();
        QVariantMap master = c.leaving;
        master.insert(QStringLiteral("NenchoSyori"), c.method);
        addEmployee(++key, master);
        // The settling payment refunded 3,000, which the year no longer gives.
        for (int m = 1; m <= 12; ++m)
            payment(key, 0, m, 0, 300'000, 40'000, c.method == 0 && m == 12 ? -3'000 : 7'000);
        for (int r = 1; r <= 2; ++r)
            payment(key, 1, r, 0, 400'000, 58'000, c.method == 2 && r == 2 ? -3'000 : 12'000);
        for (const bool batch : {false, true}) {
            SCOPED_TRACE(batch ? "the company's run" : "the employee's");
            TNenchoTables t{syain, fuyouSet, family, nenchoData, nenchoMeisai};
            ASSERT_TRUE(batch ? nenchoKeisanAll(t, kaisya, {key}) : calc(key));
            const double annual = stored(key, "KakuteiNenzei").toDouble();
            const double withheld = stored(key, "GensenKyuyo").toDouble() + stored(key, "GensenSyoyo").toDouble();
            EXPECT_GT(annual, 0);
            EXPECT_EQ(stored(key, "KabusokuKin").toDouble(), c.kept ? -3'000 : annual - withheld);
            EXPECT_EQ(stored(key, "Kanpu").toDouble(), -stored(key, "KabusokuKin").toDouble());
        }
    }
}

TEST_F(NenchoTables, NotAdjustedEmployees)
{
    // GensenKbn 1: the new result row is not adjusted.
    addEmployee(4, {{"GensenKbn", 1}});
    payment(4, 0, 1, 0, 300'000, 40'000, 7'000);
    ASSERT_TRUE(calc(4));
    EXPECT_FALSE(stored(4, "CalcFlg").toBool());
    EXPECT_EQ(stored(4, "KabusokuKin").toDouble(), 0);
    EXPECT_EQ(stored(4, "GensenKyuyo").toDouble(), 7'000);

    // A leaver without adjustment, gone before the reference date.
    addEmployee(5, {{"SyugyoKbn", 1}, {"TaisyokuDay", QDate(2025, 6, 30)}, {"LastKyuyo", 6}});
    payment(5, 0, 1, 0, 300'000, 40'000, 7'000);
    ASSERT_TRUE(calc(5));
    EXPECT_FALSE(stored(5, "CalcFlg").toBool());
    EXPECT_EQ(stored(5, "KoujyoGoKingaku").toDouble(), 0);
    EXPECT_EQ(stored(5, "Kanpu").toDouble(), 0);
}

// A leaver without adjustment (status 1) on the reference date itself is
// not adjusted; one leaving the day after is. The reference date is the
// later of December's closing date and the last round's pay date.
TEST_F(NenchoTables, ALeaverOnTheReferenceDateItselfIsNotAdjusted)
{
    struct Case {
        QDate leaving;
        TDateTime lastBonus;
        bool adjusted;
    } cases[] = {
        {QDate(2025, 12, 20), 0, false},
        {QDate(2025, 12, 21), 0, true},
        {QDate(2025, 12, 25), encodeDate(2025, 12, 25), false},
        {QDate(2025, 12, 26), encodeDate(2025, 12, 25), true},
    };
    int key = 10;
    for (const Case& c : cases) {
        kaisya.SyoyoKaisuu = c.lastBonus > 0 ? 1 : 0;
        setSyoyoSikyu(kaisya, 1, c.lastBonus);
        addEmployee(++key, {{"SyugyoKbn", 1}, {"TaisyokuDay", c.leaving}, {"LastKyuyo", 12}});
        payment(key, 0, 1, 0, 300'000, 40'000, 7'000);
        ASSERT_TRUE(calc(key));
        EXPECT_EQ(stored(key, "CalcFlg").toBool(), c.adjusted) << c.leaving.toString(Qt::ISODate).toStdString();
    }
}

TEST_F(NenchoTables, YearWithoutRulesIsReportedAndNotComputed)
{
    addEmployee(6);
    kaisya.SyoriNen = 2028;
    MsgScript script;
    EXPECT_FALSE(calc(6));
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_TRUE(script.shown().at(0).text.contains(QStringLiteral("2028年分")));
    EXPECT_EQ(stored(6, "KakuteiNenzei").toDouble(), 0);
}

TEST_F(NenchoTables, TaxYear2027IsAdjustedUnderItsOwnLaw)
{
    kaisya.SyoriNen = 2027;
    setKyuyoSimebi(kaisya, 12, encodeDate(2027, 12, 20));
    addEmployee(7);
    addRow(fuyouSet, {{"Syain", 7}, {"HitorioyaKbn", true}});
    payment(7, 0, 1, 0, 4'000'000, 0, 60'000);
    MsgScript script;
    ASSERT_TRUE(calc(7));
    EXPECT_TRUE(script.shown().isEmpty());
    // Salary income 2,760,000 less the basic deduction of 1,040,000 and the
    // single parent's 380,000: 1,340,000 at 5 %, with the surtax 68,407.
    EXPECT_EQ(stored(7, "SonotaKoujyo").toDouble(), 380'000);
    EXPECT_EQ(stored(7, "KisoKoujyo").toDouble(), 1'040'000);
    EXPECT_EQ(stored(7, "KakuteiNenzei").toDouble(), 68'400);
    EXPECT_EQ(stored(7, "KabusokuKin").toDouble(), 8'400);
}

TEST_F(NenchoTables, ReferenceDateAndOpenMonths)
{
    setSyoyoSikyu(kaisya, 1, encodeDate(2025, 12, 25));
    EXPECT_EQ(funcNenchoKijunbi(kaisya), encodeDate(2025, 12, 20));  // no rounds
    kaisya.SyoyoKaisuu = 1;
    EXPECT_EQ(funcNenchoKijunbi(kaisya), encodeDate(2025, 12, 25));
    setSyoyoSikyu(kaisya, 1, encodeDate(2025, 7, 10));
    EXPECT_EQ(funcNenchoKijunbi(kaisya), encodeDate(2025, 12, 20));

    db::Table kakutei(company.db, QStringLiteral("tKakutei.DB"));
    addRow(kakutei, {{"KyuyoKakutei3", true}, {"SyoyoKakutei1", true}});
    EXPECT_FALSE(funcMikakuteiCheck(company.db, 0, 3));
    EXPECT_TRUE(funcMikakuteiCheck(company.db, 0, 4));
    EXPECT_FALSE(funcMikakuteiCheck(company.db, 1, 1));
    EXPECT_TRUE(funcMikakuteiCheck(company.db, 1, 2));
    EXPECT_FALSE(funcMikakuteiCheck(company.db, 0, 0));
    EXPECT_FALSE(funcMikakuteiCheck(company.db, 1, 5));
}

// ---------------------------------------------------------------- on the engine's state

namespace wd::enginetest {
namespace {

const QString kRun = QStringLiteral("test");

using EngineNencho = EngineCompany;

void addPaymentRow(int key, int kind, int kai, int kazei, int zeigaku)
{
    db::Table t(db::Database(QStringLiteral("Kelton")), QStringLiteral("tNenchoMeisai.DB"));
    addRow(t, {{"Syain", key}, {"SikyuKbn", kind}, {"SikyuKai", kai}, {"InputKbn", 0}, {"KazeiSikyu", kazei},
               {"SyahoKoujyo", 0}, {"CalcZeigaku", zeigaku}, {"Genzei", 0}, {"FuyouSu", 0}});
}

bool hasPaymentRow(int key, int kind, int kai)
{
    db::Table t(db::Database(QStringLiteral("Kelton")), QStringLiteral("tNenchoMeisai.DB"));
    return t.locate(QStringLiteral("Syain;SikyuKbn;SikyuKai;InputKbn"), {key, kind, kai, 0});
}

TEST_F(EngineNencho, CurrentPayslipRowIsWrittenForTheCurrentEmployeeOnly)
{
    addEmployee({.key = 1});
    addEmployee({.key = 2});
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 1, {{"GensenKbn", 1}});
    addPaymentRow(1, 0, 3, 280'000, 6'000);
    ASSERT_TRUE(funcTableOpen(kRun));

    // The engine stands on employee 2; the adjustment is employee 1's.
    CurShikyuKai = 4;
    ASSERT_TRUE(funcSyainChange(2, 0, false, kRun));
    CurMeisai = TMeisai();
    CurMeisai.SyainKey = 1;
    CurMeisai.ShikyuKai = 4;
    CurMeisai.FuyouNinzu = 2;
    CurMeisai.KazeiSikyu = Currency::fromYen(300'000);
    CurMeisai.SyahoKoujyo = Currency::fromYen(40'000);
    CurMeisai.CalcZeigaku = Currency::fromYen(7'000);
    ASSERT_TRUE(funcNenchoKeisan());
    db::Table rows(company(), QStringLiteral("tNenchoMeisai.DB"));
    ASSERT_TRUE(rows.locate(QStringLiteral("Syain;SikyuKbn;SikyuKai;InputKbn"), {1, 0, 4, 0}));
    EXPECT_EQ(rows["FuyouSu"].asInteger(), 2);
    EXPECT_EQ(rows["KazeiSikyu"].asCurrency(), 300'000);
    db::Table result(company(), QStringLiteral("tNenchoData.DB"));
    ASSERT_TRUE(result.locate(QStringLiteral("Syain"), {1}));
    EXPECT_FALSE(result["CalcFlg"].asBoolean());  // employee 1's GensenKbn, not 2's
    EXPECT_EQ(result["KazeiKyuyo"].asCurrency(), 580'000);
    EXPECT_EQ(result["GensenKyuyo"].asCurrency(), 13'000);

    // Without a current round no payment row is written.
    CurShikyuKai = 0;
    CurMeisai.ShikyuKai = 5;
    ASSERT_TRUE(funcNenchoKeisan());
    EXPECT_FALSE(hasPaymentRow(1, 0, 5));

    CurMeisai.SyainKey = 99;
    EXPECT_FALSE(funcNenchoKeisan());
    EXPECT_FALSE(EngineReady);
    ASSERT_EQ(notice_.errors.size(), 1);
    EXPECT_TRUE(notice_.errors[0].startsWith(QStringLiteral("年末調整ユニット(funcNenchoKeisan)")));
}

TEST_F(EngineNencho, ReportRecalculationRedoesTheOpenPayslipOrTheAdjustment)
{
    addEmployee({.key = 1});
    addEmployee({.key = 2});
    ASSERT_TRUE(funcTableOpen(kRun));
    ASSERT_TRUE(runOne(1, 0));  // employee 1 has his payslip of month 4, and its row
    EXPECT_TRUE(hasPaymentRow(1, 0, 4));
    addPaymentRow(1, 0, 3, 250'000, 5'000);
    for (int kai : {3, 4})
        addPaymentRow(2, 0, kai, 250'000, 5'000);
    int adjustments = 0;
    procNenchoKeisanInstall([&] {
        ++adjustments;
        return funcNenchoKeisan();
    });

    // Both flags off: the adjustment is redone once per kind, no payslip.
    procNenchoReCalc(1, false, false, kRun);
    EXPECT_EQ(adjustments, 2);
    EXPECT_TRUE(hasPaymentRow(1, 0, 4));

    // The open month's payslip is recalculated in place of the salary
    // adjustment.
    adjustments = 0;
    procNenchoReCalc(1, true, false, kRun);
    EXPECT_EQ(adjustments, 1);

    // Without a payslip the calculated row of the open month goes.
    adjustments = 0;
    procNenchoReCalc(2, true, false, kRun);
    EXPECT_EQ(adjustments, 2);
    EXPECT_FALSE(hasPaymentRow(2, 0, 4));
    EXPECT_TRUE(hasPaymentRow(2, 0, 3));
    EXPECT_EQ(dmMeisai->tblNenchoData["Syain"].asInteger(), 2);
    EXPECT_EQ(dmMeisai->tblNenchoData["KazeiKyuyo"].asCurrency(), 250'000);
    EXPECT_TRUE(notice_.errors.isEmpty());
}

// With the salary and the bonus payslips both open and rewritten, the
// adjustment is still redone once, on their new rows.
TEST_F(EngineNencho, BothOpenPayslipsRewrittenTheAdjustmentIsRedoneOnce)
{
    setCalendar(2024, {encodeDate(2024, 4, 10)}, 4, 1);
    addEmployee({.key = 1});
    ASSERT_TRUE(funcTableOpen(kRun));
    ASSERT_TRUE(runOne(1, 0));
    ASSERT_TRUE(runOne(1, 1));
    int adjustments = 0;
    procNenchoKeisanInstall([&] {
        ++adjustments;
        return funcNenchoKeisan();
    });
    procNenchoReCalc(1, true, true, kRun);
    EXPECT_EQ(adjustments, 1);
    EXPECT_TRUE(hasPaymentRow(1, 0, 4));
    EXPECT_TRUE(hasPaymentRow(1, 1, 1));
    EXPECT_EQ(dmMeisai->tblNenchoData["Syain"].asInteger(), 1);
    EXPECT_TRUE(notice_.errors.isEmpty()) << notice_.errors.join(u'\n').toStdString();
}

}  // namespace
}  // namespace wd::enginetest
