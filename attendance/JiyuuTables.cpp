/*
 * Lists the pay items that count days and tells how much a reason adds to one: the summary code is
 * looked up by reason and item, a missing row reading as None, and the code is then turned into
 * days.
 */
#include "attendance/JiyuuTables.h"

#include "platform/db/Query.h"
#include "platform/db/Table.h"

namespace wd::attendance {

const char kJiyuDayItemFilter[] = "ShikyuKubun = 0 And ItemGroup = 0 And ItemTani = 0 And ItemAttr = 1";

QList<int> funcJiyuDayItems(const db::Database& company)
{
    db::Query q(company, QStringLiteral("SELECT SearchKey FROM mKoumoku WHERE %1 ORDER BY SearchKey")
                             .arg(QLatin1String(kJiyuDayItemFilter)));
    QList<int> out;
    for (q.open(); !q.eof(); q.next())
        out.append(q.field(0).asInteger());
    return out;
}

int funcJiyuSummaryKbn(db::Table& jiyuSum, int jiyuu, int kintai)
{
    const QVariant v = jiyuSum.lookup(QStringLiteral("Jiyuu;Kintai"), {jiyuu, kintai}, QStringLiteral("SummaryKbn"));
    return v.isNull() ? JiyuSummary::None : v.toInt();
}

Currency funcJiyuDays(int summaryKbn)
{
    // Currency counts in ten-thousandths, so raw 10000 is one day and raw 5000 half a day.
    switch (summaryKbn) {
    case JiyuSummary::Whole:
        return Currency::fromRaw(10000);
    case JiyuSummary::FirstHalf:
    case JiyuSummary::SecondHalf:
        return Currency::fromRaw(5000);
    default:
        return {};
    }
}

}  // namespace wd::attendance
