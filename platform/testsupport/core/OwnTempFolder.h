// The temporary folder of a test program: a folder of its own inside the
// system's, named in TMPDIR before the first test and removed with all it
// holds when the program ends, so that a run leaves nothing behind, neither
// what a test forgot nor what the program keeps there by design (its work
// base, its locks). The processes the program starts (helpers, death tests)
// share it.
#pragma once

#include <QTemporaryDir>

#include <memory>

namespace wd::test {

class OwnTempFolder {
public:
    explicit OwnTempFolder(const char* program);
    ~OwnTempFolder();
    OwnTempFolder(const OwnTempFolder&) = delete;
    OwnTempFolder& operator=(const OwnTempFolder&) = delete;

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QByteArray systemTemp_;
};

}  // namespace wd::test
