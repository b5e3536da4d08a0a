// The byte forms inside Paradox files, shared by the writer and the reader.
#pragma once

#include "platform/db/TableDef.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <cstring>

namespace wd::paradox::detail {

// Field type codes of the field descriptors.
enum TypeCode : std::uint8_t {
    tAlpha = 0x01,
    tDate = 0x02,
    tShort = 0x03,
    tLong = 0x04,
    tMoney = 0x05,
    tNumber = 0x06,
    tLogical = 0x09,
    tMemo = 0x0C,
    tBlob = 0x0D,
    tFmtMemo = 0x0E,
    tOle = 0x0F,
    tGraphic = 0x10,
    tTime = 0x14,
    tTimestamp = 0x15,
    tAutoInc = 0x16,
    tBcd = 0x17,
    tBytes = 0x18,
};

// File types of the header's byte 4.
enum FileType : std::uint8_t {
    ftIndexedDb = 0,
    ftPrimaryIndex = 1,
    ftPlainDb = 2,
    ftSecondaryG = 6,
    ftSecondaryIndexG = 7,
    ftIncSecondaryG = 8,
};

inline constexpr int kVersionByte = 0x0C;  // level 7
inline constexpr int kTableNameLen = 261;  // level 7; 79 before
inline constexpr int kMbBlock = 4096;
// Delphi's day count of 1899-12-30 from 0001-01-01 as day 1.
inline constexpr qint64 kDateDelta = 693594;
inline constexpr qint64 kMsPerDay = 86400000;

inline void putLe16(char* p, quint16 v) { p[0] = char(v & 0xFF); p[1] = char(v >> 8); }
inline void putLe32(char* p, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = char((v >> (8 * i)) & 0xFF);
}
inline quint16 le16(const char* p) { return quint16(quint8(p[0]) | (quint8(p[1]) << 8)); }
inline quint32 le32(const char* p)
{
    return quint32(quint8(p[0])) | (quint32(quint8(p[1])) << 8) | (quint32(quint8(p[2])) << 16)
           | (quint32(quint8(p[3])) << 24);
}

// The code and the record size of a field of the table layer.
std::uint8_t typeCode(const db::FieldDef& f);
int recordSize(const db::FieldDef& f);
int blobLeader(const db::FieldDef& f);  // in-record bytes of a memo or blob

// Fixed-size values (everything but memos and blobs) into out, which has
// recordSize(f) bytes.
void encodeInto(const db::FieldDef& f, const QVariant& v, char* out);
// The same back; the size is recordSize(f).
QVariant decodeFixed(std::uint8_t code, const char* p, int size, int codePage);

// Alpha bytes of a text in the table's code page, cut to size on a
// character boundary.
QByteArray textBytes(const QString& text, int codePage);
QString bytesText(const QByteArray& bytes, int codePage);

// Ascii letters upper-cased outside the trail bytes of CP932 characters, for
// case-insensitive keys.
void upperKey(char* p, int n);

// The extensions of a table family's files: DB, PX, MB, VAL, TV, FAM and
// the secondary indexes Xnn/Ynn and XGn/YGn, any case.
bool isFamilyExtension(const QString& ext);

}  // namespace wd::paradox::detail
