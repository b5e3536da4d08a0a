// Mail against servers the tests start on the loopback address
// (mailserver.py: SMTP by aiosmtpd, POP3 by the standard library).
#include "outside/linkmail/core/Mail.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace wd::linkmail;

namespace {

struct MailServer {
    QTemporaryDir dir;
    QProcess process;
    int smtpPort = 0;
    int pop3Port = 0;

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
                const QList<QByteArray> p = ports.readAll().split(' ');
                smtpPort = p.value(0).toInt();
                pop3Port = p.value(1).toInt();
                return smtpPort > 0 && pop3Port > 0;
            }
            if (process.state() == QProcess::NotRunning)
                return false;
            QThread::msleep(50);
        }
        return false;
    }
    ~MailServer()
    {
        QFile stop(dir.filePath("stop"));
        stop.open(QIODevice::WriteOnly);
        stop.close();
        if (!process.waitForFinished(5000))
            process.kill();
        process.waitForFinished(2000);
    }
    QStringList log() const
    {
        QFile f(dir.filePath("log"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QByteArray sent(int n) const
    {
        QFile f(dir.filePath(QStringLiteral("sent/%1.eml").arg(n)));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    // A mail in the mailbox carrying a package of that name.
    void deliver(int n, const QString& name, const QByteArray& content)
    {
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
    EXPECT_TRUE(mail.contains(package.toBase64().left(60)));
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
        sendMail(s, QStringLiteral("S"), QStringLiteral("B"), QString(), QByteArray());
        EXPECT_EQ(server.log().value(0), QStringLiteral("smtp auth smtpuser ok"));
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
        ASSERT_EQ(log.size(), 2);
        EXPECT_EQ(log[0], QStringLiteral("pop3 logon user"));
        EXPECT_TRUE(log[1].startsWith(QLatin1String("smtp mail")));
    }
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
        EXPECT_FALSE(e.reason().isEmpty());
    }
}

TEST(Mail, TheNewerOfTwoPackageMailsIsFetchedAndDeleted)
{
    MailServer server;
    START_OR_SKIP(server);
    server.deliver(1, QStringLiteral("mtdat20240528093000.lzh"), "newer");
    server.deliver(2, QStringLiteral("mtdat20240401000000.lzh"), "older");
    const MailSettings s = settingsFor(server);
    const FetchedPackage p = fetchNewestPackage(s);
    EXPECT_EQ(p.messageNumber, 1);
    EXPECT_EQ(p.name, QStringLiteral("mtdat20240528093000.lzh"));
    EXPECT_EQ(p.bytes, QByteArray("newer"));
    deleteMessage(s, p.messageNumber);
    EXPECT_EQ(QDir(server.dir.filePath("box")).entryList(QDir::Files), QStringList{QStringLiteral("2.eml")});
    MailSettings wrong = s;
    wrong.password = QStringLiteral("nope");
    EXPECT_THROW(fetchNewestPackage(wrong), MailError);
}

}  // namespace
