/*
 * Restarts the test program as a child that plays a named role, and follows it from the test.
 * Static HelperRole objects fill a map from name to function, the child's main looks its role up
 * through runHelperIfAsked, and the parent's HelperProcess passes the role as the first argument.
 * The two talk over the child's standard streams: a "ready" line one way, say() the other.
 * Whatever the child writes gathers in output_.
 */
#include "platform/testsupport/core/HelperProcess.h"

#include "platform/core/paths.h"
#include "platform/db/FolderLock.h"

#include <QCoreApplication>
#include <QMap>
#include <QProcessEnvironment>

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace wd::test {

namespace {

constexpr char kHelperFlag[] = "--wd-helper=";

// The map is a function-local static because roles register from static initializers, whose order
// across source files is not fixed; the first to run creates it.
QMap<QByteArray, HelperFn>& roles()
{
    static QMap<QByteArray, HelperFn> map;
    return map;
}

}  // namespace

HelperRole::HelperRole(const char* name, HelperFn fn)
{
    roles().insert(QByteArray(name), fn);
}

int runHelperIfAsked(int argc, char** argv)
{
    // Started as "prog --wd-helper=HoldFolder /tmp/x", this finds the role HoldFolder and calls it
    // with the one argument "/tmp/x".
    if (argc < 2 || std::strncmp(argv[1], kHelperFlag, std::strlen(kHelperFlag)) != 0)
        return -1;
    const QByteArray name(argv[1] + std::strlen(kHelperFlag));
    const HelperFn fn = roles().value(name);
    if (!fn) {
        std::fprintf(stderr, "no helper role %s\n", name.constData());
        return 99;
    }
    QStringList args;
    for (int i = 2; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    return fn(args);
}

void helperReady()
{
    std::fputs("ready\n", stdout);
    // Stdout is a pipe here and so fully buffered: without the flush the line would stay in a
    // helper that goes on to pause, and the test would wait in vain.
    std::fflush(stdout);
}

HelperProcess::HelperProcess(const QString& role, const QStringList& args, const QStringList& extraEnv)
    : process_(std::make_unique<QProcess>())
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& e : extraEnv) {
        // Only the first '=' splits the entry, so "A=b=c" sets A to "b=c".
        const int eq = e.indexOf(QLatin1Char('='));
        env.insert(e.left(eq), e.mid(eq + 1));
    }
    process_->setProcessEnvironment(env);
    process_->setProcessChannelMode(QProcess::MergedChannels);
    process_->start(QCoreApplication::applicationFilePath(),
                    QStringList{QLatin1String(kHelperFlag) + role} + args);
}

HelperProcess::~HelperProcess()
{
    if (process_->state() != QProcess::NotRunning)
        kill();
}

bool HelperProcess::waitUntilReady(int timeoutMs)
{
    if (!process_->waitForStarted(timeoutMs))
        return false;
    while (!output_.contains("ready\n")) {
        // Bytes that have already arrived may bring no further signal, so they are read before any
        // waiting. The timeout applies to each wait, not to the whole loop.
        if (process_->bytesAvailable() == 0 && !process_->waitForReadyRead(timeoutMs))
            return false;
        output_ += process_->readAll();
    }
    return true;
}

bool HelperProcess::waitForExit(int timeoutMs)
{
    const bool done = process_->state() == QProcess::NotRunning || process_->waitForFinished(timeoutMs);
    output_ += process_->readAll();
    return done;
}

bool HelperProcess::running()
{
    // The end of the process is noticed by waiting, not by the state alone.
    if (process_->state() == QProcess::NotRunning)
        return false;
    process_->waitForFinished(0);
    return process_->state() != QProcess::NotRunning;
}

void HelperProcess::kill()
{
    process_->kill();
    process_->waitForFinished(30000);
    output_ += process_->readAll();
}

void HelperProcess::say(const QByteArray& line)
{
    process_->write(line + '\n');
    process_->waitForBytesWritten(30000);
}

int HelperProcess::exitCode() const
{
    return process_->exitCode();
}

bool HelperProcess::crashed() const
{
    return process_->exitStatus() == QProcess::CrashExit;
}

qint64 HelperProcess::pid() const
{
    return process_->processId();
}

QByteArray HelperProcess::output()
{
    output_ += process_->readAll();
    return output_;
}

WD_TEST_HELPER(HoldFolder)
{
    // The lock alone, as any program using the folder holds it: the folder
    // need not hold readable tables.
    const auto lock = db::detail::FolderLock::acquire(paths::canonical(paths::resolve(args.value(0))));
    helperReady();
    ::pause();
    return 0;
}

FolderHolder::FolderHolder(const QString& folder) : HelperProcess(QStringLiteral("HoldFolder"), {folder}) {}

}  // namespace wd::test
