// A whole installation for the tests of the program's start and its main
// window: a temporary current drive with a product folder laid by the
// set-up, a library folder holding the libraries the program loads by name
// (dbpicker replaced by the tests' stand-in), and helpers to answer the
// program's modal dialogs from the test.
#pragma once

#include "foundation/controls/KeyEdit.h"
#include "foundation/core/gDataModule1.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/uGlobal.h"
#include "platform/core/paths.h"
#include "platform/db/Table.h"
#include "platform/testsupport/ui/ModalWait.h"
#include "schema/NewCompany.h"
#include "shell/FirstRun.h"
#include "shell/gOperator.h"
#include "shell/OperatorPassword.h"
#include "shell/OperatorTable.h"
#include "shell/ProductFolder.h"
#include "shell/Startup.h"
#include "shell/tests/ShellFixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <QUuid>

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace wd::test {

inline QString binFolder()
{
    return QCoreApplication::applicationDirPath();
}

class Installation {
public:
    static constexpr char kFirstPassword[] = "Start01";

    // driveName: the current drive's folder (TempDrive).
    explicit Installation(const QString& driveName = QStringLiteral("drive")) : drive(driveName)
    {
        savedLibDir_ = qgetenv("WAGEDESK_LIBDIR");
        const QString bin = binFolder();
        for (const char* lib : {"corelib.so", "noticelib.so", "numseal.so"})
            QFile::link(bin + QLatin1Char('/') + QLatin1String(lib), libDir_.path() + QLatin1Char('/') + QLatin1String(lib));
        QFile::link(bin + QStringLiteral("/shell_test_dbpicker.so"), libDir_.path() + QStringLiteral("/dbpicker.so"));
        QFile::link(bin + QStringLiteral("/install"), libDir_.path() + QStringLiteral("/install"));
        qputenv("WAGEDESK_LIBDIR", QFile::encodeName(libDir_.path()));

        // The installation's first password, in place before the set-up
        // makes the administrator with it.
        drive.writeFile(QStringLiteral("InitDat/Setup.ini"), QByteArray("[Admin]\nPassword=") + kFirstPassword + "\n");
        const SetupResult r = setUpProductFolder(bin + QStringLiteral("/install"));
        EXPECT_TRUE(r.ok) << r.errors.join(QLatin1Char('\n')).toStdString();
        for (const char* f : {"", "/DB", "/DB/Temp", "/DB/Kubun"})
            drive.closeLater(drive.product() + QLatin1String(f));

        clearRecord(SysDef);
        clearRecord(KaisyaDef);
        LogonOpCode.clear();
        LogonFlag = false;
        OpMNAdmin = false;
        ownLock = QStringLiteral("test-own-") + QUuid::createUuid().toString(QUuid::Id128);
        for (const char* v : {"WD_FAKE_DBPICKER_FOLDER", "WD_FAKE_DBPICKER_PLAN", "WD_FAKE_DBPICKER_LOG"})
            qunsetenv(v);
    }

    ~Installation()
    {
        procShutdown();
        for (const char* v : {"WD_FAKE_DBPICKER_FOLDER", "WD_FAKE_DBPICKER_PLAN", "WD_FAKE_DBPICKER_LOG"})
            qunsetenv(v);
        if (savedLibDir_.isNull())
            qunsetenv("WAGEDESK_LIBDIR");
        else
            qputenv("WAGEDESK_LIBDIR", savedLibDir_);
    }

    // A company made as a new company is, in DB\DATnnn; the stand-in of
    // dbpicker chooses it.
    QString makeCompany(int slot = 1, const QString& name = QStringLiteral("テスト株式会社"))
    {
        const QString folder = QStringLiteral("\\Holdra\\Kelton\\DB\\DAT%1").arg(slot, 3, 10, QLatin1Char('0'));
        const QStringList params = {QStringLiteral("0"),  QStringLiteral("2024"), QStringLiteral("4"), name,
                                    QStringLiteral("ﾃｽﾄ"), QStringLiteral("1"),    QStringLiteral("99"),
                                    QStringLiteral("25"), QStringLiteral("12"),   QStringLiteral("0"), QString()};
        EXPECT_TRUE(schema::funcNewCompanyMake(folder, params, QStringLiteral("test")));
        const QString native = paths::resolve(folder);
        drive.closeLater(native);
        qputenv("WD_FAKE_DBPICKER_FOLDER", QFile::encodeName(folder));
        return native;
    }

    db::Database keltonDb() const { return db::Database(drive.product() + QStringLiteral("/DB")); }

    // Gives the administrator a password of its own and adds operators.
    void addOperator(const QString& code, const QString& name, int level, const QString& password,
                     bool mnAdmin = false)
    {
        db::Table t(keltonDb(), QStringLiteral("mOperator.db"));
        t.append();
        t[QStringLiteral("OpCode")].setAsString(code);
        t[QStringLiteral("OpName")].setAsString(name);
        t[QStringLiteral("JobLevel")].setAsInteger(level);
        t[QStringLiteral("Password")].setAsString(protectPassword(password));
        t[QStringLiteral("MNAdmin")].setAsBoolean(mnAdmin);
        t.post();
    }

    StartState start() { return funcStartup(ownLock, {}); }

    // Starts the program with the administrator (5903) logging on under a
    // password of its own.
    StartState startAsAdministrator(const QString& password = QStringLiteral("admin1"))
    {
        storeOperatorPassword(keltonDb(), QStringLiteral("5903"), password);
        whenModal<TfmOperator>([password](TfmOperator* d) {
            d->kedtOpCode->setText(QStringLiteral("5903"));
            d->kedtPassword->setText(password);
            d->btnOkClick();
        });
        return start();
    }

    // What the stand-in of dbpicker does at each call ("ok", "deny",
    // "none"); the calls it had so far.
    void pickerPlan(const QString& plan)
    {
        qputenv("WD_FAKE_DBPICKER_PLAN", plan.toLatin1());
        qputenv("WD_FAKE_DBPICKER_LOG", QFile::encodeName(drive.path(QStringLiteral("../picker.log"))));
    }
    int pickerCalls() const
    {
        QFile f(drive.path(QStringLiteral("../picker.log")));
        return f.open(QIODevice::ReadOnly) ? f.readAll().count('\n') : 0;
    }

    TempDrive drive;
    QString ownLock;

private:
    QTemporaryDir libDir_;
    QByteArray savedLibDir_;
};

}  // namespace wd::test
