// Shared libraries of the system loaded by name from the installation's
// library folder (never from the search path), held for one use and freed.
#pragma once

#include <QString>

namespace wd {

// The installation's library folder: $WAGEDESK_LIBDIR, else the folder of
// the running program.
QString libraryFolder();

// "corelib" -> "corelib.so"
QString libraryFileName(const QString& name);

// "ＤＬＬがロードできません。(<file>)"
QString libraryLoadFailureMessage(const QString& fileName);

class DynLib {
public:
    // name: the library's name ("corelib") or file name ("corelib.so").
    explicit DynLib(const QString& name);
    ~DynLib();
    DynLib(const DynLib&) = delete;
    DynLib& operator=(const DynLib&) = delete;
    DynLib(DynLib&& other) noexcept;
    DynLib& operator=(DynLib&& other) noexcept;

    bool isLoaded() const { return handle_ != nullptr; }
    QString fileName() const { return fileName_; }
    QString path() const { return path_; }
    QString errorText() const { return error_; }

    void* symbol(const char* name) const;
    template <class Fn>
    Fn function(const char* name) const { return reinterpret_cast<Fn>(symbol(name)); }

    // Frees the library now; false when the platform refused.
    bool free();

private:
    void* handle_ = nullptr;
    QString fileName_;
    QString path_;
    QString error_;
};

}  // namespace wd
