// Paradox table files (level 7): the data file ".DB", its primary index
// ".PX", one ".XGn"/".YGn" pair per secondary index and the memo file
// ".MB". The outsourcing host reads and writes tables in this form, so the
// exchange set and the packed company tables leave the program as real
// Paradox files.
//
// Writing is deterministic: the header's update time comes from the caller
// and every pointer field the original engine leaves as stale memory is
// zero, so the same rows give the same bytes. A table family is written
// beside its files and renamed into place; a failure leaves the old files.
//
// Reading accepts tables of any block size (1 to 32 KB) written by other
// programs. Every size, count and offset taken from a file is checked
// against the file: a damaged file is a ParadoxError naming the file and the
// block or field, never a read outside it. The block chain is walked from
// the header's first block to its last, each block naming the one before
// it and none reached twice, and the rows found along it must be the
// header's count: a table is read whole or refused, never read short.
#pragma once

#include "platform/core/datetime.h"
#include "platform/db/TableDef.h"

#include <QString>
#include <QVariant>

#include <stdexcept>
#include <vector>

namespace wd::paradox {

// One row in the field order of its table. A null QVariant is a null value;
// otherwise S, I, + take integers, N and $ doubles, L bools, A and M texts,
// B bytes, D, T and @ a TDateTime (a double, QDate and QDateTime are also
// taken). Rows read back carry the same types (dates as TDateTime).
using Row = std::vector<QVariant>;

class ParadoxError : public std::runtime_error {
public:
    // file: the file's name; where: the block, field or record ("" when the
    // whole file is meant).
    ParadoxError(const QString& file, const QString& where, const QString& what);
    QString file() const { return file_; }
    QString message() const { return message_; }
    bool isKeyViolation() const { return keyViolation_; }
    static ParadoxError keyViolation(const QString& file, const QString& index);

private:
    QString file_;
    QString message_;
    bool keyViolation_ = false;
};

struct WriteOptions {
    TDateTime updated = 0;  // the header's update time
    int blockSizeKB = 16;   // 1, 2, 3, 4, 8, 16 or 32
    int codePage = 932;
};

// Writes the family of def (named by def.name, "tDMeisai.DB") into folder,
// replacing every file of that family in any letter case. Rows are sorted
// by the primary index; a repeated primary or unique secondary key raises
// ParadoxError (isKeyViolation) before anything is written.
void writeTable(const QString& folder, const db::TableDef& def, const std::vector<Row>& rows,
                const WriteOptions& options = {});

struct TableData {
    db::TableDef def;  // fields with their types and sizes; the primary index over the key fields
    std::vector<Row> rows;
    int versionByte = 0;  // 0x0C for level 7
    int codePage = 0;
    int blockSizeKB = 0;
};

// Reads a ".DB" file (with the ".MB" beside it when a memo needs it).
TableData readTable(const QString& dbFile);

// The file of that name in folder whatever its letter case; "" when none.
QString findFile(const QString& folder, const QString& name);

// Removes every file of a table family (DB, PX, MB, XGn, YGn, VAL, TV, FAM)
// in any letter case; false when one could not be removed.
bool removeFamily(const QString& folder, const QString& tableName);

// Field bytes as a record holds them (not for memos and blobs); for tests
// of the encodings and for key building.
QByteArray encodeValue(const db::FieldDef& field, const QVariant& value);

}  // namespace wd::paradox
