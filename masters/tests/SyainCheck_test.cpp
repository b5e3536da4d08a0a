// The check before an employee is saved: every rule with its message, code
// and page, in the order the rules run, and the typed-date check.
#include "masters/tests/SyainFixture.h"

#include "masters/SyainCheck.h"

#include <functional>

namespace wd::masters::test {

namespace {

// One row of the table that drives RulesInTheirOrder. The change function spoils a record that
// would otherwise pass, and the other fields say what funcKeyCheck must then answer. Code 1 is a
// pass, 0 is the browsing exit and negative codes are refusals; page is -1 where no page has to be
// opened.
struct CheckCase {
    const char* name;
    std::function<void(TSyainEdit&, TSyainCheckInput&, TSyainPeriod&)> change;
    // ASCII commas become line breaks before the comparison, so an expected text can't contain a
    // literal one. The Japanese 、 is left alone.
    QString message;  // lines separated by commas; empty: no message
    int code;
    int page;
};

}  // namespace

// Gives the tests three employees and a regular company calendar for 2024. KaisyaDef is shared
// global state that the check functions read, so it is copied in SetUp and put back in TearDown;
// the tests may then change it freely.
class SyainCheck : public SyainFixture {
protected:
    void SetUp() override
    {
        SyainFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // tested here before the database is used.
        if (HasFatalFailure())
            return;
        // Employee 1 is the record under edit. Employee 5 holds the import code, code and mail
        // address that the "taken" cases collide with, and employee 6 sits in department 7 to show
        // that a code may repeat across departments.
        self = addSyain(QStringLiteral("1"), {{QStringLiteral("SyoukyuMM"), 4}});
        addSyain(QStringLiteral("5"), {{QStringLiteral("InportCode"), QStringLiteral("IMP5")},
                                       {QStringLiteral("MailAddress"), QStringLiteral("b@example.jp")}});
        addSyain(QStringLiteral("6"), {{QStringLiteral("Bumon"), 7}});
        saved = KaisyaDef;
        // No bonus rounds and decimal hours are the neutral start; cases that need bonuses or
        // base-60 time switch them on themselves.
        KaisyaDef.SyoyoKaisuu = 0;
        KaisyaDef.TimeTani = 0;
        for (int m = 1; m <= 12; ++m) {
            // Salary is paid on the 25th and closed on the 20th of every month. The year-end cases
            // depend on both days: a bonus on 26 December comes after the last salary, one on 10
            // December before it, and 20 November is the last day of the November period.
            setKyuyoSikyu(KaisyaDef, m, encodeDate(2024, m, 25));
            setKyuyoSimebi(KaisyaDef, m, encodeDate(2024, m, 20));
            setSyahoMM(KaisyaDef, m, m);
        }
    }
    void TearDown() override
    {
        KaisyaDef = saved;
        SyainFixture::TearDown();
    }

    int self = 0;
    TKaisyaDef saved{};
};

TEST_F(SyainCheck, RulesInTheirOrder)
{
    // Builds a change that sets one column of the edited row and leaves the shown row as it was.
    // The field pointer is captured as it is, which is fine for the string literals passed here.
    const auto set = [](const char* field, QVariant v) {
        return [field, v](TSyainEdit& e, TSyainCheckInput&, TSyainPeriod&) { e.row.set(QString::fromLatin1(field), v); };
    };
    const auto date = [](int y, int m, int d) { return QVariant(encodeDate(y, m, d)); };
    // Sets up two bonus rounds, with the second as the last one. The date given is compared with
    // the December salary of 25 December, so it decides which of the two payments closes the year.
    const auto bonus = [](TDateTime last) {
        KaisyaDef.SyoyoKaisuu = 2;
        setSyoyoSikyu(KaisyaDef, 1, encodeDate(2024, 7, 10));
        setSyoyoSikyu(KaisyaDef, 2, last);
    };
    // Rules that look at the record come before those that search for duplicates. Since the check
    // stops at its first refusal with one message, a case must satisfy the rules ahead of the one
    // it aims at.
    const CheckCase cases[] = {
        {"browsing", [](TSyainEdit&, TSyainCheckInput& in, TSyainPeriod&) { in.browsing = true; }, {}, 0, -1},
        {"import code", set("InportCode", QStringLiteral(" 　")), QStringLiteral("取込ｺｰﾄﾞが未入力です。"), -1, 0},
        {"code", [](TSyainEdit&, TSyainCheckInput& in, TSyainPeriod&) { in.syainCD = QStringLiteral("  "); },
         QStringLiteral("社員ｺｰﾄﾞが未入力です。"), -2, 0},
        {"mail without password",
         [](TSyainEdit&, TSyainCheckInput& in, TSyainPeriod&) { in.mailAddress = QStringLiteral("a@example.jp"); },
         QStringLiteral("パスワードは４文字以上必要です。"), -3, 0},
        {"short password", [](TSyainEdit&, TSyainCheckInput& in, TSyainPeriod&) { in.password = QStringLiteral("abc"); },
         QStringLiteral("パスワードは４文字以上必要です。"), -3, 0},
        {"retired without date", set("SyugyoKbn", 1), QStringLiteral("退職年月日が未入力です。"), -4, 1},
        {"on leave without date", set("SyugyoKbn", 4), QStringLiteral("休職年月日が未入力です。"), -4, 1},
        {"retired before hired",
         [](TSyainEdit& e, TSyainCheckInput&, TSyainPeriod&) {
             e.row.set(QStringLiteral("SyugyoKbn"), 2);
             // The date has to precede the hire date of the fixture's employee, otherwise the
             // record would pass this rule. The same holds for the leave case below.
             procRowDateSet(e.row, QStringLiteral("TaisyokuDay"), encodeDate(2010, 3, 31));
         },
         QStringLiteral("退職日の入力値が不正です。,入社日以降の日付を入力して下さい。"), -4, 1},
        {"leave before hired",
         [](TSyainEdit& e, TSyainCheckInput&, TSyainPeriod&) {
             e.row.set(QStringLiteral("SyugyoKbn"), 3);
             procRowDateSet(e.row, QStringLiteral("TaisyokuDay"), encodeDate(2010, 3, 31));
         },
         QStringLiteral("休職開始日の入力値が不正です。,入社日以降の日付を入力して下さい。"), -4, 1},
        {"leave after its end",
         [](TSyainEdit& e, TSyainCheckInput&, TSyainPeriod&) {
             e.row.set(QStringLiteral("SyugyoKbn"), 3);
             // Start and end are one day apart, 2 March against 1 March, the smallest distance
             // that breaks the order. Both lie after the hire date, so the previous rule lets them
             // through.
             procRowDateSet(e.row, QStringLiteral("TaisyokuDay"), encodeDate(2024, 3, 2));
             procRowDateSet(e.row, QStringLiteral("KyusyokuEDay"), encodeDate(2024, 3, 1));
         },
         QStringLiteral("休職開始日の入力値が不正です。,休職終了日以前の日付を入力して下さい。"), -4, 1},
        {"childcare revision",
         [](TSyainEdit& e, TSyainCheckInput&, TSyainPeriod&) {
             // Maps the May salary to month 4, which puts the revision in month 7, where the
             // tSyaho row inserted before the loop is found. With the calendar's own mapping of 5
             // to 5 it would be looked for in month 8.
             setSyahoMM(KaisyaDef, 5, 4);
             // Status and dates go into both rows so that they count as stored values. The end
             // date is then moved in the edited row alone, and that difference is what the rule
             // refuses.
             for (RowValues* r : {&e.row, &e.shown}) {
                 r->set(QStringLiteral("SyugyoKbn"), 6);
                 procRowDateSet(*r, QStringLiteral("TaisyokuDay"), encodeDate(2023, 5, 1));
                 procRowDateSet(*r, QStringLiteral("KyusyokuEDay"), encodeDate(2024, 5, 10));
             }
             procRowDateSet(e.row, QStringLiteral("KyusyokuEDay"), encodeDate(2024, 6, 10));
         },
         QStringLiteral("７月の随時改定対象者になっている為、休職終了日は変更できません。"), -13, 1},
        {"work days", set("WorkDaysMonth", 31.01), QStringLiteral("入力した値は有効ではありません。（0.00 ～ 31.00）"), -5, 2},
        {"negative work days", set("WorkDaysMonth", -1), QStringLiteral("入力した値は有効ではありません。（0.00 ～ 31.00）"), -5, 2},
        {"hours a day", set("WorkTimeDay", 24.01), QStringLiteral("入力した値は有効ではありません。（0.00 ～ 24.00）"), -6, 2},
        {"negative hours a day", set("WorkTimeDay", -0.5), QStringLiteral("入力した値は有効ではありません。（0.00 ～ 24.00）"), -6, 2},
        {"negative hours a month", set("WorkTimeMonth", -8), QStringLiteral("入力した値は有効ではありません。（0.00 ～ 744.00）"), -7, 2},
        {"minutes a day",
         [](TSyainEdit& e, TSyainCheckInput&, TSyainPeriod&) {
             // With TimeTani 1 the two decimals are minutes: 7.60 means 60 minutes and is refused,
             // while 7.59 passes in the bounds case. The value is well below 24, so the range rule
             // can't be what stops it.
             KaisyaDef.TimeTani = 1;
             e.row.set(QStringLiteral("WorkTimeDay"), 7.60);
         },
         QStringLiteral("時間単位が６０進の為、５９分を超える入力はできません。"), -6, 2},
        {"hours a month", set("WorkTimeMonth", 744.01), QStringLiteral("入力した値は有効ではありません。（0.00 ～ 744.00）"),
         -7, 2},
        {"minutes a month",
         [](TSyainEdit& e, TSyainCheckInput&, TSyainPeriod&) {
             KaisyaDef.TimeTani = 1;
             // Read as 160 hours and 75 minutes, which is above the 59 allowed although the total
             // is far below 744.
             e.row.set(QStringLiteral("WorkTimeMonth"), 160.75);
         },
         QStringLiteral("時間単位が６０進の為、５９分を超える入力はできません。"), -7, 2},
        {"raise month 0", set("SyoukyuMM", 0), QStringLiteral("入力した値は有効ではありません。（1 ～ 12）"), -9, 2},
        {"raise month 13", set("SyoukyuMM", 13), QStringLiteral("入力した値は有効ではありません。（1 ～ 12）"), -9, 2},
        {"salary year-end after December finalised",
         [](TSyainEdit& e, TSyainCheckInput&, TSyainPeriod& p) {
             // The loop leaves NenchoSyori at 0, salary year-end, in both rows. Setting the shown
             // one to 5, standalone, turns the case into a change from 5 to 0; the next case goes
             // the other way.
             e.shown.set(QStringLiteral("NenchoSyori"), 5);
             p.k12Finalised = true;
         },
         QStringLiteral("１２月給与は確定されている為、年調処理方法を給与年調にはできません。"), -10, 6},
        {"standalone after salary year-end",
         [](TSyainEdit& e, TSyainCheckInput&, TSyainPeriod& p) {
             e.row.set(QStringLiteral("NenchoSyori"), 5);
             p.k12Finalised = true;
         },
         QStringLiteral("給与年調済みで１２月給与は確定されている為、年調処理方法を単独年調にはできません。"), -10, 6},
        {"salary year-end with a later bonus",
         [&](TSyainEdit&, TSyainCheckInput&, TSyainPeriod&) { bonus(encodeDate(2024, 12, 26)); },
         QStringLiteral("１２月給与支給より後に賞与支給が存在する為、年調処理方法を給与年調にはできません。"), -10, 6},
        {"bonus year-end with a later salary",
         [&](TSyainEdit& e, TSyainCheckInput&, TSyainPeriod&) {
             // The last bonus on 10 December precedes the salary of 25 December, so the bonus
             // can't close the year. The cases that follow use 26 December to get past this rule.
             bonus(encodeDate(2024, 12, 10));
             e.row.set(QStringLiteral("NenchoSyori"), 2);
         },
         QStringLiteral("最終賞与支給より後に給与支給が存在する為、年調処理方法を賞与年調にはできません。"), -10, 6},
        {"bonus year-end without bonus",
         [&](TSyainEdit& e, TSyainCheckInput&, TSyainPeriod&) {
             bonus(encodeDate(2024, 12, 26));
             e.row.set(QStringLiteral("NenchoSyori"), 2);
             e.row.set(QStringLiteral("NonSyoyoFlg"), true);
         },
         QStringLiteral("［賞与なし］に設定されている為、年調処理方法を賞与年調にはできません。"), -10, 6},
        {"bonus year-end after the last bonus finalised",
         [&](TSyainEdit& e, TSyainCheckInput&, TSyainPeriod& p) {
             bonus(encodeDate(2024, 12, 26));
             e.row.set(QStringLiteral("NenchoSyori"), 2);
             p.lastBonusFinalised = true;
         },
         QStringLiteral("最終賞与は確定されている為、年調処理方法を賞与年調にはできません。"), -10, 6},
        {"none after bonus year-end",
         [&](TSyainEdit& e, TSyainCheckInput&, TSyainPeriod& p) {
             bonus(encodeDate(2024, 12, 26));
             // The stored method is 2, bonus year-end, and the edit asks for 6, none. With the
             // last bonus finalised that adjustment has already been made and can't be withdrawn.
             e.shown.set(QStringLiteral("NenchoSyori"), 2);
             e.row.set(QStringLiteral("NenchoSyori"), 6);
             p.lastBonusFinalised = true;
         },
         QStringLiteral("賞与年調済みで最終賞与は確定されている為、年調処理方法を年調しないにはできません。"), -10, 6},
        {"carried tax unlike the remainder",
         [](TSyainEdit& e, TSyainCheckInput&, TSyainPeriod&) {
             // KabusokuOverKin is the remainder and KabusokuOverKinPrn the carried tax. Writing
             // the remainder to both rows marks it as unchanged, so the carried tax is the edited
             // value and is judged under code -11. A remainder of 5000 demands exactly 5000, so
             // 4000 fails.
             e.row.set(QStringLiteral("KabusokuOverKin"), 5000.0);
             e.shown.set(QStringLiteral("KabusokuOverKin"), 5000.0);
             e.row.set(QStringLiteral("KabusokuOverKinPrn"), 4000.0);
         },
         QStringLiteral("入力した値は有効ではありません。（前年繰越税額残と同じ値）"), -11, 6},
        {"carried tax above a negative remainder",
         [](TSyainEdit& e, TSyainCheckInput&, TSyainPeriod&) {
             // For a negative remainder the carried tax need not match but must be at least as far
             // below zero: -5000 or less would do, -4000 does not.
             e.row.set(QStringLiteral("KabusokuOverKin"), -5000.0);
             e.shown.set(QStringLiteral("KabusokuOverKin"), -5000.0);
             e.row.set(QStringLiteral("KabusokuOverKinPrn"), -4000.0);
         },
         QStringLiteral("入力した値は有効ではありません。（-5000以下）"), -11, 6},
        {"remainder neither 0 nor the carried tax",
         [](TSyainEdit& e, TSyainCheckInput&, TSyainPeriod&) {
             // Here the carried tax is the unchanged value and the remainder the edited one, which
             // selects code -12. Against 6000 it may be 0 or 6000, so 100 is refused.
             e.row.set(QStringLiteral("KabusokuOverKinPrn"), 6000.0);
             e.shown.set(QStringLiteral("KabusokuOverKinPrn"), 6000.0);
             e.row.set(QStringLiteral("KabusokuOverKin"), 100.0);
         },
         QStringLiteral("入力した値は有効ではありません。（0 又は前年繰越税額と同じ値）"), -12, 6},
        {"remainder without carried tax", set("KabusokuOverKin", 100.0), QStringLiteral("入力した値は有効ではありません。（0）"),
         -12, 6},
        {"remainder beyond a negative carried tax",
         [](TSyainEdit& e, TSyainCheckInput&, TSyainPeriod&) {
             // A negative carried tax allows a range instead of two values: from -3000 to 0, which
             // -3001 misses by one.
             e.row.set(QStringLiteral("KabusokuOverKinPrn"), -3000.0);
             e.shown.set(QStringLiteral("KabusokuOverKinPrn"), -3000.0);
             e.row.set(QStringLiteral("KabusokuOverKin"), -3001.0);
         },
         QStringLiteral("入力した値は有効ではありません。（-3000 ～ 0）"), -12, 6},
        {"import code taken", set("InportCode", QStringLiteral("IMP5")), QStringLiteral("取込ｺｰﾄﾞ：IMP5 は登録されています。"), -1, 0},
        {"code taken in the department", [](TSyainEdit&, TSyainCheckInput& in, TSyainPeriod&) { in.syainCD = QStringLiteral("5"); },
         QStringLiteral("所属部署内に社員ｺｰﾄﾞ：5 は登録されています。"), -1, 0},
        {"mail taken",
         [](TSyainEdit&, TSyainCheckInput& in, TSyainPeriod&) {
             // The password must have four characters or more here, or the case would end at code
             // -3 before the search for the address.
             in.mailAddress = QStringLiteral("b@example.jp");
             in.password = QStringLiteral("secret");
         },
         QStringLiteral("メールアドレス：b@example.jp は登録されています。"), -1, 0},
        {"leaver without December salary",
         [](TSyainEdit& e, TSyainCheckInput&, TSyainPeriod&) {
             e.row.set(QStringLiteral("SyugyoKbn"), 2);
             // Leaving on the November closing day means no December salary, so the salary
             // year-end method 0 set by the loop has nothing to be settled in. One day later, 21
             // November, belongs to the December period and passes at the end of the table.
             procRowDateSet(e.row, QStringLiteral("TaisyokuDay"), encodeDate(2024, 11, 20));
         },
         QStringLiteral("１２月給与が支給されない為、給与年調はできません。"), -14, 6},
        {"payment month", set("ClearMonth", 13), QStringLiteral("入力した値は有効ではありません。（1 ～ 12）"), -15, 6},
        {"bonus payment without rounds",
         [](TSyainEdit& e, TSyainCheckInput&, TSyainPeriod&) {
             // With KabusokuSikyuKbn 1 the upper bound of ClearMonth is the number of bonus rounds
             // instead of 12. As there are none, the range is 1 to 0 and even 1 is refused.
             e.row.set(QStringLiteral("KabusokuSikyuKbn"), 1);
             e.row.set(QStringLiteral("ClearMonth"), 1);
         },
         QStringLiteral("入力した値は有効ではありません。（1 ～ 0）"), -15, 6},
        // Passing cases: bounds included, the same code in another
        // department, a password another employee may use too.
        {"bounds", [](TSyainEdit& e, TSyainCheckInput&, TSyainPeriod&) {
             // 31.009 passes although 31.01 is refused above, so the check can't be rounding to
             // two decimals, which would give 31.01.
             e.row.set(QStringLiteral("WorkDaysMonth"), 31.009);
             e.row.set(QStringLiteral("WorkTimeMonth"), 744.0);
             e.row.set(QStringLiteral("WorkTimeDay"), 7.59);
             KaisyaDef.TimeTani = 1;
         }, {}, 1, -1},
        {"code of another department", [](TSyainEdit&, TSyainCheckInput& in, TSyainPeriod&) { in.syainCD = QStringLiteral("6"); },
         {}, 1, -1},
        {"retired after the November close",
         [](TSyainEdit& e, TSyainCheckInput&, TSyainPeriod&) {
             e.row.set(QStringLiteral("SyugyoKbn"), 5);
             procRowDateSet(e.row, QStringLiteral("TaisyokuDay"), encodeDate(2024, 11, 21));
         },
         {}, 1, -1},
    };
    // Registers the July 2024 childcare revision that the "childcare revision" case needs in order
    // to be refused.
    exec(QStringLiteral("INSERT INTO tSyaho (SyainKey, KaiteiYY, KaiteiMM, IkujiFlg) VALUES (:K, 2024, 7, 1)"), self);
    // Taken after SetUp has filled the calendar and restored before every case, because several
    // changes write to KaisyaDef and would otherwise leak into the cases after them.
    const TKaisyaDef base = KaisyaDef;
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        KaisyaDef = base;
        TSyainEdit e = read(self);
        // Known values for the fields that the year-end rules read. They must be set before the
        // copy to shown, so that the record starts without any difference that would count as an
        // edit.
        e.row.set(QStringLiteral("ClearMonth"), 1);
        e.row.set(QStringLiteral("KabusokuSikyuKbn"), 0);
        e.row.set(QStringLiteral("NenchoSyori"), 0);
        e.shown = e.row;
        TSyainCheckInput in;
        in.edit = &e;
        // The employee's own code passes in the cases that leave it alone, so the duplicate search
        // must not count the record being edited.
        in.syainCD = QStringLiteral("1");
        TSyainPeriod p;
        c.change(e, in, p);
        // Created anew for each case, so its count covers the messages of this one call.
        MsgScript script;
        const TSyainCheckResult r = funcKeyCheck(company, in, p, kSyainTestCaption);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.page, c.page);
        if (c.message.isEmpty()) {
            EXPECT_EQ(script.count(), 0) << script.shown().value(0).text.toStdString();
        } else {
            // Fatal on purpose: the lines below read entry 0, which must exist.
            ASSERT_EQ(script.count(), 1);
            EXPECT_EQ(script.shown().at(0).text, QString(c.message).replace(QLatin1Char(','), QLatin1Char('\n')));
            EXPECT_EQ(script.shown().at(0).kind, MsgKind::Warning);
        }
    }
}

// Covers the two childcare functions directly: first the month they work out and whether a
// revision is registered for it, then the question asked when it is not.
TEST_F(SyainCheck, ChildcareRevisionMonthAndConfirmation)
{
    setKyuyoSikyu(KaisyaDef, 5, encodeDate(2024, 5, 25));
    // The revision month is three after the value set here: 4 gives 7, and 10 gives 13, which is
    // month 1 of 2025. The row inserted below is for January 2025, so the second lookup succeeds
    // and the first does not.
    setSyahoMM(KaisyaDef, 5, 4);
    setKyuyoSikyu(KaisyaDef, 10, encodeDate(2024, 10, 25));
    setSyahoMM(KaisyaDef, 10, 10);
    exec(QStringLiteral("INSERT INTO tSyaho (SyainKey, KaiteiYY, KaiteiMM, IkujiFlg) VALUES (:K, 2025, 1, 1)"), self);
    int month = 0;
    EXPECT_FALSE(funcIkujiKaiteiGet(company, self, encodeDate(2024, 5, 10), month));
    // The month is delivered even when the function returns false for want of a registered row.
    EXPECT_EQ(month, 7);
    EXPECT_TRUE(funcIkujiKaiteiGet(company, self, encodeDate(2024, 10, 10), month));
    EXPECT_EQ(month, 1);

    // Leaving status 6 without a registered revision asks first.
    {
        // The scripted answer is Cancel, and the check returns true for it: true means that the
        // user backed out.
        MsgScript script{MsgScript::Cancel};
        EXPECT_TRUE(funcIkujiKaiteiCheck(company, 0, self, 6, 0, 0, encodeDate(2024, 5, 10)) == false);
        EXPECT_EQ(script.count(), 0);  // an empty stored end is never checked
        EXPECT_TRUE(funcIkujiKaiteiCheck(company, 0, self, 6, 0, encodeDate(2024, 5, 10), 0));
        ASSERT_EQ(script.count(), 1);
        EXPECT_EQ(script.shown().at(0).kind, MsgKind::Confirmation);
        // Registered: nothing is asked.
        EXPECT_FALSE(funcIkujiKaiteiCheck(company, 0, self, 6, 0, encodeDate(2024, 10, 10), 0));
        // The same script serves the whole block, so an unchanged total of 1 proves that no second
        // question came up.
        EXPECT_EQ(script.count(), 1);
        // A stored end before 31 December two years back is never checked.
        EXPECT_FALSE(funcIkujiKaiteiCheck(company, 0, self, 6, 0, encodeDate(2022, 12, 30), 0));
        EXPECT_EQ(script.count(), 1);
    }
}

// Checks both input styles of funcDateCheck: GengoKubun 0 takes a two-digit year of the given era,
// 1 a four-digit western year. The function rewrites the text in place, padding blanks with zeros,
// as in " 5/ 3/ 1" to "05/03/01". An empty mask is accepted unchanged, and a refused text stays as
// typed.
TEST_F(SyainCheck, TypedDates)
{
    struct Case {
        int gengo;
        QString text;
        int era;
        bool ok;
        QString after;
    } cases[] = {
        {0, QStringLiteral(" 5/ 3/ 1"), 5, true, QStringLiteral("05/03/01")},
        {0, QStringLiteral("  /  /  "), 5, true, QStringLiteral("  /  /  ")},
        {0, QStringLiteral("05/02/30"), 5, false, QStringLiteral("05/02/30")},
        {1, QStringLiteral("2024/ 2/29"), 0, true, QStringLiteral("2024/02/29")},
        {1, QStringLiteral("    /  /  "), 0, true, QStringLiteral("    /  /  ")},
        {1, QStringLiteral("2023/02/29"), 0, false, QStringLiteral("2023/02/29")},
        // outside the dates a person's record can hold, and an era's year 0
        {1, QStringLiteral("0001/01/01"), 0, false, QStringLiteral("0001/01/01")},
        {1, QStringLiteral("1800/01/01"), 0, false, QStringLiteral("1800/01/01")},
        {1, QStringLiteral("1899/12/31"), 0, false, QStringLiteral("1899/12/31")},
        {1, QStringLiteral("1900/01/01"), 0, true, QStringLiteral("1900/01/01")},
        {1, QStringLiteral("2099/12/31"), 0, true, QStringLiteral("2099/12/31")},
        {1, QStringLiteral("9999/12/31"), 0, false, QStringLiteral("9999/12/31")},
        {0, QStringLiteral("00/04/01"), 4, false, QStringLiteral("00/04/01")},
        {0, QStringLiteral("00/04/01"), 3, false, QStringLiteral("00/04/01")},
        {0, QStringLiteral("01/04/01"), 4, true, QStringLiteral("01/04/01")},
    };
    for (const Case& c : cases) {
        KaisyaDef.GengoKubun = c.gengo;
        // A copy, because the function changes its argument and the original is still needed for
        // the failure output.
        QString text = c.text;
        MsgScript script;
        EXPECT_EQ(funcDateCheck(text, c.era, kSyainTestCaption), c.ok) << c.text.toStdString();
        EXPECT_EQ(text, c.after);
        EXPECT_EQ(script.count(), c.ok ? 0 : 1);
        if (!c.ok)
            EXPECT_EQ(script.shown().at(0).text, QStringLiteral("入力した日付は有効ではありません。"));
    }
}

}  // namespace wd::masters::test
