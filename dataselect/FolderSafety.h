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

// True, after telling the user why, when the folder is in use now: another
// program of this or another workstation holds it open, another part of
// this program (the shell, with its own table layer) does, or an in-use
// row of another operator or workstation is in it. Commands that replace
// or remove a folder ask again at the moment they act, however long their
// boxes were up. opCode: the caller's own operator code, whose row of
// this workstation does not count.
bool refuseInUse(const QString& folder, const QString& opCode);

// Empties a folder by moving it aside whole and putting an empty folder in
// its place, then deleting what was moved aside; the folder is held
// exclusively meanwhile, so nobody can open it in between. False, with the
// folder untouched, when it cannot be held or moved (in use, no
// permission).
bool discardFolder(const QString& folder);

}  // namespace wd::dataselect
