// The File menu's "データ保存" and "データ復元": the questions of the My
// Number rules, then the save or restore of the data folder through the
// archiver.
#pragma once

namespace wd {

// Saves the data folder (SysDef.DataPas), with its My Numbers only when a
// My Number administrator confirms with the My Number password.
void M_F_AClick();

// Restores an archive over the data folder and points the company
// database at it again.
void M_F_BClick();

}  // namespace wd
