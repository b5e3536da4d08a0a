// The rules of the work patterns (mKinmu with its item rules tKinTod):
// which items a pattern carries rules for, the scheduled daily hours of an
// hours-kind pattern, the checks before a pattern is saved, and the check
// that a pattern is not in use before it is deleted or its payslip layout
// changed.
#pragma once

#include "attendance/uSGRec.h"

#include <functional>
#include <vector>

namespace wd {
struct FieldRule;
}

namespace wd::db {
class Database;
class Query;
}

namespace wd::attendance {

// The salary attendance items measured in time: the candidates for rules.
extern const char kKinmuItemFilter[];

// One rule row of a pattern's item grid.
struct TKinTodRow {
    enum Role {
        Plain,     // an item of the payslip layout, edited freely
        Syotei,    // the scheduled-work item: day kind 0, band the schedule
        WorkTime,  // item 2, the day's working time: band the whole day
    };
    Role role = Plain;
    int Komoku = 0;
    bool stored = false;  // a tKinTod row exists for it
    bool KinmuAddFlg = true;
    int KinmuKbn = 0;  // 0 working day, 1 scheduled, 2 legal holiday, 9 every day
    Currency StartTime, EndTime, MinimumTime, MaximumTime;
    int HasuuTani = 0;
    int HasuuKbn = 0;
};

// The rule rows of a pattern with its layout (kinmu.MDesign), in grid
// order: the scheduled-work item (link Syotei) when it is a candidate,
// then the layout's attendance slots 1-20 but for the items the pattern's
// late/early settings govern (7, 9, 67) and the linked items whose values
// come from elsewhere. Each row carries the pattern's stored rule, else
// the defaults; the fixed parts of the scheduled-work row and of item 2
// follow the pattern's kind and times; a holiday work item without a
// stored rule starts on its holiday (funcKinmuHolidayKind) with its band
// (procKinmuHolidayBand). Raises db::DbError.
std::vector<TKinTodRow> funcKinmuRuleRows(const db::Database& company, const TKinmu& kinmu, const TSGKLink& links);

// A pattern's name by the rule of its field (KinmuNM, 20 CP932 bytes): not
// blank, every character one CP932 carries, no line break or other
// control character; one that does not fit is refused whole, never cut.
constexpr int kKinmuNameBytes = 20;
const FieldRule& funcKinmuNameRule();
// The refusal of a name, empty when it fits.
QString funcKinmuNameRefusal(const QString& name);

// The day kind a new rule row of a holiday work item starts with: 2 法休
// for the company's 法休出勤 (12) and 法休深夜 (68), 1 所休 for 所休出勤 (81)
// and 所休深夜 (82); otherwise for any other item.
int funcKinmuHolidayKind(int komoku, int otherwise);
// The first rule row of one of those items left on the working day (勤区
// 勤務), whose hours would count weekdays as holiday work; -1 when none.
int funcKinmuHolidayRowOnWorkdays(const std::vector<TKinTodRow>& rows);
// The question the save asks before it stores such a row.
QString funcKinmuHolidayQuestion(const QString& itemName, int komoku);
// The band a row of one of those items starts with, from the pattern's
// kind and header as the schedule's row takes its own: in the time-band
// kind the late-night items 22:00 to 5:00, the law's late night, and the
// others the rest of the attendance day, 5:00 to 22:00, or the whole day
// from the day change when the pattern has no late-night row of that
// holiday; in the hours kind all the day's worked hours, 0:00 to 24:00,
// for the others and none for the late-night items, which a count of hours
// cannot tell. False, the row untouched, for any other row. rows are the
// pattern's rows.
bool procKinmuHolidayBand(const TKinmu& kinmu, const std::vector<TKinTodRow>& rows, TKinTodRow& row);
// The first of those rows that counts nothing, its start and end not set
// (in the hours kind, an end not after the start; its late-night rows
// count nothing anyway); -1 when none.
int funcKinmuHolidayRowWithoutTimes(const TKinmu& kinmu, const std::vector<TKinTodRow>& rows);
// The question the save asks before it stores such a row.
QString funcKinmuHolidayTimesQuestion(const QString& itemName, int komoku);

// The scheduled daily hours of an hours-kind pattern: end − start − break,
// a day on when negative (22:00 to 6:00 with 1:00 of break is 7:00); a
// start and end shown alike are a whole day less the break.
Currency funcSyoteiJikan(Currency tyokkou, Currency tyokki, Currency breakLength);

// A time as the master window keeps it: 0 or above 24:00 is not set.
bool funcTimeIsSet(Currency t);

// The fixed band of the scheduled-work row and of the day's working-time
// row, from the pattern's kind and header times: in the time-band kind the
// schedule Tyokkou to Tyokki and the whole day Higawari to Higawari; in
// the hours kind 0:00 to the scheduled daily hours (less the break
// KyukeiStart1) and 0:00 to 24:00. A plain row is left as it is.
void procKinmuFixedBand(const TKinmu& kinmu, TKinTodRow& row);

// A time typed into the window as it is kept: the value and the text shown
// (hours:minutes; empty for 0 in mode 0, the times of the day, and mode 1,
// the break length of the hours kind; "0:00" in mode 2, the start of an
// hours-kind rule), from 0:00 to 24:00 by the one reading of a time; or
// refused, with the message naming the field, the field keeping what it
// held.
struct TKinmuTimeEntry {
    Currency value;
    QString shown;
    bool refused = false;
    QString message;
};
TKinmuTimeEntry funcKinmuTimeEntry(const QString& typed, int mode, const QString& field);
// A rounding unit in minutes typed into the window (集計単位(分), 集単(分)):
// a whole number, refused whole otherwise with the field's message; a
// number below 0 is kept as 0 and one above 60 as 60, as the window keeps
// them. A blank text is 0.
struct TKinmuUnitEntry {
    int value = 0;
    bool refused = false;
    QString message;
};
TKinmuUnitEntry funcKinmuUnitEntry(const QString& typed, const QString& field);

// What a stored rule time beyond the day is told at the save.
extern const char kKinmuTimeRefused[];

// The checks of a pattern before it is saved, in their order; the first
// failure refuses the save. A name that is not blank must fit its rule
// (funcKinmuNameRefusal). In the time-band kind the times must then
// relate: the end after the start on the attendance day (a shift may pass
// midnight, never the next day change), each break with both its times,
// ending after it starts and inside the work time. Last, a rule time
// beyond 24:00 is refused rather than stored to be lost at the next save.
struct TKinmuCheck {
    enum Field { None, Name, Higawari, RuleEnd, Tyokkou, Tyokki, Break, RuleTime };
    Field field = None;
    int row = -1;  // the rule row of a RuleEnd or RuleTime failure; the break (0-3)
    int time = -1; // RuleTime: 0 start, 1 end, 2 minimum, 3 maximum; Break: 0 start, 1 end
    QString message;
    bool ok() const { return field == None; }
};
TKinmuCheck funcKinmuCheck(const TKinmu& kinmu, const std::vector<TKinTodRow>& rows);

// Message empty: the pattern (key) is not used by a calendar's rotation,
// a calendar day or a stamp day; otherwise the refusal to show. Key 0
// needs no look. A database error is reported (caption,
// "funcDataUseCheck") and leaves the search-error text, which refuses too.
void funcDataUseCheck(const db::Database& company, int key, QString& message, const QString& caption);

// The rows of a use check's query as the refusal lists them: "," and the
// entry of each of the first five rows, then "  他(<more><unit>)".
QString funcUseListText(db::Query& q, const std::function<QString(db::Query&)>& entry, const QString& unit);

}  // namespace wd::attendance
