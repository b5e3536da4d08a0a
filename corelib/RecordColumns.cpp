/*
 * Carries values from a table's current row into a plain record by offset: readColumn picks the
 * conversion by the column's kind, and clearTexts zeroes the text fields beforehand. reportError
 * turns an exception into a message under a common caption.
 */
#include "corelib/RecordColumns.h"

#include "foundation/core/SysRecords.h"
#include "foundation/core/uGfunc.h"
#include "platform/db/Table.h"

#include <cstdint>
#include <cstring>

namespace wd::corelib {

namespace {

// memcpy copes with offsets that are not aligned for T. The number of bytes written is the size of
// T, not the column's width, which counts for Text only.
template <class T>
void put(void* record, std::size_t offset, T value)
{
    std::memcpy(static_cast<char*>(record) + offset, &value, sizeof value);
}

}  // namespace

void readColumn(db::Table& t, const RecordColumn& c, void* record)
{
    const db::Field f = t.field(c.name);
    switch (c.kind) {
    case ColumnKind::Text:
        setRecordText(static_cast<char*>(record) + c.offset, c.width, f.asString());
        break;
    case ColumnKind::Integer:
        put(record, c.offset, std::int32_t(f.asInteger()));
        break;
    case ColumnKind::Boolean:
        put(record, c.offset, f.asBoolean());
        break;
    case ColumnKind::Extended:
        put(record, c.offset, Extended::fromDouble(f.asFloat()));
        break;
    case ColumnKind::Currency:
        put(record, c.offset, currencyFromDouble(f.asCurrency()));
        break;
    case ColumnKind::Date:
        put(record, c.offset, double(f.asDateTime()));
        break;
    }
}

void clearTexts(void* record, const std::vector<RecordColumn>& columns)
{
    for (const RecordColumn& c : columns)
        if (c.kind == ColumnKind::Text)
            std::memset(static_cast<char*>(record) + c.offset, 0, std::size_t(c.width));
}

void reportError(const std::exception& e, const QString& routine)
{
    const QString caption = QStringLiteral("corelib.dll");
    // The cast looks at the type actually thrown: a DbError is handed on whole, other exceptions
    // give only their what() text.
    if (const auto* dbe = dynamic_cast<const db::DbError*>(&e))
        procDBEngineError(*dbe, caption, routine);
    else
        procDatabaseError(QString::fromLocal8Bit(e.what()), caption, routine);
}

}  // namespace wd::corelib
