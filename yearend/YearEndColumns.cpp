/*
 * Compares the listed year-end tables of a data folder with the program's schema and appends the
 * fields they lack, so running it again adds nothing.
 */
#include "yearend/YearEndColumns.h"

#include "platform/db/Database.h"
#include "schema/CompanySchema.h"


namespace wd::yearend {

namespace {

const char* const kTables[] = {"tFuyouSet.DB",  "tFamily.DB",       "tNenchoData.DB",   "tNenHkn.db",
                               "tHokenKoujo.db", "tFuyouKoujo.db", "tFKFuyouList1.db", "tFKNensyoList.db"};

}  // namespace

void procYearEndColumnsAdd(const db::Database& folder)
{
    db::Database company = folder;
    for (const char* name : kTables) {
        const QString table = QString::fromLatin1(name);
        if (!company.tableExists(table))
            continue;
        const db::TableDef has = company.tableDef(table);
        // Fields are matched by name alone: one already there keeps its stored type and size.
        for (const db::FieldDef& f : schema::tableDef(table).fields)
            if (!has.field(f.name))
                company.addField(table, f);
    }
}

}  // namespace wd::yearend
