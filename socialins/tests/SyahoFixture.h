// A company folder and a scratch folder of installed tables of its own for
// each test, the installation's tables of Db\Kubun laid once per build and
// shared read-only, and a company record with a plain calendar (processing
// month n pays the premiums of social-insurance month n of 2024).
#pragma once

#include "socialins/GradeTable.h"
#include "socialins/SyahoStep.h"
#include "socialins/uSyaho.h"

#include "platform/db/Database.h"
#include "platform/db/Table.h"

#include <QTemporaryDir>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <vector>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace wd {
inline void PrintTo(Currency c, std::ostream* os)
{
    *os << c.toDouble() << " yen";
}
}  // namespace wd

namespace wd::socialins::test {

// One grade of an official table: its standard amount and the lowest
// remuneration of its band (0 for the lowest grade, which has none).
struct OfficialGrade {
    int grade = 0;
    qint64 amount = 0;
    qint64 lowerLimit = 0;
};

// The official tables of this machine ("" when it holds none).
QString officialTablesDir();
// A table of the official tables, by its path below them
// ("pension/standard-monthly-remuneration-tables/2020-09-01.yaml").
std::vector<OfficialGrade> readOfficialTable(const QString& relativePath);
std::vector<OfficialGrade> officialHealth2016();
std::vector<OfficialGrade> officialPension2016();
std::vector<OfficialGrade> officialPension2020();

// Lays a grade-table edition of our own: one row per health grade, its
// pension grade where a pension grade has the same standard amount, 0
// elsewhere.
void layGradeEdition(db::Database kubun, const QString& name, const std::vector<OfficialGrade>& health,
                     const std::vector<OfficialGrade>& pension);

// The folder of the installation's tables of Db\Kubun as the set-up lays
// them, made once per build (and refreshed when the shipped data changes).
QString installedKubunFolder();

// The grade of an official table whose band holds the amount.
const OfficialGrade& officialBand(const std::vector<OfficialGrade>& table, qint64 amount);

inline Currency yen(qint64 v)
{
    return Currency::fromYen(v);
}

class SyahoTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Skips the test where this machine holds no official tables.
    void requireOfficialTables();
    // The standard amount of a grade of the installed edition of 2024, and
    // of the band holding an amount.
    qint64 healthAmount(int grade);
    qint64 healthStandard(qint64 amount);
    qint64 pensionStandard(qint64 amount);
    int healthGrade(qint64 amount);

    // An employee insured in both insurances since 2020 with a standard
    // amount of 300,000 yen, monthly paid; fields override the defaults.
    TSyahoSyain addEmployee(int key, const QVariantMap& fields = {});
    TSyahoSyain employee(int key);

    // Runs the step for the employee's salary of processing month m, with
    // the month's totals and days.
    void runMonth(int m, const TSyahoSyain& e, qint64 kinsen, qint64 fixed, double worked = 20, double absent = 0);
    void runMonth(int m, const TSyahoSyain& e, TSyahoMeisai& meisai);

    // A field of the employee's row of a revision month.
    QVariant rowValue(int syainKey, int year, int month, const QString& field);
    bool rowExists(int syainKey, int year, int month);
    void setRowValue(int syainKey, int year, int month, const QString& field, const QVariant& value);
    void setClosed(int month, bool closed = true);

    QTemporaryDir companyDir, kubunDir;
    db::Database company, kubun;  // kubun: a scratch folder of installed tables
    db::Database installed;
    GradeTable grades;  // over the installed tables
};

}  // namespace wd::socialins::test
