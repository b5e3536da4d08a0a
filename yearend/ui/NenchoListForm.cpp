/*
 * Lays a cross table of captions and columns out over A4 pages, or sends the same table to a text
 * file or the clipboard. The entry turns the dialog's answers into a choice; the run picks the
 * employees, recalculates them, reads the figures and crosses them before it looks at which output
 * was asked for. For paper, the form flattens the table into one data row per group and table row,
 * and the report's handlers turn the current data row back into positions in the table. The report
 * keeps pointers into the form, so the form must outlive the output.
 */
#include "yearend/ui/NenchoListForm.h"

#include "foundation/core/SysRecords.h"
#include "foundation/core/TextLines.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/printing/TextExport.h"
#include "foundation/printing/mDftPrForm.h"
#include "foundation/printing/mPrintForm1.h"
#include "foundation/printing/mText.h"
#include "platform/db/Database.h"
#include "yearend/NenchoPrintKit.h"
#include "yearend/ui/NenchoPrintParts.h"

#include <QApplication>

#include <array>
#include <memory>

namespace wd::yearend {

namespace {

// The 210 mm of the paper less the margins of 20 on the left and 10 on the right that ReportMake
// sets; the page grid runs from 20 to 200 accordingly.
constexpr double kWidth = 180.0;
// The body of a page divided by 50, for 49 rows.
constexpr double kRow = (272.0 - 20.0 - 10.0) / 50.0;

// With no width given the label sizes itself to its text and x is its anchor: the left edge for
// align 0, the right edge for 1, the centre for 2. With a width, the text is aligned inside x to x
// + width.
TQRLabel* label(TQRBand* band, const QString& text, double x, double y, int align, double size, int style = 0,
                double width = 0)
{
    TQRLabel* l = nullptr;
    procQRLabel(band, l, text, x, y, width, width <= 0, align, size, style);
    return l;
}

}  // namespace

TNenchoListForm::TNenchoListForm(const TMyPrnClass& table, QString nendo, QString creationDate)
    : rows_(table.RowCaptions()), columns_(table.Columns()), nendo_(std::move(nendo)),
      creationDate_(std::move(creationDate)), lines_({QStringLiteral("Group"), QStringLiteral("Row")})
{
    // One page a group of seven columns, every row on each; no empty page
    // after the last group.
    const int groups = (int(columns_.size()) + ColumnsAPage - 1) / ColumnsAPage;
    // The count is rounded up: 14 columns give 2 groups, 15 give 3, and none give no rows at all.
    // The rows of a group must stay together, because the change of Group is what breaks the page.
    for (int g = 0; g < groups; ++g)
        for (int r = 0; r < int(rows_.size()); ++r)
            lines_.appendRow({g, r});
}

// The handlers capture this and the data source is a member, so the form has to stay alive until
// the report has been output. Labels that change by page or row are created empty here and filled
// by the handlers.
void TNenchoListForm::ReportMake()
{
    MyReport = funcReportCreate(QStringLiteral("ＭＳ 明朝"), 10, kPaperA4, 10, 15, 20, 10, 0, false, true, true, true,
                                false, false);
    MyReport->dataSource = &lines_;
    MyReport->printIfEmpty = false;
    TQRBand* header = MyReport->pageHeader();
    header->height = 20;
    TQRBand* columns = MyReport->columnHeader();
    columns->height = 10;
    TQRBand* detail = MyReport->detail();
    detail->height = kRow;

    label(header, QString::fromUtf8(kNenchoListCaption), 0, 2, 2, 16, fsBold, kWidth);
    label(header, recordText(KaisyaDef.KaisyaMei), 0, 5, 0, 9);
    label(header, nendo_, 90, 8, 2, 9, fsBold);
    MyPageLabel = label(header, QString(), 162, 10, 0, 9);
    label(header, creationDate_, kWidth, 15, 1, 9);

    {
        TQRPrintable* s = nullptr;
        procQRRect(columns, s, ShadeColor, 0, 0, kWidth, 10, 0, ThinPenWidth, 5);
    }
    // Column j spans 22 mm from 26 + 22j, so the seventh ends at 180, the full width. Headings are
    // centred 11 mm in; amounts end at 47 + 22j, 1 mm short of the column's right edge.
    std::array<TQRLabel*, ColumnsAPage> codes{}, names{}, cells{};
    for (int j = 0; j < ColumnsAPage; ++j) {
        const double centre = 26 + 22 * j + 11;
        codes[size_t(j)] = label(columns, QString(), centre, 1, 2, 8);
        names[size_t(j)] = label(columns, QString(), centre, 5, 2, 8);
        cells[size_t(j)] = label(detail, QString(), 47 + 22 * j, 0.8, 1, 8);
    }
    TQRLabel* caption = label(detail, QString(), 1, 1, 0, 7);

    // The grid on the page itself, in paper millimetres; the rules between
    // the rows at the rows' own pitch.
    TQRBand* page = funcReportBand(MyReport);
    // The body starts at 40: the top margin of 10, the page header of 20 and the column header of
    // 10. With 49 rows of 4.84 mm the bottom rule falls at 277.16.
    const double bottom = 40 + kRow * double(rows_.size());
    for (double y : {30.0, 40.0, bottom}) {
        TQRPrintable* s = nullptr;
        procQRLine(page, s, 0, 20, y, kWidth, 0, 0, ThickBarWidth, 0, 3, 2);
    }
    for (double x : {20.0, 200.0}) {
        TQRPrintable* s = nullptr;
        procQRLine(page, s, 0, x, 30, 0, bottom - 30, 0, ThickBarWidth, 0, 2, 2);
    }
    // Starts at 1 and stops before the last row's end, since the thick rules already stand at 40
    // and at the bottom.
    for (size_t i = 1; i < rows_.size(); ++i) {
        TQRPrintable* s = nullptr;
        procQRLine(page, s, ThinPenWidth, 20, 40 + kRow * double(i), kWidth, 0, 0, 0, 0, 3, 1);
    }
    for (int k = 0; k < ColumnsAPage; ++k) {
        TQRPrintable* s = nullptr;
        procQRLine(page, s, ThinPenWidth, 46 + 22 * k, 30, 0, bottom - 30, 0, 0, 0, 2, 1);
    }

    // Each group of columns starts a page of its own.
    TQRGroup* group = funcGroupAdd(MyReport, QStringLiteral("Group"));
    group->header.height = 0;
    // Group 0 prints on the page already open; breaking there too would put a page in front of the
    // first group.
    group->header.beforePrint = [this](report::Band&, bool&) {
        if (lines_.fieldValue(QStringLiteral("Group")).toInt() > 0)
            MyReport->newPage();
    };
    MyReport->beforePrint = [] { PageCount = 0; };
    // The headings belong to the group of the data row current when the page starts. With 15
    // columns, group 2 begins at column 14, and its other six headings are set to empty so that
    // nothing stays from the page before.
    MyReport->startPage = [this, codes, names] {
        procPageNoPrint();
        const int g = lines_.fieldValue(QStringLiteral("Group")).toInt();
        for (int j = 0; j < ColumnsAPage; ++j) {
            const size_t c = size_t(g * ColumnsAPage + j);
            QString code, name;
            if (c < columns_.size()) {
                const TNenchoListColumn& col = columns_[c];
                const QString cut = funcTrim(funcLeftStr(col.Name, 14));
                // A column with Kbn -1 has its code above its name; the others have no code line,
                // so the name moves up and the head count takes the second line.
                if (col.Kbn == -1) {
                    code = col.CD;
                    name = cut;
                } else {
                    code = cut;
                    name = col.Cnt + QStringLiteral("名");
                }
            }
            codes[size_t(j)]->text = code;
            names[size_t(j)]->text = name;
        }
    };
    // The label pointers are captured by value because the arrays end with ReportMake. A column's
    // Cells are indexed by the caption's row number, so each column needs an entry for every
    // caption.
    detail->beforePrint = [this, cells, caption](report::Band&, bool&) {
        const int g = lines_.fieldValue(QStringLiteral("Group")).toInt();
        const int r = lines_.fieldValue(QStringLiteral("Row")).toInt();
        caption->text = rows_[size_t(r)];
        for (int j = 0; j < ColumnsAPage; ++j) {
            const size_t c = size_t(g * ColumnsAPage + j);
            cells[size_t(j)]->text = c < columns_.size() ? columns_[c].Cells[size_t(r)] : QString();
        }
    };
}

// Errors from the database are reported here and end in false, so the caller has nothing to catch
// for them.
bool funcNenchoListRun(const TNenchoListChoice& c)
{
    const QString caption = QString::fromUtf8(kNenchoListCaption);
    try {
        // Nothing chosen: nothing to list.
        if (c.Keys.isEmpty()) {
            funcMsgDlg(QStringLiteral("対象データがありません。"), MsgKind::Information);
            return false;
        }
        const db::Database company(QStringLiteral("Kelton"));
        TNenchoRun run(caption);
        // Sort 1 orders by department, any other value by code. The order of pick.Keys is the one
        // passed on to the recalculation and the reading.
        const TNenchoPick pick = run.Pick(c.Keys, jnBumon | jnNenchoData | jnSyubetu, c.Sort == 1 ? orBumon : orCode);
        if (pick.Keys.empty()) {
            funcMsgDlg(QStringLiteral("印刷対象のデータがありませんでした。"), MsgKind::Warning);
            procNenchoLeftOutShow(pick.LeftOut);
            return false;
        }
        // Must come before funcNenchoListRead, or the list would be built from the figures as they
        // stood before the recalculation.
        if (!run.Recalc(pick.Keys))
            return false;
        TMyPrnClass table;
        table.CrossDataMake(funcNenchoListRead(company, pick.Keys), c.Sort == 1);
        bool output = true;
        if (c.Result == mrAbort) {
            output = funcTextFileExport(table.TextLines(), c.FileName, c.Separator);
        } else if (c.Result == mrRetry) {
            // Every line, the last too, ends with a carriage return alone.
            procClipboardCopy(table.TextLines(), QStringLiteral("\r"));
        } else {
            const TEraTable eras(db::Database(QStringLiteral("KeltonHolder")));
            const bool western = KaisyaDef.GengoKubun == 1;
            TNenchoListForm form(table, funcNendoText(KaisyaDef.SyoriNen, western, eras),
                                 funcCreationDateText(c.MakeDay, c.PrintMakeDay, western, eras));
            // Declared after form and so destroyed before it, while the data source and the
            // handlers the report refers to still exist.
            TReportScope reportScope;
            form.ReportMake();
            output = funcReportOutput(c.Result);
        }
        // The employees left out are told only once there is an output; a run that ended without
        // one stays silent about them. Copying leaves output true.
        if (output)
            procNenchoLeftOutShow(pick.LeftOut);
        return output;
    } catch (const db::DbError& e) {
        procDBEngineError(e, QString(), QStringLiteral("procPRNenchoList"));
    }
    return false;
}

void procPRNenchoList(int kind)
{
    Q_UNUSED(kind);
    auto dialog = funcNenchoPrintDialog();
    dialog->gboxMakeDay->show();
    dialog->btnText->show();
    dialog->btnCopy->show();
    TNenchoListChoice c;
    c.Result = dialog->exec();
    if (c.Result == mrCancel)
        return;
    // The answers are copied into c while the dialog exists, since the date check box goes with it
    // at the reset below.
    c.Keys = funcKeyList(PrnSelectKeys);
    c.Sort = PrnSortKind;
    c.MakeDay = MakeDay;
    c.PrintMakeDay = dialog->ChkbDate->isChecked();
    dialog.reset();
    // Without employees no file is asked for; the run then reports the empty choice itself.
    // Cancelling the file dialog drops the whole list.
    if (c.Result == mrAbort && !c.Keys.isEmpty()) {
        TmdlText text(QApplication::activeWindow());
        text.FormCreate();
        text.kcboxCut->setCurrentIndex(0);
        if (text.exec() != mrOk)
            return;
        c.FileName = text.kedtFileName->text();
        c.Separator = funcSeparatorChar(text.kcboxCut->currentIndex());
    }
    funcNenchoListRun(c);
}

}  // namespace wd::yearend
