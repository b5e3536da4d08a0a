// A company of the processing tests: a current drive of its own, a data
// folder made by the new-company set-up (the installation's pay items,
// layouts and calculation orders), the installed tables of Db\Kubun laid
// once per build and shared, a company record with a plain 2024 calendar
// (month m closes on the 20th and pays on the 25th of m; social-insurance
// month m), the social-insurance step installed, and a notice that records
// what the runs report and answers their questions from a queue.
#pragma once

#include "engine/EngineNotice.h"
#include "engine/uMeisai.h"
#include "foundation/core/uGfunc.h"
#include "platform/core/datetime.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/testsupport/core/CurrentDrive.h"
#include "processing/ProcessingRun.h"

#include <QMap>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace wd {
inline void PrintTo(Currency c, std::ostream* os)
{
    *os << c.toDouble() << " yen";
}
}  // namespace wd

namespace wd::processing::test {

class ScriptedNotice : public EngineNotice {
public:
    bool message(const QString& text, int kind) override;
    void databaseError(const db::DbError& error, const QString& caption, const QString& routine) override;
    void progressStart(int steps) override { progress.append(QStringLiteral("start %1").arg(steps)); }
    void progressStep(const QString& text) override { progress.append(text); }
    void progressEnd() override { progress.append(QStringLiteral("end")); }

    std::deque<bool> answers;  // confirmations, in order; OK once empty
    // Run once while the next confirmation is shown: what another
    // workstation does while this one asks.
    std::function<void()> whileConfirming;
    QStringList messages;      // "<kind>:<text>"
    QStringList errors;        // "<caption>(<routine>) <first message>"
    QStringList progress;
};

struct Employee {
    int key = 0;
    int kyuyoMeisai = 1;  // 月給者
    int syoyoMeisai = 5;  // 賞与
    int syugyoKbn = 0;
    TDateTime nyusyaDay = 0;
    TDateTime taisyokuDay = 0;
    bool nonSyoyo = false;
    int sikyuKbn = 0;
    double workDaysMonth = 21;
    int syoukyuMM = 0;
    QString code{};
};

class ProcessingCompany : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    db::Database company() const { return db::Database(QStringLiteral("Kelton")); }
    QString dataFolder() const;

    int addEmployee(const Employee& e);
    // Sets fields of the row of a table whose keyField is key (appended when
    // there is none).
    void setFields(const QString& table, const QString& keyField, const QVariant& key, const QVariantMap& fields);
    void setKakutei(const QVariantMap& flags);
    // Salary months 1 to last started and finalised, month open (when not
    // 0) started; the company record's month in process follows.
    void salaryMonthsDone(int last, int open = 0);
    // Department 1 and the year's salary closing on the 20th, paid on the
    // 25th, months 1 to last finalised.
    void closingOnTheTwentieth(int last);
    // The employee's first personal price row: price of pay item item.
    void addUnitPrice(int syain, int item, int price);
    QVariant value(const QString& sql, const QVariantMap& params = {});
    int count(const QString& table, const QString& where = QString(), const QVariantMap& params = {});
    int counter(const QString& name);
    // Bonus rounds paid on the given dates (SyoyoKaisuu follows).
    void setBonusRounds(const std::vector<TDateTime>& dates);

    // Every table of the data folder, row by row, as text; and the bytes of
    // every file of the three backup slots.
    QStringList tableContents();
    QMap<QString, QByteArray> backupSlots();

    // The first bonus round (10 July) started after six finalised months,
    // for an employee of department 1 and one who left on 30 June. Inline:
    // test programs of other folders compile this fixture without the runs.
    void bonusRoundStarted()
    {
        setFields(QStringLiteral("mBumon.DB"), QStringLiteral("SearchKey"), 1, {{"BumonCD1", "01"}});
        setBonusRounds({encodeDate(2024, 7, 10)});
        salaryMonthsDone(6);
        addEmployee({.key = 1});
        addEmployee({.key = 2, .syugyoKbn = 2, .taisyokuDay = encodeDate(2024, 6, 30)});
        ASSERT_EQ(funcSyoyoSyoriRun(QStringLiteral("賞与処理設定")).result, RunResult::Committed);
    }

    QTemporaryDir drive_;
    wd::test::CurrentDrive current_{drive_.path()};
    ScriptedNotice notice_;
    std::unique_ptr<EngineNoticeScope> noticeScope_;
};

// The tables of Db\Kubun as the set-up installs them, laid once per build.
QString installedKubunFolder();

// The company record and the engine's globals as every test starts with
// them (the 2024 calendar above), for the company at SysDef.DataPas.
void setCompanyGlobals();

}  // namespace wd::processing::test
