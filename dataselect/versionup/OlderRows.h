// The rows of a company of this installation carried back into the layouts
// of an older data version: what a folder of that version would have held
// had it been made then. The version-up chain then brings such a folder to
// the current version as it brings any older folder. Used by the older-data
// conversion (its target starts as the older set with the initial data) and
// by the tests' older folders.
#pragma once

#include "platform/db/TableDef.h"

#include <QString>

namespace wd::db {
class Database;
}

namespace wd::versionup {

// Copies the rows of sourceTable (a table of the attached database
// sourceAlias) into the same table of db by field name, each value in the
// older field's type, with the older forms of the values that changed
// meaning. Fields the source lacks stay empty.
void procCarryRows(db::Database& db, const QString& sourceAlias, const db::TableDef& sourceTable,
                   const db::TableDef& target, int version);

// Takes out of db the items, unit prices and reasons that the steps after
// version add (and the item links to them), as the new company in
// sourceFolder numbers them.
void procPruneLaterAdditions(db::Database& db, const QString& sourceFolder, int version);

}  // namespace wd::versionup
