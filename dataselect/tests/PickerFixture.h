// A drive of its own for each test: the product folder with its DB folder,
// the work folder and Version.ini, and small company folders made on
// demand from the company table catalogue.
#pragma once

#include "dataselect/CompanyList.h"
#include "dataselect/DataCheck.h"
#include "dataselect/DataList.h"
#include "foundation/core/SysRecords.h"
#include "platform/core/dynlib.h"
#include "platform/core/paths.h"
#include "platform/core/safefile.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/testsupport/ui/ModalWait.h"
#include "schema/CompanySchema.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace wd::dataselect::test {

// The refusal of a copy or restore ("複写", "復元") onto a company folder
// place that is a link leading to away, as the message box shows it.
inline QString linkedFolderRefusal(const QString& action, const QString& place, const QString& away)
{
    return QStringLiteral("%1先のデータのフォルダがリンクのため、%1できません。\n<%2>\nリンク先：<%3>\n"
                          "リンク先のフォルダをデータとして登録してから%1して下さい。")
        .arg(action, place, QFileInfo(away).canonicalFilePath());
}

struct Company {
    QString code = QStringLiteral("0001");
    QString name = QStringLiteral("テスト商事");
    QString opCode;
    QString password;
    int gengoKubun = 1;
    int year = 2024;
    int month = 4;
    int round = 0;
    int version = 700005;
    int honsitenKbn = 0;  // -1: a company table without the field
    bool withVersion = true;
};

// Holds a folder's lock file the way a running program on another
// workstation does: a shared lock and a line naming it.
class ForeignHolder {
public:
    ForeignHolder(const QString& nativeFolder, const QString& host, qint64 pid = 4242)
    {
        const QByteArray path = QFile::encodeName(nativeFolder + QStringLiteral("/PARADOX.LCK"));
        fd_ = ::open(path.constData(), O_RDWR | O_CREAT | O_APPEND, 0666);
        if (fd_ >= 0) {
            ::flock(fd_, LOCK_SH);
            const QByteArray line = (host + QStringLiteral("\tsomeone\t") + QString::number(pid) + QLatin1Char('\n')).toUtf8();
            if (::write(fd_, line.constData(), size_t(line.size())) < 0) {
            }
        }
    }
    ~ForeignHolder()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    ForeignHolder(const ForeignHolder&) = delete;
    ForeignHolder& operator=(const ForeignHolder&) = delete;

private:
    int fd_ = -1;
};

class PickerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(drive.isValid());
        qputenv("WAGEDESK_DRIVE", drive.path().toLocal8Bit());
        QDir root(drive.path());
        root.mkpath(QStringLiteral("Holdra/Kelton/DB/Temp"));
        root.mkpath(QStringLiteral("Holdra/Kelton/InitDat"));
        writeVersionIni(QStringLiteral("7"), QStringLiteral("00"), QStringLiteral("005"));
    }

    void TearDown() override
    {
        for (const QString& f : made_)
            db::closeFolder(f);
        db::closeFolder(native(kDbFolder));
    }

    QString native(const QString& systemPath) const { return paths::resolve(systemPath); }

    // The installation's initial data, for a new company.
    void installInitialData()
    {
        const QDir source(libraryFolder() + QStringLiteral("/install/InitDat"));
        for (const QString& f : source.entryList(QDir::Files)) {
            const QString to = drive.path() + QStringLiteral("/Holdra/Kelton/InitDat/") + f;
            QFile::remove(to);
            QFile::copy(source.filePath(f), to);
        }
    }

    // The settings record of an operator with the last folder chosen.
    static TSystemDef settings(const QString& dataPas, const QString& opName = QString(), int level = 1,
                               const char* opCode = "0001")
    {
        TSystemDef rec {};
        setRecordText(rec.OPCode, QString::fromLatin1(opCode));
        if (!opName.isNull())
            setRecordText(rec.OPName, opName);
        setRecordText(rec.DataPas, dataPas);
        rec.Level = level;
        return rec;
    }

    void writeVersionIni(const QString& major, const QString& minor, const QString& revision)
    {
        QFile f(drive.path() + QStringLiteral("/Holdra/Kelton/InitDat/Version.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QStringLiteral("[VERSION]\r\nMAJOR=%1\r\nMINOR=%2\r\nREVISION=%3\r\n").arg(major, minor, revision).toLatin1());
    }

    // A company folder with its company, calendar, departments and in-use
    // tables, each with the first row a new company has.
    void makeCompany(const QString& folder, const Company& c = {})
    {
        const QString dir = native(folder);
        ASSERT_TRUE(QDir().mkpath(dir));
        made_.append(dir);
        db::Database d(dir);
        db::TableDef kaisya = schema::tableDef(QStringLiteral("mKaisya"));
        auto drop = [&](const QString& name) {
            const int i = kaisya.fieldIndex(name);
            if (i >= 0)
                kaisya.fields.erase(kaisya.fields.begin() + i);
        };
        if (c.honsitenKbn < 0)
            drop(QStringLiteral("HonsitenKbn"));
        if (!c.withVersion)
            drop(QStringLiteral("Version"));
        d.createTable(kaisya, true);
        for (const char* t : {"mSimeSikyu", "mBumon", "mOpInf"})
            d.createTable(schema::tableDef(QString::fromLatin1(t)), true);

        db::Table k(d, QStringLiteral("mKaisya"));
        k.append();
        k[QStringLiteral("Searchkey")].setAsInteger(1);
        if (c.withVersion)
            k[QStringLiteral("Version")].setAsInteger(c.version);
        if (c.honsitenKbn >= 0)
            k[QStringLiteral("HonsitenKbn")].setAsInteger(c.honsitenKbn);
        k[QStringLiteral("KaisyaCode")].setAsString(c.code);
        k[QStringLiteral("Content")].setAsString(c.name);
        k[QStringLiteral("KaisyaMei")].setAsString(c.name);
        k[QStringLiteral("OpCode")].setAsString(c.opCode);
        k[QStringLiteral("Password1")].setAsString(c.password);
        k[QStringLiteral("GengoKubun")].setAsInteger(c.gengoKubun);
        k[QStringLiteral("SyoriNen")].setAsInteger(c.year);
        k.post();

        db::Table s(d, QStringLiteral("mSimeSikyu"));
        s.append();
        s[QStringLiteral("SearchKey")].setAsInteger(1);
        s[QStringLiteral("KyuyoSyoriMM")].setAsInteger(c.month);
        s[QStringLiteral("SyoyoSyoriKai")].setAsInteger(c.round);
        s.post();
    }

    struct Department {
        bool head = false;
        bool mail = false;
        bool send = false;
        bool receive = false;
        bool yearEnd = false;
        bool headMail = false;
        bool approval = false;
    };

    void addDepartments(const QString& folder, const std::vector<Department>& list)
    {
        db::Table b(db::Database(native(folder)), QStringLiteral("mBumon"));
        int key = 0;
        for (const Department& dep : list) {
            b.append();
            b[QStringLiteral("SearchKey")].setAsInteger(++key);
            b[QStringLiteral("HonsyaKbn")].setAsBoolean(dep.head);
            b[QStringLiteral("BMailKbn1")].setAsBoolean(dep.mail);
            b[QStringLiteral("BSousinFlg1")].setAsBoolean(dep.send);
            b[QStringLiteral("BJusinFlg1")].setAsBoolean(dep.receive);
            b[QStringLiteral("BSousinFlg4")].setAsBoolean(dep.yearEnd);
            b[QStringLiteral("BMailKbn2")].setAsBoolean(dep.headMail);
            b[QStringLiteral("SyoninKbn")].setAsBoolean(dep.approval);
            b.post();
        }
    }

    void addInUseRow(const QString& folder, const QString& pc, const QString& op, const QString& name, int key = 1)
    {
        db::Table t(db::Database(native(folder)), QStringLiteral("mOpInf"));
        t.append();
        t[QStringLiteral("Searchkey")].setAsInteger(key);
        t[QStringLiteral("OpCode")].setAsString(op);
        t[QStringLiteral("OpName")].setAsString(name);
        t[QStringLiteral("PcName")].setAsString(pc);
        t.post();
    }

    int inUseRows(const QString& folder)
    {
        db::Query q(db::Database(native(folder)), QStringLiteral("SELECT COUNT(*) FROM mOpInf"));
        q.open();
        return q.field(0).asInteger();
    }

    // Shows a window as the active one, where keys and the focus reach it
    // as on a desktop. Call under ASSERT_NO_FATAL_FAILURE.
    static void showActive(QWidget& w)
    {
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }

    // Writes a file named "zz" into the native folder that never reaches the
    // disk when copied: a copy fails at its last entry. The fault lasts as
    // long as the returned guard.
    [[nodiscard]] static auto lastEntryFailsToSync(const QString& nativeFolder)
    {
        writeFile(nativeFolder + QStringLiteral("/zz"), "last");
        safefile::setFaultHook([](safefile::Step s, const QString& path) {
            return s == safefile::Step::SyncFile && path.endsWith(QLatin1String("/zz"));
        });
        return qScopeGuard([] { safefile::setFaultHook({}); });
    }

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    static QByteArray readFile(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir drive;

private:
    QStringList made_;
};

// With the data-folder list, opened by openList() once the test's folders
// are made, and the caller of its commands.
class ListTest : public PickerTest {
protected:
    void TearDown() override
    {
        list.close();
        PickerTest::TearDown();
    }

    void openList()
    {
        rebuildDataList();
        list.open();
    }

    DataListRow row(int slot)
    {
        EXPECT_TRUE(list.gotoKey(slot));
        return list.current();
    }

    Caller caller;
    CompanyList list;
};

}  // namespace wd::dataselect::test
