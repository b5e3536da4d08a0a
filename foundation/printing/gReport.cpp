/*
 * Creates reports, fills their bands with labels, lines, memos and data fields, and sends them to
 * a printer, a PDF file or the preview window. funcReportCreate makes a report inside the shared
 * host form fmReport, which owns it; the element routines add to its bands, and funcReportOutput
 * prints or previews MyReport. Much of the state passes through globals such as MyReport,
 * MyPageLabel, LineColor and PdfFormName, which must be set before the step that reads them.
 * TReportScope frees the report and its form at the end.
 */
#include "foundation/printing/gReport.h"

#include "foundation/core/uFolder.h"
#include "foundation/printing/mDftPrForm.h"

#include "foundation/core/gDataModule1.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/printing/gCustmPreview.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/report/layout.h"
#include "platform/report/render.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFontDatabase>
#include <QHash>
#include <QPointer>
#include <QDate>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>

namespace wd {

using namespace report;

const QString kPdfPrinterName = QStringLiteral("PDF");
QString PdfPrinterFile;

TfmReport* fmReport = nullptr;
TQuickRep* MyReport = nullptr;
TQRPrintable* MyPrintable = nullptr;
TQRPrintable* MyPrintable2 = nullptr;
TQRPrintable* MyPrintable3 = nullptr;
TQRLabel* MyPageLabel = nullptr;
int PageCount = 0;
int ThinPenWidth = 1;
int ThickPenWidth = 2;
double ThinBarWidth = 0.2;
double ThickBarWidth = 0.4;
QColor LineColor = Qt::black;
QColor ShadeColor = QColor(0xD3, 0xD3, 0xD3);
QString SystemDateText;

// These point to the stored check value, printer index and copies; funcReportCreate uses the index
// and copies only when the three agree.
int* PrnSetCheckRef = nullptr;
int* PrnSetIndexRef = nullptr;
int* PrnSetCopiesRef = nullptr;

namespace {

// The names the choice offers when these printers are installed.
QStringList namesOf(const QStringList& installed)
{
    // With no printer installed the list still has one entry, so index 0 is valid.
    return installed.isEmpty() ? QStringList{kPdfPrinterName} : installed;
}

// The system's default among the names; the first when it is not one.
int defaultIndexIn(const QStringList& installed, const QStringList& names)
{
    // With none installed there is no default to ask the print system for.
    if (installed.isEmpty())
        return 0;
    // indexOf returns -1 for a default name that is not in the list, and max turns that into entry
    // 0.
    return std::max(0, int(names.indexOf(QPrinterInfo::defaultPrinterName())));
}

}  // namespace

QStringList funcPrinterNames()
{
    return namesOf(QPrinterInfo::availablePrinterNames());
}

int funcDefaultPrinterIndex()
{
    const QStringList installed = QPrinterInfo::availablePrinterNames();
    return defaultIndexIn(installed, namesOf(installed));
}

void procPrinterSelect(PrinterSettings& settings, int printerIndex)
{
    // The print system is asked once: each question is a round trip to it.
    const QStringList installed = QPrinterInfo::availablePrinterNames();
    const QStringList names = namesOf(installed);
    // An index outside the list, such as the -1 funcReportCreate passes without stored settings,
    // falls back to the default. With two printers installed, index 1 takes the second and index 2
    // the default.
    const int index =
        printerIndex >= 0 && printerIndex < names.size() ? printerIndex : defaultIndexIn(installed, names);
    const QString name = names.value(index);
    // Both conditions are needed: an installed printer may itself be called PDF and is then used
    // by its name. Only with none installed does the job go to a file, either PdfPrinterFile or
    // one that funcPdfTarget asks for later.
    if (name == kPdfPrinterName && installed.isEmpty()) {
        settings.printerName.clear();
        settings.outputFile = PdfPrinterFile;
        settings.askPdfFile = PdfPrinterFile.isEmpty();
    } else {
        settings.printerName = name;
        // Cleared because settings used earlier for the PDF entry would otherwise still name a
        // file for a real printer.
        settings.outputFile.clear();
        settings.askPdfFile = false;
    }
}

QString PdfFormName;

// These scopes nest: the name in force before is saved here and put back by the destructor, so an
// inner print leaves the outer one's name intact.
TPdfFormName::TPdfFormName(const QString& name) : saved_(PdfFormName)
{
    PdfFormName = name;
}

TPdfFormName::~TPdfFormName()
{
    PdfFormName = saved_;
}

// A title as a file name: without what no file system of the office's
// takes, and without blanks around it.
static QString fileNameText(QString title)
{
    static const QRegularExpression unsafe(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]"));
    // Trimmed after the removal, so that blanks laid bare at either end go too: "売上 /" becomes
    // "売上".
    return title.remove(unsafe).trimmed();
}

// Builds the name in stages and stops where a part is not known. 給与明細 for 2024 gives 給与明細_2024年分
// with Year, 給与明細_2024年5月 with Month and 5, and 給与明細_2024年2回目 with Round and 2. A year of 0 leaves
// the form's name alone; a month or round of 0 gives 給与明細_2024年.
QString funcPdfFormName(const QString& form, TPdfPeriod period, int year, int number)
{
    QString name = fileNameText(form);
    if (name.isEmpty())
        name = QStringLiteral("帳票");
    if (period == TPdfPeriod::None || year <= 0)
        return name;
    name += QStringLiteral("_%1年").arg(year);
    if (period == TPdfPeriod::Year)
        return name + QStringLiteral("分");
    if (number <= 0)
        return name;
    return name + (period == TPdfPeriod::Month ? QStringLiteral("%1月") : QStringLiteral("%1回目")).arg(number);
}

QString funcPdfFormName(const QString& form, TPdfPeriod period)
{
    // The 0 for None and Year is not used: the other overload returns before it reads the number.
    const int number = period == TPdfPeriod::Month   ? int(KaisyaDef.KyuyoSyoriMM)
                       : period == TPdfPeriod::Round ? int(KaisyaDef.SyoyoSyoriKai)
                                                     : 0;
    return funcPdfFormName(form, period, KaisyaDef.SyoriNen, number);
}

// The name a PDF is offered under when no print named its form: what the
// print dialog prints, or the window it was opened from, and today.
static QString printedTitle()
{
    QString title;
    QWidget* w = QApplication::activeModalWidget();
    if (!w)
        w = QApplication::activeWindow();
    if (w) {
        title = w->windowTitle();
        // The parent may be a control inside a form, so window() climbs to the top-level window
        // that carries the title.
        if (title == QStringLiteral("印刷設定") && w->parentWidget())
            title = w->parentWidget()->window()->windowTitle();
    }
    title = fileNameText(title);
    if (title.isEmpty())
        title = QStringLiteral("帳票");
    // A window titled 社員一覧 gives 社員一覧_20240305 on 5 March 2024.
    return title + QDate::currentDate().toString(QStringLiteral("_yyyyMMdd"));
}

// The folders PDFs were last saved to in this session, by company data
// folder. For the session only: the workstation's settings record has a
// fixed layout that other programs share and no room for a path.
static QHash<QString, QString>& lastFolders()
{
    static QHash<QString, QString> folders;
    return folders;
}

QString funcPdfLastFolder()
{
    const QString last = lastFolders().value(recordText(SysDef.DataPas).trimmed());
    // The remembered folder may have been deleted or its drive removed since, so it is checked
    // again; after it come the documents folder and then the home folder.
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void procPdfLastFolderKeep(const QString& path)
{
    // The key must be built as in funcPdfLastFolder, trimmed data folder included, or the folder
    // would not be found again.
    lastFolders().insert(recordText(SysDef.DataPas).trimmed(), QFileInfo(path).absolutePath());
}

QString funcPdfSuggestedPath()
{
    const QString name = PdfFormName.isEmpty() ? printedTitle() : PdfFormName;
    return QDir(funcPdfLastFolder()).filePath(name + QStringLiteral(".pdf"));
}

// Held in a variable so that another way of asking can take the dialog's place. An empty result
// means that no file was chosen.
std::function<QString(const QString& suggested)> PdfFileAsk = [](const QString& suggested) {
    QFileDialog dialog(QApplication::activeWindow(), QStringLiteral("ＰＤＦファイルの保存"));
    dialog.setObjectName(QStringLiteral("PdfSaveDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("PDF (*.pdf)"));
    dialog.setDirectory(QFileInfo(suggested).absolutePath());
    dialog.selectFile(QFileInfo(suggested).fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    QString path = dialog.selectedFiles().first();
    // The check ignores case, so LIST.PDF stays as it is while list becomes list.pdf.
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    return path;
};

bool funcPdfTarget(PrinterSettings& settings)
{
    // Only a PDF job without a file yet needs the question; others go straight on. A false result
    // below means that nothing may be printed: the choice was cancelled, or the path was refused
    // and the reason shown.
    if (!settings.askPdfFile || !settings.outputFile.isEmpty())
        return true;
    const QString path = PdfFileAsk ? PdfFileAsk(funcPdfSuggestedPath()) : QString();
    if (path.isEmpty())
        return false;
    if (const QString refusal = funcOutputRefusal(path); !refusal.isEmpty()) {
        funcMsgDlg(refusal, MsgKind::Error);
        return false;
    }
    // Kept only once the path has been accepted, so a refused folder is not offered the next time.
    procPdfLastFolderKeep(path);
    settings.outputFile = path;
    return true;
}

void procPdfWritten(const PrinterSettings& settings)
{
    // An empty outputFile means that the job went to a printer, which gets no message here.
    if (!settings.outputFile.isEmpty())
        procMsgPanelText(0, QStringLiteral("ＰＤＦファイルに出力しました：") + QDir::toNativeSeparators(settings.outputFile));
}

// --- the host form ----------------------------------------------------------

TfmReport::TfmReport()
{
    setObjectName(QStringLiteral("fmReport"));
}

TfmReport::~TfmReport() = default;

TQuickRep* TfmReport::NewReport()
{
    // The form owns the report. The returned pointer stays valid while the vector grows, since
    // only the unique_ptrs move; it ends with FreeReport or the form.
    reports_.push_back(std::make_unique<TQuickRep>());
    return reports_.back().get();
}

void TfmReport::FreeReport(TQuickRep* report)
{
    // Erasing the unique_ptr deletes the report; a pointer that is not in the list changes
    // nothing.
    reports_.erase(std::remove_if(reports_.begin(), reports_.end(),
                                  [report](const std::unique_ptr<TQuickRep>& r) { return r.get() == report; }),
                   reports_.end());
}

bool TfmReport::Owns(const TQuickRep* report) const
{
    // Compares addresses without touching the report, so it can also be asked about one that the
    // form did not make.
    return std::any_of(reports_.begin(), reports_.end(),
                       [report](const std::unique_ptr<TQuickRep>& r) { return r.get() == report; });
}

void TfmReport::ReportPreview(TQuickRep* report)
{
    // Blocks the caller like a modal call: the window deletes itself on closing, and its destroyed
    // signal ends the local event loop. The report, which the preview reads while its pages are
    // shown, therefore outlives the window.
    auto* preview = new TfmPreview(*report, report->printer);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<TfmPreview> guard(preview);
    QEventLoop loop;
    connect(preview, &QObject::destroyed, &loop, &QEventLoop::quit);
    fmPreview = preview;
    preview->showMaximized();
    // If the window was already closed and deleted during showMaximized, its quit came before the
    // loop started and had no effect; exec would then wait forever.
    if (guard)
        loop.exec();
}

// --- creation ---------------------------------------------------------------

TQuickRep* funcReportCreate(const QString& fontName, double fontSize, int paperSize, double topMargin,
                            double bottomMargin, double leftMargin, double rightMargin, int orientation,
                            bool hasTitle, bool hasPageHeader, bool hasColumnHeader, bool hasDetail, bool hasSummary,
                            bool hasPageFooter)
{
    // Reset for each new report, so widths changed for one do not carry over to the next.
    // LineColor and ShadeColor are left as they are.
    ThinPenWidth = 1;
    ThickPenWidth = 2;
    ThinBarWidth = 0.2;
    ThickBarWidth = 0.4;
    if (!fmReport)
        fmReport = new TfmReport;

    TQuickRep* r = fmReport->NewReport();
    r->font = FontDesc{fontName, fontSize};
    r->paperSize = PaperSize(paperSize);
    r->orientation = orientation == 1 ? Orientation::Landscape : Orientation::Portrait;
    r->topMargin = topMargin;
    r->bottomMargin = bottomMargin;
    r->leftMargin = leftMargin;
    r->rightMargin = rightMargin;
    const std::pair<bool, BandKind> bands[] = {
        {hasTitle, BandKind::Title},   {hasPageHeader, BandKind::PageHeader}, {hasColumnHeader, BandKind::ColumnHeader},
        {hasDetail, BandKind::Detail}, {hasSummary, BandKind::Summary},       {hasPageFooter, BandKind::PageFooter},
    };
    // A band that was not asked for does not exist, which is why the group routines below allow
    // for a report without a detail band.
    for (const auto& [present, kind] : bands) {
        if (present)
            r->createBand(kind);
    }
    r->printIfEmpty = true;
    r->printer.paperSource = -1;

    int index = -1;
    int copies = 1;
    // The stored settings count only when all three pointers are set and the check value equals
    // the copies plus kPrnSetCheckBase; for 2 copies it must be kPrnSetCheckBase + 2. Otherwise
    // index -1 and one copy remain, which selects the default printer.
    const bool sound = PrnSetCheckRef && PrnSetIndexRef && PrnSetCopiesRef &&
                       *PrnSetCopiesRef + kPrnSetCheckBase == *PrnSetCheckRef;
    if (sound) {
        index = *PrnSetIndexRef;
        copies = *PrnSetCopiesRef;
    } else if (PrnSetCheckRef) {
        // Warns only when settings were attached but do not agree; with PrnSetCheckRef null the
        // defaults are taken silently.
        funcMsgDlg(QStringLiteral("プリンタの設定が読み込めません。,標準設定でレポートを作成します。,"
                                  "（メモリ／ディスクの空き容量を確認して下さい。）"),
                   MsgKind::Warning);
    }
    procPrinterSelect(r->printer, index);
    // A stored count of 0 or less still prints one copy.
    r->printer.copies = std::max(1, copies);
    return r;
}

void procFreeReport(TQuickRep*& report)
{
    if (report && fmReport && fmReport->Owns(report))
        fmReport->FreeReport(report);
    // The page label belongs to a band of MyReport and goes with it. The comparison has to come
    // before report is set to null, since report may be a reference to MyReport itself.
    if (MyPageLabel && report == MyReport)
        MyPageLabel = nullptr;
    report = nullptr;
}

void procFreeReportForm()
{
    // Deleting the form deletes the reports it still owns, so the globals that may point into them
    // are cleared with it.
    delete fmReport;
    fmReport = nullptr;
    MyReport = nullptr;
    MyPageLabel = nullptr;
    MyPrintable = MyPrintable2 = MyPrintable3 = nullptr;
    // Removes one level of cursor override; Qt ignores the call when none is set.
    QApplication::restoreOverrideCursor();
}

TQRGroup* funcGroupAdd(TQuickRep*& report, const QString& expression)
{
    if (!report)
        return nullptr;
    TQRGroup* g = report->addGroup(report->fieldExpression(expression));
    // The header copies the detail band's height at this moment, so set that height first; a later
    // change is not followed.
    g->header.height = report->detail() ? report->detail()->height : 0;
    return g;
}

TQRBand* funcGroupFooterAdd(TQuickRep*& report, const QString& expression)
{
    if (!report)
        return nullptr;
    TQRGroup* g = report->addGroup(report->fieldExpression(expression));
    // The group serves only for its footer here, so its header takes no room.
    g->header.height = 0;
    TQRBand* footer = g->addFooter();
    footer->height = report->detail() ? report->detail()->height : 0;
    return footer;
}

TQRBand* funcFooterBandAdd(TQuickRep*& report, TQRGroup*& group)
{
    if (!report || !group)
        return nullptr;
    // Gives an existing group its footer, where funcGroupFooterAdd makes a new group for one.
    TQRBand* footer = group->addFooter();
    footer->height = report->detail() ? report->detail()->height : 0;
    return footer;
}

TQRBand* funcReportBand(TQuickRep* report)
{
    return report ? report->page() : nullptr;
}

// --- elements ---------------------------------------------------------------

static FontDesc styled(double fontSize, int fontStyle)
{
    FontDesc f;
    f.size = fontSize;
    // fontStyle is a set of flags, so fsBold | fsUnderline sets both. The font family is not set
    // here and stays at the default of FontDesc.
    f.bold = fontStyle & fsBold;
    f.italic = fontStyle & fsItalic;
    f.underline = fontStyle & fsUnderline;
    f.strikeOut = fontStyle & fsStrikeOut;
    return f;
}

static Alignment alignmentOf(int alignment)
{
    return alignment == 1 ? Alignment::Right : alignment == 2 ? Alignment::Center : Alignment::Left;
}

static PenStyle penStyleOf(int style)
{
    // Only 0 to 5 may be cast; another number becomes a solid line instead of a style that
    // PenStyle does not have.
    return style >= 0 && style <= 5 ? PenStyle(style) : PenStyle::Solid;
}

// Shared by both procQRLabel overloads, which differ only in the type of pointer they fill. width
// is applied only when autoSize is false.
static TQRLabel* makeLabel(TQRBand* parent, const QString& caption, double left, double top, double width,
                           bool autoSize, int alignment, double fontSize, int fontStyle)
{
    auto* label = parent->addLabel(QString(), left, top);
    label->autoSize = autoSize;
    if (!autoSize)
        label->width = width;
    label->alignment = alignmentOf(alignment);
    label->font = styled(fontSize, fontStyle);
    label->text = caption;
    label->transparent = true;
    return label;
}

void procQRLabel(TQRBand* parent, TQRPrintable*& label, const QString& caption, double left, double top,
                 double width, bool autoSize, int alignment, double fontSize, int fontStyle)
{
    label = makeLabel(parent, caption, left, top, width, autoSize, alignment, fontSize, fontStyle);
}

void procQRLabel(TQRBand* parent, TQRLabel*& label, const QString& caption, double left, double top, double width,
                 bool autoSize, int alignment, double fontSize, int fontStyle)
{
    label = makeLabel(parent, caption, left, top, width, autoSize, alignment, fontSize, fontStyle);
}

// The characters of a text, a surrogate pair counting once.
static QStringList charactersOf(const QString& text)
{
    QStringList out;
    for (int i = 0; i < text.size(); ++i) {
        // A high surrogate is taken together with the unit after it, and the extra step skips that
        // second half. So 𠮷, two QChars long, gives one entry, while a high surrogate at the very
        // end stands alone.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size()) {
            out.append(text.mid(i, 2));
            ++i;
        } else {
            out.append(text.at(i));
        }
    }
    return out;
}

void procQRLabelKintou(TQRBand* parent, const QString& text, double fontSize, double left, double top, double width,
                       int fontStyle)
{
    // At most 100 characters are kept, cut after splitting so that no surrogate pair is halved. An
    // empty text adds no element.
    const QStringList chars = charactersOf(text).mid(0, 100);
    if (chars.isEmpty())
        return;
    auto* spread = parent->addSpreadText(chars.join(QString()), left, top, width);
    spread->font = styled(fontSize, fontStyle);
}

void procQRLabelTate(TQRBand* parent, const QString& text, double fontSize, double left, double top, double,
                     double pitch, int fontStyle)
{
    auto* vertical = parent->addVerticalText(text, left, top, pitch);
    vertical->font = styled(fontSize, fontStyle);
    // Each character takes one pitch step: four characters at a pitch of 5 give a height of 20.
    // The unnamed width parameter has no effect.
    vertical->height = pitch * charactersOf(text).size();
}

void procQRMemo(TQRBand* parent, TQRPrintable*& memo, const QString& text, double left, double top, double width,
                double height, int alignment, double fontSize, int fontStyle)
{
    // The memo receives the text as a list with one entry per character, not as a whole string.
    auto* m = parent->addMemo(charactersOf(text), left, top, width, height);
    m->autoSize = false;
    m->alignment = alignmentOf(alignment);
    m->font = styled(fontSize, fontStyle);
    m->transparent = true;
    memo = m;
}

void procQRDBText(TQRBand* parent, TQRPrintable*& dbText, TDataSet* table, const QString& dataField,
                  const QString& mask, double left, double top, int alignment, double fontSize, int fontStyle)
{
    auto* t = parent->addDataText(dataField, left, top, table);
    t->mask = mask;
    t->alignment = alignmentOf(alignment);
    t->font = styled(fontSize, fontStyle);
    t->transparent = true;
    t->autoSize = true;
    dbText = t;
}

void procQRDBText2(TQRBand* parent, TQRPrintable*& dbText, TDataSet* dataSet, const QString& dataField,
                   const QString& mask, double left, double top, int alignment, double fontSize, int fontStyle)
{
    // Adds nothing of its own, so a change to procQRDBText changes both.
    procQRDBText(parent, dbText, dataSet, dataField, mask, left, top, alignment, fontSize, fontStyle);
}

void procQRLine(TQRBand* parent, TQRPrintable*& shape, int penWidth, double left, double top, double width,
                double height, double offset, double thickness, int penStyle, int shapeType, int kind)
{
    // Kind 1 draws a shape with the pen, kind 2 a filled bar. For other kinds nothing is added and
    // shape keeps its old value, so a caller must not take it as set.
    if (kind != 1 && kind != 2)
        return;
    // The offset shortens the line at its start while the far end stays in place: left 10 and
    // width 50 with offset 2 become left 12 and width 48.
    if (shapeType == 3) {
        left += offset;
        width -= offset;
    } else if (shapeType == 2) {
        top += offset;
        height -= offset;
    }
    if (kind == 1) {
        ShapeKind k = ShapeKind::Rectangle;
        if (shapeType == 2)
            k = ShapeKind::VerticalLine;
        else if (shapeType == 3)
            k = ShapeKind::HorizontalLine;
        else if (shapeType == 1)
            k = ShapeKind::Circle;
        TQRShape* s = parent->addShape(k, left, top, width, height);
        s->pen = Pen{penWidth * kPenUnitMm, penStyleOf(penStyle), LineColor};
        s->brush = Brush{BrushStyle::Clear, Qt::white};
        shape = s;
        return;
    }
    if (shapeType != 2 && shapeType != 3) {
        // A bar exists only for horizontal and vertical lines; other shape types get a rectangle
        // of no size, so shape still points to an element.
        shape = parent->addShape(ShapeKind::Rectangle, 0, 0, 0, 0);
        return;
    }
    // The bar is centred on the line and runs half a thickness past both ends, so that bars
    // meeting at a corner fill it. A horizontal line at left 10, top 20 with width 50 and
    // thickness 0.4 becomes a rectangle at 9.8, 19.8, sized 50.4 by 0.4.
    TQRShape* bar = shapeType == 3 ? parent->addShape(ShapeKind::Rectangle, left - thickness / 2, top - thickness / 2,
                                                      width + thickness, thickness)
                                   : parent->addShape(ShapeKind::Rectangle, left - thickness / 2, top - thickness / 2,
                                                      thickness, height + thickness);
    bar->brush = Brush{BrushStyle::Solid, LineColor};
    // No pen, since an outline would add to the bar's thickness.
    bar->pen = Pen{0, PenStyle::None, LineColor};
    shape = bar;
}

void procQRRect(TQRBand* parent, TQRPrintable*& shape, const QColor& brushColor, double left, double top,
                double width, double height, int brushStyle, int penWidth, int penStyle)
{
    TQRShape* s = parent->addRect(left, top, width, height);
    // Only brushStyle 0 fills the rectangle. The outline takes LineColor as it stands at this
    // call, so a different colour must be set beforehand.
    s->brush = Brush{brushStyle == 0 ? BrushStyle::Solid : BrushStyle::Clear, brushColor};
    s->pen = Pen{penWidth * kPenUnitMm, penStyleOf(penStyle), LineColor};
    shape = s;
}

// --- page numbers and the creation date -------------------------------------

void procPageNoClear()
{
    PageCount = 0;
}

void procPageNoPrint()
{
    // Raised before the text is written, so the first page after procPageNoClear is 1. The number
    // is padded to five places, giving "Page:    1".
    ++PageCount;
    if (MyPageLabel)
        MyPageLabel->text = QStringLiteral("Page:%1").arg(PageCount, 5);
}

void procPageNoHook(TQuickRep* report)
{
    // Restarts the count when the report begins and raises it on each page. The assignments
    // replace handlers the report already had in these two places.
    report->beforePrint = procPageNoClear;
    report->startPage = procPageNoPrint;
}

void procSystemDateText(const QDate& today, bool western, const TSystemDateEra& era)
{
    // Month and day are padded to two places. 5 March 2024 gives "作成日：2024年  3月  5日" in western
    // years and "作成日：令和  6年  3月  5日" with an era found; without one the era's year stands alone,
    // with no name.
    const QString md = QStringLiteral("%1月 %2日").arg(today.month(), 2).arg(today.day(), 2);
    if (western)
        SystemDateText = QStringLiteral("作成日：%1年 ").arg(today.year(), 4) + md;
    else if (era.found)
        SystemDateText = QStringLiteral("作成日：%1 %2年 ").arg(era.name).arg(era.year, 2) + md;
    else
        SystemDateText = QStringLiteral("作成日：%1年 ").arg(era.year, 2) + md;
}

void procSystemDate(const QString& Caption)
{
    procSystemDate(Caption, QDate::currentDate());
}

void procSystemDate(const QString& Caption, const QDate& today)
{
    try {
        // Opened first, so that a missing era table is one report here
        // rather than one from each era routine.
        db::Table gengo(db::Database(QLatin1String(kAliasHolder)), QStringLiteral("mGengo.db"));
        // Any value but 0 asks for western years, which need no search in the era table.
        if (KaisyaDef.GengoKubun != 0) {
            procSystemDateText(today, true, {});
            return;
        }
        const TDateTime day = encodeDate(today.year(), today.month(), today.day());
        const int key = funcGenRecDt(Caption, day);
        TSystemDateEra era;
        // The first two characters of the era date text are taken as the year. It is set before
        // the search, because the text without an era name needs it too.
        era.year = funcStrToInt(funcGenDtToS(day, Caption).left(2));
        if (key != 0 && gengo.locate(QStringLiteral("Searchkey"), {key})) {
            era.found = true;
            era.name = gengo.field(QStringLiteral("GengoMei")).asString();
        }
        procSystemDateText(today, false, era);
    } catch (const db::DbError& e) {
        // The error can only come before the text is written, so SystemDateText keeps its previous
        // value.
        procDBEngineError(e, Caption, QStringLiteral("procSystemDate"));
    }
}

// --- output -----------------------------------------------------------------

bool funcReportPrint(TQuickRep* report)
{
    if (!report)
        return false;
    // The chosen PDF file goes into this copy, so the report's own settings stay unchanged and a
    // second print asks again.
    PrinterSettings settings = report->printer;
    if (!funcPdfTarget(settings))
        return false;
    QString error;
    if (!printReport(*report, settings, &error)) {
        procErrorMsg(QStringLiteral("印刷できませんでした。,") + error);
        return false;
    }
    procPdfWritten(settings);
    return true;
}

void procReportPreview(TQuickRep* report)
{
    if (!report)
        return;
    // A report that funcReportCreate did not make can be previewed too, so the host form may not
    // exist yet.
    if (!fmReport)
        fmReport = new TfmReport;
    fmReport->ReportPreview(report);
}

TReportScope::~TReportScope()
{
    // The report goes first, while the form that owns it still exists; the form then takes any
    // further reports with it.
    procFreeReport(MyReport);
    procFreeReportForm();
}

bool funcReportOutput(int result)
{
    procPrnSettingSet();
    // Result 6 opens the preview and returns true once it is closed, whether or not anything was
    // printed from it. Every other result prints, and the return value tells whether that worked.
    if (result == 6) {
        procReportPreview(MyReport);
        return true;
    }
    return funcReportPrint(MyReport);
}

void procReportOutput(int result)
{
    funcReportOutput(result);
}

QString funcOcrFontFamily()
{
    // Matches the name with or without its blank and in any case, and returns the family as the
    // system spells it. An empty result means that the font is not installed.
    for (const QString& family : QFontDatabase::families())
        if (family.compare(QLatin1String("OCR B"), Qt::CaseInsensitive) == 0 ||
            family.compare(QLatin1String("OCRB"), Qt::CaseInsensitive) == 0)
            return family;
    return QString();
}

double funcLineSpacingScale()
{
    const int y = SysDef.Yobi15;
    // The setting is a percentage: 120 gives 1.2 and 50 gives 0.5. Anything below 50, an unset 0
    // included, leaves the spacing at 1.0.
    return y >= 50 ? y / 100.0 : 1.0;
}

}  // namespace wd
