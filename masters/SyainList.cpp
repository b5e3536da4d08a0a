/*
 * Reads the employee list in a chosen order, keeps that choice in tSYainSort.DB, and makes the age
 * and service texts. funcSyainListRead joins syainListSQL, an optional condition and
 * syainListOrder into one query and lets funcSyainListRows run it; a caller with its own query can
 * use the latter directly. A sort index is a position in both syainSortNames and the order table,
 * and it is also the stored value, so the two lists must keep the same sequence.
 */
#include "masters/SyainList.h"

#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

namespace wd::masters {

const QStringList& syainSortNames()
{
    static const QStringList n = {QStringLiteral("コード順"),     QStringLiteral("登録順"),
                                  QStringLiteral("ﾌﾘｶﾞﾅ順"),      QStringLiteral("生年月日順"),
                                  QStringLiteral("入社年月日順"), QStringLiteral("部門順"),
                                  QStringLiteral("支給形態順"),   QStringLiteral("給与明細書順")};
    return n;
}

QString syainListSQL()
{
    // funcSyainListRows reads the first three columns by position, so they must stay in front.
    return QStringLiteral("SELECT S.SearchKey, S.SyainCD, S.SyainNM, B.BumonCD1, B.BumonCD2, B.BumonCD3, B.BumonCD4 "
                          "FROM \"mSyain.DB\" S INNER JOIN \"mBumon.DB\" B ON (S.Bumon = B.SearchKey)");
}

QString syainListOrder(int sort)
{
    static const char* const orders[kSyainSorts] = {
        "ORDER BY S.SyainCD",
        "ORDER BY S.SearchKey",
        "ORDER BY S.SyainKN, S.SyainCD",
        "ORDER BY S.BirthDay, S.SyainCD",
        "ORDER BY S.NyusyaDay, S.SyainCD",
        "ORDER BY B.BumonCD1, B.BumonCD2, B.BumonCD3, B.BumonCD4, S.SyainCD",
        "ORDER BY S.SikyuKbn, S.SyainCD",
        "ORDER BY S.KyuyoMeisai, S.SyainCD",
    };
    return QString::fromLatin1(orders[sort >= 0 && sort < kSyainSorts ? sort : 0]);
}

std::vector<TSyainListRow> funcSyainListRead(const db::Database& company, int sort, const QString& condition,
                                             const std::function<void(db::Query&)>& bind)
{
    QString sql = syainListSQL();
    if (!condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + condition;
    // Rows of equal keys keep the order of entry, as the table gave them.
    sql += QLatin1Char(' ') + syainListOrder(sort) + QStringLiteral(", S.SearchKey");
    db::Query q(company, sql);
    // Parameters are bound after the query is made and before funcSyainListRows opens it.
    if (bind)
        bind(q);
    return funcSyainListRows(q);
}

std::vector<TSyainListRow> funcSyainListRows(db::Query& q)
{
    std::vector<TSyainListRow> out;
    q.open();
    out.reserve(size_t(q.recordCount()));
    for (; !q.eof(); q.next())
        out.push_back({q.field(0).asInteger(), funcTrim(q.field(1).asString()), q.field(2).asString()});
    return out;
}

int funcSyainSortRead(const db::Database& company, const QString& field)
{
    db::Table t(company, QStringLiteral("tSYainSort.DB"));
    t.first();
    if (t.eof())
        return 0;
    const int sort = t[field].asInteger();
    // A stored number outside 0 to 7 becomes 0, so the result can be used as an index.
    return sort >= 0 && sort < kSyainSorts ? sort : 0;
}

void procSyainSortWrite(const db::Database& company, int sort, const QString& field)
{
    db::Table t(company, QStringLiteral("tSYainSort.DB"));
    // Only the first record is used, with one field for each list. Editing it leaves the other
    // lists' orders alone; an empty table gets its record here.
    t.first();
    if (t.eof())
        t.append();
    else
        t.edit();
    t[field].setAsInteger(sort);
    t.post();
}

TDateTime funcNenreiKijunbi(const TKaisyaDef& k, TDateTime today)
{
    const QString date = recordText(k.KijyunDate);
    if (k.KijyunKubun == 1 && !funcTrim(date).isEmpty()) {
        // "0331" with SyoriNen 2024 gives 31 March 2024. A result not above 0 falls through to
        // today.
        const TDateTime d = encodeDate(k.SyoriNen, funcStrToInt(date.left(2)), funcStrToInt(date.right(2)));
        if (d > 0)
            return d;
    }
    return today;
}

QString funcNenreiText(TDateTime birth, TDateTime reference)
{
    if (birth <= 0)
        return {};
    const int age = funcNenrei(0, birth, reference);
    return age < 0 ? QString() : QString::number(age) + QStringLiteral("歳");
}

QString funcKinzokuText(int years, int months)
{
    // Numbers are padded to two places and a missing part is filled with blanks, so the texts line
    // up: 3 years 0 months keeps blanks after the year, 0 years 5 months before the month. Both 0
    // gives an empty text.
    if (years >= 1 && months >= 1)
        return QString::asprintf("%2d", years) + QStringLiteral("年") + QString::asprintf("%2d", months) + QStringLiteral("ヶ月");
    if (years >= 1)
        return QString::asprintf("%2d", years) + QStringLiteral("年  　　");
    if (months >= 1)
        return QStringLiteral("  　") + QString::asprintf("%2d", months) + QStringLiteral("ヶ月");
    return {};
}

bool funcKinzokuNextPay(const TKaisyaDef& k, bool currentFinalised)
{
    return k.KyuyoSyoriMM < 1 || currentFinalised;
}

bool funcMenjyoAllowed(TDateTime birth, const TKaisyaDef& k)
{
    // For SyoriNen 2024, a birth date of 10 June 1959 gives 64 on 1 April and is allowed; 10 June
    // 1960 gives 63 and is not.
    return birth <= 0 || funcNenrei(0, birth, encodeDate(k.SyoriNen, 4, 1)) >= 64;
}

}  // namespace wd::masters
