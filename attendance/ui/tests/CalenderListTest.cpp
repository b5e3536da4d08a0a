// "カレンダー情報一覧表" read back from PDF: a landscape page per calendar
// in key order, the weekday table only where there are weekly days off,
// the rotation with its intervals, at most twenty rules beginning with the
// scheduled hours, limits above 24 hours, the creation date only when
// asked, and nothing chosen.
#include "attendance/ui/tests/SGListFixture.h"
#include "attendance/ui/mPrnCalender.h"
#include "foundation/core/MsgScript.h"
#include "foundation/printing/gReport.h"

#include <QDir>
#include <cmath>

namespace wd::attendance::test {
namespace {

// Positions are in millimetres, and the tests add the place within the band: a field at 45 is
// expected at 65 on the page.
constexpr double kLeft = 20, kTop = 40;  // the detail band on the page

// Sets up two contrasting calendars, so that each optional part of the printed page is seen once
// present and once absent. Calendar 3 has a rotation of three patterns, a day off in week 4 and
// two rules; calendar 1 has one pattern, no weekly days off and thirty rules. The tests build the
// report with procPrnCalenderMake, print it to PDF and check words and positions.
class CalenderList : public SGListFixture {
protected:
    void SetUp() override
    {
        SGListFixture::SetUp();
        exec(QStringLiteral("INSERT INTO tMeisaiDesign (SearchKey, SikyuKbn, GroupNM) VALUES (9, 0, '時給')"));
        // Cleared first, so that keys 1 and 2 are free and the pattern names on the page are
        // known.
        exec(QStringLiteral("DELETE FROM mKinmu"));
        exec(QStringLiteral("INSERT INTO mKinmu (Searchkey, SortKey, KinmuNM, MDesign) VALUES (1, 1, '日勤', 9), (2, 2, '夜勤', 9)"));
        // Calendar 3 first in the list, printed second.
        exec(QStringLiteral("INSERT INTO mCalend (Searchkey, SortKey, CalenderNM, MDesign, Simebi, KyuujituMUse, KyuujituKbn, "
                            "KinmuSetKbn, KinmuCnt, Kinmu1, Kinmu2, Kinmu3, Kinmu6, KinmuKankaku1, KinmuKankaku2, KinmuKankaku3, "
                            "KinmuKankaku6, Kyuujitu4Sun, SumKbn, TiSouHasuuTani, TiSouHasuuKbn) VALUES "
                            "(3, 1, 'シフト勤務', 9, 20, 0, 2, 1, 3, 1, 2, 1, 2, 4, 3, 2, 1, 2, 1, 15, 1), "
                            "(1, 2, '本社', 9, 99, 1, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)"));
        // Limits are stored as hours with the minutes behind the point: 45.3 is printed as 45:30,
        // not as 45:18.
        exec(QStringLiteral("INSERT INTO tCalTod (Calender, Komoku, MinimumTime, MaximumTime, HasuuTani, HasuuKbn) VALUES "
                            "(3, 10, 0, 45.3, 30, 1), (3, 87, 1, 8.3, 0, 0)"));
        // Calendar 1: more rules than a page holds.
        exec(QStringLiteral("INSERT INTO tCalTod (Calender, Komoku) SELECT 1, SearchKey FROM mKoumoku WHERE SearchKey <= 30"));
    }
};

TEST_F(CalenderList, APagePerCalendarInKeyOrder)
{
    // The keys are passed as 3, 1 but the pages come as 1, 3. The last argument, 87, is the item
    // of the scheduled hours, which moves that rule to the top although item 10 has the lower key.
    ASSERT_TRUE(procPrnCalenderMake(company, {3, 1}, true, encodeDate(2024, 5, 1), 87));
    const auto pages = print();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_GT(pages[0].width, pages[0].height) << "landscape";
    const pdfwords::Page& plain = pages[0];
    const pdfwords::Page& shift = pages[1];
    // A missing word is reported and replaced by an empty one, so the remaining checks still run.
    const auto at = [](const pdfwords::Page& p, const QString& word) {
        const pdfwords::Word* w = p.find(word);
        EXPECT_TRUE(w) << word.toStdString() << " in " << p.allText().toStdString();
        return w ? *w : pdfwords::Word{};
    };
    // The plain calendar: no weekday table, one pattern without interval.
    EXPECT_NEAR(at(plain, QStringLiteral("本社")).xMin, kLeft + 45, 0.2);
    // Calendar 1 has 99 as its closing day, which is printed as the end of the month instead of a
    // number.
    EXPECT_TRUE(text(plain).contains(QStringLiteral("末日")));
    EXPECT_TRUE(text(plain).contains(QStringLiteral("使用しない")));
    EXPECT_TRUE(text(plain).contains(QStringLiteral("設定しない")));
    EXPECT_FALSE(plain.find(QStringLiteral("毎週")));
    EXPECT_FALSE(plain.find(QStringLiteral("土")));
    EXPECT_TRUE(text(plain).contains(QStringLiteral("すべて同じ勤務体系で指定する")));
    EXPECT_FALSE(text(plain).contains(QStringLiteral("日勤1日")));
    // Twenty rules of thirty, from item 1 on (no scheduled-hours rule).
    EXPECT_TRUE(plain.find(QStringLiteral("出勤日数")));
    EXPECT_TRUE(plain.find(QStringLiteral("遅刻回数")));
    EXPECT_FALSE(plain.find(QStringLiteral("所定内勤")));

    // The rotation: weeks by row, three patterns and the adjustment.
    EXPECT_NEAR(at(shift, QStringLiteral("シフト勤務")).xMin, kLeft + 45, 0.2);
    const pdfwords::Word week4 = at(shift, QStringLiteral("４週目"));
    EXPECT_NEAR(week4.xMin, kLeft + 45, 0.2);
    const pdfwords::Word week1 = at(shift, QStringLiteral("１週目"));
    // Week rows are 5 mm apart, so week 4 lies 15 mm below week 1.
    EXPECT_NEAR(week4.yMin - week1.yMin, 15, 0.2);
    const pdfwords::Word tue = at(shift, QStringLiteral("火"));
    // Weekday columns are 10 mm wide from Sunday at 65, which puts Tuesday at 85 and Saturday at
    // 125.
    EXPECT_NEAR((tue.xMin + tue.xMax) / 2, kLeft + 85, 0.2);
    EXPECT_NEAR(week1.yMin - tue.yMin, 5, 0.2);
    const pdfwords::Word sat = at(shift, QStringLiteral("土"));
    EXPECT_NEAR((sat.xMin + sat.xMax) / 2, kLeft + 125, 0.2);
    // The 2 in Kyuujitu4Sun is the one such day off in the data, so the word must appear once,
    // under Sunday in the row of week 4.
    int legal = 0;
    for (const pdfwords::Word& w : shift.words)
        if (w.text == QStringLiteral("法休")) {
            ++legal;
            EXPECT_NEAR((w.xMin + w.xMax) / 2, kLeft + 65, 0.2);
            EXPECT_NEAR(w.yMin - week4.yMin, 0, 0.2);
        }
    EXPECT_EQ(legal, 1);
    EXPECT_NEAR(at(shift, QStringLiteral("勤務体系３")).xMin, kLeft + 45, 0.2);
    EXPECT_FALSE(shift.find(QStringLiteral("勤務体系４")));
    const pdfwords::Word adjust = at(shift, QStringLiteral("勤務体系端数"));
    // The adjustment keeps a fixed place five rows below the first pattern, 5 × 5 = 25 mm, even
    // though only three patterns are printed.
    EXPECT_NEAR(adjust.yMin - at(shift, QStringLiteral("勤務体系１")).yMin, 25, 0.2);
    // Pattern names at 75, intervals at 115, on their rows.
    const auto onRow = [&](const pdfwords::Word& row, double left) {
        QStringList out;
        for (const pdfwords::Word& w : shift.words)
            if (std::abs(w.yMin - row.yMin) < 0.8 && std::abs(w.xMin - (kLeft + left)) < 0.2)
                out << w.text;
        return out.join(QLatin1Char('|'));
    };
    const pdfwords::Word second = at(shift, QStringLiteral("勤務体系２"));
    EXPECT_EQ(onRow(second, 75), QStringLiteral("夜勤"));
    EXPECT_EQ(onRow(second, 115), QStringLiteral("3"));
    // The adjustment row comes from Kinmu6 and KinmuKankaku6: pattern 2 with an interval of 1.
    EXPECT_EQ(onRow(adjust, 75), QStringLiteral("夜勤"));
    EXPECT_EQ(onRow(adjust, 115), QStringLiteral("1"));
    // The rules: the scheduled hours first, a limit above 24 hours printed.
    const pdfwords::Word syotei = at(shift, QStringLiteral("所定内勤"));
    EXPECT_NEAR(syotei.xMin, kLeft + 147, 0.2);
    const pdfwords::Word overtime = at(shift, QStringLiteral("普通残業"));
    EXPECT_NEAR(overtime.yMin - syotei.yMin, 5, 0.2);
    EXPECT_NEAR(at(shift, QStringLiteral("45:30")).xMin, kLeft + 187, 0.2);
    EXPECT_NEAR(at(shift, QStringLiteral("1:00")).xMin, kLeft + 167, 0.2);
    EXPECT_EQ(onRow(overtime, 237), QStringLiteral("切り上げ"));
    EXPECT_EQ(onRow(overtime, 207), QStringLiteral("30"));
    const pdfwords::Word head = at(shift, QStringLiteral("最大時間"));
    EXPECT_NEAR((head.xMin + head.xMax) / 2, kLeft + 195, 0.2);
    EXPECT_NEAR(syotei.yMin - head.yMin, 5, 0.2);
    EXPECT_NEAR(at(shift, QStringLiteral("15")).xMin, kLeft + 180, 0.2);
    EXPECT_TRUE(text(shift).contains(QStringLiteral("月ごとに集計する")));
    // The page header.
    EXPECT_NEAR(at(shift, QStringLiteral("株式会社テスト")).xMin, kLeft, 0.2);
    EXPECT_NEAR(at(shift, QStringLiteral("Page:")).xMin, kLeft + 244, 0.2);
    EXPECT_TRUE(shift.find(QStringLiteral("2024")));
    // The same character also heads the Sunday column, so only words above the detail band count.
    // The rightmost of them ends the date, which is aligned to the right edge at 262.
    double dateRight = 0;
    for (const pdfwords::Word& w : shift.words)
        if (w.text == QStringLiteral("日") && w.yMin < kTop)
            dateRight = std::max(dateRight, w.xMax);
    EXPECT_NEAR(dateRight, kLeft + 262, 0.2);
    // The title is read back as two words, so its middle lies between the left edge of the first
    // and the right edge of the second: 131, half of 262.
    const double titleMiddle = (at(shift, QStringLiteral("カレンダー")).xMin + at(shift, QStringLiteral("情報一覧表")).xMax) / 2;
    EXPECT_NEAR(titleMiddle, kLeft + 131, 0.2);
    EXPECT_NEAR(at(shift, QStringLiteral("【カレンダー名称】")).yMin - at(shift, QStringLiteral("株式会社テスト")).yMin, kTop - 15, 0.2);
}

TEST_F(CalenderList, TheDateOnlyWhenAskedAndNothingChosen)
{
    ASSERT_TRUE(procPrnCalenderMake(company, {1}, false, encodeDate(2024, 5, 1), 87));
    const auto pages = print();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_FALSE(text(pages[0]).contains(QStringLiteral("2024年")));
    procFreeReport(MyReport);
    // A date of 0 suppresses the creation date even when it is asked for.
    ASSERT_TRUE(procPrnCalenderMake(company, {1}, true, 0, 87));
    EXPECT_FALSE(text(print()[0]).contains(QStringLiteral("年")));
    procFreeReport(MyReport);
    MsgScript script;
    EXPECT_FALSE(procPrnCalenderMake(company, {}, true, 0, 87));
    // A key without a calendar is treated like an empty choice: the call returns false and shows
    // its own message, which makes two.
    EXPECT_FALSE(procPrnCalenderMake(company, {42}, true, 0, 87));
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("印刷対象のデータがありませんでした。"));
}

}  // namespace
}  // namespace wd::attendance::test
