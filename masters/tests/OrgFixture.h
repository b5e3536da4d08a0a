// A drive of its own for each test, with a company DAT001 made by the
// new-company routines from the installation's initial data (made once per
// test program and copied), the code-table folder beside it and the data
// module's aliases pointed at them, as a running program has them.
#pragma once

#include "foundation/MsgScript.h"
#include "foundation/gDataModule1.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "schema/DataMake.h"
#include "schema/InitTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QVariantMap>
#include <gtest/gtest.h>

#include <memory>

namespace wd::masters::test {

inline constexpr char kDataPas[] = "\\Holdra\\Kelton\\Db\\DAT001";

class OrgFixture : public ::testing::Test {
protected:
    static QString templateFile()
    {
        static QTemporaryDir dir;
        static bool made = false;
        static bool ok = false;
        if (!made) {
            made = true;
            const QByteArray old = qgetenv("WAGEDESK_DRIVE");
            qputenv("WAGEDESK_DRIVE", dir.path().toLocal8Bit());
            layProduct(dir.path());
            const QString folder = dir.path() + QStringLiteral("/Holdra/Kelton/Db/DAT001");
            MsgScript script;
            const QStringList params = {QStringLiteral("0"), QStringLiteral("2024"), QStringLiteral("1"),
                                        QStringLiteral("株式会社ホルドラ商事"), QStringLiteral("ｶﾌﾞｼｷｶﾞｲｼｬ"),
                                        QStringLiteral("1"), QStringLiteral("20"), QStringLiteral("25"),
                                        QStringLiteral(" 1"), QStringLiteral("0"), QStringLiteral("R06")};
            ok = schema::procInitTable(folder, QStringLiteral("test")) &&
                 schema::procDataMake(folder, QStringLiteral("test"), {}, params);
            db::closeFolder(folder);
            qputenv("WAGEDESK_DRIVE", old);
        }
        return ok ? dir.path() + QStringLiteral("/Holdra/Kelton/Db/DAT001/tables.sqlite3") : QString();
    }

    static void layProduct(const QString& root)
    {
        QDir d(root);
        for (const char* p : {"Holdra/Kelton/Db/DAT001", "Holdra/Kelton/Db/Temp", "Holdra/Kelton/Db/Kubun",
                              "Holdra/Kelton/InitDat"})
            d.mkpath(QString::fromLatin1(p));
        const QDir source(QCoreApplication::applicationDirPath() + QStringLiteral("/install/InitDat"));
        for (const QString& f : source.entryList(QDir::Files))
            QFile::copy(source.filePath(f), root + QStringLiteral("/Holdra/Kelton/InitDat/") + f);
    }

    void SetUp() override
    {
        const QString tmpl = templateFile();
        ASSERT_FALSE(tmpl.isEmpty());
        ASSERT_TRUE(drive.isValid());
        qputenv("WAGEDESK_DRIVE", drive.path().toLocal8Bit());
        layProduct(drive.path());
        folder = drive.path() + QStringLiteral("/Holdra/Kelton/Db/DAT001");
        ASSERT_TRUE(QFile::copy(tmpl, folder + QStringLiteral("/tables.sqlite3")));
        dm = std::make_unique<TdmDataModule1>();
        dm->procKeltonConnect(QString::fromLatin1(kDataPas));
        company = dm->dbDatabase1;
        kubun = dm->dbDatabase2;
    }

    void TearDown() override
    {
        company = db::Database();
        kubun = db::Database();
        dm.reset();
        for (const char* f : {"/Holdra/Kelton/Db/DAT001", "/Holdra/Kelton/Db/Temp", "/Holdra/Kelton/Db/Kubun",
                              "/Holdra/Kelton/Db", "/Holdra/Kelton"})
            db::closeFolder(drive.path() + QString::fromLatin1(f));
    }

    void addRow(const QString& table, const QVariantMap& values) { addRowTo(company, table, values); }

    static void addRowTo(const db::Database& db, const QString& table, const QVariantMap& values)
    {
        db::Table t(db, table);
        t.append();
        for (auto it = values.begin(); it != values.end(); ++it)
            t.field(it.key()).setValue(it.value());
        t.post();
    }

    // An employee of a department and post, with a code of its own.
    void addEmployee(int key, int bumon, int post)
    {
        addRow(QStringLiteral("mSyain.DB"), {{QStringLiteral("SearchKey"), key},
                                              {QStringLiteral("SyainCD"), QStringLiteral("%1").arg(key, 10)},
                                              {QStringLiteral("Bumon"), bumon},
                                              {QStringLiteral("Post"), post}});
    }

    QVariant value(const QString& table, const QString& field, const QString& where = QString())
    {
        db::Query q(company, QStringLiteral("SELECT \"%1\" FROM \"%2\"%3")
                                 .arg(field, table, where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where));
        q.open();
        return q.eof() ? QVariant() : q.field(0).value();
    }

    int count(const QString& table, const QString& where = QString())
    {
        db::Query q(company, QStringLiteral("SELECT COUNT(*) FROM \"%1\"%2")
                                 .arg(table, where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where));
        q.open();
        return q.field(0).asInteger();
    }

    int counter(const QString& name) { return value(QStringLiteral("mReCount"), name).toInt(); }

    QTemporaryDir drive;
    std::unique_ptr<TdmDataModule1> dm;
    QString folder;
    db::Database company;
    db::Database kubun;
};

}  // namespace wd::masters::test
