// Settings files of the installation ("[Section]" and "Key=Value" lines,
// CP932), read as the platform's profile routines read them: sections and
// keys without regard to case, the first of a key in its section, a value
// without the blanks around it and one pair of quotes, lines starting with
// ';' passed over. The file is opened as a file of ours
// (safefile::openForReading): a FIFO, device or socket in its place reads
// as no file, never waited on.
#pragma once

#include <QString>
#include <QStringList>

namespace wd::profile {

// The value of key in section of the file at path; a null string when the
// file, the section or the key is missing.
QString readString(const QString& path, const QString& section, const QString& key);
// The values of keys in section, in their order, the file read once.
QStringList readStrings(const QString& path, const QString& section, const QStringList& keys);

}  // namespace wd::profile
