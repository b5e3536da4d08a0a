/*
 * Writes and reads LHA archives, as single entries through a stream or as whole folders on disk.
 * The writer puts down a placeholder header, streams the data after it, and returns to fill in
 * sizes and CRC once they are known, so its output must be seekable. The reader goes header by
 * header and remembers where the current entry's data starts; that data is then extracted once or
 * skipped before the next header is read. Names pass the same path check in both directions, and
 * damage is reported by exceptions. The folder functions at the end drive these two and write
 * through side files that are committed after everything before has succeeded.
 */
#include "platform/lha/archive.h"

#include "platform/core/cp932.h"
#include "platform/core/paths.h"
#include "platform/core/safefile.h"
#include "platform/lha/crc16.h"
#include "platform/lha/lh5.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace wd::lha {

// errno is copied first, before another call can change it. When it is 0 the device's own error
// text is used instead.
LhaWriteError writeFailure(const QIODevice& out)
{
    const int err = errno;
    return LhaWriteError(err != 0 ? safefile::causeText(err) : out.errorString());
}

namespace {

constexpr qint64 kChunk = 1 << 16;
constexpr char kSeparator = '\xFF';
constexpr quint16 kFileMode = 0100644;
constexpr quint16 kDirectoryMode = 040755;

QString damaged() { return QStringLiteral("書庫が壊れています。"); }

void putLe16(QByteArray& b, quint32 v)
{
    b.append(static_cast<char>(v & 0xFF));
    b.append(static_cast<char>((v >> 8) & 0xFF));
}

void putLe32(QByteArray& b, quint32 v)
{
    putLe16(b, v & 0xFFFF);
    putLe16(b, v >> 16);
}

// Overwrites two bytes in place, for fields known only after the rest of the header is built; the
// buffer must already reach at + 1.
void setLe16(QByteArray& b, int at, quint32 v)
{
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

// The cast to quint8 keeps bytes from 0x80 up from being sign-extended where char is signed. The
// caller makes sure that at + 1 lies within the buffer.
quint32 le16(const QByteArray& b, int at)
{
    return quint32(quint8(b[at])) | (quint32(quint8(b[at + 1])) << 8);
}

// Low half first: the bytes 78 56 34 12 give 0x12345678.
quint32 le32(const QByteArray& b, int at) { return le16(b, at) | (le16(b, at + 2) << 16); }

// A short read counts as a truncated archive, so callers can index the result up to the size they
// asked for.
QByteArray readExactly(QIODevice& in, qint64 size)
{
    QByteArray b = in.read(size);
    if (b.size() != size)
        throw LhaError(QStringLiteral("書庫が途中で切れています。"));
    return b;
}

void writeAll(QIODevice& out, const char* data, qint64 size)
{
    if (out.write(data, size) != size)
        throw writeFailure(out);
}

// The header has 32 unsigned bits for the time. An invalid date or one before 1970 becomes 0, and
// one past the range becomes the largest value.
quint32 unixTime(const QDateTime& t)
{
    const qint64 s = t.isValid() ? t.toSecsSinceEpoch() : 0;
    return static_cast<quint32>(std::clamp<qint64>(s, 0, 0xFFFFFFFFLL));
}

// Date in the high 16 bits, time in the low 16, seconds in steps of two. 0x5A216000 gives year 45
// + 1980, month 1, day 1 and hour 12, so 2025-01-01 12:00:00. An impossible time falls back to
// midnight, while an impossible date leaves the result invalid, which extractArchive checks before
// setting a file time.
QDateTime fromDosTime(quint32 v)
{
    const QDate date(int((v >> 25) & 0x7F) + 1980, int((v >> 21) & 0x0F), int((v >> 16) & 0x1F));
    const QTime time(int((v >> 11) & 0x1F), int((v >> 5) & 0x3F), int((v & 0x1F) * 2));
    return QDateTime(date, time.isValid() ? time : QTime(0, 0));
}

// A name in the archive's bytes: 0xFF never occurs inside a CP932 character,
// a backslash can (as a trailing byte), so 0xFF is turned before decoding
// and the backslash after.
QString decodeName(QByteArray bytes)
{
    bytes.replace(kSeparator, '/');
    QString s = cp932::decode(bytes);
    s.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return s;
}

struct Extension {
    quint8 type;
    QByteArray data;
};

// A level-2 header: the base part, then the chain of extensions, each with
// the size of the one after it; the header's own CRC lies in the first.
QByteArray levelTwoHeader(const char* method, quint32 compressed, quint32 original, quint32 time,
                          quint16 crc, const QString& path, bool directory)
{
    // A file path is split at its last slash, as name and folder travel in separate extensions; a
    // directory has a folder part alone. For "a/b.txt" the extensions take 5, 8, 5 and 5 bytes
    // after the 26-byte base, 49 in total.
    QString folder, name = path;
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    if (directory) {
        folder = path;
        name.clear();
    } else if (slash >= 0) {
        folder = path.left(slash);
        name = path.mid(slash + 1);
    }
    std::vector<Extension> ext;
    // Two zero bytes hold the place of the header CRC. This extension must stay first, because
    // crcAt below is worked out from the end of the base part.
    ext.push_back({0x00, QByteArray(2, '\0')});
    if (!directory)
        ext.push_back({0x01, cp932::encode(name)});
    if (!folder.isEmpty()) {
        QByteArray dir = cp932::encode(folder);
        // Replacing on the encoded bytes is possible because '/' is never the second byte of a
        // CP932 character. The folder also ends with a separator.
        dir.replace('/', kSeparator);
        dir.append(kSeparator);
        ext.push_back({0x02, dir});
    }
    QByteArray mode;
    putLe16(mode, directory ? kDirectoryMode : kFileMode);
    ext.push_back({0x50, mode});

    QByteArray h;
    putLe16(h, 0);
    h.append(method, 5);
    putLe32(h, compressed);
    putLe32(h, original);
    putLe32(h, time);
    h.append('\x20');
    h.append('\x02');
    putLe16(h, crc);
    h.append('U');
    // An extension's size counts its type byte and the two bytes of the next size as well, hence
    // the 3 added to the data.
    putLe16(h, ext.front().data.size() + 3);
    // The first extension's type byte goes at h.size(), so its data, the CRC field, starts one
    // byte later.
    const int crcAt = h.size() + 1;
    for (std::size_t i = 0; i < ext.size(); ++i) {
        h.append(static_cast<char>(ext[i].type));
        h.append(ext[i].data);
        // The size written here is that of the following extension; 0 after the last one ends the
        // chain.
        putLe16(h, i + 1 < ext.size() ? ext[i + 1].data.size() + 3 : 0);
    }
    // A header length whose low byte is zero would read as the end mark.
    if ((h.size() & 0xFF) == 0)
        h.append('\0');
    if (h.size() > 0xFFFF)
        throw LhaError(QStringLiteral("名前が長すぎます。(%1)").arg(path));
    // The length goes in before the CRC is computed, since the CRC covers it. The CRC field itself
    // still holds zeros at that moment, and the reader clears it again for its check.
    setLe16(h, 0, h.size());
    setLe16(h, crcAt, Crc16::of(h.constData(), h.size()));
    return h;
}

// A name goes into the archive only when its CP932 bytes give it back: a
// character CP932 lacks would come back as another one, and two such names
// could become one, the second file taking the first one's place.
void requireCarriedName(const QString& path)
{
    if (!cp932::canCarry(path))
        throw LhaNameError(path);
}

// "." or "./" as other writers store the folder they were started in.
bool isStartFolder(const QString& name)
{
    QString p = name;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList parts = p.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // The test for an empty list matters because all_of is true for no elements. A name without
    // any parts is thus not taken for the start folder and goes on to be refused by
    // safeRelativePath.
    return !parts.isEmpty() && std::all_of(parts.begin(), parts.end(), [](const QString& x) { return x == QLatin1String("."); });
}

}  // namespace

// Reduces a name to plain parts joined by '/', or throws. "a\.\b//c" becomes "a/b/c", while a
// leading slash, a drive such as "C:x", a NUL character, any ".." part and a name with nothing
// left are refused. The ".." is refused rather than resolved, so "a/../b" fails too.
QString safeRelativePath(const QString& name)
{
    QString p = name;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const bool drive = p.size() >= 2 && p.at(1) == QLatin1Char(':');
    if (p.startsWith(QLatin1Char('/')) || drive || p.contains(QChar(0)))
        throw LhaError(QStringLiteral("書庫の中の名前が不正です。(%1)").arg(name));
    QStringList kept;
    for (const QString& part : p.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String(".."))
            throw LhaError(QStringLiteral("書庫の中の名前が不正です。(%1)").arg(name));
        kept << part;
    }
    if (kept.isEmpty())
        throw LhaError(QStringLiteral("書庫の中の名前が不正です。(%1)").arg(name));
    return kept.join(QLatin1Char('/'));
}

// ---- Writer ----

Writer::Writer(QFileDevice& out) : out_(out) {}

// Compresses first and falls back to storing when that gains nothing. The fallback rereads the
// source from position 0, so the source must be seekable and be handed over at its start. On
// success the output stands behind the entry's data, ready for the next one.
void Writer::addFile(const QString& archivePath, QIODevice& source, const QDateTime& modified)
{
    const QString path = safeRelativePath(archivePath);
    requireCarriedName(path);
    const quint32 time = unixTime(modified);
    const qint64 headerAt = out_.pos();
    // The placeholder has the same length as the final header: method names are 5 bytes, numbers
    // have fixed widths and the path is the same. That is what allows overwriting it later without
    // moving the data.
    const QByteArray blank = levelTwoHeader("-lh5-", 0, 0, time, 0, path, false);
    writeAll(out_, blank.constData(), blank.size());
    const qint64 dataAt = out_.pos();

    Crc16 crc;
    qint64 original = 0;
    Lh5Encoder encoder(out_);
    std::vector<char> chunk(kChunk);
    for (;;) {
        const qint64 n = source.read(chunk.data(), kChunk);
        if (n < 0)
            throw LhaError(QStringLiteral("読み込みに失敗しました。(%1)").arg(path));
        if (n == 0)
            break;
        crc.update(chunk.data(), static_cast<std::size_t>(n));
        encoder.write(chunk.data(), n);
        original += n;
    }
    encoder.finish();
    qint64 compressed = encoder.bytesOut();
    const char* method = "-lh5-";
    // Equal size also counts as no gain, so an empty source ends up stored. CRC and length start
    // again from zero because the second pass goes over the same bytes.
    if (compressed >= original) {
        if (!source.seek(0) || !out_.seek(dataAt))
            throw LhaError(QStringLiteral("読み込みに失敗しました。(%1)").arg(path));
        crc = Crc16();
        original = 0;
        for (;;) {
            const qint64 n = source.read(chunk.data(), kChunk);
            if (n < 0)
                throw LhaError(QStringLiteral("読み込みに失敗しました。(%1)").arg(path));
            if (n == 0)
                break;
            crc.update(chunk.data(), static_cast<std::size_t>(n));
            writeAll(out_, chunk.data(), n);
            original += n;
        }
        compressed = original;
        method = "-lh0-";
        // The encoder may have written more than the stored data needs, and its tail would
        // otherwise be read as the next header.
        if (!out_.resize(dataAt + compressed))
            throw writeFailure(out_);
    }
    // The header's size fields have 32 bits. Checking the original size is enough for both, as the
    // compressed size is never larger at this point.
    if (original > 0xFFFFFFFFLL)
        throw LhaError(QStringLiteral("ファイルが大きすぎます。(%1)").arg(path));
    const QByteArray header = levelTwoHeader(method, static_cast<quint32>(compressed),
                                             static_cast<quint32>(original), time, crc.value(), path,
                                             false);
    if (!out_.seek(headerAt))
        throw writeFailure(out_);
    writeAll(out_, header.constData(), header.size());
    // Back from the header to the end of the data; without this the next entry would overwrite
    // this one.
    if (!out_.seek(dataAt + compressed))
        throw writeFailure(out_);
}

void Writer::addFile(const QString& archivePath, const QString& nativeFile)
{
    QFile in(nativeFile);
    QString why;
    if (!safefile::openForReading(in, &why))
        throw LhaError(QStringLiteral("ファイルが開けません。(%1)").arg(why));
    addFile(archivePath, in, QFileInfo(nativeFile).lastModified());
}

// A directory has no data, so its header can be written complete at once, with sizes and CRC zero.
void Writer::addDirectory(const QString& archivePath, const QDateTime& modified)
{
    const QString path = safeRelativePath(archivePath);
    requireCarriedName(path);
    const QByteArray h = levelTwoHeader("-lhd-", 0, 0, unixTime(modified), 0, path, true);
    writeAll(out_, h.constData(), h.size());
}

// A single zero byte where a header would begin ends the archive. It must come after the last
// entry, and readHeader reports an archive without it as cut off.
void Writer::finish() { writeAll(out_, "\0", 1); }

// ---- Reader ----

Reader::Reader(QIODevice& in) : in_(in) {}

// Returns false at the end mark and throws on damage. A skipped start folder leaves its data
// pending, which the next readHeader call passes over.
bool Reader::next(Entry& entry)
{
    for (;;) {
        if (!readHeader(entry))
            return false;
        // The folder another writer was started in holds what follows; it
        // is no entry of its own.
        if (!entry.path.isEmpty())
            return true;
    }
}

// The first 21 bytes are laid out alike at every level:
//   0     level 0/1: header length less 2; level 2: low byte of the length
//   1     level 0/1: checksum of bytes 2.. ; level 2: high byte of the length
//   2-6   method ("-lh5-", "-lhd-" for a folder)
//   7-10  compressed size (level 1: the extensions after the base included)
//   11-14 original size
//   15-18 time: DOS date and time (level 0/1), Unix seconds (level 2)
//   19    attribute
//   20    level
// Level 0/1 go on with the name length (21), the name (22..) and the CRC of
// the data (2 bytes); level 1 ends its base with the OS (1 byte) and the
// size of the first extension (last 2 bytes). Level 2 goes on with the CRC
// (21-22), the OS (23) and the size of the first extension (24-25), the
// extensions following from 26 to the end of the header. An extension is
// its type (1 byte), its data and the size of the next (2 bytes, 0 ends).
bool Reader::readHeader(Entry& entry)
{
    // A caller may ask for the next entry without having touched the data of the last one, so the
    // stream is first moved behind it.
    if (dataPending_)
        skip();
    QByteArray h = in_.read(1);
    // Every archive ends with its end mark: one cut at an entry's end would
    // otherwise read as whole, with the later files missing.
    if (h.isEmpty())
        throw LhaError(QStringLiteral("書庫が途中で切れています。"));
    if (h[0] == '\0')
        return false;
    // With these 21 bytes the level is known, and only then can the rest of the header be
    // interpreted.
    h += readExactly(in_, 20);
    const int level = quint8(h[20]);
    Entry e;
    e.headerLevel = level;
    e.method = QString::fromLatin1(h.mid(2, 5));
    e.originalSize = le32(h, 11);
    QByteArray nameBytes, folderBytes;
    bool haveUnixTime = false;
    quint32 unixTimeValue = 0;
    // Takes a whole extension: type byte, data, then the next size, so the data is 3 bytes shorter
    // than x. Callers reject sizes below 3 beforehand. Unknown types are passed over.
    auto readExtension = [&](const QByteArray& x) {
        const quint8 type = quint8(x[0]);
        const QByteArray data = x.mid(1, x.size() - 3);
        if (type == 0x01)
            nameBytes = data;
        else if (type == 0x02)
            folderBytes = data;
        else if (type == 0x54 && data.size() >= 4) {
            haveUnixTime = true;
            unixTimeValue = le32(data, 0);
        }
    };

    if (level == 0 || level == 1) {
        const int total = quint8(h[0]) + 2;
        // Even with an empty name there are 22 bytes up to the name length and 2 for the CRC.
        if (total < 24)
            throw LhaError(damaged());
        h += readExactly(in_, total - 21);
        Q_ASSERT(h.size() == total);
        unsigned sum = 0;
        for (int i = 2; i < total; ++i)
            sum += quint8(h[i]);
        if ((sum & 0xFF) != quint8(h[1]))
            throw LhaError(damaged());
        const int nameLength = quint8(h[21]);
        if (22 + nameLength + 2 > total)
            throw LhaError(damaged());
        nameBytes = h.mid(22, nameLength);
        e.crc = static_cast<std::uint16_t>(le16(h, 22 + nameLength));
        e.modified = fromDosTime(le32(h, 15));
        // Signed and 64 bits wide, so that subtracting the extensions below can go negative and be
        // noticed. At level 1 a stored size of 100 with extensions of 10 and 5 bytes leaves 85
        // bytes of data.
        qint64 packed = le32(h, 7);
        if (level == 1) {
            // After the name come the CRC (2), the OS (1) and the first extension size (2), 5
            // bytes in all.
            if (total < 22 + nameLength + 5)
                throw LhaError(damaged());
            quint32 nextSize = le16(h, total - 2);
            while (nextSize) {
                // An extension needs at least its type and the next size. Anything shorter would
                // make the reads at its end go out of range.
                if (nextSize < 3)
                    throw LhaError(damaged());
                const QByteArray x = readExactly(in_, nextSize);
                readExtension(x);
                packed -= nextSize;
                nextSize = le16(x, x.size() - 2);
            }
            if (packed < 0)
                throw LhaError(damaged());
        }
        e.compressedSize = packed;
    } else if (level == 2) {
        const int total = static_cast<int>(le16(h, 0));
        if (total < 26)
            throw LhaError(damaged());
        h += readExactly(in_, total - 21);
        Q_ASSERT(h.size() == total);
        e.crc = static_cast<std::uint16_t>(le16(h, 21));
        e.compressedSize = le32(h, 7);
        e.modified = QDateTime::fromSecsSinceEpoch(le32(h, 15));
        int at = 26;
        int crcAt = -1;
        quint32 nextSize = le16(h, 24);
        while (nextSize) {
            // Level 2 extensions lie within the header already read, so one must not reach past
            // its end.
            if (nextSize < 3 || at + int(nextSize) > total)
                throw LhaError(damaged());
            const QByteArray x = h.mid(at, nextSize);
            // The CRC sits right after the type byte, and 5 is the smallest size that has room for
            // it.
            if (quint8(x[0]) == 0x00 && nextSize >= 5)
                crcAt = at + 1;
            readExtension(x);
            at += nextSize;
            nextSize = le16(x, x.size() - 2);
        }
        if (crcAt >= 0) {
            const quint32 stored = le16(h, crcAt);
            // The stored CRC was computed with its own field zero, so the field is cleared in a
            // copy before comparing.
            QByteArray zeroed = h;
            setLe16(zeroed, crcAt, 0);
            if (Crc16::of(zeroed.constData(), zeroed.size()) != stored)
                throw LhaError(damaged());
        }
    } else {
        throw LhaError(QStringLiteral("この形式の書庫は読めません。(レベル%1)").arg(level));
    }
    // The extension's time takes precedence over the one in the base header, whatever the level.
    if (haveUnixTime)
        e.modified = QDateTime::fromSecsSinceEpoch(unixTimeValue);

    // A folder stored with its closing separator gives a double slash here, as in "a//b.txt";
    // safeRelativePath drops the empty part and returns "a/b.txt". For a directory the name part
    // may be empty, and "a//" becomes "a".
    QString name = decodeName(nameBytes);
    const QString folder = decodeName(folderBytes);
    if (!folder.isEmpty())
        name = folder + QLatin1Char('/') + name;
    e.isDirectory = e.method == QLatin1String("-lhd-");
    e.path = e.isDirectory && isStartFolder(name) ? QString() : safeRelativePath(name);

    // The state for skip and extract is set once the whole header has passed its checks. The data
    // begins where the header reading stopped.
    current_ = e;
    dataStart_ = in_.pos();
    dataPending_ = true;
    entry = e;
    return true;
}

void Reader::skip()
{
    if (!dataPending_)
        return;
    // The end is compared with the size because seeking past the end of a file can succeed, which
    // would hide a truncated entry.
    const qint64 end = dataStart_ + current_.compressedSize;
    if (end > in_.size() || !in_.seek(end))
        throw LhaError(QStringLiteral("書庫が途中で切れています。"));
    dataPending_ = false;
}

// Needs a preceding next() and works once per entry, since the data is no longer pending
// afterwards. Output is written as it is decoded and the CRC is compared last, so on an exception
// the caller has to discard what out already holds.
void Reader::extract(QIODevice& out)
{
    if (!dataPending_)
        throw LhaError(damaged());
    Crc16 crc;
    qint64 written = 0;
    // Every decoded block passes through here, so CRC and length cover exactly the bytes handed to
    // out, for stored and compressed entries alike.
    const ByteSink sink = [&](const char* data, qint64 size) {
        crc.update(data, static_cast<std::size_t>(size));
        writeAll(out, data, size);
        written += size;
    };
    const QString& m = current_.method;
    if (current_.isDirectory) {
        // nothing to write
    } else if (m == QLatin1String("-lh0-") || m == QLatin1String("-lz4-")) {
        if (current_.compressedSize != current_.originalSize)
            throw LhaError(damaged());
        std::vector<char> chunk(kChunk);
        qint64 left = current_.originalSize;
        while (left > 0) {
            const qint64 n = in_.read(chunk.data(), std::min(left, kChunk));
            if (n <= 0)
                throw LhaError(QStringLiteral("書庫が途中で切れています。"));
            sink(chunk.data(), n);
            left -= n;
        }
    } else if (m == QLatin1String("-lh5-") || m == QLatin1String("-lh6-") || m == QLatin1String("-lh7-")) {
        // The number is the dictionary size as a power of two: 13 bits are 8 KiB, 15 are 32 KiB
        // and 16 are 64 KiB.
        const int bits = m == QLatin1String("-lh5-") ? 13 : m == QLatin1String("-lh6-") ? 15 : 16;
        lh5Decode(in_, current_.compressedSize, current_.originalSize, bits, sink);
    } else {
        throw LhaError(QStringLiteral("この圧縮形式は読めません。(%1)").arg(m));
    }
    // The position is set from the header's size, not from how far the decoder happened to read,
    // so the next header is found in either case.
    if (!in_.seek(dataStart_ + current_.compressedSize))
        throw LhaError(QStringLiteral("書庫が途中で切れています。"));
    // Cleared before the comparison: after a CRC mismatch the reader already stands at the next
    // entry.
    dataPending_ = false;
    if (written != current_.originalSize || crc.value() != current_.crc)
        throw LhaError(QStringLiteral("CRCが一致しません。(%1)").arg(current_.path));
}

// ---- folders ----

namespace {

// Walks depth first, files ahead of subfolders, with a folder's own entry before its contents.
// include sees the name relative to the start folder, such as "sub/x.dat"; refusing a folder
// leaves out everything below it. Symbolic links are not listed, so the walk does not follow them.
void addFolder(Writer& w, const QString& nativeFolder, const QString& prefix,
               const std::function<bool(const QString&)>& include)
{
    const QDir dir(nativeFolder);
    const auto entries = dir.entryInfoList(
        QDir::Dirs | QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot | QDir::NoSymLinks,
        QDir::Name | QDir::DirsLast);
    for (const QFileInfo& fi : entries) {
        const QString name = prefix + fi.fileName();
        if (include && !include(name))
            continue;
        if (fi.isDir()) {
            w.addDirectory(name, fi.lastModified());
            addFolder(w, fi.absoluteFilePath(), name + QLatin1Char('/'), include);
        } else {
            w.addFile(name, fi.absoluteFilePath());
        }
    }
}

}  // namespace

void createArchive(const QString& archiveFile, const QString& folder,
                   const std::function<bool(const QString&)>& include)
{
    if (!QFileInfo(folder).isDir())
        throw LhaError(QStringLiteral("フォルダがありません。(%1)").arg(folder));
    try {
        safefile::SideFile out(archiveFile);
        Writer w(out.file());
        // The inner handler adds the archive's name to write failures, which carry just a cause.
        // Failures to read a source file pass through it unchanged.
        try {
            addFolder(w, folder, QString(), include);
            w.finish();
        } catch (const LhaWriteError& e) {
            // What failed to be written is the archive.
            throw LhaWriteError(e.cause() + QLatin1Char('<') + QDir::toNativeSeparators(archiveFile) + QLatin1Char('>'));
        }
        // Reached only after the end mark is written; an exception on the way leaves the block
        // without a commit.
        out.commit();
    } catch (const safefile::Error& e) {
        throw LhaError(QStringLiteral("書庫が作成できません。(%1)").arg(e.message()));
    }
}

// Entries are unpacked in archive order and committed one by one, so a failure midway leaves the
// earlier files in place. The target folder must exist already.
void extractArchive(const QString& archiveFile, const QString& folder)
{
    QFile in(archiveFile);
    QString why;
    if (!safefile::openForReading(in, &why))
        throw LhaError(QStringLiteral("書庫が開けません。(%1)").arg(why));
    // The root is brought to canonical form because the parent folders are compared in that form
    // below; otherwise a link on the way to the root would make them differ.
    const QString root = paths::canonical(QDir(folder).absolutePath());
    if (!QFileInfo(root).isDir())
        throw LhaError(QStringLiteral("フォルダがありません。(%1)").arg(folder));
    Reader r(in);
    Entry e;
    while (r.next(e)) {
        const QString target = root + QLatin1Char('/') + e.path;
        // Archives need not list a folder before its files, so the parent is created for a file as
        // well.
        const QString parent = e.isDirectory ? target : QFileInfo(target).absolutePath();
        if (!QDir().mkpath(parent))
            throw LhaError(QStringLiteral("フォルダが作成できません。(%1)").arg(parent));
        // A link already inside the folder must not carry a name out of it.
        if (!paths::isInside(paths::canonical(parent), root))
            throw LhaError(QStringLiteral("書庫の中の名前が不正です。(%1)").arg(e.path));
        if (e.isDirectory) {
            r.skip();
            continue;
        }
        try {
            safefile::SideFile out(target);
            // A wrong CRC or length throws here, ahead of the commit, so the damaged file is not
            // put in place under its name.
            r.extract(out.file());
            // Set on the file itself before it takes its name, which the
            // rename keeps.
            if (e.modified.isValid() && out.file().flush())
                out.file().setFileTime(e.modified, QFileDevice::FileModificationTime);
            out.commit();
        } catch (const safefile::Error& err) {
            throw LhaError(QStringLiteral("ファイルが作成できません。(%1)").arg(err.message()));
        }
    }
}

// Goes through the headers and passes over the data, so a damaged header or a cut archive throws,
// while the CRCs of the contents are not checked.
QList<Entry> listArchive(const QString& archiveFile)
{
    QFile in(archiveFile);
    QString why;
    if (!safefile::openForReading(in, &why))
        throw LhaError(QStringLiteral("書庫が開けません。(%1)").arg(why));
    Reader r(in);
    QList<Entry> list;
    Entry e;
    while (r.next(e))
        list << e;
    return list;
}

}  // namespace wd::lha
