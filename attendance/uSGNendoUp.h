// The attendance year update: the attendance data moves to the next year in
// one step (a copy of the data folder's files in BackupSG, the control row
// with the new closing and first pay dates, the equinox days, every
// calendar regenerated with its rotation carried over, and the stamp data
// of the year before last deleted), and the check every attendance window
// runs first, which asks for the update while the attendance year lags
// behind the payroll year.
#pragma once

#include "platform/core/datetime.h"

#include <QString>

#include <functional>
#include <vector>

namespace wd::db {
class Database;
}

namespace wd::attendance {

// The dialog's choices: the closing day and the first pay date of the new
// year (days 1-28, or 99 for the month's last day).
struct TNendoUpInput {
    int simebiDD = 20;
    int sikyuYear = 0;
    int sikyuMonth = 1;
    int sikyuDD = 25;
};
// The choices the dialog opens with, from the open attendance tables'
// period: the closing day, and the current first pay date a year on.
TNendoUpInput funcNendoUpDefaults();

// The dates an input gives: the relation of closing and pay month (1 the
// same month when the closing day comes before the pay day, else 0 the
// month before), the first pay date and the first closing date.
struct TNendoUpDates {
    int simebiDD = 0;
    int relation = 0;
    TDateTime firstSikyuu = 0;
    TDateTime firstSimebi = 0;
};
TNendoUpDates funcNendoUpDates(const TNendoUpInput& in);

// The two candidate years of the first pay date, with the text each shows
// (the Western year, or the era year in era mode): the two years after the
// current first pay date's year when closing falls in the month before
// the pay month (simebiKbn 0), else that year and the next.
struct TNendoUpYear {
    int year = 0;
    QString text;
};
std::vector<TNendoUpYear> funcNendoUpYears(TDateTime firstSikyuu, int simebiKbn, const QString& caption);
// "翌年度の処理年度": "%4d 年", or the era and era year of 31 December.
QString funcNendoUpYearLabel(int year, const QString& caption);

// The stamp data the update deletes: calendar days, headers and month
// values before monthKey, stamps and daily values up to lastDay.
struct TNendoUpBounds {
    int monthKey = 0;
    int lastDay = 0;
};
// For the new year and its first closing date and closing day.
TNendoUpBounds funcNendoUpBounds(int newYear, TDateTime firstSimebi, int simebiDD);

// A copy of the data folder's own files (not its subfolders) in its
// BackupSG, the open tables through the online backup. The copy is made
// beside the old one and put in its place only when whole, so a failed
// copy keeps the previous backup. False after a failure.
bool funcSGBackup(const QString& dataFolder);

enum class TNendoUpResult { Refused, Cancelled, BackupFailed, Failed, Done };
// The OK of the dialog on the open attendance tables: refused when the
// new year would be two or more ahead of the payroll year; asked for
// (cancel changes nothing); the backup; the six steps in one transaction
// (progress receives each step's text); the closing message. A database
// error is reported (caption, "btnOkClick") and rolls back.
TNendoUpResult funcSGNendoUpRun(const db::Database& company, const TNendoUpInput& in, const QString& caption,
                                const std::function<void(const QString&)>& progress = {});

// The dialog the check opens; it returns true when the update was made.
// The windows part registers it; without one the check cannot update.
using TNendoUpDialog = std::function<bool()>;
void procSetNendoUpDialog(TNendoUpDialog dialog);

// The first step of every attendance window: while the attendance year is
// below the payroll year, says so and runs the update dialog, again and
// again until the years meet. False (the window must not open) when the
// dialog is left without updating or after a reported database error
// ("就業データの翌年度更新", "funcSyoriYYCheck").
bool funcSyoriYYCheck();

}  // namespace wd::attendance
