// Folders of older data versions as the tests build them.
#include "dataselect/versionup/LayoutRecord.h"
#include "dataselect/versionup/tests/VersionUpFixture.h"

namespace wd::versionup::test {
namespace {

using namespace db;

using OlderFolder = VersionUpTest;

TEST_F(OlderFolder, TheBaseFoldersHoldTheTablesOfTheirVersion)
{
    for (const int v : {0, 11425, 11526}) {
        SCOPED_TRACE(v);
        buildAt(v);
        const Database d = db();
        for (const TableDef& t : payrollTablesAt(v)) {
            // A missing table ends the test here, because the field count below needs a definition
            // to read.
            ASSERT_TRUE(d.tableExists(t.name)) << qPrintable(t.name);
            // Only the number of fields is compared, so a renamed or retyped field passes this
            // line.
            EXPECT_EQ(d.tableDef(t.name).fields.size(), t.fields.size()) << qPrintable(t.name);
        }
        // The total also covers the attendance tables, which are not looked up by name, and it
        // fails on a table that belongs to neither list.
        EXPECT_EQ(d.tableNames().size(), int(payrollTablesAt(v).size() + attendanceTablesAt(v).size()));
        closeFolder(folder());
    }
}

TEST_F(OlderFolder, TheOldestFolderCarriesTheNewCompanysRowsInItsOlderForms)
{
    buildAt(0);
    const Database d = db();
    // A field the table lacks comes back as a null result, which is how the older layout shows
    // that mKaisya has no Version yet.
    EXPECT_FALSE(d.tableDef(QStringLiteral("mKaisya")).field(QStringLiteral("Version")));
    EXPECT_EQ(d.tableDef(QStringLiteral("mSyain")).field(QStringLiteral("KikinNO"))->type, FieldType::Integer);
    EXPECT_EQ(value(QStringLiteral("SELECT ItemAttr FROM mKoumoku WHERE SearchKey = 13")).toInt(), 5);
    EXPECT_EQ(value(QStringLiteral("SELECT ItemSign FROM mKoumoku WHERE SearchKey = 42")).toString(),
              QStringLiteral("KOUJO0042"));
    // Later item signs are spelled KOUJYO; none of them may appear among the KOUJO signs of this
    // version.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM mKoumoku WHERE ItemSign LIKE 'KOUJYO%'")).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM mKaisya")).toInt(), 1);
    // Social-insurance items counted as a flag before 1.15-26.
    EXPECT_EQ(d.tableDef(QStringLiteral("mKoumoku")).fields.size(), 46u);
}

TEST_F(OlderFolder, ABareFolderHoldsOnlyItsSingleRows)
{
    // Bare leaves the item table empty, so a test can insert item 13 with its own attribute, as
    // below, without meeting a row already there.
    buildAt(11526, fixtures::Rows::Bare);
    EXPECT_EQ(version(), 11526);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM mKoumoku")).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM mSimeSikyu")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM tKmkLink")).toInt(), 1);
    fixtures::insertRow(folder(), QStringLiteral("mKoumoku"),
                        {{QStringLiteral("SearchKey"), 13}, {QStringLiteral("ItemMei"), QStringLiteral("時間外５")},
                         {QStringLiteral("ItemAttr"), 0}});
    EXPECT_EQ(value(QStringLiteral("SELECT ItemAttr FROM mKoumoku WHERE SearchKey = 13")).toInt(), 0);
}

}  // namespace
}  // namespace wd::versionup::test
