#include "attendance/PrintEmployees.h"

#include "attendance/dmSG.h"
#include "attendance/uSGfunc.h"
#include "attendance/uTimeCard.h"
#include "platform/db/Query.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

namespace wd::attendance {

std::vector<TPrnEmployee> funcPrnEmployees(const db::Database& company, int order, TDateTime retiredBy, const QList<int>* keys)
{
    std::vector<TPrnEmployee> out;
    if (keys && keys->isEmpty())
        return out;
    QStringList sql;
    procSyainSQLMake(sql, order);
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
    if (rows.empty())
        return;
    // All rows go as one bound JSON text, taken apart by SQLite: binding
    // thirty values a row by name costs more than writing the rows.
    QStringList cols, values;
    for (int i = 0; i < fields.size(); ++i) {
        cols << QLatin1Char('"') + fields[i] + QLatin1Char('"');
        values << QStringLiteral("json_extract(value, '$[%1]')").arg(i);
    }
    QJsonArray all;
    for (const QVariantList& row : rows) {
        QJsonArray r;
        for (int i = 0; i < fields.size(); ++i)
            r.append(QJsonValue::fromVariant(row.value(i)));
        all.append(r);
    }
    db::Transaction tx(work_);
    db::Query ins(work_, QStringLiteral("INSERT INTO \"%1\" (%2) SELECT %3 FROM json_each(:Rows) ORDER BY key")
                             .arg(QString(table).remove(QStringLiteral(".DB"), Qt::CaseInsensitive), cols.join(QLatin1Char(',')),
                                  values.join(QLatin1Char(','))));
    ins.bind(QStringLiteral("Rows"), QString::fromUtf8(QJsonDocument(all).toJson(QJsonDocument::Compact)));
    ins.execSQL();
    tx.commit();
}

}  // namespace wd::attendance
