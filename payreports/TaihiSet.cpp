/*
 * Edits the option table's first row in place and posts one field.
 */
#include "payreports/TaihiSet.h"

#include "platform/db/Table.h"

namespace wd::payreports {

void procTaihiSetWrite(int n, const QString& text)
{
    db::Table t(db::Database(QStringLiteral("Kelton")), QStringLiteral("tTaihiKbn.DB"));
    t.first();
    t.edit();
    // On an empty table edit() inserts instead, so the new row needs its key.
    if (t.state() == db::DatasetState::Insert)
        t.field(QStringLiteral("SearchKey")).setAsInteger(1);
    t.field(QStringLiteral("Set%1").arg(n)).setAsString(text);
    t.post();
}

}  // namespace wd::payreports
