// The workstation settings record: the single row of mSysdef.db in the
// product folder, read into and written from a TSystemDef. Database errors
// are reported with the caption "corelib.dll" and the routine's name, and
// the routine then gives false.
#pragma once

#include "foundation/core/SysRecords.h"
#include "platform/db/TableDef.h"

namespace wd::corelib {

// The table as the installation lays it.
db::TableDef sysdefTableDef();

// Makes mSysdef.db with its one empty row in a product folder (native or
// system path; the current drive's "\Holdra\Kelton" when empty) that exists.
// A table that is already there is left as it is. False after a reported
// database error.
bool createSysdefTable(const QString& productFolder = QString());

// Fills rec from the first row (an empty table reads as empty texts and
// zeros). After a failure the texts are cleared and the fields before the
// failing column set.
bool funcSysdefRead(TSystemDef& rec);

// Writes every field of rec into the first row, adding the row to an empty
// table. False after a reported database error, the post included; the row
// is then as it was.
bool funcSysdefWrite(const TSystemDef& rec);

}  // namespace wd::corelib
