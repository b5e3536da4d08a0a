/*
 * Works out who is paid a year-end refund in cash and passes the amounts on to be broken into
 * notes and coins. The year-end rows are made first, then the candidates are selected and sorted,
 * and their refunds are read once before and once after a single recalculation. The second reading
 * decides who stays; the first serves only to name those whose refund vanished. The refund reading
 * is separate from the selection, so it can serve other refund reports as well.
 */
#include "yearend/uKanpukinList.h"

#include "foundation/core/YearEndMethod.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "payreports/PayslipSlots.h"
#include "payreports/uSortBumon.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "yearend/NenchoPrintKit.h"

#include <QSet>

#include <cmath>

namespace wd::yearend {

using payreports::TMLEmployee;

QList<TMLEmployee> funcKanpukinCandidates(const db::Database& company, const TKanpukinChoice& c,
                                          const TNenchoDateRec& dates, QStringList& leftOut)
{
    const TNenchoPick pick = funcNenchoPick(company, c.Keys, jnNenchoData, orCode, dates, true);
    leftOut << pick.LeftOut;
    // Returning here spares an empty selection the building of the department order table.
    if (pick.Keys.empty())
        return {};
    QList<int> keys(pick.Keys.begin(), pick.Keys.end());

    // Declared before the query so that it is destroyed after it: the order table is still needed
    // while the rows are being read.
    payreports::TSortBumonRun sortBumon;
    payreports::procSortBumonCreate();
    // The order table is joined with LEFT JOIN so that an employee whose department is not in it
    // still comes back and can be named below, instead of vanishing. Any SortKind other than 1
    // sorts by employee code.
    db::Query q(company, QStringLiteral("SELECT ") + payreports::funcEmployeeColumns(QStringLiteral("KyuyoMeisai"))
                             + QStringLiteral(", N.Kanpu FROM \"mSyain.DB\" S JOIN \"tNenchoData.DB\" N"
                                              " ON N.Syain = S.SearchKey LEFT JOIN ")
                             + QLatin1String(payreports::kSortBumonTable)
                             + QStringLiteral(" T ON T.SearchKey = S.Bumon WHERE S.SearchKey IN (:Keys)")
                             + (c.SortKind == 1 ? QStringLiteral(" ORDER BY T.SortKey, S.SyainCD")
                                                : QStringLiteral(" ORDER BY S.SyainCD")));
    q.bindList(QStringLiteral("Keys"), payreports::funcBoundList(keys));
    QList<TMLEmployee> out;
    for (q.open(); !q.eof(); q.next()) {
        if (q.field(QStringLiteral("SortKey")).isNull()) {
            leftOut << funcTrim(q.field(1).asString()) + u' ' + funcTrim(q.field(2).asString())
                           + QStringLiteral("：部門が登録されていません");
            continue;
        }
        out.append(payreports::funcEmployeeRead(q));
    }
    return out;
}

QHash<int, std::int64_t> funcKanpuRead(const db::Database& company, const QList<int>& keys)
{
    QHash<int, std::int64_t> out;
    // No keys give an empty result without a query.
    if (keys.isEmpty())
        return out;
    const TDateTime kijunbi = funcNenchoKijunbi(KaisyaDef);
    const std::map<int, qint64> outstanding =
        funcNenchoOutstanding(company, kijunbi, std::vector<int>(keys.begin(), keys.end()));
    db::Query q(company, QStringLiteral("SELECT N.Syain, N.Kanpu, S.NenchoSyori, S.SyugyoKbn, S.TaisyokuDay"
                                        " FROM \"tNenchoData.DB\" N JOIN \"mSyain.DB\" S ON S.SearchKey = N.Syain"
                                        " WHERE N.Syain IN (:Keys)"));
    q.bindList(QStringLiteral("Keys"), payreports::funcBoundList(keys));
    for (q.open(); !q.eof(); q.next()) {
        const int key = q.field(0).asInteger();
        // A null refund counts as 0, and the stored value is rounded to the nearest whole yen.
        const std::int64_t kanpu = q.field(1).isNull() ? 0 : std::llround(q.field(1).asFloat());
        // An employee without a year-end row gets no entry, and callers that look him up with
        // value() read 0, which is no refund.
        out.insert(key, funcNenchoAloneRefund(funcNenchoHouhou(q, kijunbi), kanpu,
                                              funcNenchoOutstandingOf(outstanding, key)));
    }
    return out;
}

bool procKanpukinDataMake(TNenchoRun& run, const TKanpukinChoice& c, QList<payreports::TKinsyuRow>& rows,
                          QStringList& leftOut)
{
    const db::Database company(QStringLiteral("Kelton"));
    // Every candidate is recalculated, whether his year-end data was ever
    // entered or not: the refunds are those the recalculation gives.
    procNenchoDataMake(company, c.Keys);
    QList<TMLEmployee> people = funcKanpukinCandidates(company, c, run.Dates(), leftOut);
    rows.clear();
    if (people.isEmpty())
        return true;
    // The same keys in two containers: the recalculation takes a vector, the refund reading a
    // QList.
    std::vector<int> keys;
    QList<int> list;
    for (const TMLEmployee& e : people) {
        keys.push_back(e.SyainKey);
        list << e.SyainKey;
    }
    // Must be read before the recalculation, or the old amounts could no longer be compared.
    const QHash<int, std::int64_t> stored = funcKanpuRead(company, list);
    if (!run.Recalc(keys))
        return false;
    const QHash<int, std::int64_t> kanpu = funcKanpuRead(company, list);
    // Notes and coins are only handed out for a refund; one the
    // recalculation took away is named instead.
    people.removeIf([&](const TMLEmployee& e) {
        if (kanpu.value(e.SyainKey) > 0)
            return false;
        // With 5,000 stored and -300 afterwards he is removed and named; with 0 stored he is
        // removed silently.
        if (stored.value(e.SyainKey) > 0)
            leftOut << funcTrim(e.SyainCD) + u' ' + funcTrim(e.SyainNM)
                           + QStringLiteral("：再計算の結果、還付金がありません");
        return true;
    });
    // kanpu still holds the employees removed above, so people alone decides who is counted.
    rows = payreports::funcKinsyuRows(people, kanpu, c.SortKind, c.Use2000);
    return true;
}

}  // namespace wd::yearend
