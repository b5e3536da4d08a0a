/*
 * Sends one mail over SMTP and lists, reads and deletes mailbox messages over POP3, with libcurl
 * doing the protocol work. Every exchange builds its own Curl handle, so no connection or state
 * carries over from one call to the next. The POP3 callers share one helper, whose path and
 * request decide the command sent. A failed transfer surfaces as MailError from perform, so
 * callers need no return codes.
 */
#include "linkmail/core/Mail.h"

#include <QFile>
#include <QRegularExpression>

#include <curl/curl.h>

#include <memory>

namespace wd::linkmail {

namespace {

// Owns one libcurl handle for one exchange. It must not be copied: both copies would clean up the
// same handle, and libcurl would still write into the first object's error buffer.
struct Curl {
    CURL* h = curl_easy_init();
    char error[CURL_ERROR_SIZE] = {};
    QByteArray caFile;
    explicit Curl(const MailSettings& s) : caFile(QFile::encodeName(s.trustedCertificates))
    {
        if (!h)
            throw MailError(QStringLiteral("通信の準備ができません。"));
        curl_easy_setopt(h, CURLOPT_ERRORBUFFER, error);
        // Keeps libcurl from using signals for its timeouts, which would disturb a program with
        // several threads.
        curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, 15L);
        // Seconds for the whole transfer, the 15 for connecting included, so a very large package
        // on a slow line ends in MailError.
        curl_easy_setopt(h, CURLOPT_TIMEOUT, 300L);
        curl_easy_setopt(h, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
        if (!caFile.isEmpty())
            curl_easy_setopt(h, CURLOPT_CAINFO, caFile.constData());
    }
    ~Curl() { curl_easy_cleanup(h); }
    Curl(const Curl&) = delete;
    Curl& operator=(const Curl&) = delete;

    void perform(const QString& what)
    {
        const CURLcode rc = curl_easy_perform(h);
        if (rc != CURLE_OK) {
            // libcurl does not fill the buffer for every failure; when it stays empty, the general
            // text for the code is used.
            const QString reason = error[0] ? QString::fromLocal8Bit(error) : QString::fromLatin1(curl_easy_strerror(rc));
            throw MailError(what + QStringLiteral(": ") + reason);
        }
    }
};

// libcurl hands over a reply in pieces, so each is appended. Returning any other count than was
// received would abort the transfer.
size_t collect(char* data, size_t size, size_t n, void* user)
{
    static_cast<QByteArray*>(user)->append(data, qsizetype(size * n));
    return size * n;
}

QByteArray url(const char* scheme, const QString& server, int port, const QString& path = QString())
{
    return QByteArray(scheme) + "://" + server.toUtf8() + ':' + QByteArray::number(port) + '/' + path.toUtf8();
}

// A header word in the form mail readers take for non-ASCII text.
QByteArray encodedWord(const QString& text)
{
    // "abc" becomes =?UTF-8?B?YWJj?=.
    return "=?UTF-8?B?" + text.toUtf8().toBase64() + "?=";
}

// An empty path asks for the message list, a number for that message's full text.
QByteArray pop3(const MailSettings& s, const QString& path, const char* request = nullptr)
{
    Curl c(s);
    QByteArray out;
    const QByteArray u = url("pop3", s.pop3Server, s.pop3Port, path);
    curl_easy_setopt(c.h, CURLOPT_URL, u.constData());
    const QByteArray user = s.account.toUtf8(), pw = s.password.toUtf8();
    curl_easy_setopt(c.h, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(c.h, CURLOPT_PASSWORD, pw.constData());
    curl_easy_setopt(c.h, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(c.h, CURLOPT_WRITEDATA, &out);
    if (request) {
        curl_easy_setopt(c.h, CURLOPT_CUSTOMREQUEST, request);
        // The replacing command is answered by a status line alone, so libcurl must not wait for a
        // body.
        curl_easy_setopt(c.h, CURLOPT_NOBODY, 1L);
    }
    c.perform(QStringLiteral("POP3"));
    return out;
}

}  // namespace

void sendMail(const MailSettings& s, const QString& subject, const QString& body, const QString& attachmentName,
              const QByteArray& attachment)
{
    // The listing is discarded; a failed logon throws before SMTP is tried.
    if (s.popBeforeSmtp)
        pop3(s, QString());  // a logon to the mailbox opens the way to send
    Curl c(s);
    const QByteArray u = url("smtp", s.smtpServer, s.smtpPort);
    curl_easy_setopt(c.h, CURLOPT_URL, u.constData());
    const QByteArray smtpUser = s.smtpAccount.toUtf8(), smtpPw = s.smtpPassword.toUtf8();
    if (s.smtpAuth) {
        curl_easy_setopt(c.h, CURLOPT_USERNAME, smtpUser.constData());
        curl_easy_setopt(c.h, CURLOPT_PASSWORD, smtpPw.constData());
    }
    const QByteArray from = '<' + s.from.toUtf8() + '>', to = '<' + s.to.toUtf8() + '>';
    curl_easy_setopt(c.h, CURLOPT_MAIL_FROM, from.constData());
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> rcpt(curl_slist_append(nullptr, to.constData()),
                                                                     curl_slist_free_all);
    // libcurl keeps the pointer, not a copy, so this list, the headers and the mime parts must
    // live until perform returns.
    curl_easy_setopt(c.h, CURLOPT_MAIL_RCPT, rcpt.get());

    const QByteArray subjectHeader = "Subject: " + encodedWord(subject);
    const QByteArray fromHeader = "From: " + from, toHeader = "To: " + to;
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, fromHeader.constData());
    headers = curl_slist_append(headers, toHeader.constData());
    headers = curl_slist_append(headers, subjectHeader.constData());
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerList(headers, curl_slist_free_all);
    curl_easy_setopt(c.h, CURLOPT_HTTPHEADER, headers);

    std::unique_ptr<curl_mime, decltype(&curl_mime_free)> mime(curl_mime_init(c.h), curl_mime_free);
    curl_mimepart* text = curl_mime_addpart(mime.get());
    const QByteArray bodyBytes = body.toUtf8();
    curl_mime_data(text, bodyBytes.constData(), size_t(bodyBytes.size()));
    curl_mime_type(text, "text/plain; charset=UTF-8");
    if (!attachment.isEmpty()) {
        curl_mimepart* part = curl_mime_addpart(mime.get());
        // The explicit size lets zero bytes inside the package through.
        curl_mime_data(part, attachment.constData(), size_t(attachment.size()));
        curl_mime_type(part, "application/octet-stream");
        curl_mime_filename(part, attachmentName.toUtf8().constData());
        curl_mime_encoder(part, "base64");
    }
    curl_easy_setopt(c.h, CURLOPT_MIMEPOST, mime.get());
    c.perform(QStringLiteral("SMTP"));
}

FetchedPackage fetchNewestPackage(const MailSettings& s)
{
    FetchedPackage best;
    const QByteArray list = pop3(s, QString());
    static const QRegularExpression nameRe(QStringLiteral("filename=\"?(mtdat\\d{14}\\.lzh)\"?"),
                                           QRegularExpression::CaseInsensitiveOption);
    // A list line such as "3 48211" starts with the message number; lines without a positive
    // number are passed over.
    for (const QByteArray& line : list.split('\n')) {
        const QList<QByteArray> parts = line.trimmed().split(' ');
        bool ok = false;
        const int number = parts.value(0).toInt(&ok);
        if (!ok || number <= 0)
            continue;
        const QByteArray message = pop3(s, QString::number(number));
        // The attachment part: its name, then its base64 body after the
        // blank line that ends the part's headers.
        const QString text = QString::fromLatin1(message);
        const auto m = nameRe.match(text);
        // The 14 digits have a fixed width, so comparing names as text orders them by time. The
        // first match beats the empty name, and an equal name keeps the earlier message.
        if (!m.hasMatch() || m.captured(1) <= best.name)
            continue;
        const int headersEnd = text.indexOf(QStringLiteral("\r\n\r\n"), int(m.capturedEnd()));
        if (headersEnd < 0)
            continue;
        const int partEnd = text.indexOf(QStringLiteral("\r\n--"), headersEnd + 4);
        // Latin-1 gives one character per byte, so positions in text also fit message. With
        // headersEnd 200 and partEnd 1000, 796 bytes are taken from 204; without a closing
        // boundary, everything to the end.
        const QByteArray b64 = message.mid(headersEnd + 4, (partEnd < 0 ? message.size() : partEnd) - (headersEnd + 4));
        // Line breaks go first because strict decoding rejects them; a body that still fails
        // leaves the best so far in place.
        const auto decoded = QByteArray::fromBase64Encoding(QByteArray(b64).replace("\r\n", ""),
                                                            QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            continue;
        best = {number, m.captured(1), *decoded};
    }
    return best;
}

void deleteMessage(const MailSettings& s, int messageNumber)
{
    pop3(s, QString::number(messageNumber), "DELE");
}

}  // namespace wd::linkmail
