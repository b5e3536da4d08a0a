// The pages of a report laid out as they are asked for, as a preview shows
// them: each page, once complete, goes to a spool file, so that memory holds
// a page or two however long the report is. The report's events run once,
// in order, as in one layout.
#pragma once

#include "platform/report/document.h"
#include "platform/report/layout.h"
#include "platform/report/report.h"

#include <QTemporaryFile>

#include <memory>
#include <vector>

namespace wd::report {

class ReportPages {
public:
    // The report and its data sources must outlive this. A report that
    // shows page counts is counted first, as layoutReport does.
    explicit ReportPages(Report& report);
    ~ReportPages();
    ReportPages(const ReportPages&) = delete;
    ReportPages& operator=(const ReportPages&) = delete;

    // The paper; no pages.
    const Document& shape() const { return shape_; }
    // Pages complete so far: all of them once finished().
    int pagesDone() const;
    bool finished() const;
    // Page index (from 0), laid out when it is not yet; null past the last
    // page. Valid until the next call.
    const Page* page(int index);
    // Lays out up to n more pages; false once the report has ended.
    bool layOutMore(int n);
    void layOutAll();
    // Every page, laid out and read back.
    Document document();

private:
    void spool(Page&& page);
    Page readAt(qint64 offset);

    Document shape_;
    QTemporaryFile file_;
    std::vector<qint64> offsets_;
    bool inMemory_ = false;
    std::vector<Page> kept_;
    std::unique_ptr<PageLayout> layout_;
    int cachedIndex_ = -1;
    Page cached_;
};

}  // namespace wd::report
