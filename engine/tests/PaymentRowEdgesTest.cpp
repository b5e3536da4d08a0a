// The year-end rows of the payments at the edges of their write: a table
// without the payment's key, an empty figure, a payment that has its row
// when the insert expects none, an insert refused for another reason, a
// cursor in the middle of an edit, a correction beside the calculated row.
#include "engine/tests/CompanyTables.h"
#include "engine/uNencho.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"

using namespace wd;
using namespace wd::enginetest;

namespace {

class PaymentRows : public ::testing::Test {
protected:
    PaymentRows() : company({"tNenchoMeisai"}), keyed(company.db, QStringLiteral("tNenchoMeisai.DB")) {}

    // tNenchoMeisaiOther, laid out otherwise.
    db::Table& otherwise()
    {
        if (!other_) {
            company.db.createTable(paymentRowsLaidOutOtherwise(QStringLiteral("tNenchoMeisaiOther.DB")));
            other_.emplace(company.db, QStringLiteral("tNenchoMeisaiOther.DB"));
        }
        return *other_;
    }
    void payment(db::Table& t, int key, int kai, int input, const QVariant& kazei, const QVariant& genzei = 0)
    {
        addRow(t, {{"Syain", key}, {"SikyuKbn", 0}, {"SikyuKai", kai}, {"InputKbn", input}, {"FuyouSu", 1},
                   {"KazeiSikyu", kazei}, {"SyahoKoujyo", 40'000}, {"CalcZeigaku", 7'000}, {"Genzei", genzei}});
    }
    // Every row as stored, in key order, each value quoted with its kind.
    std::string rows(const db::Table& t)
    {
        db::Query q(company.db, QStringLiteral("SELECT Syain || '|' || SikyuKai || '|' || InputKbn || '|' || "
                                               "quote(KazeiSikyu) || '|' || quote(CalcZeigaku) || '|' || quote(Genzei) "
                                               "FROM \"%1\" ORDER BY Syain, SikyuKai, InputKbn, _rowid_")
                                    .arg(t.tableName().section(u'.', 0, 0)));
        QStringList out;
        for (q.open(); !q.eof(); q.next())
            out << q.field(0).asString();
        return out.join(u'\n').toStdString();
    }

    CompanyTables company;
    db::Table keyed;
    std::optional<db::Table> other_;
};

const TNenchoMeisaiRow kRow{5, 0, 4, 2, 300'000, 40'000, 7'000};

// A new payment's row in a table whose key is not the payment's is looked
// for before it is appended: a row there already is brought up to date,
// never doubled; where there is none, the row is appended.
TEST_F(PaymentRows, AFreshRowInATableWithoutThePaymentsKeyTakesTheRowThere)
{
    db::Table& t = otherwise();
    payment(t, 5, 4, 1, 1);
    payment(t, 5, 4, 0, 250'000);
    writeNenchoMeisai(t, kRow, true);
    writeNenchoMeisai(t, {6, 0, 4, 0, 100'000, 10'000, 1'000}, true);
    EXPECT_EQ(rows(t), "5|4|0|300000.0|7000.0|0.0\n"
                       "5|4|1|1.0|7000.0|0.0\n"
                       "6|4|0|100000.0|1000.0|0.0");
}

// A figure stored empty is not a figure of 0: the row is written again,
// with 0, by the statement and by the cursor alike.
TEST_F(PaymentRows, AnEmptyFigureIsWrittenAsZero)
{
    for (db::Table* t : {&keyed, &otherwise()}) {
        SCOPED_TRACE(t->tableName().toStdString());
        payment(*t, 5, 4, 0, 300'000, QVariant());
        writeNenchoMeisai(*t, kRow, false);
        EXPECT_EQ(rows(*t), "5|4|0|300000.0|7000.0|0.0");
    }
}

// The kept insert of a new payment's row finds the payment with its row
// already: that row is brought up to date, and stays the only one.
TEST_F(PaymentRows, AnInsertForAPaymentThatHasItsRowBringsThatRowUpToDate)
{
    payment(keyed, 5, 4, 0, 250'000);
    payment(keyed, 5, 4, 1, 1);
    db::Transaction tx(company.db);
    TNenchoMeisaiInserter inserter(company.db, QStringLiteral("tNenchoMeisai.DB"));
    ASSERT_TRUE(inserter.usable());
    writeNenchoMeisai(keyed, kRow, &inserter);
    tx.commit();
    EXPECT_EQ(rows(keyed), "5|4|0|300000.0|7000.0|0.0\n5|4|1|1.0|7000.0|0.0");
}

// An insert the database refuses for another reason than the payment's key
// is told to the caller, by the cursor's insert and the kept one alike: it
// is not taken for a row there already and tried again.
TEST_F(PaymentRows, AnInsertRefusedForAnotherReasonIsTold)
{
    // Refuses the first insert only, as a passing fault would.
    company.db.execSQL(QStringLiteral("CREATE TABLE once (n)"));
    company.db.execSQL(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tNenchoMeisai "
                                      "WHEN (SELECT COUNT(*) FROM once) = 0 "
                                      "BEGIN INSERT INTO once VALUES (1); SELECT RAISE(FAIL, 'refused'); END"));
    for (const bool kept : {false, true}) {
        SCOPED_TRACE(kept ? "kept insert" : "cursor");
        company.db.execSQL(QStringLiteral("DELETE FROM once"));
        std::optional<TNenchoMeisaiInserter> inserter;
        if (kept)
            inserter.emplace(company.db, QStringLiteral("tNenchoMeisai.DB"));
        bool told = false;
        try {
            if (kept)
                writeNenchoMeisai(keyed, kRow, &*inserter);
            else
                writeNenchoMeisai(keyed, kRow, true);
        } catch (const db::DbError& e) {
            told = e.code() != db::ErrorCode::KeyViolation;
        }
        EXPECT_TRUE(told);
        EXPECT_EQ(rows(keyed), "");
        EXPECT_EQ(keyed.state(), db::DatasetState::Browse);
    }
}

// A write while the table's cursor holds an edit of its own goes through
// the cursor: the edit is posted first, and the payment's figures land on
// the row after it.
TEST_F(PaymentRows, AWriteWhileTheCursorHoldsAnEditGoesThroughTheCursor)
{
    payment(keyed, 5, 4, 0, 250'000);
    payment(keyed, 5, 5, 0, 250'000);
    ASSERT_TRUE(keyed.locate(QStringLiteral("Syain;SikyuKbn;SikyuKai;InputKbn"), {5, 0, 5, 0}));
    keyed.edit();
    keyed.field(QStringLiteral("Genzei")).setAsCurrency(500);
    writeNenchoMeisai(keyed, kRow, false);
    EXPECT_EQ(keyed.state(), db::DatasetState::Browse);
    EXPECT_EQ(rows(keyed), "5|4|0|300000.0|7000.0|0.0\n5|5|0|250000.0|7000.0|500.0");
}

// Dropping a payment's calculated row leaves its correction, whether the
// calculated row is there or not.
TEST_F(PaymentRows, DroppingAPaymentsRowLeavesItsCorrection)
{
    for (db::Table* t : {&keyed, &otherwise()}) {
        SCOPED_TRACE(t->tableName().toStdString());
        payment(*t, 5, 4, 1, 1);
        payment(*t, 5, 4, 0, 250'000);
        dropNenchoMeisai(*t, 5, 0, 4);
        EXPECT_EQ(rows(*t), "5|4|1|1.0|7000.0|0.0");
        dropNenchoMeisai(*t, 5, 0, 4);
        EXPECT_EQ(rows(*t), "5|4|1|1.0|7000.0|0.0");
    }
}

}  // namespace
