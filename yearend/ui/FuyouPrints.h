// The two lists of the family window's F3: "本人･配偶者/扶養人数一覧表", one
// employee a page, and "扶養親族一覧表", a ruled table of the dependants,
// each employee on pages of his own.
#pragma once

#include "yearend/FuyouData.h"

#include <QList>
#include <QString>

namespace wd::yearend {

// The creation-date text of the lists: "%4d 年 %2d 月 %2d 日", or the era
// name and year of the date, a blank, and month and day; empty for 0.
QString funcListDateText(TDateTime date, const QString& caption);

// Build the list of the employees of keys into MyReport. False when there
// is nothing to print: no summary row (the self and spouse list, silently)
// or no dependant ("対象データが１件も登録されていません。").
bool procPRFuyouList(const QList<int>& keys, const TFuyouLaw& law, const QString& dateText);
bool procPRFamilyList(const QList<int>& keys, const QString& dateText);

// The F3 run: the print dialog, then the chosen list printed or previewed.
void procFuyouPrint(const QString& caption, const TFuyouLaw& law);

}  // namespace wd::yearend
