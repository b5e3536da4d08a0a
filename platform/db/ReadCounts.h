// How the table layer counts what its statements read (db::rowReads()).
// Internal to the table layer.
//
// Every statement of a cursor or a query is counted as its lease ends
// (Stmt::release), against the counters it was leased for: a cursor's
// table, or the tables a query reads as SQLite's authorizer names them
// while its text is prepared.
#pragma once

#include "platform/db/Dataset.h"

#include <QByteArray>
#include <QStringList>
#include <sqlite3.h>
#include <vector>

namespace wd::db::detail {

// The counters a statement's work goes to: those of the tables it reads,
// and of those it reads (or an index of which it reads) whole, which its
// full-scan steps go to. Kept for the life of the process, one per set of
// names.
struct ReadTargets {
    std::vector<ReadCounter*> read;
    std::vector<ReadCounter*> scanned;
};
const ReadTargets& readTargets(QStringList read, QStringList scanned);

// Adds what SQLite did inside s since it was last counted to targets
// (none: only forgets it); a statement that took a step counts as one run.
void countStatement(sqlite3_stmt* s, const ReadTargets* targets);

// The authorizer of every connection: it allows everything, and tells a
// TablesRead of the thread the tables a statement being prepared reads.
int noteTableRead(void*, int action, const char* table, const char* column, const char* schema, const char* trigger);

// The tables read by a statement prepared on this thread while it lives:
// the text of a query is prepared once, and the tables are noted then.
class TablesRead {
public:
    TablesRead();
    ~TablesRead();
    TablesRead(const TablesRead&) = delete;
    TablesRead& operator=(const TablesRead&) = delete;

    void note(int action, const char* table);
    // Whether a statement was prepared meanwhile (not taken from a cache
    // of prepared ones, which tells nothing).
    bool prepared() const { return prepared_; }
    // The targets of that statement, of text sql on db; nothing when it
    // reads no table.
    const ReadTargets* targets(sqlite3* db, const QByteArray& sql) const;

private:
    QStringList names_;
    bool prepared_ = false;
    TablesRead* outer_;
};

// The targets of the first statement of sql, prepared anew on db for it;
// nothing when it reads no table or does not prepare.
const ReadTargets* tablesReadBy(sqlite3* db, const QByteArray& sql);

}  // namespace wd::db::detail
