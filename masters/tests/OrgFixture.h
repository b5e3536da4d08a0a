// The company fixture with the code-table folder (alias KeltonKubun)
// beside it, and the rows the organisation masters' use checks look at.
#pragma once

#include "masters/tests/CompanyFixture.h"

#include "foundation/core/MsgScript.h"

namespace wd::test {

class OrgFixture : public CompanyFixture {
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        const QString folder = productFolder + QStringLiteral("/Db/Kubun");
        QDir().mkpath(folder);
        db::setAlias(QStringLiteral("KeltonKubun"), QStringLiteral("\\Holdra\\Kelton\\Db\\Kubun"));
        kubun = db::Database(QStringLiteral("KeltonKubun"));
    }

    void TearDown() override
    {
        kubun = db::Database();
        db::closeFolder(productFolder + QStringLiteral("/Db/Kubun"));
        db::removeAlias(QStringLiteral("KeltonKubun"));
        CompanyFixture::TearDown();
    }

    static void addRowTo(const db::Database& db, const QString& table, const QVariantMap& values)
    {
        db::Table t(db, table);
        t.append();
        for (auto it = values.begin(); it != values.end(); ++it)
            t.field(it.key()).setValue(it.value());
        t.post();
    }

    // An employee of a department and post, with a code of its own.
    void addEmployee(int key, int bumon, int post)
    {
        addRow(QStringLiteral("mSyain.DB"), {{QStringLiteral("SearchKey"), key},
                                              {QStringLiteral("SyainCD"), QStringLiteral("%1").arg(key, 10)},
                                              {QStringLiteral("Bumon"), bumon},
                                              {QStringLiteral("Post"), post}});
    }

    int counter(const QString& name) { return intValue(QStringLiteral("mReCount"), QStringLiteral("1"), name); }

    db::Database kubun;
};

}  // namespace wd::test
