// The pay and bonus comparison lists of the management print menu
// (部門比較給与一覧表, 部門比較賞与一覧表, 帳票グループ比較給与一覧表,
// 帳票グループ比較賞与一覧表).
#pragma once

namespace wd::analysis {

// Kind 0 salary, 1 bonus; mode 0 departments, 1 report groups.
void procPRShikyuHikakuList(int kind, int mode);

}  // namespace wd::analysis
