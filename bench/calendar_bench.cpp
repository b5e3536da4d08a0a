// Regenerating the attendance calendars of a year: 50 calendars (half of
// them rotations) of 366 days each, with the installed company holidays,
// generated and written in one transaction (procCalDayAllMake), against
// the plain way: the same rows inserted by one prepared SQLite statement
// in one transaction, after deleting the old ones.
//
//   calendar_bench [calendars] [rounds]
#include "attendance/dmSG.h"
#include "attendance/uCalender.h"
#include "bench/BenchAttendance.h"
#include "bench/BenchCompany.h"
#include "bench/BenchTiming.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <sqlite3.h>
#include <vector>

using namespace wd;

namespace {

using bench::median;
using bench::ms;

// Stores n calendars with keys 1 to n in a single transaction. Only mCalend rows are written here;
// the days come later from procCalDayAllMake, inside the timed part.
void seedCalendars(const db::Database& company, int n)
{
    db::Transaction tx(company);
    db::Table t(company, QStringLiteral("mCalend.db"));
    for (int k = 1; k <= n; ++k) {
        attendance::TCalender c;
        attendance::procCalenderInit(c);
        c.Searchkey = k;
        c.Sortkey = k;
        c.CalenderNM = QStringLiteral("カレンダー%1").arg(k);
        // Runs 1, 2, 0, 1 and so on with the key, so the three values are spread evenly over the
        // calendars.
        c.KyuujituMUse = k % 3;
        c.KyuujituKbn = 1;
        c.Kyuujitu[0][0] = 2;
        c.Kyuujitu[0][6] = 1;
        // Even keys take the rotation, 25 of the default 50. KinmuCnt of 3 goes with patterns 1, 2
        // and 3 and their intervals 4, 4 and 2; odd keys keep the single pattern 1.
        if (k % 2 == 0) {
            c.KinmuSetKbn = 1;
            c.KinmuCnt = 3;
            c.Kinmu = {1, 2, 3, 0, 0, 4, 0};
            c.KinmuKankaku = {4, 4, 2, 0, 0, 1, 0};
        } else {
            c.Kinmu[0] = 1;
        }
        t.append();
        attendance::procCalenderWrite(t, c);
        t.post();
    }
    tx.commit();
}

// The plain way: the rows the generation gave, inserted by hand.
double plainWrite(const QString& file, const std::vector<attendance::TCalDayT>& days)
{
    return bench::plainTransactionMs(file, [&](sqlite3* db) {
        // The table still holds the rows that were just generated, so they go first, inside the
        // timed transaction.
        sqlite3_exec(db, "DELETE FROM tCalDay", nullptr, nullptr, nullptr);
        bench::plainInsertCalDays(db, days);
    });
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int calendars = argc > 1 ? std::atoi(argv[1]) : 50;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
    QTemporaryDir drive;
    const QString folder = bench::makeBenchCompany(drive.path(), QStringLiteral("calendar_bench"), false);
    if (folder.isEmpty())
        return 1;
    MsgScript quiet;
    db::Database company(folder);
    // 2024 is a leap year, which gives the 366 days per calendar; KaisyaDef.SyoriNen below has to
    // name the same year.
    company.execSQL(QStringLiteral("UPDATE tSGCont SET SyoriYY = 2024, FirstSimebi = '2024-01-31 00:00:00', SimebiDD = 99"));
    KaisyaDef.SyoriNen = 2024;
    seedCalendars(company, calendars);

    std::vector<double> ours, plain;
    std::vector<attendance::TCalDayT> days;
    for (int r = 0; r < rounds; ++r) {
        {
            // Made before the timer starts and gone at the end of this block, so opening the
            // tables is not timed and they are released before the plain way writes to the same
            // file.
            attendance::TSGTablesOpen open(company);
            QElapsedTimer t;
            t.start();
            db::Transaction tx(company);
            open.module().tblCalender.first();
            attendance::procCalDayAllMake(1);
            // The commit lies inside the timing, as the cost of writing to disk belongs to the
            // result.
            tx.commit();
            ours.push_back(ms(t));
        }
        // Read back untimed, so that the plain way inserts exactly the rows generated in this
        // round. What it leaves behind is what the next round's generation replaces.
        days = bench::benchCalDays(company, QStringLiteral("SELECT * FROM tCalDay ORDER BY Calender, Getudo, Hizuke"));
        plain.push_back(plainWrite(company.filePath(), days));
    }
    const double o = median(ours), p = median(plain);
    std::printf("calendars %d, days written %zu (median of %d rounds)\n", calendars, days.size(), rounds);
    std::printf("  generate and write (procCalDayAllMake):  %8.1f ms\n", o);
    std::printf("  plain SQLite insert of the same rows:    %8.1f ms\n", p);
    std::printf("  ratio %.2f\n", o / p);
    // The handle is let go before its folder is closed, and both happen before drive removes the
    // directory at the end of main.
    company = db::Database();
    db::closeFolder(folder);
    return 0;
}
