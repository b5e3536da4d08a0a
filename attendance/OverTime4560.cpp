/*
 * Divides a day's overtime among ordinary items and the linked 45- and 60-hour items, working
 * against a running month total that the caller owns. The day routine finds the link slots, passes
 * each counted value with the total so far to the split, then writes the sums into the links. Days
 * must therefore come in date order with the same total carried along.
 */
#include "attendance/OverTime4560.h"

#include "attendance/uSGfunc.h"

#include <algorithm>

namespace wd::attendance {

namespace {

constexpr int k45 = 45 * 60;
constexpr int k46 = 46 * 60;
constexpr int k60 = 60 * 60;

bool isLinkKey(int key, const TSGKLink& l)
{
    // Key 0 marks an empty slot and must not match a link left at 0.
    return key != 0 && (key == l.Normal45Time || key == l.Sinya45Time || key == l.Normal60Time || key == l.Sinya60Time);
}

}  // namespace

TOverTimeSplit funcOverTimeSplit(Currency before, Currency value, bool has45, bool has60)
{
    const int p = funcHMToMinutes(before), v = funcHMToMinutes(value), t = p + v;
    TOverTimeSplit r{value, {}, {}};
    if (v <= 0 || t < k46)
        return r;
    // With both links, 44:00 before and 17:00 worked reach 61:00: 1:00 goes over 60, 15:00 over 45
    // and 1:00 stays.
    const int over60 = has60 ? std::max(0, t - std::max(p, k60)) : 0;
    // The cap at 60:00 holds even without a 60-hour link, so the excess stays in the item.
    const int over45 = has45 ? std::max(0, std::min(t, k60) - std::max(p, k45)) : 0;
    r.over45 = funcMinutesToHM(over45);
    r.over60 = funcMinutesToHM(over60);
    r.stay = funcMinutesToHM(v - over45 - over60);
    return r;
}

TOverTimeLinkSlots funcOverTimeLinkSlots(const TKomokuSlots& items, const TSGKLink& l)
{
    TOverTimeLinkSlots s;
    for (int n = 0; n < int(items.size()); ++n) {
        const int key = items[size_t(n)].Komoku;
        if (key == 0)
            continue;
        if (key == l.Normal45Time)
            s.normal45 = n;
        else if (key == l.Sinya45Time)
            s.night45 = n;
        else if (key == l.Normal60Time)
            s.normal60 = n;
        else if (key == l.Sinya60Time)
            s.night60 = n;
    }
    return s;
}

bool funcOverTimeCounted(const TKomoku& slot, const TSGKLink& links)
{
    // Counting a link would add the moved hours to the total twice.
    return slot.Komoku != 0 && slot.ItemTani == ItemUnit::Time && slot.KazeiKubun == 1 && !isLinkKey(slot.Komoku, links);
}

TOverTimeDay funcOverTimeDaySplit(Currency& total, TKomokuSlots& items, const TOverTimeHand& hand, int dayKind,
                                  const TSGKLink& links)
{
    TOverTimeDay day;
    const TOverTimeLinkSlots s = funcOverTimeLinkSlots(items, links);
    if (!s.any())
        return day;
    // A legal holiday leaves the total alone, yet its links are still set to zero below.
    if (dayKind != 2) {
        for (size_t n = 0; n < items.size(); ++n) {
            TKomoku& slot = items[n];
            if (!funcOverTimeCounted(slot, links))
                continue;
            const Currency v = hand[n] ? *hand[n] : slot.Value;
            const bool night = slot.HousyuGetugaku == 1;
            const TOverTimeSplit r =
                funcOverTimeSplit(total, v, (night ? s.night45 : s.normal45) >= 0, (night ? s.night60 : s.normal60) >= 0);
            // The total grows by the full value, not by what stays, and normal and night overtime
            // share it.
            total = funcTimeAdd(total, v);
            // A value that moved nothing keeps its computed figure, also
            // when an operator's value was counted.
            if (r.over45 != Currency() || r.over60 != Currency())
                slot.Value = r.stay;
            Currency& a45 = night ? day.night45 : day.normal45;
            Currency& a60 = night ? day.night60 : day.normal60;
            a45 = funcTimeAdd(a45, r.over45);
            a60 = funcTimeAdd(a60, r.over60);
        }
    }
    const std::pair<int, Currency> links4[] = {
        {s.normal45, day.normal45}, {s.night45, day.night45}, {s.normal60, day.normal60}, {s.night60, day.night60}};
    // Zero amounts are written too, replacing whatever the link slot held before.
    for (const auto& [slot, amount] : links4)
        if (slot >= 0)
            items[size_t(slot)].Value = amount;
    return day;
}

}  // namespace wd::attendance
