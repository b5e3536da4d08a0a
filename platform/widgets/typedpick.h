// The entry of a list that a key typed on it picks, as a drop-down box
// picks one: the first entry from the current one that begins with what was
// typed a moment before and the key together (a word typed quickly), else
// the next entry after the current one that begins with the key alone, so
// that the same key again walks on through the entries it begins.
#pragma once

#include <QChar>
#include <QString>

#include <functional>

namespace wd {

class TypedPick {
public:
    // begins(i, typed): whether entry i begins with typed (by whichever of
    // its texts the list is searched). current is -1 for none. -1 when no
    // entry begins so.
    int next(int count, int current, QChar ch, const std::function<bool(int, const QString&)>& begins);

private:
    QString typed_;
    qint64 at_ = 0;
};

}  // namespace wd
