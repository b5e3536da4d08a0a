// The reports over the payslip history's items: the period panel, the
// trend table's values and totals, the summary by job title, and their
// text lines.
#include "analysis/mPrintKikanSelect.h"
#include "analysis/tests/AnalysisFixture.h"
#include "analysis/uPostkoumokuSyukei.h"
#include "analysis/ukoumokuSuiiList.h"

#include "platform/core/cp932.h"

#include <QTemporaryDir>

namespace wd::analysis::test {
namespace {

// The start month is the one after the entry, with 12 and 0 both giving January. KikanEdno counts
// the months from there to the last finalised one: with March done, entry 6 starts in July and
// gives 9, entry 12 starts in January and gives 3. It stops at 12, as the June bonus case shows.
TEST(KikanSelect, ThePanelEndsWithTheLastFinalisedMonth)
{
    struct Case {
        int kyuyoKaisi, syoyoKaisi;
        int salaryDone;      // months 1..n finalised
        int bonusMonth;      // round 1 paid in this month and finalised; 0 none
        int entry;
        int stMonth, edno;
        bool keep12;
    } cases[] = {
        {1, 1, 3, 0, 3, 4, 12, true}, {1, 1, 3, 0, 6, 7, 9, true}, {1, 1, 0, 0, 3, 4, 9, false},
        {5, 1, 0, 0, 3, 4, 12, true}, {1, 1, 0, 6, 3, 4, 12, true}, {1, 1, 3, 0, 12, 1, 3, true},
        {1, 1, 0, 0, 0, 1, 12, false},
    };
    for (const Case& c : cases) {
        TKikanSelectInput in;
        in.KyuyoKaisiMM = c.kyuyoKaisi;
        in.SyoyoKaisiKai = c.syoyoKaisi;
        // The month being processed is the one after the last finalised month, or 0 when none is.
        in.KyuyoSyoriMM = c.salaryDone > 0 ? c.salaryDone + 1 : 0;
        for (int m = 1; m <= c.salaryDone; ++m)
            in.kakutei.KyuyoKakutei[std::size_t(m)] = true;
        if (c.bonusMonth > 0) {
            in.SyoyoSyoriKai = 1;
            // Round 1 is index 1 in the finalised flags but index 0 in the pay dates. Mixing the
            // two up would pair a round with another round's date.
            in.kakutei.SyoyoKakutei[1] = true;
            in.SyoyoSikyu[0] = encodeDate(2024, c.bonusMonth, 10);
        }
        const TKikanSelectState s = funcKikanSelectState(in, c.entry);
        EXPECT_EQ(s.StMonth, c.stMonth) << c.entry << " " << c.salaryDone;
        EXPECT_EQ(s.KikanEdno, c.edno) << c.entry << " " << c.salaryDone;
        EXPECT_EQ(s.keepEntry12, c.keep12) << c.entry << " " << c.salaryDone;
    }
    // The round before the first of the year with no pay date set: month
    // 0, not the December of the zero date.
    TKikanSelectInput in;
    in.SyoyoKaisiKai = 2;
    // The outcome equals that of the third case above, where nothing is finalised: April to
    // December, 9 months.
    const TKikanSelectState s = funcKikanSelectState(in, 3);
    EXPECT_EQ(s.KikanEdno, 9);
    EXPECT_FALSE(s.keepEntry12);
    EXPECT_EQ(funcPostKeysText({2, 5}), QStringLiteral("2,5"));
    EXPECT_EQ(funcPostKeysText({}), QString());
}

// Each test lists the items it wants with freeItem, adds values with amount and, where pay dates
// or posts matter, matching payments with history. The gather functions then read these tables,
// and the text functions work on the gathered data alone.
class FreeReports : public AnalysisCompany {
protected:
    void SetUp() override
    {
        AnalysisCompany::SetUp();
        KaisyaDef.SyoriNen = 2024;
        KaisyaDef.TimeTani = 0;
        company().execSQL(QStringLiteral("DELETE FROM \"tBMFreeItem.DB\"; DELETE FROM \"tBMFree.DB\";"
                                         " DELETE FROM \"tBeforeMeisai.DB\"; DELETE FROM \"mPost.DB\""));
        addItem(44, 1, 2, "賞与社保", 5);
        addItem(36, 0, 2, "健保内訳", 2);
        addItem(62, 1, 1, "賞与手当", 2);
        for (int k = 1; k <= 3; ++k)
            employee(k, QStringLiteral("000%1").arg(k), QStringLiteral("社員%1").arg(k), 0);
    }
    // The time setting is put back here as well, because a failed ASSERT leaves a test before its
    // own reset.
    void TearDown() override
    {
        KaisyaDef.TimeTani = 0;
        AnalysisCompany::TearDown();
    }
    // An item must be listed in this table to appear in the reports; an amount alone does not
    // bring it in.
    void freeItem(int key, int kind, int group, int sort)
    {
        db::Query q(company(), QStringLiteral("INSERT INTO \"tBMFreeItem.DB\" (KoumokuKey, ShikyuKubun, ItemGroup, SortKey)"
                                              " VALUES (:K, :Kind, :G, :S)"));
        q.bind(QStringLiteral("K"), key);
        q.bind(QStringLiteral("Kind"), kind);
        q.bind(QStringLiteral("G"), group);
        q.bind(QStringLiteral("S"), sort);
        q.execSQL();
    }
    // A payment of the history with its pay date and post.
    void history(int syain, int kind, int year, int kai, TDateTime sikyubi, int post)
    {
        db::Query q(company(), QStringLiteral("INSERT INTO \"tBeforeMeisai.DB\" (SearchKey, SyainKey, ShikyuKubun,"
                                              " SyoriNen, ShikyuKai, Sikyubi, PostKey) VALUES ((SELECT COALESCE(MAX("
                                              "SearchKey), 0) + 1 FROM \"tBeforeMeisai.DB\"), :S, :Kind, :Y, :Kai,"
                                              " :D, :P)"));
        q.bind(QStringLiteral("S"), syain);
        q.bind(QStringLiteral("Kind"), kind);
        q.bind(QStringLiteral("Y"), year);
        q.bind(QStringLiteral("Kai"), kai);
        if (sikyubi > 0)
            q.bindDate(QStringLiteral("D"), sikyubi);
        else
            q.bind(QStringLiteral("D"), QVariant());
        q.bind(QStringLiteral("P"), post);
        q.execSQL();
    }
    void amount(int syain, int kind, int year, int kai, int item, double value)
    {
        db::Query q(company(), QStringLiteral("INSERT INTO \"tBMFree.DB\" (SearchKey, SyainKey, ShikyuKubun, SyoriNen,"
                                              " ShikyuKai, FreeItemKey, FreeItem) VALUES ((SELECT COALESCE(MAX(SearchKey),"
                                              " 0) + 1 FROM \"tBMFree.DB\"), :S, :Kind, :Y, :Kai, :I, :V)"));
        q.bind(QStringLiteral("S"), syain);
        q.bind(QStringLiteral("Kind"), kind);
        q.bind(QStringLiteral("Y"), year);
        q.bind(QStringLiteral("Kai"), kai);
        q.bind(QStringLiteral("I"), item);
        q.bind(QStringLiteral("V"), value);
        q.execSQL();
    }
    void post(int key, const char* code, const char* name)
    {
        setFields(QStringLiteral("mPost.DB"), QStringLiteral("SearchKey"), key,
                  {{"PostCD", QString::fromUtf8(code)}, {"PostNM", QString::fromUtf8(name)}});
    }
    // The processing year is 2024, so entry 3 with start month 4 opens a window of twelve months
    // at April 2023. stno and edno are positions in it counted from 1, while cells count from 0:
    // positions 1 to 3 are cells[0] to cells[2], April to June.
    TKsChoice trend(QList<int> groups = {1, 2})
    {
        TKsChoice c;
        c.employees = {1, 2, 3};
        c.groups = std::move(groups);
        c.entry = 3;  // April of 2023
        c.stMonth = 4;
        c.stno = 1;
        c.edno = 3;
        return c;
    }
    // The pointer leads into the table passed in and is invalid once that table is replaced. A
    // null result means that no line has the name.
    static const TKsLine* line(const TKsTable& t, const QString& name)
    {
        for (const TKsLine& l : t.lines)
            if (l.name == name)
                return &l;
        return nullptr;
    }
    QStringList textOf(const TTextLines& lines, QChar sep = u'\t')
    {
        // Leaving out the last line end keeps split from adding an empty element.
        return lines.Joined(sep, QStringLiteral("\n"), false).split(u'\n');
    }
    QTemporaryDir dir_;
};

TEST_F(FreeReports, TrendBreakdownItemsAndTheDeductionTotal)
{
    freeItem(14, 0, 1, 1);
    freeItem(35, 0, 2, 1);
    freeItem(36, 0, 2, 2);
    // The link marks item 36 as a part of the health insurance, so adding it to item 35 would
    // count the same money twice.
    setFields(QStringLiteral("tKmkLink.db"), QStringLiteral("SearchKey"), 1, {{"Koujo3", 36}});
    amount(1, 0, 2023, 4, 14, 200000);
    amount(1, 0, 2023, 4, 35, 10000);
    amount(1, 0, 2023, 4, 36, 4000);
    amount(2, 0, 2023, 5, 36, 3000);
    TKsData d = funcKoumokuSuiiGather(trend());
    ASSERT_FALSE(d.noData);
    ASSERT_EQ(d.tables.size(), 1);
    const TKsTable& t = d.tables[0];
    EXPECT_EQ(line(t, QStringLiteral("健保内訳"))->cells[0], Currency::fromYen(4000));
    EXPECT_EQ(line(t, QStringLiteral("控除計"))->cells[0], Currency::fromYen(10000));  // 36 left out
    EXPECT_EQ(line(t, QStringLiteral("控除計"))->total, Currency::fromYen(10000));
    // 200000 less 10000; neither the 4000 of April nor the 3000 of May of item 36 is taken off.
    EXPECT_EQ(line(t, QStringLiteral("差引計"))->total, Currency::fromYen(190000));
    // Item 35 not listed: the breakdown counts.
    company().execSQL(QStringLiteral("DELETE FROM \"tBMFreeItem.DB\" WHERE KoumokuKey = 35"));
    // Gathering again replaces the tables that t refers to, so the lines are looked up afresh from
    // d.
    d = funcKoumokuSuiiGather(trend());
    // 4000 of April and 3000 of May.
    EXPECT_EQ(line(d.tables[0], QStringLiteral("控除計"))->total, Currency::fromYen(7000));
    EXPECT_EQ(line(d.tables[0], QStringLiteral("控除計"))->cells[1], Currency::fromYen(3000));
    // Only deduction items: "控除計" but no "差引計".
    TKsData only = funcKoumokuSuiiGather(trend({2}));
    EXPECT_NE(line(only.tables[0], QStringLiteral("控除計")), nullptr);
    EXPECT_EQ(line(only.tables[0], QStringLiteral("差引計")), nullptr);
    // The temporary tables must be gone after the gathers, or a later report could meet leftovers
    // of this one.
    EXPECT_FALSE(tempTableExists(QStringLiteral("tBMFreeItem")));
    EXPECT_FALSE(tempTableExists(QStringLiteral("mKoumoku")));
}

// Salary cells follow the month of the payment, bonus cells the month of the pay date. Rounds 1 to
// 3 therefore land in June and July and not in the first three cells.
TEST_F(FreeReports, TrendCellsTimesAndBonusMonths)
{
    freeItem(1, 0, 0, 1);   // 残業時間, hours and minutes
    freeItem(14, 0, 1, 1);  // 基本給
    freeItem(61, 1, 1, 2);  // 賞与
    amount(1, 0, 2023, 6, 1, 0.50);
    amount(2, 0, 2023, 6, 1, 0.20);
    amount(1, 0, 2023, 4, 14, 1000);
    amount(1, 0, 2023, 8, 14, 9999);  // outside cells 3-5
    // Rounds 1 and 2 both paid in June; round 3's rows carry two dates of July.
    for (int k = 1; k <= 2; ++k) {
        for (int r = 1; r <= 2; ++r) {
            history(k, 1, 2023, r, encodeDate(2023, 6, 10 + r), 0);
            amount(k, 1, 2023, r, 61, 100000 * r);
        }
    }
    history(1, 1, 2023, 3, encodeDate(2023, 7, 5), 0);
    history(2, 1, 2023, 3, encodeDate(2023, 7, 20), 0);
    amount(1, 1, 2023, 3, 61, 7);
    amount(2, 1, 2023, 3, 61, 8);
    // A round without a pay date counts nowhere.
    history(3, 1, 2023, 4, 0, 0);
    amount(3, 1, 2023, 4, 61, 50);

    // Groups 0 and 1 are attendance and payments.
    TKsChoice c = trend({0, 1});
    c.stno = 3;  // June and July
    c.edno = 4;
    KaisyaDef.TimeTani = 1;
    TKsData d = funcKoumokuSuiiGather(c);
    const TKsTable& t = d.tables[0];
    const TKsLine* time = line(t, QStringLiteral("残業時間"));
    ASSERT_NE(time, nullptr);
    // 50 and 20 minutes make 1 h 10.
    EXPECT_EQ(funcKsValueText(*time, time->cells[2], true), QStringLiteral("1.10"));
    EXPECT_FALSE(time->cells[0].has_value());  // not chosen
    const TKsLine* bonus = line(t, QStringLiteral("賞与"));
    // Two employees with 100000 + 200000 each.
    EXPECT_EQ(bonus->cells[2], Currency::fromYen(600000));  // rounds 1 and 2 of both
    // 7 + 8. The round has two pay dates in July, and joining it by round without the employee
    // would count each amount twice, giving 30.
    EXPECT_EQ(bonus->cells[3], Currency::fromYen(15));      // round 3 once per row
    // The 50 of the undated round 4 would show up here as 600065.
    EXPECT_EQ(bonus->total, Currency::fromYen(600015));
    // The amounts of April and August lie outside the chosen months; the line stays, with blank
    // cells.
    EXPECT_FALSE(line(t, QStringLiteral("基本給"))->cells[0].has_value());
    const std::array<QString, 12> captions = funcKsCaptions(d);
    EXPECT_EQ(captions[2], QStringLiteral("6月"));
    EXPECT_EQ(captions[1], QString());
    KaisyaDef.TimeTani = 0;
    // The time line and the bonus line belonged to the old data, so nothing found before this
    // point may be used after it. Without the time setting the sum is the decimal 0.70.
    d = funcKoumokuSuiiGather(c);
    EXPECT_EQ(funcKsValueText(*line(d.tables[0], QStringLiteral("残業時間")),
                              line(d.tables[0], QStringLiteral("残業時間"))->cells[2], true),
              QStringLiteral("0.70"));
}

TEST_F(FreeReports, TrendTextWholeCompanyAndPerPerson)
{
    addItem(20, 0, 1, "残業手当", 2, 0, 1);  // prints no zeros
    freeItem(14, 0, 1, 1);
    freeItem(20, 0, 1, 2);
    amount(1, 0, 2023, 4, 14, 250000);
    amount(1, 0, 2023, 5, 20, 0);
    amount(2, 0, 2023, 6, 14, 1234567);
    TKsChoice c = trend({1});
    const TKsData whole = funcKoumokuSuiiGather(c);
    const TTextLines lines = funcKoumokuSuiiText(whole, false);
    // A chosen month without an amount prints 0 for 基本給, as May does, whereas 残業手当 with PrnKubun 1
    // stays blank even in its total.
    EXPECT_EQ(textOf(lines), QStringList({"\t4月\t5月\t6月\t計", "基本給\t250000\t0\t1234567\t1484567",
                                          "残業手当\t\t\t\t", "支給計\t250000\t0\t1234567\t1484567"}));
    EXPECT_TRUE(lines.Joined(u'\t', QStringLiteral("\r")).endsWith(u'\r'));
    // With zentai off there is a table per chosen employee, even for employee 3, who has no
    // amounts.
    c.zentai = false;
    const TKsData each = funcKoumokuSuiiGather(c);
    ASSERT_EQ(each.tables.size(), 3);
    const QStringList per = textOf(funcKoumokuSuiiText(each, true));
    EXPECT_EQ(per.mid(0, 6), QStringList({"0001\t社員1", "\t4月\t5月\t6月\t計", "基本給\t250000\t0\t0\t250000",
                                          "残業手当\t\t\t\t", "支給計\t250000\t0\t0\t250000", "0002\t社員2"}));
    // Three employees with five lines each: the person, the captions, two items and the payment
    // total.
    EXPECT_EQ(per.size(), 15);
}

// A payment counts for the post held when it was made and not for one post per employee. Employee
// 1 is 課長 in April and May and 部長 in June, and so appears under both.
TEST_F(FreeReports, SummaryByThePostOfEachPayment)
{
    post(0, "zzzz", "");
    post(2, "0002", "課長");
    post(5, "0005", "部長");
    freeItem(14, 0, 1, 1);
    freeItem(35, 0, 2, 1);
    for (int m = 4; m <= 6; ++m) {
        history(1, 0, 2023, m, encodeDate(2023, m, 25), m < 6 ? 2 : 5);
        amount(1, 0, 2023, m, 14, 1000 * m);
        amount(1, 0, 2023, m, 35, 100);
    }
    history(2, 0, 2023, 4, encodeDate(2023, 4, 25), 0);
    amount(2, 0, 2023, 4, 14, 1234567);
    amount(3, 0, 2023, 4, 14, 777);  // no history row: no post
    TPsChoice c;
    c.employees = {1, 2, 3};
    c.groups = {1, 2};
    c.posts = {0, 2, 5};
    c.stno = 1;
    c.edno = 3;
    // The posts come in the order of their codes: 0002, 0005, zzzz. The first index of amount is
    // the item, the second the post.
    const TPsData d = funcPostKoumokuGather(c);
    ASSERT_FALSE(d.noData);
    ASSERT_EQ(d.posts.size(), 3);
    EXPECT_EQ(d.posts[0].name, QStringLiteral("課長"));
    EXPECT_EQ(d.posts[2].name, QStringLiteral("役職なし"));  // "zzzz" sorts last
    EXPECT_EQ(d.amount[0][0], Currency::fromYen(9000));     // April and May as 課長
    EXPECT_EQ(d.amount[0][1], Currency::fromYen(6000));     // June as 部長
    // 9000 + 6000 + 1234567. The 777 of employee 3 is missing because without a history row there
    // is no post to put it under, not even 役職なし.
    EXPECT_EQ(d.itemTotal(0), Currency::fromYen(1249567));

    // Landscape text: as many fields on every line, "計" last; money
    // grouped with the tab, plain with the comma.
    const QStringList tab = textOf(funcPsYokoText(d, c.totals, u'\t'));
    EXPECT_EQ(tab, QStringList({"\t基本給\t支給計\t健康保険\t控除計\t差引計", "課長\t9,000\t9,000\t200\t200\t8,800",
                                "部長\t6,000\t6,000\t100\t100\t5,900",
                                "役職なし\t1,234,567\t1,234,567\t0\t0\t1,234,567",
                                "計\t1,249,567\t1,249,567\t300\t300\t1,249,267"}));
    const QStringList comma = textOf(funcPsYokoText(d, c.totals, u','), u',');
    // Grouping commas would be read as field separators here, so the amounts go out plain.
    EXPECT_EQ(comma[3], QStringLiteral("役職なし,1234567,1234567,0,0,1234567"));
    for (const QString& l : comma)
        EXPECT_EQ(l.count(u','), 5) << l.toStdString();
    // Portrait text: "#0", the posts on one line.
    EXPECT_EQ(textOf(funcPsTateText(d, c.totals)),
              QStringList({"\t課長\t部長\t役職なし\t計", "基本給\t9000\t6000\t1234567\t1249567",
                           "支給計\t9000\t6000\t1234567\t1249567", "健康保険\t200\t100\t0\t300", "控除計\t200\t100\t0\t300",
                           "差引計\t8800\t5900\t1234567\t1249267"}));
    // No item of the ticked groups, or no post: nothing to print.
    c.groups = {3};
    EXPECT_TRUE(funcPostKoumokuGather(c).noData);
    c.groups = {1};
    c.posts = {};
    EXPECT_TRUE(funcPostKoumokuGather(c).noData);
    // The temporary table must also be gone when a gather ends with nothing to print.
    EXPECT_FALSE(tempTableExists(QStringLiteral("tBMFreeItem")));
}

TEST(PostSets, PortraitSetsAndLandscapeColumns)
{
    // -1 stands for the total column, which follows the last post. A set holds seven columns, so
    // seven posts push the total into a set of its own.
    EXPECT_EQ(funcPsTateSets(3), (QList<QList<int>>{{0, 1, 2, -1}}));
    EXPECT_EQ(funcPsTateSets(7), (QList<QList<int>>{{0, 1, 2, 3, 4, 5, 6}, {-1}}));
    const QList<QList<int>> fifteen = funcPsTateSets(15);
    ASSERT_EQ(fifteen.size(), 3);
    // 15 posts and the total are 16 columns: 7, 7 and 2.
    EXPECT_EQ(fifteen[2], (QList<int>{14, -1}));

    // The hundreds of a key give the group and the rest its place: 203 is the fourth deduction.
    const auto items = [](int pay, int deduct, int total) {
        QList<TFreeItem> out;
        for (int g = 1; g <= 3; ++g)
            for (int n = 0; n < (g == 1 ? pay : g == 2 ? deduct : total); ++n) {
                TFreeItem i;
                i.key = g * 100 + n;
                i.group = g;
                out << i;
            }
        return out;
    };
    const auto names = [](const QList<TPsColumn>& cols, const QList<TFreeItem>& is) {
        QStringList out;
        for (const TPsColumn& c : cols)
            out << (c.kind == TFreeRowKind::Item ? QString::number(is[c.item].key) : funcFreeRowName(c.kind));
        return out;
    };
    const QList<TFreeItem> a = items(5, 4, 2);
    const QStringList cols = names(funcPsYokoColumns(a, {}), a);
    // Five payments, four deductions and their three totals fill the first twelve columns; the
    // items of group 3 come after them.
    EXPECT_EQ(cols.mid(0, 12), QStringList({"100", "101", "102", "103", "104", "支給計", "200", "201", "202", "203",
                                            "控除計", "差引計"}));
    EXPECT_EQ(cols.mid(12), QStringList({"300", "301"}));
    const QList<TFreeItem> twelve = items(12, 0, 0);
    // The total follows the twelfth payment at index 12. value gives an empty string if the list
    // is shorter, so the check fails without reading past the end.
    EXPECT_EQ(names(funcPsYokoColumns(twelve, {}), twelve).value(12), QStringLiteral("支給計"));
    const QList<TFreeItem> noDeduct = items(2, 0, 1);
    EXPECT_EQ(names(funcPsYokoColumns(noDeduct, {}), noDeduct), QStringList({"100", "101", "300"}));
    const QList<TFreeItem> deductOnly = items(0, 2, 0);
    // The net column needs payments as well as deductions, so it is missing here.
    EXPECT_EQ(names(funcPsYokoColumns(deductOnly, {}), deductOnly), QStringList({"200", "201", "控除計"}));
}

}  // namespace
}  // namespace wd::analysis::test
