#include "platform/core/cp932.h"
#include "platform/lha/archive.h"
#include "platform/lha/crc16.h"
#include "platform/lha/lh5.h"
#include "platform/lha/volumes.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace wd;
using namespace wd::lha;

namespace {

QByteArray randomBytes(qint64 size, quint32 seed)
{
    QRandomGenerator gen(seed);
    QByteArray b(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i)
        b[i] = static_cast<char>(gen.bounded(256));
    return b;
}

// Text-like data: words from a small vocabulary, so matches of every length
// and distance occur, some farther back than the window.
QByteArray textLike(qint64 size, quint32 seed)
{
    static const char* words[] = {"給与", "賞与", "SyainCD", "KenkoHoken", " ", "\r\n", "0", "12345",
                                  "明細", "tMeisai", ",", "支給額", "控除額", "KAISYA"};
    QRandomGenerator gen(seed);
    QByteArray b;
    while (b.size() < size) {
        b += QByteArray(words[gen.bounded(14)]);
        if (gen.bounded(50) == 0)
            b += randomBytes(gen.bounded(64), gen.generate());
    }
    b.truncate(size);
    return b;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void le16(QByteArray& b, quint32 v)
{
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}

void le32(QByteArray& b, quint32 v)
{
    le16(b, v & 0xFFFF);
    le16(b, v >> 16);
}

// A level-0 or level-1 entry as older writers made them, stored (-lh0-).
// Level 1 carries its folder in an extension, level 0 in the name itself.
QByteArray oldEntry(int level, const QByteArray& name, const QByteArray& data,
                    const QByteArray& folder = QByteArray(), const char* method = "-lh0-")
{
    QByteArray ext;
    if (level == 1 && !folder.isEmpty()) {
        ext.append('\x02');
        ext += folder;
        le16(ext, 0);
    }
    QByteArray h;
    h.append('\0');
    h.append('\0');
    h += method;
    le32(h, data.size() + ext.size());
    le32(h, data.size());
    le32(h, (quint32(2024 - 1980) << 25) | (3u << 21) | (15u << 16) | (10u << 11) | (30u << 5));
    h.append('\x20');
    h.append(char(level));
    h.append(char(name.size()));
    h += name;
    le16(h, Crc16::of(data.constData(), data.size()));
    if (level == 1) {
        h.append('M');
        le16(h, ext.size());
    }
    h[0] = char(h.size() - 2);
    unsigned sum = 0;
    for (int i = 2; i < h.size(); ++i)
        sum += quint8(h[i]);
    h[1] = char(sum & 0xFF);
    return h + ext + data;
}

QByteArray compressToArchive(const QString& file, const QByteArray& data)
{
    QSaveFile out(file);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    Writer w(out);
    QBuffer src;
    src.setData(data);
    src.open(QIODevice::ReadOnly);
    w.addFile(QStringLiteral("data.bin"), src, QDateTime::currentDateTime());
    w.finish();
    EXPECT_TRUE(out.commit());
    return readFile(file);
}

QByteArray extractOne(const QString& archive, Entry* entry = nullptr)
{
    QFile in(archive);
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    Reader r(in);
    Entry e;
    EXPECT_TRUE(r.next(e));
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    r.extract(out);
    if (entry)
        *entry = e;
    return out.data();
}

}  // namespace

TEST(LhaCrc16, KnownValues)
{
    EXPECT_EQ(Crc16::of("", 0), 0);
    // The reflected 0x8005 CRC of "123456789" is 0xBB3D.
    EXPECT_EQ(Crc16::of("123456789", 9), 0xBB3D);
}

TEST(LhaArchive, RoundTripsFilesOfEveryKind)
{
    struct Case {
        const char* what;
        QByteArray data;
        const char* method;
    };
    QByteArray allBytes;
    for (int i = 0; i < 256; ++i)
        allBytes.append(char(i));
    QByteArray farRepeat = randomBytes(8191, 7);
    farRepeat += farRepeat;  // the one match is just inside the window
    QByteArray beyond = randomBytes(9000, 8);
    beyond += beyond;  // too far back to match
    const Case cases[] = {
        {"empty", QByteArray(), "-lh0-"},
        {"one byte", QByteArray("x"), "-lh0-"},
        {"every byte value", allBytes, "-lh0-"},
        {"one byte repeated (a block of a lone symbol)", QByteArray(300000, 'a'), "-lh5-"},
        {"small text", QByteArray("給与明細 給与明細 給与明細 給与明細 給与明細\r\n"), "-lh5-"},
        {"match at the edge of the window", farRepeat, "-lh5-"},
        {"repeat beyond the window", beyond, "-lh0-"},
        {"large compressible", textLike(5 * 1024 * 1024 + 17, 1), "-lh5-"},
        {"large random", randomBytes(3 * 1024 * 1024, 2), "-lh0-"},
    };
    QTemporaryDir tmp;
    for (const Case& c : cases) {
        const QString file = tmp.filePath(QStringLiteral("t.lzh"));
        const QByteArray archive = compressToArchive(file, c.data);
        Entry e;
        EXPECT_EQ(extractOne(file, &e), c.data) << c.what;
        EXPECT_EQ(e.method, QLatin1String(c.method)) << c.what;
        EXPECT_EQ(e.originalSize, c.data.size()) << c.what;
        EXPECT_EQ(e.headerLevel, 2) << c.what;
        if (e.method == QLatin1String("-lh5-"))
            EXPECT_LT(e.compressedSize, c.data.size()) << c.what;
        else
            EXPECT_EQ(e.compressedSize, c.data.size()) << c.what;
        EXPECT_EQ(archive.back(), '\0') << c.what;
    }
}

TEST(LhaArchive, FolderRoundTripKeepsTreeNamesAndTimes)
{
    QTemporaryDir tmp;
    const QString src = tmp.filePath(QStringLiteral("src"));
    writeFile(src + QStringLiteral("/tables.sqlite3"), textLike(200000, 3));
    writeFile(src + QStringLiteral("/空.txt"), QByteArray());
    // "ソ" ends in a backslash byte in CP932; it must not split the name.
    writeFile(src + QStringLiteral("/Backup01/ソフト.dat"), QByteArray("abc"));
    QDir().mkpath(src + QStringLiteral("/Backup02"));
    const QDateTime stamp(QDate(2023, 4, 1), QTime(9, 30, 0));
    {
        QFile f(src + QStringLiteral("/tables.sqlite3"));
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.setFileTime(stamp, QFileDevice::FileModificationTime);
    }
    const QString archive = tmp.filePath(QStringLiteral("a.lzh"));
    createArchive(archive, src);

    QStringList names;
    for (const Entry& e : listArchive(archive))
        names << e.path + (e.isDirectory ? QStringLiteral("/") : QString());
    EXPECT_EQ(names, (QStringList{QStringLiteral("tables.sqlite3"), QStringLiteral("空.txt"),
                                  QStringLiteral("Backup01/"), QStringLiteral("Backup01/ソフト.dat"),
                                  QStringLiteral("Backup02/")}));

    const QString dst = tmp.filePath(QStringLiteral("dst"));
    QDir().mkpath(dst);
    extractArchive(archive, dst);
    for (const QString& n : {QStringLiteral("tables.sqlite3"), QStringLiteral("空.txt"),
                             QStringLiteral("Backup01/ソフト.dat")})
        EXPECT_EQ(readFile(dst + "/" + n), readFile(src + "/" + n)) << n.toStdString();
    EXPECT_TRUE(QFileInfo(dst + QStringLiteral("/Backup02")).isDir());
    EXPECT_EQ(QFileInfo(dst + QStringLiteral("/tables.sqlite3")).lastModified(), stamp);
}

TEST(LhaArchive, LhasaListsAndExtractsOurArchivesByteForByte)
{
    const QString lha = QStandardPaths::findExecutable(QStringLiteral("lha"));
    ASSERT_FALSE(lha.isEmpty()) << "lhasa is installed by scripts/setup";
    QTemporaryDir tmp;
    const QString src = tmp.filePath(QStringLiteral("src"));
    const QMap<QString, QByteArray> files{
        {QStringLiteral("tables.sqlite3"), textLike(3 * 1024 * 1024, 4)},
        {QStringLiteral("random.bin"), randomBytes(600000, 5)},
        {QStringLiteral("empty.txt"), QByteArray()},
        {QStringLiteral("runs.dat"), QByteArray(70000, '\0') + QByteArray(5000, 'z')},
        {QStringLiteral("Backup01/Bak01"), QByteArray("bak")},
    };
    for (auto it = files.begin(); it != files.end(); ++it)
        writeFile(src + "/" + it.key(), it.value());
    const QString archive = tmp.filePath(QStringLiteral("ORVELANDB.LZH"));
    createArchive(archive, src);

    QProcess list;
    list.start(lha, {QStringLiteral("l"), archive});
    ASSERT_TRUE(list.waitForFinished(60000));
    EXPECT_EQ(list.exitCode(), 0) << list.readAllStandardError().toStdString();
    const QString listing = QString::fromLocal8Bit(list.readAllStandardOutput());
    for (auto it = files.begin(); it != files.end(); ++it)
        EXPECT_TRUE(listing.contains(it.key())) << it.key().toStdString() << "\n" << listing.toStdString();

    const QString dst = tmp.filePath(QStringLiteral("dst"));
    QDir().mkpath(dst);
    QProcess extract;
    extract.setWorkingDirectory(dst);
    extract.start(lha, {QStringLiteral("xf"), archive});
    ASSERT_TRUE(extract.waitForFinished(60000));
    EXPECT_EQ(extract.exitCode(), 0) << extract.readAllStandardOutput().toStdString();
    for (auto it = files.begin(); it != files.end(); ++it)
        EXPECT_EQ(readFile(dst + "/" + it.key()), it.value()) << it.key().toStdString();
}

TEST(LhaArchive, ReadsLevelZeroAndOneHeaders)
{
    QTemporaryDir tmp;
    const QString file = tmp.filePath(QStringLiteral("old.lzh"));
    QByteArray bytes = oldEntry(0, QByteArray("DB\\MKAISYA.DB"), QByteArray("kaisya"))
        + oldEntry(1, QByteArray("mSyain.db"), QByteArray("syain rows"), QByteArray("DAT001\xFF"));
    bytes.append('\0');
    writeFile(file, bytes);

    const auto entries = listArchive(file);
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].path, QStringLiteral("DB/MKAISYA.DB"));
    EXPECT_EQ(entries[0].headerLevel, 0);
    EXPECT_EQ(entries[0].modified, QDateTime(QDate(2024, 3, 15), QTime(10, 30)));
    EXPECT_EQ(entries[1].path, QStringLiteral("DAT001/mSyain.db"));
    EXPECT_EQ(entries[1].headerLevel, 1);
    EXPECT_EQ(entries[1].compressedSize, 10);

    const QString dst = tmp.filePath(QStringLiteral("dst"));
    QDir().mkpath(dst);
    extractArchive(file, dst);
    EXPECT_EQ(readFile(dst + QStringLiteral("/DB/MKAISYA.DB")), QByteArray("kaisya"));
    EXPECT_EQ(readFile(dst + QStringLiteral("/DAT001/mSyain.db")), QByteArray("syain rows"));
}

TEST(LhaArchive, AFlippedByteIsRefused)
{
    QTemporaryDir tmp;
    const QString file = tmp.filePath(QStringLiteral("a.lzh"));
    const QByteArray data = textLike(100000, 9);
    const QByteArray good = compressToArchive(file, data);
    const int headerSize = quint8(good[0]) | (quint8(good[1]) << 8);
    // In the header (its own CRC), in the middle of the data and in its last
    // byte (the file's CRC or the decoder).
    for (int at : {10, headerSize + 2000, int(good.size()) - 2}) {
        QByteArray bad = good;
        bad[at] = char(bad[at] ^ 0x80);  // the high bit is never padding
        writeFile(file, bad);
        const QString dst = tmp.filePath(QStringLiteral("dst%1").arg(at));
        QDir().mkpath(dst);
        EXPECT_THROW(extractArchive(file, dst), LhaError) << at;
        EXPECT_FALSE(QFile::exists(dst + QStringLiteral("/data.bin"))) << at;
    }
}

TEST(LhaArchive, StoredDataWithAFlippedByteFailsItsCrc)
{
    QTemporaryDir tmp;
    const QString file = tmp.filePath(QStringLiteral("a.lzh"));
    QByteArray bytes = oldEntry(0, QByteArray("x.txt"), QByteArray("payroll")) + QByteArray(1, '\0');
    bytes[bytes.size() - 4] = 'X';
    writeFile(file, bytes);
    QDir().mkpath(tmp.filePath(QStringLiteral("dst")));
    EXPECT_THROW(extractArchive(file, tmp.filePath(QStringLiteral("dst"))), LhaError);
}

TEST(LhaArchive, NamesThatLeaveTheFolderAreRefused)
{
    struct Case { const char* name; const char* expected; };
    const Case cases[] = {
        {"a/b.txt", "a/b.txt"},
        {"a\\.\\b.txt", "a/b.txt"},
        {"a//b.txt", "a/b.txt"},
        {"../evil.txt", nullptr},
        {"a/../../evil.txt", nullptr},
        {"..", nullptr},
        {"/etc/passwd", nullptr},
        {"\\evil.txt", nullptr},
        {"C:\\evil.txt", nullptr},
        {".", nullptr},
    };
    for (const Case& c : cases) {
        if (c.expected)
            EXPECT_EQ(safeRelativePath(QString::fromUtf8(c.name)), QString::fromUtf8(c.expected)) << c.name;
        else
            EXPECT_THROW(safeRelativePath(QString::fromUtf8(c.name)), LhaError) << c.name;
    }

    QTemporaryDir tmp;
    const QString file = tmp.filePath(QStringLiteral("evil.lzh"));
    writeFile(file, oldEntry(0, QByteArray("..\\evil.txt"), QByteArray("x")) + QByteArray(1, '\0'));
    const QString dst = tmp.filePath(QStringLiteral("inner/dst"));
    QDir().mkpath(dst);
    EXPECT_THROW(extractArchive(file, dst), LhaError);
    EXPECT_FALSE(QFile::exists(tmp.filePath(QStringLiteral("inner/evil.txt"))));

    // A link inside the folder does not carry a name out of it either.
    const QString outside = tmp.filePath(QStringLiteral("outside"));
    QDir().mkpath(outside);
    ASSERT_TRUE(QFile::link(outside, dst + QStringLiteral("/link")));
    writeFile(file, oldEntry(0, QByteArray("link\\evil.txt"), QByteArray("x")) + QByteArray(1, '\0'));
    EXPECT_THROW(extractArchive(file, dst), LhaError);
    EXPECT_FALSE(QFile::exists(outside + QStringLiteral("/evil.txt")));
}

TEST(LhaArchive, TruncatedArchiveIsRefused)
{
    QTemporaryDir tmp;
    const QString file = tmp.filePath(QStringLiteral("a.lzh"));
    const QByteArray good = compressToArchive(file, textLike(50000, 11));
    writeFile(file, good.left(good.size() / 2));
    QDir().mkpath(tmp.filePath(QStringLiteral("dst")));
    EXPECT_THROW(extractArchive(file, tmp.filePath(QStringLiteral("dst"))), LhaError);
}

TEST(LhaVolumes, HeaderBytesAreAsWorkedOutByHand)
{
    QTemporaryDir tmp;
    const QString archive = tmp.filePath(QStringLiteral("a.lzh"));
    writeFile(archive, QByteArray("0123456789ABCDEFGHIJ"));  // 20 bytes, volumes of 8
    const QByteArray path("C:\\Holdra\\Kelton\\DB_COMP\\ORVELANDB.LZH");  // 38 bytes
    const QByteArray stamp("24/03/15 10:30:05");
    ASSERT_EQ(splitArchive(archive, tmp.path(), QStringLiteral("DBDK"), 8, path, stamp), 3);
    EXPECT_EQ(readFile(tmp.filePath(QStringLiteral("DBDK1"))), "0030010065" + path + stamp + "01234567");
    EXPECT_EQ(readFile(tmp.filePath(QStringLiteral("DBDK2"))), "0030020065" + path + stamp + "89ABCDEF");
    EXPECT_EQ(readFile(tmp.filePath(QStringLiteral("DBDK3"))), "0030030065" + path + stamp + "GHIJ");

    VolumeHeader h;
    ASSERT_TRUE(readVolumeHeader(tmp.filePath(QStringLiteral("DBDK2")), h));
    EXPECT_EQ(h.count, 3);
    EXPECT_EQ(h.number, 2);
    EXPECT_EQ(h.headerLength, 65);
    EXPECT_EQ(h.storedPath, path);
    EXPECT_EQ(h.stamp, stamp);
}

TEST(LhaVolumes, CountsAtTheVolumeSizeBoundaries)
{
    struct Case { int size; int volumes; int lastVolumeData; };
    // An exact multiple gets a last volume with its header only.
    const Case cases[] = {{0, 1, 0}, {7, 1, 7}, {8, 2, 0}, {9, 2, 1}, {16, 3, 0}};
    const QByteArray stamp("24/03/15 10:30:05");
    for (const Case& c : cases) {
        QTemporaryDir tmp;
        const QString archive = tmp.filePath(QStringLiteral("a.lzh"));
        const QByteArray data = randomBytes(c.size, c.size);
        writeFile(archive, data);
        const QString volumes = tmp.filePath(QStringLiteral("p"));
        QDir().mkpath(volumes);
        ASSERT_EQ(splitArchive(archive, volumes, QStringLiteral("DBDK"), 8, "X", stamp), c.volumes) << c.size;
        EXPECT_EQ(QFileInfo(volumes + QStringLiteral("/DBDK%1").arg(c.volumes)).size(), 28 + c.lastVolumeData)
            << c.size;
        const QString joined = tmp.filePath(QStringLiteral("joined.lzh"));
        joinVolumes(volumes, QStringLiteral("DBDK"), joined);
        EXPECT_EQ(readFile(joined), data) << c.size;
    }
}

TEST(LhaVolumes, JoinRefusesAVolumeOfAnotherCutOrAMissingOne)
{
    QTemporaryDir tmp;
    const QString archive = tmp.filePath(QStringLiteral("a.lzh"));
    writeFile(archive, randomBytes(30, 1));
    const QString a = tmp.filePath(QStringLiteral("a")), b = tmp.filePath(QStringLiteral("b"));
    QDir().mkpath(a);
    QDir().mkpath(b);
    splitArchive(archive, a, QStringLiteral("DBDK"), 10, "X", "24/03/15 10:30:05");
    splitArchive(archive, b, QStringLiteral("DBDK"), 10, "X", "24/03/15 10:30:06");
    ASSERT_TRUE(QFile::remove(a + QStringLiteral("/DBDK2")));
    ASSERT_TRUE(QFile::copy(b + QStringLiteral("/DBDK2"), a + QStringLiteral("/DBDK2")));
    const QString joined = tmp.filePath(QStringLiteral("joined.lzh"));
    EXPECT_THROW(joinVolumes(a, QStringLiteral("DBDK"), joined), LhaError);
    ASSERT_TRUE(QFile::remove(a + QStringLiteral("/DBDK2")));
    EXPECT_THROW(joinVolumes(a, QStringLiteral("DBDK"), joined), LhaError);
    EXPECT_FALSE(QFile::exists(joined));
}

TEST(LhaArchive, NamesCp932CannotHoldAreRefusedWithTheirName)
{
    // Both would come back as "?" and the second file would take the
    // first one's place.
    for (const QString& name : {QStringLiteral("Müller.txt"), QStringLiteral("𠮷野家/memo.txt")}) {
        QTemporaryDir tmp;
        const QString src = tmp.filePath(QStringLiteral("src"));
        writeFile(src + QStringLiteral("/M?ller.txt"), "other");
        writeFile(src + QLatin1Char('/') + name, "content");
        const QString file = tmp.filePath(QStringLiteral("a.lzh"));
        try {
            createArchive(file, src);
            ADD_FAILURE() << "archived " << name.toStdString();
        } catch (const LhaNameError& e) {
            EXPECT_TRUE(name.startsWith(e.name())) << e.name().toStdString();
            EXPECT_TRUE(e.message().contains(e.name()));
        }
        EXPECT_FALSE(QFile::exists(file)) << "no archive is left";
    }
}

TEST(LhaArchive, AnArchiveCutAtAnEntryBoundaryIsRefused)
{
    QTemporaryDir tmp;
    const QString src = tmp.filePath(QStringLiteral("src"));
    writeFile(src + QStringLiteral("/a.txt"), textLike(3000, 1));
    writeFile(src + QStringLiteral("/b.txt"), textLike(3000, 2));
    const QString file = tmp.filePath(QStringLiteral("a.lzh"));
    createArchive(file, src);
    const QByteArray whole = readFile(file);
    ASSERT_EQ(whole.back(), '\0');
    // Where the second entry begins: the first one's header and data.
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    Reader r(in);
    Entry first;
    ASSERT_TRUE(r.next(first));
    const qint64 secondAt = in.pos() + first.compressedSize;
    in.close();
    for (qint64 cut : {qint64(whole.size() - 1), secondAt}) {
        writeFile(file, whole.left(cut));
        const QString dst = tmp.filePath(QStringLiteral("dst%1").arg(cut));
        QDir().mkpath(dst);
        EXPECT_THROW(extractArchive(file, dst), LhaError) << cut;
        EXPECT_THROW(listArchive(file), LhaError) << cut;
    }
}

TEST(LhaArchive, TheStartFolderOfAnotherWriterIsPassedOver)
{
    // Written from ".": the folder itself first, as "./" or ".", then
    // names with or without "./" in front.
    struct Case { int level; QByteArray name, folder; };
    const Case forms[] = {{0, QByteArray(".\\"), QByteArray()},
                          {1, QByteArray(), QByteArray(".\xFF")},
                          {0, QByteArray("."), QByteArray()}};
    for (const Case& c : forms) {
        QTemporaryDir tmp;
        const QString file = tmp.filePath(QStringLiteral("dot.lzh"));
        writeFile(file, oldEntry(c.level, c.name, QByteArray(), c.folder, "-lhd-")
                            + oldEntry(0, QByteArray(".\\memo.txt"), QByteArray("memo"))
                            + oldEntry(1, QByteArray("mKaisya.db"), QByteArray("rows"), QByteArray(".\xFF" "DB\xFF"))
                            + QByteArray(1, '\0'));
        const QString dst = tmp.filePath(QStringLiteral("dst"));
        QDir().mkpath(dst);
        extractArchive(file, dst);
        EXPECT_EQ(readFile(dst + QStringLiteral("/memo.txt")), QByteArray("memo")) << c.level;
        EXPECT_EQ(readFile(dst + QStringLiteral("/DB/mKaisya.db")), QByteArray("rows")) << c.level;
        EXPECT_EQ(listArchive(file).size(), 2) << c.level;
    }
    // A file named "." is still refused.
    QTemporaryDir tmp;
    const QString file = tmp.filePath(QStringLiteral("dot.lzh"));
    writeFile(file, oldEntry(0, QByteArray("."), QByteArray("x")) + QByteArray(1, '\0'));
    QDir().mkpath(tmp.filePath(QStringLiteral("dst")));
    EXPECT_THROW(extractArchive(file, tmp.filePath(QStringLiteral("dst"))), LhaError);
}


namespace {

// The header sum of a level-0 or level-1 header made again after bytes of
// it were changed.
QByteArray resummed(QByteArray h, int headerBytes)
{
    h[0] = char(headerBytes - 2);
    unsigned sum = 0;
    for (int i = 2; i < headerBytes; ++i)
        sum += quint8(h[i]);
    h[1] = char(sum & 0xFF);
    return h;
}

// A level-2 entry, stored, with the given extensions (type and data each)
// after the fixed part; the size of each extension as its bytes say, unless
// sizes gives one.
QByteArray levelTwoEntry(const QList<QByteArray>& ext, const QByteArray& data, const QList<int>& sizes = {})
{
    QByteArray h;
    le16(h, 0);  // the header's size, below
    h += "-lh0-";
    le32(h, data.size());
    le32(h, data.size());
    le32(h, 1'700'000'000);
    h.append('\x20');
    h.append('\x02');
    le16(h, Crc16::of(data.constData(), data.size()));
    h.append('U');
    const auto sizeOf = [&](qsizetype i) { return i < sizes.size() ? sizes[i] : int(ext[i].size()) + 2; };
    le16(h, ext.isEmpty() ? 0 : quint32(sizeOf(0)));
    for (qsizetype i = 0; i < ext.size(); ++i) {
        h += ext[i];
        le16(h, i + 1 < ext.size() ? quint32(sizeOf(i + 1)) : 0);
    }
    h[0] = char(h.size() & 0xFF);
    h[1] = char((h.size() >> 8) & 0xFF);
    return h + data;
}

// What the reader says of an archive: "" when it lists it.
QString listRefusal(const QString& file, const QByteArray& bytes)
{
    writeFile(file, bytes);
    try {
        listArchive(file);
        return QString();
    } catch (const LhaError& e) {
        return e.message();
    }
}

}  // namespace

// Headers that damage bent at one of their bounds are refused as damaged:
// a level-0 header whose sum is wrong, a level-1 header too short for its
// OS byte and first extension size, extensions shorter than their own size
// fields or longer than the packed size, a level-2 header shorter than its
// fixed part, and extensions of a level-2 header shorter than three bytes
// or running past its end. The same archives whole are read.
TEST(LhaArchive, HeadersBentAtTheirBoundsAreRefusedAsDamaged)
{
    QTemporaryDir tmp;
    const QString file = tmp.filePath(QStringLiteral("bent.lzh"));
    const QByteArray end(1, '\0');
    const QString damaged = QStringLiteral("書庫が壊れています。");

    const QByteArray zero = oldEntry(0, QByteArray("a.txt"), QByteArray("payroll"));
    const QByteArray one = oldEntry(1, QByteArray("b.txt"), QByteArray("rows"), QByteArray("DB\xFF"));
    const int oneHeader = quint8(one[0]) + 2;  // without its extensions
    const QByteArray name = QByteArray("\x01") + "c.txt";
    const QByteArray two = levelTwoEntry({name}, QByteArray("data"));
    for (const QByteArray& whole : {zero, one, two})
        ASSERT_EQ(listRefusal(file, whole + end), QString());

    QByteArray wrongSum = zero;
    wrongSum[1] = char(wrongSum[1] ^ 0x01);
    // Level 1 cut after the name's CRC: no OS byte, no first extension size.
    const QByteArray cutOne = resummed(one.left(22 + 5 + 2), 22 + 5 + 2) + QByteArray("rows");
    // Level 1 whose first extension says it is two bytes: no room for its
    // own next size.
    QByteArray shortExt = one;
    shortExt[oneHeader - 2] = 2;
    shortExt[oneHeader - 1] = 0;
    shortExt = resummed(shortExt, oneHeader);
    // Level 1 whose packed size is smaller than its extensions.
    QByteArray packedShort = one;
    packedShort[7] = 1;
    packedShort[8] = packedShort[9] = packedShort[10] = 0;
    packedShort = resummed(packedShort, oneHeader);
    // Level 2 of 25 bytes, one short of its fixed part, that would end its
    // extensions at once.
    QByteArray shortTwo = two.left(25);
    shortTwo[0] = 25;
    shortTwo[1] = 0;
    shortTwo[24] = 0;
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"level 0, wrong sum", wrongSum},
        {"level 1, cut after the name", cutOne},
        {"level 1, extension of two bytes", shortExt},
        {"level 1, packed size below the extensions", packedShort},
        {"level 2, short of its fixed part", shortTwo},
        {"level 2, extension of two bytes", levelTwoEntry({name, QByteArray()}, "data", {int(name.size()) + 2, 2})},
        {"level 2, extension one byte past the header",
         levelTwoEntry({name}, QByteArray("data"), {int(name.size()) + 3})},
        {"level 2, extension two bytes past the header",
         levelTwoEntry({name}, QByteArray("data"), {int(name.size()) + 4})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(listRefusal(file, c.bytes + end), damaged) << c.what;
}
