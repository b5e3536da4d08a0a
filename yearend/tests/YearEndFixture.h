// A company of the year-end tests: a current drive of its own (aliases
// Kelton and KeltonHolder, the era table in the product folder), a data
// folder made by the new-company set-up once per test program and copied
// for each test, a department, and a company record of processing year
// 2025 in Western dates.
#pragma once

#include "foundation/core/MsgScript.h"
#include "platform/core/datetime.h"
#include "platform/db/Database.h"
#include "platform/testsupport/core/CompanyDrive.h"

#include <QStringList>
#include <QVariantMap>
#include <gtest/gtest.h>

#include <memory>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace wd::yearend::test {

struct Employee {
    int key = 0;
    QString code{};  // the key as text when empty
    QString name{};  // "社員<key>" when empty
    int sex = 0;
    TDateTime birthDay = 0;
    int syugyoKbn = 0;
    TDateTime nyusyaDay = 0;
    TDateTime taisyokuDay = 0;
    int nenchoSyori = 0;
    int gensenKbn = 0;
    int bumon = 1;
    bool summaryRow = true;  // the tFuyouSet row the employee master makes
};

class YearEndCompany : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    db::Database company() const { return db::Database(QStringLiteral("Kelton")); }
    QString dataFolder() const { return drive_->dataFolder(); }

    int addEmployee(const Employee& e);
    // Sets fields of the row whose keyField is key (appended when none).
    void setFields(const QString& table, const QString& keyField, const QVariant& key, const QVariantMap& fields);
    // A row of a table with these values.
    void addRow(const QString& table, const QVariantMap& fields);
    QVariant value(const QString& sql, const QVariantMap& params = {});
    int count(const QString& table, const QString& where = QString(), const QVariantMap& params = {});
    // Every row of a table as text, in key order: for "nothing changed".
    QStringList rows(const QString& table);
    // Makes every insert into table fail from now on (an injected error).
    void failInserts(const QString& table);
    void failUpdates(const QString& table);

    std::unique_ptr<wd::test::CompanyDrive> drive_;
};

}  // namespace wd::yearend::test
