/*
 * Shared helpers for the master windows: bringing a typed code into its stored form, counting rows
 * under a condition, and saving one row in its own transaction. The save leaves the fields to the
 * caller's write function and handles the key, commit and error report itself.
 */
#include "masters/OrgMasters.h"

#include "foundation/core/uFunction.h"
#include "foundation/core/uGfunc.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

namespace wd::masters {

QString funcPadCode(const QString& typed, int width)
{
    const QString code = funcTrim(typed);
    // Blank input stays empty instead of becoming a code made only of spaces.
    return code.isEmpty() ? QString() : funcRightStr(code, width);
}

int funcRowCount(const db::Database& company, const QString& table, const QString& where, const QVariantMap& params)
{
    // Table and condition enter the statement as they stand; values belong in params.
    QString sql = QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    db::Query q(company, sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.bind(it.key(), it.value());
    q.open();
    return q.field(0).asInteger();
}

bool funcSaveRow(const db::Database& company, const QString& table, const QString& counter, int& key,
                 const std::function<void(db::Table&)>& write, const QString& caption, const QString& routine)
{
    try {
        db::Transaction tx(company);
        db::Table t(company, table);
        // A negative key asks for a new row. The work is done on a copy, so the caller's key
        // changes only after the commit.
        int saved = key;
        if (saved < 0) {
            // Drawn inside the transaction: a failed save gives the key back.
            if (!funcReCountDraw(company, counter, saved))
                return false;
            t.append();
            t[QStringLiteral("SearchKey")].setAsInteger(saved);
        } else {
            if (!t.findKey({saved}))
                throw db::DbError(db::ErrorCode::RecordDeleted, QStringLiteral("レコードが他のユーザーによって削除されました。"));
            t.edit();
        }
        write(t);
        t.post();
        tx.commit();
        key = saved;
        return true;
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, routine);
        return false;
    }
}

}  // namespace wd::masters
