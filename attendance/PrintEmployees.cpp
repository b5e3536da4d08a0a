/*
 * Supplies an attendance print with its data: the employees of the period held in SGPeriod, a
 * fresh tally of an employee's month, one warning made from the tally messages, and temporary
 * tables for the rows to print. A tally writes to the company database in one transaction per
 * call, while TPrnWorkTables keeps its tables in a separate work database and drops them when the
 * object ends.
 */
#include "attendance/PrintEmployees.h"

#include "attendance/dmSG.h"
#include "attendance/uSGfunc.h"
#include "attendance/uTimeCard.h"
#include "foundation/core/uGfunc.h"
#include "platform/core/cp932.h"
#include "platform/db/Query.h"
#include "platform/db/RowWriter.h"

namespace wd::attendance {

std::vector<TPrnEmployee> funcPrnEmployees(const db::Database& company, int order, TDateTime retiredBy, const QList<int>* keys)
{
    std::vector<TPrnEmployee> out;
    if (keys && keys->isEmpty())
        return out;
    QStringList sql;
    procSyainSQLMake(sql, order);
    // The condition becomes the third line of the statement, so procSyainSQLMake must have its
    // WHERE clause open at that point and any ORDER BY further down.
    if (keys)
        sql.insert(2, QStringLiteral("AND S.SearchKey IN (:PrnKeys)"));
    db::Query q(company, sql.join(QLatin1Char('\n')));
    q.bindNull(QStringLiteral("TaisyokuDay1"));
    q.bindDateTime(QStringLiteral("TaisyokuDay2"), retiredBy);
    q.bindDateTime(QStringLiteral("Simebi1"), funcYMDToDate(SGPeriod.SGStartYMD));
    q.bindDateTime(QStringLiteral("Simebi2"), funcYMDToDate(SGPeriod.SGEndYMD));
    if (keys) {
        QVariantList bound;
        for (int k : *keys)
            bound << k;
        q.bindList(QStringLiteral("PrnKeys"), bound);
    }
    for (q.open(); !q.eof(); q.next()) {
        TPrnEmployee e;
        e.key = q.field(QStringLiteral("SearchKey")).asInteger();
        e.code = q.field(QStringLiteral("SyainCD")).asString();
        e.name = q.field(QStringLiteral("SyainNM")).asString();
        e.bumon = q.field(QStringLiteral("Bumon")).asInteger();
        // Kept within 0 to 3 so that the level can index the four entries of bumonCD and bumonNM;
        // a stored 5 is read as 3.
        e.level = std::clamp(q.field(QStringLiteral("BumonLevel")).asInteger(), 0, 3);
        for (int i = 0; i < 4; ++i) {
            e.bumonCD[size_t(i)] = q.field(QStringLiteral("BumonCD%1").arg(i + 1)).asString();
            e.bumonNM[size_t(i)] = q.field(QStringLiteral("BumonNM%1").arg(i + 1)).asString();
        }
        e.kyuyoMeisai = q.field(QStringLiteral("KyuyoMeisai")).asInteger();
        out.push_back(e);
    }
    return out;
}

bool funcPrnMonthOpen()
{
    procKintaiGetudoSet();
    return SGPeriod.SGGetudo >= SGPeriod.SGOpenGetudo;
}

void procPrnTally(int syain, bool keepHeader, QStringList& messages)
{
    db::Transaction tx(sgModule().database());
    // A failed tally leaves the transaction uncommitted, yet what it added to messages stays for
    // the warning.
    if (funcKintaiSyukei(syain, true, keepHeader, messages))
        tx.commit();
}

QString funcPrnTallyWarning(const QStringList& messages)
{
    if (messages.isEmpty())
        return {};
    QString text = messages.mid(0, 10).join(QString());
    if (messages.size() > 10)
        text += QStringLiteral("･･･,");
    return text + QStringLiteral(",就業データを入力、もしくは確認して下さい。");
}

TPrnWorkTables::TPrnWorkTables() : work_(QStringLiteral("KeltonTemp")) {}

TPrnWorkTables::~TPrnWorkTables()
{
    for (const QString& t : made_) {
        // Each table has its own try, so one that cannot be dropped does not hold up the others.
        try {
            if (work_.tableExists(t))
                work_.deleteTable(t);
        } catch (const db::DbError&) {
            // Left in the process's own work folder, which no other process sees.
        }
    }
}

void TPrnWorkTables::create(const db::TableDef& def)
{
    work_.createTable(def, true);
    if (!made_.contains(def.name))
        made_ << def.name;
}

void TPrnWorkTables::append(const QString& table, const QStringList& fields, const std::vector<QVariantList>& rows)
{
    db::Transaction tx(work_);
    db::RowWriter writer(work_, table);
    const db::TableDef& def = writer.definition();
    // Stays −1 for a field missing from fields, which is then written as empty text; a row shorter
    // than fields gives empty text too.
    std::vector<int> place(def.fields.size(), -1);  // the row value of each field
    for (size_t f = 0; f < def.fields.size(); ++f)
        place[f] = fields.indexOf(def.fields[f].name);
    QStringList values;
    for (const QVariantList& row : rows) {
        values.clear();
        for (size_t f = 0; f < def.fields.size(); ++f) {
            QString v = place[f] < 0 ? QString() : row.value(place[f]).toString();
            // A text longer than its field is cut on a character boundary.
            const int size = def.fields[f].size;
            // A CP932 character takes at most two bytes, so bytes are counted only when twice the
            // length exceeds the size: with size 20, ten characters fit without counting, while
            // twelve are counted and cut only if they need more than 20 bytes.
            if (def.fields[f].type == db::FieldType::String && size > 0 && v.size() * 2 > size && cp932::byteLength(v) > size) {
                v = funcLeftStr(v, size);
                while (v.endsWith(QLatin1Char(' ')))
                    v.chop(1);
            }
            values << v;
        }
        writer.add(values);
    }
    tx.commit();
}

}  // namespace wd::attendance
