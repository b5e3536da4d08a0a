/*
 * Checks how a field's rule turns typed text into a kept value, an empty field or a refusal with
 * its message, and how the same rule judges a value about to be stored. A shared helper runs
 * tables of typed texts through funcReadField, while stored values go to funcStoredRefusal
 * directly or through a FieldRules map keyed by column. Reading a date also depends on the global
 * KaisyaDef, whose GengoKubun switches between era and Western dates, so the date tests run in a
 * fixture that clears that record before and after each test.
 */
#include "foundation/core/FieldRules.h"

#include "foundation/core/tests/EraFolder.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Database.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace wd;

namespace {

constexpr FieldRead Ok = FieldRead::Ok, Empty = FieldRead::Empty, Refused = FieldRead::Refused;

// One typed text and what must come of it. A row fills value or message according to its outcome
// and leaves the other as {}; an Empty row leaves both so.
struct Case {
    const char* what;
    QString text;
    FieldRead read;
    QString value;    // the value as the field keeps it (Ok)
    QString message;  // the refusal (Refused)
};

// Reads each text afresh and compares the outcome, the kept text and the message. The era key
// matters to era dates and stays 0 for other fields. EXPECT is used throughout, so one failing row
// does not hide the rows after it, and each failure names the caption, the row's label and the
// typed text.
void expectCases(const FieldRule& rule, std::initializer_list<Case> cases, int eraKey = 0,
                 const TEraTable* eras = nullptr)
{
    for (const Case& c : cases) {
        // Declared inside the loop so that a value or message left by one row cannot make the next
        // one pass.
        FieldValue v;
        QString message;
        const FieldRead read = funcReadField(rule, c.text, v, message, eraKey, eras);
        const std::string what = rule.caption.toStdString() + " " + c.what + " \"" + c.text.toStdString() + "\"";
        EXPECT_EQ(int(read), int(c.read)) << what << ": " << message.toStdString();
        // The kept text is compared for Ok rows alone; what a refused or empty read leaves in v is
        // not checked here.
        if (c.read == Ok) {
            EXPECT_EQ(v.text.toStdString(), c.value.toStdString()) << what;
        }
        // The message is checked for every outcome: a read that ends Ok or Empty must leave it
        // empty, so a caller may take a non-empty message for a refusal.
        EXPECT_EQ(message.toStdString(), c.read == Refused ? c.message.toStdString() : std::string()) << what;
    }
}

TEST(FieldRules, AnAmountIsReadWholeOrRefusedNamingTheField)
{
    const FieldRule r = FieldRule::amount(QStringLiteral("通勤手当"), 0, 9'999'999);
    // The three refusals tell apart text that is no number (1e5, 15万), a number outside the limits
    // (-1, 10000000) and a number with a fraction (12.5). The row with U+2212 expects the range
    // message, which shows that this sign is read as a minus and the text as the number -1.
    const QString notNumber = QStringLiteral("「通勤手当」には数値を入力して下さい。");
    const QString range = QStringLiteral("「通勤手当」には0～9999999の値を入力して下さい。");
    const QString whole = QStringLiteral("「通勤手当」には整数を入力して下さい。");
    // Grouping commas, full-width digits and blanks around the number are dropped from the kept
    // text, so 12,300 and its full-width form both become 12300. A comma is accepted only where it
    // groups thousands, which is why 1,2,3 is no number. 12.0 passes as 12 because its fraction is
    // zero.
    expectCases(r, {
        {"plain", QStringLiteral("12300"), Ok, QStringLiteral("12300"), {}},
        {"grouped", QStringLiteral("12,300"), Ok, QStringLiteral("12300"), {}},
        {"full-width", QStringLiteral("１２，３００"), Ok, QStringLiteral("12300"), {}},
        {"blanks around", QStringLiteral("\u3000 500 "), Ok, QStringLiteral("500"), {}},
        {"zero", QStringLiteral("0"), Ok, QStringLiteral("0"), {}},
        {"largest", QStringLiteral("9999999"), Ok, QStringLiteral("9999999"), {}},
        {"a whole decimal", QStringLiteral("12.0"), Ok, QStringLiteral("12"), {}},
        {"empty", QString(), Empty, {}, {}},
        {"one more", QStringLiteral("10000000"), Refused, {}, range},
        {"minus one", QStringLiteral("-1"), Refused, {}, range},
        {"full-width minus", QStringLiteral("\u22121"), Refused, {}, range},
        {"a unit", QStringLiteral("15万"), Refused, {}, notNumber},
        {"full-width with a unit", QStringLiteral("４８万"), Refused, {}, notNumber},
        {"an exponent", QStringLiteral("1e5"), Refused, {}, notNumber},
        {"a fraction", QStringLiteral("12.5"), Refused, {}, whole},
        {"commas out of place", QStringLiteral("1,2,3"), Refused, {}, notNumber},
        {"a time", QStringLiteral("1:30"), Refused, {}, notNumber},
        {"two lines", QStringLiteral("100\n200"), Refused, {}, notNumber},
        {"a sign alone", QStringLiteral("-"), Refused, {}, notNumber},
    });
    // A signed amount takes the program's own triangle.
    expectCases(FieldRule::amount(QStringLiteral("前回端数金額"), -9'999'999, 9'999'999), {
        {"minus", QStringLiteral("-1,000"), Ok, QStringLiteral("-1000"), {}},
        {"triangle", QStringLiteral("△1,000"), Ok, QStringLiteral("-1000"), {}},
        {"minus zero", QStringLiteral("-0"), Ok, QStringLiteral("0"), {}},
    });
}

TEST(FieldRules, CountsAndDays)
{
    // A count takes full-width digits as an amount does. 1.5 lies within 0 to 99 but is refused
    // for its fraction, with the message about whole numbers.
    expectCases(FieldRule::count(QStringLiteral("遅刻回数"), 0, 99), {
        {"whole", QStringLiteral("３"), Ok, QStringLiteral("3"), {}},
        {"a fraction", QStringLiteral("1.5"), Refused, {}, QStringLiteral("「遅刻回数」には整数を入力して下さい。")},
        {"negative", QStringLiteral("-1"), Refused, {}, QStringLiteral("「遅刻回数」には0～99の値を入力して下さい。")},
        {"one more", QStringLiteral("100"), Refused, {}, QStringLiteral("「遅刻回数」には0～99の値を入力して下さい。")},
    });
    // A message its Part gives the field stands in the rule's place.
    expectCases(FieldRule::count(QStringLiteral("昇給遅数"), 0, 12).withMessage(QStringLiteral("入力した値は有効ではありません。（0 ～ 12）")), {
        {"in range", QStringLiteral("12"), Ok, QStringLiteral("12"), {}},
        {"out of range", QStringLiteral("13"), Refused, {}, QStringLiteral("入力した値は有効ではありません。（0 ～ 12）")},
        {"no number", QStringLiteral("1e1"), Refused, {}, QStringLiteral("入力した値は有効ではありません。（0 ～ 12）")},
    });
    // The last argument is the number of decimals kept. 20.50 passes because its second decimal is
    // a zero and is dropped, while 20.25 would lose a digit and is refused. The limits in the
    // range message are written with the same number of decimals, 0.0 and 31.0.
    expectCases(FieldRule::days(QStringLiteral("出勤日数"), 0, 31, 1), {
        {"half a day", QStringLiteral("20.5"), Ok, QStringLiteral("20.5"), {}},
        {"trailing zeros", QStringLiteral("20.50"), Ok, QStringLiteral("20.5"), {}},
        {"leading point", QStringLiteral(".5"), Ok, QStringLiteral("0.5"), {}},
        {"two decimals", QStringLiteral("20.25"), Refused, {},
         QStringLiteral("「出勤日数」は小数点以下1桁までで入力して下さい。")},
        {"negative", QStringLiteral("-1"), Refused, {}, QStringLiteral("「出勤日数」には0.0～31.0の値を入力して下さい。")},
        {"one more", QStringLiteral("31.1"), Refused, {}, QStringLiteral("「出勤日数」には0.0～31.0の値を入力して下さい。")},
    });
}

TEST(FieldRules, HoursAndTimesOfDay)
{
    const QString late = QStringLiteral("「遅刻時間」の時間が正しくありません。,0:00から99:59までの時間を、分は２桁（00～59）で入力して下さい。");
    // The limit is given in minutes, 99 * 60 + 59 = 5999, though the field keeps hours and minutes
    // as 99.59. With the last argument true, the digits after the point are minutes and not a
    // decimal fraction.
    const FieldRule sixty = FieldRule::hours(QStringLiteral("遅刻時間"), 99 * 60 + 59, true);
    // 1:30 is kept as 1.30, and a point may be typed in place of the colon. 1.75 would mean 75
    // minutes, so it is refused with a message of its own, while 24:60, typed with a colon, gets
    // the general one.
    expectCases(sixty, {
        {"hours and minutes", QStringLiteral("1:30"), Ok, QStringLiteral("1.30"), {}},
        {"as the list shows them", QStringLiteral("5.00"), Ok, QStringLiteral("5.00"), {}},
        {"full-width", QStringLiteral("１：３０"), Ok, QStringLiteral("1.30"), {}},
        {"minutes past 59", QStringLiteral("24:60"), Refused, {}, late},
        {"minutes past 59 as a number", QStringLiteral("1.75"), Refused, {},
         QStringLiteral("時間単位が６０進の為、５９分を超える入力はできません。")},
        {"an exponent", QStringLiteral("1e1"), Refused, {}, late},
        {"negative", QStringLiteral("-1"), Refused, {}, late},
        {"the largest", QStringLiteral("99:59"), Ok, QStringLiteral("99.59"), {}},
        {"one more", QStringLiteral("100:00"), Refused, {}, late},
        {"empty", QString(), Empty, {}, {}},
    });
    // Shared by the single reads below; each is an ASSERT because v.number means nothing unless
    // the read succeeded.
    FieldValue v;
    QString message;
    ASSERT_EQ(funcReadField(sixty, QStringLiteral("7:30"), v, message), Ok);
    // The number 7.30 stands for 7 hours 30 minutes, not for 7.3 hours. Such values cannot be
    // added as plain numbers: 7.30 + 7.30 gives 14.60, where the time is 15:00.
    EXPECT_DOUBLE_EQ(v.number, 7.30);
    // Decimal hours are a number of two decimals.
    expectCases(FieldRule::hours(QStringLiteral("残業時間"), 9999 * 60, false), {
        {"decimal", QStringLiteral("7.5"), Ok, QStringLiteral("7.5"), {}},
        {"hours and minutes", QStringLiteral("7:30"), Refused, {}, QStringLiteral("「残業時間」には数値を入力して下さい。")},
    });
    const QString start = QStringLiteral("「始業」の時間が正しくありません。,0:00から24:00までの時間を、分は２桁（00～59）で入力して下さい。");
    // Unlike a field of hours, a time of day takes no point in place of the colon, and no seconds.
    // Its limit is 24:00 when none is given, so 24:01 is one minute too late.
    expectCases(FieldRule::timeOfDay(QStringLiteral("始業")), {
        {"a time", QStringLiteral("9:00"), Ok, QStringLiteral("9:00"), {}},
        {"minutes past 59", QStringLiteral("9:60"), Refused, {}, start},
        {"a point", QStringLiteral("9.99"), Refused, {}, start},
        {"an exponent", QStringLiteral("1e1"), Refused, {}, start},
        {"seconds", QStringLiteral("23:59:59"), Refused, {}, start},
        {"past the limit", QStringLiteral("24:01"), Refused, {}, start},
    });
    // A limit of 48 * 60 minutes lets a shift end on the following day. The number of a time of
    // day is its minutes, here 26 * 60 + 30 = 1590, unlike the hours field above, whose number is
    // 7.30.
    ASSERT_EQ(funcReadField(FieldRule::timeOfDay(QStringLiteral("終業"), 48 * 60), QStringLiteral("26:30"), v, message), Ok);
    EXPECT_EQ(v.number, 26 * 60 + 30);
    // A stored 1.75 gets the general message, although the same text typed gets the one about
    // minutes past 59. The stored value is still read as hours and minutes: 1.30 passes and 1.75
    // does not.
    EXPECT_EQ(funcStoredRefusal(sixty, 1.75), late);
    EXPECT_EQ(funcStoredRefusal(sixty, 1.30), QString());
    EXPECT_EQ(funcStoredRefusal(sixty, -1.0), late);
}

TEST(FieldRules, CodesKanaTextsAndNames)
{
    const QString code = QStringLiteral("「銀行コード」には半角数字4桁を入力して下さい。");
    // With the last argument true the code must have exactly four digits; nothing is padded or
    // cut. The signed -001 has four characters and is refused all the same, because a sign is not
    // a digit.
    expectCases(FieldRule::digitCode(QStringLiteral("銀行コード"), 4, true), {
        {"digits", QStringLiteral("0001"), Ok, QStringLiteral("0001"), {}},
        {"full-width, one commit", QStringLiteral("１２３４"), Ok, QStringLiteral("1234"), {}},
        {"short", QStringLiteral("123"), Refused, {}, code},
        {"long", QStringLiteral("12345"), Refused, {}, code},
        {"signed", QStringLiteral("-001"), Refused, {}, code},
        {"letters", QStringLiteral("ABCD"), Refused, {}, code},
        {"empty", QString(), Empty, {}, {}},
    });
    // A padded code is filled with zeros on the left to its length, 1 becoming 001. A text that is
    // too long or holds a sign is refused rather than cut or padded.
    expectCases(FieldRule::paddedCode(QStringLiteral("支店コード"), 3), {
        {"short", QStringLiteral("1"), Ok, QStringLiteral("001"), {}},
        {"full-width", QStringLiteral("１２"), Ok, QStringLiteral("012"), {}},
        {"long", QStringLiteral("1234"), Refused, {}, QStringLiteral("「支店コード」には半角数字3桁を入力して下さい。")},
        {"signed", QStringLiteral("-1"), Refused, {}, QStringLiteral("「支店コード」には半角数字3桁を入力して下さい。")},
    });
    // Without the exact flag the length is an upper limit: 123 is kept as typed, without padding,
    // and the message says up to ten digits.
    expectCases(FieldRule::digitCode(QStringLiteral("委託者コード"), 10), {
        {"shorter", QStringLiteral("123"), Ok, QStringLiteral("123"), {}},
        {"letters", QStringLiteral("ABC"), Refused, {}, QStringLiteral("「委託者コード」には半角数字10桁以内を入力して下さい。")},
    });
    const QString kana = QStringLiteral("「銀行名カナ」には半角カナ15文字以内を入力して下さい。");
    // Hiragana and full-width katakana are converted before the length is judged. A voiced mark is
    // a character of its own in half-width kana, so the three characters みつば become four, and
    // eight voiced kana count 16, one more than the 15 allowed. Small Latin letters are refused,
    // not raised to capitals.
    expectCases(FieldRule::halfKana(QStringLiteral("銀行名カナ"), 15), {
        {"half-width", QStringLiteral("ﾐﾂﾊﾞ"), Ok, QStringLiteral("ﾐﾂﾊﾞ"), {}},
        {"hiragana from the input method", QStringLiteral("みつば"), Ok, QStringLiteral("ﾐﾂﾊﾞ"), {}},
        {"full-width katakana", QStringLiteral("ミツバ（カ"), Ok, QStringLiteral("ﾐﾂﾊﾞ(ｶ"), {}},
        {"capitals", QStringLiteral("ABC ﾎﾞｳｴｷ"), Ok, QStringLiteral("ABC ﾎﾞｳｴｷ"), {}},
        {"romaji", QStringLiteral("mitsuba"), Refused, {}, kana},
        {"kanji", QStringLiteral("三葉"), Refused, {}, kana},
        {"voiced marks count", QStringLiteral("ﾊﾞﾊﾞﾊﾞﾊﾞﾊﾞﾊﾞﾊﾞﾊﾞ"), Refused, {}, kana},
        {"a line break", QStringLiteral("ﾐﾂ\nﾊﾞ"), Refused, {},
         QStringLiteral("「銀行名カナ」には改行やタブなどの制御文字を入力できません。")},
    });
    const QString bytes = QStringLiteral("「項目名」は全角6文字（半角12文字）以内で入力して下さい。");
    // The limit counts a full-width character as two and a half-width one as one: ﾃｱﾃ住宅手当ﾃ makes 3
    // + 8 + 1 = 12 and just fits. A character that cannot be used is quoted in the message. Unlike
    // a name, a text keeps its blanks, and one made of blanks alone is Ok.
    expectCases(FieldRule::text(QStringLiteral("項目名"), 12), {
        {"fits", QStringLiteral("住宅手当"), Ok, QStringLiteral("住宅手当"), {}},
        {"half-width count one", QStringLiteral("ﾃｱﾃ住宅手当ﾃ"), Ok, QStringLiteral("ﾃｱﾃ住宅手当ﾃ"), {}},
        {"one byte over", QStringLiteral("ﾃｱﾃ住宅手当ﾃｱﾃ"), Refused, {}, bytes},
        {"a tab", QStringLiteral("住宅\t手当"), Refused, {},
         QStringLiteral("「項目名」には改行やタブなどの制御文字を入力できません。")},
        {"an emoji", QStringLiteral("手当\U0001F600"), Refused, {},
         QStringLiteral("「項目名」に使用できない文字があります。（\U0001F600）")},
        {"blank stays blank", QStringLiteral("  "), Ok, QStringLiteral("  "), {}},
    });
    FieldRule remark = FieldRule::text(QStringLiteral("摘要4"), 100);
    // A limit in characters set beside the one of 100 in width. 61 half-width letters are still
    // within that width, so the refusal in the second row comes from the character count.
    remark.characters = 60;
    expectCases(remark, {
        {"sixty characters", QString(60, u'a'), Ok, QString(60, u'a'), {}},
        {"one more", QString(61, u'a'), Refused, {}, QStringLiteral("「摘要4」は60文字以内で入力して下さい。")},
    });
    // The refusal lists the choices in their order, joined by ・. The text must be one of them, so
    // 1 is not taken as a position in the list.
    expectCases(FieldRule::choice(QStringLiteral("区分"), {QStringLiteral("新"), QStringLiteral("旧")}), {
        {"a choice", QStringLiteral("旧"), Ok, QStringLiteral("旧"), {}},
        {"none", QString(), Empty, {}, {}},
        {"another text", QStringLiteral("1"), Refused, {}, QStringLiteral("「区分」には新・旧を入力して下さい。")},
    });
    const QString blank = QStringLiteral("「氏名」を入力して下さい。");
    // A required name reports Refused, not Empty, for an empty text or one made of blanks. Blanks
    // around a name are removed but the full-width blank between family and given name stays.
    // U+20BB7 takes two QChars, so the message must quote the pair together.
    expectCases(FieldRule::name(QStringLiteral("氏名"), 30), {
        {"a name", QStringLiteral("髙橋　一郎"), Ok, QStringLiteral("髙橋　一郎"), {}},
        {"blanks around", QStringLiteral("　山田 "), Ok, QStringLiteral("山田"), {}},
        {"blank", QStringLiteral("   "), Refused, {}, blank},
        {"full-width blank", QStringLiteral("\u3000"), Refused, {}, blank},
        {"empty", QString(), Refused, {}, blank},
        {"a character CP932 lacks", QStringLiteral("髙橋　\U00020BB7"), Refused, {},
         QStringLiteral("「氏名」に使用できない文字があります。（\U00020BB7）")},
        {"a line break", QStringLiteral("山田\r\n太郎"), Refused, {},
         QStringLiteral("「氏名」には改行やタブなどの制御文字を入力できません。")},
    });
}

// The eras as installed, in a product folder of their own.
class EraDates : public ::testing::Test {
protected:
    // Clearing KaisyaDef leaves GengoKubun at 0, so dates are read in their era until a test sets
    // it to 1. The ASSERT stops the test if the era folder could not be made ready.
    void SetUp() override
    {
        ASSERT_TRUE(eras.isValid());
        clearRecord(KaisyaDef);
    }
    // KaisyaDef is global and outlives the fixture; without this a GengoKubun of 1 set by one test
    // would reach the tests after it.
    void TearDown() override
    {
        clearRecord(KaisyaDef);
    }

    test::EraFolder eras;
};

TEST_F(EraDates, ADayOfItsEraFrom1900To2099)
{
    const FieldRule r = FieldRule::eraDate(QStringLiteral("生年月日"));
    // Two refusals are told apart: wrong for a day that does not exist or lies outside its era,
    // years for a real day outside 1900 to 2099.
    const QString wrong = QStringLiteral("「生年月日」には正しい日付を入力して下さい。");
    const QString years = QStringLiteral("「生年月日」には1900年から2099年までの日付を入力して下さい。");
    constexpr int showa = 3, heisei = 4, reiwa = 5;
    // 2019 is both Heisei 31 and Reiwa 1, and the change falls between 30 April and 1 May, so the
    // era's last day passes and the day after it is refused. Kept text is padded to two digits,
    // and a mask with nothing typed into it counts as empty.
    expectCases(r, {
        {"last day of Heisei", QStringLiteral("31/04/30"), Ok, QStringLiteral("31/04/30"), {}},
        {"Heisei after its end", QStringLiteral("31/05/01"), Refused, {}, wrong},
        {"unpadded", QStringLiteral("1/4/1"), Ok, QStringLiteral("01/04/01"), {}},
        {"one run of digits", QStringLiteral("220101"), Ok, QStringLiteral("22/01/01"), {}},
        {"full-width", QStringLiteral("２２／０１／０１"), Ok, QStringLiteral("22/01/01"), {}},
        {"the mask's blanks", QStringLiteral("  /  /  "), Empty, {}, {}},
    }, heisei);
    // Reiwa 1 is 2019, so 99/12/31 falls in 2117 and is refused for its year, and Reiwa 5 and 6
    // are 2023 and 2024, of which only the second is a leap year. An era typed with the date goes
    // before the key passed in: h31/05/01 would be a day of 2049 in Reiwa, but is refused because
    // Heisei had ended.
    expectCases(r, {
        {"Reiwa before its start", QStringLiteral("01/04/30"), Refused, {}, wrong},
        {"first day of Reiwa", QStringLiteral("01/05/01"), Ok, QStringLiteral("01/05/01"), {}},
        {"29 February of a common year", QStringLiteral("05/02/29"), Refused, {}, wrong},
        {"29 February of a leap year", QStringLiteral("06/02/29"), Ok, QStringLiteral("06/02/29"), {}},
        {"year 0", QStringLiteral("00/01/01"), Refused, {}, wrong},
        {"past 2099", QStringLiteral("99/12/31"), Refused, {}, years},
        {"the era's name typed", QStringLiteral("平成22/01/01"), Ok, QStringLiteral("22/01/01"), {}},
        {"the era's sign typed", QStringLiteral("h31/05/01"), Refused, {}, wrong},
    }, reiwa);
    // Showa 64 and Heisei 1 are both 1989: 7 January is the last day of the one and 8 January the
    // first of the other.
    expectCases(r, {
        {"Showa after its end", QStringLiteral("64/01/08"), Refused, {}, wrong},
        {"last day of Showa", QStringLiteral("64/01/07"), Ok, QStringLiteral("64/01/07"), {}},
    }, showa);
    expectCases(r, {
        {"Heisei before its start", QStringLiteral("01/01/07"), Refused, {}, wrong},
        {"first day of Heisei", QStringLiteral("01/01/08"), Ok, QStringLiteral("01/01/08"), {}},
    }, heisei);
    // A month is judged against its era too: April of Reiwa 1 would be April 2019, before the era
    // began in May.
    expectCases(FieldRule::eraMonth(QStringLiteral("従前の改定月")), {
        {"a month", QStringLiteral("06/09"), Ok, QStringLiteral("06/09"), {}},
        {"a thirteenth month", QStringLiteral("06/13"), Refused, {}, QStringLiteral("「従前の改定月」には正しい日付を入力して下さい。")},
        {"April of Reiwa 1", QStringLiteral("01/04"), Refused, {}, QStringLiteral("「従前の改定月」には正しい日付を入力して下さい。")},
        {"blank", QStringLiteral("  /  "), Empty, {}, {}},
    }, reiwa);
    FieldValue v;
    QString message;
    ASSERT_EQ(funcReadField(r, QStringLiteral("01/05/01"), v, message, reiwa), Ok);
    // The date in v is the Western day, whatever form was typed: Reiwa 1 is 2019.
    EXPECT_EQ(v.date, encodeDate(2019, 5, 1));

    // From here the company shows Western dates, so the rows below pass no era key. A two-digit
    // year is not completed: 19/04/30 is taken as the year 19 and refused for its year.
    KaisyaDef.GengoKubun = 1;
    expectCases(r, {
        {"western", QStringLiteral("2019/4/30"), Ok, QStringLiteral("2019/04/30"), {}},
        {"before 1900", QStringLiteral("1899/12/31"), Refused, {}, years},
        {"after 2099", QStringLiteral("2100/01/01"), Refused, {}, years},
        {"no such day", QStringLiteral("2023/02/29"), Refused, {}, wrong},
        {"a two-digit year", QStringLiteral("19/04/30"), Refused, {}, years},
    });
    // A field kept in its era is read in its era whatever the company shows.
    expectCases(r.asEraForm(), {
        {"in its era", QStringLiteral("02/04/01"), Ok, QStringLiteral("02/04/01"), {}},
        {"a Western date", QStringLiteral("2020/04/01"), Refused, {}, wrong},
    }, reiwa);
}

// An era's name typed apart from the digits, as the input method commits
// it, and a date read where its era is chosen from a list that lacks some.
TEST_F(EraDates, AnEraNamedIsOneTheListOffers)
{
    constexpr int taisho = 2, showa = 3, heisei = 4, reiwa = 5;
    // Named means the text is a whole era name or sign, in either width and with blanks after it
    // allowed. Begun means it is the start of a name, as 令 is of 令和; 和 starts none. Once digits
    // follow, as in 令和2, the text is no longer an era alone and gives None.
    const struct {
        QString text;
        EraTyped typed;
        int key;
    } typed[] = {
        {QStringLiteral("令和"), EraTyped::Named, reiwa},   {QStringLiteral("令"), EraTyped::Begun, 0},
        {QStringLiteral("R"), EraTyped::Named, reiwa},      {QStringLiteral("ｈ"), EraTyped::Named, heisei},
        {QStringLiteral("大正"), EraTyped::Named, taisho},  {QStringLiteral("昭和　"), EraTyped::Named, showa},
        {QStringLiteral("令和2"), EraTyped::None, 0},       {QStringLiteral("れいわ"), EraTyped::None, 0},
        {QStringLiteral("令和令和"), EraTyped::None, 0},    {QStringLiteral("RR"), EraTyped::None, 0},
        {QStringLiteral("和"), EraTyped::None, 0},          {QStringLiteral("/"), EraTyped::None, 0},
        {QString(), EraTyped::None, 0},
    };
    for (const auto& c : typed) {
        // Starts at -1, which is no expected key, so the check below proves that the call sets the
        // key in every row, to 0 unless an era was named.
        int key = -1;
        EXPECT_EQ(int(funcEraTyped(c.text, key)), int(c.typed)) << c.text.toStdString();
        EXPECT_EQ(key, c.key) << c.text.toStdString();
    }
    const FieldRule r = FieldRule::eraDate(QStringLiteral("生年月日"));
    const QString wrong = QStringLiteral("「生年月日」には正しい日付を入力して下さい。");
    // Taisho is left out, so a date typed with its name or sign must be refused although the day
    // itself exists.
    const QList<int> offered = {showa, heisei, reiwa};
    // An era typed before the digits replaces the one chosen in the list, with slashes or with one
    // run of six digits; typed after them it is refused. Refused rows expect era 0 and date 0, so
    // a refused read must not leave half a result in v.
    const struct {
        QString text;
        int era;  // the list's
        FieldRead read;
        int eraRead;
        TDateTime date;
    } dates[] = {
        {QStringLiteral("令和2/4/1"), heisei, Ok, reiwa, encodeDate(2020, 4, 1)},
        {QStringLiteral("令和０２０４０１"), heisei, Ok, reiwa, encodeDate(2020, 4, 1)},
        {QStringLiteral("s64/01/07"), reiwa, Ok, showa, encodeDate(1989, 1, 7)},
        {QStringLiteral("02/04/01"), reiwa, Ok, reiwa, encodeDate(2020, 4, 1)},
        {QStringLiteral("平成31/05/01"), reiwa, Refused, 0, 0},
        {QStringLiteral("大正02/04/01"), heisei, Refused, 0, 0},
        {QStringLiteral("T01/08/01"), heisei, Refused, 0, 0},
        {QStringLiteral("01/05/01令和"), heisei, Refused, 0, 0},
    };
    for (const auto& c : dates) {
        FieldValue v;
        QString message;
        EXPECT_EQ(int(funcReadField(r, c.text, v, message, c.era, nullptr, &offered)), int(c.read)) << c.text.toStdString();
        EXPECT_EQ(v.era, c.eraRead) << c.text.toStdString();
        EXPECT_EQ(v.date, c.date) << c.text.toStdString();
        EXPECT_EQ(message, c.read == Refused ? wrong : QString()) << c.text.toStdString();
    }
    // Without a list every era of the table is named.
    FieldValue v;
    QString message;
    // The same rule with no list passed: Taisho is now accepted, and it replaces the Heisei key
    // given with the call.
    ASSERT_EQ(funcReadField(r, QStringLiteral("大正01/08/01"), v, message, heisei), Ok);
    EXPECT_EQ(v.era, taisho);
}

TEST(FieldRules, WhatASaveStoresIsJudgedByTheSameRule)
{
    // An empty refusal means the value may be stored. A null QVariant passes for an amount or a
    // date but not for a name, which is required. Stored values are not converted as typed ones
    // are: ミツバ is refused for a kana field here, while the same text typed would be kept in
    // half-width. A date may come as a QDate or as ISO text.
    const struct {
        FieldRule rule;
        QVariant stored;
        QString refusal;
    } cases[] = {
        {FieldRule::amount(QStringLiteral("保険料"), 0, 9'999'999), -1.0,
         QStringLiteral("「保険料」には0～9999999の値を入力して下さい。")},
        {FieldRule::amount(QStringLiteral("保険料"), 0, 9'999'999), 12.5, QStringLiteral("「保険料」には整数を入力して下さい。")},
        {FieldRule::amount(QStringLiteral("保険料"), 0, 9'999'999), 5000.0, {}},
        {FieldRule::amount(QStringLiteral("保険料"), 0, 9'999'999), QVariant(), {}},
        {FieldRule::days(QStringLiteral("遅刻時間"), 0, 99.59, 2), 1.3, {}},
        {FieldRule::name(QStringLiteral("銀行名"), 30), QStringLiteral("   "), QStringLiteral("「銀行名」を入力して下さい。")},
        {FieldRule::name(QStringLiteral("銀行名"), 30), QVariant(), QStringLiteral("「銀行名」を入力して下さい。")},
        {FieldRule::text(QStringLiteral("勤務体系名"), 20), QStringLiteral("日勤\n夜勤"),
         QStringLiteral("「勤務体系名」には改行やタブなどの制御文字を入力できません。")},
        {FieldRule::halfKana(QStringLiteral("銀行名カナ"), 15), QStringLiteral("mitsuba"),
         QStringLiteral("「銀行名カナ」には半角カナ15文字以内を入力して下さい。")},
        {FieldRule::halfKana(QStringLiteral("銀行名カナ"), 15), QStringLiteral("ミツバ"),
         QStringLiteral("「銀行名カナ」には半角カナ15文字以内を入力して下さい。")},
        {FieldRule::digitCode(QStringLiteral("銀行コード"), 4, true), QStringLiteral("-001"),
         QStringLiteral("「銀行コード」には半角数字4桁を入力して下さい。")},
        {FieldRule::eraDate(QStringLiteral("生年月日")), QDate(2117, 12, 31),
         QStringLiteral("「生年月日」には1900年から2099年までの日付を入力して下さい。")},
        {FieldRule::eraDate(QStringLiteral("生年月日")), QStringLiteral("2010-01-01"), {}},
        {FieldRule::eraDate(QStringLiteral("生年月日")), QVariant(), {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(funcStoredRefusal(c.rule, c.stored).toStdString(), c.refusal.toStdString())
            << c.rule.caption.toStdString() << " " << c.stored.toString().toStdString();

    // Columns are matched without regard to case. check lets a column without a rule through,
    // whatever its value, whereas of throws for one, so of is for columns known to have a rule.
    const FieldRules rules{{QStringLiteral("GinkouNM"), FieldRule::name(QStringLiteral("銀行名"), 30)}};
    EXPECT_NO_THROW(rules.check(QStringLiteral("ginkounm"), QStringLiteral("三葉銀行")));
    EXPECT_NO_THROW(rules.check(QStringLiteral("Other"), QStringLiteral("   ")));
    // Caught by hand rather than with EXPECT_THROW so that the column and message it carries can
    // be compared; ADD_FAILURE reports the case where nothing is thrown.
    try {
        rules.check(QStringLiteral("GinkouNM"), QStringLiteral(" "));
        ADD_FAILURE() << "a blank name was stored";
    } catch (const FieldRefused& e) {
        EXPECT_EQ(e.column(), QStringLiteral("GinkouNM"));
        EXPECT_EQ(e.message(), QStringLiteral("「銀行名」を入力して下さい。"));
    }
    EXPECT_THROW(rules.of(QStringLiteral("Other")), std::out_of_range);
}

}  // namespace
