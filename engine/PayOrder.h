// The year's payments in pay-date order, and who is paid in the current
// salary month and bonus round.
//
// A payment code is a salary month 1-12 or a bonus round plus 12 (13-16 for
// rounds 1-4). The order has 16 positions, numbered from 1; element 0 of the
// arrays below is not used.
#pragma once

#include "engine/EngineData.h"
#include "platform/core/datetime.h"

#include <QString>

#include <array>

namespace wd {

namespace db {
class Dataset;
}

using TSikyuOrder = std::array<int, 17>;
using TSikyuDates = std::array<TDateTime, 17>;

// The calendar the order is built from (the company record's, by default).
struct PayCalendar {
    std::array<TDateTime, 13> KyuyoSikyu{};   // pay date of month m
    std::array<TDateTime, 13> KyuyoSimebi{};  // closing date of month m
    std::array<TDateTime, 5> SyoyoSikyu{};    // pay date of round r
    int SyoyoKaisuu = 0;
    int NenchoSyori = 0;
    int KyuyoKaisiMM = 1;
    int SyoyoKaisiKai = 1;
    int Simebi = 0;   // closing day, 99 the month's last
    int Sikyubi = 0;  // pay day, 99 the month's last
    bool operator==(const PayCalendar&) const = default;
};
PayCalendar companyPayCalendar();

// The order itself. A bonus paid on the day of a salary month goes before
// the December salary while the company's year-end adjustment is done with
// that salary, after it when it is done with a bonus round, and otherwise
// by which of the two was started (or by the place the processing recorded
// for the round in taihiPlace[r], Set(r + 4) of tTaihiKbn). Months fill the
// positions the bonuses left.
TSikyuOrder payOrder(const PayCalendar& cal, const engine::KakuteiFlags& flags,
                     const std::array<QString, 5>& taihiPlace);

// The pay date of salary month m by the pay-day rule: the day Sikyubi (99
// the last day) in the month of its closing date when that day comes after
// the closing day, else in the month after. 0 when the month has no
// closing date.
TDateTime salaryPayDate(const PayCalendar& cal, int month);

// Fills order[1..16] from the company record and the processing flags.
// False after a reported database error ("procSikyuJyuni"), with the
// positions not yet filled left 0.
bool procSikyuJyuni(TSikyuOrder& order);

// The order with each position's pay date and closing date (for salary
// months from KyuyoKaisiMM on and bonus rounds from SyoyoKaisiKai on), and
// position: the place of the payment being processed, found by walking the
// started and finalised flags. False after a reported database error.
bool funcGetSikyuKai(TSikyuOrder& order, TSikyuDates& payDates, TSikyuDates& closingDates, const QString& caption,
                     int& position);

// A payment before the current one (CurShikyuKai, a bonus round when bonus):
// mode 0 the nearest salary month or bonus round in the order (bonus rounds
// only for an employee of the engine's tblSyain who receives bonuses), mode
// 2 the same whatever the employee; mode 1 the salary month paid in the
// calendar month before the current bonus round's pay date (the latest
// when several are). 0 when none. Database errors reach the caller.
int funcZenkaiSikyuGet(bool bonus, int mode);

// Whether the employee of the row (mSyain) is paid in the current salary
// month and bonus round: 0 in both, 1 in neither, 2 in the bonus round
// only, 3 in the salary month only. Database errors reach the caller.
int funcSimebiCheck(db::Dataset& syain);

// The same from the row's dates, for the given calendar and month and round
// in process; lastClosing is the previous year's last closing date (the
// closing before month 1).
int simebiCheck(const PayCalendar& cal, int month, int round, TDateTime lastClosing, TDateTime nyusyaDay,
                int syugyoKbn, TDateTime taisyokuDay, bool nonSyoyo);

}  // namespace wd
