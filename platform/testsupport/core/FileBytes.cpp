#include "platform/testsupport/core/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace wd::test {

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    if (f.open(QIODevice::ReadOnly))
        return f.readAll();
    // A file the test reads must be there: bytes made of a missing one could
    // pass for a damaged file a test means to be refused.
    ADD_FAILURE() << "cannot read " << path.toStdString();
    return QByteArray("<missing>");
}

void putFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

}  // namespace wd::test
