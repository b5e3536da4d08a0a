/*
 * Prints the 所得税徴収高計算書用資料 list on A4 for one month or half a year. procPRSyotokuZeiList asks for
 * the period, refreshes and gathers the figures, has them computed and passes the result to
 * procSyotokuReportMake, which builds the global MyReport for procReportOut. Texts are placed
 * relative to their bands, but the grid is drawn in page coordinates, so the two sets of positions
 * must be changed together.
 */
#include "payreports/ui/uSyotokuZeiList.h"
#include "payreports/ui/PrintOutput.h"

#include "engine/uMeisai.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGlobal.h"
#include "foundation/forms/WaitCursor.h"
#include "foundation/printing/ListPrint.h"
#include "payreports/ui/mPrintGetudo.h"
#include "platform/core/NumberMask.h"
#include "platform/db/DbError.h"
#include "processing/ui/WindowNotice.h"

#include <QApplication>

#include <memory>

namespace wd::payreports {

namespace {

const QString kCaption = QStringLiteral("所得税徴収高計算書用資料");
constexpr double kWidth = 180;
constexpr int kSlots = 16;

using listprint::label;

}  // namespace

void procSyotokuReportMake(const TSyotokuChoice& choice, const TSyotokuResult& r, bool printDate, TDateTime makeDay,
                           const QColor& shade)
{
    MyReport = funcReportCreate(QStringLiteral("ＭＳ 明朝"), 10, kPaperA4, 10, 15, 20, 10, 0, false, true, true, true,
                                false, false);
    TQRBand* h = MyReport->pageHeader();
    h->height = 25;
    label(h, kCaption, kWidth / 2, 2, 2, 16, fsBold);
    label(h, recordText(KaisyaDef.KaisyaMei), 0, 10, 0, 10);
    label(h, funcSyotokuPeriodText(choice, kCaption), 0, 15, 0, 10);
    label(h, QStringLiteral("繰越超過税額：") + formatMask(r.shownCarry.toDouble(), QStringLiteral("#,##0")), 0, 20, 0,
          10);
    // The date needs both the tick in the dialog and a day that is set.
    if (printDate && makeDay > 0)
        label(h, funcMakeDayText(makeDay, kCaption), kWidth, 20, 1, 10);

    TQRBand* c = MyReport->columnHeader();
    c->height = 10;
    TQRPrintable* p = nullptr;
    procQRRect(c, p, shade, 0, 0, kWidth, 10, 0, 0, 5);
    const struct {
        const char16_t* text;
        double x;
    } heads[] = {{u"区分", 17.5},     {u"支払年月日", 57.5}, {u"人員", 85},
                 {u"課税支給額", 105}, {u"税額", 135},       {u"非課税支給額", 165}};
    for (const auto& hd : heads)
        label(c, QString::fromUtf16(hd.text), hd.x, 3, 2, 10);

    TQRBand* d = MyReport->detail();
    d->height = 236;
    // At most 16 lines are placed. The same n sets the length of the grid, so the rules end with
    // the last text line.
    const int n = std::min<int>(int(r.lines.size()), kSlots);
    for (int i = 0; i < n; ++i) {
        const TSyotokuLine& l = r.lines[i];
        // Each line takes 10 mm, its text 3 mm below the upper rule. Amounts end 2 mm before the
        // next rule: 118 in the band is 138 on the page, against the rule at 140.
        const double top = 3 + 10 * i;
        label(d, l.kind, 17.5, top, 2, 10);
        label(d, l.date, 37, top, 0, 10);
        label(d, l.persons, 88, top, 1, 10);
        label(d, l.taxable, 118, top, 1, 10);
        label(d, l.tax, 148, top, 1, 10);
        label(d, l.nonTaxable, 178, top, 1, 10);
    }
    // The grid on the page, as long as the lines used.
    TQRBand* g = MyReport->page();
    // The column header lies between 35 and 45 mm, and the lines follow. Three lines put the
    // closing bar at 75 mm; with none it falls on the one at 45, leaving just the heading box.
    for (double y : {35.0, 45.0, 45.0 + 10 * n})
        listprint::bar(g, 20, y, kWidth);
    for (double x : {20.0, 20 + kWidth})
        listprint::vbar(g, x, 35, 10.5 + 10 * n);
    for (double x : {55.0, 99.0, 110.0, 140.0, 170.0})
        listprint::vline(g, x, 35, 10 + 10 * n);
    // Starts at 1 because the bar at 45 mm already closes the heading; three lines need rules at
    // 55 and 65 mm.
    for (int i = 1; i < n; ++i)
        listprint::hline(g, 20, 45 + 10 * i, kWidth);
}

void procPRSyotokuZeiList()
{
    if (!funcTableOpen(kCaption))
        return;
    auto dialog = std::make_unique<TmdlPrintGetudo>(QApplication::activeWindow());
    // Runs on cancel, on errors and after printing alike, and puts the globals CurShikyuKai and
    // LineColor back to fixed values for whatever runs next.
    struct CleanUp {
        std::unique_ptr<TmdlPrintGetudo>& dialog;
        ~CleanUp()
        {
            procFreeReport(MyReport);
            procFreeReportForm();
            dialog.reset();
            funcTableClose(kCaption);
            CurShikyuKai = 1;
            LineColor = Qt::black;
        }
    } cleanUp{dialog};

    TmdlPrintGetudo& d = *dialog;
    d.setWindowTitle(kCaption);
    d.FormCreate();
    // The number is padded to two characters so that left(2) below gets just the month: " 3月"
    // gives 3 and "12月" gives 12.
    for (int m = 1; m <= 12; ++m)
        d.kcmbGetudo->addItem(QString::asprintf("%2d月", m));
    // The list index is the month less one; with no month in process, January is selected.
    d.kcmbGetudo->setCurrentIndex(KaisyaDef.KyuyoSyoriMM >= 1 ? KaisyaDef.KyuyoSyoriMM - 1 : 0);
    d.gboxHani->show();
    const int result = d.exec();
    if (result == mrCancel)
        return;
    TSyotokuChoice c;
    c.range = d.krbtn2->isChecked() ? SyotokuFirstHalf : d.krbtn3->isChecked() ? SyotokuSecondHalf : SyotokuMonth;
    c.comboMonth = funcStrToInt(d.kcmbGetudo->currentText().left(2));
    const QColor shade = funcColourChoice(d);
    try {
        // Declared outside the block so that the figures outlive the wait cursor and the notice,
        // which end before the report is built.
        std::optional<TSyotokuInput> in;
        {
            WaitCursor wait;
            processing::TWindowNotice notice;
            EngineNoticeScope scope(notice);
            // The refresh comes before the gathering, which is meant to read its results.
            procSyotokuRefresh(c, kCaption);
            in = funcSyotokuGather(c);
        }
        // An empty result ends the run without a report, and no message is given here.
        if (!in)
            return;
        procSyotokuReportMake(c, funcSyotokuCompute(*in, kCaption), d.ChkbDate->isChecked(), MakeDay, shade);
        procReportOut(result);
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("procPRSyotokuZeiList"));
    }
}

}  // namespace wd::payreports
