// Values as the table layer stores them, and the conversions between them
// and what field accessors read and write. Internal to the table layer.
//
// Storage forms: String/Memo TEXT (empty is NULL), Smallint/Integer/AutoInc
// INTEGER, Boolean INTEGER 0/1, Float/Currency REAL, Date 'YYYY-MM-DD',
// Time 'HH:MM:SS', DateTime 'YYYY-MM-DD HH:MM:SS', Blob BLOB.
#pragma once

#include "platform/core/datetime.h"
#include "platform/db/TableDef.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <sqlite3.h>

namespace wd::db::detail {

// One stored value, owned. Text is kept as UTF-8 bytes so that a value
// read from SQLite is copied once and converted only when it is asked for.
struct Cell {
    int type = SQLITE_NULL;  // SQLITE_NULL, SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB
    qint64 i = 0;
    double d = 0;
    QByteArray bytes;

    bool isNull() const { return type == SQLITE_NULL; }
    static Cell null() { return {}; }
    static Cell integer(qint64 v) { Cell c; c.type = SQLITE_INTEGER; c.i = v; return c; }
    static Cell real(double v) { Cell c; c.type = SQLITE_FLOAT; c.d = v; return c; }
    static Cell text(const QString& v);  // empty text gives NULL
    static Cell textUtf8(QByteArray v) { Cell c; c.type = SQLITE_TEXT; c.bytes = std::move(v); return c; }
    static Cell blob(QByteArray v) { Cell c; c.type = SQLITE_BLOB; c.bytes = std::move(v); return c; }
    bool operator==(const Cell& o) const;
};

// A value in place: in a statement's current row, a Cell, or a packed
// row. Text and blob pointers live as long as their source.
struct CellView {
    int type = SQLITE_NULL;
    qint64 i = 0;
    double d = 0;
    const char* p = nullptr;
    int n = 0;
};

inline CellView view(const Cell& c)
{
    CellView v;
    v.type = c.type;
    v.i = c.i;
    v.d = c.d;
    if (c.type == SQLITE_TEXT || c.type == SQLITE_BLOB) {
        v.p = c.bytes.constData();
        v.n = int(c.bytes.size());
    }
    return v;
}

// Read through the column's value in place: connections are opened without
// a mutex (each is used by one thread), so the value needs no protection,
// and one call into SQLite stands for the three a typed read by column
// takes (type, value, length), each of which finds the column again.
// Inline, as every read of a field of a walk's row passes here.
inline CellView view(sqlite3_stmt* s, int column)
{
    sqlite3_value* value = sqlite3_column_value(s, column);
    CellView v;
    v.type = sqlite3_value_type(value);
    switch (v.type) {
    case SQLITE_INTEGER: v.i = sqlite3_value_int64(value); break;
    case SQLITE_FLOAT: v.d = sqlite3_value_double(value); break;
    case SQLITE_TEXT:
        v.p = reinterpret_cast<const char*>(sqlite3_value_text(value));
        v.n = sqlite3_value_bytes(value);
        break;
    case SQLITE_BLOB:
        v.p = static_cast<const char*>(sqlite3_value_blob(value));
        v.n = sqlite3_value_bytes(value);
        break;
    default: break;
    }
    return v;
}
Cell toCell(const CellView& v);
Cell columnCell(sqlite3_stmt* s, int column);
// Same type and value; text and blobs byte for byte.
bool sameValue(const CellView& a, const CellView& b);
// The same into an existing cell: rows of a cursor are copied column by
// column.
void readColumn(sqlite3_stmt* s, int column, Cell& c);
void bindCell(sqlite3_stmt* s, int index, const Cell& c);  // errors surface at step
// The same without a copy of a text or blob: c must stay as it is until the
// statement's bindings are cleared.
void bindCellInPlace(sqlite3_stmt* s, int index, const Cell& c);

// Reading. NULL gives "", 0, false, 0.0. A text that is not a number or a
// date raises DbError(InvalidValue) naming the field.
QString readString(FieldType t, const CellView& v);
qint64 readInteger(FieldType t, const CellView& v, const QString& field);
double readFloat(FieldType t, const CellView& v, const QString& field);
bool readBoolean(FieldType t, const CellView& v);
TDateTime readDateTime(FieldType t, const CellView& v, const QString& field);
QByteArray readBytes(const CellView& v);
QVariant readVariant(FieldType t, const CellView& v);

// Writing: the storage form of a value for a field. Strings are cut to the
// field's size in CP932 bytes; empty texts become NULL; numbers outside a
// Smallint or Integer raise DbError(InvalidValue).
Cell fromString(const FieldDef& f, const QString& v);
Cell fromInteger(const FieldDef& f, qint64 v);
Cell fromFloat(const FieldDef& f, double v);
Cell fromBoolean(const FieldDef& f, bool v);
Cell fromDateTime(const FieldDef& f, TDateTime v);
Cell fromBytes(const FieldDef& f, const QByteArray& v);
Cell fromVariant(const FieldDef& f, const QVariant& v);
// A value of another table's field fitted into this field (batch copies,
// restructuring): texts are cut, empty texts become NULL, the rest passes.
Cell fitCell(const FieldDef& f, Cell c);
// Raises DbError(RequiredField) for a required field (not AutoInc) left
// NULL: before a row is written, by a cursor or a row writer.
void requireValue(const FieldDef& f, bool isNull);

// A bound parameter of a query: the storage form of a plain value.
Cell paramCell(const QVariant& v);

// Storage forms of dates, parsed without regular expressions; false when
// the text is none of 'YYYY-MM-DD', 'HH:MM:SS', 'YYYY-MM-DD HH:MM:SS'.
bool parseStoredDate(const char* p, int n, TDateTime& out);

}  // namespace wd::db::detail
