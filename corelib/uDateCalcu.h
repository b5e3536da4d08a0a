// Date arithmetic of pay periods on dates as day counts from 1899-12-30
// (proleptic Gregorian calendar, years 1 to 9999). A closing day is 1 to 28
// for that day of each month, or 99 for the month's last day; a pay period
// ends on its closing day and begins the day after the previous one.
//
// None of these raises: where there is no result they give 0 (no date), or
// the value described. Dates built here carry no time of day.
#pragma once

#include <cstdint>

namespace wd::corelib {

// Date digits: below 501232 read as YYMMDD of 20YY, 501232 to 999999 as
// YYMMDD of 19YY, anything else (negative values as their unsigned
// 32-bit form) as YYYYMMDD; the year is then put into 1950-2049. 0 when the
// digits are no date.
double funcInt2Date(std::int32_t digits);
// The same day and month with the year put into 1950-2049 by its last two
// digits; 0 stays 0.
double funcDateChangeLong(double date);
// The same day and month in the year (year mod 100). A year that is a
// multiple of 100 has no such date: 0.
double funcDateChangeShort(double date);
bool funcIsleap(std::int32_t year);
// Days of the year before the month (1 to 13, 13 giving the year's length);
// 0 for months of 1 or less and above 13.
std::int32_t funcMonthDay(std::int32_t year, std::int32_t month);
// Whole days from date2 to date1 (each cut toward zero).
std::int32_t funcDateComp(double date1, double date2);
double funcDaysAdd(std::int32_t days, double date);
// The date moved by months, the day cut to the target month's length.
double funcMtAdd(std::int32_t months, double date);
// The end of the pay period containing the date, moved by months. An
// invalid closing day beeps and gives the date unchanged.
double funcPrdAdd(std::int32_t months, std::int32_t closingDay, double date);
// The number of pay periods from date1's period to date2's, both counted;
// a span outside 0 to 12 periods beeps, and is given all the same.
std::int32_t funcMtComp(std::int32_t closingDay, double date1, double date2);
std::int32_t funcDt2YY(double date);
std::int32_t funcDt2MM(double date);
std::int32_t funcDt2DD(double date);
// The end of date's pay period moved by whole months: month - 1 for kind 0,
// month - 13 for kind 1, month - 25 for kind 2, none for any other kind.
double funcDtCalcu(std::int32_t closingDay, std::int32_t kind, std::int32_t month, double date);

// The system beep of funcPrdAdd and funcMtComp. Tests put a counter in its
// place; nullptr restores the beep.
using BeepFunction = void (*)();
void setBeepFunction(BeepFunction beep);

}  // namespace wd::corelib
