// The method the year-end adjustment takes an employee by: a leaver's by
// his leaving, whatever his master says; what his adjustment leaves to
// settle apart once the payment that settled it is finalised, and who the
// refund reports settle on his own.
#include "foundation/core/YearEndMethod.h"

#include "platform/db/Database.h"
#include "platform/testsupport/core/TableRows.h"
#include "schema/CompanySchema.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace wd;

namespace {

TEST(YearEndMethod, ALeaverByTheReferenceDateIsAdjustedOnHisOwnOrNotAtAll)
{
    const TDateTime kijunbi = encodeDate(2026, 12, 20);
    const struct Case {
        const char* what;
        int stored, syugyoKbn;
        TDateTime left;
        bool gone;  // left by the reference date
        int method;
    } cases[] = {
        {"in employment: his own method", 0, 0, 0, false, 0},
        {"in employment with a bonus round", 2, 0, 0, false, 2},
        {"on leave, a leave date set", 0, 3, encodeDate(2026, 6, 1), false, 0},
        {"left with his adjustment before the date", 0, 2, encodeDate(2026, 12, 15), true, 5},
        {"left with his adjustment on the date", 1, 2, kijunbi, true, 5},
        {"left with his adjustment after the date", 0, 2, encodeDate(2026, 12, 21), false, 0},
        {"left with his adjustment, no date", 0, 2, 0, true, 5},
        {"left by death", 0, 5, encodeDate(2026, 8, 1), true, 5},
        {"left by death, not adjusted on his master", 6, 5, encodeDate(2026, 8, 1), true, 5},
        {"left without his adjustment", 0, 1, encodeDate(2026, 12, 15), true, 6},
        {"left without it, adjusted on his own on his master", 5, 1, encodeDate(2026, 3, 31), true, 6},
        {"left without it after the date", 5, 1, encodeDate(2027, 1, 10), false, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(funcNenchoTaisyoku(c.syugyoKbn, c.left, kijunbi), c.gone) << c.what;
        EXPECT_EQ(funcNenchoHouhou(c.stored, c.syugyoKbn, c.left, kijunbi), c.method) << c.what;
    }
}

// A company of December 2026 (closed on the 20th, no bonus rounds) whose
// December salary settled the adjustment of its employees; each result row
// as the adjustment leaves it.
class Outstanding : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        company = db::Database(folder.path());
        for (const char* t : {"mSyain", "tNenchoData", "tKakutei"})
            company.createTable(schema::tableDef(QString::fromLatin1(t)));
        kaisya.SyoriNen = 2026;
        setKyuyoSimebi(kaisya, 12, encodeDate(2026, 12, 20));
        wd::test::appendRow(company, QStringLiteral("tKakutei.DB"), {{"SearchKey", 1}, {"KyuyoKakutei12", true}});
        // What each has borne: what was withheld (salary, bonus, previous
        // employer, less the reductions) and what December settled.
        //  1: 69,400 - (60,000 + 20,000 + 6,020 - 400 - 200) + 17,620 = 1,600 to collect
        //  2: 68,400 - 86,020 + 15,520 = -2,100 to refund
        //  3: 70,500 - 86,020 + 15,520 = 0, settled by December
        //  4: not adjusted; 5: adjusted with bonus round 1, not finalised;
        //  6: left on 15 December with his adjustment, so adjusted on his own;
        //  7: adjusted on his own by his master.
        const struct {
            int key, method, syugyo;
            TDateTime left;
            bool calc;
            double annual, kyuyo, syoyo, zen, genKyuyo, genSyoyo, kabusoku;
        } rows[] = {
            {1, 0, 0, 0, true, 69400, 60000, 20000, 6020, 400, 200, -17620},
            {2, 0, 0, 0, true, 68400, 86020, 0, 0, 0, 0, -15520},
            {3, 0, 0, 0, true, 70500, 86020, 0, 0, 0, 0, -15520},
            {4, 0, 0, 0, false, 0, 86020, 0, 0, 0, 0, 0},
            {5, 1, 0, 0, true, 69400, 86020, 0, 0, 0, 0, -15520},
            {6, 0, 2, encodeDate(2026, 12, 15), true, 11200, 18680, 0, 0, 0, 0, -7480},
            {7, 5, 0, 0, true, 11200, 18680, 0, 0, 0, 0, -7480},
        };
        for (const auto& r : rows) {
            QVariantMap employee{{"SearchKey", r.key}, {"NenchoSyori", r.method}, {"SyugyoKbn", r.syugyo}};
            if (r.left)
                employee.insert(QStringLiteral("TaisyokuDay"), r.left);
            wd::test::appendRow(company, QStringLiteral("mSyain.DB"), employee);
            wd::test::appendRow(company, QStringLiteral("tNenchoData.DB"),
                                {{"Syain", r.key}, {"CalcFlg", r.calc}, {"KakuteiNenzei", r.annual},
                                 {"GensenKyuyo", r.kyuyo}, {"GensenSyoyo", r.syoyo}, {"GensenZensyoku", r.zen},
                                 {"GenzeiKyuyo", r.genKyuyo}, {"GenzeiSyoyo", r.genSyoyo}, {"KabusokuKin", r.kabusoku}});
        }
    }
    void TearDown() override
    {
        company = db::Database();
        db::closeFolder(folder.path());
    }
    TDateTime kijunbi() const { return funcNenchoKijunbi(kaisya); }

    QTemporaryDir folder;
    db::Database company;
    TKaisyaDef kaisya{};
};

TEST_F(Outstanding, WhatIsLeftAfterAllThatWasWithheldAndSettled)
{
    EXPECT_EQ(funcNenchoOutstanding(company, kijunbi()), (std::map<int, qint64>{{1, 1600}, {2, -2100}}));
    EXPECT_EQ(funcNenchoOutstanding(company, kijunbi(), {2, 3, 6}), (std::map<int, qint64>{{2, -2100}}));
    // Until the settling payment is finalised the payslip follows the year.
    TNenchoSettling open{};
    EXPECT_TRUE(funcNenchoOutstanding(company, kijunbi(), {}, open).empty());
    // Each by the payment that settles his own adjustment: 5 by bonus round
    // 1, 69,400 - 86,020 + 15,520 = -1,100.
    open[1] = true;
    EXPECT_EQ(funcNenchoOutstanding(company, kijunbi(), {}, open), (std::map<int, qint64>{{5, -1100}}));
    open[0] = true;
    EXPECT_EQ(funcNenchoOutstanding(company, kijunbi(), {1, 5}, open), (std::map<int, qint64>{{1, 1600}, {5, -1100}}));

    const std::map<int, qint64> left = funcNenchoOutstanding(company, kijunbi());
    for (const auto& [key, expected] : {std::pair{1, qint64(1600)}, {2, -2100}, {3, 0}, {4, 0}, {99, 0}})
        EXPECT_EQ(funcNenchoOutstandingOf(left, key), expected) << key;
}

TEST_F(Outstanding, OnlyThoseAdjustedAloneOrLeftARefundAreRefundedAlone)
{
    const struct {
        int method;
        qint64 outstanding, kanpu;
        bool alone;
        qint64 refund;
    } cases[] = {
        {5, 0, 7480, true, 7480},   {5, 300, 7480, true, 7480}, {0, -2100, 15520, true, 2100},
        {1, -1, 0, true, 1},        {0, 0, 15520, false, 0},    {0, 1600, 0, false, 0},
        {6, 0, 0, false, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(funcNenchoRefundAlone(c.method, c.outstanding), c.alone) << c.method << " " << c.outstanding;
        if (c.alone) {
            EXPECT_EQ(funcNenchoAloneRefund(c.method, c.kanpu, c.outstanding), c.refund) << c.method;
        }
    }
    // Of the company: the refund left by December, the leaver and the one
    // adjusted on his own; not those who owe, nor those with nothing left.
    EXPECT_EQ(funcNenchoAloneKeys(company, kaisya), (std::vector<int>{2, 6, 7}));
}

}  // namespace
