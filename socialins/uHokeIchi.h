// The insurance premium list "保険料一覧表" of the salary month or bonus
// round in process: for each chosen employee the bases, the insured shares
// deducted on the payslip and the employer shares (the whole premium by the
// company's rates less the deduction) of health, pension, pension fund and
// employment insurance, the child-care levy and the row's total. The
// payslips are recalculated first, once, in one transaction committed
// before anything is shown; the figures are then worked out once for
// every rendering of the list.
#pragma once

#include "foundation/core/uGfunc.h"
#include "platform/core/datetime.h"

#include <QList>
#include <QString>

#include <array>
#include <stdexcept>
#include <vector>

namespace wd::db {
class Database;
}

namespace wd::socialins {

// The twelve values of a row: 0 health base, 1 health insured, 2 health
// employer, 3 pension base, 4 pension insured, 5 pension employer, 6 fund
// insured, 7 fund employer, 8 employment insured, 9 employment employer,
// 10 child-care levy, 11 total (1, 2 and 4 to 10).
using THokeIchiValues = std::array<Currency, 12>;

// What one payslip brings to its row, as read.
struct THokeIchiInput {
    bool bonus = false;
    TDateTime payDate = 0;  // the round's pay date (bonus)
    bool KenkoFlg = false, KaigoFlg = false, KonenFlg = false, KikinFlg = false, KoyoFlg = false,
         MenjyoFlg = false;
    int JyugyoinKbn = 0;
    int KoyoCompKbn = 0;
    Currency KenkoHoken_A, KonenHoken_A;
    Currency W;  // wages of the items under employment insurance
    Currency B;  // bonus of the items counted as remuneration
    Currency dedHealth, dedPension, dedFund, dedKoyo;
    int charged[4] = {0, 1, 1, 1};  // [1] health, [2] pension, [3] fund
    double healthRate = 0;          // the prefecture's four rates summed (salary or bonus)
    Currency earlierHealth;         // bonuses of the fiscal year already counted against the cap
    Currency earlierPension;        // bonuses of the same month already counted against the cap
};

// The row of one payslip by the company record's rates and joins
// (KaisyaDef) and the cap of the round (KenpoSyoyoMax).
THokeIchiValues funcHokeIchiValues(const THokeIchiInput& in, Currency healthCap);

struct THokeIchiLine {
    int SyainKey = 0;
    QString SyainCD, SyainNM, KenkoNO;
    std::array<QString, 4> BumonCD, BumonNM;  // levels 1-4
    THokeIchiValues v{};
};

// A run that cannot be finished; the message names the employee.
class THokeIchiError : public std::runtime_error {
public:
    explicit THokeIchiError(const QString& message)
        : std::runtime_error(message.toStdString()), text(message)
    {
    }
    QString text;
};

// The payslips of the chosen employees for the pay kind (0 salary, 1
// bonus) and month or round, in employee-code or department order (sort
// 1): recalculated when the month or round is in process and not
// finalised, then their rows. Everything is written in one transaction,
// committed before the rows are returned; a failure rolls it back and is
// raised (THokeIchiError naming the employee, or the table layer's error).
std::vector<THokeIchiLine> funcHokeIchiGather(const db::Database& company, int kind, int round, const QList<int>& keys,
                                              int sort, const QString& caption);

// "#,##0" of whole yen, "#,##0.00", "#,##0.000", and thousands "#,##0千".
QString funcHokeIchiText(Currency c, int decimals);
QString funcHokeIchiThousands(Currency c);

}  // namespace wd::socialins
