/*
 * Runs the municipality master and the town dictionary against database tables. A row goes through
 * the check and then the save, which writes its new key back into the row; the later checks and
 * deletes use that key to tell a row from its rivals. The address and postal code helpers work on
 * plain text, while the town searches read a table in a separate dictionary database. Messages are
 * read from a script that has to be in scope before the calls that show them.
 */
#include "foundation/core/uDicClass.h"
#include "masters/Sichouson.h"
#include "masters/tests/MastersFixture.h"

namespace wd::masters::test {
namespace {

class Municipalities : public MastersFixture {
protected:
    // Leaves the key as the row type sets it, which makes the row a new one until a save fills it
    // in.
    TSichouRow row(const char* code, const char* name)
    {
        TSichouRow r;
        r.code = QString::fromLatin1(code);
        r.mei = QString::fromUtf8(name);
        return r;
    }
};

TEST_F(Municipalities, CodesAreStoredRightAlignedAndNeverRepeated)
{
    TSichouRow first = row("11002", "さいたま市北区");
    MsgScript script;
    // The check comes before the save, as the save is not asked to find repeated codes here.
    ASSERT_EQ(funcDataCheck(company, first), SichouCheck::Ok);
    ASSERT_TRUE(funcSichousonSave(company, first));
    EXPECT_GT(first.key, 0);
    // Stored in twelve characters: seven blanks and the five digits.
    EXPECT_EQ(value(QStringLiteral("mSichou.DB"), QStringLiteral("SichousonCode"), QStringLiteral("SearchKey = %1").arg(first.key))
                  .toString(),
              QStringLiteral("       11002"));

    // The blanks are dropped before the comparison, and the message shows the code without them.
    TSichouRow second = row(" 11002 ", "北区");
    EXPECT_EQ(funcDataCheck(company, second), SichouCheck::Repeated);
    EXPECT_EQ(script.shown().last().text, QStringLiteral("市町村ｺｰﾄﾞ：11002は登録されています。"));
    // The row itself may keep its code.
    EXPECT_EQ(funcDataCheck(company, first), SichouCheck::Ok);
    EXPECT_EQ(funcDataCheck(company, row("", "名前")), SichouCheck::EmptyCode);
    EXPECT_EQ(script.shown().last().text, QStringLiteral("市町村ｺｰﾄﾞが未入力です。"));
    // A quote in the code is a value like any other.
    TSichouRow odd = row("1'; --", "x");
    // Checked but not saved, so the list below still has one entry.
    EXPECT_EQ(funcDataCheck(company, odd), SichouCheck::Ok);

    const std::vector<TSichouRow> listed = funcSichousonRead(company);
    ASSERT_EQ(listed.size(), 1u);  // the hidden row of key 0 is not listed
    EXPECT_EQ(listed[0].mei, QStringLiteral("さいたま市北区"));
}

TEST_F(Municipalities, AMunicipalityInUseCannotBeDeleted)
{
    TSichouRow used = row("13101", "千代田区");
    TSichouRow free = row("13102", "中央区");
    MsgScript script;
    ASSERT_TRUE(funcSichousonSave(company, used));
    ASSERT_TRUE(funcSichousonSave(company, free));
    EXPECT_EQ(free.key, used.key + 1);
    // Town holds the key of the municipality, not its code, and this is the reference that the
    // delete check looks for.
    addRow(QStringLiteral("mSyain.DB"), {{"SearchKey", 1}, {"SyainCD", QStringLiteral("0001")}, {"Town", used.key}});
    // True means in use, so the delete has to be stopped; false leaves the way free.
    EXPECT_TRUE(funcDeleteCheck(company, used.key));
    EXPECT_FALSE(funcDeleteCheck(company, free.key));
    ASSERT_TRUE(funcSichousonDelete(company, free.key));
    EXPECT_EQ(count(QStringLiteral("mSichou.DB"), QStringLiteral("SearchKey = %1").arg(free.key)), 0);
}

TEST_F(Municipalities, AddressesFromTheDictionary)
{
    QString line1, line2;
    // The dictionary's entry for towns that are not listed is a remark and not a place name, so it
    // is left out of the address.
    procTownAddress(QStringLiteral("東京都"), QStringLiteral("千代田区"), QStringLiteral("以下に掲載がない場合"), line1, line2);
    EXPECT_EQ(line1, QStringLiteral("東京都千代田区"));
    EXPECT_EQ(line2, QString());

    // 21 double-byte characters: the 21st does not fit in 40 bytes and goes
    // whole onto the second line; beyond 80 bytes the text is cut.
    const QString longTown = QString(19, QChar(0x4E00)) + QStringLiteral("あ") + QString(30, QChar(0x4E8C));
    procTownAddress(QStringLiteral("X"), QString(), longTown, line1, line2);
    // Cutting by bytes gives the text back unchanged, which would not hold if a double-byte
    // character had been split between the lines.
    EXPECT_EQ(funcMidByte(line1 + line2, 1, 200), line1 + line2);
    // X takes 1 byte and the 19 characters take 38, so 39 are used; one more character would need
    // 41.
    EXPECT_EQ(line1, QStringLiteral("X") + QString(19, QChar(0x4E00)));
    // Two bytes and 38 more fill the second line to exactly 40, so 11 of the 30 last characters
    // are cut.
    EXPECT_EQ(line2, QStringLiteral("あ") + QString(19, QChar(0x4E8C)));

    // The hyphen and blanks go and zeros fill the key up to seven digits: "100-    " becomes "100"
    // and then "1000000".
    EXPECT_EQ(funcYubinKey(QStringLiteral("100-    ")), QStringLiteral("1000000"));
    EXPECT_EQ(funcYubinKey(QStringLiteral("100-0001")), QStringLiteral("1000001"));
    EXPECT_EQ(funcYubinKey(QStringLiteral("100")), QStringLiteral("1000000"));
}

TEST_F(Municipalities, TownsByPostalCodeOrTownCode)
{
    // Opened by its alias, as the dictionary is kept apart from the company's tables.
    db::Database kubun(QStringLiteral("KeltonKubun"));
    kubun.createTable(tTownTableDef(), true);
    db::Table t(kubun, QStringLiteral("tTown.DB"));
    // Address1 is the same for the three towns, so they differ in their codes and the other
    // address parts.
    auto town = [&](int key, const char* code, const char* yubin, const char* a2, const char* a3) {
        t.append();
        t.field(QStringLiteral("SearchKey")).setAsInteger(key);
        t.field(QStringLiteral("TownCode")).setAsString(QString::fromLatin1(code));
        t.field(QStringLiteral("Yubin")).setAsString(QString::fromLatin1(yubin));
        t.field(QStringLiteral("Address1")).setAsString(QStringLiteral("東京都"));
        t.field(QStringLiteral("Address2")).setAsString(QString::fromUtf8(a2));
        t.field(QStringLiteral("Address3")).setAsString(QString::fromUtf8(a3));
        t.post();
    };
    town(1, "131016", "1000000", "千代田区", "以下に掲載がない場合");
    town(2, "131016", "1000001", "千代田区", "千代田");
    town(3, "131024", "1040061", "中央区", "銀座");
    // Mode 1 searches by postal code and mode 0 by town code. The half-filled code becomes 1000000
    // and matches that entry exactly; a search by the leading 100 would also find 1000001.
    EXPECT_EQ(funcTownRows(kubun, 1, QStringLiteral("100-    ")).size(), 1u);
    EXPECT_EQ(funcTownRows(kubun, 0, QStringLiteral("131016")).size(), 2u);
    // Taken as a value this matches nothing. Put into the statement as text it would be true for
    // the three rows.
    EXPECT_EQ(funcTownRows(kubun, 0, QStringLiteral("1' OR '1'='1")).size(), 0u);
    ASSERT_EQ(funcTownRowByKey(kubun, 3).size(), 1u);
    EXPECT_EQ(funcTownRowByKey(kubun, 3)[0].address3, QStringLiteral("銀座"));
}

}  // namespace
}  // namespace wd::masters::test
