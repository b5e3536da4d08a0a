/*
 * Cuts an archive into numbered files, each with a text header in front, and puts such files back
 * together. splitArchive checks its limits first, then reads the archive once from start to end,
 * so each copyBytes call carries on where the last one stopped. joinVolumes takes the count and
 * stamp from volume 1, checks every volume against them and appends what follows each header. Both
 * write through a SideFile that is committed only after its last byte is copied, and both report
 * failure as LhaError.
 */
#include "platform/lha/volumes.h"

#include "platform/core/safefile.h"

#include <QDir>
#include <QFile>

#include <optional>
#include <vector>

namespace wd::lha {

namespace {

constexpr int kStampLength = 17;
constexpr qint64 kChunk = 1 << 16;

QString volumeName(const QString& folder, const QString& base, int n)
{
    return QDir(folder).filePath(base + QString::number(n));
}

// Accepts ASCII digits only, because toInt alone would also take signs and blanks. Empty input
// gives false.
bool digits(const QByteArray& b, int& value)
{
    for (char c : b)
        if (c < '0' || c > '9')
            return false;
    value = b.toInt();
    return !b.isEmpty();
}

// A size of zero or more copies exactly that many bytes and throws if the input ends early. A
// negative size copies to the end of the input, where a read of 0 bytes is the normal finish.
void copyBytes(QIODevice& in, QIODevice& out, qint64 size)
{
    std::vector<char> chunk(kChunk);
    while (size != 0) {
        const qint64 n = in.read(chunk.data(), size < 0 ? kChunk : std::min(size, kChunk));
        if (n < 0)
            throw LhaError(QStringLiteral("読み込みに失敗しました。"));
        if (n == 0) {
            if (size < 0)
                return;
            throw LhaError(QStringLiteral("分割ファイルが途中で切れています。"));
        }
        if (out.write(chunk.data(), n) != n)
            throw LhaError(QStringLiteral("書き込みに失敗しました。"));
        if (size > 0)
            size -= n;
    }
}

}  // namespace

bool readVolumeHeader(const QString& volumeFile, VolumeHeader& header)
{
    QFile f(volumeFile);
    if (!safefile::openForReading(f))
        return false;
    const QByteArray head = f.read(10);
    VolumeHeader h;
    // The shortest header is 27 bytes, 10 digits and the stamp with an empty path, so the path
    // length computed below cannot be negative.
    if (head.size() != 10 || !digits(head.mid(0, 3), h.count) || !digits(head.mid(3, 3), h.number)
        || !digits(head.mid(6, 4), h.headerLength) || h.headerLength < 10 + kStampLength)
        return false;
    h.storedPath = f.read(h.headerLength - 10 - kStampLength);
    h.stamp = f.read(kStampLength);
    if (h.storedPath.size() != h.headerLength - 10 - kStampLength || h.stamp.size() != kStampLength)
        return false;
    // Assigned only after every check, so a false result leaves the caller's header as it was.
    header = h;
    return true;
}

int splitArchive(const QString& archiveFile, const QString& folder, const QString& baseName,
                 qint64 volumeSize, const QByteArray& storedPath, const QByteArray& stamp)
{
    QFile in(archiveFile);
    if (!safefile::openForReading(in))
        throw LhaError(QStringLiteral("ファイルが有りません。"));
    if (volumeSize <= 0)
        throw LhaError(QStringLiteral("圧縮ファイルの分割が出来ません。"));
    // With volumes of 2 bytes, an archive of 5 gives 5 / 2 + 1 = 3 volumes holding 2, 2 and 1
    // bytes; one of 4 also gives 3, holding 2, 2 and 0. volumeSize counts archive bytes only; the
    // header comes on top.
    const qint64 count = in.size() / volumeSize + 1;
    const int headerLength = 10 + storedPath.size() + kStampLength;
    // The count must fit three digits and the header length four, or the fixed columns would
    // shift.
    if (count > 999 || headerLength > 9999 || stamp.size() != kStampLength)
        throw LhaError(QStringLiteral("圧縮ファイルの分割が出来ません。"));
    for (int n = 1; n <= count; ++n) {
        std::optional<safefile::SideFile> out;
        try {
            out.emplace(volumeName(folder, baseName, n));
        } catch (const safefile::Error&) {
            throw LhaError(QStringLiteral("圧縮ファイルの分割が出来ません。"));
        }
        const QByteArray head = QByteArray::number(count).rightJustified(3, '0')
            + QByteArray::number(n).rightJustified(3, '0')
            + QByteArray::number(headerLength).rightJustified(4, '0') + storedPath + stamp;
        if (out->file().write(head) != head.size())
            throw LhaError(QStringLiteral("書き込みに失敗しました。"));
        copyBytes(in, out->file(), std::min(volumeSize, in.size() - in.pos()));
        try {
            out->commit();
        } catch (const safefile::Error&) {
            throw LhaError(QStringLiteral("書き込みに失敗しました。"));
        }
    }
    return static_cast<int>(count);
}

void joinVolumes(const QString& folder, const QString& baseName, const QString& target)
{
    VolumeHeader first;
    if (!readVolumeHeader(volumeName(folder, baseName, 1), first) || first.number != 1)
        throw LhaError(QStringLiteral("ファイルが有りません。"));
    std::optional<safefile::SideFile> out;
    try {
        out.emplace(target);
    } catch (const safefile::Error&) {
        throw LhaError(QStringLiteral("書き込みに失敗しました。"));
    }
    for (int n = 1; n <= first.count; ++n) {
        const QString name = volumeName(folder, baseName, n);
        VolumeHeader h;
        if (!readVolumeHeader(name, h) || h.count != first.count || h.number != n || h.stamp != first.stamp)
            throw LhaError(QStringLiteral("分割ファイルの結合エラー"));
        // The data starts at this volume's own header length. The header holds no data length, so
        // the copy runs to the end of the file.
        QFile in(name);
        if (!safefile::openForReading(in) || !in.seek(h.headerLength))
            throw LhaError(QStringLiteral("分割ファイルの結合エラー"));
        copyBytes(in, out->file(), -1);
    }
    try {
        out->commit();
    } catch (const safefile::Error&) {
        throw LhaError(QStringLiteral("書き込みに失敗しました。"));
    }
}

}  // namespace wd::lha
