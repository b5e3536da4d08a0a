/*
 * Prints the list of bank transfers for a salary month or a bonus round, or gives it out as a text
 * file or through the clipboard. The entry takes the choices from the dialog and gathers the rows;
 * for paper it first writes them to a work table, from which the report then reads its lines,
 * while totals come from the rows in memory. Query, data set and account totals sit in one
 * file-level object that the running report uses, so it must be released after the report.
 */
#include "payreports/ui/uGinkouFurikomiList.h"
#include "payreports/ui/PrintOutput.h"
#include "payreports/ui/mPrintFuriMotoBank.h"

#include "engine/EngineData.h"
#include "engine/uMeisai.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGlobal.h"
#include "foundation/forms/WaitCursor.h"
#include "foundation/printing/ListPrint.h"
#include "foundation/printing/ReportDataSet.h"
#include "foundation/printing/TextExport.h"
#include "foundation/printing/mPrintForm1.h"
#include "foundation/printing/mText.h"
#include "payreports/MonthList.h"
#include "platform/core/NumberMask.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "processing/ui/WindowNotice.h"

#include <QApplication>

#include <memory>

namespace wd::payreports {

namespace {

// Width of the table in millimetres: A4's 210 less the side margins of 20 and 10.
constexpr double kWidth = 180;
// Places of the vertical rules, with both outer edges. The column captions are centred between
// neighbours, as at (65 + 75) / 2 = 70, so a moved rule means moving its captions and fields too.
constexpr double kRules[] = {0, 65, 75, 90, 100, 116, 153, 180};

using listprint::label;

QString title(int kind)
{
    return kind == 1 ? QStringLiteral("賞与振込一覧表") : QStringLiteral("給与振込一覧表");
}

// Indexed by the sort kind. The first three are the orders by paying account, and the report adds
// its account heading for exactly these (sortKind up to 2), so the sequence must not change.
const char16_t* const kOrderNames[] = {u"振込元口座ごとの振込先金融機関", u"振込元口座ごとの振込先口座名カナ",
                                       u"振込元口座ごとの振込先社員コード", u"振込先金融機関",
                                       u"振込先口座名カナ", u"振込先社員コード"};

QString money(std::int64_t yen)
{
    return formatMask(double(yen), QStringLiteral("#,##0"));
}

// Frames a band and draws the column rules over its full height, so that bands printed one below
// the other join into one table.
void rules(TQRBand* band, double height)
{
    listprint::hline(band, 0, 0, kWidth);
    listprint::hline(band, 0, height, kWidth);
    for (double x : kRules)
        listprint::vline(band, x, 0, height);
}

// The rows of tFuriKomi while the report runs.
struct FurikomiRows {
    // Declared before the data set built on it: members are destroyed in reverse order, so the
    // data set goes first.
    db::Query query;
    std::unique_ptr<ReportDataSet> rows;
    // Keyed by the number of the paying account, the FuriMotoCD1 of the rows.
    QHash<int, TFuriKomiTotal> totals;
};
std::unique_ptr<FurikomiRows> furikomiRows;

}  // namespace

// Lets go of the query and data set. Call it once the report has been freed, since the report's
// data source is a plain pointer to these rows.
void procFurikomiReportFree()
{
    furikomiRows.reset();
}

// The list must hold the same transfers as the table named in p: the printed lines come from the
// table, but the account totals and the grand total are added up from the list.
void procFurikomiReportMake(const TFurikomiPrint& p, const QList<TFuriKomiRow>& list)
{
    const double rowHeight = p.row;
    // A caller may bring its own title, table and amount field; without a title the one for the
    // kind is used.
    const QString caption = p.title.isEmpty() ? title(p.kind) : p.title;
    furikomiRows = std::make_unique<FurikomiRows>();
    FurikomiRows& k = *furikomiRows;
    k.totals = funcFurikomiAccountTotals(list);
    k.query.setDatabase(db::Database(QStringLiteral("KeltonTemp")));
    // RowNo keeps the order in which the rows were sorted. The grouping below depends on it, as a
    // new heading starts when the account changes from one row to the next.
    k.query.setSQL(QStringLiteral("SELECT * FROM \"%1\" ORDER BY RowNo").arg(p.table));
    k.query.open();
    k.rows = std::make_unique<ReportDataSet>(k.query);

    MyReport = funcReportCreate(QStringLiteral("ＭＳ 明朝"), 10, kPaperA4, 10, 15, 20, 10, 0, false, true, true, true,
                                true, false);
    MyReport->dataSource = k.rows.get();
    TQRBand* h = MyReport->pageHeader();
    h->height = 20;
    // The last numbers are place, alignment and size: alignment 2 centres the text on x, 1 ends it
    // there and 0 starts it there.
    label(h, caption, kWidth / 2, 2, 2, 16, fsBold);
    if (!p.subTitle.isEmpty())
        label(h, p.subTitle, kWidth / 2, 8, 2, 10, fsBold);
    else if (p.kind == 1)
        label(h, engine::syoyoMei(p.kai), kWidth / 2, 10, 2, 10, fsBold);
    else
        label(h, funcKyuyoMonthText(p.kai), kWidth / 2, 8, 2, 10, fsBold);
    label(h, recordText(KaisyaDef.KaisyaMei), 0, 10, 0, 10);
    procQRLabel(h, MyPageLabel, QStringLiteral("Page:"), 162, 10, 0, true, 0, 10, 0);
    procPageNoHook(MyReport);
    // A sort kind outside 0 to 5 would read past the six names, so it is brought to the nearest
    // end, 7 to 5 for instance.
    label(h, QStringLiteral("ソート順：") + QString::fromUtf16(kOrderNames[std::clamp(p.sortKind, 0, 5)]), 0, 15, 0,
          10);
    // The date needs both the tick in the dialog and a real day; 0 leaves the place empty.
    if (p.printDate && p.makeDay > 0)
        label(h, funcMakeDayText(p.makeDay, caption), kWidth, 15, 1, 10);

    TQRBand* ch = MyReport->columnHeader();
    ch->height = 10;
    TQRPrintable* e = nullptr;
    procQRRect(ch, e, p.shade, 0, 0, kWidth, 10, 0, 0, 5);
    rules(ch, 10);
    // The two account name captions share one cell, kana at 1 mm and name at 5 mm, and the detail
    // fields below are stacked in the same way.
    const struct {
        const char16_t* text;
        double x, top;
    } captions[] = {{u"振込先金融機関", 32.5, 3}, {u"種類", 70, 3},       {u"振込区分", 82.5, 3},
                    {u"口数", 95, 3},           {u"口座番号", 108, 3},  {u"口座名カナ", 134.5, 1},
                    {u"口座名", 134.5, 5},      {u"振込金額", 166.5, 3}};
    for (const auto& c : captions)
        label(ch, QString::fromUtf16(c.text), c.x, c.top, 2, 10);

    TQRBand* d = MyReport->detail();
    d->height = rowHeight;
    rules(d, rowHeight);
    procQRDBText2(d, e, k.rows.get(), QStringLiteral("FuriSaki"), QString(), 2.5, 3, 0, 8, 0);
    procQRDBText2(d, e, k.rows.get(), QStringLiteral("KouzaSyumoku"), QString(), 70, 3, 2, 9, 0);
    procQRDBText2(d, e, k.rows.get(), QStringLiteral("KouzaNO"), QString(), 101, 3, 0, 9, 0);
    procQRDBText2(d, e, k.rows.get(), QStringLiteral("KouzaKN"), QString(), 117, 1, 0, 9, 0);
    procQRDBText2(d, e, k.rows.get(), QStringLiteral("KouzaNM"), QString(), 117, 5, 0, 9, 0);
    // The field is the caller's choice. Amounts end at 179 mm, 1 mm inside the right edge, in line
    // with the totals.
    procQRDBText2(d, e, k.rows.get(), p.amountField, QStringLiteral("#,##0"), 179, 3, 1, 9, 0);

    // In the other orders the accounts are mixed, and a heading at each change could come up for
    // the same account many times.
    if (p.sortKind <= 2) {
        TQRGroup* g = funcGroupAdd(MyReport, QStringLiteral("FuriMotoCD1"));
        TQRBand* gh = &g->header;
        gh->height = rowHeight;
        procQRRect(gh, e, p.shade, 0, 0, kWidth, rowHeight, 0, 0, 5);
        rules(gh, rowHeight);
        TQRLabel* moto = label(gh, QString(), 1, 3, 0, 8);
        TQRLabel* kind = label(gh, QString(), 70, 3, 2, 9);
        TQRLabel* kubun = label(gh, QString(), 82.5, 3, 2, 9);
        TQRLabel* count = label(gh, QString(), 99, 3, 1, 9);
        TQRLabel* amount = label(gh, QString(), 179, 3, 1, 9);
        // Runs as the heading is printed, while the query stands on a row of the new account. The
        // labels are captured by value, as pointers, because the local variables are gone by then;
        // an account without an entry in totals gets a default-made total.
        gh->beforePrint = [=](TQRBand&, bool&) {
            FurikomiRows& r = *furikomiRows;
            const TFuriKomiTotal t = r.totals.value(r.query.field(QStringLiteral("FuriMotoCD1")).asInteger());
            moto->text = r.query.field(QStringLiteral("FuriMoto")).asString();
            kind->text = r.query.field(QStringLiteral("YokinKind")).asString();
            kubun->text = r.query.field(QStringLiteral("Kubun")).asString();
            count->text = money(t.count);
            amount->text = money(t.amount);
        };
    }

    TQRBand* s = MyReport->summary();
    s->height = rowHeight;
    rules(s, rowHeight);
    label(s, QStringLiteral("合　計"), 32.5, 3, 2, 9);
    int count = 0;
    std::int64_t sum = 0;
    for (const TFuriKomiRow& r : list) {
        // The count adds Kuchisuu and not one for each row: rows with 1 and 0 for 100,000 and
        // 20,000 give a count of 1 and a sum of 120,000.
        count += r.Kuchisuu;
        sum += r.FuriKomi;
    }
    label(s, money(count), 99, 3, 1, 9);
    label(s, money(sum), 179, 3, 1, 9);
}

void procPRGinkouFurikomiList(int kind)
{
    const QString caption = title(kind);
    // Set before the dialog is made and filled.
    PrnSikyuKbn = kind;
    if (!funcTableOpen(caption))
        return;
    auto dialog = std::make_unique<TmdlPrintFuriMotoBank>(QApplication::activeWindow());
    struct CleanUp {
        const QString& caption;
        std::unique_ptr<TmdlPrintFuriMotoBank>& dialog;
        // Runs on every return below. The report goes before the rows it reads, and the database
        // error stays inside because an exception must not leave a destructor.
        ~CleanUp()
        {
            procFreeReport(MyReport);
            procFreeReportForm();
            furikomiRows.reset();
            dialog.reset();
            funcTableClose(caption);
            try {
                procFurikomiTablesDelete();
            } catch (const db::DbError&) {
                // A table left in the process's own work folder goes with it.
            }
            // The line colour is global, so the next report would otherwise start with the one
            // chosen here.
            LineColor = Qt::black;
        }
    } cleanUp{caption, dialog};

    TmdlPrintFuriMotoBank& d = *dialog;
    d.setWindowTitle(caption);
    d.FormCreate();
    d.kcboxSort->addItems({QStringLiteral("振込先金融機関順"), QStringLiteral("振込先口座名カナ順"),
                           QStringLiteral("振込先社員コード順")});
    d.btnText->show();
    d.btnCopy->show();
    const int kai = engine::currentRound(kind);
    // Four bonus rounds or twelve months to choose from.
    d.pnlKikan->SetKikan(kind == 1 ? 4 : 12);
    // The company's first period, raised to 1 if it is still 0. The choice opens on the current
    // period alone, as both ends are set to kai.
    d.pnlKikan->SetKikanStno(std::max(1, kind == 1 ? KaisyaDef.SyoyoKaisiKai : KaisyaDef.KyuyoKaisiMM));
    d.pnlKikan->SetKikanEdno(kai);
    d.pnlKikan->SetStno(kai);
    d.pnlKikan->SetEdno(kai);
    if (kind == 1)
        d.gboxKikan->setTitle(QStringLiteral("回数"));

    const int result = d.exec();
    // Without a paying account there is nothing to list, so the entry ends as if cancelled.
    if (result == mrCancel || d.klstFuriMoto->count() == 0)
        return;
    TFuriKomiChoice c;
    c.kind = kind;
    c.kai = d.pnlKikan->Stno();
    c.sortKind = PrnSortKind;
    c.caption = caption;
    // Two comma lists that belong together by position: "5,8" and "2,3" give the pairs (5, 2) and
    // (8, 3). If one is longer, its surplus is left out.
    const QStringList keys = PrnSelectSyainKeys.split(u',', Qt::SkipEmptyParts);
    const QStringList rowIDs = PrnSelectRowIDs.split(u',', Qt::SkipEmptyParts);
    for (int i = 0; i < keys.size() && i < rowIDs.size(); ++i)
        c.rows.append({keys[i].toInt(), rowIDs[i].toInt()});
    const QColor shade = funcColourChoice(d);

    TTextTarget target;
    // Settled before the data is gathered, so giving up at this point costs no waiting.
    if (!funcTextTargetFor(result, target))
        return;
    processing::TWindowNotice notice;
    EngineNoticeScope scope(notice);
    try {
        QList<TFuriKomiRow> rows;
        {
            WaitCursor wait;
            rows = procFurikomiDataMake(c);
        }
        if (rows.isEmpty()) {
            funcMsgDlg(QStringLiteral("対象データがありません"), MsgKind::Information);
            return;
        }
        // mrAbort stands for the text file and mrRetry for the clipboard; neither needs the work
        // table. The other answers print or preview.
        if (result == mrAbort) {
            funcTextFileExport(funcFurikomiText(rows, c.sortKind), target.fileName, target.separator);
        } else if (result == mrRetry) {
            procClipboardCopy(funcFurikomiText(rows, c.sortKind), QStringLiteral("\r"), false);
        } else {
            // The table has to be written before the report is made, as procFurikomiReportMake
            // opens its query on it at once.
            procFurikomiTableWrite(rows);
            TFurikomiPrint p;
            p.kind = kind;
            p.kai = c.kai;
            p.sortKind = c.sortKind;
            p.printDate = d.ChkbDate->isChecked();
            p.makeDay = MakeDay;
            p.shade = shade;
            procFurikomiReportMake(p, rows);
            procReportOut(result);
        }
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("procPRGinkouFurikomiList"));
    }
}

}  // namespace wd::payreports
