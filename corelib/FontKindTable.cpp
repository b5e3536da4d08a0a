/*
 * Keeps each distinct text once under a small number: fontKindHandle finds or makes the number,
 * fontKindText leads back to the text, both under one mutex.
 */
#include "corelib/FontKindTable.h"

#include <QHash>
#include <QMutex>

#include <deque>
#include <string>

namespace wd::corelib {

namespace {

struct Table {
    QMutex mutex;
    std::deque<std::string> texts;  // handle n is texts[n - 1]; a deque never moves its elements
    QHash<QByteArray, std::uint32_t> handles;
};

Table& table()
{
    static Table t;
    return t;
}

}  // namespace

std::uint32_t fontKindHandle(const QByteArray& text)
{
    // Cut at the first zero, so "A" and "A" followed by a zero and more bytes share one handle.
    const QByteArray key = text.left(text.indexOf('\0') < 0 ? text.size() : text.indexOf('\0'));
    if (key.isEmpty())
        return 0;
    Table& t = table();
    QMutexLocker lock(&t.mutex);
    const auto it = t.handles.constFind(key);
    if (it != t.handles.constEnd())
        return *it;
    t.texts.emplace_back(key.constData(), size_t(key.size()));
    const auto handle = std::uint32_t(t.texts.size());
    t.handles.insert(key, handle);
    return handle;
}

const char* fontKindText(std::uint32_t handle)
{
    Table& t = table();
    QMutexLocker lock(&t.mutex);
    if (handle == 0 || handle > t.texts.size())
        return "";
    // The pointer stays good after the lock is released, since stored strings are neither changed
    // nor removed.
    return t.texts[handle - 1].c_str();
}

}  // namespace wd::corelib
