// How many months' premiums the current payment collects from the employee
// the engine stands on: 0, 1, or 2 and 3 where a first payment after a late
// entry or the last before leaving catches up on months no other payment
// collects.
#pragma once

#include "platform/core/datetime.h"

#include <QString>

#include <array>
#include <optional>

namespace wd {

// Kind 1 health (and care) insurance, 2 welfare pension, 3 pension fund;
// any other kind has no acquisition date. Reads the engine's employee row,
// the company record and the processing flags; writes nothing.
int funcHokenryoCheck(int kind, const QString& caption);
// funcHokenryoCheck of kinds 1, 2 and 3, the payment found once.
std::array<int, 3> funcHokenryoChecks(const QString& caption);

// The rule itself, for one payment.
struct PremiumCase {
    int syugyoKbn = 0;            // working status
    TDateTime nyusyaDay = 0;      // entry date N
    TDateTime taisyokuDay = 0;    // leaving date T (first day of a status-6 leave)
    TDateTime kyusyokuEDay = 0;   // last day of a status-6 leave
    TDateTime getDay = 0;         // acquisition date G of the asked insurance
    int simebi = 0;               // closing day, 99 the month's last
    int sikyubi = 0;              // pay day, 99 the month's last
    int cyousyuTaisyo = 0;        // 0 own month, 1 month before, 2 two months before
    bool bonus = false;           // the payment is a bonus round
    TDateTime payDate = 0;        // P
};
int premiumMonths(const PremiumCase& c);

// funcHokenryoCheck of the kinds asked for one payment of the current
// employee: the payment found at the first kind asked, each kind's months
// when first asked, so that an insurance the company or the employee does
// not join costs nothing.
class PremiumMonthsOfPayment {
public:
    explicit PremiumMonthsOfPayment(const QString& caption) : caption_(caption) {}
    int months(int kind);

private:
    const QString& caption_;
    bool found_ = false;
    std::optional<PremiumCase> case_;
    std::array<int, 4> months_{-1, -1, -1, -1};
};

}  // namespace wd
