// What the driver and the later steps share: the safety copy and index
// repair each later step begins with, the file routines under it, the
// release notes shown after a version-up and the hook before its first
// step.
#pragma once

#include <QString>
#include <QStringList>

namespace wd::versionup {

// The payroll tables the repair treats, in its order; a name marked with
// a trailing '*' only when the folder has it.
const QStringList& repairPayrollTables();
// Treated only when the folder has them.
const QStringList& repairOptionalTables();
// The attendance tables; the last four only when the folder has them.
const QStringList& repairAttendanceTables();

// The copy of the folder's files in its sub-folder BAK, the check and
// reindex of every table (one progress step each), and the copy put back
// when a table is found damaged. BAK is empty again afterwards, and the
// work folder too. False after its message.
bool funcConvertIndexAdd(const QString& dataFolder, const QString& caption);

// The check and reindex of the payroll and the optional tables, and of the
// attendance tables through funcSGIndexAdd. False after its message.
bool funcIndexAdd(const QString& dataFolder, const QString& caption);
bool funcSGIndexAdd(const QString& dataFolder, const QString& caption);

// Copies the plain files of source into dest, overwriting, the tables file
// through the table layer's online backup; the lock files are left out and
// so are sub-folders and links. False at the first copy that fails.
bool funcDataFileCopy(const QString& source, const QString& dest);

// Deletes the plain files of folder matching mask ("*" every one); shows
// "ファイルの削除に失敗しました。" and gives False at the first that cannot go.
bool funcTempFileDelete(const QString& folder, const QString& mask);

// The lines after "[700005]" of the installation's VERUPINFO\VERUPINFO.TXT
// (CP932); none when the file or the line is missing.
QStringList releaseNotesLines();
// Shows them, when there are any.
void procVerupInfo();

// Called once before the first step; nothing to do.
bool funcConvertBeforeBackup(const QString& dataFolder, const QString& caption);

}  // namespace wd::versionup
