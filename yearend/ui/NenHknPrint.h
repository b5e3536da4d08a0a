// "年調データ一覧表": the year-end inputs of the chosen employees, fifteen
// to an A4 landscape page, with the deductions recomputed from the
// premiums (the entry window's F3).
#pragma once

#include "yearend/NenHkn.h"

#include <QList>
#include <QString>

namespace wd::yearend {

// Builds the list of the employees of keys (order 0 by code, 1 by
// department) into MyReport. False with "対象データが１件も登録されていま
// せん。" when none of them has a row.
bool procNenHknListCreate(const QList<int>& keys, int order, const QString& dateText);

// The F3 run: the print dialog, then the list printed or previewed.
void procNenHknListPrint(const QString& caption);

}  // namespace wd::yearend
