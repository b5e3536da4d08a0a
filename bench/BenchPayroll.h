// The salaried employees of the payroll benchmarks, the payslips of the
// month in process made for them by the engine, and the year's payments
// the year-end adjustment sums.
#pragma once

#include "engine/PayslipBatch.h"
#include "engine/uMeisai.h"
#include "engine/uNencho.h"
#include "platform/core/datetime.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "schema/CompanySchema.h"

#include <QLatin1Char>
#include <QString>

#include <vector>

namespace wd::bench {

// Employee k appended to mSyain: salary layout 1, bonus layout 5, the
// hidden department, hired in April 2015, 21 working days a month, Tokyo.
inline void appendBenchPayrollEmployee(db::Table& syain, int k)
{
    syain.append();
    syain[QStringLiteral("SearchKey")].setAsInteger(k);
    syain[QStringLiteral("SyainCD")].setAsString(QStringLiteral("%1").arg(k, 6, 10, QLatin1Char('0')));
    syain[QStringLiteral("SyainNM")].setAsString(QStringLiteral("給与 太郎%1").arg(k));
    syain[QStringLiteral("KyuyoMeisai")].setAsInteger(1);
    syain[QStringLiteral("SyoyoMeisai")].setAsInteger(5);
    syain[QStringLiteral("Bumon")].setAsInteger(0);
    syain[QStringLiteral("NyusyaDay")].setAsDateTime(encodeDate(2015, 4, 1));
    syain[QStringLiteral("WorkDaysMonth")].setAsFloat(21);
    syain[QStringLiteral("Todohuken")].setAsInteger(13);
    syain.post();
}

// The salary payslips of employees 1 to employees in the month in process,
// made by the engine in one transaction; false when one could not be.
inline bool makeBenchPayslips(const db::Database& company, int employees)
{
    if (!funcTableOpen(QStringLiteral("bench")))
        return false;
    db::Transaction tr(company);
    for (int k = 1; k <= employees; ++k) {
        if (!funcMeisaiDataAdd(k, 3, QStringLiteral("bench")))
            return false;
    }
    tr.commit();
    return true;
}

// Employee k's taxable payments of the year appended to tNenchoMeisai:
// twelve salaries and two bonuses, their premiums and the tax withheld.
inline void appendBenchYearPayments(db::Table& meisai, int k)
{
    for (int kind = 0; kind < 2; ++kind)
        for (int kai = 1; kai <= (kind == 0 ? 12 : 2); ++kai) {
            meisai.append();
            meisai["Syain"].setAsInteger(k);
            meisai["SikyuKbn"].setAsInteger(kind);
            meisai["SikyuKai"].setAsInteger(kai);
            meisai["InputKbn"].setAsInteger(0);
            meisai["KazeiSikyu"].setAsCurrency(200'000 + (k % 50) * 10'000 + kind * 300'000);
            meisai["SyahoKoujyo"].setAsCurrency(30'000 + (k % 50) * 1'500);
            meisai["CalcZeigaku"].setAsCurrency(5'000 + (k % 50) * 300);
            meisai["Genzei"].setAsCurrency(0);
            meisai.post();
        }
}

// The tables of the year-end adjustment made in company (a folder of its
// own) and employees 1 to employees in them: each salaried under the
// monthly table, with his dependants' summary (a spouse every third, up
// to three others) and the year's payments of appendBenchYearPayments.
inline void fillBenchYearEnd(db::Database& company, int employees)
{
    for (const char* t : {"mSyain", "tFuyouSet", "tFamily", "tNenchoData", "tNenchoMeisai", "tKakutei"})
        company.createTable(schema::tableDef(QString::fromLatin1(t)));
    db::Transaction tr(company);
    db::Table syain(company, QStringLiteral("mSyain.DB"));
    db::Table fuyou(company, QStringLiteral("tFuyouSet.DB"));
    db::Table meisai(company, QStringLiteral("tNenchoMeisai.DB"));
    for (int k = 1; k <= employees; ++k) {
        syain.append();
        syain["SearchKey"].setAsInteger(k);
        syain["NenchoSyori"].setAsInteger(0);
        syain["SyugyoKbn"].setAsInteger(0);
        syain["GensenKbn"].setAsInteger(0);
        syain.post();
        fuyou.append();
        fuyou["Syain"].setAsInteger(k);
        fuyou["HaiguKbn"].setAsBoolean(k % 3 == 0);
        fuyou["KojoHaiguKbn"].setAsBoolean(k % 3 == 0);
        fuyou["Ippan"].setAsInteger(k % 4);
        fuyou.post();
        appendBenchYearPayments(meisai, k);
    }
    tr.commit();
}

// The company record of the adjustment over fillBenchYearEnd's tables:
// the year 2025, its December salary closing on the 20th.
inline TKaisyaDef benchYearEndKaisya()
{
    TKaisyaDef kaisya;
    clearRecord(kaisya);
    kaisya.SyoriNen = 2025;
    setKyuyoSimebi(kaisya, 12, encodeDate(2025, 12, 20));
    return kaisya;
}

// The year-end adjustment of employees 1 to employees over
// fillBenchYearEnd's tables in one run and one transaction, as a change of
// the bonus rounds has every employee adjusted again; false when the run
// failed.
inline bool adjustBenchYearEnd(db::Database& company, const TKaisyaDef& kaisya, int employees)
{
    db::Transaction tr(company);
    TNenchoTablesOpen yearEnd(company);
    std::vector<int> keys;
    for (int k = 1; k <= employees; ++k)
        keys.push_back(k);
    const bool ok = nenchoKeisanAll(yearEnd.tables, kaisya, keys);
    tr.commit();
    return ok;
}

}  // namespace wd::bench
