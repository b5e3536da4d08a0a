/*
 * Converts between QString and the record's fixed CP932 arrays, staying within the size given.
 */
#include "schema/DataListRec.h"

#include "platform/core/cp932.h"

#include <cstring>

namespace wd {

QString dataListText(const char* field, std::size_t size)
{
    const void* end = std::memchr(field, 0, size);
    const std::size_t n = end ? std::size_t(static_cast<const char*>(end) - field) : size;
    return cp932::decode(QByteArray(field, qsizetype(n)));
}

void setDataListText(char* field, std::size_t size, const QString& text)
{
    // An array of no bytes has no room for the closing zero, and size - 1 would wrap round.
    if (size == 0)
        return;
    const QByteArray bytes = cp932::encode(cp932::leftBytes(text, int(size) - 1));
    std::memset(field, 0, size);
    std::memcpy(field, bytes.constData(), std::min<std::size_t>(std::size_t(bytes.size()), size - 1));
}

}  // namespace wd
