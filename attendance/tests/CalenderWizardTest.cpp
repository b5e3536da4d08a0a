// The calendar wizard's rules: the page order, the checks, the limits of
// count and intervals, the closing dates, and the record it gives, read
// back into its entries.
#include "attendance/CalenderWizard.h"
#include "platform/core/datetime.h"

#include <gtest/gtest.h>

namespace wd::attendance::test {
namespace {

// Tests the wizard's rules as functions on values passed in, without a window or a database.
// TCalenderWizValues holds what the pages show, largely positions in lists, while TCalender holds
// the keys and days to be stored; procWizardValueGet leads from the first to the second and
// funcWizardInit back. funcPageCheck takes a page number, or 0 to check the pages together and
// name the one that fails.
const std::vector<TComb> kDesigns = {{1, QStringLiteral("月給者")}, {9, QStringLiteral("時給")}};
// Position and key differ for the first two: position 0 is key 4 and position 1 key 7, while
// position 2 is key 2.
const std::vector<TComb> kPatterns = {{4, QStringLiteral("日勤")}, {7, QStringLiteral("夜勤")}, {2, QStringLiteral("明け")}};

TEST(CalenderWizard, ThePagesInOrder)
{
    // Next from page 1 through the holiday method's page to 11, and back.
    const std::vector<int> none = {1, 2, 5, 6, 7, 8, 11};
    const std::vector<int> weekly = {1, 2, 5, 6, 7, 8, 9, 11};
    const std::vector<int> byWeek = {1, 2, 5, 6, 7, 8, 10, 11};
    // The method decides at one fork: after page 8 it leads to 11, 9 or 10 for 0, 1 or 2. On the
    // way back it decides again at page 11.
    for (const auto& [kbn, pages] : {std::pair{0, none}, std::pair{1, weekly}, std::pair{2, byWeek}}) {
        for (size_t i = 0; i + 1 < pages.size(); ++i) {
            EXPECT_EQ(funcWizardNext(pages[i], kbn), pages[i + 1]) << kbn << ": " << pages[i];
            EXPECT_EQ(funcWizardBack(pages[i + 1], kbn), pages[i]) << kbn << ": " << pages[i + 1];
        }
    }
    EXPECT_EQ(funcWizardNext(11, 0), 11);
    EXPECT_EQ(funcWizardBack(1, 0), 1);
    EXPECT_EQ(funcWizardNext(3, 0), 3) << "pages 3 and 4 are never shown";
}

TEST(CalenderWizard, TheChecks)
{
    TCalenderWizValues v;
    v.name = QStringLiteral("　 ");
    EXPECT_EQ(funcPageCheck(1, v, 3).focus, TWizardCheck::Name);
    EXPECT_EQ(funcPageCheck(0, v, 3).page, 1);
    // A name the column cannot hold whole is refused, never cut.
    for (const QString& name : {QString(11, u'本'), QStringLiteral("本社\n工場"), QStringLiteral("本社😀")}) {
        // Eleven characters are one too many, as ten pass below. The other two names are short
        // enough and fail for what they contain: a line break, and a character that takes two
        // QChars.
        v.name = name;
        const TWizardCheck c = funcPageCheck(1, v, 3);
        EXPECT_EQ(c.focus, TWizardCheck::Name) << name.toStdString();
        EXPECT_TRUE(c.message.contains(QStringLiteral("カレンダー名"))) << c.message.toStdString();
    }
    v.name = QString(10, u'本');
    EXPECT_TRUE(funcPageCheck(1, v, 3).ok());
    v.name = QStringLiteral("本社");
    EXPECT_TRUE(funcPageCheck(1, v, 0).ok());
    // A design without patterns is not left forward nor finished.
    const TWizardCheck design = funcPageCheck(2, v, 0);
    // The last argument is the number of patterns the chosen design has. Page 1 passed with 0,
    // page 2 does not.
    EXPECT_EQ(design.focus, TWizardCheck::Design);
    EXPECT_EQ(design.message, QStringLiteral("勤務体系が設定されていません。,別の明細グループを指定して下さい。"));
    EXPECT_EQ(funcPageCheck(0, v, 0).page, 2);
    // A rotation with every interval in use 0 is refused; the adjustment
    // takes no part.
    v.kinmuSet = 1;
    v.kinmuCnt = 3;
    // With a count of 3, entries 0 to 2 are in use and all are 0; the 5 in entry 3 lies beyond the
    // count. One interval above 0 is enough, as the next set of values shows.
    v.kankaku = {0, 0, 0, 5, 0, 9};
    const TWizardCheck shift = funcPageCheck(6, v, 3);
    EXPECT_EQ(shift.focus, TWizardCheck::Kankaku1);
    EXPECT_EQ(shift.message, QStringLiteral("シフト勤務の間隔が指定されていません。,間隔を指定して下さい。"));
    EXPECT_EQ(funcPageCheck(0, v, 3).page, 6);
    v.kankaku = {0, 5, 0, 0, 0, 0};
    EXPECT_TRUE(funcPageCheck(6, v, 3).ok());
    EXPECT_TRUE(funcPageCheck(0, v, 3).ok());
    v.kinmuSet = 0;
    v.kankaku = {};
    EXPECT_TRUE(funcPageCheck(6, v, 3).ok()) << "one pattern needs no interval";
}

TEST(CalenderWizard, TheLimits)
{
    // A rotation takes 2 to 5 patterns, so 1 is raised and 9 lowered.
    EXPECT_EQ(funcKinmuCntClamp(true, 1), 2);
    EXPECT_EQ(funcKinmuCntClamp(true, 9), 5);
    EXPECT_EQ(funcKinmuCntClamp(true, 4), 4);
    EXPECT_EQ(funcKinmuCntClamp(false, 1), 1);
    EXPECT_EQ(funcKankakuClamp(400), 366);
    EXPECT_EQ(funcKankakuClamp(-3), 0);
    EXPECT_EQ(funcKinmuRowsShown(1), (std::array<bool, 6>{true, false, false, false, false, false}));
    EXPECT_EQ(funcKinmuRowsShown(2), (std::array<bool, 6>{true, true, false, false, false, true})) << "the adjustment from 2";
    EXPECT_EQ(funcKinmuRowsShown(5), (std::array<bool, 6>{true, true, true, true, true, true}));
}

TEST(CalenderWizard, TheClosingDates)
{
    // Pay on the 25th of the closing month; closing on the 20th or the end.
    EXPECT_EQ(funcWizardGetudo(encodeDate(2024, 1, 25), encodeDate(2024, 1, 20)), 1);
    // The result is the closing month less the pay month, plus 1: January against February gives
    // 0. The next case crosses the year, where January follows December and gives 2.
    EXPECT_EQ(funcWizardGetudo(encodeDate(2024, 2, 5), encodeDate(2024, 1, 31)), 0) << "closing in the month before";
    EXPECT_EQ(funcWizardGetudo(encodeDate(2023, 12, 25), encodeDate(2024, 1, 10)), 2) << "closing in the month after";
    // Choice 0 closes in the month before pay, so pay on 5 February starts the list at 31 January.
    // Position 28 is the month's end and follows each month's length: 31, then 29.
    const QStringList dates = funcWizardSimebiDates(encodeDate(2024, 2, 5), 0, 28);
    ASSERT_EQ(dates.size(), 12);
    EXPECT_EQ(dates[0], QStringLiteral("2024年1月31日"));
    EXPECT_EQ(dates[1], QStringLiteral("2024年2月29日"));
    EXPECT_EQ(dates[11], QStringLiteral("2024年12月31日"));
    EXPECT_EQ(funcWizardSimebiDates(encodeDate(2024, 1, 25), 1, 19)[0], QStringLiteral("2024年1月20日"));
}

TEST(CalenderWizard, TheRecordItGivesAndTakesBack)
{
    TCalender from;
    procCalenderInit(from);
    from.Searchkey = 3;
    from.TiSouHasuuTani = 15;
    from.TiSouHasuuKbn = 2;
    from.TimeStampTani = 5;
    TCalenderWizValues v;
    v.name = QStringLiteral("工場");
    v.design = 1;
    v.simebi = 19;
    v.getudo = 1;
    v.kyuujituUse = 1;
    v.kyuujituKbn = 1;
    v.weekly = {2, 0, 0, 0, 0, 0, 1};
    v.weeks[3][0] = 2;  // not the chosen method
    v.kinmuSet = 1;
    v.kinmuCnt = 3;
    // Positions 1, 0, 2 become keys 7, 4, 2. Entries 3 and 4 lie beyond the count and are stored
    // as 0, although position 0 would be key 4; entry 5, the adjustment, is kept as key 7.
    v.kinmu = {1, 0, 2, 0, 0, 1};
    v.kankaku = {4, 3, 2, 9, 9, 1};
    v.sumKbn = 1;
    const TCalender c = procWizardValueGet(v, kDesigns, kPatterns, from);
    EXPECT_EQ(c.CalenderNM, QStringLiteral("工場"));
    EXPECT_EQ(c.MDesign, 9);
    EXPECT_EQ(c.Simebi, 20);
    EXPECT_EQ(c.SimebiKbn, 1);
    EXPECT_EQ(c.KyuujituMUse, 2) << "company holidays without substitutes";
    EXPECT_EQ(c.Kyuujitu[0], (std::array<int, 7>{2, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(c.Kyuujitu[3][0], 0) << "only week 1's choices are stored";
    EXPECT_EQ(c.KinmuCnt, 3);
    EXPECT_EQ(c.Kinmu, (std::array<int, 7>{7, 4, 2, 0, 0, 7, 0}));
    EXPECT_EQ(c.KinmuKankaku, (std::array<int, 7>{4, 3, 2, 0, 0, 1, 0}));
    EXPECT_EQ(c.SumKbn, 1);
    EXPECT_EQ(c.Searchkey, 0) << "the window puts the key back";
    EXPECT_EQ(c.TiSouHasuuTani, 15) << "a re-set keeps what the wizard does not ask";
    EXPECT_EQ(c.TiSouHasuuKbn, 2);
    EXPECT_EQ(c.TimeStampTani, 5);

    // Read back into the wizard: the same entries, weekly ones on page 9.
    const TCalenderWizValues back = funcWizardInit(c, funcWizardDesignIndex(c, kDesigns), kPatterns, 20, encodeDate(2024, 1, 25),
                                                   encodeDate(2024, 1, 20));
    EXPECT_EQ(back.design, 1);
    EXPECT_EQ(back.simebi, 19);
    EXPECT_EQ(back.getudo, 1);
    EXPECT_EQ(back.kyuujituUse, 1);
    EXPECT_EQ(back.weekly, v.weekly);
    EXPECT_EQ(back.kinmuCnt, 3);
    EXPECT_EQ(back.kinmu[0], 1);
    EXPECT_EQ(back.kinmu[2], 2);
    EXPECT_EQ(back.kinmu[5], 1);
    EXPECT_EQ(back.kinmu[3], 0) << "a pattern not among the design's: the first";
    EXPECT_EQ(back.sumKbn, 1);

    // Every week its own row: all 35 choices, week 4's Sunday included.
    v.kyuujituKbn = 2;
    for (int w = 0; w < 5; ++w)
        for (int d = 0; d < 7; ++d)
            v.weeks[size_t(w)][size_t(d)] = (w + d) % 3;
    const TCalender byWeek = procWizardValueGet(v, kDesigns, kPatterns, from);
    // With method 2 the weekly choices are passed over: row 0 is 0, 1, 2, 0, 1, 2, 0 and not the
    // 2, 0, 0, 0, 0, 0, 1 in weekly.
    EXPECT_EQ(byWeek.Kyuujitu, v.weeks);
    EXPECT_EQ(funcWizardInit(byWeek, 1, kPatterns, 99, 0, 0).weeks, v.weeks);
    // byWeek holds Simebi 20, but 99 is passed and 28 comes back: the closing day shown is taken
    // from the argument, not from the record.
    EXPECT_EQ(funcWizardInit(byWeek, 1, kPatterns, 99, 0, 0).simebi, 28) << "the month's end";

    // One pattern all year: the count is 1 and only the first pattern kept.
    v.kinmuSet = 0;
    const TCalender one = procWizardValueGet(v, kDesigns, kPatterns, from);
    EXPECT_EQ(one.KinmuCnt, 1);
    // v still carries a count of 3 and an adjustment; neither reaches the record.
    EXPECT_EQ(one.Kinmu, (std::array<int, 7>{7, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(funcWizardDesignIndex(one, {}), -1);
    // -1 stands for an empty list; a key not found in a filled list gave 0 above.
    EXPECT_EQ(funcWizardInit(one, 0, {}, 20, 0, 0).kinmu[0], -1) << "no pattern to choose";
}

}  // namespace
}  // namespace wd::attendance::test
