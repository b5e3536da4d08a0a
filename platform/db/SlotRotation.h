// Generations of a data folder kept in sub-folders of it ("Backup01"
// newest to "Backup03" oldest), rotated as one outcome with the change
// they guard, across a crash too.
//
// A rotation writes its intent beside the slots first: the journal
// ".rotation.journal", locked by its writer for as long as the rotation
// is open, names the slots and a token. The new generation is built in
// ".<newest>.new"; the renames move the oldest slot to ".<oldest>.old",
// every other slot one place on and the new one in. A rotation bound to a
// transaction on the folder's tables writes its token into that
// transaction, so that the outcome follows the commit: committed, the
// oldest generation goes; not committed, every slot is put back. A
// rotation of its own stands once its last rename is done.
//
// A journal whose writer has gone (its lock is free: killed, crashed, the
// power lost) is settled the same way by the next opening of the folder's
// tables and by the next rotation, before anything reads or rotates the
// slots: renames done are finished or taken back, so every slot is whole
// and the slots are either all as they were or all rotated.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace wd::db {

class Database;

inline constexpr char kRotationJournalName[] = ".rotation.journal";

class SlotRotation {
public:
    // folder: the data folder (native); names: its slot sub-folders, newest
    // first (at least one).
    SlotRotation(QString folder, QStringList names);
    // An open rotation is taken back, unless it is bound to a transaction
    // that has committed with its mark.
    ~SlotRotation();
    SlotRotation(const SlotRotation&) = delete;
    SlotRotation& operator=(const SlotRotation&) = delete;

    // Settles a rotation a process that is gone left open, journals this
    // one and gives the empty folder the new generation is built in; ""
    // when the rotation cannot start (another process's rotation is open,
    // a slot cannot be made, the journal cannot be written). bound: the
    // rotation stands only when a transaction on the folder's tables that
    // carries its mark (markIn) commits; else once its renames are done.
    QString begin(bool bound);
    // The renames; false, every slot as it was and nothing open, when one
    // fails.
    bool rotate();
    // Writes the rotation's mark into the transaction running on db (the
    // folder's tables), after rotate(). Raises DbError.
    void markIn(const Database& db);
    // After the commit: the oldest generation goes, the journal with it.
    void keep();
    // Every slot as it was before begin(); false when a rename back
    // failed (the journal then stays, for the next opening to finish).
    bool undo();
    bool open() const { return fd_ >= 0; }
    // Why the last begin() or rotate() failed, for a message: the cause in
    // words and the file or folder concerned; "" when nothing can be said.
    const QString& failure() const { return failure_; }

private:
    bool settle(bool forward);
    bool failed(const QString& path, int err);

    QString folder_;
    QStringList names_;
    QString token_;
    bool bound_ = false;
    bool rotated_ = false;
    bool marked_ = false;
    int fd_ = -1;
    QString failure_;
};

// Settles a rotation left open in folder by a process that is gone, as
// described above; nothing when there is none or its writer still holds
// it. True when no rotation is left open afterwards.
bool settleSlotRotation(const QString& folder);

// For tests: called after the journal is written (0) and after each rename
// of a rotation (1, 2, ...).
void setSlotRotationHook(std::function<void(int step)> hook);

}  // namespace wd::db
