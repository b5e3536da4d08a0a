// The summary table's cells: the splits of amounts and counts into their
// boxes, the four amounts of fewer boxes and every other boxed figure
// checked against its boxes and its sign, the submitter items by their
// ticks, the medium codes, the remarks, and the warning of what did not fit.
#include "foundation/core/SysRecords.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "schema/CompanyLayouts.h"
#include "statutory/uCHPrnHoutei.h"
#include "statutory/tests/StatutoryFolders.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace wd::statutory {
namespace {

// Checks the helpers alone, with no table or company record, so a failure here points at the
// splitting and not at the cells built from it.
TEST(HouteiSplits, AmountsCountsRemarksAndTelephones)
{
    // The value is right-aligned in twelve characters and then cut from the left: five blanks and
    // 1234567 give one blank group, then 1 behind two blanks, 234 and 567.
    EXPECT_EQ(procKingakuSplit(12, 1234567), (QStringList{"   ", "  1", "234", "567"}));
    EXPECT_EQ(procKingakuSplit(6, 0), (QStringList{"   ", "   "}));
    EXPECT_EQ(procKingakuSplit(6, 1234), (QStringList{"  1", "234"}));
    // procKetaSplit returns five groups whatever the digit count, so mid(0, 3) looks at the three
    // groups that seven digits use.
    EXPECT_EQ(procKetaSplit(7, 9876543).mid(0, 3), (QStringList{"9", "876", "543"}));
    EXPECT_EQ(procKetaSplit(7, 12).mid(0, 3), (QStringList{"", "", " 12"}));
    EXPECT_EQ(procKetaSplit(11, 98765432109).mid(0, 4), (QStringList{"98", "765", "432", "109"}));
    // Ten digits use four groups, and the eight given fill them from the right. Group 2 keeps its
    // leading blank because group 1 alone is trimmed.
    EXPECT_EQ(procKetaSplit(10, 12345678).mid(0, 4), (QStringList{"", " 12", "345", "678"}));
    // More than fifteen digits would need a sixth group, so five empty strings come back even for
    // the value 1.
    EXPECT_EQ(procKetaSplit(16, 1), QStringList(5));
    // Section 2's remarks: 22 bytes a line, at most six lines.
    EXPECT_EQ(procHouTekiyouSplit(QString(30, QChar(u'摘')), 22, 7),
              (QStringList{QString(11, QChar(u'摘')), QString(11, QChar(u'摘')), QString(8, QChar(u'摘'))}));
    // One byte and ten two-byte characters make 21 bytes. The next character would end at byte 23,
    // so it moves to the second line.
    EXPECT_EQ(procHouTekiyouSplit(QStringLiteral("a") + QString(30, QChar(u'摘')), 22, 7).value(0),
              QStringLiteral("a") + QString(10, QChar(u'摘')));
    EXPECT_EQ(procHouTekiyouSplit(QStringLiteral("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7"), 22, 7).size(), 6);
    // The blank line in the middle keeps its place, while the closing line end adds no fourth
    // entry.
    EXPECT_EQ(procHouTekiyouSplit(QStringLiteral("a\r\n\r\nb\r\n"), 22, 7), (QStringList{"a", "", "b"}));
    // Sixteen bytes hold eight two-byte characters, which leaves seven of the fifteen for the
    // second part.
    const auto [first, second] = procJigyouSplit(QString(15, QChar(u'業')), 16);
    EXPECT_EQ(first.size(), 8);
    EXPECT_EQ(second.size(), 7);
    // The third part ends at the next dash, so the final 9 is dropped.
    EXPECT_EQ(procTelSplit(QStringLiteral("03-1234-5678-9")), (QStringList{"03", "1234", "5678"}));
    EXPECT_EQ(procTelSplit(QStringLiteral("0312345678")), (QStringList{"0312345678", "", ""}));
    EXPECT_EQ(funcBaitaiCode(7), QStringLiteral("30"));
    EXPECT_EQ(funcBaitaiCode(0), QStringLiteral("11"));
    EXPECT_EQ(funcBaitaiCode(9), QString());
    // Positions: the OCR form's correction, the line spacing below 50 as 100.
    EXPECT_DOUBLE_EQ(funcHouteiPosX(100, true), 103);
    // 100 * 1.03 * 110 / 100 is 113.3; off the OCR form neither factor applies.
    EXPECT_DOUBLE_EQ(funcHouteiPosY(100, true, 110), 113.3);
    EXPECT_DOUBLE_EQ(funcHouteiPosY(100, true, 0), 103);
    EXPECT_DOUBLE_EQ(funcHouteiPosY(100, false, 110), 100);
}

// Gives a test an empty tHouCho table, a filled company record and options to adjust. KaisyaDef is
// shared with the code under test, which reads the submitter from it; the base class clears its
// MNum again after the test.
class Houtei : public StatutoryFolders {
protected:
    Houtei() : StatutoryFolders(QStringLiteral("Houtei")) {}
    void SetUp() override
    {
        StatutoryFolders::SetUp();
        // A failed ASSERT in the base class returns from that function alone, so this stops before
        // a table is created without a valid folder.
        if (HasFatalFailure())
            return;
        company.createTable(schema::layouts::tHouCho(), true);
        o.year = 2023;
        o.makeDay = encodeDate(2024, 1, 31);
        // With every item ticked, a test switches off just the one it is about.
        o.ticks.fill(true);
        // One telephone without dashes and one with them take both branches of the telephone
        // cells.
        setRecordText(KaisyaDef.Tel, QStringLiteral("0312345678"));
        setRecordText(KaisyaDef.ZeirisiTel, QStringLiteral("03-1111-2222"));
        setRecordText(KaisyaDef.BSyumoku, QString(15, QChar(u'業')));
        // One digit short of the thirteen boxes, so the number has to start in box 2.
        setRecordText(KaisyaDef.MNum, QStringLiteral("123456789012"));
        setRecordText(KaisyaDef.ZeimusyoCode, QStringLiteral("01234"));
    }
    // Adds a row for company 1. Columns missing from the map stay unset, and the tests rely on
    // their being read as 0, false or empty.
    void row(const QVariantMap& f)
    {
        db::Table t(company, QStringLiteral("tHouCho.DB"));
        t.append();
        t[QStringLiteral("Kaisya")].setAsInteger(1);
        for (auto it = f.begin(); it != f.end(); ++it)
            t.field(it.key()).setValue(it.value());
        t.post();
    }
    // Joins boxes 1 to n into one string. A box with no cell shows as "_", which keeps it apart
    // from a box that holds a blank.
    static QString boxes(const THouteiPage& p, const QString& field, int n)
    {
        QString s;
        for (int i = 1; i <= n; ++i)
            s += p.cells.value(field + QLatin1Char('.') + QString::number(i), QStringLiteral("_"));
        return s;
    }
    THouteiOptions o;
};

// Takes one row through the different box layouts. The amounts are chosen so that digits fall on
// both sides of the border between the ".L" cell and the boxes.
TEST_F(Houtei, CellsOfARow)
{
    row({{"1_A_Jinin", 1234.0}, {"1_A_Shiharai", 1234567.0}, {"1_A_Gensen", 12345.0}, {"1_B_Jinin", 0.0},
         {"1_SaigaiYuuyo", 9876543.0}, {"3_A_Shiharai", 98765432109.0}, {"3_A_Gensen", 12345678.0},
         {"3_SaigaiYuuyo", 12.0}, {"1_B_Shiharai", 1234567.0}, {"2_Tekiyou", QString(30, QChar(u'摘'))},
         {"TeisyutuKbn", 1}, {"TeisyutuType1", true}, {"TeisyutuBaitai1", 7}, {"TeisyutuBaitai3", 2},
         {"HontenIkatuKbn", 1}, {"YouhiKbn", 1}});
    const THouteiPrint print = funcHouteiPrint(company, o, eras);
    // Must be an ASSERT, since the next line indexes the first page.
    ASSERT_EQ(print.pages.size(), 1u);
    const THouteiPage& p = print.pages[0];
    EXPECT_TRUE(print.warnings.isEmpty()) << print.warnings.join('|').toStdString();
    EXPECT_EQ(p.cells.value("1_A_Shiharai.L"), "   ");
    EXPECT_EQ(boxes(p, "1_A_Shiharai", 9), "  1234567");
    // A tax amount puts four of its twelve characters in the lead cell and eight in boxes, where a
    // payment has three and nine.
    EXPECT_EQ(p.cells.value("1_A_Gensen.L"), "    ");
    EXPECT_EQ(boxes(p, "1_A_Gensen", 8), "   12345");
    EXPECT_EQ(p.cells.value("1_A_Jinin.L"), "  1");
    EXPECT_EQ(boxes(p, "1_A_Jinin", 3), "234");
    EXPECT_EQ(boxes(p, "1_B_Jinin", 3), "  0") << "the filed slips' count shows its 0";
    EXPECT_EQ(boxes(p, "2_B_Jinin", 3), "   ") << "any other 0 count stays blank";
    EXPECT_EQ(p.cells.value("1_SaigaiYuuyo.L"), "9876");
    EXPECT_EQ(boxes(p, "1_SaigaiYuuyo", 3), "543");
    // The groups are 98, 765, 432 and 109. The lead cell takes 98 and 76, and the 5 left over
    // opens the seven boxes.
    EXPECT_EQ(p.cells.value("3_A_Shiharai.L"), "9876");
    EXPECT_EQ(boxes(p, "3_A_Shiharai", 7), "5432109");
    EXPECT_EQ(p.cells.value("3_A_Gensen.L"), " 12");
    EXPECT_EQ(boxes(p, "3_A_Gensen", 6), "345678");
    EXPECT_EQ(p.cells.value("3_SaigaiYuuyo.L"), "");
    EXPECT_EQ(boxes(p, "3_SaigaiYuuyo", 3), " 12");
    EXPECT_EQ(p.cells.value("1_B_Shiharai"), "1,234,567");
    EXPECT_FALSE(p.cells.contains("1_B_Gensen")) << "0 as text is nothing";
    EXPECT_EQ(p.cells.value("2_Tekiyou.3"), QString(8, QChar(u'摘')));
    // The stored value counts from 0 and the form from 1.
    EXPECT_EQ(p.cells.value("TeisyutuKbn"), "2");
    EXPECT_EQ(boxes(p, "Baitai1", 2), "30");
    EXPECT_EQ(boxes(p, "Baitai3", 2), "__") << "a kind not submitted";
    // The row stores 1 in both columns; this circle is drawn for 0 and the next one for 1.
    EXPECT_FALSE(p.hontenCircle);
    EXPECT_TRUE(p.youhiCircle);
    // Submitter: a telephone without "-" in the middle cell, its dashes gone.
    EXPECT_EQ(p.cells.value("Tel.2"), "0312345678");
    EXPECT_FALSE(p.telDashes);
    EXPECT_EQ(p.cells.value("ZeirisiTel.3"), "2222");
    EXPECT_TRUE(p.zeirisiTelDashes);
    EXPECT_EQ(p.cells.value("BSyumoku.1"), QString(8, QChar(u'業')));
    EXPECT_EQ(p.cells.value("BSyumoku.2"), QString(7, QChar(u'業')));
    EXPECT_EQ(boxes(p, "MNum", 13), "_123456789012") << "twelve digits leave box 1 empty";
    EXPECT_TRUE(print.numberPrinted);
    EXPECT_EQ(boxes(p, "Zeimusyo", 5), "01234");
    EXPECT_EQ(p.cells.value("Year.1") + p.cells.value("Year.2"), "") << "OCR paper without the year tick";
    // Year 6, month 1 and day 31, the first two padded to two characters.
    EXPECT_EQ(p.cells.value("MakeY") + p.cells.value("MakeM") + p.cells.value("MakeD"), " 6 131");

    // Without the number tick, or with an 11-digit number, no digit.
    o.ticks[18] = false;
    EXPECT_FALSE(funcHouteiPrint(company, o, eras).numberPrinted);
    o.ticks[18] = true;
    setRecordText(KaisyaDef.MNum, QStringLiteral("12345678901"));
    EXPECT_FALSE(funcHouteiPrint(company, o, eras).pages[0].cells.contains("MNum.2"));
    // Blank paper always has the year.
    o.blank = true;
    // 2023 is Reiwa 5, written with two digits over two boxes.
    const THouteiPage b = funcHouteiPrint(company, o, eras).pages[0];
    EXPECT_EQ(b.cells.value("Year.1") + b.cells.value("Year.2"), "05");
}

// Three figures are one above what their boxes hold and one is negative. They are given out of
// form order to show that the warnings follow the form and not the row.
TEST_F(Houtei, FiguresThatDoNotFitAreLeftOutAndNamed)
{
    row({{"1_SaigaiYuuyo", 10000000.0}, {"3_A_Gensen", 10000000000.0}, {"2_A_Jinin", -3.0},
         {"1_A_Shiharai", 1000000000000.0}});
    const THouteiPrint print = funcHouteiPrint(company, o, eras);
    const THouteiPage& p = print.pages[0];
    for (const char* f : {"1_SaigaiYuuyo", "3_A_Gensen", "2_A_Jinin", "1_A_Shiharai"}) {
        // Neither the lead cell nor the first box may exist, since a partly printed figure would
        // read as a smaller one.
        EXPECT_FALSE(p.cells.contains(QString::fromLatin1(f) + ".L")) << f;
        EXPECT_FALSE(p.cells.contains(QString::fromLatin1(f) + ".1")) << f;
    }
    // Four figures with two lines each; the checks below index up to 7.
    ASSERT_EQ(print.warnings.size(), 8);
    // In the form's order: the Part's two among the others, each in two lines.
    EXPECT_EQ(print.warnings[0], QStringLiteral("[１ 給与所得の源泉徴収票合計表（３７５）]の[俸給、給与、賞与等の総額]の"));
    EXPECT_EQ(print.warnings[1], QStringLiteral("[支払金額]が印刷可能桁数を超えて入力されているため印刷されませんでした。"));
    EXPECT_EQ(print.warnings[2], QStringLiteral("[１ 給与所得の源泉徴収票合計表（３７５）]の[災害減免法により徴収猶予したもの]の"));
    EXPECT_EQ(print.warnings[3], QStringLiteral("[猶予税額]が印刷可能桁数を超えて入力されているため印刷されませんでした。"));
    EXPECT_EQ(print.warnings[5], QStringLiteral("[人員]が負の値のため印刷されませんでした。"));
    EXPECT_EQ(print.warnings[6],
              QStringLiteral("[３ 報酬、料金、契約金及び賞金の支払調書合計表（３０９）]の［所得税法第204条に規定する報酬又は料金等］の"));
    EXPECT_EQ(print.warnings[7],
              QStringLiteral("[Ａ計：源泉徴収税額]が印刷可能桁数を超えて入力されているため印刷されませんでした。"));
    const QString box = funcHouteiWarningText(print);
    // The title line comes first, then the first pair directly under it.
    EXPECT_TRUE(box.startsWith(QStringLiteral("[給与所得の源泉徴収票等の法定調書合計表],\r\n[１ ")));
    EXPECT_TRUE(box.endsWith(QStringLiteral("印刷されませんでした。\r\n")));
    // 9,999,999 is the largest that prints.
    company.execSQL(QStringLiteral("UPDATE \"tHouCho.DB\" SET \"1_SaigaiYuuyo\" = 9999999"));
    // The other three figures are still out of range, which does not keep this one from printing.
    EXPECT_EQ(funcHouteiPrint(company, o, eras).pages[0].cells.value("1_SaigaiYuuyo.L"), "9999");
}

}  // namespace
}  // namespace wd::statutory
