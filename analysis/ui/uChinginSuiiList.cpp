/*
 * Runs a wage trend table from the print dialog to its output. procPRChinginSuiiList opens the
 * tables, takes months, bonus runs and employees from the dialog, gathers the rows once and sends
 * them to a text file, the clipboard or the report. For paper, procChinginSuiiReportMake fills the
 * module's single state object and hooks callbacks into MyReport, which read the current row
 * through the data source while pages are produced. The rows must therefore outlive the report,
 * and the report must be freed before the state.
 */
#include "analysis/ui/uChinginSuiiList.h"

#include "analysis/ui/AnalysisPrint.h"

#include "engine/EngineData.h"
#include "engine/uMeisai.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGlobal.h"
#include "foundation/forms/WaitCursor.h"
#include "foundation/printing/ListPrint.h"
#include "foundation/printing/TextExport.h"
#include "foundation/printing/mPrintGetudoDlg.h"
#include "foundation/printing/mText.h"
#include "payreports/ui/PrintOutput.h"
#include "platform/db/DbError.h"
#include "processing/ui/WindowNotice.h"

#include <QApplication>

#include <memory>

namespace wd::analysis {

namespace {

using listprint::label;

// All places are in millimetres. The width is what A3 landscape leaves between the margins: 420 -
// 23 - 18 = 379.
constexpr double kWidth = 379, kColumn = 27;
// Exactly 73 rows fill a page: 297 less the margins of 9 and 17, the page header of 15 and the
// column header of 7 leaves 249, so a row is about 3.41 high. Changing a margin or header means
// changing this too.
constexpr double kRow = 249.0 / 73;

// What the callbacks need while printing. It sits at namespace level because startPage and
// rowBeforePrint are plain functions with no context of their own, so only one such report can
// exist at a time. The rows are borrowed, and the label pointers refer to labels in the bands of
// MyReport.
struct SuiiState {
    const QList<TGoukeiRow>* rows = nullptr;
    report::ListDataSource source{{QStringLiteral("Row"), QStringLiteral("Part")}};
    TQRLabel* bumon = nullptr;
    TQRLabel* item = nullptr;
    std::array<TQRLabel*, 13> data{};
    TQRShape* background = nullptr;
    QColor shade;
    bool perDept = false;
};
std::unique_ptr<SuiiState> suii;

const TGoukeiRow& current()
{
    return suii->rows->at(suii->source.fieldValue(QStringLiteral("Row")).toInt());
}

void startPage()
{
    procPageNoPrint();
    SuiiState& s = *suii;
    // Without a current row there is no department to show, and current() would have nothing to
    // look up.
    if (s.source.position() < 0)
        return;
    const TGoukeiRow& r = current();
    // One label serves the whole page, since the grouping by part never mixes two departments on
    // one page. The table of totals leaves out the path but still shows the head count.
    s.bumon->text = (s.perDept ? r.path : QString()) + QStringLiteral("　") + QString::number(r.Ninzu)
                    + QStringLiteral("名");
}

void rowBeforePrint(TQRBand&, bool&)
{
    SuiiState& s = *suii;
    const TGoukeiRow& r = current();
    // The same shape is used again for each row, so white has to be set explicitly or the shade of
    // an earlier row would stay.
    s.background->brush.color = r.Color == 1 ? s.shade : Qt::white;
    s.item->text = r.ItemMei;
    for (int k = 0; k < 13; ++k)
        s.data[std::size_t(k)]->text = r.Data[std::size_t(k)];
}

QString title(int kind)
{
    return kind == 1 ? QStringLiteral("部門別賃金推移表") : QStringLiteral("合計賃金推移表");
}

}  // namespace

void procChinginSuiiReportMake(const TSuiiChoice& c, const QList<TGoukeiRow>& rows, const QColor& shade)
{
    suii = std::make_unique<SuiiState>();
    SuiiState& s = *suii;
    s.rows = &rows;
    s.shade = shade;
    s.perDept = c.kind == 1;
    // The slash keeps the two numbers apart in the group key: 1 and 23 give 1/23 and 12 and 3 give
    // 12/3, where both would read 123 without it.
    for (int i = 0; i < rows.size(); ++i)
        s.source.appendRow({i, QStringLiteral("%1/%2").arg(rows[i].PageKbn).arg(rows[i].BumonKey)});

    MyReport = funcReportCreate(QStringLiteral("ＭＳ 明朝"), 10, kPaperA3, 9, 17, 23, 18, 1, false, true, true, true,
                                false, false);
    MyReport->dataSource = &s.source;
    TQRBand* h = MyReport->pageHeader();
    h->height = 15;
    QString heading = c.kind == 1 ? QStringLiteral("部 門 別 賃 金 推 移 表") : QStringLiteral("合 計 賃 金 推 移 表");
    if (c.kyuyo) {
        if (KaisyaDef.GengoKubun == 0)
            heading = funcGenDtToGengo(title(c.kind), 1, encodeDate(KaisyaDef.SyoriNen, c.kyuyoSt, 1))
                      + QStringLiteral("年 %1月 ～ %2月　").arg(c.kyuyoSt).arg(c.kyuyoEd) + heading;
        else
            heading = QStringLiteral("%1年 %2月 ～ %3月　").arg(KaisyaDef.SyoriNen, 4).arg(c.kyuyoSt).arg(c.kyuyoEd)
                      + heading;
    }
    label(h, heading, kWidth / 2, 2, 2, 16, fsBold | fsUnderline);
    label(h, recordText(KaisyaDef.KaisyaMei), 0, 10, 0, 10);
    procQRLabel(h, MyPageLabel, QString(), 361, 10, 0, true, 0, 10, 0);
    s.bumon = label(h, QString(), kWidth / 2, 10, 2, 10);

    TQRBand* ch = MyReport->columnHeader();
    ch->height = 7;
    TQRPrintable* e = nullptr;
    procQRRect(ch, e, shade, 0, 0, kWidth, 3.5, 0, 0, 5);
    if (c.kyuyo) {
        // Months fill the columns from the left whatever the first month is: April to June take
        // columns 1 to 3, centred on 40.5, 67.5 and 94.5. The total keeps the fixed thirteenth
        // column, 27 × 13 + 13.5 = 364.5.
        for (int m = c.kyuyoSt, k = 1; m <= c.kyuyoEd; ++m, ++k) {
            label(ch, QStringLiteral("%1月").arg(m), kColumn * k + kColumn / 2, 0.2, 2, 8);
            label(ch, funcAnDayText(engine::kyuyoSikyu(m)), kColumn * k + kColumn / 2, 3.7, 2, 8);
        }
        label(ch, QStringLiteral("合　計"), 364.5, 0.2, 2, 8);
        label(ch, QStringLiteral("---支給月日---"), 3, 3.7, 0, 8);
    }

    TQRBand* d = MyReport->detail();
    d->height = kRow;
    // The rectangle comes back through e, and rowBeforePrint recolours it for each row.
    procQRRect(d, e, Qt::white, 0, 0, kWidth, kRow, 0, 0, 5);
    s.background = static_cast<TQRShape*>(e);
    s.item = label(d, QString(), 3, 0.5, 0, 8);
    for (int k = 0; k < 13; ++k)
        s.data[std::size_t(k)] = label(d, QString(), 53 + kColumn * k - (k == 12 ? 0 : 0), 0.5, 1, 8);
    d->beforePrint = rowBeforePrint;

    // The rules, on the page: the row lines 0.01 mm closer than the rows.
    TAnGrid grid;
    // The grid is measured from the page edge and not from a band, so it repeats the margins: 24
    // is 9 + 15, and the rows begin at 31, after the column header of 7. It has to follow when
    // margins or header heights change.
    grid.x1 = 23;
    grid.x2 = 23 + kWidth;
    grid.y1 = 24;
    grid.y2 = 279.98;
    grid.bars = {24, 279.98};
    grid.rows = QList<double>{27.5, 31} + funcAnSteps(31, kRow - 0.01, 1, 72);
    grid.columns = funcAnSteps(23, kColumn, 1, 13);
    procAnPageGrid(grid);

    // Every page part of every department starts a page of its own.
    TQRGroup* g = funcGroupAdd(MyReport, QStringLiteral("Part"));
    // The group header takes no room; it is there only to force the new page.
    g->header.height = 0;
    g->header.forceNewPage = true;
    MyReport->startPage = startPage;
    MyReport->beforePrint = [] { procPageNoClear(); };
}

void procPRChinginSuiiList(int kind)
{
    const QString caption = title(kind);
    if (!funcTableOpen(caption))
        return;
    PrnSikyuKbn = 3;
    auto dialog = std::make_unique<TmdlGetudoDlg>(QApplication::activeWindow());
    QList<TGoukeiRow> rows;
    // Runs on each way out, including the early returns. The report goes before suii because its
    // data source and callbacks lie there. Being declared after caption, dialog and rows, this
    // object is destroyed before them, so its references and the report's pointer to the rows are
    // still valid.
    struct CleanUp {
        const QString& caption;
        std::unique_ptr<TmdlGetudoDlg>& dialog;
        ~CleanUp()
        {
            procFreeReport(MyReport);
            procFreeReportForm();
            suii.reset();
            dialog.reset();
            funcTableClose(caption);
            // A destructor must not let an exception out, as that would end the program.
            try {
                procGoukeiTableDelete();
            } catch (const db::DbError&) {
                // A table left in the process's own work folder goes with it.
            }
            LineColor = Qt::black;
        }
    } cleanUp{caption, dialog};

    TmdlGetudoDlg& d = *dialog;
    d.setWindowTitle(caption);
    d.FormCreate();
    d.gboxSort->hide();
    d.gboxGetudo->hide();
    d.gboxMakeDay->hide();
    d.btnText->show();
    d.btnCopy->show();
    TSuiiChoice c;
    c.kind = kind;
    c.caption = caption;
    // Months are offered only once a salary month has been processed. The first month is at least
    // 1, so a stored 0 becomes January.
    if (KaisyaDef.KyuyoSyoriMM > 0) {
        c.kyuyo = true;
        d.gboxSelectMonth->move(8, d.gboxSelectMonth->y());
        d.gboxSelectMonth->show();
        d.pnlKikan->SetStno(std::max(1, KaisyaDef.KyuyoKaisiMM));
        d.pnlKikan->SetEdno(KaisyaDef.KyuyoSyoriMM);
        d.pnlKikan->SetKikanStno(std::max(1, KaisyaDef.KyuyoKaisiMM));
        d.pnlKikan->SetKikanEdno(KaisyaDef.KyuyoSyoriMM);
    }
    if (KaisyaDef.SyoyoSyoriKai > 0) {
        c.syoyo = true;
        // Beside the months when both are offered.
        d.gboxSelectKai->move(c.kyuyo ? d.gboxSelectMonth->geometry().right() + 9 : 8, d.gboxSelectKai->y());
        d.gboxSelectKai->show();
        d.pnlKikan2->SetStno(std::max(1, KaisyaDef.SyoyoKaisiKai));
        d.pnlKikan2->SetEdno(KaisyaDef.SyoyoSyoriKai);
        d.pnlKikan2->SetKikanStno(std::max(1, KaisyaDef.SyoyoKaisiKai));
        d.pnlKikan2->SetKikanEdno(KaisyaDef.SyoyoSyoriKai);
    }
    d.procSelectSyainExec();
    const int result = d.exec();
    // PrnSelectKeys holds the chosen employees as a comma-separated list; none chosen ends as
    // quietly as a cancel.
    if (result == mrCancel || PrnSelectKeys.isEmpty())
        return;
    for (const QString& k : PrnSelectKeys.split(u',', Qt::SkipEmptyParts))
        c.employees << k.trimmed().toInt();
    c.kyuyoSt = d.pnlKikan->Stno();
    c.kyuyoEd = d.pnlKikan->Edno();
    c.syoyoSt = d.pnlKikan2->Stno();
    c.syoyoEd = d.pnlKikan2->Edno();
    const QColor shade = payreports::funcColourChoice(d);
    TTextTarget target;
    if (!funcTextTargetFor(result, target))
        return;
    processing::TWindowNotice notice;
    EngineNoticeScope scope(notice);
    try {
        {
            WaitCursor wait;
            // Assigned to the outer list because the report goes on pointing to it until the
            // clean-up. The inner block ends the wait cursor before a message or the output
            // appears.
            rows = procGoukeiTableWrite(funcChinginSuiiRows(c));
        }
        if (rows.isEmpty()) {
            funcMsgDlg(QStringLiteral("対象データがありません"), MsgKind::Information);
            return;
        }
        // The dialog's result names the target: mrAbort the text file, mrRetry the clipboard, and
        // the rest go to the report.
        if (result == mrAbort) {
            funcTextFileExport(funcChinginSuiiText(c, rows), target.fileName, target.separator);
        } else if (result == mrRetry) {
            procClipboardCopy(funcChinginSuiiText(c, rows), QStringLiteral("\r"));  // every line ends with CR
        } else {
            procChinginSuiiReportMake(c, rows, shade);
            payreports::procReportOut(result);
        }
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("procPRChinginSuiiList"));
    }
}

}  // namespace wd::analysis
