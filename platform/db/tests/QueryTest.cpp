/*
 * Runs queries, table changes, batch moves and table rebuilds against real SQLite files in the
 * fixture's folders and checks the rows and definitions that come out. Most tests open the alias
 * Kelton, create the employee table and fill it with keys 10 to 50, so the expected lists are
 * worked out from those five rows. Tests that need a second folder use KeltonTemp, where a small
 * work table joins the employees by key. Within a test the steps build on each other: a count or
 * field position expected late depends on the inserts and drops before it. Cursors and queries are
 * often kept open across a change on purpose, to show that they follow it.
 */
#include "platform/db/tests/DbFixture.h"

#include "platform/db/SqlText.h"

#include <QFile>
#include <sqlite3.h>

using namespace wd;
using namespace wd::db;
using namespace wd::db::test;

namespace {

// Adds two helpers to the fixture: one fills a work table whose rows join the employees by key,
// the other turns the Bumon column into a list that one comparison can check after an update.
class QueryTest : public DbFixture {
protected:
    // A work table of the reports in the work folder.
    static void fillWork(Database temp)
    {
        TableDef w;
        // The table is created as wPay.DB and opened below as wPay. Both names must reach the same
        // table, so the ending is not part of the stored name.
        w.name = QStringLiteral("wPay.DB");
        w.fields = {fInteger(QStringLiteral("Syain")), fCurrency(QStringLiteral("Amount"))};
        temp.createTable(w, true);
        Table t(temp, QStringLiteral("wPay"));
        // Keys 10 to 40 match employees, while 50 has no work row. The amounts are key times
        // 100.5, so 20 gives 2010, which the join test expects.
        for (int k : {10, 20, 30, 40}) {
            t.append();
            t.field(0).setAsInteger(k);
            t.field(1).setAsCurrency(k * 100.5);
            t.post();
        }
    }
    // Each employee's key and department, "10/7", in the order of the keys.
    static QStringList bumonByKey(const Database& db)
    {
        Query bumon(db, QStringLiteral("SELECT SearchKey, Bumon FROM mSyain ORDER BY SearchKey"));
        bumon.open();
        QStringList rows;
        for (; !bumon.eof(); bumon.next())
            rows << bumon.field(0).asString() + QLatin1Char('/') + bumon.field(1).asString();
        return rows;
    }
};

}  // namespace

// Values reach SQLite as bound values, whatever text they hold, and parameter names match in any
// case. The table must still exist after the list that carries a DROP TABLE text has been used.
TEST_F(QueryTest, ParametersListsAndDatesAreBoundNeverSpliced)
{
    Database db(QStringLiteral("Kelton"));
    db.createTable(employees());
    fillEmployees(db);

    Query q(db, QStringLiteral("SELECT SearchKey, Kana, NyusyaDay FROM \"mSyain.DB\""
                               " WHERE SearchKey IN (:Keys) AND NyusyaDay >= :From ORDER BY SearchKey"));
    EXPECT_EQ(q.paramNames(), (QStringList{QStringLiteral("Keys"), QStringLiteral("From")}));
    // The list mixes numbers with a text. As a bound value the text equals no key and drops out of
    // the match, whereas pasted into the statement it would end the list and run as SQL.
    q.bindList(QStringLiteral("keys"), {10, 30, 50, QStringLiteral("'); DROP TABLE mSyain; --")});
    q.bindDate(QStringLiteral("FROM"), encodeDate(2002, 1, 1));
    q.open();
    QList<int> got;
    for (; !q.eof(); q.next())
        got.append(q.field(QStringLiteral("searchkey")).asInteger());
    // Key 10 is in the list but fails the date condition, and 20 and 40 are not in the list, so 30
    // and 50 remain.
    EXPECT_EQ(got, (QList<int>{30, 50}));
    EXPECT_TRUE(db.tableExists(QStringLiteral("mSyain")));
    // Fields of a table column keep their type: a date reads as a date.
    q.first();
    EXPECT_EQ(q.field(QStringLiteral("NyusyaDay")).asString(), QStringLiteral("2003/04/01"));
    EXPECT_EQ(q.field(2).asDateTime(), encodeDate(2003, 4, 1));

    // An empty list matches nothing; a parameter without a value is refused.
    q.bindList(QStringLiteral("Keys"), {});
    // The query is opened again without a close. The new, empty list must replace the four values
    // bound before, while :From keeps its date.
    q.open();
    EXPECT_TRUE(q.isEmpty());
    Query missing(db, QStringLiteral("SELECT * FROM mSyain WHERE Bumon = :Bumon"));
    EXPECT_THROW(missing.open(), DbError);

    // A value that looks like SQL stays a value.
    Query ins(db, QStringLiteral("UPDATE mSyain SET Name = :N WHERE SearchKey = :K"));
    ins.bind(QStringLiteral("N"), QStringLiteral("x'; DELETE FROM mSyain; --"));
    ins.bind(QStringLiteral("K"), 10);
    // One changed row shows that the DELETE inside the value did not run and that the WHERE clause
    // kept its own parameter.
    EXPECT_EQ(ins.execSQL(), 1);
    Query all(db, QStringLiteral("SELECT Name FROM mSyain WHERE SearchKey = 10"));
    all.open();
    EXPECT_EQ(all.recordCount(), 1);
    EXPECT_EQ(all.field(0).asString(), QStringLiteral("x'; DELETE FROM mSyain; --"));

    // Run row after row, a name bound again in any case takes its new value;
    // a list bound again as one value becomes that value.
    Query each(db, QStringLiteral("UPDATE mSyain SET Bumon = :Bumon WHERE SearchKey IN (:K)"));
    // The list is bound as k and later as K, and both mean the :K of the text. The statement first
    // needs two places for it and then one, so the prepared form of the first run cannot serve the
    // second.
    each.bindList(QStringLiteral("k"), {10, 20});
    each.bind(QStringLiteral("Bumon"), 7);
    EXPECT_EQ(each.execSQL(), 2);
    for (const int key : {30, 40}) {
        each.bind(QStringLiteral("K"), key);
        // The spelling of the name changes between rounds while the parameter stays the same. A
        // value stored under its spelling would leave the old 7 in place; the expected rows are
        // 30/30 and 40/40.
        each.bind(key == 30 ? QStringLiteral("bumon") : QStringLiteral("BUMON"), key);
        EXPECT_EQ(each.execSQL(), 1);
    }
    EXPECT_EQ(bumonByKey(db), (QStringList{QStringLiteral("10/7"), QStringLiteral("20/7"), QStringLiteral("30/30"),
                                           QStringLiteral("40/40"), QStringLiteral("50/1")}));
}

// A list's values take places of their own, bound in the order they
// stand: between named parameters, twice in one text, in each statement of
// several, and ten thousand of them; a place the text leaves without a name
// is still refused.
TEST_F(QueryTest, ListValuesAreBoundInTheirPlacesAmongNamedParameters)
{
    Database db(QStringLiteral("Kelton"));
    db.createTable(employees());
    fillEmployees(db);

    // Low and Keys both appear twice, with High between them, so the values must follow the text
    // and not the order of the bind calls. The three list values take six places in all. Of the
    // keys from 20 to 40 only 30 is in the list, and it passes the last condition through the
    // second use of the list.
    Query q(db, QStringLiteral("SELECT SearchKey FROM mSyain WHERE SearchKey >= :Low AND SearchKey IN (:Keys)"
                               " AND SearchKey <= :High AND (Bumon = :Low OR SearchKey IN (:Keys)) ORDER BY SearchKey"));
    q.bind(QStringLiteral("Low"), 20);
    q.bindList(QStringLiteral("Keys"), {10, 30, 50});
    q.bind(QStringLiteral("High"), 40);
    q.open();
    QList<int> got;
    for (; !q.eof(); q.next())
        got.append(q.field(0).asInteger());
    EXPECT_EQ(got, (QList<int>{30}));

    // Both statements share :B but have lists of different lengths, so counting places must start
    // afresh in the second. Keys 10 and 20 get 5, key 40 gets 5 + 1 = 6, and 30 and 50 keep their
    // 2 and 1.
    Query two(db, QStringLiteral("UPDATE mSyain SET Bumon = :B WHERE SearchKey IN (:First);"
                                 " UPDATE mSyain SET Bumon = :B + 1 WHERE SearchKey IN (:Second)"));
    two.bind(QStringLiteral("B"), 5);
    two.bindList(QStringLiteral("First"), {10, 20});
    two.bindList(QStringLiteral("Second"), {40});
    two.execSQL();
    EXPECT_EQ(bumonByKey(db), (QStringList{QStringLiteral("10/5"), QStringLiteral("20/5"), QStringLiteral("30/2"),
                                           QStringLiteral("40/6"), QStringLiteral("50/1")}));

    QVariantList many;
    // The values run from 0 to 99990 in steps of ten, so just the five employee keys among them
    // find a row.
    for (int k = 0; k < 10000; ++k)
        many << k * 10;
    Query big(db, QStringLiteral("SELECT COUNT(*) FROM mSyain WHERE SearchKey IN (:Many)"));
    big.bindList(QStringLiteral("Many"), many);
    big.open();
    EXPECT_EQ(big.field(0).asInteger(), 5);

    // The list also turns into question marks, one here. Its value must not slide into the bare
    // place before it, which has no name and so can never be given a value.
    Query unnamed(db, QStringLiteral("SELECT * FROM mSyain WHERE SearchKey = ? OR SearchKey IN (:Keys)"));
    unnamed.bindList(QStringLiteral("Keys"), {10});
    EXPECT_THROW(unnamed.open(), DbError);
}

// A qualifier that names an alias makes the query's connection attach that alias's folder. The
// work folder is then reached both through the attached name and through its own connection, and
// each side must see the other's rows.
TEST_F(QueryTest, JoinsATableOfAnotherAliasByAttachingIt)
{
    Database db(QStringLiteral("Kelton"));
    db.createTable(employees());
    fillEmployees(db);
    Database temp(QStringLiteral("KeltonTemp"));
    fillWork(temp);

    Query q(db, QStringLiteral("SELECT s.SearchKey, s.SyainCode, w.Amount FROM mSyain s"
                               " JOIN \"KeltonTemp\".wPay w ON w.Syain = s.SearchKey"
                               " WHERE s.Bumon = :Bumon ORDER BY s.SearchKey"));
    q.bind(QStringLiteral("Bumon"), 2);
    q.open();
    // Employees 20 and 30 have Bumon 2 and both have a work row, so the join gives two rows.
    ASSERT_EQ(q.recordCount(), 2);
    EXPECT_EQ(q.field(QStringLiteral("SyainCode")).asString(), QStringLiteral("E020"));
    EXPECT_DOUBLE_EQ(q.field(QStringLiteral("Amount")).asCurrency(), 2010.0);
    q.next();
    EXPECT_EQ(q.field(0).asInteger(), 30);
    EXPECT_TRUE(QFileInfo::exists(tempFolder + QStringLiteral("/PARADOX.LCK")));

    // Work rows written through the attached name are seen by the work
    // folder's own cursors, and the other way round.
    Table work(temp, QStringLiteral("wPay"));
    EXPECT_EQ(work.recordCount(), 4);
    // The alias is written without quotes here and with them in the join. Employees 10 and 50 have
    // Bumon 1, so two rows are added, and the cursor opened before the insert counts 4 + 2 = 6
    // without being reopened.
    Query ins(db, QStringLiteral("INSERT INTO KeltonTemp.wPay(Syain, Amount) SELECT SearchKey, Kihonkyu FROM mSyain WHERE Bumon = 1"));
    EXPECT_EQ(ins.execSQL(), 2);
    EXPECT_EQ(work.recordCount(), 6);

    // Inside a transaction SQLite cannot attach: attach first.
    Database other(QStringLiteral("Kelton"));
    // Convert leads to the same folder as KeltonTemp, but a new name still needs an attach of its
    // own. That is why the query below fails although the folder is already attached under the
    // other name.
    setAlias(QStringLiteral("Convert"), tempFolder);
    {
        Transaction tx(db);
        Query late(db, QStringLiteral("SELECT count(*) FROM Convert.wPay"));
        EXPECT_THROW(late.open(), DbError);
    }
    // Attached while no transaction is open, the name stays usable in the next one, where the same
    // query now succeeds.
    db.attach(QStringLiteral("Convert"));
    {
        Transaction tx(db);
        Query late(db, QStringLiteral("SELECT count(*) FROM Convert.wPay"));
        late.open();
        EXPECT_EQ(late.field(0).asInteger(), 6);
        // The transaction locks the company file only: the work folder's own
        // connection still writes.
        work.append();
        work.field(0).setAsInteger(99);
        work.post();
        tx.commit();
    }
    removeAlias(QStringLiteral("Convert"));

    // "Temp" is a name SQLite keeps for itself; the alias still works.
    setAlias(QStringLiteral("Temp"), tempFolder, true);
    Query t(db, QStringLiteral("SELECT count(*) FROM Temp.wPay"));
    t.open();
    // Four rows from the helper, two from the INSERT and one appended inside the transaction make
    // seven.
    EXPECT_EQ(t.field(0).asInteger(), 7);
    removeAlias(QStringLiteral("Temp"));
}

// A query result moves like a table cursor but cannot be written. The checks follow one cursor, so
// each expected key depends on the move before it.
TEST_F(QueryTest, ResultsMoveLocateAndLookUpLikeTables)
{
    Database db(QStringLiteral("Kelton"));
    db.createTable(employees());
    fillEmployees(db);
    Query q(db, QStringLiteral("SELECT SearchKey, Kana, Bumon * 10 AS B10 FROM mSyain ORDER BY SearchKey"));
    q.open();
    EXPECT_TRUE(q.bof());
    EXPECT_EQ(q.recordCount(), 5);
    q.last();
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(q.field(0).asInteger(), 50);
    // Moving on from the last row stays on it, so a single step back reaches 40 and not 50.
    q.next();
    EXPECT_EQ(q.field(0).asInteger(), 50);
    q.prior();
    EXPECT_EQ(q.field(0).asInteger(), 40);
    // PartialKey matches the beginning of the text but keeps upper and lower case apart. Row 30
    // holds suzuki in lower case and comes first, yet the match is 40.
    EXPECT_TRUE(q.locate(QStringLiteral("Kana"), {QStringLiteral("SUZ")}, PartialKey));
    EXPECT_EQ(q.field(0).asInteger(), 40);
    // The cursor stands on 40, behind the match, so the search is not limited to the rows ahead.
    // Rows 20 and 30 both give 2 * 10 = 20, and the first in the result's order wins.
    EXPECT_TRUE(q.locate(QStringLiteral("b10"), {20}));
    EXPECT_EQ(q.field(0).asInteger(), 20);
    // A computed column has no table field to take a type from, so its value comes as SQLite's
    // 64-bit integer.
    EXPECT_EQ(q.field(QStringLiteral("B10")).value(), QVariant(qlonglong(20)));
    // A lookup reads another row without moving the cursor, which the next line confirms by
    // finding it still on 20.
    EXPECT_EQ(q.lookup(QStringLiteral("SearchKey"), {10}, QStringLiteral("Kana")).toString(), QStringLiteral("Sato"));
    EXPECT_EQ(q.field(0).asInteger(), 20);
    EXPECT_THROW(q.field(QStringLiteral("Kana")).setAsString(QStringLiteral("x")), DbError);
    EXPECT_THROW(q.field(QStringLiteral("Nothing")), DbError);
}

TEST_F(QueryTest, SqlTextRewriting)
{
    using namespace wd::db::detail;
    // The list names are given in lower case while the texts say :Codes, so the rewriter has to
    // fold case before it looks up a size. A size of 0 becomes NULL, because IN (NULL) is true for
    // no row.
    SqlRewriteInput in;
    in.listSizes.insert(QStringLiteral("codes"), 3);
    in.listSizes.insert(QStringLiteral("none"), 0);
    in.isAlias = [](const QString& n) { return n.compare(QLatin1String("KeltonTemp"), Qt::CaseInsensitive) == 0; };
    in.schemaForAlias = [](const QString&) { return QStringLiteral("KeltonTemp"); };
    struct Case {
        const char* in;
        const char* out;
    };
    // The pairs set the limits of the rewriting. The .DB ending goes from quoted names but stays
    // in string literals, and a doubled quote inside a name survives. An alias counts only as a
    // qualifier, so the column in m.KeltonTemp is left alone. A parameter such as :codesX, which
    // merely begins like a list name, stays as it is, and so does anything in a comment.
    const Case cases[] = {
        {"SELECT * FROM \"mSyain.DB\" m", "SELECT * FROM \"mSyain\" m"},
        {"SELECT 'x.DB', \"a\"\"b.db\" FROM t", "SELECT 'x.DB', \"a\"\"b\" FROM t"},
        {"SELECT * FROM keltontemp.w JOIN \"KeltonTemp\".\"wPay.DB\" p", "SELECT * FROM \"KeltonTemp\".w JOIN \"KeltonTemp\".\"wPay\" p"},
        {"SELECT m.KeltonTemp FROM t m", "SELECT m.KeltonTemp FROM t m"},
        {"WHERE c IN (:Codes) AND d IN (:none) AND e = :codesX", "WHERE c IN (?, ?, ?) AND d IN (NULL) AND e = :codesX"},
        {"SELECT ':Codes', 1.5 -- :Codes\n FROM t /* KeltonTemp.x */", "SELECT ':Codes', 1.5 -- :Codes\n FROM t /* KeltonTemp.x */"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rewriteSql(QString::fromUtf8(c.in), in), QString::fromUtf8(c.out)) << c.in;
}

TEST_F(QueryTest, AlterTableOfTheVersionUpStepsKeepsDefinitionsRight)
{
    Database db(QStringLiteral("Kelton"));
    db.createTable(employees());
    fillEmployees(db);
    // SQLite's own ALTER TABLE adds one column at a time and knows no field types such as MONEY.
    // The whole list therefore has to be taken apart before SQLite sees it, and the types recorded
    // in the table's definition.
    Query q(db, QStringLiteral("ALTER TABLE \"mSyain.DB\" ADD KabusokuAllClear BOOLEAN, ADD KabusokuSikyuKbn INTEGER,"
                               " ADD ClearMonth INTEGER, ADD NendoNo CHAR(3), ADD RSDate TIMESTAMP, ADD Rate MONEY"));
    q.execSQL();
    TableDef d = db.tableDef(QStringLiteral("mSyain"));
    ASSERT_EQ(d.fields.size(), 14u);
    const FieldDef expected[] = {{QStringLiteral("KabusokuAllClear"), FieldType::Boolean},
                                 {QStringLiteral("KabusokuSikyuKbn"), FieldType::Integer},
                                 {QStringLiteral("ClearMonth"), FieldType::Integer},
                                 {QStringLiteral("NendoNo"), FieldType::String, 3},
                                 {QStringLiteral("RSDate"), FieldType::DateTime},
                                 {QStringLiteral("Rate"), FieldType::Currency}};
    // The table starts with 8 fields, so the added ones stand at 8 to 13 in the order of the
    // statement. A size is given for the text field only; the others must compare equal to the
    // default.
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(d.fields[8 + i].name, expected[i].name);
        EXPECT_EQ(d.fields[8 + i].type, expected[i].type) << i;
        EXPECT_EQ(d.fields[8 + i].size, expected[i].size) << i;
    }
    // Drop and add again in one statement, as a step widens a text.
    Query(db, QStringLiteral("ALTER TABLE \"mSyain.DB\" DROP NendoNo, ADD NendoNo CHAR(100)")).execSQL();
    d = db.tableDef(QStringLiteral("mSyain"));
    EXPECT_EQ(d.fields.back().name, QStringLiteral("NendoNo"));
    EXPECT_EQ(d.fields.back().size, 100);
    EXPECT_EQ(Table(db, QStringLiteral("mSyain")).recordCount(), 5);
    EXPECT_THROW(Query(db, QStringLiteral("ALTER TABLE mSyain ADD X WHATEVER")).execSQL(), DbError);
    // A failing statement leaves the table as it was.
    EXPECT_THROW(Query(db, QStringLiteral("ALTER TABLE mSyain ADD Y INTEGER, DROP Nothing")).execSQL(), DbError);
    EXPECT_EQ(db.tableDef(QStringLiteral("mSyain")).fields.size(), 14u);
}

// A text opened again reads its result by what was found the first time:
// a change of the table or of the aliases in between must be seen.
TEST_F(QueryTest, ATextOpenedAgainFollowsItsTablesAndTheAliases)
{
    Database db(QStringLiteral("Kelton"));
    db.createTable(employees());
    fillEmployees(db);
    const QString all = QStringLiteral("SELECT * FROM mSyain WHERE SearchKey = 10");
    Query q(db, all);
    q.open();
    const int before = q.fieldCount();

    // A field added: the new column, of its type.
    Query(db, QStringLiteral("ALTER TABLE mSyain ADD Rate MONEY")).execSQL();
    Query(db, QStringLiteral("UPDATE mSyain SET Rate = 2.5")).execSQL();
    // This is the same query object, opened again without a close or a new text, so it has to
    // notice by itself that the star now stands for one more column.
    q.open();
    ASSERT_EQ(q.fieldCount(), before + 1);
    EXPECT_EQ(q.fieldDef(before).type, FieldType::Currency);
    EXPECT_DOUBLE_EQ(q.field(QStringLiteral("Rate")).asCurrency(), 2.5);

    // As many fields as before, one of another name and type: a date read as
    // a date before reads as the number it now is. Spaces, a comment and
    // lower case before the words change nothing.
    Query(db, QStringLiteral("  -- the grade\n alter table mSyain DROP NyusyaDay, ADD Grade INTEGER")).execSQL();
    // Rate has moved up one place and Grade has taken the last, so a comparison of the field
    // counts alone would miss the change.
    Query(db, QStringLiteral("UPDATE mSyain SET Grade = 7")).execSQL();
    // A second query object with the same text. What is remembered for a text must not outlive the
    // change of the table, whichever object opened it first.
    Query again(db, all);
    again.open();
    ASSERT_EQ(again.fieldCount(), before + 1);
    EXPECT_EQ(again.fieldIndex(QStringLiteral("NyusyaDay")), -1);
    EXPECT_EQ(again.fieldDef(before).type, FieldType::Integer);
    EXPECT_EQ(again.field(QStringLiteral("Grade")).asInteger(), 7);

    // A qualifier that becomes an alias names the alias's folder from then on.
    fillWork(Database(QStringLiteral("KeltonTemp")));
    const QString work = QStringLiteral("SELECT count(*) FROM Pay.wPay");
    // The failure must not be remembered either: the same text has to work once Pay is an alias.
    EXPECT_THROW(Query(db, work).open(), DbError);
    setAlias(QStringLiteral("Pay"), tempFolder);
    Query late(db, work);
    late.open();
    EXPECT_EQ(late.field(0).asInteger(), 4);
    removeAlias(QStringLiteral("Pay"));
}

TEST_F(QueryTest, RestructuringKeepsRowsAndFieldOrder)
{
    Database db(QStringLiteral("Kelton"));
    db.createTable(employees());
    fillEmployees(db);
    // The definition is read anew at each call, so the comparisons show what the database holds at
    // that moment.
    auto names = [&] {
        QStringList n;
        for (const FieldDef& f : db.tableDef(QStringLiteral("mSyain")).fields)
            n.append(f.name);
        return n;
    };
    const QStringList before = names();

    // The last argument is the place of the new field: Yomi goes in at 2 and pushes Kana from 2 to
    // 3. Without it, as for Rate below, the field goes to the end.
    db.addField(QStringLiteral("mSyain"), fString(QStringLiteral("Yomi"), 20), 2);
    QStringList expect = before;
    expect.insert(2, QStringLiteral("Yomi"));
    EXPECT_EQ(names(), expect);
    db.addField(QStringLiteral("mSyain.DB"), fFloat(QStringLiteral("Rate")));
    expect.append(QStringLiteral("Rate"));
    EXPECT_EQ(names(), expect);

    // Rows by position read as the new order says.
    Table t(db, QStringLiteral("mSyain"));
    ASSERT_TRUE(t.findKey({30}));
    EXPECT_EQ(t.field(3).asString(), QStringLiteral("suzuki"));
    EXPECT_TRUE(t.field(2).isNull());
    EXPECT_EQ(t.field(QStringLiteral("Kihonkyu")).asCurrency(), 230000.0);

    // The cursor t stays open through this and the changes that follow, and is read again later,
    // so it must pick up the new layout.
    db.dropField(QStringLiteral("mSyain"), QStringLiteral("Yomi"));
    expect.removeAt(2);
    EXPECT_EQ(names(), expect);
    EXPECT_THROW(db.dropField(QStringLiteral("mSyain"), QStringLiteral("Kana")), DbError);  // indexed

    db.widenField(QStringLiteral("mSyain"), QStringLiteral("Name"), 40);
    EXPECT_EQ(db.tableDef(QStringLiteral("mSyain")).field(QStringLiteral("Name"))->size, 40);
    // The field is 40 wide by now. Widening refuses a smaller size, so that it can never cut a
    // text; narrowing has to go through alterTable.
    EXPECT_THROW(db.widenField(QStringLiteral("mSyain"), QStringLiteral("Name"), 4), DbError);

    // Narrowing through alterTable cuts the texts as writing does.
    TableDef narrow = db.tableDef(QStringLiteral("mSyain"));
    narrow.field(QStringLiteral("Kana"));
    narrow.fields[size_t(narrow.fieldIndex(QStringLiteral("Kana")))].size = 3;
    db.alterTable(QStringLiteral("mSyain"), narrow);
    EXPECT_EQ(t.lookup(QStringLiteral("SearchKey"), {30}, QStringLiteral("Kana")).toString(), QStringLiteral("suz"));

    // Bumon 1 is held by 10 and 50, and 2 by 30 and 20, in which 30 was entered first. Sorting
    // ties by key would give 20 before 30.
    db.addIndex(QStringLiteral("mSyain"), {QStringLiteral("ByBumon"), {QStringLiteral("Bumon")}, IndexKind::NonUnique});
    t.setIndexName(QStringLiteral("ByBumon"));
    EXPECT_EQ(keys(t), (QList<int>{10, 50, 30, 20, 40}));  // equal keys in order of entry
    // The cursor leaves the index before it is dropped, since an order in use would otherwise lose
    // its index.
    t.setIndexName(QString());
    db.dropIndex(QStringLiteral("mSyain"), QStringLiteral("bybumon"));
    EXPECT_EQ(db.tableDef(QStringLiteral("mSyain")).indexes.size(), 3u);
    // A unique index over repeated values is refused as a key violation.
    try {
        db.addIndex(QStringLiteral("mSyain"), {QStringLiteral("U"), {QStringLiteral("Bumon")}, IndexKind::Unique});
        FAIL() << "unique index over repeats";
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), ErrorCode::KeyViolation);
    }

    // The indexes must move along with the rows. SQLite keeps index names unique across the whole
    // file, so the old table's names have to be given up before a new mSyain can be created beside
    // it.
    db.renameTable(QStringLiteral("mSyain"), QStringLiteral("mSyainOld.DB"));
    EXPECT_FALSE(db.tableExists(QStringLiteral("mSyain")));
    EXPECT_EQ(db.tableDef(QStringLiteral("mSyainOld")).indexes.size(), 3u);
    db.createTable(employees());  // its PrimaryIndex name is free again
    EXPECT_EQ(Table(db, QStringLiteral("mSyainOld")).recordCount(), 5);
    db.emptyTable(QStringLiteral("mSyainOld"));
    EXPECT_EQ(Table(db, QStringLiteral("mSyainOld")).recordCount(), 0);
    db.deleteTable(QStringLiteral("mSyainOld.DB"));
    EXPECT_FALSE(db.tableExists(QStringLiteral("mSyainOld")));
}

TEST_F(QueryTest, BatchMovesCopyAppendAndUpdateByFieldName)
{
    Database db(QStringLiteral("Kelton"));
    db.createTable(employees());
    fillEmployees(db);
    Database temp(QStringLiteral("KeltonTemp"));

    // Copy creates the target itself, with fields and rows but no indexes. A caller who needs them
    // adds them afterwards, as the loop below does.
    EXPECT_EQ(batchMove(db, QStringLiteral("mSyain.DB"), temp, QStringLiteral("mSyain.DB"), BatchMode::Copy), 5);
    TableDef copied = temp.tableDef(QStringLiteral("mSyain"));
    EXPECT_EQ(copied.fields.size(), 8u);
    EXPECT_TRUE(copied.indexes.empty());
    for (const IndexDef& ix : db.tableDef(QStringLiteral("mSyain")).indexes)
        temp.addIndex(QStringLiteral("mSyain"), ix);
    EXPECT_EQ(temp.tableDef(QStringLiteral("mSyain")).indexes.size(), 3u);

    // Append into a table of another layout: fields by name, texts cut.
    TableDef other;
    other.name = QStringLiteral("wList.DB");
    // The order and case of the names differ from the source, so matching by place would put keys
    // into the text field. Extra has no source field and stays null.
    other.fields = {fString(QStringLiteral("KANA"), 3), fInteger(QStringLiteral("searchkey")), fInteger(QStringLiteral("Extra"))};
    other.indexes = {{QStringLiteral("PrimaryIndex"), {QStringLiteral("searchkey")}, IndexKind::Primary}};
    temp.createTable(other);
    EXPECT_EQ(batchMove(db, QStringLiteral("mSyain"), temp, QStringLiteral("wList"), BatchMode::Append), 5);
    Table w(temp, QStringLiteral("wList"));
    ASSERT_TRUE(w.findKey({30}));
    EXPECT_EQ(w.field(QStringLiteral("Kana")).asString(), QStringLiteral("suz"));
    EXPECT_TRUE(w.field(QStringLiteral("Extra")).isNull());

    // Appending again repeats every key: nothing is written.
    try {
        batchMove(db, QStringLiteral("mSyain"), temp, QStringLiteral("wList"), BatchMode::Append);
        FAIL() << "appended repeated keys";
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), ErrorCode::KeyViolation);
    }
    // The count is still 5, so a failed append leaves no part of its rows behind.
    EXPECT_EQ(w.recordCount(), 5);

    Query(db, QStringLiteral("UPDATE mSyain SET Kana = 'new' WHERE SearchKey = 30")).execSQL();
    Query(db, QStringLiteral("INSERT INTO mSyain(SearchKey, SyainCode, Kana) VALUES(60, 'E060', 'ono')")).execSQL();
    // Rows whose key exists are updated and the others added: 5 + 1 = 6 rows handled, and 6 in the
    // table.
    EXPECT_EQ(batchMove(db, QStringLiteral("mSyain"), temp, QStringLiteral("wList"), BatchMode::AppendUpdate), 6);
    EXPECT_EQ(w.recordCount(), 6);
    EXPECT_EQ(w.lookup(QStringLiteral("SearchKey"), {30}, QStringLiteral("Kana")).toString(), QStringLiteral("new"));
    EXPECT_EQ(w.lookup(QStringLiteral("SearchKey"), {60}, QStringLiteral("Kana")).toString(), QStringLiteral("ono"));
}

TEST_F(QueryTest, RebuildPutsRowsThatBreakAKeyAside)
{
    Database db(QStringLiteral("Kelton"));
    db.createTable(employees());
    fillEmployees(db);
    // A damaged index: its key repeats in the rows.
    Query(db, QStringLiteral("DROP INDEX \"mSyain:SyainCode\"")).execSQL();
    Query(db, QStringLiteral("INSERT INTO mSyain(SearchKey, SyainCode) VALUES(60, 'E010'), (70, 'E070')")).execSQL();
    Query(db, QStringLiteral("CREATE INDEX \"mSyain:SyainCode\" ON mSyain(SyainCode)")).execSQL();

    Database temp(QStringLiteral("KeltonTemp"));
    const RebuildResult r = db.rebuildTable(QStringLiteral("mSyain.DB"), temp);
    // Of 5 + 2 = 7 rows, 60 repeats the code E010 and is put into keyviol, while 70 is kept. A
    // problem table is not created when nothing goes into it.
    EXPECT_EQ(r.rowsKept, 6);
    EXPECT_EQ(r.keyViolations, 1);
    EXPECT_EQ(r.problems, 0);
    EXPECT_TRUE(db.checkIntegrity().isEmpty());
    EXPECT_TRUE(db.checkIntegrity(QStringLiteral("mSyain")).isEmpty());
    Table kv(temp, QStringLiteral("keyviol"));
    ASSERT_EQ(kv.recordCount(), 1);
    EXPECT_EQ(kv.field(QStringLiteral("SearchKey")).asInteger(), 60);
    EXPECT_FALSE(temp.tableExists(QStringLiteral("problem")));
    // The definition is the original one again, unique index included.
    const TableDef d = db.tableDef(QStringLiteral("mSyain"));
    ASSERT_EQ(d.indexes.size(), 3u);
    // The index in the file was a plain one just before, so the unique kind comes from the table's
    // recorded definition and not from the SQLite index.
    EXPECT_EQ(d.indexes[2].kind, IndexKind::Unique);
    Table t(db, QStringLiteral("mSyain"));
    EXPECT_EQ(keys(t), (QList<int>{10, 20, 30, 40, 50, 70}));
}

TEST_F(QueryTest, RebuildSavesTheReadableRowsOfADamagedTable)
{
    constexpr int kRows = 2000;
    {
        Database db(dataFolder);
        TableDef d;
        d.name = QStringLiteral("tBig.DB");
        d.fields = {fInteger(QStringLiteral("SearchKey")), fString(QStringLiteral("Text"), 250)};
        d.indexes = {{QStringLiteral("PrimaryIndex"), {QStringLiteral("SearchKey")}, IndexKind::Primary}};
        db.createTable(d);
        Transaction tx(db);
        Table t(db, QStringLiteral("tBig"));
        for (int k = 1; k <= kRows; ++k) {
            t.append();
            t.field(0).setAsInteger(k);
            // Long texts spread the rows over many pages. With pages of 4096 bytes a leaf would
            // hold about 19 of them, which keeps the loss of one page small.
            t.field(1).setAsString(QString(200, QLatin1Char('x')) + QString::number(k));
            t.post();
        }
        tx.commit();
    }
    // The last connection has to be closed before the file is changed by hand. Closing moves the
    // pages of the write-ahead log into the main file; a page still in the log would hide the
    // damage written below.
    closeFolder(dataFolder);

    // Spoil the header of a leaf page in the middle of the table.
    const QString file = dataFolder + QStringLiteral("/tables.sqlite3");
    int page = 0, pageSize = 0;
    {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(h, "SELECT pageno FROM dbstat WHERE name = 'tBig' AND pagetype = 'leaf' ORDER BY pageno", -1, &s, nullptr);
        std::vector<int> leaves;
        while (sqlite3_step(s) == SQLITE_ROW)
            leaves.push_back(sqlite3_column_int(s, 0));
        sqlite3_finalize(s);
        sqlite3_prepare_v2(h, "PRAGMA page_size", -1, &s, nullptr);
        sqlite3_step(s);
        pageSize = sqlite3_column_int(s, 0);
        sqlite3_finalize(s);
        sqlite3_close(h);
        ASSERT_GT(leaves.size(), 10u);
        // A leaf from the middle leaves readable rows on both sides, so the rebuild has to get
        // past the damage and not just stop there.
        page = leaves[leaves.size() / 2];
    }
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // SQLite counts pages from 1, so page 50 of 4096 bytes starts at 49 * 4096 = 200704.
        f.seek(qint64(page - 1) * pageSize);
        // The first byte of the page tells its kind, and 0xFF is none that SQLite knows. The page
        // is reported as corrupt instead of being read as wrong rows.
        f.write(QByteArray(16, '\xff'));
    }

    Database db(dataFolder);
    EXPECT_FALSE(db.checkIntegrity().isEmpty());
    Table t(db, QStringLiteral("tBig"));
    try {
        for (t.first(); !t.eof(); t.next()) {
        }
        FAIL() << "read through the damage";
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), ErrorCode::Corrupt);
    }
    // The cursor lets go of the table before the rebuild replaces it, and is opened again
    // afterwards.
    t.close();

    const RebuildResult r = db.rebuildTable(QStringLiteral("tBig.DB"), Database(QStringLiteral("KeltonTemp")));
    EXPECT_EQ(r.damagedStretches, 1);
    EXPECT_GT(r.rowsKept, kRows - 40);  // one leaf's rows are lost, no more
    EXPECT_LT(r.rowsKept, kRows);
    EXPECT_TRUE(db.checkIntegrity().isEmpty());
    t.open(db, QStringLiteral("tBig"));
    EXPECT_EQ(t.recordCount(), r.rowsKept);
    int walked = 0, lastKey = 0;
    // Rising keys show that no row was saved twice or out of order, and ending at 2000 shows that
    // the rows behind the damaged page were reached.
    for (t.first(); !t.eof(); t.next()) {
        EXPECT_GT(t.field(0).asInteger(), lastKey);
        lastKey = t.field(0).asInteger();
        ++walked;
    }
    EXPECT_EQ(walked, r.rowsKept);
    EXPECT_EQ(lastKey, kRows);
    EXPECT_EQ(db.tableDef(QStringLiteral("tBig")).indexes.size(), 1u);
}

TEST_F(QueryTest, ANameAskedAgainFollowsTheColumnsOfTheTextOpened)
{
    Database db(QStringLiteral("Kelton"));
    db.createTable(employees());
    fillEmployees(db);
    Query q(db, QStringLiteral("SELECT SearchKey, Kana FROM mSyain WHERE SearchKey = 10"));
    // The literal lies at one fixed address, so each call passes the very same text data. A field
    // place remembered for that address must be dropped when the columns change.
    const auto kana = [&q] { return q.field(QStringLiteral("Kana")); };
    q.open();
    EXPECT_EQ(kana().index(), 1);
    EXPECT_EQ(kana().asString(), QStringLiteral("Sato"));
    q.close();
    q.setSQL(QStringLiteral("SELECT Kana, SearchKey FROM mSyain WHERE SearchKey = 10"));
    q.open();
    EXPECT_EQ(kana().index(), 0);
    EXPECT_EQ(q.field(QStringLiteral("SearchKey")).asInteger(), 10);
    q.close();
    q.setSQL(QStringLiteral("SELECT SearchKey FROM mSyain"));
    q.open();
    EXPECT_THROW(kana(), DbError);
    // A name made at run time reads the same field, and names another
    // field once its text is changed in place.
    EXPECT_EQ(q.field(QStringLiteral("Search") + QStringLiteral("Key")).index(), 0);
    q.close();
    q.setSQL(QStringLiteral("SELECT SearchKey AS Aa, Kana AS Bb FROM mSyain WHERE SearchKey = 10"));
    q.open();
    QString name = QString::fromLatin1("Aa");
    // The address is kept to prove, after the two writes, that the text was changed in place. Had
    // the query held a shared copy of the name, the first write would have moved it to new memory.
    // With the same address and length, only comparing the letters tells Bb in column 1 from Aa in
    // column 0.
    const QChar* text = name.constData();
    EXPECT_EQ(q.field(name).index(), 0);
    name[0] = QLatin1Char('B');
    name[1] = QLatin1Char('b');
    ASSERT_EQ(name.constData(), text);
    EXPECT_EQ(q.field(name).asString(), QStringLiteral("Sato"));
}
