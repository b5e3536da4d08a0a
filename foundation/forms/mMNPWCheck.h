// The My Number password check ("マイナンバー編集用パスワードの確認"): asked
// before a window shows a My Number or corporate number in full, lets one
// be edited, prints one, or saves data holding them.
//
// A window asks at most once per opening: it keeps a TMNPWFlag, which is
// clear when the window is made and set once the password was given.
//
// The expected password is either the plain text as the company record
// holds it, or a verifier made by funcMNPWHash (what funcMNCheck hands
// back), so that a password read only to be checked never stays in memory
// as plain text. What the user types is kept only while it is compared,
// and the buffers are wiped afterwards.
#pragma once

#include <QString>

namespace wd {

// Whether entered is the password that expected stands for: equal texts
// (case and character width count), or a verifier the entry matches. An
// empty expected password accepts nothing while My Numbers are in use;
// otherwise it accepts only an empty entry. entered is wiped and emptied.
bool funcMNPWMatch(const QString& expected, QString& entered, bool myNumbersInUse = true);

// A salted slow hash of a password, to keep instead of the password where
// it is only ever checked; empty for an empty password.
QString funcMNPWHash(const QString& password);
bool funcIsMNPWHash(const QString& text);

// Shows the dialog until the right password is given (true) or it is
// cancelled (false). Mode 1 asks "パスワードを入力してください。", any other
// mode "前回設定したパスワードを入力してください。". A wrong entry shows
// "パスワードが違います。" and the dialog stays open.
bool funcMNPWCheck(int mode, const QString& expected, bool myNumbersInUse = true);

// Reads MNUse, MNum and MNPW of the company row of the data folder (a
// database name or a path) and gives MNUse. password receives a verifier
// of the deciphered MNPW (funcMNPWHash), or stays empty when MNPW is empty
// or cannot be deciphered. A database error is reported with caption and
// "funcMNCheck" and gives false with an empty password.
bool funcMNCheck(const QString& folder, QString& password, const QString& caption = QString());

// The flag of one window: set once the password was given during this
// opening of the window.
class TMNPWFlag {
public:
    bool Given() const { return given_; }
    // True at once when already given; otherwise asks funcMNPWCheck and
    // remembers a success for the rest of the window's life.
    bool Ask(int mode, const QString& expected, bool myNumbersInUse = true);

private:
    bool given_ = false;
};

}  // namespace wd
