#include "platform/testsupport/core/PlantedFifo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wd::test {

PlantedFifo::PlantedFifo(QString path, int patienceMs) : path_(std::move(path)), patienceMs_(patienceMs)
{
    // A writer let go of by the watchdog would otherwise end the test
    // program with SIGPIPE instead of failing its write.
    std::signal(SIGPIPE, SIG_IGN);
    QDir().mkpath(QFileInfo(path_).absolutePath());
    const QByteArray name = QFile::encodeName(path_);
    ::unlink(name.constData());
    valid_ = ::mkfifo(name.constData(), 0666) == 0;
    if (valid_)
        watchdog_ = std::thread([this] { watch(); });
}

PlantedFifo::~PlantedFifo()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    stop_.notify_all();
    if (watchdog_.joinable())
        watchdog_.join();
    struct stat st {};
    const QByteArray name = QFile::encodeName(path_);
    if (::lstat(name.constData(), &st) == 0 && S_ISFIFO(st.st_mode))
        ::unlink(name.constData());
}

void PlantedFifo::watch()
{
    const QByteArray name = QFile::encodeName(path_);
    std::unique_lock<std::mutex> lock(mutex_);
    if (stop_.wait_for(lock, std::chrono::milliseconds(patienceMs_), [this] { return stopping_; }))
        return;
    do {
        // The FIFO may have been replaced or removed: only the FIFO itself
        // is opened, never what took its name.
        struct stat st {};
        if (::lstat(name.constData(), &st) != 0 || !S_ISFIFO(st.st_mode))
            continue;
        // A reader waiting in its open, or in a read, is there when a
        // writer's open without waiting succeeds; the writer's coming and
        // going ends both.
        const int w = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (w >= 0) {
            released_ = true;
            ::close(w);
        }
        // A writer waiting in its open gets its reader; one that went on to
        // write leaves bytes, one still about to leaves none yet (EAGAIN).
        const int r = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (r >= 0) {
            char buf[4096];
            const ssize_t n = ::read(r, buf, sizeof buf);
            if (n > 0 || (n < 0 && errno == EAGAIN))
                released_ = true;
            ::close(r);
        }
    } while (!stop_.wait_for(lock, std::chrono::milliseconds(200), [this] { return stopping_; }));
}

}  // namespace wd::test
