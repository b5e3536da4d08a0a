/*
 * Turns comma-separated definition lines into maps from field name to value, and appends such maps
 * as new rows of the master tables. The two line readers share readLine and differ in their column
 * table and field count. The two add functions first take a key from a counter row, put it and the
 * sign built from it into the map, and then let writeValues copy the map into a fresh row.
 * compactSortKeys stands apart from that path: it renumbers rows already in mKoumoku.
 */
#include "dataselect/versionup/ItemDefinitions.h"

#include "dataselect/versionup/StepFrame.h"
#include "foundation/core/uGfunc.h"
#include "dataselect/versionup/StepSupport.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <array>
#include <vector>

namespace wd::versionup {

using namespace db;

namespace {

enum class Kind { Int, Flag, Text };

// One field to read: its zero-based place in the split line, the database field it is meant for
// and how its text is converted. A place that has no entry is not read.
struct Column {
    int at;
    const char* name;
    Kind kind;
};

// Built once, on the first call. Places 0 and 3 have no entry and the last place is 54, which is
// why the caller asks for 55 fields. The numbers in the names do not follow the places: UseKubun1
// to UseKubun9 sit at 28 to 36 and UseKubun11 to UseKubun13 at 37 to 39, but UseKubun10 is at 49
// and UseKubun14 at 53.
const std::vector<Column>& itemColumns()
{
    static const std::vector<Column> columns = [] {
        std::vector<Column> c = {{1, "ShikyuKubun", Kind::Int},    {2, "ItemGroup", Kind::Int},
                                 {4, "ItemMei", Kind::Text},       {5, "ItemRyaku", Kind::Text},
                                 {6, "SystemKubun", Kind::Flag},   {7, "ItemAttr", Kind::Int},
                                 {8, "ItemTani", Kind::Int},       {9, "ShikyuTaikei1", Kind::Flag},
                                 {10, "ShikyuTaikei2", Kind::Flag}, {11, "ShikyuTaikei3", Kind::Flag},
                                 {12, "ShikyuTaikei4", Kind::Flag}, {13, "UseKubun", Kind::Flag},
                                 {14, "PrnKubun", Kind::Int},      {15, "KisoKubun", Kind::Int},
                                 {16, "KazeiKubun", Kind::Flag},   {17, "HousyuGetugaku", Kind::Flag},
                                 {18, "GetugakuHenkou", Kind::Flag}, {19, "KoyouHoken", Kind::Flag},
                                 {20, "JireiKubun", Kind::Flag},   {21, "SyouyoKeisan", Kind::Flag},
                                 {22, "HiwariKeisan", Kind::Flag}, {23, "KyuShikyuObj", Kind::Flag},
                                 {24, "KyuKoujoObj", Kind::Flag},  {25, "PrintFlg", Kind::Flag},
                                 {26, "SyahoKubun", Kind::Int},    {27, "YakuinHosyu", Kind::Flag}};
        static const std::array<const char*, 9> use = {"UseKubun1", "UseKubun2", "UseKubun3", "UseKubun4", "UseKubun5",
                                                       "UseKubun6", "UseKubun7", "UseKubun8", "UseKubun9"};
        for (int i = 0; i < 9; ++i)
            c.push_back({28 + i, use[size_t(i)], Kind::Flag});
        c.push_back({37, "UseKubun11", Kind::Flag});
        c.push_back({38, "UseKubun12", Kind::Flag});
        c.push_back({39, "UseKubun13", Kind::Flag});
        const std::array<const char*, 6> formulas = {"KeisanSikiTrue", "KeisanSikiTrueG", "KeisanSikiFalse",
                                                     "KeisanSikiFalseG", "JyoukenSiki", "JyoukenSikiG"};
        for (int i = 0; i < 6; ++i)
            c.push_back({40 + i, formulas[size_t(i)], Kind::Text});
        c.insert(c.end(), {{46, "HasuuKubun", Kind::Int},
                           {47, "HasuuKubun2", Kind::Int},
                           {48, "SyukeiKubun", Kind::Int},
                           {49, "UseKubun10", Kind::Flag},
                           {50, "ItemKind", Kind::Int},
                           {51, "KeisanKubun", Kind::Int},
                           {52, "SokyuObj", Kind::Flag},
                           {53, "UseKubun14", Kind::Flag},
                           {54, "SyoukyuLag", Kind::Int}});
        return c;
    }();
    return columns;
}

// Fields are found by place alone, so the column table and fieldCount must describe the same line
// format. A failed split is a StepError.
QVariantMap readLine(const QString& line, const std::vector<Column>& columns, int fieldCount)
{
    QStringList fields;
    int last = 0;
    if (!funcSplit(line, QLatin1Char(','), fields, last, fieldCount - 1))
        throw StepError(QStringLiteral("項目の定義が正しくありません。"));
    QVariantMap out;
    for (const Column& c : columns) {
        // A place past the end of the split result reads as empty text, so each column still gets
        // an entry in the map.
        const QString text = c.at < fields.size() ? fields.at(c.at) : QString();
        switch (c.kind) {
        case Kind::Int:
            out.insert(QLatin1String(c.name), funcStrToInt(text));
            break;
        case Kind::Flag:
            out.insert(QLatin1String(c.name), funcIntToBool(funcStrToInt(text)));
            break;
        case Kind::Text:
            out.insert(QLatin1String(c.name), funcTrim(text));
            break;
        }
    }
    return out;
}

// The table must already be in append or edit state, and the caller posts the row afterwards.
void writeValues(Table& t, const QVariantMap& values)
{
    for (auto it = values.begin(); it != values.end(); ++it) {
        const Field f = t.findField(it.key());
        if (f.isValid())
            f.setValue(it.value());
    }
}

}  // namespace

QVariantMap funcItemDefinition(const QString& line)
{
    return readLine(line, itemColumns(), 55);
}

QVariantMap funcUnitPriceDefinition(const QString& line)
{
    static const std::vector<Column> columns = {
        {1, "ItemMei", Kind::Text},    {2, "ItemAttr", Kind::Int},   {3, "ItemTani", Kind::Int},
        {4, "KeisanKubun", Kind::Int}, {5, "HasuuTani1", Kind::Int}, {6, "HasuuKubun1", Kind::Int},
        {7, "Bairitu", Kind::Int},     {8, "HasuuTani2", Kind::Int}, {9, "HasuuKubun2", Kind::Int}};
    return readLine(line, columns, 10);
}

// The counter row holds the last key given out: at 94 the call stores 95 and returns 95. Without a
// row there is nothing to count from, hence the StepError.
int funcNextKey(const Database& db, const QString& counter, const QString& table)
{
    Table counters(db, table);
    counters.first();
    if (counters.isEmpty())
        throw StepError(QStringLiteral("%1 にカウンタの行がありません。").arg(table));
    const int key = counters[counter].asInteger() + 1;
    counters.edit();
    counters[counter].setAsInteger(key);
    counters.post();
    return key;
}

QString itemSign(const QString& prefix, int key)
{
    return prefix + QString::asprintf("%.4d", key);
}

// The map is taken by value, so the key and sign go into a copy and the caller's map stays as it
// was. A SearchKey or ItemSign already in it is replaced.
int addPayItem(const Database& db, QVariantMap values)
{
    static const char* const prefixes[] = {"KINTAI", "SHIKYU", "KOUJYO"};
    // A map without ItemGroup gives 0 here and gets the KINTAI prefix. The check guards the index
    // into prefixes, and it comes before the counter is touched so that a refused group uses up no
    // key.
    const int group = values.value(QStringLiteral("ItemGroup")).toInt();
    if (group < 0 || group > 2)
        throw StepError(QStringLiteral("項目の区分が正しくありません。"));
    faultPoint(QStringLiteral("item:") + values.value(QStringLiteral("ItemMei")).toString());
    const int key = funcNextKey(db, QStringLiteral("KOMOKU"));
    values.insert(QStringLiteral("SearchKey"), key);
    values.insert(QStringLiteral("ItemSign"), itemSign(QLatin1String(prefixes[group]), key));
    Table items(db, QStringLiteral("mKoumoku.DB"));
    items.append();
    writeValues(items, values);
    items.post();
    return key;
}

int addUnitPrice(const Database& db, QVariantMap values)
{
    const int key = funcNextKey(db, QStringLiteral("KEITAN"));
    values.insert(QStringLiteral("SearchKey"), key);
    values.insert(QStringLiteral("ItemSign"), itemSign(QStringLiteral("KEITAN"), key));
    Table prices(db, QStringLiteral("mKeisanT.DB"));
    prices.append();
    writeValues(prices, values);
    prices.post();
    return key;
}

// Each pair of ShikyuKubun 0 to 1 and ItemGroup 0 to 4 is numbered by itself, starting again at 1.
void compactSortKeys(const Database& db)
{
    const int above = scalar(db, QStringLiteral("SELECT COALESCE(MAX(SortKey), 0) FROM mKoumoku")).toInt() + 1;
    // IS NOT lets a null ItemAttr through, where a plain comparison would drop the row. COALESCE
    // does the same for a null SortKey: it counts as 0, outside both reserved ranges, so the item
    // is numbered too. SearchKey settles the order of equal sort keys.
    Query walk(db, QStringLiteral("SELECT SearchKey, SortKey FROM mKoumoku WHERE ShikyuKubun = :K AND ItemGroup = :G "
                                  "AND ItemAttr IS NOT 5 AND NOT (:K = 0 AND :G = 0 AND COALESCE(SortKey, 0) BETWEEN 81 AND 84) "
                                  "AND NOT (:K = 0 AND :G = 1 AND COALESCE(SortKey, 0) BETWEEN 121 AND 124) "
                                  "ORDER BY SortKey, SearchKey"));
    Query set(db, QStringLiteral("UPDATE mKoumoku SET SortKey = :N WHERE SearchKey = :S"));
    for (int kubun = 0; kubun <= 1; ++kubun)
        for (int group = 0; group <= 4; ++group) {
            walk.bind(QStringLiteral("K"), kubun);
            walk.bind(QStringLiteral("G"), group);
            std::vector<std::pair<int, int>> moving;  // key, new sort key
            int count = 0;
            // The new numbers are gathered first and the walk is closed before any update, so the
            // rows are not reordered under the cursor that reads them by SortKey.
            for (walk.open(); !walk.eof(); walk.next()) {
                ++count;
                if (walk.field(1).isNull() || walk.field(1).asInteger() != count)
                    moving.emplace_back(walk.field(0).asInteger(), count);
            }
            walk.close();
            // Two passes: all moving items go above the old maximum, then down to their final
            // keys. With keys 1, 2, 4 and 5 and a table maximum of 5, the last two move, first to
            // 9 and 10, then to 3 and 4.
            for (const bool lifted : {true, false})
                for (const auto& [key, sortKey] : moving) {
                    set.bind(QStringLiteral("N"), lifted ? above + sortKey : sortKey);
                    set.bind(QStringLiteral("S"), key);
                    set.execSQL();
                }
        }
}

}  // namespace wd::versionup
