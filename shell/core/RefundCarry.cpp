/*
 * Works out how much refund excess is left to carry into the next year. carryYearOf gathers the
 * pay dates, the payment order, the tax per payment and the adjustment amounts into one
 * TCarryYear, and carryOverValue walks the payments in that order without touching the database.
 * Bonuses and adjustments are placed by the month of their pay date.
 */
#include "shell/core/RefundCarry.h"

#include "foundation/core/YearEndMethod.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <cmath>
#include <unordered_map>

namespace wd {

namespace {

// Months counted from year 0, so that a window of whole months is a range.
int monthIndex(TDateTime d)
{
    // December 2023 gives 24288 and January 2024 gives 24289, so neighbouring months differ by one
    // across a year end.
    int y = 0, m = 0, day = 0;
    decodeDate(d, y, m, day);
    return y * 12 + m;
}

bool inMonths(TDateTime d, TDateTime from, TDateTime to)
{
    const int i = monthIndex(d);
    return i >= monthIndex(from) && i <= monthIndex(to);
}

bool inYear(const TCarryYear& y, TDateTime d)
{
    return inMonths(d, y.salaryPay[1], y.salaryPay[12]);
}

// The carry period: the December salary's month, or the second half.
bool inCarryPeriod(const TCarryYear& y, TDateTime d)
{
    return y.way == 0 ? inMonths(d, y.salaryPay[12], y.salaryPay[12]) : inMonths(d, y.salaryPay[7], y.salaryPay[12]);
}

TDateTime lastRoundPay(const TCarryYear& y)
{
    // The range test also keeps the index inside bonusPay; 0 stands for no last bonus.
    return y.bonusRounds >= 1 && y.bonusRounds <= 4 ? y.bonusPay[y.bonusRounds] : 0;
}

}  // namespace

bool overUnderCounts(const TCarryYear& y, int nenchoSyori)
{
    if (nenchoSyori == 0)
        return inYear(y, y.salaryPay[12]);
    // Methods 1 to 4 are judged by the last bonus round's pay date, not by the round of their own
    // number.
    if (nenchoSyori >= 1 && nenchoSyori <= 4)
        return inYear(y, lastRoundPay(y));
    return nenchoSyori == 5;
}

// c is the excess still open, s the excess at the start of the carry period, and tp the tax of
// that period. Example with way 0 and no cut-off: 10000 carried in and 3000 tax in January leave
// 7000, which becomes s in December. With 2000 December tax and an 8000 refund the result is 7000
// - (2000 + 0 - 8000) = 13000.
double carryOverValue(const TCarryYear& y)
{
    double c = y.carriedIn, s = 0, tp = 0, ap = 0, an = 0;
    for (const TOverUnder& o : y.overUnder) {
        if (!overUnderCounts(y, o.nenchoSyori))
            continue;
        if (std::nearbyint(o.amount) > 0)
            ap += o.amount;
        else
            an += o.amount;
    }
    for (int pos = 1; pos <= 16; ++pos) {
        const int code = y.order[pos];
        if (code < 1 || code > 16)
            continue;
        bool carry = false;
        bool absorbs = true;
        if (code <= 12) {
            carry = y.way == 0 ? code == 12 : code >= 7;
            // With cut-off month 10, salaries 1 to 9 absorb and salary 10 sets the open excess to
            // 0.
            absorbs = y.cutOffMonth < 1 || code < y.cutOffMonth;
        } else {
            const TDateTime pay = y.bonusPay[code - 12];
            if (!inYear(y, pay))
                continue;
            carry = inCarryPeriod(y, pay);
            // A bonus code does not tell its month, so the cut-off is compared with the month of
            // the pay date.
            int py = 0, pm = 0, pd = 0;
            decodeDate(pay, py, pm, pd);
            absorbs = y.cutOffMonth < 1 || pm < y.cutOffMonth;
        }
        // Taken before this payment absorbs anything; later payments of the period leave a
        // non-zero s alone.
        if (carry && s == 0)
            s = c;
        const double t = y.tax[code];
        if (carry)
            tp += t;
        if (!absorbs)
            c = 0;
        else if (c > 0)
            c = t >= c ? 0 : c - t;
    }
    // The period's tax is subtracted through tp below, so c goes back to s; keeping the reduced c
    // would count that tax twice. With a cut-off set, this happens only if some excess outlasted
    // the payments.
    if (y.cutOffMonth != 0) {
        if (c > 0)
            c = s;
    } else {
        c = s;
    }
    return c - (tp + ap - std::fabs(an));
}

TCarryYear carryYearOf(const db::Database& company, const TKaisyaDef& k, const TSikyuOrder& order)
{
    TCarryYear y;
    y.carriedIn = currencyToDouble(k.KurikosiCyouka);
    y.way = k.KurikosiWay;
    y.cutOffMonth = k.KurikosiKanpuMM;
    const TDateTime salary[12] = {k.KyuyoSikyu01, k.KyuyoSikyu02, k.KyuyoSikyu03, k.KyuyoSikyu04,
                                  k.KyuyoSikyu05, k.KyuyoSikyu06, k.KyuyoSikyu07, k.KyuyoSikyu08,
                                  k.KyuyoSikyu09, k.KyuyoSikyu10, k.KyuyoSikyu11, k.KyuyoSikyu12};
    for (int m = 1; m <= 12; ++m)
        y.salaryPay[m] = salary[m - 1];
    y.bonusPay = {0, k.SyoyoSikyu01, k.SyoyoSikyu02, k.SyoyoSikyu03, k.SyoyoSikyu04};
    y.bonusRounds = k.SyoyoKaisuu;
    y.order = order;

    // The methods the employees' adjustments take (a leaver's by his
    // leaving); an employee without a master row has no method that counts
    // (6).
    std::unordered_map<int, int> method;
    {
        const TDateTime kijunbi = funcNenchoKijunbi(k);
        db::Query q(company, QStringLiteral("SELECT SearchKey, NenchoSyori, SyugyoKbn, TaisyokuDay FROM mSyain"));
        for (q.open(); !q.eof(); q.next())
            method[q.field(0).asInteger()] = funcNenchoHouhou(q, kijunbi);
    }
    const auto methodOf = [&method](int key) {
        const auto it = method.find(key);
        return it == method.end() ? 6 : it->second;
    };

    std::unordered_map<int, bool> adjusted;
    {
        db::Query q(company, QStringLiteral("SELECT Syain, KabusokuKin FROM tNenchoData WHERE CalcFlg = 1"));
        for (q.open(); !q.eof(); q.next()) {
            const int key = q.field(0).asInteger();
            adjusted[key] = true;
            y.overUnder.push_back({methodOf(key), q.field(1).asCurrency()});
        }
    }

    // One row per employee and payment: the hand-entered one when there is
    // one, else the computed one.
    db::Query q(company, QStringLiteral("SELECT d.Syain, d.SikyuKbn, d.SikyuKai, d.CalcZeigaku "
                                        "FROM tNenchoMeisai d JOIN mSyain m ON m.SearchKey = d.Syain "
                                        "WHERE d.InputKbn = 1 OR (d.InputKbn = 0 AND NOT EXISTS ("
                                        "SELECT 1 FROM tNenchoMeisai h WHERE h.Syain = d.Syain "
                                        "AND h.SikyuKbn = d.SikyuKbn AND h.SikyuKai = d.SikyuKai "
                                        "AND h.InputKbn = 1))"));
    const int lastRound = k.SyoyoKaisuu + 12;
    for (q.open(); !q.eof(); q.next()) {
        const int key = q.field(0).asInteger();
        const int kbn = q.field(1).asInteger();
        const int kai = q.field(2).asInteger();
        const int code = kbn == 0 ? kai : kbn == 1 ? kai + 12 : 0;
        // Without the last test a salary row numbered 13 to 16 would be added to a bonus.
        if (code < 1 || code > 16 || (kbn == 0 && kai > 12))
            continue;
        if (adjusted.count(key)) {
            const int m = methodOf(key);
            // With 2 rounds the last bonus has code 14. Methods 5 and 6 leave no payment out.
            if ((m == 0 && code == 12) || (m >= 1 && m <= 4 && code == lastRound))
                continue;
        }
        y.tax[code] += q.field(3).asCurrency();
    }
    return y;
}

}  // namespace wd
