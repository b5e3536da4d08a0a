/*
 * Prints the cash denomination table of one salary month or bonus round. procPRKinsyuList runs the
 * dialog, gathers the rows, writes them to the work table tKinsyu and has the report built, which
 * reads that table back through a query kept in kinsyuRows. The first procKinsyuReportMake turns
 * the choice into a TKinsyuPage and hands it to the second, which lays out the page. The query
 * must stay open until the report has been put out.
 */
#include "payreports/ui/uKinsyuList.h"
#include "payreports/ui/PrintOutput.h"

#include "engine/uMeisai.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGlobal.h"
#include "foundation/forms/WaitCursor.h"
#include "foundation/printing/ListPrint.h"
#include "foundation/printing/ReportDataSet.h"
#include "foundation/printing/mDftPrForm.h"
#include "foundation/printing/mPrintGetudoDlg.h"
#include "payreports/MonthList.h"
#include "platform/db/DbError.h"
#include "processing/ui/WindowNotice.h"
#include "platform/db/Query.h"

#include <QApplication>

#include <memory>

namespace wd::payreports {

namespace {

constexpr double kWidth = 262;
// Thirteen columns: the employee's code, the name, ten denominations of 15 mm each from 70 to 220,
// and the amount. The heading and field positions below are matched to these by hand.
constexpr double kRules[] = {0, 22, 70, 85, 100, 115, 130, 145, 160, 175, 190, 205, 220, 262};

// The rows of tKinsyu while the report runs.
struct KinsyuRows {
    // rows runs over query and is declared after it, so it is destroyed first.
    db::Query query;
    std::unique_ptr<ReportDataSet> rows;
    TQRShape* background = nullptr;
};
std::unique_ptr<KinsyuRows> kinsyuRows;

using listprint::label;

void rules(TQRBand* band, double height)
{
    listprint::hline(band, 0, 0, kWidth);
    listprint::hline(band, 0, height, kWidth);
    for (double x : kRules)
        listprint::vline(band, x, 0, height);
}

QString title(int kind)
{
    return kind == 1 ? QStringLiteral("賞与金種表") : QStringLiteral("給与金種表");
}

}  // namespace

void procKinsyuReportMake(const TKinsyuChoice& c, bool printDate, TDateTime makeDay, const QColor& shade)
{
    TKinsyuPage page;
    page.title = title(c.kind);
    page.subTitle = c.kind == 1 ? syoyoMei(KaisyaDef, c.kai) : funcKyuyoMonthText(c.kai);
    page.subTop = c.kind == 1 ? 10 : 8;
    page.amountCaption = QStringLiteral("現金支給額");
    page.sortKind = c.sortKind;
    page.printDate = printDate;
    page.makeDay = makeDay;
    page.shade = shade;
    procKinsyuReportMake(page);
}

void procKinsyuReportFree()
{
    // The report's data source lives in here, so call this once nothing prints from MyReport any
    // more.
    kinsyuRows.reset();
}

void procKinsyuReportMake(const TKinsyuPage& page)
{
    const QColor shade = page.shade;
    kinsyuRows = std::make_unique<KinsyuRows>();
    KinsyuRows& k = *kinsyuRows;
    k.query.setDatabase(db::Database(QStringLiteral("KeltonTemp")));
    // The print order comes from SearchKey alone; sortKind merely picks the caption in the header,
    // so table and caption must agree.
    k.query.setSQL(QStringLiteral("SELECT * FROM \"tKinsyu.DB\" ORDER BY SearchKey"));
    k.query.open();
    k.rows = std::make_unique<ReportDataSet>(k.query);

    MyReport = funcReportCreate(QStringLiteral("ＭＳ 明朝"), 10, kPaperA4, 10, 10, 20, 15, 1, false, true, true, true,
                                false, false);
    MyReport->dataSource = k.rows.get();
    TQRBand* h = MyReport->pageHeader();
    h->height = 20;
    label(h, page.title, kWidth / 2, 2, 2, 16, fsBold);
    label(h, page.subTitle, kWidth / 2, page.subTop, 2, 10, fsBold);
    label(h, recordText(KaisyaDef.KaisyaMei), 0, 10, 0, 10);
    procQRLabel(h, MyPageLabel, QStringLiteral("Page:"), 244, 10, 0, true, 0, 10, 0);
    procPageNoHook(MyReport);
    label(h, page.sortKind == 1 ? QStringLiteral("ソート順：部門順") : QStringLiteral("ソート順：社員順"), 0, 15, 0, 10);
    if (page.printDate && page.makeDay > 0)
        label(h, funcMakeDayText(page.makeDay, page.title), kWidth, 15, 1, 10);

    TQRBand* ch = MyReport->columnHeader();
    ch->height = 10;
    TQRPrintable* p = nullptr;
    // The shade goes in first, so that the rules and captions lie on top.
    procQRRect(ch, p, shade, 0, 0, kWidth, 10, 0, 0, 5);
    rules(ch, 10);
    const struct {
        const char16_t* text;
        double x;
    } captions[] = {{u"社員番号", 11},  {u"氏　　名", 47},  {u"一万円", 77.5},  {u"五千円", 92.5},  {u"二千円", 107.5},
                    {u"　千円", 122.5}, {u"五百円", 137.5}, {u"　百円", 152.5}, {u"五十円", 167.5}, {u"　十円", 182.5},
                    {u"　五円", 197.5}, {u"　一円", 212.5}};
    for (const auto& cap : captions)
        label(ch, QString::fromUtf16(cap.text), cap.x, 3, 2, 10);
    label(ch, page.amountCaption, 240, 3, 2, 10);

    TQRBand* d = MyReport->detail();
    // The row height may differ per table, but the texts stay 3 mm below the row's top, so a row
    // must leave room for them.
    d->height = page.row;
    procQRRect(d, p, Qt::white, 0, 0, kWidth, d->height, 0, 0, 5);
    k.background = static_cast<TQRShape*>(p);
    rules(d, d->height);
    procQRDBText2(d, p, k.rows.get(), QStringLiteral("SyainCD"), QString(), 2, 3, 0, 10, 0);
    procQRDBText2(d, p, k.rows.get(), QStringLiteral("SyainNM"), QString(), 25, 3, 0, 10, 0);
    // The x is the field's right edge, 1 mm inside its column: the first ends at 84 for the column
    // 70 to 85, the tenth at 219. funcKinsyuField must count in the order of the captions above.
    for (int i = 0; i < int(kKinsyuValues.size()); ++i)
        procQRDBText2(d, p, k.rows.get(), funcKinsyuField(i), QStringLiteral("0"), 84 + 15 * i, 3, 1, 10, 0);
    procQRDBText2(d, p, k.rows.get(), QStringLiteral("Genkin"), QStringLiteral("#,##0"), 261, 3, 1, 10, 0);
    // The hook runs after this function has returned, so it holds shade by value and finds the
    // rows through kinsyuRows. It reads Color from the query's current record, which the report
    // moves.
    d->beforePrint = [shade](TQRBand&, bool&) {
        KinsyuRows& rows = *kinsyuRows;
        rows.background->brush.color = rows.query.field(QStringLiteral("Color")).asInteger() == 1 ? shade : Qt::white;
    };
}

void procPRKinsyuList(int kind)
{
    const QString caption = title(kind);
    PrnSikyuKbn = kind;
    if (!funcTableOpen(caption))
        return;
    auto dialog = std::make_unique<TmdlGetudoDlg>(QApplication::activeWindow());
    struct CleanUp {
        const QString& caption;
        std::unique_ptr<TmdlGetudoDlg>& dialog;
        // The report goes first, then the query over tKinsyu, and the table itself is deleted
        // after them, when neither reads it any longer.
        ~CleanUp()
        {
            procFreeReport(MyReport);
            procFreeReportForm();
            kinsyuRows.reset();
            dialog.reset();
            funcTableClose(caption);
            // An exception that left a destructor would end the program.
            try {
                procKinsyuTableDelete();
            } catch (const db::DbError&) {
                // A table left in the process's own work folder goes with it.
            }
            LineColor = Qt::black;
        }
    } cleanUp{caption, dialog};

    TmdlGetudoDlg& d = *dialog;
    d.FormCreate();
    d.pnlLTop->resize(d.pnlLTop->width(), 100);
    d.gboxMakeDay->move(8, 48);
    d.gboxSort->move(d.gboxMakeDay->x() + d.gboxMakeDay->width() + 8, 48);
    d.gboxGetudo->hide();
    d.gboxUse->setGeometry(8, 4, 160, 40);
    d.kcbox2000Use->setGeometry(8, 16, 144, 22);
    d.gboxUse->show();
    d.kcboxSort->clear();
    d.kcboxSort->addItems({QStringLiteral("社員順"), QStringLiteral("部門順")});
    d.kcboxSort->setCurrentIndex(0);
    // The payment is the one in process, in a panel the dialog keeps hidden.
    TKikanPanel* panel = kind == 1 ? d.pnlKikan2 : d.pnlKikan;
    const int kai = kind == 1 ? KaisyaDef.SyoyoSyoriKai : KaisyaDef.KyuyoSyoriMM;
    panel->SetKikanMove(false);
    // The start is at least 1 even when the company record holds 0.
    panel->SetKikanStno(std::max(1, kind == 1 ? KaisyaDef.SyoyoKaisiKai : KaisyaDef.KyuyoKaisiMM));
    panel->SetKikanEdno(kai);
    // Both ends are set to the one payment in process; c.kai is read back from the start after
    // exec.
    panel->SetStno(kai);
    panel->SetEdno(kai);
    d.procSelectSyainExec();

    const int result = d.exec();
    if (result == mrCancel || PrnSelectKeys.isEmpty())
        return;
    TKinsyuChoice c;
    c.kind = kind;
    c.kai = panel->Stno();
    c.sortKind = PrnSortKind == 1 ? 1 : 0;
    c.use2000 = d.kcbox2000Use->isChecked();
    for (const QString& key : PrnSelectKeys.split(u',', Qt::SkipEmptyParts))
        c.employees << key.trimmed().toInt();
    const QColor shade = funcColourChoice(d);
    try {
        QList<TKinsyuRow> rows;
        {
            // The block ends the wait cursor and the notice before a message or the report
            // appears.
            WaitCursor wait;
            processing::TWindowNotice notice;
            EngineNoticeScope scope(notice);
            rows = procKinsyuDataMake(c, caption);
        }
        if (rows.isEmpty()) {
            funcMsgDlg(QStringLiteral("対象データがありません"), MsgKind::Information);
            return;
        }
        // The report selects from tKinsyu as it is built, so the table must be written first.
        procKinsyuTableWrite(rows);
        procKinsyuReportMake(c, d.ChkbDate->isChecked(), MakeDay, shade);
        procReportOut(result);
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("procPRKinsyuList"));
    }
}

}  // namespace wd::payreports
