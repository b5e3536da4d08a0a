#pragma once

#include <QByteArray>
#include <QString>

namespace wd::testsupport {

// CP932 bytes as an independent reader (nkf, a test dependency) decodes
// them, with its conversions of half-width kana turned off. Fails the
// calling test, and gives an empty text, when nkf cannot be run.
QString nkfDecode(const QByteArray& bytes);

}  // namespace wd::testsupport
