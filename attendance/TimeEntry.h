// Times typed into the attendance screens or read from a clock's file, all
// through the one reading of a time, and the other values of the screens'
// item cells by the rules of their fields: a refused value is named and
// never stored, neither as 0 nor as another value.
#pragma once

#include "foundation/core/TimeText.h"
#include "foundation/core/uGfunc.h"

namespace wd::attendance {

// The four stamps in stamp order (arrival, departure, going out, return)
// by the names the screens give them.
QString funcStampName(int stamp);

// A stamp's rule: from 0:00 to the next day change, 24:00 plus the
// day-change time of the day's pattern, so that a departure after midnight
// may be written 25:30 where the day changes at 5:00, and no later.
TimeTextRule funcStampRule(Currency higawari, bool seconds = false);

// A stamp as it is stored: a blank text and 0:00 are no stamp (0); a time
// past 24:00 is the next morning's clock time (25:30 is 1:30), which the
// tally places after the day change. A refused text leaves stamp at 0.
// funcStampText shows it as it may be typed: a stamp (0-3) the tally
// places after midnight of its attendance day, an arrival before the day
// change higawari and any other stamp up to it, past 24:00 (1:30 as 25:30
// where the day changes at 5:00); empty for no stamp.
TimeRead funcStampRead(const QString& text, const TimeTextRule& rule, Currency& stamp);
QString funcStampText(Currency stamp, Currency higawari, int which);

// The most a time item may hold on one day, and in a month's total (a
// month of whole days).
constexpr int kDayItemMinutes = 24 * 60;
constexpr int kMonthItemMinutes = 31 * 24 * 60;

// An hours.minutes value of a field read by its rule: blank is 0.
TimeRead funcHoursRead(const QString& text, const TimeTextRule& rule, Currency& value);

// A value a screen's cell or edit was given: its value as stored, or the
// refusal to show (the field named) while the stored value stays.
struct TCellEntry {
    TimeRead read = TimeRead::Empty;
    Currency value;
    QString message;
    bool refused() const { return read == TimeRead::Refused; }
};
// A stamp (0-3) typed on a day whose pattern changes the day at higawari.
TCellEntry funcStampEntry(const QString& text, Currency higawari, int stamp);
// Hours of a field, from 0:00 to maxMinutes.
TCellEntry funcHoursEntry(const QString& text, const QString& field, int maxMinutes);
// The value typed into an item cell of a day (or of a month's total, when
// monthTotal) by the item's unit (ItemTani): hours by funcHoursEntry, days
// a number of at most two decimals (a month's at most 31), counts a whole
// number not below 0. Each is read whole or refused; a day's days are then
// kept within 0 to 1 by the day's rules.
TCellEntry funcItemEntry(const QString& text, int unit, const QString& field, bool monthTotal);

}  // namespace wd::attendance
