// Paths as the system writes them ("\Holdra\Kelton\Db\Temp", "DB\mOperator.db",
// "Z:\Holdra\Kelton\DB\DAT001") resolved to directories of this machine.
// The current drive is a directory; components match case-insensitively
// against what exists, as on the platform the data was made on.
#pragma once

#include <QString>

namespace wd::paths {

// The current drive: $WAGEDESK_DRIVE, else ~/.local/share/wagedesk/drive.
QString driveRoot();

// Maps a drive letter ("Z") to a directory; unmapped letters are the
// current drive. An empty directory removes the mapping.
void setDriveDirectory(QChar letter, const QString& directory);
QString driveDirectory(QChar letter);

// The product folder "\Holdra\Kelton" on the current drive.
QString productFolder();

// The folder against which relative system paths resolve (the product
// folder unless set).
void setCurrentFolder(const QString& nativeFolder);
QString currentFolder();

// True when the text is a path in the system's form ("\Holdra", "Z:\",
// "DB\mOperator.db") rather than a native absolute path, which begins
// with "/".
bool isSystemPath(const QString& path);

// The native path of a system path. Each existing component is matched
// case-insensitively; missing components are kept as written. Native
// absolute paths pass through as the system's own names, a backslash in
// them included, except below the current drive, where backslashes part
// the system's names and their case is matched as above. A path inside
// the product folder's work folder "Db\Temp" leads into the process's own
// work folder once it has one (see workfolder.h).
QString resolve(const QString& path);
// The same without the turn into the own work folder.
QString resolveAsWritten(const QString& path);

// Joins a system folder and a name with one backslash.
QString join(const QString& folder, const QString& name);

// Canonical native path for comparisons (symlinks, "." and ".." removed);
// for a path that does not exist, the cleaned absolute path.
QString canonical(const QString& nativePath);

// True when child is folder itself or lies below it (native paths).
bool isInside(const QString& child, const QString& folder);

// Where a path leads, for a path that may not exist yet: the canonical
// form (".." removed, links followed) of what stands, a link at the path
// itself followed too, dangling or not, and the rest as written. A file
// written through a name that is a link, or below a folder that is one,
// lands there.
QString whereItLeads(const QString& nativePath);

// The longest path the system takes, in bytes of the local encoding
// (PATH_MAX less its terminating zero): what an edit of a path holds.
inline constexpr int kPathMax = 4095;
// The file system's limit of one name, in bytes.
inline constexpr int kNameMax = 255;
// Whether the system takes the native path whole: within kPathMax bytes,
// and each name within kNameMax.
bool fitsSystem(const QString& nativePath);

// How far below a drive the program's paths reach at most: a table copy
// staged inside the staging of a data folder, "Holdra/Kelton/DB/" and two
// staging names of 86 bytes each (".new-<pid>-<8 hex>@<workstation>"),
// with room for the file's name.
inline constexpr int kDeepestBelowDrive = 256;
// Why the folder of a drive (native path) cannot be used, in a message
// naming it; "" when it can. Any name the file system takes will do, but
// the path must leave kDeepestBelowDrive bytes below it within kPathMax,
// each of its names must be within kNameMax, and each must read in the
// system's encoding (bytes it cannot read would be written back as other
// names, another folder; the current drive's path as set, $WAGEDESK_DRIVE,
// is read back byte for byte). The one check of a drive: the set-up, the
// start and the server window ask it.
QString driveProblem(const QString& nativeDrive);
// The same for the current drive.
QString currentDriveProblem();

}  // namespace wd::paths
