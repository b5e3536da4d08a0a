/*
 * Decodes CP932 bytes by piping them through the external nkf program; a failure is reported to
 * the test and gives an empty string.
 */
#include "platform/testsupport/core/Nkf.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace wd::testsupport {

QString nkfDecode(const QByteArray& bytes)
{
    QProcess nkf;
    nkf.start(QStringLiteral("nkf"), {QStringLiteral("--ic=CP932"), QStringLiteral("--oc=UTF-8"), QStringLiteral("-x")});
    if (!nkf.waitForStarted()) {
        ADD_FAILURE() << "nkf is a test dependency";
        return {};
    }
    nkf.write(bytes);
    // nkf reads to the end of its input, so the channel must close before the wait.
    nkf.closeWriteChannel();
    if (!nkf.waitForFinished(10000) || nkf.exitStatus() != QProcess::NormalExit || nkf.exitCode() != 0) {
        ADD_FAILURE() << "nkf did not finish";
        return {};
    }
    return QString::fromUtf8(nkf.readAllStandardOutput());
}

}  // namespace wd::testsupport
