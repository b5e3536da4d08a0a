// The target of a conversion: a company folder of the older data version
// that the conversion steps fill, built in a staging folder beside the
// slot's folder and put in its place only when the whole run succeeded, so
// that a failed run leaves the slot as it was and no folder behind. A slot
// folder that already holds a company is never written.
#pragma once

#include <QString>

namespace wd::migrator {

// The data version the target is written in: the older set of tables that
// the version-up chain brings to the current version on first use.
constexpr int kTargetVersion = 11526;

// The staging folder beside a slot folder (native paths).
QString funcStagingFolder(const QString& slotFolder);

// True when the folder holds a company (its tables file has mKaisya).
bool funcFolderHasCompany(const QString& nativeFolder);

// Builds the target in staging (native path, made anew): the payroll and
// attendance tables of the older data version, the first rows of a new
// company of this installation (made for the year and month given, data
// only, month-end closing and pay day) carried into them, and the data
// version. Raises db::DbError or std::runtime_error.
void procPrepareTarget(const QString& staging, int year, int month, const QString& caption);

// Puts staging in the place of the slot folder; false, with both as they
// were, when it cannot. Connections to both are closed first.
bool funcPublishTarget(const QString& staging, const QString& slotFolder);

// Removes a staging folder left by a failed run.
void procDropStaging(const QString& staging);

}  // namespace wd::migrator
