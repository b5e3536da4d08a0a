#include "platform/db/Query.h"
#include "platform/db/RowWriter.h"
#include "platform/db/tests/DbFixture.h"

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

}  // namespace wd::db::test
