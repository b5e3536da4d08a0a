// Dates as the system computes with them: a floating day count from
// 1899-12-30, the time of day in the fraction. 0 stands for "no date".
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>

namespace wd {

using TDateTime = double;

bool tryEncodeDate(int year, int month, int day, TDateTime& out);
// 0 when the date does not exist.
TDateTime encodeDate(int year, int month, int day);
TDateTime encodeTime(int hour, int minute, int second, int msec = 0);
void decodeDate(TDateTime value, int& year, int& month, int& day);
void decodeTime(TDateTime value, int& hour, int& minute, int& second, int& msec);

QDate toQDate(TDateTime value);
QDateTime toQDateTime(TDateTime value);
TDateTime fromQDate(const QDate& date);          // 0 for an invalid date
TDateTime fromQDateTime(const QDateTime& dateTime);

// The clock of the system, or the one a test set.
TDateTime now();
TDateTime today();

// Makes now() and today() read source instead of the system clock; an
// empty function gives the system clock back. For tests that need time to
// pass without waiting for it (see testsupport's FakeClock).
void setClockSource(std::function<TDateTime()> source);

bool isLeapYear(int year);
int daysInMonth(int year, int month);  // 0 for a month outside 1-12

// Storage forms of the table layer.
QString toIsoDate(TDateTime value);      // "YYYY-MM-DD"
// The ten characters of toIsoDate written to out, for a year 1-9999; false
// (out untouched) for another year.
bool isoDateDigits(TDateTime value, char* out);
QString toIsoTime(TDateTime value);      // "HH:MM:SS"
QString toIsoDateTime(TDateTime value);  // "YYYY-MM-DD HH:MM:SS"
// Reads any of the three storage forms; false when the text is none.
bool fromIso(const QString& text, TDateTime& out);

// "YYYY/MM/DD", the short date format the program sets at start.
QString formatDate(TDateTime value);
// Reads "YYYY/MM/DD" (also "YYYY/M/D" and "YY/MM/DD" as the platform's
// conversion did); false when it is not a date.
bool parseDate(const QString& text, TDateTime& out);

}  // namespace wd
