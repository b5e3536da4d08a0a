/*
 * Puts the year's salary months and bonus rounds into one sequence and answers questions from it:
 * the dates at each position, the payment in process, the payment before the current one, and
 * whether an employee is paid. The calendar comes from the company record, the flags and recorded
 * places from the run's tables, and payOrder combines them. sikyuJyuni keeps the last result in a
 * single static KeptOrder. funcGetSikyuKai reads the dates and position from there right after
 * that call, so nothing may replace the kept order in between.
 */
#include "engine/PayOrder.h"

#include "engine/dmMeisai.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"

#include <optional>

namespace wd {

using namespace engine;

// Copies the record's values, so that a caller works on one calendar throughout and can compare it
// with the kept one. Element 0 of each array stays at its default.
PayCalendar companyPayCalendar()
{
    PayCalendar c;
    for (int m = 1; m <= 12; ++m) {
        c.KyuyoSikyu[m] = kyuyoSikyu(m);
        c.KyuyoSimebi[m] = kyuyoSimebi(m);
    }
    for (int r = 1; r <= 4; ++r)
        c.SyoyoSikyu[r] = syoyoSikyu(r);
    c.SyoyoKaisuu = KaisyaDef.SyoyoKaisuu;
    c.NenchoSyori = KaisyaDef.NenchoSyori;
    c.KyuyoKaisiMM = KaisyaDef.KyuyoKaisiMM;
    c.SyoyoKaisiKai = KaisyaDef.SyoyoKaisiKai;
    c.Simebi = KaisyaDef.Simebi;
    c.Sikyubi = KaisyaDef.Sikyubi;
    return c;
}

// Bonuses are placed first, each after the months paid before it and the earlier rounds; the
// months then fill the gaps. With round 1 between the pay dates of months 6 and 7, p = 6 + 1 + 0 =
// 7, so position 7 holds code 13 and month 7 moves to position 8.
TSikyuOrder payOrder(const PayCalendar& cal, const KakuteiFlags& flags, const std::array<QString, 5>& taihiPlace)
{
    TSikyuOrder order{};
    // The clamp keeps r inside the five-element arrays.
    const int rounds = qBound(0, cal.SyoyoKaisuu, 4);
    for (int r = 1; r <= rounds; ++r) {
        const TDateTime bonusDate = cal.SyoyoSikyu[r];
        int p = 0;
        TDateTime latest = 0;
        for (int i = 1; i <= 12; ++i) {
            const TDateTime monthDate = cal.KyuyoSikyu[i];
            if (monthDate <= 0)
                continue;
            // The search goes on after this match, as a later month may be paid closer to the
            // bonus; only an equal date ends it.
            if (monthDate < bonusDate && monthDate > latest) {
                latest = monthDate;
                p = i + 1 + (r - 1);
            } else if (monthDate == bonusDate) {
                if (i == 12 && cal.NenchoSyori == 0) {
                    // For round 2, with round 1 earlier in the year, p is 13 and the December
                    // salary falls to 14. The next branch gives 14 and leaves 13 to the salary.
                    p = 12 + (r - 1);
                } else if (i == 12 && cal.NenchoSyori >= 1 && cal.NenchoSyori <= 4) {
                    p = 13 + (r - 1);
                } else if (flags.KyuyoStart[i] && flags.SyoyoStart[r]) {
                    const int placed = funcStrToInt(taihiPlace[r]);
                    // A recorded place outside 1-16 is ignored, and the bonus then follows the
                    // month.
                    p = placed >= 1 && placed <= 16 ? placed : i + 1 + (r - 1);
                } else if (!flags.KyuyoStart[i] && flags.SyoyoStart[r]) {
                    // Only the bonus was started, so it takes the month's own place and pushes the
                    // month back by one.
                    p = i + (r - 1);
                } else {
                    p = i + 1 + (r - 1);
                }
                break;
            }
        }
        // No dated month falls on or before the bonus, which is also the case for a round without
        // a date. It takes the first free place; at most three rounds are placed by now, so one of
        // the four is free.
        if (p == 0) {
            for (int q = 1; q <= 4; ++q) {
                if (order[q] == 0) {
                    p = q;
                    break;
                }
            }
        }
        if (p >= 1 && p <= 16)
            order[p] = 12 + r;
    }
    int month = 1;
    // With fewer than four rounds the months run out first and the last positions stay 0: with two
    // rounds, 15 and 16.
    for (int p = 1; p <= 16 && month <= 12; ++p) {
        if (order[p] == 0)
            order[p] = month++;
    }
    return order;
}

// Closing day 20 and pay day 25 give the closing month itself. Closing day 99 and pay day 10 give
// the month after, as do 99 and 99, because the comparison is strict.
TDateTime salaryPayDate(const PayCalendar& cal, int month)
{
    if (month < 1 || month > 12 || cal.KyuyoSimebi[month] <= 0)
        return 0;
    int y = 0, m = 0, d = 0;
    decodeDate(cal.KyuyoSimebi[month], y, m, d);
    if (!(cal.Sikyubi > cal.Simebi)) {
        if (++m > 12) {
            m = 1;
            ++y;
        }
    }
    const int last = funcLastDay(y, m);
    // A pay day the month doesn't have becomes its last day: 31 gives 30 April.
    const int day = cal.Sikyubi == 99 || cal.Sikyubi > last ? last : cal.Sikyubi;
    return encodeDate(y, m, qMax(day, 1));
}

namespace {

// The order, the dates and the position of the inputs last asked about:
// every employee of a run asks (some routines several times), and the
// calendar, the flags and the places seldom change within a run.
// Within a run, what the flags and the places were read from: the run and
// the change stamps of its two tables.
struct RunInputs {
    quint64 run = 0;
    db::ChangeStamp kakutei, taihi;
    bool operator==(const RunInputs&) const = default;
};

// Without the open tables there is nothing to compare, and keptFor then refuses the kept order, so
// the flags are read afresh.
std::optional<RunInputs> runInputs()
{
    if (!dmMeisai || !dmMeisai->tblKakutei.isOpen() || !dmMeisai->tblTaihi.isOpen())
        return std::nullopt;
    return RunInputs{dmMeisai->runSerial(), dmMeisai->tblKakutei.changeStamp(), dmMeisai->tblTaihi.changeStamp()};
}

struct KeptOrder {
    bool valid = false;
    // Set when the flags and the places were read from a run's tables.
    std::optional<RunInputs> inputs;
    PayCalendar cal;
    KakuteiFlags flags;
    std::array<QString, 5> places;
    TSikyuOrder order{};
    TSikyuDates payDates{}, closingDates{};
    int position = 0;
};

KeptOrder& kept()
{
    static KeptOrder k;
    return k;
}

// Whether the kept order is that of the calendar and of the run's tables
// as they stand, so that neither needs reading again.
bool keptFor(const PayCalendar& cal, const std::optional<RunInputs>& inputs)
{
    const KeptOrder& k = kept();
    return k.valid && inputs && k.inputs == inputs && k.cal == cal;
}

// Compares by value first, so a changed stamp with unchanged contents costs a read but no rebuild.
void keepOrder(const PayCalendar& cal, const KakuteiFlags& flags, const std::array<QString, 5>& places)
{
    KeptOrder& k = kept();
    if (k.valid && k.cal == cal && k.flags == flags && k.places == places)
        return;
    // Marked invalid until every member is set, so that an exception on the way can't leave a
    // mixed order in use. The inputs are cleared because only sikyuJyuni knows which ones the new
    // order belongs to.
    k.valid = false;
    k.inputs.reset();
    k.order = payOrder(cal, flags, places);
    k.payDates.fill(0);
    k.closingDates.fill(0);
    int position = 0;
    // A started payment moves position to itself, or one past itself once finalised, and later
    // started payments override earlier ones. With positions 1-3 finalised and 4 untouched the
    // result is 4. After a finalised last payment, position lies one past it.
    for (int b = 1; b <= 16; ++b) {
        const int code = k.order[b];
        if (code == 0 || (isSalaryCode(code) && code < cal.KyuyoKaisiMM)
            || (isBonusCode(code) && code - 12 < cal.SyoyoKaisiKai))
            continue;
        if (isSalaryCode(code)) {
            k.closingDates[b] = cal.KyuyoSimebi[code];
            k.payDates[b] = salaryPayDate(cal, code);
        } else {
            k.closingDates[b] = k.payDates[b] = cal.SyoyoSikyu[code - 12];
        }
        const bool started = flags.started(code), finalised = flags.finalised(code);
        if (started && !finalised) {
            position = b;
        } else if (started && finalised) {
            position = b + 1;
        } else if (!started && !finalised && position == 0) {
            position = b;
            break;
        }
    }
    k.position = position;
    k.cal = cal;
    k.flags = flags;
    k.places = places;
    k.valid = true;
}

}  // namespace

namespace {

// The order of the calendar and the flags and places as they stand, kept.
bool sikyuJyuni(TSikyuOrder& order, const PayCalendar& cal, const std::optional<RunInputs>& inputs)
{
    order.fill(0);
    try {
        if (!keptFor(cal, inputs)) {
            const KakuteiFlags flags = readKakutei();
            keepOrder(cal, flags, readBonusPlaces());
            // These inputs were taken before the flags were read, so a change made since then
            // shows as a different stamp at the next call.
            kept().inputs = inputs;
        }
        order = kept().order;
        return true;
    } catch (const db::DbError& e) {
        engineNotice().databaseError(e, QStringLiteral("procSikyuJyuni"), QStringLiteral("procSikyuJyuni"));
        return false;
    }
}

}  // namespace

bool procSikyuJyuni(TSikyuOrder& order)
{
    // sikyuJyuni reports its own errors; this handler is for those raised while its arguments are
    // being built.
    try {
        return sikyuJyuni(order, companyPayCalendar(), runInputs());
    } catch (const db::DbError& e) {
        order.fill(0);
        engineNotice().databaseError(e, QStringLiteral("procSikyuJyuni"), QStringLiteral("procSikyuJyuni"));
        return false;
    }
}

bool funcGetSikyuKai(TSikyuOrder& order, TSikyuDates& payDates, TSikyuDates& closingDates, const QString& caption,
                     int& position)
{
    payDates.fill(0);
    closingDates.fill(0);
    position = 0;
    try {
        const PayCalendar cal = companyPayCalendar();
        const std::optional<RunInputs> inputs = runInputs();
        // A failed read of the flags is this routine's to report.
        if (!keptFor(cal, inputs))
            readKakutei();
        if (!sikyuJyuni(order, cal, inputs))
            return false;
        // procSikyuJyuni kept the order of these very inputs.
        const KeptOrder& k = kept();
        payDates = k.payDates;
        closingDates = k.closingDates;
        position = k.position;
        return true;
    } catch (const db::DbError& e) {
        engineNotice().databaseError(e, caption, QStringLiteral("funcGetSikyuKai"));
        return false;
    }
}

// Mode 1 searches by pay date alone; the other modes walk backwards through the order from the
// current payment.
int funcZenkaiSikyuGet(bool bonus, int mode)
{
    const PayCalendar cal = companyPayCalendar();
    if (mode == 1) {
        const TDateTime bonusDate = cal.SyoyoSikyu[qBound(0, CurShikyuKai, 4)];
        if (!bonus || bonusDate <= 0)
            return 0;
        int y = 0, m = 0, d = 0;
        decodeDate(bonusDate, y, m, d);
        // A bonus paid on 10 January 2024 gives the range 1 to 31 December 2023.
        if (--m < 1) {
            m = 12;
            --y;
        }
        const TDateTime from = encodeDate(y, m, 1), to = encodeDate(y, m, funcLastDay(y, m));
        int found = 0;
        TDateTime latest = 0;
        for (int month = qMax(cal.KyuyoKaisiMM, 1); month <= 12; ++month) {
            const TDateTime paid = cal.KyuyoSikyu[month];
            // The >= lets the higher month win when two are paid on the same day.
            if (paid >= from && paid <= to && paid >= latest) {
                latest = paid;
                found = month;
            }
        }
        return found;
    }
    TSikyuOrder order;
    // The result needn't be tested: a failure leaves the order all 0, so pos stays 0, the walk
    // below doesn't run and 0 is returned.
    procSikyuJyuni(order);
    const int current = CurShikyuKai + (bonus ? 12 : 0);
    int pos = 0;
    for (int p = 1; p <= 16; ++p) {
        if (order[p] != 0 && order[p] == current) {
            pos = p;
            break;
        }
    }
    bool nonSyoyo = false;
    if (mode == 0 && dmMeisai && dmMeisai->tblSyain.isOpen() && dmMeisai->SyainFound)
        nonSyoyo = dmMeisai->tblSyain.field(QStringLiteral("NonSyoyoFlg")).asBoolean();
    for (int p = pos - 1; p >= 1; --p) {
        const int code = order[p];
        if (isBonusCode(code) && code - 12 >= cal.SyoyoKaisiKai && (mode == 2 || !nonSyoyo))
            return code;
        if (isSalaryCode(code) && code >= cal.KyuyoKaisiMM)
            return code;
    }
    return 0;
}

// Joining after a closing date rules out that month's salary, and joining after the bonus date
// rules out the bonus. A month or round of 0 skips its joining test.
int simebiCheck(const PayCalendar& cal, int month, int round, TDateTime lastClosing, TDateTime nyusyaDay,
                int syugyoKbn, TDateTime taisyokuDay, bool nonSyoyo)
{
    bool salary = !(month > 0 && nyusyaDay > cal.KyuyoSimebi[qBound(1, month, 12)]);
    const bool bonus = !((round > 0 && nyusyaDay > cal.SyoyoSikyu[qBound(1, round, 4)]) || nonSyoyo);
    // For these codes the salary is due only if the leaving date is after the previous closing.
    // With a closing on 20 March, leaving on the 20th gives no April salary and leaving on the
    // 21st does. The bonus isn't affected.
    if (salary && month >= 1 && (syugyoKbn == 1 || syugyoKbn == 2 || syugyoKbn == 5)) {
        const TDateTime previousClosing = month == 1 ? lastClosing : cal.KyuyoSimebi[month - 1];
        if (!(taisyokuDay > previousClosing))
            salary = false;
    }
    if (salary && bonus)
        return 0;
    if (!salary && !bonus)
        return 1;
    return bonus ? 2 : 3;
}

int funcSimebiCheck(db::Dataset& syain)
{
    const int month = KaisyaDef.KyuyoSyoriMM;
    const int kbn = syain.field(QStringLiteral("SyugyoKbn")).asInteger();
    const bool left = kbn == 1 || kbn == 2 || kbn == 5;
    // simebiCheck uses the previous year's closing only for month 1 and these codes, so the lookup
    // is made in that case alone.
    const TDateTime lastClosing =
        month == 1 && left ? dayOf(funcBeforeLastSimebi(QStringLiteral("funcSimebiCheck"))) : 0;
    return simebiCheck(companyPayCalendar(), month, KaisyaDef.SyoyoSyoriKai, lastClosing,
                       dayOf(syain.field(QStringLiteral("NyusyaDay"))), kbn,
                       dayOf(syain.field(QStringLiteral("TaisyokuDay"))),
                       syain.field(QStringLiteral("NonSyoyoFlg")).asBoolean());
}

}  // namespace wd
