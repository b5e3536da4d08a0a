// A company of the engine's tests: a current drive of its own, a data folder
// made by the new-company set-up (the installation's pay items, layouts and
// calculation orders), the installed tables as the set-up lays them (alias
// KeltonKubun, shared by the test programs and only read), the company
// record filled for the run, and a notice that records what the engine
// reports.
#pragma once

#include "engine/EngineNotice.h"
#include "engine/uMeisai.h"
#include "foundation/core/MsgScript.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/testsupport/core/CurrentDrive.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>
#include <gtest/gtest.h>

namespace wd::enginetest {

// Records messages, error reports and progress; answers confirmations OK.
class RecordingNotice : public EngineNotice {
public:
    bool message(const QString& text, int kind) override;
    void databaseError(const db::DbError& error, const QString& caption, const QString& routine) override;
    void progressStart(int steps) override { progress.append(QStringLiteral("start %1").arg(steps)); }
    void progressStep(const QString& text) override { progress.append(text); }
    void progressEnd() override { progress.append(QStringLiteral("end")); }

    QStringList messages;  // "<kind>:<text>"
    QStringList errors;    // "<caption>(<routine>) <first message>"
    QStringList progress;
};

struct Employee {
    int key = 0;
    QString code;
    int kyuyoMeisai = 1;  // 月給者
    int syoyoMeisai = 5;  // 賞与
    int syugyoKbn = 0;
    TDateTime nyusyaDay = 0;
    TDateTime taisyokuDay = 0;
    TDateTime kyusyokuEDay = 0;
    bool nonSyoyo = false;
    int nenchoSyori = 0;
    double workDaysMonth = 21;
    double workTimeMonth = 168;
};

class EngineCompany : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    db::Database company() const { return db::Database(QStringLiteral("Kelton")); }
    QString dataFolder() const;

    // The processing year and its calendar: closing day 20, pay day 25 of
    // each month, bonus rounds as given (pay dates), month and round open.
    void setCalendar(int year, const std::vector<TDateTime>& bonusDates, int salaryMonth, int bonusRound);
    int addEmployee(const Employee& e);
    // Sets fields of one row of a table found by a condition field = value.
    void setFields(const QString& table, const QString& keyField, const QVariant& key, const QVariantMap& fields);
    void setKakutei(const QVariantMap& flags);
    int count(const QString& table, const QString& where = QString(), const QVariantMap& params = {});
    // Runs one per-employee sequence: find or create, calculate, write.
    bool runOne(int syainKey, int kind);

    QTemporaryDir drive_;
    wd::test::CurrentDrive current_{drive_.path()};
    RecordingNotice notice_;
    std::unique_ptr<EngineNoticeScope> noticeScope_;
};

}  // namespace wd::enginetest
