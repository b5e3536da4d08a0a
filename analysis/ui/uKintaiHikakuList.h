// The attendance comparison lists of the management print menu
// (部門比較勤怠一覧表, 帳票グループ比較勤怠一覧表).
#pragma once

namespace wd::analysis {

// Mode 0 departments, 1 report groups.
void procPRKintaiHikakuList(int mode);

}  // namespace wd::analysis
