// The gathering of the work status list "勤務状況表": for one attendance
// month, one page of 31 day lines per employee with stamp rows, the
// captions of his month header and the month's totals, gathered into the
// work tables tHeader, tData and tData2 (fields named by numbers) and read
// back from them for the page.
#pragma once

#include "attendance/PrintEmployees.h"

#include <QStringList>

#include <vector>

namespace wd::attendance {

struct TKinmuListData {
    // tHeader: per printed employee, fields "1" to "30" at 0 to 29.
    std::vector<QStringList> header;
    // tData: 31 lines per printed employee; field "1" (the employee's key,
    // on his first line only) at 0 as text, "2" to "30" at 1 to 29.
    std::vector<QStringList> lines;
    // tData2: per employee of the query, his key and the totals "1" to
    // "20".
    struct Totals {
        int key = 0;
        QStringList values;
    };
    std::vector<Totals> totals;
    // What the tallies reported.
    QStringList messages;
};

constexpr int kKinmuListDays = 31;

// Makes the chosen month the current period, tallies it again for each
// chosen employee when it is the open month or a later one (each in a
// transaction of its own) and gathers the list into the work tables of
// work. Opens the attendance tables for the time it runs. Raises the
// table layer's error.
TKinmuListData funcKinmuListMake(const db::Database& company, const TAttPrintChoice& choice, TPrnWorkTables& work);

// The text of an item value: a time (unit 2 or more) as hh:mm, of a day
// only when 0 < t <= 24:00, of a month whenever t > 0; another value
// empty when 0, else its shortest decimal text.
QString funcKinmuValueText(double value, int unit, bool month);

}  // namespace wd::attendance
