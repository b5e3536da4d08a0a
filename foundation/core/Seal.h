// Sealing a text through numseal, the office key's cipher: My Numbers and
// passwords are stored only in their sealed form. Below every subsystem
// that stores them (the masters, the shell's My Number register), with the
// failure they share.
#pragma once

#include <QString>

#include <optional>

namespace wd {

// A failure that has been shown to the user already (a message, a reported
// database error): it rolls a save back with nothing more to say.
struct ReportedError {};

// The sealed form of a plain text; empty for an empty text. numseal missing
// or refusing the text raises ReportedError after a message.
QString funcSeal(const QString& plain);
// The plain text of a sealed one; empty for an empty text. A text that does
// not unseal (another key, altered) gives nullopt.
std::optional<QString> funcUnseal(const QString& sealed);

}  // namespace wd
