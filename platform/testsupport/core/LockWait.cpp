/*
 * Tells a test when a SQLite connection starts to wait for a lock, by replacing the xSleep of the
 * table layer's VFS. Each pause passes through sleepWatched, which runs the current watch's
 * callback at the first one and then sleeps as before. The callback and the seen flag are shared
 * by the process, so one watch at a time.
 */
#include "platform/testsupport/core/LockWait.h"

#include "platform/db/EngineFiles.h"

#include <sqlite3.h>

#include <mutex>

namespace wd::test {

namespace {

int (*baseSleep)(sqlite3_vfs*, int) = nullptr;

std::mutex watchMutex;
std::function<void()> onWait;
bool seenWait = false;

int sleepWatched(sqlite3_vfs* vfs, int microseconds)
{
    std::function<void()> run;
    {
        std::lock_guard lock(watchMutex);
        if (onWait && !seenWait) {
            seenWait = true;
            run = onWait;
        }
    }
    // Called with the mutex released, as the callback may itself use seen(), which takes it.
    if (run)
        run();
    return baseSleep(vfs, microseconds);
}

}  // namespace

bool watchLockWaits()
{
    // Installed once: a second pass would save sleepWatched as baseSleep and recurse without end.
    static const bool installed = [] {
        // The table layer's VFS, which every copy of the layer in the
        // process shares; everything but its pause stays as it is.
        sqlite3_vfs* layer = sqlite3_vfs_find(db::detail::engineVfs());
        if (!layer)
            return false;
        baseSleep = layer->xSleep;
        layer->xSleep = sleepWatched;
        return true;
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
