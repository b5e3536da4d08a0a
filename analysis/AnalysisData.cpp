#include "analysis/AnalysisData.h"

#include "engine/EngineData.h"
#include "engine/EngineNotice.h"
#include "foundation/core/uGlobal.h"
#include "payreports/uSortBumon.h"
#include "platform/core/NumberMask.h"
#include "platform/db/Query.h"

#include <optional>

namespace wd::analysis {

QList<TMLEmployee> funcAnEmployees(const QList<int>& keys, int kind, const QList<int>& kais, TAnOrder order,
                                   const QString& groupField)
{
    QString sql = QStringLiteral("SELECT DISTINCT ") + payreports::funcEmployeeColumns(groupField)
                  + QStringLiteral(" FROM \"mSyain.DB\" S INNER JOIN ") + QLatin1String(payreports::kSortBumonTable)
                  + QStringLiteral(" T ON S.Bumon = T.SearchKey WHERE S.SearchKey IN (:Keys) AND EXISTS (SELECT 1"
                                   " FROM \"tMeisai.DB\" M WHERE M.SyainKey = S.SearchKey");
    if (kind >= 0)
        sql += QStringLiteral(" AND M.ShikyuKubun = :Kind AND M.ShikyuKai IN (:Kais)");
    sql += QStringLiteral(")");
    switch (order) {
    case TAnOrder::Department: sql += QStringLiteral(" ORDER BY T.SortKey, S.SyainCD"); break;
    case TAnOrder::Group: sql += QStringLiteral(" ORDER BY GroupKey, S.SyainCD"); break;
    default: sql += QStringLiteral(" ORDER BY S.SyainCD"); break;
    }
    db::Query q(db::Database(QStringLiteral("Kelton")), sql);
    q.bindList(QStringLiteral("Keys"), payreports::funcBoundList(keys));
    if (kind >= 0) {
        q.bind(QStringLiteral("Kind"), kind);
        q.bindList(QStringLiteral("Kais"), payreports::funcBoundList(kais));
    }
    QList<TMLEmployee> out;
    for (q.open(); !q.eof(); q.next())
        out.append(payreports::funcEmployeeRead(q));
    return out;
}

QList<TAnItem> funcAnItemsRead(db::Dataset& q)
{
    const int tani = q.fieldIndex(QStringLiteral("ItemTani"));
    const bool byMinutes = KaisyaDef.TimeTani != 0;
    QList<TAnItem> out;
    for (q.first(); !q.eof(); q.next()) {
        TAnItem i;
        i.key = q.field(QStringLiteral("SearchKey")).asInteger();
        i.kind = q.field(QStringLiteral("ShikyuKubun")).asInteger();
        i.group = q.field(QStringLiteral("ItemGroup")).asInteger();
        i.name = q.field(QStringLiteral("ItemMei")).asString();
        i.prnKubun = q.field(QStringLiteral("PrnKubun")).asInteger();
        i.sortKey = q.field(QStringLiteral("SortKey")).asInteger();
        i.hoursMinutes = byMinutes && tani >= 0 && i.group == 0 && q.field(tani).asInteger() == 2;
        out.append(i);
    }
    return out;
}

QHash<int, QList<TPayslipSlots>> funcAnPayslips(const QList<TMLEmployee>& employees, int kind,
                                                const QList<int>& kais, bool recalc, const QString& caption,
                                                const QList<TAnItem>& items)
{
    const int current = engine::currentRound(kind);
    const bool refresh = recalc && kais.contains(current) && !engine::readKakutei().closed(kind, current);
    QList<int> keys;
    keys.reserve(employees.size());
    for (const TMLEmployee& e : employees)
        keys << e.SyainKey;
    if (refresh && !employees.isEmpty()) {
        EngineProgress progress(int(employees.size()));
        for (int key : keys) {
            payreports::funcReCalcAlone(key, kind == 1 ? 2 : 1, caption);
            progress.step(QStringLiteral("明細データの更新中です。しばらくお待ち下さい。"));
        }
    }
    payreports::TSlotGroups groups{};
    for (const TAnItem& i : items)
        if (i.kind == kind && i.group >= 0 && i.group <= 3)
            groups[std::size_t(i.group)] = true;
    return payreports::funcPayslipSlotsReadMany(keys, kind, kais, groups);
}

TAnCells funcAnCells(const QList<TAnItem>& items, const QList<TPayslipSlots>& payslips, int width,
                     const TAnColumnOf& columnOf)
{
    TAnCells out(std::size_t(items.size() * width));
    for (const TPayslipSlots& p : payslips) {
        const int k = columnOf(p);
        if (k < 0 || k >= width)
            continue;
        for (int i = 0; i < items.size(); ++i) {
            const TAnItem& item = items.at(i);
            if (item.kind != p.kind)
                continue;
            if (const std::optional<Currency> v = p.find(item.group, item.key))
                out[std::size_t(i * width + k)].add(item, *v);
        }
    }
    return out;
}

TAnCells funcAnUnitCells(const QList<TAnItem>& items, int width, const std::vector<TAnCells>& cells,
                         const QList<int>& members)
{
    TAnCells out(std::size_t(items.size() * width));
    for (int m : members) {
        const TAnCells& c = cells.at(std::size_t(m));
        for (int i = 0; i < items.size(); ++i)
            for (int k = 0; k < width; ++k)
                out[std::size_t(i * width + k)].merge(items.at(i), c[std::size_t(i * width + k)]);
    }
    return out;
}

QList<TAnUnit> funcAnDepartmentUnits(const QList<TMLEmployee>& employees)
{
    QList<TAnUnit> out;
    if (employees.isEmpty())
        return out;
    std::array<QList<int>, 4> members;
    const TMLEmployee* cur = &employees.first();
    const auto close = [&](int level) {
        TAnUnit u;
        u.level = level;
        u.key = cur->Bumon;
        u.name = cur->BumonNM[std::size_t(level)];
        QStringList path;
        for (int l = 0; l <= level; ++l)
            path << cur->BumonNM[std::size_t(l)];
        u.path = path.join(u'-');
        u.members = members[std::size_t(level)];
        members[std::size_t(level)].clear();
        out.append(u);
    };
    for (int i = 0; i < employees.size(); ++i) {
        const TMLEmployee& e = employees.at(i);
        if (e.Bumon != cur->Bumon) {
            const int k = payreports::funcSortBumonBreakLevel(cur->BumonCD, cur->BumonLevel, e.BumonCD);
            for (int l = cur->BumonLevel; l >= k; --l)
                close(l);
            cur = &e;
        }
        for (int l = 0; l <= e.BumonLevel; ++l)
            members[std::size_t(l)].append(i);
    }
    for (int l = cur->BumonLevel; l >= 0; --l)
        close(l);
    // The department's place in the order table, found by its codes.
    db::Query q(db::Database(QStringLiteral("Kelton")),
                QStringLiteral("SELECT SortKey, BumonLevel, BumonCD1, BumonCD2, BumonCD3, BumonCD4 FROM ")
                    + QLatin1String(payreports::kSortBumonTable));
    QHash<QString, int> sortKeys;
    for (q.open(); !q.eof(); q.next()) {
        const int level = std::clamp(q.field(1).asInteger(), 0, 3);
        QStringList codes;
        for (int l = 0; l <= level; ++l)
            codes << q.field(2 + l).asString();
        sortKeys.insert(codes.join(u'\x1f'), q.field(0).asInteger());
    }
    for (TAnUnit& u : out) {
        const TMLEmployee& e = employees.at(u.members.last());
        QStringList codes;
        for (int l = 0; l <= u.level; ++l)
            codes << e.BumonCD[std::size_t(l)];
        u.sortKey = sortKeys.value(codes.join(u'\x1f'));
    }
    return out;
}

QList<TAnUnit> funcAnGroupUnits(const QList<TMLEmployee>& employees)
{
    QHash<int, QString> names;
    db::Query q(db::Database(QStringLiteral("Kelton")), QStringLiteral("SELECT SearchKey, GroupNM FROM \"tMeisaiDesign.DB\""));
    for (q.open(); !q.eof(); q.next())
        names.insert(q.field(0).asInteger(), q.field(1).asString());
    QList<TAnUnit> out;
    for (int i = 0; i < employees.size(); ++i) {
        const int g = employees.at(i).Group;
        if (out.isEmpty() || out.last().key != g) {
            TAnUnit u;
            u.key = g;
            u.name = names.value(g);
            u.path = u.name;
            out.append(u);
        }
        out.last().members.append(i);
    }
    return out;
}

QString funcAnDayText(TDateTime date)
{
    if (date <= 0)
        return QString();
    int y = 0, m = 0, d = 0;
    decodeDate(date, y, m, d);
    return QStringLiteral("%1月%2日").arg(m).arg(d);
}

QString funcAnMoney(Currency value)
{
    return formatMask(value.toDouble(), QStringLiteral("#,##0"));
}

QString funcAnHours(Currency value)
{
    return formatMask(value.toDouble(), QStringLiteral("#,##0.00"));
}

}  // namespace wd::analysis
