/*
 * Prints the list of social insurance premium changes and the notices handed to employees, and can
 * send the list to a text file or the clipboard instead. An entry function shows the dialog, turns
 * the chosen month into a working period, selects the rows and hands them to a maker. The maker
 * computes all cell texts up front and lays out MyReport; while printing, a detail hook only
 * copies the current row's texts into the labels. That hook reads file-level state, so the state
 * must stay alive until output ends. RunScope then releases the report and the state on every way
 * out.
 */
#include "socialins/ui/SyahoKaiteiForms.h"

#include "foundation/core/SysRecords.h"
#include "foundation/core/TextLines.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/forms/WaitCursor.h"
#include "foundation/forms/mDftForm.h"
#include "foundation/printing/ListPrint.h"
#include "foundation/printing/TextExport.h"
#include "foundation/printing/gReport.h"
#include "foundation/printing/mText.h"
#include "payreports/ui/PrintOutput.h"
#include "platform/core/cp932.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/report/datasource.h"
#include "socialins/GradeTable.h"
#include "socialins/uSyaho.h"
#include "socialins/ui/mPrintKaitei.h"

#include <QApplication>

#include <memory>

namespace wd::socialins {

namespace {

using listprint::label;

// Width between the left and right frame lines, which the list draws at 20 and 200 on the page.
constexpr double kWidth = 180;

// Clamps the source's position to a usable index: with 3 rows, -1 gives 0 and 5 gives 2. The count
// must be at least 1, since count - 1 would wrap at zero; the entries return before building a
// report when no row was selected.
size_t currentRow(const report::ListDataSource& source, size_t count)
{
    const int p = source.position();
    return p < 0 ? 0 : std::min(size_t(p), count - 1);
}

// An empty result means no date is wanted, and both makers then place no label at all.
QString creationDate(const TKaiteiHeader& h)
{
    return h.printDate ? funcMakeDayText(h.makeDay, h.title) : QString();
}

// Texts and labels of the list while it prints. The first index of cells is the current, revised
// or difference line, the second the column from left to right.
struct ItiranState {
    struct Line {
        QString kenkoNo, code, name;
        TKaiteiCells cells;
    };
    // Runs in step with source: one line and one appended row per employee, so the source's
    // position is also the index here.
    std::vector<Line> lines;
    report::ListDataSource source;
    TQRLabel *kenkoNo = nullptr, *code = nullptr, *name = nullptr;
    std::array<std::array<TQRLabel*, 9>, 3> cells{};
};
// Kept at file level because the print hook captures nothing and the report holds a bare pointer
// to the source inside. Building the list again replaces it.
std::unique_ptr<ItiranState> itiran;

// The notice's counterpart of the list state, with five premium columns instead of nine and the
// field captions already joined to the texts.
struct TuutiState {
    struct Line {
        QString kenkoNo, code, name;
        TKaiteiNotice cells;
    };
    std::vector<Line> lines;
    report::ListDataSource source;
    TQRLabel *kenkoNo = nullptr, *code = nullptr, *name = nullptr;
    std::array<std::array<TQRLabel*, 5>, 3> cells{};
};
std::unique_ptr<TuutiState> tuuti;

}  // namespace

// The revision month is first turned into a pay month by the company's collection setting. Year
// and month are both taken from that result, so a shift across the year end would show the right
// year.
QString funcKaiteiPayMonthText(int year, int month, const QString& caption)
{
    int y = 0, m = 0;
    procKaiteiPayMonth(year, month, KaisyaDef.CyousyuTaisyo, y, m);
    return funcKaiteiYearText(y, m, KaisyaDef.GengoKubun != 0, caption) + QStringLiteral("年") + QString::number(m)
           + QStringLiteral("月分");
}

void procKaiteiItiranMake(const std::vector<TKaiteiRow>& rows, GradeTable& grades, const TKaiteiHeader& h)
{
    itiran = std::make_unique<ItiranState>();
    ItiranState& s = *itiran;
    const TKaiteiCodes codes = funcKaiteiCodes();
    for (const TKaiteiRow& r : rows) {
        ItiranState::Line l;
        // A missing insurance number prints as blank, not as 0.
        l.kenkoNo = r.KenkoNONull ? QString() : QString::number(r.KenkoNO);
        l.code = r.SyainCD;
        l.name = r.SyainNM;
        l.cells = funcKaiteiListCells(funcKaiteiKeisan(r, h.burden, h.teiji, false, grades, codes), h.burden);
        s.lines.push_back(l);
        // The appended row carries no fields; it only makes the report step once per employee,
        // while the texts come from lines.
        s.source.appendRow({});
    }
    MyReport = funcReportCreate(QStringLiteral("ＭＳ 明朝"), 10, kPaperA4, 10, 15, 20, 10, 0, false, true, true, true,
                                false, false);
    MyReport->dataSource = &s.source;
    TQRBand* p = MyReport->pageHeader();
    p->height = 20;
    procQRLabel(p, MyPrintable, h.title, 0, 2, kWidth, false, 2, 16, fsBold);
    label(p, recordText(KaisyaDef.KaisyaMei), 0, 10, 0, 9);
    procQRLabel(p, MyPageLabel, QStringLiteral("Page:"), 162, 10, 0, true, 0, 9, 0);
    procPageNoHook(MyReport);
    procQRLabel(p, MyPrintable, funcKaiteiPayMonthText(h.year, h.month, h.title), 0, 10, kWidth, false, 2, 9, fsBold);
    static const char16_t* const burdens[3] = {u"負担区分：被保険者分", u"負担区分：事業主分", u"負担区分：全負担分"};
    // The clamp keeps the index inside the three captions, for instance when a combo box with no
    // selection gives -1.
    label(p, QString::fromUtf16(burdens[std::clamp(h.burden, 0, 2)]), 0, 15, 0, 9);
    const QString date = creationDate(h);
    if (!date.isEmpty())
        label(p, date, kWidth, 15, 1, 9);

    TQRBand* c = MyReport->columnHeader();
    c->height = 10;
    TQRPrintable* shade = nullptr;
    procQRRect(c, shade, h.shade, 0, 0, kWidth, 10, 0, 0, 5);
    const struct {
        const char16_t* text;
        double x, y;
    } heads[] = {{u"保険証番号／社員コード", 18, 1}, {u"社員名", 18, 5},      {u"健康保険", 76.5, 0.5},
                 {u"等級", 52.5, 5.5},            {u"報酬月額", 65, 5.5},  {u"保険料", 81, 5.5},
                 {u"介護保険", 97, 5.5},          {u"厚生年金", 125.5, 0.5}, {u"等級", 109.5, 5.5},
                 {u"報酬月額", 122, 5.5},         {u"保険料", 138, 5.5},   {u"厚年基金", 154, 3},
                 {u"保険料計", 171, 3}};
    for (const auto& hd : heads)
        label(c, QString::fromUtf16(hd.text), hd.x, hd.y, 2, 9);

    // The grid belongs to the page, not to the detail band, so it is drawn in full even when few
    // employees are left for the last page. Its coordinates count from the paper's edge.
    TQRBand* g = MyReport->page();
    // Sixteen employees share the space from 40 to 281: 241 / 16 = 15.0625.
    constexpr double row = 15.0625;
    for (double y : {30.0, 40.0, 281.0})
        listprint::bar(g, 20, y, kWidth);
    for (double x : {20.0, 200.0})
        listprint::vbar(g, x, 30, 251);
    // Fifteen dividers separate the sixteen employees; the first lies at 40 + 15.0625 - 0.1625 =
    // 54.9.
    for (int i = 1; i <= 15; ++i)
        listprint::bar(g, 20, 40 + row * i - 0.1625, kWidth);
    // Thin lines at the thirds of a row part the three value lines. Multiples of three are skipped
    // because the employee dividers already lie there, and starting at 56 leaves the number and
    // name area undivided.
    for (int j = 1; j <= 47; ++j)
        if (j % 3 != 0)
            listprint::hline(g, 56, 40 + row * j / 3 - 0.1625, 200 - 56);
    listprint::hline(g, 68, 35, 166 - 68);
    for (double x : {56.0, 68.0, 125.0, 166.0, 182.0})
        listprint::vline(g, x, 30, 251);
    // These start at 35, below the group titles, so that they do not cut through them; 35 + 246
    // ends on the same bottom line, 281, as 30 + 251.
    for (double x : {77.0, 93.0, 109.0, 134.0, 150.0})
        listprint::vline(g, x, 35, 246);

    TQRBand* d = MyReport->detail();
    // Must equal the grid's row height, or the texts drift away from the lines further down the
    // page.
    d->height = row;
    s.kenkoNo = label(d, QString(), 1, 3.5, 0, 9);
    label(d, QStringLiteral("／"), 16, 3.5, 0, 9);
    s.code = label(d, QString(), 19, 3.5, 0, 9);
    s.name = label(d, QString(), 1, 8.5, 0, 9);
    static const char16_t* const captions[3] = {u"現行", u"改定後", u"差"};
    const double tops[3] = {0.5, 5.5, 10.5};
    // Right edges for right-aligned figures, just short of the column lines: 72 is 92 on the page,
    // before the line at 93.
    const double rights[9] = {54, 72, 88, 104, 111, 129, 145, 161, 179};
    for (size_t i = 0; i < 3; ++i) {
        label(d, QString::fromUtf16(captions[i]), 42, tops[i], 2, 9);
        for (size_t k = 0; k < 9; ++k)
            s.cells[i][k] = label(d, QString(), rights[k], tops[i], 1, 9);
    }
    // Runs before a detail band prints and looks the state up again through itiran, so the state
    // must outlive the printing, not just this function.
    d->beforePrint = [](TQRBand&, bool&) {
        ItiranState& st = *itiran;
        const ItiranState::Line& l = st.lines[currentRow(st.source, st.lines.size())];
        st.kenkoNo->text = l.kenkoNo;
        st.code->text = l.code;
        st.name->text = l.name;
        for (size_t i = 0; i < 3; ++i)
            for (size_t k = 0; k < 9; ++k)
                st.cells[i][k]->text = l.cells[i][k];
    };
}

// Builds one notice per employee, four to a page. The burden is always the insured person's share,
// whatever the header says, because the notice tells employees about their own deduction.
void procKaiteiTuutiMake(const std::vector<TKaiteiRow>& rows, GradeTable& grades, const TKaiteiHeader& h)
{
    tuuti = std::make_unique<TuutiState>();
    TuutiState& s = *tuuti;
    const TKaiteiCodes codes = funcKaiteiCodes();
    for (const TKaiteiRow& r : rows) {
        TuutiState::Line l;
        l.kenkoNo = QStringLiteral("保険証番号：") + (r.KenkoNONull ? QString() : QString::number(r.KenkoNO));
        // Right-aligns the code in ten columns, counting CP932 bytes because a full-width
        // character takes two: "123" gets 7 spaces, two full-width digits get 6. A longer code
        // gets none and is not cut.
        const int pad = std::max(0, 10 - cp932::byteLength(r.SyainCD));
        l.code = QStringLiteral("社員コード：") + QString(pad, QLatin1Char(' ')) + r.SyainCD;
        l.name = QStringLiteral("社　員　名：") + r.SyainNM + QStringLiteral(" 様");
        l.cells = funcKaiteiNoticeCells(funcKaiteiKeisan(r, BurdenInsured, h.teiji, false, grades, codes));
        s.lines.push_back(l);
        s.source.appendRow({});
    }
    MyReport = funcReportCreate(QStringLiteral("ＭＳ 明朝"), 10, kPaperA4, 10, 15, 20, 10, 0, false, false, false, true,
                                false, false);
    MyReport->dataSource = &s.source;
    TQRBand* d = MyReport->detail();
    // A quarter of the 271 used on the page, 67.75, holds the whole notice: the table ends at 55
    // and the company name starts at 56.
    d->height = 271.0 / 4;
    procQRLabel(d, MyPrintable, h.title, 0, 10, kWidth, false, 2, 12, fsBold);
    const QString date = creationDate(h);
    if (!date.isEmpty())
        label(d, date, 178, 5, 1, 10);
    label(d, recordText(KaisyaDef.KaisyaMei), 178, 56, 1, 10);
    s.kenkoNo = label(d, QString(), 0, 19, 0, 10);
    s.code = label(d, QString(), 0, 23, 0, 10);
    s.name = label(d, QString(), 0, 27, 0, 10);
    label(d, QStringLiteral("あなたの社会保険料控除額が") + funcKaiteiPayMonthText(h.year, h.month, h.title)
                 + QStringLiteral("より"),
          70, 21, 0, 10);
    label(d, QStringLiteral("次の通り変更となりましたのでお知らせいたします。"), 70, 26, 0, 10);

    // The table: a caption row and three value rows, boxed.
    constexpr double top = 35, rowH = 5;
    // Four rows need five lines, from 35 to 55.
    for (int i = 0; i <= 4; ++i)
        listprint::hline(d, 0, top + rowH * i, kWidth);
    for (double x : {0.0, 30.0, 60.0, 90.0, 120.0, 150.0, 180.0})
        listprint::vline(d, x, top, rowH * 4);
    static const char16_t* const columns[5] = {u"健康保険", u"介護保険", u"厚生年金", u"厚生年金基金", u"合計"};
    static const char16_t* const rowsCaption[3] = {u"現行", u"改定後", u"差"};
    // Column centres: the first value column spans 30 to 60, centre 45, and the last 150 to 180,
    // centre 165.
    for (size_t k = 0; k < 5; ++k)
        label(d, QString::fromUtf16(columns[k]), 45 + 30.0 * double(k), 36, 2, 10);
    for (size_t i = 0; i < 3; ++i) {
        label(d, QString::fromUtf16(rowsCaption[i]), 15, 41 + 5.0 * double(i), 2, 10);
        for (size_t k = 0; k < 5; ++k)
            s.cells[i][k] = label(d, QString(), 59 + 30.0 * double(k), 41 + 5.0 * double(i), 1, 10);
    }
    d->beforePrint = [](TQRBand&, bool&) {
        TuutiState& st = *tuuti;
        const TuutiState::Line& l = st.lines[currentRow(st.source, st.lines.size())];
        st.kenkoNo->text = l.kenkoNo;
        st.code->text = l.code;
        st.name->text = l.name;
        for (size_t i = 0; i < 3; ++i)
            for (size_t k = 0; k < 5; ++k)
                st.cells[i][k]->text = l.cells[i][k];
    };
}

// Reads the period from the text after the asterisk in a month list entry. Without an asterisk or
// a valid date it returns false and leaves the outputs untouched.
bool funcKaiteiEntryChoice(const QString& entry, int& year, int& month, bool& teiji)
{
    const int star = entry.indexOf(QLatin1Char('*'));
    if (star < 0)
        return false;
    const TDateTime date = funcStrToDate(funcTrim(entry.mid(star + 1)));
    if (date == 0)
        return false;
    // A space right after the asterisk marks the annual determination. It is tested on the
    // untrimmed text, since trimming for the date conversion drops it.
    teiji = entry.mid(star + 1).startsWith(QLatin1Char(' '));
    int d = 0;
    decodeDate(date, year, month, d);
    return true;
}

// ----------------------------------------------------------------- entries

namespace {

// Shown both when the month list offers no entry and when the selection finds no employee.
const QString kNoData = QStringLiteral("対象データがありません");

// Cleans up on every return and after an exception caught in the entry. The report goes first
// because it still points into the states' sources. LineColor is global, so it is set back to
// black for later drawing.
struct RunScope {
    ~RunScope()
    {
        procFreeReport(MyReport);
        procFreeReportForm();
        itiran.reset();
        tuuti.reset();
        LineColor = Qt::black;
    }
};

// The dialog of both reports with its month list filled; the list's choice
// and the notice's fixed burden applied by the caller.
std::unique_ptr<TmdlPrintKaitei> kaiteiDialog(const db::Database& company, const QString& title)
{
    auto d = std::make_unique<TmdlPrintKaitei>(QApplication::activeWindow());
    d->setWindowTitle(title);
    d->FormCreate();
    QStringList months;
    procSetKaiteiListTeiji(company, months, QStringLiteral("改定"));
    d->kcmbGetudo->addItems(months);
    // With no months nothing is selected; the entry text then has no asterisk and setPeriod
    // refuses it.
    d->kcmbGetudo->setCurrentIndex(months.isEmpty() ? -1 : 0);
    d->KcmbKubun->setCurrentIndex(0);
    d->kcmbSort->setCurrentIndex(0);
    return d;
}

// The working period of the chosen entry; the annual determination is the
// July of the entry's year (the year the list offered), not of the year in
// process. False when the list offered no entry.
bool setPeriod(const QString& entry, TKaiteiHeader& h)
{
    if (!funcKaiteiEntryChoice(entry, h.year, h.month, h.teiji))
        return false;
    SyahoWorkYY = h.year;
    // Only the working month becomes July; h.month keeps the entry's own month for the heading. An
    // annual entry dated September gives 7 here and 9 there.
    SyahoWorkMM = h.teiji ? 7 : h.month;
    return true;
}

}  // namespace

// The dialog's result picks the output: mrAbort writes a text file, mrRetry copies to the
// clipboard, cancel or none ends the run, and other results go on to the report output.
void procPRSyahoKaiteiItiranList()
{
    const QString title = QStringLiteral("社会保険料改定通知一覧表");
    RunScope scope;
    try {
        const db::Database company(QStringLiteral("Kelton"));
        auto d = kaiteiDialog(company, title);
        d->btnText->show();
        d->btnCopy->show();
        const int result = d->exec();
        if (result == mrCancel || result == mrNone)
            return;
        TKaiteiHeader h;
        h.title = title;
        h.burden = d->KcmbKubun->currentIndex();
        h.printDate = d->ChkbDate->isChecked();
        h.makeDay = MakeDay;
        h.shade = payreports::funcColourChoice(*d);
        TKaiteiChoice c;
        c.report = KaiteiReport::KaiteiItiran;
        c.revisedOnly = d->ChkbKaitei->isChecked();
        c.sort = d->kcmbSort->currentIndex();
        const QString entry = d->kcmbGetudo->currentText();
        // The dialog is released only after its choices have been copied out, and before the next
        // window opens.
        d.reset();

        QString fileName;
        QChar separator = u'\t';
        // The file name and separator are asked for before the selection, so cancelling here costs
        // no database work.
        if (result == mrAbort) {
            TmdlText text(QApplication::activeWindow());
            text.FormCreate();
            text.kcboxCut->setCurrentIndex(0);
            if (text.exec() != mrOk)
                return;
            fileName = text.kedtFileName->text();
            separator = funcSeparatorChar(text.kcboxCut->currentIndex());
        }
        if (!setPeriod(entry, h)) {
            funcMsgDlg(kNoData, MsgKind::Information);
            return;
        }
        // Known only once setPeriod has read the entry, and needed by the selection below.
        c.teiji = h.teiji;
        GradeTable grades;
        // Declared outside the block so that the rows survive it, while the wait cursor ends
        // before a message can appear.
        std::vector<TKaiteiRow> rows;
        {
            WaitCursor wait;
            rows = funcKaiteiRowsSelect(company, grades, c);
        }
        if (rows.empty()) {
            funcMsgDlg(kNoData, MsgKind::Information);
            return;
        }
        // Text and clipboard output use the selected rows directly and return without building a
        // report.
        if (result == mrAbort || result == mrRetry) {
            TTextLines lines;
            {
                WaitCursor wait;
                lines = funcKaiteiItiranText(rows, h.burden, h.teiji, grades, funcKaiteiCodes());
            }
            if (result == mrAbort)
                funcTextFileExport(lines, fileName, separator);
            else
                procClipboardCopy(lines, QStringLiteral("\r"));  // every line, the last too, ends with CR
            return;
        }
        procKaiteiItiranMake(rows, grades, h);
        // A named object, so it lives until procReportOut has returned; an unnamed temporary would
        // be gone before the output starts.
        const TPdfFormName pdfName(funcPdfFormName(title, TPdfPeriod::Month, h.year, h.month));
        payreports::procReportOut(result);
    } catch (const db::DbError& e) {
        procDBEngineError(e, title, QStringLiteral("procPRSyahoKaiteiItiranList"));
    }
}

// Prints the notices. Unlike the list it continues only on mrOk or mrYes, as it has no text or
// clipboard output.
void procPRSyahoKaiteiList()
{
    const QString title = QStringLiteral("社会保険料改定通知書");
    RunScope scope;
    try {
        const db::Database company(QStringLiteral("Kelton"));
        auto d = kaiteiDialog(company, title);
        d->NoticeLayout();
        const int result = d->exec();
        if (result != mrOk && result != mrYes)
            return;
        TKaiteiHeader h;
        h.title = title;
        h.printDate = d->ChkbDate->isChecked();
        h.makeDay = MakeDay;
        TKaiteiChoice c;
        c.report = KaiteiReport::KaiteiTuuti;
        // Fixed here, whereas the list takes it from a check box: notices are selected for revised
        // employees only.
        c.revisedOnly = true;
        c.sort = d->kcmbSort->currentIndex();
        const QString entry = d->kcmbGetudo->currentText();
        // The returned shade is dropped because the notice has no shaded area. The call needs the
        // dialog, so it must stay before the reset.
        payreports::funcColourChoice(*d);
        d.reset();
        if (!setPeriod(entry, h)) {
            funcMsgDlg(kNoData, MsgKind::Information);
            return;
        }
        c.teiji = h.teiji;
        GradeTable grades;
        std::vector<TKaiteiRow> rows;
        {
            WaitCursor wait;
            rows = funcKaiteiRowsSelect(company, grades, c);
        }
        if (rows.empty()) {
            funcMsgDlg(kNoData, MsgKind::Information);
            return;
        }
        procKaiteiTuutiMake(rows, grades, h);
        const TPdfFormName pdfName(funcPdfFormName(title, TPdfPeriod::Month, h.year, h.month));
        payreports::procReportOut(result);
    } catch (const db::DbError& e) {
        procDBEngineError(e, title, QStringLiteral("procPRSyahoKaiteiList"));
    }
}

}  // namespace wd::socialins
