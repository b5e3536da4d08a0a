/*
 * Works out one employee's premiums before and after a change of the standard remuneration and
 * renders them as cells of a list, a text file or a notice. funcKaiteiKeisan looks up the standard
 * amounts in the grade table and has share apply rates and rounding; the cell functions then
 * format its figures without recalculating a premium. Three-element arrays run before, after,
 * difference throughout. An insurance the employee lacks keeps zero figures and blank cells.
 * funcKaiteiItiranText runs the whole chain for each row.
 */
#include "socialins/uSyahoKaitei.h"

#include "foundation/core/SysRecords.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGlobal.h"
#include "platform/core/NumberMask.h"
#include "platform/core/cp932.h"
#include "socialins/GradeTable.h"

#include <cmath>

namespace wd::socialins {

namespace {

// These values index the second dimension of a row's Ritu, so their order is tied to how the row
// is filled.
enum { Health = 0, Care = 1, Pension = 2, Fund = 3 };

// rate x S / 1000, held to the ten-thousandth of a yen.
Currency part(double rate, Currency s)
{
    // The rate is per thousand: 49.55 on 190,000 gives 9,414.5. Going through Currency cuts off
    // binary noise before a yen rounding can act on it.
    return Currency::fromDouble(rate * s.toDouble() / 1000.0);
}

Currency absOf(Currency c)
{
    return c < Currency() ? -c : c;
}

// One insurance's premium by the burden: the insured share rounded, the
// employer share as the whole less the rounded insured share, or the whole.
Currency share(double s, double b, Currency base, int burden, int code, double threshold)
{
    // With both rates 49.55, base 190,000 and rounding down, the insured share is 9,414, the whole
    // 18,829 and the employer share 9,415. The two shares add up to the whole because the employer
    // takes what the rounding left.
    const Currency insured = funcKaiteiRound(part(s, base), code, threshold);
    if (burden == BurdenInsured)
        return insured;
    // The rates are added before multiplying and the product is not rounded to the yen, so the
    // employer share and the whole can carry sen.
    const Currency whole = part(s + b, base);
    return burden == BurdenEmployer ? whole - insured : whole;
}

QString grade(int g)
{
    return QString::number(g);
}

QString yen(Currency c)
{
    return formatMask(std::round(c.toDouble()), QStringLiteral("###,###,##0"));
}

QString money(Currency c, int burden)
{
    // An insured share is already whole yen, so decimals would say nothing; the other two burdens
    // show their sen.
    if (burden == BurdenInsured)
        return yen(c);
    return formatMask(c.toDouble(), QStringLiteral("###,###,##0.00"));
}

QString plainMoney(Currency c, int burden)
{
    if (burden == BurdenInsured)
        return funcPlainNumber(c);
    return QString::asprintf("%.2f", c.toDouble());
}

}  // namespace

TKaiteiCodes funcKaiteiCodes()
{
    const TKaisyaDef& k = KaisyaDef;
    TKaiteiCodes c;
    // Index 0 serves health and care alike, 1 pension, 2 the fund; funcKaiteiKeisan relies on this
    // order.
    c.hasuu[0] = k.KenpoHasuu;
    c.hasuu[1] = k.KonenHasuu;
    c.hasuu[2] = k.KikinHasuu;
    c.threshold[0] = k.KenpoHasuuR;
    c.threshold[1] = k.KonenHasuuR;
    c.threshold[2] = k.KikinHasuuR;
    c.KoukinJoin = k.KoukinJoin;
    return c;
}

Currency funcKaiteiRound(Currency x, int code, double thresholdSen)
{
    const double v = x.toDouble();
    // The threshold counts for code 1 alone. A code other than 0 or 1 is not rejected but rounds
    // down.
    if (code == 0)
        return Currency::fromDouble(funcRoundUp(1, v));
    if (code == 1)
        return Currency::fromDouble(funcRoundPercent(1, v, thresholdSen));
    return Currency::fromDouble(funcRoundDown(1, v));
}

TKaiteiFigures funcKaiteiKeisan(const TKaiteiRow& r, int burden, bool teiji, bool careOnItsOwn, GradeTable& grades,
                                const TKaiteiCodes& codes)
{
    TKaiteiFigures f;
    const int t = teiji ? 1 : 0;
    // Payer 0 is the insured person and 1 the employer; time 0 is before and 1 after, so the loops
    // below use w for both the rate and the figure.
    auto rate = [&](int kind, int payer, int time) { return r.Ritu[t][kind][payer][time]; };
    const Currency newKenpo = teiji ? r.KetteiKenpo : r.KaiteiKenpo;
    const Currency newKounen = teiji ? r.KetteiKounen : r.KaiteiKounen;

    // Care is reached through health alone: a row with KaigoFlg but no KenkoFlg gets no care
    // premium.
    if (r.KenkoFlg) {
        f.health = true;
        f.care = r.KaigoFlg;
        const Currency amounts[2] = {r.JyuzenKenpo, newKenpo};
        for (int w = 0; w < 2; ++w) {
            // The remuneration amount serves just to find the grade; the premium is charged on the
            // grade's standard amount.
            const TGradePair g = funcGradeOf(grades, amounts[w]);
            f.kenkoGrade[size_t(w)] = g.kenko;
            f.kenkoHyojun[size_t(w)] = g.kenkoHyojun;
            const Currency s = g.kenkoHyojun;
            const double sH = rate(Health, 0, w), bH = rate(Health, 1, w);
            const double sC = rate(Care, 0, w), bC = rate(Care, 1, w);
            const int code = codes.hasuu[0];
            const double th = codes.threshold[0];
            const Currency h = share(sH, bH, s, burden, code, th);
            f.H[size_t(w)] = h;
            if (!f.care)
                continue;
            // The two ways can differ by a yen. With insured rates 49.55 and 8.55 on 190,000,
            // rounding down, care by itself is 1,624.5 and becomes 1,624; split off, it is 11,039
            // less 9,414, which is 1,625.
            if (careOnItsOwn)
                f.C[size_t(w)] = share(sC, bC, s, burden, code, th);
            else
                // Care split off health and care rounded once together.
                f.C[size_t(w)] = share(sH + sC, bH + bC, s, burden, code, th) - h;
        }
        // Taken from the rounded premiums, so that the difference agrees with the two figures
        // shown above it. Without care both sides are zero.
        f.H[2] = absOf(f.H[0] - f.H[1]);
        f.C[2] = absOf(f.C[0] - f.C[1]);
    }
    const Currency kounenAmounts[2] = {r.JyuzenKounen, newKounen};
    std::array<Currency, 2> pensionBase{};
    // Pension and fund are charged on the same standard amount, so one lookup serves both, and a
    // row with either flag needs it.
    if (r.KonenFlg || r.KikinFlg) {
        for (int w = 0; w < 2; ++w) {
            const TGradePair g = funcGradeOf(grades, kounenAmounts[w]);
            f.konenGrade[size_t(w)] = g.konen;
            f.konenHyojun[size_t(w)] = g.konenHyojun;
            pensionBase[size_t(w)] = g.konenHyojun;
        }
    }
    if (r.KonenFlg) {
        f.pension = true;
        for (int w = 0; w < 2; ++w)
            f.P[size_t(w)] = share(rate(Pension, 0, w), rate(Pension, 1, w), pensionBase[size_t(w)], burden,
                                   codes.hasuu[1], codes.threshold[1]);
        f.P[2] = absOf(f.P[0] - f.P[1]);
    }
    // The fund needs both the company's membership and the employee's own flag.
    if (codes.KoukinJoin && r.KikinFlg) {
        f.fund = true;
        for (int w = 0; w < 2; ++w)
            f.F[size_t(w)] = share(rate(Fund, 0, w), rate(Fund, 1, w), pensionBase[size_t(w)], burden,
                                   codes.hasuu[2], codes.threshold[2]);
        f.F[2] = absOf(f.F[0] - f.F[1]);
    }
    // For i = 2 this adds absolute differences: health up 500 and pension down 300 gives 800, not
    // 200.
    for (size_t i = 0; i < 3; ++i)
        f.total[i] = f.H[i] + f.C[i] + f.P[i] + f.F[i];
    return f;
}

namespace {

// The callers pass in the number forms, so the list and the text file share one rule for which
// cells are filled. The column order here must match the headings in funcKaiteiItiranText.
TKaiteiCells cells(const TKaiteiFigures& f, const std::function<QString(Currency)>& amount,
                   const std::function<QString(Currency)>& premium)
{
    TKaiteiCells c;
    for (size_t i = 0; i < 3; ++i) {
        auto& l = c[i];
        const bool diff = i == 2;
        if (f.health) {
            if (!diff) {
                l[0] = grade(f.kenkoGrade[i]);
                l[1] = amount(f.kenkoHyojun[i]);
            } else {
                // An unchanged grade or standard amount leaves its difference cell blank, whereas
                // an unchanged premium is still written as a zero.
                if (f.kenkoGrade[0] != f.kenkoGrade[1])
                    l[0] = grade(std::abs(f.kenkoGrade[0] - f.kenkoGrade[1]));
                if (f.kenkoHyojun[0] != f.kenkoHyojun[1])
                    l[1] = amount(absOf(f.kenkoHyojun[0] - f.kenkoHyojun[1]));
            }
            l[2] = premium(f.H[i]);
            if (f.care)
                l[3] = premium(f.C[i]);
        }
        if (f.pension) {
            if (!diff) {
                l[4] = grade(f.konenGrade[i]);
                l[5] = amount(f.konenHyojun[i]);
            } else {
                if (f.konenGrade[0] != f.konenGrade[1])
                    l[4] = grade(std::abs(f.konenGrade[0] - f.konenGrade[1]));
                if (f.konenHyojun[0] != f.konenHyojun[1])
                    l[5] = amount(absOf(f.konenHyojun[0] - f.konenHyojun[1]));
            }
            l[6] = premium(f.P[i]);
        }
        if (f.fund)
            l[7] = premium(f.F[i]);
        // Written even for an employee with no insurance at all, as zero.
        l[8] = premium(f.total[i]);
    }
    return c;
}

}  // namespace

TKaiteiCells funcKaiteiListCells(const TKaiteiFigures& f, int burden)
{
    return cells(f, yen, [burden](Currency c) { return money(c, burden); });
}

TKaiteiCells funcKaiteiTextCells(const TKaiteiFigures& f, int burden)
{
    return cells(f, funcPlainNumber, [burden](Currency c) { return plainMoney(c, burden); });
}

TTextLines funcKaiteiItiranText(const std::vector<TKaiteiRow>& rows, int burden, bool teiji, GradeTable& grades,
                                const TKaiteiCodes& codes)
{
    TTextLines t;
    // Nine columns times three lines, after the three leading fields, make the 30 fields of a
    // line.
    static const char* const columns[9] = {"健康保険等級", "健康保険報酬月額", "健康保険保険料",
                                           "介護保険料",   "厚生年金等級",     "厚生年金報酬月額",
                                           "厚生年金保険料", "厚生年金基金",   "保険料計"};
    static const char* const lines[3] = {"(現行)", "(改定後)", "(差)"};
    t.Number(QStringLiteral("保険証番号")).Number(QStringLiteral("社員コード")).Number(QStringLiteral("社員名"));
    for (const char* l : lines)
        for (const char* c : columns)
            t.Number(QString::fromUtf8(c) + QString::fromUtf8(l));
    t.EndLine();
    for (const TKaiteiRow& r : rows) {
        // Care is rounded by itself here, so it can differ by a yen from a list computed with the
        // split.
        const TKaiteiCells c = funcKaiteiTextCells(funcKaiteiKeisan(r, burden, teiji, true, grades, codes), burden);
        // The code right-aligned in ten bytes, as the host's lists show it.
        const int pad = std::max(0, 10 - cp932::byteLength(r.SyainCD));
        // A null insurance number goes out as 0. The padding counts CP932 bytes, so a five-digit
        // code gets five spaces, and a code longer than ten bytes is passed on uncut.
        t.Number(QString::number(r.KenkoNONull ? 0 : r.KenkoNO))
            .Text(QString(pad, QLatin1Char(' ')) + r.SyainCD)
            .Text(r.SyainNM);
        // Blank cells are passed on too; skipping one would move every later field of the line a
        // column to the left.
        for (const auto& line : c)
            for (const QString& v : line)
                t.Number(v);
        t.EndLine();
    }
    return t;
}

TKaiteiNotice funcKaiteiNoticeCells(const TKaiteiFigures& f)
{
    // Every amount is shown in whole yen, which loses nothing provided the figures were computed
    // for BurdenInsured.
    TKaiteiNotice n;
    for (size_t i = 0; i < 3; ++i) {
        if (f.health) {
            n[i][0] = yen(f.H[i]);
            if (f.care)
                n[i][1] = yen(f.C[i]);
        }
        if (f.pension)
            n[i][2] = yen(f.P[i]);
        if (f.fund)
            n[i][3] = yen(f.F[i]);
        n[i][4] = yen(f.total[i]);
    }
    return n;
}

void procKaiteiPayMonth(int year, int month, int lag, int& payYear, int& payMonth)
{
    payYear = year;
    // A lag outside 0 to 2 is pulled into that range, so one carry is enough: November 2024 with
    // lag 2 gives month 13, which becomes January 2025.
    payMonth = month + std::clamp(lag, 0, 2);
    if (payMonth > 12) {
        payMonth -= 12;
        ++payYear;
    }
}

QString funcKaiteiYearText(int year, int month, bool western, const QString& caption)
{
    if (western)
        return QString::number(year);
    // Taking the last day gives a month in which the era changes the new era: January 1989 counts
    // as Heisei, which began on the 8th.
    return funcGenDtToGengo(caption, 0, encodeDate(year, month, funcLastDay(year, month)));
}

}  // namespace wd::socialins
