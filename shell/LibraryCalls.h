// The calls into the other deliverables, each loaded by name for the one
// call and freed after it: the data-folder choice of dbpicker, the backup
// and restore of archiver, and the exchange with the outsourcing host
// through linkmail.
#pragma once

#include "foundation/core/SysRecords.h"

#include <QString>

namespace wd {

// The exports as the libraries give them (extern "C").
using DBSelectFn = bool (*)(TSystemDef* sysDef, bool allowWrite, bool* userAllowed);
using AHozonFn = bool (*)(const char* dataPath, const char* otherPath, char* mode);
// reply and outFolder are kLinkmailTextSize-byte zero-terminated buffers the
// library may rewrite; branch is the branch selection (never filled here).
inline constexpr int kLinkmailTextSize = 256;
using ALinkmailFn = void (*)(TKaisyaDef* rec, int kind, char* reply, char* outFolder, void* branch,
                             const char* folder);

// Chooses (again) the data folder through dbpicker until an allowed folder
// with data is chosen, points the company database at it and writes the
// in-use record. A library that cannot be loaded is told and nothing else
// happens. When the choice is given up with no folder holding data, the
// user may end the program instead of choosing again: false then.
bool procDBSelect();

// Archives the data folder (archiver mode "0"); false when the library
// cannot be loaded or the archiver failed.
bool funcDataHozon(bool save);
// The same for another folder (a copy made for the save).
bool funcDataHozonFolder(const QString& folder);

// Restores an archive into the work folder after the archiver compared it
// with the data folder; ArchiverMode then holds "2" for the same company
// or "3" for another one.
bool funcTempFukugen();
extern char ArchiverMode[8];

// Puts the data folder back from \Holdra\Kelton\Mt_bak, where the
// communication library keeps it before it restores a package: the copy is
// checked (a readable company database), staged beside the folder and
// swapped in, so that a failure or a kill leaves the folder whole. False,
// told, when it could not be done.
bool funcMtBakRestore(const QString& dataPas);
// Empties Mt_bak after a received package was merged.
void funcMtBakEmpty();

// The output text of the communication library, when it wrote one, shown
// as an error (a refused package's reason, a mail failure).
void procLinkmailOutput(const char* out);

// One exchange with the host: kind 6 send, 7 receive, 8 print-approval
// mail. reply receives the library's reply ("fukugen" after a restored
// package).
void procDataSoujyu(int kind, QString& reply);

}  // namespace wd
