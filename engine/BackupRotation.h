// Three rotating copies of the company's data folder, made before a run
// that changes many rows: Backup01 (newest) to Backup03 (oldest), inside
// the data folder.
#pragma once

#include <QString>

#include <memory>

namespace wd::db {
class Database;
class SlotRotation;
}  // namespace wd::db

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
// that undo() puts every slot back as it was. The rotation is journalled
// beside the slots: a rotation neither kept nor undone (the program killed
// or gone down) is settled by the next opening of the data folder, kept
// when the company's transaction committed and taken back otherwise. An
// object that goes with its rotation open takes it back, unless the
// company's transaction committed with its mark.
class TBackupRotation {
public:
    TBackupRotation();
    ~TBackupRotation();
    TBackupRotation(const TBackupRotation&) = delete;
    TBackupRotation& operator=(const TBackupRotation&) = delete;

    // funcUpdateBeforeBackup's copy and rotation; false, every slot as it
    // was, when it fails. Without a database the rotation stands once its
    // renames are done; with the company's database it stands only when a
    // transaction of it commits with its mark (written at once when the
    // database is in a transaction, else by mark()).
    bool rotate();
    bool rotate(const db::Database& company);
    // A rotation bound to the company's database before its transaction
    // began: the mark that makes the commit keep it, written into that
    // transaction. Raises DbError.
    bool mark(const db::Database& company);
    // The rotation stays; the oldest slot goes.
    void keep();
    // The slots become what they were before rotate(); false when a slot
    // could not be moved back (the next opening of the folder finishes it).
    bool undo();
    bool pending() const;
    // The message of a failed rotate(): "データのバックアップに失敗しました。"
    // and, when it can be told, the cause and the file or folder that
    // stopped it (a file where a slot belongs, a FIFO in the data folder,
    // a full disk).
    QString failureMessage() const;

private:
    bool rotateWith(const db::Database* company);
    std::unique_ptr<db::SlotRotation> rotation_;
    QString failure_;
};

// Copies the files of source (not its sub-folders, not its links, not the
// lock files of the database engine) into target, replacing files of the
// same name. The tables file goes through the table layer's online backup,
// so a copy of an open folder is consistent. A missing or empty source gives true;
// false at the first file that cannot be copied, with failure naming it
// and the cause.
bool funcFolderFileCopy(const QString& source, const QString& target);
bool funcFolderFileCopy(const QString& source, const QString& target, QString& failure);

// Deletes the files (not the sub-folders) of a folder; a missing or empty
// folder gives true, false at the first file that cannot be deleted.
bool funcFolderFileDelete(const QString& folder);

}  // namespace wd
