#include "dataselect/versionup/OlderRows.h"

#include "dataselect/versionup/StepFrame.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QStringList>
#include <QVariantList>

#include <vector>

namespace wd::versionup {

using namespace db;

namespace {

QString sqlName(const TableDef& t)
{
    QString n = t.name;
    if (n.endsWith(QLatin1String(".db"), Qt::CaseInsensitive))
        n.chop(3);
    return n;
}

// How a value of the new company's layout goes back into an older one
// where the plain typed value would not do.
QString olderValue(const TableDef& table, const FieldDef& from, const FieldDef& to, int version)
{
    const QString n = sqlName(table).toLower();
    const QString q = quotedName(from.name);
    // Before 1.15-26 the flag told whether the item counted for social
    // insurance; codes 0 and 1 were its True.
    if (n == QLatin1String("mkoumoku") && to.name.compare(QLatin1String("SyahoKubun"), Qt::CaseInsensitive) == 0
        && to.type == FieldType::Boolean && from.type != FieldType::Boolean)
        return QStringLiteral("(CASE WHEN %1 = 2 THEN 0 ELSE 1 END)").arg(q);
    // Deduction signs were "KOUJO" before 1.05-01, in the formulas too.
    if (version < 10501 && (n == QLatin1String("mkoumoku"))
        && QStringList{"ItemSign", "KeisanSikiTrue", "KeisanSikiFalse", "JyoukenSiki"}.contains(to.name,
                                                                                                 Qt::CaseInsensitive))
        return QStringLiteral("REPLACE(%1, 'KOUJYO', 'KOUJO')").arg(q);
    return typedValueExpr(from, to);
}

// Items, unit prices and reasons that steps add, by the version that adds
// them: a folder of an earlier version has not got them yet.
struct AddedLater {
    int version;
    QStringList links;       // fields of tKmkLink naming the items
    QStringList unitPrices;  // by name
    QStringList reasons;     // attendance reasons, by name
};

QStringList linkFields(const char* prefix, int first, int last)
{
    QStringList out;
    for (int n = first; n <= last; ++n)
        out << QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(n);
    return out;
}

const std::vector<AddedLater>& addedLater()
{
    static const std::vector<AddedLater> list = {
        {10705, linkFields("Kintai", 1, 11) + linkFields("Sikyu", 1, 10),
         {"早出残業単価", "深夜割増単価", "所休出勤単価", "所休深夜単価", "外出控除単価"}, {}},
        {11932, linkFields("Sikyu", 11, 14) + linkFields("Koujo", 1, 2), {}, {}},
        {20450, linkFields("Koujo", 3, 8), {}, {}},
        {20858, linkFields("Kintai", 12, 20) + linkFields("Sikyu", 15, 19),
         {"欠勤時間単価", "普通45超単価", "深夜45超単価", "普通60超単価", "深夜60超単価"}, {"代替休暇", "前代替", "後代替"}},
    };
    return list;
}

}  // namespace

void procCarryRows(Database& db, const QString& sourceAlias, const TableDef& source, const TableDef& target, int version)
{
    QStringList cols, exprs;
    for (const FieldDef& f : target.fields) {
        const FieldDef* from = source.field(f.name);
        if (!from)
            continue;
        cols << quotedName(f.name);
        exprs << olderValue(target, *from, f, version);
    }
    if (cols.isEmpty())
        return;
    db.execSQL(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM \"%4\".%1")
                   .arg(quotedName(sqlName(target)), cols.join(QStringLiteral(", ")), exprs.join(QStringLiteral(", ")),
                        sourceAlias));
}

// Takes out of the folder what the steps after its version add, and the
// links to it.
void procPruneLaterAdditions(Database& db, const QString& source, int version)
{
    Table links(Database(source), QStringLiteral("tKmkLink"));
    links.first();
    for (const AddedLater& a : addedLater()) {
        if (version >= a.version)
            continue;
        QVariantList keys;
        for (const QString& f : a.links)
            if (const int k = links[f].asInteger(); k > 0)
                keys << k;
        Query items(db, QStringLiteral("DELETE FROM mKoumoku WHERE SearchKey IN (:K)"));
        items.bindList(QStringLiteral("K"), keys);
        items.execSQL();
        if (db.tableExists(QStringLiteral("tKmkLink"))) {
            const TableDef link = db.tableDef(QStringLiteral("tKmkLink"));
            for (const QString& f : a.links)
                if (link.field(f))
                    db.execSQL(QStringLiteral("UPDATE tKmkLink SET %1 = 0").arg(f));
        }
        Query prices(db, QStringLiteral("DELETE FROM mKeisanT WHERE ItemMei IN (:N)"));
        prices.bindList(QStringLiteral("N"), QVariantList(a.unitPrices.begin(), a.unitPrices.end()));
        prices.execSQL();
        if (!a.reasons.isEmpty() && db.tableExists(QStringLiteral("mJiyuu"))) {
            Query sums(db, QStringLiteral("DELETE FROM tJiyuSum WHERE Jiyuu IN (SELECT SearchKey FROM mJiyuu WHERE JiyuuNM IN (:N))"));
            sums.bindList(QStringLiteral("N"), QVariantList(a.reasons.begin(), a.reasons.end()));
            sums.execSQL();
            Query reasons(db, QStringLiteral("DELETE FROM mJiyuu WHERE JiyuuNM IN (:N)"));
            reasons.bindList(QStringLiteral("N"), QVariantList(a.reasons.begin(), a.reasons.end()));
            reasons.execSQL();
        }
    }
}


}  // namespace wd::versionup
