/*
 * Runs the bank, branch and town dictionaries of uDicClass against real tables in a temporary
 * drive. The fixture points WAGEDESK_DRIVE at a fresh directory and the alias KeltonKubun at a
 * folder in it; a make function fills tBank or tTown through that alias, and the dictionary under
 * test has to find the same rows by itself. The searches are checked for what they return, for the
 * order of the results and for what they leave in place when nothing is found. The town export and
 * import meet in Citydic.txt, written in the same folder as Shift_JIS bytes.
 */
#include "foundation/core/uDicClass.h"

#include "foundation/core/MsgScript.h"
#include "foundation/core/uGfunc.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>

using namespace wd;
using namespace wd::db;

// At global scope on purpose: gtest finds a printer through the namespace of the type, and QString
// lives in the global one. Inside the unnamed namespace below it would not be picked up.
static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

class UDicClass : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works with an
        // empty drive path.
        ASSERT_TRUE(drive.isValid());
        qputenv("WAGEDESK_DRIVE", drive.path().toLocal8Bit());
        kubun = drive.path() + QStringLiteral("/Holdra/Kelton/DB/Kubun");
        QDir().mkpath(kubun);
        // The alias names no drive, so it reaches kubun only through the variable set above. It
        // also says "Db" where the folder on disk is "DB": names have to be resolved without
        // regard to case.
        setAlias(QStringLiteral("KeltonKubun"), QStringLiteral("\\Holdra\\Kelton\\Db\\Kubun"));
    }

    void TearDown() override
    {
        // Must come before the fixture's members are destroyed, since QTemporaryDir then deletes
        // the directory under any connection still open.
        closeFolder(kubun);
        removeAlias(QStringLiteral("KeltonKubun"));
    }

    // One row of tBank. The table is flat: a bank's code and names are repeated in the row of each
    // of its branches.
    struct Branch {
        int key;
        const char *bank, *bankKanji, *bankKana, *code, *kanji, *kana;
    };

    // Six rows make four banks, because 0010 owns keys 2, 3 and 6. The names with %, _ and a quote
    // are there for the searches that type these characters.
    void makeBanks()
    {
        Database db(QStringLiteral("KeltonKubun"));
        createDicTables(db);
        // Entered out of code order; the branches of a bank in key order.
        static const Branch rows[] = {
            {1, "0030", "東和100%銀行", "ﾄｳﾜ", "001", "本店", "ﾎﾝﾃﾝ"},
            {2, "0010", "北星銀行", "ﾎｸｾｲ", "002", "駅前支店", "ｴｷﾏｴ"},
            {3, "0010", "北星銀行", "ﾎｸｾｲ", "001", "本店", "ﾎﾝﾃﾝ"},
            {4, "0020", "南海信用金庫", "ﾅﾝｶｲｼﾝｷﾝ", "101", "本店", "ﾎﾝﾃﾝ"},
            {5, "0040", "O'Neil_銀行", "ｵﾆｰﾙ", "001", "本店", "ﾎﾝﾃﾝ"},
            {6, "0010", "北星銀行", "ﾎｸｾｲ", "010", "港支店", "ﾐﾅﾄ"},
        };
        Table t(db, QStringLiteral("tBank.DB"));
        for (const Branch& b : rows) {
            t.append();
            t.field(QStringLiteral("SearchKey")).setAsInteger(b.key);
            t.field(QStringLiteral("BankCode")).setAsString(QString::fromUtf8(b.bank));
            t.field(QStringLiteral("BankKanji")).setAsString(QString::fromUtf8(b.bankKanji));
            t.field(QStringLiteral("BankKana")).setAsString(QString::fromUtf8(b.bankKana));
            t.field(QStringLiteral("SitenCode")).setAsString(QString::fromUtf8(b.code));
            t.field(QStringLiteral("SitenKanji")).setAsString(QString::fromUtf8(b.kanji));
            t.field(QStringLiteral("SitenKana")).setAsString(QString::fromUtf8(b.kana));
            t.post();
        }
    }

    // One row of tTown. id1, id2 and id3 give the place in the tree of prefecture, city and town;
    // sorted by them the rows come out as keys 13, 10, 12, 11, 14, which the tests below call tree
    // order.
    struct Town {
        int key, id1, id2, id3;
        const char *pref, *code, *yubin, *a1, *a2, *a3;
    };

    void makeTowns()
    {
        Database db(QStringLiteral("KeltonKubun"));
        createDicTables(db);
        // Keys and CityId order differ on purpose.
        static const Town rows[] = {
            {11, 2, 1, 1, "27", "271276", "5300001", "大阪府", "北区", "梅田"},
            {10, 1, 1, 2, "13", "131016", "1000005", "東京都", "千代田区", "丸の内"},
            {12, 1, 2, 1, "13", "131032", "1050014", "東京都", "港区", "芝"},
            {13, 1, 1, 1, "13", "131016", "1000001", "東京都", "千代田区", "千代田"},
            {14, 2, 2, 1, "27", "271403", "59", "大阪府", "堺市", "大手前"},
        };
        Table t(db, QStringLiteral("tTown.DB"));
        for (const Town& r : rows) {
            t.append();
            t.field(QStringLiteral("SearchKey")).setAsInteger(r.key);
            t.field(QStringLiteral("CityId1")).setAsInteger(r.id1);
            t.field(QStringLiteral("CityId2")).setAsInteger(r.id2);
            t.field(QStringLiteral("CityId3")).setAsInteger(r.id3);
            t.field(QStringLiteral("TownCode2")).setAsString(QString::fromUtf8(r.pref));
            t.field(QStringLiteral("TownCode")).setAsString(QString::fromUtf8(r.code));
            t.field(QStringLiteral("Yubin")).setAsString(QString::fromUtf8(r.yubin));
            t.field(QStringLiteral("Address1")).setAsString(QString::fromUtf8(r.a1));
            t.field(QStringLiteral("Address2")).setAsString(QString::fromUtf8(r.a2));
            t.field(QStringLiteral("Address3")).setAsString(QString::fromUtf8(r.a3));
            t.field(QStringLiteral("Address")).setAsString(QString::fromUtf8(r.a1) + QString::fromUtf8(r.a2)
                                                           + QString::fromUtf8(r.a3));
            t.post();
        }
    }

    // Keeps the order of Items, so a comparison with the result checks the sorting as well as the
    // content.
    static QStringList codes(const TKinyudicClass& d)
    {
        QStringList out;
        for (const TKinyudicRec& r : d.Items)
            out.append(r.BankCode);
        return out;
    }

    static QStringList codes(const TSitendicClass& d)
    {
        QStringList out;
        for (const TSitendicRec& r : d.Items)
            out.append(r.SitenCode);
        return out;
    }

    QTemporaryDir drive;
    QString kubun;
};

}  // namespace

TEST_F(UDicClass, BanksLoadWholeThenNarrow)
{
    makeBanks();
    TKinyudicClass d;
    ASSERT_TRUE(d.GetRecord());
    // The three rows of 0010 give one entry, and the list is sorted by code although 0030 was
    // entered first.
    EXPECT_EQ(codes(d), (QStringList{"0010", "0020", "0030", "0040"}));
    EXPECT_EQ(d.Items[0].BankKanji, QStringLiteral("北星銀行"));
    EXPECT_EQ(d.Items[0].BankKana, QStringLiteral("ﾎｸｾｲ"));
    EXPECT_EQ(d.Count, 4);
    EXPECT_EQ(d.AllCount, 4);
    // Compares addresses, not values: both names must refer to one variable, so that they can't
    // drift apart.
    EXPECT_EQ(&d.TotalCount, &d.AllCount);

    struct Case {
        const char *code, *kanji, *kana;
        QStringList found;  // empty: nothing matches, the list stays
    };
    // Conditions left blank don't count, and the others must all hold. In the third row "00" fits
    // all four codes, 銀行 drops 0020 and ﾎｸ leaves 0010. Names are matched anywhere in the text: ﾝｷ
    // lies inside ﾅﾝｶｲｼﾝｷﾝ.
    const Case cases[] = {
        {"", "", "ﾝｷ", {"0020"}},
        {"  ", "銀行", "", {"0010", "0030", "0040"}},
        {"00", "銀行", "ﾎｸ", {"0010"}},
        {"", "%", "", {"0030"}},           // a typed % is a character
        {"", "_", "", {"0040"}},           // and so is a typed _
        {"", "O'Neil", "", {"0040"}},      // a quote is part of the value
        {"", "100%銀", "", {"0030"}},
        {"", "%銀行' OR '1'='1", "", {}},
        {"9", "", "", {}},
    };
    for (const Case& c : cases) {
        // Loads all four banks again, so that a case without a match is compared with the whole
        // list and not with what the case before it left.
        ASSERT_TRUE(d.GetRecord());
        const bool got = d.GetRecord(QString::fromUtf8(c.code), QString::fromUtf8(c.kanji), QString::fromUtf8(c.kana));
        EXPECT_EQ(got, !c.found.isEmpty()) << c.kanji;
        const QStringList expected = c.found.isEmpty() ? QStringList{"0010", "0020", "0030", "0040"} : c.found;
        EXPECT_EQ(codes(d), expected) << c.kanji;
        EXPECT_EQ(d.Count, expected.size()) << c.kanji;
        EXPECT_EQ(d.AllCount, 4) << c.kanji;
    }
    // Without any text the search does not run.
    ASSERT_TRUE(d.GetRecord(QString(), QString(), QStringLiteral("ﾅﾝｶｲ")));
    // The name is one full-width space, which has to count as blank like an ordinary one. The 0020
    // found just before then stays.
    EXPECT_FALSE(d.GetRecord(QString(), QStringLiteral("　"), QString()));
    EXPECT_EQ(codes(d), QStringList{"0020"});
}

TEST_F(UDicClass, BranchesOfOneBankOnly)
{
    makeBanks();
    TSitendicClass d;
    // The blanks around the code are ignored.
    ASSERT_TRUE(d.GetRecord(QStringLiteral(" 0010 ")));
    EXPECT_EQ(codes(d), (QStringList{"002", "001", "010"}));  // the table's order
    EXPECT_EQ(d.Items[1].SitenKanji, QStringLiteral("本店"));
    EXPECT_EQ(d.AllCount, 3);

    // Of ｴｷﾏｴ, ﾎﾝﾃﾝ and ﾐﾅﾄ only the second contains ﾝ. Count becomes the number found, while
    // AllCount stays at the three branches of the bank.
    EXPECT_TRUE(d.GetRecord(QStringLiteral("0010"), QString(), QString(), QStringLiteral("ﾝ")));
    EXPECT_EQ(codes(d), QStringList{"001"});
    EXPECT_EQ(d.Count, 1);
    EXPECT_EQ(d.AllCount, 3);
    // Other banks' head offices are not branches of this one.
    EXPECT_FALSE(d.GetRecord(QStringLiteral("0010"), QStringLiteral("101"), QString(), QString()));
    EXPECT_EQ(codes(d), QStringList{"001"});

    // Loading by bank code alone behaves differently from the search: an unknown bank empties the
    // list instead of keeping the old one.
    EXPECT_FALSE(d.GetRecord(QStringLiteral("9999")));
    EXPECT_EQ(d.Count, 0);
    EXPECT_EQ(d.AllCount, 0);
    EXPECT_TRUE(d.Items.empty());
}

TEST_F(UDicClass, AMissingTableIsReportedAndLeavesTheList)
{
    // Creates the database with the town table only, so that the folder opens normally and the
    // bank table is what the search fails on.
    Database(QStringLiteral("KeltonKubun")).createTable(tTownTableDef());
    TKinyudicClass d;
    d.Items = {{"0001", "x", "y"}};
    d.Count = 1;
    MsgScript script;
    EXPECT_FALSE(d.GetRecord(QStringLiteral("1"), QString(), QString()));
    // Fatal, because the next line reads the first message and there may be none.
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).lines().at(0), QStringLiteral("uDicClass(TKinyudicClass.GetRecord(ACode･･･))"));
    EXPECT_EQ(d.Count, 1);
    EXPECT_EQ(d.Items.size(), 1u);
}

TEST_F(UDicClass, TownByPrefixesTakesTheFirstInTreeOrder)
{
    makeTowns();
    TCitydicClass d;
    int i1 = -9, i2 = -9, i3 = -9;
    bool more = false;
    // Postal codes of keys 10 and 13 begin with 100. Town 13 wins although its key is higher,
    // since 1,1,1 comes before 1,1,2 in the tree. The other hit is reported through more.
    ASSERT_TRUE(d.GetRecord(QString(), QStringLiteral("100"), QString(), i1, i2, i3, more));
    EXPECT_EQ(d.SearchKey, 13);
    EXPECT_EQ(d.Yubin, QStringLiteral("100-0001"));
    EXPECT_EQ(d.Address3, QStringLiteral("千代田"));
    EXPECT_EQ(d.TownCode, QStringLiteral("131016"));
    EXPECT_EQ(d.TownCode2, QStringLiteral("13"));
    // The positions count from zero, one less than the CityId values: 1,1,1 gives 0,0,0. The -9
    // they started with shows that all three were written.
    EXPECT_EQ((std::array{i1, i2, i3}), (std::array{0, 0, 0}));
    EXPECT_TRUE(more);

    // Code and address must both fit, which leaves only key 14; its 2,2,1 comes back as 1,1,0.
    ASSERT_TRUE(d.GetRecord(QStringLiteral("2714"), QString(), QStringLiteral("大阪"), i1, i2, i3, more));
    EXPECT_EQ(d.SearchKey, 14);
    EXPECT_EQ(d.Yubin, QStringLiteral("59-"));  // short codes end with the hyphen
    EXPECT_EQ((std::array{i1, i2, i3}), (std::array{1, 1, 0}));
    EXPECT_FALSE(more);

    // A typed wildcard is a character, so it finds nothing here.
    i1 = 7;
    EXPECT_FALSE(d.GetRecord(QString(), QStringLiteral("%"), QString(), i1, i2, i3, more));
    EXPECT_FALSE(d.GetRecord(QString(), QString(), QStringLiteral(" "), i1, i2, i3, more));
    // A text longer than its column finds nothing, without the engine's
    // error that a pattern of that length would end in.
    {
        MsgScript script;
        EXPECT_FALSE(d.GetRecord(QString(), QString(), QString(100000, QChar(0x5927)), i1, i2, i3, more));
        EXPECT_FALSE(d.GetRecord(QStringLiteral("2714000"), QString(), QString(), i1, i2, i3, more));
        TKinyudicClass banks;
        EXPECT_FALSE(banks.GetRecord(QString(), QString(100000, u'a'), QString()));
        EXPECT_EQ(script.count(), 0);
    }
    // i1 was set to 7 before the failing searches. That it and the record of town 14 are unchanged
    // shows that a search without a hit writes nothing.
    EXPECT_EQ(i1, 7);
    EXPECT_EQ(d.SearchKey, 14);

    ASSERT_TRUE(d.GetRecord(12));
    EXPECT_EQ(d.Address2, QStringLiteral("港区"));
    EXPECT_EQ(d.Yubin, QStringLiteral("105-0014"));
    EXPECT_EQ(d.CityId2, 2);
    EXPECT_FALSE(d.GetRecord(99));
    EXPECT_EQ(d.SearchKey, 12);
}

TEST_F(UDicClass, AnEmptyPostalCodeIsAHyphenAlone)
{
    Database db(QStringLiteral("KeltonKubun"));
    createDicTables(db);
    Table t(db, QStringLiteral("tTown.DB"));
    t.append();
    // Only the key is set, so the postal code is empty when the hyphen is put in.
    t.field(QStringLiteral("SearchKey")).setAsInteger(1);
    t.post();
    TCitydicClass d;
    ASSERT_TRUE(d.GetRecord(1));
    EXPECT_EQ(d.Yubin, QStringLiteral("-"));
}

TEST_F(UDicClass, TextOutWritesTheTownsInTreeOrder)
{
    makeTowns();
    TCitydicClass d;
    // A line holds SearchKey, TownCode2, TownCode and the three address parts, without the postal
    // code, and ends in CR LF.
    ASSERT_TRUE(d.TextOut());
    QFile f(kubun + QStringLiteral("/Citydic.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // 東京都 93 8C 8B 9E 93 73, 千代田区 90 E7 91 E3 93 63 8B E6, 千代田
    // 90 E7 91 E3 93 63, 丸の内 8A DB 82 CC 93 E0, 港区 8D 60 8B E6, 芝 8E C5,
    // 大阪府 91 E5 8D E3 95 7B, 北区 96 6B 8B E6, 梅田 94 7E 93 63,
    // 堺市 8D E4 8E 73, 大手前 91 E5 8E E8 91 4F.
    const QByteArray expected = QByteArray::fromHex(
        "31332c31332c3133313031362c938c8b9e9373 2c90e791e393638be6 2c90e791e39363 0d0a"
        "31302c31332c3133313031362c938c8b9e9373 2c90e791e393638be6 2c8adb82cc93e0 0d0a"
        "31322c31332c3133313033322c938c8b9e9373 2c8d608be6 2c8ec5 0d0a"
        "31312c32372c3237313237362c91e58de3957b 2c966b8be6 2c947e9363 0d0a"
        "31342c32372c3237313430332c91e58de3957b 2c8de48e73 2c91e58ee8914f 0d0a");
    // Compared as hex so that a mismatch can be read; fromHex skips the blanks that set the fields
    // apart above.
    EXPECT_EQ(f.readAll().toHex(' '), expected.toHex(' '));

    // Nothing to write: the old file stays.
    Table(Database(QStringLiteral("KeltonKubun")), QStringLiteral("tTown.DB")).emptyTable();
    EXPECT_FALSE(d.TextOut());
    EXPECT_EQ(QFileInfo(f).size(), expected.size());
}

TEST_F(UDicClass, TextInBuildsPrefectureCityTown)
{
    QFile f(kubun + QStringLiteral("/Citydic.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::fromHex("31332c31332c3133313031362c938c8b9e93732c90e791e393638be62c90e791e393630d0a"  // 13,13,131016,東京都,千代田区,千代田
                                "31302c31332c3133313031362c938c8b9e93732c90e791e393638be62c8adb82cc93e00d0a"  // 10,... 丸の内
                                "31322c31332c3133313033322c938c8b9e93732c8d608be62c8ec50d0a"                  // 12,13,131032,東京都,港区,芝
                                "31312c32372c3237313237362c91e58de3957b2c966b8be62c947e93630d0a"              // 11,27,271276,大阪府,北区,梅田
                                "78782c32372c3237313430332c91e58de3957b2c8de48e732c91e58ee8914f0d0a"));     // xx,27,271403,大阪府,堺市,大手前
    f.close();

    // No tables are made in this test, so the tree can come only from the file.
    TCitydicClass d;
    ASSERT_TRUE(d.TextIn());
    ASSERT_TRUE(d.TextIn());  // again: the tree is built anew, not doubled
    // Five lines make two prefectures: 13 with cities 131016 (towns 13 and 10) and 131032 (town
    // 12), and 27 with 271276 and 271403. The counts are fatal checks because the lines after them
    // index into the lists.
    ASSERT_EQ(d.PrefCount, 2);
    ASSERT_EQ(d.Prefs.size(), 2u);
    EXPECT_EQ(d.Prefs[0].Code, QStringLiteral("13"));
    EXPECT_EQ(d.Prefs[0].Name, QStringLiteral("東京都"));
    ASSERT_EQ(d.Prefs[0].Count, 2);
    EXPECT_EQ(d.Prefs[0].Items[0].Name, QStringLiteral("千代田区"));
    ASSERT_EQ(d.Prefs[0].Items[0].Count, 2);
    EXPECT_EQ(d.Prefs[0].Items[0].Items[1].SearchKey, 10);
    EXPECT_EQ(d.Prefs[0].Items[0].Items[1].Name, QStringLiteral("丸の内"));
    EXPECT_EQ(d.Prefs[0].Items[1].Code, QStringLiteral("131032"));
    EXPECT_EQ(d.Prefs[1].Name, QStringLiteral("大阪府"));
    ASSERT_EQ(d.Prefs[1].Count, 2);
    EXPECT_EQ(d.Prefs[1].Items[1].Name, QStringLiteral("堺市"));
    // A key that can't be read becomes 0, and the town is kept.
    EXPECT_EQ(d.Prefs[1].Items[1].Items[0].SearchKey, 0);  // "xx" is no number
    EXPECT_EQ(d.Prefs[1].Items[1].Items[0].Name, QStringLiteral("大手前"));

    QFile::remove(f.fileName());
    // Without the file the import fails and the tree is emptied, unlike the searches, which keep
    // their last result.
    EXPECT_FALSE(d.TextIn());
    EXPECT_EQ(d.PrefCount, 0);
}
