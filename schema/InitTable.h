// The payroll tables of a new company.
#pragma once

#include "schema/SeedSupport.h"

#include <QString>

namespace wd::schema {

// Creates the 70 payroll tables of the catalogue in dataFolder (a system or
// native path of an existing folder), empty and in catalogue order, each
// replacing a table of its name; writes the single row (1, 0, 0, 0, 0, 0)
// of tChoReCnt.DB; then makes the backup slots Backup01 to Backup03, each
// holding an empty file Bak01 to Bak03 (an existing slot keeps its other
// files). Progress runs from 0 to 64.
//
// All tables are made in one transaction, or in the caller's when one
// runs. A database error is reported with caption and "procInitTable" and
// gives false, its own transaction rolled back; a backup slot that cannot
// be made is reported too and gives false.
bool procInitTable(const QString& dataFolder, const QString& caption, const ProgressFn& progress = {});

// The backup slot n (1 to 3) of a data folder and the file inside it.
QString backupSlotFolder(const QString& dataFolder, int n);
QString backupSlotFile(const QString& dataFolder, int n);

}  // namespace wd::schema
