#include "payreports/ui/MonthListPrint.h"
#include "payreports/ui/PrintOutput.h"

#include "engine/uMeisai.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGlobal.h"
#include "foundation/forms/gProgressBar.h"
#include "foundation/printing/TextExport.h"
#include "foundation/printing/ListPrint.h"
#include "foundation/printing/mDftPrForm.h"
#include "foundation/printing/mPrintGetudoDlg.h"
#include "foundation/printing/mText.h"
#include "payreports/uSortBumon.h"
#include "platform/db/DbError.h"

#include <QApplication>

#include <memory>

namespace wd::payreports {

namespace {

constexpr double kWidth = 180;
constexpr double kColumn = 22.5;
constexpr int kColumns = 7;

// One printed row: the page it is on and the item it shows (-1 a blank
// row of a page set that has no item rows).
struct PrintedRow {
    int page = 0;
    int set = 0;
    int item = -1;
};


// The state of one printed list, kept while the report is laid out.
struct PrintState {
    const TMonthListData* data = nullptr;
    const QList<TMLPageSet>* sets = nullptr;
    std::vector<PrintedRow> rows;
    report::ListDataSource source;  // one row per printed row
    std::vector<int> pageSets;  // the page set of each page
    QColor shade;
    int page = 0;  // the page whose headers the next page start shows
    TQRLabel* group = nullptr;
    std::array<TQRLabel*, kColumns> upper{}, lower{}, values{};
    TQRLabel* name = nullptr;
    TQRShape* shading = nullptr;
};

std::unique_ptr<PrintState> printState;

using listprint::label;

void startPage()
{
    procPageNoPrint();
    PrintState& s = *printState;
    if (s.page >= int(s.pageSets.size()))
        return;
    const int set = s.pageSets[std::size_t(s.page)];
    const TMLPageSet& ps = s.sets->at(set);
    s.group->text = s.data->byGroup() ? ps.groupName : QString();
    for (int j = 0; j < kColumns; ++j) {
        const bool used = j < ps.columns.size();
        const TMLHeader h = used ? funcMonthListHeader(*s.data, ps, j) : TMLHeader();
        s.upper[std::size_t(j)]->text = h.upper;
        s.lower[std::size_t(j)]->text = h.lower;
    }
}

void detailBeforePrint(TQRBand& band, bool&)
{
    PrintState& s = *printState;
    const PrintedRow& r = s.rows[std::size_t(s.source.position())];
    // A row of a new page ends the page before it; the new page's headers
    // come from this row's page set.
    const bool newPage = r.page != s.page;
    band.forceNewPage = newPage;
    s.page = r.page;
    const TMLPageSet& ps = s.sets->at(r.set);
    const TMLItem* item = r.item >= 0 ? &s.data->items[r.item] : nullptr;
    s.name->text = item ? item->ItemMei : QString();
    if (s.shading)
        s.shading->brush.color = item && item->shaded ? s.shade : QColor(Qt::white);
    for (int j = 0; j < kColumns; ++j) {
        QString text;
        if (item && j < ps.columns.size()) {
            const auto& v = ps.columns[j].values[r.item];
            if (v)
                text = funcMonthListValueText(*item, *v);
        }
        s.values[std::size_t(j)]->text = text;
    }
}

QString makeDayText(const TMonthListData& d)
{
    if (!d.choice.printDate || d.choice.makeDay <= 0)
        return QString();
    return funcMakeDayText(d.choice.makeDay, d.blueprint.caption);
}

}  // namespace

void procMonthListReport(const TMonthListData& data, const QList<TMLPageSet>& sets, const QColor& shade)
{
    printState = std::make_unique<PrintState>();
    PrintState& s = *printState;
    s.data = &data;
    s.sets = &sets;
    s.shade = shade;
    for (int set = 0; set < sets.size(); ++set) {
        const QList<int>& rows = sets[set].rows;
        if (rows.isEmpty()) {
            s.rows.push_back({int(s.pageSets.size()), set, -1});
            s.pageSets.push_back(set);
            continue;
        }
        for (int i = 0; i < rows.size(); ++i) {
            if (i % data.blueprint.rowsPerPage == 0)
                s.pageSets.push_back(set);
            s.rows.push_back({int(s.pageSets.size()) - 1, set, rows[i]});
        }
    }

    MyReport = funcReportCreate(QStringLiteral("ＭＳ Ｐ明朝"), 10, kPaperA4, 10, 15, 20, 10, 0, false, true, true,
                                true, false, false);
    for (std::size_t i = 0; i < s.rows.size(); ++i)
        s.source.appendRow({});
    MyReport->dataSource = &s.source;
    MyReport->printIfEmpty = false;

    TQRBand* h = MyReport->pageHeader();
    h->height = 20;
    label(h, data.blueprint.title, kWidth / 2, 2, 2, 16, fsBold);
    label(h, recordText(KaisyaDef.KaisyaMei), 0, 10, 0, 9);
    procQRLabel(h, MyPageLabel, QStringLiteral("Page:"), 166, 10, 0, true, 0, 9, 0);
    label(h, funcMonthListPeriod(data.blueprint.kind, data.choice.months), kWidth / 2, 10, 2, 10, fsBold);
    const QString made = makeDayText(data);
    if (!made.isEmpty())
        label(h, made, kWidth, 15, 1, 9);
    s.group = label(h, QString(), 0, 15, 0, 9);
    MyReport->beforePrint = [] {
        procPageNoClear();
        printState->page = 0;
    };
    MyReport->startPage = startPage;

    TQRBand* c = MyReport->columnHeader();
    c->height = 10;
    TQRPrintable* p = nullptr;
    procQRRect(c, p, shade, 0, 0, kWidth, 10, 0, 0, 5);
    for (int j = 0; j < kColumns; ++j) {
        const double centre = kColumn * (j + 1) + kColumn / 2;
        s.upper[std::size_t(j)] = label(c, QString(), centre, 1, 2, 9);
        s.lower[std::size_t(j)] = label(c, QString(), centre, 5, 2, 9);
    }

    TQRBand* d = MyReport->detail();
    d->height = data.blueprint.rowPitch;
    if (data.blueprint.list == MonthListKind::SikyuKoujyo) {
        procQRRect(d, p, Qt::white, 0, -0.1, kWidth, data.blueprint.rowPitch, 0, 0, 5);
        s.shading = static_cast<TQRShape*>(p);
    }
    s.name = label(d, QString(), 2, 1, 0, 9);
    for (int j = 0; j < kColumns; ++j)
        s.values[std::size_t(j)] = label(d, QString(), kColumn * (j + 1) + 21.5, 1, 1, 9);
    d->beforePrint = detailBeforePrint;

    // The grid, in paper coordinates.
    TQRBand* g = MyReport->page();
    const double bottom = data.blueprint.frameBottom;
    for (double y : {30.0, 40.0, bottom})
        procQRLine(g, p, ThinPenWidth, 20, y, kWidth, 0, 0, ThickBarWidth, 0, 3, 2);
    for (double x : {20.0, 20 + kWidth})
        procQRLine(g, p, ThinPenWidth, x, 30, 0, bottom - 30, 0, ThickBarWidth, 0, 2, 2);
    for (int n = 1; n < data.blueprint.rowsPerPage; ++n)
        procQRLine(g, p, ThinPenWidth, 20, 40 + n * data.blueprint.gridPitch, kWidth, 0, 0, 0, 0, 3, 1);
    for (int j = 1; j <= kColumns; ++j)
        procQRLine(g, p, ThinPenWidth, 20 + kColumn * j, 30, 0, bottom - 30, 0, 0, 0, 2, 1);
}

// ---------------------------------------------------------------- dialog

void procMonthListDialogSetup(TmdlGetudoDlg& d, const TMonthListShape& blueprint, const QString& title)
{
    const bool bonus = blueprint.kind == 1;
    const bool payList = blueprint.list == MonthListKind::SikyuKoujyo;
    d.resize(d.width(), 485);
    d.kcboxSort->clear();
    d.kcboxSort->addItems({QStringLiteral("社員順"), QStringLiteral("部門順"), QStringLiteral("帳票グループ順")});
    d.kcboxSort->setCurrentIndex(0);
    d.btnText->show();
    d.btnCopy->show();
    d.gboxGetudo->hide();
    d.pnlLTop->resize(d.pnlLTop->width(), payList ? 110 : 100);
    if (blueprint.list != MonthListKind::Kakunin) {
        d.kcboxSyain->move(d.kcboxSyain->x(), 4);
        d.kcboxNoKyuyo->show();
        d.kcboxNoKyuyo->setChecked(true);
    }

    QGroupBox* period = bonus ? d.gboxSelectKai : d.gboxSelectMonth;
    TKikanPanel* panel = bonus ? d.pnlKikan2 : d.pnlKikan;
    (bonus ? d.gboxSelectMonth : d.gboxSelectKai)->hide();
    period->show();
    if (bonus) {
        period->setTitle(QStringLiteral("回数"));
        panel->SetKikan(4);
        panel->SetKikanStno(std::max(1, KaisyaDef.SyoyoKaisiKai));
        panel->SetKikanEdno(KaisyaDef.SyoyoSyoriKai);
        panel->SetStno(KaisyaDef.SyoyoSyoriKai);
        panel->SetEdno(KaisyaDef.SyoyoSyoriKai);
    } else {
        panel->SetKikan(12);
        panel->SetStMonth(1);
        panel->SetKikanStno(std::max(1, KaisyaDef.KyuyoKaisiMM));
        panel->SetKikanEdno(KaisyaDef.KyuyoSyoriMM);
        panel->SetStno(KaisyaDef.KyuyoSyoriMM);
        panel->SetEdno(KaisyaDef.KyuyoSyoriMM);
    }

    if (payList) {
        // Two rows of groups: order, creation date and title; item groups
        // and the period.
        d.gboxMakeDay->move(176, 4);
        d.gboxTitle->setGeometry(444, 4, 250, 50);
        d.kedtTitle->setGeometry(8, 18, 234, 22);
        d.gboxTitle->show();
        d.kedtTitle->setText(title);
        d.gboxKoumoku->move(8, 56);
        d.gboxKoumoku->show();
        period->setGeometry(336, 56, bonus ? 110 : 300, 50);
    } else {
        // The second row starts at 50: the order group above it ends there.
        d.gboxSort->resize(d.gboxSort->width(), 46);
        d.gboxMakeDay->move(260, 50);
        period->setGeometry(8, 50, bonus ? 105 : 244, 50);
    }
    panel->setGeometry(8, 18, period->width() - 16, 24);
    // The employees listed follow the check boxes just set.
    d.procSelectSyainExec();
}

TMonthListChoice funcMonthListChoice(const TmdlGetudoDlg& d, const TMonthListShape& blueprint)
{
    TMonthListChoice c;
    const TKikanPanel* panel = blueprint.kind == 1 ? d.pnlKikan2 : d.pnlKikan;
    c.months = funcMonthRange(panel->Stno(), panel->Edno());
    for (const QString& k : PrnSelectKeys.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int key = k.trimmed().toInt(&ok);
        if (ok)
            c.employees << key;
    }
    c.sortKind = PrnSortKind;
    c.sikyu = d.chkbSikyu->isChecked();
    c.koujo = d.chkbKoujo->isChecked();
    c.goukei = d.chkbGoukei->isChecked();
    c.printDate = d.ChkbDate->isChecked();
    c.makeDay = MakeDay;
    return c;
}

// ---------------------------------------------------------------- outputs

namespace {

// The text lines, read employee by employee with the progress window.
TTextLines textLines(const TMonthListData& data, const QString& progressText)
{
    procProgressSetCount(1, int(data.employees.size()));
    const TMonthListPayslips payslips(data);
    const TMLPayslipSource source = [&](const TMLEmployee& e) {
        QList<TMLPayslip> p = payslips(e);
        procProgressStep(progressText);
        return p;
    };
    struct Hide {
        ~Hide()
        {
            if (fmProgressBar && fmProgressBar->isVisible())
                fmProgressBar->hide();
        }
    } hide;
    return funcMonthListText(data, funcMonthListColumns(data, source, true));
}

}  // namespace

bool funcMonthListOutput(TMonthListData& data, int result, const QColor& shade)
{
    const QString noData = QStringLiteral("対象データがありません");
    TTextTarget target;
    if (!funcTextTargetFor(result, target))
        return true;
    struct FreeReport {
        ~FreeReport()
        {
            procFreeReport(MyReport);
            procFreeReportForm();
            printState.reset();
        }
    } freeReport;
    try {
        data.gather();
        if (data.employees.isEmpty() || data.items.isEmpty()) {
            funcMsgDlg(noData, MsgKind::Information);
            return true;
        }
        switch (result) {
        case mrAbort:
            funcTextFileExport(textLines(data, QStringLiteral("テキストデータの作成中です。しばらくお待ち下さい。")),
                               target.fileName, target.separator);
            return true;
        case mrRetry:
            // The clipboard joins its lines with a single carriage return.
            procClipboardCopy(textLines(data, QStringLiteral("コピーデータの作成中です。しばらくお待ち下さい。")),
                              QStringLiteral("\r"), false);
            return true;
        default:
            break;
        }
        const QList<TMLColumn> columns = funcMonthListColumns(data, TMonthListPayslips(data), false);
        const QList<TMLPageSet> sets = funcMonthListPageSets(data, columns);
        procMonthListReport(data, sets, shade);
        procReportOut(result);
        return true;
    } catch (const db::DbError& e) {
        procDBEngineError(e, data.blueprint.caption, data.blueprint.routine);
        return false;
    }
}

namespace {

// A list's run from its dialog to its clean-up. open and close bracket it
// (the engine's tables of the lists that recalculate); title is the
// dialog's title field, read and kept by the pay and deduction list.
struct ListRun {
    TMonthListShape blueprint;
    bool engine = false;  // the engine's tables opened and closed by the run
    std::function<QString()> readTitle = [] { return QString(); };
    std::function<void(const QString&)> keepTitle = [](const QString&) {};
};

void runList(ListRun run)
{
    TSortBumonRun sortBumon;
    QString title;
    try {
        title = run.readTitle();
    } catch (const db::DbError& e) {
        procDBEngineError(e, run.blueprint.caption, run.blueprint.routine);
        return;
    }
    if (!title.isEmpty())
        run.blueprint.caption = title;
    if (run.engine && !funcTableOpen(run.blueprint.caption))
        return;
    PrnSikyuKbn = run.blueprint.kind;
    CurShikyuKai = run.blueprint.kind == 1 ? KaisyaDef.SyoyoSyoriKai : KaisyaDef.KyuyoSyoriMM;
    auto dialog = std::make_unique<TmdlGetudoDlg>(QApplication::activeWindow());
    int result = mrCancel;
    struct CleanUp {
        ListRun& run;
        std::unique_ptr<TmdlGetudoDlg>& dialog;
        const int& result;
        ~CleanUp()
        {
            if (result != mrCancel && dialog) {
                try {
                    run.keepTitle(dialog->kedtTitle->text());
                } catch (const db::DbError& e) {
                    procDBEngineError(e, run.blueprint.caption, run.blueprint.routine);
                }
            }
            if (run.engine)
                funcTableClose(run.blueprint.caption);
            dialog.reset();
            LineColor = Qt::black;
            ShadeColor = QColor(211, 211, 211);
        }
    } cleanUp{run, dialog, result};

    dialog->FormCreate();
    procMonthListDialogSetup(*dialog, run.blueprint, title);
    result = dialog->exec();
    if (result == mrCancel || PrnSelectKeys.isEmpty())
        return;
    TMonthListShape blueprint = run.blueprint;
    if (blueprint.list == MonthListKind::SikyuKoujyo)
        blueprint.title = blueprint.caption = funcTrim(dialog->kedtTitle->text());
    TMonthListData data(blueprint, funcMonthListChoice(*dialog, blueprint));
    ShadeColor = funcColourChoice(*dialog);
    funcMonthListOutput(data, result, ShadeColor);
}

}  // namespace

void procMonthListRun(MonthListKind list, int kind)
{
    ListRun run{funcMonthListShape(list, kind)};
    // The check list is called from the entry lists, whose engine tables
    // stay open; the others open them for their recalculation.
    run.engine = list != MonthListKind::Kakunin;
    if (list == MonthListKind::SikyuKoujyo) {
        run.readTitle = [kind] { return funcSikyuKoujyoTitleRead(kind); };
        run.keepTitle = [kind](const QString& title) { procSikyuKoujyoTitleWrite(kind, title); };
    }
    runList(run);
}

void procPRMeisaiKakuninList(int kind)
{
    procMonthListRun(MonthListKind::Kakunin, kind);
}

void procPRSikyuKoujyoList(int kind)
{
    procMonthListRun(MonthListKind::SikyuKoujyo, kind);
}

}  // namespace wd::payreports
