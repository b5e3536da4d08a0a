/*
 * Compares the fingerprint of the installed key, asked of the numseal library, with the one
 * recorded in a data folder, and hands key export and import to the same library. The folder's
 * state and its marking both rest on the two fingerprint readers, where an empty string means
 * there is nothing to compare. No state is kept here: the library is looked up anew for each
 * request and the mark is read from disk.
 */
#include "outside/numseal/client/KeyMark.h"

#include "outside/numseal/numseal.h"
#include "platform/core/dynlib.h"
#include "platform/core/safefile.h"

#include <QFile>
#include <QRegularExpression>

namespace wd::keymark {

namespace {

QString markPath(const QString& folder)
{
    return folder + QLatin1Char('/') + QLatin1String(kFolderKeyFile);
}

}  // namespace

QString installationFingerprint()
{
    const DynLib lib(QString::fromLatin1(numseal::kLibraryName));
    const auto fingerprint = lib.function<numseal_key_fingerprint_fn>(numseal::kFingerprintSymbol);
    char out[numseal::kFingerprintSize] = {};
    // A library or export that is not found ends like a missing key, which folderKeyState reports
    // as NoKey.
    if (!fingerprint || fingerprint(out) != 1)
        return QString();
    return QString::fromLatin1(out);
}

QString folderFingerprint(const QString& folder)
{
    QFile f(markPath(folder));
    if (!safefile::openForReading(f))
        return QString();
    // Trimming drops the newline that markFolder appends: 33 bytes on disk give the 32 digits to
    // compare.
    const QString text = QString::fromLatin1(f.read(256)).trimmed();
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{32}$"));
    // A damaged mark is another key's: it cannot be this one.
    return hex.match(text).hasMatch() ? text : QStringLiteral("?");
}

FolderKey folderKeyState(const QString& folder)
{
    // Asked first, so without a key the answer is NoKey even for a folder that has a mark.
    const QString ours = installationFingerprint();
    if (ours.isEmpty())
        return FolderKey::NoKey;
    const QString recorded = folderFingerprint(folder);
    if (recorded.isEmpty())
        return FolderKey::Unmarked;
    return recorded == ours ? FolderKey::Same : FolderKey::Other;
}

bool markFolder(const QString& folder)
{
    // A damaged mark reads as "?", not as empty, so it too is left in place. True therefore does
    // not mean that the folder records this installation's key; folderKeyState tells that.
    if (!folderFingerprint(folder).isEmpty())
        return true;
    const QString ours = installationFingerprint();
    if (ours.isEmpty())
        return false;
    try {
        safefile::writeFile(markPath(folder), ours.toLatin1() + "\n");
        return true;
    } catch (const safefile::Error&) {
        return false;
    }
}

QString otherKeyMessage()
{
    return QStringLiteral("このデータのマイナンバーとパスワードは、この端末とは別の暗号化キーで保護されています。,"
                          "マイナンバーは表示されず、保存しても登録済みの番号は変更されません。,"
                          "キーを作成した端末で給与ツールの「マイナンバー暗号化キーの書き出し」"
                          "（または「wagedesk-setup --export-key ファイル名」）によりキーを書き出し、,"
                          "この端末で給与ツールの「マイナンバー暗号化キーの取り込み」"
                          "（または「wagedesk-setup --import-key ファイル名」）により取り込んで下さい。");
}

bool exportKey(const QString& path, const QByteArray& passphrase)
{
    const DynLib lib(QString::fromLatin1(numseal::kLibraryName));
    const auto run = lib.function<numseal_export_key_fn>(numseal::kExportSymbol);
    return run && run(QFile::encodeName(path).constData(), passphrase.constData()) == 1;
}

bool importKey(const QString& path, const QByteArray& passphrase)
{
    const DynLib lib(QString::fromLatin1(numseal::kLibraryName));
    const auto run = lib.function<numseal_import_key_fn>(numseal::kImportSymbol);
    // The folder's mark is not touched: its state turns to Same because the installation's
    // fingerprint changes.
    return run && run(QFile::encodeName(path).constData(), passphrase.constData()) == 1;
}

}  // namespace wd::keymark
