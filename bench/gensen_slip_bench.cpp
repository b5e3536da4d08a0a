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
#include "bench/BenchCompany.h"
#include "bench/BenchNotice.h"
#include "bench/BenchPdf.h"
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

namespace {

void fill(int employees)
{
    const db::Database company(QStringLiteral("Kelton"));
    db::Transaction tx(company);
    db::Query s(company, QStringLiteral("INSERT INTO \"mSyain.DB\" (SearchKey, SyainCD, SyainNM, SyainKN, Bumon, Post,"
                                        " Town, Yubin, Addr1, Addr2, NyusyaDay, BirthDay, Sex, SyugyoKbn, NenchoSyori,"
                                        " GensenKbn) VALUES (:K, :C, :N, 'ｼｬｲﾝ', 0, 0, 0, '100-0001',"
                                        " '東京都千代田区千代田', :A2, '2010-04-01', '1980-06-15', 0, 0, 0, 0)"));
    db::Query f(company, QStringLiteral("INSERT INTO \"tFuyouSet.DB\" (Syain, HaiguKbn, KojoHaiguKbn, Ippan, Nensyo)"
                                        " VALUES (:K, 1, 1, 1, 1)"));
    db::Query n(company, QStringLiteral("INSERT INTO \"tNenchoData.DB\" (Syain, InputFlg, CalcFlg, PrSyubetsuKbn,"
                                        " ISeimeiHoken, Tekiyo1) VALUES (:K, 0, 1, 1, 80000, '前職分なし')"));
    db::Query m(company, QStringLiteral("INSERT INTO \"tNenchoMeisai.DB\" (Syain, SikyuKbn, SikyuKai, InputKbn,"
                                        " KazeiSikyu, SyahoKoujyo, FuyouSu, CalcZeigaku, Genzei)"
                                        " VALUES (:K, 0, :M, 0, :P, 45000, 2, 5600, 0)"));
    db::Query fam(company, QStringLiteral("INSERT INTO \"tFamily.DB\" (Syain, GroupKbn, RowID, Name, Kana, BirthDay,"
                                          " FuyoKbn, DokyoKbn, SyogaiKbn, Gensen, KyojuKbn) VALUES"
                                          " (:K, 0, 1, '配偶者', 'ﾊｲｸﾞｳｼｬ', '1982-03-03', 0, 0, 2, 0, 1),"
                                          " (:K, 1, 2, '長男', 'ﾁｮｳﾅﾝ', '2003-05-05', 0, 0, 2, 0, 1),"
                                          " (:K, 1, 3, '次男', 'ｼﾞﾅﾝ', '2012-07-07', 1, 0, 2, 0, 1)"));
    for (int k = 1; k <= employees; ++k) {
        s.bind(QStringLiteral("K"), k);
        s.bind(QStringLiteral("C"), QStringLiteral("%1").arg(k, 6, 10, QLatin1Char('0')));
        s.bind(QStringLiteral("N"), QStringLiteral("社員%1").arg(k));
        s.bind(QStringLiteral("A2"), QStringLiteral("１－１－%1").arg(k));
        s.execSQL();
        for (db::Query* q : {&f, &n, &fam}) {
            q->bind(QStringLiteral("K"), k);
            q->execSQL();
        }
        for (int month = 1; month <= 12; ++month) {
            m.bind(QStringLiteral("K"), k);
            m.bind(QStringLiteral("M"), month);
            m.bind(QStringLiteral("P"), 300'000 + k);
            m.execSQL();
        }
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
    const QString folder = bench::makeBenchCompany(drive.path(), QStringLiteral("bench"), true);
    if (folder.isEmpty())
        return 1;
    db::setAlias(QStringLiteral("Kelton"), folder);
    db::setAlias(QStringLiteral("KeltonHolder"), drive.path() + QStringLiteral("/Holdra/Kelton"));
    db::setAlias(QStringLiteral("KeltonTemp"), drive.path() + QStringLiteral("/Holdra/Kelton/Db/Temp"), true);
    createGengoTable(db::Database(QStringLiteral("KeltonHolder")));
    bench::QuietNotice quiet;
    EngineNoticeScope scope(quiet);
    bench::setBenchCompanyRecord(0);
    KaisyaDef.GengoKubun = 0;
    fill(employees);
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
