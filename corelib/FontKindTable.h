// Font face names of settings records, held once per process. A record
// keeps only a 4-byte handle (FontKind); the text stays here for the life of
// the process and is never released, so records may be copied, kept and
// read again in any order without a handle ever pointing at freed text. The
// same text always gets the same handle; 0 is the empty text. Handles mean
// nothing outside the process that gave them.
#pragma once

#include <QByteArray>

#include <cstdint>

namespace wd::corelib {

// text: CP932 bytes up to the first zero.
std::uint32_t fontKindHandle(const QByteArray& text);
// The zero-terminated CP932 text of a handle; "" for 0 and unknown handles.
const char* fontKindText(std::uint32_t handle);

}  // namespace wd::corelib
