// The rule of each kind of field: how a value typed, pasted or committed by
// the input method is read, and what a save may store. An edit, a grid cell
// and the save of one field all take the one rule of the column the value
// goes to, so that no path stores what another refuses.
//
//     const FieldRule r = FieldRule::amount(QStringLiteral("通勤手当"), 0, 9'999'999);
//     FieldValue v;
//     QString why;
//     funcReadField(r, QStringLiteral("１２,３００"), v, why);  // Ok: v.number 12300
//     funcReadField(r, QStringLiteral("15万"), v, why);         // Refused: why names 通勤手当
//
// A value is read whole or refused whole, never cut or rounded; full-width
// digits, signs, points and commas read as their half-width forms. The
// message of a refusal names the field by its caption.
#pragma once

#include "platform/core/datetime.h"
#include "platform/db/TableDef.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>
#include <stdexcept>
#include <utility>

namespace wd {

class TEraTable;

enum class FieldKind {
    Amount,     // whole yen from min to max
    Count,      // a whole number from min to max
    Days,       // days with up to `decimals` decimals, from min to max
    HoursMinutes,  // hours and minutes ("7:30" or "7.30"), kept as 7.30, up to maxMinutes
    TimeOfDay,  // a time of day ("9:00"), 0:00 up to maxMinutes, kept as its minutes
    EraDate,    // a day of its era (or a Western date), 1900 to 2099
    DigitCode,  // half-width digits only, at most (exactly) `length` of them
    HalfKana,   // half-width katakana (full-width kana turned half), `length` bytes
    Text,       // what CP932 carries, no control character, `length` CP932 bytes
    Name,       // a text without blanks around it, never blank; none only where optional
};

struct FieldRule {
    FieldKind kind = FieldKind::Text;
    QString caption;  // the field's name in a message
    double min = 0, max = 0;
    int decimals = 0;
    // Digits of a code; CP932 bytes of a kana, text or name (0: no limit).
    int length = 0;
    int characters = 0;  // a text's most characters, where its Part counts them (0: none)
    int maxMinutes = 24 * 60;  // times
    bool exact = false;     // a code of exactly `length` digits
    bool padded = false;    // a shorter code is read with leading zeros
    bool monthOnly = false;  // an era date of a year and month ("YY/MM")
    bool eraForm = false;    // a date typed in its era whatever the company shows
    bool required = false;  // an empty value is refused (a name's always is)
    bool optional = false;  // a name that may be left out, blanks being none
    // A text that is one of these or empty (the marks and kinds a field
    // sets by its keys: "○", "新"/"旧", "市"/"区"/"町"/"村").
    QStringList choices;
    // The message its Part gives the field's refusal, in place of the
    // rule's own (empty: the rule's).
    QString message;

    static FieldRule amount(const QString& caption, double min, double max);
    static FieldRule count(const QString& caption, int min, int max);
    static FieldRule days(const QString& caption, double min, double max, int decimals);
    // Hours of a time item: hours and minutes where the company keeps them
    // so (TimeTani 1), else decimal hours to two decimals.
    static FieldRule hours(const QString& caption, int maxMinutes, bool sixty);
    static FieldRule timeOfDay(const QString& caption, int maxMinutes = 24 * 60);
    static FieldRule eraDate(const QString& caption);
    // A year and month by era ("YY/MM", Western "YYYY/MM"), read as the
    // first day of the month.
    static FieldRule eraMonth(const QString& caption);
    static FieldRule digitCode(const QString& caption, int digits, bool exact = false);
    // A code of exactly `digits` digits that takes fewer, read with leading
    // zeros ("1" is 0001), as the code tables look a typed code up.
    static FieldRule paddedCode(const QString& caption, int digits);
    static FieldRule halfKana(const QString& caption, int bytes);
    static FieldRule text(const QString& caption, int bytes);
    static FieldRule name(const QString& caption, int bytes);
    static FieldRule choice(const QString& caption, const QStringList& choices);
    // The same rule with an empty value refused.
    FieldRule asRequired() const;
    // The same rule with an empty value taken: a name that may be left out
    // still keeps no blanks, a name of blanks being none.
    FieldRule asOptional() const;
    // The same date rule read in its era even where the company shows
    // Western dates (a field with an era list and a "YY/MM/DD" mask).
    FieldRule asEraForm() const;
    // The same rule refusing with the Part's own message.
    FieldRule withMessage(const QString& partMessage) const;

    // Read to a number (FieldValue::number), times included.
    bool numeric() const
    {
        return kind == FieldKind::Amount || kind == FieldKind::Count || kind == FieldKind::Days ||
               kind == FieldKind::HoursMinutes || kind == FieldKind::TimeOfDay;
    }
};

enum class FieldRead { Empty, Ok, Refused };

// A value as its field reads it.
struct FieldValue {
    // The value as the field keeps it: digits half-width without grouping
    // ("-1234", "1.5"), a date "YY/MM/DD" in its era or "YYYY/MM/DD", a
    // kana half-width, a name without the blanks around it, any other text
    // as it was typed. Empty for an empty value.
    QString text;
    double number = 0;  // numbers, hours as 7.30, times of day in minutes; 0 when empty
    TDateTime date = 0;  // dates; 0 when empty
    int era = 0;  // the key of the era a date counts in; 0 for a Western one
};

// Reads text by the rule. Empty: nothing but blanks (and, for a date, the
// mask's separators), unless the rule requires a value. Refused: message
// says why, naming the field. An era date counts in the era eraKey (a key
// of mGengo.db) when the company shows era dates; its text may also begin
// with the era's name or sign ("令和01/04/30", "R01/04/30"). The eras are
// read from the product folder unless given. Where the era is chosen from
// a list, offered holds the keys it lists: a text naming an era the list
// lacks is refused, for the list could not show the era it counts in.
FieldRead funcReadField(const FieldRule& rule, const QString& text, FieldValue& value, QString& message,
                        int eraKey = 0, const TEraTable* eras = nullptr, const QList<int>* offered = nullptr);

// A text without digits typed into an era date apart from its digits, as
// an input method commits an era's name, whole or a character at a time,
// or a key types its sign: Named (eraKey its key) when it is an era's name
// or sign (either case, either width), Begun while it is the start of a
// name, None for anything else. The eras are read from the product folder
// unless given; a table that cannot be read names none, leaving the
// reading of the date to tell it.
enum class EraTyped { None, Begun, Named };
EraTyped funcEraTyped(const QString& text, int& eraKey, const TEraTable* eras = nullptr);

// Whether a value as a save is about to store it (a number, a text, a date
// as TDateTime, QDate or "YYYY-MM-DD"; null for none) keeps the rule; the
// message of the refusal otherwise, empty when it holds. A stored text is
// judged as it stands: a name with a blank around it, or a kana in full
// width, is not what its field keeps.
QString funcStoredRefusal(const FieldRule& rule, const QVariant& stored);

// A text as its field keeps it, for a save to store: read by the rule, a
// name without the blanks around it, and none for a name of blanks that
// may be left out. A text the rule refuses, and a value of a number, time
// or date, is given as it stands, for funcStoredRefusal to judge.
QString funcKeptText(const FieldRule& rule, const QString& text);

// A value a save refused by the rule of its column.
class FieldRefused : public std::runtime_error {
public:
    FieldRefused(const QString& column, const QString& message);
    const QString& column() const { return column_; }
    const QString& message() const { return message_; }

private:
    QString column_, message_;
};

// The CP932 bytes a text column of def holds (0 when it has none).
int funcColumnBytes(const db::TableDef& def, const QString& column);

// The rules of the columns of one table, by column name (any case).
class FieldRules {
public:
    FieldRules() = default;
    FieldRules(std::initializer_list<std::pair<QString, FieldRule>> rules);
    void add(const QString& column, const FieldRule& rule);
    bool has(const QString& column) const;
    // Raises std::out_of_range for a column without a rule.
    const FieldRule& of(const QString& column) const;
    // Raises FieldRefused when the column has a rule and stored breaks it.
    void check(const QString& column, const QVariant& stored) const;
    // The text as the column's field keeps it (funcKeptText); as it stands
    // for a column without a rule.
    QString kept(const QString& column, const QString& text) const;
    // Checks the values a save is about to store, (column, value) pairs in
    // the order the window shows them: false after the message of the
    // first one refused.
    bool fits(std::initializer_list<std::pair<QString, QVariant>> values) const;

private:
    QHash<QString, FieldRule> rules_;
};

}  // namespace wd
