// The step as the payroll engine runs it: a company made by the new-company
// set-up, the installed tables, payslips calculated in an open month and
// then calculated again once the month is finalised, as the finalisation
// run of the salary processing does.
#include "socialins/tests/SyahoFixture.h"
#include "engine/ReceivedSlots.h"

#include "socialins/SyahoEngineStep.h"

#include "engine/dmMeisai.h"
#include "engine/EngineNotice.h"
#include "engine/uMeisai.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Query.h"
#include "platform/testsupport/core/CompanyDrive.h"
#include "platform/testsupport/core/CurrentDrive.h"
#include "schema/tests/CompanyTemplate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstring>

using namespace wd;
using namespace wd::socialins;
using namespace wd::socialins::test;

namespace {

// Keeps what the engine reports as text, so a test can tell a refusal (messages) from a database
// failure (errors) and count either.
class Notices : public EngineNotice {
public:
    bool message(const QString& text, int) override
    {
        // Answers true at once, so a run does not wait for a user.
        messages << text;
        return true;
    }
    void databaseError(const db::DbError& e, const QString& caption, const QString& routine) override
    {
        // The stored form is caption(routine) followed by the error text; the failing-step test
        // compares the front of it, so the format cannot change alone.
        errors << caption + QLatin1Char('(') + routine + QStringLiteral(") ") + e.message();
    }
    QStringList messages, errors;
};

const QString kCaption = QStringLiteral("給与処理");
// The installation's base pay: a fixed wage counted as remuneration.
constexpr int kBasePay = 14;

// Builds a company on a temporary drive with April 2024 as its open month. A test adds employees,
// calls funcTableOpen, makes payslips with pay, marks the month with setMonth(4, true) and then
// calls finalise; rows and value read what the step has left in tSyaho.
class EngineStep : public ::testing::Test {
protected:
    // The order matters: the company and the installed tables must be found before the aliases
    // point at them, and setMonth comes last because it opens its table through the Kelton alias.
    void SetUp() override
    {
        wd::test::copyInitialData(drive_.path() + QStringLiteral("/Holdra/Kelton/InitDat"));
        QDir().mkpath(drive_.path() + QStringLiteral("/Holdra/Kelton/DB"));
        ASSERT_TRUE(schema::test::makeTestCompany(folder(), kCaption));
        const QString installed = installedKubunFolder();
        ASSERT_FALSE(installed.isEmpty());
        db::setAlias(QStringLiteral("Kelton"), folder());
        db::setAlias(QStringLiteral("KeltonKubun"), installed);

        // KaisyaDef is a global that outlives a test, so it is zeroed whole and a field not set
        // below starts at 0. The memset works on raw bytes, so the record must not gain members
        // that own memory.
        std::memset(static_cast<void*>(&KaisyaDef), 0, sizeof KaisyaDef);
        TKaisyaDef& k = KaisyaDef;
        setRecordText(k.NendoNo, QStringLiteral("R06"));
        k.KihonKyuHasuu = 1;
        k.SyoriNen = 2024;
        k.Simebi = 20;
        k.Sikyubi = 25;
        k.KyuyoKaisiMM = 1;
        k.SyahoKaisiMM = 1;
        k.KisoTaisyo = 1;
        k.KenpoJoin = k.KounenJoin = true;
        k.KounenSKRitu = k.KounenBKRitu = 91.5;
        // The record has a separate field for each month, and the pointer tables let one loop fill
        // all 36. For month 4 it sets SyahoMM04 to 4, KyuyoSikyu04 to 25 April 2024 and
        // KyuyoSimebi04 to 20 April, in line with Sikyubi and Simebi above.
        std::int32_t* months[12] = {&k.SyahoMM01, &k.SyahoMM02, &k.SyahoMM03, &k.SyahoMM04,
                                    &k.SyahoMM05, &k.SyahoMM06, &k.SyahoMM07, &k.SyahoMM08,
                                    &k.SyahoMM09, &k.SyahoMM10, &k.SyahoMM11, &k.SyahoMM12};
        double* paid[12] = {&k.KyuyoSikyu01, &k.KyuyoSikyu02, &k.KyuyoSikyu03, &k.KyuyoSikyu04,
                            &k.KyuyoSikyu05, &k.KyuyoSikyu06, &k.KyuyoSikyu07, &k.KyuyoSikyu08,
                            &k.KyuyoSikyu09, &k.KyuyoSikyu10, &k.KyuyoSikyu11, &k.KyuyoSikyu12};
        double* closed[12] = {&k.KyuyoSimebi01, &k.KyuyoSimebi02, &k.KyuyoSimebi03, &k.KyuyoSimebi04,
                              &k.KyuyoSimebi05, &k.KyuyoSimebi06, &k.KyuyoSimebi07, &k.KyuyoSimebi08,
                              &k.KyuyoSimebi09, &k.KyuyoSimebi10, &k.KyuyoSimebi11, &k.KyuyoSimebi12};
        for (int m = 1; m <= 12; ++m) {
            *months[m - 1] = m;
            *paid[m - 1] = encodeDate(2024, m, 25);
            *closed[m - 1] = encodeDate(2024, m, 20);
        }
        // pay and finalise take their month from here, so it has to agree with the month the tests
        // pass to setMonth.
        k.KyuyoSyoriMM = 4;
        CurDesignKey = 0;
        CurMeisai = TMeisai();
        SyahoWorkYY = SyahoWorkMM = SyahoRepKind = 0;
        noticeScope_ = std::make_unique<EngineNoticeScope>(notice_);
        procSyahoStepRegister();
        setMonth(4, false);
    }

    // Undoes the global effects of SetUp while drive_ and notice_ still exist, since members are
    // destroyed after TearDown. The scope goes last, so a report made while the tables close still
    // has a receiver. The empty step keeps the registration from reaching the next test.
    void TearDown() override
    {
        funcTableClose(kCaption);
        procMeisaiModuleFree();
        procSyahoStepInstall({});
        noticeScope_.reset();
    }

    QString folder() const { return drive_.path() + QStringLiteral("/Holdra/Kelton/DB/DAT001"); }
    db::Database company() const { return db::Database(QStringLiteral("Kelton")); }

    // Sets the flags of one month in the first row of tKakutei. The month is marked as started in
    // either case; finalised decides whether a calculation runs the step.
    void setMonth(int month, bool finalised)
    {
        db::Table t(company(), QStringLiteral("tKakutei.DB"));
        t.first();
        t.edit();
        t.field(QStringLiteral("KyuyoStart%1").arg(month)).setAsBoolean(true);
        t.field(QStringLiteral("KyuyoKakutei%1").arg(month)).setAsBoolean(finalised);
        t.post();
    }

    // Appends an employee insured for health and pension since 1 April 2020, well before the
    // months tested. The standard amount goes alike into the health amount, the pension amount and
    // Housyu; a test that needs them to differ edits the row afterwards.
    void addEmployee(int key, qint64 standard = 300000)
    {
        db::Table t(company(), QStringLiteral("mSyain.DB"));
        t.append();
        t.field(QStringLiteral("SearchKey")).setAsInteger(key);
        t.field(QStringLiteral("SyainCD")).setAsString(QString::number(key));
        t.field(QStringLiteral("SyainNM")).setAsString(QStringLiteral("社員%1").arg(key));
        t.field(QStringLiteral("KyuyoMeisai")).setAsInteger(1);
        t.field(QStringLiteral("SyoyoMeisai")).setAsInteger(5);
        t.field(QStringLiteral("WorkDaysMonth")).setAsFloat(21);
        t.field(QStringLiteral("Todohuken")).setAsInteger(13);
        t.field(QStringLiteral("KenkoFlg")).setAsBoolean(true);
        t.field(QStringLiteral("KonenFlg")).setAsBoolean(true);
        t.field(QStringLiteral("KenkoGetDay")).setAsDateTime(encodeDate(2020, 4, 1));
        t.field(QStringLiteral("KonenGetDay")).setAsDateTime(encodeDate(2020, 4, 1));
        t.field(QStringLiteral("BirthDay")).setAsDateTime(encodeDate(1980, 5, 1));
        for (const char* f : {"KenkoHoken_A", "KonenHoken_A", "Housyu"})
            t.field(QLatin1String(f)).setAsCurrency(double(standard));
        t.post();
    }

    // The employee's salary payslip of the open month, with his base pay
    // (a fixed item: its key and amount reach the payslip row with the
    // host's data, never through the engine's write).
    void pay(int key, qint64 amount)
    {
        CurShikyuKai = KaisyaDef.KyuyoSyoriMM;
        // The first call finds the employee only if he already has a payslip of the month;
        // otherwise the second accepts him without one. found then tells the read and the write
        // whether the row exists (1) or is new (0), so pay can be called again for the same
        // employee.
        const bool found = funcSyainChange(key, 0, true, kCaption);
        // A failed assertion in this helper returns from pay alone; the test is marked as failed
        // but goes on.
        if (!found)
            ASSERT_TRUE(funcSyainChange(key, 0, false, kCaption));
        procMeisaiDataRead(found ? 1 : 0);
        ASSERT_TRUE(funcMeisaiDataKeisan(0, 0, kCaption));
        ASSERT_TRUE(funcMeisaiDataWrite(found ? 1 : 0, 0, kCaption));
        // Slots count from 1, so 0 is free to mean not found; the loop ends at the first slot that
        // shows the item.
        int slot = 0;
        for (int s = 1; s <= kSikyuSlots && !slot; ++s)
            if (dmMeisai->Layout.Sikyu[s] == kBasePay)
                slot = s;
        ASSERT_GT(slot, 0) << "the layout shows the base pay";
        db::Table t(company(), QStringLiteral("tMeisai.DB"));
        // The row can be located because funcMeisaiDataWrite has just stored it.
        ASSERT_TRUE(t.locate(QStringLiteral("SyainKey;ShikyuKubun;ShikyuKai"), {key, 0, CurShikyuKai}));
        t.edit();
        t.field(QStringLiteral("SikyuKey%1").arg(slot)).setAsInteger(kBasePay);
        t.field(QStringLiteral("SikyuKin%1").arg(slot)).setAsCurrency(double(amount));
        t.post();
        // As the merge of the host's data marks what it brings.
        ASSERT_TRUE(engine::markReceivedSlots(company(), t.field(QStringLiteral("SearchKey")).asInteger()));
    }

    // The finalisation run: every employee with a payslip of the month,
    // calculated again in one transaction, committed only when all passed.
    bool finalise(const QList<int>& keys)
    {
        // tr is declared after db and so is destroyed before it. The early return below leaves tr
        // without a commit, which undoes what the earlier employees of the run wrote.
        db::Database db = company();
        db::Transaction tr(db);
        CurShikyuKai = KaisyaDef.KyuyoSyoriMM;
        for (int key : keys) {
            // An employee without a payslip is passed over and does not fail the run, so
            // finalise({1, 2, 3}) succeeds although employee 3 was not paid.
            if (!funcSyainChange(key, 0, true, kCaption))
                continue;
            // No funcMeisaiDataWrite follows: in a finalised month the step runs inside
            // funcMeisaiDataKeisan and stores its tSyaho rows there.
            procMeisaiDataRead(1);
            if (!funcMeisaiDataKeisan(1, 0, kCaption))
                return false;
        }
        tr.commit();
        return true;
    }

    // The condition goes into the statement as SQL text, so it must be complete, such as SyainKey
    // = 1; without one the whole table is counted.
    int rows(const QString& where = QString())
    {
        db::Query q(company(), QStringLiteral("SELECT COUNT(*) FROM tSyaho") +
                                   (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where));
        q.open();
        return q.field(0).asInteger();
    }

    // A column name cannot be bound as a parameter, so it is put into the text while key and month
    // are bound. With no such row the result is a null QVariant, which converts to 0, so a
    // comparison with a nonzero amount fails.
    QVariant value(int key, int month, const QString& field)
    {
        db::Query q(company(), QStringLiteral("SELECT \"%1\" FROM tSyaho WHERE SyainKey = :K AND KaiteiYY = 2024 "
                                              "AND KaiteiMM = :M").arg(field));
        q.bind(QStringLiteral("K"), key);
        q.bind(QStringLiteral("M"), month);
        q.open();
        return q.eof() ? QVariant() : q.field(0).value();
    }

    // The declaration order matters: current_ is built from the path of drive_, and noticeScope_
    // refers to notice_. Destruction runs in reverse, so what is referred to goes later.
    QTemporaryDir drive_;
    wd::test::CurrentDrive current_{drive_.path()};
    Notices notice_;
    std::unique_ptr<EngineNoticeScope> noticeScope_;
};

TEST_F(EngineStep, AFinalisedMonthRecordsEveryEmployeeWithAPayslip)
{
    for (int key : {1, 2, 3})
        addEmployee(key);
    ASSERT_TRUE(funcTableOpen(kCaption));
    pay(1, 300000);
    pay(2, 410000);
    EXPECT_EQ(rows(), 0) << "an open month runs no step";

    setMonth(4, true);
    ASSERT_TRUE(finalise({1, 2, 3}));
    EXPECT_TRUE(EngineReady);
    EXPECT_TRUE(notice_.errors.isEmpty()) << notice_.errors.join(QLatin1Char('\n')).toStdString();
    // April is slot 3 of the July row (made three months ahead) and the
    // row of August is prepared four months ahead.
    EXPECT_EQ(rows(QStringLiteral("SyainKey = 1")), 2);
    EXPECT_EQ(rows(QStringLiteral("SyainKey = 2")), 2);
    EXPECT_EQ(rows(QStringLiteral("SyainKey = 3")), 0) << "no payslip";
    EXPECT_EQ(value(2, 7, QStringLiteral("Kinsen3")).toDouble(), 410000);
    EXPECT_EQ(value(2, 7, QStringLiteral("SiharaiKiso3DD")).toInt(), 30) << "monthly pay: the days of April";
    EXPECT_EQ(value(2, 8, QStringLiteral("KoteiChingin")).toDouble(), 410000);
    EXPECT_EQ(value(1, 7, QStringLiteral("KenkoGetugaku")).toDouble(), 300000);

    // Calculated again after a change of the employee's standard amount:
    // the same rows, refreshed.
    db::Table t(company(), QStringLiteral("mSyain.DB"));
    ASSERT_TRUE(t.locate(QStringLiteral("SearchKey"), {1}));
    t.edit();
    t.field(QStringLiteral("KenkoHoken_A")).setAsCurrency(320000);
    t.post();
    ASSERT_TRUE(finalise({1, 2, 3}));
    // Two employees with two rows each make 4; a run that appended instead of refreshing would
    // leave 8.
    EXPECT_EQ(rows(), 4);
    EXPECT_EQ(value(1, 7, QStringLiteral("KenkoGetugaku")).toDouble(), 320000);
}

// Whether the taxed commuting item counts as remuneration is read from the
// pay items as they stand at each calculation.
TEST_F(EngineStep, TheCommutingItemsFlagsAreThoseOfTheItemsAtTheTime)
{
    addEmployee(1);
    // A commuting kind without a tax-free part (a vehicle under 2 km): the
    // whole allowance is the taxed item.
    db::Query(company(), QStringLiteral("UPDATE mSyain SET KotsuKikan = 1 WHERE SearchKey = 1")).execSQL();
    {
        db::Table t(company(), QStringLiteral("tSTukin.DB"));
        t.append();
        t.field(QStringLiteral("Syain")).setAsInteger(1);
        t.field(QStringLiteral("RowID")).setAsInteger(1);
        t.field(QStringLiteral("SikyuKankaku")).setAsInteger(0);
        t.field(QStringLiteral("TukinHi")).setAsCurrency(20000);
        t.post();
    }
    // Switches the flag of item 27 directly in mKoumoku. The second and third calls come after
    // funcTableOpen, so a copy of the items kept from the opening would give the old result.
    const auto flag = [this](bool counts) {
        db::Query q(company(), QStringLiteral("UPDATE mKoumoku SET HousyuGetugaku = :F WHERE SearchKey = 27"));
        q.bind(QStringLiteral("F"), counts);
        q.execSQL();
    };
    flag(true);
    ASSERT_TRUE(funcTableOpen(kCaption));
    pay(1, 300000);
    int slot = 0;
    for (int s = 1; s <= kSikyuSlots && !slot; ++s)
        if (dmMeisai->Layout.Sikyu[s] == 27)
            slot = s;
    ASSERT_GT(slot, 0) << "the layout shows the taxed commuting item";
    setMonth(4, true);
    ASSERT_TRUE(finalise({1}));
    // Serves as the reference in place of a fixed figure: with the flag off the amount must fall
    // by the whole 20,000 yen of TukinHi, and with it on again the same amount must return.
    const double counted = value(1, 7, QStringLiteral("Kinsen3")).toDouble();
    flag(false);
    ASSERT_TRUE(finalise({1}));
    EXPECT_EQ(value(1, 7, QStringLiteral("Kinsen3")).toDouble(), counted - 20000);
    flag(true);
    ASSERT_TRUE(finalise({1}));
    EXPECT_EQ(value(1, 7, QStringLiteral("Kinsen3")).toDouble(), counted);
    EXPECT_TRUE(notice_.errors.isEmpty()) << notice_.errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(EngineStep, AFailingStepClearsReadyAndTheRunIsRolledBack)
{
    for (int key : {1, 2})
        addEmployee(key);
    ASSERT_TRUE(funcTableOpen(kCaption));
    pay(1, 300000);
    pay(2, 300000);
    setMonth(4, true);
    // The second employee's first new row would take a key already used.
    {
        // Employee 1 needs two new rows, so the clash on key 3 comes at the first row of employee
        // 2, when there is already work to undo. Employee 99 and the year 2020 keep this row apart
        // from those of the run.
        db::Table t(company(), QStringLiteral("tSyaho.db"));
        t.append();
        t.field(QStringLiteral("SearchKey")).setAsInteger(3);
        t.field(QStringLiteral("SyainKey")).setAsInteger(99);
        t.field(QStringLiteral("KaiteiYY")).setAsInteger(2020);
        t.field(QStringLiteral("KaiteiMM")).setAsInteger(1);
        t.post();
    }
    EXPECT_FALSE(finalise({1, 2}));
    EXPECT_FALSE(EngineReady);
    // finalise stops at the first employee that fails, so a single error is expected.
    ASSERT_EQ(notice_.errors.size(), 1);
    EXPECT_TRUE(notice_.errors.front().startsWith(kCaption + QStringLiteral("(funcMeisaiDataKeisan)")))
        << notice_.errors.front().toStdString();
    // The row that remains is the one planted above, stored before the transaction of the run
    // began.
    EXPECT_EQ(rows(), 1) << "the first employee's rows went with the run";
}

TEST_F(EngineStep, WithoutTheStepInstalledAFinalisedMonthIsRefused)
{
    addEmployee(1);
    ASSERT_TRUE(funcTableOpen(kCaption));
    pay(1, 300000);
    setMonth(4, true);
    // Takes out the step that SetUp registered. The finalised month must then be refused with a
    // message, not pass without its tSyaho rows.
    procSyahoStepInstall({});
    EXPECT_FALSE(finalise({1}));
    EXPECT_FALSE(EngineReady);
    EXPECT_EQ(notice_.messages.size(), 1);
    EXPECT_EQ(rows(), 0);
}

}  // namespace
