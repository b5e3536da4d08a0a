// Mail against servers the tests start on the loopback address
// (mailserver.py: SMTP by aiosmtpd, POP3 by the standard library), sent
// by the routines and by the installed library.
#include "foundation/core/SysRecords.h"
#include "foundation/core/uFunction.h"
#include "foundation/core/uGlobal.h"
#include "linkmail/core/Mail.h"
#include "platform/core/dynlib.h"
#include "processing/tests/ProcessingFixture.h"
#include "shell/LibraryCalls.h"
#include "shell/core/CommSettings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace wd;
using namespace wd::linkmail;

namespace {

// Runs mailserver.py as a child process and talks to it through files in one temporary folder:
// "ports" and "log" come back from it, "box" holds the mails to fetch, "sent" those it accepted,
// and "stop" asks it to end. The process is declared after the folder, so it is destroyed before
// the folder is removed.
struct MailServer {
    QTemporaryDir dir;
    QProcess process;
    int smtpPort = 0;
    int pop3Port = 0;

    // Returns true once the script has published two usable port numbers, and false when it ends
    // early or ten seconds pass. Tests call it through START_OR_SKIP, so a false result skips the
    // test instead of failing it.
    bool start(const QStringList& extra = {})
    {
        QDir().mkpath(dir.filePath("box"));
        // Debian's interpreter, where its python3-aiosmtpd lives.
        const QString python = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                                 : QStringLiteral("python3");
        process.start(python, QStringList{QStringLiteral(WD_MAILSERVER), QStringLiteral("--dir"),
                                                             dir.path(), QStringLiteral("--seconds"),
                                                             QStringLiteral("60")}
                                                     + extra);
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 10000) {
            QFile ports(dir.filePath("ports"));
            if (ports.open(QIODevice::ReadOnly)) {
                // The file holds the SMTP port, a space and the POP3 port. A missing or unreadable
                // number becomes 0 and counts as a failed start.
                const QList<QByteArray> p = ports.readAll().split(' ');
                smtpPort = p.value(0).toInt();
                pop3Port = p.value(1).toInt();
                return smtpPort > 0 && pop3Port > 0;
            }
            // A script that could not run, for instance for want of a module, is noticed here at
            // once instead of after the full ten seconds.
            if (process.state() == QProcess::NotRunning)
                return false;
            QThread::msleep(50);
        }
        return false;
    }
    ~MailServer()
    {
        // The mere existence of this file is the signal. The script gets five seconds to end by
        // itself before it is killed, and the last wait lets the killed process be collected.
        QFile stop(dir.filePath("stop"));
        stop.open(QIODevice::WriteOnly);
        stop.close();
        if (!process.waitForFinished(5000))
            process.kill();
        process.waitForFinished(2000);
    }
    // One string for each event, in the order the server noted them. Without a log file the list
    // is empty, so a test can take an empty list as "nothing reached the server".
    QStringList log() const
    {
        QFile f(dir.filePath("log"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // Accepted mails are numbered from 1. A mail that was never accepted reads as empty, so a
    // search in it fails.
    QByteArray sent(int n) const
    {
        QFile f(dir.filePath(QStringLiteral("sent/%1.eml").arg(n)));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    // A mail in the mailbox carrying a package of that name.
    void deliver(int n, const QString& name, const QByteArray& content)
    {
        // The number in the file name is also the message number the tests expect over POP3:
        // deleting message 1 must leave 2.eml.
        QFile f(dir.filePath(QStringLiteral("box/%1.eml").arg(n)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("From: <host@example.test>\r\nTo: <office@example.test>\r\nSubject: data\r\n"
                "Content-Type: multipart/mixed; boundary=\"B\"\r\n\r\n--B\r\nContent-Type: text/plain\r\n\r\nhi\r\n"
                "--B\r\nContent-Type: application/octet-stream\r\nContent-Disposition: attachment; filename=\""
                + name.toLatin1() + "\"\r\nContent-Transfer-Encoding: base64\r\n\r\n" + content.toBase64()
                + "\r\n--B--\r\n");
    }
};

// Skips where the SMTP server of the tests is not installed.
#define START_OR_SKIP(server, ...)                                                      \
    if (!(server).start(__VA_ARGS__))                                                   \
        GTEST_SKIP() << "mailserver.py did not start (python3-aiosmtpd missing?)";

// Plain settings without SMTP logon or POP before SMTP; tests switch those on in their copy. The
// server must have started, since its ports are 0 before that.
MailSettings settingsFor(const MailServer& s)
{
    MailSettings m;
    m.smtpServer = m.pop3Server = QStringLiteral("127.0.0.1");
    m.smtpPort = s.smtpPort;
    m.pop3Port = s.pop3Port;
    m.account = QStringLiteral("user");
    m.password = QStringLiteral("secret");
    m.from = QStringLiteral("office@example.test");
    m.to = QStringLiteral("host@example.test");
    return m;
}

TEST(Mail, APackageGoesToTheHostsAddress)
{
    MailServer server;
    START_OR_SKIP(server);
    const QByteArray package(5000, 'p');
    sendMail(settingsFor(server), QStringLiteral("株式会社テスト"), QStringLiteral("本文"),
             QStringLiteral("mtdat20240528093000.lzh"), package);
    const QByteArray mail = server.sent(1);
    EXPECT_TRUE(mail.contains("mtdat20240528093000.lzh"));
    // Only the start of the Base64 text is compared, because a mail breaks it into lines of at
    // most 76 characters. Sixty characters stand for the first 45 bytes and fit on one line.
    EXPECT_TRUE(mail.contains(package.toBase64().left(60)));
    // Comparing the whole log also shows that no logon took place, as these settings ask for none.
    EXPECT_EQ(server.log(), QStringList{QStringLiteral("smtp mail office@example.test -> host@example.test")});
}

TEST(Mail, LogonsAsTheSettingsSay)
{
    {
        MailServer server;
        START_OR_SKIP(server, {QStringLiteral("--smtp-auth"), QStringLiteral("smtpuser:smtppass")});
        MailSettings s = settingsFor(server);
        s.smtpAuth = true;
        s.smtpAccount = QStringLiteral("smtpuser");
        s.smtpPassword = QStringLiteral("smtppass");
        // An empty name and empty bytes make a mail without a package.
        sendMail(s, QStringLiteral("S"), QStringLiteral("B"), QString(), QByteArray());
        EXPECT_EQ(server.log().value(0), QStringLiteral("smtp auth smtpuser ok"));
        // Same server and account with only the password changed, so the refusal can come from
        // nothing but the logon.
        s.smtpPassword = QStringLiteral("wrong");
        try {
            sendMail(s, QStringLiteral("S"), QStringLiteral("B"), QString(), QByteArray());
            ADD_FAILURE() << "a refused logon sent";
        } catch (const MailError& e) {
            EXPECT_TRUE(e.reason().startsWith(QLatin1String("SMTP: "))) << e.reason().toStdString();
        }
    }
    {
        MailServer server;
        START_OR_SKIP(server);
        MailSettings s = settingsFor(server);
        s.popBeforeSmtp = true;
        sendMail(s, QStringLiteral("S"), QStringLiteral("B"), QString(), QByteArray());
        const QStringList log = server.log();
        // The log is indexed just below, so a wrong count has to end the test here.
        ASSERT_EQ(log.size(), 2);
        // The order is the point: a server that wants POP before SMTP accepts the mail only after
        // the mailbox logon.
        EXPECT_EQ(log[0], QStringLiteral("pop3 logon user"));
        EXPECT_TRUE(log[1].startsWith(QLatin1String("smtp mail")));
    }
}

// A server that offers STARTTLS gets the mail over TLS once its
// certificate is trusted; one whose certificate is not gets nothing, not
// even in the clear. The certificate is made for the loopback address now.
TEST(Mail, StartTlsWhenTheServerOffersIt)
{
    QTemporaryDir keys;
    // The client connects by address, so the certificate must carry that address as an IP
    // alternative name; a common name alone is not generally accepted for one.
    const QString cert = keys.filePath(QStringLiteral("cert.pem")), key = keys.filePath(QStringLiteral("key.pem"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                   QStringLiteral("-nodes"), QStringLiteral("-keyout"), key, QStringLiteral("-out"), cert,
                   QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                   QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1")});
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0 || !QFile::exists(cert))
        GTEST_SKIP() << "openssl could not make a certificate";
    MailServer server;
    START_OR_SKIP(server, {QStringLiteral("--tls"), cert, key});
    MailSettings s = settingsFor(server);
    try {
        // No certificate has been named as trusted yet, so the self-signed one has to be refused.
        sendMail(s, QStringLiteral("S"), QStringLiteral("B"), QString(), QByteArray());
        ADD_FAILURE() << "sent to a server whose certificate is not trusted";
    } catch (const MailError& e) {
        EXPECT_TRUE(e.reason().startsWith(QLatin1String("SMTP: "))) << e.reason().toStdString();
    }
    EXPECT_TRUE(server.log().isEmpty());
    // A self-signed certificate is its own issuer, so the same file serves as the list of trusted
    // ones.
    s.trustedCertificates = cert;
    sendMail(s, QStringLiteral("S"), QStringLiteral("本文"), QString(), QByteArray());
    EXPECT_EQ(server.log(), QStringList{QStringLiteral("smtp mail office@example.test -> host@example.test over tls")});
    // Number 1 although it is the second attempt, since the refused one left no mail. The UTF-8
    // bytes must appear as they are, so a body sent in Base64 would fail here.
    EXPECT_TRUE(server.sent(1).contains(QStringLiteral("本文").toUtf8()));
}

TEST(Mail, AClosedPortGivesTheReason)
{
    MailSettings s;
    s.smtpServer = QStringLiteral("127.0.0.1");
    s.smtpPort = 1;  // nothing listens there
    s.from = s.to = QStringLiteral("a@example.test");
    try {
        sendMail(s, QStringLiteral("S"), QStringLiteral("B"), QString(), QByteArray());
        FAIL() << "sent to a closed port";
    } catch (const MailError& e) {
        // Only asks that there is some reason, leaving its wording open.
        EXPECT_FALSE(e.reason().isEmpty());
    }
}

TEST(Mail, TheNewerOfTwoPackageMailsIsFetchedAndDeleted)
{
    MailServer server;
    START_OR_SKIP(server);
    // The newer package sits in the lower-numbered message, so picking the last mail of the box
    // would fetch the wrong one. The choice has to follow the time in the attachment's name.
    server.deliver(1, QStringLiteral("mtdat20240528093000.lzh"), "newer");
    server.deliver(2, QStringLiteral("mtdat20240401000000.lzh"), "older");
    const MailSettings s = settingsFor(server);
    const FetchedPackage p = fetchNewestPackage(s);
    EXPECT_EQ(p.messageNumber, 1);
    EXPECT_EQ(p.name, QStringLiteral("mtdat20240528093000.lzh"));
    EXPECT_EQ(p.bytes, QByteArray("newer"));
    deleteMessage(s, p.messageNumber);
    // Looks into the server's folder itself: the fetched mail is gone and the older one untouched.
    EXPECT_EQ(QDir(server.dir.filePath("box")).entryList(QDir::Files), QStringList{QStringLiteral("2.eml")});
    MailSettings wrong = s;
    wrong.password = QStringLiteral("nope");
    // A refused logon must raise an error and not look like a mailbox without packages.
    EXPECT_THROW(fetchNewestPackage(wrong), MailError);
}

// The print-approval notice, kind 8 of the installed library: from the
// office's address to the host's, the company in the subject, its code,
// the operator and the time in the text; a mail that cannot go says why
// in the output text.
class LibraryMail : public wd::processing::test::ProcessingCompany {
protected:
    // The base class sets up first, then the company record gets the code and name the notice is
    // expected to show. The library is handed this same record in call.
    void SetUp() override
    {
        ProcessingCompany::SetUp();
        setRecordText(wd::KaisyaDef.KaisyaCode, QStringLiteral("0001"));
        setRecordText(wd::KaisyaDef.KaisyaMei, QStringLiteral("株式会社テスト"));
    }
    // The workstation's settings pointing at that SMTP port.
    static void settingsOn(int port)
    {
        // Writes the settings file the library works from and replaces any earlier one, so a
        // second call within a test redirects the next mail. The port given is the SMTP port.
        wd::TCommSettings c;
        c.SmtpServer = c.Pop3Server = QStringLiteral("127.0.0.1");
        c.Port = QString::number(port);
        c.AccountName = QStringLiteral("user");
        c.OwnAddress = QStringLiteral("office@example.test");
        c.HostAddress = QStringLiteral("host@example.test");
        QFile f(wd::daaiFilePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(wd::encodeDaai(c));
    }
    // Loads the library, calls its entry point with the given kind and returns the trimmed output
    // text, which is empty when the call had nothing to report.
    static QString call(int kind)
    {
        wd::DynLib lib(QStringLiteral("linkmail"));
        const auto linkmail = lib.function<wd::ALinkmailFn>("A_Linkmail");
        EXPECT_TRUE(linkmail) << lib.fileName().toStdString();
        // The function returns a value, so ASSERT_TRUE cannot be used in it. It returns a text no
        // test expects instead of calling through a null pointer.
        if (!linkmail)
            return QStringLiteral("no library");
        // Zeroed so that a buffer the library leaves alone reads as empty text.
        char reply[wd::kLinkmailTextSize] = {};
        char out[wd::kLinkmailTextSize] = {};
        char branch[64] = {};
        linkmail(&wd::KaisyaDef, kind, reply, out, branch, "");
        return recordText(out, wd::kLinkmailTextSize).trimmed();
    }
};

TEST_F(LibraryMail, ThePrintApprovalNoticeReachesTheHost)
{
    MailServer server;
    START_OR_SKIP(server);
    settingsOn(server.smtpPort);
    // The operator of this workstation, as the program's start leaves it.
    ASSERT_TRUE(funcDllLoad(1));
    {
        DynLib corelib{QStringLiteral("corelib")};
        const auto create = corelib.function<bool (*)()>("funcDllSysdefCreate");
        ASSERT_TRUE(create && create());
    }
    // Zeroed, so all fields but the operator's name are empty.
    TSystemDef sd{};
    setRecordText(sd.OPName, QStringLiteral("担当 花子"));
    ASSERT_TRUE(funcDllSysdefWrite(sd));
    EXPECT_EQ(call(8), QString());
    EXPECT_EQ(server.log(), QStringList{QStringLiteral("smtp mail office@example.test -> host@example.test")});
    const QByteArray mail = server.sent(1);
    // A header may hold only ASCII, so the subject travels as a Base64 encoded word. The seven
    // characters are 21 bytes in UTF-8 and 28 in Base64; with its frame the word has 40 characters
    // and needs no folding.
    EXPECT_TRUE(mail.contains("Subject: =?UTF-8?B?" + QStringLiteral("株式会社テスト").toUtf8().toBase64() + "?="))
        << mail.toStdString();
    EXPECT_TRUE(mail.contains("To: <host@example.test>"));
    // For the time only the label is looked for, since the value changes with every run.
    for (const QString& line : {QStringLiteral("印刷承認"), QStringLiteral("会社コード: 0001"),
                                QStringLiteral("担当者: 担当 花子"), QStringLiteral("日時: ")})
        EXPECT_TRUE(mail.contains(line.toUtf8())) << line.toStdString();
    EXPECT_FALSE(mail.contains("filename=")) << "a notice carries no package";

    settingsOn(1);  // nothing listens there
    const QString why = call(8);
    EXPECT_TRUE(why.startsWith(QLatin1String("SMTP: "))) << why.toStdString();
    // Still the one line of the first notice, so the failed call delivered nothing to the server.
    EXPECT_EQ(server.log().size(), 1);
    funcDllFree(1);
}

}  // namespace
