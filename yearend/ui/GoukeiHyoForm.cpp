/*
 * Builds and outputs two year-end reports through the global MyReport: a company totals sheet
 * placed by a layout file, and a ruled list with one row per employee and a closing total. The
 * print entry reads the dialog and passes its choices to one of two run functions, which collect
 * the data, construct a form, call its Make and then output. Make only lays out bands and installs
 * handlers; the changing texts and the sums are filled in while the report runs. Those handlers
 * point back into the form, so it has to stay alive until output returns.
 */
#include "yearend/ui/GoukeiHyoForm.h"

#include "foundation/core/SysRecords.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/printing/ListPrint.h"
#include "foundation/printing/gReport.h"
#include "foundation/printing/mDftPrForm.h"
#include "foundation/printing/mPrint.h"
#include "platform/db/Database.h"
#include "yearend/NenchoPrintKit.h"

#include <QApplication>

#include <memory>

namespace wd::yearend {

namespace {

using listprint::label;

// The page header both share: the title over the width, the year, the
// company, the page number and the creation date.
void header(const QString& title, double width, double yearTop, double companyTop, double pageLeft,
            const QString& nendo, const QString& creationDate)
{
    // Takes its band from MyReport, so each Make has to create the report before calling this.
    // Align 2 centres a text on x and 1 ends it there, hence width / 2 for the title and width for
    // the date.
    TQRBand* h = MyReport->pageHeader();
    h->height = 20;
    label(h, title, width / 2, 2, 2, 16, fsBold);
    label(h, nendo, width / 2, yearTop, 2, 10, fsBold);
    label(h, recordText(KaisyaDef.KaisyaMei), 0, companyTop, 0, 10);
    procQRLabel(h, MyPageLabel, QStringLiteral("Page:"), pageLeft, 10, 0, true, 0, 10, 0);
    procPageNoHook(MyReport);
    if (!creationDate.isEmpty())
        label(h, creationDate, width, 15, 1, 10);
}

struct Texts {
    QString nendo, creationDate;
};
// Both texts come back as finished strings, so the forms need no era table or database while they
// print.
Texts texts(TDateTime makeDay, bool printDate)
{
    const TEraTable eras(db::Database(QStringLiteral("KeltonHolder")));
    const bool western = KaisyaDef.GengoKubun != 0;
    return {funcNendoText(KaisyaDef.SyoriNen, western, eras),
            funcCreationDateText(makeDay, printDate, western, eras)};
}

// The list's columns.
constexpr double kListWidth = 175;
// The first and last rules are the list's edges. The positions in Make follow these by hand:
// captions sit midway, such as 38.5 between 20 and 57, and amounts end 1 short of a rule, such as
// 82 before 83. Moving a rule means moving its texts too.
constexpr double kListRules[] = {0, 20, 57, 83, 109, 119, 175};
// Thirty rows share the 242 left under the two headers, about 8.07 each; a taller row puts fewer
// on a page.
constexpr double kListRow = 242.0 / 30;

// Draws both the top and the bottom edge, so the last row on a page is closed even when nothing
// follows it.
void listRules(TQRBand* band, double height)
{
    listprint::hline(band, 0, 0, kListWidth);
    listprint::hline(band, 0, height, kListWidth);
    for (double x : kListRules)
        listprint::vline(band, x, 0, height);
}

}  // namespace

TGokeiHyoForm::TGokeiHyoForm(TGokeiHyoData data, TLayoutFile layout, QString nendo, QString creationDate,
                             int companyKey)
    : data_(std::move(data)), layout_(std::move(layout)), nendo_(std::move(nendo)),
      creationDate_(std::move(creationDate)), company_({QStringLiteral("SearchKey")})
{
    // Exactly one row, so the detail band, which is the whole sheet, prints once.
    company_.appendRow({companyKey});
}

void TGokeiHyoForm::Make()
{
    MyReport = funcReportCreate(QStringLiteral("ＭＳ 明朝"), 10, kPaperA4, 10, 15, 20, 10, 0, false, true, true, true,
                                false, false);
    // The report holds the address of a member, so the form may neither move nor end before the
    // output does.
    MyReport->dataSource = &company_;
    header(QString::fromUtf8(kGokeiHyoCaption), 170, 10, 10, 152, nendo_, creationDate_);
    MyReport->columnHeader()->height = 0;
    TQRBand* d = MyReport->detail();
    d->height = 252;
    TLayoutBuild how;
    how.Dialect = TLayoutDialect::B;
    // A line of length -1 in the layout file is stretched to these two, so they have to match the
    // header's width and the detail's height.
    how.FullWidth = 170;
    how.FullHeight = 252;
    copy_ = procLayoutBuild(d, layout_, how);
    // Blanks the labels first, since a pass with fewer cells than slots would otherwise keep old
    // text: with 40 slots and 38 cells the last two stay empty. A slot is null where the layout
    // gave it no label.
    d->beforePrint = [this](report::Band&, bool&) {
        copy_.Clear();
        for (const auto& [field, l] : copy_.Bound)
            l->text = company_.fieldValue(field).toString();
        // A file with fewer labels than cells fills what it holds.
        for (size_t i = 0; i < copy_.Slots.size() && i < data_.Cells.size(); ++i)
            if (copy_.Slots[i])
                copy_.Slots[i]->text = data_.Cells[i];
    };
}

TTeisyutuListForm::TTeisyutuListForm(std::vector<TTeisyutuLine> lines, QString nendo, QString creationDate)
    : lines_(std::move(lines)), nendo_(std::move(nendo)), creationDate_(std::move(creationDate)),
      rows_({QStringLiteral("Index")})
{
    // Only the position goes into the data source; the records stay in lines_. The loop reads the
    // member because the parameter has already been moved from.
    for (size_t i = 0; i < lines_.size(); ++i)
        rows_.appendRow({int(i)});
}

void TTeisyutuListForm::Make()
{
    MyReport = funcReportCreate(QStringLiteral("ＭＳ 明朝"), 10, kPaperA4, 10, 15, 20, 10, 0, false, true, true, true,
                                true, false);
    MyReport->dataSource = &rows_;
    header(QString::fromUtf8(kTeisyutuListCaption), kListWidth, 8, 15, 157, nendo_, creationDate_);

    TQRBand* ch = MyReport->columnHeader();
    ch->height = 10;
    TQRPrintable* p = nullptr;
    procQRRect(ch, p, ShadeColor, 0, 0, kListWidth, 10, 0, 0, 5);
    listRules(ch, 10);
    const std::pair<double, const char16_t*> caps[] = {{10, u"社員番号"}, {38.5, u"氏　　名"},   {70, u"支払金額"},
                                                        {96, u"源泉徴収税額"}, {114, u"提出"}, {147, u"理由"}};
    for (const auto& [x, t] : caps)
        label(ch, QString::fromUtf16(t), x, 3, 2, 10);

    TQRBand* d = MyReport->detail();
    d->height = kListRow;
    listRules(d, kListRow);
    TQRLabel* code = label(d, QString(), 1, 3, 0, 10);
    TQRLabel* name = label(d, QString(), 22, 3, 0, 10);
    TQRLabel* pay = label(d, QString(), 82, 3, 1, 10);
    TQRLabel* tax = label(d, QString(), 108, 3, 1, 10);
    TQRLabel* mark = label(d, QString(), 114, 3, 2, 10);
    std::array<TQRLabel*, 3> reasons{};
    // Three small lines at 0.25, 2.75 and 5.25, which together fit the 8.07 row.
    for (int i = 0; i < 3; ++i)
        reasons[size_t(i)] = label(d, QString(), 120, 0.25 + 2.5 * i, 0, 7);
    // The label pointers are captured by value because this runs after Make has returned. The
    // current row's Index picks the record out of lines_.
    d->beforePrint = [=, this](report::Band&, bool&) {
        const TTeisyutuLine& l = lines_[size_t(rows_.fieldValue(QStringLiteral("Index")).toInt())];
        ++count_;
        code->text = l.SyainCD;
        name->text = l.SyainNM;
        pay->text = funcYen(l.Pay, "#,##0");
        tax->text = funcYen(l.Tax, "#,##0");
        const TTeisyutuReason r = funcTeisyutuReason(l.Kbn);
        mark->text = r.Mark;
        for (int i = 0; i < 3; ++i)
            reasons[size_t(i)]->text = r.Lines[size_t(i)];
        // Summed as the numbers printed, never read back from the labels.
        paySum_ += l.Pay;
        taxSum_ += l.Tax;
    };

    TQRBand* s = MyReport->summary();
    s->height = kListRow;
    listRules(s, kListRow);
    TQRLabel* count = label(s, QString(), 38.5, 3, 2, 10);
    TQRLabel* paySum = label(s, QString(), 82, 3, 1, 10);
    TQRLabel* taxSum = label(s, QString(), 108, 3, 1, 10);
    // Runs after the detail rows, when the count and the sums are complete.
    s->beforePrint = [=, this](report::Band&, bool&) {
        count->text = QStringLiteral("合計（人数%1人）").arg(count_);
        paySum->text = funcYen(paySum_, "#,##0");
        taxSum->text = funcYen(taxSum_, "#,##0");
    };
    // Each pass starts from zero. If the same report ran twice without this, 12 people would be
    // counted as 24 and the sums would double.
    MyReport->beforePrint = [this] {
        PageCount = 0;
        count_ = 0;
        paySum_ = 0;
        taxSum_ = 0;
    };
}

bool funcGokeiHyoRun(int result, TDateTime makeDay, bool printDate)
{
    const QString caption = QString::fromUtf8(kGokeiHyoCaption);
    try {
        // Read before any data work, so an unreadable layout ends the run at once with its own
        // message.
        TLayoutFile layout;
        try {
            layout = funcLayoutRead(QStringLiteral("GokeiHyo.txt"), TLayoutDialect::B);
        } catch (const TLayoutFileError& e) {
            funcMsgDlg(e.message(), MsgKind::Error);
            return false;
        }
        const db::Database company(QStringLiteral("Kelton"));
        const std::optional<int> companyKey = funcKaisyaKey(company);
        if (!companyKey) {
            funcMsgDlg(QStringLiteral("対象データがありません。"), MsgKind::Information);
            return false;
        }
        TNenchoRun run(caption);
        TGokeiHyoData data;
        // The data step is reached only when the run is ready; either failure ends without output.
        if (!run.Ready() || !procGokeiHyoData(run, data))
            return false;
        const Texts t = texts(makeDay, printDate);
        TGokeiHyoForm form(std::move(data), std::move(layout), t.nendo, t.creationDate, *companyKey);
        // Declared after form and therefore destroyed before it, while the members the report
        // points at still exist.
        TReportScope reportScope;
        form.Make();
        return funcReportOutput(result);
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("procPRGokeiHyoShiryo"));
    }
    return false;
}

bool funcTeisyutuListRun(bool all, int result, TDateTime makeDay, bool printDate)
{
    try {
        TNenchoRun run(QString::fromUtf8(kTeisyutuListCaption));
        std::vector<TTeisyutuLine> lines;
        if (!run.Ready() || !procTeisyutuListData(run, all, lines))
            return false;
        // An empty selection ends with a notice instead of a list that has only headers and a zero
        // total.
        if (lines.empty()) {
            funcMsgDlg(QStringLiteral("対象データがありません。"), MsgKind::Information);
            return false;
        }
        const Texts t = texts(makeDay, printDate);
        TTeisyutuListForm form(std::move(lines), t.nendo, t.creationDate);
        TReportScope reportScope;
        form.Make();
        return funcReportOutput(result);
    } catch (const db::DbError& e) {
        procDBEngineError(e, QString::fromUtf8(kGokeiHyoCaption), QStringLiteral("procPRGokeiHyoShiryo"));
    }
    return false;
}

void procPRGokeiHyoShiryo()
{
    auto dialog = std::make_unique<TmdlPrint>(QApplication::activeWindow());
    TmdlPrint& d = *dialog;
    d.setWindowTitle(QString::fromUtf8(kGokeiHyoCaption));
    d.FormCreate();
    d.resize(d.width(), 305);
    d.gboxPrintSelect->show();
    const int result = d.exec();
    // Only the print and preview results go on; cancelling ends here.
    if (result != mrOk && result != mrYes)
        return;
    // Copied out now because d refers to a destroyed object once the dialog is reset. The choice
    // in all matters only to the list.
    const bool list = d.krbtnPrint2->isChecked();
    const bool all = d.chkMiteisyutu->isChecked();
    const bool printDate = d.ChkbDate->isChecked();
    dialog.reset();
    if (list)
        funcTeisyutuListRun(all, result, MakeDay, printDate);
    else
        funcGokeiHyoRun(result, MakeDay, printDate);
}

}  // namespace wd::yearend
