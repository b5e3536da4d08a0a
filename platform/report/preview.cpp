/*
 * Shows one page at a time as an image in a scroll area, and puts a window with buttons, a zoom
 * box and a status line around it. Pages come from the report's spool while one is attached and
 * otherwise from the document, which supplies the paper size in both cases. Page and zoom changes
 * redraw the image and emit signals, and the window follows those signals to keep its controls in
 * step. For a report, a timer lays out further pages between events.
 */
#include "platform/report/preview.h"

#include "platform/report/pages.h"
#include "platform/report/render.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace wd::report {

PreviewWidget::PreviewWidget(QWidget* parent) : QScrollArea(parent), canvas_(new QLabel)
{
    canvas_->setAlignment(Qt::AlignCenter);
    setWidget(canvas_);
    // The canvas keeps the size refresh gives it, so a page larger than the view scrolls instead
    // of being squeezed.
    setWidgetResizable(false);
    setAlignment(Qt::AlignCenter);
    setBackgroundRole(QPalette::Dark);
    // A zero interval fires whenever the event loop has nothing else pending.
    more_.setInterval(0);
    connect(&more_, &QTimer::timeout, this, &PreviewWidget::layOutSome);
}

PreviewWidget::~PreviewWidget() = default;

void PreviewWidget::setDocument(Document doc)
{
    more_.stop();
    // An attached report takes precedence over the document everywhere, so it has to go before the
    // new document can show.
    pages_.reset();
    doc_ = std::move(doc);
    page_ = doc_.pageCount() > 0 ? 1 : 0;
    refresh();
    emit pageChanged(page_, pageCount());
}

void PreviewWidget::setReport(Report& report)
{
    more_.stop();
    pages_ = std::make_unique<ReportPages>(report);
    // Paper only, without pages: fitting and rendering need its size, while the pages themselves
    // stay with the report's spool.
    doc_ = pages_->shape();
    // Asking for index 0 lays out the first page; a report without pages leaves the current page
    // at 0, which shows nothing.
    page_ = pages_->page(0) ? 1 : 0;
    refresh();
    emit pageChanged(page_, pageCount());
    if (!pages_->finished())
        more_.start();
}

// A few pages at a time, so that the window answers in between.
void PreviewWidget::layOutSome()
{
    if (!pages_ || !pages_->layOutMore(8))
        more_.stop();
    // The current page is the same but the count has grown, and listeners show both.
    emit pageChanged(page_, pageCount());
}

// Detaches the report after reading it back, so later paging and printing work from the document
// in memory. The reference is to the view's own document, which the next setDocument or setReport
// replaces.
const Document& PreviewWidget::document()
{
    if (pages_) {
        more_.stop();
        doc_ = pages_->document();
        pages_.reset();
    }
    return doc_;
}

int PreviewWidget::pageCount() const
{
    return pages_ ? pages_->pagesDone() : doc_.pageCount();
}

bool PreviewWidget::pagesComplete() const
{
    return !pages_ || pages_->finished();
}

void PreviewWidget::completePages()
{
    if (!pages_ || pages_->finished())
        return;
    more_.stop();
    pages_->layOutAll();
    emit pageChanged(page_, pageCount());
}

// Turns the page number, from 1, into an index from 0. A report's page may be held in a one-page
// cache, so use the pointer before asking for another.
const Page* PreviewWidget::shownPage() const
{
    if (page_ < 1)
        return nullptr;
    if (pages_)
        return pages_->page(page_ - 1);
    return page_ <= doc_.pageCount() ? &doc_.pages[size_t(page_ - 1)] : nullptr;
}

bool PreviewWidget::printPages(const PrinterSettings& settings, QString* error)
{
    if (!pages_)
        return printDocument(doc_, settings, error);
    completePages();
    // The qualifier is needed because the member of the same name hides the free function. Pages
    // are handed over one by one, without building a whole document.
    return report::printPages(pages_->shape(), [this](int i) { return pages_->page(i); }, settings, error);
}

// A page beyond those laid out so far is laid out on demand. With 8 done, asking for 20 in a
// report that ends at 12 returns false and stays on the current page, but the count is then 12.
bool PreviewWidget::setCurrentPage(int page)
{
    if (pages_ && page > pageCount() && !pages_->finished()) {
        pages_->page(page - 1);
        // Sent before the range check, so that listeners learn the new count even when the page is
        // refused.
        emit pageChanged(page_, pageCount());
    }
    if (page < 1 || page > pageCount())
        return false;
    if (page != page_) {
        page_ = page;
        refresh();
        emit pageChanged(page_, pageCount());
    }
    return true;
}

void PreviewWidget::firstPage()
{
    setCurrentPage(1);
}

void PreviewWidget::priorPage()
{
    // On page 1 this asks for page 0, which is refused, so no check is needed here.
    setCurrentPage(page_ - 1);
}

void PreviewWidget::nextPage()
{
    setCurrentPage(page_ + 1);
}

void PreviewWidget::lastPage()
{
    // Without this the jump would stop at the last page laid out so far.
    completePages();
    setCurrentPage(pageCount());
}

void PreviewWidget::setZoom(int percent)
{
    // Dropped even if the percentage stays the same, so that the next resize does not replace a
    // zoom chosen by number.
    fit_ = Fit::None;
    applyZoom(percent);
}

void PreviewWidget::applyZoom(int percent)
{
    percent = std::clamp(percent, kMinZoom, kMaxZoom);
    // An unchanged zoom neither redraws nor signals, which keeps repeated resizes cheap.
    if (percent == zoom_)
        return;
    zoom_ = percent;
    refresh();
    emit zoomChanged(zoom_);
}

double PreviewWidget::screenDpi() const
{
    return logicalDpiX() > 0 ? logicalDpiX() : 96.0;
}

void PreviewWidget::zoomToFit()
{
    fit_ = Fit::Page;
    applyFit();
}

void PreviewWidget::zoomToWidth()
{
    fit_ = Fit::Width;
    applyFit();
}

// Works out the zoom from the paper's size in pixels at 100 %. Paper 210 by 297 mm at 96 dpi is
// about 794 by 1123 pixels; in a view of 600 by 800 the ratios are 0.756 and 0.713, so fitting the
// page gives 71. Rounding down keeps the page from exceeding the view by a pixel.
void PreviewWidget::applyFit()
{
    const double w = doc_.paper.width() / 25.4 * screenDpi();
    const double h = doc_.paper.height() / 25.4 * screenDpi();
    if (w <= 0 || h <= 0)
        return;
    const QSize area = viewport()->size();
    switch (fit_) {
    case Fit::None:
        break;
    case Fit::Page:
        applyZoom(int(std::floor(std::min(area.width() / w, area.height() / h) * 100)));
        break;
    case Fit::Width:
        // Room for the vertical scroll bar is set aside whether or not it is showing, so that its
        // appearance does not cover part of the width.
        applyZoom(int(std::floor((area.width() - verticalScrollBar()->sizeHint().width()) / w * 100)));
        break;
    }
}

void PreviewWidget::resizeEvent(QResizeEvent* e)
{
    QScrollArea::resizeEvent(e);
    applyFit();
}

QImage PreviewWidget::pageImage() const
{
    // The zoom is applied as resolution: 150 % on a 96 dpi screen renders at 144 dpi, so text is
    // drawn at its final size rather than scaled up.
    return renderPageImage(doc_.paper, shownPage(), screenDpi() * zoom_ / 100.0);
}

void PreviewWidget::refresh()
{
    if (page_ < 1) {
        canvas_->clear();
        canvas_->resize(0, 0);
        return;
    }
    const QImage image = pageImage();
    canvas_->setPixmap(QPixmap::fromImage(image));
    // The scroll area does not resize its widget here, so the canvas must be given the image's
    // size.
    canvas_->resize(image.size());
}

// ------------------------------------------------------------ window

namespace {

QToolButton* toolButton(const QString& text, const QString& tip, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(tip);
    b->setAutoRaise(true);
    return b;
}

}  // namespace

PreviewWindow::PreviewWindow(Document doc, const PrinterSettings& settings, QWidget* parent)
    : QWidget(parent), view_(new PreviewWidget(this)), settings_(settings)
{
    // Comes first because it connects the view's signals and creates the controls that
    // updateStatus writes to.
    build();
    view_->setDocument(std::move(doc));
    updateStatus();
}

PreviewWindow::PreviewWindow(Report& report, const PrinterSettings& settings, QWidget* parent)
    : QWidget(parent), view_(new PreviewWidget(this)), settings_(settings)
{
    build();
    view_->setReport(report);
    updateStatus();
}

void PreviewWindow::build()
{
    setWindowTitle(QStringLiteral("プレビュー"));
    fit_ = toolButton(QStringLiteral("全体"), QStringLiteral("全体を収める"), this);
    actual_ = toolButton(QStringLiteral("100%"), QStringLiteral("100%表示"), this);
    width_ = toolButton(QStringLiteral("幅"), QStringLiteral("幅に合せる"), this);
    first_ = toolButton(QStringLiteral("|◀"), QStringLiteral("最初のページ"), this);
    prior_ = toolButton(QStringLiteral("◀"), QStringLiteral("前ページ"), this);
    next_ = toolButton(QStringLiteral("▶"), QStringLiteral("次ページ"), this);
    last_ = toolButton(QStringLiteral("▶|"), QStringLiteral("最後のページ"), this);
    print_ = toolButton(QStringLiteral("印刷"), QStringLiteral("印刷"), this);
    close_ = toolButton(QStringLiteral("閉じる"), QStringLiteral("閉じる"), this);
    zoomBox_ = new QSpinBox(this);
    zoomBox_->setRange(PreviewWidget::kMinZoom, PreviewWidget::kMaxZoom);
    zoomBox_->setSingleStep(5);
    zoomBox_->setSuffix(QStringLiteral("%"));
    // Set before the box is connected, so that this does not count as a zoom entered by the user.
    zoomBox_->setValue(view_->zoom());
    status_ = new QLabel(this);
    status_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* bar = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(fit_), static_cast<QWidget*>(actual_), static_cast<QWidget*>(width_)})
        bar->addWidget(w);
    bar->addSpacing(12);
    for (QWidget* w : {first_, prior_, next_, last_})
        bar->addWidget(w);
    bar->addSpacing(12);
    bar->addWidget(print_);
    bar->addWidget(zoomBox_);
    bar->addStretch();
    bar->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(view_, 1);
    layout->addWidget(status_);

    connect(first_, &QToolButton::clicked, view_, &PreviewWidget::firstPage);
    connect(prior_, &QToolButton::clicked, view_, &PreviewWidget::priorPage);
    connect(next_, &QToolButton::clicked, view_, &PreviewWidget::nextPage);
    connect(last_, &QToolButton::clicked, view_, &PreviewWidget::lastPage);
    connect(fit_, &QToolButton::clicked, view_, &PreviewWidget::zoomToFit);
    connect(actual_, &QToolButton::clicked, view_, [this] { view_->setZoom(100); });
    connect(width_, &QToolButton::clicked, view_, &PreviewWidget::zoomToWidth);
    connect(zoomBox_, &QSpinBox::valueChanged, view_, &PreviewWidget::setZoom);
    connect(view_, &PreviewWidget::zoomChanged, this, [this](int z) {
        // Without the block, a zoom computed by a fit would return through the box to setZoom,
        // which cancels the fit, and the next resize would no longer follow it.
        const QSignalBlocker block(zoomBox_);
        zoomBox_->setValue(z);
    });
    connect(view_, &PreviewWidget::pageChanged, this, &PreviewWindow::updateStatus);
    connect(print_, &QToolButton::clicked, this, &PreviewWindow::print);
    connect(close_, &QToolButton::clicked, this, &QWidget::close);
}

void PreviewWindow::updateStatus()
{
    const int page = view_->currentPage();
    const int count = view_->pageCount();
    status_->setText(QStringLiteral("%1/%2  ページ").arg(page).arg(count));
    // A report's later pages may not be laid out yet.
    const bool further = page < count || !view_->pagesComplete();
    first_->setEnabled(page > 1);
    prior_->setEnabled(page > 1);
    // On page 8 of 8 with the report unfinished, this stays enabled and a click lays out more. If
    // the report turns out to end there, the page signal brings control back here and switches it
    // off.
    next_->setEnabled(further);
    last_->setEnabled(further);
    print_->setEnabled(count > 0);
}

void PreviewWindow::print()
{
    // One print at a time: the button stays off until this one is done.
    print_->setEnabled(false);
    // A handler receives the whole document, which detaches the report from the view; without one,
    // a report's pages are printed from its spool.
    const bool ok = printHandler_ ? printHandler_(view_->document()) : view_->printPages(settings_);
    print_->setEnabled(view_->pageCount() > 0);
    emit printed(ok);
}

}  // namespace wd::report
