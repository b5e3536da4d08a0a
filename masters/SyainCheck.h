// The check of an edited employee before it is saved (funcKeyCheck): the
// required codes, dates that fit the work status, the work-time figures,
// the raise month, the year-end method against the year's last payments,
// the carried-over tax, and the codes and mail address no other employee
// may have. The first rule that fails shows its message (a warning) and
// gives its code and the page to show. Also the check of one typed date,
// and the checks that keep a childcare-leave-end revision of the standard
// remuneration from being lost.
#pragma once

#include "foundation/core/FieldRules.h"

#include "masters/SyainRecord.h"

#include <QString>

namespace wd::db {
class Database;
}

namespace wd::masters {

// The employee as the check sees him: the row as the controls would store
// it, the row as it was shown, and what the row does not carry.
struct TSyainCheckInput {
    bool browsing = false;  // the company has no employee; nothing to check
    const TSyainEdit* edit = nullptr;
    QString syainCD;      // as typed
    QString mailAddress;  // trimmed
    QString password;     // the password in force: typed, or the stored one unsealed
    bool passwordKept = false;  // an untyped stored password that could not be unsealed
};

struct TSyainCheckResult {
    int code = 1;   // 1 passed, 0 nothing to check, negative refused
    int page = -1;  // the page to show after a refusal
    QString column;  // the column whose rule refused its value (code -16)
};

// The rules of the employee window's fields by mSyain column ("Password"
// for the password typed): names, codes, readings, amounts, days, hours
// (hours and minutes where the company keeps them so) and dates, with the
// ranges and messages of the check below.
FieldRules funcSyainRules();

// Raises nothing: a database error is reported ("funcKeyCheck") and
// refuses with -1 on page 0.
TSyainCheckResult funcKeyCheck(const db::Database& company, const TSyainCheckInput& in, const TSyainPeriod& period,
                               const QString& caption);

// The entry of the year-end method choice that a stored method stands for.
QString funcNenchoEntry(int nenchoSyori);
// The method a chosen entry is stored as.
int funcNenchoSyoriOf(const QString& entry, const TKaisyaDef& kaisya);
// The entries of the choice: without bonus rounds "賞与年調" is left out.
QStringList funcNenchoEntries(const TKaisyaDef& kaisya);

// Whether a date read from the masters' input stands: 1900 to 2099 (the
// era table starts in 1900, and no date of a person's working life lies
// past 2099), and not in the year 0 of an era, which is no year (eraYear
// is the typed year, read only when the company writes era dates).
bool funcMasterDateValid(TDateTime date, int eraYear);

// A typed date "YY/MM/DD" (era) or "YYYY/MM/DD" (Western): blank passes
// as no date; a date is put back with leading zeros; anything else shows
// "入力した日付は有効ではありません。" (error) and gives false.
bool funcDateCheck(QString& text, int eraKey, const QString& caption);

// Retirement and leave dates against the hire date and each other; true
// (refused, with its warning) when they do not fit.
bool funcTaisyokuDayCheck(int syugyoKbn, TDateTime nyusya, TDateTime taisyoku);
bool funcKyusyokuDayCheck(int syugyoKbn, TDateTime nyusya, TDateTime start, TDateTime end);

// Whether the employee is registered for the childcare-leave-end revision
// that the stored leave end leads to; revisionMonth gets its month (0 when
// no pay date matches). Raises the table layer's error.
bool funcIkujiKaiteiGet(const db::Database& company, int syainKey, TDateTime leaveEnd, int& revisionMonth);
// Mode 0 (work status chosen): leaving status 6 without a registered
// revision asks whether to give the revision up; true when refused.
// Mode 1 (the save's check): changing the leave end of a registered
// employee is refused with its warning. Raises the table layer's error.
bool funcIkujiKaiteiCheck(const db::Database& company, int mode, int syainKey, int storedStatus, int status,
                          TDateTime storedLeaveEnd, TDateTime leaveEnd);

}  // namespace wd::masters
