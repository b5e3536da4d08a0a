/*
 * Packs a data folder into one archive, checks such an archive and puts its contents back. Writing
 * gathers all plain contents in a map first, because the manifest with their sizes and checksums
 * must be complete before the archive is written. Reading runs the other way: unpack into memory,
 * authenticate the manifest, then decipher and compare each entry it lists. Both sides share the
 * key derivation, the sealing format and the test for exchange file names, so a change to one of
 * these must suit both. restorePackage joins entry names to paths without testing them, so it must
 * be given what readPackage returned.
 */
#include "linkmail/core/Package.h"

#include "exchange/uDMeisai.h"
#include "platform/core/safefile.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/lha/archive.h"
#include "platform/paradox/paradox.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sodium.h>

#include <algorithm>
#include <optional>

namespace wd::linkmail {

namespace {

constexpr char kManifest[] = "manifest.txt";
// First line of the manifest, compared whole by readPackage; changing it makes existing packages
// unreadable.
constexpr char kMagic[] = "linkmail package 1";
// libsodium takes a context of exactly eight bytes without a terminating zero, hence the character
// list: a string literal would need nine.
constexpr char kKdfContext[8] = {'l', 'i', 'n', 'k', 'm', 'a', 'i', 'l'};
constexpr size_t kNonce = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;

// The two subkeys of one package. The destructor wipes them however the scope is left, so a thrown
// PackageError leaves no key behind in this object.
struct Keys {
    unsigned char cipher[crypto_aead_xchacha20poly1305_ietf_KEYBYTES];
    unsigned char mac[crypto_auth_KEYBYTES];
    ~Keys()
    {
        sodium_memzero(cipher, sizeof cipher);
        sodium_memzero(mac, sizeof mac);
    }
};

void ensureSodium()
{
    // sodium_init returns 1 when it has already run, so calling this at each entry point is
    // harmless; only a negative result is a failure. It has to come before the first random bytes
    // or key derivation.
    if (sodium_init() < 0)
        throw PackageError(QStringLiteral("暗号の初期化に失敗しました。"));
}

// Stretches the password into a master key with Argon2id and splits that into a cipher key and a
// manifest key. The cost limits, the subkey numbers 1 and 2 and the context are not recorded in
// the package, so changing one of them locks out packages already made.
void deriveKeys(const QString& password, const QByteArray& salt, Keys& k)
{
    // crypto_pwhash reads a fixed number of salt bytes whatever the array holds. In readPackage
    // this also refuses a manifest whose salt line is absent or cut short, since the salt is then
    // empty or too small.
    if (salt.size() != crypto_pwhash_SALTBYTES)
        throw PackageError(QStringLiteral("パッケージの鍵情報が正しくありません。"));
    const QByteArray pw = password.toUtf8();
    unsigned char master[crypto_kdf_KEYBYTES];
    // Argon2id needs a sizeable block of memory, and failing to get it is the usual reason for a
    // nonzero result here.
    if (crypto_pwhash(master, sizeof master, pw.constData(), quint64(pw.size()),
                      reinterpret_cast<const unsigned char*>(salt.constData()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                      crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13)
        != 0)
        throw PackageError(QStringLiteral("暗号鍵が作れません。"));
    crypto_kdf_derive_from_key(k.cipher, sizeof k.cipher, 1, kKdfContext, master);
    crypto_kdf_derive_from_key(k.mac, sizeof k.mac, 2, kKdfContext, master);
    sodium_memzero(master, sizeof master);
}

// Returns nonce, cipher text and tag in one array: 100 plain bytes become 24 + 100 + 16 = 140. The
// name is authenticated but not stored, so open must be given the same name, letter for letter.
QByteArray seal(const QByteArray& plain, const QString& name, const Keys& k)
{
    QByteArray out(qsizetype(kNonce) + plain.size() + crypto_aead_xchacha20poly1305_ietf_ABYTES, '\0');
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    // A fresh random nonce for each entry, because all entries of a package share one key and a
    // nonce must not repeat under it. 24 bytes are long enough to draw at random without keeping a
    // counter.
    randombytes_buf(o, kNonce);
    const QByteArray ad = name.toUtf8();
    unsigned long long len = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(o + kNonce, &len, reinterpret_cast<const unsigned char*>(plain.constData()),
                                               quint64(plain.size()), reinterpret_cast<const unsigned char*>(ad.constData()),
                                               quint64(ad.size()), nullptr, o, k.cipher);
    return out;
}

QByteArray open(const QByteArray& sealed, const QString& name, const Keys& k)
{
    // The smallest sealed form is nonce plus tag, 40 bytes, for an empty content. Anything shorter
    // would make the size computed below negative.
    if (sealed.size() < qsizetype(kNonce + crypto_aead_xchacha20poly1305_ietf_ABYTES))
        throw PackageError(QStringLiteral("パッケージの内容が壊れています。(%1)").arg(name));
    QByteArray out(sealed.size() - qsizetype(kNonce + crypto_aead_xchacha20poly1305_ietf_ABYTES), '\0');
    const auto* s = reinterpret_cast<const unsigned char*>(sealed.constData());
    const QByteArray ad = name.toUtf8();
    unsigned long long len = 0;
    // The tag covers the cipher text and the name, so an altered byte, another key or an entry
    // moved under another name all end here.
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(reinterpret_cast<unsigned char*>(out.data()), &len, nullptr,
                                                   s + kNonce, quint64(sealed.size()) - kNonce,
                                                   reinterpret_cast<const unsigned char*>(ad.constData()),
                                                   quint64(ad.size()), s, k.cipher)
        != 0)
        throw PackageError(QStringLiteral("パッケージの内容が壊れているか、書き換えられています。(%1)").arg(name));
    return out;
}

// Reads a whole file into memory. The message carries the bare file name, not the folder's path.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!safefile::openForReading(f))
        throw PackageError(QStringLiteral("ファイルが読めません。(%1)").arg(QFileInfo(path).fileName()));
    return f.readAll();
}

// The one test of which names may stand under "set/", used when packing and again when checking a
// received package. SikyuKbn.dat belongs to the set but is compared separately from the listed
// names, and case is ignored throughout.
bool isExchangeFile(const QString& name)
{
    if (name.compare(QLatin1String("SikyuKbn.dat"), Qt::CaseInsensitive) == 0)
        return true;
    for (const QString& f : exchange::exchangeFileNames())
        if (f.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

}  // namespace

quint32 crc32(const QByteArray& bytes)
{
    // Built once, on the first call. Each slot holds the effect of one byte value after eight
    // shifts, for example t[1] = 0x77073096.
    static const auto table = [] {
        std::array<quint32, 256> t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    // The register starts with all bits set and is inverted at the end, so empty input gives 0 and
    // "123456789" gives 0xCBF43926.
    quint32 c = 0xFFFFFFFFu;
    for (char b : bytes)
        c = table[(c ^ quint8(b)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

QString packageName(TDateTime when)
{
    // Fixed-width fields from year down to second, so 28 May 2024, 09:30:00 gives
    // mtdat20240528093000.lzh. newestPackage relies on this form to compare names as plain text.
    return QStringLiteral("mtdat") + toQDateTime(when).toString(QStringLiteral("yyyyMMddHHmmss"))
           + QStringLiteral(".lzh");
}

void writePackage(const QString& file, const QString& dataFolder, const QString& companyCode, int dataVersion,
                  const QString& password, TDateTime when)
{
    ensureSodium();
    // The plain entries, gathered first.
    QMap<QString, QByteArray> plain;
    // Other files of the folder are passed over. The map keeps its keys sorted, so the manifest
    // and the archive list the entries in the same order, "set/" before "tables/".
    for (const QFileInfo& fi : QDir(dataFolder).entryInfoList(QDir::Files))
        if (isExchangeFile(fi.fileName()))
            plain.insert(QStringLiteral("set/") + fi.fileName(), readFile(fi.absoluteFilePath()));
    QTemporaryDir tables;
    if (!tables.isValid())
        throw PackageError(QStringLiteral("作業フォルダが作成できません。"));
    {
        // This block ends before the files are collected, so the query and the database are closed
        // by then.
        const db::Database company(dataFolder);
        paradox::WriteOptions o;
        o.updated = when;
        for (const QString& name : exchange::packTableNames()) {
            // A listed table that this company does not have is left out, not treated as an error.
            if (!company.tableExists(name))
                continue;
            const db::TableDef def = company.tableDef(name);
            db::TableDef out = def;
            // The file is written under the pack list's spelling of the name, whatever the
            // definition read from the database carries.
            out.name = name;
            db::Query q(company, QStringLiteral("SELECT * FROM \"%1\"").arg(name));
            q.open();
            paradox::writeTable(tables.path(), out, exchange::datasetRows(q, def), o);
        }
    }
    for (const QFileInfo& fi : QDir(tables.path()).entryInfoList(QDir::Files))
        plain.insert(QStringLiteral("tables/") + fi.fileName(), readFile(fi.absoluteFilePath()));

    // A new salt for each package, so the same password gives different keys every time.
    QByteArray salt(crypto_pwhash_SALTBYTES, '\0');
    randombytes_buf(salt.data(), size_t(salt.size()));
    Keys keys;
    deriveKeys(password, salt, keys);
    QByteArray manifest = QByteArray(kMagic) + '\n';
    manifest += "company=" + companyCode.toUtf8() + '\n';
    manifest += "version=" + QByteArray::number(dataVersion) + '\n';
    manifest += "time=" + toQDateTime(when).toString(Qt::ISODate).toUtf8() + '\n';
    manifest += "salt=" + salt.toHex() + '\n';
    // Size and checksum are those of the plain content, before compression, for example
    // "entry=set/SikyuKbn.dat", a tab, "120", a tab and the CRC in hexadecimal without leading
    // zeros. readPackage splits at the tabs and compares after unpacking.
    for (auto it = plain.begin(); it != plain.end(); ++it)
        manifest += "entry=" + it.key().toUtf8() + '\t' + QByteArray::number(it.value().size()) + '\t'
                    + QByteArray::number(crc32(it.value()), 16) + '\n';
    // Covers every byte written so far. The "mac=" line is appended afterwards and must stay last,
    // since readPackage takes all that precedes it as the authenticated part.
    QByteArray mac(crypto_auth_BYTES, '\0');
    crypto_auth(reinterpret_cast<unsigned char*>(mac.data()), reinterpret_cast<const unsigned char*>(manifest.constData()),
                quint64(manifest.size()), keys.mac);
    manifest += "mac=" + mac.toHex() + '\n';

    // Optional so that the constructor can run inside the try block while the object lives on
    // until commit.
    std::optional<safefile::SideFile> out;
    try {
        out.emplace(file);
    } catch (const safefile::Error&) {
        throw PackageError(QStringLiteral("パッケージが作成できません。(%1)").arg(QFileInfo(file).fileName()));
    }
    lha::Writer w(out->file());
    const QDateTime stamp = toQDateTime(when);
    auto add = [&](const QString& name, const QByteArray& bytes) {
        QBuffer b;
        b.setData(bytes);
        b.open(QIODevice::ReadOnly);
        w.addFile(name, b, stamp);
    };
    // The manifest is stored unenciphered because the reader needs its salt before it can derive
    // any key.
    add(QString::fromLatin1(kManifest), manifest);
    // Compressed before enciphering: a cipher text does not compress, and
    // table files are mostly empty space.
    for (auto it = plain.begin(); it != plain.end(); ++it)
        add(it.key(), seal(qCompress(it.value(), 6), it.key(), keys));
    // The archive has to be complete before commit puts the file in its place.
    w.finish();
    try {
        out->commit();
    } catch (const safefile::Error&) {
        throw PackageError(QStringLiteral("パッケージが書き込めません。(%1)").arg(QFileInfo(file).fileName()));
    }
}

PackageInfo readPackage(const QString& file, const QString& companyCode, const QString& password)
{
    ensureSodium();
    QFile f(file);
    if (!safefile::openForReading(f))
        throw PackageError(QStringLiteral("パッケージが読めません。(%1)").arg(QFileInfo(file).fileName()));
    // Packages stay far below this; a larger file is not one.
    if (f.size() > (qint64(1) << 30))
        throw PackageError(QStringLiteral("パッケージが大きすぎます。"));
    QMap<QString, QByteArray> raw;
    QByteArray manifest;
    try {
        lha::Reader r(f);
        lha::Entry e;
        while (r.next(e)) {
            if (e.isDirectory)
                continue;
            // Tests the size the entry declares before extract fills memory with it; the limit is
            // 1,073,741,824 bytes, as for the package itself.
            if (e.originalSize > (qint64(1) << 30))
                throw PackageError(QStringLiteral("パッケージの内容が大きすぎます。"));
            QBuffer b;
            b.open(QIODevice::WriteOnly);
            r.extract(b);
            // A second entry of the same name would silently replace the first in the map, so it
            // is refused.
            if (raw.contains(e.path) || (e.path == QLatin1String(kManifest) && !manifest.isEmpty()))
                throw PackageError(QStringLiteral("パッケージに同じ名前が二度あります。(%1)").arg(e.path));
            if (e.path == QLatin1String(kManifest))
                manifest = b.data();
            else
                raw.insert(e.path, b.data());
        }
    } catch (const lha::LhaError& e) {
        throw PackageError(QStringLiteral("パッケージが壊れているか、正しくない名前を含んでいます。") + e.message());
    }
    if (manifest.isEmpty())
        throw PackageError(QStringLiteral("パッケージに目録がありません。"));

    // The manifest: its lines, the last the authentication of the others.
    const int macAt = manifest.lastIndexOf("mac=");
    if (macAt <= 0 || !manifest.startsWith(QByteArray(kMagic) + '\n'))
        throw PackageError(QStringLiteral("パッケージの目録が正しくありません。"));
    const QByteArray signedPart = manifest.left(macAt);
    const QByteArray mac = QByteArray::fromHex(manifest.mid(macAt + 4).trimmed());
    QByteArray salt;
    PackageInfo info;
    QList<QByteArray> listed;
    // These values are only collected here, since the salt is needed to derive the key that
    // verifies them. Apart from the salt, nothing read here is acted on until the verification
    // below has passed. Unknown lines are skipped but still count in the authentication.
    for (const QByteArray& line : signedPart.split('\n')) {
        if (line.startsWith("salt="))
            salt = QByteArray::fromHex(line.mid(5));
        else if (line.startsWith("company="))
            info.companyCode = QString::fromUtf8(line.mid(8));
        else if (line.startsWith("version="))
            info.dataVersion = line.mid(8).toInt();
        else if (line.startsWith("time="))
            info.time = QString::fromUtf8(line.mid(5));
        else if (line.startsWith("entry="))
            listed.append(line.mid(6));
    }
    Keys keys;
    deriveKeys(password, salt, keys);
    // The length is compared first because crypto_auth_verify reads a fixed number of bytes from
    // the mac. A wrong password gives another key and so cannot be told from altered content,
    // which is why the message names both.
    if (mac.size() != crypto_auth_BYTES
        || crypto_auth_verify(reinterpret_cast<const unsigned char*>(mac.constData()),
                              reinterpret_cast<const unsigned char*>(signedPart.constData()),
                              quint64(signedPart.size()), keys.mac)
               != 0)
        throw PackageError(QStringLiteral("パッケージが認証できません。暗号解読用パスワードが違うか、内容が書き換えられています。"));
    if (info.companyCode != companyCode)
        throw PackageError(QStringLiteral("他の会社のパッケージです。(会社コード %1)").arg(info.companyCode));
    // Catches an entry slipped into the archive or dropped from it: 12 listed against 13 found is
    // refused before anything is deciphered.
    if (listed.size() != raw.size())
        throw PackageError(QStringLiteral("パッケージの内容が目録と合いません。"));
    for (const QByteArray& l : listed) {
        const QList<QByteArray> parts = l.split('\t');
        if (parts.size() != 3)
            throw PackageError(QStringLiteral("パッケージの目録が正しくありません。"));
        const QString name = QString::fromUtf8(parts[0]);
        if (!raw.contains(name))
            throw PackageError(QStringLiteral("パッケージに目録の内容がありません。(%1)").arg(name));
        // qUncompress returns an empty array for data it cannot unpack, and the size comparison
        // below then refuses it unless the manifest lists an empty file.
        const QByteArray plain = qUncompress(open(raw.value(name), name, keys));
        if (plain.size() != parts[1].toLongLong() || crc32(plain) != parts[2].toUInt(nullptr, 16))
            throw PackageError(QStringLiteral("パッケージの内容が目録と合いません。(%1)").arg(name));
        // Only one plain file name may follow the prefix. "tables/../x" leaves "../x", refused for
        // its slash and its leading dot, and "set/notes.txt" is refused as no exchange file.
        // restorePackage builds its paths from these names.
        const bool set = name.startsWith(QLatin1String("set/")), table = name.startsWith(QLatin1String("tables/"));
        const QString base = name.mid(name.indexOf(QLatin1Char('/')) + 1);
        if ((!set && !table) || base.isEmpty() || base.contains(QLatin1Char('/')) || base.startsWith(QLatin1Char('.'))
            || (set && !isExchangeFile(base)))
            throw PackageError(QStringLiteral("パッケージに正しくない名前があります。(%1)").arg(name));
        info.entries.insert(name, plain);
    }
    return info;
}

QString newestPackage(const QString& folder)
{
    static const QRegularExpression re(QStringLiteral("^mtdat(\\d{14})\\.lzh$"), QRegularExpression::CaseInsensitiveOption);
    QString best, bestStamp;
    for (const QString& f : QDir(folder).entryList(QDir::Files)) {
        const auto m = re.match(f);
        // Fourteen digits from year to second sort as text in order of time, so "20240528093000"
        // beats "20240401000000". The first match beats the empty start value, and of two equal
        // stamps the one listed first stays.
        if (m.hasMatch() && m.captured(1) > bestStamp) {
            bestStamp = m.captured(1);
            best = QDir(folder).filePath(f);
        }
    }
    return best;
}

void restorePackage(const PackageInfo& package, const QString& dataFolder, const QString& backupFolder)
{
    // The folder as it was, for the caller to put back when what follows
    // fails: owner-only, the tables through the online backup. The copy is
    // made afresh (a link in its place goes as a link) and takes the
    // folder's own files, never what a link of it leads to.
    if (!safefile::removeTree(backupFolder) || !QDir().mkpath(backupFolder) || safefile::isLink(backupFolder))
        throw PackageError(QStringLiteral("受信前のデータを保存するフォルダが作成できません。"));
    QFile::setPermissions(backupFolder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    for (const QFileInfo& fi : QDir(dataFolder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        // The database engine's own files are not copied one by one; db::backupFile below takes
        // the database.
        if (db::isEngineFile(fi.fileName()))
            continue;
        safefile::copyFile(fi.absoluteFilePath(), backupFolder + QLatin1Char('/') + fi.fileName());
    }
    db::backupFile(dataFolder, backupFolder);

    // The package's tables, read back from their Paradox files.
    QTemporaryDir work;
    if (!work.isValid())
        throw PackageError(QStringLiteral("作業フォルダが作成できません。"));
    QStringList tables;
    for (auto it = package.entries.begin(); it != package.entries.end(); ++it) {
        if (!it.key().startsWith(QLatin1String("tables/")))
            continue;
        // Drops the seven characters of "tables/", leaving the bare file name.
        const QString base = it.key().mid(7);
        safefile::writeFile(work.filePath(base), it.value());
        // Only the .DB files name tables. Files with other endings are laid beside them in the
        // work folder but not read as tables themselves.
        if (base.endsWith(QLatin1String(".DB"), Qt::CaseInsensitive))
            tables.append(base);
    }
    db::Database company(dataFolder);
    {
        // All tables change together: an exception before commit leaves none of them half
        // replaced.
        db::Transaction tx(company);
        for (const QString& t : tables) {
            // A table the company's database lacks is skipped, not created.
            if (!company.tableExists(t))
                continue;
            const paradox::TableData data = paradox::readTable(work.filePath(t));
            company.emptyTable(t);
            exchange::appendRows(company, t, data);
        }
        tx.commit();
    }
    // The received set replaces the folder's, whatever the case of its names.
    for (const QString& name : exchange::exchangeFileNames() + QStringList{QStringLiteral("SikyuKbn.dat")}) {
        // Looked up without regard to case and removed first; otherwise "sikyukbn.dat" could
        // remain beside a new "SikyuKbn.dat" where file names are case-sensitive. A file the
        // package does not carry is removed too. This runs after the commit, so a failure in the
        // tables leaves the exchange files untouched.
        const QString old = paradox::findFile(dataFolder, name);
        if (!old.isEmpty())
            QFile::remove(old);
    }
    for (auto it = package.entries.begin(); it != package.entries.end(); ++it)
        if (it.key().startsWith(QLatin1String("set/")))
            safefile::writeFile(dataFolder + QLatin1Char('/') + it.key().mid(4), it.value());
}

}  // namespace wd::linkmail
