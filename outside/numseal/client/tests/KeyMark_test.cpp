// The office key across workstations: one data folder, two product folders.
#include "outside/numseal/client/KeyMark.h"

#include "outside/numseal/numseal.h"
#include "platform/core/dynlib.h"
#include "platform/core/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace wd;
using namespace wd::keymark;

namespace {

// Plays several workstations in one process. The library finds its key in the product folder at
// every call, so changing WAGEDESK_DRIVE switches keys while data_ stays the same shared folder.
class OfficeKey : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(lib_.isLoaded()) << lib_.errorText().toStdString();
        check_ = lib_.function<P_Check1_fn>(numseal::kCheckSymbol);
        data_ = root_.filePath(QStringLiteral("server/DAT0001"));
        QDir().mkpath(data_);
    }
    // The environment belongs to the whole process, so the drive would otherwise carry over into
    // the next test.
    void TearDown() override { qunsetenv("WAGEDESK_DRIVE"); }

    // Works as the workstation of the drive; its key is made on first use.
    void workOn(const char* drive)
    {
        qputenv("WAGEDESK_DRIVE", QFile::encodeName(root_.filePath(QLatin1String(drive))));
        // Gives 1 for a key already in place as well, so returning to an earlier drive would keep
        // that drive's key.
        ASSERT_EQ(lib_.function<numseal_create_key_fn>(numseal::kCreateKeySymbol)(), 1);
    }
    QString keyFile() const { return paths::productFolder() + QStringLiteral("/numseal.key"); }

    std::string run(const std::string& in, const char* op)
    {
        char out[numseal::kOutputSize] = {};
        char second[numseal::kBuffer2Size] = {};
        // The return value is not needed: a refused text leaves out empty, so callers see "" for a
        // failure.
        check_(in.c_str(), op, out, second);
        return out;
    }

    QTemporaryDir root_;
    QString data_;
    DynLib lib_{QStringLiteral("numseal")};
    P_Check1_fn check_ = nullptr;
};

}  // namespace

TEST_F(OfficeKey, ASecondWorkstationReadsTheNumbersOnceItImportsTheKey)
{
    workOn("ws1");
    ASSERT_TRUE(markFolder(data_));
    EXPECT_EQ(folderKeyState(data_), FolderKey::Same);
    // The 12 digits seal to 24 + 12 + 16 = 52 bytes, which make 70 base64 characters, within the
    // 100 that can be stored.
    const std::string sealed = run("123456789018", numseal::kEncipher);
    ASSERT_FALSE(sealed.empty());
    const QString keyCopy = root_.filePath(QStringLiteral("office.key"));
    // Refused before any file is created; otherwise the next export, which needs a path not yet in
    // use, would fail.
    EXPECT_FALSE(exportKey(keyCopy, ""));
    ASSERT_TRUE(exportKey(keyCopy, "correct horse"));
    EXPECT_EQ(QFileInfo(keyCopy).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    EXPECT_FALSE(exportKey(keyCopy, "correct horse")) << "an existing file is not overwritten";
    // The raw key bytes, to be searched for in the exported file. If the key cannot be read the
    // array is empty, and since any array contains an empty one, the check below fails instead of
    // passing on nothing.
    const QByteArray officeKey = [&] {
        QFile f(keyFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    EXPECT_FALSE(QFile(keyCopy).open(QIODevice::ReadOnly) && QFile(keyCopy).readAll().contains(officeKey));
    const QString office = installationFingerprint();

    // The second workstation made a key of its own: the folder says so and
    // the number does not open. Marking does not take the folder over.
    workOn("ws2");
    const QString own = installationFingerprint();
    EXPECT_NE(own, office);
    EXPECT_EQ(folderKeyState(data_), FolderKey::Other);
    // True because a mark exists, though it names the other key; the next line shows that it was
    // not rewritten.
    EXPECT_TRUE(markFolder(data_));
    EXPECT_EQ(folderFingerprint(data_), office);
    // The authentication tag does not match under another key, so nothing is deciphered and the
    // output stays empty.
    EXPECT_EQ(run(sealed, numseal::kDecipher), "");

    // A wrong passphrase or a damaged file changes nothing.
    EXPECT_FALSE(importKey(keyCopy, "wrong horse"));
    QFile cut(root_.filePath(QStringLiteral("cut.key")));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    QFile whole(keyCopy);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    // A whole key file is 8 + 16 + 24 + 32 + 16 = 96 bytes. The 95 left here are refused by
    // length, before the passphrase is tried.
    cut.write(whole.readAll().chopped(1));
    // Closing writes out what QFile still buffers; importKey opens the file by name and must find
    // all of it.
    cut.close();
    EXPECT_FALSE(importKey(cut.fileName(), "correct horse"));
    EXPECT_EQ(installationFingerprint(), own);

    ASSERT_TRUE(importKey(keyCopy, "correct horse"));
    EXPECT_EQ(installationFingerprint(), office);
    // The mark is the one written on ws1; only the installed key has changed since it read as
    // Other.
    EXPECT_EQ(folderKeyState(data_), FolderKey::Same);
    EXPECT_EQ(run(sealed, numseal::kDecipher), "123456789018");
    // Qt reports the current user's rights apart from the owner's, so both are masked out and any
    // bit left over belongs to group or others.
    EXPECT_EQ(QFileInfo(keyFile()).permissions() & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
              QFile::Permissions());
    // The key it replaced is kept under its fingerprint.
    EXPECT_TRUE(QFileInfo::exists(keyFile() + QLatin1Char('.') + own));

    // A backup restored on a fresh installation reads its numbers after the import.
    workOn("fresh");
    const QString restored = root_.filePath(QStringLiteral("fresh-data"));
    ASSERT_TRUE(QDir().mkpath(restored));
    ASSERT_TRUE(QFile::copy(data_ + QStringLiteral("/NumSeal.id"), restored + QStringLiteral("/NumSeal.id")));
    // workOn has already made a key for this drive, so the restored mark differs from it rather
    // than giving NoKey.
    EXPECT_EQ(folderKeyState(restored), FolderKey::Other);
    ASSERT_TRUE(importKey(keyCopy, "correct horse"));
    EXPECT_EQ(folderKeyState(restored), FolderKey::Same);
    EXPECT_EQ(run(sealed, numseal::kDecipher), "123456789018");
}

TEST_F(OfficeKey, AFolderWithoutMarkOrWithADamagedOne)
{
    // Sets the drive without workOn, which would create a key.
    qputenv("WAGEDESK_DRIVE", QFile::encodeName(root_.filePath(QStringLiteral("nokey"))));
    EXPECT_EQ(folderKeyState(data_), FolderKey::NoKey);
    // Nothing is written without a key, which is why the folder still counts as Unmarked once ws1
    // has one.
    EXPECT_FALSE(markFolder(data_));
    workOn("ws1");
    EXPECT_EQ(folderKeyState(data_), FolderKey::Unmarked);
    QFile f(data_ + QStringLiteral("/NumSeal.id"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Fails the pattern of 32 hex digits and so reads as "?", which equals no fingerprint.
    f.write("not a fingerprint\n");
    f.close();
    EXPECT_EQ(folderKeyState(data_), FolderKey::Other);
}
