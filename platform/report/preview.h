// Showing laid-out pages on screen: a page view with navigation and zoom,
// and a plain preview window around it with a tool bar and a print button.
#pragma once

#include "platform/report/document.h"
#include "platform/report/report.h"

#include <QScrollArea>
#include <QWidget>

#include <functional>

class QLabel;
class QSpinBox;
class QToolButton;

namespace wd::report {

// One page at a time. Zoom is a percentage of the paper's real size on the
// screen, 5 to 500; page numbers count from 1.
class PreviewWidget : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int kMinZoom = 5;
    static constexpr int kMaxZoom = 500;

    explicit PreviewWidget(QWidget* parent = nullptr);

    void setDocument(Document doc);
    const Document& document() const { return doc_; }

    int pageCount() const { return doc_.pageCount(); }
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

    Document doc_;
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

    PrinterSettings& printerSettings() { return settings_; }
    void setPrintHandler(std::function<bool(const Document&)> handler) { printHandler_ = std::move(handler); }

signals:
    void printed(bool ok);

private:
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
