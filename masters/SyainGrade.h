// The social-insurance grade of an employee on the employee window: the
// monthly remuneration looked up in the premium grade table in force gives
// the health and pension grades with their standard monthly amounts, and
// these give the monthly premiums of health insurance (basic and specific
// parts), care insurance, the pension and the pension fund, each rounded by
// the company's code of its insurance. A premium stays editable; one that
// differs from the computed amount is marked.
#pragma once

#include "foundation/core/SysRecords.h"
#include "socialins/GradeTable.h"

#include <QString>

#include <optional>

namespace wd::db {
class Database;
}

namespace wd::masters {

// The grades, standard amounts and premiums of one grade row, whole yen.
struct TSyahoGrade {
    int kenkoLevel = 0;
    qint64 kenkoHyojun = 0;
    qint64 kenkoHoken = 0;   // basic part
    qint64 kenkoHokenT = 0;  // specific part
    qint64 kaigoHoken = 0;
    int konenLevel = 0;
    qint64 konenHyojun = 0;
    qint64 konenHoken = 0;
    qint64 kikinHoken = 0;
    bool operator==(const TSyahoGrade&) const = default;
};

// The employee's share of the prefecture's health rates, per mille.
struct TKenpoRates {
    double kihon = 0;    // KihonKyuyoS
    double tokutei = 0;  // TokuteiKyuyoS
};
// The rates of a prefecture; nullopt when the company has no row for it.
// Raises the table layer's error.
std::optional<TKenpoRates> funcKenpoRatesOf(const db::Database& company, int prefecture);

// A premium at the yen by a rounding code: 0 up, 1 down below the percent
// (of a yen) and up from it, any other down.
double funcPremiumRound(double amount, int code, double percent);

// The grades and premiums of a grade row of the edition.
TSyahoGrade funcSyahoGradeOf(const socialins::GradeEdition& edition, const socialins::GradeRow& health,
                             const TKenpoRates& rates, const TKaisyaDef& kaisya);
// The grade row of a remuneration: the highest whose lower bound is not
// above it (the top row above the top bound).
TSyahoGrade funcHousyuLookUp(const socialins::GradeEdition& edition, qint64 housyu, const TKenpoRates& rates,
                             const TKaisyaDef& kaisya);
// The row the grade dialog starts on: the first whose range holds the
// remuneration, the last when none does, the first for no remuneration.
int funcGradeDialogRow(const socialins::GradeEdition& edition, qint64 housyu);

// The look-up of the window (edtHousyuExit): the edition in force, the
// employee's prefecture rates. nullopt when it could not be made: a
// database error (reported), or a prefecture without rates, which is
// refused with its message rather than computed from another row.
std::optional<TSyahoGrade> funcHousyuGrade(const db::Database& company, socialins::GradeTable& grades,
                                           qint64 housyu, int prefecture, const QString& caption);

// A premium differs from the amount computed for it (at the yen).
bool funcPremiumMarked(double premium, double computed);

}  // namespace wd::masters
