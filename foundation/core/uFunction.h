// The binding of the shared libraries a program uses throughout its run:
// corelib (settings record, company record, record counters, dates) and
// noticelib (message boxes), bound by name at start by funcDllLoad and freed
// at the end by funcDllFree. The rest of the program reaches corelib only
// through the entry points kept here. Also the help viewer behind every F1
// key, and the program version of the installation's Version.ini.
#pragma once

#include "foundation/core/SysRecords.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace wd {

namespace db {
class Database;
class Table;
}

// ---------------------------------------------------------------------------
// corelib's exports, as the library defines them (extern "C"). Records cross
// by pointer and stay the caller's; texts are zero-terminated CP932. No
// export lets an exception out: each gives its failure value instead.

using SysdefReadFn = bool (*)(TSystemDef* rec);
using SysdefWriteFn = bool (*)(TSystemDef* rec);
// dataPas: the folder, or kNewCompanyMarker followed by the folder of a
// company still being created.
inline const QString kNewCompanyMarker = QStringLiteral("データ初期化");
using GlobalReadFn = bool (*)(TKaisyaDef* rec, const char* dataPas);
using ReCountFn = bool (*)(const char* name, std::int32_t* newNo);
// The DataPas (CP932) of the company record the counters draw from; "" when
// no company has been read.
using ReCountFolderFn = const char* (*)();
using IsleapFn = bool (*)(std::int32_t year);
// The face name a FontKind handle stands for ("" for 0 or an unknown handle);
// the text lives as long as the process.
using FontKindTextFn = const char* (*)(std::uint32_t handle);
// The handle of a face name, the same handle for the same text; 0 for "".
using FontKindHandleFn = std::uint32_t (*)(const char* text);

// ---------------------------------------------------------------------------
// Binding

// Mode 1 binds corelib and noticelib (each is tried even when the other
// failed); a library that cannot be loaded, or lacks one of its entry
// points, is reported with "ＤＬＬがロードできません。(funcDllLoad[1])" and
// makes the result false. The help engine is part of the program and always
// present. Any other mode does nothing and gives true.
bool funcDllLoad(int mode);
// Mode 1 frees what funcDllLoad(1) bound; a library the platform refuses to
// free is reported with "メモリーの解放ができません。" and makes the result
// false. Any other mode does nothing and gives true.
bool funcDllFree(int mode);
bool isCorelibBound();

// The calls into corelib through the bound entry points; false when corelib
// is not bound.
bool funcDllSysdefRead(TSystemDef& rec);
bool funcDllSysdefWrite(TSystemDef& rec);
// Callers set rec.DataPas to the same folder first: the record counters
// draw from the folder named there.
bool funcDllGlobalRead(TKaisyaDef& rec, const QString& dataPas);
// corelib's own connection to the company folder would wait for a
// transaction this program runs there, and then fail: inside such a
// transaction the counter is drawn here, through the program's connection,
// and becomes part of the transaction (rolled back with the rows that use
// it).
bool funcDllReCount(const QString& name, int& newNo);
// The folder text (DataPas) of the company record corelib's counters draw
// from, the one it read last; empty before any, or when corelib is not bound.
QString funcDllReCountFolder();
bool funcDllIsleap(int year);

// The font face of a settings record, through corelib's table of names.
QString funcFontKindText(const TSystemDef& rec);
// False (and nothing changed) when corelib is not bound.
bool procFontKindSet(TSystemDef& rec, const QString& face);

// ---------------------------------------------------------------------------
// Record counters, the one routine behind corelib's funcDllReCount and the
// draw above. The counters are the columns of the one-row table
// mReCount.db; their names compare exactly.

const QStringList& recordCounterNames();

// Stores the named counter of the database's mReCount.db plus one and gives
// it in newNo. The read and the write are one write transaction: the
// database's running one, else one of its own, so that two programs drawing
// at the same moment never get the same key. False, with newNo unchanged,
// for an unknown name (an error box), a counter holding -1 (which is never
// advanced), or a table that cannot be read or written (reported with the
// caption "レコードカウントＤＬＬ" and "funcReadRecCount" or
// "funcWriteRecCount"). Boxes wait only after the write lock is given back.
bool funcReCountDraw(const db::Database& db, const QString& name, std::int32_t& newNo);
// The same for count numbers at once: firstNo and the count - 1 after it,
// as count single draws in a row would hand them out. A count of 0 draws
// nothing and gives true.
bool funcReCountDrawBlock(const db::Database& db, const QString& name, int count, std::int32_t& firstNo);
// The same through a cursor of db's mReCount.db that a run drawing many
// numbers in db's transaction keeps open (closed, or outside a
// transaction: as above).
bool funcReCountDrawBlock(const db::Database& db, db::Table& counters, const QString& name, int count,
                          std::int32_t& firstNo);

// ---------------------------------------------------------------------------
// Help. A help file name such as "Quilloc.chm" stands for the folder of HTML
// pages of that name without its extension in the product folder
// ("\Holdra\Kelton\Quilloc"); a topic is a page path inside it
// ("html\topic6-3.htm"). Pages are shown in one help viewer window, the
// presenter's (none where there are no windows).

constexpr int HH_DISPLAY_TOPIC = 0;
constexpr int HH_CLOSE_ALL = 18;
constexpr int HH_INITIALIZE = 28;
constexpr int HH_UNINITIALIZE = 29;

// Display topic: true when the page is shown; a help book or page that does
// not exist (or a topic that leads outside its book) gives a message and
// false. Close all: closes the viewer. Initialise and uninitialise: nothing
// to do here, true. Any other command gives false.
bool funcHtmlHelp(const QString& helpFile, int command, const QString& topic = QString());
// The native path of a topic's page; "" when it does not exist.
QString funcHelpTopicPath(const QString& helpFile, const QString& topic);
// What every F1 handler calls: the topic of HelpFileName.
void procHelpTopic(const QString& topic);

// ---------------------------------------------------------------------------
// The program version: section [VERSION] of "\Holdra\Kelton\InitDat\Version.ini"
// (MAJOR, MINOR and REVISION), read in this one place.

struct TProgramVersion {
    QString major;  // as written; "" when missing
    QString minor;
    QString revision;
    // MAJOR × 100000 + MINOR × 1000 + REVISION (700005 for 7.0.5), the form
    // of the data version of a company folder; 0 when the file is missing or
    // a value is missing or not a whole number.
    int dataVersion = 0;
};

TProgramVersion funcProgramVersion();
// A Version.ini file by its native path, for tests and tools.
TProgramVersion funcProgramVersionFile(const QString& nativePath);

}  // namespace wd
