// The insurance-premium declarations of a 1,000-employee company to PDF,
// ours against the plain way, in one run:
//  - ours: the refresh of every employee's declaration rows from the masters
//    (one transaction), then the form built once, each page's texts worked
//    out from its row, laid out and written as PDF;
//  - plain: the same pages' texts and rules, made before its clock starts,
//    drawn straight onto a QPdfWriter with QPainter.
//
//   declaration_print_bench [employees]
#include "bench/BenchCompany.h"
#include "bench/BenchNotice.h"
#include "bench/BenchPdf.h"
#include "engine/EngineNotice.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGlobal.h"
#include "foundation/printing/gReport.h"
#include "platform/db/Query.h"
#include "platform/report/fonts.h"
#include "platform/report/layout.h"
#include "platform/report/render.h"
#include "yearend/uHokenFuyouKoujo.h"
#include "yearend/ui/NenchoKoujoPrint.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace wd;

namespace {

void fill(int employees)
{
    const db::Database company(QStringLiteral("Kelton"));
    db::Transaction tx(company);
    db::Query s(company, QStringLiteral("INSERT INTO \"mSyain.DB\" (SearchKey, SyainCD, SyainNM, SyainKN, Bumon, "
                                        "Addr1, Addr2) VALUES (:K, :C, :N, :KN, 1, :A1, :A2)"));
    db::Query h(company, QStringLiteral("INSERT INTO \"tHokenKoujo.DB\" (Syain, IpanHokenNM1, IpanKubun1, IpanKingaku1, "
                                        "NenkinKubun1, NenkinKingaku1, JisinKubun1, JisinKingaku1, HaigusyaNM, "
                                        "HaiguSyunyu1, SyahoKingaku1) VALUES (:K, 'ベンチ生命', 1, :I, 2, 60000, 1, "
                                        "20000, '配偶者', :H, 180000)"));
    for (int k = 1; k <= employees; ++k) {
        s.bind(QStringLiteral("K"), k);
        s.bind(QStringLiteral("C"), QStringLiteral("%1").arg(k, 6, 10, QLatin1Char('0')));
        s.bind(QStringLiteral("N"), QStringLiteral("社員%1").arg(k));
        s.bind(QStringLiteral("KN"), QStringLiteral("ｼｬｲﾝ"));
        s.bind(QStringLiteral("A1"), QStringLiteral("東京都千代田区千代田"));
        s.bind(QStringLiteral("A2"), QStringLiteral("１－１－%1").arg(k));
        s.execSQL();
        h.bind(QStringLiteral("K"), k);
        h.bind(QStringLiteral("I"), 30'000 + k);
        h.bind(QStringLiteral("H"), 900'000 + k * 100);
        h.execSQL();
    }
    tx.commit();
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int employees = argc > 1 ? std::atoi(argv[1]) : 1000;
    QTemporaryDir drive;
    const QString folder = bench::makeBenchCompanyWithEras(drive.path(), QStringLiteral("bench"), false);
    if (folder.isEmpty())
        return 1;
    bench::QuietScope quiet;
    // The program keeps its databases connected, as the data module does.
    const db::Database company(QStringLiteral("Kelton")), holder(QStringLiteral("KeltonHolder"));
    KaisyaDef.SyoriNen = 2024;
    KaisyaDef.GengoKubun = 0;
    setRecordText(KaisyaDef.NendoNo, QStringLiteral("R06"));
    fill(employees);
    std::vector<int> keys;
    for (int k = 1; k <= employees; ++k)
        keys.push_back(k);

    QElapsedTimer timer;
    timer.start();
    yearend::THFKSyainClass syain;
    if (!syain.InsertRecords(keys))
        return 1;
    const double refresh = timer.nsecsElapsed() / 1e9;
    timer.restart();
    const TEraTable eras(holder);
    yearend::TPrintEvent print(keys, {}, eras);
    print.HokenFormMake();
    QString error;
    if (!report::renderPdf(*MyReport, drive.filePath(QStringLiteral("ours.pdf")), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const double ours = timer.nsecsElapsed() / 1e9;

    // The plain way draws the very same pages, made before its clock starts.
    const report::Document doc = report::layoutReport(*MyReport);
    const double plain = bench::benchDirectPdf(doc, drive.filePath(QStringLiteral("plain.pdf")));
    std::printf("insurance-premium declarations, %d employees: refresh from the masters %.3f s; ours (texts, layout, "
                "PDF) %.3f s, %d pages; QPainter %.3f s, %d pages; ratio %.2f\n",
                employees, refresh, ours, print.PagesMade(), plain, doc.pageCount(), ours / plain);
    procFreeReport(MyReport);
    return 0;
}
