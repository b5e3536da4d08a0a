// The employees, their insurance grades, previous employers, paid leave
// and commuting converted into a target folder of the older data version.
#include "dataselect/versionup/fixtures/OlderFolder.h"
#include "foundation/core/uFunction.h"
#include "migrator/EmployeeConv.h"
#include "migrator/OlderDb.h"
#include "migrator/OrgConv.h"
#include "migrator/tests/OlderCompany.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/testsupport/core/CompanyDrive.h"

#include <gtest/gtest.h>

namespace wd::migrator::test {
namespace {

// The tests describe employees as Person values, write them into older databases and look at the
// employee, leave and commuting rows that the conversion produces. convert() does all of the work:
// it builds the two older files around the given people and runs the conversion steps in their
// required order. employee() and row() then read one field for an employee code. Rows of the other
// tables are found through the employee's SearchKey, so these tests check the links between tables
// as well as the values.
QString u(const char* s)
{
    return QString::fromUtf8(s);
}

class EmployeeConv : public ::testing::Test {
protected:
    void SetUp() override
    {
        versionup::fixtures::buildFolderAt(drive.dataFolder(), 11526);
        target = db::Database(QStringLiteral("Kelton"));
    }
    void TearDown() override
    {
        kyuyo.reset();
        nencho.reset();
        target = db::Database();
    }
    // Departments, municipalities and titles go before the employees, who store their converted
    // codes; leave and commuting go after, because their rows carry the employee's new key. The
    // ASSERTs return from this function only and not from the test, so after a failed step the
    // test body still runs and reports further failures.
    void convert(const std::vector<Person>& people, const TConvertContext& ctx = {})
    {
        // A person's premium picks the row here, and the row gives the grades. The health premium
        // 12,345 leads to grades 20 and 17 with a standard wage of 300,000. The second row has 0
        // as its pension grade on purpose, for the case of a pension grade that is missing.
        const JetTable bands = jetTable(u("社会保険料額テーブル"),
                                        {{u("健康保険料"), JetType::Money}, {u("厚生年金保険料一般"), JetType::Money},
                                         {u("厚生年金保険料基金"), JetType::Money}, {u("等級健康保険"), JetType::Int},
                                         {u("等級厚生年金"), JetType::Int}, {u("標準報酬月額"), JetType::Long}},
                                        {{jetMoney(u("12345")), jetMoney(u("21000")), jetMoney(u("0")), jetInt(20), jetInt(17), jetInt(300000)},
                                         {jetMoney(u("99999")), jetMoney(u("22000")), jetMoney(u("15000")), jetInt(45), jetInt(0), jetInt(1200000)}});
        const JetTable depts = jetTable(u("部門テーブル"), {{u("部門コード"), JetType::Text, 4}, {u("部門名"), JetType::Text, 20}},
                                        {{jetText(u("01")), jetText(u("総務部"))}});
        const JetTable towns = jetTable(u("市町村テーブル"), {{u("市町村コード"), JetType::Text, 12}, {u("市町村名漢字"), JetType::Text, 20},
                                                          {u("市町村名カナ"), JetType::Text, 20}},
                                        {{jetText(u("131")), jetText(u("千代田区")), {}}});
        const JetTable previous = jetTable(u("年末調整個人テーブル"),
                                           {{u("部門コード"), JetType::Text, 4}, {u("社員コード"), JetType::Text, 6},
                                            {u("前職会社名"), JetType::Text, 30}, {u("前職総支給額"), JetType::Money},
                                            {u("前職社保控除額"), JetType::Money}, {u("前職算出税額"), JetType::Money}},
                                           {{jetText(u("01")), jetText(u("0012")), jetText(u("前の会社")), jetMoney(u("1000000")),
                                             jetMoney(u("150000")), jetMoney(u("30000"))},
                                            {jetText(u("01")), jetText(u("0013")), jetText(u("なし")), jetMoney(u("0")), jetMoney(u("0")),
                                             jetMoney(u("0"))}});
        const QString k = scratch.filePath(u("kyuyo.ovd")), n = scratch.filePath(u("nencho.ovd"));
        writeCheckedJet3(k, {staffTable(people), bands, depts, towns});
        writeCheckedJet3(n, {previous});
        kyuyo = std::make_unique<TOlderDatabase>(k);
        nencho = std::make_unique<TOlderDatabase>(n);
        ASSERT_TRUE(funcBumonConv(*kyuyo, target));
        ASSERT_TRUE(funcTownConv(*kyuyo, target));
        ASSERT_TRUE(funcPostConv(*kyuyo, target));
        ASSERT_TRUE(funcSyainConv(*kyuyo, *nencho, target, ctx));
        ASSERT_TRUE(funcYuukyuConv(*kyuyo, target));
        ASSERT_TRUE(funcTsuukinConv(*kyuyo, target));
    }
    // The code must be in its converted form, padding included. An unknown code gives an invalid
    // QVariant, which reads as 0, false or an empty string, so a check for 0 alone does not show
    // that the employee exists.
    QVariant employee(const QString& code, const QString& field)
    {
        db::Query q(target, QStringLiteral("SELECT \"%1\" FROM \"mSyain.DB\" WHERE SyainCD = :C").arg(field));
        q.bind(QStringLiteral("C"), code);
        q.open();
        return q.eof() ? QVariant() : q.field(0).value();
    }
    QVariant row(const QString& sql, const QString& code)
    {
        db::Query q(target, sql);
        q.bind(QStringLiteral("C"), code);
        q.open();
        return q.eof() ? QVariant() : q.field(0).value();
    }

    wd::test::CompanyDrive drive;
    QTemporaryDir scratch;
    db::Database target;
    std::unique_ptr<TOlderDatabase> kyuyo, nencho;
};

TEST_F(EmployeeConv, ValuesCodesAndLookups)
{
    Person a;
    Person b{.code = u("0013"), .name = u("佐藤"), .title = u("主任"), .town = u("999"), .male = false, .employed = false,
             .payType = 3, .zaimu = 2, .kenkoPremium = u("0")};
    b.dept = u("02");
    convert({a, b});
    // Department and employee code joined and filled with blanks on the left to ten characters: 01
    // and 0012 become four blanks and 010012.
    const QString ca = u("    010012"), cb = u("    020013");
    EXPECT_EQ(employee(ca, u("SyainNM")).toString(), u("山田　太郎"));
    EXPECT_EQ(employee(ca, u("Sex")).toInt(), 0);
    EXPECT_EQ(employee(cb, u("Sex")).toInt(), 1);
    EXPECT_EQ(employee(ca, u("SikyuKbn")).toInt(), 1);
    EXPECT_EQ(employee(ca, u("KyuyoMeisai")).toInt(), 2);
    EXPECT_EQ(employee(ca, u("JyugyoinKbn")).toInt(), 2);
    EXPECT_TRUE(employee(ca, u("KoyoFlg")).toBool());
    EXPECT_EQ(employee(cb, u("JyugyoinKbn")).toInt(), 0);
    EXPECT_FALSE(employee(cb, u("KoyoFlg")).toBool());
    // A leaver without a leaving year: status 1, no date.
    EXPECT_EQ(employee(cb, u("SyugyoKbn")).toInt(), 1);
    EXPECT_TRUE(employee(cb, u("TaisyokuDay")).isNull());
    // June has an amount of its own, 12,300, and July the regular 12,000. August is expected to be
    // 0 and not a repeat of July.
    EXPECT_DOUBLE_EQ(employee(ca, u("JyuminTax6")).toDouble(), 12300);
    EXPECT_DOUBLE_EQ(employee(ca, u("JyuminTax7")).toDouble(), 12000);
    EXPECT_DOUBLE_EQ(employee(ca, u("JyuminTax8")).toDouble(), 0);
    // Department, title and municipality by their converted codes; 0 when
    // the older code was not converted.
    EXPECT_GT(employee(ca, u("Bumon")).toInt(), 0);
    EXPECT_EQ(employee(cb, u("Bumon")).toInt(), 0);
    EXPECT_GT(employee(ca, u("Town")).toInt(), 0);
    EXPECT_EQ(employee(cb, u("Town")).toInt(), 0);
    // The older file has no table of titles, so this code can only come from the title written in
    // the employee's own data.
    EXPECT_GT(employee(cb, u("Post")).toInt(), 0);
    // Grades by the health premium; none when it is 0.
    EXPECT_EQ(employee(ca, u("KenkoLevel_A")).toInt(), 20);
    EXPECT_DOUBLE_EQ(employee(ca, u("KenkoHoken_A")).toDouble(), 300000);
    EXPECT_EQ(employee(ca, u("KonenLevel_A")).toInt(), 17);
    EXPECT_EQ(employee(cb, u("KenkoLevel_A")).toInt(), 0);
    // Previous employer of three amounts; all 0 changes nothing.
    EXPECT_TRUE(employee(ca, u("ZensyokuFlg")).toBool());
    EXPECT_EQ(employee(ca, u("ZenKaisyaNM")).toString(), u("前の会社"));
    EXPECT_DOUBLE_EQ(employee(ca, u("ZenSyunyu")).toDouble(), 1000000);
    EXPECT_FALSE(employee(cb, u("ZensyokuFlg")).toBool());
}

TEST_F(EmployeeConv, GradesByTheFirstInsuranceThatApplies)
{
    // The first person has no health insurance, so the pension premium 22,000 picks the second
    // band, with health grade 45. The second person's 11,111 is in neither band, which leaves
    // grade 0. The third has only the fund, and its premium of 15,000 picks the second band again.
    Person pension{.code = u("0001"), .kenko = false, .konenPremium = u("22000")};
    Person noBand{.code = u("0002"), .kenkoPremium = u("11111")};
    Person fund{.code = u("0003"), .kenko = false, .konen = false, .kikin = true, .kikinPremium = u("15000")};
    TConvertContext ctx;
    ctx.koukinJoin = true;
    convert({pension, noBand, fund}, ctx);
    // Pension band without a pension grade: 30 and 620,000.
    EXPECT_EQ(employee(u("    010001"), u("KenkoLevel_A")).toInt(), 45);
    EXPECT_EQ(employee(u("    010001"), u("KonenLevel_A")).toInt(), 30);
    EXPECT_DOUBLE_EQ(employee(u("    010001"), u("KonenHoken_A")).toDouble(), 620000);
    EXPECT_EQ(employee(u("    010002"), u("KenkoLevel_A")).toInt(), 0);
    EXPECT_EQ(employee(u("    010003"), u("KenkoLevel_A")).toInt(), 45);
    EXPECT_TRUE(employee(u("    010003"), u("KikinFlg")).toBool());
}

TEST_F(EmployeeConv, LeaveAndCommutingFindTheirEmployeeByCode)
{
    // The amounts sit on both sides of a limit: 6,500 is the last of class 3 and 6,501 the first
    // of class 4. 120,000 is beyond the classes and gives 0, while a free amount of 0 still gives
    // class 1, even with 5,000 taxed.
    Person a{.code = u("0001"), .leaveWhole = 12, .leaveFraction = 5, .free = u("6500"), .commuteMonths = {1, 4, 7, 10}};
    Person b{.code = u("0002"), .leaveWhole = 12, .leaveFraction = 25, .free = u("6501"), .taxed = u("100"),
             .commuteMonths = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}};
    Person c{.code = u("0003"), .free = u("120000")};
    Person d{.code = u("0004"), .free = u("0"), .taxed = u("5000"), .commuteMonths = {7}};
    // Keys that do not follow the older order (the counter stands at 10):
    // the leave and commuting rows still go to their own employees.
    target.execSQL(QStringLiteral("UPDATE mReCount SET SYAIN = 10"));
    convert({a, b, c, d});
    EXPECT_EQ(employee(u("    010001"), u("SearchKey")).toInt(), 11);
    // The join finds a leave row only by the employee's new key. A row stored under the older
    // position 1 would not meet key 11, and the result would read as 0 instead of 12.5.
    const QString leave = u("SELECT Y.KonFuyo FROM \"tYukyu.DB\" Y JOIN \"mSyain.DB\" S ON S.SearchKey = Y.Syain WHERE S.SyainCD = :C");
    EXPECT_DOUBLE_EQ(row(leave, u("    010001")).toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(row(leave, u("    010002")).toDouble(), 12.25);
    EXPECT_EQ(employee(u("    010001"), u("KotsuKikan")).toInt(), 3);
    EXPECT_EQ(employee(u("    010002"), u("KotsuKikan")).toInt(), 4);
    EXPECT_EQ(employee(u("    010003"), u("KotsuKikan")).toInt(), 0);
    EXPECT_EQ(employee(u("    010004"), u("KotsuKikan")).toInt(), 1);
    const QString tukin = u("SELECT T.TukinHi FROM \"tSTukin.DB\" T JOIN \"mSyain.DB\" S ON S.SearchKey = T.Syain WHERE S.SyainCD = :C");
    // The free and the taxed part are stored as one sum, 6,501 + 100.
    EXPECT_DOUBLE_EQ(row(tukin, u("    010002")).toDouble(), 6601);
    // The fraction is taken as the digits after the decimal point, so 5 means .5 and 25 means .25.
    // 12.5 has an exact binary form, which is why EXPECT_EQ can compare it. Amounts above the top
    // class and negative ones both give 0.
    EXPECT_EQ(funcYukyuDays(12, 5), 12.5);
    EXPECT_EQ(funcKotsuKikan(4100), 2);
    EXPECT_EQ(funcKotsuKikan(20901), 0);
    EXPECT_EQ(funcKotsuKikan(-1), 0);
}

}  // namespace
}  // namespace wd::migrator::test
