/*
 * Tests that funcSyouninCheck lets a month pass only when each employee's time card header for it
 * is approved, and that it skips the check where none is due. The fixture builds a company in a
 * temporary folder and sets the global company record to March 2024, which the function under test
 * depends on. Each test changes rows or that record and calls again, while MsgScript collects the
 * messages shown. No header exists until a test adds one, so the untouched fixture is refused.
 */
#include "foundation/core/AttendanceApproval.h"

#include "foundation/core/MsgScript.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "schema/CompanySchema.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace wd;

namespace {

// A company paying March 2024 to two employees, with the approval of time
// cards switched on.
class AttendanceApproval : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        company = db::Database(folder.path());
        for (const char* t : {"tKakutei", "tSGCont", "mSyain", "tTCHead"})
            company.createTable(schema::tableDef(QString::fromLatin1(t)));
        row(QStringLiteral("tSGCont.db"), {{QStringLiteral("SyouninUse"), 1}});
        row(QStringLiteral("tKakutei.DB"), {{QStringLiteral("SearchKey"), 1}});
        for (int s : {1, 2})
            row(QStringLiteral("mSyain.DB"), {{QStringLiteral("SearchKey"), s}});
        // KaisyaDef is global to the program, so it is kept here and put back in TearDown;
        // otherwise the month set here would reach later tests.
        saved = KaisyaDef;
        KaisyaDef.SyoriNen = 2024;
        KaisyaDef.KyuyoSyoriMM = 3;
    }
    void TearDown() override
    {
        KaisyaDef = saved;
        // The handle is let go and the folder closed before the temporary directory is removed
        // with the fixture.
        company = db::Database();
        db::closeFolder(folder.path());
    }

    void row(const QString& table, const QList<std::pair<QString, QVariant>>& values)
    {
        db::Table t(company, table);
        t.append();
        for (const auto& [name, value] : values)
            t[name].setValue(value);
        t.post();
    }
    // Hizuke holds year * 100 + month, so March 2024 is 202403.
    void header(int syain, bool approved, int hizuke = 202403)
    {
        row(QStringLiteral("tTCHead.db"), {{QStringLiteral("Hizuke"), hizuke},
                                           {QStringLiteral("Syain"), syain},
                                           {QStringLiteral("SyouninFlg"), approved}});
    }
    bool check(MsgScript& script)
    {
        // The script goes on collecting through a test, so only the messages added by this call
        // are counted: none on a pass, one on a refusal.
        const int before = script.count();
        const bool ok = funcSyouninCheck(company, QStringLiteral("メイン"), QStringLiteral("M_A_6Click"));
        EXPECT_EQ(script.count() - before, ok ? 0 : 1);
        // A failed EXPECT does not stop the test, so the count is asked again before last() is
        // read from a list that could be empty.
        if (!ok && script.count() > before) {
            EXPECT_EQ(script.shown().last().text, QStringLiteral("社員の就業承認作業が未完了です。"));
        }
        return ok;
    }

    QTemporaryDir folder;
    db::Database company;
    TKaisyaDef saved;
};

}  // namespace

TEST_F(AttendanceApproval, EveryEmployeesCardOfTheMonthMustBeApproved)
{
    MsgScript script;
    header(1, true);
    EXPECT_FALSE(check(script)) << "an employee without a header";
    header(2, false);
    header(2, true, 202402);  // another month counts for nothing
    EXPECT_FALSE(check(script)) << "a header waiting for approval";
    db::Table t(company, QStringLiteral("tTCHead.db"));
    // Employee 2 has headers for February and March by now, so both columns are needed to reach
    // the one still waiting.
    ASSERT_TRUE(t.locate(QStringLiteral("Hizuke;Syain"), {202403, 2}));
    t.edit();
    t[QStringLiteral("SyouninFlg")].setAsBoolean(true);
    t.post();
    EXPECT_TRUE(check(script));
}

TEST_F(AttendanceApproval, NothingIsCheckedWhereNoApprovalIsDue)
{
    MsgScript script;
    // Without approval, without a month in process, or with the month closed.
    db::Table cont(company, QStringLiteral("tSGCont.db"));
    cont.first();
    cont.edit();
    cont[QStringLiteral("SyouninUse")].setAsInteger(0);
    cont.post();
    EXPECT_TRUE(check(script));
    cont.edit();
    // No header exists in this test, so a pass can only mean that the check was skipped. The
    // refusal with 2 shows that approval is on for values other than 1 too.
    cont[QStringLiteral("SyouninUse")].setAsInteger(2);
    cont.post();
    EXPECT_FALSE(check(script));

    KaisyaDef.KyuyoSyoriMM = 0;
    EXPECT_TRUE(check(script));
    // The month is set back first, so that the pass below comes from the closed flag and not from
    // month 0.
    KaisyaDef.KyuyoSyoriMM = 3;
    db::Table kakutei(company, QStringLiteral("tKakutei.DB"));
    kakutei.first();
    kakutei.edit();
    kakutei[QStringLiteral("KyuyoKakutei3")].setAsBoolean(true);
    kakutei.post();
    EXPECT_TRUE(check(script));
}

TEST_F(AttendanceApproval, AMissingTableIsReportedAndRefuses)
{
    MsgScript script;
    company.deleteTable(QStringLiteral("tTCHead.db"));
    // Called directly, because check() expects the message about unfinished approval, while here
    // the message must begin with the form and handler names passed in.
    EXPECT_FALSE(funcSyouninCheck(company, QStringLiteral("メイン"), QStringLiteral("M_A_5Click")));
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).lines().at(0), QStringLiteral("メイン(M_A_5Click)"));
}
