// Step 2.04-50: the health premium in its basic and specific parts. The
// remarks of the social-insurance history widen; the company's health
// rates give up the specific 16.5 per mille to rates of their own; every
// employee's premium is split the same way and the employment-insurance
// exemption of those under 64 goes; the payslip gets the six premium
// deduction items, all six or none.
#include "dataselect/versionup/ItemDefinitions.h"
#include "dataselect/versionup/StepFrame.h"
#include "dataselect/versionup/StepSupport.h"
#include "dataselect/versionup/VersionUpRoutines.h"
#include "dataselect/versionup/VersionUpSteps.h"
#include "dataselect/versionup/mNameChg2.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "platform/core/datetime.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <array>

namespace wd::versionup {

using namespace db;

namespace {

constexpr double kSpecificRate = 16.5;

void widenRemarks(StepContext& ctx)
{
    const FieldDef* bikou = ctx.db.tableDef(QStringLiteral("tSyaho")).field(QStringLiteral("Bikou"));
    if (bikou && bikou->size >= 39)
        return;
    conformTable(ctx, QStringLiteral("tSyaho"), {}, Carry::Typed);
}

// The company's health rates less the specific part; a rate too low to give
// it up becomes 0 rather than negative, and the operator is told which.
void companyRates(StepContext& ctx)
{
    Database& db = ctx.db;
    if (!hasField(db, QStringLiteral("mKaisya"), QStringLiteral("KenpoSKRituT")))
        conformTable(ctx, QStringLiteral("mKaisya"));
    Table k;
    openFirstRow(k, db, QStringLiteral("mKaisya"));
    k.edit();
    QStringList low;
    for (const char* rate : {"KenpoSKRitu", "KenpoBKRitu", "KenpoSSRitu", "KenpoBSRitu"}) {
        const Field f = k[QLatin1String(rate)];
        const double was = f.asFloat();
        if (was < kSpecificRate)
            low << QStringLiteral("%1（%2）").arg(QLatin1String(rate)).arg(was);
        f.setAsFloat(std::max(0.0, was - kSpecificRate));
    }
    for (const char* rate : {"KenpoSKRituT", "KenpoBKRituT", "KenpoSSRituT", "KenpoBSRituT"})
        k[QLatin1String(rate)].setAsFloat(kSpecificRate);
    k[QStringLiteral("ShikyuRituS")].setAsFloat(100);
    k[QStringLiteral("IkujiRituS")].setAsFloat(0);
    k.post();
    if (!low.isEmpty())
        funcMsgDlg(QStringLiteral("健康保険料率が特定保険料率（16.5‰）より低いため、0 にしました。,,") + low.join(QLatin1Char(','))
                       + QStringLiteral(",,会社情報の保険料率を確認して下さい。"),
                   MsgKind::Warning);
}

// Every employee's premium split into its basic and specific parts; a
// premium set by hand keeps its amount less the specific part.
void splitPremiums(StepContext& ctx)
{
    Database& db = ctx.db;
    if (!hasField(db, QStringLiteral("mSyain"), QStringLiteral("KenkoHokenT")))
        conformTable(ctx, QStringLiteral("mSyain"));
    Table k;
    openFirstRow(k, db, QStringLiteral("mKaisya"));
    const int hasuu = k[QStringLiteral("KenpoHasuu")].asInteger();
    const double threshold = k[QStringLiteral("KenpoHasuuR")].asFloat();
    const double basic = k[QStringLiteral("KenpoSKRitu")].asFloat();
    const double specific = k[QStringLiteral("KenpoSKRituT")].asFloat();
    const TDateTime april = encodeDate(k[QStringLiteral("SyoriNen")].asInteger(), 4, 1);
    k.close();
    const auto r = [&](double v) { return funcKenpoRound(v, hasuu, threshold); };

    Query employees(db, QStringLiteral("SELECT SearchKey, BirthDay, COALESCE(KenkoHoken_A, 0), "
                                       "COALESCE(KenkoHoken, 0), COALESCE(KenkoHoken_Org, 0) FROM mSyain "
                                       "ORDER BY SearchKey"));
    Query update(db, QStringLiteral("UPDATE mSyain SET KenkoHokenT = :T, KenkoHokenT_Org = :T, KenkoHoken = :H, "
                                    "KenkoHoken_Org = :O, MenjyoFlg = (CASE WHEN :Young THEN 0 ELSE MenjyoFlg END) "
                                    "WHERE SearchKey = :S"));
    for (employees.open(); !employees.eof(); employees.next()) {
        const Field birth = employees.field(1);
        const bool young = !birth.isNull() && birth.asDateTime() > 0 && funcNenrei(0, birth.asDateTime(), april) < 64;
        const double grade = employees.field(2).asFloat();
        const double premium = employees.field(3).asFloat();
        const double computed = employees.field(4).asFloat();
        const double t = r(grade * specific / 1000);
        const double org = r(grade * basic / 1000);
        update.bind(QStringLiteral("T"), t);
        update.bind(QStringLiteral("H"), premium == computed ? org : premium - t);
        update.bind(QStringLiteral("O"), org);
        update.bind(QStringLiteral("Young"), young);
        update.bind(QStringLiteral("S"), employees.field(0).asInteger());
        update.execSQL();
    }
}

struct PremiumItem {
    const char* definition;
    const char* label;
    int limit;
    const char* link;
};

#define PREMIUM_ITEM(kind, name, shortName) \
    "KOUJYO," kind ",2,0," name "," shortName ",1,6,0,1,1,1,0,1,0,2,0,0,0,0,0,0,0,0,1,0,0,0,0,0,0,0,0,0,0,0,1,1,0,0,,,,,,,0,0,0,0,0,0,0,0,0"

constexpr std::array<PremiumItem, 6> kPremiumItems{{
    {PREMIUM_ITEM("0", "基本保険料", "基本保険"), "明細控除項目（給与）", 77, "Koujo3"},
    {PREMIUM_ITEM("0", "特定保険料", "特定保険"), "明細控除項目（給与）", 78, "Koujo4"},
    {PREMIUM_ITEM("0", "介護保険料", "介護保険"), "明細控除項目（給与）", 79, "Koujo5"},
    {PREMIUM_ITEM("1", "基本保険料", "基本保険"), "明細控除項目（賞与）", 77, "Koujo6"},
    {PREMIUM_ITEM("1", "特定保険料", "特定保険"), "明細控除項目（賞与）", 78, "Koujo7"},
    {PREMIUM_ITEM("1", "介護保険料", "介護保険"), "明細控除項目（賞与）", 79, "Koujo8"},
}};

#undef PREMIUM_ITEM

int deductionItems(const Database& db, int shikyuKubun)
{
    return scalar(db,
                  QStringLiteral("SELECT COUNT(*) FROM mKoumoku WHERE ShikyuKubun = :K AND ItemGroup = 2 AND SortKey < 1000"),
                  {{QStringLiteral("K"), shikyuKubun}})
        .toInt();
}

// The place after the kind's deduction items: their count plus one, or
// after the highest of them where their keys leave gaps, so that the new
// item never takes a key in use.
int nextSortKey(const Database& db, int shikyuKubun)
{
    const int highest = scalar(db,
                               QStringLiteral("SELECT COALESCE(MAX(SortKey), 0) FROM mKoumoku WHERE ShikyuKubun = :K "
                                              "AND ItemGroup = 2 AND SortKey < 1000"),
                               {{QStringLiteral("K"), shikyuKubun}})
                            .toInt();
    return std::max(deductionItems(db, shikyuKubun), highest) + 1;
}

QString clashText(int shikyuKubun, int group)
{
    static const char* const groups[] = {"勤怠", "支給", "控除", "合計"};
    return QStringLiteral("既に同一名の%1%2項目が存在します。どちらかの項目名を変更する必要があります。")
        .arg(shikyuKubun == 0 ? QStringLiteral("給与") : QStringLiteral("賞与"))
        .arg(group >= 0 && group <= 3 ? QString::fromUtf8(groups[group]) : QString());
}

// The six items come in together or not at all: a pay kind whose
// deduction items leave no room tells the operator which, with its count
// and its limit. The first item of each kind decides, as each later one
// counts the one before it.
void addPremiumItems(StepContext& ctx)
{
    Database& db = ctx.db;
    const QString firstLink = QStringLiteral("rowid = (SELECT rowid FROM tKmkLink ORDER BY SearchKey, rowid LIMIT 1)");
    const QVariant koujo3 = scalar(db, QStringLiteral("SELECT COALESCE(Koujo3, 0) FROM tKmkLink WHERE %1").arg(firstLink));
    if (koujo3.isNull())
        throw StepError(QStringLiteral("tKmkLink.DB に行がありません。"));
    if (koujo3.toInt() != 0)
        return;
    for (const int kind : {0, 3}) {
        const PremiumItem& item = kPremiumItems[size_t(kind)];
        const int count = deductionItems(db, kind == 0 ? 0 : 1);
        if (count > item.limit) {
            funcMsgDlg(QStringLiteral("%1が%2項目あり、上限の%3項目を超えているため、,健康保険料の控除項目（6項目）を追加できませんでした。")
                           .arg(QString::fromUtf8(item.label))
                           .arg(count)
                           .arg(item.limit),
                       MsgKind::Warning);
            return;
        }
    }
    TmdlNameChange2 dialog(db, ctx.caption);
    for (const PremiumItem& item : kPremiumItems) {
        QVariantMap values = funcItemDefinition(QString::fromUtf8(item.definition));
        const int kind = values.value(QStringLiteral("ShikyuKubun")).toInt();
        const QString name = values.value(QStringLiteral("ItemMei")).toString();
        Query taken(db, QStringLiteral("SELECT SearchKey, ShikyuKubun, ItemGroup FROM mKoumoku "
                                       "WHERE ShikyuKubun = :K AND ItemMei = :N ORDER BY SearchKey LIMIT 1"));
        taken.bind(QStringLiteral("K"), kind);
        taken.bind(QStringLiteral("N"), name);
        taken.open();
        if (!taken.isEmpty()) {
            TNameClash clash;
            clash.message = QString::fromUtf8(item.label) + QStringLiteral("として［") + name + QStringLiteral("］が追加されますが、")
                            + clashText(taken.field(1).asInteger(), taken.field(2).asInteger());
            clash.name = name;
            clash.tblName = QStringLiteral("tblKoumoku");
            clash.rec = taken.field(0).asInteger();
            clash.itemShikyuKubun = taken.field(1).asInteger();
            taken.close();
            values.insert(QStringLiteral("ItemMei"), dialog.showModal(clash));
        }
        values.insert(QStringLiteral("SortKey"), nextSortKey(db, kind));
        const int key = addPayItem(db, values);
        db.execSQL(QStringLiteral("UPDATE tKmkLink SET %1 = %2 WHERE %3").arg(QLatin1String(item.link)).arg(key).arg(firstLink));
    }
}

}  // namespace

bool funcTo20450cnv(const QString& dataPath, const QString& caption)
{
    static const StepDef blueprint{"2.04-50", "funcTo20450cnv", 20450, true};
    return runStep(dataPath, caption, blueprint, [](StepContext& ctx) {
        widenRemarks(ctx);
        companyRates(ctx);
        splitPremiums(ctx);
        addPremiumItems(ctx);
    });
}

}  // namespace wd::versionup
