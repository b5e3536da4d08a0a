/*
 * Builds a company folder in the older layout beside the slot and then moves it in.
 * procPrepareTarget makes a complete new company in a second folder, attaches it under an alias
 * and carries its rows table by table into the staging database. Once the conversion has filled
 * staging, funcPublishTarget puts it in the slot, or procDropStaging discards it. Connections to
 * staging are closed before either.
 */
#include "migrator/TargetFolder.h"

#include "dataselect/versionup/LayoutRecord.h"
#include "dataselect/versionup/OlderRows.h"
#include "platform/core/safefile.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "schema/NewCompany.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <stdexcept>

namespace wd::migrator {

namespace {

const QString kNewAlias = QStringLiteral("MigratorNewCompany");

}  // namespace

QString funcStagingFolder(const QString& slotFolder)
{
    // "/data/DATA01" gives "/data/.DATA01.converting", in the same parent folder. A path ending in
    // a slash has an empty file name here, so the slot is to be passed without one.
    const QFileInfo f(slotFolder);
    return f.absolutePath() + QStringLiteral("/.") + f.fileName() + QStringLiteral(".converting");
}

bool funcFolderHasCompany(const QString& nativeFolder)
{
    if (!QFileInfo::exists(nativeFolder + QStringLiteral("/tables.sqlite3")))
        return false;
    try {
        const bool has = db::Database(nativeFolder).tableExists(QStringLiteral("mKaisya.DB"));
        db::closeFolder(nativeFolder);
        return has;
    } catch (const db::DbError&) {
        return true;  // a file we cannot read is not ours to replace
    }
}

void procPrepareTarget(const QString& staging, int year, int month, const QString& caption)
{
    procDropStaging(staging);
    if (!QDir().mkpath(staging))
        throw std::runtime_error("cannot make the staging folder");
    // A new company of this installation, as the initial data would lay it,
    // beside the staging folder; its rows go back into the older layouts.
    const QString source = staging + QStringLiteral(".new");
    safefile::removeTree(source);
    const QStringList params = {QStringLiteral("1"), QString::number(year), QString::number(month), QString(), QString(),
                                QStringLiteral("0"), QStringLiteral("99"), QStringLiteral("99"), QStringLiteral("1"),
                                QStringLiteral("0"), QString()};
    if (!schema::funcNewCompanyMake(source, params, caption))
        throw std::runtime_error("the initial data could not be made");
    // Runs on return and on an exception alike. The block below ends first, so tx, src and target
    // are gone before the folder is closed, its alias removed and its files deleted.
    struct Cleanup {
        QString folder;
        ~Cleanup()
        {
            db::closeFolder(folder);
            db::removeAlias(kNewAlias);
            safefile::removeTree(folder);
        }
    } cleanup{source};
    db::setAlias(kNewAlias, source);
    {
        db::Database target(staging);
        target.attach(kNewAlias);
        const db::Database src(source);
        std::vector<db::TableDef> tables = versionup::payrollTablesAt(kTargetVersion);
        for (const db::TableDef& t : versionup::attendanceTablesAt(kTargetVersion))
            tables.push_back(t);
        db::Transaction tx(target);
        // A table of the older layouts is created even when the new company lacks it, and then
        // gets no rows here; a table only the new company has is not carried over.
        for (const db::TableDef& t : tables) {
            target.createTable(t);
            if (src.tableExists(t.name))
                versionup::procCarryRows(target, kNewAlias, src.tableDef(t.name), t, kTargetVersion);
        }
        versionup::procPruneLaterAdditions(target, source, kTargetVersion);
        // Without a WHERE it marks whatever rows mKaisya holds, so it has to come after the loop
        // that carries them in.
        target.execSQL(QStringLiteral("UPDATE mKaisya SET Version = %1").arg(kTargetVersion));
        tx.commit();
    }
    db::closeFolder(staging);
    // The backup slots of a company folder.
    for (int n = 1; n <= 3; ++n) {
        // For n = 1 this is Backup01, with an empty file Bak01 inside.
        const QString slot = QStringLiteral("%1/Backup%2").arg(staging).arg(n, 2, 10, QLatin1Char('0'));
        QDir().mkpath(slot);
        try {
            safefile::writeFile(QStringLiteral("%1/Bak%2").arg(slot).arg(n, 2, 10, QLatin1Char('0')), QByteArray());
        } catch (const safefile::Error&) {
            // A slot without its marker file is still a slot.
        }
    }
}

bool funcPublishTarget(const QString& staging, const QString& slotFolder)
{
    db::closeFolder(staging);
    db::closeFolder(slotFolder);
    // What stood in the slot is deleted after this move, so funcFolderHasCompany must have
    // answered false for it beforehand; it is not asked here.
    if (!schema::detail::moveIntoPlace(staging, slotFolder))
        return false;
    // What stood in the slot (an empty folder at most) now stands at staging.
    safefile::removeTree(staging);
    return true;
}

void procDropStaging(const QString& staging)
{
    // Handles staging alone; the ".new" folder beside it is cleared by procPrepareTarget.
    db::closeFolder(staging);
    safefile::removeTree(staging);
}

}  // namespace wd::migrator
