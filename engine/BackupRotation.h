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

// The same rotation, held open until the caller keeps it: a processing run
// rotates the slots before it changes the data and keeps the rotation only
// when its transaction commits. Until then the oldest slot waits aside, so
// that undo() puts every slot back as it was; a rotation neither kept nor
// undone is undone when the object goes.
class TBackupRotation {
public:
    TBackupRotation() = default;
    ~TBackupRotation();
    TBackupRotation(const TBackupRotation&) = delete;
    TBackupRotation& operator=(const TBackupRotation&) = delete;

    // funcUpdateBeforeBackup's copy and rotation; false, every slot as it
    // was, when it fails.
    bool rotate();
    // The rotation stays; the oldest slot goes.
    void keep();
    // The slots become what they were before rotate(); false when a slot
    // could not be moved back (the rest are still put back).
    bool undo();
    bool pending() const { return pending_; }

private:
    QString data_;
    bool pending_ = false;
};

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
