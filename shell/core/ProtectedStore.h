// The workstation's per-user protected store: secrets the settings files
// must not hold in clear (the passwords of the communication settings).
// One file of the user, readable by the user alone, holding one line per
// entry: its name and its value sealed through numseal under the office
// key. A value is at most numseal::kMaxPlainBytes bytes of CP932.
#pragma once

#include <QMap>
#include <QString>

#include <optional>

namespace wd {

// The store of the user running the program:
// <XDG data folder>/wagedesk/protected-store.
QString protectedStoreFile();

// The value of an entry; an empty text when there is none. nullopt when the
// entry is there but does not unseal (another office key, an altered file):
// the caller must not take it for an empty value.
std::optional<QString> funcProtectedGet(const QString& name);

// Sets the entries given (an empty value removes its entry), keeping the
// others, in one replacement of the file. False, with the store as it was,
// when a value cannot be sealed or the file cannot be written; the sealing
// failure has then been told to the user.
bool funcProtectedPut(const QMap<QString, QString>& values);

}  // namespace wd
