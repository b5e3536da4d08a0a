// Step 1.19-32: the pay-raise difference. The company calendar and every
// employee get the pay-raise month, the social-insurance history the
// company's premium rates and work copies of its difference columns, the
// company one rounding code per insurance, the fixed amounts a hand-entry
// mark, the fixed unit prices all ten price columns, the item link its
// deduction slots; the items get gap-free sort keys and the six
// difference items; employees of status 3 the payslip of the open month.
#include "dataselect/versionup/ItemDefinitions.h"
#include "dataselect/versionup/PayslipRows.h"
#include "dataselect/versionup/StepFrame.h"
#include "dataselect/versionup/StepSupport.h"
#include "dataselect/versionup/VersionUpRoutines.h"
#include "dataselect/versionup/VersionUpSteps.h"
#include "dataselect/versionup/mNameChg.h"
#include "foundation/core/uGfunc.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QSet>
#include <array>

namespace wd::versionup {

using namespace db;

namespace {

// The first row of a table: the row the company tables are read from.
QString firstRowOf(const QString& table, const QString& key)
{
    return QStringLiteral("rowid = (SELECT rowid FROM %1 ORDER BY %2, rowid LIMIT 1)").arg(table, key);
}

void widenUnitPrices(const Database& db)
{
    QStringList sets{QStringLiteral("ColUse = 10")};
    for (int n = 1; n <= 10; ++n)
        sets << QStringLiteral("Tanka%1 = (CASE WHEN COALESCE(ColUse, 0) < %1 THEN 0 ELSE Tanka%1 END)").arg(n);
    Database(db).execSQL(
        QStringLiteral("UPDATE tKoteiT SET %1 WHERE COALESCE(ColUse, 0) < 10").arg(sets.join(QStringLiteral(", "))));
}

void companyRounding(StepContext& ctx)
{
    ctx.db.execSQL(QStringLiteral("DELETE FROM mKaisya WHERE NOT (%1)").arg(firstRowOf(QStringLiteral("mKaisya"),
                                                                                    QStringLiteral("Searchkey"))));
    conformTable(ctx, QStringLiteral("mKaisya"),
                 {{QStringLiteral("KenpoHasuu"), QStringLiteral("1")},
                  {QStringLiteral("KonenHasuu"), QStringLiteral("1")},
                  {QStringLiteral("KikinHasuu"), QStringLiteral("1")},
                  {QStringLiteral("KoyouHasuu"), QStringLiteral("2")},
                  {QStringLiteral("KenpoHasuuR"), QStringLiteral("50.1")},
                  {QStringLiteral("KonenHasuuR"), QStringLiteral("50.1")},
                  {QStringLiteral("KikinHasuuR"), QStringLiteral("50.1")},
                  {QStringLiteral("KoyouHasuuR"), QStringLiteral("50.1")}},
                 Carry::Typed);
}

// The six difference items, in the order they are added.
struct DifferenceItem {
    const char* definition;  // the item master's definition line
    const char* label;       // the group in messages
    const char* counted;     // the items of the group counted against the limit
    int limit;               // counted after the earlier items are in
    const char* link;        // the slot of the link row
};

constexpr std::array<DifferenceItem, 6> kDifferenceItems{{
    {"SHIKYU,0,1,0,課昇給差給与,課昇差給,1,1,0,1,1,0,0,1,0,2,1,1,0,1,0,0,0,0,0,1,2,0,1,1,0,1,0,1,1,0,0,1,0,1,,,,,,,"
     "0,0,0,0,0,0,0,0,0",
     "明細支給項目（給与）", "ShikyuKubun = 0 AND ItemGroup = 1 AND SortKey < 121", 118, "Sikyu11"},
    {"SHIKYU,0,1,0,非昇給差給与,非昇差給,1,1,0,1,1,0,0,1,0,2,0,1,0,1,0,0,0,0,0,1,2,0,1,1,0,1,0,1,1,0,0,1,0,1,,,,,,,"
     "0,0,0,0,0,0,0,0,0",
     "明細支給項目（給与）", "ShikyuKubun = 0 AND ItemGroup = 1 AND SortKey < 121", 119, "Sikyu12"},
    {"SHIKYU,1,1,0,課昇給差賞与,課昇差賞,1,1,0,1,1,0,0,1,0,2,1,1,0,1,0,0,0,0,0,1,2,0,1,1,0,1,0,0,0,0,0,1,0,1,,,,,,,"
     "0,0,0,0,0,0,0,0,0",
     "明細支給項目（賞与）", "ShikyuKubun = 1 AND ItemGroup = 1 AND SortKey < 1000", 118, "Sikyu13"},
    {"SHIKYU,1,1,0,非昇給差賞与,非昇差賞,1,1,0,1,1,0,0,1,0,2,0,0,0,1,0,0,0,0,0,1,2,0,1,1,0,1,0,0,0,0,0,1,0,1,,,,,,,"
     "0,0,0,0,0,0,0,0,0",
     "明細支給項目（賞与）", "ShikyuKubun = 1 AND ItemGroup = 1 AND SortKey < 1000", 119, "Sikyu14"},
    {"KOUJYO,0,2,0,昇給差額給控,昇差給控,1,1,0,1,1,0,0,1,0,2,0,0,0,0,0,0,0,0,0,1,2,0,0,0,0,0,0,0,0,0,0,1,0,0,,,,,,,"
     "0,0,0,0,0,0,0,0,0",
     "明細控除項目（給与）", "ShikyuKubun = 0 AND ItemGroup = 2 AND SortKey < 1000", 79, "Koujo1"},
    {"KOUJYO,1,2,0,昇給差額賞控,昇差賞控,1,1,0,1,1,0,0,1,0,2,0,0,0,0,0,0,0,0,0,1,2,0,0,0,0,0,0,0,0,0,0,1,0,0,,,,,,,"
     "0,0,0,0,0,0,0,0,0",
     "明細控除項目（賞与）", "ShikyuKubun = 1 AND ItemGroup = 2 AND SortKey < 1000", 79, "Koujo2"},
}};

int countedItems(const Database& db, const DifferenceItem& item)
{
    return scalar(db, QStringLiteral("SELECT COUNT(*) FROM mKoumoku WHERE %1").arg(QLatin1String(item.counted))).toInt();
}

// What tells the operator that a group has no room for its difference
// items once the keys are compacted: the group, its count and its limit.
// The items come in all six or not at all; empty when every group has
// room. The second item of a group counts the first, so the first of each
// group decides.
QString fullGroup(const Database& db)
{
    QSet<QString> seen;
    for (const DifferenceItem& item : kDifferenceItems) {
        if (seen.contains(QLatin1String(item.counted)))
            continue;
        seen.insert(QLatin1String(item.counted));
        const int count = countedItems(db, item);
        if (count > item.limit)
            return QStringLiteral("%1が%2項目あり、上限の%3項目を超えているため、,昇給差額の項目（6項目）を追加できませんでした。")
                .arg(QString::fromUtf8(item.label))
                .arg(count)
                .arg(item.limit);
    }
    return {};
}

void addDifferenceItems(StepContext& ctx)
{
    TmdlNameChange dialog(ctx.db, ctx.caption);
    for (const DifferenceItem& item : kDifferenceItems) {
        QVariantMap values = funcItemDefinition(QString::fromUtf8(item.definition));
        const QString label = QString::fromUtf8(item.label);
        const QString name = values.value(QStringLiteral("ItemMei")).toString();
        values.insert(QStringLiteral("ItemMei"),
                      dialog.settleName(label + QStringLiteral("として［") + name + QStringLiteral("］が追加されますが、"),
                                        name, 12, [](int) {
                                            return TmdlNameChange::ItemWording{QStringLiteral("明細支給"), 12};
                                        }));
        values.insert(QStringLiteral("SortKey"), countedItems(ctx.db, item) + 1);
        const int key = addPayItem(ctx.db, values);
        ctx.db.execSQL(QStringLiteral("UPDATE tKmkLink SET %1 = %2 WHERE %3")
                           .arg(QLatin1String(item.link))
                           .arg(key)
                           .arg(firstRowOf(QStringLiteral("tKmkLink"), QStringLiteral("SearchKey"))));
    }
}

// The link row's deduction slots, the compacted sort keys and the
// difference items, which come in together or not at all: a group without
// room for them leaves the item tables as they were, and the operator is
// told which group is full.
void itemsAndLinks(StepContext& ctx)
{
    Database& db = ctx.db;
    db.execSQL(QStringLiteral("SAVEPOINT VerupItems"));
    if (!hasField(db, QStringLiteral("tKmkLink"), QStringLiteral("Koujo1"))) {
        db.execSQL(QStringLiteral("DELETE FROM tKmkLink WHERE NOT (%1)")
                       .arg(firstRowOf(QStringLiteral("tKmkLink"), QStringLiteral("SearchKey"))));
        QMap<QString, QString> zero;
        for (int n = 1; n <= 20; ++n)
            zero.insert(QStringLiteral("Koujo%1").arg(n), QStringLiteral("0"));
        conformTable(ctx, QStringLiteral("tKmkLink"), zero, Carry::Typed);
    }
    compactSortKeys(db);
    const QVariant sikyu11 = scalar(db, QStringLiteral("SELECT COALESCE(Sikyu11, 0) FROM tKmkLink WHERE %1")
                                            .arg(firstRowOf(QStringLiteral("tKmkLink"), QStringLiteral("SearchKey"))));
    if (sikyu11.isNull())
        throw StepError(QStringLiteral("tKmkLink.DB に行がありません。"));
    if (sikyu11.toInt() == 0) {
        const QString full = fullGroup(db);
        if (!full.isEmpty()) {
            db.execSQL(QStringLiteral("ROLLBACK TO VerupItems"));
            db.execSQL(QStringLiteral("RELEASE VerupItems"));
            funcMsgDlg(full, MsgKind::Warning);
            return;
        }
        addDifferenceItems(ctx);
    }
    db.execSQL(QStringLiteral("RELEASE VerupItems"));
}

void openMonthPayslips(const Database& db)
{
    const QString payslips = payslipTable(db);
    if (payslips.isEmpty())
        return;
    const OpenPayment open = openPayment(db);
    if (open.shikyuKubun == 0 && open.number > 0)
        addMissingPayslips(db, payslips, 0, open.number, QStringLiteral("SyugyoKbn = 3"));
}

}  // namespace

void procSyahoRates(StepContext& ctx)
{
    Table company;
    openFirstRow(company, ctx.db, QStringLiteral("mKaisya"));
    company.close();
    const auto rate = [](const char* column) {
        return QStringLiteral("(SELECT COALESCE(%1, 0) FROM mKaisya ORDER BY Searchkey, rowid LIMIT 1)")
            .arg(QLatin1String(column));
    };
    QMap<QString, QString> v{{QStringLiteral("Housyu"), QStringLiteral("COALESCE(KenkoGetugaku, 0)")},
                             {QStringLiteral("SyoukyuSaT"), QStringLiteral("COALESCE(SyoukyuSa, 0)")},
                             {QStringLiteral("SyoukyuSaTW"), QStringLiteral("COALESCE(SyoukyuSa, 0)")},
                             {QStringLiteral("SyoukyuSaW"), QStringLiteral("COALESCE(SyoukyuSa, 0)")},
                             {QStringLiteral("SyoukyuTMM"), QStringLiteral("COALESCE(SyoukyuMM, 0)")},
                             {QStringLiteral("SyoukyuTMMW"), QStringLiteral("COALESCE(SyoukyuMM, 0)")},
                             {QStringLiteral("SyoukyuMMW"), QStringLiteral("COALESCE(SyoukyuMM, 0)")},
                             {QStringLiteral("SyuHeikinTeijiW"), QStringLiteral("COALESCE(SyuHeikinTeiji, 0)")},
                             {QStringLiteral("SyuHeikinZuijiW"), QStringLiteral("COALESCE(SyuHeikinZuiji, 0)")},
                             {QStringLiteral("SokyuSiharaiW"), QStringLiteral("COALESCE(SokyuSiharai, 0)")}};
    const struct {
        const char* kind;
        const char* employee;  // the employee's share
        const char* employer;
    } sources[] = {{"KenkoRitu", "KenpoSKRitu", "KenpoBKRitu"},
                   {"KaigoRitu", "KaigoSRitu", "KaigoBRitu"},
                   {"KonenRitu", "KounenSKRitu", "KounenBKRitu"},
                   {"KokinRitu", "KoukinSRitu", "KoukinBRitu"}};
    for (const auto& s : sources)
        for (const char* suffix : {"SBT", "SAT", "SB", "SA", "BBT", "BAT", "BB", "BA"})
            v.insert(QLatin1String(s.kind) + QLatin1String(suffix), rate(suffix[0] == 'S' ? s.employee : s.employer));
    conformTable(ctx, QStringLiteral("tSyaho"), v, Carry::Typed);
}

bool funcTo11932cnv(const QString& dataPath, const QString& caption)
{
    static const StepDef blueprint{"1.19-32", "funcTo11932cnv", 11932, true};
    return runStep(dataPath, caption, blueprint, [](StepContext& ctx) {
        widenUnitPrices(ctx.db);
        if (!hasField(ctx.db, QStringLiteral("tSKoteiT"), QStringLiteral("InputKbn")))
            conformTable(ctx, QStringLiteral("tSKoteiT"),
                         {{QStringLiteral("InputKbn"), QStringLiteral("(COALESCE(Tanka, 0) <> 0)")},
                          {QStringLiteral("KoteiTRec"), QStringLiteral("0")},
                          {QStringLiteral("KoteiTCol"), QStringLiteral("0")}},
                         Carry::Typed);
        if (!hasField(ctx.db, QStringLiteral("mSyain"), QStringLiteral("SyoukyuMM")))
            conformTable(ctx, QStringLiteral("mSyain"), {{QStringLiteral("SyoukyuMM"), QStringLiteral("4")}}, Carry::Typed);
        if (!hasField(ctx.db, QStringLiteral("tSyaho"), QStringLiteral("Housyu")))
            procSyahoRates(ctx);
        if (!hasField(ctx.db, QStringLiteral("mKaisya"), QStringLiteral("KenpoHasuu")))
            companyRounding(ctx);
        itemsAndLinks(ctx);
        execBound(ctx.db, QStringLiteral("UPDATE mSimeSikyu SET SyoukyuMM = 4 WHERE %1")
                              .arg(firstRowOf(QStringLiteral("mSimeSikyu"), QStringLiteral("SearchKey"))));
        openMonthPayslips(ctx.db);
    });
}

}  // namespace wd::versionup
