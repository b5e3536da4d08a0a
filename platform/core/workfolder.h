// The work folder of the product folder, "\Holdra\Kelton\Db\Temp" (the
// folder of the alias KeltonTemp), holds work tables and files under fixed
// names, and every workstation of a server product folder shares it: two
// workstations or two runs would write over each other's work. A program
// therefore gives itself a work folder of its own: once useOwnWorkFolder()
// has run, every path inside "Db\Temp" resolves into the process's own
// folder (paths::resolve), in the program and in every library it loads.
// The folder goes when the process ends; the folders of processes that
// ended without that (killed, crashed) go when the next one starts.
#pragma once

#include <QString>

namespace wd::workfolder {

// Makes this process's own work folder, when it has none yet, and gives
// its native path. Raises std::runtime_error when it cannot be made.
QString useOwnWorkFolder();

// The own work folder of this process; "" before useOwnWorkFolder().
QString ownWorkFolder();

// Removes the own work folder now and goes back to the shared one (for
// tests; a program keeps its folder until it ends).
void endOwnWorkFolder();

// Where the own work folders live: $WAGEDESK_WORK_BASE, else a folder of
// the user's in the temporary folder of the system.
QString workBase();

// Removes the work folders of processes that have ended; how many.
int removeLeftovers();

}  // namespace wd::workfolder
