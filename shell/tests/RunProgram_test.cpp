// The program as the run command starts it: a product folder laid by the
// set-up program, then wagedesk under the offscreen platform, which must
// stay up (waiting for its first dialog) until it is closed.
#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QProcessEnvironment programEnvironment(const QString& drive, const QString& runtime)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("WAGEDESK_DRIVE"), drive);
    // Its own runtime folder, so the single-instance locks of other tests
    // and of a copy on the desktop do not meet this one.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.remove(QStringLiteral("WAGEDESK_LIBDIR"));
    return env;
}

// The set-up program run on the drive; its errors when it failed.
QString runSetUp(const QString& drive, const QString& runtime)
{
    QProcess setup;
    setup.setProcessEnvironment(programEnvironment(drive, runtime));
    setup.start(QCoreApplication::applicationDirPath() + QStringLiteral("/wagedesk-setup"), QStringList());
    if (!setup.waitForFinished(60000))
        return QStringLiteral("the set-up did not end");
    if (setup.exitCode() == 0)
        return QString();
    return QStringLiteral("exit %1: ").arg(setup.exitCode()) + QString::fromUtf8(setup.readAllStandardError());
}

}  // namespace

TEST(RunProgram, SetUpThenTheProgramStaysUpUntilClosed)
{
    QTemporaryDir drive, runtime;
    ASSERT_TRUE(drive.isValid() && runtime.isValid());
    const QString bin = QCoreApplication::applicationDirPath();

    ASSERT_EQ(runSetUp(drive.path(), runtime.path()), QString());
    const QString product = drive.path() + QStringLiteral("/Holdra/Kelton");
    for (const char* made : {"DB/Temp", "DB/Kubun", "InitDat/Version.ini", "InitDat/KmkInit.txt", "numseal.key"})
        EXPECT_TRUE(QFileInfo::exists(product + QLatin1Char('/') + QLatin1String(made))) << made;
    {
        const wd::db::Database holder(product);
        EXPECT_TRUE(holder.tableExists(QStringLiteral("mSysdef.db")));
        EXPECT_TRUE(holder.tableExists(QStringLiteral("mGengo.db")));
        EXPECT_TRUE(wd::db::Database(product + QStringLiteral("/DB")).tableExists(QStringLiteral("mOperator.db")));
    }
    wd::db::closeFolder(product);
    wd::db::closeFolder(product + QStringLiteral("/DB"));
    EXPECT_EQ(QFileInfo(product + QStringLiteral("/numseal.key")).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
    // Nothing of the product folder is open to other users.
    for (const char* made : {"", "/DB", "/DB/Temp", "/DB/mOperator.db", "/tables.sqlite3"}) {
        const QString path = product + QLatin1String(made);
        if (QFileInfo::exists(path))
            EXPECT_EQ(QFileInfo(path).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ExeOther), 0) << made;
    }

    QProcess program;
    program.setProcessEnvironment(programEnvironment(drive.path(), runtime.path()));
    program.start(bin + QStringLiteral("/wagedesk"), QStringList());
    ASSERT_TRUE(program.waitForStarted(10000));
    EXPECT_FALSE(program.waitForFinished(3000)) << program.readAllStandardError().toStdString();
    EXPECT_EQ(program.state(), QProcess::Running);
    program.terminate();
    if (!program.waitForFinished(10000)) {
        program.kill();
        program.waitForFinished(10000);
    }
}

// A file someone put where the work folders' base belongs: the program
// tells it in a box naming the base (which a test run, with no answer
// scripted for it, reports and ends on) instead of aborting on an error
// nobody caught.
TEST(RunProgram, AHostileWorkBaseIsToldNotAnAbort)
{
    QTemporaryDir drive, runtime;
    ASSERT_TRUE(drive.isValid() && runtime.isValid());
    const QString bin = QCoreApplication::applicationDirPath();
    ASSERT_EQ(runSetUp(drive.path(), runtime.path()), QString());
    const QString base = runtime.filePath(QStringLiteral("wagedesk-work"));
    {
        QFile inTheWay(base);
        ASSERT_TRUE(inTheWay.open(QIODevice::WriteOnly));
    }
    QProcess program;
    program.setProcessEnvironment(programEnvironment(drive.path(), runtime.path()));
    program.start(bin + QStringLiteral("/wagedesk"), QStringList());
    ASSERT_TRUE(program.waitForStarted(10000));
    if (!program.waitForFinished(60000)) {
        program.kill();
        program.waitForFinished(10000);
        FAIL() << "the program did not end";
    }
    const QString err = QString::fromUtf8(program.readAllStandardError());
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << err.toStdString();
    EXPECT_FALSE(err.contains(QStringLiteral("terminate called"))) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("作業用のフォルダが使用できないため、起動できません。\n"
                                            "フォルダの代わりにファイルが置かれています。<%1>")
                                 .arg(base)))
        << err.toStdString();
    EXPECT_TRUE(QFileInfo(base).isFile()) << "left as it stands";
}
