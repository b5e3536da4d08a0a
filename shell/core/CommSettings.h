// The communication settings of the workstation: the file tDaai.dat in the
// product folder, one fixed record of 375 bytes (298 in the older form,
// which ends before the SMTP AUTH details). Texts are CP932, padded with
// half-width spaces on the right and cut to their width; flags are "1" or
// "0"; there are no separators.
//
// The three passwords never stay in the file: a save keeps them in the
// user's protected store and writes their fields as spaces. A reader takes
// a password from the file only when its field is not blank (a file
// written in clear by an older version), else from the store; the next
// save then moves it into the store.
#pragma once

#include <QByteArray>
#include <QString>

namespace wd {

inline constexpr int kDaaiSize = 375;
inline constexpr int kDaaiOldSize = 298;
inline constexpr char kDaaiFileName[] = "tDaai.dat";

struct TCommSettings {
    QString AccountName;
    QString AccountPassword;
    QString CompanyName;
    QString Pop3Server;
    QString SmtpServer;
    QString DecryptPassword;
    QString HostAddress;
    bool LeaveCopy = false;
    QString OwnAddress;
    bool Base64 = false;
    bool AuthOnSend = false;
    // The details; an older file reads them as these defaults.
    bool SmtpAuth = false;
    bool OwnLogon = false;
    QString SmtpAccount;
    QString SmtpPassword;
    QString Port = QStringLiteral("25");
};

// The file's path: "\Holdra\Kelton\tDaai.dat" on the current drive.
QString daaiFilePath();

// The record in the form the file holds it, passwords as they are given
// (blank when the caller leaves them empty).
QByteArray encodeDaai(const TCommSettings& s);
// The fields of a record's bytes as written, before the password rule:
// texts without spaces (the company name only trimmed). A record of
// exactly 298 bytes gives the details' defaults; fields a shorter record
// does not hold whole read as empty.
TCommSettings decodeDaai(const QByteArray& bytes);

// Reads the file with the password rule. A missing file gives false and
// empty settings with the details' defaults; a password the store holds
// under another key reads as empty.
bool funcDaaiRead(TCommSettings& s);

// The first check of a save that fails: its message (empty when all pass)
// and the field to focus ("AccountName", "AccountPassword", "CompanyName",
// "OwnAddress", "Pop3Server", "SmtpServer", "DecryptPassword",
// "HostAddress"). Texts are checked with their spaces removed.
struct TDaaiCheck {
    QString message;
    QString field;
};
TDaaiCheck funcDaaiCheck(const TCommSettings& s);

// Whether a port may be used for sending mail: the exact text is compared
// with the well-known ports of other services ("80" refused, "080" not).
bool funcPortAllowed(const QString& port);

// The outcome of a save.
enum class DaaiSave {
    Saved,
    NotDeletable,  // the old file cannot be replaced: "設定ファイルが削除できません。"
    WriteFailed,   // "設定ファイルが書き込めません。"
};
// Stores the passwords in the protected store, then writes the record with
// blank password fields in place of the old file (written beside it and
// renamed, so a failure leaves the old file whole).
DaaiSave funcDaaiWrite(const TCommSettings& s);

}  // namespace wd
