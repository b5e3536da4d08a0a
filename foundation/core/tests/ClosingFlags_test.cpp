/*
 * Tests the three outcomes of closingFlag: a flag read from the company's tKakutei row, no value
 * when the table has no row, and a DbError when the table or the numbered flag does not exist. The
 * fixture opens an empty company folder and creates no table, so each test chooses how much of
 * that state to build.
 */
#include "foundation/core/ClosingFlags.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Table.h"
#include "schema/CompanySchema.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace wd;

namespace {

class ClosingFlags : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        company = db::Database(folder.path());
    }
    void TearDown() override
    {
        // Closed before the fixture's members are destroyed, so that no table is open in the
        // folder when it is removed.
        company = db::Database();
        db::closeFolder(folder.path());
    }

    // The row of a company whose salary of March and bonus round 2 are closed.
    void addRow()
    {
        company.createTable(schema::tableDef(QStringLiteral("tKakutei")));
        db::Table t(company, QStringLiteral("tKakutei.DB"));
        t.append();
        t[QStringLiteral("SearchKey")].setAsInteger(1);
        t[QStringLiteral("KyuyoKakutei3")].setAsBoolean(true);
        t[QStringLiteral("SyoyoKakutei2")].setAsBoolean(true);
        t.post();
    }

    QTemporaryDir folder;
    db::Database company;
};

TEST_F(ClosingFlags, MonthsAndRoundsAsTheRowMarksThem)
{
    addRow();
    struct Case {
        ClosingKind kind;
        int number;
        bool closed;
    };
    // Each kind has one marked number and an unmarked neighbour. Zero and below name no month or
    // round and read as not closed, without an error.
    const Case cases[] = {{ClosingKind::Salary, 3, true},  {ClosingKind::Salary, 4, false},
                          {ClosingKind::Salary, 0, false}, {ClosingKind::Salary, -1, false},
                          {ClosingKind::Bonus, 2, true},   {ClosingKind::Bonus, 3, false},
                          {ClosingKind::Bonus, 0, false}};
    for (const Case& c : cases) {
        const std::optional<bool> flag = closingFlag(company, c.kind, c.number);
        // The value may be read only when there is one, so a missing answer ends the test here.
        ASSERT_TRUE(flag.has_value()) << c.number;
        EXPECT_EQ(*flag, c.closed) << int(c.kind) << ' ' << c.number;
    }
}

TEST_F(ClosingFlags, NoRowIsNoAnswerAndNoTableAnError)
{
    // Number 0 reads as false once a row exists, yet it throws without the table and gives no
    // value without a row: the state of the table counts before the number.
    EXPECT_THROW(closingFlag(company, ClosingKind::Salary, 0), db::DbError);
    company.createTable(schema::tableDef(QStringLiteral("tKakutei")));
    EXPECT_FALSE(closingFlag(company, ClosingKind::Salary, 3).has_value());
    EXPECT_FALSE(closingFlag(company, ClosingKind::Bonus, 0).has_value());
}

TEST_F(ClosingFlags, ANumberWithoutAFlagIsAnError)
{
    // With the table and its row in place, the errors below can come only from the numbers, each
    // one past the last flag: months end at 12 and bonus rounds at 4.
    addRow();
    EXPECT_THROW(closingFlag(company, ClosingKind::Salary, 13), db::DbError);
    EXPECT_THROW(closingFlag(company, ClosingKind::Bonus, 5), db::DbError);
}

}  // namespace
