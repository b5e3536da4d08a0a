/*
 * Builds the preview window around a PreviewWidget, which holds the pages, the current page and
 * the zoom; the buttons, zoom boxes and page text steer and mirror it. Both constructors run
 * build, hand over the document or report, and then call shown, in that order. Zoom changes go to
 * the view and come back to the boxes through showZoom. Printing uses PrintPages when it is set,
 * otherwise the view itself, and ends with the notice of fmPrintMsg.
 */
#include "foundation/printing/gCustmPreview.h"

#include "foundation/core/uGfunc.h"
#include "foundation/printing/gPrintMsg.h"
#include "foundation/printing/gReport.h"
#include "platform/report/render.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace wd {

TfmPreview* fmPreview = nullptr;

TfmPreview::TfmPreview(report::Document doc, const report::PrinterSettings& printer, QWidget* parent)
    : QWidget(parent, Qt::Window), printer_(printer)
{
    build();
    QRPreview1->setDocument(std::move(doc));
    shown();
}

TfmPreview::TfmPreview(report::Report& report, const report::PrinterSettings& printer, QWidget* parent)
    : QWidget(parent, Qt::Window), printer_(printer)
{
    build();
    QRPreview1->setReport(report);
    shown();
}

void TfmPreview::build()
{
    setObjectName(QStringLiteral("fmPreview"));
    setWindowTitle(QStringLiteral("プレビュー"));
    resize(785, 571);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Panel1 = new QWidget(this);
    Panel1->setFixedHeight(36);
    auto* bar = new QHBoxLayout(Panel1);
    auto button = [&](const QString& hint) {
        auto* b = new QToolButton(Panel1);
        b->setToolTip(hint);
        b->setText(hint);
        bar->addWidget(b);
        return b;
    };
    SpeedButton5 = button(QStringLiteral("全体を収める"));
    SpeedButton6 = button(QStringLiteral("100%表示"));
    SpeedButton9 = button(QStringLiteral("幅に合せる"));
    for (QToolButton* b : {SpeedButton5, SpeedButton6, SpeedButton9})
        b->setCheckable(true);
    // Auto-exclusive buttons of one parent form a single choice, so pressing one zoom mode
    // releases the other two.
    SpeedButton5->setAutoExclusive(true);
    SpeedButton6->setAutoExclusive(true);
    SpeedButton9->setAutoExclusive(true);
    SpeedButton9->setChecked(true);
    SpeedButton1 = button(QStringLiteral("最初のページ"));
    SpeedButton2 = button(QStringLiteral("前ページ"));
    SpeedButton3 = button(QStringLiteral("次ページ"));
    SpeedButton4 = button(QStringLiteral("最後のページ"));
    SpeedButton7 = button(QStringLiteral("印刷設定"));
    SpeedButton7->hide();
    SpeedButton8 = button(QStringLiteral("印刷"));
    kedtdScale = new TKeyEditDt(Panel1);
    kedtdScale->setFixedWidth(41);
    kedtdScale->SetAlignment(taRightJustify);
    kedtdScale->SetMaxDigit(5);
    kedtdScale->SetOptions({});
    kedtdScale->SetText(QStringLiteral("100"));
    bar->addWidget(kedtdScale);
    UpDown1 = new QSpinBox(Panel1);
    UpDown1->setRange(report::PreviewWidget::kMinZoom, report::PreviewWidget::kMaxZoom);
    UpDown1->setSingleStep(5);
    UpDown1->setWrapping(false);
    // Set before valueChanged is connected below, so it does not reach the view, which is not
    // created yet at this point.
    UpDown1->setValue(100);
    bar->addWidget(UpDown1);
    Label1 = new QLabel(QStringLiteral("％"), Panel1);
    bar->addWidget(Label1);
    BitBtn1 = button(QStringLiteral("閉じる"));
    bar->addStretch();
    layout->addWidget(Panel1);

    QRPreview1 = new report::PreviewWidget(this);
    layout->addWidget(QRPreview1, 1);
    Panel2 = new QLabel(this);
    Panel2->setFixedHeight(24);
    Panel2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(Panel2);

    connect(SpeedButton1, &QToolButton::clicked, this, &TfmPreview::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TfmPreview::SpeedButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TfmPreview::SpeedButton3Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &TfmPreview::SpeedButton4Click);
    connect(SpeedButton5, &QToolButton::clicked, this, &TfmPreview::SpeedButton5Click);
    connect(SpeedButton6, &QToolButton::clicked, this, &TfmPreview::SpeedButton6Click);
    connect(SpeedButton8, &QToolButton::clicked, this, &TfmPreview::SpeedButton8Click);
    connect(SpeedButton9, &QToolButton::clicked, this, &TfmPreview::SpeedButton9Click);
    connect(BitBtn1, &QToolButton::clicked, this, &QWidget::close);
    // Sends the spin box's steps to the view. showZoom blocks the box's signals, so mirroring the
    // view's zoom does not come back through here.
    connect(UpDown1, &QSpinBox::valueChanged, this, [this](int v) {
        kedtdScale->SetText(QString::number(v));
        QRPreview1->setZoom(v);
    });
    kedtdScale->OnExit = [this](QObject*) { kedtdScaleExit(); };

    // The count of a report's pages grows while its later pages are laid
    // out.
    connect(QRPreview1, &report::PreviewWidget::pageChanged, this, [this] {
        updatePageText();
        SpeedButton8->setEnabled(QRPreview1->pageCount() > 0);
    });
}

void TfmPreview::shown()
{
    // Printing may start at once: what is not laid out yet is laid out
    // first.
    SpeedButton8->setEnabled(QRPreview1->pageCount() > 0);
    // The page's width whatever size the window is shown at: the view keeps
    // its fit as the window is laid out and maximised.
    connect(QRPreview1, &report::PreviewWidget::zoomChanged, this, [this] { showZoom(); });
    // Takes the same path as a press on 幅に合せる, matching the button that build has checked.
    SpeedButton9Click();
    updatePageText();
}

TfmPreview::~TfmPreview()
{
    // Cleared only while it still points here; a later preview that has taken fmPreview over keeps
    // its pointer.
    if (fmPreview == this)
        fmPreview = nullptr;
}

QString TfmPreview::funcPageText(int page, int pageCount)
{
    // The trailing blanks keep the right-aligned text of Panel2 away from the window's edge.
    return QStringLiteral("%1/%2  ページ        ").arg(page).arg(pageCount);
}

void TfmPreview::updatePageText()
{
    Panel2->setText(funcPageText(QRPreview1->currentPage(), QRPreview1->pageCount()));
}

void TfmPreview::setZoom(int percent)
{
    // Limits the value to the view's range; the boxes then read the zoom back from the view, so a
    // typed number that is too large is replaced by kMaxZoom.
    percent = std::clamp(percent, report::PreviewWidget::kMinZoom, report::PreviewWidget::kMaxZoom);
    QRPreview1->setZoom(percent);
    showZoom();
}

void TfmPreview::showZoom()
{
    // Without the block, setValue would emit valueChanged and set the view's zoom again while it
    // is only being mirrored.
    const QSignalBlocker block(UpDown1);
    UpDown1->setValue(QRPreview1->zoom());
    kedtdScale->SetText(QString::number(QRPreview1->zoom()));
}

void TfmPreview::SpeedButton1Click()
{
    QRPreview1->firstPage();
    updatePageText();
}

void TfmPreview::SpeedButton2Click()
{
    QRPreview1->setCurrentPage(QRPreview1->currentPage() - 1);
    updatePageText();
}

void TfmPreview::SpeedButton3Click()
{
    QRPreview1->setCurrentPage(QRPreview1->currentPage() + 1);
    updatePageText();
}

void TfmPreview::SpeedButton4Click()
{
    QRPreview1->lastPage();
    updatePageText();
}

void TfmPreview::SpeedButton5Click()
{
    QRPreview1->zoomToFit();
    showZoom();
}

void TfmPreview::SpeedButton6Click()
{
    setZoom(100);
}

void TfmPreview::SpeedButton9Click()
{
    QRPreview1->zoomToWidth();
    showZoom();
}

void TfmPreview::kedtdScaleExit()
{
    // Text that is not a whole number, an empty edit included, gives the smallest zoom; a number
    // out of range is limited by setZoom.
    bool ok = false;
    int v = kedtdScale->Text().toInt(&ok);
    if (!ok)
        v = report::PreviewWidget::kMinZoom;
    setZoom(v);
}

void TfmPreview::SpeedButton8Click()
{
    if (QRPreview1->pageCount() == 0)
        return;
    // Off while the job and its notice run, so a second press cannot start another print in
    // between.
    SpeedButton8->setEnabled(false);
    // The notice appears only after a true result; a cancelled file choice or a failed print skips
    // it.
    if (PrintPages ? PrintPages(QRPreview1->document(), printer_) : printPagesShown())
        fmPrintMsg()->exec();
    SpeedButton8->setEnabled(true);
}

bool TfmPreview::printPagesShown()
{
    // A copy, because funcPdfTarget writes the chosen file into it. printer_ stays as it was, so
    // the next print from this window asks for a file again.
    report::PrinterSettings s = printer_;
    if (!funcPdfTarget(s))
        return false;
    QString error;
    if (!QRPreview1->printPages(s, &error)) {
        procErrorMsg(QStringLiteral("印刷できませんでした。,") + error);
        return false;
    }
    procPdfWritten(s);
    return true;
}

void TfmPreview::changeEvent(QEvent* e)
{
    // The base class handles the event first. The window is raised only when it has lost
    // activation while still visible, so hiding or closing it does not bring it back.
    QWidget::changeEvent(e);
    // The preview stays in front of the program's other windows until it
    // is closed.
    if (e->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        raise();
}

}  // namespace wd
