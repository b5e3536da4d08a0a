/*
 * Turns a path in the system's form into a native one: resolveAsWritten picks a base folder (a
 * lettered drive, the drive root or the current folder) and resolveComponents walks the names
 * below it, matching each against the disk. resolve then leads the shared work folder into the
 * process's own. The state kept here is the letter map and the current folder, both behind
 * mapMutex; the environment is read anew at each call. The other functions compare native paths,
 * follow links and check lengths and encoding.
 */
#include "platform/core/paths.h"

#include "platform/core/workfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QMutex>
#include <QStandardPaths>

#include <climits>

namespace wd::paths {

namespace {

// Guards both the letter map and the current folder. It is not recursive, so a holder must not
// call driveDirectory or currentFolder.
QMutex& mapMutex()
{
    static QMutex m;
    return m;
}

QMap<QChar, QString>& driveMap()
{
    static QMap<QChar, QString> map;
    return map;
}

QString& currentFolderRef()
{
    static QString folder;
    return folder;
}

// Finds the entry of dir whose name equals name without regard to case;
// an exact match wins.
QString matchComponent(const QString& dir, const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return name;
    // Trying the name as written first saves a listing, and keeps "db" and "DB" apart where both
    // stand on a case-sensitive disk.
    QFileInfo exact(dir + QLatin1Char('/') + name);
    if (exact.exists())
        return name;
    QDir d(dir);
    const QStringList entries = d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return e;
    // Nothing matched: the name is kept, so the path of a file yet to be made resolves too.
    return name;
}

QString resolveComponents(const QString& base, const QStringList& parts)
{
    QString out = base;
    if (out.size() > 1 && out.endsWith(QLatin1Char('/')))
        out.chop(1);
    for (const QString& p : parts) {
        if (p.isEmpty() || p == QLatin1String("."))
            continue;
        if (p == QLatin1String("..")) {
            // ".." is cut from the text, without asking where a link leads. "/a/b" becomes "/a";
            // "/a" has its slash at 0 and becomes "/", where the climb ends.
            const int cut = out.lastIndexOf(QLatin1Char('/'));
            out = cut > 0 ? out.left(cut) : QStringLiteral("/");
            continue;
        }
        const QString m = matchComponent(out.isEmpty() ? QStringLiteral("/") : out, p);
        out += (out.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + m;
    }
    return out.isEmpty() ? QStringLiteral("/") : out;
}

}  // namespace

QString driveRoot()
{
    const QByteArray env = qgetenv("WAGEDESK_DRIVE");
    QString root = env.isEmpty() ? QDir::homePath() + QStringLiteral("/.local/share/wagedesk/drive")
                                 : QString::fromLocal8Bit(env);
    return QDir::cleanPath(QDir(root).absolutePath());
}

void setDriveDirectory(QChar letter, const QString& directory)
{
    QMutexLocker lock(&mapMutex());
    if (directory.isEmpty())
        driveMap().remove(letter.toUpper());
    else
        driveMap().insert(letter.toUpper(), QDir::cleanPath(directory));
}

QString driveDirectory(QChar letter)
{
    {
        // A letter set by setDriveDirectory goes before its environment variable (WAGEDESK_DRIVE_Z
        // for "z" or "Z"), and that before the current drive. The lock covers the map lookup
        // alone.
        QMutexLocker lock(&mapMutex());
        auto it = driveMap().constFind(letter.toUpper());
        if (it != driveMap().constEnd())
            return *it;
    }
    const QByteArray env = qgetenv(QStringLiteral("WAGEDESK_DRIVE_%1").arg(letter.toUpper()).toLatin1());
    if (!env.isEmpty())
        return QDir::cleanPath(QString::fromLocal8Bit(env));
    return driveRoot();
}

QString productFolder()
{
    // The leading backslash matters: a relative path would make resolveAsWritten ask
    // currentFolder, which falls back to this function, without end.
    return resolve(QStringLiteral("\\Holdra\\Kelton"));
}

void setCurrentFolder(const QString& nativeFolder)
{
    QMutexLocker lock(&mapMutex());
    currentFolderRef() = nativeFolder;
}

QString currentFolder()
{
    {
        // The lock is let go before the fallback, which lists folders on the disk.
        QMutexLocker lock(&mapMutex());
        if (!currentFolderRef().isEmpty())
            return currentFolderRef();
    }
    return productFolder();
}

bool isSystemPath(const QString& path)
{
    // A native path names a file of this machine, whatever its names hold
    // (a backslash among them).
    return !path.startsWith(QLatin1Char('/'));
}

QString resolveAsWritten(const QString& path)
{
    if (path.isEmpty())
        return currentFolder();
    const QString root = driveRoot();
    QString p = path;
    if (!isSystemPath(p)) {
        // Below the drive the system's names and case rules apply (its
        // names hold no backslash: one there parts them); the drive's own
        // path, and a path elsewhere, are taken as they are.
        if (p.startsWith(root + QLatin1Char('/'))) {
            QString below = p.mid(root.size() + 1);
            below.replace(QLatin1Char('\\'), QLatin1Char('/'));
            return resolveComponents(root, below.split(QLatin1Char('/')));
        }
        return QDir::cleanPath(p);
    }
    QString base;
    // "Z:\Holdra\DB" gives the directory of Z and "/Holdra/DB". "Z:DB" gets a slash put before it,
    // so it too starts at the drive's top: there is no current folder per letter.
    if (p.size() >= 2 && p.at(1) == QLatin1Char(':') && p.at(0).isLetter()) {
        base = driveDirectory(p.at(0));
        p = p.mid(2);
        p.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!p.startsWith(QLatin1Char('/')))
            p.prepend(QLatin1Char('/'));
    } else {
        p.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // "\Holdra" starts at the drive root, "DB\x" at the current folder. The empty part before
        // a leading slash is passed over by resolveComponents.
        base = p.startsWith(QLatin1Char('/')) ? root : currentFolder();
    }
    return resolveComponents(base, p.split(QLatin1Char('/')));
}

QString resolve(const QString& path)
{
    const QString native = resolveAsWritten(path);
    const QString own = workfolder::ownWorkFolder();
    if (own.isEmpty())
        return native;
    // The product folder's work folder is this process's own. It is compared
    // without regard to case, as its resolution would match its names: so
    // the folder's path as written compares alike, without a listing.
    const QString root = driveRoot();
    const QString shared =
        root + (root.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + QStringLiteral("Holdra/Kelton/Db/Temp");
    if (native.compare(shared, Qt::CaseInsensitive) == 0)
        return own;
    // The slash after the prefix keeps a neighbour such as "Db/Temp2" out. ".../db/temp/a.txt"
    // becomes the own folder followed by "/a.txt", its tail unchanged.
    if (native.size() > shared.size() && native.at(shared.size()) == QLatin1Char('/')
        && native.left(shared.size()).compare(shared, Qt::CaseInsensitive) == 0)
        return own + native.mid(shared.size());
    return native;
}

QString join(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return name;
    if (folder.endsWith(QLatin1Char('\\')) || folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + (isSystemPath(folder) ? QLatin1Char('\\') : QLatin1Char('/')) + name;
}

QString canonical(const QString& nativePath)
{
    const QFileInfo fi(nativePath);
    // canonicalFilePath is empty for a path that does not exist; the cleaned absolute path then
    // serves, its links not followed.
    const QString c = fi.canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(fi.absoluteFilePath()) : c;
}

QString whereItLeads(const QString& nativePath)
{
    QString path = QDir::cleanPath(QFileInfo(nativePath).absoluteFilePath());
    // Links followed one name at a time from the end; a loop of links
    // gives up after as many as the system follows.
    for (int hops = 0; hops < 40; ++hops) {
        QString head = path;
        QStringList tail;
        // Climbs to the deepest name that stands, keeping the missing ones in tail. exists()
        // follows links and is false for a dangling one, hence the second test. With only "/d"
        // there, "/d/new/x" gives head "/d" and tail "new", "x".
        while (!QFileInfo::exists(head) && !QFileInfo(head).isSymLink()) {
            const qsizetype cut = head.lastIndexOf(QLatin1Char('/'));
            if (cut <= 0)
                break;
            tail.prepend(head.mid(cut + 1));
            head = head.left(cut);
        }
        const QFileInfo at(head);
        if (at.isSymLink() && !at.exists()) {
            // A dangling link: what it names, and on from there.
            const QString target = at.symLinkTarget();
            if (target.isEmpty())
                break;
            // A relative target counts from the link's own folder. The missing names go back on
            // and the search starts over, as the target may itself be missing or below another
            // link.
            path = QDir::cleanPath(QDir(at.absolutePath()).absoluteFilePath(target));
            for (const QString& part : std::as_const(tail))
                path += QLatin1Char('/') + part;
            continue;
        }
        QString out = canonical(head);
        for (const QString& part : std::as_const(tail))
            out += (out.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + part;
        return out;
    }
    // Reached when the hops run out or a link's target cannot be read: the path as far as it was
    // followed.
    return path;
}

// Compilation stops where the system's limits differ from the constants in the header.
static_assert(kPathMax == PATH_MAX - 1);
static_assert(kNameMax == NAME_MAX);

bool fitsSystem(const QString& nativePath)
{
    // The limits count encoded bytes, not characters: in UTF-8 a name of 85 kanji at three bytes
    // each just fits 255, one of 86 does not.
    const QByteArray bytes = QFile::encodeName(nativePath);
    if (bytes.size() > kPathMax)
        return false;
    for (const QByteArray& name : bytes.split('/'))
        if (name.size() > kNameMax)
            return false;
    return true;
}

namespace {

QString unreadableDrive(const QString& drive)
{
    return QStringLiteral("ドライブのフォルダの名前に、この環境の文字コードで読めない文字が含まれているため使用できません。,<%1>")
        .arg(QDir::toNativeSeparators(drive));
}

}  // namespace

QString driveProblem(const QString& nativeDrive)
{
    // The current drive is read from its setting's bytes, which a name of
    // no bytes the system's encoding reads would not give back.
    const QByteArray set = qgetenv("WAGEDESK_DRIVE");
    // Decoding and encoding again must give the same bytes. Only the current drive has its
    // original bytes to compare; for others, the replacement character below is the sign of a
    // failed decoding.
    if (!set.isEmpty() && nativeDrive == driveRoot() && QFile::encodeName(QFile::decodeName(set)) != set)
        return unreadableDrive(nativeDrive);
    if (nativeDrive.contains(QChar::ReplacementCharacter))
        return unreadableDrive(nativeDrive);
    const QString shown = QDir::toNativeSeparators(nativeDrive);
    const QByteArray bytes = QFile::encodeName(nativeDrive);
    for (const QByteArray& name : bytes.split('/'))
        if (name.size() > kNameMax)
            return QStringLiteral("ドライブのフォルダの名前が長すぎるため使用できません。（一つの名前は%1バイトまで）,<%2>")
                .arg(kNameMax)
                .arg(shown);
    // 4095 less 256 leaves 3839 bytes for the drive's own path. Names are checked before this, so
    // an overlong name is reported as such even when the whole path is too long as well.
    if (bytes.size() > kPathMax - kDeepestBelowDrive)
        return QStringLiteral("ドライブのフォルダのパスが長すぎるため使用できません。（%1バイトまで）,<%2>")
            .arg(kPathMax - kDeepestBelowDrive)
            .arg(shown);
    return QString();
}

QString currentDriveProblem()
{
    return driveProblem(driveRoot());
}

bool isInside(const QString& child, const QString& folder)
{
    const QString c = canonical(child);
    const QString f = canonical(folder);
    // The slash keeps "/a/bc" from counting as inside "/a/b"; "/" already ends in one and gets no
    // second.
    return c == f || c.startsWith(f.endsWith(QLatin1Char('/')) ? f : f + QLatin1Char('/'));
}

}  // namespace wd::paths
