// The restore of an automatic backup: the data folder keeps three copies
// made before processing runs, Backup01 (newest) to Backup03, each listed
// with the year and the salary and bonus state it holds; the chosen one
// replaces the data, keeping the access log of the data it replaces, and
// data that uses My Numbers is never replaced by data that does not.
#pragma once

#include <QString>

#include <vector>

namespace wd::admin {

inline const QString kAutoBackupCaption = QStringLiteral("自動保存データ復元");
inline constexpr int kBackupSlots = 3;
// Data versions from this one on keep My Numbers and their access log.
inline constexpr int kMyNumberVersion = 600001;

// The folder of slot 1-3 of a data folder (native paths).
QString backupSlotFolder(const QString& dataFolder, int slot);

// A slot holds a backup when it has the company, closing and finalisation
// tables.
bool slotHoldsBackup(const QString& slotFolder);

// One listed backup.
struct BackupState {
    int slot = 0;  // 1-3
    QString year;
    QString salary;
    QString bonus;
};

// The texts of the list: month 0 "未処理", the month finalised "%d月確定済"
// ("処理済み" for 12), otherwise "%d月処理中"; bonus rounds alike, "処理済み"
// for the last round of the year.
QString salaryStateText(int month, bool finalised);
QString bonusStateText(int round, int rounds, bool finalised);
// "2015年", or the era year of the year's last day in era mode (gengoKubun 0).
QString yearText(int gengoKubun, int year);

// The state a slot holds. Raises db::DbError.
BackupState readBackupState(const QString& slotFolder, int slot);

// The slots that hold a backup, in slot order. A database error is
// reported and ends the list there.
std::vector<BackupState> funcPGridDataSet(const QString& dataFolder);

// The question before a slot replaces the data.
QString restoreQuestion(const BackupState& state);

// MNUse of the folder's company; false for a folder without one. Raises
// db::DbError.
bool folderUsesMyNumbers(const QString& folder);
// Version of the folder's company (0 without the table or field). Raises
// db::DbError.
int folderDataVersion(const QString& folder);

// Who restores: written into the access log.
struct Operator {
    QString code;
    QString name;
    QString pc;
};

enum class RestoreOutcome {
    Restored,
    Refused,  // the slot lacks the My Numbers the data has, or the data folder is a link (told)
    Failed,   // told; the data folder is as it was
};

// Replaces the data folder by the slot's data (procAutoBackupShow's
// restore): the marker "AutoBackup" in the data folder while it runs; the
// slot's in-use rows left out; the access log carried over; the restore row
// logged when the slot uses My Numbers. The slot itself is not changed, and
// the data folder's sub-folders stay. The caller reconnects to the folder.
RestoreOutcome restoreBackupSlot(const QString& dataFolder, int slot, const Operator& op);

}  // namespace wd::admin
