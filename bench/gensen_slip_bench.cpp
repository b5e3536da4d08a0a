// The withholding slips of a 1,000-employee company to PDF, "１人２枚" (two
// sheets, four halves an employee), ours against the plain way, in one run:
//  - the run's recalculation of every employee in one transaction, timed
//    apart;
//  - ours: the slips' rows read, the form built once, every half filled
//    from its employee's rows, laid out and written as PDF;
//  - plain: the same sheets' texts and rules, made before its clock starts,
//    drawn straight onto a QPdfWriter with QPainter.
//
//   gensen_slip_bench [employees]
#include "bench/BenchKeep.h"
#include "bench/BenchCompany.h"
#include "bench/BenchNotice.h"
#include "bench/BenchPdf.h"
#include "bench/BenchYearEnd.h"
#include "engine/EngineNotice.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGlobal.h"
#include "foundation/printing/gReport.h"
#include "platform/db/Query.h"
#include "platform/report/layout.h"
#include "platform/report/render.h"
#include "yearend/NenchoPrintKit.h"
#include "yearend/ui/GensenHyoForm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace wd;


int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int employees = argc > 1 ? std::atoi(argv[1]) : 1000;
    QTemporaryDir drive;
    bench::keepWhenAsked(drive);
    bench::warmFonts();
    if (bench::setUpYearEndBench(drive.path()).isEmpty())
        return 1;
    bench::QuietScope quiet;
    bench::fillYearEndEmployees(employees, 0, [](int) { return 0; });
    std::vector<int> keys;
    for (int k = 1; k <= employees; ++k)
        keys.push_back(k);

    QElapsedTimer timer;
    timer.start();
    double recalc = 0;
    {
        yearend::TNenchoRun run(QString::fromUtf8(yearend::kGensenCaption));
        if (!run.Recalc(keys))
            return 1;
        recalc = timer.nsecsElapsed() / 1e9;
    }

    timer.restart();
    const db::Database company(QStringLiteral("Kelton"));
    yearend::TGensenChoice choice;
    yearend::TGensenForm form(keys, yearend::funcGensenDataRead(company, keys), yearend::funcGensenRunOf(choice),
                              TEraTable(db::Database(QStringLiteral("KeltonHolder"))));
    form.pcMakeForm();
    QString error;
    const QString oursPath = drive.filePath(QStringLiteral("ours.pdf"));
    if (!report::renderPdf(*MyReport, oursPath, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const double ours = timer.nsecsElapsed() / 1e9;

    // The plain way draws the very same sheets, made before its clock starts.
    const report::Document doc = report::layoutReport(*MyReport);
    const double plain = bench::benchDirectPdf(doc, drive.filePath(QStringLiteral("plain.pdf")));
    std::printf("withholding slips, %d employees (１人２枚): recalculation %.3f s; ours (rows, halves, layout, PDF) "
                "%.3f s, %d sheets (%d halves); QPainter %.3f s, %d pages; ratio %.2f\n",
                employees, recalc, ours, form.SheetsMade(), 2 * form.SheetsMade(), plain, doc.pageCount(),
                ours / plain);
    if (const char* keep = std::getenv("WD_BENCH_KEEP_PDF"))
        QFile::copy(oursPath, QString::fromLocal8Bit(keep));
    procFreeReport(MyReport);
    return 0;
}
