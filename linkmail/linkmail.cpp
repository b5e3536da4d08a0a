/*
 * Turns one numbered command into packing, mailing, fetching or restoring a company folder, and
 * reports the result through two text buffers. Each call takes the folder and company code from
 * the caller's record and reads the communication settings, whose decrypt password both locks and
 * opens packages. Folder and mail restores meet in one helper, which checks the package before it
 * touches the data folder. Steps signal failure by throwing, and the handlers at the end turn the
 * exception into the user's message. No state is kept here between calls.
 */
#include "linkmail/linkmail.h"

#include "linkmail/core/Package.h"
#include "linkmail/core/Mail.h"
#include "platform/core/dynlib.h"
#include "platform/core/paths.h"
#include "platform/core/safefile.h"
#include "platform/core/SysRecords.h"
#include "platform/db/DbError.h"
#include "shell/core/CommSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstring>

using namespace wd;
using namespace wd::linkmail;

namespace {

// The buffers arrive as bare pointers, so this size is assumed, not checked: a caller's reply and
// out must each hold at least this many bytes.
constexpr int kTextSize = 256;

// corelib's export of the workstation settings.
using SysdefReadFn = bool (*)(TSystemDef* rec);

// A null buffer is skipped, so a caller may pass null for a text it does not want.
void setText(char* buffer, const QString& text)
{
    if (buffer)
        setRecordText(buffer, kTextSize, text);
}

MailSettings mailSettings(const TCommSettings& c)
{
    MailSettings s;
    s.smtpServer = c.SmtpServer;
    // Text that is no positive number falls back to 25: " 587 " gives 587, while "", "abc" and
    // "-1" give 25.
    s.smtpPort = c.Port.trimmed().toInt() > 0 ? c.Port.trimmed().toInt() : 25;
    s.pop3Server = c.Pop3Server;
    s.account = c.AccountName;
    s.password = c.AccountPassword;
    s.popBeforeSmtp = c.AuthOnSend;
    s.smtpAuth = c.SmtpAuth;
    // SMTP AUTH with its own account, or with the mailbox's.
    s.smtpAccount = c.OwnLogon ? c.SmtpAccount : c.AccountName;
    s.smtpPassword = c.OwnLogon ? c.SmtpPassword : c.AccountPassword;
    s.from = c.OwnAddress;
    s.to = c.HostAddress;
    return s;
}

QString backupFolder() { return paths::resolve(QStringLiteral("\\Holdra\\Kelton\\Mt_bak")); }

// readPackage throws on a refused package, so the data folder is still unchanged then. The reply
// is set last, which means "fukugen" appears only after restorePackage has returned.
bool restore(const QString& packageFile, const QString& dataFolder, const QString& company, const QString& password,
             char* reply, char* out)
{
    const PackageInfo p = readPackage(packageFile, company, password);
    restorePackage(p, dataFolder, backupFolder());
    setText(reply, QStringLiteral("fukugen"));
    setText(out, QString());
    return true;
}

}  // namespace

extern "C" LINKMAIL_API void A_Linkmail(void* record, int kind, char* reply, char* out, void*, const char* folder)
{
    // Without a record there is no folder or company to work on; both buffers stay as the caller
    // left them.
    if (!record)
        return;
    const TKaisyaDef* rec = static_cast<const TKaisyaDef*>(record);
    const QString dataFolder = paths::resolve(recordText(rec->DataPas));
    const QString company = recordText(rec->KaisyaCode);
    const QString chosen = folder ? paths::resolve(QFile::decodeName(folder)) : QString();
    TCommSettings settings;
    funcDaaiRead(settings);
    try {
        switch (kind) {
        case 35: {
            // A null folder argument became an empty string above and is refused here along with a
            // path that is no folder.
            if (chosen.isEmpty() || !QFileInfo(chosen).isDir())
                throw PackageError(QStringLiteral("作成先のフォルダがありません。"));
            writePackage(QDir(chosen).filePath(packageName(now())), dataFolder, company, rec->Version,
                         settings.DecryptPassword, now());
            setText(out, QString());
            break;
        }
        case 36: {
            // Cleared before anything can throw, so an old "fukugen" in the caller's buffer cannot
            // pass for the result of a failed restore.
            setText(reply, QString());
            const QString file = newestPackage(chosen);
            if (file.isEmpty())
                throw PackageError(QStringLiteral("取り込むデータがありません。"));
            restore(file, dataFolder, company, settings.DecryptPassword, reply, out);
            break;
        }
        case 6: {
            // The folder and the package in it are removed when this block is left, also by an
            // exception. The file object is declared later and is therefore closed first.
            QTemporaryDir work;
            const QString name = packageName(now());
            writePackage(work.filePath(name), dataFolder, company, rec->Version, settings.DecryptPassword, now());
            QFile f(work.filePath(name));
            safefile::openForReading(f);
            sendMail(mailSettings(settings), recordText(rec->KaisyaMei), QStringLiteral("給与データを送信します。"),
                     name, f.readAll());
            setText(out, QString());
            break;
        }
        case 7: {
            setText(reply, QString());
            const MailSettings ms = mailSettings(settings);
            const FetchedPackage p = fetchNewestPackage(ms);
            // Message number 0 stands for no package mail found.
            if (p.messageNumber == 0)
                throw PackageError(QStringLiteral("受信するデータがありません。"));
            QTemporaryDir work;
            const QString file = work.filePath(p.name);
            try {
                safefile::writeFile(file, p.bytes);
            } catch (const safefile::Error&) {
                // Rethrown as a PackageError so that the user reads this text and not the file
                // layer's own.
                throw PackageError(QStringLiteral("受信したデータが保存できません。"));
            }
            restore(file, dataFolder, company, settings.DecryptPassword, reply, out);
            // The mail is deleted after the restore has succeeded; a refused package stays in the
            // mailbox for another try. A MailError here replaces the text in out, but reply
            // already says "fukugen".
            if (!settings.LeaveCopy)
                deleteMessage(ms, p.messageNumber);
            break;
        }
        case 8: {
            // The library is loaded on its own, outside the program's
            // binding: the operator comes from corelib for this call.
            TSystemDef sd{};
            DynLib corelib(QStringLiteral("corelib"));
            const auto sysdefRead = corelib.function<SysdefReadFn>("funcDllSysdefRead");
            // If the function is missing or reports failure, the notice still goes out, with the
            // operator left blank.
            const QString op = sysdefRead && sysdefRead(&sd) ? recordText(sd.OPName) : QString();
            // One arg call with three values fills the places in a single pass, so a "%2" inside
            // the company code would not be replaced in turn. The empty name and bytes mean there
            // is no attachment.
            sendMail(mailSettings(settings), recordText(rec->KaisyaMei),
                     QStringLiteral("印刷承認\n会社コード: %1\n担当者: %2\n日時: %3")
                         .arg(company, op, formatDate(now())),
                     QString(), QByteArray());
            setText(out, QString());
            break;
        }
        default:
            break;
        }
    } catch (const PackageError& e) {
        // The specific types stand before std::exception, because the first matching handler wins
        // and a base class placed earlier would hide their own texts.
        setText(out, e.reason());
    } catch (const MailError& e) {
        setText(out, e.reason());
    } catch (const db::DbError& e) {
        setText(out, e.message());
    } catch (const std::exception& e) {
        setText(out, QString::fromLocal8Bit(e.what()));
    }
}
