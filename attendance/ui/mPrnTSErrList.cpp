/*
 * Prints the missed-stamp list and the late/early list with one dialog, one page builder and one
 * print run; TTSErrKind picks the title, the columns and the data. The dialog leaves its choices
 * in PrnOption1 to PrnOption3, PrnSortKind and MakeDay, and is gone before procTSErrPrintRun
 * starts. That run has procErrDataMake prepare the data, opens the work tables through
 * TMyPrnClass4, and prints or previews the report built over them. The report must be freed before
 * the tables it reads, and the work files are deleted last.
 */
#include "attendance/ui/mPrnTSErrList.h"

#include "attendance/dmSG.h"
#include "attendance/uSGRec.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/uFolder.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/forms/WaitCursor.h"
#include "foundation/printing/ListPrint.h"
#include "foundation/printing/ReportDataSet.h"
#include "foundation/printing/gReport.h"
#include "foundation/printing/mPrintForm1.h"
#include "platform/db/Table.h"

#include <QButtonGroup>
#include <QRadioButton>

#include <memory>

namespace wd::attendance {

namespace {

const QString kWorkFolder = QStringLiteral("\\Holdra\\Kelton\\Db\\Temp");

// The printable width of the page and the ruled table on it, in
// millimetres of the paper.
constexpr double kWidth = 260;
// Paper coordinates, unlike the band texts, which count from the left margin at 20: a band
// position of 45 is 65 on the paper.
constexpr double kTableLeft = 20, kTableRight = 280, kTableTop = 30, kTableBottom = 198, kHeaderBottom = 40;
// Twenty rows fill the table under its header: 198 - 40 = 158 = 20 * 7.9.
constexpr double kRowPitch = 7.9;

// Column borders from the table's left edge, and the centres of the
// captions of fields "1" .. "13" ("5" has none).
struct TLayout {
    // Inner borders only; the outer edges at 0 and 260 are drawn separately as heavier bars.
    std::vector<double> borders;
    std::vector<std::pair<int, double>> captions;  // field, centre
    double nameLeft;
    double detailSize;
};

TLayout layoutOf(TTSErrKind kind)
{
    // Eight borders make nine columns here and eleven make twelve below, one for each caption, so
    // a border and a caption are added or removed together. A centre lies between its borders, as
    // 147.5 between 135 and 160. The fuller late/early table uses the smaller type.
    if (kind == TTSErrKind::Missing)
        return {{90, 135, 160, 180, 200, 215, 230, 245},
                {{1, 45}, {2, 110}, {3, 147.5}, {4, 170}, {6, 190}, {7, 207.5}, {8, 222.5}, {9, 237.5}, {10, 252.5}},
                92,
                10};
    return {{70, 105, 125, 140, 155, 170, 185, 200, 215, 230, 245},
            {{1, 35}, {2, 87.5}, {3, 115}, {4, 132.5}, {6, 147.5}, {7, 162.5}, {8, 177.5}, {9, 192.5}, {10, 207.5}, {11, 222.5},
             {12, 237.5}, {13, 252.5}},
            72,
            9};
}

// What one print holds: the work tables and the rows the report reads.
class TMyPrnClass4 {
public:
    TMyPrnClass4()
        : header(db::Database(QStringLiteral("KeltonTemp")), QStringLiteral("tHeader")),
          data(db::Database(QStringLiteral("KeltonTemp")), QStringLiteral("tData")), rows(data)
    {
    }
    // One caption per field of the header table's first record, so field "1" is at index 0. An
    // empty table gives an empty list.
    QStringList captions()
    {
        QStringList out;
        header.first();
        for (int i = 0; i < header.fieldCount() && !header.eof(); ++i)
            out << header.field(i).asString();
        return out;
    }
    // The order of these members matters: rows is built over data, so data must be constructed
    // before it and destroyed after it.
    db::Table header;
    db::Table data;
    ReportDataSet rows;
};
// The late/early list's holds the same.
using TMyPrnClass2 = TMyPrnClass4;

QString monthLine(int year, int month)
{
    // A nonzero GengoKubun prints the western year; otherwise the year is given in the Japanese
    // era.
    if (KaisyaDef.GengoKubun != 0)
        return QString::asprintf("%4d 年 %2d 月度", year, month);
    // The month's last day decides the era, so a month in which the era changes takes the new one:
    // January 1989 counts as Heisei, which began on the 8th. Day 1 stands in when no last day is
    // known.
    const int last = funcLastDay(year, month);
    return funcGenDtToGengo(QString(), 1, encodeDate(year, month, last > 0 ? last : 1)) + QString::asprintf(" 年 %2d 月度", month);
}

}  // namespace

// ---------------------------------------------------------------------------
// The dialog

TmdlPrnTSErrList::TmdlPrnTSErrList(QWidget* parent) : TmdlDefaultPrintForm1(parent)
{
    setObjectName(QStringLiteral("mdlPrnTSErrList"));
    setWindowTitle(QStringLiteral("打刻漏れチェックリスト"));
    gboxMonth = new QGroupBox(QStringLiteral("月選択"), pnlLeft);
    gboxMonth->setObjectName(QStringLiteral("gboxMonth"));
    gboxMonth->setGeometry(8, 8, 440, 52);
    rgrpYear = new QButtonGroup(this);
    const char* years[] = {"前年", "当年"};
    for (int i = 0; i < 2; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(years[i]), gboxMonth);
        r->setGeometry(8 + i * 56, 22, 54, 20);
        // The button ids carry meaning: 0 is the previous year, 1 the current one, and the year is
        // later worked out from them.
        rgrpYear->addButton(r, i);
    }
    connect(rgrpYear, &QButtonGroup::idClicked, this, [this](int) { rgrpYearClick(); });
    pnlKikan = new TKikanPanel(gboxMonth);
    pnlKikan->setObjectName(QStringLiteral("pnlKikan"));
    pnlKikan->setGeometry(128, 20, 300, 24);
    pnlKikan->SetKikan(12);
    pnlKikan->OnMouseUp = [this](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { pnlKikanMouseUp(); };
    gboxSort = new QGroupBox(QStringLiteral("並び順"), pnlLeft);
    gboxSort->setObjectName(QStringLiteral("gboxSort"));
    gboxSort->setGeometry(8, 66, 170, 52);
    kcboxSort = new TKeyComboBox(gboxSort);
    kcboxSort->setObjectName(QStringLiteral("kcboxSort"));
    kcboxSort->setGeometry(8, 20, 150, 22);
    MakeDayGroup.Create(pnlLeft, 184, 66);
}

void TmdlPrnTSErrList::FormCreate()
{
    TmdlDefaultPrintForm1::FormCreate();
    // Checking a button in code does not raise idClicked, so opening the dialog leaves the period
    // in SGPeriod unchanged.
    rgrpYear->button(SGPeriod.SGYear == SGPeriod.SGSyoriYY ? 1 : 0)->setChecked(true);
    const int month = std::clamp(SGPeriod.SGMonth, 1, 12);
    pnlKikan->SetStno(month);
    pnlKikan->SetEdno(month);
    kcboxSort->clear();
    kcboxSort->addItems({QStringLiteral("社員順"), QStringLiteral("部門順"), QStringLiteral("帳票グループ順")});
    kcboxSort->setCurrentIndex(0);
    MakeDayGroup.Setup(windowTitle());
}

void TmdlPrnTSErrList::procInitForm(const QString& caption, int orderIndex)
{
    setWindowTitle(caption);
    // Call this after FormCreate: until then the order box is empty and any index is ignored. An
    // index out of range keeps the present order.
    if (orderIndex >= 0 && orderIndex < kcboxSort->count())
        kcboxSort->setCurrentIndex(orderIndex);
}

void TmdlPrnTSErrList::rgrpYearClick()
{
    // With SGSyoriYY 2024, id 0 gives 2023; any other id, also -1 for none checked, gives 2024.
    const int year = SGPeriod.SGSyoriYY - (rgrpYear->checkedId() == 0 ? 1 : 0);
    procSyoriYMSet(year, std::clamp(pnlKikan->Stno(), 1, 12));
}

void TmdlPrnTSErrList::pnlKikanMouseUp()
{
    // One month: the cell last chosen.
    pnlKikan->SetEdno(pnlKikan->Stno());
    procSyoriYMSet(SGPeriod.SGYear, std::clamp(pnlKikan->Stno(), 1, 12));
}

void TmdlPrnTSErrList::btnOkClick()
{
    // Everything the print needs is stored in globals here, since procTSErrPrintRun and
    // procErrReportMake never see the dialog: PrnOption1 says whether the date is printed,
    // PrnOption2 is the year and PrnOption3 the month.
    TmdlDefaultPrintForm1::btnOkClick();
    MakeDay = MakeDayGroup.Date();
    PrnOption1 = MakeDayGroup.ChkbDate->isChecked() ? 1 : 0;
    PrnOption2 = SGPeriod.SGSyoriYY - (rgrpYear->checkedId() == 0 ? 1 : 0);
    PrnOption3 = std::clamp(pnlKikan->Stno(), 1, 12);
    // Order values by box position; the clamp turns -1 for no choice into position 0.
    static const int sorts[] = {0, 5, 7};
    PrnSortKind = sorts[std::clamp(kcboxSort->currentIndex(), 0, 2)];
}

// ---------------------------------------------------------------------------
// The page

void procErrReportMake(TTSErrKind kind, TDataSet* rows, const QStringList& captions)
{
    const TLayout l = layoutOf(kind);
    MyReport = funcReportCreate(QStringLiteral("ＭＳ 明朝"), 10, kPaperA4, 10, 10, 20, 15, 1, false, true, true, true, false, false);
    // The report does not take over the rows: the caller keeps them alive until procFreeReport.
    MyReport->dataSource = rows;

    TQRBand* h = MyReport->pageHeader();
    h->height = 20;
    const QString title = kind == TTSErrKind::Missing ? QStringLiteral("打刻漏れチェックリスト") : QStringLiteral("遅早退チェックリスト");
    procQRLabel(h, MyPrintable, title, 0, 2, kWidth, false, 2, 16, fsBold);
    procQRLabel(h, MyPrintable, monthLine(PrnOption2, PrnOption3), 0, 10, kWidth, false, 2, 10, fsBold);
    procQRLabel(h, MyPrintable, recordText(KaisyaDef.KaisyaMei), 0, 5, 0, true, 0, 10, 0);
    procQRLabel(h, MyPageLabel, QStringLiteral("Page:"), 242, 10, 0, true, 0, 10, 0);
    procPageNoHook(MyReport);
    if (PrnOption1 == 1)
        procQRLabel(h, MyPrintable, funcMakeDayText(MakeDay, QString()), kWidth, 15, 0, true, 1, 10, 0);

    TQRBand* c = MyReport->columnHeader();
    c->height = 10;
    procQRRect(c, MyPrintable, ShadeColor, 0, 0, kWidth, 10, 0, 1, 5);
    // value() gives an empty text when the header has fewer fields, so a short header leaves a
    // caption blank instead of reading past the list.
    for (const auto& [field, centre] : l.captions)
        listprint::label(c, captions.value(field - 1), centre, 3, 2, 10);

    TQRBand* d = MyReport->detail();
    // Twenty lines of 8 mm take the 160 mm left on the page: 210 less the margins of 10 and 10,
    // the header of 20 and the column header of 10.
    d->height = 8;
    auto text = [&](int field, double left, int alignment) {
        procQRDBText2(d, MyPrintable, rows, QString::number(field), QString(), left, 2.45, alignment, l.detailSize, 0);
    };
    // Fields 1 and 2 are set flush left; the loop below centres the others under their captions
    // and skips these two so they are not printed twice.
    text(1, 2, 0);
    text(2, l.nameLeft, 0);
    for (const auto& [field, centre] : l.captions)
        if (field > 2)
            text(field, centre, 2);

    // The ruled table, on the page itself.
    TQRBand* page = funcReportBand(MyReport);
    const double width = kTableRight - kTableLeft, height = kTableBottom - kTableTop;
    listprint::bar(page, kTableLeft, kTableTop, width);
    listprint::bar(page, kTableLeft, kTableBottom, width);
    listprint::bar(page, kTableLeft, kHeaderBottom, width);
    listprint::vbar(page, kTableLeft, kTableTop, height);
    listprint::vbar(page, kTableRight, kTableTop, height);
    // Nineteen lines part twenty rows; the last is at 190.1, and a twentieth would fall on the
    // bottom bar at 198. They are drawn for the page, so a short list still gets a full table.
    for (int i = 1; i <= 19; ++i)
        listprint::hline(page, kTableLeft, kHeaderBottom + kRowPitch * i, width);
    for (double x : l.borders)
        listprint::vline(page, kTableLeft + x, kTableTop, height);
}

// ---------------------------------------------------------------------------
// A print

bool procTSErrPrintRun(TTSErrKind kind, int modalResult)
{
    WaitCursor wait;
    bool printed = false;
    // Declared outside the block so that the name for the month's PDF lasts through the print and
    // the closing of the report.
    const TPdfFormName pdfName(funcPdfFormName(
        kind == TTSErrKind::Missing ? QStringLiteral("打刻漏れチェックリスト") : QStringLiteral("遅早退チェックリスト"), TPdfPeriod::Month,
        PrnOption2, PrnOption3));
    {
        const TReportScope report;
        try {
            const db::Database company(QStringLiteral("Kelton"));
            const TSGTablesOpen tables(company);
            // A count of 0 ends in the message and false; the work tables are opened only when
            // there is something to print.
            if (procErrDataMake(company, kind, PrnOption2, PrnOption3, PrnSortKind) == 0) {
                funcMsgDlg(QStringLiteral("印刷対象のデータがありませんでした。"), MsgKind::Warning);
            } else {
                TMyPrnClass4 holder;
                procErrReportMake(kind, &holder.rows, holder.captions());
                procPrnSettingSet();
                // mrOk prints and returns what funcReportPrint reports. Any other result previews
                // and counts as printed, whatever is done in the preview.
                if (modalResult == mrOk)
                    printed = funcReportPrint(MyReport);
                else {
                    procReportPreview(MyReport);
                    printed = true;
                }
                // Must come before the end of this block, where holder and the rows MyReport
                // points to are destroyed.
                procFreeReport(MyReport);
            }
        } catch (const db::DbError& e) {
            procDBEngineError(e, QString(), QStringLiteral("procPrnTSErrList"));
        }
    }
    // Stands after the block, when the work tables are closed again, and is reached also when
    // there was no data or a database error was shown.
    funcFileDelete(kWorkFolder, QStringLiteral("t"), QStringLiteral("*"));
    return printed;
}

namespace {

void printList(TTSErrKind kind, const QString& caption, int orderIndex, QWidget* parent)
{
    int result = mrCancel;
    {
        // The inner block destroys the dialog before the print begins; only its result and the
        // stored choices remain.
        TmdlPrnTSErrList dialog(parent);
        dialog.FormCreate();
        dialog.procInitForm(caption, orderIndex);
        result = dialog.exec();
    }
    // mrYes is the preview; a cancelled dialog touches no data.
    if (result == mrOk || result == mrYes)
        procTSErrPrintRun(kind, result);
}

}  // namespace

void procPrnTSErrList(int orderIndex, QWidget* parent)
{
    printList(TTSErrKind::Missing, QStringLiteral("打刻漏れチェックリスト"), orderIndex, parent);
}

void procPrnTiSouTaiList(int orderIndex, QWidget* parent)
{
    printList(TTSErrKind::TiSouTai, QStringLiteral("遅早退チェックリスト"), orderIndex, parent);
}

}  // namespace wd::attendance
