/*
 * Prints the annual and monthly-change ledgers and the list of monthly-change candidates, and puts
 * the ledgers out as a text file or clipboard copy. An entry procedure runs its dialog, settles
 * the working period, selects the rows and then builds the form in the global MyReport. The band
 * hooks run during the output, after the building function has returned, so they read their data
 * from the file-level pointers daicho and candidates. RunScope releases the report and that state
 * at the end of a run; the output therefore has to finish inside the entry procedure.
 */
#include "socialins/ui/SyahoDaichoForms.h"

#include "foundation/core/SysRecords.h"
#include "foundation/core/TextLines.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/forms/WaitCursor.h"
#include "foundation/forms/gProgressBar.h"
#include "foundation/forms/mDftForm.h"
#include "foundation/printing/ListPrint.h"
#include "foundation/printing/TextExport.h"
#include "foundation/printing/gReport.h"
#include "foundation/printing/mPrint.h"
#include "foundation/printing/mText.h"
#include "payreports/ui/PrintOutput.h"
#include "payreports/ui/mPrintGetudo.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/report/datasource.h"
#include "socialins/GradeTable.h"
#include "socialins/SyahoReport.h"
#include "socialins/uSyaho.h"

#include <QApplication>

#include <memory>

namespace wd::socialins {

namespace {

using listprint::label;

// The band width in millimetres: with the margins of 20 left and 10 right it makes up the 210 of
// an A4 sheet.
constexpr double kWidth = 180;

// The page header shared by the lists of this unit: title, company, page
// number and creation date at their places; the size of the small texts
// differs between the ledgers (8 point) and the candidates (10 point).
void pageHeader(const TDaichoHeader& h, double size)
{
    // Works on the global report, so funcReportCreate must have run before.
    TQRBand* b = MyReport->pageHeader();
    b->height = 20;
    procQRLabel(b, MyPrintable, h.title, 0, 2, kWidth, false, 2, 16, fsBold);
    label(b, recordText(KaisyaDef.KaisyaMei), 0, 15, 0, size);
    procQRLabel(b, MyPageLabel, QStringLiteral("Page:"), 162, 10, 0, true, 0, size, 0);
    procPageNoHook(MyReport);
    if (h.printDate) {
        const QString date = funcMakeDayText(h.makeDay, h.title);
        if (!date.isEmpty())
            label(b, date, kWidth, 15, 1, size);
    }
}

// Fills the top of a band over the full list width. Both forms add it before the headings of the
// same band.
void shade(TQRBand* band, double height, const QColor& colour)
{
    TQRPrintable* p = nullptr;
    procQRRect(band, p, colour, 0, 0, kWidth, height, 0, 0, 5);
}

// The state of one ledger print, read by its band events.
struct DaichoState {
    // lines, months and the rows of source run in parallel: index i is the same person in all
    // three.
    std::vector<TDaichoLine> lines;
    std::vector<std::array<QString, 3>> months;
    report::ListDataSource source;
    std::array<TQRLabel*, 3> monthHead{};
    TQRLabel *kenkoNo, *code, *name, *sex, *era, *birth, *jKenpo, *jKounen, *nKenpo, *nKounen, *mark;
    std::array<TQRLabel*, 3> pay{}, days{};
};
// Kept at file level because the hooks capture nothing. A new run replaces it and RunScope empties
// it.
std::unique_ptr<DaichoState> daicho;

// The index of the source's current row, kept within the data: with 3 rows, position -1 gives 0
// and position 3 gives 2. The count must not be 0, since count - 1 would wrap round to a huge
// index.
size_t currentRow(const report::ListDataSource& source, size_t count)
{
    const int p = source.position();
    return p < 0 ? 0 : std::min(size_t(p), count - 1);
}

}  // namespace

// Builds the ledger form. rows supplies the month headings and the number of details, lines the
// printed texts, so both must have the same length and order. The lines are copied, and the
// caller's vectors are not needed afterwards.
void procSyahoDaichoMake(const std::vector<TKaiteiRow>& rows, const std::vector<TDaichoLine>& lines,
                         const TDaichoHeader& h)
{
    daicho = std::make_unique<DaichoState>();
    DaichoState& s = *daicho;
    s.lines = lines;
    for (const TKaiteiRow& r : rows) {
        s.months.push_back(funcDaichoMonths(r));
        // The row is empty on purpose: the source only counts and steps, while the texts come from
        // lines by position.
        s.source.appendRow({});
    }
    MyReport = funcReportCreate(QStringLiteral("ＭＳ 明朝"), 10, kPaperA4, 10, 15, 20, 10, 0, false, true, true, true,
                                false, false);
    MyReport->dataSource = &s.source;
    pageHeader(h, 8);

    TQRBand* c = MyReport->columnHeader();
    c->height = 10;
    shade(c, 10, h.shade);
    // Alignment 2 takes x as the centre of the text. The employee code stands at 21, midway
    // between the column lines at 12 and 30 in band coordinates, which are 32 and 50 on the page.
    const struct {
        const char16_t* text;
        double x, y;
    } heads[] = {{u"保険証", 6, 1},      {u"番号", 6, 5.5},         {u"社員コード", 21, 3},
                 {u"被保険者氏名", 46.75, 3}, {u"性", 63.5, 1},       {u"別", 63.5, 5.5},
                 {u"生年月日", 74.5, 3},   {u"従前(等級)", 92.5, 1}, {u"健保", 88, 5.5},
                 {u"厚年", 97, 5.5},       {u"改定(等級)", 110.5, 1}, {u"健保", 106, 5.5},
                 {u"厚年", 115, 5.5},      {u"報酬月額(支払基礎日数)", 145.75, 1}, {u"改定", 176, 1},
                 {u"予定", 176, 5.5}};
    for (const auto& hd : heads)
        label(c, QString::fromUtf16(hd.text), hd.x, hd.y, 2, 8);
    const double monthX[3] = {128.25, 145.75, 163.25};
    for (size_t i = 0; i < 3; ++i)
        s.monthHead[i] = label(c, QString(), monthX[i], 5.5, 2, 8);
    // Takes the month names of the row the source stands on, so the headings can differ from page
    // to page.
    c->beforePrint = [](TQRBand&, bool&) {
        DaichoState& st = *daicho;
        // Guards currentRow, which needs at least one row.
        if (st.months.empty())
            return;
        const auto& m = st.months[currentRow(st.source, st.months.size())];
        for (size_t i = 0; i < 3; ++i)
            st.monthHead[i]->text = m[i];
    };

    // The grid of 25 rows on every page, whatever number of lines it holds.
    TQRBand* g = MyReport->page();
    // Page coordinates, measured from the paper's edge: the top margin 10 and the header 20 give
    // 30, the column header 10 gives 40, and 25 rows of 9.5 reach 277.5.
    constexpr double top = 30, body = 40, bottom = 277.5, pitch = 9.5;
    for (double y : {top, body, bottom})
        listprint::bar(g, 20, y, kWidth);
    for (double x : {20.0, 200.0})
        listprint::vbar(g, x, top, bottom - top);
    // 24 lines separate 25 rows; the outer edges are the heavier bars drawn above.
    for (int i = 1; i <= 24; ++i)
        listprint::hline(g, 20, body + i * pitch, kWidth);
    listprint::hline(g, 103.5, 35, 192 - 103.5);
    for (double x : {32.0, 50.0, 81.5, 85.5, 103.5, 121.5, 139.5, 192.0})
        listprint::vline(g, x, top, bottom - top);
    // These start at 35 because they divide only the lower half of a heading, such as the health
    // and pension grades below their common title.
    for (double x : {112.5, 130.5, 157.0, 174.5})
        listprint::vline(g, x, 35, bottom - 35);
    // Starts at the body, since the birth date's heading spans both the era and the date column.
    listprint::vline(g, 89, body, bottom - body);

    TQRBand* d = MyReport->detail();
    // 25 details take 241 mm, from 40 to 281, and the bottom margin begins at 297 - 15 = 282, so
    // the 26th person goes to a new page.
    d->height = 241.0 / 25;
    // Band x is page x less the left margin of 20: the name at 31 prints at 51, just right of the
    // line at 50.
    s.kenkoNo = label(d, QString(), 1, 3, 0, 8);
    s.code = label(d, QString(), 13, 3, 0, 8);
    s.name = label(d, QString(), 31, 3, 0, 8);
    s.sex = label(d, QString(), 63.5, 3, 2, 8);
    s.era = label(d, QString(), 67, 3, 2, 8);
    s.birth = label(d, QString(), 70, 3, 0, 8);
    s.jKenpo = label(d, QString(), 89.5, 3, 1, 8);
    s.jKounen = label(d, QString(), 98.5, 3, 1, 8);
    s.nKenpo = label(d, QString(), 107.5, 3, 1, 8);
    s.nKounen = label(d, QString(), 116.5, 3, 1, 8);
    // Right edges of the three month columns: 136 is 156 on the page, just inside the line at 157.
    // The pay stands above its days.
    const double payX[3] = {136, 153.5, 171};
    for (size_t i = 0; i < 3; ++i) {
        s.pay[i] = label(d, QString(), payX[i], 1, 1, 8);
        s.days[i] = label(d, QString(), payX[i], 5, 1, 8);
    }
    s.mark = label(d, QString(), 176, 3, 2, 8);
    d->beforePrint = [](TQRBand&, bool&) {
        DaichoState& st = *daicho;
        const TDaichoLine& l = st.lines[currentRow(st.source, st.lines.size())];
        st.kenkoNo->text = l.KenkoNO;
        st.code->text = l.SyainCD;
        st.name->text = l.SyainNM;
        st.sex->text = l.Sex;
        st.era->text = l.EraCode;
        st.birth->text = l.Birth;
        st.jKenpo->text = l.JyuzenKenpo;
        st.jKounen->text = l.JyuzenKounen;
        st.nKenpo->text = l.NewKenpo;
        st.nKounen->text = l.NewKounen;
        for (size_t i = 0; i < 3; ++i) {
            st.pay[i]->text = l.Pay[i];
            st.days[i]->text = l.Days[i];
        }
        st.mark->text = l.Mark;
    };
}

// With GengoKubun 1 the year is the western one, so 2024 and 4 give 2024年4月. Otherwise the era is
// taken from the month's last day, so that a month in which the era changes, such as January 1989,
// is named after the new one.
QString funcKaiteiMonthText(int year, int month, const QString& caption)
{
    if (KaisyaDef.GengoKubun == 1)
        return QString::number(year) + QStringLiteral("年") + QString::number(month) + QStringLiteral("月");
    return funcGenDtToGengo(caption, 0, encodeDate(year, month, funcLastDay(year, month))) + QStringLiteral("年")
           + QString::number(month) + QStringLiteral("月");
}

namespace {

struct ListState {
    struct Line {
        // Index 0 is the current health insurance, 1 the current pension, 2 the planned health
        // insurance and 3 the planned pension.
        QString code, name, heikin, grade[4], hyojun[4];
    };
    std::vector<Line> lines;
    report::ListDataSource source;
    std::array<TQRLabel*, 11> cells{};
};
// Plays the same part for the candidates' list as daicho does for the ledgers.
std::unique_ptr<ListState> candidates;

}  // namespace

// Builds the candidates' form. The texts are prepared completely before the report is created, so
// the hooks need neither rows nor grades. The year and month serve the subtitle alone and do not
// filter the rows.
void procGetsuHenListMake(const std::vector<TKaiteiRow>& rows, int year, int month, GradeTable& grades,
                          const TDaichoHeader& h)
{
    candidates = std::make_unique<ListState>();
    ListState& s = *candidates;
    for (const TKaiteiRow& r : rows) {
        ListState::Line l;
        l.code = r.SyainCD;
        l.name = r.SyainNM;
        l.heikin = funcYenText(r.HeikinZuiji);
        // A lookup returns the grades of both insurances for one amount, so the health grade is
        // taken from the health amount and the pension grade from the pension amount. The two
        // amounts stay empty here because the current ones are printed straight from the row.
        const TGradePair now{funcGradeOf(grades, r.JyuzenKenpo).kenko, funcGradeOf(grades, r.JyuzenKounen).konen, {}, {}};
        const TGradePair kenpo = funcGradeOf(grades, r.KaiteiKenpo);
        const TGradePair kounen = funcGradeOf(grades, r.KaiteiKounen);
        l.grade[0] = QString::number(now.kenko);
        l.hyojun[0] = funcYenText(r.JyuzenKenpo);
        l.grade[1] = QString::number(now.konen);
        l.hyojun[1] = funcYenText(r.JyuzenKounen);
        // The planned amounts are the table's amounts of the planned grades.
        l.grade[2] = QString::number(kenpo.kenko);
        l.hyojun[2] = funcYenText(kenpo.kenkoHyojun);
        l.grade[3] = QString::number(kounen.konen);
        l.hyojun[3] = funcYenText(kounen.konenHyojun);
        s.lines.push_back(l);
        s.source.appendRow({});
    }
    MyReport = funcReportCreate(QStringLiteral("ＭＳ 明朝"), 10, kPaperA4, 10, 15, 20, 10, 0, false, true, true, true,
                                true, false);
    MyReport->dataSource = &s.source;
    pageHeader(h, 10);
    procQRLabel(MyReport->pageHeader(), MyPrintable, funcKaiteiMonthText(year, month, h.title), 0, 10, kWidth, false, 2,
                10, fsBold);

    TQRBand* c = MyReport->columnHeader();
    c->height = 15;
    shade(c, 15, h.shade);
    const struct {
        const char16_t* text;
        double x, y;
    } heads[] = {{u"社員コード", 9, 5.5},  {u"社員名", 36, 5.5},          {u"報酬月額", 63, 5.5},
                 {u"現       在", 99, 0.5}, {u"健康保険", 85.5, 5.5},    {u"厚生年金保険", 112.5, 5.5},
                 {u"等級", 76.5, 10.5},    {u"標準報酬", 90, 10.5},      {u"等級", 103.5, 10.5},
                 {u"標準報酬", 117, 10.5}, {u"改 定 予 定", 153, 0.5},   {u"健康保険", 139.5, 5.5},
                 {u"厚生年金保険", 166.5, 5.5}, {u"等級", 130.5, 10.5}, {u"標準報酬", 144, 10.5},
                 {u"等級", 157.5, 10.5},   {u"標準報酬", 171, 10.5}};
    for (const auto& hd : heads)
        label(c, QString::fromUtf16(hd.text), hd.x, hd.y, 2, 10);

    TQRBand* g = MyReport->page();
    constexpr double top = 30, body = 45, bottom = 276.5;
    // 236 / 35 is about 6.743; less the correction it is 6.615, and 35 rows of that lead from 45
    // to the bottom line at 276.5.
    const double pitch = 236.0 / 35 - 0.128273809;
    for (double y : {top, body, bottom})
        listprint::bar(g, 20, y, kWidth);
    for (double x : {20.0, 200.0})
        listprint::vbar(g, x, top, bottom - top);
    for (int i = 1; i <= 34; ++i)
        listprint::hline(g, 20, body + i * pitch, kWidth);
    for (double y : {35.0, 40.0})
        listprint::hline(g, 92, y, 200 - 92);
    // The line at 146 parts the current values from the planned ones.
    for (double x : {38.0, 74.0, 92.0, 146.0})
        listprint::vline(g, x, top, bottom - top);
    // The lines start lower as the headings divide: from 35 between health insurance and pension,
    // from 40 between grade and standard amount.
    for (double x : {119.0, 173.0})
        listprint::vline(g, x, 35, bottom - 35);
    for (double x : {101.0, 128.0, 155.0, 182.0})
        listprint::vline(g, x, 40, bottom - 40);

    TQRBand* d = MyReport->detail();
    // 35 details take 236 mm and end at 281, just above the bottom margin at 282.
    d->height = 236.0 / 35;
    // Position and alignment per column, in the order of the texts array in the hook below. A new
    // column has to be added to both, and to the three sizes of 11.
    const struct {
        double x;
        int align;
    } cells[11] = {{1, 0}, {19, 0}, {71, 1}, {78, 1}, {98, 1}, {105, 1}, {125, 1}, {132, 1}, {152, 1}, {159, 1}, {179, 1}};
    for (size_t i = 0; i < 11; ++i)
        s.cells[i] = label(d, QString(), cells[i].x, 1.6, cells[i].align, 9);
    d->beforePrint = [](TQRBand&, bool&) {
        ListState& st = *candidates;
        const ListState::Line& l = st.lines[currentRow(st.source, st.lines.size())];
        const QString texts[11] = {l.code,      l.name,      l.heikin,    l.grade[0], l.hyojun[0], l.grade[1],
                                   l.hyojun[1], l.grade[2], l.hyojun[2], l.grade[3], l.hyojun[3]};
        for (size_t i = 0; i < 11; ++i)
            st.cells[i]->text = texts[i];
    };

    TQRBand* sum = MyReport->summary();
    // As tall as one detail: a page with 34 persons still has room for it, one with 35 has not.
    sum->height = 236.0 / 35;
    // The count is padded to seven characters, so 12 comes out with five spaces before it.
    label(sum, QStringLiteral("【合計") + QString::asprintf("%7d", int(rows.size())) + QStringLiteral("名】"), 19, 1.6, 0,
          9);
}

// ----------------------------------------------------------------- entries

namespace {

const QString kNoData = QStringLiteral("対象データがありません");

// Frees what a print run of this unit made, however it ends.
struct RunScope {
    ~RunScope()
    {
        // The report goes first, because it points to the data source held in daicho or
        // candidates.
        procFreeReport(MyReport);
        procFreeReportForm();
        daicho.reset();
        candidates.reset();
        // LineColor is global; the reset keeps a colour used in this run out of the next print.
        LineColor = Qt::black;
    }
};

// The text file or the clipboard copy of a ledger.
void daichoText(const std::vector<TKaiteiRow>& rows, bool zuiji, GradeTable& grades, const TEraTable& eras,
                bool file, const QString& fileName, QChar separator)
{
    // The lines are the same for both targets; file name and separator matter for the file alone.
    TTextLines lines;
    {
        WaitCursor wait;
        lines = funcDaichoText(rows, zuiji, grades, eras);
    }
    if (file)
        funcTextFileExport(lines, fileName, separator);
    else
        procClipboardCopy(lines, QStringLiteral("\r"));  // every line, the last too, ends with CR
}

// The text dialog of a text result: the file and separator; false when it
// was not confirmed.
bool askTextFile(QString& fileName, QChar& separator)
{
    TmdlText text(QApplication::activeWindow());
    text.FormCreate();
    text.kcboxCut->setCurrentIndex(0);
    // On any other result the caller's file name and separator stay untouched.
    if (text.exec() != mrOk)
        return false;
    fileName = text.kedtFileName->text();
    separator = funcSeparatorChar(text.kcboxCut->currentIndex());
    return true;
}

// The revision month of a month list's entry into the working period;
// false when the list offered none.
bool chosenMonth(const QString& entry)
{
    int y = 0, m = 0;
    if (!funcKaiteiEntryPeriod(entry, y, m))
        return false;
    // Written only for a readable entry, so a failed choice keeps the old period.
    SyahoWorkYY = y;
    SyahoWorkMM = m;
    return true;
}

}  // namespace

// Kind 1 is the monthly-change ledger, any other value the annual one. The dialog's result selects
// the output: mrAbort the text file, mrRetry the clipboard, the remaining results print or
// preview.
void procPRSyahoDaicho(int kind)
{
    const bool zuiji = kind == 1;
    const QString title = zuiji ? QStringLiteral("月額変更台帳") : QStringLiteral("算定基礎台帳");
    // Stands outside the try block, so the cleanup also follows an early return and a reported
    // database error.
    RunScope scope;
    try {
        const db::Database company(QStringLiteral("Kelton"));
        std::unique_ptr<TmdlDefaultPrintForm1> dialog;
        // Does not own the dialog; it reaches the month list, which the base class pointer cannot,
        // and is valid until dialog is reset.
        payreports::TmdlPrintGetudo* month = nullptr;
        TKeyCheckBox* dateTick = nullptr;
        if (zuiji) {
            auto d = std::make_unique<payreports::TmdlPrintGetudo>(QApplication::activeWindow());
            d->FormCreate();
            QStringList months;
            procSetKaiteiList(company, months, QString(), 0);
            d->kcmbGetudo->addItems(months);
            d->kcmbGetudo->setCurrentIndex(months.isEmpty() ? -1 : 0);
            // The creation date beside the month list.
            d->gboxMakeDay->move(d->gboxGetudo->geometry().right() + 8, d->gboxGetudo->y());
            month = d.get();
            dateTick = d->ChkbDate;
            dialog = std::move(d);
        } else {
            auto d = std::make_unique<TmdlPrint>(QApplication::activeWindow());
            d->FormCreate();
            dateTick = d->ChkbDate;
            dialog = std::move(d);
        }
        dialog->setWindowTitle(title);
        // These two buttons belong to the ledgers; the candidates' list leaves them as they are
        // and accepts no text result.
        dialog->btnText->show();
        dialog->btnCopy->show();
        const int result = dialog->exec();
        if (result == mrCancel || result == mrNone)
            return;
        TDaichoHeader h;
        h.title = title;
        h.printDate = dateTick->isChecked();
        h.makeDay = MakeDay;
        h.shade = payreports::funcColourChoice(*dialog);
        // The entry, like the colour and the date tick, must be read before the dialog is
        // destroyed.
        const QString entry = month ? month->kcmbGetudo->currentText() : QString();
        dialog.reset();

        QString fileName;
        QChar separator = u'\t';
        // Asked before the rows are selected, so cancelling the file dialog ends the run without
        // that work and with the working period unchanged.
        if (result == mrAbort && !askTextFile(fileName, separator))
            return;
        if (zuiji) {
            // The period has to be in the globals before the selection, as funcKaiteiRowsSelect is
            // given no month.
            if (!chosenMonth(entry)) {
                funcMsgDlg(kNoData, MsgKind::Information);
                return;
            }
        } else {
            procSetTeijiYM(company);
        }
        GradeTable grades;
        const TEraTable eras(db::Database(QStringLiteral("KeltonHolder")));
        TKaiteiChoice c;
        c.report = zuiji ? KaiteiReport::GetuHenDaicho : KaiteiReport::SanteiDaicho;
        c.teiji = !zuiji;
        std::vector<TKaiteiRow> rows;
        {
            WaitCursor wait;
            rows = funcKaiteiRowsSelect(company, grades, c);
        }
        // Returning here also keeps the band hooks from ever running with empty vectors.
        if (rows.empty()) {
            funcMsgDlg(kNoData, MsgKind::Information);
            return;
        }
        // Text results leave before a form is built.
        if (result == mrAbort || result == mrRetry) {
            daichoText(rows, zuiji, grades, eras, result == mrAbort, fileName, separator);
            return;
        }
        // One line per row in the same order, as procSyahoDaichoMake requires.
        std::vector<TDaichoLine> lines;
        for (const TKaiteiRow& r : rows)
            lines.push_back(funcDaichoLine(r, zuiji, grades, eras));
        procSyahoDaichoMake(rows, lines, h);
        // Has to run while scope is alive; the hooks read daicho during the output.
        payreports::procReportOut(result);
    } catch (const db::DbError& e) {
        procDBEngineError(e, title, QStringLiteral("procPRSyahoDaicho"));
    }
}

// Follows the ledger's course with a month list in all cases and without text results: a result
// other than mrOk or mrYes ends the run.
void procPRGetuHenList()
{
    const QString title = QStringLiteral("月額変更予定者確認表");
    RunScope scope;
    try {
        const db::Database company(QStringLiteral("Kelton"));
        auto d = std::make_unique<payreports::TmdlPrintGetudo>(QApplication::activeWindow());
        d->FormCreate();
        d->setWindowTitle(title);
        QStringList months;
        procSetKaiteiList(company, months, QString(), 0);
        d->kcmbGetudo->addItems(months);
        d->kcmbGetudo->setCurrentIndex(months.isEmpty() ? -1 : 0);
        d->gboxMakeDay->move(d->gboxGetudo->geometry().right() + 8, d->gboxGetudo->y());
        const int result = d->exec();
        if (result != mrOk && result != mrYes)
            return;
        TDaichoHeader h;
        h.title = title;
        h.printDate = d->ChkbDate->isChecked();
        h.makeDay = MakeDay;
        h.shade = payreports::funcColourChoice(*d);
        const QString entry = d->kcmbGetudo->currentText();
        d.reset();
        if (!chosenMonth(entry)) {
            funcMsgDlg(kNoData, MsgKind::Information);
            return;
        }
        // The month just chosen, kept for the subtitle of the form.
        const int year = SyahoWorkYY, month = SyahoWorkMM;
        GradeTable grades;
        TKaiteiChoice c;
        c.report = KaiteiReport::GetuHenList;
        c.teiji = false;
        std::vector<TKaiteiRow> rows;
        {
            WaitCursor wait;
            rows = funcKaiteiRowsSelect(company, grades, c);
        }
        // As with the ledger, the form is built only when there is at least one row.
        if (rows.empty()) {
            funcMsgDlg(kNoData, MsgKind::Information);
            return;
        }
        procGetsuHenListMake(rows, year, month, grades, h);
        payreports::procReportOut(result);
    } catch (const db::DbError& e) {
        procDBEngineError(e, title, QStringLiteral("procPRGetsuHenList"));
    }
}

}  // namespace wd::socialins
