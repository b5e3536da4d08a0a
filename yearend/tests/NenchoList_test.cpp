// The year-end adjustment list's cross table: its columns in department
// order with the subtotals of each level and what each covers, the grand
// total, the cells of an employee and of a total, and the lines of its text.
#include "foundation/core/uGfunc.h"
#include "platform/core/cp932.h"
#include "yearend/tests/ReportFixture.h"
#include "yearend/uNenchoList.h"

using namespace wd;
using namespace wd::yearend;
using namespace wd::yearend::test;

namespace {

TNenchoListEmployee employee(int key, int bumon, int level, std::array<QString, 4> codes,
                             std::array<QString, 4> names, Yen pay, Yen kabusoku = 0)
{
    TNenchoListEmployee e;
    e.Key = key;
    e.SyainCD = QStringLiteral("%1").arg(key, 4, 10, QLatin1Char('0'));
    e.SyainNM = QStringLiteral("社員%1").arg(key);
    e.Bumon = bumon;
    e.BumonLevel = level;
    e.BumonCD = codes;
    e.BumonNM = names;
    e.Amount[3] = pay;
    e.Amount[12] = pay;
    e.Amount[47] = kabusoku;
    e.Syubetu = QStringLiteral("給料・手当");
    e.CalcFlg = true;
    return e;
}

class NenchoList : public YearEndReportCompany {
protected:
    // "kind name cnt row3 row47" of each column.
    static QStringList shape(const std::vector<TNenchoListColumn>& columns)
    {
        QStringList out;
        for (const TNenchoListColumn& c : columns)
            out << QStringLiteral("%1 %2 %3 %4 %5").arg(c.Kbn).arg(c.Name, c.Cnt, c.Cells[2], c.Cells[46]);
        return out;
    }
};

TEST_F(NenchoList, DepartmentOrderWithTheSubtotalsOfEachLevel)
{
    // A (01) with sub-departments B (01-01) and D (01-02), and C (02).
    const std::array<QString, 4> b{"01", "01", "", ""}, d{"01", "02", "", ""}, c{"02", "", "", ""};
    const std::array<QString, 4> nb{"A", "B", "", ""}, nd{"A", "D", "", ""}, nc{"C", "", "", ""};
    TMyPrnClass table;
    table.CrossDataMake({employee(1, 2, 1, b, nb, 100), employee(2, 2, 1, b, nb, 200, -5000),
                         employee(3, 3, 1, d, nd, 400), employee(4, 4, 0, c, nc, 800, 3000)},
                        true);
    EXPECT_EQ(shape(table.Columns()), (QStringList{"-1 社員1  100 0", "-1 社員2  200 △5,000",
                                                  "2 B 2 300 △5,000", "-1 社員3  400 0", "2 D 1 400 0",
                                                  "1 A 3 700 △5,000", "-1 社員4  800 3,000", "1 C 1 800 3,000",
                                                  "0 総合計 4 1,500 △2,000"}));
    const auto columns = table.Columns();
    // An employee's first rows; a total's are empty; "-" stands where a row has no value.
    EXPECT_EQ(columns[0].Cells[0], QStringLiteral("給料・手当"));
    EXPECT_EQ(columns[0].Cells[1], QStringLiteral("行う"));
    EXPECT_EQ(columns[0].CD, QStringLiteral("0001"));
    EXPECT_EQ(columns[2].Cells[0], QString());
    EXPECT_EQ(columns[2].Cells[1], QString());
    EXPECT_EQ(columns[0].Cells[47], QStringLiteral("0"));
    EXPECT_EQ(table.RowCaptions().size(), 49u);
    EXPECT_EQ(table.RowCaptions()[15], QStringLiteral("内）小規模企業共済"));
}

TEST_F(NenchoList, ASubDepartmentsSubtotalCoversItselfOnly)
{
    // A's own employee before its sub-department B.
    const std::array<QString, 4> a{"01", "", "", ""}, b{"01", "01", "", ""};
    const std::array<QString, 4> na{"A", "", "", ""}, nb{"A", "B", "", ""};
    TMyPrnClass table;
    table.CrossDataMake({employee(1, 1, 0, a, na, 100), employee(2, 2, 1, b, nb, 200)}, true);
    EXPECT_EQ(shape(table.Columns()), (QStringList{"-1 社員1  100 0", "-1 社員2  200 0", "2 B 1 200 0",
                                                  "1 A 2 300 0", "0 総合計 2 300 0"}));
    // In code order only the grand total.
    table.CrossDataMake({employee(1, 1, 0, a, na, 100), employee(2, 2, 1, b, nb, 200)}, false);
    EXPECT_EQ(shape(table.Columns()), (QStringList{"-1 社員1  100 0", "-1 社員2  200 0", "0 総合計 2 300 0"}));
    // No employee: no column at all.
    table.CrossDataMake({}, true);
    EXPECT_TRUE(table.Columns().empty());
}

TEST_F(NenchoList, AGrandTotalOfTenThousandEmployeesKeepsItsCount)
{
    const std::array<QString, 4> a{"01", "", "", ""}, na{"A", "", "", ""};
    std::vector<TNenchoListEmployee> many;
    for (int k = 1; k <= 10000; ++k)
        many.push_back(employee(k, 1, 0, a, na, 1));
    TMyPrnClass table;
    table.CrossDataMake(many, false);
    const auto columns = table.Columns();
    ASSERT_EQ(columns.size(), 10001u);
    EXPECT_EQ(columns.back().Cnt, QStringLiteral("10000"));
    EXPECT_EQ(columns.back().Cells[2], QStringLiteral("10,000"));
}

TEST_F(NenchoList, TheTextLines)
{
    const std::array<QString, 4> a{"01", "", "", ""}, na{"A", "", "", ""};
    TMyPrnClass table;
    table.CrossDataMake({employee(1, 1, 0, a, na, 1234567, -12345)}, false);
    const QString text = table.TextLines().Joined(u',', QStringLiteral("\n"));
    const QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("社員コード,社員名,種別(印刷用),年調を行う,")));
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("未徴収税額,")));
    EXPECT_EQ(lines[1].split(u',').size(), 51);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("0001,社員1,給料・手当,行う,1234567,")));
    EXPECT_EQ(lines[1].split(u',')[48], QStringLiteral("△12345"));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("総合計,1名,,,1234567,")));
}

TEST_F(NenchoList, TheTextLinesHoldWhatTheWorkTablesHold)
{
    // Texts longer than their fields (a name of 24 bytes, a kind of 18, an
    // amount of 16 characters), a subtotal and the grand total: the lines are
    // the columns the tables give back, commas taken out of the cells.
    const std::array<QString, 4> a{"01", "", "", ""}, na{"総務部総務課第一係長室", "", "", ""};
    TNenchoListEmployee longOne = employee(1, 1, 0, a, na, -1234567890123LL, 5000);
    longOne.SyainNM = QStringLiteral("長い名前の社員さん一二三四");
    longOne.SyainCD = QStringLiteral("0001234567890");
    longOne.Syubetu = QStringLiteral("給料・手当・賞与等");
    // Amounts of every form: zero, below zero (in row 47 with "△"), a
    // thousand and a million exactly.
    TNenchoListEmployee other = employee(2, 1, 0, a, na, 200, -1000000);
    const std::pair<int, Yen> amounts[] = {{4, -1}, {5, 999}, {6, 1000}, {7, -999999}, {8, 1000000}, {46, -12}};
    for (const auto& [row, v] : amounts)
        other.Amount[size_t(row)] = v;
    TMyPrnClass table;
    table.CrossDataMake({longOne, other}, true);
    const std::vector<TNenchoListColumn> columns = table.Columns();
    ASSERT_EQ(columns.size(), 4u);
    for (size_t i = 0; i < columns.size(); ++i)
        for (int r = 3; r <= kNenchoListRows; ++r) {
            const Yen v = i == 1 ? other.Amount[size_t(r)] : i == 0 ? longOne.Amount[size_t(r)] : longOne.Amount[size_t(r)] + other.Amount[size_t(r)];
            const QString form = r == 47 ? funcKingakuToStr(double(v)) : funcYen(v, "#,##0");
            EXPECT_EQ(columns[i].Cells[size_t(r - 1)], cp932::leftBytes(form, 15)) << i << " " << r;
        }
    EXPECT_EQ(columns[1].Cells[46], QStringLiteral("△1,000,000"));
    EXPECT_EQ(columns[1].Cells[3], QStringLiteral("-1"));
    EXPECT_EQ(columns[0].Name, QStringLiteral("長い名前の社員さん一"));
    EXPECT_EQ(columns[0].Cells[0], QStringLiteral("給料・手当・賞"));
    EXPECT_EQ(columns[0].Cells[2], QStringLiteral("-1,234,567,890,"));
    QStringList expected;
    for (const TNenchoListColumn& c : columns) {
        QStringList fields = c.Kbn == -1 ? QStringList{c.CD, c.Name} : QStringList{c.Name, c.Cnt + QStringLiteral("名")};
        for (const QString& cell : c.Cells)
            fields << QString(cell).remove(u',');
        expected << fields.join(u'\t');
    }
    QStringList lines = table.TextLines().Joined(u'\t', QStringLiteral("\n")).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    lines.removeFirst();
    EXPECT_EQ(lines, expected);
}

}  // namespace
