// The transfer on payslips the salary run made: the hours it writes are
// paid in the same transaction, and an hourly worker whose payslip layout
// prices no pay from his hours is named.
#include "attendance/MeisaiPush.h"
#include "attendance/dmSG.h"
#include "attendance/uSGfunc.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Query.h"
#include "processing/tests/ProcessingFixture.h"

namespace wd::attendance {
namespace {

constexpr int kHourly = 1;   // 時給者 layout, 1,200 yen an hour
constexpr int kMonthly = 2;  // paid by the hour, but on the 月給者 layout
constexpr int kDaily = 3;    // 日給者 layout, at a day's rate of 0

class MeisaiPushPay : public processing::test::ProcessingCompany {
protected:
    void SetUp() override
    {
        ProcessingCompany::SetUp();
        closingOnTheTwentieth(10);
        const std::tuple<int, int, int> employees[] = {{kHourly, 4, 3}, {kMonthly, 1, 3}, {kDaily, 3, 2}};
        for (const auto& [key, layout, system] : employees) {
            addEmployee({.key = key, .kyuyoMeisai = layout, .sikyuKbn = system});
            addUnitPrice(key, 16, 1200);
            setFields(QStringLiteral("mCalend.DB"), QStringLiteral("Searchkey"), key,
                      {{"CalenderNM", QStringLiteral("暦%1").arg(key)}, {"MDesign", layout}});
            setFields(QStringLiteral("mSGSyain.DB"), QStringLiteral("SearchKey"), key, {{"Calender", key}});
        }
        ASSERT_EQ(processing::funcKyuyoSyoriRun(QStringLiteral("給与処理設定")).result, processing::RunResult::Committed)
            << notice_.messages.join('\n').toStdString();
        ASSERT_EQ(KaisyaDef.KyuyoSyoriMM, 11);
        open_ = std::make_unique<TSGTablesOpen>(company());
        ASSERT_EQ(funcMeisaiPushMonth(), 11);
    }
    void TearDown() override
    {
        open_.reset();
        procSGModuleFree();
        SGPeriod = TSGPeriod{};
        SGKLink = TSGKLink{};
        ProcessingCompany::TearDown();
    }
    // The month's worked hours (hours.minutes) of both employees.
    void worked(double hours)
    {
        for (int key : {kHourly, kMonthly})
            monthValue(key, 2, hours);
    }
    void monthValue(int syain, int item, double hm)
    {
        db::Query(company(), QStringLiteral("DELETE FROM tTCValMM WHERE Syain = %1 AND Komoku = %2").arg(syain).arg(item)).execSQL();
        db::Query q(company(), QStringLiteral("INSERT INTO tTCValMM (Syain, Hizuke, Komoku, SyoriFlg, HandFlg, Value_Calc, Value_Disp) "
                                              "VALUES (:S, :H, :K, 0, 0, :V, :V)"));
        q.bind(QStringLiteral("S"), syain);
        q.bind(QStringLiteral("H"), SGPeriod.SGGetudo);
        q.bind(QStringLiteral("K"), item);
        q.bind(QStringLiteral("V"), hm);
        q.execSQL();
    }
    // A stored amount of the November payslip; -1 without the item.
    double amount(int syain, int item)
    {
        db::Query q(company(), QStringLiteral("SELECT * FROM tMeisai WHERE SyainKey = :S AND ShikyuKubun = 0 AND ShikyuKai = 11"));
        q.bind(QStringLiteral("S"), syain);
        q.open();
        for (int s = 1; !q.eof() && s <= kSikyuSlots; ++s)
            if (q.field(QStringLiteral("SikyuKey%1").arg(s)).asInteger() == item)
                return q.field(QStringLiteral("SikyuKin%1").arg(s)).asFloat();
        for (int s = 1; !q.eof() && s <= kKintaiSlots; ++s)
            if (q.field(QStringLiteral("KintaiKey%1").arg(s)).asInteger() == item)
                return q.field(QStringLiteral("KintaiJikan%1").arg(s)).asFloat();
        return -1;
    }
    // The transfer of employees, the lines of its warning into warnings.
    bool push(const QList<int>& employees, QStringList& refusals, QStringList& warnings)
    {
        std::vector<TUnpaidHours> unpaid;
        const bool ok =
            funcMeisaiPushRun(employees, refusals, QStringLiteral("勤怠データ取込"), QStringLiteral("btnOkClick"), {}, &unpaid);
        for (const TUnpaidHours& w : unpaid)
            warnings << w.line;
        return ok;
    }
    bool push(QStringList& refusals, QStringList& warnings) { return push({kHourly, kMonthly}, refusals, warnings); }
    std::vector<TUnpaidHours> pushed(const QList<int>& employees)
    {
        QStringList refusals;
        std::vector<TUnpaidHours> unpaid;
        EXPECT_TRUE(funcMeisaiPushRun(employees, refusals, QStringLiteral("勤怠データ取込"), QStringLiteral("btnOkClick"), {}, &unpaid))
            << notice_.messages.join('\n').toStdString();
        EXPECT_TRUE(refusals.isEmpty()) << refusals.join('\n').toStdString();
        return unpaid;
    }
    std::unique_ptr<TSGTablesOpen> open_;
};

TEST_F(MeisaiPushPay, TheHoursArePaidInTheTransferAndUnpaidHoursAreNamed)
{
    ASSERT_EQ(amount(kHourly, 16), 0.0);
    struct Case {
        double hoursMinutes, decimal;
        double pay;
    } cases[] = {{57.45, 57.75, 69300}, {57.45, 57.75, 69300}, {10.30, 10.5, 12600}};
    for (const Case& c : cases) {
        worked(c.hoursMinutes);
        QStringList refusals, warnings;
        ASSERT_TRUE(push(refusals, warnings)) << notice_.messages.join('\n').toStdString();
        EXPECT_TRUE(refusals.isEmpty()) << refusals.join('\n').toStdString();
        EXPECT_DOUBLE_EQ(amount(kHourly, 2), c.decimal);
        EXPECT_DOUBLE_EQ(amount(kHourly, 16), c.pay) << "時間給 1,200 × " << c.decimal;
        EXPECT_DOUBLE_EQ(amount(kHourly, 31), c.pay) << "総支給額";
        // The other is transferred, and named: no payment of his layout
        // is priced from his hours.
        EXPECT_DOUBLE_EQ(amount(kMonthly, 2), c.decimal);
        EXPECT_EQ(amount(kMonthly, 16), -1.0);
        ASSERT_EQ(warnings.size(), 1);
        EXPECT_EQ(warnings[0], QStringLiteral("[0002 ： 社員2]：時間給制ですが、給与明細書に出勤時間から計算する支給項目がないため、"
                                              "時間給が支給されません。"));
    }
}

// Overtime and late-night hours of an hourly worker are paid at the unit
// prices' rates of his hour (1,200 × 125 % × 5:00 = 7,500, 1,200 × 150 % ×
// 3:00 = 5,400) and the 64 other hours of his 72 at his rate (76,800);
// hours a layout prices no payment from, and an hourly rate of 0, are
// named with the item and its hours, as is a day's rate of 0 pricing
// overtime and holiday work at nothing.
TEST_F(MeisaiPushPay, PremiumHoursArePaidOrNamedWithTheirItems)
{
    worked(72);
    for (int key : {kHourly, kDaily}) {
        monthValue(key, 10, 5);
        monthValue(key, 11, 3);
    }
    monthValue(kDaily, 12, 6);
    QStringList refusals, warnings;
    ASSERT_TRUE(push({kHourly, kDaily}, refusals, warnings)) << notice_.messages.join('\n').toStdString();
    EXPECT_TRUE(refusals.isEmpty()) << refusals.join('\n').toStdString();
    EXPECT_DOUBLE_EQ(amount(kHourly, 16), 76800);
    EXPECT_DOUBLE_EQ(amount(kHourly, 23), 7500);
    EXPECT_DOUBLE_EQ(amount(kHourly, 24), 5400);
    EXPECT_DOUBLE_EQ(amount(kHourly, 31), 76800 + 7500 + 5400);
    EXPECT_EQ(warnings,
              QStringList{QStringLiteral("[0003 ： 社員3]：日給の単価が０円のため、普通残業 5:00、深夜残業 3:00、法休出勤 6:00が支給されません。")});

    // A 日給者 layout made before it carried the holiday allowances pays
    // no holiday hours: they are named.
    for (int s = 1; s <= kSikyuSlots; ++s)
        db::Query(company(), QStringLiteral("UPDATE tMeisaiDesign SET Sikyu%1 = 0 WHERE SearchKey = 3 AND Sikyu%1 = 25").arg(s)).execSQL();
    warnings.clear();
    ASSERT_TRUE(push({kDaily}, refusals, warnings)) << notice_.messages.join('\n').toStdString();
    EXPECT_EQ(warnings, (QStringList{QStringLiteral("[0003 ： 社員3]：日給の単価が０円のため、普通残業 5:00、深夜残業 3:00が支給されません。"),
                                     QStringLiteral("[0003 ： 社員3]：法休出勤 6:00を支給する項目が給与明細書にないため、支給されません。")}));

    // A company made before 時間給 took the premium hours out of his hours
    // pays them twice: he is named with them.
    db::Query(company(), QStringLiteral("UPDATE mKoumoku SET KeisanSikiTrue = '[SHIKYU0016K]*[KINTAI0002]' WHERE SearchKey = 16"))
        .execSQL();
    warnings.clear();
    ASSERT_TRUE(push(refusals, warnings)) << notice_.messages.join('\n').toStdString();
    EXPECT_TRUE(warnings.contains(
        QStringLiteral("[0001 ： 社員1]：普通残業 5:00、深夜残業 3:00は時間給と手当の両方で支給され、二重に支給されます。")))
        << warnings.join('\n').toStdString();

    // A rate of 0 pays his hours nothing, nor his premiums priced on it: he
    // is named with all of them.
    db::Query(company(), QStringLiteral("UPDATE tSKoteiT SET Tanka = 0 WHERE Syain = 1 AND Komoku = 16")).execSQL();
    worked(8);
    warnings.clear();
    ASSERT_TRUE(push(refusals, warnings)) << notice_.messages.join('\n').toStdString();
    EXPECT_DOUBLE_EQ(amount(kHourly, 16), 0);
    EXPECT_DOUBLE_EQ(amount(kHourly, 23), 0);
    EXPECT_TRUE(warnings.contains(
        QStringLiteral("[0001 ： 社員1]：時間給の単価が０円のため、出勤時間 8:00、普通残業 5:00、深夜残業 3:00が支給されません。")))
        << warnings.join('\n').toStdString();
}

// Each line of the warning carries what to look at, and the warning
// gives the lines of one advice together under it, in the order the advice
// first came: his layout for an hourly worker it prices nothing for, the
// unit price for a rate of 0, the layout's items for hours it prices with
// no payment, the formula of a payment that pays hours twice.
TEST_F(MeisaiPushPay, EachLineCarriesItsAdviceAndTheWarningGroupsThem)
{
    worked(72);
    monthValue(kDaily, 2, 72);
    for (int key : {kHourly, kDaily}) {
        monthValue(key, 10, 5);
        monthValue(key, 11, 3);
    }
    for (int s = 1; s <= kSikyuSlots; ++s)
        db::Query(company(), QStringLiteral("UPDATE tMeisaiDesign SET Sikyu%1 = 0 WHERE SearchKey = 3 AND Sikyu%1 = 24").arg(s)).execSQL();
    db::Query(company(), QStringLiteral("UPDATE mKoumoku SET KeisanSikiTrue = '[SHIKYU0016K]*[KINTAI0002]' WHERE SearchKey = 16"))
        .execSQL();
    const std::vector<TUnpaidHours> w = pushed({kHourly, kMonthly, kDaily});
    const QString items = QStringLiteral("「社員情報設定－基本－Ⅱ」の給与明細書と、明細書設計の支給項目を確認して下さい。");
    const std::pair<QString, QString> expected[] = {
        {QStringLiteral("[0001 ： 社員1]：普通残業 5:00、深夜残業 3:00は時間給と手当の両方で支給され、二重に支給されます。"),
         QStringLiteral("計算式設定の時間給の計算式と、明細書設計の支給項目を確認して下さい。")},
        {QStringLiteral("[0002 ： 社員2]：時間給制ですが、給与明細書に出勤時間から計算する支給項目がないため、時間給が支給されません。"),
         QStringLiteral("「社員情報設定－基本－Ⅱ」の給与明細書を確認して下さい。")},
        {QStringLiteral("[0003 ： 社員3]：日給の単価が０円のため、普通残業 5:00が支給されません。"),
         QStringLiteral("「社員情報設定－個人単価」の日給の単価を確認して下さい。")},
        {QStringLiteral("[0003 ： 社員3]：深夜残業 3:00を支給する項目が給与明細書にないため、支給されません。"), items},
    };
    ASSERT_EQ(w.size(), std::size(expected));
    for (size_t i = 0; i < w.size(); ++i) {
        EXPECT_EQ(w[i].line, expected[i].first) << i;
        EXPECT_EQ(w[i].advice, expected[i].second) << i;
    }
    // Two more of his lines under the advice that came first.
    std::vector<TUnpaidHours> more = w;
    more.push_back({QStringLiteral("[0004 ： 社員4]：…"), expected[0].second});
    EXPECT_EQ(funcUnpaidHoursMessage(more),
              QStringLiteral("以下の社員の勤怠の時間は、支給額に正しく反映されません。,,※") + expected[0].second + QLatin1Char(',')
                  + expected[0].first + QStringLiteral(",[0004 ： 社員4]：…,,※") + expected[1].second + QLatin1Char(',')
                  + expected[1].first + QStringLiteral(",,※") + expected[2].second + QLatin1Char(',') + expected[2].first
                  + QStringLiteral(",,※") + items + QLatin1Char(',') + expected[3].first);
    EXPECT_EQ(funcUnpaidHoursMessage({}), QString());
}

}  // namespace
}  // namespace wd::attendance
