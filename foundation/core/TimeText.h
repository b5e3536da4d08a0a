#pragma once

#include <QString>

namespace wd {

// A typed or imported time: hours and minutes as "8:30" or the
// hours.minutes number "8.30", read to whole minutes or refused whole.
enum class TimeRead { Empty, Ok, Refused };

struct TimeTextRule {
    // The latest time the field may hold; past 24:00 only where the day's
    // end may lie past midnight, or for a sum of hours.
    int maxMinutes = 24 * 60;
    // HH:MM:SS is read and its seconds dropped (the files of time clocks).
    bool seconds = false;
};

// Hours of one digit or more, then optionally a colon or a point and
// minutes of exactly two digits below 60 (and, with the rule's seconds,
// the same separator and two digits below 60); full-width digits, colon and
// point read as their half-width forms, blanks around the text ignored.
// Anything else (signs, exponents, blanks inside, one-digit or three-digit
// minutes, past the rule's limit) is Refused and leaves minutes at 0; a
// blank text is Empty.
TimeRead funcReadTime(const QString& text, const TimeTextRule& rule, int& minutes);

// "8:30" for 510 minutes; hours without a leading zero, any number of them.
QString funcMinutesText(int minutes);

// The message for a time the field refused, naming the field: the first
// line says what was wrong, the second what the field takes.
QString funcTimeRefusedText(const QString& field, const TimeTextRule& rule);

}  // namespace wd
