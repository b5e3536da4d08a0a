// The raise period table and the recording of a retroactive raise in the
// social-insurance rows.
#include "processing/tests/ProcessingFixture.h"

#include "engine/dmMeisai.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Query.h"
#include "processing/HistoryTables.h"
#include "processing/RaisePeriod.h"
#include "processing/RetroactiveRaise.h"

namespace wd::processing::test {
namespace {

const QString kCaption = QStringLiteral("給与処理設定");
constexpr int kBasePay = 14;

class Raise : public ProcessingCompany {
protected:
    // Months before the one in process finalised, that one open.
    void inProcess(int month) { salaryMonthsDone(month - 1, month); }

    void paid(int key, int kind, int year, int round, TDateTime date, bool wages = true)
    {
        db::Table t(company(), QStringLiteral("tBeforeMeisai.DB"));
        t.append();
        t.field(QStringLiteral("SearchKey")).setAsInteger(++historyKey_);
        t.field(QStringLiteral("SyainKey")).setAsInteger(key);
        t.field(QStringLiteral("ShikyuKubun")).setAsInteger(kind);
        t.field(QStringLiteral("SyoriNen")).setAsInteger(year);
        t.field(QStringLiteral("ShikyuKai")).setAsInteger(round);
        t.field(QStringLiteral("SyugyoKbn")).setAsInteger(wages ? 1 : 0);
        t.field(QStringLiteral("Sikyubi")).setAsDateTime(date);
        t.post();
    }

    void item(int key, int year, int month, double amount, int rec = 0, int col = 0)
    {
        db::Table t(company(), QStringLiteral("tBMFree.DB"));
        t.append();
        t.field(QStringLiteral("SearchKey")).setAsInteger(++historyKey_);
        t.field(QStringLiteral("SyainKey")).setAsInteger(1);
        t.field(QStringLiteral("ShikyuKubun")).setAsInteger(0);
        t.field(QStringLiteral("SyoriNen")).setAsInteger(year);
        t.field(QStringLiteral("ShikyuKai")).setAsInteger(month);
        t.field(QStringLiteral("FreeItemKey")).setAsInteger(key);
        t.field(QStringLiteral("FreeItem")).setAsCurrency(amount);
        t.field(QStringLiteral("KoteiTRec")).setAsInteger(rec);
        t.field(QStringLiteral("KoteiTCol")).setAsInteger(col);
        t.post();
    }

    TRaisePeriodTable build()
    {
        TRaisePeriodTable table;
        EXPECT_TRUE(procFormMake(table, company(), kCaption));
        return table;
    }

    QStringList cells(const TRaisePeriodTable& t, int row)
    {
        QStringList c;
        for (int col = TRaisePeriodTable::kFirstColumn; col < TRaisePeriodTable::kFirstColumn + int(t.payments.size()); ++col)
            c << t.cellText(row, col);
        return c;
    }

    int historyKey_ = 0;
};

TEST_F(Raise, PeriodOfATargetInJune)
{
    setBonusRounds({encodeDate(2024, 5, 10)});
    inProcess(6);
    addEmployee({.key = 1, .syoukyuMM = 4});
    addEmployee({.key = 2, .syoukyuMM = 5});
    addEmployee({.key = 3, .syoukyuMM = 6});  // raised with the target itself: not listed
    for (int key : {1, 2, 3}) {
        paid(key, 0, 2024, 4, encodeDate(2024, 4, 25), key != 2);
        paid(key, 1, 2024, 1, encodeDate(2024, 5, 10));
        paid(key, 0, 2024, 5, encodeDate(2024, 5, 25));
    }
    const TRaisePeriodTable t = build();
    ASSERT_EQ(t.rowCount(), 2);
    EXPECT_EQ(t.cellText(0, 0), QStringLiteral("1"));
    EXPECT_EQ(t.cellText(1, -2), QStringLiteral("5"));
    ASSERT_EQ(t.payments.size(), 3u);
    const int first = TRaisePeriodTable::kFirstColumn;
    EXPECT_EQ(t.headerText(-3, first + 1), QStringLiteral("2024/05/10"));
    EXPECT_EQ(t.headerText(-4, first + 1), QStringLiteral("1"));
    EXPECT_EQ(t.headerText(-5, first + 2), QStringLiteral("2024/05"));
    EXPECT_EQ(cells(t, 0), (QStringList{"0", "0", "0"}));
    // Raised in May: April and May's bonus before May's salary are not his.
    EXPECT_EQ(cells(t, 1), (QStringList{"－", "－", "0"}));
    EXPECT_EQ(t.colStyle(first + 3), 0);
    EXPECT_EQ(t.cellText(0, first + 3), QStringLiteral("－"));
    EXPECT_TRUE(t.headerText(-3, first + 3).isEmpty());
}

TEST_F(Raise, PeriodOfATargetInMarchReachesBackIntoTheYearBefore)
{
    inProcess(3);
    addEmployee({.key = 1, .syoukyuMM = 4});
    addEmployee({.key = 2, .syoukyuMM = 10});
    for (int key : {1, 2}) {
        paid(key, 0, 2023, 4, encodeDate(2023, 4, 25));
        paid(key, 0, 2023, 9, encodeDate(2023, 9, 25));
        paid(key, 1, 2023, 2, encodeDate(2023, 12, 25));  // a bonus on the day of December's salary
        paid(key, 0, 2023, 12, encodeDate(2023, 12, 25));
        paid(key, 0, 2024, 2, encodeDate(2024, 2, 25));
    }
    paid(3, 0, 2023, 3, encodeDate(2023, 3, 25));  // before the period: no column
    const TRaisePeriodTable t = build();
    ASSERT_EQ(t.payments.size(), 5u);
    const int first = TRaisePeriodTable::kFirstColumn;
    EXPECT_EQ(t.headerText(-3, first), QStringLiteral("2023/04/25"));
    EXPECT_EQ(t.headerText(-4, first + 2), QStringLiteral("0"));  // the salary first
    EXPECT_EQ(t.headerText(-4, first + 3), QStringLiteral("1"));
    EXPECT_EQ(cells(t, 0), (QStringList{"0", "0", "0", "0", "0"}));
    EXPECT_EQ(cells(t, 1), (QStringList{"－", "－", "0", "0", "0"}));
}

// A raise from March paid back in June through the difference item: the
// unit-price table now prices the base pay 10,000 higher than March to May
// paid it.
class RetroactiveRaiseStep : public Raise {
protected:
    void SetUp() override
    {
        Raise::SetUp();
        raisedFrom(6, 3);
        for (int m : {3, 4, 5}) {
            paid(1, 0, 2024, m, encodeDate(2024, m, 25));
            item(kBasePay, 2024, m, 250000, 3, 2);
        }
        addRow(QStringLiteral("tSyaho.db"),
               {{"SearchKey", 1}, {"SyainKey", 1}, {"KaiteiYY", 2024}, {"KaiteiMM", 7}, {"SiharaiKiso3MM", 4},
                {"SiharaiKiso2MM", 5}, {"SiharaiKiso1MM", 6}, {"SiharaiKiso3DD", 30}, {"SiharaiKiso2DD", 31},
                {"SiharaiKiso1DD", 30}, {"SoukeiTeiji", 900000}, {"SoukeiZuiji", 930000}});
    }

    // The month in process, and employee 1 raised from a month: the base
    // pay takes part in the raise, and today's unit-price table prices it
    // at 260,000.
    void raisedFrom(int month, int raiseMonth)
    {
        inProcess(month);
        addEmployee({.key = 1, .syoukyuMM = raiseMonth});
        setFields(QStringLiteral("mKoumoku.db"), QStringLiteral("SearchKey"), kBasePay,
                  {{"SokyuObj", true}, {"HousyuGetugaku", true}, {"GetugakuHenkou", true}, {"SyoukyuLag", 0}});
        setFields(QStringLiteral("tKmkLink.db"), QStringLiteral("SearchKey"), 1, {{"Sikyu11", kDifference}});
        addRow(QStringLiteral("tSKoteiT.DB"), {{"Syain", 1}, {"RowID", 1}, {"SikyuKbn", 0}, {"KomokuKbn", 0},
                                              {"Komoku", kBasePay}, {"Tanka", 260000}, {"KoteiTRec", 3}, {"KoteiTCol", 2}});
        addRow(QStringLiteral("tKoteiT.DB"), {{"SearchKey", 3}, {"Tanka2", 260000}});
    }

    void addRow(const QString& table, const QVariantMap& values)
    {
        db::Table t(company(), table);
        t.append();
        for (auto it = values.begin(); it != values.end(); ++it)
            t.field(it.key()).setValue(it.value());
        t.post();
    }

    bool step(int month = 6)
    {
        const TRaisePeriodTable table = build();
        if (!funcTableOpen(kCaption))
            return false;
        CurShikyuKai = month;
        if (!funcSyainChange(1, 0, false, kCaption))
            return false;
        THistoryTables tables(company(), 0);
        const bool ok = funcSokyuCalc(tables, table, kCaption);
        EXPECT_FALSE(SokyuFlg);
        return ok;
    }

    QVariant syaho(const QString& field) { return value(QStringLiteral("SELECT %1 FROM tSyaho").arg(field)); }

    static constexpr int kDifference = 99;  // the taxable raise-difference item of the links
};

TEST_F(RetroactiveRaiseStep, RecordsThePaymentTheRaiseAndTheCorrectedAverages)
{
    item(kDifference, 2024, 6, 30000);
    ASSERT_TRUE(step()) << notice_.errors.join(QLatin1Char('\n')).toStdString();
    for (const QString& f : {QStringLiteral("SokyuSiharai"), QStringLiteral("SokyuSiharaiW")})
        EXPECT_EQ(syaho(f).toDouble(), 30000) << f.toStdString();
    // May's difference, from June on; April's and May's in the averages.
    EXPECT_EQ(syaho(QStringLiteral("SyoukyuSaT")).toDouble(), 10000);
    EXPECT_EQ(syaho(QStringLiteral("SyoukyuTMM")).toInt(), 6);
    EXPECT_EQ(syaho(QStringLiteral("SyoukyuSaW")).toDouble(), 10000);
    EXPECT_EQ(syaho(QStringLiteral("SyoukyuMMW")).toInt(), 6);
    EXPECT_EQ(syaho(QStringLiteral("SyuHeikinTeiji")).toDouble(), 296666);   // (900,000 - 30,000 + 20,000) / 3
    EXPECT_EQ(syaho(QStringLiteral("SyuHeikinZuiji")).toDouble(), 306666);   // (930,000 - 30,000 + 20,000) / 3
    EXPECT_EQ(syaho(QStringLiteral("SyuHeikinZuijiW")).toDouble(), 306666);
}

// The corrected average of the annual determination counts the months of
// 20 payment base days or more, exactly 20 among them, and adds the
// shortfall of those months only.
TEST_F(RetroactiveRaiseStep, TheCorrectedAverageCountsMonthsOfTwentyBaseDaysOrMore)
{
    item(kDifference, 2024, 6, 30000);
    const struct {
        int april, may, june;
        double average;
    } cases[] = {
        {20, 20, 20, 296666},  // (900,000 - 30,000 + 20,000) / 3
        {19, 20, 20, 440000},  // (900,000 - 30,000 + 10,000) / 2
        {20, 19, 19, 880000},  // (900,000 - 30,000 + 10,000) / 1
        {19, 19, 20, 870000},  // (900,000 - 30,000) / 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.april).arg(c.may).arg(c.june).toStdString());
        db::Query(company(), QStringLiteral("DELETE FROM tSyaho")).execSQL();
        addRow(QStringLiteral("tSyaho.db"),
               {{"SearchKey", 1}, {"SyainKey", 1}, {"KaiteiYY", 2024}, {"KaiteiMM", 7}, {"SiharaiKiso3MM", 4},
                {"SiharaiKiso2MM", 5}, {"SiharaiKiso1MM", 6}, {"SiharaiKiso3DD", c.april}, {"SiharaiKiso2DD", c.may},
                {"SiharaiKiso1DD", c.june}, {"SoukeiTeiji", 900000}, {"SoukeiZuiji", 930000}});
        ASSERT_TRUE(step()) << notice_.errors.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(syaho(QStringLiteral("SyuHeikinTeiji")).toDouble(), c.average);
    }
}

TEST_F(RetroactiveRaiseStep, OnlyTheItemsOfTheRaiseContribute)
{
    item(kDifference, 2024, 6, 30000);
    // Not an item of the raise, or the commuting allowance: no contribution.
    setFields(QStringLiteral("mKoumoku.db"), QStringLiteral("SearchKey"), kBasePay, {{"SokyuObj", false}});
    ASSERT_TRUE(step());
    EXPECT_EQ(syaho(QStringLiteral("SokyuSiharai")).toDouble(), 30000);
    EXPECT_EQ(syaho(QStringLiteral("SyoukyuSaT")).toDouble(), 0);
    EXPECT_EQ(syaho(QStringLiteral("SyoukyuTMM")).toInt(), 0);
    EXPECT_EQ(syaho(QStringLiteral("SyuHeikinZuiji")).toDouble(), 300000);  // (930,000 - 30,000) / 3
}

// A raise from November paid back in January: the months before it are
// December and November of the year before, and they count as raised.
class RetroactiveRaiseInJanuary : public RetroactiveRaiseStep {
protected:
    void SetUp() override
    {
        Raise::SetUp();
        raisedFrom(1, 11);
        for (int m : {10, 11, 12}) {
            paid(1, 0, 2023, m, encodeDate(2023, m, 25));
            item(kBasePay, 2023, m, 250000, 3, 2);
        }
        // The monthly change over November, December and January.
        addRow(QStringLiteral("tSyaho.db"),
               {{"SearchKey", 1}, {"SyainKey", 1}, {"KaiteiYY", 2024}, {"KaiteiMM", 2}, {"SiharaiKiso3MM", 11},
                {"SiharaiKiso2MM", 12}, {"SiharaiKiso1MM", 1}, {"SiharaiKiso3DD", 30}, {"SiharaiKiso2DD", 31},
                {"SiharaiKiso1DD", 31}, {"SoukeiZuiji", 780000}});
        item(kDifference, 2024, 1, 20000);
    }
};

TEST_F(RetroactiveRaiseInJanuary, DecemberOfTheYearBeforeIsPartOfTheRaise)
{
    ASSERT_TRUE(step(1)) << notice_.errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(syaho(QStringLiteral("SokyuSiharai")).toDouble(), 20000);
    // December's difference, from January on.
    EXPECT_EQ(syaho(QStringLiteral("SyoukyuSa")).toDouble(), 10000);
    EXPECT_EQ(syaho(QStringLiteral("SyoukyuMM")).toInt(), 1);
    // November's and December's shortfall in the average:
    // (780,000 - 20,000 + 10,000 + 10,000) / 3.
    EXPECT_EQ(syaho(QStringLiteral("SyuHeikinZuiji")).toDouble(), 260000);
}

// An amount an earlier month recorded in the row (April's, paid then) still
// corrects its averages in the month that closes the row, though none is
// paid now.
TEST_F(RetroactiveRaiseStep, AnAmountRecordedEarlierCorrectsTheAveragesWhenTheRowCloses)
{
    setFields(QStringLiteral("tSyaho.db"), QStringLiteral("SearchKey"), 1, {{"SokyuSiharai", 30000}});
    ASSERT_TRUE(step()) << notice_.errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(syaho(QStringLiteral("SokyuSiharai")).toDouble(), 30000);
    EXPECT_EQ(syaho(QStringLiteral("SyuHeikinTeiji")).toDouble(), 296666);  // (900,000 - 30,000 + 20,000) / 3
    EXPECT_EQ(syaho(QStringLiteral("SyuHeikinZuiji")).toDouble(), 306666);  // (930,000 - 30,000 + 20,000) / 3
}

TEST_F(RetroactiveRaiseStep, NoRetroactivePaymentChangesNothing)
{
    const QStringList before = tableContents();
    ASSERT_TRUE(step());
    EXPECT_EQ(tableContents(), before);
}

}  // namespace
}  // namespace wd::processing::test
