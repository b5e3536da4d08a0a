/*
 * Prints the work status list, one page for each employee, from lines grouped kKinmuListDays to an
 * employee. procPrnKinmuList hands procPrnKinmuListRun to the dialog; that function gathers the
 * data and has procKinmuReportMake lay out MyReport within the output call. The layout is made
 * once with empty labels, and the report's events fill in department, name, item names and totals
 * page by page. Those events capture nothing and reach their state through current, so current and
 * the data it points at must live until output returns.
 */
#include "attendance/ui/uPrnKinmuList.h"

#include "attendance/dmSG.h"
#include "platform/db/Database.h"
#include "attendance/uSGRec.h"
#include "attendance/ui/mPrnTSList.h"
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

constexpr double kWidth = 260;
const QString kTitle = QStringLiteral("勤務状況表");

// What the report's events read while it prints.
struct TKinmuPrint {
    const TKinmuListData* data = nullptr;
    std::unique_ptr<report::ListDataSource> rows;
    int page = -1;  // the employee of the page being printed
    TQRLabel* bumon = nullptr;
    TQRLabel* name = nullptr;
    std::array<TQRLabel*, 20> head1{}, head2{};
    std::array<TQRLabel*, 20> footNames{}, footValues{};
};
std::unique_ptr<TKinmuPrint> current;

TQRLabel* centred(TQRBand* band, double x, double top, double size = 7)
{
    return listprint::label(band, QString(), x, top, 2, size);
}


}  // namespace

QString funcPrnMonthText(int year, int month, const QString& caption)
{
    // Any GengoKubun but 0 gives the western year. Otherwise the month's last day decides the era,
    // so January 1989 counts as Heisei although Showa ran to the 7th.
    if (KaisyaDef.GengoKubun != 0)
        return QString::asprintf("%4d 年 %2d 月度", year, month);
    const TDateTime last = encodeDate(year, month, std::max(1, funcLastDay(year, month)));
    return funcGenDtToGengo(caption, 1, last) + QString::asprintf(" 年 %2d 月度", month);
}

bool procKinmuReportMake(const TKinmuListData& data, bool printDate, TDateTime makeDay)
{
    // Leaves before current and MyReport are touched, so a false result has built nothing.
    if (data.lines.empty())
        return false;
    current = std::make_unique<TKinmuPrint>();
    TKinmuPrint& p = *current;
    p.data = &data;
    QStringList fields;
    // Fields are named from 1 while a line's entries count from 0: field 4 shows entry 3. Entries
    // 0 to 2 are the key, department and name that the events read.
    for (int i = 1; i <= 30; ++i)
        fields << QString::number(i);
    p.rows = std::make_unique<report::ListDataSource>(fields);
    for (const QStringList& l : data.lines) {
        QVariantList row;
        for (const QString& t : l)
            row << t;
        p.rows->appendRow(row);
    }
    MyReport = funcReportCreate(QStringLiteral("ＭＳ 明朝"), 10, kPaperA4, 10, 10, 20, 15, 1, false, true, true, true, false, true);
    MyReport->dataSource = p.rows.get();

    TQRBand* h = MyReport->pageHeader();
    h->height = 20;
    procQRLabel(h, MyPrintable, kTitle, 0, 2, kWidth, false, 2, 16, fsBold);
    procQRLabel(h, MyPrintable, funcPrnMonthText(SGPeriod.SGYear, SGPeriod.SGMonth, kTitle), 0, 10, kWidth, false, 2, 10, fsBold);
    procQRLabel(h, MyPrintable, recordText(KaisyaDef.KaisyaMei), 0, 5, 0, true, 0, 10, 0);
    procQRLabel(h, MyPageLabel, QStringLiteral("Page:"), 242, 10, 0, true, 0, 10, 0);
    if (printDate && makeDay > 0)
        procQRLabel(h, MyPrintable, funcMakeDayText(makeDay, kTitle), kWidth, 15, 0, true, 1, 10, 0);
    p.bumon = listprint::label(h, QString(), 0, 10, 0, 10);
    p.name = listprint::label(h, QString(), 0, 15, 0, 10);

    TQRBand* c = MyReport->columnHeader();
    c->height = 8;
    procQRRect(c, MyPrintable, ShadeColor, 0, 0, kWidth, 8, 0, ThinPenWidth, 5);
    // The seven fixed captions come from the first employee's header and serve every page; value()
    // gives an empty text where an entry is lacking.
    const QStringList captions = data.header.empty() ? QStringList() : data.header.front();
    const double capX[] = {10, 25, 35, 45, 55, 65, 75};
    for (int i = 0; i < 7; ++i)
        listprint::label(c, captions.value(i), capX[i], 1, 2, 7);
    // Item columns are 9 wide from 80, so their centres run from 84.5 to 255.5.
    for (int i = 1; i <= 20; ++i) {
        p.head1[size_t(i - 1)] = centred(c, 75.5 + 9 * i, 1);
        p.head2[size_t(i - 1)] = centred(c, 75.5 + 9 * i, 4);
    }

    TQRBand* d = MyReport->detail();
    d->height = 132.0 / kKinmuListDays;
    auto field = [&](int f, double x) { procQRDBText2(d, MyPrintable, p.rows.get(), QString::number(f), QString(), x, 1, 2, 7, 0); };
    for (int f = 4; f <= 10; ++f)
        field(f, capX[f - 4]);
    for (int i = 1; i <= 20; ++i)
        field(10 + i, 75.5 + 9 * i);
    listprint::hline(d, 0, d->height - 0.5, kWidth);
    // One employee a page: a new page after his 31st line.
    d->afterPrint = [](TQRBand&, bool) {
        TKinmuPrint& k = *current;
        const int pos = k.rows->position();
        // With 31 lines to an employee, positions 30 and 61 end a page. The recordCount test keeps
        // the last line from opening an empty page.
        if ((pos + 1) % kKinmuListDays == 0 && pos + 1 < k.rows->recordCount())
            MyReport->newPage();
    };

    TQRBand* f = MyReport->pageFooter();
    f->height = 30;
    procQRRect(f, MyPrintable, ShadeColor, 0, 5, 200, 5, 0, ThinPenWidth, 5);
    procQRRect(f, MyPrintable, ShadeColor, 0, 15, 200, 5, 0, ThinPenWidth, 5);
    // Items 1 to 10 fill the upper pair of rows and 11 to 20 the lower: item 13 sits at x 50, its
    // name at 17 and its value at 22.
    for (int k = 1; k <= 20; ++k) {
        const double x = 10 + 20 * ((k - 1) % 10);
        const double top = k <= 10 ? 7 : 17;
        p.footNames[size_t(k - 1)] = centred(f, x, top);
        p.footValues[size_t(k - 1)] = centred(f, x, top + 5);
    }
    f->beforePrint = [](TQRBand&, bool&) {
        TKinmuPrint& k = *current;
        const QStringList head = k.page >= 0 && size_t(k.page) < k.data->header.size() ? k.data->header[size_t(k.page)] : QStringList();
        const int key = k.page >= 0 && size_t(k.page) * kKinmuListDays < k.data->lines.size()
                            ? k.data->lines[size_t(k.page) * kKinmuListDays].value(0).toInt()
                            : 0;
        QStringList totals;
        for (const auto& t : k.data->totals)
            if (t.key == key)
                totals = t.values;
        for (int i = 0; i < 20; ++i) {
            k.footNames[size_t(i)]->text = head.value(10 + i);
            k.footValues[size_t(i)]->text = totals.value(i);
        }
    };

    MyReport->beforePrint = [] {
        procPageNoClear();
        // startPage counts up before it reads, so -1 makes the first page employee 0, also when
        // the report runs again.
        current->page = -1;
    };
    MyReport->startPage = [] {
        procPageNoPrint();
        TKinmuPrint& k = *current;
        ++k.page;
        const size_t first = size_t(k.page) * kKinmuListDays;
        const QStringList line = first < k.data->lines.size() ? k.data->lines[first] : QStringList();
        k.bumon->text = line.value(1);
        k.name->text = line.value(2);
        const QStringList head = size_t(k.page) < k.data->header.size() ? k.data->header[size_t(k.page)] : QStringList();
        for (int i = 0; i < 20; ++i) {
            const QString name = head.value(10 + i);
            // Cut by bytes to fit the narrow column: the upper line takes bytes 1 to 4, the lower
            // goes on from byte 5.
            k.head1[size_t(i)]->text = funcMidByte(name, 1, 4);
            k.head2[size_t(i)]->text = funcMidByte(name, 5, 8);
        }
    };

    // The ruling on the page.
    TQRBand* page = funcReportBand(MyReport);
    // Coordinates here are the page's, with x 20 more than in the bands: the item column centred
    // on 84.5 lies between the rules at 100 and 109.
    for (double y : {30.0, 38.0, 168.0})
        listprint::bar(page, 20, y, kWidth);
    listprint::vbar(page, 20, 30, 138);
    listprint::vbar(page, 280, 30, 138);
    for (double x = 40; x <= 100; x += 10)
        listprint::vline(page, x, 30, 138);
    for (int i = 1; i <= 20; ++i)
        listprint::vline(page, 100 + 9 * i, 30, 138);
    for (double y = 175; y <= 195; y += 5)
        listprint::bar(page, 20, y, 200);
    listprint::vbar(page, 20, 175, 20);
    listprint::vbar(page, 220, 175, 20);
    for (double x = 40; x <= 200; x += 20)
        listprint::vline(page, x, 175, 20);
    return true;
}

void procPrnKinmuListRun(const TAttPrintChoice& choice, int modalResult, bool printDate, TDateTime makeDay)
{
    const WaitCursor wait;
    const TPdfFormName pdfName(funcPdfFormName(kTitle, TPdfPeriod::Month, SGPeriod.SGYear, SGPeriod.SGMonth));
    // Declared outside the block because current points at it until the reset at the end.
    TKinmuListData data;
    {
        TPrnWorkTables work;
        listprint::output(
            modalResult,
            [&] {
                data = funcKinmuListMake(db::Database(QStringLiteral("Kelton")), choice, work);
                // The tally's messages only warn; the list is still made.
                const QString warning = funcPrnTallyWarning(data.messages);
                if (!warning.isEmpty())
                    funcMsgDlg(warning, MsgKind::Warning);
                if (!procKinmuReportMake(data, printDate, makeDay)) {
                    funcMsgDlg(QStringLiteral("印刷対象のデータがありませんでした。"), MsgKind::Warning);
                    return false;
                }
                return true;
            },
            QString(), QStringLiteral("procPrnKinmuList"));
    }
    current.reset();
}

void procPrnKinmuList(int sortCode)
{
    procPrnTSListDialogRun(kTitle, sortCode, procPrnKinmuListRun);
}

}  // namespace wd::attendance
