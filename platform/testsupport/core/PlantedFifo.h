// A FIFO planted where the program expects a file of its own, as a hostile
// user of a shared folder can. Opening a FIFO to read, or reading from one
// with a writer that never writes, waits for good; so that a program that
// does so fails its test instead of stopping the run, a watchdog opens the
// FIFO's other end after a time and lets go of it at once, which ends any
// open or read under way, and remembers that it had to.
//
//     PlantedFifo fifo(dataFolder + "/tables.sqlite3-journal");
//     ASSERT_TRUE(fifo.isValid());
//     ... the run, which must refuse it ...
//     EXPECT_FALSE(fifo.waitedOn());
#pragma once

#include <QString>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace wd::test {

class PlantedFifo {
public:
    // What stood at path goes first (a file, a link; not a folder).
    explicit PlantedFifo(QString path, int patienceMs = 3000);
    ~PlantedFifo();
    PlantedFifo(const PlantedFifo&) = delete;
    PlantedFifo& operator=(const PlantedFifo&) = delete;

    bool isValid() const { return valid_; }
    const QString& path() const { return path_; }
    // Whether something opened the FIFO and waited on it past the patience:
    // the watchdog had to release it.
    bool waitedOn() const { return released_.load(); }

private:
    void watch();

    QString path_;
    int patienceMs_;
    bool valid_ = false;
    std::atomic<bool> released_{false};
    std::mutex mutex_;
    std::condition_variable stop_;
    bool stopping_ = false;
    std::thread watchdog_;
};

}  // namespace wd::test
