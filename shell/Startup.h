// The program body of the client: one copy per workstation and none while a
// sibling program runs, the operator table, the data module and the main
// window, the workstation settings, the first run, then the message loop.
#pragma once

#include <QString>
#include <QStringList>

namespace wd {

// The named lock of this program, held from the probes to the end.
inline constexpr char kOwnLockName[] = "LuferioC";

// The sibling programs' locks in probing order (a setting of the build).
QStringList siblingLockNames();

enum class StartState {
    Ready,           // the main window may be shown and the loop run
    AlreadyRunning,  // another copy or a sibling program holds its lock
    Failed,          // a step refused; the user was told
};

// Runs the start up to the message loop. On Ready the program's objects
// stay alive until procShutdown().
StartState funcStartup(const QString& ownLock = QString::fromLatin1(kOwnLockName),
                       const QStringList& siblings = siblingLockNames());
// Frees what the start made, in the reverse order, and releases the lock.
void procShutdown();

// The whole run: funcStartup, the main window and the message loop, then
// procShutdown. The process's exit code.
int funcRunProgram();

// The data modules of the other subsystems, in the order they are made:
// each is a routine registered under the module's name, called with 1 at
// the start to make the module and with 0 at the end to free it.
const QStringList& residentModuleNames();

// The settings record through corelib: true when it was read (and its line
// spacing put right); otherwise the message of a broken installation.
bool funcSysdefLoad();

}  // namespace wd
