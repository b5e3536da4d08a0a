// The reports' choices kept in the company's option row (Set<n> of
// tTaihiKbn.DB) between runs; engine::readTaihiSet reads them.
#pragma once

#include <QString>

namespace wd::payreports {

// Stores text into Set<n>; an emptied table gets its one row back. Raises
// db::DbError.
void procTaihiSetWrite(int n, const QString& text);

}  // namespace wd::payreports
