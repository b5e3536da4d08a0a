// The work patterns' rule rows, scheduled hours, save checks and use check.
#include "attendance/KinmuRules.h"
#include "attendance/JiyuuTables.h"
#include "attendance/tests/SGFixture.h"
#include "attendance/uSGfunc.h"
#include "foundation/core/MsgScript.h"

#include <algorithm>

namespace wd::attendance::test {
namespace {

// The tests on this fixture read the company database: they change its tables with SQL, then call
// the functions under test, so what they expect depends on both the fixture's data and the
// statements run before. The PatternRules tests work on values alone and take no fixture.
class Patterns : public SGFixture {
protected:
    // Pattern 1 on layout 1, with the day changing at 5:00 and work from 9:00 to 18:00. The SQL in
    // the tests must use Kinmu 1 and SearchKey 1, or its rows would not belong to this pattern.
    static TKinmu pattern(int kind)
    {
        TKinmu k;
        k.Searchkey = 1;
        k.KinmuNM = QStringLiteral("日勤");
        k.MDesign = 1;  // 月給者
        k.Syubetsu = kind;
        k.Higawari = hm(5);
        k.Tyokkou = hm(9);
        k.Tyokki = hm(18);
        // Both kinds take one hour of break: 12:00 to 13:00 in the fixed kind, and 1:00 with no
        // end in the hours kind. Either way 9:00 to 18:00 leaves 8:00, the end expected of the
        // hours kind's schedule row.
        k.KyukeiStart[0] = hm(kind == 1 ? 1 : 12);
        k.KyukeiEnd[0] = kind == 1 ? Currency() : hm(13);
        return k;
    }
    // SGKLink is read while the tables are open. The return value is made before open is
    // destroyed, so the caller's links outlast the closing.
    TSGKLink links()
    {
        TSGTablesOpen open(company);
        return SGKLink;
    }
    // Reduces rows to their item keys in order, so one comparison checks which rows exist, how
    // many there are and their sequence. The tests compare this first because they then address
    // rows by index.
    static QList<int> keys(const std::vector<TKinTodRow>& rows)
    {
        QList<int> out;
        for (const TKinTodRow& r : rows)
            out << r.Komoku;
        return out;
    }
};

TEST_F(Patterns, RuleRowsOfThePatternsLayout)
{
    // The stored rules for 87 and 2 deliberately disagree with the pattern: day kinds 2 and 0 and
    // times 1:00 to 2:00. The checks below can then tell which columns come from the pattern's
    // header and which from tKinTod. Item 10 is stored too, while 11 has no stored rule.
    exec(QStringLiteral("INSERT INTO tKinTod (Kinmu, Komoku, KinmuAddFlg, KinmuKbn, StartTime, EndTime, MinimumTime, "
                        "MaximumTime, HasuuTani, HasuuKbn) VALUES (1, 10, 0, 9, 18.0, 22.0, 0.3, 4.0, 15, 1), "
                        "(1, 87, 0, 2, 1.0, 2.0, 0, 8.0, 30, 3), (1, 2, 1, 0, 1.0, 2.0, 0, 0, 10, 2)"));
    const TSGKLink l = links();
    std::vector<TKinTodRow> rows = funcKinmuRuleRows(company, pattern(0), l);
    // The schedule first, then the time items of the layout but late and
    // early time (7, 9).
    ASSERT_EQ(keys(rows), (QList<int>{87, 2, 10, 11, 12, 68, 81, 82}));
    // Row 0 takes its day kind and times from the header, not the stored 2 and 1:00 to 2:00.
    EXPECT_EQ(rows[0].role, TKinTodRow::Syotei);
    EXPECT_EQ(rows[0].KinmuKbn, 0) << "fixed";
    EXPECT_EQ(rows[0].StartTime, hm(9));
    EXPECT_EQ(rows[0].EndTime, hm(18));
    EXPECT_FALSE(rows[0].KinmuAddFlg) << "its flag, limits and rounding are the stored rule's";
    EXPECT_EQ(rows[0].MaximumTime, hm(8));
    EXPECT_EQ(rows[0].HasuuTani, 30);
    EXPECT_EQ(rows[1].role, TKinTodRow::WorkTime);
    // Stored as 1, yet expected false: the work time row has its flag, day kind and times set for
    // it, and keeps the stored rounding.
    EXPECT_FALSE(rows[1].KinmuAddFlg);
    EXPECT_EQ(rows[1].KinmuKbn, 9);
    // 5:00 to 5:00 runs from one day change to the next, so it means the full 24 hours and not an
    // empty band.
    EXPECT_EQ(rows[1].StartTime, hm(5));
    EXPECT_EQ(rows[1].EndTime, hm(5));
    EXPECT_EQ(rows[1].HasuuKbn, 2);
    // Item 10 is an ordinary row, so its stored rule comes through unchanged, including day kind 9
    // and the start at 18:00.
    EXPECT_TRUE(rows[2].stored);
    EXPECT_EQ(rows[2].KinmuKbn, 9);
    EXPECT_EQ(rows[2].StartTime, hm(18));
    EXPECT_EQ(rows[2].MinimumTime, hm(0.30));
    // Item 11 has no tKinTod row: it still gets a rule row, marked as not stored, with the add
    // flag on, day kind 0 and no times.
    EXPECT_FALSE(rows[3].stored);
    EXPECT_TRUE(rows[3].KinmuAddFlg) << "defaults";
    EXPECT_EQ(rows[3].KinmuKbn, 0);
    EXPECT_EQ(rows[3].EndTime, Currency());

    // The hours kind: the schedule is 0:00 to the daily hours, the day's
    // working time 0:00 to 24:00.
    rows = funcKinmuRuleRows(company, pattern(1), l);
    EXPECT_EQ(rows[0].StartTime, Currency());
    EXPECT_EQ(rows[0].EndTime, hm(8));
    EXPECT_EQ(rows[1].EndTime, hm(24));

    // Items linked elsewhere, late-or-early time and items not measured in
    // time give no row.
    exec(QStringLiteral("UPDATE tMeisaiDesign SET Kintai14 = 115, Kintai15 = 67, Kintai16 = 79, Kintai17 = 113 WHERE SearchKey = 1"));
    // The update overwrites the slots that gave 81 and 82, so both disappear. Of the four new
    // items only 79 gives a row; 115, 67 and 113 are left out.
    EXPECT_EQ(keys(funcKinmuRuleRows(company, pattern(0), l)), (QList<int>{87, 2, 10, 11, 12, 68, 79}));
}

// A new pattern's rows of the company's holiday work items start on the
// day kind each stands for; a stored rule keeps its own; the save is told
// of the first such row left on working days.
TEST_F(Patterns, HolidayWorkRowsStartOnTheirHoliday)
{
    // The layout's late slots are set here so that the four holiday items 12, 68, 81 and 82 stand
    // at indexes 4 to 7.
    exec(QStringLiteral("UPDATE tMeisaiDesign SET Kintai14 = 81, Kintai15 = 82 WHERE SearchKey = 1"));
    const TSGKLink l = links();
    std::vector<TKinTodRow> rows = funcKinmuRuleRows(company, pattern(0), l);
    ASSERT_EQ(keys(rows), (QList<int>{87, 2, 10, 11, 12, 68, 81, 82}));
    // Expected day kinds in row order: 0 for the schedule and for 10 and 11, 9 for the work time,
    // 2 for the legal holiday items 12 and 68, 1 for the company holiday items 81 and 82.
    const int kinds[] = {0, 9, 0, 0, 2, 2, 1, 1};
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].KinmuKbn, kinds[i]) << rows[i].Komoku;
    // The result is an index into rows, not an item key; -1 means that no holiday row is left on
    // working days.
    EXPECT_EQ(funcKinmuHolidayRowOnWorkdays(rows), -1);

    // Only item 68 gets a stored rule, with day kind 0. It must win over the default of 2, so row
    // 5 becomes the one to ask about.
    exec(QStringLiteral("INSERT INTO tKinTod (Kinmu, Komoku, KinmuAddFlg, KinmuKbn) VALUES (1, 68, 1, 0)"));
    rows = funcKinmuRuleRows(company, pattern(0), l);
    EXPECT_EQ(rows[5].KinmuKbn, 0) << "the stored rule's";
    EXPECT_EQ(funcKinmuHolidayRowOnWorkdays(rows), 5);
    EXPECT_EQ(funcKinmuHolidayQuestion(QStringLiteral("法休深夜"), 68),
              QStringLiteral("「法休深夜」の勤区が「勤務」のため、出勤日の時間が法休深夜として集計されます。,勤区は「法休」が通常です。,"
                             "このまま登録してもよろしいですか？"));
    // These edits touch only the rows in memory, as an operator's input would before the save.
    rows[5].KinmuKbn = 9;
    EXPECT_EQ(funcKinmuHolidayRowOnWorkdays(rows), -1) << "every day kind is the operator's choice";
    // Row 5 now has day kind 9 and is passed over, so the search goes on to row 6, item 81.
    rows[6].KinmuKbn = 0;
    EXPECT_EQ(funcKinmuHolidayRowOnWorkdays(rows), 6);
}

// A new pattern's holiday rows count the whole holiday from the header, as
// the schedule's row takes its band: the late-night rows the law's late
// night and the day rows the rest, or the whole attendance day without a
// late-night row; in the hours kind all worked hours. A row without times
// is told to the save, but for the hours kind's late-night rows.
TEST_F(Patterns, HolidayRowsTakeTheirBandsFromTheHeader)
{
    const TSGKLink l = links();
    // Each case gives the kind, the day change and the layout, then one item and the band its row
    // should start with. A start later than the end, as in 22:00 to 5:00, runs past midnight;
    // equal times mean a whole day at 8:00 to 8:00 but nothing at 0:00 to 0:00.
    struct Case {
        const char* what;
        int kind;
        double higawari;
        bool nightRows;  // the layout carries 法休深夜 and 所休深夜
        int komoku;
        double start, end;
    } cases[] = {
        {"legal holiday by day", 0, 5, true, 12, 5, 22},
        {"legal holiday late at night", 0, 5, true, 68, 22, 5},
        {"company holiday by day", 0, 5, true, 81, 5, 22},
        {"company holiday late at night", 0, 5, true, 82, 22, 5},
        {"a day change at 23:00 keeps the law's bands", 0, 23, true, 12, 5, 22},
        {"no late-night row: the whole day from the day change", 0, 8, false, 81, 8, 8},
        {"hours kind by day", 1, 5, true, 81, 0, 24},
        {"hours kind late at night", 1, 5, true, 68, 0, 0},
    };
    for (const Case& c : cases) {
        // Without late-night rows, slots 13 and 15 are set to 0, which removes 68 and 82. The
        // statement runs for each case, so no case inherits the layout of the one before.
        exec(QStringLiteral("UPDATE tMeisaiDesign SET Kintai13 = %1, Kintai14 = 81, Kintai15 = %2 WHERE SearchKey = 1")
                 .arg(c.nightRows ? 68 : 0)
                 .arg(c.nightRows ? 82 : 0));
        TKinmu k = pattern(c.kind);
        k.Higawari = hm(c.higawari);
        const std::vector<TKinTodRow> rows = funcKinmuRuleRows(company, k, l);
        // Rows are found by key because their position depends on the layout: 81 is at index 6
        // with the late-night rows, but at 5 without 68 before it.
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const TKinTodRow& r) { return r.Komoku == c.komoku; });
        ASSERT_NE(row, rows.end()) << c.what;
        EXPECT_EQ(row->StartTime, hm(c.start)) << c.what;
        EXPECT_EQ(row->EndTime, hm(c.end)) << c.what;
        // Holds even for the hours kind's late-night row at 0:00 to 0:00, which is exempt from the
        // question about missing times.
        EXPECT_EQ(funcKinmuHolidayRowWithoutTimes(k, rows), -1) << c.what;
    }

    // A stored rule keeps its times; one without any is told.
    exec(QStringLiteral("UPDATE tMeisaiDesign SET Kintai13 = 68, Kintai14 = 81, Kintai15 = 82 WHERE SearchKey = 1"));
    // Item 12 is stored with no times and item 82 with 23:00 to 4:00, which differs from the
    // default 22:00 to 5:00. One shows that a stored blank is not filled in, the other that stored
    // times are kept.
    exec(QStringLiteral("INSERT INTO tKinTod (Kinmu, Komoku, KinmuAddFlg, KinmuKbn, StartTime, EndTime) VALUES (1, 12, 1, 2, 0, 0), "
                        "(1, 82, 1, 1, 23, 4)"));
    std::vector<TKinTodRow> rows = funcKinmuRuleRows(company, pattern(0), l);
    ASSERT_EQ(keys(rows), (QList<int>{87, 2, 10, 11, 12, 68, 81, 82}));
    EXPECT_EQ(rows[7].StartTime, hm(23));
    // Index 4 is item 12, whose stored times are both 0.
    EXPECT_EQ(funcKinmuHolidayRowWithoutTimes(pattern(0), rows), 4);
    EXPECT_EQ(funcKinmuHolidayTimesQuestion(QStringLiteral("法休出勤"), 12),
              QStringLiteral("「法休出勤」の開始・終了が設定されていないため、法定休日に勤務した時間が集計されません。,"
                             "このまま登録してもよろしいですか？"));
    rows[4].EndTime = hm(22);
    EXPECT_EQ(funcKinmuHolidayRowWithoutTimes(pattern(0), rows), -1) << "an end alone counts";
    // The hours kind: a day row whose end is not after its start counts
    // nothing; its late-night rows never count.
    rows = funcKinmuRuleRows(company, pattern(1), l);
    // Row 4 is reported and not row 5: the late-night row of 68 is passed over in this kind, so
    // after row 4 gets its end the result is -1.
    EXPECT_EQ(funcKinmuHolidayRowWithoutTimes(pattern(1), rows), 4) << "the stored 0:00 to 0:00";
    rows[4].EndTime = hm(24);
    EXPECT_EQ(funcKinmuHolidayRowWithoutTimes(pattern(1), rows), -1);
}

// A pattern's name is stored whole or refused whole: 20 CP932 bytes, no
// control character, nothing CP932 cannot carry.
TEST(PatternRules, NamesFitWholeOrAreRefused)
{
    // The limit counts CP932 bytes, not characters: a kanji takes two, a digit or a half-width
    // kana one. Ten kanji make 20 and fit; ten kanji and an A make 21 and do not. 髙 exists in
    // CP932, while 𠮷 and the emoji do not, so those names are refused although they are short.
    struct Case {
        const char* name;
        bool fits;
    } cases[] = {
        {"日勤", true},
        {"ﾆｯｷﾝ", true},
        {"12345678901234567890", true},
        {"123456789012345678901", false},
        {"日勤日勤日勤日勤日勤", true},
        {"日勤日勤日勤日勤日勤日", false},
        {"日勤A日勤日勤日勤日勤", false},
        {"日勤\n夜勤", false},
        {"日勤\t夜勤", false},
        {"日勤\r", false},
        {"日勤😀", false},
        {"𠮷田", false},
        {"髙橋", true},
    };
    for (const Case& c : cases) {
        // An empty string means the name is accepted; otherwise it is the text to show, which must
        // name the field.
        const QString refusal = funcKinmuNameRefusal(QString::fromUtf8(c.name));
        EXPECT_EQ(refusal.isEmpty(), c.fits) << c.name;
        if (!c.fits) {
            EXPECT_TRUE(refusal.contains(QStringLiteral("勤務体系名称"))) << c.name << " " << refusal.toStdString();
        }
        // Everything but the name is valid here, so a refusal by funcKinmuCheck can only come from
        // the name. Both functions must give the same text, or entry and save would tell the
        // operator different things.
        TKinmu k;
        k.KinmuNM = QString::fromUtf8(c.name);
        k.Higawari = hm(5);
        k.Tyokkou = hm(9);
        k.Tyokki = hm(18);
        const TKinmuCheck got = funcKinmuCheck(k, {});
        EXPECT_EQ(got.field, c.fits ? TKinmuCheck::None : TKinmuCheck::Name) << c.name;
        EXPECT_EQ(got.message, refusal) << c.name;
    }
}

// A rounding unit in minutes is a whole number, kept within 0 to 60.
TEST(PatternRules, RoundingUnitsAreWholeMinutesWithin60)
{
    // Out of range and unreadable are treated differently: 120 becomes 60 and -5 becomes 0 without
    // refusal, whereas a fraction, an exponent, an inner space or letters are refused with value
    // 0. Full-width digits are read as digits, and an empty entry is 0.
    struct Case {
        const char* typed;
        bool refused;
        int value;
    } cases[] = {{"15", false, 15}, {"１５", false, 15}, {"120", false, 60}, {"-5", false, 0}, {"", false, 0},
                 {"abc", true, 0},  {"1.5", true, 0},   {"1e1", true, 0},  {"1 5", true, 0}};
    for (const Case& c : cases) {
        const TKinmuUnitEntry e = funcKinmuUnitEntry(QString::fromUtf8(c.typed), QStringLiteral("集計単位(分)"));
        EXPECT_EQ(e.refused, c.refused) << c.typed;
        EXPECT_EQ(e.value, c.value) << c.typed;
        EXPECT_EQ(e.message.contains(QStringLiteral("集計単位(分)")), c.refused) << c.typed;
    }
}

TEST(PatternRules, ScheduledDailyHours)
{
    // Times are written as hours.minutes, so 8.30 to 17.15 is 8:45, and less 0.45 leaves 8:00. An
    // end not after the start falls on the next day: 22 to 6 is 8 hours, less 1 gives 7, and 7 to
    // 7 is 24 hours, less 1 gives 23.
    struct Case {
        double start, end, pause, hours;
    } cases[] = {{7, 7, 1, 23}, {9, 18, 1, 8}, {22, 6, 1, 7}, {8.30, 17.15, 0.45, 8}, {0, 0, 1, 23}};
    for (const Case& c : cases)
        EXPECT_EQ(funcSyoteiJikan(hm(c.start), hm(c.end), hm(c.pause)), hm(c.hours)) << c.start << "-" << c.end;
}

TEST(PatternRules, ChecksBeforeSavingInTheirOrder)
{
    // A valid night shift that ends exactly at the next day change. Counted from 5:00, the start
    // at 22:00 is hour 17 and the end at 5:00 is hour 24; an end at 6:00 would be hour 1, before
    // the start, and is refused.
    auto base = [] {
        TKinmu k;
        k.KinmuNM = QStringLiteral("夜勤");
        k.Higawari = hm(5);
        k.Tyokkou = hm(22);
        k.Tyokki = hm(5);
        return k;
    };
    // A rule row that ends before it starts, shared by the cases that need a bad row; it is
    // captured by reference and copied into their rows.
    TKinTodRow rule;
    rule.StartTime = hm(8);
    rule.EndTime = hm(6);
    // Some changes break two fields at once to fix the order of the checks: a blank name is
    // reported before a missing day change, and that before a missing start, which in turn comes
    // before a missing end. Breaks are indexed from 0 but numbered from 1 in the messages, so
    // KyukeiStart[2] is 休憩３.
    struct Case {
        const char* what;
        std::function<void(TKinmu&, std::vector<TKinTodRow>&)> change;
        TKinmuCheck::Field field;
        const char* message;
    } cases[] = {
        {"22:00 to 5:00 saves", [](TKinmu&, std::vector<TKinTodRow>&) {}, TKinmuCheck::None, ""},
        {"blank name", [](TKinmu& k, std::vector<TKinTodRow>&) { k.KinmuNM = QStringLiteral(" 　"); k.Higawari = {}; },
         TKinmuCheck::Name, "勤務体系名が入力されていません。"},
        {"no day change", [](TKinmu& k, std::vector<TKinTodRow>&) { k.Higawari = {}; k.Tyokkou = {}; }, TKinmuCheck::Higawari,
         "日替時間が設定されていません。"},
        {"a day change above 24:00", [](TKinmu& k, std::vector<TKinTodRow>&) { k.Higawari = hm(24.01); }, TKinmuCheck::Higawari,
         "日替時間が設定されていません。"},
        {"24:00 is a time", [](TKinmu& k, std::vector<TKinTodRow>&) { k.Higawari = hm(24); k.Tyokkou = hm(9); k.Tyokki = hm(18); },
         TKinmuCheck::None, ""},
        {"an end before the start on the attendance day",
         [](TKinmu& k, std::vector<TKinTodRow>&) { k.Tyokkou = hm(9); k.Tyokki = hm(8); }, TKinmuCheck::Tyokki,
         "終了時間には開始時間より後の時間を設定して下さい。,（日替時間5:00を越えて勤務を続けることはできません。）"},
        {"a shift past the next day change",
         [](TKinmu& k, std::vector<TKinTodRow>&) { k.Tyokki = hm(6); }, TKinmuCheck::Tyokki,
         "終了時間には開始時間より後の時間を設定して下さい。,（日替時間5:00を越えて勤務を続けることはできません。）"},
        {"a shift ending at its start",
         [](TKinmu& k, std::vector<TKinTodRow>&) { k.Tyokki = hm(22); }, TKinmuCheck::Tyokki,
         "終了時間には開始時間より後の時間を設定して下さい。,（日替時間5:00を越えて勤務を続けることはできません。）"},
        {"a break past midnight inside a night shift",
         [](TKinmu& k, std::vector<TKinTodRow>&) { k.KyukeiStart[1] = hm(1); k.KyukeiEnd[1] = hm(2); }, TKinmuCheck::None, ""},
        {"a break ending before it starts",
         [](TKinmu& k, std::vector<TKinTodRow>&) { k.KyukeiStart[1] = hm(2); k.KyukeiEnd[1] = hm(1); }, TKinmuCheck::Break,
         "休憩２の終了時間には開始時間より後の時間を設定して下さい。"},
        {"a break past the end of work",
         [](TKinmu& k, std::vector<TKinTodRow>&) { k.KyukeiStart[0] = hm(4.30); k.KyukeiEnd[0] = hm(5.30); }, TKinmuCheck::Break,
         "休憩１は開始時間から終了時間までの間に設定して下さい。"},
        {"a break before the start of work",
         [](TKinmu& k, std::vector<TKinTodRow>&) { k.KyukeiStart[0] = hm(21.30); k.KyukeiEnd[0] = hm(22.30); }, TKinmuCheck::Break,
         "休憩１は開始時間から終了時間までの間に設定して下さい。"},
        {"a break without its end",
         [](TKinmu& k, std::vector<TKinTodRow>&) { k.KyukeiStart[2] = hm(1); }, TKinmuCheck::Break, "休憩３の終了時間が設定されていません。"},
        {"a break without its start",
         [](TKinmu& k, std::vector<TKinTodRow>&) { k.KyukeiEnd[3] = hm(1); }, TKinmuCheck::Break, "休憩４の開始時間が設定されていません。"},
        {"the hours kind has no order of start and end",
         [](TKinmu& k, std::vector<TKinTodRow>&) { k.Syubetsu = 1; k.Tyokkou = hm(9); k.Tyokki = hm(8); }, TKinmuCheck::None, ""},
        {"no start", [](TKinmu& k, std::vector<TKinTodRow>&) { k.Tyokkou = {}; k.Tyokki = {}; }, TKinmuCheck::Tyokkou,
         "開始時間が設定されていません。"},
        {"no end", [](TKinmu& k, std::vector<TKinTodRow>&) { k.Tyokki = {}; }, TKinmuCheck::Tyokki, "終了時間が設定されていません。"},
        {"hours kind, a rule ending before its start",
         [&](TKinmu& k, std::vector<TKinTodRow>& r) { k.Syubetsu = 1; k.Tyokkou = {}; r = {rule, TKinTodRow{}, rule}; },
         TKinmuCheck::RuleEnd, "終了時間には開始時間より大きい時間を設定して下さい。"},
        {"hours kind, row 0 is not checked and an end equal to the start passes",
         [&](TKinmu& k, std::vector<TKinTodRow>& r) {
             // The bad rule sits in row 0, which is skipped, and row 1 runs from 8:00 to 8:00.
             // Only an end earlier than the start is refused in a rule row, unlike the shift
             // itself, where equal times are refused.
             k.Syubetsu = 1;
             TKinTodRow same = rule;
             same.EndTime = same.StartTime;
             r = {rule, same};
         },
         TKinmuCheck::None, ""},
        {"a rule ending past 24:00, after the checks of the pattern",
         [&](TKinmu&, std::vector<TKinTodRow>& r) {
             // 8:00 to 29:00 is in order, so only the 24:00 limit can refuse it.
             TKinTodRow late = rule;
             late.EndTime = hm(29);
             r = {TKinTodRow{}, TKinTodRow{}, late};
         },
         TKinmuCheck::RuleTime, "時間は0:00から24:00までの範囲で入力して下さい。"},
    };
    for (const Case& c : cases) {
        // Each case starts from a new base, so a change cannot carry over into the next.
        TKinmu k = base();
        std::vector<TKinTodRow> rows;
        c.change(k, rows);
        const TKinmuCheck got = funcKinmuCheck(k, rows);
        EXPECT_EQ(got.field, c.field) << c.what;
        EXPECT_EQ(got.message, QString::fromUtf8(c.message)) << c.what;
        // Only the rule checks point at a row. In both such cases the offending row is the third,
        // index 2.
        if (c.field == TKinmuCheck::RuleEnd || c.field == TKinmuCheck::RuleTime) {
            EXPECT_EQ(got.row, 2) << c.what;
        }
    }
}

TEST_F(Patterns, AUseCheckNamesWhatUsesThePattern)
{
    // Starts non-empty to prove that the check clears the message when nothing uses the pattern.
    // Callers can therefore reuse one variable, as the rest of this test does.
    QString message = QStringLiteral("x");
    funcDataUseCheck(company, 5, message, QStringLiteral("勤務体系設定"));
    EXPECT_EQ(message, QString());

    // Slot 2 of six calendars.
    for (int c = 1; c <= 6; ++c)
        exec(QStringLiteral("INSERT INTO mCalend (Searchkey, CalenderNM, Kinmu2) VALUES (:K, :N, 5)"),
             {{"K", c}, {"N", QStringLiteral("カレンダー%1").arg(c)}});
    // At most five names are listed and the remainder is counted: six calendars give five names
    // and 他(1カレンダー).
    funcDataUseCheck(company, 5, message, QStringLiteral("勤務体系設定"));
    EXPECT_EQ(message, QStringLiteral("選択した勤務体系の削除は行えません。,以下のカレンダーで選択した勤務体系は使用されています。,"
                                      ",カレンダー1,カレンダー2,カレンダー3,カレンダー4,カレンダー5  他(1カレンダー)"));

    // Slot 6 is not looked at; the days it made are.
    exec(QStringLiteral("UPDATE mCalend SET Kinmu2 = 0, Kinmu6 = 5 WHERE Searchkey = 3"));
    // Calendar 3 is left alone, with the pattern in slot 6 only, so an empty message shows that
    // this slot does not block the deletion.
    exec(QStringLiteral("DELETE FROM mCalend WHERE Searchkey <> 3"));
    funcDataUseCheck(company, 5, message, QStringLiteral("勤務体系設定"));
    EXPECT_EQ(message, QString());
    // Two days of the same calendar must give its name once.
    exec(QStringLiteral("INSERT INTO tCalDay (Calender, Getudo, Hizuke, Kinmu) VALUES (3, 202401, 20240101, 5), "
                        "(3, 202401, 20240102, 5)"));
    funcDataUseCheck(company, 5, message, QStringLiteral("勤務体系設定"));
    EXPECT_EQ(message, QStringLiteral("選択した勤務体系の削除は行えません。,以下のカレンダー（日別設定）で選択した勤務体系は使用されています。,"
                                      ",カレンダー3"));

    // The day rows go first, so that the stamps are the only use of the pattern left.
    exec(QStringLiteral("DELETE FROM tCalDay"));
    for (int s = 1; s <= 7; ++s) {
        exec(QStringLiteral("INSERT INTO mSyain (SearchKey, SyainCD, SyainNM) VALUES (:K, :C, :N)"),
             {{"K", s}, {"C", QStringLiteral("%1").arg(s, 4, 10, QLatin1Char('0'))}, {"N", QStringLiteral("社員%1").arg(s)}});
        // Two stamps for each employee, yet each is to be listed once: seven employees give five
        // names and 他(2名), not a count of 14 stamps.
        exec(QStringLiteral("INSERT INTO tTCStamp (Syain, Hizuke, Kinmu) VALUES (:K, 20240105, 5), (:K, 20240106, 5)"), {{"K", s}});
    }
    funcDataUseCheck(company, 5, message, QStringLiteral("勤務体系設定"));
    EXPECT_EQ(message, QStringLiteral("選択した勤務体系の削除は行えません。,以下の社員の打刻データで選択した勤務体系は使用されています。,"
                                      ",0001:社員1,0002:社員2,0003:社員3,0004:社員4,0005:社員5  他(2名)"));

    // Key 0 looks at nothing; a query that fails refuses.
    company.deleteTable(QStringLiteral("tTCStamp.db"));
    // The stamp table is already gone, so an empty message here shows that key 0 returns without
    // querying it.
    funcDataUseCheck(company, 0, message, QStringLiteral("勤務体系設定"));
    EXPECT_EQ(message, QString());
    // Created before the failing call so that it catches the error box, whose text is checked
    // below.
    MsgScript script;
    funcDataUseCheck(company, 5, message, QStringLiteral("勤務体系設定"));
    // A failed query leaves a non-empty message, which callers read as in use: the pattern is not
    // deleted when its use cannot be determined.
    EXPECT_EQ(message, QStringLiteral("データファイルの検索エラー"));
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).lines().first(), QStringLiteral("勤務体系設定(funcDataUseCheck)"));
}

TEST_F(Patterns, ReasonsCountIntoTheDayItems)
{
    EXPECT_EQ(funcJiyuDayItems(company), (QList<int>{1, 3, 4, 119, 126}));
    db::Table sum(company, QStringLiteral("tJiyuSum.db"));
    // The same reason counts differently by item: 6 is a first half for item 4 but a whole day for
    // item 1. A reason without an entry, such as 99, gives None and so adds 0 days.
    EXPECT_EQ(funcJiyuSummaryKbn(sum, 6, 4), JiyuSummary::FirstHalf);
    EXPECT_EQ(funcJiyuSummaryKbn(sum, 6, 1), JiyuSummary::Whole);
    EXPECT_EQ(funcJiyuSummaryKbn(sum, 99, 1), JiyuSummary::None);
    // The value here is a number of days, so 0.5 is half a day and not a time in hours and
    // minutes.
    EXPECT_EQ(funcJiyuDays(JiyuSummary::SecondHalf), hm(0.5));
    EXPECT_EQ(funcJiyuDays(JiyuSummary::Whole), hm(1));
    EXPECT_EQ(funcJiyuDays(JiyuSummary::None), Currency());
}

}  // namespace
}  // namespace wd::attendance::test
