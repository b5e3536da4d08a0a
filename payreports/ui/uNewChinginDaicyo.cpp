/*
 * Runs the 賃金台帳 menu entry, from its dialog to a report, a text file or the clipboard.
 * procPRNewChinginDaicyo turns the dialog's answers into a TLedgerChoice; the two text results go
 * to ledgerText, while the others gather a list of pages from which procLedgerReportMake builds
 * MyReport. The builder creates empty labels and keeps their pointers in the shared ledger; during
 * printing, sheetStartPage and sheetBeforePrint fill them for the page on whose row the data
 * source stands. MyReport points into ledger, so the report has to be freed first.
 */
#include "payreports/ui/uNewChinginDaicyo.h"
#include "payreports/ui/PrintOutput.h"

#include "engine/EngineData.h"
#include "engine/uMeisai.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/uGlobal.h"
#include "foundation/forms/WaitCursor.h"
#include "foundation/forms/gProgressBar.h"
#include "foundation/printing/ListPrint.h"
#include "foundation/printing/TextExport.h"
#include "foundation/printing/mDftPrForm.h"
#include "foundation/printing/mPrintGetudoDlg.h"
#include "foundation/printing/mText.h"
#include "payreports/MonthList.h"
#include "platform/db/DbError.h"
#include "processing/ui/WindowNotice.h"

#include <QApplication>

#include <memory>

namespace wd::payreports {

namespace {

const QString kCaption = QStringLiteral("賃金台帳");
constexpr double kColumn = 27, kRow = 3.5;
constexpr int kGridRows = 75;

using listprint::label;


// Shared by the builder and the print handlers, which get no context argument of their own. The
// pages are borrowed from the caller, and the label and shape pointers refer to parts of MyReport,
// so they are valid only as long as that report.
struct LedgerState {
    const QList<TLedgerPage>* pages = nullptr;
    report::ListDataSource source;  // one row per sheet
    // Declared before sheetSource, which is built from it: members are destroyed in reverse order,
    // so sheetSource goes first.
    std::unique_ptr<TLedgerFill> fill;
    std::unique_ptr<TLedgerSheetSource> sheetSource;
    int employee = -1;  // whose sheets are held
    TLedgerSheets sheets;
    TQRLabel* bumon = nullptr;
    TQRLabel* syain = nullptr;
    std::array<TQRLabel*, kLedgerRows> captions{};
    std::array<std::array<TQRLabel*, kLedgerColumns>, kLedgerRows> cells{};
    std::array<TQRShape*, 4> shades{};
};
std::unique_ptr<LedgerState> ledger;

// The page header of a sheet shows its employee: a page starts with the
// sheet whose row the data source stands on.
void sheetStartPage()
{
    procPageNoPrint();
    LedgerState& s = *ledger;
    // Before the first row there is no employee to show, and a negative position must not index
    // pages.
    if (s.source.position() < 0)
        return;
    const TLedgerPage& page = (*s.pages)[s.source.position()];
    TLedgerEmployee who;
    who.BumonLevel = page.BumonLevel;
    who.BumonNM = page.BumonNM;
    s.bumon->text = who.bumonPath();
    s.syain->text = page.SyainCD + u':' + page.SyainNM;
}

void sheetBeforePrint(TQRBand&, bool&)
{
    LedgerState& s = *ledger;
    const TLedgerPage& page = (*s.pages)[s.source.position()];
    // Consecutive pages of one employee reuse the sheets already held; they are fetched again only
    // when the employee changes.
    if (page.Syain != s.employee) {
        s.sheets = s.sheetSource->sheetsOf(page.Syain);
        s.employee = page.Syain;
    }
    // Refers into s.sheets, so it has to be taken after the refresh above.
    const QList<TLedgerSheet>& kind = page.GroupNo == LedgerSalary ? s.sheets.salary : s.sheets.attendanceBonus;
    static const TLedgerSheet blank{};
    // PageNo counts from 1. With two sheets held, page 2 reads kind[1], while page 0 or 3 prints
    // the blank sheet instead of reading outside the list.
    const TLedgerSheet& sheet = page.PageNo >= 1 && page.PageNo <= kind.size() ? kind[page.PageNo - 1] : blank;
    // The labels and shades are reused for every sheet, so the shades first go back to the header
    // row. One that this sheet does not need stays there, over the header's own shade of the same
    // colour.
    for (TQRShape* shade : s.shades)
        shade->top = 0;
    for (int r = 0; r < kLedgerRows; ++r) {
        const TLedgerRow& row = sheet[std::size_t(r)];
        // Row 0 of the grid holds the month captions, so sheet row 0 starts at 3.5 mm.
        const double top = kRow * (r + 1);
        TQRLabel* cap = s.captions[std::size_t(r)];
        cap->text = row.caption;
        // Most cells of a sheet are empty: they need no place on the page.
        cap->enabled = !row.caption.isEmpty();
        cap->alignment = row.captionCentred ? report::Alignment::Center : report::Alignment::Left;
        cap->left = row.captionCentred ? kColumn / 2 : 3;
        for (int c = 1; c < kLedgerColumns; ++c) {
            TQRLabel* l = s.cells[std::size_t(r)][std::size_t(c)];
            l->text = row.cells[std::size_t(c)];
            l->enabled = !l->text.isEmpty();
            const bool centred = row.centred[std::size_t(c)];
            l->alignment = centred ? report::Alignment::Center : report::Alignment::Right;
            // For a centred text, left is the middle of the column; for an amount it is the right
            // edge, 1 mm before the rule. Column 2 spans 54 to 81 mm, giving 67.5 or 80.
            l->left = centred ? kColumn * c + kColumn / 2 : kColumn * c + 26;
        }
        // A highlight of 1 to 4 names the shade to move here, and other values leave the row
        // plain. Highlight 2 on sheet row 9 puts shades[1] at 35 mm. Two rows with the same number
        // would share one shade, and the later row would get it.
        if (row.highlight >= 1 && row.highlight <= 4)
            s.shades[std::size_t(row.highlight - 1)]->top = top;
    }
}

}  // namespace

void procLedgerReportMake(const TLedgerChoice& choice, const QList<TLedgerPage>& pages, const QColor& shade)
{
    ledger = std::make_unique<LedgerState>();
    LedgerState& s = *ledger;
    s.pages = &pages;
    QList<int> order;
    for (const TLedgerPage& page : pages) {
        // The row carries no data and just makes the report print one detail band. Rows and pages
        // are added in step, so the source's position is also the index into pages.
        s.source.appendRow({});
        order.append(page.Syain);
    }
    s.fill = std::make_unique<TLedgerFill>(choice, engine::kintai14Link(), KaisyaDef.TimeTani != 0);
    s.sheetSource = std::make_unique<TLedgerSheetSource>(*s.fill, order);

    MyReport = funcReportCreate(QStringLiteral("ＭＳ 明朝"), 10, kPaperA3, 5, 10.5, 24, 18, 1, false, true, false, true,
                                false, false);
    MyReport->dataSource = &s.source;
    TQRBand* h = MyReport->pageHeader();
    h->height = 19;
    label(h, funcLedgerTitle(choice.months, kCaption), 190, 6, 2, 15, fsBold | fsUnderline);
    label(h, recordText(KaisyaDef.KaisyaMei), 1, 10, 0, 10);
    s.bumon = label(h, QString(), 1, 14.5, 0, 10);
    s.syain = label(h, QString(), 184, 14.5, 2, 10);
    procQRLabel(h, MyPageLabel, QStringLiteral("Page:"), 360, 14.5, 0, true, 0, 10, 0);
    procPageNoHook(MyReport);
    // The handler calls procPageNoPrint itself, so the page number is still written along with the
    // employee's texts.
    MyReport->startPage = sheetStartPage;

    TQRBand* d = MyReport->detail();
    d->height = kRow * kGridRows;
    const double width = kColumn * kLedgerColumns;
    TQRPrintable* p = nullptr;
    // Shades first, so that rules and texts lie on top: the header row,
    // and the four that the sheets move onto their rows.
    procQRRect(d, p, shade, 0, 0, width, kRow, 0, 0, 5);
    for (TQRShape*& r : s.shades) {
        procQRRect(d, p, shade, 0, 0, width, kRow, 0, 0, 5);
        // procQRRect hands the new shape back through p; it is kept so that sheetBeforePrint can
        // move it.
        r = static_cast<TQRShape*>(p);
    }
    for (int i = 1; i < kLedgerColumns; ++i)
        procQRLine(d, p, 0, kColumn * i, 0, 0, kRow * kGridRows, 0, 0, 0, 2, 1);
    for (int i = 1; i < kGridRows; ++i)
        procQRLine(d, p, 0, 0, kRow * i, width, 0, 0, 0, 0, 3, 1);
    for (double y : {0.0, kRow * kGridRows})
        listprint::bar(d, 0, y, width);
    for (double x : {0.0, width})
        listprint::vbar(d, x, 0, kRow * kGridRows);
    // Month n stands in column n + 1, as column 0 holds the captions. The limit of 12 keeps column
    // 13 free for the total: the twelfth month is centred at 337.5 mm and the total at 364.5 mm.
    for (int n = 0; n < choice.months.size() && n < 12; ++n)
        label(d, funcLedgerMonthCaption(choice.months[n]), kColumn * (n + 1) + kColumn / 2, 0.5, 2, 9);
    label(d, QStringLiteral("合　計"), kColumn * 13 + kColumn / 2, 0.5, 2, 9);
    // The texts stay empty until a sheet is printed. sheetBeforePrint changes text, alignment and
    // left but not top, so the 0.5 mm offset within the row is settled here.
    for (int r = 0; r < kLedgerRows; ++r) {
        const double top = kRow * (r + 1) + 0.5;
        s.captions[std::size_t(r)] = label(d, QString(), 3, top, 0, 8);
        for (int c = 1; c < kLedgerColumns; ++c)
            s.cells[std::size_t(r)][std::size_t(c)] = label(d, QString(), kColumn * c + 26, top, 1, 8);
    }
    d->beforePrint = sheetBeforePrint;
}

namespace {

// Serves both text results: mrAbort writes a file, the other copies to the clipboard. It makes its
// own TLedgerFill and leaves MyReport and ledger alone.
void ledgerText(const TLedgerChoice& choice, int result)
{
    const bool file = result == mrAbort;
    TTextTarget target;
    if (!funcTextTargetFor(result, target))
        return;
    if (funcLedgerEmployees(choice).isEmpty()) {
        funcMsgDlg(QStringLiteral("対象データがありません"), MsgKind::Information);
        return;
    }
    procProgressSetCount(1, int(choice.employees.size()));
    const QString step = file ? QStringLiteral("テキストデータの作成中です。しばらくお待ち下さい。")
                              : QStringLiteral("コピーデータの作成中です。しばらくお待ち下さい。");
    TTextLines lines;
    {
        // Hides the progress bar at the end of this block, also when funcLedgerText throws, so it
        // is gone before the export starts or an error is reported.
        struct Hide {
            ~Hide()
            {
                if (fmProgressBar && fmProgressBar->isVisible())
                    fmProgressBar->hide();
            }
        } hide;
        const TLedgerFill fill(choice, engine::kintai14Link(), KaisyaDef.TimeTani != 0);
        lines = funcLedgerText(choice, fill, kCaption, [&] { procProgressStep(step); });
    }
    if (file)
        funcTextFileExport(lines, target.fileName, target.separator);
    else
        procClipboardCopy(lines, QStringLiteral("\r"));  // every line, the last too, ends with CR
}

}  // namespace

void procPRNewChinginDaicyo()
{
    if (!funcTableOpen(kCaption))
        return;
    PrnSikyuKbn = 2;
    auto dialog = std::make_unique<TmdlGetudoDlg>(QApplication::activeWindow());
    // Runs on every way out once the table is open, including cancel and a database error. The
    // report goes before ledger because its data source lives there.
    struct CleanUp {
        std::unique_ptr<TmdlGetudoDlg>& dialog;
        ~CleanUp()
        {
            procFreeReport(MyReport);
            procFreeReportForm();
            ledger.reset();
            // A destructor must not let an exception escape, as that would end the program; the
            // steps below also still have to run.
            try {
                procLedgerPageTableDelete();
            } catch (const db::DbError&) {
                // Left in the process's own work folder, which goes with it.
            }
            funcTableClose(kCaption);
            dialog.reset();
            LineColor = Qt::black;
        }
    } cleanUp{dialog};

    TmdlGetudoDlg& d = *dialog;
    d.FormCreate();
    d.kcboxSort->clear();
    d.kcboxSort->addItems({QStringLiteral("社員順"), QStringLiteral("部門順"), QStringLiteral("帳票グループ順")});
    d.kcboxSort->setCurrentIndex(0);
    d.gboxGetudo->hide();
    d.gboxMakeDay->hide();
    d.btnText->show();
    d.btnCopy->show();
    d.gboxSelectMonth->setGeometry(176, 4, 300, 50);
    d.gboxSelectMonth->show();
    d.pnlKikan->SetKikan(12);
    d.pnlKikan->SetStMonth(1);
    // A starting month of 0 is raised to 1. The same bounds are then preselected, so the dialog
    // opens with the whole range up to the month in process.
    d.pnlKikan->SetKikanStno(std::max(1, KaisyaDef.KyuyoKaisiMM));
    d.pnlKikan->SetKikanEdno(KaisyaDef.KyuyoSyoriMM);
    d.pnlKikan->SetStno(std::max(1, KaisyaDef.KyuyoKaisiMM));
    d.pnlKikan->SetEdno(KaisyaDef.KyuyoSyoriMM);
    const bool bonus = KaisyaDef.SyoyoSyoriKai > 0;
    if (bonus) {
        d.gboxSelectKai->setGeometry(484, 4, 110, 50);
        d.gboxSelectKai->show();
        d.pnlKikan2->SetKikanStno(std::max(1, KaisyaDef.SyoyoKaisiKai));
        d.pnlKikan2->SetKikanEdno(KaisyaDef.SyoyoSyoriKai);
        d.pnlKikan2->SetStno(std::max(1, KaisyaDef.SyoyoKaisiKai));
        d.pnlKikan2->SetEdno(KaisyaDef.SyoyoSyoriKai);
    }
    d.procSelectSyainExec();
    const int result = d.exec();
    if (result == mrCancel || PrnSelectKeys.isEmpty())
        return;

    TLedgerChoice c;
    c.months = funcMonthRange(d.pnlKikan->Stno(), d.pnlKikan->Edno());
    // Without a bonus round in process the year has had no bonus: none shown.
    if (bonus)
        c.rounds = funcMonthRange(d.pnlKikan2->Stno(), d.pnlKikan2->Edno());
    // Empty parts are skipped and blanks trimmed: "3,, 7" gives employees 3 and 7.
    for (const QString& k : PrnSelectKeys.split(u',', Qt::SkipEmptyParts))
        c.employees << k.trimmed().toInt();
    c.sortKind = PrnSortKind;
    const QColor shade = funcColourChoice(d);
    processing::TWindowNotice notice;
    EngineNoticeScope scope(notice);
    try {
        if (result == mrAbort || result == mrRetry) {
            ledgerText(c, result);
            return;
        }
        QList<TLedgerPage> pages;
        {
            // The wait cursor ends with this block, before the message or the output below.
            WaitCursor wait;
            pages = procLedgerGather(c, kCaption);
        }
        if (pages.isEmpty()) {
            funcMsgDlg(QStringLiteral("対象データがありません"), MsgKind::Information);
            return;
        }
        // The report's handlers read pages while printing, so the list has to stay alive until
        // procReportOut returns.
        procLedgerReportMake(c, pages, shade);
        procReportOut(result);
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("procPRNewChinginDaicyo"));
    }
}

}  // namespace wd::payreports
