/*
 * Exercises the numseal library through two functions looked up by name in the loaded library.
 * Each test gets an empty temporary drive, announced through WAGEDESK_DRIVE, so a key made in one
 * test is unknown to the next. Tests call createKey_ before they seal, then go through call(),
 * which also inspects both buffers. Switching the drive within a test stands for another
 * installation, and this works only if the library looks for its key file on each call instead of
 * keeping the key in memory.
 */
#include "outside/numseal/numseal.h"

#include "platform/core/dynlib.h"
#include "platform/core/paths.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <sys/stat.h>

namespace {

// A drive of its own for every test, with the library loaded from the
// installation's folder as the programs load it.
class Numseal : public ::testing::Test {
protected:
    // A failed ASSERT returns from SetUp, and googletest then skips the test body, so no test
    // calls a null function pointer.
    void SetUp() override
    {
        ASSERT_TRUE(drive_.isValid());
        useDrive(drive_.path());
        ASSERT_TRUE(lib_.isLoaded()) << lib_.errorText().toStdString();
        check_ = lib_.function<P_Check1_fn>(numseal::kCheckSymbol);
        createKey_ = lib_.function<numseal_create_key_fn>(numseal::kCreateKeySymbol);
        ASSERT_NE(check_, nullptr);
        ASSERT_NE(createKey_, nullptr);
    }
    // Runs even after a failed SetUp. The variable belongs to the whole process and would
    // otherwise go on naming a deleted folder.
    void TearDown() override { qunsetenv("WAGEDESK_DRIVE"); }

    static void useDrive(const QString& path) { qputenv("WAGEDESK_DRIVE", QFile::encodeName(path)); }
    // Follows the current drive: a path fetched before useDrive still names the other drive's key.
    static QString keyFile() { return wd::paths::productFolder() + QStringLiteral("/numseal.key"); }

    struct Result {
        int rc = 0;
        std::string text;
    };

    // Calls the library the way callers do, with guard bytes around both
    // buffers so that any write outside them shows.
    Result call(const std::string& input, const char* operation)
    {
        // The output starts as zeros, so the text ends at the first zero byte and anything else
        // behind it is a stray write. For the text "abc", bytes 3 to kOutputSize - 1 must be zero
        // and the 16 after them 0x5A.
        std::array<char, numseal::kOutputSize + 16> out;
        out.fill('\0');
        std::memset(out.data() + numseal::kOutputSize, 0x5A, 16);
        std::array<char, numseal::kBuffer2Size + 16> second;
        second.fill(char(0xA5));
        Result r;
        r.rc = check_(input.c_str(), operation, out.data(), second.data());
        r.text = out.data();
        for (size_t i = r.text.size(); i < size_t(numseal::kOutputSize); ++i)
            EXPECT_EQ(out[i], '\0') << "stray byte at " << i;
        for (size_t i = numseal::kOutputSize; i < out.size(); ++i)
            EXPECT_EQ(out[i], char(0x5A)) << "write beyond the output buffer";
        for (char c : second)
            EXPECT_EQ(c, char(0xA5)) << "the second buffer was touched";
        return r;
    }
    std::string seal(const std::string& plain) { return call(plain, numseal::kEncipher).text; }
    std::string open(const std::string& stored) { return call(stored, numseal::kDecipher).text; }

    QTemporaryDir drive_;
    // Constructed together with the fixture, so before SetUp sets WAGEDESK_DRIVE.
    wd::DynLib lib_{QStringLiteral("numseal")};
    P_Check1_fn check_ = nullptr;
    numseal_create_key_fn createKey_ = nullptr;
};

bool isStoredForm(const std::string& s)
{
    if (s.empty() || s.size() > size_t(numseal::kMaxStoredLength))
        return false;
    // The character is taken as unsigned because isalnum is undefined for negative values, which
    // UTF-8 bytes above 0x7F are where char is signed.
    for (unsigned char c : s)
        if (!std::isalnum(c) && c != '-' && c != '_')
            return false;
    return true;
}

TEST_F(Numseal, RoundTripsNumbersAndPasswordsInAShortPrintableForm)
{
    ASSERT_EQ(createKey_(), 1);
    // Lengths count bytes, not characters. The longest input also pins kMaxStoredLength exactly,
    // so a change in the length of the stored form shows in the last check.
    const std::string longest(numseal::kMaxPlainBytes, '9');
    for (const std::string& plain : std::initializer_list<std::string>{"123456789012", "1234567890123", "Mn-pass_2024!", "ｶﾅ 漢字のﾊﾟｽ", "0", longest}) {
        const Result stored = call(plain, numseal::kEncipher);
        EXPECT_EQ(stored.rc, 1) << plain;
        EXPECT_TRUE(isStoredForm(stored.text)) << plain << " -> " << stored.text;
        if (plain.size() >= 6) {  // a short text can turn up in random characters by chance
            EXPECT_EQ(stored.text.find(plain), std::string::npos) << "plain text visible in " << stored.text;
        }
        const Result back = call(stored.text, numseal::kDecipher);
        EXPECT_EQ(back.rc, 1);
        EXPECT_EQ(back.text, plain);
    }
    EXPECT_EQ(seal(longest).size(), size_t(numseal::kMaxStoredLength));
}

TEST_F(Numseal, EmptyGivesEmptyAndWhatCannotBeDoneLeavesTheBufferCleared)
{
    ASSERT_EQ(createKey_(), 1);
    EXPECT_EQ(call("", numseal::kEncipher).text, "");
    EXPECT_EQ(call("", numseal::kDecipher).text, "");
    // One byte over the limit must be refused with 0 and no text, not cut down to what fits.
    const Result tooLong = call(std::string(numseal::kMaxPlainBytes + 1, '1'), numseal::kEncipher);
    EXPECT_EQ(tooLong.rc, 0);
    EXPECT_EQ(tooLong.text, "");
    EXPECT_EQ(call("123456789012", "0062").text, "");
    EXPECT_EQ(call("123456789012", "").text, "");
}

TEST_F(Numseal, TheOtherSpellingOfDecipherOpensTheSameText)
{
    ASSERT_EQ(createKey_(), 1);
    EXPECT_EQ(call(seal("secret-pw"), numseal::kDecipherOther).text, "secret-pw");
}

// Equal numbers must give different stored texts, so stored values cannot be compared to find
// equal numbers; they have to be opened first.
TEST_F(Numseal, EachEncipheringUsesAFreshNonce)
{
    ASSERT_EQ(createKey_(), 1);
    const std::string a = seal("123456789012");
    const std::string b = seal("123456789012");
    EXPECT_NE(a, b);
    EXPECT_EQ(open(a), "123456789012");
    EXPECT_EQ(open(b), "123456789012");
}

TEST_F(Numseal, AlteredOrMalformedStoredTextsNeverDecipherToAnything)
{
    ASSERT_EQ(createKey_(), 1);
    const std::string stored = seal("123456789012");
    ASSERT_FALSE(stored.empty());
    // One altered character anywhere: the nonce, the ciphertext or the tag.
    for (size_t i = 0; i < stored.size(); ++i) {
        std::string bad = stored;
        // An 'A' becomes 'B' and anything else becomes 'A', so the character really changes and
        // stays within the alphabet. A refusal can then not be due to a foreign character.
        bad[i] = bad[i] == 'A' ? 'B' : 'A';
        EXPECT_EQ(open(bad), "") << "position " << i;
    }
    const std::string malformed[] = {
        stored.substr(0, stored.size() - 1),         // cut short
        stored + "A",                                // one more character
        stored.substr(0, 10) + "=" + stored.substr(11),  // not of the alphabet
        stored + "==",                               // padding is not our form
        "123456789012",                              // a number never enciphered
        std::string(101, 'A'),                       // longer than any stored text
        "AAAA",                                      // shorter than nonce and tag
    };
    for (const std::string& bad : malformed) {
        const Result r = call(bad, numseal::kDecipher);
        EXPECT_EQ(r.rc, 0) << bad;
        EXPECT_EQ(r.text, "") << bad;
    }
}

TEST_F(Numseal, AnotherInstallationsKeyOrNoKeyLeavesTheBufferCleared)
{
    ASSERT_EQ(createKey_(), 1);
    const std::string stored = seal("1234567890123");
    // Shows that the text does open, so the empty answers below come from the change of key.
    ASSERT_EQ(open(stored), "1234567890123");

    QTemporaryDir other;
    useDrive(other.path());
    EXPECT_EQ(open(stored), "") << "no key file yet";
    EXPECT_EQ(seal("1234567890123"), "") << "nothing is sealed without a key";
    ASSERT_EQ(createKey_(), 1);
    EXPECT_EQ(open(stored), "") << "another installation's key";

    // Back on the first drive the text opens again, so the failures in between did no harm to its
    // key. Removing the file must then take effect at once, without reloading the library.
    useDrive(drive_.path());
    EXPECT_EQ(open(stored), "1234567890123");
    ASSERT_TRUE(QFile::remove(keyFile()));
    EXPECT_EQ(open(stored), "");
}

TEST_F(Numseal, TheKeyFileIsPrivateAndNeverReplaced)
{
    ASSERT_FALSE(QFile::exists(keyFile()));
    ASSERT_EQ(createKey_(), 1);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(keyFile()).constData(), &st), 0);
    // The mask drops the file type bits. What remains is read and write for the owner and nothing
    // for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 32);

    QFile f(keyFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray first = f.readAll();
    f.close();
    const std::string stored = seal("123456789012");
    // With a key in place the function still answers 1, so it can be called repeatedly, but it
    // must leave the 32 bytes alone or the stored text would no longer open.
    ASSERT_EQ(createKey_(), 1);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), first);
    f.close();
    EXPECT_EQ(open(stored), "123456789012");
    // Hidden entries are listed as well, so a leftover whose name begins with a dot would show.
    EXPECT_EQ(QDir(wd::paths::productFolder()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("numseal.key")})
        << "no temporary file left behind";

    // A damaged key file is reported, not silently replaced: what it once
    // opened may still be recoverable from a backup of it.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Five bytes where 32 belong.
    f.write("short");
    f.close();
    EXPECT_EQ(createKey_(), 0);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("short"));
    EXPECT_EQ(seal("123456789012"), "");
}

// Another user of a shared product folder puts a link to a key of his own
// in the key's place: nothing is sealed or opened with it, and no key is
// made over it.
TEST_F(Numseal, AKeyReachedThroughALinkIsNeverUsed)
{
    QTemporaryDir theirs;
    useDrive(theirs.path());
    ASSERT_EQ(createKey_(), 1);
    const QString theirKey = keyFile();
    const std::string sealedByThem = seal("1234567890123");
    // An empty text opens to an empty text, so without this the check on sealedByThem below would
    // prove nothing.
    ASSERT_FALSE(sealedByThem.empty());
    QFile f(theirKey);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray key = f.readAll();
    f.close();

    useDrive(drive_.path());
    // No key has been made on this drive, so the folder for the link is created here.
    ASSERT_TRUE(QDir().mkpath(wd::paths::productFolder()));
    ASSERT_TRUE(QFile::link(theirKey, keyFile()));
    EXPECT_EQ(seal("1234567890123"), "");
    EXPECT_EQ(open(sealedByThem), "");
    EXPECT_EQ(createKey_(), 0);
    // Both ends are checked: replacing the link would destroy it, and writing through it would
    // change the other key's bytes.
    EXPECT_TRUE(QFileInfo(keyFile()).isSymLink());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), key);
}

}  // namespace
