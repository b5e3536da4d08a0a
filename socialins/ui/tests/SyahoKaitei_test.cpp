// The premium revision list and the notices printed to PDF and read back:
// sixteen employees a list page, four notices a sheet, the changed rows
// only, and the pay month the new deduction starts with.
#include "socialins/ui/SyahoKaiteiForms.h"

#include "foundation/core/MsgScript.h"
#include "shell/WindowRegistry.h"
#include "socialins/GradeTable.h"
#include "socialins/ui/SocialInsuranceWindows.h"
#include "socialins/ui/tests/SocialUiFixture.h"
#include "socialins/uSyaho.h"

namespace wd::socialins {
namespace {

using test::shownAt;

// Covers the revision list, the notices and two text helpers. The notice test goes the whole way:
// rows are stored, select() picks them, procKaiteiTuutiMake lays them out and the PDF is read
// back. The list test fills its rows by hand, so its figures depend on the rates given there and
// not on stored data. The helper tests need no printing but do depend on the company settings in
// KaisyaDef.
class KaiteiForms : public test::SocialUi {
protected:
    void SetUp() override
    {
        SocialUi::SetUp();
        salaryMonthsDone(6, 7);
        SyahoWorkYY = 2024;
        SyahoWorkMM = 7;
    }
    void TearDown() override
    {
        procFreeReport(MyReport);
        procFreeReportForm();
        SocialUi::TearDown();
    }
    // An annual determination from 280,000 to the average of the pay.
    void teijiRow(int key, double pay)
    {
        // The employee belongs to department 1, which the notice test gives its code before the
        // rows are selected.
        insured(key, {{"SyainCD", QStringLiteral("E%1").arg(key, 2, 10, QLatin1Char('0'))}, {"Bumon", 1}});
        QVariantMap f{{"SiharaiKiso3MM", 4},     {"SiharaiKiso2MM", 5},     {"SiharaiKiso1MM", 6},
                      {"SiharaiKiso3DD", 30},    {"SiharaiKiso2DD", 31},    {"SiharaiKiso1DD", 30},
                      {"HousyuKinsen3", pay},    {"HousyuKinsen2", pay},    {"HousyuKinsen1", pay},
                      {"KenkoGetugaku", 280000.0}, {"KonenGetugaku", 280000.0}, {"SanKisoRepMakeKbn", 1},
                      {"TeijiFlg", true},        {"TeijiExecFlg", true},    {"SyuseiFlg", true}};
        // Fills eight rate fields, two insurances by two shares by two times, with names such as
        // KenkoRituSBT. Health gets 50 per mille and pension 91.5 throughout, so a changed premium
        // comes from the amount and not from the rate.
        for (const char* kind : {"Kenko", "Konen"})
            for (const char* share : {"S", "B"})
                for (const char* time : {"B", "A"})
                    f[QStringLiteral("%1Ritu%2%3T").arg(QLatin1String(kind), QLatin1String(share), QLatin1String(time))] =
                        QString::fromLatin1(kind) == QStringLiteral("Kenko") ? 50.0 : 91.5;
        syahoRow(key, 2024, 7, f);
    }
    // The heading names September, the month the revision takes effect, though the rows are stored
    // under July.
    TKaiteiHeader header(const QString& title)
    {
        TKaiteiHeader h;
        h.title = title;
        h.teiji = true;
        h.year = 2024;
        h.month = 9;
        h.makeDay = encodeDate(2024, 9, 2);
        return h;
    }
    // With revisedOnly set, employees whose amount stays the same are left out: of the six stored
    // below, five come back.
    std::vector<TKaiteiRow> select(KaiteiReport report, bool revisedOnly)
    {
        TKaiteiChoice c;
        c.report = report;
        c.teiji = true;
        c.revisedOnly = revisedOnly;
        return funcKaiteiRowsSelect(company(), grades, c);
    }
    GradeTable grades;
};

TEST_F(KaiteiForms, FiveChangedEmployeesGiveNoticesOnTwoSheetsAndTheUnchangedNone)
{
    // Department 1 gets its code here, because teijiRow stores just the key.
    setFields(QStringLiteral("mBumon.DB"), QStringLiteral("SearchKey"), 1, {{"BumonCD1", "01"}});
    for (int k = 1; k <= 5; ++k)
        teijiRow(k, 300000);
    teijiRow(6, 280000);  // determined at the amount it had
    const auto rows = select(KaiteiReport::KaiteiTuuti, true);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(select(KaiteiReport::KaiteiItiran, false).size(), 6u) << "the list without the tick shows all six";

    procKaiteiTuutiMake(rows, grades, header(QStringLiteral("社会保険料改定通知書")));
    const auto pages = printtest::printedPages(pdf(QStringLiteral("tuuti.pdf")));
    ASSERT_EQ(pages.size(), 2u);
    int titles[2] = {};
    // The title is printed once on each notice, so counting it counts the notices: four on the
    // first sheet and one on the second.
    for (size_t p = 0; p < 2; ++p)
        for (const pdfwords::Word& w : pages[p].words)
            titles[p] += w.text == QStringLiteral("社会保険料改定通知書");
    EXPECT_EQ(titles[0], 4);
    EXPECT_EQ(titles[1], 1);
    // The second notice of the sheet, a quarter of the printable height
    // down: health 50 per mille of 280,000 rounded down, then of 300,000.
    const double q = 271.0 / 4;
    EXPECT_TRUE(shownAt(pages[0], QStringLiteral("14,000"), 20 + 59, 10 + q + 41, 1));
    EXPECT_TRUE(shownAt(pages[0], QStringLiteral("15,000"), 20 + 59, 10 + q + 46, 1));
    EXPECT_TRUE(shownAt(pages[0], QStringLiteral("1,000"), 20 + 59, 10 + q + 51, 1));
    // Searched in the page's whole text, as the phrase need not be a word of its own.
    EXPECT_TRUE(pages[0].allText().contains(QStringLiteral("令和6年9月分より")));
}

TEST_F(KaiteiForms, SeventeenEmployeesStartASecondListPage)
{
    std::vector<TKaiteiRow> rows;
    for (int k = 1; k <= 17; ++k) {
        TKaiteiRow r;
        r.SyainCD = QStringLiteral("E%1").arg(k, 2, 10, QLatin1Char('0'));
        r.SyainNM = QStringLiteral("社員%1").arg(k);
        r.KenkoFlg = true;
        r.JyuzenKenpo = Currency::fromYen(280000);
        r.KetteiKenpo = Currency::fromYen(300000);
        // Both shares and both times get 50 per mille, so the employer's and the employee's halves
        // are equal and the whole health premium on 280,000 is 28,000.
        for (int w = 0; w < 2; ++w) {
            r.Ritu[1][0][0][w] = 50;
            r.Ritu[1][0][1][w] = 50;
        }
        rows.push_back(r);
    }
    // SetUp left July here; the list is made for September, like its header.
    SyahoWorkMM = 9;
    TKaiteiHeader h = header(QStringLiteral("社会保険料改定通知一覧表"));
    h.burden = BurdenEmployer;
    procKaiteiItiranMake(rows, grades, h);
    const auto pages = printtest::printedPages(pdf(QStringLiteral("itiran.pdf")));
    ASSERT_EQ(pages.size(), 2u);
    // Without a health number the stroke and the code read as one word.
    EXPECT_TRUE(shownAt(pages[1], QStringLiteral("／E17"), 20 + 16, 43.5, 0));
    // Employer share of health, current line: 28,000 less 14,000.
    EXPECT_TRUE(shownAt(pages[0], QStringLiteral("14,000.00"), 20 + 88, 40.5, 1));
    EXPECT_TRUE(shownAt(pages[0], QStringLiteral("21"), 20 + 54, 40.5, 1)) << "grade 21";
    // The third line of the employee, 10 mm below the current one: 300,000 less 280,000.
    EXPECT_TRUE(shownAt(pages[0], QStringLiteral("20,000"), 20 + 72, 50.5, 1)) << "the amount's difference";
    EXPECT_TRUE(pages[0].find(QStringLiteral("負担区分：事業主分")));
    EXPECT_TRUE(shownAt(pages[0], QStringLiteral("令和6年9月分"), 110, 20, 2));
}

TEST_F(KaiteiForms, TheFirstPayMonthFollowsTheCollectionLag)
{
    // 1 gives Western years in the text, where the fixture's 0 gives era years such as 令和6年.
    KaisyaDef.GengoKubun = 1;
    // The lag is added to the revision month and carries into the next year: October plus 2 is
    // December 2017, while November 2016 plus 2 is January 2017. With a lag of 1, September
    // becomes October.
    KaisyaDef.CyousyuTaisyo = 2;
    EXPECT_EQ(funcKaiteiPayMonthText(2017, 10, QString()), QStringLiteral("2017年12月分"));
    EXPECT_EQ(funcKaiteiPayMonthText(2016, 11, QString()), QStringLiteral("2017年1月分"));
    KaisyaDef.CyousyuTaisyo = 1;
    EXPECT_EQ(funcKaiteiPayMonthText(2016, 9, QString()), QStringLiteral("2016年10月分"));

    int y = 0, m = 0;
    bool teiji = false;
    // The label of an annual determination names no month, so the 9 has to come from the date
    // after the star. The next entry has no space after its star and is read just as well.
    EXPECT_TRUE(funcKaiteiEntryChoice(QStringLiteral("2024年 定時決定                        * 2024/09/01"), y, m, teiji));
    EXPECT_TRUE(teiji);
    EXPECT_EQ(y * 100 + m, 202409);
    EXPECT_TRUE(funcKaiteiEntryChoice(QStringLiteral("2024年 10月改定                        *2024/10/01"), y, m, teiji));
    EXPECT_FALSE(teiji);
    // An empty entry is refused through the return value, so a caller has to look at that before
    // using the year and month.
    EXPECT_FALSE(funcKaiteiEntryChoice(QString(), y, m, teiji));
}

// The suite name is also used by the ledger tests, so the test names under it have to stay
// different.
TEST(SocialInsuranceMenu, TheRevisionReportsAreReachedByName)
{
    clearRegistry();
    registerSocialInsuranceWindows();
    for (const char* name : {"procPRSyahoKaiteiItiranList", "procPRSyahoKaiteiList"})
        EXPECT_TRUE(isRegistered(QString::fromLatin1(name))) << name;
    clearRegistry();
}

}  // namespace
}  // namespace wd::socialins
