#include "RecordCounters.h"

#include "CompanyRecord.h"

#include "Database.h"
#include "paths.h"
#include "uFunction.h"
#include "uGfunc.h"

#include <optional>

namespace wd::corelib {

bool funcReCount(const QByteArray& name, std::int32_t& newNo)
{
    const TKaisyaDef* company = rememberedCompanyRecord();
    if (!company)
        return false;
    std::optional<db::Database> db;
    try {
        db.emplace(paths::resolve(recordText(company->DataPas)));
    } catch (const db::DbError& e) {
        procDBEngineError(e, QStringLiteral("レコードカウントＤＬＬ"), QStringLiteral("funcReadRecCount"));
        return false;
    }
    return funcReCountDraw(*db, QString::fromLatin1(name), newNo);
}

const char* reCountFolder()
{
    const TKaisyaDef* company = rememberedCompanyRecord();
    return company ? company->DataPas : "";
}

}  // namespace wd::corelib
