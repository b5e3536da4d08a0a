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
// its native path. Raises safefile::Error, its message naming the folder,
// when the base is not a private folder of the user's (see workBase) or a
// folder cannot be made.
QString useOwnWorkFolder();

// The own work folder of this process; "" before useOwnWorkFolder().
QString ownWorkFolder();

// Removes the own work folder now and goes back to the shared one (for
// tests; a program keeps its folder until it ends).
void endOwnWorkFolder();

// Where the own work folders live: $WAGEDESK_WORK_BASE, else
// "wagedesk-work" in the user's runtime folder ($XDG_RUNTIME_DIR, when it
// is the user's own and private), else in the user's cache folder
// ($XDG_CACHE_HOME, ~/.cache). The work holds copies of companies with
// their My Numbers: the base is made with mode 0700 when missing, must be a
// folder (not a link, not a file) of the user's own, and is kept at 0700.
// Never a folder of a place every user can write to, where anyone could
// put a link, a file or a folder of their own in its way at every start.
QString workBase();

// Makes folder, when missing, a private folder of the user's (mode 0700)
// and checks that what stands there is one: a folder, not a link, owned by
// the user; wider permissions are narrowed to 0700. Raises safefile::Error
// (step Check or Create) with the message naming the folder.
void ensurePrivateFolder(const QString& folder);

// Removes the work folders of processes that have ended; how many.
int removeLeftovers();

}  // namespace wd::workfolder
