/*
 * Runs the program's start on a temporary drive laid out by Installation and checks the StartState
 * it returns, the boxes MsgScript recorded and the globals the start fills, such as LogonOpCode,
 * SysDef and fmMain. Dialogs open inside the start call, so a test hands its answers to whenModal,
 * and sets up its MsgScript, before it calls start. Refused starts are also checked for what they
 * leave behind, such as a main window, a logged-on operator or a held lock. One test runs the real
 * executable, because the silent exit of a second copy shows only from outside the process.
 */
#include "foundation/controls/KeyEdit.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGfunc.h"
#include "platform/core/namedlock.h"
#include "platform/core/safefile.h"
#include "platform/core/workfolder.h"
#include "platform/testsupport/core/OutsideTarget.h"
#include "shell/AdminPasswordDialog.h"
#include "shell/gMain.h"
#include "shell/tests/ProgramFixture.h"
#include "shell/WindowRegistry.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include <QProcess>
#include <QToolButton>

#include <cstdio>
#include <functional>

using namespace wd;
using test::Installation;
using test::whenModal;

namespace {

// Compared whole with the text of the last box, so the line break between the two sentences counts
// too.
const QString kBrokenSettings = QStringLiteral(
    "環境ファイルが存在しないか、又は環境ファイルが壊れています。\n"
    "システムをアンインストール及び再セットアップしてから再度実行して下さい。");

// Opens the table only for the count; the table object is gone again when the number is returned.
int rowsOf(const db::Database& d, const QString& table)
{
    db::Table t(d, table);
    return t.recordCount();
}

}  // namespace

// The remade operator table holds 5903 alone, still on the installation's password, and that
// brings AdminPasswordDialog. No answer is registered for the logon dialog: once the new password
// is taken, the start logs the administrator on by itself and ends Ready.
TEST(Startup, FirstStartAsksTheAdministratorForANewPasswordBeforeAnythingElse)
{
    Installation inst;
    // Kept for the end of the test, where the table of operators at work is read from this folder.
    const QString company = inst.makeCompany();
    // The start makes the operator table itself when the folder has none.
    inst.keltonDb().deleteTable(QStringLiteral("mOperator.db"));
    MsgScript script;
    bool asked = false;
    // Runs while start() is waiting in the dialog, so the locals it captures by reference are
    // still alive.
    whenModal<AdminPasswordDialog>([&](AdminPasswordDialog* d) {
        asked = true;
        // Nothing is filled in for the administrator.
        EXPECT_TRUE(d->kedtPassword->text().isEmpty());
        // The installation's password is refused as the new one.
        d->kedtPassword->setText(QString::fromLatin1(Installation::kFirstPassword));
        d->kedtPasswordCheck->setText(QString::fromLatin1(Installation::kFirstPassword));
        // Refused with the one box counted below. The dialog stays open, so the second try goes on
        // with the same object.
        d->btnOkClick();
        d->kedtPassword->setText(QStringLiteral("Mine2024"));
        // Differs from the first field only in the case of the M and still counts as equal: the
        // second click brings no box, and MINE2024 matches the stored password as well.
        d->kedtPasswordCheck->setText(QStringLiteral("mine2024"));
        d->btnOkClick();
    });
    ASSERT_EQ(inst.start(), StartState::Ready);
    EXPECT_TRUE(asked);
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("初期パスワードとは違うパスワードを入力して下さい。"));

    const QList<OperatorRow> rows = readOperators(inst.keltonDb());
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].opCode, QStringLiteral("5903"));
    EXPECT_EQ(rows[0].jobLevel, 4);
    EXPECT_TRUE(passwordMatches(QStringLiteral("MINE2024"), rows[0].password));
    EXPECT_FALSE(adminHasDefaultPassword(inst.keltonDb()));

    EXPECT_EQ(LogonOpCode, QStringLiteral("5903"));
    EXPECT_EQ(recordText(SysDef.OPCode), QStringLiteral("5903"));
    EXPECT_EQ(SysDef.Level, 4);
    // The company folder is kept with backslashes and from the drive's root, without the temporary
    // folder's path in front.
    EXPECT_EQ(recordText(SysDef.DataPas), QStringLiteral("\\Holdra\\Kelton\\DB\\DAT001"));
    EXPECT_TRUE(LogonFlag);
    // The start enters the operator at work in the company folder's own table, one row for 5903.
    db::Table inUse(db::Database(company), QStringLiteral("mOpInf.db"));
    ASSERT_EQ(inUse.recordCount(), 1);
    EXPECT_EQ(inUse[QStringLiteral("OpCode")].asString(), QStringLiteral("5903"));
}

// Esc stores nothing: the installation's password still stands and nobody is logged on.
TEST(Startup, CancellingTheNewAdministratorPasswordEndsTheStart)
{
    Installation inst;
    inst.makeCompany();
    MsgScript script;
    whenModal<AdminPasswordDialog>([](AdminPasswordDialog* d) { d->btnEsc->click(); });
    EXPECT_EQ(inst.start(), StartState::Failed);
    EXPECT_TRUE(adminHasDefaultPassword(inst.keltonDb()));
    EXPECT_TRUE(LogonOpCode.isEmpty());
}

TEST(Startup, ASecondOperatorBringsTheLogonDialogWhichRefusesAWrongPassword)
{
    Installation inst;
    inst.makeCompany();
    // With the installation's password replaced, AdminPasswordDialog does not come first and the
    // start goes on to the logon dialog.
    storeOperatorPassword(inst.keltonDb(), QStringLiteral("5903"), QStringLiteral("admin1"));
    inst.addOperator(QStringLiteral("0001"), QStringLiteral("給与担当"), 1, QStringLiteral("pw1"));
    MsgScript script;
    whenModal<TfmOperator>([](TfmOperator* d) {
        EXPECT_TRUE(d->kedtOpCode->text().isEmpty());
        EXPECT_TRUE(d->kedtPassword->text().isEmpty());
        d->kedtOpCode->setText(QStringLiteral("0001"));
        d->kedtPassword->setText(QStringLiteral("wrong"));
        d->btnOkClick();
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(LogonOpCode.isEmpty());
        // An unknown code with a password that belongs to 0001: the box must speak of the code,
        // not of the password.
        d->kedtOpCode->setText(QStringLiteral("0002"));
        d->kedtPassword->setText(QStringLiteral("pw1"));
        d->btnOkClick();
        EXPECT_TRUE(d->isVisible());
        d->kedtOpCode->setText(QStringLiteral("0001"));
        // Capitals pass for the stored pw1. Three clicks with two boxes in all means that this one
        // was accepted.
        d->kedtPassword->setText(QStringLiteral("PW1"));
        d->btnOkClick();
    });
    ASSERT_EQ(inst.start(), StartState::Ready);
    ASSERT_EQ(script.count(), 2);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("パスワードが違います。"));
    EXPECT_EQ(script.shown()[1].text, QStringLiteral("指定したオペレータコードは登録されていません。"));
    EXPECT_EQ(SysDef.Level, 1);
    EXPECT_EQ(recordText(SysDef.OPName), QStringLiteral("給与担当"));
    // A code longer than four characters is no code at all.
    EXPECT_EQ(funcSetOpInf(QStringLiteral("00011"), QStringLiteral("pw1")), -1);
    // 0 means the operator was found and the password fits; the five-character code above gives -1
    // with the same password.
    EXPECT_EQ(funcSetOpInf(QStringLiteral("0001"), QStringLiteral("pw1")), 0);
    // Operator registration is the administrator's only.
    ASSERT_NE(fmMain, nullptr);
    // isHidden() tells the button's own state; a false isVisible() could also come from a main
    // window that is not on the screen.
    EXPECT_TRUE(fmMain->sbtnOperator->isHidden());
    EXPECT_FALSE(fmMain->menuItem(QStringLiteral("M_E_1"))->isVisible());
}

TEST(Startup, CancelInTheLogonDialogEndsTheProgram)
{
    Installation inst;
    inst.makeCompany();
    // Once the installation's password is gone, even a lone administrator gets the logon dialog.
    storeOperatorPassword(inst.keltonDb(), QStringLiteral("5903"), QStringLiteral("admin1"));
    MsgScript script;
    whenModal<TfmOperator>([](TfmOperator* d) { d->btnEsc->click(); });
    EXPECT_EQ(inst.start(), StartState::Failed);
    EXPECT_EQ(fmMain, nullptr);
    // Cancelling is the user's own choice, so the start ends without a box.
    EXPECT_EQ(script.count(), 0);
    // The lock went with the program.
    EXPECT_FALSE(NamedLock::isTaken(inst.ownLock));
}

// Three holders are tried in turn: the own name, a sibling's name, and the own name tied to the
// product folder. Each lock lives in its own block, so it is released before the next case begins.
TEST(Startup, AnotherCopyOrASiblingProgramEndsTheStartSilently)
{
    Installation inst;
    MsgScript script;
    {
        NamedLock running(inst.ownLock);
        ASSERT_TRUE(running.tryAcquire());
        EXPECT_EQ(inst.start(), StartState::AlreadyRunning);
    }
    {
        const QString sibling = inst.ownLock + QStringLiteral("-sibling");
        NamedLock running(sibling);
        ASSERT_TRUE(running.tryAcquire());
        // Calls the start routine directly to pass a sibling list of its own. The first name is
        // free, so the check has to go on past it to find the second one taken.
        EXPECT_EQ(funcStartup(inst.ownLock, {QStringLiteral("free-one"), sibling}), StartState::AlreadyRunning);
        // The own lock is not taken while a sibling runs.
        EXPECT_FALSE(NamedLock::isTaken(inst.ownLock));
    }
    {
        // A session with a runtime folder of its own meets the copy through
        // the product folder.
        NamedLock running(inst.ownLock, inst.drive.product());
        ASSERT_TRUE(running.tryAcquire());
        // By its name alone the lock looks free, so the refusal below can come only from the lock
        // tied to the product folder.
        EXPECT_FALSE(NamedLock::isTaken(inst.ownLock));
        EXPECT_EQ(inst.start(), StartState::AlreadyRunning);
    }
    EXPECT_EQ(script.count(), 0);
    EXPECT_EQ(fmMain, nullptr);
}

TEST(Startup, WithoutAProductFolderTheStartSaysToSetItUp)
{
    Installation inst;
    QDir(inst.drive.product()).removeRecursively();
    MsgScript script;
    EXPECT_EQ(inst.start(), StartState::Failed);
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).kind, MsgKind::Error);
    // Only the set-up program's name is looked for; the rest of the wording may change without
    // breaking the test.
    EXPECT_TRUE(script.shown().at(0).text.contains(QStringLiteral("wagedesk-setup"))) << script.shown().at(0).text.toStdString();
    EXPECT_FALSE(NamedLock::isTaken(inst.ownLock));
}

// The start checks the drive as the set-up does, with its message: a
// drive whose path the system's encoding cannot read, or one too deep for
// the program's paths, is named and refused, never taken for a drive
// without a product folder nor started on to fail later.
TEST(Startup, ADriveTheSetUpRefusesIsRefusedWithItsMessage)
{
    for (const bool unreadable : {true, false}) {
        SCOPED_TRACE(unreadable ? "a name of bytes the encoding cannot read" : "a path of 3998 bytes");
        Installation inst;
        inst.makeCompany();
        const QByteArray drive = QFile::encodeName(inst.drive.drive());
        // Keeps the path up to and including its last slash, so the new name lands beside the old
        // drive folder.
        QByteArray moved = drive.left(drive.lastIndexOf('/') + 1);
        if (unreadable) {
            // The bytes FF and FE occur nowhere in valid UTF-8, so the name cannot be decoded.
            moved += "drive-\xff\xfe";
        } else {
            moved += "deep";
            // Adds folders of 200 characters, 201 bytes with the slash, until at most 200 bytes
            // are left for the last name. From 100 bytes, 19 folders lead to 3919, and a slash
            // with 78 letters makes 3998. No single name passes the file system's limit of 255, so
            // only the length of the whole path is at issue.
            while (3998 - moved.size() - 1 > 200)
                moved += '/' + QByteArray(200, 'd');
            moved += '/' + QByteArray(3998 - moved.size() - 1, 'e');
            ASSERT_EQ(moved.size(), 3998);
            // Makes the parents only; the last folder comes into being when the drive is renamed
            // to it.
            ASSERT_TRUE(QDir().mkpath(QFile::decodeName(moved.left(moved.lastIndexOf('/')))));
        }
        // Works on raw bytes, as the undecodable name would not survive a trip through QString.
        ASSERT_EQ(::rename(drive.constData(), moved.constData()), 0);
        qputenv("WAGEDESK_DRIVE", moved);
        const QString problem = paths::currentDriveProblem();
        EXPECT_TRUE(problem.startsWith(unreadable ? QStringLiteral("ドライブのフォルダの名前に、この環境の文字コードで読めない文字")
                                                  : QStringLiteral("ドライブのフォルダのパスが長すぎるため使用できません。")))
            << problem.toStdString();
        // The set-up says the same of this drive, its product folder there.
        EXPECT_EQ(setUpProductFolder(test::binFolder() + QStringLiteral("/install")).errors, QStringList{problem});
        {
            MsgScript script;
            EXPECT_EQ(inst.start(), StartState::Failed);
            ASSERT_EQ(script.count(), 1);
            EXPECT_EQ(script.shown().at(0).kind, MsgKind::Error);
            // The box breaks the line where the problem text has a comma; the set-up's error keeps
            // the commas.
            EXPECT_EQ(script.shown().at(0).text, QString(problem).replace(QLatin1Char(','), QLatin1Char('\n')));
        }
        EXPECT_EQ(fmMain, nullptr);
        // Moved back before inst ends with this round, so its clean-up finds the drive where it
        // was made.
        ASSERT_EQ(::rename(moved.constData(), drive.constData()), 0);
        qputenv("WAGEDESK_DRIVE", drive);
    }
}

// The longest name the file system takes will do for the drive's folder:
// the set-up lays the product folder there and the program starts on it.
TEST(Startup, ADriveFolderOfTheLongestNameStarts)
{
    Installation inst(QString(paths::kNameMax, QLatin1Char('n')));
    // Measured in encoded bytes, which is what the file system limits; each n takes one byte.
    ASSERT_EQ(QFile::encodeName(QFileInfo(inst.drive.drive()).fileName()).size(), 255);
    ASSERT_TRUE(QFileInfo(inst.drive.product() + QStringLiteral("/DB")).isDir());
    inst.makeCompany();
    MsgScript script;
    EXPECT_EQ(inst.startAsAdministrator(), StartState::Ready);
    // The first box is read only if there is one, since at(0) on an empty list is not allowed.
    EXPECT_EQ(script.count(), 0) << (script.count() ? script.shown().at(0).text.toStdString() : std::string());
}

TEST(Startup, ASettingsRecordThatCannotBeReadEndsTheStartWithItsMessage)
{
    Installation inst;
    inst.makeCompany();
    db::Database(inst.drive.product()).deleteTable(QStringLiteral("mSysdef.db"));
    MsgScript script;
    EXPECT_EQ(inst.start(), StartState::Failed);
    // Other boxes may come before it; only the last one is fixed.
    ASSERT_GE(script.count(), 1);
    EXPECT_EQ(script.shown().last().text, kBrokenSettings);
    EXPECT_EQ(script.shown().last().kind, MsgKind::Error);
    EXPECT_EQ(fmMain, nullptr);
}

TEST(Startup, ALineSpacingBelowFiftyIsPutRightBeforeTheWindowShows)
{
    Installation inst;
    inst.makeCompany();
    storeOperatorPassword(inst.keltonDb(), QStringLiteral("5903"), QStringLiteral("admin1"));
    {
        db::Table t(db::Database(inst.drive.product()), QStringLiteral("mSysdef.db"));
        t.first();
        t.edit();
        // 49 is the highest value below the limit. The start replaces it with 100, not with the
        // limit of 50.
        t[QStringLiteral("Yobi15")].setAsInteger(49);
        t.post();
    }
    MsgScript script;
    whenModal<TfmOperator>([](TfmOperator* d) {
        d->kedtOpCode->setText(QStringLiteral("5903"));
        d->kedtPassword->setText(QStringLiteral("admin1"));
        d->btnOkClick();
    });
    ASSERT_EQ(inst.start(), StartState::Ready);
    // Read from the table again, which shows that the new value was stored and not just held in
    // SysDef.
    db::Table t(db::Database(inst.drive.product()), QStringLiteral("mSysdef.db"));
    t.first();
    EXPECT_EQ(t[QStringLiteral("Yobi15")].asInteger(), 100);
}

TEST(Startup, TheProgramEndsAtOnceWhileAnotherCopyRuns)
{
    Installation inst;
    // The real lock name, not the one inst uses, because the process started below is the program
    // itself.
    NamedLock running(QString::fromLatin1(kOwnLockName));
    if (!running.tryAcquire())
        GTEST_SKIP() << "a copy of the program runs on this desktop";
    QProcess p;
    // Taken after inst was made, so the child process also gets the temporary drive from the
    // environment.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(test::binFolder() + QStringLiteral("/wagedesk"), QStringList());
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_TRUE(p.readAllStandardError().isEmpty());
    // Nothing was made on the drive.
    EXPECT_EQ(rowsOf(inst.keltonDb(), QStringLiteral("mOperator.db")), 1);
}

TEST(Startup, TheSiblingTableHoldsTwentyOneOtherNames)
{
    const QStringList names = siblingLockNames();
    EXPECT_EQ(names.size(), 21);
    // The set drops repeated names, so 21 here as well means that no name occurs twice.
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 21);
    EXPECT_FALSE(names.contains(QString::fromLatin1(kOwnLockName)));
}

TEST(Startup, TheDataModulesOfOtherSubsystemsAreMadeInOrderAndFreedInReverse)
{
    Installation inst;
    storeOperatorPassword(inst.keltonDb(), QStringLiteral("5903"), QStringLiteral("admin1"));
    QStringList events;
    for (const char* name : {"dmMeisai", "dmSG", "dmChousyo"}) {
        const QString n = QString::fromLatin1(name);
        // A first argument other than 0 makes the module, 0 or none frees it. The name is captured
        // by copy because n ends with each round, while events outlives the routines.
        registerRoutine(n, [&events, n](const QList<int>& args) {
            events << (args.value(0) ? QStringLiteral("make ") : QStringLiteral("free ")) + n;
            return 1;
        });
    }
    MsgScript script;
    // Cancelling the logon ends the start early, yet the modules already made must still be freed.
    whenModal<TfmOperator>([](TfmOperator* d) { d->btnEsc->click(); });
    EXPECT_EQ(inst.start(), StartState::Failed);
    // Drops the routines while events, which they refer to, still exists.
    clearRegistry();
    EXPECT_EQ(events, (QStringList{QStringLiteral("make dmMeisai"), QStringLiteral("make dmSG"),
                                   QStringLiteral("make dmChousyo"), QStringLiteral("free dmChousyo"),
                                   QStringLiteral("free dmSG"), QStringLiteral("free dmMeisai")}));
}

// The work folders' base is the user's own: a link, a file or a FIFO that
// someone put in its place stops the start with a box naming it, and
// nothing reaches the start uncaught.
TEST(Startup, AWorkBaseSomeoneElsePutInItsPlaceStopsTheStartNamingIt)
{
    const test::OutsideTarget outside;
    // plant puts the obstacle at the base and tells whether that worked; refusal gives the second
    // line expected in the box for it.
    struct Case {
        const char* what;
        std::function<bool(const QString&)> plant;
        std::function<QString(const QString&)> refusal;
    } cases[] = {
        {"a link to a folder outside", [&](const QString& base) { return outside.linkFolderAt(base); },
         [](const QString& base) { return safefile::linkRefusal(base); }},
        {"a plain file",
         [](const QString& base) {
             QFile f(base);
             return f.open(QIODevice::WriteOnly);
         },
         [](const QString& base) {
             return QStringLiteral("フォルダの代わりにファイルが置かれています。<%1>").arg(QDir::toNativeSeparators(base));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Installation inst;
        inst.makeCompany();
        const QString base = QFileInfo(inst.drive.drive()).absolutePath() + QStringLiteral("/run/wagedesk-work");
        // Makes sure that the obstacle goes where the program will look; planted elsewhere, it
        // would test nothing.
        ASSERT_EQ(workfolder::workBase(), base);
        ASSERT_TRUE(c.plant(base));
        MsgScript script;
        EXPECT_EQ(inst.start(), StartState::Failed);
        ASSERT_EQ(script.count(), 1);
        EXPECT_EQ(script.shown()[0].text,
                  QStringLiteral("作業用のフォルダが使用できないため、起動できません。\n") + c.refusal(base));
        EXPECT_TRUE(workfolder::ownWorkFolder().isEmpty());
        // The start must not write through the link into the folder it points to.
        EXPECT_TRUE(outside.untouched()) << outside.difference().toStdString();
    }
}
