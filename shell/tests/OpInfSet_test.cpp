/*
 * Checks how operators are stored, changed and carried to and from a drive. Tests either hand an
 * OperatorEntry to funcOperatorSave or work the edits of TfmOpInfSet, then read the table back
 * with readOperators. Messages are caught by a MsgScript, which has to exist before the call that
 * shows them. The fixture starts each test with three operators, so a count of 3 afterwards means
 * that nothing was added.
 */
#include "foundation/controls/KeyEdit.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGfunc.h"
#include "platform/core/safefile.h"
#include "platform/testsupport/core/OutsideTarget.h"
#include "platform/testsupport/ui/PutText.h"
#include "platform/widgets/grid.h"
#include "shell/gOpHozon.h"
#include "shell/gOpInfSet.h"
#include "shell/gPassword.h"
#include "shell/tests/ProgramFixture.h"

#include <QApplication>
#include <QFile>

using namespace wd;

namespace {

// Three operators are on hand: the administrator 5903, who comes with the installation and only
// gets a password here, and 0001 and 0002 with levels 2 and 3.
class OperatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        keltonDb = inst.keltonDb();
        storeOperatorPassword(keltonDb, QStringLiteral("5903"), QStringLiteral("admin1"));
        inst.addOperator(QStringLiteral("0001"), QStringLiteral("給与担当"), 2, QStringLiteral("pw1"));
        inst.addOperator(QStringLiteral("0002"), QStringLiteral("人事担当"), 3, QStringLiteral("pw2"));
    }

    // Builds the entry for changing an existing row. gridCode keeps the code the row is stored
    // under, so a test may set opCode to something else to rename it. The password stays empty,
    // which means that the stored one is kept.
    OperatorEntry change(const QString& gridCode)
    {
        for (const OperatorRow& r : readOperators(keltonDb)) {
            if (r.opCode != gridCode)
                continue;
            OperatorEntry e;
            e.gridCode = r.opCode;
            e.opCode = r.opCode;
            e.opName = r.opName;
            e.jobLevel = r.jobLevel;
            e.mnAdmin = r.mnAdmin;
            return e;
        }
        // An unknown code marks the test as failed but does not stop it; the caller goes on with
        // an empty entry.
        ADD_FAILURE() << gridCode.toStdString();
        return {};
    }

    // Gives an empty row when the code is not stored; tests read an empty opCode as "not there".
    OperatorRow row(const QString& code)
    {
        for (const OperatorRow& r : readOperators(keltonDb))
            if (r.opCode == code)
                return r;
        return {};
    }

    // Declared before the database, so it is destroyed after it and the files outlast the
    // connection.
    test::Installation inst;
    db::Database keltonDb;
};

}  // namespace

TEST_F(OperatorTest, ACodeAlreadyUsedIsRefusedWhenAddingAndWhenChanging)
{
    MsgScript script;
    OperatorEntry add;
    add.adding = true;
    add.opCode = QStringLiteral("0001");
    add.opName = QStringLiteral("重複");
    add.jobLevel = 1;
    EXPECT_EQ(funcOperatorSave(keltonDb, add), OperatorField::Code);

    OperatorEntry moved = change(QStringLiteral("0002"));
    moved.opCode = QStringLiteral("0001");
    EXPECT_EQ(funcOperatorSave(keltonDb, moved), OperatorField::Code);
    // Adding and renaming are refused with the same message, once each.
    ASSERT_EQ(script.count(), 2);
    for (const auto& shown : script.shown())
        EXPECT_EQ(shown.text, QStringLiteral("オペレータコード 0001 は登録済みです。違うコードで登録し直して下さい。"));
    EXPECT_EQ(readOperators(keltonDb).size(), 3);
    EXPECT_EQ(row(QStringLiteral("0002")).opName, QStringLiteral("人事担当"));

    // Keeping one's own code, or taking a free one, is fine.
    OperatorEntry same = change(QStringLiteral("0002"));
    same.opName = QStringLiteral("人事課");
    EXPECT_EQ(funcOperatorSave(keltonDb, same), OperatorField::None);
    // Read afresh, so it carries the name saved just above on to code 0003.
    OperatorEntry renamed = change(QStringLiteral("0002"));
    renamed.opCode = QStringLiteral("0003");
    EXPECT_EQ(funcOperatorSave(keltonDb, renamed), OperatorField::None);
    EXPECT_EQ(row(QStringLiteral("0003")).opName, QStringLiteral("人事課"));
    // The password stays as it was when none is typed.
    EXPECT_TRUE(passwordMatches(QStringLiteral("pw2"), row(QStringLiteral("0003")).password));
}

TEST_F(OperatorTest, TheChecksOfARowComeInTheirOrder)
{
    struct Case {
        const char* code;
        const char* name;
        int level;
        const char* password;
        const char* confirmation;
        OperatorField refused;
        const char* message;
    };
    // Each row breaks one rule, with values next to the limits: levels 0 and 4 around the range 1
    // to 3, and a password of 11 half-width characters against 10. The blank code comes with "abc"
    // and "ABC", which agree because case does not count, so the code is what gets refused.
    const Case cases[] = {
        {"0009", "担当", 1, "abc", "abd", OperatorField::Password, "パスワードが違います。もう一度入力して下さい。"},
        {"    ", "担当", 1, "abc", "ABC", OperatorField::Code, "オペレータコードを入力して下さい。"},
        {"0009", "担当", 0, "abc", "abc", OperatorField::Level, "レベルは１～３の値を入力して下さい。"},
        {"0009", "担当", 4, "abc", "abc", OperatorField::Level, "レベルは１～３の値を入力して下さい。"},
        // What the edits' rules refuse is refused by the save as well.
        {"１２３", "担当", 1, "abc", "abc", OperatorField::Code, "「オペレータコード」には半角数字4桁以内を入力して下さい。"},
        {"0009", "   ", 1, "abc", "abc", OperatorField::Name, "「オペレータ名」を入力して下さい。"},
        {"0009", "山田\t太郎", 1, "abc", "abc", OperatorField::Name,
         "「オペレータ名」には改行やタブなどの制御文字を入力できません。"},
        {"0009", "担当", 1, "abcdefghijk", "abcdefghijk", OperatorField::Password,
         "「パスワード」は全角5文字（半角10文字）以内で入力して下さい。"},
        // A new operator has a password.
        {"0009", "担当", 1, "", "", OperatorField::Password, "パスワードを入力して下さい。"},
        {"0009", "担当", 3, "Abc", "aBC", OperatorField::None, nullptr},
    };
    // The accepted case has to stay last: once it is stored there are four operators and 0009 is
    // taken, so a refused case after it would fail the count.
    for (const Case& c : cases) {
        MsgScript script;
        OperatorEntry e;
        e.adding = true;
        e.opCode = QString::fromUtf8(c.code);
        e.opName = QString::fromUtf8(c.name);
        e.jobLevel = c.level;
        e.password = QString::fromLatin1(c.password);
        e.confirmation = QString::fromLatin1(c.confirmation);
        EXPECT_EQ(funcOperatorSave(keltonDb, e), c.refused) << c.code << c.name << c.level << c.password;
        if (c.message) {
            ASSERT_EQ(script.count(), 1);
            EXPECT_EQ(script.shown()[0].text, QString::fromUtf8(c.message));
            EXPECT_EQ(readOperators(keltonDb).size(), 3);
        } else {
            EXPECT_EQ(script.count(), 0);
        }
    }
    // Stored as "Abc" and confirmed as "aBC", the password also matches "ABC".
    EXPECT_TRUE(passwordMatches(QStringLiteral("ABC"), row(QStringLiteral("0009")).password));
}

// A new operator typed into the window: each edit is read by the rule of
// its column, a value refused told and nothing stored, a code committed in
// full-width digits stored in half-width ones, never cut.
TEST_F(OperatorTest, ANewOperatorIsStoredAsTheRulesOfItsEditsReadThem)
{
    TfmOpInfSet window;
    window.FormShow();
    window.show();
    // how: the way the name, or the password, goes in.
    const auto add = [&window](const QString& code, const QString& name, const QString& password, test::Put how,
                               bool toPassword) {
        // F2 opens an empty row for a new operator, and the edits are then filled in the order a
        // user would tab through them.
        window.bbtnF2Click();
        const std::pair<QLineEdit*, QString> typed[] = {{window.kdedtOpCode, code},
                                                        {window.kdedtOpName, name},
                                                        {window.kdedtJobLevel, QStringLiteral("1")},
                                                        {window.kdedtPassword, password},
                                                        {window.kedtPasswordCheck, password}};
        for (const auto& [edit, text] : typed) {
            // Real focus moves are needed, because an edit is read by its rule when it is left;
            // the events are run so that the move has taken effect before the text goes in.
            edit->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            edit->selectAll();
            // Only the edit under test gets its text in the given way; the others are committed
            // plainly so that they cannot cause the refusal.
            test::putText(edit, text, edit == (toPassword ? window.kdedtPassword : window.kdedtOpName) ? how : test::Put::Committed);
        }
        // There is no save button in this path: leaving the last edit for the grid is what stores
        // the row.
        window.pgridPerfectGrid1->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        // Drops an entry that was refused and is still open, so that the next case starts from a
        // fresh one.
        window.bbtnEscClick();
    };
    // The long name is 17 full-width characters where 8 fit, and the long password 11 half-width
    // ones where 10 fit. The name left in composition never reaches the edit, so it is refused as
    // empty.
    const struct {
        QString code, name, password;
        test::Put how;
        QString message;  // empty: stored
    } cases[] = {
        {QStringLiteral("１２３４"), QStringLiteral("経理担当"), QStringLiteral("pw4"), test::Put::Committed, {}},
        {QStringLiteral("0005"), QString(17, QChar(0x5c71)), QStringLiteral("pw5"), test::Put::Pasted,
         QStringLiteral("「オペレータ名」は全角8文字（半角16文字）以内で入力して下さい。")},
        {QStringLiteral("0006"), QStringLiteral("けいり"), QStringLiteral("pw6"), test::Put::Composing,
         QStringLiteral("「オペレータ名」を入力して下さい。")},
        {QStringLiteral("0007"), QStringLiteral("総務"), QStringLiteral("abcdefghijk"), test::Put::Pasted,
         QStringLiteral("「パスワード」は全角5文字（半角10文字）以内で入力して下さい。")},
    };
    for (const auto& c : cases) {
        const std::string what = c.name.toStdString() + " " + test::putName(c.how);
        MsgScript script;
        // Only the 11-character password is longer than 10, so this picks the password edit for
        // that case and the name edit for the rest.
        add(c.code, c.name, c.password, c.how, c.password.size() > 10);
        EXPECT_EQ(script.shown().value(0).text.toStdString(), c.message.toStdString()) << what;
        if (c.message.isEmpty()) {
            // Looked up by the half-width form of １２３４, the only case that is stored; another
            // accepted case would need its own code here.
            const OperatorRow stored = row(QStringLiteral("1234"));
            EXPECT_EQ(stored.opName, c.name) << what;
            EXPECT_TRUE(passwordMatches(c.password, stored.password)) << what;
        } else {
            EXPECT_TRUE(row(c.code).opCode.isEmpty()) << what << ": stored";
        }
    }
    // The three from the fixture and the one accepted.
    EXPECT_EQ(readOperators(keltonDb).size(), 4);
}

// The save does not refuse a changed code or level for 5903 but ignores both: asked for 0005 and
// level 1, it keeps 5903 and level 4, while the new name and password are taken.
TEST_F(OperatorTest, TheAdministratorKeepsItsCodeAndLevel)
{
    OperatorEntry admin = change(QStringLiteral("5903"));
    admin.opCode = QStringLiteral("0005");
    admin.jobLevel = 1;
    admin.opName = QStringLiteral("管理者");
    admin.password = QStringLiteral("new5903");
    admin.confirmation = QStringLiteral("NEW5903");
    MsgScript script;
    EXPECT_EQ(funcOperatorSave(keltonDb, admin), OperatorField::None);
    const OperatorRow r = row(QStringLiteral("5903"));
    EXPECT_EQ(r.jobLevel, 4);
    EXPECT_EQ(r.opName, QStringLiteral("管理者"));
    EXPECT_TRUE(passwordMatches(QStringLiteral("new5903"), r.password));
    EXPECT_TRUE(row(QStringLiteral("0005")).opCode.isEmpty());
}

TEST_F(OperatorTest, MyNumberAdministrationWaitsForTheAdministratorsOwnPassword)
{
    // Puts the installation's password back over the one from SetUp, as the refusals below depend
    // on it.
    storeOperatorPassword(keltonDb, QStringLiteral("5903"), QString::fromLatin1(test::Installation::kFirstPassword));
    OperatorEntry op = change(QStringLiteral("0001"));
    op.mnAdmin = true;
    // Returns the reason, or an empty text when the flag may be set; it shows nothing itself.
    EXPECT_EQ(funcMNAdminRefusal(keltonDb, op),
              QStringLiteral("マイナンバー管理者にチェックを入れる場合はオペレータ［5903:システム管理者］の"
                             "パスワードを変更して下さい。"));
    OperatorEntry admin = change(QStringLiteral("5903"));
    admin.mnAdmin = true;
    EXPECT_EQ(funcMNAdminRefusal(keltonDb, admin),
              QStringLiteral("マイナンバー管理者にチェックを入れる場合はパスワードを変更して下さい。"));
    // A new password typed in the same entry is enough; it need not be stored first.
    admin.password = QStringLiteral("other1");
    EXPECT_TRUE(funcMNAdminRefusal(keltonDb, admin).isEmpty());

    storeOperatorPassword(keltonDb, QStringLiteral("5903"), QStringLiteral("admin1"));
    EXPECT_TRUE(funcMNAdminRefusal(keltonDb, op).isEmpty());
    MsgScript script;
    EXPECT_EQ(funcOperatorSave(keltonDb, op), OperatorField::None);
    // This stored flag is the condition for the last check, which refuses only because an
    // administrator of My Numbers now exists.
    EXPECT_TRUE(row(QStringLiteral("0001")).mnAdmin);

    // With an administrator of My Numbers in place, the system administrator
    // may not go back to the installation's password.
    OperatorEntry back = change(QStringLiteral("5903"));
    back.password = QString::fromLatin1(test::Installation::kFirstPassword);
    back.confirmation = back.password;
    EXPECT_EQ(funcMNAdminRefusal(keltonDb, back),
              QStringLiteral("既にマイナンバー管理者が存在します。オペレータ［5903:システム管理者］の"
                             "パスワードを変更して下さい。"));
}

TEST_F(OperatorTest, TheOperatorFileRoundTripsThroughADrive)
{
    QTemporaryDir usb;
    MsgScript script;
    ASSERT_TRUE(funcOperatorFileSave(usb.path()));
    EXPECT_TRUE(QFileInfo(usb.path() + QStringLiteral("/mOperator.db")).isFile());
    // Taken after the save and before the changes, so it is what the restore has to bring back.
    const QList<OperatorRow> saved = readOperators(keltonDb);

    // Changes after the save are undone by the restore.
    inst.addOperator(QStringLiteral("0007"), QStringLiteral("後から"), 1, QStringLiteral("x"));
    storeOperatorPassword(keltonDb, QStringLiteral("0001"), QStringLiteral("changed"));
    ASSERT_TRUE(funcOperatorFileRestore(usb.path()));
    const QList<OperatorRow> restored = readOperators(keltonDb);
    // Equal counts show that 0007, added after the save, is gone again and that the table is
    // replaced, not merged.
    ASSERT_EQ(restored.size(), saved.size());
    for (int i = 0; i < saved.size(); ++i) {
        EXPECT_EQ(restored[i].opCode, saved[i].opCode);
        EXPECT_EQ(restored[i].opName, saved[i].opName);
        EXPECT_EQ(restored[i].jobLevel, saved[i].jobLevel);
        EXPECT_EQ(restored[i].password, saved[i].password);
        EXPECT_EQ(restored[i].mnAdmin, saved[i].mnAdmin);
    }
    EXPECT_TRUE(passwordMatches(QStringLiteral("pw1"), row(QStringLiteral("0001")).password));
    ASSERT_EQ(script.count(), 2);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("保存が終了しました。"));
    EXPECT_EQ(script.shown()[1].text, QStringLiteral("復元が終了しました。"));
}

// Three refusals in turn: no file, a file that is not a table, and a link. None may touch the
// three operators.
TEST_F(OperatorTest, ARestoreWithoutAGoodFileChangesNothing)
{
    QTemporaryDir empty;
    MsgScript script;
    EXPECT_FALSE(funcOperatorFileRestore(empty.path()));
    // A file that is no operator table, and a link leading out of the folder.
    QTemporaryDir bad;
    {
        QFile f(bad.path() + QStringLiteral("/mOperator.db"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a table file");
    }
    EXPECT_FALSE(funcOperatorFileRestore(bad.path()));
    QTemporaryDir elsewhere;
    // The link leads to a genuine operator file, so being a link is the only ground for refusing
    // it. This save also adds its own message, the third in the list below.
    ASSERT_TRUE(funcOperatorFileSave(elsewhere.path()));
    QTemporaryDir linked;
    ASSERT_TRUE(QFile::link(elsewhere.path() + QStringLiteral("/mOperator.db"), linked.path() + QStringLiteral("/mOperator.db")));
    EXPECT_FALSE(funcOperatorFileRestore(linked.path()));
    EXPECT_EQ(readOperators(keltonDb).size(), 3);
    const QStringList texts = [&] {
        QStringList t;
        for (const auto& s : script.shown())
            t << s.text;
        return t;
    }();
    // The messages name the resolved path, and the temporary folder may itself be reached through
    // a link, so the expected text is built from the canonical one.
    const QString linkedFile = paths::canonical(linked.path()) + QStringLiteral("/mOperator.db");
    EXPECT_EQ(texts, (QStringList{QStringLiteral("オペレータファイルがありません。"),
                                  QStringLiteral("コピー失敗。\nオペレータファイルとして読めません。<%1>")
                                      .arg(paths::canonical(bad.path()) + QStringLiteral("/mOperator.db")),
                                  QStringLiteral("保存が終了しました。"),
                                  QStringLiteral("コピー失敗。\n") + safefile::linkRefusal(linkedFile)}));
}

// A save onto a drive where a link stands in the operator file's place
// says so, naming it, and leaves the file the link leads to as it was.
TEST_F(OperatorTest, ASaveOntoALinkNamesItAndWritesNothingThrough)
{
    const test::OutsideTarget outside;
    QTemporaryDir usb;
    const QString file = paths::canonical(usb.path()) + QStringLiteral("/mOperator.db");
    // Puts a link exactly where the save would write its copy.
    ASSERT_TRUE(outside.linkFileAt(file));
    MsgScript script;
    EXPECT_FALSE(funcOperatorFileSave(usb.path()));
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("コピー失敗。\n") + safefile::linkRefusal(file));
    // Compares the link's target with its earlier state, which shows that the save did not write
    // through it.
    EXPECT_TRUE(outside.untouched()) << outside.difference().toStdString();
}

TEST_F(OperatorTest, ChangingARowAsksForItsCurrentPassword)
{
    TfmOpInfSet window;
    window.FormShow();
    // The administrator stands in row 0 although 5903 is the highest code; 0001 and 0002 follow in
    // rows 1 and 2.
    ASSERT_EQ(window.pgridPerfectGrid1->Items(), 3);
    QStringList asked;
    // Takes the place of the password dialog and gets the row's stored password. It answers as a
    // user who types pw1, so row 1 opens and row 2, whose password is pw2, does not.
    window.PasswordCheck = [&](const QString& stored) {
        asked << stored;
        return passwordMatches(QStringLiteral("pw1"), stored);
    };
    window.pgridPerfectGrid1->SelectCell(1, 0);
    EXPECT_TRUE(window.procEditStart());
    EXPECT_EQ(asked.size(), 1);
    EXPECT_TRUE(window.kdedtOpCode->isEnabled());
    // The stored password is not put into the edit; left blank, it stays as it is.
    EXPECT_TRUE(window.kdedtPassword->text().isEmpty());
    window.kdedtOpName->setText(QStringLiteral("給与係"));
    MsgScript script;
    // Stores the row and ends the edit, which is why the edits are disabled again below.
    EXPECT_TRUE(window.ExitCheck());
    EXPECT_EQ(row(QStringLiteral("0001")).opName, QStringLiteral("給与係"));
    EXPECT_FALSE(window.kdedtOpName->isEnabled());

    // A wrong current password leaves the row alone.
    window.pgridPerfectGrid1->SelectCell(2, 0);
    EXPECT_FALSE(window.procEditStart());
    EXPECT_FALSE(window.editing());

    // The administrator's own row opens with code and level locked.
    window.PasswordCheck = [](const QString&) { return true; };
    window.pgridPerfectGrid1->SelectCell(0, 0);
    ASSERT_TRUE(window.procEditStart());
    EXPECT_FALSE(window.kdedtOpCode->isEnabled());
    EXPECT_FALSE(window.kdedtJobLevel->isEnabled());
    window.bbtnEscClick();
    EXPECT_FALSE(window.editing());

    // The password dialog itself: a wrong entry is refused.
    TfmPassword check(row(QStringLiteral("0002")).password);
    check.kedtPassword->setText(QStringLiteral("nope"));
    check.kedtPasswordEnter();
    // A QDialog that was never finished also reports Rejected, so the message checked next is the
    // firmer evidence.
    EXPECT_EQ(check.result(), QDialog::Rejected);
    EXPECT_EQ(script.shown().last().text, QStringLiteral("パスワードが違います。"));
    TfmPassword right(row(QStringLiteral("0002")).password);
    // Upper case is accepted for the stored "pw2", as in the saves.
    right.kedtPassword->setText(QStringLiteral("PW2"));
    right.kedtPasswordEnter();
    EXPECT_EQ(right.result(), QDialog::Accepted);
}

// Needs no installation: funcDriveRefusal looks only at the folder and returns the reason, or an
// empty text if the file can go there.
TEST(OperatorFile, DrivesThatCannotTakeTheFileAreNamed)
{
    EXPECT_EQ(funcDriveRefusal(QStringLiteral("/no/such/root")), QStringLiteral("ルートディレクトリが存在しません。"));
    QTemporaryDir dir;
    const QString why = funcDriveRefusal(dir.path());
    // The temporary folder may be a RAM disk on some machines.
    EXPECT_TRUE(why.isEmpty() || why == QStringLiteral("ドライブはＲＡＭディスクです。")) << why.toStdString();
    // Checked only where the folder exists, since not every system has this memory-backed one.
    if (QFileInfo(QStringLiteral("/dev/shm")).isDir()) {
        EXPECT_EQ(funcDriveRefusal(QStringLiteral("/dev/shm")), QStringLiteral("ドライブはＲＡＭディスクです。"));
    }
}
