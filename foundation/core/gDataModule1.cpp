#include "foundation/core/gDataModule1.h"

#include "foundation/core/uGlobal.h"
#include "platform/core/paths.h"
#include "platform/core/safefile.h"
#include "platform/core/workfolder.h"
#include "platform/db/FolderLock.h"

namespace wd {

TdmDataModule1* dmDataModule1 = nullptr;

TdmDataModule1::TdmDataModule1(WorkTables work)
{
    DataModuleCreate(work);
    if (!dmDataModule1)
        dmDataModule1 = this;
}

TdmDataModule1::~TdmDataModule1()
{
    DataModuleDestroy();
    if (dmDataModule1 == this)
        dmDataModule1 = nullptr;
}

void TdmDataModule1::DataModuleCreate(WorkTables work)
{
    // Kelton is known but has no folder until a company is selected, so
    // nothing reaches a company by accident before then.
    db::setAlias(QLatin1String(kAliasKelton), QString());
    // A company is used by one workstation at a time; the product folder's
    // tables are shared by all.
    db::setAliasOneWorkstation(QLatin1String(kAliasKelton));
    db::setAlias(QLatin1String(kAliasKubun), QStringLiteral("\\Holdra\\Kelton\\Db\\Kubun"));
    db::setAlias(QLatin1String(kAliasHolder), QStringLiteral("\\Holdra\\Kelton"));
    db::setAlias(QLatin1String(kAliasDB), QStringLiteral("\\Holdra\\Kelton\\Db"));
    // Work tables have fixed names: each process works in its own folder.
    workfolder::useOwnWorkFolder();
    // Work copies of the company (a save's, a restore's) and stagings that
    // a program of this workstation killed before its clean-up left.
    safefile::sweepAbandonedWork(paths::productFolder());
    db::setAlias(QLatin1String(kAliasTemp), QStringLiteral("\\Holdra\\Kelton\\Db\\Temp"), true);

    dbDatabase2 = db::Database(QLatin1String(kAliasKubun));
    dbDatabase3 = db::Database(QLatin1String(kAliasHolder));
    dbDatabase4 = db::Database(QLatin1String(kAliasDB));
    if (work == WorkTables::AtCreation)
        dbDatabase5 = db::Database(QLatin1String(kAliasTemp));
}

void TdmDataModule1::DataModuleDestroy()
{
    for (db::Database* d : {&dbDatabase1, &dbDatabase2, &dbDatabase3, &dbDatabase4, &dbDatabase5})
        *d = db::Database();
}

void TdmDataModule1::procKeltonConnect(const QString& dataFolder)
{
    if (dbDatabase1.isOpen()) {
        // Raises when a transaction runs on it; nothing has changed then.
        db::closeFolder(dbDatabase1.folder());
        dbDatabase1 = db::Database();
    }
    db::setAlias(QLatin1String(kAliasKelton), dataFolder);
    // The lock file names who works in the company, for the workstation
    // that is refused it.
    const QString op = recordText(SysDef.OPCode).trimmed();
    db::setLockOperator(op.isEmpty() ? QString() : op + QLatin1Char(':') + recordText(SysDef.OPName).trimmed());
    try {
        dbDatabase1 = db::Database(QLatin1String(kAliasKelton));
    } catch (...) {
        db::setAlias(QLatin1String(kAliasKelton), QString());
        throw;
    }
}

}  // namespace wd
