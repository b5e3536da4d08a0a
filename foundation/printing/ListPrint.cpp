/*
 * Shared steps for printing a list, from the dialog to the finished report. runDialog passes a
 * build callback to output, which runs it, settles the PDF name, prints or previews the report and
 * then frees it. The page header is drawn on the global MyReport, which therefore has to exist by
 * then. The title reaches output through a variable that pageHeader or pdfTitle sets during the
 * build.
 */
#include "foundation/printing/ListPrint.h"

#include "foundation/core/SysRecords.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/forms/mDftForm.h"
#include "foundation/printing/mDftPrForm.h"
#include "foundation/printing/mPrint.h"
#include "platform/db/Database.h"
#include "platform/report/datasource.h"

#include <QListWidget>

namespace wd::listprint {

void bar(TQRBand* band, double left, double top, double width)
{
    procQRLine(band, MyPrintable, ThinPenWidth, left, top, width, 0, 0, ThickBarWidth, 0, 3, 2);
}

void vbar(TQRBand* band, double left, double top, double height)
{
    procQRLine(band, MyPrintable, ThinPenWidth, left, top, 0, height, 0, ThickBarWidth, 0, 2, 2);
}

void hline(TQRBand* band, double left, double top, double width)
{
    procQRLine(band, MyPrintable, ThinPenWidth, left, top, width, 0, 0, 0, 0, 3, 1);
}

void vline(TQRBand* band, double left, double top, double height)
{
    procQRLine(band, MyPrintable, ThinPenWidth, left, top, 0, height, 0, 0, 0, 2, 1);
}

// procQRLabel fills the local pointer, so the caller gets this label back to adjust without going
// through MyPrintable.
TQRLabel* label(TQRBand* band, const QString& text, double left, double top, int alignment, double size, int style)
{
    TQRLabel* l = nullptr;
    procQRLabel(band, l, text, left, top, 0, true, alignment, size, style);
    return l;
}

namespace {
// The title of the list under way (pdfTitle).
QString headerTitle;
}  // namespace

void pdfTitle(const QString& title)
{
    headerTitle = title;
}

// Replaces a title given to pdfTitle earlier. With a width of 190 the page label is placed at 172
// and the date at 190; an empty company name or date adds no label.
void pageHeader(const QString& title, double width, const QString& dateText, bool pageNumber, double companyTop)
{
    pdfTitle(title);
    TQRBand* h = MyReport->pageHeader();
    h->height = 20;
    procQRLabel(h, MyPrintable, title, 0, 2, width, false, 2, 16, fsBold);
    const QString company = recordText(KaisyaDef.KaisyaMei);
    if (!company.isEmpty())
        procQRLabel(h, MyPrintable, company, 0, companyTop, 0, true, 0, 10, 0);
    if (pageNumber) {
        procQRLabel(h, MyPageLabel, QStringLiteral("Page:"), width - 18, 10, 0, true, 0, 10, 0);
        procPageNoHook(MyReport);
    }
    if (!dateText.isEmpty())
        procQRLabel(h, MyPrintable, dateText, width, 15, 0, true, 1, 10, 0);
}

void output(int modalResult, const std::function<bool()>& build, const QString& caption, const QString& routine)
{
    // Declared outside the try, so the report and its form are freed on each return: after a false
    // build, after printing, and after the catch has reported an error.
    struct Free {
        ~Free()
        {
            procFreeReport(MyReport);
            procFreeReportForm();
        }
    } free;
    // Otherwise the previous list's title could name this PDF when build sets none.
    headerTitle.clear();
    try {
        if (!build())
            return;
        // A list whose print did not name its PDF is offered under the title
        // it prints.
        const TPdfFormName pdfName(PdfFormName.isEmpty() && !headerTitle.isEmpty() ? funcPdfFormName(headerTitle, TPdfPeriod::None)
                                                                                   : PdfFormName);
        procPrnSettingSet();
        if (modalResult == mrOk)
            funcReportPrint(MyReport);
        else
            procReportPreview(MyReport);
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, routine);
    }
}

std::unique_ptr<report::ListDataSource> pageRows(const QStringList& names, const std::vector<std::map<QString, QString>>& pages)
{
    auto rows = std::make_unique<report::ListDataSource>(names);
    for (const auto& page : pages) {
        QVariantList row;
        for (const QString& n : names) {
            // A name the page lacks becomes an empty cell, which keeps later cells in their
            // columns. Page entries not in names are left out.
            const auto it = page.find(n);
            row << (it == page.end() ? QString() : it->second);
        }
        rows->appendRow(row);
    }
    return rows;
}

void chooseAll(QListWidget* list, TmdlDefaultPrintForm1& dialog)
{
    list->selectAll();
    // NoUpdate moves the current row without changing the selection; a plain setCurrentRow could
    // reduce it to the first row.
    if (list->count() > 0)
        list->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    dialog.btnOk->setEnabled(list->count() > 0);
    dialog.btnPreview->setEnabled(list->count() > 0);
}

// Row i of the list must belong to keys[i]. With keys 4, 7, 9 and the first and third rows
// selected, the result is "4,9".
QString chosenKeys(const QListWidget* list, const QList<int>& keys)
{
    QStringList chosen;
    for (int i = 0; i < list->count() && i < keys.size(); ++i)
        if (list->item(i)->isSelected())
            chosen << QString::number(keys[i]);
    return chosen.join(QLatin1Char(','));
}

QList<int> selectedKeys()
{
    QList<int> keys;
    // An empty PrnSelectKeys gives no keys; without skipping empty parts it would give the key 0.
    for (const QString& k : PrnSelectKeys.split(QLatin1Char(','), Qt::SkipEmptyParts))
        keys << k.toInt();
    return keys;
}

void runDialog(TmdlPrint& dialog, const QString& caption,
               const std::function<bool(const QList<int>& keys, bool printDate, TDateTime makeDay)>& build)
{
    const int result = dialog.exec();
    // Other results leave before anything is built. mrYes leads to the preview, as output prints
    // for mrOk alone.
    if (result != mrOk && result != mrYes)
        return;
    const QList<int> keys = selectedKeys();
    const bool printDate = dialog.ChkbDate->isChecked();
    const TDateTime makeDay = MakeDay;
    output(result, [&] { return build(keys, printDate, makeDay); }, caption, QStringLiteral("btnF3Click"));
}

}  // namespace wd::listprint
