// Making a new company: every payroll and attendance table, the first rows
// from code and from the installation's initial-data files, and the
// attendance seeds, in a temporary folder, as the wizard's run does it.
// Prints the time of each round and the best and median.
//
//   tblseed_bench [rounds]
//
// The initial-data files are taken from install/InitDat beside the program.
#include "platform/db/Database.h"
#include "schema/NewCompany.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    QTemporaryDir drive;
    qputenv("WAGEDESK_DRIVE", drive.path().toLocal8Bit());
    const QString initDat = drive.path() + QStringLiteral("/Holdra/Kelton/InitDat");
    QDir().mkpath(initDat);
    const QDir source(QCoreApplication::applicationDirPath() + QStringLiteral("/install/InitDat"));
    for (const QString& f : source.entryList(QDir::Files))
        QFile::copy(source.filePath(f), initDat + QLatin1Char('/') + f);
    if (!QFile::exists(initDat + QStringLiteral("/KmkInit.txt"))) {
        std::fprintf(stderr, "no initial-data files in %s\n", qPrintable(source.path()));
        return 1;
    }

    const QStringList params = {QStringLiteral("0"),  QStringLiteral("2024"), QStringLiteral("4"),
                                QStringLiteral("株式会社ベンチ"), QStringLiteral("ｶﾌﾞｼｷｶﾞｲｼｬﾍﾞﾝﾁ"), QStringLiteral("0"),
                                QStringLiteral("20"), QStringLiteral("99"),  QStringLiteral(" 1"),
                                QStringLiteral("0"),  QString()};
    std::vector<double> ms;
    for (int r = 0; r < rounds; ++r) {
        const QString folder = drive.path() + QStringLiteral("/Holdra/Kelton/DB/DAT%1").arg(r + 1, 3, 10, QLatin1Char('0'));
        QElapsedTimer t;
        t.start();
        if (!wd::schema::funcNewCompanyMake(folder, params, QStringLiteral("tblseed_bench"))) {
            std::fprintf(stderr, "round %d: the company was not made\n", r + 1);
            return 1;
        }
        ms.push_back(t.nsecsElapsed() / 1e6);
        wd::db::closeFolder(folder);
        std::printf("round %d: %.1f ms\n", r + 1, ms.back());
    }
    std::sort(ms.begin(), ms.end());
    std::printf("new company (88 tables, first rows, attendance seeds): best %.1f ms, median %.1f ms over %d rounds\n",
                ms.front(), ms[ms.size() / 2], rounds);
    return 0;
}
