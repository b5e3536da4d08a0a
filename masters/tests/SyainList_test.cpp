// The employee list: its orders, the condition of a search, the kept order,
// and the texts beside a record.
#include "masters/tests/SyainFixture.h"

#include "masters/SyainList.h"

namespace wd::masters::test {

using SyainList = SyainFixture;

TEST_F(SyainList, OrdersAndConditions)
{
    addRow(QStringLiteral("mBumon.DB"), {{QStringLiteral("SearchKey"), 5}, {QStringLiteral("BumonCD1"), QStringLiteral("   A")}});
    addSyain(QStringLiteral("3"), {{QStringLiteral("SyainKN"), QStringLiteral("ｱ")},
                                   {QStringLiteral("SikyuKbn"), 2},
                                   {QStringLiteral("Bumon"), 5}});
    addSyain(QStringLiteral("1"), {{QStringLiteral("SyainKN"), QStringLiteral("ｳ")}});
    addSyain(QStringLiteral("2"), {{QStringLiteral("SyainKN"), QStringLiteral("ｲ")}, {QStringLiteral("SikyuKbn"), 1}});
    // A department that does not exist keeps its employee off the list.
    addSyain(QStringLiteral("9"), {{QStringLiteral("Bumon"), 77}});
    // Joins the codes into one text, so each comparison checks the order and the membership at
    // once: employee 9 turning up would break the plain orders below.
    const auto codes = [&](int sort, const QString& cond = {}, std::function<void(db::Query&)> bind = {}) {
        QStringList out;
        for (const TSyainListRow& r : funcSyainListRead(company, sort, cond, bind))
            out << r.code;
        return out.join(QLatin1Char(','));
    };
    EXPECT_EQ(codes(0), QStringLiteral("1,2,3"));
    EXPECT_EQ(codes(1), QStringLiteral("3,1,2"));
    // The kana decide here: ｱ, ｲ and ｳ belong to 3, 2 and 1, the reverse of their codes.
    EXPECT_EQ(codes(2), QStringLiteral("3,2,1"));
    EXPECT_EQ(codes(5), QStringLiteral("3,1,2"));  // "   A" before the company's own "zzzz"
    EXPECT_EQ(codes(6), QStringLiteral("1,2,3"));
    // A typed value reaches the query bound, never spliced.
    EXPECT_EQ(codes(0, QStringLiteral("S.SyainKN = :KN"),
                    [](db::Query& q) { q.bind(QStringLiteral("KN"), QStringLiteral("ｲ' OR '1'='1")); }),
              QString());
    // Employees 3 and 2 have SikyuKbn 2 and 1 and pass; 1 keeps the new employee's value and does
    // not. The rows left over still follow order 2.
    EXPECT_EQ(codes(2, QStringLiteral("S.SikyuKbn > :S"), [](db::Query& q) { q.bind(QStringLiteral("S"), 0); }),
              QStringLiteral("3,2"));
    EXPECT_EQ(syainSortNames().size(), kSyainSorts);

    procSyainSortWrite(company, 5);
    EXPECT_EQ(funcSyainSortRead(company), 5);
}

TEST(SyainTexts, AgeServiceAndExemption)
{
    TKaisyaDef k{};
    k.SyoriNen = 2024;
    const TDateTime today = encodeDate(2024, 8, 15);
    // With KijyunKubun 0 the given day is itself the base day. With 1 the base day is the month
    // and day in KijyunDate within SyoriNen: 0401 in 2024 gives 1 April 2024.
    EXPECT_EQ(funcNenreiKijunbi(k, today), today);
    k.KijyunKubun = 1;
    setRecordText(k.KijyunDate, QStringLiteral("0401"));
    EXPECT_EQ(funcNenreiKijunbi(k, today), encodeDate(2024, 4, 1));
    EXPECT_EQ(funcNenreiText(encodeDate(1960, 4, 1), encodeDate(2024, 4, 1)), QStringLiteral("64歳"));
    EXPECT_EQ(funcNenreiText(encodeDate(1960, 4, 2), encodeDate(2024, 4, 1)), QStringLiteral("63歳"));
    EXPECT_EQ(funcNenreiText(0, today), QString());
    // A zero part turns into blanks instead of "0", and only when both parts are zero is the text
    // empty.
    EXPECT_EQ(funcKinzokuText(4, 1), QStringLiteral(" 4年 1ヶ月"));
    EXPECT_EQ(funcKinzokuText(1, 0), QStringLiteral(" 1年  　　"));
    EXPECT_EQ(funcKinzokuText(0, 1), QStringLiteral("  　 1ヶ月"));
    EXPECT_EQ(funcKinzokuText(0, 0), QString());
    // The limit lies between these two birth dates, 64 and 63 years on 1 April 2024. An unset
    // birth date does not forbid the exemption.
    EXPECT_TRUE(funcMenjyoAllowed(encodeDate(1960, 4, 1), k));
    EXPECT_FALSE(funcMenjyoAllowed(encodeDate(1960, 4, 2), k));
    EXPECT_TRUE(funcMenjyoAllowed(0, k));
}

}  // namespace wd::masters::test
