/*
 * Compacts a folder's tables file and turns a database error into a shown message and false, so
 * the step that ordered it need not catch one.
 */
#include "dataselect/versionup/uDataPump.h"

#include "dataselect/versionup/StepFrame.h"
#include "foundation/core/uGfunc.h"

namespace wd::versionup {

bool funcDataPump(const db::Database& db, const QString& caption, const QString& routine)
{
    try {
        faultPoint(QStringLiteral("pack:") + routine);
        db::Database(db).compact();
        return true;
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("funcDataPump"));
        return false;
    }
}

}  // namespace wd::versionup
