// The payslips of the entry lists: rows, buttons, orders, the check of a
// typed value with its paid-leave bookings, the undo, the write-back and
// the salary and bonus commands.
#include "processing/tests/ProcessingFixture.h"

#include "foundation/core/uGlobal.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/testsupport/core/HelperProcess.h"
#include "processing/EntryList.h"
#include "processing/ProcessingRun.h"

namespace wd::processing::test {
namespace {

const QString kCaption = QStringLiteral("給与明細入力（一覧）");
constexpr int kVariablePay = 18;  // 家族手当, made a variable payment for these tests

class SalaryList : public ProcessingCompany {
protected:
    void SetUp() override
    {
        ProcessingCompany::SetUp();
        KaisyaDef.TimeTani = 1;
        setFields(QStringLiteral("mBumon.DB"), QStringLiteral("SearchKey"), 1, {{"BumonCD1", "01"}});
        setFields(QStringLiteral("mKoumoku.db"), QStringLiteral("SearchKey"), kVariablePay, {{"ItemAttr", 1}});
        salaryMonthsDone(3);
        for (int key : {1, 2, 3})
            addEmployee({.key = key, .code = QStringLiteral("%1").arg(4 - key)});
        setFields(QStringLiteral("tYukyu.DB"), QStringLiteral("Syain"), 1,
                  {{"YukyuZan", 10}, {"KonSyoka", 0}, {"ZanTime", 16}});
        ASSERT_EQ(funcKyuyoSyoriRun(QStringLiteral("給与処理設定")).result, RunResult::Committed);
        notice_.messages.clear();
    }

    double yukyu(const QString& field)
    {
        return value(QStringLiteral("SELECT %1 FROM tYukyu WHERE Syain = 1").arg(field)).toDouble();
    }

    // The column of employee 1 and the row of an item.
    static int column(const TEntryList& l, int key)
    {
        for (int e = 0; e < l.employeeCount(); ++e)
            if (l.employees()[std::size_t(e)].key == key)
                return e;
        return -1;
    }
};

TEST_F(SalaryList, RoundsRowsAndOrder)
{
    TEntryList list(0, kCaption);
    ASSERT_TRUE(list.open());
    EXPECT_EQ(list.shown(), 4);
    EXPECT_TRUE(list.editable());
    EXPECT_EQ(list.roundState(3), 2);  // finalised: red
    EXPECT_EQ(list.roundState(4), 1);
    EXPECT_EQ(list.roundState(5), 0);  // never started: grey, disabled
    ASSERT_EQ(list.employeeCount(), 3);
    EXPECT_EQ(list.employees()[0].key, 3);  // code order
    // Attendance items of the layout and the variable payment are rows;
    // fixed payments are not.
    EXPECT_GE(list.rowOf(1), 0);
    EXPECT_GE(list.rowOf(kVariablePay), 0);
    EXPECT_EQ(list.rowOf(14), -1);
    EXPECT_TRUE(list.rows()[std::size_t(list.rowOf(5))].blue);
    // The days left show the register, not the payslip.
    EXPECT_EQ(list.cell(list.rowOf(5), column(list, 1)).value, 10);
    EXPECT_FALSE(list.cell(list.rowOf(5), column(list, 1)).enabled);

    list.showRound(3);
    EXPECT_FALSE(list.editable());
    list.showRound(4);
    EXPECT_TRUE(list.editable());

    list.setOrder(1);
    EXPECT_EQ(list.employees()[0].key, 1);
    list.close();
    TEntryList again(0, kCaption);
    ASSERT_TRUE(again.open());
    EXPECT_EQ(again.order(), 1);
}

// An attendance item no layout holds is a row only once an earlier payslip
// of the year holds it.
TEST_F(SalaryList, ItemRowsOfEarlierPayslips)
{
    constexpr int kEarlyOvertime = 79;
    {
        TEntryList list(0, kCaption);
        ASSERT_TRUE(list.open());
        EXPECT_EQ(list.rowOf(kEarlyOvertime), -1);
    }
    setFields(QStringLiteral("tMeisai.DB"), QStringLiteral("SearchKey"), 9000,
              {{"SyainKey", 9}, {"ShikyuKubun", 0}, {"ShikyuKai", 3}, {"KintaiKey20", kEarlyOvertime}});
    TEntryList list(0, kCaption);
    ASSERT_TRUE(list.open());
    const int row = list.rowOf(kEarlyOvertime);
    ASSERT_GE(row, 0);
    // Nobody's layout has a slot for it: "-" and closed.
    EXPECT_TRUE(list.cell(row, 0).dash);
    EXPECT_FALSE(list.cell(row, 0).enabled);
}

TEST_F(SalaryList, CellChecks)
{
    TEntryList list(0, kCaption);
    ASSERT_TRUE(list.open());
    const int e = column(list, 2);
    struct Case {
        int item;
        double typed;
        CellCheck result;
        double stored;
        const char* message;
    } cases[] = {
        {2, 8.75, CellCheck::Refused, 0, "時間単位が６０進の為、５９分を超える入力はできません。"},
        {2, 8.59, CellCheck::Accepted, 8.59, nullptr},
        {2, 8.59, CellCheck::Unchanged, 8.59, nullptr},  // the same value starts no calculation
        {1, 31.01, CellCheck::Refused, 0, "入力した値は有効ではありません。（0.00 ～ 31.00）"},
        {1, 31.00, CellCheck::Accepted, 31, nullptr},
        {1, 20.567, CellCheck::Accepted, 20.56, nullptr},  // cut to two decimals
        {6, 10000, CellCheck::Refused, 0, "入力した値は有効ではありません。（0.00 ～ 9999.99）"},
        {6, 9999.99, CellCheck::Accepted, 9999.99, nullptr},
        {kVariablePay, 1234.56, CellCheck::Accepted, 1234, nullptr},
    };
    for (const Case& c : cases) {
        notice_.messages.clear();
        const int row = list.rowOf(c.item);
        const double before = list.cell(row, e).value;
        EXPECT_EQ(list.cellCheck(row, e, c.typed), c.result) << c.item << " " << c.typed;
        EXPECT_DOUBLE_EQ(list.cell(row, e).value, c.result == CellCheck::Refused ? before : c.stored)
            << c.item << " " << c.typed;
        if (c.message)
            EXPECT_EQ(notice_.messages.value(0), QStringLiteral("2:") + QString::fromUtf8(c.message));
        else
            EXPECT_TRUE(notice_.messages.isEmpty());
    }
    // A variable item typed by hand is not marked as typed by hand.
    EXPECT_TRUE(list.calculated(e));
    for (int s = 1; s <= kSikyuSlots; ++s)
        EXPECT_FALSE(list.payslip(e).SikyuInput[s]);
}

TEST_F(SalaryList, PaidLeaveIsBookedAtOnceAndGivenBackByTheUndo)
{
    TEntryList list(0, kCaption);
    ASSERT_TRUE(list.open());
    const int e = column(list, 1);
    const int taken = list.rowOf(4), left = list.rowOf(5);
    EXPECT_EQ(list.cellCheck(taken, e, 3), CellCheck::Accepted);
    EXPECT_EQ(yukyu(QStringLiteral("YukyuZan")), 7);
    EXPECT_EQ(yukyu(QStringLiteral("KonSyoka")), 3);
    EXPECT_EQ(list.cell(left, e).value, 7);

    EXPECT_EQ(list.cellCheck(taken, e, 11), CellCheck::Refused);
    EXPECT_EQ(notice_.messages.last(), QStringLiteral("2:有休残日数を超えています。"));
    EXPECT_EQ(list.cellCheck(taken, e, -1), CellCheck::Refused);
    EXPECT_EQ(notice_.messages.last(), QStringLiteral("2:入力した値は有効ではありません。（0.00 ～ 10.00）"));
    EXPECT_EQ(yukyu(QStringLiteral("YukyuZan")), 7);

    // Esc: the stored payslip again, the days back in the register.
    notice_.answers = {true};
    ASSERT_TRUE(list.undo(e));
    EXPECT_TRUE(notice_.messages.last().contains(QStringLiteral("』の明細を編集前のデータに戻してもよろしいですか？")));
    EXPECT_EQ(list.cell(taken, e).value, 0);
    EXPECT_EQ(list.cell(left, e).value, 10);
    EXPECT_EQ(yukyu(QStringLiteral("YukyuZan")), 10);
    EXPECT_EQ(yukyu(QStringLiteral("KonSyoka")), 0);

    // An employee without a register row cannot take days.
    const int other = column(list, 2);
    EXPECT_EQ(list.cellCheck(taken, other, 1), CellCheck::Refused);
}

TEST_F(SalaryList, AFailedWriteBackLeavesThePayslipsAsStored)
{
    TEntryList list(0, kCaption);
    ASSERT_TRUE(list.open());
    const int row = list.rowOf(1);
    ASSERT_EQ(list.cellCheck(row, column(list, 1), 20), CellCheck::Accepted);
    ASSERT_EQ(list.cellCheck(row, column(list, 3), 19), CellCheck::Accepted);
    company().execSQL(QStringLiteral("CREATE TRIGGER fail_write BEFORE UPDATE ON tMeisai WHEN NEW.SyainKey = 3 "
                                     "BEGIN SELECT RAISE(ABORT, 'injected'); END"));
    const QStringList before = tableContents();
    EXPECT_FALSE(list.writeBack());
    EXPECT_EQ(tableContents(), before);
    company().execSQL(QStringLiteral("DROP TRIGGER fail_write"));
    EXPECT_TRUE(list.writeBack());
    const auto stored = [this](int key) {
        db::Query q(company(), QStringLiteral("SELECT * FROM tMeisai WHERE SyainKey = :K AND ShikyuKai = 4"));
        q.bind(QStringLiteral("K"), key);
        q.open();
        for (int s = 1; s <= kKintaiSlots; ++s)
            if (q.field(QStringLiteral("KintaiKey%1").arg(s)).asInteger() == 1)
                return q.field(QStringLiteral("KintaiJikan%1").arg(s)).asFloat();
        return -1.0;
    };
    EXPECT_EQ(stored(1), 20);
    EXPECT_EQ(stored(3), 19);
}

// An hourly worker's 出勤時間 typed below his overtime would pay a
// negative 時間給: the calculation names him and the hours, and the list
// writes nothing until the hours are mended (then 8 hours at 1,200 and 10
// at 1,200 × 125 %).
TEST_F(SalaryList, AnHourlyWageBelowZeroIsNamedAndNotWritten)
{
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 2, {{"KyuyoMeisai", 4}, {"SikyuKbn", 3}});
    setFields(QStringLiteral("tSKoteiT.DB"), QStringLiteral("Syain"), 2,
              {{"RowID", 1}, {"SikyuKbn", 0}, {"KomokuKbn", 0}, {"Komoku", 16}, {"Tanka", 1200}});
    TEntryList list(0, kCaption);
    ASSERT_TRUE(list.open());
    const int e = column(list, 2);
    ASSERT_EQ(list.cellCheck(list.rowOf(2), e, 8.00), CellCheck::Accepted);
    notice_.messages.clear();
    ASSERT_EQ(list.cellCheck(list.rowOf(10), e, 10.00), CellCheck::Accepted);
    EXPECT_EQ(notice_.messages,
              QStringList{QStringLiteral("0:時間給がマイナスです。（出勤時間 8:00、普通残業 10:00）,,社員コード：2,社員名　　：社員2")});
    EXPECT_FALSE(list.writeBack());
    const auto stored = [this](int item) {
        db::Query q(company(), QStringLiteral("SELECT * FROM tMeisai WHERE SyainKey = 2 AND ShikyuKai = 4"));
        q.open();
        for (int s = 1; s <= kSikyuSlots; ++s)
            if (q.field(QStringLiteral("SikyuKey%1").arg(s)).asInteger() == item)
                return q.field(QStringLiteral("SikyuKin%1").arg(s)).asFloat();
        return -1.0;
    };
    EXPECT_EQ(stored(16), -1);  // the payslip as the run left it, on layout 1

    notice_.messages.clear();
    ASSERT_EQ(list.cellCheck(list.rowOf(2), e, 18.00), CellCheck::Accepted);
    EXPECT_TRUE(notice_.messages.isEmpty()) << notice_.messages.join('\n').toStdString();
    EXPECT_TRUE(list.writeBack()) << notice_.messages.join('\n').toStdString();
    EXPECT_EQ(stored(16), 9600);
    EXPECT_EQ(stored(23), 15000);
}

// Another workstation finalised the month while the list was open with an
// edit: the write-back says so, writes nothing and shows the month
// finalised.
TEST_F(SalaryList, AWriteBackAfterAnotherWorkstationFinalisedIsRefused)
{
    TEntryList list(0, kCaption);
    ASSERT_TRUE(list.open());
    ASSERT_EQ(list.cellCheck(list.rowOf(1), column(list, 1), 20), CellCheck::Accepted);
    {
        wd::test::HelperProcess other(QStringLiteral("SalaryStep"),
                                      {drive_.path(), installedKubunFolder(), QStringLiteral("-1"), QStringLiteral("go")});
        ASSERT_TRUE(other.waitForExit());
        ASSERT_EQ(other.exitCode(), int(RunResult::Committed)) << other.output().constData();
    }
    // The list's walks let go, as they do while the operator types.
    for (const auto& c : db::detail::Connection::all())
        c->parkCursors();
    const QStringList before = tableContents();
    notice_.messages.clear();
    EXPECT_FALSE(list.writeBack());
    EXPECT_EQ(notice_.messages, QStringList{QStringLiteral("%1:確定済みの明細データは更新できません。").arg(MsgKind::Warning)});
    EXPECT_EQ(notice_.errors, QStringList());
    EXPECT_EQ(tableContents(), before);
    EXPECT_FALSE(list.editable());
    EXPECT_TRUE(list.finalised(4));
}

TEST_F(SalaryList, ProrationAndItsReset)
{
    TEntryList list(0, kCaption);
    ASSERT_TRUE(list.open());
    const int e = column(list, 1);
    ASSERT_TRUE(list.prorate(e, 15, 20));
    EXPECT_EQ(list.payslip(e).SyukkinNissu, 15);
    EXPECT_EQ(list.payslip(e).SyuugyoNissu, 20);
    ASSERT_TRUE(list.prorate(e, 21, 20));  // more attendance than working days: ignored
    EXPECT_EQ(list.payslip(e).SyukkinNissu, 15);
    ASSERT_TRUE(list.writeBack());
    EXPECT_EQ(value(QStringLiteral("SELECT SyukkinNissu FROM tMeisai WHERE SyainKey = 1")).toDouble(), 15);

    // The reset asks only when an amount was typed by hand; it clears the
    // proration with the flags. Without, it calculates and stores at once
    // what was stored stale (base pay after a new unit price).
    list.close();
    ASSERT_EQ(value(QStringLiteral("SELECT SikyuKey1 FROM tMeisai WHERE SyainKey = 1")).toInt(), 14);
    setFields(QStringLiteral("tSKoteiT.DB"), QStringLiteral("Syain"), 1,
              {{"RowID", 1}, {"SikyuKbn", 0}, {"KomokuKbn", 0}, {"Komoku", 14}, {"Tanka", 250000}});
    TEntryList stale(0, kCaption);
    ASSERT_TRUE(stale.open());
    EXPECT_TRUE(stale.resetHandInput(column(stale, 1)));
    EXPECT_TRUE(notice_.messages.isEmpty());
    EXPECT_EQ(value(QStringLiteral("SELECT SikyuKin1 FROM tMeisai WHERE SyainKey = 1")).toDouble(), 250000.0 * 15 / 20)
        << "prorated 15 of 20 days";
    stale.close();
    company().execSQL(QStringLiteral("UPDATE tMeisaiInput SET SikyuInput1 = 1 WHERE SyainKey = 1"));
    TEntryList typed(0, kCaption);
    ASSERT_TRUE(typed.open());
    const int t = column(typed, 1);
    ASSERT_TRUE(typed.payslip(t).SikyuInput[1]);
    notice_.answers = {false};
    EXPECT_FALSE(typed.resetHandInput(t));
    EXPECT_EQ(typed.payslip(t).SyukkinNissu, 15);
    notice_.answers = {true};
    EXPECT_TRUE(typed.resetHandInput(t));
    EXPECT_TRUE(notice_.messages.last().contains(QStringLiteral("日割り計算されている金額を自動設定金額に戻しますか？")));
    EXPECT_EQ(typed.payslip(t).SyukkinNissu, 0);
    EXPECT_EQ(typed.payslip(t).SyuugyoNissu, 0);
    EXPECT_FALSE(typed.payslip(t).SikyuInput[1]);
    // Stored at once, not at the list's close.
    EXPECT_EQ(value(QStringLiteral("SELECT SyukkinNissu FROM tMeisai WHERE SyainKey = 1")).toDouble(), 0);
    EXPECT_FALSE(value(QStringLiteral("SELECT SikyuInput1 FROM tMeisaiInput WHERE SyainKey = 1")).toBool());
}

TEST_F(SalaryList, HandInputSwitchIsStoredAtOnce)
{
    TEntryList list(0, kCaption);
    ASSERT_TRUE(list.open());
    ASSERT_TRUE(list.setHandInput(true));
    EXPECT_EQ(count(QStringLiteral("tMeisaiInput"), QStringLiteral("InputKubun = 0")), 0);
    ASSERT_TRUE(list.setHandInput(false));
    EXPECT_EQ(count(QStringLiteral("tMeisaiInput"), QStringLiteral("InputKubun = 1")), 0);
}

class BonusList : public ProcessingCompany {
protected:
    void SetUp() override
    {
        ProcessingCompany::SetUp();
        bonusRoundStarted();
    }
};

TEST_F(BonusList, RateCutToThreeDecimalsAndBasesTypedByHandKept)
{
    TEntryList list(1, QStringLiteral("賞与明細入力（一覧）"));
    ASSERT_TRUE(list.open());
    ASSERT_EQ(list.employeeCount(), 2);
    EXPECT_FALSE(list.leaver(0));
    EXPECT_TRUE(list.leaver(1));  // left before the round's pay date
    EXPECT_EQ(list.rows()[0].name, QStringLiteral("算定月数"));
    const int amount = list.rowOf(32);
    ASSERT_GE(amount, 0);
    ASSERT_TRUE(list.setBase(0, 0, Currency::fromYen(300000)));
    EXPECT_TRUE(list.payslip(0).SyoyoCalcuInp);

    EXPECT_EQ(list.cellCheck(0, 0, 1.2345), CellCheck::Accepted);
    EXPECT_DOUBLE_EQ(list.payslip(0).SyoyoRitu, 1.234);
    EXPECT_EQ(list.cell(amount, 0).value, 370200);  // 1.234 x 300,000 at once
    for (double refused : {100.0, -0.5}) {
        EXPECT_EQ(list.cellCheck(0, 0, refused), CellCheck::Refused);
        EXPECT_DOUBLE_EQ(list.payslip(0).SyoyoRitu, 1.234);
    }
    EXPECT_EQ(notice_.messages.last(), QStringLiteral("2:入力した値は有効ではありません。（0.000 ～ 99.999）"));
    EXPECT_EQ(list.cellCheck(0, 0, 99.999), CellCheck::Accepted);
    EXPECT_EQ(list.cellCheck(0, 0, 1.234), CellCheck::Accepted);
    list.close();

    TEntryList again(1, QStringLiteral("賞与明細入力（一覧）"));
    ASSERT_TRUE(again.open());
    ASSERT_TRUE(again.calculate(0, true));
    EXPECT_EQ(again.payslip(0).SyoyoCalcuObj, Currency::fromYen(300000));
    EXPECT_TRUE(again.payslip(0).SyoyoCalcuInp);
    EXPECT_EQ(again.cell(amount, 0).value, 370200);
    // The same amount confirmed sets no flag; back to automatic without a
    // salary of June to take it from, the amount stays.
    EXPECT_FALSE(again.setBase(0, 1, again.payslip(0).SyoyoKazeiObj));
    EXPECT_FALSE(again.payslip(0).SyoyoKazeiInp);
    ASSERT_TRUE(again.autoBase(0, 0));
    EXPECT_FALSE(again.payslip(0).SyoyoCalcuInp);
    EXPECT_EQ(again.payslip(0).SyoyoCalcuObj, Currency::fromYen(300000));
}



// The bonus layout with a fixed attendance item of the company's own (its
// value typed only with the hand-input switch ticked) and a variable
// payment beside the bonus amount.
class BonusHandEntry : public ProcessingCompany {
protected:
    static constexpr int kDays = 200, kRaise = 102;

    void SetUp() override
    {
        ProcessingCompany::SetUp();
        setFields(QStringLiteral("mKoumoku.db"), QStringLiteral("SearchKey"), kDays,
                  {{"ShikyuKubun", 1}, {"ItemGroup", 0}, {"SortKey", 1}, {"ItemMei", "賞与対象日数"},
                   {"ItemAttr", 0}, {"ItemTani", 0}, {"SyahoKubun", 2}});
        setFields(QStringLiteral("tMeisaiDesign.DB"), QStringLiteral("SearchKey"), 5,
                  {{"Kintai1", kDays}, {"Sikyu2", kRaise}});
        setFields(QStringLiteral("tMeisaiKmkPoint.DB"), QStringLiteral("DesignKey"), 5,
                  {{"KintaiKey1", 1}, {"SikyuKoteiKey1", 2}});
        bonusRoundStarted();
    }
};

// What the bonus list takes by hand: the rate, the variable items, the two
// bases through their own command and, with the switch ticked, the fixed
// and calculated items. The bonus amount is rate x base until it is typed.
// All of it is written back and outlives a new calculation.
TEST_F(BonusHandEntry, WhatIsTypedIsWrittenBackAndOutlivesTheRecalculation)
{
    // June's salary, paid the month before the bonus, is where the automatic
    // bases come from.
    setFields(QStringLiteral("mKoumoku.db"), QStringLiteral("SearchKey"), 14, {{"SyouyoKeisan", true}});
    company().execSQL(QStringLiteral("INSERT INTO tMeisai (SearchKey, SyainKey, ShikyuKubun, ShikyuKai, SikyuKey1,"
                                     " SikyuKin1, KoujoKey1, KoujoKin1) VALUES (9001, 1, 0, 6, 14, 301001, %1, 240000)")
                          .arg(ItemKey::BonusTaxBase));
    const QString caption = QStringLiteral("賞与明細入力（一覧）");
    TEntryList list(1, caption);
    ASSERT_TRUE(list.open());
    ASSERT_EQ(list.employees()[0].key, 1);
    const int days = list.rowOf(kDays), raise = list.rowOf(kRaise), amount = list.rowOf(32);
    ASSERT_GE(days, 0);
    ASSERT_GE(raise, 0);
    ASSERT_GE(amount, 0);
    EXPECT_FALSE(list.cell(days, 0).enabled);
    EXPECT_TRUE(list.cell(raise, 0).enabled);
    EXPECT_TRUE(list.cell(0, 0).enabled);
    EXPECT_FALSE(list.cell(amount, 0).enabled);
    ASSERT_TRUE(list.setHandInput(true));
    EXPECT_TRUE(list.cell(days, 0).enabled);
    EXPECT_TRUE(list.cell(amount, 0).enabled);

    EXPECT_EQ(list.cellCheck(days, 0, 12.5), CellCheck::Accepted);
    EXPECT_EQ(list.cellCheck(raise, 0, 15000), CellCheck::Accepted);
    ASSERT_TRUE(list.setBase(0, 0, Currency::fromYen(250000)));
    ASSERT_TRUE(list.setBase(0, 1, Currency::fromYen(180000)));
    EXPECT_EQ(list.cellCheck(0, 0, 2), CellCheck::Accepted);
    EXPECT_EQ(list.cell(amount, 0).value, 500000);
    ASSERT_TRUE(list.writeBack());
    list.close();

    TEntryList again(1, caption);
    ASSERT_TRUE(again.open());
    EXPECT_TRUE(again.handInput());
    ASSERT_TRUE(again.calculate(0, true));
    again.close();
    const QVariantMap k{{"K", 1}};
    const QString meisai = QStringLiteral("FROM tMeisai WHERE SyainKey = :K AND ShikyuKubun = 1 AND ShikyuKai = 1");
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT KintaiJikan1 ") + meisai, k).toDouble(), 12.5);
    EXPECT_EQ(value(QStringLiteral("SELECT SikyuKin2 ") + meisai, k).toDouble(), 15000);
    EXPECT_EQ(value(QStringLiteral("SELECT SikyuKin1 ") + meisai, k).toDouble(), 500000);
    EXPECT_EQ(value(QStringLiteral("SELECT SyoyoCalcuObj ") + meisai, k).toDouble(), 250000);
    EXPECT_EQ(value(QStringLiteral("SELECT SyoyoKazeiObj ") + meisai, k).toDouble(), 180000);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT SyoyoRitu ") + meisai, k).toDouble(), 2);

    // Back to automatic, the base is June's again.
    TEntryList automatic(1, caption);
    ASSERT_TRUE(automatic.open());
    ASSERT_TRUE(automatic.autoBase(0, 0));
    EXPECT_EQ(automatic.payslip(0).SyoyoCalcuObj, Currency::fromYen(301001));
    EXPECT_EQ(automatic.cell(amount, 0).value, 602002);
}

// The bonus amount typed by hand with the switch ticked is the payslip's:
// a new rate leaves it, the write-back stores it, a new calculation keeps
// it, and "再読込" gives rate x base back.
TEST_F(BonusHandEntry, ABonusAmountTypedByHandIsKept)
{
    const QString caption = QStringLiteral("賞与明細入力（一覧）");
    TEntryList list(1, caption);
    ASSERT_TRUE(list.open());
    const int amount = list.rowOf(32);
    ASSERT_GE(amount, 0);
    ASSERT_TRUE(list.setHandInput(true));
    ASSERT_TRUE(list.setBase(0, 0, Currency::fromYen(250000)));
    EXPECT_EQ(list.cellCheck(0, 0, 2), CellCheck::Accepted);
    EXPECT_EQ(list.cell(amount, 0).value, 500000);
    EXPECT_EQ(list.cellCheck(amount, 0, 50000), CellCheck::Accepted);
    EXPECT_EQ(list.cell(amount, 0).value, 50000);
    EXPECT_EQ(list.cellCheck(0, 0, 3), CellCheck::Accepted);
    EXPECT_EQ(list.cell(amount, 0).value, 50000);
    ASSERT_TRUE(list.writeBack());
    list.close();
    const QString stored = QStringLiteral("SELECT SikyuKin1 FROM tMeisai WHERE SyainKey = 1 AND ShikyuKubun = 1 AND ShikyuKai = 1");
    EXPECT_EQ(value(stored).toDouble(), 50000);

    TEntryList again(1, caption);
    ASSERT_TRUE(again.open());
    ASSERT_TRUE(again.calculate(0, true));
    EXPECT_EQ(again.cell(amount, 0).value, 50000);
    EXPECT_TRUE(again.resetHandInput(0));
    EXPECT_EQ(again.cell(amount, 0).value, 750000);
}

}  // namespace
}  // namespace wd::processing::test
