// The columns of a table as the fields of a fixed-layout record of the
// library's interface (the settings and company records): each column's
// field at its offset in the record, texts as CP932 bytes of a fixed width.
#pragma once

#include <QString>

#include <cstddef>
#include <exception>
#include <vector>

namespace wd::db {
class Table;
}

namespace wd::corelib {

enum class ColumnKind { Text, Integer, Boolean, Extended, Currency, Date };

struct RecordColumn {
    QString name;
    ColumnKind kind;
    std::size_t offset;
    int width;
};

// The column of a record's field, named as the field.
#define WD_RECORD_COLUMN(Record, kind, field)                                                            \
    ::wd::corelib::RecordColumn { QStringLiteral(#field), ::wd::corelib::ColumnKind::kind, offsetof(Record, field), \
                                  int(sizeof(Record::field)) }

// Reads the column of the table's current row into its field of record.
void readColumn(db::Table& t, const RecordColumn& c, void* record);

// Empties the text fields of the columns, so that a text read shorter than
// its field leaves nothing of the one before.
void clearTexts(void* record, const std::vector<RecordColumn>& columns);

// Tells an error of the library's routine: the engine's through the engine
// reporter, any other as a database error.
void reportError(const std::exception& e, const QString& routine);

}  // namespace wd::corelib
