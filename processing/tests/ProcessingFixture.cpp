/*
 * Builds the company the processing tests run on and gives them ways to write and read its tables.
 * SetUp lays the files on the temporary drive, points the database aliases at them, resets the
 * engine's globals, and then attaches the notice and the social-insurance step; TearDown undoes
 * the engine's part. The state lives in two places, the table rows and the global KaisyaDef
 * record. Some helpers change only one of them, while salaryMonthsDone moves both together. A
 * derived fixture calls this SetUp first, because the reset wipes values set earlier.
 */
#include "processing/tests/ProcessingFixture.h"

#include "engine/dmMeisai.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGlobal.h"
#include "kubun/tests/KubunFixture.h"
#include "platform/db/Query.h"
#include "platform/testsupport/core/BackupSlots.h"
#include "platform/testsupport/core/CompanyDrive.h"
#include "platform/testsupport/core/TableRows.h"
#include "schema/tests/CompanyTemplate.h"
#include "socialins/SyahoEngineStep.h"
#include "socialins/uSyaho.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstring>

namespace wd::processing::test {

bool ScriptedNotice::message(const QString& text, int kind)
{
    // The text is inserted last, so a percent sign in it is not taken for a placeholder.
    messages.append(QStringLiteral("%1:%2").arg(kind).arg(text));
    // The hook is emptied before it is called, so it runs once even if it raises a confirmation
    // itself. It runs before an answer is taken and may still change the queue.
    if (kind == MsgKind::Confirmation && whileConfirming)
        std::exchange(whileConfirming, {})();
    // Only confirmations use up answers; other kinds return true and leave the queue as it is.
    if (kind != MsgKind::Confirmation || answers.empty())
        return true;
    const bool a = answers.front();
    answers.pop_front();
    return a;
}

void ScriptedNotice::databaseError(const db::DbError& error, const QString& caption, const QString& routine)
{
    // The three texts are filled in by one call, so placeholders inside an error message stay as
    // they are.
    errors.append(QStringLiteral("%1(%2) %3").arg(caption, routine, error.message()));
}

// On failure this records the reasons as a test failure and returns an empty path, on which SetUp
// stops.
QString installedKubunFolder()
{
    QStringList errors;
    const QString folder = wd::test::installedKubunFolder(QStringLiteral("processing-drive"), &errors);
    if (folder.isEmpty())
        ADD_FAILURE() << errors.join(QLatin1Char('\n')).toStdString();
    return folder;
}

// Has to name the same folder as SysDef.DataPas in setCompanyGlobals, which gives it without the
// drive.
QString ProcessingCompany::dataFolder() const
{
    return drive_.path() + QStringLiteral("/Holdra/Kelton/DB/DAT001");
}

void setCompanyGlobals()
{
    // Both records are cleared as raw bytes, so a field not set below is 0, including the
    // insurance switches and rates.
    std::memset(static_cast<void*>(&KaisyaDef), 0, sizeof KaisyaDef);
    std::memset(static_cast<void*>(&SysDef), 0, sizeof SysDef);
    setRecordText(SysDef.DataPas, QStringLiteral("\\Holdra\\Kelton\\DB\\DAT001"));
    TKaisyaDef& k = KaisyaDef;
    // R06 is Reiwa 6, the same year as SyoriNen 2024 and the dates below; the three change
    // together.
    setRecordText(k.NendoNo, QStringLiteral("R06"));
    k.KihonKyuHasuu = 1;
    k.SyoriNen = 2024;
    k.GengoKubun = 1;
    k.Simebi = 20;
    k.Sikyubi = 25;
    k.KyuyoKaisiMM = 1;
    k.SyoyoKaisiKai = 1;
    k.SyahoKaisiMM = 1;
    k.KisoTaisyo = 1;
    k.KyuyoTaisyoMM = 1;
    for (int m = 1; m <= 12; ++m) {
        setKyuyoSikyu(k, m, encodeDate(2024, m, 25));
        setKyuyoSimebi(k, m, encodeDate(2024, m, 20));
        setSyahoMM(k, m, m);
    }
    // Names only: SyoyoKaisuu stays 0, a year without bonus rounds, until setBonusRounds is
    // called.
    setSyoyoMei(k, 1, QStringLiteral("夏季賞与"));
    setSyoyoMei(k, 2, QStringLiteral("冬季賞与"));
    CurDesignKey = 0;
    CurShikyuKai = 0;
    // Makes the next test open the engine's tables again, on its own drive.
    EngineReady = false;
    CurMeisai = TMeisai();
    socialins::SyahoWorkYY = socialins::SyahoWorkMM = 0;
}

void ProcessingCompany::SetUp()
{
    const QString installed = installedKubunFolder();
    ASSERT_FALSE(installed.isEmpty());
    wd::test::copyInitialData(drive_.path() + QStringLiteral("/Holdra/Kelton/InitDat"));
    // Creates only the parent folder; makeTestCompany is given the company's own folder below it.
    QDir().mkpath(drive_.path() + QStringLiteral("/Holdra/Kelton/DB"));
    ASSERT_TRUE(schema::test::makeTestCompany(dataFolder(), QStringLiteral("test")));
    // The alias company() opens. It is set again for each test because the drive is a new
    // temporary folder.
    db::setAlias(QStringLiteral("Kelton"), dataFolder());
    db::setAlias(QStringLiteral("KeltonKubun"), installed);

    setCompanyGlobals();
    noticeScope_ = std::make_unique<EngineNoticeScope>(notice_);
    socialins::procSyahoStepRegister();
}

void ProcessingCompany::TearDown()
{
    funcTableClose(QStringLiteral("test"));
    procMeisaiModuleFree();
    procSyahoStepInstall({});
    // Released last, so that what closing the tables reports still reaches notice_.
    noticeScope_.reset();
}

int ProcessingCompany::addEmployee(const Employee& e)
{
    db::Table t(company(), QStringLiteral("mSyain.DB"));
    t.append();
    t.field(QStringLiteral("SearchKey")).setAsInteger(e.key);
    // Without a code the key is padded to four digits: key 1 becomes 0001.
    t.field(QStringLiteral("SyainCD")).setAsString(e.code.isEmpty() ? QString::asprintf("%04d", e.key) : e.code);
    t.field(QStringLiteral("SyainNM")).setAsString(QStringLiteral("社員%1").arg(e.key));
    t.field(QStringLiteral("KyuyoMeisai")).setAsInteger(e.kyuyoMeisai);
    t.field(QStringLiteral("SyoyoMeisai")).setAsInteger(e.syoyoMeisai);
    t.field(QStringLiteral("SyugyoKbn")).setAsInteger(e.syugyoKbn);
    // A date of 0 means not given: the hiring date falls back to 1 April 2015, and the leaving
    // date is left unset.
    t.field(QStringLiteral("NyusyaDay")).setAsDateTime(e.nyusyaDay > 0 ? e.nyusyaDay : encodeDate(2015, 4, 1));
    if (e.taisyokuDay > 0)
        t.field(QStringLiteral("TaisyokuDay")).setAsDateTime(e.taisyokuDay);
    t.field(QStringLiteral("NonSyoyoFlg")).setAsBoolean(e.nonSyoyo);
    t.field(QStringLiteral("SikyuKbn")).setAsInteger(e.sikyuKbn);
    t.field(QStringLiteral("WorkDaysMonth")).setAsFloat(e.workDaysMonth);
    t.field(QStringLiteral("WorkTimeMonth")).setAsFloat(168);
    // Matches the tHoken row 13 that the history tests fill with health rates.
    t.field(QStringLiteral("Todohuken")).setAsInteger(13);
    t.field(QStringLiteral("Bumon")).setAsInteger(1);
    t.field(QStringLiteral("SyoukyuMM")).setAsInteger(e.syoukyuMM);
    t.field(QStringLiteral("JyugyoinKbn")).setAsInteger(2);
    t.post();
    return e.key;
}

void ProcessingCompany::setFields(const QString& table, const QString& keyField, const QVariant& key,
                                  const QVariantMap& fields)
{
    db::Table t(company(), table);
    // Fields not named keep their values in an existing row. In an appended row only the key and
    // the named fields are set.
    if (t.locate(keyField, {key})) {
        t.edit();
    } else {
        t.append();
        t.field(keyField).setValue(key);
    }
    for (auto it = fields.begin(); it != fields.end(); ++it)
        t.field(it.key()).setValue(it.value());
    t.post();
}

void ProcessingCompany::setKakutei(const QVariantMap& flags)
{
    // The flags live in the single row 1, so successive calls add up; a flag goes back only when
    // it is passed as false.
    setFields(QStringLiteral("tKakutei.DB"), QStringLiteral("SearchKey"), 1, flags);
}

void ProcessingCompany::closingOnTheTwentieth(int last)
{
    setFields(QStringLiteral("mBumon.DB"), QStringLiteral("SearchKey"), 1, {{"BumonCD1", "01"}});
    // The year's row starts from January's closing and pay dates, which agree with the calendar in
    // setCompanyGlobals.
    setFields(QStringLiteral("tSGCont.db"), QStringLiteral("SyoriYY"), 2024,
              {{"FirstSimebi", encodeDate(2024, 1, 20)}, {"FirstSikyuu", encodeDate(2024, 1, 25)}, {"SimebiDD", 20}});
    salaryMonthsDone(last);
}

void ProcessingCompany::addUnitPrice(int syain, int item, int price)
{
    db::Table t(company(), QStringLiteral("tSKoteiT.DB"));
    t.append();
    // RowID is fixed at 1 and the row is appended without a search, so this is meant for one call
    // per employee.
    for (const auto& [field, v] : std::initializer_list<std::pair<const char*, int>>{
             {"Syain", syain}, {"RowID", 1}, {"SikyuKbn", 0}, {"KomokuKbn", 0}, {"Komoku", item}, {"Tanka", price}})
        t.field(QLatin1String(field)).setAsInteger(v);
    t.post();
}

void ProcessingCompany::salaryMonthsDone(int last, int open)
{
    QVariantMap flags;
    for (int m = 1; m <= last; ++m) {
        flags.insert(QStringLiteral("KyuyoStart%1").arg(m), true);
        flags.insert(QStringLiteral("KyuyoKakutei%1").arg(m), true);
    }
    // For (6, 7), months 1 to 6 are started and finalised, 7 is only started, and the month in
    // process is 7. For (6) it stays 6.
    if (open > 0)
        flags.insert(QStringLiteral("KyuyoStart%1").arg(open), true);
    setKakutei(flags);
    KaisyaDef.KyuyoSyoriMM = open > 0 ? open : last;
}

QVariant ProcessingCompany::value(const QString& sql, const QVariantMap& params)
{
    return wd::test::firstValue(company(), sql, params);
}

int ProcessingCompany::count(const QString& table, const QString& where, const QVariantMap& params)
{
    return wd::test::rowCount(company(), table, where, params);
}

int ProcessingCompany::counter(const QString& name)
{
    // The counter's name is the column name in mReCount.
    return value(QStringLiteral("SELECT %1 FROM mReCount").arg(name)).toInt();
}

void ProcessingCompany::setBonusRounds(const std::vector<TDateTime>& dates)
{
    // Rounds beyond the given dates are set to 0, which clears what an earlier call left. There is
    // room for four rounds, so dates may hold at most four.
    for (int r = 1; r <= 4; ++r)
        setSyoyoSikyu(KaisyaDef, r, r <= int(dates.size()) ? dates[std::size_t(r - 1)] : 0.0);
    KaisyaDef.SyoyoKaisuu = int(dates.size());
}

QStringList ProcessingCompany::tableContents()
{
    return wd::test::tableRows(company());
}

QMap<QString, QByteArray> ProcessingCompany::backupSlots()
{
    return wd::test::slotFiles(dataFolder());
}

}  // namespace wd::processing::test
