/*
 * Keeps the word typed so far and the time of the last key between calls, and searches the list
 * circularly with them.
 */
#include "platform/widgets/typedpick.h"

#include <QApplication>
#include <QDateTime>

#include <algorithm>

namespace wd {

int TypedPick::next(int count, int current, QChar ch, const std::function<bool(int, const QString&)>& begins)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const bool goesOn = !typed_.isEmpty() && now - at_ < QApplication::keyboardInputInterval();
    at_ = now;
    if (count <= 0) {
        typed_.clear();
        return -1;
    }
    const int from = std::clamp(current, -1, count - 1);
    if (goesOn) {
        const QString word = typed_ + ch;
        for (int k = 0; k < count; ++k) {
            // Starts on the current entry, so that a longer word may keep it; the search below
            // starts one past, with -1 leading to entry 0.
            const int i = (std::max(0, from) + k) % count;
            if (begins(i, word)) {
                typed_ = word;
                return i;
            }
        }
    }
    typed_ = QString(ch);
    for (int k = 1; k <= count; ++k) {
        const int i = (from + k) % count;
        if (begins(i, typed_))
            return i;
    }
    return -1;
}

}  // namespace wd
