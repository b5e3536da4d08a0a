// Steps 1.16-27, 1.16-28 and 1.18-31: operator codes as text, the last
// salary month and bonus round of employees who left, the bonus items'
// remuneration flags; items kept out of the entry lists moved behind the
// others; the aged-person mark of the dependants cleared.
#include "dataselect/versionup/StepFrame.h"
#include "dataselect/versionup/StepSupport.h"
#include "dataselect/versionup/VersionUpSteps.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <cmath>

namespace wd::versionup {

using namespace db;

namespace {

// The last salary month and bonus round of the employees who have left,
// from the leaving day and the processing year's closing and pay dates.
void lastPayments(const Database& db)
{
    Table kaisya, calendar;
    openFirstRow(kaisya, db, QStringLiteral("mKaisya"));
    openFirstRow(calendar, db, QStringLiteral("mSimeSikyu"));
    // Compared below with the year of the leaving day: a leaver of this year gets a month and a
    // round, one of an earlier year gets 1 or -1.
    const int year = kaisya[QStringLiteral("SyoriNen")].asInteger();
    // Index 0 stays unused, so that month 1 to 12 and round 1 to 4 index the arrays directly.
    double closing[13] = {}, bonus[5] = {};
    // The floor drops the time of day. Every comparison below is then between whole days, and a
    // closing on the leaving day itself counts as equal.
    for (int m = 1; m <= 12; ++m)
        closing[m] = std::floor(calendar[QStringLiteral("KyuyoSimebi") + twoDigits(m)].asDateTime());
    for (int n = 1; n <= 4; ++n)
        bonus[n] = std::floor(calendar[QStringLiteral("SyoyoSikyu") + twoDigits(n)].asDateTime());
    Table syain(db, QStringLiteral("mSyain"));
    for (syain.first(); !syain.eof(); syain.next()) {
        const int status = syain[QStringLiteral("SyugyoKbn")].asInteger();
        const double left = std::floor(syain[QStringLiteral("TaisyokuDay")].asDateTime());
        // Employees with another status, or with no leaving day, are passed over before the edit
        // and keep what their two fields hold.
        if ((status != 1 && status != 2 && status != 5) || left == 0)
            continue;
        int y, mo, d;
        decodeDate(left, y, mo, d);
        int lastKyuyo = 0, lastSyoyo = 0;
        if (y == year) {
            // 13 stands for leaving after the last closing of the year. Otherwise the first month
            // closing on or after the leaving day is taken: with closings on the 25th, leaving on
            // 26 March gives 4, leaving on 25 March gives 3.
            lastKyuyo = 13;
            for (int m = 1; m <= 12; ++m)
                if (closing[m] >= left) {
                    lastKyuyo = m;
                    break;
                }
            // A round without a pay date counts as paid before the day.
            if (bonus[1] != 0)
                while (lastSyoyo < 4 && bonus[lastSyoyo + 1] <= left)
                    ++lastSyoyo;
        } else if (y < year) {
            // January's closing less one month stands in for the December closing before it.
            // Whoever left after that day still falls into January's salary and gets 1; whoever
            // left on or before it gets -1. A leaving day in a year after the processing year
            // reaches neither branch, so both fields are written as 0.
            lastKyuyo = left > std::floor(incMonth(closing[1], -1)) ? 1 : -1;
            lastSyoyo = bonus[1] >= left ? -1 : 1;
        }
        syain.edit();
        syain[QStringLiteral("LastKyuyo")].setAsInteger(lastKyuyo);
        syain[QStringLiteral("LastSyoyo")].setAsInteger(lastSyoyo);
        syain.post();
    }
}

}  // namespace

bool funcTo11627cnv(const QString& dataPath, const QString& caption)
{
    static const StepDef blueprint{"1.16-27", "funcTo11627cnv", 11627, true};
    return runStep(dataPath, caption, blueprint, [](StepContext& ctx) {
        // Operator codes read as their decimal text.
        if (fieldType(ctx.db, QStringLiteral("mOpInf"), QStringLiteral("OpCode")) == FieldType::Integer)
            conformTable(ctx, QStringLiteral("mOpInf"));
        if (fieldType(ctx.db, QStringLiteral("mOpHist"), QStringLiteral("OpCode")) == FieldType::Smallint)
            conformTable(ctx, QStringLiteral("mOpHist"));
        lastPayments(ctx.db);
        execBound(ctx.db, QStringLiteral("UPDATE mKoumoku SET HousyuGetugaku = 1, UseKubun2 = 1 WHERE ShikyuKubun = 1 "
                                         "AND ItemGroup = 1 AND (ItemAttr < 6 OR SearchKey = 32)"));
    });
}

bool funcTo11628cnv(const QString& dataPath, const QString& caption)
{
    static const StepDef blueprint{"1.16-28", "funcTo11628cnv", 11628, true};
    return runStep(dataPath, caption, blueprint, [](StepContext& ctx) {
        // These eight positions are fixed: the condition goes into both queries below, so an item
        // there is neither moved behind the others nor shifted when a gap closes.
        const QString kept = QStringLiteral("SortKey NOT IN (81, 82, 83, 84, 121, 122, 123, 124)");
        // Taken in display order, so the moved items keep their order among themselves behind
        // 1000.
        Query moving(ctx.db, QStringLiteral("SELECT SearchKey FROM mKoumoku WHERE ItemAttr = 5 AND SortKey < 1001 AND %1 "
                                            "ORDER BY SortKey")
                                 .arg(kept));
        moving.open();
        for (; !moving.eof(); moving.next()) {
            const int key = moving.field(0).asInteger();
            // The lowest unused number from 1001 to 2000, looked up again for each item because
            // the one before has just taken a number. The null test matters: NOT IN over a list
            // holding a null is never true, and the range would look full.
            const QVariant free = scalar(ctx.db, QStringLiteral(
                "WITH RECURSIVE k(n) AS (SELECT 1001 UNION ALL SELECT n + 1 FROM k WHERE n < 2000) "
                "SELECT MIN(n) FROM k WHERE n NOT IN (SELECT SortKey FROM mKoumoku WHERE SortKey IS NOT NULL)"));
            // MIN over no rows gives null, which here means that all thousand numbers are taken.
            if (free.isNull())
                throw StepError(QStringLiteral("明細項目の並び順（1001～2000）に空きがありません。"));
            Query item(ctx.db, QStringLiteral("SELECT SortKey, ShikyuKubun, ItemGroup FROM mKoumoku WHERE SearchKey = :K"));
            item.bind(QStringLiteral("K"), key);
            item.open();
            // Read at this point and not in the outer query, since an earlier turn may have
            // shifted this item. With 5 and 9 of one group to be moved, closing the gap at 5
            // brings 9 to 8, and 8 is the gap to close next.
            const int old = item.field(0).asInteger();
            execBound(ctx.db, QStringLiteral("UPDATE mKoumoku SET SortKey = :N WHERE SearchKey = :K"),
                      {{"N", free}, {"K", key}});
            // The gap closes: the items after it move down one, in order.
            Query after(ctx.db, QStringLiteral("SELECT SearchKey FROM mKoumoku WHERE ShikyuKubun = :S AND ItemGroup = :G "
                                               "AND SortKey >= :O AND SortKey < 1001 AND %1 ORDER BY SortKey")
                                    .arg(kept));
            after.bind(QStringLiteral("S"), item.field(1).asInteger());
            after.bind(QStringLiteral("G"), item.field(2).asInteger());
            after.bind(QStringLiteral("O"), old);
            // Going upwards, an item takes the number its predecessor has just given up: with 5
            // gone, 6 becomes 5 and then 7 becomes 6.
            for (after.open(); !after.eof(); after.next())
                execBound(ctx.db, QStringLiteral("UPDATE mKoumoku SET SortKey = SortKey - 1 WHERE SearchKey = :K"),
                          {{"K", after.field(0).asInteger()}});
        }
    });
}

bool funcTo11831cnv(const QString& dataPath, const QString& caption)
{
    static const StepDef blueprint{"1.18-31", "funcTo11831cnv", 11831, true};
    return runStep(dataPath, caption, blueprint, [](StepContext& ctx) {
        // The person counted for the mark leaves the total too, which stops at 0 and reads null as
        // 0. Clearing the mark in the same statement keeps a second run from subtracting again.
        execBound(ctx.db, QStringLiteral("UPDATE tFuyouSet SET RonenKbn = 0, SumNinzu = MAX(COALESCE(SumNinzu, 0) - 1, 0) "
                                         "WHERE RonenKbn <> 0"));
    });
}

}  // namespace wd::versionup
