// What the list prints share, whichever folder builds them: rules at
// millimetre places of a band in the line colour, the page header of a
// list, and the run of a print dialog's choice.
#pragma once

#include "foundation/printing/gReport.h"
#include "platform/core/datetime.h"

#include <QList>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QListWidget;

namespace wd {
class TmdlDefaultPrintForm1;
class TmdlPrint;
}
namespace wd::report {
class ListDataSource;
}

namespace wd::listprint {

// Thick bars and thin lines in the line colour, in the band's coordinates.
void bar(TQRBand* band, double left, double top, double width);
void vbar(TQRBand* band, double left, double top, double height);
void hline(TQRBand* band, double left, double top, double width);
void vline(TQRBand* band, double left, double top, double height);

// An auto-sized label anchored at (left, top) of the band: its left edge,
// right edge or centre by alignment (0 left, 1 right, 2 centred).
TQRLabel* label(TQRBand* band, const QString& text, double left, double top, int alignment, double size,
                int style = 0);

// The page header (20 mm): the title centred over the width in bold 16
// point, 2 mm down; the company name at the left, companyTop mm down;
// "Page:%5d" 18 mm before the right edge, 10 mm down, when pageNumber;
// dateText right-aligned at the right edge, 15 mm down, unless it is empty.
void pageHeader(const QString& title, double width, const QString& dateText, bool pageNumber, double companyTop = 15);
// The title the PDF of the list being built is offered under when its print
// names none (output); pageHeader gives it its own. For a list that draws a
// header of its own.
void pdfTitle(const QString& title);

// Builds with build (false: nothing to print), then prints (modal result
// mrOk) or previews with the print dialog's choices; a database error is
// reported with caption and routine. The report and its form are freed
// however it ends. Its PDF is offered under the name the print set
// (TPdfFormName), else under the title of the list (pdfTitle).
void output(int modalResult, const std::function<bool()>& build, const QString& caption, const QString& routine);

// The rows of a list printed a page per entry: each page's texts by place
// name, one row per page with a field per name (empty where the page has
// none).
std::unique_ptr<report::ListDataSource> pageRows(const QStringList& names, const std::vector<std::map<QString, QString>>& pages);

// A print dialog's list as it opens: every entry chosen, the first one
// current, printing and preview possible only when it has entries.
void chooseAll(QListWidget* list, TmdlDefaultPrintForm1& dialog);
// The keys of the selected entries of a print dialog's list, in list
// order, joined by "," (keys[i] belongs to entry i).
QString chosenKeys(const QListWidget* list, const QList<int>& keys);
// The keys a print dialog left in PrnSelectKeys.
QList<int> selectedKeys();
// Runs a list's print dialog (made, FormCreate run) modally and, on print
// or preview, builds with the chosen keys, the state of "作成日を印刷する"
// and the creation date, then prints or previews it as output does
// (database errors reported under "btnF3Click").
void runDialog(TmdlPrint& dialog, const QString& caption,
               const std::function<bool(const QList<int>& keys, bool printDate, TDateTime makeDay)>& build);

}  // namespace wd::listprint
