// The attendance cross table of the daily report "就業日報" and the monthly
// report "就業月報": one axis the attendance items (the daily report's
// four stamps and reason before them), the other the chosen employees
// with department or report-group subtotals and "総合計"; gathered into
// the work tables tRHeader, tCHeader and tData, and planned into pages.
#pragma once

#include "attendance/PrintEmployees.h"

#include <QStringList>

#include <functional>
#include <vector>

namespace wd::attendance {

// A row (tRHeader): Kbn 0 a fixed row of the daily report (Key 1-5), 1 an
// item (Key its SearchKey); OutCol the tData field of its cells.
struct TCrossRow {
    int Kbn = 1;
    int Key = 0;
    QString Name;
    int Tani = 0;  // 0 days, 1 counts, 2 hours.minutes
    int OutKbn = 0;
    int OutCol = 0;
};

// A column (tCHeader): Kbn -1 an employee, 0 the grand total, 1-4 the
// subtotal of a department level (department order) or 1 the report
// group's (report-group order).
struct TCrossCol {
    int Kbn = -1;
    int Key = 0;
    QString Name;
    QString CD;
    QString Cnt;
};

struct TCrossTable {
    int fixedRows = 0;
    int width = 0;                  // fields of tData
    std::vector<TCrossRow> rows;    // the rows kept
    std::vector<TCrossCol> cols;
    std::vector<QStringList> data;  // per column, field f at f - 1
    QStringList messages;           // what the tallies reported
    // The cell of a row in a column as gathered.
    QString cell(size_t col, const TCrossRow& row) const;
};

// What a report's value source finds for an employee: nothing (every cell
// "-"), or the texts of the fixed rows and the value rows.
struct TCrossValue {
    int komoku = 0;
    bool hand = false;
    double disp = 0;
    double calc = 0;
};
struct TCrossSource {
    bool found = false;
    QStringList fixed;
    std::vector<TCrossValue> values;
};
using TCrossSourceFn = std::function<TCrossSource(const TPrnEmployee&)>;

// The attendance items of the item master in its sort order.
std::vector<TCrossRow> funcCrossItems(const db::Database& company);

// The table over the employees in their order: the fixed rows and the
// items, the columns with the subtotals of sort (5 department, compared by
// the whole code path; 7 report group; 0 none) and the grand total, the
// cells from the source, and the item rows nobody has a value for dropped.
// An employee adds to the subtotals of the levels his department has.
TCrossTable funcCrossTableBuild(const std::vector<TCrossRow>& fixed, const std::vector<TCrossRow>& items,
                                const std::vector<TPrnEmployee>& employees, int sort, const TCrossSourceFn& source);

// The table written to the work tables of work and read back from them.
void procCrossTableStore(TCrossTable& table, TPrnWorkTables& work);

// The daily report of choice.day: the period made the chosen month, each
// employee's month tallied again first when it is open (each in a
// transaction of its own), his stamps and values of the day. Raises the
// table layer's error.
TCrossTable funcNippouDataMake(const db::Database& company, const TAttPrintChoice& choice, TPrnWorkTables& work);
// The monthly report of the chosen month, from the month's values.
TCrossTable funcGeppouDataMake(const db::Database& company, const TAttPrintChoice& choice, TPrnWorkTables& work);

// A cell as printed: "-" as it is; a stamp or a time item as hh:mm when
// above 0, else blank; the reason as it is; another item blank for "0".
QString funcCrossCellText(const TCrossRow& row, const QString& text);

// The pages: portrait, the rows down and 7 columns across, a block of
// columns over as many pages of 36 lines as its rows take; landscape, the
// columns down in groups of 26 and 15 items across, each group on one
// page per block of items.
struct TCrossLine {
    QString title;
    QStringList cells;
};
struct TCrossPage {
    QStringList head1;
    QStringList head2;  // portrait only
    std::vector<TCrossLine> lines;
};
constexpr int kCrossPortraitCols = 7;
constexpr int kCrossPortraitLines = 36;
constexpr int kCrossLandscapeItems = 15;
constexpr int kCrossLandscapeLines = 26;
std::vector<TCrossPage> funcCrossPages(const TCrossTable& table, int layout);

}  // namespace wd::attendance
