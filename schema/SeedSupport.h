// What the routines that make and fill a company folder share: the progress
// they report, a transaction that joins one already running, and the
// record counters of the folder being filled.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/Table.h"

#include <QString>
#include <functional>
#include <stdexcept>

namespace wd::schema {

// A failure of the set-up that is not the table layer's: an initial-data
// file, a set-up parameter. The message is the one the user is shown.
class SeedError : public std::runtime_error {
public:
    explicit SeedError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    QString message() const { return message_; }

private:
    QString message_;
};

// Receives the progress position (0 to 100) as the work goes on; may be
// empty. The wizard moves its bar and repaints here.
using ProgressFn = std::function<void(int position)>;

// A transaction on the folder's connection, unless one already runs there
// (a caller building a whole company, a version-up step): then the work
// becomes part of that one, and commit() leaves it to its owner.
class WorkUnit {
public:
    explicit WorkUnit(const db::Database& db);
    ~WorkUnit();
    WorkUnit(const WorkUnit&) = delete;
    WorkUnit& operator=(const WorkUnit&) = delete;
    void commit();

private:
    db::Database db_;
    bool own_ = false;
    bool done_ = false;
};

// The counters of a one-row counter table (mReCount.db, tSGReCnt.db), each
// holding the last key handed out. take() raises the named counter by one
// and gives the new value, on the same connection as the rows being
// written, so keys and rows commit together.
class RecordCounter {
public:
    RecordCounter(const db::Database& db, const QString& table);
    int take(const QString& counter);

private:
    db::Table table_;
};

// Opens a table and stands on its first row; false when it has none.
bool firstRow(db::Table& table, const db::Database& db, const QString& name);

}  // namespace wd::schema
