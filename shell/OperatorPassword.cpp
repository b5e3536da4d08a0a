#include "shell/OperatorPassword.h"

#include <sodium.h>

#include <QByteArray>
#include <stdexcept>

namespace wd {

namespace {

QByteArray folded(const QString& password)
{
    return password.toCaseFolded().toUtf8();
}

void ensureSodium()
{
    static const int rc = sodium_init();
    if (rc < 0)
        throw std::runtime_error("libsodium cannot be initialised");
}

}  // namespace

QString protectPassword(const QString& password)
{
    ensureSodium();
    const QByteArray plain = folded(password);
    char out[crypto_pwhash_STRBYTES] = {};
    if (crypto_pwhash_str(out, plain.constData(), static_cast<unsigned long long>(plain.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("the password hash cannot be computed");
    const QString stored = QString::fromLatin1(out);
    sodium_memzero(out, sizeof out);
    return stored;
}

bool isProtectedPassword(const QString& stored)
{
    return stored.startsWith(QLatin1String("$argon2"));
}

PasswordCheck checkPassword(const QString& typed, const QString& stored)
{
    if (!isProtectedPassword(stored))
        return typed.toCaseFolded() == stored.toCaseFolded() ? PasswordCheck::MatchClear : PasswordCheck::Mismatch;
    ensureSodium();
    const QByteArray hash = stored.toLatin1();
    const QByteArray plain = folded(typed);
    return crypto_pwhash_str_verify(hash.constData(), plain.constData(),
                                    static_cast<unsigned long long>(plain.size())) == 0
               ? PasswordCheck::Match
               : PasswordCheck::Mismatch;
}

}  // namespace wd
