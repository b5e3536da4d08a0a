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
        EXPECT_EQ(w.rowsAdded(), 2);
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
    EXPECT_EQ(t.recordCount(), 2);
}

}  // namespace wd::db::test
