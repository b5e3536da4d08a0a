/*
 * Prints the transfer request for salary, bonus or year-end refund onto the bank's sheet. The
 * entry asks for date, fees and paying account in two dialogs, gathers the rows and has the report
 * built, then hands it to the output. Labels are placed once while building; a hook refills them
 * for each sheet as it is printed. Rows, labels and data source live in one file-level state which
 * the report points into, so the report must be freed before that state, and the clean-up at the
 * end of the entry keeps this order.
 */
#include "payreports/ui/uFBDataList.h"
#include "payreports/ui/FBDataCreate.h"
#include "payreports/ui/PrintOutput.h"
#include "payreports/ui/mPrintFuriMotoBank.h"

#include "engine/EngineData.h"
#include "engine/uMeisai.h"
#include "engine/uNencho.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/forms/WaitCursor.h"
#include "foundation/printing/ListPrint.h"
#include "foundation/printing/mFBData.h"
#include "foundation/printing/mPrintForm1.h"
#include "platform/core/NumberMask.h"
#include "platform/db/DbError.h"
#include "platform/db/Database.h"
#include "processing/ui/WindowNotice.h"

#include <QApplication>

#include <array>
#include <memory>

namespace wd::payreports {

namespace {

using listprint::label;

// Any kind other than bonus and refund counts as salary. The text is also the caption under which
// the entry opens and closes the tables.
QString title(int kind)
{
    switch (kind) {
    case FBBonus: return QStringLiteral("賞与振込依頼書");
    case FBRefund: return QStringLiteral("還付金振込依頼書");
    default: return QStringLiteral("給与振込依頼書");
    }
}

// Groups the thousands, 1234567 as 1,234,567, and zero prints as 0. The mask takes a double, which
// holds whole numbers exactly up to 2^53, far above yen sums.
QString money(std::int64_t yen)
{
    return formatMask(double(yen), QStringLiteral("#,##0"));
}

// The era year of a date as a number, whatever the company's date style:
// the request form is printed with era years.
QString eraYear(TDateTime date)
{
    // An unset date, or one that no era covers, leaves the year blank on the sheet.
    if (date <= 0)
        return QString();
    const TEraTable eras(db::Database(QStringLiteral("KeltonHolder")));
    const TEra* era = eras.ofDate(date);
    if (!era)
        return QString();
    int y = 0, m = 0, d = 0;
    decodeDate(date, y, m, d);
    // The era's hosei is what has to be taken off the western year: with 2018, the year 2024
    // becomes 6.
    return QString::number(y - era->hosei);
}

// The labels of one transfer line. These are plain pointers and nothing here frees them.
struct RowLabels {
    TQRLabel *bank1, *bank2, *branch1, *branch2, *mark, *number, *kana, *name, *amount, *densin;
};

// Holds what sheetBeforePrint needs. The source has one record for each sheet, not for each
// transfer; y is the vertical print offset, kept because the mark's place is computed again while
// printing.
struct SheetState {
    QList<TFBListRow> rows;
    report::ListDataSource source{{QStringLiteral("Sheet")}};
    std::array<RowLabels, kFBListRowsPerSheet> labels{};
    TQRLabel* sheetNo = nullptr;
    TQRLabel* sheetCount = nullptr;
    TQRLabel* sheetSum = nullptr;
    double y = 0;
};
// At file level because the hook receives just the band and a flag. It serves one report at a
// time.
std::unique_ptr<SheetState> sheets;

// Fills the sheet at the source's position, counted from 0. With 20 rows and 15 to a sheet, the
// second sheet (position 1) takes rows 15 to 19, blanks its last ten lines and shows a count of 5.
void sheetBeforePrint(TQRBand&, bool&)
{
    SheetState& s = *sheets;
    const int sheet = s.source.position();
    int count = 0;
    std::int64_t sum = 0;
    for (int r = 0; r < kFBListRowsPerSheet; ++r) {
        const int i = sheet * kFBListRowsPerSheet + r;
        RowLabels& l = s.labels[std::size_t(r)];
        // The same labels serve sheet after sheet, so unused lines must be cleared or they would
        // repeat the transfers of the sheet before.
        if (i >= s.rows.size()) {
            for (TQRLabel* t : {l.bank1, l.bank2, l.branch1, l.branch2, l.mark, l.number, l.kana, l.name, l.amount,
                                l.densin})
                t->text.clear();
            continue;
        }
        const TFBListRow& row = s.rows.at(i);
        // Long names are split over two lines, and the second piece starts where the first ends: 1
        // + 14 = 15 for the bank, 1 + 12 = 13 for the branch.
        l.bank1->text = funcMidByte(row.KinyuuMei, 1, 14);
        l.bank2->text = funcMidByte(row.KinyuuMei, 15, 20);
        l.branch1->text = funcMidByte(row.SitenMei, 1, 12);
        l.branch2->text = funcMidByte(row.SitenMei, 13, 20);
        l.mark->text = QStringLiteral("○");
        // The circle goes round one of two printed choices, 48.1 mm for account type 0 and 52.0 mm
        // otherwise. Setting top replaces the old place, so row and offset are added again: the
        // third line (r = 2) with no offset gives 72.1 or 76.0.
        l.mark->top = (row.KouzaSyumoku == 0 ? 48.1 : 52.0) + 12 * r + s.y;
        l.number->text = row.KouzaNo;
        l.kana->text = row.KouzaKN;
        l.name->text = row.KouzaNM;
        l.amount->text = money(row.Kingaku);
        l.densin->text = row.DensinKbn ? QStringLiteral("○") : QString();
        ++count;
        sum += row.Kingaku;
    }
    // Count and sum cover this sheet alone; the totals of the whole run were placed when the
    // report was built.
    s.sheetNo->text = QString::number(sheet + 1);
    s.sheetCount->text = money(count);
    s.sheetSum->text = money(sum);
}

}  // namespace

// Replaces the state of an earlier run, so a report still pointing into that state has to be freed
// before this is called.
void procFBListReportMake(const TFBListPrint& p, const QList<TFBListRow>& rows)
{
    sheets = std::make_unique<SheetState>();
    SheetState& s = *sheets;
    s.rows = rows;
    s.y = p.y;
    const int count = funcFBListSheets(int(rows.size()));
    // One record a sheet makes the detail band print once for each page.
    for (int i = 0; i < count; ++i)
        s.source.appendRow({i});

    // The offsets are added to one margin and taken from the opposite one, so the printable area
    // moves without changing size. Top and bottom add up to 25 mm whatever the offset, which
    // leaves 297 - 25 = 272 mm, the height of the band below.
    MyReport = funcReportCreate(QStringLiteral("ＭＳ 明朝"), 9, kPaperA4, p.y + 10, 15 - p.y, p.x + 20, 10 - p.x, 0,
                                false, false, false, true, false, false);
    MyReport->dataSource = &s.source;
    TQRBand* d = MyReport->detail();
    d->height = 272;
    // The fixed items stand at P and Q inside the band, as the sheet was
    // measured from the paper's edge with the margins already applied.
    const double P = p.x + 20, Q = p.y + 10;
    label(d, recordText(KaisyaDef.KaisyaKana), P + 4, Q + 21.5, 0, 9);
    label(d, recordText(KaisyaDef.KaisyaMei), P + 4, Q + 26.7, 0, 9);
    label(d, recordText(KaisyaDef.Tel), P + 20, Q + 31.5, 0, 9);
    // Used for the era year alone; month and day are printed as typed in the dialog. The refund
    // has its own date in the company record.
    const TDateTime payDay = p.kind == FBSalary  ? engine::kyuyoSikyu(KaisyaDef.KyuyoSyoriMM)
                             : p.kind == FBBonus ? engine::syoyoSikyu(KaisyaDef.SyoyoSyoriKai)
                                                 : TDateTime(KaisyaDef.NenchoSikyubi);
    label(d, eraYear(payDay), P + 103, Q + 30.6, 1, 9);
    label(d, QString::number(p.month), P + 117, Q + 30.6, 1, 9);
    label(d, QString::number(p.day), P + 130, Q + 30.6, 1, 9);
    label(d, QString::number(count), P + 144, Q + 31.4, 1, 9);
    s.sheetNo = label(d, QString(), P + 148, Q + 31.4, 0, 9);
    // Lines are 12 mm apart, so the fourth (r = 3) has its bank name at 50 + 36 = 86 mm. Texts
    // stay empty until the hook fills them.
    for (int r = 0; r < kFBListRowsPerSheet; ++r) {
        RowLabels& l = s.labels[std::size_t(r)];
        const double top = 12.0 * r;
        l.bank1 = label(d, QString(), 6, 50 + top, 0, 10);
        l.bank2 = label(d, QString(), 6, 54.5 + top, 0, 10);
        l.branch1 = label(d, QString(), 32, 50 + top, 0, 10);
        l.branch2 = label(d, QString(), 32, 54.5 + top, 0, 10);
        l.mark = label(d, QString(), 55.5, 48.1 + top + p.y, 2, 10);
        l.number = label(d, QString(), 59, 52.1 + top, 0, 10);
        l.kana = label(d, QString(), 78, 48 + top, 0, 10);
        l.name = label(d, QString(), 78, 54 + top, 0, 10);
        l.amount = label(d, QString(), 152, 52.1 + top, 1, 10);
        l.densin = label(d, QString(), 159.5, 52.1 + top, 2, 10);
    }
    s.sheetCount = label(d, QString(), 119, 232, 1, 10);
    s.sheetSum = label(d, QString(), 152, 232, 1, 10);
    // The sum over all sheets is known already, so it is set once here, below the sheet's own
    // figures.
    std::int64_t sum = 0;
    for (const TFBListRow& r : rows)
        sum += r.Kingaku;
    label(d, money(rows.size()), 119, 242, 1, 10);
    label(d, money(sum), 152, 242, 1, 10);
    d->beforePrint = sheetBeforePrint;
}

void procPRFBDataList(int kind)
{
    const QString caption = title(kind);
    if (!funcTableOpen(caption))
        return;
    // Both pointers are declared before the clean-up object, which refers to them: locals are
    // destroyed in reverse order, so they still exist when it runs.
    std::unique_ptr<TmdlFBData> fbDialog;
    std::unique_ptr<TmdlPrintFuriMotoBank> printDialog;
    struct CleanUp {
        const QString& caption;
        std::unique_ptr<TmdlFBData>& fb;
        std::unique_ptr<TmdlPrintFuriMotoBank>& print;
        // Runs on every return below. The report goes first because it reads from sheets, and the
        // database error is caught since an exception leaving a destructor would end the program.
        ~CleanUp()
        {
            procFreeReport(MyReport);
            procFreeReportForm();
            sheets.reset();
            funcTableClose(caption);
            try {
                procFBListTableDelete();
            } catch (const db::DbError&) {
                // A table left in the process's own work folder goes with it.
            }
            print.reset();
            fb.reset();
        }
    } cleanUp{caption, fbDialog, printDialog};

    TFBChoice c;
    c.kind = kind;
    c.caption = caption;
    try {
        const db::Database company(QStringLiteral("Kelton"));
        // Both states are read whatever the kind, and reach the data gathering in c.
        c.salaryOpen = funcMikakuteiCheck(company, 0, KaisyaDef.KyuyoSyoriMM);
        c.bonusOpen = funcMikakuteiCheck(company, 1, KaisyaDef.SyoyoSyoriKai);
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("procFBDataCreate"));
        return;
    }
    FBRequestMode = true;
    fbDialog = std::make_unique<TmdlFBData>(QApplication::activeWindow());
    TmdlFBData& f = *fbDialog;
    f.setWindowTitle(caption);
    procFBDialogSetup(f, kind);
    // The dialog is shared with the making of the transfer file, so the parts the printed request
    // has no use for are hidden.
    f.gboxSyuturyoku->hide();
    f.gboxKpnlKyuyo->hide();
    f.gboxKpnlSyoyo->hide();
    f.resize(f.width(), 156);
    if (f.exec() != mrOk)
        return;
    // The hidden panels still supply the month or round; the refund has none and passes 0.
    c.kai = kind == FBSalary ? f.kpnlKyuyo->Stno() : kind == FBBonus ? f.kpnlSyoyo->Stno() : 0;
    c.furiMotoCD = FBFuriKey;
    TFBListPrint p;
    p.kind = kind;
    p.month = funcStrToInt(f.kedtMonth->text());
    p.day = funcStrToInt(f.kedtDay->text());
    // The offsets are stored in tenths of a millimetre: 15 moves the print by 1.5 mm.
    p.x = SysDef.XHosei / 10.0;
    p.y = SysDef.YHosei / 10.0;

    processing::TWindowNotice notice;
    EngineNoticeScope scope(notice);
    try {
        // Only the fees are kept; the file settings are the file's.
        TFBSettings s = funcFBSettingsRead();
        s.TesuuRyo1 = funcStrToInt(f.kedtdTesuuRyo1->Text());
        s.TesuuRyo2 = funcStrToInt(f.kedtdTesuuRyo2->Text());
        // The settings are read, changed and written back whole, so the other fields keep their
        // values. This comes before the account dialog, so the fees stay saved if that one is
        // cancelled.
        procFBSettingsWrite(s);

        PrnSikyuKbn = kind;
        printDialog = std::make_unique<TmdlPrintFuriMotoBank>(QApplication::activeWindow());
        TmdlPrintFuriMotoBank& d = *printDialog;
        d.setWindowTitle(caption);
        d.FormCreate();
        d.pnlLists->hide();
        d.gboxKikan->hide();
        d.gboxMakeDay->hide();
        d.pnlLeft->setGeometry(0, 0, 466, 60);
        d.pnlClient->move(0, 60);
        d.resize(466, 230);
        d.kedtdPrintBusuu->SetText(QStringLiteral("3"));

        // A first check by kind and round alone, to spare the user a dialog with nothing to print.
        // The rows are checked again after gathering, as that can still come out empty.
        if (funcFBSelectionCount(kind, c.kai) == 0) {
            funcMsgDlg(QStringLiteral("対象データがありません"), MsgKind::Information);
            return;
        }
        // The buttons wait for the employee list the dialog hides.
        for (QPushButton* b : {d.btnOk, d.btnPreview})
            b->setEnabled(true);
        // Two answers go on to the print, and the answer itself tells procReportOut later what to
        // do.
        const int result = d.exec();
        if (result != mrOk && result != mrYes)
            return;
        QList<TFBListRow> rows;
        {
            WaitCursor wait;
            rows = procFBListDataMake(c, PrnSortKind);
        }
        if (rows.isEmpty()) {
            funcMsgDlg(QStringLiteral("対象データがありません"), MsgKind::Information);
            return;
        }
        procFBListReportMake(p, rows);
        procReportOut(result);
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("procFBDataCreate"));
    }
}

}  // namespace wd::payreports
