/*
 * Checks the helpers that build lists of table fields, without a database: small lists go through
 * repeat, join and required, and the names, types, sizes and required flags that come out are
 * compared.
 */
#include "schema/LayoutBuilder.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace wd;
using namespace wd::schema::build;
using db::FieldType;

namespace {

QStringList names(const std::vector<db::FieldDef>& fields)
{
    QStringList out;
    for (const db::FieldDef& f : fields)
        out << f.name;
    return out;
}

}  // namespace

TEST(LayoutBuilder, NumbersTheNamesWhereTheyCarryN)
{
    struct Case {
        const char* pattern;
        int first, last;
        QStringList expected;
    };
    // The number of # signs is the least number of digits: ## turns 9 into 09, while a single #
    // still takes 10 in full. In the last row first lies above last, which gives no field and no
    // error.
    const Case cases[] = {
        {"Ip#", 1, 4, {"Ip1", "Ip2", "Ip3", "Ip4"}},
        {"KyuyoSikyu##", 9, 11, {"KyuyoSikyu09", "KyuyoSikyu10", "KyuyoSikyu11"}},
        {"KTenso#Flg", 9, 10, {"KTenso9Flg", "KTenso10Flg"}},
        {"3_#_Kojin", 7, 8, {"3_7_Kojin", "3_8_Kojin"}},
        {"#_Tekiyou", 4, 6, {"4_Tekiyou", "5_Tekiyou", "6_Tekiyou"}},
        {"UseKubun#", 11, 13, {"UseKubun11", "UseKubun12", "UseKubun13"}},
        {"Set#", 254, 254, {"Set254"}},
        {"Set#", 3, 2, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(names(repeat(c.first, c.last, {db::fInteger(c.pattern)})), c.expected) << c.pattern;
}

TEST(LayoutBuilder, RepeatsAGroupOneNAfterTheOther)
{
    const auto fields = repeat(1, 2, {db::fInteger("KintaiKey#"), db::fString("KintaiNM#", 10),
                                      db::fString("Fuyou#B", 20)});
    EXPECT_EQ(names(fields), QStringList({"KintaiKey1", "KintaiNM1", "Fuyou1B", "KintaiKey2",
                                          "KintaiNM2", "Fuyou2B"}));
    ASSERT_EQ(fields.size(), 6u);
    // Index 4 is the second field of the second round, KintaiNM2, so type and size are copied into
    // later rounds too.
    EXPECT_EQ(fields[4].type, FieldType::String);
    EXPECT_EQ(fields[4].size, 10);
    EXPECT_EQ(fields[5].size, 20);
}

TEST(LayoutBuilder, AFieldWithoutPlaceForNIsAMistake)
{
    EXPECT_THROW(repeat(1, 2, {db::fInteger("Kintai")}), std::logic_error);
}

TEST(LayoutBuilder, JoinKeepsOrderAndRequiredMarksOnlyItsField)
{
    // The empty list in the middle adds nothing, so B follows A at index 1.
    const auto fields = join({{db::fInteger("A")}, {}, {required(db::fString("B", 12)), db::fMemo("C", 1)}});
    EXPECT_EQ(names(fields), QStringList({"A", "B", "C"}));
    EXPECT_FALSE(fields[0].required);
    EXPECT_TRUE(fields[1].required);
    EXPECT_EQ(fields[1].size, 12);
    EXPECT_FALSE(fields[2].required);
}
