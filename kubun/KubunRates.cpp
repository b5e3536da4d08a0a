#include "kubun/KubunRates.h"

#include "platform/core/datetime.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"

namespace wd::kubun {

namespace {

const QString kKubun = QStringLiteral("KeltonKubun");

void requireTable(const db::Database& kubun, const QString& table)
{
    if (!kubun.tableExists(table))
        throw RatesError(QStringLiteral("参照データ %1 がありません。").arg(table));
}

// The latest row of a dated rate table for one kind, started on or before
// day; its two shares.
RateShare dated(const QString& table, const QString& kindField, int kind, const QString& kindName, const QDate& day)
{
    const db::Database kubun(kKubun);
    requireTable(kubun, table);
    db::Query q(kubun, QStringLiteral("SELECT HihokenRitu, JigyoRitu FROM \"%1\" WHERE %2 = :K AND KaisiDate <= :D "
                                      "ORDER BY KaisiDate DESC LIMIT 1")
                           .arg(QString(table).remove(QStringLiteral(".DB")), kindField));
    q.bind(QStringLiteral("K"), kind);
    q.bindDate(QStringLiteral("D"), fromQDate(day));
    q.open();
    if (q.eof())
        throw RatesError(QStringLiteral("参照データ %1 に %2 の%3の料率がありません。")
                             .arg(table, day.toString(QStringLiteral("yyyy/MM/dd")), kindName));
    return {q.field(0).asFloat(), q.field(1).asFloat()};
}

const char* nationalName(NationalRate kind)
{
    switch (kind) {
    case NationalRate::Pension:
        return "厚生年金保険";
    case NationalRate::Care:
        return "介護保険";
    case NationalRate::ChildContribution:
        return "子ども・子育て拠出金";
    case NationalRate::ChildSupport:
        return "子ども・子育て支援金";
    }
    return "";
}

}  // namespace

RateShare nationalRate(NationalRate kind, const QDate& day)
{
    return dated(QStringLiteral("tHokenRitu.DB"), QStringLiteral("HokenKubun"), int(kind),
                 QString::fromUtf8(nationalName(kind)), day);
}

RateShare employmentRate(int businessKind, const QDate& day)
{
    static const char* const names[] = {"雇用保険（一般）", "雇用保険（農林水産）", "雇用保険（建設）"};
    return dated(QStringLiteral("tKoyouRyogakuhyo.DB"), QStringLiteral("JigyoKubun"), businessKind,
                 QString::fromUtf8(names[businessKind]), day);
}

RatesInForce ratesInForce(const QDate& day)
{
    RatesInForce r;
    r.day = day;
    const db::Database kubun(kKubun);
    const QString hoken = QStringLiteral("tHoken.DB");
    requireTable(kubun, hoken);
    db::Query q(kubun, QStringLiteral("SELECT SearchKey, KenMei, KihonKyuyoS, KihonKyuyoB, TokuteiKyuyoS, TokuteiKyuyoB, "
                                      "KihonSyoyoS, KihonSyoyoB, TokuteiSyoyoS, TokuteiSyoyoB FROM \"tHoken\" "
                                      "WHERE SearchKey BETWEEN 1 AND 47 ORDER BY SearchKey"));
    int found = 0;
    for (q.open(); !q.eof(); q.next(), ++found) {
        PrefectureRates& p = r.prefectures[size_t(q.field(0).asInteger() - 1)];
        p = {q.field(0).asInteger(), q.field(1).asString(), q.field(2).asFloat(), q.field(3).asFloat(),
             q.field(4).asFloat(),   q.field(5).asFloat(),  q.field(6).asFloat(), q.field(7).asFloat(),
             q.field(8).asFloat(),   q.field(9).asFloat()};
    }
    if (found != 47)
        throw RatesError(QStringLiteral("参照データ %1 の都道府県が足りません。").arg(hoken));
    r.pension = nationalRate(NationalRate::Pension, day);
    r.care = nationalRate(NationalRate::Care, day);
    r.childContribution = nationalRate(NationalRate::ChildContribution, day);
    for (int kind = 0; kind < 3; ++kind)
        r.employment[size_t(kind)] = employmentRate(kind, day);
    return r;
}

}  // namespace wd::kubun
