/*
 * Works out how many months' premium one payment collects, from 0 to 3. A public call first finds
 * the payment and the employee's dates as a PremiumCase, then adds the acquisition date of the
 * insurance asked about, and premiumMonths picks one of three rules by working status. The rules
 * compare those dates with the month ends and closing days around the pay date, which are kept in
 * static storage between calls.
 */
#include "engine/PremiumMonths.h"

#include "engine/dmMeisai.h"
#include "engine/EngineData.h"
#include "engine/PayOrder.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGlobal.h"

#include <initializer_list>
#include <optional>

namespace wd {

using namespace engine;

namespace {

// Callers subtract up to three months, so m may be 0 or negative: year 2024, month -2 becomes
// October 2023.
TDateTime lastDayOf(int y, int m)
{
    while (m < 1) {
        m += 12;
        --y;
    }
    return encodeDate(y, m, funcLastDay(y, m));
}

// A closing day past the month's end falls on its last day, so 31 gives 30 in June; 0 is raised to
// 1.
TDateTime closingOf(int y, int m, int simebi)
{
    while (m < 1) {
        m += 12;
        --y;
    }
    const int last = funcLastDay(y, m);
    return encodeDate(y, m, simebi == 99 || simebi > last ? last : qMax(simebi, 1));
}

int yearMonth(TDateTime d)
{
    if (d <= 0)
        return 189912;
    int y = 0, m = 0, day = 0;
    decodeDate(d, y, m, day);
    return y * 100 + m;
}

// Carries over the year end upwards only, so k must not be negative: 202311 plus 2 gives 202401.
int addMonths(int ym, int k)
{
    int y = ym / 100, m = ym % 100 + k;
    while (m > 12) {
        m -= 12;
        ++y;
    }
    return y * 100 + m;
}

// K1 has a closing day numbered below the pay day, K2 closes at the month's end, K3 is the rest;
// premiumMonths tests them in that order.
enum Closing { K1, K2, K3 };

// E0 to E3 are the last days of the pay month and of the three months before it, C0 to C2 the
// closing days of the pay month and of the two before.
struct Dates {
    TDateTime E0, E1, E2, E3, C0, C1, C2;
};

// For a payment in June, an acquisition on 1 May is after E2 (30 April) but not after E1 (31 May),
// hence window 2. A date of 0 gives window 0, as if long past.
int window(const Dates& d, TDateTime g)
{
    if (g <= d.E3)
        return 0;
    if (g <= d.E2)
        return 1;
    if (g <= d.E1)
        return 2;
    if (g <= d.E0)
        return 3;
    return 4;
}

int ruleA(const PremiumCase& c, Closing k, const Dates& d, int w)
{
    if (c.bonus)
        return c.getDay <= c.payDate ? 1 : 0;
    const TDateTime N = c.nyusyaDay;
    const TDateTime cx = k == K1 ? d.C1 : d.C2;
    switch (c.cyousyuTaisyo) {
    case 0: {
        static const int plain[5] = {1, 1, 0, 1, 0};
        // Closing on 20 and paying on 10 June, an entry and acquisition on 21 April brings the
        // first wages in June, so April, May and June are collected together.
        if (w == 1)
            return k == K3 && N > d.C2 ? 3 : 1;
        if (w == 2)
            return N > cx ? 2 : 1;
        return plain[w];
    }
    case 1:
        // The same late entry owes April and May only, because this setting collects each month
        // one month later.
        if (w == 1)
            return k == K3 && N > d.C2 ? 2 : 1;
        return w == 0 || w == 2 ? 1 : 0;
    case 2:
        return w <= 1 ? 1 : 0;
    default:
        return 1;
    }
}

// One class of leaving dates of a closing kind and collection rule, with the
// answers of the five windows, each for an early, a middle and a late entry.
struct LeaveRow {
    int c;
    TDateTime from;  // T >= from (or > from when fromOpen)
    bool fromOpen;
    TDateTime to;    // T <= to (or < to when toOpen)
    bool toOpen;
    // Indexed by window; the character at the entry class is the number of months charged.
    const char* cells[5];
};

bool inRow(const LeaveRow& r, TDateTime t)
{
    // A negative from means the row has no lower bound.
    const bool lower = r.from < 0 || (r.fromOpen ? t > r.from : t >= r.from);
    const bool upper = r.toOpen ? t < r.to : t <= r.to;
    return lower && upper;
}

int ruleB(const PremiumCase& c, Closing k, const Dates& d, int w)
{
    const TDateTime T = c.taisyokuDay, P = c.payDate, G = c.getDay, N = c.nyusyaDay;
    // A bonus counts only when the employee stays to the month's last day: paid on 10 June,
    // leaving on 29 June gives 0, on 30 June 1.
    if (c.bonus) {
        if (T < P || T < d.E0 || G > P)
            return 0;
        return 1;
    }
    if (T > d.E0)
        return ruleA(c, k, d, w);
    if (c.cyousyuTaisyo < 0 || c.cyousyuTaisyo > 2)
        return 1;
    constexpr TDateTime none = -1;
    std::initializer_list<LeaveRow> rows;
    // The rows of one setting adjoin up to E0, so a bound can only move together with its
    // neighbour's. Closing on 20, paying on 25 June, setting 0, early entry and window 0: leaving
    // on 10 June lies between C1 and E0 and reads 0, leaving on 30 June reads 1.
    const std::initializer_list<LeaveRow> k1 = {
        {0, none, false, d.C1, false, {"111", "111", "111", "111", "111"}},
        {0, d.C1, true, d.E0, true, {"011", "011", "001", "111", "111"}},
        {0, d.E0, false, d.E0, false, {"111", "111", "112", "111", "111"}},
        {1, none, false, d.C1, false, {"111", "111", "111", "111", "111"}},
        {1, d.C1, true, d.E1, true, {"011", "011", "111", "111", "111"}},
        {1, d.E1, false, d.C0, false, {"111", "111", "111", "111", "111"}},
        {1, d.C0, true, d.E0, false, {"111", "111", "111", "000", "111"}},
        {2, none, false, d.E1, true, {"111", "111", "111", "111", "111"}},
        {2, d.E1, false, d.C0, false, {"211", "211", "111", "111", "111"}},
        {2, d.C0, true, d.E0, false, {"111", "111", "000", "000", "111"}},
    };
    const std::initializer_list<LeaveRow> k2 = {
        {0, none, false, d.E2, false, {"111", "111", "111", "111", "111"}},
        {0, d.E2, true, d.E1, true, {"011", "001", "001", "111", "111"}},
        {0, d.E1, false, d.E0, true, {"011", "002", "001", "111", "111"}},
        {0, d.E0, false, d.E0, false, {"111", "113", "112", "111", "111"}},
        {1, none, false, d.E2, false, {"111", "111", "111", "111", "111"}},
        {1, d.E2, true, d.E1, true, {"011", "001", "111", "111", "111"}},
        {1, d.E1, false, d.E1, false, {"111", "112", "111", "111", "111"}},
        {1, d.E1, true, d.E0, false, {"111", "112", "111", "000", "111"}},
        {2, none, false, d.E1, true, {"111", "111", "111", "111", "111"}},
        {2, d.E1, false, d.E1, false, {"211", "222", "111", "111", "111"}},
        {2, d.E1, true, d.E0, false, {"111", "111", "000", "000", "111"}},
    };
    const std::initializer_list<LeaveRow> k3 = {
        {0, none, false, d.E3, false, {"111", "111", "111", "111", "111"}},
        {0, d.E3, true, d.E2, false, {"011", "001", "111", "111", "111"}},
        {0, d.E2, true, d.E1, true, {"011", "001", "001", "111", "111"}},
        {0, d.E1, false, d.E0, true, {"011", "002", "001", "111", "111"}},
        {0, d.E0, false, d.E0, false, {"111", "113", "112", "111", "111"}},
        {1, none, false, d.E3, false, {"111", "111", "111", "111", "111"}},
        {1, d.E3, true, d.E1, true, {"011", "001", "111", "111", "111"}},
        {1, d.E1, false, d.E1, false, {"111", "112", "111", "111", "111"}},
        {1, d.E1, true, d.E0, false, {"111", "112", "111", "000", "111"}},
        {2, none, false, d.E3, false, {"111", "111", "111", "111", "111"}},
        {2, d.E3, true, d.E2, true, {"011", "111", "111", "111", "111"}},
        {2, d.E2, false, d.C1, false, {"111", "111", "111", "111", "111"}},
        {2, d.C1, true, d.E1, false, {"111", "111", "000", "111", "111"}},
        {2, d.E1, true, d.E0, false, {"111", "111", "000", "000", "111"}},
    };
    // This copies no rows, only a reference to the chosen list's elements, so the three lists must
    // stay in scope.
    rows = k == K1 ? k1 : k == K2 ? k2 : k3;
    int entry = 2;
    // For K1 closing on 20 and paying in June, an entry on 10 May is after E2 but not after C1,
    // which gives class 1.
    if (k == K1)
        entry = N <= d.E2 ? 0 : N <= d.C1 ? 1 : 2;
    else if (k == K2)
        entry = N <= d.E3 ? 0 : N <= d.E2 ? 1 : 2;
    else
        entry = N <= d.E3 ? 0 : N <= d.C2 ? 1 : 2;
    for (const LeaveRow& r : rows) {
        if (r.c == c.cyousyuTaisyo && inRow(r, T))
            return r.cells[w][entry] - '0';
    }
    return 1;
}

// Nothing is charged from the month the leave starts until month R, and for salaries both ends
// move by the collection lag. A leave from 10 April to 30 June with lag 1 frees the salaries of
// May, June and July.
int ruleC(const PremiumCase& c)
{
    const int A = yearMonth(c.payDate), S = yearMonth(c.taisyokuDay);
    const bool open = c.kyusyokuEDay <= 0;
    // The day after the leave decides: an end on 30 June gives July, an end on 29 June gives June.
    const int R = open ? 0 : yearMonth(c.kyusyokuEDay + 1);
    if (c.bonus) {
        if (A < S)
            return 1;
        return !open && A >= R ? 1 : 0;
    }
    const int lag = c.cyousyuTaisyo;
    if (lag < 0 || lag > 2)
        return 1;
    if (A < addMonths(S, lag))
        return 1;
    return !open && A >= addMonths(R, lag) ? 1 : 0;
}

}  // namespace

namespace {

// The month ends and closing days around a pay date: the same for every
// employee of a payment, so those of the last date asked are kept.
const Dates& datesAround(TDateTime payDate, int simebi)
{
    static TDateTime keptDate = 0;
    static int keptSimebi = 0;
    static bool made = false;
    static Dates d;
    if (made && keptDate == payDate && keptSimebi == simebi)
        return d;
    int y = 0, m = 0, day = 0;
    decodeDate(payDate, y, m, day);
    d.E0 = lastDayOf(y, m);
    d.E1 = lastDayOf(y, m - 1);
    d.E2 = lastDayOf(y, m - 2);
    d.E3 = lastDayOf(y, m - 3);
    d.C0 = closingOf(y, m, simebi);
    d.C1 = closingOf(y, m - 1, simebi);
    d.C2 = closingOf(y, m - 2, simebi);
    keptDate = payDate;
    keptSimebi = simebi;
    made = true;
    return d;
}

}  // namespace

int premiumMonths(const PremiumCase& c)
{
    const Dates& d = datesAround(c.payDate, c.simebi);
    const Closing k = c.simebi < c.sikyubi ? K1 : c.simebi == 99 ? K2 : K3;
    const int w = window(d, c.getDay);
    switch (c.syugyoKbn) {
    case 0:
    case 3:
    case 4:
        return ruleA(c, k, d, w);
    case 1:
    case 2:
    case 5:
        return ruleB(c, k, d, w);
    case 6:
        return ruleC(c);
    default:
        return 1;
    }
}

namespace {

// The case of the payment a premium is charged on, the employee's
// acquisition date left for the kind; nullopt when no payment of the year
// is in question (one month charged).
std::optional<PremiumCase> premiumCaseOf(const QString& caption)
{
    TSikyuOrder order;
    TSikyuDates payDates, closingDates;
    int pos = 0;
    funcGetSikyuKai(order, payDates, closingDates, caption, pos);
    const KakuteiFlags flags = readKakutei();
    // The range test guards the read of order. With two bonus rounds the year has 14 payments, so
    // position 15 steps back to 14.
    if (pos > 12 + KaisyaDef.SyoyoKaisuu || (pos >= 1 && pos <= 16 && !flags.started(order[pos]))) {
        // Before the first payment of the year nothing has started: the
        // payment about to start is the one asked about.
        if (pos > 1)
            --pos;
    }
    if (pos < 1 || pos > 16 || order[pos] == 0)
        return std::nullopt;
    PremiumCase c;
    c.syugyoKbn = syainField("SyugyoKbn").asInteger();
    c.nyusyaDay = dayOf(syainField("NyusyaDay"));
    // Only the rules of leaving and of leave read their dates: a payslip
    // of someone at work does not parse them.
    const bool leaving = c.syugyoKbn == 1 || c.syugyoKbn == 2 || c.syugyoKbn == 5 || c.syugyoKbn == 6;
    if (leaving)
        c.taisyokuDay = dayOf(syainField("TaisyokuDay"));
    if (c.syugyoKbn == 6)
        c.kyusyokuEDay = dayOf(syainField("KyusyokuEDay"));
    c.simebi = KaisyaDef.Simebi;
    c.sikyubi = KaisyaDef.Sikyubi;
    c.cyousyuTaisyo = KaisyaDef.CyousyuTaisyo;
    c.bonus = isBonusCode(order[pos]);
    c.payDate = payDates[pos];
    return c;
}

// The case is taken by value, so the date set here for one insurance does not reach the case the
// caller keeps. Any other kind leaves the acquisition date at 0.
int chargedMonths(std::optional<PremiumCase> c, int kind)
{
    if (!c)
        return 1;
    static const char* const acquired[] = {"KenkoGetDay", "KonenGetDay", "KikinGetDay"};
    if (kind >= 1 && kind <= 3)
        c->getDay = dayOf(syainField(acquired[kind - 1]));
    return premiumMonths(*c);
}

}  // namespace

int funcHokenryoCheck(int kind, const QString& caption)
{
    return chargedMonths(premiumCaseOf(caption), kind);
}

std::array<int, 3> funcHokenryoChecks(const QString& caption)
{
    const std::optional<PremiumCase> c = premiumCaseOf(caption);
    return {chargedMonths(c, 1), chargedMonths(c, 2), chargedMonths(c, 3)};
}

// The employee must not change between calls, since each kind's acquisition date is read when
// first asked. The caption is held by reference and must outlive the object.
int PremiumMonthsOfPayment::months(int kind)
{
    if (kind < 1 || kind > 3)
        return funcHokenryoCheck(kind, caption_);
    if (!found_) {
        // An empty case_ is a valid answer, so found_ records separately that the search was made.
        case_ = premiumCaseOf(caption_);
        found_ = true;
    }
    int& m = months_[std::size_t(kind)];
    if (m < 0)
        m = chargedMonths(case_, kind);
    return m;
}

}  // namespace wd
