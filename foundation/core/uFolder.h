// Emptying, deleting and copying whole folders (data folders, backup slots,
// the work folder), deleting and copying groups of files by name pattern,
// counting rows, and compacting and rebuilding tables.
//
// Paths are texts in the system's form ("\Holdra\Kelton\Db\Temp") or
// native; each component matches what exists without regard to case.
// A folder's tables live in its one tables file, so for the pattern routines
// a table "tMeisai" of the folder is the file "tMeisai.DB": deleting or
// copying it works on the table inside that file. The tables file itself,
// with its companions and the lock file, is never touched as bytes by a
// pattern; the folder routines treat it as one whole.
//
// Hidden files (names beginning with ".") are neither deleted nor copied
// by the folder routines, as hidden files were not listed by them.
//
// Symbolic links are never followed: one inside a folder is deleted or
// copied as a link; one standing in the place of the folder a routine is
// given goes as a link where the folder would go or be made afresh
// (funcFolderDelete, funcFolderReCreate, the destination of
// funcFolderCopy), and funcFolderClear refuses it with a message naming it.
#pragma once

#include <QString>
#include <QVariantMap>

namespace wd::db {
class Table;
}

namespace wd {

// Deletes every file of the folder and, recursively, of its subfolders;
// the folders stay. A tables file open in this process is closed first; one
// that another process uses, or a read-only file (no owner write
// permission), cannot be deleted: false at the first such entry, the later
// entries stay. True for a missing or empty folder.
bool funcFolderClear(const QString& folder);

// funcFolderClear, then removes the folder itself unless it is a drive
// root; the removal fails silently while subfolders remain. True unless a
// file could not be deleted.
bool funcFolderDelete(const QString& folder);

// Empties an existing folder (funcFolderClear, whose result is not used) and
// creates it with every missing parent. False for an empty path or when the
// folder cannot be created.
bool funcFolderReCreate(const QString& folder);

// Makes dest an exact copy of source, files and subfolders. Refused, with
// nothing touched:
//  - a missing source;
//  - a dest that is source itself, lies below it, or holds it (with a
//    message naming both);
//  - a source (or dest) whose tables another process has open: the warning
//    "このフォルダはロックされています。<" + folder + ">".
// The copy is made in a hidden sibling of dest and renamed into place, so a
// failure leaves dest as it was. Tables files are copied through the table
// layer's online backup, consistent even while in use. A dest whose tables
// this process has open is closed before it is replaced.
// Symbolic links are copied as links, never followed.
bool funcFolderCopy(const QString& source, const QString& dest);
// True when the last funcFolderCopy failed because the destination's disk
// had no room for what it copied.
bool funcFolderCopyLackedSpace();
// Why the last funcFolderCopy failed, naming the file or folder and the
// cause ("ディスクの空き容量が足りません。<…>"); empty after a success, and
// after a refusal it told itself.
QString funcFolderCopyFailure();
// What a restore that replaced nothing tells: that it failed, that the data
// is as it was, and why (failure, naming the file or folder and the
// cause) when that is known.
QString restoreFailedMessage(const QString& failure);

// True, after telling the user, when the data folder a restore would
// replace (system or native path) is itself a symbolic link. A restore
// replaces the folder whole: through the link it would replace the link
// with a folder of its own and leave the place it leads to with the old
// data, unseen by anyone; and that place may be no company of this
// program's at all. The message names the link and where it leads.
// action names what is refused (a copy onto the folder, its repair, its
// conversion replace it as a restore does).
bool refuseLinkedFolder(const QString& folder, const QString& action = QStringLiteral("復元"));

// Deletes every file folder\prefix*.ext (hidden files excepted) and every
// table whose file name matches; ext "*" matches any extension. False at the
// first entry that cannot be deleted (the later ones stay); true when
// nothing matches. Shows the hourglass while it works.
bool funcFileDelete(const QString& folder, const QString& prefix, const QString& ext);

// Copies every file source\prefix*.ext (hidden ones too) into dest,
// overwriting, each written beside its target and renamed into place; every
// matching table is copied into dest's tables, replacing a table of that
// name. False at the first failed copy, and when source and dest are one
// folder. Shows the hourglass while it works.
bool funcFileCopy(const QString& source, const QString& dest, const QString& prefix, const QString& ext);

// The number of rows of table (a table name, optionally quoted and followed
// by a correlation name: "\"mKoumoku.db\" Mkoumoku"), restricted by where
// when it is not empty, on the database (alias or folder) databaseName.
// The table must be one of that database's tables. where is written by the
// caller from field names and parameters; every value in it is a named
// parameter (":Kind") bound from params. -1 after a reported error.
int funcRecordCount(const QString& table, const QString& where, const QString& caption, const QString& databaseName);
int funcRecordCount(const QString& table, const QString& where, const QVariantMap& params, const QString& caption,
                    const QString& databaseName);

// Gives the space of deleted rows of the folder's tables file back. False
// when the table is not in the folder or the file cannot be compacted (a
// transaction of this or another program is running).
bool funcTablePack(const QString& folder, const QString& table, const QString& caption = QString());
bool funcTablePack(const QString& folder, const db::Table& table, const QString& caption = QString());

// Rebuilds a damaged table, tablePath being its folder and file name
// ("\Holdra\Kelton\DB\DAT001\tMeisai.DB"): every row that can be read is
// written into a fresh table of the same definition. In the work folder
// \Holdra\Kelton\Db\Temp the table "backup" keeps the rows as read before
// the rebuild, "keyviol" the rows that repeated a unique key, "problem" the
// rows that could not be written. False when the table cannot be read or
// rebuilt.
bool funcTableRebuild(const QString& tablePath);

// Whether the system protects its drive root so that "C:" must become the
// documents folder: never here.
bool funcVistaCheck();

// text unchanged; on a system of funcVistaCheck "C:" would become the
// user's documents folder.
QString funcMyDocuments(const QString& text);

// The program's own folder that holds nativePath, "" when none does: the
// product folder of the current drive or of a mapped drive letter, and
// every folder whose tables this process has open. Files written for the
// user (text exports and the like) never go there: a wrong name would
// replace a tables file, its journal or the settings.
QString funcProgramFolderOf(const QString& nativePath);

// Where the saves of the data keep their archives on the drive the
// operator chose: the archive (or the older product's) in the folder
// DB_COMP of a fixed drive, or with its volumes at the root of a floppy
// drive (A:, B:).
inline const QString kSaveArchiveFolder = QStringLiteral("DB_COMP");
inline const QString kSaveArchiveName = QStringLiteral("ORVELANDB.LZH");
inline const QString kOlderSaveArchiveName = QStringLiteral("KELTONDB.LZH");
inline const QString kSaveVolumeBaseName = QStringLiteral("DBDK");

// Why a file written for the user (a text export, a list, a bank-transfer
// or filing file, a PDF) may not be written at nativePath; "" when it may.
// Every writer of such files asks before it writes anything. Refused, with
// the file named: a path the system cannot take whole; anything onto or
// into the program's own folders (funcProgramFolderOf), the company's data
// folder with its backups, or the folders of the save archives of any
// drive, whichever way the path leads there (a drive letter, "..", a link
// on the way or at the file itself).
QString funcOutputRefusal(const QString& nativePath);

}  // namespace wd
