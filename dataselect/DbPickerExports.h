// The exports of dbpicker.so, for programs that load it by name.
#pragma once

#include "foundation/core/SysRecords.h"

namespace wd::dataselect {

// funcDllDBSelect(settings, allowWrite, userAllowed): the data selection.
using DBSelectFn = bool (*)(TSystemDef* settings, bool allowWrite, bool* userAllowed);
inline constexpr char kDBSelectSymbol[] = "funcDllDBSelect";

// funcDllDataListCreate(): makes mDataList.db for a new product folder when
// it does not exist yet; false after a reported error.
using DataListCreateFn = bool (*)();
inline constexpr char kDataListCreateSymbol[] = "funcDllDataListCreate";

}  // namespace wd::dataselect
