// Step 1.07-05: the pay items' print and use flags and their sort keys,
// the attendance tables, the item links, five unit prices and twenty-one
// pay items for attendance with their formulas, and the print menu.
#include "dataselect/versionup/ItemDefinitions.h"
#include "dataselect/versionup/StepFrame.h"
#include "dataselect/versionup/StepSupport.h"
#include "dataselect/versionup/VersionUpSteps.h"
#include "dataselect/versionup/mNameChg.h"
#include "platform/core/cp932.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "schema/InitSGTable.h"

#include <array>

namespace wd::versionup {

using namespace db;

namespace {

// A row for mKeisanT. The name is a proposal that settleName may change; the numbers go unchanged
// into the columns of the same names, and the remaining columns are constants in
// addAttendanceWork.
struct UnitPrice {
    const char* name;
    int hasuuKubun1, bairitu, hasuuKubun2;
};

// U1 to U5.
constexpr std::array<UnitPrice, 5> kUnitPrices{{{"早出残業単価", 0, 125, 0},
                                                {"深夜割増単価", 0, 125, 0},
                                                {"所休出勤単価", 0, 125, 0},
                                                {"所休深夜単価", 0, 150, 0},
                                                {"外出控除単価", 2, 100, 2}}};

// A row of item group 0 for mKoumoku. Its place in kAttendance decides its link field, Kintai1 for
// the first, and the formulas refer to it by index, so rows must not be reordered.
struct AttendanceItem {
    const char* name;
    int tani;
    // Element 0 goes to ShikyuTaikei1, element 3 to ShikyuTaikei4.
    bool taikei[4];
    // The field of tSGKLink that also receives the item's key.
    const char* sgkLink;  // nullptr: none
};

// A1 to A11.
constexpr std::array<AttendanceItem, 11> kAttendance{{
    {"早出残業", 2, {false, true, true, false}, "HayadeTime"},
    {"深夜割増", 2, {false, true, true, false}, "SinWariTime"},
    {"所休出勤", 2, {false, true, true, false}, nullptr},
    {"所休深夜", 2, {false, true, true, false}, nullptr},
    {"ﾊﾞｲﾄ早朝", 2, {false, false, false, true}, nullptr},
    {"ﾊﾞｲﾄ昼間", 2, {false, false, false, true}, nullptr},
    {"ﾊﾞｲﾄ夜間", 2, {false, false, false, true}, nullptr},
    {"ﾊﾞｲﾄ深夜", 2, {false, false, false, true}, nullptr},
    {"所定内勤務", 2, {true, true, true, true}, "Syotei"},
    {"外出回数", 1, {false, true, true, false}, "GaisyutuKai"},
    {"外出時間", 2, {false, true, true, false}, "GaisyutuTime"},
}};

// A row of item group 1 for mKoumoku. Its place in kPayments decides its link field, Sikyu1 to
// Sikyu10, and which formula it gets, so order matters here too.
struct PaymentItem {
    const char* name;
    bool taikei[4];
    bool syouyoKeisan, useKubun6;
    int syukeiKubun;
    bool useKubun10;
    int keisanKubun;
};

// P1 to P10.
constexpr std::array<PaymentItem, 10> kPayments{{
    {"アルバイト料", {false, false, false, true}, true, true, 0, false, 1},
    {"外出控除", {false, true, true, false}, false, false, 1, true, 0},
    {"深夜割増手当", {false, true, true, false}, false, false, 0, true, 0},
    {"所休出勤手当", {false, true, true, false}, false, false, 0, true, 0},
    {"所休深夜手当", {false, true, true, false}, false, false, 0, true, 0},
    {"ｱﾙﾊﾞｲﾄ早朝", {false, false, false, true}, false, false, 0, true, 0},
    {"ｱﾙﾊﾞｲﾄ昼間", {false, false, false, true}, false, false, 0, true, 0},
    {"ｱﾙﾊﾞｲﾄ夜間", {false, false, false, true}, false, false, 0, true, 0},
    {"ｱﾙﾊﾞｲﾄ深夜", {false, false, false, true}, false, false, 0, true, 0},
    {"早出残業手当", {false, true, true, false}, false, false, 0, true, 0},
}};

// Print-menu entries 1 to 44 and the ones offered.
const std::array<const char*, 44> kMenu = {
    "給与明細書", "給与支給控除一覧表", "給与勤怠一覧表", "賞与明細書", "賞与支給控除一覧表", "所得税徴収高計算書用資料",
    "住民税一覧表", "住民税給与所得異動届資料", "賃金台帳", "給与ＦＢデータ作成", "給与金種表", "給与振込一覧表",
    "給与振込依頼書", "賞与ＦＢデータ作成", "賞与金種表", "賞与振込一覧表", "賞与振込依頼書", "合計賃金推移表",
    "部門別賃金推移表", "部門比較給与一覧表", "部門比較賞与一覧表", "部門比較勤怠一覧表", "帳票比較給与一覧表",
    "帳票比較賞与一覧表", "帳票比較勤怠一覧表", "被保険者算定基礎届", "算定基礎台帳", "月額変更予定者確認表",
    "被保険者月額変更届", "月額変更台帳", "社会保険料改定通知一覧表", "社会保険料改定通知書", "年末調整明細書",
    "年末調整一覧表", "年調過不足一覧表", "源泉徴収簿", "源泉徴収票", "給与支払報告書（総括表）資料",
    "給与支払報告書（総括表）", "法定調書合計表資料", "還付金ＦＢデータ作成", "還付金金種表", "還付金振込一覧表",
    "還付金振込依頼書"};

// Takes the entry number counted from 1, not the index into kMenu. Entry 9, 賃金台帳, is for example
// not offered, and numbers above 44 give false, which the unused places of the menu row rely on.
bool menuOffered(int n)
{
    return (n >= 1 && n <= 8) || (n >= 10 && n <= 17) || n == 28 || n == 31 || n == 32 || n == 34 || n == 35
           || (n >= 41 && n <= 44);
}

// The index is the ItemGroup value of mKoumoku; a group outside 0 to 3 gives an empty text instead
// of reading past the array.
const char* groupName(int group)
{
    static const char* const names[] = {"勤怠", "支給", "控除", "合計"};
    return group >= 0 && group <= 3 ? names[group] : "";
}

// The name an added row takes: the one given, or another the operator
// gives in the dialog when it is taken (kind: "計算単価" for a unit price,
// "明細勤怠"/"明細支給" for an item).
QString settleName(TmdlNameChange& dialog, const QString& name, const QString& kind, bool attendance)
{
    // The last two arguments depend on the row's kind: attendance names are limited to 10, others
    // to 12. The callback gives the dialog the same limits for an existing item, by its group:
    // group 0 is worded 明細勤怠 with 10, group 1 明細支給 with 12.
    return dialog.settleName(kind + QStringLiteral("項目として［") + name + QStringLiteral("］が追加されますが、"), name,
                             attendance ? 10 : 12, [](int group) {
                                 return TmdlNameChange::ItemWording{
                                     QStringLiteral("明細") + QString::fromUtf8(groupName(group)), group == 0 ? 10 : 12};
                             });
}

// The next sort key of a group of salary items; under the company key 1
// two items of each group do not count.
int nextSortKey(const Database& db, int group, bool companyKeyOne)
{
    // MAX over no rows is NULL, which starts the group at 1; a highest key of 40 gives 41. Only
    // rows with ShikyuKubun 0 count, the value commonItemValues gives the new items.
    QString sql = QStringLiteral("SELECT MAX(SortKey) FROM mKoumoku WHERE ShikyuKubun = 0 AND ItemGroup = :G");
    if (companyKeyOne)
        sql += group == 0 ? QStringLiteral(" AND SearchKey NOT IN (13, 70)") : QStringLiteral(" AND SearchKey NOT IN (26, 74)");
    const QVariant top = scalar(db, sql, {{"G", group}});
    return top.isNull() ? 1 : top.toInt() + 1;
}

// The columns in which attendance and payment items agree. The callers insert the differing ones
// into the same map; the two sets share no column, so neither overwrites the other.
QVariantMap commonItemValues()
{
    QVariantMap v{{"ShikyuKubun", 0},      {"SystemKubun", true},     {"UseKubun", true},     {"PrnKubun", 0},
                  {"KisoKubun", 2},        {"GetugakuHenkou", false}, {"JireiKubun", false},  {"HiwariKeisan", false},
                  {"KyuShikyuObj", false}, {"KyuKoujoObj", false},    {"PrintFlg", true},     {"UseKubun3", false},
                  {"UseKubun5", false},    {"UseKubun7", false},      {"UseKubun8", false},   {"UseKubun9", false},
                  {"UseKubun11", true},    {"HasuuKubun", 0}};
    return v;
}

// Writes into the first row of the table, so that row must exist before the call: the step inserts
// the one of tKmkLink itself just before addAttendanceWork.
void setLink(const Database& db, const QString& table, const QString& field, int key)
{
    Table link;
    openFirstRow(link, db, table);
    link.edit();
    link[field].setAsInteger(key);
    link.post();
}

// What the formulas need of a row just added: its key, the name it finally took and its sign.
struct Added {
    int key;
    QString name, sign;
};

// The sign is not among the values passed when a row is added, so it is fetched from the stored
// row. The key must be one just returned by the insert, as the result is read without testing for
// an empty one.
Added readBack(const Database& db, const QString& table, int key)
{
    Query q(db, QStringLiteral("SELECT ItemMei, ItemSign FROM %1 WHERE SearchKey = :K").arg(table));
    q.bind(QStringLiteral("K"), key);
    q.open();
    return {key, q.field(0).asString(), q.field(1).asString()};
}

// Works in three rounds: unit prices, then attendance and payment items, then formulas. The
// formulas come last because they quote signs and names that are known only once the rows are
// stored. The three vectors keep the order of the constant arrays, so index 4 of prices is U5.
void addAttendanceWork(StepContext& ctx, bool companyKeyOne)
{
    // One dialog object settles all 26 names: five unit prices, eleven attendance items and ten
    // payments.
    TmdlNameChange dialog(ctx.db, ctx.caption);
    // Unit prices U1 to U5.
    std::vector<Added> prices;
    // The settled name, not the proposed one, is stored and later shown in the formulas.
    for (const UnitPrice& u : kUnitPrices) {
        const QString name = settleName(dialog, QString::fromUtf8(u.name), QStringLiteral("計算単価"), false);
        const int key = addUnitPrice(ctx.db, {{"ItemMei", name},
                                              {"ItemAttr", 1},
                                              {"ItemTani", 0},
                                              {"KeisanKubun", 0},
                                              {"HasuuTani1", 0},
                                              {"HasuuKubun1", u.hasuuKubun1},
                                              {"Bairitu", u.bairitu},
                                              {"HasuuTani2", 0},
                                              {"HasuuKubun2", u.hasuuKubun2}});
        prices.push_back(readBack(ctx.db, QStringLiteral("mKeisanT"), key));
    }
    // Both counters are read once, before any item is inserted, and then counted up in the loops.
    // With a highest key of 40 in group 0 the eleven attendance items take 41 to 51.
    int s0 = nextSortKey(ctx.db, 0, companyKeyOne);
    int s1 = nextSortKey(ctx.db, 1, companyKeyOne);
    std::vector<Added> attendance, payments;
    for (size_t i = 0; i < kAttendance.size(); ++i) {
        const AttendanceItem& a = kAttendance[i];
        const QString name = settleName(dialog, QString::fromUtf8(a.name), QStringLiteral("明細勤怠"), true);
        QVariantMap v = commonItemValues();
        // The short name is the first 8 bytes in CP932, where a kanji takes two and a half-width
        // kana one: 所定内勤務 becomes 所定内勤, while ﾊﾞｲﾄ早朝 fits exactly.
        v.insert({{"ItemGroup", 0},        {"ItemAttr", 1},        {"SortKey", s0++},       {"ItemMei", name},
                  {"ItemRyaku", cp932::leftBytes(name, 8)},        {"ItemTani", a.tani},    {"KazeiKubun", false},
                  {"HousyuGetugaku", false}, {"KoyouHoken", false}, {"SyouyoKeisan", false}, {"UseKubun1", false},
                  {"UseKubun2", false},    {"UseKubun4", false},   {"UseKubun6", false},    {"UseKubun10", false},
                  {"SyukeiKubun", 0},      {"ItemKind", 0},        {"KeisanKubun", 0}});
        for (int t = 0; t < 4; ++t)
            v.insert(QStringLiteral("ShikyuTaikei%1").arg(t + 1), a.taikei[t]);
        const int key = addPayItem(ctx.db, v);
        // Counted from 1, giving Kintai1 to Kintai11. procPruneLaterAdditions finds the items of
        // this step through these fields and Sikyu1 to Sikyu10, so the numbering must agree with
        // its list.
        setLink(ctx.db, QStringLiteral("tKmkLink"), QStringLiteral("Kintai%1").arg(i + 1), key);
        if (a.sgkLink)
            setLink(ctx.db, QStringLiteral("tSGKLink"), QLatin1String(a.sgkLink), key);
        attendance.push_back(readBack(ctx.db, QStringLiteral("mKoumoku"), key));
    }
    for (size_t i = 0; i < kPayments.size(); ++i) {
        const PaymentItem& p = kPayments[i];
        const QString name = settleName(dialog, QString::fromUtf8(p.name), QStringLiteral("明細支給"), false);
        QVariantMap v = commonItemValues();
        // Unlike the attendance items, all ten payments have KazeiKubun, HousyuGetugaku,
        // KoyouHoken and UseKubun1, 2 and 4 set; only the columns taken from p vary.
        v.insert({{"ItemGroup", 1},         {"ItemAttr", 4},            {"SortKey", s1++},
                  {"ItemMei", name},        {"ItemRyaku", cp932::leftBytes(name, 8)},
                  {"ItemTani", 0},          {"KazeiKubun", true},       {"HousyuGetugaku", true},
                  {"KoyouHoken", true},     {"UseKubun1", true},        {"UseKubun2", true},
                  {"UseKubun4", true},      {"SyouyoKeisan", p.syouyoKeisan}, {"UseKubun6", p.useKubun6},
                  {"SyukeiKubun", p.syukeiKubun}, {"UseKubun10", p.useKubun10}, {"KeisanKubun", p.keisanKubun},
                  {"ItemKind", 0}});
        for (int t = 0; t < 4; ++t)
            v.insert(QStringLiteral("ShikyuTaikei%1").arg(t + 1), p.taikei[t]);
        const int key = addPayItem(ctx.db, v);
        setLink(ctx.db, QStringLiteral("tKmkLink"), QStringLiteral("Sikyu%1").arg(i + 1), key);
        payments.push_back(readBack(ctx.db, QStringLiteral("mKoumoku"), key));
    }
    // The formulas: each payment from its unit price and attendance item.
    const auto formula = [&](int p, const QString& coded, const QString& shown, int kind) {
        execBound(ctx.db,
                  QStringLiteral("UPDATE mKoumoku SET KeisanSikiTrue = :C, KeisanSikiTrueG = :G%1 WHERE SearchKey = :K")
                      .arg(kind >= 0 ? QStringLiteral(", ItemKind = :I") : QString()),
                  {{"C", coded}, {"G", shown}, {"I", kind}, {"K", payments[size_t(p)].key}});
    };
    // For U2 and A2 under their proposed names the shown text is ［深夜割増単価］×［深夜割増］; the coded text
    // has the two signs in the same places. Passing both values in one arg call keeps a percent
    // sign in an operator's name from being taken for a placeholder.
    const auto times = [&](const Added& u, const Added& a) {
        return std::pair{QStringLiteral("[%1]*[%2]").arg(u.sign, a.sign), QStringLiteral("［%1］×［%2］").arg(u.name, a.name)};
    };
    // P1, アルバイト料, is the sum of the four part-time payments P6 to P9. It rests on no single
    // attendance item, hence the -1.
    formula(0,
            QStringLiteral("[%1]+[%2]+[%3]+[%4]").arg(payments[5].sign, payments[6].sign, payments[7].sign, payments[8].sign),
            QStringLiteral("［%1］＋［%2］＋［%3］＋［%4］").arg(payments[5].name, payments[6].name, payments[7].name, payments[8].name),
            -1);
    // Indexes from 0, read in step with whom: the first pair {4, 10} with whom 1 makes P2, 外出控除,
    // from U5, 外出控除単価, times A11, 外出時間. The last pair makes P10 from U1 and A1.
    const std::array<std::pair<int, int>, 5> pairs{{{4, 10}, {1, 1}, {2, 2}, {3, 3}, {0, 0}}};  // (U, A) of P2-P5, P10
    const std::array<int, 5> whom{1, 2, 3, 4, 9};
    for (size_t i = 0; i < pairs.size(); ++i) {
        const auto [c, g] = times(prices[size_t(pairs[i].first)], attendance[size_t(pairs[i].second)]);
        formula(whom[i], c, g, attendance[size_t(pairs[i].second)].key);
    }
    // P6 to P9 get no formula here, only the key of their attendance item: index 5 takes index 4,
    // so ｱﾙﾊﾞｲﾄ早朝 points to ﾊﾞｲﾄ早朝, and so on to 深夜.
    for (int p = 5; p <= 8; ++p)
        execBound(ctx.db, QStringLiteral("UPDATE mKoumoku SET ItemKind = :I WHERE SearchKey = :K"),
                  {{"I", attendance[size_t(p - 1)].key}, {"K", payments[size_t(p)].key}});
}

}  // namespace

// The order in the body matters: the item table needs its new columns before items are added, the
// link tables must exist before keys are written into them, and the company key is changed last.
bool funcTo10705cnv(const QString& dataPath, const QString& caption)
{
    static const StepDef blueprint{"1.07-05", "funcTo10705cnv", 10705};
    return runStep(dataPath, caption, blueprint, [dataPath](StepContext& ctx) {
        // Read now because the last statement turns key 1 into 3. Without a company row the null
        // value converts to 0 and the answer is false.
        const bool companyKeyOne =
            scalar(ctx.db, QStringLiteral("SELECT Searchkey FROM mKaisya ORDER BY Searchkey LIMIT 1")).toInt() == 1;
        // PrintFlg stands for the whole conversion: when the column is there, none of these values
        // is computed again, so settings already made in it are kept.
        if (!hasField(ctx.db, QStringLiteral("mKoumoku"), QStringLiteral("PrintFlg"))) {
            // Gives 1 for keys in the first list, 0 for those in the second, and otherwise the
            // present value with NULL as 0. For UseKubun8 and UseKubun9 the lists are swapped, so
            // item 32 gets 1 and 0, item 44 gets 0 and 1.
            const auto byKey = [](const QString& field, const QString& trueKeys, const QString& falseKeys) {
                return QStringLiteral("(CASE WHEN SearchKey IN (%1) THEN 1 WHEN SearchKey IN (%2) THEN 0 "
                                      "ELSE COALESCE(%3, 0) END)")
                    .arg(trueKeys, falseKeys, field);
            };
            // Four sort keys move up by 20, 61 to 81 and 102 to 122 for instance; the others stay.
            // PrintFlg becomes 1 only for ItemAttr 5, with a NULL falling to 0.
            conformTable(ctx, QStringLiteral("mKoumoku"),
                         {{QStringLiteral("SortKey"), QStringLiteral("(CASE SortKey WHEN 61 THEN 81 WHEN 62 THEN 82 "
                                                                     "WHEN 101 THEN 121 WHEN 102 THEN 122 ELSE SortKey END)")},
                          {QStringLiteral("KyuShikyuObj"), byKey(QStringLiteral("KyuShikyuObj"), "32", "44, 45, 46, 47, 50")},
                          {QStringLiteral("KyuKoujoObj"), byKey(QStringLiteral("KyuKoujoObj"), "45, 46, 47, 50", "32, 44")},
                          {QStringLiteral("UseKubun8"), byKey(QStringLiteral("UseKubun8"), "32", "44, 45, 46, 47, 50")},
                          {QStringLiteral("UseKubun9"), byKey(QStringLiteral("UseKubun9"), "44, 45, 46, 47, 50", "32")},
                          {QStringLiteral("PrintFlg"), QStringLiteral("(CASE WHEN ItemAttr = 5 THEN 1 ELSE 0 END)")},
                          {QStringLiteral("UseKubun11"),
                           QStringLiteral("(CASE WHEN SortKey IN (61, 62, 101, 102) THEN 0 ELSE 1 END)")}});
        }
        // The attendance tables, made and seeded by the new-company set-up's
        // own routine, in the step's transaction.
        schema::procInitSGTable(dataPath, 0);
        createTableAt(ctx, QStringLiteral("tKmkLink"));
        // The single row that setLink fills field by field.
        execBound(ctx.db, QStringLiteral("INSERT INTO tKmkLink (SearchKey) VALUES (1)"));
        addAttendanceWork(ctx, companyKeyOne);
        createTableAt(ctx, QStringLiteral("tPMMente"));
        Table menu(ctx.db, QStringLiteral("tPMMente"));
        menu.append();
        menu[QStringLiteral("SearchKey")].setAsInteger(1);
        // The row has 50 places for 44 entries; the last six get an empty name and are not
        // offered. kMenu counts from 0, the columns from 1.
        for (int n = 1; n <= 50; ++n) {
            menu[QStringLiteral("ItemMei%1").arg(n)].setAsString(n <= 44 ? QString::fromUtf8(kMenu[size_t(n - 1)]) : QString());
            menu[QStringLiteral("Koumoku%1").arg(n)].setAsBoolean(menuOffered(n));
        }
        menu.post();
        // Does nothing for a company with another key.
        execBound(ctx.db, QStringLiteral("UPDATE mKaisya SET Searchkey = 3 WHERE Searchkey = 1"));
    });
}

}  // namespace wd::versionup
