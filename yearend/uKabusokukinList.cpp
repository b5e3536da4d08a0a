/*
 * Builds the lines of a year-end over/short tax list and the department heading printed with them.
 * For a set of employee keys, one query gathers names, departments and year-end amounts, each
 * row's amounts are split into withheld, short and over, and the lines are returned in the
 * caller's key order.
 */
#include "yearend/uKabusokukinList.h"

#include "foundation/core/SysRecords.h"
#include "foundation/core/YearEndMethod.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QHash>
#include <QVariantList>

#include <cmath>

namespace wd::yearend {

// The sign of kabusokuKin picks the side: 5000 gives Under 5000, -5000 gives Over 5000 as a
// positive figure, and 0 gives Over 0.
TKabusokuAmounts funcKabusokuAmounts(Yen gensenTotal, Yen kabusokuKin)
{
    TKabusokuAmounts a;
    a.Gensen = gensenTotal;
    if (kabusokuKin > 0)
        a.Under = kabusokuKin;
    else
        a.Over = -kabusokuKin;
    return a;
}

std::vector<TKabusokuLine> funcKabusokuLines(const db::Database& company, const std::vector<int>& keys)
{
    std::vector<TKabusokuLine> lines;
    if (keys.empty())
        return lines;
    QVariantList list;
    for (int k : keys)
        list << k;
    // These are inner joins, so an employee lacking a department or a year-end row gets no line.
    db::Query q(company, QStringLiteral("SELECT S.SearchKey, S.SyainCD, S.SyainNM, B.SearchKey, B.BumonNM1,"
                                        " B.BumonNM2, B.BumonNM3, B.BumonNM4, N.GensenKyuyo, N.GensenSyoyo,"
                                        " N.GensenZensyoku, N.KabusokuKin"
                                        " FROM \"mSyain.DB\" S"
                                        " JOIN \"mBumon.DB\" B ON B.SearchKey = S.Bumon"
                                        " JOIN \"tNenchoData.DB\" N ON N.Syain = S.SearchKey"
                                        " WHERE S.SearchKey IN (:K)"));
    q.bindList(QStringLiteral("K"), list);
    const auto yen = [&](int col) { return q.field(col).isNull() ? Yen(0) : Yen(std::llround(q.field(col).asFloat())); };
    const std::map<int, qint64> outstanding = funcNenchoOutstanding(company, funcNenchoKijunbi(KaisyaDef), keys);
    QHash<int, TKabusokuLine> byKey;
    for (q.open(); !q.eof(); q.next()) {
        TKabusokuLine l;
        l.Key = q.field(0).asInteger();
        l.SyainCD = q.field(1).asString();
        l.SyainNM = q.field(2).asString();
        l.BumonKey = q.field(3).asInteger();
        for (int i = 0; i < 4; ++i)
            l.BumonNM[size_t(i)] = q.field(4 + i).asString();
        // Withheld 100000, settled -20000 and 5000 left show Gensen 80000 and Under 5000; with
        // nothing left they show Gensen 100000 and Over 20000.
        const Yen withheld = yen(8) + yen(9) + yen(10);
        // Once a change of the year is left to settle after the payment that
        // settled the adjustment, what that payment settled counts as borne
        // and the line shows what is still due or to refund, as a
        // settlement on its own shows it.
        if (const qint64 left = funcNenchoOutstandingOf(outstanding, l.Key); left != 0)
            l.Amounts = funcKabusokuAmounts(withheld + yen(11), left);
        else
            l.Amounts = funcKabusokuAmounts(withheld, yen(11));
        byKey.insert(l.Key, l);
    }
    // The query has no ORDER BY, so the order comes from keys; keys without a row are skipped, and
    // a repeated key repeats its line.
    for (int k : keys)
        if (byKey.contains(k))
            lines.push_back(byKey.value(k));
    return lines;
}

// The first name is appended even when empty, while empty lower levels are skipped: A, empty, C,
// empty gives 部門名：A－C.
QString funcBumonCaption(const std::array<QString, 4>& names)
{
    QString s = QStringLiteral("部門名：") + names[0];
    for (int i = 1; i < 4; ++i)
        if (!names[size_t(i)].isEmpty())
            s += QStringLiteral("－") + names[size_t(i)];
    return s;
}

}  // namespace wd::yearend
