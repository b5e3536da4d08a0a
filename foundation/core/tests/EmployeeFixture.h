// A drive of its own for each test, with a small company: the product
// folder (alias KeltonHolder), one data folder (Kelton) and the work folder
// (KeltonTemp), and the employee tables the selection dialogs read, made
// from the company schema and filled row by row by the test.
#pragma once

#include "foundation/core/SysRecords.h"
#include "foundation/core/uGlobal.h"
#include "platform/core/datetime.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/testsupport/core/TableRows.h"
#include "schema/CompanySchema.h"

#include <QDir>
#include <QTemporaryDir>
#include <QVariantMap>
#include <gtest/gtest.h>

namespace wd::test {

// The program's company record, which the dialogs read and the tests set,
// put back as it was when the test ends.
class KeptCompanyRecord {
public:
    KeptCompanyRecord() : saved_(KaisyaDef) {}
    ~KeptCompanyRecord() { KaisyaDef = saved_; }
    KeptCompanyRecord(const KeptCompanyRecord&) = delete;
    KeptCompanyRecord& operator=(const KeptCompanyRecord&) = delete;

private:
    TKaisyaDef saved_;
};

class EmployeeFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(drive.isValid());
        qputenv("WAGEDESK_DRIVE", drive.path().toLocal8Bit());
        QDir root(drive.path());
        root.mkpath(QStringLiteral("Holdra/Kelton/Db/DAT001"));
        root.mkpath(QStringLiteral("Holdra/Kelton/Db/Temp"));
        productFolder = drive.path() + QStringLiteral("/Holdra/Kelton");
        dataFolder = productFolder + QStringLiteral("/Db/DAT001");
        tempFolder = productFolder + QStringLiteral("/Db/Temp");
        db::setAlias(QStringLiteral("KeltonHolder"), QStringLiteral("\\Holdra\\Kelton"));
        db::setAlias(QStringLiteral("Kelton"), QStringLiteral("\\Holdra\\Kelton\\Db\\DAT001"));
        db::setAlias(QStringLiteral("KeltonTemp"), QStringLiteral("\\Holdra\\Kelton\\Db\\Temp"), true);
        company = db::Database(QStringLiteral("Kelton"));
        for (const char* t : {"mSyain", "mBumon", "mPost", "mSichou", "tWMSyain", "tMeisaiDesign", "tMeisai",
                              "tTaihiKbn", "tFuyouSet", "tYukyu", "tSFuri", "mKaisya"})
            company.createTable(schema::tableDef(QString::fromLatin1(t)));
    }

    void TearDown() override
    {
        company = db::Database();
        db::closeFolder(dataFolder);
        db::closeFolder(tempFolder);
        db::closeFolder(productFolder);
        for (const char* a : {"Kelton", "KeltonTemp", "KeltonHolder"})
            db::removeAlias(QString::fromLatin1(a));
    }

    // One row; dates are given as TDateTime (double) values.
    void addRow(const QString& table, const QVariantMap& values) { appendRow(company, table, values); }

    struct Emp {
        int key;
        QString code;
        QString name;
        QString kana;
        int sex = 0;
        int bumon = 1;
        int town = 1;
        int state = 0;  // SyugyoKbn
        TDateTime birth = 0;
        TDateTime hired = 0;
        TDateTime retired = 0;
        QVariantMap more = {};
    };

    void addEmployee(const Emp& e)
    {
        QVariantMap v = e.more;
        v[QStringLiteral("SearchKey")] = e.key;
        v[QStringLiteral("SyainCD")] = e.code;
        v[QStringLiteral("SyainNM")] = e.name;
        v[QStringLiteral("SyainKN")] = e.kana;
        v[QStringLiteral("Sex")] = e.sex;
        v[QStringLiteral("Bumon")] = e.bumon;
        v[QStringLiteral("Town")] = e.town;
        v[QStringLiteral("SyugyoKbn")] = e.state;
        v[QStringLiteral("InportCode")] = QStringLiteral("IC%1").arg(e.key, 4, 10, QLatin1Char('0'));
        if (e.birth > 0)
            v[QStringLiteral("BirthDay")] = e.birth;
        if (e.hired > 0)
            v[QStringLiteral("NyusyaDay")] = e.hired;
        if (e.retired > 0)
            v[QStringLiteral("TaisyokuDay")] = e.retired;
        addRow(QStringLiteral("mSyain"), v);
    }

    // Departments of three levels: 1 (10, 11 (12)), 2 (20).
    void addDepartments()
    {
        const struct {
            int key;
            const char *cd1, *cd2, *cd3;
            int level;
            const char* name;
        } rows[] = {{1, "01", "", "", 0, "本社"},   {10, "01", "01", "", 1, "総務部"},
                    {11, "01", "02", "", 1, "営業部"}, {12, "01", "02", "01", 2, "営業一課"},
                    {2, "02", "", "", 0, "工場"}};
        for (const auto& r : rows) {
            const QString n = QString::number(r.level + 1);
            addRow(QStringLiteral("mBumon"), {{"SearchKey", r.key},
                                              {"BumonCD1", r.cd1},
                                              {"BumonCD2", r.cd2},
                                              {"BumonCD3", r.cd3},
                                              {"BumonLevel", r.level},
                                              {QStringLiteral("BumonNM") + n, QString::fromUtf8(r.name)}});
        }
    }

    // Keys of the rows a query on the company database returns (first column).
    QList<int> keysOf(db::Query& q)
    {
        QList<int> keys;
        for (q.open(); !q.eof(); q.next())
            keys << q.field(0).asInteger();
        q.close();
        return keys;
    }

    QTemporaryDir drive;
    QString productFolder, dataFolder, tempFolder;
    db::Database company;
};

}  // namespace wd::test
