/*
 * Loads a shared library by bare name from one folder and owns its handle until it is freed,
 * destroyed or moved away. A failed load does not throw; it leaves a null handle and an error
 * text, and symbol then returns null.
 */
#include "platform/core/dynlib.h"

#include <QDir>
#include <QFileInfo>
#include <dlfcn.h>
#include <utility>

namespace wd {

QString libraryFolder()
{
    const QByteArray env = qgetenv("WAGEDESK_LIBDIR");
    if (!env.isEmpty())
        return QDir::cleanPath(QString::fromLocal8Bit(env));
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
}

QString libraryFileName(const QString& name)
{
    QString base = name;
    // Suffixes are tried in this order, each once, and all are four characters long: "a.dll"
    // becomes "a.so", while "a.Dll" matches none and becomes "a.Dll.so".
    for (const char* ext : {".dll", ".DLL", ".ocx", ".OCX"})
        if (base.endsWith(QLatin1String(ext)))
            base.chop(4);
    return base.endsWith(QLatin1String(".so")) ? base : base + QStringLiteral(".so");
}

QString libraryLoadFailureMessage(const QString& fileName)
{
    return QStringLiteral("ＤＬＬがロードできません。(%1)").arg(fileName);
}

DynLib::DynLib(const QString& name) : fileName_(libraryFileName(name))
{
    // Only a plain file name is accepted: the library always comes from the
    // installation's folder.
    if (fileName_.contains(QLatin1Char('/')) || fileName_.contains(QLatin1Char('\\'))) {
        error_ = QStringLiteral("not a library name");
        return;
    }
    path_ = libraryFolder() + QLatin1Char('/') + fileName_;
    // RTLD_NOW makes unresolved functions fail here instead of at their first call; RTLD_LOCAL
    // keeps the library's symbols out of later loads.
    handle_ = dlopen(QFile::encodeName(path_).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_)
        error_ = QString::fromLocal8Bit(dlerror());
}

DynLib::~DynLib()
{
    free();
}

DynLib::DynLib(DynLib&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), fileName_(std::move(other.fileName_)),
      path_(std::move(other.path_)), error_(std::move(other.error_))
{
}

DynLib& DynLib::operator=(DynLib&& other) noexcept
{
    if (this != &other) {
        free();
        // The source is left with a null handle, so its destructor cannot close the library now
        // held here.
        handle_ = std::exchange(other.handle_, nullptr);
        fileName_ = std::move(other.fileName_);
        path_ = std::move(other.path_);
        error_ = std::move(other.error_);
    }
    return *this;
}

void* DynLib::symbol(const char* name) const
{
    return handle_ ? dlsym(handle_, name) : nullptr;
}

bool DynLib::free()
{
    if (!handle_)
        return true;
    const bool ok = dlclose(handle_) == 0;
    // Cleared even when dlclose fails, so a second call, or the destructor, does nothing.
    handle_ = nullptr;
    return ok;
}

}  // namespace wd
