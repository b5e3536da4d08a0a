// A file's whole bytes, read or written, for tests that check what a
// routine left in a file or put a file where a routine reads one.
#pragma once

#include <QByteArray>
#include <QString>

namespace wd::test {

// The bytes of the file; a file that cannot be read fails the test and
// gives "<missing>".
QByteArray fileBytes(const QString& path);
// Writes the file whole over what it held, making its folder first; a file
// that cannot be written fails the test.
void putFile(const QString& path, const QByteArray& bytes);

}  // namespace wd::test
