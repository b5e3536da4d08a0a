/*
 * Round-trips communication settings through funcDaaiWrite and funcDaaiRead and compares the raw
 * bytes between the two with records laid out by hand. The text fields and flags travel in the
 * fixed-width file, while the passwords leave it blank and come back from the protected store, so
 * the first test looks at both files. funcDaaiCheck and funcPortAllowed are called on plain values
 * and need no file. Several tests begin with sample() and change a field or two, so that set has
 * to stay one the check accepts.
 */
#include "shell/core/CommSettings.h"

#include "platform/core/cp932.h"
#include "shell/core/ProtectedStore.h"
#include "shell/core/tests/AdminFixture.h"

#include <QFileInfo>

namespace wd::admintest {
namespace {

class CommSettingsTest : public DriveFixture {
protected:
    // These settings pass funcDaaiCheck, which the case table relies on: a case that spoils one
    // field must get that field's name back, not the name of another that was already bad.
    static TCommSettings sample()
    {
        TCommSettings s;
        s.AccountName = QStringLiteral("acc user");  // the space goes
        s.AccountPassword = QStringLiteral("pop-secret");
        // The blanks at both ends are dropped on saving and the inner one stays, whereas the
        // account name above loses its inner blank too.
        s.CompanyName = QStringLiteral("  ホルドラ 商事 ");
        s.Pop3Server = QStringLiteral("pop.example.jp");
        s.SmtpServer = QStringLiteral("smtp.example.jp");
        s.DecryptPassword = QStringLiteral("dec-secret");
        s.HostAddress = QStringLiteral("host@example.jp");
        s.LeaveCopy = true;
        s.OwnAddress = QStringLiteral("own@example.jp");
        s.AuthOnSend = true;
        s.SmtpAuth = true;
        s.OwnLogon = true;
        s.SmtpAccount = QStringLiteral("smtpuser");
        s.SmtpPassword = QStringLiteral("smtp-secret");
        s.Port = QStringLiteral("587");
        return s;
    }

    // leftJustified fills up but does not cut, so a text wider than its field would shift all that
    // follows. The size assertions on the finished records catch that.
    static QByteArray pad(const char* text, int width) { return QByteArray(text).leftJustified(width, ' '); }
    // The width counts encoded bytes, not characters: the company name's six double-byte
    // characters and one blank take 13 bytes, so 22 blanks follow.
    static QByteArray padJ(const QString& text, int width) { return cp932::encode(text).leftJustified(width, ' '); }
};

// The record worked out field by field: each text padded to its width,
// the flags as digits, the three passwords blank.
TEST_F(CommSettingsTest, SaveWritesTheRecordWithBlankPasswordsAndKeepsThemInTheStore)
{
    ASSERT_EQ(funcDaaiWrite(sample()), DaaiSave::Saved);
    // The widths add up as 6 x 35 = 210, then 50 and a flag to 261, 35 to 296, four flags to 300,
    // 2 x 35 to 370, and 5 for the port to 375. The three empty 35-byte fields are where the
    // passwords would be.
    const QByteArray expected = pad("accuser", 35) + pad("", 35) + padJ(QStringLiteral("ホルドラ 商事"), 35)
        + pad("pop.example.jp", 35) + pad("smtp.example.jp", 35) + pad("", 35) + pad("host@example.jp", 50) + "1"
        + pad("own@example.jp", 35) + "0" + "1" + "1" + "1" + pad("smtpuser", 35) + pad("", 35) + pad("587", 5);
    ASSERT_EQ(expected.size(), 375);
    const QByteArray file = readFile(daaiFilePath());
    EXPECT_EQ(file, expected);

    const QByteArray store = readFile(protectedStoreFile());
    // The store may not hold the passwords as readable text either, so both files are searched.
    for (const char* secret : {"pop-secret", "dec-secret", "smtp-secret"}) {
        EXPECT_FALSE(file.contains(secret)) << secret;
        EXPECT_FALSE(store.contains(secret)) << secret;
    }
    const auto others = QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
        | QFileDevice::WriteOther;
    EXPECT_FALSE(QFileInfo(protectedStoreFile()).permissions() & others);

    // As the file has blanks for the passwords, the ones found in this fresh object can only have
    // come from somewhere else than the record.
    TCommSettings back;
    ASSERT_TRUE(funcDaaiRead(back));
    EXPECT_EQ(back.AccountName, QStringLiteral("accuser"));
    EXPECT_EQ(back.CompanyName, QStringLiteral("ホルドラ 商事"));
    EXPECT_EQ(back.AccountPassword, QStringLiteral("pop-secret"));
    EXPECT_EQ(back.DecryptPassword, QStringLiteral("dec-secret"));
    EXPECT_EQ(back.SmtpPassword, QStringLiteral("smtp-secret"));
    EXPECT_EQ(back.Port, QStringLiteral("587"));
    EXPECT_TRUE(back.SmtpAuth && back.OwnLogon && back.LeaveCopy && back.AuthOnSend && !back.Base64);
}

// An older file of 298 bytes, written in clear: its passwords are taken,
// the details get their defaults, and the next save writes 375 bytes with
// the passwords moved into the store.
TEST_F(CommSettingsTest, OlderClearFileIsReadAndRewrittenInTheCurrentForm)
{
    // The older record has the same layout up to its third flag and ends there: 210 + 50 + 1 + 35
    // + 2 = 298. The account, password and port fields that follow in the 375-byte form are
    // absent.
    const QByteArray old = pad("acc", 35) + pad("oldpop", 35) + pad("Co", 35) + pad("pop", 35) + pad("smtp", 35)
        + pad("olddec", 35) + pad("host@x", 50) + "0" + pad("own@x", 35) + "0" + "1";
    ASSERT_EQ(old.size(), 298);
    writeFile(daaiFilePath(), old);

    TCommSettings s;
    ASSERT_TRUE(funcDaaiRead(s));
    EXPECT_FALSE(s.SmtpAuth);
    EXPECT_FALSE(s.OwnLogon);
    EXPECT_TRUE(s.SmtpAccount.isEmpty());
    EXPECT_TRUE(s.SmtpPassword.isEmpty());
    // The port gets 25 because the record ends before the port field, not because the field is
    // blank.
    EXPECT_EQ(s.Port, QStringLiteral("25"));
    EXPECT_EQ(s.AccountPassword, QStringLiteral("oldpop"));
    EXPECT_EQ(s.DecryptPassword, QStringLiteral("olddec"));
    EXPECT_TRUE(s.AuthOnSend);

    ASSERT_EQ(funcDaaiWrite(s), DaaiSave::Saved);
    const QByteArray now = readFile(daaiFilePath());
    EXPECT_EQ(now.size(), 375);
    EXPECT_FALSE(now.contains("oldpop"));
    EXPECT_FALSE(now.contains("olddec"));
    EXPECT_EQ(now.mid(370, 5), QByteArray("25   "));
    TCommSettings again;
    // The second read finds blank password fields, so it shows that the save above really moved
    // the passwords and did not just drop them.
    ASSERT_TRUE(funcDaaiRead(again));
    EXPECT_EQ(again.AccountPassword, QStringLiteral("oldpop"));
    EXPECT_EQ(again.DecryptPassword, QStringLiteral("olddec"));
}

TEST_F(CommSettingsTest, WidthsCutAndEmptyPortReadsBackEmpty)
{
    TCommSettings s = sample();
    // The first 35 characters end after d1234, which is what the file must hold at offset 261,
    // right behind the 210 + 50 + 1 bytes before it.
    s.OwnAddress = QStringLiteral("a123456789b123456789c123456789d123456789@x");  // 42 characters
    s.Port.clear();
    ASSERT_EQ(funcDaaiWrite(s), DaaiSave::Saved);
    const QByteArray file = readFile(daaiFilePath());
    EXPECT_EQ(file.mid(261, 35), QByteArray("a123456789b123456789c123456789d1234"));
    // A cleared port is written as five blanks and read back as empty. The default of 25 is for
    // records without the field and must not replace a choice to leave it blank.
    EXPECT_EQ(file.mid(370, 5), QByteArray("     "));
    TCommSettings back;
    ASSERT_TRUE(funcDaaiRead(back));
    EXPECT_TRUE(back.Port.isEmpty());
}

TEST_F(CommSettingsTest, MissingFileReadsAsEmptyWithTheDetailsDefaults)
{
    // Starting from filled settings shows that a failed read still overwrites the caller's values
    // and leaves no old account or password behind.
    TCommSettings s = sample();
    EXPECT_FALSE(funcDaaiRead(s));
    EXPECT_TRUE(s.AccountName.isEmpty());
    EXPECT_TRUE(s.AccountPassword.isEmpty());
    EXPECT_EQ(s.Port, QStringLiteral("25"));
    EXPECT_FALSE(s.SmtpAuth);
}

TEST_F(CommSettingsTest, ChecksRunInTheirOrder)
{
    struct Case {
        void (*change)(TCommSettings&);
        const char* field;
    };
    // Cases that spoil two fields fix the order: the account password is reported before the
    // company name, a forbidden character in the company name before an empty own address, and
    // that before the POP3 server. The first case uses a normal and a full-width blank, so a name
    // made of blanks counts as empty.
    const Case cases[] = {
        {[](TCommSettings& s) { s.AccountName = QStringLiteral(" 　"); }, "AccountName"},
        {[](TCommSettings& s) { s.AccountPassword.clear(); s.CompanyName.clear(); }, "AccountPassword"},
        {[](TCommSettings& s) { s.CompanyName.clear(); }, "CompanyName"},
        {[](TCommSettings& s) { s.CompanyName = QStringLiteral("A<B"); s.OwnAddress.clear(); }, "CompanyName"},
        {[](TCommSettings& s) { s.OwnAddress.clear(); s.Pop3Server.clear(); }, "OwnAddress"},
        {[](TCommSettings& s) { s.Pop3Server.clear(); }, "Pop3Server"},
        {[](TCommSettings& s) { s.SmtpServer.clear(); }, "SmtpServer"},
        {[](TCommSettings& s) { s.DecryptPassword.clear(); }, "DecryptPassword"},
        {[](TCommSettings& s) { s.HostAddress.clear(); }, "HostAddress"},
        {[](TCommSettings& s) { s.CompanyName = QStringLiteral("A＜B"); }, ""},  // full-width is allowed
    };
    for (const Case& c : cases) {
        TCommSettings s = sample();
        c.change(s);
        const TDaaiCheck r = funcDaaiCheck(s);
        EXPECT_EQ(r.field, QString::fromLatin1(c.field));
        // Field and message go together: both are filled for a refusal and both are empty when the
        // settings pass.
        EXPECT_EQ(r.message.isEmpty(), *c.field == 0) << c.field;
    }
    TCommSettings s = sample();
    s.CompanyName = QStringLiteral("A<B");
    EXPECT_EQ(funcDaaiCheck(s).message, QStringLiteral("自社名に\"<\"は使用できません。"));
}

TEST_F(CommSettingsTest, PortsOfOtherServicesAreRefusedByTheirExactText)
{
    for (const char* p : {"80", "20", "21", "22", "23", "53", "70", "110", "119", "143", "443"})
        EXPECT_FALSE(funcPortAllowed(QString::fromLatin1(p))) << p;
    // The comparison is by text, not by number: "080" passes although "80" is refused, and an
    // empty port passes as well.
    for (const char* p : {"080", "25", "587", "", "8080"})
        EXPECT_TRUE(funcPortAllowed(QString::fromLatin1(p))) << p;
}

}  // namespace
}  // namespace wd::admintest
