// Showing laid-out pages on screen: a page view with navigation and zoom,
// and a plain preview window around it with a tool bar and a print button.
#pragma once

#include "platform/report/document.h"
#include "platform/report/report.h"

#include <QScrollArea>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QSpinBox;
class QToolButton;

namespace wd::report {

class ReportPages;

// One page at a time. Zoom is a percentage of the paper's real size on the
// screen, 5 to 500; page numbers count from 1.
class PreviewWidget : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int kMinZoom = 5;
    static constexpr int kMaxZoom = 500;

    explicit PreviewWidget(QWidget* parent = nullptr);
    ~PreviewWidget() override;

    void setDocument(Document doc);
    // Shows a report laid out as its pages are shown: the first page at
    // once, the rest while the program waits, each kept in a spool file
    // rather than in memory. The report must outlive the view.
    void setReport(Report& report);
    // The whole document (a report's laid out and read back first).
    const Document& document();

    // The pages laid out so far: all of them once pagesComplete().
    int pageCount() const;
    bool pagesComplete() const;
    // Lays out whatever is left of a report.
    void completePages();
    int currentPage() const { return page_; }
    // A page outside 1..pageCount is ignored; false then.
    bool setCurrentPage(int page);
    void firstPage();
    void priorPage();
    void nextPage();
    void lastPage();

    int zoom() const { return zoom_; }
    // Clamped to 5..500; a zoom set by number follows no fit.
    void setZoom(int percent);
    // The zoom that shows the whole page, or the page's width, in the view;
    // kept as the view changes size (a window shown, maximised, restored).
    void zoomToFit();
    void zoomToWidth();

    // The page image as shown (for tests and thumbnails).
    QImage pageImage() const;

    // Sends the pages to the printer of the settings (or their file), a
    // report's page by page from its spool.
    bool printPages(const PrinterSettings& settings, QString* error = nullptr);

signals:
    void pageChanged(int page, int pageCount);
    void zoomChanged(int percent);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    enum class Fit { None, Page, Width };
    void applyFit();
    void applyZoom(int percent);
    void refresh();
    double screenDpi() const;
    const Page* shownPage() const;
    void layOutSome();

    Document doc_;
    std::unique_ptr<ReportPages> pages_;
    QTimer more_;  // lays out a report's further pages while idle
    QLabel* canvas_;
    int page_ = 0;
    int zoom_ = 100;
    Fit fit_ = Fit::None;
};

// A preview window: first/previous/next/last page, fit page, 100 %, fit
// width, a zoom percentage, print and close, and the page count below.
// Printing sends the pages to the printer of the settings unless a print
// handler is set.
class PreviewWindow : public QWidget {
    Q_OBJECT
public:
    explicit PreviewWindow(Document doc, const PrinterSettings& settings = {}, QWidget* parent = nullptr);

    PreviewWidget* view() const { return view_; }
    QToolButton* firstButton() const { return first_; }
    QToolButton* priorButton() const { return prior_; }
    QToolButton* nextButton() const { return next_; }
    QToolButton* lastButton() const { return last_; }
    QToolButton* fitButton() const { return fit_; }
    QToolButton* actualSizeButton() const { return actual_; }
    QToolButton* fitWidthButton() const { return width_; }
    QToolButton* printButton() const { return print_; }
    QToolButton* closeButton() const { return close_; }
    QSpinBox* zoomBox() const { return zoomBox_; }
    QLabel* statusLabel() const { return status_; }

    // A preview of a report, laid out as its pages are shown.
    PreviewWindow(Report& report, const PrinterSettings& settings = {}, QWidget* parent = nullptr);

    PrinterSettings& printerSettings() { return settings_; }
    void setPrintHandler(std::function<bool(const Document&)> handler) { printHandler_ = std::move(handler); }

signals:
    void printed(bool ok);

private:
    void build();
    void print();
    void updateStatus();

    PreviewWidget* view_;
    QToolButton *first_, *prior_, *next_, *last_, *fit_, *actual_, *width_, *print_, *close_;
    QSpinBox* zoomBox_;
    QLabel* status_;
    PrinterSettings settings_;
    std::function<bool(const Document&)> printHandler_;
};

}  // namespace wd::report
