// A drive of its own for each test: the product folder with a company data
// folder (alias Kelton) and the work folder (alias KeltonTemp).
#pragma once

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace wd::db::test {

class DbFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure returns from SetUp at once, so no folder or alias is made on an invalid
        // drive, and gtest skips the test body.
        ASSERT_TRUE(drive.isValid());
        // The environment belongs to the whole process: the value outlives the test until the next
        // SetUp replaces it with its own drive.
        qputenv("WAGEDESK_DRIVE", drive.path().toLocal8Bit());
        QDir(drive.path()).mkpath(QStringLiteral("Holdra/Kelton/Db/DAT001"));
        QDir(drive.path()).mkpath(QStringLiteral("Holdra/Kelton/Db/Temp"));
        dataFolder = drive.path() + QStringLiteral("/Holdra/Kelton/Db/DAT001");
        tempFolder = drive.path() + QStringLiteral("/Holdra/Kelton/Db/Temp");
        // Spelled with backslashes and in other case (db\dat001) than the folder made above
        // (Db/DAT001).
        setAlias(QStringLiteral("Kelton"), QStringLiteral("\\Holdra\\Kelton\\db\\dat001"));
        setAlias(QStringLiteral("KeltonTemp"), QStringLiteral("\\Holdra\\Kelton\\Db\\Temp"), true);
    }

    void TearDown() override
    {
        // Closed while the folders still exist: drive removes them when the fixture is destroyed,
        // which comes after TearDown.
        closeFolder(dataFolder);
        closeFolder(tempFolder);
        removeAlias(QStringLiteral("Kelton"));
        removeAlias(QStringLiteral("KeltonTemp"));
    }

    // Employees: a primary key, a case-insensitive secondary index on the
    // reading, a unique secondary index on the code.
    static TableDef employees()
    {
        TableDef d;
        d.name = QStringLiteral("mSyain.DB");
        d.fields = {fInteger(QStringLiteral("SearchKey")), fString(QStringLiteral("SyainCode"), 10),
                    fString(QStringLiteral("Kana"), 20),   fString(QStringLiteral("Name"), 10),
                    fInteger(QStringLiteral("Bumon")),     fDate(QStringLiteral("NyusyaDay")),
                    fCurrency(QStringLiteral("Kihonkyu")), fBoolean(QStringLiteral("Taisyoku"))};
        d.indexes = {{QStringLiteral("PrimaryIndex"), {QStringLiteral("SearchKey")}, IndexKind::Primary},
                     {QStringLiteral("Kana"), {QStringLiteral("Kana")}, IndexKind::CaseInsensitive},
                     {QStringLiteral("SyainCode"), {QStringLiteral("SyainCode")}, IndexKind::Unique}};
        return d;
    }

    struct Emp {
        int key;
        const char* code;
        const char* kana;
        int bumon;
    };

    // Rows entered out of key order so that order of entry and key order differ.
    static void fillEmployees(const Database& db)
    {
        // Keys are entered as 30, 10, 50, 20, 40. "suzuki" and "SUZUKI" are equal under the
        // case-insensitive Kana index, and key 50 has no reading. Tests may count on these values.
        static const Emp rows[] = {
            {30, "E030", "suzuki", 2}, {10, "E010", "Sato", 1}, {50, "E050", nullptr, 1},
            {20, "E020", "ito", 2},    {40, "E040", "SUZUKI", 3},
        };
        Table t(db, QStringLiteral("mSyain.DB"));
        for (const Emp& e : rows) {
            t.append();
            t.field(QStringLiteral("SearchKey")).setAsInteger(e.key);
            t.field(QStringLiteral("SyainCode")).setAsString(QString::fromUtf8(e.code));
            t.field(QStringLiteral("Kana")).setAsString(e.kana ? QString::fromUtf8(e.kana) : QString());
            t.field(QStringLiteral("Bumon")).setAsInteger(e.bumon);
            // Day and pay follow from the key: key 30 gives 2003-04-01 and 230000. Name and
            // Taisyoku are left unset.
            t.field(QStringLiteral("NyusyaDay")).setAsDateTime(encodeDate(2000 + e.key / 10, 4, 1));
            t.field(QStringLiteral("Kihonkyu")).setAsCurrency(200000 + e.key * 1000);
            t.post();
        }
    }

    // Walks in the table's current order, within its range and filters, and leaves the cursor at
    // the end. In primary order the sample rows give 10, 20, 30, 40, 50; an empty set gives an
    // empty list.
    static QList<int> keys(Table& t, const char* field = "SearchKey")
    {
        QList<int> out;
        for (t.first(); !t.eof(); t.next())
            out.append(t.field(QString::fromLatin1(field)).asInteger());
        return out;
    }

    static QList<int> keysBackward(Table& t)
    {
        QList<int> out;
        // bof() ends the loop only once prior() has tried to pass the first record, so that record
        // is included.
        for (t.last(); !t.bof(); t.prior())
            out.append(t.field(QStringLiteral("SearchKey")).asInteger());
        return out;
    }

    QTemporaryDir drive;
    QString dataFolder;
    QString tempFolder;
};

}  // namespace wd::db::test
