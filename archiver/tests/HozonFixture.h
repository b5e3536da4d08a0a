// A drive of its own for each test: the product folder with its settings,
// Version.ini and data-folder list, a company folder DAT001 with a few
// tables and files, and a fixed disk C and a floppy A as folders.
#pragma once

#include "archiver/gHozon.h"
#include "corelib/SettingsRecord.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/uFunction.h"
#include "platform/core/paths.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/testsupport/ui/ModalWait.h"
#include "schema/CompanySchema.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace wd::archiver::test {

// The values that the restore compares or checks, with defaults that match the fixture's
// Version.ini: 7, 00 and 005 strung together give 700005. A test changes one field to provoke one
// particular question.
struct Company {
    QString name = QStringLiteral("甲商事");
    int year = 2024;
    int month = 6;
    int round = 0;
    int version = 700005;
};

inline const QString kData = QStringLiteral("\\Holdra\\Kelton\\DB\\DAT001");

class HozonTest : public ::testing::Test {
protected:
    HozonTest() = default;
    // The drive made from a template of QTemporaryDir (elsewhere than the
    // temporary folder).
    explicit HozonTest(const QString& driveTemplate) : drive(driveTemplate) {}

    void SetUp() override
    {
        ASSERT_TRUE(drive.isValid());
        // Comes before the first path is resolved, so that product paths such as kData land inside
        // the temporary drive.
        qputenv("WAGEDESK_DRIVE", drive.path().toLocal8Bit());
        QDir root(drive.path());
        root.mkpath(QStringLiteral("Holdra/Kelton/DB/Temp"));
        root.mkpath(QStringLiteral("Holdra/Kelton/InitDat"));
        root.mkpath(QStringLiteral("floppy"));
        // Letter A gets a folder of its own, while the tests find what is saved to C directly
        // under the drive's root.
        paths::setDriveDirectory(QLatin1Char('A'), drive.path() + QStringLiteral("/floppy"));
        writeFile(QStringLiteral("Holdra/Kelton/InitDat/Version.ini"),
                  "[VERSION]\r\nMAJOR=7\r\nMINOR=00\r\nREVISION=005\r\n");
        ASSERT_TRUE(corelib::createSysdefTable());
        TSystemDef rec{};
        // The same operator code is in the mOpInf row that makeCompany writes.
        setRecordText(rec.OPCode, QStringLiteral("0001"));
        setRecordText(rec.OPName, QStringLiteral("山田"));
        ASSERT_TRUE(corelib::funcSysdefWrite(rec));
        {
            db::Database list(native(QStringLiteral("\\Holdra\\Kelton\\DB")));
            list.execSQL(QStringLiteral(
                "CREATE TABLE mDataList (SearchKey INTEGER, Content TEXT, GengoKubun INTEGER, SyoriNen INTEGER,"
                " SyoriTuki INTEGER, SyoriKai INTEGER, Holder TEXT)"));
            // Deliberately stale values (旧名, era 1, year 2020, month 1): a restore has to replace
            // them with those of the company folder, and a test can see that it did.
            db::Query q(list, QStringLiteral("INSERT INTO mDataList VALUES (1, '旧名', 1, 2020, 1, 0, :Holder)"));
            q.bind(QStringLiteral("Holder"), kData);
            q.execSQL();
        }
        makeCompany(kData, Company{});
        // A derived fixture can clear bindLibraries before SetUp to do without the shared
        // libraries. TearDown looks at the same flag, so load and free stay paired.
        if (bindLibraries) {
            ASSERT_TRUE(funcDllLoad(1));
        }
    }

    void TearDown() override
    {
        if (bindLibraries)
            funcDllFree(1);
        // Connections are closed while the temporary drive still exists; its folder is deleted
        // later, with the member drive.
        for (const QString& f : made_)
            db::closeFolder(f);
        db::closeFolder(native(QStringLiteral("\\Holdra\\Kelton\\DB")));
        // The mapping outlives the fixture object, so it is taken back here and does not point the
        // next test at a deleted folder.
        paths::setDriveDirectory(QLatin1Char('A'), QString());
    }

    QString native(const QString& p) const { return paths::resolve(p); }
    // An empty name gives the product folder itself, with a slash at the end.
    QString host(const QString& name) const { return drive.path() + QStringLiteral("/Holdra/Kelton/") + name; }

    void writeFile(const QString& rel, const QByteArray& bytes) const
    {
        // An absolute path is used as it stands and anything else is taken below the drive, so
        // both "DB_COMP" and native(kData) + "/noise.bin" work.
        const QString path = QDir::isAbsolutePath(rel) ? rel : drive.path() + QLatin1Char('/') + rel;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        // A failed ASSERT leaves just this function, not the test that called it; the test is
        // still marked as failed.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    // A company folder: the company and calendar rows, the operator logged
    // on, the history with its counter, departments and a few files.
    void makeCompany(const QString& folder, const Company& c)
    {
        const QString dir = native(folder);
        ASSERT_TRUE(QDir().mkpath(dir));
        // Recorded before the folder is opened, so that TearDown closes its connection even if a
        // later step fails.
        made_.append(dir);
        db::Database d(dir);
        for (const char* t : {"mKaisya", "mSimeSikyu", "mSyain", "mBumon", "mOpInf", "mOpHist", "mReCount"})
            d.createTable(schema::tableDef(QString::fromLatin1(t)), true);
        db::Table k(d, QStringLiteral("mKaisya"));
        k.append();
        k[QStringLiteral("Searchkey")].setAsInteger(1);
        k[QStringLiteral("Version")].setAsInteger(c.version);
        k[QStringLiteral("KaisyaMei")].setAsString(c.name);
        k[QStringLiteral("GengoKubun")].setAsInteger(5);
        k[QStringLiteral("SyoriNen")].setAsInteger(c.year);
        k.post();
        db::Table s(d, QStringLiteral("mSimeSikyu"));
        s.append();
        s[QStringLiteral("SearchKey")].setAsInteger(1);
        s[QStringLiteral("KyuyoSyoriMM")].setAsInteger(c.month);
        s[QStringLiteral("SyoyoSyoriKai")].setAsInteger(c.round);
        s.post();
        db::Table b(d, QStringLiteral("mBumon"));
        // Three departments, so that changeData can delete the middle one and leave a visible gap.
        for (int i = 1; i <= 3; ++i) {
            b.append();
            b[QStringLiteral("SearchKey")].setAsInteger(i);
            b[QStringLiteral("BumonNM1")].setAsString(QStringLiteral("部門%1").arg(i));
            b.post();
        }
        db::Table r(d, QStringLiteral("mReCount"));
        r.append();
        // Starts at 10 rather than 0, so that the entries added by a save and a restore show up as
        // a plain difference: 10 becomes 12.
        r[QStringLiteral("OPHST")].setAsInteger(10);
        r.post();
        db::Table o(d, QStringLiteral("mOpInf"));
        o.append();
        o[QStringLiteral("Searchkey")].setAsInteger(1);
        o[QStringLiteral("OpCode")].setAsString(QStringLiteral("0001"));
        // A logged-on operator travels into the archive with this row; the restored folder is
        // expected to have none.
        o[QStringLiteral("OpName")].setAsString(QStringLiteral("山田"));
        o[QStringLiteral("PcName")].setAsString(QStringLiteral("KEIRI-PC1"));
        o.post();
        // The handle is let go before the folder is closed, as in the other helpers, where a block
        // ends the handle's life first.
        d = db::Database();
        db::closeFolder(dir);
        // An empty file in a subfolder, so that archives have to carry both a folder and a file of
        // zero bytes.
        writeFile(dir + QStringLiteral("/Backup01/Bak01"), QByteArray());
        writeFile(dir + QStringLiteral("/memo.txt"), "給与メモ");
    }

    // Every row of every table but the history tables, and every plain
    // file, as text: equal texts mean equal data.
    QString snapshot(const QString& folder)
    {
        const QString dir = native(folder);
        QStringList out;
        {
            db::Database d(dir);
            QStringList tables = d.tableNames();
            tables.sort();
            for (const QString& t : tables) {
                // A save and a restore write to these three tables themselves, so with them in the
                // text a restored folder would never equal the one that was saved. Tests check
                // them separately, through history() and direct queries.
                if (t.compare(QStringLiteral("mOpHist"), Qt::CaseInsensitive) == 0
                    || t.compare(QStringLiteral("mOpInf"), Qt::CaseInsensitive) == 0
                    || t.compare(QStringLiteral("mReCount"), Qt::CaseInsensitive) == 0)
                    continue;
                // A fixed row order is needed, because the text is compared as a whole.
                db::Query q(d, QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(t));
                q.open();
                for (q.first(); !q.eof(); q.next()) {
                    QStringList row;
                    for (int i = 0; i < q.fieldCount(); ++i)
                        row << q.field(i).asString();
                    out << t + QLatin1Char(':') + row.join(QLatin1Char('|'));
                }
            }
        }
        db::closeFolder(dir);
        QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
        QStringList files;
        while (it.hasNext()) {
            const QString f = it.next();
            // The tables file is already covered row by row, and its bytes may differ while the
            // data is equal, so it is left out together with the engine's own files.
            if (QFileInfo(f).fileName() == QLatin1String(db::kTablesFileName) || db::isEngineFile(QFileInfo(f).fileName()))
                continue;
            QFile in(f);
            in.open(QIODevice::ReadOnly);
            // Paths are relative to the folder, giving lines such as "memo.txt=給与メモ", so snapshots
            // of two different folders can be compared with each other.
            files << QDir(dir).relativeFilePath(f) + QLatin1Char('=') + QString::fromUtf8(in.readAll());
        }
        files.sort();
        return (out + files).join(QLatin1Char('\n'));
    }

    QList<QPair<int, QString>> history(const QString& folder)
    {
        QList<QPair<int, QString>> rows;
        {
            db::Database d(native(folder));
            // Ordered by key, because the tests expect the save's entry ahead of the restore's.
            db::Query q(d, QStringLiteral("SELECT JobNo, Text FROM mOpHist ORDER BY Searchkey"));
            q.open();
            for (q.first(); !q.eof(); q.next())
                rows.append({q.field(0).asInteger(), q.field(1).asString()});
        }
        db::closeFolder(native(folder));
        return rows;
    }

    THozon state(const QString& mode, QChar drive, const QString& dataPath = kData,
                 const QString& otherPath = QString())
    {
        THozon h;
        h.Mode = mode;
        // Starts out equal to the mode, so a later "3" can only come from the restore's company
        // check.
        h.ResultMode = mode;
        h.Drive = drive;
        h.DataPath = dataPath;
        h.OtherPath = otherPath;
        return h;
    }

    // Runs a whole save and clears its work folders whether it succeeded or not. A small
    // volumeSize lets a few kilobytes of data fill several floppies.
    bool save(QChar drive = QLatin1Char('C'), qint64 volumeSize = kFloppyVolumeSize)
    {
        THozon h = state(QStringLiteral("0"), drive);
        h.VolumeSize = volumeSize;
        const bool ok = procHozonShori(h);
        procWorkFoldersClear(h);
        return ok;
    }

    QTemporaryDir drive;
    bool bindLibraries = true;

private:
    QStringList made_;
};

// The texts of the boxes in the order they were shown, so one comparison checks the wording, the
// number and the sequence of messages.
inline QStringList texts(const MsgScript& s)
{
    QStringList out;
    for (const auto& b : s.shown())
        out << b.text;
    return out;
}

}  // namespace wd::archiver::test
