#include "socialins/tests/SyahoFixture.h"

#include "socialins/SyahoFields.h"

#include "platform/db/Query.h"
#include "platform/db/Table.h"

using namespace wd;
using namespace wd::socialins;
using namespace wd::socialins::test;

namespace {

using RowFields = SyahoTest;

// A row read off the table in one pass over its numbers reads as the
// fields' own reads find it, whatever way each value was stored: a number
// in a whole-number or a flag field, a whole number in an amount, a text
// of digits, NULL.
TEST_F(RowFields, ARowReadInOnePassReadsAsItsFieldsDo)
{
    db::Query q(company, QStringLiteral(
        "INSERT INTO tSyaho (SearchKey, SyainKey, KaiteiYY, KaiteiMM, SiharaiKiso3DD, SiharaiKiso2DD, "
        "KetteiKenpo, KetteiKounen, HousyuKinsen1, TeijiFlg, ZuijiFlg, Zuiji8Flg, KenkoRituSB, Bikou) "
        "VALUES (7, 1, 2024, 7, 30.5, '31', 300000, 280000.25, '150000', 1, 2.5, 'True', 4.95, '12')"));
    q.execSQL();
    db::Table table(company, QStringLiteral("tSyaho.db"));
    table.first();
    SyahoRow fromTable;
    fromTable.read(table);
    db::Query query(company, QStringLiteral("SELECT * FROM tSyaho"));
    query.open();
    SyahoRow fromQuery;
    fromQuery.read(query);
    for (const char* name : {"SearchKey", "KaiteiMM", "SiharaiKiso3DD", "SiharaiKiso2DD", "SiharaiKiso1DD",
                             "KetteiKenpo", "KetteiKounen", "HousyuKinsen1", "HousyuKinsen2", "TeijiFlg",
                             "ZuijiFlg", "Zuiji8Flg", "Zuiji910Flg", "KenkoRituSB", "Bikou"}) {
        const int col = syahoIndex(name);
        ASSERT_GE(col, 0) << name;
        const db::Field f = table.field(QString::fromLatin1(name));
        EXPECT_EQ(fromTable.isNull(col), f.isNull()) << name;
        EXPECT_EQ(fromTable.isNull(col), fromQuery.isNull(col)) << name;
        EXPECT_EQ(fromTable.real(col), fromQuery.real(col)) << name;
        EXPECT_EQ(fromTable.text(col), fromQuery.text(col)) << name;
    }
    const int days = syahoIndex("SiharaiKiso3DD");
    EXPECT_EQ(fromTable.integer(days), table.field(QStringLiteral("SiharaiKiso3DD")).asInteger());
    EXPECT_EQ(fromTable.currency(syahoIndex("KetteiKounen")), Currency::fromDouble(280000.25));
    EXPECT_EQ(fromTable.currency(syahoIndex("HousyuKinsen1")), Currency::fromYen(150000));
    EXPECT_TRUE(fromTable.boolean(syahoIndex("ZuijiFlg")));
    EXPECT_EQ(fromTable.boolean(syahoIndex("Zuiji8Flg")), table.field(QStringLiteral("Zuiji8Flg")).asBoolean());
    EXPECT_TRUE(fromTable.isNull(syahoIndex("Zuiji910Flg")));
    EXPECT_EQ(fromTable.text(syahoIndex("Bikou")), QStringLiteral("12"));
    // Read as it was, the row has nothing to write.
    EXPECT_FALSE(fromTable.changed());
}

}  // namespace
