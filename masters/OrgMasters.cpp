#include "masters/OrgMasters.h"

#include "foundation/core/uGfunc.h"
#include "platform/db/Query.h"

namespace wd::masters {

QString funcPadCode(const QString& typed, int width)
{
    const QString code = funcTrim(typed);
    return code.isEmpty() ? QString() : funcRightStr(code, width);
}

int funcRowCount(const db::Database& company, const QString& table, const QString& where, const QVariantMap& params)
{
    QString sql = QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    db::Query q(company, sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.bind(it.key(), it.value());
    q.open();
    return q.field(0).asInteger();
}

}  // namespace wd::masters
