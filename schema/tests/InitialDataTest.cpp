// The installation's initial data as a new company holds it: the rules the
// rest of the system takes for granted of the items, layouts, calculation
// orders, formulas, reasons, holidays and print menu.
#include "foundation/core/MsgScript.h"
#include "schema/NewCompany.h"
#include "schema/tests/SeedFixture.h"

#include "platform/db/Query.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include <map>

using namespace wd;
using namespace wd::schema;
using namespace wd::schema::fixture;

namespace {

// One row of mKoumoku as the tests below need it. formula and display share their index: 0 is the
// formula for a true condition, 1 the one for a false condition and 2 the condition itself.
struct Item {
    int key = 0, kind = 0, group = 0, sortKey = 0, attr = 0;
    QString sign, name;
    bool printFlg = false;
    QString formula[3], display[3];
};

// The company is made once for the whole suite, because the tests only read it and making it takes
// many steps. The database handle and the item map belong to each test and are loaded again by
// SetUp. A test that changed the company would change it for those after it.
class InitialData : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        drive_ = new TestDrive;
        MsgScript script;
        // Only stored here and asserted in SetUp, so every test reports the failure instead of
        // reading a company that was never made.
        ok_ = funcNewCompanyMake(drive_->dataFolder(), setupParams(), QStringLiteral("t"));
    }
    static void TearDownTestSuite()
    {
        // The database has to be closed before the drive that holds its folder is deleted.
        db::closeFolder(drive_->dataFolder());
        delete drive_;
    }
    void SetUp() override
    {
        ASSERT_TRUE(ok_);
        db_ = db::Database(drive_->dataFolder());
        // The loop below reads the columns by position, so this list and the numbers there must
        // change together.
        db::Query q(db_, QStringLiteral("SELECT SearchKey, ShikyuKubun, ItemGroup, SortKey, ItemAttr, ItemSign, ItemMei, "
                                        "PrintFlg, KeisanSikiTrue, KeisanSikiFalse, JyoukenSiki, KeisanSikiTrueG, "
                                        "KeisanSikiFalseG, JyoukenSikiG FROM mKoumoku ORDER BY SearchKey"));
        for (q.open(); !q.eof(); q.next()) {
            Item it;
            it.key = q.field(0).asInteger();
            it.kind = q.field(1).asInteger();
            it.group = q.field(2).asInteger();
            it.sortKey = q.field(3).asInteger();
            it.attr = q.field(4).asInteger();
            it.sign = q.field(5).asString();
            it.name = q.field(6).asString();
            it.printFlg = q.field(7).asBoolean();
            // Columns 8 to 10 are the formulas and 11 to 13 their display forms in the same order,
            // so index i pairs a formula with its own text.
            for (int i = 0; i < 3; ++i) {
                it.formula[i] = q.field(8 + i).asString();
                it.display[i] = q.field(11 + i).asString();
            }
            items_[it.key] = it;
        }
    }

    static inline TestDrive* drive_ = nullptr;
    static inline bool ok_ = false;
    db::Database db_;
    std::map<int, Item> items_;
};

// The attribute each installed item key has by nature.
TEST_F(InitialData, ItemKeysHaveTheirAttributes)
{
    struct Range {
        int from, to, attr;
    };
    // The ranges include both ends and together cover the keys 1 to 126 once each. A new item
    // needs a place here and a higher count below.
    const Range ranges[] = {
        {14, 14, 0},   {17, 19, 0},   {1, 4, 1},     {6, 12, 1},    {66, 69, 1},   {71, 71, 1},   {79, 89, 1},
        {100, 105, 1}, {112, 113, 1}, {115, 120, 1}, {126, 126, 1}, {15, 16, 4},   {20, 25, 4},   {72, 73, 4},   {75, 77, 4},
        {90, 99, 4},   {121, 125, 4}, {13, 13, 5},   {26, 26, 5},   {70, 70, 5},   {74, 74, 5},   {5, 5, 6},
        {27, 27, 6},   {29, 29, 6},   {32, 32, 6},   {35, 38, 6},   {41, 42, 6},   {44, 47, 6},   {50, 50, 6},
        {52, 53, 6},   {59, 60, 6},   {106, 111, 6}, {114, 114, 6}, {28, 28, 7},   {30, 31, 7},   {33, 34, 7},
        {39, 40, 7},   {43, 43, 7},   {48, 49, 7},   {51, 51, 7},   {54, 58, 7},   {61, 65, 7},   {78, 78, 7},
    };
    QSet<int> seen;
    for (const Range& r : ranges)
        for (int k = r.from; k <= r.to; ++k) {
            // Has to stop the test, as items_[k] would insert a blank item for a missing key and
            // so spoil the size checked at the end.
            ASSERT_TRUE(items_.count(k)) << k;
            EXPECT_EQ(items_[k].attr, r.attr) << "item " << k;
            EXPECT_FALSE(seen.contains(k)) << k;
            seen.insert(k);
        }
    EXPECT_EQ(seen.size(), 126);
    // With 126 different keys found above, an equal size means that no installed item is left
    // outside the ranges.
    EXPECT_EQ(items_.size(), 126u);
}

TEST_F(InitialData, SignsSortKeysAndNames)
{
    QSet<QString> signs;
    QSet<qint64> sortKeys;
    QHash<int, QSet<QString>> namesByKind;
    for (const auto& [key, it] : items_) {
        EXPECT_FALSE(it.sign.isEmpty()) << key;
        EXPECT_FALSE(it.sign.startsWith(QLatin1String("DUMMY"))) << key;
        EXPECT_FALSE(signs.contains(it.sign)) << key;
        signs.insert(it.sign);
        // Packs pay kind, group and sort key into one number, so sort keys must differ only within
        // the same kind and group. Kind 1, group 2 and sort key 30 give 12 * 100000 + 30 =
        // 1200030. This works for groups below 10 and sort keys below 100000.
        const qint64 place = (qint64(it.kind) * 10 + it.group) * 100000 + it.sortKey;
        EXPECT_FALSE(sortKeys.contains(place)) << key;
        sortKeys.insert(place);
        EXPECT_FALSE(it.kind == 1 && it.group == 0 && it.sortKey == 0) << key;
        EXPECT_FALSE(it.name.isEmpty()) << key;
        // Items of attribute 5 may share a name with others. The rest must be unique within their
        // pay kind, though the same name may occur once in each kind.
        if (it.attr != 5) {
            EXPECT_FALSE(namesByKind[it.kind].contains(it.name)) << key << " " << it.name.toStdString();
            namesByKind[it.kind].insert(it.name);
        }
    }
}

// Every slot holds an item of its group and the layout's pay kind, one that
// can be printed, at most once.
TEST_F(InitialData, LayoutSlots)
{
    // A field name is the prefix with a number from 1 to count, such as Sikyu1 to Sikyu35; group
    // is the item group allowed in those fields.
    struct SlotList {
        const char* prefix;
        int count, group;
    };
    const SlotList lists[] = {{"Kintai", 20, 0}, {"Sikyu", 35, 1}, {"koujo", 28, 2}, {"Gokei", 7, 3}};
    db::Table t(db_, QStringLiteral("tMeisaiDesign.DB"));
    int layouts = 0;
    for (t.first(); !t.eof(); t.next()) {
        ++layouts;
        const int key = t.field(QStringLiteral("SearchKey")).asInteger();
        const int kind = t.field(QStringLiteral("Sikyukbn")).asInteger();
        // Layout 5 is the only one of pay kind 1; the calculation order test below treats that
        // kind as bonus.
        EXPECT_EQ(kind, key == 5 ? 1 : 0) << "layout " << key;
        // Shared by the four lists but new for each layout: an item may appear in several layouts,
        // yet only once in each.
        QSet<int> used;
        for (const SlotList& l : lists)
            for (int n = 1; n <= l.count; ++n) {
                const int item = t.field(QLatin1String(l.prefix) + QString::number(n)).asInteger();
                // 0 marks an empty slot, which is allowed anywhere in a list.
                if (item == 0)
                    continue;
                SCOPED_TRACE(QStringLiteral("layout %1 %2%3 item %4").arg(key).arg(QLatin1String(l.prefix)).arg(n).arg(item).toStdString());
                // Stops before items_[item], which would otherwise add a blank item and compare
                // against that.
                ASSERT_TRUE(items_.count(item));
                EXPECT_EQ(items_[item].group, l.group);
                EXPECT_EQ(items_[item].kind, kind);
                EXPECT_NE(items_[item].attr, 5);
                // An item with PrintFlg set may not stand in any slot.
                EXPECT_FALSE(items_[item].printFlg);
                EXPECT_FALSE(used.contains(item));
                used.insert(item);
            }
    }
    EXPECT_EQ(layouts, 5);
}

// The calculation order of each layout is what the layout derives: slot
// numbers by the kind of item in the slot, packed from the first field.
TEST_F(InitialData, CalculationOrdersFollowTheLayouts)
{
    db::Table design(db_, QStringLiteral("tMeisaiDesign.DB"));
    db::Table points(db_, QStringLiteral("tMeisaiKmkPoint.DB"));
    // One order for each layout; together with findKey below this leaves no order without a
    // layout.
    EXPECT_EQ(points.recordCount(), design.recordCount());
    for (design.first(); !design.eof(); design.next()) {
        const int key = design.field(QStringLiteral("SearchKey")).asInteger();
        const bool bonus = design.field(QStringLiteral("Sikyukbn")).asInteger() == 1;
        SCOPED_TRACE(key);
        // Expected slot numbers under the field prefix they are stored with. They are slot
        // positions, not item keys.
        QMap<QString, QList<int>> want;
        // Gives the first slot that holds the item, or 0 if the layout does not use it. Slots
        // count from 1, so 0 fails the conditions below and an unused item is simply left out.
        auto slotOf = [&](const char* prefix, int count, int item) {
            for (int n = 1; n <= count; ++n)
                if (design.field(QLatin1String(prefix) + QString::number(n)).asInteger() == item)
                    return n;
            return 0;
        };
        for (int n = 1; n <= 20; ++n)
            if (design.field(QStringLiteral("Kintai%1").arg(n)).asInteger())
                want[QStringLiteral("KintaiKey")] << n;
        // These pay totals go in this fixed order and not in slot order: with item 28 in slot 5
        // and item 30 in slot 2 the list reads 5, 2. They have attribute 7, so the loop below
        // passes over them and none is listed twice.
        const int p[] = {bonus ? 33 : 28, bonus ? 78 : 30, bonus ? 34 : 31};
        for (int n = 1; n <= 35; ++n) {
            const int item = design.field(QStringLiteral("Sikyu%1").arg(n)).asInteger();
            if (!item)
                continue;
            const int a = items_[item].attr;
            // Attributes up to 3 are fixed amounts, 4 is calculated and 6 goes to the third list.
            // Within each list the slots keep their order from left to right.
            if (a <= 3)
                want[QStringLiteral("SikyuKoteiKey")] << n;
            else if (a == 4)
                want[QStringLiteral("SikyuKeisanKey")] << n;
            else if (a == 6)
                want[QStringLiteral("SikyuTKeisanKey")] << n;
        }
        for (int item : p)
            if (int n = slotOf("Sikyu", 35, item))
                want[QStringLiteral("SikyuTSyukeiKey")] << n;
        // Both items have attribute 6 like the ordinary ones of the third list, but belong to the
        // summary list further down. They are therefore excluded by key in the loop, or they would
        // be expected in both lists.
        const int d1 = bonus ? 47 : 38, d4 = bonus ? 50 : 41;
        for (int n = 1; n <= 28; ++n) {
            const int item = design.field(QStringLiteral("koujo%1").arg(n)).asInteger();
            if (!item)
                continue;
            const int a = items_[item].attr;
            if (a <= 3)
                want[QStringLiteral("KoujoKoteiKey")] << n;
            else if (a == 4)
                want[QStringLiteral("KoujoKeisanKey")] << n;
            else if (a == 6 && item != d1 && item != d4)
                want[QStringLiteral("KoujoTKeisanKey")] << n;
        }
        // Summary items of the deductions, again in a fixed order whatever their slots are.
        const int d[] = {d1, bonus ? 48 : 39, bonus ? 49 : 40, d4, bonus ? 51 : 43};
        for (int item : d)
            if (int n = slotOf("koujo", 28, item))
                want[QStringLiteral("KoujoTSyukeiKey")] << n;
        // The bonus keys are the monthly ones plus 7, in the same order: 53 becomes 60, 52 becomes
        // 59 and 56 becomes 63.
        const int g[] = {bonus ? 60 : 53, bonus ? 59 : 52, bonus ? 64 : 57, bonus ? 65 : 58,
                         bonus ? 61 : 54, bonus ? 62 : 55, bonus ? 63 : 56};
        for (int item : g)
            if (int n = slotOf("Gokei", 7, item))
                want[QStringLiteral("GoukeiKey")] << n;

        // Moves points to the order of this layout. Without the assertion a missing order would
        // let the fields of another row be compared.
        ASSERT_TRUE(points.findKey({key}));
        const std::pair<const char*, int> lists[] = {
            {"KintaiKey", 20},      {"SikyuKoteiKey", 35},   {"SikyuKeisanKey", 35}, {"SikyuTKeisanKey", 10},
            {"SikyuTSyukeiKey", 10}, {"KoujoKoteiKey", 28},  {"KoujoKeisanKey", 28}, {"KoujoTKeisanKey", 10},
            {"KoujoTSyukeiKey", 10}, {"GoukeiKey", 7},
        };
        for (const auto& [name, count] : lists) {
            QList<int> got;
            // Unused fields hold 0 and are passed over, so the lists are compared by their slot
            // numbers and the order of these.
            for (int n = 1; n <= count; ++n)
                if (int v = points.field(QLatin1String(name) + QString::number(n)).asInteger())
                    got << v;
            // value() gives an empty list for a prefix that never got a slot, so a list the layout
            // does not need must hold nothing but zeros.
            EXPECT_EQ(got, want.value(QLatin1String(name))) << name;
        }
    }
}

// Every operand of a formula names an item or a unit price, and the
// display form shows their names.
TEST_F(InitialData, FormulaOperandsExist)
{
    // Unit prices by sign. They are looked up before the items below, so a sign found in both
    // would show as a unit price.
    QHash<QString, QString> prices;
    db::Query q(db_, QStringLiteral("SELECT ItemSign, ItemMei, ItemAttr FROM mKeisanT"));
    for (q.open(); !q.eof(); q.next()) {
        prices.insert(q.field(0).asString(), q.field(1).asString());
        EXPECT_EQ(q.field(2).asInteger(), 1) << q.field(0).asString().toStdString();
    }
    // Holds pointers into items_. They stay valid because the elements of a std::map do not move
    // and this test does not change the map.
    QHash<QString, const Item*> bySign;
    for (const auto& [key, it] : items_)
        bySign.insert(it.sign, &it);

    // Captures the text between square brackets without the brackets themselves.
    const QRegularExpression operand(QStringLiteral("\\[([^\\]]*)\\]"));
    int formulas = 0;
    for (const auto& [key, it] : items_) {
        for (int i = 0; i < 3; ++i) {
            if (it.formula[i].isEmpty())
                continue;
            ++formulas;
            // The operators are widened before any name is put in, so a hyphen or bracket inside a
            // name stays as it is. This relies on signs without these characters: a changed sign
            // would no longer be found by the replacement at the end of the loop.
            QString shown = it.formula[i];
            shown.replace(QLatin1Char('*'), QStringLiteral("×")).replace(QLatin1Char('+'), QStringLiteral("＋"));
            shown.replace(QLatin1Char('-'), QStringLiteral("－")).replace(QLatin1Char('('), QStringLiteral("（"));
            shown.replace(QLatin1Char(')'), QStringLiteral("）"));
            // Walks the stored formula and not the text being built, so replacing operands does
            // not disturb the search.
            for (auto m = operand.globalMatch(it.formula[i]); m.hasNext();) {
                const QString sign = m.next().captured(1);
                QString name;
                // The brackets show what an operand is: a unit price, an item of pay kind 1,
                // another item, or an item sign with K added. With a unit price TAN named Rate and
                // an item DAY named Days, "[TAN]*[DAYK]" is shown as "｛Rate｝×「Days」". A sign that
                // itself ends in K is matched as an item first.
                if (prices.contains(sign))
                    name = QStringLiteral("｛%1｝").arg(prices.value(sign));
                else if (bySign.contains(sign))
                    name = QStringLiteral("%1%2%3").arg(bySign[sign]->kind == 1 ? QStringLiteral("〔") : QStringLiteral("［"),
                                                       bySign[sign]->name,
                                                       bySign[sign]->kind == 1 ? QStringLiteral("〕") : QStringLiteral("］"));
                else if (sign.endsWith(QLatin1Char('K')) && bySign.contains(sign.chopped(1)))
                    name = QStringLiteral("「%1」").arg(bySign[sign.chopped(1)]->name);
                // The name stays empty if none of the lookups knew the sign, which means that the
                // formula refers to something that does not exist.
                EXPECT_FALSE(name.isEmpty()) << "item " << key << ": " << sign.toStdString();
                shown.replace(QLatin1Char('[') + sign + QLatin1Char(']'), name);
            }
            EXPECT_EQ(it.display[i], shown) << "item " << key;
        }
    }
    // Keeps the test from passing without having compared a single formula.
    EXPECT_GT(formulas, 0);
}

TEST_F(InitialData, ReasonsHolidaysAndPrintMenu)
{
    EXPECT_GE(rowCount(db_, "mJiyuu"), 16);
    // Keys 1 to 16 must all be there with these two settings, as the summary rule works by reason
    // number. Further reasons may follow them.
    EXPECT_EQ(rowCount(db_, "mJiyuu", "SystemKbn = 0 AND UseKbn = 1 AND Searchkey <= 16"), 16);
    // Seeding finds the equinox rows by their exact name to put in the computed day, so each name
    // must occur once as written here.
    for (const char* name : {"春分の日", "秋分の日"})
        EXPECT_EQ(rowCount(db_, "mKyuuji", QStringLiteral("KyuujituNM = '%1' AND SelectKbn = 0").arg(QString::fromUtf8(name))), 1)
            << name;
    db::Table menu(db_, QStringLiteral("tPMMente.db"));
    menu.first();
    // The table has room for 60 entries; the first 57 must be named without a gap.
    for (int n = 1; n <= 57; ++n)
        EXPECT_FALSE(menu.field(QStringLiteral("ItemMei%1").arg(n)).asString().isEmpty()) << n;
}

}  // namespace
