/*
 * Prints the list of insurance premiums per employee for a pay month or a bonus round, with
 * department subtotals on request. procPrnHokeIchi runs the dialog, gathers the employees' lines
 * and gives them to procHokeIchiMake, which turns them into a flat sequence of printed rows and
 * builds the report around it. While the report is output, its band hooks look up the current row
 * in the shared state, so state has to outlive the report. The dialog blocks printing for a period
 * that is not started or already finalised.
 */
#include "socialins/ui/HokeIchiForms.h"

#include "foundation/core/ClosingFlags.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/forms/WaitCursor.h"
#include "foundation/forms/mDftForm.h"
#include "foundation/printing/ListPrint.h"
#include "foundation/printing/gReport.h"
#include "payreports/ui/PrintOutput.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/report/datasource.h"
#include "shell/WindowRegistry.h"

#include <QApplication>

#include <memory>

namespace wd::socialins {

namespace {

const QString kCaption = QStringLiteral("保険料一覧表");

}  // namespace

TmdlPrnHokeIchi::TmdlPrnHokeIchi(QWidget* parent) : TmdlPrintForm1(parent)
{
    setObjectName(QStringLiteral("mdlPrnHokeIchi"));
    gboxSikyu = new QGroupBox(QStringLiteral("出力対象"), pnlLTop);
    // The second row: the first holds the order and the creation date.
    gboxSikyu->setGeometry(8, 56, 452, 50);
    cboxKyuyo = new TKeyRadioButton(gboxSikyu);
    cboxKyuyo->setText(QStringLiteral("給与"));
    cboxKyuyo->setGeometry(8, 20, 60, 22);
    cboxSyoyo = new TKeyRadioButton(gboxSikyu);
    cboxSyoyo->setText(QStringLiteral("賞与"));
    cboxSyoyo->setGeometry(72, 20, 60, 22);
    lblJyotai = new QLabel(gboxSikyu);
    // Room for the longest reason why nothing can be printed.
    lblJyotai->setGeometry(136, 20, 310, 22);
    lblJyotai->setStyleSheet(QStringLiteral("color: red"));
    // Both buttons share one handler. QRadioButton emits clicked for the user's clicks and not for
    // setChecked, so code that sets a button has to call the handler itself.
    for (TKeyRadioButton* b : {cboxKyuyo, cboxSyoyo})
        connect(b, &QRadioButton::clicked, this, &TmdlPrnHokeIchi::cboxKyuyoClick);
}

void TmdlPrnHokeIchi::FormCreate()
{
    TmdlPrintForm1::FormCreate();
    // Refilling the box changes its index several times; with signals blocked, no handler runs on
    // a half-filled form.
    kcboxSort->blockSignals(true);
    kcboxSort->clear();
    kcboxSort->addItems({QStringLiteral("社員順"), QStringLiteral("部門順")});
    kcboxSort->setCurrentIndex(0);
    kcboxSort->blockSignals(false);
    cboxKyuyo->setChecked(true);
    const TKaisyaDef& k = KaisyaDef;
    try {
        const db::Database company(QStringLiteral("Kelton"));
        // Reads one numbered column, for example KyuyoStart4 for April. A table without a row
        // counts as false.
        auto flag = [&](const char* field, int n) {
            db::Query q(company, QStringLiteral("SELECT %1%2 FROM \"tKakutei.DB\"").arg(QLatin1String(field)).arg(n));
            q.open();
            return !q.eof() && q.field(0).asBoolean();
        };
        // Zero means that no month is being processed. month_ then falls back to 1 to stay a valid
        // month, and the flags are not read. The bonus round below follows the same rule.
        month_ = k.KyuyoSyoriMM != 0 ? k.KyuyoSyoriMM : 1;
        if (k.KyuyoSyoriMM != 0) {
            kyuyoStarted_ = flag("KyuyoStart", month_);
            kyuyoDone_ = flag("KyuyoKakutei", month_);
        }
        bonusRound_ = k.SyoyoSyoriKai != 0 ? k.SyoyoSyoriKai : 1;
        if (k.SyoyoSyoriKai != 0) {
            syoyoStarted_ = flag("SyoyoStart", bonusRound_);
            syoyoDone_ = flag("SyoyoKakutei", bonusRound_);
        }
    } catch (const db::DbError& e) {
        // The dialog still opens after a database error, with the flags that were not reached at
        // their initial values.
        procDBEngineError(e, kCaption, QStringLiteral("FormCreate"));
    }
    // The routine is looked up by name and may not be registered; the payroll choice set above
    // then stands.
    const Routine sikyuKbn = registeredRoutine(QStringLiteral("funcGetSikyuKbn"));
    if (sikyuKbn && sikyuKbn({}) != 0)
        cboxSyoyo->setChecked(true);
    // Needed because setChecked did not trigger the handler: it sets the status text and the
    // buttons for the first time.
    cboxKyuyoClick();
}

void TmdlPrnHokeIchi::FormShow()
{
    TmdlPrintForm1::FormShow();
    // The employee list enables the buttons it finds employees for.
    cboxKyuyoClick();
}

void TmdlPrnHokeIchi::cboxKyuyoClick()
{
    const bool bonus = cboxSyoyo->isChecked();
    const bool started = bonus ? syoyoStarted_ : kyuyoStarted_;
    const bool done = bonus ? syoyoDone_ : kyuyoDone_;
    QString why;
    // A period must be started and not yet finalised. The text doubles as the switch: empty lets
    // both buttons work, anything else shows the reason in red and disables them.
    if (!started)
        why = bonus ? QStringLiteral("賞与データは開始されていないため印刷処理は行えません。")
                    : QStringLiteral("給与データは開始されていないため印刷処理は行えません。");
    else if (done)
        why = bonus ? QStringLiteral("賞与データは確定済みのため印刷処理は行えません。")
                    : QStringLiteral("給与データは確定済みのため印刷処理は行えません。");
    lblJyotai->setText(why);
    btnOk->setEnabled(why.isEmpty());
    btnPreview->setEnabled(why.isEmpty());
}

void TmdlPrnHokeIchi::kcboxSortChange()
{
    // The base handler goes first so that the check on the period has the last word on the
    // buttons.
    TmdlPrintForm1::kcboxSortChange();
    cboxKyuyoClick();
}

void TmdlPrnHokeIchi::btnOkClick()
{
    TmdlPrintForm1::btnOkClick();
    // Fixes the choice when the button is pressed. round_ is a bonus round or a month, so it has a
    // meaning only together with kind_.
    kind_ = cboxSyoyo->isChecked() ? 1 : 0;
    round_ = kind_ == 1 ? bonusRound_ : month_;
}

// ----------------------------------------------------------------- page

QString funcHokeIchiPeriod(int kind, int round)
{
    if (kind == 1)
        return syoyoMei(KaisyaDef, round);
    int m = round;
    // The company's setting moves the printed month: 0 names the month before, 2 the month after,
    // other values the month itself. January with 0 wraps to 12, December with 2 to 1.
    switch (KaisyaDef.KyuyoTaisyoMM) {
    case 0:
        m = round == 1 ? 12 : round - 1;
        break;
    case 2:
        m = round == 12 ? 1 : round + 1;
        break;
    default:
        break;
    }
    return QString::number(m) + QStringLiteral("月分給与");
}

namespace {

using listprint::label;

constexpr double kWidth = 262;
constexpr int kRows = 32;
// The height of 190 less the page header's 15, the column header's 10 and 1 to spare, over 32
// rows, gives 5.125 a row. The ruled grid and the detail band both use it, which keeps the text
// between the rules.
constexpr double kRowH = (190.0 - 15 - 10 - 1) / kRows;

// Right edges of the twelve amount columns, and the column rules.
constexpr double kRight[12] = {69, 85, 103, 119, 135, 153, 167, 183, 197, 215, 235, 261};
// Measured from the left margin. Each right edge above lies 1 short of the rule that closes its
// column (69 and 70, 85 and 86, up to 261 and the frame at 262), so a rule and its edge have to
// move together.
constexpr double kRules[] = {16, 44, 54, 104, 154, 184, 216, 236};  // the whole height
constexpr double kSubRules[] = {70, 86, 120, 136, 168, 198};         // under a group's caption

// One printed line of any kind. line is an index into State::lines; the grand total leaves it 0
// and must not use it. sums also adds up columns 0 and 3, which fill prints as a dash.
struct PrintRow {
    enum Kind { Employee, Footer, Total };
    Kind kind = Employee;
    int line = 0;   // the employee's line; for a footer, the last line of its department
    int level = 0;  // footer: the department level 1-4
    double count = 0;
    THokeIchiValues sums{};
};

// All that the hooks read while printing. The lines are a copy, so the caller's vector need not
// survive, while the report keeps a pointer to source and the label pointers refer to labels on
// its bands.
struct State {
    std::vector<THokeIchiLine> lines;
    std::vector<PrintRow> rows;
    report::ListDataSource source;
    bool departments = false;
    TQRLabel *path = nullptr, *code = nullptr, *name = nullptr, *kenkoNo = nullptr;
    std::array<TQRLabel*, 12> cells{};
};
// File-wide because the hooks capture nothing. procHokeIchiMake creates it and procPrnHokeIchi
// releases it once the report is freed.
std::unique_ptr<State> state;

// The formats of the columns: 1, 4, 6 and 8 whole yen, 9 to the sen's
// tenth, the others to the sen.
int decimalsOf(size_t column)
{
    // Counted from 0, the whole-yen columns are the insured persons' shares and 9 is the
    // employer's employment insurance. Columns 0 and 3 do not come here, as fill prints them in
    // thousands.
    switch (column) {
    case 1:
    case 4:
    case 6:
    case 8:
        return 0;
    case 9:
        return 3;
    default:
        return 2;
    }
}

QString deptPath(const THokeIchiLine& l)
{
    QStringList parts;
    // Runs from the deepest level to the outermost and skips blank names: A at level 1 and B at
    // level 2 give "B－A".
    for (int i = 3; i >= 0; --i) {
        const QString n = funcTrim(l.BumonNM[size_t(i)]);
        if (!n.isEmpty())
            parts << n;
    }
    return parts.join(QStringLiteral("－"));
}

// Whether two lines share the department down to a level.
bool sameUpTo(const THokeIchiLine& a, const THokeIchiLine& b, int level)
{
    // Compares from the outermost level inwards, so equal sub-department codes under different
    // parents do not count as the same department.
    for (int i = 0; i < level; ++i)
        if (a.BumonCD[size_t(i)] != b.BumonCD[size_t(i)])
            return false;
    return true;
}

void fill(State& s, const PrintRow& r)
{
    // The same labels serve every row. Without clearing, a subtotal would show the code and
    // insurance number of the employee before it.
    for (TQRLabel* l : s.cells)
        l->text.clear();
    s.code->text.clear();
    s.name->text.clear();
    s.kenkoNo->text.clear();
    if (r.kind == PrintRow::Employee) {
        const THokeIchiLine& l = s.lines[size_t(r.line)];
        s.code->text = l.SyainCD;
        s.name->text = l.SyainNM;
        s.kenkoNo->text = l.KenkoNO;
        s.cells[0]->text = funcHokeIchiThousands(l.v[0]);
        s.cells[3]->text = funcHokeIchiThousands(l.v[3]);
        for (size_t c : {1, 2, 4, 5, 6, 7, 8, 9, 10, 11})
            s.cells[c]->text = funcHokeIchiText(l.v[c], decimalsOf(c));
        return;
    }
    // A subtotal takes its name from the last employee of the department, at the level being
    // closed.
    const QString name = r.kind == PrintRow::Total
                             ? QStringLiteral("合　　　計")
                             : s.lines[size_t(r.line)].BumonNM[size_t(r.level - 1)] + QStringLiteral("計");
    s.name->text = name + QString::asprintf(" (%.f名)", r.count);
    // Standard amounts are a basis and not a payment, so no sum is shown for them.
    s.cells[0]->text = s.cells[3]->text = QStringLiteral("-");
    for (size_t c : {1, 2, 4, 5, 6, 7, 8, 9, 10, 11})
        s.cells[c]->text = funcHokeIchiText(r.sums[c], decimalsOf(c));
}

}  // namespace

void procHokeIchiMake(const std::vector<THokeIchiLine>& lines, const THokeIchiHeader& h)
{
    // Replaces the earlier state whole. A report built on it must be finished by then, since its
    // data source and hooks refer to it.
    state = std::make_unique<State>();
    State& s = *state;
    s.lines = lines;
    s.departments = h.departments;
    // The printed rows: employees, the footers of the levels a department
    // change closes (deepest first, only levels with a code), the total.
    std::array<THokeIchiValues, 4> level{};
    // Four sums run side by side, one per department level. An employee is added to all of them,
    // and a level is reset when it closes.
    std::array<double, 4> levelCount{};
    THokeIchiValues total{};
    double totalCount = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const THokeIchiLine& l = lines[i];
        s.rows.push_back({PrintRow::Employee, int(i), 0, 0, {}});
        for (size_t c = 0; c < 12; ++c) {
            for (auto& lv : level)
                lv[c] += l.v[c];
            total[c] += l.v[c];
        }
        for (double& n : levelCount)
            n += 1;
        totalCount += 1;
        if (!h.departments)
            continue;
        const bool last = i + 1 == lines.size();
        // Codes 01/02 followed by 01/03 close levels 4, 3 and 2 while level 1 runs on; levels 4
        // and 3 have no code and print nothing. The last employee closes all four. This relies on
        // lines sorted by department: one that came back later would get a second subtotal.
        for (int lv = 4; lv >= 1; --lv) {
            if (!last && sameUpTo(l, lines[i + 1], lv))
                continue;
            if (!funcTrim(l.BumonCD[size_t(lv - 1)]).isEmpty())
                s.rows.push_back({PrintRow::Footer, int(i), lv, levelCount[size_t(lv - 1)], level[size_t(lv - 1)]});
            // Reset even where no subtotal was printed, or the amounts would run on into the next
            // department.
            level[size_t(lv - 1)] = {};
            levelCount[size_t(lv - 1)] = 0;
        }
    }
    s.rows.push_back({PrintRow::Total, 0, 0, totalCount, total});
    // The records are empty; they make the report step once per row, and the source's position is
    // the index into rows.
    for (size_t i = 0; i < s.rows.size(); ++i)
        s.source.appendRow({});

    MyReport = funcReportCreate(QStringLiteral("ＭＳ 明朝"), 10, kPaperA4, 10, 10, 20, 15, 1, false, true, true, true,
                                false, false);
    MyReport->dataSource = &s.source;
    TQRBand* p = MyReport->pageHeader();
    p->height = 15;
    procQRLabel(p, MyPrintable, h.title, 0, 0, kWidth, false, 2, 16, fsBold);
    procQRLabel(p, MyPrintable, funcHokeIchiPeriod(h.kind, h.round), 0, 7, kWidth, false, 2, 9, fsBold);
    label(p, recordText(KaisyaDef.KaisyaMei), 0, 1, 0, 8);
    s.path = label(p, QString(), 0, 5, 0, 8);
    const QString sign1 = funcTrim(recordText(KaisyaDef.KenpoBSign1));
    const QString sign2 = funcTrim(recordText(KaisyaDef.KenpoBSign2));
    QString seiri = QStringLiteral("整理番号:");
    // The number appears when either sign is filled in, and the hyphen is printed even if the
    // other one is blank.
    if (!(sign1 + sign2).isEmpty())
        seiri += recordText(KaisyaDef.KenpoBSign1) + QStringLiteral("-") + recordText(KaisyaDef.KenpoBSign2);
    label(p, seiri, 0, 9, 0, 8);
    procQRLabel(p, MyPageLabel, QStringLiteral("Page:"), kWidth - 20, 1, 0, true, 0, 9, 0);
    procPageNoHook(MyReport);
    if (h.printDate) {
        const QString date = funcMakeDayText(h.makeDay, h.title);
        if (!date.isEmpty())
            label(p, date, kWidth, 9, 1, 9);
    }
    p->beforePrint = [](TQRBand&, bool&) {
        State& st = *state;
        if (!st.departments || st.rows.empty())
            return;
        // The clamp keeps the index valid if the source stands before the first row or past the
        // last. The grand total belongs to no department and clears the path.
        const int pos = std::clamp(st.source.position(), 0, int(st.rows.size()) - 1);
        const PrintRow& r = st.rows[size_t(pos)];
        st.path->text = r.kind == PrintRow::Total ? QString() : deptPath(st.lines[size_t(r.line)]);
    };

    TQRBand* c = MyReport->columnHeader();
    c->height = 10;
    // x is the middle of a heading: 79 lies halfway between the rules at 54 and 104. Group
    // captions sit at y 1, the headings below them at 5.5, and those without a group at 3.
    const struct {
        const char16_t* text;
        double x, y;
    } heads[] = {{u"社員ｺｰﾄﾞ", 8, 3},        {u"被保険者名", 30, 3},     {u"健康", 49, 1},
                 {u"番号", 49, 5.5},        {u"健康保険", 79, 1},       {u"報酬", 62, 5.5},
                 {u"個人負担分", 78, 5.5},  {u"会社負担分", 95, 5.5},   {u"厚生年金保険", 129, 1},
                 {u"報酬", 112, 5.5},       {u"個人負担分", 128, 5.5},  {u"会社負担分", 145, 5.5},
                 {u"厚生年金基金", 169, 1}, {u"個人負担分", 161, 5.5},  {u"会社負担分", 176, 5.5},
                 {u"雇用保険", 200, 1},     {u"個人負担分", 191, 5.5},  {u"会社負担分", 207, 5.5},
                 {u"子供子育", 226, 1},     {u"拠出金", 226, 5.5},      {u"合計", 249, 3}};
    for (const auto& hd : heads)
        label(c, QString::fromUtf16(hd.text), hd.x, hd.y, 2, 8);

    // The ruled page: the header boxed, a rule between every two rows.
    TQRBand* g = MyReport->page();
    // In page coordinates, unlike the bands: top is the margin of 10 plus the page header's 15,
    // body adds the column header's 10. Changing a margin or header height means changing these
    // too, and likewise the 20 of the left margin.
    constexpr double top = 25, body = 35, bottom = body + kRows * kRowH;
    for (double y : {top, body, bottom})
        listprint::bar(g, 20, y, kWidth);
    for (double x : {20.0, 20 + kWidth})
        listprint::vbar(g, x, top, bottom - top);
    // Starts at 1 and stops before kRows because the thicker bars already draw the outer edges.
    for (int i = 1; i < kRows; ++i)
        listprint::hline(g, 20, body + i * kRowH, kWidth);
    for (double x : kRules)
        listprint::vline(g, 20 + x, top, bottom - top);
    // These start 5 lower so that they do not cut through the group captions; the spans below draw
    // the line they hang from.
    for (double x : kSubRules)
        listprint::vline(g, 20 + x, top + 5, bottom - top - 5);
    for (const auto& span : {std::pair{54.0, 104.0}, {104.0, 154.0}, {154.0, 184.0}, {184.0, 216.0}})
        listprint::hline(g, 20 + span.first, top + 5, span.second - span.first);

    TQRBand* d = MyReport->detail();
    d->height = kRowH;
    s.code = label(d, QString(), 1, 1, 0, 7);
    s.name = label(d, QString(), 17, 1, 0, 7);
    s.kenkoNo = label(d, QString(), 45, 1, 0, 7);
    for (size_t i = 0; i < 12; ++i)
        s.cells[i] = label(d, QString(), kRight[i], 1, 1, 7);
    d->beforePrint = [](TQRBand& band, bool&) {
        State& st = *state;
        const int pos = std::clamp(st.source.position(), 0, int(st.rows.size()) - 1);
        const PrintRow& r = st.rows[size_t(pos)];
        // In department order each department starts a page.
        band.forceNewPage = false;
        // The flag is set afresh for each row, since the band would keep it. The first row is
        // exempt, which avoids an empty first page. Subtotals and the total stay on the page of
        // the last employee.
        if (st.departments && r.kind == PrintRow::Employee && pos > 0) {
            const PrintRow& before = st.rows[size_t(pos - 1)];
            // A footer before an employee marks a new department, but not every change prints one:
            // going from 01 alone to 01/02 closes only levels without a code, and the comparison
            // of codes catches that.
            band.forceNewPage = before.kind == PrintRow::Footer
                                || !sameUpTo(st.lines[size_t(before.line)], st.lines[size_t(r.line)], 4);
        }
        fill(st, r);
    };
}

// ----------------------------------------------------------------- entry

void procPrnHokeIchi()
{
    const Routine sikyuKbn = registeredRoutine(QStringLiteral("funcGetSikyuKbn"));
    PrnSikyuKbn = sikyuKbn && sikyuKbn({}) != 0 ? 1 : 0;
    auto dialog = std::make_unique<TmdlPrnHokeIchi>(QApplication::activeWindow());
    struct CleanUp {
        std::unique_ptr<TmdlPrnHokeIchi>& dialog;
        // Runs on every way out, by return or by exception. The report goes before state, because
        // its hooks and data source live there, and the line colour is put back for later reports.
        ~CleanUp()
        {
            procFreeReport(MyReport);
            procFreeReportForm();
            state.reset();
            dialog.reset();
            LineColor = Qt::black;
        }
    } cleanUp{dialog};
    TmdlPrnHokeIchi& d = *dialog;
    d.setWindowTitle(kCaption);
    d.FormCreate();
    d.gboxMakeDay->show();
    const int result = d.exec();
    // Either result goes on to print and is passed to procReportOut below; any other ends the run.
    if (result != mrOk && result != mrYes)
        return;
    QList<int> keys;
    // Skipping empty parts matters: an empty selection or a stray comma would otherwise yield the
    // key 0.
    for (const QString& k : PrnSelectKeys.split(u',', Qt::SkipEmptyParts))
        keys << k.trimmed().toInt();
    THokeIchiHeader h;
    h.kind = d.Kind();
    h.round = d.Round();
    // The same PrnSortKind is passed to the gathering below, which keeps the subtotals in step
    // with the order of the lines.
    h.departments = PrnSortKind == 1;
    h.printDate = d.ChkbDate->isChecked();
    h.makeDay = MakeDay;
    payreports::funcColourChoice(d);
    try {
        std::vector<THokeIchiLine> lines;
        {
            // The inner block ends the wait cursor before a message or the output appears.
            WaitCursor wait;
            lines = funcHokeIchiGather(db::Database(QStringLiteral("Kelton")), h.kind, h.round, keys, PrnSortKind,
                                       kCaption);
        }
        if (lines.empty()) {
            funcMsgDlg(QStringLiteral("印刷対象のデータがありませんでした。"), MsgKind::Warning);
            return;
        }
        procHokeIchiMake(lines, h);
        // Output has to happen here, before cleanUp frees the report and the state its hooks read.
        payreports::procReportOut(result);
    } catch (const THokeIchiError& e) {
        funcMsgDlg(e.text, MsgKind::Error);
    } catch (const db::DbError& e) {
        procDBEngineError(e, QString(), QStringLiteral("procPrnHokeIchi"));
    }
}

}  // namespace wd::socialins
