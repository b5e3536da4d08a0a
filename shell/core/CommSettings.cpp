/*
 * Converts the communication settings to and from a fixed-width CP932 record, with one table of
 * slots giving the layout for both directions. A read goes from the file's bytes through
 * decodeDaai, and the three passwords are then settled between file and protected store. A save
 * goes the other way: the store first, then the file with blank password fields. funcDaaiWrite
 * runs neither funcDaaiCheck nor funcPortAllowed, so a caller that wants those checks makes them
 * beforehand.
 */
#include "shell/core/CommSettings.h"

#include "foundation/core/uGfunc.h"
#include "platform/core/cp932.h"
#include "platform/core/paths.h"
#include "platform/core/safefile.h"
#include "shell/core/ProtectedStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace wd {

namespace {

// Offsets and widths of the record's fields.
struct Slot {
    // Both count bytes of the encoded record, not characters: a double-byte CP932 character uses
    // two of the width.
    int offset;
    int width;
};
// The slots adjoin without gaps: each offset is the previous offset plus its width (210 + 50 =
// 260), and the last one ends at 370 + 5 = 375, which is kDaaiSize. Changing one width moves all
// that follow and makes existing files unreadable.
constexpr Slot kAccountName{0, 35};
constexpr Slot kAccountPassword{35, 35};
constexpr Slot kCompanyName{70, 35};
constexpr Slot kPop3Server{105, 35};
constexpr Slot kSmtpServer{140, 35};
constexpr Slot kDecryptPassword{175, 35};
constexpr Slot kHostAddress{210, 50};
constexpr Slot kLeaveCopy{260, 1};
constexpr Slot kOwnAddress{261, 35};
constexpr Slot kBase64{296, 1};
constexpr Slot kAuthOnSend{297, 1};
// The first slot beyond the older form, whose 298 bytes end with kAuthOnSend.
constexpr Slot kSmtpAuth{298, 1};
constexpr Slot kOwnLogon{299, 1};
constexpr Slot kSmtpAccount{300, 35};
constexpr Slot kSmtpPassword{335, 35};
constexpr Slot kPort{370, 5};

// The protected store's entries of the three passwords.
const QString kStoreAccount = QStringLiteral("tDaai/AccountPassword");
// Reading and saving find a password by this exact name; under a changed name, one stored earlier
// would no longer be found.
const QString kStoreDecrypt = QStringLiteral("tDaai/DecryptPassword");
const QString kStoreSmtp = QStringLiteral("tDaai/SmtpPassword");

// Writes a text into its slot. The record must already have its full size.
void put(QByteArray& rec, Slot s, const QString& text)
{
    const QByteArray bytes = cp932::encode(funcLeftStr(text, s.width));
    // Cutting and then padding gives exactly s.width bytes, so the replacement never shifts the
    // fields behind it: the port "25" becomes "25" and three spaces at 370 to 374.
    rec.replace(s.offset, s.width, bytes.left(s.width).leftJustified(s.width, ' '));
}

void putFlag(QByteArray& rec, Slot s, bool on) { rec[s.offset] = on ? '1' : '0'; }

// A field the record holds whole, as text; empty when it does not.
QString raw(const QByteArray& rec, Slot s)
{
    // Without this test mid() would hand back a cut-off piece: a record of 372 bytes has only two
    // of the port's five, and the port then reads as empty.
    if (rec.size() < s.offset + s.width)
        return {};
    return cp932::decode(rec.mid(s.offset, s.width));
}

// Removes the padding, and with it the spaces inside the text.
QString text(const QByteArray& rec, Slot s) { return funcSpaceDelete(raw(rec, s)); }
// Anything other than "1" is false, a field beyond the record's end included.
bool flag(const QByteArray& rec, Slot s) { return raw(rec, s) == QLatin1String("1"); }

// A password from the file when the field holds one, else from the store.
QString password(const QString& inFile, const QString& entry)
{
    // The callers pass a decoded field, so one of spaces only arrives here as empty and leads to
    // the store. An entry the store does not give becomes an empty password, not a failed read.
    if (!inFile.isEmpty())
        return inFile;
    return funcProtectedGet(entry).value_or(QString());
}

}  // namespace

QString daaiFilePath()
{
    return paths::resolve(QStringLiteral("\\Holdra\\Kelton\\") + QString::fromLatin1(kDaaiFileName));
}

QByteArray encodeDaai(const TCommSettings& s)
{
    // Sized in full at once, because put and putFlag write at fixed offsets and never extend the
    // record.
    QByteArray rec(kDaaiSize, ' ');
    put(rec, kAccountName, funcSpaceDelete(s.AccountName));
    put(rec, kAccountPassword, funcSpaceDelete(s.AccountPassword));
    put(rec, kCompanyName, funcTrim(s.CompanyName));
    put(rec, kPop3Server, funcSpaceDelete(s.Pop3Server));
    put(rec, kSmtpServer, funcSpaceDelete(s.SmtpServer));
    put(rec, kDecryptPassword, funcSpaceDelete(s.DecryptPassword));
    put(rec, kHostAddress, funcSpaceDelete(s.HostAddress));
    putFlag(rec, kLeaveCopy, s.LeaveCopy);
    put(rec, kOwnAddress, funcSpaceDelete(s.OwnAddress));
    putFlag(rec, kBase64, s.Base64);
    putFlag(rec, kAuthOnSend, s.AuthOnSend);
    putFlag(rec, kSmtpAuth, s.SmtpAuth);
    putFlag(rec, kOwnLogon, s.OwnLogon);
    put(rec, kSmtpAccount, s.SmtpAccount);
    put(rec, kSmtpPassword, s.SmtpPassword);
    put(rec, kPort, s.Port);
    return rec;
}

TCommSettings decodeDaai(const QByteArray& rec)
{
    TCommSettings s;
    s.AccountName = text(rec, kAccountName);
    s.AccountPassword = text(rec, kAccountPassword);
    s.CompanyName = funcTrim(raw(rec, kCompanyName));
    s.Pop3Server = text(rec, kPop3Server);
    s.SmtpServer = text(rec, kSmtpServer);
    s.DecryptPassword = text(rec, kDecryptPassword);
    s.HostAddress = text(rec, kHostAddress);
    s.LeaveCopy = flag(rec, kLeaveCopy);
    s.OwnAddress = text(rec, kOwnAddress);
    s.Base64 = flag(rec, kBase64);
    s.AuthOnSend = flag(rec, kAuthOnSend);
    // Skipping the older form keeps the defaults of TCommSettings: its Port stays "25", whereas a
    // 375-byte record with a blank port field gives an empty Port.
    if (rec.size() != kDaaiOldSize) {
        s.SmtpAuth = flag(rec, kSmtpAuth);
        s.OwnLogon = flag(rec, kOwnLogon);
        s.SmtpAccount = text(rec, kSmtpAccount);
        s.SmtpPassword = text(rec, kSmtpPassword);
        s.Port = text(rec, kPort);
    }
    return s;
}

bool funcDaaiRead(TCommSettings& s)
{
    QFile f(daaiFilePath());
    // Resets s, so values the caller had in it do not survive a failed read; the store is not
    // asked either.
    if (!safefile::openForReading(f)) {
        s = TCommSettings();
        return false;
    }
    s = decodeDaai(f.readAll());
    s.AccountPassword = password(s.AccountPassword, kStoreAccount);
    s.DecryptPassword = password(s.DecryptPassword, kStoreDecrypt);
    s.SmtpPassword = password(s.SmtpPassword, kStoreSmtp);
    return true;
}

TDaaiCheck funcDaaiCheck(const TCommSettings& s)
{
    // A text of nothing but spaces counts as missing.
    const auto empty = [](const QString& t) { return funcSpaceDelete(t).isEmpty(); };
    if (empty(s.AccountName))
        return {QStringLiteral("アカウント名を入力して下さい。"), QStringLiteral("AccountName")};
    if (empty(s.AccountPassword))
        return {QStringLiteral("アカウントパスワードを入力して下さい。"), QStringLiteral("AccountPassword")};
    if (empty(s.CompanyName))
        return {QStringLiteral("自社名を入力して下さい。"), QStringLiteral("CompanyName")};
    if (s.CompanyName.contains(QLatin1Char('<')))
        return {QStringLiteral("自社名に\"<\"は使用できません。"), QStringLiteral("CompanyName")};
    if (empty(s.OwnAddress))
        return {QStringLiteral("自社アドレスを入力して下さい。"), QStringLiteral("OwnAddress")};
    if (empty(s.Pop3Server))
        return {QStringLiteral("受信メール(POP3)サーバー名を入力して下さい。"), QStringLiteral("Pop3Server")};
    if (empty(s.SmtpServer))
        return {QStringLiteral("送信メール(SMTP)サーバー名を入力して下さい。"), QStringLiteral("SmtpServer")};
    if (empty(s.DecryptPassword))
        return {QStringLiteral("暗号解読用パスワードを入力して下さい。"), QStringLiteral("DecryptPassword")};
    if (empty(s.HostAddress))
        return {QStringLiteral("相手メールアドレスを入力して下さい。"), QStringLiteral("HostAddress")};
    return {};
}

bool funcPortAllowed(const QString& port)
{
    static const QStringList others = {
        QStringLiteral("80"),  QStringLiteral("20"),  QStringLiteral("21"),  QStringLiteral("22"),
        QStringLiteral("23"),  QStringLiteral("53"),  QStringLiteral("70"),  QStringLiteral("110"),
        QStringLiteral("119"), QStringLiteral("143"), QStringLiteral("443")};
    // Only the listed texts are refused: "25" and "587" pass, and so does an empty text, since
    // nothing here checks for a number.
    return !others.contains(port);
}

DaaiSave funcDaaiWrite(const TCommSettings& s)
{
    const QString path = daaiFilePath();
    const QFileInfo info(path);
    // The old file goes only by the new one's rename; a folder that refuses
    // new entries refuses that too.
    if (info.exists() && !QFileInfo(info.absolutePath()).isWritable())
        return DaaiSave::NotDeletable;
    // The store comes before the file: if the fields were blanked first and the store then
    // refused, the passwords would be in neither place. A refusal here leaves the old file
    // untouched.
    if (!funcProtectedPut({{kStoreAccount, funcSpaceDelete(s.AccountPassword)},
                           {kStoreDecrypt, funcSpaceDelete(s.DecryptPassword)},
                           {kStoreSmtp, s.SmtpPassword}}))
        return DaaiSave::WriteFailed;
    // A copy is blanked, so the caller's settings keep their passwords.
    TCommSettings blank = s;
    blank.AccountPassword.clear();
    blank.DecryptPassword.clear();
    blank.SmtpPassword.clear();
    try {
        safefile::writeFile(path, encodeDaai(blank));
    } catch (const safefile::Error&) {
        return DaaiSave::WriteFailed;
    }
    return DaaiSave::Saved;
}

}  // namespace wd
