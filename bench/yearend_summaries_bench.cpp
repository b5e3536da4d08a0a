// The totals materials of the withholding slips and the refund denomination
// table of a 1,000-employee company, ours against the plain way, in one run:
//  - the run's recalculation of every employee in one transaction, timed
//    apart;
//  - the payment table: the employees' and the payment rows read, the
//    figures of the slips, the 19 × 6 table and the form's cells;
//  - ours, each report: its rows, the form built (the totals from the
//    installed layout file), laid out and written as PDF;
//  - plain: the same pages' texts and rules, made before its clock starts,
//    drawn straight onto a QPdfWriter with QPainter.
//
//   yearend_summaries_bench [employees]
#include "bench/BenchKeep.h"
#include "bench/BenchNotice.h"
#include "bench/BenchYearEnd.h"
#include "engine/EngineNotice.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGlobal.h"
#include "foundation/printing/gReport.h"
#include "payreports/ui/uKinsyuList.h"
#include "platform/db/Query.h"
#include "platform/report/layout.h"
#include "platform/report/render.h"
#include "yearend/NenchoPrintKit.h"
#include "yearend/uKanpukinList.h"
#include "yearend/ui/GoukeiHyoForm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace wd;

namespace {

// Ours: MyReport laid out and written as PDF.
bool pdf(const QString& path)
{
    QString error;
    if (!report::renderPdf(*MyReport, path, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int employees = argc > 1 ? std::atoi(argv[1]) : 1000;
    QTemporaryDir drive;
    bench::keepWhenAsked(drive);
    if (bench::setUpYearEndBench(drive.path()).isEmpty())
        return 1;
    // The installed layout files.
    const QString printDat = drive.filePath(QStringLiteral("Holdra/Kelton/PrintDat"));
    QDir().mkpath(printDat);
    const QDir install(QCoreApplication::applicationDirPath() + QStringLiteral("/install/PrintDat"));
    for (const QString& f : install.entryList(QDir::Files))
        QFile::copy(install.filePath(f), printDat + QLatin1Char('/') + f);
    KaisyaDef.SyoyoKaisuu = 2;
    KaisyaDef.SyoyoSikyu01 = encodeDate(2024, 6, 28);
    KaisyaDef.SyoyoSikyu02 = encodeDate(2024, 12, 10);
    KaisyaDef.NenchoSikyubi = encodeDate(2025, 1, 20);
    bench::QuietScope quiet;
    {
        // Five departments in two branches; every employee adjusted on his
        // own, with a refund.
        db::Database company(QStringLiteral("Kelton"));
        company.execSQL(QStringLiteral(
            "INSERT OR REPLACE INTO \"mBumon.DB\" (SearchKey, BumonLevel, BumonCD1, BumonCD2, BumonNM1, BumonNM2,"
            " KaiFlg) VALUES (1, 0, '01', NULL, '本社', NULL, 1), (2, 1, '01', '01', '本社', '総務', 0),"
            " (3, 1, '01', '02', '本社', '営業', 0), (4, 0, '02', NULL, '工場', NULL, 1),"
            " (5, 1, '02', '01', '工場', '製造', 0)"));
    }
    bench::fillYearEndEmployees(employees, 2, [](int k) { return 1 + k % 5; });
    db::Database(QStringLiteral("Kelton")).execSQL(QStringLiteral("UPDATE \"mSyain.DB\" SET NenchoSyori = 5"));
    std::vector<int> keys;
    QList<int> list;
    for (int k = 1; k <= employees; ++k) {
        keys.push_back(k);
        list << k;
    }

    QElapsedTimer timer;
    timer.start();
    yearend::TNenchoRun run(QString::fromUtf8(yearend::kGokeiHyoCaption));
    if (!run.Recalc(keys))
        return 1;
    const double recalc = timer.nsecsElapsed() / 1e9;
    // Whatever the adjustment gave, every employee gets a refund to split.
    db::Database(QStringLiteral("Kelton"))
        .execSQL(QStringLiteral("UPDATE \"tNenchoData.DB\" SET Kanpu = 20000 + Syain * 7, KabusokuKin = -(20000 + Syain * 7)"));

    // The payment table and the figures of the slips.
    timer.restart();
    const db::Database company(QStringLiteral("Kelton"));
    yearend::TGokeiHyoData data;
    {
        const auto rows = yearend::funcGokeiSyainRead(company, run.Dates());
        const TDateTime lastDay = funcNenchoLastDay();
        data.Sum = yearend::procTeisyutuSum(rows, yearend::funcBonusPaid(company),
                                            funcBeforeLastSimebi(run.Caption()), lastDay);
        data.Table = yearend::funcPaymentTable(rows, yearend::funcNenchoMeisaiRead(company), KaisyaDef.SyoyoKaisuu,
                                               lastDay);
        data.Cells = yearend::funcGokeiCells(data.Sum, data.Table);
    }
    const double table = timer.nsecsElapsed() / 1e9;

    // The totals materials (once before, so that the fonts the page uses are
    // loaded for both ways alike).
    {
        yearend::TGokeiHyoForm warm(data, yearend::funcLayoutRead(QStringLiteral("GokeiHyo.txt"),
                                                                  yearend::TLayoutDialect::B),
                                    QStringLiteral("2024年度"), QString(), 1);
        warm.Make();
        const report::Document doc = report::layoutReport(*MyReport);
        bench::benchDirectPdf(doc, drive.filePath(QStringLiteral("warm.pdf")));
        procFreeReport(MyReport);
    }
    timer.restart();
    double totalsOurs = 0, totalsPlain = 0;
    int totalsPages = 0;
    {
        yearend::TGokeiHyoForm form(data, yearend::funcLayoutRead(QStringLiteral("GokeiHyo.txt"),
                                                                  yearend::TLayoutDialect::B),
                                    QStringLiteral("2024年度"), QString(), 1);
        form.Make();
        if (!pdf(drive.filePath(QStringLiteral("totals.pdf"))))
            return 1;
        totalsOurs = timer.nsecsElapsed() / 1e9;
        const report::Document doc = report::layoutReport(*MyReport);
        totalsPages = doc.pageCount();
        totalsPlain = bench::benchDirectPdf(doc, drive.filePath(QStringLiteral("totals-plain.pdf")));
        procFreeReport(MyReport);
    }

    // The denomination table, in department order, with 2000-yen notes.
    timer.restart();
    double kinsyuOurs = 0, kinsyuPlain = 0;
    int kinsyuPages = 0, kinsyuRows = 0;
    double kinsyuGather = 0, kinsyuWrite = 0;
    {
        yearend::TKanpukinChoice choice{list, 1, true};
        QStringList leftOut;
        const auto people = yearend::funcKanpukinCandidates(company, choice, run.Dates(), leftOut);
        QList<int> chosen;
        for (const auto& e : people)
            chosen << e.SyainKey;
        const auto rows = payreports::funcKinsyuRows(people, yearend::funcKanpuRead(company, chosen), 1, true);
        kinsyuRows = int(rows.size());
        kinsyuGather = timer.nsecsElapsed() / 1e9;
        payreports::procKinsyuTableWrite(rows);
        kinsyuWrite = timer.nsecsElapsed() / 1e9 - kinsyuGather;
        payreports::TKinsyuPage page;
        page.title = QString::fromUtf8(yearend::kKanpukinCaption);
        page.subTitle = QStringLiteral("2024年度");
        page.amountCaption = QStringLiteral("還付額");
        page.row = 8;
        page.sortKind = 1;
        page.shade = Qt::lightGray;
        payreports::procKinsyuReportMake(page);
        if (!pdf(drive.filePath(QStringLiteral("kinsyu.pdf"))))
            return 1;
        kinsyuOurs = timer.nsecsElapsed() / 1e9;
        const report::Document doc = report::layoutReport(*MyReport);
        kinsyuPages = doc.pageCount();
        kinsyuPlain = bench::benchDirectPdf(doc, drive.filePath(QStringLiteral("kinsyu-plain.pdf")));
        procFreeReport(MyReport);
        payreports::procKinsyuReportFree();
        payreports::procKinsyuTableDelete();
    }

    std::printf("year-end summaries, %d employees: recalculation %.3f s\n", employees, recalc);
    std::printf("payment table and figures of the slips: %.1f ms (%d slips, total pay %lld)\n", table * 1000,
                data.Sum.Paid, static_cast<long long>(data.Table[16][yearend::pcPay]));
    std::printf("totals materials: ours (form from the layout file, layout, PDF) %.3f s, %d page(s); QPainter %.3f s;"
                " ratio %.2f\n",
                totalsOurs, totalsPages, totalsPlain, totalsOurs / totalsPlain);
    std::printf("denomination table: ours (selection, split, subtotals, work table, layout, PDF) %.3f s, %d rows, %d"
                " pages (of it: rows %.3f s, work table %.3f s); QPainter %.3f s; ratio %.2f\n",
                kinsyuOurs, kinsyuRows, kinsyuPages, kinsyuGather, kinsyuWrite, kinsyuPlain, kinsyuOurs / kinsyuPlain);
    return 0;
}
