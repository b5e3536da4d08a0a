/*
 * Compares the catalogue of payroll and attendance tables with literal expectations. Two ordered
 * lists give the layout of each table and are walked by position beside the catalogue's own lists;
 * the later tests add rules that hold across tables and spot checks of single indexes, fields and
 * look-ups. The tests only read the catalogue and share nothing that changes, so they can run in
 * any order. A deliberate change to a table usually has to be repeated in its layout row, in the
 * totals and in the positions checked further down.
 */
#include "platform/db/DbError.h"
#include "schema/CompanySchema.h"

#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

// Readable failure messages for names.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace wd::db {
// Stands in the namespace of FieldType because googletest finds a printer through the namespace of
// the argument's type.
static void PrintTo(FieldType t, std::ostream* os)
{
    // Indexed by the numeric value of the type, so the texts must stay in the order of the
    // enumerators; a value past the end is printed as a number instead.
    static const char* const names[] = {"String", "Smallint", "Integer", "AutoInc",
                                        "Boolean", "Float", "Currency", "Date",
                                        "Time", "DateTime", "Memo", "Blob"};
    const int i = int(t);
    if (i >= 0 && i < int(std::size(names)))
        *os << names[i];
    else
        *os << "FieldType(" << i << ')';
}
}  // namespace wd::db

using namespace wd;
using db::FieldType;
using db::IndexKind;

namespace {

// No position at all, which differs from 0: mReCount.db sets the bar to 0, while mOpHist.db leaves
// it where it was.
constexpr std::nullopt_t kKeep = std::nullopt;

// One expected table. The rows are filled by place, so a new member belongs at the end with a
// default, or every row has to change.
struct Layout {
    const char* name;
    int fields;
    QStringList primaryKey;  // empty: the table has no index at all
    // Counts the indexes of every kind but Primary.
    int secondaries;
    // The attendance rows leave this and the progress at their defaults, and nothing compares them
    // there.
    int block = 0;
    std::optional<int> progress = std::nullopt;
};

// Creation order, block, progress position, field count, key and number of
// secondary indexes of every payroll table.
const Layout kPayroll[] = {
    {"mReCount.db", 21, {"SearchKey"}, 0, 1, 0},
    {"mOpInf.db", 11, {"Searchkey"}, 1, 2, 0},
    {"mOpHist.db", 15, {"Searchkey"}, 1, 2, kKeep},
    {"mKaisya.db", 141, {"Searchkey"}, 0, 3, 2},
    {"tFuriGinkou.db", 9, {"Searchkey"}, 0, 4, 2},
    {"mKoumoku.db", 56, {"SearchKey"}, 3, 5, 4},
    {"mKeisanT.db", 11, {"SearchKey"}, 1, 6, 4},
    {"tKeiTObj.db", 4, {"SearchKey"}, 1, 7, 6},
    {"tGinkouTesuu.db", 9, {"SearchKey"}, 0, 8, 6},
    {"mKinyuuKikan.db", 8, {"SearchKey"}, 0, 9, 8},
    {"mKinyuuSiten.db", 7, {"SearchKey"}, 0, 10, 8},
    {"mSichou.db", 11, {"SearchKey"}, 1, 11, 10},
    {"mSimeSikyu.db", 65, {"SearchKey"}, 0, 12, 12},
    {"mBumon.DB", 30, {"SearchKey"}, 0, 13, 14},
    {"mPost.DB", 3, {"SearchKey"}, 1, 14, 16},
    {"tFuyouSet.DB", 25, {"Syain"}, 0, 15, 18},
    {"tFamily.DB", 16, {"Syain", "GroupKbn", "RowID"}, 0, 16, 20},
    {"tYukyu.DB", 10, {"Syain"}, 0, 17, 22},
    {"mSyain.DB", 174, {"SearchKey"}, 5, 18, 24},
    {"tSFuri.DB", 13, {"Syain", "RowID", "SikyuKbn"}, 2, 19, 26},
    {"tSTukin.DB", 7, {"Syain", "RowID"}, 0, 20, 28},
    {"tSKoteiT.DB", 9, {"Syain", "RowID", "SikyuKbn", "KomokuKbn"}, 1, 21, 30},
    {"tKoteiT.DB", 15, {"SearchKey"}, 1, 22, 32},
    {"tMeisaiDesign.DB", 183, {"SearchKey"}, 0, 23, 34},
    {"tMeisai.DB", 205, {"SearchKey"}, 1, 24, 36},
    {"tMeisaiInput.DB", 68, {"MeisaiKey"}, 0, 25, 38},
    {"tMeisaiB.DB", 8, {"MeisaiKey", "Koumoku"}, 0, 26, 38},
    {"tNenchoData.DB", 62, {"Syain"}, 0, 27, 40},
    {"tNenchoMeisai.DB", 9, {"Syain", "SikyuKbn", "SikyuKai", "InputKbn"}, 0, 28, 42},
    {"tHokenKoujo.db", 136, {"Syain"}, 0, 29, kKeep},
    {"tFuyouKoujo.db", 66, {"Syain"}, 0, 30, kKeep},
    {"tFKFuyouList1.db", 13, {"Syain", "Row"}, 0, 31, kKeep},
    {"tFKNensyoList.db", 10, {"Syain", "Row"}, 0, 32, kKeep},
    {"tKakutei.DB", 34, {"SearchKey"}, 0, 33, 44},
    {"tSyaho.db", 106, {"SearchKey"}, 1, 34, 46},
    {"tFBData.DB", 8, {"SearchKey"}, 0, 35, 48},
    {"tMeisaiKmkPoint.DB", 194, {"DesignKey"}, 0, 36, 50},
    {"tSYainSort.DB", 13, {"SearchKey"}, 0, 37, 52},
    {"tKmkLink.db", 61, {"SearchKey"}, 0, 38, 54},
    {"tPMMente.db", 121, {"SearchKey"}, 0, 39, 56},
    {"tNenHkn.db", 31, {"SearchKey"}, 0, 40, 58},
    {"tSyoriNo.db", 3, {"SearchKey"}, 0, 41, 60},
    {"tBeforeMeisai.DB", 18, {"SearchKey"}, 1, 42, 62},
    {"tBMFree.DB", 10, {"SearchKey"}, 1, 43, 62},
    {"tBMFreeItem.DB", 4, {"KoumokuKey"}, 0, 44, 62},
    {"tSyahoFD.db", 4, {}, 0, 45, 64},
    {"tChoReCnt.DB", 6, {}, 0, 46, 64},
    {"tChoTai.DB", 36, {"SearchKey"}, 2, 47, 64},
    {"tChoHou.DB", 17, {"SearchKey"}, 0, 48, 64},
    {"tChoHouM.DB", 10, {"SearchKey", "RowNo"}, 0, 48, kKeep},
    {"tChoShi.DB", 25, {"SearchKey"}, 0, 49, 64},
    {"tChoShiM.DB", 7, {"SearchKey", "RowNo"}, 0, 49, kKeep},
    {"tChoJyo.DB", 23, {"SearchKey"}, 0, 50, 64},
    {"tChoJyoM.DB", 9, {"SearchKey", "RowNo"}, 0, 50, kKeep},
    {"tChoAss.DB", 16, {"SearchKey"}, 0, 51, 64},
    {"tChoAssM.DB", 10, {"SearchKey", "RowNo"}, 0, 51, kKeep},
    {"tHouCho.DB", 102, {"Kaisya"}, 0, 52, 64},
    {"tTaihiKbn.DB", 255, {"SearchKey"}, 0, 53, 64},
    {"tSyoyoCalcu.DB", 3, {"SyainKey"}, 0, 54, 64},
    {"tSyoSoka.db", 13, {}, 0, 55, 64},
    {"tBeforeHoken.db", 18, {"SyainKey", "ShikyuKubun", "SyoriNen", "ShikyuKai"}, 0, 56, 64},
    {"tHoken.db", 10, {"SearchKey"}, 0, 57, 64},
    {"tWMSyain.DB", 23, {"SyainKey"}, 0, 58, 64},
    {"tWebMeisai.DB", 53, {"SearchKey"}, 0, 59, 64},
    {"tZRCtrl.DB", 69, {"SearchKey"}, 0, 60, 64},
    {"tZRSyokumu.DB", 4, {"SearchKey"}, 0, 61, 64},
    {"tZRSiwake.DB", 14, {"SearchKey"}, 1, 62, 64},
    {"tZRSiwakeKmk.DB", 2, {"SiwakeKey", "KomokuKey"}, 0, 63, 64},
    {"tZRSyain.DB", 33, {"SyainKey", "SikyuKbn", "SyoriKai"}, 0, 64, 64},
    {"tMNLog.DB", 15, {"SearchKey"}, 0, 65, 64},
};

// The order is checked here too, and the look-up test relies on tTCHead.db being entry 14, counted
// from 0.
const Layout kAttendance[] = {
    {"tSGReCnt.db", 6, {}, 0},
    {"tSGBuSel.db", 1, {}, 0},
    {"tSGSySor.db", 2, {}, 0},
    {"tSGKLink.db", 16, {}, 0},
    {"tSGCont.db", 18, {}, 0},
    {"mSGSyain.db", 3, {"SearchKey"}, 0},
    {"mKyuuji.db", 10, {"Searchkey"}, 0},
    {"mJiyuu.db", 6, {"Searchkey"}, 0},
    {"tJiyuSum.db", 3, {"Jiyuu", "Kintai"}, 0},
    {"mKinmu.db", 23, {"Searchkey"}, 1},
    {"tKinTod.db", 11, {"Kinmu", "Komoku"}, 0},
    {"mCalend.db", 77, {"Searchkey"}, 1},
    {"tCalTod.db", 7, {"Calender", "Komoku"}, 0},
    {"tCalDay.db", 7, {"Calender", "Getudo", "Hizuke"}, 1},
    {"tTCHead.db", 65, {"Hizuke", "Syain"}, 0},
    {"tTCStamp.db", 13, {"Syain", "Hizuke"}, 0},
    {"tTCValDD.db", 7, {"Syain", "Hizuke", "Komoku"}, 1},
    {"tTCValMM.db", 7, {"Syain", "Hizuke", "Komoku"}, 1},
};

// A table without a primary index gives an empty list, which equals the empty key written in its
// layout row.
QStringList primaryKeyOf(const db::TableDef& t)
{
    const db::IndexDef* pk = t.primary();
    return pk ? pk->fields : QStringList();
}

int secondariesOf(const db::TableDef& t)
{
    int n = 0;
    // The comparison adds 1 for each index that is not the primary one, so unique and
    // case-insensitive ones count alike.
    for (const db::IndexDef& ix : t.indexes)
        n += ix.kind != IndexKind::Primary;
    return n;
}

// Uses only EXPECT checks, so one run reports all the differences of a table and then goes on to
// the next.
void expectLayout(const Layout& want, const db::TableDef& got)
{
    // Names the table in each failure below; without it, a wrong count inside the loop would not
    // tell which table it belongs to.
    SCOPED_TRACE(want.name);
    // The case counts here, extension included: "mBumon.DB" and "mBumon.db" are different names to
    // this check, though a look-up treats them alike.
    EXPECT_EQ(got.name, QString::fromLatin1(want.name));
    EXPECT_EQ(int(got.fields.size()), want.fields);
    EXPECT_EQ(primaryKeyOf(got), want.primaryKey);
    EXPECT_EQ(secondariesOf(got), want.secondaries);
    // A primary index with an empty field list would pass both comparisons above, so the index
    // list itself must be empty as well.
    if (want.primaryKey.isEmpty()) {
        EXPECT_TRUE(got.indexes.empty());
    }
}

// Gives the payroll tables first and then the attendance tables, each in creation order; the tests
// that collect names into a list compare them in that order. The pointers lead into the
// catalogue's own lists, so they are good only as long as those lists stay in place.
std::vector<const db::TableDef*> everyTable()
{
    std::vector<const db::TableDef*> all;
    for (const schema::PayrollTable& t : schema::payrollTables())
        all.push_back(&t.def);
    for (const db::TableDef& t : schema::attendanceTables())
        all.push_back(&t);
    return all;
}

}  // namespace

TEST(CompanySchema, PayrollTablesInCreationOrderWithTheirBlocksAndLayouts)
{
    const auto& tables = schema::payrollTables();
    // Must stop the test on a mismatch, since the loop uses the catalogue's index on kPayroll and
    // would read past its end if the catalogue were longer.
    ASSERT_EQ(tables.size(), std::size(kPayroll));
    for (size_t i = 0; i < tables.size(); ++i) {
        expectLayout(kPayroll[i], tables[i].def);
        // The trace set in expectLayout() has ended by now, so the name is added to the message by
        // hand.
        EXPECT_EQ(tables[i].block, kPayroll[i].block) << kPayroll[i].name;
        // Compares the optionals themselves: a position of 0 does not match a table that leaves
        // the bar alone.
        EXPECT_EQ(tables[i].progress, kPayroll[i].progress) << kPayroll[i].name;
    }
}

TEST(CompanySchema, AttendanceTablesInCreationOrderWithTheirLayouts)
{
    const auto& tables = schema::attendanceTables();
    // Stops here on a different count, for the loop indexes both lists with the same number.
    ASSERT_EQ(tables.size(), std::size(kAttendance));
    for (size_t i = 0; i < tables.size(); ++i)
        expectLayout(kAttendance[i], tables[i]);
}

// The sums of the layout rows, written out once more. A change made alike to a table and to its
// row passes the layout test but fails here until the total is changed too, which makes every
// added or dropped field a conscious step.
TEST(CompanySchema, PayrollTotals)
{
    int fields = 0, primaries = 0, secondaries = 0;
    for (const schema::PayrollTable& t : schema::payrollTables()) {
        fields += int(t.def.fields.size());
        primaries += t.def.primary() != nullptr;
        secondaries += secondariesOf(t.def);
    }
    EXPECT_EQ(fields, 2810);
    // The 70 payroll tables less the three that have no index.
    EXPECT_EQ(primaries, 67);
    EXPECT_EQ(secondaries, 25);
}

TEST(CompanySchema, BlocksAndProgressOfTheCreation)
{
    // Blocks run 1 to 65 without gaps, five of them making two tables; the
    // bar only moves forward and stops at 64, and the second table of a
    // block never moves it.
    int lastBlock = 0, lastProgress = 0, pairs = 0;
    for (const schema::PayrollTable& t : schema::payrollTables()) {
        SCOPED_TRACE(t.def.name.toStdString());
        // A table with its predecessor's block is the second of a pair, as tChoHouM.DB is after
        // tChoHou.DB in block 48.
        if (t.block == lastBlock) {
            ++pairs;
            EXPECT_FALSE(t.progress.has_value());
        } else {
            // With lastBlock starting at 0, the first table has to be block 1, and any later gap
            // or step back fails.
            EXPECT_EQ(t.block, lastBlock + 1);
        }
        // Tables without a position are passed over, so the comparison reaches back to the last
        // one that had any: tKakutei.DB with 44 is measured against the 42 of tNenchoMeisai.DB,
        // across four tables in between.
        if (t.progress) {
            // Equal positions are allowed, because several blocks may share one: three tables in a
            // row stand at 62, and the bar stays at 64 from tSyahoFD.db on.
            EXPECT_GE(*t.progress, lastProgress);
            EXPECT_EQ(*t.progress % 2, 0);
            lastProgress = *t.progress;
        }
        // Updated last, since the checks above need the block of the table before.
        lastBlock = t.block;
    }
    EXPECT_EQ(lastBlock, 65);
    // 65 blocks and 5 second tables make up the 70 entries of kPayroll.
    EXPECT_EQ(pairs, 5);
    EXPECT_EQ(lastProgress, 64);
}

TEST(CompanySchema, EveryTableIsWellFormed)
{
    QSet<QString> tableNames;
    for (const db::TableDef* t : everyTable()) {
        SCOPED_TRACE(t->name.toStdString());
        // Compared in lower case because look-ups by name ignore case; of two tables differing
        // only in case, a look-up could not tell which was meant.
        EXPECT_FALSE(tableNames.contains(t->name.toLower())) << "table defined twice";
        tableNames.insert(t->name.toLower());

        // Field look-ups ignore case, so names may not repeat in any case.
        QSet<QString> seen;
        for (const db::FieldDef& f : t->fields) {
            EXPECT_FALSE(f.name.isEmpty());
            EXPECT_FALSE(f.name.contains(QLatin1Char('#'))) << f.name.toStdString();
            EXPECT_FALSE(seen.contains(f.name.toLower())) << "repeated field " << f.name.toStdString();
            seen.insert(f.name.toLower());
            // Only text and memo fields carry a width. A number, date or flag with a size other
            // than 0 is a mistake in its definition.
            if (f.type != FieldType::String && f.type != FieldType::Memo) {
                EXPECT_EQ(f.size, 0) << f.name.toStdString();
            }
            // Zero stays allowed for text, as the Serial field of tMNLog has it; only a negative
            // width fails.
            EXPECT_GE(f.size, 0) << f.name.toStdString();
        }

        // Index keys name their fields exactly as the fields are spelled, and
        // a primary key is the first fields of the record in key order.
        int primaries = 0;
        for (const db::IndexDef& ix : t->indexes) {
            EXPECT_FALSE(ix.fields.isEmpty()) << ix.name.toStdString();
            for (const QString& key : ix.fields) {
                const db::FieldDef* f = t->field(key);
                // Ends the whole test when the field is missing, because the next line reads
                // through the pointer.
                ASSERT_NE(f, nullptr) << ix.name.toStdString() << " on " << key.toStdString();
                // The look-up above also finds "searchkey" for "SearchKey", so the exact spelling
                // needs a check of its own. Both "SearchKey" and "Searchkey" occur among the
                // tables, which makes the slip an easy one.
                EXPECT_EQ(f->name, key) << ix.name.toStdString();
            }
            if (ix.kind == IndexKind::Primary) {
                ++primaries;
                // Position in the key and position in the record must agree: the key of tFamily.DB
                // is Syain, GroupKbn, RowID, so these have to be its fields 0, 1 and 2 in that
                // order. Putting a new field in front of them breaks this.
                for (int i = 0; i < ix.fields.size(); ++i)
                    EXPECT_EQ(ix.fields[i], t->fields[size_t(i)].name) << ix.name.toStdString();
            }
        }
        // None is allowed as well, for the tables that have no index at all.
        EXPECT_LE(primaries, 1);
        // A table with secondaries always has its primary key first.
        if (!t->indexes.empty()) {
            EXPECT_EQ(t->indexes.front().kind, IndexKind::Primary);
        }
    }
}

// Both lists are compared with their order, so moving one of these tables within the catalogue can
// fail here as well as in the layout tests.
TEST(CompanySchema, TablesWithoutAnyIndex)
{
    QStringList payroll, attendance;
    for (const schema::PayrollTable& t : schema::payrollTables())
        if (t.def.indexes.empty())
            payroll << t.def.name;
    for (const db::TableDef& t : schema::attendanceTables())
        if (t.indexes.empty())
            attendance << t.name;
    EXPECT_EQ(payroll, QStringList({"tSyahoFD.db", "tChoReCnt.DB", "tSyoSoka.db"}));
    EXPECT_EQ(attendance, QStringList({"tSGReCnt.db", "tSGBuSel.db", "tSGSySor.db", "tSGKLink.db",
                                       "tSGCont.db"}));
}

TEST(CompanySchema, OnlyOnePrimaryIndexHasItsOwnName)
{
    QStringList others;
    // Tables without a primary index are skipped by the null test before the name is looked at.
    for (const db::TableDef* t : everyTable())
        if (const db::IndexDef* pk = t->primary(); pk && pk->name != QLatin1String("PrimaryIndex"))
            others << t->name + QLatin1Char('.') + pk->name;
    // The table name keeps its extension, hence the two dots in the text.
    EXPECT_EQ(others, QStringList({"tMeisaiKmkPoint.DB.DesignKeyIndex"}));
}

// Walks both lists of tables, so marking any other field as required, in payroll or attendance,
// adds an entry and fails the comparison.
TEST(CompanySchema, OnlyTheTwoItemNamesAreRequired)
{
    QStringList required;
    for (const db::TableDef* t : everyTable())
        for (const db::FieldDef& f : t->fields)
            if (f.required)
                required << t->name + QLatin1Char('.') + f.name;
    EXPECT_EQ(required, QStringList({"mKoumoku.db.ItemMei", "mKeisanT.db.ItemMei"}));
}

// The layout rows only count the secondary indexes; here a selection of them is checked for name,
// fields and kind.
TEST(CompanySchema, SecondaryIndexes)
{
    struct Case {
        const char* table;
        const char* index;
        QStringList fields;
        IndexKind kind;
    };
    // The kind has to be looked up for each table, not taken from the name: OpCodeIndex is unique
    // in mOpInf and merely case-insensitive in mOpHist. The same goes for the fields, as CodeIndex
    // covers SyainCD in mSyain but GroupNM and RowID in tKoteiT.
    const Case cases[] = {
        {"mOpInf", "OpCodeIndex", {"OpCode"}, IndexKind::Unique},
        {"mOpHist", "OpCodeIndex", {"OpCode"}, IndexKind::CaseInsensitive},
        {"mKoumoku", "SortKeyIndex", {"SortKey"}, IndexKind::CaseInsensitive},
        {"mKoumoku", "ItemSignIndex", {"ItemSign"}, IndexKind::Unique},
        {"mKoumoku", "SortPrnIndex", {"ShikyuKubun", "ItemGroup", "SortKey"}, IndexKind::Unique},
        {"mSyain", "InportCodeIndex", {"InportCode"}, IndexKind::Unique},
        {"mSyain", "BSCodeIndex", {"Bumon", "SyainCD"}, IndexKind::Unique},
        {"mSyain", "CodeIndex", {"SyainCD"}, IndexKind::CaseInsensitive},
        {"tKoteiT", "CodeIndex", {"GroupNM", "RowID"}, IndexKind::CaseInsensitive},
        {"tMeisai", "SyainKeyIndex", {"SyainKey", "ShikyuKubun", "ShikyuKai"}, IndexKind::Unique},
        {"tBMFree", "SyainKeyIndex",
         {"SyainKey", "ShikyuKubun", "SyoriNen", "ShikyuKai", "FreeItemKey"}, IndexKind::Unique},
        {"tSyaho", "SyainIndex", {"SyainKey", "KaiteiYY", "KaiteiMM"}, IndexKind::CaseInsensitive},
        {"tChoTai", "TaisyokuIndex", {"TaisyokuDay", "Syain"}, IndexKind::CaseInsensitive},
        {"tZRSiwake", "UniqueIndex", {"SyokumuKey", "SikyuKbn", "SortNo"}, IndexKind::Unique},
        {"tCalDay", "CalGetuIndex", {"Calender", "Getudo"}, IndexKind::CaseInsensitive},
        {"tTCValMM", "SyaHiIndex", {"Syain", "Hizuke"}, IndexKind::CaseInsensitive},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.index);
        const db::TableDef* t = schema::findTable(QString::fromLatin1(c.table));
        ASSERT_NE(t, nullptr);
        const db::IndexDef* found = nullptr;
        // Index names repeat between tables, so the search stays within the one table; the name
        // has to match in case too.
        for (const db::IndexDef& ix : t->indexes)
            if (ix.name == QLatin1String(c.index))
                found = &ix;
        // Has to end the test when nothing was found, as found is read through right after.
        ASSERT_NE(found, nullptr);
        // The order of the fields is part of the check: Bumon before SyainCD is another index than
        // SyainCD before Bumon.
        EXPECT_EQ(found->fields, c.fields);
        EXPECT_EQ(found->kind, c.kind);
    }
    // Secondaries of the attendance tables are never unique.
    for (const db::TableDef& t : schema::attendanceTables()) {
        for (const db::IndexDef& ix : t.indexes) {
            if (ix.kind != IndexKind::Primary) {
                EXPECT_EQ(ix.kind, IndexKind::CaseInsensitive) << t.name.toStdString();
            }
        }
    }
}

// Fields that are read by their place in the record, or whose spelling,
// type or width is easy to get wrong. Positions count from 0.
TEST(CompanySchema, FieldsAtTheirPositions)
{
    struct Case {
        const char* table;
        int position;
        const char* name;
        FieldType type;
        int size;
    };
    // Where numbered slots repeat, both ends of a run are mostly listed, so a slot lost or added
    // in between shifts the far end. In tMeisai the SikyuKey and SikyuKin pairs start at 52, so
    // pair 35 has its key at 52 + 2 * 34 = 120 and its amount at 121, and KoujoKey1 follows at
    // 122. In mCalend the five weeks of seven days fill 8 to 42.
    const Case cases[] = {
        // The payslip row, slot pairs after twelve header fields.
        {"tMeisai", 0, "SearchKey", FieldType::Integer, 0},
        {"tMeisai", 5, "SyouyoMei", FieldType::String, 10},
        {"tMeisai", 12, "KintaiKey1", FieldType::Integer, 0},
        {"tMeisai", 13, "KintaiJikan1", FieldType::Float, 0},
        {"tMeisai", 51, "KintaiJikan20", FieldType::Float, 0},
        {"tMeisai", 52, "SikyuKey1", FieldType::Integer, 0},
        {"tMeisai", 121, "SikyuKin35", FieldType::Currency, 0},
        {"tMeisai", 122, "KoujoKey1", FieldType::Integer, 0},
        {"tMeisai", 177, "KoujoKin28", FieldType::Currency, 0},
        {"tMeisai", 178, "GokeiKey1", FieldType::Integer, 0},
        {"tMeisai", 191, "GokeiKin7", FieldType::Currency, 0},
        {"tMeisai", 192, "RangaiMei1", FieldType::String, 20},
        {"tMeisai", 197, "RangaiKin3", FieldType::Currency, 0},
        {"tMeisai", 200, "Memo", FieldType::Memo, 1},
        {"tMeisai", 204, "KoteiChingin", FieldType::Currency, 0},
        // Pay items: the permission flags 10 and 14 stand apart from the rest.
        {"mKoumoku", 5, "ItemMei", FieldType::String, 12},
        {"mKoumoku", 37, "UseKubun9", FieldType::Boolean, 0},
        {"mKoumoku", 38, "UseKubun11", FieldType::Boolean, 0},
        {"mKoumoku", 40, "UseKubun13", FieldType::Boolean, 0},
        {"mKoumoku", 41, "KeisanSikiTrue", FieldType::Memo, 1},
        {"mKoumoku", 50, "UseKubun10", FieldType::Boolean, 0},
        {"mKoumoku", 54, "UseKubun14", FieldType::Boolean, 0},
        {"mKoumoku", 55, "SyoukyuLag", FieldType::Integer, 0},
        // Processing state: started and finalised flag of each month in turn.
        {"tKakutei", 1, "KyuyoStart1", FieldType::Boolean, 0},
        {"tKakutei", 2, "KyuyoKakutei1", FieldType::Boolean, 0},
        {"tKakutei", 24, "KyuyoKakutei12", FieldType::Boolean, 0},
        {"tKakutei", 25, "SyoyoStart1", FieldType::Boolean, 0},
        {"tKakutei", 32, "SyoyoKakutei4", FieldType::Boolean, 0},
        {"tKakutei", 33, "JyuniCount", FieldType::Integer, 0},
        // Payslip layouts: item and print flag of each slot in turn.
        {"tMeisaiDesign", 1, "Sikyukbn", FieldType::Integer, 0},
        {"tMeisaiDesign", 3, "Kintai1", FieldType::Integer, 0},
        {"tMeisaiDesign", 4, "KintaiFlg1", FieldType::Boolean, 0},
        {"tMeisaiDesign", 43, "Sikyu1", FieldType::Integer, 0},
        {"tMeisaiDesign", 113, "koujo1", FieldType::Integer, 0},
        {"tMeisaiDesign", 168, "KoujoFlg28", FieldType::Boolean, 0},
        {"tMeisaiDesign", 182, "GokeiFlg7", FieldType::Boolean, 0},
        {"tMeisaiKmkPoint", 21, "SikyuKoteiKey1", FieldType::Integer, 0},
        {"tMeisaiKmkPoint", 101, "SikyuTSyukeiKey1", FieldType::Integer, 0},
        {"tMeisaiKmkPoint", 193, "GoukeiKey7", FieldType::Integer, 0},
        {"tKmkLink", 1, "Kintai1", FieldType::Integer, 0},
        {"tKmkLink", 3, "Koujo1", FieldType::Integer, 0},
        {"tKmkLink", 60, "Koujo20", FieldType::Integer, 0},
        // Employees.
        {"mSyain", 14, "KyuyoSo1", FieldType::Boolean, 0},
        {"mSyain", 48, "KyuyoMeisai", FieldType::Integer, 0},
        {"mSyain", 59, "JyuminTax1", FieldType::Currency, 0},
        {"mSyain", 83, "KenkoLevel_B", FieldType::Integer, 0},
        {"mSyain", 168, "MNum", FieldType::String, 100},
        {"mSyain", 173, "JyutakuKoujyoCnt", FieldType::Integer, 0},
        {"tZRSyain", 4, "BCode1", FieldType::String, 6},
        {"tZRSyain", 32, "Ritu10", FieldType::Currency, 0},
        // Company and calendar.
        {"mKaisya", 0, "Searchkey", FieldType::Integer, 0},
        {"mKaisya", 77, "KoukinDate", FieldType::DateTime, 0},
        {"mKaisya", 134, "NendoNo", FieldType::String, 3},
        {"mKaisya", 140, "MNPW", FieldType::String, 100},
        {"mSimeSikyu", 7, "KyuyoSikyu01", FieldType::Date, 0},
        {"mSimeSikyu", 31, "KyuyoSimebi12", FieldType::Date, 0},
        {"mSimeSikyu", 53, "SyoyoMei04", FieldType::String, 10},
        {"mOpHist", 14, "Ip4", FieldType::Smallint, 0},
        {"mOpInf", 10, "Ip4", FieldType::Integer, 0},
        {"tPMMente", 1, "ItemMei1", FieldType::String, 64},
        {"tPMMente", 120, "Koumoku60", FieldType::Boolean, 0},
        {"tTaihiKbn", 254, "Set254", FieldType::Memo, 1},
        {"tMNLog", 0, "SearchKey", FieldType::AutoInc, 0},
        {"tMNLog", 1, "Serial", FieldType::String, 0},
        {"tZRCtrl", 36, "KTenso1Flg", FieldType::Boolean, 0},
        {"tZRCtrl", 65, "SLinkKey1", FieldType::String, 20},
        {"tZRSiwake", 0, "SearchKey", FieldType::AutoInc, 0},
        // Year-end and statutory records: numbers at the front or inside names.
        {"tHokenKoujo", 9, "IpanHokenNM1", FieldType::String, 30},
        {"tHokenKoujo", 60, "NenkinUketoriNM1d", FieldType::String, 20},
        {"tHokenKoujo", 133, "HaiguSokin", FieldType::Currency, 0},
        {"tFuyouKoujo", 26, "FuyouSimei7", FieldType::String, 20},
        {"tFuyouKoujo", 41, "FuyouAddress8B", FieldType::String, 80},
        {"tChoTai", 4, "Yubin1", FieldType::String, 10},
        {"tChoTai", 9, "Jyusyo2B", FieldType::String, 40},
        {"tChoTai", 12, "1_Shiharai", FieldType::Currency, 0},
        {"tChoTai", 23, "3_KenZei", FieldType::Currency, 0},
        {"tHouCho", 13, "1_Tekiyou", FieldType::Memo, 0},
        {"tHouCho", 21, "3_1_Kojin", FieldType::Currency, 0},
        {"tHouCho", 52, "3_8_Gensen", FieldType::Currency, 0},
        {"tHouCho", 61, "3_10_Kensuu", FieldType::Currency, 0},
        {"tHouCho", 70, "4_A_Jinin", FieldType::Currency, 0},
        {"tHouCho", 84, "6_Tekiyou", FieldType::Memo, 0},
        {"tHouCho", 101, "HontenIkatuKbn", FieldType::Integer, 0},
        // Attendance.
        {"mCalend", 8, "Kyuujitu1Sun", FieldType::Integer, 0},
        {"mCalend", 42, "Kyuujitu5Sat", FieldType::Integer, 0},
        {"mCalend", 45, "Kinmu1", FieldType::Integer, 0},
        {"mCalend", 59, "KinmuNext1", FieldType::Integer, 0},
        {"mCalend", 76, "TiSouHasuuKbn", FieldType::Integer, 0},
        {"mKinmu", 1, "SortKey", FieldType::Float, 0},
        {"mKinmu", 22, "KyukeiEnd4", FieldType::Float, 0},
        {"tTCHead", 5, "KintaiKey1", FieldType::Integer, 0},
        {"tTCHead", 6, "KintaiNM1", FieldType::String, 10},
        {"tTCHead", 64, "ItemTani20", FieldType::Integer, 0},
        {"tTCStamp", 9, "In", FieldType::Float, 0},
        {"tSGCont", 5, "TimeStampFile", FieldType::String, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " #" + std::to_string(c.position));
        const db::TableDef* t = schema::findTable(QString::fromLatin1(c.table));
        ASSERT_NE(t, nullptr);
        // Guards the subscript below. Position 204 of tMeisai needs at least 205 fields, which is
        // exactly what its layout row asks for.
        ASSERT_LT(size_t(c.position), t->fields.size());
        const db::FieldDef& f = t->fields[size_t(c.position)];
        // Exact in case, so the small "koujo1" of tMeisaiDesign and the "Koujo1" of tKmkLink are
        // both held to their own spelling.
        EXPECT_EQ(f.name, QString::fromLatin1(c.name));
        EXPECT_EQ(f.type, c.type);
        // The size matters for memos too: those of tMeisai have 1 and those of tHouCho have 0.
        EXPECT_EQ(f.size, c.size);
    }
}

TEST(CompanySchema, FindsTablesByNameInAnyCaseWithOrWithoutExtension)
{
    struct Case {
        const char* asked;
        const char* found;  // nullptr: no such table
    };
    // Case, blanks around the name and a single ".db" in any case make no difference. Anything
    // else attached to the name does: ".DBX", a doubled extension or a bare trailing dot must find
    // nothing, and neither may an extension alone or an empty text.
    const Case cases[] = {
        {"mKaisya.db", "mKaisya.db"},
        {"mKaisya.DB", "mKaisya.db"},
        {"MKAISYA", "mKaisya.db"},
        {"tSyainSort.DB", "tSYainSort.DB"},
        {"tSYainSort", "tSYainSort.DB"},
        {"mOPHIST", "mOpHist.db"},
        {"tmeisai.db", "tMeisai.DB"},
        {"tTCValMM.DB", "tTCValMM.db"},
        {"mJiyuu", "mJiyuu.db"},
        {" tMeisai.DB ", "tMeisai.DB"},
        {"tMeisai.DBX", nullptr},
        {"tMeisai.db.db", nullptr},
        {"tMeisaiB.", nullptr},
        {"tDMeisai.DB", nullptr},
        {"mCsvLink", nullptr},
        {".db", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        const db::TableDef* t = schema::findTable(QString::fromLatin1(c.asked));
        if (c.found) {
            ASSERT_NE(t, nullptr);
            // The entry found carries the catalogue's spelling, not the one asked for:
            // "tSyainSort.DB" gives "tSYainSort.DB".
            EXPECT_EQ(t->name, QString::fromLatin1(c.found));
        } else {
            EXPECT_EQ(t, nullptr);
        }
    }
}

TEST(CompanySchema, LookUpGivesTheCatalogueEntryItself)
{
    // Callers may keep the pointer: it is the entry of the ordered list.
    const auto& payroll = schema::payrollTables();
    // Compares addresses, so an equal copy would fail. 24 is the place of tMeisai.DB counted from
    // 0, and it moves when a table is put in before it.
    EXPECT_EQ(schema::findTable("tMeisai"), &payroll[24].def);
    EXPECT_EQ(&schema::tableDef("TMEISAI.db"), &payroll[24].def);
    // Entry 14 is tTCHead.db, the fifteenth attendance table; this number moves in the same way.
    EXPECT_EQ(schema::findTable("tTCHead.DB"), &schema::attendanceTables()[14]);
    // A second call has to give the same list. If it were built anew each time, pointers kept from
    // an earlier look-up would no longer lead into it.
    EXPECT_EQ(&schema::payrollTables(), &payroll);
}

// Where findTable() answers an unknown name with a null pointer, tableDef() gives a reference and
// so has to throw.
TEST(CompanySchema, UnknownTableIsTheTableLayersError)
{
    try {
        schema::tableDef(QStringLiteral("tNoSuchTable.DB"));
        // Reached only when nothing was thrown. An exception of another type passes the handler
        // below, and googletest reports it as a failure of the test.
        FAIL() << "no error";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.code(), db::ErrorCode::TableNotFound);
        // The message must repeat the name that was asked for, so that an error report tells which
        // table was missing.
        EXPECT_TRUE(e.message().contains(QLatin1String("tNoSuchTable.DB")));
    }
}
