/*
 * Lays a cross table out on A4, portrait or landscape, and prints it. procCrossPrintRun has the
 * caller build the table, shows the tally's warnings, and passes the planned pages to
 * procCrossReportMake, which fills the shared state and builds the bands of MyReport. The report's
 * callbacks read that state while pages are produced, so it has to outlive the output and is
 * released last. State and report are both global, so one print runs at a time.
 */
#include "attendance/ui/CrossReport.h"

#include "foundation/core/SysRecords.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/forms/WaitCursor.h"
#include "foundation/printing/ListPrint.h"
#include "foundation/printing/gReport.h"
#include "platform/report/datasource.h"

#include <QApplication>

#include <memory>

namespace wd::attendance {

namespace {

// rows and pageOf grow together, one entry per detail line, so a position in rows is also an index
// into pageOf. page is -1 until the first page starts.
struct TCrossPrint {
    std::vector<TCrossPage> pages;
    std::vector<int> pageOf;  // the page of each detail line
    std::unique_ptr<report::ListDataSource> rows;
    int page = -1;
    std::vector<TQRLabel*> head1, head2;
};
std::unique_ptr<TCrossPrint> current;


}  // namespace

// Returns false for no pages before touching the shared state or MyReport. Layout 0 is portrait,
// and any other value landscape.
bool procCrossReportMake(const std::vector<TCrossPage>& pages, int layout, const QString& title, const QString& period,
                         bool printDate, TDateTime makeDay)
{
    if (pages.empty())
        return false;
    const bool portrait = layout == 0;
    // With 20 to the left of the frame, portrait leaves 10 of A4's 210 mm (20 + 180 + 10) and
    // landscape 15 of 297 (20 + 262 + 15).
    const double w = portrait ? 180 : 262;
    const int cells = portrait ? kCrossPortraitCols : kCrossLandscapeItems;
    current = std::make_unique<TCrossPrint>();
    TCrossPrint& p = *current;
    // A copy, because the caller passes a temporary that is gone by the time startPage reads the
    // headings.
    p.pages = pages;
    QStringList fields = {QStringLiteral("T")};
    for (int k = 0; k < cells; ++k)
        fields << QStringLiteral("C%1").arg(k);
    p.rows = std::make_unique<report::ListDataSource>(fields);
    for (size_t i = 0; i < pages.size(); ++i)
        for (const TCrossLine& l : pages[i].lines) {
            QVariantList row = {l.title};
            // value(k) fills a line shorter than the column count with empty cells, so each row
            // matches the field list; cells beyond the count are dropped.
            for (int k = 0; k < cells; ++k)
                row << l.cells.value(k);
            p.rows->appendRow(row);
            p.pageOf.push_back(int(i));
        }
    if (portrait)
        MyReport = funcReportCreate(QStringLiteral("ＭＳ 明朝"), 10, kPaperA4, 10, 15, 20, 10, 0, false, true, true, true, false, false);
    else
        MyReport = funcReportCreate(QStringLiteral("ＭＳ 明朝"), 10, kPaperA4, 10, 10, 20, 15, 1, false, true, true, true, false, false);
    // The report gets a plain pointer while the rows stay owned by the shared state, which
    // therefore must not be replaced or reset during output.
    MyReport->dataSource = p.rows.get();

    TQRBand* h = MyReport->pageHeader();
    h->height = 20;
    procQRLabel(h, MyPrintable, title, 0, 2, w, false, 2, 16, fsBold);
    procQRLabel(h, MyPrintable, period, 0, 10, w, false, 2, 10, fsBold);
    procQRLabel(h, MyPrintable, recordText(KaisyaDef.KaisyaMei), 0, 5, 0, true, 0, 9, 0);
    procQRLabel(h, MyPageLabel, QStringLiteral("Page:"), w - 18, 10, 0, true, 0, 9, 0);
    if (printDate && makeDay > 0)
        procQRLabel(h, MyPrintable, funcMakeDayText(makeDay, title), w, 15, 0, true, 1, 9, 0);

    TQRBand* c = MyReport->columnHeader();
    c->height = 10;
    procQRRect(c, MyPrintable, ShadeColor, 0, 0, w, 10, 0, ThinPenWidth, 5);
    for (int k = 0; k < cells; ++k) {
        if (portrait) {
            // Headings sit on the column centres: the first portrait column runs from 22.5 to 45,
            // centre 33.75, and the first landscape one from 37 to 52, centre 44.5. Their text
            // stays empty until startPage sets it.
            p.head1.push_back(listprint::label(c, QString(), 33.75 + 22.5 * k, 1, 2, 9));
            p.head2.push_back(listprint::label(c, QString(), 33.75 + 22.5 * k, 5, 2, 9));
        } else {
            p.head1.push_back(listprint::label(c, QString(), 44.5 + 15 * k, 1, 2, 9));
        }
    }

    TQRBand* d = MyReport->detail();
    d->height = portrait ? 241.0 / 36 : 158.5 / 26;
    procQRDBText2(d, MyPrintable, p.rows.get(), QStringLiteral("T"), QString(), 2, 1.6, 0, 9, 0);
    // Each x lies 1 short of its column's right ruling: 44 against 45 in portrait, 51 against 52
    // in landscape.
    for (int k = 0; k < cells; ++k)
        procQRDBText2(d, MyPrintable, p.rows.get(), QStringLiteral("C%1").arg(k), QString(), portrait ? 44 + 22.5 * k : 51 + 15 * k,
                      1.6, 1, 9, 0);
    // A page as planned: a new one where the next line belongs to another.
    d->afterPrint = [](TQRBand&, bool) {
        TCrossPrint& k = *current;
        const int pos = k.rows->position();
        // With pageOf 0, 0, 1 the break comes after position 1. The last line has no successor, so
        // the bound check prevents both a read past the end and an empty page at the close.
        if (pos + 1 < int(k.pageOf.size()) && k.pageOf[size_t(pos + 1)] != k.pageOf[size_t(pos)])
            MyReport->newPage();
    };
    MyReport->beforePrint = [] {
        procPageNoClear();
        // startPage counts up before it reads, so -1 makes each run of the report begin with the
        // headings of page 0.
        current->page = -1;
    };
    MyReport->startPage = [] {
        procPageNoPrint();
        TCrossPrint& k = *current;
        ++k.page;
        // A page beyond the planned ones gets blank headings. In landscape head2 holds no labels,
        // and its loop does nothing.
        const TCrossPage* pg = size_t(k.page) < k.pages.size() ? &k.pages[size_t(k.page)] : nullptr;
        for (size_t i = 0; i < k.head1.size(); ++i)
            k.head1[i]->text = pg ? pg->head1.value(int(i)) : QString();
        for (size_t i = 0; i < k.head2.size(); ++i)
            k.head2[i]->text = pg ? pg->head2.value(int(i)) : QString();
    };

    // The ruling of a full page, from the top of the column header.
    TQRBand* page = funcReportBand(MyReport);
    // y0 is the 10 above the page header plus that band's height of 20, so a change of the height
    // must be made here too.
    const double x0 = 20, y0 = 30;
    const double body = portrait ? 247.5 : 168.5;
    for (double y : {0.0, 10.0, body})
        listprint::bar(page, x0, y0 + y, w);
    listprint::vbar(page, x0, y0, body);
    listprint::vbar(page, x0 + w, y0, body);
    if (portrait) {
        for (int i = 1; i <= 7; ++i)
            listprint::vline(page, x0 + 22.5 * i, y0, body);
        // The 0.1 is taken off at every step here: a 36th line would fall at about 247.4, next to
        // the bottom bar at 247.5. In landscape it comes off once, as 10 + 158.5 already gives the
        // bar's 168.5.
        for (int i = 1; i <= 35; ++i)
            listprint::hline(page, x0, y0 + 10 + i * (241.0 / 36 - 0.1), w);
    } else {
        listprint::vline(page, x0 + 37, y0, body);
        for (int i = 1; i <= 14; ++i)
            listprint::vline(page, x0 + 37 + 15 * i, y0, body);
        for (int i = 1; i <= 25; ++i)
            listprint::hline(page, x0, y0 + 10 + i * 158.5 / 26 - 0.1, w);
    }
    return true;
}

void procCrossPrintRun(const std::function<TCrossTable(TPrnWorkTables&)>& make, const TAttPrintChoice& choice,
                       int modalResult, bool printDate, TDateTime makeDay, const QString& title,
                       const std::function<QString()>& period, const QString& routine)
{
    const WaitCursor wait;
    {
        TPrnWorkTables work;
        listprint::output(
            modalResult,
            [&] {
                // The table may die with this lambda since its pages are copied, but work is
                // declared outside and lives until output returns. Warnings do not stop the print.
                const TCrossTable t = make(work);
                const QString warning = funcPrnTallyWarning(t.messages);
                if (!warning.isEmpty())
                    funcMsgDlg(warning, MsgKind::Warning);
                // period is called after make, so its text can depend on what the tally settled.
                if (!procCrossReportMake(funcCrossPages(t, choice.layout), choice.layout, title, period(), printDate, makeDay)) {
                    funcMsgDlg(QStringLiteral("印刷対象のデータがありませんでした。"), MsgKind::Warning);
                    return false;
                }
                return true;
            },
            QString(), routine);
    }
    // Only after output has returned, because the report's callbacks dereference this pointer
    // without a check.
    current.reset();
}

}  // namespace wd::attendance
