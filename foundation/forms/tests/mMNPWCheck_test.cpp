// The My Number password check: the comparison, the dialog that stays open
// until the right password or a cancel, the flag a window keeps, and the
// reading of a data folder's My Number settings.
#include "foundation/core/MsgScript.h"
#include "foundation/core/tests/EmployeeFixture.h"
#include "foundation/forms/mDftForm.h"
#include "foundation/forms/mMNPWCheck.h"
#include "outside/numseal/numseal.h"
#include "platform/core/dynlib.h"

#include "foundation/core/uGfunc.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <deque>
#include <functional>

using namespace wd;
using namespace wd::test;

namespace {

// Each row of the table goes through funcMNPWMatch, which takes the stored value either as plain
// text or as a hash from funcMNPWHash. The hash is made once here and reused, because a second
// call on the same password gives a different string and could not be compared as text.
TEST(MNPWMatch, Comparison)
{
    const QString hashed = funcMNPWHash(QStringLiteral("Secret12"));
    ASSERT_TRUE(funcIsMNPWHash(hashed));
    EXPECT_FALSE(hashed.contains(QStringLiteral("Secret12")));
    EXPECT_NE(funcMNPWHash(QStringLiteral("Secret12")), hashed);  // salted

    // The stored side is expected and the typed side is entered. inUse says whether numbers are in
    // use, which decides how an empty store is treated.
    struct Case {
        const char* what;
        QString expected;
        QString entered;
        bool inUse;
        bool match;
    };
    // An empty store matches in one case only: an empty entry while no numbers are in use. With
    // inUse true the same pair is refused. A hash typed in as the entry is refused as well, even
    // against itself, so knowing the stored value is not enough to pass.
    const Case cases[] = {
        {"same text", "Secret12", "Secret12", true, true},
        {"case counts", "Secret12", "secret12", true, false},
        {"width counts", "Secret12", "Ｓｅｃｒｅｔ１２", true, false},
        {"a longer entry", "Secret12", "Secret123", true, false},
        {"a verifier", hashed, "Secret12", true, true},
        {"a verifier, wrong entry", hashed, "Secret13", true, false},
        {"a verifier is not the password", hashed, hashed, true, false},
        {"empty store, empty entry, numbers in use", "", "", true, false},
        {"empty store, any entry, numbers in use", "", "x", true, false},
        {"empty store, empty entry, no numbers", "", "", false, true},
        {"empty store, an entry, no numbers", "", "x", false, false},
        {"an empty entry", "Secret12", "", true, false},
    };
    for (const Case& c : cases) {
        // The match empties the entry it is given, whether or not it matched, so each case hands
        // over its own copy and the table stays intact.
        QString entered = c.entered;
        EXPECT_EQ(funcMNPWMatch(c.expected, entered, c.inUse), c.match) << c.what;
        EXPECT_TRUE(entered.isEmpty()) << c.what << ": the entry is not kept";
    }
    // An empty password has no hash, so it stays empty instead of becoming a verifier that looks
    // like a set password.
    EXPECT_TRUE(funcMNPWHash(QString()).isEmpty());
}

// Drives the password dialog once it is up: each step runs while the dialog
// is the active modal window and may leave it open for the next.
class DialogDriver {
public:
    using Step = std::function<void(QDialog&, QLineEdit&)>;

    // The driver must exist before the call that opens the dialog. That call blocks until the
    // dialog closes, so the steps can only run from the timer queued here, inside the dialog's own
    // event loop.
    explicit DialogDriver(std::initializer_list<Step> steps) : steps_(steps) { schedule(); }
    int stepsLeft() const { return int(steps_.size()); }
    int dialogsSeen() const { return dialogs_; }
    QString prompt;

private:
    // One call queues one step. If no modal dialog is up when the timer fires, the chain stops and
    // the remaining steps show in stepsLeft().
    void schedule()
    {
        QTimer::singleShot(0, &context_, [this] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d || steps_.empty())
                return;
            // A changed pointer counts as a new dialog. The prompt is copied at that moment so
            // that a test can read it after the dialog has closed.
            if (d != last_) {
                ++dialogs_;
                last_ = d;
                prompt = d->findChild<QLabel*>(QStringLiteral("lblMessage"))->text();
                EXPECT_EQ(d->windowTitle(), QStringLiteral("マイナンバー編集用パスワードの確認"));
            }
            auto* edit = d->findChild<QLineEdit*>(QStringLiteral("kedtMNPWCheck"));
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
            EXPECT_EQ(edit->maxLength(), 20);
            // The step is copied and removed before it runs, so stepsLeft() no longer counts it
            // even if it closes the dialog.
            Step step = steps_.front();
            steps_.pop_front();
            step(*d, *edit);
            // The next step is queued only after this one has returned, which gives the dialog a
            // turn of its event loop to react in between.
            if (!steps_.empty())
                schedule();
        });
    }

    QObject context_;  // a driver gone takes its pending step with it
    std::deque<Step> steps_;
    // Used for comparison only and not dereferenced, since the dialog it points to may be gone.
    QDialog* last_ = nullptr;
    int dialogs_ = 0;
};

// The text is captured by value because the step runs later, when the caller's string may no
// longer exist. Clicking the real button sends the entry through the dialog's own handling.
DialogDriver::Step type(const QString& text)
{
    return [text](QDialog& d, QLineEdit& edit) {
        edit.setText(text);
        d.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    };
}

DialogDriver::Step cancel()
{
    return [](QDialog& d, QLineEdit&) { d.findChild<QPushButton*>(QStringLiteral("btnEsc"))->click(); };
}

TEST(MNPWCheck, WrongKeepsTheDialogOpenRightClosesIt)
{
    MsgScript script;
    bool stillOpen = false;
    // The second step runs only if the wrong entry left the dialog up. It looks at the state left
    // behind, then builds a typing step and runs it on the spot.
    DialogDriver driver{type(QStringLiteral("wrong")),
                        [&](QDialog& d, QLineEdit& edit) {
                            stillOpen = d.isVisible();
                            EXPECT_TRUE(edit.text().isEmpty()) << "a wrong entry is not kept";
                            type(QStringLiteral("Secret12"))(d, edit);
                        }};
    // The first argument selects the prompt: 1 asks for the password, while 0, used in the cancel
    // test, asks for the one set last time.
    EXPECT_TRUE(funcMNPWCheck(1, QStringLiteral("Secret12")));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(driver.stepsLeft(), 0);
    EXPECT_EQ(driver.dialogsSeen(), 1);
    EXPECT_EQ(driver.prompt, QStringLiteral("パスワードを入力してください。"));
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).kind, MsgKind::Error);
    EXPECT_EQ(script.shown().at(0).text, QStringLiteral("パスワードが違います。"));
}

TEST(MNPWCheck, CancelAndEscape)
{
    MsgScript script;
    {
        DialogDriver driver{type(QStringLiteral("wrong")), cancel()};
        EXPECT_FALSE(funcMNPWCheck(0, QStringLiteral("Secret12")));
        EXPECT_EQ(driver.prompt, QStringLiteral("前回設定したパスワードを入力してください。"));
    }
    {
        DialogDriver driver{[](QDialog&, QLineEdit& edit) {
            edit.setText(QStringLiteral("Secret12"));
            // The right password is already in the field, so a false result shows that Esc cancels
            // without checking the entry.
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&edit, &esc);
        }};
        EXPECT_FALSE(funcMNPWCheck(0, QStringLiteral("Secret12")));
        EXPECT_EQ(driver.stepsLeft(), 0);
    }
    {
        // With Shift held Esc does not cancel; the right password still opens.
        DialogDriver driver{[](QDialog& d, QLineEdit& edit) {
                                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::ShiftModifier);
                                QApplication::sendEvent(&edit, &esc);
                                EXPECT_TRUE(d.isVisible());
                            },
                            type(QStringLiteral("Secret12"))};
        EXPECT_TRUE(funcMNPWCheck(0, QStringLiteral("Secret12")));
    }
}

// The empty entry is rejected with one message and the dialog stays open, so a cancel has to
// follow to let the call return.
TEST(MNPWCheck, AnEmptyStoredPasswordOpensNothingWhileNumbersAreInUse)
{
    MsgScript script;
    DialogDriver driver{type(QString()), cancel()};
    EXPECT_FALSE(funcMNPWCheck(1, QString()));
    EXPECT_EQ(script.count(), 1);
}

TEST(MNPWCheck, AskedOncePerOpeningOfAWindow)
{
    MsgScript script;
    // The flag holds the answer for one window. A right password sets it, and later calls to Ask
    // return true without a dialog.
    TMNPWFlag window;
    EXPECT_FALSE(window.Given());
    {
        DialogDriver driver{type(QStringLiteral("Secret12"))};
        EXPECT_TRUE(window.Ask(1, QStringLiteral("Secret12")));
        EXPECT_EQ(driver.dialogsSeen(), 1);
    }
    {
        // This step is expected not to run. No dialog opens, so no event loop fires the timer, and
        // the count stays at 1 until the driver goes out of scope.
        DialogDriver driver{cancel()};
        EXPECT_TRUE(window.Ask(1, QStringLiteral("Secret12")));
        EXPECT_EQ(driver.dialogsSeen(), 0) << "the same window does not ask again";
        EXPECT_EQ(driver.stepsLeft(), 1);
    }
    TMNPWFlag second;
    {
        DialogDriver driver{cancel()};
        EXPECT_FALSE(second.Ask(1, QStringLiteral("Secret12")));
        EXPECT_EQ(driver.dialogsSeen(), 1) << "another window asks again";
        EXPECT_FALSE(second.Given());
    }
}

class MNCheck : public EmployeeFixture {
protected:
    // Produces the stored form of a password as the company table holds it. The key is created
    // before the check function is called in enciphering mode, and the result is read from the
    // first output buffer.
    QString encipher(const QString& plain)
    {
        DynLib lib(QString::fromLatin1(numseal::kLibraryName));
        EXPECT_TRUE(lib.isLoaded());
        EXPECT_EQ(lib.function<numseal_create_key_fn>(numseal::kCreateKeySymbol)(), 1);
        char out[numseal::kOutputSize] = {};
        char second[numseal::kBuffer2Size] = {};
        lib.function<P_Check1_fn>(numseal::kCheckSymbol)(plain.toUtf8().constData(), numseal::kEncipher, out, second);
        return QString::fromLatin1(out);
    }

    void setCompany(bool use, const QString& stored)
    {
        // Emptying the table first leaves exactly one company row, however often a test calls
        // this.
        company.emptyTable(QStringLiteral("mKaisya"));
        addRow(QStringLiteral("mKaisya"), {{"Searchkey", 1}, {"MNUse", use}, {"MNPW", stored}});
    }
};

TEST_F(MNCheck, ReadsTheFolderAndKeepsOnlyAVerifier)
{
    const QString stored = encipher(QStringLiteral("Pass99"));
    ASSERT_FALSE(stored.isEmpty());
    setCompany(true, stored);
    // The old content proves that the call overwrites the string. What comes back is a hash of the
    // deciphered password, not its plain text.
    QString password = QStringLiteral("left over");
    EXPECT_TRUE(funcMNCheck(dataFolder, password, QStringLiteral("メイン")));
    EXPECT_TRUE(funcIsMNPWHash(password));
    QString entry = QStringLiteral("Pass99");
    EXPECT_TRUE(funcMNPWMatch(password, entry));
    // The entry has to be set again, because the match before it emptied the string.
    entry = QStringLiteral("pass99");
    EXPECT_FALSE(funcMNPWMatch(password, entry));

    setCompany(false, QString());
    // The string still holds the verifier from the first read, so finding it empty afterwards
    // shows that a false result clears it.
    EXPECT_FALSE(funcMNCheck(QStringLiteral("Kelton"), password));
    EXPECT_TRUE(password.isEmpty());
}

TEST_F(MNCheck, ADatabaseErrorIsReportedAndGivesFalse)
{
    // Without the table the read fails. The failure gives false, an emptied password and one
    // message whose first line joins the caller's caption with the function name.
    company.deleteTable(QStringLiteral("mKaisya"));
    MsgScript script;
    QString password = QStringLiteral("x");
    EXPECT_FALSE(funcMNCheck(dataFolder, password, QStringLiteral("メイン")));
    EXPECT_TRUE(password.isEmpty());
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).lines().at(0), QStringLiteral("メイン(funcMNCheck)"));
}

}  // namespace
