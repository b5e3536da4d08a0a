// The attendance module's own record counters and its hours.minutes
// arithmetic: a time or duration written 8.30 is eight hours thirty
// minutes, never eight and three tenths hours.
//
// In memory an hours.minutes value is a Currency (four decimals, exact):
// 8.30 is Currency::fromRaw(83000), its hundredths are the minutes. The
// arithmetic goes through whole minutes, so sums and differences are exact
// and values compare with ==. Stored Float columns keep the 8.30 form;
// they become Currency at the edge (Currency::fromDouble) and back with
// toDouble().
#pragma once

#include "foundation/core/uGfunc.h"
#include "platform/core/datetime.h"

#include <QString>

namespace wd::db {
class Database;
}

namespace wd::attendance {

// ---------------------------------------------------------------------------
// hours.minutes values

// The minutes of a value: its rounded hundredths read as hours and minutes
// (hours × 60 + the two decimals), signed.
int funcHMToMinutes(Currency value);
// Minutes as an hours.minutes value: hours, and the rest as two decimals,
// with the sign of the minutes.
Currency funcMinutesToHM(int minutes);
// A value given as 8.30 (hours.minutes), as the tables and screens hold it.
inline Currency hm(double value) { return Currency::fromDouble(value); }

// A + B and Later − Earlier, in minutes carried at 60.
Currency funcTimeAdd(Currency a, Currency b);
Currency funcTimeSub(Currency earlier, Currency later);
// funcTimeSpanEx(mode, 0, a, b).
Currency funcTimeSpan(int mode, Currency a, Currency b);
// Kind 0: A − B, with 24:00 added when the difference is negative (mode 0)
// or not positive (mode 1; equal times are a whole day); other modes give
// the difference as it is. Kind 1: A. Other kinds: 0. This measures a band
// that passes midnight: clock-out 1:00 after clock-in 22:00 is 3:00.
Currency funcTimeSpanEx(int mode, int kind, Currency a, Currency b);
// −1 when t is before start, 1 when after end, 0 inside (ends included).
int funcTimeInBand(Currency t, Currency start, Currency end);

// The display time ("8:30") of an hours.minutes text. A text holding ":"
// is returned as it is; otherwise it is read leniently, cut at the second
// decimal, minutes of 60 or more carried into the hour, and shown when
// mode 0: 0 < t ≤ 24:00; mode 1: t > 0; mode 2: 0 ≤ t ≤ 24:00; else "".
QString funcTimeDisp(const QString& text);
QString funcTimeDispEx(const QString& text, int mode);
// The hours.minutes text of a display time: ":" becomes "."; an empty
// text gives "0.00".
QString funcTimeToNum(const QString& text);
// Decimal hours of an hours.minutes value, minutes × 100 / 60 cut to two
// decimals (7.30 gives 7.50, 7.20 gives 7.33); a value without minutes,
// or not positive, as it is.
Currency funcTimeToDecimal(Currency value);

// ---------------------------------------------------------------------------
// Dates and small conversions

int funcBoolToInt(bool value);  // 1 or 0
// The date of a YYYYMMDD integer; an impossible date raises
// std::invalid_argument.
TDateTime funcYMDToDate(int ymd);
// YYYYMMDD of a date.
int funcDateToYMD(TDateTime date);
// The number of the last two digits: the day of a date, the month of a
// month key.
int funcYMDToDay(int n);
// Weekday 1 (Sunday) to 7 (Saturday).
int funcYoubi(TDateTime date);
// Week of the month, weeks beginning on Sunday: the days up to the first
// Saturday are week 1.
int funcWeekOfMonth(TDateTime date);

// ---------------------------------------------------------------------------
// Counters of tSGReCnt: OPHST, OPTOR, KYUUJITU, JIYUU, KINMU, CALENDER

// The stored value; −1 for another name. A database error is reported
// ("レコードカウントＤＬＬ", "funcReadRecCount") and raised again.
int funcReadRecCount(const db::Database& company, const QString& name);
// Stores a value (another name stores nothing); false after a reported
// database error ("funcWriteRecCount").
bool funcWriteRecCount(const db::Database& company, const QString& name, int value);
// The next key of a counter (the first is 1), written back; false for an
// unknown name or a failed write, when the caller adds no record.
bool funcSGReCount(const db::Database& company, const QString& name, int& newKey);

// ---------------------------------------------------------------------------
// Folders

// Makes dest a fresh copy of source without the table layer's lock files:
// files one by one ("[File] " and the destination shown in message panel
// 0), the tables file through the online backup even while it is open,
// subfolders whole unless dest lies inside source; links are left out.
// False at the first failed copy.
bool funcDataFolderCopy(const QString& source, const QString& dest);

}  // namespace wd::attendance
