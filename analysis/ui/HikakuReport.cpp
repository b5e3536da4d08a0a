/*
 * Prints, writes or copies the comparison lists from one shared run. procHikakuRun adapts the
 * month dialog to the kind of list, turns the choices into a THikakuChoice, gathers the data and
 * sends it to a text file, the clipboard or the report, depending on the dialog's result. For the
 * report, procHikakuReportMake creates a source row per block and item and stores the label
 * pointers in hikaku; startPage and rowBeforePrint then fill the labels from there during
 * printing. The gathered data is only pointed to, so the report has to be freed before the data
 * goes.
 */
#include "analysis/ui/HikakuReport.h"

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
#include "payreports/MonthList.h"
#include "payreports/ui/PrintOutput.h"
#include "platform/db/DbError.h"
#include "processing/ui/WindowNotice.h"

#include <QApplication>

#include <memory>

namespace wd::analysis {

namespace {

using listprint::label;

// Millimetres: the item names take the first 22.5 and seven unit columns the rest, 8 x 22.5 = 180.
constexpr double kWidth = 180, kColumn = 22.5;

// blocks holds, for each block, indexes into data->columns. background stays null for the
// attendance list, whose rows are not shaded.
struct HikakuState {
    const THikakuData* data = nullptr;
    bool attendance = false;
    QColor shade;
    report::ListDataSource source{{QStringLiteral("Block"), QStringLiteral("Row")}};
    QList<QList<int>> blocks;
    std::array<TQRLabel*, 7> names{}, counts{}, values{};
    TQRLabel* item = nullptr;
    TQRShape* background = nullptr;
};
std::unique_ptr<HikakuState> hikaku;

// Reads the current source row: 0 gives the block number, any other argument the item row.
int at(int field)
{
    return hikaku->source.fieldValue(field == 0 ? QStringLiteral("Block") : QStringLiteral("Row")).toInt();
}

void startPage()
{
    procPageNoPrint();
    HikakuState& s = *hikaku;
    if (s.source.position() < 0)
        return;
    const QList<int>& block = s.blocks.at(at(0));
    // The last block may hold fewer than seven columns. Its unused places are emptied, since the
    // labels still carry the texts of the block before: with two columns, places 2 to 6 are
    // blanked.
    for (int c = 0; c < 7; ++c) {
        const THikakuColumn* col = c < block.size() ? &s.data->columns.at(block[c]) : nullptr;
        s.names[std::size_t(c)]->text = col ? funcHikakuPrintName(col->name) : QString();
        s.counts[std::size_t(c)]->text = col ? QString::number(col->count) + QStringLiteral("名") : QString();
    }
}

void rowBeforePrint(TQRBand&, bool&)
{
    HikakuState& s = *hikaku;
    const QList<int>& block = s.blocks.at(at(0));
    const int r = at(1);
    const TAnItem& item = s.data->items.at(r);
    s.item->text = item.name;
    if (s.background)
        s.background->brush.color = funcHikakuShaded(item.key) ? s.shade : Qt::white;
    // Cells are found by item row, so each column needs a cell for every entry of data.items, in
    // the same order.
    for (int c = 0; c < 7; ++c)
        s.values[std::size_t(c)]->text =
            c < block.size() ? funcHikakuCellText(s.data->columns.at(block[c]).cells.at(r), s.attendance) : QString();
}

}  // namespace

void procHikakuReportMake(const THikakuPrint& p, const THikakuData& data)
{
    hikaku = std::make_unique<HikakuState>();
    HikakuState& s = *hikaku;
    s.data = &data;
    s.attendance = p.attendance;
    s.shade = p.shade;
    s.blocks = funcHikakuBlocks(int(data.columns.size()));
    // The block is the outer loop, which keeps a block's rows together for the group on "Block": 2
    // blocks of 45 items give 90 rows and one forced change of block between them.
    for (int b = 0; b < s.blocks.size(); ++b)
        for (int r = 0; r < data.items.size(); ++r)
            s.source.appendRow({b, r});

    MyReport = funcReportCreate(QStringLiteral("ＭＳ Ｐ明朝"), 10, kPaperA4, 10, 15, 20, 10, 0, false, true, true, true,
                                false, false);
    MyReport->dataSource = &s.source;
    TQRBand* h = MyReport->pageHeader();
    h->height = 20;
    label(h, p.title, kWidth / 2, 2, 2, 16, fsBold);
    label(h, recordText(KaisyaDef.KaisyaMei), 0, 10, 0, 9);
    procQRLabel(h, MyPageLabel, QStringLiteral("Page:"), 166, 10, 0, true, 0, 9, 0);
    label(h, p.period, kWidth / 2, 10, 2, 10, fsBold);
    if (p.printDate && p.makeDay > 0)
        label(h, funcMakeDayText(p.makeDay, p.title), kWidth, 15, 1, 9);

    TQRBand* ch = MyReport->columnHeader();
    ch->height = 10;
    TQRPrintable* e = nullptr;
    procQRRect(ch, e, p.shade, 0, 0, kWidth, 10, 0, 0, 5);
    // Slot 0 belongs to the item names, so the unit columns start at j = 1. Captions are centred
    // in the column, for j = 1 at 33.75; the values below end 1 mm before its right edge, at 44.
    for (int j = 1; j <= 7; ++j) {
        s.names[std::size_t(j - 1)] = label(ch, QString(), kColumn * j + kColumn / 2, 1, 2, 9);
        s.counts[std::size_t(j - 1)] = label(ch, QString(), kColumn * j + kColumn / 2, 5, 2, 9);
    }

    TQRBand* d = MyReport->detail();
    // The 241 mm below the column header are shared by 36 attendance rows of about 6.69 mm, or by
    // 45 pay or bonus rows of about 5.36 mm.
    d->height = p.attendance ? 241.0 / 36 : 241.0 / 45;
    if (!p.attendance) {
        procQRRect(d, e, Qt::white, 0, -0.1, kWidth, d->height, 0, 0, 5);
        s.background = static_cast<TQRShape*>(e);
    }
    const double top = p.attendance ? 1.6 : 1;
    s.item = label(d, QString(), 2, top, 0, 9);
    for (int j = 1; j <= 7; ++j)
        s.values[std::size_t(j - 1)] = label(d, QString(), kColumn * j + 21.5, top, 1, 9);
    d->beforePrint = rowBeforePrint;

    // The rules, on the page; the row lines a little closer than the rows.
    TAnGrid grid;
    // The grid is in page millimetres while the labels count from the band, so the margins are
    // added: 20 at the left; the column header runs from 10 + 20 = 30 to 40. Changing a margin or
    // band height means changing these figures too.
    grid.x1 = 20;
    grid.x2 = 20 + kWidth;
    grid.y1 = 30;
    grid.y2 = p.attendance ? 277.5 : 278.5;
    grid.bars = {30, 40, grid.y2};
    grid.rows = p.attendance ? funcAnSteps(40, 241.0 / 36 - 0.1, 1, 35) : funcAnSteps(40, 241.0 / 45 - 0.05, 1, 44);
    grid.columns = funcAnSteps(20, kColumn, 1, 7);
    procAnPageGrid(grid);

    // Each block starts on a page of its own.
    TQRGroup* g = funcGroupAdd(MyReport, QStringLiteral("Block"));
    g->header.height = 0;
    g->header.forceNewPage = true;
    MyReport->startPage = startPage;
    MyReport->beforePrint = [] { procPageNoClear(); };
}

void procHikakuRun(const THikakuChoice& base, const QString& title, const QString& routine)
{
    // Set before the dialog is created. The attendance list uses 0 whatever kind the caller
    // passed.
    PrnSikyuKbn = base.attendance ? 0 : base.kind;
    if (!funcTableOpen(title))
        return;
    auto dialog = std::make_unique<TmdlGetudoDlg>(QApplication::activeWindow());
    THikakuData data;
    // Declared after dialog and data, so it is destroyed before them on each way out, and the
    // report goes while the data it points to is still there. A table that could not be opened
    // returns earlier and is not closed here.
    struct CleanUp {
        const QString& title;
        std::unique_ptr<TmdlGetudoDlg>& dialog;
        ~CleanUp()
        {
            procFreeReport(MyReport);
            procFreeReportForm();
            hikaku.reset();
            dialog.reset();
            funcTableClose(title);
            LineColor = Qt::black;
        }
    } cleanUp{title, dialog};

    TmdlGetudoDlg& d = *dialog;
    d.setWindowTitle(title);
    d.FormCreate();
    d.resize(d.width(), 485);
    d.gboxSort->hide();
    d.gboxGetudo->hide();
    d.btnText->show();
    d.btnCopy->show();
    d.gboxSelectMonth->move(8, d.gboxSelectMonth->y());
    d.gboxSelectMonth->show();
    if (!base.attendance) {
        // Two rows: the item groups where the hidden order stood, the period
        // and the creation date beside it below.
        d.pnlLTop->resize(d.pnlLTop->width(), 100);
        d.gboxKoumoku->setGeometry(8, 4, d.gboxKoumoku->width(), 46);
        d.gboxSelectMonth->move(8, 50);
        d.gboxKoumoku->show();
    }
    TKikanPanel* panel = d.pnlKikan;
    const bool bonus = !base.attendance && base.kind == 1;
    if (bonus) {
        d.gboxSelectMonth->setTitle(QStringLiteral("回数"));
        d.gboxSelectMonth->resize(105, d.gboxSelectMonth->height());
        panel->SetKikan(4);
    }
    // Placed only now because the bonus case narrows the month box first: with x 8 and width 105
    // its right() is 112, so the date box starts at 121.
    if (!base.attendance)
        d.gboxMakeDay->move(d.gboxSelectMonth->geometry().right() + 9, 50);
    const int current = bonus ? KaisyaDef.SyoyoSyoriKai : KaisyaDef.KyuyoSyoriMM;
    panel->SetStno(current);
    // The selectable range starts at 1 at the lowest, even if the company's starting number is 0,
    // and ends at the current month or bonus run, which is also preset as both ends of the choice.
    panel->SetKikanStno(std::max(1, bonus ? KaisyaDef.SyoyoKaisiKai : KaisyaDef.KyuyoKaisiMM));
    panel->SetEdno(current);
    panel->SetKikanEdno(current);
    d.procSelectSyainExec();
    const int result = d.exec();
    if (result == mrCancel || PrnSelectKeys.isEmpty())
        return;
    THikakuChoice c = base;
    c.kais = payreports::funcMonthRange(panel->Stno(), panel->Edno());
    // Empty pieces are dropped and blanks trimmed: "12, 15,,20" gives 12, 15 and 20.
    for (const QString& k : PrnSelectKeys.split(u',', Qt::SkipEmptyParts))
        c.employees << k.trimmed().toInt();
    c.sikyu = d.chkbSikyu->isChecked();
    c.koujo = d.chkbKoujo->isChecked();
    c.goukei = d.chkbGoukei->isChecked();
    c.caption = title;
    const QColor shade = payreports::funcColourChoice(d);
    TTextTarget target;
    // A false return ends the run before any data is gathered.
    if (!funcTextTargetFor(result, target))
        return;
    processing::TWindowNotice notice;
    EngineNoticeScope scope(notice);
    try {
        {
            // The inner block ends the wait cursor before a message or the report can appear.
            WaitCursor wait;
            data = funcHikakuGather(c);
        }
        if (data.empty()) {
            funcMsgDlg(QStringLiteral("対象データがありません"), MsgKind::Information);
            return;
        }
        // mrAbort stands for the text file and mrRetry for the clipboard; other results build the
        // report and go on to procReportOut, which receives the result itself.
        if (result == mrAbort) {
            funcTextFileExport(funcHikakuText(data, c.mode), target.fileName, target.separator);
        } else if (result == mrRetry) {
            procClipboardCopy(funcHikakuText(data, c.mode), QStringLiteral("\r"), false);
        } else {
            THikakuPrint p;
            p.title = title;
            p.period = payreports::funcMonthListPeriod(bonus ? 1 : 0, c.kais);
            p.attendance = c.attendance;
            p.printDate = d.ChkbDate->isChecked();
            p.makeDay = MakeDay;
            p.shade = shade;
            procHikakuReportMake(p, data);
            payreports::procReportOut(result);
        }
    } catch (const db::DbError& e) {
        procDBEngineError(e, title, routine);
    }
}

}  // namespace wd::analysis
