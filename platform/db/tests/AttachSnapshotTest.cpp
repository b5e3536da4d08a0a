// A folder attached to a connection that keeps reading (a cursor walking a
// table of its own) sees what the folder's own connection wrote since: a
// work table made between two reports is found by the next query.
#include "platform/db/tests/DbFixture.h"

using namespace wd;
using namespace wd::db;
using namespace wd::db::test;

namespace {

using AttachSnapshot = DbFixture;

void makeWork(const QString& name, int rows)
{
    Database temp(QStringLiteral("KeltonTemp"));
    TableDef w;
    w.name = name;
    w.fields = {fInteger(QStringLiteral("Syain"))};
    temp.createTable(w, true);
    Table t(temp, name);
    for (int k = 1; k <= rows; ++k) {
        t.append();
        t.field(0).setAsInteger(k);
        t.post();
    }
}

int countOf(const Database& db, const QString& table)
{
    Query q(db, QStringLiteral("SELECT COUNT(*) FROM \"KeltonTemp\".") + table);
    q.open();
    return q.field(0).asInteger();
}

}  // namespace

TEST_F(AttachSnapshot, AWorkTableMadeWhileACursorReadsIsFound)
{
    Database db(QStringLiteral("Kelton"));
    db.createTable(employees());
    fillEmployees(db);
    // A cursor that stands on a row keeps its statement running.
    Table staying(db, QStringLiteral("mSyain"));
    staying.first();
    ASSERT_FALSE(staying.eof());

    makeWork(QStringLiteral("wFirst"), 2);
    EXPECT_EQ(countOf(db, QStringLiteral("wFirst")), 2);
    staying.next();
    // Made and filled by the work folder's own connection after the first read.
    makeWork(QStringLiteral("wSecond"), 3);
    EXPECT_EQ(countOf(db, QStringLiteral("wSecond")), 3);
    makeWork(QStringLiteral("wFirst"), 5);
    EXPECT_EQ(countOf(db, QStringLiteral("wFirst")), 5);
    // The cursor goes on where it stood.
    EXPECT_EQ(staying.field(QStringLiteral("SearchKey")).asInteger(), 20);
}
