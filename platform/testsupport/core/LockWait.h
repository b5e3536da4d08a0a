// The moment a connection begins to wait for another's lock, seen by a
// test instead of guessed with a sleep. SQLite pauses through the table
// layer's file-system layer between the attempts of a lock wait;
// watchLockWaits() makes that layer report those pauses. Connections of
// every copy of the table layer in the process (the program's and those
// of libraries loaded by name) share it and so are seen alike: call it
// from a static initializer of the test file.
//
//     static const bool watched = wd::test::watchLockWaits();
//     ...
//     LockWaitWatch watch([&] { letTheOtherWriterGo(); });
//     write();  // finds the lock, pauses, and gets it once the other commits
//     EXPECT_TRUE(watch.seen());
#pragma once

#include <functional>

namespace wd::test {

bool watchLockWaits();

// While it lives, onWait runs on the waiting thread at the first pause of
// a lock wait (once).
class LockWaitWatch {
public:
    explicit LockWaitWatch(std::function<void()> onWait);
    ~LockWaitWatch();
    LockWaitWatch(const LockWaitWatch&) = delete;
    LockWaitWatch& operator=(const LockWaitWatch&) = delete;

    bool seen() const;
};

}  // namespace wd::test
