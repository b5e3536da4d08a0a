// A company for each test: a drive of its own whose data folder (alias
// Kelton) holds a new company as the set-up makes it from the
// installation's initial data. The company is made once per test program
// and copied for every test; the program's company record is put back as
// it was after each test.
#pragma once

#include "foundation/core/uGlobal.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/testsupport/core/CompanyDrive.h"
#include "schema/CompanySchema.h"
#include "kubun/tests/KubunFixture.h"
#include "schema/NewCompany.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QVariantMap>
#include <gtest/gtest.h>

#include <memory>

namespace wd::test {

class CompanyFixture : public ::testing::Test {
protected:
    static constexpr char kCaption[] = "テスト";

    void SetUp() override
    {
        ASSERT_TRUE(drive_.isValid());
        const QString& source = templateFolder();
        ASSERT_FALSE(source.isEmpty()) << "the new company could not be made";
        oldDrive_ = qgetenv("WAGEDESK_DRIVE");
        qputenv("WAGEDESK_DRIVE", drive_.path().toLocal8Bit());
        productFolder = drive_.path() + QStringLiteral("/Holdra/Kelton");
        dataFolder = productFolder + QStringLiteral("/Db/DAT001");
        QDir().mkpath(dataFolder);
        QDir().mkpath(productFolder + QStringLiteral("/Db/Temp"));
        db::backupFile(source, dataFolder);
        db::setAlias(QStringLiteral("KeltonHolder"), QStringLiteral("\\Holdra\\Kelton"));
        db::setAlias(QStringLiteral("Kelton"), QStringLiteral("\\Holdra\\Kelton\\Db\\DAT001"));
        db::setAlias(QStringLiteral("KeltonTemp"), QStringLiteral("\\Holdra\\Kelton\\Db\\Temp"), true);
        company = db::Database(QStringLiteral("Kelton"));
        saved_ = KaisyaDef;
        KaisyaDef.KyuyoSyoriMM = 0;
        KaisyaDef.SyoyoSyoriKai = 0;
    }

    void TearDown() override
    {
        KaisyaDef = saved_;
        company = db::Database();
        db::closeFolder(dataFolder);
        db::closeFolder(productFolder + QStringLiteral("/Db/Temp"));
        db::closeFolder(productFolder);
        if (kubunLaid_) {
            db::closeFolder(productFolder + QStringLiteral("/Db/Kubun"));
            db::removeAlias(QStringLiteral("KeltonKubun"));
        }
        for (const char* a : {"Kelton", "KeltonTemp", "KeltonHolder"})
            db::removeAlias(QString::fromLatin1(a));
        if (oldDrive_.isNull())
            qunsetenv("WAGEDESK_DRIVE");
        else
            qputenv("WAGEDESK_DRIVE", oldDrive_);
    }

    // The installed code tables the engine opens for a run: empty, but for
    // the tax and insurance tables a payslip's calculation reads.
    void layKubunForEngine()
    {
        const QString kubun = productFolder + QStringLiteral("/Db/Kubun");
        QDir().mkpath(kubun);
        db::setAlias(QStringLiteral("KeltonKubun"), QStringLiteral("\\Holdra\\Kelton\\Db\\Kubun"));
        db::Database k(QStringLiteral("KeltonKubun"));
        QStringList names = {QStringLiteral("rKotsu.DB"), QStringLiteral("rKotsu2014.DB"),
                             QStringLiteral("rKotsu2016.DB"), QStringLiteral("tKoyouRyogakuhyo.db")};
        for (int y : {2005, 2006, 2007, 2013, 2015, 2016, 2020, 2026})
            names << QStringLiteral("tGensenZeigakuKyuyoMM%1.db").arg(y) << QStringLiteral("tGensenZeigakuSyoyo%1.db").arg(y);
        for (const QString& n : names)
            k.createTable({n, {db::fInteger(QStringLiteral("SearchKey"))}, {}});
        // The tables a payslip's calculation reads, as shipped.
        ASSERT_TRUE(wd::test::copyShippedTables(k, wd::test::payslipCalculationTables()));
        kubunLaid_ = true;
    }

    // ---- reading and writing rows

    QVariant value(const QString& table, const QString& where, const QString& field)
    {
        db::Query q(company, QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE %3").arg(field, table, where));
        q.open();
        return q.eof() ? QVariant() : q.field(0).value();
    }
    int intValue(const QString& table, const QString& where, const QString& field)
    {
        return value(table, where, field).toInt();
    }
    int count(const QString& table, const QString& where = QStringLiteral("1"))
    {
        db::Query q(company, QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE %2").arg(table, where));
        q.open();
        return q.field(0).asInteger();
    }
    void exec(const QString& sql, const QVariantMap& params = {})
    {
        db::Query q(company, sql);
        for (auto it = params.begin(); it != params.end(); ++it)
            q.bind(it.key(), it.value());
        q.execSQL();
    }
    void addRow(const QString& table, const QVariantMap& values)
    {
        db::Table t(company, table);
        t.append();
        for (auto it = values.begin(); it != values.end(); ++it)
            t.field(it.key()).setValue(it.value());
        t.post();
    }
    // An item's key by its pay kind and name.
    int itemKey(int payKind, const QString& name)
    {
        db::Query q(company, QStringLiteral("SELECT SearchKey FROM mKoumoku WHERE ShikyuKubun = :K AND ItemMei = :N"));
        q.bind(QStringLiteral("K"), payKind);
        q.bind(QStringLiteral("N"), name);
        q.open();
        return q.eof() ? 0 : q.field(0).asInteger();
    }
    // The names of a list in place order.
    QStringList listNames(int payKind, int group)
    {
        db::Query q(company, QStringLiteral("SELECT ItemMei FROM mKoumoku WHERE ShikyuKubun = :K AND ItemGroup = :G "
                                            "AND ItemAttr <> 5 AND SortKey < 1000 ORDER BY SortKey"));
        q.bind(QStringLiteral("K"), payKind);
        q.bind(QStringLiteral("G"), group);
        QStringList out;
        for (q.open(); !q.eof(); q.next())
            out << q.field(0).asString();
        return out;
    }

    QString productFolder;
    QString dataFolder;
    db::Database company;

private:
    // The company every test starts from, made on first use.
    static const QString& templateFolder()
    {
        static std::unique_ptr<QTemporaryDir> dir;
        static QString folder;
        if (!dir) {
            dir = std::make_unique<QTemporaryDir>();
            const QByteArray old = qgetenv("WAGEDESK_DRIVE");
            qputenv("WAGEDESK_DRIVE", dir->path().toLocal8Bit());
            wd::test::copyInitialData(dir->path() + QStringLiteral("/Holdra/Kelton/InitDat"));
            QDir().mkpath(dir->path() + QStringLiteral("/Holdra/Kelton/DB"));
            const QString target = dir->path() + QStringLiteral("/Holdra/Kelton/DB/DAT001");
            const QStringList params = {QStringLiteral("0"), QStringLiteral("2024"), QStringLiteral("4"),
                                        QStringLiteral("株式会社ホルドラ商事"), QStringLiteral("ｶﾌﾞｼｷｶﾞｲｼｬﾎﾙﾄﾞﾗｼｮｳｼﾞ"),
                                        QStringLiteral("0"), QStringLiteral("20"), QStringLiteral("99"),
                                        QStringLiteral(" 1"), QStringLiteral("0"), QStringLiteral("R06")};
            if (schema::funcNewCompanyMake(target, params, QString::fromUtf8(kCaption))) {
                db::closeFolder(target);
                folder = target;
            }
            if (old.isNull())
                qunsetenv("WAGEDESK_DRIVE");
            else
                qputenv("WAGEDESK_DRIVE", old);
        }
        return folder;
    }

    QTemporaryDir drive_;
    QByteArray oldDrive_;
    bool kubunLaid_ = false;
    TKaisyaDef saved_;
};

}  // namespace wd::test
