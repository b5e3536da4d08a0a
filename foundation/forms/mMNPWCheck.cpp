/*
 * Compares a typed password with an expected one, which may be a libsodium hash, plain text or
 * empty. funcMNCheck reads the stored value from the database in a folder, deciphers it and hands
 * the caller its hash. funcMNPWCheck runs the modal dialog, whose OK button passes the entry to
 * funcMNPWMatch, and TMNPWFlag::Ask remembers a success so that the dialog is not repeated.
 * Because QString copies share their characters, the order in which copies are dropped and wiped
 * matters throughout.
 */
#include "foundation/forms/mMNPWCheck.h"

#include "foundation/controls/KeyEdit.h"
#include "foundation/core/uGfunc.h"
#include "foundation/forms/mDftForm.h"
#include "outside/numseal/numseal.h"
#include "platform/core/dynlib.h"
#include "platform/db/Query.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>

#include <sodium.h>

#include <stdexcept>

namespace wd {

namespace {

void sodiumReady()
{
    // Initialised once, on the first call. A failure is remembered too: later calls throw again
    // without a new attempt.
    static const int rc = sodium_init();
    if (rc < 0)
        throw std::runtime_error("libsodium cannot be initialised");
}

// Overwrites the characters a text holds before letting it go. A text
// still shared is copied first and only the copy is wiped, so the holder of
// a secret lets go of its other copies before wiping.
void wipe(QString& s)
{
    if (!s.isEmpty()) {
        QChar* p = s.data();
        // data() detaches a shared text. The size is in bytes: 4 characters are 8 bytes.
        sodium_memzero(p, size_t(s.size()) * sizeof(QChar));
    }
    s.clear();
}

void wipe(QByteArray& b)
{
    if (!b.isEmpty())
        sodium_memzero(b.data(), size_t(b.size()));
    b.clear();
}

// The plain text of a stored value through numseal; empty when the library
// is missing or the value does not decipher.
QString decipher(const QString& stored)
{
    DynLib lib(QString::fromLatin1(numseal::kLibraryName));
    if (!lib.isLoaded()) {
        funcMsgDlg(libraryLoadFailureMessage(lib.fileName()), MsgKind::Error);
        return QString();
    }
    auto check = lib.function<P_Check1_fn>(numseal::kCheckSymbol);
    if (!check)
        return QString();
    char out[numseal::kOutputSize] = {};
    char buffer2[numseal::kBuffer2Size] = {};
    const QByteArray in = stored.toLatin1();
    QString plain;
    // Only a result of 1 counts as deciphered; otherwise plain stays empty, which callers cannot
    // tell from a missing library.
    if (check(in.constData(), numseal::kDecipher, out, buffer2) == 1)
        plain = QString::fromUtf8(out);
    sodium_memzero(out, sizeof out);
    return plain;
}

}  // namespace

// Tells funcMNPWMatch which comparison to use: a text without libsodium's prefix, the empty one
// included, counts as plain.
bool funcIsMNPWHash(const QString& text)
{
    return text.startsWith(QLatin1String(crypto_pwhash_STRPREFIX));
}

QString funcMNPWHash(const QString& password)
{
    // An empty password stays empty instead of becoming a hash, so funcMNPWMatch still sees that
    // none is set.
    if (password.isEmpty())
        return QString();
    sodiumReady();
    QByteArray plain = password.toUtf8();
    char out[crypto_pwhash_STRBYTES] = {};
    // Each call draws a new salt, so the same password gives a different text every time. Compare
    // through funcMNPWMatch, never with ==.
    const int rc = crypto_pwhash_str(out, plain.constData(), size_t(plain.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                     crypto_pwhash_MEMLIMIT_INTERACTIVE);
    // Wiped before the result is looked at, so the throw below leaves no copy behind.
    wipe(plain);
    if (rc != 0)
        throw std::runtime_error("not enough memory to protect the password");
    return QString::fromLatin1(out);
}

// Uses up the entry: entered is empty on return, whether it matched or not. An empty entry never
// matches an expected password that is set.
bool funcMNPWMatch(const QString& expected, QString& entered, bool myNumbersInUse)
{
    sodiumReady();
    bool match = false;
    if (expected.isEmpty()) {
        // With no password set, only an empty entry passes, and only while myNumbersInUse is
        // false; otherwise every entry is refused.
        match = !myNumbersInUse && entered.isEmpty();
    } else if (!entered.isEmpty()) {
        QByteArray typed = entered.toUtf8();
        if (funcIsMNPWHash(expected)) {
            const QByteArray verifier = expected.toLatin1();
            match = crypto_pwhash_str_verify(verifier.constData(), typed.constData(), size_t(typed.size())) == 0;
        } else {
            QByteArray want = expected.toUtf8();
            // sodium_memcmp takes a single length, so the sizes, in UTF-8 bytes, must agree first.
            match = want.size() == typed.size() && sodium_memcmp(want.constData(), typed.constData(), size_t(want.size())) == 0;
            wipe(want);
        }
        wipe(typed);
    }
    wipe(entered);
    return match;
}

// ---------------------------------------------------------------------------
// The dialog

class TmdlMNPWCheck : public TmdlDefaultForm {
public:
    TmdlMNPWCheck(const QString& expected, bool inUse, QWidget* parent = nullptr)
        : TmdlDefaultForm(parent), expected_(expected), inUse_(inUse)
    {
        setObjectName(QStringLiteral("mdlMNPWCheck"));
        setWindowTitle(QStringLiteral("マイナンバー編集用パスワードの確認"));
        resize(410, 150);
        lblMessage = new QLabel(QStringLiteral("前回設定したパスワードを入力してください。"), this);
        lblMessage->setObjectName(QStringLiteral("lblMessage"));
        lblMessage->setGeometry(24, 20, 360, 20);
        Label1 = new QLabel(QStringLiteral("パスワード"), this);
        Label1->setObjectName(QStringLiteral("Label1"));
        Label1->setGeometry(24, 60, 80, 22);
        kedtMNPWCheck = new TKeyEdit(this);
        kedtMNPWCheck->setObjectName(QStringLiteral("kedtMNPWCheck"));
        kedtMNPWCheck->setGeometry(110, 60, 200, 22);
        kedtMNPWCheck->setMaxLength(20);
        kedtMNPWCheck->setEchoMode(QLineEdit::Password);
        kedtMNPWCheck->setAttribute(Qt::WA_InputMethodEnabled, false);
        kedtMNPWCheck->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
        kedtMNPWCheck->installEventFilter(this);
        btnOk->setObjectName(QStringLiteral("btnOk"));
    }

    // The edit is a child widget, destroyed only later by the base class, so it can still be
    // emptied here.
    ~TmdlMNPWCheck() override { forgetEntry(); }

    QLabel* lblMessage;
    QLabel* Label1;
    TKeyEdit* kedtMNPWCheck;

protected:
    void buttonClicked(QPushButton* button) override
    {
        // Cancel needs no check; the base then closes the dialog with mrCancel.
        if (button != btnOk)
            return;
        QString entered = kedtMNPWCheck->text();
        // The edit lets go of its text before the match, so that the wipe there does not work on a
        // copy of characters the edit still holds.
        forgetEntry();
        if (funcMNPWMatch(expected_, entered, inUse_))
            return;
        // Without this the base would close the dialog with mrOk after this handler returns. It
        // resets the flag at each click, so every wrong entry must set it again.
        KeepOpen();
        funcMsgDlg(QStringLiteral("パスワードが違います。"), MsgKind::Error);
        kedtMNPWCheck->setFocus();
    }

    // The edit keeps Esc from the dialog's cancel button; here Esc without
    // Shift, Ctrl or Alt cancels all the same.
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == kedtMNPWCheck && e->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Escape
                && !(k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
                forgetEntry();
                reject();
                return true;
            }
        }
        return TmdlDefaultForm::eventFilter(watched, e);
    }

private:
    // Setting the text (rather than clearing it) also drops the edit's undo
    // history, which holds the typed characters.
    void forgetEntry() { kedtMNPWCheck->setText(QString()); }

    // Hash, plain text or empty, as funcMNPWMatch accepts them.
    QString expected_;
    bool inUse_;
};

bool funcMNPWCheck(int mode, const QString& expected, bool myNumbersInUse)
{
    TmdlMNPWCheck dialog(expected, myNumbersInUse, QApplication::activeWindow());
    // The constructor does not run FormCreate, so it is called here before the dialog shows.
    dialog.FormCreate();
    if (mode == 1)
        dialog.lblMessage->setText(QStringLiteral("パスワードを入力してください。"));
    return dialog.exec() == mrOk;
}

bool TMNPWFlag::Ask(int mode, const QString& expected, bool myNumbersInUse)
{
    // Only a success is kept; after a cancel the next call asks again.
    if (!given_)
        given_ = funcMNPWCheck(mode, expected, myNumbersInUse);
    return given_;
}

bool funcMNCheck(const QString& folder, QString& password, const QString& caption)
{
    password.clear();
    bool use = false;
    QString stored;
    try {
        db::Database database(folder);
        db::Query q(database, QStringLiteral("SELECT MNUse, MNum, MNPW FROM \"mKaisya.db\""));
        q.open();
        if (!q.eof()) {
            use = q.field(QStringLiteral("MNUse")).asBoolean();
            stored = q.field(QStringLiteral("MNPW")).asString();
        }
        q.close();
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("funcMNCheck"));
        return false;
    }
    // Outside the try block: a std::runtime_error from the hashing reaches the caller, while a
    // database error returns false with an empty password.
    if (!stored.isEmpty()) {
        QString plain = decipher(stored);
        // A value that does not decipher leaves password empty, as if none were stored. If MNUse
        // is true and both are passed on to funcMNPWMatch, no entry matches.
        password = funcMNPWHash(plain);
        wipe(plain);
    }
    return use;
}

}  // namespace wd
