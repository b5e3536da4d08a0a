#include "platform/core/safefile.h"

#include "platform/core/workstation.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <vector>

namespace wd::safefile {

namespace {

FaultHook& faultHook()
{
    static FaultHook hook;
    return hook;
}

// Raises the error of a step the test hook refuses.
void checkFault(Step step, const QString& path)
{
    if (faultHook() && faultHook()(step, path))
        throw Error(step, path, QStringLiteral("simulated failure"));
}

[[noreturn]] void raise(Step step, const QString& path, int err)
{
    throw Error(step, path, causeText(err), err);
}

// "<pid>-<8 hex>@<host>": the host keeps the recovery off the staging
// folders of a process on another workstation sharing the folder.
QString tag()
{
    return QStringLiteral("%1-%2@%3")
        .arg(::getpid())
        .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'))
        .arg(workstationName());
}

// The process that made a name of tag(), or 0 when the name is not one, or
// was made on another host (such a process cannot be asked whether it
// still runs).
pid_t ownerOfTag(const QString& tagText)
{
    const int dash = tagText.indexOf(QLatin1Char('-'));
    if (dash <= 0)
        return 0;
    const int at = tagText.indexOf(QLatin1Char('@'), dash);
    if (at >= 0 && tagText.mid(at + 1) != workstationName())
        return 0;
    bool ok = false;
    const long pid = tagText.left(dash).toLong(&ok);
    return ok && pid > 0 ? pid_t(pid) : 0;
}

bool processRuns(pid_t pid)
{
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

QString besideName(const QString& target, const char* kind)
{
    const QFileInfo info(target);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QLatin1Char('.') + QLatin1String(kind)
           + QLatin1Char('-') + tag();
}

QByteArray nativeName(const QString& path)
{
    return QFile::encodeName(path);
}

void renameOver(Step step, const QString& from, const QString& to)
{
    checkFault(step, from);
    if (std::rename(nativeName(from).constData(), nativeName(to).constData()) != 0)
        raise(step, from, errno);
}

QString parentOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

}  // namespace

const char* stepName(Step step)
{
    switch (step) {
    case Step::Check: return "check";
    case Step::Create: return "create";
    case Step::Write: return "write";
    case Step::SyncFile: return "sync file";
    case Step::Rename: return "rename";
    case Step::SyncFolder: return "sync folder";
    case Step::Fill: return "fill";
    case Step::Exchange: return "exchange";
    }
    return "?";
}

Error::Error(Step step, const QString& path, const QString& reason, int systemError)
    : std::runtime_error(QStringLiteral("%1 %2: %3").arg(QLatin1String(stepName(step)), path, reason).toStdString()),
      step_(step),
      path_(path),
      reason_(reason),
      systemError_(systemError)
{
}

QString Error::message() const
{
    QString at = path_;
    // The folder that cannot be made or entered is the file standing in
    // its place somewhere above.
    if (systemError_ == ENOTDIR) {
        for (QString up = QFileInfo(path_).absolutePath(); up.size() > 1; up = QFileInfo(up).absolutePath()) {
            struct stat st {};
            if (::lstat(nativeName(up).constData(), &st) == 0 && !S_ISDIR(st.st_mode)) {
                at = up;
                break;
            }
        }
    }
    const QString named = QDir::toNativeSeparators(at);
    if (reason_.contains(named))
        return reason_;
    return reason_ + QLatin1Char('<') + named + QLatin1Char('>');
}

QString causeText(int err)
{
    switch (err) {
    case ENOSPC: return QStringLiteral("ディスクの空き容量が足りません。");
    case EDQUOT: return QStringLiteral("ディスクの使用量が上限に達しています。");
    case EROFS: return QStringLiteral("書き込みのできないディスクです。");
    case EACCES:
    case EPERM: return QStringLiteral("アクセスが許可されていません。");
    case ENOTDIR: return QStringLiteral("フォルダの代わりにファイルが置かれています。");
    case EISDIR: return QStringLiteral("ファイルの代わりにフォルダが置かれています。");
    case ENOENT: return QStringLiteral("ファイル又はフォルダがありません。");
    case ELOOP: return QStringLiteral("ファイルの代わりにリンクが置かれています。");
    case ENAMETOOLONG: return QStringLiteral("ファイル名が長すぎます。");
    case EEXIST: return QStringLiteral("同じ名前のファイルが既にあります。");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("ファイルが使用中です。");
    case EIO: return QStringLiteral("ディスクの読み書きに失敗しました。");
    case EMFILE:
    case ENFILE: return QStringLiteral("開いているファイルが多すぎます。");
    default: break;
    }
    return QStringLiteral("システムのエラーです。（%1 %2）").arg(err).arg(QString::fromLocal8Bit(std::strerror(err)));
}

FileHandle::~FileHandle()
{
    if (fd_ >= 0)
        ::close(fd_);
}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = other.release();
    }
    return *this;
}

int FileHandle::release()
{
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

QString hardLinkRefusal(const QString& path)
{
    // Written in place, the file would change under its other names too: a
    // copy made by linking (a snapshot of a folder) gets its own files back
    // by copying it anew.
    return QStringLiteral("ファイルに別の名前（ハードリンク）が付けられているため、処理を中止しました。<%1>,"
                          "フォルダをコピーし直すなどして、ファイルの名前を一つにしてから再度実行して下さい。")
        .arg(QDir::toNativeSeparators(path));
}

QString inPlaceRefusal(const struct stat& st, const QString& path)
{
    if (!S_ISREG(st.st_mode))
        return notRegularRefusal(path);
    // No name at all is fine: a file unlinked meanwhile reaches nobody.
    if (st.st_nlink > 1)
        return hardLinkRefusal(path);
    return QString();
}

QString notRegularRefusal(const QString& path)
{
    return QStringLiteral("ファイルの代わりにファイル以外のもの（フォルダ、名前付きパイプ、デバイス等）が置かれているため、"
                          "処理を中止しました。<%1>")
        .arg(QDir::toNativeSeparators(path));
}

FileHandle openRegular(const QString& path, int flags, AtReadLink atLink, mode_t mode)
{
    int how = flags | O_NONBLOCK | O_CLOEXEC;
    if (atLink == AtReadLink::Refuse)
        how |= O_NOFOLLOW;
    int fd;
    do
        fd = ::open(nativeName(path).constData(), how, mode);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int err = errno;
        if (err == ELOOP && atLink == AtReadLink::Refuse && isLink(path))
            throw Error(Step::Check, path, linkRefusal(path));
        // Some things refuse the open itself (a socket, a folder opened to
        // write, a device on a file system without devices): told as what
        // they are, not by the system's number.
        struct stat st {};
        const int found = atLink == AtReadLink::Refuse ? ::lstat(nativeName(path).constData(), &st)
                                                       : ::stat(nativeName(path).constData(), &st);
        if (found == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))
            throw Error(Step::Check, path, notRegularRefusal(path));
        raise(Step::Create, path, err);
    }
    FileHandle handle(fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        raise(Step::Create, path, errno);
    const bool writes = (flags & O_ACCMODE) != O_RDONLY;
    const QString refusal = writes ? inPlaceRefusal(st, path) : S_ISREG(st.st_mode) ? QString() : notRegularRefusal(path);
    if (!refusal.isEmpty())
        throw Error(Step::Check, path, refusal);
    if ((flags & O_NONBLOCK) == 0) {
        const int fl = ::fcntl(fd, F_GETFL);
        if (fl < 0 || ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK) != 0)
            raise(Step::Create, path, errno);
    }
    return handle;
}

bool openForReading(QFile& file, QString* failure, QIODevice::OpenMode extra)
{
    try {
        FileHandle h = openRegular(file.fileName(), O_RDONLY, AtReadLink::Follow);
        if (!file.open(h.get(), QIODevice::ReadOnly | extra, QFileDevice::AutoCloseHandle)) {
            if (failure)
                *failure = file.errorString() + QLatin1Char('<') + QDir::toNativeSeparators(file.fileName())
                           + QLatin1Char('>');
            return false;
        }
        h.release();
        return true;
    } catch (const Error& e) {
        if (failure)
            *failure = e.message();
        return false;
    }
}

void requireRegularOrNothing(const QString& path)
{
    struct stat st {};
    if (::lstat(nativeName(path).constData(), &st) != 0) {
        if (errno == ENOENT)
            return;
        raise(Step::Check, path, errno);
    }
    if (S_ISLNK(st.st_mode))
        throw Error(Step::Check, path, linkRefusal(path));
    const QString refusal = inPlaceRefusal(st, path);
    if (!refusal.isEmpty())
        throw Error(Step::Check, path, refusal);
}

QString processTag()
{
    return tag();
}

bool isDeadProcessTag(const QString& tagText)
{
    const pid_t owner = ownerOfTag(tagText);
    return owner != 0 && !processRuns(owner);
}

void setFaultHook(FaultHook hook)
{
    faultHook() = std::move(hook);
}

void syncPath(const QString& path, Step step)
{
    checkFault(step, path);
    const int flags = step == Step::SyncFolder ? O_RDONLY | O_DIRECTORY | O_CLOEXEC : O_RDONLY | O_CLOEXEC;
    const int fd = ::open(nativeName(path).constData(), flags);
    if (fd < 0)
        raise(step, path, errno);
    // Some file systems cannot sync a folder's entries and say so; their
    // renames are as safe as they get.
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
    const int err = errno;
    ::close(fd);
    if (!ok)
        raise(step, path, err);
}

void syncTree(const QString& folder)
{
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isSymLink())
            continue;
        syncPath(path, info.isDir() ? Step::SyncFolder : Step::SyncFile);
    }
    syncPath(folder, Step::SyncFolder);
}

namespace {

// Removes the entry name of the folder open as dirfd. Folders are opened
// without following a link, each level from the one above it, so a link
// put in place of a folder meanwhile is unlinked, never walked.
bool removeEntryAt(int dirfd, const char* name)
{
    if (::unlinkat(dirfd, name, 0) == 0 || errno == ENOENT)
        return true;
    if (errno != EISDIR && errno != EPERM)
        return false;
    const int fd = ::openat(dirfd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return false;
    }
    std::vector<QByteArray> names;
    while (const dirent* e = ::readdir(dir)) {
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
            names.emplace_back(e->d_name);
    }
    bool ok = true;
    for (const QByteArray& n : names)
        ok = removeEntryAt(fd, n.constData()) && ok;
    ::closedir(dir);
    return (::unlinkat(dirfd, name, AT_REMOVEDIR) == 0 || errno == ENOENT) && ok;
}

}  // namespace

bool removeTree(const QString& path)
{
    const QFileInfo info(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    const QByteArray name = nativeName(info.fileName());
    if (name.isEmpty() || name == "." || name == "..")
        return false;
    struct stat st {};
    if (::lstat(nativeName(info.filePath()).constData(), &st) != 0)
        return errno == ENOENT;
    if (!S_ISDIR(st.st_mode) && !S_ISLNK(st.st_mode))
        return false;  // a file is in the folder's way: not ours to take
    const int parent = ::open(nativeName(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0)
        return errno == ENOENT;
    const bool ok = removeEntryAt(parent, name.constData());
    ::close(parent);
    return ok;
}

bool isLink(const QString& path)
{
    struct stat st {};
    return ::lstat(nativeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

QString linkRefusal(const QString& path)
{
    return QStringLiteral("フォルダ又はファイルの代わりにリンクが置かれているため、処理を中止しました。<%1>")
        .arg(QDir::toNativeSeparators(path));
}

void guardPath(const QString& base, const QString& path, AtLink atLink)
{
    const QString from = QDir::cleanPath(QFileInfo(base).absoluteFilePath());
    const QString to = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (to == from)
        return;
    const QString prefix = from.endsWith(QLatin1Char('/')) ? from : from + QLatin1Char('/');
    if (!to.startsWith(prefix))
        throw Error(Step::Check, to, QStringLiteral("not inside ") + from);
    const QStringList parts = to.mid(prefix.size()).split(QLatin1Char('/'));
    QString at = from;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        at = at.endsWith(QLatin1Char('/')) ? at + parts[i] : at + QLatin1Char('/') + parts[i];
        struct stat st {};
        if (::lstat(nativeName(at).constData(), &st) != 0) {
            if (errno == ENOENT || errno == ENOTDIR)
                return;  // nothing stands there yet, nor below
            raise(Step::Check, at, errno);
        }
        if (!S_ISLNK(st.st_mode))
            continue;
        if (i + 1 == parts.size() && atLink == AtLink::Remove) {
            checkFault(Step::Check, at);
            if (::unlink(nativeName(at).constData()) != 0 && errno != ENOENT)
                raise(Step::Check, at, errno);
            return;
        }
        throw Error(Step::Check, at, linkRefusal(at));
    }
}

SideFile::SideFile(const QString& target) : target_(target), temp_(besideName(target, "new"))
{
    checkFault(Step::Create, temp_);
    // O_EXCL makes the name ours alone: an existing file or a link under
    // it fails the open instead of being written through.
    const int fd = ::open(nativeName(temp_).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        raise(Step::Create, target_, errno);
    file_ = std::make_unique<QFile>();
    if (!file_->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        ::unlink(nativeName(temp_).constData());
        done_ = true;
        throw Error(Step::Create, target_, file_->errorString());
    }
}

SideFile::~SideFile()
{
    if (!done_)
        discard();
}

void SideFile::discard()
{
    done_ = true;
    file_->close();
    ::unlink(nativeName(temp_).constData());
}

void SideFile::setPermissions(mode_t mode)
{
    ownPermissions_ = true;
    if (!done_ && ::fchmod(file_->handle(), mode) != 0)
        raise(Step::Create, target_, errno);
}

void SideFile::commit()
{
    if (done_)
        throw Error(Step::Write, target_, QStringLiteral("already committed"));
    try {
        checkFault(Step::Write, temp_);
        errno = 0;
        if (file_->error() != QFileDevice::NoError || !file_->flush()) {
            // The system's cause (a full disk) says more than the device's.
            if (errno != 0)
                raise(Step::Write, target_, errno);
            throw Error(Step::Write, target_, file_->errorString());
        }
        // The file replaced lends its permissions; a link there lends none.
        struct stat st {};
        if (!ownPermissions_ && ::lstat(nativeName(target_).constData(), &st) == 0 && S_ISREG(st.st_mode))
            ::fchmod(file_->handle(), st.st_mode & 07777);
        checkFault(Step::SyncFile, temp_);
        if (::fsync(file_->handle()) != 0)
            raise(Step::SyncFile, target_, errno);
        file_->close();
        checkFault(Step::Rename, temp_);
        if (std::rename(nativeName(temp_).constData(), nativeName(target_).constData()) != 0)
            raise(Step::Rename, target_, errno);
    } catch (...) {
        discard();
        throw;
    }
    done_ = true;
    // The new content is in place; this makes the rename itself durable.
    syncPath(parentOf(target_), Step::SyncFolder);
}

void writeFileWith(const QString& path, const std::function<bool(QFileDevice&)>& write)
{
    SideFile side(path);
    if (!write(side.file()))
        throw Error(Step::Write, path, side.file().errorString());
    side.commit();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    writeFileWith(path, [&](QFileDevice& f) { return f.write(bytes) == bytes.size(); });
}

void copyFile(const QString& from, const QString& path, AtReadLink atLink)
{
    // System calls throughout, so that a failure carries its error number.
    const FileHandle in = openRegular(from, O_RDONLY, atLink);
    writeFileWith(path, [&](QFileDevice& out) {
        if (!out.flush())
            return false;
        const int fd = out.handle();
        std::vector<char> chunk(1 << 20);
        for (;;) {
            const ssize_t n = ::read(in.get(), chunk.data(), chunk.size());
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                raise(Step::Write, from, errno);
            if (n == 0)
                return true;
            for (ssize_t done = 0; done < n;) {
                const ssize_t w = ::write(fd, chunk.data() + done, size_t(n - done));
                if (w < 0 && errno == EINTR)
                    continue;
                if (w < 0)
                    raise(Step::Write, path, errno);
                done += w;
            }
        }
    });
}

void placeFile(const QString& ready, const QString& path)
{
    syncPath(ready, Step::SyncFile);
    renameOver(Step::Rename, ready, path);
    syncPath(parentOf(path), Step::SyncFolder);
}

namespace {

// A name staged beside a folder: ".<base>.new-<tag>" or ".<base>.old-<tag>",
// and the staging of a staging ("..<base>.new-<t1>.new-<t2>", as a folder
// copy inside a replacement's staging folder makes it): one level per
// leading point, each with its kind and the tag of its writer.
struct StagedName {
    QString base;
    QList<std::pair<bool, QString>> levels;  // outermost first: (aside, tag)
};

std::optional<StagedName> stagedName(const QString& name)
{
    static const QRegularExpression level(
        QStringLiteral("\\.(new|old)-(\\d+-[0-9a-f]{8}@.*?)(?=\\.(?:new|old)-\\d+-[0-9a-f]{8}@|$)"));
    int dots = 0;
    while (dots < name.size() && name[dots] == QLatin1Char('.'))
        ++dots;
    if (dots == 0)
        return std::nullopt;
    const qsizetype first = name.indexOf(QRegularExpression(QStringLiteral("\\.(new|old)-\\d+-[0-9a-f]{8}@")), dots);
    if (first <= dots)
        return std::nullopt;
    StagedName out;
    out.base = name.mid(dots, first - dots);
    qsizetype at = first;
    for (auto m = level.match(name, first); m.hasMatch() && m.capturedStart() == at; m = level.match(name, at)) {
        out.levels.append({m.captured(1) == QLatin1String("old"), m.captured(2)});
        at = m.capturedEnd();
        if (at >= name.size())
            break;
    }
    if (at != name.size() || out.levels.size() != dots)
        return std::nullopt;
    return out;
}

// Removes from parent what processes of this host that no longer run
// staged beside the folders whose names ours accepts: their new folders
// and files, their stagings of stagings, and the former content they put
// aside once the folder it belonged to is back in place.
bool removeDeadStaging(const QString& parent, const std::function<bool(const QString& base)>& ours)
{
    const QStringList names =
        QDir(parent).entryList({QStringLiteral(".*")}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    bool changed = false;
    for (const QString& name : names) {
        const std::optional<StagedName> staged = stagedName(name);
        if (!staged || !ours(staged->base))
            continue;
        bool dead = true;
        for (const auto& level : staged->levels)
            dead = dead && isDeadProcessTag(level.second);
        if (!dead)
            continue;
        // The only whole copy of a folder missing its place is not thrown away.
        if (staged->levels.size() == 1 && staged->levels.first().first
            && !QFileInfo::exists(parent + QLatin1Char('/') + staged->base))
            continue;
        const QString path = parent + QLatin1Char('/') + name;
        const QFileInfo left(path);
        changed = (left.isDir() && !left.isSymLink() ? removeTree(path) : QFile::remove(path)) || changed;
    }
    if (changed) {
        try {
            syncPath(parent, Step::SyncFolder);
        } catch (const Error&) {
            // The next recovery sees whatever did not reach the disk.
        }
    }
    return changed;
}

}  // namespace

void recoverStagedFolders(const QString& target)
{
    // A folder moved aside with the target missing is the only whole copy
    // there is: it goes back first.
    recoverFolder(target);
    const QFileInfo info(target);
    const QString name = info.fileName();
    removeDeadStaging(info.absolutePath(), [&name](const QString& base) { return base == name; });
}

void removeAbandonedStaging(const QString& parent, const QString& basePrefix)
{
    removeDeadStaging(parent, [&basePrefix](const QString& base) { return base.startsWith(basePrefix); });
}

namespace {

QString claimPrefix(const QString& folder)
{
    const QFileInfo info(folder);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".work-");
}

// Every entry of a folder, the folder itself kept; a link in the folder's
// place goes as the link it is, as nothing behind it is ours.
void emptyFolder(const QString& folder)
{
    if (isLink(folder)) {
        removeTree(folder);
        return;
    }
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& e : entries) {
        if (e.isDir() && !e.isSymLink())
            removeTree(e.absoluteFilePath());
        else
            QFile::remove(e.absoluteFilePath());
    }
}

}  // namespace

WorkClaim::WorkClaim(QString folder) : folder_(std::move(folder))
{
    claim_ = claimPrefix(folder_) + tag();
    // A name of its own, made exclusively: never a file reached through a
    // link someone put there.
    const int fd = ::open(nativeName(claim_).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0)
        ::close(fd);
}

WorkClaim::~WorkClaim()
{
    emptyFolder(folder_);
    QFile::remove(claim_);
}

void sweepAbandonedWork(const QString& parent)
{
    const QDir dir(parent);
    const QString work = QStringLiteral(".work-");
    for (const QString& name : dir.entryList({QStringLiteral(".*.work-*")}, QDir::Files | QDir::Hidden | QDir::System)) {
        const qsizetype at = name.lastIndexOf(work);
        if (at <= 1 || !isDeadProcessTag(name.mid(at + work.size())))
            continue;
        emptyFolder(dir.filePath(name.mid(1, at - 1)));
        QFile::remove(dir.filePath(name));
    }
    removeDeadStaging(parent, [](const QString&) { return true; });
}

QString makeStagingFolder(const QString& target)
{
    recoverStagedFolders(target);
    for (int attempt = 0; attempt < 20; ++attempt) {
        const QString staging = besideName(target, "new");
        checkFault(Step::Create, staging);
        if (::mkdir(nativeName(staging).constData(), 0777) == 0)
            return staging;
        if (errno != EEXIST)
            raise(Step::Create, staging, errno);
    }
    throw Error(Step::Create, target, QStringLiteral("no free staging name"));
}

bool recoverFolder(const QString& target)
{
    const QFileInfo info(target);
    if (info.exists())
        return true;
    const QDir parent(info.absolutePath());
    const QFileInfoList aside =
        parent.entryInfoList({QStringLiteral(".") + info.fileName() + QStringLiteral(".old-*")},
                             QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    if (aside.isEmpty())
        return false;
    // A rename changes a folder's status time, not its content's.
    const QFileInfo* last = &aside.first();
    for (const QFileInfo& f : aside)
        if (f.metadataChangeTime() > last->metadataChangeTime())
            last = &f;
    if (std::rename(nativeName(last->absoluteFilePath()).constData(), nativeName(target).constData()) != 0)
        return QFileInfo::exists(target);
    try {
        syncPath(parent.absolutePath(), Step::SyncFolder);
    } catch (const Error&) {
        // The folder is back; only the durability of the rename is in doubt.
    }
    return true;
}

void swapFolderIntoPlace(const QString& ready, const QString& target, bool exchange)
{
    const QString parent = parentOf(target);
    // Former content a crash left aside is the target's, not to be
    // passed over by a swap into an empty place.
    recoverFolder(target);
    // A link in the target's place is exchanged like a folder, and goes
    // with the former content; it lends the new folder no permissions.
    const bool link = isLink(target);
    if (!link && !QFileInfo::exists(target)) {
        renameOver(Step::Rename, ready, target);
        syncPath(parent, Step::SyncFolder);
        return;
    }
    if (!link)
        QFile::setPermissions(ready, QFile::permissions(target));
#ifdef RENAME_EXCHANGE
    if (exchange) {
        checkFault(Step::Exchange, target);
        if (::renameat2(AT_FDCWD, nativeName(ready).constData(), AT_FDCWD, nativeName(target).constData(),
                        RENAME_EXCHANGE)
            == 0) {
            syncPath(parent, Step::SyncFolder);
            return;
        }
        if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
            raise(Step::Exchange, target, errno);
    }
#endif
    // The target is missing for a moment between the two renames; a crash
    // there leaves it complete under its ".old" name.
    const QString aside = besideName(target, "old");
    renameOver(Step::Rename, target, aside);
    try {
        renameOver(Step::Rename, ready, target);
    } catch (...) {
        std::rename(nativeName(aside).constData(), nativeName(target).constData());
        throw;
    }
    // The new folder is in place; the old one goes where the caller looks
    // for it, or away when that name is taken meanwhile.
    if (std::rename(nativeName(aside).constData(), nativeName(ready).constData()) != 0)
        removeTree(aside);
    syncPath(parent, Step::SyncFolder);
}

bool replaceFolder(const QString& target, const std::function<bool(const QString& staging)>& fill)
{
    const QString parent = parentOf(target);
    if (!QDir().mkpath(parent))
        throw Error(Step::Create, parent, QStringLiteral("cannot make the folder"));
    const QString staging = makeStagingFolder(target);
    try {
        checkFault(Step::Fill, staging);
        if (!fill(staging)) {
            removeTree(staging);
            return false;
        }
        syncTree(staging);
        swapFolderIntoPlace(staging, target);
    } catch (...) {
        removeTree(staging);
        throw;
    }
    // staging now holds the former content, if there was any.
    removeTree(staging);
    return true;
}

}  // namespace wd::safefile
