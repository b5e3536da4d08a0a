// The insurance premium list printed to PDF and read back: the figures in
// their columns, department order with a page and subtotals per
// department, the grand total; and the dialog refusing a finalised month.
#include "socialins/ui/HokeIchiForms.h"

#include "foundation/core/MsgScript.h"
#include "foundation/forms/mDftForm.h"
#include "payreports/ui/tests/ShownAt.h"
#include "shell/WindowRegistry.h"
#include "socialins/ui/SocialInsuranceWindows.h"
#include "socialins/ui/tests/SocialUiFixture.h"

#include <QPushButton>

namespace wd::socialins {
namespace {

using test::shownAt;

// Supplies employee lines with fixed figures, so the expected subtotals can be worked out by hand,
// and frees the global report after each test.
class HokeIchiForm : public test::SocialUi {
protected:
    void TearDown() override
    {
        procFreeReport(MyReport);
        procFreeReportForm();
        SocialUi::TearDown();
    }
    // Builds one employee in up to two department levels; an empty code leaves a level unused. The
    // total v[11] is 14,970 + 14,970.5 + 2,850.125 = 32,790.625, whose fractions show how many
    // decimals a column prints.
    static THokeIchiLine line(const QString& code, const QString& dept1, const QString& dept2, const QString& name1,
                              const QString& name2)
    {
        THokeIchiLine l;
        l.SyainCD = code;
        l.SyainNM = QStringLiteral("社員") + code;
        l.KenkoNO = QStringLiteral("7");
        l.BumonCD = {dept1, dept2, QString(), QString()};
        l.BumonNM = {name1, name2, QString(), QString()};
        l.v[0] = l.v[3] = Currency::fromYen(300000);
        l.v[1] = Currency::fromYen(14970);
        l.v[2] = Currency::fromDouble(14970.5);
        l.v[9] = Currency::fromDouble(2850.125);
        l.v[11] = l.v[1] + l.v[2] + l.v[9];
        return l;
    }
    // Counts whole words that equal w, so a dash inside a longer word is not counted.
    int countWord(const pdfwords::Page& p, const QString& w)
    {
        int n = 0;
        for (const pdfwords::Word& x : p.words)
            n += x.text == w;
        return n;
    }
};

// Two employees share department 01, which has one level; the third is in 01 below 02. That gives
// one subtotal on the first page, and two subtotals and the grand total on the second.
TEST_F(HokeIchiForm, DepartmentsStartTheirPagesAndCloseWithTheirCounts)
{
    const std::vector<THokeIchiLine> lines = {line(QStringLiteral("E1"), QStringLiteral("01"), QString(), QStringLiteral("営業"), QString()),
                                              line(QStringLiteral("E2"), QStringLiteral("01"), QString(), QStringLiteral("営業"), QString()),
                                              line(QStringLiteral("E3"), QStringLiteral("02"), QStringLiteral("01"), QStringLiteral("工場"), QStringLiteral("第一"))};
    THokeIchiHeader h;
    h.kind = 0;
    h.round = 7;
    h.departments = true;
    h.makeDay = 0;
    KaisyaDef.KyuyoTaisyoMM = 1;
    procHokeIchiMake(lines, h);
    const auto pages = printtest::printedPages(pdf(QStringLiteral("hoken.pdf")));
    ASSERT_EQ(pages.size(), 2u);
    // The height left for the body divided by its 32 rows: 164 / 32 = 5.125 mm. The body starts at
    // 35 and the text lies 1 mm below the top of its row, so E2 is expected at 41.125.
    const double row = (190.0 - 15 - 10 - 1) / 32;
    EXPECT_TRUE(shownAt(pages[0], QStringLiteral("E1"), 21, 35 + 1, 0));
    EXPECT_TRUE(shownAt(pages[0], QStringLiteral("E2"), 21, 35 + row + 1, 0));
    // Only the first level has a code in the first department.
    EXPECT_TRUE(shownAt(pages[0], QStringLiteral("営業計"), 37, 35 + 2 * row + 1, 0));
    EXPECT_TRUE(pages[0].find(QStringLiteral("(2名)")));
    EXPECT_EQ(countWord(pages[0], QStringLiteral("-")), 2) << "no bases on a subtotal";
    EXPECT_TRUE(shownAt(pages[1], QStringLiteral("E3"), 21, 35 + 1, 0)) << "a new department, a new page";
    // The subtotals close from the deepest level outwards: the section in row 1, its department in
    // row 2, then the grand total in row 3.
    EXPECT_TRUE(shownAt(pages[1], QStringLiteral("第一計"), 37, 35 + row + 1, 0));
    EXPECT_TRUE(shownAt(pages[1], QStringLiteral("工場計"), 37, 35 + 2 * row + 1, 0));
    EXPECT_TRUE(shownAt(pages[1], QStringLiteral("合"), 37, 35 + 3 * row + 1, 0));
    EXPECT_TRUE(pages[1].find(QStringLiteral("(3名)")));
    // The department path of the page, deepest level first.
    EXPECT_TRUE(pages[1].find(QStringLiteral("第一－工場")));
    EXPECT_TRUE(pages[0].find(QStringLiteral("7月分給与")));
    // Figures: the base in thousands, the shares, the employer's employment share to 0.001.
    EXPECT_TRUE(shownAt(pages[0], QStringLiteral("300千"), 20 + 69, 36, 1));
    // The column offsets are added to a left margin of 20 mm. The last argument is 1 because
    // figures are placed by their right edge.
    EXPECT_TRUE(shownAt(pages[0], QStringLiteral("14,970"), 20 + 85, 36, 1));
    EXPECT_TRUE(shownAt(pages[0], QStringLiteral("14,970.50"), 20 + 103, 36, 1));
    EXPECT_TRUE(shownAt(pages[0], QStringLiteral("2,850.125"), 20 + 215, 36, 1));
    // The grand total spans both pages: 3 × 14,970 = 44,910.
    EXPECT_TRUE(shownAt(pages[1], QStringLiteral("44,910"), 20 + 85, 35 + 3 * row + 1, 1)) << "three employees";
}

TEST_F(HokeIchiForm, TheSalaryMonthLabelFollowsThePayMonthSetting)
{
    // Setting 0 names the month before the pay month, 1 the same month and 2 the month after. The
    // first and the last case cross the turn of the year: January gives 12 and December gives 1.
    const struct {
        int setting, month;
        const char* text;
    } cases[] = {{0, 1, "12月分給与"}, {0, 7, "6月分給与"}, {1, 7, "7月分給与"}, {2, 12, "1月分給与"}};
    for (const auto& c : cases) {
        KaisyaDef.KyuyoTaisyoMM = c.setting;
        EXPECT_EQ(funcHokeIchiPeriod(0, c.month), QString::fromUtf8(c.text));
    }
}

TEST_F(HokeIchiForm, AFinalisedMonthCannotBeListed)
{
    salaryMonthsDone(7);
    // Set inside the callback and tested at the end, so the test fails if the dialog never opened
    // and its checks never ran.
    bool checked = false;
    payreports::test::runWithDialog<TmdlPrnHokeIchi>([] { procPrnHokeIchi(); },
                                                     [&](TmdlPrnHokeIchi& d) {
                                                         checked = true;
                                                         EXPECT_TRUE(d.cboxKyuyo->isChecked());
                                                         EXPECT_EQ(d.lblJyotai->text(),
                                                                   QStringLiteral("給与データは確定済みのため印刷処理は行えません。"));
                                                         // Printing and preview are both barred, so Esc is
                                                         // the way out, and afterwards no report may exist.
                                                         EXPECT_FALSE(d.btnOk->isEnabled());
                                                         EXPECT_FALSE(d.btnPreview->isEnabled());
                                                         d.btnEsc->click();
                                                     });
    EXPECT_TRUE(checked);
    EXPECT_EQ(MyReport, nullptr);
}

TEST(SocialInsuranceMenu, ThePremiumListIsReachedByName)
{
    // The registry is shared by the whole program. It is emptied before, so an older entry cannot
    // satisfy the check, and after, so these entries do not reach other tests.
    clearRegistry();
    registerSocialInsuranceWindows();
    EXPECT_TRUE(isRegistered(QStringLiteral("procPrnHokeIchi")));
    clearRegistry();
}

}  // namespace
}  // namespace wd::socialins
