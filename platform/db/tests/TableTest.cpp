#include "platform/db/tests/DbFixture.h"

#include "platform/core/cp932.h"
#include "platform/db/SqlValue.h"

#include <sqlite3.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <tuple>

using namespace wd;
using namespace wd::db;
using namespace wd::db::test;

namespace {

class TableTest : public DbFixture {};

int sqliteCount(const QString& file, const char* sql)
{
    sqlite3* h = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(h, sql, -1, &s, nullptr);
    int n = -1;
    if (sqlite3_step(s) == SQLITE_ROW)
        n = sqlite3_column_int(s, 0);
    sqlite3_finalize(s);
    sqlite3_close(h);
    return n;
}

// A commit of another connection, as another workstation's would be.
void writeElsewhere(const QString& file, const char* sql)
{
    sqlite3* h = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(h, 5000);
    ASSERT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
    sqlite3_close(h);
}

}  // namespace

TEST_F(TableTest, DefinitionsReadBackExactlyAndIndexNamesRepeatAcrossTables)
{
    Database db(QStringLiteral("Kelton"));
    TableDef d;
    d.name = QStringLiteral("tAll.DB");
    d.fields = {fString(QStringLiteral("Name"), 30), fSmallint(QStringLiteral("Kbn")), fInteger(QStringLiteral("In")),
                fAutoInc(QStringLiteral("Seq")), fBoolean(QStringLiteral("Flag")), fFloat(QStringLiteral("Rate")),
                fCurrency(QStringLiteral("Amount")), fDate(QStringLiteral("1stDay")), fTime(QStringLiteral("At")),
                fDateTime(QStringLiteral("Stamp")), fMemo(QStringLiteral("Note"), 240), fBlob(QStringLiteral("Image"))};
    d.fields[0].required = true;
    d.indexes = {{QStringLiteral("PrimaryIndex"), {QStringLiteral("In"), QStringLiteral("Kbn")}, IndexKind::Primary},
                 {QStringLiteral("ByName"), {QStringLiteral("Name")}, IndexKind::CaseInsensitive},
                 {QStringLiteral("BySeq"), {QStringLiteral("Seq")}, IndexKind::Unique},
                 {QStringLiteral("ByDay"), {QStringLiteral("1stDay"), QStringLiteral("At")}, IndexKind::NonUnique}};
    db.createTable(d);
    db.createTable(employees());

    const TableDef back = db.tableDef(QStringLiteral("TALL"));
    EXPECT_EQ(back.name, QStringLiteral("tAll.DB"));
    ASSERT_EQ(back.fields.size(), d.fields.size());
    for (size_t i = 0; i < d.fields.size(); ++i) {
        EXPECT_EQ(back.fields[i].name, d.fields[i].name) << i;
        EXPECT_EQ(back.fields[i].type, d.fields[i].type) << i;
        EXPECT_EQ(back.fields[i].size, d.fields[i].size) << i;
        EXPECT_EQ(back.fields[i].required, d.fields[i].required) << i;
    }
    ASSERT_EQ(back.indexes.size(), d.indexes.size());
    for (size_t i = 0; i < d.indexes.size(); ++i) {
        EXPECT_EQ(back.indexes[i].name, d.indexes[i].name);
        EXPECT_EQ(back.indexes[i].fields, d.indexes[i].fields);
        EXPECT_EQ(back.indexes[i].kind, d.indexes[i].kind);
    }
    EXPECT_EQ(db.tableNames(), (QStringList{QStringLiteral("mSyain"), QStringLiteral("tAll")}));
    EXPECT_TRUE(db.tableExists(QStringLiteral("msyain.db")));
    EXPECT_FALSE(db.tableExists(QStringLiteral("_wd_fields")));

    // Both tables have a "PrimaryIndex"; SQLite holds them under distinct names.
    EXPECT_EQ(sqliteCount(db.filePath(), "SELECT count(*) FROM sqlite_master WHERE type='index' AND name LIKE '%:PrimaryIndex'"), 2);

    // Creating over an existing table needs leave; with it the old one goes.
    try {
        db.createTable(d);
        FAIL() << "created twice";
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), ErrorCode::TableExists);
    }
    {
        Table t(db, QStringLiteral("tAll.DB"));
        t.append();
        t.field(QStringLiteral("Name")).setAsString(QStringLiteral("x"));
        t.field(QStringLiteral("In")).setAsInteger(1);
        t.post();
    }
    db.createTable(d, true);
    EXPECT_TRUE(Table(db, QStringLiteral("tAll")).isEmpty());
}

TEST_F(TableTest, WalksInPrimaryAndSecondaryOrderBothWays)
{
    Database db(QStringLiteral("Kelton"));
    db.createTable(employees());
    fillEmployees(db);

    Table t(db, QStringLiteral("mSyain.DB"));
    EXPECT_EQ(keys(t), (QList<int>{10, 20, 30, 40, 50}));
    EXPECT_EQ(keysBackward(t), (QList<int>{50, 40, 30, 20, 10}));

    // Case-insensitive reading: empty first, equal readings in order of entry.
    t.setIndexName(QStringLiteral("kana"));
    EXPECT_EQ(keys(t), (QList<int>{50, 20, 10, 30, 40}));
    EXPECT_EQ(keysBackward(t), (QList<int>{40, 30, 10, 20, 50}));

    t.setIndexFieldNames(QStringLiteral("Bumon;SearchKey"));
    EXPECT_EQ(keys(t), (QList<int>{10, 50, 20, 30, 40}));

    // A table without a primary index walks in the order of entry.
    TableDef plain;
    plain.name = QStringLiteral("tSyahoFD.db");
    plain.fields = {fInteger(QStringLiteral("SearchKey"))};
    db.createTable(plain);
    Table p(db, QStringLiteral("tSyahoFD.db"));
    for (int k : {3, 1, 2}) {
        p.append();
        p.field(0).setAsInteger(k);
        p.post();
    }
    EXPECT_EQ(keys(p), (QList<int>{3, 1, 2}));
}

TEST_F(TableTest, EofAndBofFollowThePlatformRules)
{
    Database db(QStringLiteral("Kelton"));
    db.createTable(employees());
    Table t(db, QStringLiteral("mSyain"));
    EXPECT_TRUE(t.eof());
    EXPECT_TRUE(t.bof());
    EXPECT_TRUE(t.isEmpty());
    EXPECT_EQ(t.field(QStringLiteral("Name")).asString(), QString());
    EXPECT_EQ(t.field(QStringLiteral("Bumon")).asInteger(), 0);
    t.next();
    EXPECT_TRUE(t.eof());

    fillEmployees(db);
    t.first();
    EXPECT_TRUE(t.bof());
    EXPECT_FALSE(t.eof());
    t.next();
    EXPECT_FALSE(t.bof());
    t.last();
    EXPECT_TRUE(t.eof());
    EXPECT_EQ(t.field(QStringLiteral("SearchKey")).asInteger(), 50);
    t.next();  // past the end: stays on the last record
    EXPECT_TRUE(t.eof());
    EXPECT_EQ(t.field(QStringLiteral("SearchKey")).asInteger(), 50);
    t.prior();
    EXPECT_FALSE(t.eof());
    EXPECT_EQ(t.field(QStringLiteral("SearchKey")).asInteger(), 40);
    t.first();
    t.prior();
    EXPECT_TRUE(t.bof());
    EXPECT_EQ(t.field(QStringLiteral("SearchKey")).asInteger(), 10);
    EXPECT_EQ(t.moveBy(3), 3);
    EXPECT_EQ(t.field(QStringLiteral("SearchKey")).asInteger(), 40);
    EXPECT_EQ(t.moveBy(5), 1);
    EXPECT_TRUE(t.eof());
    EXPECT_EQ(t.moveBy(-2), 2);
    EXPECT_EQ(t.field(QStringLiteral("SearchKey")).asInteger(), 30);
}

// A walk that passed its end stands on its last record, which is read when
// it is asked for: as it is then, and not at all when it is gone.
TEST_F(TableTest, AWalkPastItsEndReadsItsLastRecordWhenAsked)
{
    Database db(QStringLiteral("Kelton"));
    db.createTable(employees());
    fillEmployees(db);
    Table t(db, QStringLiteral("mSyain"));
    t.setRange({20}, {40});
    while (!t.eof())
        t.next();
    EXPECT_EQ(t.field(QStringLiteral("SearchKey")).asInteger(), 40);
    t.edit();
    t.field(QStringLiteral("Name")).setAsString(QStringLiteral("last"));
    t.post();
    EXPECT_EQ(t.field(QStringLiteral("SyainCode")).asString(), QStringLiteral("E040"));
    t.prior();
    EXPECT_EQ(t.field(QStringLiteral("SearchKey")).asInteger(), 30);

    for (t.first(); !t.eof(); t.next()) {
    }
    Query(db, QStringLiteral("UPDATE mSyain SET Name = 'changed' WHERE SearchKey = 40")).execSQL();
    EXPECT_EQ(t.field(QStringLiteral("Name")).asString(), QStringLiteral("changed"));
    const Bookmark last = t.bookmark();
    EXPECT_TRUE(t.bookmarkValid(last));
    t.first();
    t.gotoBookmark(last);
    EXPECT_EQ(t.field(QStringLiteral("SearchKey")).asInteger(), 40);

    for (t.first(); !t.eof(); t.next()) {
    }
    writeElsewhere(db.filePath(), "DELETE FROM mSyain WHERE SearchKey = 40");
    EXPECT_EQ(t.field(QStringLiteral("SearchKey")).asInteger(), 0);
    EXPECT_TRUE(t.eof());
    EXPECT_TRUE(t.bof());
    t.first();
    EXPECT_EQ(t.field(QStringLiteral("SearchKey")).asInteger(), 20);
}

TEST_F(TableTest, FindKeyFindNearestAndRanges)
{
    Database db(QStringLiteral("Kelton"));
    TableDef d;
    d.name = QStringLiteral("tSFuri.DB");
    d.fields = {fInteger(QStringLiteral("Syain")), fInteger(QStringLiteral("RowID")), fString(QStringLiteral("Bank"), 10)};
    d.indexes = {{QStringLiteral("PrimaryIndex"), {QStringLiteral("Syain"), QStringLiteral("RowID")}, IndexKind::Primary}};
    db.createTable(d);
    Table t(db, QStringLiteral("tSFuri"));
    for (int s : {3, 1, 2})
        for (int r : {2, 1, 3}) {
            t.append();
            t.field(0).setAsInteger(s);
            t.field(1).setAsInteger(r);
            t.field(2).setAsString(QStringLiteral("B%1-%2").arg(s).arg(r));
            t.post();
        }

    // Exact match on a prefix stands on its first record.
    ASSERT_TRUE(t.findKey({2}));
    EXPECT_EQ(t.field(QStringLiteral("Bank")).asString(), QStringLiteral("B2-1"));
    t.next();
    EXPECT_EQ(t.field(QStringLiteral("Bank")).asString(), QStringLiteral("B2-2"));
    ASSERT_TRUE(t.findKey({3, 2}));
    EXPECT_EQ(t.field(QStringLiteral("Bank")).asString(), QStringLiteral("B3-2"));
    // A miss does not move.
    EXPECT_FALSE(t.findKey({2, 9}));
    EXPECT_EQ(t.field(QStringLiteral("Bank")).asString(), QStringLiteral("B3-2"));
    t.next();
    EXPECT_EQ(t.field(QStringLiteral("Bank")).asString(), QStringLiteral("B3-3"));

    t.findNearest({2, 5});
    EXPECT_EQ(t.field(QStringLiteral("Bank")).asString(), QStringLiteral("B3-1"));
    t.findNearest({9});
    EXPECT_TRUE(t.eof());
    EXPECT_EQ(t.field(QStringLiteral("Bank")).asString(), QStringLiteral("B3-3"));

    // Ranges: both ends included, compared field by field; a prefix ranges
    // over everything under it.
    t.setRange({2}, {2});
    EXPECT_EQ(t.recordCount(), 3);
    EXPECT_EQ(keys(t, "RowID"), (QList<int>{1, 2, 3}));
    t.setRange({1, 3}, {3, 1});
    QStringList banks;
    for (t.first(); !t.eof(); t.next())
        banks.append(t.field(QStringLiteral("Bank")).asString());
    EXPECT_EQ(banks, (QStringList{QStringLiteral("B1-3"), QStringLiteral("B2-1"), QStringLiteral("B2-2"),
                                  QStringLiteral("B2-3"), QStringLiteral("B3-1")}));
    EXPECT_EQ(t.recordCount(), 5);
    // findKey looks inside the range only.
    EXPECT_FALSE(t.findKey({1, 1}));
    t.last();
    t.prior();
    EXPECT_EQ(t.field(QStringLiteral("Bank")).asString(), QStringLiteral("B2-3"));
    t.cancelRange();
    EXPECT_EQ(t.recordCount(), 9);
    EXPECT_TRUE(t.findKey({1, 1}));
}

TEST_F(TableTest, LocateLookupAndFilters)
{
    Database db(QStringLiteral("Kelton"));
    db.createTable(employees());
    fillEmployees(db);
    Table t(db, QStringLiteral("mSyain"));

    struct Case {
        const char* fields;
        QVariantList values;
        LocateOptions options;
        int found;  // 0: none
    };
    const Case cases[] = {
        {"Kana", {QStringLiteral("suzuki")}, 0, 30},
        {"Kana", {QStringLiteral("SUZUKI")}, 0, 40},
        {"kana", {QStringLiteral("Suzuki")}, 0, 0},
        {"Kana", {QStringLiteral("Suzuki")}, CaseInsensitive, 30},
        {"Kana", {QStringLiteral("SUZ")}, PartialKey, 40},
        {"Kana", {QStringLiteral("su")}, PartialKey | CaseInsensitive, 30},
        {"Kana", {QString()}, 0, 50},
        {"Bumon;Kana", {2, QStringLiteral("ito")}, 0, 20},
        {"NyusyaDay", {QDate(2003, 4, 1)}, 0, 30},
        {"Kihonkyu", {240000.0}, 0, 40},
    };
    for (const Case& c : cases) {
        t.first();
        const bool ok = t.locate(QString::fromLatin1(c.fields), c.values, c.options);
        EXPECT_EQ(ok, c.found != 0) << c.fields << " " << c.values.front().toString().toStdString();
        if (ok)
            EXPECT_EQ(t.field(QStringLiteral("SearchKey")).asInteger(), c.found) << c.fields;
        else
            EXPECT_EQ(t.field(QStringLiteral("SearchKey")).asInteger(), 10);
    }
    // After a locate the walk goes on in the table's order.
    ASSERT_TRUE(t.locate(QStringLiteral("SyainCode"), {QStringLiteral("E030")}));
    t.next();
    EXPECT_EQ(t.field(QStringLiteral("SearchKey")).asInteger(), 40);

    t.first();
    EXPECT_EQ(t.lookup(QStringLiteral("SearchKey"), {40}, QStringLiteral("SyainCode")).toString(), QStringLiteral("E040"));
    EXPECT_EQ(t.lookup(QStringLiteral("SearchKey"), {40}, QStringLiteral("SyainCode;Bumon")).toList(),
              (QVariantList{QStringLiteral("E040"), 3}));
    EXPECT_TRUE(t.lookup(QStringLiteral("SearchKey"), {41}, QStringLiteral("SyainCode")).isNull());
    EXPECT_EQ(t.field(QStringLiteral("SearchKey")).asInteger(), 10);

    // A condition with bound values, then a test function on top of it.
    t.setFilter(QStringLiteral("Bumon = :B OR Kana = :K"), {{QStringLiteral("B"), 1}, {QStringLiteral("K"), QStringLiteral("ito")}});
    EXPECT_EQ(keys(t), (QList<int>{10, 20, 50}));
    EXPECT_EQ(t.recordCount(), 3);
    EXPECT_FALSE(t.locate(QStringLiteral("SearchKey"), {30}));
    t.setFilterFunction([](Table& r) { return r.field(QStringLiteral("SearchKey")).asInteger() != 20; });
    EXPECT_EQ(keys(t), (QList<int>{10, 50}));
    EXPECT_EQ(keysBackward(t), (QList<int>{50, 10}));
    EXPECT_EQ(t.recordCount(), 2);
    t.setFilter(QString());
    EXPECT_EQ(keys(t), (QList<int>{10, 30, 40, 50}));
    t.setFilterFunction(nullptr);
    EXPECT_EQ(t.recordCount(), 5);

    // A test function asked for counts and seeks before the first move.
    Table u(db, QStringLiteral("mSyain"));
    u.setFilterFunction([](Table& r) { return r.field(QStringLiteral("Bumon")).asInteger() == 2; });
    EXPECT_EQ(u.recordCount(), 2);
    EXPECT_FALSE(u.locate(QStringLiteral("SearchKey"), {10}));
    EXPECT_TRUE(u.locate(QStringLiteral("SearchKey"), {30}));
    EXPECT_EQ(u.lookup(QStringLiteral("Bumon"), {2}, QStringLiteral("SearchKey")).toInt(), 20);
    EXPECT_EQ(u.field(QStringLiteral("SearchKey")).asInteger(), 30);
    u.prior();
    EXPECT_EQ(u.field(QStringLiteral("SearchKey")).asInteger(), 20);
    Table v(db, QStringLiteral("mSyain"));
    v.setFilterFunction([](Table& r) { return r.field(QStringLiteral("Bumon")).asInteger() == 3; });
    EXPECT_TRUE(v.findKey({40}));
    EXPECT_FALSE(v.findKey({30}));
}

TEST_F(TableTest, PostStandsOnThePostedRowAtItsPlace)
{
    Database db(QStringLiteral("Kelton"));
    db.createTable(employees());
    fillEmployees(db);
    Table t(db, QStringLiteral("mSyain"));

    ASSERT_TRUE(t.findKey({20}));
    t.edit();
    t.field(QStringLiteral("SearchKey")).setAsInteger(45);
    t.field(QStringLiteral("Name")).setAsString(QStringLiteral("伊藤"));
    t.post();
    EXPECT_EQ(t.field(QStringLiteral("SearchKey")).asInteger(), 45);
    t.next();
    EXPECT_EQ(t.field(QStringLiteral("SearchKey")).asInteger(), 50);
    t.prior();
    t.prior();
    EXPECT_EQ(t.field(QStringLiteral("SearchKey")).asInteger(), 40);

    // A new row lands at its place too.
    t.append();
    t.field(QStringLiteral("SearchKey")).setAsInteger(15);
    t.field(QStringLiteral("SyainCode")).setAsString(QStringLiteral("E015"));
    t.post();
    t.prior();
    EXPECT_EQ(t.field(QStringLiteral("SearchKey")).asInteger(), 10);
    EXPECT_EQ(keys(t), (QList<int>{10, 15, 30, 40, 45, 50}));

    // Cancel leaves the row as it was and the cursor where it stood.
    ASSERT_TRUE(t.findKey({30}));
    t.edit();
    t.field(QStringLiteral("Kana")).setAsString(QStringLiteral("changed"));
    EXPECT_EQ(t.field(QStringLiteral("Kana")).asString(), QStringLiteral("changed"));
    t.cancel();
    EXPECT_EQ(t.field(QStringLiteral("Kana")).asString(), QStringLiteral("suzuki"));
    t.append();
    t.cancel();
    EXPECT_EQ(t.field(QStringLiteral("SearchKey")).asInteger(), 30);

    // Moving posts a changed record.
    t.edit();
    t.field(QStringLiteral("Bumon")).setAsInteger(9);
    t.next();
    EXPECT_EQ(t.state(), DatasetState::Browse);
    EXPECT_EQ(t.lookup(QStringLiteral("SearchKey"), {30}, QStringLiteral("Bumon")).toInt(), 9);

    // Writing outside edit is refused.
    try {
        t.field(QStringLiteral("Bumon")).setAsInteger(1);
        FAIL() << "wrote in browse state";
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), ErrorCode::NotEditing);
    }

    // Delete stands on the next record; on the last it steps back and sets eof.
    ASSERT_TRUE(t.findKey({40}));
    t.deleteRecord();
    EXPECT_EQ(t.field(QStringLiteral("SearchKey")).asInteger(), 45);
    t.last();
    t.deleteRecord();
    EXPECT_TRUE(t.eof());
    EXPECT_EQ(t.field(QStringLiteral("SearchKey")).asInteger(), 45);
    EXPECT_EQ(keys(t), (QList<int>{10, 15, 30, 45}));
}

TEST_F(TableTest, KeyViolationAndRequiredFieldReachTheCallerAndKeepTheEdit)
{
    Database db(QStringLiteral("Kelton"));
    TableDef d = employees();
    d.fields[3].required = true;  // Name
    db.createTable(d);
    Table t(db, QStringLiteral("mSyain"));
    t.append();
    t.field(QStringLiteral("SearchKey")).setAsInteger(1);
    t.field(QStringLiteral("SyainCode")).setAsString(QStringLiteral("A"));
    try {
        t.post();
        FAIL() << "posted without the required field";
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), ErrorCode::RequiredField);
        EXPECT_TRUE(e.message().contains(QStringLiteral("Name")));
    }
    EXPECT_EQ(t.state(), DatasetState::Insert);
    t.field(QStringLiteral("Name")).setAsString(QStringLiteral("山田"));
    t.post();

    struct Case {
        int key;
        const char* code;
    };
    for (const Case& c : {Case{1, "B"}, Case{2, "A"}}) {
        t.append();
        t.field(QStringLiteral("SearchKey")).setAsInteger(c.key);
        t.field(QStringLiteral("SyainCode")).setAsString(QString::fromLatin1(c.code));
        t.field(QStringLiteral("Name")).setAsString(QStringLiteral("x"));
        try {
            t.post();
            FAIL() << "repeated key " << c.key << c.code;
        } catch (const DbError& e) {
            EXPECT_EQ(e.code(), ErrorCode::KeyViolation);
            EXPECT_GE(e.entries().size(), 2);
        }
        EXPECT_EQ(t.state(), DatasetState::Insert);
        t.cancel();
    }
    EXPECT_EQ(t.recordCount(), 1);

    // Through a query as well.
    Query q(db, QStringLiteral("INSERT INTO mSyain(SearchKey, SyainCode, Name) VALUES(:K, :C, 'y')"));
    q.bind(QStringLiteral("K"), 1);
    q.bind(QStringLiteral("C"), QStringLiteral("Z"));
    try {
        q.execSQL();
        FAIL() << "query repeated a key";
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), ErrorCode::KeyViolation);
    }
}

TEST_F(TableTest, StringFieldsCutOnCharacterBoundariesAndEmptyIsNull)
{
    Database db(QStringLiteral("Kelton"));
    TableDef d;
    d.name = QStringLiteral("tText.DB");
    d.fields = {fString(QStringLiteral("S5"), 5), fMemo(QStringLiteral("M"), 4)};
    db.createTable(d);
    struct Case {
        QString in;
        QString stored;
    };
    const Case cases[] = {
        {QStringLiteral("abcdefg"), QStringLiteral("abcde")},
        {QStringLiteral("給与計算"), QStringLiteral("給与")},      // 2 + 2, the third would make 6
        {QStringLiteral("ab給与"), QStringLiteral("ab給")},        // never half a character
        {QStringLiteral("ｱｲｳｴｵｶ"), QStringLiteral("ｱｲｳｴｵ")},     // half-width kana take one byte
        {QStringLiteral("a－b"), QStringLiteral("a－b")},          // 4 bytes fit
        {QStringLiteral("給"), QStringLiteral("給")},
    };
    Table t(db, QStringLiteral("tText"));
    for (const Case& c : cases) {
        t.append();
        t.field(0).setAsString(c.in);
        EXPECT_EQ(t.field(0).asString(), c.stored) << c.in.toStdString();
        EXPECT_LE(cp932::byteLength(t.field(0).asString()), 5);
        t.field(1).setAsString(c.in);  // a memo keeps everything
        t.post();
        EXPECT_EQ(t.field(0).asString(), c.stored);
        EXPECT_EQ(t.field(1).asString(), c.in);
    }
    t.append();
    t.field(0).setAsString(QString());
    t.post();
    EXPECT_TRUE(t.field(0).isNull());
    Query q(db, QStringLiteral("SELECT count(*) FROM tText WHERE S5 IS NULL"));
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 1);
}

// A date and time is stored as "YYYY-MM-DD HH:MM:SS" across the whole range
// of dates, whether the day has a time or not.
TEST_F(TableTest, DateTimesAreStoredInTheirIsoForm)
{
    Database db(QStringLiteral("Kelton"));
    TableDef d;
    d.name = QStringLiteral("tStamp.DB");
    d.fields = {fInteger(QStringLiteral("K")), fDateTime(QStringLiteral("At"))};
    db.createTable(d);
    struct Case {
        TDateTime value;
        const char* stored;
    };
    const Case cases[] = {
        {encodeDate(2024, 3, 1), "2024-03-01 00:00:00"},
        {encodeDate(2024, 3, 1) + encodeTime(13, 5, 9), "2024-03-01 13:05:09"},
        {encodeDate(2024, 3, 1) + encodeTime(9, 0, 0, 999), "2024-03-01 09:00:00"},
        {encodeDate(2024, 12, 31) + 86399999.6 / 86400000.0, "2024-12-31 23:59:59"},
        {encodeDate(1899, 12, 30), "1899-12-30 00:00:00"},
        {encodeDate(1850, 6, 1) - encodeTime(6, 30, 1), "1850-06-01 06:30:01"},
        {encodeDate(1, 1, 1), "0001-01-01 00:00:00"},
        {encodeDate(9999, 12, 31) + encodeTime(23, 59, 59), "9999-12-31 23:59:59"},
    };
    Table t(db, QStringLiteral("tStamp"));
    int k = 0;
    for (const Case& c : cases) {
        t.append();
        t.field(QStringLiteral("K")).setAsInteger(++k);
        t.field(QStringLiteral("At")).setAsDateTime(c.value);
        t.post();
    }
    Query raw(db, QStringLiteral("SELECT At || '' FROM tStamp ORDER BY K"));
    raw.open();
    for (const Case& c : cases) {
        ASSERT_FALSE(raw.eof());
        EXPECT_EQ(raw.field(0).asString(), QString::fromLatin1(c.stored));
        EXPECT_EQ(raw.field(0).asString(), toIsoDateTime(c.value)) << c.stored;
        raw.next();
    }
}

TEST_F(TableTest, FieldValuesConvertAsThePlatformDid)
{
    Database db(QStringLiteral("Kelton"));
    TableDef d;
    d.name = QStringLiteral("tConv.DB");
    d.fields = {fSmallint(QStringLiteral("S")), fInteger(QStringLiteral("I")), fBoolean(QStringLiteral("L")),
                fFloat(QStringLiteral("N")),    fDate(QStringLiteral("D")),    fDateTime(QStringLiteral("At")),
                fTime(QStringLiteral("T")),     fString(QStringLiteral("A"), 20)};
    db.createTable(d);
    Table t(db, QStringLiteral("tConv"));
    t.append();
    // NULL reads as "", 0, false, 0.0.
    for (int c = 0; c < t.fieldCount(); ++c) {
        EXPECT_EQ(t.field(c).asString(), QString());
        EXPECT_EQ(t.field(c).asInteger(), 0);
        EXPECT_FALSE(t.field(c).asBoolean());
        EXPECT_EQ(t.field(c).asFloat(), 0.0);
        EXPECT_TRUE(t.field(c).isNull());
        bool ni = false, nf = false, nb = false;
        EXPECT_EQ(t.field(c).asInteger(ni), 0);
        EXPECT_EQ(t.field(c).asFloat(nf), 0.0);
        EXPECT_FALSE(t.field(c).asBoolean(nb));
        EXPECT_TRUE(ni && nf && nb) << c;
    }
    t.field(QStringLiteral("S")).setAsString(QStringLiteral(" 12 "));
    t.field(QStringLiteral("I")).setAsFloat(2.5);  // ties go to even
    t.field(QStringLiteral("L")).setAsBoolean(true);
    t.field(QStringLiteral("N")).setAsFloat(1.25);
    t.field(QStringLiteral("D")).setAsString(QStringLiteral("2024/02/29"));
    t.field(QStringLiteral("At")).setAsDateTime(encodeDate(2024, 3, 1) + encodeTime(13, 5, 9));
    t.field(QStringLiteral("T")).setAsString(QStringLiteral("08:30"));
    t.field(QStringLiteral("A")).setAsInteger(42);
    t.post();

    Query raw(db, QStringLiteral("SELECT S, I, L, N, D, At, T, A, typeof(A) FROM tConv"));
    raw.open();
    const QStringList stored{QStringLiteral("12"), QStringLiteral("2"), QStringLiteral("True"), QStringLiteral("1.25"),
                             QStringLiteral("2024/02/29"), QStringLiteral("2024/03/01 13:05:09"), QStringLiteral("08:30:00"),
                             QStringLiteral("42"), QStringLiteral("text")};
    for (int c = 0; c < raw.fieldCount(); ++c)
        EXPECT_EQ(raw.field(c).asString(), stored[c]) << c;
    Query iso(db, QStringLiteral("SELECT D || '|' || At || '|' || L FROM tConv"));
    iso.open();
    EXPECT_EQ(iso.field(0).asString(), QStringLiteral("2024-02-29|2024-03-01 13:05:09|1"));

    EXPECT_EQ(t.field(QStringLiteral("D")).asDateTime(), encodeDate(2024, 2, 29));
    EXPECT_EQ(t.field(QStringLiteral("D")).value(), QVariant(QDate(2024, 2, 29)));
    EXPECT_DOUBLE_EQ(t.field(QStringLiteral("At")).asDateTime(), encodeDate(2024, 3, 1) + encodeTime(13, 5, 9));
    EXPECT_EQ(t.field(QStringLiteral("A")).asInteger(), 42);
    // The reads that tell NULL give what the plain ones give.
    for (const char* name : {"S", "I", "L", "N", "A"}) {
        const Field f = t.field(QString::fromLatin1(name));
        bool ni = true, nf = true, nb = true;
        EXPECT_EQ(f.asInteger(ni), f.asInteger()) << name;
        EXPECT_EQ(f.asFloat(nf), f.asFloat()) << name;
        EXPECT_EQ(f.asBoolean(nb), f.asBoolean()) << name;
        EXPECT_FALSE(ni || nf || nb) << name;
    }

    struct Bad {
        const char* field;
        const char* text;
    };
    t.edit();
    for (const Bad& b : {Bad{"S", "40000"}, Bad{"I", "12x"}, Bad{"D", "2023/02/29"}, Bad{"L", "maybe"}, Bad{"N", "1,5"}}) {
        try {
            t.field(QString::fromLatin1(b.field)).setAsString(QString::fromUtf8(b.text));
            ADD_FAILURE() << b.field << " took " << b.text;
        } catch (const DbError& e) {
            EXPECT_EQ(e.code(), ErrorCode::InvalidValue) << b.field;
        }
    }
    t.field(QStringLiteral("A")).setAsString(QStringLiteral("abc"));
    try {
        (void)t.field(QStringLiteral("A")).asInteger();
        ADD_FAILURE() << "a text read as a number";
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), ErrorCode::InvalidValue);
    }
    t.cancel();
}

TEST_F(TableTest, AutoIncNumbersAreNeverReused)
{
    Database db(QStringLiteral("Kelton"));
    TableDef d;
    d.name = QStringLiteral("tLog.DB");
    d.fields = {fAutoInc(QStringLiteral("No")), fString(QStringLiteral("Text"), 10)};
    d.indexes = {{QStringLiteral("PrimaryIndex"), {QStringLiteral("No")}, IndexKind::Primary}};
    db.createTable(d);
    Table t(db, QStringLiteral("tLog"));
    for (const char* s : {"a", "b", "c"}) {
        t.append();
        t.field(1).setAsString(QString::fromLatin1(s));
        t.post();
    }
    EXPECT_EQ(t.field(0).asInteger(), 3);
    t.deleteRecord();  // the last one
    t.append();
    t.field(1).setAsString(QStringLiteral("d"));
    t.post();
    EXPECT_EQ(t.field(0).asInteger(), 4);
    EXPECT_EQ(keys(t, "No"), (QList<int>{1, 2, 4}));
}

// After SQLite undid the unit itself (as on a full disk), rolling the
// transaction back reports nothing more: the first error stays the only one.
TEST_F(TableTest, ARollbackAfterSqlitesOwnRollbackIsQuiet)
{
    Database db(QStringLiteral("Kelton"));
    db.createTable(employees());
    fillEmployees(db);
    Transaction tx(db);
    Query q(db, QStringLiteral("DELETE FROM mSyain WHERE SearchKey = :K"));
    q.bind(QStringLiteral("K"), 10);
    EXPECT_EQ(q.execSQL(), 1);
    db.execSQL(QStringLiteral("ROLLBACK"));  // what SQLite does on SQLITE_FULL
    ASSERT_FALSE(db.inTransaction());
    EXPECT_NO_THROW(tx.rollback());
    EXPECT_FALSE(tx.isActive());
    Query left(db, QStringLiteral("SELECT COUNT(*) FROM mSyain WHERE SearchKey = 10"));
    left.open();
    EXPECT_EQ(left.field(0).asInteger(), 1);
}

TEST_F(TableTest, RolledBackTransactionLeavesNoTrace)
{
    Database db(QStringLiteral("Kelton"));
    db.createTable(employees());
    fillEmployees(db);
    Table t(db, QStringLiteral("mSyain"));
    ASSERT_TRUE(t.findKey({30}));
    {
        Transaction tx(db);
        t.edit();
        t.field(QStringLiteral("Name")).setAsString(QStringLiteral("changed"));
        t.post();
        t.append();
        t.field(QStringLiteral("SearchKey")).setAsInteger(35);
        t.field(QStringLiteral("SyainCode")).setAsString(QStringLiteral("E035"));
        t.post();
        Query q(db, QStringLiteral("DELETE FROM mSyain WHERE SearchKey = :K"));
        q.bind(QStringLiteral("K"), 10);
        EXPECT_EQ(q.execSQL(), 1);
        db.createTable([] {
            TableDef w;
            w.name = QStringLiteral("tNew.DB");
            w.fields = {fInteger(QStringLiteral("X"))};
            return w;
        }());
        EXPECT_EQ(keys(t), (QList<int>{20, 30, 35, 40, 50}));
        // No commit: the transaction rolls back as it goes.
    }
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(keys(t), (QList<int>{10, 20, 30, 40, 50}));
    ASSERT_TRUE(t.findKey({30}));
    EXPECT_EQ(t.field(QStringLiteral("Name")).asString(), QString());
    EXPECT_FALSE(db.tableExists(QStringLiteral("tNew")));

    Transaction tx(db);
    Query q(db, QStringLiteral("UPDATE mSyain SET Bumon = 7"));
    EXPECT_EQ(q.execSQL(), 5);
    tx.commit();
    EXPECT_EQ(t.lookup(QStringLiteral("SearchKey"), {50}, QStringLiteral("Bumon")).toInt(), 7);

    // One transaction per folder: a second start is refused.
    Database again(dataFolder);
    again.startTransaction();
    EXPECT_TRUE(db.inTransaction());
    EXPECT_THROW(db.startTransaction(), DbError);
    again.rollback();
}

TEST_F(TableTest, CursorKeepsItsPlaceWhenRowsChangeUnderIt)
{
    Database db(QStringLiteral("Kelton"));
    db.createTable(employees());
    fillEmployees(db);
    Table t(db, QStringLiteral("mSyain"));
    t.first();
    t.next();
    t.next();
    ASSERT_EQ(t.field(QStringLiteral("SearchKey")).asInteger(), 30);

    // Its current row deleted by a query: the next move goes on from the
    // key that row had.
    Query del(db, QStringLiteral("DELETE FROM \"mSyain.DB\" WHERE SearchKey = :K"));
    del.bind(QStringLiteral("K"), 30);
    EXPECT_EQ(del.execSQL(), 1);
    EXPECT_EQ(t.field(QStringLiteral("SearchKey")).asInteger(), 30);  // still showing what it read
    t.next();
    EXPECT_EQ(t.field(QStringLiteral("SearchKey")).asInteger(), 40);
    t.prior();
    EXPECT_EQ(t.field(QStringLiteral("SearchKey")).asInteger(), 20);

    // A row added through another cursor is seen at the next move.
    Table other(db, QStringLiteral("mSyain"));
    other.append();
    other.field(QStringLiteral("SearchKey")).setAsInteger(25);
    other.field(QStringLiteral("SyainCode")).setAsString(QStringLiteral("E025"));
    other.post();
    t.next();
    EXPECT_EQ(t.field(QStringLiteral("SearchKey")).asInteger(), 25);

    // Its current row moved by another cursor: it keeps standing on the row.
    ASSERT_TRUE(other.findKey({25}));
    other.edit();
    other.field(QStringLiteral("SearchKey")).setAsInteger(45);
    other.post();
    t.next();
    EXPECT_EQ(t.field(QStringLiteral("SearchKey")).asInteger(), 50);
    t.prior();
    EXPECT_EQ(t.field(QStringLiteral("SearchKey")).asInteger(), 45);

    // An edit reads the row afresh.
    Query upd(db, QStringLiteral("UPDATE mSyain SET Name = 'fresh' WHERE SearchKey = 45"));
    upd.execSQL();
    t.edit();
    EXPECT_EQ(t.field(QStringLiteral("Name")).asString(), QStringLiteral("fresh"));
    t.cancel();

    // A bookmark to a row gone raises RecordNotFound.
    const Bookmark b = t.bookmark();
    Query(db, QStringLiteral("DELETE FROM mSyain WHERE SearchKey = 45")).execSQL();
    EXPECT_FALSE(t.bookmarkValid(b));
    try {
        t.gotoBookmark(b);
        FAIL() << "went to a deleted row";
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), ErrorCode::RecordNotFound);
    }
    try {
        t.edit();
        FAIL() << "edited a deleted row";
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), ErrorCode::RecordDeleted);
    }
    EXPECT_EQ(keys(t), (QList<int>{10, 20, 40, 50}));
}

TEST_F(TableTest, WalkThatEditsEveryRowVisitsEachOnce)
{
    // The version-up steps' pattern: edit, set, post, next over a whole table,
    // here on a non-unique index whose key the edit changes.
    Database db(QStringLiteral("Kelton"));
    db.createTable(employees());
    fillEmployees(db);
    Table t(db, QStringLiteral("mSyain"));
    t.setIndexFieldNames(QStringLiteral("Bumon"));
    int visits = 0;
    for (t.first(); !t.eof(); t.next()) {
        t.edit();
        t.field(QStringLiteral("Name")).setAsString(QStringLiteral("v%1").arg(++visits));
        t.post();
        ASSERT_LE(visits, 5);
    }
    EXPECT_EQ(visits, 5);
    Query q(db, QStringLiteral("SELECT count(*) FROM mSyain WHERE Name LIKE 'v%'"));
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 5);
}

// Under the write lock a posted row is read where it stands, the posted
// fields over the rest; moves, seeks and a second edit go on from it.
TEST_F(TableTest, ARowPostedUnderTheLockReadsAsPostedAndMovesOn)
{
    Database db(QStringLiteral("Kelton"));
    db.createTable(employees());
    fillEmployees(db);
    Table t(db, QStringLiteral("mSyain"));
    t.setIndexFieldNames(QStringLiteral("Bumon"));
    Transaction tr(db);
    QStringList seen;
    for (t.first(); !t.eof(); t.next()) {
        t.edit();
        t.field(QStringLiteral("Kihonkyu")).setAsCurrency(t.field(QStringLiteral("SearchKey")).asInteger() * 1000);
        t.post();
        t.edit();
        t.field(QStringLiteral("Name")).setAsString(t.field(QStringLiteral("SyainCode")).asString());
        t.post();
        seen.append(t.field(QStringLiteral("Name")).asString() + QLatin1Char('/')
                    + t.field(QStringLiteral("Bumon")).asString() + QLatin1Char('/')
                    + t.field(QStringLiteral("Kihonkyu")).asString());
    }
    EXPECT_EQ(seen, (QStringList{QStringLiteral("E010/1/10000"), QStringLiteral("E050/1/50000"),
                                 QStringLiteral("E030/2/30000"), QStringLiteral("E020/2/20000"),
                                 QStringLiteral("E040/3/40000")}));
    t.setIndexName(QString());
    ASSERT_TRUE(t.findKey({30}));
    t.edit();
    t.field(QStringLiteral("Kana")).setAsString(QStringLiteral("posted"));
    t.post();
    EXPECT_FALSE(t.findKey({99}));  // a miss comes back to the posted row
    EXPECT_EQ(t.field(QStringLiteral("Kana")).asString(), QStringLiteral("posted"));
    EXPECT_EQ(t.field(QStringLiteral("Name")).asString(), QStringLiteral("E030"));
    t.next();
    EXPECT_EQ(t.field(QStringLiteral("SearchKey")).asInteger(), 40);
    ASSERT_TRUE(t.findKey({20}));
    t.edit();
    t.field(QStringLiteral("Kana")).setAsString(QStringLiteral("marked"));
    t.post();
    const Bookmark b = t.bookmark();
    t.first();
    t.gotoBookmark(b);
    EXPECT_EQ(t.field(QStringLiteral("Kana")).asString(), QStringLiteral("marked"));
    EXPECT_EQ(t.field(QStringLiteral("SyainCode")).asString(), QStringLiteral("E020"));
    tr.commit();
    Query q(db, QStringLiteral("SELECT count(*) FROM mSyain WHERE Name = SyainCode AND Kihonkyu = SearchKey * 1000"));
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 5);
}

TEST_F(TableTest, TablesByFullPathOpenInTheirFolder)
{
    {
        Database db(dataFolder);
        db.createTable(employees());
        fillEmployees(db);
    }
    Table t(QStringLiteral("\\Holdra\\Kelton\\DB\\dat001\\MSYAIN.db"));
    EXPECT_EQ(t.recordCount(), 5);
    EXPECT_EQ(t.database().folder(), QDir(dataFolder).canonicalPath());
    EXPECT_THROW(Table(Database(dataFolder), QStringLiteral("nothere.DB")), DbError);
    try {
        Database missing(QStringLiteral("\\Holdra\\Kelton\\Db\\DAT999"));
        FAIL() << "opened a missing folder";
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), ErrorCode::FolderNotFound);
    }
    EXPECT_FALSE(QDir(drive.path() + QStringLiteral("/Holdra/Kelton/Db/DAT999")).exists());
}

// Columns changed outside the layer: every column that keeps its name keeps
// its field, wherever it now stands; a renamed one is read from its declared
// type alone.
TEST_F(TableTest, ColumnsChangedOutsideTheLayerKeepTheFieldsOfTheirNames)
{
    TableDef d;
    d.name = QStringLiteral("tOut.DB");
    d.fields = {fString(QStringLiteral("Lead"), 8), fCurrency(QStringLiteral("Amount")), fString(QStringLiteral("Memo"), 30),
                fDate(QStringLiteral("Day"))};
    d.fields[2].required = true;
    QString file;
    {
        Database db(QStringLiteral("Kelton"));
        db.createTable(d);
        file = db.filePath();
    }
    closeFolder(QStringLiteral("Kelton"));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &other), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(other, "ALTER TABLE tOut DROP COLUMN Lead; ALTER TABLE tOut RENAME COLUMN Day TO Paid", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);

    Database db(QStringLiteral("Kelton"));
    const TableDef back = db.tableDef(QStringLiteral("tOut"));
    ASSERT_EQ(back.fields.size(), 3u);
    const std::tuple<QString, FieldType, int, bool> want[] = {{QStringLiteral("Amount"), FieldType::Currency, 0, false},
                                                              {QStringLiteral("Memo"), FieldType::String, 30, true},
                                                              {QStringLiteral("Paid"), FieldType::String, 0, false}};
    for (size_t i = 0; i < 3; ++i) {
        const auto& [name, type, size, required] = want[i];
        EXPECT_EQ(back.fields[i].name, name) << i;
        EXPECT_EQ(back.fields[i].type, type) << i;
        EXPECT_EQ(back.fields[i].size, size) << i;
        EXPECT_EQ(back.fields[i].required, required) << i;
    }
}

TEST_F(TableTest, AColumnNamedRowIDIsAFieldLikeAnyOther)
{
    // Child tables number their rows in a field "RowID", which SQL would
    // otherwise take for the table's own row number.
    Database db(QStringLiteral("Kelton"));
    TableDef d;
    d.name = QStringLiteral("tPrices.DB");
    d.fields = {fInteger(QStringLiteral("SearchKey")), fString(QStringLiteral("GroupNM"), 20),
                fInteger(QStringLiteral("RowID"))};
    d.indexes = {{QStringLiteral("PrimaryIndex"), {QStringLiteral("SearchKey")}, IndexKind::Primary}};
    db.createTable(d);
    Table t(db, QStringLiteral("tPrices"));
    for (const auto& [key, group, row] : {std::tuple{1, "A", 1}, std::tuple{2, "B", 1}, std::tuple{3, "C", 1}}) {
        t.append();
        t.field(QStringLiteral("SearchKey")).setAsInteger(key);
        t.field(QStringLiteral("GroupNM")).setAsString(QString::fromLatin1(group));
        t.field(QStringLiteral("RowID")).setAsInteger(row);
        t.post();
    }
    ASSERT_TRUE(t.findKey({1}));
    t.edit();
    t.field(QStringLiteral("GroupNM")).setAsString(QStringLiteral("X"));
    t.post();
    ASSERT_TRUE(t.findKey({3}));
    t.deleteRecord();
    const Bookmark b = (t.findKey({2}), t.bookmark());
    t.first();
    t.gotoBookmark(b);
    EXPECT_EQ(t.field(QStringLiteral("SearchKey")).asInteger(), 2);
    db.alterTable(QStringLiteral("tPrices"), [&] {
        TableDef wider = d;
        wider.fields[1].size = 30;
        wider.fields.insert(wider.fields.begin() + 1, fInteger(QStringLiteral("Extra")));
        return wider;
    }());
    Query q(db, QStringLiteral("SELECT SearchKey, GroupNM, RowID FROM tPrices ORDER BY SearchKey"));
    QStringList rows;
    for (q.open(); !q.eof(); q.next())
        rows << QStringLiteral("%1 %2 %3").arg(q.field(0).asInteger()).arg(q.field(1).asString()).arg(q.field(2).asInteger());
    EXPECT_EQ(rows, (QStringList{QStringLiteral("1 X 1"), QStringLiteral("2 B 1")}));
}

// Cursors keep their statements by shape and share the texts: every change
// of order, range, filter, changed fields or structure must reach the SQL.
// One cursor locating by the same field texts again and again, in every
// shape a locate takes (values and NULLs, options, a range, another order,
// fields written between), finds what a fresh cursor finds.
TEST_F(TableTest, ARepeatedLocateFindsWhatAFreshCursorFinds)
{
    Database db(QStringLiteral("Kelton"));
    db.createTable(employees());
    fillEmployees(db);
    Table t(db, QStringLiteral("mSyain"));
    const QString kana = QStringLiteral("Kana");
    const QString bumonKana = QStringLiteral("Bumon;Kana");
    struct Step {
        const QString* fields;
        QVariantList values;
        LocateOptions options;
        int range;  // 0 none, else the range of keys [range, 50]
        bool byKana;  // the cursor in the order of the reading
        int write;  // a key whose Bumon is raised by one first, 0 none
    };
    const Step steps[] = {
        {&kana, {QStringLiteral("suzuki")}, 0, 0, false, 0},
        {&kana, {QStringLiteral("ito")}, 0, 0, false, 0},
        {&kana, {QString()}, 0, 0, false, 0},
        {&kana, {QStringLiteral("SUZUKI")}, CaseInsensitive, 0, false, 0},
        {&kana, {QStringLiteral("SUZUKI")}, 0, 0, false, 0},
        {&kana, {QStringLiteral("suzuki")}, 0, 35, false, 0},
        {&kana, {QStringLiteral("Sa")}, PartialKey, 0, false, 0},
        {&bumonKana, {2, QStringLiteral("ito")}, 0, 0, false, 0},
        {&bumonKana, {2, QStringLiteral("ito")}, 0, 0, false, 20},
        {&bumonKana, {1, QString()}, 0, 0, false, 0},
        {&bumonKana, {2, QStringLiteral("suzuki")}, 0, 0, true, 0},
        {&bumonKana, {3, QStringLiteral("ito")}, 0, 0, true, 0},
        {&kana, {QStringLiteral("SUZUKI")}, CaseInsensitive, 0, true, 0},
        {&kana, {QStringLiteral("suzuki")}, 0, 0, false, 30},
    };
    for (int pass = 0; pass < 2; ++pass)
        for (const Step& st : steps) {
            if (st.write) {
                Table w(db, QStringLiteral("mSyain"));
                ASSERT_TRUE(w.locate(QStringLiteral("SearchKey"), {st.write}));
                w.edit();
                w.field(QStringLiteral("Bumon")).setAsInteger(w.field(QStringLiteral("Bumon")).asInteger() + 1);
                w.post();
            }
            Table fresh(db, QStringLiteral("mSyain"));
            // The cursor's order and range change only where a step asks.
            for (Table* c : {&t, &fresh}) {
                const QString order = st.byKana ? QStringLiteral("Kana") : QString();
                if (c->indexName() != order)
                    c->setIndexName(order);
                if (st.range)
                    c->setRange({st.range}, {50});
                else if (c->hasRange())
                    c->cancelRange();
            }
            const bool want = fresh.locate(*st.fields, st.values, st.options);
            ASSERT_EQ(t.locate(*st.fields, st.values, st.options), want) << pass << " " << st.fields->toStdString();
            if (want)
                EXPECT_EQ(t.field(QStringLiteral("SearchKey")).asInteger(), fresh.field(QStringLiteral("SearchKey")).asInteger())
                    << pass << " " << st.fields->toStdString();
        }
}

TEST_F(TableTest, KeptStatementsFollowEveryChangeOfShape)
{
    Database db(QStringLiteral("Kelton"));
    db.createTable(employees());
    fillEmployees(db);
    Table t(db, QStringLiteral("mSyain"));
    Table u(db, QStringLiteral("mSyain"));
    u.setIndexName(QStringLiteral("Kana"));

    // One shape, other values; then a NULL bound, which is a shape of its own.
    const struct { QVariant from, to; QList<int> keys; } ranges[] = {
        {20, 30, {20, 30}}, {40, 50, {40, 50}}, {QVariant(), 20, {10, 20}}, {10, 10, {10}},
    };
    for (const auto& r : ranges) {
        t.setRange({r.from}, {r.to});
        EXPECT_EQ(keys(t), r.keys) << r.from.toInt() << "-" << r.to.toInt();
    }
    t.cancelRange();
    // The same seek on two orders of the table.
    ASSERT_TRUE(t.findKey({40}));
    ASSERT_TRUE(u.findKey({QStringLiteral("SUZUKI")}));
    EXPECT_EQ(u.field(QStringLiteral("SearchKey")).asInteger(), 30);  // case-insensitive: suzuki first
    u.setIndexName(QString());
    ASSERT_TRUE(u.findKey({20}));
    EXPECT_EQ(u.field(QStringLiteral("SyainCode")).asString(), QStringLiteral("E020"));

    // Two filter texts with the same parameter.
    t.setFilter(QStringLiteral("Bumon = :B"), {{QStringLiteral("B"), 2}});
    EXPECT_EQ(keys(t), (QList<int>{20, 30}));
    t.setFilter(QStringLiteral("Bumon <> :B"), {{QStringLiteral("B"), 2}});
    EXPECT_EQ(keys(t), (QList<int>{10, 40, 50}));
    t.setFilter(QString());

    // Posts of different sets of fields through one cursor, one rolled back
    // in between.
    const struct { const char* field; QVariant value; bool commit; } posts[] = {
        {"Name", QStringLiteral("Taro"), true},
        {"Bumon", 9, false},
        {"Bumon", 8, true},
        {"Name", QStringLiteral("Jiro"), true},
    };
    for (const auto& p : posts) {
        Transaction tx(db);
        ASSERT_TRUE(t.locate(QStringLiteral("SearchKey"), {30}));
        t.edit();
        t.field(QString::fromLatin1(p.field)).setValue(p.value);
        t.post();
        if (p.commit)
            tx.commit();
    }
    EXPECT_EQ(u.lookup(QStringLiteral("SearchKey"), {30}, QStringLiteral("Name;Bumon")).toList(),
              (QVariantList{QStringLiteral("Jiro"), 8}));

    // A field added while the cursors are open: their statements read it.
    db.addField(QStringLiteral("mSyain"), fInteger(QStringLiteral("Grade")));
    ASSERT_TRUE(t.locate(QStringLiteral("SearchKey"), {20}));
    t.edit();
    t.field(QStringLiteral("Grade")).setAsInteger(5);
    t.post();
    ASSERT_TRUE(u.locate(QStringLiteral("Grade"), {5}));
    EXPECT_EQ(u.field(QStringLiteral("SearchKey")).asInteger(), 20);
    Table fresh(db, QStringLiteral("mSyain"));
    EXPECT_EQ(fresh.lookup(QStringLiteral("Grade"), {5}, QStringLiteral("SyainCode")).toString(), QStringLiteral("E020"));
}

// A row another cursor or process deleted between edit() and post() is not
// written back as if it were still there.
TEST_F(TableTest, APostOnARowDeletedElsewhereRaises)
{
    Database db(QStringLiteral("Kelton"));
    db.createTable(employees());
    fillEmployees(db);
    Table t(db, QStringLiteral("mSyain.DB"));
    ASSERT_TRUE(t.locate(QStringLiteral("SearchKey"), {30}));
    t.edit();
    t.field(QStringLiteral("Name")).setAsString(QStringLiteral("late"));
    {
        Table other(db, QStringLiteral("mSyain.DB"));
        ASSERT_TRUE(other.locate(QStringLiteral("SearchKey"), {30}));
        other.deleteRecord();
    }
    try {
        t.post();
        FAIL() << "posted a row deleted elsewhere";
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), ErrorCode::RecordDeleted);
    }
    t.cancel();
    EXPECT_EQ(keys(t), (QList<int>{10, 20, 40, 50}));
}

// A write unit inside the caller's transaction that fails undoes its own
// rows only: the caller's rows before it stay, to be committed or not.
TEST_F(TableTest, AFailedUnitInsideATransactionUndoesOnlyItsOwnRows)
{
    Database db(QStringLiteral("Kelton"));
    db.createTable(employees());
    fillEmployees(db);
    TableDef copy = employees();
    copy.name = QStringLiteral("mCopy.DB");
    db.createTable(copy);
    {
        Table c(db, QStringLiteral("mCopy.DB"));
        c.append();
        c.field(QStringLiteral("SearchKey")).setAsInteger(40);  // the fourth row of the move collides
        c.field(QStringLiteral("SyainCode")).setAsString(QStringLiteral("X040"));
        c.post();
    }
    Transaction tx(db);
    {
        Table c(db, QStringLiteral("mCopy.DB"));
        c.append();
        c.field(QStringLiteral("SearchKey")).setAsInteger(5);
        c.field(QStringLiteral("SyainCode")).setAsString(QStringLiteral("X005"));
        c.post();
    }
    EXPECT_THROW(batchMove(db, QStringLiteral("mSyain.DB"), db, QStringLiteral("mCopy.DB"), BatchMode::Append), DbError);
    tx.commit();
    Table c(db, QStringLiteral("mCopy.DB"));
    EXPECT_EQ(keys(c), (QList<int>{5, 40}));
}

// Inside a transaction the stamp of another connection's commits is read
// once; the next transaction reads it again.
TEST_F(TableTest, ChangeStampSeesOtherConnectionsCommitsBetweenTransactions)
{
    Database db(QStringLiteral("Kelton"));
    db.createTable(employees());
    fillEmployees(db);
    Table t(db, QStringLiteral("mSyain"));
    const ChangeStamp before = t.changeStamp();
    {
        Transaction tr(db);
        EXPECT_EQ(t.changeStamp(), before);
        tr.commit();
    }
    writeElsewhere(db.filePath(), "UPDATE mSyain SET Name = 'a' WHERE SearchKey = 10");
    const ChangeStamp after = t.changeStamp();
    EXPECT_NE(after, before);
    {
        Transaction tr(db);
        EXPECT_EQ(t.changeStamp(), after);
        tr.commit();
    }
    writeElsewhere(db.filePath(), "UPDATE mSyain SET Name = 'b' WHERE SearchKey = 10");
    {
        Transaction tr(db);
        EXPECT_NE(t.changeStamp(), after);
        tr.rollback();
    }
}

// Numbers of a case-insensitive index are located exactly, the first in
// the table's order, whether a text or a number was stored.
TEST_F(TableTest, NumbersOfACaseInsensitiveIndexLocateExactly)
{
    Database db(QStringLiteral("Kelton"));
    TableDef d;
    d.name = QStringLiteral("tRates.DB");
    d.fields = {fInteger(QStringLiteral("SearchKey")), fInteger(QStringLiteral("Syain")), fFloat(QStringLiteral("Rate"))};
    d.indexes = {{QStringLiteral("PrimaryIndex"), {QStringLiteral("SearchKey")}, IndexKind::Primary},
                 {QStringLiteral("SyainIndex"), {QStringLiteral("Syain"), QStringLiteral("Rate")}, IndexKind::CaseInsensitive}};
    db.createTable(d);
    writeElsewhere(db.filePath(), "INSERT INTO tRates VALUES (4, 7, 1.5), (2, 7, 1.5), (3, 8, 2.0), (1, 'x', 1.5)");
    Table t(db, QStringLiteral("tRates.DB"));
    struct Case {
        QVariantList values;
        int found;  // 0: none
    };
    for (const Case& c : {Case{{7, 1.5}, 2}, Case{{8, 2}, 3}, Case{{7, 2.0}, 0}, Case{{9, 1.5}, 0}}) {
        t.first();
        EXPECT_EQ(t.locate(QStringLiteral("Syain;Rate"), c.values), c.found != 0) << c.found;
        if (c.found)
            EXPECT_EQ(t.field(QStringLiteral("SearchKey")).asInteger(), c.found);
        EXPECT_EQ(t.lookup(QStringLiteral("Syain;Rate"), c.values, QStringLiteral("SearchKey")).toInt(), c.found);
    }
}

// A locate of the key the cursor stands on is answered from the row only
// while nothing can have changed it: a write of this process, or another
// connection's commit outside the write lock, is seen.
TEST_F(TableTest, ALocateOfTheCurrentRowSeesWhatChangedSince)
{
    Database db(QStringLiteral("Kelton"));
    db.createTable(employees());
    fillEmployees(db);
    Table t(db, QStringLiteral("mSyain"));
    {
        Transaction tr(db);
        t.first();
        t.next();
        ASSERT_TRUE(t.locate(QStringLiteral("SearchKey"), {20}));
        EXPECT_EQ(t.field(QStringLiteral("Kana")).asString(), QStringLiteral("ito"));
        t.next();  // the walk goes on in the table's order
        EXPECT_EQ(t.field(QStringLiteral("SearchKey")).asInteger(), 30);
        ASSERT_TRUE(t.locate(QStringLiteral("SyainCode"), {QStringLiteral("E030")}));
        Table other(db, QStringLiteral("mSyain"));
        ASSERT_TRUE(other.locate(QStringLiteral("SearchKey"), {30}));
        other.edit();
        other.field(QStringLiteral("SyainCode")).setAsString(QStringLiteral("E035"));
        other.post();
        EXPECT_FALSE(t.locate(QStringLiteral("SyainCode"), {QStringLiteral("E030")}));
        ASSERT_TRUE(t.locate(QStringLiteral("SyainCode"), {QStringLiteral("E035")}));
        EXPECT_EQ(t.field(QStringLiteral("SearchKey")).asInteger(), 30);
        tr.commit();
    }
    ASSERT_TRUE(t.locate(QStringLiteral("SearchKey"), {30}));
    writeElsewhere(db.filePath(), "UPDATE mSyain SET SearchKey = 31 WHERE SearchKey = 30");
    EXPECT_FALSE(t.locate(QStringLiteral("SearchKey"), {30}));
    Transaction tr(db);
    EXPECT_TRUE(t.locate(QStringLiteral("SearchKey"), {31}));
    EXPECT_FALSE(t.locate(QStringLiteral("SearchKey"), {30}));
}

// A locate that found nothing finds nothing again without a statement
// while nothing was written and the write lock was held; a row written
// since, by any cursor, a query or another connection, is found.
TEST_F(TableTest, ALocateThatFoundNothingIsAskedAgainOnlyAfterAChange)
{
    Database db(QStringLiteral("Kelton"));
    db.createTable(employees());
    fillEmployees(db);
    const auto statements = [] { return rowReads().value(QStringLiteral("mSyain")).statements; };
    Table t(db, QStringLiteral("mSyain"));
    {
        Transaction tr(db);
        ASSERT_TRUE(t.locate(QStringLiteral("SearchKey"), {20}));
        quint64 before = statements();
        EXPECT_FALSE(t.locate(QStringLiteral("SearchKey"), {25}));
        EXPECT_EQ(t.field(QStringLiteral("SearchKey")).asInteger(), 20);  // where it stood
        EXPECT_EQ(statements(), before + 1);
        for (int i = 0; i < 3; ++i)
            EXPECT_FALSE(t.locate(QStringLiteral("SearchKey"), {25}));
        EXPECT_EQ(statements(), before + 1);
        EXPECT_EQ(t.field(QStringLiteral("SearchKey")).asInteger(), 20);
        EXPECT_FALSE(t.locate(QStringLiteral("SearchKey"), {26}));  // another key is asked
        EXPECT_EQ(statements(), before + 2);

        Table other(db, QStringLiteral("mSyain"));
        other.append();
        other.field(QStringLiteral("SearchKey")).setAsInteger(25);
        other.field(QStringLiteral("SyainCode")).setAsString(QStringLiteral("E025"));
        other.post();
        EXPECT_TRUE(t.locate(QStringLiteral("SearchKey"), {25}));
        EXPECT_FALSE(t.locate(QStringLiteral("SearchKey"), {27}));
        Query(db, QStringLiteral("INSERT INTO mSyain (SearchKey, SyainCode) VALUES (27, 'E027')")).execSQL();
        EXPECT_TRUE(t.locate(QStringLiteral("SearchKey"), {27}));

        // Under a range or a filter the search is of a part: asked each time.
        t.setFilter(QStringLiteral("Bumon = 9"), {});
        before = statements();
        EXPECT_FALSE(t.locate(QStringLiteral("SearchKey"), {28}));
        EXPECT_FALSE(t.locate(QStringLiteral("SearchKey"), {28}));
        EXPECT_EQ(statements(), before + 2);
        t.setFilter(QString(), {});
        tr.commit();
    }
    // Without the write lock another connection may commit between the two.
    EXPECT_FALSE(t.locate(QStringLiteral("SearchKey"), {29}));
    writeElsewhere(db.filePath(), "INSERT INTO mSyain (SearchKey, SyainCode) VALUES (29, 'E029')");
    EXPECT_TRUE(t.locate(QStringLiteral("SearchKey"), {29}));
}

// A rollback to a savepoint takes writes back without ending the
// transaction: the row it brings back is found again.
TEST_F(TableTest, ARowARollbackToASavepointBringsBackIsLocated)
{
    Database db(QStringLiteral("Kelton"));
    db.createTable(employees());
    fillEmployees(db);
    Table t(db, QStringLiteral("mSyain"));
    Transaction tr(db);
    Query(db, QStringLiteral("SAVEPOINT s")).execSQL();
    Query(db, QStringLiteral("DELETE FROM mSyain WHERE SearchKey = 20")).execSQL();
    EXPECT_FALSE(t.locate(QStringLiteral("SearchKey"), {20}));
    Query(db, QStringLiteral("ROLLBACK TO s")).execSQL();
    EXPECT_TRUE(t.locate(QStringLiteral("SearchKey"), {20}));
    Query(db, QStringLiteral("DELETE FROM mSyain WHERE SearchKey = 20")).execSQL();
    EXPECT_FALSE(t.locate(QStringLiteral("SearchKey"), {20}));
    Query(db, QStringLiteral("ROLLBACK TO s")).execSQL();
    EXPECT_TRUE(t.locate(QStringLiteral("SearchKey"), {20}));
    Query(db, QStringLiteral("RELEASE s")).execSQL();
    tr.commit();
}

// A row located outside a transaction is read as found; any statement
// after it sees what other connections committed meanwhile.
TEST_F(TableTest, AStatementAfterALocateSeesOtherConnectionsCommits)
{
    Database db(QStringLiteral("Kelton"));
    db.createTable(employees());
    fillEmployees(db);
    Table t(db, QStringLiteral("mSyain"));
    ASSERT_TRUE(t.locate(QStringLiteral("SearchKey"), {20}));
    writeElsewhere(db.filePath(), "UPDATE mSyain SET Name = 'elsewhere'");
    EXPECT_EQ(t.field(QStringLiteral("Name")).asString(), QString());
    Query q(db, QStringLiteral("SELECT count(*) FROM mSyain WHERE Name = 'elsewhere'"));
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 5);
    EXPECT_EQ(t.field(QStringLiteral("Kana")).asString(), QStringLiteral("ito"));  // as found

    ASSERT_TRUE(t.locate(QStringLiteral("SearchKey"), {40}));
    writeElsewhere(db.filePath(), "UPDATE mSyain SET Name = 'again' WHERE SearchKey = 40");
    EXPECT_FALSE(t.locate(QStringLiteral("SearchKey"), {45}));
    EXPECT_EQ(t.field(QStringLiteral("Name")).asString(), QStringLiteral("again"));  // come back to, as it is
    Table other(db, QStringLiteral("mSyain"));
    ASSERT_TRUE(t.locate(QStringLiteral("SearchKey"), {10}));
    writeElsewhere(db.filePath(), "UPDATE mSyain SET Name = 'third' WHERE SearchKey = 10");
    ASSERT_TRUE(other.findKey({10}));
    EXPECT_EQ(other.field(QStringLiteral("Name")).asString(), QStringLiteral("third"));
    EXPECT_EQ(t.field(QStringLiteral("Name")).asString(), QStringLiteral("elsewhere"));
}

// Going back to a bookmarked row takes it as it was read only while
// nothing else can have changed it: the cursor's own posts are seen, and so
// are another cursor's, a query's and another connection's.
TEST_F(TableTest, ABookmarkedRowGoneBackToSeesWhatChangedSince)
{
    Database db(QStringLiteral("Kelton"));
    db.createTable(employees());
    fillEmployees(db);
    Table t(db, QStringLiteral("mSyain"));
    const auto kana = [&] { return t.field(QStringLiteral("Kana")).asString(); };
    const auto marks = [&] {
        QMap<int, Bookmark> m;
        for (t.first(); !t.eof(); t.next())
            m.insert(t.field(QStringLiteral("SearchKey")).asInteger(), t.bookmark());
        return m;
    };
    {
        Transaction tr(db);
        QMap<int, Bookmark> at = marks();
        t.gotoBookmark(at[20]);
        EXPECT_EQ(kana(), QStringLiteral("ito"));
        t.edit();
        t.field(QStringLiteral("Kana")).setAsString(QStringLiteral("itou"));
        t.post();
        t.gotoBookmark(at[30]);
        EXPECT_EQ(kana(), QStringLiteral("suzuki"));
        t.gotoBookmark(at[20]);
        EXPECT_EQ(kana(), QStringLiteral("itou"));

        Table other(db, QStringLiteral("mSyain"));
        ASSERT_TRUE(other.locate(QStringLiteral("SearchKey"), {30}));
        other.edit();
        other.field(QStringLiteral("Kana")).setAsString(QStringLiteral("suzuki2"));
        other.post();
        t.gotoBookmark(at[30]);
        EXPECT_EQ(kana(), QStringLiteral("suzuki2"));

        at = marks();
        db.execSQL(QStringLiteral("UPDATE mSyain SET Kana = 'kato' WHERE SearchKey = 40"));
        t.gotoBookmark(at[40]);
        EXPECT_EQ(kana(), QStringLiteral("kato"));
        tr.commit();
    }
    // Without the write lock another connection may commit at any time.
    QMap<int, Bookmark> at = marks();
    writeElsewhere(db.filePath(), "UPDATE mSyain SET Kana = 'sato2' WHERE SearchKey = 10");
    t.gotoBookmark(at[10]);
    EXPECT_EQ(kana(), QStringLiteral("sato2"));
    Transaction tr(db);
    at = marks();
    db.execSQL(QStringLiteral("DELETE FROM mSyain WHERE SearchKey = 50"));
    EXPECT_THROW(t.gotoBookmark(at[50]), DbError);
}

TEST_F(TableTest, ReadFieldsLeaveEveryOtherFieldReadableAsItIs)
{
    Database db(QStringLiteral("Kelton"));
    db.createTable(employees());
    fillEmployees(db);
    Table t(db, QStringLiteral("mSyain.DB"));
    EXPECT_THROW(t.setReadFields(QStringLiteral("Bumon;Nope")), DbError);
    t.setReadFields(QStringLiteral("Bumon"));
    Transaction tr(db);

    // A walk reads the listed field and, when asked, the others of its row.
    QList<int> bumon;
    QList<double> pay;
    for (t.first(); !t.eof(); t.next()) {
        bumon.append(t.field(QStringLiteral("Bumon")).asInteger());
        pay.append(t.field(QStringLiteral("Kihonkyu")).asCurrency());
    }
    EXPECT_EQ(bumon, (QList<int>{1, 2, 2, 3, 1}));
    EXPECT_EQ(pay, (QList<double>{210000, 220000, 230000, 240000, 250000}));

    // Seeks, an edit on a walk's row, a bookmark, a lookup and a filter
    // function read the rows as they are.
    ASSERT_TRUE(t.locate(QStringLiteral("SearchKey"), {30}));
    const Bookmark thirty = t.bookmark();
    EXPECT_EQ(t.field(QStringLiteral("SyainCode")).asString(), QStringLiteral("E030"));
    t.first();
    t.edit();
    t.field(QStringLiteral("Bumon")).setAsInteger(7);
    EXPECT_EQ(t.field(QStringLiteral("Kana")).asString(), QStringLiteral("Sato"));
    t.post();
    EXPECT_EQ(t.field(QStringLiteral("Bumon")).asInteger(), 7);
    EXPECT_EQ(t.field(QStringLiteral("NyusyaDay")).asDateTime(), encodeDate(2001, 4, 1));
    t.next();
    EXPECT_EQ(t.field(QStringLiteral("SearchKey")).asInteger(), 20);
    t.edit();
    t.field(QStringLiteral("Kihonkyu")).setAsCurrency(1);
    t.post();
    EXPECT_EQ(t.field(QStringLiteral("Kihonkyu")).asCurrency(), 1);
    t.gotoBookmark(thirty);
    EXPECT_EQ(t.field(QStringLiteral("Kihonkyu")).asCurrency(), 230000);
    EXPECT_EQ(t.lookup(QStringLiteral("SearchKey"), {40}, QStringLiteral("SyainCode")).toString(),
              QStringLiteral("E040"));
    ASSERT_TRUE(t.findKey({50}));
    EXPECT_EQ(t.field(QStringLiteral("Kihonkyu")).asCurrency(), 250000);
    t.setFilterFunction([](Table& r) { return r.field(QStringLiteral("Kihonkyu")).asCurrency() > 225000; });
    EXPECT_EQ(keys(t), (QList<int>{30, 40, 50}));
    EXPECT_EQ(t.recordCount(), 3);
    t.setFilterFunction({});

    // Other fields listed, or none: the row is read afresh by the new list.
    t.locate(QStringLiteral("SearchKey"), {10});
    t.setReadFields(QStringLiteral("Name"));
    EXPECT_EQ(t.field(QStringLiteral("Bumon")).asInteger(), 7);
    t.setReadFields(QString());
    EXPECT_EQ(t.field(QStringLiteral("Kana")).asString(), QStringLiteral("Sato"));
    t.next();
    EXPECT_EQ(t.field(QStringLiteral("Kihonkyu")).asCurrency(), 1);
    tr.commit();
}

// A field the read fields leave out costs one row read again, however many
// rows follow: from the walk's next step on it is read with the others, in
// key order and in an index whose keys all repeat (where a walk started
// again from a row passes every row of its key before it).
TEST_F(TableTest, AFieldLeftOutOfTheReadFieldsIsReadAgainOnceNotOnceARow)
{
    Database db(QStringLiteral("Kelton"));
    db.createTable(employees());
    constexpr int kRows = 60;
    {
        Transaction tr(db);
        Table t(db, QStringLiteral("mSyain"));
        for (int k = 1; k <= kRows; ++k) {
            t.append();
            t.field(QStringLiteral("SearchKey")).setAsInteger(k);
            t.field(QStringLiteral("SyainCode")).setAsString(QStringLiteral("E%1").arg(k, 3, 10, QLatin1Char('0')));
            t.field(QStringLiteral("Kana")).setAsString(k % 2 ? QStringLiteral("same") : QStringLiteral("SAME"));
            t.field(QStringLiteral("Name")).setAsString(QStringLiteral("N%1").arg(k));
            t.field(QStringLiteral("Bumon")).setAsInteger(k % 3);
            t.field(QStringLiteral("Kihonkyu")).setAsCurrency(1000 * k);
            t.post();
        }
        tr.commit();
    }
    const auto reads = [] { return rowReads().value(QStringLiteral("mSyain")); };
    Table t(db, QStringLiteral("mSyain"));
    Transaction tr(db);
    for (const QString& order : {QString(), QStringLiteral("Kana")}) {
        SCOPED_TRACE(order.toStdString());
        t.setIndexName(order);
        t.setReadFields(QStringLiteral("Bumon"));
        for (const bool everyField : {false, true}) {
            SCOPED_TRACE(everyField ? "every field in one pass" : "one field");
            const RowReads before = reads();
            int rows = 0;
            double pay = 0;
            std::vector<StoredNumber> n;
            for (t.first(); !t.eof(); t.next()) {
                const int key = t.field(QStringLiteral("SearchKey")).asInteger();
                EXPECT_EQ(t.field(QStringLiteral("Bumon")).asInteger(), key % 3);
                if (everyField) {
                    t.readNumbers(n);
                    EXPECT_EQ(n[size_t(t.fieldIndex(QStringLiteral("Kihonkyu")))].kind, StoredNumber::Real);
                }
                EXPECT_EQ(t.field(QStringLiteral("Name")).asString(), QStringLiteral("N%1").arg(key));
                pay += t.field(QStringLiteral("Kihonkyu")).asCurrency();
                ++rows;
            }
            EXPECT_EQ(rows, kRows);
            EXPECT_EQ(pay, 1000.0 * kRows * (kRows + 1) / 2);
            const RowReads d = reads() - before;
            // The first row read again once; the walk started again once
            // for one pass of every field, else once for each of the two
            // fields left out (the second asked of the second row).
            EXPECT_EQ(d.widened, everyField ? 1u : 2u);
            EXPECT_EQ(d.walks, everyField ? 2u : 3u);
            EXPECT_EQ(d.walked, quint64(kRows));
            EXPECT_EQ(d.fetched, d.widened);
            // A new list starts narrow again.
            t.setReadFields(QStringLiteral("Bumon"));
        }
    }

    // A count whose filter function reads a field left out comes back to
    // the cursor's row as it had it.
    t.setIndexName(QString());
    bool counting = false;
    t.setFilterFunction([&](Table& r) {
        return !counting || r.field(QStringLiteral("Name")).asString().endsWith(QLatin1Char('7'));
    });
    ASSERT_TRUE(t.findKey({5}));
    EXPECT_EQ(t.field(QStringLiteral("Kihonkyu")).asCurrency(), 5000);
    counting = true;
    EXPECT_EQ(t.recordCount(), 6);
    EXPECT_EQ(t.field(QStringLiteral("SearchKey")).asInteger(), 5);
    EXPECT_EQ(t.field(QStringLiteral("Bumon")).asInteger(), 2);
    EXPECT_EQ(t.field(QStringLiteral("Name")).asString(), QStringLiteral("N5"));
    t.setFilterFunction({});
    t.setReadFields(QString());

    // The rows of a query's result count against the table it reads.
    const RowReads before = rowReads().value(QStringLiteral("mSyain"));
    Query q(db, QStringLiteral("SELECT SearchKey FROM mSyain WHERE Bumon = 0"));
    q.open();
    const RowReads d = rowReads().value(QStringLiteral("mSyain")) - before;
    EXPECT_EQ(d.returned, quint64(kRows / 3));
    EXPECT_EQ(d.statements, 1u);
    tr.commit();
}

// The numbers read in one pass are what each field's own read gives, on a
// walk's row, on a row posted over it, in an edit and under narrowed fields.
TEST_F(TableTest, NumbersReadInOnePassAreTheFieldsOwn)
{
    Database db(QStringLiteral("Kelton"));
    db.createTable(employees());
    fillEmployees(db);
    Table t(db, QStringLiteral("mSyain"));
    const auto agree = [&](const char* where) {
        std::vector<StoredNumber> n;
        t.readNumbers(n);
        ASSERT_EQ(int(n.size()), t.fieldCount()) << where;
        for (int c = 0; c < t.fieldCount(); ++c) {
            const Field f = t.field(c);
            switch (n[size_t(c)].kind) {
            case StoredNumber::Null: EXPECT_TRUE(f.isNull()) << where << " " << c; break;
            case StoredNumber::Integer: EXPECT_EQ(n[size_t(c)].i, f.asLargeInt()) << where << " " << c; break;
            case StoredNumber::Real: EXPECT_EQ(n[size_t(c)].d, f.asFloat()) << where << " " << c; break;
            case StoredNumber::Other: EXPECT_FALSE(f.isNull()) << where << " " << c; break;
            case StoredNumber::Unread: ADD_FAILURE() << where << " " << c; break;
            }
        }
    };
    t.first();
    agree("walk");
    EXPECT_EQ(t.fieldCount(), 8);
    std::vector<StoredNumber> n;
    t.readNumbers(n);
    EXPECT_EQ(n[1].kind, StoredNumber::Other);  // the code, a text
    {
        Transaction tr(db);
        t.edit();
        t.field(QStringLiteral("Kihonkyu")).setAsCurrency(123.5);
        t.field(QStringLiteral("Bumon")).clear();
        agree("edit");
        t.readNumbers(n);
        EXPECT_EQ(n[6].kind, StoredNumber::Real);
        EXPECT_EQ(n[6].d, 123.5);
        EXPECT_EQ(n[4].kind, StoredNumber::Null);
        t.post();
        agree("posted over the walk");
        t.next();
        agree("the next row");
        tr.commit();
    }
    t.setReadFields(QStringLiteral("SearchKey;Bumon"));
    t.first();
    // Asked to, the one pass leaves the fields out of the list unread, and
    // reads the listed ones as they are; a field's own read still reads
    // the row whole.
    t.readNumbers(n, true);
    EXPECT_EQ(n[6].kind, StoredNumber::Unread);  // Kihonkyu
    const size_t bumon = size_t(t.fieldIndex(QStringLiteral("Bumon")));
    ASSERT_NE(n[bumon].kind, StoredNumber::Unread);
    EXPECT_EQ(n[bumon].kind == StoredNumber::Null, t.field(QStringLiteral("Bumon")).isNull());
    EXPECT_EQ(t.field(QStringLiteral("Kihonkyu")).asCurrency(), 123.5);
    t.readNumbers(n, true);
    EXPECT_EQ(n[6].kind, StoredNumber::Real);  // the row now read whole
    t.next();
    agree("narrowed");
    t.setReadFields(QString());
}

// Whether a cursor stands on its row as read follows the write lock across
// transactions: a commit or a rollback lets go of it, and another
// connection may then commit before the next transaction takes it again.
TEST_F(TableTest, ARowStandsAsReadOnlyWhileTheLockIsHeldSinceItWasRead)
{
    Database db(QStringLiteral("Kelton"));
    db.createTable(employees());
    fillEmployees(db);
    Table t(db, QStringLiteral("mSyain"));
    const auto name = [&] { return t.field(QStringLiteral("Name")).asString(); };
    for (const bool commit : {true, false}) {
        SCOPED_TRACE(commit ? "commit" : "rollback");
        {
            Transaction tr(db);
            ASSERT_TRUE(t.locate(QStringLiteral("SearchKey"), {10}));
            EXPECT_TRUE(t.standsUnchanged());
            EXPECT_TRUE(t.standsUnchanged());  // asked again, the same
            commit ? tr.commit() : tr.rollback();
        }
        EXPECT_FALSE(t.standsUnchanged());
        const QByteArray sql = QByteArray("UPDATE mSyain SET Name = '") + (commit ? "c" : "r") + "' WHERE SearchKey = 10";
        writeElsewhere(db.filePath(), sql.constData());
        Transaction tr(db);
        EXPECT_FALSE(t.standsUnchanged());
        ASSERT_TRUE(t.locate(QStringLiteral("SearchKey"), {10}));
        EXPECT_EQ(name(), QLatin1String(commit ? "c" : "r"));
        EXPECT_TRUE(t.standsUnchanged());
        tr.commit();
    }
}

// Rows posted with different sets of changed fields, the sets coming back
// in turn, are each written with their own values and nothing else.
TEST_F(TableTest, PostsOfChangingFieldSetsWriteEachSetAsGiven)
{
    Database db(QStringLiteral("Kelton"));
    db.createTable(employees());
    fillEmployees(db);
    Table t(db, QStringLiteral("mSyain"));
    struct Change {
        int key;
        const char* name;  // nullptr: left as it is
        int bumon;         // 0: left as it is
    };
    const Change changes[] = {{10, "a", 0}, {20, nullptr, 7}, {30, "c", 8}, {40, "d", 0}, {50, nullptr, 9}, {10, "e", 6}};
    Transaction tr(db);
    for (const Change& c : changes) {
        ASSERT_TRUE(t.locate(QStringLiteral("SearchKey"), {c.key}));
        t.edit();
        if (c.name)
            t.field(QStringLiteral("Name")).setAsString(QString::fromLatin1(c.name));
        if (c.bumon)
            t.field(QStringLiteral("Bumon")).setAsInteger(c.bumon);
        t.post();
    }
    tr.commit();
    Query q(db, QStringLiteral("SELECT group_concat(SearchKey || ':' || ifnull(Name, '-') || ':' || Bumon, ' ') "
                               "FROM (SELECT * FROM mSyain ORDER BY SearchKey)"));
    q.open();
    EXPECT_EQ(q.field(0).asString(), QStringLiteral("10:e:6 20:-:7 30:c:8 40:d:3 50:-:9"));
}

// Tables whose fields bear the same names, in any folder, find them alike;
// names in another order or spelling are found as their own table has them.
TEST_F(TableTest, FieldsAreFoundByNameInTablesOfLikeAndUnlikeLayouts)
{
    const auto def = [](const char* table, std::initializer_list<const char*> names) {
        TableDef d;
        d.name = QString::fromLatin1(table);
        for (const char* n : names)
            d.fields.push_back(fInteger(QString::fromLatin1(n)));
        return d;
    };
    Database data(QStringLiteral("Kelton")), work(QStringLiteral("KeltonTemp"));
    data.createTable(def("tA.DB", {"Code", "Name", "Kbn"}));
    work.createTable(def("tA.DB", {"Code", "Name", "Kbn"}));
    data.createTable(def("tB.DB", {"Kbn", "Code", "Name"}));
    data.createTable(def("tC.DB", {"code", "NAME", "kbn"}));
    Table a(data, QStringLiteral("tA")), a2(work, QStringLiteral("tA")), b(data, QStringLiteral("tB")),
        c(data, QStringLiteral("tC"));
    for (Table* t : {&a, &a2}) {
        EXPECT_EQ(t->fieldIndex(QStringLiteral("Name")), 1);
        EXPECT_EQ(t->fieldIndex(QStringLiteral("kbn")), 2);
    }
    EXPECT_EQ(b.fieldIndex(QStringLiteral("Name")), 2);
    EXPECT_EQ(b.fieldIndex(QStringLiteral("KBN")), 0);
    EXPECT_EQ(c.fieldIndex(QStringLiteral("Name")), 1);
    EXPECT_EQ(c.field(QStringLiteral("Code")).name(), QStringLiteral("code"));
    EXPECT_EQ(c.fieldIndex(QStringLiteral("Other")), -1);
}

// A number set into a field stores what the field's conversion makes of it,
// into every kind of field, at the bounds and past them (refused alike).
TEST_F(TableTest, NumbersSetIntoFieldsStoreWhatTheirConversionMakes)
{
    Database db(QStringLiteral("Kelton"));
    TableDef d;
    d.name = QStringLiteral("tKinds.DB");
    d.fields = {fInteger(QStringLiteral("Key")),    fInteger(QStringLiteral("In")),     fSmallint(QStringLiteral("Kbn")),
                fBoolean(QStringLiteral("Flag")),   fFloat(QStringLiteral("Rate")),     fCurrency(QStringLiteral("Amount")),
                fString(QStringLiteral("Text"), 20), fDate(QStringLiteral("Day"))};
    db.createTable(d);
    const TableDef def = db.tableDef(QStringLiteral("tKinds"));
    Table t(db, QStringLiteral("tKinds"));
    const qint64 wide = qint64(std::numeric_limits<qint32>::max());
    const std::vector<qint64> integers{0, -1, 7, wide, wide + 1, -wide - 1, -wide - 2, 32768};
    const std::vector<double> reals{0.0, -0.0, 1.5, -2.25, 1e15, std::nan(""), std::numeric_limits<double>::infinity()};
    int key = 0;
    // Each value into each field but the key, one row each: the stored cell,
    // or whether it was refused, against the conversion's own.
    const auto check = [&](const char* what, auto set, auto convert) {
        for (int col = 1; col < int(def.fields.size()); ++col) {
            SCOPED_TRACE(std::string(what) + " into " + def.fields[size_t(col)].name.toStdString());
            std::optional<detail::Cell> expected;
            try {
                expected = convert(def.fields[size_t(col)]);
            } catch (const DbError&) {
            }
            t.append();
            t.field(0).setAsInteger(++key);
            bool refused = false;
            try {
                set(t.field(col));
            } catch (const DbError&) {
                refused = true;
            }
            EXPECT_EQ(refused, !expected.has_value());
            t.post();
            ASSERT_TRUE(t.locate(QStringLiteral("Key"), {key}));
            const detail::Cell stored = [&] {
                const Field f = t.field(col);
                if (f.isNull())
                    return detail::Cell::null();
                switch (def.fields[size_t(col)].type) {
                case FieldType::String:
                case FieldType::Date: return detail::Cell::text(f.asString());
                case FieldType::Float:
                case FieldType::Currency: return detail::Cell::real(f.asFloat());
                default: return detail::Cell::integer(f.asLargeInt());
                }
            }();
            if (expected && def.fields[size_t(col)].type == FieldType::Date)
                EXPECT_EQ(stored.isNull(), expected->isNull());
            else if (expected)
                EXPECT_TRUE(stored == *expected) << stored.i << " " << stored.d;
            else
                EXPECT_TRUE(stored.isNull());
        }
    };
    for (const qint64 v : integers)
        check(("integer " + std::to_string(v)).c_str(), [v](const Field& f) { f.setAsInteger(v); },
              [v](const FieldDef& f) { return detail::fromInteger(f, v); });
    for (const double v : reals)
        check(("real " + std::to_string(v)).c_str(), [v](const Field& f) { f.setAsFloat(v); },
              [v](const FieldDef& f) { return detail::fromFloat(f, v); });
    for (const bool v : {false, true})
        check(v ? "true" : "false", [v](const Field& f) { f.setAsBoolean(v); },
              [v](const FieldDef& f) { return detail::fromBoolean(f, v); });
}

// A definition read once is taken again only where the rows it was read
// from are the same: a change of the table's SQL, of its indexes or of the
// layer's rows of it, made by another program, is seen on the next opening,
// and a folder whose table of the same name differs gets its own.
TEST_F(TableTest, ADefinitionReadBeforeIsTakenOnlyWhileItsRowsAreTheSame)
{
    TableDef d;
    d.name = QStringLiteral("tShape.DB");
    d.fields = {fInteger(QStringLiteral("Code")), fString(QStringLiteral("Name"), 20), fCurrency(QStringLiteral("Amount"))};
    d.indexes = {{QStringLiteral("PrimaryIndex"), {QStringLiteral("Code")}, IndexKind::Primary}};
    const struct {
        const char* change;
        std::function<void(const TableDef&)> check;
    } cases[] = {
        {"ALTER TABLE tShape ADD COLUMN Extra INTEGER",
         [](const TableDef& t) {
             ASSERT_EQ(t.fields.size(), 4u);
             EXPECT_EQ(t.fields[3].name, QStringLiteral("Extra"));
         }},
        {"UPDATE _wd_fields SET type = 'N' WHERE tbl = 'tShape' AND name = 'Amount'",
         [](const TableDef& t) { EXPECT_EQ(t.fields[2].type, FieldType::Float); }},
        {"UPDATE _wd_fields SET size = 8, required = 1 WHERE tbl = 'tShape' AND name = 'Name'",
         [](const TableDef& t) {
             EXPECT_EQ(t.fields[1].size, 8);
             EXPECT_TRUE(t.fields[1].required);
         }},
        {"UPDATE _wd_tables SET name = 'tShape2.DB' WHERE tbl = 'tShape'",
         [](const TableDef& t) { EXPECT_EQ(t.name, QStringLiteral("tShape2.DB")); }},
        {"UPDATE _wd_indexes SET fields = 'Code;Name' WHERE tbl = 'tShape'",
         [](const TableDef& t) { EXPECT_EQ(t.indexes.at(0).fields, (QStringList{QStringLiteral("Code"), QStringLiteral("Name")})); }},
        {"CREATE INDEX ByName ON tShape(Name COLLATE NOCASE)",
         [](const TableDef& t) {
             ASSERT_EQ(t.indexes.size(), 2u);
             EXPECT_EQ(t.indexes[1].name, QStringLiteral("ByName"));
             EXPECT_EQ(t.indexes[1].kind, IndexKind::CaseInsensitive);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        QString file;
        {
            Database db(QStringLiteral("Kelton"));
            db.createTable(d, true);
            file = db.filePath();
            Table t(db, QStringLiteral("tShape"));
            EXPECT_EQ(t.definition().fields.size(), 3u);
        }
        closeFolder(QStringLiteral("Kelton"));
        writeElsewhere(file, c.change);
        Database db(QStringLiteral("Kelton"));
        Table t(db, QStringLiteral("tShape"));
        c.check(t.definition());
        EXPECT_EQ(t.fieldCount(), int(t.definition().fields.size()));
        closeFolder(QStringLiteral("Kelton"));
    }

    // The same name in another folder, with one field more.
    TableDef wider = d;
    wider.fields.push_back(fDate(QStringLiteral("Paid")));
    Database data(QStringLiteral("Kelton")), work(QStringLiteral("KeltonTemp"));
    data.createTable(d, true);
    work.createTable(wider);
    EXPECT_EQ(Table(data, QStringLiteral("tShape")).fieldCount(), 3);
    EXPECT_EQ(Table(work, QStringLiteral("tShape")).fieldCount(), 4);
    EXPECT_EQ(Table(work, QStringLiteral("tShape")).field(QStringLiteral("Paid")).type(), FieldType::Date);
}

// Rows inserted one after another through one cursor are each stored with
// their own values, whichever of them the row before shared: a value kept,
// changed, emptied or set again, around a refused row and a rollback.
TEST_F(TableTest, RowsInsertedInTurnStoreEachTheirOwnValues)
{
    Database db(QStringLiteral("Kelton"));
    TableDef d;
    d.name = QStringLiteral("tRows.DB");
    d.fields = {fInteger(QStringLiteral("Code")), fString(QStringLiteral("Name"), 20), fFloat(QStringLiteral("Rate")),
                fBoolean(QStringLiteral("Flag")), fDate(QStringLiteral("Day"))};
    d.indexes = {{QStringLiteral("PrimaryIndex"), {QStringLiteral("Code")}, IndexKind::Primary}};
    db.createTable(d);
    struct Row {
        int code;
        const char* name;  // nullptr: left empty
        std::optional<double> rate;
        bool flag;
        int day;  // 0: left empty
    };
    const Row rows[] = {
        {1, "abc", 1.5, true, 1},  {2, "abc", 1.5, true, 1},  {3, "abd", 1.5, false, 2}, {4, nullptr, std::nullopt, false, 0},
        {5, "abd", 0.0, false, 2}, {6, "xyz", 0.0, true, 0}, {7, "xyz", 2.25, true, 3},
    };
    const auto put = [](Table& t, const Row& r) {
        t.append();
        t.field(QStringLiteral("Code")).setAsInteger(r.code);
        if (r.name)
            t.field(QStringLiteral("Name")).setAsString(QString::fromLatin1(r.name));
        if (r.rate)
            t.field(QStringLiteral("Rate")).setAsFloat(*r.rate);
        t.field(QStringLiteral("Flag")).setAsBoolean(r.flag);
        if (r.day)
            t.field(QStringLiteral("Day")).setAsDateTime(encodeDate(2024, 4, r.day));
        t.post();
    };
    Table t(db, QStringLiteral("tRows"));
    for (const Row& r : rows) {
        if (r.code == 4) {
            // A repeated key is refused between two rows.
            try {
                put(t, rows[0]);
                ADD_FAILURE() << "a repeated key was written";
            } catch (const DbError& e) {
                EXPECT_EQ(e.code(), ErrorCode::KeyViolation);
                t.cancel();
            }
        }
        if (r.code == 6) {
            // A rolled-back row, which lets go of every prepared statement.
            Transaction tx(db);
            put(t, {99, "gone", 9.0, false, 9});
            tx.rollback();
        }
        put(t, r);
    }
    Table back(db, QStringLiteral("tRows"));
    int i = 0;
    for (back.first(); !back.eof(); back.next(), ++i) {
        ASSERT_LT(i, int(std::size(rows)));
        const Row& r = rows[i];
        SCOPED_TRACE(r.code);
        EXPECT_EQ(back.field(QStringLiteral("Code")).asInteger(), r.code);
        EXPECT_EQ(back.field(QStringLiteral("Name")).isNull(), !r.name);
        EXPECT_EQ(back.field(QStringLiteral("Name")).asString(), QString::fromLatin1(r.name ? r.name : ""));
        EXPECT_EQ(back.field(QStringLiteral("Rate")).isNull(), !r.rate);
        EXPECT_EQ(back.field(QStringLiteral("Rate")).asFloat(), r.rate.value_or(0));
        EXPECT_EQ(back.field(QStringLiteral("Flag")).asBoolean(), r.flag);
        EXPECT_EQ(back.field(QStringLiteral("Day")).isNull(), r.day == 0);
        if (r.day)
            EXPECT_EQ(back.field(QStringLiteral("Day")).asDateTime(), encodeDate(2024, 4, r.day));
    }
    EXPECT_EQ(i, int(std::size(rows)));
}
