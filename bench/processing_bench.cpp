// Salary processing of a company (1,000 employees unless told): the
// company of BenchPayrollMonth.h, whose layout of 46 items is all kept in
// the payslip history, against the plain way, in one run.
//
// Ours: the start of April (the first backup of the year made, the
// revision rows of a year ago dropped, every payslip created and
// calculated with its input and year-end rows, its key drawn from the
// record counter), then the month's attendance entered, then its
// finalisation (the backup slots rotated, every payslip calculated again
// with the social-insurance step and rewritten with its year-end row, the
// revision rows of July and August prepared and filled, the insurance
// history, the payslip history and its 46 item rows written per employee,
// their keys drawn).
//
// The plain way, on a copy of the company as each run found it: the
// tables file copied by SQLite's backup interface, as ours makes the
// backup, then in one transaction the masters read once by plain SQLite
// statements, every payslip formed in plain C++ (BenchPayrollMonth.h),
// and the same rows written by prepared statements: at the start each
// payslip inserted whole with its input and year-end rows; at the
// finalise its amounts and insurance bases updated with its year-end row,
// its two revision rows, its insurance history, payslip history and item
// rows inserted, the social-insurance amounts and the employer's shares
// worked out by hand; the record counter's row written once per employee.
//
// Each side takes each run three times, every round from the folder as
// the run found it: before each round of ours the company's tables file
// and backup slots are put back from a snapshot (the folder closed,
// restored and opened again, so that every round, the first too, starts
// on a freshly opened file with nothing read or prepared yet, as each
// round of the plain side does on its fresh copy of the same snapshot).
// The rounds alternate, each of ours followed by one of the plain side, so
// that both meet the machine alike. The figures are the medians of each
// side's rounds; the last round of each side must agree with the other's
// cell by cell in every table either writes.
//
// The installed tables' database is held open throughout, as the
// program's data module holds it for the session (the company's own file
// is opened afresh every round, as said above).
//
// Then the entry list of the next month: opened on every employee, and the
// columns moved across one by one, each recalculated.
//
//   processing_bench [employees] [runs]   (runs: the start and the finalise alone)
#include "bench/BenchNotice.h"
#include "bench/BenchPayrollMonth.h"
#include "bench/BenchTiming.h"
#include "engine/BackupRotation.h"
#include "engine/dmMeisai.h"
#include "engine/PayslipColumns.h"
#include "engine/uMeisai.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGlobal.h"
#include "kubun/KubunInstall.h"
#include "platform/db/Query.h"
#include "platform/widgets/grid.h"
#include "processing/EntryList.h"
#include "processing/ProcessingRun.h"
#include "processing/ui/EntryListWindow.h"
#include "bench/BenchCompany.h"
#include "schema/NewCompany.h"
#include "socialins/SyahoEngineStep.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <sqlite3.h>
#include <vector>

using namespace wd;

namespace {

using bench::ms;

const QString kCaption = QStringLiteral("給与処理設定");

// The plain way of the backup: the tables file copied into a slot of the
// plain folder by SQLite's online backup, synced as ours.
double plainBackup(const QString& folder, const QString& slot)
{
    QDir().mkpath(slot);
    QFile::remove(slot + QStringLiteral("/tables.sqlite3"));
    QElapsedTimer timer;
    timer.start();
    sqlite3* src = nullptr;
    sqlite3* dst = nullptr;
    sqlite3_open(QFile::encodeName(folder + QStringLiteral("/tables.sqlite3")).constData(), &src);
    sqlite3_open(QFile::encodeName(slot + QStringLiteral("/tables.sqlite3")).constData(), &dst);
    sqlite3_exec(dst, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main");
    sqlite3_backup_step(b, -1);
    sqlite3_backup_finish(b);
    sqlite3_close(dst);
    sqlite3_close(src);
    return ms(timer);
}

sqlite3* openPlain(const QString& folder)
{
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(folder + QStringLiteral("/tables.sqlite3")).constData(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
    return db;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int employees = argc > 1 ? std::atoi(argv[1]) : 1000;
    QTemporaryDir drive;
    const QString folder = bench::makeBenchCompany(drive.path(), kCaption, true);
    if (folder.isEmpty())
        return 1;
    const bench::HeldSharedDatabases shared;
    db::Database company(QStringLiteral("Kelton"));
    bench::setPayrollCompany();
    const int items = int(bench::widenPayrollLayout(company, true).size());
    bench::addPayrollEmployees(company, employees);
    socialins::procSyahoStepRegister();
    bench::QuietScope quiet;

    // The folder as each run found it and left it: the tables file and the
    // backup slots. The plain way starts from the first and must end as
    // the second.
    const QString kept = drive.path() + QStringLiteral("/kept");
    const QStringList slotNames{QStringLiteral("Backup01"), QStringLiteral("Backup02"), QStringLiteral("Backup03")};
    const auto snapshot = [&](const QString& name) {
        const QString to = kept + QLatin1Char('/') + name;
        QDir().mkpath(to);
        db::backupFile(folder, to);
        for (const QString& s : slotNames)
            if (QFileInfo::exists(folder + QLatin1Char('/') + s))
                funcFolderFileCopy(folder + QLatin1Char('/') + s, to + QLatin1Char('/') + s);
        return to;
    };
    const auto restore = [&](const QString& from) {
        db::closeFolder(folder);
        db::backupFile(from, folder);
        for (const QString& s : slotNames) {
            QDir(folder + QLatin1Char('/') + s).removeRecursively();
            if (QFileInfo::exists(from + QLatin1Char('/') + s))
                funcFolderFileCopy(from + QLatin1Char('/') + s, folder + QLatin1Char('/') + s);
        }
        company = db::Database(QStringLiteral("Kelton"));
    };
    constexpr int kRounds = 3;

    // The plain way's round: on a fresh copy of the snapshot ours started
    // from, left in its folder for the comparison.
    struct Compared {
        const char* table;
        const char* order;
    };
    const Compared payslips[] = {{"tMeisai", "SearchKey"},
                                 {"tMeisaiInput", "MeisaiKey"},
                                 {"tNenchoMeisai", "Syain, SikyuKbn, SikyuKai, InputKbn"},
                                 {"mReCount", "rowid"},
                                 {"tKakutei", "rowid"},
                                 {"mSimeSikyu", "rowid"},
                                 {"tSyaho", "SearchKey"}};
    const Compared history[] = {{"tBeforeHoken", "SyainKey, ShikyuKubun, SyoriNen, ShikyuKai"},
                                {"tBeforeMeisai", "SearchKey"},
                                {"tBMFree", "SearchKey"}};
    const auto plainRound = [&](const QString& from, const QString& plainFolder, auto&& body) {
        QDir().mkpath(plainFolder);
        db::backupFile(from, plainFolder);
        double out = plainBackup(from, plainFolder + QStringLiteral("/Backup01"));
        sqlite3* h = openPlain(plainFolder);
        QElapsedTimer t;
        t.start();
        bench::plain::exec(h, "BEGIN IMMEDIATE");
        const bench::plain::Masters m = bench::plain::readMasters(h);
        body(h, m);
        bench::plain::exec(h, "COMMIT");
        out += ms(t);
        sqlite3_close(h);
        return out;
    };
    int differ = 0;
    const auto compare = [&](const QString& expected, const QString& plainFolder, bool withHistory) {
        sqlite3* o = openPlain(expected);
        sqlite3* h = openPlain(plainFolder);
        for (const Compared& c : payslips)
            differ += bench::differingCells(o, h, c.table, c.order);
        if (withHistory)
            for (const Compared& c : history)
                differ += bench::differingCells(o, h, c.table, c.order);
        sqlite3_close(h);
        sqlite3_close(o);
    };

    // A run three times, each round of ours (from the folder and company
    // record as the run found them, on a fresh connection) followed by one
    // of the plain way, so that both sides meet the machine alike; the
    // milliseconds of each side's rounds, the plain way's last round left
    // in plainFolder.
    struct Rounds {
        std::vector<double> ours, plain;
    };
    const auto rounds = [&](const QString& before, const QString& plainName, auto&& body) {
        const TKaisyaDef record = KaisyaDef;
        Rounds out;
        for (int r = 0; r < kRounds; ++r) {
            restore(before);
            KaisyaDef = record;
            QElapsedTimer t;
            t.start();
            if (processing::funcKyuyoSyoriRun(kCaption).result != processing::RunResult::Committed)
                return Rounds{};
            out.ours.push_back(ms(t));
            const TKaisyaDef after = KaisyaDef;
            out.plain.push_back(plainRound(before, plainName, body));
            KaisyaDef = after;
        }
        return out;
    };
    const QString plainStartFolder = drive.path() + QStringLiteral("/plain/start");
    const QString plainFinaliseFolder = drive.path() + QStringLiteral("/plain/finalise");
    const QString beforeStart = snapshot(QStringLiteral("beforeStart"));
    const Rounds start = rounds(beforeStart, plainStartFolder, bench::plain::startMonth);
    if (start.ours.empty())
        return 1;
    const QString afterStart = snapshot(QStringLiteral("afterStart"));
    compare(afterStart, plainStartFolder, false);
    bench::enterPayrollAttendance(company, 0);
    const QString beforeFinalise = snapshot(QStringLiteral("beforeFinalise"));
    const Rounds finalise = rounds(beforeFinalise, plainFinaliseFolder, bench::plain::finaliseMonth);
    if (finalise.ours.empty())
        return 1;
    const QString afterFinalise = snapshot(QStringLiteral("afterFinalise"));
    compare(afterFinalise, plainFinaliseFolder, true);
    // The backup rotation alone, which both runs include.
    QElapsedTimer timer;
    timer.start();
    funcUpdateBeforeBackup();
    const double backup = ms(timer);
    const double plainStart = bench::median(start.plain), plainFinalise = bench::median(finalise.plain);

    int freeRows = 0, syahoRows = 0;
    {
        db::Query q(company, QStringLiteral("SELECT (SELECT COUNT(*) FROM tBMFree), (SELECT COUNT(*) FROM tSyaho)"));
        q.open();
        freeRows = q.field(0).asInteger();
        syahoRows = q.field(1).asInteger();
    }

    std::printf("%d employees, layout of %d items (%d history item rows, %d revision rows)\n", employees, items,
                freeRows, syahoRows);
    const double oursStart = bench::median(start.ours), oursFinalise = bench::median(finalise.ours);
    std::printf("medians of %d rounds\n", kRounds);
    std::printf("start of a month:    ours %8.1f ms  plain %7.1f ms  ratio %6.2f\n", oursStart, plainStart,
                oursStart / plainStart);
    std::printf("finalise of a month: ours %8.1f ms  plain %7.1f ms  ratio %6.2f\n", oursFinalise, plainFinalise,
                oursFinalise / plainFinalise);
    std::printf("  of which one backup rotation: %.1f ms\n", backup);
    std::printf("  cells that differ: %d\n", differ);
    bench::reportRatio("month-start", employees, oursStart, plainStart);
    bench::reportRatio("finalise", employees, oursFinalise, plainFinalise);
    if (argc > 2 && QByteArray(argv[2]) == "runs") {
        procMeisaiModuleFree();
        return differ == 0 ? 0 : 2;
    }

    // The entry list of May.
    if (processing::funcKyuyoSyoriRun(kCaption).result != processing::RunResult::Committed)
        return 1;
    processing::TEntryList list(0, QStringLiteral("給与明細入力（一覧）"));
    timer.restart();
    if (!list.open())
        return 1;
    const double open = ms(timer);
    const int columns = std::min(100, list.employeeCount());
    timer.restart();
    for (int c = 0; c < columns; ++c)
        list.calculate(c, true);
    const double moved = ms(timer);
    timer.restart();
    list.writeBack();
    const double written = ms(timer);
    std::printf("entry list: open on %d employees %.1f ms; %d columns recalculated %.1f ms, %.2f ms per column; "
                "their write-back %.1f ms\n",
                list.employeeCount(), open, columns, moved, moved / columns, written);
    list.close();

    // The same in the window: opened on every employee, then the current
    // cell moved one column to the right a hundred times, each column
    // entered recalculated and shown again.
    {
        processing::TfmKyuyoMeisaiIchiran w;
        timer.restart();
        w.FormCreate();
        w.show();
        QApplication::processEvents();
        const double shown = ms(timer);
        const int row = w.firstEnabledRow(processing::TEntryListWindow::kFirstEmployeeColumn);
        timer.restart();
        for (int c = 0; c < columns; ++c)
            w.pgridIchiran->SelectCell(row, processing::TEntryListWindow::columnOf(c));
        QApplication::processEvents();
        const double across = ms(timer);
        std::printf("list window: open and shown %.1f ms; %d columns entered %.1f ms, %.2f ms per column\n", shown,
                    columns, across, across / columns);
        w.close();
    }
    procMeisaiModuleFree();
    return differ == 0 ? 0 : 2;
}
