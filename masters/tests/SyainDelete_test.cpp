// Deleting an employee: the warning about past amounts, and the cascade
// over every table in one transaction.
#include "masters/tests/SyainFixture.h"

#include "masters/SyainDelete.h"

namespace wd::masters::test {

using SyainDelete = SyainFixture;

namespace {

// The attendance rows of an employee, deleted ahead of the cascade.
const TSyainChildTable kAttendanceTables[] = {
    {"mSGSyain", "SearchKey"}, {"tTCHead", "Syain"}, {"tTCStamp", "Syain"}, {"tTCValDD", "Syain"}, {"tTCValMM", "Syain"},
};

// Joins the attendance tables with the list from syainChildTables, so that filling and checking go
// over the same tables. A table added to that list is covered here without further changes.
std::vector<TSyainChildTable> everyChildTable()
{
    std::vector<TSyainChildTable> all(std::begin(kAttendanceTables), std::end(kAttendanceTables));
    all.insert(all.end(), syainChildTables().begin(), syainChildTables().end());
    return all;
}

// One row of the employee in every child table.
void addChildRows(const db::Database& company, int key)
{
    for (const TSyainChildTable& t : everyChildTable()) {
        const QString table = QLatin1String(t.table);
        // The mSyain row already exists through addSyain, and tables that this database doesn't
        // have are passed over.
        if (table == QLatin1String("mSyain") || !company.tableExists(table))
            continue;
        // Names can't be bound as parameters, so they are put into the text, while the key is
        // bound. Only the key column is filled. OR IGNORE skips a row that breaks a NOT NULL or
        // UNIQUE constraint without an error; the counts for the neighbours in the cascade test
        // would reveal a table left empty that way.
        db::Query q(company, QStringLiteral("INSERT OR IGNORE INTO \"%1\" (\"%2\") VALUES (:K)").arg(table, QLatin1String(t.keyField)));
        q.bind(QStringLiteral("K"), key);
        q.execSQL();
    }
}

}  // namespace

// Deletes the middle one of three employees, so that a condition reaching too far in either
// direction would show up as rows missing from a neighbour.
TEST_F(SyainDelete, CascadeRemovesTheEmployeeEverywhere)
{
    const int low = addSyain(QStringLiteral("1"));
    const int gone = addSyain(QStringLiteral("2"));
    const int high = addSyain(QStringLiteral("3"));
    for (int k : {low, gone, high})
        addChildRows(company, k);
    // A further row under another RowID, so that the cascade has to match on the employee and not
    // on a single row.
    exec(QStringLiteral("INSERT INTO tSFuri (Syain, RowID, SikyuKbn) VALUES (:K, 2, 1)"), gone);
    // One number on the employee and one on a family member account for the two new log entries
    // expected at the end. The count is therefore taken before the delete.
    exec(QStringLiteral("UPDATE mSyain SET MNum = 'sealed' WHERE SearchKey = :K"), gone);
    exec(QStringLiteral("INSERT INTO tFamily (Syain, GroupKbn, RowID, Name, MNum) VALUES (:K, 0, 1, '山田一郎', 'sealed')"),
         gone);
    const int logged = count(QStringLiteral("tMNLog"));
    {
        MsgScript script;
        procDeleteCheck(company, gone, QStringLiteral("社員2"), kSyainTestCaption);
        ASSERT_EQ(script.count(), 1);
        EXPECT_EQ(script.shown().at(0).kind, MsgKind::Information);
        EXPECT_EQ(script.shown().at(0).lines().first(), QStringLiteral("『社員：社員2』の過去明細金額データが存在します。"));
        EXPECT_EQ(script.shown().at(0).lines().size(), 7);
        ASSERT_TRUE(procDeleteRecord(company, gone, kSyainTestCaption));
        // Still 1: the warning came from procDeleteCheck, and a successful delete adds no message
        // of its own.
        EXPECT_EQ(script.count(), 1);
    }
    for (const TSyainChildTable& t : everyChildTable()) {
        const QString table = QLatin1String(t.table);
        if (!company.tableExists(table))
            continue;
        const QString field = QLatin1String(t.keyField);
        EXPECT_EQ(count(table, QStringLiteral("\"%1\" = %2").arg(field).arg(gone)), 0) << t.table;
        // The neighbours' rows also show that the table was really filled, without which the zero
        // above would prove little.
        EXPECT_GE(count(table, QStringLiteral("\"%1\" = %2").arg(field).arg(low)), 1) << t.table;
        EXPECT_GE(count(table, QStringLiteral("\"%1\" = %2").arg(field).arg(high)), 1) << t.table;
    }
    // The employee's number and his family member's went into the log.
    EXPECT_EQ(count(QStringLiteral("tMNLog")), logged + 2);

    // Without history there is no warning.
    const int plain = addSyain(QStringLiteral("4"));
    MsgScript script;
    procDeleteCheck(company, plain, QStringLiteral("社員4"), kSyainTestCaption);
    EXPECT_EQ(script.count(), 0);
}

// Makes one delete in the middle of the work fail and expects the rows to be as they were, with
// one message for the user.
TEST_F(SyainDelete, AFailureKeepsEveryRow)
{
    const int key = addSyain(QStringLiteral("1"));
    // Needed for the failure itself: SQLite fires a delete trigger per row, so an empty
    // tBeforeHoken would let the delete go through.
    addChildRows(company, key);
    const auto before = snapshot();
    // RAISE(ABORT) undoes just the failing statement and leaves the transaction open. Rows deleted
    // by earlier statements come back only if procDeleteRecord rolls back, which is what the
    // snapshot comparison proves.
    company.execSQL(QStringLiteral("CREATE TRIGGER failing BEFORE DELETE ON tBeforeHoken BEGIN "
                                   "SELECT RAISE(ABORT, 'injected failure'); END"));
    MsgScript script;
    EXPECT_FALSE(procDeleteRecord(company, key, kSyainTestCaption));
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).lines().first(), QStringLiteral("社員情報設定(procDeleteRecord)"));
    EXPECT_TRUE(snapshot() == before);
}

}  // namespace wd::masters::test
