/*
 * Adds up the payslip history of the chosen employees into wages and row counts by worker class,
 * for twelve monthly rows and three bonus rows. funcDataSyukei runs one grouped query for each
 * class, places salaries by funcRouhoRow and bonuses by a running cursor, and then derives the sum
 * classes and totals, in that order. funcRouhoCarry takes the finished totals and cuts them to
 * thousands. Years and the first month come from the global company record KaisyaDef, which must
 * be loaded first.
 */
#include "socialins/uRouhoSyukei.h"

#include "foundation/core/SysRecords.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "socialins/SyahoFields.h"

#include <cmath>
#include <map>

namespace wd::socialins {

namespace {

// The queried classes: their column and the rows of the history they
// count. A flag never set counts as not set.
struct ClassQuery {
    // Index into the result arrays. Columns 4 and 7 have no query because they are sums of the
    // others.
    int column;
    const char* where;
};
// Classes 0 to 3 exclude one another, as do 5 and 6, so their sums count no row twice. Class 8
// picks rows already in 5 or 6. A KoyouFlg that is null fails "<> 0" and is caught by the COALESCE
// in class 2.
const ClassQuery kClasses[] = {
    {0, "RosaiFlg <> 0 AND (JyugyoinKbn = 2 OR (JyugyoinKbn = 3 AND KoyouFlg <> 0)) AND SyukouKbn IN (0, 2) "
        "AND SyugyoKbn = 1"},
    {1, "RosaiFlg <> 0 AND JyugyoinKbn = 1 AND SyukouKbn IN (0, 2) AND SyugyoKbn = 1"},
    {2, "RosaiFlg <> 0 AND COALESCE(KoyouFlg, 0) = 0 AND JyugyoinKbn = 3 AND SyukouKbn IN (0, 2) AND SyugyoKbn = 1"},
    {3, "RosaiFlg <> 0 AND SyukouKbn = 1 AND SyugyoKbn = 1"},
    {5, "KoyouFlg <> 0 AND JyugyoinKbn IN (2, 3) AND SyugyoKbn = 1"},
    {6, "KoyouFlg <> 0 AND JyugyoinKbn = 1 AND SyugyoKbn = 1"},
    {8, "KoyouFlg <> 0 AND JyugyoinKbn IN (1, 2, 3) AND SyugyoKbn = 1 AND MenjyoFlg <> 0"},
};

struct Group {
    Currency amount;
    int rows = 0;
};

// kind, year, month or round -> the group's sum and rows.
using Groups = std::map<std::tuple<int, int, int>, Group>;

// The key filter is appended with AND, so an OR inside the passed condition must stand in
// brackets, as in class 0; otherwise rows of employees not chosen would slip in.
Groups grouped(const db::Database& company, const QString& where, const QVariantList& keys)
{
    db::Query q(company, QStringLiteral("SELECT ShikyuKubun, SyoriNen, ShikyuKai, SUM(SikyuGoukei), COUNT(*) "
                                        "FROM \"tBeforeMeisai.DB\" WHERE ")
                             + where
                             + QStringLiteral(" AND SyainKey IN (:Keys) "
                                              "GROUP BY ShikyuKubun, SyoriNen, ShikyuKai"));
    q.bindList(QStringLiteral("Keys"), keys);
    Groups g;
    for (q.open(); !q.eof(); q.next())
        g[{q.field(0).asInteger(), q.field(1).asInteger(), q.field(2).asInteger()}] = {currencyOf(q.field(3)),
                                                                                       q.field(4).asInteger()};
    return g;
}

}  // namespace

int funcRouhoFirstMonth(int syukeiTaisyo)
{
    // Gives March, April or May as the first month; a setting outside 0 to 2 is pulled to the
    // nearest end.
    return 3 + std::clamp(syukeiTaisyo, 0, 2);
}

int funcRouhoRow(bool nextYear, int filingYear, int first, int year, int month)
{
    int r = 0;
    // With April as first month, April to December of the year before filing give rows 1 to 9 and
    // January to March of the filing year rows 10 to 12. April of the filing year would be 13 and
    // January of the year before -2; both become 0, meaning not counted.
    if (!nextYear)
        r = year < filingYear ? month - (first - 1) : month + 13 - first;
    else if (year >= filingYear - 1)
        r = month - (first - 1);
    return r >= 1 && r <= 12 ? r : 0;
}

int funcRouhoAverage(int rows)
{
    // 1 to 11 rows give 1, so a few rows never vanish; above that the fraction is cut: 23 rows are
    // 1.9167 and give 1. No rows give 0.
    const long x = std::lround(double(rows) / 12.0 * 10000.0);
    if (x > 0 && x < 10000)
        return 1;
    return int(x / 10000);
}

TRouhoSyukeiData funcDataSyukei(const db::Database& company, const TRouhoChoice& c)
{
    const TKaisyaDef& k = KaisyaDef;
    TRouhoSyukeiData d;
    d.filingYear = c.nextYear ? k.SyoriNen + 1 : k.SyoriNen;
    // The exemption of older workers ended with the fiscal year 2019.
    d.olderWorkers = d.filingYear - 1 < 2020;
    const int first = funcRouhoFirstMonth(k.SyukeiTaisyo);
    QVariantList keys;
    for (int key : c.keys)
        keys << key;
    // Returns 0 for a month outside the period or outside the chosen rows, which callers test as
    // false.
    auto salaryRow = [&](int year, int month) {
        const int r = funcRouhoRow(c.nextYear, d.filingYear, first, year, month);
        return r >= c.stno && r <= c.edno ? r : 0;
    };

    std::array<Groups, kRouhoClasses> byClass;
    for (const ClassQuery& q : kClasses) {
        // The class then keeps an empty map, so the bonus loop finds nothing for it and its column
        // stays zero.
        if (q.column == 8 && !d.olderWorkers)
            continue;
        // The groups are kept because the bonus loop below reads the bonus entries from the same
        // result.
        byClass[size_t(q.column)] = grouped(company, QString::fromLatin1(q.where), keys);
        for (const auto& [key, g] : byClass[size_t(q.column)]) {
            const auto [kind, year, month] = key;
            // Kind 0 is salary; bonuses are placed later, since their row depends on the rounds
            // before them.
            if (kind != 0)
                continue;
            if (const int r = salaryRow(year, month)) {
                d.month[size_t(q.column)][size_t(r - 1)] += g.amount;
                d.count[size_t(q.column)][size_t(r - 1)] += g.rows;
            }
        }
    }

    // Bonus rounds in pay order; a round takes the next row once it has
    // counted, the fourth and later all go to the third.
    int cursor = 1;
    // The older year must come first, as the cursor hands out rows in the order the rounds are
    // visited. When filing for the next year, just the current year's rounds can count.
    for (int year : {k.SyoriNen - 1, k.SyoriNen}) {
        for (int round = 1; round <= 4; ++round) {
            bool counts = false;
            if (!c.nextYear) {
                if (year < d.filingYear)
                    counts = c.prevBonus && round >= c.prevStno && round <= c.prevEdno;
                else
                    counts = c.curBonus && round >= c.curStno && round <= c.curEdno;
            } else {
                counts = year >= d.filingYear - 1 && c.curBonus && round >= c.curStno && round <= c.curEdno;
            }
            if (!counts)
                continue;
            for (const ClassQuery& q : kClasses) {
                const auto& groups = byClass[size_t(q.column)];
                const auto it = groups.find({1, year, round});
                // A round without payslips in any class sets no date, so its row stays free for
                // the next round.
                if (it == groups.end())
                    continue;
                // With four counted rounds the rows are 1, 2, 3 and 3. The fourth adds to the
                // third row's amount, and the date there is replaced by the combined mark.
                const size_t row = size_t(std::min(cursor, 3) - 1);
                d.bonus[size_t(q.column)][row] += it->second.amount;
                if (cursor > 3) {
                    d.bonusDate[2] = kRouhoCombined;
                } else if (d.bonusDate[row] == 0) {
                    // The date is looked up once for a row, by the first class that has the round;
                    // later classes find it set. It is taken from the round's first payslip by
                    // SearchKey.
                    db::Query first(company, QStringLiteral("SELECT Sikyubi FROM \"tBeforeMeisai.DB\" WHERE "
                                                            "ShikyuKubun = 1 AND SyoriNen = :Y AND ShikyuKai = :R "
                                                            "ORDER BY SearchKey LIMIT 1"));
                    first.bind(QStringLiteral("Y"), year);
                    first.bind(QStringLiteral("R"), round);
                    first.open();
                    if (!first.eof() && first.field(0).asDateTime() > 0)
                        d.bonusDate[row] = std::floor(first.field(0).asDateTime());
                }
            }
            // Moves on after all classes have been added, so that one round's amounts share a row,
            // and only if that row received a date.
            if (cursor <= 3 && d.bonusDate[size_t(cursor - 1)] > 0)
                ++cursor;
        }
    }

    // Class 8 is left out of class 7 because its rows are already in 5 or 6. The sums must be
    // ready before the totals below, which run over all classes.
    for (size_t r = 0; r < 12; ++r) {
        d.month[4][r] = d.month[0][r] + d.month[1][r] + d.month[2][r] + d.month[3][r];
        d.count[4][r] = d.count[0][r] + d.count[1][r] + d.count[2][r] + d.count[3][r];
        d.month[7][r] = d.month[5][r] + d.month[6][r];
        d.count[7][r] = d.count[5][r] + d.count[6][r];
    }
    for (size_t r = 0; r < 3; ++r) {
        d.bonus[4][r] = d.bonus[0][r] + d.bonus[1][r] + d.bonus[2][r] + d.bonus[3][r];
        d.bonus[7][r] = d.bonus[5][r] + d.bonus[6][r];
    }
    for (size_t cl = 0; cl < size_t(kRouhoClasses); ++cl) {
        for (size_t r = 0; r < 12; ++r) {
            d.total[cl] += d.month[cl][r];
            d.countTotal[cl] += d.count[cl][r];
        }
        for (size_t r = 0; r < 3; ++r)
            d.total[cl] += d.bonus[cl][r];
    }

    // Seconded workers: the salary rows of the chosen months, a monthly
    // average over twelve whatever number of months is chosen.
    auto seconded = [&](int kbn) {
        // Counts payslip rows, not persons: one worker with twelve monthly salaries adds 12 and so
        // averages 1. The insurance flags play no part here.
        int n = 0;
        for (const auto& [key, g] : grouped(company, QStringLiteral("SyukouKbn = %1 AND SyugyoKbn = 1").arg(kbn), keys)) {
            const auto [kind, year, month] = key;
            if (kind == 0 && salaryRow(year, month))
                n += g.rows;
        }
        return funcRouhoAverage(n);
    };
    d.received = seconded(1);
    d.sent = seconded(2);
    return d;
}

std::array<Currency, 5> funcRouhoCarry(const TRouhoSyukeiData& d)
{
    // Each total is cut to thousands before the subtraction, so the printed figures agree with
    // each other: 10,500,100 and 1,200,900 yen give 10,500 - 1,200 = 9,300, where cutting the
    // exact difference would give 9,299.
    auto thousands = [](Currency c) { return Currency::fromDouble(funcRoundDown(1, c.toDouble() / 1000.0)); };
    const Currency rosai = thousands(d.total[4]);
    const Currency a = thousands(d.total[7]);
    const Currency b = d.olderWorkers ? thousands(d.total[8]) : Currency();
    // The accident insurance base is returned twice, in the first two places. Without the older
    // workers' exemption the fourth is zero and the fifth equals the third.
    return {rosai, rosai, a, b, d.olderWorkers ? a - b : a};
}

}  // namespace wd::socialins
