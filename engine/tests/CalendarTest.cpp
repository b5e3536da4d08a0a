// The calendar save and the runs of the year's last payment carried into
// the employees' year-end settings.
#include "engine/tests/CompanyTables.h"
#include "engine/uMaster.h"
#include "foundation/core/MsgScript.h"
#include "platform/core/datetime.h"

using namespace wd;
using namespace wd::enginetest;

namespace {

const QString kCaption = QStringLiteral("支給日・締日設定");

// One employee to be added; a test gives the leading values and leaves the rest at the defaults.
// In method, the tests use 0 for year-end adjustment with the salary, 1 and 2 with a bonus, 5 for
// standalone and 6 for none.
struct Staff {
    int key;
    int method;
    bool nonSyoyo = false;
    int syugyo = 0;
    int sikyuKbn = 0;  // carried-over excess paid with: 0 a salary, 1 a bonus
    int clearMonth = 1;
};

class CalendarSave : public ::testing::Test {
protected:
    // The calendar row and before agree on one bonus round and raise month 4, so a test sees just
    // the changes it makes itself. The base dates put the bonus on 10 December and the salary on
    // the 25th, which makes the salary the last payment.
    CalendarSave()
        : company({"mSimeSikyu", "mSyain", "tNenchoData", "tKakutei"}),
          calendar(company.db, QStringLiteral("mSimeSikyu.db")),
          syain(company.db, QStringLiteral("mSyain.DB")),
          nencho(company.db, QStringLiteral("tNenchoData.DB")),
          kakutei(company.db, QStringLiteral("tKakutei.DB"))
    {
        clearRecord(before);
        before.SyoriNen = 2025;
        before.SyoyoKaisuu = 1;
        before.SyoukyuMM = 4;
        addRow(calendar, {{"SearchKey", 1}, {"SyoyoKaisuu", 1}, {"SyoukyuMM", 4}, {"NenchoSyori", 0},
                          {"KyuyoSikyu12", QDate(2025, 12, 25)}, {"SyoyoSikyu01", QDate(2025, 12, 10)}});
        addRow(kakutei, {{"SearchKey", 1}});
        calendar.first();
    }

    void add(const Staff& s)
    {
        // The raise month is 4 for everyone, the company's value in before, so a copied default
        // shows as a difference.
        addRow(syain, {{"SearchKey", s.key}, {"SyainCD", QString::number(s.key)}, {"NenchoSyori", s.method},
                       {"NonSyoyoFlg", s.nonSyoyo}, {"SyugyoKbn", s.syugyo}, {"KabusokuSikyuKbn", s.sikyuKbn},
                       {"ClearMonth", s.clearMonth}, {"SyoukyuMM", 4}});
        // CalcFlg starts true so that a test can see whether the save cleared it.
        addRow(nencho, {{"Syain", s.key}, {"CalcFlg", true}});
    }
    void setCalendar(const QVariantMap& values)
    {
        // Changes the named fields of the single row; the others keep what the constructor or an
        // earlier call put there.
        calendar.first();
        calendar.edit();
        for (auto it = values.begin(); it != values.end(); ++it)
            calendar[it.key()].setValue(it.value());
        calendar.post();
    }
    void setFlag(const char* name)
    {
        kakutei.first();
        kakutei.edit();
        kakutei[QString::fromLatin1(name)].setAsBoolean(true);
        kakutei.post();
    }
    QVariant employee(int key, const char* field)
    {
        return syain.lookup(QStringLiteral("SearchKey"), {key}, QString::fromLatin1(field));
    }
    // The number of bonus rounds is passed on its own, so a test that changes SyoyoKaisuu in the
    // calendar must hand over the same number here.
    Propagation save(int rounds) { return funcSyainUpdate2(calendar, nencho, kakutei, rounds, before, kCaption); }

    // Declared ahead of the tables because they are built on company.db; members are constructed
    // in this order and destroyed in reverse.
    CompanyTables company;
    db::Table calendar, syain, nencho, kakutei;
    TKaisyaDef before;
};

}  // namespace

TEST_F(CalendarSave, NothingChangedAsksNothing)
{
    add({1, 0});
    add({2, 5});
    // With the bonus in July the salary of 25 December is still the last payment, so method 0
    // already fits, and standalone 5 does not depend on it.
    setCalendar({{"SyoyoSikyu01", QDate(2025, 7, 10)}});
    MsgScript script;
    EXPECT_EQ(save(1), Propagation::Updated);
    EXPECT_TRUE(script.shown().isEmpty());
    EXPECT_EQ(employee(1, "NenchoSyori").toInt(), 0);
    EXPECT_EQ(employee(2, "NenchoSyori").toInt(), 5);
}

TEST_F(CalendarSave, BonusPaidBeforeTheDecemberSalaryMovesBonusYearEndToTheSalary)
{
    // Round 1 on 10 December, the December salary on the 25th: the last
    // payment is the salary. A leaver ends without adjustment whatever.
    for (bool decemberFinal : {false, true}) {
        SCOPED_TRACE(decemberFinal);
        syain.emptyTable();
        nencho.emptyTable();
        add({1, 1});
        add({2, 1, false, 1});
        add({3, 0});
        // The flag is not cleared between passes, so the pass without it has to come first. Once
        // the December salary is final it can no longer carry the adjustment, and employee 1 goes
        // to 5 instead of 0.
        if (decemberFinal)
            setFlag("KyuyoKakutei12");
        MsgScript script;
        EXPECT_EQ(save(1), Propagation::Updated);
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_TRUE(script.shown().at(0).text.startsWith(
            QStringLiteral("最終支給処理が賞与から給与へ変更されました。\n年調処理方法が賞与年調の社員は給与年調へ変更されます。")));
        EXPECT_EQ(employee(1, "NenchoSyori").toInt(), decemberFinal ? 5 : 0);
        EXPECT_EQ(employee(2, "NenchoSyori").toInt(), 6);
        EXPECT_EQ(employee(3, "NenchoSyori").toInt(), 0);
        // The leaver, now at 6, loses the calculated mark, while employee 1 keeps it although the
        // method changed too.
        EXPECT_FALSE(nencho.lookup(QStringLiteral("Syain"), {2}, QStringLiteral("CalcFlg")).toBool());
        EXPECT_TRUE(nencho.lookup(QStringLiteral("Syain"), {1}, QStringLiteral("CalcFlg")).toBool());
    }
}

TEST_F(CalendarSave, StandaloneMethodAnsweredOrForced)
{
    // The bonus now comes after the December salary (salary to bonus), and
    // the calendar's method changes to standalone.
    setCalendar({{"SyoyoSikyu01", QDate(2025, 12, 26)}, {"NenchoSyori", 5}});
    struct Case {
        int answer;
        // Ok settles the matter with one notice and takes everybody to 5. Cancel refuses the
        // calendar's method, but the move of the last payment then brings a second notice:
        // employee 1 still goes from 0 to 5, while the one without bonus stays at 0 and the one at
        // 6 stays there.
        int notices;
        int noBonus, six;  // methods of the employee without bonus and of the one at 6
    } cases[] = {{MsgScript::Ok, 1, 5, 5}, {MsgScript::Cancel, 2, 0, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notices);
        syain.emptyTable();
        nencho.emptyTable();
        add({1, 0});
        add({2, 0, true});
        add({3, 6});
        add({4, 5});
        MsgScript script{c.answer};
        EXPECT_EQ(save(1), Propagation::Updated);
        // Has to be an ASSERT, since at(0) and at(1) below need that many messages.
        ASSERT_EQ(script.shown().size(), c.notices);
        EXPECT_TRUE(script.shown().at(0).text.startsWith(QStringLiteral("年調処理方法が変更されました。")));
        if (c.notices == 2)
            EXPECT_TRUE(script.shown().at(1).text.startsWith(
                QStringLiteral("最終支給処理が給与から賞与へ変更されました。\n年調処理方法が給与年調の社員は単独年調へ変更されます。")));
        EXPECT_EQ(employee(1, "NenchoSyori").toInt(), 5);
        EXPECT_EQ(employee(2, "NenchoSyori").toInt(), c.noBonus);
        EXPECT_EQ(employee(3, "NenchoSyori").toInt(), c.six);
        EXPECT_EQ(employee(4, "NenchoSyori").toInt(), 5);
    }
}

TEST_F(CalendarSave, FewerBonusRoundsMoveCarriedOverPayments)
{
    struct Case {
        int rounds;
        int sikyuKbn, clearMonth;
        // From three rounds down to two, a payment due with bonus 3 moves to bonus 2. Down to
        // none, it moves to a salary, kind 0 with month 1.
        const char* notice;
    } cases[] = {{2, 1, 2, "賞与の支給が減りました。"}, {0, 0, 1, "賞与の支給がなくなりました。"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rounds);
        syain.emptyTable();
        nencho.emptyTable();
        before.SyoyoKaisuu = 3;
        before.KabusokuSikyuKbn = 1;
        before.ClearMonth = 3;
        // Kind and month repeat the values in before, so the number of rounds is what differs
        // between the two.
        setCalendar({{"SyoyoKaisuu", c.rounds}, {"KabusokuSikyuKbn", 1}, {"ClearMonth", 3},
                     {"SyoyoSikyu01", QDate(2025, 7, 10)}, {"SyoyoSikyu02", QDate(2025, 12, 10)}});
        add({1, 0, false, 0, 1, 3});
        // Paid with bonus 1, which is within two rounds, and month 1 is also where the case
        // without rounds ends; the month is 1 either way.
        add({2, 0, false, 0, 1, 1});
        MsgScript script;
        EXPECT_EQ(save(c.rounds), Propagation::Updated);
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_TRUE(script.shown().at(0).text.startsWith(QString::fromUtf8(c.notice)));
        EXPECT_EQ(employee(1, "KabusokuSikyuKbn").toInt(), c.sikyuKbn);
        EXPECT_EQ(employee(1, "ClearMonth").toInt(), c.clearMonth);
        EXPECT_EQ(employee(2, "ClearMonth").toInt(), 1);
    }
}

TEST_F(CalendarSave, CompanyDefaultsAreCopiedWhenTheUserAgrees)
{
    add({1, 5});
    add({2, 0, true});
    add({3, 0});
    // The July bonus keeps the last payment with the salary, so the three questions are about the
    // defaults alone. The raise month goes from 4 to 10.
    setCalendar({{"SyoyoSikyu01", QDate(2025, 7, 10)}, {"SyoukyuMM", 10}, {"KabusokuOverKbn", 2},
                 {"KabusokuSikyuKbn", 1}, {"ClearMonth", 1}});
    // Raise month yes, carry-over kind yes, payment month yes.
    MsgScript script{MsgScript::Ok, MsgScript::Ok, MsgScript::Ok};
    EXPECT_EQ(save(1), Propagation::Updated);
    EXPECT_EQ(script.shown().size(), 3);
    EXPECT_EQ(employee(3, "SyoukyuMM").toInt(), 10);
    // Carry-over is for standalone adjustment only.
    EXPECT_EQ(employee(1, "KabusokuOverKbn").toInt(), 2);
    EXPECT_EQ(employee(3, "KabusokuOverKbn").toInt(), 0);
    // A payment with a bonus is not given to an employee without bonuses.
    EXPECT_EQ(employee(3, "KabusokuSikyuKbn").toInt(), 1);
    EXPECT_EQ(employee(2, "KabusokuSikyuKbn").toInt(), 0);
}

TEST_F(CalendarSave, LastPaymentRunsSwitchTheMethodOnlyWhenConfirmed)
{
    add({1, 0});
    add({2, 0, true});
    add({3, 6});
    // With two rounds the switch to the bonus gives method 2, as the second block checks.
    before.SyoyoKaisuu = 2;
    {
        // The blocks build on each other: the refusal here must leave employee 1 at 0, or the next
        // block would have nothing to switch.
        MsgScript script{MsgScript::Cancel};
        EXPECT_EQ(funcSyainUpDate3(company.db, false, before, kCaption), Propagation::Cancelled);
        EXPECT_EQ(script.shown().size(), 1);
        EXPECT_EQ(employee(1, "NenchoSyori").toInt(), 0);
    }
    {
        MsgScript script;
        EXPECT_EQ(funcSyainUpDate3(company.db, false, before, kCaption), Propagation::Updated);
        // Employee 1 alone is switched; the one without bonuses and the one at 6 keep their
        // methods.
        EXPECT_EQ(employee(1, "NenchoSyori").toInt(), 2);
        EXPECT_EQ(employee(2, "NenchoSyori").toInt(), 0);
        EXPECT_EQ(employee(3, "NenchoSyori").toInt(), 6);
    }
    {
        MsgScript script;
        // With true the switch runs the other way, from 2 back to 0.
        EXPECT_EQ(funcSyainUpDate3(company.db, true, before, kCaption), Propagation::Updated);
        EXPECT_EQ(employee(1, "NenchoSyori").toInt(), 0);
        // Nobody left to switch: nothing is asked.
        EXPECT_EQ(funcSyainUpDate3(company.db, true, before, kCaption), Propagation::Unchanged);
        // One message for both calls of this block, which shows that the second asked nothing.
        EXPECT_EQ(script.shown().size(), 1);
    }
}
