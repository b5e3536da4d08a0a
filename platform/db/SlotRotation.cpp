#include "platform/db/SlotRotation.h"

#include "platform/core/paths.h"
#include "platform/core/safefile.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>
#include <vector>

namespace wd::db {

namespace {

constexpr char kHeader[] = "wagedesk slot rotation";
constexpr char kMarkName[] = "slot rotation";

std::function<void(int)>& hook()
{
    static std::function<void(int)> h;
    return h;
}

void step(int n)
{
    if (hook())
        hook()(n);
}

QByteArray nativeName(const QString& path)
{
    return QFile::encodeName(path);
}

bool exists(const QString& path)
{
    struct stat st {};
    return ::lstat(nativeName(path).constData(), &st) == 0;
}

bool renamePath(const QString& from, const QString& to)
{
    return std::rename(nativeName(from).constData(), nativeName(to).constData()) == 0;
}

void syncFolder(const QString& folder)
{
    try {
        safefile::syncPath(folder, safefile::Step::SyncFolder);
    } catch (const safefile::Error&) {
        // The renames are done; only their durability is in doubt, and the
        // journal settles whatever of them did not reach the disk.
    }
}

int lockRetry(int fd, int op)
{
    int r;
    do
        r = ::flock(fd, op);
    while (r != 0 && errno == EINTR);
    return r;
}

bool validSlotName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

struct Journal {
    QString token;
    bool committing = false;
    QStringList names;
};

QByteArray journalText(const Journal& j)
{
    QByteArray out = QByteArray(kHeader) + '\n';
    out += "token " + j.token.toLatin1() + '\n';
    out += QByteArray("commit ") + (j.committing ? "transaction" : "renames") + '\n';
    for (const QString& s : j.names)
        out += "slot " + s.toUtf8() + '\n';
    return out;
}

bool parseJournal(const QByteArray& text, Journal& j)
{
    const QList<QByteArray> lines = text.split('\n');
    if (lines.isEmpty() || lines.first() != kHeader)
        return false;
    for (const QByteArray& line : lines.mid(1)) {
        if (line.startsWith("token "))
            j.token = QString::fromLatin1(line.mid(6));
        else if (line == "commit transaction")
            j.committing = true;
        else if (line.startsWith("slot ")) {
            const QString name = QString::fromUtf8(line.mid(5));
            if (!validSlotName(name))
                return false;
            j.names.append(name);
        }
    }
    return !j.token.isEmpty() && !j.names.isEmpty();
}

QString staged(const QString& folder, const QStringList& names)
{
    return folder + QStringLiteral("/.") + names.first() + QStringLiteral(".new");
}

QString retired(const QString& folder, const QStringList& names)
{
    return folder + QStringLiteral("/.") + names.last() + QStringLiteral(".old");
}

// The renames of a rotation, in order: the oldest slot aside, each other
// one place on, the new generation in.
std::vector<std::pair<QString, QString>> renames(const QString& folder, const QStringList& names)
{
    const auto slot = [&](int i) { return folder + QLatin1Char('/') + names[i]; };
    std::vector<std::pair<QString, QString>> r;
    const int n = int(names.size());
    r.emplace_back(slot(n - 1), retired(folder, names));
    for (int i = n - 2; i >= 0; --i)
        r.emplace_back(slot(i), slot(i + 1));
    r.emplace_back(staged(folder, names), slot(0));
    return r;
}

// How many of the renames are done, told by which names are there (each
// rename takes one name away and brings another): -1 once the rotation
// is settled (nothing aside, nothing new).
int renamesDone(const QString& folder, const QStringList& names)
{
    const bool aside = exists(retired(folder, names)), fresh = exists(staged(folder, names));
    if (!aside)
        return fresh ? 0 : -1;
    const int n = int(names.size());
    for (int i = n - 1; i >= 0; --i)
        if (!exists(folder + QLatin1Char('/') + names[i]))
            return n - i;
    return fresh ? 0 : n + 1;
}

// Finishes (forward) or takes back the renames of a journal; true when
// nothing is left to do.
bool settleRenames(const QString& folder, const QStringList& names, bool forward)
{
    const auto steps = renames(folder, names);
    const int total = int(steps.size());
    int done = renamesDone(folder, names);
    bool ok = true;
    if (done >= 0 && forward) {
        for (int i = done; i < total && ok; ++i)
            ok = renamePath(steps[std::size_t(i)].first, steps[std::size_t(i)].second);
        ok = ok && safefile::removeTree(retired(folder, names));
    } else if (done >= 0) {
        for (int i = std::min(done, total); i > 0 && ok; --i)
            ok = renamePath(steps[std::size_t(i - 1)].second, steps[std::size_t(i - 1)].first);
        ok = ok && safefile::removeTree(staged(folder, names));
    }
    syncFolder(folder);
    return ok;
}

QString journalPath(const QString& folder)
{
    return folder + QLatin1Char('/') + QLatin1String(kRotationJournalName);
}

// The token a transaction on the folder committed, "" when none.
QString committedToken(const QString& folder)
{
    try {
        auto c = detail::Connection::acquire(folder);
        detail::Stmt s = c->prepare(QByteArray("SELECT value FROM main.\"_wd_marks\" WHERE name = ?1"));
        s.bind(1, detail::Cell::textUtf8(kMarkName));
        if (s.step() == SQLITE_ROW)
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0)));
    } catch (const DbError&) {
        // No mark table: nothing of a rotation was ever committed here.
    }
    return QString();
}

bool committed(const QString& folder, const Journal& j)
{
    if (j.committing)
        return committedToken(folder) == j.token;
    return renamesDone(folder, j.names) == int(j.names.size()) + 1;
}

bool sameFile(int fd, const QString& path)
{
    struct stat a {}, b {};
    return ::fstat(fd, &a) == 0 && ::lstat(nativeName(path).constData(), &b) == 0 && a.st_dev == b.st_dev
           && a.st_ino == b.st_ino;
}

QByteArray readFd(int fd)
{
    QByteArray out;
    char buf[1024];
    off_t pos = 0;
    for (;;) {
        const ssize_t n = ::pread(fd, buf, sizeof buf, pos);
        if (n <= 0)
            break;
        out.append(buf, int(n));
        pos += n;
    }
    return out;
}

// Ends a journal whose rotation is settled: the name goes first, then the
// lock, so nobody finds the file unlocked.
void dropJournal(const QString& folder, int& fd)
{
    ::unlink(nativeName(journalPath(folder)).constData());
    syncFolder(folder);
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// A journal is written under ".rotation.journal.new-<tag>" and linked into
// place; a writer killed in between leaves the draft, which nothing reads.
QString draftPrefix()
{
    return QLatin1String(kRotationJournalName) + QStringLiteral(".new-");
}

void dropAbandonedDrafts(const QString& folder)
{
    const QStringList drafts = QDir(folder).entryList({draftPrefix() + QLatin1Char('*')}, QDir::Files | QDir::Hidden);
    for (const QString& name : drafts)
        if (safefile::isDeadProcessTag(name.mid(draftPrefix().size())))
            QFile::remove(folder + QLatin1Char('/') + name);
}

enum class Settled { Nothing, Done, Busy, Failed };

Settled settleAbandoned(const QString& folder)
{
    const QString path = journalPath(folder);
    // Journals are files of their own; a link under the name is nobody's.
    try {
        safefile::guardPath(folder, path, safefile::AtLink::Remove);
    } catch (const safefile::Error&) {
        return Settled::Failed;
    }
    for (int attempt = 0; attempt < 5; ++attempt) {
        int fd = ::open(nativeName(path).constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            return errno == ENOENT ? Settled::Nothing : Settled::Failed;
        if (lockRetry(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return Settled::Busy;
        }
        // Its writer dropped it between our open and our lock.
        if (!sameFile(fd, path)) {
            ::close(fd);
            continue;
        }
        Journal j;
        if (!parseJournal(readFd(fd), j)) {
            // A journal cut short was written before any rename.
            dropJournal(folder, fd);
            return Settled::Done;
        }
        if (!settleRenames(folder, j.names, committed(folder, j))) {
            ::close(fd);
            return Settled::Failed;
        }
        dropJournal(folder, fd);
        return Settled::Done;
    }
    return Settled::Busy;
}

}  // namespace

void setSlotRotationHook(std::function<void(int step)> h)
{
    hook() = std::move(h);
}

bool settleSlotRotation(const QString& folder)
{
    dropAbandonedDrafts(folder);
    const Settled s = settleAbandoned(folder);
    return s == Settled::Nothing || s == Settled::Done;
}

SlotRotation::SlotRotation(QString folder, QStringList names) : folder_(std::move(folder)), names_(std::move(names)) {}

SlotRotation::~SlotRotation()
{
    if (!open())
        return;
    // Neither kept nor undone: taken back, unless it is bound to a
    // transaction that has committed with its mark.
    bool stands = rotated_ && bound_ && marked_;
    if (stands) {
        const auto c = detail::Connection::find(paths::canonical(folder_));
        stands = !(c && c->inTransaction()) && committedToken(folder_) == token_;
    }
    settle(stands);
}

bool SlotRotation::failed(const QString& path, int err)
{
    failure_ = safefile::Error(safefile::Step::Create, path, safefile::causeText(err), err).message();
    return false;
}

QString SlotRotation::begin(bool bound)
{
    failure_.clear();
    if (open() || names_.isEmpty())
        return QString();
    for (const QString& s : names_)
        if (!validSlotName(s))
            return QString();
    dropAbandonedDrafts(folder_);
    const Settled before = settleAbandoned(folder_);
    if (before == Settled::Busy || before == Settled::Failed)
        return QString();
    const QString fresh = staged(folder_, names_);
    // What a rotation before journals left (none can be open now); a file
    // under such a name is nobody's generation and stays, named.
    for (const QString& left : {fresh, retired(folder_, names_)})
        if (!safefile::removeTree(left)) {
            failed(left, exists(left) ? EEXIST : EIO);
            return QString();
        }
    // A link in a slot's place is no generation of ours: it goes as a link
    // and the slot is made afresh.
    try {
        for (const QString& s : names_)
            safefile::guardPath(folder_, folder_ + QLatin1Char('/') + s, safefile::AtLink::Remove);
    } catch (const safefile::Error& e) {
        failure_ = e.message();
        return QString();
    }
    for (const QString& s : names_) {
        const QString slot = folder_ + QLatin1Char('/') + s;
        struct stat st {};
        if (::lstat(nativeName(slot).constData(), &st) == 0 && !S_ISDIR(st.st_mode)) {
            // A file where a generation belongs is not ours to remove.
            failed(slot, ENOTDIR);
            return QString();
        }
        if (::mkdir(nativeName(slot).constData(), 0777) != 0 && errno != EEXIST) {
            failed(slot, errno);
            return QString();
        }
    }

    token_ = QStringLiteral("%1%2%3%4")
                 .arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'))
                 .arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'))
                 .arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'))
                 .arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
    bound_ = bound;
    rotated_ = marked_ = false;
    // Written and locked under a name of its own, then linked into place:
    // nobody can find the journal unlocked or half written.
    const QString temp = folder_ + QLatin1Char('/') + draftPrefix() + safefile::processTag();
    const QByteArray tempName = nativeName(temp);
    const int fd = ::open(tempName.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        failed(temp, errno);
        return QString();
    }
    const QByteArray text = journalText({token_, bound_, names_});
    const bool written = lockRetry(fd, LOCK_EX | LOCK_NB) == 0
                         && ::write(fd, text.constData(), size_t(text.size())) == ssize_t(text.size())
                         && ::fsync(fd) == 0 && ::link(tempName.constData(), nativeName(journalPath(folder_))) == 0;
    const int err = errno;
    ::unlink(tempName.constData());
    if (!written) {
        ::close(fd);
        failed(journalPath(folder_), err);
        return QString();
    }
    fd_ = fd;
    syncFolder(folder_);
    step(0);
    if (::mkdir(nativeName(fresh).constData(), 0777) != 0) {
        failed(fresh, errno);
        undo();
        return QString();
    }
    return fresh;
}

bool SlotRotation::rotate()
{
    failure_.clear();
    if (!open() || rotated_)
        return false;
    const auto steps = renames(folder_, names_);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (!renamePath(steps[i].first, steps[i].second)) {
            failed(steps[i].first, errno);
            undo();
            return false;
        }
        step(int(i) + 1);
    }
    syncFolder(folder_);
    rotated_ = true;
    return true;
}

void SlotRotation::markIn(const Database& db)
{
    if (!open() || !rotated_ || !bound_)
        throw DbError(ErrorCode::General, QStringLiteral("バックアップの入れ替えが開始されていません。"));
    if (!db.inTransaction() || db.folder() != paths::canonical(folder_))
        throw DbError(ErrorCode::General, QStringLiteral("トランザクションが開始されていません。"));
    const auto c = db.connection();
    c->exec(QByteArray("CREATE TABLE IF NOT EXISTS main.\"_wd_marks\"(name TEXT PRIMARY KEY, value TEXT)"));
    detail::Stmt s = c->prepare(QByteArray("INSERT OR REPLACE INTO main.\"_wd_marks\"(name, value) VALUES(?1, ?2)"));
    s.bind(1, detail::Cell::textUtf8(kMarkName));
    s.bind(2, detail::Cell::textUtf8(token_.toLatin1()));
    s.step();
    marked_ = true;
}

void SlotRotation::keep()
{
    settle(true);
}

bool SlotRotation::undo()
{
    return settle(false);
}

bool SlotRotation::settle(bool forward)
{
    if (!open())
        return true;
    if (settleRenames(folder_, names_, forward)) {
        dropJournal(folder_, fd_);
        return true;
    }
    // Let go of the journal: the next opening or rotation finishes it.
    ::close(std::exchange(fd_, -1));
    return false;
}

}  // namespace wd::db
