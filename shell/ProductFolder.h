// Lays a new product folder "\Holdra\Kelton" on the current drive: the
// folder tree, the installation data beside the programs (InitDat, PrintDat,
// the shared code tables of Db\Kubun), the cipher key of the installation,
// and the product-wide tables (settings, eras, window sizes, operators, the
// data-folder list, banks and towns). Run before the first start of the
// program, and safe to run again: whatever already exists is kept as it is.
// A drive the program cannot use (paths::currentDriveProblem) is refused
// with that message, and nothing is made.
#pragma once

#include <QString>
#include <QStringList>

namespace wd {

struct SetupResult {
    bool ok = true;
    QStringList created;  // what this run added, as paths below the product folder
    QStringList errors;
};

// The attendance module is an option the outsourcing firm enables for a
// client: its marker Syuugyo.bmp in the product folder (the glyph of the
// menu's attendance button) shows the attendance menus. A run keeps the
// marker as it is unless told to lay or remove it.
enum class AttendanceOption { Keep, Enable, Disable };

// installFolder: the installation data (default: "install" beside the
// programs).
SetupResult setUpProductFolder(const QString& installFolder = QString(), AttendanceOption attendance = AttendanceOption::Keep);

}  // namespace wd
