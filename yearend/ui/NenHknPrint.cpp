/*
 * Prints a landscape A4 table of year-end figures, one employee to a row and twelve value columns
 * across. procNenHknListPrint checks the year, shows the dialog and gives listprint::output a
 * callback that builds the report with procNenHknListCreate. Headings, rules and empty labels are
 * drawn once, and the detail band's handler refills the same labels for each row. The report reads
 * lineRows through a bare pointer, so that file-wide list must stay until output has returned.
 */
#include "yearend/ui/NenHknPrint.h"

#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/forms/WaitCursor.h"
#include "foundation/printing/ListPrint.h"
#include "foundation/printing/gReport.h"
#include "foundation/printing/mDftPrForm.h"
#include "foundation/printing/mPrintForm1.h"
#include "platform/db/Database.h"
#include "platform/report/datasource.h"
#include "yearend/ui/FuyouPrints.h"
#include "yearend/ui/WindowParts.h"

#include <memory>

namespace wd::yearend {

namespace {

constexpr double kWidth = 262;
constexpr double kValueLeft = 42;
constexpr double kE = (kWidth - kValueLeft) / 12;
// Fifteen rows share 190 mm less the page heading of 20 and the column heading of 11: 159 / 15 =
// 10.6, and 0.2 off leaves 10.4. The 20 and the 11 must match the band heights set in
// procNenHknListCreate.
constexpr double kRow = (190.0 - 20 - 11) / 15 - 0.2;

std::unique_ptr<report::ListDataSource> lineRows;

// left is an anchor whose meaning follows alignment: with 0 the text starts there, with 1 it ends
// there, with 2 it is centred on it. The label takes the width its text needs.
TQRLabel* text(TQRBand* band, const QString& caption, double left, double top, int alignment, double size,
               int style = 0)
{
    TQRLabel* l = nullptr;
    procQRLabel(band, l, caption, left, top, 0, true, alignment, size, style);
    return l;
}

// The tops of one, two or three values of a column.
std::vector<double> tops(size_t n)
{
    if (n == 1)
        return {3.75};
    if (n == 2)
        return {1.0, 6.0};
    // Counts other than 1 and 2 get three tops, and the caller indexes them unchecked, so a column
    // may hold three values at most.
    return {0.3, 3.8, 7.3};
}

double cut2(double v)
{
    // Rounds down to a hundredth of a millimetre: 10.4 / 3 = 3.466 becomes 3.46.
    return std::floor(v * 100) / 100;
}

}  // namespace

bool procNenHknListCreate(const QList<int>& keys, int order, const QString& dateText)
{
    // Shared because the detail handler outlives this function and still reads the lines while
    // pages are being made.
    const auto lines = std::make_shared<std::vector<TNenHknListLine>>(
        funcNenHknListLines(db::Database(QStringLiteral("Kelton")), KaisyaDef, keys, order));
    if (lines->empty()) {
        funcMsgDlg(QStringLiteral("対象データが１件も登録されていません。"), MsgKind::Information);
        return false;
    }
    lineRows = std::make_unique<report::ListDataSource>(QStringList{QStringLiteral("Index")});
    // Row i stands for lines[i]. The handler goes by row position, so both must keep the same
    // length and order.
    for (int i = 0; i < int(lines->size()); ++i)
        lineRows->appendRow({i});
    MyReport = funcReportCreate(QStringLiteral("ＭＳ 明朝"), 10, kPaperA4, 10, 10, 20, 15, 1, false, true, true, true,
                                false, false);
    TQuickRep* r = MyReport;
    r->dataSource = lineRows.get();
    r->pageHeader()->height = 20;
    r->columnHeader()->height = 11;
    r->detail()->height = kRow;

    TQRBand* h = r->pageHeader();
    text(h, QStringLiteral("年調データ一覧表"), kWidth / 2, 2, 2, 16, fsBold);
    text(h, recordText(KaisyaDef.KaisyaMei), 0, 15, 0, 7);
    TQRLabel* pageLabel = text(h, QStringLiteral("Page:"), kWidth - 18, 10, 0, 7);
    if (!dateText.isEmpty())
        text(h, dateText, kWidth, 15, 1, 7);
    r->beforePrint = [] { PageCount = 0; };
    r->startPage = [pageLabel] {
        ++PageCount;
        pageLabel->text = QStringLiteral("Page:%1").arg(PageCount, 5);
    };

    TQRBand* c = r->columnHeader();
    procQRRect(c, MyPrintable, QColor(Qt::lightGray), 0, 0, kWidth, 11, 0, 0, 5);
    text(c, QStringLiteral("社員コード"), 7.5, 4.25, 2, 7);
    text(c, QStringLiteral("社員名"), 28.5, 4.25, 2, 7);
    // The outer index is the value column and the number beside a title is its top. The values
    // table below follows the same column order, so a column added or moved here must be changed
    // there too.
    const std::vector<std::vector<std::pair<const char*, double>>> heads = {
        {{"内）小規模共済", 4.25}},
        {{"新生命保険料", 0.5}, {"旧生命保険料", 4.25}, {"一般生保控除", 8}},
        {{"介護医療保険料", 1.5}, {"介護医療控除", 6.75}},
        {{"新年金保険料", 0.5}, {"旧年金保険料", 4.25}, {"個人年金控除", 8}},
        {{"生命保険料合計", 4.25}},
        {{"地震保険料", 1.5}, {"地震保険料控除", 6.75}},
        {{"旧長期損保料", 1.5}, {"旧長期損保控除", 6.75}},
        {{"地震保険料合計", 4.25}},
        {{"社会保険料控除", 1.5}, {"内）国民年金", 6.75}},
        {{"小規模共済掛金", 4.25}},
        {{"配偶者合計所得", 1.5}, {"配偶者特別控除", 6.75}},
        {{"住宅借入金控除", 4.25}},
    };
    for (size_t n = 0; n < heads.size(); ++n)
        for (const auto& [title, top] : heads[n])
            text(c, QString::fromUtf8(title), kValueLeft + double(n) * kE + kE / 2, top, 2, 7);

    // The ruling on the page: frame, heading, columns and rows.
    TQRBand* page = r->page();
    // Rulings are measured from the paper's edge, band contents from the band's own corner. Band x
    // 0 is page x 20, and the frame starts at 30, where the 11 mm column heading begins; hence 41
    // for the line under it.
    const double x0 = 20, x1 = 20 + kWidth, y0 = 30, yh = 41, y1 = 196;
    for (double y : {y0, y1})
        procQRLine(page, MyPrintable, ThinPenWidth, x0, y, kWidth, 0, 0, ThickBarWidth, 0, 3, 2);
    for (double x : {x0, x1})
        procQRLine(page, MyPrintable, ThinPenWidth, x, y0, 0, y1 - y0, 0, ThickBarWidth, 0, 2, 2);
    procQRLine(page, MyPrintable, ThinPenWidth, x0, yh, kWidth, 0, 0, 0, 0, 3, 1);
    for (double x : {x0 + 15, x0 + kValueLeft})
        procQRLine(page, MyPrintable, ThinPenWidth, x, y0, 0, y1 - y0, 0, 0, 0, 2, 1);
    for (int i = 1; i <= 11; ++i)
        procQRLine(page, MyPrintable, ThinPenWidth, x0 + kValueLeft + i * kE, y0, 0, y1 - y0, 0, 0, 0, 2, 1);
    for (int i = 1; i <= 14; ++i)
        procQRLine(page, MyPrintable, ThinPenWidth, x0, yh + 10.3 * i, kWidth, 0, 0, 0, 0, 3, 1);

    TQRBand* d = r->detail();
    // Columns 1 and 3 show three values and are cut in thirds, the columns of the next loop show
    // two and are halved. Both lists must agree with the sizes in values.
    for (int n : {1, 3})
        for (double f : {cut2(kRow / 3), cut2(kRow * 2 / 3)})
            procQRLine(d, MyPrintable, ThinPenWidth, kValueLeft + n * kE, f, kE, 0, 0, 0, 0, 3, 1);
    for (int n : {2, 5, 6, 8, 10})
        procQRLine(d, MyPrintable, ThinPenWidth, kValueLeft + n * kE, cut2(kRow / 2), kE, 0, 0, 0, 0, 3, 1);
    TQRLabel* code = text(d, QString(), 0.5, 3.75, 0, 7);
    TQRLabel* name = text(d, QString(), 15.5, 3.75, 0, 7);
    using Value = std::function<Yen(const TNenHknListLine&)>;
    const std::vector<std::vector<Value>> values = {
        {[](const TNenHknListLine& l) { return l.Values.KigyouKyosaiK; }},
        {[](const TNenHknListLine& l) { return l.Values.ISeimeiHoken; },
         [](const TNenHknListLine& l) { return l.Values.ISeimeiHoken2; },
         [](const TNenHknListLine& l) { return l.Koujo.ISeimeiKoujyo; }},
        {[](const TNenHknListLine& l) { return l.Values.KaigoHoken; },
         [](const TNenHknListLine& l) { return l.Koujo.KaigoKoujyo; }},
        {[](const TNenHknListLine& l) { return l.Values.NenkinHoken; },
         [](const TNenHknListLine& l) { return l.Values.NenkinHoken2; },
         [](const TNenHknListLine& l) { return l.Koujo.NenkinKoujyo; }},
        {[](const TNenHknListLine& l) { return l.Koujo.SeimeiKoujyo; }},
        {[](const TNenHknListLine& l) { return l.Values.SSongaiHoken; },
         [](const TNenHknListLine& l) { return l.Koujo.SSongaiKoujyo; }},
        {[](const TNenHknListLine& l) { return l.Values.LSongaiHoken; },
         [](const TNenHknListLine& l) { return l.Koujo.LSongaiKoujyo; }},
        {[](const TNenHknListLine& l) { return l.Koujo.SongaiKoujyo; }},
        {[](const TNenHknListLine& l) { return l.Values.SyahoSinkoku; },
         [](const TNenHknListLine& l) { return l.Values.KokuminNenkin; }},
        {[](const TNenHknListLine& l) { return l.Values.KigyouKyosai; }},
        {[](const TNenHknListLine& l) { return l.Values.HaiguSyotoku; },
         [](const TNenHknListLine& l) { return l.Koujo.HaiguTokuKoujyo; }},
        {[](const TNenHknListLine& l) { return l.Values.JyutakuKoujyo; }},
    };
    auto cells = std::make_shared<std::vector<std::pair<TQRLabel*, Value>>>();
    for (size_t n = 0; n < values.size(); ++n) {
        const std::vector<double> t = tops(values[n].size());
        // The x given is a right edge. For column 0 it is 50 + 9.17 = 59.17, a little over 1 mm
        // inside the column's rule at 42 + 18.33 = 60.33.
        for (size_t i = 0; i < values[n].size(); ++i)
            cells->push_back({text(d, QString(), double(n) * kE + 50 + kE / 2, t[i], 1, 7), values[n][i]});
    }
    d->beforePrint = [lines, code, name, cells](report::Band&, bool&) {
        // The position is raised to 0 if it is negative, so the index cannot wrap around when
        // converted to size_t.
        const TNenHknListLine& l = (*lines)[size_t(std::max(lineRows->position(), 0))];
        code->text = l.SyainCD;
        name->text = l.SyainNM;
        for (auto& [label, value] : *cells)
            label->text = ui::yenText(value(l));
    };
    return true;
}

void procNenHknListPrint(const QString& caption)
{
    // Called only for its exception: a year without rules ends here with a message, before the
    // dialog is shown.
    try {
        engine::yearEndRegime(KaisyaDef.SyoriNen, recordText(KaisyaDef.NendoNo));
    } catch (const engine::YearEndRuleError& e) {
        funcMsgDlg(e.message(), MsgKind::Error);
        return;
    }
    auto dialog = std::make_unique<TmdlPrintForm1>();
    dialog->setWindowTitle(caption);
    dialog->FormCreate();
    dialog->kcboxSort->clear();
    dialog->kcboxSort->addItems({QStringLiteral("社員順"), QStringLiteral("部門順")});
    dialog->kcboxSort->setCurrentIndex(0);
    dialog->gboxMakeDay->show();
    dialog->pnlLLeft2->hide();
    dialog->btnText->hide();
    dialog->btnCopy->hide();
    const int result = dialog->exec();
    if (result != mrOk && result != mrYes)
        return;
    // The chosen employees come back from the dialog as comma-separated text in a global; an empty
    // choice gives an empty list.
    QList<int> keys;
    for (const QString& k : PrnSelectKeys.split(QLatin1Char(','), Qt::SkipEmptyParts))
        keys << k.toInt();
    const QString date = dialog->ChkbDate->isChecked() ? funcListDateText(MakeDay, caption) : QString();
    const int order = PrnSortKind;
    const TPdfFormName pdfName(funcPdfFormName(QStringLiteral("年調データ一覧表"), TPdfPeriod::Year));
    WaitCursor wait;
    listprint::output(result, [&] { return procNenHknListCreate(keys, order, date); }, caption,
                      QStringLiteral("btnF3Click"));
    // Freed after output and not before, since the report reads its rows from here while it runs.
    lineRows.reset();
}

}  // namespace wd::yearend
