// The reader: every size, count and offset of the file is checked before
// it is used.
#include "platform/core/safefile.h"
#include "platform/paradox/codec.h"
#include "platform/paradox/paradox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <set>

namespace wd::paradox {

using namespace detail;

namespace {

QByteArray readWhole(const QString& path, const QString& name)
{
    QFile f(path);
    if (!safefile::openForReading(f))
        throw ParadoxError(name, QString(), QStringLiteral("ファイルが開けません。"));
    // Exchange and company tables stay far below this; a larger file is not
    // one of ours.
    if (f.size() > (qint64(1) << 31))
        throw ParadoxError(name, QString(), QStringLiteral("ファイルが大きすぎます。"));
    QByteArray b = f.readAll();
    // QFile::readAll reports no failure of its own, so a read that stops early shows only as a
    // length below the file's size.
    if (b.size() != f.size())
        throw ParadoxError(name, QString(), QStringLiteral("ファイルが読めません。"));
    return b;
}

// One field as the descriptors give it. The offset is the sum of the sizes before it, so a value
// starts at the record's start plus offset. The name is filled in later, since the names lie
// further on in the header.
struct FieldInfo {
    std::uint8_t code;
    int size;
    QString name;
    int offset;
};

// The later code relies on these limits: decodeFixed gets a size that suits its type, and memo and
// blob fields have at least the ten bytes that make size - 10 a valid leader length. A code not
// listed, tBcd among them, refuses the table.
bool knownSize(std::uint8_t code, int size)
{
    switch (code) {
    case tAlpha: return size >= 1 && size <= 255;
    case tShort: return size == 2;
    case tLogical: return size == 1;
    case tLong:
    case tAutoInc:
    case tDate:
    case tTime: return size == 4;
    case tNumber:
    case tMoney:
    case tTimestamp: return size == 8;
    case tMemo:
    case tBlob:
    case tFmtMemo:
    case tOle:
    case tGraphic: return size >= 10;
    case tBytes: return size >= 1;
    default: return false;
    }
}

// Several codes fall together here. A formatted memo becomes a plain memo, and tBlob, tOle,
// tGraphic and tBytes become blobs. The memo's size is its leader alone, so an 11-byte field in
// the record gives a memo of size 1.
db::FieldDef fieldDefOf(const FieldInfo& f)
{
    switch (f.code) {
    case tAlpha: return db::fString(f.name, f.size);
    case tShort: return db::fSmallint(f.name);
    case tLong: return db::fInteger(f.name);
    case tAutoInc: return db::fAutoInc(f.name);
    case tLogical: return db::fBoolean(f.name);
    case tNumber: return db::fFloat(f.name);
    case tMoney: return db::fCurrency(f.name);
    case tDate: return db::fDate(f.name);
    case tTime: return db::fTime(f.name);
    case tTimestamp: return db::fDateTime(f.name);
    case tMemo:
    case tFmtMemo: return db::fMemo(f.name, f.size - 10);
    default: return db::fBlob(f.name);
    }
}

// The memo file, read when the first memo needs it.
class MemoSource {
public:
    // Nothing is opened here, so a table whose memos fit inside the records is read without its
    // memo file.
    MemoSource(const QString& dbFile) : dbFile_(dbFile) {}

    // The low byte of ptr is a slot number and the rest is the block's offset in the file:
    // 0x000010FF means the block at 4096, slot 0xFF. The size comes from the record and is
    // compared with what the block says. Offsets are qint64, so a size near 4 GB cannot wrap past
    // a check.
    QByteArray read(quint32 ptr, quint32 size, const QString& where)
    {
        load();
        const qint64 block = ptr & 0xFFFFFF00u;
        const int index = int(ptr & 0xFF);
        const qint64 total = bytes_.size();
        // The 12 bytes asked for here cover the type byte and the length at b + 3, which are read
        // before the full extent is known.
        if (block < kMbBlock || block + 12 > total)
            throw ParadoxError(name_, where, QStringLiteral("メモの位置がファイルの外です。"));
        const char* b = bytes_.constData() + block;
        const int type = quint8(b[0]);
        // A type 2 block holds a single value, marked by slot 0xFF. Its data follows the head
        // directly and may run on past 4096 bytes.
        if (type == 2) {
            if (index != 0xFF)
                throw ParadoxError(name_, where, QStringLiteral("メモのブロックが正しくありません。"));
            const int hsize = type2Header(block);
            if (le32(b + 3) != size || block + hsize + qint64(size) > total)
                throw ParadoxError(name_, where, QStringLiteral("メモの長さがファイルと合いません。"));
            return QByteArray(b + hsize, qint64(size));
        }
        // A type 3 block is shared by up to 64 values. Its table of five-byte entries starts at
        // byte 12, and an entry's first two bytes give start and room in units of 16 bytes.
        if (type == 3) {
            if (index >= 64 || block + kMbBlock > total)
                throw ParadoxError(name_, where, QStringLiteral("メモのブロックが正しくありません。"));
            const char* e = b + 12 + index * 5;
            const qint64 at = qint64(quint8(e[0])) * 16;
            const qint64 room = qint64(quint8(e[1])) * 16;
            // Data may not start inside the entry table, which ends at 12 + 320 = 332. The lowest
            // start that passes is therefore 21 units, byte 336.
            if (at < 12 + 64 * 5 || qint64(size) > room || at + qint64(size) > kMbBlock)
                throw ParadoxError(name_, where, QStringLiteral("メモの長さがファイルと合いません。"));
            return QByteArray(b + at, qint64(size));
        }
        throw ParadoxError(name_, where, QStringLiteral("メモのブロックの種類が正しくありません。"));
    }

    // Sets the head length for the reads that follow, so it has to be called before read whenever
    // the field's kind may have changed.
    void setGraphic(bool g) { graphic_ = g; }

private:
    int type2Header(qint64) const { return graphic_ ? 17 : 9; }

    // The name is set before the search, so a missing file is still named in the error, and is
    // then replaced by the spelling found on disk. loaded_ is set last, so a load that threw is
    // tried again by the next read.
    void load()
    {
        if (loaded_)
            return;
        const QFileInfo fi(dbFile_);
        const QString mb = findFile(fi.absolutePath(), fi.completeBaseName() + QStringLiteral(".MB"));
        name_ = fi.completeBaseName() + QStringLiteral(".MB");
        if (mb.isEmpty())
            throw ParadoxError(name_, QString(), QStringLiteral("メモのファイルがありません。"));
        name_ = QFileInfo(mb).fileName();
        bytes_ = readWhole(mb, name_);
        loaded_ = true;
    }

    QString dbFile_;
    QString name_;
    QByteArray bytes_;
    bool loaded_ = false;
    bool graphic_ = false;
};

}  // namespace

QString findFile(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    // An exact match wins over one in other letters, which matters where the file system keeps
    // both.
    if (dir.exists(name))
        return dir.absoluteFilePath(name);
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.absoluteFilePath(entry);
    return {};
}

bool removeFamily(const QString& folder, const QString& tableName)
{
    const int dot = tableName.lastIndexOf(QLatin1Char('.'));
    // The name may come with or without an extension. A dot in first place does not count as the
    // start of one.
    const QString base = dot > 0 ? tableName.left(dot) : tableName;
    bool ok = true;
    for (const QFileInfo& fi : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (fi.completeBaseName().compare(base, Qt::CaseInsensitive) != 0)
            continue;
        // The removal stands before "&& ok" so that it still runs after an earlier failure. With
        // the operands swapped, one locked file would keep the rest from being removed.
        if (isFamilyExtension(fi.suffix()))
            ok = QFile::remove(fi.absoluteFilePath()) && ok;
    }
    return ok;
}

// Works in the order of the file: fixed header, field descriptors, field names, then the blocks.
// Each stage uses only numbers an earlier one has checked, so the checks cannot be moved behind
// the reads that follow them.
TableData readTable(const QString& dbFile)
{
    const QString name = QFileInfo(dbFile).fileName();
    const QByteArray file = readWhole(dbFile, name);
    const qint64 total = file.size();
    const char* p = file.constData();
    // 0x58 bytes cover the fixed header fields read just below.
    if (total < 0x58)
        throw ParadoxError(name, QString(), QStringLiteral("ヘッダが途中で切れています。"));
    const int recSize = le16(p + 0x00);
    const int headerSize = le16(p + 0x02);
    const int fileType = quint8(p[0x04]);
    const int blockKB = quint8(p[0x05]);
    // Read as signed, so a count of 0xFFFF becomes -1 and fails the range check below.
    const int numFields = qint16(le16(p + 0x21));
    const int keyFields = qint16(le16(p + 0x23));
    const int version = quint8(p[0x39]);
    const quint32 numRecords = le32(p + 0x06);
    const int firstBlock = le16(p + 0x0E);
    const int lastBlock = le16(p + 0x10);
    if (fileType != ftIndexedDb && fileType != ftPlainDb && fileType != ftSecondaryG && fileType != ftIncSecondaryG
        && fileType != 3 && fileType != 5)
        throw ParadoxError(name, QString(), QStringLiteral("表のファイルではありません。"));
    if (version < 3 || version > 15)
        throw ParadoxError(name, QString(), QStringLiteral("ファイルの版が正しくありません。"));
    if (blockKB < 1 || blockKB > 32)
        throw ParadoxError(name, QString(), QStringLiteral("ブロックサイズが正しくありません。"));
    const int blockSize = blockKB * 1024;
    if (headerSize < 0x58 || headerSize > total)
        throw ParadoxError(name, QString(), QStringLiteral("ヘッダの大きさがファイルと合いません。"));
    // The 6 is the block's head: the next block, the previous block and the offset of the last
    // row, two bytes each.
    if (recSize < 1 || recSize + 6 > blockSize)
        throw ParadoxError(name, QString(), QStringLiteral("行の大きさがブロックと合いません。"));
    // From version 5 on the header has 0x20 more bytes before the descriptors, and the code page
    // lies among them. Older tables get code page 0.
    const bool dataHeader = version >= 5;
    const int start = dataHeader ? 0x78 : 0x58;
    const int nameLen = version >= kVersionByte ? kTableNameLen : 79;
    // The sum is where the field names begin. For seven fields at version 0x0C that is 0x78 + 14 +
    // 4 + 28 + 261 = 427, or 0x1AB. Passing it also proves that the descriptors and the code page
    // at 0x6A lie inside the header.
    if (numFields < 1 || numFields > 255 || keyFields < 0 || keyFields > numFields
        || start + numFields * 2 + 4 + numFields * 4 + nameLen > headerSize)
        throw ParadoxError(name, QString(), QStringLiteral("項目数がヘッダと合いません。"));
    const int codePage = dataHeader ? le16(p + 0x6A) : 0;

    std::vector<FieldInfo> fields;
    int at = start;
    int offset = 0;
    for (int i = 0; i < numFields; ++i, at += 2) {
        const std::uint8_t code = quint8(p[at]);
        const int size = quint8(p[at + 1]);
        if (!knownSize(code, size))
            throw ParadoxError(name, QStringLiteral("%1番目の項目").arg(i + 1),
                               QStringLiteral("項目の型または大きさが正しくありません。"));
        fields.push_back({code, size, QString(), offset});
        offset += size;
    }
    // With the sum equal to the record size, a field's offset plus its size stays inside the
    // record, so the row loop needs no check per field.
    if (offset != recSize)
        throw ParadoxError(name, QString(), QStringLiteral("行の大きさが項目の合計と合いません。"));
    at += 4 + 4 * numFields + nameLen;
    for (int i = 0; i < numFields; ++i) {
        int end = at;
        // The scan stops at the header's end, so a name without its closing zero is refused
        // instead of running into the blocks.
        while (end < headerSize && p[end])
            ++end;
        if (end >= headerSize)
            throw ParadoxError(name, QStringLiteral("%1番目の項目").arg(i + 1),
                               QStringLiteral("項目名がヘッダの外まで続いています。"));
        fields[size_t(i)].name = bytesText(QByteArray(p + at, end - at), codePage);
        at = end + 1;
    }

    TableData out;
    out.versionByte = version;
    out.codePage = codePage;
    out.blockSizeKB = blockKB;
    out.def.name = name;
    QStringList keys;
    for (const FieldInfo& f : fields) {
        out.def.fields.push_back(fieldDefOf(f));
        // The key has no list of its own: it is the first keyFields fields, in order.
        if (int(keys.size()) < keyFields)
            keys.append(f.name);
    }
    if (keyFields > 0)
        out.def.indexes.push_back({QStringLiteral("PrimaryIndex"), keys, db::IndexKind::Primary});

    // The block chain from the first block: each block names the one before
    // it, none is met twice, and it ends at the header's last block holding
    // the header's count of rows. A chain cut or bent by damage would
    // otherwise read short without a word.
    const qint64 blocksInFile = (total - headerSize) / blockSize;
    MemoSource memo(dbFile);
    std::set<int> seen;
    int previous = 0;
    // Block number 0 ends the chain. For a table without blocks the loop does not run, and the
    // header's last block and count must then be 0 too.
    for (int b = firstBlock; b != 0;) {
        const QString where = QStringLiteral("ブロック%1").arg(b);
        if (b < 1 || b > blocksInFile)
            throw ParadoxError(name, where, QStringLiteral("ブロックの番号がファイルの外です。"));
        if (!seen.insert(b).second)
            throw ParadoxError(name, where, QStringLiteral("ブロックの連鎖が循環しています。"));
        // Blocks are numbered from 1, so block 3 of a 1 KB table starts 2048 bytes after the
        // header.
        const char* blk = p + headerSize + qint64(b - 1) * blockSize;
        if (le16(blk + 2) != previous)
            throw ParadoxError(name, where, QStringLiteral("前のブロックの番号が連鎖と合いません。"));
        // This is the offset of the last row from the first, not a count, and a negative value
        // means an empty block. With 30-byte rows, 0 is one row and 30 is two.
        const int addSize = qint16(le16(blk + 4));
        int rows = 0;
        if (addSize >= 0) {
            if (addSize % recSize != 0 || addSize + recSize > blockSize - 6)
                throw ParadoxError(name, where, QStringLiteral("ブロックの行数が正しくありません。"));
            rows = addSize / recSize + 1;
        }
        // Rows past the count are deleted ones and are passed over.
        for (int r = 0; r < rows; ++r) {
            const char* rec = blk + 6 + qint64(r) * recSize;
            Row row;
            row.reserve(fields.size());
            for (const FieldInfo& f : fields) {
                const char* v = rec + f.offset;
                if (f.code == tMemo || f.code == tBlob || f.code == tFmtMemo || f.code == tOle
                    || f.code == tGraphic) {
                    const int leader = f.size - 10;
                    const quint32 ptr = le32(v + leader);
                    const quint32 size = le32(v + leader + 4);
                    // A size of 0 gives a null value, so an empty memo and a null one read back
                    // alike.
                    if (size == 0) {
                        row.emplace_back();
                        continue;
                    }
                    QByteArray data;
                    // A value no longer than the leader lies whole in the record, and its pointer
                    // is not looked at. Longer ones are taken from the memo file.
                    if (size <= quint32(leader)) {
                        data = QByteArray(v, qint64(size));
                    } else {
                        memo.setGraphic(f.code == tGraphic);
                        data = memo.read(ptr, size, where + QLatin1Char(' ') + f.name);
                    }
                    if (f.code == tMemo || f.code == tFmtMemo)
                        row.emplace_back(bytesText(data, codePage));
                    else
                        row.emplace_back(data);
                    continue;
                }
                row.push_back(decodeFixed(f.code, v, f.size, codePage));
            }
            out.rows.push_back(std::move(row));
        }
        previous = b;
        b = le16(blk);
    }
    // Catches a chain that ends early on a next pointer of 0, which the checks inside the loop
    // accept.
    if (previous != lastBlock)
        throw ParadoxError(name, QString(), QStringLiteral("ブロックの連鎖が最後のブロック（%1）で終わっていません。").arg(lastBlock));
    if (out.rows.size() != numRecords)
        throw ParadoxError(name, QString(),
                           QStringLiteral("行数（%1）がヘッダの件数（%2）と合いません。").arg(out.rows.size()).arg(numRecords));
    return out;
}

}  // namespace wd::paradox
