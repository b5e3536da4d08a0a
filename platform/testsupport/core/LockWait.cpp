#include "platform/testsupport/core/LockWait.h"

#include <sqlite3.h>

#include <mutex>

namespace wd::test {

namespace {

sqlite3_vfs* base = nullptr;
sqlite3_vfs watching;

std::mutex watchMutex;
std::function<void()> onWait;
bool seenWait = false;

int sleepWatched(sqlite3_vfs*, int microseconds)
{
    std::function<void()> run;
    {
        std::lock_guard lock(watchMutex);
        if (onWait && !seenWait) {
            seenWait = true;
            run = onWait;
        }
    }
    if (run)
        run();
    return base->xSleep(base, microseconds);
}

}  // namespace

bool watchLockWaits()
{
    static const bool installed = [] {
        base = sqlite3_vfs_find(nullptr);
        if (!base)
            return false;
        // Everything but the pause is the default layer's own.
        watching = *base;
        watching.zName = "wd-lock-watch";
        watching.xSleep = sleepWatched;
        return sqlite3_vfs_register(&watching, 1) == SQLITE_OK;
    }();
    return installed;
}

LockWaitWatch::LockWaitWatch(std::function<void()> wait)
{
    std::lock_guard lock(watchMutex);
    onWait = std::move(wait);
    seenWait = false;
}

LockWaitWatch::~LockWaitWatch()
{
    std::lock_guard lock(watchMutex);
    onWait = nullptr;
}

bool LockWaitWatch::seen() const
{
    std::lock_guard lock(watchMutex);
    return seenWait;
}

}  // namespace wd::test
