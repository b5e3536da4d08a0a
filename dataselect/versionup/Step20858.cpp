// Step 2.08-58: overtime beyond 45 and 60 hours, hourly absence and leave,
// substitute holidays. Five unit prices; nine salary attendance items and
// five pay items with their formulas and links; the linked deduction items'
// signs; taxable and remuneration flags of the attendance items; the hourly
// paid-leave columns; three substitute-holiday reasons with their summary
// rows; the company's health rates from its prefecture's row.
#include "dataselect/versionup/ItemDefinitions.h"
#include "dataselect/versionup/StepFrame.h"
#include "dataselect/versionup/StepSupport.h"
#include "dataselect/versionup/VersionUpSteps.h"
#include "dataselect/versionup/mNameChg2.h"
#include "dataselect/versionup/mNameChg3.h"
#include "foundation/core/uGfunc.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <array>

namespace wd::versionup {

using namespace db;

namespace {

// A condition that picks one row: the one with the lowest key, the rowid deciding between equal
// keys. Reads and writes built on it therefore meet the same row. The text has to begin with
// rowid, because prefectureRates puts a table name and a dot before it.
QString firstRowOf(const QString& table, const QString& key)
{
    return QStringLiteral("rowid = (SELECT rowid FROM %1 ORDER BY %2, rowid LIMIT 1)").arg(table, key);
}

// COALESCE turns an empty column into 0, so a null result is left to mean that there is no row,
// and that throws. Callers take 0 as not linked yet.
int firstRowValue(const Database& db, const QString& table, const QString& key, const QString& column)
{
    const QVariant v = scalar(db, QStringLiteral("SELECT COALESCE(%1, 0) FROM %2 WHERE %3").arg(column, table, firstRowOf(table, key)));
    if (v.isNull())
        throw StepError(QStringLiteral("%1.DB に行がありません。").arg(table));
    return v.toInt();
}

void setFirstRow(const Database& db, const QString& table, const QString& key, const QString& column, int value)
{
    execBound(db, QStringLiteral("UPDATE %1 SET %2 = :V WHERE %3").arg(table, column, firstRowOf(table, key)),
              {{QStringLiteral("V"), value}});
}

// The order is binding: kPairs names these lines by their index, 0 for the absence price and 1 to
// 4 for the overtime prices.
const char* const kUnitPrices[] = {
    "KEITAN,欠勤時間単価,1,0,0,0,2,100,0,2", "KEITAN,普通45超単価,1,0,0,0,0,130,0,0", "KEITAN,深夜45超単価,1,0,0,0,0,150,0,0",
    "KEITAN,普通60超単価,1,0,0,0,0,150,0,0", "KEITAN,深夜60超単価,1,0,0,0,0,175,0,0"};

// One line of kItems. The fields up to syukei go into definitionLine; the two links name the
// columns that receive the key once the item is added.
struct NewItem {
    int group;  // 0 attendance, 1 pay
    const char* name;
    const char* shortName;
    int attr, tani;
    bool taikei1;
    int kiso;
    bool kazei, housyu;
    int syukei;
    const char* link;    // of tKmkLink
    const char* sgLink;  // of tSGKLink; nullptr for none
};

// Attendance items stand at 0 to 8 and pay items at 9 to 13. addItems relies on both: it subtracts
// 9 to reach kPairs, and a pay formula needs the sign, name and key of an attendance item added in
// an earlier round. A new line here also means new indexes in kPairs, a new 9 and new limits in
// checkRoom.
constexpr std::array<NewItem, 14> kItems{{
    {0, "欠勤時間", "欠勤時間", 1, 2, false, 2, false, false, 0, "Kintai12", "KekinTime"},
    {0, "有休時間", "有休時間", 1, 2, true, 2, false, false, 0, "Kintai13", "YukyuTime"},
    {0, "有休残時間", "有休残時", 6, 2, true, 2, false, false, 0, "Kintai14", nullptr},
    {0, "代替日数", "代替日数", 1, 0, false, 0, false, false, 0, "Kintai15", "DaitaiDay"},
    {0, "代替時間", "代替時間", 1, 2, false, 2, false, false, 0, "Kintai16", "DaitaiTime"},
    {0, "普通45超", "普通45超", 1, 2, false, 2, true, false, 0, "Kintai17", "Normal45Time"},
    {0, "深夜45超", "深夜45超", 1, 2, false, 2, true, true, 0, "Kintai18", "Sinya45Time"},
    {0, "普通60超", "普通60超", 1, 2, false, 2, true, false, 0, "Kintai19", "Normal60Time"},
    {0, "深夜60超", "深夜60超", 1, 2, false, 2, true, true, 0, "Kintai20", "Sinya60Time"},
    {1, "欠勤時間控除", "欠時控除", 4, 0, false, 2, true, true, 1, "Sikyu15", nullptr},
    {1, "普通45超手当", "普通45超", 4, 0, false, 2, true, true, 0, "Sikyu16", nullptr},
    {1, "深夜45超手当", "深夜45超", 4, 0, false, 2, true, true, 0, "Sikyu17", nullptr},
    {1, "普通60超手当", "普通60超", 4, 0, false, 2, true, true, 0, "Sikyu18", nullptr},
    {1, "深夜60超手当", "深夜60超", 4, 0, false, 2, true, true, 0, "Sikyu19", nullptr},
}};

// The pay items' unit price and attendance item, by their place above.
constexpr std::array<std::pair<int, int>, 5> kPairs{{{0, 0}, {1, 5}, {2, 6}, {3, 7}, {4, 8}}};

// The item master's definition line of a new item.
QString definitionLine(const NewItem& item)
{
    // The 55 places start as 0 and are then set by position. Place 1 stays 0, where the premium
    // items of step 2.04-50 carry 0 for salary and 1 for bonus.
    QStringList f(55, QStringLiteral("0"));
    const bool pay = item.group == 1;
    const auto flag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    f[0] = pay ? QStringLiteral("SHIKYU") : QStringLiteral("KINTAI");
    f[2] = QString::number(item.group);
    f[4] = QString::fromUtf8(item.name);
    f[5] = QString::fromUtf8(item.shortName);
    f[6] = QStringLiteral("1");
    f[7] = QString::number(item.attr);
    f[8] = QString::number(item.tani);
    f[9] = flag(item.taikei1);
    f[10] = f[11] = f[13] = QStringLiteral("1");
    f[15] = QString::number(item.kiso);
    f[16] = flag(item.kazei);
    f[17] = flag(item.housyu);
    f[25] = QStringLiteral("1");
    f[26] = QStringLiteral("2");
    for (const int at : {19, 28, 29, 31, 39, 49, 52, 53})
        f[at] = flag(pay);
    f[37] = QStringLiteral("1");
    for (int at = 40; at <= 45; ++at)
        f[at].clear();
    f[48] = QString::number(item.syukei);
    return f.join(QLatin1Char(','));
}

// The counted items of a salary group: those below 1000 outside the
// reserved totals.
QString countedCondition(int group)
{
    // The count and the highest key share this condition, so they speak of the same rows. If the
    // totals were not left out, one at 84 would push the next attendance item past it even when
    // few items exist.
    return group == 0 ? QStringLiteral("ShikyuKubun = 0 AND ItemGroup = 0 AND SortKey < 1000 AND SortKey NOT IN (81, 82, 83, 84)")
                      : QStringLiteral("ShikyuKubun = 0 AND ItemGroup = 1 AND SortKey < 1000 AND SortKey NOT IN (121, 122, 123, 124)");
}

int counted(const Database& db, int group)
{
    return scalar(db, QStringLiteral("SELECT COUNT(*) FROM mKoumoku WHERE %1").arg(countedCondition(group))).toInt();
}

// The sort key after the counted items: their count plus one, or after the
// highest of them where their keys leave gaps.
int nextSortKey(const Database& db, int group)
{
    const int highest =
        scalar(db, QStringLiteral("SELECT COALESCE(MAX(SortKey), 0) FROM mKoumoku WHERE %1").arg(countedCondition(group))).toInt();
    int key = std::max(counted(db, group), highest) + 1;
    const int reserved = group == 0 ? 81 : 121;
    // A key that lands on the totals jumps over them: 80 attendance items at 1 to 80 give 81,
    // which becomes 85; the next round finds 85 as the highest and gives 86.
    if (key >= reserved && key <= reserved + 3)
        key = reserved + 4;
    return key;
}

// The group is that of the item already there, which may differ from the new item's. A group
// outside 0 to 3 gives an empty text instead of reading past the array.
QString clashText(int group)
{
    static const char* const groups[] = {"勤怠", "支給", "控除", "合計"};
    return group >= 0 && group <= 3
               ? QStringLiteral("既に同一名の給与%1項目が存在します。どちらかの項目名を変更する必要があります。").arg(QString::fromUtf8(groups[group]))
               : QString();
}

struct Added {
    QString sign, name;
    int key = 0;
};

std::array<Added, 5> addUnitPrices(const Database& db, TmdlNameChange3& dialog)
{
    std::array<Added, 5> out;
    for (size_t u = 0; u < 5; ++u) {
        QVariantMap values = funcUnitPriceDefinition(QString::fromUtf8(kUnitPrices[u]));
        QString name = values.value(QStringLiteral("ItemMei")).toString();
        // The lookup comes right before the insert of the same round, so it also finds prices
        // added in earlier rounds.
        const QVariant taken = scalar(db, QStringLiteral("SELECT SearchKey FROM mKeisanT WHERE ItemMei = :N ORDER BY SearchKey LIMIT 1"),
                                      {{QStringLiteral("N"), name}});
        if (!taken.isNull()) {
            TNameClash clash;
            clash.message = QStringLiteral("計算単価項目として［") + name
                            + QStringLiteral("］が追加されますが、既に同一名の計算単価項目が存在します。どちらかの項目名を変更する必要があります。");
            clash.name = name;
            clash.tblName = QStringLiteral("tblKeisanT");
            clash.rec = taken.toInt();
            // The chosen name goes two ways: into values, to be stored, and into the local name,
            // which is returned for the formulas.
            name = dialog.showModal(clash);
            values.insert(QStringLiteral("ItemMei"), name);
        }
        const int key = addUnitPrice(db, values);
        out[u] = {itemSign(QStringLiteral("KEITAN"), key), name, key};
    }
    return out;
}

// The groups must have room for the items: a group over its limit fails the
// step, saying which, before anything is added. Each later item counts the
// one before it against a limit one higher, so the first of each decides.
void checkRoom(const Database& db)
{
    // The limits keep the new items below the reserved keys when there are no gaps: 71 and nine
    // attendance items make 80, just under 81; 115 and five pay items make 120, just under 121. A
    // count of 71 passes and 72 throws.
    const struct {
        int group;
        int limit;
        const char* label;
    } groups[] = {{0, 71, "明細勤怠項目（給与）"}, {1, 115, "明細支給項目（給与）"}};
    for (const auto& g : groups) {
        const int count = counted(db, g.group);
        if (count > g.limit)
            throw StepError(QStringLiteral("%1が%2項目あり、上限の%3項目を超えているため、,時間外・代替休暇の項目を追加できません。,"
                                           "項目を整理してから、もう一度データを選択して下さい。")
                                .arg(QString::fromUtf8(g.label))
                                .arg(count)
                                .arg(g.limit));
    }
}

// Adds the items one by one: definition, name clash, sort key, formula for a pay item, insert,
// links. Name and sort key are looked up anew in each round, because the insert of the round
// before can change the answer.
void addItems(const Database& db, const std::array<Added, 5>& prices, TmdlNameChange2& dialog)
{
    checkRoom(db);
    std::array<Added, 14> added;
    for (size_t i = 0; i < kItems.size(); ++i) {
        const NewItem& item = kItems[i];
        QVariantMap values = funcItemDefinition(definitionLine(item));
        QString name = values.value(QStringLiteral("ItemMei")).toString();
        // The salary items of whatever group are searched, so a pay or deduction item of the same
        // name also clashes with a new attendance item; bonus items do not.
        Query taken(db, QStringLiteral("SELECT SearchKey, ItemGroup FROM mKoumoku WHERE ShikyuKubun = 0 AND ItemMei = :N "
                                       "ORDER BY SearchKey LIMIT 1"));
        taken.bind(QStringLiteral("N"), name);
        taken.open();
        if (!taken.isEmpty()) {
            TNameClash clash;
            clash.message = (item.group == 0 ? QStringLiteral("明細勤怠項目（給与）") : QStringLiteral("明細支給項目（給与）"))
                            + QStringLiteral("として［") + name + QStringLiteral("］が追加されますが、")
                            + clashText(taken.field(1).asInteger());
            clash.name = name;
            clash.tblName = QStringLiteral("tblKoumoku");
            clash.rec = taken.field(0).asInteger();
            clash.itemShikyuKubun = 0;
            clash.maxOldBytes = clash.maxNewBytes = item.group == 0 ? 10 : 12;
            taken.close();
            name = dialog.showModal(clash);
            values.insert(QStringLiteral("ItemMei"), name);
        }
        values.insert(QStringLiteral("SortKey"), nextSortKey(db, item.group));
        values.insert(QStringLiteral("ItemKind"), 0);
        values.insert(QStringLiteral("KeisanSikiTrue"), QString());
        values.insert(QStringLiteral("KeisanSikiTrueG"), QString());
        if (item.group == 1) {
            // Round 10, the pay item 普通45超手当, takes kPairs[1], which is {1, 5}: the unit price
            // 普通45超単価 and the attendance item 普通45超. Their product is its formula.
            const auto [u, a] = kPairs[i - 9];
            const Added& price = prices[size_t(u)];
            const Added& attendance = added[size_t(a)];
            values.insert(QStringLiteral("KeisanSikiTrue"),
                          QLatin1Char('[') + price.sign + QStringLiteral("]*[") + attendance.sign + QLatin1Char(']'));
            // The same product written with names. They are the names after any change in the
            // dialog, so this text agrees with what was stored.
            values.insert(QStringLiteral("KeisanSikiTrueG"),
                          QStringLiteral("｛") + price.name + QStringLiteral("｝×［") + attendance.name + QStringLiteral("］"));
            values.insert(QStringLiteral("ItemKind"), attendance.key);
        }
        const int key = addPayItem(db, values);
        added[i] = {itemSign(item.group == 0 ? QStringLiteral("KINTAI") : QStringLiteral("SHIKYU"), key), name, key};
        // Kintai12 is filled in the first round, and the step tests that column to know whether
        // the items exist.
        setFirstRow(db, QStringLiteral("tKmkLink"), QStringLiteral("SearchKey"), QLatin1String(item.link), key);
        if (item.sgLink)
            setFirstRow(db, QStringLiteral("tSGKLink"), QStringLiteral("Syotei"), QLatin1String(item.sgLink), key);
    }
}

// The deduction items linked in Koujo3 to Koujo6 get the signs of their keys.
void deductionSigns(const Database& db)
{
    Query sign(db, QStringLiteral("UPDATE mKoumoku SET ItemSign = :S WHERE SearchKey = :K"));
    for (int n = 3; n <= 6; ++n) {
        const int key = firstRowValue(db, QStringLiteral("tKmkLink"), QStringLiteral("SearchKey"), QStringLiteral("Koujo%1").arg(n));
        if (key == 0)
            continue;
        sign.bind(QStringLiteral("S"), itemSign(QStringLiteral("KOUJYO"), key));
        sign.bind(QStringLiteral("K"), key);
        sign.execSQL();
    }
}

// Attendance items that are paid for are taxable; those of hours worked
// belong to the monthly remuneration too.
void attendanceFlags(const Database& db)
{
    // These keys are fixed; the ones linked in Kintai1 to Kintai4 join them below. With links 5,
    // 6, 7 and 8 the taxable list gains the four of them and the remuneration list gains 6 and 8.
    QStringList taxable{QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13"),
                        QStringLiteral("68"), QStringLiteral("69"), QStringLiteral("70"), QStringLiteral("71")};
    QStringList remuneration{QStringLiteral("11"), QStringLiteral("68")};
    for (int n = 1; n <= 4; ++n) {
        const QString key = QString::number(
            firstRowValue(db, QStringLiteral("tKmkLink"), QStringLiteral("SearchKey"), QStringLiteral("Kintai%1").arg(n)));
        taxable << key;
        if (n == 2 || n == 4)
            remuneration << key;
    }
    Database(db).execSQL(QStringLiteral("UPDATE mKoumoku SET KazeiKubun = 1, UseKubun1 = 1 WHERE ShikyuKubun = 0 AND ItemGroup = 0 "
                                        "AND SearchKey IN (%1)")
                             .arg(taxable.join(QLatin1Char(','))));
    Database(db).execSQL(QStringLiteral("UPDATE mKoumoku SET HousyuGetugaku = 1, UseKubun2 = 1 WHERE ShikyuKubun = 0 "
                                        "AND ItemGroup = 0 AND SearchKey IN (%1)")
                             .arg(remuneration.join(QLatin1Char(','))));
}

// The three substitute-holiday reasons, each counted in the day-counted
// salary attendance items: in days worked (item 1) and in the substitute
// days (Kintai15) as the reason says.
void substituteReasons(const Database& db)
{
    // DaitaiDayJ stands for the three reasons together: once it holds a key, none of them is
    // inserted again.
    if (firstRowValue(db, QStringLiteral("tSGKLink"), QStringLiteral("Syotei"), QStringLiteral("DaitaiDayJ")) != 0)
        return;
    const int kintai15 = firstRowValue(db, QStringLiteral("tKmkLink"), QStringLiteral("SearchKey"), QStringLiteral("Kintai15"));
    const struct {
        const char* line;
        int day1, substitute;
        const char* link;
    } reasons[] = {{"0,0,1,代替休暇,代替", 0, 1, "DaitaiDayJ"}, {"0,0,1,前代替,前代", 1, 2, "BeforeDaitaiJ"}, {"0,0,1,後代替,後代", 1, 3, "AfterDaitaiJ"}};
    // Collected before the loop, since the three reasons walk the same list. The new item 代替日数
    // belongs to it: kItems gives it attr 1 and tani 0, the values asked for here.
    std::vector<int> items;
    Query dayItems(db, QStringLiteral("SELECT SearchKey FROM mKoumoku WHERE ShikyuKubun = 0 AND ItemGroup = 0 AND ItemAttr = 1 "
                                      "AND ItemTani = 0 ORDER BY SearchKey"));
    for (dayItems.open(); !dayItems.eof(); dayItems.next())
        items.push_back(dayItems.field(0).asInteger());
    Query reason(db, QStringLiteral("INSERT INTO mJiyuu (Searchkey, Sortkey, SystemKbn, UseKbn, JiyuuNM, JiyuuRN) "
                                    "VALUES (:K, :S, :Y, :U, :N, :R)"));
    Query sum(db, QStringLiteral("INSERT INTO tJiyuSum (Jiyuu, Kintai, SummaryKbn) VALUES (:J, :K, :S)"));
    for (const auto& r : reasons) {
        QStringList f;
        int last = 0;
        // Five parts are read below, f.at(0) to f.at(4), so a line in reasons needs its four
        // commas.
        funcSplit(QString::fromUtf8(r.line), QLatin1Char(','), f, last, 4);
        const int key = funcNextKey(db, QStringLiteral("JIYUU"), QStringLiteral("tSGReCnt.DB"));
        reason.bind(QStringLiteral("K"), key);
        reason.bind(QStringLiteral("S"), funcStrToInt(f.at(0)));
        reason.bind(QStringLiteral("Y"), funcStrToInt(f.at(1)));
        reason.bind(QStringLiteral("U"), funcStrToInt(f.at(2)));
        reason.bind(QStringLiteral("N"), funcTrim(f.at(3)));
        reason.bind(QStringLiteral("R"), funcTrim(f.at(4)));
        reason.execSQL();
        // Each day item gets a row, with 0 where the reason does not count. For 前代替, item 1 gets
        // 1, the Kintai15 item gets 2 and the others 0. For 代替休暇, day1 is 0, so item 1 gets 0 and
        // the Kintai15 item gets 1.
        for (const int item : items) {
            // Item 1 comes first for the reasons that count a day worked.
            int kbn = 0;
            if (r.day1 && item == 1)
                kbn = r.day1;
            else if (item == kintai15)
                kbn = r.substitute;
            sum.bind(QStringLiteral("J"), key);
            sum.bind(QStringLiteral("K"), item);
            sum.bind(QStringLiteral("S"), kbn);
            sum.execSQL();
        }
        setFirstRow(db, QStringLiteral("tSGKLink"), QStringLiteral("Syotei"), QLatin1String(r.link), key);
    }
}

// The company's health rates from the rate row of its prefecture, when
// there is one.
void prefectureRates(const Database& db)
{
    const QString company = firstRowOf(QStringLiteral("mKaisya"), QStringLiteral("Searchkey"));
    Database(db).execSQL(
        QStringLiteral("UPDATE mKaisya SET KenpoSKRitu = h.KihonKyuyoS, KenpoBKRitu = h.KihonKyuyoB, KenpoSSRitu = h.KihonSyoyoS, "
                       "KenpoBSRitu = h.KihonSyoyoB, KenpoSKRituT = h.TokuteiKyuyoS, KenpoBKRituT = h.TokuteiKyuyoB, "
                       "KenpoSSRituT = h.TokuteiSyoyoS, KenpoBSRituT = h.TokuteiSyoyoB "
                       "FROM tHoken h WHERE h.SearchKey = mKaisya.Todohuken AND mKaisya.%1")
            .arg(company));
}

}  // namespace

// The work runs inside runStep's transaction, so an error in a later call leaves the earlier ones
// uncommitted. The calls depend on one another: the prices come before the items whose formulas
// use them, tSGKLink gets its columns before addItems and substituteReasons write to them, and the
// items come before substituteReasons, which reads Kintai15.
bool funcTo20858cnv(const QString& dataPath, const QString& caption)
{
    static const StepDef blueprint{"2.08-58", "funcTo20858cnv", 20858, true};
    return runStep(dataPath, caption, blueprint, [](StepContext& ctx) {
        Database& db = ctx.db;
        TmdlNameChange3 priceDialog(db, ctx.caption);
        TmdlNameChange2 itemDialog(db, ctx.caption);
        const std::array<Added, 5> prices = addUnitPrices(db, priceDialog);
        if (!hasField(db, QStringLiteral("tSGKLink"), QStringLiteral("DaitaiDay"))) {
            // The map holds SQL expressions by column. The 0 gives existing rows a number in the
            // new columns, which substituteReasons reads in DaitaiDayJ as not linked.
            QMap<QString, QString> zero;
            for (const char* f : {"KekinTime", "YukyuTime", "DaitaiDay", "DaitaiTime", "Normal45Time", "Sinya45Time", "Normal60Time",
                                  "Sinya60Time", "DaitaiDayJ", "BeforeDaitaiJ", "AfterDaitaiJ"})
                zero.insert(QLatin1String(f), QStringLiteral("0"));
            conformTable(ctx, QStringLiteral("tSGKLink"), zero);
        }
        // A key in Kintai12 shows that the items are in; adding them again would double them.
        if (firstRowValue(db, QStringLiteral("tKmkLink"), QStringLiteral("SearchKey"), QStringLiteral("Kintai12")) == 0)
            addItems(db, prices, itemDialog);
        deductionSigns(db);
        attendanceFlags(db);
        if (!hasField(db, QStringLiteral("tYukyu"), QStringLiteral("TimeDays")))
            conformTable(ctx, QStringLiteral("tYukyu"));
        db.execSQL(QStringLiteral("UPDATE tYukyu SET TimeDays = 0, ZanTime = 0, FuyoFlg = 0"));
        substituteReasons(db);
        prefectureRates(db);
    });
}

}  // namespace wd::versionup
