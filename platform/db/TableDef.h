// Definitions of a table as the system declares it: fields in record order
// with their Paradox types and sizes, and the indexes in definition order.
// The company schema, the workstation tables and the version-up steps all
// describe tables in this one model; the table layer creates them from it.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace wd::db {

// Paradox field types. Sizes of String and Memo are CP932 bytes.
enum class FieldType {
    String,    // A(n): TEXT, at most n CP932 bytes
    Smallint,  // S: 16-bit signed
    Integer,   // I: 32-bit signed
    AutoInc,   // +: 32-bit key the table gives each new row
    Boolean,   // L: 0/1
    Float,     // N: 64-bit floating point
    Currency,  // $: money, a 64-bit float on disk
    Date,      // D: 'YYYY-MM-DD'
    Time,      // T: 'HH:MM:SS'
    DateTime,  // @: 'YYYY-MM-DD HH:MM:SS'
    Memo,      // M(n): text of any length
    Blob,      // B: bytes
};

struct FieldDef {
    QString name;
    FieldType type = FieldType::String;
    int size = 0;          // String and Memo only
    bool required = false;
};

enum class IndexKind {
    Primary,            // unique, over the first fields in key order
    Unique,             // secondary, unique
    CaseInsensitive,    // secondary, not unique, case-insensitive
    NonUnique,          // secondary, not unique, case-sensitive
};

struct IndexDef {
    QString name;          // the system's name ("PrimaryIndex", "SyainCD" ...)
    QStringList fields;
    IndexKind kind = IndexKind::Primary;
    bool descending = false;
};

struct TableDef {
    QString name;          // file name as the system spells it ("tMeisai.DB")
    std::vector<FieldDef> fields;
    std::vector<IndexDef> indexes;

    const FieldDef* field(const QString& fieldName) const;  // case-insensitive
    int fieldIndex(const QString& fieldName) const;         // -1 when absent
    const IndexDef* primary() const;                        // nullptr when none
};

// Shorthands that keep long layouts readable.
inline FieldDef fString(const QString& n, int size) { return {n, FieldType::String, size}; }
inline FieldDef fSmallint(const QString& n) { return {n, FieldType::Smallint}; }
inline FieldDef fInteger(const QString& n) { return {n, FieldType::Integer}; }
inline FieldDef fAutoInc(const QString& n) { return {n, FieldType::AutoInc}; }
inline FieldDef fBoolean(const QString& n) { return {n, FieldType::Boolean}; }
inline FieldDef fFloat(const QString& n) { return {n, FieldType::Float}; }
inline FieldDef fCurrency(const QString& n) { return {n, FieldType::Currency}; }
inline FieldDef fDate(const QString& n) { return {n, FieldType::Date}; }
inline FieldDef fTime(const QString& n) { return {n, FieldType::Time}; }
inline FieldDef fDateTime(const QString& n) { return {n, FieldType::DateTime}; }
inline FieldDef fMemo(const QString& n, int size) { return {n, FieldType::Memo, size}; }
inline FieldDef fBlob(const QString& n) { return {n, FieldType::Blob}; }

}  // namespace wd::db
