// A drive of its own for each test, with the product folder's initial data
// and Version.ini, a work folder, and company folders of older data
// versions made from one new company per test program.
#pragma once

#include "dataselect/versionup/ChainTable.h"
#include "dataselect/versionup/LayoutRecord.h"
#include "dataselect/versionup/StepFrame.h"
#include "dataselect/versionup/VersionUpUi.h"
#include "dataselect/versionup/fixtures/OlderFolder.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uDicClass.h"
#include "platform/core/paths.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/testsupport/core/CompanyDrive.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <tuple>

namespace wd::versionup::test {

using namespace wd::test;

inline const QString kCaption = QStringLiteral("データ選択");

class VersionUpTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        sourceDir_ = new QTemporaryDir;
        CompanyDrive drive;
        fixtures::makeSourceCompany(sourceDir_->path() + QStringLiteral("/NEW"));
    }
    static void TearDownTestSuite()
    {
        delete sourceDir_;
        sourceDir_ = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(drive.isValid());
        QDir().mkpath(drive.productFolder() + QStringLiteral("/Db/Temp"));
        versionUpUi() = {};
    }
    void TearDown() override
    {
        setFaultHook({});
        versionUpUi() = {};
    }

    static QString source() { return sourceDir_->path() + QStringLiteral("/NEW"); }
    QString folder() const { return drive.dataFolder(); }

    // The data folder at a data version: the new company's rows in that
    // version's layouts, or only the single rows.
    void buildAt(int version, fixtures::Rows rows = fixtures::Rows::Company)
    {
        fixtures::buildFolderAt(folder(), version, rows, source());
        db::closeFolder(folder());
    }

    db::Database db() const { return db::Database(folder()); }

    int version() const
    {
        db::Table k(db(), QStringLiteral("mKaisya"));
        k.first();
        const db::Field v = k.findField(QStringLiteral("Version"));
        return v.isValid() ? v.asInteger() : 0;
    }

    QVariant value(const QString& sql) const
    {
        db::Query q(db(), sql);
        q.open();
        return q.isEmpty() ? QVariant() : q.field(0).value();
    }

    void exec(const QString& sql) const { db::Database(folder()).execSQL(sql); }
    QString text(const QString& sql) const { return value(sql).toString(); }
    int number(const QString& sql) const { return value(sql).toInt(); }
    double amount(const QString& sql) const { return value(sql).toDouble(); }
    void insert(const QString& table, const QVariantMap& values) const
    {
        fixtures::insertRow(folder(), table, values);
    }

    // Every table's layout and rows, as text, for "nothing else changed".
    QMap<QString, QString> contents(const QStringList& skip = {}) const
    {
        QMap<QString, QString> out;
        const db::Database d = db();
        for (const QString& t : d.tableNames()) {
            if (skip.contains(t, Qt::CaseInsensitive))
                continue;
            QString text;
            for (const db::FieldDef& f : d.tableDef(t).fields)
                text += QStringLiteral("%1:%2:%3 ").arg(f.name).arg(int(f.type)).arg(f.size);
            db::Query q(d, QStringLiteral("SELECT * FROM \"%1\" ORDER BY _rowid_").arg(t));
            for (q.open(); !q.eof(); q.next())
                for (int i = 0; i < q.fieldCount(); ++i)
                    text += QLatin1Char('|') + q.field(i).asString();
            out.insert(t, text);
        }
        return out;
    }

    // The files of a folder and its sub-folders, the lock file left out.
    static QMap<QString, QByteArray> files(const QString& folder)
    {
        QMap<QString, QByteArray> s = folderSnapshot(folder);
        for (auto it = s.begin(); it != s.end();)
            it = it.key().endsWith(QLatin1String("PARADOX.LCK"), Qt::CaseInsensitive) ? s.erase(it) : std::next(it);
        return s;
    }

    static bool emptyFolder(const QString& path)
    {
        return QDir(path).entryList(QDir::Files | QDir::Hidden).isEmpty();
    }

    // Runs the chain's steps due above data version from up to to on the
    // folder; a step that fails or shows anything fails the test.
    void runChain(int from, int to)
    {
        MsgScript script;
        for (const ChainRow& row : chainTable()) {
            const int due = row.writes ? row.writes : row.runsBelow;
            if (due <= from)
                continue;
            if (due > to)
                break;
            ASSERT_TRUE(row.run(folder(), QStringLiteral("データ選択")))
                << row.routine << (script.count() ? qPrintable(script.shown().last().text) : "");
        }
        EXPECT_EQ(script.count(), 0);
    }

    // Every payroll table of the folder has its fields of that data
    // version, by name and type, in order.
    void expectPayrollLayoutsOf(int version) const
    {
        const db::Database d = db();
        for (const db::TableDef& t : payrollTablesAt(version)) {
            ASSERT_TRUE(d.tableExists(t.name)) << qPrintable(t.name);
            QStringList want, have;
            for (const db::FieldDef& f : t.fields)
                want << QStringLiteral("%1:%2").arg(f.name.toLower()).arg(int(f.type));
            for (const db::FieldDef& f : d.tableDef(t.name).fields)
                have << QStringLiteral("%1:%2").arg(f.name.toLower()).arg(int(f.type));
            EXPECT_EQ(have.join(' ').toStdString(), want.join(' ').toStdString()) << qPrintable(t.name);
        }
    }

    // The rows of a query as "a:b | c:d": an empty value "-", a flag 0 or 1.
    std::string rows(const QString& sql) const
    {
        QStringList out;
        db::Query q(db(), sql);
        for (q.open(); !q.eof(); q.next()) {
            QStringList cells;
            for (int i = 0; i < q.fieldCount(); ++i) {
                const QVariant v = q.field(i).value();
                cells << (v.isNull() ? QStringLiteral("-")
                          : v.typeId() == QMetaType::Bool ? QString::number(v.toBool() ? 1 : 0)
                                                           : q.field(i).asString());
            }
            out << cells.join(QLatin1Char(':'));
        }
        return out.join(QStringLiteral(" | ")).toStdString();
    }
    void employee(int key, const QVariantMap& more = {})
    {
        QVariantMap v{{"SearchKey", key}, {"SyainCD", QString::number(key)}, {"InportCode", QString::number(key)},
                      {"Bumon", 1}, {"SyugyoKbn", 0}, {"SikyuKbn", 0}};
        for (auto it = more.begin(); it != more.end(); ++it)
            v.insert(it.key(), it.value());
        insert(QStringLiteral("mSyain"), v);
    }
    // Runs a step and fails the test with the message it showed.
    void run(StepFn step)
    {
        MsgScript script;
        ASSERT_TRUE(step(folder(), kCaption)) << (script.count() ? qPrintable(script.shown().last().text) : "");
        EXPECT_EQ(script.count(), 0) << qPrintable(script.shown().last().text);
    }

    CompanyDrive drive;

private:
    static inline QTemporaryDir* sourceDir_ = nullptr;
};


// A test whose steps read the installation's code tables: a postal table,
// a grade table of two grades and the commuting limits, laid in the
// product folder's Db\Kubun.
class CodeTablesTest : public VersionUpTest {
protected:
    void SetUp() override
    {
        VersionUpTest::SetUp();
        QDir().mkpath(kubun());
        db::Database d(kubun());
        d.createTable(tTownTableDef(), true);
        using namespace db;
        d.createTable({QStringLiteral("tRyogakuHyo2007.DB"),
                       {fInteger("KenkoLevel"), fCurrency("HyojunGaku"), fCurrency("HousyuHaniStart")},
                       {{QStringLiteral("PrimaryIndex"), {QStringLiteral("KenkoLevel")}, IndexKind::Primary}}},
                      true);
        d.createTable({QStringLiteral("rKotsu.DB"),
                       {fInteger("ID"), fString("NAME", 40), fCurrency("Hikazei")},
                       {{QStringLiteral("PrimaryIndex"), {QStringLiteral("ID")}, IndexKind::Primary}}},
                      true);
        for (const auto& [level, amount, start] : {std::tuple{1, 58000, 0}, {22, 300000, 290000}})
            fixtures::insertRow(kubun(), QStringLiteral("tRyogakuHyo2007"),
                                {{"KenkoLevel", level}, {"HyojunGaku", amount}, {"HousyuHaniStart", start}});
    }
    void TearDown() override
    {
        db::closeFolder(kubun());
        VersionUpTest::TearDown();
    }
    static QString kubun() { return paths::resolve(QStringLiteral("\\Holdra\\Kelton\\Db\\Kubun")); }
    void town(const QString& top, const QString& prefecture)
    {
        db::Database(kubun()).execSQL(QStringLiteral("DELETE FROM tTown"));
        fixtures::insertRow(kubun(), QStringLiteral("tTown"), {{"SearchKey", 1}, {"YubinTop", top}, {"Address1", prefecture}});
    }

    // A folder of the single rows walks the chain from one version to
    // another: each step fails once after its work, leaving the folder as
    // it was, then runs.
    void walkFailingSteps(int from, int to)
    {
        buildAt(from, fixtures::Rows::Bare);
        fixtures::addEmployees(folder(), 2);
        int before = from;
        for (const ChainRow& row : chainTable()) {
            if (row.writes <= from || row.writes > to)
                continue;
            SCOPED_TRACE(row.routine);
            const auto kept = contents();
            setFaultHook([&](const QString& p) { return p == QStringLiteral("work:") + QLatin1String(row.routine); });
            {
                MsgScript script;
                EXPECT_FALSE(row.run(folder(), kCaption));
            }
            db::closeFolder(folder());
            EXPECT_EQ(contents(), kept);
            EXPECT_EQ(version(), before);
            setFaultHook({});
            MsgScript script;
            ASSERT_TRUE(row.run(folder(), kCaption)) << (script.count() ? qPrintable(script.shown().last().text) : "");
            db::closeFolder(folder());
            before = row.writes;
        }
    }
};

}  // namespace wd::versionup::test
