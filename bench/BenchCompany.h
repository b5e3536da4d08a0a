// The company a benchmark works on: a fresh drive with the shipped InitDat,
// the installed tables when the benchmark needs them, and one company made
// by the new-company routine in DAT001.
#pragma once

#include "kubun/KubunInstall.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGengo.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "schema/NewCompany.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <vector>

namespace wd::bench {

// The shipped InitDat copied onto drive's product folder.
inline void layBenchProductFolder(const QString& drive)
{
    const QString initDat = drive + QStringLiteral("/Holdra/Kelton/InitDat");
    QDir().mkpath(initDat);
    const QDir source(QCoreApplication::applicationDirPath() + QStringLiteral("/install/InitDat"));
    for (const QString& f : source.entryList(QDir::Files))
        QFile::copy(source.filePath(f), initDat + QLatin1Char('/') + f);
}

// The installed tables laid in drive's Kubun folder and named by their
// alias; the folder, or an empty text after saying on stderr what failed.
inline QString layBenchKubun(const QString& drive)
{
    const QString kubunFolder = drive + QStringLiteral("/Holdra/Kelton/Db/Kubun");
    QDir().mkpath(kubunFolder);
    db::setAlias(QStringLiteral("KeltonKubun"), kubunFolder);
    const kubun::InstallResult installed =
        kubun::installKubunData(QCoreApplication::applicationDirPath() + QStringLiteral("/install/Kubun"));
    if (!installed.ok) {
        std::fprintf(stderr, "installed tables: %s\n", qPrintable(installed.errors.join(QLatin1Char(' '))));
        return QString();
    }
    return kubunFolder;
}

// The shared databases the program's data module holds open for the whole
// session (the installed tables above all), held for as long as this
// lives: a run of ours, and the plain way's read of the tax table, find
// them open as they do in the program, instead of opening and closing
// them each time. Only those whose alias is set.
class HeldSharedDatabases {
public:
    HeldSharedDatabases()
    {
        for (const char* alias : {"KeltonKubun", "KeltonHolder", "KeltonDB", "KeltonTemp"})
            if (!db::aliasFolder(QLatin1String(alias)).isEmpty())
                held_.emplace_back(QLatin1String(alias));
    }

private:
    std::vector<db::Database> held_;
};

// Lays the product folder on drive and makes the company, named by the
// alias "Kelton"; its folder, or an empty text after saying on stderr what
// failed. kyuyoKbn is the sixth value of the new-company dialog.
inline QString makeBenchCompany(const QString& drive, const QString& caption, bool withKubun,
                                const QString& kyuyoKbn = QStringLiteral("0"))
{
    qputenv("WAGEDESK_DRIVE", drive.toLocal8Bit());
    layBenchProductFolder(drive);
    QDir().mkpath(drive + QStringLiteral("/Holdra/Kelton/DB"));
    if (withKubun && layBenchKubun(drive).isEmpty())
        return QString();
    const QString folder = drive + QStringLiteral("/Holdra/Kelton/DB/DAT001");
    MsgScript script;
    const QStringList params = {QStringLiteral("0"), QStringLiteral("2024"), QStringLiteral("1"),
                                QStringLiteral("株式会社ベンチ"), QStringLiteral("ｶﾌﾞｼｷｶﾞｲｼｬﾍﾞﾝﾁ"),
                                kyuyoKbn, QStringLiteral("20"), QStringLiteral("25"),
                                QStringLiteral(" 1"), QStringLiteral("0"), QStringLiteral("R06")};
    if (!schema::funcNewCompanyMake(folder, params, caption)) {
        std::fprintf(stderr, "the company could not be made\n");
        return QString();
    }
    db::setAlias(QStringLiteral("Kelton"), folder);
    return folder;
}

// makeBenchCompany, then the era table laid in the product folder, named by
// its own alias: what the printing and filing routines open.
inline QString makeBenchCompanyWithEras(const QString& drive, const QString& caption, bool withKubun)
{
    const QString folder = makeBenchCompany(drive, caption, withKubun);
    if (folder.isEmpty())
        return folder;
    db::setAlias(QStringLiteral("KeltonHolder"), drive + QStringLiteral("/Holdra/Kelton"));
    createGengoTable(db::Database(QStringLiteral("KeltonHolder")));
    return folder;
}

// Salary month m of the company started, and finalised or still open.
inline void setBenchSalaryMonth(const db::Database& company, int month, bool finalised)
{
    db::Table t(company, QStringLiteral("tKakutei.DB"));
    t.first();
    t.edit();
    t.field(QStringLiteral("KyuyoStart%1").arg(month)).setAsBoolean(true);
    t.field(QStringLiteral("KyuyoKakutei%1").arg(month)).setAsBoolean(finalised);
    t.post();
}

}  // namespace wd::bench
