// The My Number list ("マイナンバー一覧表"): the employees chosen in the
// employee-selection print dialog among those of the register, each
// followed by the dependants, with their numbers masked or in full. Every
// number printed in full writes its access-log row, on every page produced.
#pragma once

#include "platform/core/datetime.h"

#include <QString>

namespace wd {

class TMNListRows;

// Builds the list of the open rows into MyReport: A4 portrait, 30 lines a
// page. The rows must stay open as long as the report.
void procMNListBuild(TMNListRows& rows, bool full, bool printDate, TDateTime makeDay);

// The print command of the register: keys are the employee keys of its
// list joined by ",", full the state of its "個人番号を伏せ字にしない".
void procPrintMNList(const QString& keys, bool full);

}  // namespace wd
