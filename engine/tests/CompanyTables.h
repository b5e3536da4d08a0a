// A scratch company folder holding the named company tables, empty.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "schema/CompanySchema.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace wd::enginetest {

class CompanyTables {
public:
    explicit CompanyTables(std::initializer_list<const char*> tables) : db(dir_.path())
    {
        for (const char* t : tables)
            db.createTable(schema::tableDef(QString::fromLatin1(t)));
    }
    QString folder() const { return dir_.path(); }

private:
    QTemporaryDir dir_;

public:
    db::Database db;
};

// tNenchoMeisai laid out otherwise than the company's, as a folder of an
// older make may have it: a figure of another kind and no key of the
// payment. Named name, or as the company's own table.
inline db::TableDef paymentRowsLaidOutOtherwise(const QString& name = QString())
{
    db::TableDef def = schema::tableDef(QStringLiteral("tNenchoMeisai"));
    if (!name.isEmpty())
        def.name = name;
    def.indexes.clear();
    for (db::FieldDef& f : def.fields)
        if (f.name == QLatin1String("FuyouSu"))
            f.type = db::FieldType::Float;
    return def;
}

// Appends one row with the given field values; every other field empty.
inline void addRow(db::Table& t, const QVariantMap& values)
{
    t.append();
    for (auto it = values.begin(); it != values.end(); ++it)
        t[it.key()].setValue(it.value());
    t.post();
}

}  // namespace wd::enginetest
