#include "platform/db/Query.h"
#include "platform/db/RowWriter.h"
#include "platform/db/tests/DbFixture.h"

#include <cmath>

namespace wd::db::test {

class RowWriterTest : public DbFixture {};

TEST_F(RowWriterTest, RowsArriveTypedAndAnOverlongTextIsRefusedNotCut)
{
    Database db(QStringLiteral("Kelton"));
    db.createTable(employees());
    {
        Transaction tx(db);
        RowWriter w(db, QStringLiteral("mSyain.DB"));
        w.add({QStringLiteral("2"), QStringLiteral("A2"), QStringLiteral("ｲﾄｳ"), QStringLiteral("伊藤"), QStringLiteral("3"),
               QStringLiteral("2020-04-01"), QStringLiteral("250000.5"), QStringLiteral("1")});
        // Ten bytes of a ten-byte field fit; one more does not.
        w.add({QStringLiteral("1"), QString(), QString(), QStringLiteral("山田花子一"), QString(), QString(), QString(), QString()});
        EXPECT_THROW(w.add({QStringLiteral("3"), QString(), QString(), QStringLiteral("山田花子一a"), QString(), QString(),
                            QString(), QString()}),
                     DbError);
        EXPECT_THROW(w.add({QStringLiteral("4")}), DbError);
        // A shorter text after a longer one, an empty one after a text: no
        // byte of an earlier row is left over.
        w.add({QStringLiteral("5"), QStringLiteral("B"), QString(), QStringLiteral("x"), QString(), QString(), QString(),
               QString()});
        EXPECT_EQ(w.rowsAdded(), 3);
        tx.commit();
    }
    Table t(db, QStringLiteral("mSyain.DB"));
    t.first();
    EXPECT_EQ(t.field(QStringLiteral("SearchKey")).asInteger(), 1);
    EXPECT_TRUE(t.field(QStringLiteral("SyainCode")).isNull());
    EXPECT_EQ(t.field(QStringLiteral("Name")).asString(), QStringLiteral("山田花子一"));
    t.next();
    EXPECT_EQ(t.field(QStringLiteral("NyusyaDay")).asString(), QStringLiteral("2020/04/01"));
    EXPECT_DOUBLE_EQ(t.field(QStringLiteral("Kihonkyu")).asCurrency(), 250000.5);
    EXPECT_TRUE(t.field(QStringLiteral("Taisyoku")).asBoolean());
    t.next();
    EXPECT_EQ(t.field(QStringLiteral("SyainCode")).asString(), QStringLiteral("B"));
    EXPECT_EQ(t.field(QStringLiteral("Name")).asString(), QStringLiteral("x"));
    EXPECT_TRUE(t.field(QStringLiteral("Kana")).isNull());
    EXPECT_EQ(t.recordCount(), 3);
}

// Typed rows are stored as the cursor's setters store them, a cursor on the
// table sees each at its next move, and a row missing a required field is
// refused with nothing written.
TEST_F(RowWriterTest, TypedRowsAreTheRowsACursorWouldWrite)
{
    Database db(QStringLiteral("Kelton"));
    TableDef d = employees();
    d.fields[1].required = true;  // SyainCode
    db.createTable(d);
    Transaction tx(db);
    Table t(db, QStringLiteral("mSyain.DB"));
    t.append();
    t.field(0).setAsInteger(1);
    t.field(1).setAsString(QStringLiteral("山田花子一ab"));  // cut to its ten bytes
    t.field(6).setAsCurrency(250000.25);
    t.field(7).setAsInteger(1);
    t.post();
    t.first();
    RowWriter w(db, QStringLiteral("mSyain.DB"));
    w.setInteger(0, 2);
    w.setString(1, QStringLiteral("山田花子二ab"));
    w.setCurrency(6, 250000.25);
    w.setInteger(7, 1);
    w.addRow();
    t.next();
    EXPECT_FALSE(t.eof());
    EXPECT_EQ(t.field(0).asInteger(), 2);
    w.setInteger(0, 3);
    EXPECT_THROW(w.addRow(), DbError);
    w.setInteger(0, 4);
    w.setString(1, QStringLiteral("E004"));
    w.addRow();  // the refused row left nothing behind
    const auto row = [&](int key) {
        Query q(db, QStringLiteral("SELECT quote(length(SyainCode)), quote(Kana), quote(Kihonkyu), quote(Taisyoku) "
                                   "FROM mSyain WHERE SearchKey = :K"));
        q.bind(QStringLiteral("K"), key);
        q.open();
        QStringList cells;
        for (int c = 0; c < q.fieldCount(); ++c)
            cells << q.field(c).asString();
        return cells;
    };
    EXPECT_EQ(row(2), row(1));
    Query n(db, QStringLiteral("SELECT group_concat(SearchKey) FROM mSyain"));
    n.open();
    EXPECT_EQ(n.field(0).asString(), QStringLiteral("1,2,4"));
}

// Each typed row starts empty, whatever ended the one before (stored, or
// refused for a key already there, a number out of its field's range or
// not finite); a text's bytes do not outlive their row, and numbers into
// fields of another kind are formed as the setters form them.
TEST_F(RowWriterTest, EachTypedRowStartsEmptyWhateverEndedTheLast)
{
    Database db(QStringLiteral("Kelton"));
    db.createTable(employees());
    Transaction tx(db);
    RowWriter w(db, QStringLiteral("mSyain.DB"));
    w.setInteger(0, 1);
    w.setString(1, QStringLiteral("E0001"));
    w.setString(2, QStringLiteral("ﾔﾏﾀﾞ ﾊﾅｺ"));
    w.setFloat(4, 2.5);                // rounded as an integer field rounds
    w.setInteger(5, 45383);            // a date serial
    w.setInteger(6, 250000);
    w.setFloat(7, 3);
    w.addRow();
    w.setInteger(0, 1);                // the key is taken
    w.setString(1, QStringLiteral("E0002"));
    EXPECT_THROW(w.addRow(), DbError);
    w.setInteger(0, 2);
    w.setString(3, QStringLiteral("x"));
    EXPECT_THROW(w.setInteger(4, qint64(1) << 40), DbError);
    EXPECT_THROW(w.setFloat(6, std::nan("")), DbError);
    EXPECT_THROW(w.setInteger(8, 1), DbError);
    w.setInteger(-1, 1);               // no field: nothing set
    w.addRow();
    w.setInteger(0, 3);
    w.setString(2, QStringLiteral("ｲ"));
    w.setCurrency(6, -0.5);
    w.addRow();
    tx.commit();
    Query q(db, QStringLiteral("SELECT group_concat(quote(SearchKey) || ',' || quote(SyainCode) || ',' || quote(Kana) || ',' "
                               "|| quote(Name) || ',' || quote(Bumon) || ',' || quote(NyusyaDay) || ',' || quote(Kihonkyu) "
                               "|| ',' || quote(Taisyoku), ' / ') FROM (SELECT * FROM mSyain ORDER BY SearchKey)"));
    q.open();
    EXPECT_EQ(q.field(0).asString(), QStringLiteral("1,'E0001','ﾔﾏﾀﾞ ﾊﾅｺ',NULL,2,'2024-04-01',250000.0,1 / "
                                                    "2,NULL,NULL,'x',NULL,NULL,NULL,NULL / "
                                                    "3,NULL,'ｲ',NULL,NULL,NULL,-0.5,NULL"));
}

// Held rows are written by flushRows() in the order held, by as many
// statements as they take, as addRow() writes its rows: none is seen
// before, a refused row is not held, dropped rows are never written, and a
// key taken fails only the statement that holds it.
TEST_F(RowWriterTest, HeldRowsAreWrittenTogetherAsAddedRowsAre)
{
    Database db(QStringLiteral("Kelton"));
    TableDef d = employees();
    d.fields[1].required = true;  // SyainCode
    db.createTable(d);
    Transaction tx(db);
    RowWriter w(db, QStringLiteral("mSyain.DB"));
    const auto make = [&w](int key) {
        w.setInteger(0, key);
        w.setString(1, QStringLiteral("E%1").arg(key));
        if (key % 2 == 1)
            w.setString(3, QStringLiteral("山田"));
        w.setCurrency(6, key + 0.25);
    };
    // More rows than one statement takes (64 of eight fields).
    for (int k = 1; k <= 150; ++k) {
        make(k);
        w.holdRow();
    }
    w.setInteger(0, 151);
    EXPECT_THROW(w.holdRow(), DbError);
    EXPECT_EQ(w.rowsHeld(), 150);
    Table t(db, QStringLiteral("mSyain.DB"));
    t.first();
    EXPECT_TRUE(t.eof());
    w.flushRows();
    EXPECT_EQ(w.rowsHeld(), 0);
    t.first();
    EXPECT_EQ(t.field(0).asInteger(), 1);
    make(1001);
    w.addRow();
    make(2000);
    w.holdRow();
    w.dropRows();
    w.flushRows();
    // 64 rows in the first statement, then the rest with a key taken.
    for (int k = 3001; k <= 3069; ++k) {
        make(k);
        w.holdRow();
    }
    make(5);
    w.holdRow();
    EXPECT_THROW(w.flushRows(), DbError);
    EXPECT_EQ(w.rowsHeld(), 0);

    const auto text = [&db](const QString& sql) {
        Query q(db, sql);
        q.open();
        return q.field(0).asString();
    };
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) || ' ' || MIN(SearchKey) || ' ' || MAX(SearchKey) FROM mSyain "
                                  "WHERE SearchKey BETWEEN 1 AND 150 AND SyainCode = 'E' || SearchKey")),
              QStringLiteral("150 1 150"));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM mSyain WHERE SearchKey > 3000")), QStringLiteral("64"));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM mSyain WHERE SearchKey IN (151, 2000, 3065)")), QStringLiteral("0"));
    // A held row is stored cell for cell as the row added.
    const QString cells = QStringLiteral("SELECT quote(Kana) || quote(Name) || quote(Bumon) || quote(NyusyaDay) || "
                                         "quote(Kihonkyu - SearchKey) || quote(Taisyoku) FROM mSyain WHERE SearchKey = %1");
    EXPECT_EQ(text(cells.arg(149)), text(cells.arg(1001)));
    EXPECT_EQ(text(cells.arg(150)), QStringLiteral("NULLNULLNULLNULL0.25NULL"));
}

// Statements of held rows serve flush after flush: each row stores the
// values it was given, whether a field repeats the last row's value or
// changes it, to another number, to nothing or from a text.
TEST_F(RowWriterTest, HeldRowsStoreTheirOwnValuesFlushAfterFlush)
{
    Database db(QStringLiteral("Kelton"));
    db.createTable(employees());
    Transaction tx(db);
    RowWriter w(db, QStringLiteral("mSyain.DB"));
    struct Row {
        int key;
        const char* name;  // nullptr: not set
        int bumon;         // 0: not set
        double pay;        // -1: not set
    };
    const Row rows[] = {{1, "A", 5, 1.5}, {2, nullptr, 5, 1.5}, {3, "B", 0, 2.5}, {4, "B", 6, -1}, {5, nullptr, 6, 2.5}};
    for (const Row& r : rows) {
        w.setInteger(0, r.key);
        if (r.name)
            w.setString(3, QString::fromLatin1(r.name));
        if (r.bumon)
            w.setInteger(4, r.bumon);
        if (r.pay >= 0)
            w.setCurrency(6, r.pay);
        w.holdRow();
        w.flushRows();
    }
    Query q(db, QStringLiteral("SELECT group_concat(quote(Name) || ',' || quote(Bumon) || ',' || quote(Kihonkyu), ' / ') "
                               "FROM (SELECT * FROM mSyain ORDER BY SearchKey)"));
    q.open();
    EXPECT_EQ(q.field(0).asString(), QStringLiteral("'A',5,1.5 / NULL,5,1.5 / 'B',NULL,2.5 / 'B',6,NULL / NULL,6,2.5"));
}

}  // namespace wd::db::test
