/*
 * Opens an Access database, vets its pages here, then has a child process decode the tables and
 * checks each answer against those pages. The constructor tests the file and its catalogue
 * definition before the child is started. The child sends the catalogue unasked, so catalogue()
 * has to take those frames off the stream before read() sends its first request. Each read()
 * compares the rows received with the count checkTable() gave for that definition page. The const
 * methods share the socket, the table list and the cached counts through the Handle, so calls
 * depend on one another's position in the stream.
 */
#include "migrator/OlderDb.h"

#include "migrator/JetCheck.h"
#include "migrator/OlderDbProtocol.h"
#include "platform/core/dynlib.h"
#include "platform/core/safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves it to the program to declare this; the reader is given our environment unchanged.
extern char** environ;

namespace wd::migrator {

namespace {

using namespace olderdb;

// The reader answers as it reads; this long without a byte it is taken to
// hang on a damaged file.
constexpr int kStallMs = 30000;
// The catalogue of a real database holds a few hundred entries.
constexpr int kMaxTables = 100000;

// The Jet version of the header of f, open at its start (0 Jet 3, 1 Jet 4);
// -1 for a file that is no Jet database.
int jetVersion(QFile& f)
{
    const QByteArray head = f.read(0x18);
    // The 24 bytes reach past the version byte at 0x14, so a shorter file is turned away before
    // anything is indexed.
    if (head.size() < 0x18 || head[0] != 0)
        return -1;
    // "Standard Jet DB" (Jet 3 and 4) or "Standard ACE DB".
    const QByteArray name = head.mid(4, 15);
    if (name != "Standard Jet DB" && name != "Standard ACE DB")
        return -1;
    // Read unsigned, so 0x80 is 128 and refused as greater than 1. An ACE file passes only when
    // this byte is 0 or 1; a newer format is reported as no Jet database.
    const int version = static_cast<unsigned char>(head[0x14]);
    return version <= 1 ? version : -1;
}

quint32 le32(const char* p)
{
    // Through unsigned char, or a byte from 0x80 up would be sign-extended and spoil the higher
    // bits. The bytes 2C 01 00 00 give 300.
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return quint32(u[0]) | quint32(u[1]) << 8 | quint32(u[2]) << 16 | quint32(u[3]) << 24;
}

void append32(QByteArray& b, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xff));
}

// The reader's process: started with an argument list, its standard input
// and output one socket of ours (a write to a reader that has died fails
// instead of raising a signal), ended by force with its object.
class ReaderProcess {
public:
    ReaderProcess(const QString& program, const QString& file)
    {
        // sv[0] stays with us and sv[1] becomes the reader's. Our copy of sv[1] is closed whether
        // or not the start succeeds: while it stayed open, recv would see no end of stream after
        // the reader's death.
        int sv[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0)
            return;
        const QByteArray prog = QFile::encodeName(program);
        const QByteArray arg = QFile::encodeName(file);
        char* argv[] = {const_cast<char*>(prog.constData()), const_cast<char*>(arg.constData()), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The actions run in this order in the child. dup2 leaves the copies on 0 and 1 without
        // the close-on-exec flag, so they outlive the exec; closing from 3 up has to come after
        // them, since it also takes away sv[1] and whatever other descriptors the program had
        // open.
        posix_spawn_file_actions_adddup2(&actions, sv[1], 0);
        posix_spawn_file_actions_adddup2(&actions, sv[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclosefrom_np(&actions, 3);
        posix_spawnattr_t attr;
        posix_spawnattr_init(&attr);
        // A blocked signal mask and ignored signals are inherited through exec. The child starts
        // with nothing blocked and SIGPIPE at its default, so writing to a socket we have closed
        // ends it.
        sigset_t none, pipe;
        sigemptyset(&none);
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        posix_spawnattr_setsigmask(&attr, &none);
        posix_spawnattr_setsigdefault(&attr, &pipe);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        pid_t pid = -1;
        const int rc = posix_spawn(&pid, prog.constData(), &actions, &attr, argv, environ);
        posix_spawnattr_destroy(&attr);
        posix_spawn_file_actions_destroy(&actions);
        ::close(sv[1]);
        if (rc != 0) {
            ::close(sv[0]);
            return;
        }
        // Set only on success; after any earlier return pid_ is still -1, which is how running()
        // tells the caller of a failed start.
        pid_ = pid;
        fd_ = sv[0];
    }
    ~ReaderProcess() { stop(); }
    ReaderProcess(const ReaderProcess&) = delete;
    ReaderProcess& operator=(const ReaderProcess&) = delete;

    bool running() const { return pid_ > 0; }

    // Can be called repeatedly: damaged() calls it and the destructor calls it again. Resetting
    // pid_ keeps a second call from signalling a process number the system may have given away
    // since.
    void stop()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            // SIGKILL cannot be caught, so the wait ends soon; without it the dead reader would
            // remain as a zombie.
            while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
            }
        }
        pid_ = -1;
    }

    bool send(const QByteArray& bytes)
    {
        const char* at = bytes.constData();
        qsizetype left = bytes.size();
        // The socket may take only part of the bytes, so the rest is offered again. With the
        // reader stopped the loop does not run and the result is true only for an empty request.
        while (left > 0 && fd_ >= 0) {
            const ssize_t n = ::send(fd_, at, size_t(left), MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            at += n;
            left -= n;
        }
        return left == 0;
    }

    // The next frame, its payload valid until the next call; false when the
    // reader ended, stalled, or announced more than maxLength bytes.
    bool next(char& tag, const char*& payload, quint32& length, quint32 maxLength)
    {
        // A frame is a tag byte, a 4-byte length and the payload. With length 8 the second fill
        // asks for 13 bytes, and at_ then moves on by 13.
        if (!fill(5))
            return false;
        tag = buf_[at_];
        length = le32(buf_.constData() + at_ + 1);
        if (length > maxLength || !fill(5 + qsizetype(length)))
            return false;
        // Taken only after the second fill, which may have moved the unread bytes to the front or
        // resized the buffer.
        payload = buf_.constData() + at_ + 5;
        at_ += 5 + qsizetype(length);
        return true;
    }

private:
    // At least `needed` unread bytes in the buffer.
    bool fill(qsizetype needed)
    {
        if (end_ - at_ >= needed)
            return true;
        // Unread bytes are moved to the front first, so from here end_ alone is their number and
        // can be compared with needed.
        if (at_ > 0) {
            std::memmove(buf_.data(), buf_.constData() + at_, size_t(end_ - at_));
            end_ -= at_;
            at_ = 0;
        }
        if (buf_.size() < needed)
            buf_.resize(std::max<qsizetype>(needed, 2 * buf_.size()));
        while (end_ < needed) {
            if (fd_ < 0)
                return false;
            // The limit applies to each wait, not to the frame: a slow reader that keeps sending
            // starts it afresh with every piece.
            pollfd p{fd_, POLLIN, 0};
            const int ready = ::poll(&p, 1, kStallMs);
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready <= 0)
                return false;
            // Takes whatever fits, often several frames at once; the following calls are then
            // served from the buffer.
            const ssize_t n = ::recv(fd_, buf_.data() + end_, size_t(buf_.size() - end_), 0);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            end_ += n;
        }
        return true;
    }

    pid_t pid_ = -1;
    int fd_ = -1;
    QByteArray buf_ = QByteArray(256 * 1024, Qt::Uninitialized);
    qsizetype at_ = 0;
    qsizetype end_ = 0;
};

}  // namespace

OlderDbError::OlderDbError(Kind kind, const QString& file, const QString& name)
    : std::runtime_error(QStringLiteral("%1: %2").arg(file, name).toStdString()), kind_(kind), file_(file), name_(name)
{
}

QString OlderDbError::text() const
{
    switch (kind_) {
    case Missing: return file_ + QStringLiteral(" が見つかりません。");
    case NotJet: return file_ + QStringLiteral(" はAccessのデータベースではありません。");
    case Running: return file_ + QStringLiteral(" は他のプログラムが使用中です。");
    case NoTable: return file_ + QStringLiteral(" にテーブル ") + name_ + QStringLiteral(" がありません。");
    case NoColumn: return file_ + QStringLiteral(" の ") + name_ + QStringLiteral(" がありません。");
    case Damaged: return file_ + QStringLiteral(" のデータを読み込めません。");
    case NoReader: return file_ + QStringLiteral(" を読むプログラム ") + name_ + QStringLiteral(" が起動できません。");
    // The cause already names the file, so it stands alone.
    case Unreadable: return name_;
    }
    return file_;
}

int TOlderRows::index(const QString& column) const
{
    // Knows just the columns given to read(), spelled exactly so; another one is refused even if
    // the table has it. The rows do not keep their path, so the error's file is empty.
    const auto it = columns_.constFind(column);
    if (it == columns_.constEnd())
        throw OlderDbError(OlderDbError::NoColumn, QString(), table_ + QLatin1Char('.') + column);
    return *it;
}

QString TOlderRows::text(int r, const QString& column) const
{
    // A row number out of range, negative ones included, raises std::out_of_range from the vector.
    return rows_.at(size_t(r)).at(index(column));
}

qint64 TOlderRows::integer(int r, const QString& column) const
{
    // Text that is not a whole number gives 0, so "12.5" reads as 0, not 12.
    return text(r, column).trimmed().toLongLong();
}

bool TOlderRows::boolean(int r, const QString& column) const
{
    const QString v = text(r, column).trimmed();
    return v == QStringLiteral("1") || v.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0 ||
           v == QStringLiteral("-1");
}

Currency TOlderRows::money(int r, const QString& column) const
{
    // libmdb gives money as a decimal text with four places; read it
    // exactly, never through a double.
    QString v = text(r, column).trimmed();
    if (v.isEmpty())
        return Currency();
    // The sign is set aside before splitting: "-0.5" has the whole part "-0", whose number would
    // lose it.
    bool negative = v.startsWith(QLatin1Char('-'));
    if (negative)
        v.remove(0, 1);
    const int dot = v.indexOf(QLatin1Char('.'));
    const QString whole = dot < 0 ? v : v.left(dot);
    QString frac = dot < 0 ? QString() : v.mid(dot + 1);
    // Padded or cut to four digits, not rounded. For "-12.5" the fraction becomes "5000", raw is
    // 12 * 10000 + 5000 = 125000, and the result is -125000 ten-thousandths.
    frac = (frac + QStringLiteral("0000")).left(4);
    const qint64 raw = whole.toLongLong() * 10000 + frac.toLongLong();
    return Currency::fromRaw(negative ? -raw : raw);
}

struct TOlderDatabase::Handle {
    std::unique_ptr<TJetFile> pages;
    std::unique_ptr<ReaderProcess> reader;
    std::vector<std::pair<QString, quint32>> tables;  // with their definition pages
    QHash<quint32, quint32> rowsOf;                   // definitions checked: their row counts
    bool catalogueRead = false;
    bool jet3 = true;
};

bool funcOlderDbInUse(const QString& path)
{
    const QFileInfo info(path);
    // Only the last suffix is replaced: "a.b.ovd" looks for "a.b.ldb". The folder is listed
    // because a direct lookup would depend on case where the file system does.
    const QString lock = info.completeBaseName() + QStringLiteral(".ldb");
    for (const QString& f : info.dir().entryList(QDir::Files | QDir::Hidden))
        if (f.compare(lock, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

TOlderDatabase::TOlderDatabase(const QString& path) : path_(path), handle_(std::make_unique<Handle>())
{
    const QFileInfo info(path);
    if (!info.exists())
        throw OlderDbError(OlderDbError::Missing, path);
    // A folder, a FIFO or a device is told as what it is; the operator's
    // choice may be a link to the file.
    QFile file(path);
    QString failure;
    if (!safefile::openForReading(file, &failure))
        throw OlderDbError(OlderDbError::Unreadable, path, failure);
    const int version = jetVersion(file);
    file.close();
    if (version < 0)
        throw OlderDbError(OlderDbError::NotJet, path);
    if (funcOlderDbInUse(path))
        throw OlderDbError(OlderDbError::Running, path);
    handle_->jet3 = version == 0;
    handle_->pages = std::make_unique<TJetFile>(path, version == 1);
    // Must precede the reader's start, because the reader goes through the catalogue without being
    // asked.
    handle_->pages->checkTable(TJetFile::kCatalogPage);

    // The reader opens the file while the caller goes on; its catalogue is
    // taken when first needed.
    const QString program = libraryFolder() + QStringLiteral("/migrator-reader");
    handle_->reader = std::make_unique<ReaderProcess>(program, path);
    if (!handle_->reader->running())
        throw OlderDbError(OlderDbError::NoReader, path, program);
}

void TOlderDatabase::catalogue() const
{
    if (handle_->catalogueRead)
        return;
    for (;;) {
        char tag = 0;
        const char* p = nullptr;
        quint32 length = 0;
        if (!handle_->reader->next(tag, p, length, 4 + kMaxName))
            damaged();
        // The payload is the definition page in 4 bytes, then the name in UTF-8. The count is
        // limited so that an endless run of entries cannot fill the memory.
        if (tag == kTable && length >= 4 && int(handle_->tables.size()) < kMaxTables) {
            handle_->tables.emplace_back(QString::fromUtf8(p + 4, length - 4), le32(p));
            continue;
        }
        if (tag == kEnd && length == 8 && le32(p) == Ok)
            break;
        damaged();
    }
    handle_->catalogueRead = true;
}

// Defined here, where Handle is complete, as unique_ptr needs; destroying it ends the reader.
TOlderDatabase::~TOlderDatabase() = default;

void TOlderDatabase::damaged() const
{
    // What the reader says after a fault cannot be trusted: it is ended,
    // and every later read is refused the same way.
    if (handle_->reader)
        handle_->reader->stop();
    throw OlderDbError(OlderDbError::Damaged, path_);
}

bool TOlderDatabase::isJet3() const
{
    return handle_->jet3;
}

QStringList TOlderDatabase::tableNames() const
{
    catalogue();
    QStringList out;
    for (const auto& t : handle_->tables)
        out << t.first;
    return out;
}

bool TOlderDatabase::hasTable(const QString& table) const
{
    return tableNames().contains(table);
}

TOlderRows TOlderDatabase::read(const QString& table, const QStringList& columns) const
{
    catalogue();
    const auto found = std::find_if(handle_->tables.begin(), handle_->tables.end(),
                                    [&](const auto& t) { return t.first == table; });
    if (found == handle_->tables.end())
        throw OlderDbError(OlderDbError::NoTable, path_, table);
    // The table list outlives a stopped reader, so a fault in an earlier read has to be caught
    // here.
    if (!handle_->reader->running())
        damaged();
    const quint32 page = found->second;
    auto checked = handle_->rowsOf.constFind(page);
    // Checked once for each definition page. A failure here is raised before anything is sent and
    // leaves the reader running, so other tables can still be read.
    if (checked == handle_->rowsOf.constEnd())
        checked = handle_->rowsOf.insert(page, handle_->pages->checkTable(page));
    const quint32 expected = *checked;

    const int n = int(columns.size());
    if (n > int(kMaxColumns))
        throw OlderDbError(OlderDbError::NoColumn, path_, table + QLatin1Char('.') + columns.last());
    // The request is the tag, the table name with its length, the column count, then each column
    // with its length. Table "AB" with column "X" takes 1 + 4 + 2 + 4 + 4 + 1 = 16 bytes.
    QByteArray request(1, kRead);
    const QByteArray name = table.toUtf8();
    append32(request, quint32(name.size()));
    request += name;
    append32(request, quint32(n));
    TOlderRows rows;
    rows.table_ = table;
    for (int c = 0; c < n; ++c) {
        const QByteArray column = columns[c].toUtf8();
        append32(request, quint32(column.size()));
        request += column;
        rows.columns_.insert(columns[c], c);
    }
    if (!handle_->reader->send(request))
        damaged();
    // Each value has a 4-byte size before it. The lower limit of 8 used below lets the end frame
    // through even when no columns are asked for.
    const quint32 longestRow = quint32(n) * (4 + kMaxValue);
    for (;;) {
        char tag = 0;
        const char* p = nullptr;
        quint32 length = 0;
        if (!handle_->reader->next(tag, p, length, std::max<quint32>(longestRow, 8)))
            damaged();
        if (tag == kRow) {
            // No more rows than the definition counts, each exactly its
            // columns.
            if (rows.rows_.size() >= expected)
                damaged();
            QStringList values;
            values.reserve(n);
            quint32 at = 0;
            for (int c = 0; c < n; ++c) {
                // at never exceeds length, so the unsigned difference cannot wrap. Two values of 3
                // and 0 bytes need a length of exactly 4 + 3 + 4 + 0 = 11.
                if (length - at < 4)
                    damaged();
                const quint32 size = le32(p + at);
                at += 4;
                if (size > kMaxValue || length - at < size)
                    damaged();
                values << QString::fromUtf8(p + at, qsizetype(size));
                at += size;
            }
            if (at != length)
                damaged();
            rows.rows_.push_back(std::move(values));
            continue;
        }
        if (tag != kEnd || length != 8)
            damaged();
        const quint32 status = le32(p);
        // With NoColumn this is the position of the column in the request, checked against n
        // before it is used as an index; with Ok it is the number of rows the reader sent. Both
        // refusals count only before the first row and leave the reader running for the next
        // table.
        const quint32 detail = le32(p + 4);
        if (status == NoColumn && detail < quint32(n) && rows.rows_.empty())
            throw OlderDbError(OlderDbError::NoColumn, path_, table + QLatin1Char('.') + columns[int(detail)]);
        if (status == NoTable && rows.rows_.empty())
            throw OlderDbError(OlderDbError::NoTable, path_, table);
        // A table read short (a page map that misses pages) is as damaged
        // as one the reader could not read.
        if (status != Ok || detail != rows.rows_.size() || rows.rows_.size() != expected)
            damaged();
        return rows;
    }
}

}  // namespace wd::migrator
