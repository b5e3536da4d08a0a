/*
 * Reads payslip rows of tMeisai.DB into hashes from item key to amount, one per item group, for
 * one employee or for many at once. Both readers take their statement from slotsSql, fill its
 * parameters with bindSlots, and let readSlots walk the rows and hand each payslip to a callback
 * that stores it. slotsSql and readSlots must get the same group selection, since the second looks
 * up by name the columns the first selected. The recalculation wrapper stands apart from this
 * reading.
 */
#include "payreports/PayslipSlots.h"

#include "engine/PayslipBatch.h"
#include "platform/db/Query.h"

#include <algorithm>
#include <vector>

namespace wd::payreports {

namespace {

struct SlotGroup {
    const char* key;
    const char* value;
};
// The position here is the item group, in step with kSlotCounts and TPayslipSlots::amounts. The
// slot number is appended to each name, so group 1 reads SikyuKey1 and SikyuKin1 up to SikyuKey35
// and SikyuKin35.
constexpr SlotGroup kSlotGroups[4] = {
    {"KintaiKey", "KintaiJikan"}, {"SikyuKey", "SikyuKin"}, {"KoujoKey", "KoujoKin"}, {"GokeiKey", "GokeiKin"}};

}  // namespace

// An item held with amount 0 is found as 0; nullopt means that no slot holds it, that its group
// was not read, or that the group is outside 0 to 3.
std::optional<Currency> TPayslipSlots::find(int itemGroup, int key) const
{
    if (itemGroup < 0 || itemGroup > 3)
        return std::nullopt;
    const auto& a = amounts[std::size_t(itemGroup)];
    const auto it = a.constFind(key);
    if (it == a.cend())
        return std::nullopt;
    return *it;
}

namespace {

// The payslips a query stands on, each handed to take with its employee.
template <class Take>
void readSlots(db::Query& q, const TSlotGroups& groups, Take take)
{
    q.open();
    // Column positions once per read: a payslip has 180 slot columns.
    std::array<std::vector<std::pair<int, int>>, 4> cols;
    for (int g = 0; g < 4; ++g) {
        if (!groups[std::size_t(g)])
            continue;
        for (int n = 1; n <= kSlotCounts[std::size_t(g)]; ++n)
            cols[std::size_t(g)].emplace_back(q.fieldIndex(QLatin1String(kSlotGroups[g].key) + QString::number(n)),
                                              q.fieldIndex(QLatin1String(kSlotGroups[g].value) + QString::number(n)));
    }
    const int syainCol = q.fieldIndex(QStringLiteral("SyainKey"));
    const int kindCol = q.fieldIndex(QStringLiteral("ShikyuKubun"));
    const int kaiCol = q.fieldIndex(QStringLiteral("ShikyuKai"));
    const int rituCol = q.fieldIndex(QStringLiteral("SyoyoRitu"));
    for (; !q.eof(); q.next()) {
        TPayslipSlots p;
        p.kind = q.field(kindCol).asInteger();
        p.kai = q.field(kaiCol).asInteger();
        p.SyoyoRitu = Currency::fromDouble(q.field(rituCol).asFloat());
        for (int g = 0; g < 4; ++g) {
            auto& amounts = p.amounts[std::size_t(g)];
            for (const auto& [keyCol, valueCol] : cols[std::size_t(g)]) {
                const int key = q.field(keyCol).asInteger();
                // Key 0 is passed over as an empty slot. The contains test keeps the first slot of
                // a repeated item, where insert alone would overwrite it: key 30 in slots 2 and 5
                // gives the amount of slot 2.
                if (key != 0 && !amounts.contains(key))
                    amounts.insert(key, Currency::fromDouble(q.field(valueCol).asFloat()));
            }
        }
        take(q.field(syainCol).asInteger(), std::move(p));
    }
}

// employees is spliced in as a WHERE condition; the caller binds the placeholder inside it,
// bindSlots the other two.
QString slotsSql(const QString& employees, int kind, const QList<int>& kais, const TSlotGroups& groups)
{
    // The columns read, not the payslip's other ones: a query holds its rows.
    QStringList c{QStringLiteral("SyainKey"), QStringLiteral("ShikyuKubun"), QStringLiteral("ShikyuKai"),
                  QStringLiteral("SyoyoRitu")};
    for (int g = 0; g < 4; ++g)
        if (groups[std::size_t(g)])
            for (int n = 1; n <= kSlotCounts[std::size_t(g)]; ++n)
                c << QLatin1String(kSlotGroups[g].key) + QString::number(n)
                  << QLatin1String(kSlotGroups[g].value) + QString::number(n);
    const QString columns = c.join(QStringLiteral(", "));
    QString sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM \"tMeisai.DB\" WHERE ") + employees;
    if (kind >= 0)
        sql += QStringLiteral(" AND ShikyuKubun = :Kind");
    if (!kais.isEmpty())
        sql += QStringLiteral(" AND ShikyuKai IN (:Kais)");
    return sql;
}

// These tests must stay those of slotsSql, so that a parameter is bound exactly when the statement
// names it.
void bindSlots(db::Query& q, int kind, const QList<int>& kais)
{
    if (kind >= 0)
        q.bind(QStringLiteral("Kind"), kind);
    if (!kais.isEmpty())
        q.bindList(QStringLiteral("Kais"), funcBoundList(kais));
}

}  // namespace

QList<TPayslipSlots> funcPayslipSlotsRead(int syainKey, int kind, const QList<int>& kais)
{
    db::Query q(db::Database(QStringLiteral("Kelton")),
                slotsSql(QStringLiteral("SyainKey = :Key"), kind, kais, kAllSlotGroups)
                    + QStringLiteral(" ORDER BY ShikyuKubun, ShikyuKai"));
    q.bind(QStringLiteral("Key"), syainKey);
    bindSlots(q, kind, kais);
    QList<TPayslipSlots> out;
    readSlots(q, kAllSlotGroups, [&](int, TPayslipSlots&& p) { out.append(std::move(p)); });
    return out;
}

QHash<int, QList<TPayslipSlots>> funcPayslipSlotsReadMany(const QList<int>& syainKeys, int kind,
                                                          const QList<int>& kais, const TSlotGroups& groups)
{
    QHash<int, QList<TPayslipSlots>> out;
    if (syainKeys.isEmpty())
        return out;
    // The keys travel as one parameter that SQLite's json_each unfolds, so the statement does not
    // grow with the employees, and a key given twice still yields its payslips once.
    db::Query q(db::Database(QStringLiteral("Kelton")),
                slotsSql(QStringLiteral("SyainKey IN (SELECT value FROM json_each(:Keys))"), kind, kais, groups)
                    + QStringLiteral(" ORDER BY SyainKey, ShikyuKubun, ShikyuKai"));
    q.bind(QStringLiteral("Keys"), funcBoundArray(syainKeys));
    bindSlots(q, kind, kais);
    readSlots(q, groups, [&](int key, TPayslipSlots&& p) { out[key].append(std::move(p)); });
    return out;
}

QVariantList funcBoundList(const QList<int>& values)
{
    QVariantList out;
    out.reserve(values.size());
    for (int v : values)
        out << v;
    return out;
}

bool funcReCalcAlone(int syainKey, int which, const QString& caption)
{
    db::Transaction tx(db::Database(QStringLiteral("Kelton")));
    // Returning here skips the commit, so what the engine wrote for this employee before failing
    // is not kept.
    if (!funcSyainReCalc(syainKey, which, caption))
        return false;
    tx.commit();
    return true;
}

// The pointer leads into the caller's list and is good only while that list lives unchanged.
const TPayslipSlots* funcPayslipOf(const QList<TPayslipSlots>& payslips, int kind, int kai)
{
    const auto it = std::find_if(payslips.begin(), payslips.end(),
                                 [&](const TPayslipSlots& p) { return p.kind == kind && p.kai == kai; });
    return it == payslips.end() ? nullptr : &*it;
}

}  // namespace wd::payreports
