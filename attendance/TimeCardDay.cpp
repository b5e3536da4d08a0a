#include "attendance/TimeCardDay.h"

#include "attendance/uSGfunc.h"

#include <array>

namespace wd::attendance {

namespace {

constexpr int kDay = 24 * 60;

int mins(Currency c)
{
    return funcHMToMinutes(c);
}

Currency hmOf(int minutes)
{
    return funcMinutesToHM(minutes);
}

// Minutes since the day change: a time before it (mode 0), or at or
// before it (mode 1), belongs to the end of the attendance day.
int spanOf(int mode, int t, int h)
{
    int d = t - h;
    if ((mode == 0 && d < 0) || (mode == 1 && d <= 0))
        d += kDay;
    return d;
}

int inBand(int t, int s, int e)
{
    if (t < s)
        return -1;
    if (t > e)
        return 1;
    return 0;
}

struct Places {
    int in = 0, out = 0, goOut = 0, goIn = 0;
    int late = 0, early = 0, out_ = 0;  // out_: going-out time
    std::array<int, 4> bs{}, be{};      // breaks as places (time bands) or as entered
};

// The breaks wholly within [a, b], of positive length.
int breakTime(const Places& p, int a, int b)
{
    int sum = 0;
    for (size_t k = 0; k < 4; ++k) {
        const int s = p.bs[k], e = p.be[k];
        if (e - s > 0 && s >= a && e <= b)
            sum += e - s;
    }
    return sum;
}

// A stamp inside a break becomes its start (mode 0) or end (mode 1); the
// last matching break wins.
Currency breakSnap(const TKinmu& k, int mode, Currency t)
{
    Currency r = t;
    for (size_t i = 0; i < 4; ++i) {
        const Currency s = k.KyukeiStart[i], e = k.KyukeiEnd[i];
        if (s == Currency() || e == Currency())
            continue;
        if (funcTimeInBand(t, s, e) == 0)
            r = mode == 0 ? s : e;
    }
    return r;
}

Currency dispOf(int mode, Currency t, Currency h)
{
    // A stamp not entered stays empty.
    if (t == Currency())
        return t;
    const int d = mins(t) - mins(h);
    if ((mode == 0 && d < 0) || (mode == 1 && d <= 0))
        return hmOf(mins(t) + kDay);
    return t;
}

// Worked time inside an item's band.
int bandTime(const Places& p, const TKinmu& k, Currency start, Currency end)
{
    const int s0 = mins(start), e0 = mins(end);
    if (k.Syubetsu == 1) {
        if (e0 - s0 <= 0)
            return 0;
        int w = p.out_ > 0 ? (p.goOut - p.in) + (p.out - p.goIn) : p.out - p.in;
        w -= mins(k.KyukeiStart[0]);
        switch (inBand(w, s0, e0)) {
        case -1:
            return 0;
        case 0:
            return std::max(0, w - s0);
        default:
            return std::max(0, e0 - s0);
        }
    }
    const int h = mins(k.Higawari);
    // At most two of each: asked for every slot of every day, so kept off
    // the heap.
    using Spans = std::array<std::pair<int, int>, 2>;
    Spans segs{};
    size_t nSegs = 2;
    // A band the day change cuts is two segments, at the day's end and at
    // its start, whether the band runs past midnight or not; 0:00 to 0:00
    // is no band but the day's from a day change at 0:00.
    if (e0 > s0 && s0 < h && h < e0)
        segs = {{{0, e0 - h}, {s0 - h + kDay, kDay}}};
    else if (e0 <= s0 && s0 > h && e0 > h)
        segs = {{{s0 - h, kDay}, {0, e0 - h}}};
    else if (e0 <= s0 && s0 < h && e0 < h && s0 > 0)
        segs = {{{0, e0 - h + kDay}, {s0 - h + kDay, kDay}}};
    else {
        segs[0] = {spanOf(0, s0, h), spanOf(1, e0, h)};
        nSegs = 1;
    }
    int length = 0;
    for (size_t i = 0; i < nSegs; ++i)
        length += segs[i].second - segs[i].first;
    if (length <= 0)
        return 0;
    Spans worked{};
    size_t nWorked = 1;
    if (p.out_ <= 0) {
        worked[0] = {p.in, p.out};
    } else {
        worked = {{{p.in, p.goOut}, {p.goIn, p.out}}};
        nWorked = 2;
    }
    int sum = 0;
    for (size_t w = 0; w < nWorked; ++w) {
        const auto [a, b] = worked[w];
        for (size_t i = 0; i < nSegs; ++i) {
            const auto [s, e] = segs[i];
            const int ra = inBand(a, s, e), rb = inBand(b, s, e);
            if (ra == -1 && rb == 0)
                sum += (b - s) - breakTime(p, s, b);
            else if (ra == -1 && rb == 1)
                sum += (e - s) - breakTime(p, s, e);
            else if (ra == 0 && rb == 0)
                sum += (b - a) - breakTime(p, a, b);
            else if (ra == 0 && rb == 1)
                sum += (e - a) - breakTime(p, a, e);
        }
    }
    return std::max(0, sum);
}

bool isLink(int key, int link)
{
    return link != 0 && key == link;
}

// Late, early-leave and going-out times of a time-band day.
void tiSouCalc(Places& p, const TTCStamp& st, const TDayRules& r, int s, int e)
{
    const TKinmu& k = r.kinmu;
    p.late = p.early = p.out_ = 0;
    if (k.TiSouKbn == 1 && !(s == 0 && e == 0) && p.in != p.out) {
        const int n = (e - s) - breakTime(p, s, e);
        if (n > 0) {
            const int ri = inBand(p.in, s, e), ro = inBand(p.out, s, e);
            const int lateIn = (p.in - s) - breakTime(p, s, p.in);
            const int earlyOut = (e - p.out) - breakTime(p, p.out, e);
            if (ri == -1) {
                p.early = ro == -1 ? n : ro == 0 ? earlyOut : 0;
            } else if (ri == 0) {
                p.late = lateIn;
                p.early = ro == 0 ? earlyOut : 0;
            } else if (ro == 1) {
                p.late = n;
            }
        }
        p.out_ = (p.goIn - p.goOut) - breakTime(p, p.goOut, p.goIn);
        const bool round = r.sumKbn == 0 && k.TiSouHasuuKbn != 0;
        for (int* v : {&p.late, &p.early, &p.out_}) {
            Currency c = hmOf(*v);
            c = round ? funcTimeRound(c, k.TiSouHasuuTani, k.TiSouHasuuKbn) : funcCut2(c);
            *v = mins(c);
        }
    }
    const int j = st.Jiyuu;
    if (j == 3 || j == 4 || j == 5 || isLink(j, r.links.DaitaiDayJ))
        p.late = p.early = p.out_ = 0;
    else if (j == 2 && k.TiSouHoriKbn == 0)
        p.late = p.early = p.out_ = 0;
    else if (j == 12)
        p.late = 0;
}

int firstSlot(const TKomokuSlots& items, int key)
{
    if (key == 0)
        return -1;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].Komoku == key)
            return int(i);
    return -1;
}

void itemValues(const Places& p, const TTCStamp& st, const TDayRules& r, TKomokuSlots& items)
{
    const bool dayRules = r.sumKbn == 0;
    for (TKomoku& slot : items) {
        slot.Value = Currency();
        if (slot.Komoku == 0 || !(slot.KinmuKbn == 9 || slot.KinmuKbn == st.KinmuKbn))
            continue;
        const int key = slot.Komoku;
        Currency v;
        switch (slot.ItemTani) {
        case ItemUnit::Days: {
            const int kbn = r.summary ? r.summary(st.Jiyuu, key) : 0;
            v = kbn == 1 ? Currency::fromRaw(10000) : (kbn == 2 || kbn == 3) ? Currency::fromRaw(5000) : Currency();
            break;
        }
        case ItemUnit::Count: {
            bool one = false;
            if (key == KomokuKey::LateCount)
                one = p.late > 0;
            else if (key == KomokuKey::EarlyCount)
                one = p.early > 0;
            else if (key == KomokuKey::LateEarlyCount)
                one = p.late > 0 || p.early > 0;
            else if (isLink(key, r.links.GaisyutuKai))
                one = p.out_ > 0;
            v = one ? Currency::fromRaw(10000) : Currency();
            break;
        }
        case ItemUnit::Time:
            if (key == KomokuKey::LateTime)
                v = hmOf(p.late);
            else if (key == KomokuKey::EarlyTime)
                v = hmOf(p.early);
            else if (key == KomokuKey::LateEarlyTime)
                v = hmOf(p.late + p.early);
            else if (isLink(key, r.links.GaisyutuTime))
                v = hmOf(p.out_);
            else
                v = funcKmkMinMaxOf(slot, dayRules,
                                    funcKmkHasuuOf(slot, dayRules, hmOf(bandTime(p, r.kinmu, slot.StartTime, slot.EndTime))));
            break;
        default:
            break;
        }
        slot.Value = funcCut2(v);
    }
}

// A count item is 0 when its time item is on the header and 0.
void countPairs(const TDayRules& r, TKomokuSlots& items)
{
    const std::pair<int, int> pairs[] = {{KomokuKey::LateCount, KomokuKey::LateTime},
                                         {KomokuKey::EarlyCount, KomokuKey::EarlyTime},
                                         {KomokuKey::LateEarlyCount, KomokuKey::LateEarlyTime},
                                         {r.links.GaisyutuKai, r.links.GaisyutuTime}};
    for (const auto& [count, time] : pairs) {
        const int t = firstSlot(items, time);
        if (firstSlot(items, count) < 0 || t < 0 || items[size_t(t)].Value != Currency())
            continue;
        for (TKomoku& slot : items)
            if (slot.Komoku == count)
                slot.Value = Currency();
    }
}

// The hours the rows making up the working time count, as workTime adds
// them, each by its band before rounding and limits. A row that adds a
// value rather than a band takes it from items, or 0 without values (for
// rules where countsValues says none does).
int countedTime(const Places& p, const TTCStamp& st, const TDayRules& r, const TKomokuSlots& items, bool values)
{
    int c = 0;
    if (st.KinmuKbn == 0 && r.syotei.KinmuAddFlg)
        c = bandTime(p, r.kinmu, r.syotei.StartTime, r.syotei.EndTime);
    for (const TKomoku& slot : items) {
        if (slot.Komoku == 0 || isLink(slot.Komoku, r.links.Syotei) || !slot.KinmuAddFlg)
            continue;
        const bool applies = slot.KinmuKbn == 9 || slot.KinmuKbn == st.KinmuKbn;
        if (slot.ItemTani == ItemUnit::Time && applies)
            c += bandTime(p, r.kinmu, slot.StartTime, slot.EndTime);
        else if (values)
            c += mins(slot.Value);
    }
    return c;
}

// Whether a row adding into the working time adds a value the day's
// computation gives it rather than its band: one of days or counts, or the
// working time's own. Time rows that do not apply on a day are 0.
bool countsValues(const TDayRules& r, const TKomokuSlots& items)
{
    for (const TKomoku& slot : items)
        if (slot.Komoku != 0 && !isLink(slot.Komoku, r.links.Syotei) && slot.KinmuAddFlg
            && (slot.ItemTani != ItemUnit::Time || slot.Komoku == KomokuKey::WorkTime))
            return true;
    return false;
}

void workTime(const Places& p, const TTCStamp& st, const TDayRules& r, TKomokuSlots& items)
{
    const int w = firstSlot(items, KomokuKey::WorkTime);
    if (w < 0)
        return;
    Currency c;
    if (st.KinmuKbn == 0) {
        const int s = firstSlot(items, r.links.Syotei);
        c = s >= 0 ? items[size_t(s)].Value : hmOf(bandTime(p, r.kinmu, r.syotei.StartTime, r.syotei.EndTime));
    }
    if (!r.syotei.KinmuAddFlg)
        c = Currency();
    items[size_t(w)].Value = Currency();
    for (const TKomoku& slot : items)
        if (slot.Komoku != 0 && !isLink(slot.Komoku, r.links.Syotei) && slot.KinmuAddFlg)
            c = funcTimeAdd(c, slot.Value);
    TKomoku& work = items[size_t(w)];
    const bool dayRules = r.sumKbn == 0;
    work.Value = funcKmkMinMaxOf(work, dayRules, funcKmkHasuuOf(work, dayRules, c));
}

}  // namespace

void procKomokuRuleReset(TKomoku& slot)
{
    slot.KinmuKbn = 9;
    slot.StartTime = slot.EndTime = slot.MaximumTime = slot.MinimumTime = Currency();
    slot.KinmuAddFlg = false;
    slot.HasuuTani = slot.HasuuKbn = 0;
    slot.Value = Currency();
}

Currency funcCut2(Currency value)
{
    std::int64_t r = value.raw();
    std::int64_t q = r / 100;
    if (r < 0 && r % 100 != 0)
        --q;
    return Currency::fromRaw(q * 100);
}

Currency funcTimeRound(Currency value, int unit, int kind)
{
    if (unit <= 0 || kind < 1 || kind > 3)
        return funcCut2(value);
    const int m = mins(value);
    auto floorDiv = [](int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
    int q = 0;
    if (kind == 1)
        q = -floorDiv(-m, unit);
    else if (kind == 3)
        q = floorDiv(m, unit);
    else  // halves away from zero
        q = m >= 0 ? (2 * m + unit) / (2 * unit) : -((-2 * m + unit) / (2 * unit));
    return funcCut2(hmOf(q * unit));
}

Currency funcKmkHasuuOf(const TKomoku& slot, bool apply, Currency value)
{
    if (apply && slot.HasuuKbn != 0)
        return funcTimeRound(value, slot.HasuuTani, slot.HasuuKbn);
    return funcCut2(value);
}

Currency funcKmkMinMaxOf(const TKomoku& slot, bool apply, Currency value)
{
    if (apply) {
        if (slot.MinimumTime > Currency() && value < slot.MinimumTime)
            value = Currency();
        if (slot.MaximumTime > Currency() && value > slot.MaximumTime)
            value = slot.MaximumTime;
    }
    return funcCut2(value);
}

int funcStampCheckOf(int jiyuu, Currency in, Currency out, Currency goOut, Currency goIn, int fullDaySummary)
{
    const Currency z;
    const bool i = in != z, o = out != z, go = goOut != z, gi = goIn != z;
    if (!i && !o && !go && !gi && jiyuu == 0)
        return 0;
    if (i != o || go != gi || (i && o && jiyuu == 0) || (go && gi && (!i || !o)) || (fullDaySummary == 1 && (!i || !o)))
        return -1;
    return 1;
}

namespace {

// The stamps of a day as places, the pattern's breaks, its scheduled
// period into r.kinmu and, on a time-band day, the late, early-leave and
// going-out times. False when nothing of the day is computed: a time-band
// day with nothing entered, or a pattern of neither kind.
bool dayPlaces(const TTCStamp& st, TDayRules& r, Places& p)
{
    TKinmu& k = r.kinmu;
    const Currency z;
    const bool inOut = st.In != z && st.Out != z;
    const bool goBoth = st.GoOut != z && st.GoIn != z;
    const int h = mins(k.Higawari);
    p.in = spanOf(0, mins(breakSnap(k, 0, st.In)), h);
    p.out = spanOf(1, mins(breakSnap(k, 1, st.Out)), h);
    p.goOut = spanOf(1, mins(breakSnap(k, 0, st.GoOut)), h);
    p.goIn = spanOf(1, mins(breakSnap(k, 1, st.GoIn)), h);
    if (p.out < p.in)
        p.out = kDay;  // work after the next day change is not this day's
    if (!inOut)
        p.in = p.out = 0;
    if (!goBoth)
        p.goOut = p.goIn = 0;
    if (!(inBand(p.goOut, p.in, p.out) == 0 && inBand(p.goIn, p.in, p.out) == 0))
        p.goOut = p.goIn = 0;
    if (k.Syubetsu == 0) {
        for (size_t i = 0; i < 4; ++i) {
            p.bs[i] = spanOf(0, mins(k.KyukeiStart[i]), h);
            p.be[i] = spanOf(1, mins(k.KyukeiEnd[i]), h);
        }
        Currency start = k.WorkStart = k.Tyokkou, end = k.WorkEnd = k.Tyokki;
        if (st.Jiyuu == 6 || isLink(st.Jiyuu, r.links.BeforeDaitaiJ))
            start = k.AtoStart;
        else if (st.Jiyuu == 7 || isLink(st.Jiyuu, r.links.AfterDaitaiJ))
            end = k.MaeEnd;
        const int ws = spanOf(0, mins(start), h), we = spanOf(1, mins(end), h);
        k.WorkStart = hmOf(ws);
        k.WorkEnd = hmOf(we);
        const bool any = st.Jiyuu != 0 || st.In != z || st.Out != z || st.GoOut != z || st.GoIn != z;
        if (any)
            tiSouCalc(p, st, r, ws, we);
        return any;
    }
    if (k.Syubetsu == 1) {
        // The hours kind keeps only the day's break length.
        for (size_t i = 0; i < 4; ++i) {
            if (i > 0)
                k.KyukeiStart[i] = z;
            k.KyukeiEnd[i] = z;
            p.bs[i] = i == 0 ? mins(k.KyukeiStart[0]) : 0;
            p.be[i] = 0;
        }
        p.out_ = (p.goIn - p.goOut) - breakTime(p, p.goOut, p.goIn);
        return true;
    }
    return false;
}

// The hours worked: on a time-band day the band from the day change to
// itself, on an hours day the whole day.
int workedTime(const Places& p, const TKinmu& k)
{
    return k.Syubetsu == 0 ? bandTime(p, k, k.Higawari, k.Higawari) : bandTime(p, k, Currency(), hmOf(kDay));
}

}  // namespace

void funcDayCompute(TTCStamp& st, TDayRules& r, TKomokuSlots& items)
{
    const TKinmu& k = r.kinmu;
    const Currency H = k.Higawari;
    st.InDisp = dispOf(0, breakSnap(k, 0, st.In), H);
    st.OutDisp = dispOf(1, breakSnap(k, 1, st.Out), H);
    st.GoOutDisp = dispOf(1, breakSnap(k, 0, st.GoOut), H);
    st.GoInDisp = dispOf(1, breakSnap(k, 1, st.GoIn), H);
    for (TKomoku& slot : items)
        slot.Value = Currency();
    Places p;
    int worked = 0, counted = 0;
    if (dayPlaces(st, r, p)) {
        itemValues(p, st, r, items);
        if (k.Syubetsu == 0)
            countPairs(r, items);
        workTime(p, st, r, items);
        worked = workedTime(p, k);
        counted = countedTime(p, st, r, items, true);
    }
    st.InPos = hmOf(p.in);
    st.OutPos = hmOf(p.out);
    st.GoOutPos = hmOf(p.goOut);
    st.GoInPos = hmOf(p.goIn);
    st.TikokuJikan = hmOf(p.late);
    st.SoutaiJikan = hmOf(p.early);
    st.GaisyutuJikan = hmOf(p.out_);
    st.Worked = hmOf(worked);
    st.Counted = hmOf(counted);
}

TDayHours funcDayHours(const TTCStamp& stamp, const TDayRules& rules, const TKomokuSlots& items)
{
    if (countsValues(rules, items)) {
        TTCStamp st = stamp;
        TDayRules r = rules;
        TKomokuSlots values = items;
        funcDayCompute(st, r, values);
        return {st.Worked, st.Counted};
    }
    TDayRules r = rules;
    Places p;
    if (!dayPlaces(stamp, r, p))
        return {};
    return {hmOf(workedTime(p, r.kinmu)), hmOf(countedTime(p, stamp, r, items, false))};
}

}  // namespace wd::attendance
