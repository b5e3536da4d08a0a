// Routines of the version-up steps that stand on their own: conversions of
// values the steps apply row by row.
#pragma once

#include "dataselect/versionup/StepFrame.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

#include <QString>

#include <functional>

namespace wd::versionup {

// Hours as decimals (7.5) in the hours-and-minutes notation (7.30): the
// minutes written as the two decimals. A value without a fraction is
// unchanged.
double funcJifunHenkan(double hours);

// The display form of a coded formula or condition: item signs become the
// item's name in ［］ (salary) or 〔〕 (bonus), a personal unit price (the
// sign and "K") in 「」 or 『』, a unit price's sign ("KE…") its name in
// ｛｝, the special values their names in 《》; operators become their
// full-width forms, "and"/"or" ＆/｜; other characters (spaces) go. A sign
// no table knows stays as it is, between ［］.
struct TFormulaNames {
    // By sign: the item's name and pay kind, the unit price's name.
    std::function<bool(const QString& sign, QString& name, int& shikyuKubun)> item;
    std::function<bool(const QString& sign, QString& name)> unitPrice;
};
QString funcFormulaDisplay(const QString& coded, const TFormulaNames& names);

// The payment history of the processing year made again from the
// payslips (step 1.13-16): one row per employee and salary month and bonus
// round in process, keys from the counter BMEISAI. The table is empty.
void procBeforeMeisaiRebuild(const db::Database& db);

// The dependant counts of one row of tFuyouSet made again from the row's
// own marks and the employee's family rows in tFamily (the counts the
// dependants window shows for the income tax), and its aged-person mark
// cleared. Only the stored codes count: no birth date, no age. The row is
// in edit mode; the caller posts it.
void procFuyouNinzuSet(db::Table& fuyouSet, const db::Database& db);

// The social-insurance history brought to its layout of 1.19-32 (step
// 1.19-32): every revision, years back too, with the premium rates of the
// company's first row as they stand, its remuneration from the health
// insurance's standard amount, and work copies of its difference columns.
void procSyahoRates(StepContext& ctx);

}  // namespace wd::versionup
