/*
 * Builds the payroll tables from the payrollTables() catalogue, then the three backup slots on
 * disk. The tables share one WorkUnit, which is committed before the first folder is touched, so
 * the halves fail separately: a database error ends the run before the slots, and a failed slot
 * leaves the tables in place. Either failure is reported here and becomes false.
 */
#include "schema/InitTable.h"

#include "foundation/core/uGfunc.h"
#include "platform/core/paths.h"
#include "platform/core/safefile.h"
#include "schema/CompanySchema.h"

#include <QDir>
#include <QFile>

namespace wd::schema {

namespace {

void writeChoReCntRow(const db::Database& db)
{
    db::Table t(db, QStringLiteral("tChoReCnt.DB"));
    t.append();
    t.field(QStringLiteral("SearchKey")).setAsInteger(1);
    for (const char* counter : {"ChoTai", "ChoHou", "ChoShi", "ChoJyo", "ChoAss"})
        t.field(QLatin1String(counter)).setAsInteger(0);
    t.post();
}

// The slot folder is made with its missing parents; an existing Bak file
// is emptied, other files of the slot stay.
bool makeBackupSlot(const QString& folder, int n)
{
    const QString dir = backupSlotFolder(folder, n);
    if (!QDir().mkpath(dir))
        return false;
    // Emptied by a new file in its place, never through a link put there.
    try {
        safefile::writeFile(backupSlotFile(folder, n), QByteArray());
    } catch (const safefile::Error&) {
        return false;
    }
    return true;
}

}  // namespace

QString backupSlotFolder(const QString& dataFolder, int n)
{
    // Slot 2 of folder D gives D/Backup02, and the file inside it is D/Backup02/Bak02.
    return paths::resolve(dataFolder) + QStringLiteral("/Backup%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString backupSlotFile(const QString& dataFolder, int n)
{
    return backupSlotFolder(dataFolder, n) + QStringLiteral("/Bak%1").arg(n, 2, 10, QLatin1Char('0'));
}

bool procInitTable(const QString& dataFolder, const QString& caption, const ProgressFn& progress)
{
    const QString routine = QStringLiteral("procInitTable");
    try {
        if (progress)
            progress(0);
        db::Database db(dataFolder);
        // Declared after db, so it is destroyed first; a DbError in the loop skips commit and
        // unwinds through it before the handler reports.
        WorkUnit work(db);
        for (const PayrollTable& t : payrollTables()) {
            if (t.progress && progress)
                progress(*t.progress);
            db.createTable(t.def, true);
            // The row is written as soon as its table exists, so both stand or fall in the same
            // transaction.
            if (t.def.name.compare(QLatin1String("tChoReCnt.DB"), Qt::CaseInsensitive) == 0)
                writeChoReCntRow(db);
        }
        work.commit();
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, routine);
        return false;
    }
    for (int n = 1; n <= 3; ++n) {
        if (!makeBackupSlot(dataFolder, n)) {
            procDatabaseError(QStringLiteral("バックアップフォルダが作成できません。<%1>").arg(backupSlotFolder(dataFolder, n)),
                              caption, routine);
            return false;
        }
    }
    return true;
}

}  // namespace wd::schema
