#include "socialins/tests/SyahoFixture.h"

#include "foundation/core/uGlobal.h"
#include "kubun/tests/KubunFixture.h"
#include "platform/db/Query.h"
#include "schema/CompanySchema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <cstring>

namespace wd::socialins::test {

QString officialTablesDir()
{
    return QStringLiteral(WD_OFFICIAL_TABLES);
}

std::vector<OfficialGrade> readOfficialTable(const QString& relativePath)
{
    std::vector<OfficialGrade> grades;
    QFile f(officialTablesDir() + QLatin1Char('/') + relativePath);
    if (!f.open(QIODevice::ReadOnly))
        return grades;
    static const QRegularExpression entry(QStringLiteral("^\\s*(-\\s*)?(\\w+):\\s*(\\S+)\\s*$"));
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QRegularExpressionMatch m = entry.match(QString::fromUtf8(raw));
        if (!m.hasMatch())
            continue;
        const QString key = m.captured(2);
        const QString value = m.captured(3);
        if (key == QLatin1String("grade"))
            grades.push_back({value.toInt(), 0, 0});
        else if (!grades.empty() && key == QLatin1String("amount"))
            grades.back().amount = value.toLongLong();
        else if (!grades.empty() && key == QLatin1String("lowerLimit"))
            grades.back().lowerLimit = value == QLatin1String("null") ? 0 : value.toLongLong();
    }
    return grades;
}

std::vector<OfficialGrade> officialHealth2016()
{
    return readOfficialTable(QStringLiteral("health-insurance/standard-monthly-remuneration-tables/2016-04-01.yaml"));
}

std::vector<OfficialGrade> officialPension2016()
{
    return readOfficialTable(QStringLiteral("pension/standard-monthly-remuneration-tables/2016-10-01.yaml"));
}

std::vector<OfficialGrade> officialPension2020()
{
    return readOfficialTable(QStringLiteral("pension/standard-monthly-remuneration-tables/2020-09-01.yaml"));
}

const OfficialGrade& officialBand(const std::vector<OfficialGrade>& table, qint64 amount)
{
    const OfficialGrade* found = &table.front();
    for (const OfficialGrade& g : table)
        if (g.lowerLimit <= amount)
            found = &g;
    return *found;
}

void layGradeEdition(db::Database kubun, const QString& name, const std::vector<OfficialGrade>& health,
                     const std::vector<OfficialGrade>& pension)
{
    db::TableDef def;
    def.name = name;
    def.fields = {{QStringLiteral("KenkoLevel"), db::FieldType::Integer},
                  {QStringLiteral("KonenLevel"), db::FieldType::Integer},
                  {QStringLiteral("HyojunGaku"), db::FieldType::Currency},
                  {QStringLiteral("HousyuHaniStart"), db::FieldType::Currency},
                  {QStringLiteral("HousyuHaniEnd"), db::FieldType::Currency}};
    kubun.createTable(def, true);
    db::Table t(kubun, name);
    for (size_t i = 0; i < health.size(); ++i) {
        int konen = 0;
        for (const OfficialGrade& p : pension)
            if (p.amount == health[i].amount)
                konen = p.grade;
        t.append();
        t[QStringLiteral("KenkoLevel")].setAsInteger(health[i].grade);
        t[QStringLiteral("KonenLevel")].setAsInteger(konen);
        t[QStringLiteral("HyojunGaku")].setAsCurrency(double(health[i].amount));
        t[QStringLiteral("HousyuHaniStart")].setAsCurrency(double(health[i].lowerLimit));
        t[QStringLiteral("HousyuHaniEnd")].setAsCurrency(i + 1 < health.size() ? double(health[i + 1].lowerLimit) : 0);
        t.post();
    }
}

QString installedKubunFolder()
{
    QStringList errors;
    const QString folder = wd::test::installedKubunFolder(QStringLiteral("socialins-drive"), &errors);
    if (folder.isEmpty())
        ADD_FAILURE() << errors.join(QLatin1Char('\n')).toStdString();
    return folder;
}

// ---------------------------------------------------------------- fixture

void SyahoTest::SetUp()
{
    ASSERT_TRUE(companyDir.isValid() && kubunDir.isValid());
    company = db::Database(companyDir.path());
    kubun = db::Database(kubunDir.path());
    const QString installedFolder = installedKubunFolder();
    ASSERT_FALSE(installedFolder.isEmpty());
    installed = db::Database(installedFolder);
    grades = GradeTable(installed);
    for (const char* table : {"tSyaho", "mSyain", "mKoumoku", "tSTukin", "tHoken", "tKakutei", "mReCount",
                              "tBeforeMeisai", "tBeforeHoken"})
        company.createTable(schema::tableDef(QLatin1String(table)));
    {
        db::Table t(company, QStringLiteral("mReCount.db"));
        t.append();
        t[QStringLiteral("SYAHO")].setAsInteger(0);
        t.post();
        db::Table k(company, QStringLiteral("tKakutei.DB"));
        k.append();
        k[QStringLiteral("SearchKey")].setAsInteger(1);
        k.post();
        db::Table h(company, QStringLiteral("tHoken.db"));
        h.append();
        h[QStringLiteral("SearchKey")].setAsInteger(13);
        h[QStringLiteral("KihonKyuyoS")].setAsFloat(40.0);
        h[QStringLiteral("TokuteiKyuyoS")].setAsFloat(9.9);
        h[QStringLiteral("KihonKyuyoB")].setAsFloat(40.5);
        h[QStringLiteral("TokuteiKyuyoB")].setAsFloat(9.4);
        h.post();
    }

    std::memset(static_cast<void*>(&KaisyaDef), 0, sizeof KaisyaDef);
    TKaisyaDef& k = KaisyaDef;
    k.SyoriNen = 2024;
    k.SyahoKaisiMM = 1;
    std::int32_t* months[12] = {&k.SyahoMM01, &k.SyahoMM02, &k.SyahoMM03, &k.SyahoMM04, &k.SyahoMM05, &k.SyahoMM06,
                                &k.SyahoMM07, &k.SyahoMM08, &k.SyahoMM09, &k.SyahoMM10, &k.SyahoMM11, &k.SyahoMM12};
    double* paid[12] = {&k.KyuyoSikyu01, &k.KyuyoSikyu02, &k.KyuyoSikyu03, &k.KyuyoSikyu04,
                        &k.KyuyoSikyu05, &k.KyuyoSikyu06, &k.KyuyoSikyu07, &k.KyuyoSikyu08,
                        &k.KyuyoSikyu09, &k.KyuyoSikyu10, &k.KyuyoSikyu11, &k.KyuyoSikyu12};
    double* closed[12] = {&k.KyuyoSimebi01, &k.KyuyoSimebi02, &k.KyuyoSimebi03, &k.KyuyoSimebi04,
                          &k.KyuyoSimebi05, &k.KyuyoSimebi06, &k.KyuyoSimebi07, &k.KyuyoSimebi08,
                          &k.KyuyoSimebi09, &k.KyuyoSimebi10, &k.KyuyoSimebi11, &k.KyuyoSimebi12};
    for (int m = 1; m <= 12; ++m) {
        *months[m - 1] = m;
        *paid[m - 1] = encodeDate(2024, m, 25);
        *closed[m - 1] = encodeDate(2024, m, daysInMonth(2024, m));
    }
    k.Simebi = 99;
    k.KyuyoKaisiMM = 1;
    k.SyahoNen = 202401;
    k.KisoTaisyo = 1;
    k.KenpoJoin = true;
    k.KounenJoin = true;
    k.KaigoSRitu = 8.0;
    k.KaigoBRitu = 8.0;
    k.KounenSKRitu = 91.5;
    k.KounenBKRitu = 91.5;
    SyahoWorkYY = SyahoWorkMM = SyahoRepKind = 0;
    SyahoParm = TSyahoParm{};
}

void SyahoTest::TearDown()
{
    grades = GradeTable();
    company = db::Database();
    kubun = db::Database();
    installed = db::Database();
    db::closeFolder(companyDir.path());
    db::closeFolder(kubunDir.path());
}

void SyahoTest::requireOfficialTables()
{
    if (officialHealth2016().empty() || officialPension2016().empty() || officialPension2020().empty())
        FAIL() << "the official grade tables are missing from " << officialTablesDir().toStdString();
}

namespace {

qint64 scalar(const db::Database& db, const QString& sql, qint64 value)
{
    db::Query q(db, sql);
    q.bind(QStringLiteral("V"), value);
    q.open();
    EXPECT_FALSE(q.eof()) << sql.toStdString() << ' ' << value;
    return q.eof() ? 0 : q.field(0).asLargeInt();
}

}  // namespace

qint64 SyahoTest::healthAmount(int grade)
{
    return scalar(installed, QStringLiteral("SELECT HyojunGaku FROM tRyogakuHyo2020B WHERE KenkoLevel = :V"), grade);
}

qint64 SyahoTest::healthStandard(qint64 amount)
{
    return scalar(installed,
                  QStringLiteral("SELECT HyojunGaku FROM tRyogakuHyo2020B WHERE HousyuHaniStart <= :V "
                                 "ORDER BY KenkoLevel DESC LIMIT 1"),
                  amount);
}

qint64 SyahoTest::pensionStandard(qint64 amount)
{
    // Below the first pension band its lowest grade, above the last its top.
    return scalar(installed,
                  QStringLiteral("SELECT HyojunGaku FROM tRyogakuHyo2020B WHERE KonenLevel > 0 "
                                 "AND (HousyuHaniStart <= :V OR KonenLevel = 1) ORDER BY KenkoLevel DESC LIMIT 1"),
                  amount);
}

int SyahoTest::healthGrade(qint64 amount)
{
    return int(scalar(installed,
                      QStringLiteral("SELECT KenkoLevel FROM tRyogakuHyo2020B WHERE HousyuHaniStart <= :V "
                                     "ORDER BY KenkoLevel DESC LIMIT 1"),
                      amount));
}

TSyahoSyain SyahoTest::addEmployee(int key, const QVariantMap& fields)
{
    QVariantMap values{{QStringLiteral("SearchKey"), key},
                       {QStringLiteral("SyugyoKbn"), 0},
                       {QStringLiteral("BirthDay"), QDate(1980, 4, 10)},
                       {QStringLiteral("KenkoFlg"), true},
                       {QStringLiteral("KonenFlg"), true},
                       {QStringLiteral("KenkoGetDay"), QDate(2020, 4, 1)},
                       {QStringLiteral("KonenGetDay"), QDate(2020, 4, 1)},
                       {QStringLiteral("SikyuKbn"), 0},
                       {QStringLiteral("WorkDaysMonth"), 21.0},
                       {QStringLiteral("Todohuken"), 13},
                       {QStringLiteral("KenkoHoken_A"), 300000.0},
                       {QStringLiteral("KonenHoken_A"), 300000.0},
                       {QStringLiteral("Housyu"), 300000.0},
                       {QStringLiteral("JyuzenY"), 2023},
                       {QStringLiteral("JyuzenM"), 9}};
    for (auto it = fields.begin(); it != fields.end(); ++it)
        values[it.key()] = it.value();
    db::Table t(company, QStringLiteral("mSyain.DB"));
    t.append();
    for (auto it = values.begin(); it != values.end(); ++it)
        t.field(it.key()).setValue(it.value());
    t.post();
    return employee(key);
}

TSyahoSyain SyahoTest::employee(int key)
{
    db::Table t(company, QStringLiteral("mSyain.DB"));
    EXPECT_TRUE(t.locate(QStringLiteral("SearchKey"), {key}));
    return funcSyahoSyainRead(t);
}

void SyahoTest::runMonth(int m, const TSyahoSyain& e, qint64 kinsen, qint64 fixed, double worked, double absent)
{
    TSyahoMeisai meisai;
    meisai.SyainKey = e.SearchKey;
    meisai.HousyuKinsen = yen(kinsen);
    meisai.KoteiChingin = yen(fixed);
    meisai.KisoNissu1 = worked;
    meisai.KisoNissu2 = absent;
    runMonth(m, e, meisai);
}

void SyahoTest::runMonth(int m, const TSyahoSyain& e, TSyahoMeisai& meisai)
{
    KaisyaDef.KyuyoSyoriMM = m;
    procSyahoYMSet();
    SyahoRun run(company, grades, kubun, QString());
    ASSERT_TRUE(funcSyahoKeisan(run, m, meisai, e));
}

QVariant SyahoTest::rowValue(int syainKey, int year, int month, const QString& field)
{
    db::Table t(company, QStringLiteral("tSyaho.db"));
    t.setIndexName(QStringLiteral("SyainIndex"));
    if (!t.findKey({syainKey, year, month}))
        return QVariant();
    return t.field(field).value();
}

bool SyahoTest::rowExists(int syainKey, int year, int month)
{
    return rowValue(syainKey, year, month, QStringLiteral("SearchKey")).isValid();
}

void SyahoTest::setRowValue(int syainKey, int year, int month, const QString& field, const QVariant& value)
{
    db::Table t(company, QStringLiteral("tSyaho.db"));
    t.setIndexName(QStringLiteral("SyainIndex"));
    ASSERT_TRUE(t.findKey({syainKey, year, month}));
    t.edit();
    t.field(field).setValue(value);
    t.post();
}

void SyahoTest::setClosed(int month, bool closed)
{
    db::Table k(company, QStringLiteral("tKakutei.DB"));
    k.first();
    k.edit();
    k.field(QStringLiteral("KyuyoKakutei%1").arg(month)).setAsBoolean(closed);
    k.post();
}

}  // namespace wd::socialins::test
