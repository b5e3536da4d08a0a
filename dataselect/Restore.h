// The restore of a company folder from a backup: the backup library
// unpacks the archive into the work folder, the restored data is brought
// up to date there, and only then does it replace the folder, whole.
#pragma once

#include <QString>

namespace wd::dataselect {

// The work folder every restore unpacks into.
inline const QString kWorkFolder = QStringLiteral("\\Holdra\\Kelton\\Db\\Temp");
// Data versions above this one keep My Numbers and their access log.
constexpr int kMyNumberDataVersion = 600000;

// The archiver's answer when the archive holds another company.
inline const QString kOtherCompanyMode = QStringLiteral("3");

// Loads the backup library and lets the user pick an archive and unpack it
// into the work folder, checked against the target's company; mode
// receives the library's answer. False when the library cannot be loaded
// (told), or the user stopped, or the unpacking failed (the library tells).
bool funcDataRestore(const QString& target, QString& mode);

// Restored branch data: the year-end figures of every employee are taken
// from the insurance declarations; the year-end rows of employees the data
// no longer has are deleted. One transaction on the work folder. Raises
// db::DbError.
void updateYearEndFigures(const QString& workFolder);

// The My Number access log of the folder being replaced is kept: the
// restored log becomes the old log plus every restored row it lacks. One
// transaction on the work folder; nothing happens when either folder has no
// log. Raises db::DbError.
void mergeAccessLog(const QString& target, const QString& workFolder);

}  // namespace wd::dataselect
