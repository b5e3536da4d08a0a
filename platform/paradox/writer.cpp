// The writer: a table family laid out in memory, then written beside its
// files and renamed into place.
#include "platform/paradox/codec.h"
#include "platform/paradox/paradox.h"

#include "platform/core/safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <numeric>

#include <cstdio>
#include <unistd.h>

namespace wd::paradox {

using namespace detail;

// The text is built as file, then where in parentheses when it is not empty, then the reason:
// "tOne.DB (3行目): ..." or "tOne.DB: ...". The base class is built before the members, so message_
// can take the finished text back from what(), and both give the same words.
ParadoxError::ParadoxError(const QString& file, const QString& where, const QString& what)
    : std::runtime_error((file + (where.isEmpty() ? QString() : QStringLiteral(" (") + where + QLatin1Char(')'))
                          + QStringLiteral(": ") + what)
                             .toStdString()),
      file_(file),
      message_(QString::fromStdString(std::runtime_error::what()))
{
}

// The index name goes in as the place of the error, and the flag lets a caller tell a repeated key
// from other refusals without reading the message. writeTable throws this for the primary key and
// for unique indexes.
ParadoxError ParadoxError::keyViolation(const QString& file, const QString& index)
{
    ParadoxError e(file, index, QStringLiteral("キー違反です。同じキーの行が二つあります。"));
    e.keyViolation_ = true;
    return e;
}

// Gives one value the bytes it has inside a record, through the same encodeInto that writeTable
// uses for fields other than memos and blobs. The result is always recordSize(field) bytes long.
QByteArray encodeValue(const db::FieldDef& field, const QVariant& value)
{
    QByteArray out(recordSize(field), '\0');
    encodeInto(field, value, out.data());
    return out;
}

namespace {

// A field as a file describes it.
struct Desc {
    std::uint8_t code;
    // The bytes the field takes in a record. Key lengths and field offsets are sums of these,
    // while the header stores the size in a single byte.
    int size;
    QString name;
};

// What buildHeader needs to know of one file. The zero defaults describe a file without rows or
// blocks, so callers set just what applies: indexRoot and levels come from buildIndexFile alone,
// autoInc from the data file alone.
struct HeaderArgs {
    std::uint8_t fileType = ftIndexedDb;
    int recSize = 0;
    std::vector<Desc> fields;
    int numRecords = 0;
    int fileBlocks = 0;
    int keyFields = 0;
    int indexRoot = 0;
    int levels = 0;
    qint64 autoInc = 0;
    QString tableName;
};

// Picks the short header layout, which has no field names. The .XGn file is not among these: it is
// laid out like a table, with names and field numbers.
bool isIndexFile(std::uint8_t t) { return t == ftPrimaryIndex || t == ftSecondaryIndexG; }

// Packs a time as a DOS date in the high 16 bits and a DOS time in the low ones. 2024-05-01
// 13:30:10 gives 44<<9 | 5<<5 | 1 = 0x58A1 and 13<<11 | 30<<5 | 5 = 0x6BC5, so 0x58A16BC5. Seconds
// are halved, so odd ones are lost.
quint32 dosTime(TDateTime t)
{
    if (t <= 0)
        return 0;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
    decodeDate(t, y, mo, d);
    decodeTime(t, h, mi, s, ms);
    // The year has seven bits counted from 1980, so it is held to 1980..2107 rather than spilling
    // out of its field.
    const quint32 date = quint32(qBound(0, y - 1980, 127) << 9 | mo << 5 | d);
    const quint32 time = quint32(h << 11 | mi << 5 | s / 2);
    return date << 16 | time;
}

// Returns the header padded with zeros to whole 2 KB units, ready to stand before the blocks of
// layBlocks. The size is worked out first and the parts are then written in the same order, so a
// part added below must also be counted in real.
QByteArray buildHeader(const HeaderArgs& a, const WriteOptions& o)
{
    const bool index = isIndexFile(a.fileType);
    const int n = int(a.fields.size());
    QList<QByteArray> names;
    int sumNames = 0;
    for (const Desc& f : a.fields) {
        names.append(textBytes(f.name, o.codePage));
        // Names are measured after encoding, since the code page decides how many bytes a name
        // takes. The extra one is the closing zero.
        sumNames += int(names.last().size()) + 1;
    }
    const int start = index ? 0x58 : 0x78;
    // For a table, a field costs 2 bytes of type and size, 4 of pointer and 2 of field number,
    // besides its name. The last 9 are the eight letters of "ANSIINTL" and a closing zero. An
    // index file stops after the table name.
    const int real = index ? start + n * 2 + 4 + kTableNameLen
                           : start + n * (2 + 4 + 2) + 4 + kTableNameLen + sumNames + 9;
    // Rounds up to a multiple of 2048: a real size of 300 gives 2048, and 2049 gives 4096. The
    // unrounded size is stored as well, at 0x51.
    const int headerSize = (real + 0x7FF) / 0x800 * 0x800;
    QByteArray h(headerSize, '\0');
    char* p = h.data();
    putLe16(p + 0x00, quint16(a.recSize));
    putLe16(p + 0x02, quint16(headerSize));
    p[0x04] = char(a.fileType);
    p[0x05] = char(o.blockSizeKB);
    putLe32(p + 0x06, quint32(a.numRecords));
    putLe16(p + 0x0A, quint16(a.fileBlocks));
    putLe16(p + 0x0C, quint16(a.fileBlocks));
    // Blocks count from 1, so 0 says there is no first block. The last block, written next, equals
    // the block count because layBlocks chains the blocks in file order.
    putLe16(p + 0x0E, quint16(a.fileBlocks > 0 ? 1 : 0));
    putLe16(p + 0x10, quint16(a.fileBlocks));
    putLe16(p + 0x1E, quint16(a.indexRoot));
    p[0x20] = char(a.levels);
    putLe16(p + 0x21, quint16(n));
    putLe16(p + 0x23, quint16(a.keyFields));
    if (a.fileType == ftIndexedDb || a.fileType == ftPlainDb) {
        putLe32(p + 0x25, 0xFF00FF00u);  // the cipher word lives in the data header
        p[0x2D] = 2;
        p[0x2E] = 1;
        p[0x3E] = 0x1F;
        p[0x3F] = 0x0F;
        p[0x56] = 0x20;
    }
    p[0x29] = char(0x62);
    p[0x39] = char(kVersionByte);
    putLe16(p + 0x3A, quint16(a.fileBlocks));
    putLe32(p + 0x49, quint32(a.autoInc));
    putLe16(p + 0x51, quint16(real));
    if (!index) {
        putLe16(p + 0x58, 0x010C);
        putLe16(p + 0x5A, 0x010C);
        putLe32(p + 0x60, dosTime(o.updated));
        putLe16(p + 0x64, quint16(n + 1));
        putLe16(p + 0x66, quint16(0x20 + n * (2 + 4) + 4 + kTableNameLen + sumNames));
        putLe16(p + 0x6A, quint16(o.codePage));
        p[0x6C] = 1;
        p[0x6D] = 1;
        putLe16(p + 0x6E, quint16(0x18 + n * (2 + 4 + 2) + 4 + kTableNameLen + sumNames + 8));
    }
    int at = start;
    for (const Desc& f : a.fields) {
        p[at++] = char(f.code);
        p[at++] = char(f.size);
    }
    at += 4;  // the table name pointer: stale memory in the original, zero here
    if (!index)
        at += 4 * n;  // the field name pointers, likewise
    // Cut one byte short of the name's area, so that the zero fill always leaves a closing zero
    // behind it.
    const QByteArray tname = textBytes(a.tableName, o.codePage).left(kTableNameLen - 1);
    std::memcpy(p + at, tname.constData(), size_t(tname.size()));
    at += kTableNameLen;
    if (!index) {
        for (const QByteArray& nm : names) {
            std::memcpy(p + at, nm.constData(), size_t(nm.size()));
            at += int(nm.size()) + 1;
        }
        // Field numbers count from 1 in the order of the fields, two bytes for each.
        for (int i = 0; i < n; ++i, at += 2)
            putLe16(p + at, quint16(i + 1));
        std::memcpy(p + at, "ANSIINTL", 8);
    }
    return h;
}

// Data blocks chained 1 -> n, filled in order. blockOf receives each
// record's block number.
QByteArray layBlocks(const QByteArray& recs, int recSize, int count, int blockSize, std::vector<int>* blockOf,
                     int* blocks)
{
    // Six bytes of each block are its own header, and rows are never split over blocks. The record
    // must fit in what is left, or perBlock would be 0 and the division below would fail;
    // writeTable refuses such tables up front.
    const int perBlock = (blockSize - 6) / recSize;
    // Rounds up, so 300 rows at 254 to a block need 2 blocks. No rows means no blocks and an empty
    // body.
    const int n = count == 0 ? 0 : (count + perBlock - 1) / perBlock;
    QByteArray out(qint64(n) * blockSize, '\0');
    if (blockOf)
        blockOf->resize(size_t(count));
    for (int b = 0; b < n; ++b) {
        char* p = out.data() + qint64(b) * blockSize;
        const int first = b * perBlock;
        const int inBlock = qMin(perBlock, count - first);
        // The next block's number, then the previous one's, with 0 for none. Since b counts from 0
        // and blocks from 1, b + 2 is the next and b itself the previous.
        putLe16(p, quint16(b + 1 < n ? b + 2 : 0));
        putLe16(p + 2, quint16(b));
        // The block stores the offset of its last row, not a row count. With 4-byte rows, 254 rows
        // give 253 * 4 = 1012, and the 46 rows left of 300 give 180.
        putLe16(p + 4, quint16(qint16((inBlock - 1) * recSize)));
        std::memcpy(p + 6, recs.constData() + qint64(first) * recSize, size_t(inBlock) * size_t(recSize));
        if (blockOf)
            for (int i = 0; i < inBlock; ++i)
                (*blockOf)[size_t(first + i)] = b + 1;
    }
    *blocks = n;
    return out;
}

// Writes a 16-bit number high byte first with its sign bit flipped, so that comparing bytes orders
// the values: -1 becomes 7F FF, 1 becomes 80 01.
void putShortValue(char* p, int v)
{
    const quint16 u = quint16(qint16(v)) ^ 0x8000;
    p[0] = char(u >> 8);
    p[1] = char(u & 0xFF);
}

// An index file (.PX, .YGn) over sorted records: one entry per data block of
// the indexed file (its first key, the block, the block's records), under a
// root block when one block of entries does not hold them all.
QByteArray buildIndexFile(std::uint8_t fileType, const std::vector<Desc>& keyFields, int keyLen,
                          const QByteArray& recs, int recSize, int count, int dataBlockSize, const QString& tableName,
                          const WriteOptions& o, const QString& fileName)
{
    // Must be the same sum as in layBlocks, which laid out the indexed file. Otherwise the entries
    // would name the wrong blocks and first keys.
    const int perDataBlock = (dataBlockSize - 6) / recSize;
    const int dataBlocks = count == 0 ? 0 : (count + perDataBlock - 1) / perDataBlock;
    // The key is followed by the block number and the row count, two bytes each, and two more
    // bytes that stay zero. A 4-byte key makes 10-byte entries, 101 to a 1 KB block.
    const int entrySize = keyLen + 6;
    const int blockSize = o.blockSizeKB * 1024;
    const int perIndexBlock = (blockSize - 6) / entrySize;
    QByteArray level1(qint64(dataBlocks) * entrySize, '\0');
    for (int b = 0; b < dataBlocks; ++b) {
        char* e = level1.data() + qint64(b) * entrySize;
        const int first = b * perDataBlock;
        // The key is copied from the front of the record, so the indexed records must begin with
        // their key fields and already be in key order.
        std::memcpy(e, recs.constData() + qint64(first) * recSize, size_t(keyLen));
        putShortValue(e + keyLen, b + 1);
        putShortValue(e + keyLen + 2, qMin(perDataBlock, count - first));
    }
    HeaderArgs a;
    a.fileType = fileType;
    a.recSize = entrySize;
    a.fields = keyFields;
    a.keyFields = int(keyFields.size());
    a.tableName = tableName;
    QByteArray body;
    // One block of entries is its own root, with a single level. An indexed file without rows gets
    // a header alone, with root and levels 0.
    if (dataBlocks <= perIndexBlock) {
        int blocks = 0;
        body = layBlocks(level1, entrySize, dataBlocks, blockSize, nullptr, &blocks);
        a.numRecords = dataBlocks;
        a.fileBlocks = blocks;
        a.indexRoot = blocks ? 1 : 0;
        a.levels = blocks ? 1 : 0;
    } else {
        // With 101 entries to a block, 102 data blocks need 2 leaves under a root. The root may
        // not grow past one block, so 101 * 101 data blocks is the most that such an index can
        // cover.
        const int leafBlocks = (dataBlocks + perIndexBlock - 1) / perIndexBlock;
        if (leafBlocks > perIndexBlock)
            throw ParadoxError(fileName, QString(), QStringLiteral("行が多すぎて索引に入りません。"));
        // The root comes first in the chain, its leaves after it.
        QByteArray root(qint64(leafBlocks) * entrySize, '\0');
        for (int l = 0; l < leafBlocks; ++l) {
            char* e = root.data() + qint64(l) * entrySize;
            const int firstEntry = l * perIndexBlock;
            std::memcpy(e, level1.constData() + qint64(firstEntry) * entrySize, size_t(keyLen));
            // The root is block 1, so leaf l, counted from 0, is block l + 2.
            putShortValue(e + keyLen, l + 2);
            const int firstRec = firstEntry * perDataBlock;
            const int lastRec = qMin(count, (firstEntry + perIndexBlock) * perDataBlock);
            // A root entry counts the data rows under its whole leaf, not the leaf's entries. The
            // minimum with count covers the last leaf, which may be part full.
            putShortValue(e + keyLen + 2, lastRec - firstRec);
        }
        int rootBlocks = 0, leaves = 0;
        body = layBlocks(root, entrySize, leafBlocks, blockSize, nullptr, &rootBlocks);
        QByteArray leafBytes = layBlocks(level1, entrySize, dataBlocks, blockSize, nullptr, &leaves);
        // Renumber the leaves' chain after the root.
        for (int b = 0; b < leaves; ++b) {
            char* p = leafBytes.data() + qint64(b) * blockSize;
            // layBlocks numbered the leaves as if they began the file, so both links move up by
            // one. Of three leaves, the first gets next 3 and previous 1, the last gets next 0 and
            // previous 3.
            putLe16(p, quint16(b + 1 < leaves ? b + 3 : 0));
            putLe16(p + 2, quint16(b + 1));
        }
        // layBlocks ended the chain at the root, being a single block. This joins it to the first
        // leaf.
        putLe16(body.data(), 2);
        body += leafBytes;
        // Entries of both levels are counted, the root's and the leaves'.
        a.numRecords = leafBlocks + dataBlocks;
        a.fileBlocks = 1 + leaves;
        a.indexRoot = 1;
        a.levels = 2;
    }
    return buildHeader(a, o) + body;
}

// The memo file: a header block, then one single-blob block run per memo.
struct MemoFile {
    QByteArray bytes;
    int modCount = 0;

    MemoFile() : bytes(kMbBlock, '\0')
    {
        putLe16(bytes.data() + 1, 1);
        putLe16(bytes.data() + 0x0B, 0x1000);
        putLe16(bytes.data() + 0x0D, 0x1000);
        bytes[0x10] = 0x10;
        putLe16(bytes.data() + 0x11, 0x0040);
        putLe16(bytes.data() + 0x13, 0x0800);
    }

    // The pointer word (block offset | 0xFF) and the modification number.
    std::pair<quint32, quint16> add(const QByteArray& data)
    {
        const qint64 offset = bytes.size();
        // Nine bytes of head stand before the data: a type byte, the run's length in blocks, the
        // data's length and the modification number. The sum is rounded up to whole blocks, which
        // keeps the next offset on a block boundary.
        const int chunks = int((9 + data.size() + kMbBlock - 1) / kMbBlock);
        // Checked before anything is appended, so the offset still fits the 32-bit pointer word.
        if (offset + qint64(chunks) * kMbBlock > 0x7FFFFF00)
            throw std::length_error("memo file too large");
        QByteArray block(qint64(chunks) * kMbBlock, '\0');
        block[0] = 2;
        putLe16(block.data() + 1, quint16(chunks));
        putLe32(block.data() + 3, quint32(data.size()));
        const quint16 mod = quint16(++modCount);
        putLe16(block.data() + 7, mod);
        std::memcpy(block.data() + 9, data.constData(), size_t(data.size()));
        bytes += block;
        // The file's header keeps the latest modification number, so it is rewritten with each
        // blob. The pointer is taken anew because the append may have moved the buffer.
        putLe16(bytes.data() + 3, quint16(modCount));
        return {quint32(offset) | 0xFF, mod};
    }
};

// Turns field names into column numbers in the index's own order, which decides how its keys sort.
// A name the table lacks is refused.
std::vector<int> keyColumns(const db::TableDef& def, const QStringList& fields)
{
    std::vector<int> cols;
    for (const QString& f : fields) {
        const int c = def.fieldIndex(f);
        if (c < 0)
            throw ParadoxError(def.name, f, QStringLiteral("索引の項目がありません。"));
        cols.push_back(c);
    }
    return cols;
}

struct Written {
    QString name;
    QByteArray bytes;
};

QString baseName(const QString& tableName)
{
    const int dot = tableName.lastIndexOf(QLatin1Char('.'));
    // A dot in first place does not count as an extension: "tOne.DB" gives "tOne", while ".DB"
    // stays whole.
    return dot > 0 ? tableName.left(dot) : tableName;
}

// Works in three passes: write all the new files under temporary names, remove members of the old
// family that have no successor, then rename. A failed write in the first pass leaves the existing
// files untouched.
void placeFiles(const QString& folder, const QString& tableName, const std::vector<Written>& files)
{
    const QString dir = QDir(folder).absolutePath();
    // The process id keeps two writers in the same folder from sharing a temporary name.
    const QString tag = QString::number(::getpid());
    std::vector<QString> temps;
    auto dropTemps = [&] {
        for (const QString& t : temps)
            QFile::remove(t);
    };
    try {
        for (const Written& w : files) {
            const QString tmp = dir + QStringLiteral("/.") + w.name + QStringLiteral(".new-") + tag;
            // Noted before the write, so that a file left half written is removed too. The order
            // matches files, which the renaming below relies on.
            temps.push_back(tmp);
            safefile::writeFile(tmp, w.bytes);
        }
    } catch (const safefile::Error& e) {
        dropTemps();
        throw ParadoxError(tableName, QString(), QString::fromLocal8Bit(e.what()));
    }
    // Old members under another case, or indexes the new table no longer has.
    const QString base = baseName(tableName);
    for (const QFileInfo& fi : QDir(dir).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        // The temporary files do not match here: ".tOne.DB.new-12" has the base name ".tOne.DB",
        // not "tOne".
        if (fi.completeBaseName().compare(base, Qt::CaseInsensitive) != 0 || !isFamilyExtension(fi.suffix()))
            continue;
        // This comparison heeds case while the one above does not, so an old "TONE.DB" is removed
        // when "tOne.DB" is written.
        const bool kept = std::any_of(files.begin(), files.end(), [&](const Written& w) { return w.name == fi.fileName(); });
        if (!kept && !QFile::remove(fi.absoluteFilePath())) {
            dropTemps();
            throw ParadoxError(fi.fileName(), QString(), QStringLiteral("古いファイルが削除できません。"));
        }
    }
    for (size_t i = 0; i < files.size(); ++i) {
        const QString target = dir + QLatin1Char('/') + files[i].name;
        // rename replaces an existing target in one step, which QFile::rename refuses to do. Both
        // names lie in the same folder, so no copy between file systems is needed.
        if (std::rename(QFile::encodeName(temps[i]).constData(), QFile::encodeName(target).constData()) != 0) {
            dropTemps();
            throw ParadoxError(files[i].name, QString(), QStringLiteral("ファイルが置き換えられません。"));
        }
    }
    try {
        safefile::syncPath(dir, safefile::Step::SyncFolder);
    } catch (const safefile::Error&) {
        // The files are in place; only their survival of a crash is in doubt.
    }
}

}  // namespace

// Encodes the rows, sorts them by key, lays out the data file and then its indexes, all in memory.
// placeFiles at the end is the first to touch the disk, so a refusal before it, such as a repeated
// key, leaves the old table as it was.
void writeTable(const QString& folder, const db::TableDef& def, const std::vector<Row>& rows, const WriteOptions& o)
{
    const QString& file = def.name;
    static const int sizes[] = {1, 2, 3, 4, 8, 16, 32};
    if (std::find(std::begin(sizes), std::end(sizes), o.blockSizeKB) == std::end(sizes))
        throw ParadoxError(file, QString(), QStringLiteral("ブロックサイズが正しくありません。"));
    const int blockSize = o.blockSizeKB * 1024;
    const int nf = int(def.fields.size());
    if (nf == 0 || nf > 255)
        throw ParadoxError(file, QString(), QStringLiteral("項目数が正しくありません。"));

    std::vector<Desc> descs;
    std::vector<int> offsets;
    int recSize = 0;
    for (const db::FieldDef& f : def.fields) {
        descs.push_back({typeCode(f), recordSize(f), f.name});
        offsets.push_back(recSize);
        recSize += recordSize(f);
    }
    // The 6 is the block's own header. In 1 KB blocks a record of 1018 bytes still fits, one row
    // to a block.
    if (recSize + 6 > blockSize)
        throw ParadoxError(file, QString(), QStringLiteral("1行がブロックに入りません。"));

    // Records in the given order, memos into the memo file.
    const int count = int(rows.size());
    // Zero filled, so the null and empty memos skipped below need no bytes written.
    QByteArray recs(qint64(count) * recSize, '\0');
    MemoFile memo;
    // A table with memo fields always has its memo file, empty or not.
    const bool hasMemo = std::any_of(def.fields.begin(), def.fields.end(), [](const db::FieldDef& f) {
        return f.type == db::FieldType::Memo || f.type == db::FieldType::Blob;
    });
    qint64 autoInc = 0;
    for (int r = 0; r < count; ++r) {
        const Row& row = rows[size_t(r)];
        // Checked before the columns are read, as the loop below indexes the row by the table's
        // field count.
        if (int(row.size()) != nf)
            throw ParadoxError(file, QStringLiteral("%1行目").arg(r + 1), QStringLiteral("項目数が表と違います。"));
        char* rec = recs.data() + qint64(r) * recSize;
        for (int c = 0; c < nf; ++c) {
            const db::FieldDef& f = def.fields[size_t(c)];
            const QVariant& v = row[size_t(c)];
            char* out = rec + offsets[size_t(c)];
            if (f.type == db::FieldType::Memo || f.type == db::FieldType::Blob) {
                if (v.isNull() || !v.isValid())
                    continue;
                const QByteArray data =
                    f.type == db::FieldType::Memo ? textBytes(v.toString(), o.codePage) : v.toByteArray();
                if (data.isEmpty())
                    continue;
                // The first leader bytes of a blob stand in the record itself, followed by
                // pointer, length and modification number. With a leader of 10, a blob of 25 bytes
                // keeps 10 here and goes whole into the memo file; one of 7 bytes lives in the
                // record alone.
                const int leader = blobLeader(f);
                std::memcpy(out, data.constData(), size_t(qMin(int(data.size()), leader)));
                if (data.size() > leader) {
                    const auto [ptr, mod] = memo.add(data);
                    putLe32(out + leader, ptr);
                    putLe16(out + leader + 8, mod);
                }
                // The length is stored in either case. For a short blob it is the sole mark of
                // where the data ends within the leader.
                putLe32(out + leader + 4, quint32(data.size()));
                continue;
            }
            encodeInto(f, v, out);
            // The highest number used goes into the header of the data file.
            if (f.type == db::FieldType::AutoInc && !v.isNull())
                autoInc = qMax(autoInc, v.toLongLong());
        }
    }

    // Paradox keys are the leading fields; a table whose primary index is
    // not is written without indexes, in the order given.
    const db::IndexDef* primary = def.primary();
    std::vector<int> pk;
    if (primary) {
        pk = keyColumns(def, primary->fields);
        // The key columns must be 0, 1, 2 and so on. A key on columns 0 and 2 is cleared at its
        // second field, and the emptied list also ends the loop.
        for (size_t i = 0; i < pk.size(); ++i)
            if (pk[i] != int(i))
                pk.clear();
    }
    // Because the key fields lead the record, its first keyLen bytes are the whole key and can be
    // compared in one piece.
    int keyLen = 0;
    for (int c : pk)
        keyLen += descs[size_t(c)].size;

    std::vector<Written> files;
    const QString base = baseName(file);
    if (!pk.empty()) {
        // Sort by the key bytes, which compare as the values do.
        std::vector<int> order(static_cast<size_t>(count));
        std::iota(order.begin(), order.end(), 0);
        const char* data = recs.constData();
        auto cmp = [&](int a, int b) {
            return std::memcmp(data + qint64(a) * recSize, data + qint64(b) * recSize, size_t(keyLen));
        };
        // Row numbers are sorted rather than the records, which are then copied once. Equal keys
        // end up side by side, so the check below needs to look at neighbours alone.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return cmp(a, b) < 0; });
        for (int i = 1; i < count; ++i)
            if (cmp(order[size_t(i - 1)], order[size_t(i)]) == 0)
                throw ParadoxError::keyViolation(file, primary->name);
        QByteArray sorted(recs.size(), Qt::Uninitialized);
        for (int i = 0; i < count; ++i)
            std::memcpy(sorted.data() + qint64(i) * recSize, data + qint64(order[size_t(i)]) * recSize, size_t(recSize));
        // The sorted records replace the given order before anything is laid out: the .PX entries
        // and the block numbers in the secondary indexes both depend on it.
        recs = std::move(sorted);
    }

    std::vector<int> blockOf;
    int blocks = 0;
    // blockOf now tells the block of each sorted row, which the secondary indexes store as their
    // Hint.
    QByteArray body = layBlocks(recs, recSize, count, blockSize, &blockOf, &blocks);
    HeaderArgs a;
    a.fileType = pk.empty() ? ftPlainDb : ftIndexedDb;
    a.recSize = recSize;
    a.fields = descs;
    a.numRecords = count;
    a.fileBlocks = blocks;
    a.keyFields = int(pk.size());
    a.autoInc = autoInc;
    a.tableName = file;
    files.push_back({file, buildHeader(a, o) + body});

    if (!pk.empty()) {
        std::vector<Desc> keyDescs(descs.begin(), descs.begin() + qsizetype(pk.size()));
        files.push_back({base + QStringLiteral(".PX"),
                         buildIndexFile(ftPrimaryIndex, keyDescs, keyLen, recs, recSize, count, blockSize, file, o,
                                        base + QStringLiteral(".PX"))});

        // Secondary indexes: a table of the index fields, the key fields it
        // lacks and the data block of each row, in index order, and its index.
        int secondary = 0;
        // The files are numbered from 0 over the secondary indexes alone, so a primary index in
        // the list leaves no gap.
        for (const db::IndexDef& ix : def.indexes) {
            if (ix.kind == db::IndexKind::Primary)
                continue;
            const QString xName = base + QStringLiteral(".XG") + QString::number(secondary);
            const QString yName = base + QStringLiteral(".YG") + QString::number(secondary);
            ++secondary;
            std::vector<int> cols = keyColumns(def, ix.fields);
            // Taken before the key columns are appended, so it still counts the index's own
            // fields.
            const int ixFields = int(cols.size());
            // In a table keyed on columns 0, 1, 2, an index on column 1 becomes 1, 0, 2. With the
            // unique primary key inside, rows of equal index value still have a fixed order.
            for (int c : pk)
                if (std::find(cols.begin(), cols.end(), c) == cols.end())
                    cols.push_back(c);
            std::vector<Desc> xd;
            int xKey = 0;
            for (int c : cols) {
                xd.push_back(descs[size_t(c)]);
                xKey += descs[size_t(c)].size;
            }
            xd.push_back({tShort, 2, QStringLiteral("Hint")});
            const int xRec = xKey + 2;
            QByteArray xr(qint64(count) * xRec, '\0');
            // A separate copy for sorting. Upper case and inversion change these bytes, while the
            // records in xr keep the values as stored.
            QByteArray cmpKeys(qint64(count) * xKey, '\0');
            // Covers the index's own fields without the appended key fields, which keep their case
            // and their ascending order.
            int ixLen = 0;
            for (int i = 0; i < ixFields; ++i)
                ixLen += descs[size_t(cols[size_t(i)])].size;
            for (int r = 0; r < count; ++r) {
                char* out = xr.data() + qint64(r) * xRec;
                int at = 0;
                for (int c : cols) {
                    std::memcpy(out + at, recs.constData() + qint64(r) * recSize + offsets[size_t(c)],
                                size_t(descs[size_t(c)].size));
                    at += descs[size_t(c)].size;
                }
                putShortValue(out + at, blockOf[size_t(r)]);
                char* k = cmpKeys.data() + qint64(r) * xKey;
                std::memcpy(k, out, size_t(xKey));
                // Must come before the inversion, since inverted bytes are no longer letters that
                // could be raised.
                if (ix.kind == db::IndexKind::CaseInsensitive)
                    upperKey(k, ixLen);
                // Inverting the bytes turns the order round under the same comparison: 80 01
                // becomes 7F FE and 80 02 becomes 7F FD, so 2 sorts before 1.
                if (ix.descending)
                    for (int i = 0; i < ixLen; ++i)
                        k[i] = char(~quint8(k[i]));
            }
            std::vector<int> order(static_cast<size_t>(count));
            std::iota(order.begin(), order.end(), 0);
            const char* kd = cmpKeys.constData();
            std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
                return std::memcmp(kd + qint64(x) * xKey, kd + qint64(y) * xKey, size_t(xKey)) < 0;
            });
            // A unique index refuses repeated keys; keys holding an empty
            // field never repeat, as the table layer has it.
            auto holdsNull = [&](int r) {
                const char* k = kd + qint64(r) * xKey;
                for (int i = 0, at = 0; i < ixFields; at += xd[size_t(i)].size, ++i)
                    if (std::all_of(k + at, k + at + xd[size_t(i)].size, [](char c) { return c == 0; }))
                        return true;
                return false;
            };
            // Compares the index's own fields alone. The whole key would never repeat, as it also
            // holds the table's primary key.
            if (ix.kind == db::IndexKind::Unique)
                for (int i = 1; i < count; ++i)
                    if (std::memcmp(kd + qint64(order[size_t(i - 1)]) * xKey, kd + qint64(order[size_t(i)]) * xKey,
                                    size_t(ixLen))
                            == 0
                        && !holdsNull(order[size_t(i)]))
                        throw ParadoxError::keyViolation(file, ix.name);
            // The stored records take the order found from the comparison keys, and .YGn is built
            // from them in this order.
            QByteArray xs(xr.size(), Qt::Uninitialized);
            for (int i = 0; i < count; ++i)
                std::memcpy(xs.data() + qint64(i) * xRec, xr.constData() + qint64(order[size_t(i)]) * xRec,
                            size_t(xRec));
            int xBlocks = 0;
            QByteArray xBody = layBlocks(xs, xRec, count, blockSize, nullptr, &xBlocks);
            HeaderArgs xa;
            xa.fileType = ftIncSecondaryG;
            xa.recSize = xRec;
            xa.fields = xd;
            xa.numRecords = count;
            xa.fileBlocks = xBlocks;
            // All columns but the Hint form the key of this file.
            xa.keyFields = int(cols.size());
            xa.tableName = ix.name;
            files.push_back({xName, buildHeader(xa, o) + xBody});
            // Leaves the Hint out, in step with xKey, which does not count its two bytes either.
            std::vector<Desc> yKeys(xd.begin(), xd.end() - 1);
            files.push_back({yName, buildIndexFile(ftSecondaryIndexG, yKeys, xKey, xs, xRec, count, blockSize, ix.name,
                                                   o, yName)});
        }
    }
    if (hasMemo)
        files.push_back({base + QStringLiteral(".MB"), memo.bytes});
    // The whole family is placed together, so members of an earlier table that are not in this
    // list are removed.
    placeFiles(folder, file, files);
}

}  // namespace wd::paradox
