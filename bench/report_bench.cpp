// A list of 1,000 pages unless told (40 rows a page, four columns, page
// header and footer) rendered to PDF through the report engine, each page
// written as it is laid out as a print does, beside the same texts drawn
// straight onto a PDF with QPainter in the same run, each put in place as
// the program puts every file (a side file synced and renamed over its
// path), the plain way's texts made as ours are (the code, name and
// department texts made before its clock starts, as the engine's rows
// are; the amounts, which the rows hold as numbers, turned into text in
// its clock by plain C++ as the engine formats them by their mask in
// its). The layout alone is timed apart after the rounds.
//
// Each side of each round runs in a child forked from the same start, so
// that neither runs on the heap and caches the other left: in one process
// the plain way ran 8 to 15 % faster after ours than in a process of its
// own (at 10,000 pages), and ours did not.
//
//   report_bench [pages] [rounds]
#include "bench/BenchKeep.h"
#include "bench/BenchPdf.h"
#include "bench/BenchTiming.h"
#include "platform/core/safefile.h"
#include "platform/report/layout.h"
#include "platform/report/render.h"
#include "platform/report/report.h"

#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>
#include <optional>
#include <vector>

using namespace wd::report;

namespace {

int kPages = 1000;
constexpr int kRowsPerPage = 40;
constexpr double kHeader = 15, kFooter = 10, kMargin = 10;
constexpr double kRow = (297 - 2 * kMargin - kHeader - kFooter) / kRowsPerPage;

QString code(int i)
{
    return QStringLiteral("E%1").arg(i, 6, 10, QLatin1Char('0'));
}

QString name(int i)
{
    return QStringLiteral("社員 %1").arg(i);
}

QString dept(int i)
{
    return QStringLiteral("第%1営業部").arg(i % 12 + 1);
}

QString amount(int i)
{
    return formatMask(i * 137 % 900000 + 100000, QStringLiteral("#,##0"));
}

// The list through the report engine to a PDF at path; with layoutOnly,
// the pages laid out whole and nothing written.
double engine(const QString& path, bool layoutOnly = false)
{
    ListDataSource rows({QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Dept"), QStringLiteral("Amount")});
    for (int i = 0; i < kPages * kRowsPerPage; ++i)
        rows.appendRow({code(i), name(i), dept(i), i * 137 % 900000 + 100000});

    QElapsedTimer timer;
    timer.start();
    Report r;
    r.topMargin = r.bottomMargin = r.leftMargin = r.rightMargin = kMargin;
    r.dataSource = &rows;
    Band* header = r.createBand(BandKind::PageHeader);
    header->height = kHeader;
    header->addLabel(QStringLiteral("社員別支給一覧表"), 60, 3)->font.size = 14;
    Band* detail = r.createBand(BandKind::Detail);
    detail->height = kRow;
    detail->addDataText(QStringLiteral("Code"), 0, 1);
    detail->addDataText(QStringLiteral("Name"), 25, 1);
    detail->addDataText(QStringLiteral("Dept"), 75, 1);
    DataText* money = detail->addDataText(QStringLiteral("Amount"), 180, 1);
    money->alignment = Alignment::Right;
    money->mask = QStringLiteral("#,##0");
    Band* footer = r.createBand(BandKind::PageFooter);
    footer->height = kFooter;
    Label* page = footer->addLabel(QString(), 80, 3);
    int count = 0;
    r.beforePrint = [&] { count = 0; };
    r.startPage = [&] { page->text = QStringLiteral("Page:%1").arg(++count, 5); };

    if (layoutOnly) {
        const Document doc = layoutReport(r);
        if (doc.pageCount() != kPages)
            std::fprintf(stderr, "unexpected page count %d\n", doc.pageCount());
        return timer.nsecsElapsed() / 1e9;
    }
    // As a print goes: each page written as soon as it is laid out.
    QString error;
    if (!renderPdf(r, path, &error))
        std::fprintf(stderr, "engine PDF failed: %s\n", qPrintable(error));
    return timer.nsecsElapsed() / 1e9;
}

double direct(const QString& path)
{
    // The texts are made before the clock starts, as the engine's rows are;
    // the amounts stay numbers, as they are in the rows.
    QStringList texts;
    std::vector<qint64> amounts;
    for (int i = 0; i < kPages * kRowsPerPage; ++i) {
        texts << code(i) << name(i) << dept(i);
        amounts.push_back(i * 137 % 900000 + 100000);
    }
    const QLocale grouped(QLocale::English);
    for (size_t i = 0; i < amounts.size(); ++i)
        if (grouped.toString(amounts[i]) != amount(int(i))) {
            std::fprintf(stderr, "the plain amount text differs from the mask's\n");
            break;
        }

    QElapsedTimer timer;
    timer.start();
    // Put in place as the program puts every file: a side file synced and
    // renamed over the path.
    wd::safefile::SideFile side(path);
    std::optional<QPdfWriter> out(std::in_place, &side.file());
    QPdfWriter& writer = *out;
    writer.setResolution(1200);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPainter p(&writer);
    const double px = writer.logicalDpiX() / 25.4;
    QFont body(mapFontFamily(QStringLiteral("ＭＳ 明朝")));
    body.setPointSizeF(10);
    QFont title = body;
    title.setPointSizeF(14);
    const QFontMetricsF bodyMetrics(body, &writer);
    const QFontMetricsF titleMetrics(title, &writer);
    const auto at = [&](double xPx, double yMm, double ascent, const QString& text) {
        p.drawText(QPointF(xPx, yMm * px + ascent), text);
    };
    int row = 0;
    for (int pg = 1; pg <= kPages; ++pg) {
        if (pg > 1)
            writer.newPage();
        p.setFont(title);
        at((kMargin + 60) * px, kMargin + 3, titleMetrics.ascent(), QStringLiteral("社員別支給一覧表"));
        p.setFont(body);
        for (int i = 0; i < kRowsPerPage; ++i, ++row) {
            const double y = kMargin + kHeader + i * kRow + 1;
            const double a = bodyMetrics.ascent();
            at(kMargin * px, y, a, texts[row * 3]);
            at((kMargin + 25) * px, y, a, texts[row * 3 + 1]);
            at((kMargin + 75) * px, y, a, texts[row * 3 + 2]);
            const QString money = grouped.toString(amounts[size_t(row)]);
            at((kMargin + 180) * px - bodyMetrics.horizontalAdvance(money), y, a, money);
        }
        at((kMargin + 80) * px, 297 - kMargin - kFooter + 3, bodyMetrics.ascent(), QStringLiteral("Page:%1").arg(pg, 5));
    }
    p.end();
    out.reset();
    side.commit();
    return timer.nsecsElapsed() / 1e9;
}

// side run in a child forked from this process; its seconds, or -1 when
// the child failed.
template <class Side>
double forked(Side&& side)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        const double seconds = side();
        const bool sent = write(pipeFds[1], &seconds, sizeof seconds) == ssize_t(sizeof seconds);
        _exit(sent ? 0 : 1);  // nothing of the parent's is torn down twice
    }
    close(pipeFds[1]);
    double seconds = -1;
    if (child < 0 || read(pipeFds[0], &seconds, sizeof seconds) != ssize_t(sizeof seconds))
        seconds = -1;
    close(pipeFds[0]);
    int status = 0;
    if (child > 0)
        waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    wd::bench::keepWhenAsked(dir);
    wd::bench::warmFonts();
    kPages = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    std::vector<double> engines, painters, layouts;
    for (int round = 0; round < rounds; ++round) {
        engines.push_back(forked([&] { return engine(dir.filePath(QStringLiteral("engine.pdf"))); }));
        painters.push_back(forked([&] { return direct(dir.filePath(QStringLiteral("direct.pdf"))); }));
        if (engines.back() < 0 || painters.back() < 0) {
            std::fprintf(stderr, "a side failed\n");
            return 1;
        }
    }
    // The whole document held in memory is left out of the rounds, so that
    // neither side runs on the heap it leaves.
    for (int round = 0; round < rounds; ++round)
        layouts.push_back(engine(QString(), true));
    const double viaEngine = wd::bench::median(engines), viaPainter = wd::bench::median(painters);
    std::printf("%d pages, %d rows a page (medians of %d rounds by turns, each side forked)\n", kPages, kRowsPerPage, rounds);
    std::printf("report engine : %.2f s (layout alone %.2f s)\n", viaEngine, wd::bench::median(layouts));
    std::printf("direct painter: %.2f s\n", viaPainter);
    std::printf("ratio         : %.2f\n", viaEngine / viaPainter);
    return 0;
}
