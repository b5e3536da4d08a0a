// The wage ledger: how an employee's items are laid out on his sheets (no
// item lost, a header on a sheet's last row repeated on the next), the values,
// totals and shades of the rows, the titles, the page table, and the text
// block of one employee byte for byte.
#include "payreports/ChinginDaicyo.h"
#include "payreports/tests/ReportFixture.h"

#include "foundation/core/MsgScript.h"

#include <QFile>
#include <QTemporaryDir>

namespace wd::payreports::test {
namespace {

// The last two parameters swap on the way in: the item takes tani before prnKubun, so a call
// ending in 1, 2 makes prnKubun 1 and tani 2. An empty name becomes 項目 and the key, 項目500 for key
// 500.
TLedgerItem ledgerItem(int key, int kind, int group, const QString& name = QString(), int prnKubun = 0, int tani = 0)
{
    return {key, kind, group, name.isEmpty() ? QStringLiteral("項目%1").arg(key) : name, tani, prnKubun};
}

// The rows of each sheet as "H:<caption>", "O" (the bonus opening), "D"
// (its dates) or the item's key.
QStringList layout(const QList<TLedgerItem>& items, int part)
{
    QStringList sheets;
    // The plan is made from the filtered items, and slot.item indexes that list. Looking a key up
    // in the full list would name wrong rows as soon as items of the other part stand in between.
    const QList<TLedgerItem> partItems = funcLedgerPartItems(items, part);
    for (const QList<TLedgerSlot>& s : funcLedgerPlan(partItems, part)) {
        QStringList rows;
        for (const TLedgerSlot& slot : s) {
            switch (slot.kind) {
            case TLedgerSlot::Header: rows << QStringLiteral("H:") + slot.caption; break;
            case TLedgerSlot::BonusOpening: rows << QStringLiteral("O"); break;
            case TLedgerSlot::BonusDates: rows << QStringLiteral("D"); break;
            case TLedgerSlot::Item: rows << QString::number(partItems[slot.item].key); break;
            }
        }
        // A sheet without slots still adds an entry, the empty string, so the list's size stays
        // the number of sheets.
        sheets << rows.join(u' ');
    }
    return sheets;
}

// n salary items of a group from key first on.
QList<TLedgerItem> many(int first, int n, int group, int kind = 0)
{
    QList<TLedgerItem> out;
    for (int k = first; k < first + n; ++k)
        out << ledgerItem(k, kind, group);
    return out;
}

// Splitting an empty string gives one empty part, which would count as a row, hence the separate
// case. The count also relies on captions without spaces, as the space separates the rows.
int rowCount(const QString& sheet)
{
    return sheet.isEmpty() ? 0 : int(sheet.split(u' ').size());
}

TEST(LedgerPlan, SeventyItemsInThreeSectionsFitOneSheetSeventyOneMakeTwo)
{
    // 30 + 30 + 10 items and their three headers make 73 rows, which is all a sheet holds.
    const QList<TLedgerItem> seventy = many(100, 30, 1) + many(200, 30, 2) + many(300, 10, 3);
    QStringList sheets = layout(seventy, LedgerSalary);
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_EQ(rowCount(sheets[0]), 73);
    const QList<TLedgerItem> seventyOne = seventy + many(310, 1, 3);
    // Item 310 would be row 74, so it moves to a second sheet.
    sheets = layout(seventyOne, LedgerSalary);
    ASSERT_EQ(sheets.size(), 2);
    EXPECT_EQ(sheets[1], QStringLiteral("310")) << "the section goes on without its header";
}

TEST(LedgerPlan, AHeaderOnASheetsLastRowPrintsThereAndOpensTheNextAgain)
{
    // The payment header and 71 payments take rows 1-72: the deduction
    // header stands on row 73 and again at the top of the next sheet.
    QList<TLedgerItem> items = many(100, 71, 1) + many(200, 2, 2);
    QStringList sheets = layout(items, LedgerSalary);
    ASSERT_EQ(sheets.size(), 2);
    EXPECT_EQ(rowCount(sheets[0]), 73);
    EXPECT_TRUE(sheets[0].endsWith(QStringLiteral("170 H:---控除項目---")));
    EXPECT_EQ(sheets[1], QStringLiteral("H:---控除項目--- 200 201"));
    // The same for the totals' header.
    items = many(100, 69, 1) + many(200, 1, 2) + many(300, 1, 3);
    // 1 + 69 rows of payments and 1 + 1 of deductions fill 71 and 72 at the end, so the totals'
    // header falls on row 73.
    sheets = layout(items, LedgerSalary);
    ASSERT_EQ(sheets.size(), 2);
    EXPECT_TRUE(sheets[0].endsWith(QStringLiteral("200 H:---合計項目---")));
    EXPECT_EQ(sheets[1], QStringLiteral("H:---合計項目--- 300"));

    // The bonus part opens with three rows: when any of them takes row 73
    // the sheet ends there and the next repeats the whole opening.
    const struct {
        // The attendance header and n items fill n + 1 rows, so the bonus opening starts on row n
        // + 2. With 68 it takes rows 70-72 and item 500 still fits on row 73; with 69 its last row
        // is row 73; with 71 only the first row fits.
        int attendance;  // items after the attendance header
        // The text begins with the key of the last attendance item, which equals the count because
        // the keys start at 1.
        const char* firstEnds;
        const char* second;
    } cases[] = {
        {68, "68 O D H:---支給項目--- 500", "H:---控除項目--- 600"},
        {69, "69 O D H:---支給項目---", "O D H:---支給項目--- 500 H:---控除項目--- 600"},
        {70, "70 O D", "O D H:---支給項目--- 500 H:---控除項目--- 600"},
        {71, "71 O", "O D H:---支給項目--- 500 H:---控除項目--- 600"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attendance);
        // One bonus payment (500) and one bonus deduction (600) keep the second sheet short enough
        // to compare whole.
        const QStringList b = layout(many(1, c.attendance, 0) + many(500, 1, 1, 1) + many(600, 1, 2, 1),
                                     LedgerAttendanceBonus);
        ASSERT_EQ(b.size(), 2);
        EXPECT_EQ(rowCount(b[0]), 73);
        EXPECT_TRUE(b[0].endsWith(QString::fromUtf8(c.firstEnds))) << b[0].toStdString();
        EXPECT_EQ(b[1], QString::fromUtf8(c.second));
    }
    // Salary items stay off the attendance-and-bonus sheets and the other way.
    EXPECT_EQ(funcLedgerPartItems(many(1, 3, 0) + many(500, 1, 1, 1) + many(700, 1, 1), LedgerSalary).size(), 1);
}

TEST(LedgerPlan, AnEmployeeWithoutItemsGetsOneEmptySheetOfEachKind)
{
    // A list of one empty string means one sheet with no rows; an empty list would mean no sheet
    // at all.
    EXPECT_EQ(layout({}, LedgerSalary), QStringList({""}));
    EXPECT_EQ(layout({}, LedgerAttendanceBonus), QStringList({""}));
}

// A company with two bonus rounds, for checking cell values. The tests adjust the shared KaisyaDef
// settings as they go and hand the payslips to TLedgerFill as arguments, built in memory by
// salary() or field by field for a bonus.
class LedgerFill : public ReportCompany {
protected:
    void SetUp() override
    {
        ReportCompany::SetUp();
        setBonusRounds({encodeDate(2024, 7, 10), encodeDate(2024, 12, 10)});
        KaisyaDef.KyuyoTaisyoMM = 1;
    }
    // Each value is group, key and amount. A key left out has no slot at all, which prints
    // differently from a slot holding 0. The group indexes amounts directly, so it must lie within
    // that array.
    TPayslipSlots salary(int month, QList<std::tuple<int, int, double>> values)
    {
        TPayslipSlots p;
        p.kind = 0;
        p.kai = month;
        for (const auto& [group, key, v] : values)
            p.amounts[std::size_t(group)].insert(key, Currency::fromDouble(v));
        return p;
    }
};

TEST_F(LedgerFill, ChosenMonthsTheirPayDatesValuesTotalsAndShades)
{
    TLedgerChoice c;
    // Month columns follow the position in this choice, not the month number: April, May and June
    // go to cells 1, 2 and 3, while cell 13 keeps the row total.
    c.months = {4, 5, 6};
    c.rounds = {1, 2};
    KaisyaDef.TimeTani = 1;
    // Given to TLedgerFill as the key of an item that gets no row total; it matches the attendance
    // item 70 in the list.
    const int kintai14 = 70;
    // Salary and bonus items share one list, since sheets() picks out the items of the part it is
    // asked for. The same list therefore serves both calls.
    const QList<TLedgerItem> items = {
        ledgerItem(1, 0, 0, QStringLiteral("出勤日数")),
        ledgerItem(5, 0, 0, QStringLiteral("有休残日数")),
        ledgerItem(10, 0, 0, QStringLiteral("普通残業"), 1, 2),
        ledgerItem(70, 0, 0, QStringLiteral("有休残時間"), 0, 2),
        ledgerItem(14, 0, 1, QStringLiteral("基本給")),
        ledgerItem(18, 0, 1, QStringLiteral("家族手当"), 1),
        ledgerItem(31, 0, 1, QStringLiteral("総支給額")),
        ledgerItem(41, 0, 2, QStringLiteral("所得税"), 0),
        ledgerItem(32, 1, 1, QStringLiteral("賞与")),
        ledgerItem(51, 1, 2, QStringLiteral("賞与控除計")),
    };
    QList<TPayslipSlots> payslips = {
        salary(4, {{0, 1, 20}, {0, 5, 10}, {0, 10, 7.45}, {0, 70, 8}, {1, 14, 300000}, {1, 18, 0}, {1, 31, 300000}, {2, 41, 0}}),
        // No payslip in May.
        salary(6, {{0, 1, 21}, {0, 5, 9}, {0, 10, 8.30}, {0, 70, 7}, {1, 14, 310000}, {1, 18, 0}, {1, 31, 310000}}),
    };
    // The first of the two chosen rounds alone gets a payslip, so the bonus total equals that
    // round's amount.
    TPayslipSlots b;
    b.kind = 1;
    b.kai = 1;
    b.amounts[1].insert(32, Currency::fromYen(500000));
    b.amounts[2].insert(51, Currency::fromYen(80000));
    payslips << b;

    // With true, times of tani 2 add up as hours and minutes; the second TLedgerFill at the end
    // passes false for plain decimals.
    const TLedgerFill fill(c, kintai14, true);
    const QList<TLedgerSheet> s = fill.sheets(items, payslips, LedgerSalary);
    ASSERT_EQ(s.size(), 1);
    const TLedgerSheet& sheet = s[0];
    // The pay dates stand in row 0, above the planned rows, so the first section header is row 1
    // and every item index is shifted by one against the plan.
    EXPECT_EQ(sheet[0].caption, QStringLiteral("---支給月日---"));
    EXPECT_EQ(sheet[0].cells[1], QStringLiteral("4月25日"));
    EXPECT_EQ(sheet[0].cells[3], QStringLiteral("6月25日"));
    EXPECT_TRUE(sheet[0].centred[2]);
    EXPECT_EQ(sheet[1].caption, QStringLiteral("---支給項目---"));
    EXPECT_EQ(sheet[2].caption, QStringLiteral("基本給"));
    EXPECT_EQ(sheet[2].cells[1], QStringLiteral("300,000"));
    EXPECT_EQ(sheet[2].cells[2], QString()) << "no payslip in May";
    // 300,000 for April and 310,000 for June; May adds nothing.
    EXPECT_EQ(sheet[2].cells[13], QStringLiteral("610,000")) << "the total of the chosen months";
    // PrnKubun 1 hides a zero, and the row total too when nothing shows.
    EXPECT_EQ(sheet[3].cells[1], QString());
    EXPECT_EQ(sheet[3].cells[13], QString());
    EXPECT_EQ(sheet[4].highlight, 1) << "item 31 on the first shade";
    EXPECT_EQ(sheet[5].caption, QStringLiteral("---控除項目---"));
    EXPECT_EQ(sheet[6].cells[1], QStringLiteral("0")) << "PrnKubun 0 shows a zero";
    EXPECT_EQ(sheet[6].cells[3], QString()) << "no slot in June";
    // April's visible 0 is enough for the total to show, whereas the row of item 18, with every
    // cell hidden, leaves its total blank.
    EXPECT_EQ(sheet[6].cells[13], QStringLiteral("0"));

    const QList<TLedgerSheet> ab = fill.sheets(items, payslips, LedgerAttendanceBonus);
    ASSERT_EQ(ab.size(), 1);
    const TLedgerSheet& a = ab[0];
    EXPECT_EQ(a[1].caption, QStringLiteral("---勤怠項目---"));
    EXPECT_EQ(a[2].cells[1], QStringLiteral("20.00"));
    EXPECT_EQ(a[2].cells[13], QStringLiteral("41.00"));
    EXPECT_EQ(a[3].cells[13], QString()) << "item 5 has no total";
    // 7.45 and 8.30 read as 7 h 45 min and 8 h 30 min: 15 h 75 min, carried over to 16 h 15 min.
    EXPECT_EQ(a[4].cells[13], QStringLiteral("16.15")) << "hours and minutes";
    EXPECT_EQ(a[5].cells[13], QString()) << "the Kintai14 item has no total";
    EXPECT_EQ(a[6].caption, QStringLiteral("---賞与等---"));
    EXPECT_EQ(a[6].highlight, 1);
    EXPECT_EQ(a[6].cells[1], QStringLiteral("1回"));
    EXPECT_EQ(a[6].cells[2], QStringLiteral("2回"));
    // Bonus rows keep their total in a column of their own, so cell 13, the salary total, must
    // stay blank on them.
    EXPECT_EQ(a[6].cells[kLedgerBonusTotal], QStringLiteral("合計"));
    EXPECT_EQ(a[7].caption, QStringLiteral("---賞与月日---"));
    EXPECT_EQ(a[7].cells[1], QStringLiteral("7月10日"));
    EXPECT_EQ(a[8].caption, QStringLiteral("---支給項目---"));
    EXPECT_EQ(a[9].cells[1], QStringLiteral("500,000"));
    EXPECT_EQ(a[9].cells[kLedgerBonusTotal], QStringLiteral("500,000"));
    EXPECT_EQ(a[9].cells[13], QString());
    // Row 10 is the deduction header, which puts item 51 on row 11.
    EXPECT_EQ(a[11].highlight, 3) << "item 51";

    // Decimal times add plainly: 7.45 + 8.30.
    const TLedgerFill decimal(c, kintai14, false);
    EXPECT_EQ(decimal.sheets(items, payslips, LedgerAttendanceBonus)[0][4].cells[13], QStringLiteral("15.75"));
}

TEST_F(LedgerFill, TitlesAndCaptions)
{
    // GengoKubun switches the year between the western form (1) and the era form (0), where 2024
    // becomes 令和 6年. The months shown are the first and last of the list, and the caption is
    // printed with its characters spaced out.
    KaisyaDef.SyoriNen = 2024;
    KaisyaDef.GengoKubun = 1;
    EXPECT_EQ(funcLedgerTitle({4, 5, 6}, QStringLiteral("賃金台帳")), QStringLiteral("2024年 4月 ～ 6月　賃 金 台 帳"));
    KaisyaDef.GengoKubun = 0;
    EXPECT_EQ(funcLedgerTitle({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, QStringLiteral("賃金台帳")),
              QStringLiteral("令和 6年 1月 ～ 12月　賃 金 台 帳"));
    KaisyaDef.GengoKubun = 1;
    // The month caption uses full-width digits, unlike the date text below, which keeps half-width
    // ones.
    EXPECT_EQ(funcLedgerMonthCaption(4), QStringLiteral("４月"));
    EXPECT_EQ(funcLedgerMonthCaption(12), QStringLiteral("１２月"));
    EXPECT_EQ(funcLedgerDateText(encodeDate(2024, 12, 5)), QStringLiteral("12月5日"));
    // A date of 0 stands for no date and gives an empty text, not a day counted from the start of
    // the calendar.
    EXPECT_EQ(funcLedgerDateText(0), QString());
}

// Adds the export to the fixture: written() sends the lines through a real file in a temporary
// folder, so that encoding and line ends are compared too. The folder is removed with the test
// object.
class LedgerText : public LedgerFill {
protected:
    QByteArray written(const TTextLines& lines, QChar separator)
    {
        return exportedBytes(lines, dir_.filePath(QStringLiteral("ledger.txt")), separator);
    }
    static QByteArray fixture(const char* name) { return fixtureBytes(name); }
    QTemporaryDir dir_;
};

TEST_F(LedgerText, OneEmployeesBlockByteForByte)
{
    TLedgerChoice c;
    c.months = {4, 5, 6};
    c.rounds = {1};
    KaisyaDef.TimeTani = 1;
    TLedgerEmployee e;
    e.SyainCD = QStringLiteral("0001");
    e.SyainNM = QStringLiteral("甲野");
    e.BumonLevel = 1;
    e.BumonNM = {QStringLiteral("本社"), QStringLiteral("営業部")};
    const QList<TLedgerItem> items = {
        ledgerItem(1, 0, 0, QStringLiteral("出勤日数")), ledgerItem(10, 0, 0, QStringLiteral("普通残業"), 1, 2),
        ledgerItem(14, 0, 1, QStringLiteral("基本給")),  ledgerItem(18, 0, 1, QStringLiteral("家族手当"), 1),
        ledgerItem(41, 0, 2, QStringLiteral("所得税")),  ledgerItem(32, 1, 1, QStringLiteral("賞与")),
        ledgerItem(51, 1, 3, QStringLiteral("賞与計")),
    };
    TPayslipSlots b;
    b.kind = 1;
    b.kai = 1;
    b.amounts[1].insert(32, Currency::fromYen(500000));
    b.amounts[3].insert(51, Currency::fromYen(420000));
    // May is chosen but has no payslip, and June lacks item 41, so the block covers both a missing
    // month and a missing slot.
    const QList<TPayslipSlots> payslips = {
        salary(4, {{0, 1, 20}, {0, 10, 7.45}, {1, 14, 300000}, {1, 18, 0}, {2, 41, 6530}}),
        salary(6, {{0, 1, 21}, {0, 10, 8.30}, {1, 14, 310000}, {1, 18, 5000}}),
        b,
    };
    TTextLines lines;
    TLedgerFill(c, 0, true).textBlock(e, items, payslips, lines);
    EXPECT_EQ(written(lines, u','), fixture("ledger_block_comma.txt"));
    EXPECT_EQ(lines.Joined(u'\t', QStringLiteral("\r")).right(1), QStringLiteral("\r")) << "the last line too";
}

TEST_F(LedgerText, ABlockWithoutSalaryPaymentsKeepsItsValuesUnderTheirNames)
{
    TLedgerChoice c;
    c.months = {6};
    c.rounds = {1};
    TLedgerEmployee e;
    e.SyainCD = QStringLiteral("0002");
    e.SyainNM = QStringLiteral("乙川");
    e.BumonNM = {QStringLiteral("本社")};
    // No salary item belongs to group 1, and the deduction comes before the attendance item.
    // Columns follow this order, so values placed by a fixed section order would slip under other
    // names.
    const QList<TLedgerItem> items = {ledgerItem(41, 0, 2, QStringLiteral("所得税")), ledgerItem(1, 0, 0, QStringLiteral("出勤日数")),
                                      ledgerItem(32, 1, 1, QStringLiteral("賞与"))};
    TPayslipSlots b;
    b.kind = 1;
    b.kai = 1;
    b.amounts[1].insert(32, Currency::fromYen(100000));
    TTextLines lines;
    TLedgerFill(c, 0, false).textBlock(e, items, {salary(6, {{2, 41, 1200}, {0, 1, 20}}), b}, lines);
    const QStringList got = lines.Joined(u',', QStringLiteral("\n"), false).split(u'\n');
    ASSERT_EQ(got.size(), 6);
    // The general salary heading stays in column 4 although no payment section follows; the
    // deduction heading comes right after it in column 5.
    EXPECT_EQ(got[0], QStringLiteral("社員コード,社員名,部門名,,---給与項目---,---控除項目---,所得税,---勤怠項目---,出勤日数,"
                                     "---賞与項目---,---支給項目---,賞与"));
    // Amounts carry no thousands separator here, unlike the sheets' 300,000, because the comma
    // already separates the fields.
    EXPECT_EQ(got[2], QStringLiteral(",,,6月,,,1200,,20.00"));
    EXPECT_EQ(got[3], QStringLiteral(",,,合計,,,1200,,20.00"));
    EXPECT_EQ(got[4], QStringLiteral(",,,第1回,,,,,,,,100000"));
    // Every value stands under its item's name.
    const QStringList head = got[0].split(u',');
    // Both sides give column 6 for the tax; the bonus and its 100000 meet in column 11. A name or
    // value not found would give -1.
    EXPECT_EQ(head.indexOf(QStringLiteral("所得税")), got[2].split(u',').indexOf(QStringLiteral("1200")));
    EXPECT_EQ(head.indexOf(QStringLiteral("賞与")), got[4].split(u',').indexOf(QStringLiteral("100000")));
}

TEST_F(LedgerText, PageTableNumbersSheetsOverTheRunAndJoinsTheCompanysDepartments)
{
    // Departments already in the table would mix with the two below and could change the order and
    // the names.
    company().execSQL(QStringLiteral("DELETE FROM \"mBumon.DB\""));
    bumon(1, {"02"}, {"工場"});
    bumon(2, {"01"}, {"本社"});
    employee(1, "0001", "甲野", 1);
    employee(2, "0002", "乙川", 2);
    employee(3, "0003", "丙田", 99);  // no department
    TLedgerChoice c;
    // Employee 3 is chosen too, but his department 99 does not exist, so the list keeps two
    // people.
    c.employees = {1, 2, 3};
    c.sortKind = 1;
    const QList<TLedgerEmployee> people = funcLedgerEmployees(c);
    ASSERT_EQ(people.size(), 2);
    EXPECT_EQ(people[0].SyainCD, QStringLiteral("0002")) << "department codes first";
    // The two numbers are the sheet counts of the two parts: employee 0002 has two sheets and one,
    // employee 0001 one of each, five pages in all.
    procLedgerPageTableWrite({{people[0], 2, 1}, {people[1], 1, 1}});
    QStringList got;
    // SearchKey runs on from 1 to 5 across the employees, while PageNo starts again at 1 for each
    // group of an employee: 1-1, 1-2, then 2-1.
    for (const TLedgerPage& p : funcLedgerPages(1))
        got << QStringLiteral("%1 %2 %3-%4 %5").arg(p.SearchKey).arg(p.SyainCD).arg(p.GroupNo).arg(p.PageNo).arg(p.BumonNM[0]);
    EXPECT_EQ(got, QStringList({"1 0002 1-1 本社", "2 0002 1-2 本社", "3 0002 2-1 本社", "4 0001 1-1 工場",
                                "5 0001 2-1 工場"}));
    // The page table is a temporary one named mSyain, like the company's employee table, so the
    // check looks for it among the temporary tables.
    procLedgerPageTableDelete();
    EXPECT_FALSE(tempTableExists(QStringLiteral("mSyain")));
}

}  // namespace
}  // namespace wd::payreports::test
