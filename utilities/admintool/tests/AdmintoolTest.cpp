/*
 * Runs the admin tool's window and its helper functions against real files, child processes and,
 * where the file system allows it, real access lists. SetUp points WAGEDESK_DRIVE at a new
 * temporary folder before the window is built, so paths resolve inside it, while a second folder
 * stands empty to serve as a tool folder or to hold key files. Tests set ProgramFolder or
 * SystemFolder to choose where a tool is looked for, fill the edit fields and press the buttons. A
 * MsgScript in scope collects the messages shown, and their count and order tell how far a handler
 * got.
 */
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGfunc.h"
#include "outside/numseal/client/KeyMark.h"
#include "outside/numseal/numseal.h"
#include "platform/core/dynlib.h"
#include "platform/core/paths.h"
#include "utilities/admintool/uadmintool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <grp.h>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace wd::admintool {
namespace {

// GoogleTest builds a new fixture for each test, so no test sees the files, keys or window of
// another.
class AdmintoolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(drive.isValid());
        ASSERT_TRUE(empty.isValid());
        // The variable belongs to the whole process. It has to be set before the window is built
        // or a path is resolved.
        qputenv("WAGEDESK_DRIVE", drive.path().toLocal8Bit());
        // Makes the four levels Holdra, Kelton, DB and DAT001 at once, so both folders that
        // accessArguments() names exist.
        QDir(drive.path()).mkpath(QStringLiteral("Holdra/Kelton/DB/DAT001"));
        window = std::make_unique<TForm1>();
    }

    // A group other than the process's own, so that its entry shows apart
    // from the owning group's.
    static QString someGroup()
    {
        // The first name found in the group database is taken. With none of the three present the
        // result is empty, which aclUnavailable() turns into a skipped test.
        for (const char* name : {"users", "nogroup", "daemon"})
            if (getgrnam(name))
                return QString::fromLatin1(name);
        return QString();
    }

    // The access list of a file as getfacl writes it, one entry a line.
    static QStringList acl(const QString& path)
    {
        // A line reads like "group:users:rwx" or "default:group:users:rwx". The header lines are
        // left out and empty lines dropped, so contains() can compare whole entries.
        QProcess p;
        p.start(QStringLiteral("/usr/bin/getfacl"), {QStringLiteral("-p"), QStringLiteral("--omit-header"), path});
        p.waitForFinished();
        return QString::fromLocal8Bit(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Why the access lists cannot be tested here, or empty.
    QString aclUnavailable()
    {
        // The tools and the group are looked up first, because the trial below needs both.
        if (!QFileInfo(aclProgram(QStringLiteral("/usr/bin"))).isExecutable()
            || !QFileInfo(QStringLiteral("/usr/bin/getfacl")).isExecutable())
            return QStringLiteral("setfacl/getfacl are not installed (Debian package acl)");
        if (someGroup().isEmpty())
            return QStringLiteral("no group to grant to");
        const QString probe = drive.path() + QStringLiteral("/probe");
        // The unnamed QFile closes at the end of this statement, so the probe exists and is no
        // longer open when setfacl runs on it.
        QFile(probe).open(QIODevice::WriteOnly);
        // Support depends on the file system and how it is mounted, so one grant is really tried.
        // execute() gives a negative value if the tool cannot start or crashes, so testing for 0
        // covers those cases too.
        const int rc = QProcess::execute(aclProgram(QStringLiteral("/usr/bin")),
                                         {QStringLiteral("-m"), QStringLiteral("g:%1:rw").arg(someGroup()), probe});
        QFile::remove(probe);
        return rc == 0 ? QString() : QStringLiteral("the file system of the temporary folder has no ACLs");
    }

    // Members are destroyed in reverse order: the window goes first, then the two folders are
    // removed from disk.
    QTemporaryDir drive;
    QTemporaryDir empty;
    std::unique_ptr<TForm1> window;
};

}  // namespace

TEST_F(AdmintoolTest, GroupNames)
{
    struct Case {
        const char* name;
        bool valid;
    };
    // Separators such as ',' and ':' would split the tool's entry text, and a leading '-' would
    // read as an option. '$' passes only as the last character. "g\n" is listed because a plain
    // '$' anchor would accept a final line break.
    const Case cases[] = {
        {"users", true},         {"Domain_Users.1", true}, {"web-team", true},     {"host$", true},
        {"", false},             {"-users", false},        {"users,u:x:rwx", false}, {"a:b", false},
        {"two words", false},    {"a/b", false},           {"$x", false},         {"ユーザー", false},
        {"a$b", false},          {"g\n", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isValidGroupName(QString::fromUtf8(c.name)), c.valid) << c.name;
    // Both sides of the length limit: 32 characters pass, 33 do not.
    EXPECT_TRUE(isValidGroupName(QString(32, QLatin1Char('g'))));
    EXPECT_FALSE(isValidGroupName(QString(33, QLatin1Char('g'))));

    const group* own = getgrgid(getgid());
    ASSERT_NE(own, nullptr);
    // Copied at once, because getgrgid() returns static storage that the group lookups in
    // groupNamed() may overwrite.
    const QString ownName = QString::fromLatin1(own->gr_name);
    EXPECT_EQ(groupNamed(ownName), ownName);
    // Typed in another case, as account names used to be.
    if (ownName.toUpper() != ownName)
        EXPECT_EQ(groupNamed(ownName.toUpper()), ownName);
    // This name is well formed and fails only in the lookup; the next one is stopped by the
    // pattern before any lookup.
    EXPECT_EQ(groupNamed(QStringLiteral("no_such_group_h16")), QString());
    EXPECT_EQ(groupNamed(ownName + QStringLiteral(",u:nobody")), QString());
}

TEST_F(AdmintoolTest, ToolRunsOnTheProductFolderThenTheWholeTree)
{
    // The order counts as much as the arguments: the product folder alone first, then the whole
    // tree with -R. The tree is asked for as \HOLDRA and has to come back as the Holdra that
    // exists on disk.
    const QList<QStringList> runs = accessArguments(QStringLiteral("users"));
    const QString entries = QStringLiteral("g:users:rwX,d:g:users:rwX");
    ASSERT_EQ(runs.size(), 2) << "no key yet";
    EXPECT_EQ(runs[0], (QStringList{QStringLiteral("-m"), entries, QStringLiteral("--"),
                                    drive.path() + QStringLiteral("/Holdra/Kelton")}));
    EXPECT_EQ(runs[1], (QStringList{QStringLiteral("-R"), QStringLiteral("-m"), entries, QStringLiteral("--"),
                                    drive.path() + QStringLiteral("/Holdra")}));
    // The keys stay outside the grant.
    const QString product = drive.path() + QStringLiteral("/Holdra/Kelton");
    // The key in use and one that an import set aside. Empty files will do, since
    // accessArguments() goes by the name.
    for (const char* name : {"numseal.key", "numseal.key.0123456789abcdef0123456789abcdef"}) {
        QFile f(product + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QList<QStringList> withKeys = accessArguments(QStringLiteral("users"));
    // The third run has to be last: the recursive run before it has just put the group's entry on
    // the key files, and -x takes it off.
    ASSERT_EQ(withKeys.size(), 3);
    EXPECT_EQ(withKeys[2], (QStringList{QStringLiteral("-x"), QStringLiteral("g:users"), QStringLiteral("--"),
                                        product + QStringLiteral("/numseal.key"),
                                        product + QStringLiteral("/numseal.key.0123456789abcdef0123456789abcdef")}));
    EXPECT_EQ(aclProgram(QStringLiteral("/usr/bin")), QStringLiteral("/usr/bin/setfacl"));
    // Holds without setfacl installed too, because the first listed folder is then returned.
    EXPECT_TRUE(systemFolders().contains(defaultSystemFolder()));
}

TEST_F(AdmintoolTest, OpensAndCloses)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("給与ツールメニュー"));
    EXPECT_EQ(window->size(), QSize(418, 364));
    EXPECT_EQ(window->Button1->text(), QStringLiteral("終　　　　　　　　了"));
    EXPECT_EQ(window->Button2->size(), QSize(340, 30));
    EXPECT_EQ(window->ProgramFolder, libraryFolder());
    // isVisible() on a child widget is true only while its window is shown, so the window comes up
    // first. Tests that never show it ask the panel for isHidden() instead.
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_FALSE(window->Panel2->isVisible());
    window->Button3->click();
    EXPECT_TRUE(window->Panel2->isVisible());
    EXPECT_EQ(window->Panel2->geometry(), QRect(7, 34, 405, 277));
    // Cancel hides the panel and keeps what was typed.
    window->Edit1->setText(QStringLiteral("staff"));
    window->Button14->click();
    EXPECT_FALSE(window->Panel2->isVisible());
    EXPECT_EQ(window->Edit1->text(), QStringLiteral("staff"));
    window->Button1->click();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(AdmintoolTest, StartsLockcleanFromItsOwnFolderAndComesBack)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    MsgScript script;
    // The folder holds no lockclean yet, so the start fails with ENOENT, the 2 in the message. The
    // window must not have been hidden for it.
    window->ProgramFolder = empty.path();
    window->Button2Click();
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown()[0].kind, MsgKind::Error);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("Exec Error 2"));
    EXPECT_TRUE(window->isVisible());

    // A stand-in that marks its start and runs until the test has looked
    // at the window and lets it end (or half a minute has passed).
    const QString program = lockcleanProgram(empty.path());
    const QString mark = empty.path() + QStringLiteral("/ran");
    const QString go = empty.path() + QStringLiteral("/go");
    {
        // The block closes the file before it is started, since Linux refuses to run a file that
        // is still open for writing.
        QFile f(program);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Creating the mark tells the test that the program runs. The loop then sleeps 3000 times
        // 0.01 seconds at most, which is the half minute. Both paths go into one arg() call, so a
        // '%' in the first is not taken for a place marker.
        f.write(QStringLiteral("#!/bin/sh\n: > '%1'\nn=0\n"
                               "while [ ! -e '%2' ] && [ $n -lt 3000 ]; do sleep 0.01; n=$((n+1)); done\n")
                    .arg(mark, go)
                    .toUtf8());
    }
    // ChildProgram::start() refuses a file without execute permission, so this has to come before
    // the second press.
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    bool hiddenMeanwhile = false;
    QTimer look;
    look.setInterval(10);
    // Button2Click() returns only when the child has ended, so the window can be looked at only
    // from a timer. It fires in the event loop of ChildProgram::wait(), which is entered after
    // hide().
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (!QFile::exists(mark))
            return;
        // Stopped first so that the look happens once. Creating the go file then lets the child
        // end, and with it the wait.
        look.stop();
        hiddenMeanwhile = !window->isVisible();
        QFile release(go);
        EXPECT_TRUE(release.open(QIODevice::WriteOnly));
    });
    look.start();
    window->Button2Click();
    EXPECT_TRUE(QFile::exists(mark));
    EXPECT_TRUE(hiddenMeanwhile);
    EXPECT_TRUE(window->isVisible());
    // Still the one message from the failed start: a successful run says nothing.
    EXPECT_EQ(script.count(), 1);
}

TEST_F(AdmintoolTest, RefusesAnEmptyOrInvalidGroupBeforeRunningAnything)
{
    // With no tool to start, any attempt to run it would show "Exec Error".
    window->SystemFolder = empty.path();
    window->Button3Click();
    MsgScript script;
    // A full-width space and a plain one: trimmed() strips both, so this counts as empty input.
    // The handler then offers USERS and leaves the panel open.
    window->Edit1->setText(QStringLiteral("　 "));
    window->Button13Click();
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("ユーザー名を入力して下さい。"));
    EXPECT_EQ(window->Edit1->text(), QStringLiteral("USERS"));
    EXPECT_FALSE(window->Panel2->isHidden());

    // One name that would add a second entry, one that is well formed but unknown, and one that
    // looks like an option all end in the same message.
    for (const char* name : {"users,u:nobody:rwx", "no_such_group_h16", "-R"}) {
        window->Edit1->setText(QString::fromLatin1(name));
        window->Button13Click();
        EXPECT_EQ(script.shown().last().text, QStringLiteral("グループ名が正しくないか、グループが存在しません。")) << name;
        EXPECT_FALSE(window->Panel2->isHidden());
    }
    // One message for the blank name and one for each of the three bad ones.
    EXPECT_EQ(script.count(), 4);

    // A valid group gets as far as the tool, which is missing: the first
    // run fails and the second is not tried.
    window->Edit1->setText(QString::fromLatin1(getgrgid(getgid())->gr_name));
    // In "Exec Error 1-2" the 1 is the run, counted from one, and the 2 is ENOENT. This early
    // return also has to enable the panel again, which the last check covers.
    window->Button13Click();
    ASSERT_EQ(script.count(), 5);
    EXPECT_EQ(script.shown()[4].text, QStringLiteral("Exec Error 1-2"));
    EXPECT_FALSE(window->Panel2->isHidden());
    EXPECT_TRUE(window->Panel2->isEnabled());
}

TEST_F(AdmintoolTest, GrantsTheGroupOnTheTreeAndWhatIsMadeLater)
{
    const QString why = aclUnavailable();
    if (!why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    const QString group = someGroup();
    const QString data = drive.path() + QStringLiteral("/Holdra/Kelton/DB/DAT001");
    {
        // Made before the grant, so only the recursive run can reach it.
        QFile f(data + QStringLiteral("/tables.sqlite3"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    window->Button3Click();
    MsgScript script;
    // Blanks and capitals together: " USERS " is trimmed and then found as users by the lookup
    // that ignores case.
    window->Edit1->setText(QStringLiteral(" ") + group.toUpper() + QStringLiteral(" "));
    window->Button13Click();
    EXPECT_EQ(script.count(), 0) << (script.count() ? script.shown()[0].text.toStdString() : std::string());
    EXPECT_TRUE(window->Panel2->isHidden());

    // Whole lines are compared. getfacl adds an "#effective:" note to an entry that the mask
    // narrows, so a match also shows that the mask lets the rights through.
    const QString access = QStringLiteral("group:%1:rwx").arg(group);
    const QString inherited = QStringLiteral("default:group:%1:rwx").arg(group);
    // The top folder and the data folder are reached by the recursive run only, the product folder
    // by both.
    for (const QString& dir : {drive.path() + QStringLiteral("/Holdra"), drive.path() + QStringLiteral("/Holdra/Kelton"),
                               data}) {
        const QStringList entries = acl(dir);
        EXPECT_TRUE(entries.contains(access)) << dir.toStdString();
        EXPECT_TRUE(entries.contains(inherited)) << dir.toStdString();
    }
    // A file gets read and write, not execution.
    EXPECT_TRUE(acl(data + QStringLiteral("/tables.sqlite3")).contains(QStringLiteral("group:%1:rw-").arg(group)));
    // A folder made afterwards carries the entry by itself.
    QDir(data).mkdir(QStringLiteral("BAK"));
    // The new folder needs both entries: the first lets the group in, the second passes the right
    // on to what is made inside it.
    EXPECT_TRUE(acl(data + QStringLiteral("/BAK")).contains(access));
    EXPECT_TRUE(acl(data + QStringLiteral("/BAK")).contains(inherited));
}

TEST_F(AdmintoolTest, AFailedGrantIsReportedAndThePanelStays)
{
    const QString why = aclUnavailable();
    if (!why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    // Without the tree there is nothing to grant on.
    QDir(drive.path() + QStringLiteral("/Holdra")).removeRecursively();
    window->Button3Click();
    MsgScript script;
    window->Edit1->setText(someGroup());
    // Here the tool does start but has no folder to work on, so the failure comes from its exit
    // code, not from an "Exec Error". The handler shows one message however many runs fail.
    window->Button13Click();
    ASSERT_EQ(script.count(), 1);
    // The comma in the message text separates its lines. The second line is the tool's own first
    // line of error output, which starts with its name.
    const QStringList lines = script.shown()[0].lines();
    EXPECT_EQ(lines.value(0), QStringLiteral("アクセス権を設定できませんでした。"));
    EXPECT_TRUE(lines.value(1).contains(QStringLiteral("setfacl"))) << lines.join('|').toStdString();
    EXPECT_FALSE(window->Panel2->isHidden());
}

// The office key goes out from one workstation and comes in on another
// through the key panel; the passphrase is not kept in the window.
TEST_F(AdmintoolTest, TheOfficeKeyGoesToAnotherWorkstation)
{
    // The numseal library is loaded at run time, and createKey() puts a key on the drive that
    // WAGEDESK_DRIVE names at that moment.
    const DynLib numseal{QString::fromLatin1(numseal::kLibraryName)};
    ASSERT_TRUE(numseal.isLoaded()) << numseal.errorText().toStdString();
    const auto createKey = numseal.function<numseal_create_key_fn>(numseal::kCreateKeySymbol);
    const QString keyFile = empty.filePath(QStringLiteral("office.key"));

    // This has to run before createKey(): the arguments are good, so the missing key is the one
    // reason left to refuse.
    EXPECT_EQ(exportOfficeKey(keyFile, "pass", "pass").message,
              QStringLiteral("この端末には暗号化キーがありません。,wagedesk-setup を実行してから書き出して下さい。"));
    ASSERT_EQ(createKey(), 1);
    const QString office = keymark::installationFingerprint();
    ASSERT_FALSE(office.isEmpty());

    QFile taken(empty.filePath(QStringLiteral("taken.key")));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.close();
    // Each row passes the checks that stop the rows above it and fails at the next one in
    // exportOfficeKey(). The key exists by now, so none stops for want of a key.
    struct Refused {
        QString path;
        QByteArray passphrase, confirmation;
        QString message;
    } refused[] = {
        {QString(), "pass", "pass", QStringLiteral("ファイル名を入力して下さい。")},
        {keyFile, "", "", QStringLiteral("パスフレーズを入力して下さい。")},
        {keyFile, "pass", "pas", QStringLiteral("パスフレーズが一致しません。")},
        {taken.fileName(), "pass", "pass",
         QStringLiteral("ファイル %1 は既に存在します。,別のファイル名を指定して下さい。").arg(taken.fileName())},
        {empty.filePath(QStringLiteral("no/such/folder.key")), "pass", "pass",
         QStringLiteral("暗号化キーをファイル %1 に書き出せませんでした。").arg(empty.filePath(QStringLiteral("no/such/folder.key")))},
    };
    for (const Refused& r : refused) {
        const KeyResult result = exportOfficeKey(r.path, r.passphrase, r.confirmation);
        EXPECT_FALSE(result.ok) << r.message.toStdString();
        EXPECT_EQ(result.message, r.message);
    }
    EXPECT_FALSE(QFileInfo::exists(keyFile));
    // The QFile is closed, so size() asks the file system and would show anything written since.
    EXPECT_EQ(taken.size(), 0) << "an existing file is never written over";

    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    {
        MsgScript script;
        window->Button4->click();
        ASSERT_TRUE(window->Panel3->isVisible());
        // Label widths are fixed in the constructor while the font depends on the system, so a
        // longer caption could be cut off.
        for (const QLabel* label : window->Panel3->findChildren<QLabel*>())
            EXPECT_LE(label->sizeHint().width(), label->width()) << "cut: " << label->text().toStdString();
        EXPECT_TRUE(window->Edit4->isVisible());
        window->Edit2->setText(keyFile);
        window->Edit3->setText(QStringLiteral("correct horse"));
        // One letter short, so the two fields differ. Both are cleared afterwards, but the file
        // name stays, and the second press works without typing it again.
        window->Edit4->setText(QStringLiteral("correct hose"));
        window->Button16->click();
        ASSERT_EQ(script.count(), 1);
        EXPECT_EQ(script.shown()[0].text, QStringLiteral("パスフレーズが一致しません。"));
        EXPECT_TRUE(window->Edit3->text().isEmpty() && window->Edit4->text().isEmpty());
        EXPECT_TRUE(window->Panel3->isVisible());
        window->Edit3->setText(QStringLiteral("correct horse"));
        window->Edit4->setText(QStringLiteral("correct horse"));
        window->Button16->click();
        ASSERT_EQ(script.count(), 2);
        EXPECT_EQ(script.shown()[1].kind, MsgKind::Information);
        EXPECT_EQ(script.shown()[1].lines().front(), QStringLiteral("暗号化キー（%1）を書き出しました。").arg(office));
        EXPECT_FALSE(window->Panel3->isVisible());
        EXPECT_TRUE(window->Edit3->text().isEmpty() && window->Edit4->text().isEmpty());
    }
    EXPECT_TRUE(QFileInfo::exists(keyFile));

    // The second workstation made a key of its own before the import.
    QTemporaryDir second;
    // Another drive folder makes this same process act as the second workstation, as long as the
    // key code looks the folder up on each call.
    qputenv("WAGEDESK_DRIVE", second.path().toLocal8Bit());
    ASSERT_EQ(createKey(), 1);
    const QString own = keymark::installationFingerprint();
    ASSERT_NE(own, office);
    {
        // Five answers in order: Ok to the question and to the error for the wrong passphrase,
        // Cancel to the second question, then Ok to the third question and to the success message.
        // The counts 2, 3 and 5 below follow from this.
        MsgScript script{MsgScript::Ok, MsgScript::Ok, MsgScript::Cancel, MsgScript::Ok, MsgScript::Ok};
        window->Button5->click();
        EXPECT_FALSE(window->Edit4->isVisible());
        window->Edit2->setText(keyFile);
        window->Edit3->setText(QStringLiteral("wrong horse"));
        window->Button16->click();
        ASSERT_EQ(script.count(), 2);
        // The box shows each comma of the text as a line break.
        EXPECT_EQ(script.shown()[0].text, importQuestion().replace(QLatin1Char(','), QLatin1Char('\n')));
        EXPECT_EQ(script.shown()[1].kind, MsgKind::Error);
        EXPECT_EQ(keymark::installationFingerprint(), own);
        EXPECT_TRUE(window->Edit3->text().isEmpty());

        // Declining the question leaves the key in place.
        window->Edit3->setText(QStringLiteral("correct horse"));
        window->Button16->click();
        ASSERT_EQ(script.count(), 3);
        EXPECT_EQ(keymark::installationFingerprint(), own);
        EXPECT_TRUE(window->Panel3->isVisible());

        // Declining kept the file name and the passphrase, so pressing again is enough.
        window->Button16->click();
        ASSERT_EQ(script.count(), 5);
        EXPECT_EQ(script.shown()[4].text, QStringLiteral("暗号化キー（%1）を取り込みました。").arg(office));
        EXPECT_FALSE(window->Panel3->isVisible());
    }
    EXPECT_EQ(keymark::installationFingerprint(), office);
    // The replaced key stays beside the new one, with its own fingerprint as suffix.
    // accessArguments() finds such files by the same beginning of the name.
    EXPECT_TRUE(QFileInfo::exists(second.path() + QStringLiteral("/Holdra/Kelton/numseal.key.") + own));
    // The second folder is deleted at the end of this test, so the variable must not go on naming
    // it.
    qputenv("WAGEDESK_DRIVE", drive.path().toLocal8Bit());
}

}  // namespace wd::admintool
