// The resident-tax list (municipalities, their employees and taxes, the
// status of leavers) and the change notification materials (the window of
// a month's leavers and their annual, collected and uncollected tax).
#include "payreports/Jyuminzei.h"
#include "payreports/tests/ReportFixture.h"

namespace wd::payreports::test {
namespace {

Currency yen(std::int64_t y)
{
    return Currency::fromYen(y);
}

class Jyuminzei : public ReportCompany {
protected:
    void SetUp() override
    {
        ReportCompany::SetUp();
        town(1, "131016", "千代田区");
        town(2, "131024", "中央区");
        town(3, "131032", "港区");
        town(4, "141003", "港区");  // another municipality of the same name
        KaisyaDef.KyuyoSyoriMM = 7;
    }
    // Employees point at a municipality by this key through their Town field, while the list
    // groups and sorts by the code, so two keys may share a name and still be kept apart.
    void town(int key, const char* code, const char* name)
    {
        setFields(QStringLiteral("mSichou.DB"), QStringLiteral("SearchKey"), key,
                  {{"SichousonCode", code}, {"SichousonMei", name}});
    }
    // The leaving date goes in the same field for leavers and for employees on leave; syugyo tells
    // which it is. 0 stands for no date. The employee row is created first, then the second write
    // adds Town and KojinNo to the row of the same key.
    void person(int key, int town, int syugyo = 0, TDateTime left = 0)
    {
        addEmployee({.key = key, .syugyoKbn = syugyo, .taisyokuDay = left});
        setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), key,
                  {{"Town", town}, {"KojinNo", QStringLiteral("K%1").arg(key)}});
    }
    // The payslip takes the employee's key as its own SearchKey, so an employee has one June row
    // here. Without a tax, deduction slot 3 is not written at all, which the list must tell apart
    // from a slot holding 0: the first shows as "-", the second as "0".
    void june(int syain, std::optional<int> tax)
    {
        QVariantMap f{{"SyainKey", syain}, {"ShikyuKubun", 0}, {"ShikyuKai", 6}};
        if (tax) {
            f.insert(QStringLiteral("KoujoKey3"), 42);
            f.insert(QStringLiteral("KoujoKin3"), *tax);
        }
        setFields(QStringLiteral("tMeisai.DB"), QStringLiteral("SearchKey"), syain, f);
    }
};

TEST_F(Jyuminzei, TheListGroupsByMunicipalityCodeAndShowsLeavers)
{
    person(1, 1);
    person(2, 1);                                       // no resident-tax slot
    person(3, 3, 2, encodeDate(2024, 6, 15));           // left inside June's period
    person(4, 4, 3, encodeDate(2024, 6, 25));           // on leave after June's closing
    person(5, 0);                                       // the municipality with key 0
    person(6, 2);                                       // no payslip in June
    person(7, 3, 4, encodeDate(2024, 6, 1));            // on leave inside the period
    june(1, 15000);
    june(2, std::nullopt);
    june(3, 8000);
    june(4, 9000);
    june(5, 1000);
    june(7, 0);

    // Key 2 is chosen too, but its only employee has no June payslip, so no group is expected for
    // it.
    const TJyuminList list = funcJyuminzeiListMake({0, 1, 2, 3, 4}, 6, QStringLiteral("住民税一覧表"));
    QStringList got;
    for (const TJyuminGroup& g : list.groups) {
        QStringList rows;
        // The numbers are formatted with six significant digits, which is enough for these
        // amounts; 1000000 would come out as 1e+06 and need another format.
        for (const TJyuminRow& r : g.rows)
            rows << QStringLiteral("%1:%2:%3").arg(r.SyainCD, r.tax ? QString::number(r.tax->toDouble()) : QStringLiteral("-"), r.status);
        got << QStringLiteral("%1 %2 %3 [%4]").arg(g.SichousonCode, g.SichousonMei).arg(g.tax.toDouble()).arg(rows.join(u' '));
    }
    // Keys 3 and 4 stay two groups despite the shared name, and key 0 comes last under "zzzz" with
    // an empty name. Employee 0004 has no status because his date, 25 June, lies after the
    // closing.
    EXPECT_EQ(got, QStringList({"131016 千代田区 15000 [0001:15000: 0002:-:]",
                                "131032 港区 8000 [0003:8000:退職 0007:0:休職]",
                                "141003 港区 9000 [0004:9000:]",
                                "zzzz  1000 [0005:1000:]"}));
    // The count takes in the employee without a tax slot and the one with 0 yen: 2 + 2 + 1 + 1
    // rows. The total is 15000 + 8000 + 9000 + 1000 + 0.
    EXPECT_EQ(list.count, 6);
    EXPECT_EQ(list.tax, yen(33000));

    // Only the chosen municipalities.
    EXPECT_EQ(funcJyuminzeiListMake({1}, 6, QStringLiteral("住民税一覧表")).count, 2);
    // An empty choice selects no municipality; it does not mean all of them.
    EXPECT_TRUE(funcJyuminzeiListMake({}, 6, QStringLiteral("住民税一覧表")).groups.isEmpty());
}

TEST_F(Jyuminzei, StatusWindow)
{
    // The window is open at its start and closed at its end: leaving on 2023-12-20 gives no
    // status, leaving on 2024-06-20 does. A date alone is not enough (kind 0), nor is a kind
    // without a date.
    const TDateTime from = encodeDate(2023, 12, 20), to = encodeDate(2024, 6, 20);
    const struct {
        int syugyo;
        TDateTime left;
        const char* status;
    } cases[] = {
        {1, encodeDate(2024, 6, 20), "退職"}, {5, encodeDate(2024, 1, 5), "退職"}, {6, encodeDate(2024, 3, 1), "休職"},
        {2, encodeDate(2023, 12, 20), ""},    {2, encodeDate(2024, 6, 21), ""},   {0, encodeDate(2024, 3, 1), ""},
        {1, 0, ""},
    };
    // The message on failure shows only the kind, and kinds 1 and 2 occur twice, so compare the
    // expected text as well to find the case.
    for (const auto& c : cases)
        EXPECT_EQ(funcJyuminStatus(c.syugyo, c.left, from, to), QString::fromUtf8(c.status)) << c.syugyo;
}

TEST_F(Jyuminzei, LeavingWindowsOfTheMonths)
{
    // Both ends of the window belong to it. With closing day 20, June runs from the day after
    // May's closing to 20 June.
    KaisyaDef.Simebi = 20;
    EXPECT_EQ(funcTodokeWindow(6, QString()), std::make_pair(encodeDate(2024, 5, 21), encodeDate(2024, 6, 20)));
    // 99 closes at the end of the month, so the window is the whole calendar month, here with the
    // leap day of 2024.
    KaisyaDef.Simebi = 99;
    EXPECT_EQ(funcTodokeWindow(2, QString()), std::make_pair(encodeDate(2024, 2, 1), encodeDate(2024, 2, 29)));
    // January: from the day after the previous year's last closing date,
    // or from the beginning when none is stored.
    KaisyaDef.Simebi = 20;
    setFields(QStringLiteral("tTaihiKbn.DB"), QStringLiteral("SearchKey"), 1, {{"Set3", ""}});
    EXPECT_EQ(funcTodokeWindow(1, QString()).first, 0.0);
    // The stored date decides the start even where it disagrees with the closing day: 2023/12/31
    // gives 1 January, not 21 December.
    setFields(QStringLiteral("tTaihiKbn.DB"), QStringLiteral("SearchKey"), 1, {{"Set3", "2023/12/31"}});
    EXPECT_EQ(funcTodokeWindow(1, QString()), std::make_pair(encodeDate(2024, 1, 1), encodeDate(2024, 1, 20)));
}

TEST_F(Jyuminzei, AnnualCollectedAndUncollectedTax)
{
    // With JyuminTaxFlg unset, slot 6 is June's tax and slot 7 stands for each of the other eleven
    // months: 15100 + 11 * 15000 = 180100.
    TTodokeAssessment a;
    a.JyuminTax[6] = yen(15100);
    a.JyuminTax[7] = yen(15000);
    QList<TTodokeHistory> h;
    // A history entry is year, month, amount collected, amount due. The four months collected add
    // up to 15100 + 3 * 15000 = 60100.
    for (int m = 6; m <= 9; ++m)
        h.append({2024, m, yen(m == 6 ? 15100 : 15000), yen(m == 6 ? 15100 : 15000)});
    h.append({2024, 5, yen(11000), yen(11000)});  // last assessment year's May: not of a September leaver
    // The flag for a finalised May does not matter to a September leaver: his annual tax is still
    // the assessment, not the 60100 due in the history.
    TTodokeFigures f = funcTodokeTax(9, 2024, true, a, h);
    EXPECT_EQ(f.A, yen(180100));
    EXPECT_EQ(f.C, yen(60100));
    EXPECT_EQ(f.U, yen(120000));

    // A March leaver: June of the year before to May.
    QList<TTodokeHistory> march;
    for (int m = 6; m <= 12; ++m)
        march.append({2023, m, yen(10000), yen(10000)});
    // Collected and due differ in these three months so that a mix-up of the two would show: the
    // annual tax uses 12000, the collected tax 10000.
    for (int m = 1; m <= 3; ++m)
        march.append({2024, m, yen(10000), yen(12000)});
    march.append({2023, 5, yen(9000), yen(9000)});  // outside
    f = funcTodokeTax(3, 2024, true, a, march);
    EXPECT_EQ(f.A, yen(7 * 10000 + 3 * 12000)) << "after May is finalised: the amounts due";
    EXPECT_EQ(f.C, yen(100000));
    f = funcTodokeTax(3, 2024, false, a, march);
    EXPECT_EQ(f.A, yen(180100)) << "before: the assessment";
    EXPECT_EQ(f.U, yen(80100));

    // Set month by month; collected above assessed.
    a.JyuminTaxFlg = true;
    // With the flag set, the twelve slots are summed as they stand. They are indexed by month
    // number, so slot 0 plays no part.
    for (int m = 1; m <= 12; ++m)
        a.JyuminTax[std::size_t(m)] = yen(1000);
    f = funcTodokeTax(9, 2024, true, a, h);
    EXPECT_EQ(f.A, yen(12000));
    // The uncollected tax may go negative, here -48100; it is not cut off at zero.
    EXPECT_EQ(f.U, yen(12000 - 60100));
}

TEST_F(Jyuminzei, ChangeMaterialsListTheMonthsLeaversWithTheirYearsPay)
{
    KaisyaDef.Simebi = 20;
    person(1, 1, 2, encodeDate(2024, 9, 20));   // on the closing date: inside
    person(2, 1, 2, encodeDate(2024, 8, 21));   // the first day inside
    person(3, 1, 2, encodeDate(2024, 8, 20));   // the month before
    person(4, 1, 3, encodeDate(2024, 9, 10));   // on leave, not a leaver
    person(5, 2, 1, encodeDate(2024, 9, 1));    // another municipality, not chosen
    // These are the assessment fields of the employee record, giving the same 180100 a year as in
    // the test of the figures.
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 1, {{"JyuminTax6", 15100}, {"JyuminTax7", 15000}});
    // Only June and September have history rows, so the collected tax is 15100 + 15000 = 30100.
    // September's Sikyubi is also the list's expected pay date. In the second table, InputKbn 1
    // marks the entered row, which replaces the calculated one of the same payment.
    company().execSQL(QStringLiteral(
        "INSERT INTO \"tBeforeMeisai.DB\" (SearchKey, SyainKey, ShikyuKubun, SyoriNen, ShikyuKai, Jyuminzei, JyuminzeiM,"
        " Sikyubi) VALUES (1, 1, 0, 2024, 9, 15000, 15000, '2024-09-25 00:00:00'),"
        " (2, 1, 0, 2024, 6, 15100, 15100, '2024-06-25 00:00:00');"
        "INSERT INTO \"tNenchoMeisai.DB\" (Syain, SikyuKbn, SikyuKai, InputKbn, KazeiSikyu, SyahoKoujyo) VALUES"
        " (1, 0, 9, 0, 300000, 40000), (1, 0, 9, 1, 310000, 41000), (1, 1, 1, 0, 500000, 70000)"));
    const TTodokeList list = funcJyuminzeiTodokeMake({1}, 9, QStringLiteral("住民税給与所得者異動届資料"));
    EXPECT_EQ(list.payDate, encodeDate(2024, 9, 25));
    // An assertion, since the lines below index both rows.
    ASSERT_EQ(list.rows.size(), 2);
    EXPECT_EQ(list.rows[0].SyainCD, QStringLiteral("0001"));
    EXPECT_EQ(list.rows[1].SyainCD, QStringLiteral("0002"));
    const TTodokeFigures& f = list.rows[0].figures;
    EXPECT_EQ(f.A, yen(180100));
    EXPECT_EQ(f.C, yen(30100));
    EXPECT_EQ(f.U, yen(150000));
    // The bonus has no entered row, so its calculated one counts: 310000 + 500000. The deductions
    // follow the same choice of rows: 41000 + 70000.
    EXPECT_EQ(f.P, yen(810000)) << "the entered row in place of the calculated";
    EXPECT_EQ(f.S, yen(111000));
    // October's window begins on 21 September, the day after the latest leaving date above.
    EXPECT_TRUE(funcJyuminzeiTodokeMake({1}, 10, QString()).rows.isEmpty());
}

}  // namespace
}  // namespace wd::payreports::test
