/*
 * Draws counter numbers for the company whose record was read last, and gives the folder they come
 * from.
 */
#include "corelib/RecordCounters.h"

#include "corelib/CompanyRecord.h"

#include "foundation/core/uFunction.h"
#include "foundation/core/uGfunc.h"
#include "platform/core/paths.h"
#include "platform/db/Database.h"

#include <optional>

namespace wd::corelib {

bool funcReCount(const QByteArray& name, std::int32_t& newNo)
{
    const TKaisyaDef* company = rememberedCompanyRecord();
    if (!company)
        return false;
    std::optional<db::Database> db;
    // Only the opening is guarded here; whatever the draw throws passes on to the caller.
    try {
        db.emplace(paths::resolve(recordText(company->DataPas)));
    } catch (const db::DbError& e) {
        procDBEngineError(e, QStringLiteral("レコードカウントＤＬＬ"), QStringLiteral("funcReadRecCount"));
        return false;
    }
    return funcReCountDraw(*db, QString::fromLatin1(name), newNo);
}

// Points into the remembered record itself, so the text follows later changes to it.
const char* reCountFolder()
{
    const TKaisyaDef* company = rememberedCompanyRecord();
    return company ? company->DataPas : "";
}

}  // namespace wd::corelib
