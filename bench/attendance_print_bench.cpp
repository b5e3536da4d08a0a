// The attendance prints of 1,000 employees to PDF against QPainter drawing
// the same texts straight onto a QPdfWriter:
//  - the monthly report "就業月報" of a closed month, 40 items, department
//    order, landscape: ours gathers the cross table through its work
//    tables, plans, builds, lays out and writes the pages; the plain way
//    draws the planned cells;
//  - the work status list "勤務状況表" of the open month: ours tallies each
//    employee, gathers the lines through the work tables and writes a page
//    per employee; the plain way runs the same tallies and draws the same
//    texts.
//
//   attendance_print_bench [employees]
#include "attendance/CrossTable.h"
#include "attendance/KinmuListData.h"
#include "attendance/dmSG.h"
#include "attendance/uSGfunc.h"
#include "attendance/uTimeCard.h"
#include "attendance/ui/CrossReport.h"
#include "attendance/ui/uPrnKinmuList.h"
#include "bench/BenchAttendance.h"
#include "bench/BenchCompany.h"
#include "bench/BenchPdf.h"
#include "bench/BenchTiming.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGfunc.h"
#include "foundation/printing/gReport.h"
#include "platform/db/Query.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdio>

using namespace wd;
using namespace wd::attendance;

namespace {

using bench::seconds;

constexpr int kCrossItems = 40;

// The attendance company with a fourth band, 20 departments in two levels
// with the employees spread over them, and items enough for the cross
// table.
void seed(db::Database& company, int employees)
{
    std::vector<bench::BenchBand> bands = bench::benchDayBands();
    bands.push_back({2, 0, 9, 5, 5, {}, {}});
    bench::seedBenchAttendance(company, employees,
                               {.bands = bands,
                                .code = [](int k) { return QStringLiteral("%1").arg(k, 5, 10, QLatin1Char('0')); },
                                .department = [](int k) { return (k % 5 + 1) * 10 + k % 4; }});
    db::Transaction tx(company);
    company.execSQL(QStringLiteral("DELETE FROM mBumon"));
    db::Query b(company, QStringLiteral("INSERT INTO mBumon (SearchKey, BumonCD1, BumonCD2, BumonLevel, BumonNM1, BumonNM2) "
                                        "VALUES (:K, :C1, :C2, :L, :N1, :N2)"));
    for (int top = 1; top <= 5; ++top)
        for (int sub = 0; sub <= 3; ++sub) {
            b.bind(QStringLiteral("K"), top * 10 + sub);
            b.bind(QStringLiteral("C1"), QStringLiteral("%1").arg(top, 2, 10, QLatin1Char('0')));
            b.bind(QStringLiteral("C2"), sub == 0 ? QVariant() : QVariant(QStringLiteral("%1").arg(sub, 2, 10, QLatin1Char('0'))));
            b.bind(QStringLiteral("L"), sub == 0 ? 0 : 1);
            b.bind(QStringLiteral("N1"), QStringLiteral("事業部%1").arg(top));
            b.bind(QStringLiteral("N2"), sub == 0 ? QVariant() : QVariant(QStringLiteral("課%1").arg(sub)));
            b.execSQL();
        }
    // Items enough for the cross table.
    int have = 0;
    {
        db::Query q(company, QStringLiteral("SELECT COUNT(*) FROM mKoumoku WHERE ShikyuKubun = 0 AND ItemGroup = 0 AND ItemAttr = 1"));
        q.open();
        have = q.field(0).asInteger();
    }
    db::Query item(company, QStringLiteral("INSERT INTO mKoumoku (SearchKey, SortKey, ItemMei, ItemRyaku, ShikyuKubun, ItemGroup, "
                                           "ItemAttr, ItemTani) VALUES (:K, :S, :N, :N, 0, 0, 1, :T)"));
    for (int k = have; k < kCrossItems; ++k) {
        item.bind(QStringLiteral("K"), 900 + k);
        item.bind(QStringLiteral("S"), QString::number(900 + k));
        item.bind(QStringLiteral("N"), QStringLiteral("項目%1").arg(k));
        item.bind(QStringLiteral("T"), k % 2 == 0 ? 2 : 0);
        item.execSQL();
    }
    tx.commit();
}

// The open month's headers and stamp rows, a day's work on every working
// day with its rows to be tallied.
void stampMonth(db::Database& company)
{
    bench::openBenchMonth(company, QStringLiteral("attendance_print_bench"));
    db::Transaction tx(company);
    company.execSQL(QStringLiteral("UPDATE tTCStamp SET \"In\" = 9, Out = 19.3, Jiyuu = 1 WHERE KinmuKbn = 0;"
                                   "INSERT INTO tTCValDD (Syain, Hizuke, Komoku, SyoriFlg, HandFlg, Value_Calc, Value_Disp) "
                                   "SELECT Syain, Hizuke, 1, 0, 0, 0, 0 FROM tTCStamp WHERE KinmuKbn = 0"));
    tx.commit();
}

// Monthly values of every cross-table item for every employee.
void monthValues(db::Database& company)
{
    db::Transaction tx(company);
    company.execSQL(QStringLiteral("DELETE FROM tTCValMM"));
    company.execSQL(QStringLiteral("INSERT INTO tTCValMM (Syain, Hizuke, Komoku, SyoriFlg, HandFlg, Value_Calc, Value_Disp) "
                                   "SELECT S.SearchKey, 202401, K.SearchKey, 0, 0, (S.SearchKey % 20) + 0.25, 0 FROM mSyain S, "
                                   "(SELECT SearchKey FROM mKoumoku WHERE ShikyuKubun = 0 AND ItemGroup = 0 AND ItemAttr = 1) K"));
    tx.commit();
}

QList<int> allKeys(int employees)
{
    QList<int> keys;
    for (int k = 1; k <= employees; ++k)
        keys << k;
    return keys;
}

double printMyReport(const QString& pdf)
{
    QElapsedTimer t;
    t.start();
    MyReport->printer.printerName.clear();
    MyReport->printer.outputFile = pdf;
    funcReportPrint(MyReport);
    const double out = seconds(t);
    procFreeReport(MyReport);
    return out;
}

struct Painter {
    QPdfWriter writer;
    QPainter p;
    double px = 0;
    explicit Painter(const QString& path) : writer(path)
    {
        writer.setResolution(1200);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
        p.begin(&writer);
        p.setRenderHint(QPainter::Antialiasing, true);
        px = writer.logicalDpiX() / 25.4;
    }
    void text(const bench::BenchFace& f, const QString& s, double x, double y, int align)
    {
        bench::benchText(p, f, s, x * px, y * px, align);
    }
    void bar(double x, double y, double w, double h)
    {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawRect(QRectF((x - 0.2) * px, (y - 0.2) * px, (w + 0.4) * px, (h + 0.4) * px));
    }
    void line(double x1, double y1, double x2, double y2)
    {
        p.setPen(QPen(Qt::black, 0.1 * px));
        p.drawLine(QPointF(x1 * px, y1 * px), QPointF(x2 * px, y2 * px));
    }
};

double directCross(const std::vector<TCrossPage>& pages, const QString& path)
{
    QElapsedTimer t;
    t.start();
    Painter d(path);
    const auto face = [&](double size, bool bold = false) { return bench::benchFace(&d.writer, QStringLiteral("ＭＳ 明朝"), size, bold); };
    const bench::BenchFace f16 = face(16, true), f10 = face(10, true), f9 = face(9);
    const QString company = recordText(KaisyaDef.KaisyaMei);
    for (size_t n = 0; n < pages.size(); ++n) {
        if (n > 0)
            d.writer.newPage();
        const TCrossPage& pg = pages[n];
        d.p.setPen(Qt::NoPen);
        d.p.setBrush(QColor(223, 239, 255));
        d.p.drawRect(QRectF(20 * d.px, 30 * d.px, 262 * d.px, 10 * d.px));
        d.p.setPen(Qt::black);
        d.text(f16, QStringLiteral("就業月報"), 151, 12, bench::BenchCentre);
        d.text(f10, QStringLiteral("2024 年  1 月度"), 151, 20, bench::BenchCentre);
        d.text(f9, company, 20, 15, bench::BenchLeft);
        d.text(f9, QStringLiteral("Page:%1").arg(int(n + 1), 5), 264, 20, bench::BenchLeft);
        for (int j = 0; j < pg.head1.size(); ++j)
            d.text(f9, pg.head1[j], 20 + 44.5 + 15 * j, 31, bench::BenchCentre);
        for (size_t r = 0; r < pg.lines.size(); ++r) {
            const double y = 40 + r * 158.5 / 26 + 1.6;
            d.text(f9, pg.lines[r].title, 22, y, bench::BenchLeft);
            for (int j = 0; j < pg.lines[r].cells.size(); ++j)
                d.text(f9, pg.lines[r].cells[j], 20 + 51 + 15 * j, y, bench::BenchRight);
        }
        for (double y : {30.0, 40.0, 198.5})
            d.bar(20, y, 262, 0);
        for (double x : {20.0, 282.0})
            d.bar(x, 30, 0, 168.5);
        for (int i = 0; i <= 14; ++i)
            d.line(57 + 15 * i, 30, 57 + 15 * i, 198.5);
        for (int i = 1; i <= 25; ++i)
            d.line(20, 40 + i * 158.5 / 26 - 0.1, 282, 40 + i * 158.5 / 26 - 0.1);
    }
    d.p.end();
    return seconds(t);
}

double directKinmu(const TKinmuListData& data, const QString& path)
{
    QElapsedTimer t;
    t.start();
    Painter d(path);
    const auto face = [&](double size, bool bold = false) { return bench::benchFace(&d.writer, QStringLiteral("ＭＳ 明朝"), size, bold); };
    const bench::BenchFace f16 = face(16, true), f10b = face(10, true), f10 = face(10), f7 = face(7);
    const QString company = recordText(KaisyaDef.KaisyaMei);
    const double capX[] = {10, 25, 35, 45, 55, 65, 75};
    const double pitch = 132.0 / 31;
    for (size_t n = 0; n < data.header.size(); ++n) {
        if (n > 0)
            d.writer.newPage();
        const QStringList& head = data.header[n];
        const size_t first = n * kKinmuListDays;
        d.p.setPen(Qt::NoPen);
        d.p.setBrush(QColor(223, 239, 255));
        d.p.drawRect(QRectF(20 * d.px, 30 * d.px, 260 * d.px, 8 * d.px));
        d.p.drawRect(QRectF(20 * d.px, 175 * d.px, 200 * d.px, 5 * d.px));
        d.p.drawRect(QRectF(20 * d.px, 185 * d.px, 200 * d.px, 5 * d.px));
        d.p.setPen(Qt::black);
        d.text(f16, QStringLiteral("勤務状況表"), 150, 12, bench::BenchCentre);
        d.text(f10b, QStringLiteral("2024 年  1 月度"), 150, 20, bench::BenchCentre);
        d.text(f10, company, 20, 15, bench::BenchLeft);
        d.text(f10, QStringLiteral("Page:%1").arg(int(n + 1), 5), 262, 20, bench::BenchLeft);
        d.text(f10, data.lines[first][1], 20, 20, bench::BenchLeft);
        d.text(f10, data.lines[first][2], 20, 25, bench::BenchLeft);
        for (int i = 0; i < 7; ++i)
            d.text(f7, head[i], 20 + capX[i], 31, bench::BenchCentre);
        for (int i = 1; i <= 20; ++i) {
            d.text(f7, funcMidByte(head[9 + i], 1, 4), 20 + 75.5 + 9 * i, 31, bench::BenchCentre);
            d.text(f7, funcMidByte(head[9 + i], 5, 8), 20 + 75.5 + 9 * i, 34, bench::BenchCentre);
        }
        for (int r = 0; r < kKinmuListDays; ++r) {
            const QStringList& l = data.lines[first + size_t(r)];
            const double y = 38 + r * pitch;
            for (int f = 4; f <= 10; ++f)
                d.text(f7, l[f - 1], 20 + capX[f - 4], y + 1, bench::BenchCentre);
            for (int i = 1; i <= 20; ++i)
                d.text(f7, l[9 + i], 20 + 75.5 + 9 * i, y + 1, bench::BenchCentre);
            d.line(20, y + pitch - 0.5, 280, y + pitch - 0.5);
        }
        QStringList totals;
        const int key = data.lines[first][0].toInt();
        for (const auto& tt : data.totals)
            if (tt.key == key)
                totals = tt.values;
        for (int k = 1; k <= 20; ++k) {
            const double x = 20 + 10 + 20 * ((k - 1) % 10), top = 180 + (k <= 10 ? 7 : 17);
            d.text(f7, head[9 + k], x, top, bench::BenchCentre);
            d.text(f7, totals.value(k - 1), x, top + 5, bench::BenchCentre);
        }
        for (double y : {30.0, 38.0, 168.0})
            d.bar(20, y, 260, 0);
        d.bar(20, 30, 0, 138);
        d.bar(280, 30, 0, 138);
        for (double x = 40; x <= 100; x += 10)
            d.line(x, 30, x, 168);
        for (int i = 1; i <= 20; ++i)
            d.line(100 + 9 * i, 30, 100 + 9 * i, 168);
        for (double y = 175; y <= 195; y += 5)
            d.bar(20, y, 200, 0);
    }
    d.p.end();
    return seconds(t);
}

// Each employee's month tallied in its own transaction, as the print does.
double tallies(int employees)
{
    QElapsedTimer t;
    t.start();
    QStringList messages;
    for (int k = 1; k <= employees; ++k)
        procPrnTally(k, k != 1, messages);
    return seconds(t);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int employees = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    QTemporaryDir drive;
    const QString folder = bench::makeBenchCompany(drive.path(), QStringLiteral("attendance_print_bench"), false);
    if (folder.isEmpty())
        return 1;
    MsgScript quiet;
    const QString temp = drive.path() + QStringLiteral("/Holdra/Kelton/Db/Temp");
    QDir().mkpath(temp);
    db::setAlias(QStringLiteral("KeltonTemp"), temp, true);
    db::Database company(folder);
    const db::Database work(QStringLiteral("KeltonTemp"));
    bench::setBenchCompanyRecord(1);
    seed(company, employees);
    TSGTablesOpen open(company);
    procSyoriMMSet(1);
    stampMonth(company);
    TAttPrintChoice choice;
    choice.year = 2024;
    choice.month = 1;
    choice.keys = allKeys(employees);

    // The monthly report of a closed month: no tally on either side.
    monthValues(company);
    KaisyaDef.KyuyoSyoriMM = 2;
    choice.sort = 5;
    choice.layout = 1;
    QElapsedTimer t;
    double gather = 0, build = 0, pdf = 0;
    std::vector<TCrossPage> pages;
    {
        t.start();
        TPrnWorkTables tables;
        const TCrossTable table = funcGeppouDataMake(company, choice, tables);
        gather = seconds(t);
        t.restart();
        pages = funcCrossPages(table, 1);
        procCrossReportMake(pages, 1, QStringLiteral("就業月報"), QStringLiteral("2024 年  1 月度"), false, 0);
        build = seconds(t);
    }
    pdf = printMyReport(drive.filePath(QStringLiteral("geppou.pdf")));
    const double ours = gather + build + pdf;
    const double plain = directCross(pages, drive.filePath(QStringLiteral("geppou_direct.pdf")));
    std::printf("monthly report of %d employees, %d items, department order, landscape (%d pages)\n", employees, kCrossItems,
                int(pages.size()));
    std::printf("  ours          %7.2f s  (gathering %.2f s, pages planned and built %.2f s, laid out and written %.2f s)\n", ours,
                gather, build, pdf);
    std::printf("  direct        %7.2f s  (QPainter on QPdfWriter, cells ready-made)\n", plain);
    std::printf("  ratio         %7.2f  (goal: at most 1.5); without the gathering %.2f\n", ours / plain, (ours - gather) / plain);

    // The work status list of the open month: the tallies on both sides.
    KaisyaDef.KyuyoSyoriMM = 1;
    choice.sort = 0;
    tallies(employees);  // the first tally writes every value row: both sides then tally alike
    TKinmuListData data;
    double kGather = 0, kBuild = 0, kPdf = 0;
    {
        t.restart();
        TPrnWorkTables tables;
        data = funcKinmuListMake(company, choice, tables);
        kGather = seconds(t);
        t.restart();
        procKinmuReportMake(data, false, 0);
        kBuild = seconds(t);
        kPdf = printMyReport(drive.filePath(QStringLiteral("kinmu.pdf")));
    }
    const double kOurs = kGather + kBuild + kPdf;
    const double tallyOnly = tallies(employees);
    const double kDraw = directKinmu(data, drive.filePath(QStringLiteral("kinmu_direct.pdf")));
    std::printf("work status list of %d employees, open month (%d pages)\n", employees, int(data.header.size()));
    std::printf("  ours          %7.2f s  (tallies and gathering %.2f s, built %.2f s, laid out and written %.2f s)\n", kOurs,
                kGather, kBuild, kPdf);
    std::printf("  plain         %7.2f s  (the tallies %.2f s, QPainter %.2f s)\n", tallyOnly + kDraw, tallyOnly, kDraw);
    std::printf("  ratio         %7.2f  (goal: at most 1.5)\n", kOurs / (tallyOnly + kDraw));
    std::printf("  PDF stage alone: ours %.2f s against QPainter %.2f s, ratio %.2f\n", kBuild + kPdf, kDraw, (kBuild + kPdf) / kDraw);
    procFreeReportForm();
    return 0;
}
