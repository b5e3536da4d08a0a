#include "foundation/core/YearEndMethod.h"

#include "platform/db/Query.h"

#include <algorithm>

namespace wd {

TDateTime funcNenchoKijunbi(const TKaisyaDef& kaisya)
{
    const TDateTime december = kyuyoSimebi(kaisya, 12);
    if (kaisya.SyoyoKaisuu <= 0)
        return december;
    return std::max(december, syoyoSikyu(kaisya, kaisya.SyoyoKaisuu));
}

bool funcNenchoTaisyoku(int syugyoKbn, TDateTime taisyokuDay, TDateTime kijunbi)
{
    return (syugyoKbn == 1 || syugyoKbn == 2 || syugyoKbn == 5) && kijunbi >= taisyokuDay;
}

int funcNenchoHouhou(int nenchoSyori, int syugyoKbn, TDateTime taisyokuDay, TDateTime kijunbi)
{
    if (!funcNenchoTaisyoku(syugyoKbn, taisyokuDay, kijunbi))
        return nenchoSyori;
    return syugyoKbn == 1 ? 6 : 5;
}

int funcNenchoHouhou(db::Dataset& employee, TDateTime kijunbi)
{
    const db::Field left = employee.field(QStringLiteral("TaisyokuDay"));
    return funcNenchoHouhou(employee.field(QStringLiteral("NenchoSyori")).asInteger(),
                            employee.field(QStringLiteral("SyugyoKbn")).asInteger(), left.isNull() ? 0 : left.asDateTime(),
                            kijunbi);
}

std::vector<int> funcNenchoAloneKeys(const db::Database& company, const TKaisyaDef& kaisya)
{
    const TDateTime kijunbi = funcNenchoKijunbi(kaisya);
    db::Query q(company, QStringLiteral("SELECT SearchKey, NenchoSyori, SyugyoKbn, TaisyokuDay FROM \"mSyain.DB\""
                                        " ORDER BY SearchKey"));
    std::vector<int> keys;
    for (q.open(); !q.eof(); q.next())
        if (funcNenchoHouhou(q, kijunbi) == 5)
            keys.push_back(q.field(0).asInteger());
    return keys;
}

}  // namespace wd
