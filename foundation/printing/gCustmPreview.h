// The preview window of every report: page navigation, three zoom modes, a
// zoom percentage from 5 to 500, and printing with the report's printer
// settings.
#pragma once

#include "foundation/controls/KeyEditDt.h"
#include "platform/report/document.h"
#include "platform/report/preview.h"
#include "platform/report/report.h"

#include <QLabel>
#include <QSpinBox>
#include <QToolButton>
#include <QWidget>

#include <functional>

namespace wd {

class TfmPreview : public QWidget {
    Q_OBJECT
public:
    TfmPreview(report::Document doc, const report::PrinterSettings& printer, QWidget* parent = nullptr);
    // A report laid out as its pages are shown; it must outlive the window.
    TfmPreview(report::Report& report, const report::PrinterSettings& printer, QWidget* parent = nullptr);
    ~TfmPreview() override;

    report::PreviewWidget* QRPreview1;
    QWidget* Panel1;
    QToolButton* SpeedButton5;  // 全体を収める
    QToolButton* SpeedButton6;  // 100%表示
    QToolButton* SpeedButton9;  // 幅に合せる
    QToolButton* SpeedButton1;  // 最初のページ
    QToolButton* SpeedButton2;  // 前ページ
    QToolButton* SpeedButton3;  // 次ページ
    QToolButton* SpeedButton4;  // 最後のページ
    QToolButton* SpeedButton7;  // 印刷設定 (hidden)
    QToolButton* SpeedButton8;  // 印刷
    TKeyEditDt* kedtdScale;
    QSpinBox* UpDown1;
    QLabel* Label1;
    QToolButton* BitBtn1;
    QLabel* Panel2;

    // "2/5  ページ        "
    static QString funcPageText(int page, int pageCount);

    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void SpeedButton8Click();
    void SpeedButton9Click();
    void kedtdScaleExit();

    // Prints the pages; unset, to the report's printer (a PDF printer asks
    // for its file), page by page. Tests and the callers may put another
    // sender in place, which gets the whole document.
    std::function<bool(const report::Document&, const report::PrinterSettings&)> PrintPages;
    const report::PrinterSettings& Printer() const { return printer_; }

protected:
    void changeEvent(QEvent* e) override;

private:
    void build();
    void shown();
    bool printPagesShown();
    void setZoom(int percent);
    // The zoom box and edit show the view's zoom.
    void showZoom();
    void updatePageText();

    report::PrinterSettings printer_;
};

// The preview window that is open (null when none).
extern TfmPreview* fmPreview;

}  // namespace wd
