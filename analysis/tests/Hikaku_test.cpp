// The comparison lists: their columns in department and report-group
// order, the blocks of seven, and the text lines.
#include "analysis/HikakuData.h"
#include "analysis/tests/AnalysisFixture.h"

#include "platform/core/cp932.h"

#include <QTemporaryDir>

namespace wd::analysis::test {
namespace {

// A comparison puts departments or report groups side by side as columns, with the items as cells
// and the grand total as the last column. The tests check the gathered columns first and then the
// text made from them.
class Hikaku : public AnalysisCompany {
protected:
    // Mode 0 compares departments, mode 1 the report groups. kais lists the months to add up,
    // April if nothing else is given.
    THikakuChoice choice(int mode, QList<int> employees, QList<int> kais = {4})
    {
        THikakuChoice c;
        c.mode = mode;
        c.employees = std::move(employees);
        c.kais = std::move(kais);
        c.recalc = false;
        c.caption = QStringLiteral("部門比較給与一覧表");
        return c;
    }
    QStringList columns(const THikakuData& d)
    {
        QStringList out;
        for (const THikakuColumn& c : d.columns)
            out << QStringLiteral("%1 %2").arg(c.name).arg(c.count);
        return out;
    }
};

TEST_F(Hikaku, DepartmentColumnsParentsAfterTheirChildren)
{
    company().execSQL(QStringLiteral("DELETE FROM \"mBumon.DB\""));
    bumon(1, {"A"}, {"Ａ"}, true);
    bumon(2, {"A", "1"}, {"Ａ", "Ａ１"});
    bumon(3, {"A", "2"}, {"Ａ", "Ａ２"});
    bumon(4, {"B"}, {"Ｂ"}, true);
    bumon(5, {"B", "1"}, {"Ｂ", "Ｂ１"});
    bumon(6, {"C"}, {"Ｃ"});
    // Ｂ gets no employee of its own; its column exists through Ｂ１.
    const int depts[] = {2, 3, 1, 5, 6};
    for (int k = 1; k <= 5; ++k) {
        employee(k, QStringLiteral("000%1").arg(k), QStringLiteral("社員%1").arg(k), depts[k - 1]);
        salary(k, 4, 100000 * k, 0, 1000);
    }
    const THikakuData d = funcHikakuGather(choice(0, {1, 2, 3, 4, 5}));
    // The total counts five employees, since the sums of Ａ and Ｂ repeat people already counted
    // below them.
    EXPECT_EQ(columns(d), QStringList({"Ａ１ 1", "Ａ２ 1", "Ａ 3", "Ｂ１ 1", "Ｂ 1", "Ｃ 1", "総合計 5"}));
    // Cells stand in the order of d.items, so the position of item 14 is looked up first. Item 20
    // comes right after it by its SortKey.
    const int base = int(std::find_if(d.items.begin(), d.items.end(), [](const TAnItem& i) { return i.key == 14; })
                         - d.items.begin());
    // 100000 + 200000 + 300000.
    EXPECT_EQ(d.columns[2].cells[base].value, Currency::fromYen(600000));  // A1, A2 and its own
    // Seven columns exactly: the total alone in a second block.
    EXPECT_EQ(funcHikakuBlocks(7), (QList<QList<int>>{{0, 1, 2, 3, 4, 5, 6}}));
    EXPECT_EQ(funcHikakuBlocks(8), (QList<QList<int>>{{0, 1, 2, 3, 4, 5, 6}, {7}}));
    // Zero display: PrnKubun 0 shows 0, an item on no payslip is blank.
    const int overtime = base + 1;
    EXPECT_EQ(funcHikakuCellText(d.columns[0].cells[overtime], false), QStringLiteral("0"));
    // The SortKey stays 2, so the position found above still fits the new data.
    addItem(20, 0, 1, "残業手当", 2, 0, 1);
    const THikakuData e = funcHikakuGather(choice(0, {1}));
    EXPECT_EQ(funcHikakuCellText(e.columns[0].cells[overtime], false), QString());
    EXPECT_FALSE(tempTableExists(QStringLiteral("tSortBumon")));
}

TEST_F(Hikaku, ReportGroupTextByteForByte)
{
    // One item leaves a single amount column for the byte comparison.
    company().execSQL(QStringLiteral("DELETE FROM \"mKoumoku.DB\" WHERE SearchKey <> 14"));
    setFields(QStringLiteral("tMeisaiDesign.DB"), QStringLiteral("SearchKey"), 1, {{"GroupNM", "A"}});
    setFields(QStringLiteral("tMeisaiDesign.DB"), QStringLiteral("SearchKey"), 2, {{"GroupNM", "B"}});
    // The last argument is the payslip design, whose GroupNM names the column.
    employee(1, "0001", "甲", 0, 1);
    employee(2, "0002", "乙", 0, 1);
    employee(3, "0003", "丙", 0, 2);
    salary(1, 4, 200000, 0, 0);
    salary(2, 4, 150000, 0, 0);
    salary(3, 4, 180000, 0, 0);
    THikakuChoice c = choice(1, {1, 2, 3});
    // Deductions and totals are switched off, leaving the payments: 200000 + 150000 for A, 180000
    // for B.
    c.koujo = c.goukei = false;
    const TTextLines lines = funcHikakuText(funcHikakuGather(c), 1);
    QTemporaryDir dir;
    EXPECT_EQ(payreports::test::exportedBytes(lines, dir.filePath(QStringLiteral("h.txt")), u'\t'),
              cp932::encode(QStringLiteral("明細書名\t人数\t基本給\r\nA\t2名\t350000\r\nB\t1名\t180000\r\n"
                                           "総合計\t3名\t530000\r\n")));
    EXPECT_EQ(lines.Joined(u'\t', QStringLiteral("\r"), false),
              QStringLiteral("明細書名\t人数\t基本給\rA\t2名\t350000\rB\t1名\t180000\r総合計\t3名\t530000"));
    // No item group ticked: nothing to list.
    c.sikyu = false;
    EXPECT_TRUE(funcHikakuGather(c).empty());
}

TEST_F(Hikaku, AttendanceAddsHoursAndMinutes)
{
    employee(1, "0001", "甲", 0);
    payslip(1, 0, 4, {{"KintaiKey1", 1}, {"KintaiJikan1", 7.30}, {"KintaiKey2", 2}, {"KintaiJikan2", 20}});
    payslip(1, 0, 5, {{"KintaiKey1", 1}, {"KintaiJikan1", 2.45}});
    KaisyaDef.TimeTani = 1;
    THikakuChoice c = choice(0, {1}, {4, 5});
    // This choice lists the attendance items in place of the money items, hence two items below.
    c.attendance = true;
    const THikakuData d = funcHikakuGather(c);
    ASSERT_EQ(d.items.size(), 2);
    // 7 h 30 plus 2 h 45 over the two months.
    EXPECT_EQ(funcHikakuCellText(d.columns.last().cells[0], true), QStringLiteral("10.15"));
    EXPECT_TRUE(funcHikakuText(d, 0).Joined(u'\t', QStringLiteral("\n")).endsWith(QStringLiteral("総合計\t1名\t10.15\t20\n")));
    // 160 hours 30 minutes is written 160.3.
    payslip(1, 0, 5, {{"KintaiKey1", 1}, {"KintaiJikan1", 153.00}});
    EXPECT_TRUE(funcHikakuText(funcHikakuGather(c), 0).Joined(u'\t', QStringLiteral("\n")).contains(QStringLiteral("\t160.3\t")));
    KaisyaDef.TimeTani = 0;
    // Thirteen one-byte characters and one of two bytes make 15 bytes in cp932. The last character
    // does not fit and is dropped whole, not cut in half.
    EXPECT_EQ(funcHikakuPrintName(QStringLiteral("ｱｲｳｴｵｶｷｸｹｺｻｼｽ漢")), QStringLiteral("ｱｲｳｴｵｶｷｸｹｺｻｼｽ"));
}

}  // namespace
}  // namespace wd::analysis::test
