#include "migrator/JetCheck.h"

#include "migrator/OlderDb.h"
#include "platform/core/safefile.h"

#include <set>

namespace wd::migrator {

namespace {

constexpr std::uint8_t kDataPage = 0x01;
constexpr std::uint8_t kDefinitionPage = 0x02;
constexpr std::uint8_t kMapPage = 0x05;
// Row offsets on a data page: the offset in 13 bits, then two flags.
constexpr int kOffsetMask = 0x1fff;
constexpr int kDeleted = 0x4000;
constexpr int kLookup = 0x8000;
// A table has at most 255 columns; the engine's own limit on indexes is far
// below this one, which only keeps the arithmetic inside the page.
constexpr std::uint32_t kMaxColumns = 255;
constexpr std::uint32_t kMaxIndexes = 1000;
constexpr std::uint8_t kLastColumnType = 0x12;
constexpr qint64 kReadWhole = qint64(64) << 20;

std::uint32_t u8(const QByteArray& b, qint64 at)
{
    return static_cast<unsigned char>(b[at]);
}

std::uint32_t u16(const QByteArray& b, qint64 at)
{
    return u8(b, at) | (u8(b, at + 1) << 8);
}

std::uint32_t u32(const QByteArray& b, qint64 at)
{
    return u16(b, at) | (u16(b, at + 2) << 16);
}

}  // namespace

TJetFile::TJetFile(const QString& path, bool jet4) : path_(path), file_(path)
{
    f_ = jet4 ? Format{4096, 12, 16, 45, 55, 63, 12, 25, 15, 21, 23, 2} : Format{2048, 8, 12, 25, 35, 43, 8, 18, 13, 14, 16, 1};
    if (!safefile::openForReading(file_))
        damaged();
    const qint64 size = file_.size();
    // A file cut inside a page, or without its catalogue, is not whole.
    if (size % f_.pageSize != 0 || size / f_.pageSize <= kCatalogPage)
        damaged();
    pages_ = size / f_.pageSize;
    // The pages are checked from memory; a larger file is read page by page.
    if (size <= kReadWhole) {
        whole_ = file_.readAll();
        if (whole_.size() != size)
            damaged();
    }
}

void TJetFile::damaged() const
{
    throw OlderDbError(OlderDbError::Damaged, path_);
}

QByteArray TJetFile::page(qint64 n)
{
    if (n < 1 || n >= pages_)
        damaged();
    if (!whole_.isEmpty())
        return QByteArray::fromRawData(whole_.constData() + n * f_.pageSize, f_.pageSize);
    if (!file_.seek(n * f_.pageSize))
        damaged();
    QByteArray b = file_.read(f_.pageSize);
    if (b.size() != f_.pageSize)
        damaged();
    return b;
}

QByteArray TJetFile::row(std::uint32_t pointer)
{
    const QByteArray p = page(pointer >> 8);
    const int index = int(pointer & 0xff);
    const int count = int(u16(p, f_.rowCountAt));
    const int table = f_.rowCountAt + 2 + 2 * count;
    if (u8(p, 0) != kDataPage || index >= count || table > f_.pageSize)
        damaged();
    const int start = int(u16(p, f_.rowCountAt + 2 + 2 * index)) & kOffsetMask;
    const int end = index == 0 ? f_.pageSize : int(u16(p, f_.rowCountAt + 2 * index)) & kOffsetMask;
    if (start < table || start >= end || end > f_.pageSize)
        damaged();
    return p.mid(start, end - start);
}

qint64 TJetFile::dataPageRows(qint64 n, std::uint32_t tdef)
{
    const QByteArray p = page(n);
    // A page the map names that is not the table's is passed over, as the
    // reader does.
    if (u8(p, 0) != kDataPage || u32(p, 4) != tdef)
        return 0;
    const int count = int(u16(p, f_.rowCountAt));
    const int table = f_.rowCountAt + 2 + 2 * count;
    if (table > f_.pageSize)
        damaged();
    // A row ends where the one before it starts; deleted rows and pointers
    // to moved rows are not read.
    for (int i = 0; i < count; ++i) {
        const int entry = int(u16(p, f_.rowCountAt + 2 + 2 * i));
        const int start = entry & kOffsetMask;
        const int end = i == 0 ? f_.pageSize : int(u16(p, f_.rowCountAt + 2 * i)) & kOffsetMask;
        if (!(entry & (kDeleted | kLookup)) && (start < table || start >= end || end > f_.pageSize))
            damaged();
    }
    return count;
}

qint64 TJetFile::mapCapacity(const QByteArray& map, std::uint32_t tdef)
{
    if (map.isEmpty())
        damaged();
    qint64 rows = 0;
    auto bits = [&](const QByteArray& bitmap, qint64 from, qint64 firstPage) {
        for (qint64 i = from; i < bitmap.size(); ++i) {
            const std::uint32_t byte = u8(bitmap, i);
            for (int bit = 0; bit < 8; ++bit)
                if (byte & (1u << bit)) {
                    const qint64 n = firstPage + (i - from) * 8 + bit;
                    if (n >= pages_)
                        damaged();
                    rows += dataPageRows(n, tdef);
                }
        }
    };
    switch (u8(map, 0)) {
    case 0:
        // The first page, then one bit a page from it.
        if (map.size() < 5)
            damaged();
        bits(map, 5, u32(map, 1));
        break;
    case 1: {
        // Pages of bits, each covering the pages after the one before.
        const qint64 perPage = qint64(f_.pageSize - 4) * 8;
        for (qint64 i = 0; 1 + 4 * i + 4 <= map.size(); ++i) {
            const std::uint32_t n = u32(map, 1 + 4 * i);
            if (n == 0)
                continue;
            const QByteArray bitmap = page(n);
            if (u8(bitmap, 0) != kMapPage)
                damaged();
            bits(bitmap, 4, i * perPage);
        }
        break;
    }
    default: damaged();
    }
    return rows;
}

std::uint32_t TJetFile::checkTable(std::uint32_t first)
{
    // The definition: its first page whole, then each further page of the
    // chain after its 8-byte header, as far as its length reaches.
    QByteArray d = page(first);
    if (u8(d, 0) != kDefinitionPage)
        damaged();
    const qint64 length = 8 + qint64(u32(d, 8));
    std::set<qint64> seen{first};
    for (qint64 next = u32(d, 4); d.size() < length; ) {
        if (next == 0 || !seen.insert(next).second)
            damaged();
        const QByteArray p = page(next);
        if (u8(p, 0) != kDefinitionPage)
            damaged();
        d += p.mid(8);
        next = u32(p, 4);
    }
    if (length < f_.colsStartAt)
        damaged();
    const std::uint32_t columns = u16(d, f_.numColsAt);
    const std::uint32_t variable = u16(d, f_.numColsAt - 2);
    const std::uint32_t indexes = u32(d, f_.numColsAt + 2);
    const std::uint32_t realIndexes = u32(d, f_.numColsAt + 6);
    if (columns == 0 || columns > kMaxColumns || variable > columns || indexes > kMaxIndexes || realIndexes > kMaxIndexes)
        damaged();
    const qint64 entries = f_.colsStartAt + qint64(realIndexes) * f_.realIndexEntry;
    qint64 at = entries + qint64(columns) * f_.colEntry;
    if (at > length)
        damaged();
    for (std::uint32_t c = 0; c < columns; ++c) {
        const qint64 e = entries + qint64(c) * f_.colEntry;
        const std::uint32_t type = u8(d, e);
        const qint64 size = u16(d, e + f_.colSizeAt);
        const bool fixed = u8(d, e + f_.colFlagsAt) & 0x01;
        if (type == 0 || type > kLastColumnType || size > f_.pageSize ||
            (fixed && u16(d, e + f_.colFixedAt) + size > f_.pageSize))
            damaged();
    }
    for (std::uint32_t c = 0; c < columns; ++c) {
        if (at + f_.nameLength > length)
            damaged();
        const qint64 name = f_.nameLength == 1 ? u8(d, at) : u16(d, at);
        at += f_.nameLength + name;
        if (name == 0 || at > length)
            damaged();
    }
    // The free map is a row like the usage map; only the usage map's pages
    // hold the table's rows.
    row(u32(d, f_.usageMapAt + 4));
    const qint64 capacity = mapCapacity(row(u32(d, f_.usageMapAt)), first);
    const std::uint32_t rows = u32(d, f_.numRowsAt);
    if (rows > capacity)
        damaged();
    return rows;
}

}  // namespace wd::migrator
