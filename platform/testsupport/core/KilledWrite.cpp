#include "platform/testsupport/core/KilledWrite.h"

#include "platform/db/Database.h"
#include "platform/testsupport/core/FileBytes.h"
#include "platform/testsupport/core/HelperProcess.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <climits>
#include <csignal>
#include <unistd.h>
#include <sqlite3.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>

namespace wd::test {

namespace {

// The system calls by which SQLite's unix files are written: inside the
// commit the helper is killed at the second write of the tables file, the
// journal synced before it and one page of the commit written.
using PwriteCall = ssize_t (*)(int, const void*, size_t, off_t);
using WriteCall = ssize_t (*)(int, const void*, size_t);
PwriteCall g_pwrite = nullptr;
PwriteCall g_pwrite64 = nullptr;
WriteCall g_write = nullptr;
int g_writesLeft = -1;

void countWrite(int fd)
{
    if (g_writesLeft <= 0)
        return;
    char target[PATH_MAX];
    const ssize_t n = ::readlink(QByteArray("/proc/self/fd/" + QByteArray::number(fd)).constData(), target, sizeof target);
    if (n > 0 && QByteArrayView(target, n).endsWith("/tables.sqlite3") && --g_writesLeft == 0)
        ::raise(SIGKILL);
}

ssize_t countedPwrite(int fd, const void* data, size_t n, off_t at)
{
    countWrite(fd);
    return g_pwrite(fd, data, n, at);
}

ssize_t countedPwrite64(int fd, const void* data, size_t n, off_t at)
{
    countWrite(fd);
    return g_pwrite64(fd, data, n, at);
}

ssize_t countedWrite(int fd, const void* data, size_t n)
{
    countWrite(fd);
    return g_write(fd, data, n);
}

void countWrites()
{
    sqlite3_vfs* unix = sqlite3_vfs_find("unix");
    g_pwrite = reinterpret_cast<PwriteCall>(unix->xGetSystemCall(unix, "pwrite"));
    g_pwrite64 = reinterpret_cast<PwriteCall>(unix->xGetSystemCall(unix, "pwrite64"));
    g_write = reinterpret_cast<WriteCall>(unix->xGetSystemCall(unix, "write"));
    if (g_pwrite)
        unix->xSetSystemCall(unix, "pwrite", reinterpret_cast<sqlite3_syscall_ptr>(&countedPwrite));
    if (g_pwrite64)
        unix->xSetSystemCall(unix, "pwrite64", reinterpret_cast<sqlite3_syscall_ptr>(&countedPwrite64));
    if (g_write)
        unix->xSetSystemCall(unix, "write", reinterpret_cast<sqlite3_syscall_ptr>(&countedWrite));
}

void put32(QByteArray& out, quint32 value)
{
    char b[4];
    qToBigEndian(value, b);
    out.append(b, 4);
}

}  // namespace

// Runs the statements args[1] on the folder args[0] in one transaction and
// is killed inside its commit.
WD_TEST_HELPER(KilledInCommit)
{
    db::Database db(args.at(0));
    db::Transaction tx(db);
    db.execSQL(args.at(1));
    countWrites();
    g_writesLeft = 2;
    tx.commit();
    return 2;
}

KilledWrite::KilledWrite(const QString& folder, const QString& sql) : folder_(folder)
{
    db::closeFolder(folder);
    before_ = fileBytes(tablesFile());
    HelperProcess helper(QStringLiteral("KilledInCommit"), {folder, sql},
                         {QStringLiteral("WAGEDESK_NETWORK_FOLDERS=") + folder});
    if (!helper.waitForExit(60000) || !helper.crashed())
        return;
    if (!QFileInfo::exists(journal()))
        return;
    killed_ = fileBytes(tablesFile());
    journal_ = fileBytes(journal());
    // A journal with its header and at least one page, and a page of the
    // commit in the tables.
    valid_ = journal_.size() > 512 && killed_ != before_;
}

QString KilledWrite::journal() const
{
    return tablesFile() + QStringLiteral("-journal");
}

QString KilledWrite::tablesFile() const
{
    return folder_ + QStringLiteral("/tables.sqlite3");
}

QByteArray KilledWrite::journalBytes(const QByteArray& superJournal) const
{
    if (superJournal.isEmpty())
        return journal_;
    // The header holds the sector size at byte 20 and the page size at
    // byte 24. The name goes at the next sector, as SQLite writes it, after
    // the number of the page no page record has: then its length, its
    // checksum (the sum of its bytes, as signed chars) and the magic.
    QByteArray j = journal_;
    const quint32 sector = qFromBigEndian<quint32>(j.constData() + 20);
    const quint32 pageSize = qFromBigEndian<quint32>(j.constData() + 24);
    j.resize(qsizetype((quint64(j.size()) + sector - 1) / sector * sector), '\0');
    put32(j, 0x40000000u / pageSize + 1);
    j += superJournal;
    put32(j, quint32(superJournal.size()));
    quint32 sum = 0;
    for (const char c : superJournal)
        sum += quint32(qint32(static_cast<signed char>(c)));
    put32(j, sum);
    j += QByteArray::fromHex("d9d505f920a163d7");
    return j;
}

void KilledWrite::plant(const QByteArray& superJournal) const
{
    putFile(tablesFile(), killed_);
    QFile::remove(journal());
    putFile(journal(), journalBytes(superJournal));
}

bool KilledWrite::plantAsAnotherUser(const QByteArray& superJournal) const
{
    if (::geteuid() != 0)
        return false;
    QFile::remove(journal());
    const QByteArray bytes = journalBytes(superJournal);
    // The folder is reached through a descriptor: the other user needs no
    // way through the folders above it.
    const int folder = ::open(QFile::encodeName(folder_).constData(), O_DIRECTORY | O_RDONLY | O_CLOEXEC);
    if (folder < 0)
        return false;
    const pid_t child = ::fork();
    if (child == 0) {
        constexpr uid_t kOther = 65534;
        if (::setgroups(0, nullptr) != 0 || ::setgid(kOther) != 0 || ::setuid(kOther) != 0)
            ::_exit(2);
        ::umask(0);
        const int fd = ::openat(folder, "tables.sqlite3-journal", O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
        if (fd < 0)
            ::_exit(3);
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
            if (n <= 0)
                ::_exit(4);
            done += n;
        }
        ::_exit(::close(fd) == 0 ? 0 : 5);
    }
    ::close(folder);
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void KilledWrite::undo() const
{
    QFile::remove(journal());
    putFile(tablesFile(), before_);
}

}  // namespace wd::test
