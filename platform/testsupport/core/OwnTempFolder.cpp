#include "platform/testsupport/core/OwnTempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace wd::test {

namespace {
// Set by the program that made the folder, so that the processes it starts
// keep it instead of making their own inside it.
constexpr char kMadeBy[] = "WD_TEST_OWN_TMP";
}  // namespace

OwnTempFolder::OwnTempFolder(const char* program)
{
    if (qEnvironmentVariableIsSet(kMadeBy))
        return;
    const QString name = QFileInfo(QFile::decodeName(program)).fileName();
    dir_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QLatin1Char('/') + name + QStringLiteral("-XXXXXX"));
    if (!dir_->isValid()) {
        dir_.reset();
        return;
    }
    systemTemp_ = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(dir_->path()));
    qputenv(kMadeBy, "1");
}

OwnTempFolder::~OwnTempFolder()
{
    if (!dir_)
        return;
    dir_.reset();
    if (systemTemp_.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", systemTemp_);
    qunsetenv(kMadeBy);
}

}  // namespace wd::test
