// The declaration input dialog on a 1,000-employee company, ours against
// the plain way, in one run:
//  - ours: the dialog opened (list built, the first employee's rows made and
//    shown), then 100 moves to the next employee, each after typing an
//    amount, so that each move saves the one on screen (one transaction)
//    and shows the next;
//  - plain: the same declaration rows read and written with raw SQLite
//    statements, one transaction a save;
//  - SinkokuKeisan alone, a call at a time.
//
//   declaration_dialog_bench [employees]
#include "bench/BenchCompany.h"
#include "bench/BenchNotice.h"
#include "engine/EngineNotice.h"
#include "foundation/controls/KeyEditDt.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Query.h"
#include "yearend/NSinkoku.h"
#include "yearend/ui/mNSinkokuInput.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

using namespace wd;

namespace {

// Numbers the employees from 1 without gaps. The move loop in main and plain() both rely on this
// when they take employee m and then m + 1.
void fill(int employees)
{
    const db::Database company(QStringLiteral("Kelton"));
    // One transaction covers the whole fill, so 1,000 employees cost one commit instead of 1,000.
    // The statement below is prepared once and only rebound for each row.
    db::Transaction tx(company);
    db::Query(company, QStringLiteral("INSERT OR IGNORE INTO \"mBumon.DB\" (SearchKey, BumonCD1) VALUES (1, '01')")).execSQL();
    db::Query s(company, QStringLiteral("INSERT INTO \"mSyain.DB\" (SearchKey, SyainCD, SyainNM, SyainKN, Bumon, "
                                        "Addr1) VALUES (:K, :C, :N, 'ｼｬｲﾝ', 1, '東京都千代田区')"));
    for (int k = 1; k <= employees; ++k) {
        s.bind(QStringLiteral("K"), k);
        // Pads the code with zeros to six digits: employee 7 gets 000007.
        s.bind(QStringLiteral("C"), QStringLiteral("%1").arg(k, 6, 10, QLatin1Char('0')));
        s.bind(QStringLiteral("N"), QStringLiteral("社員%1").arg(k));
        s.execSQL();
    }
    tx.commit();
}

// The plain way: each move reads the next employee's two declaration rows
// and writes the previous one's in one transaction.
double plain(const QString& folder, int moves)
{
    sqlite3* db = nullptr;
    sqlite3_open((folder + QStringLiteral("/tables.sqlite3")).toUtf8().constData(), &db);
    // Waits up to five seconds for a lock held by another connection instead of failing at once.
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt* readH = nullptr;
    sqlite3_stmt* readF = nullptr;
    sqlite3_stmt* write = nullptr;
    // All three statements are prepared before the timer starts, so the loop measures running them
    // and not compiling them.
    sqlite3_prepare_v2(db, "SELECT * FROM tHokenKoujo WHERE Syain = ?", -1, &readH, nullptr);
    sqlite3_prepare_v2(db, "SELECT * FROM tFuyouKoujo WHERE Syain = ?", -1, &readF, nullptr);
    // An UPDATE touches only rows that already exist, and nothing in this function creates any. It
    // therefore depends on what the dialog left in the same database.
    sqlite3_prepare_v2(db, "UPDATE tHokenKoujo SET IpanKingaku1 = ?, IpanKubun1 = 1 WHERE Syain = ?", -1, &write,
                       nullptr);
    QElapsedTimer timer;
    timer.start();
    for (int m = 1; m <= moves; ++m) {
        // Move m writes 1000 + m to employee m and then reads employee m + 1. With 100 moves the
        // last one saves 1100 for employee 100 and reads employee 101.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_bind_int(write, 1, 1000 + m);
        sqlite3_bind_int(write, 2, m);
        sqlite3_step(write);
        // A stepped statement has to be reset before it can take the next move's bindings.
        sqlite3_reset(write);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        for (sqlite3_stmt* r : {readH, readF}) {
            sqlite3_bind_int(r, 1, m + 1);
            // Fetches each column of the row, so the cost of getting at the values is counted as
            // well as that of finding the row.
            while (sqlite3_step(r) == SQLITE_ROW)
                for (int c = 0; c < sqlite3_column_count(r); ++c)
                    sqlite3_column_value(r, c);
            sqlite3_reset(r);
        }
    }
    // Taken before the statements and the connection are closed, so the teardown stays out of the
    // figure.
    const double t = timer.nsecsElapsed() / 1e9;
    for (sqlite3_stmt* st : {readH, readF, write})
        sqlite3_finalize(st);
    sqlite3_close(db);
    return t;
}

}  // namespace

int main(int argc, char** argv)
{
    // Has to come before the QApplication, which picks its platform plugin when constructed. With
    // offscreen no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int employees = argc > 1 ? std::atoi(argv[1]) : 1000;
    // Each move needs a next employee to go to: 1,000 employees give 100 moves, 50 give 49.
    const int moves = std::min(100, employees - 1);
    QTemporaryDir drive;
    const QString folder = bench::makeBenchCompanyWithEras(drive.path(), QStringLiteral("bench"), false);
    if (folder.isEmpty())
        return 1;
    bench::QuietScope quiet;
    // Set before the dialog is built. The same year and R06 are passed to SinkokuKeisan at the
    // end.
    KaisyaDef.SyoriNen = 2024;
    setRecordText(KaisyaDef.NendoNo, QStringLiteral("R06"));
    fill(employees);

    QElapsedTimer timer;
    timer.start();
    // The timer is already running, so the opening time covers the constructor as well as
    // FormShow.
    auto dialog = std::make_unique<yearend::TmdlNSinkokuInput>();
    dialog->FormShow();
    const double opening = timer.nsecsElapsed() / 1e9;
    timer.restart();
    for (int m = 0; m < moves; ++m) {
        // Move 0 types 1000 yen for the first employee and selects item 1. The amount differs at
        // each move, and it must be set before the selection changes, since the change is what
        // saves it.
        dialog->Amounts.value(QStringLiteral("IpanKingaku1"))->SetValue(Currency::fromYen(1000 + m));
        dialog->tvGroup->setCurrentItem(dialog->tvGroup->topLevelItem(m + 1));
    }
    const double moving = timer.nsecsElapsed() / 1e9;
    // Runs after the moving time is taken, so these extra steps don't affect it. Keys 200 to 219
    // exist only if at least 219 employees were made.
    if (qEnvironmentVariableIsSet("WD_BENCH_PARTS")) {
        // Where a move's time goes.
        QElapsedTimer t;
        t.start();
        for (int k = 200; k < 220; ++k)
            dialog->Syain.InsertRecord(k);
        std::printf("refresh %.2f ms\n", t.nsecsElapsed() / 1e6 / 20);
        t.restart();
        for (int k = 200; k < 220; ++k) {
            dialog->Hoken.GetRecord(k);
            dialog->Fuyou.GetRecord(k);
        }
        std::printf("read %.2f ms\n", t.nsecsElapsed() / 1e6 / 20);
        t.restart();
        // The key isn't used here: the same records are shown 20 times.
        for (int k = 200; k < 220; ++k)
            dialog->SinkokuShow();
        std::printf("show %.2f ms\n", t.nsecsElapsed() / 1e6 / 20);
        t.restart();
        for (int k = 200; k < 220; ++k)
            yearend::funcSinkokuSave(QStringLiteral("Kelton"), k, dialog->Hoken, dialog->Fuyou, dialog->Numbers,
                                     QStringLiteral("bench"));
        std::printf("save %.2f ms\n", t.nsecsElapsed() / 1e6 / 20);
        t.restart();
        // Makes a new Database on each pass, while the next block keeps one for all 100. The
        // difference between the two figures is the cost of the Database itself.
        for (int k = 0; k < 100; ++k) {
            db::Database c(QStringLiteral("Kelton"));
            db::Table tb(c, QStringLiteral("tHokenKoujo.db"));
            tb.findKey({k});
        }
        std::printf("open+table+find %.2f ms\n", t.nsecsElapsed() / 1e6 / 100);
        t.restart();
        {
            db::Database c(QStringLiteral("Kelton"));
            for (int k = 0; k < 100; ++k) {
                db::Table tb(c, QStringLiteral("tHokenKoujo.db"));
                tb.findKey({k});
            }
        }
        std::printf("table+find %.2f ms\n", t.nsecsElapsed() / 1e6 / 100);
    }
    // Destroys the dialog before plain() opens its own connection to the company.
    dialog.reset();
    const double raw = plain(folder, moves);

    yearend::TSinkokuInput in;
    in.IpanKubun = {"新", "旧", "", ""};
    in.IpanKingaku = {60'000, 30'000, 0, 0};
    in.HaiguSyunyu = {1'200'000, 0, 0, 0, 0, 0, 0};
    const int calls = 100'000;
    engine::Yen sink = 0;
    timer.restart();
    for (int i = 0; i < calls; ++i) {
        // Changes one input at every call, and the results are summed and printed, so the compiler
        // can't drop the calls or reduce them to one.
        in.KaigoKingaku[0] = i;
        sink += yearend::SinkokuKeisan(in, {}, 2024, QStringLiteral("R06")).SeimeiGokei;
    }
    // Nanoseconds to microseconds, then per call: 0.2 s for 100,000 calls is 2 us.
    const double perCall = timer.nsecsElapsed() / 1e3 / calls;
    std::printf("declaration dialog, %d employees: opening %.0f ms; %d moves with a save %.1f ms each; plain SQLite "
                "save and read %.2f ms each; SinkokuKeisan %.2f us a call (%lld)\n",
                employees, opening * 1e3, moves, moving * 1e3 / moves, raw * 1e3 / moves, perCall,
                static_cast<long long>(sink % 10));
    return 0;
}
