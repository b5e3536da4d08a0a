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

#include <functional>
#include <memory>

namespace wd::report {

// Takes each page of a layout as soon as it is complete; the layout keeps
// nothing of a page it has handed on, so that memory stays flat with the
// number of pages.
using PageSink = std::function<void(Page&&)>;

// A document of the report's paper with no pages yet.
Document emptyDocument(const Report& report);

// Lays the report out page by page into sink; the number of pages. A report
// that shows page counts is laid out twice (the first pass only counts);
// each pass calls the report's beforePrint again.
int layoutPages(Report& report, const PageSink& sink);

// Lays the report out whole, twice when it shows page counts.
Document layoutReport(Report& report);

// A layout taken a page at a time, as a preview shows its pages: the pages
// go to sink as they are completed. The report's events run once, in order,
// as in one layout; the report and its data sources must outlive it.
class PageLayout {
public:
    PageLayout(Report& report, PageSink sink);
    ~PageLayout();
    PageLayout(const PageLayout&) = delete;
    PageLayout& operator=(const PageLayout&) = delete;

    // Lays out until that many pages are complete or the report ends;
    // whether there are that many.
    bool layOutUntil(int pages);
    void layOutAll();
    bool finished() const;
    int pagesDone() const;
    // The page count the first pass found for a report that shows it; 0
    // for a report laid out once.
    int knownPageCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace wd::report
