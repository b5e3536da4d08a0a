/*
 * Decides how each employee's year-end adjustment is settled and what is left over after that
 * settlement. The reference date feeds the method, and the method picks the payment whose
 * finalised flag decides whether the employee's result row is examined for a remainder. The refund
 * functions then take the method and that remainder together, and the key list at the end runs the
 * whole chain over the employee master. One reference date has to serve all steps of a run, or an
 * employee could get two different methods.
 */
#include "foundation/core/YearEndMethod.h"

#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <algorithm>
#include <cmath>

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
    // With a reference date of 25 December, state 2 leaving on the 20th gives 5 and state 1 gives
    // 6; leaving on the 26th keeps the stored method.
    return syugyoKbn == 1 ? 6 : 5;
}

int funcNenchoHouhou(db::Dataset& employee, TDateTime kijunbi)
{
    const db::Field left = employee.field(QStringLiteral("TaisyokuDay"));
    // A null leaving date is passed as 0, so an employee in a leaving state without a date counts
    // as having left.
    return funcNenchoHouhou(employee.field(QStringLiteral("NenchoSyori")).asInteger(),
                            employee.field(QStringLiteral("SyugyoKbn")).asInteger(), left.isNull() ? 0 : left.asDateTime(),
                            kijunbi);
}

TNenchoSettling funcNenchoSettlingFinalised(const db::Database& company)
{
    // Starts all false, so a company without a row in tKakutei has nothing finalised and nothing
    // outstanding.
    TNenchoSettling finalised{};
    db::Table t(company, QStringLiteral("tKakutei.DB"));
    t.first();
    if (t.eof())
        return finalised;
    finalised[0] = t[QStringLiteral("KyuyoKakutei12")].asBoolean();
    for (int round = 1; round <= 4; ++round)
        finalised[size_t(round)] = t[QStringLiteral("SyoyoKakutei%1").arg(round)].asBoolean();
    return finalised;
}

std::map<int, qint64> funcNenchoOutstanding(const db::Database& company, TDateTime kijunbi,
                                            const std::vector<int>& keys)
{
    return funcNenchoOutstanding(company, kijunbi, keys, funcNenchoSettlingFinalised(company));
}

std::map<int, qint64> funcNenchoOutstanding(const db::Database& company, TDateTime kijunbi,
                                            const std::vector<int>& keys, const TNenchoSettling& finalised)
{
    std::map<int, qint64> out;
    // Nothing is outstanding before a settling payment is finalised: until
    // then the payslip follows the year.
    if (std::none_of(finalised.begin(), finalised.end(), [](bool f) { return f; }))
        return out;
    QVariantList list;
    for (int k : keys)
        list << k;
    // The loop reads the key, CalcFlg and the amounts by position (0 and 4 to 11), but the three
    // method columns by name. A column moved or inserted here shifts the amounts. The join drops
    // employees without a result row.
    db::Query q(company, QStringLiteral("SELECT S.SearchKey, S.NenchoSyori, S.SyugyoKbn, S.TaisyokuDay, N.CalcFlg,"
                                        " N.KakuteiNenzei, N.GensenKyuyo, N.GensenSyoyo, N.GensenZensyoku,"
                                        " N.GenzeiKyuyo, N.GenzeiSyoyo, N.KabusokuKin"
                                        " FROM \"mSyain.DB\" S JOIN \"tNenchoData.DB\" N ON N.Syain = S.SearchKey")
                             + (keys.empty() ? QString() : QStringLiteral(" WHERE S.SearchKey IN (:Keys)")));
    if (!keys.empty())
        q.bindList(QStringLiteral("Keys"), list);
    const auto yen = [&q](int col) { return q.field(col).isNull() ? qint64(0) : std::llround(q.field(col).asFloat()); };
    for (q.open(); !q.eof(); q.next()) {
        const int method = funcNenchoHouhou(q, kijunbi);
        // Methods 5 and 6 must be turned away before the lookup, as the array holds only 0 to 4.
        if (method < 0 || method > 4 || !finalised[size_t(method)] || !q.field(4).asBoolean())
            continue;
        const qint64 withheld = yen(6) + yen(7) + yen(8) - yen(9) - yen(10);
        // Annual tax 100000 with 105000 withheld and -5000 settled leaves 0, so no entry is made.
        // Were the annual tax 98000, -2000 would be left to refund.
        if (const qint64 left = yen(5) - withheld - yen(11); left != 0)
            out[q.field(0).asInteger()] = left;
    }
    return out;
}

qint64 funcNenchoOutstandingOf(const std::map<int, qint64>& outstanding, int key)
{
    const auto it = outstanding.find(key);
    return it == outstanding.end() ? 0 : it->second;
}

bool funcNenchoRefundAlone(int method, qint64 outstanding)
{
    return method == 5 || outstanding < 0;
}

qint64 funcNenchoAloneRefund(int method, qint64 kanpu, qint64 outstanding)
{
    // The sign is turned to give a refund as a positive amount: -2000 outstanding pays 2000. For
    // methods other than 5 this presumes that funcNenchoRefundAlone has accepted the employee.
    return method == 5 ? kanpu : -outstanding;
}

std::vector<int> funcNenchoAloneKeys(const db::Database& company, const TKaisyaDef& kaisya)
{
    const TDateTime kijunbi = funcNenchoKijunbi(kaisya);
    const std::map<int, qint64> outstanding = funcNenchoOutstanding(company, kijunbi);
    // Reads the master alone, so an employee of method 5 is listed even without a result row; he
    // is never in the outstanding map, which leaves method 5 out.
    db::Query q(company, QStringLiteral("SELECT SearchKey, NenchoSyori, SyugyoKbn, TaisyokuDay FROM \"mSyain.DB\""
                                        " ORDER BY SearchKey"));
    std::vector<int> keys;
    for (q.open(); !q.eof(); q.next()) {
        const int key = q.field(0).asInteger();
        if (funcNenchoRefundAlone(funcNenchoHouhou(q, kijunbi), funcNenchoOutstandingOf(outstanding, key)))
            keys.push_back(key);
    }
    return keys;
}

}  // namespace wd
