/*
 * Prints the list of tax withheld too much or too little, optionally grouped by department with a
 * subtotal for each. The entry function takes the employees from the dialog, and the run function
 * picks and orders them, recalculates them and builds the form from the resulting lines. Make lays
 * out the bands once; its handlers then fill the labels row by row and add to a department sum and
 * a grand total. The group handling relies on the lines arriving in department order, so the same
 * sort value has to steer both the picking and the form.
 */
#include "yearend/ui/KabusokukinListForm.h"

#include "foundation/core/SysRecords.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/printing/mDftPrForm.h"
#include "foundation/printing/mPrintForm1.h"
#include "platform/db/Database.h"
#include "yearend/NenchoPrintKit.h"
#include "yearend/ui/NenchoPrintParts.h"

#include <memory>

namespace wd::yearend {

namespace {

constexpr double kWidth = 170.0;
// Amounts end 1 short of the rule to their right (102, 135 and 169 before 103, 136 and 170), so
// amounts() has to change along with these.
constexpr double kRules[] = {0, 22, 70, 103, 136, 170};
// Thirty lines a page of the body.
constexpr double kLine = (272.0 - 20.0 - 10.0) / 30.0;

// With a width above 0 the text is aligned inside a box starting at x, as the title is over the
// full 170; otherwise x itself is the point of alignment.
void label(TQRBand* band, TQRLabel*& l, const QString& text, double x, double y, int align, double size = 10,
           int style = 0, double width = 0)
{
    procQRLabel(band, l, text, x, y, width, width <= 0, align, size, style);
}
TQRLabel* label(TQRBand* band, const QString& text, double x, double y, int align, double size = 10, int style = 0,
                double width = 0)
{
    TQRLabel* l = nullptr;
    label(band, l, text, x, y, align, size, style, width);
    return l;
}
void hline(TQRBand* band, double y)
{
    TQRPrintable* s = nullptr;
    procQRLine(band, s, ThinPenWidth, 0, y, kWidth, 0, 0, 0, 0, 3, 1);
}
// Reads band->height, so the height has to be set before the call. With all false only the rules
// at 0 and 170 are drawn, which leaves a department's caption uncrossed.
void vlines(TQRBand* band, bool all = true)
{
    for (double x : kRules) {
        if (!all && x != 0 && x != kWidth)
            continue;
        TQRPrintable* s = nullptr;
        procQRLine(band, s, ThinPenWidth, x, 0, 0, band->height, 0, 0, 0, 2, 1);
    }
}
// The three amount labels of a line kind, right-aligned to their rules.
std::array<TQRLabel*, 3> amounts(TQRBand* band)
{
    return {label(band, QString(), 102, 3, 1), label(band, QString(), 135, 3, 1), label(band, QString(), 169, 3, 1)};
}
// The order has to match amounts(): withheld, over, under.
void show(const std::array<TQRLabel*, 3>& l, const TKabusokuAmounts& a)
{
    l[0]->text = funcYen(a.Gensen, "#,##0");
    l[1]->text = funcYen(a.Over, "#,##0");
    l[2]->text = funcYen(a.Under, "#,##0");
}

}  // namespace

TKabusokuForm::TKabusokuForm(std::vector<TKabusokuLine> lines, int sort, QString nendo, QString creationDate)
    : lines_(std::move(lines)), sort_(sort), nendo_(std::move(nendo)), creationDate_(std::move(creationDate)),
      rows_({QStringLiteral("Index"), QStringLiteral("BumonKey")})
{
    // BumonKey is repeated in the data source because the report's group works on a field of it;
    // everything else is looked up in lines_ through Index.
    for (size_t i = 0; i < lines_.size(); ++i)
        rows_.appendRow({int(i), lines_[i].BumonKey});
}

void TKabusokuForm::Make()
{
    MyReport = funcReportCreate(QStringLiteral("ＭＳ 明朝"), 10, kPaperA4, 10, 15, 20, 10, 0, false, true, true, true,
                                true, false);
    MyReport->dataSource = &rows_;
    TQRBand* header = MyReport->pageHeader();
    header->height = 20;
    TQRBand* columns = MyReport->columnHeader();
    columns->height = 10;
    TQRBand* detail = MyReport->detail();
    // (272 - 20 - 10) / 30 gives about 8.07. Heights are set before any rules are drawn, as vlines
    // reads them.
    detail->height = kLine;
    TQRBand* summary = MyReport->summary();
    summary->height = kLine;

    // Page header.
    label(header, QString::fromUtf8(kKabusokuCaption), 0, 2, 2, 16, fsBold, kWidth);
    label(header, nendo_, 85, 8, 2, 10, fsBold);
    label(header, recordText(KaisyaDef.KaisyaMei), 0, 10, 0);
    // The page label is a global, so it has to be replaced by the one belonging to this report;
    // its text starts empty.
    MyPageLabel = label(header, QString(), 152, 10, 0);
    label(header, QStringLiteral("ソート順：") + (sort_ == 1 ? QStringLiteral("部門順") : QStringLiteral("社員順")), 0, 15,
          0);
    label(header, creationDate_, kWidth, 15, 1);

    // Column header.
    {
        TQRPrintable* s = nullptr;
        procQRRect(columns, s, ShadeColor, 0, 0, kWidth, 10, 0, ThinPenWidth, 5);
        hline(columns, 0);
        hline(columns, 10);
        vlines(columns);
        const std::pair<double, const char*> caps[] = {
            {11, "社員番号"}, {47, "氏　　名"}, {86.5, "源泉徴収額"}, {119.5, "超過税額"}, {153, "不足税額"}};
        for (const auto& [x, t] : caps)
            label(columns, QString::fromUtf8(t), x, 3, 2);
    }

    // Detail.
    hline(detail, 0);
    hline(detail, kLine);
    vlines(detail);
    TQRLabel* code = label(detail, QString(), 2, 3, 0);
    TQRLabel* name = label(detail, QString(), 25, 3, 0);
    const auto lineAmounts = amounts(detail);

    // Departments, in department order.
    std::array<TQRLabel*, 3> footerAmounts{};
    // Only sort 1 gets a group. Without one, footerAmounts stays null and is never used, while the
    // detail handler still adds to department_ harmlessly.
    if (sort_ == 1) {
        TQRGroup* group = funcGroupAdd(MyReport, QStringLiteral("BumonKey"));
        TQRBand* gh = &group->header;
        gh->height = kLine;
        hline(gh, 0);
        vlines(gh, false);
        TQRLabel* caption = label(gh, QString(), 20, 3, 0);
        // A department starts here, so its sum is cleared before its first line is added. The
        // current row is already that first line, which is why its name can serve as the caption.
        gh->beforePrint = [this, caption](report::Band&, bool&) {
            department_ = {};
            const int i = rows_.fieldValue(QStringLiteral("Index")).toInt();
            caption->text = funcBumonCaption(lines_[size_t(i)].BumonNM);
        };
        TQRBand* footer = funcFooterBandAdd(MyReport, group);
        hline(footer, 0);
        vlines(footer);
        label(footer, QStringLiteral("部　門　計"), 47, 3, 2);
        footerAmounts = amounts(footer);
        // Shows what the detail rows have added since the group header cleared the sum.
        footer->beforePrint = [this, footerAmounts](report::Band&, bool&) { show(footerAmounts, department_); };
    }

    // Summary.
    hline(summary, 0);
    hline(summary, kLine);
    vlines(summary);
    label(summary, QStringLiteral("合　　　計"), 47, 3, 2);
    const auto summaryAmounts = amounts(summary);

    // Clears everything a pass accumulates, so running the report again does not add to the
    // earlier totals. Total() afterwards gives the sums of the latest pass.
    MyReport->beforePrint = [this] {
        PageCount = 0;
        department_ = {};
        total_ = {};
    };
    MyReport->startPage = [] { procPageNoPrint(); };
    // Each line goes into both sums here, before the footer and the summary read them. With over
    // amounts of 300 and 200 in one department and 100 in the next, the footers show 500 and 100
    // and the summary 600.
    detail->beforePrint = [this, code, name, lineAmounts](report::Band&, bool&) {
        const TKabusokuLine& l = lines_[size_t(rows_.fieldValue(QStringLiteral("Index")).toInt())];
        code->text = l.SyainCD;
        name->text = l.SyainNM;
        show(lineAmounts, l.Amounts);
        // The sums are kept as numbers, never read back from the labels.
        department_ += l.Amounts;
        total_ += l.Amounts;
    };
    summary->beforePrint = [this, summaryAmounts](report::Band&, bool&) { show(summaryAmounts, total_); };
}

bool funcKabusokukinListRun(const QList<int>& keys, int sort, int result, TDateTime makeDay, bool printMakeDay)
{
    const QString caption = QString::fromUtf8(kKabusokuCaption);
    try {
        const db::Database company(QStringLiteral("Kelton"));
        TNenchoRun run(caption);
        // Any sort other than 1 means employee order, the same test Make uses for its groups.
        const TNenchoPick pick = run.Pick(keys, jnBumon | jnNenchoData, sort == 1 ? orBumon : orCode);
        // Nobody remains to list, but those left out of the selection are still named so that the
        // user can see why.
        if (pick.Keys.empty()) {
            funcMsgDlg(QStringLiteral("対象データがありません"), MsgKind::Information);
            procNenchoLeftOutShow(pick.LeftOut);
            return false;
        }
        // Has to come before the lines are read below, so that they show the recalculated figures.
        if (!run.Recalc(pick.Keys))
            return false;
        const TEraTable eras(db::Database(QStringLiteral("KeltonHolder")));
        const bool western = KaisyaDef.GengoKubun == 1;
        TKabusokuForm form(funcKabusokuLines(company, pick.Keys), sort,
                           funcNendoText(KaisyaDef.SyoriNen, western, eras),
                           funcCreationDateText(makeDay, printMakeDay, western, eras));
        // Make is passed as a callback and builds the report from inside this call. The reference
        // to form holds because form lives until the call has returned.
        return funcNenchoReportOutput(result, pick.LeftOut, [&form] { form.Make(); });
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("procPRKabusokukinList"));
    }
    return false;
}

void procPRKabusokukinList()
{
    auto dialog = funcNenchoPrintDialog();
    dialog->gboxMakeDay->show();
    const int result = dialog->exec();
    if (result == mrCancel || (result != mrOk && result != mrYes))
        return;
    // The selection arrives through a global, not through the dialog object; an empty one ends
    // without a message.
    const QList<int> keys = funcKeyList(PrnSelectKeys);
    if (keys.isEmpty())
        return;
    // The checkbox has to be read before the dialog is destroyed.
    const bool printMakeDay = dialog->ChkbDate->isChecked();
    dialog.reset();
    funcKabusokukinListRun(keys, PrnSortKind, result, MakeDay, printMakeDay);
}

}  // namespace wd::yearend
