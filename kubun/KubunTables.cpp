#include "kubun/KubunTables.h"

#include "foundation/core/uDicClass.h"

#include <QHash>

namespace wd::kubun {

namespace {

using namespace db;

QString s(const char* text) { return QString::fromUtf8(text); }

IndexDef primary(const QStringList& fields) { return {QStringLiteral("PrimaryIndex"), fields, IndexKind::Primary}; }

// One row per health grade, in grade order.
TableDef gradeTable(const char* name)
{
    return {s(name),
            {fInteger(s("KenkoLevel")), fInteger(s("KonenLevel")), fCurrency(s("HyojunGaku")), fString(s("HousyuHani"), 30),
             fCurrency(s("HousyuHaniStart")), fCurrency(s("HousyuHaniEnd")), fCurrency(s("Kenpo")), fCurrency(s("Konen"))},
            {primary({s("KenkoLevel")})}};
}

// The monthly withholding table: one row per band of the pay after social
// insurance; Ran 0 holds the dependant columns 0-7, Ran 1 the second
// column in Zeigaku0. Above the last fixed bands the tax is the amount of
// the band plus Ritu percent of what exceeds KyuyoIjyo; FuyouKoujo is
// taken off for each dependant beyond seven.
TableDef monthlyTaxTable(const QString& edition)
{
    std::vector<FieldDef> f{fInteger(s("SearchKey")), fInteger(s("Ran")), fCurrency(s("KyuyoIjyo")), fCurrency(s("KyuyoMiman"))};
    for (int i = 0; i < 8; ++i)
        f.push_back(fCurrency(QStringLiteral("Zeigaku%1").arg(i)));
    f.push_back(fFloat(s("Ritu")));
    f.push_back(fCurrency(s("FuyouKoujo")));
    return {QStringLiteral("tGensenZeigakuKyuyoMM%1.DB").arg(edition), f,
            {primary({s("SearchKey")}), {s("RanIndex"), {s("Ran"), s("KyuyoIjyo")}, IndexKind::Unique}}};
}

// The bonus rate table: one row per rate (percent), with the band of the
// previous month's pay for each dependant count and for the second column
// (from, below; NULL where the band is open or absent).
TableDef bonusTaxTable(const QString& edition)
{
    std::vector<FieldDef> f{fInteger(s("SearchKey")), fFloat(s("Ritu"))};
    for (int i = 0; i < 8; ++i) {
        f.push_back(fCurrency(QStringLiteral("Kou%1Ijyo").arg(i)));
        f.push_back(fCurrency(QStringLiteral("Kou%1Miman").arg(i)));
    }
    f.push_back(fCurrency(s("OtsuIjyo")));
    f.push_back(fCurrency(s("OtsuMiman")));
    return {QStringLiteral("tGensenZeigakuSyoyo%1.DB").arg(edition), f, {primary({s("SearchKey")})}};
}

// A list of codes with their captions.
TableDef codeTable(const char* name, const char* key, const std::vector<FieldDef>& rest)
{
    std::vector<FieldDef> f{fInteger(s(key))};
    f.insert(f.end(), rest.begin(), rest.end());
    return {s(name), f, {primary({s(key)})}};
}

std::vector<TableDef> build()
{
    std::vector<TableDef> t{tBankTableDef(), tTownTableDef()};
    for (const char* g : {"tRyogakuHyo2006.DB", "tRyogakuHyo2007.DB", "tRyogakuHyo2016.DB", "tRyogakuHyo2016B.DB",
                          "tRyogakuHyo2020B.DB"})
        t.push_back(gradeTable(g));
    for (const char* e : {"2005", "2006", "2007", "2013", "2015", "2016", "2020", "2026", "2027"}) {
        t.push_back(monthlyTaxTable(s(e)));
        t.push_back(bonusTaxTable(s(e)));
    }
    // The computer-calculation rule of each edition, one row per band: Kind
    // 1 the salary-income deduction and 2 the basic deduction by the pay,
    // 3 the deduction per dependant, 4 the tax by what is left. Ika is the
    // band's upper limit (0 on a kind's last row: open), Ritu percent, Gaku
    // the amount added (kind 1), the amount (2, 3) or subtracted (4).
    t.push_back({s("tGensenDensan.DB"),
                 {fInteger(s("Edition")), fInteger(s("Kind")), fInteger(s("RowNo")), fFloat(s("Ika")), fFloat(s("Ritu")),
                  fFloat(s("Gaku"))},
                 {primary({s("Edition"), s("Kind"), s("RowNo")})}});
    // Employment-insurance rates per mille by kind of business and start.
    t.push_back({s("tKoyouRyogakuhyo.DB"),
                 {fInteger(s("SearchKey")), fInteger(s("JigyoKubun")), fString(s("JigyoMei"), 30), fDate(s("KaisiDate")),
                  fFloat(s("HihokenRitu")), fFloat(s("JigyoRitu"))},
                 {primary({s("SearchKey")}), {s("KaisiIndex"), {s("JigyoKubun"), s("KaisiDate")}, IndexKind::Unique}}});
    // The default health-insurance rates by prefecture (per mille), in the
    // layout of the company's own table.
    {
        std::vector<FieldDef> f{fInteger(s("SearchKey")), fString(s("KenMei"), 10)};
        for (const char* r : {"KihonKyuyoS", "KihonKyuyoB", "TokuteiKyuyoS", "TokuteiKyuyoB", "KihonSyoyoS", "KihonSyoyoB",
                              "TokuteiSyoyoS", "TokuteiSyoyoB"})
            f.push_back(fFloat(s(r)));
        t.push_back({s("tHoken.DB"), f, {primary({s("SearchKey")})}});
    }
    // National premium rates per mille by kind and start: 1 pension, 2 care,
    // 3 the employer's child-allowance contribution, 4 the child-support levy.
    t.push_back({s("tHokenRitu.DB"),
                 {fInteger(s("SearchKey")), fInteger(s("HokenKubun")), fString(s("HokenMei"), 30), fDate(s("KaisiDate")),
                  fFloat(s("HihokenRitu")), fFloat(s("JigyoRitu"))},
                 {primary({s("SearchKey")}), {s("KaisiIndex"), {s("HokenKubun"), s("KaisiDate")}, IndexKind::Unique}}});
    // The tax-free commuting limits by edition: kind 0 public transport,
    // then the distance bands; a band keeps its number in later editions.
    for (const char* k : {"rKotsu.DB", "rKotsu2014.DB", "rKotsu2016.DB", "rKotsu2025.DB", "rKotsu2026.DB"})
        t.push_back(codeTable(k, "ID", {fString(s("NAME"), 30), fCurrency(s("Hikazei"))}));
    t.push_back(codeTable("rSyugyo.DB", "ID", {fString(s("NAME"), 30), fBoolean(s("Taisyoku"))}));
    for (const char* k : {"rJyugyoin.DB", "tSyukou.DB", "rGensen.DB"})
        t.push_back(codeTable(k, "ID", {fString(s("NAME"), 30)}));
    t.push_back(codeTable("rSyubetu.DB", "ID", {fString(s("Name"), 30), fString(s("Name2"), 30)}));
    t.push_back(codeTable("tHasuuTani.DB", "HasuuTani", {fString(s("HasuuMei"), 20)}));
    t.push_back(codeTable("tHasuuTani2.DB", "HasuuTani", {fString(s("TaniMei"), 20)}));
    t.push_back(codeTable("tHasuuTani3.DB", "HasuuTani", {fString(s("TaniMei"), 20)}));
    t.push_back(codeTable("tPaper.DB", "PaperKind", {fString(s("PaperMei"), 40)}));
    t.push_back(codeTable("tBTaikei.DB", "BTaikei", {fString(s("BTaikeiMei"), 30)}));
    t.push_back(codeTable("tItemAttr.DB", "ItemAttr", {fString(s("AttrMei"), 20)}));
    t.push_back(codeTable("tItemTani.DB", "ItemTani", {fString(s("TaniMei"), 20)}));
    t.push_back(codeTable("tPrnKubun.DB", "PrnKubun", {fString(s("KubunMei"), 30)}));
    t.push_back(codeTable("tKisoKubun.DB", "KisoKubun", {fString(s("KubunMei"), 30)}));
    t.push_back(codeTable("tSyukeiKubun.DB", "SyukeiKubun", {fString(s("KubunMei"), 30)}));
    t.push_back(codeTable("tKeisanKind.DB", "KeisanKind", {fString(s("KindMei"), 30)}));
    t.push_back(codeTable("tSyahoKubun.DB", "Code", {fString(s("Name"), 30)}));
    // Rebuilt by the pay item window each time it opens.
    t.push_back({s("tItemKind.DB"),
                 {fInteger(s("SearchKey")), fInteger(s("ItemKind")), fString(s("KindMei"), 10)},
                 {primary({s("SearchKey")}), {s("ItemKindIndex"), {s("ItemKind")}, IndexKind::Unique}}});
    return t;
}

QString key(QString name)
{
    name = name.toLower();
    if (name.endsWith(QLatin1String(".db")))
        name.chop(3);
    return name;
}

}  // namespace

const std::vector<db::TableDef>& installedTables()
{
    static const std::vector<db::TableDef> tables = build();
    return tables;
}

const db::TableDef* installedTable(const QString& name)
{
    static const QHash<QString, const db::TableDef*> byName = [] {
        QHash<QString, const db::TableDef*> h;
        for (const db::TableDef& d : installedTables())
            h.insert(key(d.name), &d);
        return h;
    }();
    return byName.value(key(name), nullptr);
}

db::TableDef manifestTableDef()
{
    return {QString::fromLatin1(kManifestTable),
            {fString(s("TableName"), 40), fString(s("Dataset"), 40), fString(s("Edition"), 10), fDate(s("ValidFrom")),
             fString(s("Source"), 80), fString(s("SourceVersion"), 40), fDate(s("DataDate")), fInteger(s("RowCount")),
             fString(s("Checksum"), 64), fString(s("Note"), 60)},
            {primary({s("TableName")})}};
}

}  // namespace wd::kubun
