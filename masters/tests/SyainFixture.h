// A company for the employee master's tests: the masters' company (corelib
// bound, counters, the era table, the cipher key) with the code-table
// folder holding empty stand-ins of the installed tables the payroll
// engine opens, a salary month in process, the engine's tables open, and
// helpers that make employees and read what the tables hold.
#pragma once

#include "masters/tests/MastersFixture.h"

#include "engine/dmMeisai.h"
#include "engine/uMeisai.h"
#include "kubun/KubunInstall.h"
#include "kubun/KubunTables.h"
#include "kubun/tests/KubunFixture.h"
#include "masters/SyainRecord.h"

#include <QLockFile>

#include <map>

namespace wd::masters::test {

inline const QString kSyainTestCaption = QStringLiteral("社員情報設定");

class SyainFixture : public MastersFixture {
protected:
    void SetUp() override
    {
        MastersFixture::SetUp();
        if (HasFatalFailure())
            return;
        kubun = db::Database(QStringLiteral("KeltonKubun"));
        for (const char* name : {"rKotsu.DB", "rKotsu2014.DB", "rKotsu2016.DB", "rKotsu2025.DB", "rKotsu2026.DB",
                                 "tKoyouRyogakuhyo.db"})
            kubun.createTable(*kubun::installedTable(QString::fromLatin1(name)));
        for (int y : {2005, 2006, 2007, 2013, 2015, 2016, 2020, 2026}) {
            kubun.createTable(*kubun::installedTable(QStringLiteral("tGensenZeigakuKyuyoMM%1.DB").arg(y)));
            kubun.createTable(*kubun::installedTable(QStringLiteral("tGensenZeigakuSyoyo%1.DB").arg(y)));
        }
        // A saved employee's payslip is calculated: with its tax.
        ASSERT_TRUE(wd::test::copyShippedTables(kubun, wd::test::payslipCalculationTables()));
        // The limit of public transport (kind 0); the tests lay their own
        // kinds from 1 on.
        {
            db::Table t(kubun, QStringLiteral("rKotsu2016.DB"));
            t.append();
            t.field(QStringLiteral("ID")).setAsInteger(0);
            t.field(QStringLiteral("NAME")).setAsString(QStringLiteral("交通機関・有料道路"));
            t.field(QStringLiteral("Hikazei")).setAsCurrency(150000);
            t.post();
        }
        // The salary month of April is in process and started.
        KaisyaDef.KyuyoSyoriMM = 4;
        KaisyaDef.SyoyoSyoriKai = 0;
        setFirst(QStringLiteral("tKakutei.DB"), {{QStringLiteral("KyuyoStart4"), true}});
        CurDesignKey = 0;
        ASSERT_TRUE(funcTableOpen(kSyainTestCaption));
    }

    void TearDown() override
    {
        funcTableClose(kSyainTestCaption);
        procMeisaiModuleFree();
        kubun = db::Database();
        MastersFixture::TearDown();
    }

    // A stored employee with a code, a department and the first layouts,
    // hired long ago, and further fields as given.
    int addSyain(const QString& code, const QVariantMap& fields = {})
    {
        TSyainEdit e = funcSyainNew(company, KaisyaDef);
        e.row.set(QStringLiteral("SyainCD"), funcSyainCodePad(code));
        e.row.set(QStringLiteral("SyainNM"), QStringLiteral("社員") + code);
        e.row.set(QStringLiteral("Bumon"), 0);
        procRowDateSet(e.row, QStringLiteral("NyusyaDay"), encodeDate(2010, 4, 1));
        for (auto it = fields.begin(); it != fields.end(); ++it)
            e.row.set(it.key(), it.value());
        MsgScript script;
        EXPECT_EQ(funcUpdateRecord(company, e, period(), kSyainTestCaption), SyainSave::Saved)
            << code.toStdString() << " " << script.count() << " "
            << (script.count() ? script.shown().at(0).text.toStdString() : std::string());
        return e.key();
    }

    TSyainEdit read(int key)
    {
        TSyainEdit e;
        EXPECT_TRUE(funcSyainRead(company, key, e));
        return e;
    }

    TSyainPeriod period() { return funcSyainPeriodRead(company); }

    // A statement with the parameter K, when it names one.
    void exec(const QString& sql, const QVariant& k = {})
    {
        db::Query q(company, sql);
        if (q.paramNames().contains(QStringLiteral("K"), Qt::CaseInsensitive))
            q.bind(QStringLiteral("K"), k);
        q.execSQL();
    }

    // Every row of every table of the company, to compare before and after.
    std::map<QString, QStringList> snapshot()
    {
        std::map<QString, QStringList> all;
        for (const QString& table : company.tableNames()) {
            db::Query q(company, QStringLiteral("SELECT * FROM \"%1\"").arg(table));
            QStringList rows;
            for (q.open(); !q.eof(); q.next()) {
                QStringList cells;
                for (int c = 0; c < q.fieldCount(); ++c)
                    cells << q.field(c).asString();
                rows << cells.join(QLatin1Char('|'));
            }
            rows.sort();
            all[table] = rows;
        }
        return all;
    }

    // Makes every insert into a table fail, as a full disk or a locked
    // table would.
    void failInserts(const QString& table)
    {
        company.execSQL(QStringLiteral("CREATE TRIGGER fail_%1 BEFORE INSERT ON %1 BEGIN "
                                       "SELECT RAISE(ABORT, 'injected failure'); END")
                            .arg(table));
    }
    void failUpdates(const QString& table)
    {
        company.execSQL(QStringLiteral("CREATE TRIGGER failu_%1 BEFORE UPDATE ON %1 BEGIN "
                                       "SELECT RAISE(ABORT, 'injected failure'); END")
                            .arg(table));
    }

    db::Database kubun;
};

}  // namespace wd::masters::test
