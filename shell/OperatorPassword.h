// The protected form of operator passwords: a salted, deliberately slow
// one-way hash (Argon2id through libsodium, interactive limits) of the
// password with its letter case folded, so that "Abc" and "aBC" are one
// password, as operators have always been able to type them.
#pragma once

#include <QString>

namespace wd {

// The stored form of a password; a new random salt every time. Throws
// std::runtime_error when the hash cannot be computed (out of memory).
QString protectPassword(const QString& password);

// True when stored is in the protected form; anything else is a password
// kept in the clear by an older installation.
bool isProtectedPassword(const QString& stored);

enum class PasswordCheck {
    Mismatch,
    Match,
    MatchClear,  // matched a clear password: the caller stores it protected
};

// Compares a typed password with the stored form without regard to letter
// case. A clear stored password (older installations) is compared as text.
PasswordCheck checkPassword(const QString& typed, const QString& stored);

inline bool passwordMatches(const QString& typed, const QString& stored)
{
    return checkPassword(typed, stored) != PasswordCheck::Mismatch;
}

}  // namespace wd
