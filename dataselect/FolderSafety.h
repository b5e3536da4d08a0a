// Guards of the commands that replace or empty a whole data folder.
#pragma once

#include <QString>
#include <QStringList>

namespace wd::dataselect {

// The files of a folder and its subfolders, as paths relative to it,
// sorted; the lock file is left out (empty subfolders are nothing to lose).
QStringList folderFiles(const QString& folder);

// Before a folder that holds no company is emptied or replaced: when it
// holds files, they are listed and the user is asked. True to go on.
bool confirmEmptying(const QString& folder);

// True when another part of this program (the shell, with its own table
// layer) has the folder's tables open. Such a folder cannot be replaced
// under it; the user is told.
bool refuseOpenInProgram(const QString& folder);

// Empties a folder by moving it aside whole and putting an empty folder in
// its place, then deleting what was moved aside. False, with the folder
// untouched, when it cannot be moved (in use, no permission).
bool discardFolder(const QString& folder);

}  // namespace wd::dataselect
