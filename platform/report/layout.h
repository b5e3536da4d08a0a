// Pagination: runs a report over its rows and places its bands on pages.
//
// One pass, as the report's events expect it:
//   report beforePrint; data source to its first row;
//   page 1: startPage, page header, title, column header;
//   for each row: the headers of the groups whose value changed (outermost
//   first), the detail band; then the data source steps on, and when a
//   group's value changes (or the rows end) its footer prints, innermost
//   first, with the data source stepped back onto the group's last row;
//   after the rows the summary; on every page at its end the page footer at
//   the bottom and the elements of the page itself.
// A band that does not fit above the page footer starts a new page with the
// page header and column header repeated. A band that does not fit even on a
// fresh page prints there anyway, running over the bottom.
#pragma once

#include "platform/report/document.h"
#include "platform/report/report.h"

namespace wd::report {

// Lays the report out, twice when it shows page counts. Each pass calls the
// report's beforePrint again.
Document layoutReport(Report& report);

}  // namespace wd::report
