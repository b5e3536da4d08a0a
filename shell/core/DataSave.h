// Saving the data folder through the archiver, with or without the
// company's My Numbers, and restoring an archive over it. My Numbers leave
// the workstation only when a My Number administrator confirms with the My
// Number password; a save without them archives a copy from which they
// were removed, so the data folder itself never loses them, not even for a
// moment. A restore keeps the access log of the data it replaces.
#pragma once

#include "shell/core/AutoBackup.h"

#include <QString>

#include <functional>

namespace wd::admin {

inline const QString kMainCaption = QStringLiteral("メイン");

enum class SaveKind {
    AsIs,            // the company keeps no My Numbers
    WithNumbers,     // confirmed by an administrator with the password
    WithoutNumbers,  // a copy with the numbers removed
    Nothing,         // the password was not given
};

// The questions of the save: a company with My Numbers is saved with them
// only when an administrator says so and then gives the password
// (passwordGiven asks for it); otherwise without them.
SaveKind decideSave(bool hasMyNumbers, bool administrator, const std::function<bool()>& passwordGiven);

// Fills copyFolder (an existing empty folder) with the data folder's files,
// not its sub-folders (the backup slots keep numbers), and removes from the
// copy every My Number: the company's use flag, corporate number and
// password, the numbers of employees and dependants (each removal logged in
// the copy's access log, process "メイン"), and the payees' numbers of the
// payment records. The copy's file is rebuilt afterwards so that no removed
// number lingers in its free space. Nothing of the data folder changes.
// False when the copy could not be made (failure, when given, then names
// the file and the cause) or a log row not written (told); raises
// db::DbError.
bool makeCopyWithoutMyNumbers(const QString& dataFolder, const QString& copyFolder, const Operator& op,
                              QString* failure = nullptr);

// The whole save: with archive called on the folder to archive (the data
// folder itself, or the copy without numbers in a work folder of its own,
// removed afterwards). The access log of the data folder records a save
// with numbers before it and one without numbers after it succeeded.
// Database errors are reported with "メイン" and "M_F_AClick". True when the
// archiver saved. The connections of this process to the data folder are
// closed before the archiver sees it; the caller reconnects.
bool saveData(const QString& dataFolder, SaveKind kind, const Operator& op,
              const std::function<bool(const QString& folder)>& archive);

enum class DataRestoreOutcome {
    Restored,
    Cancelled,  // the archiver restored nothing
    Refused,    // the archive lacks the My Numbers the data has, or the data folder is a link (told)
    Failed,     // told; the data folder is as it was
};

// The restore: unpack fills the work folder (native path) from an archive
// and gives the archiver's mode text ("2" same company, "3" another). The
// data folder is replaced whole by what was unpacked, its sub-folders
// emptied unless the archive brings them, only after the checks and the
// log merge succeeded; the work folder is emptied afterwards. The caller
// reconnects to the data folder.
DataRestoreOutcome restoreData(const QString& dataFolder, const QString& workFolder, const Operator& op,
                               const std::function<bool(QString& mode)>& unpack);

}  // namespace wd::admin
