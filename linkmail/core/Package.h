// The packages exchanged with the outsourcing host: an LHA archive
// "mtdat<yyyymmddhhmmss>.lzh" holding the exchange files of a data folder,
// its SikyuKbn.dat, the company's tables written as Paradox tables and a
// manifest. Every entry but the manifest is compressed and enciphered
// (XChaCha20-Poly1305, the entry's name bound in) and the manifest is authenticated, under keys
// derived (Argon2id, salt in the manifest) from the communication settings'
// decryption password: payroll data never travels or lies on a disk in
// clear.
//
// A received package is hostile until checked: the manifest's
// authentication, every entry's cipher, size and CRC, the company code and
// every name (no absolute path, no "..") are checked before anything of the
// data folder is touched.
#pragma once

#include "platform/core/datetime.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace wd::linkmail {

// A package refused; the reason is shown to the user as it stands.
class PackageError : public std::runtime_error {
public:
    explicit PackageError(const QString& reason) : std::runtime_error(reason.toStdString()), reason_(reason) {}
    QString reason() const { return reason_; }

private:
    QString reason_;
};

// "mtdat" + yyyymmddhhmmss + ".lzh".
QString packageName(TDateTime when);

struct PackageInfo {
    QString companyCode;
    int dataVersion = 0;
    QString time;
    // Plain contents by entry: "set/<file>" for the exchange files and
    // SikyuKbn.dat, "tables/<file>" for the Paradox files of the company
    // tables.
    QMap<QString, QByteArray> entries;
};

// Writes the package of a data folder (native path) as file; the company's
// tables are those of the pack list the folder holds. Written beside and
// renamed into place. Raises PackageError or the layer's errors.
void writePackage(const QString& file, const QString& dataFolder, const QString& companyCode, int dataVersion,
                  const QString& password, TDateTime when);

// Reads and checks a package; raises PackageError with the reason when it
// is not one of the company's made under the password.
PackageInfo readPackage(const QString& file, const QString& companyCode, const QString& password);

// The newest package of a folder (by the time in its name); "" when none.
QString newestPackage(const QString& folder);

// Restores a checked package into the data folder: the folder is first
// copied into backupFolder (emptied first, owner-only; the tables through
// the online backup), then the package's tables replace the rows of the
// tables of the same name in one transaction (by column name; a column the
// package lacks takes its default), then the exchange files are laid into
// the folder. Raises PackageError or db::DbError; the tables stay as they
// were when the transaction fails.
void restorePackage(const PackageInfo& package, const QString& dataFolder, const QString& backupFolder);

// CRC-32 (the zip polynomial) of bytes.
quint32 crc32(const QByteArray& bytes);

}  // namespace wd::linkmail
