// The toolkit every printed form is built with, in code: a report with its
// font, paper, margins and bands, one routine per kind of printed element at
// millimetre positions, groups and footers, page numbering, the creation-date
// line, and printing or previewing the result. One report is built at a
// time; the globals below are shared by all report units.
#pragma once

#include <functional>

#include "platform/report/document.h"
#include "platform/report/report.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <vector>

namespace wd {

using TQuickRep = report::Report;
using TQRBand = report::Band;
using TQRGroup = report::Group;
using TQRPrintable = report::Element;
using TQRLabel = report::Label;
using TQRMemo = report::Memo;
using TQRDBText = report::DataText;
using TQRShape = report::Shape;
using TDataSet = report::DataSource;

// Font styles as a set: bit 0 bold, 1 italic, 2 underline, 3 strike-out.
enum : int { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

// Paper sizes and orientations as the forms pass them.
constexpr int kPaperA3 = 8;
constexpr int kPaperA4 = 9;
constexpr int kPaperB5 = 13;
constexpr int kPaperCustom = 27;

// One unit of a line's pen width, in millimetres: the thin pen (1) draws a
// hairline thinner than the thin bar (0.2 mm), the thick pen (2) one as
// thick as it.
constexpr double kPenUnitMm = 0.1;

// The printer that writes a PDF file, offered where no printer is installed.
extern const QString kPdfPrinterName;
// Where the PDF printer writes without asking (tests); empty: the user is
// asked for the file when the report prints.
extern QString PdfPrinterFile;
// Asks for the PDF file to write, offering the suggested path; empty when
// the user cancels. Replaceable (tests); the default is a save dialog.
extern std::function<QString(const QString& suggested)> PdfFileAsk;
// The period a form is of in the name its PDF is offered under.
enum class TPdfPeriod { None, Month, Round, Year };
// The name, without ".pdf", a PDF of the form is offered under: the form and
// its period, "給与支給控除一覧表_2026年11月", "賞与明細書_2026年1回目",
// "源泉徴収票_2026年分". A period without its month or round (0) names the
// year alone, one without a year (0) nothing. What a file name cannot hold
// is left out of the form.
QString funcPdfFormName(const QString& form, TPdfPeriod period, int year, int number);
// The same of the company's processing year, salary month and bonus round.
QString funcPdfFormName(const QString& form, TPdfPeriod period);
// The name the PDF of the print under way is offered under; empty: the print
// dialog's title (or its window's) and today's date. Set for the length of a
// print by whoever knows the form and its period.
extern QString PdfFormName;
class TPdfFormName {
public:
    explicit TPdfFormName(const QString& name);
    ~TPdfFormName();
    TPdfFormName(const TPdfFormName&) = delete;
    TPdfFormName& operator=(const TPdfFormName&) = delete;

private:
    QString saved_;
};
// The folder the save dialog opens in: the one a PDF of the company open now
// was last saved to in this session, while it is there; else the documents
// folder, else home. Kept by company, so that one client's forms are never
// offered the folder of another's.
QString funcPdfLastFolder();
// Keeps the folder of a PDF just chosen for the company open now.
void procPdfLastFolderKeep(const QString& path);
// The path the save dialog offers for the print under way.
QString funcPdfSuggestedPath();
// Settings of the PDF pseudo-printer get their file now: false when the
// user cancelled or the path is refused (funcOutputRefusal; nothing is
// printed then). Other settings pass unchanged.
bool funcPdfTarget(report::PrinterSettings& settings);
// After a PDF was written: tells where, in the main window's message line.
void procPdfWritten(const report::PrinterSettings& settings);

// The printers a print dialog lists, in order: the installed ones, or the
// PDF printer alone when there is none.
QStringList funcPrinterNames();
// The index of the system's default printer in that list (0 when unknown).
int funcDefaultPrinterIndex();
// Printer settings that send to the printer of that index (-1: the default
// printer); the PDF printer becomes an output file.
void procPrinterSelect(report::PrinterSettings& settings, int printerIndex);

// The hidden host of the report being built; it owns the reports made on it.
class TfmReport : public QWidget {
    Q_OBJECT
public:
    TfmReport();
    ~TfmReport() override;

    TQuickRep* NewReport();
    void FreeReport(TQuickRep* report);
    bool Owns(const TQuickRep* report) const;

    // Opens the preview window on the laid-out report and waits until it
    // is closed.
    void ReportPreview(TQuickRep* report);

private:
    std::vector<std::unique_ptr<TQuickRep>> reports_;
};

extern TfmReport* fmReport;
extern TQuickRep* MyReport;
extern TQRPrintable* MyPrintable;
extern TQRPrintable* MyPrintable2;
extern TQRPrintable* MyPrintable3;
extern TQRLabel* MyPageLabel;
extern int PageCount;
extern int ThinPenWidth;
extern int ThickPenWidth;
extern double ThinBarWidth;
extern double ThickBarWidth;
extern QColor LineColor;
extern QColor ShadeColor;
extern QString SystemDateText;

// The workstation's print choice as the builder reads it; the start of the
// program points these at its settings (the check word, printer index and
// copies). Unset, a report goes to the default printer with one copy.
extern int* PrnSetCheckRef;
extern int* PrnSetIndexRef;
extern int* PrnSetCopiesRef;
// Added to the copies for the check word; every writer of it uses this.
constexpr int kPrnSetCheckBase = 1129;

// A new report on fmReport (created when missing), with the report's font,
// paper, margins (millimetres), orientation and the bands asked for. The
// workstation's printer and copies are taken when their check word holds;
// otherwise a warning, the default printer and one copy.
TQuickRep* funcReportCreate(const QString& fontName, double fontSize, int paperSize, double topMargin,
                            double bottomMargin, double leftMargin, double rightMargin, int orientation,
                            bool hasTitle, bool hasPageHeader, bool hasColumnHeader, bool hasDetail, bool hasSummary,
                            bool hasPageFooter);
void procFreeReport(TQuickRep*& report);
void procFreeReportForm();

// Groups on an expression over the report's rows (a field name, or fields
// and quoted texts joined by "+"). Null on failure.
TQRGroup* funcGroupAdd(TQuickRep*& report, const QString& expression);
// A group of no height of its own with a footer band; gives the footer.
TQRBand* funcGroupFooterAdd(TQuickRep*& report, const QString& expression);
TQRBand* funcFooterBandAdd(TQuickRep*& report, TQRGroup*& group);

// Elements. Parent is a band, or the report itself (drawn on every page,
// in paper coordinates). Alignment 0 left, 1 right, 2 centred.
void procQRLabel(TQRBand* parent, TQRPrintable*& label, const QString& caption, double left, double top,
                 double width, bool autoSize, int alignment, double fontSize, int fontStyle);
void procQRLabel(TQRBand* parent, TQRLabel*& label, const QString& caption, double left, double top, double width,
                 bool autoSize, int alignment, double fontSize, int fontStyle);
void procQRLabelKintou(TQRBand* parent, const QString& text, double fontSize, double left, double top, double width,
                       int fontStyle);
void procQRLabelTate(TQRBand* parent, const QString& text, double fontSize, double left, double top, double width,
                     double pitch, int fontStyle);
void procQRMemo(TQRBand* parent, TQRPrintable*& memo, const QString& text, double left, double top, double width,
                double height, int alignment, double fontSize, int fontStyle);
void procQRDBText(TQRBand* parent, TQRPrintable*& dbText, TDataSet* table, const QString& dataField,
                  const QString& mask, double left, double top, int alignment, double fontSize, int fontStyle);
void procQRDBText2(TQRBand* parent, TQRPrintable*& dbText, TDataSet* dataSet, const QString& dataField,
                   const QString& mask, double left, double top, int alignment, double fontSize, int fontStyle);
// Kind 1 a line (shape type 2 vertical, 3 horizontal), kind 2 a filled bar
// Thickness thick, centred on the line and reaching half of it beyond each
// end; Offset shortens the line at its start. In LineColor.
void procQRLine(TQRBand* parent, TQRPrintable*& shape, int penWidth, double left, double top, double width,
                double height, double offset, double thickness, int penStyle, int shapeType, int kind);
// Brush style 0 solid, 1 clear; pen style 5 draws no outline.
void procQRRect(TQRBand* parent, TQRPrintable*& shape, const QColor& brushColor, double left, double top,
                double width, double height, int brushStyle, int penWidth, int penStyle);

TQRBand* funcReportBand(TQuickRep* report);

// Page numbering: the report's before-print event sets PageCount to 0, its
// start-of-page event counts the page into MyPageLabel ("Page:%5d").
void procPageNoClear();
void procPageNoPrint();
void procPageNoHook(TQuickRep* report);

// The creation-date line "作成日：..." of today in SystemDateText, in era
// or Western form by the company record. The era look-up is handed in by
// the caller (it lives with the era table).
struct TSystemDateEra {
    bool found = false;
    QString name;   // the era's name, "令和"
    int year = 0;   // the era year
};
void procSystemDateText(const QDate& today, bool western, const TSystemDateEra& era);
// The creation-date line of today (of the given day), in the form the
// company record asks for (GengoKubun), the era looked up in mGengo.db of
// the product folder (alias KeltonHolder). A database error is reported
// with Caption and "procSystemDate" and leaves SystemDateText as it was.
void procSystemDate(const QString& Caption);
void procSystemDate(const QString& Caption, const QDate& today);

// The OCR-B face when this machine has it (the Debian package fonts-ocr-b,
// found through fontconfig); empty when it has not.
QString funcOcrFontFamily();
// The workstation's line-spacing correction of machine-read forms (Yobi15,
// percent) as a factor; a value below 50 (never set) is 1.
double funcLineSpacingScale();

// Lays the report out and sends it to its printer (or PDF file). False,
// after reporting why, when it could not be printed.
bool funcReportPrint(TQuickRep* report);
// Lays the report out and shows it in the preview window until closed.
void procReportPreview(TQuickRep* report);

// The report of a print run (MyReport) and the hidden report window, freed
// however the run ends; made after what the report reads, so that it goes
// first.
class TReportScope {
public:
    TReportScope() = default;
    ~TReportScope();
    TReportScope(const TReportScope&) = delete;
    TReportScope& operator=(const TReportScope&) = delete;
};
// The last print dialog's choice applied to MyReport, then the preview
// (result 6, mrYes) or the print (any other result).
void procReportOutput(int result);
// The same, true when it was shown or printed (false after a reported
// print failure).
bool funcReportOutput(int result);

}  // namespace wd
