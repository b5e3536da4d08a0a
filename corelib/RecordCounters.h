// Record counters: the keys of new rows, handed out from the one-row table
// mReCount.db of the company folder named by the DataPas of the company
// record read last (CompanyRecord.h). The read and the write of a counter
// are one write transaction, so two programs drawing at the same moment
// never get the same key. Errors are reported with the caption
// "レコードカウントＤＬＬ".
#pragma once

#include <QByteArray>
#include <QStringList>

#include <cstdint>

namespace wd::corelib {

// The counters, by their column names; names compare exactly.
const QStringList& recordCounterNames();

// Stores the named counter plus one and gives it in newNo. False, with
// newNo unchanged, when no company record has been read, the name is
// unknown (an error box), the counter holds -1, or the table cannot be
// read or written (reported as "funcReadRecCount" or "funcWriteRecCount").
// When the folder's connection in this process already runs a transaction,
// the draw becomes part of it.
bool funcReCount(const QByteArray& name, std::int32_t& newNo);

}  // namespace wd::corelib
