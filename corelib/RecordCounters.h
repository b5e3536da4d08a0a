// Record counters: the keys of new rows, handed out from the one-row table
// mReCount.db of the company folder named by the DataPas of the company
// record read last (CompanyRecord.h), by funcReCountDraw of the foundation.
#pragma once

#include <QByteArray>

#include <cstdint>

namespace wd::corelib {

// False, with newNo unchanged, when no company record has been read, or as
// funcReCountDraw gives it. When the folder's connection in this process
// already runs a transaction, the draw becomes part of it. Errors are
// reported with the caption "レコードカウントＤＬＬ".
bool funcReCount(const QByteArray& name, std::int32_t& newNo);

// The DataPas bytes of the record the counters draw from; "" when none.
const char* reCountFolder();

}  // namespace wd::corelib
