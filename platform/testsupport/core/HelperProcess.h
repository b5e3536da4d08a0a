// Helper processes of a test program: roles the program plays when it is
// started again by one of its own tests (to hold a lock, to draw counters
// beside the test, to be killed in the middle of a write). A role is never
// a test of its own; the test main runs it instead of the tests when the
// program is started with "--wd-helper=<role>".
//
//     WD_TEST_HELPER(HoldFolder)
//     {
//         db::Database db(args.at(0));
//         wd::test::helperReady();
//         ::pause();
//         return 0;
//     }
//
//     HelperProcess kid(QStringLiteral("HoldFolder"), {folder});
//     ASSERT_TRUE(kid.waitUntilReady());
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

namespace wd::test {

using HelperFn = int (*)(const QStringList& args);

struct HelperRole {
    HelperRole(const char* name, HelperFn fn);
};

#define WD_TEST_HELPER(role)                                                      \
    static int role##_helperRole(const QStringList& args);                        \
    static const ::wd::test::HelperRole role##_helperRoleEntry(#role, role##_helperRole); \
    static int role##_helperRole([[maybe_unused]] const QStringList& args)

// Called by the test mains: runs the role argv asks for and gives its exit
// code, or -1 when argv asks for none.
int runHelperIfAsked(int argc, char** argv);

// Says "ready" to the test that started the helper (one line on stdout).
void helperReady();

class HelperProcess {
public:
    // Starts this test program in the role, with args and the environment
    // of the test plus extra ("NAME=value" entries).
    explicit HelperProcess(const QString& role, const QStringList& args = {}, const QStringList& extraEnv = {});
    ~HelperProcess();  // kills a helper still running
    HelperProcess(const HelperProcess&) = delete;
    HelperProcess& operator=(const HelperProcess&) = delete;

    // Waits until the helper said "ready"; false when it ended or the time
    // ran out first.
    bool waitUntilReady(int timeoutMs = 30000);
    // Waits for the helper to end by itself; false when it did not.
    bool waitForExit(int timeoutMs = 120000);
    bool running();
    // Kills the helper at once (SIGKILL) and waits until it is gone.
    void kill();
    // Writes a line to the helper's standard input.
    void say(const QByteArray& line);

    int exitCode() const;
    bool crashed() const;
    qint64 pid() const;
    // Everything it wrote so far (stdout and stderr).
    QByteArray output();

private:
    std::unique_ptr<QProcess> process_;
    QByteArray output_;
};

// A helper holding a folder's tables open (its lock file held, as a program
// working in the folder holds it) until killed; ready once it holds them.
class FolderHolder : public HelperProcess {
public:
    explicit FolderHolder(const QString& folder);
};

}  // namespace wd::test
