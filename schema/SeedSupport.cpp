/*
 * Makes several writes succeed or fail together and numbers new records from a one-row table.
 */
#include "schema/SeedSupport.h"

namespace wd::schema {

WorkUnit::WorkUnit(const db::Database& db) : db_(db), own_(!db.inTransaction())
{
    if (own_)
        db_.startTransaction();
}

WorkUnit::~WorkUnit()
{
    if (own_ && !done_) {
        try {
            db_.rollback();
        } catch (...) {
            // The connection is gone already; nothing was committed.
        }
    }
}

void WorkUnit::commit()
{
    if (own_ && !done_)
        db_.commit();
    // Set after the commit has returned, so one that throws is still rolled back by the
    // destructor.
    done_ = true;
}

RecordCounter::RecordCounter(const db::Database& db, const QString& table) : table_(db, table)
{
}

int RecordCounter::take(const QString& counter)
{
    table_.first();
    if (table_.eof())
        throw db::DbError(db::ErrorCode::RecordNotFound,
                          QStringLiteral("%1 has no counter row").arg(table_.tableName()));
    const db::Field f = table_.field(counter);
    // A counter holding 7 is stored as 8 and 8 is returned; an absent row throws before anything
    // is written.
    const int next = f.asInteger() + 1;
    table_.edit();
    f.setAsInteger(next);
    table_.post();
    return next;
}

bool firstRow(db::Table& table, const db::Database& db, const QString& name)
{
    table.open(db, name);
    table.first();
    return !table.isEmpty();
}

}  // namespace wd::schema
