// A table file's bytes, read, written and damaged, for the reader's and the
// writer's tests.
#pragma once

#include "platform/testsupport/core/FileBytes.h"

#include <QByteArray>

namespace wd::paradox::test {

using wd::test::fileBytes;
using wd::test::putFile;

// The little-endian 16-bit number at an offset of a header or block.
inline int le16At(const QByteArray& b, int at)
{
    return int(quint8(b[at])) | int(quint8(b[at + 1])) << 8;
}

// The bytes with the ones given in hex laid over them at an offset.
inline QByteArray withBytes(QByteArray b, int at, const char* hex)
{
    const QByteArray v = QByteArray::fromHex(hex);
    b.replace(at, v.size(), v);
    return b;
}

}  // namespace wd::paradox::test
