// The split of a month's overtime above 45 and 60 hours into the linked
// items (over 45 hours, over 60 hours, each for normal and late-night
// overtime). One routine for the tally, the time card grid, the daily
// report and the stamp import, so that each gives the same figures: for
// every day, what stays in an overtime item plus what its links receive is
// the overtime worked that day.
#pragma once

#include "attendance/TimeCardDay.h"

#include <optional>

namespace wd::attendance {

// What becomes of one counted value V with the month's running total P
// before it (hours.minutes): nothing moves while P + V is below 46:00;
// otherwise the part of [P, P + V] above 60:00 goes over 60, the part
// between 45:00 and 60:00 over 45, and the rest stays. A part whose link
// is not on the header (has45, has60 false) stays too.
struct TOverTimeSplit {
    Currency stay, over45, over60;
};
TOverTimeSplit funcOverTimeSplit(Currency before, Currency value, bool has45, bool has60);

// The slots (0-19, −1 when absent) of the four linked items on a header.
struct TOverTimeLinkSlots {
    int normal45 = -1, night45 = -1, normal60 = -1, night60 = -1;
    bool any() const { return normal45 >= 0 || night45 >= 0 || normal60 >= 0 || night60 >= 0; }
};
// The link slots of a header's items under the company's links (the later
// slot wins when a key stands twice).
TOverTimeLinkSlots funcOverTimeLinkSlots(const TKomokuSlots& items, const TSGKLink& links);

// Whether a slot's value counts toward the month's overtime: a time item
// marked for it that is not one of the four links.
bool funcOverTimeCounted(const TKomoku& slot, const TSGKLink& links);

// The amounts one day moved into the links.
struct TOverTimeDay {
    Currency normal45, night45, normal60, night60;
};

// Splits one day's slots in slot order, advancing the running total:
// each counted slot keeps what stays of its value (of the hand-entered
// value hand[i] when there is one), and each link slot on the header takes
// the amount the day moved into it. A legal holiday (day kind 2) counts
// nothing. Without a link slot nothing changes.
using TOverTimeHand = std::array<std::optional<Currency>, 20>;
TOverTimeDay funcOverTimeDaySplit(Currency& total, TKomokuSlots& items, const TOverTimeHand& hand, int dayKind,
                                  const TSGKLink& links);

}  // namespace wd::attendance
