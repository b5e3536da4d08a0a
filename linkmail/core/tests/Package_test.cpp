// Packages of a company folder: written, listed and extracted by lhasa,
// checked and restored; refused when changed, of another company, under
// another password or with an unsafe name.
#include "exchange/uDMeisai.h"
#include "foundation/core/MsgScript.h"
#include "linkmail/core/Package.h"
#include "platform/core/paths.h"
#include "platform/db/Query.h"
#include "platform/lha/archive.h"
#include "platform/testsupport/core/OutsideTarget.h"
#include "processing/tests/ProcessingFixture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
extern "C" {
#include <paradox.h>
}

using namespace wd;
using namespace wd::db;
using namespace wd::linkmail;

namespace {

const QString kPassword = QStringLiteral("解読パス1");

class Packages : public processing::test::ProcessingCompany {
protected:
    void SetUp() override
    {
        ProcessingCompany::SetUp();
        addEmployee({.key = 1});
        addEmployee({.key = 2});
        setFields(QStringLiteral("tMeisai.DB"), QStringLiteral("SearchKey"), 50,
                  {{"SyainKey", 1}, {"ShikyuKubun", 0}, {"ShikyuKai", 5}, {"SikyuKin1", 300000.0}});
        ASSERT_TRUE(exchange::funcDMeisaiCreate(dataFolder(), QStringLiteral("t")));
        ASSERT_TRUE(exchange::funcDSyugyoCreate(dataFolder(), QStringLiteral("t")));
        QFile f(dataFolder() + QStringLiteral("/SikyuKbn.dat"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::fromHex("00000000"));
    }

    QString makePackage(const QString& code = QStringLiteral("0001"), const QString& password = kPassword)
    {
        const QString file = out.filePath(packageName(encodeDate(2024, 5, 28) + encodeTime(9, 30, 0)));
        writePackage(file, dataFolder(), code, 7, password, encodeDate(2024, 5, 28) + encodeTime(9, 30, 0));
        return file;
    }

    QTemporaryDir out;
};

TEST_F(Packages, APackageGoesRoundTrip)
{
    const QString file = makePackage();
    EXPECT_TRUE(file.endsWith(QLatin1String("mtdat20240528093000.lzh")));
    const QStringList before = tableContents();

    // lhasa lists and extracts it: the manifest, the 18 files of the set and
    // the tables, none of them readable as a table.
    const QString lha = QStandardPaths::findExecutable(QStringLiteral("lha"));
    if (!lha.isEmpty()) {
        QTemporaryDir x;
        QProcess p;
        p.setWorkingDirectory(x.path());
        p.start(lha, {QStringLiteral("xq"), file});
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0);
        EXPECT_TRUE(QFile::exists(x.filePath("manifest.txt")));
        EXPECT_EQ(QDir(x.filePath("set")).entryList(QDir::Files).size(), 18);
        EXPECT_TRUE(QFile::exists(x.filePath("tables/mSyain.DB")));
        QFile enciphered(x.filePath("tables/mSyain.DB"));
        ASSERT_TRUE(enciphered.open(QIODevice::ReadOnly));
        EXPECT_FALSE(enciphered.readAll().contains("SearchKey"));
    }

    // Deciphered, pxlib reads the company's rows.
    const PackageInfo info = readPackage(file, QStringLiteral("0001"), kPassword);
    EXPECT_EQ(info.dataVersion, 7);
    QTemporaryDir plain;
    for (const char* f : {"mSyain.DB", "mSyain.PX"}) {
        QFile w(plain.filePath(f));
        ASSERT_TRUE(w.open(QIODevice::WriteOnly));
        w.write(info.entries.value(QStringLiteral("tables/") + QLatin1String(f)));
    }
    pxdoc_t* px = PX_new();
    ASSERT_EQ(PX_open_file(px, QFile::encodeName(plain.filePath("mSyain.DB")).constData()), 0);
    EXPECT_EQ(PX_get_num_records(px), count(QStringLiteral("mSyain.DB")));
    PX_close(px);
    PX_delete(px);

    // Restored into the folder whose payslips were changed meanwhile: the
    // backup holds the changed folder, the tables are the original ones.
    Query(company(), QStringLiteral("UPDATE \"tMeisai.DB\" SET SikyuKin1 = 1")).execSQL();
    const QStringList changed = tableContents();
    const QString backup = paths::resolve(QStringLiteral("\\Holdra\\Kelton\\Mt_bak"));
    restorePackage(info, dataFolder(), backup);
    EXPECT_EQ(tableContents(), before);
    EXPECT_EQ(QFileInfo(backup).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
    QStringList backupRows;
    {
        const Database b(backup);
        QStringList names = b.tableNames();
        names.sort();
        for (const QString& name : names) {
            Query q(b, QStringLiteral("SELECT * FROM \"%1\" ORDER BY _rowid_").arg(name));
            for (q.open(); !q.eof(); q.next()) {
                QStringList cells;
                for (int c = 0; c < q.fieldCount(); ++c)
                    cells << q.field(c).asString();
                backupRows << name + QLatin1Char('|') + cells.join(QLatin1Char('|'));
            }
        }
    }
    EXPECT_EQ(backupRows, changed);
    closeFolder(backup);
}

TEST_F(Packages, ChangedForeignOrUnsafePackagesAreRefused)
{
    const QString file = makePackage();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray good = f.readAll();
    f.close();
    auto refused = [&](const QString& path, const QString& code, const QString& password) {
        try {
            readPackage(path, code, password);
        } catch (const PackageError& e) {
            return e.reason();
        }
        return QString();
    };
    EXPECT_TRUE(refused(file, QStringLiteral("0001"), kPassword).isEmpty());
    EXPECT_FALSE(refused(file, QStringLiteral("0002"), kPassword).isEmpty());
    EXPECT_TRUE(refused(file, QStringLiteral("0002"), kPassword).contains(QStringLiteral("他の会社")));
    EXPECT_FALSE(refused(file, QStringLiteral("0001"), QStringLiteral("違う")).isEmpty());
    // One changed byte anywhere in the body of the archive.
    for (const qsizetype at : {good.size() / 3, good.size() / 2, good.size() - 100}) {
        QByteArray bad = good;
        bad[at] = char(bad[at] ^ 0x01);
        QFile w(out.filePath("bad.lzh"));
        ASSERT_TRUE(w.open(QIODevice::WriteOnly | QIODevice::Truncate));
        w.write(bad);
        w.close();
        EXPECT_FALSE(refused(out.filePath("bad.lzh"), QStringLiteral("0001"), kPassword).isEmpty()) << at;
    }
    // An entry that would leave its folder: our writer refuses such a name,
    // so a safe one is written and turned into "../x" in the bytes.
    {
        QFile w(out.filePath("unsafe.lzh"));
        ASSERT_TRUE(w.open(QIODevice::ReadWrite | QIODevice::Truncate));
        lha::Writer lw(w);
        QBuffer b;
        b.setData("x");
        b.open(QIODevice::ReadOnly);
        lw.addFile(QStringLiteral("zz/x"), b, QDateTime::currentDateTime());
        lw.finish();
        w.seek(0);
        QByteArray bytes = w.readAll();
        const qsizetype at = bytes.indexOf("zz");
        ASSERT_GE(at, 0);
        bytes.replace(at, 2, "..");
        w.seek(0);
        w.write(bytes);
    }
    EXPECT_FALSE(refused(out.filePath("unsafe.lzh"), QStringLiteral("0001"), kPassword).isEmpty());
}

// The copy kept before a restore, with a link to a folder outside in its
// place and a link to a file outside among the company's files: the copy is
// made afresh in Mt_bak itself, holds the company's own files only, and
// nothing outside changes.
TEST_F(Packages, TheCopyBeforeARestoreFollowsNoLink)
{
    const PackageInfo info = readPackage(makePackage(), QStringLiteral("0001"), kPassword);
    const QString backup = paths::resolve(QStringLiteral("\\Holdra\\Kelton\\Mt_bak"));
    const wd::test::OutsideTarget outside;
    ASSERT_TRUE(outside.linkFolderAt(backup));
    ASSERT_TRUE(outside.linkFileAt(dataFolder() + QStringLiteral("/note.txt")));
    restorePackage(info, dataFolder(), backup);
    closeFolder(backup);
    EXPECT_TRUE(outside.untouched()) << outside.difference().toStdString();
    EXPECT_FALSE(QFileInfo(backup).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(backup + QStringLiteral("/tables.sqlite3")));
    EXPECT_TRUE(QFileInfo::exists(backup + QStringLiteral("/SikyuKbn.dat")));
    EXPECT_FALSE(QFileInfo::exists(backup + QStringLiteral("/note.txt")));
}

TEST(PackageNames, TheNewestPackageOfAFolder)
{
    QTemporaryDir dir;
    for (const char* f : {"mtdat20240101000000.lzh", "mtdat20240528093000.lzh", "MTDAT20240601000000.LZH",
                          "mtdat2024.lzh", "xmtdat20250101000000.lzh"}) {
        QFile w(dir.filePath(f));
        ASSERT_TRUE(w.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(QFileInfo(newestPackage(dir.path())).fileName(), QStringLiteral("MTDAT20240601000000.LZH"));
    EXPECT_EQ(crc32("123456789"), 0xCBF43926u);
}

}  // namespace
