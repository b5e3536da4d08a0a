// Putting the data folder back after a failed receive: only a company
// folder of the data-folder list, only from a readable copy, by a staged
// swap, with the program's connection to the company made again. The
// receive and send commands against a stand-in of the host's library.
#include "foundation/controls/KeyEdit.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/gDataModule1.h"
#include "platform/core/paths.h"
#include "platform/core/safefile.h"
#include "platform/db/Query.h"
#include "shell/LibraryCalls.h"
#include "shell/gMain.h"
#include "shell/tests/ProgramFixture.h"
#include "shell/WindowRegistry.h"
#include "platform/testsupport/core/OutsideTarget.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace wd;
using test::Installation;

namespace {

int employees(const QString& folder)
{
    db::Query q(db::Database(folder), QStringLiteral("SELECT COUNT(*) FROM \"mSyain.DB\""));
    q.open();
    return q.field(0).asInteger();
}

TEST(ReceiveRoad, TheCopyIsPutBackOnlyIntoAListedCompanyFolderAndOnlyWhenReadable)
{
    Installation inst;
    const QString company = inst.makeCompany();
    storeOperatorPassword(inst.keltonDb(), QStringLiteral("5903"), QStringLiteral("admin1"));
    test::whenModal<TfmOperator>([](TfmOperator* d) {
        d->kedtOpCode->setText(QStringLiteral("5903"));
        d->kedtPassword->setText(QStringLiteral("admin1"));
        d->btnOkClick();
    });
    ASSERT_EQ(inst.start(), StartState::Ready);
    const QString dataPas = QStringLiteral("\\Holdra\\Kelton\\DB\\DAT001");
    const QString backup = paths::resolve(QStringLiteral("\\Holdra\\Kelton\\Mt_bak"));
    inst.drive.closeLater(backup);

    MsgScript script;
    // No readable copy: refused, the folder as it was.
    QDir().mkpath(backup);
    EXPECT_FALSE(funcMtBakRestore(dataPas));
    EXPECT_EQ(employees(company), 0);

    // The copy from before the receive, then what the receive changed.
    db::backupFile(company, backup);
    QFile marker(company + QStringLiteral("/received.txt"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    db::Query(db::Database(company), QStringLiteral("INSERT INTO \"mSyain.DB\" (SearchKey) VALUES (1)")).execSQL();
    ASSERT_EQ(employees(company), 1);
    EXPECT_TRUE(funcMtBakRestore(dataPas));
    EXPECT_EQ(employees(company), 0);
    EXPECT_FALSE(QFile::exists(company + QStringLiteral("/received.txt")));
    EXPECT_TRUE(dmDataModule1->isKeltonConnected());

    // A folder outside the list is never touched.
    const QString outside = paths::resolve(QStringLiteral("\\Holdra\\Kelton\\Other"));
    QDir().mkpath(outside);
    QFile keep(outside + QStringLiteral("/keep.txt"));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();
    EXPECT_FALSE(funcMtBakRestore(QStringLiteral("\\Holdra\\Kelton\\Other")));
    EXPECT_TRUE(QFile::exists(outside + QStringLiteral("/keep.txt")));

    ASSERT_EQ(script.count(), 2);
    EXPECT_TRUE(script.shown().at(0).text.contains(QStringLiteral("Mt_bak")));
    EXPECT_EQ(script.shown().at(1).text, QStringLiteral("受信したデータのフォルダが正しくありません。"));
}

// A company folder of the list that is itself a link, leading to a folder
// beside it: putting the copy back would replace the link with a folder of
// its own and leave the data it leads to as the receive left it. Refused,
// naming both, and nothing changes.
TEST(ReceiveRoad, ACompanyFolderThatIsALinkIsNotPutBack)
{
    Installation inst;
    const QString company = inst.makeCompany();
    storeOperatorPassword(inst.keltonDb(), QStringLiteral("5903"), QStringLiteral("admin1"));
    test::whenModal<TfmOperator>([](TfmOperator* d) {
        d->kedtOpCode->setText(QStringLiteral("5903"));
        d->kedtPassword->setText(QStringLiteral("admin1"));
        d->btnOkClick();
    });
    ASSERT_EQ(inst.start(), StartState::Ready);
    const QString dataPas = QStringLiteral("\\Holdra\\Kelton\\DB\\DAT001");
    const QString backup = paths::resolve(QStringLiteral("\\Holdra\\Kelton\\Mt_bak"));
    inst.drive.closeLater(backup);
    QDir().mkpath(backup);
    db::backupFile(company, backup);
    db::Query(db::Database(company), QStringLiteral("INSERT INTO \"mSyain.DB\" (SearchKey) VALUES (1)")).execSQL();
    const QString away = QFileInfo(company).absolutePath() + QStringLiteral("/away");
    inst.drive.closeLater(away);
    db::closeFolder(company);
    ASSERT_TRUE(QDir().rename(company, away));
    ASSERT_TRUE(QFile::link(away, company));

    MsgScript script;
    EXPECT_FALSE(funcMtBakRestore(dataPas));
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).text,
              QStringLiteral("復元先のデータのフォルダがリンクのため、復元できません。\n<%1>\nリンク先：<%2>\n"
                             "リンク先のフォルダをデータとして登録してから復元して下さい。")
                  .arg(company, QFileInfo(away).canonicalFilePath()));
    EXPECT_TRUE(QFileInfo(company).isSymLink());
    EXPECT_EQ(employees(away), 1);
}

// The exchange routines the commands call, answering as each case says;
// the calls are counted, and the routines removed again at the end.
struct Routines {
    int exportResult = 1, mergeResult = 1;
    QStringList called;
    Routines()
    {
        for (const char* name : {"funcMeisaiExport", "funcMeisaiInport", "funcMeisaiBInport"})
            registerRoutine(QLatin1String(name), [this, n = QLatin1String(name)](const QList<int>&) {
                called << n;
                return n == QLatin1String("funcMeisaiExport")   ? exportResult
                       : n == QLatin1String("funcMeisaiInport") ? mergeResult
                                                                 : 1;
            });
    }
    ~Routines()
    {
        for (const char* name : {"funcMeisaiExport", "funcMeisaiInport", "funcMeisaiBInport"})
            registerRoutine(QLatin1String(name), {});
    }
};

// An installation with the company started, the host's library replaced by
// the stand-in, and the copy the library keeps in Mt_bak before a restore.
struct Road {
    Installation inst;
    QString company;
    QString backup = paths::resolve(QStringLiteral("\\Holdra\\Kelton\\Mt_bak"));
    QString log;

    Road()
    {
        company = inst.makeCompany();
        QFile::link(test::binFolder() + QStringLiteral("/shell_test_linkmail.so"),
                    qEnvironmentVariable("WAGEDESK_LIBDIR") + QStringLiteral("/linkmail.so"));
        log = inst.drive.path(QStringLiteral("../linkmail.log"));
        qputenv("WD_FAKE_LINKMAIL_LOG", QFile::encodeName(log));
        storeOperatorPassword(inst.keltonDb(), QStringLiteral("5903"), QStringLiteral("admin1"));
        test::whenModal<TfmOperator>([](TfmOperator* d) {
            d->kedtOpCode->setText(QStringLiteral("5903"));
            d->kedtPassword->setText(QStringLiteral("admin1"));
            d->btnOkClick();
        });
        EXPECT_EQ(inst.start(), StartState::Ready);
        inst.drive.closeLater(backup);
        QDir().mkpath(backup);
        db::backupFile(company, backup);
        settingsFolder(QStringLiteral("\\Holdra\\Kelton\\DB\\DAT001"));
    }
    // The data folder the settings name when the library is done.
    void settingsFolder(const QString& dataPas)
    {
        db::Table t(db::Database(inst.drive.product()), QStringLiteral("mSysdef.db"));
        t.first();
        t.edit();
        t[QStringLiteral("DataPas")].setAsString(dataPas);
        t.post();
    }
    ~Road()
    {
        qunsetenv("WD_FAKE_LINKMAIL_LOG");
        qunsetenv("WD_FAKE_LINKMAIL_REPLY");
    }
    QStringList libraryCalls() const
    {
        QFile f(log);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                           : QStringList();
    }
};

QStringList texts(const MsgScript& script)
{
    QStringList t;
    for (const auto& s : script.shown())
        t << s.text;
    return t;
}

// A link put in the place of Mt_bak, to a folder outside: the copy is never
// read through it, and emptying the copy removes the link alone.
TEST(ReceiveRoad, ALinkInThePlaceOfTheCopyIsNeverFollowed)
{
    Installation inst;
    const QString company = inst.makeCompany();
    storeOperatorPassword(inst.keltonDb(), QStringLiteral("5903"), QStringLiteral("admin1"));
    test::whenModal<TfmOperator>([](TfmOperator* d) {
        d->kedtOpCode->setText(QStringLiteral("5903"));
        d->kedtPassword->setText(QStringLiteral("admin1"));
        d->btnOkClick();
    });
    ASSERT_EQ(inst.start(), StartState::Ready);
    const QString backup = paths::resolve(QStringLiteral("\\Holdra\\Kelton\\Mt_bak"));
    const test::OutsideTarget outside;
    ASSERT_TRUE(outside.linkFolderAt(backup));

    MsgScript script;
    EXPECT_FALSE(funcMtBakRestore(QStringLiteral("\\Holdra\\Kelton\\DB\\DAT001")));
    funcMtBakEmpty();
    EXPECT_EQ(texts(script), QStringList{safefile::linkRefusal(backup)});
    EXPECT_FALSE(QFileInfo(backup).isSymLink());
    EXPECT_TRUE(outside.untouched()) << outside.difference().toStdString();
    EXPECT_EQ(employees(company), 0);
}

TEST(ReceiveRoad, TheReceiveMergesOnlyAWholeSetIntoAListedFolderAndPutsTheFolderBackOtherwise)
{
    const QString kNoSet = QStringLiteral("当月分の計算結果が取り込めません。");
    const QString kWrongFolder = QStringLiteral("受信したデータのフォルダが正しくありません。");
    struct Case {
        const char* name;
        const char* reply;
        const char* setFile;  // the set's file in the restored folder, or none
        int mergeResult;
        bool outsideFolder;   // the settings name a folder outside the list after the call
        int employeesAfter;   // 1 = the restored package kept, 0 = the folder put back
        QStringList routines;
        QStringList messages;
        bool backupEmptied;
    };
    const QString in = QStringLiteral("funcMeisaiInport"), bin = QStringLiteral("funcMeisaiBInport");
    const Case cases[] = {
        {"merged", "fukugen", "TDMEISAI.DB", 1, false, 1, {in, bin}, {}, true},
        {"no set", "fukugen", nullptr, 1, false, 0, {}, {kNoSet}, false},
        {"failed merge", "fukugen", "tDMeisai.DB", 0, false, 0, {in}, {}, false},
        {"outside the list", "fukugen", "tDMeisai.DB", 1, true, 1, {}, {kWrongFolder}, false},
        {"nothing restored", "", "tDMeisai.DB", 1, false, 1, {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Road road;
        Routines routines;
        routines.mergeResult = c.mergeResult;
        // What the library's restore left: the received package in the folder.
        db::Query(db::Database(road.company), QStringLiteral("INSERT INTO \"mSyain.DB\" (SearchKey) VALUES (1)")).execSQL();
        if (c.setFile) {
            QFile set(road.company + QLatin1Char('/') + QLatin1String(c.setFile));
            ASSERT_TRUE(set.open(QIODevice::WriteOnly));
        }
        const QString outside = paths::resolve(QStringLiteral("\\Holdra\\Kelton\\Other"));
        if (c.outsideFolder) {
            QDir().mkpath(outside);
            db::backupFile(road.company, outside);
            road.inst.drive.closeLater(outside);
            road.settingsFolder(QStringLiteral("\\Holdra\\Kelton\\Other"));
        }
        qputenv("WD_FAKE_LINKMAIL_REPLY", c.reply);
        MsgScript script;
        QString reply;
        procDataSoujyu(7, reply);

        EXPECT_EQ(reply, QLatin1String(c.reply));
        EXPECT_EQ(road.libraryCalls(), QStringList{QStringLiteral("7")});
        EXPECT_EQ(routines.called, c.routines);
        EXPECT_EQ(texts(script).join(QLatin1Char('|')).toStdString(), c.messages.join(QLatin1Char('|')).toStdString());
        EXPECT_EQ(employees(road.company), c.employeesAfter);
        if (c.outsideFolder) {
            EXPECT_EQ(employees(outside), 1);
        }
        EXPECT_EQ(QDir(road.backup).isEmpty(), c.backupEmptied);
    }
}

TEST(ReceiveRoad, AFailedExportIsToldAndNothingIsSent)
{
    for (const int exported : {1, 0}) {
        SCOPED_TRACE(exported);
        Road road;
        Routines routines;
        routines.exportResult = exported;
        MsgScript script;
        QString reply;
        procDataSoujyu(6, reply);
        EXPECT_EQ(routines.called, QStringList{QStringLiteral("funcMeisaiExport")});
        EXPECT_EQ(road.libraryCalls(), exported ? QStringList{QStringLiteral("6")} : QStringList());
        EXPECT_EQ(texts(script).join(QLatin1Char('|')).toStdString(), exported ? "" : "勤怠データの書き出しが出来ません。");
    }
}

}  // namespace
