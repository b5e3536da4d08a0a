/*
 * Gives each engine test a company on a temporary drive and runs the engine against it. SetUp lays
 * out folders and aliases first, then fills the global KaisyaDef and SysDef records, and installs
 * the notice scope last, so that engine reports collect in notice_. A test then adds employees,
 * opens the engine's tables with funcTableOpen and calls runOne, which takes its payment from what
 * setCalendar stored in KaisyaDef. These records and the installed hooks outlive a test, so SetUp
 * zeroes the records and TearDown takes the hooks out.
 */
#include "engine/tests/EngineFixture.h"

#include "engine/dmMeisai.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "kubun/tests/KubunFixture.h"
#include "platform/db/Query.h"
#include "platform/testsupport/core/CompanyDrive.h"
#include "platform/testsupport/core/TableRows.h"
#include "schema/tests/CompanyTemplate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace wd::enginetest {

bool RecordingNotice::message(const QString& text, int kind)
{
    // The number goes in first, so a "%1" inside the text is not replaced in its turn. Kind 1 with
    // "abc" is kept as "1:abc".
    messages.append(QStringLiteral("%1:%2").arg(kind).arg(text));
    return true;
}

void RecordingNotice::databaseError(const db::DbError& error, const QString& caption, const QString& routine)
{
    // The three texts are inserted in one call; a percent marker inside the caption or the error
    // message is therefore left alone.
    errors.append(QStringLiteral("%1(%2) %3").arg(caption, routine, error.message()));
}

QString EngineCompany::dataFolder() const
{
    return drive_.path() + QStringLiteral("/Holdra/Kelton/DB/DAT001");
}

void EngineCompany::SetUp()
{
    wd::test::copyInitialData(drive_.path() + QStringLiteral("/Holdra/Kelton/InitDat"));
    QDir().mkpath(drive_.path() + QStringLiteral("/Holdra/Kelton/DB"));
    int shown = 0;
    // A fatal failure here ends SetUp and skips the test body, but TearDown still runs, so
    // TearDown must cope with a half-built company.
    ASSERT_TRUE(schema::test::makeTestCompany(dataFolder(), QStringLiteral("test"), &shown)) << shown;
    db::setAlias(QStringLiteral("Kelton"), dataFolder());
    // The installed tables as the set-up lays them, shared by the test
    // programs and only read.
    QStringList errors;
    const QString kubun = test::installedKubunFolder(QStringLiteral("engine-drive"), &errors);
    ASSERT_FALSE(kubun.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    db::setAlias(QStringLiteral("KeltonKubun"), kubun);

    // Zeroed as a whole so that nothing from an earlier test in the same process stays.
    // setCalendar has to come after this, or its dates would be wiped.
    std::memset(&KaisyaDef, 0, sizeof KaisyaDef);
    std::memset(&SysDef, 0, sizeof SysDef);
    setRecordText(SysDef.DataPas, QStringLiteral("\\Holdra\\Kelton\\DB\\DAT001"));
    setRecordText(KaisyaDef.NendoNo, QStringLiteral("R06"));
    KaisyaDef.KihonKyuHasuu = 1;
    setCalendar(2024, {}, 4, 0);
    CurDesignKey = 0;
    CurShikyuKai = 0;
    CurMeisai = TMeisai();
    noticeScope_ = std::make_unique<EngineNoticeScope>(notice_);
}

void EngineCompany::TearDown()
{
    funcTableClose(QStringLiteral("test"));
    procMeisaiModuleFree();
    // Empty functions replace the hooks a test installed. Such a hook may hold references to
    // locals of the test body, which are gone by now.
    procSyahoStepInstall({});
    procNenchoKeisanInstall({});
    noticeScope_.reset();
}

void EngineCompany::setCalendar(int year, const std::vector<TDateTime>& bonusDates, int salaryMonth, int bonusRound)
{
    KaisyaDef.SyoriNen = year;
    KaisyaDef.Simebi = 20;
    KaisyaDef.Sikyubi = 25;
    KaisyaDef.KyuyoKaisiMM = 1;
    KaisyaDef.SyoyoKaisiKai = 1;
    double* sikyu = &KaisyaDef.KyuyoSikyu01;
    double* simebi = &KaisyaDef.KyuyoSimebi01;
    for (int m = 1; m <= 12; ++m) {
        // The days repeat Sikyubi and Simebi set above; change both places together.
        double pay = encodeDate(year, m, 25), close = encodeDate(year, m, 20);
        // Copied by byte offset from the first month's field, March landing 16 bytes in. This
        // relies on the twelve dates lying side by side in month order.
        std::memcpy(reinterpret_cast<char*>(sikyu) + (m - 1) * sizeof(double), &pay, sizeof pay);
        std::memcpy(reinterpret_cast<char*>(simebi) + (m - 1) * sizeof(double), &close, sizeof close);
    }
    double* bonus = &KaisyaDef.SyoyoSikyu01;
    for (int r = 0; r < 4; ++r) {
        // Slots without a date are written as 0, which clears rounds left by an earlier call. Pass
        // at most four dates, because SyoyoKaisuu takes the size of the list.
        const double d = r < int(bonusDates.size()) ? bonusDates[std::size_t(r)] : 0.0;
        std::memcpy(reinterpret_cast<char*>(bonus) + r * sizeof(double), &d, sizeof d);
    }
    setRecordText(KaisyaDef.SyoyoMei01, QStringLiteral("夏季賞与"));
    setRecordText(KaisyaDef.SyoyoMei02, QStringLiteral("冬季賞与"));
    KaisyaDef.SyoyoKaisuu = int(bonusDates.size());
    KaisyaDef.KyuyoSyoriMM = salaryMonth;
    KaisyaDef.SyoyoSyoriKai = bonusRound;
}

int EngineCompany::addEmployee(const Employee& e)
{
    db::Table t(company(), QStringLiteral("mSyain.DB"));
    t.append();
    t.field(QStringLiteral("SearchKey")).setAsInteger(e.key);
    // An empty code falls back to the key, so key 3 gets the code "3".
    t.field(QStringLiteral("SyainCD")).setAsString(e.code.isEmpty() ? QString::number(e.key) : e.code);
    t.field(QStringLiteral("SyainNM")).setAsString(QStringLiteral("社員%1").arg(e.key));
    t.field(QStringLiteral("KyuyoMeisai")).setAsInteger(e.kyuyoMeisai);
    t.field(QStringLiteral("SyoyoMeisai")).setAsInteger(e.syoyoMeisai);
    t.field(QStringLiteral("SyugyoKbn")).setAsInteger(e.syugyoKbn);
    // A date of 0 means not given: the field is left unset instead of receiving day zero.
    if (e.nyusyaDay > 0)
        t.field(QStringLiteral("NyusyaDay")).setAsDateTime(e.nyusyaDay);
    if (e.taisyokuDay > 0)
        t.field(QStringLiteral("TaisyokuDay")).setAsDateTime(e.taisyokuDay);
    if (e.kyusyokuEDay > 0)
        t.field(QStringLiteral("KyusyokuEDay")).setAsDateTime(e.kyusyokuEDay);
    t.field(QStringLiteral("NonSyoyoFlg")).setAsBoolean(e.nonSyoyo);
    t.field(QStringLiteral("NenchoSyori")).setAsInteger(e.nenchoSyori);
    t.field(QStringLiteral("WorkDaysMonth")).setAsFloat(e.workDaysMonth);
    t.field(QStringLiteral("WorkTimeMonth")).setAsFloat(e.workTimeMonth);
    t.field(QStringLiteral("Todohuken")).setAsInteger(13);
    t.field(QStringLiteral("Bumon")).setAsInteger(7);
    t.post();
    return e.key;
}

void EngineCompany::setFields(const QString& table, const QString& keyField, const QVariant& key,
                              const QVariantMap& fields)
{
    db::Table t(company(), table);
    // Edits the row if the key is found, otherwise appends one carrying that key. The write goes
    // through a table object of its own, so a test holding the same table open calls refresh()
    // afterwards.
    if (t.locate(keyField, {key}))
        t.edit();
    else {
        t.append();
        t.field(keyField).setValue(key);
    }
    for (auto it = fields.begin(); it != fields.end(); ++it)
        t.field(it.key()).setValue(it.value());
    t.post();
}

void EngineCompany::setKakutei(const QVariantMap& flags)
{
    db::Table t(company(), QStringLiteral("tKakutei.DB"));
    t.first();
    // A fatal assertion leaves this function alone; the calling test goes on.
    ASSERT_FALSE(t.eof());
    t.edit();
    for (auto it = flags.begin(); it != flags.end(); ++it)
        t.field(it.key()).setValue(it.value());
    t.post();
}

int EngineCompany::count(const QString& table, const QString& where, const QVariantMap& params)
{
    return test::rowCount(company(), table, where, params);
}

bool EngineCompany::runOne(int syainKey, int kind)
{
    // Kind 0 takes the open salary month and any other kind the open bonus round: after
    // setCalendar(2024, ..., 4, 1), kind 0 runs payment 4 and kind 1 payment 1.
    CurShikyuKai = kind == 0 ? KaisyaDef.KyuyoSyoriMM : KaisyaDef.SyoyoSyoriKai;
    CurDesignKey = 0;
    // First looks for an existing payslip; if there is none, the second call prepares a new one.
    // The 1 or 0 handed to the later steps tells them which case it is, and a failed calculation
    // is not written.
    const bool found = funcSyainChange(syainKey, kind, true, QStringLiteral("test"));
    if (!found)
        funcSyainChange(syainKey, kind, false, QStringLiteral("test"));
    procMeisaiDataRead(found ? 1 : 0);
    if (!funcMeisaiDataKeisan(found ? 1 : 0, kind, QStringLiteral("test")))
        return false;
    return funcMeisaiDataWrite(found ? 1 : 0, kind, QStringLiteral("test"));
}

}  // namespace wd::enginetest
