// The year-end reports of a 1,000-employee company in 30 departments (ten
// with two sub-departments each), ours against the plain way, in one run:
//  - the run's recalculation of every employee in one transaction, timed
//    apart;
//  - the year-end adjustment list in department order as a text file: ours
//    reads the rows, builds the cross table in its three work tables and
//    writes the file of its columns through the foundation's writer; plain
//    reads the same rows with one SQLite statement, forms the same lines
//    (subtotals included) in plain C++ and writes them in one write, put
//    in place as the program puts every file (a side file synced and
//    renamed over its path); the
//    two files are compared byte for byte; medians of five rounds taken by
//    turns;
//  - the withholding ledger to PDF: ours reads every page's rows, fills and
//    lays out the pages and writes the PDF; plain draws the same pages'
//    texts and rules, made before its clock starts, with QPainter.
//
//   nencho_list_bench [employees] [list]   (list: the text file alone)
#include "bench/BenchKeep.h"
#include "bench/BenchCompany.h"
#include "bench/BenchNotice.h"
#include "bench/BenchPdf.h"
#include "bench/BenchTiming.h"
#include "bench/BenchYearEnd.h"
#include "engine/EngineNotice.h"
#include "engine/PayOrder.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/TextLines.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGlobal.h"
#include "foundation/printing/gReport.h"
#include "platform/core/cp932.h"
#include "platform/core/safefile.h"
#include "platform/db/Query.h"
#include "platform/report/layout.h"
#include "platform/report/render.h"
#include "yearend/NenchoPrintKit.h"
#include "yearend/uNenchoList.h"
#include "yearend/ui/GensenBoForm.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace wd;

namespace {

constexpr int kTops = 10;
constexpr int kRounds = 5;

int departmentOf(int k)
{
    const int d = (k - 1) % (kTops * 3);
    return (d / 3 + 1) * 10 + d % 3;  // 10, 11, 12, 20, 21, 22 ...
}

// The departments: ten, each with two sub-departments.
void departments()
{
    const db::Database company(QStringLiteral("Kelton"));
    db::Query b(company, QStringLiteral("INSERT INTO \"mBumon.DB\" (SearchKey, BumonLevel, BumonCD1, BumonCD2,"
                                        " BumonNM1, BumonNM2) VALUES (:K, :L, :C1, :C2, :N1, :N2)"));
    for (int t = 1; t <= kTops; ++t)
        for (int s = 0; s < 3; ++s) {
            b.bind(QStringLiteral("K"), t * 10 + s);
            b.bind(QStringLiteral("L"), s == 0 ? 0 : 1);
            b.bind(QStringLiteral("C1"), QStringLiteral("%1").arg(t, 2, 10, QLatin1Char('0')));
            b.bind(QStringLiteral("C2"), s == 0 ? QString() : QStringLiteral("%1").arg(s, 2, 10, QLatin1Char('0')));
            b.bind(QStringLiteral("N1"), QStringLiteral("事業部%1").arg(t));
            b.bind(QStringLiteral("N2"), s == 0 ? QString() : QStringLiteral("課%1").arg(s));
            b.execSQL();
        }
}

// The columns of the 49 rows, as the list sums them.
const char* const kColumns[] = {
    "KazeiKyuyo", "SyahoKyuyo", "GensenKyuyo", "KazeiSyoyo", "SyahoSyoyo", "GensenSyoyo", "KazeiZensyoku",
    "SyahoZensyoku", "GensenZensyoku", "KoujyoGoKingaku", "KigyouKyosaiK", "ISeimeiHoken", "ISeimeiHoken2",
    "ISeimeiKoujyo", "KaigoHoken", "KaigoKoujyo", "NenkinHoken", "NenkinHoken2", "NenkinKoujyo", "SeimeiKoujyo",
    "SSongaiHoken", "SSongaiKoujyo", "LSongaiHoken", "LSongaiKoujyo", "SongaiKoujyo", "HaiguSyotoku",
    "HaiguTokuKoujyo", "SyahoSinkoku", "KokuminNenkin", "KigyouKyosai", "KisoKoujyo", "HaiguKoujyo", "FuyouKoujyo",
    "SyogaiKoujyo", "SonotaKoujyo", "SyotokuKoujyo", "SabikiKazei", "Nenzei", "JyutakuKoujyo", "NenchoNenzei",
    "KabusokuKin", "Miharaikin", "Michosyukin"};

// The plain way: one statement, the lines in plain C++, one write put in
// place.
[[gnu::noinline]] double plainList(const QString& companyFile, const QString& kubunFile, const QString& path)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3* h = nullptr;
    sqlite3_open_v2(companyFile.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_exec(h, ("ATTACH '" + kubunFile.toStdString() + "' AS k").c_str(), nullptr, nullptr, nullptr);
    std::string sql = "SELECT S.SyainCD, S.SyainNM, S.Bumon, B.BumonLevel, B.BumonCD1, B.BumonCD2, B.BumonCD3,"
                      " B.BumonCD4, B.BumonNM1, B.BumonNM2, B.BumonNM3, B.BumonNM4, R.Name, N.CalcFlg";
    for (const char* c : kColumns)
        sql += std::string(", N.") + c;
    sql += " FROM mSyain S JOIN mBumon B ON B.SearchKey = S.Bumon JOIN tNenchoData N ON N.Syain = S.SearchKey"
           " LEFT JOIN k.rSyubetu R ON R.ID = N.PrSyubetsuKbn"
           " ORDER BY B.BumonCD1, B.BumonCD2, B.BumonCD3, B.BumonCD4, S.SyainCD";
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr);
    const auto text = [&](int c) {
        const unsigned char* t = sqlite3_column_text(st, c);
        return t ? QString::fromUtf8(reinterpret_cast<const char*>(t)) : QString();
    };
    using Row = std::array<qint64, 50>;
    const auto amounts = [&]() {
        Row r{};
        qint64 v[43];
        for (int i = 0; i < 43; ++i)
            v[i] = std::llround(sqlite3_column_double(st, 14 + i));
        // Rows 3-11 the first nine, 12-14 their sums, then in order.
        for (int i = 0; i < 9; ++i)
            r[size_t(3 + i)] = v[i];
        r[12] = v[0] + v[3] + v[6];
        r[13] = v[1] + v[4] + v[7];
        r[14] = v[2] + v[5] + v[8];
        for (int i = 9; i < 35; ++i)
            r[size_t(15 + i - 9)] = v[i];
        r[41] = v[30] + v[31] + v[32] + v[33] + v[34];
        for (int i = 35; i < 43; ++i)
            r[size_t(42 + i - 35)] = v[i];
        return r;
    };
    const auto cell = [](int row, qint64 v) {
        if (row == 47 && v < 0)
            return QStringLiteral("△") + QString::number(-v);
        return QString::number(v);
    };
    QString out = QStringLiteral("社員コード,社員名");
    for (const QString& c : yearend::funcNenchoListCaptions())
        out += u',' + c;
    out += QStringLiteral(",\r\n");
    std::array<Row, 5> lines{};
    std::array<int, 5> counts{};
    const auto total = [&](const QString& name, int count, const Row& r) {
        out += name + u',' + QString::number(count) + QStringLiteral("名,,");
        for (int row = 3; row <= 49; ++row)
            out += u',' + cell(row, r[size_t(row)]);
        out += QStringLiteral("\r\n");
    };
    const auto reset = [&](int level) {
        for (int k = level + 1; k <= 4; ++k) {
            lines[size_t(k)] = Row{};
            counts[size_t(k)] = 0;
        }
    };
    int prevBumon = -1, prevLevel = 0, employees = 0;
    std::array<QString, 4> prevCD, prevNM;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const int bumon = sqlite3_column_int(st, 2);
        std::array<QString, 4> cd, nm;
        for (int i = 0; i < 4; ++i) {
            cd[size_t(i)] = text(4 + i);
            nm[size_t(i)] = text(8 + i);
        }
        if (prevBumon >= 0 && bumon != prevBumon) {
            for (int level = prevLevel; level >= 0; --level)
                if (prevCD[size_t(level)] != cd[size_t(level)]) {
                    total(prevNM[size_t(level)], counts[size_t(level + 1)], lines[size_t(level + 1)]);
                    reset(level);
                }
            int from = 0;
            while (from < 4 && prevCD[size_t(from)] == cd[size_t(from)])
                ++from;
            reset(from);
        }
        const Row r = amounts();
        out += text(0) + u',' + text(1) + u',' + text(12) + u',' +
               (sqlite3_column_int(st, 13) ? QStringLiteral("行う") : QStringLiteral("行わない"));
        for (int row = 3; row <= 49; ++row) {
            out += u',' + cell(row, r[size_t(row)]);
            for (Row& l : lines)
                l[size_t(row)] += r[size_t(row)];
        }
        out += QStringLiteral("\r\n");
        for (int k = 1; k <= 4; ++k)
            ++counts[size_t(k)];
        ++employees;
        prevBumon = bumon;
        prevLevel = sqlite3_column_int(st, 3);
        prevCD = cd;
        prevNM = nm;
    }
    if (employees > 0) {
        for (int level = prevLevel; level >= 0; --level)
            total(prevNM[size_t(level)], counts[size_t(level + 1)], lines[size_t(level + 1)]);
        total(QStringLiteral("総合計"), employees, lines[0]);
    }
    sqlite3_finalize(st);
    sqlite3_close(h);
    wd::safefile::writeFile(path, cp932::encode(out));
    return timer.nsecsElapsed() / 1e9;
}

// Ours: the rows read, the cross table made and read back, the file
// written; the seconds, or -1 when the file could not be written.
[[gnu::noinline]] double oursList(const db::Database& company, const std::vector<int>& keys, const QString& path)
{
    QElapsedTimer timer;
    timer.start();
    yearend::TMyPrnClass table;
    table.CrossDataMake(yearend::funcNenchoListRead(company, keys), true);
    TTextFileWriter writer(path, u',');
    writer.WriteLines(table.TextLines());
    if (!writer.Commit()) {
        std::fprintf(stderr, "%s\n", qPrintable(writer.ErrorText()));
        return -1;
    }
    return timer.nsecsElapsed() / 1e9;
}

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int employees = argc > 1 ? std::atoi(argv[1]) : 1000;
    const bool listOnly = argc > 2 && qstrcmp(argv[2], "list") == 0;
    QTemporaryDir drive;
    bench::keepWhenAsked(drive);
    bench::warmFonts();
    const QString folder = bench::setUpYearEndBench(drive.path());
    if (folder.isEmpty())
        return 1;
    bench::QuietScope quiet;
    departments();
    bench::fillYearEndEmployees(employees, 2, departmentOf);
    QList<int> chosen;
    for (int k = 1; k <= employees; ++k)
        chosen << k;
    // The program keeps its databases connected, as the data module does:
    // the work folder's too.
    const db::Database company(QStringLiteral("Kelton")), work(QStringLiteral("KeltonTemp"));

    yearend::TNenchoRun run(QString::fromUtf8(yearend::kNenchoListCaption));
    const yearend::TNenchoPick pick =
        yearend::funcNenchoPick(company, chosen, yearend::jnBumon | yearend::jnNenchoData | yearend::jnSyubetu,
                                yearend::orBumon, run.Dates());
    QElapsedTimer timer;
    timer.start();
    if (!run.Recalc(pick.Keys))
        return 1;
    const double recalc = timer.nsecsElapsed() / 1e9;

    // The list's text file, ours and plain in turn, the median of the rounds.
    const QString oursPath = drive.filePath(QStringLiteral("ours.txt"));
    const QString plainPath = drive.filePath(QStringLiteral("plain.txt"));
    std::vector<double> oursRounds, plainRounds;
    for (int round = 0; round < kRounds; ++round) {
        const double ours = oursList(company, pick.Keys, oursPath);
        if (ours < 0)
            return 1;
        oursRounds.push_back(ours);
        plainRounds.push_back(plainList(folder + QStringLiteral("/tables.sqlite3"),
                                        drive.path() + QStringLiteral("/Holdra/Kelton/Db/Kubun/tables.sqlite3"),
                                        plainPath));
    }
    const double oursList = bench::median(oursRounds), plainList_ = bench::median(plainRounds);
    const bool same = bytesOf(oursPath) == bytesOf(plainPath) && !bytesOf(oursPath).isEmpty();
    std::printf("year-end reports, %d employees: recalculation %.3f s\n", employees, recalc);
    std::printf("  adjustment list text file (department order): ours (rows, cross table, text) %.3f s; plain SQLite "
                "and one write put in place %.3f s; ratio %.2f (medians of %d rounds); same bytes: %s (%lld bytes)\n",
                oursList, plainList_, oursList / plainList_, kRounds, same ? "yes" : "NO",
                static_cast<long long>(bytesOf(oursPath).size()));
    if (listOnly)
        return same ? 0 : 2;

    // The ledger's PDF.
    timer.restart();
    TSikyuOrder order{};
    procSikyuJyuni(order);
    yearend::TGensenboForm form(pick.Keys, yearend::funcGensenboRead(company, pick.Keys),
                                yearend::funcGensenboRunOf(order), TEraTable(db::Database(QStringLiteral("KeltonHolder"))));
    form.procPrintFormMake();
    QString error;
    if (!report::renderPdf(*MyReport, drive.filePath(QStringLiteral("ledger.pdf")), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const double oursLedger = timer.nsecsElapsed() / 1e9;
    const report::Document doc = report::layoutReport(*MyReport);
    const double plainLedger = bench::benchDirectPdf(doc, drive.filePath(QStringLiteral("plain.pdf")));

    std::printf("  withholding ledger PDF: ours (rows, pages, layout, PDF) %.3f s, %d pages; QPainter %.3f s, %d pages; "
                "ratio %.2f\n",
                oursLedger, form.PagesMade(), plainLedger, doc.pageCount(), oursLedger / plainLedger);
    procFreeReport(MyReport);
    return same ? 0 : 2;
}
