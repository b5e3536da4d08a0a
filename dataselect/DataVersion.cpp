/*
 * Reads a folder's data version and compares it, as one integer, with the installed program's and
 * with kProgramDataVersion.
 */
#include "dataselect/DataVersion.h"

#include "dataselect/DataList.h"
#include "foundation/core/uFunction.h"
#include "foundation/core/uGfunc.h"
#include "platform/db/Table.h"

namespace wd::dataselect {

using namespace db;

QString dataVersionLabel(int version)
{
    // For 712034: 712034 / 100000 is 7, 712 % 100 is 12 and the rest is 34, giving "7.12.34".
    return QString::asprintf("%d.%d.%d", version / 100000, version / 1000 % 100, version % 1000);
}

int readDataVersion(const QString& folder)
{
    Table kaisya(Database(nativeFolder(folder)), kCompanyTable);
    const Field version = kaisya.findField(QStringLiteral("Version"));
    if (!version.isValid())
        return 0;
    kaisya.first();
    return version.asInteger();
}

int installedProgramVersion()
{
    return funcProgramVersion().dataVersion;
}

bool funcVerCheck(const QString& folder, const QString& caption)
{
    try {
        // Equal versions pass.
        return readDataVersion(folder) <= installedProgramVersion();
    } catch (const DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("funcVerCheck"));
        return true;
    }
}

bool needsVersionUp(int folderVersion, int installedVersion)
{
    // Both limits count: a folder at 700004 is upgraded under an installed 700005, but not under
    // 700004.
    return folderVersion < kProgramDataVersion && folderVersion < installedVersion;
}

}  // namespace wd::dataselect
