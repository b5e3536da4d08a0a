// What runs once before the message loop starts (repairs of the shared
// tables, a fresh work folder, the logon and the choice of the data
// folder), and the in-use record that marks a data folder as being worked
// in by this operator and workstation.
#pragma once

#include <QString>

namespace wd {

// True while this workstation's row exists in the selected data folder's
// mOpInf.db.
extern bool LogonFlag;
// 1 when the user asked not to see the start-up notice again.
extern int NoticeHideFlag;

// True when the message loop may start: false when the operator table
// cannot be repaired, the logon is cancelled or fails.
bool funcFirstRun();

// Writes this operator's in-use row into the data folder (once); false
// after a reported database error.
bool funcLogon();
// Removes it; false after a reported database error.
bool funcLogout();

// The logon of the first run: while the administrator still holds the
// installation's first password, asks for a new one and logs the
// administrator on with it; otherwise shows the logon dialog until someone
// logs on. False when the user gives up or a database error was reported.
bool funcStartLogon();

// Older operator tables gain the columns MNAdmin (False in every row) and
// PwChanged (empty: the password is compared with the first password).
// Raises db::DbError.
void procOperatorSchemaRepair();

// Older municipality tables gain CityId1-3, TownCode2 and Address, filled
// from the town codes and the address parts. Raises db::DbError.
void procTownUpgrade();

}  // namespace wd
