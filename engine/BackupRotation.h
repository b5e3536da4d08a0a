// Three rotating copies of the company's data folder, made before a run
// that changes many rows: Backup01 (newest) to Backup03 (oldest), inside
// the data folder.
#pragma once

#include <QString>

namespace wd {

// Copies the data folder (SysDef.DataPas) into a new slot beside the
// others and rotates: Backup01 becomes Backup02, Backup02 Backup03, the new
// copy Backup01, and the old Backup03 goes. The slots change only when the
// new copy is complete, and all together: on any failure every slot stays
// as it was. Reports three progress steps "更新前データを保存中です。
// しばらくお待ち下さい。" through the engine notice.
bool funcUpdateBeforeBackup();

// Copies the files of source (not its sub-folders, not the lock files of
// the database engine) into target, replacing files of the same name. The
// tables file goes through the table layer's online backup, so a copy of
// an open folder is consistent. A missing or empty source gives true;
// false at the first file that cannot be copied.
bool funcFolderFileCopy(const QString& source, const QString& target);

// Deletes the files (not the sub-folders) of a folder; a missing or empty
// folder gives true, false at the first file that cannot be deleted.
bool funcFolderFileDelete(const QString& folder);

}  // namespace wd
