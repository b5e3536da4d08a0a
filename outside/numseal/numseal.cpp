#include "outside/numseal/numseal.h"

#include "platform/core/paths.h"

#include <QDir>
#include <QFile>

#include <sodium.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t kKeyBytes = crypto_aead_xchacha20poly1305_ietf_KEYBYTES;
constexpr size_t kNonceBytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr size_t kTagBytes = crypto_aead_xchacha20poly1305_ietf_ABYTES;
constexpr size_t kOverhead = kNonceBytes + kTagBytes;
// 100 base64 characters carry 75 bytes.
constexpr size_t kMaxSealedBytes = size_t(numseal::kMaxStoredLength) / 4 * 3;
static_assert(kMaxSealedBytes - kOverhead == size_t(numseal::kMaxPlainBytes));

// Binds every stored text to this library's use of the key, so the key can
// never be made to open anything sealed for another purpose.
constexpr unsigned char kContext[] = "numseal stored text 1";
constexpr int kVariant = sodium_base64_VARIANT_URLSAFE_NO_PADDING;

// Holds the installation's key for one call and wipes it afterwards.
struct Key {
    unsigned char bytes[kKeyBytes];
    bool loaded = false;
    Key() { sodium_mlock(bytes, sizeof bytes); }
    ~Key() { sodium_munlock(bytes, sizeof bytes); }  // also zeroes
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
};

QByteArray keyPath()
{
    return QFile::encodeName(wd::paths::productFolder() + QStringLiteral("/") +
                             QString::fromLatin1(numseal::kKeyFileName));
}

// Reads up to size bytes, stopping early only at the end of the file; the
// count read.
size_t readAll(int fd, unsigned char* bytes, size_t size)
{
    size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, bytes + got, size - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += size_t(n);
    }
    return got;
}

bool writeAll(int fd, const unsigned char* bytes, size_t size)
{
    size_t put = 0;
    while (put < size) {
        const ssize_t n = ::write(fd, bytes + put, size - put);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        put += size_t(n);
    }
    return true;
}

void syncFolder(const QByteArray& folder)
{
    const int dirFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

// Writes the key whole, for its owner only, to a new temporary file of the
// folder, to be put in place by a name change: a crash never leaves a short
// key under the key's name. The file's name; empty on failure, nothing left.
QByteArray writeKeyBeside(const QByteArray& folder, const Key& key)
{
    QByteArray temp = folder + "/.numseal.key.XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return QByteArray();
    bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && writeAll(fd, key.bytes, sizeof key.bytes) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        ::unlink(temp.constData());
        return QByteArray();
    }
    return temp;
}

bool readKey(const QByteArray& path, Key& key)
{
    // Without waiting: a FIFO under the key's name is refused by the check
    // below instead of holding the program in the open for good (a regular
    // file reads as usual). Never through a link: another user of a shared
    // product folder would have every number sealed with a key he holds.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    const bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == off_t(kKeyBytes) &&
                    readAll(fd, key.bytes, kKeyBytes) == kKeyBytes;
    ::close(fd);
    key.loaded = ok;
    return ok;
}

void clearOutput(char* out)
{
    out[0] = '\0';
}

int encipher(const char* input, size_t length, const Key& key, char* out)
{
    if (length > size_t(numseal::kMaxPlainBytes))
        return 0;
    unsigned char sealed[kMaxSealedBytes];
    unsigned char* nonce = sealed;
    randombytes_buf(nonce, kNonceBytes);
    unsigned long long sealedLength = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(sealed + kNonceBytes, &sealedLength,
                                               reinterpret_cast<const unsigned char*>(input), length,
                                               kContext, sizeof kContext, nullptr, nonce, key.bytes);
    char text[numseal::kMaxStoredLength + 1];
    sodium_bin2base64(text, sizeof text, sealed, kNonceBytes + size_t(sealedLength), kVariant);
    std::memcpy(out, text, std::strlen(text) + 1);
    return 1;
}

int decipher(const char* input, size_t length, const Key& key, char* out)
{
    if (length > size_t(numseal::kMaxStoredLength))
        return 0;
    unsigned char sealed[kMaxSealedBytes];
    size_t sealedLength = 0;
    const char* end = nullptr;
    if (sodium_base642bin(sealed, sizeof sealed, input, length, nullptr, &sealedLength, &end, kVariant) != 0 ||
        end != input + length || sealedLength < kOverhead)
        return 0;
    unsigned char plain[kMaxSealedBytes];
    unsigned long long plainLength = 0;
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(plain, &plainLength, nullptr, sealed + kNonceBytes,
                                                   sealedLength - kNonceBytes, kContext, sizeof kContext,
                                                   sealed, key.bytes) != 0)
        return 0;
    // Only zero-terminated texts are ever sealed; anything else is not ours.
    if (std::memchr(plain, 0, size_t(plainLength)) != nullptr) {
        sodium_memzero(plain, sizeof plain);
        return 0;
    }
    std::memcpy(out, plain, size_t(plainLength));
    out[plainLength] = '\0';
    sodium_memzero(plain, sizeof plain);
    return 1;
}

}  // namespace

extern "C" NUMSEAL_API int P_Check1(const char* input, const char* operation, char* out, char* /*buffer2*/)
{
    if (out == nullptr)
        return 0;
    clearOutput(out);
    if (input == nullptr || operation == nullptr || sodium_init() < 0)
        return 0;
    const bool seal = std::strcmp(operation, numseal::kEncipher) == 0;
    const bool open = std::strcmp(operation, numseal::kDecipher) == 0 ||
                      std::strcmp(operation, numseal::kDecipherOther) == 0;
    if (!seal && !open)
        return 0;
    const size_t length = std::strlen(input);
    if (length == 0)
        return 1;
    Key key;
    if (!readKey(keyPath(), key))
        return 0;
    return seal ? encipher(input, length, key, out) : decipher(input, length, key, out);
}

namespace {

// The key file: a mark, the passphrase's salt, the nonce and the sealed key.
constexpr char kExportMark[8] = {'W', 'D', 'N', 'S', 'K', 'E', 'Y', '1'};
constexpr size_t kSaltBytes = crypto_pwhash_SALTBYTES;
constexpr size_t kExportBytes = sizeof kExportMark + kSaltBytes + kNonceBytes + kKeyBytes + kTagBytes;
constexpr unsigned char kExportContext[] = "numseal key file 1";
constexpr unsigned char kFingerprintContext[] = "numseal key fingerprint 1";

bool passphraseKey(const char* passphrase, const unsigned char* salt, Key& out)
{
    const size_t length = std::strlen(passphrase);
    out.loaded = crypto_pwhash(out.bytes, sizeof out.bytes, passphrase, length, salt,
                               crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                               crypto_pwhash_ALG_ARGON2ID13) == 0;
    return out.loaded;
}

void fingerprintOf(const Key& key, char* out)
{
    unsigned char hash[16];
    crypto_generichash_state state;
    crypto_generichash_init(&state, nullptr, 0, sizeof hash);
    crypto_generichash_update(&state, kFingerprintContext, sizeof kFingerprintContext);
    crypto_generichash_update(&state, key.bytes, sizeof key.bytes);
    crypto_generichash_final(&state, hash, sizeof hash);
    sodium_bin2hex(out, size_t(numseal::kFingerprintSize), hash, sizeof hash);
}

}  // namespace

extern "C" NUMSEAL_API int numseal_key_fingerprint(char* out)
{
    if (out == nullptr)
        return 0;
    clearOutput(out);
    Key key;
    if (sodium_init() < 0 || !readKey(keyPath(), key))
        return 0;
    fingerprintOf(key, out);
    return 1;
}

extern "C" NUMSEAL_API int numseal_export_key(const char* path, const char* passphrase)
{
    if (path == nullptr || passphrase == nullptr || *passphrase == '\0' || sodium_init() < 0)
        return 0;
    Key key;
    if (!readKey(keyPath(), key))
        return 0;
    unsigned char file[kExportBytes];
    std::memcpy(file, kExportMark, sizeof kExportMark);
    unsigned char* salt = file + sizeof kExportMark;
    unsigned char* nonce = salt + kSaltBytes;
    randombytes_buf(salt, kSaltBytes);
    randombytes_buf(nonce, kNonceBytes);
    Key wrap;
    if (!passphraseKey(passphrase, salt, wrap))
        return 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(nonce + kNonceBytes, nullptr, key.bytes, sizeof key.bytes,
                                               kExportContext, sizeof kExportContext, nullptr, nonce, wrap.bytes);
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return 0;
    bool ok = writeAll(fd, file, sizeof file) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok)
        ::unlink(path);
    return ok ? 1 : 0;
}

extern "C" NUMSEAL_API int numseal_import_key(const char* path, const char* passphrase)
{
    if (path == nullptr || passphrase == nullptr || sodium_init() < 0)
        return 0;
    unsigned char file[kExportBytes + 1];
    const int in = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (in < 0)
        return 0;
    struct stat st {};
    // One byte more than a key file holds tells a longer file apart.
    const size_t got = ::fstat(in, &st) == 0 && S_ISREG(st.st_mode) ? readAll(in, file, sizeof file) : 0;
    ::close(in);
    if (got != kExportBytes || std::memcmp(file, kExportMark, sizeof kExportMark) != 0)
        return 0;
    const unsigned char* salt = file + sizeof kExportMark;
    const unsigned char* nonce = salt + kSaltBytes;
    Key wrap;
    if (!passphraseKey(passphrase, salt, wrap))
        return 0;
    Key key;
    unsigned long long keyLength = 0;
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(key.bytes, &keyLength, nullptr, nonce + kNonceBytes,
                                                   kKeyBytes + kTagBytes, kExportContext, sizeof kExportContext,
                                                   nonce, wrap.bytes) != 0 ||
        keyLength != kKeyBytes)
        return 0;

    const QString folder = wd::paths::productFolder();
    if (!QDir().mkpath(folder))
        return 0;
    const QByteArray target = keyPath();
    const QByteArray nativeFolder = QFile::encodeName(folder);
    // A different key in place may still be the only one that opens some
    // data: it is kept under its fingerprint.
    Key current;
    if (readKey(target, current)) {
        if (sodium_memcmp(current.bytes, key.bytes, sizeof key.bytes) == 0)
            return 1;
        char print[numseal::kFingerprintSize];
        fingerprintOf(current, print);
        const QByteArray kept = target + "." + QByteArray(print);
        if (::link(target.constData(), kept.constData()) != 0 && errno != EEXIST)
            return 0;
    }
    const QByteArray temp = writeKeyBeside(nativeFolder, key);
    if (temp.isEmpty())
        return 0;
    if (::rename(temp.constData(), target.constData()) != 0) {
        ::unlink(temp.constData());
        return 0;
    }
    syncFolder(nativeFolder);
    return 1;
}

extern "C" NUMSEAL_API int numseal_create_key(void)
{
    if (sodium_init() < 0)
        return 0;
    const QString folder = wd::paths::productFolder();
    if (!QDir().mkpath(folder))
        return 0;
    const QByteArray path = keyPath();
    Key key;
    if (readKey(path, key))
        return 1;
    struct stat st {};
    if (::lstat(path.constData(), &st) == 0)
        return 0;  // something that is not a key is in the way; leave it

    // Linked into place, so that a key made by a concurrent installation is
    // never overwritten.
    randombytes_buf(key.bytes, sizeof key.bytes);
    const QByteArray temp = writeKeyBeside(QFile::encodeName(folder), key);
    if (temp.isEmpty())
        return 0;
    const bool ok = ::link(temp.constData(), path.constData()) == 0 || (errno == EEXIST && readKey(path, key));
    ::unlink(temp.constData());
    if (!ok)
        return 0;
    syncFolder(QFile::encodeName(folder));
    return 1;
}
