/*
 * Prints the resident-tax list, and lends its page frame and dialog run to the change notification
 * materials. procPRJyuminzeiList hands two callbacks to procJyuminzeiRun, which opens the tables,
 * shows the municipality dialog, reads the chosen keys and calls the second callback. That one
 * gathers the list, has MyReport built and sends it out. The rows are flattened into listState
 * beforehand, and the band hook looks up its row there by the source's position, so listState must
 * stay alive while MyReport can print.
 */
#include "payreports/ui/uJyuminzeiList.h"
#include "payreports/ui/PrintOutput.h"

#include "engine/uMeisai.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGlobal.h"
#include "foundation/forms/WaitCursor.h"
#include "foundation/printing/ListPrint.h"
#include "foundation/printing/mDftPrForm.h"
#include "foundation/printing/mPrintTown.h"
#include "platform/core/NumberMask.h"
#include "platform/db/DbError.h"
#include "processing/ui/WindowNotice.h"

#include <QApplication>

#include <memory>

namespace wd::payreports {

namespace {

const QString kCaption = QStringLiteral("住民税一覧表");
constexpr double kWidth = 262;
// Fifteen rows fill what the page header (20), the column header (10) and 1 mm of slack leave of
// the 190 mm between the margins: 159 / 15 = 10.6 mm.
constexpr double kRowHeight = (190.0 - 20 - 10 - 1) / 15;
constexpr int kRows = 15;

using listprint::label;

QString amount(Currency c)
{
    return formatMask(c.toDouble(), QStringLiteral("#,##0"));
}

// The printed rows of the list: a municipality's opening row, an
// employee, or the total.
struct ListRow {
    enum Kind { Group, Employee, Total };
    Kind kind = Employee;
    int group = 0, row = 0;
};

struct ListState {
    const TJyuminList* list = nullptr;
    // rows and source hold the same number of entries, so a source position is also an index into
    // rows.
    std::vector<ListRow> rows;
    report::ListDataSource source;
    TQRShape* shade = nullptr;
    QColor shadeColour;
    TQRLabel *name = nullptr, *count = nullptr, *code = nullptr, *syain = nullptr, *kojin = nullptr, *tax = nullptr,
             *status = nullptr;
};
std::unique_ptr<ListState> listState;

void listBeforePrint(TQRBand&, bool&)
{
    ListState& s = *listState;
    const ListRow& r = s.rows[std::size_t(s.source.position())];
    // The same labels serve each printed row, so a text not set below would otherwise remain from
    // the row before, such as an employee's name on the next municipality's line.
    for (TQRLabel* l : {s.name, s.count, s.code, s.syain, s.kojin, s.tax, s.status})
        l->text.clear();
    s.shade->brush.color = r.kind == ListRow::Group ? s.shadeColour : QColor(Qt::white);
    const double top = r.kind == ListRow::Group ? 3 : 3.5;
    for (TQRLabel* l : {s.name, s.count, s.code, s.syain, s.kojin, s.tax, s.status})
        l->top = top;
    s.name->alignment = r.kind == ListRow::Total ? report::Alignment::Center : report::Alignment::Left;
    s.name->left = r.kind == ListRow::Total ? 40 : 1;
    switch (r.kind) {
    case ListRow::Group: {
        const TJyuminGroup& g = s.list->groups[r.group];
        s.name->text = g.SichousonMei;
        s.count->text = amount(Currency::fromYen(g.rows.size()));
        s.tax->text = amount(g.tax);
        break;
    }
    case ListRow::Employee: {
        const TJyuminRow& e = s.list->groups[r.group].rows[r.row];
        s.code->text = e.SyainCD;
        s.syain->text = e.SyainNM;
        s.kojin->text = e.KojinNo;
        // A missing tax prints as a blank, while a tax of zero prints as 0.
        s.tax->text = e.tax ? amount(*e.tax) : QString();
        s.status->text = e.status;
        break;
    }
    case ListRow::Total:
        s.name->text = QStringLiteral("合　計");
        s.count->text = amount(Currency::fromYen(s.list->count));
        s.tax->text = amount(s.list->tax);
        break;
    }
}

}  // namespace

QString funcJyuminDateText(TDateTime date, const QString& caption)
{
    if (date <= 0)
        return QString();
    int y = 0, m = 0, d = 0;
    decodeDate(date, y, m, d);
    // Month and day are padded to two places with a blank, so 5 April 2024 gives "2024年 4月 5日";
    // the era form pads them the same way.
    if (KaisyaDef.GengoKubun != 0)
        return QString::asprintf("%4d年%2d月%2d日", y, m, d);
    return funcGenDtToGengo(caption, 0, date) + QString::asprintf("年%2d月%2d日", m, d);
}

TQRBand* funcJyuminFrame(const TJyuminFrame& f, const QColor& shade)
{
    MyReport = funcReportCreate(QStringLiteral("ＭＳ 明朝"), 10, kPaperA4, 10, 10, 20, 15, 1, false, true, true, true,
                                false, false);
    TQRBand* h = MyReport->pageHeader();
    h->height = 20;
    label(h, f.title, kWidth / 2, 2, 2, 16, fsBold);
    label(h, f.month, kWidth / 2, f.monthTop, 2, 10, f.monthBold ? fsBold : 0);
    label(h, recordText(KaisyaDef.KaisyaMei), 0, 10, 0, 10);
    procQRLabel(h, MyPageLabel, QStringLiteral("Page:"), 244, 10, 0, true, 0, 10, 0);
    procPageNoHook(MyReport);
    if (f.printDate && f.makeDay > 0)
        label(h, funcMakeDayText(f.makeDay, f.title), kWidth, 15, 1, 10);
    label(h, QStringLiteral("支給日：") + f.payDate, 0, 15, 0, 10);

    TQRBand* c = MyReport->columnHeader();
    c->height = 10;
    TQRPrintable* p = nullptr;
    procQRRect(c, p, shade, 0, 0, kWidth, 10, 0, 0, 5);

    // The frame of fifteen rows on the page itself.
    TQRBand* g = MyReport->page();
    // Page coordinates count from the sheet's edge, unlike those in the bands: the 10 mm margin
    // plus the 20 mm header puts top at 30, the column header puts body at 40, and fifteen rows
    // end at 199. The left margin of 20 is likewise added to each x.
    const double top = 30, body = 40, bottom = body + kRows * kRowHeight;
    for (double y : {top, body, bottom})
        listprint::bar(g, 20, y, kWidth);
    for (double x : {20.0, 20 + kWidth})
        listprint::vbar(g, x, top, bottom - top);
    for (double x : f.columnRules)
        listprint::vline(g, 20 + x, top, bottom - top);
    for (int k = 1; k < kRows; ++k)
        listprint::hline(g, 20, body + k * kRowHeight, kWidth);

    TQRBand* d = MyReport->detail();
    d->height = kRowHeight;
    return d;
}

void procJyuminzeiReportMake(const TJyuminList& list, int month, const QString& monthText, bool printDate,
                             TDateTime makeDay, const QColor& shade)
{
    listState = std::make_unique<ListState>();
    ListState& s = *listState;
    s.list = &list;
    s.shadeColour = shade;
    // Two municipalities with two and one employees give six rows: group, employee, employee,
    // group, employee, total. An empty list still gets its total row.
    for (int g = 0; g < list.groups.size(); ++g) {
        s.rows.push_back({ListRow::Group, g, 0});
        for (int r = 0; r < list.groups[g].rows.size(); ++r)
            s.rows.push_back({ListRow::Employee, g, r});
    }
    s.rows.push_back({ListRow::Total, 0, 0});
    // The source's rows are empty; they make the detail band repeat, and listBeforePrint supplies
    // the texts.
    for (std::size_t i = 0; i < s.rows.size(); ++i)
        s.source.appendRow({});

    TJyuminFrame f;
    f.title = kCaption;
    const int year = KaisyaDef.SyoriNen;
    if (KaisyaDef.GengoKubun != 0) {
        f.month = QString::number(year) + QStringLiteral("年 ") + monthText;
        f.monthBold = true;
        f.monthTop = 8;
    } else {
        // The era is taken at the month's last day, so a month in which the era changes is named
        // after the new one: January 1989 is looked up with the 31st.
        f.month = funcGenDtToGengo(kCaption, 1, encodeDate(year, month, funcLastDay(year, month))) + QStringLiteral("年 ")
                  + monthText;
    }
    f.payDate = funcJyuminDateText(kyuyoSikyu(KaisyaDef, month), kCaption);
    f.printDate = printDate;
    f.makeDay = makeDay;
    f.columnRules = {80, 90, 110, 150, 170, 200, 230};
    TQRBand* d = funcJyuminFrame(f, shade);
    MyReport->dataSource = &s.source;
    const struct {
        const char16_t* text;
        double x;
    } heads[] = {{u"納付先", 40}, {u"人数", 85},     {u"社員コード", 100}, {u"氏名", 130},
                 {u"個人番号", 160}, {u"徴収税額", 185}, {u"就業状況", 215}};
    for (const auto& hd : heads)
        label(MyReport->columnHeader(), QString::fromUtf16(hd.text), hd.x, 3, 2, 10);
    TQRPrintable* p = nullptr;
    // The background goes in before the labels, so that they lie on top of it. It is kept because
    // listBeforePrint recolours it for each row; the cast relies on procQRRect having put a
    // TQRShape into p.
    procQRRect(d, p, Qt::white, 0, 0, kWidth, kRowHeight, 0, 0, 5);
    s.shade = static_cast<TQRShape*>(p);
    // For a right-aligned label (1) the x is its right edge: 89 keeps the count 1 mm inside the
    // rule at 90, and 199 keeps the tax inside the one at 200.
    s.name = label(d, QString(), 1, 3, 0, 10);
    s.count = label(d, QString(), 89, 3, 1, 10);
    s.code = label(d, QString(), 91, 3, 0, 10);
    s.syain = label(d, QString(), 111, 3, 0, 10);
    s.kojin = label(d, QString(), 151, 3, 0, 10);
    s.tax = label(d, QString(), 199, 3, 1, 10);
    s.status = label(d, QString(), 215, 3, 2, 10);
    d->beforePrint = listBeforePrint;
}

void procJyuminzeiRun(const QString& caption, const QString& routine, const std::function<void(TmdlPrintTown&)>& setUp,
                      const std::function<void(TmdlPrintTown&, const QList<int>&, int)>& run)
{
    if (!funcTableOpen(caption))
        return;
    // Every municipality, the one with key 0 too, all chosen.
    PrnSelectKbn = 1;
    auto dialog = std::make_unique<TmdlPrintTown>(QApplication::activeWindow());
    // Declared once the tables are open, so it runs on each way out from here on: cancel, nothing
    // chosen, a finished print or an exception.
    struct CleanUp {
        const QString& caption;
        std::unique_ptr<TmdlPrintTown>& dialog;
        ~CleanUp()
        {
            // MyReport's data source lies in listState, so the report is freed first.
            procFreeReport(MyReport);
            procFreeReportForm();
            listState.reset();
            dialog.reset();
            funcTableClose(caption);
            PrnSelectKbn = 0;
            LineColor = Qt::black;
        }
    } cleanUp{caption, dialog};
    TmdlPrintTown& d = *dialog;
    d.setWindowTitle(caption);
    d.FormCreate();
    d.gboxPaper->hide();
    setUp(d);
    const int result = d.exec();
    if (result == mrCancel)
        return;
    if (PrnSelectKeys.isEmpty()) {
        funcMsgDlg(QStringLiteral("市町村が選択されていません。,リスト項目がない場合は、市町村設定にて登録後、,"
                                  "社員設定で納付先を指定して下さい。"),
                   MsgKind::Information);
        return;
    }
    QList<int> towns;
    // The keys come as one comma-separated text: "3, 7," becomes 3 and 7, as blanks are trimmed
    // and empty parts dropped.
    for (const QString& k : PrnSelectKeys.split(u',', Qt::SkipEmptyParts))
        towns << k.trimmed().toInt();
    try {
        run(d, towns, result);
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, routine);
    }
}

void procPRJyuminzeiList()
{
    procJyuminzeiRun(
        kCaption, QStringLiteral("procPRJyuminzeiList"),
        [](TmdlPrintTown& d) {
            d.gboxMonth->show();
            d.kcmbCheckMonth2->show();
        },
        [](TmdlPrintTown& d, const QList<int>& towns, int result) {
            const int month = PrnOption1;
            CurShikyuKai = month;
            // listState keeps a pointer to this local, so the report must be put out before the
            // callback returns.
            TJyuminList list;
            {
                // The inner block takes the wait cursor and the notice away before a message or
                // the report appears.
                WaitCursor wait;
                processing::TWindowNotice notice;
                EngineNoticeScope scope(notice);
                list = funcJyuminzeiListMake(towns, month, kCaption);
            }
            if (list.groups.isEmpty()) {
                funcMsgDlg(QStringLiteral("対象データがありません。"), MsgKind::Information);
                return;
            }
            const QColor shade = funcColourChoice(d);
            procJyuminzeiReportMake(list, month, d.kcmbCheckMonth2->currentText(), d.ChkbDate->isChecked(), MakeDay,
                                    shade);
            procReportOut(result);
        });
}

}  // namespace wd::payreports
