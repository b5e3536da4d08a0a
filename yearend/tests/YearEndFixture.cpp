/*
 * Sets up and clears away the company that a year-end test runs against, and gives tests short
 * ways to fill, read and break its tables. SetUp makes the drive first, because the folders and
 * aliases used afterwards belong to it, then fills the data folder from a template built on the
 * first run, and last resets the global records. The helpers open their own table or query on
 * company(), so the fixture keeps nothing but the drive between calls.
 */
#include "yearend/tests/YearEndFixture.h"

#include "foundation/core/SysRecords.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGlobal.h"
#include "outside/numseal/numseal.h"
#include "platform/core/dynlib.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/testsupport/core/TableRows.h"
#include "schema/NewCompany.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstring>

namespace wd::yearend::test {

namespace {

// The company the set-up makes, once per test program.
QString templateFolder()
{
    // Being static, the folder outlives the single test and is removed when the program ends.
    static QTemporaryDir dir;
    return dir.path();
}
// Set only after the template is copied, so a first set-up that stops at an assertion leaves the
// next test to build it again.
bool templateMade = false;

}  // namespace

void YearEndCompany::SetUp()
{
    drive_ = std::make_unique<wd::test::CompanyDrive>();
    QDir().mkpath(drive_->dbFolder());
    createGengoTable(db::Database(QStringLiteral("KeltonHolder")));
    // The office key that seals the My Numbers of the tests.
    DynLib seal{QString::fromLatin1(numseal::kLibraryName)};
    const auto createKey = seal.function<numseal_create_key_fn>(numseal::kCreateKeySymbol);
    // The pointer is tested before the call, so a library without the symbol fails the test here
    // instead of calling null.
    ASSERT_TRUE(createKey && createKey());
    if (!templateMade) {
        MsgScript script;
        const QStringList params = {QStringLiteral("0"),      QStringLiteral("2025"), QStringLiteral("1"),
                                    QStringLiteral("株式会社年調"), QStringLiteral("ｶﾌﾞｼｷｶﾞｲｼｬﾈﾝﾁｮｳ"),
                                    QStringLiteral("0"),      QStringLiteral("20"),   QStringLiteral("25"),
                                    QStringLiteral(" 1"),     QStringLiteral("0"),    QStringLiteral("16")};
        ASSERT_TRUE(schema::funcNewCompanyMake(dataFolder(), params, QStringLiteral("test"))) << script.count();
        db::Database c = company();
        // One department for every employee of the tests.
        db::Table b(c, QStringLiteral("mBumon.DB"));
        // Key 1 is what Employee::bumon defaults to; it is appended only when the set-up has not
        // made it.
        if (!b.locate(QStringLiteral("SearchKey"), {1})) {
            b.append();
            b[QStringLiteral("SearchKey")].setAsInteger(1);
            b[QStringLiteral("BumonCD1")].setAsString(QStringLiteral("01"));
            b.post();
        }
        // Copied after the department is posted, so later tests get it too, and before any test
        // adds rows of its own.
        db::backupFile(dataFolder(), templateFolder());
        templateMade = true;
    } else {
        db::backupFile(templateFolder(), dataFolder());
    }

    // These records are globals shared by all tests of the program; without the clearing, a
    // GengoKubun changed by one test would reach the next.
    std::memset(&KaisyaDef, 0, sizeof KaisyaDef);
    std::memset(&SysDef, 0, sizeof SysDef);
    setRecordText(SysDef.DataPas, drive_->systemDataFolder());
    setRecordText(SysDef.OPCode, QStringLiteral("0001"));
    setRecordText(SysDef.OPName, QStringLiteral("担当者"));
    setRecordText(SysDef.PCName, QStringLiteral("PC01"));
    setRecordText(KaisyaDef.NendoNo, QStringLiteral("16"));
    setRecordText(KaisyaDef.KaisyaMei, QStringLiteral("株式会社年調"));
    KaisyaDef.SyoriNen = 2025;
    KaisyaDef.GengoKubun = 1;
    setKyuyoSimebi(KaisyaDef, 12, encodeDate(2025, 12, 20));
}

void YearEndCompany::TearDown()
{
    // dataFolder() dereferences drive_, so it must not be called after this.
    drive_.reset();
}

// Key 3 without code or name is stored as code "3" and name "社員3". The key is not looked up first,
// so the caller keeps keys distinct.
int YearEndCompany::addEmployee(const Employee& e)
{
    db::Table t(company(), QStringLiteral("mSyain.DB"));
    t.append();
    t[QStringLiteral("SearchKey")].setAsInteger(e.key);
    t[QStringLiteral("SyainCD")].setAsString(e.code.isEmpty() ? QString::number(e.key) : e.code);
    t[QStringLiteral("SyainNM")].setAsString(e.name.isEmpty() ? QStringLiteral("社員%1").arg(e.key) : e.name);
    t[QStringLiteral("Sex")].setAsInteger(e.sex);
    // A date of 0 stands for "not given" and leaves the field unwritten.
    if (e.birthDay > 0)
        t[QStringLiteral("BirthDay")].setAsDateTime(e.birthDay);
    t[QStringLiteral("SyugyoKbn")].setAsInteger(e.syugyoKbn);
    if (e.nyusyaDay > 0)
        t[QStringLiteral("NyusyaDay")].setAsDateTime(e.nyusyaDay);
    if (e.taisyokuDay > 0)
        t[QStringLiteral("TaisyokuDay")].setAsDateTime(e.taisyokuDay);
    t[QStringLiteral("NenchoSyori")].setAsInteger(e.nenchoSyori);
    t[QStringLiteral("GensenKbn")].setAsInteger(e.gensenKbn);
    t[QStringLiteral("Bumon")].setAsInteger(e.bumon);
    t.post();
    if (e.summaryRow)
        addRow(QStringLiteral("tFuyouSet.DB"), {{"Syain", e.key}, {"OtuRanKbn", e.gensenKbn == 1}});
    return e.key;
}

void YearEndCompany::setFields(const QString& table, const QString& keyField, const QVariant& key,
                               const QVariantMap& fields)
{
    db::Table t(company(), table);
    if (t.locate(keyField, {key})) {
        t.edit();
    } else {
        t.append();
        // An appended row has to be given its key; a located one already holds it.
        t.field(keyField).setValue(key);
    }
    for (auto it = fields.begin(); it != fields.end(); ++it)
        t.field(it.key()).setValue(it.value());
    t.post();
}

// Appends without looking for an existing row; setFields is the one that edits.
void YearEndCompany::addRow(const QString& table, const QVariantMap& fields)
{
    db::Table t(company(), table);
    t.append();
    for (auto it = fields.begin(); it != fields.end(); ++it)
        t.field(it.key()).setValue(it.value());
    t.post();
}

QVariant YearEndCompany::value(const QString& sql, const QVariantMap& params)
{
    return wd::test::firstValue(company(), sql, params);
}

int YearEndCompany::count(const QString& table, const QString& where, const QVariantMap& params)
{
    return wd::test::rowCount(company(), table, where, params);
}

QStringList YearEndCompany::rows(const QString& table)
{
    QStringList out;
    db::Table t(company(), table);
    for (t.first(); !t.eof(); t.next()) {
        QStringList cells;
        for (int i = 0; i < t.fieldCount(); ++i)
            cells << t.field(i).asString();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

void YearEndCompany::failInserts(const QString& table)
{
    // The table name becomes part of an unquoted trigger name, so it is passed without its
    // extension. Dropping fail_<table>_ins lifts the error.
    company().execSQL(QStringLiteral("CREATE TRIGGER fail_%1_ins BEFORE INSERT ON \"%1\" "
                                     "BEGIN SELECT RAISE(ABORT, 'injected'); END")
                          .arg(table));
}

void YearEndCompany::failUpdates(const QString& table)
{
    // The trigger fires per row, so an UPDATE that matches no row still succeeds.
    company().execSQL(QStringLiteral("CREATE TRIGGER fail_%1_upd BEFORE UPDATE ON \"%1\" "
                                     "BEGIN SELECT RAISE(ABORT, 'injected'); END")
                          .arg(table));
}

}  // namespace wd::yearend::test
