// Named single-instance locks: an advisory lock on a file named after the
// lock in the user's runtime folder (the user's cache folder where there is
// no runtime folder of the user's own). A lock dies with its process.
#pragma once

#include <QString>

namespace wd {

class NamedLock {
public:
    // With a folder, the lock file lies there instead: a lock every session
    // of every user meets, whatever runtime folder its session has.
    explicit NamedLock(const QString& name, const QString& folder = QString());
    ~NamedLock();
    NamedLock(const NamedLock&) = delete;
    NamedLock& operator=(const NamedLock&) = delete;

    // Takes the lock without waiting; false when another holder has it.
    bool tryAcquire();
    bool isHeld() const { return fd_ >= 0; }
    void release();

    // True when some process (this one included, through another object)
    // holds the lock.
    static bool isTaken(const QString& name, const QString& folder = QString());

private:
    QString path_;
    int fd_ = -1;
};

}  // namespace wd
