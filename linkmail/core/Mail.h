// Mail with the outsourcing host through libcurl: a package sent by SMTP
// from the company's address to the host's, and the newest package mail
// fetched by POP3. Servers and ports as the communication settings give
// them; STARTTLS when the server offers it.
#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace wd::linkmail {

// A mail failure with libcurl's reason.
class MailError : public std::runtime_error {
public:
    explicit MailError(const QString& reason) : std::runtime_error(reason.toStdString()), reason_(reason) {}
    QString reason() const { return reason_; }

private:
    QString reason_;
};

struct MailSettings {
    QString smtpServer;  // host name or address
    int smtpPort = 25;
    QString pop3Server;
    int pop3Port = 110;
    QString account;     // the POP3 account
    QString password;
    bool popBeforeSmtp = false;
    bool smtpAuth = false;
    QString smtpAccount;
    QString smtpPassword;
    QString from;        // the company's address
    QString to;          // the host's address
    // A PEM file of the certificates a server offering STARTTLS is
    // checked against in place of the system's; empty: the system's.
    QString trustedCertificates;
};

// Sends one mail; attachment may be empty (a text-only notice). Raises
// MailError.
void sendMail(const MailSettings& s, const QString& subject, const QString& body, const QString& attachmentName,
              const QByteArray& attachment);

struct FetchedPackage {
    int messageNumber = 0;
    QString name;        // "mtdat….lzh"
    QByteArray bytes;
};

// The newest package (by the time in its name) among the mails of the
// mailbox; messageNumber 0 when there is none. Raises MailError.
FetchedPackage fetchNewestPackage(const MailSettings& s);

// Deletes a message from the mailbox. Raises MailError.
void deleteMessage(const MailSettings& s, int messageNumber);

}  // namespace wd::linkmail
