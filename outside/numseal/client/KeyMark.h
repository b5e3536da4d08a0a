// The office key of numseal as the programs see it. Every data folder
// records, in the file "NumSeal.id", the fingerprint of the key that seals
// its My Numbers and passwords, so that a folder opened on a workstation
// holding another key is told apart from one whose numbers are empty.
#pragma once

#include <QString>

namespace wd::keymark {

inline constexpr char kFolderKeyFile[] = "NumSeal.id";

enum class FolderKey {
    Same,      // the folder records this installation's key
    Unmarked,  // the folder records no key yet
    Other,     // the folder records another key
    NoKey,     // this installation has no key (or no numseal)
};

// The fingerprint of this installation's key; empty without one.
QString installationFingerprint();
// The fingerprint the folder records; empty when it records none.
QString folderFingerprint(const QString& folder);
FolderKey folderKeyState(const QString& folder);

// Records this installation's key as the folder's, unless the folder
// already records one. False when nothing could be recorded.
bool markFolder(const QString& folder);

// The message for a folder sealed with another key: what is not shown, and
// what to do.
QString otherKeyMessage();

// The key file of the office key (numseal_export_key/numseal_import_key).
bool exportKey(const QString& path, const QByteArray& passphrase);
bool importKey(const QString& path, const QByteArray& passphrase);

}  // namespace wd::keymark
