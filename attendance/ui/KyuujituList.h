// "休日情報一覧表": the company holidays on A4 portrait, each with its date
// in the attendance year, in date order.
#pragma once

#include "platform/core/datetime.h"

#include <QString>

#include <vector>

class QWidget;

namespace wd::db {
class Database;
}

namespace wd::attendance {

// One holiday as the list prints it.
struct THolidayListRow {
    int ymd = 0;  // its date in the year (a date such as 30 February kept as it is)
    QString use, name, kind, month, select, day, week, youbi;
};
// The holidays with their dates in year, in date order, through the work
// table tData of the work folder, which is removed afterwards.
std::vector<THolidayListRow> funcKyuujituListRows(const db::Database& company, int year);

// Builds the list into MyReport; false (after "印刷対象のデータがありません
// でした。") when there is no holiday. Raises the table layer's error.
bool procKyuujituReportMake(const db::Database& company, int year, bool printDate, TDateTime makeDay);

// F3 of the holiday window: the print dialog, then the print or preview.
void procKyuujituListPrint(QWidget* parent, const QString& caption);

}  // namespace wd::attendance
