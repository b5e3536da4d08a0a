// The field rules at their limits: the first and last characters a bank's
// kana field takes, a kana of exactly its length, the last year a date may
// lie in, and what a save stores at the rule's largest value.
#include "foundation/core/FieldRules.h"

#include "foundation/core/uGlobal.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace wd;

namespace {

FieldRead readOf(const FieldRule& r, const QString& text, QString& message)
{
    FieldValue v;
    return funcReadField(r, text, v, message);
}

TEST(FieldRulesEdges, ABanksKanaFieldTakesItsWholeRangeAndLength)
{
    const FieldRule r = FieldRule::halfKana(QStringLiteral("支店名カナ"), 5);
    const QString refused = QStringLiteral("「支店名カナ」には半角カナ5文字以内を入力して下さい。");
    const struct {
        QString text;
        bool taken;
    } cases[] = {
        {QStringLiteral("｡ｱﾟ"), true},          // the first and last half-width kana
        {QStringLiteral("AZ09"), true},          // capitals and digits, first and last
        {QStringLiteral("ABCDE"), true},         // exactly its length
        {QStringLiteral("ABCDEF"), false},       // one more
        {QStringLiteral("a"), false},            // no small letters
        {QStringLiteral("["), false},            // the character after Z
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QString message;
        EXPECT_EQ(readOf(r, c.text, message), c.taken ? FieldRead::Ok : FieldRead::Refused);
        EXPECT_EQ(message, c.taken ? QString() : refused);
        EXPECT_EQ(funcStoredRefusal(r, c.text), c.taken ? QString() : refused);
    }
}

TEST(FieldRulesEdges, TheLastDayOf2099IsADateAndTheNextIsNot)
{
    const int shown = KaisyaDef.GengoKubun;
    KaisyaDef.GengoKubun = 1;
    const FieldRule r = FieldRule::eraDate(QStringLiteral("入社年月日"));
    const QString years = QStringLiteral("「入社年月日」には1900年から2099年までの日付を入力して下さい。");
    QString message;
    EXPECT_EQ(readOf(r, QStringLiteral("2099/12/31"), message), FieldRead::Ok) << message.toStdString();
    EXPECT_EQ(readOf(r, QStringLiteral("1900/01/01"), message), FieldRead::Ok) << message.toStdString();
    EXPECT_EQ(readOf(r, QStringLiteral("2100/01/01"), message), FieldRead::Refused);
    EXPECT_EQ(message, years);
    EXPECT_EQ(funcStoredRefusal(r, QDate(2099, 12, 31)), QString());
    EXPECT_EQ(funcStoredRefusal(r, QDate(1900, 1, 1)), QString());
    EXPECT_EQ(funcStoredRefusal(r, QDate(2100, 1, 1)), years);
    KaisyaDef.GengoKubun = shown;
}

// What a save stores is judged at the edges the typed value is: the largest
// amount and count are stored, hours at 59 minutes are and at 60 are not.
TEST(FieldRulesEdges, ASaveStoresTheLargestValueAndNotOneMore)
{
    const FieldRule amount = FieldRule::amount(QStringLiteral("通勤手当"), 0, 9'999'999);
    EXPECT_EQ(funcStoredRefusal(amount, 9'999'999.0), QString());
    EXPECT_FALSE(funcStoredRefusal(amount, 10'000'000.0).isEmpty());
    const FieldRule count = FieldRule::count(QStringLiteral("扶養人数"), 0, 99);
    EXPECT_EQ(funcStoredRefusal(count, 99), QString());
    EXPECT_FALSE(funcStoredRefusal(count, 100).isEmpty());

    const FieldRule hours = FieldRule::hours(QStringLiteral("残業時間"), 99 * 60 + 59, true);
    EXPECT_EQ(funcStoredRefusal(hours, 7.59), QString());
    EXPECT_EQ(funcStoredRefusal(hours, 99.59), QString());
    EXPECT_FALSE(funcStoredRefusal(hours, 7.60).isEmpty());
    EXPECT_FALSE(funcStoredRefusal(hours, 100.00).isEmpty());
    const FieldRule clock = FieldRule::timeOfDay(QStringLiteral("出勤時刻"));
    EXPECT_EQ(funcStoredRefusal(clock, 24 * 60), QString());
    EXPECT_FALSE(funcStoredRefusal(clock, 24 * 60 + 1).isEmpty());
}

// A stored time is judged by its minutes, hours and minutes together, from
// 0:00 (a time worked or clocked at midnight is a value) to the limit.
TEST(FieldRulesEdges, AStoredTimeIsTakenFromZeroToItsLimitByItsMinutes)
{
    const FieldRule hours = FieldRule::hours(QStringLiteral("所定時間"), 24 * 60, true);
    const FieldRule clock = FieldRule::timeOfDay(QStringLiteral("出勤時刻"));
    const struct {
        const FieldRule& rule;
        double stored;
        bool taken;
    } cases[] = {
        {hours, 0.0, true},    {hours, 23.59, true},  {hours, 24.00, true},
        {hours, 24.01, false},  // the hours at the limit, a minute past it
        {hours, -0.01, false}, {clock, 0, true},      {clock, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(funcStoredRefusal(c.rule, c.stored).isEmpty(), c.taken);
    }
}

// A fraction a field does not keep is refused however large the value it
// is part of.
TEST(FieldRulesEdges, AStoredFractionIsRefusedAtAnySizeOfValue)
{
    const FieldRule yen = FieldRule::amount(QStringLiteral("基本給"), 0, 99'999'999);
    const FieldRule days = FieldRule::days(QStringLiteral("出勤日数"), 0, 99'999'999.99, 2);
    const struct {
        const FieldRule& rule;
        double stored;
        bool taken;
    } cases[] = {
        {yen, 600'000, true},         {yen, 600'000.5, false},    {yen, 99'999'999, true},
        {yen, 12'345'678.5, false},   {days, 9'999'999.99, true}, {days, 9'999'999.995, false},
        {days, 600'000.01, true},     {days, 600'000.001, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(funcStoredRefusal(c.rule, c.stored).isEmpty(), c.taken);
    }
}

// A name that may be left out takes an empty value, and blanks of either
// width as one; a name that may not is refused for both. Either is kept
// without blanks around it, and what a save stores is the name as its
// field keeps it: never a name of blanks.
TEST(FieldRulesEdges, ANameOfBlanksIsNoneWhereANameMayBeLeftOut)
{
    const FieldRule optional = FieldRule::name(QStringLiteral("部門名"), 20).asOptional();
    const FieldRule required = FieldRule::name(QStringLiteral("部門名"), 20);
    const QString blank = QStringLiteral("「部門名」を入力して下さい。");
    const struct {
        QString typed;
        FieldRead optionalRead, requiredRead;
        QString kept;          // as an optional name's field keeps it
        QString requiredKept;  // as a required name's
    } cases[] = {
        {QString(), FieldRead::Empty, FieldRead::Refused, QString(), QString()},
        {QStringLiteral("   "), FieldRead::Empty, FieldRead::Refused, QString(), QStringLiteral("   ")},
        {QStringLiteral("\u3000\u3000"), FieldRead::Empty, FieldRead::Refused, QString(), QStringLiteral("\u3000\u3000")},
        {QStringLiteral(" \u3000 "), FieldRead::Empty, FieldRead::Refused, QString(), QStringLiteral(" \u3000 ")},
        {QStringLiteral("\u3000営業部 "), FieldRead::Ok, FieldRead::Ok, QStringLiteral("営業部"), QStringLiteral("営業部")},
        {QStringLiteral("営業\n部"), FieldRead::Refused, FieldRead::Refused, QStringLiteral("営業\n部"), QStringLiteral("営業\n部")},
        {QStringLiteral("\t"), FieldRead::Refused, FieldRead::Refused, QStringLiteral("\t"), QStringLiteral("\t")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        FieldValue v;
        QString message;
        EXPECT_EQ(funcReadField(optional, c.typed, v, message), c.optionalRead);
        EXPECT_EQ(funcReadField(required, c.typed, v, message), c.requiredRead);
        EXPECT_EQ(funcKeptText(optional, c.typed), c.kept);
        EXPECT_EQ(funcKeptText(required, c.typed), c.requiredKept);
        // A save stores the kept name, or tells why it cannot.
        const bool optionalStores = c.optionalRead != FieldRead::Refused;
        EXPECT_EQ(funcStoredRefusal(optional, funcKeptText(optional, c.typed)).isEmpty(), optionalStores);
        EXPECT_EQ(funcStoredRefusal(required, funcKeptText(required, c.typed)).isEmpty(), c.requiredRead == FieldRead::Ok);
    }
    EXPECT_EQ(funcStoredRefusal(optional, QStringLiteral("   ")), blank);
    EXPECT_EQ(funcStoredRefusal(required, QString()), blank);
    const FieldRules rules{{QStringLiteral("BumonNM1"), optional}};
    EXPECT_EQ(rules.kept(QStringLiteral("bumonnm1"), QStringLiteral("\u3000\u3000")), QString());
    EXPECT_EQ(rules.kept(QStringLiteral("Other"), QStringLiteral("   ")), QStringLiteral("   "));
}

}  // namespace
