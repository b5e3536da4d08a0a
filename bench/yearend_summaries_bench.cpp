// The totals materials of the withholding slips and the refund denomination
// table of a 1,000-employee company, ours against the plain way, in one run:
//  - the run's recalculation of every employee in one transaction, timed
//    apart;
//  - the payment table: the employees' and the payment rows read, the
//    figures of the slips, the 19 × 6 table and the form's cells;
//  - the totals, ours: the installed layout file read, the form built, laid
//    out and written as PDF; plain: the same page's texts and rules, made
//    before its clock starts, drawn straight onto a QPdfWriter with
//    QPainter; medians of 21 rounds taken by turns;
//  - the denomination table, ours: the selection, split, subtotals, work
//    table, layout and PDF; plain: the same employees, departments and
//    refunds read by one query on plain SQLite, the same greedy split and
//    department subtotals (checked against ours' rows), and the pages'
//    texts and rules drawn as above; medians of rounds taken by turns.
// Both sides put their PDF in place as every file of the program is: in a
// side file beside it, synced and renamed over it.
//
//   yearend_summaries_bench [employees]
#include "bench/BenchKeep.h"
#include "bench/BenchNotice.h"
#include "bench/BenchTiming.h"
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

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>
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

// Ours, the totals: the layout file read, the form made, laid out and
// written. Seconds taken, or -1.
[[gnu::noinline]] double oursTotals(const yearend::TGokeiHyoData& data, const QString& path, report::Document* doc)
{
    QElapsedTimer timer;
    timer.start();
    const QString file = QStringLiteral("GokeiHyo.txt");
    yearend::TGokeiHyoForm form(data, yearend::funcLayoutRead(file, yearend::TLayoutDialect::B),
                                QStringLiteral("2024年度"), QString(), 1);
    form.Make();
    const bool ok = pdf(path);
    const double out = bench::seconds(timer);
    if (doc)
        *doc = report::layoutReport(*MyReport);
    procFreeReport(MyReport);
    return ok ? out : -1;
}

struct Kinsyu {
    double seconds = -1, gather = 0, write = 0;
    QList<payreports::TKinsyuRow> rows;
};

// Ours, the denomination table: the selection, the rows, the work table,
// the report made, laid out and written.
[[gnu::noinline]] Kinsyu oursKinsyu(const db::Database& company, const yearend::TKanpukinChoice& choice,
                                    const TNenchoDateRec& dates, const QString& path, report::Document* doc)
{
    Kinsyu out;
    QElapsedTimer timer;
    timer.start();
    QStringList leftOut;
    const auto people = yearend::funcKanpukinCandidates(company, choice, dates, leftOut);
    QList<int> chosen;
    for (const auto& e : people)
        chosen << e.SyainKey;
    out.rows = payreports::funcKinsyuRows(people, yearend::funcKanpuRead(company, chosen), choice.SortKind,
                                          choice.Use2000);
    out.gather = bench::seconds(timer);
    payreports::procKinsyuTableWrite(out.rows);
    out.write = bench::seconds(timer) - out.gather;
    payreports::TKinsyuPage page;
    page.title = QString::fromUtf8(yearend::kKanpukinCaption);
    page.subTitle = QStringLiteral("2024年度");
    page.amountCaption = QStringLiteral("還付額");
    page.row = 8;
    page.sortKind = choice.SortKind;
    page.shade = Qt::lightGray;
    payreports::procKinsyuReportMake(page);
    const bool ok = pdf(path);
    out.seconds = ok ? bench::seconds(timer) : -1;
    if (doc)
        *doc = report::layoutReport(*MyReport);
    procFreeReport(MyReport);
    payreports::procKinsyuReportFree();
    payreports::procKinsyuTableDelete();
    return out;
}

// The plain way's row of the table: a code, a name, the counts and the yen.
struct PlainRow {
    QString code, name;
    std::array<std::int64_t, 10> counts{};
    std::int64_t yen = 0;
};

// The plain way, the denomination table's rows: the chosen employees
// settled on their own with a refund, in department order (a branch's own
// people after its sections'), read by one query; each refund split
// greedily; a subtotal for each department level the next employee leaves,
// and the total.
std::vector<PlainRow> plainKinsyuRows(const QString& folder, const QList<int>& keys, bool use2000)
{
    sqlite3* h = nullptr;
    sqlite3_open_v2(QFile::encodeName(folder + QStringLiteral("/tables.sqlite3")).constData(), &h,
                    SQLITE_OPEN_READONLY, nullptr);
    QByteArray in;
    for (int k : keys)
        in += (in.isEmpty() ? "" : ",") + QByteArray::number(k);
    const QByteArray sql = "SELECT S.SyainCD, S.SyainNM, N.Kanpu, B.BumonLevel, B.BumonCD1, B.BumonCD2, B.BumonNM1,"
                           " B.BumonNM2 FROM mSyain S JOIN tNenchoData N ON N.Syain = S.SearchKey JOIN mBumon B"
                           " ON B.SearchKey = S.Bumon WHERE S.SearchKey IN (" + in + ") AND S.NenchoSyori = 5"
                           " AND COALESCE(S.KabusokuOverKbn, 0) IN (0, 3) AND S.NyusyaDay <= '2025-01-20'"
                           " AND N.Kanpu > 0 ORDER BY B.BumonCD1, B.BumonCD2 IS NULL, B.BumonCD2, S.SyainCD";
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, sql.constData(), int(sql.size()), &st, nullptr);
    const auto text = [&](int c) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
    };
    static constexpr int kValues[] = {10000, 5000, 2000, 1000, 500, 100, 50, 10, 5, 1};
    struct Sum {
        std::array<std::int64_t, 10> counts{};
        std::int64_t yen = 0;
        int people = 0;
    };
    std::vector<PlainRow> rows;
    std::array<Sum, 2> level{};
    Sum all;
    std::array<QString, 2> codes, names;
    int depth = -1;
    const auto close = [&](int l) {
        Sum& s = level[size_t(l)];
        rows.push_back({QString::number(s.people) + QStringLiteral("名"), names[size_t(l)], s.counts, s.yen});
        s = Sum();
    };
    while (sqlite3_step(st) == SQLITE_ROW) {
        const int lv = sqlite3_column_int(st, 3);
        const std::array<QString, 2> cd{text(4), text(5)};
        if (depth >= 0) {
            int from = 0;
            while (from <= depth && codes[size_t(from)] == cd[size_t(from)])
                ++from;
            for (int l = depth; l >= from; --l)
                close(l);
        }
        codes = cd;
        names = {text(6), text(7)};
        depth = lv;
        PlainRow r{text(0), text(1), {}, std::llround(sqlite3_column_double(st, 2))};
        std::int64_t left = r.yen;
        for (int i = 0; i < 10; ++i) {
            if (kValues[i] == 2000 && !use2000)
                continue;
            r.counts[size_t(i)] = left / kValues[i];
            left %= kValues[i];
        }
        for (Sum* s : {&level[0], &level[1], &all}) {
            if (s == &level[1] && lv < 1)
                continue;
            for (int i = 0; i < 10; ++i)
                s->counts[size_t(i)] += r.counts[size_t(i)];
            s->yen += r.yen;
            ++s->people;
        }
        rows.push_back(std::move(r));
    }
    sqlite3_finalize(st);
    sqlite3_close(h);
    for (int l = depth; l >= 0; --l)
        close(l);
    if (all.people > 0)
        rows.push_back({QString::number(all.people) + QStringLiteral("名"), QStringLiteral("総 合 計"), all.counts,
                        all.yen});
    return rows;
}

// The plain way, the totals: the page drawn and put in place.
[[gnu::noinline]] double plainTotals(const report::Document& doc, const QString& path)
{
    return bench::benchDirectPdf(doc, path, true);
}

// The plain way, the denomination table: its rows, then its pages drawn
// and put in place. Seconds taken; of them the rows'.
[[gnu::noinline]] double plainKinsyu(const QString& folder, const QList<int>& keys, const report::Document& doc,
                                     const QString& path, std::vector<PlainRow>& rows, double& rowsSeconds)
{
    QElapsedTimer timer;
    timer.start();
    rows = plainKinsyuRows(folder, keys, true);
    rowsSeconds = bench::seconds(timer);
    return rowsSeconds + bench::benchDirectPdf(doc, path, true);
}

bool sameRows(const std::vector<PlainRow>& plain, const QList<payreports::TKinsyuRow>& ours)
{
    if (plain.size() != size_t(ours.size()))
        return false;
    for (size_t i = 0; i < plain.size(); ++i) {
        const payreports::TKinsyuRow& o = ours[qsizetype(i)];
        if (plain[i].code != o.SyainCD || plain[i].name != o.SyainNM || plain[i].yen * 10000 != o.Genkin.raw()
            || plain[i].counts != o.counts)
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
    const QString folder = bench::setUpYearEndBench(drive.path());
    if (folder.isEmpty())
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
    double totalsOurs = 0, totalsPlain = 0;
    int totalsPages = 0;
    {
        report::Document doc;
        std::vector<double> ours, plain;
        for (int round = 0; round < 21; ++round) {
            const double o = oursTotals(data, drive.filePath(QStringLiteral("totals.pdf")), round == 0 ? &doc : nullptr);
            ours.push_back(o);
            if (o < 0)
                return 1;
            plain.push_back(plainTotals(doc, drive.filePath(QStringLiteral("totals-plain.pdf"))));
        }
        totalsPages = doc.pageCount();
        totalsOurs = bench::median(ours);
        totalsPlain = bench::median(plain);
    }

    // The denomination table, in department order, with 2000-yen notes.
    double kinsyuOurs = 0, kinsyuPlain = 0, kinsyuPlainRows = 0;
    int kinsyuPages = 0, kinsyuRows = 0;
    double kinsyuGather = 0, kinsyuWrite = 0;
    {
        const yearend::TKanpukinChoice choice{list, 1, true};
        const int rounds = employees > 5000 ? 3 : 7;
        report::Document doc;
        std::vector<double> ours, gather, write, plain, plainRows;
        for (int round = 0; round < rounds; ++round) {
            const Kinsyu o = oursKinsyu(company, choice, run.Dates(), drive.filePath(QStringLiteral("kinsyu.pdf")),
                                        round == 0 ? &doc : nullptr);
            if (o.seconds < 0)
                return 1;
            ours.push_back(o.seconds);
            gather.push_back(o.gather);
            write.push_back(o.write);
            kinsyuRows = int(o.rows.size());
            std::vector<PlainRow> rows;
            double rowsSeconds = 0;
            plain.push_back(plainKinsyu(folder, list, doc, drive.filePath(QStringLiteral("kinsyu-plain.pdf")), rows,
                                        rowsSeconds));
            plainRows.push_back(rowsSeconds);
            if (!sameRows(rows, o.rows)) {
                std::fprintf(stderr, "the plain way's rows differ from ours\n");
                return 1;
            }
        }
        kinsyuPages = doc.pageCount();
        kinsyuOurs = bench::median(ours);
        kinsyuGather = bench::median(gather);
        kinsyuWrite = bench::median(write);
        kinsyuPlain = bench::median(plain);
        kinsyuPlainRows = bench::median(plainRows);
    }

    std::printf("year-end summaries, %d employees: recalculation %.3f s\n", employees, recalc);
    std::printf("payment table and figures of the slips: %.1f ms (%d slips, total pay %lld)\n", table * 1000,
                data.Sum.Paid, static_cast<long long>(data.Table[16][yearend::pcPay]));
    std::printf("totals materials: ours (form from the layout file, layout, PDF) %.2f ms, %d page(s); QPainter %.2f ms;"
                " ratio %.2f (medians of 21 rounds)\n",
                totalsOurs * 1000, totalsPages, totalsPlain * 1000, totalsOurs / totalsPlain);
    std::printf("denomination table: ours (selection, split, subtotals, work table, layout, PDF) %.3f s, %d rows, %d"
                " pages (of it: rows %.3f s, work table %.3f s); plain (rows %.3f s, QPainter) %.3f s; ratio %.2f\n",
                kinsyuOurs, kinsyuRows, kinsyuPages, kinsyuGather, kinsyuWrite, kinsyuPlainRows, kinsyuPlain,
                kinsyuOurs / kinsyuPlain);
    return 0;
}
