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


// The coded form of an arithmetic formula's display form: item names in
// ［］ (salary) and 〔〕 (bonus) become "[sign]", in 「」 and 『』 the item's
// personal unit price "[signK]", unit price names in ｛｝ the unit price's
// sign, the special values in 《》 their codes (an unknown special value
// "[]"); ＋－×÷（） their ASCII forms; half-width digits and "." numbers;
// spaces of both widths nothing. False, with coded untouched, for any other
// character, a malformed number, a name never closed, a name no table
// holds, or a look-up that failed. Any closing bracket ends any opening
// one; names end on character boundaries only. An empty form gives an
// empty coded form.
struct TFormulaLookup {
    // The sign of the item of that pay kind and name; false when none.
    std::function<bool(int shikyuKubun, const QString& name, QString& sign)> item;
    // The sign of the unit price of that name; false when none.
    std::function<bool(const QString& name, QString& sign)> unitPrice;
};
bool funcKeisanSikiConvert(const TFormulaLookup& lookup, const QString& source, QString& coded);
// The same over the form's CP932 bytes, as the tables of older versions
// held it.
bool funcKeisanSikiConvert(const TFormulaLookup& lookup, const QByteArray& source, QString& coded);
// Look-ups over the folder's item master (the items the condition over
// mKoumoku keeps; all when empty) and its unit prices.
TFormulaLookup formulaLookupOf(const db::Database& db, const QString& itemCondition = QString());

// text with the full-width brackets at character position pos (from 0)
// and at pos + 7, around a six-character unit price name, made the unit
// price's brackets ｛｝.
QString procTankaKakkoChange(const QString& text, int pos);

// The payslips and their input rows numbered 1, 2, 3 … in key order, an
// input row following its payslip, and the payslip counter set to their
// number; only when both tables hold the same set of keys (true then).
bool procMeisaiKeyRenumber(const db::Database& db);

// The premium v rounded to whole yen by the company's health rounding
// code: 0 up, 1 up from the threshold percent, any other down.
double funcKenpoRound(double v, int kenpoHasuu, double kenpoHasuuR);

}  // namespace wd::versionup
